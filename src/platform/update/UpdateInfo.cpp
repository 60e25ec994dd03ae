#include "platform/update/UpdateInfo.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/registry/RegRoutines.h"
#include "platform/registry/Registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <memory>
#include <optional>

namespace {

std::optional<QString> GUpdateBaseURL;
std::optional<QByteArray> GUpdatePublicKey;

QString UpdateRegValue(const QString& aName, const QString& aDefault)
{
    TRegistry reg(TRegRootKey::HKEY_LOCAL_MACHINE, true);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Updates")) && reg.ValueExists(aName))
        return reg.ReadString(aName);
    return aDefault;
}

} // namespace

TUpdateInfo TUpdateInfo::Parse(const QByteArray& aText)
{
    TMemIniFile ini;
    QStringList lines = QString::fromUtf8(aText).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line.remove(QLatin1Char('\r'));
    ini.SetStrings(lines);
    TUpdateInfo info;
    info.Version = ini.ReadString(QStringLiteral("update"), QStringLiteral("Version"), QString()).trimmed();
    info.FileName = ini.ReadString(QStringLiteral("update"), QStringLiteral("File"), QString()).trimmed();
    info.SHA256 = ini.ReadString(QStringLiteral("update"), QStringLiteral("SHA256"), QString()).trimmed().toLower().toLatin1();
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (QVersionNumber::fromString(info.Version).isNull())
        throw EConvertError(QStringLiteral("The update information names no version."));
    // The installer must be a plain file name beside the information file.
    if (!plainName.match(info.FileName).hasMatch())
        throw EConvertError(QStringLiteral("The update information names no usable installer file."));
    if (!hex.match(QString::fromLatin1(info.SHA256)).hasMatch())
        throw EConvertError(QStringLiteral("The update information holds no SHA-256 of the installer."));
    // Section lines are kept raw: a notice is not a name=value pair.
    bool inStates = false;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            inStates = t.mid(1, t.size() - 2).trimmed().compare(QLatin1String("states"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inStates && !t.isEmpty() && !t.startsWith(QLatin1Char(';')))
            info.StatesLines << t;
    }
    return info;
}

TUpdateStatesNotice TUpdateInfo::ParseStatesLine(const QString& aLine)
{
    TUpdateStatesNotice notice;
    const qsizetype blank = aLine.indexOf(QLatin1Char(' '));
    if (aLine.contains(QLatin1Char('=')) || blank < 0)
        return notice;
    bool ok = false;
    const int day = aLine.left(blank).toInt(&ok);
    if (!ok)
        return notice;
    QString states = aLine.mid(blank + 1);
    const qsizetype slash = states.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        states = states.left(slash);
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    notice.Day = day;
    notice.States = states.trimmed().split(separators, Qt::SkipEmptyParts);
    return notice;
}

bool TUpdateInfo::StatesAllow(int aAppDay, const QStringList& aStates) const
{
    for (const QString& line : StatesLines) {
        const TUpdateStatesNotice notice = ParseStatesLine(line);
        if (notice.Day <= aAppDay)
            continue;
        for (const QString& state : notice.States)
            if (state.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 || aStates.contains(state, Qt::CaseInsensitive))
                return true;
    }
    return false;
}

int CompareUpdateVersions(const QString& aLeft, const QString& aRight)
{
    return QVersionNumber::compare(QVersionNumber::fromString(aLeft).normalized(), QVersionNumber::fromString(aRight).normalized());
}

namespace UpdateSettings {

QString BaseURL()
{
    return GUpdateBaseURL ? *GUpdateBaseURL
                          : UpdateRegValue(QStringLiteral("BaseURL"), QString()).trimmed();
}

bool ServerConfigured()
{
    return !BaseURL().isEmpty();
}

void SetBaseURL(const QString& aUrl)
{
    GUpdateBaseURL = aUrl;
}

QByteArray PublicKey()
{
    if (GUpdatePublicKey)
        return *GUpdatePublicKey;
    // The machine's key first; without one, the key set from the update page.
    const QString machine = UpdateRegValue(QStringLiteral("PublicKey"), QString());
    if (!machine.trimmed().isEmpty())
        return machine.toLatin1();
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Updates")) && reg.ValueExists(QStringLiteral("PublicKey")))
        return reg.ReadString(QStringLiteral("PublicKey")).toLatin1();
    return {};
}

void SetPublicKey(const QByteArray& aPem)
{
    GUpdatePublicKey = aPem;
}

bool SigningKeySet()
{
    return !PublicKey().trimmed().isEmpty();
}

void StorePublicKey(const QByteArray& aPem)
{
    const QByteArray pem = aPem.trimmed();
    if (!pem.isEmpty()) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
            bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
        if (!key)
            throw EConvertError(QStringLiteral("The text is not a public key in PEM form (\"-----BEGIN PUBLIC KEY-----\")."));
    }
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER);
    if (!reg.OpenKey(QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Updates"), true))
        throw EFileError(QStringLiteral("The update settings of this installation cannot be written."));
    if (pem.isEmpty())
        reg.DeleteValue(QStringLiteral("PublicKey"));
    else
        reg.WriteString(QStringLiteral("PublicKey"), QString::fromLatin1(pem));
    reg.Flush();
    GUpdatePublicKey.reset();
}

QString UnsignedUpdatesNote()
{
    return QStringLiteral("No signing key is set for updates, so the program does not install them itself: what the "
                          "download server says of its own installer proves nothing. Set the installation's signing "
                          "key for automatic installs.");
}

QString ManualUpdateNote(const QString& aVersion, const QString& aInstallerUrl)
{
    return QStringLiteral("Version %1 is available at %2. A signing key is needed to install updates automatically; "
                          "without one, install it from there yourself, or enter the installer's SHA-256 as published "
                          "on another channel to have it downloaded and checked.")
        .arg(aVersion, aInstallerUrl);
}

QByteArray SHA256Text(const QByteArray& aText)
{
    QByteArray hex = aText.simplified().toLower();
    hex.replace(" ", "");
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{64}$"));
    return re.match(QString::fromLatin1(hex)).hasMatch() ? hex : QByteArray();
}

QString InfoFileName()
{
    return QFileInfo(GetAppFileName()).completeBaseName() + QStringLiteral(".INF");
}

} // namespace UpdateSettings

QByteArray UpdateFileSHA256(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

bool UpdateVerifySignature(const QString& aFileName, const QByteArray& aSignature, const QByteArray& aPublicKeyPem)
{
    QFile file(aFileName);
    if (aSignature.isEmpty() || aPublicKeyPem.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(aPublicKeyPem.constData(), int(aPublicKeyPem.size())), BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                             EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    while (!file.atEnd()) {
        const QByteArray block = file.read(1 << 20);
        if (block.isEmpty() || EVP_DigestVerifyUpdate(ctx.get(), block.constData(), std::size_t(block.size())) != 1)
            return false;
    }
    return EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(aSignature.constData()),
                                 std::size_t(aSignature.size())) == 1;
}
