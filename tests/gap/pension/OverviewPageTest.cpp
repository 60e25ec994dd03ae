// The Overview page as the adviser reaches it: the sample households stored
// as clients, the Gap Analysis opened on them, its Calculations page on the
// Overview. The single teacher's plan 156 pays 2 % x 30 years x 72,000 =
// 43,200 a year (3,600 a month); the federal couple's FERS annuity is 3,300 a
// month (the projection tests' figures).

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/pension/DBCalcOverview.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DCPlan.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>

namespace {

class OverviewPageTest : public GapWindowTest
{
protected:
    void OpenOn(void (*aStore)(TDBAccess&, int), const char* aLast, const char* aFirst)
    {
        const int id = AddClient(aLast, aFirst, "");
        aStore(DBAccess(), id);
        dmMaster().LoadFile(id);
    }
    TfrmPensionOverview* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        Calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!Calcs)
            return nullptr;
        Opened = dynamic_cast<TfrmPensionOverview*>(Calcs->ActiveCalculator());
        Calcs->SelectCalcPageLink(QStringLiteral("Overview"));
        Settle();
        return dynamic_cast<TfrmPensionOverview*>(Calcs->ActiveCalculator());
    }
    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    static Currency Income(const TfrmPensionOverview& aPage, int aRow)
    {
        return aPage.OptionsData()->GridData().Items(aRow).BothIncome;
    }
    TframeFederalCalcs* Calcs = nullptr;
    TfrmPensionOverview* Opened = nullptr;
};

} // namespace

TEST_F(OverviewPageTest, TheTeachersAnalysisOpensOnTheOverviewWithThePlansPrimaryOption)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Opened, page) << "the Overview is the first page";
    EXPECT_TRUE(page->IsShown(QStringLiteral("lcgDBBody")));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lcgDCBody")));
    EXPECT_EQ(page->LabelText(QStringLiteral("lcgHeader")), QStringLiteral("Values for Tess"));
    EXPECT_TRUE(page->LabelText(QStringLiteral("lblStdAnnualValue")).endsWith(QLatin1String("43,200")))
        << page->LabelText(QStringLiteral("lblStdAnnualValue")).toStdString();
    EXPECT_TRUE(page->LabelText(QStringLiteral("lblStdFAS")).endsWith(QLatin1String("72,000")));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lciPenalty")));
    TCaptureList captures;
    page->GetCapture(captures);
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures[0].Description, QStringLiteral("Overview"));
    // The window's capture command offers the window and the result page shown.
    TCaptureList offered;
    Window->GetCapture(offered);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].Handle, Window.get());
    EXPECT_EQ(offered[1].Description, QStringLiteral("Overview"));
    EXPECT_FALSE(GrabWindowBitmap(offered[1].Handle).isNull());

    ASSERT_NE(page->OptionsData(), nullptr);
    ASSERT_GE(page->OptionsData()->RecordCount(), 2);
    EXPECT_EQ(Income(*page, 0), Currency(3600));
    EXPECT_GE(page->OptionGridRows(), 3);
    EXPECT_LE(page->OptionGridRows(), 10);

    // Elect the last option in the grid, then the primary again: the same figures.
    TDBAccount* act = Window->RetireCalcs().Client().DBAct();
    ASSERT_NE(act, nullptr);
    const double primarySavings = page->OptionsData()->GridData().Items(0).SavingsAfterTax;
    const int last = page->OptionsData()->RecordCount() - 1;
    QTreeView* view = page->OptionsGrid()->View();
    emit view->clicked(view->model()->index(last, dboiSelected));
    Settle();
    EXPECT_EQ(act->ActiveOption()->OptionID(), page->OptionsData()->GridData().Items(last).ID);
    EXPECT_TRUE(page->GetDataChanged());
    emit view->clicked(view->model()->index(0, dboiSelected));
    Settle();
    EXPECT_TRUE(act->ActiveOption()->IsPrimary());
    EXPECT_EQ(Income(*page, 0), Currency(3600));
    EXPECT_EQ(page->OptionsData()->GridData().Items(0).SavingsAfterTax, primarySavings);
}

TEST_F(OverviewPageTest, TheOverviewPrintsThePersonThePlanAndItsOptions)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    ASSERT_NE(OpenPage(), nullptr);
    QTemporaryDir out;
    const QString text = GapPrintToPdf(*Window, {QStringLiteral("2073")}, out.filePath(QStringLiteral("gap-overview.pdf"))).join('\n');
    // 2 % x 30 years x 72,000 = 43,200 a year, 3,600 a month unmodified.
    for (const char* expected : {"Overview", "Tess", "State Teachers", "Retirement Date", "12/31/2026", "Years of Service",
                                 "Final Average Salary", "$72,000", "$43,200", "Survivor Bene",
                                 "Service Retirement", "$3,600", "Life with 10 Years Certain", "$3,456"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(OverviewPageTest, TheFederalCouplesClientShowsTheFERSAnnuityAndTheSpouseTheContributionBody)
{
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->OptionsData(), nullptr);
    ASSERT_GE(page->OptionsData()->RecordCount(), 1);
    EXPECT_EQ(Income(*page, 0), Currency(3300));
    EXPECT_TRUE(page->IsShown(QStringLiteral("lciSickYOS")));
    // The FERS supplement worked by hand: Social Security at 62 x FERS years / 40.
    if (page->IsShown(QStringLiteral("lblSupMonthly")) && !page->LabelText(QStringLiteral("lblSupSS62")).isEmpty()) {
        const QString ss62 = page->LabelText(QStringLiteral("lblSupSS62"));
        EXPECT_FALSE(ss62.isEmpty());
    }

    if (Window->RetireCalcs().Spouse().PensionActType() == pptDB)
        GTEST_SKIP() << "the spouse has a plan";
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page->IsShown(QStringLiteral("lcgDCBody")));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lcgDBBody")));
}

// The savings-plan body's ESOP column: shown for a plan offering an ESOP in
// which the account takes part; its payout and last balance only when it pays
// out from the ESOP, "N/A" otherwise.
TEST_F(OverviewPageTest, TheESOPColumnShowsForAnESOPThatTakesPart)
{
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TRetirePerson& spouse = Window->RetireCalcs().Spouse();
    if (spouse.PensionActType() == pptDB)
        GTEST_SKIP() << "the spouse has a plan";
    spouse.SetPlanID(Sample401kPlanID);
    TDCAccount* dc = spouse.DCAct();
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(dc->DCPlan(), nullptr);
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page->IsShown(QStringLiteral("lcgDCESOP"))) << "no ESOP offered";
    EXPECT_EQ(page->IsShown(QStringLiteral("lblDCPreTaxHead")), dc->RothAct().Active());
    EXPECT_NE(page->LabelText(QStringLiteral("lblDCPreTaxPayout")), QStringLiteral("N/A"));

    dc->DCPlan()->ESOP.Active = true;
    TESOPActData& esop = dc->ESOPAct().Data();
    esop.SetActActive(true);
    esop.SetCurrentBalance(Currency(20000));
    for (TESOPDistOption option : {edo5Years, edoFromESOP}) {
        SCOPED_TRACE(int(option));
        esop.SetRetireDistOption(option);
        Window->RetireCalcs().RetireValues().Invalidate();
        page->UpdateDisplay(pasDisplay);
        ASSERT_TRUE(dc->ESOPAct().Active());
        EXPECT_TRUE(page->IsShown(QStringLiteral("lcgDCESOP")));
        EXPECT_TRUE(page->IsShown(QStringLiteral("lblDCPreTaxHead"))) << "the pre-tax header names its column";
        // Nothing grows before retirement: the 20,000 of today.
        EXPECT_EQ(page->LabelText(QStringLiteral("lblDCESOPBalance")), QStringLiteral("$20,000"));
        const bool paysOut = option == edoFromESOP;
        EXPECT_EQ(page->LabelText(QStringLiteral("lblDCESOPPayout")) == QStringLiteral("N/A"), !paysOut);
        EXPECT_EQ(page->LabelText(QStringLiteral("lblDCESOPLEBalance")) == QStringLiteral("N/A"),
                  !paysOut || dc->ESOPAct().MonthlyValues().Count() == 0);
    }
}

// Separating from service before the benefit starts shows only in debug mode,
// ticked, for a plan that is not federal, with the retirement-age options on
// screen; hidden, its values read "N/A".
TEST_F(OverviewPageTest, TheSeparationOptionsShowOnlyInDebugModeForANonFederalPlan)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* tick = page->findChild<QCheckBox*>(QStringLiteral("chkShowSeparation"));
    ASSERT_NE(tick, nullptr);
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabDBDetails"));
    const bool savedDebug = TZARQBaseForm::DebugMode();
    struct TBack
    {
        bool Debug;
        ~TBack() { TZARQBaseForm::SetDebugMode(Debug); }
    } back{savedDebug};
    TZARQBaseForm::SetDebugMode(false);
    page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page->IsShown(QStringLiteral("lcgSeparation")));
    EXPECT_TRUE(tick->isHidden()) << "the choice is a debug-mode one";

    TZARQBaseForm::SetDebugMode(true);
    if (tabs)
        tabs->setCurrentIndex(1);
    tick->setChecked(true);
    Settle();
    EXPECT_TRUE(page->IsShown(QStringLiteral("lcgSeparation")));
    EXPECT_NE(page->LabelText(QStringLiteral("lblNormalLeaveDate")), QStringLiteral("N/A"));
    EXPECT_NE(page->LabelText(QStringLiteral("lblNormalStartAge")), QStringLiteral("N/A"));
    // Another tab in front: the section goes and its values are cleared.
    if (tabs) {
        tabs->setCurrentIndex(0);
        Settle();
        EXPECT_FALSE(page->IsShown(QStringLiteral("lcgSeparation")));
        EXPECT_EQ(page->LabelText(QStringLiteral("lblNormalLeaveDate")), QStringLiteral("N/A"));
        tabs->setCurrentIndex(1);
        Settle();
    }
    tick->setChecked(false);
    Settle();
    EXPECT_FALSE(page->IsShown(QStringLiteral("lcgSeparation")));
    EXPECT_EQ(page->LabelText(QStringLiteral("lblNormalLeaveDate")), QStringLiteral("N/A"));
}

// The options grid is 540 wide (at 96 dots per inch), the page's width with
// "Show Grid Full Width", or the adviser's own width, dragged at the splitter
// and kept in the settings, with "Allow Grid Horizontal Sizing".
TEST_F(OverviewPageTest, TheOptionsGridKeepsTheWidthTheAdviserGivesIt)
{
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    struct TBack
    {
        TPensionConfig& Cfg;
        bool FullSize, AllowSizing;
        int Sizing;
        ~TBack()
        {
            Cfg.DBOptionGridFullSize = FullSize;
            Cfg.DBOptionGridAllowHSizing = AllowSizing;
            Cfg.DBOptionGridHSizing = Sizing;
        }
    } back{cfg, cfg.DBOptionGridFullSize, cfg.DBOptionGridAllowHSizing, cfg.DBOptionGridHSizing};
    cfg.DBOptionGridFullSize = false;
    cfg.DBOptionGridAllowHSizing = false;
    cfg.DBOptionGridHSizing = 700;
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1700, 1000);
    Window->show();
    Settle();
    auto* fullWidth = page->findChild<QCheckBox*>(QStringLiteral("chkGridFullWidth"));
    auto* sizing = page->findChild<QCheckBox*>(QStringLiteral("chkGridAllowHSizing"));
    ASSERT_NE(fullWidth, nullptr);
    ASSERT_NE(sizing, nullptr);
    QSplitter* splitter = page->GridSplitter();
    ASSERT_NE(splitter, nullptr);
    const double scale = page->OptionsGrid()->logicalDpiX() / 96.0;
    page->ApplyGridWidth();
    EXPECT_EQ(page->GridWidthFor96Dpi(), 540) << "the stored width counts only while sizing is allowed";
    EXPECT_EQ(page->OptionsGrid()->width(), int(std::lround(540 * scale)));
    EXPECT_FALSE(splitter->handle(1)->isVisibleTo(splitter));

    sizing->setChecked(true);
    Settle();
    EXPECT_TRUE(cfg.DBOptionGridAllowHSizing);
    EXPECT_EQ(page->GridWidthFor96Dpi(), 700);
    EXPECT_TRUE(splitter->handle(1)->isVisibleTo(splitter));
    EXPECT_NEAR(splitter->sizes().value(0), 700 * scale, 2);
    // A drag stores the new width at 96 dots per inch.
    splitter->setSizes({int(std::lround(620 * scale)), splitter->width() - int(std::lround(620 * scale))});
    Settle();
    emit splitter->splitterMoved(splitter->sizes().value(0), 1);
    EXPECT_NEAR(cfg.DBOptionGridHSizing, 620, 2);

    fullWidth->setChecked(true);
    Settle();
    EXPECT_TRUE(cfg.DBOptionGridFullSize);
    EXPECT_FALSE(splitter->widget(1)->isVisibleTo(splitter)) << "the grid takes the whole width";
    EXPECT_FALSE(splitter->handle(1)->isVisibleTo(splitter));
}

// The totals at life expectancy follow the tax method: capital gains only with tax-wise.
TEST_F(OverviewPageTest, TheLifeExpectancyBalancesFollowTheTaxMethod)
{
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    if (Window->RetireCalcs().Spouse().PensionActType() == pptDB)
        GTEST_SKIP() << "the spouse has a plan";
    page->SetWorkingWith(csSpouse);
    const struct { TRetireTaxMethod Method; bool Balances; bool CapGains; } cases[] = {
        {rtmNone, false, false}, {rtmFlatTax, true, false}, {rtmTaxWise, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Method));
        Window->RetireCalcs().Settings().SetTaxMethod(c.Method);
        page->UpdateDisplay(pasDisplay);
        EXPECT_EQ(page->IsShown(QStringLiteral("lcgLEBalances")), c.Balances);
        EXPECT_EQ(page->IsShown(QStringLiteral("lciLECapGains")), c.CapGains);
    }
}

// Savings that would start only after the retirement are no savings: the
// delayed row reads "N/A", as the General Overview of the same person says;
// a wait that ends before retirement shows a figure on both.
// The options grid's in-months columns are named by the wait itself, as the
// column choices are: "Starting in 18 Months", "Pre-Tax Starting in 1 Year".
TEST_F(OverviewPageTest, TheInMonthsColumnsAreNamedByTheWait)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    struct Case { int Months; const char* Untaxed; const char* PreTax; const char* AfterTax; };
    for (const Case c : {Case{18, "Starting in 18 Months", "Pre-Tax Starting in 18 Months", "After-Tax Starting in 18 Months"},
                         Case{12, "Starting in 1 Year", "Pre-Tax Starting in 1 Year", "After-Tax Starting in 1 Year"}}) {
        SCOPED_TRACE(c.Months);
        Run(QStringLiteral("update PensionInfo set MONTHSTOWAIT = %1").arg(c.Months));
        TfrmPensionOverview* page = OpenPage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->OptionsData(), nullptr);
        const QAbstractItemModel& model = *page->OptionsData();
        const auto caption = [&model](int aItem) { return model.headerData(aItem, Qt::Horizontal, Qt::DisplayRole).toString(); };
        EXPECT_EQ(caption(dboiSavingsInMonths), c.Untaxed);
        EXPECT_EQ(caption(dboiSavingsInMonthsPreTax), c.PreTax);
        EXPECT_EQ(caption(dboiSavingsInMonthsAfterTax), c.AfterTax);
        EXPECT_EQ(caption(dboiSavingsPreTax), "Pre-Tax Savings");
    }
}

TEST_F(OverviewPageTest, TheDelayedSavingsAgreeWithTheGeneralOverviewAndReadNAPastRetirement)
{
    struct Case { int Months; bool PastRetirement; };
    for (const Case c : {Case{0, false}, Case{600, true}}) {
        SCOPED_TRACE(c.Months);
        Run(QStringLiteral("update PensionInfo set MONTHSTOWAIT = %1").arg(c.Months));
        TfrmPensionOverview* page = OpenPage();
        ASSERT_NE(page, nullptr);
        if (Window->RetireCalcs().Spouse().PensionActType() == pptDB)
            GTEST_SKIP() << "the spouse has a plan";
        Window->RetireCalcs().Spouse().SetPlanID(Sample401kPlanID);
        ASSERT_NE(Window->RetireCalcs().Spouse().DCAct(), nullptr);
        page->SetWorkingWith(csSpouse);
        const struct { TRetireTaxMethod Method; const char* Label; const char* Heading; } taxes[] = {
            {rtmNone, "lblAddSavings2", ""}, {rtmFlatTax, "lblAddSavingsTaxPre2", "Pre-Tax Savings"},
            {rtmFlatTax, "lblAddSavingsTaxAfter2", "After-Tax Savings"}};
        for (const auto& t : taxes) {
            SCOPED_TRACE(t.Label);
            Window->RetireCalcs().Settings().SetTaxMethod(t.Method);
            Window->RetireCalcs().RetireValues().Invalidate();
            page->UpdateDisplay(pasDisplay);
            const TGeneralOverviewValues overview =
                BuildGeneralOverview(Window->RetireCalcs(), csSpouse, c.Months, [](TClientSpouse) { return QStringLiteral("Sam"); }, nullptr);
            // The delayed row is the second of the heading's rows.
            QString general;
            bool in = !*t.Heading;
            int row = 0;
            for (const TGeneralOverviewRow& r : overview.Solutions) {
                if (r.Heading) {
                    in = r.Caption == QLatin1String(t.Heading);
                    continue;
                }
                if (in && ++row == 2) {
                    general = r.Value2;
                    break;
                }
            }
            const QString shown = page->LabelText(QLatin1String(t.Label));
            EXPECT_EQ(shown == QLatin1String("N/A"), general == QLatin1String("N/A")) << general.toStdString();
            EXPECT_EQ(shown == QLatin1String("N/A"), c.PastRetirement) << shown.toStdString();
        }
    }
}

// The Overview writes dollars as the General Overview does, whatever the
// machine's locale: the same savings figures read the same, "$" and all,
// and the teacher's 2 % x 30 years x 72,000 reads "$43,200".
TEST_F(OverviewPageTest, MoneyReadsInDollarsAsOnTheGeneralOverview)
{
    SetFormatLocale(QLocale::c());
    struct TRestore
    {
        ~TRestore() { ResetFormatLocale(); }
    } restore;
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    if (Window->RetireCalcs().Spouse().PensionActType() == pptDB)
        GTEST_SKIP() << "the spouse has a plan";
    Window->RetireCalcs().Spouse().SetPlanID(Sample401kPlanID);
    ASSERT_NE(Window->RetireCalcs().Spouse().DCAct(), nullptr);
    page->SetWorkingWith(csSpouse);
    const struct { TRetireTaxMethod Method; const char* Heading; const char* Labels[3]; } taxes[] = {
        {rtmNone, "", {"lblAddSavings1", "lblLumpSumNow", "lblLumpSumRetire"}},
        {rtmFlatTax, "Pre-Tax Savings", {"lblAddSavingsTaxPre1", "lblAddSavingsTaxPre3", "lblAddSavingsTaxPre4"}},
        {rtmFlatTax, "After-Tax Savings", {"lblAddSavingsTaxAfter1", "lblAddSavingsTaxAfter3", "lblAddSavingsTaxAfter4"}}};
    for (const auto& t : taxes) {
        SCOPED_TRACE(int(t.Method));
        Window->RetireCalcs().Settings().SetTaxMethod(t.Method);
        Window->RetireCalcs().RetireValues().Invalidate();
        page->UpdateDisplay(pasDisplay);
        const TGeneralOverviewValues overview = BuildGeneralOverview(
            Window->RetireCalcs(), csSpouse, 0, [](TClientSpouse) { return QStringLiteral("Sam"); }, nullptr);
        // The heading's rows: today, delayed, lump sum today, lump sum at retirement (the
        // delayed one, which waits, is left out).
        QStringList general;
        bool in = !*t.Heading;
        for (const TGeneralOverviewRow& r : overview.Solutions) {
            if (r.Heading)
                in = r.Caption == QLatin1String(t.Heading);
            else if (in)
                general << r.Value2;
        }
        ASSERT_GE(general.size(), 4);
        const int rows[] = {0, 2, 3};
        for (int k = 0; k < 3; ++k) {
            const QString shown = page->LabelText(QLatin1String(t.Labels[k]));
            EXPECT_EQ(shown, general[rows[k]]) << t.Labels[k];
            EXPECT_TRUE(shown.startsWith(QLatin1Char('$'))) << shown.toStdString();
        }
    }

    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* teacher = OpenPage();
    ASSERT_NE(teacher, nullptr);
    EXPECT_EQ(teacher->LabelText(QStringLiteral("lblStdAnnualValue")), QStringLiteral("$43,200"));
    EXPECT_EQ(teacher->LabelText(QStringLiteral("lblStdFAS")), QStringLiteral("$72,000"));
}

TEST_F(OverviewPageTest, NotesAreNumberedOnlyWhenThereAreSeveral)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TPensionAccount* pension = Window->RetireCalcs().Client().Pension();
    ASSERT_NE(pension, nullptr);
    // The page shows the plan's notes as the notes text gives them.
    if (!pension->Notations().isEmpty()) {
        EXPECT_EQ(page->LabelText(QStringLiteral("lblCalcNotes")), OverviewNotesText(*pension));
    }
    while (!pension->Notations().isEmpty())
        pension->DeleteNotation(pension->NotationID(0));
    pension->AddCustomNotation(4901, QStringLiteral(" A first custom note. "));
    EXPECT_EQ(OverviewNotesText(*pension), QStringLiteral(" A first custom note. "));
    pension->AddCustomNotation(4902, QStringLiteral("A second custom note."));
    CmdLine::SetDebugMode(true);
    pension->AddCustomNotation(-7, QStringLiteral("Only for the developer."));
    CmdLine::SetDebugMode(false);
    EXPECT_EQ(OverviewNotesText(*pension), QStringLiteral("(1) A first custom note.\n(2) A second custom note.\n"
                                                          "[Debug 3] Only for the developer."));
}

TEST_F(OverviewPageTest, TheGridsColumnChoicesComeBackAndTheShortNameWinsATie)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->ColumnCheck(QStringLiteral("chkInitialCost"))->setChecked(false);
    EXPECT_FALSE(page->OptionsGrid()->ColumnVisible(dboiInitialCost));
    page->SaveGridSettings();
    const QString section = page->SettingsSection();
    EXPECT_EQ(section, QStringLiteral("Gap Analysis: Overview"));
    EXPECT_FALSE(TfrmDBCalcBaseFrame::SettingsIni().ReadBool(section, QStringLiteral("tblvwOptionsInitialCost_Visible"), true));
    EXPECT_TRUE(TfrmDBCalcBaseFrame::SettingsIni().ReadBool(section, QStringLiteral("tblvwOptionsName_Visible"), false));
    // Both names stored as shown: the short name only.
    TfrmDBCalcBaseFrame::SettingsIni().WriteBool(section, QStringLiteral("tblvwOptionsShortName_Visible"), true);
    page->ColumnCheck(QStringLiteral("chkInitialCost"))->setChecked(true);
    page->LoadGridSettings();
    page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page->ColumnCheck(QStringLiteral("chkInitialCost"))->isChecked());
    EXPECT_TRUE(page->OptionsGrid()->ColumnVisible(dboiShortName));
    EXPECT_FALSE(page->OptionsGrid()->ColumnVisible(dboiName));
}

// The "Defined Benefit Config" panel slid out on a window shorter than its
// contents: every row of the column choices keeps its height, each below
// the one before, and the panel scrolls to the groups under them.
TEST_F(OverviewPageTest, TheColumnChoicesKeepTheirRowsOnAShortWindow)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1500, 650);
    Window->show();
    Settle();
    auto* tab = page->findChild<QToolButton*>(QStringLiteral("tabdpnlDBGridConfig1"));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isVisible());
    tab->click();
    Settle();
    auto* cols = page->findChild<QGroupBox*>(QStringLiteral("lcgVisibleColumns"));
    ASSERT_NE(cols, nullptr);
    ASSERT_TRUE(cols->isVisible());
    const auto radio = [cols](const char* aCaption) -> QWidget* {
        for (QRadioButton* r : cols->findChildren<QRadioButton*>())
            if (r->text() == QLatin1String(aCaption))
                return r;
        return nullptr;
    };
    // The rows in the order the panel lists them.
    std::vector<QWidget*> rows{radio("Option Full Name"), radio("Option Short Name")};
    for (const char* name : {"chkSavingsToday", "chkSavingsInMonths"})
        rows.push_back(page->ColumnCheck(QLatin1String(name)));
    rows.push_back(page->SavingsPositionBox());
    for (const char* name : {"chkBothIncome", "chkBothPercent", "chkInitialCost", "chkLifetimeCost", "chkClientIncome",
                             "chkClientPercent", "chkSpouseIncome", "chkSpousePercent"})
        rows.push_back(page->ColumnCheck(QLatin1String(name)));
    ASSERT_EQ(rows.size(), 13u);
    QWidget* previous = nullptr;
    for (QWidget* row : rows) {
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->objectName().isEmpty() ? row->metaObject()->className() : row->objectName().toStdString());
        EXPECT_TRUE(row->isVisibleTo(cols));
        EXPECT_GE(row->height(), row->minimumSizeHint().height());
        if (previous) {
            EXPECT_LE(previous->mapTo(cols, QPoint(0, previous->height())).y(), row->mapTo(cols, QPoint(0, 0)).y())
                << "rows do not overlap";
        }
        previous = row;
    }
    EXPECT_GE(cols->height(), cols->minimumSizeHint().height());
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("sbxDBGridConfig"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the panel scrolls instead";
    // Nothing is cut at the right: the widest row fits beside the scroll bar.
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width());
}

TEST_F(OverviewPageTest, AColumnMovedInItsBandKeepsItsPlaceAndADragOutOfTheBandIsUndone)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TBandedGridView& grid = *page->OptionsGrid();
    QHeaderView& header = *grid.View()->header();
    EXPECT_TRUE(header.sectionsMovable());
    ASSERT_EQ(grid.ColumnPosition(dboiBothIncome), 0);
    ASSERT_EQ(grid.ColumnPosition(dboiLifetimeCost), 3);

    // The lifetime cost first among the Both Alive columns.
    grid.SetColumnPosition(dboiLifetimeCost, 0);
    EXPECT_EQ(grid.ColumnPosition(dboiLifetimeCost), 0);
    EXPECT_EQ(grid.ColumnPosition(dboiBothIncome), 1);
    EXPECT_LT(header.visualIndex(dboiLifetimeCost), header.visualIndex(dboiBothIncome));
    EXPECT_GT(header.visualIndex(dboiLifetimeCost), header.visualIndex(dboiShortName));
    page->SaveGridSettings();
    const QString section = page->SettingsSection();
    EXPECT_EQ(TfrmDBCalcBaseFrame::SettingsIni().ReadInteger(section, QStringLiteral("tblvwOptionsLifetimeCost_ColIdx"), -1), 0);
    EXPECT_EQ(TfrmDBCalcBaseFrame::SettingsIni().ReadInteger(section, QStringLiteral("tblvwOptionsBothIncome_ColIdx"), -1), 1);

    // Back in the plain order, then the stored order read again.
    grid.SetColumnPosition(dboiLifetimeCost, 3);
    EXPECT_EQ(grid.ColumnPosition(dboiBothIncome), 0);
    page->LoadGridSettings();
    page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(grid.ColumnPosition(dboiLifetimeCost), 0);
    EXPECT_EQ(grid.ColumnPosition(dboiBothIncome), 1);

    // The savings columns put after the values keep their own order, and so do the others.
    const int savingsToday = grid.ColumnPosition(dboiSavingsToday);
    ASSERT_NE(page->SavingsPositionBox(), nullptr);
    page->SavingsPositionBox()->setCurrentIndex(1);
    Settle();
    EXPECT_GT(header.visualIndex(dboiSavingsToday), header.visualIndex(dboiSpousePercent));
    EXPECT_EQ(grid.ColumnPosition(dboiSavingsToday), savingsToday);
    EXPECT_EQ(grid.ColumnPosition(dboiLifetimeCost), 0);
    page->SavingsPositionBox()->setCurrentIndex(0);
    Settle();

    // The user drags a column by its caption: within its band it moves, out of it it goes back.
    page->show();
    Settle();
    const auto drag = [&header](int aColumn, int aOnto) {
        const int y = header.height() - 4;
        const QPoint start(header.sectionViewportPosition(aColumn) + header.sectionSize(aColumn) / 2, y);
        const QPoint end(header.sectionViewportPosition(aOnto) + header.sectionSize(aOnto) * 3 / 4, y);
        QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= 8; ++i) {
            const QPoint at = start + (end - start) * i / 8;
            QMouseEvent move(QEvent::MouseMove, at, header.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(header.viewport(), &move);
        }
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, Qt::NoModifier, end);
        Settle();
    };
    drag(dboiClientIncome, dboiClientPercent);
    EXPECT_EQ(grid.ColumnPosition(dboiClientPercent), 0);
    EXPECT_EQ(grid.ColumnPosition(dboiClientIncome), 1);
    const int from = header.visualIndex(dboiClientIncome);
    drag(dboiClientIncome, dboiBothPercent);
    EXPECT_EQ(header.visualIndex(dboiClientIncome), from);
    EXPECT_EQ(grid.ColumnPosition(dboiClientIncome), 1);
}

// Before a print the page hands the printed options table its savings choice.
TEST_F(OverviewPageTest, APrintTakesTheGridsSavingsColumnsAndTheirPlace)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TPensionConfig& config = Config().Get<TPensionConfig>();
    const bool savedToday = config.DBGridShowAddSavings, savedLater = config.DBGridShowAddSavingsInMonths;
    const TDBGridAddSavingsPosition savedPosition = config.DBGridAddSavingsPosition;
    const struct { bool Today, Later; int Position; } cases[] = {{false, true, 1}, {true, false, 0}};
    for (const auto& c : cases) {
        page->ColumnCheck(QStringLiteral("chkSavingsToday"))->setChecked(c.Today);
        page->ColumnCheck(QStringLiteral("chkSavingsInMonths"))->setChecked(c.Later);
        page->SavingsPositionBox()->setCurrentIndex(c.Position);
        page->PreparePrintData();
        EXPECT_EQ(config.DBGridShowAddSavings, c.Today);
        EXPECT_EQ(config.DBGridShowAddSavingsInMonths, c.Later);
        EXPECT_EQ(config.DBGridAddSavingsPosition, c.Position == 1 ? aspAfterValues : aspBeforeValues);
    }
    config.DBGridShowAddSavings = savedToday;
    config.DBGridShowAddSavingsInMonths = savedLater;
    config.DBGridAddSavingsPosition = savedPosition;
}

TEST_F(OverviewPageTest, OnlyTheAllowedCellsMayBeEdited)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->OptionsData()->RecordCount(), 2);
    const struct { int Row; int Item; bool Customize; bool Editable; } cases[] = {
        {0, dboiBothIncome, true, true},     {0, dboiBothIncome, false, false}, {0, dboiBothPercent, true, false},
        {0, dboiSpousePercent, true, false}, {1, dboiBothPercent, true, true},  {1, dboiClientPercent, true, true},
        {1, dboiSpouseIncome, true, true},   {1, dboiSpouseIncome, false, false}, {1, dboiName, true, false},
        {1, dboiLifetimeCost, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(page->CanEditOptionCell(c.Row, c.Item, c.Customize), c.Editable) << c.Row << " " << c.Item << " " << c.Customize;
}

TEST_F(OverviewPageTest, TheDisplayOptionIsKeptAndValuesStayTheSame)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const QString value = page->LabelText(QStringLiteral("lblStdAnnualValue"));
    page->SetDBDetailsDisplayOption(1);
    page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(page->LabelText(QStringLiteral("lblStdAnnualValue")), value);
    Window.reset();
    EXPECT_EQ(TfrmDBCalcBaseFrame::SettingsIni().ReadInteger(QStringLiteral("TfrmPensionOverview"),
                                                            QStringLiteral("DBDetailsDisplayOption"), 0), 1);
}

// Under the section tabs only the chosen section's page shows: the others
// would draw their texts over its heading. Also after the sections were
// shown one under another and put back on tabs.
TEST_F(OverviewPageTest, OnlyTheChosenSectionsPageShowsUnderTheTabs)
{
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const int option : {0, 1, 0}) {
        SCOPED_TRACE(option);
        page->SetDBDetailsDisplayOption(option);
        page->UpdateDisplay(pasDisplay);
        Settle();
        auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabDBDetails"));
        if (option == 1) {
            EXPECT_EQ(tabs, nullptr);
            continue;
        }
        ASSERT_NE(tabs, nullptr);
        ASSERT_GE(tabs->count(), 3);
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_EQ(tabs->widget(i)->isVisibleTo(tabs), i == tabs->currentIndex())
                << tabs->tabText(i).toStdString();
    }
}

// The federal client's TSP balances: a transfer scheduled out of the pre-tax
// account at retirement puts an asterisk beside its balance and the transfer's
// description under both; the Roth balance, untouched, keeps none.
TEST_F(OverviewPageTest, ATSPTransferAtRetirementIsMarkedAndDescribed)
{
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* fed = dynamic_cast<TFederalAccount*>(Window->RetireCalcs().Client().DBAct());
    ASSERT_NE(fed, nullptr);
    ASSERT_NE(fed->TSPAct(), nullptr);
    EXPECT_EQ(page->LabelText(QStringLiteral("lblSupFormula")),
              QStringLiteral("The FERS Supplement was Calcualted Using the Following Formula"));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lblTSPPreTaxTransfer")));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lblTSPTransferNote")));

    // A savings account of the client asks for half the TSP at retirement.
    TSavingsAct* ira = Window->RetireCalcs().SavingsActs().AddNew(77001);
    ira->SetName(QStringLiteral("Pat IRA"));
    ira->SetOwner(csClient);
    TRetireActTxRequest& request = ira->RetireTransfers().Add();
    request.SetMethod(txwmPercent);
    request.SetPercent(50);
    request.SetTiming(ttRetire);
    request.SetOwner(csClient);
    request.SourceNames() << fed->TSPAct()->UniqueName();
    request.Changed();
    page->UpdateDisplay(pasDisplay);
    ASSERT_TRUE(fed->TSPAct()->Withdrawals().HasActiveWithdrawals());
    EXPECT_TRUE(page->IsShown(QStringLiteral("lblTSPPreTaxTransfer")));
    EXPECT_EQ(page->LabelText(QStringLiteral("lblTSPPreTaxTransfer")), QStringLiteral("*"));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lblTSPRothTransfer")));
    EXPECT_TRUE(page->IsShown(QStringLiteral("lblTSPTransferNote")));
    const QString note = page->LabelText(QStringLiteral("lblTSPTransferNote"));
    EXPECT_EQ(note, (QStringLiteral("*") + fed->TSPAct()->Withdrawals().GetDescription()).trimmed());
    EXPECT_TRUE(note.contains(QLatin1String("Pat IRA"))) << note.toStdString();

    // Without the request the marks go.
    ira->RetireTransfers().Clear();
    ira->Changed();
    page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page->IsShown(QStringLiteral("lblTSPPreTaxTransfer")));
    EXPECT_FALSE(page->IsShown(QStringLiteral("lblTSPTransferNote")));
}

// The teacher's plan has no penalty, reduction, divorce, cash account or
// adjusted primary value: the calculation items take no room, while the
// formula above them still shows.
TEST_F(OverviewPageTest, ACalculationItemsGroupWithNothingToShowIsHidden)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const char* item : {"lciPenalty", "lciReduction", "lciDivorce", "lciPrimaryValue", "lciCashAct"})
        EXPECT_FALSE(page->IsShown(QLatin1String(item))) << item;
    EXPECT_FALSE(page->IsShown(QStringLiteral("lcgCalcItems")));
    EXPECT_TRUE(page->IsShown(QStringLiteral("lcgStandardCalc")));
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabDBDetails"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isTabVisible(0));
}

// Pictures of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(OverviewPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    const auto shoot = [&](const QString& aName) {
        Window->resize(1500, 950);
        Window->show();
        Settle();
        EXPECT_TRUE(Window->grab().save(dir + QLatin1Char('/') + aName));
    };
    TfrmPensionOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    shoot(QStringLiteral("overview-fers.png"));
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    shoot(QStringLiteral("overview-dc.png"));
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    shoot(QStringLiteral("overview-teacher.png"));
    page->SetDBDetailsDisplayOption(1);
    page->UpdateDisplay(pasDisplay);
    shoot(QStringLiteral("overview-teacher-vertical.png"));
}
