// The College Funding window offscreen over a stored client: a new client's
// defaults, the student list rules, the cost-method editors, the worked case
// typed in and shown, and its inputs back after saving and reopening.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/college/CFCalcErrorMsgs.h"
#include "calculators/college/CFCalcGrid.h"
#include "calculators/college/CFCalcOverview.h"
#include "calculators/college/CollegeFunding.h"
#include "ui/framework/BandedGridView.h"
#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/CollegePrintItems.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "calculators/college/SetupCollege.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QFile>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DateTime::EncodeDate;

class CollegeWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 1, 15)};
    int FClient = 0;
    TCollegeClientSource FSource;
    std::unique_ptr<TfrmChildCollegeFunding> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterCollegeFundingCalculator();
        CollegeSetup().CustomBaseYear = 2026;
        CollegeSetup().GridData = ccftMonthly;
        FClient = AddClient(QStringLiteral("Family"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
    }
    void TearDown() override
    {
        FWindow.reset();
        CollegeSetup().GridData = ccftMonthly;
        ClientDBTest::TearDown();
    }
    TfrmChildCollegeFunding& Open()
    {
        // As the program does: the window closes before it opens again.
        FWindow.reset();
        FWindow = std::make_unique<TfrmChildCollegeFunding>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return *FWindow;
    }
    // The worked case: manual 20,000 in 2026 dollars rising 5 %, enrolling
    // 2027-09-01 for one year, paid once a year, at 6 %.
    void TypeWorkedCase(TfrmChildCollegeFunding& w)
    {
        w.cbCostConfig->setCurrentIndex(cfcoManualEntry);
        w.edCOLA->setValue(5);
        w.edRateOfReturn->setValue(6);
        w.edDOB->setDate(QDate(2009, 6, 1)); // 18 in 2027: the entry date may be 2027-09-01
        w.edEnrollment->setDate(QDate(2027, 9, 1));
        w.edYears->setValue(1);
        w.edAnnualCost->setValue(20000);
    }
};

TEST_F(CollegeWindow, NewClientShowsOneDefaultStudent)
{
    TfrmChildCollegeFunding& w = Open();
    ASSERT_EQ(w.lstStudents->count(), 1);
    EXPECT_EQ(w.edStudentName->text(), QStringLiteral("Student Name"));
    EXPECT_EQ(w.edYears->value(), 4);
    EXPECT_EQ(w.edPercentToPay->value(), 100);
    EXPECT_EQ(w.cbCollegeType->currentData().toInt(), 1);
    EXPECT_DOUBLE_EQ(w.edRateOfReturn->value(), 7);
    EXPECT_EQ(w.cbCostConfig->currentIndex(), cfcoAverageValues);
    EXPECT_FALSE(w.btnDeleteStudent->isEnabled());
    EXPECT_FALSE(w.cbStudentCostMethod->isEnabled());
    EXPECT_FALSE(w.edAnnualCost->isEnabled());
    EXPECT_TRUE(w.cbCollegeType->isEnabled());
    EXPECT_FALSE(w.GetDataChanged());
}

TEST_F(CollegeWindow, StudentsAreAddedRenamedAndDeleted)
{
    TfrmChildCollegeFunding& w = Open();
    w.AddStudent();
    ASSERT_EQ(w.lstStudents->count(), 2);
    EXPECT_EQ(w.edStudentName->text(), QStringLiteral("Student Name #1"));
    EXPECT_TRUE(w.btnDeleteStudent->isEnabled());
    QString problem;
    EXPECT_FALSE(w.RenameStudent(QStringLiteral("student NAME"), &problem));
    EXPECT_EQ(problem, QStringLiteral("student name already exists."));
    EXPECT_FALSE(w.RenameStudent(QStringLiteral("  "), &problem));
    EXPECT_TRUE(w.RenameStudent(QStringLiteral(" Ben ")));
    EXPECT_EQ(w.lstStudents->item(1)->text(), QStringLiteral("Ben"));
    w.DeleteStudent();
    EXPECT_EQ(w.lstStudents->count(), 1);
    EXPECT_EQ(w.Calc().Students().Count(), 1);
    EXPECT_FALSE(w.btnDeleteStudent->isEnabled());
    EXPECT_TRUE(w.GetDataChanged());
}

TEST_F(CollegeWindow, CostMethodSwitchesTheEditors)
{
    TfrmChildCollegeFunding& w = Open();
    w.cbCostConfig->setCurrentIndex(cfcoManualEntry);
    EXPECT_FALSE(w.cbCollegeType->isEnabled());
    EXPECT_FALSE(w.cbStudentCostMethod->isEnabled());
    EXPECT_TRUE(w.edAnnualCost->isEnabled());
    w.cbCostConfig->setCurrentIndex(cfcoCustomizeEach);
    EXPECT_TRUE(w.cbStudentCostMethod->isEnabled());
    EXPECT_TRUE(w.cbCollegeType->isEnabled());
    w.cbStudentCostMethod->setCurrentIndex(cfmManualEntry);
    EXPECT_FALSE(w.cbCollegeType->isEnabled());
    EXPECT_TRUE(w.edAnnualCost->isEnabled());
}

// "Current Annual Cost" shows the cost the payments are made of: for a
// college type, its base-year cost grown at the COLA to today, so that the
// first year's payment is that figure grown on to the year of entry.
TEST_F(CollegeWindow, TheCurrentAnnualCostShownIsTheCostThePaymentsUse)
{
    TfrmChildCollegeFunding& w = Open();
    w.edCOLA->setValue(5);
    w.cbExpenseMethod->setCurrentIndex(cemAnnually);
    w.edDOB->setDate(QDate(2014, 6, 1));
    ASSERT_EQ(w.edEnrollment->date(), QDate(2032, 9, 1));
    w.tabMain->setCurrentIndex(1);
    const double shown = w.edAnnualCost->value();
    EXPECT_NE(shown, 20000) << "the student's unused manual cost";
    const TCollegeCashFlows& years = w.Calc().AnnualCashFlow();
    const TCollegeCashFlow* entry = nullptr;
    for (int i = 0; i < years.Count() && !entry; ++i)
        if (years[i].Expense > Currency())
            entry = &years[i];
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Year, 2032);
    // Seven increases (September 2026 to September 2032) from today's cost,
    // which the editor shows to the dollar.
    EXPECT_NEAR(entry->Expense.ToDouble(), shown * std::pow(1.05, 7), 0.5 * std::pow(1.05, 7));
    // Switching to a manual cost keeps the student's own figure.
    w.cbCostConfig->setCurrentIndex(cfcoManualEntry);
    EXPECT_DOUBLE_EQ(w.edAnnualCost->value(), 20000);
}

TEST_F(CollegeWindow, EditedBirthDateTakesTheModelsEnrollmentRule)
{
    TfrmChildCollegeFunding& w = Open();
    w.edDOB->setDate(QDate(2010, 9, 20)); // September: college at 18
    EXPECT_EQ(w.edEnrollment->date(), QDate(2028, 9, 1));
    w.edDOB->setDate(QDate(2010, 10, 2)); // October: a year later
    EXPECT_EQ(w.edEnrollment->date(), QDate(2029, 9, 1));
    EXPECT_EQ(w.Calc().Students()[0]->EnrollmentDate, static_cast<int>(EncodeDate(2029, 9, 1)));
}

TEST_F(CollegeWindow, WorkedCaseShownSavedAndReopened)
{
    {
        TfrmChildCollegeFunding& w = Open();
        TypeWorkedCase(w);
        w.tabMain->setCurrentIndex(1);
        // One page of each registered class, in page order; the messages page only with messages.
        QStringList tabs;
        for (int i = 0; i < w.tabCalcs->count(); ++i)
            tabs << w.tabCalcs->tabText(i);
        EXPECT_EQ(tabs, (QStringList{"Overview", "Chart", "Grid", "Error Messages"}));
        EXPECT_FALSE(w.tabCalcs->isTabVisible(3));
        EXPECT_TRUE(w.tabCalcs->isTabVisible(2));
        // The recommended savings in whole dollars: 1,002.28 today, 2,580.61 after the wait.
        TframeCFOverview* overview = w.Page<TframeCFOverview>();
        ASSERT_NE(overview, nullptr);
        EXPECT_FALSE(overview->TiersGroup()->isVisibleTo(overview));
        EXPECT_TRUE(overview->StartToday()->text().endsWith(QStringLiteral("1,002"))) << overview->StartToday()->text().toStdString();
        EXPECT_TRUE(overview->WaitValue()->text().endsWith(QStringLiteral("2,581"))) << overview->WaitValue()->text().toStdString();
        EXPECT_TRUE(overview->WaitCaption()->text().startsWith(QStringLiteral("Wait Before Savings: Monthly Savings Starting in One Year")));
        EXPECT_TRUE(overview->TotalExpenses()->text().endsWith(QStringLiteral("21,000"))) << overview->TotalExpenses()->text().toStdString();
        TframeCollegeGrid* grid = w.Page<TframeCollegeGrid>();
        ASSERT_NE(grid, nullptr);
        const TCollegeCashFlowDataSource& rows = grid->DataSource();
        EXPECT_EQ(rows.GetRecordCount(), 20);
        EXPECT_EQ(rows.GetValue(19, 0).toString(), QStringLiteral("9/1/2027"));
        EXPECT_DOUBLE_EQ(rows.GetValue(19, 1).toDouble(), 21000);
        EXPECT_EQ(rows.data(rows.index(19, 1), Qt::DisplayRole).toString(), QStringLiteral("21,000"));
        // The plan that waits is answered but its band never shows.
        EXPECT_FALSE(grid->Grid()->BandShown(3));
        EXPECT_TRUE(grid->Grid()->BandShown(2));
        EXPECT_EQ(grid->Grid()->BandCaption(2), QStringLiteral("Plan A - Proposed Scenario"));
        // "Export Data" writes the shown columns.
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("college.csv"));
        TframeCollegeGrid::FileNameHook() = [&file](QWidget*, const QString& aTitle) {
            EXPECT_EQ(aTitle, QStringLiteral("Save College Data"));
            return file;
        };
        EXPECT_TRUE(grid->ExportData());
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("College Expense"))) << text.left(200).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Funding")));
        TframeCollegeGrid::FileNameHook() = [](QWidget*, const QString&) { return QString(); };
        EXPECT_FALSE(grid->ExportData()) << "nothing is written when the adviser cancels";
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
            w.show();
            w.grab().save(dir + QStringLiteral("/college-calculations.png"));
            w.tabMain->setCurrentIndex(0);
            w.grab().save(dir + QStringLiteral("/college-entry.png"));
            w.tabMain->setCurrentIndex(1);
        }
        grid->AnnualValues()->setChecked(true);
        EXPECT_EQ(rows.GetRecordCount(), 2);
        EXPECT_EQ(rows.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Year"));
        EXPECT_TRUE(w.GetDataChanged());
        w.SaveClient();
        EXPECT_FALSE(w.GetDataChanged());
    }
    TfrmChildCollegeFunding& w = Open();
    EXPECT_EQ(w.cbCostConfig->currentIndex(), cfcoManualEntry);
    EXPECT_DOUBLE_EQ(w.edCOLA->value(), 5);
    EXPECT_DOUBLE_EQ(w.edRateOfReturn->value(), 6);
    EXPECT_EQ(w.edEnrollment->date(), QDate(2027, 9, 1));
    EXPECT_EQ(w.edYears->value(), 1);
    EXPECT_DOUBLE_EQ(w.edAnnualCost->value(), 20000);
    w.tabMain->setCurrentIndex(1);
    EXPECT_TRUE(w.Page<TframeCFOverview>()->StartToday()->text().endsWith(QStringLiteral("1,002"))) << w.Page<TframeCFOverview>()->StartToday()->text().toStdString();
    // The grid opens on the annual rows it was closed on.
    EXPECT_TRUE(w.Page<TframeCollegeGrid>()->AnnualValues()->isChecked());
    EXPECT_EQ(w.Page<TframeCollegeGrid>()->DataSource().GetRecordCount(), 2);
}

TEST_F(CollegeWindow, HiddenTypeIsNoLongerOffered)
{
    TfrmChildCollegeFunding& w = Open();
    const int before = w.cbCollegeType->count();
    CollegeSetup().CollegeTypes().GetByID(4)->Visible = false;
    TSetupChangedDataSet changes;
    changes.Include(scdCollegeList);
    w.SetupDataChanged(changes);
    EXPECT_EQ(w.cbCollegeType->count(), before - 1);
    EXPECT_EQ(w.cbCollegeType->findData(4), -1);
    CollegeSetup().CollegeTypes().GetByID(4)->Visible = true;
}

} // namespace

TEST_F(CollegeWindow, TheReportDataFollowTheWorkedCase)
{
    TfrmChildCollegeFunding& w = Open();
    TypeWorkedCase(w);
    ASSERT_TRUE(w.PreparePrint());
    EXPECT_EQ(w.tabMain->currentIndex(), 1);
    const TCollegePrintItems& items = w.Report().PrintItems();
    // Caption -> value of every one-pair line, and the headers in order.
    QStringList headers;
    QMap<QString, QString> values;
    for (int i = 0; i < items.Count(); ++i) {
        if (items[i].RecType < crtData)
            headers << items[i].Caption;
        else
            values.insert(items[i].Caption, items[i].Value);
    }
    EXPECT_EQ(headers, (QStringList{"Data", "General Data", "Student Data", "Student Name", "Calculations", "College Costs",
                                    "Recommended Savings Plans"}));
    EXPECT_TRUE(values.value("Total College Expenses").endsWith("21,000")) << values.value("Total College Expenses").toStdString();
    EXPECT_TRUE(values.value("Start Today: Monthly savings starting next month").endsWith("1,002")) << values.value("Start Today: Monthly savings starting next month").toStdString();
    EXPECT_TRUE(values.value("Wait Before Savings: Monthly Savings Starting in One Year").endsWith("2,581")) << values.value("Wait Before Savings: Monthly Savings Starting in One Year").toStdString();
    EXPECT_TRUE(values.value("Current Annual Cost").endsWith("20,000")) << values.value("Current Annual Cost").toStdString();
    EXPECT_EQ(values.value("Annual Increase in College Expenses"), "5%");
    EXPECT_EQ(values.value("Entry Date"), "9/1/2027");
    // Group numbers rise with each top-level header only.
    EXPECT_EQ(items[0].GroupID + 1, items[items.Count() - 1].GroupID);

    TPipelineSet pipelines;
    TReportHooks hooks;
    w.Report().AddPipelines(pipelines, hooks);
    const TDataPipeline* cash = pipelines.Find("plCollegeCashflow");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->RecordCount(), 20);
    EXPECT_EQ(cash->Value(19, "Date").toString(), "9/1/2027");
    EXPECT_DOUBLE_EQ(cash->Value(19, "Expense").toDouble(), 21000);
    EXPECT_FALSE(cash->Value(0, "Expense").isValid()) << "a month without expense prints empty";
    EXPECT_EQ(cash->Value(0, "YearsCaption").toString(), "Date");
    EXPECT_EQ(pipelines.Find("plCollegeData")->RecordCount(), items.Count());
    EXPECT_EQ(pipelines.Find("plCollegeData")->Value(0, "RecType").toInt(), int(crtHeader));

    // Annual rows print one line a calendar year under "Year".
    w.Page<TframeCollegeGrid>()->AnnualValues()->setChecked(true);
    ASSERT_TRUE(w.PreparePrint());
    EXPECT_EQ(cash->RecordCount(), 2);
    EXPECT_EQ(cash->Value(0, "YearsCaption").toString(), "Year");
    EXPECT_EQ(cash->Value(1, "Date").toString(), "2027");
}

TEST_F(CollegeWindow, InputsThatCannotBeCalculatedStopThePrintOnTheirMessages)
{
    TfrmChildCollegeFunding& w = Open();
    TypeWorkedCase(w);
    w.cbCostConfig->setCurrentIndex(cfcoCustomizeEach);
    w.cbStudentCostMethod->setCurrentIndex(cfmManualEntry);
    w.edAnnualCost->setValue(0);
    EXPECT_FALSE(w.PreparePrint());
    EXPECT_EQ(w.tabMain->currentIndex(), 1);
    EXPECT_EQ(w.tabCalcs->currentIndex(), w.tabCalcs->count() - 1);
    QTableWidget* errors = w.Page<TframeCollegeCalcErrorMsgs>()->Grid();
    ASSERT_GE(errors->rowCount(), 1);
    EXPECT_EQ(errors->item(0, 0)->text(), QStringLiteral("1"));
    bool annualCost = false;
    for (int r = 0; r < errors->rowCount(); ++r)
        annualCost = annualCost || errors->item(r, 1)->text().contains("Annual Cost is zero or less");
    EXPECT_TRUE(annualCost);
    for (int i = 0; i < w.tabCalcs->count() - 1; ++i)
        EXPECT_FALSE(w.tabCalcs->isTabVisible(i)) << i;
    // Mended inputs bring the result pages back.
    w.edAnnualCost->setValue(20000);
    EXPECT_TRUE(w.PreparePrint());
    EXPECT_EQ(w.tabCalcs->currentIndex(), 0);
}

// Every college type the list offers shows whole in its box at the window's
// own size, the longest shipped name too.
TEST_F(CollegeWindow, EveryCollegeTypeShowsWholeInItsBox)
{
    TfrmChildCollegeFunding& w = Open();
    w.cbCostConfig->setCurrentIndex(cfcoCustomizeEach);
    w.cbStudentCostMethod->setCurrentIndex(cfmAverageValues);
    w.show();
    QApplication::processEvents();
    QComboBox& box = *w.cbCollegeType;
    ASSERT_GT(box.count(), 1);
    for (int i = 0; i < box.count(); ++i) {
        box.setCurrentIndex(i);
        QApplication::processEvents();
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.currentText = box.currentText();
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
        EXPECT_GE(field.width(), box.fontMetrics().horizontalAdvance(box.currentText())) << box.currentText().toStdString();
    }
    // Nor is the box itself cut by its group.
    EXPECT_TRUE(box.parentWidget()->contentsRect().contains(box.geometry()));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(dir + QStringLiteral("/college-types.png"));
}
