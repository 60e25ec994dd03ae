#include "batch/print/BPPrinting.h"

#include "batch/engine/BPClass.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/engine/BatchProcDM.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>

namespace {

std::shared_ptr<TMemTablePipeline> Table(const char* aName, std::initializer_list<const char*> aFields)
{
    auto table = std::make_shared<TMemTablePipeline>(QLatin1String(aName));
    for (const char* field : aFields)
        table->AddField(QLatin1String(field));
    return table;
}

void AppendTexts(TMemTablePipeline& aTable, const QStringList& aValues)
{
    QVariantList row;
    for (const QString& value : aValues)
        row << value;
    aTable.AppendRow(row);
}

} // namespace

TdmBPPrinting::TdmBPPrinting()
    : FClient(Table("plBPClient", {"Name", "RetireDate", "RetireAge", "Income", "Balance", "Status", "Errors", "AutoIncCaption"})),
      FAssumptions(Table("plBPAssumptions", {"Header", "Caption", "Value", "Text"})),
      FPaychecks(Table("plBPGapPaychecks", {"Caption", "Current", "Proposed", "AutoInc"})),
      FAltOptions(Table("plBPAltOptions", {"Text"})),
      FPayHeaders(Table("plBPPayHeaders", {"LeftHeader", "LeftCaption", "LeftValue", "RightHeader", "RightCaption",
                                           "RightValue"})),
      FPayColumns(Table("plBPPayColumns", {"Caption", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "Number", "Note"})),
      FPayFields(Table("plBPPayFields", {"Header", "Caption", "Indent", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8",
                                         "C9", "Note"})),
      FFootnotes(Table("plBPFootnotes", {"Number", "Text"})),
      FAccum(Table("plBPAccum", {"Title", "SubTitle", "Caption", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9",
                                 "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "Number", "Note"}))
{
}

void TdmBPPrinting::PreparePaycheckData(TBPClient& aClient)
{
    const auto header = [](const TBPReportHeaders& aHeaders, int aIdx, QString& aHeader, QString& aCaption,
                           QString& aValue) {
        if (aIdx >= aHeaders.Count())
            return;
        const TBPReportHeader& h = aHeaders.Item(aIdx);
        if (h.HeaderType == bprht2Clm) {
            aCaption = h.Clm1;
            aValue = h.Clm2;
        } else {
            aHeader = h.Clm1;
        }
    };
    const int headers = std::max(aClient.HeadersLeft.Count(), aClient.HeadersRight.Count());
    for (int i = 0; i < headers; ++i) {
        QString lh, lc, lv, rh, rc, rv;
        header(aClient.HeadersLeft, i, lh, lc, lv);
        header(aClient.HeadersRight, i, rh, rc, rv);
        FPayHeaders->AppendRow({lh, lc, lv, rh, rc, rv});
    }
    const auto noteMark = [](const TBPFootnote* aNote) {
        return aNote ? QStringLiteral(" (%1)").arg(aNote->Number) : QString();
    };
    for (const auto& row : aClient.PaycheckFields) {
        QStringList cells;
        for (int c = 0; c < PayColumnCount; ++c)
            cells << (c < row->Values.Count() ? row->Values.Item(c).Text + noteMark(row->Values.Item(c).Footnote)
                                              : QString());
        if (row->RecordType == prtColumnHeader) {
            QStringList values{row->StdText};
            values << cells;
            AppendTexts(*FPayColumns, values);
            continue;
        }
        const QString caption = (row->LeftText.isEmpty() ? row->IndentText : row->LeftText) + noteMark(row->Footnote);
        QStringList values;
        if (row->RecordType == prtSectionHeader)
            values << caption << QString() << QString();
        else if (row->LeftText.isEmpty())
            values << QString() << QString() << caption;
        else
            values << QString() << caption << QString();
        values << cells << QString();
        AppendTexts(*FPayFields, values);
    }
    // The accumulation tables: a title line per table, its header row in bold
    // columns, then one row per rate or year.
    for (const auto& group : aClient.AccumGroup) {
        QStringList title{group->Title, group->SubTitle};
        for (int c = 0; c < 2 * PayColumnCount + 3; ++c)
            title << QString();
        AppendTexts(*FAccum, title);
        for (const auto& row : group->Records) {
            QStringList cells;
            for (int c = 0; c < PayColumnCount; ++c)
                cells << (c < row->Values.Count() ? row->Values.Item(c).DisplayValue : QString());
            QStringList values{QString(), QString(), row->ShowTitle ? row->Title : QString()};
            const QStringList empty(PayColumnCount, QString());
            values << (row->IsHeader ? cells : empty) << (row->IsHeader ? empty : cells) << QString() << QString();
            AppendTexts(*FAccum, values);
        }
    }
    // The footnotes follow the tables in the same list, so that they print below them.
    for (int i = 0; i < aClient.Footnotes.Count(); ++i) {
        const TBPFootnote& note = *aClient.Footnotes.Item(i);
        FFootnotes->AppendRow({note.Number, note.Text});
        QStringList values(3 + 2 * PayColumnCount, QString());
        values << note.Number << note.Text;
        AppendTexts(*FAccum, values);
    }
}

void TdmBPPrinting::PrepareClientData(TBPClient& aClient)
{
    FClient->Clear();
    FAssumptions->Clear();
    FPaychecks->Clear();
    FAltOptions->Clear();
    FPayHeaders->Clear();
    FPayColumns->Clear();
    FPayFields->Clear();
    FFootnotes->Clear();
    FAccum->Clear();
    if (ProcessType == bptPaycheck || ProcessType == bptGapWithPay)
        PreparePaycheckData(aClient);
    if (ProcessType == bptPaycheck) {
        FClient->AppendRow({aClient.Name(), TdmBatchPaycheck::ShortDate(aClient.RetireDate()),
                            QString::number(aClient.RetireAgeInt()), WholeMoney(aClient.AnnualIncome.ToDouble()),
                            WholeMoney(aClient.CurrTSABalance.ToDouble()), QString(), QString(), QString()});
        return;
    }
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
    aPipelines.Add(FPayHeaders);
    aPipelines.Add(FPayColumns);
    aPipelines.Add(FPayFields);
    aPipelines.Add(FFootnotes);
    aPipelines.Add(FAccum);
}
