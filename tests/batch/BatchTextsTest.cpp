#include "batch/engine/BatchTexts.h"

#include <gtest/gtest.h>

TEST(BatchTexts, OrdinalWordsForEveryCheckNumber)
{
    struct Case { int N; const char* Word; };
    const Case cases[] = {{1, "first"},         {2, "second"},       {12, "twelfth"},       {20, "twentieth"},
                          {21, "twenty-first"}, {30, "thirtieth"},   {31, "thirty-first"},  {40, "fortieth"},
                          {52, "fifty-second"}, {99, "ninety-ninth"}, {101, "101st"},        {112, "112th"}};
    for (const Case& c : cases)
        EXPECT_EQ(OrdinalWord(c.N), QString::fromLatin1(c.Word)) << c.N;
}

TEST(BatchTexts, StoredTextsThatDoNotFitPrintAsStored)
{
    QStringList log;
    EXPECT_EQ(FormatBookText("OverviewNote", "From %s%% to %s%%", {"4", "6"}, &log), QStringLiteral("From 4% to 6%"));
    EXPECT_TRUE(log.isEmpty());
    // A text edited to ask for more values than the report gives, or a number for a text.
    EXPECT_EQ(FormatBookText("OverviewNote", "From %s to %s and %s", {"4", "6"}, &log), QStringLiteral("From %s to %s and %s"));
    EXPECT_EQ(FormatBookText("Other", "%d years", {"x"}, &log), QStringLiteral("%d years"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains("OverviewNote"));
    // The width of "%4f%%" stays as the text has it.
    EXPECT_EQ(FormatBookText("Rate", "%4f%%", {2.5}), QStringLiteral("2.50%"));
}
