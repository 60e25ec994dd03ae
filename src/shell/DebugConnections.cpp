#include "shell/DebugConnections.h"

#include "foundation/routines/OnlineServiceTarget.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/routines/TraceSwitch.h"
#include "platform/registry/INIFileConfig.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

QAction* DebugConnectionsAction(QWidget& aTab, const char* aName)
{
    return aTab.findChild<QAction*>(QLatin1String(aName));
}

void DebugConnectionsApplyNetwork(QWidget& aTab)
{
    TTraceDestination destination = TraceLogger().Destination();
    const QString host = aTab.findChild<QLineEdit*>(QStringLiteral("edtCSHostAddress"))->text().trimmed();
    destination.NetworkActive = DebugConnectionsAction(aTab, "dxbbTCPIPLogging")->isChecked();
    destination.NetworkHost = host.isEmpty() ? QString::fromLatin1(Trace::DefaultTraceHost) : host;
    if (destination.NetworkPort == 0)
        destination.NetworkPort = Trace::DefaultTracePort;
    TraceLogger().SetDestination(destination);
    Trace::TraceValue(QStringLiteral("New TCP IP address"), destination.NetworkHost);
}

QComboBox* DebugConnectionsServerURL(QWidget& aTab)
{
    return aTab.findChild<QComboBox*>(QStringLiteral("cmbServerURL"));
}

// The used server addresses, the shown one kept when it is still listed.
void DebugConnectionsShowURLs(QWidget& aTab, const QString& aSelect)
{
    QComboBox* urls = DebugConnectionsServerURL(aTab);
    const QSignalBlocker block(urls);
    urls->clear();
    urls->addItems(INIFileConfig().ServerURLs());
    urls->setCurrentIndex(urls->findText(aSelect));
    if (urls->currentIndex() < 0)
        urls->setEditText(aSelect);
}

// A web address or a direct TCP/IP connection: only the controls of the chosen one show.
void DebugConnectionsServerVisibility(QWidget& aTab)
{
    const bool tcp = DebugConnectionsAction(aTab, "dxbbUseTCPIP")->isChecked();
    QComboBox* urls = DebugConnectionsServerURL(aTab);
    urls->setVisible(!tcp);
    aTab.findChild<QLabel*>(QStringLiteral("lblServerURL"))->setVisible(!tcp);
    QAction* remove = DebugConnectionsAction(aTab, "dxbbDeleteServerURL");
    remove->setVisible(!tcp);
    remove->setEnabled(INIFileConfig().ServerURLs().contains(urls->currentText()));
    for (const char* name : {"edtTCPIPAddress", "spnTCPIPPort", "lblTCPIPAddress", "lblTCPIPPort"})
        aTab.findChild<QWidget*>(QLatin1String(name))->setVisible(tcp);
}

void DebugConnectionsApplyServer(QWidget& aTab)
{
    TOnlineServiceTarget target = OnlineServiceTargetCopy();
    target.UseTCPIP = DebugConnectionsAction(aTab, "dxbbUseTCPIP")->isChecked();
    target.TCPIPAddress = aTab.findChild<QLineEdit*>(QStringLiteral("edtTCPIPAddress"))->text().trimmed();
    target.TCPIPPort = aTab.findChild<QSpinBox*>(QStringLiteral("spnTCPIPPort"))->value();
    SetOnlineServiceTarget(target);
}

void DebugConnectionsBuildServer(TZARQRibbon& aRibbon, QWidget& aTab, const std::function<bool()>& aAllowed)
{
    TZARQRibbonGroup* server = aRibbon.AddGroup(QStringLiteral("Debug Connections"), QStringLiteral("Server Connection"));
    auto* useTCP = new QAction(QStringLiteral("Use TCP/IP for Connection"), &aTab);
    useTCP->setObjectName(QStringLiteral("dxbbUseTCPIP"));
    useTCP->setCheckable(true);
    server->AddAction(useTCP, false);
    auto* remove = new QAction(QStringLiteral("Delete Current URL"), &aTab);
    remove->setObjectName(QStringLiteral("dxbbDeleteServerURL"));
    server->AddAction(remove, false);
    auto* urlLabel = new QLabel(QStringLiteral("Server URL"), server);
    urlLabel->setObjectName(QStringLiteral("lblServerURL"));
    auto* urls = new QComboBox(server);
    urls->setObjectName(QStringLiteral("cmbServerURL"));
    urls->setEditable(true);
    urls->setInsertPolicy(QComboBox::NoInsert);
    urls->setMinimumContentsLength(24);
    auto* addressLabel = new QLabel(QStringLiteral("TCP/IP Address:"), server);
    addressLabel->setObjectName(QStringLiteral("lblTCPIPAddress"));
    auto* address = new QLineEdit(server);
    address->setObjectName(QStringLiteral("edtTCPIPAddress"));
    auto* portLabel = new QLabel(QStringLiteral("TCP/IP Port:"), server);
    portLabel->setObjectName(QStringLiteral("lblTCPIPPort"));
    auto* port = new QSpinBox(server);
    port->setObjectName(QStringLiteral("spnTCPIPPort"));
    port->setRange(1, 65535);
    for (QWidget* w : std::initializer_list<QWidget*>{urlLabel, urls, addressLabel, address, portLabel, port})
        server->layout()->addWidget(w);

    QWidget* tab = &aTab;
    auto apply = [tab, aAllowed] {
        if (aAllowed())
            DebugConnectionsApplyServer(*tab);
        DebugConnections::Refresh(*tab);
    };
    QObject::connect(useTCP, &QAction::triggered, tab, apply);
    QObject::connect(address, &QLineEdit::editingFinished, tab, apply);
    QObject::connect(port, &QSpinBox::editingFinished, tab, apply);
    // Enter in "Server URL": the typed address becomes the target and heads the used ones.
    QObject::connect(urls->lineEdit(), &QLineEdit::returnPressed, tab, [tab, urls, aAllowed] {
        const QString url = urls->currentText().trimmed();
        if (aAllowed() && !url.isEmpty()) {
            TOnlineServiceTarget target = OnlineServiceTargetCopy();
            target.TargetURL = url;
            SetOnlineServiceTarget(target);
            INIFileConfig().AddServerURL(url);
        }
        DebugConnections::Refresh(*tab);
    });
    QObject::connect(urls, &QComboBox::currentTextChanged, tab, [tab] { DebugConnectionsServerVisibility(*tab); });
    QObject::connect(remove, &QAction::triggered, tab, [tab, urls, aAllowed] {
        QStringList& used = INIFileConfig().ServerURLs();
        if (aAllowed() && used.removeAll(urls->currentText()) > 0)
            DebugConnectionsShowURLs(*tab, used.value(0));
        DebugConnectionsServerVisibility(*tab);
    });
}

} // namespace

namespace DebugConnections {

QWidget* BuildTab(TZARQRibbon& aRibbon, std::function<bool()> aAllowed)
{
    const QString tabName = QStringLiteral("Debug Connections");
    TZARQRibbonGroup* logging = aRibbon.AddGroup(tabName, QStringLiteral("Debug Logging"));
    QWidget* tab = aRibbon.Tab(tabName);
    auto* debugLogging = new QAction(QStringLiteral("Debug Logging"), tab);
    debugLogging->setObjectName(QStringLiteral("dxbbDebugLogging"));
    debugLogging->setCheckable(true);
    auto* tcp = new QAction(QStringLiteral("TCP/IP Loggign Active"), tab);
    tcp->setObjectName(QStringLiteral("dxbbTCPIPLogging"));
    tcp->setCheckable(true);
    auto* newDestination = new QAction(QStringLiteral("New CS Destination"), tab);
    newDestination->setObjectName(QStringLiteral("dxbbNewCSDestination"));
    for (QAction* a : {debugLogging, tcp, newDestination})
        logging->AddAction(a, false);
    auto* host = new QLineEdit(QString::fromLatin1(Trace::DefaultTraceHost), logging);
    host->setObjectName(QStringLiteral("edtCSHostAddress"));
    host->setToolTip(QStringLiteral("Host Address"));
    logging->layout()->addWidget(host);
    TZARQRibbonGroup* where = aRibbon.AddGroup(tabName, QStringLiteral("CS Direction"));
    auto* direction = new QLabel(where);
    direction->setObjectName(QStringLiteral("lblCSDirection"));
    direction->setWordWrap(true);
    where->layout()->addWidget(direction);

    QObject::connect(debugLogging, &QAction::triggered, tab, [tab, aAllowed](bool aOn) {
        if (aAllowed())
            Trace::SetTraceLoggingOn(aOn);
        Refresh(*tab);
    });
    QObject::connect(tcp, &QAction::triggered, tab, [tab, aAllowed] {
        if (aAllowed())
            DebugConnectionsApplyNetwork(*tab);
        Refresh(*tab);
    });
    QObject::connect(host, &QLineEdit::editingFinished, tab, [tab, host, aAllowed] {
        if (!host->isModified())
            return;
        host->setModified(false);
        if (aAllowed())
            DebugConnectionsApplyNetwork(*tab);
        Refresh(*tab);
    });
    QObject::connect(newDestination, &QAction::triggered, tab, [tab, aAllowed] {
        if (aAllowed())
            Trace::ConfigureNewDestination();
        Refresh(*tab);
    });
    QObject::connect(&aRibbon, &QTabWidget::currentChanged, tab, [tab, &aRibbon] {
        if (aRibbon.currentWidget() == tab)
            Refresh(*tab);
    });
    DebugConnectionsBuildServer(aRibbon, *tab, aAllowed);
    Refresh(*tab);
    return tab;
}

void Refresh(QWidget& aTab)
{
    const TTraceDestination destination = TraceLogger().Destination();
    DebugConnectionsAction(aTab, "dxbbDebugLogging")->setChecked(Trace::TraceLoggingOn());
    DebugConnectionsAction(aTab, "dxbbTCPIPLogging")->setChecked(destination.NetworkActive);
    aTab.findChild<QLabel*>(QStringLiteral("lblCSDirection"))->setText(Trace::DebugLogDestinationText(destination));
    if (!DebugConnectionsAction(aTab, "dxbbUseTCPIP"))
        return;
    const TOnlineServiceTarget& target = OnlineServiceTarget();
    DebugConnectionsAction(aTab, "dxbbUseTCPIP")->setChecked(target.UseTCPIP);
    {
        auto* address = aTab.findChild<QLineEdit*>(QStringLiteral("edtTCPIPAddress"));
        auto* port = aTab.findChild<QSpinBox*>(QStringLiteral("spnTCPIPPort"));
        const QSignalBlocker blockAddress(address);
        const QSignalBlocker blockPort(port);
        address->setText(target.TCPIPAddress);
        port->setValue(target.TCPIPPort);
    }
    DebugConnectionsShowURLs(aTab, target.TargetURL);
    DebugConnectionsServerVisibility(aTab);
}

} // namespace DebugConnections
