#pragma once

#include <QFile>
#include <QString>

// A log file of limited size kept in parts: when the next line would make the
// current part larger than the limit, it becomes part 1, part 1 becomes part
// 2 and so on; the oldest part beyond the count is deleted.
class TRollingLogFile
{
public:
    TRollingLogFile(const QString& aFolder, const QString& aFileName, int aMaxSizeKB, int aMaxParts);

    // Appends one line (a line feed is added); false when the file cannot be written.
    bool WriteLine(const QByteArray& aLine);

    QString FileName() const { return FFileName; }
    // The name of older part aPart (1 is the newest of them).
    QString PartFileName(int aPart) const;

private:
    bool Roll();
    bool EnsureOpen();

    QString FFileName;
    qint64 FMaxBytes;
    int FMaxParts;
    QFile FFile;
};
