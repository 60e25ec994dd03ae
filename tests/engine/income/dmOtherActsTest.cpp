#include "engine/income/dmOtherActs.h"

#include "OtherActsFixture.h"
#include "../../support/CommitRefusal.h"
#include "database/access/DBAccess.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LifeInsAct.h"
#include "engine/income/LumpSumAct.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

namespace {

// One embedded client database for the suite, built from the creation script.
class dmOtherActsTest : public OtherActsTest
{
protected:
    static void SetUpTestSuite()
    {
        // The folder outlives the suite: the settings of the whole run point into it.
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Folder->isValid());
        TRegistry::SetStorageFolder(QDir(Folder->path()).filePath(QStringLiteral("registry")));
        FBEnvironment::Prepare(QDir(Folder->path()).filePath(QStringLiteral("engine")));
        DB = new TDBAccess();
        TFBConnectParams params = ClientDB::DefaultParams();
        params.Database = QDir(Folder->path()).filePath(QStringLiteral("ZARQClientData.FDB"));
        DB->SetConnectParams(params);
        ASSERT_TRUE(DB->OpenClientDatabase()) << DB->Error().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete DB;
        DB = nullptr;
    }
    void SetUp() override
    {
        OtherActsTest::SetUp();
        ASSERT_NE(DB, nullptr);
        auto tx = DB->CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into CLIENTINFO (LASTNAME, FIRSTNAME) values (:Last, :First) returning CLIENT_ID"));
        q.ParamByName("Last").SetString(QStringLiteral("Rowe"));
        q.ParamByName("First").SetString(QStringLiteral("Pat"));
        q.Execute();
        ClientID = q.Field(0).AsInteger();
        tx->Commit();
    }
    int Rows(const QString& aTable)
    {
        return DB->GetRecordCount(nullptr, aTable, QStringLiteral("Client_Id = :ClientID"), {{QStringLiteral("ClientID"), ClientID}});
    }
    int LifeInsRows()
    {
        return DB->GetRecordCount(nullptr, QStringLiteral("ActInfo"),
                                  QStringLiteral("Client_Id = :ClientID and ActType_ID = 3"),
                                  {{QStringLiteral("ClientID"), ClientID}});
    }
    // The statements that change rows while aWork runs.
    static QStringList WritesBy(const std::function<void()>& aWork)
    {
        QStringList writes;
        TFBConnection& conn = DB->IBConn();
        conn.OnSQLMonitor = [&writes](const QString& aSql) {
            const QString head = aSql.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
            if (head == QLatin1String("insert") || head == QLatin1String("update") || head == QLatin1String("delete"))
                writes << aSql;
        };
        try {
            aWork();
        } catch (...) {
            conn.OnSQLMonitor = nullptr;
            throw;
        }
        conn.OnSQLMonitor = nullptr;
        return writes;
    }

    static void Run(const QString& aSql)
    {
        auto tx = DB->CreateTransaction(false);
        TFBStatement q(*tx, aSql);
        q.Execute();
        tx->Commit();
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline TDBAccess* DB = nullptr;
    int ClientID = 0;
};

} // namespace

TEST_F(dmOtherActsTest, KnownIncomeRowsRoundTrip)
{
    Marry();
    TKnownIncomeActs acts(&Mgr);
    TKnownIncomeAct* rent = acts.AddAccount(0, QStringLiteral("Rent"), raoSpouse, C(1250.5), 4, 2.5, 1.5, false,
                                            kisAge, 67.5, kieYears, 12, 1, 40);
    rent->SetReduceEvent(kireOwnersDeath);
    rent->SetReducePercent(25);
    rent->SetTaxMethod(kitbPerentTaxable);
    rent->SetTaxCostBasis(35);
    rent->SetTaxModel(aitmCapitalGains);
    acts.AddDefaultAct(0);
    TdmOtherActs dm(*DB);
    dm.SaveKnownIncome(ClientID, acts);
    EXPECT_EQ(Rows(QStringLiteral("KnownIncomeInfo")), 2);
    EXPECT_GT(rent->ActID(), 0);

    TKnownIncomeActs back(&Mgr);
    dm.LoadKnownIncome(ClientID, back);
    ASSERT_EQ(back.Count(), 2);
    TKnownIncomeAct* r = back.ByName(QStringLiteral("Rent"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ActID(), rent->ActID());
    EXPECT_EQ(r->ActOwner(), raoSpouse);
    EXPECT_EQ(r->PayValue(), C(1250.5));
    EXPECT_EQ(r->PayPerYear(), 4);
    EXPECT_FALSE(r->CompoundGrowth());
    EXPECT_EQ(r->StartingMethod(), kisAge);
    EXPECT_EQ(r->StartingValue(), 67.5);
    EXPECT_EQ(r->EndingMethod(), kieYears);
    EXPECT_EQ(r->SavePercent(), 40);
    EXPECT_EQ(r->ReduceEvent(), kireOwnersDeath);
    EXPECT_EQ(r->TaxMethod(), kitbPerentTaxable);
    EXPECT_EQ(r->TaxCostBasis(), 35);
    EXPECT_EQ(r->TaxModel(), aitmCapitalGains);

    // Saving again replaces the rows; stored choices out of range read as the first.
    back.Delete(back.ByName(QStringLiteral("New Known Income Account #2"))->ActID());
    dm.SaveKnownIncome(ClientID, back);
    EXPECT_EQ(Rows(QStringLiteral("KnownIncomeInfo")), 1);
    {
        auto tx = DB->CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update KnownIncomeInfo set Starting_Id = 9, TaxMethod_Id = 5 where Client_Id = :ClientID"));
        q.ParamByName("ClientID").SetInteger(ClientID);
        q.Execute();
        tx->Commit();
    }
    dm.LoadKnownIncome(ClientID, back);
    EXPECT_EQ(back[0]->StartingMethod(), kisOwnerRetire);
    EXPECT_EQ(back[0]->TaxMethod(), kitbNoTaxes);
}

TEST_F(dmOtherActsTest, LumpSumRowsRoundTrip)
{
    TLumpSumActs acts(&Mgr);
    TLumpSumAct* sale = acts.AddAccount(0, QStringLiteral("House"), 1, D(2035, 6, 1), 3, C(250000));
    sale->SetTaxMethod(1);
    sale->SetTaxCostBasis(C(120000));
    sale->SetMovePreRetireEventToStart(true);
    sale->SetDistMethod(1);
    sale->SetDistActUniqueName(QStringLiteral("TSavingsAct_4"));
    TdmOtherActs dm(*DB);
    dm.SaveLumpSums(ClientID, acts);
    TLumpSumActs back(&Mgr);
    dm.LoadLumpSums(ClientID, back);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[0]->Name(), QStringLiteral("House"));
    EXPECT_EQ(back[0]->Trigger(), 1);
    EXPECT_EQ(back[0]->TriggerValue(), D(2035, 6, 1));
    EXPECT_EQ(back[0]->DistValue(), C(250000));
    EXPECT_EQ(back[0]->TaxCostBasis(), C(120000));
    EXPECT_TRUE(back[0]->MovePreRetireEventToStart());
    EXPECT_EQ(back[0]->DistMethod(), 1);
    EXPECT_EQ(back[0]->DistActUniqueName(), QStringLiteral("TSavingsAct_4"));
}

TEST_F(dmOtherActsTest, AnnuityAndLifeInsuranceTextsRoundTripApart)
{
    TRetireAnnuityIncomeActs annuities(&Mgr);
    TRetireAnnuityIncomeAct* annuity = annuities.AddAccount(0);
    annuity->SetName(QStringLiteral("SPIA"));
    annuity->SetCurrBalance(C(80000));
    annuity->SetPayoutPercent(5.5);
    annuity->SetPayoutCOLAMethod(2);
    annuity->SetPayoutCustomCOLA(2);
    TLifeInsActs policies(&Mgr);
    TLifeInsAct* policy = policies.AddAccount(0);
    policy->SetAnnualDistribution(C(12000));
    policy->BuildDefaultPolicyYears();

    TdmOtherActs dm(*DB);
    dm.SaveAnnuities(ClientID, annuities);
    dm.SaveLifeIns(ClientID, policies);
    // The policy lives in the generic account store, as its kind's entry.
    EXPECT_EQ(Rows(QStringLiteral("AnnuityActInfo")), 1);
    EXPECT_EQ(LifeInsRows(), 1);

    TRetireAnnuityIncomeActs annuitiesBack(&Mgr);
    TLifeInsActs policiesBack(&Mgr);
    dm.LoadAnnuities(ClientID, annuitiesBack);
    dm.LoadLifeIns(ClientID, policiesBack);
    ASSERT_EQ(annuitiesBack.Count(), 1);
    ASSERT_EQ(policiesBack.Count(), 1);
    EXPECT_EQ(annuitiesBack[0]->Name(), QStringLiteral("SPIA"));
    EXPECT_EQ(annuitiesBack[0]->PayoutPercent(), 5.5);
    TMemIniFile a, b;
    annuity->SaveToINI(a);
    annuitiesBack[0]->SaveToINI(b);
    EXPECT_EQ(a.SaveToBytes(), b.SaveToBytes());
    TMemIniFile c, d;
    policy->SaveToINI(c);
    policiesBack[0]->SaveToINI(d);
    EXPECT_EQ(c.SaveToBytes(), d.SaveToBytes());
    EXPECT_EQ(policiesBack[0]->Name(), QStringLiteral("New Life Insurance Account #1"));

    // An annuity list saved with no accounts leaves the policies alone.
    dm.SaveAnnuities(ClientID, TRetireAnnuityIncomeActs(&Mgr));
    EXPECT_EQ(Rows(QStringLiteral("AnnuityActInfo")), 0);
    EXPECT_EQ(LifeInsRows(), 1);
}

TEST_F(dmOtherActsTest, SavingAListWritesOnlyTheAccountsThatChanged)
{
    TKnownIncomeActs acts(&Mgr);
    acts.AddAccount(0, QStringLiteral("Rent"), raoClient, C(1250), 12, 2, 2, true, kisAge, 67, kieYears, 12, 1, 100);
    acts.AddAccount(0, QStringLiteral("Royalties"), raoClient, C(300), 4, 0, 0, true, kisAge, 70, kieYears, 5, 1, 100);
    TdmOtherActs dm(*DB);
    dm.SaveKnownIncome(ClientID, acts);
    TKnownIncomeActs back(&Mgr);
    dm.LoadKnownIncome(ClientID, back);
    ASSERT_EQ(back.Count(), 2);

    // Loaded and saved again unchanged: nothing is written.
    EXPECT_EQ(WritesBy([&] { dm.SaveKnownIncome(ClientID, back); }), QStringList());

    // One account changed: one update of its row, the other untouched.
    TKnownIncomeAct* rent = back.ByName(QStringLiteral("Rent"));
    rent->SetPayValue(C(1300));
    const QStringList writes = WritesBy([&] { dm.SaveKnownIncome(ClientID, back); });
    ASSERT_EQ(writes.size(), 1);
    EXPECT_TRUE(writes[0].startsWith(QStringLiteral("Update KnownIncomeInfo"), Qt::CaseInsensitive)) << writes[0].toStdString();

    // A removed account's row goes, a new one is added; the kept one is not written.
    back.Delete(back.ByName(QStringLiteral("Royalties"))->ActID());
    back.AddDefaultAct(0);
    const QStringList changes = WritesBy([&] { dm.SaveKnownIncome(ClientID, back); });
    ASSERT_EQ(changes.size(), 2);
    EXPECT_TRUE(changes[0].startsWith(QStringLiteral("Delete"), Qt::CaseInsensitive));
    EXPECT_TRUE(changes[1].startsWith(QStringLiteral("Insert"), Qt::CaseInsensitive));
    TKnownIncomeActs again(&Mgr);
    dm.LoadKnownIncome(ClientID, again);
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.ByName(QStringLiteral("Rent"))->PayValue(), C(1300));
}

TEST_F(dmOtherActsTest, EachKindHasItsOwnAddUpdateLoadAndDelete)
{
    TdmOtherActs dm(*DB);
    TLumpSumActs sums(&Mgr);
    TLumpSumAct* sale = dm.AddLumpSumAct(ClientID, sums, QStringLiteral("Boat"));
    ASSERT_NE(sale, nullptr);
    EXPECT_GT(sale->ActID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("CashInfusionInfo")), 1);
    sale->SetDistValue(C(15000));
    // Only this account's row is written.
    const QStringList writes = WritesBy([&] { dm.UpdateLumpSumAct(*sale); });
    ASSERT_EQ(writes.size(), 1);
    EXPECT_TRUE(writes[0].contains(QStringLiteral("where CashInfusion_Id = :ID"), Qt::CaseInsensitive));
    TLumpSumActs other(&Mgr);
    TLumpSumAct* copy = other.AddDefaultAct(sale->ActID());
    dm.LoadLumpSumAct(sale->ActID(), *copy);
    EXPECT_EQ(copy->Name(), QStringLiteral("Boat"));
    EXPECT_EQ(copy->DistValue(), C(15000));
    // A row that is not there loads as an empty one.
    TLumpSumAct* missing = other.AddDefaultAct(sale->ActID() + 1000);
    dm.LoadLumpSumAct(sale->ActID() + 1000, *missing);
    EXPECT_EQ(missing->Name(), QString());
    EXPECT_EQ(missing->DistValue(), Currency());
    dm.DeleteLumpSumAct(sale->ActID());
    EXPECT_EQ(Rows(QStringLiteral("CashInfusionInfo")), 0);
    // Updating an account whose row is gone is refused.
    EXPECT_THROW(dm.UpdateLumpSumAct(*sale), EDatabaseError);

    TLifeInsActs policies(&Mgr);
    TLifeInsAct* policy = dm.AddLifeInsAct(ClientID, policies, QStringLiteral("Term 20"));
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(LifeInsRows(), 1);
    policy->SetAnnualDistribution(C(9000));
    dm.UpdateLifeInsAct(*policy);
    dm.RenameLifeInsAct(policy->ActID(), QStringLiteral("Term 30"));
    TLifeInsActs back(&Mgr);
    dm.LoadLifeIns(ClientID, back);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[0]->Name(), QStringLiteral("Term 30"));
    EXPECT_EQ(back[0]->AnnualDistribution(), C(9000));
    EXPECT_EQ(WritesBy([&] { dm.SaveLifeIns(ClientID, back); }), QStringList());
    dm.DeleteLifeInsAct(policy->ActID());
    EXPECT_EQ(LifeInsRows(), 0);
    EXPECT_THROW(dm.RenameLifeInsAct(policy->ActID(), QStringLiteral("Gone")), EDatabaseError);

    TKnownIncomeActs incomes(&Mgr);
    TKnownIncomeAct* pension = dm.AddKnownIncomeAct(ClientID, incomes, QStringLiteral("Pension"));
    pension->SetPayValue(C(2000));
    dm.UpdateKnownIncomeAct(*pension);
    TRetireAnnuityIncomeActs annuities(&Mgr);
    TRetireAnnuityIncomeAct* annuity = dm.AddAnnuityAct(ClientID, annuities, QStringLiteral("SPIA"));
    annuity->SetCurrBalance(C(50000));
    dm.UpdateAnnuityAct(*annuity);
    TRetireAnnuityIncomeActs annuitiesBack(&Mgr);
    dm.LoadAnnuities(ClientID, annuitiesBack);
    ASSERT_EQ(annuitiesBack.Count(), 1);
    EXPECT_EQ(annuitiesBack[0]->CurrBalance(), C(50000));
    TKnownIncomeActs incomesBack(&Mgr);
    dm.LoadKnownIncome(ClientID, incomesBack);
    ASSERT_EQ(incomesBack.Count(), 1);
    EXPECT_EQ(incomesBack[0]->PayValue(), C(2000));
    dm.DeleteKnownIncomeAct(pension->ActID());
    dm.DeleteAnnuityAct(annuity->ActID());
    EXPECT_EQ(Rows(QStringLiteral("KnownIncomeInfo")), 0);
    EXPECT_EQ(Rows(QStringLiteral("AnnuityActInfo")), 0);
}

TEST_F(dmOtherActsTest, ANameTooLongForItsColumnIsRefusedAndNothingChanges)
{
    TRetireAnnuityIncomeActs annuities(&Mgr);
    annuities.AddAccount(0)->SetName(QStringLiteral("Short"));
    TdmOtherActs dm(*DB);
    dm.SaveAnnuities(ClientID, annuities);
    annuities.AddAccount(0)->SetName(QString(31, QLatin1Char('x')));
    EXPECT_THROW(dm.SaveAnnuities(ClientID, annuities), EDatabaseError);
    EXPECT_EQ(Rows(QStringLiteral("AnnuityActInfo")), 1);
}

TEST_F(dmOtherActsTest, ASaveOverAnotherSessionsChangeIsRefusedAndKeepsTheStoredRow)
{
    TKnownIncomeActs acts(&Mgr);
    acts.AddAccount(0, QStringLiteral("Rent"), raoClient, C(1250), 12, 2, 2, true, kisAge, 67, kieYears, 12, 1, 100);
    TdmOtherActs dm(*DB);
    dm.SaveKnownIncome(ClientID, acts);
    TDBAccess otherDB;
    otherDB.SetConnectParams(DB->ConnectParams());
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();
    TdmOtherActs other(otherDB);
    auto storedPay = [this] {
        auto tx = DB->CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select PayValue from KnownIncomeInfo where Client_Id = :ClientID"));
        q.ParamByName("ClientID").SetInteger(ClientID);
        q.Open();
        const double r = q.Field(0).AsDouble();
        q.Close();
        tx->Commit();
        return r;
    };

    // Both advisers open the account, the first saves a new pay; every save
    // of the second's stale copy is refused and the first's pay stays.
    const struct
    {
        const char* Path;
        std::function<void(TKnownIncomeActs&)> Save;
    } saves[] = {
        {"the list", [&](TKnownIncomeActs& aActs) { other.SaveKnownIncome(ClientID, aActs); }},
        {"the account", [&](TKnownIncomeActs& aActs) { other.UpdateKnownIncomeAct(*aActs[0]); }},
    };
    double pay = 1300;
    for (const auto& save : saves) {
        SCOPED_TRACE(save.Path);
        TKnownIncomeActs first(&Mgr);
        dm.LoadKnownIncome(ClientID, first);
        TKnownIncomeActs second(&Mgr);
        other.LoadKnownIncome(ClientID, second);
        first[0]->SetPayValue(C(pay));
        dm.UpdateKnownIncomeAct(*first[0]);
        const QString renamed = QStringLiteral("Rent and Garage %1").arg(pay);
        second[0]->SetName(renamed);
        EXPECT_THROW(save.Save(second), ERecordChanged);
        EXPECT_DOUBLE_EQ(storedPay(), pay);

        // Reloaded, the second adviser's change goes through; the first
        // adviser's own next save is then the stale one.
        other.LoadKnownIncome(ClientID, second);
        second[0]->SetName(renamed);
        save.Save(second);
        first[0]->SetPayValue(C(pay + 1));
        EXPECT_THROW(dm.UpdateKnownIncomeAct(*first[0]), ERecordChanged);
        EXPECT_DOUBLE_EQ(storedPay(), pay);
        pay += 100;
    }
}

namespace {

// The stored known income rows of a client: name to pay.
std::map<QString, double> StoredIncomes(TDBAccess& aDB, int aClientID)
{
    std::map<QString, double> rows;
    auto tx = aDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Knownsavigns_Name, PayValue from KnownIncomeInfo where Client_Id = :ClientID"));
    q.ParamByName("ClientID").SetInteger(aClientID);
    for (q.Open(); !q.Eof(); q.Next())
        rows[q.Field(0).AsString()] = q.Field(1).AsDouble();
    q.Close();
    tx->Commit();
    return rows;
}

std::map<QString, double> ListedIncomes(const TKnownIncomeActs& aActs)
{
    std::map<QString, double> rows;
    for (const TKnownIncomeAct* act : aActs)
        rows[act->Name()] = act->PayValue().ToDouble();
    return rows;
}

} // namespace

TEST_F(dmOtherActsTest, AListSaveNeverLosesWhatAnotherSessionSavedMeanwhile)
{
    TDBAccess otherDB;
    otherDB.SetConnectParams(DB->ConnectParams());
    otherDB.Connect();
    ASSERT_TRUE(otherDB.Connected()) << otherDB.Error().toStdString();
    TdmOtherActs dm(*DB);
    TdmOtherActs other(otherDB);
    const QString changed = RecordChangedText(QStringLiteral("KnownIncomeInfo"));
    const QString gone = RowNotFoundText(QStringLiteral("KnownIncomeInfo"));

    // The first adviser has both accounts open and edits them; the second
    // adviser saves first. Each of the first adviser's saves would otherwise
    // have deleted, overwritten or brought back a row unseen.
    const struct
    {
        const char* Case;
        std::function<void(TKnownIncomeActs&)> Other;
        std::function<void(TKnownIncomeActs&)> Edit;
        QString Refusal;
        std::map<QString, double> Stored;
    } cases[] = {
        {"added while the list drops nothing",
         [&](TKnownIncomeActs& aActs) { other.AddKnownIncomeAct(ClientID, aActs, QStringLiteral("Boarder")); },
         [](TKnownIncomeActs& aActs) { aActs.ByName(QStringLiteral("Rent"))->SetPayValue(C(1400)); },
         changed,
         {{QStringLiteral("Boarder"), 0}, {QStringLiteral("Rent"), 1250}, {QStringLiteral("Royalties"), 300}}},
        {"changed, the list drops it",
         [&](TKnownIncomeActs& aActs) {
             aActs.ByName(QStringLiteral("Royalties"))->SetPayValue(C(450));
             other.UpdateKnownIncomeAct(*aActs.ByName(QStringLiteral("Royalties")));
         },
         [](TKnownIncomeActs& aActs) { aActs.Delete(aActs.ByName(QStringLiteral("Royalties"))->ActID()); },
         changed,
         {{QStringLiteral("Rent"), 1250}, {QStringLiteral("Royalties"), 450}}},
        {"changed, the list keeps it as read",
         [&](TKnownIncomeActs& aActs) {
             aActs.ByName(QStringLiteral("Royalties"))->SetPayValue(C(450));
             other.UpdateKnownIncomeAct(*aActs.ByName(QStringLiteral("Royalties")));
         },
         [](TKnownIncomeActs& aActs) { aActs.ByName(QStringLiteral("Rent"))->SetPayValue(C(1400)); },
         changed,
         {{QStringLiteral("Rent"), 1250}, {QStringLiteral("Royalties"), 450}}},
        {"deleted, the list edits it",
         [&](TKnownIncomeActs& aActs) { other.DeleteKnownIncomeAct(aActs.ByName(QStringLiteral("Royalties"))->ActID()); },
         [](TKnownIncomeActs& aActs) { aActs.ByName(QStringLiteral("Royalties"))->SetPayValue(C(350)); },
         gone,
         {{QStringLiteral("Rent"), 1250}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        {
            TKnownIncomeActs fresh(&Mgr);
            fresh.AddAccount(0, QStringLiteral("Rent"), raoClient, C(1250), 12, 2, 2, true, kisAge, 67, kieYears, 12, 1, 100);
            fresh.AddAccount(0, QStringLiteral("Royalties"), raoClient, C(300), 4, 0, 0, true, kisAge, 70, kieYears, 5, 1, 100);
            dm.SaveKnownIncome(ClientID, fresh);
        }
        TKnownIncomeActs first(&Mgr);
        dm.LoadKnownIncome(ClientID, first);
        TKnownIncomeActs second(&Mgr);
        other.LoadKnownIncome(ClientID, second);
        c.Other(second);
        c.Edit(first);
        const std::map<QString, double> edited = ListedIncomes(first);
        try {
            dm.SaveKnownIncome(ClientID, first);
            ADD_FAILURE() << "the save went through";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.Refusal);
        }
        EXPECT_EQ(StoredIncomes(*DB, ClientID), c.Stored);
        EXPECT_EQ(ListedIncomes(first), edited);

        // Reloaded, the first adviser's next save goes through.
        dm.LoadKnownIncome(ClientID, first);
        first.ByName(QStringLiteral("Rent"))->SetPayValue(C(1500));
        dm.SaveKnownIncome(ClientID, first);
        std::map<QString, double> now = c.Stored;
        now[QStringLiteral("Rent")] = 1500;
        EXPECT_EQ(StoredIncomes(*DB, ClientID), now);
    }
}

TEST_F(dmOtherActsTest, ASessionsOwnSavesAndOtherKindsAreNoConflictForItsListSave)
{
    TdmOtherActs dm(*DB);
    TKnownIncomeActs acts(&Mgr);
    acts.AddAccount(0, QStringLiteral("Rent"), raoClient, C(1250), 12, 2, 2, true, kisAge, 67, kieYears, 12, 1, 100);
    dm.SaveKnownIncome(ClientID, acts);
    // Accounts written one by one after the list was read.
    acts[0]->SetPayValue(C(1300));
    dm.UpdateKnownIncomeAct(*acts[0]);
    TKnownIncomeAct* added = dm.AddKnownIncomeAct(ClientID, acts, QStringLiteral("Pension"));
    added->SetPayValue(C(2000));
    dm.SaveKnownIncome(ClientID, acts);
    EXPECT_EQ(StoredIncomes(*DB, ClientID),
              (std::map<QString, double>{{QStringLiteral("Pension"), 2000}, {QStringLiteral("Rent"), 1300}}));

    // A policy shares its table with the generic accounts: another entry of
    // the client's there is not one of the policies.
    TLifeInsActs policies(&Mgr);
    dm.LoadLifeIns(ClientID, policies);
    policies.AddAccount(0)->SetAnnualDistribution(C(9000));
    {
        auto tx = DB->CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into ActInfo (Act_ID, Client_Id, ActName, ActType_ID) "
                                           "values (gen_id(GEN_ACT_ID, 1), :ClientID, :Name, 1)"));
        q.ParamByName("ClientID").SetInteger(ClientID);
        q.ParamByName("Name").SetString(QStringLiteral("Brokerage"));
        q.Execute();
        tx->Commit();
    }
    dm.SaveLifeIns(ClientID, policies);
    EXPECT_EQ(LifeInsRows(), 1);
    EXPECT_EQ(Rows(QStringLiteral("ActInfo")), 2);

    // An account deleted on its own, then the list without it saved.
    TKnownIncomeActs loaded(&Mgr);
    dm.LoadKnownIncome(ClientID, loaded);
    const int pension = loaded.ByName(QStringLiteral("Pension"))->ActID();
    dm.DeleteKnownIncomeAct(pension);
    loaded.Delete(pension);
    loaded.ByName(QStringLiteral("Rent"))->SetPayValue(C(1400));
    EXPECT_NO_THROW(dm.SaveKnownIncome(ClientID, loaded));
    EXPECT_EQ(StoredIncomes(*DB, ClientID), (std::map<QString, double>{{QStringLiteral("Rent"), 1400}}));
}

TEST_F(dmOtherActsTest, AListSaveRefusedPartWayIsRetriedWhole)
{
    TdmOtherActs dm(*DB);
    TRetireAnnuityIncomeActs annuities(&Mgr);
    annuities.AddAccount(0)->SetName(QStringLiteral("Kept"));
    dm.SaveAnnuities(ClientID, annuities);
    TRetireAnnuityIncomeActs back(&Mgr);
    dm.LoadAnnuities(ClientID, back);
    back.AddAccount(0)->SetName(QStringLiteral("Added"));
    TRetireAnnuityIncomeAct* tooLong = back.AddAccount(0);
    tooLong->SetName(QString(31, QLatin1Char('x')));
    EXPECT_THROW(dm.SaveAnnuities(ClientID, back), EDatabaseError);
    EXPECT_EQ(Rows(QStringLiteral("AnnuityActInfo")), 1);
    tooLong->SetName(QStringLiteral("Shortened"));
    dm.SaveAnnuities(ClientID, back);
    EXPECT_EQ(Rows(QStringLiteral("AnnuityActInfo")), 3);
}

// A save whose commit fails stored nothing: the account's next save checks
// against the row as it still stands, not against what was never stored.
TEST_F(dmOtherActsTest, AnAccountSaveWhoseCommitFailsLeavesTheNextSaveItsStoredRow)
{
    TdmOtherActs dm(*DB);
    TKnownIncomeActs acts(&Mgr);
    acts.AddAccount(0, QStringLiteral("Rent"), raoClient, C(1250), 12, 2, 2, true, kisAge, 67, kieYears, 12, 1, 100);
    dm.SaveKnownIncome(ClientID, acts);
    TKnownIncomeActs loaded(&Mgr);
    dm.LoadKnownIncome(ClientID, loaded);
    TKnownIncomeAct& rent = *loaded[0];
    const struct
    {
        const char* Case;
        std::function<void()> Save;
    } saves[] = {
        {"the account", [&] { dm.UpdateKnownIncomeAct(rent); }},
        {"the list", [&] { dm.SaveKnownIncome(ClientID, loaded); }},
    };
    double stored = 1250;
    for (const auto& s : saves) {
        SCOPED_TRACE(s.Case);
        {
            const TCommitRefusal refusal(Run, QStringLiteral("exists (select 1 from KnownIncomeInfo where Client_Id = %1 and PayValue = 666)")
                                                      .arg(ClientID));
            rent.SetPayValue(C(666));
            EXPECT_ANY_THROW(s.Save());
        }
        EXPECT_EQ(StoredIncomes(*DB, ClientID), (std::map<QString, double>{{QStringLiteral("Rent"), stored}}));
        stored += 50;
        rent.SetPayValue(C(stored));
        EXPECT_NO_THROW(dm.UpdateKnownIncomeAct(rent));
        EXPECT_NO_THROW(dm.SaveKnownIncome(ClientID, loaded));
        EXPECT_EQ(StoredIncomes(*DB, ClientID), (std::map<QString, double>{{QStringLiteral("Rent"), stored}}));
    }
}
