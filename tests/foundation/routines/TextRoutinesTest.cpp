#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Exceptions.h"

#include <gtest/gtest.h>

using namespace TextRoutines;

namespace {
QString S(const char* a) { return QString::fromUtf8(a); }
}

TEST(TextRoutines, ForwardSearchCountsFromOneAndNegativeOffsetIgnoresCase)
{
    struct Case { const char* text; const char* sub; int offset; int expected; };
    const Case cases[] = {
        {"a,b,c", ",", 1, 2}, {"a,b,c", ",", 3, 4}, {"a,b,c", ",", 5, 0},
        {"a,b,c", ",", 0, 0},   // offset 0 finds nothing
        {"a,b,c", ",", 6, 0},   // past the end
        {"ABC", "b", -1, 2}, {"ABC", "b", 1, 0}, {"xAbcab", "AB", -3, 5},
        {"abc", "", 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PosFrom(S(c.text), S(c.sub), c.offset), c.expected) << c.text << " " << c.sub << " " << c.offset;
        EXPECT_EQ(PosFromAlt(S(c.text), S(c.sub), c.offset), c.expected);
    }
    EXPECT_EQ(PosText(S("C"), S("abcabc"), 4), 6);
    EXPECT_EQ(PosText(S("C"), S("abc"), 0), 0);
}

TEST(TextRoutines, BackwardSearchMatchMustEndAtOrBeforePosition)
{
    struct Case { const char* text; const char* sub; int pos; int expected; };
    const Case cases[] = {
        {"a,b,c", ",", 0, 4}, {"a,b,c", ",", 3, 2}, {"a,b,c", ",", 1, 0},
        {"abcab", "ab", 0, 4}, {"abcab", "ab", 4, 1}, {"abcab", "ab", 99, 4},
        {"abcAB", "ab", -5, 4}, {"abcAB", "ab", 5, 1}, {"ab", "abc", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastPosFrom(S(c.text), S(c.sub), c.pos), c.expected) << c.text << " " << c.sub << " " << c.pos;
        EXPECT_EQ(LastPosFromAlt(S(c.text), S(c.sub), c.pos), c.expected);
    }
}

TEST(TextRoutines, Reshaping)
{
    struct Case { QString actual; const char* expected; };
    const Case cases[] = {
        {RemoveCharsKeepDrive(S("C:\\x:y"), S(":")), "C:\\xy"},
        {CleanFileName(S("Report: 5/2024?")), "Report 52024"},
        {CleanFileName(S("D:\\it's \"a\" (test)")), "D:its a test"},
        {RemoveChars(S("Banana"), S("a")), "Bnn"},
        {RemoveChars(S("Banana"), S("B")), "anana"},
        {EnsureLeadingChar(S("Software"), QLatin1Char('\\')), "\\Software"},
        {EnsureLeadingChar(S("\\Software"), QLatin1Char('\\')), "\\Software"},
        {EnsureLeadingChar(QString(), QLatin1Char('\\')), "\\"},
        {ProperCase(S("mARY  ann")), "Mary  Ann"},
        {ProperCase(S("o'neil-smith")), "O'neil-smith"},
        {ProperCase(S("\u00e9mile ZOLA")), "\u00e9mile Zola"},  // ASCII case mapping only
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, S(c.expected));
    EXPECT_EQ(CountChar(QLatin1Char(','), S("a,b,,c")), 3);
    EXPECT_TRUE(StartsWithVowel(S("apple")));
    EXPECT_TRUE(StartsWithVowel(S("Umbrella")));
    EXPECT_FALSE(StartsWithVowel(S("yes")));
    EXPECT_FALSE(StartsWithVowel(QString()));
}

TEST(TextRoutines, MaskLastFourDigits)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"123-45-6789", "123-45-XXXX"}, {"12", "XX"}, {"123456789", "12345XXXX"},
        {"12-3a", "1X-Xa"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskLastFourDigits(S(c.in)), S(c.out)) << c.in;
}

TEST(TextRoutines, UrlCodecRoundTrips)
{
    struct Case { const char* plain; const char* encoded; };
    const Case cases[] = {
        {"a b&c", "a+b%26c"},
        {"50% off", "50%25+off"},
        {"x=1;y=[2]", "x%3D1%3By%3D%5B2%5D"},
        {"|`~\\", "%7C%60%7E%5C"},
        {"line\r\nnext\t", "line%0D%0Anext%09"},
        {"caf\u00e9 \u20ac", "caf\u00e9+\u20ac"},   // letters outside ASCII stay
        {"AZaz09", "AZaz09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEncodeText(S(c.plain)), S(c.encoded)) << c.plain;
        EXPECT_EQ(URLDecodeText(S(c.encoded)), S(c.plain)) << c.encoded;
    }
    // Every one of the 32 punctuation characters is escaped and comes back.
    const QString punctuation = S("~!@#$%^&*()_+|\\=-}{][\"':;?/>.<,`");
    ASSERT_EQ(punctuation.size(), 32);
    const QString encoded = URLEncodeText(punctuation);
    EXPECT_EQ(encoded.size(), 32 * 3);
    EXPECT_EQ(encoded.count(QLatin1Char('%')), 32);
    EXPECT_EQ(URLDecodeText(encoded), punctuation);
    EXPECT_EQ(URLDecodeText(S("a+b")), S("a b"));
    EXPECT_EQ(URLDecodeText(S("%4a%4A")), S("JJ"));
}

TEST(TextRoutines, UrlDecodeRejectsBadEscapes)
{
    for (const char* bad : {"%G1", "abc%2", "%", "%-1"})
        EXPECT_THROW(URLDecodeText(S(bad)), EConvertError) << bad;
}

TEST(TextRoutines, Ordinals)
{
    struct Case { int value; const char* ordinal; const char* word; };
    const Case cases[] = {
        {1, "1st", "first"}, {2, "2nd", "second"}, {3, "3rd", "third"}, {4, "4th", "fourth"},
        {11, "11th", "eleventh"}, {12, "12th", "twelfth"}, {13, "13th", "thirteenth"},
        {20, "20th", "twentieth"}, {21, "21st", "twenty-first"}, {22, "22nd", "twenty-second"},
        {90, "90th", "nintieth"}, {99, "99th", "ninety-ninth"}, {100, "100th", "100"},
        {101, "101st", "101"}, {111, "111th", "111"}, {0, "0th", "0"}, {-1, "-1st", "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntToOrdinal(c.value), S(c.ordinal)) << c.value;
        EXPECT_EQ(IntToOrdinalWord(c.value), S(c.word)) << c.value;
    }
}

TEST(TextRoutines, CardinalWords)
{
    struct Case { int value; const char* word; };
    const Case cases[] = {{0, "zero"}, {3, "three"}, {19, "nineteen"}, {20, "twenty"}, {26, "twenty six"},
                          {99, "ninety nine"}, {100, "one hundred"}, {104, "one hundred four"},
                          {999, "nine hundred ninety nine"}, {1000, "1000"}, {-2, "-2"}};
    for (const auto& c : cases)
        EXPECT_EQ(IntToWord(c.value), S(c.word)) << c.value;
}

TEST(TextRoutines, AddressLines)
{
    struct Case { const char* city; const char* state; const char* zip; const char* line; };
    const Case cases[] = {
        {"Springfield", "IL", "62701", "Springfield, IL  62701"},
        {"Springfield", "", "62701", "Springfield"},
        {" Springfield ", " IL ", "", "Springfield, IL"},
        {"", "IL", "62701", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CityStateZipText(S(c.city), S(c.state), S(c.zip)), S(c.line)) << c.city;
    EXPECT_EQ(AddressText(S(" 1 Main St "), S("Springfield"), S("IL"), S("62701")),
              S("1 Main St\r\nSpringfield, IL  62701\r\n"));
    EXPECT_EQ(AddressText(QString(), S("Springfield"), QString(), QString()), S("Springfield\r\n"));
    EXPECT_EQ(AddressText(S("  "), QString(), QString(), QString()), QString());
}

TEST(TextRoutines, ScramblerIsItsOwnInverseAndUsesKeyByPosition)
{
    const QString key = DefaultScrambleKey();
    ASSERT_EQ(key.size(), 20);
    for (const QString& text : {QString(), S("secret"), S("a much longer password of more than twenty"), S("\u00e9\u20ac")}) {
        const QString once = ScrambleText(text);
        EXPECT_EQ(once.size(), text.size());
        EXPECT_EQ(ScrambleText(once), text);
        if (!text.isEmpty()) {
            EXPECT_NE(once, text);
        }
    }
    // Position i takes key character i mod 20, so position 20 uses the first.
    const QString twenty(20, QChar(0));
    const QString scrambled = ScrambleText(twenty);
    EXPECT_EQ(scrambled.at(0), key.at(1));
    EXPECT_EQ(scrambled.at(18), key.at(19));
    EXPECT_EQ(scrambled.at(19), key.at(0));
    // A key kept in a setting replaces the built-in one.
    EXPECT_EQ(ScrambleText(S("A"), S("\x01\x02")), S("C"));   // 'A' ^ key[1]
    EXPECT_THROW(ScrambleText(S("x"), QString()), EArgumentError);
}
