#include "PaycheckHostFixture.h"

#include "calculators/paycheck/PayCalcsFrame.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {



QString Money(Currency aValue)
{
    return FormatCurr(QStringLiteral("$,0.00;($,0.00)"), aValue);
}

class PayCalcsWithholdingTest : public PaycheckSettingsTest
{
protected:
    static constexpr int California = 78;
    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        Saved = {Pay->TaxDisplayMethod, Pay->FICAMedicareMethod, Pay->FedWithholdChage, Pay->HighlightStateTaxes};
    }
    void TearDown() override
    {
        Frame.reset();
        for (const auto& [table, year] : SavedYears)
            TaxTables().GetTaxTableByID(table).Years().SetActiveYearID(year);
        Pay->TaxDisplayMethod = Saved.TaxDisplayMethod;
        Pay->FICAMedicareMethod = Saved.FICAMedicareMethod;
        Pay->FedWithholdChage = Saved.FedWithholdChage;
        Pay->HighlightStateTaxes = Saved.HighlightStateTaxes;
        PaycheckSettingsTest::TearDown();
    }
    // A 3,000.00 biweekly single paycheck in a California employer, without
    // pre-tax deductions, shown beside both proposals.
    TframePayCalcs& Open(const std::function<void(TEmployer&)>& aEdit = {}, bool aPre2020 = false)
    {
        EmployerID = AddEmployer(QStringLiteral("Withholding Schools"), [&](TEmployer& e) {
            e.SetStateTaxTableID(California);
            e.SetWithholdingTable(wtBiWeekly);
            if (aEdit)
                aEdit(e);
        });
        Pay->InitialCheckCount = 3;
        Pay->InitialCalc = pp1Proposed1;
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetIncome(Currency(3000));
        cur.SetTSADollar(Currency(0));
        cur.SetFedStatus(QStringLiteral("S"));
        cur.SetFedUsePre2020W4(aPre2020);
        cur.SetFedMultipleJobs(false);
        cur.SetStateStatus(QStringLiteral("S"));
        pc.ResetCalcedPaychecks(csClient);
        Frame = std::make_unique<TframePayCalcs>(nullptr, pifPaycheck, pc.Paychecks());
        Frame->SetActivePerson(csClient);
        return *Frame;
    }
    TPaycheck& Check(TPaycheckIllustrationType aType) { return PayCalc->Paycheck(csClient, aType); }
    bool RowShown(TframePayCalcs::TRowID aRow) const { return !Frame->Row(aRow).Caption->isHidden(); }
    static void Type(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    }

    struct TSaved
    {
        TPaycheckTaxDisplayMethod TaxDisplayMethod;
        TFICAMedicareMethod FICAMedicareMethod;
        TPayFedWithholdChange FedWithholdChage;
        bool HighlightStateTaxes;
    } Saved{};
    // The tax tables are process-wide: a test's year is given back.
    std::vector<std::pair<int, int>> SavedYears;
    void UseYear(int aTable, int aYear)
    {
        TTaxYears& years = TaxTables().GetTaxTableByID(aTable).Years();
        SavedYears.emplace_back(aTable, years.ActiveYearID());
        years.SetActiveYearID(aYear);
    }
    // The shipped California tables hold statuses for 2025 (2026 is not published).
    void UseCalifornia2025() { UseYear(California, 2025); }
    std::unique_ptr<TframePayCalcs> Frame;
};

using R = TframePayCalcs;

TEST_F(PayCalcsWithholdingTest, FederalWithholdingIsTheWorksheet1AFigureOfThe2026Tables)
{
    // IRS Pub 15-T 2026, Worksheet 1A, single, Step 2 box not checked:
    // 3,000.00 x 26 = 78,000.00, less line 1g 8,600 = 69,400.00; the annual
    // STANDARD table row 57,900-113,200 gives 5,800 + 22% of 11,500 = 8,330.00
    // a year, 320.38 per biweekly check. An extra 25.00 a check (Step 4c) is 345.38.
    TframePayCalcs& f = Open();
    EXPECT_EQ(f.ValueLabel(R::rFedTax, pcsCurrent)->text(), QStringLiteral("$320.38"));
    Type(*f.Editor(R::rFedAddTx, pcsProposed2), 25);
    EXPECT_EQ(Check(pitProposed2).FedAddTx(), Currency(25));
    EXPECT_EQ(f.ValueLabel(R::rFedTax, pcsProposed2)->text(), QStringLiteral("$345.38"));
    EXPECT_EQ(f.ValueLabel(R::rTotalTax, pcsProposed2)->text(), Money(Check(pitProposed2).TotalTaxCalc()));
    EXPECT_EQ(f.Editor(R::rNetPay, pcsProposed2)->Value(),
              std::optional<double>(Check(pitProposed2).NetPay().ToDouble()));
}

TEST_F(PayCalcsWithholdingTest, TotalDisplayLeavesOnlyTheHeaderTotalAndDetailBringsTheRowsBack)
{
    UseCalifornia2025();
    TframePayCalcs& f = Open();
    const std::vector<R::TRowID> detailRows{R::rFedMultiJobs, R::rFedStatus, R::rFedAddDeduct, R::rFedAddTx,
                                            R::rFedTax, R::rStateStatus, R::rStateAddTx, R::rStateTax,
                                            R::rFICA, R::rMedicare, R::rBracket, R::rTotalTax};
    for (R::TRowID r : detailRows)
        EXPECT_TRUE(RowShown(r)) << r;
    EXPECT_TRUE(f.ValueLabel(R::rTaxHeader, pcsCurrent)->isHidden());
    EXPECT_FALSE(f.btnFedWithholding[0]->isHidden());
    EXPECT_EQ(f.Row(R::rStateTax).Caption->text(), QStringLiteral("California Withholding"));

    f.actToggleWithholdingDisplay->trigger();
    EXPECT_EQ(f.TaxDisplayMethod(), ptdmTotal);
    for (R::TRowID r : detailRows)
        EXPECT_FALSE(RowShown(r)) << r;
    EXPECT_TRUE(RowShown(R::rTaxHeader));
    for (TPaycheckCalcColumn c : {pcsCurrent, pcsProposed1, pcsProposed2}) {
        EXPECT_FALSE(f.ValueLabel(R::rTaxHeader, c)->isHidden());
        EXPECT_EQ(f.ValueLabel(R::rTaxHeader, c)->text(), Money(Check(f.ColumnScenario(c)).TotalTaxCalc()));
    }
    EXPECT_TRUE(f.btnFedWithholding[0]->isHidden());
    EXPECT_TRUE(f.btnFedWithholding[1]->isHidden());
    // The setting keeps what the adviser chose as the start.
    EXPECT_EQ(Pay->TaxDisplayMethod, Saved.TaxDisplayMethod);

    f.btnToggleWithholding->click();
    EXPECT_EQ(f.TaxDisplayMethod(), ptdmDetails);
    EXPECT_TRUE(RowShown(R::rFedTax));
    EXPECT_FALSE(f.btnFedWithholding[1]->isHidden());
}

TEST_F(PayCalcsWithholdingTest, PayrollTaxRowsFollowTheDisplaySettingAndTheHiddenFICA)
{
    struct Case
    {
        TFICAMedicareMethod Method;
        bool HideFICA;
        bool Both, FICA, Medicare;
    };
    for (const Case& c : {Case{fmvOneValue, false, true, false, false}, Case{fmvShowSeparately, false, false, true, true},
                          Case{fmvOneValue, true, false, false, true}}) {
        Pay->FICAMedicareMethod = c.Method;
        TframePayCalcs& f = Open([&](TEmployer& e) { e.HiddenFields().SetHideFICA(c.HideFICA); });
        EXPECT_EQ(RowShown(R::rFICAMedicare), c.Both) << c.Method << c.HideFICA;
        EXPECT_EQ(RowShown(R::rFICA), c.FICA) << c.Method << c.HideFICA;
        EXPECT_EQ(RowShown(R::rMedicare), c.Medicare) << c.Method << c.HideFICA;
        TPaycheck& p = Check(pitCurrent);
        EXPECT_EQ(f.ValueLabel(R::rFICAMedicare, pcsCurrent)->text(), Money(p.FICACalc() + p.MedicareCalc()));
    }
}

TEST_F(PayCalcsWithholdingTest, TheOldW4DropsTheLastHeadOfHouseholdStatusAndShowsAllowances)
{
    TframePayCalcs& f = Open({}, true);
    EXPECT_EQ(f.FedStatusChoices(2), (QStringList{"M", "S"}));
    EXPECT_EQ(f.Row(R::rFedStatus).Caption->text(), QStringLiteral("Federal Status/Allowances"));
    EXPECT_FALSE(RowShown(R::rFedMultiJobs));
    EXPECT_FALSE(RowShown(R::rFedAddDeduct));
    EXPECT_FALSE(f.edFedAllow[1]->isHidden());
    EXPECT_TRUE(f.btnFedWithholding[1]->isHidden());
    EXPECT_EQ(f.ValueLabel(R::rFedStatus, pcsCurrent)->text(), QStringLiteral("S/0"));

    // The same tax year on the new form refills the lists.
    Check(pitCurrent).SetFedUsePre2020W4(false);
    f.UpdateTaxPrompts();
    EXPECT_EQ(f.FedStatusChoices(2), (QStringList{"M", "S", "H"}));
    EXPECT_EQ(f.Row(R::rFedStatus).Caption->text(), QStringLiteral("Federal Status"));
    EXPECT_TRUE(RowShown(R::rFedMultiJobs));
    EXPECT_TRUE(f.edFedAllow[1]->isHidden());
}

TEST_F(PayCalcsWithholdingTest, AProposalStatusChoiceReachesItsPaycheck)
{
    TframePayCalcs& f = Open();
    int changes = 0;
    f.OnDataChanged = [&](QObject*) { ++changes; };
    f.cbFedStatus[1]->setCurrentIndex(f.cbFedStatus[1]->findText(QStringLiteral("M")));
    emit f.cbFedStatus[1]->activated(f.cbFedStatus[1]->currentIndex());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Check(pitProposed2).FedStatus(), QStringLiteral("M"));
    EXPECT_EQ(Check(pitCurrent).FedStatus(), QStringLiteral("S"));
    EXPECT_EQ(f.ValueLabel(R::rFedTax, pcsProposed2)->text(), Money(Check(pitProposed2).FedTaxCalc()));
    EXPECT_NE(f.ValueLabel(R::rFedTax, pcsProposed2)->text(), f.ValueLabel(R::rFedTax, pcsCurrent)->text());
}

TEST_F(PayCalcsWithholdingTest, StateRowsFollowTheYearsPromptsAndTheHiddenStateTaxes)
{
    UseCalifornia2025();
    TframePayCalcs& f = Open();
    // The shipped California years ask for a status only.
    EXPECT_TRUE(RowShown(R::rStateStatus));
    EXPECT_FALSE(f.cbStateStatus[1]->isHidden());
    EXPECT_TRUE(f.edStateAllow[1]->isHidden());
    EXPECT_FALSE(RowShown(R::rStateAddAllow));
    EXPECT_FALSE(f.StateStatusChoices(2).isEmpty());
    EXPECT_EQ(f.ValueLabel(R::rStateStatus, pcsCurrent)->text(), QStringLiteral("S"));

    Open([](TEmployer& e) { e.HiddenFields().SetHideStateTaxes(true); });
    for (R::TRowID r : {R::rStateStatus, R::rStateAddAllow, R::rStateAddTx, R::rStateTax})
        EXPECT_FALSE(RowShown(r)) << r;
}

TEST_F(PayCalcsWithholdingTest, LocalTaxRowsLeaveOutTheTaxIncludedInTheStateTax)
{
    TframePayCalcs& f = Open([](TEmployer& e) {
        TEmployerLocalTax& city = e.LocalTaxes().Add();
        city.SetTaxName(QStringLiteral("City Wage Tax"));
        city.SetTaxMethod(ltmDollar);
        city.SetValue(12.5);
        TEmployerLocalTax& sdi = e.LocalTaxes().Add();
        sdi.SetTaxName(QStringLiteral("State Disability"));
        sdi.SetTaxMethod(ltmDollar);
        sdi.SetValue(7);
        sdi.SetIncludeInStateTax(true);
    });
    EXPECT_TRUE(RowShown(R::rLocalTax));
    ASSERT_EQ(f.LocalTaxCaptions().size(), 1);
    EXPECT_EQ(f.LocalTaxCaptions()[0]->text(), QStringLiteral("City Wage Tax"));
    EXPECT_EQ(f.LocalTaxCaptions()[0]->objectName(), QStringLiteral("lliLocalTaxCaption0_0"));
    for (TPaycheckCalcColumn c : {pcsCurrent, pcsProposed1, pcsProposed2}) {
        ASSERT_EQ(f.LocalTaxLabels(c).size(), 1) << c;
        EXPECT_EQ(f.LocalTaxLabels(c)[0]->text(), Money(Check(f.ColumnScenario(c)).LocalTaxes().Items(0).Tax()));
    }
    EXPECT_EQ(f.LocalTaxLabels(pcsCurrent)[0]->text(), QStringLiteral("$12.50"));
    // Two taxes on the paycheck: the captions sit under a "Local Taxes" header.
    EXPECT_FALSE(f.Row(R::rLocalTax).Caption->isHidden());
    f.actToggleWithholdingDisplay->trigger();
    EXPECT_FALSE(RowShown(R::rLocalTax));
}

TEST_F(PayCalcsWithholdingTest, TheWithholdingToolReachesATargetAndIgnoresNoChange)
{
    TframePayCalcs& f = Open();
    int changes = 0;
    f.OnDataChanged = [&](QObject*) { ++changes; };
    TPaycheck& p = Check(pitProposed1);
    const Currency before = p.FedTaxCalc();
    f.PrepareFedWithholdingMenu(pcsProposed1);
    EXPECT_EQ(f.edFedWithholding->Value(), std::optional<double>(before.ToDouble()));
    EXPECT_EQ(f.actLinePreTax->text(), p.Employer()->TSA().FundName() + QStringLiteral(" &Pre-Tax"));

    Type(*f.edFedWithholdChange, 0);
    Type(*f.edFedWithholding, before.ToDouble() + 0.01);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(p.FedTaxCalc(), before);

    f.actLineTHP->trigger();
    EXPECT_EQ(f.GetFedWithholdChage(), pfwcTHP);
    EXPECT_EQ(Pay->FedWithholdChage, pfwcTHP);
    f.PrepareFedWithholdingMenu(pcsProposed1);
    Type(*f.edFedWithholdChange, 40);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(p.FedTaxCalc().ToDouble(), before.ToDouble() + 40, 0.01);
    EXPECT_EQ(f.ValueLabel(R::rFedTax, pcsProposed1)->text(), Money(p.FedTaxCalc()));
    EXPECT_EQ(Check(pitCurrent).FedTaxCalc(), before);
}

TEST_F(PayCalcsWithholdingTest, ChangeAllowancesStaysWithinZeroAndNinetyNine)
{
    TframePayCalcs& f = Open({}, true);
    TPaycheck& p = Check(pitProposed2);
    int changes = 0;
    f.OnDataChanged = [&](QObject*) { ++changes; };
    f.ChangeAllowances(pcsProposed2, -1, false);
    EXPECT_EQ(p.FedAllow(), 0);
    EXPECT_EQ(changes, 0);

    f.ChangeAllowances(pcsProposed2, 2, false);
    EXPECT_EQ(p.FedAllow(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.edFedAllow[1]->Value(), std::optional<double>(2));

    p.SetFedAllow(98);
    p.SetIncome(Currency(1000000));
    f.ChangeAllowances(pcsProposed2, 5, false);
    EXPECT_EQ(p.FedAllow(), 99);

    // With the take-home pay kept, the configured line absorbs the step.
    p.SetIncome(Currency(3000));
    p.SetFedAllow(0);
    const Currency thp = p.THP();
    p.SetChangeInPayLine(pcipl457PreTax);
    f.SetConfiguredChangeInPayLine(pciplTSAPreTax);
    f.ChangeAllowances(pcsProposed2, 1, true);
    EXPECT_EQ(p.FedAllow(), 1);
    EXPECT_EQ(p.ChangeInPayLine(), pciplTSAPreTax);
    EXPECT_NEAR(p.THP().ToDouble(), thp.ToDouble(), 0.01);

    // Nothing is withheld: no more allowances.
    p.SetIncome(Currency(10));
    ASSERT_EQ(p.FedTaxCalc(), Currency());
    const int allow = p.FedAllow();
    f.ChangeAllowances(pcsProposed2, 1, false);
    EXPECT_EQ(p.FedAllow(), allow);
}

} // namespace

namespace {

TEST_F(PayCalcsWithholdingTest, TheChangeInPayMenuPicksTheAccountAndDepositThatAbsorbAChange)
{
    TframePayCalcs& f = Open([](TEmployer& e) {
        e.HiddenFields().SetHide457(false);
        e.TSA().SetFundTypeID(4);  // 403(b), which takes Roth deposits
        e.HiddenFields().SetHideTSARoth(false);
    });
    const TEmployer& e = *Check(pitCurrent).Employer();
    ASSERT_TRUE(e.ShowTSARoth());
    EXPECT_EQ(f.ConfiguredChangeInPayLine(), pciplTSAPreTax);
    f.PrepareChangeInPayMenu();
    EXPECT_EQ(f.actLineTSAAccount->text(), QStringLiteral("403(b) Account"));
    EXPECT_TRUE(f.actLineRothDeposit->isEnabled());
    f.actLineRothDeposit->trigger();
    EXPECT_EQ(f.ConfiguredChangeInPayLine(), pciplTSARoth);
    f.actLine457Account->trigger();
    EXPECT_EQ(f.ConfiguredChangeInPayLine(), e.Show457Roth() ? pcipl457Roth : pcipl457PreTax);
    f.actLineTSAAccount->trigger();
    f.actLinePreTaxDeposit->trigger();
    EXPECT_EQ(f.ConfiguredChangeInPayLine(), pciplTSAPreTax);
}

} // namespace

namespace {

TEST_F(PayCalcsWithholdingTest, The1040HeaderOffersTheSpouseOnlyWithASpousePaycheck)
{
    Open();
    TframePayCalcs f(nullptr, pif1040, PayCalc->Paychecks());
    f.SetActivePerson(csClient);
    EXPECT_TRUE(f.lg1040Header->isHidden());
    EXPECT_FALSE(f.btn1040Reset->isHidden());
    EXPECT_TRUE(f.btnAddPaycheck1->isHidden());
    EXPECT_EQ(f.VisiblePaycheckCount(), 2);
    // Without a spouse paycheck the spouse button counts for nothing.
    f.btn1040Spouse->setChecked(true);
    EXPECT_EQ(f.ActivePerson(), csClient);

    f.SetHasSpousePaycheck(true);
    EXPECT_FALSE(f.lg1040Header->isHidden());
    EXPECT_EQ(f.ActivePerson(), csSpouse);
    f.btn1040Client->click();
    EXPECT_EQ(f.ActivePerson(), csClient);
    EXPECT_TRUE(f.btn1040Client->isChecked());

    // The header's "Reset" copies the current paycheck into the editable proposal.
    f.SetProp1Scenario(pitProposed1);
    f.UpdateHeaderButtons();
    ASSERT_TRUE(f.btn1040Reset->isEnabled());
    Check(pitProposed1).SetIncome(Currency(4100));
    f.btn1040Reset->click();
    EXPECT_EQ(Check(pitProposed1).Income(), Currency(3000));
}

} // namespace
