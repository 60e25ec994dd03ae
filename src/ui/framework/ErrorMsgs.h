#pragma once

// "Data Input Errors": the warnings and errors a calculation collected about
// the input, one row per message.

#include <QDialog>

class QTableWidget;
class TBadDataMsgs;

class TfrmErrorMsgs : public QDialog
{
    Q_OBJECT
public:
    // The list is read, not kept.
    TfrmErrorMsgs(QWidget* aOwner, const TBadDataMsgs& aErrors);
    QTableWidget* Grid() const { return FGrid; }

    // Shows the window at aTopLeft, not modal and with the focus: a list to
    // glance at, closed as soon as it loses the focus.
    void ShowAt(const QPoint& aTopLeft);

protected:
    void changeEvent(QEvent* aEvent) override;

private:
    QTableWidget* FGrid;
    bool FCloseWhenLeft = false;
};
