#include "ui/framework/VariableParams.h"

#include <gtest/gtest.h>

namespace {

TEST(VariableParameters, ParseStripsMarkers)
{
    TVariableParameters params;
    EXPECT_EQ(params.Parse(QStringLiteral("<a>InflationRate<d:1>")), QStringLiteral("InflationRate"));
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params.Items(0).Param, QStringLiteral("a"));
    EXPECT_EQ(params.Items(0).Position, vpBefore);
    EXPECT_EQ(params.Items(1).Param, QStringLiteral("d"));
    EXPECT_EQ(params.Items(1).Position, vpAfter);
    EXPECT_EQ(params.Items(1).Value, 1);
    EXPECT_EQ(params.Parse(QStringLiteral("Name<a")), QStringLiteral("Name<a"));
    EXPECT_EQ(params.Count(), 0);
    params.Parse(QStringLiteral("X<:5><d:z>"));
    EXPECT_EQ(params.Items(0).Param, QStringLiteral(":5"));
    EXPECT_EQ(params.Items(0).Value, 0);
    EXPECT_EQ(params.Items(1).Value, -1);
}

TEST(VariableParameters, ArticlesAndPossessives)
{
    TVariableParameters params;
    params.Parse(QStringLiteral("Name<'s>"));
    EXPECT_EQ(params.AddParams(QStringLiteral("James")), QStringLiteral("James\u2019"));
    EXPECT_EQ(params.AddParams(QStringLiteral("Mary")), QStringLiteral("Mary\u2019s"));
    EXPECT_EQ(params.AddParams(QString()), QString());
    params.Parse(QStringLiteral("<a>Name"));
    EXPECT_EQ(params.AddParams(QStringLiteral("estimate")), QStringLiteral("an estimate"));
    EXPECT_EQ(params.AddParams(QStringLiteral("pension")), QStringLiteral("a pension"));
    EXPECT_EQ(params.AddParams(QString()), QStringLiteral("a "));
}

TEST(VariableParameters, FormattedPercentTakesOneArticle)
{
    struct Case { double Percent; const char* Text; };
    const Case cases[] = {{8.5, "an 8.5%"}, {11.25, "an 11.25%"}, {18, "an 18%"}, {80, "an 80%"}, {6, "a 6%"}};
    for (const Case& c : cases) {
        TVariableParameters params;
        params.Parse(QStringLiteral("<a>Rate"));
        EXPECT_EQ(params.FormattedPercent(2, c.Percent), QString::fromUtf8(c.Text));
        EXPECT_EQ(params.IndexOfParam(QStringLiteral("a")), -1);
    }
    TVariableParameters params;
    params.Parse(QStringLiteral("Rate<d:1>"));
    EXPECT_EQ(params.FormattedPercent(3, 4.26), QStringLiteral("4.3%"));
}

} // namespace
