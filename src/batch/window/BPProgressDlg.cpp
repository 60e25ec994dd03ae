#include "batch/window/BPProgressDlg.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

TfrmBPProgressDlg::TfrmBPProgressDlg(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("TfrmBPProgressDlg"));
    setWindowTitle(QStringLiteral("Calculating Data"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Calculating Data... Please wait"), this));
    lliClientName = new QLabel(this);
    lliClientName->hide();
    layout->addWidget(lliClientName);
    lliProgress = new QLabel(QStringLiteral("Initializing"), this);
    layout->addWidget(lliProgress);
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setRange(0, 0);
    layout->addWidget(cxProgressBar1);
    auto* times = new QGroupBox(QStringLiteral("Estimated Times"), this);
    auto* form = new QFormLayout(times);
    lliEstTime = new QLabel(QStringLiteral("N/A"), times);
    lliEstTotalTime = new QLabel(QStringLiteral("N/A"), times);
    form->addRow(QStringLiteral("Time Remaining"), lliEstTime);
    form->addRow(QStringLiteral("Total Time"), lliEstTotalTime);
    layout->addWidget(times);
    btnCancel = new QPushButton(LoadGlyphFromResource(QStringLiteral("CANCEL_32")), QStringLiteral("Cancel"), this);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBPProgressDlg::btnCancelClick);
    FStartTime = Clock::Now();
    setMinimumWidth(360);
    AskCancel = [this] {
        return QMessageBox::question(this, QStringLiteral("Cancel Calculations?"),
                                     QStringLiteral("Do you wish to cancel the paycheck calculations and printing?"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

void TfrmBPProgressDlg::SetCount(int aValue)
{
    if (cxProgressBar1->maximum() != aValue)
        cxProgressBar1->setRange(0, aValue);
    FCount = aValue;
}

void TfrmBPProgressDlg::SetClientName(const QString& aValue)
{
    lliClientName->setVisible(true);
    lliClientName->setText(aValue);
}

void TfrmBPProgressDlg::SetPosition(int aValue)
{
    update();
    cxProgressBar1->setValue(aValue);
    if (aValue <= 2)
        return;
    const double perParticipant = (Clock::Now() - FStartTime) * 86400.0 / (aValue - 1);
    const auto seconds = [](double aValue) { return static_cast<int>(std::lround(aValue)); };
    lliEstTime->setText(SecondsToTimeText(seconds((FCount - aValue + 1) * perParticipant)));
    lliEstTotalTime->setText(SecondsToTimeText(seconds(FCount * perParticipant)));
}

void TfrmBPProgressDlg::StartUpdate()
{
    setUpdatesEnabled(false);
    if (FUpdateQueued)
        return;
    FUpdateQueued = true;
    QTimer::singleShot(0, this, [this] {
        FUpdateQueued = false;
        setUpdatesEnabled(true);
    });
}

void TfrmBPProgressDlg::SetProgress(const QString& aText, bool& aCancel)
{
    lliProgress->setText(aText);
    QApplication::processEvents();
    aCancel = FCancel;
}

void TfrmBPProgressDlg::btnCancelClick()
{
    const Qt::WindowFlags flags = windowFlags();
    setWindowFlags(flags & ~Qt::WindowStaysOnTopHint);
    hide();
    if (AskCancel && AskCancel()) {
        FCancel = true;
        btnCancel->setEnabled(false);
    }
    setWindowFlags(flags);
    show();
}

// Esc and the title bar's close ask as Cancel does; the run decides when it ends.
void TfrmBPProgressDlg::reject()
{
    if (btnCancel->isEnabled())
        btnCancelClick();
}
