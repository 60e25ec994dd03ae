#include "platform/firebird/FBInternal.h"

#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBError.h"

#include <QStringDecoder>
#include <vector>

namespace FBInternal {

Firebird::IMaster* Master()
{
    static Firebird::IMaster* master = [] {
        FBEnvironment::EnsurePrepared();
        return Firebird::fb_get_master_interface();
    }();
    return master;
}

Firebird::IUtil* Util()
{
    return Master()->getUtilInterface();
}

TStatus::TStatus() : FStatus(Master()->getStatus()), FWrapper(FStatus) {}

TStatus::~TStatus()
{
    FStatus->dispose();
}

bool TStatus::Failed() const
{
    return (FWrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void TStatus::Check(const QString& aContext)
{
    if (Failed())
        Raise(aContext);
}

void TStatus::Raise(const QString& aContext)
{
    char buffer[2048];
    Util()->formatStatus(buffer, sizeof(buffer), &FWrapper);
    QString text = QString::fromLocal8Bit(buffer).trimmed();

    std::vector<int64_t> codes;
    QString sqlState;
    const intptr_t* v = FWrapper.getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t kind = *v++;
        switch (kind) {
        case isc_arg_gds:
            codes.push_back(static_cast<int64_t>(*v++));
            break;
        case isc_arg_cstring:
            v += 2;
            break;
        case isc_arg_sql_state:
            sqlState = QString::fromLatin1(reinterpret_cast<const char*>(*v++));
            break;
        default:
            ++v;
            break;
        }
    }
    const int sqlCode = isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(FWrapper.getErrors()));
    FWrapper.init();
    if (!aContext.isEmpty())
        text = aContext + QStringLiteral(": ") + text;
    RaiseFBError(text, std::move(codes), sqlCode, sqlState);
}

QByteArray EncodeText(const QString& aText)
{
    return aText.toUtf8();
}

QString DecodeText(const char* aData, int aLength)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(aData, aLength));
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(QByteArrayView(aData, aLength));
    return QString::fromLatin1(aData, aLength);
}

int64_t ReadInt(const unsigned char* aData, int aLength)
{
    uint64_t value = 0;
    for (int i = aLength - 1; i >= 0; --i)
        value = (value << 8) | aData[i];
    if (aLength > 0 && aLength < 8 && (aData[aLength - 1] & 0x80))
        value |= ~uint64_t(0) << (aLength * 8);
    return static_cast<int64_t>(value);
}

} // namespace FBInternal
