// The sample households written as stored clients come back from the rows
// as the engine held them: the persons, the savings accounts (owner and
// balance by name) and the income accounts.

#include "StoredHouseholds.h"

#include "../../../database/access/ClientDBFixture.h"
#include "SampleHouseholds.h"
#include "database/master/dmMaster.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "platform/firebird/FBDataSet.h"

#include <QMap>

namespace {

class StoredHouseholdsTest : public ClientDBTest
{
};

QString Holding(int aOwner, const Currency& aBalance)
{
    return QStringLiteral("%1 %2").arg(aOwner).arg(aBalance.ToDouble(), 0, 'f', 2);
}

struct TStoredCase
{
    const char* Name;
    void (*Store)(TDBAccess&, int);
    std::unique_ptr<TSampleHousehold> (*Make)();
    bool PlanAsSavings; // the teacher's 403(b) is stored as a savings account
};

TEST_F(StoredHouseholdsTest, EachHouseholdComesBackFromItsRowsAsTheEngineHeldIt)
{
    const Clock::TFixedClock today(SampleDate(2026, 12, 15));
    const TStoredCase cases[] = {
        {"Teacher", &StoreSingleTeacher, &MakeSingleTeacher, true},
        {"Federal", &StoreFederalCouple, &MakeFederalCouple, false},
        {"Private", &StorePrivateCouple, &MakePrivateCouple, false},
    };
    for (const TStoredCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int id = AddClient(QLatin1String(c.Name));
        c.Store(DB(), id);
        auto h = c.Make();
        const TRetireCalcs& calcs = *h->Calcs;

        TdmMaster master(DB(), Config());
        master.LoadFile(id);
        EXPECT_EQ(master.HasSpouse(), calcs.HasSpouse());
        EXPECT_EQ(master.dsqClient().FieldByName(QStringLiteral("DOB")).AsDateTime(), calcs.Client().DOB());
        EXPECT_EQ(master.dsqClient().FieldByName(QStringLiteral("RetireAge")).AsInteger(),
                  calcs.Client().RetireAgeInt());
        EXPECT_EQ(master.dsqClient().FieldByName(QStringLiteral("PaycheckValue")).AsFloat(),
                  calcs.Client().PayrollIncome().ToDouble());
        if (calcs.HasSpouse()) {
            EXPECT_EQ(master.dsqSpouse().FieldByName(QStringLiteral("DOB")).AsDateTime(), calcs.Spouse().DOB());
        }

        QMap<QString, QString> expected;
        for (const TSavingsAct* act : calcs.SavingsActs())
            expected.insert(act->Name(), Holding(act->Owner(), act->Balance()));
        if (c.PlanAsSavings) {
            ASSERT_NE(h->Teacher403b, nullptr);
            expected.insert(QStringLiteral("403(b)"), Holding(csClient, h->Teacher403b->ActBalance()));
        }
        TRetireActMgr mgr;
        TSavingsActs back(&mgr);
        TdmSavingsActs(DB(), nullptr, true).LoadFullSavingsActs(id, back);
        QMap<QString, QString> actual;
        for (int i = 0; i < back.Count(); ++i)
            actual.insert(back[i]->Name(), Holding(back[i]->Owner(), back[i]->Balance()));
        EXPECT_EQ(actual, expected);

        EXPECT_EQ(Count(QStringLiteral("select count(*) from AnnuityActInfo where Client_Id = %1").arg(id)),
                  calcs.AnnuityIncomeActs().Count());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from CashInfusionInfo where Client_Id = %1").arg(id)),
                  calcs.LumpSumActs().Count());
    }
}

} // namespace
