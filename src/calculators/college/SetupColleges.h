#pragma once

// "College Types": the built-in and the advisers' own college types with
// their annual costs, which are offered, and the base year of costs typed in
// by hand.

#include "ui/framework/SetupBaseForm.h"

class QLabel;
class QSpinBox;
class QTableWidget;
class QToolButton;

class TfrmSetupColleges : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupColleges(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupColleges"); }
    static QString ClassCalculatorName() { return QStringLiteral("College Types"); }
    static int HelpContext() { return 61800; }

    void LoadSettings() override;
    QString ValidateSettings() override;
    void SaveSettings() override;

    // Appends a user type with the defaults of a new row and focuses it.
    void AppendType();
    // Deletes the focused row when it is a user type.
    void DeleteType();

    enum { colName, colVisible, colAnnualCost };

    QTableWidget* grdColleges = nullptr;
    QToolButton* btnAppend = nullptr;
    QToolButton* btnDelete = nullptr;
    QSpinBox* edCustomBaseYear = nullptr;
    QLabel* lblDefaultBaseYear = nullptr;

private:
    void AddRow(int aID, const QString& aName, bool aVisible, double aAnnualCost);
    bool RowIsInternal(int aRow) const;
    void UpdateDeleteEnabled();
    int FLoading = 0;
    bool FLoaded = false;
};
