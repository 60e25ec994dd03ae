// The Quick Gap window on the stored federal couple: edits reaching the
// analysis, the error header, the result-page tabs, the settings reactions
// and what the window answers the print window; with the program's own
// pages, the Overview's Social Security box on opening.

#include "GapPdfPrint.h"
#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/results/RetireResultTables.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/windows/DBPlanReport.h"
#include "gap/quickgap/QGHints.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/quickgap/QuickGapSideFund.h"
#include "gap/windows/QuickGap.h"
#include "gap/pension/DBCalcOverview.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "model/plans/PlanServices.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"
#include "ui/framework/GapCalcServices.h"
#include "ui/framework/ZARQRibbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QTemporaryDir>
#include <QTest>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// A result page that counts its redraws.
class TQGTestPage : public TfrmDBCalcBaseFrame
{
public:
    using TfrmDBCalcBaseFrame::TfrmDBCalcBaseFrame;
    void UpdateDisplay(TPensionActionState aState) override
    {
        ++Redraws;
        TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    }
    bool ReportEnabled(const QStringList&) override { return Printable; }
    void AfterPrint() override { ++AfterPrints; }
    // Draws the picture named Picture, a filled square.
    bool GetLiveReportGraphic(TZARQReportGraphic& aGraphic) override
    {
        if (Picture.isEmpty() || aGraphic.ChartName() != Picture)
            return false;
        ++Drawn;
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        aGraphic.Bitmap = image;
        aGraphic.UseBitmap = true;
        return true;
    }
    int Redraws = 0;
    int AfterPrints = 0;
    int Drawn = 0;
    QString Picture;
    bool Printable = true;
};

TDBCalcFrameClassInfo QGPageClass(const char* aClassName, const char* aPageName, int aOrder)
{
    TDBCalcFrameClassInfo c;
    c.ClassName = QLatin1String(aClassName);
    c.PageName = QLatin1String(aPageName);
    c.PageOrder = aOrder;
    return c;
}

class QuickGapWindowTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        SavedServices = GapCalcServices();
        GapCalcServices() = TGapCalcServiceFactories();
        Years.ReportPageName = QStringLiteral("Gap_RetireYears");
        Spouse.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs&) { return aCS == csClient; };
        Required.Required = true;
        for (TDBCalcFrameClassInfo* c : All()) {
            c->Create = [c](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
                return new TQGTestPage(c, aOwner, aAdvanced, aData, aCalcs);
            };
        }
        for (int i = DBCalcFormClasses().Count() - 1; i >= 0; --i) {
            Program.push_back(DBCalcFormClasses().Items(i));
            DBCalcFormClasses().Remove(DBCalcFormClasses().Items(i));
        }
        for (TDBCalcFrameClassInfo* c : All())
            RegisterDBCalcForm(c);
        TPensionConfig::UpdateAnalysisWindows(Config().Get<TPensionConfig>().AnalysisWindows());
    }
    void TearDown() override
    {
        QG.reset();
        for (TDBCalcFrameClassInfo* c : All())
            DBCalcFormClasses().Remove(c);
        for (auto it = Program.rbegin(); it != Program.rend(); ++it)
            DBCalcFormClasses().Add(*it);
        GapCalcServices() = SavedServices;
        GapWindowTest::TearDown();
    }
    std::vector<TDBCalcFrameClassInfo*> All() { return {&Required, &Years, &Spouse, &Accum}; }
    TfrmQuickGap& OpenQG()
    {
        QG.reset();
        QG = std::make_unique<TfrmQuickGap>();
        EXPECT_TRUE(QG->LoadClient());
        QApplication::processEvents();
        QTest::qWait(20);
        return *QG;
    }
    QStringList Tabs() const
    {
        QStringList t;
        for (int i = 0; i < QG->CalcTabs()->count(); ++i)
            t << QG->CalcTabs()->tabText(i);
        return t;
    }
    TQGTestPage* Page(const TDBCalcFrameClassInfo& aClass) const
    {
        return static_cast<TQGTestPage*>(QG->CalcPages().GetByClass(&aClass));
    }
    TQGPersonDataFields& Column(TClientSpouse aCS) const { return *QG->DataEntry().PersonColumn(aCS); }

    TDBCalcFrameClassInfo Required = QGPageClass("TfrmQGTestOverview", "Overview", 40);
    TDBCalcFrameClassInfo Years = QGPageClass("TfrmQGTestYears", "Retirement Years", 10);
    TDBCalcFrameClassInfo Spouse = QGPageClass("TfrmQGTestClientOnly", "Client Only", 20);
    TDBCalcFrameClassInfo Accum = QGPageClass("TfrmQGTestAccum", "Accumulation", 30);
    TGapCalcServiceFactories SavedServices;
    std::vector<TDBCalcFrameClass> Program;
    std::unique_ptr<TfrmQuickGap> QG;
};

TZARQReportEnabled PlanIs(const TfrmQuickGap& aWindow, TPensionPlanType aType)
{
    const TRetireCalcs& c = aWindow.RetireCalcs();
    return c.Client().PensionActType() == aType || c.Spouse().PensionActType() == aType ? treTrue : treFalse;
}

} // namespace

TEST_F(QuickGapWindowTest, OpensOnTheStoredCoupleAndAnEditReachesTheAnalysisAndRedrawsTheShownTab)
{
    TfrmQuickGap& w = OpenQG();
    EXPECT_EQ(TfrmQuickGap::ClassInfo()->CalcType, tctQuickGap);
    EXPECT_EQ(w.GetCoverTitle(), "Gap Analysis Report");
    EXPECT_EQ(Column(csClient).DOBEditor()->Date(), QDate(1964, 12, 10));
    EXPECT_EQ(Column(csSpouse).DOBEditor()->Date(), QDate(1964, 12, 5));
    EXPECT_TRUE(w.DataEntry().HasSpouse());
    EXPECT_TRUE(w.RetireCalcs().HasSpouse());
    EXPECT_EQ(w.RetireCalcs().Client().DOB(), DateTime::EncodeDate(1964, 12, 10));
    EXPECT_FALSE(w.GetDataChanged());
    // The required page first; only the shown tab's page is built, once the window has settled.
    EXPECT_EQ(Tabs(), QStringList({"Overview", "Retirement Years", "Client Only", "Accumulation"}));
    ASSERT_NE(Page(Required), nullptr);
    EXPECT_EQ(Page(Years), nullptr);
    const int before = Page(Required)->Redraws;

    Column(csClient).PaycheckEditor()->SetValue(9500);
    EXPECT_TRUE(w.GetDataChanged());
    EXPECT_EQ(w.RetireCalcs().Client().PayrollIncome(), Currency(9500));
    EXPECT_GT(Page(Required)->Redraws, before);

    w.SaveClient();
    dmMaster().SaveData();
    EXPECT_FALSE(w.GetDataChanged());
    EXPECT_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("PaycheckValue")).AsInteger(), 9500);
}

// Each person's column scrolls down only: in a window as wide as a 1,600-pixel
// screen and too short for the column, every editor of the column shows whole
// beside its scroll bar, none cut at the right nor needing a sideways scroll.
TEST_F(QuickGapWindowTest, EachPersonsColumnShowsWholeBesideItsScrollBar)
{
    // The library's plans, whose long names widen the plan box.
    RegisterPlanLibrary();
    dmMaster().UpdatePensionPlanList();
    TfrmQuickGap& w = OpenQG();
    QComboBox* plans = Column(csClient).RetirePlanBox();
    int longest = 0;
    for (int i = 1; i < plans->count(); ++i)
        if (plans->itemText(i).size() > plans->itemText(longest).size())
            longest = i;
    plans->setCurrentIndex(longest);
    w.resize(1600, 520);
    w.show();
    QApplication::processEvents();
    QTest::qWait(20);
    for (const char* name : {"scrollClient", "scrollSpouse"}) {
        SCOPED_TRACE(name);
        auto* scroll = w.findChild<QScrollArea*>(QLatin1String(name));
        ASSERT_NE(scroll, nullptr);
        QWidget* tabs = scroll->parentWidget();
        while (tabs && !qobject_cast<QTabWidget*>(tabs))
            tabs = tabs->parentWidget();
        ASSERT_NE(tabs, nullptr);
        static_cast<QTabWidget*>(tabs)->setCurrentWidget(scroll);
        QApplication::processEvents();
        ASSERT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the column is taller than its tab";
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        const int right = scroll->viewport()->width();
        int editors = 0;
        for (QWidget* e : scroll->widget()->findChildren<QWidget*>()) {
            if (!e->isVisible() || !(qobject_cast<QAbstractSpinBox*>(e) || qobject_cast<QComboBox*>(e) ||
                                     qobject_cast<QLineEdit*>(e) || qobject_cast<QAbstractButton*>(e)))
                continue;
            if (qobject_cast<QLineEdit*>(e) && qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                continue;
            ++editors;
            EXPECT_LE(e->mapTo(scroll->viewport(), QPoint(e->width(), 0)).x(), right)
                << e->metaObject()->className() << " " << e->objectName().toStdString();
            // A box shows its choice, a plan's long name too, whole.
            if (auto* box = qobject_cast<QComboBox*>(e)) {
                QStyleOptionComboBox option;
                option.initFrom(box);
                option.editable = box->isEditable();
                const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                QStyle::SC_ComboBoxEditField, box);
                EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
                    << box->currentText().toStdString();
            }
        }
        EXPECT_GT(editors, 5);
    }
}

TEST_F(QuickGapWindowTest, ADataEntryErrorHidesTheResultPagesUntilItIsFixed)
{
    TfrmQuickGap& w = OpenQG();
    EXPECT_TRUE(w.ErrorGroup()->isHidden());
    Column(csClient).DOBEditor()->SetDate(std::nullopt);
    Column(csSpouse).DOBEditor()->SetDate(std::nullopt);
    w.DataChanged(false);
    EXPECT_FALSE(w.ErrorGroup()->isHidden());
    EXPECT_TRUE(w.CalcTabs()->isHidden());
    EXPECT_EQ(w.ErrorLines(), QStringList({"1) No date entered for client's \"Date of Birth\"",
                                           "2) No date entered for spouse's \"Date of Birth\""}));
    Column(csClient).DOBEditor()->SetDate(QDate(1964, 12, 10));
    w.DataChanged(false);
    EXPECT_EQ(w.ErrorLines().size(), 1);
    Column(csSpouse).DOBEditor()->SetDate(QDate(1964, 12, 5));
    const int before = Page(Required)->Redraws;
    w.DataChanged(false);
    EXPECT_TRUE(w.ErrorGroup()->isHidden());
    EXPECT_FALSE(w.CalcTabs()->isHidden());
    EXPECT_GT(Page(Required)->Redraws, before);
}

TEST_F(QuickGapWindowTest, TheMarketHitHeaderShowsOnceAHitIsActiveAndRemoveSwitchesItOff)
{
    TfrmQuickGap& w = OpenQG();
    EXPECT_TRUE(w.MarketHitGroup()->parentWidget()->isHidden());
    w.RetireCalcs().Settings().SetMarketHitActive(true);
    w.UpdateControls();
    EXPECT_FALSE(w.MarketHitGroup()->parentWidget()->isHidden());
    EXPECT_TRUE(w.MarketHitBox()->isChecked());
    EXPECT_FALSE(w.MarketHitBox()->text().isEmpty());
    // Without the hit it stays until removed.
    w.RetireCalcs().Settings().SetMarketHitActive(false);
    w.UpdateControls();
    EXPECT_FALSE(w.MarketHitGroup()->parentWidget()->isHidden());
    w.MarketHitDelete()->click();
    EXPECT_TRUE(w.MarketHitGroup()->parentWidget()->isHidden());
    EXPECT_FALSE(w.RetireCalcs().Settings().MarketHitActive());
    EXPECT_TRUE(w.GetDataChanged());
}

TEST_F(QuickGapWindowTest, TabsCloseReopenMoveAndFallBackToAnEnabledOne)
{
    TfrmQuickGap& w = OpenQG();
    QTabWidget* tabs = w.CalcTabs();
    // The required page is closable nowhere; four tabs may be dragged.
    EXPECT_FALSE(tabs->tabsClosable());
    EXPECT_TRUE(tabs->tabBar()->isMovable());
    tabs->setCurrentIndex(1);
    ASSERT_NE(Page(Years), nullptr);
    EXPECT_TRUE(tabs->tabsClosable());
    // Nothing goes before the first tab.
    tabs->tabBar()->moveTab(1, 0);
    EXPECT_EQ(Tabs().first(), "Overview");
    tabs->tabBar()->moveTab(1, 3);
    EXPECT_EQ(Tabs(), QStringList({"Overview", "Client Only", "Accumulation", "Retirement Years"}));

    // Closed: its flag cleared; two tabs left cannot be dragged.
    w.FreeCalcTab(&Years, true);
    w.FreeCalcTab(&Accum, true);
    EXPECT_EQ(Tabs(), QStringList({"Overview", "Client Only"}));
    EXPECT_FALSE(Config().Get<TPensionConfig>().AnalysisWindows().ByClassName("TfrmQGTestYears")->ShowInQuickGap);
    EXPECT_FALSE(tabs->tabBar()->isMovable());
    // Reopened from the menu: right after the active tab, and active.
    tabs->setCurrentIndex(0);
    QAction* toggle = nullptr;
    for (QAction* a : w.ShowHideCalcPageMenu()->actions())
        if (a->text() == "Retirement Years")
            toggle = a;
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    EXPECT_EQ(Tabs(), QStringList({"Overview", "Retirement Years", "Client Only"}));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(Config().Get<TPensionConfig>().AnalysisWindows().ByClassName("TfrmQGTestYears")->ShowInQuickGap);
    EXPECT_EQ(tabs->currentWidget()->findChild<TfrmDBCalcBaseFrame*>(), Page(Years));

    // A page with nothing for the spouse: its tab is disabled while the spouse shows.
    tabs->setCurrentIndex(2);
    w.DataEntry().ClientSpouseGroup()->setCurrentIndex(1);
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(QuickGapWindowTest, TheSettingsReactionsRunOnceEachInOrder)
{
    TfrmQuickGap& w = OpenQG();
    QStringList order;
    w.OnSetupReaction = [&order](const char* aName) { order << QLatin1String(aName); };
    TSetupChangedDataSet all{scdQuickGapInflationMethod, scdGlidePath,        scdRetireValues,     scdRetirePayoutMethods,
                             scdRetireActDistPriority,   scdGapMarketHit,     scdQuickGapFlatTax,  scdRetireDist,
                             scdPensionChartCfg,         scdPensionMax,       sdcQuickGapDBFields, scdIndexContribLimit};
    w.SetupDataChanged(all);
    EXPECT_EQ(order, QStringList({"InputMode", "GlidePathOrDBFields", "RetireValues", "PayoutMethods", "OtherAccounts",
                                  "DistPriority", "MarketHit", "FlatTaxOrLimits", "UpdateControls", "RMDs",
                                  "UpdateCalcPages", "Pages"}));
    order.clear();
    w.SetupDataChanged(TSetupChangedDataSet{scdRetireValues});
    EXPECT_EQ(order, QStringList({"RetireValues", "OtherAccounts", "UpdateCalcPages", "Pages"}));
}

// A person column asking to edit its custom plan reaches the main window
// through the window's own event, with the window as sender.
TEST_F(QuickGapWindowTest, ACustomPlanEditAskedByAColumnReachesTheMainWindow)
{
    TfrmQuickGap& w = OpenQG();
    ASSERT_TRUE(bool(w.DataEntry().OnEditCustomRetirePlan));
    QObject* sender = nullptr;
    int asked = 0;
    w.OnEditCustomRetirePlan = [&](QObject* aSender, int aID) {
        sender = aSender;
        asked = aID;
    };
    w.DataEntry().OnEditCustomRetirePlan(&w.DataEntry(), 10000001);
    EXPECT_EQ(sender, &w);
    EXPECT_EQ(asked, 10000001);
}

TEST_F(QuickGapWindowTest, ReportEnablingFollowsThePlansAndThePages)
{
    TfrmQuickGap& w = OpenQG();
    QString name;
    struct Case
    {
        const char* Type;
        QStringList Properties;
        TZARQReportEnabled Enabled;
    };
    // The couple: the client on FERS (a defined-benefit plan), no other accounts.
    const Case cases[] = {
        {"PAYCHECK", {}, treUnassigned},
        {"PENSION", {"FERS"}, treFalse},
        {"PENSION", {"Federal", "TSP"}, treFalse},
        {"PENSION", {}, treTrue},
        {"PENSION", {"DB"}, PlanIs(w, pptDB)},
        {"PENSION", {"DC"}, PlanIs(w, pptDC)},
        {"PENSION", {"DBPlanReport"}, treFalse},
        {"PENSION", {"OtherAccounts"}, w.RetireCalcs().SavingsActs().Count() > 0 ? treTrue : treFalse},
        {"PENSION", {"RiskProfile"}, treFalse},
        {"PENSION", {"Gap_Unknown"}, treFalse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Properties.join(u',').toStdString());
        EXPECT_EQ(w.GetEnableReport(QLatin1String(c.Type), QString(), name, c.Properties), c.Enabled);
    }
    // A page's own report: only once the page exists and has something to print.
    EXPECT_EQ(w.GetEnableReport("PENSION", QString(), name, {"Gap_RetireYears"}), treFalse);
    w.CreateCalcPage(&Years);
    EXPECT_EQ(w.GetEnableReport("PENSION", QString(), name, {"Gap_RetireYears"}), treTrue);
    Page(Years)->Printable = false;
    EXPECT_EQ(w.GetEnableReport("PENSION", QString(), name, {"Gap_RetireYears"}), treFalse);
}

TEST_F(QuickGapWindowTest, PrintingMakesEveryPageBehindTheProgressTextEvenWithTheirTabsClosed)
{
    TfrmQuickGap& w = OpenQG();
    w.FreeCalcTab(&Years, true);
    w.FreeCalcTab(&Accum, true);
    QStringList progress;
    w.OnCreatingPage = [&progress](const QString& aText) { progress << aText; };
    ASSERT_TRUE(w.PreparePrint());
    EXPECT_EQ(progress, QStringList({"Creating 1 of 4", "Creating 2 of 4", "Creating 3 of 4", "Creating 4 of 4"}));
    for (TDBCalcFrameClassInfo* c : All())
        EXPECT_NE(Page(*c), nullptr) << c->ClassName.toStdString();
    // All made: a second print shows no progress.
    progress.clear();
    ASSERT_TRUE(w.PreparePrint());
    EXPECT_TRUE(progress.isEmpty());
    // A cancel stops the data pass after the page being done.
    QStringList statuses;
    w.BeforePrint(nullptr, [&statuses](const QString& aText) { statuses << aText; }, [] { return true; }, {});
    EXPECT_EQ(statuses, QStringList({"Updating Data: Overview"}));
}

// Printed through the print window: the summary, retirement years and
// personal data of the couple from the Quick Gap's own report data.
TEST_F(QuickGapWindowTest, TheCouplesPagesPrintThroughThePrintWindow)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    GapCalcServices() = SavedServices;
    TfrmQuickGap& w = OpenQG();
    ASSERT_NE(w.ReportData(), nullptr);
    QTemporaryDir out;
    const QString text = GapPrintToPdf(w, {"1610", "1611", "1612"}, out.filePath("quickgap-couple.pdf")).join('\n');
    for (const char* expected : {"Gap Analysis Report", "Pat", "Sam", "Retirement Years", "Date of Birth", "12/10/1964"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

// The private-sector couple of the sample households opened in the Quick Gap:
// the persons' 401(k) balances, rates and payout entered in their columns'
// rows, the analysis gives the figures the projection's tests work out by hand
// (tests/engine/projection/households/SampleHouseholdsTest.cpp).
TEST_F(QuickGapWindowTest, ThePrivateCoupleGivesTheHandWorkedShortfall)
{
    const int couple = AddClient("Lane", "Kim", "Lee");
    StorePrivateCouple(DB(), couple);
    // The Quick Gap's own average-tax switch: the household pays its flat 20 %.
    Run(QStringLiteral("update PENSIONINFO set QUICKGAPUSEFLATTAX = 'T' where CLIENT_ID = :P1"), {couple});
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    TfrmQuickGap& w = OpenQG();
    TRetireCalcs& calcs = w.RetireCalcs();
    ASSERT_TRUE(calcs.HasSpouse());
    for (TClientSpouse cs : {csClient, csSpouse}) {
        SCOPED_TRACE(int(cs));
        const TRetirePerson& p = calcs.Persons(cs);
        ASSERT_NE(p.DCAct(), nullptr);
        EXPECT_EQ(p.DCAct()->ActBalance(), Currency(cs == csClient ? 90000 : 40000));
        EXPECT_EQ(p.RetireLifeExpectMethod(), lemAge);
        EXPECT_EQ(p.RetireLifeExpectAgeData(), cs == csClient ? 68 : 66);
        EXPECT_EQ(p.DCAct()->Payout().PayoutMethod(), rpmAsNeeded);
        EXPECT_EQ(Column(cs).LifeExpectAgeEditor()->Value(), cs == csClient ? 68 : 66);
    }
    EXPECT_EQ(calcs.Settings().TaxMethod(), rtmFlatTax);
    TRetireSavingValues& values = calcs.RetireValues();
    EXPECT_EQ(values.Totals().Shortfall(), Currency(59600));
    EXPECT_EQ(values.Totals().TaxesPaid(), Currency(46800));
    EXPECT_EQ(values.SavingsNeededPreTax(), Currency(74500));
}

// The side fund's rates stored for the client are those the Quick Gap
// calculates with, as the Gap Analysis does, and its Other Accounts offer
// them on their "Side Fund" page; without it the savings needed were worked
// at 0 % before and during retirement.
TEST_F(QuickGapWindowTest, TheStoredSideFundRatesReachTheAnalysisAndTheSideFundPage)
{
    const int id = dmMaster().ClientID();
    Run(QStringLiteral("update PENSIONINFO set PRERETSIDEFUNDINT = 5.5, POSTRETSIDEFUNDINT = 3.25 where CLIENT_ID = :P1"), {id});
    FreeDmMaster();
    dmMaster().LoadFile(id);
    TfrmQuickGap& w = OpenQG();
    const TRetireSavingValues& values = w.RetireCalcs().RetireValues();
    EXPECT_DOUBLE_EQ(values.PreRetireROR(), 5.5);
    EXPECT_DOUBLE_EQ(values.RetireROR(), 3.25);
    auto* page = w.findChild<TframeQGSideFund*>();
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->PreRetireROREditor()->value(), 5.5);
    EXPECT_DOUBLE_EQ(page->RetireROREditor()->value(), 3.25);
}

// Without the spouse in the illustration the client's column asks for the
// spouse's birth date; typed there it becomes the spouse column's, within the
// birth dates a column takes.
TEST_F(QuickGapWindowTest, TheSpousesBirthDateTypedForASinglePersonIsTheSpouseColumns)
{
    TfrmQuickGap& w = OpenQG();
    w.DataEntry().IncludeSpouseBox()->click();
    QApplication::processEvents();
    ASSERT_FALSE(Column(csClient).HasSpouse());
    struct TCase
    {
        QDate Typed, Copied;
    };
    for (const TCase& c : {TCase{QDate(1966, 3, 4), QDate(1966, 3, 4)}, TCase{QDate(1915, 3, 4), QDate(1920, 1, 1)}}) {
        SCOPED_TRACE(c.Typed.toString(Qt::ISODate).toStdString());
        TZARQDateEdit* editor = Column(csClient).DBSpousesDOBEditor();
        editor->SetDateRange(QDate(1900, 1, 1), QDate(2007, 1, 1));
        editor->SetDate(c.Typed);
        emit editor->DateChanged();
        EXPECT_EQ(Column(csSpouse).DOBEditor()->Date(), c.Copied);
    }
}

// A single teacher's "Spouse's DOB" is empty and may not be cleared. The
// window shown again after the File page hands the focus on to it, the editor
// after the plan list the adviser left, and a prompt then takes it: that is no
// entry, so no message, no 1 January 1920 for a spouse she has not, and
// nothing saved as her spouse's birth date.
TEST_F(QuickGapWindowTest, TheFocusPassingAnEmptySpousesBirthDateGivesNoSpouseABirthDate)
{
    const int teacher = AddClient("Moss", "Ann", "");
    StoreSingleTeacher(DB(), teacher);
    FreeDmMaster();
    dmMaster().LoadFile(teacher);
    QStringList messages;
    SetValidationMessageHandler([&messages](QWidget*, const QString& aText) { messages << aText; });
    const auto restore = qScopeGuard([] { SetValidationMessageHandler({}); });
    TfrmQuickGap& w = OpenQG();
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    TQGPersonDataFields& client = Column(csClient);
    ASSERT_FALSE(client.HasSpouse());
    TZARQDateEdit* spouseDOB = client.DBSpousesDOBEditor();
    ASSERT_TRUE(spouseDOB->isVisible());
    ASSERT_EQ(spouseDOB->Date(), std::nullopt);
    ASSERT_FALSE(w.GetDataChanged());

    client.RetirePlanBox()->setFocus(Qt::MouseFocusReason);
    spouseDOB->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spouseDOB->hasFocus());
    QWidget prompt;
    prompt.show();
    QApplication::setActiveWindow(&prompt);
    QApplication::processEvents();
    ASSERT_FALSE(spouseDOB->hasFocus());

    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(spouseDOB->Date(), std::nullopt);
    EXPECT_FALSE(w.RetireCalcs().Client().SpousesDOBValid());
    EXPECT_EQ(Column(csSpouse).DOBEditor()->Date(), std::nullopt);
    EXPECT_FALSE(w.GetDataChanged());
    w.SaveClient();
    dmMaster().SaveData();
    dmMaster().PostClientSpouseDS();
    EXPECT_TRUE(Value("select SpouseDOB from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", {teacher}).isNull());
}

// The stored single teacher in the Quick Gap: her state teachers' plan is a
// defined-benefit plan of the library; its plan report is offered exactly
// while the plan prints a description, and prints through the print window
// with her own values and the plan's terms in bold, not as tags.
TEST_F(QuickGapWindowTest, TheTeachersDefinedBenefitPlanReportFollowsThePlansPrintingFlagAndPrints)
{
    const int teacher = AddClient("Moss", "Ann", "");
    StoreSingleTeacher(DB(), teacher);
    FreeDmMaster();
    dmMaster().LoadFile(teacher);
    GapCalcServices() = SavedServices;
    TfrmQuickGap& w = OpenQG();
    ASSERT_EQ(w.RetireCalcs().Client().PensionActType(), pptDB);
    ASSERT_NE(w.RetireCalcs().Client().DBAct(), nullptr);
    const TDBPlan* plan = w.RetireCalcs().Client().DBAct()->DBPlan();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->PlanID, 156);
    TDBPrintingCfg& printing = *plan->Printing;
    TDBPrintingCfg saved;
    saved.Assign(printing);
    struct TRestore
    {
        TDBPrintingCfg& Cfg;
        const TDBPrintingCfg& Saved;
        ~TRestore() { Cfg.Assign(Saved); }
    } restore{printing, saved};

    QString name;
    printing.Active = false;
    EXPECT_EQ(w.GetEnableReport("PENSION", QString(), name, {"DBPlanReport"}), treFalse);
    printing.Active = true;
    TDBPrintItemCfg& preamble = printing.Items[static_cast<std::size_t>(pritPayoutPreamble)];
    preamble.PrintOption = 1;
    preamble.CustomText = QStringLiteral("Retiring at {!RetireAge:.0f} with {!RetireYOS:.0f} years of service.");
    EXPECT_EQ(w.GetEnableReport("PENSION", QString(), name, {"DBPlanReport"}), treTrue);
    ASSERT_NE(w.DBPlanReport(), nullptr);
    EXPECT_EQ(w.DBPlanReport()->AccountCount(), 1);
    // The plan's term marked in the description becomes bold rich text.
    EXPECT_EQ(TDBPlanReport::TaggedTextToHtml(QStringLiteral("<highlight>FAS</highlight> & <b>")),
              QStringLiteral("<b>FAS</b> &amp; &lt;b&gt;"));
    // The data pass names the plan report before the pages.
    QStringList statuses;
    w.BeforePrint(nullptr, [&statuses](const QString& aText) { statuses << aText; }, [] { return true; }, {});
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first(), QStringLiteral("Updating Data: DB Plan Report"));

    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    QTemporaryDir out;
    const QString text = GapPrintToPdf(w, {"2120"}, out.filePath("quickgap-db-plan-report.pdf")).join('\n');
    // pdftotext joins "fi" and "fl" into their ligatures.
    const QString flat = QString(text).replace(QChar(0xFB01), QLatin1String("fi")).replace(QChar(0xFB02), QLatin1String("fl")).simplified();
    for (const char* expected : {"Defined Benefit Plan Report", "Model State Teachers' Retirement Plan",
                                 "Retiring at 64 with 30 years of service.",
                                 "Final Average Salary is calculated using the member's three highest years",
                                 "Life with 10 Years Certain", "Pension plan information and analyses are deemed reliable"})
        EXPECT_TRUE(flat.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("highlight"))) << text.toStdString();
}

// Hints: "Caption|Text" splits at the first bar after the first character; a
// long text wraps at 250 pixels of the scale; shown over the window's controls.
TEST_F(QuickGapWindowTest, HintsSplitTheirCaptionAndWrapLongTexts)
{
    struct TCase
    {
        const char* Hint;
        const char* Caption;
        const char* Text;
    };
    for (const TCase& c : {TCase{"Pay|Monthly pay before taxes", "Pay", "Monthly pay before taxes"},
                           TCase{"|Leading bar", "", "|Leading bar"}, TCase{"No caption", "", "No caption"},
                           TCase{"A|b|c", "A", "b|c"}}) {
        SCOPED_TRACE(c.Hint);
        const TQGHint h = QGSplitHint(QLatin1String(c.Hint));
        EXPECT_EQ(h.Caption, QLatin1String(c.Caption));
        EXPECT_EQ(h.Text, QLatin1String(c.Text));
    }
    EXPECT_FALSE(QGHintHtml({"Pay", "short"}, 1.5, 440).contains(QLatin1String("width")));
    EXPECT_TRUE(QGHintHtml({"Pay", "long"}, 1.5, 460).contains(QLatin1String("width: 375px")));
    EXPECT_EQ(QGHintHtml({"A & B", "x < y"}, 1.0, 10), QStringLiteral("<qt><b style=\"font-size: 10pt\">A &amp; B</b><br>x &lt; y</qt>"));

    TfrmQuickGap& w = OpenQG();
    w.show();
    auto* label = new QLabel(QStringLiteral("Pay"), &w);
    label->setToolTip(QStringLiteral("Pay|Monthly pay before taxes"));
    label->show();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &help);
    EXPECT_TRUE(QToolTip::text().contains(QLatin1String("<b style=\"font-size: 10pt\">Pay</b><br>Monthly pay before taxes")))
        << QToolTip::text().toStdString();
    EXPECT_EQ(label->toolTipDuration(), 25000);
    QToolTip::hideText();
}

// The custom plan values of a person's row (PM_CustomPlanValues) reach the
// person's defined-benefit account when the Quick Gap loads the client, and
// survive the assignment of the columns' values.
TEST_F(QuickGapWindowTest, ThePersonsCustomPlanValuesReachTheDefinedBenefitAccount)
{
    const int teacher = AddClient("Moss", "Ann", "");
    StoreSingleTeacher(DB(), teacher);
    FreeDmMaster();
    dmMaster().LoadFile(teacher);
    int optionID = 0;
    {
        TfrmQuickGap& w = OpenQG();
        TDBAccount* act = w.RetireCalcs().Client().DBAct();
        ASSERT_NE(act, nullptr);
        ASSERT_EQ(act->ActiveOptionIdx(), 0);
        act->SetActiveOptionIdx(1);
        optionID = act->ActiveOptionID();
        QG.reset();
    }
    Run(QStringLiteral("update PERSONINFO set DB_SELECTED_OPTION = null, PM_CUSTOMPLANVALUES = :P1 "
                       "where CLIENT_ID = :P2 and PERSON_TYPE_ID = 0"),
        {QStringLiteral("VERSION=1\nActiveOptionID=%1").arg(optionID), teacher});
    FreeDmMaster();
    dmMaster().LoadFile(teacher);
    TfrmQuickGap& w = OpenQG();
    w.AssignFromEditors();
    ASSERT_NE(w.RetireCalcs().Client().DBAct(), nullptr);
    EXPECT_EQ(w.RetireCalcs().Client().DBAct()->ActiveOptionIdx(), 1);
}

// The custom plan editor saves the plan a column holds: the open window
// takes the saved plan, as a fresh opening does.
TEST_F(QuickGapWindowTest, ACustomPlanSavedInTheEditorReachesTheOpenWindow)
{
    AddPlanOwner();
    TdmCustomPensionPlans store(DB(), [] { return 1; });
    const auto text = &MatchingPlanText;
    const int plan = store.CreatePlan(QStringLiteral("Acme 401(k)"), true, text(50));
    // 25,000 in the plan, 6 % of pay going in, five more years to go.
    Run(QStringLiteral("update PERSONINFO set PENSIONPLAN_ID = :P1, DCBALANCE = 25000, DCEECONTRIBMETHOD_ID = :P2, "
                       "DCEEELECTIVE = 6, RETIREAGE = RETIREAGE + 5 where CLIENT_ID = :P3 and PERSON_TYPE_ID = 0"),
        {plan, int(radmPercentOfPay), Client});
    FreeDmMaster();
    dmMaster().LoadFile(Client);
    dmMaster().UpdatePensionPlanList();
    const auto match = [](TRetireCalcs& aCalcs) {
        const TDCAccount* dc = aCalcs.Client().DCAct();
        return dc && dc->DCPlan() ? dc->DCPlan()->ERContrib->MatchPercent : -1.0;
    };
    TfrmQuickGap& w = OpenQG();
    ASSERT_EQ(w.RetireCalcs().Client().PlanID(), plan);
    EXPECT_EQ(match(w.RetireCalcs()), 50);
    // 25,000 and five years of 6 % of the 122,000 pay, half of it matched.
    EXPECT_EQ(w.RetireCalcs().Client().DCAct()->RetireActBalance(), Currency(79900));

    store.UpdatePlan(plan, true, text(100));
    w.CustomPlansChanged();
    QApplication::processEvents();
    EXPECT_EQ(match(w.RetireCalcs()), 100);
    const Currency shown = w.RetireCalcs().Client().DCAct()->RetireActBalance();
    TfrmQuickGap& again = OpenQG();
    EXPECT_EQ(match(again.RetireCalcs()), 100);
    const Currency fresh = again.RetireCalcs().Client().DCAct()->RetireActBalance();
    // Now all of it matched: 25,000 + 5 x (7,320 + 7,320).
    EXPECT_EQ(fresh, Currency(98200));
    EXPECT_EQ(shown, fresh);
}

// The custom plan editor or the plan settings rename the plan a column holds,
// add one and delete another: the open window lists them as they now are and
// keeps the plan chosen.
TEST_F(QuickGapWindowTest, ThePlanListFollowsTheEditorsAndKeepsTheChosenPlan)
{
    AddPlanOwner();
    TdmCustomPensionPlans store(DB(), [] { return 1; });
    const struct
    {
        const char* Notice;
        void (*Tell)(TfrmQuickGap&);
    } cases[] = {
        {"custom plan editor", [](TfrmQuickGap& aW) { aW.CustomPlansChanged(); }},
        {"plan settings", [](TfrmQuickGap& aW) { aW.SetupDataChanged(TSetupChangedDataSet{scdPensionPlanList}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Notice);
        const QString tag = QString::fromLatin1(c.Notice);
        const int plan = store.CreatePlan(QStringLiteral("Acme 401(k) ") + tag, true, MatchingPlanText(50));
        const int gone = store.CreatePlan(QStringLiteral("Acme Old Plan ") + tag, true, MatchingPlanText(50));
        dmMaster().UpdatePensionPlanList();
        TfrmQuickGap& w = OpenQG();
        QComboBox* box = Column(csClient).RetirePlanBox();
        ASSERT_GE(box->findData(gone), 0);
        box->setCurrentIndex(box->findData(plan));
        emit box->activated(box->currentIndex());
        ASSERT_EQ(w.RetireCalcs().Client().PlanID(), plan);

        store.RenamePlan(plan, QStringLiteral("Acme Savings Plan ") + tag);
        const int added = store.CreatePlan(QStringLiteral("Acme 403(b) ") + tag, true, MatchingPlanText(25));
        store.DeletePlan(gone);
        dmMaster().UpdatePensionPlanList();
        c.Tell(w);
        QApplication::processEvents();
        for (TClientSpouse cs : {csClient, csSpouse}) {
            SCOPED_TRACE(cs == csClient ? "client" : "spouse");
            QComboBox* list = Column(cs).RetirePlanBox();
            EXPECT_GE(list->findData(added), 0) << "the new plan is offered";
            EXPECT_EQ(list->findData(gone), -1) << "the deleted plan is gone";
            ASSERT_GE(list->findData(plan), 0);
            EXPECT_EQ(list->itemText(list->findData(plan)), QStringLiteral("Acme Savings Plan ") + tag);
            EXPECT_EQ(list->findText(QStringLiteral("Acme 401(k) ") + tag), -1);
        }
        EXPECT_EQ(box->currentData().toInt(), plan);
        EXPECT_EQ(w.RetireCalcs().Client().PlanID(), plan);
        QG.reset();
    }
}

// The window's settings tab is built with its six bars, every one hidden: with
// no bar to show, the ribbon shows neither group captions nor its tab header,
// takes no room, and offers no command.
TEST_F(QuickGapWindowTest, TheSettingsTabIsBuiltWithEveryBarHiddenSoNoRibbonShows)
{
    TfrmQuickGap& w = OpenQG();
    w.show();
    QApplication::processEvents();
    TZARQRibbon* ribbon = w.SettingsRibbon();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_EQ(ribbon->count(), 1);
    EXPECT_EQ(ribbon->tabText(0), QStringLiteral("Quick Gap Settings"));
    EXPECT_EQ(ribbon->tabToolTip(0), QStringLiteral("G"));
    QStringList bars;
    for (TZARQRibbonGroup* g : ribbon->findChildren<TZARQRibbonGroup*>()) {
        bars << g->Caption();
        EXPECT_FALSE(g->isVisibleTo(ribbon)) << g->Caption().toStdString();
        EXPECT_EQ(g->ButtonCount(), 0) << g->Caption().toStdString();
    }
    EXPECT_EQ(bars, (QStringList{"Asset Classes", "Data Entry Mode", "Report Type", "Step Through", "Debug", "Excess Income"}));
    EXPECT_FALSE(ribbon->ShowTabGroups());
    EXPECT_FALSE(ribbon->tabBar()->isVisibleTo(ribbon));
    EXPECT_FALSE(ribbon->isVisible());
    EXPECT_TRUE(w.MainPages()->isVisible());
    w.hide();
}

// The live pictures of a print come from the page that draws them, and every
// page shown for the person puts back its print state afterwards.
TEST_F(QuickGapWindowTest, LivePicturesComeFromTheirPagesAndEachShownPageRunsItsAfterPrint)
{
    TfrmQuickGap& w = OpenQG();
    ASSERT_TRUE(w.PreparePrint());
    Page(Accum)->Picture = QStringLiteral("Gap_LifeInsuranceCompare");
    TZARQReportGraphics graphics;
    graphics.Add(QStringLiteral("Gap_LifeInsuranceCompare"), QRect(0, 0, 400, 200));
    graphics.Add(QStringLiteral("Gap_Unknown"), QRect(0, 0, 400, 200));
    w.GetReportGraphics(graphics);
    EXPECT_EQ(Page(Accum)->Drawn, 1);
    EXPECT_FALSE(graphics.ByName(QStringLiteral("Gap_LifeInsuranceCompare"))->Bitmap.isNull());
    EXPECT_TRUE(graphics.ByName(QStringLiteral("Gap_Unknown"))->Bitmap.isNull());

    w.AfterPrint();
    EXPECT_EQ(Page(Accum)->AfterPrints, 1);
    EXPECT_EQ(Page(Years)->AfterPrints, 1);
}

// A client first opened in the Quick Gap, without a pension row yet: the
// person's first entries save. The pension row the window adds used to stay
// uncommitted, holding the person row, so that the save was refused as though
// another user had changed it, and the entries were lost.
TEST_F(QuickGapWindowTest, ANewClientsFirstEntriesSave)
{
    const int fresh = Run("insert into CLIENTINFO (LASTNAME, FIRSTNAME) values ('Doe', 'Jane') returning CLIENT_ID").toInt();
    FreeDmMaster();
    dmMaster().LoadFile(fresh);
    TfrmQuickGap& w = OpenQG();
    TQGPersonDataFields& c = Column(csClient);
    c.DOBEditor()->SetDate(QDate(1964, 12, 10));
    emit c.DOBEditor()->editingFinished();
    c.DOEEditor()->SetDate(QDate(1997, 1, 1));
    emit c.DOEEditor()->editingFinished();
    c.PaycheckEditor()->SetValue(6000);
    emit c.PaycheckEditor()->editingFinished();
    QApplication::processEvents();
    try {
        EXPECT_TRUE(w.SaveClient());
        dmMaster().SaveData();
        dmMaster().PostClientSpouseDS();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    const QVariantList client{fresh};
    EXPECT_EQ(Value("select PaycheckValue from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", client).toInt(), 6000);
    EXPECT_EQ(Value("select DOB from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", client).toDate(), QDate(1964, 12, 10));
    EXPECT_EQ(Value("select count(*) from PensionInfo where Client_ID = :P1", client).toInt(), 1);
}
namespace {

// The Quick Gap with the program's own result pages, on a stored client.
class QuickGapOverviewTest : public GapWindowTest
{
protected:
    void TearDown() override
    {
        QG.reset();
        GapWindowTest::TearDown();
    }
    TfrmPensionOverview* OpenOverview()
    {
        QG = std::make_unique<TfrmQuickGap>();
        EXPECT_TRUE(QG->LoadClient());
        QApplication::processEvents();
        QTest::qWait(20);
        return dynamic_cast<TfrmPensionOverview*>(QG->CalcPages().GetByClass(TfrmPensionOverview::ClassInfo()));
    }
    // The box as the adviser reads it: whether it shows and its three values.
    static QStringList SocialSecurityBox(const TfrmPensionOverview& aPage)
    {
        if (!aPage.IsShown(QStringLiteral("lcgSocialSecurity")))
            return {QStringLiteral("hidden")};
        return {aPage.LabelText(QStringLiteral("lblSSStartAge")), aPage.LabelText(QStringLiteral("lblSSStartDate")),
                aPage.LabelText(QStringLiteral("lblSSInitialValue"))};
    }
    std::unique_ptr<TfrmQuickGap> QG;
};

} // namespace

// The federal couple's client takes an entered 2,000 a month from retirement:
// the Overview shows it as soon as the window opens, as it does after an edit;
// the teacher, without Social Security, has no box either way.
TEST_F(QuickGapOverviewTest, TheSocialSecurityBoxShowsFromTheOpeningWhenThePersonHasSocialSecurity)
{
    struct TCase
    {
        void (*Store)(TDBAccess&, int);
        const char* Last;
        bool HasSocialSecurity;
    };
    for (const TCase& c : {TCase{StoreFederalCouple, "Fed", true}, TCase{StoreSingleTeacher, "Teach", false}}) {
        SCOPED_TRACE(c.Last);
        QG.reset();
        const int id = AddClient(c.Last, "Lee", "");
        c.Store(DBAccess(), id);
        dmMaster().LoadFile(id);
        TfrmPensionOverview* page = OpenOverview();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(QG->GetCSShowing(), csClient);
        const QStringList opened = SocialSecurityBox(*page);
        if (c.HasSocialSecurity) {
            ASSERT_EQ(opened.size(), 3) << opened.join('|').toStdString();
            EXPECT_EQ(opened[2], QStringLiteral("$2,000"));
            EXPECT_FALSE(opened[0].isEmpty());
            EXPECT_FALSE(opened[1].isEmpty());
        } else
            EXPECT_EQ(opened, QStringList{QStringLiteral("hidden")});

        // An edit that leaves Social Security as it was.
        TQGPersonDataFields& column = *QG->DataEntry().PersonColumn(csClient);
        const double pay = column.PaycheckEditor()->Value().value_or(0);
        column.PaycheckEditor()->SetValue(pay + 500);
        QApplication::processEvents();
        EXPECT_EQ(SocialSecurityBox(*page), opened);
    }
}
