#include "platform/crash/CustomLogs.h"

#include <gtest/gtest.h>

TEST(CustomLogsTest, DiagnosticsDropTheOldestBeyondTheLimit)
{
    TDiagnostic d;
    for (int i = 1; i <= 201; ++i)
        d.Add(QString::number(i));
    ASSERT_EQ(d.Lines().size(), 200);
    EXPECT_EQ(d.Lines().first(), "2");
    EXPECT_EQ(d.Lines().last(), "201");
    d.SetMaxEntries(3);
    EXPECT_EQ(d.Lines(), QStringList({"199", "200", "201"}));
}

namespace {

class TCustomLogsTestLog : public TCustomLog
{
public:
    QString Text;
    QString Log() const override { return Text; }
    bool HasLog() const override { return !Text.isEmpty(); }
};

} // namespace

TEST(CustomLogsTest, ListReportsOnlyLogsWithContent)
{
    TCustomLogs logs;
    Diagnostic().Clear();
    EXPECT_FALSE(logs.HasLog());
    EXPECT_TRUE(logs.Log().isEmpty());

    auto& first = static_cast<TCustomLogsTestLog&>(logs.Add(std::make_unique<TCustomLogsTestLog>()));
    auto& second = static_cast<TCustomLogsTestLog&>(logs.Add(std::make_unique<TCustomLogsTestLog>()));
    EXPECT_FALSE(logs.HasLog());

    second.Text = "create context";
    EXPECT_TRUE(logs.HasLog());
    EXPECT_EQ(logs.Log(), "\r\ncreate context");
    first.Text = "Status: Columns Created";
    EXPECT_EQ(logs.Log(), "\r\nStatus: Columns Created\r\ncreate context");

    Diagnostic().Add("first");
    EXPECT_TRUE(logs.Log().startsWith("\r\nfirst\r\nStatus"));
    Diagnostic().Clear();
}
