#include "batch/print/BPPrinting.h"

#include "batch/engine/BPClass.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/engine/BatchProcDM.h"
#include "foundation/routines/NumberRoutines.h"

namespace {

std::shared_ptr<TMemTablePipeline> Table(const char* aName, std::initializer_list<const char*> aFields)
{
    auto table = std::make_shared<TMemTablePipeline>(QLatin1String(aName));
    for (const char* field : aFields)
        table->AddField(QLatin1String(field));
    return table;
}

} // namespace

TdmBPPrinting::TdmBPPrinting()
    : FClient(Table("plBPClient", {"Name", "RetireDate", "RetireAge", "Income", "Balance", "Status", "Errors", "AutoIncCaption"})),
      FAssumptions(Table("plBPAssumptions", {"Header", "Caption", "Value", "Text"})),
      FPaychecks(Table("plBPGapPaychecks", {"Caption", "Current", "Proposed", "AutoInc"})),
      FAltOptions(Table("plBPAltOptions", {"Text"}))
{
}

void TdmBPPrinting::PrepareClientData(TBPClient& aClient)
{
    FClient->Clear();
    FAssumptions->Clear();
    FPaychecks->Clear();
    FAltOptions->Clear();
    if (!aClient.GapValues)
        return;
    TBatchGapValues& values = *aClient.GapValues;
    values.AssignBGReportAssumptions(aClient);

    QString status;
    if (values.ErrorType == rsetNone)
        status = values.FullyFunded() ? QStringLiteral("Fully funded") : QString();
    else
        status = QStringLiteral("Unable to calculate");
    FClient->AppendRow({aClient.Name(), TdmBatchPaycheck::ShortDate(aClient.RetireDate()),
                        QString::number(aClient.RetireAgeInt()), WholeMoney(aClient.AnnualIncome.ToDouble()),
                        WholeMoney(aClient.CurrTSABalance.ToDouble()), status, values.Errors.join(QLatin1Char(' ')),
                        values.ShowAutoInc ? QStringLiteral("Auto Increase") : QString()});
    for (int i = 0; i < values.Assumptions.Count(); ++i) {
        const TGapAssumption& a = values.Assumptions.Item(i);
        FAssumptions->AppendRow({a.Header, a.Caption.trimmed(), a.Value, a.Text.isEmpty() ? a.IndentText : a.Text});
    }
    const TGapPaycheckValues& rows = values.Paychecks.Values;
    for (int i = 0; i < rows.Count(); ++i) {
        const TGapPaycheckValue& r = rows.Item(i);
        // Without an automatic-increase solution its column stays empty.
        FPaychecks->AppendRow({r.Caption.trimmed(), r.Current, r.Proposed, values.ShowAutoInc ? r.AutoInc : QString()});
    }
    for (int i = 0; i < values.OtherOptions.size(); ++i)
        FAltOptions->AppendRow({QStringLiteral("%1. %2").arg(QChar(u'A' + i)).arg(values.OtherOptions[i])});
}

void TdmBPPrinting::AddPipelines(TPipelineSet& aPipelines) const
{
    aPipelines.Add(FClient);
    aPipelines.Add(FAssumptions);
    aPipelines.Add(FPaychecks);
    aPipelines.Add(FAltOptions);
}
