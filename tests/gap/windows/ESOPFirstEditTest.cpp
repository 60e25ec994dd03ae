// A client whose plan has an ESOP and who holds no other account: the Other
// Accounts page opens on the ESOP, and the first edits made there are
// stored with the client and shown again when the client is opened again.

#include "GapWindowFixture.h"

#include "database/lists/dmActs.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "foundation/types/DateTime.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/input/FedOtherActs.h"
#include "model/plans/PlanServices.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class ESOPFirstEditTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        RegisterPlanLibrary();
        AddPlanOwner();
        TdmCustomPensionPlans store(DB(), [] { return 1; });
        Plan = store.CreatePlan(QStringLiteral("ESOP Co Plan"), true,
                                QByteArrayLiteral("[Main]\nVersion=1\nPlanType=2\n[DC]\nERMatchPercent=50\n"
                                                  "ERMaxPercent=6\n[ESOP]\nAllowESOPs=1\n"));
        dmMaster().UpdatePensionPlanList();
    }
    // A client as the name dialog leaves one, with a birth date, a date of
    // employment and the ESOP's plan.
    int NewClient()
    {
        const int id = AddClient("Test", "Ann");
        Run("update PERSONINFO set DOB = :P1, DOE = :P2, PENSIONPLAN_ID = :P3 where CLIENT_ID = :P4 and "
            "PERSON_TYPE_ID = 0",
            {QDate(1970, 3, 15), QDate(2000, 6, 1), Plan, id});
        FreeDmMaster();
        dmMaster().LoadFile(id);
        dmMaster().UpdatePensionPlanList();
        return id;
    }
    // The Other Accounts page of a window opened on the loaded client, and its ESOP page.
    TframeESOPs* OpenESOP()
    {
        TfrmGapAnalysis& w = Open();
        auto* other = dynamic_cast<TframeFedOtherActs*>(w.PageOf(QStringLiteral("TframeFedOtherActs")));
        EXPECT_NE(other, nullptr);
        if (!other)
            return nullptr;
        w.SetActiveTab(w.CalcPages().IndexOf(other));
        QApplication::processEvents();
        TActTypeControls* ctrls = other->OtherActs()->ControlsOf(QStringLiteral("TframeESOPs"));
        EXPECT_NE(ctrls, nullptr);
        auto* esop = ctrls ? dynamic_cast<TframeESOPs*>(ctrls->Editor.data()) : nullptr;
        EXPECT_NE(esop, nullptr);
        if (esop) {
            EXPECT_EQ(other->OtherActs()->ActiveEditor(), esop) << "no other account: the ESOP is shown";
        }
        return esop;
    }
    TMemIniFile Stored(int aClient)
    {
        TMemIniFile ini;
        ini.SetStrings(TdmActs::TextToLines(
            Value("select PENSIONCUSTOMDATA from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0", {aClient})
                .toString()));
        return ini;
    }
    static void Leave(TZARQNumberEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        aEdit->Validate();
    }

    int Plan = 0;
};

// The new client's first edits, and an existing client's (saved before
// without an ESOP section): shown on the person's ESOP, stored by the save,
// and shown again after the client is opened again.
TEST_F(ESOPFirstEditTest, TheFirstEditsOfTheShownESOPAreSavedAndShownAgain)
{
    const struct
    {
        const char* Name;
        bool SavedBefore;
    } cases[] = {{"a new client", false}, {"an existing client", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int id = NewClient();
        if (c.SavedBefore) {
            ASSERT_NE(OpenESOP(), nullptr);
            SaveThroughMainWindow();
            Window.reset();
            dmMaster().LoadFile(id);
        }
        ASSERT_TRUE(Value("select PENSIONCUSTOMDATA from PERSONINFO where CLIENT_ID = :P1 and PERSON_TYPE_ID = 0",
                          {id})
                        .isNull());
        TframeESOPs* esop = OpenESOP();
        ASSERT_NE(esop, nullptr);
        EXPECT_EQ(esop->ActivePerson(), 0);
        EXPECT_EQ(esop->ActNameLabel()->text(), QStringLiteral("Ann's ESOP"));
        ASSERT_TRUE(esop->ItemShown("Active"));
        esop->ActiveBox()->click();
        ASSERT_TRUE(esop->ActiveBox()->isChecked());
        Leave(esop->BalanceEditor(), QStringLiteral("40,000"));
        SaveThroughMainWindow();
        const TMemIniFile stored = Stored(id);
        EXPECT_TRUE(stored.ReadBool("ESOP", "Active", false));
        EXPECT_DOUBLE_EQ(stored.ReadFloat("ESOP", "Balance", 0), 40000);

        Window.reset();
        dmMaster().LoadFile(id);
        esop = OpenESOP();
        ASSERT_NE(esop, nullptr);
        EXPECT_TRUE(esop->ActiveBox()->isChecked());
        EXPECT_EQ(esop->BalanceEditor()->Value(), 40000);
        Window.reset();
    }
}

// Editors that do not hold a person's values offer nothing to edit, so no
// edit is made that would be stored nowhere.
TEST_F(ESOPFirstEditTest, APageWithoutAPersonsValuesOffersNoEditor)
{
    NewClient();
    TfrmGapAnalysis& w = Open();
    auto page = std::make_unique<TframeESOPs>(nullptr, w.RetireCalcs(), w.PenData(), aemAdvanced);
    QApplication::processEvents();
    page->SetAllowUpdating(true);
    ASSERT_TRUE(page->HasESOP(0));
    page->UpdateControls();
    EXPECT_FALSE(page->ItemShown("Active"));
    page->FocusFirstAct();
    EXPECT_TRUE(page->ItemShown("Active"));
    EXPECT_EQ(page->ActNameLabel()->text(), QStringLiteral("Ann's ESOP"));
}

} // namespace
