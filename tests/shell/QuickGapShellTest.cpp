// The Quick Gap as an adviser reaches it: the federal couple of the sample
// households stored as a client and loaded, the window opened from its
// ribbon button, a pay edit saved, and its pages printed to PDF.

#include "ShellCalculatorSteps.h"
#include "ShellTestEnvironment.h"

#include "../engine/projection/households/SampleHouseholds.h"

#include "database/master/dmMaster.h"
#include "platform/firebird/FBDataSet.h"
#include "foundation/types/Clock.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/windows/QuickGap.h"
#include "shell/MainForm.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(QuickGapShellTest, TheStoredCoupleOpensFromTheRibbonIsEditedSavedAndPrinted)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreFederalCouple(QStringLiteral("quickgap/ZARQClientData.FDB"));
    QStringList errors;
    auto master = std::make_unique<TfrmMaster>();
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    master->Prompts.EndProgram = [](int) {};
    master->resize(1500, 950);
    master->show();
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    ShellSpin(300);
    master->ShowBackstage(false);
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");

    auto* qg = ShellOpenFromRibbon<TfrmQuickGap>(*master, "TfrmQuickGap");
    ASSERT_NE(qg, nullptr) << "the ribbon's button opens the Quick Gap on the loaded client";
    ShellSpin(400);
    TQGPersonDataFields* pat = qg->DataEntry().PersonColumn(csClient);
    ASSERT_NE(pat, nullptr);
    EXPECT_EQ(pat->DOBEditor()->Date(), QDate(1964, 12, 10));
    EXPECT_FALSE(qg->DataEntry().isHidden());
    EXPECT_TRUE(qg->ErrorGroup()->isHidden());
    EXPECT_GT(qg->CalcTabs()->count(), 0);
    ASSERT_NE(qg->LastCalcPage(), nullptr) << "the shown tab's page is built once the window has settled";
    if (!shots.isEmpty())
        master->grab().save(shots + QStringLiteral("/shell-quickgap.png"));

    pat->PaycheckEditor()->SetValue(10500);
    ShellSpin(100);
    EXPECT_TRUE(qg->GetDataChanged());
    master->SaveClientData(false);
    EXPECT_FALSE(qg->GetDataChanged());
    EXPECT_EQ(dmMaster().dsqClient().FieldByName(QStringLiteral("PaycheckValue")).AsInteger(), 10500);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("quickgap.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1610", pdf);
    for (const char* expected : {"Gap Analysis Report", "Pat", "Sam"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\n" << printed.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    if (!shots.isEmpty()) {
        QFile::remove(shots + QStringLiteral("/shell-quickgap.pdf"));
        QFile::copy(pdf, shots + QStringLiteral("/shell-quickgap.pdf"));
        for (int i = 1; i < qg->CalcTabs()->count() && i < 4; ++i) {
            qg->CalcTabs()->setCurrentIndex(i);
            ShellSpin(300);
            master->grab().save(shots + QStringLiteral("/shell-quickgap-tab%1.png").arg(i));
        }
        qg->MainPages()->setCurrentIndex(1);
        ShellSpin(300);
        master->grab().save(shots + QStringLiteral("/shell-quickgap-accounts.png"));
    }
    master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
    ShellSpin(200);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
