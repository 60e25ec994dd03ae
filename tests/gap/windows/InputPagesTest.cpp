#include "GapWindowFixture.h"
#include "../StoredClaimingScenarios.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/input/FedSetup.h"
#include "model/needs/GlidePaths.h"
#include "gap/input/FederalPerson.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

namespace {

// An input page that counts what the base runs.
class TCountingPage : public TframeBaseAdvPension
{
public:
    explicit TCountingPage(TRetireCalcs& aCalcs) : TframeBaseAdvPension(Info(), nullptr, aCalcs, nullptr) {}
    static TframeBaseAdvPensionClass Info()
    {
        static TAdvPensionClassInfo i = [] {
            TAdvPensionClassInfo c;
            c.ClassName = QStringLiteral("TCountingPage");
            c.Order = 50;
            return c;
        }();
        return &i;
    }
    void SaveData() override {}
    void AssignCalcValues() override { ++Assigns; }
    int AfterLoads = 0;
    int Checks = 0;
    int Assigns = 0;
    TBadDataType NextMessage = bdtWarning;
    bool AddMessage = false;

protected:
    void AfterLoad() override { ++AfterLoads; }
    void CheckData() override
    {
        TframeBaseAdvPension::CheckData();
        ++Checks;
        if (AddMessage)
            AddErrorMsg(nullptr, NextMessage, QStringLiteral("Look at this"));
    }
};

} // namespace

TEST(GapInputPageBase, AfterLoadRunsOnlyWhenTheOuterLoadEnds)
{
    RegisterIncomeNeedModels();
    TRetireCalcs calcs(true);
    TCountingPage page(calcs);
    page.BeginLoad();
    page.BeginLoad();
    page.EndLoad();
    EXPECT_EQ(page.AfterLoads, 0);
    EXPECT_TRUE(page.Loading());
    page.EndLoad();
    EXPECT_EQ(page.AfterLoads, 1);
    EXPECT_FALSE(page.Loading());
    // While the window says it loads, an edit is no edit.
    page.OnCheckDataLoading = [](TframeBaseAdvPension*) { return true; };
    int fired = 0;
    page.OnDataChanged = [&fired](TframeBaseAdvPension*, bool) { ++fired; };
    page.DoDataChanged(false);
    EXPECT_FALSE(page.DataChanged());
    EXPECT_EQ(fired, 0);
}

TEST(GapInputPageBase, DataOkayValidatesOnceAfterALoadAndOnlyErrorsCount)
{
    RegisterIncomeNeedModels();
    TRetireCalcs calcs(true);
    const struct
    {
        bool AddMessage;
        TBadDataType Type;
        bool Okay;
    } cases[] = {{false, bdtWarning, true}, {true, bdtWarning, true}, {true, bdtError, false}};
    for (const auto& c : cases) {
        TCountingPage page(calcs);
        page.AddMessage = c.AddMessage;
        page.NextMessage = c.Type;
        page.LoadData();
        EXPECT_EQ(page.DataOkay(), c.Okay);
        EXPECT_EQ(page.DataOkay(), c.Okay);
        EXPECT_EQ(page.Checks, 1);
        EXPECT_EQ(page.ErrorButton()->isHidden(), !c.AddMessage);
        page.LoadData();
        page.DataOkay();
        EXPECT_EQ(page.Checks, 2);
    }
}

// --- the person and Setup pages on the stored couple

using PersonPageTest = GapWindowTest;

TEST_F(PersonPageTest, TheRaiseCheckFollowsThePayFrequency)
{
    TfrmGapAnalysis& w = Open();
    auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
    w.SetActiveTab(w.CalcPages().IndexOf(client));
    auto edit = [](QSpinBox* aEditor, int aValue) {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
    };
    client->RaisesEditor()->setValue(3);
    emit client->RaisesEditor()->editingFinished();
    // A check number beyond a new, smaller pay frequency becomes the first check.
    const struct
    {
        int PayPerYear;
        int Check;
        int NewPayPerYear;
        int Assigned;
    } cases[] = {{52, 30, 26, 1}, {52, 13, 26, 13}, {26, 26, 52, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Check);
        edit(client->PayPerYearEditor(), c.PayPerYear);
        edit(client->RaiseCheckEditor(), c.Check);
        edit(client->PayPerYearEditor(), c.NewPayPerYear);
        EXPECT_EQ(w.RetireCalcs().Client().RaiseCheckNo(), c.Assigned);
        EXPECT_FALSE(client->RaiseCheckEditor()->isHidden());
        EXPECT_TRUE(client->RaiseMonthEditor()->isHidden());
    }
    // Monthly pay: the month of the raise instead.
    client->PayPerYearEditor()->setValue(12);
    emit client->PayPerYearEditor()->editingFinished();
    EXPECT_TRUE(client->RaiseCheckEditor()->isHidden());
    EXPECT_FALSE(client->RaiseMonthEditor()->isHidden());
}

TEST_F(PersonPageTest, TheCurrentAgeCountsWholeMonthsPastTheBirthday)
{
    // Today is 15 December 2026: born 25 May 1962 is 64 years, 6 months and
    // 20 days, which the printed report reads "64 Years, 6 Months".
    TfrmGapAnalysis& w = Open();
    auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
    ASSERT_NE(client, nullptr);
    w.SetActiveTab(w.CalcPages().IndexOf(client));
    const struct
    {
        QDate Born;
        const char* Age;
    } cases[] = {{QDate(1962, 5, 25), "64 yrs 6 mos"}, {QDate(1962, 6, 15), "64 yrs 6 mos"}, {QDate(1962, 12, 16), "63 yrs 11 mos"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Age);
        client->DOBEditor()->setDate(c.Born);
        emit client->DOBEditor()->editingFinished();
        QApplication::processEvents();
        EXPECT_EQ(client->AgeLabel(0)->text(), QLatin1String(c.Age));
    }
}

TEST_F(PersonPageTest, TheReductionYearDefaultsWithinRetirementAndWarnsOutsideIt)
{
    const struct
    {
        int RetireAge;
        int LifeAge;
        int Expected;
    } cases[] = {{66, 85, 2035}, {76, 95, 2045}};  // retiring at the end of 2030 and of 2040
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RetireAge);
        TfrmGapAnalysis& w = Open();
        auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
        w.SetActiveTab(w.CalcPages().IndexOf(client));
        client->LifeExpectAgeEditor()->setValue(c.LifeAge);
        emit client->LifeExpectAgeEditor()->editingFinished();
        client->RetireAgeEditor()->setValue(c.RetireAge);
        emit client->RetireAgeEditor()->editingFinished();
        ASSERT_FALSE(client->SSReduceBox()->isHidden());
        client->SSReduceBox()->click();
        EXPECT_EQ(client->SSReductionYearEditor()->value(), c.Expected);
        EXPECT_TRUE(w.RetireCalcs().Client().SocialSecurity().ReduceInRetirement());
        EXPECT_EQ(w.RetireCalcs().Client().SocialSecurity().ReduceYear(), c.Expected);
        EXPECT_TRUE(client->WarningLabel()->parentWidget()->isHidden());
        // A year after life expectancy warns.
        client->SSReductionYearEditor()->setValue(2100);
        emit client->SSReductionYearEditor()->editingFinished();
        EXPECT_FALSE(client->WarningLabel()->parentWidget()->isHidden());
        EXPECT_TRUE(client->WarningLabel()->text().startsWith(QStringLiteral("The \"Reduction Year\" does not occur")));
        w.CancelDataChanges();
    }
}

TEST_F(PersonPageTest, OutOfRangeStoredValuesShowCorrectedAndTheRowKeepsThemUntilAnEdit)
{
    Run("update PersonInfo set SSPERCENT = 95.5, SSIncomeYears = 50, SSValueMethod = 0 where Client_ID = :P1 and Person_Type_ID = 0",
        {Client});
    FreeDmMaster();
    dmMaster().LoadFile(Client);
    TfrmGapAnalysis& w = Open();
    auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
    EXPECT_DOUBLE_EQ(client->SSPercentEditor()->value(), 95.0);
    EXPECT_EQ(client->SSIncomeYearsEditor()->currentData().toInt(), 35);
    EXPECT_DOUBLE_EQ(w.RetireCalcs().Client().SocialSecurity().PercentOfCalcValue(), 95.0);
    EXPECT_FALSE(w.GetDataChanged());
    Window->SaveClient();
    dmMaster().SaveData();
    EXPECT_DOUBLE_EQ(Value("select SSPERCENT from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", {Client}).toDouble(), 95.5);
    EXPECT_EQ(Value("select SSIncomeYears from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", {Client}).toInt(), 50);
}

TEST_F(PersonPageTest, AStoredScenarioStartOnTheSpousePageBecomesTheRetirementStart)
{
    Run("update PersonInfo set SSStartMethod = 4 where Client_ID = :P1 and Person_Type_ID = 1", {Client});
    FreeDmMaster();
    dmMaster().LoadFile(Client);
    TfrmGapAnalysis& w = Open();
    auto* spouse = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedSpouse")));
    EXPECT_EQ(spouse->SSStartMethodEditor()->findData(4), -1);
    EXPECT_EQ(spouse->SSStartMethodEditor()->currentData().toInt(), 1);
    EXPECT_EQ(w.RetireCalcs().Spouse().SocialSecurity().StartMethod(), sssmRetireAge);
}

// The stored couple with claiming scenarios saved by the Social Security window.
class StoredScenarioTest : public GapWindowTest
{
protected:
    // Saves the first aCount generated scenarios; answers their ids.
    QList<int> StoreScenarios(int aCount)
    {
        TSSClientRecord r;
        r.ClientID = Client;
        r.HasSpouse = true;
        r.ClientDOB = SampleDate(1964, 12, 10);
        r.SpouseDOB = SampleDate(1964, 12, 5);
        return StoreGeneratedClaimingScenarios(DB(), r, aCount);
    }
    TframeFederalPerson* Reopen(int aStart, int aModelID)
    {
        Run("update PersonInfo set SSStartMethod = :P2, SSModelID = :P3 where Client_ID = :P1 and Person_Type_ID = 0",
            {Client, aStart, aModelID});
        FreeDmMaster();
        dmMaster().LoadFile(Client);
        TfrmGapAnalysis& w = Open();
        return dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
    }
};

TEST_F(StoredScenarioTest, TheClientPageOffersTheStoredScenariosAndTheChosenOnePaysTheCouple)
{
    const QList<int> ids = StoreScenarios(2);
    TframeFederalPerson* client = Reopen(4, ids[1]);
    TfrmGapAnalysis& w = *Window;
    ASSERT_GE(client->SSStartMethodEditor()->findData(4), 0);
    EXPECT_EQ(client->SSStartMethodEditor()->currentData().toInt(), 4);
    ASSERT_EQ(client->SSModelEditor()->count(), 3);
    EXPECT_EQ(client->SSModelEditor()->itemText(0), "None");
    EXPECT_EQ(client->SSModelEditor()->itemData(1).toInt(), ids[0]);
    EXPECT_EQ(client->SSModelEditor()->itemText(2), client->SSScenarios().ByID(ids[1])->GetDescription(ssdtShort));
    EXPECT_EQ(client->SSModelEditor()->currentData().toInt(), ids[1]);

    // The analysis's client account holds a copy of the chosen scenario; the spouse follows it.
    TSocialSecurityAct& ss = w.RetireCalcs().Client().SocialSecurity();
    ASSERT_NE(ss.Scenario(), nullptr);
    EXPECT_EQ(ss.Scenario()->ID, ids[1]);
    EXPECT_TRUE(ss.Active());
    EXPECT_GT(ss.InitialValue(), Currency());
    EXPECT_GT(w.RetireCalcs().Spouse().SocialSecurity().InitialValue(), Currency());
    auto* spouse = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedSpouse")));
    w.SetActiveTab(w.CalcPages().IndexOf(spouse));
    EXPECT_TRUE(spouse->SSGroup()->isHidden());
    EXPECT_TRUE(client->DataOkay());
    EXPECT_FALSE(w.GetDataChanged());

    // Choosing "None" leaves the client without a scenario to pay from.
    w.SetActiveTab(w.CalcPages().IndexOf(client));
    client->SSModelEditor()->setCurrentIndex(0);
    emit client->SSModelEditor()->activated(0);
    EXPECT_EQ(ss.Scenario()->ID, -1);
    EXPECT_FALSE(ss.Active());
    EXPECT_TRUE(w.GetDataChanged());
    w.CancelDataChanges();
}

TEST_F(StoredScenarioTest, AScenarioNoLongerStoredShowsNoneAndTheRowKeepsItsIdUntilAnEdit)
{
    const QList<int> ids = StoreScenarios(1);
    TframeFederalPerson* client = Reopen(4, ids[0] + 40);
    EXPECT_EQ(client->SSModelEditor()->currentData().toInt(), -1);
    EXPECT_EQ(Window->RetireCalcs().Client().SocialSecurity().Scenario()->ID, -1);
    EXPECT_FALSE(Window->GetDataChanged());
    SaveThroughMainWindow();
    EXPECT_EQ(Value("select SSModelID from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", {Client}).toInt(),
              ids[0] + 40);
}

TEST_F(StoredScenarioTest, AScenarioThatNoLongerFitsTheAnalysisIsAnErrorThatLocksTheLaterTabs)
{
    const QList<int> ids = StoreScenarios(1);
    // The client born a year earlier than the scenario says; the spouse left out.
    const struct
    {
        bool EditBirthDate;
        const char* Message;
    } cases[] = {{true, "date of birth (DOB) for the Social Security scenario"},
                 {false, "scenario includes a spouse and this analysis does not include a spouse"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        TframeFederalPerson* client = Reopen(4, ids[0]);
        TfrmGapAnalysis& w = *Window;
        ASSERT_TRUE(client->DataOkay());
        if (c.EditBirthDate) {
            w.SetActiveTab(w.CalcPages().IndexOf(client));
            client->DOBEditor()->setDate(QDate(1963, 12, 10));
            emit client->DOBEditor()->editingFinished();
        } else {
            w.SetupPage()->SpouseButton(false)->click();
            w.SetActiveTab(w.CalcPages().IndexOf(client));
        }
        QApplication::processEvents();
        EXPECT_FALSE(client->DataOkay());
        ASSERT_FALSE(client->ErrorMsgs().Count() == 0);
        EXPECT_TRUE(client->ErrorMsgs().Items(client->ErrorMsgs().Count() - 1).Text.contains(
            QLatin1String(c.Message)));
        const int last = w.PageControl()->count() - 1;
        EXPECT_FALSE(w.PageControl()->isTabEnabled(last));
        w.CancelDataChanges();
    }
}

using SetupPageTest = GapWindowTest;

TEST_F(SetupPageTest, ACountInclusionWithNoCountTakesOne)
{
    TfrmGapAnalysis& w = Open();
    TframeFedSetup* setup = w.SetupPage();
    setup->IncomeModelButton(rtmTaxWise)->click();
    QComboBox* inclusion = setup->TierInclusionEditor();
    ASSERT_FALSE(inclusion->isHidden());
    setup->TierCountEditor()->setValue(0);
    inclusion->setCurrentIndex(inclusion->findData(int(rdtmLowestCount)));
    emit inclusion->activated(inclusion->currentIndex());
    EXPECT_EQ(setup->TierCountEditor()->value(), 1);
    EXPECT_FALSE(setup->TierCountEditor()->isHidden());
    w.CancelDataChanges();
}

TEST_F(SetupPageTest, TheGlidePathButtonsAndKeysOpenTheGlidePathSettingsOnTheChosenPath)
{
    TfrmGapAnalysis& w = Open();
    TframeFedSetup* setup = w.SetupPage();
    w.RetireCalcs().GlidePaths().Add(7, QStringLiteral("Steady"), nullptr);
    setup->SetupChanged(TSetupChangedDataSet{scdGlidePath});
    QStringList asked;
    setup->OnEditSetup = [&](QObject*, const QString& aName, const QString& aDetails) { asked << aName + "=" + aDetails; };
    for (bool sideFund : {false, true}) {
        QComboBox* combo = setup->GlidePathEditor(sideFund);
        combo->setCurrentIndex(combo->findData(7));
        setup->GlidePathRowOf(sideFund)->findChild<QToolButton*>()->click();
    }
    // Enter with exactly Ctrl or exactly Alt in the master choice; plain Enter does nothing.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
                                       Qt::KeyboardModifiers(Qt::NoModifier)}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, mods);
        QApplication::sendEvent(setup->GlidePathEditor(false), &key);
    }
    EXPECT_EQ(asked, QStringList({"Glide Paths=7", "Glide Paths=7", "Glide Paths=7", "Glide Paths=7"}));
    // Without a choice the page opens on no path.
    asked.clear();
    setup->GlidePathEditor(false)->setCurrentIndex(-1);
    setup->GlidePathRowOf(false)->findChild<QToolButton*>()->click();
    EXPECT_EQ(asked, QStringList({"Glide Paths=0"}));
}
