#pragma once

// The two levels of the TSP allocation grid: the five single-fund rows of a
// person (TSPAllocInfo) and the lifecycle-fund rows of a mixed allocation
// (TSPCustomAllocInfo). An edit writes its row at once, clamped to the
// column's range, and only when the value differs.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

class TBaseTSPLifeCycleFund;
class TFBDataSet;

class TTSPFundAllocModel : public QAbstractTableModel
{

public:
    enum TColumn { colFund, colRate, colAllocation, colPreTaxPercent, colPreTaxBalance, colRothPercent, colRothBalance,
                   colCount };
    using TRows = std::function<TFBDataSet*()>;
    explicit TTSPFundAllocModel(TRows aRows, QObject* aParent = nullptr);

    // A lifecycle fund shows its mix of today's quarter and the balances by that mix.
    void SetFund(const TBaseTSPLifeCycleFund* aFund, Currency aPreTaxBalance, Currency aRothBalance);
    void Reload();

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    // Sums of the percent columns over the rows.
    double Sum(bool aRoth) const;
    Currency BalanceSum(bool aRoth) const;
    std::function<void()> OnEdited;

private:
    bool Custom() const;
    // The row's fund type, -1 without one.
    int FundType(int aRow) const;
    double Value(int aRow, const char* aField) const;

    TRows FRows;
    const TBaseTSPLifeCycleFund* FFund = nullptr;
    Currency FPreTaxBalance, FRothBalance;
};

class TTSPLCFAllocModel : public QAbstractTableModel
{

public:
    enum TColumn { colFund, colPreTaxBalance, colPreTaxPercent, colRothBalance, colRothPercent, colCount };
    using TRows = std::function<TFBDataSet*()>;
    explicit TTSPLCFAllocModel(TRows aRows, QObject* aParent = nullptr);

    // Rows by fund id, L Income after every other fund.
    void Reload();
    int RecNo(int aRow) const { return FOrder.at(std::size_t(aRow)); }

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    double Sum(bool aRoth) const;
    Currency BalanceSum(bool aRoth) const;
    std::function<void()> OnEdited;

private:
    double Value(int aRow, const char* aField) const;
    TRows FRows;
    std::vector<int> FOrder;
};

// Writes aValue into aField of the data set's current row when it differs.
bool TSPWriteRowValue(TFBDataSet& aRows, int aRecNo, const char* aField, double aValue);
