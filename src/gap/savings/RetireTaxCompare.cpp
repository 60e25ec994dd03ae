#include "gap/savings/RetireTaxCompare.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "model/needs/NeedsTypes.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

void RTCAddRate(std::vector<double>& aList, double aRate)
{
    if (std::none_of(aList.begin(), aList.end(), [aRate](double aKnown) { return std::abs(aKnown - aRate) < 0.0001; }))
        aList.push_back(aRate);
}

QString RTCRateCaption(double aRate)
{
    return TrimTrailingZeros(QString::number(aRate, 'f', 4)) + QLatin1Char('%');
}

} // namespace

void TRetireTaxMethodValues::Clear()
{
    FIncomeYears.clear();
    FTaxesPaid = FNetIncome = FAfterTaxShortfall = FGrossIncome = Currency();
    FFirstShortfallDate.clear();
    FIncomeTaxTiers.Clear();
    FShortfallBrackets.Clear();
    FPercentFunded = FPercentTaxed = 0;
    FLifeExpectBalanceCapitalGains = FLifeExpectBalanceAfterTax = FLifeExpectBalancePreTax = Currency();
}

void TRetireTaxMethodValues::FillMethodValues(TRetireCalcs& aCalcs)
{
    TRetireSavingValues& values = aCalcs.RetireValues();
    TAnnualTaxationItems& taxes = values.AnnualTaxationItems();
    FGrossIncome = values.Totals().GrossIncome();
    FTaxesPaid = values.Totals().TaxesPaid();
    FNetIncome = taxes.NetIncome();
    FPercentTaxed = FGrossIncome > Currency() ? FTaxesPaid.ToDouble() / FGrossIncome.ToDouble() * 100 : 0;
    FAfterTaxShortfall = taxes.ShortfallBrackets().AfterTaxShortfall();
    TRetireValuesMonthlyMonies& months = values.MonthlyValues();
    const int k = months.FirstShortfallIdx();
    TDateTime end = 0;
    if (k < 0) {
        end = months.Count() > 0 ? months[months.Count() - 1].Date() : 0;
        FFirstShortfallDate = QStringLiteral("N/A");
    } else {
        end = months[k].Date();
        FFirstShortfallDate = NeedsShortDateText(end);
    }
    FPercentFunded = values.Averages().PercentFunded();
    FLifeExpectBalancePreTax = values.FinalTaxableBalance();
    FLifeExpectBalanceAfterTax = values.FinalNonTaxableBalance();
    FLifeExpectBalanceCapitalGains = values.FinalCapGainsBalance();
    FIncomeYears = GetYearsDescription(CalculateYears(aCalcs.RetireStartDate(), end), true, false, true);
    FIncomeTaxTiers.Assign(taxes.TaxBracketTiers());
    FShortfallBrackets.Assign(taxes.ShortfallBrackets());
    TraceLogger().Send(QStringLiteral("lRTM.IncomeTaxTiers2.Count"), QString::number(FIncomeTaxTiers.Count()));
}

void TRetireTaxDataSource::Clear()
{
    FShortfallBrackets.clear();
    FIncomeTaxTiers.clear();
    FTraditional.Clear();
    FProposed.Clear();
}

void TRetireTaxDataSource::UpdateTierList()
{
    FIncomeTaxTiers.clear();
    FShortfallBrackets.clear();
    for (const TRetireTaxMethodValues* m : {&FTraditional, &FProposed}) {
        for (int i = 0; i < m->FIncomeTaxTiers.Count(); ++i)
            RTCAddRate(FIncomeTaxTiers, m->FIncomeTaxTiers[i].TaxRate1());
        for (int i = 0; i < m->FShortfallBrackets.Count(); ++i)
            RTCAddRate(FShortfallBrackets, m->FShortfallBrackets[i].Bracket());
    }
    std::sort(FIncomeTaxTiers.begin(), FIncomeTaxTiers.end());
    std::sort(FShortfallBrackets.begin(), FShortfallBrackets.end());
}

QVariant TRetireTaxDataSource::GetValue(int aRecord, int aItem) const
{
    if (aRecord < 0 || aRecord > 1)
        return {};
    const TRetireTaxMethodValues& m = aRecord == 0 ? FTraditional : FProposed;
    const auto money = [](Currency aValue) { return QVariant::fromValue(aValue); };
    switch (aItem) {
    case 0: return m.FTaxMethodName;
    case 1: return m.FIncomeYears;
    case 2: return m.FFirstShortfallDate;
    case 3: return m.FPercentFunded;
    case 4: return money(m.FGrossIncome);
    case 5: return money(m.FTaxesPaid);
    case 6: return money(m.FNetIncome);
    case 7: return m.FPercentTaxed;
    case 8: return money(m.FAfterTaxShortfall);
    case 9: return money(m.FLifeExpectBalancePreTax);
    case 10: return money(m.FLifeExpectBalanceAfterTax);
    case 11: return money(m.FLifeExpectBalanceCapitalGains);
    default: break;
    }
    const int t = static_cast<int>(FIncomeTaxTiers.size());
    const int s = static_cast<int>(FShortfallBrackets.size());
    int j = aItem - 12;
    if (j >= 0 && j < t)
        return money(m.FIncomeTaxTiers.IncomeByIncomeTaxRate(FIncomeTaxTiers[static_cast<std::size_t>(j)]));
    j -= t;
    if (j >= 0 && j < t)
        return m.FIncomeTaxTiers.TaxesPaidByIncomeTaxBracket(FIncomeTaxTiers[static_cast<std::size_t>(j)]).ToDouble();
    j -= t;
    if (j >= 0 && j < s) {
        const TShortfallBracket* b = m.FShortfallBrackets.FindBracket(FShortfallBrackets[static_cast<std::size_t>(j)]);
        return b ? money(b->PreTaxShortfall()) : QVariant(0);
    }
    j -= s;
    if (j == 0)
        return money(m.FShortfallBrackets.TotalPreTaxShortfall());
    j -= 1;
    if (j >= 0 && j < t)
        return money(m.FIncomeTaxTiers.IncomeByWithdrawalRate(FIncomeTaxTiers[static_cast<std::size_t>(j)]));
    return {};
}

void TRetireTaxCompareModel::SetRows(std::vector<TRetireTaxCompareRow> aRows)
{
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

int TRetireTaxCompareModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TRetireTaxCompareModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FSource.GetRecordCount();
}

QString TRetireTaxCompareModel::CellText(int aRow, int aRecord) const
{
    const TRetireTaxCompareRow& row = FRows.at(static_cast<std::size_t>(aRow));
    if (row.Item < 0)
        return {};
    const QVariant v = FSource.GetValue(aRecord, row.Item);
    if (v.isNull())
        return {};
    switch (row.Editor) {
    case eriPercent: return FormatFloat(QStringLiteral(",0.#"), v.toDouble()) + QLatin1Char('%');
    case eriDollar: {
        const double d = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().ToDouble() : v.toDouble();
        const QString text = FormatFloat(QStringLiteral("$,0"), std::abs(d));
        return d < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }
    default: return v.toString();
    }
}

QVariant TRetireTaxCompareModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const TRetireTaxCompareRow& row = FRows.at(static_cast<std::size_t>(aIndex.row()));
    if (aRole == Qt::DisplayRole)
        return CellText(aIndex.row(), aIndex.column());
    if (aRole == Qt::TextAlignmentRole)
        return row.Item == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TRetireTaxCompareModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal) {
        if (aRole == Qt::DisplayRole)
            return FSource.GetValue(aSection, 0);
        return {};
    }
    if (aSection < 0 || aSection >= rowCount())
        return {};
    const TRetireTaxCompareRow& row = FRows.at(static_cast<std::size_t>(aSection));
    if (aRole == Qt::DisplayRole)
        return row.Item < 0 ? row.Category : QStringLiteral("    ") + row.Caption;
    if (aRole == Qt::FontRole && row.Item < 0) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

TframeBaseRetireTaxationClass TframeTaxMethodComparison::ClassInfo()
{
    static const TframeBaseRetireTaxationClassInfo info = [] {
        TframeBaseRetireTaxationClassInfo c;
        c.ClassName = QStringLiteral("TframeTaxMethodComparison");
        c.CalcPageName = QStringLiteral("Overview|Comparison");
        c.SortOrder = 310;
        c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs) -> TframeBaseRetireTaxation* {
            return new TframeTaxMethodComparison(ClassInfo(), aOwner, aCalcs);
        };
        return c;
    }();
    return &info;
}

TframeTaxMethodComparison::TframeTaxMethodComparison(TframeBaseRetireTaxationClass aClass, QWidget* aOwner,
                                                     TRetireCalcs& aCalcs)
    : TframeBaseRetireTaxation(aClass, aOwner, aCalcs)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FlblMessage = new QLabel(this);
    FlblMessage->setObjectName(QStringLiteral("lblMessage"));
    FlblMessage->setWordWrap(true);
    FlblMessage->setVisible(false);
    l->addWidget(FlblMessage);
    FvgrdDistMethods = new QTableView(this);
    FvgrdDistMethods->setObjectName(QStringLiteral("vgrdDistMethods"));
    FvgrdDistMethods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FvgrdDistMethods->setSelectionMode(QAbstractItemView::NoSelection);
    FModel = new TRetireTaxCompareModel(FDataSource, this);
    FvgrdDistMethods->setModel(FModel);
    FvgrdDistMethods->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FvgrdDistMethods->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(FvgrdDistMethods, 1);
}

void TframeTaxMethodComparison::UpdateDisplay()
{
    if (FUpdating)
        return;
    struct TUpdating
    {
        bool& Flag;
        explicit TUpdating(bool& aFlag) : Flag(aFlag) { Flag = true; }
        ~TUpdating() { Flag = false; }
    };
    FDataSource.Clear();
    FInvalid = false;
    FMessage.clear();
    {
        TUpdating updating(FUpdating);
        TRetireActDistMgr& dist = RetireCalcs().RetireValues().DistMgr();
        try {
            {
                // The manager's flags come back whatever the traditional pass does.
                struct TRestoreFlags
                {
                    TRetireActDistMgr& Dist;
                    bool Allow;
                    ~TRestoreFlags()
                    {
                        Dist.SetAllowAccessToRestricedTaxFunds(Allow);
                        Dist.SetBracketSensative(true);
                    }
                } restore{dist, dist.AllowAccessToRestricedTaxFunds()};
                dist.SetAllowAccessToRestricedTaxFunds(true);
                dist.SetBracketSensative(false);
                RetireCalcs().RetireValues().Calculate();
                FDataSource.FTraditional.FillMethodValues(RetireCalcs());
            }
            RetireCalcs().RetireValues().Calculate();
            FDataSource.FProposed.FillMethodValues(RetireCalcs());
            FDataSource.UpdateTierList();
        } catch (const std::exception& e) {
            // A failed pass leaves no results standing for a method.
            FDataSource.Clear();
            RetireCalcs().RetireValues().Invalidate();
            FInvalid = true;
            FMessage = QStringLiteral("The distribution methods could not be compared: %1").arg(QString::fromUtf8(e.what()));
        }
    }
    FlblMessage->setText(FMessage);
    FlblMessage->setVisible(FInvalid);
    FvgrdDistMethods->setVisible(!FInvalid);

    std::vector<TRetireTaxCompareRow> rows;
    const auto add = [&rows](const QString& aCategory, const QString& aCaption, int aItem, TRetireTaxEditor aEditor) {
        if (!aCategory.isEmpty() && (rows.empty() || rows.back().Category != aCategory))
            rows.push_back({aCategory, QString(), -1, eriPlain});
        rows.push_back({aCategory, aCaption, aItem, aEditor});
    };
    const QString overview = QStringLiteral("Overview");
    const QString totals = QStringLiteral("Totals for Retirement Years");
    const QString balances = QStringLiteral("Balances at Life Expectancy");
    add(QString(), QStringLiteral("Method Name"), 0, eriPlain);
    add(overview, QStringLiteral("# of Years Until First Shortfall"), 1, eriText);
    add(overview, QStringLiteral("First Shortfall Date"), 2, eriDate);
    add(overview, QStringLiteral("Percent Funded"), 3, eriPercent);
    add(totals, QStringLiteral("Gross Income"), 4, eriDollar);
    add(totals, QStringLiteral("Taxes Paid"), 5, eriDollar);
    add(totals, QStringLiteral("Net Income"), 6, eriDollar);
    add(totals, QStringLiteral("Percent Taxed"), 7, eriPercent);
    add(totals, QStringLiteral("After-Tax Shortfall"), 8, eriDollar);
    add(balances, QStringLiteral("Pre-Tax Balance"), 9, eriDollar);
    add(balances, QStringLiteral("After-Tax Balance"), 10, eriDollar);
    add(balances, QStringLiteral("Capital Gains Balance"), 11, eriDollar);
    int item = 12;
    const QString byBracket = QStringLiteral("After-Tax Income by Tax Bracket");
    const QString taxation = QStringLiteral("Taxation by Bracket");
    const QString shortfall = QStringLiteral("Pre-Tax Income Shortfall by Income-Tax Bracket");
    const QString byWithdrawal = QStringLiteral("After-Tax Income by Withdrawal Tax-Bracket");
    for (double r : FDataSource.FIncomeTaxTiers)
        add(byBracket, RTCRateCaption(r), item++, eriDollar);
    for (double r : FDataSource.FIncomeTaxTiers)
        add(taxation, RTCRateCaption(r), item++, eriDollar);
    for (double b : FDataSource.FShortfallBrackets)
        add(shortfall, RTCRateCaption(b), item++, eriDollar);
    add(shortfall, QStringLiteral("Total Shortfall"), item++, eriDollar);
    for (double r : FDataSource.FIncomeTaxTiers)
        add(byWithdrawal, RTCRateCaption(r), item++, eriDollar);
    FExcessRows = item - 12;
    FModel->SetRows(std::move(rows));
    TraceLogger().Send(QStringLiteral("vgrdDistMethods.Rows.Count"), QString::number(FModel->rowCount()));
}

bool TframeTaxMethodComparison::GetImage(const QString& aChartName, const QSize& aSize, QPicture* aPicture,
                                         QPixmap* aPixmap, bool aSimple)
{
    if (!aChartName.isEmpty())
        return false;
    TframeBaseRetireTaxation::GetImage(aChartName, aSize, aPicture, aPixmap, aSimple);
    // Without the resource the thumbnail is a small two-column table.
    if (aPixmap && aPixmap->isNull()) {
        QPixmap pm(aSize);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setPen(QPen(palette().color(QPalette::Mid), 2));
        const int w = aSize.width(), h = aSize.height();
        p.drawRect(w / 8, h / 6, w * 3 / 4, h * 2 / 3);
        for (int r = 1; r < 5; ++r)
            p.drawLine(w / 8, h / 6 + r * h * 2 / 15, w * 7 / 8, h / 6 + r * h * 2 / 15);
        p.drawLine(w / 2, h / 6, w / 2, h * 5 / 6);
        *aPixmap = pm;
    }
    return true;
}

void RegisterTaxMethodComparisonFrame()
{
    RegisterTaxationFrame(TframeTaxMethodComparison::ClassInfo());
}
