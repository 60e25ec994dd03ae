// The ESOP section of a person's PensionCustomData is stored at once, in a
// transaction of its own, while the client data module's row of the person
// holds the text as it read it and other parts of the program keep their
// sections in the same text through that row (the plan's own prompts).

#include "GapWindowFixture.h"

#include "database/lists/dmActs.h"
#include "gap/accounts/esop/ESOPHoldData.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString KStored = QStringLiteral("[CustomPromptData_7]\r\nAnswer=7\r\n[ESOP]\r\nActive=0\r\n"
                                       "DEPOSIT_ACT_UNIQUE_NAME=TSavingsAct_11\r\n");

class ESOPStoredTextTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Run("update PERSONINFO set PENSIONCUSTOMDATA = :P1 where CLIENT_ID = :P2 and PERSON_TYPE_ID = 0",
            {KStored, Client});
        dmMaster().LoadFile(Client);
    }
    TFBDataSet& Row() { return dmMaster().GetCSDataset(csClient); }
    TMemIniFile Stored()
    {
        TMemIniFile ini;
        ini.SetStrings(TdmActs::TextToLines(
            Value("select PENSIONCUSTOMDATA from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0", {Client})
                .toString()));
        return ini;
    }
    // What the plan page does with its prompts' answers: its own section of
    // the text the person's row holds, written back into the row.
    void AnswerThePlansPrompt()
    {
        TFBDataSet& row = Row();
        TFBField& field = row.FieldByName(QStringLiteral("PensionCustomData"));
        TMemIniFile ini;
        ini.SetStrings(TdmActs::TextToLines(field.AsString()));
        ini.WriteString(QStringLiteral("CustomPromptData_7"), QStringLiteral("Answer"), QStringLiteral("8"));
        QStringList lines;
        ini.GetStrings(lines);
        if (row.State() != TDataSetState::dsEdit)
            row.Edit();
        field.SetAsString(TdmActs::LinesToText(lines));
    }
};

// The ESOP's section written, before or after the plan page's answer waits
// in the person's row: the row is stored with the client record, and both
// the answer and the ESOP's values are kept.
TEST_F(ESOPStoredTextTest, TheESOPsSectionAndAnotherSectionEditedInThePersonsRowAreBothKept)
{
    const auto writeSection = [this] {
        TESOPHoldActData hold;
        hold.SetActActive(true);
        hold.SetCurrentBalance(Currency(5000));
        hold.SetDepositActUniqueName(QStringLiteral("TSavingsAct_11"));
        TESOPHoldStore(DBAccess()).WriteSection(Client, 0, hold);
    };
    const auto rename = [this] {
        EXPECT_TRUE(TESOPHoldStore(DBAccess()).RenameDepositAct(Client, 0, QStringLiteral("tsavingsact_11"),
                                                                QStringLiteral("TSavingsAct_12")));
    };
    struct TCase
    {
        const char* Name;
        std::function<void()> Write;
        bool AnswerFirst;
        const char* Active;
        const char* Deposit;
    };
    const TCase cases[] = {
        {"the page's values, the answer waiting", writeSection, true, "1", "TSavingsAct_11"},
        {"the page's values, then the answer", writeSection, false, "1", "TSavingsAct_11"},
        {"the deposit account renamed, the answer waiting", rename, true, "0", "TSavingsAct_12"},
        {"the deposit account renamed, then the answer", rename, false, "0", "TSavingsAct_12"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Run("update PERSONINFO set PENSIONCUSTOMDATA = :P1 where CLIENT_ID = :P2 and PERSON_TYPE_ID = 0",
            {KStored, Client});
        dmMaster().RefreshData();
        ASSERT_EQ(Row().FieldByName(QStringLiteral("PensionCustomData")).AsString(), KStored);
        if (c.AnswerFirst)
            AnswerThePlansPrompt();
        c.Write();
        EXPECT_EQ(Stored().ReadString("ESOP", "DEPOSIT_ACT_UNIQUE_NAME", QString()), QLatin1String(c.Deposit))
            << "stored at once";
        if (!c.AnswerFirst)
            AnswerThePlansPrompt();
        EXPECT_NO_THROW(dmMaster().PostClientSpouseDS());
        const TMemIniFile stored = Stored();
        EXPECT_EQ(stored.ReadString("CustomPromptData_7", "Answer", QString()), QStringLiteral("8"));
        EXPECT_EQ(stored.ReadString("ESOP", "Active", QString()), QLatin1String(c.Active));
        EXPECT_EQ(stored.ReadString("ESOP", "DEPOSIT_ACT_UNIQUE_NAME", QString()), QLatin1String(c.Deposit));
        if (Row().State() == TDataSetState::dsEdit)
            Row().Cancel();
    }
}

// A row of the person with nothing waiting takes the stored text: the
// person's row reads what the ESOP stored, and posting another change of the
// row keeps it.
TEST_F(ESOPStoredTextTest, ThePersonsRowWithoutEditsReadsTheStoredText)
{
    ASSERT_TRUE(TESOPHoldStore(DBAccess()).RenameDepositAct(Client, 0, QStringLiteral("TSavingsAct_11"),
                                                            QStringLiteral("TSavingsAct_12")));
    TMemIniFile held;
    held.SetStrings(TdmActs::TextToLines(Row().FieldByName(QStringLiteral("PensionCustomData")).AsString()));
    EXPECT_EQ(held.ReadString("ESOP", "DEPOSIT_ACT_UNIQUE_NAME", QString()), QStringLiteral("TSavingsAct_12"));
    Row().Edit();
    Row().FieldByName(QStringLiteral("PaycheckValue")).SetAsFloat(4321);
    EXPECT_NO_THROW(dmMaster().PostClientSpouseDS());
    // Committed with the post: a rename that follows never waits on the row.
    EXPECT_FALSE(Row().Transaction().Active());
    EXPECT_EQ(Stored().ReadString("ESOP", "DEPOSIT_ACT_UNIQUE_NAME", QString()), QStringLiteral("TSavingsAct_12"));
    EXPECT_DOUBLE_EQ(Value("select PaycheckValue from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0",
                           {Client})
                         .toDouble(),
                     4321);
}

// The write leaves the person's row alone where it is another client's, and
// a client edit cancelled after it goes back to the text stored, which a
// later post keeps.
TEST_F(ESOPStoredTextTest, AnotherClientsWriteAndACancelledEditKeepTheStoredText)
{
    TESOPHoldActData hold;
    hold.SetActActive(true);
    hold.SetDepositActUniqueName(QStringLiteral("TSavingsAct_11"));

    const int other = AddClient(QStringLiteral("Other"));
    Run("update PERSONINFO set PENSIONCUSTOMDATA = :P1 where CLIENT_ID = :P2 and PERSON_TYPE_ID = 0",
        {KStored, other});
    dmMaster().RefreshData();
    AnswerThePlansPrompt();
    TESOPHoldStore(DBAccess()).WriteSection(other, 0, hold);
    TMemIniFile waiting;
    waiting.SetStrings(TdmActs::TextToLines(Row().FieldByName(QStringLiteral("PensionCustomData")).AsString()));
    EXPECT_EQ(waiting.ReadString("ESOP", "Active", QString()), QStringLiteral("0")) << "another client's";
    EXPECT_NO_THROW(dmMaster().PostClientSpouseDS());
    EXPECT_EQ(Stored().ReadString("CustomPromptData_7", "Answer", QString()), QStringLiteral("8"));
    EXPECT_EQ(Stored().ReadString("ESOP", "Active", QString()), QStringLiteral("0"));

    AnswerThePlansPrompt();
    TESOPHoldStore(DBAccess()).WriteSection(Client, 0, hold);
    Row().Cancel();
    TMemIniFile held;
    held.SetStrings(TdmActs::TextToLines(Row().FieldByName(QStringLiteral("PensionCustomData")).AsString()));
    EXPECT_EQ(held.ReadString("ESOP", "Active", QString()), QStringLiteral("1"));
    EXPECT_EQ(held.ReadString("CustomPromptData_7", "Answer", QString()), QStringLiteral("8"));
    Row().Edit();
    Row().FieldByName(QStringLiteral("PaycheckValue")).SetAsFloat(1234);
    EXPECT_NO_THROW(dmMaster().PostClientSpouseDS());
    EXPECT_EQ(Stored().ReadString("ESOP", "Active", QString()), QStringLiteral("1"));
}

// A person without a row has nowhere to keep the ESOP's values: the write
// says so, where a quiet return would let the save report them as stored.
TEST_F(ESOPStoredTextTest, AWriteForAPersonWithoutARowFailsAloud)
{
    TESOPHoldActData hold;
    hold.SetActActive(true);
    // Another session deleted the person's row.
    const int other = AddClient(QStringLiteral("Other"));
    Run("delete from PERSONINFO where CLIENT_ID = :P1", {other});
    EXPECT_THROW(TESOPHoldStore(DBAccess()).WriteSection(other, 0, hold), EDatabaseError);
    EXPECT_NO_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, hold));
    EXPECT_TRUE(Stored().ReadBool("ESOP", "Active", false));
}

// Two advisers with the client's ESOP page open: each page's record holds
// the section as it read it.
TEST_F(ESOPStoredTextTest, ASaveNeverOverwritesWhatAnotherSessionSavedMeanwhile)
{
    const auto load = [this](TESOPHoldActData& aHold) {
        TMemIniFile ini;
        TDateTime entry = 0;
        ASSERT_TRUE(TESOPHoldStore(DBAccess()).Read(Client, 0, ini, &entry));
        aHold.TakeStored(Client, 0, ini, entry);
        aHold.SetDepositActUniqueName(QStringLiteral("TSavingsAct_11"));
    };
    const struct {
        const char* Case;
        std::function<void(TESOPHoldActData&)> Earlier;   // the other adviser's edit, saved first
        bool Refused;
    } cases[] = {
        {"the ESOP's values", [](TESOPHoldActData& h) { h.SetCurrentBalance(Currency(7000)); }, true},
        {"the plan-entry date", [](TESOPHoldActData& h) { h.SetPlanEntryDate(DateTime::EncodeDate(2001, 3, 1)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Run("update PERSONINFO set PENSIONCUSTOMDATA = :P1, ESOPPLANENTRYDATE = null where CLIENT_ID = :P2 and "
            "PERSON_TYPE_ID = 0",
            {KStored, Client});
        TESOPHoldActData first, second;
        load(first);
        load(second);
        c.Earlier(first);
        TESOPHoldStore(DBAccess()).WriteSection(Client, 0, first);
        const QVariant entry = Value("select ESOPPLANENTRYDATE from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0", {Client});
        const QString balance = Stored().ReadString("ESOP", "Balance", QString());

        second.SetActActive(true);
        EXPECT_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, second), ERecordChanged);
        EXPECT_TRUE(second.ActActive()) << "the edits stay";
        EXPECT_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, second), ERecordChanged);
        EXPECT_EQ(Stored().ReadString("ESOP", "Active", QString()), QStringLiteral("0"));
        EXPECT_EQ(Stored().ReadString("ESOP", "Balance", QString()), balance);
        EXPECT_EQ(Value("select ESOPPLANENTRYDATE from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0", {Client}),
                  entry);

        // The earlier page's own save is no conflict for its next one.
        first.SetActActive(true);
        EXPECT_NO_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, first));
        first.SetCurrentBalance(Currency(9000));
        EXPECT_NO_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, first));
        EXPECT_TRUE(Stored().ReadBool("ESOP", "Active", false));
    }
}

// Another section of the text, stored by another session meanwhile, is kept
// by the ESOP's save, and a rename of the deposit account is no conflict.
TEST_F(ESOPStoredTextTest, WhatAnotherSessionStoredInTheRestOfTheTextStays)
{
    TESOPHoldActData hold;
    TMemIniFile ini;
    TDateTime entry = 0;
    ASSERT_TRUE(TESOPHoldStore(DBAccess()).Read(Client, 0, ini, &entry));
    hold.TakeStored(Client, 0, ini, entry);
    hold.SetDepositActUniqueName(QStringLiteral("TSavingsAct_11"));
    // Another session answers the plan's prompt.
    Run("update PERSONINFO set PENSIONCUSTOMDATA = :P1 where CLIENT_ID = :P2 and PERSON_TYPE_ID = 0",
        {QString(KStored).replace(QStringLiteral("Answer=7"), QStringLiteral("Answer=9")), Client});
    hold.SetActActive(true);
    EXPECT_NO_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, hold));
    EXPECT_EQ(Stored().ReadString("CustomPromptData_7", "Answer", QString()), QStringLiteral("9"));
    EXPECT_TRUE(Stored().ReadBool("ESOP", "Active", false));

    // The deposit account moves to a new row: the page's record follows the stored name.
    ASSERT_TRUE(TESOPHoldStore(DBAccess()).RenameDepositAct(Client, 0, QStringLiteral("TSavingsAct_11"),
                                                            QStringLiteral("TSavingsAct_12")));
    hold.SetDepositActUniqueName(QStringLiteral("TSavingsAct_12"));
    hold.RenameStoredDepositAct(QStringLiteral("TSavingsAct_11"), QStringLiteral("TSavingsAct_12"));
    hold.SetCurrentBalance(Currency(100));
    EXPECT_NO_THROW(TESOPHoldStore(DBAccess()).WriteSection(Client, 0, hold));
    EXPECT_EQ(Stored().ReadString("ESOP", "DEPOSIT_ACT_UNIQUE_NAME", QString()), QStringLiteral("TSavingsAct_12"));
}

} // namespace
