// The federal couple with three stored scenarios in the Gap Analysis: the
// comparison prepared and printed through the print window, the scenario in
// force before put back also when the engine throws, and "Make Current
// Scenario" keeping the applied values after save and reload.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/scenarios/ScenarioCustomGUI.h"
#include "gap/scenarios/ScenarioEditors.h"
#include "ui/framework/Editors.h"
#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "model/plans/definitions/PensionPlan.h"
#include "gap/scenarios/FedPrintScenarios.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/input/FedSetup.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/GapSpecialExpenses.h"
#include "model/needs/SpecialExpenseItems.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireNeedBase.h"

#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "platform/firebird/FBDataSet.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <QCheckBox>
#include <QRadioButton>
#include <QFontMetrics>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ScenarioWindowPrintTest : public GapWindowTest
{
protected:
    // aNeed: a monthly need entered as the need page would, so that the couple falls short.
    TfrmGapScenarios* OpenEditor(double aNeed = 0)
    {
        TfrmGapAnalysis& w = Open();
        if (aNeed > 0)
            SampleDollarNeed(w.RetireCalcs(), aNeed);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        QApplication::processEvents();
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        return calcs ? dynamic_cast<TfrmGapScenarios*>(calcs->ScenarioEditor()) : nullptr;
    }
    static void SetSpin(QWidget* aEditor, int aValue)
    {
        auto* spin = qobject_cast<QSpinBox*>(aEditor);
        ASSERT_NE(spin, nullptr);
        spin->setValue(aValue);
    }
    TRetireCalcs& Calcs() { return Window->RetireCalcs(); }
    // The savings needed and the balance left: the couple's figures that every scenario here moves.
    std::pair<Currency, Currency> AfterTax()
    {
        TRetireSavingValues& v = Calcs().RetireValues();
        return {v.SavingsNeededAfterTax(), v.BalanceAtEnd()};
    }
    // Three named scenarios stored with the client, then the window opened again.
    TfrmGapScenarios* StoreThreeScenarios()
    {
        TfrmGapScenarios* e = OpenEditor(7000);
        if (!e)
            return nullptr;
        ClientAge = Calcs().Client().RetireAgeInt();
        SpouseAge = Calcs().Spouse().RetireAgeInt();
        EXPECT_TRUE(e->AddScenario(QStringLiteral("Retire Later")));
        SetSpin(e->Editor(rsdtClientRetireAge), ClientAge + 2);
        EXPECT_TRUE(e->AddScenario(QStringLiteral("Spend Less")));
        SetSpin(e->Editor(rsdtAdjIncome), -10);
        EXPECT_TRUE(e->AddScenario(QStringLiteral("Both Later")));
        SetSpin(e->Editor(rsdtClientRetireAge), ClientAge + 1);
        SetSpin(e->Editor(rsdtSpouseRetireAge), SpouseAge + 1);
        SaveThroughMainWindow();
        return OpenEditor(7000);
    }
    int ClientAge = 0, SpouseAge = 0;
    QTemporaryDir Out;
};

TEST_F(ScenarioWindowPrintTest, TheComparisonPutsTheScenarioInForceBackAlsoWhenTheEngineThrows)
{
    TfrmGapScenarios* e = StoreThreeScenarios();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Scenarios().Count(), 4);
    const auto current = AfterTax();
    e->SetActiveScenarioID(2);
    ASSERT_EQ(e->ActiveScenarioName(), "Spend Less");
    const auto spendLess = AfterTax();
    ASSERT_NE(spendLess, current);

    ASSERT_TRUE(Window->PreparePrint());
    TdmFedPrintScenarios* report = e->PrintScenarios();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Headers(), QStringList({"Current Scenario", "Retire Later", "Spend Less", "Both Later"}));
    EXPECT_EQ(e->ActiveScenarioID(), 2);
    EXPECT_EQ(Calcs().Client().RetireAgeInt(), ClientAge);
    EXPECT_EQ(AfterTax(), spendLess);

    // The engine fails while the third scenario is in force.
    const auto assign = report->OnAssignScenario;
    report->OnAssignScenario = [assign](const QString& aName) {
        assign(aName);
        if (aName == "Both Later")
            throw Exception(QStringLiteral("the projection failed"));
    };
    EXPECT_THROW(e->PreparePrint(), Exception);
    EXPECT_EQ(e->ActiveScenarioID(), 2);
    EXPECT_EQ(Calcs().Client().RetireAgeInt(), ClientAge);
    EXPECT_EQ(Calcs().Spouse().RetireAgeInt(), SpouseAge);
    EXPECT_EQ(AfterTax(), spendLess);

    // With no scenario chosen, none is chosen afterwards and the current values are in force.
    e->SetNoActiveScenario(&e->Scenarios().DefaultData());
    EXPECT_THROW(e->PreparePrint(), Exception);
    EXPECT_EQ(e->ActiveScenarioID(), -1);
    EXPECT_EQ(AfterTax(), current);
    report->OnAssignScenario = assign;
    e->PreparePrint();
    EXPECT_EQ(e->ActiveScenarioID(), -1);
    EXPECT_EQ(AfterTax(), current);
}

// The comparison runs every scenario through the analysis; afterwards the
// page on display shows the figures of the scenario chosen before (the
// current one, or "Retire Later" with its savings needed), not those of the
// last scenario compared ("Both Later").
TEST_F(ScenarioWindowPrintTest, AfterTheComparisonThePageOnDisplayShowsTheChosenScenarioAgain)
{
    TfrmGapScenarios* e = StoreThreeScenarios();
    ASSERT_NE(e, nullptr);
    // The couple on a flat tax, chosen on the setup page: "Retire Later" falls short.
    Window->SetupPage()->IncomeModelButton(rtmFlatTax)->click();
    QApplication::processEvents();
    Window->SetActiveTab(Window->CalcPages().IndexOf(Window->PageOf(QStringLiteral("TframeFederalCalcs"))));
    QApplication::processEvents();
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(Window->ActivePage());
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("General Overview"));
    QApplication::processEvents();
    auto* overview = dynamic_cast<TfrmDBCalcGeneralOverview*>(calcs->ActiveCalculator());
    ASSERT_NE(overview, nullptr);
    // What the page shows: the shortfall and the savings that solve it.
    const auto shown = [overview] {
        QStringList rows{overview->Values().ShortfallAllYears};
        for (const TGeneralOverviewRow& r : overview->Values().Solutions)
            rows << r.Caption + QLatin1Char('=') + r.Value2;
        return rows.join(QLatin1Char('|'));
    };
    e->SetActiveScenarioID(3);
    QApplication::processEvents();
    ASSERT_EQ(e->ActiveScenarioName(), "Both Later");
    const QString last = shown();
    for (const int id : {0, 1}) {
        e->SetActiveScenarioID(id);
        QApplication::processEvents();
        const QString before = shown();
        ASSERT_NE(before, last) << id;
        if (id == 1) {
            ASSERT_TRUE(before.contains(QRegularExpression(QStringLiteral("\\$[1-9]")))) << before.toStdString();
        }
        ASSERT_TRUE(Window->PreparePrint());
        QApplication::processEvents();
        EXPECT_EQ(e->ActiveScenarioID(), id);
        EXPECT_EQ(shown(), before) << e->ActiveScenarioName().toStdString();
    }
}

TEST_F(ScenarioWindowPrintTest, TheComparisonPrintsThroughThePrintWindow)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapScenarios* e = StoreThreeScenarios();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Window->PreparePrint());
    const QString text = GapPrintToPdf(*Window, {"2040"}, Out.filePath(QStringLiteral("scenarios.pdf"))).join('\n');
    for (const char* expected : {"Scenario Comparison", "between the four retirement scenarios", "Current",
                                 "Retire Later", "Spend Less", "Both Later", "Scenario Data", "Retirement Age",
                                 "Adjustment to Income", "-10%", "--", "Calculations", "Balance at Life Expectancy"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%1").arg(ClientAge + 2))) << text.toStdString();
    EXPECT_EQ(e->ActiveScenarioID(), 0);
}

// Under a tax method the savings rows print once under "Pre-Tax
// Savings" and once under "After-Tax Savings", each cell one amount, and no
// text of the table runs into another.
TEST_F(ScenarioWindowPrintTest, UnderATaxMethodTheSavingsRowsPrintBothFiguresInCellsOfTheirOwn)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapScenarios* e = StoreThreeScenarios();
    ASSERT_NE(e, nullptr);
    // The couple on a flat tax, chosen on the setup page: "Retire Later" falls short.
    Window->SetupPage()->IncomeModelButton(rtmFlatTax)->click();
    QApplication::processEvents();
    ASSERT_EQ(Calcs().Settings().TaxMethod(), rtmFlatTax);
    ASSERT_TRUE(Window->PreparePrint());
    const QString file = Out.filePath(QStringLiteral("scenario-savings.pdf"));
    const QString text = GapPrintToPdf(*Window, {"2040"}, file).join('\n');
    const TdmFedPrintScenarios* report = e->PrintScenarios();
    ASSERT_NE(report, nullptr);

    const auto simplified = [](const QString& aLine) { return aLine.simplified(); };
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << simplified(line);
    EXPECT_TRUE(lines.contains("Pre-Tax Savings")) << text.toStdString();
    EXPECT_TRUE(lines.contains("After-Tax Savings")) << text.toStdString();
    bool someNeeded = false;
    for (const char* caption : {"Monthly Savings", "Additional Lump Sum Today", "Additional Lump at Retirement"}) {
        QStringList printed, prepared;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String(caption)))
                printed << line;
        for (int r = 0; r < report->RowCount(); ++r) {
            const TGapScenarioItem* row = report->Rows().Items(r);
            if (row->Info.IsCalcRow && row->Caption().trimmed() == QLatin1String(caption)) {
                prepared << simplified(QLatin1String(caption) + QLatin1Char(' ') + row->Values.join(QLatin1Char(' ')));
                someNeeded = someNeeded || row->Values.join(QString()).contains(QRegularExpression(QStringLiteral("[1-9]")));
            }
        }
        EXPECT_EQ(prepared.size(), 2) << caption;
        EXPECT_EQ(printed, prepared) << text.toStdString();
    }
    EXPECT_TRUE(someNeeded) << "the couple needs savings";

    // The table: from its first column head down.
    int tables = 0;
    for (const std::vector<TGapPdfWord>& page : GapPdfWords(file)) {
        const auto head = std::find_if(page.begin(), page.end(), [](const TGapPdfWord& w) { return w.Text == "Current"; });
        if (head == page.end())
            continue;
        ++tables;
        std::vector<TGapPdfWord> words;
        std::copy_if(page.begin(), page.end(), std::back_inserter(words),
                     [top = head->Box.top()](const TGapPdfWord& w) { return w.Box.top() >= top - 0.5; });
        EXPECT_GT(words.size(), 40u);
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].Box.intersected(words[j].Box);
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 1.0)
                    << "\"" << words[i].Text.toStdString() << "\" over \"" << words[j].Text.toStdString() << "\"";
            }
    }
    EXPECT_EQ(tables, 1);
}

// A row without a first header ("Adjustment to Income", the shortfall date and
// the balance at life expectancy) prints at the headers' indent, outside the
// group above it, while grouped rows stay indented under their headers.
TEST_F(ScenarioWindowPrintTest, ARowWithoutAFirstHeaderPrintsOutsideTheGroupAboveIt)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapScenarios* e = StoreThreeScenarios();
    ASSERT_NE(e, nullptr);
    Window->SetupPage()->IncomeModelButton(rtmFlatTax)->click();
    QApplication::processEvents();
    // "Spend Less" lowers the income by 10 %; now it also expects more inflation before retirement.
    e->SetActiveScenarioID(2);
    ASSERT_EQ(e->ActiveScenarioName(), "Spend Less");
    auto* inflation = qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtInflationBeforeReitre));
    ASSERT_NE(inflation, nullptr);
    inflation->setValue(inflation->value() + 1.5);
    QApplication::processEvents();
    ASSERT_TRUE(Window->PreparePrint());
    const QString file = Out.filePath(QStringLiteral("scenario-groups.pdf"));
    GapPrintToPdf(*Window, {"2040"}, file);
    const TdmFedPrintScenarios* report = e->PrintScenarios();
    ASSERT_NE(report, nullptr);

    // The rows' group headers as the report reads them.
    const auto rowOf = [report](const QString& aCaption) {
        for (int r = 0; r < report->RowCount(); ++r)
            if (report->Rows().Items(r)->Caption().trimmed() == aCaption)
                return r;
        return -1;
    };
    const auto field = [report](int aRow, const char* aField) {
        return report->FieldValue(QStringLiteral("plGapScenarioRows"), aRow, QLatin1String(aField));
    };
    const struct
    {
        const char* Caption;
        const char* Header1;
        const char* Header2;
    } rows[] = {{"Pre-Retirement", "Projected Inflation", ""},
                {"Adjustment to Income", "", ""},
                {"Monthly Savings", "Additional Savings", "Pre-Tax Savings"},
                {"First Shortfall Date", "", ""},
                {"Balance at Life Expectancy", "", ""}};
    for (const auto& row : rows) {
        const int r = rowOf(QLatin1String(row.Caption));
        ASSERT_GE(r, 0) << row.Caption;
        EXPECT_EQ(field(r, "Header1").toString(), QLatin1String(row.Header1)) << row.Caption;
        EXPECT_EQ(field(r, "HasHeader1").toBool(), *row.Header1 != 0) << row.Caption;
        EXPECT_EQ(field(r, "Header2").toString(), QLatin1String(row.Header2)) << row.Caption;
    }
    EXPECT_LT(rowOf("Pre-Retirement"), rowOf("Adjustment to Income"));

    // On paper, in reading order (the words come bold ones apart): each word's
    // box by its first occurrence from the table's head down.
    std::vector<TGapPdfWord> words;
    for (std::vector<TGapPdfWord> page : GapPdfWords(file)) {
        std::stable_sort(page.begin(), page.end(), [](const TGapPdfWord& a, const TGapPdfWord& b) {
            const auto line = [](const TGapPdfWord& w) { return std::lround(w.Box.top() / 4.0); };
            return line(a) != line(b) ? line(a) < line(b) : a.Box.left() < b.Box.left();
        });
        words.insert(words.end(), page.begin(), page.end());
    }
    const auto first = [&words](const QString& aText, std::size_t aFrom = 0) {
        for (std::size_t i = aFrom; i < words.size(); ++i)
            if (words[i].Text == aText)
                return i;
        return words.size();
    };
    const std::size_t head = first("Current");
    ASSERT_LT(head, words.size());
    const std::size_t inflationHead = first("Projected", head);
    const std::size_t preRetire = first("Pre-Retirement", inflationHead);
    const std::size_t adjustment = first("Adjustment", preRetire);
    const std::size_t savingsHead = first("Additional", adjustment);
    const std::size_t monthly = first("Monthly", savingsHead);
    const std::size_t shortfall = first("Shortfall", monthly);
    const std::size_t balance = first("Balance", monthly);
    for (std::size_t i : {inflationHead, preRetire, adjustment, savingsHead, monthly, shortfall, balance})
        ASSERT_LT(i, words.size()) << "missing from the print";
    const auto left = [&words](std::size_t i) { return words[i].Box.left(); };
    const auto top = [&words](std::size_t i) { return words[i].Box.top(); };
    // In the order of the rows, each on a line below the one before.
    EXPECT_LT(top(inflationHead), top(preRetire));
    EXPECT_LT(top(preRetire), top(adjustment));
    // Grouped rows sit well inside their header; the loose ones at the header's indent.
    EXPECT_GT(left(preRetire), left(inflationHead) + 20);
    EXPECT_GT(left(monthly), left(savingsHead) + 20);
    EXPECT_NEAR(left(adjustment), left(inflationHead), 2.0);
    EXPECT_NEAR(left(first("First", monthly)), left(savingsHead), 2.0);
    EXPECT_NEAR(left(balance), left(savingsHead), 2.0);
}

TEST_F(ScenarioWindowPrintTest, MakeCurrentScenarioKeepsTheAppliedValuesAfterSaveAndReload)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    auto* button = e->findChild<QPushButton*>(QStringLiteral("btnMakeCurrent"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden()) << "offered only for a named scenario";
    const int age = Calcs().Client().RetireAgeInt();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("New Plan")));
    EXPECT_FALSE(button->isHidden());
    SetSpin(e->Editor(rsdtClientRetireAge), age + 2);
    SetSpin(e->Editor(rsdtAdjIncome), -15);
    const auto inScenario = AfterTax();

    button->click();
    EXPECT_FALSE(e->HasScenarios());
    EXPECT_EQ(e->ActiveScenarioID(), 0);
    EXPECT_TRUE(Window->GetDataChanged());
    EXPECT_EQ(Calcs().Client().RetireAgeInt(), age + 2);
    EXPECT_EQ(AfterTax(), inScenario);
    SaveThroughMainWindow();


    TfrmGapScenarios* again = OpenEditor();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->HasScenarios());
    EXPECT_EQ(Calcs().Client().RetireAgeInt(), age + 2);
    EXPECT_DOUBLE_EQ(Calcs().RetireValues().IncomeModels().ActiveModel()->PercentOffset(), -15.0);
    EXPECT_EQ(AfterTax(), inScenario);
}

} // namespace

namespace {

class ScenarioSavingsRowsTest : public ScenarioWindowPrintTest
{
};

TEST_F(ScenarioSavingsRowsTest, PayoutRateFollowsTheMethodAndAnInactiveAccountIsReset)
{
    const int couple = AddClient("Lane", "Lee", "Kim");
    StorePrivateCouple(DB(), couple);
    dmMaster().LoadFile(couple);
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    TSavingsActs& acts = Calcs().SavingsActs();
    ASSERT_GT(acts.Count(), 0);
    TSavingsAct* act = acts.Items(0);
    const int id = act->ActID();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Annuity")));

    auto* method = qobject_cast<QComboBox*>(e->Editor(rsdtSavingsPayoutMethod, id));
    auto* rate = qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtSavingsDistROR, id));
    ASSERT_NE(method, nullptr);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(method->findData(int(rpmTSPAnnuity)), -1) << "savings accounts buy no TSP annuity";
    method->setCurrentIndex(method->findData(int(rpmAnnuitize)));
    EXPECT_DOUBLE_EQ(rate->maximum(), 50.0);
    rate->setValue(40);
    EXPECT_DOUBLE_EQ(act->PayoutROR(), 40.0);
    EXPECT_EQ(act->PayoutMethod(), rpmAnnuitize);
    // Another method caps the rate at 12, in the editor and in the scenario.
    method->setCurrentIndex(method->findData(int(rpmInterest)));
    EXPECT_DOUBLE_EQ(rate->value(), 12.0);
    EXPECT_DOUBLE_EQ(act->PayoutROR(), 12.0);
    const TScenarioDataItem* stored = e->ActiveScenarioData()->ByType(rsdtSavingsDistROR, id, false);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->Value.toDouble(), 12.0);

    auto* active = qobject_cast<QCheckBox*>(e->Editor(rsdtSavingsActive, id));
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(act->Active());
    active->setChecked(false);
    EXPECT_FALSE(act->Active());
    QToolButton* reset = e->ResetButton(rsdtSavingsActive, id);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isHidden());
    reset->click();
    EXPECT_TRUE(act->Active());
    EXPECT_TRUE(active->isChecked());

    // Back on the current scenario the account's own payout is in force.
    e->SetActiveScenarioID(0);
    EXPECT_NE(act->PayoutROR(), 12.0);
}

TEST_F(ScenarioSavingsRowsTest, ASavingsAccountsContributionMethodMonthlyPayoutAndReductionRows)
{
    const int couple = AddClient("Lane", "Lee", "Kim");
    StorePrivateCouple(DB(), couple);
    dmMaster().LoadFile(couple);
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    TSavingsAct* act = Calcs().SavingsActs().Items(0);
    const int id = act->ActID();
    ASSERT_EQ(act->DepType(), radmDollar);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Percent")));
    EXPECT_TRUE(e->RowOffered(rsdtSavingsContribDollar, id));
    EXPECT_FALSE(e->RowOffered(rsdtSavingsContribPercent, id));
    auto* method = qobject_cast<QComboBox*>(e->Editor(rsdtSavingsContribMethod, id));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->findData(int(radmMaximum)), -1) << "no maximum for an account that deposits dollars";
    EXPECT_GE(method->findText(QStringLiteral("Dollars per Deposit")), 0);
    method->setCurrentIndex(method->findData(int(radmPercentOfPay)));
    EXPECT_TRUE(e->RowOffered(rsdtSavingsContribPercent, id));
    EXPECT_FALSE(e->RowOffered(rsdtSavingsContribDollar, id));
    qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtSavingsContribPercent, id))->setValue(4);
    EXPECT_EQ(act->DepType(), radmPercentOfPay);
    EXPECT_DOUBLE_EQ(act->DepPercent(), 4.0);

    auto* payout = qobject_cast<QComboBox*>(e->Editor(rsdtSavingsPayoutMethod, id));
    ASSERT_NE(payout, nullptr);
    payout->setCurrentIndex(payout->findData(int(rpmDollarFlat)));
    ASSERT_TRUE(e->RowOffered(rsdtSavingsDistDollar, id));
    qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtSavingsDistDollar, id))->setValue(800);
    EXPECT_EQ(act->PayoutDollar(), Currency(800));
    EXPECT_FALSE(e->RowOffered(rsdtSavingsPayoutAnnuityReduceMethod, id));
    payout->setCurrentIndex(payout->findData(int(rpmAnnuitize)));
    EXPECT_TRUE(e->RowOffered(rsdtSavingsPayoutAnnuityReduceMethod, id)) << "a couple's annuity may reduce";
    EXPECT_FALSE(e->RowOffered(rsdtSavingsDistDollar, id));

    e->SetActiveScenarioID(0);
    EXPECT_EQ(act->DepType(), radmDollar);
    EXPECT_EQ(act->PayoutDollar(), Currency());
}

TEST_F(ScenarioSavingsRowsTest, ASingleClientHasNoSpouseRows)
{
    const int teacher = AddClient("Reed", "Tess", "");
    StoreSingleTeacher(DB(), teacher);
    dmMaster().LoadFile(teacher);
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->Editor(rsdtClientRetireAge), nullptr);
    EXPECT_EQ(e->Editor(rsdtSpouseRetireAge), nullptr);
    EXPECT_EQ(e->Editor(rsdtSpouseRetireMonth), nullptr);
}

class ScenarioEditorRowsTest : public ScenarioWindowPrintTest
{
protected:
    bool LabelShown(TfrmGapScenarios* aEditor, const QString& aText)
    {
        for (QLabel* l : aEditor->findChildren<QLabel*>())
            if (l->text() == aText && !l->isHidden())
                return true;
        return false;
    }
    static void Pick(QWidget* aEditor, int aValue)
    {
        auto* combo = qobject_cast<QComboBox*>(aEditor);
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->findData(aValue), 0) << aValue;
        combo->setCurrentIndex(combo->findData(aValue));
    }
    TTSPAccount& TSP() { return *dynamic_cast<TFederalAccount*>(Calcs().Client().PlanAccount())->TSPAct(); }
};

TEST_F(ScenarioEditorRowsTest, AFederalPlanShowsItsTSPAccountsAndThePayoutRateFollowsTheMethod)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(LabelShown(e, QStringLiteral("TSP Pre-Tax Account")));
    EXPECT_FALSE(LabelShown(e, QStringLiteral("TSP Roth Account")));
    auto* fed = dynamic_cast<TFederalAccount*>(Calcs().Client().PlanAccount());
    ASSERT_NE(fed, nullptr);
    ASSERT_NE(fed->TSPRothAct(), nullptr);
    fed->TSPRothAct()->SetUseRothAct(true);
    e->InitDefaultValues();
    EXPECT_TRUE(LabelShown(e, QStringLiteral("TSP Roth Account")));
    EXPECT_FALSE(e->RowOffered(rsdtClientDCRothContribMethod)) << "the Roth TSP account contributes by the pre-tax method";

    ASSERT_TRUE(e->AddScenario(QStringLiteral("Annuity")));
    QWidget* method = e->Editor(rsdtClientDCPreTaxPayoutMethod);
    auto* rate = qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtClientDCPreTaxRetireROR));
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(e->RowOffered(rsdtClientDCPreTaxPayoutMethod));
    Pick(method, rpmAnnuitize);
    EXPECT_EQ(e->Caption(rsdtClientDCPreTaxRetireROR), QStringLiteral("Annuity Rate"));
    EXPECT_DOUBLE_EQ(rate->maximum(), 50.0);
    rate->setValue(30);
    EXPECT_EQ(TSP().PayoutMethod(), rpmAnnuitize);
    EXPECT_DOUBLE_EQ(TSP().PayoutROR(), 30.0);
    // The spouse of a married client makes the reduction rows appear under annuitizing.
    EXPECT_TRUE(e->RowOffered(rsdtClientDCPreTaxAnnuityReduceMethod));
    Pick(method, rpmInterest);
    EXPECT_EQ(e->Caption(rsdtClientDCPreTaxRetireROR), QStringLiteral("Rate of Return"));
    EXPECT_DOUBLE_EQ(rate->value(), 12.0);
    EXPECT_DOUBLE_EQ(TSP().PayoutROR(), 12.0);
    EXPECT_FALSE(e->RowOffered(rsdtClientDCPreTaxAnnuityReduceMethod));
    // The TSP annuity is bought, not paid at a rate.
    Pick(method, rpmTSPAnnuity);
    EXPECT_TRUE(e->RowOffered(rsdtClientDCPreTaxPayoutTSPAnnuity));
    EXPECT_FALSE(e->RowOffered(rsdtClientDCPreTaxRetireROR));
    EXPECT_FALSE(e->RowOffered(rsdtSpouseDCPreTaxPayoutMethod)) << "the spouse has no plan";

    e->SetActiveScenarioID(0);
    EXPECT_EQ(TSP().PayoutMethod(), rpmAsNeeded);
}

TEST_F(ScenarioEditorRowsTest, TheTaxFactorsStartYearCountsOnlyAwayFromAHundredPercent)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Factor")));
    QWidget* year = e->Editor(radtTaxFactorYear);
    ASSERT_NE(year, nullptr);
    EXPECT_FALSE(year->isEnabled());
    auto* rate = qobject_cast<TScenarioTrackBar*>(e->Editor(radtTaxFactorRate));
    ASSERT_NE(rate, nullptr);
    rate->setValue(rtfr120);
    EXPECT_TRUE(year->isEnabled());
    EXPECT_EQ(Calcs().RetireValues().IncomeModels().DollarModel().TaxFactorRate(), rtfr120);
    rate->setValue(rtfr100);
    EXPECT_FALSE(year->isEnabled());
    EXPECT_EQ(e->ActiveScenarioData()->ByType(radtTaxFactorRate, false), nullptr) << "back to the current value";
}

TEST_F(ScenarioEditorRowsTest, AContributionSwitchedToDollarsStoresMethodDollarsAndPercentAndResetsAsOne)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Dollars")));
    EXPECT_TRUE(e->RowOffered(rsdtClientDCPreTaxContribPercent));
    EXPECT_FALSE(e->RowOffered(rsdtClientDCPreTaxContribDollar));
    Pick(e->Editor(rsdtClientDCPreTaxContribMethod), radmDollar);
    EXPECT_FALSE(e->RowOffered(rsdtClientDCPreTaxContribPercent));
    ASSERT_TRUE(e->RowOffered(rsdtClientDCPreTaxContribDollar));
    qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtClientDCPreTaxContribDollar))->setValue(400);
    const TScenarioDataItems& data = *e->ActiveScenarioData();
    for (TRetireScenarioDataType t : {rsdtClientDCPreTaxContribMethod, rsdtClientDCPreTaxContribDollar,
                                      rsdtClientDCPreTaxContribPercent})
        EXPECT_NE(data.ByType(t, false), nullptr) << ScenarioDataTypeName(t).toStdString();
    EXPECT_EQ(TSP().ContribMethod(), radmDollar);
    EXPECT_EQ(TSP().ContribDollar(), Currency(400));

    QToolButton* reset = e->ResetButton(rsdtClientDCPreTaxContribDollar);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isHidden());
    reset->click();
    EXPECT_EQ(e->ActiveScenarioData()->ByType(rsdtClientDCPreTaxContribMethod, false), nullptr);
    EXPECT_EQ(e->ActiveScenarioData()->ByType(rsdtClientDCPreTaxContribDollar, false), nullptr);
    EXPECT_EQ(TSP().ContribMethod(), radmPercentOfPay);
    EXPECT_TRUE(e->RowOffered(rsdtClientDCPreTaxContribPercent));
}

TEST_F(ScenarioEditorRowsTest, TheSettingsMenuHidesDistributionRowsAndTheViewModeIsKept)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CategoryCaptions(), (QStringList{QStringLiteral("General"), QStringLiteral("Client"),
                                                  QStringLiteral("Spouse")}));
    ASSERT_TRUE(e->RowOffered(rsdtClientDCPreTaxPayoutMethod));
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Rate")));
    qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtClientDCPreTaxRetireROR))->setValue(3);
    QAction* dist = nullptr;
    QAction* vertically = nullptr;
    for (QAction* a : e->ConfigMenu()->actions()) {
        if (a->text() == QStringLiteral("&Distribution Options"))
            dist = a;
        if (a->text() == QStringLiteral("&Vertically"))
            vertically = a;
    }
    ASSERT_NE(dist, nullptr);
    ASSERT_NE(vertically, nullptr);
    emit e->ConfigMenu()->aboutToShow();
    EXPECT_TRUE(dist->isChecked());
    dist->trigger();
    EXPECT_FALSE(e->RowOffered(rsdtClientDCPreTaxPayoutMethod));
    EXPECT_FALSE(e->RowOffered(rsdtClientDCPreTaxRetireROR));
    EXPECT_TRUE(e->RowOffered(rsdtClientRetireAge));
    EXPECT_FALSE(e->ScenarioConfig().IncludeDistOptions);
    // Hidden from view, the scenario's payout rate is still the scenario's.
    ASSERT_NE(e->ActiveScenarioData()->ByType(rsdtClientDCPreTaxRetireROR, false), nullptr);
    EXPECT_DOUBLE_EQ(TSP().PayoutROR(), 3.0);

    auto* tabs = e->findChild<QTabWidget*>(QStringLiteral("lgPages"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isHidden());
    vertically->trigger();
    EXPECT_EQ(e->ViewMode(), TfrmGapScenarios::vmVertically);
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("TfrmGapScenarios"), QStringLiteral("ViewMode"), -1), 1);
    SaveThroughMainWindow();
    TfrmGapScenarios* again = OpenEditor();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ViewMode(), TfrmGapScenarios::vmVertically);
    EXPECT_FALSE(again->ScenarioConfig().IncludeDistOptions) << "kept with the client";
}

TEST_F(ScenarioEditorRowsTest, MakeCurrentScenarioKeepsPlanLifeExpectancyAndTaxValuesAfterSaveAndReload)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    const double life = Calcs().Client().RetireLifeExpectAgeData();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("New Plan")));
    auto* lifeAge = qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtClientLifeExpectAge));
    auto* rate = qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtClientDCPreTaxRetireROR));
    auto* deduct = qobject_cast<QDoubleSpinBox*>(e->Editor(radtFedTaxDeduduct));
    ASSERT_NE(lifeAge, nullptr);
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(deduct, nullptr) << "the couple's taxes are tax-wise";
    lifeAge->setValue(life + 2);
    rate->setValue(3.5);
    deduct->setValue(21000);
    const auto inScenario = AfterTax();
    e->MakeCurrentScenario();
    EXPECT_FALSE(e->HasScenarios());
    SaveThroughMainWindow();

    TfrmGapScenarios* again = OpenEditor();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(Calcs().Client().RetireLifeExpectAgeData(), life + 2, 0.005);
    EXPECT_DOUBLE_EQ(TSP().PayoutROR(), 3.5);
    EXPECT_EQ(Calcs().RetireValues().IncomeModels().DollarModel().FedDeduct(), Currency(21000));
    EXPECT_EQ(AfterTax(), inScenario);
}

TEST_F(ScenarioEditorRowsTest, TheSurvivorOptionAndTheSpousesLifeSwitchWithTheScenarioAndTheLifeIsKept)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    TDBAccount* db = Calcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    const int option = db->ActiveOptionID();
    const double spouseLife = Calcs().Spouse().RetireLifeExpectAgeData();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Survivor")));
    auto* options = qobject_cast<QComboBox*>(e->Editor(rsdtClientDBOption));
    ASSERT_NE(options, nullptr);
    ASSERT_GT(options->count(), 1);
    const int other = options->itemData(options->currentIndex() == 0 ? 1 : 0).toInt();
    Pick(options, other);
    EXPECT_EQ(db->ActiveOptionID(), other);
    qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtSpouseLifeExpectAge))->setValue(spouseLife + 4);
    const auto inScenario = AfterTax();

    // Back and forth: the current scenario has the client's own values.
    e->SetActiveScenarioID(0);
    EXPECT_EQ(db->ActiveOptionID(), option);
    e->SelectScenarioByName(QStringLiteral("Survivor"));
    EXPECT_EQ(db->ActiveOptionID(), other);
    EXPECT_EQ(AfterTax(), inScenario);

    e->MakeCurrentScenario();
    SaveThroughMainWindow();
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_NEAR(Calcs().Spouse().RetireLifeExpectAgeData(), spouseLife + 4, 0.005);
}

TEST_F(ScenarioEditorRowsTest, PlanPromptsMarkedForScenariosAreEditedAppliedAndReset)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    TDBAccount* db = Calcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    TCustomPromptDefs defs(nullptr);
    const auto def = [&defs](const char* aName, TCustomEditorType aType, bool aScenario) -> TCustomPromptDef& {
        TCustomPromptDef& d = defs.Add();
        d.Name = QLatin1String(aName);
        d.Caption = QLatin1String(aName);
        d.PromptType = aType;
        d.ShowInScenarioEditor = aScenario;
        return d;
    };
    TCustomPromptDef& bonus = def("Bonus", cetFloat, true);
    bonus.HasCustomScenarioPrompt = true;
    bonus.CustomScenarioPrompt = QStringLiteral("Bonus Years");
    db->Custom().Prompts.Add(&bonus).SetValue(1.0);
    TCustomPromptData& extra = db->Custom().Prompts.Add(&def("Extra", cetContrib, true));
    extra.SetContribMethod(ccmPercent);
    extra.SetContribPercent(2);
    db->Custom().Prompts.Add(&def("Hidden", cetFloat, false)).SetValue(7.0);
    db->Custom().Prompts.Add(&def("Note", cetNotation, true));
    e->InitDefaultValues();
    EXPECT_TRUE(LabelShown(e, QStringLiteral("Bonus Years")));
    EXPECT_EQ(e->PromptEditor(csClient, QStringLiteral("Hidden")), nullptr);
    EXPECT_EQ(e->PromptEditor(csClient, QStringLiteral("Note")), nullptr);

    ASSERT_TRUE(e->AddScenario(QStringLiteral("Prompts")));
    // A number of the plan's own takes the plan page's editor, with the plan's format.
    auto* bonusEdit = qobject_cast<TZARQNumberEdit*>(e->PromptEditor(csClient, QStringLiteral("Bonus")));
    ASSERT_NE(bonusEdit, nullptr);
    bonusEdit->setText(QStringLiteral("3"));
    emit bonusEdit->editingFinished();
    EXPECT_DOUBLE_EQ(db->Custom().Prompts.GetByName(QStringLiteral("Bonus"))->Value().toDouble(), 3.0);
    QWidget* extraEdit = e->PromptEditor(csClient, QStringLiteral("Extra"));
    ASSERT_NE(extraEdit, nullptr);
    auto* method = extraEdit->findChild<QComboBox*>();
    auto* amount = extraEdit->findChild<QDoubleSpinBox*>();
    ASSERT_NE(method, nullptr);
    ASSERT_NE(amount, nullptr);
    method->setCurrentIndex(method->findData(int(ccmDollar)));
    amount->setValue(300);
    TCustomPromptData& live = *db->Custom().Prompts.GetByName(QStringLiteral("Extra"));
    EXPECT_EQ(live.ContribMethod(), ccmDollar);
    EXPECT_EQ(live.ContribDollar(), Currency(300));
    const TScenarioDataItem* stored = e->ActiveScenarioData()->ByType(rsdtClientDBCustomField, Calcs().Client().PlanID(),
                                                                      QStringLiteral("Extra"), false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ContribMethod, ccmDollar);
    EXPECT_DOUBLE_EQ(stored->ContribPercent, 2.0) << "the other amount stays the client's";

    QToolButton* reset = e->PromptResetButton(csClient, QStringLiteral("Extra"));
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isHidden());
    reset->click();
    EXPECT_EQ(live.ContribMethod(), ccmPercent);
    EXPECT_DOUBLE_EQ(live.ContribPercent(), 2.0);
    EXPECT_EQ(method->currentData().toInt(), int(ccmPercent));

    e->SetActiveScenarioID(0);
    EXPECT_DOUBLE_EQ(db->Custom().Prompts.GetByName(QStringLiteral("Bonus"))->Value().toDouble(), 1.0);
    // The prompts go with the account before their definitions do.
    db->Custom().Prompts.Clear();
    e->InitDefaultValues();
}

TEST_F(ScenarioEditorRowsTest, ListPromptsAreChosenAndThePlanScriptRunsUnderTheScenario)
{
    RegisterZARQScriptLibraries();
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    TDBAccount* db = Calcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    TPensionPlan* plan = Calcs().Client().PlanAccount()->Plan();
    ASSERT_NE(plan, nullptr);
    const bool hadDefs = plan->Custom != nullptr;
    if (!hadDefs)
        plan->Custom = std::make_unique<TCustomPromptDefMgr>();
    QStringList messages;
    TfrmCustomPromptBaseForm::SetMessageHandler([&messages](const QString& aText) { messages << aText; });
    const auto restore = qScopeGuard([&, was = plan->Custom->GUIScript] {
        TfrmCustomPromptBaseForm::SetMessageHandler({});
        db->Custom().Prompts.Clear();
        plan->Custom->GUIScript = was;
        if (!hadDefs)
            plan->Custom.reset();
        e->InitDefaultValues();
    });
    // Tier 3 earns five bonus years; Tier 2 runs into an error of the script.
    plan->Custom->GUIScript = QStringList{
        QStringLiteral("var p: TCustomPromptDatas; i: integer;"),
        QStringLiteral("begin"),
        QStringLiteral("  p := Person.DBAct.Custom.Prompts;"),
        QStringLiteral("  if p.ByName['Tier'].Value = 'Tier 3' then p.ByName['Bonus'].Value := 5.0;"),
        QStringLiteral("  i := 0;"),
        QStringLiteral("  if p.ByName['Tier'].Value = 'Tier 2' then i := 10 div i;"),
        QStringLiteral("end.")};
    TCustomPromptDefs defs(nullptr);
    TCustomPromptDef& tier = defs.Add();
    tier.Name = QStringLiteral("Tier");
    tier.Caption = QStringLiteral("Tier");
    tier.PromptType = cetComboBox;
    tier.Details = QStringLiteral("Tier 1,Tier 2,Tier 3");
    tier.ShowInScenarioEditor = true;
    TCustomPromptDef& bonus = defs.Add();
    bonus.Name = QStringLiteral("Bonus");
    bonus.Caption = QStringLiteral("Bonus Years");
    bonus.PromptType = cetFloat;
    bonus.ShowInScenarioEditor = true;
    TCustomPromptDef& service = defs.Add();
    service.Name = QStringLiteral("Service");
    service.Caption = QStringLiteral("Service");
    service.PromptType = cetComboBox;
    service.Details = QStringLiteral("Full,Part");
    db->Custom().Prompts.Add(&tier).SetValue(QStringLiteral("Tier 1"));
    db->Custom().Prompts.Add(&bonus).SetValue(1.0);
    db->Custom().Prompts.Add(&service).SetValue(QStringLiteral("Part"));
    const auto live = [db](const char* aName) { return db->Custom().Prompts.GetByName(QLatin1String(aName))->Value(); };
    e->InitDefaultValues();

    TfrmScenarioCustomGUI* proposed = e->PromptForm(csClient, true);
    TfrmScenarioCustomGUI* current = e->PromptForm(csClient, false);
    ASSERT_NE(proposed, nullptr);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(proposed->objectName(), QStringLiteral("frmScenarioGUI_Client_Proposed"));
    EXPECT_EQ(current->objectName(), QStringLiteral("frmScenarioGUI_Client_Current"));
    EXPECT_TRUE(proposed->HasScript());
    EXPECT_EQ(e->PromptForm(csSpouse, true), nullptr) << "the spouse has no plan";
    // The current value is a label the scripts read as a prompt.
    QWidget* label = current->GetPromptByName(QStringLiteral("Tier"));
    ASSERT_NE(qobject_cast<TScenarioLabel*>(label), nullptr);
    EXPECT_EQ(label->property("Text").toString(), QStringLiteral("Tier 1"));
    EXPECT_FALSE(label->isHidden());
    const QString bonusText = current->GetPromptByName(QStringLiteral("Bonus"))->property("Text").toString();
    EXPECT_EQ(bonusText, db->Custom().Prompts.GetByName(QStringLiteral("Bonus"))->DisplayValue()) << "a number in the plan's format";
    EXPECT_FALSE(bonusText.contains(QLatin1Char('%'))) << bonusText.toStdString();
    // A prompt not offered to scenarios is still there for the scripts to read.
    EXPECT_EQ(e->PromptEditor(csClient, QStringLiteral("Service")), nullptr);
    QWidget* serviceLabel = current->GetPromptByName(QStringLiteral("Service"));
    ASSERT_NE(qobject_cast<TScenarioLabel*>(serviceLabel), nullptr);
    EXPECT_EQ(serviceLabel->property("Text").toString(), QStringLiteral("Part"));

    ASSERT_TRUE(e->AddScenario(QStringLiteral("Tiers")));
    auto* tierEdit = qobject_cast<QComboBox*>(e->PromptEditor(csClient, QStringLiteral("Tier")));
    ASSERT_NE(tierEdit, nullptr) << "a list prompt is chosen from its list";
    ASSERT_EQ(tierEdit->count(), 3);
    EXPECT_EQ(tierEdit->currentText(), QStringLiteral("Tier 1"));
    tierEdit->setCurrentIndex(2);
    EXPECT_EQ(live("Tier").toString(), QStringLiteral("Tier 3"));
    // The plan's script set the bonus under the scenario, and the scenario keeps it.
    EXPECT_DOUBLE_EQ(live("Bonus").toDouble(), 5.0);
    const int planID = Calcs().Client().PlanID();
    const TScenarioDataItem* storedTier = e->ActiveScenarioData()->ByType(rsdtClientDBCustomField, planID, QStringLiteral("Tier"), false);
    const TScenarioDataItem* storedBonus = e->ActiveScenarioData()->ByType(rsdtClientDBCustomField, planID, QStringLiteral("Bonus"), false);
    ASSERT_NE(storedTier, nullptr);
    ASSERT_NE(storedBonus, nullptr);
    EXPECT_EQ(storedTier->Value.toString(), QStringLiteral("Tier 3"));
    EXPECT_DOUBLE_EQ(storedBonus->Value.toDouble(), 5.0);
    auto* bonusEdit = qobject_cast<TZARQNumberEdit*>(e->PromptEditor(csClient, QStringLiteral("Bonus")));
    ASSERT_NE(bonusEdit, nullptr);
    EXPECT_DOUBLE_EQ(bonusEdit->Value().value_or(0), 5.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // A script error: the adviser is told and the scenario stays as it was.
    const QString before = e->ActiveScenarioData()->SaveToStr();
    tierEdit->setCurrentIndex(1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("GUI Script Run Time Error"))) << messages.front().toStdString();
    EXPECT_EQ(e->ActiveScenarioData()->SaveToStr(), before);
    EXPECT_EQ(live("Tier").toString(), QStringLiteral("Tier 3"));
    EXPECT_EQ(tierEdit->currentText(), QStringLiteral("Tier 3"));

    // The choice is stored as text and read back.
    TScenarioDataItems copy;
    copy.LoadFromStr(before);
    const TScenarioDataItem* back = copy.ByType(rsdtClientDBCustomField, planID, QStringLiteral("Tier"), false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value.toString(), QStringLiteral("Tier 3"));

    e->SetActiveScenarioID(0);
    EXPECT_EQ(live("Tier").toString(), QStringLiteral("Tier 1"));
    EXPECT_DOUBLE_EQ(live("Bonus").toDouble(), 1.0);
    e->SelectScenarioByName(QStringLiteral("Tiers"));
    EXPECT_EQ(live("Tier").toString(), QStringLiteral("Tier 3"));
    EXPECT_DOUBLE_EQ(live("Bonus").toDouble(), 5.0);
    e->SetActiveScenarioID(0);
}

TEST_F(ScenarioEditorRowsTest, SpecialExpensesAreSwitchedOnAndOffInTheirOwnCategory)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->CategoryCaptions().contains(QStringLiteral("Special Expenses")));
    TRetireNeedBase* need = Calcs().RetireValues().IncomeModels().ActiveModel();
    ASSERT_NE(need, nullptr);
    TRetireCustomExpense& trip = need->CustomExpenses().Add(rceNormal, 41);
    trip.SetName(QStringLiteral("World trip"));
    trip.SetActive(true);
    e->InitDefaultValues();
    ASSERT_TRUE(e->CategoryCaptions().contains(QStringLiteral("Special Expenses")));
    EXPECT_EQ(e->Caption(radtSpecialExpenseActive, 41), QStringLiteral("World trip"));

    ASSERT_TRUE(e->AddScenario(QStringLiteral("No trip")));
    auto* active = qobject_cast<QCheckBox*>(e->Editor(radtSpecialExpenseActive, 41));
    ASSERT_NE(active, nullptr);
    active->setChecked(false);
    EXPECT_FALSE(need->CustomExpenses()[0].Active());
    EXPECT_NE(e->ActiveScenarioData()->ByType(radtSpecialExpenseActive, 41, false), nullptr);
    e->SetActiveScenarioID(0);
    EXPECT_TRUE(need->CustomExpenses()[0].Active());
}

// A tab of a few rows in a tall window: the rows stay together under their heading, the
// space left over goes below them, not between them.
TEST_F(ScenarioEditorRowsTest, TheSpecialExpensesTabKeepsItsRowsTogether)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    TRetireNeedBase* need = Calcs().RetireValues().IncomeModels().ActiveModel();
    ASSERT_NE(need, nullptr);
    for (const auto& [id, name] : {std::pair{41, "World trip"}, std::pair{42, "New roof"}}) {
        TRetireCustomExpense& x = need->CustomExpenses().Add(rceNormal, id);
        x.SetName(QString::fromLatin1(name));
        x.SetActive(true);
    }
    e->InitDefaultValues();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("No trip")));
    auto* tabs = e->findChild<QTabWidget*>(QStringLiteral("lgPages"));
    ASSERT_NE(tabs, nullptr);
    QWidget* page = e->findChild<QWidget*>(QStringLiteral("lgSpecialExpenses"));
    ASSERT_NE(page, nullptr);
    tabs->setCurrentIndex(tabs->indexOf(page));
    QApplication::processEvents();
    // The tab as a tall window gives it.
    const QRect tall(0, 0, 600, 1000);
    ASSERT_NE(page->layout(), nullptr);
    page->layout()->setGeometry(tall);
    QWidget* first = e->Editor(radtSpecialExpenseActive, 41);
    QWidget* second = e->Editor(radtSpecialExpenseActive, 42);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const int rowHeight = std::max(first->sizeHint().height(), QFontMetrics(first->font()).height());
    // One row apart, with the grid's spacing; not a share of the tab's height.
    EXPECT_LE(second->geometry().top() - first->geometry().top(), 2 * rowHeight + 8);
    EXPECT_LE(first->geometry().top(), 4 * rowHeight + 16) << "the rows start under the column headings";
    EXPECT_GT(tall.height() - second->geometry().bottom(), 600) << "the space is left below the rows";
    // Its columns: the expense's name, and whether it is active.
    QStringList captions;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page) && l->geometry().bottom() < first->geometry().top())
            captions << l->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Name"))) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Active"))) << captions.join('|').toStdString();
}

// A special expense entered and switched off in a scenario before the client
// was ever saved: the save gives the expense its stored id, and the scenario
// still switches that expense off once the window is opened again.
TEST_F(ScenarioEditorRowsTest, AnUnsavedSpecialExpenseSwitchedOffInAScenarioStaysOffAfterTheSave)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    auto* income = dynamic_cast<TframeFedRetireIncomes*>(Window->PageOf(QStringLiteral("TframeFedRetireIncomes")));
    ASSERT_NE(income, nullptr);
    TSpecialExpenseItem& item = income->SpecialExpenseEditor().AddItem();
    item.Name = QStringLiteral("Nursing Home");
    item.Value = Currency(3000);
    const int unsaved = item.ID();
    ASSERT_LT(unsaved, 0);
    income->AssignCalcValues();
    e->InitDefaultValues();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("No nursing")));
    auto* active = qobject_cast<QCheckBox*>(e->Editor(radtSpecialExpenseActive, unsaved));
    ASSERT_NE(active, nullptr);
    active->setChecked(false);
    SaveThroughMainWindow();
    const int stored = income->SpecialExpenseEditor().Items()[0].ID();
    ASSERT_GT(stored, 0);

    TfrmGapScenarios* again = OpenEditor();
    ASSERT_NE(again, nullptr);
    QStringList names;
    QList<int> ids;
    again->GetScenarios(names, ids);
    ASSERT_EQ(names.value(1), QStringLiteral("No nursing"));
    const auto nursing = [this]() -> const TRetireCustomExpense* {
        const TRetireCustomExpenses& list = Calcs().RetireValues().IncomeModels().ActiveModel()->CustomExpenses();
        return list.Count() == 1 ? &list[0] : nullptr;
    };
    ASSERT_NE(nursing(), nullptr);
    EXPECT_EQ(nursing()->ID(), stored);
    EXPECT_TRUE(nursing()->Active());
    again->SetActiveScenarioID(ids[1]);
    EXPECT_FALSE(nursing()->Active()) << "the scenario's choice followed the expense to its stored id";
    again->SetActiveScenarioID(0);
    EXPECT_TRUE(nursing()->Active());
}

TEST_F(ScenarioEditorRowsTest, AMethodTheSettingsNoLongerOfferIsReplacedByTheFirstOfferedInOrder)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Amortize")));
    Pick(e->Editor(rsdtClientDCPreTaxPayoutMethod), rpmAmortizeNoInflation);
    ASSERT_EQ(TSP().PayoutMethod(), rpmAmortizeNoInflation);
    TPensionConfig& pc = Config().Get<TPensionConfig>();
    const auto restore = qScopeGuard([&pc, was = pc.ActivePayoutMethods] { pc.ActivePayoutMethods = was; });
    pc.ActivePayoutMethods = {rpmAnnuitize, rpmAmortizeWithInflation, rpmInterest, rpmTSPAnnuity};
    e->UpdateRetirePayoutMethods();
    auto* method = qobject_cast<QComboBox*>(e->Editor(rsdtClientDCPreTaxPayoutMethod));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->count(), 4) << "the TSP annuity stays on a federal account's list";
    // "Use Funds as Needed" is not offered: "Retain Principal" comes next.
    EXPECT_EQ(method->currentData().toInt(), int(rpmInterest));
    EXPECT_EQ(TSP().PayoutMethod(), rpmInterest);
    const TScenarioDataItem* stored = e->ActiveScenarioData()->ByType(rsdtClientDCPreTaxPayoutMethod, false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Value.toInt(), int(rpmInterest));
}

TEST_F(ScenarioEditorRowsTest, MakeCurrentScenarioKeepsTheIncomePercentsOfAPercentNeed)
{
    {
        // An earlier session left a flat tax and the need as the couple's three percents of pay.
        TdmFedPenData data(DB(), true);
        data.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        TFBDataSet& row = data.Pension();
        row.Edit();
        row.FieldByName(QStringLiteral("IncomeNeedsMethod_ID")).SetValue(TFBValue::FromInteger(2));
        row.FieldByName(QStringLiteral("FlatTaxPercent")).SetValue(TFBValue::FromDouble(15));
        row.FieldByName(QStringLiteral("TaxNeutralIncomeNeedsMethod_ID")).SetValue(TFBValue::FromInteger(ritnmPercent));
        row.FieldByName(QStringLiteral("RetireIncomeMethod_ID")).SetValue(TFBValue::FromInteger(rpimPercent));
        row.FieldByName(QStringLiteral("FirstRetireNeed")).SetValue(TFBValue::FromDouble(70));
        row.FieldByName(QStringLiteral("BothRetireNeed")).SetValue(TFBValue::FromDouble(70));
        row.FieldByName(QStringLiteral("LastSurvivorNeed")).SetValue(TFBValue::FromDouble(60));
        row.Post();
        data.SaveClient();
    }
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->ScenarioConfig().ShowIncomePercentMethod());
    EXPECT_TRUE(e->RowOffered(rsdtIncomePercentBoth));
    EXPECT_FALSE(e->RowOffered(rsdtAdjIncome)) << "the percents stand for the adjustment";
    EXPECT_EQ(e->Caption(rsdtIncomePercentFirst), QStringLiteral("First Retiree"));
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Spend More")));
    qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtIncomePercentBoth))->setValue(85);
    TRetireIncomePercentModel& percent = Calcs().RetireValues().IncomeModels().PercentModel();
    EXPECT_DOUBLE_EQ(percent.BothRetired(), 85.0);
    const auto inScenario = AfterTax();
    e->MakeCurrentScenario();
    SaveThroughMainWindow();

    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_DOUBLE_EQ(Calcs().RetireValues().IncomeModels().PercentModel().BothRetired(), 85.0);
    EXPECT_DOUBLE_EQ(Calcs().RetireValues().IncomeModels().PercentModel().FirstRetired(), 70.0);
    EXPECT_EQ(AfterTax(), inScenario);
}

} // namespace
