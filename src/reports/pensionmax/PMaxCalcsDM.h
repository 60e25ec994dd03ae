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
    TJITPipeline& Add(const QString& aName, QList<TReportPipelineField> aFields,
                      std::function<QVariant(int, const QString&)> aGetter);
    void SetCount(const QString& aName, int aCount);
    TPMaxPerson* PersonOf(int aRecord) const;
    // PersonOf, remembering the record as the person being printed.
    TPMaxPerson* PrintedPersonOf(int aRecord) const;
    // The option record aRecord of the printed persons' options in turn.
    TPMaxLifeInsOption* OptionRecord(int aRecord) const;
    QVariant ClientSpouseValue(int aRecord, const QString& aField) const;
    QVariant HeaderValue(int aRecord, const QString& aField) const;
    QVariant OptionValue(int aRecord, const QString& aField) const;
    QVariant OptionInsValue(int aRecord, const QString& aField) const;
    QVariant AnnuityYearValue(int aRecord, const QString& aField) const;
    QVariant AnnuityEventValue(int aRecord, const QString& aField) const;
    QVariant InterestYearValue(int aRecord, const QString& aField) const;
    // The fields both kinds of cash-flow year answer alike.
    static QVariant SpouseYearValue(const TPMaxSpouseValues& aRow, const QString& aField);
    QVariant LifeInsValue(int aRecord, const QString& aField) const;
    QVariant CostAnalysisValue(int aRecord, const QString& aField) const;
    QVariant TextTableValue(int aRecord, const QString& aField, int aTable) const;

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
