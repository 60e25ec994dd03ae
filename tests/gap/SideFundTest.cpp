#include "../database/lists/FreshClientDB.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/accounts/RetireGlidePathMgr.h"
#include "gap/quickgap/QuickGapSideFund.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/GlidePaths.h"
#include "platform/firebird/FBDataSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class SideFundTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        Client = AddClient("Rowe", "Pat", "Sam");
        TdmFedPenData first(DB(), false);
        first.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        first.SaveClient();
        Data = std::make_unique<TdmFedPenData>(DB(), false);
        Data->LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        Calcs.GlidePaths().Add(11, "Moderate", nullptr);
        TGlidePath& own = Calcs.GlidePaths().Add(12, "With retirement rate", nullptr);
        own.SetIncludesRetireROR(true);
        own.SetRetireROR(4);
        GlidePathModelSource() = [this]() -> const TGlidePaths& { return Calcs.GlidePaths(); };
        Cfg().AllowGlidePaths = true;
    }
    void TearDown() override
    {
        Cfg().AllowGlidePaths = true;
        GlidePathModelSource() = []() -> const TGlidePaths& { return GlidePathMgr(); };
        Data.reset();
        FreshClientDBTest::TearDown();
    }
    static TPensionConfig& Cfg() { return Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")); }
    void Write(const char* aColumn, const QVariant& aValue)
    {
        TFBDataSet& row = Data->Pension();
        row.Edit();
        row.FieldByName(QString::fromLatin1(aColumn)).SetAsVariant(aValue);
        row.Post();
    }
    std::unique_ptr<TframeQGSideFund> Frame()
    {
        auto frame = std::make_unique<TframeQGSideFund>(nullptr, Calcs, *Data);
        frame->OnDataChanged = [this] { ++Changes; };
        QApplication::processEvents();
        return frame;
    }
    QVariant Stored(const char* aColumn) const { return Data->Pension().FieldByName(QString::fromLatin1(aColumn)).AsVariant(); }

    int Client = 0;
    int Changes = 0;
    TRetireCalcs Calcs{false};
    std::unique_ptr<TdmFedPenData> Data;
};

TEST_F(SideFundTest, AStoredChoiceOutOfRangeShowsDepositAndAClickStoresTheChoice)
{
    Write("HandleExcessIncome_ID", 5);
    auto frame = Frame();
    EXPECT_TRUE(frame->ExcessIncomeButton(0)->isChecked());
    frame->ExcessIncomeButton(2)->click();
    EXPECT_EQ(Stored("HandleExcessIncome_ID").toInt(), 2);
    EXPECT_EQ(Changes, 1);
    frame->AssignFromEditors();
    EXPECT_EQ(Calcs.Settings().HandleExcessIncome(), rheiIgnore);
}

TEST_F(SideFundTest, GlidePathSettingsDecideWhichRatesShow)
{
    struct Case
    {
        const char* Name;
        bool Allowed;
        bool Master;
        int MasterID;
        bool RowUsesGlidePath;
        int RowGlidePath;
        TSideFundShown Shown;
        const char* SecondSentence;
    };
    const Case cases[] = {
        {"glide paths off: both rates, whatever the row says", false, false, 0, true, 11, {false, false, true, true},
         "Enter the rates"},
        {"allowed, not used", true, false, 0, false, 0, {true, false, true, true}, "Enter the rates"},
        {"the fund's own glide path", true, false, 0, true, 11, {true, true, false, true}, "Prior to retirement"},
        {"the master glide path", true, true, 11, false, 0, {false, false, false, true}, "Prior to retirement"},
        {"a glide path with its own retirement rate", true, true, 12, false, 0, {false, false, false, false},
         "Select whether"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Cfg().AllowGlidePaths = c.Allowed;
        Calcs.Settings().SetUsesMasterGlidePath(c.Master);
        Calcs.Settings().SetMasterGlidePathID(c.MasterID);
        Write("SideFundUsesGlidePath", c.RowUsesGlidePath ? "T" : "F");
        Write("SideFundGlidePath_ID", c.RowGlidePath);
        auto frame = Frame();
        const TSideFundShown& s = frame->Shown();
        EXPECT_EQ(s.UsesGlidePath, c.Shown.UsesGlidePath);
        EXPECT_EQ(s.GlidePath, c.Shown.GlidePath);
        EXPECT_EQ(s.PreRetireROR, c.Shown.PreRetireROR);
        EXPECT_EQ(s.RetireROR, c.Shown.RetireROR);
        const QString lead = "ZARQ will calculate the additional savings that is needed to meet the client's "
                             "retirement goals. ";
        EXPECT_TRUE(frame->Description().startsWith(lead + c.SecondSentence)) << frame->Description().toStdString();
        frame->AssignFromEditors();
        EXPECT_EQ(Calcs.RetireValues().SideFundAct().UsesGlidePath(), c.Allowed && c.RowUsesGlidePath);
    }
}

TEST_F(SideFundTest, RatesAboveTwelveAreRefusedAndAnEditedRateIsStored)
{
    Write("PreRetSideFundInt", 5.0);
    auto frame = Frame();
    frame->show();
    for (QDoubleSpinBox* e : {frame->PreRetireROREditor(), frame->RetireROREditor()}) {
        EXPECT_DOUBLE_EQ(e->maximum(), 12);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, "13");
        emit e->editingFinished();
        EXPECT_LE(e->value(), 12);
    }
    EXPECT_LE(Stored("PreRetSideFundInt").toDouble(), 12);
    frame->PreRetireROREditor()->setValue(6.25);
    emit frame->PreRetireROREditor()->editingFinished();
    EXPECT_DOUBLE_EQ(Stored("PreRetSideFundInt").toDouble(), 6.25);
    frame->AssignFromEditors();
    EXPECT_DOUBLE_EQ(Calcs.RetireValues().PreRetireROR(), 6.25);
}

// A picture of the frame with its own glide path and of it with fixed rates,
// for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(SideFundTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    for (bool glide : {false, true}) {
        Write("SideFundUsesGlidePath", glide ? "T" : "F");
        Write("SideFundGlidePath_ID", 11);
        Write("PreRetSideFundInt", 6.0);
        Write("PostRetSideFundInt", 4.0);
        auto frame = Frame();
        frame->resize(520, 420);
        frame->show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(dir + (glide ? "/side-fund-glide-path.png" : "/side-fund-rates.png")));
    }
}

} // namespace
