#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/MemIniFile.h"
#include "model/socialsecurity/SocialSecurityDM.h"

#include "SSClaimingSupport.h"

namespace {

class SSStorageTest : public SSClaimingTest
{
protected:
    // Two generated scenarios saved under ids 3 and 9.
    void MakeSaved(TSSScenarios& aList)
    {
        TSocialSecurityCalcs calcs(&FData);
        calcs.Calculate();
        const int picks[] = {0, calcs.GeneratedScenarios().Count() - 1};
        const int ids[] = {3, 9};
        for (int k = 0; k < 2; ++k) {
            auto copy = std::make_unique<TSSScenario>(&FData, 0, 0);
            copy->Assign(calcs.GeneratedScenarios().Items(picks[k]));
            copy->ID = ids[k];
            copy->TagName = QStringLiteral("Scenario %1").arg(k + 1);
            aList.Add(std::move(copy));
        }
    }
    static void ExpectSameActions(const TSSScenario& a, const TSSScenario& b)
    {
        for (TClientSpouse cs : {csClient, csSpouse}) {
            const TSSActions& x = a.GetPerson(cs).Actions();
            const TSSActions& y = b.GetPerson(cs).Actions();
            ASSERT_EQ(x.Count(), y.Count());
            for (int i = 0; i < x.Count(); ++i) {
                EXPECT_EQ(x.Items(i).ActionType, y.Items(i).ActionType);
                EXPECT_EQ(x.Items(i).Date(), y.Items(i).Date());
                EXPECT_DOUBLE_EQ(x.Items(i).Income, y.Items(i).Income);
            }
        }
    }
    QString Section(int aID, const QStringList& aActions)
    {
        QStringList lines{QStringLiteral("[Scenario%1]").arg(aID), QStringLiteral("ScenarioID=%1").arg(aID),
                          QStringLiteral("ClientActionCount=%1").arg(aActions.size())};
        for (int i = 0; i < aActions.size(); ++i)
            lines << QStringLiteral("ClientAction%1=%2").arg(i).arg(aActions[i]);
        lines << QStringLiteral("SpouseActionCount=0");
        return lines.join("\r\n");
    }
};

} // namespace

TEST_F(SSStorageTest, StoredScenariosRoundTripInAnInvariantForm)
{
    TSSScenarios saved;
    MakeSaved(saved);
    QString text;
    {
        TFormatLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        text = SSStoredScenariosText(saved, true, {});
        QLocale::setDefault(QLocale::c());
    }
    EXPECT_TRUE(text.contains("ClientAction0=0|2026-07-01|")) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression("\\|[0-9]+,[0-9]")));

    TSSScenarios loaded;
    QStringList aside;
    int next = 1;
    SSLoadStoredScenarios(text, &FData, loaded, aside, next);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_TRUE(aside.isEmpty());
    EXPECT_EQ(next, 10);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.Items(i).ID, saved.Items(i).ID);
        EXPECT_EQ(loaded.Items(i).TagName, saved.Items(i).TagName);
        ExpectSameActions(loaded.Items(i), saved.Items(i));
        EXPECT_NEAR(loaded.Items(i).LifetimeIncome(), saved.Items(i).LifetimeIncome(), 0.01);
        EXPECT_TRUE(TSSScenarios::SameScenario(loaded.Items(i), saved.Items(i)));
    }
    // Texts written in the short date form with locale decimals still read.
    std::unique_ptr<TSSAction> action;
    ASSERT_TRUE(SSParseStoredAction("1|7/1/2031|1000.5", action));
    EXPECT_EQ(action->ActionType, ssaSpousal);
    EXPECT_EQ(action->Date(), SSDate(2031, 7, 1));
    EXPECT_DOUBLE_EQ(action->Income, 1000.5);
    ASSERT_TRUE(SSParseStoredAction("8|2031-06-01|1", action));
    EXPECT_NE(dynamic_cast<TSSPIAAdjAction*>(action.get()), nullptr);
    for (const char* bad : {"", "0|2031-07-01", "0|2031-07-01|1|2", "x|2031-07-01|1", "12|2031-07-01|1", "0|someday|1",
                            "0|2031-07-01|lots"})
        EXPECT_FALSE(SSParseStoredAction(bad, action)) << bad;
    // An empty list clears Storage.
    EXPECT_EQ(SSStoredScenariosText(TSSScenarios(), true, {}), QString());
}

TEST_F(SSStorageTest, PastScenariosAreKeptAndSavedAgain)
{
    TSSScenarios saved;
    MakeSaved(saved);
    const QString text = SSStoredScenariosText(saved, true, {});
    // Years later the first claims of both lie in the past.
    Clock::TFixedClock later(SSDate(2029, 1, 20));
    FData.CalcPersons();
    TSSScenarios loaded;
    QStringList aside;
    int next = 1;
    SSLoadStoredScenarios(text, &FData, loaded, aside, next);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_TRUE(loaded.Items(0).IsPast());
    EXPECT_GT(loaded.Items(0).LifetimeIncome(), 0) << "a past scenario still pays from today on";
    EXPECT_EQ(loaded.Items(0).StartDate(), SSPaymentDate(ssdom2ndWed, SSDate(2029, 1, 1)));

    // Saving the generated scenarios keeps the saved ones that cannot be generated again.
    TSocialSecurityCalcs calcs(&FData);
    for (int i = 0; i < loaded.Count(); ++i) {
        auto copy = std::make_unique<TSSScenario>(&FData, 0, 0);
        copy->Assign(loaded.Items(i));
        calcs.SavedScenarios().Add(std::move(copy));
    }
    calcs.Calculate();
    ASSERT_GT(calcs.GeneratedScenarios().Count(), 0);
    calcs.GeneratedScenarios().Items(0).ID = 11;
    calcs.SaveGeneratedScenarios();
    TSSScenarios& kept = calcs.SavedScenarios();
    EXPECT_EQ(kept.Count(), 3);
    EXPECT_NE(kept.ByID(3), nullptr);
    EXPECT_NE(kept.ByID(9), nullptr);
    EXPECT_NE(kept.ByID(11), nullptr);
    const QString again = SSStoredScenariosText(kept, true, aside);
    EXPECT_TRUE(again.contains("[Scenario3]"));
    EXPECT_TRUE(again.contains("[Scenario9]"));
}

TEST_F(SSStorageTest, SectionsBeyondTheListAreKept)
{
    FData.SetIncludeSpouse(false);
    FData.CalcPersons();
    QStringList sections;
    for (int id = 1; id <= 6; ++id)
        sections << Section(id, {QStringLiteral("0|%1-07-01|1500").arg(2027 + id)});
    // Lower-case section names are scenarios too; "Scen" is not one.
    sections << Section(12, {"0|2033-07-01|1500"}).replace("[Scenario12]", "[scenario12]");
    sections << "[Scen]\r\nScenarioID=40";
    // Before 62: cannot be calculated, but stays stored.
    sections << Section(20, {"0|2026-05-01|1500"});
    TSSScenarios loaded;
    QStringList aside;
    int next = 1;
    SSLoadStoredScenarios(sections.join("\r\n"), &FData, loaded, aside, next);
    ASSERT_EQ(loaded.Count(), SSMaxStoredScenarios);
    for (int i = 0; i < loaded.Count(); ++i)
        EXPECT_EQ(loaded.Items(i).ID, i + 1);
    EXPECT_EQ(next, 21);
    const QString text = SSStoredScenariosText(loaded, false, aside);
    for (const char* name : {"[Scenario1]", "[Scenario5]", "[Scenario6]", "[scenario12]", "[Scenario20]"})
        EXPECT_TRUE(text.contains(name)) << name;
    EXPECT_FALSE(text.contains("[Scen]"));
    EXPECT_TRUE(text.contains("ClientAction0=0|2026-05-01|1500"));
}

TEST_F(SSStorageTest, SavedNamesTakeTheFirstFreeNumber)
{
    TSocialSecurityCalcs calcs(&FData);
    calcs.Calculate();
    TSSGenScenarios& list = calcs.GeneratedScenarios();
    ASSERT_GE(list.Count(), 3);
    list.Items(0).ID = 1;
    list.Items(0).TagName = "Scenario 1";
    list.Items(1).ID = 2;
    list.Items(1).TagName = "scenario 3";
    list.Items(2).ID = 3;
    calcs.SaveGeneratedScenarios();
    EXPECT_EQ(list.Items(2).TagName, "Scenario 2");
    EXPECT_EQ(calcs.SavedScenarios().ByID(3)->TagName, "Scenario 2");
}

TEST(SSSettingsTest, DefaultsAndRoundTrip)
{
    TMemIniFile empty;
    TSetupSocialSecurity setup;
    setup.LoadSettings(empty);
    EXPECT_EQ(setup.CalcAnalysis, sscaNone);
    EXPECT_EQ(setup.ScenarioFrequency, sfQuick);
    EXPECT_TRUE(setup.AlwaysReportHighIncome);
    EXPECT_EQ(setup.RetireCOLA, 3);
    EXPECT_EQ(setup.RetireROR, 5);
    EXPECT_EQ(setup.TimeValueAge, 62);
    EXPECT_EQ(setup.LumpSumAge, 62);
    EXPECT_EQ(setup.Compare().DescripWidth, -1);

    setup.Compare().CashFlowLineType = sscfcltNever;
    setup.ScenarioFrequency = sfMonthly;
    TMemIniFile ini;
    setup.SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger("SocialSecurity", "ScenarioFreq", -1), 1);
    ini.WriteInteger("SocialSecurity", "CustomAgeMethod", 7);
    TSetupSocialSecurity read;
    read.LoadSettings(ini);
    EXPECT_EQ(read.Compare().CashFlowLineType, sscfcltNever);
    EXPECT_EQ(read.ScenarioFrequency, sfMonthly);
    EXPECT_EQ(read.CustomAgeMethod, sscamEditors);
}

// Two sections with one id are a damaged text: both scenarios are kept, the
// second under a free id with a message, and a save writes both.
TEST_F(SSStorageTest, ARepeatedIdIsRenumberedAndBothScenariosAreKept)
{
    FData.SetIncludeSpouse(false);
    FData.CalcPersons();
    const QString readable = Section(3, {"0|2031-07-01|1500"});
    QString again = Section(3, {"0|2033-07-01|1500"}).replace("[Scenario3]", "[Scenario8]");
    // Before 62: set aside, and still its id is repeated.
    QString early = Section(3, {"0|2026-05-01|1500"}).replace("[Scenario3]", "[Scenario9]");
    TSSScenarios loaded;
    QStringList aside, messages;
    QSet<int> used;
    int next = 1;
    SSLoadStoredScenarios(QStringList{readable, again, early}.join("\r\n"), &FData, loaded, aside, next, &messages, &used);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(0).ID, 3);
    EXPECT_NE(loaded.Items(1).ID, 3);
    EXPECT_EQ(loaded.Items(1).GetPerson(csClient).Actions().Items(0).Date(), SSDate(2033, 7, 1));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("[Scenario8]") && messages[0].contains("repeats the id 3")) << messages[0].toStdString();
    EXPECT_EQ(used.size(), 3);

    const QString text = SSStoredScenariosText(loaded, false, aside);
    TSSScenarios reread;
    QStringList rereadAside, rereadMessages;
    next = 1;
    SSLoadStoredScenarios(text, &FData, reread, rereadAside, next, &rereadMessages);
    EXPECT_EQ(reread.Count(), 2);
    EXPECT_TRUE(rereadMessages.isEmpty()) << rereadMessages.join('\n').toStdString();
    EXPECT_TRUE(text.contains("ClientAction0=0|2026-05-01|1500")) << text.toStdString();

    // Two scenarios of one list with one id are written to sections of their own.
    auto copy = std::make_unique<TSSScenario>(&FData, 0, 0);
    copy->Assign(reread.Items(0));
    copy->ID = reread.Items(1).ID;
    reread.Add(std::move(copy));
    TSSScenarios third;
    SSLoadStoredScenarios(SSStoredScenariosText(reread, false, {}), &FData, third, rereadAside, next);
    EXPECT_EQ(third.Count(), 3);
}

// The next id never passes the largest id into negative ones, and never
// repeats one in use.
TEST_F(SSStorageTest, ScenarioIdsAtTheLimitStayPositiveAndFree)
{
    constexpr int Max = std::numeric_limits<int>::max();
    struct TCase
    {
        int Candidate;
        QSet<int> Used;
        int Expected;
    };
    for (const TCase& c : {TCase{5, {}, 5}, TCase{5, {5, 6}, 7}, TCase{Max, {}, Max}, TCase{Max, {Max}, 1},
                           TCase{Max - 1, {Max - 1, Max, 1}, 2}, TCase{0, {}, 1}, TCase{-7, {1}, 2}}) {
        SCOPED_TRACE(c.Candidate);
        EXPECT_EQ(SSFreeScenarioID(c.Candidate, c.Used), c.Expected);
    }

    FData.SetIncludeSpouse(false);
    FData.CalcPersons();
    TSSScenarios loaded;
    QStringList aside;
    QSet<int> used;
    int next = 1;
    const QString top = Section(Max, {"0|2031-07-01|1500"});
    SSLoadStoredScenarios(top, &FData, loaded, aside, next, nullptr, &used);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Items(0).ID, Max);
    EXPECT_GT(next, 0);
    EXPECT_EQ(SSFreeScenarioID(next, used), 1);
}

TEST_F(SSStorageTest, AListScenarioNeverTakesTheNameOfAKeptSection)
{
    FData.SetIncludeSpouse(false);
    FData.CalcPersons();
    TSSScenarios loaded;
    QStringList aside;
    int next = 1;
    SSLoadStoredScenarios(Section(1, {"0|2031-07-01|1500"}) + "\r\n" + Section(5, {"garbage"}), &FData, loaded, aside, next);
    ASSERT_EQ(loaded.Count(), 1);
    ASSERT_FALSE(aside.isEmpty());
    loaded.Items(0).ID = 5; // a list that came by another way than the load
    const QString text = SSStoredScenariosText(loaded, false, aside);
    EXPECT_TRUE(text.contains("ClientAction0=garbage")) << text.toStdString();
    TSSScenarios again;
    QStringList againAside;
    SSLoadStoredScenarios(text, &FData, again, againAside, next);
    EXPECT_EQ(again.Count(), 1);
    EXPECT_EQ(againAside, aside);
}
