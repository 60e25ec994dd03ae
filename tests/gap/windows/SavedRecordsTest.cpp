// A record stored for the first time takes its row's key: the analysis, the
// editors and the result pages follow it at once, whatever tab shows.
// The single teacher of the sample households needs 5,000 a month for 36
// months and is short 8,064.12 in all, 224 on average; her 403(b) of 60,000
// (no growth, a flat 10 % tax) gives 54,000 after tax whenever it is drawn.

#include "GapWindowFixture.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "gap/accounts/esop/ESOPHoldData.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/buckets/AllocFunding.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/FieldLinks.h"
#include "gap/input/GapSpecialExpenses.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/scenarios/GapScenarioList.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/needs/RetireCustomExpenses.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/ZARQNavBar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRegularExpression>

namespace {

class SavedRecordsTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Client = AddClient("Lane", "Kim");
        StoreSingleTeacher(DB(), Client);
        dmMaster().LoadFile(Client);
        dmMaster().UpdatePensionPlanList();
    }
    int Tab(const char* aClass) const { return Window->CalcPages().IndexOf(Window->PageOf(QLatin1String(aClass))); }
    // The window as an adviser leaves it after a look at the General Overview.
    TfrmDBCalcGeneralOverview* OpenOverview()
    {
        Open().AfterShowDelayed();
        return OpenOverviewOnThisWindow();
    }
    // The Calculations tab of the window shown.
    TfrmDBCalcGeneralOverview* OpenOverviewOnThisWindow()
    {
        TfrmGapAnalysis& w = *Window;
        w.SetActiveTab(Tab("TframeFederalCalcs"));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("General Overview"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBCalcGeneralOverview*>(calcs->ActiveCalculator());
    }
    TframePenCashFlowSavings* SavingsEditor()
    {
        Window->SetActiveTab(Tab("TframeFedOtherActs"));
        auto* other = dynamic_cast<TframeFedOtherActs*>(Window->ActivePage());
        if (!other)
            return nullptr;
        other->OtherActs()->UpdateControls();
        QApplication::processEvents();
        TActTypeControls* ctrls = other->OtherActs()->ControlsOf(QStringLiteral("TframePenCashFlowSavings"));
        if (!ctrls)
            return nullptr;
        other->OtherActs()->NavBar()->SetActiveGroup(ctrls->Group);
        QApplication::processEvents();
        if (ctrls->List->OnActivate)
            ctrls->List->OnActivate(ctrls->List);
        QApplication::processEvents();
        return dynamic_cast<TframePenCashFlowSavings*>(other->OtherActs()->ActiveEditor());
    }
    static void Type(QDoubleSpinBox* aEditor, double aValue)
    {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
    }
    TfrmGapScenarios* ScenarioEditor() const
    {
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(Window->PageOf(QStringLiteral("TframeFederalCalcs")));
        return calcs ? dynamic_cast<TfrmGapScenarios*>(calcs->ScenarioEditor()) : nullptr;
    }
    // The scenarios as the client's stored analysis settings hold them.
    static std::unique_ptr<TGapScenarioList> StoredScenarios(const TMemIniFile& aSettings)
    {
        auto list = std::make_unique<TGapScenarioList>();
        list->LoadData(aSettings, nullptr);
        return list;
    }
    QStringList SavingsRows() { return Rows("SavingsInfo", "Client_ID = :id"); }
    void DeleteSavingsRow(int aID)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "delete from SavingsInfo where Savings_ID = :id");
        q.ParamByName("id").SetInteger(aID);
        q.Execute();
        tx->Commit();
    }
};

} // namespace

// 250 a month more from retirement on: 36 x 250 = 9,000 more short, 250 more
// on average, as the 403(b) gives the same 54,000 whenever it runs out.
TEST_F(SavedRecordsTest, ANewSpecialExpenseSavedOnTheIncomePageIsInTheResultPageAtOnce)
{
    TfrmDBCalcGeneralOverview* overview = OpenOverview();
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->Values().ShortfallAllYears, QStringLiteral("$224"));

    Window->SetActiveTab(Tab("TframeFedRetireIncomes"));
    auto* income = dynamic_cast<TframeFedRetireIncomes*>(Window->ActivePage());
    ASSERT_NE(income, nullptr);
    TGapSpecialExpensesEditor& editor = income->SpecialExpenseEditor();
    TSpecialExpenseItem& added = editor.AddItem();
    added.StartMethod = resmRetirement;
    added.EndMethod = seemOwnersLife;
    added.Value = Currency(250);
    editor.OnDataChanged();
    const int unsaved = added.ID();
    ASSERT_LT(unsaved, 0);

    SaveThroughMainWindow();
    ASSERT_GT(added.ID(), 0);
    const TRetireCustomExpenses& custom =
        Window->RetireCalcs().RetireValues().IncomeModels().ActiveModel()->CustomExpenses();
    ASSERT_EQ(custom.Count(), 1);
    EXPECT_NE(custom.ByID(added.ID()), nullptr) << "the analysis holds the expense by its stored id";
    EXPECT_EQ(custom.ByID(unsaved), nullptr);
    EXPECT_EQ(Window->ActivePage(), income) << "the Calculations page was not visited";
    EXPECT_FALSE(overview->Dirty());
    EXPECT_EQ(overview->Values().ShortfallAllYears, QStringLiteral("$474"));

    // A fresh window on the stored client shows the same.
    TfrmDBCalcGeneralOverview* again = OpenOverview();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Values().ShortfallAllYears, QStringLiteral("$474"));
}

// Another window deleted the 403(b)'s row: the editor's save stores it in a
// new row. At 100,000 (90,000 after tax) it covers the whole 8,064.12.
TEST_F(SavedRecordsTest, ASavingsAccountStoredInANewRowGoesOnUnderThatRowsKey)
{
    TfrmDBCalcGeneralOverview* overview = OpenOverview();
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->Values().ShortfallAllYears, QStringLiteral("$224"));
    TframePenCashFlowSavings* savings = SavingsEditor();
    ASSERT_NE(savings, nullptr);
    TSavingsActs& acts = Window->RetireCalcs().SavingsActs();
    ASSERT_EQ(acts.Count(), 1);
    TSavingsAct* act = acts[0];
    const int oldID = act->ActID();
    savings->LoadAccount(oldID);
    DeleteSavingsRow(oldID);
    ASSERT_TRUE(SavingsRows().isEmpty());

    Type(savings->BalanceEditor(), 100000);
    ASSERT_EQ(SavingsRows().size(), 1);
    const int newID = Value("select Savings_ID from SavingsInfo where Client_ID = :P1", {Client}).toInt();
    ASSERT_NE(newID, oldID);
    EXPECT_EQ(act->ActID(), newID) << "the analysis' account takes the row's key";
    EXPECT_EQ(acts.ByID(newID), act);
    EXPECT_EQ(savings->AccountID(), newID);
    EXPECT_EQ(overview->Values().ShortfallAllYears, QStringLiteral("$0"));

    // The next edit reaches the same row.
    Type(savings->BalanceEditor(), 110000);
    ASSERT_EQ(SavingsRows().size(), 1);
    EXPECT_EQ(Value("select Savings_ID from SavingsInfo where Client_ID = :P1", {Client}).toInt(), newID);
    EXPECT_DOUBLE_EQ(Value("select Balance from SavingsInfo where Client_ID = :P1", {Client}).toDouble(), 110000.0);
    EXPECT_EQ(act->Balance(), Currency(110000));
}

// The private couple's adviser drew the IRAs first (the spouse's, then the
// client's) and sends the client IRA's tax transfer and retirement transfer
// into and from the spouse IRA; the bucket funding order lists it first. Another
// session deleted the spouse IRA's row: stored again in a new row under a
// new key, it keeps its place in all of them, in the analysis and stored.
TEST_F(SavedRecordsTest, ASavingsAccountStoredInANewRowKeepsItsPlaceInTheOrdersAndTransfersNamingIt)
{
    const int couple = AddClient("Hale", "Lee", "Ann");
    StorePrivateCouple(DB(), couple);
    const int spouseID = Value("select Savings_ID from SavingsInfo where Client_ID = :P1 and Fund_Name = 'Spouse IRA'",
                               {couple}).toInt();
    const int clientID = Value("select Savings_ID from SavingsInfo where Client_ID = :P1 and Fund_Name = 'Client IRA'",
                               {couple}).toInt();
    ASSERT_GT(spouseID, 0);
    ASSERT_GT(clientID, 0);
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "update SavingsInfo set TargetAct = :target, RetireTransSourceUniqueName = :source "
                            "where Savings_ID = :id");
        q.ParamByName("target").SetString(QStringLiteral("TSavingsAct_%1S").arg(spouseID));
        q.ParamByName("source").SetString(QStringLiteral("TSavingsAct_%1").arg(spouseID));
        q.ParamByName("id").SetInteger(clientID);
        q.Execute();
        // The bucket strategy's funding order: the spouse IRA, then the client IRA.
        TFBStatement b(*tx, "update PensionInfo set INCOMEBUCKETS = :text where Client_ID = :id");
        b.ParamByName("text").SetString(QStringLiteral("[ActsForAllocs]\nTSavingsAct_%1=1\nTSavingsAct_%2=1\n"
                                                       "[ActAllocOrder]\nCount=2\nItem_0=TSavingsAct_%1\n"
                                                       "Item_1=TSavingsAct_%2\n[ActAvailability]\nTSavingsAct_%1=2\n")
                                            .arg(spouseID)
                                            .arg(clientID));
        b.ParamByName("id").SetInteger(couple);
        b.Execute();
        tx->Commit();
    }
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    Client = couple;
    Open();
    TframePenCashFlowSavings* savings = SavingsEditor();
    ASSERT_NE(savings, nullptr);
    TRetireCalcs& calcs = Window->RetireCalcs();
    TSavingsAct* spouseIRA = calcs.SavingsActs().ByID(spouseID);
    TSavingsAct* clientIRA = calcs.SavingsActs().ByID(clientID);
    ASSERT_NE(spouseIRA, nullptr);
    ASSERT_NE(clientIRA, nullptr);
    const QString oldName = spouseIRA->InternalName();
    const QString oldUnique = spouseIRA->UniqueName();
    const TRetireDateActPriorties& order = calcs.RetireValues().DistMgr().TaxNeutral().Years();
    ASSERT_EQ(order.Count(), 1);
    ASSERT_EQ(order.Items(0).Acts().value(0), oldName);
    ASSERT_EQ(clientIRA->TaxTransferTargetInternalName(), oldName);
    ASSERT_EQ(clientIRA->GetRetireTransfer().SourceNames(), QStringList{oldUnique});
    TMemIniFile& buckets = Window->PenData()->RetireAllocActs();
    ASSERT_EQ(buckets.ReadString(TAllocFundingLists::SecActAllocOrder, QStringLiteral("Item_0"), QString()), oldUnique);

    savings->LoadAccount(spouseID);
    DeleteSavingsRow(spouseID);
    Type(savings->BalanceEditor(), 25000);
    const int newID = spouseIRA->ActID();
    ASSERT_NE(newID, spouseID);
    const QString newName = spouseIRA->InternalName();
    const QString newUnique = spouseIRA->UniqueName();
    ASSERT_EQ(newName, QStringLiteral("TSavingsAct_%1S").arg(newID));

    EXPECT_EQ(order.Items(0).Acts().value(0), newName) << "the spouse IRA is still drawn first";
    EXPECT_FALSE(order.Items(0).Acts().contains(oldName, Qt::CaseInsensitive));
    EXPECT_EQ(clientIRA->TaxTransferTargetInternalName(), newName);
    EXPECT_EQ(clientIRA->GetRetireTransfer().SourceNames(), QStringList{newUnique});
    EXPECT_EQ(Value("select TargetAct from SavingsInfo where Savings_ID = :P1", {clientID}).toString(), newName);
    EXPECT_EQ(Value("select RetireTransSourceUniqueName from SavingsInfo where Savings_ID = :P1", {clientID}).toString(),
              newUnique);
    EXPECT_FALSE(buckets.ValueExists(TAllocFundingLists::SecActsForAllocs, oldUnique));
    EXPECT_TRUE(buckets.ValueExists(TAllocFundingLists::SecActsForAllocs, newUnique));
    EXPECT_EQ(buckets.ReadString(TAllocFundingLists::SecActAllocOrder, QStringLiteral("Item_0"), QString()), newUnique);
    EXPECT_EQ(buckets.ReadInteger(TAllocFundingLists::SecActAvailability, newUnique, 0), 2);

    // Saved and opened again: the stored order and transfers name the loaded
    // account. (Without buckets the save keeps no funding lists.)
    SaveThroughMainWindow();
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    TfrmGapAnalysis& again = Open();
    TRetireCalcs& reloaded = again.RetireCalcs();
    TframePenCashFlowSavings::ClassInfo().LoadAccounts(*again.PenData(), reloaded);
    const TSavingsAct* loadedSpouse = reloaded.SavingsActs().ByID(newID);
    TSavingsAct* loadedClient = reloaded.SavingsActs().ByID(clientID);
    ASSERT_NE(loadedSpouse, nullptr);
    ASSERT_NE(loadedClient, nullptr);
    ASSERT_EQ(loadedSpouse->InternalName(), newName);
    const TRetireDateActPriorties& stored = reloaded.RetireValues().DistMgr().TaxNeutral().Years();
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.Items(0).Acts().value(0), newName);
    EXPECT_EQ(loadedClient->TaxTransferTargetInternalName(), newName);
    EXPECT_EQ(loadedClient->GetRetireTransfer().SourceNames(), QStringList{newUnique});
}

// Each person's ESOP names the account its funds are deposited into by its
// unique name, in the person's PensionCustomData: the spouse's names the
// spouse IRA, the client's the client IRA. Stored again in a new row, the
// spouse IRA is the one the spouse's ESOP names, stored, on the ESOP page
// and in the analysis, and the rest of the text stays as it was.
TEST_F(SavedRecordsTest, ASavingsAccountStoredInANewRowStaysTheESOPsDepositAccount)
{
    const int couple = AddClient("Hale", "Lee", "Ann");
    StorePrivateCouple(DB(), couple);
    const int spouseID = Value("select Savings_ID from SavingsInfo where Client_ID = :P1 and Fund_Name = 'Spouse IRA'",
                               {couple}).toInt();
    const int clientID = Value("select Savings_ID from SavingsInfo where Client_ID = :P1 and Fund_Name = 'Client IRA'",
                               {couple}).toInt();
    ASSERT_GT(spouseID, 0);
    ASSERT_GT(clientID, 0);
    const auto custom = [&](int aPerson) {
        return Value("select PensionCustomData from PersonInfo where Client_ID = :P1 and Person_Type_ID = :P2",
                     {couple, aPerson})
            .toString();
    };
    const auto storeCustom = [&](int aPerson, const QString& aText) {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "update PersonInfo set PensionCustomData = :text where Client_ID = :id and Person_Type_ID = :p");
        q.ParamByName("text").SetString(aText);
        q.ParamByName("id").SetInteger(couple);
        q.ParamByName("p").SetInteger(aPerson);
        q.Execute();
        tx->Commit();
    };
    storeCustom(0, QStringLiteral("[ESOP]\r\nActive=0\r\nDEPOSIT_ACT_UNIQUE_NAME=TSavingsAct_%1").arg(clientID));
    storeCustom(1, QStringLiteral("[CustomPromptData]\r\nAnswer=7\r\n[ESOP]\r\nActive=0\r\n"
                                  "DEPOSIT_ACT_UNIQUE_NAME=tsavingsact_%1").arg(spouseID));
    const QString clientText = custom(0);
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    Client = couple;
    Open();
    TRetireCalcs& calcs = Window->RetireCalcs();
    TframeESOPs::ClassInfo().LoadAccounts(*Window->PenData(), calcs);
    TframePenCashFlowSavings* savings = SavingsEditor();
    ASSERT_NE(savings, nullptr);
    TSavingsAct* spouseIRA = calcs.SavingsActs().ByID(spouseID);
    ASSERT_NE(spouseIRA, nullptr);
    ASSERT_EQ(TframeESOPs::Hold(1).DepositActUniqueName().compare(spouseIRA->UniqueName(), Qt::CaseInsensitive), 0);
    TDCAccount* spouseDC = calcs.Spouse().DCAct();
    ASSERT_NE(spouseDC, nullptr);
    ASSERT_EQ(spouseDC->ESOPAct().Data().DepositActUniqueName().compare(spouseIRA->UniqueName(), Qt::CaseInsensitive), 0);

    savings->LoadAccount(spouseID);
    DeleteSavingsRow(spouseID);
    Type(savings->BalanceEditor(), 25000);
    const int newID = spouseIRA->ActID();
    ASSERT_NE(newID, spouseID);
    const QString newUnique = spouseIRA->UniqueName();
    ASSERT_EQ(newUnique, QStringLiteral("TSavingsAct_%1").arg(newID));

    TMemIniFile stored;
    stored.SetStrings(custom(1).split(QRegularExpression(QStringLiteral("\\r?\\n"))));
    EXPECT_EQ(stored.ReadString(QStringLiteral("ESOP"), QStringLiteral("DEPOSIT_ACT_UNIQUE_NAME"), QString()), newUnique);
    EXPECT_EQ(stored.ReadString(QStringLiteral("CustomPromptData"), QStringLiteral("Answer"), QString()), QStringLiteral("7"));
    EXPECT_EQ(custom(0), clientText) << "the client's ESOP names the client IRA";
    EXPECT_EQ(TframeESOPs::Hold(1).DepositActUniqueName(), newUnique);
    EXPECT_EQ(TframeESOPs::Hold(0).DepositActUniqueName(), QStringLiteral("TSavingsAct_%1").arg(clientID));
    EXPECT_EQ(spouseDC->ESOPAct().Data().DepositActUniqueName(), newUnique);

    // Saved and opened again, the spouse's ESOP still names it.
    SaveThroughMainWindow();
    FreeDmMaster();
    dmMaster().LoadFile(couple);
    TfrmGapAnalysis& again = Open();
    TframeESOPs::ClassInfo().LoadAccounts(*again.PenData(), again.RetireCalcs());
    EXPECT_EQ(TframeESOPs::Hold(1).DepositActUniqueName(), newUnique);
}

// The "No 403(b)" scenario leaves the 403(b) out: without its 54,000 the
// teacher is short 8,064.12 + 54,000 = 62,064.12 in all, 1,724 on average. Stored in a new row while the
// scenario editor holds the scenario, the account stays out in it: in the
// editor at once, saved from the accounts tab, and opened again.
TEST_F(SavedRecordsTest, ASavingsAccountStoredInANewRowStaysInTheScenariosNamingIt)
{
    TfrmDBCalcGeneralOverview* overview = OpenOverview();
    ASSERT_NE(overview, nullptr);
    TfrmGapScenarios* scenarios = ScenarioEditor();
    ASSERT_NE(scenarios, nullptr);
    TSavingsAct* act = Window->RetireCalcs().SavingsActs()[0];
    const int oldID = act->ActID();
    const QString name = QStringLiteral("No 403(b)");
    ASSERT_TRUE(scenarios->AddScenario(name));
    auto* active = qobject_cast<QCheckBox*>(scenarios->Editor(rsdtSavingsActive, oldID));
    ASSERT_NE(active, nullptr);
    active->setChecked(false);
    ASSERT_FALSE(act->Active());
    ASSERT_EQ(overview->Values().ShortfallAllYears, QStringLiteral("$1,724"));
    scenarios->SetActiveScenarioID(0);
    ASSERT_TRUE(act->Active());

    TframePenCashFlowSavings* savings = SavingsEditor();
    ASSERT_NE(savings, nullptr);
    savings->LoadAccount(oldID);
    DeleteSavingsRow(oldID);
    Type(savings->BalanceEditor(), 100000);
    const int newID = act->ActID();
    ASSERT_NE(newID, oldID);
    EXPECT_NE(scenarios->Scenarios().Data(1).ByType(rsdtSavingsActive, newID, false), nullptr)
        << "the editor's scenario names the new row";
    EXPECT_EQ(scenarios->Scenarios().Data(1).ByType(rsdtSavingsActive, oldID, false), nullptr);

    // Saved from the accounts tab: the editor's scenarios are what is stored.
    SaveThroughMainWindow();
    const auto stored = StoredScenarios(Window->PenData()->Settings());
    ASSERT_EQ(stored->Count(), 2);
    EXPECT_NE(stored->Data(1).ByType(rsdtSavingsActive, newID, false), nullptr);

    FreeDmMaster();
    dmMaster().LoadFile(Client);
    dmMaster().UpdatePensionPlanList();
    TfrmDBCalcGeneralOverview* again = OpenOverview();
    ASSERT_NE(again, nullptr);
    TfrmGapScenarios* reopened = ScenarioEditor();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(again->Values().ShortfallAllYears, QStringLiteral("$0"));
    reopened->SelectScenarioByName(name);
    EXPECT_FALSE(Window->RetireCalcs().SavingsActs().ByID(newID)->Active()) << "the scenario leaves it out";
    EXPECT_EQ(again->Values().ShortfallAllYears, QStringLiteral("$1,724"));
}

// Stored scenarios the scenario editor has not read yet: they name the new
// row, and the editor reads the scenario whole.
TEST_F(SavedRecordsTest, ASavingsAccountStoredInANewRowIsNamedInTheScenariosNotYetRead)
{
    Open().AfterShowDelayed();
    TSavingsAct* act = Window->RetireCalcs().SavingsActs()[0];
    const int oldID = act->ActID();
    {
        TGapScenarioList list;
        list.AddScenario(QStringLiteral("No 403(b)"));
        list.Data(1).Add(rsdtSavingsActive, oldID, false);
        list.Data(1).Add(rsdtSavingsAccumROR, oldID, 3.0);
        list.SaveData(Window->PenData()->Settings());
    }
    TframePenCashFlowSavings* savings = SavingsEditor();
    ASSERT_NE(savings, nullptr);
    savings->LoadAccount(oldID);
    DeleteSavingsRow(oldID);
    Type(savings->BalanceEditor(), 100000);
    const int newID = act->ActID();
    ASSERT_NE(newID, oldID);
    const auto stored = StoredScenarios(Window->PenData()->Settings());
    ASSERT_EQ(stored->Count(), 2);
    EXPECT_NE(stored->Data(1).ByType(rsdtSavingsActive, newID, false), nullptr);
    EXPECT_NE(stored->Data(1).ByType(rsdtSavingsAccumROR, newID, false), nullptr);
    EXPECT_FALSE(stored->Data(1).TypeExists(rsdtSavingsActive, oldID));

    TfrmDBCalcGeneralOverview* overview = OpenOverviewOnThisWindow();
    ASSERT_NE(overview, nullptr);
    TfrmGapScenarios* scenarios = ScenarioEditor();
    ASSERT_NE(scenarios, nullptr);
    ASSERT_EQ(scenarios->Scenarios().Count(), 2) << "the scenario is not dropped as naming no account";
    scenarios->SelectScenarioByName(QStringLiteral("No 403(b)"));
    EXPECT_FALSE(act->Active());
    EXPECT_DOUBLE_EQ(act->PreRetireInt(), 3.0);
    EXPECT_EQ(overview->Values().ShortfallAllYears, QStringLiteral("$1,724"));
}

// The teacher's plan pays its tax transfer into her 403(b): stored in a new
// row, the 403(b) is still the transfer's target, in her row and stored.
TEST_F(SavedRecordsTest, ASavingsAccountStoredInANewRowStaysThePlanPayoutsTarget)
{
    Open().AfterShowDelayed();
    TSavingsAct* act = Window->RetireCalcs().SavingsActs()[0];
    const int oldID = act->ActID();
    TFBDataSet& person = dmMaster().GetCSDataset(csClient);
    ASSERT_TRUE(TFieldLinks::WriteIfDiffers(&person, QStringLiteral("DCTargetAct"),
                                            TFBValue::FromString(act->InternalName())));
    TframePenCashFlowSavings* savings = SavingsEditor();
    ASSERT_NE(savings, nullptr);
    savings->LoadAccount(oldID);
    DeleteSavingsRow(oldID);
    Type(savings->BalanceEditor(), 100000);
    const int newID = act->ActID();
    ASSERT_NE(newID, oldID);
    const QString newName = QStringLiteral("TSavingsAct_%1").arg(newID);
    ASSERT_EQ(act->InternalName(), newName);
    EXPECT_EQ(person.FieldByName(QStringLiteral("DCTargetAct")).AsString(), newName);

    SaveThroughMainWindow();
    FreeDmMaster();
    dmMaster().LoadFile(Client);
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("DCTargetAct")).AsString(), newName);
}
