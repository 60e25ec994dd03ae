// The Asset Allocation as the adviser reaches it: its ribbon button on a loaded
// client, the questionnaire answered, the recommended portfolio shown, printed
// through the print window, saved through the main window and read back after
// closing.

#include "../../database/access/ClientDBFixture.h"
#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "calculators/asset_allocation/AAPortfolioOptions.h"
#include "calculators/asset_allocation/AAQuestionnaireFrame.h"
#include "calculators/asset_allocation/AssetAllocConfig.h"
#include "calculators/asset_allocation/AssetAllocate.h"
#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "database/master/dmMaster.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

TEST(AssetAllocShellTest, RibbonButtonAnswersTheQuestionnaireOfTheLoadedClient)
{
    ShellForgetLogin();
    RegisterAssetAllocationCalculator();
    const QString db = QDir(TestRunFolder()).filePath(QStringLiteral("aashell/ASSETALLOCATION.FDB"));
    QFile::remove(db);
    TdmAssetAllocate::CreateAssetAllocDatabase(EmbeddedParams(db), AssetAllocSourceFolder());
    QTemporaryDir custom;
    auto dm = std::make_unique<TdmAssetAllocate>();
    dm->SetConnectParams(EmbeddedParams(db));
    dm->SetCustomFolder(custom.path());
    dm->OpenConnection(true);
    InstalldmAssetAllocate(std::move(dm));
    QStringList errors;
    const auto showError = TfrmChildAssetAllocate::ShowError;
    TfrmChildAssetAllocate::ShowError = [&errors](QWidget*, const QString&, const QString& aText) { errors << aText; };

    ShellClientDBWithAdministrator(QStringLiteral("aa/ZARQClientData.FDB"));
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    ASSERT_GT(dmMaster().ClientID(), 0);
    AssetAllocConfig().QuestionnaireMethod = aaqmAllQuestions;

    auto* window = ShellOpenFromRibbon<TfrmChildAssetAllocate>(*master, "TfrmChildAssetAllocate");
    ASSERT_NE(window, nullptr) << "the ribbon's button opens the calculator on the loaded client";
    ASSERT_NE(window->Questionnaire(), nullptr) << "the settings' questionnaire is open";
    EXPECT_EQ(window->QuestionnaireID(), 10);
    TframeAAQuestionnaire& q = window->Questions();
    ASSERT_EQ(q.RowCount(), 6);
    // C, C, C, C, B, B: 4 + 4 + 4 + 4 + 3 + 3 = 22, the "Growth" portfolio.
    for (int row = 0; row < 4; ++row)
        q.ChooseAnswer(row, 2);
    q.ChooseAnswer(4, 1);
    q.ChooseAnswer(5, 1);
    ASSERT_TRUE(q.QuestionnaireCompleted());
    window->NextPage();
    EXPECT_EQ(window->PageNu(), window->PortfolioPage());
    EXPECT_EQ(window->Portfolio().lliScore->text(), QStringLiteral("22"));
    EXPECT_EQ(window->Portfolio().lliPortfolio->text(), QStringLiteral("Growth [20 to 25]"));
    ShellSpin(300);
    EXPECT_TRUE(window->PrintAvailable()) << "once shown";
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        master->grab().save(dir + QStringLiteral("/shell-assetalloc.png"));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("aa.pdf"));
    const QString printed = ShellPrintToPdf(*master, "1162", pdf);
    for (const char* expected : {"Asset Allocation", "Investor Risk Profile", "Which matters most to you?",
                                 "Questionnaire Score", "22", "Growth", "Large-Cap Stock Index Fund", "40%"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/shell-assetalloc.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/shell-assetalloc.pdf"));
    }

    ShellSpin(200);
    master->SaveClientData(false);
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    ASSERT_TRUE(master->CalculatorList(false).empty());
    auto* again = ShellOpenFromRibbon<TfrmChildAssetAllocate>(*master, "TfrmChildAssetAllocate");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->QuestionnaireID(), 10);
    EXPECT_EQ(again->ClientAnswers().size(), 6) << again->ClientAnswers().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(again->Questions().ChosenAnswer(0), 2);
    EXPECT_EQ(again->Questions().ChosenAnswer(5), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
    AssetAllocConfig().QuestionnaireMethod = aaqmSingleQuestion;
    TfrmChildAssetAllocate::ShowError = showError;
    FreedmAssetAllocate();
}
