#pragma once

// One running program per user: the first start listens on a local socket
// named for the user; a later start asks it to come forward and ends.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

class TqmtOneInstanceApp : public QObject
{
    Q_OBJECT
public:
    // The exit code of a start that found the program already running.
    static constexpr int SecondInstanceExitCode = 2;

    // aName empty: ServerName().
    explicit TqmtOneInstanceApp(const QString& aName = {});
    ~TqmtOneInstanceApp() override;

    static QString GetMutexName() { return QStringLiteral("APPLICATION-ZARQ"); }
    // GetMutexName() with a suffix of the user and the user's settings folder,
    // so that another user (or another settings home) is never blocked.
    static QString ServerName();

    // True when this is the first instance (it now listens); false when
    // another one answered, which has then been asked to come forward.
    bool Acquire();
    bool IsFirst() const { return FFirst; }

    // The first instance calls it when a later start asks it to come forward.
    std::function<void()> OnActivateRequest;

private:
    bool AskRunningInstance();
    QString FName;
    std::unique_ptr<QLocalServer> FServer;
    bool FFirst = false;
};

// Restores a minimised window and brings it to the front.
class QWidget;
void BringWindowForward(QWidget* aWindow);
