#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/settings/RibbonBarSetup.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/MemIniFile.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/pages/SetupRibbonBar.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Three individual calculators registered out of calculator order, one
// hidden from the ribbon by its class, and a group calculator.
class RibbonBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearMemoryConfigRegistry();
        auto make = [](const char* aClass, const char* aName, int aOrder, bool aVisible, TZARQCalculatorGroup aGroup) {
            TCalculateFormClassInfo info;
            info.ClassName = QString::fromLatin1(aClass);
            info.Name = QString::fromLatin1(aName);
            info.CalculatorOrder = aOrder;
            info.VisibleOnRibbon = aVisible;
            info.CalcGroup = aGroup;
            return info;
        };
        FClasses = {make("TfrmPayCalc", "Paycheck", 300, true, tcgIndividual),
            make("TfrmGapAnalysis", "Gap Analysis", 100, true, tcgIndividual),
            make("TfrmQuickGap", "Quick Gap", 200, false, tcgIndividual),
            make("TfrmGroupCensus", "Census", 50, true, tcgGroup)};
        for (const auto& c : FClasses)
            CalcFormClassList().Add(&c);
        TRibbonBarSetup::SetProgramProvider([] {
            TRibbonProgramList list;
            for (TCalculateFormClass c : CalcFormClassList().List())
                if (c->CalcGroup == tcgIndividual)
                    list.append({c->ClassName, c->VisibleOnRibbon, c->FormerClassNames});
            return list;
        });
    }
    void TearDown() override
    {
        TRibbonBarSetup::SetProgramProvider({});
        CalcFormClassList().Clear();
        FreeConfig();
        ClearMemoryConfigRegistry();
    }
    static TMemIniFile Text(const QStringList& aLines)
    {
        TMemIniFile ini;
        ini.SetStrings(aLines);
        return ini;
    }
    static QStringList Programs(const QTableWidget& aGrid)
    {
        QStringList names;
        for (int i = 0; i < aGrid.rowCount(); ++i)
            names << aGrid.item(i, TfrmSetupRibbonBar::colClassName)->text();
        return names;
    }
    std::vector<TCalculateFormClassInfo> FClasses;
};

TEST_F(RibbonBarTest, StoredOrderSkipsUnknownClassesAndPutsNewOnesLast)
{
    TRibbonBarSetup setup;
    EXPECT_EQ(setup.ToolOrderList(), (QStringList{"TfrmPayCalc", "TfrmGapAnalysis", "TfrmQuickGap"}));
    TMemIniFile ini = Text({"[ProgramToolbar]", "CustomOrder=1", "Count=3", "Program_0=TfrmRetired", "Program_1=tfrmquickgap",
        "Program_2=TfrmGapAnalysis", "[ProgramToolbarVisible]", "TfrmQuickGap=1", "TfrmGapAnalysis=0"});
    setup.LoadSettings(ini);
    EXPECT_EQ(setup.ToolOrderList(), (QStringList{"TfrmQuickGap", "TfrmGapAnalysis", "TfrmPayCalc"}));
    EXPECT_TRUE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmQuickGap")));
    EXPECT_FALSE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmGapAnalysis")));
    EXPECT_TRUE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmPayCalc")));

    TMemIniFile saved;
    setup.SaveSettings(saved);
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("ProgramToolbar"), QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(saved.ReadString(QStringLiteral("ProgramToolbar"), QStringLiteral("Program_0"), {}), QStringLiteral("TfrmQuickGap"));
    QStringList visible;
    saved.ReadSection(QStringLiteral("ProgramToolbarVisible"), visible);
    EXPECT_EQ(visible, (QStringList{"TfrmQuickGap", "TfrmGapAnalysis"}));
}

TEST_F(RibbonBarTest, AClassStoredUnderItsFormerNameKeepsItsPlaceAndVisibility)
{
    FClasses[0].FormerClassNames = {QStringLiteral("TfrmOldPay")};
    TRibbonBarSetup setup;
    TMemIniFile ini = Text({"[ProgramToolbar]", "CustomOrder=1", "Count=2", "Program_0=TfrmGapAnalysis", "Program_1=TfrmOldPay",
        "[ProgramToolbarVisible]", "TfrmOldPay=0"});
    setup.LoadSettings(ini);
    EXPECT_EQ(setup.ToolOrderList(), (QStringList{"TfrmGapAnalysis", "TfrmPayCalc", "TfrmQuickGap"}));
    EXPECT_FALSE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmPayCalc")));
    EXPECT_EQ(CalcFormClassList().ByName(QStringLiteral("tfrmoldpay")), &FClasses[0]);
    TCalculateFormClassList order;
    for (const auto& c : FClasses)
        order.Add(&c);
    order.CustomSort(QStringList{QStringLiteral("TfrmOldPay"), QStringLiteral("TfrmGroupCensus")});
    EXPECT_EQ(order.Items(0), &FClasses[0]);
}

TEST_F(RibbonBarTest, CustomisingOffDropsEveryStoredVisibility)
{
    TRibbonBarSetup setup;
    TMemIniFile ini = Text({"[ProgramToolbar]", "CustomOrder=1", "Count=1", "Program_0=TfrmPayCalc", "[ProgramToolbarVisible]",
        "TfrmPayCalc=0"});
    setup.LoadSettings(ini);
    EXPECT_FALSE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmPayCalc")));
    setup.CustomizePrograms = false;
    EXPECT_TRUE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmPayCalc")));
    setup.SaveSettings(ini);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("ProgramToolbarVisible")));
    setup.CustomizePrograms = true;
    EXPECT_TRUE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmPayCalc")));
    EXPECT_FALSE(setup.GetVisibleOnRibbon(QStringLiteral("TfrmQuickGap")));
}

TEST_F(RibbonBarTest, ClientCountOfThePageAndOfTheListAgree)
{
    auto& mru = Config().Get<TMRUClientsSetup>(QStringLiteral("MRU"));
    TfrmSetupRibbonBar page;
    page.LoadSettings();
    EXPECT_EQ(page.seMRUCount->maximum(), TMRUClientsSetup::MaxIDs);
    page.seMRUCount->setValue(page.seMRUCount->maximum());
    page.SaveSettings();
    EXPECT_EQ(mru.SaveCount(), page.seMRUCount->value());
    page.LoadSettings();
    EXPECT_EQ(page.seMRUCount->value(), TMRUClientsSetup::MaxIDs);
}

TEST_F(RibbonBarTest, PageMovesAndHidesButtonsAndAsksForANewRibbon)
{
    auto& ribbon = Config().Get<TRibbonBarSetup>(QStringLiteral("Ribbonbar"));
    TfrmSetupRibbonBar page;
    int raised = 0;
    page.OnSetupDataChanged = [&raised](TfrmSetupBase*, TSetupChangedData d) { raised += d == scdToolbarConfig; };
    page.LoadSettings();
    EXPECT_FALSE(page.tbvwPrograms->isEnabled());
    EXPECT_FALSE(page.btnResetOrder->isEnabled());

    // Only the list of recent clients changes: the ribbon stays.
    page.lcbShowMRU->setChecked(!page.lcbShowMRU->isChecked());
    page.SaveSettings();
    EXPECT_EQ(raised, 0);

    page.lcbUseCustomOrder->setChecked(true);
    page.tbvwPrograms->setCurrentCell(0, TfrmSetupRibbonBar::colProgram);
    EXPECT_FALSE(page.btnMoveUp->isEnabled());
    EXPECT_TRUE(page.btnMoveDown->isEnabled());
    page.MoveRecord(0, 2);
    EXPECT_EQ(Programs(*page.tbvwPrograms), (QStringList{"TfrmGapAnalysis", "TfrmQuickGap", "TfrmPayCalc"}));
    EXPECT_EQ(page.tbvwPrograms->currentRow(), 2);
    EXPECT_FALSE(page.btnMoveDown->isEnabled());
    page.MoveRecord(2, 0);
    page.MoveRecord(0, 1);
    EXPECT_EQ(Programs(*page.tbvwPrograms), (QStringList{"TfrmGapAnalysis", "TfrmPayCalc", "TfrmQuickGap"}));
    page.tbvwPrograms->item(1, TfrmSetupRibbonBar::colVisible)->setCheckState(Qt::Unchecked);
    page.SaveSettings();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ribbon.ToolOrderList(), (QStringList{"TfrmGapAnalysis", "TfrmPayCalc", "TfrmQuickGap"}));
    EXPECT_FALSE(ribbon.GetVisibleOnRibbon(QStringLiteral("TfrmPayCalc")));

    page.ResetOrder();
    EXPECT_EQ(Programs(*page.tbvwPrograms), (QStringList{"TfrmGapAnalysis", "TfrmQuickGap", "TfrmPayCalc"}));
}

} // namespace
