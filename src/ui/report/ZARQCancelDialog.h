#pragma once

// The window shown while reports are generated: the progress of the passes
// and Cancel. Bound to a generation's hooks it tells every pass and page and
// answers the generator's cancel question.

#include "reports/ReportOutput.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
struct TReportHooks;

class TppZARQCancelDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TppZARQCancelDialog(QWidget* aOwner = nullptr);

    QString Status() const;
    // Shows the text at once (and lets a click on Cancel through).
    void SetStatus(const QString& aValue);
    void SetOutputOptions(const TZARQReportOutputOptions& aOptions);
    // Cancel is enabled only when the job may stop.
    void SetAllowCancel(bool aValue);
    bool Cancelled() const { return FCancelled; }
    // Run when Cancel is clicked, before the window closes.
    std::function<void()> OnCancel;

    // Status texts for every pass and page, "Wrapping Up..." is the caller's
    // at the end; the generator's cancel question answers Cancelled.
    void AttachTo(TReportHooks& aHooks);

    QLabel* StatusLabel() const { return lliStatus; }
    QPushButton* CancelButton() const { return btnCancel; }

protected:
    void reject() override;

private:
    QLabel* lliStatus;
    QPushButton* btnCancel;
    bool FCancelled = false;
    int FPass = 1;
    int FKnownPages = 0;
};
