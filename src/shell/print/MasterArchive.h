#pragma once

// The back-stage "Report Archives" tab with the archive viewer, and the
// automatic archive maintenance the main window runs once per start.

#include <QObject>

#include <functional>
#include <memory>

class TAutoArchiveReports;
class TDBAccess;
class TfrmArchiveViewer;
class TZARQBackstageView;
class QWidget;

class TMasterArchive : public QObject
{
    Q_OBJECT
public:
    TMasterArchive(TZARQBackstageView& aBackstage, std::function<TDBAccess*()> aDB, std::function<int()> aClientID,
                   QObject* aParent = nullptr);
    ~TMasterArchive() override;

    int ArchiveTab() const { return FArchiveTab; }
    TfrmArchiveViewer* Viewer() const { return FViewer; }
    TAutoArchiveReports* AutoArchiver() const { return FAutoArchiver.get(); }

    // Once per run: when the "ReportArchives" settings have maintenance on
    // and its interval has passed, records the run and starts it.
    void RunArchiveCheck();
    // Runs the check the first time the event queue runs empty.
    void ArmIdleCheck();
    // Before the database goes: stops a running move and frees the viewer.
    void FreeArchive();

private:
    void TabChanged(int aIndex);

    TZARQBackstageView& FBackstage;
    std::function<TDBAccess*()> FDB;
    std::function<int()> FClientID;
    QWidget* FPage = nullptr;
    TfrmArchiveViewer* FViewer = nullptr;  // owned by the page
    std::unique_ptr<TAutoArchiveReports> FAutoArchiver;
    int FArchiveTab = -1;
    bool FArchiveChecked = false;
    QMetaObject::Connection FIdle;
};
