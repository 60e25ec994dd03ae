// The input sections of the printed Gap Analysis on the sample households:
// each person's plan, the budget and taxation, the retirement investments,
// the projected balances and the defined-contribution value table, as the
// pipelines answer them and as the pages print them from stored clients.

#include "GapSectionsFixture.h"
#include "../GapReportPages.h"

#include "engine/SocialSecurityAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LifeInsAct.h"
#include "model/accounts/EmploymentHistory.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Exceptions.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "gap/reportdata/GapSectionFormats.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/storage/RetireTaxTablesDM.h"
#include "platform/report/ReportPipeline.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

TEST_F(GapSectionsTest, TheTeachersPlanBudgetInflationAndTaxMethod)
{
    Over(MakeSingleTeacher());
    const TSectionRows rows = Rows();
    // The plan: its name, survivor option and the date she entered it, in her own section.
    EXPECT_EQ(rows.Value("Retirement Plan", gdgClient), H->TeacherDB->Name()) << rows.Text();
    EXPECT_EQ(rows.Value("Survivor Benefit Option", gdgClient), H->TeacherDB->ActiveOptionName());
    EXPECT_EQ(rows.Value("Date Entered Plan", gdgClient), "1/1/1997");
    // The income need of 5,000 a month, a flat 10 % tax, no inflation.
    EXPECT_TRUE(rows.Has("Retirement Income||Average Tax Rate|10%")) << rows.Text();
    EXPECT_TRUE(rows.Has("Retirement Income||Inflation*|0%")) << rows.Text();
    EXPECT_EQ(rows.Value("Income need", gdgGeneral), "$5,000");
    EXPECT_EQ(rows.Value("Survivor", gdgGeneral), "<none>") << "a single client has no survivor income";
    // The side fund's rates and the raise question under the investments.
    EXPECT_TRUE(rows.Has("Retirement Investments|Side Fund / Additional Savings |Pre-Retirement*|0%")) << rows.Text();
    EXPECT_EQ(rows.Value("Annual Increase Jo's with Raise"), "No");
}

TEST_F(GapSectionsTest, ASectionWithNothingToSayAddsNoRows)
{
    // The teacher has a defined-benefit plan and no savings account of her own.
    Over(MakeSingleTeacher());
    const TSectionRows rows = Rows();
    EXPECT_TRUE(rows.InGroup(gdgCalcs).isEmpty()) << rows.Text();
    EXPECT_EQ(Data->Pipeline("plDCValues")->RecordCount(), 0);
    EXPECT_EQ(rows.Value("Balance", gdgGeneral), "<none>");
    EXPECT_EQ(rows.Value("Employee Type"), "<none>");
}

TEST_F(GapSectionsTest, TheFederalCouplesFERSParticularsAndTSPBalance)
{
    Over(MakeFederalCouple());
    ASSERT_NE(H->FERS, nullptr);
    const TSectionRows rows = Rows();
    EXPECT_EQ(rows.Value("Employee Type", gdgClient), "Regular") << rows.Text();
    EXPECT_EQ(rows.Value("Retirement Type", gdgClient), "Regular");
    EXPECT_EQ(rows.Value("CSRS Transferee", gdgClient), "No");
    EXPECT_EQ(rows.Value("Service Computation Date", gdgClient), "1/1/1997");
    EXPECT_EQ(rows.Value("Member will have 40 quarters in Social Security by age 62"), "<none>") << "FERS, not CSRS";
    // The TSP, today and at retirement (it earns nothing and takes no deposits).
    const QString tsp = H->Calcs->Settings().TSPActName();
    EXPECT_TRUE(rows.Has(QStringLiteral("Jo's Data|Retirement Plan Data||%1-Pre-Tax").arg(tsp))) << rows.Text();
    EXPECT_EQ(rows.Value("Current Balance", gdgClient), "$300,000");
    // At retirement it holds the agency's automatic 1 % of the last month's 10,000 pay as well (5 U.S.C. 8432(c)(1)).
    EXPECT_EQ(rows.Value(QStringLiteral("Client's %1, Pre-Tax").arg(tsp), gdgCalcs), "$300,100") << rows.Text();
    // Tax-wise: the federal and state taxation.
    EXPECT_TRUE(rows.Has("Taxation*|Federal Taxation|Tax Table Method|Custom Model")) << rows.Text();
    EXPECT_TRUE(rows.Has("Taxation*|State Taxation|Tax Table Method|Do not consider state taxation"));
    // Two retirees: the three incomes of the need.
    EXPECT_EQ(rows.Value("Both Retired", gdgGeneral), "$7,000");
    EXPECT_EQ(rows.Value("Survivor", gdgGeneral), "$7,000");
}

TEST_F(GapSectionsTest, ThePrivateCouplesSavingsAccountsWithBalancesAndRates)
{
    auto h = MakePrivateCouple();
    h->ClientIRA->SetPreRetireInt(5);
    h->SpouseIRA->SetPreRetireInt(4.25);
    Over(std::move(h));
    const TSectionRows rows = Rows();
    struct Case { const char* Name; const char* Owner; const char* Balance; const char* Rate; };
    for (const Case& c : {Case{"Client IRA", "Jo", "$30,000", "5%"}, Case{"Spouse IRA", "Sam", "$20,000", "4.25%"}}) {
        const QString head = QStringLiteral("Retirement Investments|%1|").arg(c.Name);
        EXPECT_TRUE(rows.Has(head + "Owner|" + c.Owner)) << c.Name << "\n" << rows.Text();
        EXPECT_TRUE(rows.Has(head + "Balance|" + c.Balance)) << c.Name;
        EXPECT_TRUE(rows.Has(head + "Pre-Retirement Rate of Return*|" + c.Rate)) << c.Name;
        EXPECT_TRUE(rows.Has(head + "Payout Method|Use Funds as Needed")) << c.Name;
        EXPECT_TRUE(rows.Has(head + "Tax Method|Fully Taxable")) << c.Name;
    }
    // Each account's value at retirement under the projected balances.
    const QStringList calcs = rows.InGroup(gdgCalcs);
    EXPECT_TRUE(calcs.contains("Projected Retirement Balances|Retirement Investments||Client IRA")) << rows.Text();
    EXPECT_GE(calcs.indexOf(QRegularExpression("Projected Retirement Balances\\|Retirement Investments\\|Potential "
                                               "Retirement Value\\|\\$[0-9,]+")),
              0);
}

TEST_F(GapSectionsTest, ADefinedContributionPlanFillsItsValueTable)
{
    auto h = MakePrivateCouple();
    h->Calcs->Client().SetPlanID(Sample401kPlanID);
    Over(std::move(h));
    TDCAccount* dc = H->Calcs->Client().DCAct();
    ASSERT_NE(dc, nullptr);
    const TSectionRows rows = Rows();
    EXPECT_TRUE(rows.Value("Current Balance", gdgClient).contains(QRegularExpression("^\\$[0-9,]+$"))) << rows.Text();
    EXPECT_NE(rows.Value("Payout Method", gdgClient), "<none>") << rows.Text();
    const QStringList values = DCValues();
    ASSERT_GE(values.size(), 8) << values.join('\n').toStdString();
    const QString roth = dc->AllowRothAct() && dc->RothAct().Active() ? QStringLiteral("|Roth") : QString();
    EXPECT_EQ(values[0], QStringLiteral("Estimated \"%1\" Account Values|Pre-Tax").arg(dc->Name()) + roth);
    EXPECT_TRUE(values[1].startsWith("Balance at Retirement|")) << values[1].toStdString();
    EXPECT_TRUE(values[2].startsWith("Average Monthly Payout|"));
    EXPECT_TRUE(values[3].startsWith("Balance at Life Expectancy|")) << values[3].toStdString();
    // A flat tax: the additional savings come before and after tax.
    EXPECT_EQ(values[5], "Estimated Additional Savings Required to Solve the Retirement Shortfall|Pre-Tax|After Tax");
    EXPECT_EQ(values[6].count('|'), 2) << values[6].toStdString();
    EXPECT_TRUE(values[6].startsWith("Additional Monthly Savings Needed Starting Today|"));
    EXPECT_TRUE(values[7].startsWith("Additional Monthly Savings Needed Starting in 12 Months|"));
    // Untaxed: one value a row.
    H->Calcs->Settings().SetTaxMethod(rtmNone);
    Data->PreparePrint();
    const QStringList untaxed = DCValues();
    ASSERT_GE(untaxed.size(), 7);
    EXPECT_EQ(untaxed[5], "Estimated Additional Savings Required to Solve the Retirement Shortfall");
    EXPECT_EQ(untaxed[6].count('|'), 1) << untaxed[6].toStdString();
}

// Savings that would start only after the retirement are no savings: the
// delayed row of the value table reads "N/A", taxed or not, as the Overview
// page says; a wait that ends before the retirement prints a figure.
TEST_F(GapSectionsTest, TheDelayedSavingsReadNAWhenTheyWouldStartAfterRetirement)
{
    auto h = MakePrivateCouple();
    h->Calcs->Client().SetPlanID(Sample401kPlanID);
    // Both retire some years on, so that a short wait ends before it.
    for (TRetirePerson* p : {&h->Calcs->Client(), &h->Calcs->Spouse()})
        p->SetRetireAgeInt(p->RetireAgeInt() + 3);
    Over(std::move(h));
    ASSERT_NE(H->Calcs->Client().DCAct(), nullptr);
    ForEachWaitAndTaxMethod([this](int aMonths, bool aPastRetirement, TRetireTaxMethod aTax) {
        const QStringList values = DCValues();
        const QString prompt = QStringLiteral("Additional Monthly Savings Needed Starting in %1 Months").arg(aMonths);
        int at = -1;
        for (int i = 0; i < values.size() && at < 0; ++i)
            if (values[i].startsWith(prompt + '|'))
                at = i;
        ASSERT_GE(at, 0) << values.join('\n').toStdString();
        const QStringList cells = values[at].split('|').mid(1);
        ASSERT_EQ(cells.size(), aTax == rtmNone ? 1 : 2) << values[at].toStdString();
        for (const QString& cell : cells)
            if (aPastRetirement)
                EXPECT_EQ(cell, QStringLiteral("N/A")) << values[at].toStdString();
            else
                EXPECT_TRUE(cell.contains(QRegularExpression("^\\$[0-9,]+$"))) << values[at].toStdString();
        // Today's savings and the lump sums stay figures either way.
        EXPECT_TRUE(values[at - 1].split('|').at(1).contains(QRegularExpression("^\\$[0-9,]+$"))) << values[at - 1].toStdString();
    });
}

// The same rule in the plan's options table: with the waiting savings
// starting after retirement, the whole shortfall would print as a monthly
// deposit; they read "N/A", taxed or not, and a wait that ends before the
// retirement keeps its figure.
TEST_F(GapSectionsTest, TheOptionsDelayedSavingsReadNAWhenTheyWouldStartAfterRetirement)
{
    auto h = MakeSingleTeacher();
    // Two more years of work (living to 67 still leaves one retired), and a
    // need of 9,000 a month the pension and the 403(b) fall short of.
    h->Calcs->Client().SetRetireAgeInt(66);
    SampleDollarNeed(*h->Calcs, 9000);
    Over(std::move(h));
    ForEachWaitAndTaxMethod([this](int, bool aPastRetirement, TRetireTaxMethod aTax) {
        const TDataPipeline& options = *Data->Pipeline("plDBOptions");
        ASSERT_GE(options.RecordCount(), 2);
        const QStringList later = aTax == rtmNone
                                      ? QStringList{"MonthlySavingsInMonths"}
                                      : QStringList{"MonthlySavingsInMonthsPreTax", "MonthlySavingsInMonthsAfterTax"};
        for (int r = 0; r < options.RecordCount(); ++r) {
            for (const QString& field : later) {
                const QVariant v = options.Value(r, field);
                if (aPastRetirement)
                    EXPECT_EQ(v.toString(), QStringLiteral("N/A")) << r << " " << field.toStdString();
                else
                    EXPECT_GT(v.toDouble(), 0) << r << " " << field.toStdString() << " " << v.toString().toStdString();
            }
        }
    });
}

// Scheduled changes of the deposits print as a table, and the increase of the last one follows.
TEST_F(GapSectionsTest, ContributionRowsFollowTheirChangesAndIncrease)
{
    struct Case
    {
        const char* What;
        TSavingsActDepIncMethod AccountIncrease;
        QStringList Expected;
        QStringList Absent;
    };
    const Case cases[] = {
        {"an increase by value of the account's own deposits", sadimIncContribValue,
         {"Ongoing Contributions|$250, Bi-Weekly", "Annual Dollar Increase for Each Deposit:|$10",
          "Number of years to increase contributions:|5"},
         {"|Future Changes in Contrib."}},
        {"customized changes: the table, then the last change's own increase", sadimCustomize,
         {"Ongoing Contributions|$250, Bi-Weekly", "|Future Changes in Contrib.", "Annual Increase in Percent:|1%",
          "Number of years to increase contributions:|3"},
         {"Annual Dollar Increase for Each Deposit:|$10"}},
    };
    for (const Case& c : cases) {
        auto h = MakePrivateCouple();
        TSavingsAct& ira = *h->ClientIRA;
        ira.SetDepType(radmDollar);
        ira.SetDepDollar(Currency(250));
        ira.SetDepPerYear(26);
        ira.IncInfo().SetMethod(c.AccountIncrease);
        ira.IncInfo().SetIncDollar(Currency(10));
        ira.IncInfo().SetIncLimitMethod(saditYears);
        ira.IncInfo().SetIncYears(5);
        ira.CustomContribChanges().SetChangeEventType(ccetDate);
        ira.CustomContribChanges().Events().AddEvent(ccetDate, radmDollar, 0, Currency(300), 0, SampleDate(2026, 12, 20));
        TContribChangeEvent& last =
            ira.CustomContribChanges().Events().AddEvent(ccetDate, radmPercentOfPay, 0, Currency(), 6, SampleDate(2030, 1, 1));
        last.IncInfo().SetMethod(sadimIncContribValue);
        last.IncInfo().SetIncPercent(1);
        last.IncInfo().SetIncLimitMethod(saditYears);
        last.IncInfo().SetIncYears(3);
        Over(std::move(h));
        const TSectionRows rows = Rows();
        const QString head = "Retirement Investments|Client IRA|";
        EXPECT_TRUE(rows.Has(head + "|Contributions")) << c.What << "\n" << rows.Text();
        for (const QString& line : c.Expected)
            EXPECT_TRUE(rows.Has(head + line)) << c.What << ": " << line.toStdString() << "\n" << rows.Text();
        for (const QString& line : c.Absent)
            EXPECT_FALSE(rows.Has(head + line)) << c.What << ": " << line.toStdString();
        // The spouse's account takes no deposits: one sentence and nothing more.
        EXPECT_TRUE(rows.Has("Retirement Investments|Spouse IRA||Contributions: No contributions are made.")) << c.What;
        EXPECT_EQ(rows.Lines.filter("Retirement Investments|Spouse IRA|Ongoing").size(), 0) << c.What;
    }
}

TEST_F(GapSectionsTest, AnIncreaseByValueUnderAMethodWithoutWordingStopsThePrint)
{
    // A scheduled change stored with a contribution method the report has no wording for (a damaged row).
    auto h = MakePrivateCouple();
    TSavingsAct& ira = *h->ClientIRA;
    ira.SetDepType(radmDollar);
    ira.SetDepDollar(Currency(250));
    ira.SetDepPerYear(12);
    ira.IncInfo().SetMethod(sadimCustomize);
    ira.CustomContribChanges().SetChangeEventType(ccetDate);
    ira.CustomContribChanges().Events().AddEvent(ccetDate, radmDollar, 0, Currency(300), 0, SampleDate(2026, 12, 20));
    TContribChangeEvent& last = ira.CustomContribChanges().Events().AddEvent(
        ccetDate, static_cast<TRetireActDepMethod>(7), 0, Currency(400), 0, SampleDate(2030, 1, 1));
    last.IncInfo().SetMethod(sadimIncContribValue);
    last.IncInfo().SetIncDollar(Currency(10));
    last.IncInfo().SetIncLimitMethod(saditYears);
    last.IncInfo().SetIncYears(5);
    H = std::move(h);
    Data = std::make_unique<TdmDBCalcs>(*H->Calcs);
    try {
        Data->PreparePrint();
        FAIL() << "the print went on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to handle increase method: sadimIncContribValue");
    }
}


TEST_F(GapStoredSectionsTest, TheTeachersReportStatesHerPlanSavingsNeedInflationAndTaxMethod)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhTeacher);
    const QString text = Print(w, {"1612"}, "teacher-personal");
    for (const char* expected : {"Retirement Plan Data", "Model State Teachers' Retirement Plan", "Survivor Benefit Option",
                                 "Date Entered Plan", "1/1/1997", "Retirement Income", "Average Tax Rate", "10%",
                                 "Inflation*", "Income need", "5,000", "Retirement Investments", "403(b)", "60,000",
                                 "Pre-Retirement Rate of Return*", "Projected Retirement Balances",
                                 "Potential Retirement Value"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(GapStoredSectionsTest, TheFederalCouplesReportStatesTheFERSParticularsAndTheTSPAtRetirement)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    // The adviser's stored schedules, as the program's start hands them to the projection.
    TCustomTaxTableModels fed, state;
    TRetireTaxTablesDM(DB()).Load(fed, state);
    SetRetireCustomTaxModels([&](TTaxTableType aType) { return aType == tttState ? &state : &fed; });
    const auto unset = qScopeGuard([] { SetRetireCustomTaxModels({}); });
    TfrmGapAnalysis& w = OpenStored(hhFederal);
    const QString tsp = w.RetireCalcs().Settings().TSPActName();
    const QString text = Print(w, {"1610", "1612"}, "federal-personal");
    for (const QString& expected : {QStringLiteral("Employee Type"), QStringLiteral("Retirement Type"),
                                    QStringLiteral("CSRS Transferee"), QStringLiteral("Service Computation Date"),
                                    tsp + QStringLiteral("-Pre-Tax"), QStringLiteral("300,000"),
                                    QStringLiteral("Projected Retirement Balances"),
                                    QStringLiteral("Client's %1, Pre-Tax").arg(tsp), QStringLiteral("300,100"),
                                    QStringLiteral("Federal Taxation"), QStringLiteral("Capital Gains Tax Rate")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The taxation page was never opened: the custom model is named from the adviser's stored schedules.
    EXPECT_TRUE(text.simplified().contains(QLatin1String("Custom Model Household brackets"))) << text.toStdString();
}

TEST_F(GapStoredSectionsTest, ThePrivateCouplesReportListsBothIRAsWithBalancesAndRates)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhPrivate);
    const QString text = Print(w, {"1612"}, "private-personal");
    const QStringList lines = text.split('\n');
    const auto lineAfter = [&lines](const QString& aHeading, const QString& aPrompt) {
        const int from = int(lines.indexOf(QRegularExpression("^\\s*" + QRegularExpression::escape(aHeading) + "\\s*$")));
        for (int i = from; from >= 0 && i < lines.size(); ++i)
            if (lines[i].contains(aPrompt))
                return lines[i].simplified();
        return QString();
    };
    struct Case { const char* Name; const char* Balance; };
    for (const Case& c : {Case{"Client IRA", "Balance $30,000"}, Case{"Spouse IRA", "Balance $20,000"}}) {
        EXPECT_EQ(lineAfter(c.Name, "Balance"), c.Balance) << c.Name << "\n" << text.toStdString();
        EXPECT_EQ(lineAfter(c.Name, "Pre-Retirement Rate of Return*"), "Pre-Retirement Rate of Return* 0%") << c.Name;
        EXPECT_EQ(lineAfter(c.Name, "Tax Method"), "Tax Method Fully Taxable") << c.Name;
    }
}

// The federal employee report: the client's employment, TSP, survivor options,
// funds, rates and FEGLI under the client; the spouse has no federal plan and
// so neither a heading nor rows. The TSP's fund tables print in detail mode,
// each for the fund choice it describes.
TEST_F(GapStoredSectionsTest, TheFederalCouplesEmployeeDataListsTheClientsOptionsTSPFundsAndFEGLI)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhFederal);
    UseTSPDetailMode(w);
    auto* act = dynamic_cast<TFederalAccount*>(w.RetireCalcs().Client().DBAct());
    ASSERT_TRUE(act && act->TSPAct());
    QStringList common{"Federal Employee Data", "Pat", "Date of Birth 12/10/1964", "Service Computation Date 01/01/1997",
                       "Employee Type Regular", "Creditable Service 30 Years", "Pre-Tax Account $300,000 0% of income $300,",
                       "Survivor Benefit Options", "TSP Fund Rates of Return (%)", "TSP Contribution Increases",
                       "Federal Employee Group Life Insurance (FEGLI)", "Accumulative Premium N/A"};
    int options = 0;
    for (int o = 0; o < act->Options().Count(); ++o) {
        TDBActBaseOption& option = act->Options().Items(o);
        if (!option.Visible())
            continue;
        ++options;
        common << (option.Name() + ' ' + FormatCurr(QStringLiteral("$#,##0"), option.MonthlyValue()));
    }
    EXPECT_GE(options, 2) << "a FERS annuity offers a survivor option beside the primary one";
    // The annuity of 39,600 a year is 3,300 a month; a full survivor annuity costs
    // 10 % of it and pays the survivor 50 %, a partial one 5 % and 25 % (5 U.S.C.
    // 8419(a), 8445(a)).
    common << "Basic Annuity (Self Only) $3,300 $0 N/A N/A" << "Full Survivor Annuity (50%) $2,970 $1,650 $330 $3,960"
           << "Partial Survivor Annuity (25%) $3,135 $825 $165 $1,980";
    const TBaseTSPLifeCycleFund* lifeCycle = nullptr;
    const TBaseTSPLifeCycleFund* custom = nullptr;
    for (int i = 0; i < TSPLifeCycleFunds().Count(); ++i) {
        const TBaseTSPLifeCycleFund& f = TSPLifeCycleFunds().Items(i);
        if (f.Name() == QLatin1String("L 2030"))
            lifeCycle = &f;
        if (f.IsCustom() && !f.IsMixed())
            custom = &f;
    }
    ASSERT_TRUE(lifeCycle && custom);
    struct Case { const char* Name; const TBaseTSPLifeCycleFund* Fund; QStringList Shown; QStringList Absent; };
    for (const Case& c : {Case{"lifecycle", lifeCycle, {"TSP Lifecycle Fund", "L 2030 $300,000 0% of income"},
                               {"TSP Fund Allocation"}},
                          Case{"custom", custom, {"TSP Fund Allocation", "Contributing 0% of income"},
                               {"TSP Lifecycle Fund"}}}) {
        act->TSPAct()->SetFund(c.Fund);
        const QString text = Print(w, {"2063"}, QStringLiteral("federal-employee-") + c.Name).simplified();
        for (const QString& e : common + c.Shown)
            EXPECT_TRUE(text.contains(e)) << c.Name << ": " << e.toStdString() << "\n" << text.toStdString();
        for (const QString& e : c.Absent)
            EXPECT_FALSE(text.contains(e)) << c.Name << ": " << e.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Sam"))) << "the spouse has no federal plan";
        EXPECT_EQ(text.count(QLatin1String("Survivor Benefit Options")), 1) << "one federal person, one options table";
    }
}

// The defined-benefit survivor options' cost year by year: the teacher's first
// year costs what the primary option pays more that year.
TEST_F(GapStoredSectionsTest, TheTeachersSurvivorOptionCostsPrintYearByYear)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhTeacher);
    const QString text = Print(w, {"2074"}, "teacher-option-costs");
    EXPECT_TRUE(text.contains(QLatin1String("Pension Survivor Option Costs"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Jo"))) << text.toStdString();
    TDBAccount* act = w.RetireCalcs().Client().DBAct();
    ASSERT_NE(act, nullptr);
    std::vector<TDBActBaseOption*> visible;
    for (int o = 0; o < act->Options().Count(); ++o)
        if (act->Options().Items(o).Visible())
            visible.push_back(&act->Options().Items(o));
    ASSERT_GE(visible.size(), 2u) << "the teacher's plan has a survivor option";
    TDBActBaseOption& primary = *visible[0];
    TDBActBaseOption& other = *visible[1];
    ASSERT_GT(primary.AnnualIncomes().Count(), 0);
    const double firstYear = primary.AnnualIncomes().Values(0) - other.AnnualIncomes().Values(0);
    const QString line =
        other.ShortName() + QStringLiteral(" $") + QLocale(QLocale::English).toString(double(std::lround(firstYear)), 'f', 0);
    const QStringList lines = text.split('\n');
    const int year1 = int(lines.indexOf(QRegularExpression("^\\s*Year\\s+1\\s*$")));
    ASSERT_GE(year1, 0) << text.toStdString();
    bool found = false;
    for (int i = year1; i < std::min(int(lines.size()), year1 + 8) && !found; ++i)
        found = lines[i].simplified().startsWith(line);
    EXPECT_TRUE(found) << line.toStdString() << "\n" << text.toStdString();
}

// The plan notes print under the personal data, numbered by person, when
// there are any, and no heading of their own otherwise.
TEST_F(GapStoredSectionsTest, ThePlanNotesPrintUnderThePersonalDataNumberedByPerson)
{
    if (!GapHavePdfToText())
    GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhTeacher);
    TDBAccount* act = w.RetireCalcs().Client().DBAct();
    ASSERT_TRUE(act && act->DBPlan() && act->DBPlan()->Options);
    TDBPlanOptions& options = *act->DBPlan()->Options;
    const bool saved = options.CalcsUsePercentOfPrimary;
    const auto restore = qScopeGuard([&] { options.CalcsUsePercentOfPrimary = saved; });
    options.CalcsUsePercentOfPrimary = true;
    const QString text = Print(w, {"1612"}, "teacher-notes").simplified();
    const qsizetype notes = text.indexOf(QLatin1String("Plan Notes Jo 1) Warning: When electing a retirement option"));
    EXPECT_GE(notes, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QLatin1String("2) The \"Percent Crediting\" is the percent of the Final Average Salary")), notes)
        << text.toStdString();
}

TEST_F(GapStoredSectionsTest, APersonalDataWithoutNotesPrintsNoNotesHeading)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhPrivate);
    const QString text = Print(w, {"1612"}, "private-no-notes");
    EXPECT_TRUE(text.contains(QLatin1String("Retirement Investments"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Plan Notes"))) << text.toStdString();
}

TEST_F(GapStoredSectionsTest, ADamagedContributionStopsThePrintWithItsReasonAndWritesNoFile)
{
    TfrmGapAnalysis& w = OpenStored(hhPrivate);
    TSavingsAct* ira = nullptr;
    for (TSavingsAct* act : w.RetireCalcs().SavingsActs())
        ira = ira ? ira : act;
    ASSERT_NE(ira, nullptr);
    ira->IncInfo().SetMethod(sadimCustomize);
    ira->CustomContribChanges().SetChangeEventType(ccetDate);
    ira->CustomContribChanges().Events().AddEvent(ccetDate, radmDollar, 0, Currency(300), 0, SampleDate(2026, 12, 20));
    TContribChangeEvent& last = ira->CustomContribChanges().Events().AddEvent(
        ccetDate, static_cast<TRetireActDepMethod>(7), 0, Currency(400), 0, SampleDate(2030, 1, 1));
    last.IncInfo().SetMethod(sadimIncContribValue);
    last.IncInfo().SetIncDollar(Currency(10));
    last.IncInfo().SetIncYears(5);
    QStringList errors;
    const QString file = Out.filePath("damaged.pdf");
    GapPrintToPdf(w, {"1612"}, file, &errors);
    EXPECT_TRUE(errors.join('\n').contains("Unable to handle increase method: sadimIncContribValue")) << errors.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing half-printed is written";
}

// The option-at-ages recalculations show their progress and stop at a Cancel,
// leaving the analysis as it was and nothing to print.
TEST_F(GapSectionsTest, ACancelDuringTheOptionsAtAgesLeavesTheAnalysisAsItWas)
{
    Over(MakeSingleTeacher());
    TRetireCalcs& calcs = *H->Calcs;
    TRetirePerson& teacher = calcs.Client();
    const int option = H->TeacherDB->ActiveOptionIdx();
    const int age = teacher.RetireAgeInt();
    const QString needed = Data->Pipeline("plGapConfig")->Value(0, "SavingsNeededPreTax").value<Currency>().ToString();
    const int fullGrid = Data->Pipeline("plDBOptionsGrid")->RecordCount();
    ASSERT_GT(fullGrid, 3);

    QStringList status;
    int asked = 0;
    Data->SetProgress([&status](const QString& aText) { status << aText; }, [&asked] { return ++asked > 3; });
    Data->PreparePrint();
    EXPECT_TRUE(Data->Cancelled());
    EXPECT_EQ(asked, 4) << "asked before each recalculation, and no more after the Cancel";
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.first().startsWith("Calculating Options at Ages: ")) << status.first().toStdString();
    // The analysis is as it was, and the cancelled print has nothing to print.
    EXPECT_EQ(H->TeacherDB->ActiveOptionIdx(), option);
    EXPECT_EQ(teacher.RetireAgeInt(), age);
    EXPECT_EQ(calcs.RetireValues().SavingsNeededPreTax().ToString(), needed);
    for (const char* p : {"plGapPersonInfo", "plDBOptionsGrid", "plDBOptions", "plDBNormalData", "plDCValues"})
        EXPECT_EQ(Data->Pipeline(p)->RecordCount(), 0) << p;

    // A print that is not cancelled afterwards gives the whole grid again.
    Data->SetProgress({}, {});
    Data->PreparePrint();
    EXPECT_FALSE(Data->Cancelled());
    EXPECT_EQ(Data->Pipeline("plDBOptionsGrid")->RecordCount(), fullGrid);
}

TEST_F(GapSectionsTest, TheAgeTableHasBothLifeExpectanciesAndTheServiceAndACutOfSocialSecurityIsNoted)
{
    auto h = MakeFederalCouple();
    // A fifth of Social Security gone from 2028, inside the client's retirement (to 65, in 2029).
    h->ClientSS->SetReduceInRetirement(true);
    h->ClientSS->SetReduceYear(2028);
    h->ClientSS->SetReducePercent(20);
    Over(std::move(h));
    const TSectionRows rows = Rows();
    // 65 each by their life expectancy: today and at retirement.
    EXPECT_EQ(rows.Value("Jo's Life Expectancy (Age)", gdgClient), "65y") << rows.Text();
    EXPECT_EQ(rows.Value("Sam's Life Expectancy (Age)", gdgClient), "65y");
    EXPECT_EQ(rows.Value("Jo's Life Expectancy (Age)", gdgSpouse), "65y");
    // Thirty years of service at retirement, none from sick leave.
    const TDataPipeline& info = *Data->Pipeline("plGapPersonInfo");
    int yos = -1;
    for (int r = 0; r < info.RecordCount() && yos < 0; ++r)
        if (info.Value(r, "Prompt").toString() == "YOS" && info.Value(r, "CS_ID").toInt() == gdgClient)
            yos = r;
    ASSERT_GE(yos, 0) << rows.Text();
    EXPECT_EQ(info.Value(yos, "Data2").toString(), "30y");
    EXPECT_EQ(rows.Value("YOS from Sick Leave", gdgClient), "0y");
    EXPECT_EQ(rows.Value("YOS", gdgSpouse), "<none>") << "the spouse has no plan";
    EXPECT_TRUE(rows.Has("Jo's Data|Social Security||In 2028 income from Social Security will be reduced by 20%."))
        << rows.Text();

    // A cut after the life expectancy, or of nothing, is not noted.
    for (const auto& [year, percent] : {std::pair{2031, 20.0}, std::pair{2028, 0.0}}) {
        H->ClientSS->SetReduceYear(year);
        H->ClientSS->SetReducePercent(percent);
        Data->PreparePrint();
        EXPECT_EQ(Rows().Lines.filter("income from Social Security will be reduced").size(), 0) << year << " " << percent;
    }
}

// Military years whose deposit is unpaid credit nothing to a FERS annuity (5 U.S.C. 8411(c)): the age table's
// crediting service is the one the annuity is worked from, today and at retirement.
TEST_F(GapSectionsTest, UnpurchasedMilitaryYearsAreLeftOutOfTheCreditingServiceAsTheAnnuityLeavesThemOut)
{
    auto h = MakeFederalCouple();
    TFederalAccount& fers = *h->FERS;
    Over(std::move(h));
    const auto twoValues = [this](const char* aPrompt) {
        const TDataPipeline& info = *Data->Pipeline("plGapPersonInfo");
        for (int r = 0; r < info.RecordCount(); ++r)
            if (info.Value(r, "Prompt").toString() == aPrompt && info.Value(r, "CS_ID").toInt() == gdgClient)
                return info.Value(r, "Data1").toString() + QLatin1Char('|') + info.Value(r, "Data2").toString();
        return QStringLiteral("<none>");
    };
    // Service counted in decimal years and by dates.
    for (const int method : {0, 1}) {
        SCOPED_TRACE(method);
        fers.Plan()->YOSMethod = method;
        fers.SetMilitarySvcUnpurchased(0);
        fers.Changed();
        Data->PreparePrint();
        const QString before = twoValues("YOS");
        ASSERT_TRUE(before.endsWith(QLatin1String("|30y"))) << before.toStdString();
        // Today's service three whole years shorter, the months unchanged.
        const QString today = before.section('|', 0, 0);
        const QString todayLess3 = QString::number(today.section('y', 0, 0).toInt() - 3) + today.mid(today.indexOf('y'));
        const Currency annuity30 = fers.PrimaryOption()->MonthlyValue();

        fers.SetMilitarySvcUnpurchased(3);
        Data->PreparePrint();
        // The annuity drops to 27 of its 30 years; the table says 27 years too.
        EXPECT_EQ(fers.PrimaryOption()->MonthlyValue(), annuity30 * 27 / 30);
        EXPECT_EQ(twoValues("Crediting YOS"), todayLess3 + QStringLiteral("|27y")) << Rows().Text();
        EXPECT_TRUE(twoValues("Qualifying YOS").endsWith(QLatin1String("|27y"))) << twoValues("Qualifying YOS").toStdString();
        EXPECT_EQ(twoValues("YOS"), "<none>");
    }
}

// The person's service the summary and overview print is the service the
// federal annuity credits: unpaid military years out (5 U.S.C. 8411(c)).
TEST_F(GapSectionsTest, ThePrintedServiceOfAFederalPersonLeavesOutUnpaidMilitaryYears)
{
    auto h = MakeFederalCouple();
    TFederalAccount& fers = *h->FERS;
    Over(std::move(h));
    const TDataPipeline& persons = *Data->Pipeline("plGapClientSpouse");
    const auto service = [&persons](const char* aField) { return persons.Value(0, aField).toString(); };
    fers.SetMilitarySvcUnpurchased(0);
    fers.Changed();
    Data->PreparePrint();
    ASSERT_EQ(service("RetireYOS"), "30y");
    const QString today = service("CurrYOS");
    const QString todayLess3 = QString::number(today.section('y', 0, 0).toInt() - 3) + today.mid(today.indexOf('y'));

    fers.SetMilitarySvcUnpurchased(3);
    Data->PreparePrint();
    EXPECT_EQ(service("RetireYOS"), "27y");
    EXPECT_EQ(service("CurrYOS"), todayLess3);
}

// Options worked out as a percent of the primary option: a notation says where the percent comes from.
TEST_F(GapSectionsTest, APercentOfPrimaryPlanNotesWhereItsPercentComesFrom)
{
    auto h = MakeSingleTeacher();
    TDBPlanOptions* options = h->TeacherDB->DBPlan() ? h->TeacherDB->DBPlan()->Options.get() : nullptr;
    ASSERT_NE(options, nullptr);
    const bool saved = options->CalcsUsePercentOfPrimary;
    const auto restore = qScopeGuard([&] { options->CalcsUsePercentOfPrimary = saved; });
    const auto notes = [this] {
        QStringList texts;
        const TDataPipeline& p = *Data->Pipeline("plNotations");
        for (int r = 0; r < p.RecordCount(); ++r)
            texts << p.Value(r, "Note").toString();
        return texts;
    };
    options->CalcsUsePercentOfPrimary = true;
    Over(std::move(h));
    const QString sentence = QStringLiteral("The \"Percent Crediting\" is the percent of the Final Average Salary the client will "
                                            "receive their first year of retirement. Its value ");
    const QStringList with = notes().filter(sentence);
    ASSERT_EQ(with.size(), 1) << notes().join('\n').toStdString();
    EXPECT_TRUE(with.first().endsWith("is taken from the plan document.") ||
                with.first().endsWith("is calculated using methodology from the plan document."));
    EXPECT_EQ(with.first().endsWith("is taken from the plan document."),
              H->TeacherDB->UseAnnualCrediting() && !H->TeacherDB->MaxPercentCreditingUsed());
    options->CalcsUsePercentOfPrimary = false;
    Data->PreparePrint();
    EXPECT_TRUE(notes().filter(sentence).isEmpty());
}

TEST_F(GapSectionsTest, ThePrivateCouplesAnnuityAndLumpSum)
{
    Over(MakePrivateCouple());
    const TSectionRows rows = Rows();
    // 1,500 a month, fully taxable, from 15 December 2026.
    for (const char* line : {"Annuity Accounts|Annuity|Annuity Type|Income Annuity (SPIA/SPDA)",
                             "Annuity Accounts|Annuity|Account Balance|$200,000", "Annuity Accounts|Annuity|Monthly Payout|$1,500",
                             "Annuity Accounts|Annuity|Payments Begin|12/15/2026", "Annuity Accounts|Annuity|Tax Method|Fully Taxable",
                             // 40,000 tax-free in June 2028.
                             "Lump Sums|Home sale|Type of Event|Date", "Lump Sums|Home sale|Date|6/15/2028",
                             "Lump Sums|Home sale|Current Value|$40,000", "Lump Sums|Home sale|Tax Method|Tax Free",
                             "Lump Sums|Home sale|Event Date|June 2028"})
        EXPECT_TRUE(rows.Has(QLatin1String(line))) << line << "\n" << rows.Text();
    EXPECT_EQ(rows.Value("Cost Basis"), "<none>") << "a tax-free lump sum has no cost basis row";
}

TEST_F(GapSectionsTest, AKnownIncomeStatesItsPaymentsIncreaseAndPeriod)
{
    struct Case
    {
        TRetireActOwner Owner;
        QStringList Expected;
        QStringList Absent;
    };
    // A rental of 1,200 a month from today for 10 years, rising 2 % before and 3 % during retirement.
    const Case cases[] = {
        {raoClient, {"Owner|Client", "Income Stream Value|$1,200 Monthly", "Before Retirement*|2%", "During Retirement*|3%",
                     "Starting Method|Today", "Ending Method|# of Years", "Ending Value*|10", "Tax Method|Fully Taxable"},
         {"Annual COLA*|3%"}},
        // Owned by both, the rate during retirement is its only rate.
        {raoBoth, {"Owner|Both", "Annual COLA*|3%"}, {"Before Retirement*|2%"}},
    };
    for (const Case& c : cases) {
        auto h = MakePrivateCouple();
        TKnownIncomeAct* k = h->Calcs->KnownIncomeActs().AddAccount(7, QStringLiteral("Rental"), c.Owner, Currency(1200), 12, 2, 3,
                                                                     true, kisToday, 0, kieYears, 10, 0, 0);
        ASSERT_NE(k, nullptr);
        k->SetTaxMethod(kitbFullyTaxable);
        Over(std::move(h));
        const TSectionRows rows = Rows();
        for (const QString& line : c.Expected)
            EXPECT_TRUE(rows.Has("Known Incomes|Rental|" + line)) << line.toStdString() << "\n" << rows.Text();
        for (const QString& line : c.Absent)
            EXPECT_FALSE(rows.Has("Known Incomes|Rental|" + line)) << line.toStdString();
    }
    // Without a known income the section has no heading.
    Over(MakePrivateCouple());
    EXPECT_EQ(Rows().Lines.filter(QRegularExpression("^Known Incomes\\|")).size(), 0);
}

// This year's brackets of the federal couple's schedule (12 % to 20,000, 22 % to 50,000, 32 % above),
// and a tax factor scaling them from the first year or announcing a change later.
TEST_F(GapSectionsTest, TheTaxWiseBracketsAndTheTaxFactor)
{
    struct Case
    {
        TRetireTaxFactorRate Factor;
        int Year;
        QStringList Brackets;
        QString Change;
    };
    const Case cases[] = {
        {rtfr100, 1, {"$0 - $20,000|12%", "$20,000 - $50,000|22%", "$50,000 +|32%"}, "<none>"},
        {rtfr110, 1, {"$0 - $20,000|13.2%", "$20,000 - $50,000|24.2%", "$50,000 +|35.2%"}, "<none>"},
        {rtfr110, 5, {"$0 - $20,000|12%", "$20,000 - $50,000|22%", "$50,000 +|32%"}, "Rates increases by 10% in year 5"},
        {rtfr80, 3, {"$0 - $20,000|12%", "$20,000 - $50,000|22%", "$50,000 +|32%"}, "Rates decreases by 20% in year 3"},
    };
    for (const Case& c : cases) {
        auto h = MakeFederalCouple();
        h->Calcs->RetireValues().IncomeModels().DollarModel().SetTaxFactorRate(c.Factor);
        h->Calcs->RetireValues().IncomeModels().DollarModel().SetTaxFactorYear(c.Year);
        Over(std::move(h));
        const TDataPipeline& info = *Data->Pipeline("plGapPersonInfo");
        QStringList brackets;
        for (int r = 0; r < info.RecordCount(); ++r)
            if (info.Value(r, "RecType").toInt() == gart2TaxData && !info.Value(r, "IsHeaderRow").toBool())
                brackets << info.Value(r, "Column1").toString() + "|" + info.Value(r, "Column2").toString();
        EXPECT_EQ(brackets, c.Brackets) << int(c.Factor) << " " << c.Year;
        EXPECT_EQ(Rows().Value("Tax Rate Change"), c.Change) << int(c.Factor) << " " << c.Year;
    }
}

// A budget prints one row an expense with every priority's amount, a line under each category's last.
// A percent need from a model or the adviser's own percents lists the events
// that change its level: a value only for the events that have one, the
// percent with two decimals, the line under the last.
TEST_F(GapSectionsTest, APercentNeedListsItsLevelEvents)
{
    auto h = MakeSingleTeacher();
    TRetireIncomeModels& models = h->Calcs->RetireValues().IncomeModels();
    models.SetIncomeMethod(ritnmPercent);
    TRetireIncomePercentModel& percent = models.PercentModel();
    percent.SetPercentMethod(rpimCustom);
    percent.Model().Events().Clear();
    percent.Model().Events().Add(rieFirstRetire, 80, 0, 0);
    percent.Model().Events().Add(rieYearsAfterFirstRetire, 75.5, 10, 0);
    percent.Model().Events().Add(rieClientAge, 70.125, 0, 85);
    Over(std::move(h));
    const TDataPipeline& info = *Data->Pipeline("plGapPersonInfo");
    QStringList rows;
    QList<bool> lines;
    for (int r = 0; r < info.RecordCount(); ++r)
        if (info.Value(r, "RecType").toInt() == gart3Column && info.Value(r, "SubHeader").toString() == "Percent of Income Needed*") {
            rows << QStringList{info.Value(r, "Column1").toString(), info.Value(r, "Column2").toString(),
                                info.Value(r, "Column3").toString()}.join('|');
            lines << info.Value(r, "DrawBottomLine").toBool();
        }
    EXPECT_EQ(rows, (QStringList{"Event|Value|Percent", "First Retirement|N/A|80%", "Years After First Retirement|10|75.5%",
                                 "Client's Age|85|70.13%"}));
    EXPECT_EQ(lines.mid(1), (QList<bool>{false, false, true}));
}

TEST_F(GapSectionsTest, TheBudgetRowsAreGroupedByCategory)
{
    auto h = MakeSingleTeacher();
    TRetireIncomeModels& models = h->Calcs->RetireValues().IncomeModels();
    TRetireBudgetItems& items = models.BudgetMethod().Items();
    items.Add(rbpEssential, rbcHousing, Currency(1500), QStringLiteral("Mortgage"), rbdMortage);
    items.Add(rbpImportant, rbcHousing, Currency(200), QStringLiteral("Mortgage"), rbdMortage);
    items.Add(rbpEssential, rbcHousing, Currency(300), QStringLiteral("Utilities"), rbdUtilities);
    items.Add(rbpDiscretionary, rbcLeisure, Currency(400), QStringLiteral("Vacation"), rbdVacation);
    models.SetIncomeMethod(ritnmBudget);
    Over(std::move(h));
    const TDataPipeline& info = *Data->Pipeline("plGapPersonInfo");
    QStringList budget;
    for (int r = 0; r < info.RecordCount(); ++r)
        if (info.Value(r, "IsBudgetItem").toBool())
            budget << QStringList{info.Value(r, "SubHeader").toString(), info.Value(r, "Prompt").toString(),
                                  info.Value(r, "Data1").toString(), info.Value(r, "DrawBottomLine").toString()}
                          .join('|');
    EXPECT_EQ(budget, (QStringList{"Housing|Mortgage|Essential:$1,500; Important:$200|false", "Housing|Utilities|Essential:$300|true",
                                   "Leisure|Vacation|Discretionary:$400|true"}))
        << Rows().Text();
    EXPECT_TRUE(Rows().Has("Retirement Budget|||Unless indicated differently, each budget item occurs monthly during "
                           "retirement and uses the default inflation."));
    EXPECT_TRUE(Rows().Has("Retirement Budget||Default Inflation*|0%")) << Rows().Text();
}

TEST_F(GapSectionsTest, ALifeInsurancePolicyStatesItsPremiumsDistributionsAndValues)
{
    auto h = MakePrivateCouple();
    // 2,500 a year for 10 years from 60, paying 1,200 a year from policy year 6.
    TLifeInsAct& p = *h->Calcs->LifeInsActs().AddAccount(9);
    p.SetName(QStringLiteral("Universal"));
    p.SetOwner(0);
    p.SetStartEvent(lisOwnersAge);
    p.SetStartAge(60);
    p.PolicyYears().Clear();
    for (int year = 1; year <= 10; ++year) {
        TPolicyYear& y = p.PolicyYears().Add();
        y.FPolicyYear = year;
        y.FPremium = Currency(2500);
        y.FDistribution = Currency(year >= 6 ? 1200 : 0);
        y.FDeathBenefitG = Currency(100000);
    }
    p.Calculate();
    Over(std::move(h));
    const TSectionRows rows = Rows();
    // The client, born December 1961, lives to 68: nine premiums (ages 60 to 68) and four distributions (65 to 68).
    for (const char* line : {"Policy Owner|Client", "Start Age|60", "Total Premium Payout|$22,500",
                             "Initial Annual Distribution|$1,200", "Total Distributions|$4,800", "Active Scenario|Guaranteed"})
        EXPECT_TRUE(rows.Has(QStringLiteral("Life Insurance|Universal|") + line)) << line << "\n" << rows.Text();
}

TEST_F(GapSectionsTest, AnEmploymentHistoryIsATableOfItsPeriods)
{
    auto h = MakeSingleTeacher();
    // Full time from hire to 2010, half time since.
    h->Calcs->Client().PlanHistory().AddTier(SampleDate(1997, 1, 1), SampleDate(2009, 12, 31), 100);
    h->Calcs->Client().PlanHistory().AddTier(SampleDate(2010, 1, 1), -1, 50);
    Over(std::move(h));
    const TDataPipeline& info = *Data->Pipeline("plGapPersonInfo");
    QStringList table;
    for (int r = 0; r < info.RecordCount(); ++r)
        if (info.Value(r, "Is4Columns").toBool())
            table << QStringList{info.Value(r, "Column1").toString(), info.Value(r, "Column2").toString(),
                                 info.Value(r, "Data1").toString(), info.Value(r, "Data2").toString()}
                         .join('|');
    // 13 years at 100 %, then 17 years at 50 % to retirement at the end of 2026.
    EXPECT_EQ(table, (QStringList{"Start Date|End Date|% Employed|Yrs. of Svc.", "1/1/1997|12/31/2009|100%|13",
                                  "1/1/2010|12/31/2026|50%|8.5"}))
        << Rows().Text();
    EXPECT_TRUE(Rows().Has("Jo's Data|Retirement Plan Data||Employment History"));
}

// A two-value table that runs onto another page prints its heading row again
// at the head of that page, above its rows and nowhere else. The couple's
// rows are made into one long age table: a heading, then one row a line.
TEST_F(GapSectionsTest, ALongAgeTablePrintsItsHeadingsAgainOnEveryPageItRunsOnto)
{
    Over(MakeFederalCouple());
    TGAClientReportRecords& rows = Data->PrintData().PersonInfo();
    ASSERT_GE(rows.Count(), 60) << "too few rows to run onto a second page";
    for (int i = 0; i < rows.Count(); ++i) {
        TGAClientReportRecord& r = rows.Items(i);
        r = TGAClientReportRecord();
        r.GDG = gdgClient;
        r.Header = QStringLiteral("Jo");
        r.SubHeader = QStringLiteral("Age and Date Calculations*");
        r.RecordType = i == 0 ? gartHeader : gartPrompt2DataClms;
        if (i == 1) {
            r.Data = QStringLiteral("Today");
            r.Data2 = QStringLiteral("Retirement");
            r.IsHeaderRow = true;
        } else if (i > 1) {
            r.Prompt = QStringLiteral("Row%1").arg(i);
            r.Data = QStringLiteral("t%1").arg(i);
            r.Data2 = QStringLiteral("r%1").arg(i);
        }
    }
    TPipelineSet pipes;
    TReportHooks hooks;
    Data->AddPipelines(pipes, hooks);
    const TPageArchive archive = GapReportPages(1612, pipes, hooks);
    int tablePages = 0;
    for (int p = 0; p < archive.Pages.size(); ++p) {
        SCOPED_TRACE(p);
        double firstRow = 1e9;
        QList<const TArchiveItem*> heads;
        for (const TArchiveItem& item : archive.Pages[p].Items) {
            if (item.Kind != TArchiveItemKind::Text)
                continue;
            if (item.Text.startsWith(QLatin1String("Row")))
                firstRow = std::min(firstRow, item.Rect.top());
            if (item.Text == QLatin1String("Today") || item.Text == QLatin1String("Retirement"))
                heads << &item;
        }
        if (firstRow == 1e9) {
            EXPECT_TRUE(heads.isEmpty()) << "a heading without its table";
            continue;
        }
        ++tablePages;
        ASSERT_EQ(heads.size(), 2) << archive.Pages[p].Texts().join('|').toStdString();
        for (const TArchiveItem* h : heads) {
            EXPECT_LT(h->Rect.top(), firstRow) << h->Text.toStdString();
            EXPECT_TRUE(h->Font.Bold) << h->Text.toStdString();
        }
        // Over the values' columns: the heading of the dates over the first values.
        const TArchiveItem* today = heads[0]->Text == QLatin1String("Today") ? heads[0] : heads[1];
        for (const TArchiveItem& item : archive.Pages[p].Items)
            if (item.Kind == TArchiveItemKind::Text && item.Text.startsWith(QLatin1Char('t')) && item.Text.size() < 5) {
                EXPECT_DOUBLE_EQ(item.Rect.right(), today->Rect.right()) << item.Text.toStdString();
            }
    }
    EXPECT_GE(tablePages, 2);
}

// The printed sections write money with the dollar sign whatever the
// machine's locale: a C locale (what the program runs under without a user
// locale) has no currency sign of its own, and a German one groups with
// periods but still prints dollars.
namespace {

struct TMoneyCase
{
    QLocale::Language Language;
    QLocale::Territory Territory;
    const char* Whole;      // 4,500
    const char* Negative;   // -4,500
    const char* WithCents;  // 250.50, trimmed
    const char* NoCents;    // 250.00, trimmed
};

} // namespace

TEST(GapSectionMoney, TheSectionsPrintDollarsInEveryLocale)
{
    const TMoneyCase cases[] = {
        {QLocale::C, QLocale::AnyTerritory, "$4,500", "-$4,500", "$250.50", "$250"},
        {QLocale::English, QLocale::UnitedStates, "$4,500", "-$4,500", "$250.50", "$250"},
        {QLocale::German, QLocale::Germany, "$4.500", "-$4.500", "$250,50", "$250"},
    };
    for (const TMoneyCase& c : cases) {
        const QLocale locale(c.Language, c.Territory);
        SCOPED_TRACE(locale.name().toStdString());
        TFormatLocaleScope scope(locale);
        EXPECT_EQ(GapSections::Money(Currency(4500)), c.Whole);
        // Half a dollar rounds away from zero, as the money format rounds.
        EXPECT_EQ(GapSections::Money(Currency(4499.5)), c.Whole);
        EXPECT_EQ(GapSections::Money(Currency(-4500)), c.Negative);
        EXPECT_EQ(GapSections::Dollar(Currency(250.5)), c.WithCents);
        EXPECT_EQ(GapSections::Dollar(Currency(250)), c.NoCents);
    }
}

