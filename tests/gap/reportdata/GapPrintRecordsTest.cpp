#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/reportdata/GapAnalysisPrintClass.h"
#include "model/accounts/definedbenefit/DBAccount.h"

#include <gtest/gtest.h>

TEST(GapPrintRecordsTest, HeadingsCarryOntoLaterRowsUntilTheNextOfTheirKind)
{
    TGAClientReportRecords rows;
    EXPECT_EQ(rows.Add(gdgClient, gartHeader, "Pat's Data"), nullptr);
    EXPECT_EQ(rows.Add(gdgClient, gartSubHeader, "Personal"), nullptr);
    // A data row needs a prompt and a value: this form adds nothing.
    EXPECT_EQ(rows.Add(gdgClient, gartData, "text"), nullptr);
    TGAClientReportRecord* dob = rows.Add(gdgClient, "Date of Birth", "12/10/1964");
    rows.Add(gdgClient, gartSubHeader, "Income");
    TGAClientReportRecord* pay = rows.Add(gdgClient, "Gross Income per Paycheck", "$10,000 Monthly");
    rows.ClearSubHeader();
    TGAClientReportRecord* note = rows.Add(gdgGeneral, gartNotation, "A note");
    rows.Add(gdgSpouse, gartHeader, "Sam's Data");
    TGAClientReportRecord* three = rows.Add3Column(gdgSpouse, "a", "b", "c");
    TGAClientReportRecord* budget = rows.AddBudgetItem("Housing", "Rent", "$1,000", "monthly");
    ASSERT_EQ(rows.Count(), 5);
    struct Case { TGAClientReportRecord* Row; const char* Header; const char* SubHeader; TGARecordType Type; };
    const Case cases[] = {
        {dob, "Pat's Data", "Personal", gartData},     {pay, "Pat's Data", "Income", gartData},
        {note, "Pat's Data", "", gartNotation},        {three, "Sam's Data", "", gart3Column},
        {budget, "Sam's Data", "Housing", gartBudgetItem},  // a budget row is under its category
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Row->Header, c.Header) << c.Row->Prompt.toStdString();
        EXPECT_EQ(c.Row->SubHeader, c.SubHeader) << c.Row->Prompt.toStdString();
        EXPECT_EQ(c.Row->RecordType, c.Type);
    }
    EXPECT_TRUE(dob->DrawBottomLine);
    EXPECT_FALSE(three->DrawBottomLine);
    EXPECT_DOUBLE_EQ(dob->PromptWidth, 1.8025);
    EXPECT_EQ(note->Notation, "A note");
    EXPECT_EQ(budget->Column2, "Housing");
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_TRUE(rows.Header().isEmpty() && rows.SubHeader().isEmpty());
}

TEST(GapPrintRecordsTest, DefinedContributionRowsCountTheirLeadingValues)
{
    TDCDataList list;
    const QStringList gap{"$1,000", "", "$3,000"};
    const QStringList five{"1", "2", "3", "4", "5"};
    list.Add(gdgClient, "Gap", &gap);
    list.Add(gdgSpouse, "Five", &five);
    list.AddHeader(gdgClient, "Head", nullptr);
    list.Add();
    list.UpdateValueCounts();
    EXPECT_EQ(list.Items(0).ValueCount(), 1);
    EXPECT_EQ(list.Items(1).ValueCount(), 3);
    EXPECT_EQ(list.Items(1).Values[2], "3");
    EXPECT_TRUE(list.Items(2).IsHeader);
    EXPECT_EQ(list.Items(2).Header(), "Head");
    EXPECT_EQ(list.Items(2).ValueCount(), 0);
    EXPECT_EQ(list.Items(3).CS(), gdgClient);
}

TEST(GapPrintRecordsTest, ADefinedBenefitViewOfANonFederalPlanHasNoSupplement)
{
    auto h = MakeSingleTeacher();
    ASSERT_NE(h->TeacherDB, nullptr);
    TDBActInfo info(*h->TeacherDB);
    EXPECT_FALSE(info.IsFederal());
    EXPECT_EQ(info.CS(), csClient);
    EXPECT_FALSE(info.FERSSuppActive());
    EXPECT_TRUE(info.FERSSuppYOS().isEmpty());
    EXPECT_TRUE(info.FERSSuppFootnote().isEmpty());
    EXPECT_EQ(info.FERSSuppValue(), 0.0);
    EXPECT_EQ(info.FERSSuppSSAge62(), 0.0);
}
