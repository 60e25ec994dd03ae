#include "gap/input/TSPAllocModels.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/firebird/FBDataSet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* FundLetters[] = {"G", "F", "C", "S", "I"};

struct TColumnRange
{
    double Min, Max;
};

QString Percent4(double aValue) { return FormatFloat(QStringLiteral(",0.0000%"), aValue); }
QString Dollars(double aValue) { return FormatFloat(QStringLiteral("$,0;($,0)"), aValue); }

double RowDouble(TFBDataSet& aDS, int aRow, const char* aField)
{
    const TFBField* f = aDS.FindField(QLatin1String(aField));
    if (!f)
        return 0;
    const TFBValue& v = aDS.RowValue(aRow, f->Index());
    return v.IsNull() ? 0 : v.AsDouble();
}

} // namespace

bool TSPWriteRowValue(TFBDataSet& aRows, int aRecNo, const char* aField, double aValue)
{
    aRows.SetRecNo(aRecNo);
    TFBField& f = aRows.FieldByName(QLatin1String(aField));
    if (!f.IsNull() && std::abs(f.AsFloat() - aValue) < 1e-9)
        return false;
    aRows.Edit();
    f.SetAsFloat(aValue);
    aRows.Post();
    return true;
}

// --- single funds -----------------------------------------------------------

TTSPFundAllocModel::TTSPFundAllocModel(TRows aRows, QObject* aParent)
    : QAbstractTableModel(aParent), FRows(std::move(aRows))
{
}

void TTSPFundAllocModel::SetFund(const TBaseTSPLifeCycleFund* aFund, Currency aPreTaxBalance, Currency aRothBalance)
{
    beginResetModel();
    FFund = aFund;
    FPreTaxBalance = aPreTaxBalance;
    FRothBalance = aRothBalance;
    endResetModel();
}

void TTSPFundAllocModel::Reload()
{
    beginResetModel();
    endResetModel();
}

bool TTSPFundAllocModel::Custom() const { return FFund && FFund->IsCustom(); }

int TTSPFundAllocModel::rowCount(const QModelIndex& aParent) const
{
    TFBDataSet* ds = FRows();
    return aParent.isValid() || !ds || !ds->Active() ? 0 : ds->RecordCount();
}

int TTSPFundAllocModel::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

int TTSPFundAllocModel::FundType(int aRow) const
{
    TFBDataSet* ds = FRows();
    const TFBField* f = ds ? ds->FindField(QStringLiteral("TSPTYPE_ID")) : nullptr;
    if (!f)
        return -1;
    const TFBValue& v = ds->RowValue(aRow, f->Index());
    const int t = v.IsNull() ? -1 : v.AsInteger();
    return t >= 0 && t <= 4 ? t : -1;
}

double TTSPFundAllocModel::Value(int aRow, const char* aField) const
{
    TFBDataSet* ds = FRows();
    return ds ? RowDouble(*ds, aRow, aField) : 0;
}

QVariant TTSPFundAllocModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || (aRole != Qt::DisplayRole && aRole != Qt::EditRole && aRole != Qt::TextAlignmentRole))
        return {};
    const int r = aIndex.row();
    const int type = FundType(r);
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == colFund ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    const bool edit = aRole == Qt::EditRole;
    // A lifecycle fund's share of today's quarter; -1 without one.
    const double share = FFund && !Custom() && type >= 0 ? FFund->GetGFCSIValueForDate(type, Clock::Today()) : -1;
    switch (aIndex.column()) {
    case colFund:
        return type >= 0 ? QString::fromLatin1(FundLetters[type]) : QString();
    case colRate:
        return edit ? QVariant(Value(r, "RATE")) : QVariant(Percent4(Value(r, "RATE")));
    case colAllocation:
        if (share < 0)
            return QStringLiteral("N/A");
        return QString::asprintf("%.2f%%", share * 100);
    case colPreTaxPercent:
        return edit ? QVariant(Value(r, "ALLOCATION")) : QVariant(Percent4(Value(r, "ALLOCATION")));
    case colRothPercent:
        return edit ? QVariant(Value(r, "ROTHALLOCATION")) : QVariant(Percent4(Value(r, "ROTHALLOCATION")));
    case colPreTaxBalance:
    case colRothBalance: {
        const bool roth = aIndex.column() == colRothBalance;
        if (Custom()) {
            const double v = Value(r, roth ? "ROTHBALANCE" : "BALANCE");
            return edit ? QVariant(v) : QVariant(Dollars(v));
        }
        if (share < 0)
            return QStringLiteral("N/A");
        const Currency part = RoundCurrencyToCents(Currency::FromDouble((roth ? FRothBalance : FPreTaxBalance).ToDouble() * share));
        return Format(QStringLiteral("%m"), {part.ToDouble()});
    }
    default:
        return {};
    }
}

bool TTSPFundAllocModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !(flags(aIndex) & Qt::ItemIsEditable))
        return false;
    TFBDataSet* ds = FRows();
    if (!ds)
        return false;
    static const struct
    {
        int Column;
        const char* Field;
        TColumnRange Range;
    } columns[] = {{colRate, "RATE", {-12, 12}},
                   {colPreTaxPercent, "ALLOCATION", {0, 100}},
                   {colRothPercent, "ROTHALLOCATION", {0, 100}},
                   {colPreTaxBalance, "BALANCE", {0, 999999999}},
                   {colRothBalance, "ROTHBALANCE", {0, 999999999}}};
    for (const auto& c : columns) {
        if (c.Column != aIndex.column())
            continue;
        bool ok = false;
        double v = aValue.toDouble(&ok);
        // Out of range takes the nearest bound, an empty entry the minimum.
        v = ok ? std::clamp(v, c.Range.Min, c.Range.Max) : c.Range.Min;
        if (TSPWriteRowValue(*ds, aIndex.row() + 1, c.Field, v)) {
            emit dataChanged(index(aIndex.row(), 0), index(aIndex.row(), colCount - 1));
            if (OnEdited)
                OnEdited();
        }
        return true;
    }
    return false;
}

Qt::ItemFlags TTSPFundAllocModel::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (aIndex.column()) {
    case colRate:
        return f | Qt::ItemIsEditable;
    case colPreTaxPercent:
    case colRothPercent:
    case colPreTaxBalance:
    case colRothBalance:
        return Custom() ? f | Qt::ItemIsEditable : f;
    default:
        return f;
    }
}

QVariant TTSPFundAllocModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const char* captions[] = {"Fund", "Rate of Return", "Allocation", "Pre-Tax\nPercent Allocated",
                                     "Pre-Tax\nBalance", "Roth\nPercent Allocated", "Roth\nBalance"};
    return aSection >= 0 && aSection < colCount ? QString::fromLatin1(captions[aSection]) : QVariant();
}

double TTSPFundAllocModel::Sum(bool aRoth) const
{
    double s = 0;
    for (int r = 0; r < rowCount(); ++r)
        s += Value(r, aRoth ? "ROTHALLOCATION" : "ALLOCATION");
    return s;
}

Currency TTSPFundAllocModel::BalanceSum(bool aRoth) const
{
    double s = 0;
    for (int r = 0; r < rowCount(); ++r)
        s += Value(r, aRoth ? "ROTHBALANCE" : "BALANCE");
    return Currency::FromDouble(s);
}

// --- lifecycle funds --------------------------------------------------------

TTSPLCFAllocModel::TTSPLCFAllocModel(TRows aRows, QObject* aParent)
    : QAbstractTableModel(aParent), FRows(std::move(aRows))
{
}

void TTSPLCFAllocModel::Reload()
{
    beginResetModel();
    FOrder.clear();
    TFBDataSet* ds = FRows();
    if (ds && ds->Active()) {
        const TFBField& id = ds->FieldByName(QStringLiteral("LIFECYCLE_ID"));
        std::vector<std::pair<int, int>> keyed;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const TFBValue& v = ds->RowValue(r, id.Index());
            const int fund = v.IsNull() ? 0 : v.AsInteger();
            // L Income, a fund without a target year, comes after every dated fund.
            keyed.emplace_back(fund == 3 ? INT32_MAX : fund, r + 1);
        }
        std::stable_sort(keyed.begin(), keyed.end());
        for (const auto& k : keyed)
            FOrder.push_back(k.second);
    }
    endResetModel();
}

int TTSPLCFAllocModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : int(FOrder.size());
}

int TTSPLCFAllocModel::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : colCount; }

double TTSPLCFAllocModel::Value(int aRow, const char* aField) const
{
    TFBDataSet* ds = FRows();
    return ds ? RowDouble(*ds, RecNo(aRow) - 1, aField) : 0;
}

QVariant TTSPLCFAllocModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == colFund ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const bool edit = aRole == Qt::EditRole;
    switch (aIndex.column()) {
    case colFund: {
        TFBDataSet* ds = FRows();
        const TFBField& id = ds->FieldByName(QStringLiteral("LIFECYCLE_ID"));
        const TFBValue& v = ds->RowValue(RecNo(aIndex.row()) - 1, id.Index());
        const TBaseTSPLifeCycleFund* fund = v.IsNull() ? nullptr : TSPLifeCycleFunds().ByID(v.AsInteger());
        return fund ? fund->Name() : QStringLiteral("Unknown [%1]").arg(v.IsNull() ? 0 : v.AsInteger());
    }
    case colPreTaxBalance:
    case colRothBalance: {
        const double v = Value(aIndex.row(), aIndex.column() == colRothBalance ? "ROTHBALANCE" : "BALANCE");
        return edit ? QVariant(v) : QVariant(Dollars(v));
    }
    case colPreTaxPercent:
    case colRothPercent: {
        const double v = Value(aIndex.row(), aIndex.column() == colRothPercent ? "ROTHALLOCATION" : "ALLOCATION");
        return edit ? QVariant(v) : QVariant(Percent4(v));
    }
    default:
        return {};
    }
}

bool TTSPLCFAllocModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !(flags(aIndex) & Qt::ItemIsEditable))
        return false;
    TFBDataSet* ds = FRows();
    if (!ds)
        return false;
    const char* field = nullptr;
    TColumnRange range{0, 100};
    switch (aIndex.column()) {
    case colPreTaxBalance: field = "BALANCE"; range = {0, 999999999}; break;
    case colRothBalance: field = "ROTHBALANCE"; range = {0, 999999999}; break;
    case colPreTaxPercent: field = "ALLOCATION"; break;
    case colRothPercent: field = "ROTHALLOCATION"; break;
    default: return false;
    }
    bool ok = false;
    double v = aValue.toDouble(&ok);
    v = ok ? std::clamp(v, range.Min, range.Max) : range.Min;
    if (TSPWriteRowValue(*ds, RecNo(aIndex.row()), field, v)) {
        emit dataChanged(index(aIndex.row(), 0), index(aIndex.row(), colCount - 1));
        if (OnEdited)
            OnEdited();
    }
    return true;
}

Qt::ItemFlags TTSPLCFAllocModel::flags(const QModelIndex& aIndex) const
{
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return aIndex.column() == colFund ? f : f | Qt::ItemIsEditable;
}

QVariant TTSPLCFAllocModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const char* captions[] = {"Fund", "Pre-Tax\nCurrent Balance", "Pre-Tax\nPercent Allocated",
                                     "Roth\nCurrent Balance", "Roth\nPercent Allocated"};
    return aSection >= 0 && aSection < colCount ? QString::fromLatin1(captions[aSection]) : QVariant();
}

double TTSPLCFAllocModel::Sum(bool aRoth) const
{
    double s = 0;
    for (int r = 0; r < rowCount(); ++r)
        s += Value(r, aRoth ? "ROTHALLOCATION" : "ALLOCATION");
    return s;
}

Currency TTSPLCFAllocModel::BalanceSum(bool aRoth) const
{
    double s = 0;
    for (int r = 0; r < rowCount(); ++r)
        s += Value(r, aRoth ? "ROTHBALANCE" : "BALANCE");
    return Currency::FromDouble(s);
}
