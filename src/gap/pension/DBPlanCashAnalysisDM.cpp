#include "gap/pension/DBPlanCashAnalysisDM.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "gap/pension/DBCashBalanceMath.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "platform/report/ReportGenerator.h"

#include <QDate>

#include <cmath>

namespace {

void CashRecalculate(TRetireCalcs& aRC)
{
    aRC.RetireValues().Invalidate();
    aRC.RetireValues().SavingsNeededPreTax();
}

// The account's projection dropped (its own ledgers and its cash accounts'), then the analysis run again.
void CashProjectAgain(TRetireCalcs& aRC, TDBAccount& aAct)
{
    aAct.Changed();
    aAct.Invalidate();
    CashRecalculate(aRC);
}

// The header cells of a print row: 1.8 or 0.9 inches apart with both balances, 1.6 with one.
double CashHeader1Width(TDBPlanAnalysisColumnVisible aColumns) { return aColumns == pacvAll ? 1.8 : 1.6; }
double CashHeader2Width(TDBPlanAnalysisColumnVisible aColumns) { return aColumns == pacvAll ? 0.9 : 1.6; }

// Positions written the same in every locale: a decimal comma would split them.
QString CashPositions(int aCount, double aStep)
{
    QStringList parts;
    for (int i = 0; i < aCount; ++i)
        parts << QString::number(i * aStep, 'g', 10);
    return parts.join(QLatin1Char(','));
}

QString CashIncomeLostHeader(TDBPlanAnalysisRowData aRowData)
{
    switch (aRowData) {
    case pagdAnnual:
        return QStringLiteral("Annual Lost Income");
    case pagdMonthly:
        return QStringLiteral("Monthly Income Lost");
    case pagdAvgMonthly:
        break;
    }
    return QStringLiteral("Average Monthly Income Lost");
}

QVariant CashMoneyOrNull(Currency aValue)
{
    return aValue > Currency() ? QVariant(aValue.ToDouble()) : QVariant();
}

} // namespace

QString TDBSurvivorBenefitCompare::Name() const { return FOption ? FOption->Name : QString(); }
QString TDBSurvivorBenefitCompare::ShortName() const { return FOption ? FOption->ShortName : QString(); }
Currency TDBSurvivorBenefitCompare::NoWithAnnual() const { return CentsHalfEven(FNoWithMonthly.ToExtended() * 12); }
Currency TDBSurvivorBenefitCompare::WithAnnual() const { return CentsHalfEven(FWithMonthly.ToExtended() * 12); }

void TDBSurvivorBenefitComparison::Add(TDBActBaseOption& aOption)
{
    FItems.emplace_back(aOption.PlanOption(), aOption.MonthlyValue());
}

void TDBSurvivorBenefitComparison::AssignWithMonthlyByOption(TDBActBaseOption& aOption)
{
    for (TDBSurvivorBenefitCompare& item : FItems)
        if (item.Option() == aOption.PlanOption()) {
            item.SetWithMonthly(aOption.MonthlyValue());
            return;
        }
    throw Exception(QStringLiteral("Unable to locate option to assign monthly distribution: %1 [Count: %2]")
                        .arg(aOption.Name())
                        .arg(Count()));
}

TdmDBCashAnalysis::TdmDBCashAnalysis(TRetireCalcs& aRC, TDBAnalysisSetup* aConfig)
    : FRC(aRC), FParser(std::make_unique<TParser>(std::make_unique<TVariableService>())),
      FConfig(aConfig ? aConfig : &Config().Get<TDBAnalysisSetup>(QStringLiteral("DBAnalysisConfig")))
{
    FVariableService = &FParser->VariableService();
    using T = TPipelineFieldType;
    const auto config = [this](auto aAnswer) { return FirstRecord([this, aAnswer] { return aAnswer(*FConfig); }); };
    const auto header1Widths = FirstRecord([this] { return FGridHeaderRow1ColumnWidths; });
    const auto header1Width = config([](const TDBAnalysisSetup& c) { return CashHeader1Width(c.ColumnsVisible); });
    const auto header2Widths = FirstRecord([this] { return FGridHeaderRow2ColumnWidths; });
    const auto header2Width = config([](const TDBAnalysisSetup& c) { return CashHeader2Width(c.ColumnsVisible); });
    TPipelineFieldTable setup(QStringLiteral("plDBCashAnalysisConfig"));
    setup.Field("GridHeader1ColumnWidths", T::pftString, header1Widths)
        .Field("GridHeader1ColumnWidth", T::pftFloat, header1Width)
        .Field("GridHeader2ColumnWidths", T::pftString, header2Widths)
        .Field("GridHeader2ColumnWidth", T::pftFloat, header2Width)
        .Field("GridColumnWidths", T::pftString, header2Widths)
        .Field("GridColumnWidth", T::pftFloat, header2Width)
        .Field("ColumnsTotalWidth", T::pftFloat, FirstRecord([this] { return FColumnsTotalWidth; }))
        .Field("IncomeLostHeader", T::pftString, config([](const TDBAnalysisSetup& c) { return CashIncomeLostHeader(c.RowData); }))
        .Field("GridFootnote", T::pftString, FirstRecord([] {
                   return QStringLiteral("The \"No Distributions\" balances do not include Required Minimum Distributions (RMDs).");
               }))
        .Field("ReportTitle", T::pftString, FirstRecord([this] { return FReportTitle; }))
        .Field("ShowSurvivorBenefitGrid", T::pftBoolean,
               config([](const TDBAnalysisSetup& c) { return c.IncludeSurvivorBenefitGrid; }));
    FPipelines.Declare(setup);

    const auto header = [](const QString& aPipeline, const QStringList& aHeaders) {
        TRecordFieldTable<QString> t(aPipeline, [&aHeaders](int aRecord) -> const QString* {
            return aRecord >= 0 && aRecord < aHeaders.size() ? &aHeaders.at(aRecord) : nullptr;
        });
        t.Field("Header", T::pftString, [](const QString& h) -> QVariant { return h; });
        return t;
    };
    FPipelines.Declare(header(QStringLiteral("plDBCashAnalysisGridHeader1"), FstrsGridHeaders1).Table());
    FPipelines.Declare(header(QStringLiteral("plDBCashAnalysisGridHeader2"), FstrsGridHeaders2).Table());

    using R = TDBPlanAnalysisIncome;
    const auto row = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= PrintRowCount())
                return {};
            return aAnswer(FPrintRows->Items(aRecord), aRecord);
        };
    };
    TPipelineFieldTable rows(QStringLiteral("plDBCashAnalysisGridRows"));
    rows.Field("RowID", T::pftInteger, row([](const R&, int aRecord) -> QVariant { return aRecord; }))
        .Field("Age", T::pftInteger, row([](const R& r, int) -> QVariant { return r.Age(); }))
        .Field("Date", T::pftString,
               row([](const R& r, int) -> QVariant { return DateTime::ToQDate(r.Date()).toString(QStringLiteral("MMM yyyy")); }))
        .Field("IncomeLoss", T::pftFloat,
               row([](const R& r, int aRecord) { return aRecord == 0 ? QVariant() : QVariant(r.DiffIncome().ToDouble()); }))
        .Field("LastRow", T::pftBoolean, row([this](const R&, int aRecord) -> QVariant { return aRecord + 1 == PrintRowCount(); }));
    FPipelines.Declare(rows);

    // Outside the cells every field answers 0, as the grid's templates expect.
    const auto cell = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (FValuesPerRow <= 0 || aRecord < 0 || aRecord >= FGridValuesCount)
                return 0;
            return aAnswer(aRecord / FValuesPerRow, aRecord % FValuesPerRow);
        };
    };
    TPipelineFieldTable values(QStringLiteral("plDBCashAnalysisGridValues"));
    values.Field("RowID", T::pftInteger, cell([](int aRow, int) -> QVariant { return aRow; }))
        .Field("Value", T::pftFloat, cell([this](int aRow, int aCell) { return CashMoneyOrNull(CellValue(aRow, aCell)); }));
    FPipelines.Declare(values);

    using N = TDBCashAnalysisNote;
    TRecordFieldTable<N> notes(QStringLiteral("plDBCashAnalysisNotes"), [this](int aRecord) -> const N* {
        return aRecord >= 0 && aRecord < FNotes.Count() ? &FNotes.Items(aRecord) : nullptr;
    });
    notes.Field("Kind", T::pftInteger, [](const N& n) -> QVariant { return static_cast<int>(n.Kind()); })
        .Field("Number", T::pftString, [](const N& n) -> QVariant { return QStringLiteral("%1.").arg(n.Number()); })
        .Field("Note", T::pftMemo, [](const N& n) -> QVariant { return n.Note(); });
    FPipelines.Declare(notes.Table());

    TPipelineFieldTable footnotes(QStringLiteral("plDBCashAnalysisFootnotes"));
    footnotes.Field("Note", T::pftMemo, [this](int aRecord) -> QVariant {
        return aRecord >= 0 && aRecord < FFootnotes.Count() ? QVariant(FFootnotes.Items(aRecord).Note()) : QVariant();
    });
    FPipelines.Declare(footnotes);

    using O = TDBSurvivorBenefitCompare;
    TRecordFieldTable<O> options(QStringLiteral("plDBCashAnalysisOptions"), [this](int aRecord) -> const O* {
        return aRecord >= 0 && aRecord < FOptionCompare.Count() ? &FOptionCompare.Items(aRecord) : nullptr;
    });
    options.Field("Name", T::pftString, [](const O& o) -> QVariant { return o.Name(); })
        .Field("NoWithAnnual", T::pftFloat, [](const O& o) -> QVariant { return o.NoWithAnnual().ToDouble(); })
        .Field("NoWithMonthly", T::pftFloat, [](const O& o) -> QVariant { return o.NoWithMonthly().ToDouble(); })
        .Field("WithAnnual", T::pftFloat, [](const O& o) -> QVariant { return o.WithAnnual().ToDouble(); })
        .Field("WithMonthly", T::pftFloat, [](const O& o) -> QVariant { return o.WithMonthly().ToDouble(); });
    FPipelines.Declare(options.Table());
}

TdmDBCashAnalysis::~TdmDBCashAnalysis() = default;

const TDBPlanAnalysisIncomes& TdmDBCashAnalysis::GridData() const
{
    switch (FConfig->RowData) {
    case pagdAnnual:
        return FAnnual;
    case pagdMonthly:
        return FMonthly;
    case pagdAvgMonthly:
        break;
    }
    return FAvgMonthly;
}

QString TdmDBCashAnalysis::Variable(const QString& aName) const
{
    QString type;
    return FVariableService->GetVariable(aName, type).toString();
}

void TdmDBCashAnalysis::SetMoney(const QString& aName, Currency aValue) { SetText(aName, WholeMoney(aValue)); }

void TdmDBCashAnalysis::SetText(const QString& aName, const QString& aValue)
{
    FVariableService->AddVariable(aName, aValue, QStringLiteral("s"));
}

void TdmDBCashAnalysis::UpdateCalcs(TClientSpouse aCS, const QString& aPromptName)
{
    FNotes.Clear();
    FFootnotes.Clear();
    const int index = aCS == csSpouse ? 1 : 0;
    TRetirePerson* person = index <= FRC.HighCS() ? &FRC.Persons(index) : nullptr;
    TDBAccount* act = person ? person->DBAct() : nullptr;
    const TCustomPromptDefMgr* defs = act && act->Plan() ? act->Plan()->Custom.get() : nullptr;
    if (!person || person->PensionActType() != pptDB || !act || !defs || !defs->PromptDefs.HasAnalysisPrompts()) {
        FErrorMsg = QStringLiteral("No analysis is available for \"%1\". [%2]")
                        .arg(act && act->Plan() ? act->Plan()->PlanName : QString())
                        .arg(person ? person->PlanID() : 0);
        return;
    }
    const TCustomPromptDef* def = defs->PromptDefs.GetByName(aPromptName);
    if (!def) {
        FErrorMsg = QStringLiteral("Unable to located definition for analysis (Searching for \"%1\")").arg(aPromptName);
        return;
    }
    TCustomPromptData* data = act->Custom().Prompts.GetByName(aPromptName);
    if (!data) {
        FErrorMsg = QStringLiteral("Unable to located prompt for analysis (Searching for \"%1\")").arg(aPromptName);
        return;
    }
    if (data->IsDefaultValue()) {
        FErrorMsg = QStringLiteral("The value for \"%1\" must be different than the default value (%2) to generate an "
                                   "analysis")
                        .arg(def->Caption, data->DisplayValue());
        return;
    }
    FReportTitle = def->AnalysisName;
    FErrorMsg.clear();
    try {
        RunComparison(aCS, *def, *data);
    } catch (const std::exception& e) {
        // The comparison's guard has put the analysis back; the reason shows instead of an analysis.
        FIncomeDecreases = false;
        FErrorMsg = ExceptionMessage(e);
    }
    if (!FErrorMsg.isEmpty())
        return;
    if (FIncomeDecreases) {
        int number = 0;
        for (int i = 0; i < def->AnalysisNotes.Count(); ++i) {
            const TPensionPromptAnalysisNote& note = def->AnalysisNotes.Items(i);
            if (!note.Active)
                continue;
            number = note.Kind == cakNumbered ? number + 1 : 0;
            const QString text = FParser->Parse(note.Descirp);
            if (note.Kind == cakFootnote)
                FFootnotes.Add(note.Kind, number, text);
            else
                FNotes.Add(note.Kind, number, text);
        }
        return;
    }
    TDBActBaseOption* active = act->ActiveOption();
    const QString name = active ? active->Name() : QString();
    const QString which = act->ActiveOptionIdx() < 1
                              ? QStringLiteral("primary option (\"%1\")").arg(name)
                              : QStringLiteral("selected survivor benefit option (\"%1\")").arg(name);
    FErrorMsg = QStringLiteral("The monthly distribution for %1 did not change. Unable to generate an analysis.").arg(which);
}

void TdmDBCashAnalysis::RunComparison(TClientSpouse aCS, const TCustomPromptDef& aDef, TCustomPromptData& aData)
{
    TRetirePerson& person = FRC.Persons(aCS == csSpouse ? 1 : 0);
    TDBAccount& act = *person.DBAct();
    FVariableService->Clear();
    FIncomeDecreases = false;
    FRORCalculated = false;
    FCalcedROR = 0;
    FMonthly.Clear();
    FAnnual.Clear();
    FAvgMonthly.Clear();
    FOptionCompare.Clear();
    FRates.clear();

    // The person's life expectancy, the prompt's value and the projection go back on every way out.
    struct TRestore
    {
        TRetireCalcs& RC;
        TRetirePerson& Person;
        TDBAccount& Act;
        TCustomPromptData& Data;
        QVariant Value;
        bool MaxValue;
        TLifeExpectMethod Method;
        double Age;
        ~TRestore()
        {
            try {
                Data.SetValue(Value);
                Data.MaxValue = MaxValue;
                Person.SetRetireLifeExpectMethod(Method);
                Person.SetRetireLifeExpectAgeData(Age);
                CashProjectAgain(RC, Act);
            } catch (...) {
                // Everything is back; a projection that fails shows on the next refresh.
            }
        }
    } restore{FRC, person, act, aData, aData.Value(), aData.MaxValue, person.RetireLifeExpectMethod(),
              person.RetireLifeExpectAgeData()};

    TDBActBaseOption* primary = act.PrimaryOption();
    TDBActBaseOption* active = act.ActiveOption();
    SetText(QStringLiteral("PrimaryName"), primary ? primary->Name() : QString());
    SetText(QStringLiteral("ActiveName"), active ? active->Name() : QString());

    // The projection runs past the analysis period.
    const int years = FConfig->NumYears;
    person.SetRetireLifeExpectMethod(lemAge);
    person.SetRetireLifeExpectAgeData(years + std::max(person.RetireAgeDbl(), act.BenefitStartAge()) + 0.2);

    // Without the election.
    aData.AssignDefaultValue();
    CashProjectAgain(FRC, act);
    const int entries = years * 12 + 1;
    const auto tooShort = [this, entries, years](const TActRetireMonths& aLedger) {
        if (aLedger.Count() >= entries)
            return false;
        FErrorMsg = QStringLiteral("The projection ends %1 months into the %2 years of the analysis. Unable to "
                                   "generate an analysis.")
                        .arg(std::max(aLedger.Count() - 1, 0))
                        .arg(years);
        return true;
    };
    std::vector<TDateTime> dates;
    std::vector<Currency> original;
    {
        const TActRetireMonths& ledger = act.MonthlyValues();
        if (tooShort(ledger))
            return;
        for (int i = 0; i < entries; ++i) {
            dates.push_back(ledger.Items(i).Date());
            original.push_back(ledger.Items(i).TotalDist());
        }
    }
    for (int v = 0; v < act.Options().VisibleCount(); ++v)
        if (TDBActBaseOption* option = act.Options().VisibleOptions(v))
            FOptionCompare.Add(*option);
    primary = act.PrimaryOption();
    active = act.ActiveOption();
    const Currency primaryOrig = primary ? primary->MonthlyValue() : Currency();
    const Currency activeOrig = active ? active->MonthlyValue() : Currency();
    SetMoney(QStringLiteral("PrimaryOriginalAnnual"), primaryOrig * 12);
    SetMoney(QStringLiteral("PrimaryOriginalMonthly"), primaryOrig);
    SetMoney(QStringLiteral("ActiveOriginalAnnual"), activeOrig * 12);
    SetMoney(QStringLiteral("ActiveOriginalMonthly"), activeOrig);
    SetText(QStringLiteral("PromptOrigValue"), aData.DisplayValue());

    // With the election.
    aData.SetValue(restore.Value);
    if (aDef.AllowMaxValueSelection)
        aData.MaxValue = restore.MaxValue;
    CashProjectAgain(FRC, act);
    {
        const TActRetireMonths& ledger = act.MonthlyValues();
        if (tooShort(ledger))
            return;
        for (int i = 0; i < entries; ++i) {
            const TActRetireMonth& m = ledger.Items(i);
            const int days = i == 0 ? 0 : static_cast<int>(std::floor(m.Date()) - std::floor(ledger.Items(i - 1).Date()));
            FMonthly.Add(static_cast<int>(std::floor(m.Age())), static_cast<std::uint16_t>(std::max(days, 0)), m.Date(),
                         original[static_cast<std::size_t>(i)], m.TotalDist());
        }
    }
    primary = act.PrimaryOption();
    active = act.ActiveOption();
    const Currency primaryNew = primary ? primary->MonthlyValue() : Currency();
    const Currency activeNew = active ? active->MonthlyValue() : Currency();
    SetMoney(QStringLiteral("PrimaryNewAnnual"), primaryNew * 12);
    SetMoney(QStringLiteral("PrimaryNewMonthly"), primaryNew);
    SetMoney(QStringLiteral("ActiveNewAnnual"), activeNew * 12);
    SetMoney(QStringLiteral("ActiveNewMonthly"), activeNew);
    FIncomeDecreases = activeOrig > activeNew;
    if (!FIncomeDecreases) {
        FVariableService->Clear();
        return;
    }

    SetMoney(QStringLiteral("PrimaryReductionAnnual"), (primaryOrig - primaryNew) * 12);
    SetMoney(QStringLiteral("PrimaryReductionMonthly"), primaryOrig - primaryNew);
    SetMoney(QStringLiteral("ActiveReductionAnnual"), (activeOrig - activeNew) * 12);
    SetMoney(QStringLiteral("ActiveReductionMonthly"), activeOrig - activeNew);
    SetText(QStringLiteral("PromptNewValue"), aData.DisplayValue());
    SetText(QStringLiteral("RatesOfReturn"), FConfig->RORText());

    Currency balance;
    switch (aDef.AnalysisActMethod) {
    case paamPrimary:
        balance = act.CashAct().RetireBalance();
        break;
    case paamAll:
        balance = act.CashAct().RetireBalance();
        for (int i = 0; i < act.CashActs().Count(); ++i)
            balance += act.CashActs().Items(i).RetireBalance();
        break;
    case paamSelect:
        for (int i = 0; i < aDef.AnalysisActs.Count(); ++i) {
            const TPlanAnalysisAct& a = aDef.AnalysisActs.Items(i);
            if (!a.Selected)
                continue;
            if (a.ActID <= 0)
                balance += act.CashAct().RetireBalance();
            else if (TDBCashAccount* cash = act.CashActs().ByID(a.ActID))
                balance += cash->RetireBalance();
        }
        break;
    }
    SetMoney(QStringLiteral("AccountBalance"), balance);

    FConfig->GetRORs(FRates);
    for (std::size_t j = 0; j < FRates.size(); ++j)
        TDBCashBalanceMath::Project(FMonthly, FRates[j], balance, static_cast<int>(j), false);
    FRORCalculated = TDBCashBalanceMath::BreakEvenROR(FMonthly, balance, FCalcedROR);
    SetText(QStringLiteral("CalcedROR"), FRORCalculated ? TrimmedPercent(FCalcedROR, 2) : QStringLiteral("N/A"));
    SetText(QStringLiteral("RORYears"), FRORCalculated ? QString::number(years) : QStringLiteral("N/A"));

    FAnnual.CalcAnnualValues(FMonthly);
    FAvgMonthly.CalcAvgMonthlyValues(FAnnual);
    for (int v = 0; v < act.Options().VisibleCount(); ++v)
        if (TDBActBaseOption* option = act.Options().VisibleOptions(v))
            FOptionCompare.AssignWithMonthlyByOption(*option);
}

void TdmDBCashAnalysis::PreparePrint()
{
    for (const QString& name : FPipelines.Names())
        FPipelines.SetCount(name, 0);
    FPrintRows = nullptr;
    FPrintRow = -1;
    FstrsGridHeaders1.clear();
    FstrsGridHeaders2.clear();
    if (HasError())
        return;
    FPrintRows = &GridData();
    const TDBPlanAnalysisColumnVisible columns = FConfig->ColumnsVisible;
    const int rates = static_cast<int>(FRates.size());
    FValuesPerRow = rates * (columns == pacvAll ? 2 : 1);
    FGridValuesCount = FValuesPerRow * FPrintRows->Count();
    for (double rate : FRates) {
        FstrsGridHeaders1 << QStringLiteral("Balance Earning %1").arg(TrimmedPercent(rate, 2));
        if (columns == pacvAll || columns == pacvWithDist)
            FstrsGridHeaders2 << QStringLiteral("Replace Income");
        if (columns == pacvAll || columns == pacvNoDist)
            FstrsGridHeaders2 << QStringLiteral("No Distributions");
    }
    FGridHeaderRow1ColumnWidths = CashPositions(rates, CashHeader1Width(columns));
    FGridHeaderRow2ColumnWidths = CashPositions(FValuesPerRow, CashHeader2Width(columns));
    FColumnsTotalWidth = FValuesPerRow * CashHeader2Width(columns);

    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisConfig"), 1);
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisNotes"), FNotes.Count());
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisFootnotes"), FFootnotes.Count());
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisGridHeader1"), FstrsGridHeaders1.size());
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisGridHeader2"), FstrsGridHeaders2.size());
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisGridRows"), FPrintRows->Count());
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisGridValues"), FGridValuesCount);
    FPipelines.SetCount(QStringLiteral("plDBCashAnalysisOptions"), FOptionCompare.Count());
}

bool TdmDBCashAnalysis::AllowReport() const
{
    const TJITPipeline* rows = FPipelines.Find(QStringLiteral("plDBCashAnalysisGridRows"));
    return !HasError() && FPrintRows && rows && rows->RecordCount() > 0;
}

int TdmDBCashAnalysis::PrintRowCount() const { return FPrintRows ? FPrintRows->Count() : 0; }

Currency TdmDBCashAnalysis::CellValue(int aRow, int aCell) const
{
    if (aRow < 0 || aRow >= PrintRowCount() || aCell < 0 || aCell >= FValuesPerRow)
        return Currency();
    const TDBPlanAnalysisIncome& row = FPrintRows->Items(aRow);
    switch (FConfig->ColumnsVisible) {
    case pacvAll:
        return aCell % 2 == 0 ? row.BalanceWithDist(aCell / 2) : row.BalanceNoDist(aCell / 2);
    case pacvNoDist:
        return row.BalanceNoDist(aCell);
    case pacvWithDist:
        break;
    }
    return row.BalanceWithDist(aCell);
}

void TdmDBCashAnalysis::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FPipelines.AddTo(aPipelines);
    aHooks.Bands.insert(QStringLiteral("DBCashRow"), [this](TBandPrint& aBand) { FPrintRow = aBand.Record; });
    aHooks.Bands.insert(QStringLiteral("DBCashSurvivorOptions"),
                        [this](TBandPrint& aBand) { aBand.Visible = FConfig->IncludeSurvivorBenefitGrid; });
    // Components named with their cell number last: "Cell3", "HeadB3".
    const auto cellOf = [](const TComponentPrint& aPrint) {
        const QString name = aPrint.Component ? aPrint.Component->Name : QString();
        return name.isEmpty() ? -1 : name.right(1).toInt();
    };
    const auto pairs = [this] { return FConfig->ColumnsVisible == pacvAll; };
    // Rate captions over both balances of a rate ("HeadPair") or over its one balance ("HeadSingle").
    aHooks.Components.insert(QStringLiteral("DBCashRateHead"), [this, cellOf, pairs](TComponentPrint& aPrint) {
        const int k = cellOf(aPrint);
        const bool pairName = aPrint.Component && aPrint.Component->Name.startsWith(QLatin1String("HeadPair"));
        aPrint.Visible = pairName == pairs() && k >= 0 && k < FstrsGridHeaders1.size();
        aPrint.Text = aPrint.Visible ? FstrsGridHeaders1.at(k) : QString();
    });
    aHooks.Components.insert(QStringLiteral("DBCashCellHead"), [this, cellOf](TComponentPrint& aPrint) {
        const int k = cellOf(aPrint);
        aPrint.Visible = k >= 0 && k < FstrsGridHeaders2.size();
        aPrint.Text = aPrint.Visible ? FstrsGridHeaders2.at(k) : QString();
    });
    // A plain note starts where the markers do; a marked one leaves them room.
    aHooks.Components.insert(QStringLiteral("DBCashNoteText"), [this](TComponentPrint& aPrint) {
        if (!aPrint.Component || aPrint.Record < 0 || aPrint.Record >= FNotes.Count())
            return;
        const TDBCashAssumKind kind = FNotes.Items(aPrint.Record).Kind();
        if (kind == cakBullet || kind == cakNumbered)
            return;
        const QRectF r = aPrint.Component->Rect;
        aPrint.Rect = QRectF(0, r.top(), r.right(), r.height());
    });
    // A bullet or the number before a note's text; plain notes and footnotes have none.
    aHooks.Components.insert(QStringLiteral("DBCashNoteMarker"), [this](TComponentPrint& aPrint) {
        aPrint.Text.clear();
        if (aPrint.Record < 0 || aPrint.Record >= FNotes.Count())
            return;
        const TDBCashAnalysisNote& note = FNotes.Items(aPrint.Record);
        if (note.Kind() == cakBullet)
            aPrint.Text = QStringLiteral("\u2022");
        else if (note.Kind() == cakNumbered)
            aPrint.Text = QStringLiteral("%1.").arg(note.Number());
    });
    aHooks.Components.insert(QStringLiteral("DBCashCell"), [this, cellOf](TComponentPrint& aPrint) {
        const int k = cellOf(aPrint);
        const Currency value = CellValue(FPrintRow, k);
        aPrint.Visible = k >= 0 && k < FValuesPerRow;
        aPrint.Text = aPrint.Visible && value > Currency() ? FormatFloat(QStringLiteral("$#,##0"), value.ToDouble()) : QString();
    });
}
