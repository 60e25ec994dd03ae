#include "foundation/routines/CmdLineRoutines.h"

#include "../../TestPrinters.h"

#include <gtest/gtest.h>

using namespace CmdLine;

namespace {

class CmdLineTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetCommandLine();
        qunsetenv("ZARQ_TEST_APPDATA");
    }
    static void Given(const QStringList& aParams) { SetCommandLine(QStringList{QStringLiteral("/opt/zarq/zarq")} + aParams); }
};

} // namespace

TEST_F(CmdLineTest, SwitchReaders)
{
    struct Case
    {
        QStringList Params;
        const char* Switch;
        bool Exists;    // ParamSwitchExists
        bool Has;       // HasCmdLineSwitch
        const char* Value;
    };
    const Case cases[] = {
        {{QStringLiteral("\"/TaxTableFile: C:\\Tax\\T.dat\"")}, "/taxtablefile", false, true, "C:\\Tax\\T.dat"},
        {{QStringLiteral("/TaxTableFile:/srv/tax/t.dat")}, "/TaxTableFile", false, true, "/srv/tax/t.dat"},
        {{QStringLiteral("/debug:1")}, "/debug", false, true, "1"},
        {{QStringLiteral("/DEBUG")}, "/debug", true, true, ""},
        {{QStringLiteral("  /Reg : Machine ")}, "/Reg", false, true, "Machine"},
        {{QStringLiteral("/DB:first"), QStringLiteral("/DB:second")}, "/DB", false, true, "first"},
        {{QStringLiteral("/DBServer:x")}, "/DB", false, false, ""},
        {{QStringLiteral("/PDF:a:b")}, "/PDF", false, true, "a:b"},
        {{}, "/CS", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Params.join(u' ').toStdString());
        Given(c.Params);
        const QString sw = QString::fromLatin1(c.Switch);
        EXPECT_EQ(ParamSwitchExists(sw), c.Exists);
        EXPECT_EQ(HasCmdLineSwitch(sw), c.Has);
        EXPECT_EQ(GetCmdLineSwitchValue(sw), QString::fromLatin1(c.Value));
    }
}

TEST_F(CmdLineTest, TheProgramItselfIsNeverASwitch)
{
    SetCommandLine({QStringLiteral("/CS")});
    EXPECT_FALSE(ParamSwitchExists(QStringLiteral("/CS")));
    EXPECT_FALSE(HasCmdLineSwitch(QStringLiteral("/CS")));
}

TEST_F(CmdLineTest, EnvironmentVariablesBetweenPercentSigns)
{
    qputenv("ZARQ_TEST_APPDATA", "/home/a/.local/share");
    const std::pair<const char*, const char*> cases[] = {
        {"/Reg:%ZARQ_TEST_APPDATA%/Sub", "/home/a/.local/share/Sub"},
        {"/Reg:%zarq_test_appdata%/Sub", "/home/a/.local/share/Sub"},
        {"/Reg:%ZARQ_TEST_UNSET_VARIABLE%/Sub", "/Sub"},
        {"/Reg:50%/Sub", "50%/Sub"},
        {"/Reg:%ZARQ_TEST_APPDATA%/%x%", "/home/a/.local/share/%x%"},
    };
    for (const auto& [param, value] : cases) {
        Given({QString::fromLatin1(param)});
        EXPECT_EQ(GetCmdLineSwitchValue(QStringLiteral("/Reg")), QString::fromLatin1(value)) << param;
    }
}

TEST_F(CmdLineTest, KeptAnswersAndDebugMode)
{
    Given({QStringLiteral("/debug"), QStringLiteral("/ShowStartMsgs")});
    EXPECT_TRUE(LogData());
    EXPECT_TRUE(ShowStartMsgs());
    EXPECT_FALSE(ShowStartDetails());
    SetDebugMode(false);
    EXPECT_FALSE(LogData());

    // Debug mode set before the first question wins over the command line.
    Given({QStringLiteral("/debug")});
    SetDebugMode(false);
    EXPECT_FALSE(LogData());

    Given({QStringLiteral("/ShowStartMsgs"), QStringLiteral("/Details"), QStringLiteral("/NoSkin")});
    EXPECT_FALSE(LogData());
    EXPECT_TRUE(ShowStartDetails());
    EXPECT_FALSE(SkinsAllowed());
    Given({QStringLiteral("/Details")});
    EXPECT_FALSE(ShowStartDetails());
    EXPECT_TRUE(SkinsAllowed());
}

TEST_F(CmdLineTest, EnvironmentListCountsEachLineAndTheTerminator)
{
    QStringList lines;
    const int size = GetEnvironmentList(&lines);
    ASSERT_FALSE(lines.isEmpty());
    int expected = 1;
    for (const QString& line : lines)
        expected += static_cast<int>(line.size()) + 1;
    EXPECT_EQ(size, expected);
    EXPECT_EQ(GetEnvironmentList(nullptr), size);
}

TEST(CmdLineSwitches, TableNamesEachSwitchOnceWithItsReader)
{
    QStringList names;
    for (const TCmdLineSwitchInfo& info : CmdLineSwitches) {
        const QString name = QString::fromLatin1(info.Name);
        EXPECT_TRUE(name.startsWith(u'/')) << info.Name;
        EXPECT_FALSE(names.contains(name, Qt::CaseInsensitive)) << info.Name;
        names.append(name);
        EXPECT_EQ(info.TakesValue, info.Reader == TSwitchReader::GetCmdLineSwitchValue) << info.Name;
    }
}
