// Payments of a defined-benefit account: the monthly income of an option over
// the lives of client and spouse, cost-of-living adjustments, guarantees,
// supplements and minimums, and the engine's requests.

#include "DBFixtures.h"
#include "DBPlanTexts.h"

#include "model/accounts/RetireActMsgs.h"

#include <functional>
#include <map>
#include <ostream>

namespace {

class DBTeachersPayments : public DBTest
{
protected:
    void SetUp() override
    {
        UseLibraryPlan(156);
        SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
        SetSpouse(D(1971, 3, 1));
    }
};

TEST_F(DBTeachersPayments, JointAndSurvivorIncomeRunsToTheSurvivorsDeath)
{
    // 2,355 a month while both live; 2 % of the first benefit (47.10) each
    // September once a year retired; the survivor keeps the whole amount.
    TDBActBaseOption* js100 = Act.Options().ByID(1);
    ASSERT_TRUE(js100);
    TPensionMonthlyValuesList list;
    Act.GetMonthlyIncome(*js100, D(2030, 12, 31), D(2035, 6, 30), list);
    ASSERT_EQ(list.Count(), 109);
    EXPECT_EQ(list.Items(0).Date, D(2026, 6, 30));
    EXPECT_EQ(list.Items(0).Income, Currency());
    struct TMonth
    {
        TDateTime Date;
        double Income;
    };
    const TMonth months[] = {
        {D(2026, 7, 31), 2355.00},  {D(2026, 9, 30), 2355.00},  {D(2027, 8, 31), 2355.00},
        {D(2027, 9, 30), 2402.10},  {D(2028, 9, 30), 2449.20},  {D(2030, 9, 30), 2543.40},
        {D(2030, 12, 31), 2543.40}, {D(2031, 1, 31), 2543.40},  {D(2031, 9, 30), 2590.50},
        {D(2034, 9, 30), 2731.80},  {D(2035, 6, 30), 2731.80},
    };
    for (const TMonth& m : months) {
        const TPensionMonthlyValues* item = list.ItemByDate(m.Date);
        ASSERT_TRUE(item) << m.Date;
        EXPECT_EQ(item->Income, C(m.Income)) << DateTime::ToQDate(m.Date).toString().toStdString();
    }
    EXPECT_EQ(list.TotalIncome(), C(273933.60));
    // The elected option is back and the income flag is on.
    EXPECT_EQ(Act.ActiveOptionID(), 0);
    EXPECT_TRUE(Act.MonthlyIncomeDone());
}

TEST_F(DBTeachersPayments, HalfSurvivorOptionHalvesThePaymentAndItsCOLA)
{
    TDBActBaseOption* js50 = Act.Options().ByID(2);
    ASSERT_TRUE(js50);
    TPensionMonthlyValuesList list;
    Act.GetMonthlyIncome(*js50, D(2028, 12, 31), D(2030, 6, 30), list);
    // 2,638.80 plus 52.78 in September 2027 and 2028 while both live.
    EXPECT_EQ(list.ItemByDate(D(2028, 12, 31))->Income, C(2744.36));
    // The survivor: half of it, and half of the COLA (26.39) from then on.
    EXPECT_EQ(list.ItemByDate(D(2029, 1, 31))->Income, C(1372.18));
    EXPECT_EQ(list.ItemByDate(D(2029, 9, 30))->Income, C(1398.57));
}

TEST_F(DBTeachersPayments, TheLastParticipantRequestFallsOnTheClientLifeDate)
{
    // The option's script cuts the payment of the participant's last month; the
    // run moves the participant's life expectancy to the client life date for it.
    TDBPlanOption* plan = Act.DBPlan()->Options->ByID(1);
    ASSERT_TRUE(plan);
    plan->Scripted = true;
    plan->TMSScript = QStringLiteral("var aTotalDist, aCurrDist: Double;\n"
                                     "procedure LastParticipantRequest;\nbegin\n  aCurrDist := 1;\nend;\n");
    Person.SetRetireLifeExpectMethod(lemAge);
    Person.SetRetireLifeExpectAgeData(88);
    const TDateTime lifeBefore = Person.RetireLifeExpectDate();
    Act.Changed();
    TPensionMonthlyValuesList list;
    Act.GetMonthlyIncome(*Act.Options().ByID(1), D(2030, 12, 31), D(2035, 6, 30), list);
    ASSERT_TRUE(list.ItemByDate(D(2030, 12, 31)));
    EXPECT_EQ(list.ItemByDate(D(2030, 11, 30))->Income, C(2543.40));
    EXPECT_EQ(list.ItemByDate(D(2030, 12, 31))->Income, C(1));
    // The person's own life expectancy is back.
    EXPECT_EQ(Person.RetireLifeExpectMethod(), lemAge);
    EXPECT_EQ(Person.RetireLifeExpectAgeData(), 88.0);
    EXPECT_EQ(Person.RetireLifeExpectDate(), lifeBefore);
}

TEST_F(DBTeachersPayments, AnOptionScriptIsSetUpOnce)
{
    TDBPlanOption* plan = Act.DBPlan()->Options->ByID(1);
    ASSERT_TRUE(plan);
    plan->Scripted = true;
    plan->TMSScript = QStringLiteral("var gRuns: Integer;\nbegin\n  gRuns := gRuns + 1;\nend.");
    Act.Changed();
    Act.Calculate();
    ASSERT_TRUE(plan->ScripterInitialized());
    Act.Changed();
    Act.Calculate();
    // The main block ran once, and a clean set-up leaves no message.
    EXPECT_EQ(plan->InitScripter().GetGlobal(QStringLiteral("gRuns")).ToVariant().toInt(), 1);
    EXPECT_EQ(Act.Errors().Count(), 0);
    EXPECT_TRUE(Act.Options().ByID(1)->Visible());
}

TEST_F(DBTeachersPayments, AnOptionWhoseSetUpFailsIsHiddenWithAMessage)
{
    TDBPlanOption* plan = Act.DBPlan()->Options->ByID(1);
    ASSERT_TRUE(plan);
    plan->Scripted = true;
    plan->TMSScript = QStringLiteral("var v: Variant;\nbegin\n  v := 4294967297;\n  v.Value := 77;\nend.");
    Act.Changed();
    Act.Calculate();
    EXPECT_FALSE(Act.Options().ByID(1)->Visible());
    EXPECT_TRUE(Act.Options().ByID(1)->ScriptError());
    ASSERT_GE(Act.Errors().Count(), 1);
    EXPECT_EQ(Act.Errors().Items(0).MsgType, rmtError);
    EXPECT_TRUE(Act.Options().ByID(2)->Visible());
}

TEST_F(DBTeachersPayments, SingleLifeStopsAtDeathUnlessGuaranteed)
{
    TPensionMonthlyValuesList list;
    Act.GetMonthlyIncome(*Act.PrimaryOption(), D(2028, 6, 30), D(2040, 6, 30), list);
    EXPECT_EQ(list.ItemByDate(D(2028, 6, 30))->Income, C(3060));
    EXPECT_EQ(list.ItemByDate(D(2028, 7, 31))->Income, Currency());

    // Ten years certain: 120 payments in all, the survivor receiving the rest.
    Act.DBPlan()->PrimaryOption->GuaranteeCount = 120;
    Act.Changed();
    Act.GetMonthlyIncome(*Act.PrimaryOption(), D(2028, 6, 30), D(2040, 6, 30), list);
    int paid = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).Income > Currency())
            ++paid;
    EXPECT_EQ(paid, 120);
    EXPECT_GT(list.ItemByDate(D(2036, 6, 30))->Income, Currency());
    EXPECT_EQ(list.ItemByDate(D(2036, 7, 31))->Income, Currency());
}

// "Life with 10 Years Certain" pays 96 % of the 3,000 (2,880, 57.60 more each
// September once a year retired) for the member's life; a beneficiary gets
// only what is left of the 120 payments, never a pension for life after them.
TEST_F(DBTeachersPayments, TenYearsCertainPayTheBeneficiaryTheRestOfTheTenYearsOnly)
{
    TDBActBaseOption* certain = Act.Options().ByID(3);
    ASSERT_TRUE(certain);
    struct TCase
    {
        const char* Name;
        TDateTime ClientDies;
        std::map<TDateTime, double> Months;
        int Payments;
    };
    const TCase cases[] = {
        // Dying in the second year: the beneficiary is paid on to June 2036.
        {"inside the guarantee",
         D(2028, 6, 30),
         {{D(2028, 6, 30), 2937.60}, {D(2028, 7, 31), 2937.60}, {D(2028, 9, 30), 2995.20},
          {D(2036, 6, 30), 3398.40}, {D(2036, 7, 31), 0}, {D(2039, 9, 30), 0}},
         120},
        // Dying after the guarantee: nothing for the beneficiary.
        {"after the guarantee",
         D(2037, 12, 31),
         {{D(2036, 7, 31), 3398.40}, {D(2037, 12, 31), 3513.60}, {D(2038, 1, 31), 0}, {D(2040, 6, 30), 0}},
         138},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPensionMonthlyValuesList list;
        Act.GetMonthlyIncome(*certain, c.ClientDies, D(2040, 6, 30), list);
        for (const auto& [date, income] : c.Months) {
            const TPensionMonthlyValues* item = list.ItemByDate(date);
            ASSERT_TRUE(item) << DateTime::ToQDate(date).toString().toStdString();
            EXPECT_EQ(item->Income, C(income)) << DateTime::ToQDate(date).toString().toStdString();
        }
        int paid = 0;
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i).Income > Currency())
                ++paid;
        EXPECT_EQ(paid, c.Payments);
    }
}

TEST_F(DBTeachersPayments, EngineRequestsPayTheScheduleWhateverIsAsked)
{
    TRetireActRequestContext ctx;
    ctx.Person = &Person;
    double taxable = 0;
    ctx.Date = D(2026, 6, 30);
    ctx.Year = 2026;
    ctx.Month = 6;
    EXPECT_EQ(Act.RequestFunds(ctx, taxable), Currency());
    EXPECT_EQ(taxable, 1.0);
    // A const reader sees the chosen option's months, where the payments are booked.
    const TRetireAccount& account = Act;
    EXPECT_FALSE(account.HasIncome());
    ctx.Date = D(2026, 7, 31);
    ctx.Month = 7;
    ctx.Age = 60.1;
    EXPECT_EQ(Act.RequestFunds(ctx, taxable), C(3000));
    EXPECT_EQ(Act.MonthlyValues().Count(), 2);
    EXPECT_EQ(Act.MonthlyValues().Last().TotalDist(), C(3000));
    EXPECT_EQ(&account.MonthlyValues(), &Act.MonthlyValues());
    EXPECT_EQ(account.MonthlyValues().Last().TotalDist(), C(3000));
    EXPECT_TRUE(account.HasIncome());
    Currency balance;
    EXPECT_EQ(Act.ReRequestFunds(rartUnrestrictedNeed, ctx.Date, C(500), taxable, balance, nullptr), Currency());
    EXPECT_FALSE(Act.AllowReRequest());
}

TEST_F(DBTeachersPayments, MonthlyRequestsRaiseThePaymentInThePlansCOLAMonthOnly)
{
    // The plan's 2 % COLA falls in September (as the survivor option's figures
    // show): the requests from July 2026 pay 3,000 until August 2027, then 3,060.
    TRetireActRequestContext ctx;
    ctx.Person = &Person;
    double taxable = 0;
    int year = 2026, month = 6;
    std::vector<std::pair<TDateTime, Currency>> paid;
    for (int i = 0; i < 17; ++i) {
        ctx.Year = year;
        ctx.Month = month;
        ctx.Date = LastDayOfMonth(D(year, month, 1));
        ctx.Age = 60 + i / 12.0;
        paid.emplace_back(ctx.Date, Act.RequestFunds(ctx, taxable));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    ASSERT_EQ(paid.size(), 17u);
    EXPECT_EQ(paid[0].second, Currency());
    for (std::size_t i = 1; i < paid.size(); ++i) {
        const bool raised = paid[i].first >= D(2027, 9, 30);
        EXPECT_EQ(paid[i].second, raised ? C(3060) : C(3000)) << DateTime::YearOf(paid[i].first) << "-"
                                                               << DateTime::MonthOf(paid[i].first);
    }
}

// A plan hook or option script that a request runs, added between two runs:
// the second run's months, the ones like the month before too, must run it.
struct TRequestScriptCase
{
    const char* Name;
    std::function<void(TDBAccount&)> Add;
    double November; // 2027-11-30, a month like the one before
    double December; // 2027-12-31, the participant's life expectancy and the analysis's end
    bool CountsDistributions;
    friend void PrintTo(const TRequestScriptCase& aCase, std::ostream* aOut) { *aOut << aCase.Name; }
};

class DBRequestScripts : public DBTeachersPayments, public ::testing::WithParamInterface<TRequestScriptCase>
{
protected:
    void SetUp() override
    {
        DBTeachersPayments::SetUp();
        Mgr.SetPerson(csClient, &Person);
        Person.SetLifeExpectDateOnly(D(2027, 12, 31));
    }

    // One run of the engine's requests, June 2026 to December 2027.
    std::map<TDateTime, Currency> Run()
    {
        Act.ResetRequests();
        std::map<TDateTime, Currency> paid;
        TRetireActRequestContext ctx;
        ctx.Person = &Person;
        double taxable = 0;
        for (TDateTime d = D(2026, 6, 30); d <= D(2027, 12, 31);
             d = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(d), 1))) {
            ctx.Date = d;
            ctx.Year = static_cast<quint16>(DateTime::YearOf(d));
            ctx.Month = static_cast<quint16>(DateTime::MonthOf(d));
            ctx.Age = CalculateAge(d, Person.DOB());
            paid[d] = Act.RequestFunds(ctx, taxable);
        }
        return paid;
    }
};

TEST_P(DBRequestScripts, AddedBetweenRunsActsInTheNextRun)
{
    const TRequestScriptCase& c = GetParam();
    std::map<TDateTime, Currency> paid = Run();
    ASSERT_EQ(paid.size(), 19u);
    EXPECT_EQ(paid[D(2027, 11, 30)], C(3060));
    EXPECT_EQ(paid[D(2027, 12, 31)], C(3060));
    EXPECT_EQ(Act.ActiveOption()->TotalRetireDist(), Currency());

    c.Add(Act);
    paid = Run();
    EXPECT_EQ(paid[D(2027, 11, 30)], C(c.November)) << c.Name;
    EXPECT_EQ(paid[D(2027, 12, 31)], C(c.December)) << c.Name;
    // A minimum distribution counts each of the 18 months paid, at least 3,000 each.
    if (c.CountsDistributions)
        EXPECT_GE(Act.ActiveOption()->TotalRetireDist(), C(18 * 3000)) << c.Name;
    else
        EXPECT_EQ(Act.ActiveOption()->TotalRetireDist(), Currency()) << c.Name;
}

// The active option's script, new to its plan option.
std::function<void(TDBAccount&)> OptionScript(const char* aRoutine)
{
    return [aRoutine](TDBAccount& aAct) {
        TDBPlanBaseOption* plan = aAct.ActiveOption()->PlanOption();
        ASSERT_TRUE(plan);
        ASSERT_FALSE(plan->ScripterInitialized());
        plan->Scripted = true;
        plan->TMSScript = QStringLiteral("var aTotalDist, aCurrDist: Double;\n") + QString::fromLatin1(aRoutine);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, DBRequestScripts,
    ::testing::Values(
        TRequestScriptCase{"AfterRequestHook",
                           [](TDBAccount& aAct) {
                               ASSERT_TRUE(aAct.Plan()->CustomPensionCalcs->AddCalc(
                                   cpcAfterRequestFunds, true,
                                   QStringLiteral("var Date, Requested, Granted, Balance, Status, YearsRetired, aCurrAge, "
                                                  "aSpouseCurrAge: Variant;\nvar Runs: Integer;\n"
                                                  "procedure Calculate;\nbegin\n  Runs := Runs + 1;\n"
                                                  "  Granted := 1000 + Runs;\nend;\n")));
                           },
                           // once in each paid month from July 2026
                           1017, 1018, false},
        TRequestScriptCase{"LastParticipantRequest",
                           OptionScript("procedure LastParticipantRequest;\nbegin\n  aCurrDist := 1;\nend;\n"), 3060, 1,
                           false},
        TRequestScriptCase{"LastRequest", OptionScript("procedure LastRequest;\nbegin\n  aCurrDist := 2;\nend;\n"), 3060,
                           2, false},
        TRequestScriptCase{"MinimumDistribution", OptionScript("procedure CalcMinActDist;\nbegin\nend;\n"), 3060, 3060,
                           true}),
    [](const ::testing::TestParamInfo<TRequestScriptCase>& aInfo) { return std::string(aInfo.param.Name); });

// Sets during the calculation what a plan script would set.
class TScriptedDBAccount : public TDBAccount
{
public:
    using TDBAccount::TDBAccount;
    std::function<void(TDBAccount&)> DuringCalculation;
    void CalcCrediting(int aMonthsAdj) override
    {
        TDBAccount::CalcCrediting(aMonthsAdj);
        if (DuringCalculation)
            DuringCalculation(*this);
    }
};

struct TSupplementCase
{
    const char* Name;
    std::function<void(TDBAccount&)> Script;
    std::vector<std::pair<TDateTime, double>> Months;
};

class DBSupplements : public ::testing::TestWithParam<TSupplementCase>
{
};

TEST_P(DBSupplements, PayOnTopOfTheBenefit)
{
    // Plan 156, 3,000 a month from July 2026, 60 on 2026-06-15, +60 each September from 2027.
    Clock::TFixedClock today{D(2026, 1, 1)};
    TRetireActMgr mgr;
    TDBTestPerson person{&mgr};
    TScriptedDBAccount act{&mgr, &person};
    person.SetDOBOnly(D(1966, 6, 15));
    person.SetRetireDateOnly(D(2026, 6, 30));
    person.SetHireDate(D(1996, 7, 1));
    person.SetPayrollIncome(C(5000));
    act.SetPlan(PensionPlanData().CreatePensionPlan(156));
    act.Initialize();
    act.DuringCalculation = GetParam().Script;
    TPensionMonthlyValuesList list;
    act.GetMonthlyIncome(*act.PrimaryOption(), D(2040, 12, 31), D(2040, 12, 31), list);
    for (const auto& [date, income] : GetParam().Months) {
        ASSERT_TRUE(list.ItemByDate(date));
        EXPECT_EQ(list.ItemByDate(date)->Income, C(income)) << GetParam().Name << " "
                                                            << DateTime::ToQDate(date).toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DBSupplements,
    ::testing::Values(
        // 500 a month until 62 (June 2028).
        TSupplementCase{"SSOffset",
                        [](TDBAccount& a) {
                            a.SetSSOffsetValue(C(500));
                            a.SetSSOffsetAge(62);
                        },
                        {{D(2026, 6, 30), 0}, {D(2026, 7, 31), 3500}, {D(2028, 5, 31), 3560}, {D(2028, 6, 30), 3060}}},
        // at least 3,100 until the COLAs lift the benefit past it
        TSupplementCase{"MinimumPayment", [](TDBAccount& a) { a.SetMinMonthlyValue(C(3100)); },
                        {{D(2026, 7, 31), 3100}, {D(2027, 9, 30), 3100}, {D(2028, 9, 30), 3120}}},
        // +100 a month for good from 63 (June 2029)
        TSupplementCase{"PensionAdjustment",
                        [](TDBAccount& a) {
                            a.SetPensionAdjAge(63);
                            a.SetPensionAdjValue(C(100));
                        },
                        {{D(2029, 5, 31), 3120}, {D(2029, 6, 30), 3220}, {D(2029, 9, 30), 3280}, {D(2035, 1, 31), 3580}}}),
    [](const ::testing::TestParamInfo<TSupplementCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(DBTest, COLAOverrideMethods)
{
    UseLibraryPlan(156);
    SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 3, 31));
    Person.SetRetireCOLAOnly(4);
    TDBCOLAConfig& cola = Act.COLA();
    cola.SetOverrideCOLA(true);
    ASSERT_TRUE(cola.OverrideCOLA());
    Act.Calculate();
    // The plan's COLA month is September.
    EXPECT_EQ(Act.COLAMonth(), 9);
    const Currency base = C(1000);
    // Inflation capped at 3 %, 50 % of it.
    cola.SetMethod(dbccmInflation);
    cola.SetMaxCOLA(3);
    cola.SetPercentOfCOLA(50);
    Act.Calculate();
    EXPECT_EQ(Act.ApplyCOLA(2027, 9, D(2027, 9, 30), 100, 61, base, base), C(1015));
    EXPECT_EQ(Act.ApplyCOLA(2027, 8, D(2027, 8, 31), 100, 61, base, base), base);
    cola.SetMaxCOLA(0);
    Act.Calculate();
    EXPECT_EQ(Act.ApplyCOLA(2027, 9, D(2027, 9, 30), 100, 61, base, base), C(1020));
    // Fixed compound every other year; a March retirement with a September
    // COLA counts its first COLA year from the next year: 2027, 2029 ...
    cola.SetMethod(dbccmFixedRateCompound);
    cola.SetFixedRate(2);
    cola.SetFrequency(1);
    Act.Calculate();
    EXPECT_EQ(Act.ApplyCOLA(2026, 9, D(2026, 9, 30), 100, 60, base, base), base);
    EXPECT_EQ(Act.ApplyCOLA(2027, 9, D(2027, 9, 30), 100, 61, base, base), C(1020));
    EXPECT_EQ(Act.ApplyCOLA(2028, 9, D(2028, 9, 30), 100, 62, base, base), base);
    EXPECT_EQ(Act.ApplyCOLA(2029, 9, D(2029, 9, 30), 100, 63, base, base), C(1020));
    // Simple: on the base, not the current value.
    cola.SetMethod(dbccmFixedRateSimple);
    cola.SetFrequency(0);
    Act.Calculate();
    EXPECT_EQ(Act.ApplyCOLA(2027, 9, D(2027, 9, 30), 100, 62, C(1100), base), C(1120));
    cola.SetMethod(dbccmNoCOLA);
    EXPECT_FALSE(Act.HasCOLA());
    EXPECT_EQ(Act.ApplyCOLA(2028, 9, D(2028, 9, 30), 100, 62, base, base), base);
}

TEST_F(DBTest, COLAOverrideReportText)
{
    UseLibraryPlan(156);
    TDBCOLAConfig& cola = Act.COLA();
    EXPECT_EQ(cola.ReportDescription(),
              QStringLiteral("The internally configured cost of living adjustment (COLA) was overridden for illustration "
                             "purposes. The COLA in retirement is 100% of inflation."));
    cola.SetMaxCOLA(3);
    EXPECT_TRUE(cola.ReportDescription().endsWith(QStringLiteral("is 100% of inflation but will not exceed 3%.")));
    cola.SetMethod(dbccmFixedRateCompound);
    cola.SetFixedRate(2.5);
    cola.SetFrequency(2);
    EXPECT_TRUE(cola.ReportDescription().endsWith(QStringLiteral("is 2.5% compounded every third year.")));
    cola.SetMethod(dbccmNoCOLA);
    EXPECT_TRUE(cola.ReportDescription().endsWith(QStringLiteral("No COLAs are applied during retirement.")));
}

// Plan COLA rules from small plan texts: method, proration, floor and cap.
struct TPlanCOLACase
{
    const char* Name;
    const char* COLA;
    TDateTime Date;
    double Current;
    double Expected;
};

class DBPlanCOLA : public DBTest, public ::testing::WithParamInterface<TPlanCOLACase>
{
};

TEST_P(DBPlanCOLA, AppliesThePlanRule)
{
    const TPlanCOLACase& c = GetParam();
    UsePlanText(DBPlanText(QStringLiteral("Years=3\nMethod=2\nCount=1\n[CreditingMethod_0A]\nYear=99\nCrediting=2"),
                           DBAge65Requirement(), QStringLiteral("[COLAReqs]\n") + QString::fromLatin1(c.COLA)));
    // Retires at the end of October 2026 with 3 % inflation.
    SetUpPerson(D(1961, 10, 15), D(2001, 6, 30), D(2026, 10, 31));
    Person.SetRetireCOLAOnly(3);
    Act.Calculate();
    const Currency base = C(1000);
    const int y = DateTime::YearOf(c.Date), m = DateTime::MonthOf(c.Date);
    EXPECT_EQ(Act.ApplyCOLA(y, m, c.Date, 100, 66, C(c.Current), base), C(c.Expected)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DBPlanCOLA,
    ::testing::Values(
        // a January COLA prorated for three months of the first year: 3 % x 3/12
        TPlanCOLACase{"ProratedInflation", "Method=1\nMonth=1\nProrate=1\n", D(2027, 1, 31), 1000, 1007.50},
        TPlanCOLACase{"FullInflationLater", "Method=1\nMonth=1\nProrate=1\n", D(2028, 1, 31), 1000, 1030},
        TPlanCOLACase{"InflationCapped", "Method=1\nMonth=1\nProrate=0\nMaxPercent=2\n", D(2028, 1, 31), 1000, 1020},
        TPlanCOLACase{"FixedCompound", "Method=2\nMonth=1\nRate=1.5\n", D(2028, 1, 31), 1100, 1116.50},
        TPlanCOLACase{"FixedOnBase", "Method=3\nMonth=1\nProrate=0\nRate=2\n", D(2028, 1, 31), 1100, 1120},
        TPlanCOLACase{"TotalCap", "Method=2\nMonth=1\nRate=5\nMaxCOLAForRetire=10\n", D(2030, 1, 31), 1080, 1100},
        TPlanCOLACase{"NoneAtAll", "Method=0\n", D(2028, 10, 31), 1000, 1000}),
    [](const ::testing::TestParamInfo<TPlanCOLACase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(PensionMonthlyValues, TotalsAndSearch)
{
    TPensionMonthlyValuesList list;
    EXPECT_EQ(list.ItemByDate(D(2030, 1, 31)), nullptr);
    TDateTime date = D(2030, 1, 31);
    for (int i = 0; i < 240; ++i) {
        list.Append(30, false, C(100), 60, 62, date);
        date = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(date), 1));
    }
    EXPECT_EQ(list.TotalIncome(), C(24000));
    EXPECT_EQ(list.IncomeThroughDate(D(2029, 12, 31)), Currency());
    EXPECT_EQ(list.IncomeThroughDate(D(2031, 1, 15)), C(1200));
    EXPECT_EQ(list.IncomeThroughDate(D(2060, 1, 1)), C(24000));
    EXPECT_EQ(list.ItemByDate(D(2030, 2, 15)), nullptr);
    int most = 0;
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list.ItemByDate(list.Items(i).Date), &list.Items(i));
        most = std::max(most, list.LastSearchSteps());
    }
    EXPECT_LE(most, 8);
}

} // namespace
