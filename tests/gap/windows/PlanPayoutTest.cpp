#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "gap/input/FedBasePension.h"
#include "gap/input/InputPageEditors.h"
#include "foundation/types/Clock.h"
#include "gap/input/PlanPayoutEditors.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/PlanServices.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/RetireGlidePathMgr.h"
#include "gap/input/NullableDates.h"
#include "foundation/routines/NumberRoutines.h"
#include "ui/framework/ZARQBaseForm.h"
#include "model/accounts/DCProfitSharing.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/needs/GlidePaths.h"
#include "model/plans/definitions/DCPlan.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>

// --- which payout editors a set shows, without a screen

TEST(PlanPayoutRules, EachMethodShowsItsEditorsAndCaptions)
{
    struct TCase
    {
        const char* Name;
        TPlanPayoutInputs In;
        bool Rate, RateRO, Reduce, ReduceValue, Percent, Dollar, AssetAlloc;
        const char* RateCaption;
        double RateMax;
    };
    auto in = [](TPlanPayoutSetKind aKind, TRetirePayoutMethod aMethod) {
        TPlanPayoutInputs i;
        i.Kind = aKind;
        i.Method = aMethod;
        return i;
    };
    TPlanPayoutInputs annuitySpouse = in(ppskPreTax, rpmAnnuitize);
    annuitySpouse.HasSpouse = true;
    annuitySpouse.ReduceMethod = asrmFirstDemise;
    TPlanPayoutInputs defaultRate = in(ppskPreTax, rpmInterest);
    defaultRate.DefaultMethod = defaultRate.DefaultRate = true;
    TPlanPayoutInputs defaultRateAnnuity = annuitySpouse;
    defaultRateAnnuity.DefaultMethod = defaultRateAnnuity.DefaultRate = true;
    TPlanPayoutInputs rothDefaultAnnuity = defaultRateAnnuity;
    rothDefaultAnnuity.Kind = ppskRoth;
    TPlanPayoutInputs noCash = in(ppskDBCash, rpmInterest);
    noCash.UseCashBalance = false;
    TPlanPayoutInputs glide = in(ppskPreTax, rpmInterest);
    glide.GlidePath = glide.GlidePathRetireROR = true;
    TPlanPayoutInputs glideNoRate = glide;
    glideNoRate.GlidePathRetireROR = false;
    glideNoRate.DefaultRate = true;
    const TCase cases[] = {
        {"retain principal", in(ppskPreTax, rpmInterest), true, false, false, false, false, false, false,
         "Rate of Return", 12},
        // A single person's annuity has no survivor reduction.
        {"annuity, single", in(ppskPreTax, rpmAnnuitize), true, false, false, false, false, false, false,
         "Annuity Rate", 50},
        {"annuity, spouse", annuitySpouse, true, false, true, true, false, false, false, "Annuity Rate", 50},
        {"percent of account", in(ppskRoth, rpmPercentOfAct), true, false, false, false, true, false, false,
         "Rate of Return", 12},
        {"market responsive", in(ppskPreTax, rpmMarketResponsive), true, false, false, false, true, false, true,
         "Rate of Return", 12},
        {"dollars with inflation", in(ppskPreTax, rpmDollarCOLA), true, false, false, false, false, true, false,
         "Rate of Return", 12},
        {"settings' rate", defaultRate, false, true, false, false, false, false, false, "Rate of Return", 12},
        // With the settings' rate the pre-tax annuity offers no reduction; the Roth one still does.
        {"settings' annuity, pre-tax", defaultRateAnnuity, false, true, false, false, false, false, false,
         "Annuity Rate", 50},
        {"settings' annuity, Roth", rothDefaultAnnuity, false, true, false, false, false, false, false, "Annuity Rate",
         50},
        {"cash balance not used", noCash, false, false, false, false, false, false, false, "Rate of Return", 12},
        {"glide path with its rate", glide, false, true, false, false, false, false, false, "Rate of Return", 12},
        {"glide path without a rate", glideNoRate, true, false, false, false, false, false, false, "Rate of Return", 12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPlanPayoutShown s = PlanPayoutRules(c.In);
        EXPECT_EQ(s.Rate, c.Rate);
        EXPECT_EQ(s.RateReadOnly, c.RateRO);
        EXPECT_EQ(s.ReduceMethod, c.Reduce);
        EXPECT_EQ(s.ReduceValue, c.ReduceValue);
        EXPECT_EQ(s.Percent, c.Percent);
        EXPECT_EQ(s.Dollar, c.Dollar);
        EXPECT_EQ(s.AssetAlloc, c.AssetAlloc);
        EXPECT_EQ(s.RateCaption, QLatin1String(c.RateCaption));
        EXPECT_EQ(s.RateMax, c.RateMax);
    }
    EXPECT_EQ(PlanPayoutRules(annuitySpouse).ReduceCaption, QStringLiteral("Reduction on First Death"));
    const TPlanPayoutShown market = PlanPayoutRules(in(ppskPreTax, rpmMarketResponsive));
    EXPECT_EQ(market.PercentCaption, QStringLiteral("Initial Payout Percent"));
    EXPECT_EQ(market.PercentMax, 0);
    EXPECT_EQ(PlanPayoutRules(in(ppskPreTax, rpmPercentOfAct)).PercentCaption, QStringLiteral("Payout Percent"));
}

TEST(PlanPayoutRules, TheSettingsRateIsShownTrimmed)
{
    TPlanPayoutInputs i;
    i.Method = rpmInterest;
    i.DefaultMethod = i.DefaultRate = true;
    for (const auto& [rate, text] : {std::pair{4.5, "4.5%"}, std::pair{4.25, "4.25%"}}) {
        i.DefaultPayoutROR = rate;
        EXPECT_EQ(PlanPayoutRules(i).RateReadOnlyText, QLatin1String(text));
    }
}

TEST(PlanPayoutRules, TaxBracketsAndStartFollowMethodAndModel)
{
    struct TCase
    {
        TPlanPayoutSetKind Kind;
        TRetirePayoutMethod Method;
        int Inclusion;
        bool Shown, Count, Value, Priority;
    } cases[] = {
        {ppskPreTax, rpmAsNeeded, rtdmHighestCount, true, true, false, false},
        {ppskPreTax, rpmAsNeeded, rdtmLowestCount, true, true, false, false},
        {ppskPreTax, rpmAsNeeded, rtdmTiersAtAbove, true, false, true, false},
        {ppskRoth, rpmAsNeeded, rtdmTiersAtBelow, true, false, true, false},
        {ppskPreTax, rpmAsNeeded, rtdmAllTiers, true, false, false, false},
        {ppskPreTax, rpmInterest, rtdmHighestCount, true, false, false, true},
        // The cash-balance set offers inclusion only to funds used as needed.
        {ppskDBCash, rpmInterest, rtdmHighestCount, false, false, false, true},
        {ppskDBCash, rpmAsNeeded, rtdmHighestCount, true, true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << "/" << c.Method << "/" << c.Inclusion);
        TPlanPayoutInputs i;
        i.Kind = c.Kind;
        i.Method = c.Method;
        i.Inclusion = c.Inclusion;
        i.TaxTiers = true;
        const TPlanPayoutShown s = PlanPayoutRules(i);
        EXPECT_EQ(s.Inclusion, c.Shown);
        EXPECT_EQ(s.TierCount, c.Count);
        EXPECT_EQ(s.TierValue, c.Value);
        EXPECT_EQ(s.Priority, c.Priority);
        i.TaxTiers = false;
        const TPlanPayoutShown off = PlanPayoutRules(i);
        EXPECT_FALSE(off.Inclusion || off.TierCount || off.TierValue || off.Priority);
    }
    TPlanPayoutInputs start;
    start.Method = rpmInterest;
    start.StartMethod = sdsmDate;
    EXPECT_TRUE(PlanPayoutRules(start).StartDate);
    EXPECT_FALSE(PlanPayoutRules(start).StartValue);
    start.StartMethod = sdsmOwnersAge;
    EXPECT_EQ(PlanPayoutRules(start).StartValueCaption, QStringLiteral("Owner's Age"));
    start.StartMethod = sdsmYearsAfterRetirement;
    EXPECT_EQ(PlanPayoutRules(start).StartValueCaption, QStringLiteral("Years After Retirement"));
    start.StartMethod = sdsm59Half;
    EXPECT_FALSE(PlanPayoutRules(start).StartDate || PlanPayoutRules(start).StartValue);
}

TEST(PlanPayoutRules, TheTransferNeedsTaxWiseDistributionsAndAMethodOtherThanAnAnnuity)
{
    TPlanPayoutInputs i;
    i.Kind = ppskPreTax;
    i.TaxTiers = true;
    i.TransferTicked = true;
    i.Method = rpmAnnuitize;
    TPlanPayoutShown s = PlanPayoutRules(i);
    EXPECT_TRUE(s.Transfer);
    EXPECT_FALSE(s.TransferEnabled);
    EXPECT_FALSE(s.TransferOn || s.TransferValue || s.TransferBracket);
    i.Method = rpmInterest;
    const struct
    {
        int Method;
        bool Value, Bracket;
        const char* Caption;
    } methods[] = {{0, true, false, "Annual Transfer Value"},
                   {1, false, true, "Maximum Tax Bracket"},
                   {2, true, false, "Annual Minimum Distribution"}};
    for (const auto& m : methods) {
        i.TransferMethod = m.Method;
        s = PlanPayoutRules(i);
        EXPECT_TRUE(s.TransferOn);
        EXPECT_EQ(s.TransferValue, m.Value);
        EXPECT_EQ(s.TransferBracket, m.Bracket);
        EXPECT_EQ(s.TransferCaption, QLatin1String(m.Caption));
    }
    i.TaxTiers = false;
    EXPECT_FALSE(PlanPayoutRules(i).Transfer);
    i.TaxTiers = true;
    i.Kind = ppskRoth;
    EXPECT_FALSE(PlanPayoutRules(i).Transfer);
}

// --- the payout editors on the page, on the federal couple's client

class PlanPayoutTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        RegisterPlanLibrary();
        dmMaster().UpdatePensionPlanList();
    }
    TframeFedBasePension& DCPage(TfrmGapAnalysis& aWindow)
    {
        auto* page = dynamic_cast<TframeFedBasePension*>(aWindow.PageOf(QStringLiteral("TframeFedClientPension")));
        EXPECT_NE(page, nullptr);
        QComboBox* box = page->PlanCombo();
        box->setCurrentIndex(box->findData(632));
        QApplication::processEvents();
        EXPECT_EQ(page->Shown().Kind, pptDC);
        return *page;
    }
    // The client's FERS plan page, the client and the plan's account.
    struct TFersPage
    {
        TframeFedBasePension* Page;
        TRetirePerson& Person;
        TFederalAccount* Account;
    };
    static TFersPage FersPage(TfrmGapAnalysis& aWindow)
    {
        TRetirePerson& client = aWindow.RetireCalcs().Client();
        return {dynamic_cast<TframeFedBasePension*>(aWindow.PageOf(QStringLiteral("TframeFedClientPension"))), client,
                dynamic_cast<TFederalAccount*>(client.PlanAccount())};
    }
    // What an adviser's pick in a list does.
    static void Pick(QComboBox* aBox, int aValue)
    {
        const int at = aBox->findData(aValue);
        ASSERT_GE(at, 0) << aValue;
        aBox->setCurrentIndex(at);
        emit aBox->activated(at);
        QApplication::processEvents();
    }
    static void Type(QDoubleSpinBox* aEditor, double aValue)
    {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
        QApplication::processEvents();
    }
    static double Column(const char* aField)
    {
        return dmMaster().GetCSDataset(csClient).FieldByName(QLatin1String(aField)).AsFloat();
    }
};

TEST_F(PlanPayoutTest, AMethodChangeSwitchesTheRateItemAndLowersAStoredRateAboveIt)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    TPlanPayoutEditors& pre = page.PreTaxPayout();
    Pick(pre.MethodBox(), rpmInterest);
    Type(pre.RateEditor(), 10);
    EXPECT_DOUBLE_EQ(Column("DCPayoutRate"), 10);
    // To an annuity: the rate keeps 10 and may go to 50.
    Pick(pre.MethodBox(), rpmAnnuitize);
    EXPECT_DOUBLE_EQ(pre.RateEditor()->value(), 10);
    EXPECT_EQ(pre.RateEditor()->maximum(), 50);
    EXPECT_EQ(pre.Caption(pre.RateEditor()), QStringLiteral("Annuity Rate"));
    Type(pre.RateEditor(), 30);
    EXPECT_DOUBLE_EQ(Column("DCPayoutRate"), 30);
    // Back: 30 is above the rate of return's 12, and the column follows.
    Pick(pre.MethodBox(), rpmInterest);
    EXPECT_DOUBLE_EQ(pre.RateEditor()->value(), 12);
    EXPECT_DOUBLE_EQ(Column("DCPayoutRate"), 12);
    EXPECT_EQ(pre.Caption(pre.RateEditor()), QStringLiteral("Rate of Return"));
    EXPECT_DOUBLE_EQ(w.RetireCalcs().Client().DCAct()->Payout().PayoutROR(), 12);
}

TEST_F(PlanPayoutTest, TheAnnuityPaysItsDollarsPerThousandOfTheRetirementBalance)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    // No growth and no contributions: the balance at retirement is today's.
    Type(page.DCBalanceEditor(), 24000);
    Type(page.DCRateEditor(), 0);
    TPlanPayoutEditors& pre = page.PreTaxPayout();
    Pick(pre.MethodBox(), rpmAnnuitize);
    Pick(pre.StartMethodBox(), sdsmAtRetirement);
    Type(pre.RateEditor(), 5);
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Payout().PayoutMethod(), rpmAnnuitize);
    w.RetireCalcs().Calculate();
    ASSERT_EQ(dc->RetireActBalance(), Currency(24000));
    // $5 a month for each $1,000: 24 x 5 = 120 a month.
    TRetireValuesMonthlyMonies& months = w.RetireCalcs().RetireValues().MonthlyValues();
    Currency first;
    for (int i = 0; i < months.Count() && first == Currency(); ++i)
        first = months[i].IncomeByAccount(dc, {}, {}, rittPreTax, false);
    EXPECT_EQ(first, Currency(120));
}

TEST_F(PlanPayoutTest, PayoutValuesReachTheAccountsAndSurviveASaveAndReopen)
{
    TfrmGapAnalysis& w = Open();
    {
        TframeFedBasePension& page = DCPage(w);
        TPlanPayoutEditors& pre = page.PreTaxPayout();
        Pick(pre.MethodBox(), rpmPercentOfAct);
        Type(pre.PercentEditor(), 4.5);
        Pick(pre.StartMethodBox(), sdsmOwnersAge);
        Type(pre.StartValueEditor(), 70);
        TPlanPayoutEditors& roth = page.RothPayout();
        Pick(roth.MethodBox(), rpmDollarFlat);
        Type(roth.DollarEditor(), 350);
        const TDCAccount* dc = w.RetireCalcs().Client().DCAct();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->Payout().PayoutMethod(), rpmPercentOfAct);
        EXPECT_DOUBLE_EQ(dc->Payout().PayoutPercent(), 4.5);
        EXPECT_EQ(dc->Payout().DistStartMethod(), sdsmOwnersAge);
        EXPECT_DOUBLE_EQ(dc->Payout().DistStartValue(), 70);
        EXPECT_EQ(const_cast<TDCAccount*>(dc)->RothAct().PayoutMethod(), rpmDollarFlat);
        EXPECT_EQ(const_cast<TDCAccount*>(dc)->RothAct().PayoutDollar(), Currency(350));
        EXPECT_EQ(pre.Caption(pre.StartValueEditor()), QStringLiteral("Owner's Age"));
        SaveThroughMainWindow();
    }
    TfrmGapAnalysis& again = Open();
    auto* page = dynamic_cast<TframeFedBasePension*>(again.PageOf(QStringLiteral("TframeFedClientPension")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPensionPlanID(), 632);
    EXPECT_EQ(page->PreTaxPayout().MethodValue(), int(rpmPercentOfAct));
    EXPECT_DOUBLE_EQ(page->PreTaxPayout().PercentEditor()->value(), 4.5);
    EXPECT_EQ(page->RothPayout().DollarEditor()->value(), 350);
    const TDCAccount* dc = again.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    EXPECT_DOUBLE_EQ(dc->Payout().PayoutPercent(), 4.5);
    EXPECT_DOUBLE_EQ(dc->Payout().DistStartValue(), 70);
}

// --- the federal options table, on the federal couple's FERS client (1,000 a month of pay)

TEST_F(PlanPayoutTest, TheFederalOptionsTableShowsTheAlternativesAndLeavesTheRetirementAsEntered)
{
    auto [page, p, fers] = FersPage(Open());
    ASSERT_TRUE(page != nullptr && fers != nullptr);
    using P = TframeFedBasePension;
    struct TCase
    {
        const char* Name;
        TDateTime DOB;
        TDateTime DOE;
        int RetireAge;
        // Current, no-penalty and earliest: age, primary option, monthly penalty.
        const char* Age[3];
        const char* Value[3];
        const char* Penalty[3];
    } cases[] = {
        // 62 in December 2026 with 30 years: 1.1 % x 30 x 120,000 / 12 = 3,300, no penalty.
        {"at the no-penalty age", DateTime::EncodeDate(1964, 12, 10), DateTime::EncodeDate(1997, 1, 1), 62,
         {"62y", "62y", "N/A"}, {"3,300", "3,300", "N/A"}, {"0", "N/A", "N/A"}},
        // Born 1970: at the minimum retirement age of 57 with 30y 6m, 1 % x 30.5 x 10,000 = 3,050;
        // at 62 with 36 years 1.1 % x 36 x 10,000 = 3,960.
        {"above it", DateTime::EncodeDate(1970, 6, 15), DateTime::EncodeDate(1997, 1, 1), 62,
         {"62y 6m", "57y", "N/A"}, {"3,960", "3,050", "N/A"}, {"0", "N/A", "N/A"}},
        // Leaving at 56 with 30 years: the annuity waits for 57, unreduced, 1 % x 30 x 10,000 = 3,000.
        {"below it", DateTime::EncodeDate(1970, 6, 15), DateTime::EncodeDate(1997, 1, 1), 56,
         {"56y 6m", "57y", "N/A"}, {"3,000", "3,050", "N/A"}, {"0", "N/A", "N/A"}},
        // Hired 2010: no penalty at 60 with 20y 6m (2,050); the earliest is 57 with 17y 6m,
        // 1,750 less 5/12 % for each of the 59 months under 62 (430.21), 1,319.79,
        // paid as 1,319, the monthly rate cut to the dollar (5 U.S.C. 8463).
        {"short service", DateTime::EncodeDate(1970, 6, 15), DateTime::EncodeDate(2010, 1, 1), 62,
         {"62y 6m", "60y", "57y"}, {"2,530", "2,050", "1,319"}, {"0", "N/A", "430"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        p.SetDOB(c.DOB);
        p.SetDOE(c.DOE);
        p.SetRetireAgeInt(c.RetireAge);
        p.SetRetireMonth(12);
        p.Invalidate();
        page->UpdateFedRetireOptions(*fers);
        EXPECT_TRUE(page->FedOptionsTableShown());
        for (int col = 0; col < P::focCount; ++col) {
            EXPECT_EQ(page->FedOptionText(P::forAge, col), QLatin1String(c.Age[col])) << col;
            EXPECT_EQ(page->FedOptionText(P::forValue, col), QLatin1String(c.Value[col])) << col;
            EXPECT_EQ(page->FedOptionText(P::forPenalty, col), QLatin1String(c.Penalty[col])) << col;
        }
        EXPECT_EQ(p.RetireAgeInt(), c.RetireAge);
        EXPECT_EQ(p.RetireMonth(), 12);
        EXPECT_EQ(fers->StartDistMethod(), 0);
    }
}

// Born 12 October 1964, hired 1 January 1995: 62 with 5 years is due, so
// the no-penalty retirement is at the current month's end, 31 December 2026,
// age 62y 2m, on every day of December; the day before it too.
TEST_F(PlanPayoutTest, AnOptionDueAtTheMonthsEndIsShownOnItsLastDays)
{
    auto [page, p, fers] = FersPage(Open());
    ASSERT_TRUE(page != nullptr && fers != nullptr);
    using P = TframeFedBasePension;
    for (int day : {15, 29, 30, 31}) {
        SCOPED_TRACE(day);
        const Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, day));
        p.SetDOB(DateTime::EncodeDate(1964, 10, 12));
        p.SetDOE(DateTime::EncodeDate(1995, 1, 1));
        p.SetRetireAgeInt(65);
        p.SetRetireMonth(6);
        p.Invalidate();
        page->UpdateFedRetireOptions(*fers);
        ASSERT_TRUE(page->FedOptionsTableShown());
        EXPECT_EQ(page->FedOptionText(P::forAge, P::focNoPenalty), QLatin1String("62y 2m"));
        EXPECT_EQ(page->FedOptionText(P::forDate, P::focNoPenalty), GapShortDate(DateTime::EncodeDate(2026, 12, 31)));
        EXPECT_EQ(p.RetireAgeInt(), 65);
    }
}

TEST_F(PlanPayoutTest, MandatoryRetirementIsOfferedOnlyToTheSpecialEmployeeTypes)
{
    TfrmGapAnalysis& w = Open();
    auto* page = dynamic_cast<TframeFedBasePension*>(w.PageOf(QStringLiteral("TframeFedClientPension")));
    ASSERT_NE(page, nullptr);
    QComboBox* type = page->RetireTypeCombo();
    Pick(page->EmployeeTypeCombo(), fetLawEnforecement);
    ASSERT_GE(type->findData(int(frtMandatory)), 0);
    Pick(type, frtMandatory);
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("FEDRETIREMENTTYPE_ID")).AsInteger(), 3);
    Pick(page->EmployeeTypeCombo(), fetRegular);
    EXPECT_LT(type->findData(int(frtMandatory)), 0);
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("FEDRETIREMENTTYPE_ID")).AsInteger(), 0);
    EXPECT_EQ(type->currentData().toInt(), int(frtRegular));
}

// --- the employment dates, employee classes and glide paths the page offers

TEST_F(PlanPayoutTest, AnEmploymentDateBeforeAgeFifteenIsRaisedOnActivationAndStoredOnlyBySave)
{
    TFBDataSet& row = dmMaster().GetCSDataset(csClient);
    row.Edit();
    row.FieldByName(QStringLiteral("DOE")).SetAsDateTime(DateTime::EncodeDate(1975, 1, 1));
    TfrmGapAnalysis& w = Open();
    auto* page = dynamic_cast<TframeFedBasePension*>(w.PageOf(QStringLiteral("TframeFedClientPension")));
    ASSERT_NE(page, nullptr);
    page->Activate();
    // Born 10 December 1964: fifteen years later.
    const TDateTime raised = DateTime::EncodeDate(1979, 12, 10);
    EXPECT_EQ(TNullableDates::Value(page->DOEEditor()), raised);
    EXPECT_EQ(std::floor(w.RetireCalcs().Client().DOE()), raised);
    EXPECT_EQ(std::floor(row.FieldByName(QStringLiteral("DOE")).AsDateTime()), DateTime::EncodeDate(1975, 1, 1));
    page->SaveData();
    EXPECT_EQ(std::floor(row.FieldByName(QStringLiteral("DOE")).AsDateTime()), raised);
}

TEST_F(PlanPayoutTest, EmployeeClassesListThePlansClassesAndAnUnknownOneTakesTheLowestRate)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(dc->DCPlan()->ERContrib);
    TDCProfitSharing& ps = dc->DCPlan()->ERContrib->ProfitSharing;
    ps.Method = epsmEmployeeClass;
    ps.EmployeeClasses().Add(QStringLiteral("Faculty"), 5);
    ps.EmployeeClasses().Add(QStringLiteral("Staff"), 3);
    dmMaster().GetCSDataset(csClient).Edit();
    dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("ProfitSharingClassTSA")).SetAsString(QStringLiteral("Retired"));
    page.UpdateControls();
    ASSERT_TRUE(page.Shown().EmployeeClass);
    QComboBox* box = page.EmployeeClassCombo();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("Staff"));
    page.AssignCalcValues();
    EXPECT_EQ(dc->ProfitSharingClass(), QStringLiteral("Staff"));
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("ProfitSharingClassTSA")).AsString(),
              QStringLiteral("Retired"));
    // A stored class is found whatever its case.
    dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("ProfitSharingClassTSA")).SetAsString(QStringLiteral("faculty"));
    page.UpdateControls();
    EXPECT_EQ(box->currentText(), QStringLiteral("Faculty"));
    page.SaveData();
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("ProfitSharingClassTSA")).AsString(),
              QStringLiteral("Faculty"));
}

// The DC page lists aPaths while it lives, the program's models after.
struct TModelsInUse
{
    explicit TModelsInUse(const TGlidePaths& aPaths)
    {
        GlidePathModelSource() = [&aPaths]() -> const TGlidePaths& { return aPaths; };
    }
    ~TModelsInUse() { GlidePathModelSource() = []() -> const TGlidePaths& { return GlidePathMgr(); }; }
};

TEST_F(PlanPayoutTest, TheGlidePathListHoldsTheVisibleModels)
{
    TGlidePaths paths(nullptr);
    paths.Add(7, QStringLiteral("Cautious"), nullptr);
    paths.Add(8, QStringLiteral("Retired model"), nullptr).SetVisible(false);
    paths.Add(9, QStringLiteral("Growth"), nullptr);
    const TModelsInUse inUse(paths);
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    QComboBox* box = page.GlidePathCombo();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Cautious"));
    EXPECT_EQ(box->itemData(1).toInt(), 9);
}

// A glide path of 8 % a year in the program's models for one test, the
// settings allowing glide paths; removed again at its end.
struct TSteadyGlidePath
{
    explicit TSteadyGlidePath(int aID) : ID(aID)
    {
        Config().Get<TPensionConfig>().AllowGlidePaths = true;
        GlidePathMgr().Add(ID, QStringLiteral("Steady"), nullptr).YearsAndRORs().Add(99, 8);
    }
    ~TSteadyGlidePath() { static_cast<TGlidePaths&>(GlidePathMgr()).Delete(GlidePathMgr().IndexByID(ID)); }
    int ID;
};

// The settings' glide-path editor changes the program's models and tells
// every open window; the analysis must grow the DC pair by the new rates.
TEST_F(PlanPayoutTest, AGlidePathEditedInTheSettingsRegrowsTheDCPairOfTheOpenAnalysis)
{
    constexpr int pathID = 9001;
    const TSteadyGlidePath steady(pathID);
    TGlidePathMgr& models = GlidePathMgr();
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    Type(page.DCRateEditor(), 0);
    Type(page.DCBalanceEditor(), 25000);
    Type(page.RothBalanceEditor(), 4000);
    page.UseGlidePathBox()->click();
    Pick(page.GlidePathCombo(), pathID);
    page.AssignCalcValues();
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(dc->UseGlidePath());
    ASSERT_EQ(dc->GlidePathID(), pathID);
    TDCRothAccount& roth = dc->RothAct();
    ASSERT_TRUE(roth.Active());
    // The account's own rate is nothing: only the path grows the pair.
    Currency before = dc->RetireActBalance();
    Currency rothBefore = roth.RetireBalance();
    EXPECT_GT(before, Currency(25000));
    EXPECT_GT(rothBefore, Currency(4000));

    // Two edits one after the other, as an adviser tries rates.
    for (double rate : {5.0, 2.0}) {
        SCOPED_TRACE(rate);
        w.RetireCalcs().RetireValues().MonthlyValues();
        ASSERT_FALSE(w.RetireCalcs().RetireValues().Dirty());
        models.ByID(pathID)->YearsAndRORs()[0].SetROR(rate);
        w.SetupDataChanged(TSetupChangedDataSet{scdGlidePath});
        QApplication::processEvents();
        EXPECT_TRUE(w.RetireCalcs().RetireValues().Dirty());
        const Currency shown = dc->RetireActBalance();
        const Currency rothShown = roth.RetireBalance();
        dc->Invalidate();
        roth.Invalidate();
        const Currency fresh = dc->RetireActBalance();
        const Currency rothFresh = roth.RetireBalance();
        EXPECT_LT(fresh, before);
        EXPECT_LT(rothFresh, rothBefore);
        EXPECT_EQ(shown, fresh);
        EXPECT_EQ(rothShown, rothFresh);
        before = fresh;
        rothBefore = rothFresh;
    }
}

// A savings account on a glide path, its page never opened, grows by the
// edited path too.
TEST_F(PlanPayoutTest, AGlidePathEditedInTheSettingsRegrowsASavingsAccountOfTheOpenAnalysis)
{
    constexpr int pathID = 9002;
    const TSteadyGlidePath steady(pathID);
    TGlidePathMgr& models = GlidePathMgr();
    TfrmGapAnalysis& w = Open();
    TSavingsAct* act = w.RetireCalcs().SavingsActs().AddNew(77001);
    act->SetName(QStringLiteral("Kim IRA"));
    act->SetOwner(csClient);
    act->SetBalance(Currency(10000));
    act->SetUsesGlidePath(true);
    act->SetGlidePathID(pathID);
    Currency before = act->RetireBalance();
    EXPECT_GT(before, Currency(10000));
    for (double rate : {5.0, 2.0}) {
        SCOPED_TRACE(rate);
        w.RetireCalcs().RetireValues().MonthlyValues();
        models.ByID(pathID)->YearsAndRORs()[0].SetROR(rate);
        w.SetupDataChanged(TSetupChangedDataSet{scdGlidePath});
        QApplication::processEvents();
        w.RetireCalcs().RetireValues().MonthlyValues();
        const Currency shown = act->RetireBalance();
        act->Invalidate();
        const Currency fresh = act->RetireBalance();
        EXPECT_LT(fresh, before);
        EXPECT_EQ(shown, fresh);
        before = fresh;
    }
}

// Paths added and renamed in the settings reach the open DC page's list; the
// path chosen stays chosen.
TEST_F(PlanPayoutTest, TheDCPagesGlidePathListFollowsTheSettings)
{
    TGlidePaths paths(nullptr);
    paths.Add(7, QStringLiteral("Cautious"), nullptr);
    const TModelsInUse inUse(paths);
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    QComboBox* box = page.GlidePathCombo();
    Pick(box, 7);
    ASSERT_EQ(box->currentData().toInt(), 7);

    paths.Add(9, QStringLiteral("Growth"), nullptr);
    paths.ByID(7)->SetName(QStringLiteral("Cautious 2030"));
    w.SetupDataChanged(TSetupChangedDataSet{scdGlidePath});
    QApplication::processEvents();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(box->findData(7)), QStringLiteral("Cautious 2030"));
    EXPECT_GE(box->findData(9), 0);
    EXPECT_EQ(box->currentData().toInt(), 7);
}

TEST_F(PlanPayoutTest, WithDebugTheProjectedBalancesRefreshShortlyAfterAnEdit)
{
    TZARQBaseForm::SetDebugMode(true);
    struct TRestore
    {
        ~TRestore() { TZARQBaseForm::SetDebugMode(false); }
    } restore;
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    Type(page.DCRateEditor(), 0);
    Type(page.DCBalanceEditor(), 24000);
    EXPECT_EQ(page.PreTaxRetireBalanceLabel()->text(), QStringLiteral("-"));
    QElapsedTimer t;
    t.start();
    while (page.PreTaxRetireBalanceLabel()->text() == QStringLiteral("-") && t.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(page.PreTaxRetireBalanceLabel()->text(), WholeMoney(24000.0));
}

// --- contribution changes of the DC accounts

// Leaving the page and coming back before a save keeps what was typed: the
// page reads its contribution editors again from the row when it is shown.
TEST_F(PlanPayoutTest, AContributionTypedBeforeASaveOutlivesAVisitToAnotherPage)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = DCPage(w);
    w.SetActiveTab(w.CalcPages().IndexOf(&page));
    TRetireActContribLayoutEditors& pre = page.PreTaxContrib();
    pre.SetContribMethod(radmPercentOfPay);
    pre.SetContribPercent(6);
    pre.OnChanged(&pre);
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    ASSERT_DOUBLE_EQ(dc->ElectivePercent(), 6);
    w.SetActiveTab(0);
    QApplication::processEvents();
    w.SetActiveTab(w.CalcPages().IndexOf(&page));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(pre.ContribPercent(), 6);
    EXPECT_DOUBLE_EQ(w.RetireCalcs().Client().DCAct()->ElectivePercent(), 6);
}

TEST_F(PlanPayoutTest, AContributionChangeBecomesOneEventOfTheAccountAndSurvivesASave)
{
    TfrmGapAnalysis& w = Open();
    {
        TframeFedBasePension& page = DCPage(w);
        TRetireActContribLayoutEditors& pre = page.PreTaxContrib();
        pre.SetContribMethod(radmPercentOfPay);
        pre.SetContribPercent(5);
        pre.SetChangeFutureContrib(true);
        pre.SetYearsBeforeChange(3);
        pre.SetFutureContribMethod(radmPercentOfPay);
        pre.SetFutureContribValue(8);
        pre.SetAnnualIncMethod(sadimIncContribValue);
        pre.SetAnnualIncValue(false, 0.5);
        pre.SetIncLimitMethod(saditYears);
        pre.SetIncYears(4);
        ASSERT_TRUE(pre.OnChanged);
        pre.OnChanged(&pre);
        TDCAccount* dc = w.RetireCalcs().Client().DCAct();
        ASSERT_NE(dc, nullptr);
        EXPECT_DOUBLE_EQ(dc->ElectivePercent(), 5);
        EXPECT_EQ(dc->IncInfo().Method(), sadimCustomize);
        const TContribChangeEvents& events = dc->CustomContribChanges().Events();
        ASSERT_EQ(events.Count(), 1);
        EXPECT_DOUBLE_EQ(events.Items(0).Years(), 3);
        EXPECT_EQ(events.Items(0).ContribMethod(), radmPercentOfPay);
        EXPECT_DOUBLE_EQ(events.Items(0).ContribValue(), 8);
        // The yearly increase follows the change.
        EXPECT_EQ(events.Items(0).IncInfo().Method(), sadimIncContribValue);
        EXPECT_DOUBLE_EQ(events.Items(0).IncInfo().IncPercent(), 0.5);
        EXPECT_EQ(events.Items(0).IncInfo().IncYears(), 4);
        // Without the change the list empties and the increase is the account's own.
        pre.SetChangeFutureContrib(false);
        pre.OnChanged(&pre);
        EXPECT_EQ(dc->CustomContribChanges().Events().Count(), 0);
        EXPECT_EQ(dc->IncInfo().Method(), sadimIncContribValue);
        pre.SetChangeFutureContrib(true);
        pre.OnChanged(&pre);
        SaveThroughMainWindow();
    }
    const TFBDataSet& row = dmMaster().GetCSDataset(csClient);
    EXPECT_EQ(row.FieldByName(QStringLiteral("DCPreTaxChangeContrib")).AsString(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(row.FieldByName(QStringLiteral("DCPreTaxChangeContribYears")).AsFloat(), 3);
    EXPECT_DOUBLE_EQ(row.FieldByName(QStringLiteral("DCPreTaxNewContribPercent")).AsFloat(), 8);
    TfrmGapAnalysis& again = Open();
    auto* page = dynamic_cast<TframeFedBasePension*>(again.PageOf(QStringLiteral("TframeFedClientPension")));
    ASSERT_NE(page, nullptr);
    page->Activate();
    EXPECT_TRUE(page->PreTaxContrib().ChangeFutureContrib());
    EXPECT_DOUBLE_EQ(page->PreTaxContrib().FutureContribValue(), 8);
    EXPECT_EQ(page->PreTaxContrib().IncYears(), 4);
    page->AssignCalcValues();
    const TDCAccount* dc = again.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(dc->CustomContribChanges().Events().Count(), 1);
    EXPECT_DOUBLE_EQ(dc->CustomContribChanges().Events().Items(0).Years(), 3);
}
