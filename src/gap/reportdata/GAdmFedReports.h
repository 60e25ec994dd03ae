#pragma once

// The federal report data of the Gap Analysis: for every person on a FERS or
// CSRS plan the personal and employment data, the annuity and its survivor
// options, the TSP, FEGLI, the supplement and the CSRS offset, collected by
// PreparePrint into plain print lists that the pipelines walk.

#include "foundation/model/PensionTypes.h"
#include "reports/ReportPrintClass.h"
#include "gap/reportdata/GapPipelineList.h"
#include "ui/framework/GapCalcServices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TFederalAccount;
class TJITPipeline;
class TRetireCalcs;
class TRetirePerson;
class TTSPBaseAccount;
struct TReportHooks;

class TFedRetireInfo
{
public:
    TFedRetireInfo(TClientSpouse aOwner, QString aCaption, QString aData)
        : FOwner(aOwner), FCaption(std::move(aCaption)), FData(std::move(aData)) {}
    TClientSpouse Owner() const { return FOwner; }
    const QString& Caption() const { return FCaption; }
    const QString& Data() const { return FData; }

private:
    TClientSpouse FOwner;
    QString FCaption, FData;
};

class TFedRetireInfoList
{
public:
    int Add(TClientSpouse aOwner, const QString& aCaption, const QString& aData)
    {
        FItems.emplace_back(aOwner, aCaption, aData);
        return int(FItems.size()) - 1;
    }
    int Count() const { return int(FItems.size()); }
    const TFedRetireInfo& Items(int aIndex) const { return FItems.at(std::size_t(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TFedRetireInfo> FItems;
};

// The client's rows of the summary grid; both -1 when the client has none.
struct TFedSummaryDataRange
{
    int StartIdx = -1;
    int EndIdx = -1;
};

// One TSP row of a person: a contribution line, a set of fund rates, the
// raise details or an allocation row.
struct TFedTSPContribRow
{
    TClientSpouse Owner = csClient;
    TTSPActTaxType TaxType = tspattPreTax;
    QString Name;
    int Color = 0;
    Currency EEPayContrib, EEYearContrib, ERPayContrib, ERYearContrib, CurrentBalance, RetireBalance;
};

struct TFedTSPRateRow
{
    TClientSpouse Owner = csClient;
    std::array<double, 5> Rates{};
};

struct TFedTSPDetailRow
{
    TClientSpouse Owner = csClient;
    bool HasRaise = false;
    int RaiseCheckNo = 1;
    double RaisePercent = 0;
};

struct TFedTSPAllocRow
{
    TClientSpouse Owner = csClient;
    QString Name;
    int Color = 0;
    double CurrAlloc = 0, RothAlloc = 0;
    // Each lifecycle fund's share of this fund in today's quarter, by field name ("L2050", "LIncome").
    std::vector<std::pair<QString, double>> LifeCycle;
};

class TdmGapFedReports : public IGapFedReports
{
public:
    explicit TdmGapFedReports(TRetireCalcs& aRetireCalcs);
    ~TdmGapFedReports() override;
    TdmGapFedReports(const TdmGapFedReports&) = delete;
    TdmGapFedReports& operator=(const TdmGapFedReports&) = delete;

    void PreparePrint() override;
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    // The person record the client-spouse pipeline is on, for the TSP pictures.
    bool PersonIsFocused() const;
    TClientSpouse FocusedPerson() const;
    void SetFocusedRecord(int aRecord) { FFocusedRecord = aRecord; }

    // A person's display name; the client data module's unless set (tests, batch runs).
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;
    // The client's full address; the client data module's unless set.
    std::function<QString()> OnGetAddress;

    const TJITPipeline* Pipeline(const QString& aName) const;
    QStringList PipelineNames() const;
    const TGrid4ColumnItems& Summary() const { return FSummary; }
    const QList<int>& SummaryGroupEnds() const { return FSummaryGroupEnds; }
    TFedSummaryDataRange ClientRange() const { return FClientRange; }
    const TFedRetireInfoList& RetireInfo() const { return FRetireInfo; }

    // "2.5% of income" or "$250 per paycheck".
    static QString ContribText(double aPercent, Currency aPerPaycheck, int aMethod);
    // "first", "second", ... by paycheck number.
    static QString OrdinalWord(int aNumber);

private:
    struct TPersonAct
    {
        TRetirePerson* Person;
        TFederalAccount* Act;
        TClientSpouse CS;
    };

    void DeclarePipelines();
    void DeclareClientSpousePipeline();
    void DeclareSummaryPipeline();
    void SetCount(const QString& aPipeline, int aCount);
    void AddSummaryRows(const TPersonAct& aPerson);
    void AddRetireFacts(const TPersonAct& aPerson);
    void AddTSPRows(const TPersonAct& aPerson);
    void AddSummaryTSPBlock(const TPersonAct& aPerson, TTSPBaseAccount& aAccount, bool aRoth);
    void GroupEnd();
    QString RORDescrip(const TPersonAct& aPerson) const;
    QString PersonName(TClientSpouse aCS) const;
    QString CSRSOffsetText(const TPersonAct& aPerson) const;
    const TPersonAct* PersonOf(int aRecord) const;

    TRetireCalcs& FRetireCalcs;
    std::vector<TPersonAct> FPersons;
    std::vector<TPersonAct> FCustomActs, FMixedActs, FLifeCycleActs, FFEGLIActs;
    std::array<QString, 2> FRORText;
    TFedRetireInfoList FRetireInfo;
    TGrid4ColumnItems FSummary;
    QList<int> FSummaryGroupEnds;
    TFedSummaryDataRange FClientRange;
    std::vector<TFedTSPContribRow> FTSPContribs;
    std::vector<TFedTSPRateRow> FTSPRates;
    std::vector<TFedTSPDetailRow> FTSPDetails;
    std::vector<TFedTSPAllocRow> FTSPAllocs;
    int FFocusedRecord = 0;
    TGapPipelineList FPipelines;
};
