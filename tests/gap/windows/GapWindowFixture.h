#pragma once

// A Gap Analysis window on a fresh client database holding the federal
// couple of the sample households as a stored client, with the program's
// client data module open on it. Today is the households' 15 December 2026.

#include "../../database/lists/FreshClientDB.h"
#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/windows/GapAnalysis.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <memory>

class GapWindowTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        RegisterIncomeNeedModels();
        // The window puts the process-wide page registry in the saved link
        // order, which leaves hidden and debug pages behind the listed ones;
        // the next test starts from the registry as this one found it.
        for (int i = 0; i < DBCalcFormClasses().Count(); ++i)
            RegistryOrder << DBCalcFormClasses().Items(i)->ClassName;
        TfrmDBCalcBaseFrame::SetSettingsIni(&Ini);
        SavedConfig = std::make_unique<TMemIniFile>();
        Config().Get<TPensionConfig>().SaveSettings(*SavedConfig);
        DBAccess().SetConnectParams(DB().ConnectParams());
        DBAccess().Connect();
        ASSERT_TRUE(DBAccess().Connected());
        Client = AddClient("Rowe", "Pat", "Sam");
        StoreClient();
        dmMaster().LoadFile(Client);
    }
    // The household the client's rows hold.
    virtual void StoreClient() { StoreFederalCouple(DB(), Client); }
    void TearDown() override
    {
        Window.reset();
        FreeDmMaster();
        DBAccess().Disconnect();
        TfrmDBCalcBaseFrame::SetSettingsIni(nullptr);
        Config().Get<TPensionConfig>().LoadSettings(*SavedConfig);
        DBCalcFormClasses().ApplySavedOrder(RegistryOrder);
        FreshClientDBTest::TearDown();
    }
    TfrmGapAnalysis& Open()
    {
        Window.reset();
        Window = std::make_unique<TfrmGapAnalysis>();
        EXPECT_TRUE(Window->LoadClient());
        QApplication::processEvents();
        return *Window;
    }
    // What the main window's save does.
    void SaveThroughMainWindow()
    {
        Window->SaveClient();
        dmMaster().SaveData();
        dmMaster().PostClientSpouseDS();
    }
    // Adviser 1, the owner of the custom plans a test stores.
    void AddPlanOwner()
    {
        Run(QStringLiteral("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD, ADMINRIGHTS) values (1, 'A', 'x', 'F')"));
    }
    // A custom DC plan whose employer matches aMatch % of the first 6 % of
    // pay, a match the plan page cannot change.
    static QByteArray MatchingPlanText(int aMatch)
    {
        return QStringLiteral("[Main]\nVersion=1\nPlanType=2\n[DC]\nERContribEditable=0\nERMatchPercent=%1\nERMaxPercent=6\n")
            .arg(aMatch)
            .toUtf8();
    }
    // Every column of the client's rows in the tables the window touches, as text.
    QStringList Rows(const char* aTable, const char* aWhere)
    {
        QStringList rows;
        auto tx = DB().CreateTransaction(true);
        auto q = DB().CreateCursor(tx.get(), QStringLiteral("select * from %1 where %2 order by 1")
                                                 .arg(QLatin1String(aTable), QLatin1String(aWhere)));
        q->ParamByName(QStringLiteral("id")).SetInteger(Client);
        q->Open();
        while (!q->Eof()) {
            QStringList cols;
            for (int i = 0; i < q->FieldCount(); ++i)
                cols << q->Field(i).AsString();
            rows << cols.join(QLatin1Char('|'));
            q->Next();
        }
        q.reset();
        tx->Commit();
        return rows;
    }

    Clock::TFixedClock Today{SampleDate(2026, 12, 15)};
    TMemIniFile Ini;
    std::unique_ptr<TMemIniFile> SavedConfig;
    QStringList RegistryOrder;
    std::unique_ptr<TfrmGapAnalysis> Window;
    int Client = 0;
};
