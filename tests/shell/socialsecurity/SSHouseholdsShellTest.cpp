// The Social Security window walked on a stored client with stored earnings:
// five scenarios picked and compared, a new search cancelled, the compare and
// income grid reports printed; then the ex-spouse and the widow households
// searched and printed.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSCalcCompare.h"
#include "calculators/socialsecurity/SSCalcScenarios.h"
#include "calculators/socialsecurity/SSDataPerson.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Shot(QWidget& aWidget, const QString& aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aWidget.grab().save(QDir(dir).filePath(aName));
    }
}

TfrmSSCalcScenarios& RunSearch(TfrmSocialSecurityCalc& aBody)
{
    aBody.ShowPage(&TfrmSSCalcScenarios::Class());
    auto* page = aBody.Pages().Get<TfrmSSCalcScenarios>();
    EXPECT_NE(page, nullptr);
    ShellSpin(120000, [&] { return !page->Polling() && !aBody.Calcs().Calculating(); });
    QCoreApplication::processEvents();
    return *page;
}

// Prints the ids given (and whatever the window chose) to a PDF; the printed texts.
QString PrintReports(TfrmMaster& aMaster, const QStringList& aIDs, const QString& aPdf)
{
    ShellSpin(300);
    aMaster.Print()->RequestPrint();
    TfrmZARQPrint* print = aMaster.Print()->PrintWindow();
    if (!print)
        return {};
    for (const QString& id : aIDs) {
        QTreeWidgetItem* node = print->FindNodeByReportID(id);
        EXPECT_NE(node, nullptr) << id.toStdString();
        if (node && !print->IsNodeSelected(node))
            print->ClickRow(node);
    }
    print->Prompts.SavePDFFileName = [aPdf](const QString&, const QString&) { return aPdf; };
    print->Prompts.OpenPath = [](const QString&) {};
    print->UpdateSelectedOutput(trooPDF);
    print->btnPrintClick();
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(QDir(dir).filePath(QFileInfo(aPdf).fileName()));
        QFile::copy(aPdf, QDir(dir).filePath(QFileInfo(aPdf).fileName()));
    }
    QStringList texts;
    if (print->HasArchive())
        for (const TArchivePage& page : print->Archive().Pages)
            texts << page.Texts();
    aMaster.ShowBackstage(false);
    return texts.join(QLatin1Char('\n')).simplified();
}

void Choose(QComboBox* aBox, int aData)
{
    aBox->setCurrentIndex(aBox->findData(aData));
    emit aBox->activated(aBox->currentIndex());
}

void Type(QAbstractSpinBox* aEditor, double aValue)
{
    if (auto* d = qobject_cast<QDoubleSpinBox*>(aEditor))
        d->setValue(aValue);
    else if (auto* s = qobject_cast<QSpinBox*>(aEditor))
        s->setValue(static_cast<int>(aValue));
    emit aEditor->editingFinished();
}

} // namespace

TEST(SSHouseholdsShellTest, StoredEarningsFiveComparedACancelledSearchAndTheExSpouseAndWidowHouseholds)
{
    ShellForgetLogin();
    if (CalcFormClassList().IndexOf(&TfrmEstSocialSecurity::ClassInfo()) < 0)
        RegisterSocialSecurityCalculator();
    ShellClientDBWithAdministrator(QStringLiteral("sshouseholds/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());

    auto* window = ShellOpenFromRibbon<TfrmEstSocialSecurity>(*master, "TfrmEstSocialSecurity");
    ASSERT_NE(window, nullptr);
    TfrmSocialSecurityCalc* body = window->Calc();
    ASSERT_NE(body, nullptr);

    // The client's earnings history, typed and stored with the client.
    body->ShowPage(&TfrmSSClient::Class());
    auto* client = body->Pages().Get<TfrmSSClient>();
    ASSERT_NE(client, nullptr);
    auto* dob = client->findChild<QDateEdit*>(QStringLiteral("dbdteDOB"));
    dob->setDate(QDate(1964, 3, 12));
    emit dob->editingFinished();
    Choose(client->findChild<QComboBox*>(QStringLiteral("dbicbBenefitMethod")), ssbmHistoricalIncome);
    Type(client->findChild<QSpinBox*>(QStringLiteral("dbspnSSEarningsStartYear")), 1990);
    Type(client->findChild<QSpinBox*>(QStringLiteral("dbspnSSEarningsEndYear")), 2025);
    QTableWidget* grid = client->EarningsGrid();
    ASSERT_EQ(grid->rowCount(), 2025 - 1990 + 1);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->item(r, 3)->setText(QString::number(30000 + 1000 * r));
    ShellSpin(400);
    Shot(*master, QStringLiteral("shell-ss-earnings.png"));
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    window = ShellOpenFromRibbon<TfrmEstSocialSecurity>(*master, "TfrmEstSocialSecurity");
    ASSERT_NE(window, nullptr);
    body = window->Calc();
    client = body->Pages().Get<TfrmSSClient>();
    ASSERT_EQ(client->Earnings().size(), 36U) << "the stored earnings come back";
    EXPECT_EQ(client->Earnings().at(2000), Currency(40000));

    // Five scenarios picked and compared.
    TfrmSSCalcScenarios& scenarios = RunSearch(*body);
    const int found = body->Calcs().GeneratedScenarios().Count();
    ASSERT_GE(found, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(scenarios.SetCompare(i, true));
    EXPECT_EQ(body->Calcs().SavedScenarios().Count(), 5);
    Shot(*master, QStringLiteral("shell-ss-picked.png"));
    body->ShowPage(&TfrmSSCalcCompare::Class());
    ShellSpin(300);
    auto* compare = body->Pages().Get<TfrmSSCalcCompare>();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->CompareGrid()->Bands().size(), 5U);
    EXPECT_EQ(compare->DescriptionTitles().size(), 5);
    Shot(*master, QStringLiteral("shell-ss-compare.png"));
    if (auto* tabs = compare->findChild<QTabWidget*>(QStringLiteral("lgCalcs"))) {
        tabs->setCurrentIndex(1);
        compare->CompareGrid()->SetBandHidden(compare->CompareGrid()->Bands()[1].ID, true);
        Shot(*master, QStringLiteral("shell-ss-compare-grid.png"));
        compare->CompareGrid()->SetBandHidden(compare->CompareGrid()->Bands()[1].ID, false);
        tabs->setCurrentIndex(0);
    }

    // A changed input starts a new search; Cancel stops it and the page stays usable.
    body->ShowPage(&TfrmSSClient::Class());
    Type(client->findChild<QDoubleSpinBox*>(QStringLiteral("dbspnLifeExpectAge")), 88);
    ShellSpin(300);
    body->ShowPage(&TfrmSSCalcScenarios::Class());
    ASSERT_TRUE(scenarios.ShowingProgress()) << "the search runs in the background";
    Shot(*master, QStringLiteral("shell-ss-searching.png"));
    scenarios.CancelButton()->click();
    EXPECT_FALSE(scenarios.ShowingProgress());
    EXPECT_FALSE(body->Calcs().Calculating());
    EXPECT_TRUE(scenarios.ErrorText().contains(QStringLiteral("stopped")));
    EXPECT_FALSE(scenarios.ShowingProgress());
    body->ShowPage(&TfrmSSClient::Class());
    Type(client->findChild<QDoubleSpinBox*>(QStringLiteral("dbspnLifeExpectAge")), 90);
    ShellSpin(300);
    RunSearch(*body);
    ASSERT_GE(body->Calcs().GeneratedScenarios().Count(), 5);
    for (int i = 0; i < 5; ++i)
        scenarios.SetCompare(i, true);
    ASSERT_EQ(body->Calcs().SavedScenarios().Count(), 5);

    QTemporaryDir out;
    const QString compared = PrintReports(*master, {QStringLiteral("1392"), QStringLiteral("1400"), QStringLiteral("1401")},
                                          out.filePath(QStringLiteral("shell-ss-compare.pdf")));
    for (const char* expected : {"Scenario Compare", "Social Security Income by Scenario", "Social Security Accumulated Income by Scenario"})
        EXPECT_TRUE(compared.contains(QString::fromLatin1(expected))) << expected << "\n" << compared.left(2000).toStdString();

    // The ex-spouse household, then the widow household: each searched and printed.
    // Half the ex-spouse's 9,000 is above the client's own benefit; the deceased spouse's 2,400 is not.
    const auto household = [&](const char* aBox, const char* aPIA, double aAmount, const QString& aPdf) {
        body->ShowPage(&TfrmSSClient::Class());
        auto* include = client->findChild<QCheckBox*>(QStringLiteral("dbchkIncludeSpouseSS"));
        if (include->isChecked())
            include->click();
        for (const char* other : {"dbchkHasExSpouseBenes", "dbchkHasWidowBenes"}) {
            auto* box = client->findChild<QCheckBox*>(QString::fromLatin1(other));
            if (box->isChecked() != (QLatin1String(other) == QLatin1String(aBox)))
                box->click();
        }
        ShellSpin(100);
        Type(client->findChild<QDoubleSpinBox*>(QString::fromLatin1(aPIA)), aAmount);
        ShellSpin(300);
        Shot(*master, QFileInfo(aPdf).baseName() + QStringLiteral(".png"));
        TfrmSSCalcScenarios& page = RunSearch(*body);
        EXPECT_FALSE(page.ShowingProgress());
        EXPECT_GT(body->Calcs().GeneratedScenarios().Count(), 0);
        Shot(*master, QFileInfo(aPdf).baseName() + QStringLiteral("-scenarios.png"));
        const QString printed = PrintReports(*master, {}, aPdf);
        EXPECT_TRUE(printed.contains(QStringLiteral("Highest Lifetime Income"))) << aBox << "\n" << printed.left(2000).toStdString();
        return body->Calcs().GeneratedScenarios().Count();
    };
    const int exSpouse = household("dbchkHasExSpouseBenes", "dbcurExSpousePIA", 9000, out.filePath(QStringLiteral("shell-ss-exspouse.pdf")));
    // Filing for the own benefit files for the divorced spouse's too: the best claims both at once.
    if (const TSSScenario* best = body->Calcs().GeneratedScenarios().HighestIncome()) {
        const TSSAction* own = best->Client().Actions().GetActionByType(ssaFile);
        const TSSAction* excess = best->Client().Actions().GetActionByType(ssaSpousal);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(excess, nullptr);
        EXPECT_EQ(excess->Date(), own->Date());
    } else
        ADD_FAILURE() << "no best scenario in the ex-spouse household";
    const int widow = household("dbchkHasWidowBenes", "dbcurPredeceasedPIA", 2400, out.filePath(QStringLiteral("shell-ss-widow.pdf")));
    EXPECT_GT(exSpouse, 0);
    EXPECT_GT(widow, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master.reset();
}
