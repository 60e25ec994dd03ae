// Save from the ribbon while the adviser is still typing in an editor: the
// ribbon's buttons take no focus, so the amount in the editor must reach the
// client's row before the save, as it does when a window closes.

#include "ShellCalculatorSteps.h"
#include "ShellTestEnvironment.h"

#include "../engine/projection/households/SampleHouseholds.h"
#include "../engine/projection/households/StoredHouseholds.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/FedTSP.h"
#include "gap/input/FederalPerson.h"
#include "gap/windows/GapAnalysis.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/firebird/FBValue.h"
#include "shell/MainForm.h"
#include "shell/clients/MasterClients.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// A money column of the client's own person row as another session reads
// it: only what was committed.
double StoredPersonAmount(int aClientID, const char* aColumn)
{
    TDBAccess other;
    other.SetConnectParams(DBAccess().ConnectParams());
    other.Connect();
    auto tx = other.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select %1 from PERSONINFO where CLIENT_ID = :c and PERSON_TYPE_ID = 0")
                            .arg(QLatin1String(aColumn)));
    q.ParamByName(QStringLiteral("c")).SetInteger(aClientID);
    q.Open();
    const double value = q.Eof() || q.Field(0).IsNull() ? -1 : q.Field(0).AsDouble();
    q.Close();
    tx->Commit();
    return value;
}

class SaveCommitsEditShellTest : public ::testing::Test
{
protected:
    void SetUp() override { ShellForgetLogin(); }
    void TearDown() override { FMaster.reset(); }

    TfrmMaster& Master()
    {
        if (!FMaster) {
            FMaster = std::make_unique<TfrmMaster>();
            FMaster->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
            FMaster->Prompts.Ask = [this](const QString& aText, const QString&, QMessageBox::StandardButtons) {
                Errors << QStringLiteral("asked: ") + aText;
                return QMessageBox::No;
            };
            FMaster->Prompts.EndProgram = [](int) {};
        }
        return *FMaster;
    }
    TfrmGapAnalysis* OpenGap()
    {
        TfrmGapAnalysis* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(Master(), "TfrmGapAnalysis");
        QApplication::processEvents();
        return gap;
    }
    QToolButton* SaveButton()
    {
        QAction* save = Master().Action(QStringLiteral("atSaveClient"));
        for (QToolButton* b : Master().findChildren<QToolButton*>())
            if (b->defaultAction() == save && b->isVisible())
                return b;
        return nullptr;
    }

    Clock::TFixedClock Today{SampleDate(2026, 12, 15)};
    std::unique_ptr<TfrmMaster> FMaster;
    QStringList Errors;
};

} // namespace

// An amount typed into a Gap Analysis page and never left is stored by each
// save route, and the window opened again shows it.
TEST_F(SaveCommitsEditShellTest, TheAmountStillBeingTypedIsStoredBySave)
{
    using Editor = std::function<QDoubleSpinBox*(TframeBaseAdvPension*)>;
    const Editor pay = [](TframeBaseAdvPension* aPage) { return static_cast<TframeFederalPerson*>(aPage)->IncomeEditor(); };
    const Editor tspBalance = [](TframeBaseAdvPension* aPage) { return static_cast<TframeFedBaseTSP*>(aPage)->BalanceEditor(false); };
    enum class Route { Button, Action, Gallery };
    struct Case
    {
        Route Save;
        const char* Name;
        const char* Page;
        Editor Field;
        const char* Column;
        const char* Typed;
        double Stored;
    };
    const Case cases[] = {
        {Route::Button, "ribbon button clicked", "TframeFedClient", pay, "PaycheckValue", "7654", 7654.0},
        {Route::Action, "save action", "TframeFedClientTSP", tspBalance, "FedTSPBalance", "412345", 412345.0},
        {Route::Gallery, "client management save", "TframeFedClient", pay, "PaycheckValue", "8123.5", 8123.5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ++n;
        const int client = ShellStoreFederalCouple(QStringLiteral("savecommit%1/ZARQClientData.FDB").arg(n));
        TfrmMaster& master = Master();
        master.Clients()->Inform = [](const QString&) {};
        master.resize(1280, 800);
        master.show();
        ASSERT_TRUE(master.ConnectAndLogin(true, client));
        QTest::qWait(100);
        master.ShowBackstage(false);
        TfrmGapAnalysis* gap = OpenGap();
        ASSERT_NE(gap, nullptr);
        TframeBaseAdvPension* page = gap->PageOf(QLatin1String(c.Page));
        ASSERT_NE(page, nullptr);
        gap->SetActiveTab(gap->CalcPages().IndexOf(page));
        QTest::qWait(50);
        QDoubleSpinBox* editor = c.Field(page);
        ASSERT_NE(StoredPersonAmount(client, c.Column), c.Stored);
        editor->setFocus();
        QTest::qWait(20);
        ASSERT_TRUE(editor->hasFocus());
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(c.Typed));

        if (c.Save == Route::Button) {
            QToolButton* b = SaveButton();
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        } else if (c.Save == Route::Action) {
            master.Action(QStringLiteral("atSaveClient"))->trigger();
        } else {
            master.Clients()->SaveData(false);
        }
        QApplication::processEvents();

        EXPECT_DOUBLE_EQ(StoredPersonAmount(client, c.Column), c.Stored);
        EXPECT_FALSE(gap->GetDataChanged());
        // Closed without a question and opened again, the window shows the saved amount.
        master.CloseChildren();
        QApplication::processEvents();
        gap = OpenGap();
        ASSERT_NE(gap, nullptr);
        page = gap->PageOf(QLatin1String(c.Page));
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(c.Field(page)->value(), c.Stored);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        FMaster.reset();
        Errors.clear();
        ShellForgetLogin();
    }
}
