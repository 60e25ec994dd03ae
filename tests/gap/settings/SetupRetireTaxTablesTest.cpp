// The settings page of the adviser's own tax schedules, on the client
// database of the stored federal couple, whose schedule "Household brackets"
// (2026: 12 % to 20,000, 22 % to 50,000, 32 % above) is a row of
// RetireTaxTableInfo.

#include "../windows/GapWindowFixture.h"

#include "gap/settings/SetupRetireTaxTables.h"
#include "model/tax/storage/SetupRetireTaxTables.h"
#include "ui/framework/SetupForm.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class RetireTaxTablesPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        RegisterRetireTaxTablesSetup();
        TMemIniFile none;
        RetireTaxTablesSetup().LoadSettings(none);
        Page = NewPage();
    }
    void TearDown() override
    {
        Page.reset();
        RetireTaxTablesSetup().FedTables().Clear();
        RetireTaxTablesSetup().StateTables().Clear();
        GapWindowTest::TearDown();
    }
    std::unique_ptr<TfrmSetupRetireTaxTables> NewPage()
    {
        auto page = std::make_unique<TfrmSetupRetireTaxTables>();
        Hook(*page);
        page->OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) { Notices.push_back(aData); };
        page->LoadSettings();
        return page;
    }
    void Hook(TfrmSetupRetireTaxTables& aPage)
    {
        aPage.OnInputName = [this](const QString& aTitle, const QString& aPrompt, const QString& aValue) -> std::optional<QString> {
            Asked << aTitle + "|" + aPrompt + "|" + aValue;
            if (Answers.isEmpty())
                return std::nullopt;
            return Answers.takeFirst();
        };
        aPage.OnError = [this](const QString& aTitle, const QString& aText) { Errors << aTitle + ": " + aText; };
        aPage.OnAsk = [this](const QString& aTitle, const QString& aText) {
            Questions << aTitle + ": " + aText;
            return DeleteAnswer;
        };
    }
    // The grid as shown: "bound|rate" a row.
    QStringList Shown() const
    {
        QStringList rows;
        const TTaxTableTiersDataSource& d = Page->DataSource();
        for (int r = 0; r < d.rowCount(); ++r)
            rows << d.index(r, 0).data().toString() + "|" + d.index(r, 1).data().toString();
        return rows;
    }
    bool Edit(int aRow, int aColumn, double aValue)
    {
        TTaxTableTiersDataSource& d = Page->DataSource();
        return d.setData(d.index(aRow, aColumn), aValue, Qt::EditRole);
    }
    QStringList StoredNames()
    {
        QStringList names;
        for (const QString& row : Rows("RetireTaxTableInfo", "1=1 or RetireTaxTable_ID=:id"))
            names << row.section('|', 1, 2);
        return names;
    }

    std::unique_ptr<TfrmSetupRetireTaxTables> Page;
    QStringList Asked, Answers, Errors, Questions;
    QMessageBox::StandardButton DeleteAnswer = QMessageBox::Yes;
    std::vector<TSetupChangedData> Notices;
};

} // namespace

TEST_F(RetireTaxTablesPageTest, TheStoredScheduleShowsWithItsTopBracketAndStateHasNone)
{
    EXPECT_TRUE(Page->FederalButton()->isChecked());
    ASSERT_EQ(Page->TaxTableBox()->count(), 1);
    EXPECT_EQ(Page->TaxTableBox()->currentText(), "Household brackets");
    EXPECT_EQ(Page->TaxYearEditor()->value(), 2026);
    EXPECT_EQ(Shown(), (QStringList{"$20,000|12.00%", "$50,000|22.00%", "Top Bracket|32.00%"}));
    // The top bracket's bound takes neither focus nor edits.
    const TTaxTableTiersDataSource& d = Page->DataSource();
    EXPECT_FALSE(d.flags(d.index(2, TTaxTableTiersDataSource::colHigh)) & Qt::ItemIsEditable);
    EXPECT_FALSE(d.flags(d.index(2, TTaxTableTiersDataSource::colHigh)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(d.flags(d.index(2, TTaxTableTiersDataSource::colPercent)) & Qt::ItemIsEditable);
    EXPECT_TRUE(Page->RenameButton()->isEnabled());

    Page->StateButton()->click();
    EXPECT_EQ(Page->WorkingWith(), tttState);
    EXPECT_EQ(Page->TaxTableBox()->count(), 0);
    EXPECT_EQ(Page->DataSource().rowCount(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Page->TaxTableBox(), Page->TaxYearEditor(), Page->Grid(),
                                                      Page->RenameButton(), Page->DeleteButton()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(Page->NewButton()->isEnabled());
    Page->FederalButton()->click();
    EXPECT_EQ(Page->TaxTableBox()->currentText(), "Household brackets");
    EXPECT_TRUE(Notices.empty()) << "looking changes nothing";
    EXPECT_FALSE(Page->DataChanged());
}

TEST_F(RetireTaxTablesPageTest, NewTablesTakeTheFirstFreeNameAndOneTopBracketAtTenPercent)
{
    Answers << "Tax Table #1";
    Page->NewTable();
    ASSERT_EQ(Page->FedTables().Count(), 2);
    EXPECT_EQ(Page->TaxTableBox()->currentText(), "Tax Table #1");
    EXPECT_EQ(Shown(), QStringList{"Top Bracket|10.00%"});
    EXPECT_EQ(Page->TaxYearEditor()->value(), 2026);
    EXPECT_LE(Page->ActiveTable()->ID(), -2) << "unstored";
    EXPECT_EQ(Notices, std::vector<TSetupChangedData>{scdRetireTaxTables});

    // Refused: a name in use in any letter case, a name longer than the stored 30 characters.
    Answers << "tax table #1" << QString(31, 'x');
    Page->NewTable();
    Page->NewTable();
    EXPECT_EQ(Asked, (QStringList{"Create New Tax Model|Name:|Tax Table #1", "Create New Tax Model|Name:|Tax Table #2",
                                  "Create New Tax Model|Name:|Tax Table #2"}));
    EXPECT_EQ(Errors, (QStringList{"Tax Table Model Name Exists: Tax table model name exists. Name must be unique.",
                                   "Tax Table Name Too Long: A tax table name holds at most 30 characters."}));
    EXPECT_EQ(Page->FedTables().Count(), 2);

    // Cancelled: nothing added. The state list numbers its own tables.
    Page->NewTable();
    EXPECT_EQ(Page->FedTables().Count(), 2);
    Page->StateButton()->click();
    Answers << "Tax Table #1";
    Page->NewTable();
    EXPECT_EQ(Page->StateTables().Count(), 1);
    EXPECT_TRUE(Page->DeleteButton()->isEnabled());
    // Nothing reached the settings object.
    EXPECT_EQ(RetireTaxTablesSetup().FedTables().Count(), 1);
    EXPECT_EQ(RetireTaxTablesSetup().StateTables().Count(), 0);
}

TEST_F(RetireTaxTablesPageTest, RenamingToItsOwnNameIsAcceptedAndToAnothersIsRefused)
{
    Answers << "HOUSEHOLD BRACKETS";
    Page->RenameTable();
    EXPECT_EQ(Asked, QStringList{"Rename Retirement Model|Name:|Household brackets"});
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Page->TaxTableBox()->currentText(), "HOUSEHOLD BRACKETS");
    EXPECT_EQ(Page->FedTables()[0].Name(), "HOUSEHOLD BRACKETS");

    Answers << "Second" << "household brackets";
    Page->NewTable();
    Page->RenameTable();
    EXPECT_EQ(Errors, QStringList{"Model Name Already Exists: A tax table with the name you entered (household brackets) "
                                  "already exists. Unable to rename tax table."});
    EXPECT_EQ(Page->ActiveTable()->Name(), "Second");
}

TEST_F(RetireTaxTablesPageTest, DeletesAreHeldUntilTheSettingsAreSavedAndCancelUndoesThem)
{
    DeleteAnswer = QMessageBox::No;
    Page->DeleteTable();
    EXPECT_EQ(Questions, QStringList{"Delete Model?: Delete \"Household brackets\"?"});
    EXPECT_EQ(Page->FedTables().Count(), 1);

    DeleteAnswer = QMessageBox::Yes;
    Page->DeleteTable();
    EXPECT_EQ(Page->FedTables().Count(), 0);
    EXPECT_FALSE(Page->RenameButton()->isEnabled());
    EXPECT_EQ(RetireTaxTablesSetup().FedTables().Count(), 1);
    EXPECT_EQ(StoredNames(), QStringList{"Household brackets|0"});

    // Closed without saving (Cancel): the next page shows the table again.
    Page = NewPage();
    EXPECT_EQ(Page->FedTables().Count(), 1);
    Page->DeleteTable();
    Page->SaveSettings();
    EXPECT_EQ(RetireTaxTablesSetup().FedTables().Count(), 0);
    EXPECT_TRUE(StoredNames().isEmpty());
}

TEST_F(RetireTaxTablesPageTest, TheGridKeepsTheBoundsInOrderAndTheTopBracketOpen)
{
    struct Case
    {
        int Row, Column;
        double Value;
        bool Taken;
    };
    // Beyond the editors' ranges, and the top bracket's bound.
    for (const Case& c : {Case{0, 0, 0, false}, Case{0, 0, 10'000'000, false}, Case{0, 1, 90.01, false},
                          Case{0, 1, -1, false}, Case{2, 0, 60'000, false}, Case{2, 1, 90, true}})
        EXPECT_EQ(Edit(c.Row, c.Column, c.Value), c.Taken) << c.Row << "," << c.Column << " " << c.Value;
    EXPECT_EQ(Shown(), (QStringList{"$20,000|12.00%", "$50,000|22.00%", "Top Bracket|90.00%"}));
    ASSERT_TRUE(Edit(2, 1, 32));

    // A new row has no bound yet and comes first; its bound sorts it into place.
    Page->Grid()->setCurrentIndex(Page->DataSource().index(1, 0));
    Page->InsertRowButton()->click();
    EXPECT_EQ(Shown(), (QStringList{"$0|0.00%", "$20,000|12.00%", "$50,000|22.00%", "Top Bracket|32.00%"}));
    EXPECT_EQ(Page->Grid()->currentIndex().row(), 0);
    EXPECT_FALSE(Page->ValidateSettings().isEmpty()) << "a bracket without bound";
    ASSERT_TRUE(Edit(0, 0, 35'000.4));
    EXPECT_EQ(Page->Grid()->currentIndex().row(), 1) << "the focus follows the row";
    ASSERT_TRUE(Edit(1, 1, 17.5));
    EXPECT_EQ(Shown(), (QStringList{"$20,000|12.00%", "$35,000|17.50%", "$50,000|22.00%", "Top Bracket|32.00%"}));
    EXPECT_EQ(Page->ValidateSettings(), QString());

    // Ctrl+Delete on the top bracket: the row below it becomes the top.
    Page->Grid()->setCurrentIndex(Page->DataSource().index(3, 1));
    QTest::keyClick(Page->Grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (QStringList{"$20,000|12.00%", "$35,000|17.50%", "Top Bracket|22.00%"}));
    for (int i = 0; i < 3; ++i)
        Page->DataSource().DeleteRecord(0);
    EXPECT_EQ(Shown(), QStringList{"Top Bracket|22.00%"}) << "a schedule keeps one bracket";
    EXPECT_TRUE(Page->DataChanged());
    EXPECT_EQ(RetireTaxTablesSetup().FedTables()[0].TaxTableTiers().Count(), 3) << "the settings object is untouched";
}

TEST_F(RetireTaxTablesPageTest, SavedTablesReachTheDatabaseWithTheirKeysAndTax)
{
    // A state schedule: 3 % to 10,000 and 5 % above, for 2027.
    Page->StateButton()->click();
    Answers << "State 2027";
    Page->NewTable();
    Page->TaxYearEditor()->setValue(2027);
    emit Page->TaxYearEditor()->editingFinished();
    ASSERT_TRUE(Edit(0, 1, 5));
    Page->DataSource().AppendRecord();
    ASSERT_TRUE(Edit(0, 0, 10'000));
    ASSERT_TRUE(Edit(0, 1, 3));
    // The couple's 22 % bracket becomes 24 %.
    Page->FederalButton()->click();
    ASSERT_TRUE(Edit(1, 1, 24));
    ASSERT_EQ(Page->ValidateSettings(), QString());
    Page->SaveSettings();

    EXPECT_EQ(StoredNames(), (QStringList{"Household brackets|0", "State 2027|1"}));
    ASSERT_EQ(RetireTaxTablesSetup().StateTables().Count(), 1);
    const int key = RetireTaxTablesSetup().StateTables()[0].ID();
    EXPECT_GT(key, 0);
    EXPECT_EQ(Page->StateTables()[0].ID(), key) << "the page's copy has the new key";
    EXPECT_FALSE(Page->DataChanged());

    // Read back from the database.
    TMemIniFile none;
    RetireTaxTablesSetup().LoadSettings(none);
    const TCustomTaxTableModel* state = RetireTaxTablesSetup().StateTables().ByID(key);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Year(), 2027);
    const TTaxTableTiers& tiers = state->TaxTableTiers();
    ASSERT_EQ(tiers.Count(), 2);
    EXPECT_TRUE(tiers.Last().Unbounded());
    // 3 % of 10,000 and 5 % of the next 10,000.
    EXPECT_EQ(tiers.TaxDue(Currency(20'000.0)), Currency(800.0));
    // 12 % of 20,000 and 24 % of the next 30,000.
    EXPECT_EQ(RetireTaxTablesSetup().FedTables()[0].TaxTableTiers().TaxDue(Currency(50'000.0)), Currency(9'600.0));
    // Opened for a table by its key (the Taxation page's "..."), the page shows its list and the table.
    auto again = NewPage();
    again->SetInitDetails(QString::number(key));
    EXPECT_EQ(again->WorkingWith(), tttState);
    EXPECT_TRUE(again->StateButton()->isChecked());
    EXPECT_EQ(again->TaxTableBox()->currentText(), "State 2027");
    EXPECT_EQ(again->TaxYearEditor()->value(), 2027);
}

TEST_F(RetireTaxTablesPageTest, TheSettingsWindowSavesThePageAndKeepsAnotherSessionsChange)
{
    TfrmSetup setup;
    QStringList problems;
    setup.OnShowProblem = [&](const QString& aText) { problems << aText; };
    setup.show();
    ASSERT_TRUE(setup.SelectSetup("Gap Analysis:Retirement Tax Tables"));
    auto* page = dynamic_cast<TfrmSetupRetireTaxTables*>(setup.ActivePage());
    ASSERT_NE(page, nullptr);
    Hook(*page);
    Answers << "Mine";
    page->RenameTable();
    EXPECT_TRUE(setup.SetupChangedDataSet().Contains(scdRetireTaxTables));

    // Another session renames the row meanwhile: this save writes nothing.
    {
        auto tx = DB().CreateTransaction(false);
        auto q = DB().CreateDSQL(tx.get(), QStringLiteral("update RetireTaxTableInfo set Tablename='Theirs'"));
        q->Execute();
        q.reset();
        tx->Commit();
    }
    EXPECT_FALSE(setup.SaveSettings());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("The settings could not be saved; none were changed.")) << problems[0].toStdString();
    EXPECT_EQ(StoredNames(), QStringList{"Theirs|0"});
    EXPECT_EQ(page->FedTables()[0].Name(), "Mine") << "the edit stays on the page";

    // Read again, the page's own edit saves.
    TMemIniFile none;
    RetireTaxTablesSetup().LoadSettings(none);
    page->LoadSettings();
    Answers << "Mine";
    page->RenameTable();
    EXPECT_TRUE(setup.SaveSettings());
    EXPECT_EQ(StoredNames(), QStringList{"Mine|0"});
    EXPECT_EQ(RetireTaxTablesSetup().FedTables()[0].Name(), "Mine");
}

TEST_F(RetireTaxTablesPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmSetup setup;
    setup.resize(1000, 760);
    setup.show();
    ASSERT_TRUE(setup.SelectSetup("Gap Analysis:Retirement Tax Tables"));
    QTest::qWait(200);
    EXPECT_TRUE(setup.grab().save(dir + "/settings-Retire-Tax-Tables.png"));
}
