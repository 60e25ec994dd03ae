// The annuity and the lump sum of the private-sector couple of the sample
// households, stored as the client's rows and loaded by the Other Accounts
// page into the couple's analysis: the projection gives the figures the
// projection's tests work out by hand (SampleHouseholdsTest.cpp).
#include "OtherKindsFixture.h"
#include "../engine/projection/households/SampleHouseholds.h"

#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"
#include "gap/accounts/income/RetireCFELumpSum.h"

#include <QComboBox>

namespace {

class PrivateCoupleOtherActsTest : public OtherKindsTest
{
protected:
    void SetUp() override
    {
        OtherKindsTest::SetUp();
        H = MakePrivateCouple();
        ASSERT_TRUE(H->Annuity && H->LumpSum);
        // The couple's annuity and lump sum as the adviser stored them.
        auto scratch = NewCalcs(true);
        TdmOtherActs store(DB());
        TRetireAnnuityIncomeAct* annuity = store.AddAnnuityAct(Client, scratch->AnnuityIncomeActs(), "Annuity");
        annuity->SetCurrBalance(Currency(200000));
        annuity->SetPayoutFreq(0);
        annuity->SetTaxBasis(2);
        annuity->SetPayoutMethod(1);
        annuity->SetPayoutDollarMonthly(Currency(1500));
        annuity->SetStartMethod(3);
        annuity->SetPayoutStartDate(SampleDate(2026, 12, 15));
        store.UpdateAnnuityAct(*annuity);
        TLumpSumAct* lump = store.AddLumpSumAct(Client, scratch->LumpSumActs(), "Home sale");
        lump->SetTrigger(1);
        lump->SetTriggerValue(SampleDate(2028, 6, 15));
        lump->SetGrowth(0);
        lump->SetDistValue(Currency(40000));
        lump->SetTaxMethod(0);
        store.UpdateLumpSumAct(*lump);
        // The household's own copies give way to the stored ones.
        H->Calcs->AnnuityIncomeActs().Delete(H->Annuity->ActID());
        H->Calcs->LumpSumActs().Delete(H->LumpSum->ActID());
        H->Annuity = nullptr;
        H->LumpSum = nullptr;
        Classes.Register(TframeRetireLumpSum::ClassInfo());
        Classes.Register(TframeCFEIncomeAnnuity::ClassInfo());
    }
    const TRetireValuesTimePeriod& Row(int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& months = H->Calcs->RetireValues().MonthlyValues();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear && months[i].Month() == aMonth)
                return months[i];
        ADD_FAILURE() << "no row for " << aYear << "-" << aMonth;
        return months[0];
    }

    std::unique_ptr<TSampleHousehold> H;
    TframeBaseCFEClasses Classes;
    TMemIniFile Ini;
};

TEST_F(PrivateCoupleOtherActsTest, StoredAccountsShowAndGiveTheHandWorkedFigures)
{
    TframeOtherActs page(nullptr, *H->Calcs, Data.get(), true, &Classes, &Ini);
    page.LoadAccounts();
    page.ActivatePage();
    page.SetAllowUpdating(true);
    page.UpdateControls();
    Settle();
    EXPECT_EQ(page.ControlsOf("TframeCFEIncomeAnnuity")->List->ShownNames(), QStringList({"Annuity"}));
    EXPECT_EQ(page.ControlsOf("TframeRetireLumpSum")->List->ShownNames(), QStringList({"Home sale"}));
    ASSERT_EQ(H->Calcs->AnnuityIncomeActs().Count(), 1);
    ASSERT_EQ(H->Calcs->LumpSumActs().Count(), 1);

    TActTypeControls* annuityCtrls = page.ControlsOf("TframeCFEIncomeAnnuity");
    annuityCtrls->List->OnActivate(annuityCtrls->List);
    auto* annuityPage = dynamic_cast<TframeCFEIncomeAnnuity*>(page.ActiveEditor());
    ASSERT_NE(annuityPage, nullptr);
    annuityPage->LoadAccount(H->Calcs->AnnuityIncomeActs()[0]->ActID());
    EXPECT_EQ(annuityPage->BalanceEditor()->Value(), 200000.0);
    EXPECT_EQ(annuityPage->MonthlyPayoutEditor()->Value(), 1500.0);
    EXPECT_EQ(annuityPage->TaxMethodBox()->currentText(), "Fully Taxable");
    EXPECT_EQ(annuityPage->StartDateEditor()->Date(), QDate(2026, 12, 15));

    TActTypeControls* lumpCtrls = page.ControlsOf("TframeRetireLumpSum");
    lumpCtrls->List->OnActivate(lumpCtrls->List);
    auto* lumpPage = dynamic_cast<TframeRetireLumpSum*>(page.ActiveEditor());
    ASSERT_NE(lumpPage, nullptr);
    lumpPage->LoadAccount(H->Calcs->LumpSumActs()[0]->ActID());
    EXPECT_EQ(lumpPage->CurrentValueEditor()->Value(), 40000.0);
    EXPECT_EQ(lumpPage->TaxBasisBox()->currentText(), "Tax Free");
    EXPECT_EQ(lumpPage->EventDateEditor()->Date(), QDate(2028, 6, 15));

    // December 2026: the payment, 1,200 after tax, meets no need yet and waits in the side fund.
    EXPECT_EQ(Row(2026, 12).SideFundBalance(), Currency(1200));
    EXPECT_EQ(Row(2027, 1).GetSideFundIncome(rittPreTax), Currency(1200));
    // June 2028: the home sale covers the month and parks 33,200.
    EXPECT_EQ(Row(2028, 6).SideFundBalance(), Currency(33200));
    TRetireSavingValues& values = H->Calcs->RetireValues();
    EXPECT_EQ(values.Totals().Shortfall(), Currency(59600));
    EXPECT_EQ(values.Totals().TaxesPaid(), Currency(46800));
    EXPECT_EQ(values.SavingsNeededPreTax(), Currency(74500));
}

} // namespace
