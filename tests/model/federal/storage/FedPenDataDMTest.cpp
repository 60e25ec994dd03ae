#include "../../../database/access/ClientDBFixture.h"

#include "database/access/FieldSetters.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

class FedPenDataDMTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClientID = AddClient(QStringLiteral("Ferris"));
        FClient.PersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(FClientID));
        FClient.SCD = DateTime::EncodeDate(2001, 3, 5);
        FClient.RetireDate = DateTime::EncodeDate(2031, 8, 31);
    }
    std::unique_ptr<TdmFedPenData> Load(bool aAdvanced = false)
    {
        auto dm = std::make_unique<TdmFedPenData>(DB(), aAdvanced);
        dm->LoadClient(FClientID, FClient, TFedPenPerson{});
        return dm;
    }
    int Rows(const char* aTable, const char* aOwner, int aID)
    {
        return Count(QStringLiteral("select count(*) from %1 where %2 = %3").arg(QLatin1String(aTable), QLatin1String(aOwner)).arg(aID));
    }
    void AddCustomRow(int aFundID, double aBalance)
    {
        Run(QStringLiteral("insert into TSPCUSTOMALLOCINFO (PERSON_ID, LIFECYCLE_ID, BALANCE, ALLOCATION, ROTHBALANCE, "
                           "ROTHALLOCATION) values (%1, %2, %3, 0, 0, 0)")
                .arg(FClient.PersonID)
                .arg(aFundID)
                .arg(aBalance));
    }

    Clock::TFixedClock FToday{DateTime::EncodeDate(2026, 12, 15)};
    int FClientID = 0;
    TFedPenPerson FClient;
};

} // namespace

TEST_F(FedPenDataDMTest, LoadGivesAClientWithoutAPensionRowOneAndLeavesNoSpouseEmpty)
{
    EXPECT_EQ(Rows("PENSIONINFO", "CLIENT_ID", FClientID), 0);
    auto dm = Load();
    EXPECT_EQ(Rows("PENSIONINFO", "CLIENT_ID", FClientID), 0) << "not committed before a save";
    ASSERT_EQ(dm->Pension().RecordCount(), 1);
    EXPECT_GT(dm->Pension().FieldByName(QStringLiteral("PENSION_ID")).AsInteger(), 0);
    EXPECT_TRUE(dm->PlanHistory(1).IsEmpty());
    EXPECT_TRUE(dm->TSPAlloc(1).IsEmpty());
    dm->SaveClient();
    EXPECT_EQ(Rows("PENSIONINFO", "CLIENT_ID", FClientID), 1);
    // A second load finds the row and adds none.
    auto again = Load();
    again->SaveClient();
    EXPECT_EQ(Rows("PENSIONINFO", "CLIENT_ID", FClientID), 1);
}

TEST_F(FedPenDataDMTest, ANewPensionRowStartsFromTheAdvisersDefaults)
{
    TDefaultSetup defaults;
    defaults.Inflation = 3.1;
    defaults.PercentOfIncome = 80;
    defaults.Fed1040Deduct = Currency(14600);
    TdmFedPenData dm(DB(), false, &defaults);
    dm.LoadClient(FClientID, FClient, TFedPenPerson{});
    TFBDataSet& p = dm.Pension();
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("INFLATION")).AsFloat(), 3.1);
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("CLIENT_NEED")).AsFloat(), 80);
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("FEDTAXDEDUCTIONS")).AsFloat(), 14600);
    EXPECT_EQ(p.FieldByName(QStringLiteral("MONTHSTOWAIT")).AsInteger(), 12);
    EXPECT_EQ(p.FieldByName(QStringLiteral("NEEDDOLLARCLIENT")).AsInteger(), 5000);
    EXPECT_EQ(p.FieldByName(QStringLiteral("DEFAULTDISTMETHOD_ID")).AsInteger(), 2);
    EXPECT_EQ(p.FieldByName(QStringLiteral("SAVINGSACTIVE")).AsString(), QStringLiteral("T"));
    EXPECT_EQ(p.FieldByName(QStringLiteral("USEINCOMEBUCKETS")).AsString(), QStringLiteral("F"));
    EXPECT_GT(p.FieldByName(QStringLiteral("PENSION_ID")).AsInteger(), 0);
}

TEST_F(FedPenDataDMTest, NewRowsCarryTheirDefaults)
{
    auto dm = Load();
    TFBDataSet& bis = dm->PlanHistory(0);
    bis.Append();
    EXPECT_EQ(bis.FieldByName(QStringLiteral("PERSON_ID")).AsInteger(), FClient.PersonID);
    EXPECT_EQ(bis.FieldByName(QStringLiteral("HISTORYKIND_ID")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(bis.FieldByName(QStringLiteral("PERCENTEMPLOYED")).AsFloat(), 100);
    EXPECT_EQ(bis.FieldByName(QStringLiteral("STARTINGDATE")).AsDateTime(), FClient.SCD);
    EXPECT_EQ(bis.FieldByName(QStringLiteral("ENDINGDATE")).AsDateTime(), FClient.RetireDate);
    EXPECT_EQ(bis.FieldByName(QStringLiteral("TEMPORARYSVC")).AsString(), QStringLiteral("F"));
    EXPECT_TRUE(dm->DataChanged());

    TFBDataSet& income = dm->RetireIncomes();
    income.Append();
    EXPECT_DOUBLE_EQ(income.FieldByName(QStringLiteral("CLIENTAGE")).AsFloat(), 65);
    EXPECT_DOUBLE_EQ(income.FieldByName(QStringLiteral("INCOMEPERCENT")).AsFloat(), 80);

    TFBDataSet& change = dm->IncomeChange();
    change.Append();
    EXPECT_DOUBLE_EQ(change.FieldByName(QStringLiteral("EVENTVALUE")).AsFloat(), 65);
    EXPECT_DOUBLE_EQ(change.FieldByName(QStringLiteral("CHANGE_PERCENT")).AsFloat(), -10);

    // A new distribution event starts at 65; its start follows the event type.
    TFBDataSet& dist = dm->RetireDistInfo();
    dist.Append();
    EXPECT_EQ(dist.FieldByName(QStringLiteral("RETIREDISTNAME")).AsString(), QStringLiteral("Event Name"));
    EXPECT_EQ(dist.FieldByName(QStringLiteral("ENDMONTHS")).AsInteger(), 120);
    EXPECT_EQ(dist.FieldByName(QStringLiteral("TAXABLE")).AsString(), QStringLiteral("T"));
    EXPECT_EQ(dist.FieldByName(QStringLiteral("STARTDATE")).AsDateTime(), DateTime::EncodeDate(2050, 1, 1));
    struct
    {
        int Type;
        double Start;
    } cases[] = {{1, DateTime::EncodeDate(2036, 8, 31)}, {2, 5.0}, {0, 65.0}, {7, 65.0}};
    for (const auto& c : cases) {
        dist.FieldByName(QStringLiteral("EVENTTYPE_ID")).SetAsInteger(c.Type);
        EXPECT_DOUBLE_EQ(dist.FieldByName(QStringLiteral("EVENTSTARTVALUE")).AsFloat(), c.Start) << c.Type;
    }

    TFBDataSet& custom = dm->TSPCustomAlloc(0);
    custom.Append();
    custom.FieldByName(QStringLiteral("LIFECYCLE_ID")).SetAsInteger(TTSPIncome::FundID);
    custom.Post();
    EXPECT_EQ(custom.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("L Income"));
    custom.Edit();
    custom.FieldByName(QStringLiteral("LIFECYCLE_ID")).SetAsInteger(987);
    custom.Post();
    EXPECT_EQ(custom.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Unknown [987]"));
}

TEST_F(FedPenDataDMTest, SavedRowsAndTextsRoundTrip)
{
    {
        auto dm = Load(true);
        dm->Settings().WriteString(QStringLiteral("Gap"), QStringLiteral("Mode"), QStringLiteral("Detail"));
        dm->RetireAllocActs().WriteString(QStringLiteral("Bucket1"), QStringLiteral("Years"), QStringLiteral("5"));
        dm->PlanHistory(0).Append();
        dm->PlanHistory(0).FieldByName(QStringLiteral("PERCENTEMPLOYED")).SetAsFloat(50);
        dm->TSPAlloc(0).Append();
        dm->TSPAlloc(0).FieldByName(QStringLiteral("TSPTYPE_ID")).SetAsInteger(2);
        dm->TSPAlloc(0).FieldByName(QStringLiteral("BALANCE")).SetAsFloat(12345.67);
        dm->SaveClient();
        EXPECT_FALSE(dm->DataChanged());
    }
    auto dm = Load(true);
    EXPECT_EQ(dm->Settings().ReadString(QStringLiteral("Gap"), QStringLiteral("Mode"), {}), QStringLiteral("Detail"));
    EXPECT_EQ(dm->RetireAllocActs().ReadString(QStringLiteral("Bucket1"), QStringLiteral("Years"), {}), QStringLiteral("5"));
    ASSERT_EQ(dm->PlanHistory(0).RecordCount(), 1);
    EXPECT_DOUBLE_EQ(dm->PlanHistory(0).FieldByName(QStringLiteral("PERCENTEMPLOYED")).AsFloat(), 50);
    EXPECT_EQ(dm->PlanHistory(0).FieldByName(QStringLiteral("STARTINGDATE")).AsDateTime(), FClient.SCD);
    ASSERT_EQ(dm->TSPAlloc(0).RecordCount(), 1);
    EXPECT_DOUBLE_EQ(dm->TSPAlloc(0).FieldByName(QStringLiteral("BALANCE")).AsFloat(), 12345.67);
    // A module that is not advanced leaves the income buckets alone.
    auto standard = Load(false);
    EXPECT_TRUE(standard->RetireAllocActs().ReadString(QStringLiteral("Bucket1"), QStringLiteral("Years"), {}).isEmpty());
    standard->SaveClient();
    EXPECT_EQ(Load(true)->RetireAllocActs().ReadString(QStringLiteral("Bucket1"), QStringLiteral("Years"), {}),
              QStringLiteral("5"));
}

TEST_F(FedPenDataDMTest, AFailedSaveKeepsNothingOfIt)
{
    {
        auto dm = Load();
        dm->SaveClient();
    }
    auto dm = Load();
    dm->Settings().WriteString(QStringLiteral("Gap"), QStringLiteral("Mode"), QStringLiteral("Lost"));
    dm->PlanHistory(0).Append();
    dm->PlanHistory(0).Post();
    // An owner outside client (0) and spouse (1) is refused by the database.
    dm->RetireDistInfo().Append();
    dm->RetireDistInfo().FieldByName(QStringLiteral("PERSON_ID")).SetAsInteger(5);
    EXPECT_ANY_THROW(dm->SaveClient());
    EXPECT_EQ(Rows("EMPLOYMENTHISTORYINFO", "PERSON_ID", FClient.PersonID), 0);
    EXPECT_EQ(Rows("RETIREDISTINFO", "CLIENT_ID", FClientID), 0);
    EXPECT_TRUE(Load()->Settings().ReadString(QStringLiteral("Gap"), QStringLiteral("Mode"), {}).isEmpty());
    // The module is usable again after the failure.
    EXPECT_FALSE(dm->DataChanged());
    dm->PlanHistory(0).Append();
    dm->SaveClient();
    EXPECT_EQ(Rows("EMPLOYMENTHISTORYINFO", "PERSON_ID", FClient.PersonID), 1);
}

// A new plan-history row ends on the person's retirement date as it stands,
// asked when the row is made: a retirement age or a date of birth changed
// after the rows were opened moves it. Each person answers for their own
// rows; while no date is known the date the rows were opened with stays.
TEST_F(FedPenDataDMTest, ANewPlanHistoryRowEndsOnTheRetirementDateAsItStands)
{
    TFedPenPerson spouse;
    spouse.PersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1")
                                .arg(AddClient(QStringLiteral("Spouse"))));
    spouse.SCD = DateTime::EncodeDate(2005, 1, 3);
    spouse.RetireDate = DateTime::EncodeDate(2033, 1, 31);
    auto dm = std::make_unique<TdmFedPenData>(DB(), false);
    dm->LoadClient(FClientID, FClient, spouse);
    std::array<TDateTime, 2> now{0, 0};
    dm->SetRetireDates([&now](int aCS) { return now.at(std::size_t(aCS)); });
    const TDateTime later = DateTime::EncodeDate(2033, 8, 31);
    const TDateTime spouseLater = DateTime::EncodeDate(2035, 1, 31);
    const struct
    {
        const char* Case;
        int CS;
        TDateTime Now;
        TDateTime End;
    } cases[] = {
        {"the client's age raised after opening", 0, later, later},
        {"the client's own date, not the spouse's", 0, DateTime::EncodeDate(2030, 6, 30), DateTime::EncodeDate(2030, 6, 30)},
        {"the spouse's date for the spouse's rows", 1, spouseLater, spouseLater},
        {"no date known now: the one opened with", 0, 0, FClient.RetireDate},
        {"an unknown date (-1): the one opened with", 1, -1, spouse.RetireDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The other person retires on a date of their own, which the row must not take.
        const TDateTime other = DateTime::EncodeDate(2040, 1, 31);
        now = {c.CS == 0 ? c.Now : other, c.CS == 1 ? c.Now : other};
        TFBDataSet& bis = dm->PlanHistory(c.CS);
        bis.Append();
        EXPECT_EQ(bis.FieldByName(QStringLiteral("ENDINGDATE")).AsDateTime(), c.End);
        EXPECT_EQ(bis.FieldByName(QStringLiteral("STARTINGDATE")).AsDateTime(), c.CS == 0 ? FClient.SCD : spouse.SCD);
        bis.Post();
    }
    // What the save writes is the date each row was given.
    dm->SaveClient();
    dm.reset();
    auto stored = Load();
    TFBDataSet& rows = stored->PlanHistory(0);
    std::vector<TDateTime> ends;
    for (rows.First(); !rows.Eof(); rows.Next())
        ends.push_back(rows.FieldByName(QStringLiteral("ENDINGDATE")).AsDateTime());
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<TDateTime>{DateTime::EncodeDate(2030, 6, 30), FClient.RetireDate, later}));
}

// A distribution event of the date type starts at the end of the month five
// years after the client retires, the client's retirement date as it stands
// when the type is chosen, as for a new plan-history row.
TEST_F(FedPenDataDMTest, ADateEventStartsFiveYearsAfterTheRetirementDateAsItStands)
{
    auto dm = Load();
    std::array<TDateTime, 2> now{0, 0};
    dm->SetRetireDates([&now](int aCS) { return now.at(std::size_t(aCS)); });
    const TDateTime spouseDate = DateTime::EncodeDate(2040, 1, 31);
    const struct
    {
        const char* Case;
        TDateTime Client;
        TDateTime Start;
    } cases[] = {
        {"the client's age raised after opening", DateTime::EncodeDate(2033, 3, 15), DateTime::EncodeDate(2038, 3, 31)},
        {"a leap day: five years on is the end of February", DateTime::EncodeDate(2032, 2, 29),
         DateTime::EncodeDate(2037, 2, 28)},
        {"no date known now: the one opened with", 0, DateTime::EncodeDate(2036, 8, 31)},
        {"an unknown date (-1): the one opened with", -1, DateTime::EncodeDate(2036, 8, 31)},
    };
    TFBDataSet& dist = dm->RetireDistInfo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The spouse retires on a date of their own, which the event must not take.
        now = {c.Client, spouseDate};
        dist.Append();
        dist.FieldByName(QStringLiteral("EVENTTYPE_ID")).SetAsInteger(1);
        EXPECT_DOUBLE_EQ(dist.FieldByName(QStringLiteral("EVENTSTARTVALUE")).AsFloat(), c.Start);
        dist.Post();
    }
}

TEST_F(FedPenDataDMTest, LoadMovesExpiredLifecycleFundsIntoLIncome)
{
    AddCustomRow(TTSPIncome::FundID, 100);
    AddCustomRow(2025, 500); // expired by December 2026
    AddCustomRow(2040, 70);
    auto dm = Load();
    TFBDataSet& custom = dm->TSPCustomAlloc(0);
    EXPECT_EQ(custom.RecordCount(), 2);
    ASSERT_TRUE(custom.Locate(QStringLiteral("LIFECYCLE_ID"), TTSPIncome::FundID));
    EXPECT_DOUBLE_EQ(custom.FieldByName(QStringLiteral("BALANCE")).AsFloat(), 600);
    EXPECT_FALSE(custom.Locate(QStringLiteral("LIFECYCLE_ID"), 2025));
}

TEST_F(FedPenDataDMTest, CustomIncomeModelRowAndInputModeAreStoredOnce)
{
    {
        auto dm = Load();
        dm->RetireIncomes().Append();
        dm->RetireIncomes().FieldByName(QStringLiteral("RETIREEVENT_ID")).SetAsInteger(3);
        dm->RetireIncomes().Post();
        dm->CheckCustomIncomeModel();
        dm->CheckCustomIncomeModel();
        dm->SetInputMode(gimPlanAndSavingsAnalysis);
        EXPECT_EQ(dm->InputMode(), gimStandard);
        dm->SaveClient();
    }
    EXPECT_EQ(Rows("RETIREINCOMEINFO", "CLIENT_ID", FClientID), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RETIREINCOMEINFO where CLIENT_ID = %1 and RETIREEVENT_ID = 0")
                        .arg(FClientID)),
              1);
    EXPECT_EQ(Count(QStringLiteral("select INPUTMODE from PENSIONINFO where CLIENT_ID = %1").arg(FClientID)),
              static_cast<int>(gimPlanAndSavingsAnalysis));
}

TEST_F(FedPenDataDMTest, NewPlanHistoryDatesSplitTheFirstPeriod)
{
    auto dm = Load();
    TFBDataSet& bis = dm->PlanHistory(0);
    bis.Append();
    bis.Post();
    bis.Append();
    bis.Post();
    bis.First();
    TdmFedPenData::SetNewBISDates(bis, DateTime::EncodeDate(2015, 6, 30), DateTime::EncodeDate(2015, 7, 1));
    bis.Post();
    bis.First();
    EXPECT_EQ(bis.FieldByName(QStringLiteral("ENDINGDATE")).AsDateTime(), DateTime::EncodeDate(2015, 6, 30));
    EXPECT_EQ(bis.FieldByName(QStringLiteral("STARTINGDATE")).AsDateTime(), FClient.SCD);
    bis.Next();
    EXPECT_EQ(bis.FieldByName(QStringLiteral("STARTINGDATE")).AsDateTime(), DateTime::EncodeDate(2015, 7, 1));
}

TEST_F(FedPenDataDMTest, AnIncomeModelReplacesTheClientsIncomeRows)
{
    const int other = AddClient(QStringLiteral("Other"));
    Run(QStringLiteral("insert into RETIREINCOMEINFO (RETIREINCOME_ID, CLIENT_ID, RETIREEVENT_ID, INCOMEPERCENT) "
                       "values (9001, %1, 2, 55)").arg(other));
    {
        auto dm = Load();
        dm->CheckCustomIncomeModel();
        dm->RetireIncomes().Append();
        dm->RetireIncomes().FieldByName(QStringLiteral("RETIREEVENT_ID")).SetAsInteger(3);
        dm->SaveClient();
        TPercentIncomeModel model;
        model.Events().Add(rieYearsAfterFirstRetire, 90, 5, 0);
        model.Events().Add(rieClientAge, 70, 0, 80);
        dm->AssignIncomeModel(model);
        dm->SaveClient();
    }
    const QString rows = QStringLiteral("select RETIREEVENT_ID, CLIENTAGE, YEARSAFTERRETIRE, INCOMEPERCENT from "
                                        "RETIREINCOMEINFO where CLIENT_ID = %1 order by INCOMEPERCENT desc").arg(FClientID);
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, rows);
    q.Open();
    const double expected[][4] = {{rieYearsAfterFirstRetire, 0, 5, 90}, {rieClientAge, 80, 0, 70}};
    for (const auto& e : expected) {
        ASSERT_FALSE(q.Eof());
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(q.Field(c).AsDouble(), e[c]) << c;
        q.Next();
    }
    EXPECT_TRUE(q.Eof());
    q.Close();
    tx->Commit();
    EXPECT_EQ(Rows("RETIREINCOMEINFO", "CLIENT_ID", other), 1);
}

TEST_F(FedPenDataDMTest, TheCustomValuesTextKeepsWhatOthersStoredThere)
{
    {
        auto dm = Load();
        dm->SaveClient();
    }
    Run(QStringLiteral("update PENSIONINFO set CUSTOMVALUES = '[Other]\nKey=1' where CLIENT_ID = %1").arg(FClientID));
    // A module whose analysis writes a value of its own next to the stored one.
    class TWriter : public TdmFedPenData
    {
    public:
        using TdmFedPenData::TdmFedPenData;
        QString Loaded;
        QString Order = QStringLiteral("A,B");  // the analysis's value, "A,B" when the text has none

    protected:
        void LoadCustomValues(const TMemIniFile& aIni) override
        {
            Loaded = aIni.ReadString(QStringLiteral("Other"), QStringLiteral("Key"), {});
            Order = aIni.ReadString(QStringLiteral("Mine"), QStringLiteral("Order"), QStringLiteral("A,B"));
        }
        void SaveCustomValues(TMemIniFile& aIni) override
        {
            aIni.WriteString(QStringLiteral("Mine"), QStringLiteral("Order"), Order);
        }
    };
    TWriter dm(DB(), false);
    dm.LoadClient(FClientID, FClient, TFedPenPerson{});
    EXPECT_EQ(dm.Loaded, QStringLiteral("1"));
    dm.Order = QStringLiteral("B,A");
    dm.SaveClient();
    TWriter again(DB(), false);
    again.LoadClient(FClientID, FClient, TFedPenPerson{});
    const QString text = again.Pension().FieldByName(QStringLiteral("CUSTOMVALUES")).AsString();
    EXPECT_TRUE(text.contains(QStringLiteral("Key=1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Order=B,A"))) << text.toStdString();
}

TEST_F(FedPenDataDMTest, ThePersonOfASlotCanChange)
{
    const int otherClient = AddClient(QStringLiteral("Spouse"));
    TFedPenPerson spouse;
    spouse.PersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(otherClient));
    spouse.SCD = DateTime::EncodeDate(2005, 1, 3);
    Run(QStringLiteral("insert into EMPLOYMENTHISTORYINFO (PERSON_ID, HISTORYKIND_ID, PERCENTEMPLOYED) values (%1, 1, 40)")
            .arg(spouse.PersonID));
    auto dm = Load();
    EXPECT_TRUE(dm->PlanHistory(1).IsEmpty());
    // Showing the rows again keeps a pending row for the save.
    dm->TSPAlloc(0).Append();
    dm->TSPAlloc(0).FieldByName(QStringLiteral("TSPTYPE_ID")).SetAsInteger(2);
    dm->UpdateClientSpouseDatasets(0, FClient);
    EXPECT_EQ(dm->TSPAlloc(0).RecordCount(), 1);

    dm->UpdateClientSpouseDatasets(1, spouse);
    ASSERT_EQ(dm->PlanHistory(1).RecordCount(), 1);
    EXPECT_DOUBLE_EQ(dm->PlanHistory(1).FieldByName(QStringLiteral("PERCENTEMPLOYED")).AsFloat(), 40);
    dm->PlanHistory(1).Append();
    EXPECT_EQ(dm->PlanHistory(1).FieldByName(QStringLiteral("PERSON_ID")).AsInteger(), spouse.PersonID);
    EXPECT_EQ(dm->PlanHistory(1).FieldByName(QStringLiteral("STARTINGDATE")).AsDateTime(), spouse.SCD);
    dm->SaveClient();
    EXPECT_EQ(Rows("EMPLOYMENTHISTORYINFO", "PERSON_ID", spouse.PersonID), 2);
    EXPECT_EQ(Rows("TSPALLOCINFO", "PERSON_ID", FClient.PersonID), 1);
    // Back to no spouse: nothing shows.
    dm->UpdateClientSpouseDatasets(1, TFedPenPerson{});
    EXPECT_TRUE(dm->PlanHistory(1).IsEmpty());
}

// Until the save nothing of the window's is written: another session saves the
// client meanwhile, the adviser's No at the save question leaves every row as
// stored, and a save then stores everything.
TEST_F(FedPenDataDMTest, EditsBeforeTheSaveHoldNoRowAnotherSessionSaves)
{
    const struct
    {
        const char* Case;
        bool Stored;    // the client has a pension row already
    } cases[] = {{"a first opening", false}, {"a stored pension row", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FClientID = AddClient(QStringLiteral("Ferris"));
        FClient.PersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(FClientID));
        if (c.Stored)
            Load()->SaveClient();
        auto dm = Load();
        const auto edit = [&] {
            SetFieldInteger(dm->Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 3);
            dm->Pension().Post();
            dm->PlanHistory(0).Append();
            dm->PlanHistory(0).Post();
            dm->CheckCustomIncomeModel();
        };
        edit();
        TFBTransaction other(DB().IBConn());
        other.SetLockTimeout(1);
        for (const QString& sql : {QStringLiteral("update PERSONINFO set GENDER_ID = 1 where PERSON_ID = %1").arg(FClient.PersonID),
                                   QStringLiteral("update CLIENTINFO set LASTNAME = 'Theirs' where CLIENT_ID = %1").arg(FClientID)}) {
            TFBStatement q(other, sql);
            EXPECT_NO_THROW(q.Execute()) << sql.toStdString();
        }
        other.Commit();

        dm->CancelChanges();
        EXPECT_EQ(Rows("PENSIONINFO", "CLIENT_ID", FClientID), c.Stored ? 1 : 0);
        EXPECT_EQ(Rows("EMPLOYMENTHISTORYINFO", "PERSON_ID", FClient.PersonID), 0);
        EXPECT_EQ(Rows("RETIREINCOMEINFO", "CLIENT_ID", FClientID), 0);
        EXPECT_TRUE(dm->PlanHistory(0).IsEmpty());
        EXPECT_TRUE(dm->RetireIncomes().IsEmpty());

        edit();
        dm->SaveClient();
        EXPECT_EQ(Count(QStringLiteral("select MONTHSTOWAIT from PENSIONINFO where CLIENT_ID = %1").arg(FClientID)), 3);
        EXPECT_EQ(Rows("EMPLOYMENTHISTORYINFO", "PERSON_ID", FClient.PersonID), 1);
        EXPECT_EQ(Rows("RETIREINCOMEINFO", "CLIENT_ID", FClientID), 1);
        // Saved, the rows are read as stored: the next save writes over them.
        SetFieldInteger(dm->Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 4);
        dm->RetireIncomes().Edit();
        dm->RetireIncomes().FieldByName(QStringLiteral("INCOMEPERCENT")).SetAsFloat(70);
        EXPECT_NO_THROW(dm->SaveClient());
        EXPECT_EQ(Count(QStringLiteral("select MONTHSTOWAIT from PENSIONINFO where CLIENT_ID = %1").arg(FClientID)), 4);
        EXPECT_EQ(Count(QStringLiteral("select INCOMEPERCENT from RETIREINCOMEINFO where CLIENT_ID = %1").arg(FClientID)), 70);
    }
}

// A row posted or removed waits in the data sets until the save: until then
// it is a change to be asked about, as a row still being typed is. Saved or
// dropped, nothing is left to ask about.
TEST_F(FedPenDataDMTest, RowsPostedAndNotYetSavedAreChanges)
{
    {
        auto dm = Load();
        dm->RetireIncomes().Append();
        dm->RetireIncomes().Post();
        dm->SaveClient();
    }
    const struct
    {
        const char* Case;
        std::function<void(TdmFedPenData&)> Post;
    } cases[] = {
        {"a new period of service",
         [](TdmFedPenData& dm) {
             dm.PlanHistory(0).Append();
             dm.PlanHistory(0).Post();
         }},
        {"a pension value",
         [](TdmFedPenData& dm) {
             SetFieldInteger(dm.Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 3);
             dm.Pension().Post();
         }},
        {"a stored income row removed",
         [](TdmFedPenData& dm) {
             dm.RetireIncomes().First();
             dm.RetireIncomes().Delete();
         }},
        {"an income model copied",
         [](TdmFedPenData& dm) {
             TPercentIncomeModel model;
             model.Events().Add(rieClientAge, 70, 0, 80);
             dm.AssignIncomeModel(model);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (const bool save : {false, true}) {
            auto dm = Load();
            ASSERT_FALSE(dm->DataChanged());
            c.Post(*dm);
            ASSERT_EQ(dm->Pension().State(), TDataSetState::dsBrowse);
            EXPECT_TRUE(dm->DataChanged());
            if (save) {
                dm->SaveClient();
                EXPECT_FALSE(dm->DataChanged());
                EXPECT_FALSE(Load()->DataChanged());
            } else {
                dm->CancelChanges();
                EXPECT_FALSE(dm->DataChanged());
            }
        }
    }
}

// What the analysis fills in by itself is kept for the save but is no change:
// a client only opened, or only looked at, is not asked about.
TEST_F(FedPenDataDMTest, RowsFilledInByTheAnalysisAskForNoSave)
{
    // A first opening posts the client's pension row.
    auto dm = Load();
    EXPECT_TRUE(dm->Pension().UpdatesPending());
    EXPECT_FALSE(dm->DataChanged());
    dm->SaveClient();

    {
        const TdmFedPenData::TDefaultRows defaults(dm.get());
        for (int type = 0; type < 2; ++type) {
            dm->TSPAlloc(0).Append();
            dm->TSPAlloc(0).FieldByName(QStringLiteral("TSPTYPE_ID")).SetAsInteger(type);
            dm->TSPAlloc(0).Post();
        }
    }
    EXPECT_FALSE(dm->DataChanged());
    // A post that leaves the row as it was is no change either.
    dm->Pension().Edit();
    dm->Pension().Post();
    EXPECT_FALSE(dm->DataChanged());
    // The adviser's own change then saves the filled-in rows with it.
    dm->TSPAlloc(0).First();
    dm->TSPAlloc(0).Edit();
    dm->TSPAlloc(0).FieldByName(QStringLiteral("BALANCE")).SetAsFloat(2500);
    dm->TSPAlloc(0).Post();
    EXPECT_TRUE(dm->DataChanged());
    dm->SaveClient();
    EXPECT_EQ(Rows("TSPALLOCINFO", "PERSON_ID", FClient.PersonID), 2);
    EXPECT_FALSE(dm->DataChanged());
}
