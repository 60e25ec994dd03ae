#include "gap/buckets/RetireGridMonthlyValues.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccount.h"
#include "model/needs/NeedsTypes.h"
#include "platform/report/ReportDates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct TMonthColumn
{
    const char* Band;
    const char* Caption;
};

// Band and caption of every master column, left to right.
constexpr TMonthColumn kMonthColumns[] = {
    {"", "Rec #"}, {"", "Date"}, {"", "Year"}, {"", "Days"}, {"", "Alive"}, {"", "Retire Status"},
    {"Client", "Age"}, {"Client", "EOY Age"}, {"Client", "Living Status"}, {"Client", "Need"},
    {"Spouse", "Age"}, {"Spouse", "EOY Age"}, {"Spouse", ""}, {"Spouse", "Need"},
    {"Custom Distribution", "Non-taxable Distribution"}, {"Custom Distribution", "Custom Taxable Distribution"},
    {"", "Total Need"}, {"", "Total Income"}, {"", "Shortfall "}, {"", "Side Fund Income"}, {"", "Side Fund Balance"},
    {"", "New Savings"}, {"", "After Tax Need"}, {"", "Percent Funded"}, {"", "Percent Shortfall"}};
constexpr int kMonthColumnCount = static_cast<int>(std::size(kMonthColumns));

QString Dollars(Currency aValue)
{
    return FormatFloat(QStringLiteral(",0.00;(,0.00)"), aValue.ToDouble());
}

QString Total(Currency aValue)
{
    return FormatFloat(QStringLiteral("$,0.00"), aValue.ToDouble());
}

QString Percent(double aValue)
{
    return FormatFloat(QStringLiteral(",0.00"), aValue) + QLatin1Char('%');
}

QString Who(bool aClient, bool aSpouse)
{
    if (aClient && aSpouse)
        return QStringLiteral("Both");
    if (aClient)
        return QStringLiteral("Client");
    return aSpouse ? QStringLiteral("Spouse") : QStringLiteral("None");
}

QTableWidget* ReadOnlyGrid(QWidget* aParent, const QStringList& aCaptions)
{
    auto* t = new QTableWidget(aParent);
    t->setColumnCount(static_cast<int>(aCaptions.size()));
    t->setHorizontalHeaderLabels(aCaptions);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->setVisible(false);
    return t;
}

void SetCell(QTableWidget* aGrid, int aRow, int aColumn, const QString& aText, bool aNumber = true)
{
    auto* item = new QTableWidgetItem(aText);
    if (aNumber)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aGrid->setItem(aRow, aColumn, item);
}

} // namespace

TframeRetireGridMonthlyValues::TframeRetireGridMonthlyValues(QWidget* aOwner, TRetireCalcs& aCalcs)
    : QWidget(aOwner), FRC(aCalcs)
{
    setObjectName(QStringLiteral("TframeRetireGridMonthlyValues"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    l->addWidget(split);

    auto* master = new QWidget(split);
    auto* ml = new QVBoxLayout(master);
    ml->setContentsMargins(0, 0, 0, 0);
    QStringList captions;
    for (const TMonthColumn& c : kMonthColumns) {
        FBands << QLatin1String(c.Band);
        // The band's caption over the column's.
        captions << (c.Band[0] ? QStringLiteral("%1\n%2").arg(QLatin1String(c.Band), QLatin1String(c.Caption))
                               : QLatin1String(c.Caption));
    }
    FMonths = ReadOnlyGrid(master, captions);
    FMonths->setObjectName(QStringLiteral("bndvwMonths"));
    FMonths->setSelectionMode(QAbstractItemView::SingleSelection);
    ml->addWidget(FMonths, 1);
    FMonthsFooter = new QLabel(master);
    FMonthsFooter->setAlignment(Qt::AlignRight);
    ml->addWidget(FMonthsFooter);

    FDetails = new QTabWidget(split);
    FDetails->setTabPosition(QTabWidget::West);
    const auto detail = [this](QTableWidget*& aGrid, QLabel*& aFooter, const char* aName, const QStringList& aCaptions,
                               const QString& aTab) {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 0, 0, 0);
        aGrid = ReadOnlyGrid(page, aCaptions);
        aGrid->setObjectName(QLatin1String(aName));
        pl->addWidget(aGrid, 1);
        aFooter = new QLabel(page);
        aFooter->setAlignment(Qt::AlignRight);
        pl->addWidget(aFooter);
        FDetails->addTab(page, aTab);
    };
    detail(FActDist, FActDistFooter, "tblvwActDist",
           {QStringLiteral("Account"), QStringLiteral("After-Tax Income"), QStringLiteral("Non-Taxable Income"),
            QStringLiteral("Balance")},
           QStringLiteral("Distribution by Account"));
    detail(FTaxTiers, FTaxTiersFooter, "tblvwActsTaxTiers",
           {QStringLiteral("Name"), QStringLiteral("Withdrawal Rate"), QStringLiteral("Effective Rate"),
            QStringLiteral("Income"), QStringLiteral("Taxation")},
           QStringLiteral("Tax Tiers"));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    connect(FMonths, &QTableWidget::currentCellChanged, this, [this](int aRow) { ShowMonth(aRow); });
}

int TframeRetireGridMonthlyValues::Column(const QString& aBand, const QString& aCaption) const
{
    for (int c = 0; c < kMonthColumnCount; ++c)
        if (FBands.at(c) == aBand && QLatin1String(kMonthColumns[c].Caption) == aCaption)
            return c;
    return -1;
}

bool TframeRetireGridMonthlyValues::SpouseBandShown() const
{
    return !FMonths->isColumnHidden(Column(QStringLiteral("Spouse"), QStringLiteral("Age")));
}

bool TframeRetireGridMonthlyValues::TaxTiersShown() const
{
    return FDetails->isTabVisible(1);
}

QString TframeRetireGridMonthlyValues::MonthsFooter() const { return FMonthsFooter->text(); }
QString TframeRetireGridMonthlyValues::ActDistFooter() const { return FActDistFooter->text(); }
QString TframeRetireGridMonthlyValues::TaxTiersFooter() const { return FTaxTiersFooter->text(); }

void TframeRetireGridMonthlyValues::UpdateDisplay()
{
    QElapsedTimer timer;
    timer.start();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
    FMonths->setUpdatesEnabled(false);
    const auto done = qScopeGuard([this, &timer] {
        FMonths->setUpdatesEnabled(true);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
        Trace::TraceValue(QStringLiteral("UpdateDisplay"), QStringLiteral("%1 ms").arg(timer.elapsed()));
    });
    const bool spouse = FRC.HasSpouse();
    for (int c = 0; c < kMonthColumnCount; ++c)
        if (FBands.at(c) == QLatin1String("Spouse"))
            FMonths->setColumnHidden(c, !spouse);
    FDetails->setTabVisible(1, FRC.Settings().TaxMethod() == rtmTaxWise);

    TRetireValuesMonthlyMonies& months = FRC.RetireValues().MonthlyValues();
    FMonths->clearContents();
    FMonths->setRowCount(months.Count());
    Currency income;
    Currency need;
    for (int r = 0; r < months.Count(); ++r) {
        const TRetireValuesTimePeriod& m = months[r];
        const TRetirementStatusSet retired = m.RetireStatus();
        const Currency monthIncome = m.GetTotalIncome({}, {rartTransfer}, rittAfterTax);
        income += monthIncome;
        need += m.TotalNeed();
        int c = 0;
        SetCell(FMonths, r, c++, QString::number(r));
        SetCell(FMonths, r, c++, ReportDateText(m.Date()));
        SetCell(FMonths, r, c++, QString::number(m.Year()));
        SetCell(FMonths, r, c++, QString::number(m.Days()));
        // Without a spouse only the client can be alive or retired.
        SetCell(FMonths, r, c++, Who(m.Alive(csClient), spouse && m.Alive(csSpouse)), false);
        SetCell(FMonths, r, c++, Who(retired.Contains(csClient), spouse && retired.Contains(csSpouse)), false);
        for (TClientSpouse cs : {csClient, csSpouse}) {
            SetCell(FMonths, r, c++, QString::number(m.Age(cs), 'f', 2));
            SetCell(FMonths, r, c++, QString::number(m.EOYAge(cs), 'f', 2));
            SetCell(FMonths, r, c++, QString(RetireLivingStatusText[m.LivingStatus(cs)]), false);
            SetCell(FMonths, r, c++, Dollars(m.Need(cs)));
        }
        SetCell(FMonths, r, c++, Dollars(m.CustomExpenses().GetExpense(cettNotTaxed)));
        SetCell(FMonths, r, c++, Dollars(m.CustomExpenses().GetExpense(cettTaxed)));
        SetCell(FMonths, r, c++, Dollars(m.TotalNeed()));
        SetCell(FMonths, r, c++, Dollars(monthIncome));
        SetCell(FMonths, r, c++, Dollars(m.Shortfall()));
        SetCell(FMonths, r, c++, Dollars(m.GetSideFundIncome(rittAfterTax)));
        SetCell(FMonths, r, c++, Dollars(m.SideFundBalance()));
        ++c; // "New Savings" is not filled
        SetCell(FMonths, r, c++, Dollars(m.TotalNeed()));
        SetCell(FMonths, r, c++, Percent(m.PercentFunded()));
        SetCell(FMonths, r, c++, Percent(m.PercentShortfall()));
    }
    FMonthsFooter->setText(QStringLiteral("Total Income: %1    Total Need: %2").arg(Total(income), Total(need)));
    // Each column as wide as its caption or its widest value.
    FMonths->resizeColumnsToContents();
    ShowMonth(months.Count() > 0 ? std::max(FMonths->currentRow(), 0) : -1);
}

void TframeRetireGridMonthlyValues::ShowMonth(int aRow)
{
    FActDist->setRowCount(0);
    FTaxTiers->setRowCount(0);
    FActDistFooter->clear();
    FTaxTiersFooter->clear();
    TRetireValuesMonthlyMonies& months = FRC.RetireValues().MonthlyTable();
    if (aRow < 0 || aRow >= months.Count())
        return;
    const TRetireValuesTimePeriod& m = months[aRow];
    const TRetireAccountIncomes& acts = m.Accounts();
    Currency afterTax;
    Currency nonTaxable;
    FActDist->setRowCount(acts.Count());
    for (int i = 0; i < acts.Count(); ++i) {
        const TRetireAccountIncome& a = acts.Items(i);
        const Currency taxed = a.GetTaxableAfterTaxIncome({}, {});
        const Currency free = a.GetNonTaxableIncome({}, {});
        afterTax += taxed;
        nonTaxable += free;
        SetCell(FActDist, i, 0, a.Account() ? a.Account()->ActName(true) : QString(), false);
        SetCell(FActDist, i, 1, Dollars(taxed));
        SetCell(FActDist, i, 2, Dollars(free));
        SetCell(FActDist, i, 3, Dollars(a.Balance()));
    }
    FActDistFooter->setText(QStringLiteral("Non-Taxable Income: %1    After-Tax Income: %2").arg(Total(nonTaxable), Total(afterTax)));
    FActDist->resizeColumnsToContents();
    if (FRC.Settings().TaxMethod() != rtmTaxWise)
        return;
    Currency tierIncome;
    Currency taxation;
    for (int i = 0; i < acts.Count(); ++i) {
        const TRetireAccountIncome& a = acts.Items(i);
        const TTaxBracketTiers& tiers = a.TaxTiers();
        for (int t = 0; t < tiers.Count(); ++t) {
            const TTaxBracketTier& tier = tiers[t];
            const int r = FTaxTiers->rowCount();
            FTaxTiers->insertRow(r);
            tierIncome += tier.PreTaxIncome();
            taxation += tier.TaxesPaid();
            SetCell(FTaxTiers, r, 0, a.Account() ? a.Account()->ActName(true) : QString(), false);
            SetCell(FTaxTiers, r, 1, Percent(tier.IncomeTaxBracket().ToDouble()));
            SetCell(FTaxTiers, r, 2, Percent(tier.TaxRate1()));
            SetCell(FTaxTiers, r, 3, Dollars(tier.PreTaxIncome()));
            SetCell(FTaxTiers, r, 4, Dollars(tier.TaxesPaid()));
        }
    }
    FTaxTiersFooter->setText(QStringLiteral("Income: %1    Taxation: %2")
                                 .arg(Total(tierIncome), FormatFloat(QStringLiteral("$,0.0"), taxation.ToDouble())));
    FTaxTiers->resizeColumnsToContents();
}
