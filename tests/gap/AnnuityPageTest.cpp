#include "OtherKindsFixture.h"

#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/dmOtherActs.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class AnnuityPageTest : public OtherKindsTest
{
protected:
    std::unique_ptr<TRetireCalcs> FreshLoad(bool aMarried = true)
    {
        auto calcs = NewCalcs(aMarried);
        TdmOtherActs(DB()).LoadAnnuities(Client, calcs->AnnuityIncomeActs());
        return calcs;
    }
    const TRetireAnnuityIncomeAct& Stored(TRetireCalcs& aFresh, int aID)
    {
        const TRetireAnnuityIncomeAct* act = aFresh.AnnuityIncomeActs().ByID(aID);
        EXPECT_NE(act, nullptr);
        return *act;
    }
    // A new account, shown in the page.
    int AddShown(TframeCFEIncomeAnnuity& aPage, TRetireCalcs& aCalcs)
    {
        aPage.AddAccount();
        const int id = aCalcs.AnnuityIncomeActs()[aCalcs.AnnuityIncomeActs().Count() - 1]->ActID();
        aPage.LoadAccount(id);
        return id;
    }
};

TEST_F(AnnuityPageTest, AddRenameEditAndDeleteAreStoredAtOnce)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
    EXPECT_TRUE(page->GetNoAccountGroup()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->GetAccountGroup()->isVisibleTo(page.get()));

    const int id = AddShown(*page, *calcs);
    EXPECT_EQ(calcs->AnnuityIncomeActs()[0]->Name(), "New Annuity Account #1");
    EXPECT_EQ(Count("select count(*) from AnnuityActInfo where Client_ID = :P1", {Client}), 1);
    EXPECT_TRUE(page->GetAccountGroup()->isVisibleTo(page.get()));
    EXPECT_EQ(page->GetNameEditor()->text(), "New Annuity Account #1");

    page->NameEditorEntered();
    page->GetNameEditor()->setText("  Pension Annuity ");
    page->NameEditorExited();
    Leave(page->BalanceEditor(), "250000");
    EXPECT_EQ(Stored(*FreshLoad(), id).Name(), "Pension Annuity");
    EXPECT_EQ(Stored(*FreshLoad(), id).CurrBalance(), Currency(250000));

    page->AddAccount();
    EXPECT_EQ(calcs->AnnuityIncomeActs().Count(), 2);
    EXPECT_NE(calcs->AnnuityIncomeActs().ByName("New Annuity Account #2"), nullptr);

    page->DeleteAccount(id);
    EXPECT_EQ(page->AccountID(), 0);
    auto fresh = FreshLoad();
    EXPECT_EQ(fresh->AnnuityIncomeActs().Count(), 1);
    EXPECT_EQ(fresh->AnnuityIncomeActs().ByID(id), nullptr);
}

TEST_F(AnnuityPageTest, LeavingAnUnchangedEditorWritesNothing)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
    const int id = AddShown(*page, *calcs);
    // A mark in the row shows whether anything was written since.
    Run("update AnnuityActInfo set Name = 'Marker' where AnnuityAct_ID = :P1", {id});
    page->BalanceEditor()->Validate();
    page->PercentTaxableEditor()->Validate();
    EXPECT_FALSE(page->DataChanged());
    EXPECT_EQ(Value("select Name from AnnuityActInfo where AnnuityAct_ID = :P1", {id}).toString(), "Marker");

    // The mark is another session's change, which a save would refuse to
    // overwrite: take it back before the edit that writes.
    Run("update AnnuityActInfo set Name = 'New Annuity Account #1' where AnnuityAct_ID = :P1", {id});
    Leave(page->BalanceEditor(), "1000");
    EXPECT_TRUE(page->DataChanged());
    EXPECT_TRUE(Value("select Data from AnnuityActInfo where AnnuityAct_ID = :P1", {id}).toString().contains("1000"));
}

TEST_F(AnnuityPageTest, PayoutTermsDecideOwnerSurvivorAndStartMethods)
{
    const QStringList single = {"Retirement", "Specific Date", "Owner's Age"};
    const QStringList joint = {"First Retirement", "Second Retirement", "Specific Date", "Client's Age", "Spouse's Age"};
    struct TCase
    {
        const char* Name;
        bool Married;
        int Type, Term;
        bool OwnerShown, SurvivorShown, YearsShown, TermShown;
        QStringList Methods;
        int StoredOwner;
    };
    const TCase cases[] = {
        {"married, single life", true, 0, 0, true, false, false, true, single, 1},
        {"married, period certain on one life", true, 0, 1, true, false, true, true, single, 1},
        {"married, joint life", true, 0, 2, false, true, false, true, joint, 0},
        {"married, period certain", true, 0, 3, false, false, true, true, joint, 0},
        {"single, joint life", false, 0, 2, false, false, false, true, single, 0},
        {"married, rider on joint life", true, 1, 2, false, false, false, false, joint, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto calcs = NewCalcs(c.Married);
        auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
        const int id = AddShown(*page, *calcs);
        // The spouse is chosen while the owner can be chosen.
        page->OwnerBox()->setCurrentIndex(1);
        page->AnnuityClassBox()->setCurrentIndex(c.Type);
        page->PayoutTermBox()->setCurrentIndex(c.Term);
        EXPECT_EQ(page->ItemShown("Account Owner"), c.OwnerShown);
        EXPECT_EQ(page->ItemShown("Survivor Reduction"), c.SurvivorShown);
        EXPECT_EQ(page->ItemShown("Payout Years"), c.YearsShown);
        EXPECT_EQ(page->ItemShown("Payout Term"), c.TermShown);
        EXPECT_EQ(TframeCFEListPage::ComboTexts(page->StartMethodBox()), c.Methods);
        EXPECT_EQ(Stored(*FreshLoad(c.Married), id).AnuityOwner(), c.StoredOwner);
        EXPECT_EQ(Stored(*FreshLoad(c.Married), id).PayoutTerm(), c.Term);
        const bool rider = c.Type == 1;
        EXPECT_EQ(page->ItemShown("Accumulation"), rider);
        EXPECT_EQ(page->ItemShown("Regular Payments Reduce Account Principal"), rider);
        EXPECT_EQ(page->ItemShown("Guarantees Return of Principal"), !rider);
        EXPECT_EQ(page->ItemCaption("Account Balance"), rider ? "Current Account Balance" : "Account Balance");
    }
}

TEST_F(AnnuityPageTest, AnAgeStartOnJointLifeShowsTheOwnerAfterTheAge)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
    AddShown(*page, *calcs);
    page->PayoutTermBox()->setCurrentIndex(2);
    page->StartMethodBox()->setCurrentIndex(page->StartMethodBox()->findText("Client's Age"));
    EXPECT_TRUE(page->ItemShown("Starting Age"));
    EXPECT_TRUE(page->ItemShown("Account Owner"));
    const QStringList shown = page->ShownItemsOf("Payout Options");
    ASSERT_GE(shown.indexOf("Starting Age"), 0);
    EXPECT_EQ(shown.indexOf("Account Owner"), shown.indexOf("Starting Age") + 1);

    page->PayoutTermBox()->setCurrentIndex(0);
    const QStringList again = page->ShownItemsOf("Payout Options");
    EXPECT_EQ(again.indexOf("Account Owner"), again.indexOf("Payout Term") + 1);
}

TEST_F(AnnuityPageTest, LoadingKeepsStoredDatesAndReportsThem)
{
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));
    auto calcs = NewCalcs(true);
    TRetireAnnuityIncomeAct* act = TdmOtherActs(DB()).AddAnnuityAct(Client, calcs->AnnuityIncomeActs(), "Old Annuity");
    act->SetStartMethod(3);
    act->SetPayoutStartDate(DateTime::EncodeDate(2026, 6, 30));
    act->SetAnnuityClass(1);
    act->SetAccumROREndMethod(0);
    act->SetInitAccumRORDate(DateTime::EncodeDate(2010, 12, 31));
    TdmOtherActs(DB()).UpdateAnnuityAct(*act);

    auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
    page->LoadAccount(act->ActID());
    EXPECT_EQ(page->StartDateEditor()->Date(), QDate(2026, 6, 30));
    EXPECT_EQ(page->TermDateEditor()->Date(), QDate(2010, 12, 31));
    EXPECT_TRUE(page->ItemShown("Initial Rate of Return Term (Date)"));
    EXPECT_EQ(page->Messages().size(), 2) << page->Messages().join('\n').toStdString();

    Leave(page->BalanceEditor(), "5000");
    const TRetireAnnuityIncomeAct& stored = Stored(*FreshLoad(), act->ActID());
    EXPECT_EQ(stored.PayoutStartDate(), DateTime::EncodeDate(2026, 6, 30));
    EXPECT_EQ(stored.InitAccumRORDate(), DateTime::EncodeDate(2010, 12, 31));

    page->ChooseTermEndMethod(1);
    EXPECT_TRUE(page->ItemShown("Initial Rate of Return Term (Years)"));
    EXPECT_FALSE(page->ItemShown("Initial Rate of Return Term (Date)"));
    EXPECT_EQ(Stored(*FreshLoad(), act->ActID()).AccumROREndMethod(), 1);
}

TEST_F(AnnuityPageTest, PercentTaxableCommitsOnLeaving)
{
    auto calcs = NewCalcs(true);
    calcs->Settings().SetTaxMethod(rtmFlatTax);
    auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
    const int id = AddShown(*page, *calcs);
    EXPECT_FALSE(page->ItemShown("Percent Taxable"));
    page->TaxMethodBox()->setCurrentIndex(1);
    EXPECT_TRUE(page->ItemShown("Percent Taxable"));
    Leave(page->PercentTaxableEditor(), "40");
    EXPECT_DOUBLE_EQ(Stored(*FreshLoad(), id).PercentTaxed(), 40);
    EXPECT_EQ(Stored(*FreshLoad(), id).TaxBasis(), 1);
}

} // namespace

#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "ui/framework/ZARQBaseForm.h"

namespace {

// "Show Accum" is there only with the debug switch and opens the shown annuity's accumulation.
TEST_F(AnnuityPageTest, TheDebugSwitchShowsTheAccumulationOfTheShownAnnuity)
{
    const bool was = TZARQBaseForm::DebugMode();
    for (const bool debug : {false, true}) {
        TZARQBaseForm::SetDebugMode(debug);
        auto calcs = NewCalcs(true);
        auto page = MakePage<TframeCFEIncomeAnnuity>(*calcs);
        EXPECT_EQ(page->ItemShown("Show Accum"), debug);
        if (!debug)
            continue;
        AddShown(*page, *calcs);
        Leave(page->BalanceEditor(), "200000");
        page->ShowActAccumGrid();
        TfrmActAccumGrid* window = page->AccumGridWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->Grids().AccountCount(), 1);
        EXPECT_EQ(window->Grids().Tabs()->tabText(0), page->Account()->Name());
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(page->AccumGridWindow(), nullptr);
    }
    TZARQBaseForm::SetDebugMode(was);
}

} // namespace
