#pragma once

// The rows of the monthly values grid: one per period of the table the grid
// shows, one column per column object. It stores nothing; every cell asks its
// column object. The income settings of the source are pushed into the
// income columns before each refresh.

#include "gap/projection/PensionMonthlyValuesClass.h"

#include <QAbstractTableModel>
#include <QStringList>

class TMonthlyValueDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TMonthlyValueDataSource(TRetireGridBaseColumns& aColumns, QObject* aParent = nullptr);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    // Captions of the columns, in the columns' order.
    QStringList Captions;
    bool ShowPennies = false;

    bool Active() const { return FActive; }
    void SetActive(bool aValue);
    TGridActIncomeType IncomeTypes() const { return FIncomeType; }
    void SetIncomeTypes(TGridActIncomeType aValue);
    bool IncludeExcessIncome() const { return FIncludeExcessIncome; }
    void SetIncludeExcessIncome(bool aValue);
    TRetireIncomeTaxType TaxType() const { return FTaxType; }
    void SetTaxType(TRetireIncomeTaxType aValue);
    TRetireValuesTimePeriods* ColumnData() const { return FColumns.Values(); }
    // Always refreshes.
    void SetColumnData(TRetireValuesTimePeriods* aValues);
    // Pushes the settings into the columns and refetches every row.
    void DataChanged();
    int Refreshes() const { return FRefreshes; }

    // The text a cell shows.
    QString CellText(int aRow, int aColumn) const;

private:
    void UpdateIncomeActs();

    TRetireGridBaseColumns& FColumns;
    bool FActive = false;
    TGridActIncomeType FIncomeType = gaitIncome;
    bool FIncludeExcessIncome = true;
    TRetireIncomeTaxType FTaxType = rittAfterTax;
    int FRefreshes = 0;
};
