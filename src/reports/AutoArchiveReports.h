#pragma once

// Automatic maintenance of the client database's report archive: archived
// reports beyond a maximum count or older than a cut-off are either erased
// (the row stays without its document) or moved out into files.

#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TDBAccess;

ZARQ_DECLARE_EXCEPTION(EReportArchiveError, Exception)

struct TReportArchiveRec
{
    int ReportArchive_Id = 0;
    int Client_Id = 0;
    TDateTime Print_DateTime = 0;
    QString Calculator;
    bool ArchiveErased = false;
    bool Compressed = false;
};

struct TArchiveClientRec
{
    int Client_Id = 0;
    QString FirstName;
    QString LastName;
};

class TAutoArchiveReports : public QObject
{
    Q_OBJECT
public:
    // Selects and erases at once; a move starts one task on a thread of its
    // own, with its own database attachment, and returns. Rows are deleted on
    // this object's thread, each only after its file was written.
    TAutoArchiveReports(TDBAccess& aDB, int aMaxCount, TDateTime aOldestDate, TReportThresholdAction aAction,
                        const QString& aPath, bool aIncludeGeneratedDate, QObject* aParent = nullptr);
    // Asks a running move to stop after its current item and waits for it.
    ~TAutoArchiveReports() override;

    // The ids the run selected, in id order.
    const QList<int>& SelectedIDs() const { return FSelectedIDs; }
    bool Running() const { return FRunning; }
    // The files the move wrote so far.
    QStringList WrittenFiles() const;
    // The files that could not be written; their rows stay.
    QStringList FailedFiles() const;
    // The error that ended the move, if any.
    QString TaskError() const;

    // "Last First" cleaned for a file name ("Archive" when nothing is left),
    // the print date when asked, and "_n" before the extension while that
    // file exists in aFolder.
    static QString BuildArchiveFileName(const QString& aFolder, const QString& aFirstName, const QString& aLastName,
                                        TDateTime aPrintDate, const QString& aExt, bool aIncludeDate);

signals:
    // The run is over (at once when nothing was to move).
    void Finished();

private:
    void LoadClients();
    void SelectArchives();
    void EraseArchives();
    void CreatePDFsOfReports();
    void ArchiveItemDone();
    void FreeLists();
    const TArchiveClientRec* FindClient(int aClientID) const;

    TDBAccess& FDB;
    int FMaxCount;
    TDateTime FOldestDate;
    QString FOutputPath;
    bool FIncludeGeneratedDate;
    std::vector<TReportArchiveRec> FArchives;
    std::vector<TArchiveClientRec> FClients;
    QList<int> FSelectedIDs;
    QThreadPool FPool;
    std::atomic<bool> FShuttingDown{false};
    bool FRunning = false;
    mutable std::mutex FLock;  // guards the four below
    QList<int> FDoneIDs;
    QStringList FWrittenFiles;
    QStringList FFailedFiles;
    QString FTaskError;
};
