#include "../../../database/master/MasterFixture.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/types/DateTime.h"

namespace {

using DateTime::EncodeDate;

// The paycheck editor's person fields written through the master data
// module into a client database, then read back with SQL and by a module
// opened afresh.
class PayCalcMasterPersonsTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        ClientID = AddClient(QStringLiteral("Doe"));
        Run(QStringLiteral("update PERSONINFO set DOB='1961-04-02', DOE='1990-09-01' where CLIENT_ID=%1").arg(ClientID));
        M().LoadFile(ClientID);
        ASSERT_EQ(M().ClientID(), ClientID);
    }

    // Writes the client's paycheck fields with the date of birth changed, and
    // saves the client.
    void WriteDOB(TDateTime aDOB)
    {
        TPayCalcMasterPersons persons(M());
        IPayCalcPersons::TPaycheckFields f = persons.ReadPaycheckFields(csClient);
        ASSERT_EQ(f.DOB, EncodeDate(1961, 4, 2));
        f.DOB = aDOB;
        persons.WritePaycheckFields(csClient, f, false);
        M().SaveData();
    }
    QString StoredDOB() { return Text(QStringLiteral("select DOB from PERSONINFO where CLIENT_ID=%1").arg(ClientID)); }

    int ClientID = 0;
};

TEST_F(PayCalcMasterPersonsTest, AClearedDateOfBirthIsStoredAsNoDateNotDayZero)
{
    WriteDOB(0);

    // Day 0 reads back as 0 too, so only the stored column tells the two apart.
    EXPECT_EQ(StoredDOB(), QStringLiteral("<null>"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERSONINFO where CLIENT_ID=%1 and DOB is null").arg(ClientID)), 1);
    // The other fields of the row stay as they were.
    EXPECT_TRUE(Text(QStringLiteral("select DOE from PERSONINFO where CLIENT_ID=%1").arg(ClientID)).startsWith("1990-09-01"));

    auto again = Reopened();
    again->LoadFile(ClientID);
    EXPECT_EQ(TPayCalcMasterPersons(*again).ReadPaycheckFields(csClient).DOB, 0);
    EXPECT_TRUE(again->dsqClient().FieldByName("DOB").IsNull());
    EXPECT_EQ(again->ClientDOB(), 0);
}

TEST_F(PayCalcMasterPersonsTest, ANewDateOfBirthIsStored)
{
    WriteDOB(EncodeDate(1970, 2, 3));

    EXPECT_TRUE(StoredDOB().startsWith("1970-02-03")) << StoredDOB().toStdString();
    auto again = Reopened();
    again->LoadFile(ClientID);
    EXPECT_EQ(TPayCalcMasterPersons(*again).ReadPaycheckFields(csClient).DOB, EncodeDate(1970, 2, 3));
    EXPECT_EQ(again->ClientDOB(), EncodeDate(1970, 2, 3));
}

} // namespace
