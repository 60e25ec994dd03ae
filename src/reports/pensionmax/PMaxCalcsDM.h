#pragma once

// The report data of the pension maximization calculation pages: twelve
// pipelines whose values are answered from the engine's results.

#include "engine/pensionmax/PensionMaxCalcs.h"
#include "foundation/routines/ZQTypes.h"
#include "platform/report/ReportPipeline.h"
#include "reports/pensionmax/PMaxPipelines.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TPensionMaxConfig;

// An annuity purchase of the annuity years, pointing at its year row.
class TPMaxSpouseAnnuitizeReportEvent : public TPMaxSpouseAnnuitizeEvent
{
public:
    int YearIdx = 0;
};

// A detail pipeline walks the records of its master's current record.
struct TPMaxPipelineLink
{
    QString Detail;
    QString Master;
    QString Field;
};

class TdmPMaxCalcs
{
public:
    // aConfig null: the program's settings object.
    TdmPMaxCalcs(TPensionMaxCalcs& aPMCalcs, TPensionMaxConfig* aConfig = nullptr);
    ~TdmPMaxCalcs();

    TPMaxPerson& GetPerson(TClientSpouse aCS) const { return FPMCalcs.GetPerson(aCS); }
    // Recalculates the printable persons of aCSSet and counts every pipeline.
    void PreparePrint(TClientSpouseSet aCSSet);
    const std::vector<TClientSpouse>& PersonData() const { return FPersonData; }
    // A person's detail rows are served for the person record last read.
    void AddPipelines(TPipelineSet& aPipelines) const;
    const TJITPipeline* Pipeline(const QString& aName) const;
    const std::vector<TPMaxPipelineLink>& MasterLinks() const { return FLinks; }
    const TPMaxSpouseValuesList& InterestPayoutYears() const { return FInterestPayoutYears; }
    const TPMaxSpouseValuesList& AnnuityPayoutYears() const { return FAnnuityPayoutYears; }
    int AnnuityEventCount() const { return int(FAnnuityEvents.size()); }
    // The printed person's name; by default the client's master data.
    std::function<QString(TClientSpouse)> OnGetPersonName;

private:
    void DeclarePersonPipelines();
    void DeclareOptionPipelines();
    void DeclareYearPipelines();
    void DeclareTextPipelines();
    void SetCount(const QString& aName, int aCount);
    TPMaxPerson* PersonOf(int aRecord) const;
    // PersonOf, remembering the record as the person being printed.
    TPMaxPerson* PrintedPersonOf(int aRecord) const;
    // The option record aRecord of the printed persons' options in turn.
    TPMaxLifeInsOption* OptionRecord(int aRecord) const;
    // A record of the options' insurance values: a term policy (Term from 0)
    // or the whole-life row after an option's policies (Term -1). Inside is
    // false past the last row (the record then names no option).
    struct TPolicyRow
    {
        bool Inside = true;
        TPMaxPerson* Person = nullptr;
        TPMaxLifeInsOption* Option = nullptr;
        int OptionNo = -1;
        int Term = -1;
    };
    TPolicyRow PolicyRow(int aRecord) const;
    // The both-lives year aRecord of the printed persons' selected options in turn.
    const TPMaxBothYear* CostYear(int aRecord) const;

    TPensionMaxCalcs& FPMCalcs;
    TPensionMaxConfig& FPMConfig;
    std::vector<TClientSpouse> FPersonData;
    TPMaxSpouseValuesList FInterestPayoutYears;
    TPMaxSpouseValuesList FAnnuityPayoutYears;
    std::vector<std::unique_ptr<TPMaxSpouseAnnuitizeReportEvent>> FAnnuityEvents;
    TPMaxPipelines FPipes;
    std::vector<TPMaxPipelineLink> FLinks;
    mutable int FCurrentPerson = 0;
};

// The fixed texts of the advantages, disadvantages and objectives pages.
const QStringList& PMaxAdvantagesRetirePlan();
const QStringList& PMaxAdvantagesPensionMax();
const QStringList& PMaxDisadvantagesRetirePlan();
const QStringList& PMaxDisadvantagesPensionMax();
const QStringList& PMaxRetireObjectives();
