// The census import wizard walked as an adviser walks it, under the offscreen
// platform: each page's controls filled, Next pressed, the clients written and
// the log window read.

#include "../../ui/UiTestEnvironment.h"
#include "ImportWriterFixture.h"
#include "XlsxFixture.h"

#include "clients/import/wizard/SMIColumnPages.h"
#include "clients/import/wizard/SMIFinishPages.h"
#include "clients/import/wizard/SMIOptionPages.h"
#include "clients/import/wizard/SMISourcePages.h"
#include "clients/import/wizard/SMImportDataEx.h"
#include "clients/import/wizard/SMImportLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QAction>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QToolButton>
#include "foundation/types/MemIniFile.h"
#include <QTreeWidget>

namespace {

class ImportWizardTest : public ImportWriterTest
{
protected:
    void SetUp() override
    {
        ImportWriterTest::SetUp();
        // Settings another test stored would be offered on the welcome page,
        // and its "Start with Default Values" chooses the first import action:
        // every walk starts from an empty store (those that need some store their own).
        Run("delete from ImportSettingsInfo");
        W = std::make_unique<TfrmSMIImportEx>(DB());
        W->ImportData().AgentID = Agent;
        W->ConfirmCancel = [this] { return CancelAnswer; };
        W->ShowSettingsExist = [this](const QString& aText) { Shown = aText; };
        auto* fin = W->PageOf<TframeSMIPageFinished>(ipFinished);
        fin->ShowLog = [this](QWidget* aOwner) {
            TfrmSMIImportLog log(aOwner);
            log.SetImportLog(&W->ImportData().ImportLog());
            LogMessage = log.MessageLine()->text();
            log.ToggleLog();
            LogRows = log.Clients()->topLevelItemCount();
        };
        W->show();
    }
    void TearDown() override
    {
        W.reset();
        ImportWriterTest::TearDown();
    }
    QString File(const char* aName, const QByteArray& aData)
    {
        const QString f = Dir.filePath(QLatin1String(aName));
        QFile file(f);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aData);
        return f;
    }
    QString Title() const { return W->TitleLabel()->text(); }
    void Next(const char* aExpectTitle)
    {
        ASSERT_TRUE(W->NextButton()->isEnabled()) << "Next disabled on " << Title().toStdString();
        W->NextButton()->click();
        ASSERT_EQ(Title(), QLatin1String(aExpectTitle));
    }
    // Welcome to File Name, with a file type; leaves the wizard on File Name.
    void Start(bool aSheet, const QString& aFile)
    {
        ASSERT_EQ(Title(), "Welcome");
        Next("File Type");
        (aSheet ? W->PageOf<TframeSMIPageFileType>(ipFileType)->Spreadsheet()
                : W->PageOf<TframeSMIPageFileType>(ipFileType)->Text())
            ->setChecked(true);
        Next("File Name");
        W->PageOf<TframeSMIPageFileName>(ipFileName)->FileName()->setText(aFile);
    }
    void DataFormats(int aFirst, int aNameRow)
    {
        auto* p = W->PageOf<TframeSMIPageDataConfig>(ipDataFormat);
        p->FirstRow()->setValue(aFirst);
        p->FieldNameRow()->setValue(aNameRow);
        Next("Employer File");
        auto* e = W->PageOf<TframeSMIPageEmployer>(ipEmployer);
        e->Employers()->setCurrentIndex(e->Employers()->findData(S.EmployerID));
    }
    // Field associations to Finished, importing with the defaults of the pages between.
    void AssociateAndImport(const QList<QPair<QString, QString>>& aAssociations)
    {
        auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
        EXPECT_FALSE(W->NextButton()->isEnabled()); // first and last names first
        for (const auto& [source, field] : aAssociations)
            EXPECT_TRUE(a->Associate(source, field)) << source.toStdString() << " " << field.toStdString();
        Next("Data Options");
        W->PageOf<TframeSMIPageConvertData>(ipDataConversion)->IncomeMethod(1)->setChecked(true);
        Next("Default Values");
        Next("Preview Data");
        auto* preview = W->PageOf<TframeSMIPagePreview>(ipPreview);
        ASSERT_TRUE(preview->Grid()->isVisibleTo(preview)) << preview->ErrorMsg()->text().toStdString();
        Next("Group Name");
        Next("Import Action");
        EXPECT_FALSE(W->NextButton()->isEnabled()); // no action chosen at first
        W->PageOf<TframeSMIPageImportAction>(ipImportAction)->Action(0)->setChecked(true);
        Next("Finished"); // action 0 skips the merge page
        W->PageOf<TframeSMIPageFinished>(ipFinished)->ImportButton()->click();
    }

    QTemporaryDir Dir;
    std::unique_ptr<TfrmSMIImportEx> W;
    bool CancelAnswer = false;
    QString Shown;
    QString LogMessage;
    int LogRows = -1;
};

} // namespace

TEST_F(ImportWizardTest, ADelimitedCensusWithAFieldNameRow)
{
    Start(false, File("census.csv", "Last,First,Pay,Periods,Gender\r\n"
                                    "\"Smith, Jr.\",John,\"52,000\",26,M\r\n"
                                    "Doe,Jane,36000,12,F\r\n"));
    Next("Text File Settings");
    auto* t = W->PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings);
    t->Delimiter(4)->setChecked(true);
    EXPECT_FALSE(W->NextButton()->isEnabled()); // "Other" without its character
    t->OtherDelimiter()->setText(",");
    EXPECT_TRUE(W->NextButton()->isEnabled());
    Next("Data Formats");
    DataFormats(2, 1);
    Next("Field Associations");
    // A retirement date takes the retirement age off every other column.
    auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
    EXPECT_GE(a->FieldCombo(0)->findData("RetireAge"), 0);
    ASSERT_TRUE(a->Associate("Field 5", "RetireDate"));
    EXPECT_EQ(a->FieldCombo(0)->findData("RetireAge"), -1);
    EXPECT_EQ(a->FieldCombo(0)->findData("RetireDate"), -1);
    // The quoted comma stays in its field.
    EXPECT_EQ(a->Grid()->item(2, 1)->text(), "Smith, Jr.");
    AssociateAndImport({{"Field 1", "LastName"}, {"Field 2", "FirstName"}, {"Field 3", "Income"},
                        {"Field 4", "Pay Per Year"}, {"Field 5", "Gender"}});
    ASSERT_EQ(Clients(), 2);
    EXPECT_NEAR(Paycheck("Income", "Smith, Jr.").toDouble(), 2000.0, 0.001);
    EXPECT_NEAR(Paycheck("Income", "Doe").toDouble(), 3000.0, 0.001);
    EXPECT_EQ(LogMessage, "Data imported into database.  There are no messages from importing data.");
    EXPECT_EQ(LogRows, 0); // "Only records with messages"
}

TEST_F(ImportWizardTest, AFixedWidthCensusWithBreaksOnTheRuler)
{
    // Columns 1-3, 4-6 and 7-9: last name, first name, pay periods.
    Start(false, File("census.txt", "AbeBob 26\r\nCoxDan 12\r\n"));
    Next("Text File Settings");
    W->PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings)->FixedWidth()->setChecked(true);
    Next("Data Formats");
    DataFormats(1, 0);
    Next("Column Settings");
    auto* ruler = W->PageOf<TframeSMIPageColumnSettings>(ipFixedWidthColumnDef)->Ruler();
    EXPECT_FALSE(W->NextButton()->isEnabled());
    ruler->ToggleBreak(6);
    ruler->ToggleBreak(3);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{3, 6}));
    Next("Field Associations");
    AssociateAndImport({{"Field 1", "LastName"}, {"Field 2", "FirstName"}, {"Field 3", "Pay Per Year"}});
    ASSERT_EQ(Clients(), 2);
    EXPECT_EQ(Person("PayPerYear", "Abe").toInt(), 26);
    EXPECT_EQ(Person("PayPerYear", "Cox").toInt(), 12);
    EXPECT_EQ(One("select Firstname from ClientInfo where Agent_Id=:a and Lastname='Cox'", {{"a", Agent}}).toString(), "Dan");
}

TEST_F(ImportWizardTest, AThreeSheetWorkbookSkipsTheTextPages)
{
    const QString book = Dir.filePath("census.xlsx");
    WriteXlsx(book,
              {{"Employees", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Ames</t></is></c>"
                             "<c r=\"B2\" t=\"inlineStr\"><is><t>Ann</t></is></c></row>"},
               {"Plans", ""},
               {"Notes", ""}},
              "<si><t>Last</t></si><si><t>First</t></si>");
    Start(true, book);
    Next("Data Formats");
    DataFormats(2, 1);
    Next("Field Associations");
    auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
    EXPECT_TRUE(a->Warning()->isVisibleTo(a));
    EXPECT_EQ(a->Warning()->text(), "Spreadsheet contains more than one sheet, only the first sheet will be imported.");
    // Back leaves the hidden pages hidden.
    W->BackButton()->click();
    EXPECT_EQ(Title(), "Employer File");
    W->BackButton()->click();
    EXPECT_EQ(Title(), "Data Formats");
    W->BackButton()->click();
    EXPECT_EQ(Title(), "File Name");
    Next("Data Formats");
    Next("Employer File");
    Next("Field Associations");
    EXPECT_FALSE(a->Warning()->isVisibleTo(a)); // shown on the first visit only
    AssociateAndImport({{"Last", "LastName"}, {"First", "FirstName"}});
    ASSERT_EQ(Clients(), 1);
    EXPECT_GT(ClientOf("Ames"), 0);
}

TEST_F(ImportWizardTest, SettingsRoundTripThroughTheClipboardAFileAndTheDatabase)
{
    Start(false, File("c.csv", "a;b\r\n"));
    Next("Text File Settings");
    auto* t = W->PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings);
    t->Delimiter(4)->setChecked(true);
    t->OtherDelimiter()->setText(";");
    Next("Data Formats");
    DataFormats(5, 3);
    auto* d = W->PageOf<TframeSMIPageDataConfig>(ipDataFormat);
    const QString text = W->SaveSettingsToText();
    EXPECT_TRUE(text.contains("Field Name Row=3")) << text.toStdString();

    // First row 5 limits the field-name row to 0-4.
    d->FieldNameRow()->setValue(7);
    EXPECT_EQ(d->FieldNameRow()->value(), 4);

    W->CopySettingsToClipboard();
    TfrmSMIImportEx fresh(DB());
    fresh.LoadSettingsFromClipboard();
    auto* ft = fresh.PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings);
    EXPECT_TRUE(ft->Delimiter(4)->isChecked());
    EXPECT_EQ(ft->OtherDelimiter()->text(), ";");
    EXPECT_EQ(fresh.PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FirstRow()->value(), 5);
    EXPECT_EQ(fresh.PageOf<TframeSMIPageFileName>(ipFileName)->FileName()->text(), Dir.filePath("c.csv"));

    // The old form kept the character under the choice's key.
    fresh.LoadSettingsFromText("[Text File Settings]\r\nDelimited=1\r\nOther Delimiter=|\r\n");
    EXPECT_TRUE(ft->Delimiter(4)->isChecked());
    EXPECT_EQ(ft->OtherDelimiter()->text(), "|");
    // Text that is not INI gives every page its defaults.
    fresh.LoadSettingsFromText(QStringLiteral("\x01\x02 not settings at all"));
    EXPECT_TRUE(ft->Delimiter(2)->isChecked());
    EXPECT_EQ(fresh.PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FirstRow()->value(), 1);

    // A default holding a double quote comes back as it went.
    fresh.LoadSettingsFromText("[Default Values]\r\nCity=\"The \"\"Bend\"\"\"\r\n");
    EXPECT_TRUE(fresh.SaveSettingsToText().contains("City=\"The \"\"Bend\"\"\"")) << fresh.SaveSettingsToText().toStdString();
    const auto values = fresh.PageOf<TframeSMIPageDefaults>(ipDefaultValues)->Values();
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].second, "The \"Bend\"");

    const QString file = Dir.filePath("settings.ini");
    W->SaveSettingsToFile(file);
    fresh.LoadSettingsFromFile(file);
    EXPECT_EQ(fresh.PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FieldNameRow()->value(), 4);
    EXPECT_THROW(fresh.LoadSettingsFromFile(Dir.filePath("missing.ini")), Exception);

    // By name: saved once, refused a second time without the overwrite box.
    Run("delete from ImportSettingsInfo");
    EXPECT_TRUE(W->SaveSettingsToDB("Census A", false));
    EXPECT_FALSE(W->SaveSettingsToDB("CENSUS a", false));
    EXPECT_TRUE(Shown.startsWith("Unable to save settings--import settings already exist."));
    EXPECT_TRUE(W->SaveSettingsToDB("census a", true));
    TfrmSMIImportEx byName(DB());
    auto* welcome = byName.PageOf<TframeSMIPageWelcome>(ipWelcome);
    ASSERT_EQ(welcome->StoredSettings()->count(), 2);
    welcome->StoredSettings()->setCurrentIndex(1);
    welcome->LoadChosen();
    EXPECT_EQ(byName.PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FirstRow()->value(), 5);
    welcome->StoredSettings()->setCurrentIndex(0); // "Start with Default Values"
    welcome->LoadChosen();
    EXPECT_EQ(byName.PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FirstRow()->value(), 1);
}

TEST_F(ImportWizardTest, CancelAsksFirstAndPageRulesHoldNext)
{
    CancelAnswer = false;
    W->CancelButton()->click();
    EXPECT_TRUE(W->isVisible());
    auto* g = W->PageOf<TframeSMIPageNameGroup>(ipNameGroup);
    g->NameGroup()->setChecked(true);
    g->NewGroupName()->setText("A");
    EXPECT_FALSE(g->PageOkay());
    g->NewGroupName()->setText("AB");
    EXPECT_TRUE(g->PageOkay());
    auto* f = W->PageOf<TframeSMIPageFinished>(ipFinished);
    f->SettingsName()->setText(QString(30, 'x'));
    EXPECT_EQ(f->SettingsName()->text().size(), 25);
    CancelAnswer = true;
    W->CancelButton()->click();
    EXPECT_FALSE(W->isVisible());
}

// Pictures of every page and of the log for a look under a real display.
TEST_F(ImportWizardTest, ScreenshotsOfEveryPage)
{
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR names no folder";
    W->resize(900, 680);
    int n = 0;
    const auto shot = [&] {
        QApplication::processEvents();
        W->grab().save(QStringLiteral("%1/import_%2_%3.png").arg(shots).arg(++n, 2, 10, QLatin1Char('0')).arg(Title().replace(' ', '_')));
    };
    shot();
    Next("File Type");
    W->PageOf<TframeSMIPageFileType>(ipFileType)->Text()->setChecked(true);
    shot();
    Next("File Name");
    W->PageOf<TframeSMIPageFileName>(ipFileName)->FileName()->setText(QStringLiteral(ZARQ_IMPORT_TEST_DATA "/sample_households.csv"));
    shot();
    Next("Text File Settings");
    shot();
    Next("Data Formats");
    W->PageOf<TframeSMIPageDataConfig>(ipDataFormat)->AddActCount()->setValue(1);
    DataFormats(2, 1);
    W->PageOf<TframeSMIPageDataConfig>(ipDataFormat);
    shot();
    Next("Field Associations");
    auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
    const char* const columns[] = {"LastName", "FirstName", "SSN", "Address", "City", "State", "Zip", "DOB", "DOE",
                                   "RetireAge", "Income", "Pay Per Year", "Gender", "QualifiedPlan_1_Percent"};
    for (int i = 0; i < int(std::size(columns)); ++i)
        a->Associate(QStringLiteral("Field %1").arg(i + 1), QLatin1String(columns[i]));
    shot();
    Next("Data Options");
    W->PageOf<TframeSMIPageConvertData>(ipDataConversion)->IncomeMethod(1)->setChecked(true);
    shot();
    Next("Default Values");
    shot();
    Next("Preview Data");
    shot();
    Next("Group Name");
    W->PageOf<TframeSMIPageNameGroup>(ipNameGroup)->NameGroup()->setChecked(true);
    W->PageOf<TframeSMIPageNameGroup>(ipNameGroup)->NewGroupName()->setText("Spring census");
    shot();
    Next("Import Action");
    W->PageOf<TframeSMIPageImportAction>(ipImportAction)->Action(1)->setChecked(true);
    W->PageOf<TframeSMIPageImportAction>(ipImportAction)->Condition(0)->setChecked(true);
    shot();
    Next("Data Merge Options");
    shot();
    Next("Finished");
    shot();
    auto* fin = W->PageOf<TframeSMIPageFinished>(ipFinished);
    fin->ShowLog = [&](QWidget* aOwner) {
        TfrmSMIImportLog log(aOwner);
        log.SetImportLog(&W->ImportData().ImportLog());
        log.show();
        QApplication::processEvents();
        log.grab().save(QStringLiteral("%1/import_%2_log.png").arg(shots).arg(++n, 2, 10, QLatin1Char('0')));
        log.CurrentView()->setCurrentIndex(0);
        log.ToggleLog();
        log.Clients()->expandAll();
        QApplication::processEvents();
        log.grab().save(QStringLiteral("%1/import_%2_log_open.png").arg(shots).arg(++n, 2, 10, QLatin1Char('0')));
    };
    fin->ImportButton()->click();
    EXPECT_EQ(Clients(), 5);
}

TEST(ImportLogWindowTest, MessagesCountAndTheFilteredList)
{
    TImportClientsNotes log;
    log.Add(11, "Ann", "Alder", false).ClientRecordAction = iraAdded;
    TImportClientNotes& noted = log.Add(12, "Bob", "Birch", true);
    noted.ClientRecordAction = iraUpdated;
    for (const char* n : {"one", "two", "three"})
        noted.Notes().Add(intRangeError, QLatin1String(n));
    TfrmSMIImportLog w(nullptr);
    w.SetImportLog(&log);
    EXPECT_EQ(w.MessageLine()->text(), "Data imported into database.  There are 3 messages from importing data.");
    w.ToggleLog();
    ASSERT_EQ(w.Clients()->topLevelItemCount(), 1); // only records with messages
    const QTreeWidgetItem* c = w.Clients()->topLevelItem(0);
    EXPECT_EQ(c->text(2), "Birch");
    EXPECT_EQ(c->text(3), "Updated");
    ASSERT_EQ(c->childCount(), 3);
    EXPECT_EQ(c->child(0)->text(0), "#1");
    EXPECT_EQ(c->child(2)->text(0), "#3");
    EXPECT_EQ(c->child(2)->text(1), "three");
    w.CurrentView()->setCurrentIndex(0);
    EXPECT_EQ(w.Clients()->topLevelItemCount(), 2);
    QTemporaryDir dir;
    const QString f = dir.filePath("log.txt");
    w.SaveToFile(f);
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Birch"));
    EXPECT_TRUE(text.contains("three"));

    TImportClientsNotes clean;
    clean.Add(1, "A", "B", false);
    w.SetImportLog(&clean);
    EXPECT_EQ(w.MessageLine()->text(), "Data imported into database.  There are no messages from importing data.");
}

TEST_F(ImportWizardTest, EmptySymbolsTakeTheDefaultsAndOneBreakMakesTwoColumns)
{
    auto* d = W->PageOf<TframeSMIPageDataConfig>(ipDataFormat);
    for (int i = 0; i < 5; ++i)
        d->Separator(i)->clear();
    d->SaveSettings();
    const TSMIImportDataConfig& dc = W->Settings().DataConfig();
    EXPECT_EQ(dc.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(dc.ThousandsSeparator, QLatin1Char(','));
    EXPECT_EQ(dc.CurrencySymbol, "$");
    EXPECT_EQ(dc.DateDelimiter, QLatin1Char('/'));
    EXPECT_EQ(dc.TimeDelimiter, QLatin1Char(':'));

    Start(false, File("two.txt", "Roe   Amy\r\nSims  Bo\r\n"));
    Next("Text File Settings");
    W->PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings)->FixedWidth()->setChecked(true);
    Next("Data Formats");
    DataFormats(1, 0);
    Next("Column Settings");
    W->PageOf<TframeSMIPageColumnSettings>(ipFixedWidthColumnDef)->Ruler()->ToggleBreak(6);
    Next("Field Associations");
    AssociateAndImport({{"Field 1", "LastName"}, {"Field 2", "FirstName"}});
    ASSERT_EQ(Clients(), 2);
    EXPECT_EQ(One("select Firstname from ClientInfo where Agent_Id=:a and Lastname='Sims'", {{"a", Agent}}).toString(), "Bo");
}

// Each default value is typed into the editor of its field's kind, and only
// while the field is ticked; the value goes to the loader as text it reads.
TEST_F(ImportWizardTest, DefaultValuesAreTypedIntoTheEditorOfTheirField)
{
    using TKind = TdmImportZARQData::TDefaultEditor;
    const struct
    {
        const char* Field;
        bool Editable;
        TKind Kind;
        int Decimals;
    } cases[] = {
        {"RetireAge", true, TKind::Choice, 0},
        {"Gender", true, TKind::Choice, 0},
        {"FEGLIOptA", true, TKind::Choice, 0},
        {"FedEmployeeType", true, TKind::Choice, 0},
        {"FedW4PriorTo2020", true, TKind::Check, 0},
        {"FedW4PriorTo2020", false, TKind::Text, 0},
        {"LastName", true, TKind::Text, 0},
        {"Address", true, TKind::Memo, 0},
        {"DOB", true, TKind::Date, 0},
        {"Income", true, TKind::Dollar, 2},
        {"Pay Per Year", true, TKind::Spin, 0},
        {"PensionPlanPercent", true, TKind::Percent, 2},
        {"QualifiedPlan_1_RothPercent", true, TKind::Percent, 4},
    };
    for (const auto& c : cases) {
        const TdmImportZARQData::TFieldEditor e = DM->GetFieldRepositoryItem(c.Editable, QString::fromLatin1(c.Field));
        EXPECT_EQ(int(e.Kind), int(c.Kind)) << c.Field;
        EXPECT_EQ(e.Decimals, c.Decimals) << c.Field;
    }
    const auto age = DM->GetFieldRepositoryItem(true, QStringLiteral("RetireAge")).Items;
    ASSERT_EQ(age.size(), 47) << "ages 40 to 85 and the normal retirement age";
    EXPECT_EQ(age.back(), (QPair<QString, QString>{"SSA Normal Retirement Age", "1"}));

    // On the page: a date field and a choice, edited as the user edits them.
    Start(false, File("census.csv", "Last,First\r\nDoe,Jane\r\n"));
    Next("Text File Settings");
    W->PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings)->Delimiter(2)->setChecked(true);
    Next("Data Formats");
    DataFormats(2, 1);
    Next("Field Associations");
    auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
    ASSERT_TRUE(a->Associate("Field 1", "LastName"));
    ASSERT_TRUE(a->Associate("Field 2", "FirstName"));
    Next("Data Options");
    Next("Default Values");
    auto* grid = W->PageOf<TframeSMIPageDefaults>(ipDefaultValues)->Grid();
    const auto row = [grid](const char* aField) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->data(Qt::UserRole).toString() == QLatin1String(aField))
                return r;
        return -1;
    };
    const int dob = row("DOB"), gender = row("Gender");
    ASSERT_GE(dob, 0);
    ASSERT_GE(gender, 0);
    // Calculation fields first, then the information fields under their own head.
    EXPECT_EQ(grid->item(0, 0)->text(), "Calculation");
    int information = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == "Information" && grid->item(r, 0)->data(Qt::UserRole).toString().isEmpty())
            information = r;
    ASSERT_GT(information, 0);
    EXPECT_LT(gender, information);
    EXPECT_GT(row("City"), information);
    QAbstractItemDelegate* delegate = grid->itemDelegateForColumn(1);
    QStyleOptionViewItem option;
    const QModelIndex dobCell = grid->model()->index(dob, 1);
    EXPECT_EQ(delegate->createEditor(grid, option, dobCell), nullptr) << "no editing before the field is ticked";
    grid->item(dob, 0)->setCheckState(Qt::Checked);
    grid->item(gender, 0)->setCheckState(Qt::Checked);
    std::unique_ptr<QWidget> date(delegate->createEditor(grid, option, dobCell));
    auto* dateEdit = qobject_cast<QDateEdit*>(date.get());
    ASSERT_NE(dateEdit, nullptr);
    dateEdit->setDate(QDate(1970, 2, 28));
    delegate->setModelData(dateEdit, grid->model(), dobCell);
    const QModelIndex genderCell = grid->model()->index(gender, 1);
    std::unique_ptr<QWidget> choice(delegate->createEditor(grid, option, genderCell));
    auto* box = qobject_cast<QComboBox*>(choice.get());
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findText("Male"));
    delegate->setModelData(box, grid->model(), genderCell);
    const auto values = W->PageOf<TframeSMIPageDefaults>(ipDefaultValues)->Values();
    EXPECT_TRUE(values.contains({"DOB", "02/28/1970"}));
    EXPECT_TRUE(values.contains({"Gender", "M"}));
}

// The help window stays open beside the wizard and follows the page shown.
TEST_F(ImportWizardTest, HelpShowsTheTextOfTheActivePage)
{
    W->HelpButton()->click();
    auto* box = W->findChild<QMessageBox*>("dlgHelp");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "Welcome");
    EXPECT_EQ(box->informativeText(), SMIPageHelp(ipWelcome));
    W->NextButton()->click();
    ASSERT_EQ(W->ActivePage()->ImportPageType(), ipFileType);
    EXPECT_EQ(box->text(), "File Type");
    EXPECT_EQ(box->informativeText(), SMIPageHelp(ipFileType));
    box->close();
    W->NextButton()->click();
    EXPECT_FALSE(box->isVisible()) << "a closed help window stays closed on the next page";
    QStringList seen;
    for (int t = ipWelcome; t <= ipFinished; ++t)
        seen << SMIPageHelp(static_cast<TSMIImportPageType>(t));
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), ipFinished + 1) << "every page has a help of its own";
}

// The pictures are drawn: the chequered flag holds black and white squares.
TEST(ImportWizardPictures, FlagsAndTheImportPictureAreDrawn)
{
    const QImage start = SMIPicture(TSMIPicture::StartFlag, 128).toImage();
    const QImage finish = SMIPicture(TSMIPicture::CheckeredFlag, 128).toImage();
    const QImage import = SMIPicture(TSMIPicture::DatabaseImport, 48).toImage();
    EXPECT_EQ(start.size(), QSize(128, 128));
    EXPECT_EQ(import.size(), QSize(48, 48));
    // The cloth spans 2.8 to 13.8 sixteenths across and 1.5 to 8.5 down in six by four squares.
    const auto at = [&](int aCol, int aRow) {
        const double cw = 11.0 / 6 * 8, ch = 7.0 / 4 * 8;
        return finish.pixelColor(int(2.8 * 8 + (aCol + 0.5) * cw), int(1.5 * 8 + (aRow + 0.5) * ch));
    };
    EXPECT_EQ(at(0, 0), QColor(Qt::black));
    EXPECT_EQ(at(1, 0), QColor(Qt::white));
    EXPECT_EQ(at(1, 1), QColor(Qt::black));
    EXPECT_EQ(start.pixelColor(64, 40).green(), 160);
    EXPECT_EQ(import.pixelColor(0, 0).alpha(), 0) << "the corners stay transparent";
}

// The welcome page offers stored settings by name and date, keeps settings
// just loaded, and deletes stored settings after asking.
TEST_F(ImportWizardTest, TheWelcomePageOffersKeepsAndDeletesStoredSettings)
{
    Run("delete from ImportSettingsInfo");
    {
        TfrmSMIImportEx none(DB());
        auto* w = none.PageOf<TframeSMIPageWelcome>(ipWelcome);
        EXPECT_EQ(w->StoredSettings()->count(), 1);
        EXPECT_FALSE(w->StoredSettings()->isVisibleTo(w)) << "nothing stored: no chooser";
    }
    W->PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FirstRow()->setValue(5);
    ASSERT_TRUE(W->SaveSettingsToDB("Alpha", false));
    W->PageOf<TframeSMIPageDataConfig>(ipDataFormat)->FirstRow()->setValue(7);
    ASSERT_TRUE(W->SaveSettingsToDB("Beta", false));

    TfrmSMIImportEx two(DB());
    two.show();
    auto* w = two.PageOf<TframeSMIPageWelcome>(ipWelcome);
    auto* rows = two.PageOf<TframeSMIPageDataConfig>(ipDataFormat);
    ASSERT_EQ(w->StoredSettings()->count(), 3);
    EXPECT_TRUE(w->StoredSettings()->isVisibleTo(w));
    EXPECT_EQ(w->StoredSettings()->itemText(0), "Start with Default Values");
    const QString alpha = w->StoredSettings()->itemText(w->StoredSettings()->findText("Alpha", Qt::MatchStartsWith));
    EXPECT_TRUE(alpha.startsWith("Alpha [Updated: ")) << alpha.toStdString();
    EXPECT_TRUE(alpha.endsWith("]"));
    EXPECT_FALSE(w->DeleteButton()->isVisibleTo(w)) << "the defaults cannot be deleted";

    // Next loads the chosen settings; back on the welcome page they are the current ones.
    w->StoredSettings()->setCurrentIndex(w->StoredSettings()->findText("Beta", Qt::MatchStartsWith));
    two.NextButton()->click();
    EXPECT_EQ(rows->FirstRow()->value(), 7);
    EXPECT_EQ(w->StoredSettings()->currentText(), "<Use Current Settings>");
    rows->FirstRow()->setValue(9);
    two.BackButton()->click();
    two.NextButton()->click();
    EXPECT_EQ(rows->FirstRow()->value(), 9) << "the current settings are kept";
    two.BackButton()->click();
    w->StoredSettings()->setCurrentIndex(0);
    two.NextButton()->click();
    EXPECT_EQ(rows->FirstRow()->value(), 1) << "the defaults replace what was loaded";
    two.BackButton()->click();

    // Deleting the last entry chooses the new last one.
    QString asked;
    w->ConfirmDelete = [&](const QString& aQuestion) {
        asked = aQuestion;
        return true;
    };
    const int beta = w->StoredSettings()->findText("Beta", Qt::MatchStartsWith);
    w->StoredSettings()->setCurrentIndex(beta);
    EXPECT_TRUE(w->DeleteButton()->isVisibleTo(w));
    const QString betaText = w->StoredSettings()->currentText();
    w->DeleteButton()->click();
    EXPECT_EQ(asked, QStringLiteral("Do you wish to delete the \"%1\" import settings?").arg(betaText));
    EXPECT_EQ(One("select count(*) from ImportSettingsInfo").toInt(), 1);
    ASSERT_EQ(w->StoredSettings()->count(), 2);
    EXPECT_EQ(w->StoredSettings()->currentIndex(), 1);
    // Cancel keeps it; deleting the only one hides the chooser.
    w->ConfirmDelete = [](const QString&) { return false; };
    w->DeleteButton()->click();
    EXPECT_EQ(w->StoredSettings()->count(), 2);
    w->ConfirmDelete = [](const QString&) { return true; };
    w->DeleteButton()->click();
    EXPECT_EQ(w->StoredSettings()->count(), 1);
    EXPECT_FALSE(w->StoredSettings()->isVisibleTo(w));
}

// The file type is chosen by the adviser, by stored name in any case, or by
// the first letter of its name.
TEST_F(ImportWizardTest, TheFileTypeIsChosenByNameOrByItsFirstLetter)
{
    auto* ft = W->PageOf<TframeSMIPageFileType>(ipFileType);
    Next("File Type");
    EXPECT_FALSE(W->NextButton()->isEnabled()) << "no type chosen at first";
    EXPECT_EQ(ft->Spreadsheet()->text(), "&Excel Spreadsheet");
    EXPECT_EQ(ft->Text()->text(), "&Text (ASCII) file");
    const struct
    {
        const char* Stored;
        bool Sheet;
        bool Text;
    } cases[] = {{"excel spreadsheet", true, false}, {"TEXT (ASCII) FILE", false, true}, {"Lotus 1-2-3", false, false}};
    for (const auto& c : cases) {
        W->LoadSettingsFromText(QStringLiteral("[Data Format]\r\nFormat=%1\r\n").arg(QLatin1String(c.Stored)));
        EXPECT_EQ(ft->Spreadsheet()->isChecked(), c.Sheet) << c.Stored;
        EXPECT_EQ(ft->Text()->isChecked(), c.Text) << c.Stored;
        EXPECT_EQ(ft->PageOkay(), c.Sheet || c.Text) << c.Stored;
    }
    EXPECT_TRUE(ft->EvaluateKey(QLatin1Char('t')));
    EXPECT_TRUE(ft->Text()->isChecked());
    EXPECT_FALSE(ft->EvaluateKey(QLatin1Char('X')));
    EXPECT_TRUE(ft->Text()->isChecked());
    QTest::keyClick(ft, Qt::Key_E);
    EXPECT_TRUE(ft->Spreadsheet()->isChecked());
    // A letter pressed on the wizard's buttons reaches the page too.
    QTest::keyClick(W->CancelButton(), Qt::Key_T);
    EXPECT_TRUE(ft->Text()->isChecked());
    EXPECT_TRUE(W->isVisible());
    EXPECT_EQ(TframeSMIPageFileName::FileFilter(teText), "Text (ASCII) file (*.TXT)");
    EXPECT_EQ(TframeSMIPageFileName::FileFilter(teXLS), "Excel Spreadsheet (*.XLS *.XLSX)");

    // A file name of spaces, or of no file, holds Next; a new file drops the associations.
    Next("File Name");
    auto* fn = W->PageOf<TframeSMIPageFileName>(ipFileName);
    W->Settings().FieldConfigs().Add("Field 1", "LastName");
    fn->FileName()->setText("   ");
    EXPECT_FALSE(W->NextButton()->isEnabled());
    EXPECT_EQ(W->Settings().FieldConfigs().Count(), 0);
    fn->FileName()->setText(Dir.filePath("missing.txt"));
    EXPECT_FALSE(W->NextButton()->isEnabled());
    fn->FileName()->setText(File("here.txt", "a\r\n"));
    EXPECT_TRUE(W->NextButton()->isEnabled());
    fn->AddToHistory("one");
    fn->AddToHistory("two");
    fn->AddToHistory("one");
    ASSERT_EQ(fn->FileNames()->count(), 2);
    EXPECT_EQ(fn->FileNames()->itemText(0), "one");
    EXPECT_EQ(fn->FileName()->text(), Dir.filePath("here.txt")) << "the history leaves the text alone";
}

// Text settings: Next needs a complete delimiter choice; a spreadsheet keeps
// the text settings as they were.
TEST_F(ImportWizardTest, TextSettingsNeedACompleteChoiceAndASpreadsheetKeepsThem)
{
    auto* t = W->PageOf<TframeSMIPageTextFileSettings>(ipTextFileSettings);
    EXPECT_EQ(t->Delimiter(1)->text(), "Semicolon (;)");
    EXPECT_EQ(t->Delimiter(2)->text(), "Comma (,)");
    EXPECT_EQ(t->TrimSpaces()->currentText(), "Both Sides");
    t->Delimiter(4)->setChecked(true);
    t->OtherDelimiter()->clear();
    EXPECT_FALSE(t->PageOkay());
    t->OtherDelimiter()->setText("|");
    EXPECT_TRUE(t->PageOkay());
    t->FixedWidth()->setChecked(true);
    EXPECT_TRUE(t->PageOkay());
    EXPECT_FALSE(t->Delimiter(0)->isEnabled()) << "delimiters belong to delimited files";

    W->Settings().TextFileSettings().FieldDelimiter = QLatin1Char(';');
    W->Settings().TextFileSettings().FixedWidth = false;
    W->Settings().FileType = teXLS;
    t->SaveSettings();
    EXPECT_EQ(W->Settings().TextFileSettings().FieldDelimiter, QLatin1Char(';'));
    EXPECT_FALSE(W->Settings().TextFileSettings().FixedWidth);
    W->Settings().FileType = teText;
    t->SaveSettings();
    EXPECT_TRUE(W->Settings().TextFileSettings().FixedWidth);
}

// Data formats: the field-name row lies before the first row, "Custom" takes
// the custom format, and stored texts are read leniently.
TEST_F(ImportWizardTest, DataFormatsRowsDateFormatsAndStoredTexts)
{
    auto* d = W->PageOf<TframeSMIPageDataConfig>(ipDataFormat);
    d->FirstRow()->setValue(1);
    EXPECT_FALSE(d->FieldNameRow()->isEnabled());
    d->FirstRow()->setValue(5);
    EXPECT_TRUE(d->FieldNameRow()->isEnabled());
    d->FieldNameRow()->setValue(7);
    EXPECT_EQ(d->FieldNameRow()->value(), 4);

    EXPECT_FALSE(d->CustomFormat()->isEnabled());
    d->DateFormat()->setCurrentIndex(d->DateFormat()->findText("Custom"));
    EXPECT_TRUE(d->CustomFormat()->isEnabled());
    d->CustomFormat()->setText("yyyy-mm-dd");
    d->SaveSettings();
    EXPECT_TRUE(W->Settings().DataConfig().UseCustomDateFormat);
    EXPECT_EQ(W->Settings().DataConfig().CustomDateFormat, "yyyy-mm-dd");
    TMemIniFile ini;
    d->SaveToINIFile(ini);
    EXPECT_EQ(ini.ReadString("Data Formats", "Date Format", ""), "Custom");
    EXPECT_EQ(ini.ReadString("Data Formats", "True Value", ""), "True");
    EXPECT_EQ(ini.ReadString("Data Formats", "False Value", ""), "False");

    const struct
    {
        const char* Text;
        const char* Format;
        int FirstRow;
        const char* Truth;
    } cases[] = {
        {"[Data Formats]\r\nDate Format=dmy\r\nFirst Row=200\r\nTrue Value=Y\r\n", "DMY", 200, "Y"},
        {"[Data Formats]\r\nDate Format=xyz\r\nFirst Row=0\r\n", "MDY", 1, "True"},
        {"[Data Formats]\r\nDate Format=custom\r\n", "Custom", 1, "True"},
    };
    for (const auto& c : cases) {
        W->LoadSettingsFromText(QLatin1String(c.Text));
        EXPECT_EQ(d->DateFormat()->currentText(), c.Format) << c.Text;
        EXPECT_EQ(d->FirstRow()->value(), c.FirstRow) << c.Text;
        EXPECT_EQ(d->TrueValue()->text(), c.Truth) << c.Text;
    }
    d->DateFormat()->setCurrentIndex(d->DateFormat()->findText("YMD"));
    d->SaveSettings();
    EXPECT_FALSE(W->Settings().DataConfig().UseCustomDateFormat);
    EXPECT_EQ(W->Settings().DataConfig().DateFormat, doYMD);

    // The zip format is a spreadsheet's, the separators a text file's.
    W->Settings().FileType = teXLS;
    W->show();
    d->UpdatePage();
    EXPECT_TRUE(d->ZipFormat()->isVisibleTo(d));
    EXPECT_FALSE(d->Separator(0)->isVisibleTo(d));
    EXPECT_TRUE(d->Separator(2)->isVisibleTo(d)) << "the currency symbol is always asked";
    W->Settings().FileType = teText;
    d->UpdatePage();
    EXPECT_FALSE(d->ZipFormat()->isVisibleTo(d));
    EXPECT_TRUE(d->Separator(1)->isVisibleTo(d));
}

// The employer file must be chosen; the contribution choice waits for it.
TEST_F(ImportWizardTest, TheEmployerFileMustBeChosen)
{
    auto* e = W->PageOf<TframeSMIPageEmployer>(ipEmployer);
    EXPECT_EQ(e->Employers()->currentIndex(), -1);
    EXPECT_EQ(e->EmployerID(), -1);
    EXPECT_FALSE(e->PageOkay());
    EXPECT_FALSE(e->PercentAndDollar()->isEnabled());
    EXPECT_FALSE(e->Hints()->isEnabled());
    e->SaveSettings();
    EXPECT_EQ(W->Settings().EmployerID, -1);
    e->Employers()->setCurrentIndex(e->Employers()->findData(S.EmployerID));
    EXPECT_TRUE(e->PageOkay());
    EXPECT_TRUE(e->PercentAndDollar()->isEnabled());
    EXPECT_TRUE(e->Hints()->isEnabled());
    e->W4()->setCurrentIndex(smf4oPerRecord);
    e->SaveSettings();
    EXPECT_EQ(W->Settings().EmployerID, S.EmployerID);
    EXPECT_EQ(W->Settings().FedW4Method, smf4oPerRecord);
    // Stored settings naming an employer that is gone leave none chosen.
    W->LoadSettingsFromText("[Employer]\r\nDefault ID=987654\r\n");
    EXPECT_EQ(e->EmployerID(), -1);
    EXPECT_FALSE(e->PageOkay());
}

// Breaks on the ruler: a click sets one, a double click deletes it, a drag
// moves it; nothing goes before the first character.
TEST_F(ImportWizardTest, BreaksAreSetDeletedAndMovedWithTheMouse)
{
    auto* page = W->PageOf<TframeSMIPageColumnSettings>(ipFixedWidthColumnDef);
    TSMICharRuler* ruler = page->Ruler();
    ruler->resize(600, 300);
    QWidget* vp = ruler->viewport();
    const auto at = [ruler](int aCol) { return QPoint(4 + aCol * ruler->CharWidth(), 20); };
    const auto send = [vp](QEvent::Type aType, QPoint aAt, Qt::MouseButtons aButtons) {
        QMouseEvent e(aType, aAt, vp->mapToGlobal(aAt), Qt::LeftButton, aButtons, {});
        QApplication::sendEvent(vp, &e);
    };
    const auto click = [&](int aCol) {
        send(QEvent::MouseButtonPress, at(aCol), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(aCol), Qt::NoButton);
    };
    const auto doubleClick = [&](int aCol) {
        click(aCol);
        send(QEvent::MouseButtonDblClick, at(aCol), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(aCol), Qt::NoButton);
    };
    click(5);
    click(9);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{5, 9}));
    click(0);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{5, 9})) << "no break before the first character";
    click(5);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{5, 9})) << "a click on a break holds it";
    doubleClick(5);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{9}));
    doubleClick(3);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{9})) << "a double click beside the breaks leaves none";

    send(QEvent::MouseButtonPress, at(9), Qt::LeftButton);
    EXPECT_EQ(ruler->HeldBreak(), 9);
    send(QEvent::MouseMove, at(12), Qt::LeftButton);
    send(QEvent::MouseMove, at(0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(0), Qt::NoButton);
    EXPECT_EQ(ruler->Breaks(), (QList<int>{12})) << "dragged to 12, not to the first column";
    EXPECT_EQ(ruler->HeldBreak(), -1);

    EXPECT_FALSE(page->Hints()->isVisibleTo(page)) << "the hints start folded";
    QStringList texts;
    for (const QLabel* l : page->Hints()->findChildren<QLabel*>())
        texts << l->text();
    for (const char* t : {"Lines with arrows signify breaks.", "To create a break line, click at the desired position.",
                          "To delete a break line, double click on line.", "To move a break line, click on it and drag it."})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
}

// The association grid: a column per source column with its name, its field
// and its sample rows; the unused fields and the name rule beside it.
TEST_F(ImportWizardTest, TheAssociationGridShowsColumnsFieldsAndUnusedFields)
{
    Start(false, File("census.csv", "Last,First,Town\r\nDoe,Jane,Ames\r\nRoe,Rob,Bly\r\n"));
    Next("Text File Settings");
    Next("Data Formats");
    DataFormats(2, 1);
    Next("Field Associations");
    auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
    QTableWidget* g = a->Grid();
    ASSERT_EQ(g->rowCount(), 4);
    ASSERT_EQ(g->columnCount(), 4);
    EXPECT_EQ(g->item(0, 0)->text(), "Field Name:");
    EXPECT_EQ(g->item(1, 0)->text(), "DB Field: ");
    EXPECT_EQ(g->item(2, 0)->text(), "Rec #1");
    EXPECT_EQ(g->item(3, 0)->text(), "Rec #2");
    EXPECT_EQ(g->item(3, 3)->text(), "Bly");
    EXPECT_EQ(g->item(0, 3)->data(Qt::UserRole).toString(), "Field 3");
    EXPECT_EQ(a->FieldCombo(2)->currentText(), "(Unassigned)");
    EXPECT_EQ(a->FieldCombo(2)->itemText(0), "(Unassigned)");
    EXPECT_TRUE(a->Error()->isVisibleTo(a));
    EXPECT_EQ(a->Error()->text(), "DB Fields \"FirstName\" and \"LastName\" must be associated with a column.");
    const auto unused = [a] {
        QStringList l;
        for (int i = 0; i < a->UnusedFields()->count(); ++i)
            l << a->UnusedFields()->item(i)->text();
        return l;
    };
    ASSERT_FALSE(unused().isEmpty());
    EXPECT_EQ(unused().first(), "Required");
    EXPECT_TRUE(a->UnusedFields()->item(0)->font().bold());
    EXPECT_TRUE(unused().contains("Information"));
    EXPECT_TRUE(unused().contains("City"));
    ASSERT_TRUE(a->Associate("Field 1", "LastName"));
    ASSERT_TRUE(a->Associate("Field 2", "FirstName"));
    ASSERT_TRUE(a->Associate("Field 3", "City"));
    EXPECT_FALSE(unused().contains("City"));
    EXPECT_FALSE(unused().contains("FirstName"));
    EXPECT_FALSE(a->Error()->isVisibleTo(a));
    EXPECT_TRUE(W->NextButton()->isEnabled());
    // Back to unassigned: the field returns to the list.
    a->FieldCombo(2)->setCurrentIndex(0);
    emit a->FieldCombo(2)->activated(0);
    EXPECT_TRUE(unused().contains("City"));
    // Another visit to the same file keeps the associations; another file drops them.
    a->FocusPage();
    EXPECT_EQ(a->FieldCombo(0)->currentText(), "LastName");
    W->Settings().FileName = File("other.csv", "A,B\r\nx,y\r\n");
    a->FocusPage();
    EXPECT_EQ(a->FieldCombo(0)->currentText(), "(Unassigned)");
    EXPECT_TRUE(a->Error()->isVisibleTo(a));
}

// A workbook locked with a password, or one that does not open, is told in a
// box; the associations made for the census wait for a file that opens.
TEST_F(ImportWizardTest, AWorkbookThatDoesNotOpenIsToldAndTheAssociationsWait)
{
    const QString book = Dir.filePath("census.xlsx");
    WriteXlsx(book,
              {{"Employees", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Ames</t></is></c>"
                             "<c r=\"B2\" t=\"inlineStr\"><is><t>Ann</t></is></c></row>"}},
              "<si><t>Last</t></si><si><t>First</t></si>");
    const QString locked = Dir.filePath("locked.xlsx");
    WriteCompoundFile(locked, {{"EncryptionInfo", QByteArray(200, '\4')}, {"EncryptedPackage", QByteArray(5000, 'x')}});
    const QString damaged = File("damaged.xlsx", "PK\3\4 not a workbook");
    auto* a = W->PageOf<TframeSMIPageFieldAssn>(ipColumnAsso);
    QStringList boxes;
    a->ShowImportError = [&boxes](const QString& aText) { boxes << aText; };
    Start(true, book);
    Next("Data Formats");
    DataFormats(2, 1);
    Next("Field Associations");
    ASSERT_TRUE(a->Associate("Last", "LastName"));
    ASSERT_TRUE(a->Associate("First", "FirstName"));
    ASSERT_TRUE(W->NextButton()->isEnabled());
    const auto visit = [this](const QString& aFile) {
        for (const char* back : {"Employer File", "Data Formats", "File Name"}) {
            W->BackButton()->click();
            EXPECT_EQ(Title(), back);
        }
        W->PageOf<TframeSMIPageFileName>(ipFileName)->FileName()->setText(aFile);
        Next("Data Formats");
        Next("Employer File");
        Next("Field Associations");
    };

    visit(locked);
    const QString why = QStringLiteral("The workbook \"locked.xlsx\" is encrypted with a password");
    EXPECT_EQ(boxes, QStringList{"Excel file may be encrypted with a password and cannot be opened.  Please remove "
                                 "encryption before proceeding. (Exception Class Message: " + why + "; Message: " + why +
                                 ")"});
    EXPECT_EQ(a->Grid()->columnCount(), 1);
    EXPECT_FALSE(a->PageOkay());
    EXPECT_FALSE(W->NextButton()->isEnabled());
    EXPECT_FALSE(a->Warning()->isVisibleTo(a));

    visit(damaged);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "Unable to open Excel file: The spreadsheet \"damaged.xlsx\" cannot be read: it is not an Excel "
                        "workbook (.xlsx).");
    EXPECT_FALSE(W->NextButton()->isEnabled());

    // Leaving kept the associations: the census that opens gets them back.
    visit(book);
    EXPECT_EQ(boxes.size(), 2);
    ASSERT_EQ(a->Grid()->columnCount(), 3);
    EXPECT_EQ(a->FieldCombo(0)->currentText(), "LastName");
    EXPECT_EQ(a->FieldCombo(1)->currentText(), "FirstName");
    EXPECT_TRUE(W->NextButton()->isEnabled());
}

// No import action is chosen at first and Next waits for one; stored settings
// (the defaults of a stored list included) always bring one, "Add all" for 0.
TEST_F(ImportWizardTest, TheImportActionWaitsForAChoiceUnlessSettingsBringOne)
{
    auto* p = W->PageOf<TframeSMIPageImportAction>(ipImportAction);
    const auto chosen = [p] {
        QList<int> on;
        for (int i = 0; i < 4; ++i)
            if (p->Action(i)->isChecked())
                on << i;
        return on;
    };
    EXPECT_EQ(chosen(), QList<int>{});
    EXPECT_FALSE(p->PageOkay());
    EXPECT_FALSE(p->Condition(1)->isEnabled()); // no condition without an update
    p->Action(0)->setChecked(true);
    EXPECT_TRUE(p->PageOkay());
    EXPECT_FALSE(p->Condition(1)->isEnabled());
    p->Action(1)->setChecked(true);
    EXPECT_FALSE(p->PageOkay());
    // SSN is not imported: its choice cannot count.
    p->Condition(0)->setChecked(true);
    EXPECT_FALSE(p->Condition(0)->isEnabled());
    EXPECT_EQ(p->GetRecordExistsCondition(), 0);
    EXPECT_FALSE(p->PageOkay());
    p->Condition(1)->setChecked(true);
    EXPECT_TRUE(p->PageOkay());
    p->SaveSettings();
    EXPECT_EQ(W->Settings().ImportActionType, iatUpdateAdd);
    EXPECT_EQ(W->Settings().RecordExistsCondition, ireFirstLastName);

    // Settings without the section, as "Start with Default Values" loads them.
    TfrmSMIImportEx fresh(DB());
    auto* f = fresh.PageOf<TframeSMIPageImportAction>(ipImportAction);
    EXPECT_FALSE(f->PageOkay());
    fresh.LoadSettingsFromText(QString());
    EXPECT_TRUE(f->Action(0)->isChecked());
    EXPECT_TRUE(f->PageOkay());
    fresh.LoadSettingsFromText("[Import Action]\r\nType=3\r\n");
    EXPECT_TRUE(f->Action(3)->isChecked());
    fresh.LoadSettingsFromText("[Import Action]\r\nType=9\r\nRecord Exists Condition=2\r\n");
    EXPECT_TRUE(f->Action(0)->isChecked());
    EXPECT_TRUE(f->Condition(1)->isChecked());
}

// Data options: the configuration button shows the Section 125 and the
// qualified plan groups; a shown plan question must be answered.
TEST_F(ImportWizardTest, DataOptionsGroupsFollowTheConfigurationChecks)
{
    auto* c = W->PageOf<TframeSMIPageConvertData>(ipDataConversion);
    W->show();
    EXPECT_FALSE(c->Sec125Group()->isVisibleTo(c));
    EXPECT_FALSE(c->PlanGroup()->isVisibleTo(c));
    EXPECT_TRUE(c->PageOkay());
    c->SaveSettings();
    EXPECT_FALSE(W->Settings().DataConversion().ConvertContribPercent);
    EXPECT_FALSE(W->Settings().DataConversion().ConvertSec125);
    TMemIniFile hidden;
    c->SaveToINIFile(hidden);
    EXPECT_EQ(hidden.ReadInteger("DataConversion", "QualifiedPlanConversion", -1), 1);

    c->ModifyPlan()->setChecked(true);
    c->ModifySec125()->setChecked(true);
    EXPECT_TRUE(c->PlanGroup()->isVisibleTo(c));
    EXPECT_TRUE(c->Sec125Group()->isVisibleTo(c));
    EXPECT_FALSE(c->PlanGroup()->isEnabled());
    EXPECT_TRUE(c->PageOkay()) << "no plan contribution imported: nothing to answer";
    W->Settings().EmployerID = S.EmployerID;
    W->PageOf<TframeSMIPageEmployer>(ipEmployer)->Employers()->setCurrentIndex(
        W->PageOf<TframeSMIPageEmployer>(ipEmployer)->Employers()->findData(S.EmployerID));
    W->PageOf<TframeSMIPageEmployer>(ipEmployer)->SaveSettings();
    W->Settings().FieldConfigs().Add("Field 7", "QualifiedPlan_1_Percent");
    W->Settings().FieldConfigs().Add("Field 8", "QualifiedPlan_1_Dollar");
    c->UpdatePage();
    ASSERT_TRUE(c->PlanGroup()->isEnabled());
    EXPECT_FALSE(c->PageOkay()) << "neither answer chosen";
    c->PlanChoice(1)->setChecked(true);
    EXPECT_TRUE(c->PageOkay());
    c->Sec125Checks()->setValue(26);
    c->SaveSettings();
    EXPECT_TRUE(W->Settings().DataConversion().ConvertContribPercent);
    EXPECT_TRUE(W->Settings().DataConversion().ConvertSec125);
    EXPECT_EQ(W->Settings().DataConversion().Sec125NumChecks(), 26);
    TMemIniFile shown;
    c->SaveToINIFile(shown);
    EXPECT_EQ(shown.ReadInteger("DataConversion", "QualifiedPlanConversion", -1), 2);
    EXPECT_TRUE(shown.ReadBool("DataConversion", "AllowContribConvert", false));

    // Older settings kept one number of paychecks.
    const struct
    {
        const char* Text;
        int Method;
        int Number;
        int Minimum;
    } cases[] = {
        {"[DataConversion]\r\nNumChecks=1\r\n", icmNone, 1, 1},
        {"[DataConversion]\r\nNumChecks=12\r\n", icmCustom, 12, 1},
        {"[DataConversion]\r\nIncomeConversionMethod=7\r\nIncomeCustomChecks=24\r\n", icmNone, 24, 2},
        {"[DataConversion]\r\nIncomeConversionMethod=1\r\n", icmPayPerYear, 2, 2},
    };
    for (const auto& k : cases) {
        W->LoadSettingsFromText(QLatin1String(k.Text));
        EXPECT_TRUE(c->IncomeMethod(k.Method)->isChecked()) << k.Text;
        EXPECT_EQ(c->CustomNumber()->value(), k.Number) << k.Text;
        EXPECT_EQ(c->CustomNumber()->minimum(), k.Minimum) << k.Text;
    }
    W->LoadSettingsFromText("[DataConversion]\r\nQualifiedPlanConversion=2\r\nAllowContribConvert=1\r\n");
    EXPECT_TRUE(c->PlanChoice(1)->isChecked());
    W->LoadSettingsFromText("[DataConversion]\r\nQualifiedPlanConversion=0\r\nAllowContribConvert=1\r\n");
    EXPECT_FALSE(c->PlanChoice(0)->isChecked());
    EXPECT_FALSE(c->PlanChoice(1)->isChecked());
    EXPECT_FALSE(c->PageOkay());
}

// Automatic increase: Next needs a maximum contribution and, with the limit
// on, a maximum increase; without a Roth field the account is the pre-tax one.
TEST_F(ImportWizardTest, AutoIncreaseLimitsAndTheAccountChoice)
{
    auto* p = W->PageOf<TframeSMIPageAutoInc>(ipAutoInc);
    W->show();
    const struct
    {
        double MaxContrib;
        bool Limit;
        double MaxInc;
        bool Okay;
        bool Error;
    } cases[] = {
        {6, false, 0, true, false},
        {0, false, 6, false, false},
        {6, true, 0, false, true},
        {6, true, 2, true, false},
    };
    for (const auto& c : cases) {
        p->MaxContrib()->setValue(c.MaxContrib);
        p->Limit()->setChecked(c.Limit);
        p->MaxInc()->setValue(c.MaxInc);
        EXPECT_EQ(p->PageOkay(), c.Okay) << c.MaxContrib << " " << c.Limit << " " << c.MaxInc;
        EXPECT_EQ(p->MaxIncError()->isVisibleTo(p), c.Error) << c.MaxContrib << " " << c.Limit << " " << c.MaxInc;
    }
    EXPECT_FALSE(p->AccountsGroup()->isEnabled());
    p->Allow()->setChecked(true);
    EXPECT_TRUE(p->AccountsGroup()->isEnabled());
    p->Account()->setCurrentIndex(smaiaBoth);
    EXPECT_EQ(p->Account()->currentIndex(), smaiaPreTax) << "no Roth field: the pre-tax account";
    TMemIniFile ini;
    p->SaveToINIFile(ini);
    TfrmSMIImportEx fresh(DB());
    QStringList lines;
    ini.GetStrings(lines);
    fresh.LoadSettingsFromText(lines.join("\r\n"));
    auto* q = fresh.PageOf<TframeSMIPageAutoInc>(ipAutoInc);
    EXPECT_TRUE(q->Limit()->isChecked());
    EXPECT_DOUBLE_EQ(q->MaxInc()->value(), 2.0);
    EXPECT_TRUE(q->Allow()->isChecked());

    // Shown only for an imported "AutoInc" and a qualified plan 1 contribution.
    EXPECT_FALSE(p->PageVisible());
    W->Settings().DefaultValues() << "AutoInc=\"T\"";
    EXPECT_FALSE(p->PageVisible());
    W->Settings().FieldConfigs().Add("Field 9", "QualifiedPlan_1_Percent");
    EXPECT_TRUE(p->PageVisible());
}
