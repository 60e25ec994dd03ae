#pragma once

// The back-stage "Paper Trail" tab with the capture viewer, and the "Capture"
// command that stores a picture of the active calculator window.

#include "ui/framework/CaptureList.h"

#include <QObject>

#include <functional>

class QAction;
class TCalculateForm;
class TCaptureWindow;
class TDBAccess;
class TfrmCaptureViewer;
class TZARQBackstageView;

class TMasterCapture : public QObject
{
    Q_OBJECT
public:
    TMasterCapture(TZARQBackstageView& aBackstage, QAction& aCaptureAction, std::function<TDBAccess*()> aDB,
                   std::function<int()> aClientID, std::function<QString()> aClientName,
                   std::function<TCalculateForm*()> aActiveCalculator, QObject* aParent = nullptr);
    ~TMasterCapture() override;

    int CaptureTab() const { return FCaptureTab; }
    TfrmCaptureViewer* Viewer() const { return FViewer; }

    // The action shows while the active calculator window offers a capture.
    void UpdateCaptureAction();
    // Asks the active calculator for its captures, lets the adviser pick one
    // and stores it for the open client; the new id, 0 when nothing was stored.
    int atCaptureExecute();
    // Runs the capture window; tests answer it themselves.
    std::function<bool(TCaptureWindow& aWindow)> OnShowCaptureWindow;
    std::function<void(const QString& aText)> OnError;
    // Before the database goes.
    void FreeCapture();

private:
    void TabChanged(int aIndex);

    TZARQBackstageView& FBackstage;
    QAction& FCaptureAction;
    std::function<TDBAccess*()> FDB;
    std::function<int()> FClientID;
    std::function<QString()> FClientName;
    std::function<TCalculateForm*()> FActiveCalculator;
    QWidget* FPage = nullptr;
    TfrmCaptureViewer* FViewer = nullptr;  // owned by the page
    int FCaptureTab = -1;
};
