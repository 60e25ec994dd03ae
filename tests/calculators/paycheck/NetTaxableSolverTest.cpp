#include "PayCalculatorFixture.h"

#include "calculators/paycheck/NetTaxableSolverForm.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {



class NetTaxableSolverTest : public PaycheckSettingsTest
{
protected:
    static constexpr int California = 78;
    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        for (int id : {88, California})
            SavedYears.emplace_back(id, TaxTables().GetTaxTableByID(id).Years().ActiveYearID());
    }
    // The checks below calculate outside the solver: the shared tables get their years back.
    void TearDown() override
    {
        Dialog.reset();
        for (const auto& [table, year] : SavedYears)
            TaxTables().GetTaxTableByID(table).Years().SetActiveYearID(year);
        PaycheckSettingsTest::TearDown();
    }
    std::vector<std::pair<int, int>> SavedYears;
    // A single biweekly 2026 paycheck in a California employer that rounds
    // its state withholding to whole dollars.
    TfrmPaycheckNetTaxableSolver& Open(const std::function<void(TPaycheck&)>& aEdit = {})
    {
        EmployerID = AddEmployer(QStringLiteral("Solver Schools"), [](TEmployer& e) {
            e.SetStateTaxTableID(California);
            e.SetWithholdingTable(wtBiWeekly);
            e.SetRoundStateTaxes(true);
        });
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetIncome(Currency(3000));
        cur.SetFedStatus(QStringLiteral("S"));
        cur.SetFedUsePre2020W4(false);
        cur.SetFedMultipleJobs(false);
        cur.SetStateStatus(QStringLiteral("S"));
        if (aEdit)
            aEdit(cur);
        Dialog = std::make_unique<TfrmPaycheckNetTaxableSolver>();
        Dialog->Paycheck().Assign(cur);
        Dialog->Paycheck().SetEmployer(cur.Employer());
        Dialog->Init();
        return *Dialog;
    }
    static void Type(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    }
    // The withholding of the solver's own paycheck at a pay per check, after a solve.
    Currency WithholdingAt(double aPay, bool aState)
    {
        TPaycheck& p = Dialog->Paycheck();
        p.SetIncome(Currency(aPay));
        return aState ? p.StateTaxCalc() : p.FedTaxCalc();
    }

    std::unique_ptr<TfrmPaycheckNetTaxableSolver> Dialog;
};

TEST_F(NetTaxableSolverTest, TheFederalRangeIsThePayThatWithholdsTheWorksheet1AFigure)
{
    // IRS Pub 15-T 2026, Worksheet 1A, single, biweekly: a check of P withholds
    // (5,800 + 22% x (26P - 8,600 - 57,900)) / 26 = 0.22P - 339.6154, in cents.
    // 320.38 is withheld from 2,999.96 (320.3758) to 3,000.00 (320.3846);
    // 2,999.95 gives 320.37 and 3,000.01 gives 320.39.
    TfrmPaycheckNetTaxableSolver& d = Open();
    EXPECT_FALSE(d.IsStateSolve());
    EXPECT_EQ(d.TaxYearID(), 2026);
    EXPECT_EQ(d.icbStatus->currentData().toString(), QStringLiteral("S"));
    Type(*d.curWithholdingTax, 320.38);
    EXPECT_TRUE(d.ErrorText().isEmpty()) << d.ErrorText().toStdString();
    ASSERT_TRUE(d.LowValue() && d.HighValue());
    EXPECT_EQ(*d.LowValue(), Currency(2999.96));
    EXPECT_EQ(*d.HighValue(), Currency(3000.00));
    EXPECT_EQ(d.lblLowValue->text(), QStringLiteral("$2,999.96"));
    EXPECT_EQ(d.lblHighValue->text(), QStringLiteral("$3,000.00"));
    EXPECT_TRUE(d.lgError->isHidden());
}

TEST_F(NetTaxableSolverTest, AWholeDollarStateStepGivesItsFirstAndLastCentInFewCalculations)
{
    TfrmPaycheckNetTaxableSolver& d = Open();
    ASSERT_TRUE(d.rbtnState->isEnabled());
    EXPECT_EQ(d.rbtnState->text(), QStringLiteral("California &Withholding Taxes"));
    EXPECT_FALSE(d.chkStateTaxesAreRounded->isEnabled());
    d.rbtnState->click();
    ASSERT_TRUE(d.IsStateSolve());
    EXPECT_TRUE(d.chkStateTaxesAreRounded->isEnabled());
    // 2026 is not published: the year with figures.
    d.icbTaxYear->setCurrentIndex(d.icbTaxYear->findData(2025));
    d.icbStatus->setCurrentIndex(d.icbStatus->findData(QStringLiteral("S")));
    d.chkStateTaxesAreRounded->setChecked(true);
    EXPECT_EQ(d.curWithholdingTax->Decimals(), 0);
    Type(*d.curWithholdingTax, 100);
    ASSERT_TRUE(d.LowValue() && d.HighValue()) << d.ErrorText().toStdString();
    const double low = d.LowValue()->ToDouble(), high = d.HighValue()->ToDouble();
    EXPECT_EQ(WithholdingAt(low, true), Currency(100));
    EXPECT_EQ(WithholdingAt(high, true), Currency(100));
    EXPECT_LT(WithholdingAt(low - 0.01, true), Currency(100));
    EXPECT_GT(WithholdingAt(high + 0.01, true), Currency(100));
    EXPECT_GT(high - low, 1.0);  // a whole-dollar step spans many cents
    // A walk cent by cent would take one calculation per cent of the step.
    EXPECT_LT(d.CalcCount(), 120);
    EXPECT_LT(d.CalcCount(), int((high - low) * 100));
}

TEST_F(NetTaxableSolverTest, MessagesReplaceTheRangeWhenNoPayReachesTheWithholding)
{
    struct Case
    {
        std::function<void(TPaycheck&)> Edit;
        double Withholding;
        QString Message;
    };
    const std::vector<Case> cases{
        {{}, 0, QStringLiteral("Value must be entered for withholding taxes.")},
        {[](TPaycheck& p) { p.SetFedAddTx(Currency(5)); }, 0.01,
         QStringLiteral("Unable to calculate taxable income. Low income ($0.01) value resulted with calculated "
                        "withholding taxes ($5.00) higher then desired withholding taxes.")},
        {[](TPaycheck& p) {
             p.SetFedUsePercent(true);
             p.SetFedPercent(0);
         },
         1, QStringLiteral("Unable to calculate taxable income. Highest income ($10,000,000.00) value resulted with "
                           "calculated withholding taxes ($0.00) lower then desired value.")},
    };
    for (const Case& c : cases) {
        TfrmPaycheckNetTaxableSolver& d = Open(c.Edit);
        Type(*d.curWithholdingTax, c.Withholding);
        EXPECT_EQ(d.ErrorText(), c.Message);
        EXPECT_FALSE(d.lgError->isHidden());
        EXPECT_FALSE(d.LowValue().has_value());
        EXPECT_EQ(d.lblLowValue->text(), QStringLiteral("N/A"));
        EXPECT_EQ(d.lblHighValue->text(), QStringLiteral("N/A"));
    }
}

TEST_F(NetTaxableSolverTest, SolvingChangesNeitherTheTaxTablesNorTheCallersPaycheck)
{
    TTaxYears& years = TaxTables().FederalTable().Years();
    const auto order = [&years] {
        QList<int> ids;
        for (int i = 0; i < years.Count(); ++i)
            ids << years[i].TaxYearID();
        return ids;
    };
    const QList<int> before = order();
    const int active = years.ActiveYearID();
    TfrmPaycheckNetTaxableSolver& d = Open();
    d.icbTaxYear->setCurrentIndex(d.icbTaxYear->findData(2024));
    Type(*d.curWithholdingTax, 250);
    EXPECT_TRUE(d.LowValue().has_value());
    d.rbtnState->click();
    d.rbtnFederal->click();
    EXPECT_EQ(order(), before);
    EXPECT_EQ(years.ActiveYearID(), active);
    EXPECT_EQ(PayCalc->Paycheck(csClient, pitCurrent).Income(), Currency(3000));
    // Switching back reloads the federal years with the default first.
    EXPECT_EQ(d.TaxYearID(), 2026);
    EXPECT_EQ(d.icbTaxYear->itemData(0).toInt(), 2026);
}

class NetTaxableWindowTest : public PayCalculatorTest
{
};

TEST_F(NetTaxableWindowTest, TheWindowSolvesOverACopyOfTheActivePaycheck)
{
    StoreClient(2500);
    TfrmPayCalc& w = Open();
    EXPECT_TRUE(w.actNetTaxableSolver->isVisible());
    ASSERT_TRUE(w.actNetTaxableSolver->isEnabled());
    int shown = 0;
    w.RunNetTaxableDialog = [&](TfrmPaycheckNetTaxableSolver& aDialog) {
        ++shown;
        EXPECT_EQ(aDialog.Paycheck().Income(), Currency(2500));
        Type(*aDialog.curWithholdingTax, 100);
        EXPECT_TRUE(aDialog.LowValue().has_value()) << aDialog.ErrorText().toStdString();
    };
    w.actNetTaxableSolver->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.ActivePaycheck().Income(), Currency(2500));
    EXPECT_FALSE(w.DataChanged());
}

} // namespace
