#pragma once

// The FEGLI code selector: the 75 enrolment codes with their meaning; typing
// a code's first letters filters the list, choosing one sets basic coverage
// and options A, B and C with their multiples in one step.

#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QLineEdit;
class QTreeWidget;
class TFEGLIClass;

class TfrmFEGLICodes : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmFEGLICodes(QWidget* aOwner = nullptr);
    ~TfrmFEGLICodes() override;

    // The chosen code's index in the code table: the typed code when it is
    // complete, else the focused row's; -1 for none.
    int CodeIndex() const;
    // Raised when a code is accepted (OK or a double click).
    std::function<void(TfrmFEGLICodes* aSender)> OnSaveValues;

    QLineEdit* CodeEdit() const { return FedtCode; }
    QTreeWidget* List() const { return FList; }
    // The codes of the rows the filter leaves.
    QStringList VisibleCodes() const;
    void OKClick();
    void CancelClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void CodeEdited(const QString& aText);
    void MoveFocusedRow(int aKey);
    void Accept();

    QLineEdit* FedtCode = nullptr;
    QTreeWidget* FList = nullptr;
    bool FLoading = false;
};

// Sets the elections of code aIndex (0 to 74) on aFEGLI; postal employment,
// the spouse under option C and the age-65 reductions stay. False, nothing
// changed, for any other index.
bool ApplyFEGLICode(int aIndex, TFEGLIClass& aFEGLI);
