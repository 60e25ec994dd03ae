#pragma once

// The new-client and modify-client dialog: the names of the client and of
// the spouse, written into the client data module when the user confirms.

#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

enum TClientActionType { catNew, catEdit };

class TfrmNewName : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmNewName(QWidget* aOwner, TClientActionType aActionType);

    TClientActionType ActionType() const { return FActionType; }
    // The client made or changed by the last successful OK (0: none).
    int ClientID() const { return FClientID; }

    QLineEdit* FirstNameEdit() const { return edtFirstName; }
    QLineEdit* LastNameEdit() const { return edtLastName; }
    QCheckBox* SpouseCheck() const { return chkSpouse; }
    QLineEdit* SpouseFirstNameEdit() const { return edtSpouseFirstName; }
    QLineEdit* SpouseLastNameEdit() const { return edtSpouseLastName; }
    QDialogButtonBox* Buttons() const { return FButtons; }
    bool CanSave() const;

    // A failure to write the client; replaceable for tests.
    std::function<void(const QString& aText)> OnError;

    void accept() override;

private:
    void UpdateControls();
    void LoadNames();
    // Writes the names; false (after OnError) when the database refused.
    bool SaveNames();

    TClientActionType FActionType;
    int FClientID = 0;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QCheckBox* chkSpouse = nullptr;
    QLineEdit* edtSpouseFirstName = nullptr;
    QLineEdit* edtSpouseLastName = nullptr;
    QLabel* lblSpouseFirst = nullptr;
    QLabel* lblSpouseLast = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};
