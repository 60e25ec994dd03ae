#include "ReportTestSupport.h"

#include "platform/report/ParentBands.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list of names in three columns under a title, with a closing line.
const char* const ColumnsTemplate = R"(
report name=Names caption="Names" pipeline=plNames columns=3 columnwidth=2.5
  band title height=0.5
    label left=0 top=0 width=7.5 height=0.4 text="Survivors" size=16 bold
  end
  band detail height=0.25
    field field=Name left=0 top=0 width=2.4 height=0.25
  end
  band summary height=0.3
    label left=0 top=0 width=7.5 height=0.3 text="End of list" italic
  end
end
)";

struct TColumnsFixture
{
    TMemTablePipeline Names{QStringLiteral("plNames")};
    TPipelineSet Pipelines;

    explicit TColumnsFixture(int aRows)
    {
        Names.AddField(QStringLiteral("Name"));
        for (int i = 1; i <= aRows; ++i)
            Names.AppendRow({QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0'))});
        Pipelines.Add(&Names);
    }

    TPageArchive Generate(const QString& aTemplate = QString::fromUtf8(ColumnsTemplate))
    {
        TReportGenerator generator(Pipelines);
        generator.SetPrintDate(QDate(2026, 3, 1));
        return generator.Generate(ReportTemplate::Parse(aTemplate));
    }
};

const TArchiveItem* LayoutFindText(const TPageArchive& aArchive, const QString& aText, int* aPage = nullptr)
{
    for (int p = 0; p < aArchive.PageCount(); ++p)
        for (const TArchiveItem& item : aArchive.Pages.at(p).Items)
            if (item.Text == aText) {
                if (aPage)
                    *aPage = p;
                return &item;
            }
    return nullptr;
}

TEST(ReportColumnsTest, DetailFlowsDownEachColumnThenTheNext)
{
    // 10 in of room under the 0.5 in title: 38 rows a column on page 1.
    TColumnsFixture fixture(130);
    const TPageArchive archive = fixture.Generate();
    ASSERT_EQ(archive.PageCount(), 2);
    const TArchiveItem* first = LayoutFindText(archive, QStringLiteral("Name 001"));
    const TArchiveItem* last1 = LayoutFindText(archive, QStringLiteral("Name 038"));
    const TArchiveItem* top2 = LayoutFindText(archive, QStringLiteral("Name 039"));
    const TArchiveItem* top3 = LayoutFindText(archive, QStringLiteral("Name 077"));
    int page = -1;
    const TArchiveItem* nextPage = LayoutFindText(archive, QStringLiteral("Name 115"), &page);
    ASSERT_TRUE(first && last1 && top2 && top3 && nextPage);
    EXPECT_DOUBLE_EQ(first->Rect.left(), 0.5);
    EXPECT_DOUBLE_EQ(first->Rect.top(), 1.0);
    EXPECT_DOUBLE_EQ(last1->Rect.left(), 0.5);
    EXPECT_DOUBLE_EQ(top2->Rect.left(), 3.0);
    EXPECT_DOUBLE_EQ(top2->Rect.top(), first->Rect.top());
    EXPECT_DOUBLE_EQ(top3->Rect.left(), 5.5);
    EXPECT_EQ(page, 1);
    // A new page starts again in the first column, at the top margin.
    EXPECT_DOUBLE_EQ(nextPage->Rect.left(), 0.5);
    EXPECT_DOUBLE_EQ(nextPage->Rect.top(), 0.5);

    // Every name once, none off the paper, none past its column's right.
    int names = 0;
    for (const TArchivePage& p : archive.Pages)
        for (const TArchiveItem& item : p.Items)
            if (item.Text.startsWith(QLatin1String("Name "))) {
                ++names;
                EXPECT_LE(item.Rect.bottom(), 10.5 + 1e-9) << item.Text.toStdString();
                EXPECT_LE(item.Rect.right(), 0.5 + 7.5 + 1e-9) << item.Text.toStdString();
            }
    EXPECT_EQ(names, 130);

    // The summary spans the page under the longest column of the last page.
    const TArchiveItem* end = LayoutFindText(archive, QStringLiteral("End of list"), &page);
    const TArchiveItem* lastName = LayoutFindText(archive, QStringLiteral("Name 130"));
    ASSERT_TRUE(end && lastName);
    EXPECT_EQ(page, 1);
    EXPECT_DOUBLE_EQ(end->Rect.left(), 0.5);
    EXPECT_DOUBLE_EQ(end->Rect.top(), 0.5 + 16 * 0.25);
    EXPECT_LT(lastName->Rect.top(), end->Rect.top());
}

TEST(ReportColumnsTest, ColumnsReadFromTheTemplateAndAreChecked)
{
    const TReportDefinition def = ReportTemplate::Parse(QString::fromUtf8(ColumnsTemplate));
    EXPECT_EQ(def.ColumnCount, 3);
    EXPECT_DOUBLE_EQ(def.ColumnWidth, 2.5);
    EXPECT_THROW(ReportTemplate::Parse(QStringLiteral("report name=X columns=4 columnwidth=2.5\nend\n")), EReportTemplateError);
    EXPECT_THROW(ReportTemplate::Parse(QStringLiteral("report name=X columns=0\nend\n")), EReportTemplateError);

    // Without a width the columns share the printable width.
    TColumnsFixture fixture(50);
    QString text = QString::fromUtf8(ColumnsTemplate).replace(QStringLiteral(" columns=3 columnwidth=2.5"), QStringLiteral(" columns=2"));
    const TPageArchive archive = fixture.Generate(text);
    EXPECT_DOUBLE_EQ(LayoutFindText(archive, QStringLiteral("Name 039"))->Rect.left(), 0.5 + 3.75);
}

TEST(ReportColumnsTest, ColumnsReadBackFromPdf)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    TColumnsFixture fixture(130);
    const TPageArchive archive = fixture.Generate();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("names.pdf"));
    ReportDevices::WritePdfFile(archive, pdf, QStringLiteral("Names"));
    const QStringList pages = ReportTestSupport::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Survivors"))) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Name 114")));
    // Read across, a line holds one name of each column.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Name 001\\s+Name 039\\s+Name 077\\s+Name 002")).match(pages.at(0)).hasMatch());
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("Name 115")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Name 130")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("End of list")));
}

// ---- parent bands

std::shared_ptr<TReportDefinition> LayoutSection(const QString& aName, const QString& aCaption)
{
    return std::make_shared<TReportDefinition>(ReportTemplate::Parse(QStringLiteral(
        "report name=%1 caption=\"%2\"\n  band title height=0.5\n    label left=0 top=0 width=6 height=0.3 text=\"%2 body\"\n  end\nend\n")
                                                                         .arg(aName, aCaption)));
}

TEST(ParentBandsTest, ReportsOfOneParentShareItsBand)
{
    int asked = 0;
    TParentBandReport builder(QStringLiteral("Combined"), [&](const QString& aID) -> std::shared_ptr<const TReportDefinition> {
        ++asked;
        if (aID != QLatin1String("900"))
            return nullptr;
        return std::make_shared<TReportDefinition>(ReportTemplate::Parse(QStringLiteral(
            "report name=Federal caption=\"Federal\" toc=yes\n"
            "  band pageheader height=0.4\n    label left=0 top=0 width=6 height=0.3 text=\"Federal Benefits Header\"\n  end\n"
            "  band title height=0.5\n    label left=0 top=0 width=6 height=0.3 text=\"Federal Benefits\"\n  end\n"
            "  band detail height=0\n  end\n"
            "  band summary height=0.5\n    label left=0 top=0 width=6 height=0.3 text=\"Federal Summary\"\n  end\n"
            "end\n")));
    });
    builder.AddReport(LayoutSection(QStringLiteral("Cover"), QStringLiteral("Cover")));
    builder.AddReport(LayoutSection(QStringLiteral("Annuity"), QStringLiteral("Annuity")), QStringLiteral("900"));
    builder.AddReport(LayoutSection(QStringLiteral("Gap"), QStringLiteral("Gap Analysis")));
    builder.AddReport(LayoutSection(QStringLiteral("Tsp"), QStringLiteral("TSP")), QStringLiteral("900"));
    // A parent without a template: the report is a section of its own.
    builder.AddReport(LayoutSection(QStringLiteral("Lost"), QStringLiteral("Orphan")), QStringLiteral("901"));

    ASSERT_EQ(builder.ParentBands().Count(), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(builder.ParentBands().IndexOfID(QStringLiteral("900")), 0);
    const auto parent = builder.ParentBands().ByID(QStringLiteral("900"));
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->Name, QStringLiteral("ppParentBand_900"));
    const QList<TReportComponent>& holder = builder.Report().Bands.at(0).Components;
    QStringList top;
    for (const TReportComponent& c : holder)
        top << c.Name;
    EXPECT_EQ(top, QStringList({"Cover", "ppParentBand_900", "Gap", "Lost"}));
    QStringList inParent;
    for (const TReportComponent& c : parent->FindBand(TBandKind::Detail)->Components)
        inParent << c.Name;
    EXPECT_EQ(inParent, QStringList({"Annuity", "Tsp"}));

    TPipelineSet none;
    TReportGenerator generator(none);
    const TPageArchive archive = generator.Generate(builder.Report());
    QStringList pages;
    for (const TArchivePage& p : archive.Pages)
        pages << p.Texts().join(QLatin1Char('|'));
    EXPECT_EQ(pages, QStringList({"Cover body", "Federal Benefits Header|Federal Benefits", "Annuity body", "TSP body",
                                  "Federal Benefits Header|Federal Summary", "Gap Analysis body", "Orphan body"}));
    // The parent frames its reports; only they are listed in the contents.
    QStringList contents;
    for (const TTocEntry& e : archive.Contents)
        contents << QStringLiteral("%1:%2").arg(e.Caption).arg(e.Page);
    EXPECT_EQ(contents, QStringList({"Cover:1", "Annuity:3", "TSP:4", "Gap Analysis:6", "Orphan:7"}));
}

TEST(ParentBandsTest, ListFindsIDsInAnyLetterCase)
{
    TParentBandSubReports list;
    auto a = std::make_shared<TReportDefinition>();
    auto b = std::make_shared<TReportDefinition>();
    EXPECT_EQ(list.Add(QStringLiteral("Fed"), a).SubReport, a);
    EXPECT_EQ(list.Add(QStringLiteral("FED"), b).SubReport, a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ByID(QStringLiteral("fed")), a);
    EXPECT_EQ(list.ByID(QStringLiteral("state")), nullptr);
    EXPECT_EQ(list.IndexOfID(QStringLiteral("state")), -1);
}

// ---- rich text from RTF

TEST(ReportRichTextTest, RtfMemosPrintTheirFormattedText)
{
    TMemTablePipeline notes(QStringLiteral("plNotes"));
    notes.AddField(QStringLiteral("Note"));
    notes.AppendRow({QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b Important\\b0\\par Keep <this> \\i safe\\i0.\\par}")});
    TPipelineSet pipelines;
    pipelines.Add(&notes);
    const TReportDefinition def = ReportTemplate::Parse(QStringLiteral(
        "report name=Notes pipeline=plNotes\n"
        "  band detail height=0.5\n"
        "    richtext field=Note left=0 top=0 width=6 height=0.3 stretch\n"
        "    richtext left=0 top=0.3 width=6 height=0.2 text=\"{\\\\rtf1 From the \\\\ul template\\\\ulnone}\"\n"
        "  end\nend\n"));
    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(def);
    QStringList html;
    for (const TArchiveItem& item : archive.Pages.at(0).Items)
        if (item.Kind == TArchiveItemKind::RichText)
            html << item.Text;
    ASSERT_EQ(html.size(), 2);
    EXPECT_TRUE(html[0].contains(QStringLiteral("<span style=\"font-weight:bold\">Important</span>")));
    EXPECT_TRUE(html[0].contains(QStringLiteral("Keep &lt;this&gt; ")));
    EXPECT_FALSE(html[0].contains(QStringLiteral("fonttbl")));
    EXPECT_TRUE(html[1].contains(QStringLiteral("text-decoration:underline\">template<")));

    if (!ReportTestSupport::HavePdfToText())
        return;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
    ReportDevices::WritePdfFile(archive, pdf);
    const QStringList pages = ReportTestSupport::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Important\\s+Keep <this> safe\\.")).match(pages[0]).hasMatch())
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("From the template")));
}

// A stretching rich text far taller than a page: it breaks between its
// lines, every line prints once, and no page shows ink outside its margins.
TEST(ReportRichTextTest, TallRichTextBreaksBetweenLinesAcrossPages)
{
    QString html;
    for (int i = 1; i <= 150; ++i)
        html += QStringLiteral("<p><b>Note %1</b> of the plan.</p>").arg(i);
    TMemTablePipeline notes(QStringLiteral("plNotes"));
    notes.AddField(QStringLiteral("Note"));
    notes.AppendRow({html});
    TPipelineSet pipelines;
    pipelines.Add(&notes);
    const TReportDefinition def = ReportTemplate::Parse(QStringLiteral(
        "report name=Notes pipeline=plNotes margins=\"1 1 1 1\"\n"
        "  band detail height=0.5 keeptogether=no\n"
        "    label left=0 top=0 width=6 height=0.3 text=\"Notes\" bold\n"
        "    richtext field=Note left=0 top=0.3 width=6 height=0.2 stretch size=11\n"
        "  end\n"
        "  band pagefooter height=0.3\n"
        "    label left=0 top=0 width=6.5 height=0.25 text=\"Page {Page} of {Pages}\" align=right\n"
        "  end\n"
        "end\n"));
    const TPageArchive archive = TReportGenerator(pipelines).Generate(def);
    ASSERT_GE(archive.PageCount(), 3);

    QString all;
    for (int p = 0; p < archive.PageCount(); ++p) {
        const TArchivePage& page = archive.Pages.at(p);
        int pieces = 0;
        for (const TArchiveItem& item : page.Items)
            if (item.Kind == TArchiveItemKind::RichText) {
                ++pieces;
                EXPECT_GE(item.Rect.top(), 1.0 - 1e-6) << "page " << p + 1;
                EXPECT_LE(item.Rect.bottom(), 11.0 - 1.0 - 0.3 + 1e-6) << "page " << p + 1;
            }
        EXPECT_EQ(pieces, 1) << "the pieces on one page join into one, page " << p + 1;
        all += page.Texts().join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Note %1 of the plan").arg(i))), 1) << "note " << i;
    EXPECT_LT(all.indexOf("Note 149 "), all.indexOf("Note 150 "));

    // Each piece draws only its own lines: nothing above the top margin or in
    // the band between the text's end and the footer of any page.
    for (int p = 0; p < archive.PageCount(); ++p) {
        const QImage image = ReportDevices::RenderPage(archive.Pages.at(p), 50);
        double textBottom = 0;
        for (const TArchiveItem& item : archive.Pages.at(p).Items)
            if (item.Kind == TArchiveItemKind::RichText)
                textBottom = item.Rect.bottom();
        auto ink = [&image](int aFrom, int aTo) {
            int n = 0;
            for (int y = std::max(aFrom, 0); y < std::min(aTo, image.height()); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) != qRgb(255, 255, 255);
            return n;
        };
        EXPECT_EQ(ink(0, 49), 0) << "above the top margin, page " << p + 1;
        EXPECT_EQ(ink(int(textBottom * 50) + 2, int((11.0 - 1.0 - 0.3) * 50) - 1), 0) << "below the text, page " << p + 1;
    }

    if (!ReportTestSupport::HavePdfToText())
        return;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
    ReportDevices::WritePdfFile(archive, pdf);
    const QStringList pages = ReportTestSupport::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), archive.PageCount());
    const QString text = pages.join(QLatin1Char('\n'));
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Note %1 of the plan").arg(i))), 1) << "note " << i;
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
    if (qEnvironmentVariableIsSet("ZARQ_REPORT_PNG_DIR"))
        ReportDevices::WritePngPages(archive, qEnvironmentVariable("ZARQ_REPORT_PNG_DIR"), "richtext", 100);
}

// The rows of a table inside rich text stay whole: the cells of one row
// never land on two pages.
TEST(ReportRichTextTest, TableRowsInRichTextStayOnOnePage)
{
    QString html = QStringLiteral("<table>");
    for (int i = 1; i <= 90; ++i)
        html += QStringLiteral("<tr><td>Year %1</td><td>Balance %1<br>and more</td></tr>").arg(i);
    html += QStringLiteral("</table>");
    TPipelineSet pipelines;
    TReportDefinition def = ReportTemplate::Parse(QStringLiteral(
        "report name=T\n  band detail height=0.2 keeptogether=no\n"
        "    richtext name=Grid left=0 top=0 width=6 height=0.2 stretch\n  end\nend\n"));
    def.FindComponent(QStringLiteral("Grid"))->Text = html;
    const TPageArchive archive = TReportGenerator(pipelines).Generate(def);
    ASSERT_GE(archive.PageCount(), 2);
    QStringList seen;
    for (const TArchivePage& page : archive.Pages) {
        const QString text = page.Texts().join(QLatin1Char('\n'));
        for (int i = 1; i <= 90; ++i) {
            const bool year = text.contains(QRegularExpression(QStringLiteral("\\bYear %1\\b").arg(i)));
            const bool balance = text.contains(QRegularExpression(QStringLiteral("\\bBalance %1\\b").arg(i)));
            EXPECT_EQ(year, balance) << "row " << i;
            if (year)
                seen << QString::number(i);
        }
    }
    EXPECT_EQ(seen.size(), 90);
    EXPECT_EQ(seen.removeDuplicates(), 0);
}

} // namespace
