#include "GapWindowFixture.h"

#include "engine/SocialSecurityAct.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/results/RetireResultTables.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accountbase/RetireActMgr.h"
#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedSetup.h"
#include "gap/input/FederalPerson.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/storage/SetupRetireTaxTables.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQNavBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

int TabOf(TfrmGapAnalysis& aWindow, const QString& aClassName)
{
    return aWindow.CalcPages().IndexOf(aWindow.PageOf(aClassName));
}

template <class T>
T* Page(TfrmGapAnalysis& aWindow, const char* aClassName)
{
    return dynamic_cast<T*>(aWindow.PageOf(QLatin1String(aClassName)));
}

void Edit(QDoubleSpinBox* aEditor, double aValue)
{
    aEditor->setValue(aValue);
    emit aEditor->editingFinished();
}

void Edit(QDateEdit* aEditor, const QDate& aValue)
{
    aEditor->setDate(aValue);
    emit aEditor->editingFinished();
}

} // namespace

// --- the page registry

TEST(GapPageRegistry, OrdersByPageOrderWhateverTheRegistrationOrderAndKeepsTiesInTheirOrder)
{
    auto info = [](const char* aName, int aOrder) {
        TAdvPensionClassInfo i;
        i.ClassName = QLatin1String(aName);
        i.Order = aOrder;
        return i;
    };
    const TAdvPensionClassInfo a = info("A", 10), b = info("B", 20), c1 = info("C1", 30), c2 = info("C2", 30),
                               d = info("D", 100);
    const std::vector<std::vector<const TAdvPensionClassInfo*>> orders = {
        {&a, &b, &c1, &c2, &d}, {&d, &c1, &c2, &b, &a}, {&c1, &a, &d, &c2, &b}};
    for (const auto& order : orders) {
        TframeBaseAdvPensionClasses list;
        for (const TAdvPensionClassInfo* c : order)
            list.Add(c);
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names << list.Items(i)->ClassName;
        EXPECT_EQ(names, QStringList({"A", "B", "C1", "C2", "D"}));
    }
}

TEST(GapPageRegistry, DefaultTabShortcutsAreKeysAKeyboardHas)
{
    const TAdvPensionClassInfo plain;
    const struct
    {
        int Position;
        QKeySequence Expected;
    } cases[] = {{0, QKeySequence(Qt::ALT | Qt::Key_1)},
                 {8, QKeySequence(Qt::ALT | Qt::Key_9)},
                 {9, QKeySequence(Qt::ALT | Qt::Key_0)},
                 {10, QKeySequence()}};
    for (const auto& c : cases)
        EXPECT_EQ(plain.Shortcut(c.Position), c.Expected) << c.Position;
    EXPECT_EQ(TframeFederalCalcs::ClassInfo()->Shortcut(11), QKeySequence(Qt::CTRL | Qt::Key_F10));
}

TEST(GapPageRegistry, TheWindowIsACalculatorOfTheRibbon)
{
    const TCalculateFormClassInfo* c = CalcFormClassList().ByName(QStringLiteral("TfrmGapAnalysis"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Gap Analysis");
    EXPECT_EQ(c->KeyTip, "G");
    EXPECT_EQ(c->CalcType, tctGapAnalysis);
    EXPECT_EQ(c->ShortCut, QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(c->CalculatorOrder, 100);
}

// --- loading, editing and saving the stored couple

TEST_F(GapWindowTest, TheStoredCoupleShowsOnTheSetupAndPersonPages)
{
    TfrmGapAnalysis& w = Open();
    EXPECT_EQ(w.PageControl()->tabText(0), "Setup");
    auto* setup = w.SetupPage();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->SpouseButton(true)->isChecked());
    EXPECT_TRUE(setup->IncomeModelButton(rtmTaxWise)->isChecked() || !setup->IncomeModelButton(rtmTaxWise)->isVisibleTo(setup));

    auto* client = Page<TframeFederalPerson>(w, "TframeFedClient");
    auto* spouse = Page<TframeFederalPerson>(w, "TframeFedSpouse");
    ASSERT_NE(client, nullptr);
    ASSERT_NE(spouse, nullptr);
    EXPECT_EQ(w.PageControl()->tabText(TabOf(w, "TframeFedClient")), "Pat");
    EXPECT_EQ(w.PageControl()->tabText(TabOf(w, "TframeFedSpouse")), "Sam");
    EXPECT_EQ(client->DOBEditor()->date(), QDate(1964, 12, 10));
    EXPECT_EQ(client->RetireAgeEditor()->value(), 62);
    EXPECT_EQ(client->RetireMonthEditor()->currentData().toInt(), 12);
    EXPECT_DOUBLE_EQ(client->IncomeEditor()->value(), 10000.0);
    EXPECT_EQ(spouse->DOBEditor()->date(), QDate(1964, 12, 5));

    // What the analysis received from the rows.
    TRetirePerson& p = w.RetireCalcs().Client();
    EXPECT_EQ(p.DOE(), SampleDate(1997, 1, 1));
    EXPECT_EQ(p.RetireDate(), SampleDate(2026, 12, 31));
    EXPECT_NEAR(p.RetireYOS(), 30.0, 0.01);
    EXPECT_TRUE(w.RetireCalcs().HasSpouse());
    EXPECT_EQ(w.RetireCalcs().Spouse().DOB(), SampleDate(1964, 12, 5));
    EXPECT_EQ(p.SocialSecurity().ManualValue(), Currency(2000.0));
    EXPECT_FALSE(w.GetDataChanged());
}

TEST_F(GapWindowTest, AnEditOfThePayMarksTheWindowChangedAndTheMainWindowsSaveStoresIt)
{
    TfrmGapAnalysis& w = Open();
    auto* client = Page<TframeFederalPerson>(w, "TframeFedClient");
    ASSERT_NE(client, nullptr);
    Edit(client->IncomeEditor(), 11000);
    EXPECT_TRUE(w.GetDataChanged());
    EXPECT_EQ(w.RetireCalcs().Client().PayrollIncome(), Currency(11000.0));
    SaveThroughMainWindow();
    EXPECT_FALSE(w.GetDataChanged());
    EXPECT_DOUBLE_EQ(Value("select PaycheckValue from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", {Client})
                         .toDouble(),
                     11000.0);

    FreeDmMaster();
    dmMaster().LoadFile(Client);
    TfrmGapAnalysis& again = Open();
    EXPECT_DOUBLE_EQ(Page<TframeFederalPerson>(again, "TframeFedClient")->IncomeEditor()->value(), 11000.0);
}

TEST_F(GapWindowTest, AnUntouchedOpenAndSaveLeavesEveryRowAsItWas)
{
    const QStringList persons = Rows("PersonInfo", "Client_ID = :id");
    const QStringList pension = Rows("PensionInfo", "Client_ID = :id");
    const QStringList client = Rows("ClientInfo", "Client_ID = :id");
    const QStringList socialSecurity = Rows("SocialSecurityInfo", "Client_ID = :id");
    ASSERT_EQ(persons.size(), 2);
    ASSERT_EQ(pension.size(), 1);
    TfrmGapAnalysis& w = Open();
    // Walk every tab, as an adviser would before saving.
    for (int i = 0; i < w.PageControl()->count(); ++i)
        if (w.PageControl()->isTabEnabled(i))
            w.SetActiveTab(i);
    SaveThroughMainWindow();
    Window.reset();
    EXPECT_EQ(Rows("PersonInfo", "Client_ID = :id"), persons);
    EXPECT_EQ(Rows("PensionInfo", "Client_ID = :id"), pension);
    EXPECT_EQ(Rows("ClientInfo", "Client_ID = :id"), client);
    // Looking for stored claiming scenarios adds no Social Security row.
    EXPECT_EQ(Rows("SocialSecurityInfo", "Client_ID = :id"), socialSecurity);
}

TEST_F(GapWindowTest, AFirstTimeClientsSavingsEditIsStoredWithoutWaiting)
{
    // A client never opened in the Gap Analysis has no pension row yet.
    const int fresh = AddClient("Nolan", "Kim");
    int actID = 0;
    ASSERT_EQ(Count("select count(*) from PensionInfo where Client_ID = :P1", {fresh}), 0);
    {
        TSavingsActs acts(nullptr);
        TdmSavingsActs store(DB(), nullptr, true);
        TSavingsAct* act = store.AddSavingsAct(fresh, acts, QStringLiteral("Kim IRA"), actID);
        act->SetBalance(Currency(5000.0));
        store.UpdateFullSavingsAct(*act);
    }
    FreeDmMaster();
    dmMaster().LoadFile(fresh);
    {
        // A birth date, without which the person page holds back the later tabs.
        TFBDataSet& person = dmMaster().GetCSDataset(csClient);
        ASSERT_FALSE(person.IsEmpty());
        person.Edit();
        person.FieldByName(QStringLiteral("DOB")).SetAsDateTime(DateTime::EncodeDate(1970, 3, 15));
        person.Post();
    }
    TfrmGapAnalysis& w = Open();
    EXPECT_EQ(Count("select count(*) from PensionInfo where Client_ID = :P1", {fresh}), 1);
    auto* other = Page<TframeFedOtherActs>(w, "TframeFedOtherActs");
    ASSERT_NE(other, nullptr);
    w.SetActiveTab(TabOf(w, "TframeFedOtherActs"));
    ASSERT_EQ(w.ActivePage(), other);
    other->OtherActs()->UpdateControls();
    QApplication::processEvents();
    TActTypeControls* ctrls = other->OtherActs()->ControlsOf(QStringLiteral("TframePenCashFlowSavings"));
    ASSERT_NE(ctrls, nullptr);
    other->OtherActs()->NavBar()->SetActiveGroup(ctrls->Group);
    QApplication::processEvents();
    if (ctrls->List->OnActivate)
        ctrls->List->OnActivate(ctrls->List);
    // The editor finishes its creation from the event loop.
    QApplication::processEvents();
    auto* savings = dynamic_cast<TframePenCashFlowSavings*>(other->OtherActs()->ActiveEditor());
    ASSERT_NE(savings, nullptr);
    ASSERT_NE(w.RetireCalcs().SavingsActs().ByID(actID), nullptr);
    savings->LoadAccount(actID);
    ASSERT_DOUBLE_EQ(savings->BalanceEditor()->value(), 5000.0);
    savings->BalanceEditor()->setValue(6500);
    emit savings->BalanceEditor()->editingFinished();
    EXPECT_EQ(w.RetireCalcs().SavingsActs().ByID(actID)->Balance(), Currency(6500.0));
    EXPECT_DOUBLE_EQ(Value("select Balance from SavingsInfo where Client_ID = :P1", {fresh}).toDouble(), 6500.0);
    SaveThroughMainWindow();
    EXPECT_DOUBLE_EQ(Value("select Balance from SavingsInfo where Client_ID = :P1", {fresh}).toDouble(), 6500.0);
}

// The household's own bracket schedule is a row of the adviser's schedules;
// the analysis chooses it by that row's key, not the household's.
TEST_F(GapWindowTest, TheFederalCouplesOwnScheduleComesBackAfterASaveAndReopen)
{
    RegisterRetireTaxTablesSetup();
    TSetupRetireTaxTables& setup = RetireTaxTablesSetup();
    TMemIniFile settings;
    setup.LoadSettings(settings);
    SetRetireCustomTaxModels([&setup](TTaxTableType aType) -> const TCustomTaxTableModels* {
        return aType == tttState ? &setup.StateTables() : &setup.FedTables();
    });
    struct TResetModels
    {
        ~TResetModels() { SetRetireCustomTaxModels({}); }
    } reset;
    const int stored = Value("select FedTaxCustomTable_ID from PensionInfo where Client_ID = :P1", {Client}).toInt();
    ASSERT_EQ(setup.FedTables().Count(), 1);
    EXPECT_EQ(setup.FedTables()[0].ID(), stored);
    EXPECT_NE(stored, SampleTaxScheduleID);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "reopened after a save");
        TfrmGapAnalysis& w = Open();
        const TRetireIncomeDollarModel& dollar = w.RetireCalcs().RetireValues().IncomeModels().DollarModel();
        EXPECT_EQ(dollar.FedTaxMethod(), ftmCustomModel);
        EXPECT_EQ(dollar.FedTaxModelID(), stored);
        const TCustomTaxTableModel* model = setup.FedTables().ByID(dollar.FedTaxModelID());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Year(), 2026);
        // An edit elsewhere makes the save write the pension row.
        Edit(Page<TframeFederalPerson>(w, "TframeFedClient")->IncomeEditor(), 10500 + pass);
        SaveThroughMainWindow();
        EXPECT_EQ(Value("select FedTaxMethod_ID from PensionInfo where Client_ID = :P1", {Client}).toInt(),
                  int(ftmCustomModel));
        EXPECT_EQ(Value("select FedTaxCustomTable_ID from PensionInfo where Client_ID = :P1", {Client}).toInt(), stored);
        FreeDmMaster();
        dmMaster().LoadFile(Client);
    }
}

// The private couple's order names its IRAs by the ids of their stored rows:
// the accounts the analysis loads are drawn in the adviser's order.
TEST_F(GapWindowTest, ThePrivateCouplesDistributionOrderNamesTheLoadedAccounts)
{
    // Another client's accounts come first, so the couple's rows get ids the
    // household's accounts do not have.
    for (const char* name : {"First IRA", "Second IRA", "Third IRA"}) {
        TSavingsActs acts(nullptr);
        int id = 0;
        TdmSavingsActs(DB(), nullptr, true).AddSavingsAct(Client, acts, QLatin1String(name), id);
    }
    const int couple = AddClient("Hale", "Lee", "Ann");
    StorePrivateCouple(DB(), couple);
    const auto household = MakePrivateCouple();
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "reopened after a save");
        TfrmGapAnalysis& w = Open();
        TRetireCalcs& calcs = w.RetireCalcs();
        TframePenCashFlowSavings::ClassInfo().LoadAccounts(*w.PenData(), calcs);
        auto nameOf = [&](const char* aAccount) {
            for (const TSavingsAct* act : calcs.SavingsActs())
                if (act->Name() == QLatin1String(aAccount))
                    return act->InternalName();
            return QString();
        };
        const QStringList expected = {nameOf("Spouse IRA"), nameOf("Client IRA"), household->Spouse401k->InternalName(),
                                      household->Client401k->InternalName()};
        ASSERT_FALSE(expected[0].isEmpty());
        ASSERT_FALSE(expected[1].isEmpty());
        EXPECT_NE(expected[0], household->SpouseIRA->InternalName());
        EXPECT_NE(expected[1], household->ClientIRA->InternalName());
        const TRetireDateActPriorties& years = calcs.RetireValues().DistMgr().TaxNeutral().Years();
        ASSERT_EQ(years.Count(), 1);
        EXPECT_EQ(years.Items(0).Acts(), expected);
        Edit(Page<TframeFederalPerson>(w, "TframeFedClient")->IncomeEditor(), 9100 + pass);
        SaveThroughMainWindow();
        FreeDmMaster();
        dmMaster().LoadFile(couple);
    }
}

// The stored private couple opens with each spouse's 401(k) as the plan, so
// the Gap Analysis gives the figures the projection's tests work out by hand
// for the household (tests/engine/projection/households/SampleHouseholdsTest.cpp).
TEST_F(GapWindowTest, ThePrivateCouplesPlansAreTheir401ksAndGiveTheHandWorkedShortfall)
{
    const int couple = AddClient("Hale", "Lee", "Ann");
    StorePrivateCouple(DB(), couple);
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    TfrmGapAnalysis& w = Open();
    TRetireCalcs& calcs = w.RetireCalcs();
    ASSERT_TRUE(calcs.HasSpouse());
    for (TClientSpouse cs : {csClient, csSpouse}) {
        SCOPED_TRACE(int(cs));
        const TRetirePerson& p = calcs.Persons(cs);
        ASSERT_NE(p.DCAct(), nullptr) << "a 401(k) plan";
        EXPECT_EQ(p.DCAct()->ActBalance(), Currency(cs == csClient ? 90000 : 40000));
        EXPECT_EQ(p.DCAct()->Payout().PayoutMethod(), rpmAsNeeded);
    }
    EXPECT_EQ(calcs.Settings().TaxMethod(), rtmFlatTax);
    TRetireSavingValues& values = calcs.RetireValues();
    EXPECT_EQ(values.Totals().Shortfall(), Currency(59600));
    EXPECT_EQ(values.Totals().TaxesPaid(), Currency(46800));
    EXPECT_EQ(values.SavingsNeededPreTax(), Currency(74500));
}

// --- which tabs are offered

// Opened from code as much as by a click, the Other Accounts page shows
// beside its lists the editor of the account selected in them, never an
// editor of a kind the household has none of (the ESOP editor is made first).
TEST_F(GapWindowTest, TheOtherAccountsPageShowsTheSelectedAccountsEditorHoweverItIsOpened)
{
    const int couple = AddClient("Hale", "Lee", "Ann");
    StorePrivateCouple(DB(), couple);
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    TfrmGapAnalysis& w = Open();
    auto* other = Page<TframeFedOtherActs>(w, "TframeFedOtherActs");
    ASSERT_NE(other, nullptr);
    w.SetActiveTab(TabOf(w, "TframeFedOtherActs"));
    QApplication::processEvents();
    TframeOtherActs* acts = other->OtherActs();
    TActTypeControls* esop = acts->ControlsOf(QStringLiteral("TframeESOPs"));
    ASSERT_NE(esop, nullptr);
    ASSERT_NE(esop->Editor, nullptr) << "the ESOP editor is made with the lists";
    TframeBaseCFE* shown = acts->ActiveEditor();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, esop->Editor);
    EXPECT_TRUE(esop->Editor->isHidden());
    TActTypeControls* ctrls = acts->ControlsOf(shown->ClassName());
    ASSERT_NE(ctrls, nullptr);
    ASSERT_NE(ctrls->List, nullptr);
    EXPECT_TRUE(ctrls->List->HasActs());
    EXPECT_EQ(shown->AccountID(), ctrls->List->FocusedActID());
    EXPECT_FALSE(shown->isHidden());
}

TEST_F(GapWindowTest, AnErrorLocksTheLaterTabsWarningsDoNotAndTheFixUnlocksThem)
{
    TfrmGapAnalysis& w = Open();
    const int clientTab = TabOf(w, "TframeFedClient");
    const int calcsTab = TabOf(w, "TframeFederalCalcs");
    auto* client = Page<TframeFederalPerson>(w, "TframeFedClient");
    ASSERT_TRUE(w.PageControl()->isTabEnabled(calcsTab));
    w.SetActiveTab(clientTab);

    const struct
    {
        QDate DOB;
        bool LaterTabsEnabled;
    } cases[] = {{QDate(1919, 12, 31), false}, {QDate(1964, 12, 10), true}, {QDate(2012, 1, 1), false},
                 {QDate(1964, 12, 10), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DOB.toString().toStdString());
        Edit(client->DOBEditor(), c.DOB);
        QApplication::processEvents();
        EXPECT_EQ(client->DataOkay(), c.LaterTabsEnabled);
        for (int i = clientTab + 1; i < w.PageControl()->count(); ++i)
            if (w.PageControl()->isTabVisible(i)) {
                EXPECT_EQ(w.PageControl()->isTabEnabled(i), c.LaterTabsEnabled) << w.PageControl()->tabText(i).toStdString();
            }
        EXPECT_TRUE(w.PageControl()->isTabEnabled(0));
    }
    // The error names the range, which follows today.
    Edit(client->DOBEditor(), QDate(1919, 12, 31));
    QStringList texts;
    for (int i = 0; i < client->ErrorMsgs().Count(); ++i)
        texts << client->ErrorMsgs().Items(i).Text;
    ASSERT_GE(client->ErrorMsgs().Count(), 1);
    EXPECT_EQ(texts.value(0),
              QStringLiteral("Date of birth is out of range (must be between %1 and %2)")
                  .arg(QLocale().toString(QDate(1920, 1, 1), QLocale::ShortFormat),
                       QLocale().toString(QDate(2008, 12, 15), QLocale::ShortFormat)));
    // Assigned anyway, the birth date is raised to the first allowed one.
    client->AssignCalcValues();
    EXPECT_EQ(w.RetireCalcs().Client().DOB(), SampleDate(1920, 1, 1));
}

// Printing is there while the Calculations tab can be reached: not once the
// window has shown for a client whose data lock that tab, and again once fixed.
TEST_F(GapWindowTest, PrintingIsAvailableOnlyWhileTheCalculationsTabCanBeReached)
{
    TfrmGapAnalysis& w = Open();
    const int calcsTab = TabOf(w, "TframeFederalCalcs");
    auto* client = Page<TframeFederalPerson>(w, "TframeFedClient");
    w.SetActiveTab(TabOf(w, "TframeFedClient"));
    Edit(client->DOBEditor(), QDate(1919, 12, 31));
    QApplication::processEvents();
    ASSERT_FALSE(w.PageControl()->isTabEnabled(calcsTab));
    EXPECT_FALSE(w.PrintAvailable());

    int told = 0;
    w.OnPrintStatusChanged = [&told](TfrmZARQPrintable*) { ++told; };
    w.show();
    // The window's first-show work makes the expand button.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.findChild<QToolButton*>(QStringLiteral("btnCalcsExpand")) != nullptr; }, 3000));
    QApplication::processEvents();
    EXPECT_FALSE(w.PrintAvailable()) << "the Calculations tab is locked";

    told = 0;
    Edit(client->DOBEditor(), QDate(1964, 12, 10));
    QApplication::processEvents();
    ASSERT_TRUE(w.PageControl()->isTabEnabled(calcsTab));
    EXPECT_TRUE(w.PrintAvailable());
    EXPECT_GE(told, 1);
    w.hide();
}

TEST_F(GapWindowTest, WithoutTheSpouseTheSpouseTabIsHiddenOrDisabledAsTheSettingSays)
{
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        Config().Get<TPensionConfig>().GapAnalysisHideDisabledPages = hide;
        TfrmGapAnalysis& w = Open();
        const int spouseTab = TabOf(w, "TframeFedSpouse");
        TframeFedSetup* setup = w.SetupPage();
        setup->SpouseButton(false)->click();
        EXPECT_FALSE(w.RetireCalcs().HasSpouse());
        EXPECT_EQ(w.PageControl()->isTabVisible(spouseTab), !hide);
        EXPECT_FALSE(w.PageControl()->isTabEnabled(spouseTab));
        EXPECT_TRUE(w.GetDataChanged());
        setup->SpouseButton(true)->click();
        EXPECT_TRUE(w.PageControl()->isTabVisible(spouseTab));
        EXPECT_TRUE(w.PageControl()->isTabEnabled(spouseTab));
        w.CancelDataChanges();
    }
}

TEST_F(GapWindowTest, SetupsChoicesDecideWhichPagesAreOffered)
{
    TfrmGapAnalysis& w = Open();
    TframeFedSetup* setup = w.SetupPage();
    const int bucketTab = TabOf(w, "TframeFedBucketStrategy");
    // The bucket switch offers the page the bucket-strategy window fills.
    setup->IncomeModelButton(rtmNone)->click();
    setup->BucketBox()->click();
    EXPECT_TRUE(w.RetireCalcs().ActMgr().Transfers().GetHasTransfers());
    EXPECT_TRUE(w.PageControl()->isTabVisible(bucketTab));
    // Average tax hides the bucket switch and turns the transfers off.
    setup->IncomeModelButton(rtmFlatTax)->click();
    EXPECT_FALSE(setup->BucketBox()->isVisibleTo(setup));
    EXPECT_FALSE(w.RetireCalcs().ActMgr().Transfers().GetHasTransfers());
    EXPECT_EQ(w.RetireCalcs().Settings().TaxMethod(), rtmFlatTax);
    EXPECT_FALSE(w.PageControl()->isTabVisible(bucketTab));
    SaveThroughMainWindow();
    EXPECT_EQ(Value("select IncomeNeedsMethod_ID from PensionInfo where Client_ID = :P1", {Client}).toInt(), 2);
}

// --- the settings change notice

namespace {

class TRecordingGapWindow : public TfrmGapAnalysis
{
public:
    QStringList Calls;
    void UpdatePageControlPages() override
    {
        Calls << QStringLiteral("tabs");
        TfrmGapAnalysis::UpdatePageControlPages();
    }

protected:
    void LoadGlidePaths() override
    {
        Calls << QStringLiteral("glide paths");
        TfrmGapAnalysis::LoadGlidePaths();
    }
    void AssignMarketHitSettings() override
    {
        Calls << QStringLiteral("market hit");
        TfrmGapAnalysis::AssignMarketHitSettings();
    }
    void AssignRetireDistSettings() override
    {
        Calls << QStringLiteral("retire dist");
        TfrmGapAnalysis::AssignRetireDistSettings();
    }
    void AssignDefaultDistPriorities() override
    {
        Calls << QStringLiteral("priorities");
        TfrmGapAnalysis::AssignDefaultDistPriorities();
    }
};

} // namespace

TEST_F(GapWindowTest, ASettingsChangeRunsEachReactionOnceInOrderThenEvaluatesTheTabsOnce)
{
    TRecordingGapWindow w;
    ASSERT_TRUE(w.LoadClient());
    w.Calls.clear();
    w.SetupDataChanged(TSetupChangedDataSet{scdRetireActDistPriority, scdRetireDist, scdGapMarketHit, scdGlidePath,
                                            scdRetireValues});
    EXPECT_EQ(w.Calls, QStringList({"glide paths", "market hit", "retire dist", "priorities", "tabs"}));
    w.Calls.clear();
    w.SetupDataChanged(TSetupChangedDataSet{scdWordList});
    EXPECT_EQ(w.Calls, QStringList({"tabs"}));
}
