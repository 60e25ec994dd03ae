#include "reports/ReportPrintClass.h"

#include "platform/report/ReportPipeline.h"

#include <gtest/gtest.h>

namespace {

// What a report reads of a list through its pipeline: every record's fields, in order.
template <class L> QStringList ReadThroughPipeline(const L& aList, const QStringList& aFields)
{
    TReportPipeline d{QStringLiteral("plRows"), {}, aList.Count(), {}};
    for (const QString& f : aFields)
        d.Fields.append({f});
    const TJITPipeline pipeline(d, [&aList](int aRecord, const QString& aField) { return aList.FieldValue(aRecord, aField); });
    QStringList rows;
    for (int r = 0; r < pipeline.RecordCount(); ++r) {
        QStringList cells;
        for (const QString& f : aFields)
            cells << pipeline.Value(r, f).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

TEST(ReportPrintClassTest, FourListsReadInListOrder)
{
    TPromptItems prompts;
    prompts.AddHeader(QStringLiteral("Head"));
    prompts.AddSubHeader(QStringLiteral("Sub"), QStringLiteral("v"));
    prompts.Add3rdHeader(QStringLiteral("Third"));
    prompts.Add4thdHeader(QStringLiteral("Fourth"), QStringLiteral("w"));
    prompts.Add(QStringLiteral("Rate"), QStringLiteral("5%")).Prompt = QStringLiteral("Rate*");
    EXPECT_EQ(ReadThroughPipeline(prompts, {"RecType", "PROMPT", "value"}),
              QStringList({"0|Head|", "1|Sub|v", "2|Third|", "3|Fourth|w", "4|Rate*|5%"}));

    TGrid4ColumnItems grid;
    grid.Add(QStringLiteral("Cap"));
    grid.Add(QStringLiteral("L"), QStringLiteral("R"));
    grid.Add(QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"));
    grid.Add(QStringLiteral("Row"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    // With a row type and five texts the first text is the caption.
    grid.Add(g4tTotal, QStringLiteral("Total"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"));
    grid.Add(g4tMemo);
    EXPECT_EQ(ReadThroughPipeline(grid, {"RecType", "Caption", "Left2ClmHeader", "Right2ClmHeader", "Value1", "Value4"}),
              QStringList({"0|Cap||||", "1||L|R||", "2||||h1|h4", "3|Row|||1|4", "4|Total|||a|d", "8|||||"}));

    TTwoPromptColumnItems two;
    two.Add(QStringLiteral("Head"));
    two.Add(QStringLiteral("Left"), QStringLiteral("Right"));
    two.Add(QStringLiteral("p1"), QStringLiteral("v1"), QStringLiteral("p2"), QStringLiteral("v2"));
    two.Add(prtNote);
    EXPECT_EQ(ReadThroughPipeline(two, {"RecType", "Prompt1", "Value1", "Prompt2", "Value2"}),
              QStringList({"0|Head|||", "1|Left||Right|", "4|p1|v1|p2|v2", "6||||"}));

    TTwoDataColumnItems data;
    data.Add(QStringLiteral("Head")).SetRecType(prtGridHeader);
    data.Add(QStringLiteral("Today"), QStringLiteral("Retirement"));  // a sub-heading: no prompt
    data.Add(QStringLiteral("Age"), QStringLiteral("40"), QStringLiteral("64"));
    data.Add(prt3rdHeader, QStringLiteral("Third"));
    EXPECT_EQ(ReadThroughPipeline(data, {"RecType", "Prompt", "Value1", "Value2"}),
              QStringList({"5|Head||", "1||Today|Retirement", "4|Age|40|64", "2|Third||"}));
}

TEST(ReportPrintClassTest, OutsideTheListAndUnknownFieldsAreNull)
{
    TPromptItems prompts;
    prompts.Add(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(prompts.FieldValue(-1, QStringLiteral("Prompt")).isNull());
    EXPECT_TRUE(prompts.FieldValue(1, QStringLiteral("Prompt")).isNull());
    EXPECT_TRUE(prompts.FieldValue(0, QStringLiteral("Nothing")).isNull());
    prompts.Clear();
    EXPECT_TRUE(ReadThroughPipeline(prompts, {"Prompt"}).isEmpty());
    EXPECT_EQ(NoYesStr[false], QStringLiteral("No"));
    EXPECT_EQ(NoYesStr[true], QStringLiteral("Yes"));
}

} // namespace
