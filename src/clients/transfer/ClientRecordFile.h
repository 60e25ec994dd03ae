#pragma once

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>

// A client record file could not be read: no record entry, a wrong
// password, or a damaged archive. Caption and text are the box to show.
class EClientRecordFile : public Exception
{
public:
    EClientRecordFile(QString aCaption, QString aText) : Exception(aText), FCaption(std::move(aCaption)) {}
    const QString& Caption() const { return FCaption; }

private:
    QString FCaption;
};

// One client or client group as a ZIP file holding the client record stream
// as one entry. A password encrypts the entry with AES-256 (files of the
// traditional ZIP cipher still open). The comment carries the database
// version and nothing that names the client, the computer or the user.
namespace ClientRecordFile {
inline constexpr char EntryName[] = "ZARQ Client Record.Dat";

QString Comment(int aDBVersion);
// The digits right after "DB Version: "; 0 when there are none.
int DBVersionFromComment(const QString& aComment);
// The question before a record of another version is read; empty when the
// versions agree.
QString VersionQuestion(int aFileVersion, int aDBVersion);

// Writes the file (owner-only), replacing one of that name. Raises.
void Save(const QString& aZipFileName, const QString& aPassword, const QByteArray& aStream, int aDBVersion);

struct TContent
{
    QByteArray Stream;
    int DBVersion = 0;
};
// Reads the comment only, for the version question before the password.
int ReadDBVersion(const QString& aZipFileName);
// Checks and reads the record entry; raises EClientRecordFile with the box
// to show.
TContent Load(const QString& aZipFileName, const QString& aPassword);
// The message and caption of a record that could not be restored at aStep.
QString RestoreExceptionText(const QString& aStep, const QString& aMessage, const QString& aClass);
extern const QString RestoreExceptionCaption;

} // namespace ClientRecordFile
