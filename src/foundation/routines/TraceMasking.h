#pragma once

#include <QString>
#include <QStringList>

// Secrets never reach a trace log: every text bound for one passes through
// these routines first. A value is masked when its name looks like a secret
// (password, passwd, pwd, secret, token, credential, api key) in "name=value",
// "name: value" and quoted forms, in "-password value" switches and in
// "user:password@host" addresses; any text registered as a secret is masked
// wherever it appears.
namespace TraceMasking {

inline constexpr const char* Mask = "*****";

// Whether aName names a secret ("AgentPassword", "isc_dpb_password", "Token:").
bool IsSecretName(const QString& aName);

QString MaskSecrets(const QString& aText);
QStringList MaskSecrets(const QStringList& aLines);
// The value sent under the name aMsg: all of it when aMsg names a secret.
QString MaskValue(const QString& aMsg, const QString& aValue);

// Registers a secret (a password the program holds) so that it is masked even
// where it appears without a name. Texts shorter than three characters are
// only masked by name.
void RegisterSecret(const QString& aSecret);
void UnregisterSecret(const QString& aSecret);
void ClearRegisteredSecrets();

} // namespace TraceMasking
