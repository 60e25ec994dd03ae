#pragma once

// The Social Security window's body over a stored client of the embedded
// test database, with the client records the person pages edit kept in the
// fixture, as the calculator window holds them in the program.

#include "../../database/access/ClientDBFixture.h"
#include "SSWindowSupport.h"

#include "calculators/socialsecurity/SSCalc.h"
#include "calculators/socialsecurity/SSCalcCompare.h"
#include "calculators/socialsecurity/SSCalcScenarios.h"
#include "calculators/socialsecurity/SSDataPerson.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/routines/DateRoutines.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QTabWidget>
#include <map>

class TSSTestPersons : public ISSPersonRecords
{
public:
    TSSPersonRecord ReadPerson(TClientSpouse aCS) override { return Records[aCS]; }
    void WritePerson(TClientSpouse aCS, const TSSPersonRecord& aRecord) override
    {
        Records[aCS] = aRecord;
        ++Writes;
    }
    std::map<int, TSSPersonRecord> Records;
    int Writes = 0;
};

class SSWindowTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterSocialSecurityCalculator();
        Config().INIFile().Clear();
        TSetupSocialSecurity& s = Settings();
        s.CalcAnalysis = sscaNone;
        s.AlwaysReportHighIncome = true;
        s.ShowGridMaxEarnings = true;
        s.ShowGridSubstantialEarnings = false;
        s.Compare() = TSocialSecurityCompareConfig();
        s.ScenarioFrequency = sfAnnual;
        s.COLAMethod = ssimZero;
        ClientID = AddClient(QStringLiteral("Claimant"));
        Record.ClientID = ClientID;
        Record.HasSpouse = true;
        Record.ClientDOB = SSWDate(1964, 6, 15);
        Record.SpouseDOB = SSWDate(1965, 9, 10);
        Record.ClientFirstName = QStringLiteral("Pat");
        Record.SpouseFirstName = QStringLiteral("Sam");
        for (TClientSpouse cs : {csClient, csSpouse}) {
            TSSPersonRecord& r = Persons.Records[cs];
            r.Exists = true;
            r.DOB = cs == csClient ? Record.ClientDOB : Record.SpouseDOB;
            r.RetireAge = 62;
            r.RetireMonth = 1;
        }
    }
    void TearDown() override
    {
        Body.reset();
        ClientDBTest::TearDown();
    }
    static TSetupSocialSecurity& Settings() { return Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing")); }
    // The stored row's inputs: PIAs of $2,000 and $800, projected benefits.
    void StoreInputs(const QString& aData = {}, bool aIncludeSpouse = true)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into SOCIALSECURITYINFO (CLIENT_ID, INCLUDESPOUSE, CLIENTLIFEEXPECTAGE, "
                                           "SPOUSELIFEEXPECTAGE, CLIENTBENEFITSTATUS_ID, SPOUSEBENEFITSTATUS_ID, CLIENTSSFRA, SPOUSESSFRA, "
                                           "SSINFLATIONMETHOD_ID, DATA) values (:C, :I, 90, 92, 0, 0, 2000, 800, 3, :D)"));
        q.ParamByName(QStringLiteral("C")).SetInteger(ClientID);
        q.ParamByName(QStringLiteral("I")).SetString(aIncludeSpouse ? QStringLiteral("T") : QStringLiteral("F"));
        q.ParamByName(QStringLiteral("D")).SetString(aData);
        q.Execute();
        tx->Commit();
    }
    TfrmSocialSecurityCalc& Open()
    {
        Body.reset();
        TSSClientSources sources;
        sources.DB = &DB();
        sources.ClientRecord = [this] { return Record; };
        sources.Persons = &Persons;
        Body = std::make_unique<TfrmSocialSecurityCalc>(nullptr, sources);
        Body->OnError = [this](const QString& aText) { Errors << aText; };
        Body->OnNote = [this](const QString& aText) { Notes << aText; };
        Body->resize(1400, 900);
        Body->LoadClient();
        return *Body;
    }
    template <class T>
    T& Page() const
    {
        T* page = Body->Pages().Get<T>();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    int TabOf(TSSPageClass aClass) const { return Body->Tabs()->indexOf(Body->Pages().GetByClass(aClass)); }
    // Shows "Select Scenarios" and waits for its own poll to end the run.
    TfrmSSCalcScenarios& RunScenarios()
    {
        Body->Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcScenarios::Class()));
        auto& page = Page<TfrmSSCalcScenarios>();
        QElapsedTimer timer;
        timer.start();
        while ((page.Polling() || Body->Calcs().Calculating()) && timer.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        EXPECT_FALSE(page.ShowingProgress());
        return page;
    }
    static void Spin(int aMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < aMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QString StoredData()
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select DATA from SOCIALSECURITYINFO where CLIENT_ID = :C"));
        q.ParamByName(QStringLiteral("C")).SetInteger(ClientID);
        q.Open();
        const QString text = q.Eof() ? QString() : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return text;
    }

    Clock::TFixedClock FClock{SSWDate(2026, 12, 15)};
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    int ClientID = 0;
    TSSClientRecord Record;
    TSSTestPersons Persons;
    std::unique_ptr<TfrmSocialSecurityCalc> Body;
    QStringList Errors, Notes;
};
