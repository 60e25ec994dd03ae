#include "ui/report/ZARQCancelDialog.h"

#include "platform/report/ReportGenerator.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TppZARQCancelDialog::TppZARQCancelDialog(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Printing"));
    setCursor(Qt::WaitCursor);
    auto* layout = new QVBoxLayout(this);
    lliStatus = new QLabel(QStringLiteral("Generating Data..."), this);
    lliStatus->setMinimumWidth(250);
    layout->addWidget(lliStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    btnCancel->setCursor(Qt::ArrowCursor);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnCancel, &QPushButton::clicked, this, &TppZARQCancelDialog::reject);
}

QString TppZARQCancelDialog::Status() const
{
    return lliStatus->text();
}

void TppZARQCancelDialog::SetStatus(const QString& aValue)
{
    lliStatus->setText(aValue);
    lliStatus->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

void TppZARQCancelDialog::SetOutputOptions(const TZARQReportOutputOptions& aOptions)
{
    setWindowTitle(ReportOutput::CancelDialogCaption(aOptions));
}

void TppZARQCancelDialog::SetAllowCancel(bool aValue)
{
    btnCancel->setEnabled(aValue);
}

void TppZARQCancelDialog::reject()
{
    if (!btnCancel->isEnabled())
        return;
    FCancelled = true;
    if (OnCancel)
        OnCancel();
    QDialog::reject();
}

void TppZARQCancelDialog::AttachTo(TReportHooks& aHooks)
{
    SetStatus(QStringLiteral("Starting..."));
    aHooks.PassStarted = [this](int aPass, int aKnownPages) {
        FPass = aPass;
        FKnownPages = aKnownPages;
    };
    aHooks.PageStarted = [this](int aPage) {
        SetStatus(ReportOutput::PassStatus(FPass, aPage, FKnownPages, ReportOutput::TReportPageState::Calculating));
    };
    aHooks.Cancelled = [this] {
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        return FCancelled;
    };
}
