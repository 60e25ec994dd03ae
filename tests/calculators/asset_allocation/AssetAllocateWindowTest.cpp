// The Asset Allocation window offscreen on an embedded database: a
// questionnaire answered in both modes, the status texts, the portfolio page,
// the settings page, saving and reopening, the report data and both reports.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/asset_allocation/AAClientData.h"
#include "calculators/asset_allocation/AAPortfolioOptions.h"
#include "calculators/asset_allocation/AAQuestionnaireFrame.h"
#include "calculators/asset_allocation/AssetAllocPrintDM.h"
#include "calculators/asset_allocation/AssetAllocate.h"
#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "calculators/college/CollegeFunding.h"
#include "calculators/lifeins/LifeInsuranceCalc.h"
#include "ui/foundation/DrawnIcons.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString ScreenshotDir()
{
    return qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
}

class AssetAllocWindow : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        static const QString db = [] {
            const QString p = QDir(TestRunFolder()).filePath(QStringLiteral("aawin/ASSETALLOCATION.FDB"));
            QFile::remove(p);
            TdmAssetAllocate::CreateAssetAllocDatabase(EmbeddedParams(p), AssetAllocSourceFolder());
            return p;
        }();
        auto dm = std::make_unique<TdmAssetAllocate>();
        dm->SetConnectParams(EmbeddedParams(db));
        dm->SetCustomFolder(FCustom.path());
        dm->OpenConnection(true);
        InstalldmAssetAllocate(std::move(dm));
        RegisterAssetAllocConfig();
        AssetAllocConfig().SetDefaultQuestionnaireID(10);
        AssetAllocConfig().ShowAnswersScore = false;
        FClient = AddClient(QStringLiteral("Allocation"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
        TfrmChildAssetAllocate::ShowError = [this](QWidget*, const QString&, const QString& aText) { FErrors << aText; };
    }
    void TearDown() override
    {
        FWindow.reset();
        FreedmAssetAllocate();
        AssetAllocConfig().QuestionnaireMethod = aaqmSingleQuestion;
        ClientDBTest::TearDown();
    }
    TfrmChildAssetAllocate& Open(TAAQuestionnaireMethod aMethod)
    {
        FWindow.reset();
        AssetAllocConfig().QuestionnaireMethod = aMethod;
        FWindow = std::make_unique<TfrmChildAssetAllocate>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        FWindow->show();
        return *FWindow;
    }
    void Shot(const char* aName)
    {
        if (ScreenshotDir().isEmpty())
            return;
        QCoreApplication::processEvents(); // lay out what the last step changed
        FWindow->grab().save(ScreenshotDir() + QLatin1Char('/') + QLatin1String(aName));
    }
    // Prints a report template of the window into text, with its charts.
    QString Print(const char* aFile, TPortfolioPrintMode aMode, int* aPages = nullptr)
    {
        FWindow->PrintConfig().SetPrintMode(aMode);
        FWindow->PreparePrint();
        TPipelineSet pipelines;
        TReportHooks hooks;
        FWindow->GetReportPipelines(pipelines, hooks);
        int charts = 0;
        const auto passStarted = hooks.PassStarted;
        hooks.PassStarted = [&, passStarted](int aPass, int aKnownPages) {
            charts = 0; // each pass draws the charts again
            if (passStarted)
                passStarted(aPass, aKnownPages);
        };
        hooks.LiveImage = [&](TZARQReportGraphic& aGraphic) {
            TZARQReportGraphics one;
            auto live = std::make_shared<TZARQReportGraphic>(aGraphic);
            one.Add(live);
            FWindow->GetReportGraphics(one);
            if (!live->Bitmap.isNull())
                ++charts;
            aGraphic = *live;
        };
        const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QLatin1String(aFile),
                                                               [](const QString&) { return QColor(0x1f3a5f); });
        TReportGenerator generator(pipelines, hooks);
        const TPageArchive archive = generator.Generate(def);
        FWindow->AfterPrint();
        if (!ScreenshotDir().isEmpty())
            ReportDevices::WritePdfFile(archive, ScreenshotDir() + QStringLiteral("/aa-%1-%2.pdf")
                                                     .arg(QString::fromLatin1(aFile).left(14)).arg(int(aMode)));
        QStringList all;
        for (const TArchivePage& page : archive.Pages)
            all << page.Texts();
        FCharts = charts;
        if (aPages)
            *aPages = int(archive.Pages.size());
        return all.join(QLatin1Char('\n'));
    }

    QTemporaryDir FCustom;
    TCalcClientSource FSource;
    int FClient = 0;
    int FCharts = 0;
    QStringList FErrors;
    std::unique_ptr<TfrmChildAssetAllocate> FWindow;
};

// Answers C, C, C, C, B, B of the six questions: 4 + 4 + 4 + 4 + 3 + 3 = 22, "Growth".
void AnswerForGrowth(TframeAAQuestionnaire& aPage)
{
    for (int row = 0; row < 4; ++row)
        aPage.ChooseAnswer(row, 2);
    aPage.ChooseAnswer(4, 1);
    aPage.ChooseAnswer(5, 1);
}

} // namespace

TEST_F(AssetAllocWindow, AllQuestionsOnOnePageLeadToTheRecommendedPortfolio)
{
    TfrmChildAssetAllocate& w = Open(aaqmAllQuestions);
    ASSERT_NE(w.Questionnaire(), nullptr);
    EXPECT_EQ(w.btnQuestionnaire->text(), QStringLiteral("Investor Risk Profile"));
    TframeAAQuestionnaire& q = w.Questions();
    ASSERT_EQ(q.RowCount(), 6);
    EXPECT_TRUE(q.HeaderVisible()) << "the header stands above the questions";
    EXPECT_EQ(w.pnlQuestionnaireStatus->text(), QStringLiteral("0 of 6 Questions Answered"));
    EXPECT_FALSE(w.btnNext->isEnabled());
    q.ChooseAnswer(0, 2);
    q.ChooseAnswer(2, 2);
    EXPECT_EQ(w.pnlQuestionnaireStatus->text(), QStringLiteral("2 of 6 Questions Answered"));
    EXPECT_FALSE(q.IndicatorRed(0));
    EXPECT_TRUE(q.IndicatorRed(1)) << "an unanswered question shows red";
    EXPECT_FALSE(q.QuestionnaireCompleted());
    QStringList lines;
    q.SaveClient(lines, false);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("11=33"), QStringLiteral("13=44")}));
    Shot("aa-all-questions.png");

    // B on the focused question chooses its second answer.
    q.ProcessKeyStroke(Qt::Key_2);
    EXPECT_TRUE(q.ProcessKeyStroke(Qt::Key_B));
    EXPECT_EQ(q.ChosenAnswer(1), 1);
    EXPECT_TRUE(q.ProcessKeyStroke(Qt::Key_B));
    EXPECT_EQ(q.ChosenAnswer(1), 1) << "one answer per question";
    AnswerForGrowth(q);
    EXPECT_TRUE(q.QuestionnaireCompleted());
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_TRUE(q.ProcessKeyStroke(Qt::Key_N)) << "N beyond the answers goes to the next page";
    EXPECT_EQ(w.PageNu(), 2);
    TfrmPortfolioOptions& p = w.Portfolio();
    EXPECT_EQ(p.lliScore->text(), QStringLiteral("22"));
    EXPECT_TRUE(p.lliPortfolio->isVisibleTo(&w));
    EXPECT_EQ(p.lliPortfolio->text(), QStringLiteral("Growth [20 to 25]"));
    EXPECT_EQ(p.PortfolioID(), 3);
    const auto slices = p.ChartSlices();
    ASSERT_EQ(slices.size(), 4);
    EXPECT_DOUBLE_EQ(slices[0].second, 40);
    EXPECT_DOUBLE_EQ(slices[3].second, 25);
    Shot("aa-portfolio.png");
    w.PriorPage();
    EXPECT_EQ(w.PageNu(), 1);

    // 12 is on the bound of two ranges: both are offered, the first chosen.
    for (int row = 0; row < 6; ++row)
        q.ChooseAnswer(row, 0);
    q.ChooseAnswer(3, 3); // 1 + 1 + 1 + 5 + 1 + 1 = 10
    q.ChooseAnswer(0, 1); // 2 + 1 + 1 + 5 + 1 + 1 = 11
    q.ChooseAnswer(2, 1); // 2 + 1 + 2 + 5 + 1 + 1 = 12
    w.NextPage();
    EXPECT_EQ(p.lliScore->text(), QStringLiteral("12"));
    ASSERT_EQ(p.icbPortfolios->count(), 2);
    EXPECT_TRUE(p.icbPortfolios->isVisibleTo(&w));
    EXPECT_EQ(p.PortfolioID(), 1);
    EXPECT_EQ(p.icbPortfolios->itemText(1), QStringLiteral("Moderate [12 to 19]"));
}

TEST_F(AssetAllocWindow, OneQuestionPerPageStepsThroughTheQuestions)
{
    TfrmChildAssetAllocate& w = Open(aaqmSingleQuestion);
    TframeAAQuestionnaire& q = w.Questions();
    EXPECT_EQ(w.pnlQuestionnaireStatus->text(), QStringLiteral("Question 1 of 6"));
    EXPECT_FALSE(w.btnNext->isEnabled());
    EXPECT_FALSE(w.btnPrior->isEnabled());
    EXPECT_TRUE(q.ProcessKeyStroke(Qt::Key_B));
    EXPECT_EQ(q.ChosenAnswer(0), 1);
    EXPECT_TRUE(w.btnNext->isEnabled());
    EXPECT_TRUE(q.ProcessKeyStroke(Qt::Key_N));
    EXPECT_EQ(w.pnlQuestionnaireStatus->text(), QStringLiteral("Question 2 of 6"));
    QStringList lines;
    q.SaveClient(lines, false);
    EXPECT_TRUE(lines.contains(QStringLiteral("11=32")));
    EXPECT_TRUE(lines.contains(QStringLiteral("12=-1"))) << "a question shown but not answered";
    Shot("aa-single-question.png");
    for (int page = 2; page <= 6; ++page) {
        q.ChooseAnswer(0, 2);
        w.NextPage();
    }
    EXPECT_EQ(w.PageNu(), 7);
    EXPECT_EQ(w.pnlQuestionnaireStatus->text(), QStringLiteral("Portfolio"));
    // 2 + 4 + 4 + 4 + 5 + 5 = 24
    EXPECT_EQ(w.Portfolio().lliScore->text(), QStringLiteral("24"));
    w.PriorPage();
    EXPECT_EQ(w.pnlQuestionnaireStatus->text(), QStringLiteral("Question 6 of 6"));
    EXPECT_EQ(q.ChosenAnswer(0), 2) << "the answer shown again";
}

TEST_F(AssetAllocWindow, SavedAnswersAndQuestionnaireComeBack)
{
    {
        TfrmChildAssetAllocate& w = Open(aaqmAllQuestions);
        w.Questions().ChooseAnswer(1, 2); // 12=40
        w.Questions().ChooseAnswer(2, 2); // 13=44
        EXPECT_TRUE(w.GetDataChanged());
        w.SaveClient();
        EXPECT_FALSE(w.GetDataChanged());
    }
    TdmAAClientData data(DB());
    int questionnaire = -1;
    QStringList answers;
    data.LoadClient(FClient, questionnaire, answers);
    EXPECT_EQ(questionnaire, 10);
    EXPECT_EQ(answers, (QStringList{QStringLiteral("12=40"), QStringLiteral("13=44")}));
    const int row = data.AssetAllocID();
    EXPECT_GT(row, 0);
    data.SaveClient(FClient, 11, answers);
    EXPECT_EQ(data.AssetAllocID(), row) << "a second save updates the same row";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AssetAllocInfo where Client_Id=%1").arg(FClient)), 1);
    data.SaveClient(FClient, 10, answers);

    TfrmChildAssetAllocate& again = Open(aaqmAllQuestions);
    EXPECT_EQ(again.QuestionnaireID(), 10);
    EXPECT_EQ(again.Questions().ChosenAnswer(1), 2);
    EXPECT_EQ(again.Questions().ChosenAnswer(2), 2);
    EXPECT_EQ(again.Questions().ChosenAnswer(0), -1);
    EXPECT_FALSE(again.GetDataChanged());

    // Another questionnaire from the menu keeps the answer lines; they select nothing there.
    again.ChooseQuestionnaire(11);
    EXPECT_TRUE(again.GetDataChanged());
    EXPECT_EQ(again.QuestionnaireID(), 11);
    EXPECT_EQ(again.Questions().QuestionsAnswered(), 0);
    EXPECT_TRUE(again.ClientAnswers().contains(QStringLiteral("12=40")));
}

// Two advisers with one client's questionnaire open, with and without answers
// stored before: the later save over the answers the other saved meanwhile is
// refused and keeps its edit; the first adviser's own next save goes through.
TEST_F(AssetAllocWindow, TheLaterSaveOverAnotherAdvisersAnswersIsRefused)
{
    const auto stored = [this] {
        TdmAAClientData data(DB());
        int questionnaire = -1;
        QStringList answers;
        data.LoadClient(FClient, questionnaire, answers);
        return answers.join(u',');
    };
    for (const bool storedFirst : {false, true}) {
        SCOPED_TRACE(storedFirst ? "answers stored before" : "nothing stored");
        FClient = AddClient(QStringLiteral("Shared"));
        if (storedFirst) {
            TfrmChildAssetAllocate& w = Open(aaqmAllQuestions);
            w.Questions().ChooseAnswer(0, 0);
            w.SaveClient();
        }
        TfrmChildAssetAllocate& first = Open(aaqmAllQuestions);
        TfrmChildAssetAllocate second(nullptr, &FSource);
        ASSERT_TRUE(second.LoadClient());
        first.Questions().ChooseAnswer(1, 2); // 12=40
        first.SaveClient();

        second.Questions().ChooseAnswer(1, 1);
        EXPECT_THROW(second.SaveClient(), ERecordChanged);
        EXPECT_TRUE(second.GetDataChanged());
        EXPECT_EQ(second.Questions().ChosenAnswer(1), 1);
        EXPECT_TRUE(stored().contains(QStringLiteral("12=40"))) << stored().toStdString();

        first.Questions().ChooseAnswer(2, 2); // 13=44
        EXPECT_NO_THROW(first.SaveClient());
        EXPECT_TRUE(stored().contains(QStringLiteral("13=44"))) << stored().toStdString();
    }
}

// The answers read of one client are never written over by a save of another:
// each client keeps its own row.
TEST_F(AssetAllocWindow, ASaveForAnotherClientLeavesTheRowReadAlone)
{
    const int first = AddClient(QStringLiteral("First"));
    const int other = AddClient(QStringLiteral("Other"));
    TdmAAClientData data(DB());
    int questionnaire = 10;
    QStringList answers{QStringLiteral("12=40")};
    data.SaveClient(first, questionnaire, answers);
    data.LoadClient(first, questionnaire, answers);
    ASSERT_GT(data.AssetAllocID(), 0);

    data.SaveClient(other, 11, {QStringLiteral("13=44")});
    const QString rows = QStringLiteral("select count(*) from AssetAllocInfo where Client_Id=%1");
    EXPECT_EQ(Count(rows.arg(first)), 1);
    EXPECT_EQ(Count(rows.arg(other)), 1);
    TdmAAClientData reread(DB());
    reread.LoadClient(first, questionnaire, answers);
    EXPECT_EQ(questionnaire, 10);
    EXPECT_EQ(answers, QStringList{QStringLiteral("12=40")});
    // A row read of the other client is checked as any: a save over it is no conflict.
    EXPECT_NO_THROW(data.SaveClient(other, 11, {QStringLiteral("13=45")}));
    EXPECT_EQ(Count(rows.arg(other)), 1);
}

TEST_F(AssetAllocWindow, ReportsPrintTheAnswersScoresPortfoliosChartsAndFootnotes)
{
    TfrmChildAssetAllocate& w = Open(aaqmAllQuestions);
    // Unfinished: only questionnaire reports, and no portfolios.
    QString name;
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("AAL"), {}, name, {QStringLiteral("questions")}), treTrue);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("AAL"), {}, name, {}), treFalse);
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("College"), {}, name, {}), treUnassigned);
    const QString unfinished = Print("AssetAlloc1164.rpt", ppmCurrent);
    EXPECT_TRUE(unfinished.contains(QStringLiteral("When do you expect to start drawing")));
    EXPECT_FALSE(unfinished.contains(QStringLiteral("Large-Cap Stock Index Fund")));

    AnswerForGrowth(w.Questions());
    w.Questions().ChooseAnswer(4, 0); // 22 - 2 = 20: Moderate [12-19] out, Growth [20-25] in
    w.Questions().ChooseAnswer(4, 2); // 24
    w.NextPage();
    EXPECT_EQ(w.GetEnableReport(QStringLiteral("AAL"), {}, name, {}), treTrue);
    for (const char* file : {"AssetAlloc1162.rpt", "AssetAlloc1164.rpt"}) {
        SCOPED_TRACE(file);
        const QString current = Print(file, ppmCurrent);
        for (const char* expected : {"Investor Risk Profile", "Which statement best describes your experience",
                                     "[X]", "I have owned stock funds for several years", "24", "Growth",
                                     "Large-Cap Stock Index Fund", "40%", "Core Bond Fund", "25%",
                                     "Model portfolios are examples only"})
            EXPECT_TRUE(current.contains(QString::fromLatin1(expected))) << expected;
        EXPECT_FALSE(current.contains(QStringLiteral("Aggressive Growth"))) << "only the selected portfolio";
        EXPECT_EQ(FCharts, 1);
        const QString all = Print(file, ppmAll);
        for (const char* expected : {"Conservative", "Moderate", "Aggressive Growth", "Small-Cap Stock Fund"})
            EXPECT_TRUE(all.contains(QString::fromLatin1(expected))) << expected;
        EXPECT_EQ(FCharts, 4) << "one chart per printed portfolio";
        const QString inRange = Print(file, ppmInRange);
        EXPECT_TRUE(inRange.contains(QStringLiteral("Growth")));
        EXPECT_FALSE(inRange.contains(QStringLiteral("Conservative")));
        EXPECT_EQ(FCharts, 1);
    }
}

TEST_F(AssetAllocWindow, SettingsPageShowsAndStoresTheThreeSettings)
{
    TfrmSetupAssetAlloc page;
    AssetAllocConfig().SetDefaultQuestionnaireID(12);
    AssetAllocConfig().QuestionnaireMethod = aaqmAllQuestions;
    AssetAllocConfig().ShowAnswersScore = true;
    page.LoadSettings();
    EXPECT_EQ(page.icbDefaultQuestionnaire->currentData().toInt(), 12);
    EXPECT_TRUE(page.lrbAllQuestions->isChecked());
    EXPECT_TRUE(page.lcbShowQuestionScore->isChecked());
    page.icbDefaultQuestionnaire->setCurrentIndex(page.icbDefaultQuestionnaire->findData(14));
    page.lrbSingleQuestion->setChecked(true);
    page.lcbShowQuestionScore->setChecked(false);
    page.SaveSettings();
    EXPECT_EQ(AssetAllocConfig().DefaultQuestionnaireID(), 14);
    EXPECT_EQ(AssetAllocConfig().QuestionnaireMethod, aaqmSingleQuestion);
    EXPECT_FALSE(AssetAllocConfig().ShowAnswersScore);

    TMemIniFile stored;
    stored.WriteInteger(QStringLiteral("AssetAlloc"), QStringLiteral("Method"), 5);
    stored.WriteInteger(QStringLiteral("AssetAlloc"), QStringLiteral("DefaultQuestionnaire"), 0);
    TAssetAllocConfig read;
    read.LoadSettings(stored);
    EXPECT_EQ(read.QuestionnaireMethod, aaqmSingleQuestion) << "an unknown method asks one question per page";
    EXPECT_EQ(read.DefaultQuestionnaireID(), 13) << "none chosen: the first listed by name (Allocation Grid)";
    TMemIniFile empty;
    TAssetAllocConfig fresh;
    fresh.LoadSettings(empty);
    EXPECT_EQ(fresh.DefaultQuestionnaireID(), 10) << "nothing stored: the release's default";
    if (!ScreenshotDir().isEmpty()) {
        page.resize(520, 320);
        page.grab().save(ScreenshotDir() + QStringLiteral("/aa-settings.png"));
    }
}

TEST_F(AssetAllocWindow, FamilyQuestionnaireOffersTheDefaultFamilyAndKeepsTheUsersChoice)
{
    TfrmChildAssetAllocate& w = Open(aaqmAllQuestions);
    w.ChooseQuestionnaire(14);
    w.Questions().ChooseAnswer(0, 0); // 2
    w.Questions().ChooseAnswer(1, 0); // 1: score 3, Steady Income
    w.NextPage();
    TfrmPortfolioOptions& p = w.Portfolio();
    EXPECT_TRUE(p.lgFamilyFunds->isVisibleTo(&w));
    EXPECT_EQ(p.FamilyFundID(), 1412) << "the default family";
    p.SelectFamily(1411);
    EXPECT_EQ(p.FamilyFundID(), 1411);
    p.UpdateValues(14, 3, 0);
    EXPECT_EQ(p.FamilyFundID(), 1411) << "a refill keeps the user's choice";
    const QString text = Print("AssetAlloc1162.rpt", ppmCurrent);
    EXPECT_TRUE(text.contains(QStringLiteral("Index Fund Family")));
    EXPECT_FALSE(text.contains(QStringLiteral("Actively Managed Family")));
    EXPECT_EQ(FCharts, 1);
}

TEST(AAPortfolioOptionsTest, SliceLabelsBreakLongNamesFromTheMiddle)
{
    // Blanks at positions 6, 14 and 20 of 30 characters: split at 20.
    EXPECT_EQ(AASliceLabel(QStringLiteral("Stock1 Fund1234 Index Allocation")).count(u'\n'), 1);
    EXPECT_EQ(AASliceLabel(QStringLiteral("abcdef ghijklm nopqrs tuvwxyz12")), QStringLiteral("abcdef ghijklm nopqrs\ntuvwxyz12"));
    EXPECT_EQ(AASliceLabel(QStringLiteral("abcdefghijkl mnopqrstuvwxy")), QStringLiteral("abcdefghijkl mnopqrstuvwxy"))
        << "no blank after the middle";
    EXPECT_EQ(AASliceLabel(QStringLiteral("  Bond Fund \nsecond line")), QStringLiteral("Bond Fund"));
}

namespace {

// Two portfolios in range, each with two families of three funds.
std::unique_ptr<TAAQuestionnaire> FamilyFixture()
{
    auto q = std::make_unique<TAAQuestionnaire>(1, QStringLiteral("F"), aapmtFamilyFunds, aasmFamilyFund);
    q->Models.Add(1, QStringLiteral("Zero"), 1, 50, 60, 0, 0, 0, 0, 5, QString());
    int family = 100, fund = 1000;
    for (int p = 2; p <= 3; ++p) {
        TAAPortfolio* portfolio = q->Models.Add(p, QStringLiteral("P%1").arg(p), p, 0, 10, 0, 0, 0, 0, 5, QString());
        for (int f = 0; f < 2; ++f) {
            ++family;
            TAAFamilyFund* fam = portfolio->Families.Add(family, QStringLiteral("Fam%1").arg(family), aafftNone, f, 0, 0, {});
            for (int k = 0; k < 3; ++k) {
                ++fund;
                fam->Funds.Add(fund, QStringLiteral("Fund%1").arg(fund), 10, QString(), 0, 0);
            }
        }
    }
    TAAQuestion* question = q->Questions.Add(5, QStringLiteral("1"), 1, QStringLiteral("Q"));
    question->Answers.Add(20, QStringLiteral("a"), 1, 1, 0);
    question->Answers.Add(21, QStringLiteral("b"), 2, 2, 0);
    return q;
}

} // namespace

TEST(AssetAllocPrintDMTest, RecordCountsAndPositionsFollowThePrintMode)
{
    auto q = FamilyFixture();
    TdmAssetAllocPrint dm;
    dm.SetQuestionnaire(q.get());
    dm.Answers() = {QStringLiteral("5=21")};
    const auto count = [&](const char* aName) { return dm.Pipeline(QString::fromLatin1(aName))->RecordCount(); };
    dm.SetPrintMode(ppmInRange, -1, -1, 5, 0);
    dm.PreparePrint(false);
    EXPECT_EQ(count("plQuestions"), 1);
    EXPECT_EQ(count("plAnswers"), 2);
    EXPECT_EQ(count("plPortfolios"), 0) << "unfinished: no portfolios";
    dm.PreparePrint(true);
    EXPECT_EQ(count("plPortfolios"), 2);
    EXPECT_EQ(count("plFamilies"), 4);
    EXPECT_EQ(count("plFamilyFunds"), 12);
    EXPECT_EQ(count("plFunds"), 0);
    const TDataPipeline* funds = dm.Pipeline(QStringLiteral("plFamilyFunds"));
    EXPECT_EQ(funds->Value(1, QStringLiteral("Fund_Name")).toString(), QStringLiteral("Fund1002"));
    EXPECT_EQ(funds->Value(7, QStringLiteral("fund_name")).toString(), QStringLiteral("Fund1008"));
    const TDataPipeline* answers = dm.Pipeline(QStringLiteral("plAnswers"));
    EXPECT_FALSE(answers->Value(0, QStringLiteral("Checked")).toBool());
    EXPECT_TRUE(answers->Value(1, QStringLiteral("Checked")).toBool());
    EXPECT_EQ(dm.Pipeline(QStringLiteral("plPortfolios"))->Value(0, QStringLiteral("portfolio_name")).toString(),
              QStringLiteral("P2"));
    EXPECT_EQ(dm.Pipeline(QStringLiteral("plPortfolios"))->Value(0, QStringLiteral("PORTFOLIO_ID")).toInt(), 1)
        << "a position in the list, not the stored ID";

    // While a report prints, a detail walks its master's current record.
    dm.SetCurrentPortfolio(1);
    EXPECT_EQ(count("plFamilies"), 2);
    dm.SetCurrentFamily(0);
    EXPECT_EQ(count("plFamilyFunds"), 3);
    EXPECT_EQ(dm.AcitveFamilyFundID(), 103);
    EXPECT_EQ(dm.ActivePortfolioID(), 3);
    dm.ClearCurrent();

    dm.SetPrintMode(ppmInRange, -1, -1, 55, 0);
    dm.PreparePrint(true);
    EXPECT_EQ(count("plPortfolios"), 1);
    dm.SetPrintMode(ppmInRange, -1, -1, 99, 0);
    dm.PreparePrint(true);
    EXPECT_EQ(count("plPortfolios"), 0) << "scores in no range";
    dm.SetPrintMode(ppmCurrent, 3, -1, 5, 0);
    dm.PreparePrint(true);
    EXPECT_EQ(count("plFamilies"), 0) << "no family selected";
    EXPECT_EQ(count("plFamilyFunds"), 0);
    dm.SetPrintMode(ppmCurrent, 3, 104, 5, 0);
    dm.PreparePrint(true);
    EXPECT_EQ(count("plFamilies"), 1);
    EXPECT_EQ(count("plFamilyFunds"), 3);
    dm.SetPrintMode(ppmAll, -1, -1, 5, 0);
    dm.PreparePrint(true);
    EXPECT_EQ(count("plPortfolios"), 3);
    EXPECT_EQ(count("plFamilies"), 4);
}

TEST(CalculatorIconsTest, AllocationCollegeAndLifeInsuranceHaveDrawnPictures)
{
    RegisterAssetAllocationCalculator();
    RegisterCollegeFundingCalculator();
    RegisterLifeInsuranceCalculator();
    for (const char* name : {"ASSETALLOC", "COLLEGEFUNDING", "LIFEINSURANCE"}) {
        ASSERT_TRUE(HasDrawnIcon(QString::fromLatin1(name))) << name;
        const QImage icon = DrawnIcon(QString::fromLatin1(name), 32).toImage();
        ASSERT_FALSE(icon.isNull()) << name;
        int white = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qGray(icon.pixel(x, y)) > 230)
                    ++white;
        EXPECT_GT(white, icon.width() * icon.height() / 20) << name << ": the picture is drawn on its tile";
        if (!ScreenshotDir().isEmpty())
            DrawnIcon(QString::fromLatin1(name), 64).save(ScreenshotDir() + QStringLiteral("/icon-%1.png").arg(QString::fromLatin1(name)));
    }
}
