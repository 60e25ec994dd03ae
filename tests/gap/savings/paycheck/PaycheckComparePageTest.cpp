// The Paycheck Comparison page on the stored federal couple, whose client
// has a paycheck on a 26-period employer file with a prompting and a
// computed local tax: the columns, an edit that reaches the proposed
// paycheck, storage with the client, the options, printing, and the FEGLI
// premium of the client, a FERS employee.

#include "../../windows/GapPdfPrint.h"
#include "../../windows/GapWindowFixture.h"
#include "PaycheckCompareFixture.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "gap/pension/DBCalcFEGLI.h"
#include "gap/pension/FEGLICalculator.h"
#include "gap/savings/paycheck/DBCalcPaycheckCompare.h"
#include "gap/savings/paycheck/RetireMedicareCosts.h"
#include "gap/savings/paycheck/RetirePaycheckDM.h"
#include "gap/savings/paycheck/RetirePaycheckCompare.h"
#include "gap/windows/FederalCalcs.h"
#include "model/tax/storage/dmEmployer.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/foundation/ImageRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QToolButton>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

class PaycheckComparePageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Config().Get<TSetupRetirePaycheck>().ShowPennies = false;
        EmployerID = AddEmployer(QStringLiteral("Springfield Schools"));
        TPayCalcMasterPersons persons(dmMaster());
        TdmPayCalc payCalc(DBAccess(), dmEmployer(), persons);
        payCalc.LoadClient();
        payCalc.AssignNewEmployerFile(csClient, EmployerID);
        payCalc.SaveClient();
        dmMaster().SaveData();
    }
    void TearDown() override
    {
        Config().Get<TSetupRetirePaycheck>().ShowPennies = false;
        GapWindowTest::TearDown();
    }
    int AddEmployer(const QString& aName)
    {
        const int id = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
        {
            auto tx = DB().CreateTransaction(false);
            TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)");
            q.ParamByName("id").SetInteger(id);
            q.ParamByName("name").SetString(aName);
            q.Execute();
            tx->Commit();
        }
        TEmployer er;
        dmEmployer().LoadEmployer(id, er);
        er.EmployerID = id;
        er.EmployerName = aName;
        er.EditorMode = eemAdvanced;
        er.SetPayPerYear(26);
        er.SetWithholdingTable(wtBiWeekly);
        er.TSA().SetPreTaxContribMethod(ecmPercent);
        dmEmployer().SaveEmployer(er);
        return id;
    }
    TframePaychecCompare* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("Paycheck Comparison"));
        Settle();
        return dynamic_cast<TframePaychecCompare*>(calcs->ActiveCalculator());
    }
    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    static void Type(QDoubleSpinBox* aEditor, double aValue)
    {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
        Settle();
    }

    int EmployerID = 0;
};

} // namespace

TEST_F(PaycheckComparePageTest, TheClientsPaycheckTodayAndProposedFromTheStoredEmployerFile)
{
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(LoadGlyphFromResource(TframePaychecCompare::ClassInfo()->ImageName(cis32x32)).isNull());
    EXPECT_FALSE(page->GetDataChanged()) << "loading is no change";
    TframeRetirePaychecksCompare& frame = page->Frame();
    TRetirePaycheckCompareCalc& calc = frame.Calc();
    EXPECT_EQ(calc.GetCompareType(), rpctContrib);
    EXPECT_EQ(calc.Inputs.Columns[PaycheckClient].EmployerID, EmployerID);
    EXPECT_EQ(frame.EmployerSelector(PaycheckClient)->currentText(), QStringLiteral("Springfield Schools"));
    EXPECT_TRUE(frame.ColumnShown(rpctClientProp));
    EXPECT_FALSE(frame.ColumnShown(rpctRetire));
    // The federal couple's client earns 10,000.00 a month: the analysis's 12 periods apply.
    const int income = frame.LineOfRow(pitIncome);
    EXPECT_EQ(Window->RetireCalcs().Client().PayrollIncome(), Currency(10000));
    EXPECT_EQ(frame.CellText(income, rpctClient), calc.Money(Currency(10000)));
    EXPECT_EQ(calc.Paycheck(PaycheckClient).ActualPayPerYear(), 12);

    // A higher pre-tax percent in the proposed column lowers its take-home pay at once.
    const Currency before = calc.PropPaycheck(0).NetPay();
    auto* percent = qobject_cast<QDoubleSpinBox*>(frame.CellEditor(frame.LineOfRow(pitPreTax1Percent), rpctClientProp));
    ASSERT_NE(percent, nullptr);
    Type(percent, 8);
    EXPECT_TRUE(page->GetDataChanged());
    EXPECT_EQ(calc.PropPaycheck(0).TSADollarCalc(), Currency(800));
    EXPECT_LT(calc.PropPaycheck(0).NetPay(), before);
    EXPECT_EQ(frame.CellText(frame.LineOfRow(pitNetPay), rpctClientProp), calc.Money(calc.PropPaycheck(0).NetPay()));
    EXPECT_EQ(frame.CellText(frame.LineOfRow(pitChangeInPay), rpctClientProp),
              calc.Money(calc.PropPaycheck(0).NetPay() - calc.Paycheck(0).NetPay()));

    // Saved with the client, it comes back.
    SaveThroughMainWindow();
    EXPECT_FALSE(page->GetDataChanged());
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Frame().Calc().Inputs.Proposed[0].PreTax1Percent, 8);
    EXPECT_EQ(page->Frame().Calc().PropPaycheck(0).TSADollarCalc(), Currency(800));
}

TEST_F(PaycheckComparePageTest, ShowPenniesSwitchesEveryAmountAndPersists)
{
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TframeRetirePaychecksCompare& frame = page->Frame();
    const int income = frame.LineOfRow(pitIncome);
    EXPECT_FALSE(frame.CellText(income, rpctClient).contains(QLatin1Char('.')));
    page->PenniesButton(true)->click();
    Settle();
    EXPECT_TRUE(Config().Get<TSetupRetirePaycheck>().ShowPennies);
    EXPECT_TRUE(frame.CellText(income, rpctClient).endsWith(QStringLiteral(".00"))) << frame.CellText(income, rpctClient).toStdString();
    EXPECT_TRUE(frame.CellText(frame.LineOfRow(pitNetPay), rpctClientProp).contains(QLatin1Char('.')));
    EXPECT_TRUE(frame.MedicareCosts().ShowPennies());
    TMemIniFile settings;
    Config().Get<TSetupRetirePaycheck>().SaveSettings(settings);
    EXPECT_TRUE(settings.ReadBool(QStringLiteral("RetirePaycheck"), QStringLiteral("ShowPennies"), false));
    EXPECT_FALSE(page->GetDataChanged()) << "an option is no change of the client's data";
}

// The retirement comparison prints through the print window, every figure the
// window shows included.
TEST_F(PaycheckComparePageTest, TheRetirementComparisonPrintsThroughThePrintWindow)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.SetCompareType(rpctPreAndRetireChecks);
    frame.EmployerSelector(PaycheckRetire)->setCurrentIndex(frame.EmployerSelector(PaycheckRetire)->findData(EmployerID));
    Settle();
    EXPECT_FALSE(frame.ReadyToPrint()) << "the spouse takes part and has no employer file yet";
    frame.EmployerSelector(PaycheckSpouse)->setCurrentIndex(frame.EmployerSelector(PaycheckSpouse)->findData(EmployerID));
    Settle();
    ASSERT_TRUE(frame.ReadyToPrint());
    EXPECT_TRUE(frame.ColumnShown(rpctRetire));
    Window->resize(1500, 950);
    Window->show();
    Settle();
    QTemporaryDir out;
    const QString text =
        GapPrintToPdf(*Window, {QStringLiteral("2035")}, out.filePath(QStringLiteral("gap-paycheck.pdf"))).join('\n');
    // Every figure the window shows is in the printed report.
    const QString flat = QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QStringList figures;
    for (QLabel* label : frame.findChildren<QLabel*>()) {
        const QString shown = label->text().trimmed();
        if (label->isVisible() && shown.contains(QRegularExpression(QStringLiteral("\\d"))) && !shown.startsWith('<'))
            figures << shown;
    }
    ASSERT_GT(figures.size(), 10);
    for (const QString& figure : figures)
        EXPECT_TRUE(flat.contains(figure)) << figure.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Paycheck Comparison")));
    // The column captions wrap in their narrow columns (each whole and none
    // over another: TheColumnCaptionsPrintInsideTheirColumns).
    EXPECT_TRUE(text.contains(QStringLiteral("Retirement")));
    EXPECT_TRUE(text.contains(QStringLiteral("Spouse's")));
    EXPECT_TRUE(text.contains(QStringLiteral("Estimated")));
    EXPECT_TRUE(text.contains(TdmRetirePaycheck::HeaderText(0).left(60))) << "the couple's introduction";
    EXPECT_TRUE(text.contains(QStringLiteral("Net Take Home Pay")));
    EXPECT_TRUE(text.contains(frame.Calc().Money(Currency(10000)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Federal Withholding Options"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("illustrative purposes only")));
}

// Collapsed, the taxes' header shows each column's total withholding, the
// estimated monthly one too: the client's 10,000 a month is already monthly
// and the spouse earns nothing, so the monthly total is the client's.
TEST_F(PaycheckComparePageTest, TheCollapsedTaxesShowTheMonthlyTotalWithholding)
{
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.SetCompareType(rpctPreAndRetireChecks);
    frame.EmployerSelector(PaycheckSpouse)->setCurrentIndex(frame.EmployerSelector(PaycheckSpouse)->findData(EmployerID));
    Settle();
    ASSERT_TRUE(frame.ColumnShown(rpctMonthly));
    const TRetirePaycheckCompareCalc& calc = frame.Calc();
    ASSERT_GT(calc.Paycheck(PaycheckClient).TotalTaxCalc(), Currency());
    ASSERT_EQ(calc.Paycheck(PaycheckSpouse).TotalTaxCalc(), Currency());
    for (bool expanded : {false, true, false}) {
        frame.SetExpanded(expanded, false, false, false);
        Settle();
        const int line = frame.LineOfRow(pitTotalTax);
        ASSERT_GE(line, 0) << expanded;
        EXPECT_EQ(frame.CellText(line, rpctClient), expanded ? QString() : calc.Money(calc.Paycheck(PaycheckClient).TotalTaxCalc()));
        EXPECT_EQ(frame.CellText(line, rpctMonthly), frame.CellText(line, rpctClient)) << "expanded " << expanded;
    }
}

// The column captions of both comparisons wrap in their columns: no word of
// the printed page lies over another (a caption wider than its column ran
// into the next one's, "Current Paycheckoposed Paycheck").
TEST_F(PaycheckComparePageTest, TheColumnCaptionsPrintInsideTheirColumns)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TframeRetirePaychecksCompare& frame = page->Frame();
    Window->resize(1500, 950);
    Window->show();
    Settle();
    QTemporaryDir out;
    // Every caption ends in "Paycheck", "Estimated Monthly Paycheck" on three lines.
    struct Case { const char* Name; TRetirePaycheckCompareType Type; const char* Caption; int Captions; } cases[] = {
        {"contributions", rpctContrib, "Proposed", 2},
        {"retirement", rpctPreAndRetireChecks, "Retirement", 4},
    };
    for (const Case& k : cases) {
        frame.SetCompareType(k.Type);
        for (int slot : {PaycheckRetire, PaycheckSpouse})
            if (k.Type == rpctPreAndRetireChecks)
                frame.EmployerSelector(slot)->setCurrentIndex(frame.EmployerSelector(slot)->findData(EmployerID));
        Settle();
        ASSERT_TRUE(frame.ReadyToPrint()) << k.Name;
        const QString file = out.filePath(QStringLiteral("paycheck-%1.pdf").arg(QString::fromLatin1(k.Name)));
        GapPrintToPdf(*Window, {QStringLiteral("2035")}, file);
        bool found = false;
        for (const std::vector<TGapPdfWord>& page : GapPdfWords(file)) {
            const auto caption = std::find_if(page.begin(), page.end(),
                                              [&k](const TGapPdfWord& w) { return w.Text == QLatin1String(k.Caption); });
            if (caption == page.end())
                continue;
            found = true;
            // The captions' lines and the table below them; the page's title block is not the table's.
            std::vector<TGapPdfWord> words;
            std::copy_if(page.begin(), page.end(), std::back_inserter(words),
                         [top = caption->Box.top() - 24](const TGapPdfWord& w) { return w.Box.top() >= top; });
            const auto gross = std::find_if(words.begin(), words.end(),
                                            [](const TGapPdfWord& w) { return w.Text == QLatin1String("Gross"); });
            ASSERT_NE(gross, words.end()) << k.Name;
            EXPECT_EQ(std::count_if(words.begin(), words.end(),
                                    [&gross](const TGapPdfWord& w) {
                                        return w.Text == QLatin1String("Paycheck") && w.Box.bottom() < gross->Box.top();
                                    }),
                      k.Captions)
                << k.Name << ": every caption whole";
            for (std::size_t i = 0; i < words.size(); ++i)
                for (std::size_t j = i + 1; j < words.size(); ++j) {
                    const QRectF both = words[i].Box.intersected(words[j].Box);
                    EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                        << k.Name << ": \"" << words[i].Text.toStdString() << "\" over \"" << words[j].Text.toStdString() << '"';
                }
        }
        EXPECT_TRUE(found) << k.Name;
    }
}

TEST_F(PaycheckComparePageTest, TheFERSClientsFEGLIPremiumFollowsTheEmployerFilesPayPeriods)
{
    Open();
    TSetupRetirePaycheck setup;
    setup.UseERFilePayPerYear = true;
    TRetirePaycheckCompareCalc calc(Window->RetireCalcs(), setup);
    TEmployer er;
    er.SetPayPerYear(24);
    calc.OnGetEmployer = [&er](int) { return &er; };
    calc.Inputs.Columns[PaycheckClient].EmployerID = 1;
    Window->RetireCalcs().Client().SetPayPerYear(26);
    Currency premium(100);
    calc.OnRequestFEGLICosts = [&premium](TClientSpouse aCS, Currency& aCurrent, Currency& aRetire) {
        aCurrent = aCS == csClient ? premium : Currency();
        aRetire = Currency(40);
    };
    ASSERT_TRUE(calc.IsFEGLIPerson(0));
    calc.UpdatePaychecks();
    // 100.00 a bi-weekly paycheck paid over 24 checks: 100 × 26 / 24.
    EXPECT_EQ(calc.FEGLICost(0).Current, Currency(108.33));
    EXPECT_EQ(calc.Paycheck(PaycheckClient).FEGLIDollar(), Currency(108.33));
    EXPECT_TRUE(calc.GetRowVisible(pitFEGLI));
    // 10.74 × 26 / 24 is 11.635 exactly: to the even cent.
    premium = Currency(10.74);
    calc.UpdatePaychecks();
    EXPECT_EQ(calc.FEGLICost(0).Current, Currency(11.64));
    // Without a handler the premiums are 0.
    calc.OnRequestFEGLICosts = {};
    calc.UpdatePaychecks();
    EXPECT_EQ(calc.FEGLICost(0).Current, Currency());
}

// The page with every section open, the retirement comparison for the
// couple and the Medicare window beside it; skipped unless
// ZARQ_SCREENSHOT_DIR names a folder (run under xvfb-run).
TEST_F(PaycheckComparePageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1500, 950);
    Window->show();
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.SetExpanded(true, true, true, true);
    Settle();
    ASSERT_TRUE(Window->grab().save(QDir(dir).filePath(QStringLiteral("paycheck-contrib.png"))));
    frame.SetCompareType(rpctPreAndRetireChecks);
    for (int c : {PaycheckSpouse, PaycheckRetire})
        frame.EmployerSelector(c)->setCurrentIndex(frame.EmployerSelector(c)->findData(EmployerID));
    Settle();
    ASSERT_TRUE(Window->grab().save(QDir(dir).filePath(QStringLiteral("paycheck-retire.png"))));
    frame.MedicareButton()->click();
    Settle();
    ASSERT_TRUE(frame.MedicareCosts().isVisible());
    ASSERT_TRUE(frame.MedicareCosts().grab().save(QDir(dir).filePath(QStringLiteral("paycheck-medicare.png"))));
}

TEST_F(PaycheckComparePageTest, ThePre2020FormDropsHeadOfHouseholdAndItsNewFormEditors)
{
    Config().Get<TSetupRetirePaycheck>().AllowPre2020W4 = true;
    struct TReset
    {
        ~TReset() { Config().Get<TSetupRetirePaycheck>().AllowPre2020W4 = false; }
    } reset;
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.ConfigChanged();
    frame.SetExpanded(true, true, false, false);
    const auto editor = [&frame](TPaycheckDetail aDetail) {
        return frame.CellEditor(frame.LineOfDetail(plkFedDetail, aDetail), rpctClient);
    };
    auto* status = qobject_cast<QComboBox*>(editor(pdStatus));
    auto* pre2020 = qobject_cast<QComboBox*>(editor(pdUsePre2020));
    ASSERT_TRUE(status && pre2020);
    const TTaxYear* year = TRetirePaycheckCompareCalc::FederalTaxYear();
    ASSERT_NE(year, nullptr);
    const auto items = [status] {
        QStringList list;
        for (int i = 0; i < status->count(); ++i)
            list << status->itemText(i);
        return list;
    };
    const QStringList all = items();
    const bool hasHead = std::any_of(all.begin(), all.end(), [](const QString& s) { return s.startsWith(QLatin1Char('H')); });
    ASSERT_TRUE(hasHead) << all.join(", ").toStdString();
    status->setCurrentIndex(0);
    emit status->activated(0);
    QApplication::processEvents();
    const QString chosen = status->currentText();
    EXPECT_TRUE(editor(pdMultiJobs)->isEnabled());
    EXPECT_EQ(editor(pdAllow), nullptr) << "allowances only with the pre-2020 form";

    pre2020->setCurrentIndex(1);
    emit pre2020->activated(1);
    QApplication::processEvents();
    EXPECT_TRUE(frame.Calc().Paycheck(PaycheckClient).FedUsePre2020W4());
    const QStringList old = items();
    EXPECT_EQ(std::any_of(old.begin(), old.end(), [](const QString& s) { return s.startsWith(QLatin1Char('H')); }),
              year->TaxYearID() <= 809);
    EXPECT_FALSE(editor(pdMultiJobs)->isEnabled());
    EXPECT_FALSE(editor(pdAddDeduct)->isEnabled());
    ASSERT_NE(editor(pdAllow), nullptr);
    EXPECT_TRUE(editor(pdAllow)->isEnabled());

    pre2020->setCurrentIndex(0);
    emit pre2020->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(items(), all);
    EXPECT_EQ(status->currentText(), chosen) << "a status still listed stays chosen";
    EXPECT_TRUE(editor(pdMultiJobs)->isEnabled());
}

// At the window's size of the screenshots the retirement comparison shows down to its
// last row without scrolling: the grid fills the page beside the options' tab.
TEST_F(PaycheckComparePageTest, TheNetTakeHomePayRowShowsWithoutScrolling)
{
    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1500, 950);
    Window->show();
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.SetCompareType(rpctPreAndRetireChecks);
    for (int c : {PaycheckSpouse, PaycheckRetire})
        frame.EmployerSelector(c)->setCurrentIndex(frame.EmployerSelector(c)->findData(EmployerID));
    Settle();
    QLabel* net = nullptr;
    for (QLabel* label : frame.findChildren<QLabel*>())
        if (label->text() == QLatin1String("Net Take Home Pay") && label->isVisible())
            net = label;
    ASSERT_NE(net, nullptr);
    auto* scroll = frame.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const QRect row(net->mapTo(scroll->viewport(), QPoint(0, 0)), net->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(row))
        << "row at y " << row.top() << ".." << row.bottom() << ", visible area " << scroll->viewport()->height()
        << " of a page " << page->height() << " high";
    EXPECT_GT(frame.height(), page->height() * 9 / 10);
}
// The FERS client's stored FEGLI elections reach the comparison even when the FEGLI page
// has not been shown in the window yet.
TEST_F(PaycheckComparePageTest, TheStoredFEGLIElectionsReachTheComparisonBeforeTheFEGLIPageShows)
{
    TfrmGapAnalysis& w = Open();
    w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Federal Employee Group Life Insurance"));
    Settle();
    auto* fegli = dynamic_cast<TfrmDBCalcFEGLI*>(calcs->ActiveCalculator());
    ASSERT_NE(fegli, nullptr);
    auto* basic = qobject_cast<QCheckBox*>(fegli->Calculator().Editor(QLatin1String("chkBasicCoverage")));
    ASSERT_NE(basic, nullptr);
    basic->setChecked(!basic->isChecked());
    basic->setChecked(true);
    Settle();
    const Currency current = fegli->GetCurrentPaycheckCost(csClient);
    const Currency retire = fegli->GetRetireMonthlyCost(csClient);
    ASSERT_GT(current, Currency());
    ASSERT_GT(retire, Currency());
    SaveThroughMainWindow();

    TframePaychecCompare* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TframeRetirePaychecksCompare& frame = page->Frame();
    frame.SetCompareType(rpctPreAndRetireChecks);
    for (int c : {PaycheckSpouse, PaycheckRetire})
        frame.EmployerSelector(c)->setCurrentIndex(frame.EmployerSelector(c)->findData(EmployerID));
    Settle();
    EXPECT_EQ(frame.Calc().FEGLICost(0).Current, current);
    EXPECT_EQ(frame.Calc().FEGLICost(0).Retire, retire);
    EXPECT_EQ(frame.Calc().Paycheck(PaycheckClient).FEGLIDollar(), current);
    EXPECT_EQ(frame.Calc().Paycheck(PaycheckRetire).FEGLIDollar(), retire);
}
