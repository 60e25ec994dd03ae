// The final average salary method window over the single teacher's plan: the
// choice applied by OK and dropped by Cancel, the manual amount's range, the
// plan's own word for the salary, and the choice stored in the person's row.

#include "../windows/GapWindowFixture.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/pension/PensionDBFASMethod.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(DBFASMethod, OKAppliesTheChoiceAndTellsWhetherItChanged)
{
    struct Case
    {
        TDBFASMethod Start;
        const char* Click;     // the radio chosen before the button
        double Typed;          // the manual amount typed (manual only)
        bool OK;
        TDBFASMethod Want;
        bool Changed;
    };
    for (const Case& c : {Case{fasmExact, "exact", 0, true, fasmExact, false},
                          Case{fasmExact, "rounding", 0, true, fasmSimple, true},
                          Case{fasmManual, "manual", 50000, true, fasmManual, false},   // same amount
                          Case{fasmManual, "manual", 65000, true, fasmManual, true},
                          Case{fasmExact, "manual", 50000, false, fasmExact, false},  // Cancel
                          Case{fasmSimple, "exact", 0, false, fasmSimple, false}}) {
        SCOPED_TRACE(std::string(c.Click) + (c.OK ? " OK" : " Cancel"));
        auto h = MakeSingleTeacher();
        TDBAccount& act = *h->TeacherDB;
        act.SetFASManual(Currency(50000));
        act.SetFASMethod(c.Start);
        TfrmDBFASMethod w(nullptr, act);
        QRadioButton* radio = QLatin1String(c.Click) == QLatin1String("exact")      ? w.ExactRadio()
                              : QLatin1String(c.Click) == QLatin1String("rounding") ? w.RoundingRadio()
                                                                                   : w.ManualRadio();
        radio->click();
        EXPECT_EQ(w.ManualEdit()->isEnabled(), radio == w.ManualRadio());
        if (radio == w.ManualRadio())
            w.ManualEdit()->setText(QString::number(c.Typed));
        c.OK ? w.OKClick() : w.CancelClick();
        EXPECT_EQ(act.FASMethod(), c.Want);
        EXPECT_EQ(w.DataChanged(), c.Changed);
        if (c.OK && c.Want == fasmManual) {
            EXPECT_EQ(act.FASManual(), Currency(c.Typed));
        }
    }
}

TEST(DBFASMethod, TheManualAmountStopsBelowTenMillion)
{
    auto h = MakeSingleTeacher();
    h->TeacherDB->SetFASMethod(fasmManual);
    h->TeacherDB->SetFASManual(Currency(72000));
    TfrmDBFASMethod w(nullptr, *h->TeacherDB);
    QStringList messages;
    SetValidationMessageHandler([&messages](QWidget*, const QString& aText) { messages << aText; });
    w.ManualEdit()->setText(QStringLiteral("10000000"));
    w.ManualEdit()->Validate();
    EXPECT_EQ(w.ManualEdit()->Value(), 72000.0);
    EXPECT_EQ(messages.size(), 1);
    w.ManualEdit()->setText(QStringLiteral("9999999"));
    w.ManualEdit()->Validate();
    EXPECT_EQ(w.ManualEdit()->Value(), 9999999.0);
    SetValidationMessageHandler({});
}

TEST(DBFASMethod, ThePlansWordForTheSalaryNamesTheWindow)
{
    auto h = MakeSingleTeacher();
    {
        TfrmDBFASMethod w(nullptr, *h->TeacherDB);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Final Average Salary Calculation Method"));
        EXPECT_EQ(w.ExactRadio()->isChecked(), h->TeacherDB->FASMethod() == fasmExact);
    }
    h->TeacherDB->DBPlan()->Terms->Add(dbptFAS, QStringLiteral("Average Final Compensation"), QStringLiteral("AFC"));
    TfrmDBFASMethod w(nullptr, *h->TeacherDB);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Average Final Compensation Calculation Method"));
    EXPECT_EQ(w.findChild<QGroupBox*>()->title(), w.windowTitle());
    EXPECT_TRUE(w.DescripLabel()->text().contains(QLatin1String("estimating a person's Average Final Compensation.")));
}

TEST(DBFASMethod, TheWindowStaysOnTheDesktop)
{
    const QRect desktop(0, 0, 1600, 1000);
    EXPECT_EQ(TfrmDBFASMethod::Placement(QRect(100, 200, 80, 20), QSize(300, 200), desktop), QPoint(100, 220));
    EXPECT_EQ(TfrmDBFASMethod::Placement(QRect(1500, 900, 80, 20), QSize(300, 200), desktop), QPoint(1300, 800));
}

namespace {
class DBFASMethodStoreTest : public GapWindowTest
{
};
} // namespace

// The manual choice goes into the person's row and is saved with the client.
TEST_F(DBFASMethodStoreTest, TheManualChoiceIsSavedInThePersonsRow)
{
    const int id = AddClient("Reed", "Tess", "");
    StoreSingleTeacher(DBAccess(), id);
    dmMaster().LoadFile(id);
    auto h = MakeSingleTeacher();
    TDBAccount& act = *h->TeacherDB;
    act.SetFASMethod(fasmManual);
    act.SetFASManual(Currency(81234));
    TFBDataSet& row = dmMaster().GetCSDataset(csClient);
    TfrmDBFASMethod::StoreToPersonRow(act, row);
    dmMaster().SaveData();
    dmMaster().PostClientSpouseDS();
    auto tx = DB().CreateTransaction(true);
    auto q = DB().CreateCursor(tx.get(), QStringLiteral("select DBFASMethod, DBFASValue from PersonInfo where Client_ID=:id"));
    q->ParamByName(QStringLiteral("id")).SetInteger(id);
    q->Open();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Field(0).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(q->Field(1).AsDouble(), 81234.0);
    q.reset();
    tx->Commit();
}

// A picture of the window for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST(DBFASMethod, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    auto h = MakeSingleTeacher();
    h->TeacherDB->SetFASMethod(fasmManual);
    TfrmDBFASMethod w(nullptr, *h->TeacherDB);
    w.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/db-fas-method.png")));
}
