#pragma once

// The report data of the Gap Analysis and the Quick Gap: the pipelines the
// report templates read, answered from one analysis. Before each print
// PreparePrint copies what the pages show into plain print records; the
// pipelines then walk those records and the engine's result tables.

#include "foundation/model/PensionTypes.h"
#include "gap/reportdata/GapAnalysisPrintClass.h"
#include "gap/reportdata/GapTaxWiseTiers.h"
#include "gap/reportdata/GapPipelineList.h"
#include "ui/framework/GapCalcServices.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TBaseTSPLifeCycleFund;
class TCashContribDepositInc;
class TCashValueAccount;
class TCustomContribConfig;
class TDBAccount;
class TDCAccount;
class TFederalAccount;
class TPensionAccount;
class TPensionConfig;
class TRetireAccount;
class TSavingsAct;
class TTxWithdrawals;
class TTSPBaseAccount;
class TPipelineSet;
class TRetireCalcs;
class TRetirePerson;
class TRetireValuesTimePeriods;
class TRTFTextPreparrer;
class TJITPipeline;
struct TReportHooks;


// How an account is funded, as the contribution rows print it.
struct TGapContribution
{
    const TRetireAccount* Account = nullptr;
    // The pre-tax share of a maximum contribution, or -1 when the account has none.
    double PercentOfMaxToPreTax = -1;
    const TCashContribDepositInc* Increase = nullptr;
    const TCustomContribConfig* Changes = nullptr;
    double Raises = 0;
    QString ValueText;
    bool Contributes = true;
    int PaymentsPerYear = 12;
    double Value = 0;
    bool WithFrequency = false;
    TRetireActDepMethod Method = radmDollar;
    // A savings account names the account type whose limits its deposits keep to.
    bool WithLimitType = false;
    double MaxCashBalanceCOLA = 0;
};

// The Calculations page owns one (made through the report data factory) and
// hands it to its result pages; every print of the window reads it.
class TdmDBCalcs : public IGapCalcReportData
{
public:
    explicit TdmDBCalcs(TRetireCalcs& aRetireCalcs);
    ~TdmDBCalcs() override;
    TdmDBCalcs(const TdmDBCalcs&) = delete;
    TdmDBCalcs& operator=(const TdmDBCalcs&) = delete;

    // Rebuilds every print record, count and text of the current analysis.
    void PreparePrint() override;
    void SetProgress(std::function<void(const QString&)> aStatus, std::function<bool()> aCancelled) override
    {
        FOnStatus = std::move(aStatus);
        FOnCancelled = std::move(aCancelled);
    }
    // The last PreparePrint stopped at a cancel: its records are empty and the analysis is as it was.
    bool Cancelled() const { return FCancelled; }
    // The pipelines and the row hooks of the templates, for a print run.
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    int MonthsToWait() const { return FMonthsToWait; }
    void SetMonthsToWait(int aValue) { FMonthsToWait = aValue; }
    TRetireGridDisplayValues GridDisplayValues() const { return FGridDisplayValues; }
    // Takes the matching period table at once.
    void SetGridDisplayValues(TRetireGridDisplayValues aValue);
    bool RetireYearsChartShowIncomeAboveNeed() const { return FRetireYearsChartShowIncomeAboveNeed; }
    void SetRetireYearsChartShowIncomeAboveNeed(bool aValue) { FRetireYearsChartShowIncomeAboveNeed = aValue; }

    TGAPrintData& PrintData() { return FPrintData; }
    // This year's tax-wise tiers; empty unless the last print was under the tax-wise method.
    const TGapTaxWiseTiers& TaxWiseTiers() const { return FTaxWiseTiers; }
    const QString& ReportDisclaimer() const { return FReportDisclaimer; }
    // A person's first name; the client data module's unless set (tests, batch runs).
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;
    // The client record's spouse name column; the client data module's unless set.
    std::function<QString()> OnGetSpouseName;

    // Every pipeline by name, as a print run sees them.
    const TJITPipeline* Pipeline(const QString& aName) const;
    QStringList PipelineNames() const;

    // The field handlers (Null for an unknown field or a record outside the list).
    QVariant plGapPersonInfoGetFieldValue(int aRecord, const QString& aField) const;
    // The heading row of the table a person-information row belongs to; -1 for none.
    int PersonInfoTableHeadOf(int aRecord);
    QVariant plDCValuesGetFieldValue(int aRecord, const QString& aField) const;
    QVariant plDBNormalDataGetFieldValue(int aRecord, const QString& aField) const;

    // The three disclaimers by tax method.
    static QString Disclaimer(TRetireTaxMethod aMethod);
    static QString PayFrequencyName(int aPayPerYear);
    // "A transfer of X, Y, and Z occurs today."
    static QString FormatTransferNotice(const QStringList& aTransfers, const QString& aTiming);

private:
    void DeclarePipelines();
    // The pipelines declared by one table of fields and answers each.
    void DeclareClientSpousePipeline();
    void DeclareConfigPipeline();
    void DeclareRetireYearsPipeline();
    // Answers any other field of a note's record with 1.
    void DeclareNotationsPipeline();
    void DeclarePersonInfoPipeline();
    void DeclareDCValuesPipeline();
    void DeclareDBNormalDataPipeline();
    void DeclareDBOptionPipelines();
    void SetCount(const QString& aPipeline, int aCount);
    void UpdateGridValues();
    void AddGlidePathNotes();
    void AddPersonInfo(int aPerson);
    void AddSocialSecurityInfo(int aPerson, TGapDataGroup aGDG);
    void AddAgeAndDateRows(int aPerson, TGapDataGroup aGDG);
    void FillNotations();
    // The person's retirement plan rows, and for a defined-benefit plan its report lists.
    void AddRetirePlanInfo(int aPerson);
    void AddYOSRows(int aPerson, TGapDataGroup aGDG, TPensionAccount& aAct);
    void AddDBPlanRows(int aPerson, TDBAccount& aAct);
    void AddFederalPlanRows(int aPerson, TFederalAccount& aAct);
    // The TSP of a federal plan: its loan, the detail mode's rates and each account's rows.
    void AddFederalTSPInfo(TGapDataGroup aGDG, TFederalAccount& aAct);
    // One TSP account; aChoice is the pre-tax account's fund choice, which both accounts follow.
    void AddTSPAccountInfo(TGapDataGroup aGDG, TTSPBaseAccount& aAct, const QString& aHeading, TRetireActDepMethod aMethod,
                           const TBaseTSPLifeCycleFund* aChoice);
    void AddTSPFundRows(TGapDataGroup aGDG, TTSPBaseAccount& aAct, const TBaseTSPLifeCycleFund* aChoice);
    void AddTSPRateOfReturnRows(TGapDataGroup aGDG, TTSPBaseAccount& aAct);
    void AddTSPAnnuityInfo(TGapDataGroup aGDG, TTSPBaseAccount& aAct);
    // The Social Security rows of a claiming scenario; false when the client claims otherwise.
    bool AddJointClaimingInfo(int aPerson, TGapDataGroup aGDG);
    void AddInheritedDistributionRows(TSavingsAct& aAct);
    // The loan a defined-contribution, Roth or TSP account repays, ahead of its contributions.
    void AddDCPlanRows(int aPerson, TDCAccount& aAct);
    void AddDCValues(int aPerson, TDCAccount& aAct);
    static QString DivorceReductionText(const TDBAccount& aAct);
    // The plan rows of GAdmCalcsPlanRows.cpp.
    void AddDeferredRetireRows(int aPerson, TDBAccount& aAct);
    void AddCashBalanceRows(TGapDataGroup aGDG, TDBAccount& aAct);
    // The plan's own prompts that go on reports, under their groups' captions.
    void AddCustomPromptInfo(TGapDataGroup aGDG, const TPensionAccount& aAct);
    void AddDCEmployerRows(TGapDataGroup aGDG, TDCAccount& aAct);
    void AddESOPRows(TDCAccount& aAct);
    void AddLoanRows(const TRetireAccount& aAct);
    void AddContribLimitRows(const TGapContribution& aContribution);
    // A notation of what an account sends to other accounts, when it sends anything.
    void AddWithdrawalsNotation(TGapDataGroup aGDG, const TTxWithdrawals& aWithdrawals);
    // A savings account's transfers in, as notations; aCount grows by the transfers named.
    void AddSavingsTransferRows(TSavingsAct& aAct, int& aCount);
    void AddTransferNotice(int aCount);
    // Raises "Unable to handle increase method: ..." for an increase by value under a method it has no wording for.
    void AddContributionInfo(const TGapContribution& aContribution);
    void AddPayoutInfo(TGapDataGroup aGDG, const TCashValueAccount& aAct);
    bool ShowPayoutRateOfReturn(TRetirePayoutMethod aMethod, bool aUsesGlidePath, int aGlidePathID) const;
    QString GetGlidePathName(int aID) const;
    void AddBudgetAndTaxInfo();
    void AddTaxWiseRows();
    void AddBudgetItems();
    void AddTaxBrackets();
    void AddRetirementInvestments();
    void AddSavingsAccounts();
    void AddKnownIncomes();
    void AddLumpSums();
    void AddAnnuityAccounts();
    void AddLifeInsurance();
    void AddEmploymentHistory(int aPerson, TGapDataGroup aGDG);
    void AddProjectedBalances();
    void AddCSRSOffsetRows(int aPerson, TFederalAccount& aAct);
    // The plan's options, their savings needed and the option-at-ages grid of one person.
    void AddDBReportLists(int aPerson);
    void UpdateOptionsGrid(int aPerson);
    // The person, option (its index in the account's list) and year of a cost row.
    bool GetDBCostPosition(int aRecord, int& aPerson, int& aOption, int& aYear) const;
    void UpdateTaxWiseTiers();
    QString GetPersonName(int aPerson) const;
    QString GetGlidePathDescrip(int aID) const;
    QString RetireNeedText() const;
    // 1 when additional savings are stated per paycheck and the person is not paid monthly.
    int AddIncomeFrequenceMethod(const TRetirePerson& aPerson) const;
    // The client's monthly savings needed, the figure the result pages show, to the cent.
    Currency MonthlySavingsNeeded(double aDelayYears) const;

    TRetireCalcs& FRetireCalcs;
    TPensionConfig& FPensionConfig;
    std::function<void(const QString&)> FOnStatus;
    std::function<bool()> FOnCancelled;
    bool FCancelled = false;
    TGAPrintData FPrintData;
    TGapTaxWiseTiers FTaxWiseTiers;
    QStringList FNotations;
    QList<int> FNotationPersons;
    int FClientNotationCount = 0;
    QList<int> FUsedGlidePathIds;
    std::unique_ptr<TRTFTextPreparrer> FFormatter;
    TRetireValuesTimePeriods* FGridMonthlyValues = nullptr;
    TRetireGridDisplayValues FGridDisplayValues = rgdvMonthlyAvgs;
    int FMonthsToWait = 12;
    bool FRetireYearsChartShowIncomeAboveNeed = false;
    QString FReportDisclaimer;
    QString FOverviewHeader;
    TGapPipelineList FPipelines;
    // A person's cost rows: the years of the base option (the first visible
    // one) and the visible options measured against it, by list index.
    struct TDBCostPerson
    {
        int Person = 0;
        int Years = 0;
        int Base = 0;
        QList<int> Options;
    };
    std::vector<TDBCostPerson> FDBCostPersons;
};
