#include "calculators/college/CFCalcOverview.h"

#include "calculators/college/CollegeFundingClass.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "ui/framework/LayoutStyles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString OverviewMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

// "Note:" in bold before its text, across the group.
void AddNoteRow(QGridLayout* aGrid, int aRow, QLabel* aText, QWidget* aParent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(BoldLabel(QStringLiteral("Note:"), aParent), 0, Qt::AlignTop);
    aText->setWordWrap(true);
    row->addWidget(aText, 1);
    aGrid->addLayout(row, aRow, 0, 1, 2);
}

} // namespace

const TframeCollegeFundingCalcClass& TframeCFOverview::Class()
{
    static const TframeCollegeFundingCalcClass c{
        QStringLiteral("Overview"), 10, false,
        [](QWidget* aOwner, const TCollegeFundingCalc& aCalcs) -> TframeBaseCollegeFundingCalc* {
            return new TframeCFOverview(aOwner, aCalcs);
        }};
    return c;
}

TframeCFOverview::TframeCFOverview(QWidget* aOwner, const TCollegeFundingCalc& aCalcs)
    : TframeBaseCollegeFundingCalc(aOwner, aCalcs)
{
    setObjectName(QStringLiteral("TframeCFOverview"));
    auto* v = new QVBoxLayout(this);
    auto* general = new QGroupBox(QStringLiteral("General Overview"), this);
    auto* g = new QGridLayout(general);
    lblTotalExpenses = new QLabel(general);
    lblCurrentSavings = new QLabel(general);
    lblNote = new QLabel(general);
    lblNote->setWordWrap(true);
    g->addWidget(new QLabel(QStringLiteral("Total College Expenses"), general), 0, 0);
    g->addWidget(lblTotalExpenses, 0, 1, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Current Savings"), general), 1, 0);
    g->addWidget(lblCurrentSavings, 1, 1, Qt::AlignRight);
    AddNoteRow(g, 2, lblNote, general);
    g->setColumnStretch(1, 1);
    v->addWidget(general);

    FSingleTier = new QGroupBox(QStringLiteral("Recommended Savings"), this);
    FSingleTier->setObjectName(QStringLiteral("lgSingleTier"));
    auto* s = new QGridLayout(FSingleTier);
    lblStartToday = BoldLabel({}, FSingleTier);
    lblWaitCaption = new QLabel(FSingleTier);
    lblWaitValue = new QLabel(FSingleTier);
    s->addWidget(new QLabel(QStringLiteral("Monthly Savings needed Starting Today"), FSingleTier), 0, 0);
    s->addWidget(lblStartToday, 0, 1, Qt::AlignRight);
    s->addWidget(lblWaitCaption, 1, 0);
    s->addWidget(lblWaitValue, 1, 1, Qt::AlignRight);
    AddNoteRow(s, 2, new QLabel(QStringLiteral("Recommended Monthly Savings is in lieu of any current savings."), FSingleTier),
               FSingleTier);
    s->setColumnStretch(1, 1);
    v->addWidget(FSingleTier);

    FTiers = new QGroupBox(QStringLiteral("Recommended Savings"), this);
    FTiers->setObjectName(QStringLiteral("lgSavingsTiers"));
    auto* t = new QVBoxLayout(FTiers);
    auto* explain = new QLabel(QStringLiteral("The recommended monthly savings to fund the illustrated scenario will "
                                              "change over time. Below are the specific changes."), FTiers);
    explain->setWordWrap(true);
    t->addWidget(explain);
    grdTiers = new QTreeWidget(FTiers);
    grdTiers->setObjectName(QStringLiteral("grdSavingsTiers"));
    grdTiers->setColumnCount(2);
    grdTiers->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Monthly Savings")});
    grdTiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTiers->header()->setSectionResizeMode(QHeaderView::Stretch);
    t->addWidget(grdTiers, 1);
    v->addWidget(FTiers, 1);
    FTiers->hide();
    v->addStretch(0);
}

void TframeCFOverview::UpdateControls()
{
    const TCollegeFundingCalc& c = FCalcs;
    lblTotalExpenses->setText(OverviewMoney(c.MonthlyCashFlow().TotalExpenses()));
    lblCurrentSavings->setText(OverviewMoney(c.Balance()));
    lblNote->setText(c.CurrentlyFunded()
                         ? QStringLiteral("It is estimated that at your current savings rates, there should be enough to "
                                          "fund college, with a projected final balance of %1.")
                               .arg(OverviewMoney(c.CurrentFinalBalnace()))
                         : QStringLiteral("It is estimated that at your current savings rates there will be a shortfall "
                                          "for college savings."));
    const bool tiers = c.MoreThanOneSavingsTier();
    FTiers->setVisible(tiers);
    FSingleTier->setVisible(!tiers);
    if (tiers) {
        grdTiers->clear();
        const auto group = [this](const QString& aCaption, const TCollegeSavingsEvents& aEvents) {
            auto* head = new QTreeWidgetItem(grdTiers, {aCaption});
            head->setFirstColumnSpanned(true);
            for (int i = 0; i < aEvents.Count(); ++i) {
                auto* row = new QTreeWidgetItem(head, {DateTime::ToQDate(aEvents[i].Date).toString(QStringLiteral("MMMM, yyyy")),
                                                      OverviewMoney(aEvents[i].MonthlySavings)});
                row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            }
        };
        group(QStringLiteral("Plan A: Monthly savings starting next month"), c.AddSavings());
        group(c.WaitPeriodDescrip(), c.AddSavings12Months());
        grdTiers->expandAll();
        return;
    }
    lblWaitCaption->setText(c.WaitPeriodDescrip());
    if (c.AddSavings().Initial() > Currency()) {
        lblStartToday->setText(OverviewMoney(c.AddSavings().Initial()));
        lblWaitValue->setText(c.WaitMonths() < 1 || c.AddSavings12Months().Count() < 2
                                  ? QStringLiteral("N/A")
                                  : OverviewMoney(c.AddSavings12Months()[1].MonthlySavings));
    } else {
        lblStartToday->setText(QStringLiteral("N/A"));
        lblWaitValue->setText(QStringLiteral("N/A"));
    }
}
