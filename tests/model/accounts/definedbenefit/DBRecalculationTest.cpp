// A recalculation after warm runs, each after one edit of an input, against a
// fresh account calculated once with the edited inputs: nothing an earlier
// calculation left may stand in for what the edit changed.

#include "DBFixtures.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

struct TDBFigures
{
    Currency FAS;
    double Crediting = 0;
    Currency PrePenalty;
    TDateTime BenefitStart = 0;
    double PenaltyPercent = 0;
    double SurvivorClientAge = 0;
    double SurvivorSpouseAge = 0;
    int ActiveOption = 0;
    struct TOption
    {
        bool Visible = false;
        Currency Monthly;
        Currency Client;
        Currency Spouse;
        bool operator==(const TOption&) const = default;
    };
    std::vector<TOption> Options;
    QStringList Notes;
    // The engine's requests of three years from the retirement, the last
    // year's to the survivor alone.
    std::vector<Currency> Paid;
    bool operator==(const TDBFigures&) const = default;
};

// A teacher on plan 156, born 15 March 1966, hired 1 July 1996, retiring
// 30 June 2026 at 5,000 a month; the spouse, born June 2007, is too young
// to be named until 2027.
struct TDBWorld
{
    TRetireActMgr Mgr;
    TDBTestPerson Person{&Mgr};
    TDBAccount Act{&Mgr, &Person};

    TDBWorld()
    {
        Act.SetPlan(PensionPlanData().CreatePensionPlan(156));
        Act.Initialize();
        Person.SetDOBOnly(D(1966, 3, 15));
        Person.SetRetireDateOnly(D(2026, 6, 30));
        Person.SetHireDate(D(1996, 7, 1));
        Person.SetPayPerYear(12);
        Person.SetPayrollIncome(C(5000));
        Person.SetLifeExpectDateOnly(D(2050, 12, 31));
        Person.SetSpousesDOB(D(2007, 6, 1));
    }

    TDBFigures Calculate()
    {
        Act.Invalidate();
        Act.Calculate();
        TDBFigures f;
        f.FAS = Act.FASExact();
        f.Crediting = Act.CreditingValue();
        f.PrePenalty = Act.PrePenaltyValue();
        f.BenefitStart = Act.BenefitStartDate();
        f.PenaltyPercent = Act.EarlyRetire().PenaltyPercent();
        f.SurvivorClientAge = Act.SurvivorBenefitClientAge();
        f.SurvivorSpouseAge = Act.SurvivorBenefitSpouseAge();
        f.ActiveOption = Act.ActiveOptionID();
        for (int i = 0; i < Act.Options().Count(); ++i) {
            TDBActBaseOption& o = Act.Options().Items(i);
            f.Options.push_back({o.Visible(), o.MonthlyValue(), o.ClientValue(), o.SpouseValue()});
        }
        f.Notes = Act.Notations();
        TRetireActRequestContext ctx;
        ctx.Person = &Person;
        ctx.Date = Person.RetireDate();
        for (int month = 0; month <= 36; ++month) {
            ctx.Year = static_cast<quint16>(DateTime::YearOf(ctx.Date));
            ctx.Month = static_cast<quint16>(DateTime::MonthOf(ctx.Date));
            ctx.Age = CalculateAge(ctx.Date, Person.DOB());
            ctx.LivingStatus = month > 24 ? rlsSpouseAlone : rlsBothAlive;
            double taxable = 0;
            f.Paid.push_back(Act.RequestFunds(ctx, taxable));
            ctx.Date = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(ctx.Date), 1));
        }
        return f;
    }
};

TEST(DBRecalculation, EachEditAfterWarmRunsGivesTheFreshFigures)
{
    Clock::TFixedClock today{D(2026, 1, 1)};
    struct Case
    {
        const char* Edit;
        std::function<void(TDBWorld&)> Apply;
        // Today's date for the edited calculations, when the edit moves it.
        TDateTime Today = 0;
        // Set up before the warm runs, for an edit that needs it to show.
        std::function<void(TDBWorld&)> Before = [](TDBWorld&) {};
    };
    const auto spouse = [](TDBWorld& w) { w.Person.SetSpousesDOB(D(1971, 3, 1)); };
    const auto early = [](TDBWorld& w) { w.Person.SetRetireDateOnly(D(2023, 12, 31)); };
    // Leaving at 50 with 20 years, the benefit waits for the early age of 55.
    const auto leaver = [](TDBWorld& w) {
        w.Person.SetDOBOnly(D(1976, 6, 15));
        w.Person.SetRetireDateOnly(D(2026, 6, 30));
        w.Person.SetHireDate(D(2006, 7, 1));
    };
    const Case cases[] = {
        {"salary", [](TDBWorld& w) { w.Person.SetPayrollIncome(C(6000)); }},
        {"birth date", [](TDBWorld& w) {
             w.Person.SetDOBOnly(D(1968, 12, 31));
             w.Person.SetRetireDateOnly(D(2026, 6, 30));
         }},
        {"hire date", [](TDBWorld& w) { w.Person.SetHireDate(D(2004, 7, 1)); }},
        {"part-time service", [](TDBWorld& w) {
             w.Person.PlanHistory().Clear();
             w.Person.PlanHistory().AddTier(D(1996, 7, 1), D(2010, 6, 30), 100);
             w.Person.PlanHistory().AddTier(D(2010, 7, 1), -1, 50);
             w.Person.Changed();
         }},
        {"retirement date", [](TDBWorld& w) { w.Person.SetRetireDateOnly(D(2023, 12, 31)); }},
        // The benefit deferred to 62, a date the birth date moves.
        {"birth date under a deferral", [](TDBWorld& w) { w.Person.SetDOBOnly(D(1965, 3, 15)); }, 0,
         [](TDBWorld& w) {
             TDBActDeferredRetireData& d = w.Act.DeferredRetire().Data();
             d.SetElection(2);
             d.SetMethod(dbdrmAge);
             d.SetDelayStartAge(62);
             d.SetDelayStartMonth(6);
         }},
        {"spouse's birth date", [](TDBWorld& w) { w.Person.SetSpousesDOB(D(1971, 3, 1)); }},
        {"today", [](TDBWorld&) {}, D(2028, 1, 1)},
        {"elected option", [](TDBWorld& w) { w.Act.SetActiveOptionID(3); }},
        {"divorce reduction", [](TDBWorld& w) {
             w.Act.SetDivorceReduceMethod(1);
             w.Act.SetDivorceReducePercent(25);
         }},
        {"added crediting service", [](TDBWorld& w) { w.Act.SetAddCreditingYOS(2); }},
        // 15 years more reach the 85 points at once.
        {"added qualifying service", [](TDBWorld& w) { w.Act.SetAddQualifyingYOS(15); }, 0, leaver},
        {"the plan's early age, in place", [](TDBWorld& w) {
             TDBPlanEarlyRequirements& early = w.Act.DBPlan()->EarlyRetire->EarlyRequirements;
             early.Clear();
             early.Add(52, 10, 0);
         }, 0, leaver},
        {"manual crediting", [](TDBWorld& w) { w.Act.SetCreditingValue(40); }},
        // The account's own COLA follows the retirement COLA, none here.
        {"the account's COLA", [](TDBWorld& w) { w.Act.COLA().SetOverrideCOLA(true); }},
        {"the retirement COLA under the account's", [](TDBWorld& w) { w.Person.SetRetireCOLAOnly(4); }, 0,
         [](TDBWorld& w) {
             w.Act.COLA().SetOverrideCOLA(true);
             w.Person.SetRetireCOLAOnly(2);
         }},
        {"survivor's percent", [](TDBWorld& w) {
             QString error;
             w.Act.Options().ByID(1)->SetSpousePercent(error, 75);
         }, 0, [](TDBWorld& w) {
             w.Person.SetSpousesDOB(D(1971, 3, 1));
             w.Act.Calculate();
             w.Act.SetActiveOptionID(1);
         }},
        {"spouse's birth date, named before", [](TDBWorld& w) { w.Person.SetSpousesDOB(D(1969, 3, 1)); }, 0, spouse},
        {"the plan's option ages, in place",
         [](TDBWorld& w) { w.Act.DBPlan()->Options->InterpolateAgeMethod = dbotimMonthlyAge; }, 0, spouse},
        {"the plan's early retirement, in place",
         [](TDBWorld& w) { w.Act.DBPlan()->EarlyRetire->Allowed = false; }, 0, early},
    };
    for (const Case& c : cases) {
        TDBWorld warm;
        c.Before(warm);
        TDBFigures before;
        for (int run = 0; run < 3; ++run)
            before = warm.Calculate();
        std::optional<Clock::TFixedClock> moved;
        if (c.Today > 0)
            moved.emplace(c.Today);
        c.Apply(warm);
        const TDBFigures edited = warm.Calculate();
        TDBWorld fresh;
        c.Before(fresh);
        c.Apply(fresh);
        const TDBFigures expected = fresh.Calculate();
        EXPECT_FALSE(expected == before) << c.Edit << ": the edit changes no figure";
        EXPECT_TRUE(edited == expected) << c.Edit << ": benefit from " << DateTime::ToQDate(edited.BenefitStart).toString(Qt::ISODate).toStdString()
                                        << ", fresh " << DateTime::ToQDate(expected.BenefitStart).toString(Qt::ISODate).toStdString()
                                        << "; primary " << edited.Options.front().Monthly.ToDouble() << ", fresh "
                                        << expected.Options.front().Monthly.ToDouble();
        // And again, as the next warm run finds it.
        EXPECT_TRUE(warm.Calculate() == expected) << c.Edit << ", recalculated";
    }
}

} // namespace
