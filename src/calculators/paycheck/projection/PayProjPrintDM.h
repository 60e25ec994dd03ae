#pragma once

// The report data of the paycheck projections: for the active person and a
// paycheck scenario, the contribution description of each plan account, the
// labelled values, the accumulation and distribution years and the
// cost-to-wait rows with their text, read from the paychecks and the
// retirement analysis of the paycheck data module. The pipelines answer by
// field name (letter case ignored); no windows here.

#include "calculators/paycheck/projection/PayProjYears.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/settings/PaySetup.h"
#include "model/tax/paycheck/PaycheckTypes.h"
#include "platform/report/PipelineFieldTable.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TdmPayCalc;
class TDCAccount;
class TEmployer;
class TGlidePath;
class TPaycheck;
class TPipelineSet;
class TRetireAccount;
class TRetirePerson;
struct TReportHooks;

// Scoped: the paycheck value prompts use the same names.
enum class TProjPromptType { pptNormal, pptMemo, pptRTF, pptHeader };

class TProjPromptItem
{
public:
    TProjPromptItem(QString aPrompt, QString aValue, TProjPromptType aType)
        : FValue(std::move(aValue)), FPrompt(std::move(aPrompt)), FPromptType(aType)
    {
    }
    const QString& Prompt() const { return FPrompt; }
    const QString& Value() const { return FValue; }
    TProjPromptType PromptType() const { return FPromptType; }

private:
    QString FValue;
    QString FPrompt;
    TProjPromptType FPromptType;
};

class TProjPromptItems : public TPayProjOwningList<TProjPromptItem>
{
public:
    TProjPromptItem& Add(const QString& aPrompt, const QString& aValue);
    TProjPromptItem& AddMemo(const QString& aMemo);
    TProjPromptItem& AddRTF(const QString& aStr);
    TProjPromptItem& AddHeader(const QString& aCaption);
};

struct TPayContribDescrip
{
    QString ActName;
    QString ContribDescrip;
};

class TPayContribDescrips : public TPayProjOwningList<TPayContribDescrip>
{
public:
    TPayContribDescrip& Add(const QString& aActName, const QString& aContribDescrip);
};

using TPayProjAssignScenarioEvent = std::function<void(void* aSender, TPayProjScenario aScenario)>;

class TdmPayProjPrint
{
public:
    explicit TdmPayProjPrint(TdmPayCalc& aCalcs);
    ~TdmPayProjPrint();
    TdmPayProjPrint(const TdmPayProjPrint&) = delete;
    TdmPayProjPrint& operator=(const TdmPayProjPrint&) = delete;

    // A summary shows every fifth year and the last one.
    static int GetRecordCount(TPayProjectionShowing aViewType, int aRecordCount);
    static int GetSummaryModeIdx(int aRecordIdx, int aRecordCount);

    void PreparePrint(TPaycheckIllustrationType aScenario);
    void UpdateAccumDistValues();
    // Re-runs the projection with the change from the current to the proposed
    // paycheck starting now and after ½ to 5 years; leaves the analysis with the
    // proposal assigned in the plain form, after a failure too.
    void UpdateCTW(TPaycheckIllustrationType aScenario);

    TClientSpouse ActivePerson() const { return FCS; }
    void SetActivePerson(TClientSpouse aValue) { FCS = aValue; }
    const TPayProjAccumYears& AccumYears() const { return FAccumYears; }
    const TPayProjDistYears& DistYears() const { return FDistYears; }
    const TPayPrjoCTWYears& CTWYears() const { return FCTWYears; }
    const TProjPromptItems& ProjPrompts() const { return FProjPrompts; }
    const TPayContribDescrips& ContribDescrips() const { return FContribDescrips; }
    const std::vector<int>& CTWRecordIndexes() const { return FCTWRecordIndexes; }
    const QString& CTWDescrip() const { return FCTWDescrip; }
    QString AccumDescrip() const;
    QString DistDescrip() const;
    TPayProjAssignScenarioEvent OnAssignScenario;

    static QString Disclaimer();
    // A short description beside its label, a long one as one memo line.
    static void AddAccountLine(TProjPromptItems& aItems, const QString& aLabel, const QString& aDescrip);
    // "Today", "½", "1½", "2" ...
    static QString YearsToWaitText(double aYears);

    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) const;
    QVariant ActGrowthValue(int aRecord, const QString& aField, bool aSummary) const;
    QVariant ActPayoutValue(int aRecord, const QString& aField, bool aSummary) const;
    QVariant PromptsValue(int aRecord, const QString& aField) const;
    QVariant ContribInfoValue(int aRecord, const QString& aField) const;
    QVariant ConfigValue(const QString& aField) const;
    QVariant CostToWaitValue(int aRecord, const QString& aField) const;

private:
    // The tables of the pipelines; their answers read this module while it lives.
    struct TTables
    {
        TPipelineFieldTable Growth{QStringLiteral("plActGrowth")};
        TPipelineFieldTable GrowthSummary{QStringLiteral("plActGrowthSummary")};
        TPipelineFieldTable Payout{QStringLiteral("plActPayout")};
        TPipelineFieldTable PayoutSummary{QStringLiteral("plActPayoutSummary")};
        TPipelineFieldTable Prompts{QStringLiteral("plPayProjPrompts")};
        TPipelineFieldTable ContribInfo{QStringLiteral("plPayContribInfo")};
        TPipelineFieldTable Config{QStringLiteral("plPayProjectConfig")};
        TPipelineFieldTable CostToWait{QStringLiteral("plCostToWait")};
        TPipelineFieldTable ZeroPercentPrompts{QStringLiteral("plPayProjZeroPercentPrompts")};
        TPipelineFieldTable ZeroPercentAccum{QStringLiteral("plPayProjZeroPercentAccum")};
        TPipelineFieldTable ZeroPercentDist{QStringLiteral("plPayProjZeroPercentDist")};
    };
    const TTables& Tables() const;

    TPaycheck& PaycheckOf(TPaycheckIllustrationType aScenario) const;
    TPaycheck& CurrentPaycheck() const { return PaycheckOf(pitCurrent); }
    TRetirePerson& Client() const;
    TDCAccount& TSAAccount() const;
    // The 457 account when the employer shows it and the client holds exactly one DC account.
    TDCAccount* Four57Account(const TEmployer& aER) const;
    bool Four57RothInUse(const TEmployer& aER) const;
    double SavingsBalance() const;
    void BuildContribDescrips(TPaycheck& aPaycheck);
    void BuildPaycheckSummary(TPaycheck& aPaycheck);
    void AddProjectionValues(TPaycheck& aPaycheck);
    void UpdateAccumValues();
    void UpdateDistValues();
    void RunCTW(TPaycheckIllustrationType aScenario);
    void BuildCTWDescrip(TPaycheck& aCur, TPaycheck& aProp);
    double CTWBalance() const;
    double CTWAvgPayout() const;

    TClientSpouse FCS = csClient;
    mutable std::shared_ptr<const TTables> FTables;
    TdmPayCalc& FdmPayCalcs;
    TPaySetup& FPaySetup;
    TPaycheckIllustrationType FPropScenario = pitCurrent;
    TProjPromptItems FProjPrompts;
    TPayProjAccumYears FAccumYears;
    TPayProjDistYears FDistYears;
    TPayPrjoCTWYears FCTWYears;
    TGlidePath* FGlidePath = nullptr;
    TPayContribDescrips FContribDescrips;
    std::vector<int> FCTWRecordIndexes;
    QString FCTWDescrip;
};
