#include "OtherKindsFixture.h"

#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/accounts/income/RetireCFEKnownIncome.h"
#include "gap/accounts/income/RetireCFELumpSum.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class KnownIncomePageTest : public OtherKindsTest
{
protected:
    std::unique_ptr<TRetireCalcs> FreshLoad(bool aMarried = true)
    {
        auto calcs = NewCalcs(aMarried);
        TdmOtherActs(DB()).LoadKnownIncome(Client, calcs->KnownIncomeActs());
        return calcs;
    }
    int AddShown(TframeRetireKnownCashFlows& aPage, TRetireCalcs& aCalcs)
    {
        aPage.AddAccount();
        const int id = aCalcs.KnownIncomeActs()[aCalcs.KnownIncomeActs().Count() - 1]->ActID();
        aPage.LoadAccount(id);
        return id;
    }
    static void Choose(QComboBox* aCombo, const QString& aText)
    {
        const int i = aCombo->findText(aText);
        ASSERT_GE(i, 0) << aText.toStdString();
        aCombo->setCurrentIndex(i);
    }
};

TEST_F(KnownIncomePageTest, AddEditRenameAndDeleteAreStoredAtOnce)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeRetireKnownCashFlows>(*calcs);
    const int id = AddShown(*page, *calcs);
    EXPECT_EQ(page->GetNameEditor()->text(), "New Known Income Account #1");
    EXPECT_EQ(Count("select count(*) from KnownIncomeInfo where Client_ID = :P1", {Client}), 1);
    Leave(page->PaymentEditor(), "1250");
    page->NameEditorEntered();
    page->GetNameEditor()->setText("Rent");
    page->NameEditorExited();
    auto fresh = FreshLoad();
    ASSERT_NE(fresh->KnownIncomeActs().ByID(id), nullptr);
    EXPECT_EQ(fresh->KnownIncomeActs().ByID(id)->Name(), "Rent");
    EXPECT_EQ(fresh->KnownIncomeActs().ByID(id)->PayValue(), Currency(1250));

    page->DeleteAccount(id);
    EXPECT_EQ(FreshLoad()->KnownIncomeActs().Count(), 0);
}

TEST_F(KnownIncomePageTest, AJointOwnerDropsTheOwnersEventsAndBringsThemBack)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeRetireKnownCashFlows>(*calcs);
    const int id = AddShown(*page, *calcs);
    Choose(page->StartEventBox(), "Owner's Retirement");
    Choose(page->EndEventBox(), "Owner's Death");
    Choose(page->ReduceEventBox(), "Owner's Death");
    EXPECT_EQ(page->ItemCaption("Before Retirement"), "Before Retirement");
    EXPECT_TRUE(page->ItemShown("During Retirement"));

    Choose(page->OwnerBox(), "Both");
    EXPECT_EQ(page->StartEventBox()->currentText(), "Today");
    EXPECT_EQ(page->EndEventBox()->currentText(), "Date");
    EXPECT_EQ(page->ReduceEventBox()->currentText(), "None");
    EXPECT_EQ(TframeCFEListPage::ComboTexts(page->StartEventBox()),
              QStringList({"Today", "First Retirement", "Both Retired", "First Death", "Date"}));
    EXPECT_EQ(TframeCFEListPage::ComboTexts(page->EndEventBox()),
              QStringList({"Both Deceased", "Second Retirement", "First Deceased", "# of Years", "Date"}));
    EXPECT_EQ(TframeCFEListPage::ComboTexts(page->ReduceEventBox()), QStringList({"None", "First Death"}));
    EXPECT_EQ(page->ItemCaption("Before Retirement"), "Annual COLA");
    EXPECT_FALSE(page->ItemShown("During Retirement"));
    EXPECT_FALSE(page->ItemEnabled("Percent Reduction"));
    const auto fresh = FreshLoad();
    const TKnownIncomeAct* stored = fresh->KnownIncomeActs().ByID(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ActOwner(), raoBoth);
    EXPECT_EQ(stored->StartingMethod(), kisToday);
    EXPECT_EQ(stored->EndingMethod(), kieDate);
    EXPECT_EQ(stored->ReduceEvent(), kireNone);

    Choose(page->OwnerBox(), "Spouse");
    EXPECT_EQ(page->StartEventBox()->count(), 7);
    EXPECT_EQ(page->StartEventBox()->currentText(), "Today");
    EXPECT_EQ(page->EndEventBox()->currentText(), "Date");
    EXPECT_TRUE(page->ItemShown("During Retirement"));
}

TEST_F(KnownIncomePageTest, EndEventsPresetTheirValueAndRange)
{
    auto calcs = NewCalcs(true);
    TRetirePerson& client = calcs->Client();
    client.SetDOB(DateTime::EncodeDate(1961, 12, 10));
    auto page = MakePage<TframeRetireKnownCashFlows>(*calcs);
    const int id = AddShown(*page, *calcs);

    Choose(page->EndEventBox(), "# of Years");
    EXPECT_TRUE(page->ItemShown("Ending Value"));
    EXPECT_EQ(page->ItemCaption("Ending Value"), "# of Years");
    EXPECT_EQ(page->EndValueEditor()->Value(), 10.0);
    EXPECT_EQ(page->EndValueEditor()->Range().MaxValue, 99.0);
    EXPECT_DOUBLE_EQ(FreshLoad()->KnownIncomeActs().ByID(id)->EndingValue(), 10);

    Choose(page->EndEventBox(), "Owner's Age");
    EXPECT_EQ(page->ItemCaption("Ending Value"), "Owner's Age");
    EXPECT_EQ(page->EndValueEditor()->Range().MinValue, 40.0);
    EXPECT_EQ(page->EndValueEditor()->Range().MaxValue, 110.0);
    EXPECT_DOUBLE_EQ(*page->EndValueEditor()->Value(), client.RetireLifeExpectAgeCalc());
    Leave(page->EndValueEditor(), "120");
    EXPECT_DOUBLE_EQ(*page->EndValueEditor()->Value(), client.RetireLifeExpectAgeCalc());
    EXPECT_FALSE(Warnings.isEmpty());
    // A stored age beyond the range shows within it.
    TKnownIncomeAct* act = calcs->KnownIncomeActs().ByID(id);
    act->SetEndingValue(120);
    page->LoadAccount(id);
    EXPECT_EQ(page->EndValueEditor()->Value(), 110.0);

    Choose(page->EndEventBox(), "Date");
    EXPECT_TRUE(page->ItemShown("Ending Date"));
    EXPECT_FALSE(page->ItemShown("Ending Value"));

    // An age start takes the age editor; "Today" keeps the stored start value.
    Choose(page->StartEventBox(), "Owner's Age");
    EXPECT_TRUE(page->ItemShown("Starting Age"));
    Leave(page->StartAgeEditor(), "66");
    EXPECT_DOUBLE_EQ(FreshLoad()->KnownIncomeActs().ByID(id)->StartingValue(), 66);
    Choose(page->StartEventBox(), "Today");
    EXPECT_DOUBLE_EQ(FreshLoad()->KnownIncomeActs().ByID(id)->StartingValue(), 66);
}

TEST_F(KnownIncomePageTest, AClientWithoutSpouseOwnsEveryStream)
{
    auto calcs = NewCalcs(false);
    auto page = MakePage<TframeRetireKnownCashFlows>(*calcs);
    const int id = AddShown(*page, *calcs);
    EXPECT_FALSE(page->ItemShown("Account Owner"));
    page->OwnerBox()->setCurrentIndex(2); // a stale choice of the combo is not the owner
    EXPECT_EQ(FreshLoad(false)->KnownIncomeActs().ByID(id)->ActOwner(), raoClient);
    EXPECT_EQ(page->StartEventBox()->count(), 7);
}

TEST_F(KnownIncomePageTest, CalculatedValuesFollowAfterTheTimer)
{
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));
    auto calcs = NewCalcs(true);
    calcs->Client().SetDOB(DateTime::EncodeDate(1961, 12, 10));
    auto page = MakePage<TframeRetireKnownCashFlows>(*calcs);
    AddShown(*page, *calcs);
    page->CalcTimer()->stop();
    Settle();
    Choose(page->StartEventBox(), "Date");
    Leave(page->findChild<TZARQDateEdit*>(), QDate(2028, 3, 15));
    EXPECT_TRUE(page->CalcTimer()->isActive());
    EXPECT_NE(page->StartDateText(), "March, 2028"); // not during the edit
    QTest::qWait(30);
    EXPECT_FALSE(page->CalcTimer()->isActive());
    EXPECT_EQ(page->StartDateText(), "March, 2028");
}

// ---- Lump sums

class LumpSumPageTest : public OtherKindsTest
{
protected:
    std::unique_ptr<TRetireCalcs> FreshLoad()
    {
        auto calcs = NewCalcs(true);
        TdmOtherActs(DB()).LoadLumpSums(Client, calcs->LumpSumActs());
        return calcs;
    }
    int AddShown(TframeRetireLumpSum& aPage, TRetireCalcs& aCalcs)
    {
        aPage.AddAccount();
        const int id = aCalcs.LumpSumActs()[aCalcs.LumpSumActs().Count() - 1]->ActID();
        aPage.LoadAccount(id);
        return id;
    }
    static TSavingsAct* AddSavings(TRetireCalcs& aCalcs, int aID, const char* aName, TRetireSavingsTaxBasis aTax)
    {
        TSavingsAct* act = aCalcs.SavingsActs().AddNew(aID);
        act->SetName(aName);
        act->SetTaxMethod(aTax);
        return act;
    }
};

TEST_F(LumpSumPageTest, AddEditAndDeleteAreStoredAtOnce)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeRetireLumpSum>(*calcs);
    const int id = AddShown(*page, *calcs);
    EXPECT_EQ(page->GetNameEditor()->text(), "New Lump Sum Account #1");
    EXPECT_EQ(Count("select count(*) from CashInfusionInfo where Client_ID = :P1", {Client}), 1);
    page->EventTypeBox()->setCurrentIndex(citDate);
    Leave(page->EventDateEditor(), QDate(2028, 6, 15));
    Leave(page->CurrentValueEditor(), "40000");
    auto fresh = FreshLoad();
    const TLumpSumAct* stored = fresh->LumpSumActs().ByID(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Trigger(), citDate);
    EXPECT_EQ(stored->TriggerValue(), DateTime::EncodeDate(2028, 6, 15));
    EXPECT_EQ(stored->DistValue(), Currency(40000));
    page->DeleteAccount(id);
    EXPECT_EQ(FreshLoad()->LumpSumActs().Count(), 0);
}

TEST_F(LumpSumPageTest, EventTypesDecideTheValueItemAndItsRange)
{
    struct TCase
    {
        int Type;
        bool ValueShown, DateShown, MoveEnabled;
        const char* Caption;
    };
    const TCase cases[] = {
        {citClientAge, true, false, true, "Client's Age"},
        {citDate, false, true, true, ""},
        {citYearsAfterRetire, true, false, false, "Years After Client Retirement"},
        {citClientLifeExpect, false, false, false, ""},
        {citSpouseLifeExpect, false, false, false, ""},
    };
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeRetireLumpSum>(*calcs);
    const int id = AddShown(*page, *calcs);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        page->EventTypeBox()->setCurrentIndex(c.Type);
        EXPECT_EQ(page->ItemShown("Event Value"), c.ValueShown);
        EXPECT_EQ(page->ItemShown("Date"), c.DateShown);
        EXPECT_EQ(page->ItemEnabled("Move to Start"), c.MoveEnabled);
        if (c.ValueShown) {
            EXPECT_EQ(page->ItemCaption("Event Value"), c.Caption);
        }
    }
    // From a date to an age: the value editor's 0 is raised to the least age and stored.
    page->EventTypeBox()->setCurrentIndex(citDate);
    Leave(page->EventDateEditor(), QDate(2030, 1, 15));
    page->LoadAccount(id);
    EXPECT_EQ(page->EventValueEditor()->Value(), 0.0);
    page->EventTypeBox()->setCurrentIndex(citClientAge);
    EXPECT_EQ(page->EventValueEditor()->Value(), 40.0);
    EXPECT_DOUBLE_EQ(FreshLoad()->LumpSumActs().ByID(id)->TriggerValue(), 40);
    // An age beyond the range is refused by the editor.
    Leave(page->EventValueEditor(), "120");
    EXPECT_EQ(page->EventValueEditor()->Value(), 40.0);
    EXPECT_FALSE(Warnings.isEmpty());
    Leave(page->EventValueEditor(), "99");
    EXPECT_DOUBLE_EQ(FreshLoad()->LumpSumActs().ByID(id)->TriggerValue(), 99);

    // The date window moves with today.
    Clock::TFixedClock later(DateTime::EncodeDate(2040, 1, 2));
    EXPECT_EQ(TframeRetireLumpSum::EventDateMin(), QDate(2024, 1, 1));
    EXPECT_EQ(TframeRetireLumpSum::EventDateMax(), QDate(2113, 12, 31));
}

TEST_F(LumpSumPageTest, TheDepositAccountChoice)
{
    auto calcs = NewCalcs(true);
    auto page = MakePage<TframeRetireLumpSum>(*calcs);
    const int id = AddShown(*page, *calcs);
    // No account can take the deposit: the method is a plain "Normal".
    EXPECT_FALSE(page->ItemShown("Distribution Method"));
    EXPECT_TRUE(page->ItemShown("Distribution Method (Normal)"));

    TSavingsAct* roth = AddSavings(*calcs, 71, "Roth Savings", rstbNoTaxes);
    page->LoadAccount(id);
    EXPECT_TRUE(page->ItemShown("Distribution Method"));
    page->DistMethodBox()->setCurrentIndex(1);
    EXPECT_TRUE(page->ItemShown("Accounts to Deposit Funds Into"));
    EXPECT_FALSE(page->ItemShown("Account to Deposit Funds Into"));
    EXPECT_EQ(page->SingleDepositText(), "Roth Savings");
    EXPECT_EQ(FreshLoad()->LumpSumActs().ByID(id)->DistActUniqueName(), roth->UniqueName());

    // Two accounts: the adviser picks one.
    TSavingsAct* other = AddSavings(*calcs, 72, "After-Tax Savings", rstbAboveCost);
    page->TaxBasisBox()->setCurrentIndex(2);
    EXPECT_TRUE(page->ItemShown("Account to Deposit Funds Into"));
    EXPECT_EQ(TframeCFEListPage::ComboTexts(page->DepositActBox()), QStringList({"Roth Savings", "After-Tax Savings"}));
    page->DepositActBox()->setCurrentIndex(1);
    EXPECT_EQ(FreshLoad()->LumpSumActs().ByID(id)->DistActUniqueName(), other->UniqueName());
    const QString target = other->UniqueName();

    // The target is gone: the stored choice is reported and kept, not turned back to Normal.
    calcs->SavingsActs().Delete(72);
    page->LoadAccount(id);
    EXPECT_EQ(page->LoadMessages().size(), 1);
    EXPECT_EQ(page->DistMethodBox()->currentIndex(), 1);
    Leave(page->CurrentValueEditor(), "1000");
    const auto fresh = FreshLoad();
    const TLumpSumAct* stored = fresh->LumpSumActs().ByID(id);
    EXPECT_EQ(stored->DistMethod(), 1);
    EXPECT_EQ(stored->DistActUniqueName(), target);
}

} // namespace
