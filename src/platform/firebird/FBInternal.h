#pragma once

// Private to the Firebird layer: the engine's interfaces and small helpers.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

namespace FBInternal {

// The client library's root interface; prepares the environment on first use.
Firebird::IMaster* Master();
Firebird::IUtil* Util();

// A status object that raises the fitting EFBError when the last call failed.
class TStatus
{
public:
    TStatus();
    ~TStatus();
    TStatus(const TStatus&) = delete;
    TStatus& operator=(const TStatus&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &FWrapper; }
    Firebird::CheckStatusWrapper* Get() { return &FWrapper; }
    bool Failed() const;
    // Raises when the last call failed; aContext goes in front of the engine's text.
    void Check(const QString& aContext = {});
    [[noreturn]] void Raise(const QString& aContext = {});
    void Clear() { FWrapper.init(); }

private:
    Firebird::IStatus* FStatus;
    Firebird::CheckStatusWrapper FWrapper;
};

// Text to and from the engine: UTF-8, and bytes that are not valid UTF-8
// (files written by an older Windows program) read as Windows-1252.
QByteArray EncodeText(const QString& aText);
QString DecodeText(const char* aData, int aLength);
inline QString DecodeText(const QByteArray& aBytes) { return DecodeText(aBytes.constData(), aBytes.size()); }

// Reads a little-endian integer of aLength bytes.
int64_t ReadInt(const unsigned char* aData, int aLength);

} // namespace FBInternal
