#include "TerminationSignals.h"

#include "shell/ShellStartup.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <thread>

void QuitOnTerminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Threads started later inherit the mask.
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        return;
    std::thread([set] {
        for (;;) {
            int sig = 0;
            if (sigwait(&set, &sig) != 0)
                continue;
            if (QCoreApplication* app = QCoreApplication::instance())
                // exit() also ends an open dialog's loop; quit() would ask the
                // windows to close, which a modal question can hold up forever.
                QMetaObject::invokeMethod(app, [] { RequestProgramEnd(); }, Qt::QueuedConnection);
            else
                std::_Exit(128 + sig);  // nothing is open yet
        }
    }).detach();
}
