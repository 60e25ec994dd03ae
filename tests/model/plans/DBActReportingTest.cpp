// The plan report's data: tables split into column pairs, the items built
// from each account's print settings with their groups, parsed custom texts,
// and the pipelines the report engine reads.

#include "PlanTestSupport.h"

#include "foundation/routines/FormatRoutines.h"
#include "model/plans/PlanServices.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/report/DBActReporting.h"
#include "model/plans/report/TextParser.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TPensionPlanSubItems NumberedTable(int aRows)
{
    TPensionPlanSubItems t(0.84);
    if (aRows > 0)
        t.Add(QStringLiteral("H1"), QStringLiteral("H2"));
    for (int i = 1; i < aRows; ++i)
        t.Add(QString::number(i), QStringLiteral("v%1").arg(i));
    return t;
}

QStringList Cells(const TDBRptClmValues& aRow)
{
    return {aRow.Clm1Value1(), aRow.Clm2Value1(), aRow.Clm3Value1()};
}

} // namespace

TEST(DBActReportItem, TablesSplitIntoColumnPairs)
{
    struct Case
    {
        int Rows;
        int Pairs;
        std::vector<QStringList> Left; // the left cell of each pair, by row after the header
    };
    const std::vector<Case> cases = {
        {5, 1, {{"1", "", ""}, {"2", "", ""}, {"3", "", ""}, {"4", "", ""}}},
        {8, 2, {{"1", "5", ""}, {"2", "6", ""}, {"3", "7", ""}, {"4", "", ""}}},
        {11, 3, {{"1", "5", "9"}, {"2", "6", "10"}, {"3", "7", ""}, {"4", "8", ""}}},
    };
    for (const Case& c : cases) {
        TDBActReportItem item(7, 0, 0, QString(), 0, dbritText, QString());
        item.SetSubItems(NumberedTable(c.Rows));
        EXPECT_EQ(item.SubClmsCount(), c.Pairs) << c.Rows;
        ASSERT_TRUE(item.ColumnSubItems());
        const TDBRptClmValuesList& rows = *item.ColumnSubItems();
        ASSERT_EQ(rows.Count(), static_cast<int>(c.Left.size()) + 1) << c.Rows;
        EXPECT_TRUE(rows.Items(0).IsHeader());
        EXPECT_EQ(Cells(rows.Items(0)), QStringList({"H1", "H1", "H1"}));
        for (int r = 1; r < rows.Count(); ++r) {
            EXPECT_FALSE(rows.Items(r).IsHeader());
            EXPECT_EQ(rows.Items(r).ActInfoID(), 7);
            EXPECT_DOUBLE_EQ(rows.Items(r).FirstColumnWidth(), 0.84);
            EXPECT_EQ(Cells(rows.Items(r)), c.Left[static_cast<std::size_t>(r - 1)]) << c.Rows << " row " << r;
        }
        EXPECT_EQ(rows.Items(1).Clm1Value2(), QStringLiteral("v1"));
    }
    TDBActReportItem empty(0, 0, 0, QString(), 0, dbritText, QString());
    empty.SetSubItems(NumberedTable(0));
    EXPECT_EQ(empty.SubClmsCount(), 0);
    EXPECT_FALSE(empty.ColumnSubItems());
}

class DBActReportingTest : public ::testing::Test
{
protected:
    DBActReportingTest() : FLocale(QLocale(QLocale::English, QLocale::UnitedStates)), Parser(std::make_unique<TVariableService>())
    {
        for (int i = 0; i < 3; ++i) {
            Plans.push_back(LoadLibraryPlan(156));
            Acts[i].Plan = Plans.back().get();
            Acts[i].HasPerson = true;
            Acts[i].DOE = DateTime::FromQDate(QDate(2000, 8, 15));
            Acts[i].YOS = 24;
            Acts[i].Salary = Currency(60000);
            Acts[i].Today = DateTime::FromQDate(QDate(2024, 6, 1));
            Acts[i].VisibleOptionCount = 2;
        }
        Parser.VariableService().AddVariable(QStringLiteral("RetireAge"), 62.0, QStringLiteral("f"));
    }
    TDBPlan& DB(int aIndex) { return dynamic_cast<TDBPlan&>(*Plans.at(static_cast<std::size_t>(aIndex))); }
    QVariant Item(int aRecord, const char* aField) const
    {
        return Rpt.FieldValue(QStringLiteral("plDBRptActInfo"), aRecord, QString::fromLatin1(aField));
    }

    TFormatLocaleScope FLocale;
    std::vector<std::unique_ptr<TPensionPlan>> Plans;
    TDBActReportAccount Acts[3];
    TParser Parser;
    TdmDBActReporting Rpt;
};

TEST_F(DBActReportingTest, ItemsGroupsAndPipelines)
{
    // Account 0 does not print its plan; account 1 leaves every item out.
    DB(0).Printing->Active = false;
    DB(1).Printing->Active = true;
    for (TDBPrintItemCfg& cfg : DB(1).Printing->Items)
        cfg.PrintOption = 2;
    // Account 2 prints: a crediting table, a custom COLA, its own option and custom items.
    TDBPlan& plan = DB(2);
    plan.Printing->Active = true;
    TDBCrediting& c = plan.Crediting->Items(0);
    c.Clear();
    c.CreditingMethod = dbcmAge;
    for (const auto& [ending, percent] : std::vector<std::pair<double, double>>{{55, 1.5}, {58, 1.8}, {60, 2}, {99, 2.2}})
        c.AddAgeCrediting(ending, percent);
    c.MaxPercent = 0;
    plan.Printing->Items[pritRetireCOLADescrip] = {1, QStringLiteral("Raised {!RetireAge:.0f} times")};
    plan.Printing->Items[pritEarlyRetireRequirements].PrintOption = 5;
    plan.Printing->Items[pritContribER].PrintOption = 2;
    plan.Printing->CustomItems.Add(0, 0, QStringLiteral("Notes"));
    plan.Printing->CustomItems.Add(1, 1, QStringLiteral("At {!RetireAge:.0f}"));
    plan.Printing->CustomItems.Add(2, 2, QStringLiteral("<highlight>{!RetireAge:.0f}</highlight>"));
    Acts[2].VisibleOptions = {{QStringLiteral("Joint 100%"), QStringLiteral("Pays the survivor in full.")}};
    for (const TDBActReportAccount& act : Acts)
        Rpt.DBActs().push_back(&act);
    Rpt.AddTextParser(2, &Parser);
    Rpt.SetTextConverter([](const QString& aText) { return QStringLiteral("[") + aText + QStringLiteral("]"); });
    Rpt.PreparePrint();

    ASSERT_EQ(Rpt.RecordCount(QStringLiteral("plDBRptAccounts")), 1);
    EXPECT_EQ(Rpt.DBPrintingActs().front(), &Acts[2]);
    struct Expected
    {
        int Type;
        int SubGroup;
        int Indent;
        const char* Header;
        const char* Text;
    };
    const char* calc = "Unmodified Service Retirement Option Calculation";
    const std::vector<Expected> expected = {
        {dbritFormula, 0, 0, calc, "[The following formula is used to calculate Unmodified:]"},
        {dbritText, 0, 0, calc, "[<highlight>Final Average Salary</highlight> is calculated using the member's three "
                                "highest years of compensation.]"},
        {dbritText, 1, 0, calc, "[The member's Percent Crediting per year of service (YOS) is based on theirage at "
                                "retirement as shown in the grid below.]"},
        {dbritText, 2, 0, "Cost of Living Adjustment (COLA)", "[Raised 62 times]"},
        {dbritText, 2, 0, "Normal & Early Retirement", "[Normal retirement (no penalty) is available at age 60 with 5 YOS "
                                                       "or with a combined age and YOS of 85.]"},
        {dbritText, 3, 0, "Normal & Early Retirement", "[No information available]"},
        {dbritText, 3, 0, "Retirement Payout Options", "[The following options may be available to you at retirement.]"},
        {dbritSubHeader, 4, 1, "Retirement Payout Options", "Unmodified Service Retirement"},
        {dbritText, 4, 1, "Retirement Payout Options", "A monthly benefit for the member's lifetime. Payments stop at the "
                                                       "member's death."},
        {dbritSubHeader, 5, 1, "Retirement Payout Options", "Joint 100%"},
        {dbritText, 5, 1, "Retirement Payout Options", "Pays the survivor in full."},
        {dbritText, 5, 0, "Retirement Plan Contributions", "[The pre-tax contribution is 8% of income.]"},
        {dbritSubHeader, 5, 1, "Notes", "At 62"},
        {dbritText, 5, 2, "Notes", "<highlight>62</highlight>"},
    };
    ASSERT_EQ(Rpt.RecordCount(QStringLiteral("plDBRptActInfo")), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        const Expected& e = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(Item(i, "ActInfoId").toInt(), i);
        EXPECT_EQ(Item(i, "planidx").toInt(), 0);
        EXPECT_EQ(Item(i, "ItemTypeID").toInt(), e.Type) << i;
        EXPECT_EQ(Item(i, "SubGroupIdx").toInt(), e.SubGroup) << i;
        EXPECT_EQ(Item(i, "Indent").toInt(), e.Indent) << i;
        EXPECT_EQ(Item(i, "GroupHeader").toString(), QString::fromUtf8(e.Header)) << i;
        EXPECT_EQ(Item(i, "Text").toString(), QString::fromUtf8(e.Text)) << i;
    }

    // The crediting table (a header and four tiers) prints in one column pair.
    EXPECT_EQ(Rpt.RecordCount(QStringLiteral("plDBRpt1Column")), 5);
    EXPECT_EQ(Rpt.RecordCount(QStringLiteral("plDBRpt2Column")), 0);
    const QString one = QStringLiteral("plDBRpt1Column");
    EXPECT_TRUE(Rpt.FieldValue(one, 0, QStringLiteral("IsHeader")).toBool());
    EXPECT_EQ(Rpt.FieldValue(one, 0, QStringLiteral("ActInfoId")).toInt(), 2);
    EXPECT_EQ(Rpt.FieldValue(one, 4, QStringLiteral("Clm1Value1")).toString(), QStringLiteral("61 and older"));
    EXPECT_EQ(Rpt.FieldValue(one, 4, QStringLiteral("Clm1Value2")).toString(), QStringLiteral("2.2%"));
    EXPECT_TRUE(Rpt.FieldValue(one, 4, QStringLiteral("Clm2Value1")).isNull());
    EXPECT_TRUE(Rpt.FieldValue(one, 5, QStringLiteral("Clm1Value1")).isNull());

    const QString accounts = QStringLiteral("plDBRptAccounts");
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("PlanName")).toString(), plan.PlanShortName());
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("disclaimer")).toString(),
              QStringLiteral("Pension plan information and analyses are deemed reliable, but are not guaranteed.  Please "
                             "refer to the plan document and/or your specific employer documentation."));
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("FASAbbrTerm")).toString(), QStringLiteral("FAS"));
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("FormulaMethodID")).toInt(), 0);
    // The integration values answer only for an integrated crediting method.
    EXPECT_TRUE(Rpt.FieldValue(accounts, 0, QStringLiteral("SSILValue")).isNull());
    EXPECT_TRUE(Rpt.FieldValue(accounts, 0, QStringLiteral("NoSuchField")).isNull());
    EXPECT_TRUE(Rpt.FieldValue(accounts, 1, QStringLiteral("PlanName")).isNull());
}

TEST_F(DBActReportingTest, AccountFieldsAndUnparsedTextsWithoutAParser)
{
    TDBPlan& plan = DB(0);
    plan.Printing->Active = true;
    for (TDBPrintItemCfg& cfg : plan.Printing->Items)
        cfg.PrintOption = 2;
    plan.Printing->Items[pritFAS] = {1, QStringLiteral("At {!RetireAge:.0f}")};
    TDBCrediting& c = plan.Crediting->Items(0);
    c.Clear();
    c.CreditingMethod = dbcmISS;
    Acts[0].HasActiveCrediting = true;
    Acts[0].ActiveCreditingMethod = dbcmISS;
    Acts[0].FASValue = Currency(72500.5);
    Acts[0].CreditingYOS = 24.25;
    Acts[0].Integration.SSILValue = Currency(65000);
    Acts[0].Integration.CreditingAboveSSIL = 1.75;
    Rpt.DBActs().push_back(&Acts[0]);
    Rpt.PreparePrint();

    ASSERT_EQ(Rpt.RecordCount(QStringLiteral("plDBRptActInfo")), 1);
    EXPECT_EQ(Item(0, "Text").toString(), QStringLiteral("At {!RetireAge:.0f}"));
    const QString accounts = QStringLiteral("plDBRptAccounts");
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("FormulaMethodID")).toInt(), 3);
    EXPECT_DOUBLE_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("FASValue")).toDouble(), 72500.5);
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("YOSDescrip")).toString(), QStringLiteral("24.25"));
    EXPECT_DOUBLE_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("SSILValue")).toDouble(), 65000);
    EXPECT_DOUBLE_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("CreditingAboveSSIL")).toDouble(), 1.75);

    Acts[0].ActiveCreditingMethod = dbcmYOSAccum;
    Acts[0].UseAnnualCrediting = true;
    EXPECT_EQ(Rpt.FieldValue(accounts, 0, QStringLiteral("FormulaMethodID")).toInt(), 1);
    EXPECT_TRUE(Rpt.FieldValue(accounts, 0, QStringLiteral("ShowYOSForSSILCalc")).toBool());

    Rpt.Init();
    EXPECT_EQ(Rpt.RecordCount(accounts), 0);
    EXPECT_TRUE(Rpt.DBActs().empty());
}
