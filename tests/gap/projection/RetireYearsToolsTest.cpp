// The single teacher stored as a client, the Gap Analysis opened on it and
// Retirement Years chosen on the Calculations page: the quick-change dock
// under the page moves the retirement and every figure follows and returns,
// and the grid's two reports print through the print window.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/projection/DBCalcRetireYears.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/PensionMonthlyValuesDS.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "gap/windows/FederalCalcs.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>

namespace {

class RetireYearsToolsTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Teacher = AddClient("Reed", "Tess", "");
        StoreSingleTeacher(DBAccess(), Teacher);
        dmMaster().LoadFile(Teacher);
    }
    TfrmDBCalcRetirementYears* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        SampleDollarNeed(w.RetireCalcs(), 5000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        Calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!Calcs)
            return nullptr;
        Calcs->SelectCalcPageLink(QStringLiteral("Retirement Years"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBCalcRetirementYears*>(Calcs->ActiveCalculator());
    }
    // The yearly shortfall of the page's chart, by year.
    QMap<int, double> YearShortfalls(TfrmDBCalcRetirementYears& aPage)
    {
        aPage.SetChartVertAxis(rvAnnual);
        QMap<int, double> out;
        const TRetireYearsSeries* s = aPage.ChartData(0).SeriesByTitle(QStringLiteral("Shortfall"));
        TRetireValuesTimePeriods& years = Window->RetireCalcs().RetireValues().AnnualValues();
        for (int i = 0; s && i < years.Count(); ++i) {
            const double v = s->Values[static_cast<std::size_t>(i)];
            out[years[i].Year()] = std::isnan(v) ? 0 : v;
        }
        return out;
    }
    // The payout rate of a savings account's row.
    double StoredPayoutRate(int aActID)
    {
        auto tx = DB().CreateTransaction(true);
        auto q = DB().CreateCursor(tx.get(), QStringLiteral("select PostRetireInt from SavingsInfo where Savings_Id = :id"));
        q->ParamByName(QStringLiteral("id")).SetInteger(aActID);
        q->Open();
        const double rate = q->Eof() ? -1 : q->Field(0).AsDouble();
        q.reset();
        tx->Commit();
        return rate;
    }
    int Teacher = 0;
    TframeFederalCalcs* Calcs = nullptr;
    QTemporaryDir Out;
};

} // namespace

TEST_F(RetireYearsToolsTest, TheRetirementAgeToolMovesEveryFigureAndBack)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* dock = dynamic_cast<TfrmGAQuickToolPage*>(Calcs->QuickToolDock());
    ASSERT_NE(dock, nullptr);
    QApplication::processEvents();
    int panel = -1;
    for (int i = 0; i < dock->PanelCount(); ++i)
        if (dock->PanelClass(i) == TframeGAQuickChangeClient::ClassInfo())
            panel = i;
    ASSERT_GE(panel, 0);
    EXPECT_EQ(dock->PanelTab(panel)->text(), QStringLiteral("Tess"));
    // The teacher has no spouse: the spouse tool's tab stays hidden.
    for (int i = 0; i < dock->PanelCount(); ++i) {
        if (dock->PanelClass(i) == TframeGAQuickChangeSpouse::ClassInfo()) {
            EXPECT_TRUE(dock->PanelTab(i)->isHidden());
        }
    }
    // The result page sits in the dock's page area.
    EXPECT_TRUE(dock->CalcPageParent()->isAncestorOf(page));

    const QMap<int, double> before = YearShortfalls(*page);
    EXPECT_NEAR(before.value(2029), 8064.12, 0.005);
    dock->ShowPanel(panel);
    auto* tool = dynamic_cast<TframeGAQuickChangeClient*>(dock->FindTool(TframeGAQuickChangeClient::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    const int age = Window->RetireCalcs().Client().RetireAgeInt();
    QSlider* bar = tool->RetireAgeBar();
    bar->setValue(bar->value() + 12);
    tool->ApplyChanges();
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), age + 1);
    EXPECT_NE(YearShortfalls(*page), before);
    bar->setValue(bar->value() - 12);
    tool->ApplyChanges();
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), age);
    const QMap<int, double> after = YearShortfalls(*page);
    ASSERT_EQ(after.keys(), before.keys());
    for (int year : before.keys())
        EXPECT_NEAR(after.value(year), before.value(year), 0.005) << year;
}

// The retirement bar dragged with the mouse as an adviser drags it: nothing
// applies while the handle moves, the drag's end applies once the bar has
// rested, the page follows, and dragging back brings every figure back.
TEST_F(RetireYearsToolsTest, TheRetirementBarDraggedWithTheMouseMovesThePageAndBack)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    QApplication::processEvents();
    auto* dock = dynamic_cast<TfrmGAQuickToolPage*>(Calcs->QuickToolDock());
    ASSERT_NE(dock, nullptr);
    int panel = -1;
    for (int i = 0; i < dock->PanelCount(); ++i)
        if (dock->PanelClass(i) == TframeGAQuickChangeClient::ClassInfo())
            panel = i;
    ASSERT_GE(panel, 0);
    dock->ShowPanel(panel);
    auto* tool = dynamic_cast<TframeGAQuickChangeClient*>(dock->FindTool(TframeGAQuickChangeClient::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    QSlider* bar = tool->RetireAgeBar();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    const QMap<int, double> before = YearShortfalls(*page);
    const int age = Window->RetireCalcs().Client().RetireAgeInt();

    // Drags the handle from where it stands to aValue in small moves.
    const auto drag = [bar](int aValue) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, bar);
        const QRect groove = bar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, bar);
        const int span = groove.width() - handle.width();
        const int dx = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), aValue, span) -
                       QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), bar->value(), span);
        const QPoint from = handle.center();
        const auto send = [bar](QEvent::Type aType, QPoint aAt, Qt::MouseButtons aButtons) {
            QMouseEvent e(aType, aAt, bar->mapToGlobal(aAt), Qt::LeftButton, aButtons, Qt::NoModifier);
            QApplication::sendEvent(bar, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 8; ++step)
            send(QEvent::MouseMove, from + QPoint(dx * step / 8, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
    };
    const auto rest = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    const int start = bar->value();
    drag(start + 12);
    ASSERT_EQ(bar->value(), start + 12) << "the handle follows the mouse";
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), age) << "nothing applies before the bar rests";
    rest();
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), age + 1);
    EXPECT_NE(YearShortfalls(*page), before) << "the page follows the bar";
    drag(start);
    ASSERT_EQ(bar->value(), start);
    rest();
    EXPECT_EQ(Window->RetireCalcs().Client().RetireAgeInt(), age);
    const QMap<int, double> after = YearShortfalls(*page);
    ASSERT_EQ(after.keys(), before.keys());
    for (int year : before.keys())
        EXPECT_NEAR(after.value(year), before.value(year), 0.005) << year;
}

// The stored teacher's 403(b) is a retirement investment account: its tool
// moves the account's payout rate, the chart and the grid on screen follow,
// and moving back brings every figure back.
TEST_F(RetireYearsToolsTest, TheInvestmentsToolMovesTheTeachersSavingsAndBack)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* dock = dynamic_cast<TfrmGAQuickToolPage*>(Calcs->QuickToolDock());
    ASSERT_NE(dock, nullptr);
    QApplication::processEvents();
    const auto panelOf = [dock](TframeGAQuickChangeBaseClass aClass) {
        for (int i = 0; i < dock->PanelCount(); ++i)
            if (dock->PanelClass(i) == aClass)
                return i;
        return -1;
    };
    const int plan = panelOf(TframeGAQuickChangeClientRetireAct::ClassInfo());
    const int savings = panelOf(TframeGAQuickChangeSavingsAct::ClassInfo());
    ASSERT_GE(plan, 0);
    ASSERT_GE(savings, 0);
    EXPECT_EQ(dock->PanelTab(plan)->text(), QStringLiteral("Client Retire Plan"));
    EXPECT_EQ(dock->PanelTab(savings)->text(), QStringLiteral("Retirement Investments"));
    EXPECT_FALSE(dock->PanelTab(plan)->isHidden());
    EXPECT_FALSE(dock->PanelTab(savings)->isHidden());
    EXPECT_TRUE(dock->PanelTab(panelOf(TframeGAQuickChangeSpouseRetireAct::ClassInfo()))->isHidden());

    // The teachers' plan: its option and its cash account's annuity rate.
    dock->ShowPanel(plan);
    auto* planTool = dynamic_cast<TframeGAQuickChangeClientRetireAct*>(dock->FindTool(TframeGAQuickChangeClientRetireAct::ClassInfo()));
    ASSERT_NE(planTool, nullptr);
    EXPECT_TRUE(planTool->DBOptionShown());
    EXPECT_TRUE(planTool->BarShown(planTool->AnnuityRateBar()));
    EXPECT_FALSE(planTool->BarShown(planTool->ContribBar()));

    // The grid on screen, by month.
    TfrmPensionMonthlyValues* grid = page->CreateMonthlyValuesGrid();
    page->Tabs()->setCurrentIndex(page->Tabs()->indexOf(grid->parentWidget()));
    QApplication::processEvents();
    grid->SetDisplayValues(rgdvMonthly);
    grid->PreTaxRadio()->click();
    TMonthlyValueDataSource& ds = *grid->DataSource();
    ds.ShowPennies = true;
    int shortfall = -1;
    for (int c = 0; c < grid->Columns().Count(); ++c)
        if (ds.Captions.value(c) == QStringLiteral("Shortfall"))
            shortfall = c;
    ASSERT_GE(shortfall, 0);
    const auto shownShortfalls = [&] {
        QStringList cells;
        for (int i = 0; i < ds.rowCount({}); ++i)
            cells << ds.CellText(i, shortfall);
        return cells;
    };
    const QStringList gridBefore = shownShortfalls();
    EXPECT_TRUE(gridBefore.contains(QStringLiteral("$1,542.52")));
    const QMap<int, double> before = YearShortfalls(*page);
    EXPECT_NEAR(before.value(2029), 8064.12, 0.005);

    dock->ShowPanel(savings);
    auto* tool = dynamic_cast<TframeGAQuickChangeSavingsAct*>(dock->FindTool(TframeGAQuickChangeSavingsAct::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    TSavingsActs& acts = Window->RetireCalcs().SavingsActs();
    ASSERT_EQ(acts.Count(), 1);
    EXPECT_EQ(tool->SingleAccountName(), acts[0]->Name());
    ASSERT_TRUE(tool->BarShown(tool->PayoutRORBar()));
    EXPECT_EQ(tool->PayoutRORBar()->value(), 0);
    // 5 % a year on what is left keeps the 403(b) paying longer.
    tool->PayoutRORBar()->setValue(50);
    tool->ApplyChanges();
    EXPECT_DOUBLE_EQ(acts[0]->PayoutROR(), 5.0);
    // The account's row takes the new rate at once.
    EXPECT_DOUBLE_EQ(StoredPayoutRate(acts[0]->ActID()), 5.0);
    const QMap<int, double> moved = YearShortfalls(*page);
    EXPECT_LT(moved.value(2029), before.value(2029) - 1);
    EXPECT_NE(shownShortfalls(), gridBefore);

    tool->PayoutRORBar()->setValue(0);
    tool->ApplyChanges();
    const QMap<int, double> after = YearShortfalls(*page);
    ASSERT_EQ(after.keys(), before.keys());
    for (int year : before.keys())
        EXPECT_NEAR(after.value(year), before.value(year), 0.005) << year;
    EXPECT_EQ(shownShortfalls(), gridBefore);
    EXPECT_DOUBLE_EQ(StoredPayoutRate(acts[0]->ActID()), 0.0);
}

TEST_F(RetireYearsToolsTest, TheGridsReportsPrintTheTeachersMonths)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TfrmPensionMonthlyValues* grid = page->CreateMonthlyValuesGrid();
    grid->SetDisplayValues(rgdvMonthly);
    grid->PreTaxRadio()->click();
    ASSERT_TRUE(Window->PreparePrint());
    const QString text =
        GapPrintToPdf(*Window, {"1364", "1467"}, Out.filePath(QStringLiteral("grid.pdf"))).join('\n');
    for (const char* expected : {"Retirement Needs and Incomes", "Retirement Need and Income", "Monthly Income Values",
                                 "$5,000", "$3,600", "$3,672", "$1,543", "$1,630", "Shortfall"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.left(3000).toStdString();
}


// The chart reports: the print settings choose one of the two (both charts
// on one portrait page, or each on a landscape page of its own), the grid's
// reports are offered either way, and printing leaves the page as it was.
TEST_F(RetireYearsToolsTest, TheChartReportsPrintTheSettingsChoiceOfPages)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->SetRetireValuesView(rvvIncomes);
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const bool saved = cfg.RetireYearsChartsFullPage;
    struct TRestore
    {
        TPensionConfig& Cfg;
        bool Value;
        ~TRestore() { Cfg.RetireYearsChartsFullPage = Value; }
    } restore{cfg, saved};
    const auto offered = [this](const char* aProperties) {
        QString name = QStringLiteral("Retirement Years Charts");
        return Window->GetEnableReport(QStringLiteral("PENSION"), QStringLiteral("Gap Analysis Reports"), name,
                                       QString::fromLatin1(aProperties).split(QLatin1Char('|'))) == treTrue;
    };
    struct TCase
    {
        bool FullPage;
        const char* ID;
        const char* Other;
        int Pages;
    } cases[] = {{false, "2066", "2067", 1}, {true, "2067", "2066", 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ID);
        cfg.RetireYearsChartsFullPage = c.FullPage;
        EXPECT_EQ(offered("Gap_RetireYears"), !c.FullPage);
        EXPECT_EQ(offered("Gap_RetireYears|FullPageChart"), c.FullPage);
        EXPECT_TRUE(offered("Gap_RetireYears|RetireYearsGrid"));
        ASSERT_TRUE(Window->PreparePrint());
        const QString pdf = Out.filePath(QStringLiteral("charts-%1.pdf").arg(QLatin1String(c.ID)));
        const QStringList pages = GapPrintToPdf(*Window, {c.ID}, pdf);
        // The report's own pages, after the cover and the disclaimer.
        QStringList printed;
        for (const QString& p : pages)
            if (p.contains(QLatin1String("Retirement Income by Source")) || p.contains(QLatin1String("Account Balances")))
                printed << p;
        ASSERT_EQ(printed.size(), c.Pages) << pages.join('\n').toStdString();
        for (const QString& p : printed)
            EXPECT_TRUE(p.contains(QLatin1String("Retirement Years")));
        EXPECT_TRUE(printed.first().contains(QLatin1String("Retirement Income by Source")));
        EXPECT_TRUE(printed.last().contains(QLatin1String("Account Balances")));
        EXPECT_EQ(printed.first().contains(QLatin1String("Account Balances")), c.Pages == 1);
        // The two charts, drawn as pictures.
        if (const int images = GapPdfImageCount(pdf); images >= 0) {
            EXPECT_EQ(images, 2);
        }
        EXPECT_EQ(page->RetireValuesView(), rvvIncomes);
        EXPECT_EQ(page->YearIdx(), -1);
    }
}

TEST_F(RetireYearsToolsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* dock = dynamic_cast<TfrmGAQuickToolPage*>(Calcs->QuickToolDock());
    ASSERT_NE(dock, nullptr);
    Window->resize(1400, 900);
    Window->show();
    QApplication::processEvents();
    for (int i = 0; i < dock->PanelCount(); ++i) {
        if (dock->PanelTab(i)->isHidden())
            continue;
        dock->PanelTab(i)->click();
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/quick-tool-%1.png").arg(dock->PanelClass(i)->ClassName)));
    }
}
