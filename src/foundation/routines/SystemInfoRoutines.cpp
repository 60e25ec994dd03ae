#include "foundation/routines/SystemInfoRoutines.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/types/Exceptions.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSysInfo>
#include <QTextStream>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

ZARQ_DECLARE_EXCEPTION(ESystemInfoError, Exception)

TScreenSizeFunction& ScreenSize()
{
    static TScreenSizeFunction f;
    return f;
}

// "key : value" lines of a /proc text.
QString ProcValue(const QString& aFile, const QString& aKey)
{
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed() == aKey)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

bool IsLoopback(const in_addr& aAddr)
{
    return (ntohl(aAddr.s_addr) >> 24) == 127;
}

QString Dotted(const in_addr& aAddr)
{
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &aAddr, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

QString MegaBytes(qint64 aKiloBytes)
{
    return QLocale().toString(aKiloBytes / 1024) + QStringLiteral(" MB");
}

const char* ClassNameOf(const std::exception& e)
{
    if (dynamic_cast<const ESystemInfoError*>(&e))
        return "ESystemInfoError";
    if (dynamic_cast<const Exception*>(&e))
        return "Exception";
    return "std::exception";
}

} // namespace

QString GetComputerNameText()
{
    return QSysInfo::machineHostName().left(256);
}

QString GetWindowsUserName()
{
    errno = 0;
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name).trimmed();
    const int error = errno;
    const QString fromEnv = qEnvironmentVariable("USER").trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral("Error: ") + QString::fromLocal8Bit(std::strerror(error ? error : ENOENT));
}

QString GetLocalIPAddress()
{
    QString loopback;
    // The host name first, as the system resolves it.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host, nullptr, &hints, &found) == 0) {
            for (addrinfo* a = found; a; a = a->ai_next) {
                const in_addr addr = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
                if (!IsLoopback(addr)) {
                    const QString text = Dotted(addr);
                    ::freeaddrinfo(found);
                    return text;
                }
                if (loopback.isEmpty())
                    loopback = Dotted(addr);
            }
            ::freeaddrinfo(found);
        }
    }
    // Many desktops resolve their own name to a loopback address; the
    // interfaces then know the real one.
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (ifaddrs* i = list; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
                continue;
            const in_addr addr = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr;
            if (!IsLoopback(addr)) {
                const QString text = Dotted(addr);
                ::freeifaddrs(list);
                return text;
            }
            if (loopback.isEmpty())
                loopback = Dotted(addr);
        }
        ::freeifaddrs(list);
    }
    return loopback;
}

QString GetProcessorName()
{
    QString name = ProcValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    if (name.isEmpty())
        name = ProcValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("Model"));
    if (name.isEmpty())
        name = QSysInfo::currentCpuArchitecture();
    return name.trimmed();
}

QString GetProcessorSpeed()
{
    QFile maxFreq(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (maxFreq.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 kHz = maxFreq.readAll().trimmed().toLongLong(&ok);
        if (ok && kHz > 0)
            return QStringLiteral("%1MHz").arg(kHz / 1000);
    }
    bool ok = false;
    const double mhz = ProcValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("cpu MHz")).toDouble(&ok);
    if (ok && mhz > 0)
        return QStringLiteral("%1MHz").arg(static_cast<int>(mhz));
    return QStringLiteral("Unavailable");
}

int GetOSVersionCode() { return -1; }

QString GetOSName()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString GetMemoryInfoText()
{
    bool okTotal = false, okFree = false;
    const qint64 total = ProcValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"))
                             .section(u' ', 0, 0).toLongLong(&okTotal);
    const qint64 available = ProcValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemAvailable"))
                                 .section(u' ', 0, 0).toLongLong(&okFree);
    if (!okTotal || !okFree)
        throw ESystemInfoError(QStringLiteral("The memory figures cannot be read."));
    return QStringLiteral("Total Physical Memory: ") + MegaBytes(total) + CRLF +
           QStringLiteral("Phys Memory Available: ") + MegaBytes(available);
}

int GetTaskbarHeight() { return 0; }

void SetScreenSizeFunction(TScreenSizeFunction aFunction) { ScreenSize() = std::move(aFunction); }

QString BytesToDisplayText(const QByteArray& aBytes)
{
    QString out;
    for (const char c : aBytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b > 121)
            out += QStringLiteral(" $%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QChar(b);
    }
    return out;
}

QString GetMachineIdentityText()
{
    // Only what describes the machine: no owner's name and no disk serial
    // numbers, since this text travels in backups and bug reports.
    return QStringLiteral("System:") + BytesToDisplayText(QSysInfo::currentCpuArchitecture().toLatin1()) +
           u' ' + BytesToDisplayText(QSysInfo::kernelType().toLatin1()) + u' ' +
           BytesToDisplayText(QSysInfo::kernelVersion().toLatin1()) + CRLF;
}

QString GetSystemInfoText()
{
    QString text;
    try {
        text += QStringLiteral("CPU Speed: ") + GetProcessorSpeed() + CRLF;
    } catch (const std::exception& e) {
        text += QStringLiteral("CPU Speed: Unavailable (%1)").arg(QString::fromLatin1(ClassNameOf(e))) + CRLF;
    }
    try {
        text += QStringLiteral("Processor: ") + GetProcessorName() + CRLF;
    } catch (const std::exception& e) {
        text += QStringLiteral("Unable to get processor information & count. (%1 [%2])")
                    .arg(QString::fromUtf8(e.what()), QString::fromLatin1(ClassNameOf(e)));
    }
    try {
        if (!ScreenSize())
            throw ESystemInfoError(QStringLiteral("No screen"));
        const QSize size = ScreenSize()();
        text += QStringLiteral("Screen: %1, %2").arg(size.width()).arg(size.height()) + CRLF;
    } catch (const std::exception& e) {
        text += QStringLiteral("Screen: Unavailable (%1)").arg(QString::fromLatin1(ClassNameOf(e))) + CRLF;
    }
    try {
        text += GetMemoryInfoText() + CRLF;
    } catch (const std::exception& e) {
        text += QStringLiteral("Physcal Memory: Unavailable (%1)").arg(QString::fromLatin1(ClassNameOf(e))) + CRLF;
    }
    try {
        text += QStringLiteral("OS: ") + GetOSName() + CRLF;
    } catch (const std::exception& e) {
        text += QStringLiteral("OS: Unavailable (%1)").arg(QString::fromLatin1(ClassNameOf(e))) + CRLF;
    }
    try {
        const TDateTime date = GetAppFileDate();
        if (date == 0)
            throw ESystemInfoError(QStringLiteral("No program file date"));
        text += QStringLiteral("EXE Date: ") + QLocale().toString(DateTime::ToQDate(date), QLocale::ShortFormat);
    } catch (const std::exception& e) {
        text += QStringLiteral("EXE Date: Unavailable (%1)").arg(QString::fromLatin1(ClassNameOf(e)));
    }
    try {
        text += CRLF + GetMachineIdentityText();
    } catch (...) {
    }
    return text;
}
