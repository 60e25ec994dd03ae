#include "ArchiveTestSupport.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupCapture.h"
#include "foundation/types/Clock.h"
#include "reports/CaptureStore.h"
#include "ui/report/archive/CaptureViewer.h"
#include "ui/report/archive/ReportViewerFrame.h"

#include <QDoubleSpinBox>
#include <QPainter>
#include <QPdfDocument>
#include <QBuffer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// A picture whose halves differ, so a swapped or scaled copy shows.
QImage CaptureTestPicture(int aWidth, int aHeight, QColor aLeft)
{
    QImage image(aWidth, aHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, aWidth / 2, aHeight, aLeft);
    return image;
}

class CaptureArchiveTest : public ArchiveDBTest
{
protected:
    void SetUp() override
    {
        ArchiveDBTest::SetUp();
        FAnn = AddClient("Ann", "Baker");
        FBob = AddClient("Bob", "Adams");
        FCap = std::make_unique<TdmCap>(DB());
    }
    int Save(int aClient, TDateTime aWhen, const QString& aDescription, const QString& aNote, const QImage& aImage)
    {
        Clock::TFixedClock clock(aWhen);
        return FCap->SaveCapture(aClient, aDescription, aNote, aImage);
    }
    std::unique_ptr<TfrmCaptureViewer> Viewer()
    {
        auto viewer = std::make_unique<TfrmCaptureViewer>(DB(), [this] { return FClient; },
                                                          [] { return QStringLiteral("Ann Baker"); });
        viewer->Prompts.Confirm = [this](const QString& aText) {
            FAsked << aText;
            return FAnswer;
        };
        viewer->Prompts.Error = [this](const QString& aText) { FErrors << aText; };
        viewer->resize(1000, 640);
        return viewer;
    }
    // "date/time/description" of each data row, in list order.
    static QStringList Rows(const TfrmCaptureViewer& aViewer)
    {
        QStringList out;
        for (QTreeWidgetItem* r : aViewer.DataRows())
            out << r->parent()->text(0) + '/' + r->text(0) + '/' + r->text(1);
        return out;
    }
    int FAnn = 0, FBob = 0, FClient = 0;
    bool FAnswer = true;
    QStringList FAsked, FErrors;
    std::unique_ptr<TdmCap> FCap;
};

TEST_F(CaptureArchiveTest, StoreKeepsPictureAndNotePerClientInTimeOrder)
{
    const QImage red = CaptureTestPicture(40, 30, Qt::red);
    const int later = Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 15, 5, 9), "Gap Analysis", "second", red);
    const int earlier = Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 9, 0, 0), "Paycheck", "first\nline two",
                             CaptureTestPicture(10, 20, Qt::blue));
    Save(FBob, DateTime::EncodeDateTime(2025, 1, 1, 9, 0, 0), "Bob's", "", red);

    TCaptureItems items;
    FCap->GetCaptureList(FAnn, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Id, earlier);
    EXPECT_EQ(items[0].Description, "Paycheck");
    EXPECT_EQ(items[1].Id, later);
    EXPECT_EQ(items[1].ClientId, FAnn);

    TCaptureItemContent content;
    FCap->LoadCaptureItem(later, content);
    EXPECT_EQ(content.Picture.convertToFormat(QImage::Format_ARGB32), red);
    EXPECT_EQ(content.Notes, "second");
    FCap->LoadCaptureItem(earlier, content);
    EXPECT_EQ(content.Notes, "first\nline two");
    EXPECT_EQ(content.Picture.size(), QSize(10, 20));
    // The picture is kept compressed.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAPERTRAILINFO where PAPERTRAIL_ID = %1 and "
                                   "octet_length(IMAGE) < %2").arg(later).arg(40 * 30 * 4)),
              1);
}

TEST_F(CaptureArchiveTest, MissingRowsAndUnreadablePicturesLoadEmpty)
{
    TCaptureItemContent content;
    FCap->LoadCaptureItem(4711, content);
    EXPECT_TRUE(content.Picture.isNull());
    EXPECT_EQ(content.Notes, "Item not found in archive: 4711");

    const int id = Save(FAnn, DateTime::EncodeDate(2025, 1, 1), "Broken", "kept", CaptureTestPicture(8, 8, Qt::red));
    Run(QStringLiteral("update PAPERTRAILINFO set IMAGE = 'not a picture' where PAPERTRAIL_ID = %1").arg(id));
    FCap->LoadCaptureItem(id, content);
    EXPECT_TRUE(content.Picture.isNull());
    EXPECT_EQ(content.Notes, "kept");

    // A description longer than the column is cut, not refused.
    const int longer = Save(FAnn, DateTime::EncodeDate(2025, 1, 2), QString(80, 'x'), "", QImage());
    TCaptureItems items;
    FCap->GetCaptureList(FAnn, items);
    ASSERT_EQ(items.back().Id, longer);
    EXPECT_EQ(items.back().Description, QString(TdmCap::DescriptionLength, 'x'));
}

// Loading several captures at once gives what loading each one gives; an id
// the client has no row for loads as a missing row, and contents already
// loaded are kept as they are.
TEST_F(CaptureArchiveTest, CapturesLoadedTogetherMatchOneByOne)
{
    const int red = Save(FAnn, DateTime::EncodeDate(2025, 1, 1), "Red", "first", CaptureTestPicture(40, 30, Qt::red));
    const int none = Save(FAnn, DateTime::EncodeDate(2025, 1, 2), "No picture", "second", QImage());
    const int broken = Save(FAnn, DateTime::EncodeDate(2025, 1, 3), "Broken", "kept", CaptureTestPicture(8, 8, Qt::red));
    Run(QStringLiteral("update PAPERTRAILINFO set IMAGE = 'not a picture' where PAPERTRAIL_ID = %1").arg(broken));
    const int kept = Save(FAnn, DateTime::EncodeDate(2025, 1, 4), "Kept", "stored", CaptureTestPicture(5, 5, Qt::blue));
    const int bobs = Save(FBob, DateTime::EncodeDate(2025, 1, 5), "Bob's", "other", CaptureTestPicture(5, 5, Qt::green));

    TCaptureItemContents together;
    together.Add(kept).Notes = QStringLiteral("loaded before");
    FCap->LoadCaptureItems(FAnn, {red, none, broken, 4711, red, kept}, together);
    EXPECT_EQ(together.Count(), 5) << "each id once";
    EXPECT_EQ(together.ByID(kept)->Notes, "loaded before");
    for (const int id : {red, none, broken, 4711}) {
        TCaptureItemContent alone;
        FCap->LoadCaptureItem(id, alone);
        const TCaptureItemContent* c = together.ByID(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->Id, id);
        EXPECT_EQ(c->Picture, alone.Picture) << id;
        EXPECT_EQ(c->Notes, alone.Notes) << id;
        EXPECT_EQ(c->Caption, alone.Caption) << id;
    }
    EXPECT_FALSE(together.ByID(red)->Picture.isNull());

    // Another client's capture is none of this client's.
    FCap->LoadCaptureItems(FAnn, {bobs}, together);
    EXPECT_EQ(together.ByID(bobs)->Notes, QStringLiteral("Item not found in archive: %1").arg(bobs));
}

TEST_F(CaptureArchiveTest, PrintingReadsTheListedCapturesInOneQuery)
{
    for (int i = 0; i < 4; ++i)
        Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4 + i, 9, 0, 0), QStringLiteral("Capture %1").arg(i), "note",
             CaptureTestPicture(20, 10, Qt::red));
    FClient = FAnn;
    auto viewer = Viewer();
    viewer->LoadCaptureList();
    viewer->FocusRow(viewer->DataRows()[2]);
    QStringList statements;
    DB().IBConn().OnSQLMonitor = [&statements](const QString& aSql) { statements << aSql; };
    const auto unhook = qScopeGuard([this] { DB().IBConn().OnSQLMonitor = nullptr; });
    viewer->PrintCaptures();
    EXPECT_EQ(statements.filter(QStringLiteral("PaperTrailInfo"), Qt::CaseInsensitive).size(), 1)
        << statements.join('\n').toStdString();
    EXPECT_EQ(viewer->CachedContents(), 4);
}

TEST_F(CaptureArchiveTest, ViewerListsTheClientsCapturesByDateAndShowsOne)
{
    Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 15, 5, 9), "Gap Analysis", "afternoon", CaptureTestPicture(40, 30, Qt::red));
    Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 9, 0, 0), "Paycheck", "morning", CaptureTestPicture(20, 10, Qt::blue));
    Save(FAnn, DateTime::EncodeDateTime(2025, 12, 24, 0, 30, 0), "Survivor", "", CaptureTestPicture(5, 5, Qt::green));
    Save(FBob, DateTime::EncodeDateTime(2025, 3, 4, 9, 0, 0), "Bob's", "", CaptureTestPicture(5, 5, Qt::green));
    FClient = FAnn;
    auto viewer = Viewer();
    viewer->LoadCaptureList();
    EXPECT_EQ(Rows(*viewer), (QStringList{"3/4/2025/9:00:00 am/Paycheck", "3/4/2025/3:05:09 pm/Gap Analysis",
                                          "12/24/2025/12:30:00 am/Survivor"}));
    EXPECT_FALSE(viewer->btnDelete->isEnabled());
    EXPECT_TRUE(viewer->ShownPicture().isNull());

    viewer->FocusRow(viewer->DataRows()[1]);
    EXPECT_TRUE(viewer->btnDelete->isEnabled());
    EXPECT_EQ(viewer->ShownPicture().size(), QSize(40, 30));
    EXPECT_EQ(viewer->reNote->toPlainText(), "afternoon");
    // A date row is no capture.
    viewer->FocusRow(viewer->grdCaptures->topLevelItem(0));
    EXPECT_TRUE(viewer->ShownPicture().isNull());
    EXPECT_FALSE(viewer->btnDelete->isEnabled());
    // Coming back reads nothing again: the content is kept.
    viewer->FocusRow(viewer->DataRows()[1]);
    viewer->FocusRow(viewer->DataRows()[0]);
    viewer->FocusRow(viewer->DataRows()[1]);
    EXPECT_EQ(viewer->CachedContents(), 2);
    EXPECT_EQ(viewer->reNote->toPlainText(), "afternoon");

    // A client without captures: nothing listed, nothing to delete.
    FClient = AddClient("Cy", "Nobody");
    viewer->LoadCaptureList();
    EXPECT_TRUE(viewer->DataRows().isEmpty());
    EXPECT_FALSE(viewer->btnDelete->isEnabled());
}

TEST_F(CaptureArchiveTest, DeleteAsksFirstAndReloadsTheList)
{
    const int keep = Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 9, 0, 0), "Paycheck", "", CaptureTestPicture(5, 5, Qt::red));
    const int gone = Save(FAnn, DateTime::EncodeDateTime(2025, 3, 5, 9, 0, 0), "Gap", "", CaptureTestPicture(5, 5, Qt::red));
    FClient = FAnn;
    auto viewer = Viewer();
    viewer->LoadCaptureList();
    viewer->FocusRow(viewer->DataRows()[1]);
    FAnswer = false;
    viewer->btnDelete->click();
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_TRUE(FAsked[0].contains("Gap")) << FAsked[0].toStdString();
    EXPECT_EQ(viewer->DataRows().size(), 2);
    EXPECT_EQ(Count("select count(*) from PAPERTRAILINFO"), 2);

    FAnswer = true;
    viewer->btnDelete->click();
    EXPECT_EQ(FAsked.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAPERTRAILINFO where PAPERTRAIL_ID = %1").arg(gone)), 0);
    ASSERT_EQ(viewer->DataRows().size(), 1);
    EXPECT_EQ(TfrmCaptureViewer::RowCaptureID(viewer->DataRows()[0]), keep);
    EXPECT_TRUE(viewer->ShownPicture().isNull());  // the reload focuses nothing
    EXPECT_TRUE(FErrors.isEmpty());
}

TEST_F(CaptureArchiveTest, PrintingMakesOnePageAPictureAtMostTheConfiguredSize)
{
    Save(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 9, 0, 0), "Paycheck", "Note <one> & more", CaptureTestPicture(960, 480, Qt::red));
    Save(FAnn, DateTime::EncodeDateTime(2025, 3, 5, 9, 0, 0), "Gap", "", CaptureTestPicture(100, 50, Qt::blue));
    FClient = FAnn;
    auto& setup = Config().Get<TSetupCapture>(QStringLiteral("Capture"));
    setup.ImageMaxWidth = 2;
    setup.ImageMaxHeight = 4;
    auto viewer = Viewer();
    viewer->LoadCaptureList();
    const QByteArray pdf = viewer->PrintCaptures();
    ASSERT_NE(viewer->FframePDFViewer, nullptr);
    EXPECT_EQ(viewer->FframePDFViewer->PageCount(), 2);
    QPdfDocument doc;
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    doc.load(&buffer);
    const QString page1 = doc.getAllText(0).text();
    EXPECT_TRUE(page1.contains("Paycheck")) << page1.toStdString();
    EXPECT_TRUE(page1.contains("Note <one> & more")) << page1.toStdString();
    EXPECT_TRUE(page1.contains("3/4/2025"));
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), "Notes for Ann Baker");

    // The pipeline as the template reads it.
    EXPECT_EQ(viewer->plArchiveDataGetFieldValue(1, "description").toString(), "Gap");
    EXPECT_EQ(viewer->plArchiveDataGetFieldValue(0, "TIME").toString(), "9:00:00 am");
    EXPECT_EQ(viewer->plArchiveDataGetFieldValue(0, "spMaxImageWidth").toInt(), 192);
    EXPECT_EQ(viewer->plArchiveDataGetFieldValue(0, "spMaxImageHeight").toInt(), 384);
    EXPECT_FALSE(viewer->plArchiveDataGetFieldValue(2, "Description").isValid());
    EXPECT_FALSE(viewer->plArchiveDataGetFieldValue(0, "Other").isValid());
    // The wide picture keeps 2 of the 7.25 inches of its box; the small one its own size.
    const QImage wide = viewer->plArchiveDataGetFieldValue(0, "Image").value<QImage>();
    ASSERT_FALSE(wide.isNull());
    int red = 0;
    for (int x = 0; x < wide.width(); ++x)
        red += QColor(wide.pixel(x, 2)) == QColor(Qt::red);
    EXPECT_NEAR(double(red) / wide.width(), (2.0 / 2) / 7.25, 0.01);
    const QImage small = viewer->plArchiveDataGetFieldValue(1, "Image").value<QImage>();
    int blue = 0;
    for (int x = 0; x < small.width(); ++x)
        blue += QColor(small.pixel(x, 2)) == QColor(Qt::blue);
    EXPECT_NEAR(double(blue) / small.width(), 50.0 / (7.25 * 96), 0.01);
}

TEST_F(CaptureArchiveTest, SizeEditorsStoreTheirValuesWhenLeft)
{
    auto& setup = Config().Get<TSetupCapture>(QStringLiteral("Capture"));
    setup.ImageMaxWidth = 7.25;
    setup.ImageMaxHeight = 4;
    auto viewer = Viewer();
    EXPECT_DOUBLE_EQ(viewer->curMaxImageWidth->value(), 7.25);
    EXPECT_DOUBLE_EQ(viewer->curMaxImageWidth->maximum(), 7.5);
    EXPECT_DOUBLE_EQ(viewer->curMaxImageHeight->maximum(), 6);
    viewer->curMaxImageHeight->setValue(9);  // held to its range
    viewer->curMaxImageWidth->setValue(3.5);
    emit viewer->curMaxImageWidth->editingFinished();
    EXPECT_DOUBLE_EQ(setup.ImageMaxWidth, 3.5);
    EXPECT_DOUBLE_EQ(setup.ImageMaxHeight, 6);
}

} // namespace
