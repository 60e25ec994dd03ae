#pragma once

// The installation's values for the online services: where they are, which
// certificate authority vouches for them, and what the support service
// expects of this program. None is built in; each is empty until the
// installation sets it, and what needs one says it is not configured.

#include <QList>
#include <QSslCertificate>
#include <QString>

struct TOnlineServiceSettings
{
    // The https address of the services' message dispatcher.
    QString TargetURL;
    // A PEM file of the certificate authorities trusted for the services;
    // empty trusts the system's.
    QString CACertificateFile;
    // The program's identifier for the support service ({...}, 38 characters).
    QString ApplicationID;
    // Mixed into the key that enciphers the support password.
    QString SupportLoginHashText;
    int ConnectTimeoutMs = 10000;
    int ReadTimeoutMs = 10000;

    // The trusted authorities; raises EROException when the file cannot be read.
    QList<QSslCertificate> CACertificates() const;
};

// Read from the machine's settings ("Software\Marrowind, Inc.\Online
// Services": "TargetURL", "CACertificateFile", "ApplicationID",
// "SupportLoginHashText").
TOnlineServiceSettings LoadOnlineServiceSettings();
// A copy of the values in use (the first call loads them); safe on any thread.
TOnlineServiceSettings OnlineServiceSettings();
void SetOnlineServiceSettings(const TOnlineServiceSettings& aValue);
