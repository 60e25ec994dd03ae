// Report text templates: groups that show, test, set and remove variables,
// the escapes, and the errors the parser reports.

#include "model/plans/report/TextParser.h"

#include "foundation/types/Exceptions.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

class TextParserTest : public ::testing::Test
{
protected:
    TextParserTest() : Parser(std::make_unique<TVariableService>())
    {
        Parser.OnError = [this](const QString& aMsg) { Errors << aMsg; };
    }
    QString Run(const QString& aText)
    {
        Errors.clear();
        return Parser.Parse(aText);
    }
    TVariableService& Vars() { return Parser.VariableService(); }

    TParser Parser;
    QStringList Errors;
};

} // namespace

TEST_F(TextParserTest, ConditionsOnANumber)
{
    struct
    {
        const char* Text;
        double Age;
        const char* Expected;
    } cases[] = {
        {"{>Age,65|retired}", 70, "retired"},  {"{>Age,65|retired}", 65, ""},    {"{>=Age,65|retired}", 65, "retired"},
        {"{<Age,65|young}", 64, "young"},      {"{<=Age,65|young}", 66, ""},     {"{&Age,60,65|x}", 60, "x"},
        {"{&Age,60,65|x}", 65, "x"},           {"{&#Age,60,65|x}", 60, ""},      {"{&#Age,60,65|x}", 65, ""},
        {"{&#Age,60,65|x}", 62, "x"},          {"{=Age,62|same}", 62, "same"},   {"{#Age,62|other}", 62, ""},
        {"{>Age,65|You are {!Age:.0f}}", 70, "You are 70"}, {"{>Age,65|You are {!Age:.0f}}", 60, ""},
        {"Age {!Age:.2f} now", 64.5, "Age 64.50 now"},
    };
    for (const auto& c : cases) {
        Vars().Clear();
        Vars().AddVariable(QStringLiteral("Age"), c.Age);
        EXPECT_EQ(Run(QString::fromLatin1(c.Text)), QString::fromLatin1(c.Expected)) << c.Text << " " << c.Age;
        EXPECT_TRUE(Errors.isEmpty()) << c.Text;
    }
}

TEST_F(TextParserTest, AssignRemoveAndUnknownGroups)
{
    EXPECT_EQ(Run(QStringLiteral("{}")), QString());
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Run(QStringLiteral("{hello}")), QStringLiteral("hello"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Unknown variable ")});
    EXPECT_EQ(Run(QStringLiteral("{+Name,Smith}{!Name}")), QStringLiteral("Smith"));
    EXPECT_EQ(Run(QStringLiteral("{-Name}{!Name}")), QString());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Unknown variable Name")});

    // A value that holds braces or a tilde comes out as it is.
    Vars().AddVariable(QStringLiteral("Odd"), QStringLiteral("a{b}~7B"));
    EXPECT_EQ(Run(QStringLiteral("[{!Odd}]")), QStringLiteral("[a{b}~7B]"));
}

TEST_F(TextParserTest, EscapesAndBraceErrors)
{
    EXPECT_EQ(Run(QStringLiteral("Price ~7B net~7d")), QStringLiteral("Price { net}"));
    EXPECT_EQ(Run(QStringLiteral("50~")), QStringLiteral("50~"));
    EXPECT_EQ(Run(QStringLiteral("a ~zz b")), QStringLiteral("a ~zz b"));
    EXPECT_EQ(Run(QStringLiteral("{")), QString());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("bracket mismatch 1")});
    EXPECT_EQ(Run(QStringLiteral("}")), QString());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("bracket mismatch -1")});
    EXPECT_EQ(Run(QStringLiteral("x }{ y")), QStringLiteral("x }{ y"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("missing end bracket")});
}

TEST_F(TextParserTest, FormatsAreReadByOurOwnFormatter)
{
    Vars().AddVariable(QStringLiteral("RetireDate"), QDate(2031, 7, 1));
    Vars().AddVariable(QStringLiteral("Pay"), 1234.5);
    Vars().AddVariable(QStringLiteral("Other"), QStringLiteral("abc"));
    EXPECT_EQ(Run(QStringLiteral("{!RetireDate:mmmm d, yyyyD}")), QStringLiteral("July 1, 2031"));
    EXPECT_EQ(Run(QStringLiteral("{!RetireDate:h:nnD}")), QStringLiteral("** unknown **"));
    EXPECT_EQ(Run(QStringLiteral("{!Pay:#,##0.00F}")), QStringLiteral("1,234.50"));
    EXPECT_EQ(Run(QStringLiteral("{!Pay:8.1f}")), QStringLiteral("  1234.5"));
    EXPECT_EQ(Run(QStringLiteral("{!Pay:d}")), QStringLiteral("1234"));
    // Anything beyond one plain conversion is not formatted.
    for (const char* f : {"{!Pay:*.*f}", "{!Pay:0:s%n}", "{!Pay:99999f}", "{!Pay:%s%s%f}", "{!Pay:x}"})
        EXPECT_EQ(Run(QString::fromLatin1(f)), QStringLiteral("** unknown **")) << f;
    EXPECT_EQ(Run(QStringLiteral("{!Other:s}")), QStringLiteral("abc"));

    EXPECT_EQ(Run(QStringLiteral("{>RetireDate,1/1/2030|later}")), QStringLiteral("later"));
    EXPECT_EQ(Run(QStringLiteral("{=Other,!Pay|x}")), QString());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("cannot compare different types")});
}

TEST(TextParserStore, VariablesAndStatements)
{
    TVariableService vars;
    vars.AddVariable(QStringLiteral("Rate"), 5);
    vars.AddVariable(QStringLiteral("RATE"), QStringLiteral("6"));
    QString type;
    EXPECT_EQ(vars.GetVariable(QStringLiteral("rate"), type).toString(), QStringLiteral("6"));
    EXPECT_EQ(type, QStringLiteral("f")); // the type stays the first one's
    vars.AddVariable(QString(), 1);
    EXPECT_EQ(vars.Count(), 1);
    vars.SetVariable(QStringLiteral("None"), 1);
    EXPECT_FALSE(vars.VariableExists(QStringLiteral("None")));
    EXPECT_TRUE(vars.GetVariable(QStringLiteral("None"), type).isNull());
    EXPECT_TRUE(type.isEmpty());

    const TStatement stm = TParser::ComponentParse(QStringLiteral("&#Age,60,65|x"));
    EXPECT_EQ(stm.Op, opBetweenx);
    EXPECT_EQ(stm.Variable, QStringLiteral("Age"));
    EXPECT_EQ(stm.Args, (QStringList{QStringLiteral("60"), QStringLiteral("65")}));
    EXPECT_EQ(stm.Text, QStringLiteral("x"));
    TParser parser(&vars);
    EXPECT_FALSE(parser.OwnsVariableService());
    EXPECT_EQ(parser.Compose(TParser::ComponentParse(QStringLiteral(">=Age,Rate|old"))), QStringLiteral("{>=Age,!Rate|old}"));
    EXPECT_THROW(parser.SetVariableService(static_cast<TVariableService*>(nullptr)), Exception);
}
