// The printed comparison: footnote numbers, the printed columns and rows,
// their notes numbered column by column, the header text by the columns,
// and the three pipelines.

#include "PaycheckCompareFixture.h"

#include "gap/savings/paycheck/RetirePaycheckDM.h"
#include "platform/report/ReportPipeline.h"
#include "reports/RTFPreparer.h"

namespace {

class PaycheckCompareReportTest : public PaycheckCompareFixture
{
protected:
    // A client alone on a monthly employer file, the retirement paycheck on
    // flat withholding rates.
    void ClientAndRetirement()
    {
        TEmployer& client = AddEmployer(1, 12);
        client.SetStateTaxTableID(StateTable);
        AddEmployer(2, 12).SetStateTaxTableID(StateTable);
        Select(PaycheckClient, 1);
        Select(PaycheckRetire, 2);
        Calc.Inputs.CompareType = rpctPreAndRetireChecks;
        Calc.Inputs.Columns[PaycheckRetire].FedPercent = 10;
        Calc.Inputs.Columns[PaycheckRetire].StatePercent = 4.5;
    }
    QVariant Field(const char* aPipeline, int aRecord, const char* aField)
    {
        return Data.Pipeline(QLatin1String(aPipeline))->Value(aRecord, QLatin1String(aField));
    }
    int RowOf(TRetirePaycheckRowType aRow, TRetirePayRowConentType aContent)
    {
        for (int i = 0; i < Data.Rows().Count(); ++i)
            if (Data.Rows().Items(i).RowType() == aRow && Data.Rows().Items(i).ContentType() == aContent)
                return i;
        return -1;
    }

    static constexpr int StateTable = 78;
    TdmRetirePaycheck Data;
};

} // namespace

TEST(FootnoteNumberingTest, NumbersOrLettersRestartedByClear)
{
    TFootnoteNumbering n;
    EXPECT_EQ(n.NextNumber(), QStringLiteral("1"));
    EXPECT_EQ(n.NextNumber(), QStringLiteral("2"));
    n.SetMethod(fnmUpperCaseLetters);
    n.Clear();
    EXPECT_EQ(n.NextNumber(), QStringLiteral("A"));
    EXPECT_EQ(n.NextNumber(), QStringLiteral("B"));
    EXPECT_EQ(n.NextNumber(), QStringLiteral("C"));
    n.Clear();
    EXPECT_EQ(n.NextNumber(), QStringLiteral("A"));
}

TEST_F(PaycheckCompareReportTest, AClientAlonePrintsClientAndRetirementWithNotesNumberedByColumn)
{
    ClientAndRetirement();
    PrepareRetirePaycheckPrint(Calc, Data);
    EXPECT_EQ(Data.PrintColumns(), (std::vector<TRetirePayColumnType>{rpctClient, rpctRetire}));
    EXPECT_FALSE(Data.ShowMonthly);
    EXPECT_FALSE(Data.ShowSpouse);
    EXPECT_EQ(Data.Header(), TdmRetirePaycheck::HeaderText(2));
    EXPECT_FALSE(Calc.Sections.Printing) << "the printing state ends with the print";

    const int fed = RowOf(pitFedWithTax, rpctData);
    const int state = RowOf(pitStateWithTax, rpctData);
    ASSERT_GE(fed, 0);
    ASSERT_GE(state, 0);
    const TRetirePaycheckRow& fedRow = Data.Rows().Items(fed);
    const TRetirePaycheckRow& stateRow = Data.Rows().Items(state);
    EXPECT_EQ(fedRow.GetColumnFootnote(rpctClient), QStringLiteral("1"));
    // The client's state note exists only when the state describes its withholding.
    const bool clientStateNote = !stateRow.GetColumnFootnote(rpctClient).isEmpty();
    const int next = clientStateNote ? 3 : 2;
    if (clientStateNote) {
        EXPECT_EQ(stateRow.GetColumnFootnote(rpctClient), QStringLiteral("2"));
    }
    EXPECT_EQ(fedRow.GetColumnFootnote(rpctRetire), QString::number(next));
    EXPECT_EQ(stateRow.GetColumnFootnote(rpctRetire), QString::number(next + 1));
    const TColunnFootnote& retireFed = Data.Footenotes().Items(next - 1);
    EXPECT_EQ(retireFed.Note(), QStringLiteral("Federal Withholding Options: 10% of gross income"));
    EXPECT_EQ(Data.Footenotes().Items(next).Note(), QStringLiteral("State Withholding Options: 4.5% of gross income"));

    // The group headers and their indentation.
    const int taxHeader = RowOf(pitFedWithTax, rpctHeader);
    ASSERT_EQ(taxHeader, fed - 1);
    EXPECT_EQ(Data.Rows().Items(taxHeader).Caption(), QStringLiteral("Taxation"));
    EXPECT_TRUE(fedRow.Indent());
    EXPECT_EQ(Data.Rows().Items(RowOf(pitIncome, rpctSubHeader)).Caption(), QStringLiteral("Gross Income"));
    EXPECT_EQ(Data.Rows().Items(RowOf(pitNetTaxable, rpctSubtotal)).Caption(), QStringLiteral("Net Taxable"));
    EXPECT_EQ(RowOf(pitFedPre2020W4Option, rpctData), -1) << "the election rows are never printed";
    EXPECT_EQ(Data.Rows().Items(RowOf(pitFICA, rpctData)).GetColumnValue(rpctRetire), QStringLiteral("N/A"));

    // The pipelines.
    EXPECT_EQ(Data.Pipeline(QStringLiteral("plGapPaycheckItems"))->RecordCount(), Data.Rows().Count());
    EXPECT_EQ(Field("plGapPaycheckConfig", 0, "comparetype").toInt(), 1);
    EXPECT_EQ(Field("plGapPaycheckItems", fed, "RETIREFOOTNOTE").toString(), QString::number(next));
    EXPECT_TRUE(Field("plGapPaycheckItems", Data.Rows().Count(), "Caption").isNull());
    EXPECT_TRUE(Field("plGapPaycheckItems", 0, "NoSuchField").isNull());
    EXPECT_EQ(Field("plGapPaycheckFootnotes", 99, "Number").toString(), QString());
    EXPECT_EQ(Field("plGapPaycheckFootnotes", 0, "Number").toString(), QStringLiteral("1"));
    // The notes run on one line, the last closed by a full stop.
    EXPECT_TRUE(Data.FootnoteTags().startsWith(QStringLiteral("<font name=\"Segoe UI\" size=8><sup>1</sup> ")));
    EXPECT_TRUE(Data.FootnoteTags().endsWith(QStringLiteral("4.5% of gross income.</font>")));
    EXPECT_FALSE(Field("plGapPaycheckConfig", 0, "Footnotes").toString().isEmpty());
    if (!RTFFontInstalled(QStringLiteral("Segoe UI"))) {
        EXPECT_FALSE(Data.FootnoteText().contains(QStringLiteral("Segoe UI"))) << "an absent font falls back";
    }
}

TEST_F(PaycheckCompareReportTest, ACouplePrintsFourColumnsUnderTheFirstHeader)
{
    ClientAndRetirement();
    Calcs.SetHasSpouse(true);
    SetPerson(1, 3000, 26);
    AddEmployer(3, 26);
    Select(PaycheckSpouse, 3);
    PrepareRetirePaycheckPrint(Calc, Data);
    EXPECT_EQ(Data.PrintColumns(), (std::vector<TRetirePayColumnType>{rpctClient, rpctSpouse, rpctMonthly, rpctRetire}));
    EXPECT_TRUE(Data.ShowSpouse);
    EXPECT_TRUE(Data.ShowMonthly);
    EXPECT_EQ(Data.Header(), TdmRetirePaycheck::HeaderText(0));
    const TRetirePaycheckRow& income = Data.Rows().Items(RowOf(pitIncome, rpctSubHeader));
    EXPECT_EQ(income.GetColumnValue(rpctMonthly), Calc.Money(Currency(5000) + TRetirePaycheckCompareCalc::MonthlyAmount(26, Currency(3000))));
}

TEST_F(PaycheckCompareReportTest, TheContributionComparisonPrintsTheChangeInTheProposedColumn)
{
    AddEmployer(1, 12);
    Select(PaycheckClient, 1);
    Calc.Inputs.Columns[PaycheckClient].Contrib.PreTax1Percent = 5;
    Calc.Inputs.Proposed[0].PreTax1Percent = 10;
    PrepareRetirePaycheckPrint(Calc, Data);
    EXPECT_EQ(Data.PrintColumns(), (std::vector<TRetirePayColumnType>{rpctClient, rpctClientProp}));
    EXPECT_FALSE(Data.ShowMonthly);
    EXPECT_EQ(Data.Header(), TdmRetirePaycheck::HeaderText(2));
    const TRetirePaycheckRow& change = Data.Rows().Items(RowOf(pitChangeInPay, rpctData));
    EXPECT_EQ(change.GetColumnValue(rpctClient), QStringLiteral("N/A"));
    const Currency diff = Calc.PropPaycheck(0).NetPay() - Calc.Paycheck(0).NetPay();
    EXPECT_LT(diff, Currency());
    EXPECT_EQ(change.GetColumnValue(rpctClientProp), Calc.Money(diff));
    // 5 % more of 5,000 leaves the check before tax savings.
    EXPECT_EQ(Calc.PropPaycheck(0).TSADollarCalc() - Calc.Paycheck(0).TSADollarCalc(), Currency(250));
    EXPECT_TRUE(Data.Rows().Items(RowOf(pitChangeInPay, rpctData)).GetColumnFootnote(rpctClientProp).isEmpty());
}

TEST_F(PaycheckCompareReportTest, WithoutEmployerFilesNothingCarriesANote)
{
    PrepareRetirePaycheckPrint(Calc, Data);
    EXPECT_EQ(Data.Footenotes().Count(), 0);
    EXPECT_TRUE(Field("plGapPaycheckConfig", 0, "Footnotes").toString().isEmpty());
    EXPECT_EQ(Data.Rows().Items(RowOf(pitIncome, rpctSubHeader)).GetColumnValue(rpctClient), QStringLiteral("N/A"));
}
