#include "../PayCalculatorFixture.h"
#include "../PayReportPrint.h"

#include "calculators/paycheck/PayCalcsFrame.h"
#include "calculators/paycheck/fed1040/PayFed1040Values.h"
#include "calculators/paycheck/fed1040/PayFedAnalysis.h"
#include "calculators/paycheck/fed1040/PayFedDialogs.h"
#include "calculators/paycheck/fed1040/PayFedInput.h"
#include "calculators/paycheck/print/PayPrintDM.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/PaySetup.h"
#include "ui/framework/BandedGridView.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Fed1040.h"

#include <QCheckBox>
#include <array>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFormLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

// The 1040 view of the paycheck calculator over a stored single client paid
// 3,000 every two weeks with 150 a check to the 403(b), and no state tax, so
// the estimate can be worked by hand from the 2026 tables.
class Fed1040ViewTest : public PayCalculatorTest
{
protected:
    void SetUp() override
    {
        PayCalculatorTest::SetUp();
        SavedInitial1040 = Pay->Initial1040Ill;
        SavedPrintParts = {Pay->Fed1040PrintData, Pay->Fed1040PrintOverview, Pay->Fed1040PrintBrackets};
        Pay->Initial1040Ill = tfiiProposed1;
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetDOB(DateTime::FromQDate(QDate(1975, 4, 2)));
        cur.SetIncome(Currency(3000));
        cur.SetTSADollar(Currency(150));
        cur.SetStateUsePercent(true);
        cur.SetStatePercent(0);
        pc.ResetCalcedPaychecks(csClient);
        pc.Federal().SetFedStatusAbbr(QStringLiteral("S"));
        pc.SaveClient();
        PayCalc.reset();
    }
    void TearDown() override
    {
        Pay->Initial1040Ill = SavedInitial1040;
        // The print options are settings: a test that unticks one leaves the next its report whole.
        Pay->Fed1040PrintData = SavedPrintParts[0];
        Pay->Fed1040PrintOverview = SavedPrintParts[1];
        Pay->Fed1040PrintBrackets = SavedPrintParts[2];
        PayCalculatorTest::TearDown();
    }
    Tfrm1040Analysis& Open1040()
    {
        TfrmPayCalc& w = Open();
        w.show();
        w.Show1040Analysis();
        return w.Analysis1040();
    }
    static QString Shown(Tframe1040Values& aValues, Tframe1040Values::TValueRow aRow, int aColumn = 0)
    {
        return aValues.ValueLabel(aRow, aColumn)->text();
    }
    static void TypeMoney(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setFocus();
        aEdit.setText(QString::number(aValue, 'f', 0));
        emit aEdit.editingFinished();
    }

    T1040InitialIll SavedInitial1040 = tfiiProposed1;
    std::array<bool, 3> SavedPrintParts{true, true, true};
};

// 2026 Form 1040, single: standard deduction 16,100 (IRS Rev. Proc. 2025-32 /
// P.L. 119-21, irs_standard_deduction.csv); brackets 10 % to 12,400, 12 % to
// 50,400, 22 % to 105,700 (irs_1040_brackets.csv). Wages 26 x 3,000 = 78,000
// less 26 x 150 of 403(b) deferrals = 74,100.
TEST_F(Fed1040ViewTest, EstimateWorkedByHandWithAndWithoutItemising)
{
    Tfrm1040Analysis& a = Open1040();
    ASSERT_TRUE(a.ShowingInput());
    a.ShowCalcs();
    QCoreApplication::processEvents();
    Tframe1040Values& v = *a.ValuesFrame();
    using R = Tframe1040Values;
    EXPECT_EQ(Shown(v, R::vrClientIncome), QStringLiteral("74,100"));
    // Schedule A below the standard deduction: 74,100 - 16,100 = 58,000;
    // 1,240 + 12 % x 38,000 + 22 % x 7,600 = 7,472.
    EXPECT_EQ(Shown(v, R::vrSchedA), QStringLiteral("16,100"));
    EXPECT_EQ(Shown(v, R::vrNetTaxable), QStringLiteral("58,000"));
    EXPECT_EQ(Shown(v, R::vrTaxDue), QStringLiteral("7,472"));
    EXPECT_EQ(v.TopBracketLabel(0, 0)->text(), QStringLiteral("22%"));
    EXPECT_EQ(v.TopBracketLabel(1, 0)->text(), QStringLiteral("7,600"));
    EXPECT_EQ(v.TopBracketLabel(5, 0)->text(), QStringLiteral("47,700")); // 105,700 - 50,400 - 7,600

    // Itemised above it: 12,000 mortgage + 4,000 real estate + 3,000 charity = 19,000;
    // 74,100 - 19,000 = 55,100; 5,800 + 22 % x 4,700 = 6,834.
    a.ShowInput();
    Tframe1040Input& in = *a.InputFrame();
    in.EditScheduleA();
    TfrmPayFedSchA& dlg = *in.ScheduleADialog();
    TypeMoney(*dlg.Editor(TfrmPayFedSchA::MortgageInterest), 12000);
    TypeMoney(*dlg.Editor(TfrmPayFedSchA::RealEstateTaxes), 4000);
    TypeMoney(*dlg.Editor(TfrmPayFedSchA::Charity), 3000);
    dlg.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(in.lblSchedATotal->text(), QStringLiteral("$19,000"));
    a.ShowCalcs();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(v, R::vrSchedA), QStringLiteral("19,000"));
    EXPECT_EQ(Shown(v, R::vrNetTaxable), QStringLiteral("55,100"));
    EXPECT_EQ(Shown(v, R::vrTaxDue), QStringLiteral("6,834"));
    EXPECT_EQ(Shown(v, R::vrSchedA, 1), QStringLiteral("19,000"));
}

TEST_F(Fed1040ViewTest, InputsSavedAndReadBack)
{
    {
        Tfrm1040Analysis& a = Open1040();
        Tframe1040Input& in = *a.InputFrame();
        const auto& client = in.Person(csClient);
        client.spnCheckNo->SetValue(10);
        emit client.spnCheckNo->editingFinished();
        client.chkManual->click();
        TypeMoney(*client.Values[Tframe1040Input::yfIncome], 31000);
        in.EditAdjIncome();
        TypeMoney(*in.AdjIncomeDialog()->Editor(TfrmPayFedAdjIncome::StudentLoan), 2500);
        in.AdjIncomeDialog()->close();
        TypeMoney(*in.curQuarterlyPayments, 1200);
        QCoreApplication::processEvents();
        Window->BeforeSave();
    }
    Window.reset();
    Tfrm1040Analysis& a = Open1040();
    Tframe1040Input& in = *a.InputFrame();
    const auto& client = in.Person(csClient);
    EXPECT_EQ(client.spnCheckNo->Value(), std::optional<double>(10));
    EXPECT_TRUE(client.chkManual->isChecked());
    EXPECT_EQ(client.Values[Tframe1040Input::yfIncome]->Value(), std::optional<double>(31000));
    EXPECT_EQ(in.curQuarterlyPayments->Value(), std::optional<double>(1200));
    EXPECT_EQ(in.lblAdjIncomeTotal->text(), QStringLiteral("$2,500"));
    TFed1040Calcs& fed = Window->PayCalcs().Federal();
    EXPECT_EQ(fed.AdjIncome().StudentLoan(), Currency(2500));
    EXPECT_EQ(fed.ClientYTDValues().Income(), Currency(31000));
    EXPECT_EQ(fed.FedStatusAbbr(), QStringLiteral("S"));
}

TEST_F(Fed1040ViewTest, YearToDateEditors)
{
    Tfrm1040Analysis& a = Open1040();
    Tframe1040Input& in = *a.InputFrame();
    const auto& client = in.Person(csClient);
    TFed1040Calcs& fed = Window->PayCalcs().Federal();
    // 26 pays a year leave at most 25 checks paid; a larger number is set back.
    EXPECT_EQ(client.spnCheckNo->Range().MaxValue, std::optional<double>(25));
    fed.ClientYTDValues().SetCheckNo(30);
    in.UpdateVisibleControls();
    EXPECT_EQ(client.spnCheckNo->Value(), std::optional<double>(25));

    // Check 0: nothing to type.
    client.spnCheckNo->SetValue(0);
    emit client.spnCheckNo->editingFinished();
    EXPECT_FALSE(client.chkManual->isEnabled());
    EXPECT_FALSE(client.Values[Tframe1040Input::yfIncome]->isEnabled());

    // Replayed through check 5: 5 x 3,000 and 5 x 150.
    client.spnCheckNo->SetValue(5);
    emit client.spnCheckNo->editingFinished();
    EXPECT_EQ(client.Values[Tframe1040Input::yfIncome]->Value(), std::optional<double>(15000));
    EXPECT_EQ(client.Values[Tframe1040Input::yfTSA]->Value(), std::optional<double>(750));
    EXPECT_EQ(fed.ClientYTDValues().Income(), Currency(15000));
    // Manual on keeps the figures and lets them be typed; off puts the replay back.
    client.chkManual->click();
    EXPECT_TRUE(client.Values[Tframe1040Input::yfIncome]->isEnabled());
    EXPECT_EQ(client.Values[Tframe1040Input::yfIncome]->Value(), std::optional<double>(15000));
    TypeMoney(*client.Values[Tframe1040Input::yfIncome], 1);
    EXPECT_EQ(fed.ClientYTDValues().Income(), Currency(1));
    client.chkManual->click();
    EXPECT_EQ(client.Values[Tframe1040Input::yfIncome]->Value(), std::optional<double>(15000));
    EXPECT_EQ(fed.ClientYTDValues().Income(), Currency(15000));
    EXPECT_FALSE(fed.ClientYTDValues().Manual());

    // An annual value has no range of its own but stops at the money limit.
    client.chkAnnual->click();
    TypeMoney(*client.Annual[Tframe1040Input::afIncome], 100000000000.0);
    EXPECT_EQ(client.Annual[Tframe1040Input::afIncome]->Value(), std::optional<double>(99999999900.0));
    EXPECT_EQ(fed.ClientAnnual().Income(), Currency(99999999900.0));
    EXPECT_TRUE(fed.ClientAnnual().Include());
}

TEST_F(Fed1040ViewTest, StagedCreationAndTheInitialProposal)
{
    // The calculator's active paycheck is its last column: the current one
    // alone, or Proposed #2 of three.
    struct TCase
    {
        T1040InitialIll Setting;
        int Columns;
        TPaycheckIllustrationType Expected;
    };
    const TCase cases[] = {{tfiiActivePaycheck, 1, pitProposed1}, {tfiiActivePaycheck, 3, pitProposed2},
                           {tfiiWholeYear, 3, pitWholeYear},      {tfiiPartialYear, 3, pitPartialYear},
                           {tfiiProposed1, 3, pitProposed1}};
    for (const TCase& c : cases) {
        Pay->Initial1040Ill = c.Setting;
        Pay->InitialCheckCount = c.Columns;
        Tfrm1040Analysis& a = Open1040();
        // The results frame waits for the event loop or the page.
        EXPECT_EQ(a.ValuesFrame(), nullptr);
        a.ShowCalcs();
        ASSERT_NE(a.ValuesFrame(), nullptr);
        EXPECT_TRUE(a.CalcFramesFinished());
        EXPECT_TRUE(a.PayCalcsFrame()->isEnabled());
        EXPECT_TRUE(a.ValuesFrame()->isEnabled());
        EXPECT_EQ(a.ActiveScenario(), c.Expected) << c.Setting;
        EXPECT_EQ(a.ValuesFrame()->ProposedScenario(), c.Expected);
    }
    // An estimate asked for before the page exists makes the paycheck frame
    // first (refreshing the view asks for the current estimate's refund).
    TfrmPayCalc& w = Open();
    w.show();
    Tfrm1040Analysis& a = w.Analysis1040();
    ASSERT_EQ(a.PayCalcsFrame(), nullptr);
    w.PayCalcs().Federal().Invalidate();
    (void)w.PayCalcs().Federal().Current().Refund();
    EXPECT_NE(a.PayCalcsFrame(), nullptr);
    EXPECT_EQ(a.ValuesFrame(), nullptr);
    w.Show1040Analysis();
    // The staged driver finishes the rest by itself, and dies with the window.
    for (int i = 0; i < 20 && !a.CalcFramesFinished(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(a.CalcFramesFinished());
    EXPECT_FALSE(a.PayCalcsFrame()->isEnabled()); // until the page is shown
    Window.reset();
    QCoreApplication::processEvents();
}

TEST_F(Fed1040ViewTest, WithoutARefundTheYearPaychecksKeepTheActiveTakeHomePay)
{
    Tfrm1040Analysis& a = Open1040();
    a.ShowCalcs();
    TdmPayCalc& pc = Window->PayCalcs();
    // 60,000 of other income makes the year owe tax.
    pc.Federal().AddIncome().SetOther(Currency(60000));
    pc.Federal().Invalidate();
    ASSERT_LE(pc.Federal().Current().Refund(), Currency());
    a.RefreshDisplay();
    const Currency thp = pc.Paycheck(csClient, pitCurrent).THP();
    for (TPaycheckIllustrationType it : {pitWholeYear, pitPartialYear}) {
        TPaycheck& p = pc.Paycheck(csClient, it);
        EXPECT_EQ(p.ChangeInPayLine(), pciplTSAPreTax);
        EXPECT_LE((p.THP() - thp).Abs(), Currency(0.01)) << it;
    }
}

TEST_F(Fed1040ViewTest, ResultsRowsAndNotes)
{
    Tfrm1040Analysis& a = Open1040();
    a.ShowCalcs();
    Tframe1040Values& v = *a.ValuesFrame();
    using R = Tframe1040Values;
    EXPECT_FALSE(v.RowShown(R::vrStatus));
    EXPECT_EQ(Shown(v, R::vrExemptions), QStringLiteral("N/A"));
    // 74,100 of income earns no savings credit for a single filer: no Form 8880 row.
    EXPECT_FALSE(v.RowShown(R::vrForm8880));
    // With year-to-date data, "Whole Year" hides the box and notes that it does not use them.
    TFed1040Calcs& fed = Window->PayCalcs().Federal();
    fed.ClientYTDValues().SetCheckNo(5);
    v.SetProposedScenario(pitWholeYear);
    EXPECT_TRUE(v.chkUseYTD->isHidden());
    EXPECT_FALSE(v.lgNote->isHidden());
    EXPECT_EQ(v.lblNote->text(), QStringLiteral("Note: Values below do NOT use the Year-To-Date information entered."));
    v.SetProposedScenario(pitPartialYear);
    EXPECT_EQ(v.lblNote->text(), QStringLiteral("Note: Values below use the Year-To-Date information entered."));
    v.SetProposedScenario(pitProposed1);
    EXPECT_FALSE(v.chkUseYTD->isHidden());
    EXPECT_TRUE(v.lgNote->isHidden());
    EXPECT_EQ(v.grdFedTaxTiers->BandCaption(2), QStringLiteral("Proposed #1"));
}

// Each of the four income-log icons opens its own estimate's log under its own caption.
TEST_F(Fed1040ViewTest, IncomeLogIconsOpenTheirEstimatesLog)
{
    Tfrm1040Analysis& a = Open1040();
    a.ShowCalcs();
    ASSERT_NE(a.ValuesFrame(), nullptr);
    Tframe1040Values& v = *a.ValuesFrame();
    TFed1040Calcs& f = Window->PayCalcs().Federal();
    QString caption;
    const TPayIncomeEvents* shown = nullptr;
    v.OnShowIncomeLog = [&](const QString& aCaption, TPayIncomeEvents& aLog) {
        caption = aCaption;
        shown = &aLog;
    };
    TFed1040Return& proposed = f.GetReturn(v.ProposedScenario());
    ASSERT_NE(&proposed, &f.Current());
    const struct
    {
        TClientSpouse CS;
        int Column;
        const char* Caption;
        const TPayIncomeEvents* Log;
    } cases[] = {
        {csClient, 0, "Current Client Income Log", &f.Current().ClientIncomeLog()},
        {csClient, 1, "Proposed Client Income Log", &proposed.ClientIncomeLog()},
        {csSpouse, 0, "Current Spouse Income Log", &f.Current().SpouseIncomeLog()},
        {csSpouse, 1, "Proposed Spouse Income Log", &proposed.SpouseIncomeLog()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        caption.clear();
        shown = nullptr;
        QToolButton* icon = v.IncomeLogButton(c.CS, c.Column);
        ASSERT_NE(icon, nullptr);
        icon->click();
        EXPECT_EQ(caption, QString::fromLatin1(c.Caption));
        EXPECT_EQ(shown, c.Log);
    }
}

TEST_F(Fed1040ViewTest, RefundKeysStepTheProposalsAllowances)
{
    Tfrm1040Analysis& a = Open1040();
    a.ShowCalcs();
    Tframe1040Values& v = *a.ValuesFrame();
    TPaycheck& prop = Window->PayCalcs().Paycheck(csClient, pitProposed1);
    prop.SetFedUsePre2020W4(true);
    prop.SetFedAllow(1);
    // Ctrl with the keypad keys: minus asks for a smaller refund (one allowance
    // more), plus for a larger one (one fewer, never below 0).
    struct TCase
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Allowances;
    };
    const TCase cases[] = {
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 2},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, 2}, // other shift states: the editor's
        {Qt::Key_Plus, Qt::ControlModifier, 2},                                          // not the keypad
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 0},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 0},
    };
    for (const TCase& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Mods);
        QCoreApplication::sendEvent(v.spnRefund2, &press);
        EXPECT_EQ(prop.FedAllow(), c.Allowances) << c.Key << " " << int(c.Mods);
    }
    // At 99 no more are added.
    prop.SetFedAllow(99);
    v.ChangeFederalRefund(frcDecrease);
    EXPECT_EQ(prop.FedAllow(), 99);
}

// Screens of the 1040 view for a look; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(Fed1040ViewTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    Window.reset();
    Tfrm1040Analysis& a = Open1040();
    Window->AddSpousePaycheck();
    TdmPayCalc& pc = Window->PayCalcs();
    pc.AssignNewEmployerFile(csSpouse, EmployerID);
    pc.Paycheck(csSpouse, pitCurrent).SetIncome(Currency(2200));
    pc.ResetCalcedPaychecks(csSpouse);
    pc.Federal().SetFedStatusAbbr(QStringLiteral("M"));
    Window->SelectPerson(csClient);
    Window->Show1040Analysis();
    QTest::qWait(400);
    Window->grab().save(dir + "/fed1040-input.png");
    Tframe1040Input& in = *a.InputFrame();
    in.EditScheduleA();
    QTest::qWait(300);
    in.ScheduleADialog()->grab().save(dir + "/fed1040-schedule-a.png");
    in.ScheduleADialog()->close();
    in.EditAddIncome();
    QTest::qWait(200);
    in.AddIncomeDialog()->grab().save(dir + "/fed1040-add-income.png");
    in.AddIncomeDialog()->close();
    in.EditAdjIncome();
    QTest::qWait(200);
    in.AdjIncomeDialog()->grab().save(dir + "/fed1040-adjustments.png");
    in.AdjIncomeDialog()->close();
    a.ShowCalcs();
    QTest::qWait(500);
    Window->grab().save(dir + "/fed1040-analysis.png");
    TfrmFedIncomeLog log(Window.get(), Window->PayCalcs().Federal().Current().ClientIncomeLog(),
                         QStringLiteral("Current Client Income Log"));
    log.show();
    QTest::qWait(200);
    log.grab().save(dir + "/fed1040-income-log.png");
    // A refund aimed at.
    a.ValuesFrame()->SetFederalRefund(Currency(500));
    a.ValuesFrame()->AssignAll();
    QTest::qWait(300);
    Window->grab().save(dir + "/fed1040-refund.png");
}

// The 1040 report's pipelines read back for the 2026 single return worked
// above (74,100 income, 16,100 standard deduction, 58,000 taxable, 7,472 tax).
TEST_F(Fed1040ViewTest, ReportPipelinesCarryTheWorkedReturn)
{
    Open1040();
    TfrmPayCalc& w = *Window;
    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    w.GetReportPipelines(pipelines, hooks);
    const auto pipe = [&pipelines](const char* aName) {
        const TDataPipeline* p = pipelines.Find(QLatin1String(aName));
        EXPECT_NE(p, nullptr) << aName;
        return p;
    };
    // The comparison row of a prompt, or -1.
    const TDataPipeline* calcs = pipe("pl1040Calcs");
    ASSERT_NE(calcs, nullptr);
    const auto rowOf = [calcs](const QString& aPrompt) {
        for (int r = 0; r < calcs->RecordCount(); ++r)
            if (calcs->Value(r, QStringLiteral("Prompt")).toString() == aPrompt ||
                calcs->Value(r, QStringLiteral("IndentPrompt")).toString() == aPrompt)
                return r;
        return -1;
    };
    // Money in the locale's currency format, as the estimate's other texts.
    const auto money = [](double aValue) { return TdmPayPrint::Money(Currency(aValue)); };
    const struct
    {
        const char* Prompt;
        QString Current;
    } rows[] = {{"Federal Status", QStringLiteral("S")},    {"Client Annual Income", money(74100)},
                {"Spouse Annual Income", money(0)},         {"Schedule A", money(16100)},
                {"Net Taxable", money(58000)},              {"Tax Due", money(7472)}};
    for (const auto& c : rows) {
        const int r = rowOf(QLatin1String(c.Prompt));
        ASSERT_GE(r, 0) << c.Prompt;
        EXPECT_EQ(calcs->Value(r, QStringLiteral("value1")).toString(), c.Current) << c.Prompt;
    }
    // No year-to-date figures and no savings credit at this income: neither row.
    EXPECT_EQ(rowOf(QStringLiteral("Uses Year-To-Date Values")), -1);
    EXPECT_EQ(rowOf(QStringLiteral("Credit for Qualified Retirement Savings Contributions")), -1);
    EXPECT_TRUE(calcs->Value(rowOf(QStringLiteral("Calculated state and local taxes included in Schedule-A value")),
                             QStringLiteral("IsIndentPrompt")).toBool());
    EXPECT_FALSE(calcs->Value(calcs->RecordCount(), QStringLiteral("Prompt")).isValid());
    EXPECT_FALSE(calcs->Value(0, QStringLiteral("NoSuchField")).isValid());

    const TDataPipeline* overview = pipe("plFed1040Overview");
    ASSERT_EQ(overview->RecordCount(), 4);
    const std::pair<const char*, QString> overviewTexts[] = {{"Net Taxable", WholeMoney(58000.0)},
                                                              {"Tax Due", WholeMoney(7472.0)},
                                                              {"Tax Bracket", QStringLiteral("22.00%")},
                                                              {"Top Bracket Taxes", WholeMoney(1672.0)}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(overview->Value(r, QStringLiteral("Caption")).toString(), QLatin1String(overviewTexts[r].first));
        EXPECT_EQ(overview->Value(r, QStringLiteral("Current")).toString(), overviewTexts[r].second)
            << overviewTexts[r].first;
    }

    // 10 % of 12,400 = 1,240; 12 % of 38,000 = 4,560; 22 % of 7,600 = 1,672.
    const TDataPipeline* brackets = pipe("plFed1040Brackets");
    ASSERT_GE(brackets->RecordCount(), 3);
    const struct
    {
        const char* Rate;
        double High, Taxed, Taxes;
    } tiers[] = {{"10%", 12400, 12400, 1240}, {"12%", 50400, 38000, 4560}, {"22%", 105700, 7600, 1672}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(brackets->Value(r, QStringLiteral("Bracket")).toString(), QLatin1String(tiers[r].Rate));
        EXPECT_EQ(brackets->Value(r, QStringLiteral("High")).value<Currency>(), Currency(tiers[r].High));
        EXPECT_EQ(brackets->Value(r, QStringLiteral("CurrentTaxable")).value<Currency>(), Currency(tiers[r].Taxed));
        EXPECT_EQ(brackets->Value(r, QStringLiteral("CurrentTaxes")).value<Currency>(), Currency(tiers[r].Taxes));
    }

    const TDataPipeline* analysis = pipe("pl1040BracketAnalysis");
    ASSERT_EQ(analysis->RecordCount(), 7);
    EXPECT_EQ(analysis->Value(0, QStringLiteral("Caption")).toString(), QStringLiteral("Top Tax Bracket"));
    EXPECT_EQ(analysis->Value(0, QStringLiteral("Current")).toString(), QStringLiteral("22%"));
    EXPECT_EQ(analysis->Value(1, QStringLiteral("Current")).toString(), WholeMoney(7600.0));
    EXPECT_EQ(analysis->Value(5, QStringLiteral("Current")).toString(), WholeMoney(47700.0));
    EXPECT_EQ(analysis->Value(6, QStringLiteral("Current")).toString(), QStringLiteral("N/A"));

    const TDataPipeline* schedA = pipe("pl1040ScheA");
    ASSERT_EQ(schedA->RecordCount(), 14);
    EXPECT_EQ(schedA->Value(0, QStringLiteral("RecType")).toInt(), int(trtTitle));
    EXPECT_EQ(schedA->Value(0, QStringLiteral("Prompt")).toString(), QStringLiteral("Schedule A"));
    EXPECT_EQ(schedA->Value(2, QStringLiteral("RecType")).toInt(), int(trtNotation));
    EXPECT_EQ(schedA->Value(2, QStringLiteral("Prompt")).toString(),
              QStringLiteral("\"State and Local Income Taxes\" values will be calculated."));
    EXPECT_EQ(schedA->Value(1, QStringLiteral("Value")).toString(), WholeMoney(0.0));
    EXPECT_FALSE(schedA->Value(14, QStringLiteral("Prompt")).isValid());
    EXPECT_EQ(pipe("pl1040AddIncome")->RecordCount(), 12);
    EXPECT_EQ(pipe("pl1040AdjIncome")->RecordCount(), 11);
    EXPECT_EQ(pipe("pl1040ClientYTD")->RecordCount(), 0);
    EXPECT_EQ(pipe("pl1040SpouseYTD")->RecordCount(), 0);

    const TDataPipeline* data = pipe("pl1040Data");
    EXPECT_EQ(data->Value(0, QStringLiteral("FedStatus")).toString(), QStringLiteral("Single"));
    EXPECT_EQ(data->Value(0, QStringLiteral("Shwow1040Data")), data->Value(0, QStringLiteral("Show1040Data")));
    EXPECT_FALSE(data->Value(0, QStringLiteral("FedExemp")).isValid());

    // Back on the paycheck editors the 1040 lists are empty; the data record stays.
    w.actPaychecks->trigger();
    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet after;
    w.GetReportPipelines(after, hooks);
    for (const char* name : {"pl1040Calcs", "plFed1040Overview", "plFed1040Brackets", "pl1040ScheA",
                             "pl1040BracketAnalysis"})
        EXPECT_EQ(after.Find(QLatin1String(name))->RecordCount(), 0) << name;
    EXPECT_EQ(after.Find(QStringLiteral("pl1040Data"))->RecordCount(), 1);
}

TEST(Fed1040RecordsTest, AnalysisValuesBeyondTheSixIllustrationsRaise)
{
    T1040AnalysisRecord r(QStringLiteral("Top Tax Bracket"));
    r.SetValues(pitPartialYear, QStringLiteral("22%"));
    EXPECT_EQ(r.PartialYearr(), QStringLiteral("22%"));
    try {
        r.GetValues(6);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to access T1040AnalysisRecord value. Value (6) out of range (0 - 5)."));
    }
}

// The 1040 report printed through the print window to a PDF and read back.
// The print options offer the three 1040 parts only while the 1040 analysis
// shows; each box starts as its setting and writes it at once, and the
// report's answers follow.
TEST_F(Fed1040ViewTest, The1040PrintOptionsWriteTheSettingsTheReportReads)
{
    Pay->Fed1040PrintBrackets = false;
    const auto fill = [](TfrmPayCalc& aWindow, QWidget& aHost) {
        auto* form = new QFormLayout(&aHost);
        aWindow.ConfigPrintOptions(form);
        return form;
    };
    {
        TfrmPayCalc& w = Open();
        ASSERT_TRUE(w.GetHasPrintConfig());
        QWidget host;
        EXPECT_EQ(fill(w, host)->rowCount(), 0) << "no 1040 group while the paychecks show";
    }
    Open1040();
    TfrmPayCalc& w = *Window;
    QWidget host;
    QFormLayout* form = fill(w, host);
    ASSERT_EQ(form->rowCount(), 1);
    auto* group = qobject_cast<QGroupBox*>(form->itemAt(0, QFormLayout::SpanningRole)->widget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Federal 1040 Report"));
    QStringList captions;
    for (QCheckBox* b : group->findChildren<QCheckBox*>())
        captions << b->text() + (b->isChecked() ? QStringLiteral(" +") : QStringLiteral(" -"));
    EXPECT_EQ(captions, (QStringList{"Print 1040 Data +", "Print 1040 Overview +", "Print 1040 Brackets -"}));

    TPayPrintConfig& cfg = *w.PrintConfig();
    cfg.PrintOverview()->click();
    cfg.PrintBrackets()->click();
    EXPECT_TRUE(Pay->Fed1040PrintData);
    EXPECT_FALSE(Pay->Fed1040PrintOverview);
    EXPECT_TRUE(Pay->Fed1040PrintBrackets);

    ASSERT_TRUE(w.PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    w.GetReportPipelines(pipelines, hooks);
    const TDataPipeline* data = pipelines.Find(QStringLiteral("pl1040Data"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Value(0, QStringLiteral("Show1040Data")).toBool());
    EXPECT_FALSE(data->Value(0, QStringLiteral("Show1040Overview")).toBool());
    EXPECT_TRUE(data->Value(0, QStringLiteral("Show1040Brackets")).toBool());

    // A group that already holds options gets no second 1040 group.
    w.ConfigPrintOptions(form);
    EXPECT_EQ(form->rowCount(), 1);
}

TEST_F(Fed1040ViewTest, The1040ReportPrintsThroughThePrintWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    // With Quick Max printed last the column titles follow the values.
    const bool savedRight = Pay->ShowQuickGapOnRightInreport;
    Pay->ShowQuickGapOnRightInreport = true;
    struct TRestore
    {
        TPaySetup* Setup;
        bool Value;
        ~TRestore() { Setup->ShowQuickGapOnRightInreport = Value; }
    } restore{&*Pay, savedRight};
    Open1040();
    TPayReportPrint print(*Window);
    // Neither the paycheck input data nor the paycheck-only comparison is offered in the 1040 view.
    EXPECT_FALSE(print.Offered("1335"));
    EXPECT_FALSE(print.Offered("1358"));
    const QString text = print.PrintText({"1900"}, QStringLiteral("fed1040-report.pdf"));
    ASSERT_TRUE(print.Errors.isEmpty()) << print.Errors.join('\n').toStdString();
    const auto money = [](double aValue) { return TdmPayPrint::Money(Currency(aValue)); };
    for (const QString& expected :
         {QStringLiteral("Federal 1040 Analysis"), money(74100), money(16100), money(58000), money(7472),
          QStringLiteral("Top Bracket Taxes"), QStringLiteral("Top-Bracket Analysis"), WholeMoney(47700.0),
          QStringLiteral("Unrealized Income in Top Tax Bracket"), QStringLiteral("Teacher Related Job Expenses"),
          QStringLiteral("\"State and Local Income Taxes\" values will be calculated.")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Current\\s+Proposed #1\\s+Proposed #2\\s+Quick Max\\s+Whole Year\\s+Partial Year"))))
        << text.toStdString();
}

// The printed brackets follow the 1040 view: with "Whole Year" as its proposal
// the second pair of columns is headed "Whole Year", not "Current", and
// carries the figures the window's grid shows for it.
TEST_F(Fed1040ViewTest, PrintedBracketsShowTheProposalOfTheWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    Pay->Initial1040Ill = tfiiWholeYear;
    Tfrm1040Analysis& a = Open1040();
    a.ShowCalcs();
    ASSERT_EQ(a.ActiveScenario(), pitWholeYear);
    EXPECT_EQ(Window->ActiveIllustration(), pitWholeYear);
    Tframe1040Values& v = *a.ValuesFrame();
    ASSERT_EQ(v.grdFedTaxTiers->BandCaption(2), QStringLiteral("Whole Year"));
    // Current: 22 % of the 7,600 above 50,400 (worked return above); the
    // whole year's column is the grid's own.
    const TdsFedBrackets& grid = v.Brackets();
    ASSERT_GE(grid.RecordCount(), 3);
    ASSERT_EQ(grid.Value(2, 3).value_or(-1), 7600.0);
    const double taxable = grid.Value(2, 5).value_or(-1), taxes = grid.Value(2, 6).value_or(-1);
    ASSERT_GT(taxable, 0.0);

    TPayReportPrint print(*Window);
    const QString text = print.PrintText({"1900"}, QStringLiteral("fed1040-whole-year-brackets.pdf"));
    ASSERT_TRUE(print.Errors.isEmpty()) << print.Errors.join('\n').toStdString();
    const int head = text.indexOf(QStringLiteral("Tax Brackets"));
    const int columns = text.indexOf(QStringLiteral("Bracket Income"), head);
    ASSERT_GE(head, 0) << text.toStdString();
    ASSERT_GT(columns, head);
    const QString heading = text.mid(head, columns - head);
    EXPECT_TRUE(heading.contains(QStringLiteral("Whole Year"))) << heading.toStdString();
    EXPECT_FALSE(heading.contains(QStringLiteral("Current"))) << heading.toStdString();
    const QRegularExpression line(QStringLiteral("\\n\\s*22%\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)"));
    const QRegularExpressionMatch m = line.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    // The bracket columns print as dollars.
    const auto dollars = [](double aValue) { return QStringLiteral("$") + WholeMoney(aValue); };
    EXPECT_EQ(m.captured(1), dollars(105700.0));
    EXPECT_EQ(m.captured(3), dollars(7600.0));
    EXPECT_EQ(m.captured(4), dollars(1672.0));
    EXPECT_EQ(m.captured(5), dollars(taxable));
    EXPECT_EQ(m.captured(6), dollars(taxes));
}

// Each "Federal 1040 Report" box left unticked leaves its part out of the
// printed report and the other two in.
TEST_F(Fed1040ViewTest, AnUntickedPrintOptionLeavesItsPartOutOfTheReport)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    struct TPart
    {
        const char* Name;
        bool TPaySetup::*Option;
        QStringList Lines;
    };
    const TPart parts[] = {
        {"data", &TPaySetup::Fed1040PrintData, {"Total Wages", "Refund/(Payment)"}},
        {"overview", &TPaySetup::Fed1040PrintOverview, {"Overview", "Top Bracket Taxes"}},
        {"brackets", &TPaySetup::Fed1040PrintBrackets, {"Tax Brackets", "Bracket Income"}},
    };
    Open1040();
    for (const TPart& unticked : parts) {
        SCOPED_TRACE(unticked.Name);
        for (const TPart& p : parts)
            (*Pay).*p.Option = &p != &unticked;
        TPayReportPrint print(*Window);
        const QString text = print.PrintText({"1900"}, QStringLiteral("fed1040-without-%1.pdf").arg(QLatin1String(unticked.Name)));
        ASSERT_TRUE(print.Errors.isEmpty()) << print.Errors.join('\n').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Top-Bracket Analysis"))) << text.toStdString();
        for (const TPart& p : parts)
            for (const QString& line : p.Lines)
                EXPECT_EQ(text.contains(line), &p != &unticked) << p.Name << ": " << line.toStdString() << "\n"
                                                                << text.toStdString();
    }
}

} // namespace
