#include "platform/report/ArchiveStream.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A job of aPages pages holding every kind of item a page can hold, with a
// contents entry and a bookmark on its first page.
TPageArchive Job(const QString& aName, int aPages)
{
    TPageArchive job;
    auto picture = std::make_shared<QPicture>();
    {
        QPainter p(picture.get());
        p.drawRect(0, 0, 40, 20);
    }
    QImage image(30, 10, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    image.setPixelColor(3, 4, Qt::red);
    for (int i = 0; i < aPages; ++i) {
        TArchivePage page;
        page.PaperSize = i % 2 ? QSizeF(11, 8.5) : QSizeF(8.5, 11);
        page.Section = aName;
        TArchiveItem text;
        text.Rect = QRectF(1, 1 + i, 4, 0.3);
        text.Text = QStringLiteral("%1 page %2").arg(aName).arg(i + 1);
        text.Font.Bold = true;
        text.Font.Size = 13.5;
        text.Font.Color = Qt::blue;
        text.Alignment = Qt::AlignRight | Qt::AlignVCenter;
        page.Items.append(text);
        TArchiveItem rich;
        rich.Kind = TArchiveItemKind::RichText;
        rich.Rect = QRectF(1, 5, 5, 1);
        rich.Text = QStringLiteral("<b>Plan</b> %1").arg(aName);
        rich.ClipTop = 0.25;
        page.Items.append(rich);
        TArchiveItem box;
        box.Kind = TArchiveItemKind::RoundRect;
        box.Rect = QRectF(0.5, 0.5, 7, 10);
        box.BrushColor = QColor(217, 238, 226);
        box.PenWidth = 0;
        page.Items.append(box);
        TArchiveItem img;
        img.Kind = TArchiveItemKind::Image;
        img.Rect = QRectF(2, 7, 3, 1);
        img.Image = image;
        page.Items.append(img);
        TArchiveItem pic;
        pic.Kind = TArchiveItemKind::Picture;
        pic.Rect = QRectF(2, 8, 3, 1);
        pic.Picture = picture;
        page.Items.append(pic);
        job.Pages.append(page);
    }
    job.Contents.append(TTocEntry{aName, QStringLiteral("General"), 1, aPages});
    job.Outline.append(TOutlineNode{aName, 1});
    return job;
}

void ExpectSamePage(const TArchivePage& a, const TArchivePage& b)
{
    EXPECT_EQ(a.PaperSize, b.PaperSize);
    EXPECT_EQ(a.Section, b.Section);
    ASSERT_EQ(a.Items.size(), b.Items.size());
    for (int i = 0; i < a.Items.size(); ++i) {
        const TArchiveItem& x = a.Items[i];
        const TArchiveItem& y = b.Items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(x.Kind, y.Kind);
        EXPECT_EQ(x.Rect, y.Rect);
        EXPECT_EQ(x.Text, y.Text);
        EXPECT_EQ(x.Font.Family, y.Font.Family);
        EXPECT_EQ(x.Font.Size, y.Font.Size);
        EXPECT_EQ(x.Font.Bold, y.Font.Bold);
        EXPECT_EQ(x.Font.Color, y.Font.Color);
        EXPECT_EQ(x.Alignment, y.Alignment);
        EXPECT_EQ(x.PenColor, y.PenColor);
        EXPECT_EQ(x.BrushColor, y.BrushColor);
        EXPECT_EQ(x.PenWidth, y.PenWidth);
        EXPECT_EQ(x.ClipTop, y.ClipTop);
        EXPECT_TRUE(x.Image == y.Image);
        ASSERT_EQ(bool(x.Picture), bool(y.Picture));
        if (x.Picture) {
            EXPECT_EQ(x.Picture->boundingRect(), y.Picture->boundingRect());
        }
    }
}

class ArchiveStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FOldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", FTemp.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", FOldTemp); }
    QStringList ArchiveFiles() const { return QDir(FTemp.path()).entryList({QStringLiteral("RPT*")}, QDir::Files); }

    QTemporaryDir FTemp;
    QByteArray FOldTemp;
};

TEST_F(ArchiveStreamTest, AFileBackedArchiveGivesBackThePagesAndMarksTheMemoryOneHolds)
{
    TArchiveStream memory;
    TArchiveStream file;
    memory.Recreate(false);
    file.Recreate(true);
    EXPECT_FALSE(memory.FileBacked());
    ASSERT_TRUE(file.FileBacked());
    for (const auto& [name, pages] : {std::pair{QStringLiteral("Alice"), 2}, std::pair{QStringLiteral("Bob"), 3}}) {
        memory.Append(Job(name, pages));
        file.Append(Job(name, pages));
    }
    // Pages went to disk, not into memory.
    EXPECT_TRUE(file.Memory().Pages.isEmpty());
    EXPECT_GT(QFileInfo(file.FileName()).size(), 0);

    ASSERT_EQ(file.PageCount(), 5);
    ASSERT_EQ(memory.PageCount(), 5);
    // Read out of order too: each page is found by its own offset.
    for (int i : {4, 0, 2, 1, 3}) {
        SCOPED_TRACE(i);
        ExpectSamePage(memory.Page(i), file.Page(i));
    }
    ASSERT_EQ(file.Contents().size(), 2);
    EXPECT_EQ(file.Contents()[1].Page, 3) << "the second job's entry moves past the first job's two pages";
    EXPECT_EQ(file.Contents()[1].EndPage, 5);
    ASSERT_EQ(file.Outline().size(), 2);
    EXPECT_EQ(file.Outline()[1].Page, 3);
    EXPECT_EQ(file.Load().Pages.size(), 5);
    EXPECT_EQ(file.Load().Pages[4].Texts(), memory.Memory().Pages[4].Texts());
}

TEST_F(ArchiveStreamTest, TheTemporaryFileGoesWhenTheArchiveIsClearedRecreatedOrDestroyed)
{
    {
        TArchiveStream archive;
        archive.Recreate(true);
        const QString first = archive.FileName();
        EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QLatin1String("RPT")));
        EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(FTemp.path()).absolutePath());
        archive.Append(Job(QStringLiteral("A"), 1));
        EXPECT_EQ(ArchiveFiles().size(), 1);

        archive.Recreate(true);
        EXPECT_FALSE(QFile::exists(first)) << "a new generation deletes the old archive file";
        EXPECT_EQ(ArchiveFiles().size(), 1);
        EXPECT_EQ(archive.PageCount(), 0);

        archive.Recreate(false);
        EXPECT_TRUE(ArchiveFiles().isEmpty()) << "a memory archive keeps no file";
        archive.Recreate(true);
        archive.Append(Job(QStringLiteral("B"), 2));
        archive.Clear();
        EXPECT_TRUE(ArchiveFiles().isEmpty());
        EXPECT_EQ(archive.PageCount(), 0);
        archive.Recreate(true);
        archive.Append(Job(QStringLiteral("C"), 1));
    }
    EXPECT_TRUE(ArchiveFiles().isEmpty()) << "destroyed with its file";
}

TEST_F(ArchiveStreamTest, AnArchiveFileThatCannotBeMadeIsReported)
{
    // A temporary folder that is a file: nothing can be made in it.
    const QString notAFolder = QDir(FTemp.path()).filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    qputenv("TMPDIR", notAFolder.toLocal8Bit());
    TArchiveStream archive;
    EXPECT_THROW(archive.Recreate(true), EReportError);
    EXPECT_FALSE(archive.FileBacked());
}

TEST_F(ArchiveStreamTest, APdfFromTheFileShowsThePagesOfTheMemoryOne)
{
    TArchiveStream memory;
    TArchiveStream file;
    file.Recreate(true);
    memory.Append(Job(QStringLiteral("Carol"), 3));
    file.Append(Job(QStringLiteral("Carol"), 3));
    QByteArray a, b;
    QBuffer ba(&a), bb(&b);
    ba.open(QIODevice::WriteOnly);
    bb.open(QIODevice::WriteOnly);
    std::vector<int> pagesA, pagesB;
    ReportDevices::WritePdf(memory, ba, QStringLiteral("t"), [&](int p) { pagesA.push_back(p); });
    ReportDevices::WritePdf(file, bb, QStringLiteral("t"), [&](int p) { pagesB.push_back(p); });
    EXPECT_EQ(pagesA, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pagesA, pagesB);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    const auto text = [this](const QByteArray& aPdf) {
        const QString name = QDir(FTemp.path()).filePath(QStringLiteral("out.pdf"));
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(aPdf);
        f.close();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), name, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString fromMemory = text(a);
    EXPECT_TRUE(fromMemory.contains(QLatin1String("Carol page 3")));
    EXPECT_EQ(text(b), fromMemory);
}

} // namespace
