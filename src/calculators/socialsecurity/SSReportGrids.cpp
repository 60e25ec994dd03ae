#include "calculators/socialsecurity/SSReportGrids.h"

#include "calculators/socialsecurity/SSFormat.h"
#include "foundation/routines/DateRoutines.h"
#include "model/socialsecurity/SSCalcClass.h"

#include <cmath>

namespace {

QString SSGridMoney(double aValue) { return std::llround(aValue) == 0 ? QString() : SSFormat::Money0m(aValue); }

} // namespace

QList<double> SSScaleToWidth(QList<double>& aWidths, double aWidth)
{
    double total = 0;
    for (double w : aWidths)
        total += w;
    const double factor = total > 1 ? aWidth / total : 1;
    QList<double> edges{0};
    double edge = 0;
    for (double& w : aWidths) {
        w *= factor;
        edge += w;
        edges << edge;
    }
    return edges;
}

QString SSTrimmedCommaText(const QList<double>& aValues)
{
    QStringList parts;
    for (double v : aValues) {
        QString text = QString::number(v, 'f', 4);
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        parts << text;
    }
    return parts.join(QLatin1Char(','));
}

void TSSAccumGridReportRecords::Clear()
{
    Rows.clear();
    Headers.clear();
    ColumnWidthsCommaText.clear();
    Columns.clear();
    ColumnWidths.clear();
}

TSSGridReportRecord& TSSAccumGridReportRecords::Add()
{
    Rows.emplace_back();
    return Rows.back();
}

void TSSAccumGridReportRecords::PrepareColumnData()
{
    Columns.clear();
    for (int r = 0; r < Count(); ++r)
        for (const TSSGridReportColumn& c : Rows[static_cast<std::size_t>(r)].Incomes) {
            TSSGridColumnPointer p;
            p.Caption = c.Caption;
            p.RightLineStyle = c.RightLineStyle;
            p.RowID = r;
            Columns.push_back(p);
        }
}

void TSSIncomeGridReportRecords::Clear()
{
    TSSAccumGridReportRecords::Clear();
    HeaderColumnWidthsCommaText.clear();
    SubHeaders.clear();
    Footers.clear();
    FooterColumnWidthsCommaText.clear();
    FooterWidths.clear();
    HeaderWidths.clear();
}

void SSPrepareIncomeGrids(const TSSScenarios& aScenarios, const TSocialSecurityData& aData, const TSSIncomeGridOptions& aOptions,
                          TSSIncomeGridReportRecords& aIncome, TSSAccumGridReportRecords& aAccum)
{
    aIncome.Clear();
    aAccum.Clear();
    const bool spouse = aData.IncludeSpouse();
    const QString client = aData.Client().FirstName();
    const QString spouseName = aData.Spouse().FirstName();
    const double period = aOptions.Monthly ? 0.5 : 0.4;
    const QString periodCaption = aOptions.Monthly ? QStringLiteral("Month") : QStringLiteral("Year");
    aIncome.Headers << periodCaption;
    aIncome.HeaderWidths << period;
    aIncome.SubHeaders.push_back({aOptions.Monthly ? QStringLiteral("Date") : QStringLiteral("Year"), rlsSolid});
    aIncome.ColumnWidths << period;
    aAccum.Headers << (aOptions.Monthly ? QStringLiteral("Date") : QStringLiteral("Year"));
    aAccum.ColumnWidths << period;
    if (aOptions.ShowAges) {
        if (spouse) {
            aIncome.Headers << QStringLiteral("Ages");
            aIncome.HeaderWidths << 1.0;
            aIncome.SubHeaders.push_back({client, rlsDashed});
            aIncome.SubHeaders.push_back({spouseName, rlsSolid});
            aIncome.ColumnWidths << 0.5 << 0.5;
            aAccum.Headers << client << spouseName;
            aAccum.ColumnWidths << 0.5 << 0.5;
        } else {
            aIncome.Headers << client;
            aIncome.HeaderWidths << 0.5;
            aIncome.ColumnWidths << 0.5;
            aAccum.Headers << client;
            aAccum.ColumnWidths << 0.5;
        }
    }
    double sofar = 0;
    for (double w : aIncome.ColumnWidths)
        sofar += w;
    aIncome.Footers.push_back({QStringLiteral("Accumulated Totals:"), rlsSolid});
    aIncome.FooterWidths << sofar;
    for (int i = 0; i < aScenarios.Count(); ++i) {
        const TSSScenario& s = aScenarios.Items(i);
        const double band = spouse ? 1.2 : 1.1;
        aIncome.Headers << s.TagName;
        aIncome.HeaderWidths << band;
        if (spouse) {
            aIncome.SubHeaders.push_back({client, rlsDashed});
            aIncome.SubHeaders.push_back({spouseName, rlsSolid});
            aIncome.ColumnWidths << 0.6 << 0.6;
        } else {
            aIncome.ColumnWidths << 1.1;
        }
        aIncome.Footers.push_back({SSGridMoney(s.LifetimeIncome()), rlsSolid});
        aIncome.FooterWidths << band;
        aAccum.Headers << s.TagName;
        aAccum.ColumnWidths << 1.1;
    }
    aIncome.HeaderColumnWidthsCommaText = SSTrimmedCommaText(SSScaleToWidth(aIncome.HeaderWidths, aOptions.Width));
    aIncome.ColumnWidthsCommaText = SSTrimmedCommaText(SSScaleToWidth(aIncome.ColumnWidths, aOptions.Width));
    aIncome.FooterColumnWidthsCommaText = SSTrimmedCommaText(SSScaleToWidth(aIncome.FooterWidths, aOptions.Width));
    aAccum.ColumnWidthsCommaText = SSTrimmedCommaText(SSScaleToWidth(aAccum.ColumnWidths, aOptions.Width));

    if (aScenarios.Count() > 0) {
        const TDateTime start = aScenarios.IncomeStartDate();
        const TDateTime end = aScenarios.IncomeEndDate();
        std::vector<double> running(static_cast<std::size_t>(aScenarios.Count()), 0);
        TDateTime d = aOptions.Monthly ? start : DateTime::EncodeDate(DateTime::YearOf(start), 12, 1);
        for (; d <= end; d = aOptions.Monthly ? FirstDayOfNextMonth(d) : DateTime::IncMonth(d, 12)) {
            TSSGridReportRecord& income = aIncome.Add();
            TSSGridReportRecord& accum = aAccum.Add();
            const QString periodText = aOptions.Monthly ? SSFormat::MonthYear(d) : QString::number(DateTime::YearOf(d));
            income.Incomes.push_back({periodText, rlsSolid});
            accum.Incomes.push_back({periodText, rlsSolid});
            if (aOptions.ShowAges) {
                for (TClientSpouse cs : {csClient, csSpouse}) {
                    if (cs == csSpouse && !spouse)
                        continue;
                    const TDateTime dob = cs == csClient ? aData.Client().DOB() : aData.Spouse().DOB();
                    const QString age = aOptions.Monthly ? SSFormat::ShortYearsMonths(CalculateAge(dob, d))
                                                         : QString::number(AgeAtDate(dob, d));
                    const TSSGridRightLineStyle line = cs == csClient && spouse ? rlsDashed : rlsSolid;
                    income.Incomes.push_back({age, line});
                    accum.Incomes.push_back({age, line});
                }
            }
            for (int i = 0; i < aScenarios.Count(); ++i) {
                const TSSScenario& s = aScenarios.Items(i);
                double c = 0, p = 0;
                // A year's row carries that whole year, even when the scenario ends before its December.
                if (aOptions.Monthly ? d <= s.IncomeEndDate() : DateTime::YearOf(d) <= DateTime::YearOf(s.IncomeEndDate())) {
                    const int y = DateTime::YearOf(d), m = DateTime::MonthOf(d);
                    c = aOptions.Monthly ? s.Client().Incomes().IncomeForMonth(y, m) : s.Client().Incomes().IncomeForYear(y);
                    if (s.HasSpouse())
                        p = aOptions.Monthly ? s.Spouse().Incomes().IncomeForMonth(y, m) : s.Spouse().Incomes().IncomeForYear(y);
                }
                income.Incomes.push_back({SSGridMoney(c), spouse ? rlsDashed : rlsSolid});
                if (spouse)
                    income.Incomes.push_back({SSGridMoney(p), rlsSolid});
                running[static_cast<std::size_t>(i)] += c + p;
                accum.Incomes.push_back({SSGridMoney(running[static_cast<std::size_t>(i)]), rlsSolid});
            }
        }
    }
    aIncome.PrepareColumnData();
    aAccum.PrepareColumnData();
}
