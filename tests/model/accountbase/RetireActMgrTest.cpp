#include "model/accountbase/RetireActMgr.h"

#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/routines/FormatRoutines.h"

#include "AccountBaseFixtures.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class RetireActMgrTest : public ::testing::Test
{
protected:
    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestPerson Spouse{&Mgr, csSpouse};
    int Changes = 0;

    void SetUp() override
    {
        Mgr.OnChange = [this](void*) { ++Changes; };
        Client.SetRetireDate(D(2030, 6, 15));
        Client.SetLifeExpectDate(D(2055, 6, 30));
        Spouse.SetRetireDate(D(2032, 1, 31));
        Spouse.SetLifeExpectDate(D(2058, 1, 31));
    }
    void LinkSpouses()
    {
        Client.SetHasSpouse(true);
        Client.SetSpouse(&Spouse);
    }
};

} // namespace

TEST_F(RetireActMgrTest, PersonsRegisterWithTheManager)
{
    EXPECT_EQ(Mgr.Client(), &Client);
    EXPECT_EQ(Mgr.Spouse(), &Spouse);
    EXPECT_EQ(Mgr.GetPerson(1), &Spouse);
    EXPECT_EQ(Mgr.GetPerson(0), &Client);
    EXPECT_EQ(Mgr.GetPerson(7), &Client);
    EXPECT_EQ(Mgr.AccumTrackingMethod(), 2);
}

TEST_F(RetireActMgrTest, AccountsRegisterAndUnregisterThemselves)
{
    std::vector<TRetireAccount*> removed;
    Mgr.OnActRemoved = [&](void*, TRetireAccount* aAct) { removed.push_back(aAct); };
    auto first = std::make_unique<TTestAccount>(&Mgr, &Client);
    TTestAccount second(&Mgr, &Spouse);
    ASSERT_EQ(Mgr.Accounts().Count(), 2);
    EXPECT_EQ(Mgr.Accounts()[0], first.get());
    TRetireAccount* gone = first.get();
    first.reset();
    EXPECT_EQ(Mgr.Accounts().Count(), 1);
    EXPECT_FALSE(Mgr.IsValidAct(gone));
    EXPECT_FALSE(Client.Accounts().Contains(gone));
    EXPECT_EQ(removed, std::vector<TRetireAccount*>{gone});
    EXPECT_TRUE(Spouse.Accounts().Contains(&second));
}

TEST_F(RetireActMgrTest, AnAccountOutlivingItsPersonLosesOnlyTheLink)
{
    auto manager = std::make_unique<TRetireActMgr>();
    auto person = std::make_unique<TTestPerson>(manager.get(), csClient);
    TTestAccount act(manager.get(), person.get());
    person.reset();
    EXPECT_EQ(act.Person(), nullptr);
    EXPECT_FALSE(manager->PersonsAttached());
    EXPECT_TRUE(manager->IsValidAct(&act));
    manager.reset();
    EXPECT_EQ(act.ActMgr(), nullptr);
}

TEST_F(RetireActMgrTest, ChangesFanOutUnlessUpdating)
{
    Mgr.Settings().SetMarketHitYearIdx(2);
    EXPECT_EQ(Changes, 1);
    Mgr.Settings().SetMarketHitYearIdx(2);
    EXPECT_EQ(Changes, 1);

    Mgr.Settings().SetMarketHitAllowed(true);
    Mgr.Settings().SetMarketHitActive(true);
    Mgr.Settings().SetMarketHitValue(mhvTwenty);
    Changes = 0;
    const TDateTime hit = Mgr.GetMarketHitDate();
    Mgr.BeginUpdate();
    Mgr.Settings().SetMarketHitYearIdx(5);
    EXPECT_EQ(Changes, 0);
    // The cache survives the suppressed change.
    EXPECT_EQ(Mgr.GetMarketHitDate(), hit);
    Mgr.EndUpdate();
    Mgr.InvalidateCalcs();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Mgr.GetMarketHitDate(), D(2035, 1, 31));

    // An account change invalidates the transfers; the person passes it on.
    int personNotices = 0;
    Client.OnActChanged = [&](void*) { ++personNotices; };
    TTestAccount act(&Mgr, &Client);
    Mgr.Transfers().ProcessTransfers();
    act.Changed();
    EXPECT_FALSE(Mgr.Transfers().TodayDone());
    EXPECT_EQ(personNotices, 1);

    TRetireActMgr other;
    other.Assign(Mgr);
    EXPECT_EQ(other.Settings().MarketHitYearIdx(), 5);
    EXPECT_EQ(other.Settings().MarketHitValue(), mhvTwenty);
}

TEST_F(RetireActMgrTest, DatesWithoutASpouseAreTheClients)
{
    EXPECT_FALSE(Mgr.HasSpouse());
    EXPECT_EQ(Mgr.FirstRetireDate(), D(2030, 6, 15));
    EXPECT_EQ(Mgr.LastRetireDate(), D(2030, 6, 15));
    EXPECT_EQ(Mgr.FirstLifeExpectDate(), D(2055, 6, 30));
    EXPECT_EQ(Mgr.RetireEndDate(), D(2055, 6, 30));
    EXPECT_FALSE(Mgr.SameRetireDate());
    const TClientSpouseSet before = Mgr.GetRetiredPersons(D(2020, 1, 1));
    EXPECT_TRUE(before.Contains(csClient));
    EXPECT_FALSE(before.Contains(csSpouse));
}

TEST_F(RetireActMgrTest, DatesWithASpouse)
{
    LinkSpouses();
    EXPECT_TRUE(Mgr.HasSpouse());
    EXPECT_EQ(Mgr.FirstRetireDate(), D(2030, 6, 15));
    EXPECT_EQ(Mgr.LastRetireDate(), D(2032, 1, 31));
    EXPECT_EQ(Mgr.FirstRetireYear(), 2030);
    EXPECT_EQ(Mgr.FirstLifeExpectDate(), D(2055, 6, 30));
    EXPECT_EQ(Mgr.RetireEndDate(), D(2058, 1, 31));
    struct Case {
        TDateTime date;
        bool client, spouse;
    };
    const Case cases[] = {{D(2030, 6, 14), false, false},
                          {D(2030, 6, 15), true, false},
                          {D(2032, 1, 31), true, true}};
    for (const Case& c : cases) {
        const TClientSpouseSet set = Mgr.GetRetiredPersons(c.date);
        EXPECT_EQ(set.Contains(csClient), c.client);
        EXPECT_EQ(set.Contains(csSpouse), c.spouse);
    }
    Spouse.SetRetireDate(D(2030, 6, 15));
    EXPECT_TRUE(Mgr.SameRetireDate());
}

TEST_F(RetireActMgrTest, MarketHitDateAndDescription)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TRetireCalcSettings& s = Mgr.Settings();
    s.SetMarketHitValue(mhvFifteen);
    s.SetMarketHitYearIdx(3);
    // Not active: no date, but the text still describes the computed one.
    EXPECT_EQ(Mgr.GetMarketHitDate(), 0);
    QString text;
    Mgr.GetMarketHitDescrip(QStringLiteral("none"), text);
    EXPECT_EQ(text, QStringLiteral("This illustration includes a 15% reduction of the cash accounts in January, 2033."));

    s.SetMarketHitAllowed(true);
    s.SetMarketHitActive(true);
    EXPECT_EQ(Mgr.GetMarketHitDate(), D(2033, 1, 31));
    s.SetMarketHitYearIdx(0);
    EXPECT_EQ(Mgr.GetMarketHitDate(), D(2030, 6, 15));
    Mgr.GetMarketHitDescrip(QString(), text);
    EXPECT_EQ(text, QStringLiteral("This illustration includes a 15% reduction of the cash accounts at retirement (June, 2030)."));
    LinkSpouses();
    Mgr.GetMarketHitDescrip(QString(), text);
    EXPECT_EQ(text, QStringLiteral("This illustration includes a 15% reduction of the cash accounts  at the first retirement (June, 2030)."));
    Spouse.SetRetireDate(D(2030, 6, 15));
    Mgr.GetMarketHitDescrip(QString(), text);
    EXPECT_EQ(text, QStringLiteral("This illustration includes a 15% reduction of the cash accounts at their retirement (June, 2030)."));
    s.SetMarketHitValue(mhvZero);
    EXPECT_EQ(Mgr.GetMarketHitDate(), 0);

    TRetireActMgr empty;
    empty.GetMarketHitDescrip(QStringLiteral("none"), text);
    EXPECT_EQ(text, QStringLiteral("none"));
    QLocale::setDefault(QLocale::c());
}

TEST_F(RetireActMgrTest, FilteredAccountsSkipTheAbsentSpouseAndInactiveAccounts)
{
    TTestAccount mine(&Mgr, &Client), theirs(&Mgr, &Spouse), idle(&Mgr, &Client), shared(&Mgr, nullptr);
    idle.IsActive = false;
    TRetireAccounts list;
    Mgr.GetFilteredActs(list, false);
    EXPECT_EQ(list.List(), (std::vector<TRetireAccount*>{&mine, &shared}));
    Mgr.GetFilteredActs(list, true, [&](TRetireAccount* a) { return a != &shared; });
    EXPECT_EQ(list.List(), (std::vector<TRetireAccount*>{&mine, &idle}));
    LinkSpouses();
    Mgr.GetFilteredActs(list, false);
    EXPECT_EQ(list.List(), (std::vector<TRetireAccount*>{&mine, &theirs, &shared}));
}

TEST_F(RetireActMgrTest, EventsWithoutHandlersAnswerDefaults)
{
    EXPECT_EQ(Mgr.GetIncomeForYear(2030), Currency(-1));
    EXPECT_EQ(Mgr.GetGlidePathRateForPeriod(nullptr, nullptr, 1, 30, D(2030, 1, 31), D(2030, 1, 31), false), 1.0);
    Mgr.OnGetIncomeForYear = [](void*, quint16 aYear, Currency& aResult) { aResult = Currency(aYear); };
    EXPECT_EQ(Mgr.GetIncomeForYear(2030), Currency(2030));
    EXPECT_FALSE(Mgr.IsPensionPortal());
}
