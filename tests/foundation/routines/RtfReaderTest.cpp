#include "../../TestPrinters.h"
#include "foundation/routines/RtfReader.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfReader, TextParagraphsAndEscapes)
{
    struct Case { const char* Rtf; const char* Plain; };
    const Case cases[] = {
        {R"({\rtf1\ansi Hello\par World})", "Hello\r\nWorld"},
        // A trailing paragraph mark adds no empty line; a blank line in between stays.
        {R"({\rtf1 One\par\par Two\par })", "One\r\n\r\nTwo"},
        {R"({\rtf1 a\line b\tab c})", "a\r\nb\tc"},
        {R"({\rtf1 \{braces\} and \\ slash})", "{braces} and \\ slash"},
        {R"({\rtf1 caf\'e9 \'93q\'94 \emdash})", "caf\u00e9 \u201cq\u201d \u2014"},
        // \u with its fallback character skipped (one by default, \uc2 two).
        {R"({\rtf1 \u8364?5 {\uc2\u8364\'80\'80x}})", "\u20ac5 \u20acx"},
        {R"({\rtf1 \u-3913?})", "\uf0b7"},
        // Destinations that are not text are skipped, known or starred.
        {R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\*\generator Riched20;}{\info{\title T}}{\*\unknowndest x}Body})", "Body"},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", "Link"},
        {R"({\rtf1{\pict\pngblip 89504e47}Pic})", "Pic"},
        // Unbalanced closing braces and a missing last one do no harm.
        {R"({\rtf1 a}}} b)", "a b"},
        {R"({\rtf1 open)", "open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rtf::ToPlainText(Rtf::Parse(QByteArray(c.Rtf))), QString::fromUtf8(c.Plain)) << c.Rtf;
}

TEST(RtfReader, FormattingRuns)
{
    const auto doc = Rtf::Parse(QByteArray(
        R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue128;}\fs20 plain \b bold\b0  {\i\ul it}\ulnone  \cf1\fs28 red\cf2 navy\plain  reset\par})"));
    ASSERT_EQ(doc.Paragraphs.size(), 1);
    const auto& runs = doc.Paragraphs[0].Runs;
    ASSERT_EQ(runs.size(), 8);
    EXPECT_EQ(runs[0].Text, QStringLiteral("plain "));
    EXPECT_EQ(runs[0].FontSize, 10);
    EXPECT_TRUE(runs[1].Bold);
    EXPECT_EQ(runs[1].Text, QStringLiteral("bold"));
    EXPECT_FALSE(runs[2].Bold);
    EXPECT_TRUE(runs[3].Italic);
    EXPECT_TRUE(runs[3].Underline);
    EXPECT_EQ(runs[3].Text, QStringLiteral("it"));
    EXPECT_FALSE(runs[4].Italic);
    EXPECT_TRUE(runs[5].HasColor);
    EXPECT_EQ(runs[5].Color, 0xFF0000u);
    EXPECT_EQ(runs[5].FontSize, 14);
    EXPECT_EQ(runs[5].Text, QStringLiteral("red"));
    EXPECT_EQ(runs[6].Color, 0x000080u);
    EXPECT_EQ(runs[7].FontSize, 0);
    EXPECT_FALSE(runs[7].HasColor);
    EXPECT_EQ(Rtf::ToPlainText(doc), QStringLiteral("plain bold it rednavy reset"));

    const QString html = Rtf::ToHtml(doc);
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"font-weight:bold;font-size:10pt\">bold</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:14pt;color:#ff0000\">red<")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<p style=\"margin:0\">")));
    // Text is escaped, never taken as markup.
    EXPECT_EQ(Rtf::ToHtml(Rtf::Parse(QByteArray(R"({\rtf1 <b>&</b>})"))),
        QStringLiteral("<p style=\"margin:0\">&lt;b&gt;&amp;&lt;/b&gt;</p>"));
}

TEST(RtfReader, BoundedInputIsRefused)
{
    EXPECT_THROW(Rtf::Parse(QByteArray("plain text")), ERtfError);
    QByteArray deep("{\\rtf1 ");
    deep += QByteArray(Rtf::MaxRtfGroupDepth + 5, '{');
    EXPECT_THROW(Rtf::Parse(deep), ERtfError);
    QByteArray big("{\\rtf1 ");
    big += QByteArray(Rtf::MaxRtfBytes, 'a');
    EXPECT_THROW(Rtf::Parse(big), ERtfError);
    // Overlong numbers and words are cut, not overflowed.
    EXPECT_EQ(Rtf::ToPlainText(Rtf::Parse(QByteArray(R"({\rtf1\fs99999999999999999 x\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop y})"))),
        QStringLiteral("xy"));
    EXPECT_TRUE(Rtf::IsRtf(QByteArray("  {\\rtf1}")));
    EXPECT_FALSE(Rtf::IsRtf(QStringLiteral("{rtf}")));
}

} // namespace
