#include "platform/trace/RollingLogFile.h"

#include <QDir>
#include <QFileInfo>

TRollingLogFile::TRollingLogFile(const QString& aFolder, const QString& aFileName, int aMaxSizeKB, int aMaxParts)
    : FFileName(QDir(aFolder).filePath(aFileName)),
      FMaxBytes(static_cast<qint64>(qMax(1, aMaxSizeKB)) * 1024),
      FMaxParts(qMax(1, aMaxParts))
{
}

QString TRollingLogFile::PartFileName(int aPart) const
{
    const QFileInfo info(FFileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(QStringLiteral("%1.%2%3").arg(info.completeBaseName()).arg(aPart).arg(suffix));
}

bool TRollingLogFile::EnsureOpen()
{
    if (FFile.isOpen())
        return true;
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    FFile.setFileName(FFileName);
    // The log can hold client names and settings: its owner alone reads it,
    // also when an older run left the file readable by others.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Append, ownerOnly))
        return false;
    if (!FFile.setPermissions(ownerOnly)) {
        FFile.close();
        return false;
    }
    return true;
}

bool TRollingLogFile::Roll()
{
    FFile.close();
    if (FMaxParts <= 1)
        return QFile::remove(FFileName) || !QFile::exists(FFileName);
    QFile::remove(PartFileName(FMaxParts - 1));
    for (int part = FMaxParts - 2; part >= 1; --part)
        if (QFile::exists(PartFileName(part)))
            QFile::rename(PartFileName(part), PartFileName(part + 1));
    return QFile::rename(FFileName, PartFileName(1));
}

bool TRollingLogFile::WriteLine(const QByteArray& aLine)
{
    if (!EnsureOpen())
        return false;
    const qint64 needed = aLine.size() + 1;
    if (FFile.size() > 0 && FFile.size() + needed > FMaxBytes) {
        Roll();
        if (!EnsureOpen())
            return false;
    }
    const bool ok = FFile.write(aLine) == aLine.size() && FFile.write("\n", 1) == 1;
    FFile.flush();
    return ok;
}
