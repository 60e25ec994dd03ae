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

private:
    QTableWidget* FGrid;
};
