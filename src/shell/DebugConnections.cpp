#include "shell/DebugConnections.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/routines/TraceSwitch.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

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
    Refresh(*tab);
    return tab;
}

void Refresh(QWidget& aTab)
{
    const TTraceDestination destination = TraceLogger().Destination();
    DebugConnectionsAction(aTab, "dxbbDebugLogging")->setChecked(Trace::TraceLoggingOn());
    DebugConnectionsAction(aTab, "dxbbTCPIPLogging")->setChecked(destination.NetworkActive);
    aTab.findChild<QLabel*>(QStringLiteral("lblCSDirection"))->setText(Trace::DebugLogDestinationText(destination));
}

} // namespace DebugConnections
