// The Gap Analysis' passes over its result pages when it prints: every
// listed page made behind the progress window, then the refresh and data
// passes with their status texts, a cancel ending the data pass.

#include "../windows/GapWindowFixture.h"

#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysisPrinting.h"

namespace {

class TPrintedPage : public TfrmDBCalcBaseFrame
{
public:
    using TfrmDBCalcBaseFrame::TfrmDBCalcBaseFrame;
    void UpdateDisplay(TPensionActionState aState) override
    {
        if (aState == pasPrinting)
            ++PrintRedraws;
        TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    }
    // Asks about one report, as a page with reports of its own does.
    void BeforePrint(const TZARQReportInfoProc& aGetReportInfo) override
    {
        ++DataPasses;
        Chosen = aGetReportInfo && aGetReportInfo(QStringLiteral("1185")).Selected;
    }
    int PrintRedraws = 0;
    int DataPasses = 0;
    bool Chosen = false;
};

TDBCalcFrameClassInfo PrintedClass(const char* aClassName, const char* aPageName, int aOrder, bool aShown)
{
    TDBCalcFrameClassInfo c;
    c.ClassName = QLatin1String(aClassName);
    c.PageName = QLatin1String(aPageName);
    c.PageOrder = aOrder;
    c.GetShowPage = [aShown](TClientSpouse, TPensionActionState, const TRetireCalcs&) { return aShown; };
    return c;
}

class GapPrintPassesTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        for (TDBCalcFrameClassInfo* c : {&First, &Second, &Hidden}) {
            TDBCalcFrameClassInfo* self = c;
            c->Create = [self](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
                return new TPrintedPage(self, aOwner, aAdvanced, aData, aCalcs);
            };
            RegisterDBCalcForm(c);
        }
    }
    void TearDown() override
    {
        Window.reset();
        for (TDBCalcFrameClassInfo* c : {&First, &Second, &Hidden})
            DBCalcFormClasses().Remove(c);
        GapWindowTest::TearDown();
    }
    TframeFederalCalcs& OpenCalcs()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        return *dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
    }
    TPrintedPage* Made(TframeFederalCalcs& aCalcs, const TDBCalcFrameClassInfo& aClass)
    {
        return static_cast<TPrintedPage*>(aCalcs.CalcPages().GetByClass(&aClass));
    }

    TDBCalcFrameClassInfo First = PrintedClass("TfrmPrintFirst", "First Results", 910, true);
    TDBCalcFrameClassInfo Second = PrintedClass("TfrmPrintSecond", "Second Results", 920, true);
    // Shown for neither person: with a spouse it is not made for a print.
    TDBCalcFrameClassInfo Hidden = PrintedClass("TfrmPrintHidden", "Hidden Results", 930, false);
};

} // namespace

TEST_F(GapPrintPassesTest, EveryListedPageIsMadeBehindTheProgressWindowThenRefreshedAndFilled)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    const QStringList links = calcs.LinkCaptions();
    ASSERT_TRUE(links.contains("First Results") && links.contains("Second Results")) << links.join(',').toStdString();
    QStringList progress;
    Window->Printing().OnCreatingPage = [&progress](const QString& aText) { progress << aText; };
    ASSERT_TRUE(Window->PreparePrint());
    const int n = int(links.size());
    ASSERT_EQ(progress.size(), n);
    EXPECT_EQ(progress.first(), QStringLiteral("Creating 1 of %1").arg(n));
    EXPECT_EQ(progress.last(), QStringLiteral("Creating %1 of %1").arg(n));
    ASSERT_NE(Made(calcs, First), nullptr);
    ASSERT_NE(Made(calcs, Second), nullptr);
    EXPECT_EQ(Made(calcs, Hidden), nullptr);
    EXPECT_TRUE(Made(calcs, First)->isHidden() || Made(calcs, First) == calcs.ActiveCalculator());
    // Every page made for the print holds the page's one report data and print options.
    for (const TDBCalcFrameClassInfo* c : {&First, &Second}) {
        ASSERT_NE(calcs.ReportData(), nullptr);
        EXPECT_EQ(Made(calcs, *c)->ReportData, calcs.ReportData());
        EXPECT_EQ(Made(calcs, *c)->PrintCfg, calcs.PrintConfig());
    }

    QStringList status;
    Window->BeforePrint(nullptr, [&status](const QString& aText) { status << aText; }, [] { return false; }, {});
    EXPECT_TRUE(status.contains("Updating Calculations: First Results")) << status.join('\n').toStdString();
    EXPECT_TRUE(status.contains("Updating Data: Second Results"));
    // The report data come last, their option-at-ages recalculations showing their own progress.
    const qsizetype reportData = status.indexOf("Updating Data: Report Data");
    ASSERT_GE(reportData, 0) << status.join('\n').toStdString();
    EXPECT_GT(status.size(), reportData + 1);
    for (qsizetype i = reportData + 1; i < status.size(); ++i)
        EXPECT_TRUE(status[i].startsWith("Calculating Options at Ages: ")) << status[i].toStdString();
    EXPECT_EQ(Made(calcs, First)->PrintRedraws, 1);
    EXPECT_EQ(Made(calcs, Second)->PrintRedraws, 1);
}

TEST_F(GapPrintPassesTest, ACancelAfterTheFirstPageEndsTheDataPass)
{
    OpenCalcs();
    ASSERT_TRUE(Window->PreparePrint());
    QStringList status;
    Window->BeforePrint(nullptr, [&status](const QString& aText) { status << aText; }, [] { return true; }, {});
    QStringList data;
    for (const QString& s : status)
        if (s.startsWith("Updating Data: "))
            data << s;
    ASSERT_EQ(data.size(), 1) << status.join('\n').toStdString();
    EXPECT_FALSE(status.contains("Updating Data: Report Data"));
}

// The print window's answer about each report reaches the pages' data pass.
TEST_F(GapPrintPassesTest, ThePagesAreToldWhichReportsAreChosen)
{
    TframeFederalCalcs& calcs = OpenCalcs();
    ASSERT_TRUE(Window->PreparePrint());
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "chosen" : "not chosen");
        Window->BeforePrint(nullptr, {}, [] { return false; }, [chosen](const QString& aID) {
            return TZARQReportInfo{true, chosen && aID == QLatin1String("1185")};
        });
        for (const TDBCalcFrameClassInfo* c : {&First, &Second}) {
            EXPECT_EQ(Made(calcs, *c)->Chosen, chosen);
            EXPECT_EQ(Made(calcs, *c)->DataPasses, chosen ? 1 : 2);
        }
    }
}
