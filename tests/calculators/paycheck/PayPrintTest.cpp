#include "PayCalculatorFixture.h"
#include "PayReportPrint.h"

#include "calculators/paycheck/print/PayPrintDM.h"
#include "foundation/types/Exceptions.h"
#include "model/tax/employer/Employer.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {

class PayPrintTest : public PayCalculatorTest
{
protected:
    void SetUp() override
    {
        PayCalculatorTest::SetUp();
        SavedBold = Pay->ReportBoldValues;
        SavedRight = Pay->ShowQuickGapOnRightInreport;
        SavedWithholding = Pay->PaycheckReportWithholding;
    }
    void TearDown() override
    {
        Pay->ReportBoldValues = SavedBold;
        Pay->ShowQuickGapOnRightInreport = SavedRight;
        Pay->PaycheckReportWithholding = SavedWithholding;
        PayCalculatorTest::TearDown();
    }
    // The window open on the stored client with proposal 1 at a TSA deposit of aProposedTSA.
    TfrmPayCalc& OpenWithProposal(double aProposedTSA)
    {
        TfrmPayCalc& w = Open();
        Type(*w.CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1), aProposedTSA);
        return w;
    }
    TdmPayPrint& Prepare(TfrmPayCalc& aWindow)
    {
        EXPECT_TRUE(aWindow.PreparePrint());
        return *aWindow.PayPrint();
    }
    static int RowOf(const TdmPayPrint& aPrint, const QString& aPrompt)
    {
        for (int i = 0; i < aPrint.PaycheckValues().Count(); ++i)
            if (aPrint.CalcsValue(i, QStringLiteral("Prompt")).toString() == aPrompt ||
                aPrint.CalcsValue(i, QStringLiteral("IndentPrompt")).toString() == aPrompt)
                return i;
        return -1;
    }
    static QStringList Prompts(const TdmPayPrint& aPrint)
    {
        QStringList lines;
        for (int i = 0; i < aPrint.PaycheckPrompts().Count(); ++i) {
            const TZARQReportPrompt& p = aPrint.PaycheckPrompts().At(i);
            lines << (p.IsHeader() || p.IsNotation() ? p.Header()
                                                     : (p.IsData() ? p.IndentedPrompt() : p.Prompt()) + "=" + p.Value());
        }
        return lines;
    }

    TPayReportBoldValues SavedBold = pbvCalcs;
    bool SavedRight = false;
    TPaycheckReportWithholding SavedWithholding = prwCopyUI;
};

TEST_F(PayPrintTest, ReportsAreOfferedByTheirWordsAndTheViewsShown)
{
    struct TCase
    {
        QString Type;
        QStringList Words;
        TPayReportViews Views;
        TZARQReportEnabled Answer;
    };
    TPayReportViews editor;
    editor.VisiblePaycheckCount = 2;
    TPayReportViews three = editor;
    three.VisiblePaycheckCount = 3;
    TPayReportViews after1040 = three;
    after1040.LastEditor1040 = true;
    after1040.Showing1040 = true;
    TPayReportViews projections = three;
    projections.ShowingProjections = true;
    TPayReportViews withCostToWait = projections;
    withCostToWait.CostToWaitRegistered = true;
    const QList<TCase> cases = {
        {"GAP", {}, editor, treUnassigned},
        {"paycheck", {}, editor, treTrue},
        {"PAYCHECK", {"PAYCHECK_ONLY"}, editor, treTrue},
        {"PAYCHECK", {"PAYCHECK_ONLY"}, projections, treFalse},
        {"PAYCHECK", {"NOT1040"}, editor, treTrue},
        {"PAYCHECK", {"NOT1040"}, after1040, treFalse},
        {"PAYCHECK", {"NOT1040"}, projections, treTrue},
        {"PAYCHECK", {"1040"}, after1040, treTrue},
        {"PAYCHECK", {"1040"}, editor, treFalse},
        {"PAYCHECK", {"NOT1040", "3CHECKS"}, editor, treFalse},
        {"PAYCHECK", {"NOT1040", "3CHECKS"}, three, treTrue},
        {"PAYCHECK", {"NOT1040", "3CHECKS"}, projections, treFalse},
        {"PAYCHECK", {"PAYPROJ"}, editor, treFalse},
        {"PAYCHECK", {"PAYPROJ"}, projections, treTrue},
        {"PAYCHECK", {"PAYPROJ", "ZEROPERCENT"}, projections, treFalse},
        {"PAYCHECK", {"PAYPROJ", "COSTTOWAIT"}, projections, treFalse},
        {"PAYCHECK", {"PAYPROJ", "COSTTOWAIT"}, withCostToWait, treTrue},
        {"PAYCHECK", {"PAYPROJ", "COSTTOWAIT"}, editor, treFalse},
        // A word is a whole entry, not part of one.
        {"PAYCHECK", {"NOT1040X"}, editor, treFalse},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PaycheckReportEnabled(c.Type, c.Words, c.Views), c.Answer)
            << c.Type.toStdString() << " " << c.Words.join('|').toStdString();
}

TEST_F(PayPrintTest, ReportNamesTakeTheIllustrationNames)
{
    EXPECT_EQ(PaycheckReportName("%FOCUSED% vs. %SECONDARY%", pitCurrent, pitProposed1, pitProposed2),
              "Current vs. Proposed #1");
    EXPECT_EQ(PaycheckReportName("%FOCUSED%, %SECONDARY% and %TERTIARY% (%FOCUSED%)", pitProposed2, pitMaximum,
                                 pitProposed1),
              "Proposed #2, Quick Max and Proposed #1 (%FOCUSED%)");
    EXPECT_EQ(PaycheckReportName("Paycheck Comparison", pitProposed2, pitMaximum, pitProposed1), "Paycheck Comparison");

    StoreClient(2800);
    TfrmPayCalc& w = Open();
    QString name = QStringLiteral("%FOCUSED% vs. %SECONDARY%");
    EXPECT_EQ(w.GetEnableReport("PAYCHECK", "Paycheck Analysis", name, {"PAYCHECK_ONLY"}), treTrue);
    EXPECT_EQ(name, PaycheckIllustrationTypeText[w.ActiveIllustration()] + " vs. Proposed #1");
    // A report not offered keeps its name.
    name = QStringLiteral("%FOCUSED%");
    EXPECT_EQ(w.GetEnableReport("PAYCHECK", "Paycheck Analysis", name, {"1040"}), treFalse);
    EXPECT_EQ(name, "%FOCUSED%");
}

TEST_F(PayPrintTest, ColumnTitlesFollowTheQuickMaxPlacement)
{
    StoreClient(2800);
    TfrmPayCalc& w = OpenWithProposal(300);
    struct TCase
    {
        bool QuickMaxRight;
        TPaycheckIllustrationType Second, Third;
        QStringList Titles;  // 1 to 4
        QString SecondaryName, TertiaryName;
    };
    const QList<TCase> cases = {
        {false, pitMaximum, pitProposed1, {"Current", "Quick Max", "Proposed #1", "Proposed #2"}, "Quick Max", "Proposed #1"},
        {false, pitProposed1, pitProposed2, {"Current", "Quick Max", "Proposed #1", "Proposed #2"}, "Proposed #1", "Proposed #2"},
        {true, pitMaximum, pitProposed1, {"Current", "Proposed #1", "Proposed #2", "Quick Max"}, "Proposed #1", "Quick Max"},
        {true, pitProposed1, pitProposed2, {"Current", "Proposed #1", "Proposed #2", "Quick Max"}, "Proposed #1", "Proposed #2"},
    };
    TdmPayPrint& print = Prepare(w);
    for (const TCase& c : cases) {
        Pay->ShowQuickGapOnRightInreport = c.QuickMaxRight;
        print.PreparePrint(csClient, pitCurrent, c.Second, c.Third, false, ptdmDetails);
        QStringList titles;
        for (int i = 1; i <= 4; ++i)
            titles << print.CalcsValue(0, QStringLiteral("Title%1").arg(i)).toString();
        EXPECT_EQ(titles, c.Titles);
        EXPECT_EQ(print.CalcsValue(0, "secondaryname").toString(), c.SecondaryName);
        EXPECT_EQ(print.CalcsValue(0, "TertiaryName").toString(), c.TertiaryName);
        // Outside the 1040 view only four columns carry values.
        EXPECT_EQ(print.CalcsValue(RowOf(print, "Net Pay"), "Value5").toString(), QString());
    }
}

TEST_F(PayPrintTest, ComparisonRowsCarryTheModelsFiguresAndTheirSigns)
{
    StoreClient(2800);
    TfrmPayCalc& w = OpenWithProposal(300);
    Pay->ShowQuickGapOnRightInreport = false;
    Pay->PaycheckReportWithholding = prwDetails;
    TdmPayPrint& print = Prepare(w);
    TPaycheck& cur = w.PayCalcs().Paycheck(csClient, pitCurrent);
    TPaycheck& prop = w.PayCalcs().Paycheck(csClient, pitProposed1);
    ASSERT_EQ(print.ColumnScenario(3), pitProposed1);

    // The proposal of the same inputs, figured apart from the window.
    TPaycheck same;
    same.Assign(cur);
    same.SetEmployer(cur.Employer());
    same.SetTSADollar(Currency(300));
    ASSERT_EQ(prop.THP(), same.THP());
    const int net = RowOf(print, "Net Pay");
    ASSERT_GE(net, 0);
    EXPECT_EQ(print.CalcsValue(net, "Value1").toString(), TdmPayPrint::Money(cur.THP()));
    EXPECT_EQ(print.CalcsValue(net, "Value3").toString(), TdmPayPrint::Money(same.THP()));

    // A larger pre-tax deposit: taxes fall (a saving) and take-home pay falls (a negative change).
    const int change = RowOf(print, "Change in Take Home Pay");
    const int savings = RowOf(print, "Tax Savings");
    ASSERT_GE(change, 0);
    ASSERT_GE(savings, 0);
    EXPECT_EQ(print.CalcsValue(change, "Value1").toString(), QString());
    EXPECT_EQ(print.CalcsValue(savings, "Value1").toString(), QString());
    ASSERT_LT(same.THP(), cur.THP());
    ASSERT_LT(same.TotalTaxCalc(), cur.TotalTaxCalc());
    EXPECT_EQ(print.CalcsValue(change, "Value3").toString(), TdmPayPrint::Money(same.THP() - cur.THP()));
    EXPECT_EQ(print.CalcsValue(savings, "Value3").toString(),
              TdmPayPrint::Money(cur.TotalTaxCalc() - same.TotalTaxCalc()));
    EXPECT_DOUBLE_EQ(print.CalcsValue(0, "CITHP3").toDouble(), (same.THP() - cur.THP()).ToDouble());
    EXPECT_DOUBLE_EQ(print.CalcsValue(5, "CITHP3").toDouble(), (same.THP() - cur.THP()).ToDouble());
    EXPECT_DOUBLE_EQ(print.CalcsValue(0, "CITHP1").toDouble(), 0.0);

    // The same rows and counts after a second preparation.
    const int rows = print.PaycheckValues().Count();
    const int lines = print.PaycheckPrompts().Count();
    Prepare(w);
    EXPECT_EQ(print.PaycheckValues().Count(), rows);
    EXPECT_EQ(print.PaycheckPrompts().Count(), lines);
}

TEST_F(PayPrintTest, BoldValuesAndTheFootnoteFollowTheSetting)
{
    StoreClient(2800);
    TfrmPayCalc& w = OpenWithProposal(300);
    struct TCase
    {
        TPayReportBoldValues Setting;
        bool GrossBold, TaxableBold;
        QString Footnote;
    };
    const QString w4 = "The federal withholding taxes are calculated using the tables for the Form W-4 filed after 2019.";
    const QList<TCase> cases = {
        {pbvData, true, false, "Data fields are bolded. " + w4},
        {pbvCalcs, false, true, "Calculated values are bolded. " + w4},
        {pbvNone, false, false, w4},
    };
    for (const TCase& c : cases) {
        Pay->ReportBoldValues = c.Setting;
        TdmPayPrint& print = Prepare(w);
        const int gross = RowOf(print, "Gross Income/Paycheck");
        const int taxable = RowOf(print, "Total Taxable");
        ASSERT_GE(gross, 0);
        ASSERT_GE(taxable, 0);
        EXPECT_EQ(print.CalcsValue(gross, "Value1Bold").toBool(), c.GrossBold);
        EXPECT_EQ(print.CalcsValue(gross, "SecondaryValueBold").toBool(), c.GrossBold);
        EXPECT_EQ(print.CalcsValue(taxable, "Value3Bold").toBool(), c.TaxableBold);
        EXPECT_EQ(print.CalcsValue(-1, "Footnote").toString(), c.Footnote);
    }
    // The proposal's TSA entered in dollars is data; its percent is figured.
    Pay->ReportBoldValues = pbvData;
    TdmPayPrint& print = Prepare(w);
    const int tsa = RowOf(print, w.ActivePaycheck().Employer()->TSA().FundName());
    ASSERT_GE(tsa, 0);
    EXPECT_TRUE(print.CalcsValue(tsa, "Value3Bold").toBool());
    EXPECT_FALSE(print.CalcsValue(tsa + 1, "Value3Bold").toBool());
    EXPECT_TRUE(print.CalcsValue(tsa, "BoldPrompt").toBool());
    EXPECT_FALSE(print.CalcsValue(tsa, "ShowBottomLine").toBool());
}

TEST_F(PayPrintTest, ADepositOverTheCatchUpMaximumIsLightRedInItsColumnOnly)
{
    StoreClient(2800);
    TfrmPayCalc& w = OpenWithProposal(5000);
    TdmPayPrint& print = Prepare(w);
    ASSERT_TRUE(w.PayCalcs().Paycheck(csClient, pitProposed1).TSAExceedsMACWithCatchups());
    const int tsa = RowOf(print, w.ActivePaycheck().Employer()->TSA().FundName());
    ASSERT_GE(tsa, 0);
    for (int row : {tsa, tsa + 1}) {
        EXPECT_EQ(print.CalcsValue(row, "Color3").toInt(), 0x9090FF);
        EXPECT_EQ(print.CalcsValue(row, "Color1").toInt(), int(clNone));
    }
}

TEST_F(PayPrintTest, TheDisclaimerNamesTheCatchUpsOfThePlansOffered)
{
    const QString opening =
        "Values in parentheses represent negative values.  \"Quick Max\" is an estimate of the maximum allowable "
        "contribution per-paycheck to a retirement plan on an annual basis and does not take in to consideration "
        "year-to-date contributories";
    const QString closing =
        "\r\n\r\nFor illustrative purposes only.  No representation or warranty as to the accuracy of the figures "
        "provided in this report has been made.  None of the information in this document should be considered "
        "tax or legal advice.  Therefore, you should consult your tax or legal advisor for information concerning "
        "your individual situation before investing.";
    const QString catchUps = ", nor catch-up provisions that may be available in certain retirement plan products "
                             "(specifically ";
    struct TCase
    {
        int TSAFund;     // 1: 401(k), 4: 403(b)
        int SecondFund;  // 0: the second plan hidden, 2: 457(b)
        QString Middle;
    };
    const QList<TCase> cases = {
        {1, 0, ""},
        {4, 0, catchUps + "the 402(g)(7) catch-up available in 403(b) plans)"},
        {1, 2, catchUps + "the double-up option available in 457 plans)"},
        {4, 2, catchUps + "the 402(g)(7) catch-up available in 403(b) plans or the double-up option available in 457 plans)"},
    };
    for (const TCase& c : cases) {
        EmployerID = AddEmployer(QStringLiteral("Plan %1-%2").arg(c.TSAFund).arg(c.SecondFund), [&c](TEmployer& aEmployer) {
            aEmployer.TSA().SetFundTypeID(c.TSAFund);
            if (c.SecondFund > 0)
                aEmployer.Four57().SetFundTypeID(c.SecondFund);
            aEmployer.HiddenFields().SetHide457(c.SecondFund == 0);
        });
        StoreClient(2800);
        const QString text = Prepare(Open()).Disclaimer();
        EXPECT_TRUE(text.startsWith(opening + c.Middle + ". Taxes are calculated using the ")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(" withholding tables." + closing)) << text.toStdString();
    }
}

TEST_F(PayPrintTest, InputLinesListTheCurrentPaycheck)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    TdmPayPrint& print = Prepare(w);
    const QStringList lines = Prompts(print);
    const QString fund = w.ActivePaycheck().Employer()->TSA().FundName();
    EXPECT_EQ(lines.value(0), "Employer=Lakeside Schools");
    EXPECT_TRUE(lines.contains("Gross Income per Paycheck=" + TdmPayPrint::Money(Currency(2800))))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(fund + "=" + TdmPayPrint::Money(Currency(150)))) << lines.join('\n').toStdString();
    // The employer adds nothing, and the settings ask to say so under the plan.
    EXPECT_EQ(lines.value(lines.indexOf(fund + "=" + TdmPayPrint::Money(Currency(150))) + 1),
              "The employer does not contribute to the retirement plan.");
    // A new paycheck takes the default client setting, ticked unless changed.
    EXPECT_TRUE(lines.contains("Multiple Jobs/Spouse Works=Yes"));
    EXPECT_FALSE(lines.contains("W-4 Allowances=0"));
    EXPECT_GT(print.ConfigValue("Header2ClmRowCount").toInt(), 0);
    EXPECT_EQ(print.ConfigValue("topmargin").toDouble(), 0.0);
    try {
        print.ConfigValue("Title1");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(ExceptionMessage(e), "plPaycheckConfig field undefined: Title1");
    }
}

// The report set printed through the print window to a PDF and read back.
TEST_F(PayPrintTest, TheReportSetPrintsThroughThePrintWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    StoreClient(2800);
    TfrmPayCalc& w = OpenWithProposal(300);
    TPayReportPrint print(w);
    const QString text = print.PrintText({"1335", "1341"}, QStringLiteral("paycheck-reports.pdf"));
    ASSERT_TRUE(print.Errors.isEmpty()) << print.Errors.join('\n').toStdString();
    TPaycheck& cur = w.PayCalcs().Paycheck(csClient, pitCurrent);
    TPaycheck& prop = w.PayCalcs().Paycheck(csClient, pitProposed1);
    for (const QString& expected :
         {QStringLiteral("Paycheck Input Data"), QStringLiteral("Lakeside Schools"), QStringLiteral("Paycheck Comparison"),
          QStringLiteral("Quick Max"), QStringLiteral("Proposed #1"), QStringLiteral("Net Pay"),
          TdmPayPrint::Money(cur.THP()), TdmPayPrint::Money(prop.THP()), TdmPayPrint::Money(prop.THP() - cur.THP()),
          QStringLiteral("Calculated values are bolded."), QStringLiteral("For illustrative purposes only.")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// Each comparison printed from the window alone: its column titles print whole
// and no word of a page lies over another (a title or prompt wider than its
// field would run into the next one).
TEST_F(PayPrintTest, TheComparisonsPrintEveryWordClearOfTheOthers)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    StoreClient(2800);
    TfrmPayCalc& w = OpenWithProposal(300);
    w.CalcsFrame().AddColumn(pcsProposed2);
    QApplication::processEvents();
    ASSERT_EQ(w.CalcsFrame().VisiblePaycheckCount(), 3);
    struct TCase
    {
        const char* ID;
        QList<TPaycheckIllustrationType> Columns;
    };
    const TPaycheckIllustrationType focused = w.ActiveIllustration();
    const TPaycheckIllustrationType second = w.CalcsFrame().Prop1Scenario(), third = w.CalcsFrame().Prop2Scenario();
    const TCase cases[] = {
        {"1341", {pitCurrent, pitMaximum, pitProposed1, pitProposed2}},
        {"1358", {focused, second}},
        {"1359", {focused, second, third}},
    };
    for (const TCase& c : cases) {
        TPayReportPrint print(w);
        ASSERT_TRUE(print.Offered(c.ID)) << c.ID;
        for (const char* other : {"1335", "1341", "1358", "1359"})
            if (QLatin1String(other) != QLatin1String(c.ID))
                print.Deselect({other});
        const QString text = print.PrintText({c.ID}, QStringLiteral("paycheck-%1.pdf").arg(QLatin1String(c.ID)));
        ASSERT_TRUE(print.Errors.isEmpty()) << c.ID << ": " << print.Errors.join('\n').toStdString();
        // The comparison's page (its rows start with the gross income), without the
        // one-point white agent line every page carries under its header.
        std::vector<std::vector<TPayReportPrint::TWord>> pages;
        for (const auto& page : print.Words()) {
            if (std::none_of(page.begin(), page.end(), [](const auto& w) { return w.Text == QLatin1String("Gross"); }))
                continue;
            pages.emplace_back();
            std::copy_if(page.begin(), page.end(), std::back_inserter(pages.back()),
                         [](const auto& w) { return w.Box.height() > 3; });
        }
        ASSERT_EQ(pages.size(), 1u) << c.ID << "\n" << text.toStdString();
        QStringList words;
        for (const auto& page : pages)
            for (const auto& word : page)
                words << word.Text;
        for (TPaycheckIllustrationType column : c.Columns)
            for (const QString& title : QString(PaycheckIllustrationTypeText[column]).split(QLatin1Char(' ')))
                EXPECT_TRUE(words.contains(title)) << c.ID << ": " << title.toStdString() << "\n" << text.toStdString();
        for (const auto& page : pages)
            for (std::size_t i = 0; i < page.size(); ++i)
                for (std::size_t j = i + 1; j < page.size(); ++j) {
                    const QRectF both = page[i].Box.intersected(page[j].Box);
                    EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                        << c.ID << ": \"" << page[i].Text.toStdString() << "\" over \"" << page[j].Text.toStdString() << '"';
                }
    }
}

} // namespace
