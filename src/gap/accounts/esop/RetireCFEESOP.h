#pragma once

// The ESOP page: each person's ESOP, the part of the person's
// defined-contribution plan that holds employer stock, with its
// diversification transfers and its payout at retirement. There is no
// account to add or delete; a person whose plan has no ESOP shows nothing.

#include "gap/accounts/income/CFEListPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TESOPHoldActData;
class TRetirePerson;

class TframeESOPs : public TframeCFEListPage
{
    Q_OBJECT
public:
    static TCFEClassInfo ClassInfo();
    // The two persons' editable records (0 the client, 1 the spouse), shared by the pages.
    static TESOPHoldActData& Hold(int aPerson);

    TframeESOPs(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData, TAccountEditorMode aMode);
    ~TframeESOPs() override;

    QString ClassName() const override { return QStringLiteral("TframeESOPs"); }
    QString ClassCaption() const override { return QStringLiteral("Employee Stock Ownership Plan (ESOP)"); }
    TAccountListType ActListType() const override { return altLayoutCtrl; }
    TOtherActsListView* Accounts() override { return nullptr; }
    QString BaseUniqueName() const override;
    QLineEdit* GetNameEditor() const override { return nullptr; }
    QWidget* LayoutList() const override { return FList; }
    int AccountCount() override;
    void SaveChanges() override;
    void LoadAccount(int aPerson) override;
    void AddAccount() override {}
    void DeleteAccount(int) override {}
    void UpdateControls() override;
    void UpdateLayoutList() override;
    void FocusFirstAct() override;
    void RetirePlanChanged() override;
    void SetupDataChanged(quint64 aData) override;

    bool HasESOP(int aPerson) const;
    // The year the shown person qualifies for diversification transfers; 0 when the ESOP is not active.
    int QualifiedYear() const;
    int ActivePerson() const { return FActivePerson; }
    QPushButton* PersonLink(int aPerson) const { return FLinks[static_cast<std::size_t>(aPerson)]; }

    // "Account:": the shown person's first name and "'s ESOP".
    QLabel* ActNameLabel() const { return FActName; }
    QCheckBox* ActiveBox() const { return FActive; }
    TZARQNumberEdit* BalanceEditor() const { return FBalance; }
    TZARQNumberEdit* TxInitialEditor() const { return FTxInitial; }
    TZARQDateEdit* PlanEntryEditor() const { return FPlanEntry; }
    TZARQNumberEdit* TxOngoingEditor() const { return FTxOngoing; }
    TZARQNumberEdit* TxSixYearsEditor() const { return FTxSixYears; }
    TZARQNumberEdit* PriorTxsEditor() const { return FPriorTxs; }
    TZARQNumberEdit* RetireRateEditor() const { return FTxPayoutROR; }
    TZARQNumberEdit* PayoutRateEditor() const { return FPayoutROR; }
    QRadioButton* FromESOPButton() const { return FFromESOP; }
    QComboBox* PayoutMethodBox() const { return FPayoutMethod; }
    QComboBox* TierInclusionBox() const { return FTierInclusion; }
    TZARQNumberEdit* TierValueEditor() const { return FTierValue; }
    TZARQNumberEdit* TierCountEditor() const { return FTierCount; }

private:
    static void LoadHolds(TdmFedPenData& aData, TRetireCalcs& aCalcs);
    TRetirePerson& Person(int aPerson) const;
    QString PersonName(int aPerson) const;
    void FillPayoutMethods();
    QList<TRetirePayoutMethod> OfferedMethods() const;

    int FActivePerson = 0;
    std::array<bool, 2> FDataLoaded{false, false};
    QWidget* FList;
    std::array<QPushButton*, 2> FLinks{};
    QLabel* FActName;
    QCheckBox* FActive;
    TZARQNumberEdit* FBalance;
    TZARQNumberEdit* FAccumROR;
    QCheckBox* FGlidePath;
    QLabel* FYearQualified;
    TZARQDateEdit* FPlanEntry;
    TZARQNumberEdit* FTxInitial;
    TZARQNumberEdit* FTxOngoing;
    TZARQNumberEdit* FTxSixYears;
    TZARQNumberEdit* FPriorTxs;
    QRadioButton* FLumpSum;
    QRadioButton* FFiveYears;
    QRadioButton* FFromESOP;
    TZARQNumberEdit* FTxPayoutROR;
    QComboBox* FPayoutMethod;
    TZARQNumberEdit* FPayoutROR;
    TZARQNumberEdit* FPayoutPercent;
    TZARQNumberEdit* FPayoutDollar;
    QComboBox* FReduceMethod;
    TZARQNumberEdit* FReduceValue;
    QComboBox* FStartMethod;
    TZARQNumberEdit* FStartValue;
    TZARQDateEdit* FStartDate;
    QComboBox* FTierInclusion;
    TZARQNumberEdit* FTierValue;
    TZARQNumberEdit* FTierCount;
    QComboBox* FTierPriority;
};
