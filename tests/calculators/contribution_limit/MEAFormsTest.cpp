// The MAC window over a stored client of the embedded test database: the
// worked 2024 case (IRS Publication 571 worksheets, 2024 limits 23,000, 7,500
// and 69,000), the percent and dollar editors, the refused calculation without
// pay, the unused 457 editor, saving and reopening, and the three reports.

#include "../../database/access/ClientDBFixture.h"
#include "../../support/FormRows.h"
#include "../common/TypeDateKeys.h"

#include "calculators/contribution_limit/MEADataModule.h"
#include "calculators/contribution_limit/MEAForms.h"
#include "calculators/contribution_limit/MEAInputs.h"
#include "calculators/contribution_limit/SetupMEA.h"
#include "gap/quickgap/CalcEmploymentHistory.h"
#include "calculators/common/CalcClientRow.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/BirthDates.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBError.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;

class MEAWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 6, 15)};
    TDateTime FDOB = EncodeDate(1972, 6, 1); // 52 at the end of 2024
    TDateTime FDOE = EncodeDate(2008, 1, 1);
    double FIncome = 0;
    int FClient = 0;
    QStringList FMessages;
    QStringList FCaptions;
    std::function<int(QDialog&)> FAnswer;
    TMEAClientSource FSource;
    std::unique_ptr<TfrmChildMEA> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterMACCalculator();
        FClient = AddClient(QStringLiteral("Teacher"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
        FSource.ReadDOB = [this] { return FDOB; };
        FSource.WriteDOB = [this](double aValue) { FDOB = aValue; };
        FSource.ReadIncome = [this] { return FIncome; };
        FSource.WriteIncome = [this](double aValue) { FIncome = aValue; };
        FSource.ReadDOE = [this] { return FDOE; };
        FSource.WriteDOE = [this](double aValue) { FDOE = aValue; };
        FSource.RetireAge = [] { return 65; };
        TfrmChildMEA::ErrorHook() = [this](const QString& aCaption, const QString& aText) {
            FCaptions << aCaption;
            FMessages << aText;
        };
        TfrmChildMEA::DialogHook() = [this](QDialog& aDialog) { return FAnswer ? FAnswer(aDialog) : int(QDialog::Rejected); };
        TfrmChildMEA::QuestionHook() = [](const QString&) { return false; };
    }
    void TearDown() override
    {
        FWindow.reset();
        TfrmChildMEA::ErrorHook() = nullptr;
        TfrmChildMEA::QuestionHook() = [](const QString&) { return false; };
        TfrmChildMEA::DialogHook() = nullptr;
        ClientDBTest::TearDown();
    }
    TfrmChildMEA& Open()
    {
        FWindow = std::make_unique<TfrmChildMEA>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return *FWindow;
    }
    template <class T>
    T* Find(const char* aName) const
    {
        T* w = FWindow->findChild<T*>(QString::fromLatin1(aName));
        EXPECT_NE(w, nullptr) << aName;
        return w;
    }
    void Type(const char* aEditor, double aValue)
    {
        auto* e = Find<QDoubleSpinBox>(aEditor);
        e->setValue(aValue);
        emit e->editingFinished();
    }
    void SetYear(int aYear)
    {
        auto* y = Find<QSpinBox>("edtMEAYear");
        y->setValue(aYear);
        emit y->editingFinished();
    }
    // The worked client: 16 years of service, 40,000 of prior 403(b) deferrals.
    void TypeWorkedCase()
    {
        SetYear(2024);
        Type("edtGrossIncome", 80000);
        Type("edtYOS", 16);
        Type("edtPrior403b", 40000);
        Find<QCheckBox>("chkNonProfit")->setChecked(true);
        Find<QCheckBox>("chkAllow15Year")->setChecked(true);
    }
};

TEST_F(MEAWindow, NewClientPercentAndDollarEditorsAndTheYearRange)
{
    Open();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEAINFO where CLIENT_ID = %1").arg(FClient)), 1);
    auto* year = Find<QSpinBox>("edtMEAYear");
    EXPECT_EQ(year->minimum(), 2008);
    EXPECT_EQ(year->maximum(), 2026);
    EXPECT_EQ(year->value(), 2026);
    Type("edtGrossIncome", 60000);
    Type("edtEE403bPercent", 5);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtEE403bDollar")->value(), 3000.00);
    Type("edtEE457Dollar", 4500);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtEE457Percent")->value(), 7.5);
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Row().Float(QStringLiteral("EETHISYEAR457PERCENT")), 7.5);

    // One row per plan under "Dollar" and "Percent".
    auto* ee = Find<QGroupBox>("grpEEContribs");
    ee->show();
    EXPECT_EQ(ee->title(), QStringLiteral("Employee Contributions"));
    EXPECT_EQ(Find<QLabel>("lblEEContribsCaption")->text(),
              QStringLiteral("How Much will the Client Contribute Before Taxes to the Following Types of Plans During "
                             "2026?"));
    QStringList captions;
    for (QLabel* l : ee->findChildren<QLabel*>())
        captions << l->text();
    for (const char* c : {"Dollar", "Percent", "Optional 403(b)", "401(k)", "457(b)", "Other"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;
    // 403(b) only: no 457(b) row.
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtEE457Dollar")->isVisibleTo(ee));
    EXPECT_TRUE(Find<QDoubleSpinBox>("edtEEOtherDollar")->isVisibleTo(ee));

    // Each tab has its help.
    auto* pages = Find<QTabWidget>("pcMEA");
    EXPECT_EQ(FWindow->property("HelpContext").toInt(), 1067);
    pages->setCurrentIndex(3);
    EXPECT_EQ(FWindow->property("HelpContext").toInt(), 1073);
    pages->setCurrentIndex(0);
    EXPECT_EQ(FWindow->property("HelpContext").toInt(), 1069);

    // 457 only has no 402(g)(7) worksheet, and no 403(b), 401(k) or other rows.
    const int tab402g = pages->indexOf(Find<QWidget>("tab402g7"));
    EXPECT_EQ(pages->tabText(tab402g), QStringLiteral("402(g)(7) Limit"));
    EXPECT_TRUE(pages->isTabVisible(tab402g));
    Find<QComboBox>("cbCalcType")->setCurrentIndex(1);
    EXPECT_FALSE(pages->isTabVisible(tab402g));
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(Find<QWidget>("tabRetirementSystem"))));
    for (const char* row : {"edtEE403bDollar", "edtEE401kPercent", "edtEEOtherDollar"})
        EXPECT_FALSE(Find<QDoubleSpinBox>(row)->isVisibleTo(ee)) << row;
    EXPECT_TRUE(Find<QDoubleSpinBox>("edtEE457Dollar")->isVisibleTo(ee));
}

TEST_F(MEAWindow, NoPayNoCalculation)
{
    Open();
    EXPECT_FALSE(FWindow->CalculateMEA());
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FMessages[0], QStringLiteral("Unable to calculate MAC. A value for gross income must be entered."));
    EXPECT_FALSE(FWindow->PreparePrint());
}

// Each input the worksheets cannot take stops the calculation with its own
// caption and brings the page of its editor to the front; no results window
// opens and no made-up date reaches the client's record.
TEST_F(MEAWindow, InputErrorsNameTheirProblemAndShowTheirPage)
{
    struct TCase
    {
        const char* Name;
        TDateTime DOB, DOE;
        double Income;
        bool CalcYOS;
        const char* Caption;
        const char* Text;
        const char* Page;
    } const cases[] = {
        {"no pay", EncodeDate(1972, 6, 1), EncodeDate(2008, 1, 1), 0, false, "No Value for Gross Income",
         "Unable to calculate MAC. A value for gross income must be entered.", "tabClientInfo"},
        {"no date of employment", EncodeDate(1972, 6, 1), 0, 80000, true, "No Value for Date of Employment",
         "Unable to calculate MAC. A date must be entered for the Date of Employment.", "tabRetirementSystem"},
        {"no date of birth", 0, EncodeDate(2008, 1, 1), 80000, false, "MAC Calculation Error", "Invalid Date of Birth",
         "tabClientInfo"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FDOB = c.DOB;
        FDOE = c.DOE;
        FIncome = c.Income;
        Open();
        Find<QCheckBox>("chkCalcYOS")->setChecked(c.CalcYOS);
        auto* pages = Find<QTabWidget>("pcMEA");
        pages->setCurrentWidget(Find<QWidget>("tabCurrentContributions"));
        FMessages.clear();
        FCaptions.clear();
        int opened = 0;
        FAnswer = [&opened](QDialog&) {
            ++opened;
            return int(QDialog::Rejected);
        };
        Find<QPushButton>("btnCalculate")->click();
        EXPECT_EQ(opened, 0);
        ASSERT_EQ(FMessages.size(), 1);
        EXPECT_EQ(FCaptions[0], QLatin1String(c.Caption));
        EXPECT_EQ(FMessages[0], QLatin1String(c.Text));
        EXPECT_EQ(pages->currentWidget()->objectName(), QLatin1String(c.Page));
        EXPECT_EQ(FDOB, c.DOB);
        EXPECT_EQ(FDOE, c.DOE);
    }
    // A date of birth typed in (the last case had none) clears the error and is the client's;
    // until then no age is shown.
    auto* dob = Find<QDateEdit>("edtDOB");
    EXPECT_EQ(dob->text().trimmed(), QString());
    for (const char* label : {"lblAgeAtYearEnd", "lblYearsUntilRetire", "lblRetireYear"})
        EXPECT_EQ(Find<QLabel>(label)->text(), QString()) << label;
    dob->setDate(QDate(1972, 6, 1));
    emit dob->editingFinished();
    EXPECT_EQ(FDOB, EncodeDate(1972, 6, 1));
    // Normal retirement at 65: the year 1972 + 65.
    EXPECT_EQ(Find<QLabel>("lblRetireYear")->text(), QStringLiteral("2037"));
    FMessages.clear();
    EXPECT_TRUE(FWindow->CalculateMEA()) << FMessages.join(u'\n').toStdString();
}

// A date of birth the adviser clears is no date: the window figures nothing
// from the stored one it no longer shows, and the calculation and the print
// stop at "Invalid Date of Birth"; the client's record keeps its date.
TEST_F(MEAWindow, AClearedDateOfBirthShowsNoAgeAndStopsTheCalculation)
{
    FIncome = 80000;
    Open();
    SetYear(2024);
    const char* const labels[] = {"lblAgeAtYearEnd", "lblYearsUntilRetire", "lblRetireYear"};
    for (const char* label : labels)
        EXPECT_NE(Find<QLabel>(label)->text(), QString()) << label;
    auto* dob = Find<QDateEdit>("edtDOB");
    ClearDateKeys(*dob);
    ASSERT_EQ(dob->text().trimmed(), QString());
    for (const char* label : labels)
        EXPECT_EQ(Find<QLabel>(label)->text(), QString()) << label;
    EXPECT_EQ(FDOB, EncodeDate(1972, 6, 1));
    FMessages.clear();
    FCaptions.clear();
    EXPECT_FALSE(FWindow->CalculateMEA());
    EXPECT_FALSE(FWindow->PreparePrint());
    ASSERT_EQ(FMessages.size(), 2);
    EXPECT_EQ(FCaptions[0], QStringLiteral("MAC Calculation Error"));
    EXPECT_EQ(FMessages[0], QStringLiteral("Invalid Date of Birth"));
    // The figures still say nothing after the message.
    for (const char* label : labels)
        EXPECT_EQ(Find<QLabel>(label)->text(), QString()) << label;
    // A date typed in again is figured and calculated with.
    TypeDateKeys(*dob, QDate(1960, 6, 30));
    EXPECT_EQ(FDOB, EncodeDate(1960, 6, 30));
    EXPECT_EQ(Find<QLabel>("lblAgeAtYearEnd")->text(), QStringLiteral("64y 6m"));
    FMessages.clear();
    EXPECT_TRUE(FWindow->CalculateMEA()) << FMessages.join(u'\n').toStdString();
}

// A cleared date of birth bounds no date of employment: the range check
// neither moves the date nor narrows its editor by the stored date the record
// keeps, and the years-of-service editor offers the window's own dates (from
// the day after its blank, 15 June 1926, to a year from today, as the window's
// editor does). A date of birth typed again bounds both once more.
TEST_F(MEAWindow, AClearedDateOfBirthBoundsNoDateOfEmployment)
{
    FDOE = EncodeDate(1980, 1, 1); // before 15 for the stored 1972 birth date
    Open();
    ASSERT_TRUE(FMessages.isEmpty());
    auto* doe = Find<QDateEdit>("edtDOE");
    const QDate ownFirst = doe->minimumDate();
    auto* dob = Find<QDateEdit>("edtDOB");
    ClearDateKeys(*dob);
    ASSERT_EQ(dob->text().trimmed(), QString());
    Find<QCheckBox>("chkCalcYOS")->setChecked(true);
    EXPECT_EQ(FMessages, QStringList());
    EXPECT_EQ(doe->date(), QDate(1980, 1, 1));
    EXPECT_EQ(FDOE, EncodeDate(1980, 1, 1));
    EXPECT_EQ(doe->minimumDate(), ownFirst);

    QDate first, last;
    FAnswer = [&first, &last](QDialog& aDialog) {
        if (auto* editor = dynamic_cast<TfrmCalcYears*>(&aDialog)) {
            first = editor->DOEEditor()->MinDate();
            last = editor->DOEEditor()->MaxDate();
        }
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(FWindow->EditYearsOfService());
    EXPECT_EQ(first, QDate(1926, 6, 16));
    EXPECT_EQ(last, QDate(2027, 6, 15));

    TypeDateKeys(*dob, QDate(1972, 6, 1));
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("The Date of Employment (01/01/1980) is less than the minimum")));
    EXPECT_EQ(FDOE, EncodeDate(1987, 6, 1));
    EXPECT_EQ(doe->minimumDate(), QDate(1987, 5, 31));
    EXPECT_FALSE(FWindow->EditYearsOfService());
    EXPECT_EQ(first, QDate(1987, 6, 1));
    EXPECT_EQ(last, QDate(2027, 6, 15));
}

// A client without a date of birth, read as the client data gives it: the
// window shows the fallback day, 1 January 1980, and the record keeps no date
// until the adviser enters one, that very day included.
TEST_F(MEAWindow, WithoutABirthDateOnlyAnEnteredDateIsStoredTheShownDayToo)
{
    FDOB = NoBirthDate;
    FSource.ReadDOB = [this] { return BirthDateOrFallback(FDOB); };
    FSource.ReadStoredDOB = [this] { return FDOB; };
    Open();
    auto* dob = Find<QDateEdit>("edtDOB");
    EXPECT_EQ(dob->date(), QDate(1980, 1, 1));
    Type("edtGrossIncome", 80000);
    emit dob->editingFinished();
    EXPECT_EQ(FDOB, NoBirthDate);
    TypeDateKeys(*dob, QDate(1980, 1, 1));
    EXPECT_EQ(FDOB, EncodeDate(1980, 1, 1));
}

TEST_F(MEAWindow, WorkedCaseThroughTheResultsWindow)
{
    Open();
    TypeWorkedCase();
    QString mac, limit402g, catchUp;
    FAnswer = [&](QDialog& aDialog) {
        auto& results = dynamic_cast<TfrmMEACalculate&>(aDialog);
        mac = results.Value(QStringLiteral("lbl403bMAC"));
        limit402g = results.Value(QStringLiteral("lbl403b402g"));
        catchUp = results.Value(QStringLiteral("lbl403bCatchup"));
        auto* memo = results.findChild<QPlainTextEdit*>(QStringLiteral("memDisclaimer"));
        EXPECT_NE(memo, nullptr);
        if (memo) {
            EXPECT_TRUE(memo->isReadOnly());
            const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.size(), 5);
            if (lines.size() == 5) {
                EXPECT_TRUE(lines[0].startsWith(QStringLiteral("My Maximum Allowable Contribution has been calculated")));
                EXPECT_TRUE(lines[1].isEmpty());
                EXPECT_TRUE(lines[3].isEmpty());
                EXPECT_TRUE(lines[4].endsWith(QStringLiteral("relevant to this presentation.")));
            }
        }
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
            results.show();
            QCoreApplication::processEvents();
            results.grab().save(dir + QStringLiteral("/mac-results.png"));
        }
        return int(QDialog::Accepted);
    };
    Find<QPushButton>("btnCalculate")->click();
    EXPECT_EQ(mac.remove(QLatin1Char('$')), QStringLiteral("33,500"));
    EXPECT_EQ(limit402g.remove(QLatin1Char('$')), QStringLiteral("26,000"));
    EXPECT_EQ(catchUp.remove(QLatin1Char('$')), QStringLiteral("7,500"));
    // The same client in 2026, and turning 61 there: the age 60-63 catch-up.
    SetYear(2026);
    ASSERT_TRUE(FWindow->CalculateMEA());
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Sheets().Four03b_MAC, 35500);
    auto* dob = Find<QDateEdit>("edtDOB");
    dob->setDate(QDate(1965, 6, 1));
    emit dob->editingFinished();
    EXPECT_EQ(FDOB, EncodeDate(1965, 6, 1)); // the client's own record
    ASSERT_TRUE(FWindow->CalculateMEA());
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Sheets().Four03b_MAC, 38750);
}

TEST_F(MEAWindow, Unused457EditorShowsPayOnlyBefore2002)
{
    Open();
    SetYear(2024);
    TfrmMEAUnused457Contrib editor(nullptr, 1999, 2024);
    editor.LoadFromText(QString());
    QTableWidget* grid = editor.Grid();
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_EQ(grid->rowCount(), 2023 - 1999 + 1);
    EXPECT_EQ(grid->item(3, 2)->text(), QStringLiteral("N/A")); // 2002
    EXPECT_TRUE(grid->item(2, 2)->flags() & Qt::ItemIsEditable); // 2001
    editor.SetCell(2, 2, 30000);
    editor.SetCell(2, 3, 5000);
    EXPECT_DOUBLE_EQ(editor.History()[2].Unused(), 2500);

    // Through the window: the editor's total becomes the stored unused amount.
    FAnswer = [](QDialog& aDialog) {
        auto& e = dynamic_cast<TfrmMEAUnused457Contrib&>(aDialog);
        e.findChild<QSpinBox*>(QStringLiteral("edtFirstYear"))->setValue(2022);
        e.SetCell(0, 3, 10000); // 2022: 20,500 less 10,000
        return int(QDialog::Accepted);
    };
    FWindow->EditUnused457();
    EXPECT_TRUE(FWindow->DataModule().Row().Text(QStringLiteral("HISTORIC457CONTRIB")).contains(QStringLiteral("Year2022=10000")));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtUnused457")->value(), 10500 + 22500);
    EXPECT_EQ(FWindow->DataModule().Row().Integer(QStringLiteral("START457YEAR")), 2022);
}

// The unused 457 history is the row's one text blob: each save checks it still
// holds what was read, so a second save of it, and a refused one, go through it.
TEST_F(MEAWindow, TheUnused457HistorySavesAgainAndRefusesAnotherAdvisersChange)
{
    Open();
    SetYear(2024);
    const auto unused2022 = [this](TfrmChildMEA& aWindow, double aValue) {
        FAnswer = [aValue](QDialog& aDialog) {
            auto& e = dynamic_cast<TfrmMEAUnused457Contrib&>(aDialog);
            e.findChild<QSpinBox*>(QStringLiteral("edtFirstYear"))->setValue(2022);
            e.SetCell(0, 3, aValue);
            return int(QDialog::Accepted);
        };
        aWindow.EditUnused457();
    };
    const auto storedHistory = [this] {
        TCalcClientRow row(DB(), QStringLiteral("MEAINFO"), QStringLiteral("MEA_ID"));
        row.LoadClient(FClient, {});
        return row.Text(QStringLiteral("HISTORIC457CONTRIB"));
    };
    unused2022(*FWindow, 10000);
    ASSERT_NO_THROW(FWindow->SaveClient());
    unused2022(*FWindow, 12000);
    ASSERT_NO_THROW(FWindow->SaveClient()) << "its own earlier save is no conflict";
    EXPECT_TRUE(storedHistory().contains(QStringLiteral("Year2022=12000")));

    // Another adviser saves the history meanwhile: this window's save is refused.
    TfrmChildMEA second(nullptr, &FSource);
    ASSERT_TRUE(second.LoadClient());
    unused2022(second, 15000);
    ASSERT_NO_THROW(second.SaveClient());
    unused2022(*FWindow, 9000);
    EXPECT_THROW(FWindow->SaveClient(), ERecordChanged);
    EXPECT_TRUE(storedHistory().contains(QStringLiteral("Year2022=15000")));
}

TEST_F(MEAWindow, SavedReopenedAndPrinted)
{
    Open();
    TypeWorkedCase();
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());
    Open();
    SetYear(2024);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtPrior403b")->value(), 40000);
    EXPECT_TRUE(Find<QCheckBox>("chkAllow15Year")->isChecked());
    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    QString name = QStringLiteral("%MACYear% MAC Overview");
    QString hint;
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("2002mac"), {}, name, {}), treTrue);
    EXPECT_EQ(name, QStringLiteral("2024 MAC Overview"));
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    QStringList texts;
    for (const char* file : {"MAC1189.rpt", "MAC1190.rpt", "MAC1411.rpt"}) {
        const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(file),
                                                               [](const QString&) { return QColor(0x1f3a5f); });
        TReportGenerator generator(pipelines);
        const TPageArchive archive = generator.Generate(def);
        ASSERT_FALSE(archive.Pages.isEmpty()) << file;
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QLatin1Char('/') + QString::fromLatin1(file) + QStringLiteral(".pdf");
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
    }
    const QString all = texts.join(QLatin1Char('\n')).simplified().remove(QLatin1Char('$'));
    for (const char* expected : {"2024 Maximum Allowable Contribution", "403(b) Calculation Overview", "33,500",
                                 "402(g)(7) Limitation: Line 10", "26,000", "Section 415(c) Limitation", "69,000",
                                 "Remaining 403(b) Maximum Allowable Contribution: Line 9", "MAC Input Data",
                                 "Calculation Type", "403(b) Contribution Limit", "40,000",
                                 "The Maximum Allowable Contribution (MAC) for the current year may exceed the typical "
                                 "annual basic limit (23,000 for 2024) and the Catch-up Contribution (7,500)"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}

} // namespace

namespace {

TEST_F(MEAWindow, EmploymentPeriodsCountTheYearsOfServiceAndAreStored)
{
    const int person = Count(QStringLiteral("select PERSON_ID from PERSONINFO where CLIENT_ID = %1").arg(FClient));
    FSource.PersonID = [person] { return person; };
    TfrmChildMEA& w = Open();
    SetYear(2024);
    Find<QCheckBox>("chkCalcYOS")->setChecked(true);
    // Employed from 2008: 17 years through the end of 2024.
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 17.0);

    QString caption;
    FAnswer = [&caption](QDialog& aDialog) {
        auto* editor = dynamic_cast<TfrmCalcYears*>(&aDialog);
        if (!editor)
            return int(QDialog::Rejected);
        caption = editor->windowTitle();
        // Full time to 2015, then half time: the adviser types 50 into the second period.
        editor->PlanHistory().Clear();
        editor->PlanHistory().AddTier(-1, EncodeDate(2015, 12, 31), 100);
        editor->PlanHistory().AddTier(EncodeDate(2016, 1, 1), -1, 100);
        editor->show();
        editor->SetCell(1, 2, QStringLiteral("50"));
        editor->OKButton()->click();
        return editor->result();
    };
    ASSERT_TRUE(w.EditYearsOfService());
    EXPECT_EQ(caption, QStringLiteral("Calculate Years of Service"));
    // 8 years full time and 9 at half time.
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 12.5);
    ASSERT_EQ(w.EmploymentHistory().Count(), 2);
    // Kept as the client's employment and plan periods.
    const QString stored = QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                          "HISTORYKIND_ID = %2");
    EXPECT_EQ(Count(stored.arg(person).arg(0)), 2);
    EXPECT_EQ(Count(stored.arg(person).arg(1)), 2);

    // Saved and reopened, the window counts the stored periods again.
    w.SaveClient();
    FWindow.reset();
    TfrmChildMEA& again = Open();
    SetYear(2024);
    EXPECT_DOUBLE_EQ(again.Input().EndOfYearYOS(), 12.5);

    // The inputs listing leaves the periods to their own list: from the date
    // of employment to the end of the calculation year.
    Type("edtGrossIncome", 80000);
    ASSERT_TRUE(again.CalculateMEA());
    TPipelineSet pipes;
    TReportHooks hooks;
    again.GetReportPipelines(pipes, hooks);
    const TDataPipeline* periods = pipes.Find(QStringLiteral("plMEAEmployHistory"));
    ASSERT_NE(periods, nullptr);
    ASSERT_EQ(periods->RecordCount(), 2);
    EXPECT_EQ(periods->Value(0, QStringLiteral("StartDate")).toString(), QStringLiteral("01/01/2008"));
    EXPECT_EQ(periods->Value(0, QStringLiteral("EndDate")).toString(), QStringLiteral("12/31/2015"));
    EXPECT_EQ(periods->Value(1, QStringLiteral("StartDate")).toString(), QStringLiteral("01/01/2016"));
    EXPECT_EQ(periods->Value(1, QStringLiteral("EndDate")).toString(), QStringLiteral("12/31/2024"));
    EXPECT_EQ(periods->Value(1, QStringLiteral("Percent")).toString(), QStringLiteral("50%"));
    EXPECT_TRUE(pipes.Find(QStringLiteral("plMEAValues"))->Value(0, QStringLiteral("HasEmploymentHistory")).toBool());
    for (const TMEAInput& i : again.DataModule().Inputs()) {
        EXPECT_NE(i.Caption, QStringLiteral("Initial Date of Employment with Current Employer"));
        EXPECT_NE(i.Caption, QStringLiteral("Years of Service at the End of the Calculation Year"));
    }

    // Cancel keeps the periods as they are.
    FAnswer = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_FALSE(again.EditYearsOfService());
    EXPECT_EQ(Count(stored.arg(person).arg(0)), 2);
}

TEST_F(MEAWindow, DateAndAgeCalculationsFollowTheInputs)
{
    FDOB = EncodeDate(1972, 6, 30); // 52 and a half at the end of 2024 (30/360)
    Open();
    SetYear(2024);
    auto* group = Find<QGroupBox>("grpDateAgeCalcs");
    EXPECT_EQ(group->title(), QStringLiteral("Date and Age Calculations"));
    EXPECT_EQ(Find<QLabel>("lblAgeAtYearEnd")->text(), QStringLiteral("52y 6m"));
    EXPECT_TRUE(Find<QLabel>("lblAgeAtYearEnd")->font().bold());
    // Retiring at 65 in 2037, eleven years after today (2026).
    EXPECT_EQ(Find<QLabel>("lblRetireYear")->text(), QStringLiteral("2037"));
    EXPECT_EQ(Find<QLabel>("lblYearsUntilRetire")->text(), QStringLiteral("11 years"));
    auto* retireAge = Find<QSpinBox>("edtNormalRetireAge");
    retireAge->setValue(62);
    emit retireAge->editingFinished();
    EXPECT_EQ(Find<QLabel>("lblRetireYear")->text(), QStringLiteral("2034"));
    EXPECT_EQ(Find<QLabel>("lblYearsUntilRetire")->text(), QStringLiteral("8 years"));
    // The double-up years belong to a 457 plan.
    group->show();
    auto* doubleUp = Find<QLabel>("lblDoubleUpYears");
    EXPECT_FALSE(doubleUp->isVisibleTo(group));
    Find<QComboBox>("cbCalcType")->setCurrentIndex(2);
    EXPECT_TRUE(doubleUp->isVisibleTo(group));
    EXPECT_EQ(doubleUp->text(), QStringLiteral("2031-2033"));
    auto* dob = Find<QDateEdit>("edtDOB");
    dob->setDate(QDate(1960, 6, 30));
    emit dob->editingFinished();
    EXPECT_EQ(Find<QLabel>("lblAgeAtYearEnd")->text(), QStringLiteral("64y 6m"));
    EXPECT_EQ(doubleUp->text(), QStringLiteral("2019-2021"));
}

TEST_F(MEAWindow, EmployerContributionOnAMatchingBasisOrInAnnualDollars)
{
    Open();
    SetYear(2024);
    TCalcClientRow& row = FWindow->DataModule().Row();
    // A new client: neither plan on a matching basis.
    EXPECT_TRUE(Find<QRadioButton>("rbER403bMatchNo")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rbER457MatchNo")->isChecked());
    EXPECT_EQ(Find<QLabel>("lblER403bFirst")->text(), QStringLiteral("Annual Dollar"));
    EXPECT_EQ(Find<QLabel>("lblER403bSecond")->text(), QStringLiteral("Percent of Income"));
    EXPECT_EQ(Find<QGroupBox>("grpERContribs")->title(),
              QStringLiteral("Employer Pre-Tax Contributions to the Retirement Plans for 2024"));

    // 6,000 of 60,000 is 10 % of pay; a raise to 80,000 keeps the percent.
    Type("edtGrossIncome", 60000);
    Type("edtER403bFirst", 6000);
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("EROP403BMAXMATCH")), 10);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtER403bSecond")->value(), 10);
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency(6000));
    Type("edtGrossIncome", 80000);
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("EROP403BMATCH")), 8000);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtER403bFirst")->value(), 8000);
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency(8000));
    // An odd amount keeps its dollars: the percent is kept unrounded.
    Type("edtER403bFirst", 5000);
    emit Find<QDoubleSpinBox>("edtER403bSecond")->editingFinished();
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency(5000));

    // On a matching basis: half the employee's dollars, up to 6 % of pay.
    Find<QRadioButton>("rbER403bMatchYes")->click();
    EXPECT_EQ(row.Text(QStringLiteral("ERISOP403BMATCHED")), QStringLiteral("Yes"));
    EXPECT_EQ(row.Text(QStringLiteral("ERIS457MATCHED")), QStringLiteral("No"));
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("EROP403BMATCH")), 0);
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("EROP403BMAXMATCH")), 0);
    EXPECT_EQ(Find<QLabel>("lblER403bFirst")->text(), QStringLiteral("% Matching"));
    EXPECT_EQ(Find<QLabel>("lblER403bSecond")->text(), QStringLiteral("Max %"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtER403bFirst")->maximum(), 100);
    Type("edtER403bFirst", 50);
    Type("edtER403bSecond", 6);
    Type("edtEE403bDollar", 6000);
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency(3000));
    Type("edtEE403bDollar", 10000);
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency(4800));
    // Clicking the chosen item again keeps the figures.
    Find<QRadioButton>("rbER403bMatchYes")->click();
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("EROP403BMATCH")), 50);

    // The 457 pair is its own: 3 % of pay at 80,000.
    Find<QComboBox>("cbCalcType")->setCurrentIndex(2);
    Type("edtER457Second", 3);
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("ER457MATCH")), 2400);
    EXPECT_EQ(FWindow->Input().ERThisYear457(), Currency(2400));

    // Saved and reopened, the choices and figures come back.
    FWindow->SaveClient();
    Open();
    SetYear(2024);
    TCalcClientRow& stored = FWindow->DataModule().Row();
    EXPECT_TRUE(Find<QRadioButton>("rbER403bMatchYes")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rbER457MatchNo")->isChecked());
    EXPECT_EQ(Find<QLabel>("lblER403bFirst")->text(), QStringLiteral("% Matching"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtER403bFirst")->value(), 50);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtER457First")->value(), 2400);
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency(4800));
    EXPECT_FALSE(FWindow->GetDataChanged());

    // Back off the matching basis, the figures start again from nothing.
    Find<QRadioButton>("rbER403bMatchNo")->click();
    EXPECT_EQ(stored.Text(QStringLiteral("ERISOP403BMATCHED")), QStringLiteral("No"));
    EXPECT_EQ(FWindow->Input().ERThisYear403b(), Currency());
    EXPECT_EQ(Find<QLabel>("lblER403bFirst")->text(), QStringLiteral("Annual Dollar"));

    // 457 only has no 403(b) employer group.
    Find<QComboBox>("cbCalcType")->setCurrentIndex(1);
    auto* er = Find<QGroupBox>("grpERContribs");
    EXPECT_FALSE(Find<QGroupBox>("grpER403b")->isVisibleTo(er));
    EXPECT_TRUE(Find<QGroupBox>("grpER457")->isVisibleTo(er));
}

TEST_F(MEAWindow, EmployerMoneyOutsideThePlanCountsAgainstThe415cLimit)
{
    Open();
    TypeWorkedCase();
    TCalcClientRow& row = FWindow->DataModule().Row();
    auto* page = Find<QWidget>("tab402g7");
    page->show();
    auto* amount = Find<QDoubleSpinBox>("edtERContributesAmount");
    EXPECT_TRUE(Find<QRadioButton>("rbERContributesNo")->isChecked());
    EXPECT_FALSE(amount->isVisibleTo(page));
    EXPECT_EQ(Find<QLabel>("lblPriorYearsCaption")->text(),
              QStringLiteral("Enter the Amounts the Client will have Contributed Through the End of 2023 to the "
                             "Following Retirement Plans While Working with their Current Employer."));
    // Prior 457 and other totals are never read: hidden.
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtPrior457")->isVisibleTo(page));
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtPriorOther")->isVisibleTo(page));

    // 50,000 from the employer leaves 69,000 - 50,000 = 19,000 of the 2024
    // 415(c) limit: the MAC is 19,000 plus the 7,500 age-50 catch-up, which
    // 415(c) does not count (IRS Publication 571, worksheets C and D).
    Find<QRadioButton>("rbERContributesYes")->click();
    EXPECT_EQ(row.Text(QStringLiteral("EXCESSFRINGEBENEFITS")), QStringLiteral("Yes"));
    EXPECT_TRUE(amount->isVisibleTo(page));
    Type("edtERContributesAmount", 50000);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        FWindow->resize(1300, 820);
        FWindow->show();
        Find<QTabWidget>("pcMEA")->setCurrentWidget(page);
        QCoreApplication::processEvents();
        FWindow->grab().save(dir + QStringLiteral("/mac-402g7.png"));
        Find<QTabWidget>("pcMEA")->setCurrentIndex(3);
        QCoreApplication::processEvents();
        FWindow->grab().save(dir + QStringLiteral("/mac-current-contributions.png"));
    }
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("EXCESSBENEFITVALUE")), 50000);
    ASSERT_TRUE(FWindow->CalculateMEA());
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Sheets().Four03b_415cLimit, 19000);
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Sheets().Four03b_MAC, 26500);
    const auto listed = [this](const QString& aCaption) {
        for (const TMEAInput& i : FWindow->DataModule().Inputs())
            if (i.Caption == aCaption)
                return i.Value;
        return QStringLiteral("(not listed)");
    };
    EXPECT_EQ(listed(QStringLiteral("Employer Will Contribute to the 403(b) this Year")), QStringLiteral("Yes"));
    EXPECT_EQ(listed(QStringLiteral("Amount the Employer will Contribute this Year")).remove(QLatin1Char('$')),
              QStringLiteral("50,000"));

    // Saved and reopened, the answer and the amount come back.
    FWindow->SaveClient();
    Open();
    SetYear(2024);
    EXPECT_TRUE(Find<QRadioButton>("rbERContributesYes")->isChecked());
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtERContributesAmount")->value(), 50000);
    EXPECT_FALSE(FWindow->GetDataChanged());
    // "No" keeps the amount in the row but counts none of it.
    Find<QRadioButton>("rbERContributesNo")->click();
    ASSERT_TRUE(FWindow->CalculateMEA());
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Sheets().Four03b_MAC, 33500);
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Row().Float(QStringLiteral("EXCESSBENEFITVALUE")), 50000);
    EXPECT_EQ(listed(QStringLiteral("Amount the Employer will Contribute this Year")), QStringLiteral("(not listed)"));
}

TEST_F(MEAWindow, AClientWithoutADateOfEmploymentKeepsNone)
{
    FDOE = 0;
    Open();
    SetYear(2024);
    auto* doe = Find<QDateEdit>("edtDOE");
    EXPECT_EQ(doe->date(), doe->minimumDate());
    EXPECT_EQ(doe->text().trimmed(), QString());
    // Other edits write no made-up date into the client's record.
    Type("edtGrossIncome", 80000);
    Type("edtYOS", 16);
    EXPECT_EQ(FDOE, 0);
    EXPECT_TRUE(FWindow->CalculateMEA());
    // Counting service from the date of employment needs one: without it no
    // figure shows, nor does one reach the years an adviser may enter next.
    Find<QCheckBox>("chkCalcYOS")->setChecked(true);
    EXPECT_EQ(Find<QLabel>("lblYOS")->text(), QString());
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtYOS")->value(), 0);
    EXPECT_FALSE(FWindow->CalculateMEA());
    ASSERT_FALSE(FMessages.isEmpty());
    EXPECT_EQ(FMessages.last(), QStringLiteral("Unable to calculate MAC. A date must be entered for the Date of Employment."));
    EXPECT_EQ(FDOE, 0);
    // Nor are its periods laid out without one.
    FMessages.clear();
    int opened = 0;
    FAnswer = [&opened](QDialog&) {
        ++opened;
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(FWindow->EditYearsOfService());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("A date must be entered for the Date of Employment.")});
    doe->setDate(QDate(2008, 1, 1));
    emit doe->editingFinished();
    EXPECT_EQ(FDOE, EncodeDate(2008, 1, 1));
    EXPECT_TRUE(FWindow->CalculateMEA());
    FWindow->EditYearsOfService();
    EXPECT_EQ(opened, 1);
}

TEST_F(MEAWindow, TheDateOfEmploymentStaysBetweenAge15AndTheLatestAllowed)
{
    // Born 1972-06-01: employment from 1987-06-01 (age 15).
    FDOE = EncodeDate(1980, 1, 1);
    Open();
    auto* doe = Find<QDateEdit>("edtDOE");
    // Service not counted from the date of employment: it stays as stored.
    EXPECT_TRUE(FMessages.isEmpty());
    EXPECT_EQ(doe->date(), QDate(1980, 1, 1));
    Type("edtGrossIncome", 80000);
    EXPECT_EQ(FDOE, EncodeDate(1980, 1, 1));
    Find<QCheckBox>("chkCalcYOS")->setChecked(true);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(FMessages[0], QStringLiteral("The Date of Employment (01/01/1980) is less than the minimum allowed. Date set "
                                           "to the minimum value."));
    EXPECT_EQ(doe->date(), QDate(1987, 6, 1));
    EXPECT_EQ(FDOE, EncodeDate(1987, 6, 1));
    // Stored so, the check runs as the client is opened.
    FWindow->SaveClient();
    FDOE = EncodeDate(1980, 1, 1);
    FMessages.clear();
    Open();
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_EQ(Find<QDateEdit>("edtDOE")->date(), QDate(1987, 6, 1));
    // A later birth date moves the earliest date of employment with it.
    FMessages.clear();
    auto* dob = Find<QDateEdit>("edtDOB");
    dob->setDate(QDate(1995, 3, 1));
    emit dob->editingFinished();
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("The Date of Employment (06/01/1987) is less than the minimum")));
    EXPECT_EQ(FDOE, EncodeDate(2010, 3, 1));
    EXPECT_EQ(Find<QDateEdit>("edtDOE")->minimumDate(), QDate(2010, 2, 28));
    // A year from today is the latest (the clock: 2026-06-15).
    EXPECT_EQ(Find<QDateEdit>("edtDOE")->maximumDate(), QDate(2027, 6, 15));
}

// A date of employment the window takes (up to a year from today) may lie
// after the calculation year: no service is counted before it. A retirement
// year already past leaves no years until retirement, not fewer than none.
TEST_F(MEAWindow, NoServiceBeforeTheDateOfEmploymentNorYearsLeftAfterRetirement)
{
    FDOE = EncodeDate(2027, 3, 1);
    Open();
    SetYear(2024);
    Find<QCheckBox>("chkCalcYOS")->setChecked(true);
    EXPECT_EQ(FMessages, QStringList());
    EXPECT_EQ(Find<QDateEdit>("edtDOE")->date(), QDate(2027, 3, 1));
    EXPECT_EQ(Find<QLabel>("lblYOS")->text(), QStringLiteral("0y"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtYOS")->value(), 0);
    // The periods editor takes the date the window shows.
    QDate offered, last;
    FAnswer = [&offered, &last](QDialog& aDialog) {
        if (auto* editor = dynamic_cast<TfrmCalcYears*>(&aDialog)) {
            offered = editor->DOEEditor()->Date().value_or(QDate());
            last = editor->DOEEditor()->MaxDate();
        }
        return int(QDialog::Rejected);
    };
    FWindow->EditYearsOfService();
    EXPECT_EQ(offered, QDate(2027, 3, 1));
    EXPECT_EQ(last, QDate(2027, 6, 15));

    // Born mid-1960, retiring at 65 in 2025, the year before today's.
    TypeDateKeys(*Find<QDateEdit>("edtDOB"), QDate(1960, 6, 1));
    EXPECT_EQ(Find<QLabel>("lblRetireYear")->text(), QStringLiteral("2025"));
    EXPECT_EQ(Find<QLabel>("lblYearsUntilRetire")->text(), QStringLiteral("0 years"));
}

TEST_F(MEAWindow, TheInputsListingAndTheReportValues)
{
    Open();
    TypeWorkedCase();
    ASSERT_TRUE(FWindow->CalculateMEA());
    const QString nonProfit = QStringLiteral(
        "Employer is a Non-profit 501(c)3 Education, Hospital, home Health Service, Church Organization, or the Employer "
        "Maintaining the Plan is a State or Local Government or a Subdivision Thereof");
    const QString fifteen =
        QStringLiteral("Employer Allows the $3,000 Per-Year Catch-Up for Employees with at Least 15 Years of Service");
    const QString owner = QStringLiteral(
        "If the Employee is a 5% or More Control Owner of Another Entity and makes a Contribution to a Defined "
        "Contribution Plan enter the Amount of the Control Owners Contribution");
    struct Row { QString Caption; QString Value; bool Indent; QString Footnote; };
    const std::vector<Row> expected = {
        {QStringLiteral("Client'ts Date of Birth"), QStringLiteral("06/01/1972"), false, {}},
        {QStringLiteral("Normal Retirement Age"), QStringLiteral("65"), false, {}},
        {QStringLiteral("Calculation Year"), QStringLiteral("2024"), false, {}},
        {QStringLiteral("Gross Annual Income"), QStringLiteral("$80,000"), false, {}},
        {QStringLiteral("Calculation Type"), QStringLiteral("403(b) Contribution Limit"), false, {}},
        {QStringLiteral("Retirement Plan"), QStringLiteral("None"), false, {}},
        {nonProfit, QStringLiteral("Yes"), false, {}},
        {fifteen, QStringLiteral("Yes"), false, {}},
        {QStringLiteral("402(g) Limit Data"), QString(), false, {}},
        {QStringLiteral("Total Prior Years Voluntary Contributions made in Excess of Previous Year Limits"),
         QStringLiteral("$0"), true, QStringLiteral("*")},
        {QStringLiteral("Employer Will Contribute to the 403(b) this Year"), QStringLiteral("No"), true, {}},
        {QStringLiteral("Years of Service at the End of the Calculation Year"), QStringLiteral("16"), false, {}},
        {QStringLiteral("Pre-Tax Dollars Used This Year to Buy YOS"), QStringLiteral("$0"), false, {}},
        {owner, QStringLiteral("$0"), false, {}},
        {QStringLiteral("Include Benefits Package as Income"), QStringLiteral("No"), false, {}}};
    const std::vector<TMEAInput>& listed = FWindow->DataModule().Inputs();
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].Caption, expected[i].Caption) << i;
        EXPECT_EQ(listed[i].Value, expected[i].Value) << i;
        EXPECT_EQ(listed[i].Indent, expected[i].Indent) << i;
        EXPECT_EQ(listed[i].FootnoteNumber, expected[i].Footnote) << i;
    }
    EXPECT_EQ(listed[8].RowType, TMEAInputRowType::mitSubHeader);

    TPipelineSet pipes;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipes, hooks);
    const TDataPipeline* values = pipes.Find(QStringLiteral("plMEAValues"));
    ASSERT_NE(values, nullptr);
    const auto value = [values](const char* aField) { return values->Value(0, QString::fromLatin1(aField)); };
    // 2024: the 402(g) limit 23,000 and the age-50 catch-up 7,500.
    EXPECT_TRUE(value("Descrip").toString().startsWith(QStringLiteral(
        "The Maximum Allowable Contribution (MAC) for the current year may exceed the typical annual basic limit "
        "($23,000 for 2024) and the Catch-up Contribution ($7,500) for those 50 and over")));
    EXPECT_EQ(value("Descrip").toString().count(QStringLiteral("\n\n")), 2);
    EXPECT_EQ(value("CalcTypeDescrip").toString(), QStringLiteral("403(b) Contribution Limit"));
    EXPECT_TRUE(value("Show403b").toBool());
    EXPECT_FALSE(value("Show457").toBool());
    EXPECT_DOUBLE_EQ(value("403b_MAC").toDouble(), 33500);
    EXPECT_DOUBLE_EQ(value("403b_402gLimit").toDouble(), 26000);
    EXPECT_EQ(value("CatchUpAmount").toString(), QStringLiteral("$7,500"));
    EXPECT_EQ(value("457_DoubleUpLimit").toString(), QStringLiteral("N/A"));
    EXPECT_EQ(value("MEAYear").toInt(), 2024);
    EXPECT_EQ(value("403bNonProfitPrompt").toString(), nonProfit);
    EXPECT_EQ(value("Bogus").toString(), QStringLiteral("plMEAValuesGetFieldValue's field \"Bogus\" not found"));
    EXPECT_TRUE(pipes.Find(QStringLiteral("plMEAConfig"))->Value(0, QStringLiteral("AllowSignatureBlock")).toBool());
    EXPECT_TRUE(pipes.Find(QStringLiteral("plMEAConfig"))
                    ->Value(0, QStringLiteral("InputsFootnote"))
                    .toString()
                    .startsWith(QStringLiteral("* Previous years limits include: $9,500 from 1987 through 1997")));
    const TDataPipeline* left = pipes.Find(QStringLiteral("plMEACalcsLeftColumn"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(pipes.Find(QStringLiteral("plMEAEmployHistory"))->RecordCount(), 0);
    EXPECT_EQ(pipes.Find(QStringLiteral("plMEA457HistoricContrib"))->RecordCount(), 0);

    // 457 only, in the double-up years with a history: no 403(b) rows, the
    // catch-up election and the double-up answer, and the 457 history printed.
    FDOB = EncodeDate(1960, 3, 1);
    Open();
    SetYear(2024);
    Type("edtGrossIncome", 80000);
    Find<QComboBox>("cbCalcType")->setCurrentIndex(1);
    Find<QCheckBox>("chkDoubleUp")->setChecked(true);
    FAnswer = [](QDialog& aDialog) {
        auto& e = dynamic_cast<TfrmMEAUnused457Contrib&>(aDialog);
        e.findChild<QSpinBox*>(QStringLiteral("edtFirstYear"))->setValue(2022);
        e.SetCell(0, 3, 10000); // 2022: 20,500 less 10,000
        return int(QDialog::Accepted);
    };
    FWindow->EditUnused457();
    ASSERT_TRUE(FWindow->CalculateMEA());
    QStringList captions;
    for (const TMEAInput& i : FWindow->DataModule().Inputs())
        captions << i.Caption;
    EXPECT_FALSE(captions.contains(nonProfit));
    EXPECT_FALSE(captions.contains(QStringLiteral("402(g) Limit Data")));
    EXPECT_TRUE(captions.contains(QStringLiteral("457 Plan Allows Over-50 Catch-Up Election")));
    EXPECT_TRUE(captions.contains(QStringLiteral(
        "Employee Participates in the Double Up 457 Option (Available to Employees Within 3 Years of Normal Retirement Age)")));
    TPipelineSet pipes457;
    FWindow->GetReportPipelines(pipes457, hooks);
    const TDataPipeline* history = pipes457.Find(QStringLiteral("plMEA457HistoricContrib"));
    ASSERT_EQ(history->RecordCount(), 2); // 2022 and 2023
    EXPECT_EQ(history->Value(0, QStringLiteral("Year")).toInt(), 2022);
    EXPECT_EQ(history->Value(0, QStringLiteral("Limit")).toString(), QStringLiteral("$20,500"));
    EXPECT_EQ(history->Value(0, QStringLiteral("Comp")).toString(), QStringLiteral("N/A"));
    EXPECT_EQ(history->Value(0, QStringLiteral("Contrib")).toString(), QStringLiteral("$10,000"));
    EXPECT_EQ(history->Value(0, QStringLiteral("Unused")).toString(), QStringLiteral("$10,500"));
    EXPECT_EQ(history->Value(1, QStringLiteral("Unused")).toString(), QStringLiteral("$22,500"));
    const TDataPipeline* values457 = pipes457.Find(QStringLiteral("plMEAValues"));
    EXPECT_DOUBLE_EQ(values457->Value(0, QStringLiteral("457_UnusedContrib")).toDouble(), 33000);
    EXPECT_TRUE(values457->Value(0, QStringLiteral("Show457HistoricContrib")).toBool());
    EXPECT_FALSE(values457->Value(0, QStringLiteral("Include457HistoricComp")).toBool());
    EXPECT_NE(values457->Value(0, QStringLiteral("457_DoubleUpLimit")).toString(), QStringLiteral("N/A"));
    EXPECT_TRUE(pipes457.Find(QStringLiteral("plMEAConfig"))->Value(0, QStringLiteral("InputsFootnote")).toString().isEmpty());

    // Printed: the history under its heading.
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "MAC1411.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    TReportGenerator generator(pipes457);
    QStringList texts;
    for (const TArchivePage& p : generator.Generate(def).Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n')).simplified();
    for (const char* text : {"MAC Input Data", "457 Contribution Limit", "Unused 457 Contributions", "2022", "$20,500",
                             "$10,500", "$22,500"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(text))) << text << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Employment History")));
}

TEST_F(MEAWindow, ThePreviousYearsLimitsFollowTheLimitTable)
{
    Open();
    SetYear(2025);
    // The 402(g) limits through 2024; 17,500 for 2013 and 2014 and 18,000 for
    // 2015 to 2017 as the IRS published them.
    EXPECT_EQ(Find<QLabel>("lblHistoricContribLimit")->text(),
              QStringLiteral("Previous years limits include: $9,500 from 1987 through 1997, $10,000 for 1998 and 1999, "
                             "$10,500 for 2000 and 2001, $11,000 for 2002, $12,000 for 2003, $13,000 for 2004, "
                             "$14,000 for 2005, $15,000 for 2006, $15,500 for 2007 and 2008, $16,500 for 2009 through "
                             "2011, $17,000 for 2012, $17,500 for 2013 and 2014, $18,000 for 2015 through 2017, "
                             "$18,500 for 2018, $19,000 for 2019, $19,500 for 2020 and 2021, $20,500 for 2022, "
                             "$22,500 for 2023, and $23,000 for 2024."));
    SetYear(2026);
    EXPECT_TRUE(Find<QLabel>("lblHistoricContribLimit")->text().endsWith(
        QStringLiteral("$22,500 for 2023, $23,000 for 2024, and $23,500 for 2025.")));
}

TEST_F(MEAWindow, TheDoubleUpRuleShowsOnlyInTheThreeYearsBeforeNormalRetirement)
{
    FDOB = EncodeDate(1960, 3, 1); // normal retirement at 65 in 2025: double-up 2022-2024
    Open();
    SetYear(2024);
    auto* page = Find<QWidget>("tabClientInfo");
    page->show();
    auto* rule = Find<QGroupBox>("grpDoubleUpRule");
    auto* unused = Find<QWidget>("pnlUnused457");
    // 403(b) only: no 457 items at all.
    EXPECT_FALSE(rule->isVisibleTo(page));
    EXPECT_FALSE(Find<QCheckBox>("chkFour57CatchUp")->isVisibleTo(page));
    EXPECT_TRUE(Find<QCheckBox>("chkNonProfit")->isVisibleTo(page));
    Find<QComboBox>("cbCalcType")->setCurrentIndex(1);
    EXPECT_FALSE(Find<QCheckBox>("chkNonProfit")->isVisibleTo(page));
    EXPECT_TRUE(rule->isVisibleTo(page));
    EXPECT_EQ(rule->title(), QStringLiteral("457 Double-Up Rule Note"));
    // 2024: twice the 23,000 basic limit.
    EXPECT_EQ(Find<QLabel>("lblDoubleUpRule")->text(),
              QStringLiteral("The Maximum Allowable Contribution under the Double Up Rule is the Lesser of (a) $46,000 "
                             "or (b) $23,000 Plus Unused Plan Limit Deferrals in Prior Years, if within 3 Years of "
                             "Normal Retirement"));
    EXPECT_TRUE(Find<QCheckBox>("chkDoubleUp")->isVisibleTo(page));
    EXPECT_TRUE(unused->isVisibleTo(page));
    EXPECT_FALSE(unused->isEnabled());
    Find<QCheckBox>("chkDoubleUp")->setChecked(true);
    EXPECT_TRUE(unused->isEnabled());
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        FWindow->resize(1300, 820);
        FWindow->show();
        QCoreApplication::processEvents();
        FWindow->grab().save(dir + QStringLiteral("/mac-client-information-457.png"));
    }
    // 2021 is before the window, 2025 the retirement year itself.
    for (int year : {2021, 2025}) {
        SetYear(year);
        EXPECT_FALSE(rule->isVisibleTo(page)) << year;
        EXPECT_FALSE(unused->isVisibleTo(page)) << year;
    }
    SetYear(2022);
    EXPECT_TRUE(rule->isVisibleTo(page));
    EXPECT_TRUE(Find<QLabel>("lblDoubleUpRule")->text().contains(QStringLiteral("(a) $41,000 or (b) $20,500")));
}

TEST_F(MEAWindow, ANewDateOfEmploymentMayDeleteTheEmploymentPeriods)
{
    const int person = Count(QStringLiteral("select PERSON_ID from PERSONINFO where CLIENT_ID = %1").arg(FClient));
    FSource.PersonID = [person] { return person; };
    TEmploymentHistory periods;
    periods.AddTier(-1, EncodeDate(2015, 12, 31), 100);
    periods.AddTier(EncodeDate(2016, 1, 1), -1, 50);
    TdmEmploymentHistory(DB()).SetHistory(person, htEmployment, periods);
    TdmEmploymentHistory(DB()).SetHistory(person, htPlan, periods);
    const QString stored = QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                          "HISTORYKIND_ID = %2");
    QStringList asked;
    bool answer = false;
    TfrmChildMEA::QuestionHook() = [&](const QString& aText) {
        asked << aText;
        return answer;
    };
    TfrmChildMEA& w = Open();
    SetYear(2024);
    Find<QCheckBox>("chkCalcYOS")->setChecked(true);
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 12.5);
    auto* doe = Find<QDateEdit>("edtDOE");

    // Leaving the date as it was asks nothing.
    emit doe->editingFinished();
    EXPECT_TRUE(asked.isEmpty());

    // No: the periods stay, the new date is the client's.
    doe->setDate(QDate(2009, 1, 1));
    emit doe->editingFinished();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Do you wish to delete the tiered employment schedule?"));
    EXPECT_EQ(FDOE, EncodeDate(2009, 1, 1));
    EXPECT_EQ(w.EmploymentHistory().Count(), 2);
    EXPECT_EQ(Count(stored.arg(person).arg(0)), 2);

    // Yes: both kinds of periods go, and the service counts from the date alone.
    answer = true;
    doe->setDate(QDate(2010, 1, 1));
    emit doe->editingFinished();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(w.EmploymentHistory().Count(), 0);
    EXPECT_EQ(Count(stored.arg(person).arg(0)), 0);
    EXPECT_EQ(Count(stored.arg(person).arg(1)), 0);
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 15.0);

    // Without periods there is nothing to ask.
    doe->setDate(QDate(2011, 1, 1));
    emit doe->editingFinished();
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(MEAWindow, SettingsPageKeepsTheSignatureBlockChoice)
{
    ASSERT_NE(FindSetupFormClass(TfrmSetupMEA::ClassName()), nullptr);
    EXPECT_EQ(FindSetupFormClass(TfrmSetupMEA::ClassName())->CalculatorName, QStringLiteral("MAC"));
    TMEASetup& setup = Config().Get<TMEASetup>(QStringLiteral("MEASetup"));
    setup.IncludeSignatureBlocks = true;
    TfrmSetupMEA page;
    page.LoadSettings();
    EXPECT_TRUE(page.chkIncludeSignatureBlocks->isChecked());
    EXPECT_EQ(page.chkIncludeSignatureBlocks->text(), QStringLiteral("Include Signature Blocks in Reports"));
    page.chkIncludeSignatureBlocks->setChecked(false);
    page.SaveSettings();
    EXPECT_FALSE(setup.IncludeSignatureBlocks);
    // The report data follows the setting.
    TfrmChildMEA& w = Open();
    TPipelineSet pipes;
    TReportHooks hooks;
    w.GetReportPipelines(pipes, hooks);
    ASSERT_NE(pipes.Find(QStringLiteral("plMEAConfig")), nullptr);
    EXPECT_FALSE(pipes.Find(QStringLiteral("plMEAConfig"))->Value(0, QStringLiteral("IncludeSignatureBlocks")).toBool());
    setup.IncludeSignatureBlocks = true;
}

} // namespace

namespace {

// The client's retirement plan, chosen on the "Retirement System" tab. Two
// plans of a plan list stand in for the library: a retirement system taking
// 5 % of pay with the benefit package counted as pay, and one whose
// contribution follows the date of employment.
class MEAPlanWindow : public MEAWindow
{
protected:
    static constexpr int FMandatory = 101;
    static constexpr int FByServiceDate = 102;
    int FPlanID = 0;

    void SetUp() override
    {
        MEAWindow::SetUp();
        FSource.ReadPlanID = [this] { return FPlanID; };
        FSource.WritePlanID = [this](int aPlanID) { FPlanID = aPlanID; };
        FSource.PlanChoices = [] {
            return QList<TPlanChoiceItem>{{FMandatory, QStringLiteral("MAC Teachers")},
                                          {FByServiceDate, QStringLiteral("MAC Service")}};
        };
    }
    TfrmChildMEA& OpenWithPlans()
    {
        FWindow = std::make_unique<TfrmChildMEA>(nullptr, &FSource);
        TRetirePerson& person = FWindow->Input().Person();
        person.OnGetPlanType = [](TRetirePerson*, int aPlanID, TPensionPlanType& aResult, bool& aHandled) {
            aResult = aPlanID == FMandatory || aPlanID == FByServiceDate ? pptDB : pptNone;
            aHandled = true;
        };
        person.OnCreatePensionAct = [](TRetirePerson* aSender, int aPlanID, std::unique_ptr<TPensionAccount>& aAccount,
                                       TPensionPlanType aType) {
            if (aType != pptDB)
                return;
            auto plan = std::make_unique<TDBPlan>();
            plan->EEContrib->Mandatory = true;
            if (aPlanID == FMandatory) {
                plan->EEContrib->PreTaxMethod = ptmPercent;
                plan->EEContrib->PreTaxPercent = 5;
                plan->BenePackageAsIncome = true;
            } else
                plan->EEContrib->PreTaxMethod = ptmEmploymentDate;
            aAccount = std::make_unique<TDBAccount>(aSender->ActMgr(), aSender);
            aAccount->SetPlan(std::move(plan));
        };
        EXPECT_TRUE(FWindow->LoadClient());
        return *FWindow;
    }
    bool RowShown(const char* aName) const
    {
        QWidget* w = FWindow->findChild<QWidget*>(QString::fromLatin1(aName));
        return w && !w->isHidden();
    }
};

TEST_F(MEAPlanWindow, TheWorksheetsFollowThePlanChosenOnTheRetirementSystemTab)
{
    TfrmChildMEA& w = OpenWithPlans();
    TypeWorkedCase();
    auto* plans = Find<QComboBox>("cbRetirePlan");
    ASSERT_EQ(plans->count(), 3);
    EXPECT_EQ(plans->currentText(), QStringLiteral("(No Plan)"));
    EXPECT_EQ(Find<QLabel>("lblPlanContribDescrip")->text(), QStringLiteral("Pension Plan is Undefined."));
    EXPECT_FALSE(RowShown("edtBenefitPkg"));
    // Without a plan a typed benefit package counts for nothing.
    Type("edtBenefitPkg", 10000);
    ASSERT_TRUE(w.CalculateMEA());
    EXPECT_DOUBLE_EQ(w.DataModule().Sheets().Four03b_IncludableComp, 80000);
    const auto& inputs = w.DataModule().Inputs();
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [](const TMEAInput& aRow) {
        return aRow.Caption == QStringLiteral("Retirement Plan") && aRow.Value == QStringLiteral("None");
    }));
    EXPECT_TRUE(std::none_of(inputs.begin(), inputs.end(),
                             [](const TMEAInput& aRow) { return aRow.Caption == QStringLiteral("Value of Benefit Package"); }));

    // The adviser picks the 5 % system: the client's record takes it.
    plans->setCurrentIndex(plans->findText(QStringLiteral("MAC Teachers")));
    EXPECT_EQ(FPlanID, FMandatory);
    EXPECT_TRUE(RowShown("edtBenefitPkg"));
    // 5 % of 80,000 and the 10,000 package.
    EXPECT_EQ(Find<QLabel>("lblPlanContribDescrip")->text().remove(QLatin1Char('$')),
              QStringLiteral("Employee: Mandatory pre-tax contributions 5% of income totaling 4,500 this year."));
    ASSERT_TRUE(w.CalculateMEA());
    EXPECT_DOUBLE_EQ(w.DataModule().Sheets().Four03b_IncludableComp, 80000 - 4500);
    const TMEAPrintItem* line2 =
        w.DataModule().Sheets().CalcsLeft.Line(QStringLiteral("Includable Compensation"), 2);
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(QString(line2->Value).remove(QLatin1Char('$')), QStringLiteral("4,500"));
    // The printed inputs name the plan and the package it counts.
    const auto listed = [&w](const char* aCaption) {
        for (const TMEAInput& row : w.DataModule().Inputs())
            if (row.Caption == QString::fromLatin1(aCaption))
                return QString(row.Value).remove(QLatin1Char('$'));
        return QStringLiteral("<missing>");
    };
    EXPECT_EQ(listed("Retirement Plan"), QStringLiteral("MAC Teachers"));
    EXPECT_EQ(listed("Include Benefits Package as Income"), QStringLiteral("Yes"));
    EXPECT_EQ(listed("Value of Benefit Package"), QStringLiteral("10,000"));

    // Saved and opened again: the plan comes back from the client's record.
    w.SaveClient();
    OpenWithPlans();
    EXPECT_EQ(Find<QComboBox>("cbRetirePlan")->currentText(), QStringLiteral("MAC Teachers"));
    SetYear(2024);
    ASSERT_TRUE(FWindow->CalculateMEA());
    EXPECT_DOUBLE_EQ(FWindow->DataModule().Sheets().Four03b_IncludableComp, 80000 - 4500);
}

TEST_F(MEAPlanWindow, APlanCountingFromTheDateOfEmploymentCalculatesTheService)
{
    TfrmChildMEA& w = OpenWithPlans();
    SetYear(2024);
    Type("edtGrossIncome", 80000);
    Type("edtYOS", 3);
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 3.0);
    EXPECT_TRUE(RowShown("chkCalcYOS"));
    EXPECT_FALSE(RowShown("pnlDOE"));
    EXPECT_FALSE(RowShown("lblYOS"));

    ASSERT_TRUE(w.SelectRetirementPlan(FByServiceDate));
    // The box is not the adviser's to untick: the plan needs the date.
    EXPECT_FALSE(RowShown("chkCalcYOS"));
    EXPECT_TRUE(RowShown("pnlDOE"));
    EXPECT_TRUE(RowShown("grpEmploymentStatus"));
    EXPECT_FALSE(Find<QCheckBox>("chkCalcYOS")->isChecked());
    // Employed from 2008: 17 years at the end of 2024.
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 17.0);
    EXPECT_TRUE(RowShown("lblYOS"));
    EXPECT_EQ(Find<QLabel>("lblYOSCaption")->text(), QStringLiteral("Years with Employer at the End of 2024:"));

    // Half time counts half.
    Find<QRadioButton>("rbPartTime")->setChecked(true);
    Type("edtPartTimeRate", 50);
    EXPECT_DOUBLE_EQ(w.Input().EndOfYearYOS(), 8.5);
    EXPECT_EQ(w.DataModule().Row().Integer(QStringLiteral("WORKSTATUS_ID")), 1);

    // Back to no plan: the entered years count again.
    ASSERT_TRUE(w.SelectRetirementPlan(0));
    EXPECT_EQ(FPlanID, 0);
    EXPECT_TRUE(RowShown("chkCalcYOS"));
    EXPECT_FALSE(RowShown("pnlDOE"));
    EXPECT_FALSE(w.SelectRetirementPlan(12345));
}

// The periods are written at once, by the years-of-service button and by the
// date's question; neither writes over periods another session stored since
// the window read them, and neither writes one kind without the other.
TEST_F(MEAWindow, StoringThePeriodsNeverOverwritesAnotherSessionsPeriods)
{
    const int person = Count(QStringLiteral("select PERSON_ID from PERSONINFO where CLIENT_ID = %1").arg(FClient));
    FSource.PersonID = [person] { return person; };
    const struct {
        const char* Case;
        THistoryType Theirs;  // the kind another session stores meanwhile
        bool Button;          // stored by the button, else by the date's question
    } cases[] = {
        {"button, employment periods", htEmployment, true},
        {"button, plan periods", htPlan, true},
        {"date's question, employment periods", htEmployment, false},
    };
    const QString stored = QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                          "HISTORYKIND_ID = %2");
    const QString started = QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                           "HISTORYKIND_ID = %2 and STARTINGDATE = '2012-01-01'");
    TfrmChildMEA::QuestionHook() = [](const QString&) { return true; };
    FAnswer = [](QDialog& aDialog) {
        auto* editor = dynamic_cast<TfrmCalcYears*>(&aDialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->PlanHistory().Clear();
        editor->PlanHistory().AddTier(-1, EncodeDate(2015, 12, 31), 100);
        editor->PlanHistory().AddTier(EncodeDate(2016, 1, 1), -1, 50);
        editor->show();
        editor->OKButton()->click();
        return editor->result();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TEmploymentHistory mine;
        mine.AddTier(-1, EncodeDate(2013, 12, 31), 100);
        TdmEmploymentHistory(DB()).SetHistory(person, htEmployment, mine);
        TdmEmploymentHistory(DB()).SetHistory(person, htPlan, mine);
        FDOE = EncodeDate(2008, 1, 1);
        TfrmChildMEA& w = Open();
        SetYear(2024);
        Find<QCheckBox>("chkCalcYOS")->setChecked(true);
        TEmploymentHistory theirs;
        theirs.AddTier(EncodeDate(2012, 1, 1), EncodeDate(2020, 12, 31), 80);
        TdmEmploymentHistory(DB()).SetHistory(person, c.Theirs, theirs);
        FMessages.clear();
        if (c.Button) {
            EXPECT_FALSE(w.EditYearsOfService());
        } else {
            auto* doe = Find<QDateEdit>("edtDOE");
            doe->setDate(QDate(2010, 1, 1));
            emit doe->editingFinished();
        }
        ASSERT_EQ(FMessages.size(), 1);
        EXPECT_EQ(FMessages[0], RecordChangedText(QStringLiteral("EmploymentHistoryInfo")));
        // Their periods stay; so do the window's of the other kind.
        EXPECT_EQ(Count(started.arg(person).arg(int(c.Theirs))), 1);
        EXPECT_EQ(Count(stored.arg(person).arg(int(c.Theirs == htPlan ? htEmployment : htPlan))), 1);
        EXPECT_EQ(Count(started.arg(person).arg(int(c.Theirs == htPlan ? htEmployment : htPlan))), 0);
        // The edit is still the window's, and still refused until the periods are read anew.
        EXPECT_EQ(w.EmploymentHistory().Count(), c.Button ? 2 : 0);
        if (c.Button) {
            EXPECT_FALSE(w.EditYearsOfService());
        }
        EXPECT_EQ(Count(started.arg(person).arg(int(c.Theirs))), 1);
        // Read anew, the window stores over what it read.
        ASSERT_TRUE(w.LoadClient());
        ASSERT_TRUE(w.EditYearsOfService());
        EXPECT_EQ(Count(stored.arg(person).arg(0)), 2);
        EXPECT_EQ(Count(stored.arg(person).arg(1)), 2);
        FWindow.reset();
    }
}

// Rows the plan types, the year and the employer's answer hide and show again
// get their height on every tab: each shown row of a form is as tall as it
// needs, inside its parent.
TEST_F(MEAWindow, RowsShownAgainGetTheirHeight)
{
    FDOB = EncodeDate(1961, 6, 1); // within three years of 65 in 2024: the double-up rows show
    TfrmChildMEA& w = Open();
    w.resize(1200, 900);
    w.show();
    SetYear(2024);
    auto* pages = Find<QTabWidget>("pcMEA");
    const auto check = [&](const std::string& aStep) {
        SCOPED_TRACE(aStep);
        for (int t = 0; t < pages->count(); ++t) {
            if (!pages->isTabVisible(t))
                continue;
            pages->setCurrentIndex(t);
            QTest::qWait(30);
            for (QFormLayout* form : pages->widget(t)->findChildren<QFormLayout*>())
                ExpectShownRowsHaveTheirHeight(*form);
        }
    };
    auto* types = Find<QComboBox>("cbCalcType");
    for (const int type : {2, 0, 2, 1, 2}) {
        types->setCurrentIndex(type);
        check("plan types " + std::to_string(type));
    }
    for (const char* answer : {"rbERContributesYes", "rbERContributesNo", "rbERContributesYes"}) {
        Find<QRadioButton>(answer)->click();
        check(answer);
    }
    SetYear(2020);
    check("2020");
    SetYear(2024);
    check("2024");
}

} // namespace
