#pragma once

// The small window shown while a batch run prints: the participant being
// calculated, a bar, the estimated remaining and total time, and Cancel. It
// lets events through on every progress call, which is when Cancel is seen.

#include "foundation/types/DateTime.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmBPProgressDlg : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmBPProgressDlg(QWidget* aOwner = nullptr);

    bool Cancel() const { return FCancel; }
    int Count() const { return FCount; }
    void SetCount(int aValue);
    TDateTime StartTime() const { return FStartTime; }
    void SetStartTime(TDateTime aValue) { FStartTime = aValue; }
    void SetClientName(const QString& aValue);
    void SetPosition(int aValue);
    // Shows aText, lets pending events run and answers Cancel in aCancel.
    void SetProgress(const QString& aText, bool& aCancel);
    // Several changes of one progress call are drawn once.
    void StartUpdate();
    void btnCancelClick();

    // The cancel question; answers true for Yes. Tests answer it themselves.
    std::function<bool()> AskCancel;

    QLabel* lliClientName = nullptr;
    QLabel* lliProgress = nullptr;
    QProgressBar* cxProgressBar1 = nullptr;
    QLabel* lliEstTime = nullptr;
    QLabel* lliEstTotalTime = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void reject() override;

private:
    bool FCancel = false;
    int FCount = 0;
    TDateTime FStartTime = 0;
    bool FUpdateQueued = false;
};
