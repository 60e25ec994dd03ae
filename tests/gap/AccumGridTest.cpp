#include "../TestPrinters.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <QFile>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TDateTime AD(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

// Three monthly rows of an account with employee and employer money.
void FillRows(TPreRetireValues& aValues, bool aEmployer)
{
    aValues.SetHasContrib(false);
    aValues.SetHasEEContrib(true);
    aValues.SetHasERContrib(aEmployer);
    for (TPreRetireBalances* list : {&aValues.ItemizedValues(), &aValues.AnnualValues()}) {
        list->Clear();
        const double er = aEmployer ? 50 : 0;
        list->AddRow(AD(2027, 1, 31), 0.05, Currency(100), Currency(1), Currency(1100), Currency(er), Currency(0),
                     Currency(500 + er), Currency(0), Currency(10), Currency(20000), Currency(0), Currency(0))
            .TotalContrib = Currency(100 + er);
        list->AddRow(AD(2027, 2, 28), 0.05, Currency(200), Currency(2), Currency(1302), Currency(er), Currency(0),
                     Currency(500 + 2 * er), Currency(0), Currency(10), Currency(20010), Currency(0), Currency(0))
            .TotalContrib = Currency(200 + er);
    }
}

QString Caption(TBandedGridView& aGrid, int aColumn)
{
    return aGrid.Model()->headerData(aColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

TEST(AccumGridTest, EmployerMoneyShowsItsColumnsSumsAndBalanceBands)
{
    TSavingsActs acts(nullptr);
    TSavingsAct* act = acts.AddNew(1);
    act->SetName("Pat's 403(b)");
    FillRows(act->PreRetireValues(), true);
    act->PreRetireValues().ItemizedValues().Items(1).Txs().AddDeposit(nullptr, act, 0, Currency(750), AD(2027, 2, 15));

    TframeRetireActAccumulation frame;
    frame.SetGridActive(true);
    frame.SetValueType(aprvtItemized);
    frame.SetAccount(act);
    TBandedGridView& g = *frame.Grid();
    EXPECT_EQ(g.Model()->rowCount(), 2);
    struct Column
    {
        int Index;
        bool Shown;
    };
    for (const Column& c : {Column{acEEContrib, true}, Column{acERContrib, true}, Column{acTotalContrib, true},
                            Column{acContrib, false}, Column{acLoanPayment, false}, Column{acEEBalance, false},
                            Column{acROR, false}, Column{acRMD, false}, Column{acTotalBalance, true}})
        EXPECT_EQ(g.ColumnVisible(c.Index), c.Shown) << c.Index;
    EXPECT_EQ(g.FooterText(acEEContrib), "$300");
    EXPECT_EQ(g.FooterText(acERContrib), "$100");
    EXPECT_EQ(g.FooterText(acTotalContrib), "$400");
    EXPECT_EQ(g.BandCaption(abContrib), "Contributions");
    // Only the total of the balances: the column carries the caption, the band none.
    EXPECT_EQ(Caption(g, acTotalBalance), "Balance");
    EXPECT_EQ(g.BandCaption(abBalances), "");
    EXPECT_EQ(g.Model()->data(g.Model()->index(1, acTotalBalance), Qt::DisplayRole).toString(), "$21,912");
    // Only the row with a transfer opens onto a "Transfers" tab.
    EXPECT_FALSE(g.HasDetails(0));
    EXPECT_TRUE(g.HasDetails(1));

    frame.SetShowDetailBalances(true);
    EXPECT_TRUE(g.ColumnVisible(acEEBalance));
    EXPECT_TRUE(g.ColumnVisible(acERBalance));
    EXPECT_EQ(Caption(g, acTotalBalance), "Balances");
    EXPECT_EQ(g.BandCaption(abBalances), "Total Balances");

    frame.SetValueType(aprvtAnnualized);
    EXPECT_EQ(g.BandCaption(abContrib), "Annual Contrib.");

    // The exported files hold the shown rows.
    QTemporaryDir dir;
    for (const char* name : {"accum.csv", "accum.html", "accum.xlsx"}) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        frame.ExportGridTo(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = f.readAll();
        EXPECT_GT(bytes.size(), 100) << name;
        if (!QString::fromLatin1(name).endsWith("xlsx")) {
            EXPECT_TRUE(bytes.contains("Employer")) << name;
            EXPECT_TRUE(bytes.contains("21912") || bytes.contains("21,912")) << name;
        }
    }
}

TEST(AccumGridTest, AnAccountWithoutEmployerMoneyHasNeitherEmployerNorTotalColumns)
{
    TSavingsActs acts(nullptr);
    TSavingsAct* act = acts.AddNew(1);
    FillRows(act->PreRetireValues(), false);
    TframeRetireActAccumulation frame;
    frame.SetGridActive(true);
    frame.SetAccount(act);
    EXPECT_TRUE(frame.Grid()->ColumnVisible(acEEContrib));
    EXPECT_FALSE(frame.Grid()->ColumnVisible(acERContrib));
    EXPECT_FALSE(frame.Grid()->ColumnVisible(acTotalContrib));
    // An inactive grid shows no rows.
    frame.SetGridActive(false);
    EXPECT_EQ(frame.Grid()->Model()->rowCount(), 0);
}

TEST(AccumGridTest, ATSPAccountKeptPerFundGetsATabPerFundWithRows)
{
    TRetireCalcs calcs(true);
    TTSPRothAccount roth{&calcs.Client()};
    TTSPAccount tsp{&calcs.Client(), &roth};
    roth.PreTaxAccount = &tsp;
    tsp.SetFund(TSPLifeCycleFunds().ByID(TTSPMixed::FundID));
    ASSERT_TRUE(tsp.IsMixedFund());
    FillRows(tsp.PreRetireValues(), true);
    TTSPMixedAlloc& l2040 = tsp.MixedAllocs().Add(TSPLifeCycleFunds().ByID(2040), Currency(100), Currency(5000));
    FillRows(l2040.PreRetireValues(), true);
    TTSPMixedAlloc& l2050 = tsp.MixedAllocs().Add(TSPLifeCycleFunds().ByID(2050), Currency(0), Currency(0));
    l2050.PreRetireValues().ItemizedValues().Clear(); // no rows: no tab
    FillRows(tsp.FundPreRetireValues(), true);

    TfrmRetireAccumGrids grids;
    grids.SetGridsActive(true);
    grids.UpdateDisplay({&tsp});
    TframeRetireActAccumulation& frame = *grids.Grid(0);
    EXPECT_EQ(frame.LevelCaptions(), QStringList({tsp.Name() + " Account", "L 2040", "Custom GFCSI"}));
    ASSERT_EQ(frame.GridCount(), 3);
    EXPECT_EQ(frame.GridAt(1)->Model()->rowCount(), 2);
    EXPECT_EQ(frame.GridAt(2)->FooterText(acERContrib), "$100");

    // Fewer accounts drop the surplus tabs.
    TSavingsActs acts(nullptr);
    TSavingsAct* ira = acts.AddNew(1);
    ira->SetName("IRA");
    grids.UpdateDisplay({ira, &tsp});
    EXPECT_EQ(grids.Tabs()->count(), 2);
    grids.Tabs()->setCurrentIndex(1);
    grids.UpdateDisplay({ira});
    EXPECT_EQ(grids.Tabs()->count(), 1);
    EXPECT_EQ(grids.Tabs()->currentIndex(), 0);
    EXPECT_EQ(grids.Tabs()->tabText(0), "IRA");
}

TEST(AccumGridTest, ItemizedValuesWarnAndAreKeptForTheReportsOnlyWhenPersisted)
{
    TfrmRetireAccumGrids grids;
    grids.SetPreRetireValueType(aprvtAnnualized);
    grids.SetPreRetireValueType(aprvtItemized);
    EXPECT_TRUE(grids.WarningShown());
    EXPECT_EQ(Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")).AccumPreRetireValueType, aprvtItemized);
    grids.SetPreRetireValueType(aprvtAnnualized);
    EXPECT_FALSE(grids.WarningShown());

    TfrmRetireAccumGrids single;
    single.SetPersistSettings(false);
    single.SetPreRetireValueType(aprvtItemized);
    EXPECT_EQ(Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")).AccumPreRetireValueType, aprvtAnnualized);
}

// The display options hide at the right edge: their tab slides them out over
// the grids, and they hide again when the mouse leaves them.
TEST(AccumGridTest, TheDisplayOptionsSlideOutFromTheirTabAndHideAgain)
{
    TfrmRetireAccumGrids grids;
    grids.resize(900, 500);
    grids.show();
    TZARQSidePanels& panels = *grids.SidePanels();
    TZARQSidePanel* options = grids.OptionsPanel();
    ASSERT_TRUE(panels.PanelAutoHide(options));
    EXPECT_FALSE(panels.PanelSlidOut(options));
    EXPECT_FALSE(options->CloseButton()->isVisibleTo(options));
    panels.TabOf(options)->click();
    ASSERT_TRUE(panels.PanelSlidOut(options));
    EXPECT_GE(options->width(), options->Content()->sizeHint().width());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(options, &leave);
    QTest::qWait(400);
    EXPECT_FALSE(panels.PanelSlidOut(options));
}

} // namespace
