#include "ShellTestEnvironment.h"

#include "foundation/routines/OnlineServiceTarget.h"
#include "foundation/routines/TraceRoutines.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/DebugConnections.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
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

TEST(DebugConnectionsTest, TheServiceConnectionIsAWebAddressOrADirectTCPConnection)
{
    const TOnlineServiceTarget saved = OnlineServiceTarget();
    const QStringList savedURLs = INIFileConfig().ServerURLs();
    INIFileConfig().ServerURLs() = {QStringLiteral("https://a.example/svc"), QStringLiteral("https://b.example/svc")};
    TZARQRibbon ribbon;
    bool allowed = false;
    QWidget* tab = DebugConnections::BuildTab(ribbon, [&] { return allowed; });
    ribbon.show();
    ribbon.setCurrentWidget(tab);
    QAction* useTCP = tab->findChild<QAction*>("dxbbUseTCPIP");
    QAction* remove = tab->findChild<QAction*>("dxbbDeleteServerURL");
    auto* urls = tab->findChild<QComboBox*>("cmbServerURL");
    auto* address = tab->findChild<QLineEdit*>("edtTCPIPAddress");
    auto* port = tab->findChild<QSpinBox*>("spnTCPIPPort");
    ASSERT_TRUE(useTCP && remove && urls && address && port);
    EXPECT_EQ(urls->count(), 2);
    // Up: the web address shows, the TCP/IP fields do not.
    EXPECT_TRUE(urls->isVisible());
    EXPECT_FALSE(address->isVisible());
    EXPECT_EQ(address->text(), "127.0.0.1");
    EXPECT_EQ(port->value(), 8090);

    // Not allowed: nothing changes.
    address->setText("10.0.0.9");
    useTCP->trigger();
    EXPECT_FALSE(OnlineServiceTarget().UseTCPIP);
    EXPECT_FALSE(useTCP->isChecked());

    allowed = true;
    address->setText("10.0.0.9");
    port->setValue(9100);
    useTCP->trigger();
    EXPECT_TRUE(OnlineServiceTarget().UseTCPIP);
    EXPECT_EQ(OnlineServiceTarget().TCPIPAddress, "10.0.0.9");
    EXPECT_EQ(OnlineServiceTarget().TCPIPPort, 9100);
    EXPECT_FALSE(urls->isVisible());
    EXPECT_FALSE(remove->isVisible());
    EXPECT_TRUE(address->isVisible());
    useTCP->trigger();
    EXPECT_FALSE(OnlineServiceTarget().UseTCPIP);
    EXPECT_TRUE(urls->isVisible());

    // Enter: the typed address is the target and heads the used ones.
    urls->setEditText("https://c.example/svc");
    EXPECT_FALSE(remove->isEnabled());
    QTest::keyClick(urls->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(OnlineServiceTarget().TargetURL, "https://c.example/svc");
    EXPECT_EQ(INIFileConfig().ServerURLs(),
              QStringList({"https://c.example/svc", "https://a.example/svc", "https://b.example/svc"}));
    EXPECT_EQ(urls->currentText(), "https://c.example/svc");
    EXPECT_TRUE(remove->isEnabled());

    // Delete: the shown one goes, the first left is shown.
    urls->setCurrentIndex(1);
    remove->trigger();
    EXPECT_EQ(INIFileConfig().ServerURLs(), QStringList({"https://c.example/svc", "https://b.example/svc"}));
    EXPECT_EQ(urls->count(), 2);
    EXPECT_EQ(urls->currentText(), "https://c.example/svc");

    OnlineServiceTarget() = saved;
    INIFileConfig().ServerURLs() = savedURLs;
}
