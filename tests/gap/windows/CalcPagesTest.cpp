#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/input/FedSetup.h"
#include "gap/windows/FederalCalcs.h"
#include "ui/framework/GapCalcServices.h"
#include "ui/framework/ZARQNavBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <functional>

namespace {

// A result page that records what its host asks of it.
class TTestResultPage : public TfrmDBCalcBaseFrame
{
public:
    using TfrmDBCalcBaseFrame::TfrmDBCalcBaseFrame;
    void UpdateDisplay(TPensionActionState aState) override
    {
        ++Redraws;
        SeenCalcs = &RetireCalcs();
        TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    }
    void ChangeValue() { DoCalcValueChanged(); }
    int Redraws = 0;
    const TRetireCalcs* SeenCalcs = nullptr;
};

TDBCalcFrameClassInfo ResultClass(const char* aClassName, const char* aPageName, int aOrder, bool aClientOnly)
{
    TDBCalcFrameClassInfo c;
    c.ClassName = QLatin1String(aClassName);
    c.PageName = QLatin1String(aPageName);
    c.PageOrder = aOrder;
    if (aClientOnly)
        c.GetShowPage = [](TClientSpouse aCS, TPensionActionState, const TRetireCalcs&) { return aCS == csClient; };
    return c;
}

struct TResultClasses
{
    TDBCalcFrameClassInfo Overview = ResultClass("TfrmTestOverview", "Overview", 10, false);
    TDBCalcFrameClassInfo Years = ResultClass("TfrmTestYears", "Retirement Years", 20, false);
    TDBCalcFrameClassInfo Paycheck = ResultClass("TfrmTestPaycheck", "Gap|Paycheck Comparison", 20, true);
    std::vector<TDBCalcFrameClassInfo*> All() { return {&Overview, &Years, &Paycheck}; }
};

class CalcPagesTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        // Without the libraries' factories unless a test sets its own.
        SavedServices = GapCalcServices();
        GapCalcServices() = TGapCalcServiceFactories();
        for (TDBCalcFrameClassInfo* c : Classes.All()) {
            TDBCalcFrameClassInfo* self = c;
            c->Create = [self](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
                return new TTestResultPage(self, aOwner, aAdvanced, aData, aCalcs);
            };
        }
        // Only the pages of these tests: the program's own pages step aside.
        for (int i = DBCalcFormClasses().Count() - 1; i >= 0; --i) {
            Program.push_back(DBCalcFormClasses().Items(i));
            DBCalcFormClasses().Remove(DBCalcFormClasses().Items(i));
        }
        // Registered in an order of their own; the registry sorts them.
        RegisterDBCalcForm(&Classes.Paycheck);
        RegisterDBCalcForm(&Classes.Years);
        RegisterDBCalcForm(&Classes.Overview);
    }
    void TearDown() override
    {
        Window.reset();
        for (TDBCalcFrameClassInfo* c : Classes.All())
            DBCalcFormClasses().Remove(c);
        for (auto it = Program.rbegin(); it != Program.rend(); ++it)
            DBCalcFormClasses().Add(*it);
        GapCalcServices() = SavedServices;
        GapWindowTest::TearDown();
    }
    TGapCalcServiceFactories SavedServices;
    TframeFederalCalcs& OpenCalcs()
    {
        TfrmGapAnalysis& w = Open();
        const int tab = w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs")));
        w.SetActiveTab(tab);
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        EXPECT_NE(calcs, nullptr);
        return *calcs;
    }
    TTestResultPage* Created(TframeFederalCalcs& aCalcs, const TDBCalcFrameClassInfo& aClass)
    {
        return static_cast<TTestResultPage*>(aCalcs.CalcPages().GetByClass(&aClass));
    }

    TResultClasses Classes;
    std::vector<TDBCalcFrameClass> Program;
};

} // namespace

TEST_F(CalcPagesTest, ResultPagesAreCreatedOnlyWhenChosenAndReadTheWindowsAnalysis)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    // Equal orders keep the order they were registered in.
    EXPECT_EQ(calcs.LinkCaptions(), QStringList({"Overview", "Paycheck Comparison", "Retirement Years"}));
    ASSERT_EQ(calcs.CalcPages().Count(), 1);
    TTestResultPage* overview = Created(calcs, Classes.Overview);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(calcs.ActiveCalculator(), overview);
    EXPECT_EQ(overview->SeenCalcs, &Window->RetireCalcs());
    EXPECT_EQ(overview->Redraws, 1);

    calcs.SelectCalcPageLink(QStringLiteral("Paycheck Comparison"));
    ASSERT_EQ(calcs.CalcPages().Count(), 2);
    EXPECT_EQ(calcs.ActiveCalculator(), Created(calcs, Classes.Paycheck));
    EXPECT_EQ(Created(calcs, Classes.Years), nullptr);
    // The name before the bar is not shown, and finds nothing.
    EXPECT_EQ(calcs.GetCalcPageByCaption(QStringLiteral("Gap|Paycheck Comparison")), nullptr);
}

TEST_F(CalcPagesTest, AValueChangeMarksEveryCreatedPageDirtyAndRedrawsOnlyTheOneShown)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    calcs.SelectCalcPageLink(QStringLiteral("Retirement Years"));
    calcs.SelectCalcPageLink(QStringLiteral("Overview"));
    TTestResultPage* overview = Created(calcs, Classes.Overview);
    TTestResultPage* years = Created(calcs, Classes.Years);
    ASSERT_NE(years, nullptr);
    const int overviewBefore = overview->Redraws;
    const int yearsBefore = years->Redraws;
    EXPECT_FALSE(Window->GetDataChanged());
    overview->ChangeValue();
    EXPECT_EQ(overview->Redraws, overviewBefore + 1);
    EXPECT_FALSE(overview->Dirty());
    EXPECT_EQ(years->Redraws, yearsBefore);
    EXPECT_TRUE(years->Dirty());
    EXPECT_TRUE(Window->GetDataChanged());
    // Shown again, the dirty page redraws.
    calcs.SelectCalcPageLink(QStringLiteral("Retirement Years"));
    EXPECT_EQ(years->Redraws, yearsBefore + 1);
}

TEST_F(CalcPagesTest, TheSavedLinkOrderComesBackExactlyAndAStaleNameIsSkipped)
{
    Config().Get<TPensionConfig>().GAPageOrder = {"TfrmTestPaycheck", "TfrmGone", "TfrmTestOverview"};
    {
        TframeFederalCalcs& calcs = OpenCalcs();
        EXPECT_EQ(calcs.LinkCaptions(), QStringList({"Paycheck Comparison", "Overview", "Retirement Years"}));
        // The adviser drags "Retirement Years" to the top; closing keeps it.
        QListWidget* links = calcs.Links();
        links->insertItem(0, links->takeItem(2));
    }
    Window.reset();
    EXPECT_EQ(Config().Get<TPensionConfig>().GAPageOrder,
              QStringList({"TfrmTestYears", "TfrmTestPaycheck", "TfrmTestOverview"}));
    TframeFederalCalcs& again = OpenCalcs();
    EXPECT_EQ(again.LinkCaptions(), QStringList({"Retirement Years", "Paycheck Comparison", "Overview"}));
}

TEST_F(CalcPagesTest, TheSpousesValuesFallBackToTheClientsWhenTheSpouseIsRemoved)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    EXPECT_FALSE(calcs.ShowValuesFor()->isHidden());
    EXPECT_EQ(calcs.ClientButton()->text(), "Pat");
    EXPECT_EQ(calcs.SpouseButton()->text(), "Sam");
    calcs.SelectCalcPageLink(QStringLiteral("Paycheck Comparison"));
    calcs.SpouseButton()->click();
    EXPECT_EQ(calcs.WorkingWith(), csSpouse);
    // The paycheck page shows for the client only: its link goes and the first page shows instead.
    EXPECT_EQ(calcs.VisibleLinkCaptions(), QStringList({"Overview", "Retirement Years"}));
    EXPECT_EQ(calcs.ActiveCalculator(), Created(calcs, Classes.Overview));
    EXPECT_EQ(calcs.ActiveCalculator()->WorkingWith(), csSpouse);

    Window->SetActiveTab(0);
    Window->SetupPage()->SpouseButton(false)->click();
    Window->SetActiveTab(Window->CalcPages().IndexOf(&calcs));
    EXPECT_EQ(calcs.WorkingWith(), csClient);
    EXPECT_TRUE(calcs.ShowValuesFor()->isHidden());
    EXPECT_EQ(calcs.VisibleLinkCaptions(), QStringList({"Overview", "Paycheck Comparison", "Retirement Years"}));
}

TEST_F(CalcPagesTest, TheMarketHitHeaderShowsWhileTheHitIsOnAndStaysHiddenOnceRemoved)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    EXPECT_TRUE(calcs.MarketHitHeader()->isHidden());
    Window->RetireCalcs().Settings().SetMarketHitActive(true);
    calcs.UpdateControls();
    EXPECT_FALSE(calcs.MarketHitHeader()->isHidden());
    EXPECT_TRUE(calcs.MarketHitBox()->isChecked());
    EXPECT_FALSE(calcs.MarketHitBox()->text().isEmpty());
    calcs.MarketHitDelete()->click();
    EXPECT_TRUE(calcs.MarketHitHeader()->isHidden());
    EXPECT_FALSE(Window->RetireCalcs().Settings().MarketHitActive());
    EXPECT_TRUE(Window->GetDataChanged());
    calcs.UpdateControls();
    EXPECT_TRUE(calcs.MarketHitHeader()->isHidden());
}

// --- the libraries the page hosts, as stand-ins that log what they are asked

namespace {

class TFakeScenarioEditor : public QWidget, public IGapScenarioEditor
{
public:
    TFakeScenarioEditor(QWidget* aOwner, QStringList& aLog) : QWidget(aOwner), Log(aLog) {}
    QWidget* Widget() override { return this; }
    void InitDefaultValues() override { Log << "editor InitDefaultValues"; }
    void LoadData(TMemIniFile&) override { Log << "editor LoadData"; }
    void SaveData(TMemIniFile&, bool aUpdate) override
    {
        Log << QStringLiteral("editor SaveData %1").arg(aUpdate);
        if (aUpdate)
            Changed = false;
    }
    void ActivatePage() override { Log << "editor ActivatePage"; }
    TDBCalcFrameClass ActiveCalcPage() const override { return Active; }
    void SetActiveCalcPage(TDBCalcFrameClass aClass) override { Active = aClass; }
    int ActiveScenarioID() const override { return ScenarioID; }
    void SetActiveScenarioID(int aID) override { ScenarioID = aID; }
    QString ActiveScenarioName() const override { return QStringLiteral("Current"); }
    bool HasScenarios() const override { return false; }
    void GetScenarios(QStringList& aNames, QList<int>& aIDs) const override
    {
        aNames = {"Current"};
        aIDs = {0};
    }
    void UpdateCalcPages(const std::vector<TDBCalcFrameClass>& aClasses) override { Pages = aClasses; }
    void UpdateDisplayValues() override { Log << "editor UpdateDisplayValues"; }
    void UpdateRetirePayoutMethods() override { Log << "editor UpdateRetirePayoutMethods"; }
    void UpdateActiveAnalysisControls(TRetireSavingsSolutionSet) override {}
    void PreparePrint() override { Log << "editor PreparePrint"; }
    void BeforeSave() override { Log << "editor BeforeSave"; }
    void AfterSave() override { Log << "editor AfterSave"; }
    bool DataHasChanged() const override { return Changed; }
    int RequiredWidth() const override { return 300; }

    QStringList& Log;
    TDBCalcFrameClass Active = nullptr;
    int ScenarioID = 3;
    bool Changed = false;
    std::vector<TDBCalcFrameClass> Pages;
};

class TFakeQuickToolDock : public QWidget, public IGapQuickToolDock
{
public:
    TFakeQuickToolDock(QWidget* aOwner, QStringList& aLog) : QWidget(aOwner), Log(aLog)
    {
        setObjectName(QStringLiteral("FakeDock"));
        Area = new QWidget(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(Area);
    }
    QWidget* Widget() override { return this; }
    QWidget* CalcPageParent() override { return Area; }
    void UpdateActiveQuickTool() override { Log << "dock UpdateActiveQuickTool"; }
    void UpdateQuickToolList() override { Log << "dock UpdateQuickToolList"; }
    QStringList& Log;
    QWidget* Area;
};

class TFakeReportData : public IGapCalcReportData
{
public:
    explicit TFakeReportData(QStringList& aLog) : Log(aLog) {}
    void PreparePrint() override { Log << "report data PreparePrint"; }
    void AddPipelines(TPipelineSet&, TReportHooks&) override { Log << "report data AddPipelines"; }
    QStringList& Log;
};

class TFakeFedReports : public IGapFedReports
{
public:
    void PreparePrint() override {}
};

class CalcHostsTest : public CalcPagesTest
{
protected:
    void SetUp() override
    {
        CalcPagesTest::SetUp();
        TGapCalcServiceFactories& f = GapCalcServices();
        f.ScenarioEditor = [this](QWidget* aOwner, TRetireCalcs&, TdmFedPenData*) -> IGapScenarioEditor* {
            Editor = new TFakeScenarioEditor(aOwner, Log);
            return Editor;
        };
        f.QuickToolDock = [this](QWidget* aOwner, TdmFedPenData*, TRetireCalcs&) -> IGapQuickToolDock* {
            Dock = new TFakeQuickToolDock(aOwner, Log);
            return Dock;
        };
        f.ReportData = [this](TRetireCalcs&) { return std::make_unique<TFakeReportData>(Log); };
        f.FedReports = [](TRetireCalcs&) { return std::make_unique<TFakeFedReports>(); };
    }
    void TearDown() override
    {
        Window.reset();
        CalcPagesTest::TearDown();
    }
    QStringList Log;
    TFakeScenarioEditor* Editor = nullptr;
    TFakeQuickToolDock* Dock = nullptr;
};

} // namespace

TEST_F(CalcPagesTest, WithoutTheLibrariesResultPagesShowInAPlainPanelWithoutAScenarioGroup)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    EXPECT_EQ(calcs.ScenarioEditor(), nullptr);
    EXPECT_EQ(calcs.ScenarioGroup(), nullptr);
    EXPECT_EQ(calcs.ReportData(), nullptr);
    ASSERT_NE(calcs.ActiveCalculator(), nullptr);
    EXPECT_EQ(calcs.ActiveCalculator()->parentWidget(), calcs.CalcPageParent());
    EXPECT_EQ(calcs.ActiveCalculator()->ReportData, nullptr);
    // Printing still works; from another page it opens the Calculations page first.
    EXPECT_TRUE(Window->PreparePrint());
    Window->SetActiveTab(0);
    EXPECT_TRUE(Window->PreparePrint());
    EXPECT_EQ(Window->ActivePage(), &calcs);
}

TEST_F(CalcHostsTest, EveryResultPageIsShownInTheDockAndHandedTheReportDataAndTheScenarioEditor)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    ASSERT_NE(Editor, nullptr);
    ASSERT_NE(Dock, nullptr);
    ASSERT_NE(calcs.ScenarioGroup(), nullptr);
    EXPECT_EQ(calcs.ScenarioGroup()->Caption(), "Scenario Editor");
    EXPECT_EQ(calcs.ScenarioGroup()->Content(), Editor);
    // Opening the page readies the editor from the analysis's settings and refreshes the tools.
    EXPECT_TRUE(Log.contains("editor InitDefaultValues"));
    EXPECT_LT(Log.indexOf("editor InitDefaultValues"), Log.indexOf("editor LoadData"));
    EXPECT_TRUE(Log.contains("dock UpdateQuickToolList"));

    calcs.SelectCalcPageLink(QStringLiteral("Retirement Years"));
    TfrmDBCalcBaseFrame* years = calcs.ActiveCalculator();
    ASSERT_EQ(years, Created(calcs, Classes.Years));
    EXPECT_EQ(years->parentWidget(), Dock->Area);
    EXPECT_EQ(years->ReportData, calcs.ReportData());
    EXPECT_EQ(years->FedReports, calcs.FedReports());
    EXPECT_EQ(years->ScenarioEditor, Editor);
    EXPECT_EQ(Editor->ActiveCalcPage(), &Classes.Years);
    // The editor learns the visible links in their order.
    const std::vector<TDBCalcFrameClass> visible{&Classes.Overview, &Classes.Paycheck, &Classes.Years};
    EXPECT_EQ(Editor->Pages, visible);
    // The editor asks for a page of its own: its link is chosen.
    Editor->SetActiveCalcPage(&Classes.Overview);
    Editor->OnCalcPageChanged();
    EXPECT_EQ(calcs.ActiveCalculator(), Created(calcs, Classes.Overview));

    // Opening the print readies the scenarios; the report data wait for the print itself.
    Log.clear();
    EXPECT_TRUE(Window->PreparePrint());
    EXPECT_EQ(Log, QStringList({"editor PreparePrint"}));
    Log.clear();
    Window->BeforePrint(nullptr, {}, [] { return false; }, {});
    EXPECT_EQ(Log.filter("report data"), QStringList({"report data PreparePrint"}));
    // Leaving the page returns to the current scenario and keeps the editor's data unsaved.
    Log.clear();
    Window->SetActiveTab(0);
    EXPECT_EQ(Editor->ActiveScenarioID(), 0);
    EXPECT_TRUE(Log.contains("editor SaveData 0"));
}

TEST_F(CalcHostsTest, ScenarioAndQuickToolChangesMarkTheWindowChangedAndRedrawOnlyTheShownPage)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    calcs.SelectCalcPageLink(QStringLiteral("Retirement Years"));
    calcs.SelectCalcPageLink(QStringLiteral("Overview"));
    TTestResultPage* overview = Created(calcs, Classes.Overview);
    TTestResultPage* years = Created(calcs, Classes.Years);
    EXPECT_FALSE(Window->GetDataChanged());

    const struct
    {
        const char* Source;
        std::function<void()> Change;
        const char* Reaction;
    } cases[] = {
        {"scenario", [&] { Editor->OnScenarioChanged(true); }, "dock UpdateActiveQuickTool"},
        {"quick tool", [&] { Dock->OnDataChanged(TGapQuickChangeDataSet{gqcdRetireAge}, -1); },
         "editor UpdateDisplayValues"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        const int shownBefore = overview->Redraws;
        const int otherBefore = years->Redraws;
        Log.clear();
        c.Change();
        EXPECT_TRUE(Log.contains(QLatin1String(c.Reaction)));
        EXPECT_EQ(overview->Redraws, shownBefore + 1);
        EXPECT_EQ(years->Redraws, otherBefore);
        EXPECT_TRUE(years->Dirty());
        EXPECT_TRUE(Window->GetDataChanged());
        // The main window's save stores the editor's data and clears the changes.
        Log.clear();
        SaveThroughMainWindow();
        EXPECT_EQ(Log.filter("editor ").filter(QRegularExpression("Save")),
                  QStringList({"editor BeforeSave", "editor SaveData 1", "editor AfterSave"}));
        EXPECT_FALSE(Window->GetDataChanged());
    }
    // The editor's own unsaved edits count as a change of the window.
    Editor->Changed = true;
    EXPECT_TRUE(Window->GetDataChanged());
    // A payout-method change reaches the editor.
    Log.clear();
    Window->SetupDataChanged(TSetupChangedDataSet{scdRetirePayoutMethods});
    EXPECT_TRUE(Log.contains("editor UpdateRetirePayoutMethods"));
}

// --- the result page base

namespace {

class TOptionsPage : public TfrmDBCalcBaseFrame
{
public:
    TOptionsPage(TDBCalcFrameClass aClass, TRetireCalcs& aCalcs) : TfrmDBCalcBaseFrame(aClass, nullptr, true, nullptr, aCalcs)
    {
        Check = new QCheckBox(this);
        Check->setObjectName(QStringLiteral("chkShowTable"));
        Check->setCheckable(true);
        Spin = new QSpinBox(this);
        Spin->setObjectName(QStringLiteral("seYears"));
        Spin->setRange(0, 100);
        Combo = new QComboBox(this);
        Combo->setObjectName(QStringLiteral("cbAxis"));
        Combo->addItems({"Date", "Calendar Year", "Retirement Year"});
        Radio = new QRadioButton(this);
        Radio->setObjectName(QStringLiteral("rbAnnual"));
        ControlArray() = {Check, Spin, Combo, Radio, new QWidget(this)};
    }
    QCheckBox* Check;
    QSpinBox* Spin;
    QComboBox* Combo;
    QRadioButton* Radio;
};

} // namespace

TEST(ResultPageBase, ControlStatesAndSidePanelsComeBackUnderThePagesName)
{
    RegisterIncomeNeedModels();
    TRetireCalcs calcs(true);
    TMemIniFile ini;
    TfrmDBCalcBaseFrame::SetSettingsIni(&ini);
    TDBCalcFrameClassInfo c = ResultClass("TfrmTestOptions", "Retirement Years", 10, false);
    ini.WriteString(QStringLiteral("Pension Overview: Retirement Years"), QStringLiteral("old"), QStringLiteral("1"));
    {
        TOptionsPage page(&c, calcs);
        page.Check->setChecked(true);
        page.Spin->setValue(17);
        page.Combo->setCurrentIndex(2);
        page.Radio->setChecked(true);
        QWidget* panel = page.CreateDockPanel(QStringLiteral("dpnlLegend"), QStringLiteral("Legend"));
        ASSERT_NE(panel, nullptr);
        page.SaveSettings();
    }
    const QString section = QStringLiteral("Gap Analysis: Retirement Years");
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("QCheckBoxchkShowTable"), {}), "1");
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("QSpinBoxseYears"), {}), "17");
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("QComboBoxcbAxis"), {}), "Retirement Year");
    EXPECT_EQ(ini.KeyCount(section), 4);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("TfrmTestOptions_dpnlLegend"), QStringLiteral("Visible"), false));

    TOptionsPage again(&c, calcs);
    again.LoadSettings();
    EXPECT_TRUE(again.Check->isChecked());
    EXPECT_EQ(again.Spin->value(), 17);
    EXPECT_EQ(again.Combo->currentText(), "Retirement Year");
    EXPECT_TRUE(again.Radio->isChecked());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Pension Overview: Retirement Years")));
    TfrmDBCalcBaseFrame::SetSettingsIni(nullptr);
}
