#pragma once

// The Rate of Return working surface: the client's funds in a combo box with
// add, rename and delete, the active fund's start and end, its deposits and
// withdrawals in a grid, and the rate found from them.

#include "calculators/rate_of_return/RateOfReturn.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QTableView;
class QToolButton;

// One fund's actions as grid rows: column 0 the date, 1 the type's ordinal,
// 2 the value.
class TActionsDataSource : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    TWithdrawalDepositItems* Actions() const { return FActions; }
    void SetActions(TWithdrawalDepositItems* aActions);
    // A new row's values.
    std::function<void(TWithdrawalDepositItem&)> OnNewRecord;

    int AppendRecord();
    int InsertRecord(int aIndex);
    void DeleteRecord(int aIndex);
    void Refresh();

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    TWithdrawalDepositItems* FActions = nullptr;
};

class TframeROR : public QWidget
{
public:
    explicit TframeROR(QWidget* aOwner = nullptr);
    ~TframeROR() override;

    void LoadFromStream(const QByteArray& aStream);
    void SaveToStream(QByteArray& aStream);
    void PreparePrint();

    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool aValue) { FDataChanged = aValue; }
    bool ReadyToPrint() const { return FReadyToPrint; }
    TRORAccounts& Accounts() { return FRORList; }
    TRORAccount* ActiveAccount() const { return FActiveAccount; }
    TActionsDataSource& DataSource() { return *FCustomDataSource; }

    std::function<void()> OnPrintStatusChanged;
    // Questions and input boxes; tests answer them.
    std::function<bool(const QString& aText, const QString& aCaption)> OnAsk;
    std::function<bool(const QString& aCaption, const QString& aPrompt, QString& aValue)> OnInput;

    void FundAdd();
    void FundRename();
    void FundDelete();
    // Shows the fund of that name (letter case ignored).
    void SelectFund(const QString& aName);
    // Recalculates the active fund and shows its rate or its errors.
    void Calculate();

    QComboBox* imgFundName;
    QDateEdit* dteStartDate;
    QDoubleSpinBox* curStartValue;
    QDateEdit* dteEndDate;
    QDoubleSpinBox* curEndValue;
    QLabel* lliROR;
    QLabel* lliNetReturn;
    QGroupBox* lgErrorMsg;
    QLabel* lliErrorMsgTitle;
    QLabel* lliErrorMsg;
    QTableView* cxGrid1;
    QToolButton* FbtnFundAdd;
    QToolButton* FbtnFundRename;
    QToolButton* FbtnFundDelete;
    QToolButton* btnActionAdd;
    QToolButton* btnActionDelete;

private:
    void BuildLayout();
    void ShowActiveAccount();
    void EditorChanged();
    void GridChanged();
    void PostEditors();
    void UpdateDeleteButton();
    void SetReadyToPrint(bool aValue);
    bool Ask(const QString& aText, const QString& aCaption) const;
    bool Input(const QString& aCaption, const QString& aPrompt, QString& aValue) const;

    bool FLoading = true;
    int FShowing = 0;
    TRORAccount* FActiveAccount = nullptr;
    bool FDataChanged = false;
    TActionsDataSource* FCustomDataSource;
    TRORAccounts FRORList;
    bool FReadyToPrint = false;
    TWithdrawalDepositAction FLastActionType = TWithdrawalDepositAction::wdaDeposit;
};
