// The Social Security window as the user reaches it: the ribbon button on a
// loaded client, the client's page, then the scenario search.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSCalcScenarios.h"
#include "calculators/socialsecurity/SSDataPerson.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"
#include "database/master/dmMaster.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/AgentAccounts.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/report/print/ZARQPrint.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <functional>

TEST(SSShellTest, TheRibbonOpensTheWindowOnTheLoadedClientAndItsSearchRunsThere)
{
    ShellForgetLogin();
    if (CalcFormClassList().IndexOf(&TfrmEstSocialSecurity::ClassInfo()) < 0)
        RegisterSocialSecurityCalculator();

    const QString path = ShellClientDBWithAdministrator(QStringLiteral("socialsecurity/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);

    auto* window = ShellOpenFromRibbon<TfrmEstSocialSecurity>(*master, "TfrmEstSocialSecurity");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    ASSERT_NE(window->Calc(), nullptr);
    TfrmSocialSecurityCalc& body = *window->Calc();

    // The client's birth date and benefit, typed on the client's page.
    body.ShowPage(&TfrmSSClient::Class());
    auto* client = body.Pages().Get<TfrmSSClient>();
    ASSERT_NE(client, nullptr);
    auto* dob = client->findChild<QDateEdit*>(QStringLiteral("dbdteDOB"));
    auto* pia = client->findChild<QDoubleSpinBox*>(QStringLiteral("dbcurSSIncomeFRA"));
    ASSERT_TRUE(dob && pia);
    // As the user leaves each field.
    dob->setDate(QDate(1966, 4, 20));
    emit dob->editingFinished();
    pia->setValue(2100);
    emit pia->editingFinished();
    ShellSpin(400);

    body.ShowPage(&TfrmSSCalcScenarios::Class());
    auto* page = body.Pages().Get<TfrmSSCalcScenarios>();
    ASSERT_NE(page, nullptr);
    ShellSpin(120000, [&] { return !page->Polling() && !body.Calcs().Calculating(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->ShowingProgress());
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-ss-scenarios.png"));
    }
    body.ShowPage(&TfrmSSClient::Class());
    if (!dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-ss-client.png"));
    }
    body.ShowPage(&TfrmSSCalcScenarios::Class());
    ASSERT_GT(body.Calcs().GeneratedScenarios().Count(), 1);
    ASSERT_NE(body.Calcs().GeneratedScenarios().HighestIncome(), nullptr);
    EXPECT_GT(body.Calcs().GeneratedScenarios().HighestIncome()->LifetimeIncome(), 0);
    EXPECT_EQ(page->ScenarioList()->rowCount(), body.Calcs().GeneratedScenarios().Count());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();


    // The print window lists the window's reports and writes them to a PDF file.
    master->Print()->RequestPrint();
    TfrmZARQPrint* print = master->Print()->PrintWindow();
    ASSERT_NE(print, nullptr);
    for (const char* id : {"1386", "1387", "1389", "1388", "1391", "1394"})
        ASSERT_NE(print->FindNodeByReportID(QString::fromLatin1(id)), nullptr) << id;
    // Nothing picked: the compare page and the income grids would print nothing, so they are not offered.
    for (const char* id : {"1392", "1400", "1401"})
        EXPECT_EQ(print->FindNodeByReportID(QString::fromLatin1(id)), nullptr) << id;
    for (const char* id : {"1386", "1387", "1389", "1388", "1391", "1394"})
        if (!print->IsNodeSelected(print->FindNodeByReportID(QString::fromLatin1(id))))
            print->ClickRow(print->FindNodeByReportID(QString::fromLatin1(id)));
    if (!dir.isEmpty()) {
        ShellSpin(300);
        master->grab().save(dir + QStringLiteral("/shell-ss-print.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("socialsecurity.pdf"));
    print->Prompts.SavePDFFileName = [&pdf](const QString&, const QString&) { return pdf; };
    print->Prompts.OpenPath = [](const QString&) {};
    print->UpdateSelectedOutput(trooPDF);
    print->btnPrintClick();
    ASSERT_TRUE(print->HasArchive());
    QStringList texts;
    for (const TArchivePage& page : print->Archive().Pages)
        texts << page.Texts();
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Full Retirement Age (FRA)", "4/20/1966", "$2,100", "Highest Lifetime Income",
                                 "This is a estimated projection based on data entered", "Deciding on a Social Security Strategy",
                                 "Pre-Retirement Deduction", "Definitions are from the Social Security Adminsitration website."})
        EXPECT_TRUE(all.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(all.contains(QStringLiteral("Scenario Compare"))) << "nothing was picked for comparison, so no compare page";
    EXPECT_TRUE(QFile::exists(pdf));
    if (!dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-ss-print.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-ss-print.pdf"));
    }
    master->ShowBackstage(false);
    ShellSpin(200);

    // Closed and opened again, the window reads the typed inputs back.
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmEstSocialSecurity>(*master, "TfrmEstSocialSecurity");
    ASSERT_NE(again, nullptr);
    auto* client2 = again->Calc()->Pages().Get<TfrmSSClient>();
    ASSERT_NE(client2, nullptr);
    EXPECT_EQ(client2->findChild<QDateEdit*>(QStringLiteral("dbdteDOB"))->date(), QDate(1966, 4, 20));
    EXPECT_EQ(client2->findChild<QDoubleSpinBox*>(QStringLiteral("dbcurSSIncomeFRA"))->value(), 2100);
    master.reset();
}
