#pragma once

#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;
class TMemIniFile;

// Files, folders and streams. The program's folders come from the desktop's
// standard locations; every folder the routines answer ends with a path
// delimiter.

// The special folders the program asks for, numbered as the stored settings
// and callers know them.
enum TSpecialFolder : int {
    sfPersonal = 5,         // the user's documents
    sfLocalAppData = 28,    // the user's local application data
    sfCommonAppData = 35,   // application data of the program
    sfCommonDocuments = 46, // documents of the program
};

inline constexpr const char* CompanyFolderName = "Marrowind";
inline constexpr const char* BrandFolderName = "Halvorn Solutions";

// The folder's path without a trailing delimiter; the home folder when the
// desktop cannot name it.
QString GetSpecialFolderPath(int aFolder);

QString GetCommonAppDataCompanyDir();
QString GetCommonDataDir();
QString GetAssetAllocDataDir();
QString GetUserDocsCompanyDir();
QString GetUserDocsCompanyDirAlt();
QString GetBackupDir();
QString GetScriptErrorsDir(); // created when missing
QString GetLocalAppDataCompanyDir();
QString GetCommonDocumentsDir();
QString GetSampleImportDataDir();

QString GetAppFileName();
// major.minor.release.build of the program; empty when it carries no version.
QString GetAppVersion();
TDateTime GetAppFileDate();
// The running program's folder with a trailing delimiter.
QString GetAppFolder();

int64_t GetFileSizeOf(const QString& aFileName);
void GetFileTimes(const QString& aFileName, TDateTime& aCreated, TDateTime& aModified, TDateTime& aAccessed);
TDateTime GetFileModifiedDate(const QString& aFileName);
bool SetFileDateTime(const QString& aFileName, TDateTime aDateTime);

TDateTime FindNewestFile(const QString& aMask, QString& aName);
void FindFilesInDir(const QString& aPath, const QString& aDefaultMask, QStringList& aList, bool aFilesOnly, int aMax);
void FindSubFolders(const QString& aPath, bool aIncludeHidden, QStringList& aList, int aMax);
void DeleteFilesByMask(const QString& aFolder, const QString& aMask);
// aFormat holds one "%d"; raises EArgumentError when it holds none.
QString GetUniqueFileName(const QString& aFormat);

QString GetTempFolder();
// Creates the new, empty file (readable only by the user) and answers its name.
QString CreateTempFileName(const QString& aPrefix);
bool IsDirectoryWritable(const QString& aFolder);
void EnsureFolderOrDefault(QString& aFolder, const QString& aDefault);
// Without one trailing path delimiter ("/" or "\"); the root stays.
QString RemoveTrailingBackslash(const QString& aText);
// Raises EFileError with the messages the callers show.
bool RenameFileReplace(const QString& aOldName, const QString& aNewName);
// The full, resolved path; raises EFileError for an empty path.
QString GetShellLongPath(const QString& aPath);
bool ShowFileInExplorer(const QString& aPath);
// Opens a document, folder or web address with the desktop's program for it.
bool ShellOpen(const QString& aFileName);

// zlib at the maximum level, from the source's current position.
void CompressStream(QIODevice& aSource, QIODevice& aDest);
// Raises EFileError when the data is not a complete zlib stream.
void DecompressStream(QIODevice& aSource, QIODevice& aDest);
QByteArray CompressBytes(const QByteArray& aData);
QByteArray DecompressBytes(const QByteArray& aData);

// INI texts kept in streams. Reading honours a byte-order mark; writing uses
// the INI text's own byte form.
// The whole stream, from its start.
void LoadMemIniFromStream(TMemIniFile& aIni, QIODevice& aStream);
// From the stream's current position.
void LoadMemIniFromMemStream(QIODevice& aStream, TMemIniFile& aIni);
void SaveMemIniToStream(const TMemIniFile& aIni, QIODevice& aStream);
// Erases every section whose name contains aText (letter case counts).
void EraseIniSectionsContaining(TMemIniFile& aIni, const QString& aText);
