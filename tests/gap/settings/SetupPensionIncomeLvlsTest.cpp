#include "../../TestPrinters.h"

#include "foundation/types/MemIniFile.h"
#include "gap/settings/RetireIncomeLevels.h"
#include "gap/settings/SetupPensionIncomeLvls.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A page over the default model list; the program's list is put back afterwards.
class IncomeModelsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RetireIncomeLevels().SaveSettings(Saved);
        TMemIniFile empty;
        RetireIncomeLevels().LoadSettings(empty);
        Page = std::make_unique<TfrmSetupPensionIncomeLvls>();
        Page->LoadSettings();
        Page->OnInputName = [this](const QString& aTitle, const QString&, const QString& aValue) -> std::optional<QString> {
            Asked << aTitle + ": " + aValue;
            if (Answers.isEmpty())
                return std::nullopt;
            return Answers.takeFirst();
        };
        Page->OnError = [this](const QString& aTitle, const QString& aText) { Errors << aTitle + ": " + aText; };
        Page->OnAsk = [this](const QString& aTitle, const QString&, QMessageBox::StandardButtons) {
            Questions << aTitle;
            return NextAnswer;
        };
    }
    void TearDown() override
    {
        Page.reset();
        RetireIncomeLevels().LoadSettings(Saved);
    }
    QStringList Names() const
    {
        QStringList n;
        for (int i = 0; i < Page->Models().Count(); ++i)
            n << Page->Models()[i].Name;
        return n;
    }

    TMemIniFile Saved;
    std::unique_ptr<TfrmSetupPensionIncomeLvls> Page;
    QStringList Asked, Answers, Errors, Questions;
    QMessageBox::StandardButton NextAnswer = QMessageBox::Yes;
};

} // namespace

TEST_F(IncomeModelsPageTest, NewModelsGetTheNextFreeNameAndIdAndDuplicatesAreRefused)
{
    EXPECT_FALSE(Page->DeleteButton()->isEnabled()) << "the only model cannot be deleted";
    Answers << QStringLiteral("Retirement Income Model #1");
    Page->NewModel();
    Answers << QStringLiteral("RETIREMENT INCOME MODEL #1");
    Page->NewModel();
    EXPECT_EQ(Asked, (QStringList{"Create New Retirement Model: Retirement Income Model #1",
                                  "Create New Retirement Model: Retirement Income Model #2"}));
    EXPECT_EQ(Errors, QStringList{"Retirement Model Name Exists: Retirement Income model exists. Name must be unique."});
    ASSERT_EQ(Page->Models().Count(), 2);
    const TPercentIncomeModel& added = Page->Models()[1];
    EXPECT_EQ(added.ID, 2);
    ASSERT_EQ(added.Events().Count(), 1);
    EXPECT_EQ(added.Events()[0].EventType, rieFirstRetire);
    EXPECT_EQ(added.Events()[0].Percent, 80);
    EXPECT_EQ(Page->ActiveModel().ID, 2);
    EXPECT_TRUE(Page->DeleteButton()->isEnabled());
}

TEST_F(IncomeModelsPageTest, RenamingToItsOwnNameIsAcceptedAndToAnothersIsRefused)
{
    Answers << QStringLiteral("Second");
    Page->NewModel();
    Answers << QStringLiteral("retire at 90%; age 70, 80%; age 80+, 70%");
    Page->RenameModel();
    EXPECT_EQ(Errors, QStringList{"Model Name Already Exists: A model with the name you entered (retire at 90%; age 70, "
                                  "80%; age 80+, 70%) already exists. Unable to rename model."});
    Answers << QStringLiteral("SECOND");
    Page->RenameModel();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Page->DataChanged());
    EXPECT_EQ(Names(), (QStringList{"Retire at 90%; Age 70, 80%; Age 80+, 70%", "Second"})) << "until it is saved";
    Page->SaveModel();
    EXPECT_EQ(Names(), (QStringList{"Retire at 90%; Age 70, 80%; Age 80+, 70%", "SECOND"}));
}

TEST_F(IncomeModelsPageTest, GridRowsAndTheirEventChoices)
{
    TRetireLevelsDataSoruce& rows = Page->DataSource();
    ASSERT_EQ(rows.rowCount(), 3);
    rows.AppendRecord();
    const TPercentIncomeLevelEvent& added = Page->ActiveModel().Events()[3];
    EXPECT_EQ(added.EventType, rieYearsAfterFirstRetire);
    EXPECT_EQ(added.Percent, 80);
    EXPECT_EQ(added.Years, 5);
    EXPECT_EQ(rows.index(3, TRetireLevelsDataSoruce::colAge).data().toString(), QStringLiteral("N/A"));
    EXPECT_EQ(rows.index(1, TRetireLevelsDataSoruce::colYears).data().toString(), QStringLiteral("N/A"));
    // First Retirement is offered again only on its own row.
    EXPECT_EQ(rows.OfferedEvents(0).front(), rieFirstRetire);
    EXPECT_NE(rows.OfferedEvents(3).front(), rieFirstRetire);
    EXPECT_EQ(rows.OfferedEvents(3).size(), 5u);
    EXPECT_TRUE(Page->DataChanged());
    EXPECT_TRUE(Page->SaveButton()->isEnabled());
}

TEST_F(IncomeModelsPageTest, UnsavedEditsAreAskedAboutAndOnlySavingReachesTheSettings)
{
    Answers << QStringLiteral("Other");
    Page->NewModel();
    Page->DataSource().setData(Page->DataSource().index(0, TRetireLevelsDataSoruce::colPercent), 95.0, Qt::EditRole);
    // Cancel keeps the edited model on display.
    NextAnswer = QMessageBox::Cancel;
    Page->ChooseModel(0);
    EXPECT_EQ(Page->ActiveModel().ID, 2);
    EXPECT_EQ(Page->ModelNameBox()->currentData().toInt(), 2);
    // No drops the edit.
    NextAnswer = QMessageBox::No;
    Page->ChooseModel(0);
    EXPECT_EQ(Page->ActiveModel().ID, 1);
    EXPECT_EQ(Page->Models()[1].Events()[0].Percent, 80);
    EXPECT_EQ(Questions, (QStringList{"Save Changes?", "Save Changes?"}));
    EXPECT_EQ(RetireIncomeLevels().IncomeModels().Count(), 1) << "nothing stored before the page is saved";
    // Saving the page answers Yes or No only and stores the list.
    Page->DataSource().setData(Page->DataSource().index(0, TRetireLevelsDataSoruce::colPercent), 85.0, Qt::EditRole);
    NextAnswer = QMessageBox::Yes;
    Page->SaveSettings();
    ASSERT_EQ(RetireIncomeLevels().IncomeModels().Count(), 2);
    EXPECT_EQ(RetireIncomeLevels().IncomeModels()[0].Events()[0].Percent, 85);
    EXPECT_EQ(RetireIncomeLevels().IncomeModels()[1].Name, QStringLiteral("Other"));
}

TEST_F(IncomeModelsPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    Page->resize(800, 500);
    Page->show();
    Page->DataSource().AppendRecord();
    QApplication::processEvents();
    EXPECT_TRUE(Page->grab().save(dir + QStringLiteral("/IncomeModelsSettings.png")));
}
