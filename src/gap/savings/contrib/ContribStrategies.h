#pragma once

// Contribution strategies of one account compared side by side: the current
// strategy lives in the live analysis, up to two alternatives each in a copy
// of its own that shares nothing with it. The alternatives are kept in the
// client's settings text, only where they differ from the current one;
// adopting one writes it into the live analysis.

#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class TDCAccount;
class TMemIniFile;
class TRetireAccount;
class TRetireAccounts;
class TRetireCalcs;

ZARQ_ENUM(TDCContribAltScenario, dccas1, dccas2, dccas3)

// One strategy of an account, as its editors show it.
struct TCashActContribValues
{
    double PreTaxPercentOfMax = 100;
    double DelayYears = 0;
    TRetireActDepMethod ContribMethod = radmPercentOfPay;
    double ContribPercent = 0;
    Currency ContribDollar;
    TSavingsActDepIncMethod IncMethod = sadimNone;
    double IncPercent = 0;
    double IncDollar = 0;
    double IncPercentage = 0;
    TSavingsActIncLimiitMethod IncLimitMethod = saditYears;
    int IncYears = 0;
    double MaxIncValue = 0;
    bool HasMaxContrib = false;
    double MaxContrib = 0;
    bool PlanHasRoth = false;
    bool IsDCAccount = false;
    bool OtherUsesMax = false;
};

// Raises ERetireAccountError for an account without contribution settings.
TCashActContribValues GetCashActContribValues(const TRetireAccount& aAccount);
// The increase of the values' rule in the unit of its method; 0 without one.
double GetContribIncreaseValue(const TCashActContribValues& aValues);

// An account whose contributions can be compared: a cash account other than
// the TSP, a DC account taking elective deposits, an active Roth side account,
// a savings account of any fund type but the employer cash balance.
bool IsContribCompareAccount(TRetireAccount* aAccount);
// The comparable accounts of the analysis, by name.
void GetContribActs(const TRetireCalcs& aCalcs, TRetireAccounts& aActs);
// The pre-tax DC account that holds the Roth share: the account itself or a
// Roth account's owner; null for other kinds.
TDCAccount* StrategyDCAccount(TRetireAccount* aAccount);
bool StrategyPlanHasRoth(TRetireAccount* aAccount);
// Whether the account may contribute the maximum.
bool AllowsMaxContribMethod(TRetireAccount* aAccount);

// The account's balance at retirement (0 without account); raises for a kind without one.
Currency ContribActRetireBalance(TRetireAccount* aAccount);

// Makes a strategy effective on aTarget; aCurrent is the same account in the
// live analysis, whose contribution holds until a delayed change.
void ApplyStrategyValues(const TCashActContribValues& aValues, TRetireAccount& aTarget,
                         const TRetireAccount& aCurrent);

// The seven values the strategies are compared by.
struct TContribCompareValues
{
    QString Description;
    Currency RetireBalance;
    Currency ChangeInRetireBalance;
    Currency AddMonthlySavings;
    double PercentFunded = 0;
    Currency BalanceAtLifeExpect;
    Currency AllBalancesAtLifeExpect;
};

// The savings the comparison shows: before tax under a tax method, else untaxed
// (the untaxed figure is not worked out when the analysis taxes).
TRetireTaxSavingsMethod ContribSavingsMethod(const TRetireCalcs& aCalcs);

inline const QString ContribCompareSection = QStringLiteral("DCContribCompare");

class TContribStrategies
{
public:
    // aSettings: the client's settings text, where the strategies live.
    TContribStrategies(TRetireCalcs& aCalcs, TMemIniFile& aSettings);
    ~TContribStrategies();
    TContribStrategies(const TContribStrategies&) = delete;
    TContribStrategies& operator=(const TContribStrategies&) = delete;

    // 0 the live analysis, 1 and 2 the copies of the second and third strategy.
    TRetireCalcs& Analysis(int aStrategy) const;
    TMemIniFile& Settings() const { return FSettings; }

    // The copies made afresh from the live analysis, then the stored strategies applied.
    void CopyAnalyses();
    void LoadStrategies();
    // The account of that unique name in the analysis of aStrategy; null when none.
    TRetireAccount* FindAccount(int aStrategy, const QString& aUniqueName) const;

    // The account compared; its stored alternatives count is read by GetMaxScenario.
    const QString& SelectedAccount() const { return FSelected; }
    void SetSelectedAccount(const QString& aUniqueName) { FSelected = aUniqueName; }
    TRetireAccount* Selected(int aStrategy) const { return FindAccount(aStrategy, FSelected); }
    int AltCount() const { return FAltCount; }
    void SetAltCount(int aValue) { FAltCount = aValue < 0 ? 0 : aValue > 2 ? 2 : aValue; }

    // Stored alternatives of the account: 1 when nothing is stored (0 while a
    // report is prepared); a value outside 0..2 counts as 1.
    int GetMaxScenario(const QString& aUniqueName, bool aPreparingPrint = false) const;
    static QString AccountSection(const QString& aUniqueName);
    static QString StrategySectionName(const QString& aUniqueName, int aStrategy);

    // An edit of alternative aStrategy: applied to its copy, the copy
    // invalidated, the strategy saved.
    void SetStrategyValues(int aStrategy, const TCashActContribValues& aValues);
    void SaveStrategy(int aStrategy);
    void SaveActiveAccount();
    // Removing the second of three moves the third into its place.
    void RemoveStrategy(int aStrategy);
    // Strategy aStrategy becomes the client's current one; the third is then removed.
    void AdoptStrategy(int aStrategy);
    // Told after an adoption changed the live analysis, with the account's
    // unique name for a savings account (else empty).
    std::function<void(const QString& aActName)> OnAdopted;

    // Recalculates the analysis of aStrategy when dirty. aPerson: the person the
    // additional savings are for (0 the client, 1 the spouse).
    TContribCompareValues CompareValues(int aStrategy, int aPerson);

private:
    void ApplyStored(const QString& aSection, const TRetireAccount& aCurrent, TRetireAccount& aTarget,
                     int aStrategy);

    TRetireCalcs& FCalcs;
    TMemIniFile& FSettings;
    std::array<std::unique_ptr<TRetireCalcs>, 2> FCopies;
    QString FSelected;
    int FAltCount = 1;
};
