#pragma once

// The questions and messages of the batch windows, answered by message boxes
// in the program and by the tests themselves.

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

struct TBatchPrompts
{
    // Yes and No; true for Yes.
    std::function<bool(const QString& aText, const QString& aCaption)> Ask;
    std::function<void(const QString& aText, const QString& aCaption)> Error;
    std::function<void(const QString& aText, const QString& aCaption)> Information;
    // A name typed into an input box; false when cancelled.
    std::function<bool(const QString& aCaption, const QString& aPrompt, QString& aValue)> InputName;

    // Message boxes owned by aParent.
    static TBatchPrompts Boxes(QWidget* aParent);
};

// The right-aligned "&OK" (default) and "&Cancel" buttons of a dialog's
// footer; Cancel rejects, OK is wired by the dialog.
QHBoxLayout* OkCancelFooter(QDialog* aDialog, QPushButton*& aOK, QPushButton*& aCancel);
