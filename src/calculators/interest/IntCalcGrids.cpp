#include "calculators/interest/IntCalcGrids.h"

#include "calculators/interest/IntCalcClass.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <QFont>

TAccumDistGridData::TAccumDistGridData(TIntCalcClass& aCalcs1, TIntCalcClass* aCalcs2, QObject* aParent)
    : QAbstractTableModel(aParent), FCalcs1(aCalcs1), FCalcs2(aCalcs2)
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

const TIntCalcDeposits& TAccumDistGridData::Rows2() const
{
    const TIntCalcClass& c = FCalcs2 ? *FCalcs2 : FCalcs1;
    return FDataView == gdtAllValues ? c.Deposits() : c.Years();
}

TIntCalcDeposits& TAccumDistGridData::EditRows(bool aSecond)
{
    TIntCalcClass& c = aSecond && FCalcs2 ? *FCalcs2 : FCalcs1;
    return FDataView == gdtAllValues ? c.Deposits() : c.Years();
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
    case colRate2: return QStringLiteral("Interest Rate");
    case colDeposit2: return QStringLiteral("Deposit");
    case colAnnualDep2: return QStringLiteral("Annual Deposit");
    case colAccumDep2: return QStringLiteral("Accum Payment");
    case colBalance2: return QStringLiteral("Balance");
    case colGain: return QStringLiteral("Account  #1 Gain");
    default: return {};
    }
}

QVariant TAccumDistGridData::RowValue(const TIntCalcDeposit& aRow, int aItem, int aRole) const
{
    const bool depositColumn = aItem == colDeposit || aItem == colAnnualDep;
    if (aRole == Qt::FontRole) {
        const bool edited = (aItem == colRate && aRow.InterestChanged) || (depositColumn && aRow.DepositChanged);
        if (!edited || aRow.Number == 0)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    if (aRow.Number == 0 && aItem != colBalance)
        return {};
    const bool edit = aRole == Qt::EditRole;
    auto money = [edit](Currency aValue) -> QVariant {
        return edit ? QVariant(aValue.ToDouble()) : QVariant(Format(QStringLiteral("%m"), {aValue.ToDouble()}));
    };
    switch (aItem) {
    case colNumber: return aRow.Number;
    case colRate: return edit ? QVariant(aRow.ROR()) : QVariant(TrimmedPercent(aRow.ROR(), 4));
    case colDeposit:
        if (!aRow.AllowDeposit)
            return QStringLiteral("N/A");
        return money(aRow.Deposit());
    case colAnnualDep:
        if (!aRow.AllowDeposit)
            return QStringLiteral("N/A");
        return money(aRow.AnnualDep);
    case colAccumDep: return money(aRow.AccumDep);
    case colBalance: return money(aRow.EndBalance);
    default: return {};
    }
}

QVariant TAccumDistGridData::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= Rows().Count())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    const int column = aIndex.column();
    if (column < colRate2)
        return RowValue(Rows().Items(aIndex.row()), column, aRole);
    if (!TwoAccounts || aIndex.row() >= Rows2().Count())
        return {};
    const TIntCalcDeposit& second = Rows2().Items(aIndex.row());
    if (column == colGain) {
        if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
            return {};
        const Currency gain = Rows().Items(aIndex.row()).EndBalance - second.EndBalance;
        return aRole == Qt::EditRole ? QVariant(gain.ToDouble()) : QVariant(Format(QStringLiteral("%m"), {gain.ToDouble()}));
    }
    return RowValue(second, column - colRate2 + colRate, aRole);
}

Qt::ItemFlags TAccumDistGridData::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (!aIndex.isValid() || aIndex.row() == 0 || ReadOnly || aIndex.row() >= Rows().Count())
        return f;
    int column = aIndex.column();
    const bool second = column >= colRate2 && column != colGain;
    if (second && (!TwoAccounts || aIndex.row() >= Rows2().Count()))
        return f;
    if (second)
        column = column - colRate2 + colRate;
    const TIntCalcDeposits& rows = second ? Rows2() : Rows();
    if (column == colRate)
        return f | Qt::ItemIsEditable;
    if ((column == colDeposit || column == colAnnualDep) && rows.Items(aIndex.row()).AllowDeposit)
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
    const bool second = aIndex.column() >= colRate2;
    const int item = second ? aIndex.column() - colRate2 + colRate : aIndex.column();
    TIntCalcDeposits& rows = EditRows(second);
    const int first = aIndex.row();
    const int last = CarryChanges ? rows.Count() - 1 : first;
    for (int r = first; r <= last; ++r) {
        TIntCalcDeposit& row = rows.Items(r);
        switch (item) {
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
