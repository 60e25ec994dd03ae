#include "reports/RTFPreparer.h"

#include "database/master/ReportHeaderData.h"
#include "foundation/routines/RtfReader.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The disclaimer page as printed: its tags become formatting, never text.
QStringList PrintedDisclaimer(const QString& aTemplate, const QString& aPageText, QString* aHtml = nullptr)
{
    TMemTablePipeline config(QStringLiteral("plReportConfig"));
    config.AddField(QStringLiteral("PageDisclaimerHeader"));
    config.AddField(QStringLiteral("PageDisclaimer"), TPipelineFieldType::pftMemo);
    config.AppendRow({QStringLiteral("Disclaimer"), aPageText});
    TMemTablePipeline def(QStringLiteral("plReportDef"));
    def.AddField(QStringLiteral("Copyright"));
    def.AppendRow({QStringLiteral("Copyright")});
    TPipelineSet set;
    set.Add(&config);
    set.Add(&def);
    QFile file(QStringLiteral(":/reporttemplates/") + aTemplate);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aTemplate.toStdString();
    const TReportDefinition report =
        ReportTemplate::Parse(QString::fromUtf8(file.readAll()), [](const QString&) { return QColor(0x1f3a5f); });
    const TPageArchive archive = TReportGenerator(set).Generate(report);
    // Kept to look at when screenshots are asked for.
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        ReportDevices::WritePdfFile(archive, dir + QLatin1Char('/') + aTemplate + QStringLiteral(".pdf"));
    QStringList texts;
    for (const TArchivePage& page : archive.Pages) {
        texts += page.Texts();
        if (aHtml)
            for (const TArchiveItem& item : page.Items)
                if (item.Kind == TArchiveItemKind::RichText)
                    *aHtml += item.Text;
    }
    return texts;
}

TEST(DisclaimerPageTest, TheDefaultTextPrintsFormattedWithoutItsTags)
{
    const QString source = DefaultPageDisclaimerText()
                               .replace(QStringLiteral("%DefaultFont%"), QStringLiteral("DefaultFont \"Name=Segoe UI\" Size=8"))
                               .replace(QStringLiteral("%BDWebSite%"), QStringLiteral("example.com"));
    const QString prepared = PrepareReportRichText(source);
    ASSERT_TRUE(Rtf::IsRtf(prepared));
    const Rtf::TRtfDocument doc = Rtf::Parse(prepared.toLatin1());
    bool boldOffer = false;
    bool boldSite = false;
    for (const Rtf::TRtfParagraph& p : doc.Paragraphs)
        for (const Rtf::TRtfRun& r : p.Runs) {
            boldOffer |= r.Text.contains(QStringLiteral("This report is not an offer to sell")) && r.Bold;
            // The bold paragraph's style wins over the underline inside it.
            boldSite |= r.Text.contains(QStringLiteral("example.com")) && r.Bold;
        }
    EXPECT_TRUE(boldOffer);
    EXPECT_TRUE(boldSite);

    for (const char* rpt : {"Disclaimer1450.rpt", "Disclaimer1393.rpt"}) {
        SCOPED_TRACE(rpt);
        const QString all = PrintedDisclaimer(QString::fromLatin1(rpt), prepared).join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QStringLiteral("All examples, projections and illustrations in this report are hypothetical.")));
        for (const char* tag : {"<", "DefaultFont", "bold>", "underline>", "\\b", "{"})
            EXPECT_FALSE(all.contains(QString::fromLatin1(tag))) << tag;
    }
}

TEST(DisclaimerPageTest, AnUntaggedTextKeepsItsLinesAndItsAngleBrackets)
{
    // An adviser's own text without tags; "<" is text here, not markup.
    const QString prepared = PrepareReportRichText(QStringLiteral("Line one & <more>\r\nLine two"));
    ASSERT_TRUE(Rtf::IsRtf(prepared));
    const QStringList printed = PrintedDisclaimer(QStringLiteral("Disclaimer1450.rpt"), prepared);
    const QString all = printed.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Line one & <more>"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Line two")));
    EXPECT_FALSE(all.contains(QStringLiteral("Line one & <more> Line two")));
}

} // namespace
