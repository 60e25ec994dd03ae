#pragma once

#include <QString>

// The stored form of an adviser's password: a salted PBKDF2-HMAC-SHA256 hash
// written as "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
// An empty stored value means no password is set; any other value not in the
// hashed form was stored by an earlier version and is compared unchanged.
namespace AgentPassword {
// OWASP's password storage advice for PBKDF2-HMAC-SHA256 (600,000 rounds).
inline constexpr int DefaultIterations = 600000;

// A new stored form with a fresh random salt; empty for an empty password.
QString Hash(const QString& aPassword, int aIterations = DefaultIterations);
// A hashed form of a random secret nobody knows: no typed password matches it.
QString Locked();
bool IsHashed(const QString& aStored);
// Whether a stored form should be written anew after a good login: an older
// form, or a hash of fewer rounds than new hashes take.
bool NeedsRehash(const QString& aStored);
// Whether the typed password matches the stored form.
bool Matches(const QString& aStored, const QString& aTyped);
} // namespace AgentPassword
