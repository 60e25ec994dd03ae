#include "gap/projection/GeneralOverviewData.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportDates.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

QString GOMoney(Currency aValue)
{
    return GapMoneyText(aValue);
}

QString GODate(TDateTime aDate)
{
    return aDate > 0 ? ReportDateText(aDate) : QStringLiteral("N/A");
}

// The funding-level search's limits, as the percent adjustments it tries.
constexpr double GOMinAdjustPercent = -90.0;
constexpr double GOMaxAdjustPercent = 200.0;

} // namespace

QString GapMoneyText(Currency aValue)
{
    return FormatCurr(QStringLiteral("$#,##0;-$#,##0"), aValue);
}

QString GapPercentText(double aValue)
{
    QString s = QString::number(RoundToDecimals(aValue, 1), 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s + QLatin1Char('%');
}

// ---------------------------------------------------------------- report data

TdmRetireGeneralOverview::TdmRetireGeneralOverview()
{
    using T = TPipelineFieldType;
    TPipelineFieldTable data(QStringLiteral("plGOData"));
    // Declared Boolean by the template, but it carries the need's text.
    data.Field("AvgMonthlyNeed", T::pftBoolean, FirstRecord([this] { return IncomeNeedAllYears; }))
        .Field("ShowShortfallPercent", T::pftBoolean,
               FirstRecord([] { return Config().Get<TPensionConfig>().ShortfallCalcMethod == gscmPercentFunded; }))
        .Field("AvgShortfallFirstYear", T::pftString, FirstRecord([this] { return AvgShortfallFirstYear; }))
        .Field("AvgShortfallAllYears", T::pftString, FirstRecord([this] { return AvgShortfallAllYears; }));
    FPipelines.Declare(data, 1);

    using L = TGeneralReportLine;
    const auto lines = [this](const char* aName, TGeneralValueType aType) {
        return TRecordFieldTable<L>(QLatin1String(aName), [this, aType](int aRecord) -> const L* {
            const std::vector<L>& list = Lines(aType);
            return aRecord >= 0 && aRecord < int(list.size()) ? &list[std::size_t(aRecord)] : nullptr;
        });
    };
    // A value line's caption is in Caption or, indented, in Indent; the other is empty.
    const auto valueLines = [&](const char* aName, TGeneralValueType aType) {
        TRecordFieldTable<L> t = lines(aName, aType);
        t.Field("Caption", T::pftString, &L::FCaption)
            .Field("Indent", T::pftString, &L::FIndent)
            .Field("Value1", T::pftString, &L::FValue1)
            .Field("Value2", T::pftString, &L::FValue2)
            .Field("ShowTotalLine", T::pftBoolean, &L::FShowTotalLine)
            .Field("ShowPlusSign", T::pftBoolean, &L::FShowPlusSign)
            .Field("BoldLine", T::pftBoolean, &L::FBoldLine);
        return t;
    };
    TRecordFieldTable<L> needs = valueLines("plGONeeds", gvtIncomeNeeded);
    // No need line is indented.
    needs.MayBeEmpty("Indent");
    FPipelines.Declare(needs.Table(), 99999999);

    TRecordFieldTable<L> incomes = valueLines("plGOIncomes", gvtIncomeSource);
    incomes.Field("Notation", T::pftString, &L::FNotation)
        // Accounts are indented only under the persons' names, which a single client without
        // savings, known incomes or lump sums does not get.
        .MayBeEmpty("Indent");
    FPipelines.Declare(incomes.Table(), 99999999);

    TRecordFieldTable<L> solutions = lines("plGOSolutions", gvtSavingsSolution);
    solutions.Field("Notation", T::pftBoolean, &L::FNotation)
        .Field("Caption", T::pftString, &L::FCaption)
        .Field("Indent", T::pftString, &L::FIndent)
        .Field("Value", T::pftString, &L::FValue1)
        .Field("ShowPlusSign", T::pftBoolean, &L::FShowPlusSign)
        .Field("ShowTotalLine", T::pftString, &L::FShowTotalLine)
        .Field("BoldLine", T::pftBoolean, &L::FBoldLine)
        // Under a tax method every line stands indented under "Pre-Tax Savings" and "After-Tax
        // Savings" (and a couple's funded dates under their caption); without one none is.
        .MayBeEmpty("Notation")
        .MayBeEmpty("Caption")
        .MayBeEmpty("Indent");
    FPipelines.Declare(solutions.Table(), 99999999);
    Clear();
}

void TdmRetireGeneralOverview::Clear()
{
    FNeeds.clear();
    FIncomes.clear();
    FSolutions.clear();
    IncomeNeedAllYears = QStringLiteral("N/A");
}

std::vector<TGeneralReportLine>& TdmRetireGeneralOverview::List(TGeneralValueType aType)
{
    switch (aType) {
    case gvtIncomeSource: return FIncomes;
    case gvtSavingsSolution: return FSolutions;
    case gvtIncomeNeeded: break;
    }
    return FNeeds;
}

const std::vector<TGeneralReportLine>& TdmRetireGeneralOverview::Lines(TGeneralValueType aType) const
{
    return const_cast<TdmRetireGeneralOverview*>(this)->List(aType);
}

TGeneralReportLine& TdmRetireGeneralOverview::AddNotation(TGeneralValueType aType, const QString& aNotation)
{
    TGeneralReportLine line;
    line.FNotation = aNotation;
    List(aType).push_back(line);
    return List(aType).back();
}

TGeneralReportLine& TdmRetireGeneralOverview::AddLine(TGeneralValueType aType, bool aIndent, const QString& aCaption,
                                                      const QString& aValue1, const QString& aValue2)
{
    TGeneralReportLine line;
    (aIndent ? line.FIndent : line.FCaption) = aCaption;
    line.FValue1 = aValue1;
    line.FValue2 = aValue2;
    List(aType).push_back(line);
    return List(aType).back();
}

void TdmRetireGeneralOverview::AddPlusToLastLine(TGeneralValueType aType)
{
    if (List(aType).size() >= 2)
        List(aType).back().FShowPlusSign = true;
}

void TdmRetireGeneralOverview::AddTotalLineToLastLine(TGeneralValueType aType)
{
    if (List(aType).size() >= 2)
        List(aType).back().FShowTotalLine = true;
}

void TdmRetireGeneralOverview::BeforePrint()
{
    FPipelines.SetCount(QStringLiteral("plGONeeds"), int(FNeeds.size()));
    FPipelines.SetCount(QStringLiteral("plGOIncomes"), int(FIncomes.size()));
    FPipelines.SetCount(QStringLiteral("plGOSolutions"), int(FSolutions.size()));
}

// ------------------------------------------------------------------- captions

QString GapAddSavingsCaption(const TRetirePersonBase& aPerson, const QString& aFirstName)
{
    if (Config().Get<TPensionConfig>().AddSavingsFreq == asfPrePaycheck && aPerson.PayPerYear() != 12)
        return QStringLiteral("Additional Savings per %1's Paycheck").arg(aFirstName);
    return QStringLiteral("Additional Monthly Savings");
}

QString GapAddSavingsStartCaption(const QString& aCaption, int aMonths)
{
    const bool years = aMonths % 12 == 0;
    const int n = years ? aMonths / 12 : aMonths;
    QString unit = years ? QStringLiteral(" Year") : QStringLiteral(" Month");
    if (n != 1)
        unit += QLatin1Char('s');
    return aCaption + QStringLiteral(" Starting in ") + QString::number(n) + unit;
}

bool GapRetireDatesDiffer(const TRetireCalcs& aCalcs)
{
    return aCalcs.HasSpouse() && aCalcs.Client().RetireDate() != aCalcs.Spouse().RetireDate();
}

bool GapSavingsStartByRetirement(TRetireSavingValues& aValues, int aMonthsToWait)
{
    return aMonthsToWait / 12.0 <= aValues.YearsUntilRetire();
}

// ---------------------------------------------------------------- the rows

TGeneralOverviewValues BuildGeneralOverview(TRetireCalcs& aCalcs, TClientSpouse aSolutionsFor, int aMonthsToWait,
                                            const TGapPersonName& aFirstName, TdmRetireGeneralOverview* aReport)
{
    TGeneralOverviewValues v;
    TRetireSavingValues& values = aCalcs.RetireValues();
    // The averages test only their own dirty flag: a changed need is projected first.
    values.MonthlyValues();
    TRetireValuesTimePeriod& avg = values.Averages();
    TRetireValuesTimePeriods& firstYears = values.MonthlyAvgs();
    const TRetireValuesTimePeriod* first = firstYears.Count() > 0 ? &firstYears[0] : nullptr;
    const TRetireAccountRequestTypeSet noTransfers{rartTransfer};
    const auto firstText = [first](const std::function<Currency(const TRetireValuesTimePeriod&)>& aValue, bool aBlank) {
        if (first)
            return GOMoney(aValue(*first));
        return aBlank ? QString() : QStringLiteral("N/A");
    };
    const auto addRow = [&](std::vector<TGeneralOverviewRow>& aRows, TGeneralValueType aType, const QString& aCaption,
                            const std::function<Currency(const TRetireValuesTimePeriod&)>& aValue, bool aIndent,
                            bool aBlankFirst) -> TGeneralOverviewRow& {
        TGeneralOverviewRow r;
        r.Caption = aCaption;
        r.Value1 = firstText(aValue, aBlankFirst);
        r.Value2 = GOMoney(aValue(avg));
        r.Indent = aIndent;
        aRows.push_back(r);
        if (aReport)
            aReport->AddLine(aType, aIndent, aCaption, r.Value1, r.Value2);
        return aRows.back();
    };
    TGeneralReportLine dummy;
    const auto lastLine = [&](TGeneralValueType aType) -> TGeneralReportLine& {
        if (!aReport || aReport->Lines(aType).empty())
            return dummy;
        return const_cast<TGeneralReportLine&>(aReport->Lines(aType).back());
    };

    // Needs.
    if (values.IncomeModels().UseDollarModel())
        addRow(v.Needs, gvtIncomeNeeded, QStringLiteral("Income Needed"), [](const TRetireValuesTimePeriod& p) { return p.TotalNeed(); },
               false, false);
    else
        addRow(v.Needs, gvtIncomeNeeded, QStringLiteral("Client"), [](const TRetireValuesTimePeriod& p) { return p.Need(csClient); },
               false, false);
    if (aReport)
        aReport->IncomeNeedAllYears = GOMoney(avg.TotalNeed());
    const bool spouseRow = !values.IncomeModels().UseDollarModel() && aCalcs.HasSpouse();
    if (spouseRow)
        addRow(v.Needs, gvtIncomeNeeded, QStringLiteral("Spouse"), [](const TRetireValuesTimePeriod& p) { return p.Need(csSpouse); },
               false, false);
    const bool customRow = avg.CustomExpenses().TotalExpense() > Currency();
    if (customRow) {
        addRow(v.Needs, gvtIncomeNeeded, QStringLiteral("Custom Distributions"),
               [](const TRetireValuesTimePeriod& p) { return p.CustomExpenses().TotalExpense(); }, false, false)
            .Plus = true;
        lastLine(gvtIncomeNeeded).FShowPlusSign = true;
    }
    if (spouseRow || customRow) {
        TGeneralOverviewRow& t = addRow(v.Needs, gvtIncomeNeeded, QStringLiteral("Total Need"),
                                        [](const TRetireValuesTimePeriod& p) { return p.TotalNeed(); }, false, false);
        t.Bold = t.Total = true;
        lastLine(gvtIncomeNeeded).FCaption = QStringLiteral("Total Income Needed");
        lastLine(gvtIncomeNeeded).FShowTotalLine = lastLine(gvtIncomeNeeded).FBoldLine = true;
    }

    // Sources of income.
    const auto typeIncome = [noTransfers](TRetireAccountType aType) {
        return [aType, noTransfers](const TRetireValuesTimePeriod& p) {
            return p.IncomeByAccountType(aType, {}, noTransfers, rittAfterTax, false);
        };
    };
    const bool headings = aCalcs.HasSpouse() || typeIncome(ratSavings)(avg) > Currency() ||
                          typeIncome(ratKnownIncome)(avg) > Currency() || typeIncome(ratCashInfusion)(avg) > Currency();
    for (int cs = 0; cs <= aCalcs.HighCS(); ++cs) {
        const TClientSpouse who = cs == 0 ? csClient : csSpouse;
        if (headings) {
            TGeneralOverviewRow h;
            h.Caption = aFirstName(who);
            h.Heading = h.Bold = true;
            v.Incomes.push_back(h);
            if (aReport)
                aReport->AddNotation(gvtIncomeSource, h.Caption);
        }
        for (TRetireAccount* act : aCalcs.Persons(cs).Accounts()) {
            if (!act || !act->Active() || TRetireCalcs::IsOtherAccount(act))
                continue;
            const auto income = [act, noTransfers](const TRetireValuesTimePeriod& p) {
                return p.IncomeByAccount(act, {}, noTransfers, rittAfterTax, false);
            };
            if (income(avg) > Currency())
                addRow(v.Incomes, gvtIncomeSource, act->Name(), income, headings, false);
        }
    }
    const std::pair<TRetireAccountType, const char*> typeRows[] = {
        {ratSavings, "Retirement Investment(s)"}, {ratKnownIncome, "Known Income(s)"}, {ratCashInfusion, "Lump Sum(s)"},
        {ratIncomeAnnuity, "Income Annuity(s)"},  {ratLifeIns, "Life Insurance(s)"}};
    for (const auto& [type, caption] : typeRows)
        if (typeIncome(type)(avg) > Currency())
            addRow(v.Incomes, gvtIncomeSource, QLatin1String(caption), typeIncome(type), false, true);
    if (avg.GetSideFundIncome(rittAfterTax) > Currency()) {
        addRow(v.Incomes, gvtIncomeSource, QStringLiteral("Side Fund"),
               [](const TRetireValuesTimePeriod& p) { return p.GetSideFundIncome(rittAfterTax); }, false, false)
            .Plus = true;
        lastLine(gvtIncomeSource).FShowPlusSign = true;
    }
    for (auto it = v.Incomes.rbegin(); it != v.Incomes.rend(); ++it)
        if (!it->Heading) {
            it->Plus = true;
            break;
        }
    if (aReport)
        aReport->AddPlusToLastLine(gvtIncomeSource);
    TGeneralOverviewRow& total = addRow(v.Incomes, gvtIncomeSource, QStringLiteral("Total Income"),
                                        [noTransfers](const TRetireValuesTimePeriod& p) {
                                            return p.GetTotalIncome({}, noTransfers, rittAfterTax);
                                        },
                                        false, false);
    total.Bold = total.Total = true;
    lastLine(gvtIncomeSource).FShowTotalLine = lastLine(gvtIncomeSource).FBoldLine = true;

    // The shortfall; income above the need shows as none.
    v.AvgShortfall = std::max(avg.Shortfall(), Currency());
    v.ShortfallAllYears = GOMoney(v.AvgShortfall);
    v.ShortfallFirstYear = first ? GOMoney(std::max(first->Shortfall(), Currency())) : QStringLiteral("N/A");
    if (aReport) {
        aReport->AvgShortfallFirstYear = v.ShortfallFirstYear;
        aReport->AvgShortfallAllYears = v.ShortfallAllYears;
    }

    // Shortfall solutions for one person.
    const int person = aSolutionsFor == csSpouse && aCalcs.HasSpouse() ? 1 : 0;
    const QString captionA = GapAddSavingsCaption(aCalcs.Persons(person), aFirstName(person ? csSpouse : csClient));
    const QString captionB = GapAddSavingsStartCaption(captionA, aMonthsToWait);
    // As the printed Summary says of its one-year figure.
    const double delay = aMonthsToWait / 12.0;
    const bool delayBeforeRetire = GapSavingsStartByRetirement(values, aMonthsToWait);
    v.TaxMethod = aCalcs.Settings().TaxMethod() != rtmNone;
    const auto addSolutions = [&](const QString& aHeading, Currency aToday, Currency aDelayed, Currency aLumpToday,
                                  Currency aLumpAtRetire) {
        const bool indent = !aHeading.isEmpty();
        if (indent) {
            TGeneralOverviewRow h;
            h.Caption = aHeading;
            h.Heading = h.Bold = true;
            v.Solutions.push_back(h);
            if (aReport)
                aReport->AddNotation(gvtSavingsSolution, aHeading).FBoldLine = true;
        }
        const std::pair<QString, Currency> rows[] = {{captionA, aToday},
                                                     {captionB, aDelayed},
                                                     {QStringLiteral("Additional Lump Sum Today"), aLumpToday},
                                                     {QStringLiteral("Additional Lump Sum at Retirement"), aLumpAtRetire}};
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const auto& [caption, value] = rows[i];
            TGeneralOverviewRow r;
            r.Caption = caption;
            r.Value2 = i == 1 && !delayBeforeRetire ? QStringLiteral("N/A") : GOMoney(value);
            r.Indent = indent;
            v.Solutions.push_back(r);
            if (aReport)
                aReport->AddLine(gvtSavingsSolution, indent, caption, r.Value2);
        }
    };
    if (v.TaxMethod) {
        const std::pair<TRetireTaxSavingsMethod, const char*> methods[] = {{rtsmPreTaxMoney, "Pre-Tax Savings"},
                                                                           {rtsmAfterTaxMoney, "After-Tax Savings"}};
        constexpr double whole = TRetireSavingValues::NoBracket;
        for (const auto& [method, heading] : methods)
            addSolutions(QLatin1String(heading), values.CalcMonthlySavingsNeeded(person, method, 0, whole),
                         values.CalcMonthlySavingsNeeded(person, method, delay, whole),
                         values.GetLumpSumSavingsNeeded(method, false, 0), values.GetLumpSumSavingsNeeded(method, true, 0));
    } else {
        addSolutions(QString(), values.GetMonthlySavingsNeeded(person, 0), values.GetMonthlySavingsNeeded(person, delay),
                     values.GetLumpSumSavingsNeeded(rtsmNoTaxes, false, 0), values.GetLumpSumSavingsNeeded(rtsmNoTaxes, true, 0));
    }

    // The earliest fully funded date.
    const QString dateCaption = QStringLiteral("Earliest Fully Funded Retirement Date without Additional Savings");
    TDateTime clientDate = 0, spouseDate = 0;
    values.FullyFundedRetireDate(clientDate, spouseDate);
    if (aCalcs.HasSpouse()) {
        const bool found = clientDate > 0;
        v.FullyFunded.push_back({dateCaption, {}, {}, false, true});
        v.FullyFunded.push_back({QStringLiteral("Client"), {}, found ? GODate(clientDate) : QStringLiteral("N/A"), true});
        v.FullyFunded.push_back({QStringLiteral("Spouse"), {}, found ? GODate(spouseDate) : QStringLiteral("N/A"), true});
        if (aReport) {
            aReport->AddNotation(gvtSavingsSolution, dateCaption);
            aReport->AddLine(gvtSavingsSolution, true, QStringLiteral("Client"), v.FullyFunded[1].Value2);
            aReport->AddLine(gvtSavingsSolution, true, QStringLiteral("Spouse"), v.FullyFunded[2].Value2);
        }
    } else {
        v.FullyFunded.push_back({dateCaption, {}, GODate(clientDate)});
        if (aReport)
            aReport->AddLine(gvtSavingsSolution, false, dateCaption, v.FullyFunded[0].Value2);
    }

    // Notes.
    if (values.HasExcessRetireIncome())
        v.Notes << QStringLiteral("Values from \"Average Monthly Income Sources\" do not include distributions from "
                                  "accounts that exceed the need in retirement.");
    if (GapRetireDatesDiffer(aCalcs))
        v.Notes << TRetireAddSavingsMsg::AddSavingsMsg(aCalcs.HasSpouse(), true, person ? csSpouse : csClient,
                                                       aCalcs.Persons(person).PayPerYear(),
                                                       Config().Get<TPensionConfig>().AddSavingsFreq);
    return v;
}

TGeneralOverviewPercent GeneralOverviewPercent(TRetireCalcs& aCalcs, TGapShortfallCalcMethod aMethod)
{
    TRetireSavingValues& values = aCalcs.RetireValues();
    values.MonthlyValues();
    TRetireValuesTimePeriod& avg = values.Averages();
    // The funding search runs the projection again: only when its figure is shown.
    return GeneralOverviewPercent(avg, aMethod, aMethod == gscmFundingAvailable ? values.GetPercentOfIncomeFunded(1) : 0.0);
}

TGeneralOverviewPercent GeneralOverviewPercent(const TRetireValuesTimePeriod& avg, TGapShortfallCalcMethod aMethod,
                                               double aFundingAvailable)
{
    TGeneralOverviewPercent r;
    double f = 0;
    if (aMethod == gscmFundingAvailable) {
        f = aFundingAvailable;
        if (f < 0) {
            r.Error = true;
            r.ErrorText = f == -1
                              ? QStringLiteral("Unable to calculate funding level: current scenario does not provide for the "
                                               "minumum adjustment percent (%1) of income needed.")
                                    .arg(GapPercentText(GOMinAdjustPercent))
                              : QStringLiteral("Unable to calculate funding level: current scenario excees the maximum "
                                               "adjustment percent (%1) of income needed.")
                                    .arg(GapPercentText(GOMaxAdjustPercent));
            return r;
        }
    } else {
        f = avg.PercentFunded();
    }
    r.Header = QStringLiteral("Average Monthly Income Goal During Retirement: %1").arg(GOMoney(avg.TotalNeed()));
    if (avg.Shortfall() <= Currency()) {
        r.Percent = 100;
        r.TargetCaption = QStringLiteral("Estimated calculation meets (or exceeds) estimated retirement income needs.");
    } else if (avg.TotalNeed() > Currency()) {
        if (aMethod == gscmPercentFunded) {
            r.TargetCaption = QStringLiteral("The projected average monthly income in retirement is %1.")
                                  .arg(GOMoney(avg.GetTotalIncome({}, {rartTransfer}, rittAfterTax)));
            r.Footer = QStringLiteral("The estimated income is %1 less the Retirement Income Needed.").arg(GapPercentText(100.0 - f));
        } else {
            r.TargetCaption =
                QStringLiteral("The current funding is projected to provide %1 of the Retirement Income Needed.").arg(GapPercentText(f));
        }
        r.Percent = static_cast<int>(std::trunc(f));
    } else {
        r.TargetCaption = QStringLiteral("Unable to calculate.");
        r.Percent = 0;
    }
    return r;
}
