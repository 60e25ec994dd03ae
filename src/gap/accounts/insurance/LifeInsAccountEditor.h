#pragma once

// The editor of one life insurance policy: owner, start, premiums,
// distributions and survivor values, and the year-by-year illustration in a
// grid of guaranteed and non-guaranteed values. Summary values spread over
// the grid's columns; single cells can be customised, a change carried down
// its column; an illustration can be imported from a file.

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class Currency;
class QAction;
class TLifeInsAct;
class TLifeInsGridModel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRetirePerson;
class TZARQDateEdit;
class TBandedGridView;
class TZARQNumberEdit;

class TframeLifeInsEditor : public QWidget
{
    Q_OBJECT
public:
    explicit TframeLifeInsEditor(QWidget* aOwner);
    ~TframeLifeInsEditor() override;

    void AssignClientSpouse(TRetirePerson* aClient, TRetirePerson* aSpouse);
    void AssignActToControls(TLifeInsAct* aPolicy);
    void AssignControlsToAct(TLifeInsAct& aPolicy);
    void UpdateControls();
    void SkinChanged() {}
    // Reads a file into the shown policy; the message is empty on success.
    bool ImportFromFile(const QString& aFileName, QString& aMessage);
    // The window of policy start dates: 26 years back (2000 as seen from 2026) to 20 years ahead.
    static QDate StartDateMin();
    static QDate StartDateMax();

    bool IncludeSpouse() const { return FIncludeSpouse; }
    void SetIncludeSpouse(bool aValue) { FIncludeSpouse = aValue; }
    int AccountId() const { return FAccountID; }
    QLineEdit* NameEditor() const { return FName; }
    std::function<void()> OnChanged;
    // Shows the import's outcome; message boxes unless set.
    std::function<void(bool aOk, const QString& aText)> OnImportMessage;

    // The scenario shown: 0 guaranteed, 1 non-guaranteed.
    int Scenario() const { return FScenario; }
    void SetScenario(int aValue);
    bool BandShown(int aBand) const { return aBand == 0 || (aBand == 1) == (FScenario == 0); }
    bool RowShown(int aRow) const;
    bool CanEditCell(int aRow, int aColumn) const;
    bool ImportOptionsShown() const { return FImportOptionsShown; }
    bool ItemShown(const QString& aKey) const;
    QString CurrentAgeCaption() const;
    QString CalcText(const QString& aKey) const;

    TLifeInsGridModel* Grid() const { return FModel; }
    TBandedGridView* GridView() const { return FGrid; }
    QCheckBox* ActiveBox() const { return FActive; }
    QComboBox* OwnerBox() const { return FOwner; }
    QComboBox* PolicyStartBox() const { return FPolicyStart; }
    TZARQNumberEdit* OwnersAgeEditor() const { return FOwnersAge; }
    TZARQNumberEdit* PremiumYearsEditor() const { return FYearsPaid; }
    TZARQNumberEdit* AnnualPremiumEditor() const { return FAnnualPremium; }
    TZARQNumberEdit* AnnualDistributionEditor() const { return FAnnualDistribution; }
    TZARQNumberEdit* StartDistributionsEditor() const { return FStartDistributions; }
    TZARQNumberEdit* SurrenderValueEditor() const { return FSurrenderValue; }
    TZARQNumberEdit* DeathBenefitEditor() const { return FDeathBenefit; }
    QCheckBox* CustomizeBox() const { return FCustomize; }
    QAction* CarryChangesAction() const { return FCarryChanges; }
    QAction* ShowAllDataAction() const { return FShowAllData; }

private:
    void Changed();
    void FillGrid();
    void SpreadOverColumn(int aColumn, std::optional<Currency> aValue);
    void CellEdited(int aRow, int aColumn);
    void ApplyAgeFilter();
    void ImportClicked();
    TRetirePerson* Owner() const;
    QFormLayout* AddGroup(QWidget* aParent, const QString& aTitle);

    TLifeInsAct* FActiveAccount = nullptr;
    int FLoading = 0;
    int FAccountID = 0;
    TRetirePerson* FClient = nullptr;
    TRetirePerson* FSpouse = nullptr;
    bool FIncludeSpouse = false;
    int FScenario = 0;
    bool FImportOptionsShown = false;

    QLineEdit* FName;
    QCheckBox* FActive;
    QComboBox* FOwner;
    QLabel* FCurrentAge;
    QWidget* FOwnerRow;
    QPushButton* FImportButton;
    QComboBox* FPolicyStart;
    TZARQNumberEdit* FOwnersAge;
    TZARQDateEdit* FStartDate;
    QFormLayout* FSetupForm;
    TZARQNumberEdit* FYearsPaid;
    TZARQNumberEdit* FAnnualPremium;
    TZARQNumberEdit* FAnnualDistribution;
    TZARQNumberEdit* FStartDistributions;
    QComboBox* FPaymentsPerYear;
    TZARQNumberEdit* FSurrenderValue;
    TZARQNumberEdit* FDeathBenefit;
    QCheckBox* FCustomize;
    QToolButton* FOptions;
    QAction* FGuaranteed;
    QAction* FNonGuaranteed;
    QAction* FCarryChanges;
    QAction* FImportSeparator;
    QAction* FShowAllData;
    TLifeInsGridModel* FModel;
    TBandedGridView* FGrid;
    QLabel* FCalcStart;
    QLabel* FCalcDistStart;
    QLabel* FCalcPremium;
    QLabel* FCalcDeathBenefit;
};
