#include "../../../database/access/ClientDBFixture.h"
#include "../../../support/CommitRefusal.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/projection/storage/DBInitActs.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <map>
#include <stdexcept>

namespace {

// Puts a setting back when the test ends: other tests of the run read it.
template <class T>
class TSavingsTestRestore
{
public:
    explicit TSavingsTestRestore(T& aValue) : FValue(aValue), FOld(aValue) {}
    ~TSavingsTestRestore() { FValue = FOld; }
    TSavingsTestRestore(const TSavingsTestRestore&) = delete;
    TSavingsTestRestore& operator=(const TSavingsTestRestore&) = delete;

private:
    T& FValue;
    T FOld;
};

class dmSavingsActsTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        ClientID = AddClient(QStringLiteral("Saver"));
        Mgr.SetPerson(csClient, &Client);
        Mgr.SetPerson(csSpouse, &Spouse);
    }
    std::unique_ptr<TdmSavingsActs> Module(TFBTransaction* aTx = nullptr, bool aAdvanced = false)
    {
        auto dm = std::make_unique<TdmSavingsActs>(DB(), aTx, aAdvanced);
        dm->CurrentClientID = [this] { return ClientID; };
        return dm;
    }
    QVariant Value(int aActID, const QString& aColumn)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from SavingsInfo where Savings_Id=:id").arg(aColumn));
        q.ParamByName("id").SetInteger(aActID);
        q.Open();
        return q.Eof() ? QVariant() : q.Field(0).AsVariant();
    }
    void Set(int aActID, const QString& aColumn, const QVariant& aValue)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update SavingsInfo set %1=:v where Savings_Id=:id").arg(aColumn));
        q.ParamByName("v").SetVariant(aValue);
        q.ParamByName("id").SetInteger(aActID);
        q.Execute();
        tx->Commit();
    }
    int Rows(TClientSpouse aCS)
    {
        return Count(QStringLiteral("select count(*) from SavingsInfo where Client_Id = %1 and ClientSpouse_Id = %2")
                         .arg(ClientID)
                         .arg(static_cast<int>(aCS)));
    }
    int Rows() { return Count(QStringLiteral("select count(*) from SavingsInfo where Client_Id = %1").arg(ClientID)); }
    // A stored account of the client, added through the module.
    int AddStored(const QString& aName, TClientSpouse aOwner = csClient)
    {
        TSavingsActs acts(&Mgr);
        TSavingsAct* act = acts.AddNew(0);
        act->SetName(aName);
        act->SetOwner(aOwner);
        act->SetBalance(Currency(1000));
        Module()->AddLiteSavingsAct(*act, false);
        return act->ActID();
    }

    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 3, 15)};
    TRetireActMgr Mgr;
    TRetirePersonBase Client{&Mgr, csClient};
    TRetirePersonBase Spouse{&Mgr, csSpouse};
    TSavingsActs Acts{&Mgr};
    int ClientID = 0;
};

} // namespace

TEST_F(dmSavingsActsTest, FullSaveInsertsOnceAndLoadsBackEveryValue)
{
    TSavingsAct* act = Acts.AddNew(0);
    act->SetName(QStringLiteral("Roth IRA"));
    act->SetOwner(csSpouse);
    act->SetBalance(Currency(25000.55));
    act->SetDepType(radmDollar);
    act->SetDepDollar(Currency(250));
    act->SetDepPerYear(26);
    act->SetMaxActBalanceCOLA(2.5);
    act->IncInfo().SetMethod(sadimIncContribPercent);
    act->IncInfo().SetIncPercent(3);
    act->IncInfo().SetIncYears(7);
    act->IncInfo().SetHasMaxContrib(true);
    act->IncInfo().SetMaxContrib(7000);
    act->SetPreRetireInt(6.5);
    act->SetPayoutROR(4.25);
    act->SetPayoutPercent(4);
    act->SetPayoutDollar(Currency(1200));
    act->SetDistStartValue(62);
    act->SetTaxMethod(rstbAboveCost);
    act->SetTaxCostBasis(Currency(5000));
    act->SetRMDMethod(2);
    act->SetRMDYearInherited(2021);
    act->SecureActDistYears().Add(3);
    act->SecureActDistYears().Add(9);
    act->SetSecureActOwnerPastRBD(true);
    act->SetHasTaxTransfer(true);
    act->SetTaxTransferStartAge(66);
    act->SetTaxTransferDollar(Currency(15000));
    act->SetTaxTransferTargetInternalName(QStringLiteral("TSavingsAct_7"));
    act->SetChangeContrib(true);
    act->GetRetireTransfer().SetMethod(2);
    act->GetRetireTransfer().SetPercent(50);
    act->GetRetireTransfer().SetTiming(ttToday);
    act->GetRetireTransfer().SourceNames() = QStringList{QStringLiteral("TDCAccount_1"), QStringLiteral("TSavingsAct_3")};
    act->SetUsesGlidePath(true);
    act->SetGlidePathID(4);

    auto dm = Module();
    dm->UpdateFullSavingsAct(*act);
    const int id = act->ActID();
    EXPECT_GT(id, 0) << "the account takes the key of the row it was stored in";
    dm->UpdateFullSavingsAct(*act);
    EXPECT_EQ(Rows(), 1) << "a second save updates the same row";

    TSavingsActs back(&Mgr);
    dm->LoadFullSavingsActs(ClientID, back);
    ASSERT_EQ(back.Count(), 1);
    const TSavingsAct& b = *back[0];
    EXPECT_EQ(b.ActID(), id);
    EXPECT_EQ(b.Name(), QStringLiteral("Roth IRA"));
    EXPECT_EQ(b.Owner(), csSpouse);
    EXPECT_EQ(b.Balance(), Currency(25000.55));
    EXPECT_EQ(b.DepType(), radmDollar);
    EXPECT_EQ(b.DepDollar(), Currency(250));
    EXPECT_EQ(b.DepPerYear(), 26);
    EXPECT_DOUBLE_EQ(b.MaxActBalanceCOLA(), 2.5);
    EXPECT_EQ(b.IncInfo().Method(), sadimIncContribPercent);
    EXPECT_DOUBLE_EQ(b.IncInfo().IncPercent(), 3);
    EXPECT_EQ(b.IncInfo().IncYears(), 7);
    EXPECT_TRUE(b.IncInfo().HasMaxContrib());
    EXPECT_DOUBLE_EQ(b.IncInfo().MaxContrib(), 7000);
    EXPECT_DOUBLE_EQ(b.PreRetireInt(), 6.5);
    EXPECT_DOUBLE_EQ(b.PayoutROR(), 4.25);
    EXPECT_DOUBLE_EQ(b.PayoutPercent(), 4);
    EXPECT_EQ(b.PayoutDollar(), Currency(1200));
    EXPECT_DOUBLE_EQ(b.DistStartValue(), 62);
    EXPECT_EQ(b.TaxMethod(), rstbAboveCost);
    EXPECT_EQ(b.TaxCostBasis(), Currency(5000));
    EXPECT_EQ(b.RMDMethod(), 2);
    EXPECT_EQ(b.RMDYearInherited(), 2021);
    EXPECT_EQ(back[0]->SecureActDistYears().CommaText(), QStringLiteral("3, 9"));
    EXPECT_TRUE(b.SecureActOwnerPastRBD());
    EXPECT_TRUE(b.HasTaxTransfer());
    EXPECT_EQ(b.TaxTransferStartAge(), 66);
    EXPECT_EQ(b.TaxTransferDollar(), Currency(15000));
    EXPECT_EQ(b.TaxTransferTargetInternalName(), QStringLiteral("TSavingsAct_7"));
    EXPECT_TRUE(b.ChangeContrib());
    TRetireActTxRequest& transfer = back[0]->GetRetireTransfer();
    EXPECT_EQ(transfer.Method(), 2);
    EXPECT_DOUBLE_EQ(transfer.Percent(), 50);
    EXPECT_EQ(transfer.Timing(), ttToday);
    EXPECT_EQ(transfer.SourceNames(), (QStringList{QStringLiteral("TDCAccount_1"), QStringLiteral("TSavingsAct_3")}));
    EXPECT_TRUE(b.UsesGlidePath());
    EXPECT_EQ(b.GlidePathID(), 4);
}

TEST_F(dmSavingsActsTest, StoredRowsLoadByTheirDepositTypeAndListRules)
{
    struct TCase
    {
        int DepType;
        double DepValue;
        int YearInherited;
        const char* SecureYears;
        double Percent;
        Currency Dollar;
        int Year;
        const char* Years;
    };
    const TCase cases[] = {
        {0, 5, 2019, "", 5, Currency(), 2019, ""},
        {1, 250, 0, "3\r\nx\r\n-1\r\n7", 0, Currency(250), 2026, "3, 7"},
    };
    for (const TCase& c : cases) {
        const int id = AddStored(QStringLiteral("Row"));
        Set(id, QStringLiteral("DepType"), c.DepType);
        Set(id, QStringLiteral("DepValue"), c.DepValue);
        Set(id, QStringLiteral("YearInherited"), c.YearInherited);
        Set(id, QStringLiteral("SecureActDistYears"), QString::fromLatin1(c.SecureYears));
        TSavingsActs acts(&Mgr);
        auto dm = Module();
        dm->LoadFullSavingsActs(ClientID, acts);
        TSavingsAct* act = acts.ByID(id);
        ASSERT_NE(act, nullptr);
        EXPECT_DOUBLE_EQ(act->DepPercent(), c.Percent) << c.DepType;
        EXPECT_EQ(act->DepDollar(), c.Dollar) << c.DepType;
        EXPECT_EQ(act->RMDYearInherited(), c.Year) << c.DepType;
        EXPECT_EQ(act->SecureActDistYears().CommaText(), QLatin1String(c.Years)) << c.DepType;
        dm->UpdateFullSavingsAct(*act);
        EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("DepValue")).toDouble(), c.DepValue) << "written back as it was";
        dm->DeleteSavingsAct(id);
        EXPECT_TRUE(Value(id, QStringLiteral("Savings_Id")).isNull());
    }
}

TEST_F(dmSavingsActsTest, FullUpdateLeavesTheColumnsNoAccountHolds)
{
    const int id = AddStored(QStringLiteral("Legacy"));
    const QList<QPair<QString, int>> legacy = {{QStringLiteral("Act_Type"), 4},      {QStringLiteral("FundType"), 2},
                                               {QStringLiteral("AccumAssetType_Id"), 3}, {QStringLiteral("DistAssetType_Id"), 5},
                                               {QStringLiteral("NewContribMethod"), 1}, {QStringLiteral("ChangeContribYears"), 6},
                                               {QStringLiteral("AssetAlloc_Id"), 7},    {QStringLiteral("TimeHorizon_Id"), 20}};
    for (const auto& [column, value] : legacy)
        Set(id, column, value);
    TSavingsActs acts(&Mgr);
    auto dm = Module();
    dm->LoadFullSavingsActs(ClientID, acts);
    acts.ByID(id)->SetBalance(Currency(1500));
    dm->UpdateFullSavingsAct(*acts.ByID(id));
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 1500);
    for (const auto& [column, value] : legacy)
        EXPECT_EQ(Value(id, column).toInt(), value) << column.toStdString();
}

TEST_F(dmSavingsActsTest, ActiveFlagIsStoredOnlyInAdvancedMode)
{
    const int id = AddStored(QStringLiteral("Flagged"));
    Set(id, QStringLiteral("ActActive"), QStringLiteral("F"));
    TSavingsActs simple(&Mgr);
    Module()->LoadFullSavingsActs(ClientID, simple);
    EXPECT_TRUE(simple.ByID(id)->Active()) << "outside advanced mode every account is active";
    Module()->UpdateFullSavingsAct(*simple.ByID(id));
    EXPECT_EQ(Value(id, QStringLiteral("ActActive")).toString(), QStringLiteral("F"));

    TSavingsActs advanced(&Mgr);
    auto dm = Module(nullptr, true);
    dm->LoadFullSavingsActs(ClientID, advanced);
    EXPECT_FALSE(advanced.ByID(id)->Active());
    advanced.ByID(id)->SetActActive(true);
    dm->SavingsActScenarioUpdate(*advanced.ByID(id));
    EXPECT_EQ(Value(id, QStringLiteral("ActActive")).toString(), QStringLiteral("T"));
}

TEST_F(dmSavingsActsTest, NewRowsCarryTheDefaults)
{
    TDefaultSetup& defaults = Config().Get<TDefaultSetup>();
    TSavingsTestRestore<double> pre(defaults.PreRetireRate), post(defaults.RetireRate);
    defaults.PreRetireRate = 6.75;
    defaults.RetireRate = 4.5;
    const int id = AddStored(QStringLiteral("Fresh"));
    EXPECT_EQ(Value(id, QStringLiteral("Fund_Name")).toString(), QStringLiteral("Fresh"));
    EXPECT_EQ(Value(id, QStringLiteral("DepPerYear")).toInt(), 12);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("PreRetireInt")).toDouble(), 6.75);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("PostRetireInt")).toDouble(), 4.5);
    EXPECT_NE(Value(id, QStringLiteral("DistMethod_Id")).toInt(), static_cast<int>(rpmTSPAnnuity));
    EXPECT_EQ(Value(id, QStringLiteral("YearInherited")).toInt(), 2026);
    EXPECT_EQ(Value(id, QStringLiteral("TransferStartAge")).toInt(), 70);
    EXPECT_EQ(Value(id, QStringLiteral("TransferYears")).toInt(), 5);
    EXPECT_EQ(Value(id, QStringLiteral("TimeHorizon_Id")).toInt(), 40);
    EXPECT_EQ(Value(id, QStringLiteral("ChangeContribYears")).toInt(), 1);
    EXPECT_EQ(Value(id, QStringLiteral("HasTransfer")).toString(), QStringLiteral("F"));
    EXPECT_EQ(Value(id, QStringLiteral("ActActive")).toString(), QStringLiteral("T"));
    EXPECT_EQ(Value(id, QStringLiteral("TargetAct")).toString(), QString());
    EXPECT_TRUE(Value(id, QStringLiteral("GlidePath_Id")).isNull());
}

TEST_F(dmSavingsActsTest, KnownIncomeAndPensionRowsCarryTheirDefaults)
{
    TDefaultSetup& defaults = Config().Get<TDefaultSetup>();
    TSavingsTestRestore<double> inflation(defaults.Inflation);
    TSavingsTestRestore<Currency> deduct(defaults.Fed1040Deduct);
    defaults.Inflation = 2.75;
    defaults.Fed1040Deduct = Currency(14600);
    auto tx = DB().CreateTransaction(false);
    TFBStatement known(*tx, TDBAccess::BuildInsert(QStringLiteral("KnownIncomeInfo"),
                                                   TKnownIncomeInfoInit::Fields() + QStringLiteral(",Client_Id")));
    TKnownIncomeInfoInit::Initialize(known);
    known.ParamByName("Client_Id").SetInteger(ClientID);
    known.Execute();
    TFBStatement pension(*tx, TDBAccess::BuildInsert(QStringLiteral("PensionInfo"),
                                                     TPensionInfoInit::Fields() + QStringLiteral(",Client_Id")));
    TPensionInfoInit::Initialize(pension);
    pension.ParamByName("Client_Id").SetInteger(ClientID);
    pension.Execute();
    tx->Commit();
    const QString knownRow = QStringLiteral(" from KnownIncomeInfo where Client_Id = %1").arg(ClientID);
    EXPECT_EQ(Count(QStringLiteral("select count(*)") + knownRow + QStringLiteral(" and Knownsavigns_Name = 'Unassinged' "
                                                                                 "and CompoundGrowth = 'T' and SavePercent = 100 "
                                                                                 "and PayPerYear = 12 and ActOwner_Id = 0")),
              1);
    const QString pensionRow = QStringLiteral(" from PensionInfo where Client_Id = %1").arg(ClientID);
    EXPECT_EQ(Count(QStringLiteral("select count(*)") + pensionRow + QStringLiteral(
                        " and MonthsToWait = 12 and NeedDollarClient = 5000 and DefaultDistMethod_Id = 2 "
                        "and SavingsActive = 'T' and UseIncomeBuckets = 'F' and MarginalTaxBracket = 25 "
                        "and Inflation = 2.75 and FedTaxDeductions = 14600 and TaxRateFactor = 5")),
              1);
}

TEST_F(dmSavingsActsTest, LiteUpdateDeleteMakesTheOwnersRowsMatchTheList)
{
    const int kept = AddStored(QStringLiteral("Kept"));
    AddStored(QStringLiteral("Dropped"));
    const int spouseRow = AddStored(QStringLiteral("Spouse's"), csSpouse);
    TSavingsActs acts(&Mgr);
    auto dm = Module();
    dm->LoadLiteSavingsActs(ClientID, csClient, acts);
    ASSERT_EQ(acts.Count(), 2);
    acts.Delete(acts.ByID(kept) == acts[0] ? acts[1]->ActID() : acts[0]->ActID());
    acts.ByID(kept)->SetBalance(Currency(2222));
    TSavingsAct* added = acts.AddNew(0);
    added->SetName(QStringLiteral("Added"));
    added->SetBalance(Currency(300));
    dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts);
    EXPECT_EQ(Rows(csClient), 2);
    EXPECT_DOUBLE_EQ(Value(kept, QStringLiteral("Balance")).toDouble(), 2222);
    EXPECT_GT(added->ActID(), 0);
    EXPECT_EQ(Value(added->ActID(), QStringLiteral("Fund_Name")).toString(), QStringLiteral("Added"));
    EXPECT_EQ(Rows(csSpouse), 1);

    TSavingsActs none(&Mgr);
    dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, none);
    EXPECT_EQ(Rows(csClient), 0);
    EXPECT_FALSE(Value(spouseRow, QStringLiteral("Savings_Id")).isNull());
}

TEST_F(dmSavingsActsTest, ALiteSaveOfAnotherClientInsertsUnderThatClient)
{
    const int other = AddClient(QStringLiteral("Other"));
    TSavingsActs acts(&Mgr);
    TSavingsAct* added = acts.AddNew(0);
    added->SetName(QStringLiteral("Other's"));
    Module()->LiteUpdateDeleteSavingsActs(other, csClient, acts);
    ASSERT_GT(added->ActID(), 0);
    EXPECT_EQ(Value(added->ActID(), QStringLiteral("Client_Id")).toInt(), other);
    EXPECT_EQ(Rows(csClient), 0) << "nothing under the current client";
}

TEST_F(dmSavingsActsTest, AFailingSaveLeavesEveryRowAsItWas)
{
    AddStored(QStringLiteral("First"));
    AddStored(QStringLiteral("Second"));
    TSavingsActs acts(&Mgr);
    // Dropping both rows, then an insert that the 30-character name column refuses.
    acts.AddNew(0)->SetName(QString(45, QLatin1Char('n')));
    EXPECT_ANY_THROW(Module()->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts));
    EXPECT_EQ(Rows(csClient), 2);

    TSavingsAct* act = acts[0];
    EXPECT_ANY_THROW(Module()->UpdateFullSavingsAct(*act));
    EXPECT_EQ(act->ActID(), 0) << "no key of a row that was never stored";
    EXPECT_EQ(Rows(), 2);
}

TEST_F(dmSavingsActsTest, ABorrowedTransactionIsNeverCommittedByTheModule)
{
    auto tx = DB().CreateTransaction(false);
    auto dm = Module(tx.get());
    TSavingsActs acts(&Mgr);
    TSavingsAct* act = acts.AddNew(0);
    act->SetName(QStringLiteral("Pending"));
    dm->AddLiteSavingsAct(*act, true);
    TSavingsActs lite(&Mgr);
    dm->LoadLiteSavingsActs(ClientID, csClient, lite);
    EXPECT_EQ(lite.Count(), 1) << "the module reads its own pending row";
    tx->Rollback();
    EXPECT_EQ(Rows(), 0);
}

TEST_F(dmSavingsActsTest, ClientAccountNamesComeByKindInOrder)
{
    const int savings = AddStored(QStringLiteral("Brokerage"));
    Run(QStringLiteral("insert into KnownIncomeInfo (Client_Id, Knownsavigns_Name) values (%1, 'Rental')").arg(ClientID));
    Run(QStringLiteral("insert into CashInfusionInfo (Client_Id, Fund_Name) values (%1, 'Inheritance')").arg(ClientID));
    auto dm = Module();
    TClientRetireActInfoList all;
    dm->GetClientActNames(all, {});
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all[0].ActType, rcatSavings);
    EXPECT_EQ(all[0].ID, savings);
    EXPECT_EQ(all[1].Name, QStringLiteral("Rental"));
    EXPECT_EQ(all[2].ActType, rcatLumpSum);
    TClientRetireActInfoList lumps;
    dm->GetClientActNames(lumps, {rcatLumpSum});
    ASSERT_EQ(lumps.Count(), 1);
    EXPECT_EQ(lumps[0].Name, QStringLiteral("Inheritance"));
}

TEST_F(dmSavingsActsTest, PartialUpdatesWriteOnlyTheirColumns)
{
    const int id = AddStored(QStringLiteral("Partial"));
    Set(id, QStringLiteral("DepValue"), 15);
    TSavingsActs acts(&Mgr);
    auto dm = Module();
    dm->LoadFullSavingsActs(ClientID, acts);
    TSavingsAct* act = acts.ByID(id);
    act->SetDepType(radmMaximum);
    act->SetPayoutPercent(5.5);
    act->SetBalance(Currency(99));
    dm->SavingsActScenarioUpdate(*act);
    EXPECT_EQ(Value(id, QStringLiteral("DepType")).toInt(), 2);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("DepValue")).toDouble(), 15) << "the maximum stores no amount";
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("PayoutPercent")).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 1000) << "not a scenario column";

    act->SetDepType(radmPercentOfPay);
    act->SetDepPercent(8);
    act->IncInfo().SetMethod(sadimIncContribValue);
    dm->UpdateContribValues(*act);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("DepValue")).toDouble(), 8);
    EXPECT_EQ(Value(id, QStringLiteral("DepIncMethod_Id")).toInt(), 1);
    act->SetName(QStringLiteral("Renamed"));
    dm->UpdateLiteSavingsAct(*act, false);
    EXPECT_EQ(Value(id, QStringLiteral("Fund_Name")).toString(), QStringLiteral("Renamed"));
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 99);
}

TEST_F(dmSavingsActsTest, ASaveOverAnotherSessionsChangeIsRefusedAndKeepsBothValues)
{
    const int id = AddStored(QStringLiteral("Shared"));
    TDBAccess otherDB;
    otherDB.SetConnectParams(DB().ConnectParams());
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();

    // Both advisers open the account; the first stores a new balance.
    TSavingsActs first(&Mgr);
    Module()->LoadFullSavingsActs(ClientID, first);
    TSavingsActs second(&Mgr);
    TdmSavingsActs other(otherDB);
    other.CurrentClientID = [this] { return ClientID; };
    other.LoadFullSavingsActs(ClientID, second);
    first.ByID(id)->SetBalance(Currency(5000));
    Module()->UpdateFullSavingsAct(*first.ByID(id));
    ASSERT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 5000);

    // Every save of the second, opened before, that writes the balance is
    // refused with the words the adviser reads; the stored balance stays and
    // the edit stays on the account.
    TSavingsAct& stale = *second.ByID(id);
    stale.SetName(QStringLiteral("Renamed"));
    const std::function<void()> saves[] = {
        [&] { other.UpdateFullSavingsAct(stale); },
        [&] { other.UpdateLiteSavingsAct(stale, false); },
        [&] { other.LiteUpdateDeleteSavingsActs(ClientID, csClient, second); },
    };
    for (const auto& save : saves) {
        try {
            save();
            ADD_FAILURE() << "a stale save went through";
        } catch (const ERecordChanged& e) {
            EXPECT_TRUE(e.Message().startsWith("Another user changed this record")) << e.Message().toStdString();
        }
        EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 5000);
        EXPECT_EQ(Value(id, QStringLiteral("Fund_Name")).toString(), QStringLiteral("Shared"));
        EXPECT_EQ(stale.Name(), QStringLiteral("Renamed"));
    }

    // A save of columns nobody changed meanwhile goes through and leaves the
    // other adviser's balance.
    stale.SetPreRetireInt(4.5);
    other.SavingsActScenarioUpdate(stale);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("PreRetireInt")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 5000);

    // After a reload the second adviser's change goes through, and the first
    // adviser's own saves go on without a refusal.
    TSavingsActs reloaded(&Mgr);
    other.LoadFullSavingsActs(ClientID, reloaded);
    EXPECT_EQ(reloaded.ByID(id)->Balance(), Currency(5000));
    reloaded.ByID(id)->SetName(QStringLiteral("Renamed"));
    other.UpdateLiteSavingsAct(*reloaded.ByID(id), false);
    EXPECT_EQ(Value(id, QStringLiteral("Fund_Name")).toString(), QStringLiteral("Renamed"));
    reloaded.ByID(id)->SetBalance(Currency(6000));
    other.UpdateFullSavingsAct(*reloaded.ByID(id));
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 6000);
    // The first adviser's copy is stale now in its turn.
    EXPECT_THROW(Module()->UpdateFullSavingsAct(*first.ByID(id)), ERecordChanged);
    EXPECT_DOUBLE_EQ(Value(id, QStringLiteral("Balance")).toDouble(), 6000);
}

TEST_F(dmSavingsActsTest, APersonsListSaveNeverLosesWhatAnotherSessionSavedMeanwhile)
{
    TDBAccess otherDB;
    otherDB.SetConnectParams(DB().ConnectParams());
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();
    TdmSavingsActs other(otherDB);
    other.CurrentClientID = [this] { return ClientID; };
    const QString changed = RecordChangedText(QStringLiteral("SAVINGSINFO"));
    const QString gone = RowNotFoundText(QStringLiteral("SAVINGSINFO"));
    // The person's accounts: name to balance.
    const auto stored = [this] {
        std::map<QString, double> rows;
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select Fund_Name, Balance from SavingsInfo where Client_Id = :c"));
        q.ParamByName("c").SetInteger(ClientID);
        for (q.Open(); !q.Eof(); q.Next())
            rows[q.Field(0).AsString()] = q.Field(1).AsDouble();
        return rows;
    };
    const auto listed = [](const TSavingsActs& aActs) {
        std::map<QString, double> rows;
        for (const TSavingsAct* act : aActs)
            rows[act->Name()] = act->Balance().ToDouble();
        return rows;
    };
    const auto named = [](TSavingsActs& aActs, const char* aName) {
        for (TSavingsAct* act : aActs)
            if (act->Name() == QLatin1String(aName))
                return act;
        throw std::logic_error(aName);
    };

    // The first adviser has the person's accounts open in the paycheck
    // window; the second saves first.
    const struct
    {
        const char* Case;
        std::function<void(TSavingsActs&)> Other;
        std::function<void(TSavingsActs&)> Edit;
        QString Refusal;
        std::map<QString, double> Stored;
    } cases[] = {
        {"added while the list drops nothing",
         [&](TSavingsActs& aActs) {
             TSavingsAct* act = aActs.AddNew(0);
             act->SetName(QStringLiteral("Brokerage"));
             act->SetBalance(Currency(700));
             other.AddLiteSavingsAct(*act, false);
         },
         [&](TSavingsActs& aActs) { named(aActs, "IRA")->SetBalance(Currency(1400)); },
         changed,
         {{QStringLiteral("Brokerage"), 700}, {QStringLiteral("IRA"), 1000}, {QStringLiteral("Roth"), 1000}}},
        {"changed, the list drops it",
         [&](TSavingsActs& aActs) {
             named(aActs, "Roth")->SetBalance(Currency(450));
             other.UpdateLiteSavingsAct(*named(aActs, "Roth"), false);
         },
         [&](TSavingsActs& aActs) { aActs.Delete(named(aActs, "Roth")->ActID()); },
         changed,
         {{QStringLiteral("IRA"), 1000}, {QStringLiteral("Roth"), 450}}},
        {"deleted, the list edits it",
         [&](TSavingsActs& aActs) { other.DeleteSavingsAct(named(aActs, "Roth")->ActID()); },
         [&](TSavingsActs& aActs) { named(aActs, "Roth")->SetBalance(Currency(350)); },
         gone,
         {{QStringLiteral("IRA"), 1000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        {
            TSavingsActs fresh(&Mgr);
            for (const char* name : {"IRA", "Roth"}) {
                TSavingsAct* act = fresh.AddNew(0);
                act->SetName(QLatin1String(name));
                act->SetBalance(Currency(1000));
            }
            Module()->LiteUpdateDeleteSavingsActs(ClientID, csClient, fresh);
        }
        TSavingsActs first(&Mgr);
        Module()->LoadLiteSavingsActs(ClientID, csClient, first);
        TSavingsActs second(&Mgr);
        other.LoadLiteSavingsActs(ClientID, csClient, second);
        c.Other(second);
        c.Edit(first);
        const std::map<QString, double> edited = listed(first);
        try {
            Module()->LiteUpdateDeleteSavingsActs(ClientID, csClient, first);
            ADD_FAILURE() << "the save went through";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.Refusal);
        }
        EXPECT_EQ(stored(), c.Stored);
        EXPECT_EQ(listed(first), edited);

        // Reloaded, the first adviser's next saves go through.
        TSavingsActs again(&Mgr);
        Module()->LoadLiteSavingsActs(ClientID, csClient, again);
        named(again, "IRA")->SetBalance(Currency(1500));
        Module()->LiteUpdateDeleteSavingsActs(ClientID, csClient, again);
        named(again, "IRA")->SetBalance(Currency(1600));
        Module()->LiteUpdateDeleteSavingsActs(ClientID, csClient, again);
        std::map<QString, double> now = c.Stored;
        now[QStringLiteral("IRA")] = 1600;
        EXPECT_EQ(stored(), now);
    }
}

TEST_F(dmSavingsActsTest, AListSaveRefusedPartWayIsRetriedWhole)
{
    AddStored(QStringLiteral("Kept"));
    TSavingsActs acts(&Mgr);
    auto dm = Module();
    dm->LoadLiteSavingsActs(ClientID, csClient, acts);
    acts.AddNew(0)->SetName(QStringLiteral("Added"));
    TSavingsAct* tooLong = acts.AddNew(0);
    // The 30-character name column refuses the second insert.
    tooLong->SetName(QString(45, QLatin1Char('n')));
    EXPECT_ANY_THROW(dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts));
    EXPECT_EQ(Rows(csClient), 1);
    tooLong->SetName(QStringLiteral("Shortened"));
    dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts);
    EXPECT_EQ(Rows(csClient), 3);
}

// An account deleted on its own and then the list without it saved, in the
// same session: the row is gone because this session wanted it so.
TEST_F(dmSavingsActsTest, AListSaveAfterTheSessionDeletedOneOfItsAccountsGoesThrough)
{
    AddStored(QStringLiteral("IRA"));
    AddStored(QStringLiteral("Roth"));
    auto dm = Module();
    TSavingsActs acts(&Mgr);
    dm->LoadLiteSavingsActs(ClientID, csClient, acts);
    ASSERT_EQ(acts.Count(), 2);
    const int gone = acts[1]->ActID();
    dm->DeleteSavingsAct(gone);
    acts.Delete(gone);
    acts[0]->SetBalance(Currency(1400));
    EXPECT_NO_THROW(dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts));
    EXPECT_EQ(Rows(csClient), 1);
    EXPECT_DOUBLE_EQ(Value(acts[0]->ActID(), QStringLiteral("Balance")).toDouble(), 1400);
}

// A write whose commit fails stored nothing: the account keeps its key and
// the row it had read, so the next save checks against the row as stored.
TEST_F(dmSavingsActsTest, AnAccountWriteWhoseCommitFailsLeavesTheAccountAsStored)
{
    const int stored = AddStored(QStringLiteral("IRA"));
    const TCommitRefusal refusal([this](const QString& aSql) { Run(aSql); },
                                 QStringLiteral("exists (select 1 from SavingsInfo where Client_Id = %1 and (Balance = 666 or PreRetireInt = 6.5))")
                                     .arg(ClientID));
    auto dm = Module();
    TSavingsActs acts(&Mgr);
    dm->LoadLiteSavingsActs(ClientID, csClient, acts);
    TSavingsAct& ira = *acts[0];
    const struct
    {
        const char* Case;
        std::function<void(TSavingsAct&)> Write;
    } writes[] = {
        {"lite", [&](TSavingsAct& aAct) { dm->UpdateLiteSavingsAct(aAct, false); }},
        {"full", [&](TSavingsAct& aAct) { dm->UpdateFullSavingsAct(aAct); }},
        {"scenario", [&](TSavingsAct& aAct) { dm->SavingsActScenarioUpdate(aAct); }},
        {"the list", [&](TSavingsAct&) { dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts); }},
    };
    int balance = 1100;
    for (const auto& w : writes) {
        SCOPED_TRACE(w.Case);
        ira.SetBalance(Currency(666));
        ira.SetPreRetireInt(6.5);
        EXPECT_ANY_THROW(w.Write(ira));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from SavingsInfo where Client_Id = %1 and (Balance = 666 or "
                                       "PreRetireInt = 6.5)").arg(ClientID)),
                  0);
        ira.SetBalance(Currency(balance));
        ira.SetPreRetireInt(5);
        EXPECT_NO_THROW(w.Write(ira));
        EXPECT_EQ(ira.ActID(), stored);
        EXPECT_NO_THROW(dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts));
        balance += 100;
    }

    // A new account whose insert is not committed has no key of it.
    TSavingsAct* added = acts.AddNew(0);
    added->SetName(QStringLiteral("Roth"));
    added->SetBalance(Currency(666));
    EXPECT_ANY_THROW(dm->AddLiteSavingsAct(*added, false));
    EXPECT_EQ(added->ActID(), 0);
    added->SetBalance(Currency(50));
    EXPECT_NO_THROW(dm->AddLiteSavingsAct(*added, false));
    EXPECT_EQ(Rows(csClient), 2);
    EXPECT_NO_THROW(dm->LiteUpdateDeleteSavingsActs(ClientID, csClient, acts));
}
