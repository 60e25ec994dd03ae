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

TEST(CustomLogsTest, ListReportsOnlyLogsWithContent)
{
    TCustomLogs logs;
    Diagnostic().Clear();
    EXPECT_FALSE(logs.HasLog());
    EXPECT_TRUE(logs.Log().isEmpty());

    auto& mv = static_cast<TPensionMVLog&>(logs.Add(std::make_unique<TPensionMVLog>()));
    auto& gl = static_cast<TOpenGLLog&>(logs.Add(std::make_unique<TOpenGLLog>()));
    // A log that nobody wrote to has nothing to say.
    EXPECT_FALSE(mv.HasLog());
    EXPECT_FALSE(logs.HasLog());

    mv.SetStatus("Status: Columns Created");
    mv.SetClmCount("Column Count: 4");
    mv.SetBandCount("Band Count: 2");
    gl.Add("create context");
    EXPECT_TRUE(logs.HasLog());
    EXPECT_EQ(logs.Log(), "\r\nPension Monthly Values Log\r\n    Status: Columns Created\r\n    Band Count: 2\r\n"
                          "    Column Count: 4\r\n\r\ncreate context");

    Diagnostic().Add("first");
    EXPECT_TRUE(logs.Log().startsWith("\r\nfirst\r\nPension"));
    Diagnostic().Clear();
}
