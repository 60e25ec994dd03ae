#pragma once

// The update information file: an INI text named after the program with the
// extension ".INF". Section "update" names the release ("Version"), its
// installer ("File", relative to the file's own address) and the installer's
// SHA-256 ("SHA256"); section "states" holds one release notice per line:
// "<day number> <states>[ / comment]", states separated by ";" or blanks,
// "ALL" for every state.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TUpdateStatesNotice
{
    int Day = 0; // days since 1899-12-30; 0 never matches
    QStringList States;
};

struct TUpdateInfo
{
    QString Version;
    QString FileName;
    QByteArray SHA256; // lower-case hex
    QStringList StatesLines;

    // Raises EConvertError when the text is not an information file we can use.
    static TUpdateInfo Parse(const QByteArray& aText);
    static TUpdateStatesNotice ParseStatesLine(const QString& aLine);
    // A notice dated after aAppDay that names "ALL" or one of aStates (any case).
    bool StatesAllow(int aAppDay, const QStringList& aStates) const;
};

// Compares dotted version numbers part by part ("1.10" is after "1.9");
// answers <0, 0, >0.
int CompareUpdateVersions(const QString& aLeft, const QString& aRight);

// Installation settings: the download server's base address and the public
// key (PEM) that signs installers; read from the machine-wide registry key
// "Updates" of the program (the key, when the machine has none, from the
// user's key of that name, which the update page sets); tests set them directly.
namespace UpdateSettings {
// Empty until the installation names its download server.
QString BaseURL();
bool ServerConfigured();
void SetBaseURL(const QString& aUrl);
QByteArray PublicKey();
void SetPublicKey(const QByteArray& aPem);
// Whether installers are checked against a signing key.
bool SigningKeySet();
// Makes aPem (a PEM public key) the signing key of this user's installation,
// used unless the machine names one; an empty text removes it. Raises EConvertError for a text that is no public
// key and EFileError when the setting cannot be stored.
void StorePublicKey(const QByteArray& aPem);
// What the program does not do without a signing key.
QString UnsignedUpdatesNote();
// Where a release is, for an adviser who installs it by hand.
QString ManualUpdateNote(const QString& aVersion, const QString& aInstallerUrl);
// A SHA-256 as 64 lower-case hex digits (blanks and letter case ignored);
// empty for a text that is none.
QByteArray SHA256Text(const QByteArray& aText);
// The information file's name: the program's name with ".INF".
QString InfoFileName();
} // namespace UpdateSettings

// SHA-256 of a file as lower-case hex; empty when it cannot be read.
QByteArray UpdateFileSHA256(const QString& aFileName);
// True when aSignature is a valid signature (SHA-256) of the file's bytes
// by the key in aPublicKeyPem.
bool UpdateVerifySignature(const QString& aFileName, const QByteArray& aSignature, const QByteArray& aPublicKeyPem);
