// Published figures as an adviser meets them: the paycheck, RMD and interest
// calculators opened from the ribbon on the loaded client, worked with the
// editors, printed to PDF and the pages read back.
//   Paycheck: 2,307.69 every two weeks, Form W-4 of 2020 or later, married
//     filing jointly: 109.23 (IRS Publication 15-T, 2026, Worksheet 1A).
//   RMD: 500,000 at 73 on the Uniform Lifetime divisor 26.5 (Publication
//     590-B) is 18,867.92, $18,868 on screen and on paper.
//   Loan: 200,000 at 6 % APR for 30 years pays 1,199.10 a month (12 CFR
//     1026.22: the monthly rate is the APR / 12).
//   The paycheck's pay reaches the Social Security window with its periods,
//   and the college cost shown is the one the payments grow from.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "calculators/college/CollegeFunding.h"
#include "calculators/college/CollegeFundingClass.h"
#include "calculators/interest/InterestCalculator.h"
#include "calculators/paycheck/PayCalcsFrame.h"
#include "calculators/paycheck/PaycheckDataFrame.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "calculators/rmd/RMDCalculatorForm.h"
#include "calculators/socialsecurity/SSDataPerson.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/rmd/RMDAccount.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

int StoreBiweeklyEmployer()
{
    const int id = static_cast<int>(DBAccess().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
    {
        auto tx = DBAccess().CreateTransaction(false);
        TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, 'Harbor County')");
        q.ParamByName("id").SetInteger(id);
        q.Execute();
        tx->Commit();
    }
    TEmployer er;
    dmEmployer().LoadEmployer(id, er);
    er.EmployerID = id;
    er.EmployerName = QStringLiteral("Harbor County");
    er.EditorMode = eemAdvanced;
    er.SetPayPerYear(26);
    er.SetWithholdingTable(wtBiWeekly);
    dmEmployer().SaveEmployer(er);
    return id;
}

void Shot(TfrmMaster& aMaster, const char* aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aMaster.grab().save(QDir(dir).filePath(QLatin1String(aName)));
    }
}

template <class T>
T* Child(QWidget* aWindow, const char* aName)
{
    return aWindow->findChild<T*>(QString::fromLatin1(aName));
}

void TypeSpin(QWidget* aWindow, const char* aName, double aValue)
{
    auto* e = Child<QDoubleSpinBox>(aWindow, aName);
    ASSERT_NE(e, nullptr) << aName;
    e->setValue(aValue);
    emit e->editingFinished();
}

} // namespace

TEST(CalculatorFiguresShellTest, PublishedFiguresShowAndPrintFromTheRibbon)
{
    ShellForgetLogin();
    RegisterCollegeFundingCalculator();
    ShellClientDBWithAdministrator(QStringLiteral("figures/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_GT(dmMaster().ClientID(), 0);
    const int employer = StoreBiweeklyEmployer();
    master->EmployerFileChanged(-1);
    QTemporaryDir out;

    // Paycheck: married filing jointly.
    auto* pay = ShellOpenFromRibbon<TfrmPayCalc>(*master, "TfrmPayCalc");
    ASSERT_NE(pay, nullptr);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pay->parentWidget()))
        sub->showMaximized();
    TframePaycheckData& data = pay->DataFrame();
    data.cbEmployer->setCurrentIndex(data.cbEmployer->findData(employer));
    emit data.cbEmployer->activated(data.cbEmployer->currentIndex());
    data.deDOB->SetDate(QDate(1975, 4, 2));
    data.deDOB->Validate();
    data.curIncome->setText(QStringLiteral("2307.69"));
    data.curIncome->Validate();
    // A Form W-4 of 2020 or later.
    if (data.chkPre2020W4->isVisibleTo(pay) && data.chkPre2020W4->isChecked())
        data.chkPre2020W4->click();
    ASSERT_FALSE(pay->PayCalcs().Paycheck(csClient, pitCurrent).FedUsePre2020W4());
    // Step 2 (multiple jobs or a spouse who works) not checked.
    if (data.chkMultipleJobs->isChecked())
        data.chkMultipleJobs->click();
    ASSERT_FALSE(pay->PayCalcs().Paycheck(csClient, pitCurrent).FedMultipleJobs());
    const auto choose = [&data](const char* aStatus) {
        const int index = data.cbFedStatus->findText(QString::fromLatin1(aStatus));
        EXPECT_GE(index, 0) << aStatus;
        data.cbFedStatus->setCurrentIndex(index);
        emit data.cbFedStatus->activated(index);
        ShellSpin(300);
    };
    TPaycheck& current = pay->PayCalcs().Paycheck(csClient, pitCurrent);
    // Single: 51,399.94 a year after line 1g, 1,240 + 12 % over 19,900 = 5,019.99 / 26.
    choose("Single");
    EXPECT_EQ(current.FedStatus(), QStringLiteral("S"));
    EXPECT_EQ(current.FedTaxCalc(), Currency(193.08));
    EXPECT_EQ(pay->CalcsFrame().ValueLabel(TframePayCalcs::rFedStatus, pcsCurrent)->text(), QStringLiteral("S"));
    choose("Married");
    ASSERT_TRUE(pay->CalcsShown()) << pay->ErrorMessages().join('\n').toStdString();
    EXPECT_EQ(current.FedStatus(), QStringLiteral("M"));
    EXPECT_EQ(current.FedTaxCalc(), Currency(109.23));
    EXPECT_EQ(pay->CalcsFrame().ValueLabel(TframePayCalcs::rFedStatus, pcsCurrent)->text(), QStringLiteral("M"));
    Shot(*master, "figures-paycheck.png");
    const QString payText = ShellPrintToPdf(*master, "1341", out.filePath(QStringLiteral("figures-paycheck.pdf")));
    for (const char* expected : {"Multiple Jobs/Spouse Works No", "W-4 Status Married", "Federal Taxes 109.23"})
        EXPECT_TRUE(payText.contains(QString::fromUtf8(expected))) << expected << "\n" << payText.toStdString();
    master->SaveClientData(false);
    master->CloseChildren();

    // The Social Security window reads that pay with its 26 periods: 60,000 a year.
    auto* ss = ShellOpenFromRibbon<TfrmEstSocialSecurity>(*master, "TfrmEstSocialSecurity");
    ASSERT_NE(ss, nullptr);
    ASSERT_NE(ss->Calc(), nullptr);
    ss->Calc()->ShowPage(&TfrmSSClient::Class());
    auto* ssClient = ss->Calc()->Pages().Get<TfrmSSClient>();
    ASSERT_NE(ssClient, nullptr);
    auto* periods = Child<QSpinBox>(ssClient, "dbspnPayPerYear");
    auto* earnings = Child<QDoubleSpinBox>(ssClient, "dbcurIncome");
    ASSERT_TRUE(periods && earnings);
    EXPECT_EQ(periods->value(), 26);
    EXPECT_DOUBLE_EQ(earnings->value(), 2307.69);
    Shot(*master, "figures-ss.png");
    master->CloseChildren();

    // College: the student born 1 Jun 2014, costs rising 5 % a year.
    auto* college = ShellOpenFromRibbon<TfrmChildCollegeFunding>(*master, "TfrmChildCollegeFunding");
    ASSERT_NE(college, nullptr);
    college->cbCostConfig->setCurrentIndex(cfcoAverageValues);
    college->edCOLA->setValue(5);
    college->cbExpenseMethod->setCurrentIndex(cemAnnually);
    college->edDOB->setDate(QDate(2014, 6, 1));
    ASSERT_EQ(college->edEnrollment->date(), QDate(2032, 9, 1));
    college->tabMain->setCurrentIndex(1);
    const double shownCost = college->edAnnualCost->value();
    const TCollegeCashFlows& years = college->Calc().AnnualCashFlow();
    double cost2032 = 0;
    for (int i = 0; i < years.Count(); ++i)
        if (years[i].Year == 2032)
            cost2032 = years[i].Expense.ToDouble();
    // Each September 1 from today's to 2032's raises the cost shown by 5 %.
    const QDate today = QDate::currentDate();
    const int increases = 2032 - today.year() + (today < QDate(today.year(), 9, 1) ? 1 : 0);
    EXPECT_NEAR(cost2032, shownCost * std::pow(1.05, increases), 0.5 * std::pow(1.05, increases))
        << shownCost << " " << cost2032;
    college->tabMain->setCurrentIndex(0);
    Shot(*master, "figures-college.png");
    const QString collegeText = ShellPrintToPdf(*master, "1306", out.filePath(QStringLiteral("figures-college.pdf")));
    EXPECT_TRUE(collegeText.contains(QStringLiteral("College Funding"))) << collegeText.toStdString();
    master->CloseChildren();

    // RMD at 73, no beneficiary.
    auto* rmd = ShellOpenFromRibbon<TfrmRMDCalculator>(*master, "TfrmRMDCalculator");
    ASSERT_NE(rmd, nullptr);
    auto* dob = Child<QDateEdit>(rmd, "edtDOB");
    ASSERT_NE(dob, nullptr);
    dob->setDate(QDate(QDate::currentDate().year() - 73, 3, 10));
    emit dob->editingFinished();
    Child<QCheckBox>(rmd, "chkHasBene")->setChecked(false);
    TypeSpin(rmd, "edtActValue", 500000);
    EXPECT_EQ(rmd->Account().GetYear(0).StdRMD.RMD, Currency(18867.92));
    EXPECT_EQ(Child<QLabel>(rmd, "lblRMDValue")->text(), QStringLiteral("$18,868"));
    Shot(*master, "figures-rmd.png");
    const QString rmdText = ShellPrintToPdf(*master, "1300", out.filePath(QStringLiteral("figures-rmd.pdf")));
    EXPECT_TRUE(rmdText.contains(QStringLiteral("18,868"))) << rmdText.toStdString();
    EXPECT_FALSE(rmdText.contains(QStringLiteral("18,867")));
    master->SaveClientData(false);
    master->CloseChildren();

    // A 30-year loan.
    auto* loan = ShellOpenFromRibbon<TfrmChildInterest>(*master, "TfrmChildInterest");
    ASSERT_NE(loan, nullptr);
    loan->cbTypeOfFund->setCurrentIndex(loan->cbTypeOfFund->findData(int(tofLoan)));
    emit loan->cbTypeOfFund->activated(loan->cbTypeOfFund->currentIndex());
    loan->cbCalculation->setCurrentIndex(loan->cbCalculation->findData(int(cifAmountOfDeposit)));
    emit loan->cbCalculation->activated(loan->cbCalculation->currentIndex());
    const auto type = [](TZARQNumberEdit* aEdit, double aValue) {
        aEdit->setText(QString::number(aValue, 'f', 2));
        aEdit->Validate();
    };
    type(loan->edPresentValue, 200000);
    type(loan->edInterestRate, 6);
    type(loan->edNumberOfYears, 30);
    type(loan->edDepositsAYear, 12);
    type(loan->edFutureValue, 0);
    ShellSpin(300);
    EXPECT_TRUE(loan->lblResult->text().endsWith(QStringLiteral("1,199.10"))) << loan->lblResult->text().toStdString();
    Shot(*master, "figures-loan.png");
    const QString loanText = ShellPrintToPdf(*master, "1166", out.filePath(QStringLiteral("figures-loan.pdf")));
    for (const char* expected :
         {"Hypothetical Loan Illustration", "Interest Rate", "1,199.10", "annual percentage rate", "Loan Balance"})
        EXPECT_TRUE(loanText.contains(QString::fromUtf8(expected))) << expected << "\n" << loanText.toStdString();
    EXPECT_FALSE(loanText.contains(QStringLiteral("stream of hypothetical distributions")));
    master->SaveClientData(false);
    master->CloseChildren();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
