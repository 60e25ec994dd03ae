#include "ShellTestEnvironment.h"

#include "foundation/routines/TraceRoutines.h"
#include "shell/DebugConnections.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(DebugConnectionsTest, LoggingFollowsTheTabOnlyForThoseAllowed)
{
    Trace::StopTraceLogging();
    TZARQRibbon ribbon;
    bool allowed = false;
    QWidget* tab = DebugConnections::BuildTab(ribbon, [&] { return allowed; });
    QAction* logging = tab->findChild<QAction*>("dxbbDebugLogging");
    QAction* tcp = tab->findChild<QAction*>("dxbbTCPIPLogging");
    auto* host = tab->findChild<QLineEdit*>("edtCSHostAddress");
    ASSERT_TRUE(logging && tcp && host);
    EXPECT_EQ(ribbon.tabText(ribbon.indexOf(tab)), "Debug Connections");
    EXPECT_FALSE(logging->isChecked());

    // Not allowed: the click changes nothing and the button shows the truth.
    logging->trigger();
    EXPECT_FALSE(Trace::TraceLoggingOn());
    EXPECT_FALSE(logging->isChecked());

    allowed = true;
    logging->trigger();
    EXPECT_TRUE(Trace::TraceLoggingOn());
    EXPECT_TRUE(TraceLogger().Destination().LogFileActive);
    host->setText("127.0.0.2");
    tcp->trigger();
    EXPECT_TRUE(TraceLogger().Destination().NetworkActive);
    EXPECT_EQ(TraceLogger().Destination().NetworkHost, "127.0.0.2");
    EXPECT_EQ(TraceLogger().Destination().NetworkPort, Trace::DefaultTracePort);
    EXPECT_EQ(tab->findChild<QLabel*>("lblCSDirection")->text(), Trace::DebugLogDestinationText(TraceLogger().Destination()));

    logging->trigger();
    EXPECT_FALSE(Trace::TraceLoggingOn());
    EXPECT_FALSE(TraceLogger().Destination().NetworkActive);
    EXPECT_FALSE(tcp->isChecked());
    Trace::StopTraceLogging();
}
