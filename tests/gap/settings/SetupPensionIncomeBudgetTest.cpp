#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/settings/SetupPensionBudget.h"
#include "gap/settings/SetupPensionIncomeBudget.h"
#include "gap/settings/SetupPensionMax.h"
#include "ui/foundation/ColorRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class SetupPensionIncomeBudgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Budget().SaveSettings(Saved);
        Budget() = TRetireBudgetSetup();
    }
    void TearDown() override { Budget().LoadSettings(Saved); }
    static TRetireBudgetSetup& Budget() { return Config().Get<TPensionConfig>().Budget(); }
    void Load(TfrmSetupPensionIncomeBudget& aPage)
    {
        aPage.OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) {
            if (aData == scdRetireBudget)
                ++Announced;
        };
        aPage.LoadSettings();
    }
    static QList<int> Defaults()
    {
        QList<int> colors;
        for (int i = 0; i < TRetireBudgetSetup::DefaultColorCount; ++i)
            colors << TRetireBudgetSetup::GetDefaultColor(i);
        return colors;
    }
    TMemIniFile Saved;
    int Announced = 0;
};

} // namespace

TEST_F(SetupPensionIncomeBudgetTest, DefaultColorsShowDisabledAndTheValuesSaveBack)
{
    TfrmSetupPensionIncomeBudget page;
    Load(page);
    EXPECT_TRUE(page.UseDefaultColors()->isChecked());
    EXPECT_FALSE(page.ColorGrid()->isEnabled());
    EXPECT_FALSE(page.ColorCount()->isEnabled());
    EXPECT_FALSE(page.AssignDefaultColors()->isEnabled());
    EXPECT_EQ(page.GridColors(), Defaults());
    EXPECT_EQ(page.ColorGrid()->item(7, 0)->text(), QStringLiteral("Color #8"));
    EXPECT_EQ(Announced, 0);

    page.EventMethod()->setCurrentIndex(1);
    page.RenameAll()->setChecked(true);
    page.IncludeImportant()->setChecked(false);
    page.SaveSettings();
    EXPECT_EQ(Budget().EventMethod, rbsemDate);
    EXPECT_TRUE(Budget().RenameAllBudgetItems);
    EXPECT_FALSE(Budget().IncludeImportantPriority);
    EXPECT_TRUE(Budget().IncludeDiscretionaryPriority);
}

TEST_F(SetupPensionIncomeBudgetTest, GrowingTheCountKeepsTheColoursAndContinuesThePalette)
{
    QList<int> custom = Defaults();
    custom[0] = 0x123456;
    Budget().SetUseDefaultChartColors(false);
    Budget().SetSeriesColors(custom);
    TfrmSetupPensionIncomeBudget page;
    Load(page);
    ASSERT_TRUE(page.ColorGrid()->isEnabled());
    page.ColorCount()->setValue(10);
    const QList<int> grown = page.GridColors();
    ASSERT_EQ(grown.size(), 10);
    EXPECT_EQ(grown.mid(0, 8), custom) << "the colours the grid had stay";
    // Rows 9 and 10 take the first two colours, lightened on the palette's second pass.
    EXPECT_EQ(grown[8], PaletteColor(custom, 8));
    EXPECT_EQ(grown[9], PaletteColor(custom, 9));
    EXPECT_NE(grown[8], custom[0]);
    EXPECT_GT(Announced, 0);
    page.UseDefaultColors()->click();
    page.UseDefaultColors()->click();
    EXPECT_EQ(page.ColorGrid()->rowCount(), 10);
    page.SaveSettings();
    EXPECT_EQ(Budget().SeriesColors(), grown);
    EXPECT_FALSE(Budget().UseDefaultChartColors());

    page.AssignDefaultColors()->click();
    EXPECT_EQ(page.GridColors(), Defaults());
    EXPECT_EQ(page.ColorCount()->value(), 8);
}

TEST_F(SetupPensionIncomeBudgetTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    Budget().SetUseDefaultChartColors(false);
    Budget().SetSeriesColors(Defaults());
    TfrmSetupPensionIncomeBudget page;
    Load(page);
    page.ColorCount()->setValue(10);
    page.resize(700, 640);
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/Setup-RetirementBudget.png")));
    TfrmSetupPensionBudget budget;
    budget.LoadSettings();
    budget.resize(700, 420);
    budget.show();
    QApplication::processEvents();
    EXPECT_TRUE(budget.grab().save(dir + QStringLiteral("/Setup-Budget.png")));
}
