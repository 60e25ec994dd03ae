#pragma once

// "Other Retirement Income Accounts": the savings accounts of the analysis
// that the projection adds up beside the paycheck's plans, with their
// balance today and an estimate at retirement. Edits reach the accounts when
// the window loses activation.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class TdmPayCalc;
class TSavingsAct;

class TfrmPayProjActs : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmPayProjActs(QWidget* aOwner = nullptr);

    struct TActRow
    {
        int ID = 0;
        QString Name;
        double Balance = 0;
    };

    TdmPayCalc* dmPayCalcs() const { return FdmPayCalcs; }
    void SetdmPayCalcs(TdmPayCalc* aValue) { FdmPayCalcs = aValue; }
    TClientSpouse ActivePerson() const { return FActivePerson; }
    void SetActivePerson(TClientSpouse aValue) { FActivePerson = aValue; }
    double AccumROR() const { return FAccumROR; }
    void SetAccumROR(double aValue);
    // Names of the paycheck's own accounts, not to be taken here.
    QStringList& CurrentActNames() { return FCurrentActNames; }
    double TotalCurrBalance() const;
    std::function<void(QObject* aSender)> OnDataChanged;
    std::function<void(QObject* aSender, TSavingsAct& aAct)> OnAssignSavingsActDefaults;
    // The client's known-income and lump-sum account names.
    std::function<QStringList()> OnGetOtherActNames;
    // After the rows were written back on losing activation.
    std::function<void()> OnDeactivated;

    // The rows as the grid holds them.
    std::vector<TActRow> Rows() const;
    void LoadFromAccounts();
    void AddRow();
    // Asks first; aAsk answers whether to delete.
    void DeleteRow(int aRow, const std::function<bool(const QString& aQuestion)>& aAsk);
    // The name a row with aID gets for aEntered; aMessage tells why it was changed.
    QString ValidName(const QString& aEntered, int aID, QString& aMessage) const;
    bool NameFree(const QString& aName, int aID) const;
    void WriteBack();
    // The balance at retirement of an account with aBalance today, in dollars.
    double EstimateRetireBalance(double aBalance);

    QTableWidget* grdActs = nullptr;
    QLabel* lblTotals = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    // Shown for a replaced name; tests answer it.
    std::function<void(const QString& aText)> OnWarning;

protected:
    void changeEvent(QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void AssignRowToAccount(const TActRow& aRow, TSavingsAct& aAct);
    void SetRow(int aRow, const TActRow& aValues);
    void CellChanged(int aRow, int aColumn);
    void UpdateEstimates();

    double FAccumROR = 0;
    bool FLoading = false;
    QStringList FCurrentActNames;
    TdmPayCalc* FdmPayCalcs = nullptr;
    TClientSpouse FActivePerson = csClient;
    // Estimates by today's balance in cents; cleared when the rate changes.
    std::map<qint64, double> FEstimates;
};
