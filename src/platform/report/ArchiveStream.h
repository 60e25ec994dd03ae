#pragma once

// The pages of a generation, kept for every output made from it: in memory,
// or, for a long run of many reports, in a temporary file ("RPT..." in the
// temporary folder) that each job's pages are written to as they come, so
// that a run holds one job's pages at a time, not the whole run. The file
// goes when the archive is cleared, recreated or destroyed.

#include "platform/report/PageArchive.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class TArchiveStream
{
public:
    TArchiveStream() = default;
    ~TArchiveStream();
    TArchiveStream(const TArchiveStream&) = delete;
    TArchiveStream& operator=(const TArchiveStream&) = delete;

    // Empties the archive; aFileBacked keeps the next pages in a new
    // temporary file. Raises EReportError when the file cannot be made.
    void Recreate(bool aFileBacked);
    // Empties the archive and removes its file.
    void Clear();

    bool FileBacked() const { return FFile != nullptr; }
    // The temporary file; empty in memory.
    QString FileName() const;

    // Adds a job's pages after these; its contents and bookmarks move to the
    // pages they now stand on. Raises EReportError when the file cannot be written.
    void Append(TPageArchive&& aJob);

    int PageCount() const;
    // One page; read back from the file when file-backed.
    TArchivePage Page(int aIndex) const;
    const QList<TTocEntry>& Contents() const { return FPages.Contents; }
    const QList<TOutlineNode>& Outline() const { return FPages.Outline; }
    // Every page at once (the preview shows them all).
    TPageArchive Load() const;
    // The pages held in memory; empty of pages when file-backed.
    const TPageArchive& Memory() const { return FPages; }

private:
    void WritePage(QDataStream& aOut, const TArchivePage& aPage);
    TArchivePage ReadPage(QDataStream& aIn) const;
    void WriteImage(QDataStream& aOut, const QImage& aImage);
    QImage ReadImage(QDataStream& aIn) const;

    // In memory: the pages; file-backed: only the contents and bookmarks.
    TPageArchive FPages;
    std::unique_ptr<QFile> FFile;
    std::vector<qint64> FOffsets;
    // Where the images were written, by image; the images several pages share, by where.
    QHash<qint64, qint64> FImagesWritten;
    mutable QHash<qint64, QImage> FImagesRead;
};
