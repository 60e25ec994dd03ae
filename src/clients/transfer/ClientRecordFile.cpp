#include "clients/transfer/ClientRecordFile.h"

#include "database/backup/ZipArchive.h"
#include "foundation/routines/CodePage1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ClientRecordFile {

const QString RestoreExceptionCaption = QStringLiteral("Exception Restoring Client Record");

QString RestoreExceptionText(const QString& aStep, const QString& aMessage, const QString& aClass)
{
    return QStringLiteral("An exception occurred %1. Unable to restore client data.\rExcetion message: %2 [Class: %3]")
        .arg(aStep, aMessage, aClass);
}

namespace {

// A client record is a few megabytes; far more is no record of ours.
constexpr int64_t MaxStreamSize = 512LL * 1024 * 1024;

const QString NotFoundCaption = QStringLiteral("Client Record File Not Found");

QString EntryText()
{
    return QString::fromLatin1(EntryName);
}

int FindEntry(const TZipArchive& aZip)
{
    for (int i = 0; i < aZip.Count(); ++i)
        if (ZipMemberBaseName(aZip.MemberName(i)).compare(EntryText(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

[[noreturn]] void Failed(const QString& aStep, const QString& aMessage, const QString& aClass)
{
    throw EClientRecordFile(RestoreExceptionCaption, RestoreExceptionText(aStep, aMessage, aClass));
}

} // namespace

QString Comment(int aDBVersion)
{
    return QStringLiteral("ZARQ Client Record\rDB Version: %1").arg(aDBVersion);
}

int DBVersionFromComment(const QString& aComment)
{
    static const QRegularExpression re(QStringLiteral("DB Version: (\\d+)"));
    const auto m = re.match(aComment);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString VersionQuestion(int aFileVersion, int aDBVersion)
{
    if (aFileVersion == 0)
        return QStringLiteral("Unable to located datagbase version in ZIP file.");
    if (aFileVersion != aDBVersion)
        return QStringLiteral("DB Version in ZIP file (%1) does not match active database version (%2). Do you wish to continue?")
            .arg(aFileVersion)
            .arg(aDBVersion);
    return {};
}

void Save(const QString& aZipFileName, const QString& aPassword, const QByteArray& aStream, int aDBVersion)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw EFileError(QStringLiteral("No temporary folder for the client record."));
    const QString member = QDir(dir.path()).filePath(EntryText());
    QFile f(member);
    if (!f.open(QIODevice::WriteOnly) || f.write(aStream) != aStream.size())
        throw EFileError(QStringLiteral("The client record could not be written: %1").arg(f.errorString()));
    f.close();
    TZipArchive zip(aZipFileName, TZipArchive::TMode::Create);
    zip.AddFile(member, EntryText(), ToCp1252(aPassword));
    zip.SetComment(Comment(aDBVersion));
    zip.Close();
}

int ReadDBVersion(const QString& aZipFileName)
{
    try {
        return DBVersionFromComment(TZipArchive(aZipFileName, TZipArchive::TMode::Read).Comment());
    } catch (const EZipError& e) {
        Failed(QStringLiteral("opening the ZIP file"), e.Message(), ExceptionClassName(e));
    }
}

TContent Load(const QString& aZipFileName, const QString& aPassword)
{
    QString step = QStringLiteral("opening the ZIP file");
    try {
        TZipArchive zip(aZipFileName, TZipArchive::TMode::Read);
        TContent content;
        content.DBVersion = DBVersionFromComment(zip.Comment());
        const int entry = FindEntry(zip);
        if (entry < 0)
            throw EClientRecordFile(NotFoundCaption,
                                    QStringLiteral("Unable to locate client record file in ZIP file [%1].\r\rClient record cannot be restored.")
                                        .arg(EntryText()));
        const QByteArray password = ToCp1252(aPassword);
        step = QStringLiteral("reading the client record");
        if (!zip.PasswordValid(entry, password))
            Failed(step, QStringLiteral("The password is not the one the file was saved with."), QStringLiteral("EZipError"));
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath(QStringLiteral("record.dat"));
        zip.Extract(entry, password, target, {}, MaxStreamSize);
        QFile f(target);
        if (!f.open(QIODevice::ReadOnly))
            throw EFileError(f.errorString());
        content.Stream = f.readAll();
        return content;
    } catch (const EClientRecordFile&) {
        throw;
    } catch (const Exception& e) {
        Failed(step, e.Message(), ExceptionClassName(e));
    }
}

} // namespace ClientRecordFile
