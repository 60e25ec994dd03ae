#pragma once

#include "foundation/types/Currency.h"

#include <QAbstractTableModel>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The illustration rows as the grid shows and edits them. An empty premium
// or distribution cell shows "-".
class TLifeInsGridModel : public QAbstractTableModel
{
public:
    enum TColumn { colPolicyYear, colAge, colPremium, colDistribution, colSurrenderG, colDeathG, colSurrenderNG,
                   colDeathNG, colAccumNG, colCount };
    struct TRow
    {
        int PolicyYear = 0;
        int Age = 0;
        std::array<std::optional<Currency>, colCount> Money; // premium .. accumulation value
    };

    explicit TLifeInsGridModel(QObject* aParent = nullptr) : QAbstractTableModel(aParent) {}
    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;

    void SetRows(std::vector<TRow> aRows);
    const std::vector<TRow>& Rows() const { return FRows; }
    std::optional<Currency> Cell(int aRow, int aColumn) const;
    void SetCell(int aRow, int aColumn, std::optional<Currency> aValue);
    // Asked whether a cell can be edited; null: none can.
    std::function<bool(int aRow, int aColumn)> OnCanEdit;
    // After the adviser's edit of a cell.
    std::function<void(int aRow, int aColumn)> OnEdited;
    // Whether editable and locked cells are drawn apart.
    bool Customizing = false;

private:
    std::vector<TRow> FRows;
};

