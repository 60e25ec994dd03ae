#pragma once

// The employer file editor: the employer files of the client database (the
// employers paychecks refer to), each with its name and pay periods per
// year; new files, changes and deletions of unused files.

#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class TfrmEmployer : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmEmployer(QWidget* aOwner = nullptr);

    static QString ClassDescription()
    {
        return QStringLiteral("Create and edit the employer files that paychecks use.");
    }

    // The file shown (0: the first one).
    int EmployerID() const { return FEmployerID; }
    void SetEmployerID(int aValue);

    std::function<void(QObject* aSender, int aEmployer_ID)> OnFileChanged;
    std::function<void(int aPlanID)> OnEditCustomRetirePlan;
    std::function<void(const QString& aSetupName, const QString& aDetails)> OnEditSetup;
    // Boxes, replaceable for tests: an error, and Yes/No (true: Yes).
    std::function<void(const QString& aText)> OnError;
    std::function<bool(const QString& aText)> OnAsk;

    // Commands (also behind the buttons). False when nothing changed.
    bool NewEmployer(const QString& aName);
    bool SaveEmployer();
    bool DeleteEmployer();
    bool Modified() const { return FModified; }
    // The number of paychecks that use the file.
    static int PaycheckCount(int aEmployerID);

    QListWidget* EmployerList() const { return lstEmployers; }
    QLineEdit* NameEdit() const { return edtEmployerName; }
    QSpinBox* PayPeriodsEdit() const { return edtPayPerYear; }
    QLabel* UsageLabel() const { return lblUsage; }
    QPushButton* SaveButton() const { return btnSave; }
    QPushButton* DeleteButton() const { return btnDelete; }

    void reject() override;

private:
    void LoadList(int aSelectID);
    void ShowEmployer(int aEmployerID);
    void UpdateControls();
    // Unsaved changes are settled before another file is shown; false: stay.
    bool SettleChanges();
    bool NameInUse(const QString& aName, int aExceptID) const;

    int FEmployerID = 0;
    bool FModified = false;
    bool FLoading = false;
    QListWidget* lstEmployers = nullptr;
    QLineEdit* edtEmployerName = nullptr;
    QSpinBox* edtPayPerYear = nullptr;
    QLabel* lblUsage = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
};
