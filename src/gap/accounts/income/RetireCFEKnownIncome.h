#pragma once

// The editor page of the known income streams (table KnownIncomeInfo): a
// payment value paid some times a year between a start and an end event,
// with increases, a reduction and taxation. Events that need one owner are
// offered only while the stream has one. The calculated dates and the
// account's messages follow each edit after a short timer.

#include "gap/accounts/income/CFEListPage.h"
#include "engine/income/KnownIncomeAct.h"

#include <memory>

class QComboBox;
class QCheckBox;
class QTimer;
class QFormLayout;

class TframeRetireKnownCashFlows : public TframeCFEListPage
{
    Q_OBJECT
public:
    static TCFEClassInfo ClassInfo();

    TframeRetireKnownCashFlows(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                               TAccountEditorMode aMode);
    ~TframeRetireKnownCashFlows() override;

    QString ClassName() const override { return QStringLiteral("TframeRetireKnownCashFlows"); }
    QString ClassCaption() const override { return QStringLiteral("Known Income"); }
    TOtherActsListView* Accounts() override { return FView.get(); }
    QString BaseUniqueName() const override { return TKnownIncomeAct::ClassName(); }
    void SaveChanges() override;
    void LoadAccount(int aAccountID) override;
    void AddAccount() override;
    void DeleteAccount(int aActID) override;
    void UpdateControls() override;

    TKnownIncomeAct* Account() const;
    // The calculated values and messages, as the timer left them.
    QString StartDateText() const;
    QString EndDateText() const;
    QStringList MessageTexts() const;
    QTimer* CalcTimer() const { return FCalcTimer; }

    QComboBox* OwnerBox() const { return FOwner; }
    QComboBox* StartEventBox() const { return FStartEvent; }
    QComboBox* EndEventBox() const { return FEndEvent; }
    QComboBox* ReduceEventBox() const { return FReduceEvent; }
    TZARQNumberEdit* PaymentEditor() const { return FPayValue; }
    TZARQNumberEdit* EndValueEditor() const { return FEndValue; }
    TZARQNumberEdit* StartAgeEditor() const { return FStartAge; }

private:
    void AssignControlsToAct(TKnownIncomeAct& aAct);
    bool OwnerEventsAllowed() const;
    TRetireActOwner OwnerValue() const;
    TKnownIncomeStarting StartEventValue(bool aForSaving) const;
    TKnownIncomeEnding EndEventValue(bool aForSaving) const;
    TKnownIncomeReduceEvent ReduceEventValue(bool aForSaving) const;
    // Rebuilds the three event lists when the owner's kind changed; true
    // when a chosen event had to give way.
    bool UpdateEventLists();
    void SetEndValueRange();
    void EndEventChosen();
    void UpdateCalcValues();

    std::unique_ptr<TOtherActsListView> FView;
    bool FFirstTimePaymentEvents = true;
    bool FLastAllowOwnerEvents = false;
    QComboBox* FOwner;
    QComboBox* FPayPerYear;
    TZARQNumberEdit* FPayValue;
    QComboBox* FReduceEvent;
    TZARQNumberEdit* FReducePercent;
    TZARQNumberEdit* FPreRetireCOLA;
    TZARQNumberEdit* FRetireCOLA;
    QCheckBox* FCompound;
    QComboBox* FStartEvent;
    TZARQNumberEdit* FStartAge;
    TZARQDateEdit* FStartDate;
    QComboBox* FEndEvent;
    TZARQNumberEdit* FEndValue;
    TZARQDateEdit* FEndDate;
    QComboBox* FPreRetireDist;
    TZARQNumberEdit* FSavePercent;
    QComboBox* FTaxBasis;
    QComboBox* FTaxModel;
    TZARQNumberEdit* FPercentTaxed;
    QComboBox* FTaxTierPriority;
    QLabel* FCalcStart;
    QLabel* FCalcEnd;
    QFormLayout* FMessagesForm;
    QTimer* FCalcTimer;
};
