#include "model/tax/paycheck/PaycheckValuePrompts.h"

#include "foundation/types/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PaycheckValuePrompts, PromptTextGoesByKindOfLine)
{
    struct Case { TPaycheckPromptType Type; bool InPrompt; };
    const Case cases[] = {{pptHeader, true}, {pptNormal, true}, {pptIndent, false}, {pptSubHeader, false}};
    TPaycheckValuePrompts lines;
    for (const auto& c : cases) {
        const auto& line = lines.Add(c.Type, QStringLiteral("Gross Pay"), QStringLiteral("per check"), true, false);
        EXPECT_EQ(line.Prompt(), c.InPrompt ? QStringLiteral("Gross Pay") : QString()) << int(c.Type);
        EXPECT_EQ(line.Indent(), c.InPrompt ? QString() : QStringLiteral("Gross Pay")) << int(c.Type);
        EXPECT_EQ(line.SubPrompt(), QStringLiteral("per check"));
    }
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_TRUE(lines[0].IsHeader());
    EXPECT_TRUE(lines[1].IsNormalPrompt());
    EXPECT_TRUE(lines[2].IsIndentPrompt());
    EXPECT_TRUE(lines[3].IsSubHeader());
    EXPECT_THROW(lines[4], ERangeError);
}

TEST(PaycheckValuePrompts, NewLineDefaultsAndColumnsKeptApart)
{
    TPaycheckValuePrompts lines;
    auto& line = lines.Add(pptNormal, QStringLiteral("Take-Home Pay"), QString(), false, true);
    EXPECT_TRUE(line.ShowBottomLine());
    EXPECT_FALSE(line.Italic());
    EXPECT_FALSE(line.IsNotation());
    for (int t = 0; t < PaycheckIllustrationTypeCount; ++t) {
        const auto type = static_cast<TPaycheckIllustrationType>(t);
        EXPECT_TRUE(line.GetValueBold(type));
        EXPECT_EQ(line.GetCustomColors(type), clNone);
        EXPECT_TRUE(line.GetValues(type).isEmpty());
    }
    line.SetValueBold(pitMaximum, false);
    line.SetValues(pitProposed1, QStringLiteral("$1,343.00"));
    line.SetCustomColors(pitWholeYear, 0x0000FF);
    EXPECT_FALSE(line.GetValueBold(pitMaximum));
    EXPECT_TRUE(line.GetValueBold(pitCurrent));
    EXPECT_EQ(line.GetValues(pitProposed1), QStringLiteral("$1,343.00"));
    EXPECT_TRUE(line.GetValues(pitProposed2).isEmpty());
    EXPECT_EQ(line.GetCustomColors(pitWholeYear), 0x0000FF);
    EXPECT_EQ(line.CustomColors[pitPartialYear], clNone);
}

} // namespace
