// The College Funding window offscreen over a stored client: a new client's
// defaults, the student list rules, the cost-method editors, the worked case
// typed in and shown, and its inputs back after saving and reopening.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/college/CollegeFunding.h"
#include "calculators/college/CollegeFundingClass.h"
#include "calculators/college/SetupCollege.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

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
        FClient = AddClient(QStringLiteral("Family"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
    }
    void TearDown() override
    {
        FWindow.reset();
        ClientDBTest::TearDown();
    }
    TfrmChildCollegeFunding& Open()
    {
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
        EXPECT_TRUE(w.lblPlanA->text().contains(QStringLiteral("1,002.28"))) << w.lblPlanA->text().toStdString();
        EXPECT_TRUE(w.lblPlanB->text().contains(QStringLiteral("2,580.61"))) << w.lblPlanB->text().toStdString();
        EXPECT_TRUE(w.lblPlanB->text().startsWith(QStringLiteral("Wait Before Savings: Monthly Savings Starting in One Year")));
        EXPECT_EQ(w.grdCashFlow->rowCount(), 20);
        EXPECT_EQ(w.grdCashFlow->item(19, 0)->text(), QStringLiteral("9/1/2027"));
        EXPECT_TRUE(w.grdCashFlow->item(19, 1)->text().contains(QStringLiteral("21,000.00")));
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
            w.show();
            w.grab().save(dir + QStringLiteral("/college-calculations.png"));
            w.tabMain->setCurrentIndex(0);
            w.grab().save(dir + QStringLiteral("/college-entry.png"));
            w.tabMain->setCurrentIndex(1);
        }
        w.rbAnnual->setChecked(true);
        EXPECT_EQ(w.grdCashFlow->rowCount(), 2);
        EXPECT_EQ(w.grdCashFlow->horizontalHeaderItem(0)->text(), QStringLiteral("Year"));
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
    EXPECT_TRUE(w.lblPlanA->text().contains(QStringLiteral("1,002.28")));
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
