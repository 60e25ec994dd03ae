#pragma once

// The editor page of the client's income annuities (table AnnuityActInfo):
// an income annuity or a lifetime income rider, its accumulation, payout
// terms, start and taxation. Every committed edit is stored at once.

#include "gap/accounts/income/CFEListPage.h"

#include <QPointer>
#include <memory>

class QComboBox;
class QCheckBox;
class QMenu;
class QToolButton;
class TRetireAnnuityIncomeAct;
class TZARQDateEdit;
class TZARQNumberEdit;
class TfrmActAccumGrid;

class TframeCFEIncomeAnnuity : public TframeCFEListPage
{
    Q_OBJECT
public:
    static TCFEClassInfo ClassInfo();
    // The start methods offered for a payout term, with or without a spouse.
    static QList<int> AvailableStartMethods(bool aHasSpouse, int aPayoutTerm);

    TframeCFEIncomeAnnuity(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                           TAccountEditorMode aMode);
    ~TframeCFEIncomeAnnuity() override;

    QString ClassName() const override { return QStringLiteral("TframeCFEIncomeAnnuity"); }
    QString ClassCaption() const override { return QStringLiteral("Income Annuity"); }
    TOtherActsListView* Accounts() override { return FView.get(); }
    QString BaseUniqueName() const override;
    void SaveChanges() override;
    void LoadAccount(int aAccountID) override;
    void AddAccount() override;
    void DeleteAccount(int aActID) override;
    void UpdateControls() override;

    TRetireAnnuityIncomeAct* Account() const;
    // Sets the initial rate's term end method (the popup menu's choice) and commits.
    void ChooseTermEndMethod(int aMethod);
    // What the last load or update found wrong in the stored values.
    QStringList Messages() const { return FMessages; }
    // The debug button's window of the shown account's accumulation.
    void ShowActAccumGrid();
    TfrmActAccumGrid* AccumGridWindow() const;

    QComboBox* AnnuityClassBox() const { return FAnnuityClass; }
    TZARQNumberEdit* BalanceEditor() const { return FBalance; }
    QComboBox* PayoutMethodBox() const { return FPayoutMethod; }
    TZARQNumberEdit* MonthlyPayoutEditor() const { return FPayoutDollar; }
    QComboBox* PayoutTermBox() const { return FPayoutTerm; }
    QComboBox* OwnerBox() const { return FOwner; }
    QComboBox* StartMethodBox() const { return FStartMethod; }
    TZARQDateEdit* StartDateEditor() const { return FStartDate; }
    TZARQDateEdit* TermDateEditor() const { return FTermDate; }
    QComboBox* TaxMethodBox() const { return FTaxBasis; }
    TZARQNumberEdit* PercentTaxableEditor() const { return FPercentTaxed; }

private:
    void AssignControlsToAct(TRetireAnnuityIncomeAct& aAct);
    void UpdateStartMethods();
    void ShowMessages();
    QWidget* WithMenuButton(QWidget* aEditor, QToolButton*& aButton);

    std::unique_ptr<TOtherActsListView> FView;
    QComboBox* FAnnuityClass;
    TZARQNumberEdit* FBalance;
    QComboBox* FIntAccuralFreq;
    QComboBox* FIntAccuralMonth;
    TZARQNumberEdit* FInitROR;
    TZARQNumberEdit* FTermYears;
    TZARQDateEdit* FTermDate;
    TZARQNumberEdit* FAvgROR;
    QToolButton* FTermDateButton = nullptr;
    QToolButton* FAvgRORButton = nullptr;
    QMenu* FTermMenu;
    QComboBox* FPayoutMethod;
    TZARQNumberEdit* FPayoutPercent;
    TZARQNumberEdit* FPayoutDollar;
    QComboBox* FPayoutFreq;
    QComboBox* FPayoutTerm;
    QComboBox* FOwner;
    TZARQNumberEdit* FSurvivorReduction;
    TZARQNumberEdit* FPayoutYears;
    QComboBox* FStartMethod;
    TZARQNumberEdit* FStartAge;
    TZARQDateEdit* FStartDate;
    QComboBox* FCOLAMethod;
    TZARQNumberEdit* FCustomCOLA;
    QCheckBox* FReturnOfPrincipal;
    QCheckBox* FRegPaymentsReducePrincipal;
    QCheckBox* FAllowBalanceDist;
    QComboBox* FTaxBasis;
    TZARQNumberEdit* FPercentTaxed;
    QComboBox* FTaxModel;
    QComboBox* FTaxTierPriority;
    QLabel* FMessageLabel;
    QStringList FMessages;
    QPointer<TfrmActAccumGrid> FfrmActAccumGrid;
};
