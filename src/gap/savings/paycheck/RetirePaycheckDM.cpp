#include "gap/savings/paycheck/RetirePaycheckDM.h"

#include "foundation/routines/NumberRoutines.h"
#include "gap/savings/paycheck/RetirePaycheckCalc.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/tables/TaxTables.h"
#include "reports/RTFPreparer.h"

#include <QVariant>

namespace {


// The election rows are never printed.
bool PaycheckPrintedRow(TRetirePaycheckRowType aRow)
{
    return aRow != pitFedPre2020W4Option && aRow != pitFedAllow && aRow != pitStateWithStatus
           && aRow != pitStateWithAllow && aRow != pitStateWithAddAllow;
}

QString PaycheckRowGroupHeader(TRetirePaycheckRowType aRow)
{
    if (aRow <= pitTaxFreeIncome)
        return QStringLiteral("Incomes");
    if (aRow >= pitSection125 && aRow <= pitOtherPreTax)
        return QStringLiteral("Pre-Tax Deductions");
    if (aRow == pitFedWithTax || aRow == pitStateWithTax || aRow == pitLocalTaxes || aRow == pitFICA || aRow == pitMedicare)
        return QStringLiteral("Taxation");
    return QStringLiteral("Header not defined for row type: ") + EnumName(aRow);
}

TRetirePayRowConentType PaycheckRowContentType(TRetirePaycheckRowType aRow)
{
    if (aRow == pitIncome || aRow == pitNetPay)
        return rpctSubHeader;
    if (aRow == pitNetTaxable || aRow == pitTotalTax)
        return rpctSubtotal;
    return rpctData;
}

} // namespace

TColunnFootnote& TColunnFootnotes::Add(const QString& aNumber, const QString& aNote)
{
    FItems.emplace_back(aNumber, aNote);
    return FItems.back();
}

TRetirePaycheckRow::TRetirePaycheckRow(TRetirePaycheckRowType aRowType, TRetirePayRowConentType aContentType,
                                       QString aCaption, const QString& aClient, const QString& aSpouse,
                                       const QString& aMonthly, const QString& aRetire)
    : FRowType(aRowType), FContentType(aContentType), FCaption(std::move(aCaption))
{
    FValues[rpctClient] = aClient;
    FValues[rpctSpouse] = aSpouse;
    FValues[rpctMonthly] = aMonthly;
    FValues[rpctRetire] = aRetire;
}

TRetirePaycheckRow& TRetirePaycheckRows::Add(TRetirePaycheckRowType aRowType, const QString& aCaption,
                                             const QString& aClient, const QString& aSpouse, const QString& aMonthly,
                                             const QString& aRetire)
{
    return Add(TRetirePaycheckRow(aRowType, rpctData, aCaption, aClient, aSpouse, aMonthly, aRetire));
}

TRetirePaycheckRow& TRetirePaycheckRows::Add(TRetirePaycheckRow aRow)
{
    FItems.push_back(std::move(aRow));
    return FItems.back();
}

TRetirePaycheckRow* TRetirePaycheckRows::ByType(TRetirePayRowConentType aContentType, TRetirePaycheckRowType aRowType)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->ContentType() == aContentType && it->RowType() == aRowType)
            return &*it;
    return nullptr;
}

int TRetirePaycheckRows::IndexByType(TRetirePaycheckRowType aRowType) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)].RowType() == aRowType)
            return i;
    return -1;
}

TdmRetirePaycheck::TdmRetirePaycheck()
{
    using T = TPipelineFieldType;
    TPipelineFieldTable config(QStringLiteral("plGapPaycheckConfig"));
    config.Field("CompareType", T::pftInteger, FirstRecord([this] { return int(CompareType); }))
        .Field("ShowSpouse", T::pftBoolean, FirstRecord([this] { return ShowSpouse; }))
        .Field("ShowMonthly", T::pftBoolean, FirstRecord([this] { return ShowMonthly; }))
        .Field("Header", T::pftMemo, FirstRecord([this] { return FHeader; }))
        .Field("Disclaimer", T::pftMemo, FirstRecord([this] { return FDisclaimer; }))
        .Field("Footnotes", T::pftMemo, FirstRecord([this] { return FFootnoteText; }))
        // Only withholding cells with a paycheck behind them carry notes.
        .MayBeEmpty(QStringLiteral("Footnotes"));
    FPipelines.Declare(config, 1);

    using R = TRetirePaycheckRow;
    TRecordFieldTable<R> items(QStringLiteral("plGapPaycheckItems"), [this](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < FRows.Count() ? &FRows.Items(aRecord) : nullptr;
    });
    items.Field("ContentType", T::pftInteger, [](const R& r) -> QVariant { return int(r.ContentType()); })
        .Field("Indent", T::pftBoolean, [](const R& r) -> QVariant { return r.Indent(); })
        .Field("Caption", T::pftString, [](const R& r) -> QVariant { return r.Caption(); });
    const std::pair<const char*, TRetirePayColumnType> values[] = {
        {"ClientValue", rpctClient}, {"ClientPropValue", rpctClientProp}, {"SpouseValue", rpctSpouse},
        {"SpousePropValue", rpctSpouseProp}, {"MonthlyValue", rpctMonthly}, {"RetireValue", rpctRetire}};
    for (const auto& [name, column] : values)
        items.Field(QLatin1String(name), T::pftString, [column = column](const R& r) -> QVariant { return r.GetColumnValue(column); });
    const std::pair<const char*, TRetirePayColumnType> footnotes[] = {
        {"ClientFootnote", rpctClient}, {"SpouseFootnote", rpctSpouse}, {"RetireFootnote", rpctRetire}};
    for (const auto& [name, column] : footnotes)
        items.Field(QLatin1String(name), T::pftString, [column = column](const R& r) -> QVariant { return r.GetColumnFootnote(column); });
    // The spouse's columns of a single client, the columns of the other comparison and the
    // notes of cells without a paycheck stay empty.
    for (const char* name : {"SpouseValue", "SpousePropValue", "MonthlyValue", "RetireValue", "ClientPropValue",
                             "ClientFootnote", "SpouseFootnote", "RetireFootnote"})
        items.MayBeEmpty(QLatin1String(name));
    FPipelines.Declare(items.Table());

    // A footnote outside the list reads as no text.
    const auto note = [this](const QString& (TColunnFootnote::*aText)() const) {
        return [this, aText](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FFootnotes.Count() ? QString() : (FFootnotes.Items(aRecord).*aText)();
        };
    };
    TPipelineFieldTable notes(QStringLiteral("plGapPaycheckFootnotes"));
    notes.Field("Number", T::pftString, note(&TColunnFootnote::Number)).Field("Note", T::pftMemo, note(&TColunnFootnote::Note));
    FPipelines.Declare(notes);
}

QString TdmRetirePaycheck::ColumnCaption(TRetirePayColumnType aColumn, TRetirePaycheckCompareType aType, bool aShowSpouse)
{
    switch (aColumn) {
    case rpctClient:
        if (aType == rpctContrib)
            return aShowSpouse ? QStringLiteral("Client's Current Paycheck") : QStringLiteral("Current Paycheck");
        return aShowSpouse ? QStringLiteral("Client's Paycheck") : QStringLiteral("Current Paycheck");
    case rpctClientProp: return aShowSpouse ? QStringLiteral("Client's Proposed Paycheck") : QStringLiteral("Proposed Paycheck");
    case rpctSpouse:
        return aType == rpctContrib ? QStringLiteral("Spouse's Current Paycheck") : QStringLiteral("Spouse's Paycheck");
    case rpctSpouseProp: return QStringLiteral("Spouse's Proposed Paycheck");
    case rpctMonthly: return QStringLiteral("Estimated Monthly Paycheck");
    case rpctRetire: return QStringLiteral("Monthly Retirement Paycheck");
    }
    return {};
}

void TdmRetirePaycheck::Clear()
{
    FFootNoteNumbering.Clear();
    FRows.Clear();
    FFootnotes.Clear();
}

QString TdmRetirePaycheck::HeaderText(int aIndex)
{
    switch (aIndex) {
    case 0:
        return QStringLiteral(
            "Deductions to a paycheck during retirement may be substantially different before retirement than during "
            "retirement (including retirement plan contribution, health insurance, Medicare costs, etc.). These changes "
            "may result in adjusting the gross income during retirement. The illustrated paychecks below show the "
            "client’s and spouse’s current paychecks, a combined monthly-equivalent paychecks (combining the monthly "
            "equivalent of the two paychecks), and a monthly retirement paycheck (using today’s dollars values and tax "
            "rates.");
    case 1:
        return QStringLiteral(
            "Deductions to a paycheck during retirement may be substantially different before retirement than during "
            "retirement (including retirement plan contribution, health insurance, Medicare costs, etc.). These changes "
            "may result in adjusting the gross income during retirement. The illustrated paychecks below show the "
            "client’s current paycheck, a converted monthly paycheck paycheck, and a monthly retirement paycheck (using "
            "today’s dollars values and withholding taxes).");
    default:
        return QStringLiteral(
            "Deductions to a paycheck during retirement may be substantially different before retirement than during "
            "retirement (including retirement plan contribution, health insurance, Medicare costs, etc.). These changes "
            "may result in adjusting the gross income during retirement. The illustrated paycheck below show the "
            "client’s current monthly paycheck anda monthly retirement paycheck (using today’s dollars values and tax "
            "rates).");
    }
}

QString TdmRetirePaycheck::DisclaimerText()
{
    return QStringLiteral(
        "This report is for illustrative purposes only and are only estimates, including any withholding taxes. This "
        "estimates paycheck withholding taxes but does not take annual taxation into consideration. There may be "
        "additional deductions in current paycheck(s) and/or in retirement distributions. Tax rates, Medicare and other "
        "expenses may change substantially during retirement. This illustration does not consider inflation, rates of "
        "return, account balances, distributions, and many other factors. Additional deductions may be required during "
        "retirement that are not included in this illustration.");
}

void TdmRetirePaycheck::PreparePrint()
{
    FPipelines.SetCount(QStringLiteral("plGapPaycheckConfig"), 1);
    FPipelines.SetCount(QStringLiteral("plGapPaycheckItems"), FRows.Count());
    FPipelines.SetCount(QStringLiteral("plGapPaycheckFootnotes"), FFootnotes.Count());
    FFootnoteTags.clear();
    FFootnoteText.clear();
    if (FFootnotes.Count() > 0) {
        QString text = QStringLiteral("<font name=\"Segoe UI\" size=8>");
        for (int i = 0; i < FFootnotes.Count(); ++i) {
            const TColunnFootnote& note = FFootnotes.Items(i);
            text = QStringLiteral("%1%2<sup>%3</sup> %4%5")
                       .arg(text, i == 0 ? QString() : QStringLiteral("  "), note.Number(), note.Note(),
                            i == FFootnotes.Count() - 1 ? QStringLiteral(".") : QStringLiteral(";"));
        }
        FFootnoteTags = text + QStringLiteral("</font>");
        // The preparer prints an uninstalled font in the report's default one.
        FFootnoteText = PrepareRTFText(FFootnoteTags);
    }
    FHeader = HeaderText(ShowSpouse ? 0 : ShowMonthly ? 1 : 2);
    FDisclaimer = DisclaimerText();
}

std::vector<TRetirePayColumnType> RetirePaycheckPrintColumns(const TRetirePaycheckCompareCalc& aCalc)
{
    const bool spouse = aCalc.GetShowSpousePaycheck();
    if (aCalc.GetCompareType() == rpctPreAndRetireChecks) {
        if (spouse)
            return {rpctClient, rpctSpouse, rpctMonthly, rpctRetire};
        if (aCalc.GetShowMonthlyColumn())
            return {rpctClient, rpctMonthly, rpctRetire};
        return {rpctClient, rpctRetire};
    }
    if (spouse)
        return {rpctClient, rpctClientProp, rpctSpouse, rpctSpouseProp};
    return {rpctClient, rpctClientProp};
}

namespace {

// The answers to the state table's own questions, as the column's prompt frame
// shows them ("County Rate: 2.5"); empty when the table asks none.
QString StatePromptAnswers(TPaycheck& aPaycheck)
{
    const int tableID = aPaycheck.UsedStateTaxTableID();
    const TTaxYear* year = tableID > 0 ? TaxTables().TaxTableByID(tableID).ActiveYear() : nullptr;
    if (!year || !year->HasCustomPrompts())
        return {};
    QStringList answers;
    const TCustomPromptDatas& prompts = aPaycheck.StatePrompts().Prompts;
    for (int i = 0; i < prompts.Count(); ++i) {
        const TCustomPromptData& prompt = prompts.Items(i);
        const TCustomPromptDef* def = prompt.PromptDef.get();
        if (!def || !def->Visible || !def->HasData() || def->IsNotation())
            continue;
        answers << QStringLiteral("%1: %2").arg(def->Caption.isEmpty() ? prompt.Name : def->Caption,
                                                prompt.DisplayValue());
    }
    return answers.join(QStringLiteral("; "));
}

// The note of a withholding cell; empty without one.
QString PaycheckCellNote(TRetirePaycheckCompareCalc& aCalc, TRetirePaycheckRowType aRow, TRetirePayColumnType aColumn,
                 const QString& aText)
{
    if (aColumn != rpctClient && aColumn != rpctSpouse && aColumn != rpctRetire)
        return {};
    if (aText.compare(TRetirePaycheckCompareCalc::NA(), Qt::CaseInsensitive) == 0)
        return {};
    TPaycheck& p = aCalc.Paycheck(aColumn == rpctClient ? PaycheckClient : aColumn == rpctSpouse ? PaycheckSpouse : PaycheckRetire);
    if (aRow == pitFedWithTax) {
        if (p.FedUsePercent())
            return QStringLiteral("Federal Withholding Options: %1 of gross income").arg(TrimmedPercent(p.FedPercent(), 4));
        return QStringLiteral("Federal Withholding Options: ") + p.FedWithDescrip();
    }
    if (aRow == pitStateWithTax) {
        if (p.StateUsePercent())
            return QStringLiteral("State Withholding Options: ") + TrimmedPercent(p.StatePercent(), 4)
                   + QStringLiteral(" of gross income");
        QString descrip = p.StateWithDescrip();
        if (const QString answers = StatePromptAnswers(p); !answers.isEmpty())
            descrip = descrip.isEmpty() ? answers : descrip + QStringLiteral("; ") + answers;
        return descrip.isEmpty() ? QString() : QStringLiteral("State Withholding Options: ") + descrip;
    }
    return {};
}

} // namespace

void PrepareRetirePaycheckPrint(TRetirePaycheckCompareCalc& aCalc, TdmRetirePaycheck& aData)
{
    struct TPrinting
    {
        TRetirePaycheckCompareCalc& Calc;
        ~TPrinting() { Calc.Sections.Printing = false; }
    } printing{aCalc};
    aCalc.Sections.Printing = true;
    aData.Clear();
    aCalc.UpdatePaychecks();

    std::vector<TRetirePaycheckRowType> rows;
    for (int r = 0; r < RetirePaycheckRowCount; ++r) {
        const auto row = static_cast<TRetirePaycheckRowType>(r);
        if (PaycheckPrintedRow(row) && aCalc.GetRowVisible(row))
            rows.push_back(row);
    }
    const auto printed = [&rows](TRetirePaycheckRowType aRow) { return std::find(rows.begin(), rows.end(), aRow) != rows.end(); };
    const bool incomesGroup = printed(pitIncome) && printed(pitTaxFreeIncome);
    int preTaxCount = 0;
    for (TRetirePaycheckRowType row : rows)
        if (row >= pitSection125 && row <= pitOtherPreTax)
            ++preTaxCount;
    bool preTaxHeaderDone = false;
    for (TRetirePaycheckRowType row : rows) {
        bool indent = false;
        bool header = false;
        if (row <= pitTaxFreeIncome && incomesGroup) {
            indent = true;
            header = row == rows.front();
        } else if (row >= pitSection125 && row <= pitOtherPreTax && preTaxCount >= 2) {
            indent = true;
            header = !preTaxHeaderDone;
            preTaxHeaderDone = true;
        } else if (row == pitFedWithTax || row == pitStateWithTax || row == pitLocalTaxes || row == pitFICA || row == pitMedicare) {
            indent = true;
            header = row == pitFedWithTax;
        }
        if (header)
            aData.Rows().Add(TRetirePaycheckRow(row, rpctHeader, PaycheckRowGroupHeader(row)));
        TRetirePaycheckRow& added = aData.Rows().Add(TRetirePaycheckRow(row, PaycheckRowContentType(row), aCalc.RowCaption(row)));
        added.SetIndent(indent);
    }

    for (TRetirePayColumnType column : RetirePaycheckPrintColumns(aCalc)) {
        for (TRetirePaycheckRowType row : rows) {
            TRetirePaycheckRow* data = aData.Rows().ByType(PaycheckRowContentType(row), row);
            if (!data)
                continue;
            const QString text = aCalc.CellText(row, column);
            data->SetColumnValue(column, text);
            const QString note = PaycheckCellNote(aCalc, row, column, text);
            if (note.isEmpty())
                continue;
            const QString number = aData.FootNoteNumbering().NextNumber();
            data->SetColumnFootnote(column, number);
            aData.Footenotes().Add(number, note);
        }
    }
    aData.CompareType = aCalc.GetCompareType();
    const std::vector<TRetirePayColumnType> columns = RetirePaycheckPrintColumns(aCalc);
    aData.ShowMonthly = std::find(columns.begin(), columns.end(), rpctMonthly) != columns.end();
    aData.ShowSpouse = aCalc.GetShowSpousePaycheck();
    aData.SetPrintColumns(columns);
    aData.PreparePrint();
}
