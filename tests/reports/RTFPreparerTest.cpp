#include "reports/RTFPreparer.h"

#include "foundation/routines/RtfReader.h"

#include <gtest/gtest.h>

namespace {

// Only "Liberation Serif" counts as installed, whatever the machine has.
class RTFPreparerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Preparer.SetFontInstalled([](const QString& aName) { return aName == QLatin1String("Liberation Serif"); });
    }
    // The prepared text read back as the report reads it.
    Rtf::TRtfDocument Read(const QString& aText)
    {
        const QString rtf = Preparer.Process(aText, true);
        EXPECT_TRUE(Rtf::IsRtf(rtf)) << aText.toStdString();
        return Rtf::Parse(rtf.toLatin1());
    }
    // The run holding aWord in the first paragraph holding it.
    static Rtf::TRtfRun RunOf(const Rtf::TRtfDocument& aDoc, const QString& aWord)
    {
        for (const Rtf::TRtfParagraph& p : aDoc.Paragraphs)
            for (const Rtf::TRtfRun& r : p.Runs)
                if (r.Text.contains(aWord))
                    return r;
        ADD_FAILURE() << "no run holds " << aWord.toStdString();
        return {};
    }
    TRTFTextPreparrer Preparer;
};

TEST_F(RTFPreparerTest, TextsWithoutAppliedTagsComeBackPlainAfterTheVariables)
{
    Preparer.Vars().AddOrSetValue(QStringLiteral("%Name%"), QStringLiteral("Pat"));
    struct Case { const char* In; const char* Out; };
    const Case cases[] = {
        {"Dear %Name%, no tags here.", "Dear Pat, no tags here."},
        {"Dear %NAME%.", "Dear Pat."},                          // variables ignore letter case
        {"An <Unknown>tag</Unknown> stays.", "An <Unknown>tag</Unknown> stays."},
        {"<Bold>never closed", "<Bold>never closed"},           // an unpaired opening stays as written
        {"<Bold never ends", "<Bold never ends"},               // no ">" after the opening
        {"<BoldUnderline>x</Bold>", "<BoldUnderline>x</Bold>"}, // "<Bold" never takes "<BoldUnderline"
    };
    for (const Case& c : cases)
        EXPECT_EQ(Preparer.Process(QString::fromUtf8(c.In), true), QString::fromUtf8(c.Out)) << c.In;
    EXPECT_EQ(Preparer.Process(QStringLiteral("<Bold>%name%</Bold>"), false), QStringLiteral("<Bold>Pat</Bold>"));
}

TEST_F(RTFPreparerTest, PairedTagsFormatTheirSpanAndLeaveNoTagBehind)
{
    const Rtf::TRtfDocument doc = Read(QStringLiteral(
        "Plain <bold>lower</bold> <Bold>outer <Bold>inner</Bold> tail</Bold> "
        "<BoldUnderline>both</BoldUnderline> <Underline>under</Underline> <Color>tinted</Color> "
        "<Color 255>red</Color> <Highlight 65280>lit</Highlight> <Font Color=16711680>blue</Font>"));
    EXPECT_EQ(Rtf::ToPlainText(doc), QStringLiteral("Plain lower outer inner tail both under tinted red lit blue"));
    EXPECT_FALSE(RunOf(doc, QStringLiteral("Plain")).Bold);
    EXPECT_TRUE(RunOf(doc, QStringLiteral("lower")).Bold);
    for (const char* word : {"outer", "inner", "tail"})
        EXPECT_TRUE(RunOf(doc, QLatin1String(word)).Bold) << word;
    const Rtf::TRtfRun both = RunOf(doc, QStringLiteral("both"));
    EXPECT_TRUE(both.Bold && both.Underline);
    EXPECT_EQ(both.Color, 0x3C5567u);  // 6772028: red 60, green 85, blue 103
    const Rtf::TRtfRun under = RunOf(doc, QStringLiteral("under"));
    EXPECT_TRUE(under.Underline && !under.Bold && !under.HasColor);
    EXPECT_EQ(RunOf(doc, QStringLiteral("tinted")).Color, 0x3C5567u);
    EXPECT_EQ(RunOf(doc, QStringLiteral("red")).Color, 0xFF0000u);
    const Rtf::TRtfRun lit = RunOf(doc, QStringLiteral("lit"));
    EXPECT_TRUE(lit.Bold);
    EXPECT_EQ(lit.Color, 0x00FF00u);
    EXPECT_EQ(RunOf(doc, QStringLiteral("blue")).Color, 0x0000FFu);
}

TEST_F(RTFPreparerTest, FontSizesAndNames)
{
    Preparer.SetBaseFontSize(21);
    struct Case { const char* Params; double Size; const char* Font; };
    const Case cases[] = {
        {"Size=+2", 22, ""},   // base 21 + 2 capped at 22
        {"Size=-3", 18, ""},
        {"Size=40", 0, ""},    // absolute sizes only from 8 to 30
        {"Size=0", 0, ""},
        {"Size=12", 12, ""},
        {"\"Name=No Such Font\"", 0, ""},
        {"\"Name=Liberation Serif\" Size=9", 9, "Liberation Serif"},
    };
    for (const Case& c : cases) {
        const Rtf::TRtfDocument doc = Read(QStringLiteral("a <Font %1>word</Font>").arg(QLatin1String(c.Params)));
        const Rtf::TRtfRun run = RunOf(doc, QStringLiteral("word"));
        EXPECT_EQ(run.FontSize, c.Size) << c.Params;
        EXPECT_EQ(run.FontName, QLatin1String(c.Font)) << c.Params;
    }
}

TEST_F(RTFPreparerTest, DefaultFontSetsTheWholeTextsLook)
{
    const Rtf::TRtfDocument doc =
        Read(QStringLiteral("<DefaultFont \"Name=Liberation Serif\" Size=11 Color=255>Text <Bold>bold</Bold>"));
    EXPECT_EQ(Rtf::ToPlainText(doc), QStringLiteral("Text bold"));
    for (const char* word : {"Text", "bold"}) {
        const Rtf::TRtfRun run = RunOf(doc, QLatin1String(word));
        EXPECT_EQ(run.FontName, QStringLiteral("Liberation Serif")) << word;
        EXPECT_EQ(run.FontSize, 11) << word;
        EXPECT_EQ(run.Color, 0xFF0000u) << word;
    }
}

TEST_F(RTFPreparerTest, ParagraphTagsAndSuperscript)
{
    struct Case { const char* Tag; int First, Left, Right; double Spacing; };
    const Case cases[] = {
        {"<Indent FirstLine=10 Left=5 Right=8>", 10, 5, 8, 0},
        {"<Indent Left=150>", 0, 0, 0, 0},       // outside -100..100: no change
        {"<LineSpacing Value=1.5>", 0, 0, 0, 1.5},
        {"<LineSpacing Value=-2>", 0, 0, 0, 0},  // negative: single
    };
    for (const Case& c : cases) {
        const Rtf::TRtfDocument doc = Read(QStringLiteral("First\n%1Second <Bold>b</Bold>").arg(QLatin1String(c.Tag)));
        ASSERT_EQ(doc.Paragraphs.size(), 2) << c.Tag;
        const Rtf::TRtfParagraph& p = doc.Paragraphs[1];
        EXPECT_EQ(p.FirstIndent, -c.Left * 20) << c.Tag;
        EXPECT_EQ(p.LeftIndent, (c.First + c.Left) * 20) << c.Tag;
        EXPECT_EQ(p.RightIndent, c.Right * 20) << c.Tag;
        EXPECT_DOUBLE_EQ(p.LineSpacing, c.Spacing) << c.Tag;
        EXPECT_EQ(doc.Paragraphs[0].LeftIndent, 0) << c.Tag;  // only the tag's paragraph
    }

    // 1.5 is stored as 30 twentieths of a line.
    Preparer.Process(QStringLiteral("<LineSpacing Value=1.5>x"), true);
    EXPECT_EQ(Preparer.Surface()->ParaFormat(0).LineSpacing, 30);

    // Superscript at 12 points: 160 twips high (8 points), raised 80 (4 points).
    Preparer.SetBaseFontSize(12);
    const Rtf::TRtfDocument sup = Read(QStringLiteral("x<Sup>2</Sup>"));
    const Rtf::TRtfRun two = RunOf(sup, QStringLiteral("2"));
    EXPECT_EQ(two.FontSize, 8);
    EXPECT_EQ(two.RaisePoints, 4);

    const Rtf::TRtfDocument bullets = Read(QStringLiteral("Head\n<Bullet>one\ntwo</Bullet>\nafter"));
    ASSERT_EQ(bullets.Paragraphs.size(), 4);
    EXPECT_FALSE(bullets.Paragraphs[0].Bullet);
    EXPECT_TRUE(bullets.Paragraphs[1].Bullet);
    EXPECT_TRUE(bullets.Paragraphs[2].Bullet);
    EXPECT_FALSE(bullets.Paragraphs[3].Bullet);
    EXPECT_EQ(bullets.Paragraphs[1].PlainText(), QStringLiteral("one"));
}

TEST_F(RTFPreparerTest, TagsWithoutClosingTagCountAsFormatting)
{
    // The text comes back formatted and without the tag.
    const QString rtf = Preparer.Process(QStringLiteral("<Indent Left=10>Indented only"), true);
    ASSERT_TRUE(Rtf::IsRtf(rtf));
    EXPECT_EQ(Rtf::ToPlainText(Rtf::Parse(rtf.toLatin1())), QStringLiteral("Indented only"));
}

TEST(RtfReaderHtmlTest, PreparedAttributesReachTheReportsHtml)
{
    TRTFTextPreparrer preparer;
    preparer.SetFontInstalled([](const QString&) { return true; });
    const QString html = Rtf::ToHtml(Rtf::Parse(
        preparer.Process(QStringLiteral("<Indent FirstLine=4 Left=6><LineSpacing Value=2><Font \"Name=Liberation Serif\">f</Font>"
                                        "<Sup>s</Sup>\n<Bullet>item</Bullet>"),
                         true)
            .toLatin1()));
    for (const char* part : {"margin-left:10pt", "text-indent:-6pt", "line-height:200%", "font-family:'Liberation Serif'",
                             "vertical-align:super", "&#8226;&nbsp;item"})
        EXPECT_TRUE(html.contains(QLatin1String(part))) << part << "\n" << html.toStdString();
}

} // namespace

#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

namespace {

// A prepared disclaimer in a report's rich-text element prints its text with the bold span and the larger size.
TEST(RTFPreparerReportTest, APreparedDisclaimerPrintsWithItsFormatting)
{
    TRTFTextPreparrer preparer;
    preparer.SetBaseFontSize(9);
    preparer.Vars().AddOrSetValue(QStringLiteral("%Plan%"), QStringLiteral("FERS"));
    const QString rtf = preparer.Process(
        QStringLiteral("Values of <Bold>%Plan%</Bold> are estimates. <Font Size=+3>Ask the plan office.</Font>"), true);
    auto notes = std::make_shared<TMemTablePipeline>(QStringLiteral("plNote"));
    notes->AddField(QStringLiteral("Note"), TPipelineFieldType::pftMemo);
    notes->AppendRow({rtf});
    TPipelineSet pipelines;
    pipelines.Add(std::shared_ptr<const TDataPipeline>(notes));
    const TReportDefinition report = ReportTemplate::Parse(QStringLiteral(
        "report name=Note pipeline=plNote\n"
        "  band detail height=0.3\n"
        "    richtext field=Note left=0 top=0 width=6 height=0.3 stretch size=9\n"
        "  end\n"
        "end\n"));
    const TPageArchive archive = TReportGenerator(pipelines).Generate(report);
    ASSERT_EQ(archive.PageCount(), 1);
    const QString text = archive.Pages[0].Texts().join(' ');
    EXPECT_TRUE(text.contains("Values of FERS are estimates. Ask the plan office.")) << text.toStdString();
    QString html;
    for (const TArchiveItem& item : archive.Pages[0].Items)
        if (item.Kind == TArchiveItemKind::RichText)
            html += item.Text;
    EXPECT_TRUE(html.contains("font-weight:bold\">FERS")) << html.toStdString();
    EXPECT_TRUE(html.contains("font-size:12pt\">Ask the plan office.")) << html.toStdString();
}

} // namespace

// A rich text the caller owns: its paired tags formatted, the caller's colour
// where a tag names none, and no nesting of one tag name.
TEST_F(RTFPreparerTest, RichEditTagsFormatTheCallersSurfaceWithItsColour)
{
    TRichTextSurface s;
    s.SetText(QStringLiteral("Plain <Bold>strong</Bold> <Font Size=12>big</Font> <Color 255>red</Color> "
                             "<BoldUnderline>both</BoldUnderline> <Bold>never closed"));
    const std::uint32_t caller = 0x00336699;
    EXPECT_TRUE(Preparer.ProcessRichEditTags(s, caller));
    EXPECT_EQ(s.Text(), QStringLiteral("Plain strong big red both <Bold>never closed"));
    const auto at = [&s](const QString& aWord) { return s.CharFormat(int(s.Text().indexOf(aWord))); };
    EXPECT_TRUE(at("strong").Bold);
    EXPECT_FALSE(at("Plain").Bold);
    EXPECT_EQ(at("big").SizeTwips, 240);
    // The font and the bold-underline take the caller's colour; a colour tag its own.
    EXPECT_EQ(at("big").Color, caller);
    EXPECT_EQ(at("both").Color, caller);
    EXPECT_TRUE(at("both").Underline);
    EXPECT_EQ(at("red").Color, 255u);
    EXPECT_FALSE(at("never").Bold) << "an unpaired opening stays as text";

    // The first closing tag ends a span: a nested tag of the same name is not matched.
    s.SetText(QStringLiteral("<Bold>a <Bold>b</Bold> c</Bold>"));
    EXPECT_TRUE(Preparer.ProcessRichEditTags(s, caller));
    EXPECT_EQ(s.Text(), QStringLiteral("a <Bold>b c</Bold>"));

    s.SetText(QStringLiteral("No tags at all"));
    EXPECT_FALSE(Preparer.ProcessRichEditTags(s, caller));
}
