#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionBudgetConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/settings/SetupPensionBudget.h"

#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

TEST(PensionBudgetConfig, MissingAndOutOfRangeValuesReadAsTheirDefaults)
{
    struct TCase
    {
        const char* Text;
        TBudgetNoteVisible Notes;
        TAfterExportFileAction After;
    };
    const TCase cases[] = {
        {"", bnvWithContent, aeaOpenFolder},
        {"[GapBudget]\nAfterExportAction=7\nDisplayNoteOption=9\n", bnvWithContent, aeaNone},
        {"[GapBudget]\nAfterExportAction=1\nDisplayNoteOption=2\n", bnvNever, aeaOpenFile},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TMemIniFile ini;
        ini.SetStrings(QString::fromLatin1(c.Text).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        TPensionBudgetConfig config;
        config.LoadSettings(ini);
        EXPECT_EQ(config.DisplayNoteOption, c.Notes);
        EXPECT_EQ(config.AfterExportAction, c.After);
        EXPECT_FALSE(config.ResetValuesOnImport);
    }
}

TEST(SetupPensionBudget, ThePageShowsAndSavesTheChoices)
{
    auto& config = Config().Get<TPensionBudgetConfig>(QStringLiteral("PensionBudget"));
    TMemIniFile saved;
    config.SaveSettings(saved);
    config.AfterExportAction = aeaNone;
    config.DisplayNoteOption = bnvAlways;
    config.InlcudeNotesClmWhenExporting = true;
    {
        TfrmSetupPensionBudget page;
        page.LoadSettings();
        EXPECT_TRUE(page.NoAction()->isChecked());
        EXPECT_TRUE(page.NotesAlways()->isChecked());
        EXPECT_TRUE(page.IncludeNotes()->isChecked());
        page.SaveSettings();
        EXPECT_EQ(config.AfterExportAction, aeaNone) << "an unchanged page keeps No Action";
        page.OpenFile()->setChecked(true);
        page.NotesNever()->setChecked(true);
        page.ResetOnImport()->setChecked(true);
        page.SaveSettings();
    }
    TMemIniFile written;
    config.SaveSettings(written);
    TPensionBudgetConfig back;
    back.LoadSettings(written);
    EXPECT_EQ(back.AfterExportAction, aeaOpenFile);
    EXPECT_EQ(back.DisplayNoteOption, bnvNever);
    EXPECT_TRUE(back.ResetValuesOnImport);
    config.LoadSettings(saved);
}
