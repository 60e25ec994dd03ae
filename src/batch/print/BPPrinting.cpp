#include "batch/print/BPPrinting.h"

#include "batch/engine/BPClass.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/paycheck/BPRecords.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportGenerator.h"

#include <algorithm>

namespace {

// The last two of the nine paycheck columns fill only for a participant with
// more than the seven contribution columns the default layout's levels give.
bool LayoutMayLeaveEmpty(const char* aField)
{
    for (const char* column : {"C8", "C9", "H8", "H9"})
        if (qstrcmp(aField, column) == 0)
            return true;
    return false;
}

std::shared_ptr<TMemTablePipeline> Table(const char* aName, std::initializer_list<const char*> aFields)
{
    QList<TReportPipelineField> fields;
    for (const char* field : aFields) {
        TReportPipelineField f;
        f.Name = QLatin1String(field);
        f.Type = TPipelineFieldType::pftString;
        f.MayBeEmpty = LayoutMayLeaveEmpty(field);
        fields.append(f);
    }
    return std::make_shared<TMemTablePipeline>(QLatin1String(aName), fields);
}

void AppendTexts(TMemTablePipeline& aTable, const QStringList& aValues)
{
    QVariantList row;
    for (const QString& value : aValues)
        row << value;
    aTable.AppendRow(row);
}

// The rows of the list below the paycheck table: Title, SubTitle, Caption,
// H1-H9, C1-C9, Number, Note, Heading.
class TAccumPrint
{
public:
    explicit TAccumPrint(TMemTablePipeline& aTable) : FTable(aTable) {}

    void Title(const QString& aTitle, const QString& aSubTitle)
    {
        QStringList values{aTitle, aSubTitle};
        Pad(values, 2 * TdmBPPrinting::PayColumnCount + 4);
        AppendTexts(FTable, values);
    }
    // A heading in bold across the page and a paragraph below it, each a row of its own.
    void Text(const QString& aHeading, const QString& aText)
    {
        for (const auto& [heading, text] : {std::pair{aHeading, QString()}, std::pair{QString(), aText}}) {
            if (heading.isEmpty() && text.isEmpty())
                continue;
            QStringList values;
            Pad(values, 3 + 2 * TdmBPPrinting::PayColumnCount + 1);
            values << text << heading;
            AppendTexts(FTable, values);
        }
    }
    void Row(const QString& aCaption, const QStringList& aCells, bool aHeader)
    {
        QStringList cells = aCells.mid(0, TdmBPPrinting::PayColumnCount);
        Pad(cells, TdmBPPrinting::PayColumnCount);
        const QStringList empty(TdmBPPrinting::PayColumnCount, QString());
        QStringList values{QString(), QString(), aCaption};
        values << (aHeader ? cells : empty) << (aHeader ? empty : cells) << QString() << QString() << QString();
        AppendTexts(FTable, values);
    }
    void Record(const TBPRecord& aRow, bool aShowTitle)
    {
        QStringList cells;
        for (int c = 0; c < aRow.Values.Count(); ++c)
            cells << aRow.Values.Item(c).DisplayValue;
        Row(aShowTitle ? aRow.Title : QString(), cells, aRow.IsHeader);
    }
    void Note(const QString& aNumber, const QString& aText)
    {
        QStringList values;
        Pad(values, 3 + 2 * TdmBPPrinting::PayColumnCount);
        values << aNumber << aText << QString();
        AppendTexts(FTable, values);
    }

private:
    static void Pad(QStringList& aValues, int aCount)
    {
        while (aValues.size() < aCount)
            aValues << QString();
    }
    TMemTablePipeline& FTable;
};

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
                                 "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "Number", "Note", "Heading"}))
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
    // The tables below the paycheck: the warning, the accumulation tables,
    // the cost to wait and the payout tables, then the footnotes.
    TAccumPrint print(*FAccum);
    if (!aClient.SubMatchingWarning.isEmpty())
        print.Text(QString(), aClient.SubMatchingWarning);
    for (const auto& group : aClient.AccumGroup) {
        print.Title(group->Title, group->SubTitle);
        for (const auto& row : group->Records)
            print.Record(*row, row->ShowTitle);
        const auto* retirement = dynamic_cast<const TBPRetireAccumGroup*>(group.get());
        if (!retirement)
            continue;
        for (const auto& table : retirement->CostToWait) {
            print.Text(table->Title, table->Description);
            for (const auto& row : table->Records)
                print.Record(*row, true);
        }
        QStringList captions;
        for (int c = 0; c < aClient.Columns.Count(); ++c)
            captions << aClient.Columns.Item(c).DisplayText;
        for (const auto& method : retirement->PayoutMethods) {
            print.Text(method->Title, method->Description);
            for (const auto& rate : method->Rates) {
                print.Text(QString(), rate->SubTitle);
                // The columns' captions above the balances they pay out.
                print.Row(QString(), captions, true);
                for (const auto& row : rate->Records)
                    print.Record(*row, true);
            }
        }
    }
    // The footnotes follow the tables in the same list, so that they print below them.
    for (int i = 0; i < aClient.Footnotes.Count(); ++i) {
        const TBPFootnote& note = *aClient.Footnotes.Item(i);
        FFootnotes->AppendRow({note.Number, note.Text});
        print.Note(note.Number, note.Text);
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
    FIncomeChart.clear();
    if (ProcessType == bptPaycheck || ProcessType == bptGapWithPay)
        PreparePaycheckData(aClient);
    if (ProcessType == bptPaycheck) {
        FClient->AppendRow({aClient.Name(), ReportDateText(aClient.RetireDate()),
                            QString::number(aClient.RetireAgeInt()), WholeMoney(aClient.AnnualIncome.ToDouble()),
                            WholeMoney(aClient.CurrTSABalance.ToDouble()), QString(), QString(), QString()});
        return;
    }
    if (!aClient.GapValues)
        return;
    TBatchGapValues& values = *aClient.GapValues;
    for (int i = 0; i < values.AvgMonthlyValues.Count(); ++i) {
        const TBGRetireActIncomes& period = values.AvgMonthlyValues.Item(i);
        TBPIncomeChartBar bar;
        bar.Age = period.Age;
        bar.Need = period.Need.ToDouble();
        for (int t = 0; t < BatchGapActTypeCount; ++t)
            bar.Income[static_cast<size_t>(t)] = period.IncomeByActType(static_cast<TBatchGapActType>(t)).ToDouble();
        FIncomeChart.push_back(bar);
    }
    values.AssignBGReportAssumptions(aClient);

    QString status;
    if (values.ErrorType == rsetNone)
        status = values.FullyFunded() ? QStringLiteral("Fully funded") : QString();
    else
        status = QStringLiteral("Unable to calculate");
    FClient->AppendRow({aClient.Name(), ReportDateText(aClient.RetireDate()),
                        QString::number(aClient.RetireAgeInt()), WholeMoney(aClient.AnnualIncome.ToDouble()),
                        WholeMoney(aClient.CurrTSABalance.ToDouble()), status, values.Errors.join(QLatin1Char(' ')),
                        values.ShowAutoInc ? QStringLiteral("Auto Increase") : QString()});
    for (int i = 0; i < values.Assumptions.Count(); ++i) {
        const TGapAssumption& a = values.Assumptions.Item(i);
        // An indented line's caption prints beside its value too, set in.
        const QString caption = a.Caption.isEmpty() && !a.Indent.isEmpty() ? QStringLiteral("    ") + a.Indent.trimmed()
                                                                            : a.Caption.trimmed();
        FAssumptions->AppendRow({a.Header, caption, a.Value, a.Text.isEmpty() ? a.IndentText : a.Text});
    }
    // The descriptions of the plan's parts (the ESOP, an employer contribution
    // kept off the block) follow the block, each under its caption; one the
    // block already shows prints once.
    for (int i = 0; i < values.AssumptionDescrips.Count(); ++i) {
        const TGapAssumDescrip& d = values.AssumptionDescrips.Item(i);
        bool shown = d.Descip.isEmpty();
        for (int a = 0; !shown && a < values.Assumptions.Count(); ++a) {
            const TGapAssumption& line = values.Assumptions.Item(a);
            shown = line.Text == d.Descip || line.IndentText == d.Descip || line.Value == d.Descip;
        }
        if (shown)
            continue;
        FAssumptions->AppendRow({d.Caption, QString(), QString(), QString()});
        FAssumptions->AppendRow({QString(), QString(), QString(), d.Descip});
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

void TdmBPPrinting::AddHooks(TReportHooks& aHooks) const
{
    aHooks.Components.insert(QLatin1String(BackgroundHook),
                             [this](TComponentPrint& aPrint) { aPrint.Visible = IncludeBatchGapBackground; });
}
