#pragma once

#include "foundation/model/PensionTypes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDCProfitSharingEmployerClasses;

// One employer tier. Percent and MaxPercent are fractions (0.03 is 3 %);
// what High bounds depends on the tier method.
class TContribTier
{
public:
    TContribTier(double aHigh, double aPercent, double aMaxPercent = 0)
        : FPercent(aPercent), FHigh(aHigh), FMaxPercent(aMaxPercent) {}
    double Percent() const { return FPercent; }
    double High() const { return FHigh; }
    double MaxPercent() const { return FMaxPercent; }

private:
    double FPercent;
    double FHigh;
    double FMaxPercent;
};

// Tiers in the order added.
class TContribTiers
{
public:
    TContribTier& Add(double aHigh, double aPercent, double aMaxPercent = 0);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    const TContribTier& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Assign(const TContribTiers& aTiers);
    // Appends copies of the tiers whose High equals aHigh (within 0.0001).
    void AddTiersByHigh(double aHigh, TContribTiers& aTiers) const;
    // Runs of equal High in list order.
    int GetHighCount() const;
    double PenultimateYOSRequired() const;

private:
    std::vector<std::unique_ptr<TContribTier>> FItems;
};

// The employer contribution settings a description is built from, in the
// order the plan definitions hand them over. Percents are percent values.
struct TERContribDescriptionSettings
{
    double Percent = 0;
    double DollarContrib = 0;
    double MatchPercent = 0;
    double MaxMatchPercent = 0;
    double MaxMatchDollar = 0;
    double ConditionalEEMin = 0;
    double ConditionalERContrib = 0;
    double ProfitSharing = 0;
    double ProfitSharingMaxDollar = 0;
    TDCERProfitSharingSSIMethod ProfitSharingSSOption = depsssimNone;
    double ProfitSharingSSCustom = 0;
    const TDCProfitSharingEmployerClasses* ProfitSharingClasses = nullptr;
    TEmployerDollarContribFreq DollarContribFreq = edcfNone;
    TEmployerTierMethod TierMethod = etmNone;
    const TContribTiers* Tiers = nullptr;
    bool HasRoth = false;
    double RothMatchPercent = 0;
    double RothMaxPercent = 0;
    double RothMaxDollar = 0;
    double AggregateLimit = 0;
    bool RothTieredMatching = false;
    const TContribTiers* RothTiers = nullptr;
    bool RothMatchesWithPreTax = false;
    double CustomERAnnualLimit = 0;
    double PlanWaitYears = 0;
    TDCERDepositTiming ERDepositTiming = dedtWithDeposit;
    bool SSWBActive = false;
    double SSWBPercentBelow = 0;
    double SSWBPercentAbove = 0;
};

// The texts of one language.
struct TERContribTexts;

// Builds the paragraph that describes a plan's employer contribution.
class TERContribBase
{
public:
    virtual ~TERContribBase() = default;
    virtual QString GetEmploymentYearsText(double aYears) const;
    virtual QString GetMatchText(double aMatchPercent, double aMaxMatchPercent, double aMaxMatchDollar) const;
    virtual QString GetTierText(bool aOtherPartsPrecede, bool& aOwnsSubject, const TContribTiers* aTiers,
        TEmployerTierMethod aTierMethod) const;
    virtual QString JoinParts(const QStringList& aParts) const;
    virtual QString NoERContrib() const;
    virtual QString GetERContribDescription(const TERContribDescriptionSettings& aSettings) const;

protected:
    explicit TERContribBase(const TERContribTexts& aTexts) : T(aTexts) {}
    // The phrase of the profit-sharing classes; empty where a language has none.
    virtual QString ClassesPhrase(const TDCProfitSharingEmployerClasses*) const { return {}; }
    QString YOSMatchingTierText(bool aOtherPartsPrecede, bool& aOwnsSubject, const TContribTiers& aTiers) const;
    const TERContribTexts& T;
};

class TERContribEnglish : public TERContribBase
{
public:
    TERContribEnglish();
    QString GetProfitSharingClassesText(const TDCProfitSharingEmployerClasses* aClasses) const;

protected:
    QString ClassesPhrase(const TDCProfitSharingEmployerClasses* aClasses) const override
    {
        return GetProfitSharingClassesText(aClasses);
    }
};

class TERContribSpanish : public TERContribBase
{
public:
    TERContribSpanish();
};

// The "ERContribDescrip" book: Spanish for language 13, English otherwise.
class TERContribBook
{
public:
    static QString BookName() { return QStringLiteral("ERContribDescrip"); }
    static constexpr int SpanishLanguageID = 13;

    int LanguageID = 0;
    QString GetERContribDescription(const TERContribDescriptionSettings& aSettings) const;
    QString NoERContrib() const;

private:
    const TERContribBase& Builder() const;
    TERContribEnglish FEnglishER;
    TERContribSpanish FSpanishER;
};

// The process-wide book.
TERContribBook& ERContribBook();

// The standard paragraph of simple employer terms (dollars paid every check);
// "None" in place of an empty text unless a blank one is allowed.
QString ERContribDescription(bool aAllowBlankDescrip, double aMaxMatchDollar, double aMaxMatchPercent,
    double aMatchingPercent, double aPercent, double aDollarPerPaycheck);

// Installs the account model's services in the layers below it; called once at start-up.
void RegisterAccountsServices();
