#include "OtherKindsFixture.h"
#include "../engine/projection/households/SampleHouseholds.h"

#include "database/lists/dmActs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/esop/ESOPHoldData.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/definitions/DCPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ESOPPageTest : public OtherKindsTest
{
protected:
    void SetUp() override
    {
        OtherKindsTest::SetUp();
        // Another part of the program keeps its own section in the same text.
        Run("update PERSONINFO set PENSIONCUSTOMDATA = :P1 where CLIENT_ID = :P2 and PERSON_TYPE_ID = 0",
            {QStringLiteral("[PensionQuestions_7]\r\nAnswer=2\r\n[ESOP]\r\nTX_INIT=30\r\n"), Client});
        Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:P1, 1)", {Client});
    }
    // A person with a defined-contribution plan whose ESOP part is on (or off).
    TDCAccount* GiveESOP(TRetirePerson& aPerson, TDateTime aDOB, bool aOn = true)
    {
        SampleSetUpPerson(aPerson, aDOB, SampleDate(1990, 1, 1), 67, 90, 6000);
        aPerson.SetPlanID(Sample401kPlanID);
        TDCAccount* dc = aPerson.DCAct();
        EXPECT_EQ(aPerson.PensionActType(), pptDC);
        if (dc && dc->DCPlan())
            dc->DCPlan()->ESOP.Active = aOn;
        return dc;
    }
    std::unique_ptr<TframeESOPs> LoadedPage(TRetireCalcs& aCalcs)
    {
        TframeESOPs::ClassInfo().LoadAccounts(*Data, aCalcs);
        return MakePage<TframeESOPs>(aCalcs);
    }
    TMemIniFile Stored(int aPersonType)
    {
        TMemIniFile ini;
        ini.SetStrings(TdmActs::TextToLines(
            Value("select PENSIONCUSTOMDATA from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = :P2",
                  {Client, aPersonType})
                .toString()));
        return ini;
    }
};

TEST_F(ESOPPageTest, APersonWithoutAnESOPShowsNothingEditable)
{
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));
    auto calcs = NewCalcs(true);
    GiveESOP(calcs->Client(), SampleDate(1970, 5, 1), false);
    GiveESOP(calcs->Spouse(), SampleDate(1972, 5, 1), true);
    auto page = LoadedPage(*calcs);
    page->UpdateLayoutList();
    EXPECT_FALSE(page->HasESOP(0));
    EXPECT_TRUE(page->HasESOP(1));
    EXPECT_EQ(page->AccountCount(), 1);
    EXPECT_FALSE(page->PersonLink(0)->isVisibleTo(page->LayoutList()));
    EXPECT_TRUE(page->PersonLink(1)->isVisibleTo(page->LayoutList()));
    page->LoadAccount(0);
    EXPECT_FALSE(page->ItemShown("Active"));
    EXPECT_FALSE(page->ItemShown("Current Balance"));
    EXPECT_FALSE(page->ItemShown("Diversification"));
    page->FocusFirstAct();
    EXPECT_EQ(page->ActivePerson(), 1);
    EXPECT_TRUE(page->ItemShown("Active"));
}

TEST_F(ESOPPageTest, TheYearOfQualifyingDecidesWhichTransferIsEdited)
{
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));
    struct TCase
    {
        const char* Name;
        TDateTime DOB;
        int Qualified;
        bool Window, Initial, Prior, Ongoing;
    };
    // Hired in 1990: ten years of service from 2000, so age 55 decides.
    const TCase cases[] = {
        {"qualifies in 2030", SampleDate(1975, 3, 1), 2030, true, true, false, true},
        {"qualifies this year", SampleDate(1971, 3, 1), 2026, true, true, false, true},
        {"qualified in 2022", SampleDate(1967, 3, 1), 2022, true, false, true, true},
        // Six plan years of elections: 2021 to 2026.
        {"qualified in 2021, the window closes this year", SampleDate(1966, 3, 1), 2021, true, false, true, false},
        {"qualified in 2020, the window has closed", SampleDate(1965, 3, 1), 2020, false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto calcs = NewCalcs(false);
        TDCAccount* dc = GiveESOP(calcs->Client(), c.DOB);
        ASSERT_NE(dc, nullptr);
        auto page = LoadedPage(*calcs);
        page->LoadAccount(0);
        page->ActiveBox()->setChecked(true);
        EXPECT_EQ(page->QualifiedYear(), c.Qualified);
        EXPECT_EQ(page->ItemEnabled("Diversification"), c.Window);
        EXPECT_EQ(page->ItemEnabled("Transfer at Initial Qualification"), c.Initial);
        EXPECT_EQ(page->ItemEnabled("Total Transfers from the ESOP to the Retirement Plan"), c.Prior);
        EXPECT_EQ(page->ItemEnabled("Transfer of Ongoing Contributions"), c.Ongoing);

        Leave(page->TxInitialEditor(), "20");
        Leave(page->PriorTxsEditor(), "15000");
        const TMemIniFile ini = Stored(0);
        const bool before = c.Qualified < 2026;
        EXPECT_DOUBLE_EQ(ini.ReadFloat("ESOP", "TX_INIT", -1), before ? 0 : 20);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("ESOP", "TOTAL_PRIOR_TXS", -1), before ? 15000 : 0);
        EXPECT_EQ(dc->ESOPAct().Data().TxInitialPercent(), before ? 0 : 20);
        EXPECT_EQ(ini.ReadInteger("PensionQuestions_7", "Answer", 0), 2); // another's section kept
        EXPECT_TRUE(page->ItemShown("Active"));
    }
}

// Ten years of participation count from the day the person entered the plan
// (IRC 401(a)(28)(B)(iii)); a blank date counts from employment.
TEST_F(ESOPPageTest, ThePlanEntryDateIsStoredAndMovesTheYearOfQualifying)
{
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));
    auto calcs = NewCalcs(false);
    TDCAccount* dc = GiveESOP(calcs->Client(), SampleDate(1971, 3, 1)); // 55 in 2026, hired 1990
    ASSERT_NE(dc, nullptr);
    auto page = LoadedPage(*calcs);
    page->LoadAccount(0);
    page->ActiveBox()->setChecked(true);
    EXPECT_EQ(page->QualifiedYear(), 2026);
    EXPECT_FALSE(page->PlanEntryEditor()->Date().has_value());

    Leave(page->PlanEntryEditor(), QDate(2020, 3, 1));
    EXPECT_EQ(page->QualifiedYear(), 2030);
    EXPECT_EQ(dc->ESOPAct().FirstDiversificationYear(), 2030);
    EXPECT_EQ(Value("select ESOPPLANENTRYDATE from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0", {Client})
                  .toDate(),
              QDate(2020, 3, 1));
    EXPECT_EQ(Stored(0).ReadInteger("PensionQuestions_7", "Answer", 0), 2); // the text's other sections kept

    // A fresh load reads it back.
    auto again = NewCalcs(false);
    TDCAccount* dc2 = GiveESOP(again->Client(), SampleDate(1971, 3, 1));
    auto reopened = LoadedPage(*again);
    reopened->LoadAccount(0);
    EXPECT_EQ(reopened->PlanEntryEditor()->Date(), QDate(2020, 3, 1));
    EXPECT_EQ(dc2->ESOPAct().FirstDiversificationYear(), 2030);

    // Cleared: participation counts from employment again, and the column is empty.
    reopened->PlanEntryEditor()->setText(QString());
    reopened->PlanEntryEditor()->Validate();
    EXPECT_EQ(dc2->ESOPAct().FirstDiversificationYear(), 2026);
    EXPECT_TRUE(Value("select ESOPPLANENTRYDATE from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0", {Client})
                    .isNull());
}

TEST_F(ESOPPageTest, StoredValuesOutsideTheirLimitsReadAsZero)
{
    auto calcs = NewCalcs(true);
    TDCAccount* dc = GiveESOP(calcs->Client(), SampleDate(1970, 5, 1));
    GiveESOP(calcs->Spouse(), SampleDate(1972, 5, 1));
    auto page = LoadedPage(*calcs);
    EXPECT_EQ(TframeESOPs::Hold(0).TxInitialPercent(), 0); // 30 is above the 25 allowed
    EXPECT_EQ(TframeESOPs::Hold(0).TxOngoingContrib(), TframeESOPs::Hold(1).TxOngoingContrib()); // the default
    EXPECT_EQ(dc->ESOPAct().Data().TxInitialPercent(), 0);

    // The editors hold the transfers to 25, 25 and 50.
    page->LoadAccount(0);
    page->ActiveBox()->setChecked(true);
    for (auto [edit, max] : {std::pair{page->TxOngoingEditor(), 25.0}, std::pair{page->TxSixYearsEditor(), 50.0}}) {
        Warnings.clear();
        Leave(edit, QString::number(max + 1));
        EXPECT_FALSE(Warnings.isEmpty());
        EXPECT_LE(edit->Value().value_or(0), max);
    }
    // A person never shown is never rewritten.
    EXPECT_TRUE(Value("select PENSIONCUSTOMDATA from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 1", {Client})
                    .isNull());
}

TEST_F(ESOPPageTest, TierInclusionValuesReachTheAccount)
{
    auto calcs = NewCalcs(false, true);
    calcs->Settings().SetTaxMethod(rtmTaxWise);
    TDCAccount* dc = GiveESOP(calcs->Client(), SampleDate(1970, 5, 1));
    auto page = LoadedPage(*calcs);
    page->LoadAccount(0);
    page->ActiveBox()->setChecked(true);
    page->FromESOPButton()->click();
    EXPECT_TRUE(page->ItemShown("Payout"));
    EXPECT_FALSE(page->ItemShown("Rate of Return During Retirement"));
    page->PayoutMethodBox()->setCurrentIndex(page->PayoutMethodBox()->findData(int(rpmAsNeeded)));
    ASSERT_TRUE(page->ItemShown("Tax-Wise Prompts"));

    page->TierInclusionBox()->setCurrentIndex(rtdmHighestCount);
    EXPECT_TRUE(page->ItemShown("Tax-Wise Count"));
    EXPECT_FALSE(page->ItemShown("Tax-Wise Value"));
    Leave(page->TierCountEditor(), "3");
    EXPECT_EQ(dc->ESOPAct().TaxDistModel(), rtdmHighestCount);
    EXPECT_DOUBLE_EQ(dc->ESOPAct().TaxDistValue(), 3);

    page->TierInclusionBox()->setCurrentIndex(rtdmTiersAtAbove);
    Leave(page->TierValueEditor(), "22");
    EXPECT_DOUBLE_EQ(dc->ESOPAct().TaxDistValue(), 22);
    EXPECT_EQ(Stored(0).ReadInteger("ESOP", "TAX_TIER_INCLUSION", -1), int(rtdmTiersAtAbove));

    // The two rate editors show one value.
    page->PayoutMethodBox()->setCurrentIndex(page->PayoutMethodBox()->findData(int(rpmPercentOfAct)));
    Leave(page->PayoutRateEditor(), "4.5");
    EXPECT_EQ(page->RetireRateEditor()->Value(), 4.5);
    EXPECT_DOUBLE_EQ(TframeESOPs::Hold(0).PayoutROR, 4.5);
}

} // namespace
