#pragma once

// The report data of the nine-page pension maximization letter: one content
// record per printed person with its numbers and narrative texts, and the
// lists the letter's pages walk (objectives, advantages, cost-of-option
// years, cash-flow years with their event lines, the cost analysis rows).

#include "engine/pensionmax/PensionMaxCalcs.h"
#include "foundation/routines/ZQTypes.h"
#include "platform/report/ReportPipeline.h"
#include "reports/pensionmax/PMaxPipelines.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TPensionMaxConfig;
class TRTFTextPreparrer;
struct TReportHooks;

// Names, pronouns and the adviser's lines the letter speaks with; by default
// the loaded client's and the adviser settings'.
class IPMaxPrintNames
{
public:
    virtual ~IPMaxPrintNames() = default;
    virtual QString PersonName(TClientSpouse aCS) = 0;
    virtual QString FirstName(TClientSpouse aCS, const QString& aDefault) = 0;
    virtual QString LastName(TClientSpouse aCS) = 0;
    virtual QString Salutation(TClientSpouse aCS) = 0;
    virtual QString HeShe(TClientSpouse aCS, const QString& aDefault) = 0;
    virtual QString HisHer(TClientSpouse aCS, const QString& aDefault) = 0;
    virtual QString HimHer(TClientSpouse aCS) = 0;
    virtual QString AdvisorName() = 0;
    virtual QString ContactInfo() = 0;
};

// The plan's name as the letter says it: a bracket after the first
// character starts a note that is left out.
QString PMaxShortPlanName(const QString& aDisplayName);
// "plan " unless the name says " Plan" itself.
QString PMaxPg4Plan(const QString& aShortPlanName);

// The column numbers the cash-flow page's descriptions name; a range is empty
// when its columns are not printed.
struct TPMaxCashFlowColumns
{
    QString LowerIncome;
    QString ReserveFund;
    QString PMax;
};
TPMaxCashFlowColumns PMaxCashFlowColumns(bool aAnnuitized, bool aOption1SpouseIncome, bool aUsesSideFund);

struct TPMCostAnalysis
{
    QString Header;
    QString Descrip;
    bool ShowLines = false;
    QString Footer;
};

struct TPMaxContent
{
    TClientSpouse CS = csClient;
    bool AnnuitizeLifeIns = false;
    QString Pg1_Copy, Pg2_Header, Pg2_CopyA, Pg2_CopyB, Pg3_Header, Pg3_CopyA, Pg3_SubHeader, Pg3_CopyB;
    QString PensionMaxName;
    bool PensionHasCOLA = false;
    bool UsesSideFund = false;
    int GridLastYearNuMonths = 1;
    QString Option1Name;
    Currency Option1IncomeBoth, Option1IncomeClient, Option1IncomeSpouse, Option1LifeIns;
    bool Option1SpouseHasIncome = false;
    QString Option2Name;
    Currency Option2IncomeBoth, Option2IncomeClient, Option2IncomeSpouse;
    QString LifeInsInvestDescrip;
    Currency LifeInsMonthyIncome;
    QString Pg4_Header, Pg4_LeftOpening, Pg4_LeftBody, Pg4_Center, Pg4_RightOpening, Pg4_RightBody, Pg4_BtmCopy,
        Pg4_Disclaimer, pg4_Circle1, pg4_Circle2, pg4_Circle3, pg4_Circle4, pg4_Circle5;
    QString Pg5_Header, Pg5_Body, Pg5_AdvHeader, Pg5_DisHeader, Pg5_RisksHeader;
    QString Pg6_Header, Pg6_BodyA, Pg6_SubHeader, Pg6_BodyB, Pg6_LeftBody, Pg6_LeftFooter;
    QString Pg7_Header, Pg8_Header, Pg8_Body, Pg9_Header, Pg9_Disclaiemer;
    TPMCostAnalysis CostAnalysis;
};

struct TPMaxPersonString
{
    TClientSpouse CS = csClient;
    QString Descrip;
};

struct TPMaxCostOfOptionYear
{
    TClientSpouse CS = csClient;
    int Year = 0;
    Currency Monthly;
    int Age = 0;
    Currency Accum;
};

struct TPMaxInterestYear
{
    TClientSpouse CS = csClient;
    QString Date;
    int SpouseAge = 0;
    Currency OptionPreTax, OptionAfterTax, ReserveInterest, ReserveTax, ReserveBalance, ReserveDepositWithdrawal,
        PMaxOptionPreTax, PMaxOptionAfterTax, PMaxTotalAfterTaxIncome;
    bool IsLastYear = false;
};

struct TPMaxAnnuityYear
{
    TClientSpouse CS = csClient;
    QString Date;
    int SpouseAge = 0;
    Currency OptionPreTax, OptionAfterTax, AnnuityPreTax, AnnuityAfterTax, ReserveInterest, ReserveTaxes,
        ReserveWithdrawal, ReserveBalance, PMaxOptionPreTax, PMaxOptionAfterTax, PMaxTotalAfterTaxIncome;
    bool IsLastYear = false;
};

struct TPMaxYearEvent
{
    int YearID = 0;
    QString Descrip;
};

struct TPMCostAnalysisItem
{
    TClientSpouse CS = csClient;
    QString Value2;
    QString Value1;
    QString Caption;
    bool Value2ShowLine = false;
};

// An owning list whose Add makes, appends and answers an item.
template <class T>
class TPMaxItemList
{
public:
    int Count() const { return int(FItems.size()); }
    const T& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    T& Items(int aIndex) { return *FItems.at(size_t(aIndex)); }
    // Null outside the list.
    const T* Find(int aIndex) const
    {
        return aIndex >= 0 && aIndex < Count() ? FItems[size_t(aIndex)].get() : nullptr;
    }
    void Clear() { FItems.clear(); }

protected:
    T& Append()
    {
        FItems.push_back(std::make_unique<T>());
        return *FItems.back();
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

class TPMaxPersonStrings : public TPMaxItemList<TPMaxPersonString>
{
public:
    TPMaxPersonString& Add(TClientSpouse aCS, const QString& aDescrip);
};

class TPMaxCostOfOptionYears : public TPMaxItemList<TPMaxCostOfOptionYear>
{
public:
    TPMaxCostOfOptionYear& Add(TClientSpouse aCS, int aYear, int aAge, Currency aMonthly, Currency aAccum);
    TPMaxCostOfOptionYear& Add(const TPMaxBothYear& aYear);
};

class TPMaxInterestYears : public TPMaxItemList<TPMaxInterestYear>
{
public:
    TPMaxInterestYear& Add(const TPMaxSpouseValues& aYear);
};

class TPMaxAnnuityYears : public TPMaxItemList<TPMaxAnnuityYear>
{
public:
    TPMaxAnnuityYear& Add(const TPMaxSpouseValues& aYear);
};

class TPMaxYearEvents : public TPMaxItemList<TPMaxYearEvent>
{
public:
    TPMaxYearEvent& Add(int aYearID, const QString& aDescrip);
};

class TPMCostAnalysisItems : public TPMaxItemList<TPMCostAnalysisItem>
{
public:
    TPMCostAnalysisItem& Add(TClientSpouse aCS, const QString& aCaption, const QString& aValue1,
                             const QString& aValue2);
};

class TdmPMaxPrinting
{
public:
    // aConfig null: the program's settings; aNames null: the loaded client and adviser.
    TdmPMaxPrinting(TPensionMaxCalcs& aCalcs, TPensionMaxConfig* aConfig = nullptr,
                    std::shared_ptr<IPMaxPrintNames> aNames = nullptr);
    ~TdmPMaxPrinting();
    TdmPMaxPrinting(const TdmPMaxPrinting&) = delete;
    TdmPMaxPrinting& operator=(const TdmPMaxPrinting&) = delete;

    // The engine's results must be current: nothing is calculated here.
    void PreparePrint(TClientSpouseSet aCSSet);
    // The person whose pages are being generated: the last record the
    // person or content pipeline was asked for.
    TClientSpouse PrintingPerson() const;

    // A detail of the person's content is served for the person printing.
    void AddPipelines(TPipelineSet& aPipelines) const;
    // The band hooks of the letter's pages.
    void AddReportHooks(TReportHooks& aHooks) const;
    const TJITPipeline* Pipeline(const QString& aName) const;
    // Detail pipeline, master pipeline, linking field.
    struct TLink
    {
        QString Detail, Master, Field;
    };
    const std::vector<TLink>& MasterLinks() const { return FLinks; }

    const std::vector<TPMaxContent>& Data() const { return FData; }
    const TPMaxPersonStrings& Pg2Objectives() const { return FPg2Objectives; }
    const TPMaxPersonStrings& Pg5Advantages() const { return FPg5Advantages; }
    const TPMaxPersonStrings& Pg5Disadvantages() const { return FPg5Disadvantages; }
    const TPMaxPersonStrings& Pg5Risks() const { return FPg5Risks; }
    const TPMaxCostOfOptionYears& Pg6CostOfOptionYears() const { return FPg6CostOfOptionYears; }
    const TPMaxPersonStrings& Pg7ColumnDescrip() const { return FPg7ColumnDescrip; }
    const TPMaxInterestYears& Pg7YearsInterest() const { return FPg7YearsInterest; }
    const TPMaxYearEvents& Pg7YearInterestEvents() const { return FPg7YearInterestEvents; }
    const TPMaxAnnuityYears& Pg7YearsAnnuity() const { return FPg7YearsAnnuity; }
    const TPMaxYearEvents& Pg7YearAnnuityEvents() const { return FPg7YearAnnuityEvents; }
    const TPMCostAnalysisItems& CostAnalysisItems() const { return FCostAnalysisItems; }
    // The value of a letter variable for the last prepared person; empty when not entered.
    QString VarValue(const QString& aName) const;
    bool HasVar(const QString& aName) const;

private:
    enum class TMode { AsIs, Plain, Rich };
    void Prepare(TPMaxContent& aRec, TPMaxPerson& aPerson);
    void SetVar(const QString& aName, const QString& aValue);
    // Every variable replaced in one pass: a value is never read again for variables.
    QString Substitute(const QString& aText, bool aEscapeTags) const;
    QString Text(TMode aMode, const QString& aText);
    void EnterModuleVars();
    void EnterPersonVars(TPMaxPerson& aPerson, TPMaxLifeInsOption& aOption);
    void AddColumnDescriptions(TPMaxPerson& aPerson, TPMaxLifeInsOption& aOption, bool aCOLA, bool aSideFund);
    QString EventLine(const TPMaxSpouseAnnuitizeEvent& aEvent, TPM_PayoutMethod aMethod) const;
    void AddCostAnalysis(TClientSpouse aCS, TPMaxLifeInsOption& aOption);
    int GridMultiplier() const;

    // The person, content and settings pipelines; the lists of the pages.
    void DeclareContentPipelines();
    void DeclareListPipelines();

    TPensionMaxCalcs& FPMCalcs;
    TPensionMaxConfig& FPMConfig;
    std::shared_ptr<IPMaxPrintNames> FNames;
    std::unique_ptr<TRTFTextPreparrer> FFormatter;
    std::vector<std::pair<QString, QString>> FVars;
    std::vector<TPMaxContent> FData;
    TPMaxPersonStrings FPg2Objectives;
    TPMaxPersonStrings FPg5Advantages;
    TPMaxPersonStrings FPg5Disadvantages;
    TPMaxPersonStrings FPg5Risks;
    TPMaxCostOfOptionYears FPg6CostOfOptionYears;
    TPMaxPersonStrings FPg7ColumnDescrip;
    TPMaxInterestYears FPg7YearsInterest;
    TPMaxYearEvents FPg7YearInterestEvents;
    TPMaxAnnuityYears FPg7YearsAnnuity;
    TPMaxYearEvents FPg7YearAnnuityEvents;
    TPMCostAnalysisItems FCostAnalysisItems;
    TPMaxPipelines FPipes;
    std::vector<TLink> FLinks;
    mutable int FPrintingIdx = 0;
};
