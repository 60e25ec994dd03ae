#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ParticipantLoad.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "support/BatchDBFixture.h"

using DateTime::EncodeDate;

class ParticipantLoadTest : public BatchDBTest
{
protected:
    void SetUp() override
    {
        BatchDBTest::SetUp();
        if (HasFatalFailure())
            return;
        Er = AddEmployer(QStringLiteral("Acme"));
        Client = AddClient(QStringLiteral("Ann"), QStringLiteral("Lee"), EncodeDate(1970, 5, 10), 65, 5);
        Paycheck = AddPaycheck(Client.PersonId, Er, 2000);
    }

    // Loads the first participant of the whole database.
    bool LoadFirst(TBPClient& aClient, TBPParticipantLoader*& aLoader, bool aSpouses = false)
    {
        FEngine = std::make_unique<TdmBatchPaycheck>(DB());
        FLoader = std::make_unique<TBPParticipantLoader>(DB(), *FEngine);
        aLoader = FLoader.get();
        TBatchParameters p;
        p.IncludeSpouse = aSpouses;
        FList = FEngine->Selection().Select(p, {});
        EXPECT_FALSE(FList.empty());
        return !FList.empty() && FLoader->Load(*FList.back(), aClient);
    }

    int Er = 0;
    Person Client;
    int Paycheck = 0;
    Clock::TFixedClock FClock{EncodeDate(2025, 6, 15)};
    std::unique_ptr<TdmBatchPaycheck> FEngine;
    std::unique_ptr<TBPParticipantLoader> FLoader;
    TParticipantList FList;
};

TEST_F(ParticipantLoadTest, StoredValuesOutsideTheirRangesTakeTheDefaults)
{
    struct Case
    {
        const char* Name;
        const char* Table;
        const char* Column;
        QVariant Value;
        std::function<void(TBPClient&, TPaycheck&)> Check;
    };
    const Case cases[] = {
        {"150 federal allowances calculate as 2", "PAYCHECKINFO", "FEDALLOW", 150,
         [](TBPClient& c, TPaycheck& p) { EXPECT_EQ(p.FedAllow(), 2); EXPECT_EQ(c.FederalAllow, 150); }},
        {"a pay above the maximum is 1,000", "PERSONINFO", "PAYCHECKVALUE", 5000000.0,
         [](TBPClient&, TPaycheck& p) { EXPECT_EQ(p.Income(), Currency(1000)); }},
        {"a balance of -5 is 0", "PERSONINFO", "DCBALANCE", -5.0,
         [](TBPClient& c, TPaycheck&) { EXPECT_EQ(c.CurrTSABalance, Currency()); }},
        {"a balance above 99,999,990 is 0", "PERSONINFO", "DCROTHBALANCE", 100000000.0,
         [](TBPClient& c, TPaycheck&) { EXPECT_EQ(c.CurrRothBalance, Currency()); }},
        {"no employment date is today less 120 months", "PERSONINFO", "DOE", QVariant(),
         [](TBPClient& c, TPaycheck&) { EXPECT_EQ(c.DOE, EncodeDate(2015, 6, 15)); }},
        {"an extra deduction beyond its range is 0", "PAYCHECKINFO", "FEDADDDEDUCT", 5000000.0,
         [](TBPClient&, TPaycheck& p) { EXPECT_EQ(p.FedAddDeduct(), Currency()); }},
        {"a custom FICA rate of 12 is 6.2", "PAYCHECKINFO", "ALT_FICARATE", 12.0,
         [](TBPClient&, TPaycheck& p) { EXPECT_DOUBLE_EQ(p.FICARate(), 6.2); }},
    };
    Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "FICAMETHOD_ID", 1);
    for (const Case& k : cases) {
        const QString table = QString::fromLatin1(k.Table);
        const QString key = table == "PAYCHECKINFO" ? QStringLiteral("PAYCHECK_ID") : QStringLiteral("PERSON_ID");
        Set(table, key, table == "PAYCHECKINFO" ? Paycheck : Client.PersonId, QString::fromLatin1(k.Column), k.Value);
        TBPClient c;
        TBPParticipantLoader* loader = nullptr;
        ASSERT_TRUE(LoadFirst(c, loader)) << k.Name;
        k.Check(c, *c.Paycheck);
    }
}

TEST_F(ParticipantLoadTest, ContributionsAndSummerPay)
{
    Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "TSACONTRIBCONFIG", 1);
    Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "TSAPERCENT", 150.0);
    Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "SP_METHOD_ID", 2);
    struct Case { int Method; double Stored; double Expected; };
    for (const Case& k : {Case{1, 12000, 0}, Case{0, 40, 16.6666}, Case{0, 20, 20}}) {
        Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "SP_METHOD", k.Method);
        Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "SP_VALUE", k.Stored);
        TBPClient c;
        TBPParticipantLoader* loader = nullptr;
        ASSERT_TRUE(LoadFirst(c, loader));
        EXPECT_DOUBLE_EQ(c.Paycheck->SummerPay().SubtractValue(), k.Expected) << k.Method << " " << k.Stored;
        EXPECT_DOUBLE_EQ(c.Paycheck->TSAPercent(), 0) << "150 percent is out of range";
    }
}

TEST_F(ParticipantLoadTest, NamesDatesAndTheRetirementAge)
{
    // A spouse without a stored name; a client of 55 with a retirement age long past.
    const Person spouse = AddSpouse(Client.ClientId, EncodeDate(1955, 1, 10), 60, 1);
    AddPaycheck(spouse.PersonId, Er);
    TBPClient c;
    TBPParticipantLoader* loader = nullptr;
    ASSERT_TRUE(LoadFirst(c, loader, true));
    EXPECT_EQ(c.FirstName, QStringLiteral("<Spouse>"));
    EXPECT_EQ(c.LastName, QStringLiteral("Lee"));
    EXPECT_EQ(c.ID, QStringLiteral("Unassigned"));
    EXPECT_EQ(c.ZARQ_ID, Client.ClientId);
    // Aged 70.4: raised from 60 until the retirement age passes the age.
    EXPECT_EQ(c.RetireAgeInt(), 71);
    EXPECT_GE(c.RetireAgeDbl(), c.Age());
    EXPECT_EQ(c.AnnualIncome, Currency(52000));

    Set("PERSONINFO", "PERSON_ID", spouse.PersonId, "DOB", QDate(1940, 1, 10));
    TBPClient old;
    ASSERT_TRUE(LoadFirst(old, loader, true));
    EXPECT_EQ(old.RetireAgeInt(), 75) << "the raise stops at 75";
}

TEST_F(ParticipantLoadTest, AMissingEmployerSkipsTheParticipant)
{
    Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "EMPLOYER_ID", QVariant());
    TBPClient c;
    TBPParticipantLoader* loader = nullptr;
    EXPECT_FALSE(LoadFirst(c, loader));
}

// The employer's plan names itself on the reports: its fund, and for a plan
// with an employer contribution the description, also with its caption.
TEST_F(ParticipantLoadTest, EmployerPlanTextsComeFromTheEmployerFile)
{
    Set("EMPLOYERINFO", "EMPLOYER_ID", Er, "PRIMARYTSATYPE", 1);
    {
        TBPClient c;
        TBPParticipantLoader* loader = nullptr;
        ASSERT_TRUE(LoadFirst(c, loader));
        EXPECT_FALSE(c.ERFundType.isEmpty());
        EXPECT_EQ(c.ERFundType, c.Paycheck->Employer()->TSA().FundName());
        EXPECT_TRUE(c.ERContribDescrip.isEmpty()) << "no employer contribution";
        EXPECT_TRUE(c.ERContribDescripFormatted.isEmpty());
    }
    Set("EMPLOYERINFO", "EMPLOYER_ID", Er, "TSAERMATCHPERCENT", 50.0);
    Set("EMPLOYERINFO", "EMPLOYER_ID", Er, "TSAERMAXPERCENT", 6.0);
    TBPClient c;
    TBPParticipantLoader* loader = nullptr;
    ASSERT_TRUE(LoadFirst(c, loader));
    loader->TeriaryFontColor = 255;
    ASSERT_TRUE(loader->Load(*FList.back(), c));
    EXPECT_EQ(c.ERContribDescrip, c.Paycheck->Employer()->TSA().Description(QString(), false));
    EXPECT_FALSE(c.ERContribDescrip.isEmpty());
    EXPECT_EQ(c.ERContribDescripFormatted,
              QStringLiteral("<bold><font size=9 color=255>Employer Contribution</font></bold>: ") + c.ERContribDescrip);
}

// A monthly employer; the person's record and the paycheck say 26 pay periods.
// Only a paycheck stored with its own pay periods overrules the employer file.
TEST_F(ParticipantLoadTest, PayPeriodsFollowThePaycheckThatOverridesTheEmployer)
{
    Set("EMPLOYERINFO", "EMPLOYER_ID", Er, "PAYPERYEAR", 12);
    Set("PERSONINFO", "PERSON_ID", Client.PersonId, "PAYCHECKVALUE", 2000.0);
    struct Case { const char* Override; int PayPerYear; };
    for (const Case& k : {Case{"F", 12}, Case{"T", 26}}) {
        Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "OVERRIDEPAYPERYEAR", QString::fromLatin1(k.Override));
        TBPClient c;
        TBPParticipantLoader* loader = nullptr;
        ASSERT_TRUE(LoadFirst(c, loader)) << k.Override;
        EXPECT_EQ(c.PayPerYear, k.PayPerYear) << k.Override;
        EXPECT_EQ(c.Paycheck->ActualPayPerYear(), k.PayPerYear) << k.Override;
        EXPECT_EQ(c.AnnualIncome, Currency(2000 * k.PayPerYear)) << k.Override;
    }
}

// The person's record holds 2,000 a check of 26 a year (52,000). A paycheck
// over 12 checks of its employer that did not write the pay itself is paid
// that year's pay over its own checks; one that wrote it keeps it.
TEST_F(ParticipantLoadTest, ThePersonsPayConvertsToTheEmployersPayPeriods)
{
    Set("EMPLOYERINFO", "EMPLOYER_ID", Er, "PAYPERYEAR", 12);
    Set("PERSONINFO", "PERSON_ID", Client.PersonId, "PAYCHECKVALUE", 2000.0);
    struct Case { double StoredIncome; Currency PerCheck; };
    for (const Case& k : {Case{0, Currency(4333.33)}, Case{2000, Currency(2000)}}) {
        Set("PAYCHECKINFO", "PAYCHECK_ID", Paycheck, "INCOME", k.StoredIncome);
        TBPClient c;
        TBPParticipantLoader* loader = nullptr;
        ASSERT_TRUE(LoadFirst(c, loader)) << k.StoredIncome;
        EXPECT_EQ(c.Paycheck->Income(), k.PerCheck) << k.StoredIncome;
        EXPECT_EQ(c.AnnualIncome, k.PerCheck * 12) << k.StoredIncome;
    }
}
