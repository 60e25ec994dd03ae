#include "../ShellTestEnvironment.h"

#include "foundation/settings/BaseConfig.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "reports/CaptureStore.h"
#include "ui/report/archive/CaptureViewer.h"
#include "shell/capture/CaptureWindow.h"
#include "shell/capture/MasterCapture.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQBackstageView.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A calculator window offering two parts of itself, a wide and a tall one.
class TCaptureTestCalc : public TCalculateForm
{
public:
    explicit TCaptureTestCalc(TCalculateFormClass aClass) : TCalculateForm(aClass)
    {
        auto* layout = new QVBoxLayout(Body());
        Wide = new QLabel(QStringLiteral("wide"), Body());
        Wide->setFixedSize(300, 100);
        Wide->setAutoFillBackground(true);
        QPalette p = Wide->palette();
        p.setColor(QPalette::Window, Qt::red);
        Wide->setPalette(p);
        Tall = new QLabel(QStringLiteral("tall"), Body());
        Tall->setFixedSize(60, 200);
        layout->addWidget(Wide);
        layout->addWidget(Tall);
    }
    bool LoadClient() override { return true; }
    QString GetReportType() const override { return {}; }
    QString GetCoverTitle() const override { return {}; }
    void GetReportInfo(TZARQCalculatorReports&) override {}
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override { return {}; }
    bool PreparePrint() override { return false; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    bool HasCapture() const override { return Offers; }
    void GetCapture(TCaptureList& aList) override
    {
        if (Count > 0)
            aList.append({Wide, QStringLiteral("Wide part")});
        if (Count > 1)
            aList.append({Tall, QStringLiteral("Tall part")});
    }
    bool Offers = true;
    int Count = 2;
    QLabel *Wide, *Tall;
};

const TCalculateFormClassInfo* CaptureTestCalcClass()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo i;
        i.ClassName = QStringLiteral("TfrmCaptureTestCalc");
        i.Name = QStringLiteral("Capture Test Calculator");
        return i;
    }();
    return &info;
}

class MasterCaptureTest : public ShellClientDBTest
{
protected:
    void SetUp() override
    {
        OpenClientDB(QStringLiteral("capture-tab.fdb"));
        if (HasFatalFailure())
            return;
        FBackstage = std::make_unique<TZARQBackstageView>();
        FBackstage->AddPage(QStringLiteral("Client Management"), new QLabel(QStringLiteral("clients")));
        FCalc = std::make_unique<TCaptureTestCalc>(CaptureTestCalcClass());
        FCalc->resize(400, 400);
        FCalc->show();
        FCapture = std::make_unique<TMasterCapture>(
            *FBackstage, FAction, [this] { return FDB.get(); }, [this] { return FClient; },
            [] { return QStringLiteral("Ann Baker"); }, [this] { return FActive; });
        FCapture->OnShowCaptureWindow = [this](TCaptureWindow& aWindow) {
            aWindow.show();  // fills the list and takes the first capture
            if (FPick >= 0)
                aWindow.lbCaptures->setCurrentRow(FPick);
            aWindow.redNotes->setPlainText(FNotes);
            FShownList = aWindow.lbCaptures->isVisible();
            FMinimumWidth = aWindow.minimumWidth();
            return FSave;
        };
    }
    void TearDown() override
    {
        FCapture.reset();
        FCalc.reset();
        FBackstage.reset();
        CloseClientDB();
    }
    std::unique_ptr<TZARQBackstageView> FBackstage;
    std::unique_ptr<TCaptureTestCalc> FCalc;
    std::unique_ptr<TMasterCapture> FCapture;
    QAction FAction{QStringLiteral("Capture")};
    TCalculateForm* FActive = nullptr;
    int FPick = -1;
    QString FNotes;
    bool FSave = true, FShownList = false;
    int FMinimumWidth = 0;
};

TEST_F(MasterCaptureTest, TheCommandShowsOnlyForACalculatorThatOffersACapture)
{
    FCapture->UpdateCaptureAction();
    EXPECT_FALSE(FAction.isVisible());
    FActive = FCalc.get();
    FCapture->UpdateCaptureAction();
    EXPECT_TRUE(FAction.isVisible());
    FCalc->Offers = false;
    FCapture->UpdateCaptureAction();
    EXPECT_FALSE(FAction.isVisible());
    EXPECT_EQ(FCapture->atCaptureExecute(), 0);
}

TEST_F(MasterCaptureTest, SavingStoresThePickedPictureWithItsNotesForTheClient)
{
    FActive = FCalc.get();
    FPick = 1;
    FNotes = QStringLiteral("Reviewed with the client");
    const int id = FCapture->atCaptureExecute();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(FShownList);
    EXPECT_EQ(FMinimumWidth, 500);
    TdmCap cap(*FDB);
    TCaptureItems items;
    cap.GetCaptureList(FClient, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Description, "Tall part");
    TCaptureItemContent content;
    cap.LoadCaptureItem(id, content);
    EXPECT_EQ(content.Notes, "Reviewed with the client");
    EXPECT_EQ(content.Picture.size(), QSize(60, 200));

    // Cancel stores nothing; one capture hides the list and lets the window narrow.
    FSave = false;
    FCalc->Count = 1;
    FPick = -1;
    EXPECT_EQ(FCapture->atCaptureExecute(), 0);
    EXPECT_FALSE(FShownList);
    EXPECT_EQ(FMinimumWidth, 400);
    cap.GetCaptureList(FClient, items);
    EXPECT_EQ(items.size(), 1u);
    // Nothing offered: no window at all.
    FCalc->Count = 0;
    FSave = true;
    FShownList = true;
    EXPECT_EQ(FCapture->atCaptureExecute(), 0);
    EXPECT_TRUE(FShownList);
}

TEST_F(MasterCaptureTest, ThePaperTrailTabListsTheClientsCaptures)
{
    FActive = FCalc.get();
    FCalc->Count = 1;
    ASSERT_GT(FCapture->atCaptureExecute(), 0);
    FBackstage->show();
    FBackstage->SetCurrentPage(FCapture->CaptureTab());
    ASSERT_NE(FCapture->Viewer(), nullptr);
    ASSERT_EQ(FCapture->Viewer()->DataRows().size(), 1);
    // A capture taken while the tab exists shows at once.
    ASSERT_GT(FCapture->atCaptureExecute(), 0);
    EXPECT_EQ(FCapture->Viewer()->DataRows().size(), 2);
}

TEST(CaptureWindowPreview, PictureFillsWidthOrHeightLessOne)
{
    const struct { QSize picture, preview; QRect drawn; } cases[] = {
        {{400, 100}, {200, 150}, {0, 0, 200, 50}},  // wide: the preview's width
        {{100, 400}, {200, 150}, {0, 0, 37, 149}},  // tall: the height less one
        {{300, 300}, {200, 150}, {0, 0, 149, 149}}, // square counts as tall
        {{600, 300}, {200, 80}, {0, 0, 158, 79}},   // wide but too high for a flat preview
        {{0, 300}, {200, 150}, {}},                 // no area: nothing drawn
        {{300, 0}, {200, 150}, {}},
        {{300, 200}, {0, 0}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCaptureWindow::PreviewRect(c.picture, c.preview), c.drawn)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(CaptureWindowPreview, AWindowThatIsGoneGivesNoPicture)
{
    TCaptureList list;
    {
        QLabel gone(QStringLiteral("x"));
        gone.resize(50, 40);
        list.append({&gone, QStringLiteral("Gone")});
    }
    TCaptureWindow window;
    window.CaptureList = &list;
    window.show();
    EXPECT_EQ(window.Description(), "Gone");
    EXPECT_TRUE(window.Image().isNull());
}

} // namespace
