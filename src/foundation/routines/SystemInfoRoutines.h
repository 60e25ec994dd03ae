#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

// The computer and its user, described for support texts, bug reports and
// backup comments. Line breaks in the texts are CR LF.

QString GetComputerNameText();
// The signed-in user's name; "Error: " and the system's message on failure.
QString GetWindowsUserName();
// The computer's first IPv4 address that is not a loopback one; a loopback
// address when it has no other; empty when it has none at all.
QString GetLocalIPAddress();
QString GetProcessorName();
// "%dMHz", or "Unavailable" when the system does not tell.
QString GetProcessorSpeed();
// The Windows version codes 0 to 7 name no Linux release: always -1.
int GetOSVersionCode();
// Names the running operating system; "Unknown" when it cannot be read.
QString GetOSName();
QString GetMemoryInfoText();
// 0: the desktop panels are not ours to measure.
int GetTaskbarHeight();
QString GetSystemInfoText();
QString GetMachineIdentityText();
QString BytesToDisplayText(const QByteArray& aBytes);

// The screen is only known to the window layer, which installs this at
// start-up; without it the system text says the screen is unavailable.
using TScreenSizeFunction = std::function<QSize()>;
void SetScreenSizeFunction(TScreenSizeFunction aFunction);
