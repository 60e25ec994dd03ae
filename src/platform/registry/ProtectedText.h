#pragma once

#include "foundation/types/Exceptions.h"

#include <QString>

ZARQ_DECLARE_EXCEPTION(EProtectedTextError, Exception)

// Secrets kept at rest (stored passwords) are encrypted with AES-256-GCM under
// a per-user key: 32 random bytes in a file only that user may read (mode
// 0600), created on first use beside the user's registry file. The protected
// form is "ZQP1:" followed by base64 of nonce, cipher text and tag.
namespace ProtectedText {

inline constexpr const char* Prefix = "ZQP1:";

QString Protect(const QString& aPlain);
// Raises EProtectedTextError when the text is not in the protected form, was
// changed, or was protected under another key.
QString Unprotect(const QString& aProtected);
bool IsProtected(const QString& aText);

// The key file; by default beside the current user's registry file. Tests
// point it elsewhere (empty restores the default).
QString KeyFileName();
void SetKeyFileName(const QString& aFileName);

} // namespace ProtectedText
