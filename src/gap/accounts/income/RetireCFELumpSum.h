#pragma once

// The editor page of the lump sums (table CashInfusionInfo): money that
// arrives once at an event, grown until then, taxed, and paid out normally or
// deposited into another account of the analysis.

#include "gap/accounts/income/CFEListPage.h"
#include "engine/income/LumpSumAct.h"

#include <QDate>
#include <memory>

class QComboBox;
class QCheckBox;
class QTimer;

class TframeRetireLumpSum : public TframeCFEListPage
{
    Q_OBJECT
public:
    static TCFEClassInfo ClassInfo();
    // The window of event dates, which moves with today.
    static QDate EventDateMin();
    static QDate EventDateMax();

    TframeRetireLumpSum(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                        TAccountEditorMode aMode);
    ~TframeRetireLumpSum() override;

    QString ClassName() const override { return QStringLiteral("TframeRetireLumpSum"); }
    QString ClassCaption() const override { return QStringLiteral("Lump Sum"); }
    TOtherActsListView* Accounts() override { return FView.get(); }
    QString BaseUniqueName() const override { return TLumpSumAct::ClassName(); }
    void SaveChanges() override;
    void LoadAccount(int aAccountID) override;
    void AddAccount() override;
    void DeleteAccount(int aActID) override;
    void UpdateControls() override;

    TLumpSumAct* Account() const;
    QString EventDateText() const;
    QString EventValueText() const;
    QStringList MessageTexts() const;
    // What the last load found wrong in the stored values.
    QStringList LoadMessages() const { return FLoadMessages; }
    QString SingleDepositText() const;
    QTimer* CalcTimer() const { return FCalcTimer; }

    QComboBox* EventTypeBox() const { return FEventType; }
    TZARQNumberEdit* EventValueEditor() const { return FEventValue; }
    TZARQDateEdit* EventDateEditor() const { return FEventDate; }
    QCheckBox* MoveToStartBox() const { return FMoveToStart; }
    TZARQNumberEdit* CurrentValueEditor() const { return FCurrentValue; }
    QComboBox* DistMethodBox() const { return FDistMethod; }
    QComboBox* DepositActBox() const { return FDepositAct; }
    QComboBox* TaxBasisBox() const { return FTaxBasis; }

private:
    void AssignControlsToAct(TLumpSumAct& aAct);
    std::vector<TRetireAccount*> DepositActs() const;
    QString DepositName() const;
    // The visibility pass; true when it chose a deposit account.
    bool UpdateItems();
    void UpdateCalcValues();

    std::unique_ptr<TOtherActsListView> FView;
    QComboBox* FEventType;
    TZARQNumberEdit* FEventValue;
    TZARQDateEdit* FEventDate;
    QCheckBox* FMoveToStart;
    TZARQNumberEdit* FCurrentValue;
    TZARQNumberEdit* FGrowth;
    QComboBox* FDistMethod;
    QLabel* FDistMethodNormal;
    QComboBox* FDepositAct;
    QLabel* FDepositSingle;
    QComboBox* FTaxBasis;
    TZARQNumberEdit* FCostBasis;
    QComboBox* FTaxModel;
    QComboBox* FTaxTierPriority;
    QLabel* FCalcDate;
    QLabel* FCalcValue;
    QFormLayout* FMessagesForm;
    QTimer* FCalcTimer;
    // A stored deposit target that no longer takes the deposit: kept until the adviser picks another.
    QString FHeldTargetName;
    QStringList FLoadMessages;
};
