#include "calculators/interest/IntCalcGrids.h"

#include "calculators/interest/IntCalcClass.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <QFont>

TAccumDistGridData::TAccumDistGridData(TIntCalcClass& aCalcs1, QObject* aParent)
    : QAbstractTableModel(aParent), FCalcs1(aCalcs1)
{
}

void TAccumDistGridData::SetDataView(TIntCalcGridDisplayType aValue)
{
    beginResetModel();
    FDataView = aValue;
    endResetModel();
}

void TAccumDistGridData::SetCaptions(const QString& aDeposit, const QString& aAnnual, const QString& aAccum)
{
    FDepositCaption = aDeposit;
    FAnnualCaption = aAnnual;
    FAccumCaption = aAccum;
    emit headerDataChanged(Qt::Horizontal, 0, colCount - 1);
}

void TAccumDistGridData::Refresh()
{
    beginResetModel();
    endResetModel();
}

const TIntCalcDeposits& TAccumDistGridData::Rows() const
{
    return FDataView == gdtAllValues ? FCalcs1.Deposits() : FCalcs1.Years();
}

TIntCalcDeposits& TAccumDistGridData::EditRows()
{
    return FDataView == gdtAllValues ? FCalcs1.Deposits() : FCalcs1.Years();
}

int TAccumDistGridData::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : Rows().Count();
}

int TAccumDistGridData::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

QVariant TAccumDistGridData::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    switch (aSection) {
    case colNumber: return FDataView == gdtAllValues ? QStringLiteral("#") : QStringLiteral("Year");
    case colRate: return QStringLiteral("Interest Rate");
    case colDeposit: return FDepositCaption;
    case colAnnualDep: return FAnnualCaption;
    case colAccumDep: return FAccumCaption;
    case colBalance: return QStringLiteral("Balance");
    default: return {};
    }
}

QVariant TAccumDistGridData::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= Rows().Count())
        return {};
    const TIntCalcDeposit& row = Rows().Items(aIndex.row());
    const int column = aIndex.column();
    const bool opening = aIndex.row() == 0;
    const bool depositColumn = column == colDeposit || column == colAnnualDep;
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole == Qt::FontRole) {
        const bool edited = (column == colRate && row.InterestChanged) || (depositColumn && row.DepositChanged);
        if (!edited || opening)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    if (opening && column != colBalance)
        return {};
    const bool edit = aRole == Qt::EditRole;
    auto money = [edit](Currency aValue) -> QVariant {
        return edit ? QVariant(aValue.ToDouble()) : QVariant(Format(QStringLiteral("%m"), {aValue.ToDouble()}));
    };
    switch (column) {
    case colNumber: return row.Number;
    case colRate: return edit ? QVariant(row.ROR()) : QVariant(TrimmedPercent(row.ROR(), 4));
    case colDeposit:
        if (!row.AllowDeposit)
            return QStringLiteral("N/A");
        return money(row.Deposit());
    case colAnnualDep:
        if (!row.AllowDeposit)
            return QStringLiteral("N/A");
        return money(row.AnnualDep);
    case colAccumDep: return money(row.AccumDep);
    case colBalance: return money(row.EndBalance);
    default: return {};
    }
}

Qt::ItemFlags TAccumDistGridData::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (!aIndex.isValid() || aIndex.row() == 0 || ReadOnly || aIndex.row() >= Rows().Count())
        return f;
    const int column = aIndex.column();
    if (column == colRate)
        return f | Qt::ItemIsEditable;
    if ((column == colDeposit || column == colAnnualDep) && Rows().Items(aIndex.row()).AllowDeposit)
        return f | Qt::ItemIsEditable;
    return f;
}

bool TAccumDistGridData::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !(flags(aIndex) & Qt::ItemIsEditable))
        return false;
    bool ok = false;
    const double value = aValue.toString().remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char('%'))
                             .toDouble(&ok);
    if (!ok)
        return false;
    TIntCalcDeposits& rows = EditRows();
    const int first = aIndex.row();
    const int last = CarryChanges ? rows.Count() - 1 : first;
    for (int r = first; r <= last; ++r) {
        TIntCalcDeposit& row = rows.Items(r);
        switch (aIndex.column()) {
        case colRate: row.SetROR(value); break;
        case colDeposit: row.SetDeposit(Currency(value)); break;
        case colAnnualDep:
            row.SetDeposit(FCalcs1.DepPerYear < 1 ? Currency() : CentsHalfEven(value / FCalcs1.DepPerYear));
            break;
        default: break;
        }
    }
    emit dataChanged(index(first, 0), index(last, colCount - 1));
    emit Edited();
    return true;
}
