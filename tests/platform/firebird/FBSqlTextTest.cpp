#include "FBTestDatabase.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBSqlText.h"

#include <gtest/gtest.h>

TEST(FBSqlTextTest, ParametersAreFoundOutsideQuotesCommentsAndBodies)
{
    struct TCase
    {
        QString Sql;
        QString Expected;
        QStringList Names;
    };
    const TCase cases[] = {
        {"select * from T where A=:A and B = :b_2", "select * from T where A=? and B = ?", {"A", "B_2"}},
        {"update T set A=:A where ID=:ID and X=:a", "update T set A=? where ID=? and X=?", {"A", "ID", "A"}},
        {"select ':x', \":y\" from T where C=:C", "select ':x', \":y\" from T where C=?", {"C"}},
        {"select 'it''s :x' from T -- :y\nwhere /* :z */ D=:D", "select 'it''s :x' from T -- :y\nwhere /* :z */ D=?", {"D"}},
        {"select A from T where B=?", "select A from T where B=?", {""}},
        {"select 12:30 from T", "select 12:30 from T", {}},
        // Bodies keep their ":variable" references for the engine.
        {"create procedure P as declare variable c integer; begin select count(*) from T into :c; end",
         "create procedure P as declare variable c integer; begin select count(*) from T into :c; end", {}},
        {"  /* note */ EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = :X; END",
         "  /* note */ EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = :X; END", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql.toStdString());
        QStringList names;
        EXPECT_EQ(FBSqlText::ReplaceNamedParams(c.Sql, names), c.Expected);
        EXPECT_EQ(names, c.Names);
    }
}

TEST(FBSqlTextTest, ScriptsSplitAtTheCurrentTerminator)
{
    const QString script =
        "create table T (A varchar(10)); -- first; with a semicolon\n"
        "insert into T values ('a;b');\n"
        "\n"
        "SET TERM ^ ;\n"
        "create trigger X for T before insert as\n"
        "begin\n"
        "  new.A = 'x;y';\n"
        "end^\n"
        "set term ; ^\n"
        "/* a comment; alone */\n"
        "commit;;\n"
        "select * from T";
    const auto parts = FBSqlText::SplitScript(script);
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].Text, "create table T (A varchar(10))");
    EXPECT_EQ(parts[0].Line, 1);
    EXPECT_EQ(parts[1].Text, "insert into T values ('a;b')");
    EXPECT_EQ(parts[1].Line, 2);
    EXPECT_TRUE(parts[2].Text.startsWith("create trigger X"));
    EXPECT_TRUE(parts[2].Text.endsWith("end"));
    EXPECT_TRUE(parts[2].Text.contains("new.A = 'x;y';"));
    EXPECT_EQ(parts[2].Line, 5);
    EXPECT_EQ(parts[3].Text, "commit");
    EXPECT_EQ(parts[3].Line, 11);
    EXPECT_EQ(parts[4].Text, "select * from T");
    EXPECT_EQ(parts[4].Line, 12);
}

TEST(FBSqlTextTest, OnlyPlainIdentifiersPass)
{
    const std::pair<const char*, bool> cases[] = {
        {"CLIENTINFO", true},   {"gen_client_id", true}, {"RDB$DATABASE", true}, {"A1", true},
        {"", false},            {"1ABC", false},         {"_X", false},          {"A B", false},
        {"A;drop table X", false}, {"A\"", false},        {"A--", false},
        {"X23456789012345678901234567890123456789012345678901234567890123", true},
        {"X234567890123456789012345678901234567890123456789012345678901234", false},
    };
    for (const auto& [name, valid] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FBSqlText::IsIdentifier(name), valid);
        if (valid)
            EXPECT_EQ(FBSqlText::CheckIdentifier(QString(name) + "  "), QString(name).toUpper());
        else
            EXPECT_THROW(FBSqlText::CheckIdentifier(name), EDatabaseError);
    }
}
