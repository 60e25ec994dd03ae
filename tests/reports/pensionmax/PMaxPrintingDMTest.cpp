// The letter's report data over the federal couple: a FERS self-only annuity
// (no survivor benefit) against its partial survivor option, the proceeds
// annuitized at 5 % per year with a side fund goal.

#include "reports/pensionmax/PMaxPrintingDM.h"

#include "PMaxCoupleCase.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <gtest/gtest.h>

namespace {

using TFixtureNames = TPMaxTestNames;

struct PMaxPrinting : ::testing::Test
{
    void SetUp() override
    {
        Case = MakePMaxCoupleCase();
        ASSERT_TRUE(Case.Act);
        Calcs = Case.Calcs.get();
        Act = Case.Act;
        ASSERT_TRUE(Calcs->GetPerson(csClient).Options().SelectedOption());
        Names = std::make_shared<TFixtureNames>();
        DM = std::make_unique<TdmPMaxPrinting>(*Calcs, &Config, Names);
    }
    TPMaxLifeInsOption& Selected() const { return *Calcs->GetPerson(csClient).Options().SelectedOption(); }
    QVariant Value(const char* aPipeline, int aRecord, const char* aField) const
    {
        const TJITPipeline* pipe = DM->Pipeline(QString::fromLatin1(aPipeline));
        return pipe ? pipe->Value(aRecord, QString::fromLatin1(aField)) : QVariant();
    }
    int Count(const char* aPipeline) const { return DM->Pipeline(QString::fromLatin1(aPipeline))->RecordCount(); }
    QString Content(const char* aField) const { return Value("plPenMaxContent", 0, aField).toString(); }
    void Print() { DM->PreparePrint(TClientSpouseSet{csClient, csSpouse}); }

    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TPensionMaxConfig Config;
    TPMaxCoupleCase Case;
    TPensionMaxCalcs* Calcs = nullptr;
    std::shared_ptr<TFixtureNames> Names;
    std::unique_ptr<TdmPMaxPrinting> DM;
    TDBAccount* Act = nullptr;
};

const char* const ListPipelines[] = {
    "plPenMaxPerson", "plPenMaxContent", "plPenMaxPg2Objectives", "plPenMaxPg5Adv", "plPenMaxPg5Dis",
    "plPenMaxPg5Risks", "plPenMaxPg6CostOfOption", "plPenMaxPg7ColumnDescips", "plPMaxYearsInterest",
    "plPMaxYearsInterestEvent", "plPMaxYearsAnnuity", "plPMaxYearsAnnuityEvent", "plPenMaxCostAnalysisItems"};

} // namespace

TEST_F(PMaxPrinting, ThePrintablePersonGetsOneRecordAndEveryList)
{
    Print();
    // The spouse has no pension and is left out.
    ASSERT_EQ(DM->Data().size(), 1u);
    const TPMaxInsuanceNeed& need = Selected().InsNeeded;
    EXPECT_EQ(Count("plPenMaxPerson"), 1);
    EXPECT_EQ(Count("plPenMaxContent"), 1);
    EXPECT_EQ(Count("plPenMaxConfig"), 1);
    EXPECT_EQ(Count("plPenMaxPg2Objectives"), 7);
    EXPECT_EQ(Count("plPenMaxPg5Adv"), 5);
    EXPECT_EQ(Count("plPenMaxPg5Dis"), 2);
    EXPECT_EQ(Count("plPenMaxPg5Risks"), 2);
    EXPECT_EQ(Count("plPenMaxCostAnalysisItems"), 11);
    EXPECT_EQ(Count("plPenMaxPg6CostOfOption"), need.BothYears.Count());
    // Average monthly grid by default; annuitized: the annuity years.
    ASSERT_GT(need.SpouseAvgMonthly.Count(), 0);
    EXPECT_EQ(Count("plPMaxYearsAnnuity"), need.SpouseAvgMonthly.Count());
    EXPECT_EQ(Count("plPMaxYearsInterest"), 0);
    EXPECT_EQ(Count("plPMaxYearsAnnuityEvent"), need.SpouseAvgMonthly.EventCount());

    EXPECT_EQ(Value("plPenMaxPerson", 0, "CS_ID").toInt(), 0);
    EXPECT_TRUE(Value("plPenMaxContent", 0, "AnnuitizeLifeInsurance").toBool());
    EXPECT_TRUE(Value("plPenMaxContent", 0, "usessidefund").toBool());
    EXPECT_EQ(Value("plPenMaxContent", 0, "PENSIONHASCOLA").toBool(), Act->HasCOLA());
    EXPECT_EQ(Value("plPenMaxContent", 0, "Option1IncomeBoth").value<Currency>(), Currency(3300));
    EXPECT_FALSE(Value("plPenMaxContent", 0, "Option1HasSpouseIncome").toBool());
    EXPECT_EQ(Value("plPenMaxContent", 0, "Option1LifeIns").value<Currency>(), need.TotalInsurance());
    EXPECT_EQ(Value("plPenMaxContent", 0, "LifeInsMonthyIncome").value<Currency>(), need.MonthlyPreTaxAnnuity);
    EXPECT_EQ(Content("LifeInsInvestDescrip"), "5% payout per year");
    EXPECT_EQ(Value("plPenMaxContent", 0, "GridLastYearNuMonths").toInt(), need.SpouseAvgMonthly.Last().NumMonths);
    EXPECT_FALSE(Value("plPenMaxContent", 0, "CostAnalysis_HasInsValues").isValid());
    EXPECT_FALSE(Value("plPenMaxContent", 0, "NoSuchField").isValid());
    EXPECT_FALSE(Value("plPenMaxContent", 1, "CS_ID").isValid());

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Value("plPenMaxPg2Objectives", i, "Letter").toString(), QString(QChar('a' + i)));
    EXPECT_EQ(Value("plPenMaxPg2Objectives", 2, "Descrip").toString(),
              "Provide continued income to Sam (or a beneficiary) if Sam outlives you");

    const int last = Count("plPMaxYearsAnnuity") - 1;
    EXPECT_FALSE(Value("plPMaxYearsAnnuity", 0, "IsLeastYear").toBool() && last > 0);
    EXPECT_TRUE(Value("plPMaxYearsAnnuity", last, "IsLeastYear").toBool());
    EXPECT_EQ(Value("plPMaxYearsAnnuity", last, "Year_ID").toInt(), last);
    const TPMaxSpouseValues& first = need.SpouseAvgMonthly.Items(0);
    EXPECT_EQ(Value("plPMaxYearsAnnuity", 0, "OptionAfterTax").value<Currency>(), first.Option2AfterTax);
    EXPECT_EQ(Value("plPMaxYearsAnnuity", 0, "PMaxOptionAfterTax").value<Currency>(), first.Option1AfterTax);
    EXPECT_EQ(Value("plPMaxYearsAnnuity", 0, "ReserveTax").value<Currency>(), -first.Taxes);

    // Settings pipeline.
    EXPECT_EQ(Value("plPenMaxConfig", 0, "HLineColor").toInt(), 8421504);
    EXPECT_EQ(Value("plPenMaxConfig", 0, "ReserveName").toString(), "Reserve");
    EXPECT_EQ(Value("plPenMaxConfig", 0, "PensionMaxName").toString(), "Pension Maximization");
    EXPECT_FALSE(Value("plPenMaxConfig", 0, "GridHasAnnualValues").toBool());
    EXPECT_EQ(Value("plPenMaxConfig", 0, "BodyFontName").toString(), Config.BodyFont().Name);
}

TEST_F(PMaxPrinting, NobodyPrintableLeavesOnlyTheSettings)
{
    for (const TClientSpouseSet set : {TClientSpouseSet{}, TClientSpouseSet{csSpouse}}) {
        DM->PreparePrint(set);
        for (const char* pipe : ListPipelines)
            EXPECT_EQ(Count(pipe), 0) << pipe;
        EXPECT_EQ(Count("plPenMaxConfig"), 1);
    }
}

TEST_F(PMaxPrinting, APersonWithoutASelectedOptionHasNoOptionRows)
{
    // The self-only annuity is no second option of itself.
    Calcs->GetPerson(csClient).SetOption2(&Act->Options().Items(0));
    Calcs->GetPerson(csClient).UpdateCalcs(false);
    ASSERT_EQ(Calcs->GetPerson(csClient).Options().SelectedOption(), nullptr);
    Print();
    ASSERT_EQ(Count("plPenMaxContent"), 1);
    EXPECT_EQ(Content("Pg9_Header"), "Disclaimer");
    EXPECT_TRUE(Content("Pg1_Copy").isEmpty());
    for (const char* pipe : {"plPenMaxPg2Objectives", "plPenMaxPg6CostOfOption", "plPMaxYearsAnnuity",
                             "plPenMaxCostAnalysisItems", "plPenMaxPg7ColumnDescips"})
        EXPECT_EQ(Count(pipe), 0) << pipe;
    EXPECT_EQ(Value("plPenMaxContent", 0, "GridLastYearNuMonths").toInt(), 1);
}

TEST_F(PMaxPrinting, TheLetterSpeaksWithTheClientsNamesAndOptions)
{
    Print();
    const QString name2 = Act->Options().Items(1).Name();
    EXPECT_TRUE(Content("Pg1_Copy").startsWith(
        "Dear Mr. Federal,\r\n\r\nCongratulations on your upcoming retirement! This is an important moment"));
    EXPECT_TRUE(Content("Pg1_Copy").endsWith("Sincerely,\r\n\r\n\r\n\r\nAlex Adviser\r\n1 Main St"));
    // Option 1 pays no survivor: the second wording throughout.
    EXPECT_EQ(DM->VarValue("%Option1SurvivorBenefitIncomeDescrip%"),
              "without the survivor benefit option, and use life insurance to provide Sam with an income should Sam "
              "outlive you");
    EXPECT_EQ(DM->VarValue("%HigherBenefitText%"), "lifetime income for your spouse");
    EXPECT_FALSE(DM->HasVar("%Pg7_LowerIncomeColumns%"));
    EXPECT_EQ(Content("Pg4_Center"), "Ensure Monthly Income for Sam");
    EXPECT_EQ(Content("Pg6_BodyB"), "Cost Analysis for Selecting " + name2 + " Rather Than " +
                                        Act->Options().Items(0).Name());
    EXPECT_EQ(Content("Pg5_Header"), "Pension Maximization\r\nAdvantages, Disadvantages, and Risks");
    EXPECT_EQ(Content("Pg6_SubHeader"), "Detailed Cost Analysis ");
    EXPECT_EQ(Content("pg4_Btm_Circle5"), "Your health and insurability");
    EXPECT_EQ(Content("Pg9_Disclaimer"), Config.CustomDisclaimer);
    // Annuitized with a side fund and no spouse income of option 1: columns 5 to 9.
    EXPECT_EQ(DM->VarValue("%Pg7_PMaxColumColumns%"), "Columns 5 through 9");
    EXPECT_EQ(DM->VarValue("%Pg7_PMaxResereFundColumns%"), "6 through 9");
    EXPECT_EQ(DM->VarValue("%TaxRate%"), "25%");
    EXPECT_EQ(DM->VarValue("%Pg7_TaxablePortion%"), "part of the annuity");
    // Side fund and annuitized, no spouse income of option 1: all but the lower-income description.
    EXPECT_EQ(Count("plPenMaxPg7ColumnDescips"), 9);
    const QString reserve = Value("plPenMaxPg7ColumnDescips", 8, "Descrip").toString();
    EXPECT_TRUE(reserve.contains("Columns 6 through 9 relate to the Reserve Fund. This account is used ")) << reserve.toStdString();
}

TEST_F(PMaxPrinting, MissingSpouseNameAndSalutation)
{
    Names->Spouse.clear();
    Names->ClientSalutation.clear();
    Print();
    EXPECT_TRUE(Content("Pg1_Copy").startsWith("Dear Pat,\r\n\r\n"));
    EXPECT_EQ(DM->VarValue("%SpouseName%"), "your spouse");
    EXPECT_EQ(Content("Pg4_Center"), "Ensure Monthly Income for Your Spouse");
    EXPECT_TRUE(Content("Pg4_Disclaimer").contains("we recommend that you consult with your spouse, accountant"));
}

TEST_F(PMaxPrinting, ValuesAreNeitherTagsNorVariables)
{
    // A spouse name that reads like a variable and a tag stays the name.
    Names->Spouse = QStringLiteral("<bold>%TaxRate%{x}");
    Print();
    // Plain text: no second substitution.
    EXPECT_TRUE(Content("Pg2_CopyB").size() > 0);
    EXPECT_TRUE(Content("Pg4_Disclaimer").contains("consult with <bold>%TaxRate%{x}, accountant"));
    // Rich text without tags of its own: the value stays plain and whole.
    EXPECT_TRUE(Content("Pg4_Center").endsWith("Ensure Monthly Income for <bold>%TaxRate%{x}"));
    // Rich text with tags: the RTF holds the name's "<bold>" as text, braces escaped.
    const QString rtf = Content("Pg3_CopyB");
    ASSERT_TRUE(rtf.startsWith("{\\rtf"));
    EXPECT_TRUE(rtf.contains("provide <bold>%TaxRate%\\{x\\} with a lifetime income")) << rtf.toStdString();
}

TEST_F(PMaxPrinting, LowerCaseTagsTakeTheirVariables)
{
    Print();
    // "%heshe%" in the left body takes "%HeShe%".
    EXPECT_TRUE(Content("Pg4_LeftBody").contains("guarantees an income for Sam if Sam outlives you."));
    EXPECT_TRUE(Content("Pg4_RightBody").contains("If you pass away before Sam, Sam invests"));
    EXPECT_TRUE(Content("Pg4_RightBody").contains("for the rest of Sam life."));
}

TEST_F(PMaxPrinting, AnnualGridIncomeTimesTwelveAfterTax)
{
    // Survivor option pays the spouse $1,650 a month; 25 % tax: $19,800 a year
    // pre-tax and 19,800 x 0.75 = $14,850 after tax.
    Config.GridCashFlowIncomeType = pmcfitAnnual;
    Print();
    EXPECT_EQ(Act->Options().Items(1).SpouseValue(), Currency(1650));
    EXPECT_EQ(DM->VarValue("%GridOption2PreTaxIncome%"), "$19,800");
    EXPECT_EQ(DM->VarValue("%GridOption2AfterTaxIncome%"), "$14,850");
    EXPECT_EQ(DM->VarValue("%GridAnnualAvgMonthly%"), "annual");
    EXPECT_EQ(Count("plPMaxYearsAnnuity"), Selected().InsNeeded.SpouseYears.Count());
    EXPECT_TRUE(Value("plPenMaxConfig", 0, "GridHasAnnualValues").toBool());
}

TEST_F(PMaxPrinting, EveryAnnuitizationOfAYearGetsItsLine)
{
    TPMaxInsuanceNeed& need = Selected().InsNeeded;
    ASSERT_GE(need.SpouseAvgMonthly.Count(), 2);
    // A second purchase in the second year, dollars per thousand for the text.
    TPMaxSpouseAnnuitizeEvents& events = need.SpouseAvgMonthly.Items(1).AnnuityEvents;
    events.Clear();
    for (int i = 0; i < 2; ++i) {
        TPMaxSpouseAnnuitizeEvent& e = events.Add();
        e.Date = DateTime::EncodeDate(2031, 3 + i, 1);
        e.AnnuitizedBalance = Currency(100000 * (i + 1));
        e.SideFundBalance = Currency(i == 0 ? 0 : 5000);
        e.AnnutiyRate = 5.25;
        e.ExclusionRatio = 62.5;
        e.ExclusionExpireDate = DateTime::EncodeDate(2050, 6, 1);
        e.MonthlyPreTaxPayout = Currency(437.5);
        e.MonthlyAfterTaxPayoutWithExclusion = Currency(396.48);
    }
    Print();
    QStringList lines;
    for (int r = 0; r < Count("plPMaxYearsAnnuityEvent"); ++r)
        if (Value("plPMaxYearsAnnuityEvent", r, "Year_ID").toInt() == 1)
            lines << Value("plPMaxYearsAnnuityEvent", r, "Descrip").toString();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "March 2031:  Annuitize the $100,000 life insurance, paying out 5.25% of the account balance "
                        "per year with an Exclusion Ratio of 62.5% (expires after June 2050). The pre-tax monthly "
                        "payout is projected to be $438 (not included in the table below) with an after-tax payout "
                        "of $396.");
    EXPECT_EQ(lines[1], "April 2031:  With the $205,000 of life insurance, annuitize $200,000, paying out 5.25% of the "
                        "account balance per year with an Exclusion Ratio of 62.5% (expires after June 2050). The "
                        "pre-tax monthly payout is projected to be $438 (not included in the table below) with an "
                        "after-tax payout of $396. Deposit the rest of the life insurance proceeds ($5,000) into the "
                        "Reserve Fund.");
}

TEST_F(PMaxPrinting, CostAnalysisRows)
{
    TPMaxLifeInsOption& option = Selected();
    option.InsValues.LifeInsCurrLifeIns = option.InsNeeded.TotalInsurance() + Currency(1000);
    option.InsValues.LifeInsRetireMonthlyCost = Currency(212.5);
    option.InsValues.LifeInsYearsToPayAtRetire = 12.5;
    option.InsNeeded.BothYears.Clear();
    Print();
    struct Row { const char* Caption; QString Value1; QString Value2; };
    const Row rows[] = {
        {"Pre-Retirement Death Benefit", "Varies by Plan", Format("%.0m", {QVariant::fromValue(option.InsNeeded.TotalInsurance())})},
        {"Current Insurance Available", "N/A", {}},
        {"Net Increase in Insurnace", "N/A", "$0"},
        {"Pre-Retirement Monthly Cost", "N/A", "$0"},
        {"Monthly Cost at Retirement", "N/A", "$213"},
        {"Annual Cost at Retirement", "N/A", "$2,550"},
        {"Number of Years to Pay at Retirement", option.Popup ? "Spouse's Life" : "Lifetime", "12.5 years"},
        {"Cash Value at Retirement", "$0", "$0"},
        {"Cash Value 10 Years After Retirement", "$0", "$0"},
        {"Expected Lifetime Cost", Format("%.0m", {QVariant::fromValue(option.LifetimeCost)}), "$0"},
        {"Cash Value at Life Expectancy", "$0", "$0"},
    };
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(rows[r].Caption);
        EXPECT_EQ(Value("plPenMaxCostAnalysisItems", r, "Caption").toString(), rows[r].Caption);
        EXPECT_EQ(Value("plPenMaxCostAnalysisItems", r, "Value1").toString(), rows[r].Value1);
        if (!rows[r].Value2.isEmpty()) {
            EXPECT_EQ(Value("plPenMaxCostAnalysisItems", r, "Value2").toString(), rows[r].Value2);
        }
        // Values not printed: every row after the first draws a line.
        EXPECT_EQ(Value("plPenMaxCostAnalysisItems", r, "Value2ShowLine").toBool(), r > 0);
    }
    EXPECT_EQ(Count("plPenMaxPg6CostOfOption"), 0);
}

TEST(PMaxPrintingTexts, ShortPlanNames)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"FERS Basic Annuity (Self Only)", "FERS Basic Annuity", "plan "},
        {"(Legacy) Teachers", "(Legacy) Teachers", "plan "},
        {"State Pension Plan (Tier 2)", "State Pension Plan", ""},
        {"State pension plan", "State pension plan", "plan "},
        {"City Plan", "City Plan", ""},
    };
    for (const auto& [display, shortName, plan] : cases) {
        SCOPED_TRACE(display);
        EXPECT_EQ(PMaxShortPlanName(QString::fromUtf8(display)), shortName);
        EXPECT_EQ(PMaxPg4Plan(PMaxShortPlanName(QString::fromUtf8(display))), plan);
    }
}

TEST(PMaxPrintingTexts, CashFlowColumnsCountFromFourOrFive)
{
    struct Case { bool Annuitized, Spouse, SideFund; const char* Lower; const char* Reserve; const char* PMax; };
    const Case cases[] = {
        {false, false, false, "", "", "Column 4"},
        {true, false, false, "", "", "Column 5"},
        {false, true, false, "5 through 6", "", "Columns 5 through 6"},
        {false, false, true, "", "5 through 8", "Columns 5 through 8"},
        {true, true, true, "6 through 7", "8 through 11", "Columns 5 through 11"},
    };
    for (const Case& c : cases) {
        const TPMaxCashFlowColumns columns = PMaxCashFlowColumns(c.Annuitized, c.Spouse, c.SideFund);
        EXPECT_EQ(columns.LowerIncome, c.Lower);
        EXPECT_EQ(columns.ReserveFund, c.Reserve);
        EXPECT_EQ(columns.PMax, c.PMax);
    }
}

TEST(PMaxPrintingYears, TotalIncomeOfAYearByPayout)
{
    // Hand-worked: after-tax option 1 of 1,000.00, interest 250.00, tax 62.50,
    // 300.00 taken from the fund; annuity after tax 800.00.
    TPMaxSpouseValues year(csClient, DateTime::EncodeDate(2031, 6, 30), 30, 66.4, 63.9, Currency(1200),
                           Currency(1000), Currency(2000), Currency(1500));
    year.InterestEarned = Currency(250);
    year.Taxes = Currency(62.5);
    year.SideFundWithdrawal = Currency(300);
    year.SideFundBalance = Currency(40000);
    year.AnnuityAfterTax = Currency(800);
    TPMaxInterestYears interest;
    const TPMaxInterestYear& i = interest.Add(year);
    // 1,000 + 250 - 62.50 - 300 = 887.50
    EXPECT_EQ(i.PMaxTotalAfterTaxIncome, Currency(887.5));
    EXPECT_EQ(i.Date, "Jun 2031");
    EXPECT_EQ(i.SpouseAge, 63);
    EXPECT_EQ(i.OptionAfterTax, Currency(1500));
    TPMaxAnnuityYears annuity;
    // 800 + 1,000 + 300 + 250 - 62.50 = 2,287.50
    EXPECT_EQ(annuity.Add(year).PMaxTotalAfterTaxIncome, Currency(2287.5));
}

// Both members of a federal couple with a FERS annuity: the client's records
// come first, each person's objectives are lettered anew, and the spouse's
// event lines name the spouse's year rows.
TEST(PMaxPrintingCouple, ClientThenSpouseEachWithTheirOwnRows)
{
    TFormatLocaleScope locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto household = MakeFederalCouple();
    ASSERT_TRUE(household->FERS);
    TRetirePerson& spouse = household->Calcs->Spouse();
    SampleSetUpPerson(spouse, SampleDate(1964, 12, 5), SampleDate(1999, 1, 1), 62, 65, 8000);
    spouse.SetPlanID(FERS_ID);
    TPensionMaxCalcs calcs(household->Calcs.get());
    household->Calcs->Calculate();
    for (TClientSpouse cs : {csClient, csSpouse}) {
        TPMaxPerson& p = calcs.GetPerson(cs);
        TDBAccount* act = p.PensionMax().DBAct();
        ASSERT_TRUE(act) << int(cs);
        ASSERT_GE(act->Options().Count(), 2);
        p.SetOption1(&act->Options().Items(0));
        p.SetOption2(&act->Options().Items(1));
        p.UpdateCalcs(false);
        ASSERT_TRUE(p.Options().SelectedOption()) << int(cs);
    }
    TPensionMaxConfig config;
    TdmPMaxPrinting dm(calcs, &config, std::make_shared<TFixtureNames>());
    dm.PreparePrint(TClientSpouseSet{csClient, csSpouse});
    ASSERT_EQ(dm.Data().size(), 2u);
    EXPECT_EQ(dm.Data()[0].CS, csClient);
    EXPECT_EQ(dm.Data()[1].CS, csSpouse);
    // The spouse's letter speaks of the client as the other person.
    EXPECT_TRUE(dm.Data()[1].Pg1_Copy.startsWith("Dear Sam,")) << dm.Data()[1].Pg1_Copy.toStdString();
    EXPECT_TRUE(dm.Data()[1].Pg3_CopyB.contains("that can provide Pat with a lifetime income"));
    const TJITPipeline* objectives = dm.Pipeline(QStringLiteral("plPenMaxPg2Objectives"));
    ASSERT_EQ(objectives->RecordCount(), 14);
    EXPECT_EQ(objectives->Value(7, QStringLiteral("Letter")).toString(), "a");
    EXPECT_EQ(objectives->Value(13, QStringLiteral("Letter")).toString(), "g");
    EXPECT_EQ(objectives->Value(7, QStringLiteral("CS_ID")).toInt(), 1);
    const TPMaxAnnuityYears& years = dm.Pg7YearsAnnuity();
    const TPMaxYearEvents& events = dm.Pg7YearAnnuityEvents();
    ASSERT_GT(events.Count(), 0);
    int spouseEvents = 0;
    for (int e = 0; e < events.Count(); ++e) {
        const TPMaxAnnuityYear& year = years.Items(events.Items(e).YearID);
        if (year.CS == csSpouse)
            ++spouseEvents;
    }
    EXPECT_GT(spouseEvents, 0);
    // The spouse's first year row follows all of the client's.
    int clientYears = 0;
    while (clientYears < years.Count() && years.Items(clientYears).CS == csClient)
        ++clientYears;
    EXPECT_GT(clientYears, 0);
    EXPECT_LT(clientYears, years.Count());
    EXPECT_TRUE(years.Items(clientYears - 1).IsLastYear);
}
