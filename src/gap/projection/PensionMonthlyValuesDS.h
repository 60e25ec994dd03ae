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
    // The grid's money format, with or without cents.
    static QString MoneyFormat(bool aPennies);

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

// The rows of one detail tab under one master row: records of the period (or
// the year) of that row. A detail source only reads; its items are numbered
// in the order of its captions, from 0.
class TMonthlyDetailDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    TMonthlyDetailDataSource(TMonthlyValueDataSource& aMasterDS, QStringList aCaptions, QObject* aParent = nullptr);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    // The master row whose records are shown.
    int MasterRow() const { return FMasterRow; }
    void SetMasterRow(int aValue);
    virtual int GetRecordCount() const = 0;
    // Null for a record or an item not listed.
    virtual QVariant GetValue(int aRecord, int aItem) const = 0;
    // The text a cell shows; money as the master grid shows it.
    virtual QString CellText(int aRecord, int aItem) const;

protected:
    // The period of the master row; null outside the table.
    const TRetireValuesTimePeriod* MasterPeriod() const;
    static QVariant Money(Currency aValue);

    TMonthlyValueDataSource& FMasterDS;
    QStringList FCaptions;
    int FMasterRow = -1;
};

// The budget items of the period: category, name and the value of each priority.
class TMonthlyBudgetDataSource : public TMonthlyDetailDataSource
{
    Q_OBJECT
public:
    explicit TMonthlyBudgetDataSource(TMonthlyValueDataSource& aMasterDS, QObject* aParent = nullptr);
    int GetRecordCount() const override;
    QVariant GetValue(int aRecord, int aItem) const override;
    QString CellText(int aRecord, int aItem) const override;
};

// The taxes of the period by account and bracket.
class TActTaxesDataSource : public TMonthlyDetailDataSource
{
    Q_OBJECT
public:
    explicit TActTaxesDataSource(TMonthlyValueDataSource& aMasterDS, QObject* aParent = nullptr);
    int GetRecordCount() const override;
    QVariant GetValue(int aRecord, int aItem) const override;
    QString CellText(int aRecord, int aItem) const override;
};

class TAnnualTaxationItems;
class TRetireTaxBracketIncome;

// The bracket lines of the yearly taxation row of the master row's year.
class TTaxBracketDataSource : public TMonthlyDetailDataSource
{
    Q_OBJECT
public:
    TTaxBracketDataSource(TMonthlyValueDataSource& aMasterDS, const TAnnualTaxationItems& aAnnualItems,
                          QObject* aParent = nullptr);
    int GetRecordCount() const override;
    QVariant GetValue(int aRecord, int aItem) const override;
    // "N/A" where a line of its kind has no such figure.
    QString CellText(int aRecord, int aItem) const override;
    // The description of a line by its kind.
    static QString Description(const TRetireTaxBracketIncome& aLine);

private:
    const TRetireTaxBracketIncome* Line(int aRecord) const;
    const TAnnualTaxationItems& FAnnualItems;
};

// The transfers between accounts in the period.
class TActTransferDS : public TMonthlyDetailDataSource
{
    Q_OBJECT
public:
    explicit TActTransferDS(TMonthlyValueDataSource& aMasterDS, QObject* aParent = nullptr);
    int GetRecordCount() const override;
    QVariant GetValue(int aRecord, int aItem) const override;
    QString CellText(int aRecord, int aItem) const override;
};
