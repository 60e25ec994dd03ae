#include "reports/AutoArchiveReports.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>

#include <algorithm>

TAutoArchiveReports::TAutoArchiveReports(TDBAccess& aDB, int aMaxCount, TDateTime aOldestDate,
                                         TReportThresholdAction aAction, const QString& aPath,
                                         bool aIncludeGeneratedDate, QObject* aParent)
    : QObject(aParent), FDB(aDB), FMaxCount(std::max(0, aMaxCount)), FOldestDate(aOldestDate),
      FOutputPath(aPath), FIncludeGeneratedDate(aIncludeGeneratedDate)
{
    FPool.setMaxThreadCount(1);
    LoadClients();
    SelectArchives();
    if (FArchives.empty()) {
        FreeLists();
        return;
    }
    if (aAction == rtaDeleteArchive) {
        try {
            EraseArchives();
        } catch (...) {
            FreeLists();
            throw;
        }
        FreeLists();
        return;
    }
    CreatePDFsOfReports();
}

TAutoArchiveReports::~TAutoArchiveReports()
{
    FShuttingDown = true;
    FPool.waitForDone();
    // Rows whose files were written before the stop still leave the table.
    ArchiveItemDone();
}

void TAutoArchiveReports::LoadClients()
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Client_id,Firstname,Lastname from ClientInfo"));
    for (q.Open(); !q.Eof(); q.Next())
        FClients.push_back({q.Field(0).AsInteger(), q.Field(1).AsString(), q.Field(2).AsString()});
    q.Close();
    tx->Commit();
}

void TAutoArchiveReports::SelectArchives()
{
    if (FOldestDate <= 0 && FMaxCount <= 0)
        return;
    auto tx = FDB.CreateTransaction(true);
    int excess = 0;
    if (FMaxCount > 0) {
        TFBStatement count(*tx, QStringLiteral("Select Count(*) from ReportArchive where ArchiveErased <> 'T'"));
        count.Open();
        excess = std::max(0, count.Field(0).AsInteger() - FMaxCount);
        count.Close();
    }
    TFBStatement q(*tx, QStringLiteral("select ReportArchive_Id,Client_Id,Print_DateTime,Calculator,ArchiveErased,Compressed "
                                       "from ReportArchive where ArchiveErased <> 'T' order by ReportArchive_Id"));
    for (q.Open(); !q.Eof(); q.Next()) {
        const TDateTime printed = q.Field(2).AsDateTime();
        const bool old = FOldestDate > 0 && printed < FOldestDate;
        if (!old && !(FMaxCount > 0 && excess > 0))
            continue;
        --excess;  // rows taken for their age count towards the excess too
        TReportArchiveRec r;
        r.ReportArchive_Id = q.Field(0).AsInteger();
        r.Client_Id = q.Field(1).AsInteger();
        r.Print_DateTime = printed;
        r.Calculator = q.Field(3).AsString();
        r.ArchiveErased = q.Field(4).AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
        r.Compressed = q.Field(5).AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
        FArchives.push_back(r);
        FSelectedIDs.append(r.ReportArchive_Id);
    }
    q.Close();
    tx->Commit();
}

void TAutoArchiveReports::EraseArchives()
{
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("update ReportArchive set Print_Archive=null, ArchiveErased='T' "
                                       "where ReportArchive_Id=:ReportArchive_Id"));
    for (const TReportArchiveRec& r : FArchives) {
        if (r.ArchiveErased)
            continue;
        q.ParamByName(QStringLiteral("ReportArchive_Id")).SetInteger(r.ReportArchive_Id);
        q.Execute();
    }
    tx->Commit();
}

const TArchiveClientRec* TAutoArchiveReports::FindClient(int aClientID) const
{
    for (const TArchiveClientRec& c : FClients)
        if (c.Client_Id == aClientID)
            return &c;
    return nullptr;
}

QString TAutoArchiveReports::BuildArchiveFileName(const QString& aFolder, const QString& aFirstName,
                                                  const QString& aLastName, TDateTime aPrintDate,
                                                  const QString& aExt, bool aIncludeDate)
{
    QString name = TextRoutines::CleanFileName(aLastName + QLatin1Char(' ') + aFirstName).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Archive");
    if (aIncludeDate)
        name += QLatin1Char(' ') + DateTime::ToQDate(aPrintDate).toString(QStringLiteral("yyyy-MM-dd"));
    const QDir dir(aFolder);
    QString file = name + aExt;
    for (int n = 1; dir.exists(file); ++n)
        file = QStringLiteral("%1_%2%3").arg(name).arg(n).arg(aExt);
    return file;
}

void TAutoArchiveReports::CreatePDFsOfReports()
{
    FRunning = true;
    QDir().mkpath(FOutputPath);
    const TFBConnectParams params = FDB.ConnectParams();
    FPool.start([this, params] {
        auto writeFile = [this](const QString& aFile, const QByteArray& aData, TDateTime aWhen) {
            // The row goes once the file is there in full: a write that fails
            // at its flush or rename keeps the row and is reported.
            QSaveFile f(aFile);
            const bool written = !QFileInfo::exists(aFile) && f.open(QIODevice::WriteOnly) &&
                                 f.write(aData) == aData.size() && f.commit();
            if (!written) {
                std::lock_guard<std::mutex> g(FLock);
                FFailedFiles.append(aFile);
                Trace::TraceMsg(QStringLiteral("Archiving Report: unable to write %1").arg(aFile));
                return false;
            }
            SetFileDateTime(aFile, aWhen);
            return true;
        };
        try {
            TDBThreadTransaction tx(params, true);
            TFBStatement q(tx.Transaction(), QStringLiteral("select Print_Archive, Print_DateTime, ArchiveType_ID\n"
                                                            "from ReportArchive\n"
                                                            "where ReportArchive_Id = :ReportArchive_Id"));
            for (auto it = FArchives.rbegin(); it != FArchives.rend() && !FShuttingDown; ++it) {
                q.ParamByName(QStringLiteral("ReportArchive_Id")).SetInteger(it->ReportArchive_Id);
                q.Open();
                if (q.Eof()) {
                    q.Close();
                    continue;
                }
                QByteArray doc = q.Field(0).AsBytes();
                const int type = q.Field(2).IsNull() ? 0 : q.Field(2).AsInteger();
                q.Close();
                const TArchiveClientRec* client = FindClient(it->Client_Id);
                if (!client)
                    continue;  // the row stays
                if (type != 0 && type != 1)
                    throw EReportArchiveError(QStringLiteral("Unknown archive type: %1").arg(type));
                bool done = false;
                QString file;
                try {
                    if (it->Compressed)
                        doc = DecompressBytes(doc);
                    if (type == 1) {
                        file = FOutputPath + BuildArchiveFileName(FOutputPath, client->FirstName, client->LastName,
                                                                  it->Print_DateTime, QStringLiteral(".PDF"),
                                                                  FIncludeGeneratedDate);
                        done = writeFile(file, doc, it->Print_DateTime);
                    } else {
                        // Without the engine that wrote it, an old-format archive
                        // is kept as it is, in a file of its own.
                        file = FOutputPath + BuildArchiveFileName(FOutputPath, client->FirstName, client->LastName,
                                                                  it->Print_DateTime, QStringLiteral(".RTM"),
                                                                  FIncludeGeneratedDate);
                        done = writeFile(file, doc, it->Print_DateTime);
                    }
                } catch (const std::exception&) {
                    done = false;
                }
                if (done) {
                    std::lock_guard<std::mutex> g(FLock);
                    FDoneIDs.append(it->ReportArchive_Id);
                    FWrittenFiles.append(file);
                }
                QMetaObject::invokeMethod(this, [this] { ArchiveItemDone(); }, Qt::QueuedConnection);
            }
            tx.Transaction().Commit();
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> g(FLock);
            FTaskError = ExceptionMessage(e);
        }
        QMetaObject::invokeMethod(this, [this] {
            ArchiveItemDone();
            FreeLists();
        }, Qt::QueuedConnection);
    });
}

void TAutoArchiveReports::ArchiveItemDone()
{
    QList<int> ids;
    {
        std::lock_guard<std::mutex> g(FLock);
        ids.swap(FDoneIDs);
    }
    // After a disconnect the rows stay (their files exist beside them): a
    // delete then could reach another database or throw out of a destructor.
    if (!FDB.Connected())
        return;
    for (int id : ids) {
        try {
            FDB.DeleteRecord(nullptr, QStringLiteral("ReportArchive"), QStringLiteral("ReportArchive_Id"), id);
        } catch (const std::exception& e) {
            Trace::TraceMsg(QStringLiteral("Archived report %1 not removed: %2").arg(id).arg(ExceptionMessage(e)));
        }
    }
}

void TAutoArchiveReports::FreeLists()
{
    FArchives.clear();
    FClients.clear();
    FRunning = false;
    emit Finished();
}

QStringList TAutoArchiveReports::WrittenFiles() const
{
    std::lock_guard<std::mutex> g(FLock);
    return FWrittenFiles;
}

QStringList TAutoArchiveReports::FailedFiles() const
{
    std::lock_guard<std::mutex> g(FLock);
    return FFailedFiles;
}

QString TAutoArchiveReports::TaskError() const
{
    std::lock_guard<std::mutex> g(FLock);
    return FTaskError;
}
