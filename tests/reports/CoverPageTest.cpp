#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The portrait cover with a title, as printed.
TArchivePage PrintedCover(const QString& aTitle)
{
    TMemTablePipeline cover(QStringLiteral("plReportCover"));
    cover.AddField(QStringLiteral("CoverTitle"));
    cover.AddField(QStringLiteral("CoverSubTitle"));
    cover.AppendRow({aTitle, QStringLiteral("Prepared March 2027")});
    TMemTablePipeline client(QStringLiteral("plClientCover"));
    client.AddField(QStringLiteral("ClientAndSpouseName"));
    client.AddField(QStringLiteral("FullAddress"), TPipelineFieldType::pftMemo);
    client.AppendRow({QStringLiteral("Pat and Lee Moreno"), QStringLiteral("1 Main St")});
    TMemTablePipeline agent(QStringLiteral("plAgent"));
    agent.AddField(QStringLiteral("NameAndContactInfo"), TPipelineFieldType::pftMemo);
    agent.AppendRow({QStringLiteral("Alex Rivera")});
    TPipelineSet set;
    for (TMemTablePipeline* p : {&cover, &client, &agent})
        set.Add(p);
    QFile file(QStringLiteral(":/reporttemplates/Cover1443.rpt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const TReportDefinition report =
        ReportTemplate::Parse(QString::fromUtf8(file.readAll()), [](const QString&) { return QColor(0x1f3a5f); });
    const TPageArchive archive = TReportGenerator(set).Generate(report);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        ReportDevices::WritePdfFile(archive, dir + QStringLiteral("/Cover1443-%1.pdf").arg(aTitle.size()));
    EXPECT_EQ(archive.PageCount(), 1);
    return archive.Pages.value(0);
}

QList<const TArchiveItem*> ItemsOf(const TArchivePage& aPage, const QString& aWord)
{
    QList<const TArchiveItem*> items;
    for (const TArchiveItem& item : aPage.Items)
        if (item.Kind == TArchiveItemKind::Text && item.Text.contains(aWord))
            items.append(&item);
    return items;
}

TEST(CoverPageTest, ALongTitleWrapsAboveTheSubtitleInsteadOfBeingCut)
{
    const QString title = QStringLiteral("Retirement Income Gap Analysis for Alexandra and Maximilian");
    const TArchivePage page = PrintedCover(title);
    const QString all = page.Texts().join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(all.contains(title)) << all.toStdString();
    const QList<const TArchiveItem*> sub = ItemsOf(page, QStringLiteral("Prepared March"));
    ASSERT_EQ(sub.size(), 1);
    const QList<const TArchiveItem*> first = ItemsOf(page, QStringLiteral("Retirement"));
    const QList<const TArchiveItem*> last = ItemsOf(page, QStringLiteral("Maximilian"));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(last.size(), 1);
    EXPECT_LT(first[0]->Rect.bottom(), last[0]->Rect.top() + 1e-6); // two lines
    EXPECT_LE(last[0]->Rect.bottom(), sub[0]->Rect.top() + 1e-6);
    for (const TArchiveItem* line : {first[0], last[0]})
        EXPECT_LE(line->Rect.width(), 7.0 + 1e-6);
}

TEST(CoverPageTest, AShortTitleSitsJustAboveTheSubtitle)
{
    const TArchivePage page = PrintedCover(QStringLiteral("Gap Analysis"));
    const QList<const TArchiveItem*> title = ItemsOf(page, QStringLiteral("Gap Analysis"));
    const QList<const TArchiveItem*> sub = ItemsOf(page, QStringLiteral("Prepared March"));
    ASSERT_EQ(title.size(), 1);
    ASSERT_EQ(sub.size(), 1);
    EXPECT_LE(title[0]->Rect.bottom(), sub[0]->Rect.top() + 1e-6);
    EXPECT_LT(sub[0]->Rect.top() - title[0]->Rect.bottom(), 0.2);
}

} // namespace
