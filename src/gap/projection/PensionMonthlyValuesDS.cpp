#include "gap/projection/PensionMonthlyValuesDS.h"

#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"

#include <QDate>
#include <QLocale>

TMonthlyValueDataSource::TMonthlyValueDataSource(TRetireGridBaseColumns& aColumns, QObject* aParent)
    : QAbstractTableModel(aParent), FColumns(aColumns)
{
}

int TMonthlyValueDataSource::rowCount(const QModelIndex& aParent) const
{
    if (aParent.isValid())
        return 0;
    TRetireValuesTimePeriods* values = FColumns.Values();
    return values ? values->Count() : 0;
}

int TMonthlyValueDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FColumns.Count();
}

QString TMonthlyValueDataSource::CellText(int aRow, int aColumn) const
{
    if (aColumn < 0 || aColumn >= FColumns.Count())
        return {};
    const TRetireGridValueBase& c = FColumns.Items(aColumn);
    const QVariant v = c.GetValue(aRow);
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return FormatCurr(ShowPennies ? QStringLiteral("$#,##0.00;($#,##0.00)") : QStringLiteral("$#,##0;($#,##0)"),
                          v.value<Currency>());
    if (dynamic_cast<const TRetireGridHeaderDate*>(&c))
        return QLocale().toString(DateTime::ToQDate(v.toDouble()), QLocale::ShortFormat);
    if (dynamic_cast<const TRetireGridPercentTaxed*>(&c))
        return FormatFloat(QStringLiteral("#,##0.00%;(#,##0.00%)"), v.toDouble());
    return v.toString();
}

QVariant TMonthlyValueDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return CellText(aIndex.row(), aIndex.column());
    if (aRole == Qt::EditRole) {
        const QVariant v = FColumns.Items(aIndex.column()).GetValue(aIndex.row());
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().ToDouble();
        return v;
    }
    if (aRole == Qt::TextAlignmentRole)
        return FColumns.Items(aIndex.column()).IsHeader() && !dynamic_cast<const TRetireGridHeaderBaseAge*>(
                                                                  &FColumns.Items(aIndex.column()))
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TMonthlyValueDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < Captions.size())
        return Captions.at(aSection);
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

void TMonthlyValueDataSource::SetActive(bool aValue)
{
    if (FActive == aValue)
        return;
    FActive = aValue;
    if (aValue)
        DataChanged();
}

void TMonthlyValueDataSource::SetIncomeTypes(TGridActIncomeType aValue)
{
    if (FIncomeType == aValue)
        return;
    FIncomeType = aValue;
    DataChanged();
}

void TMonthlyValueDataSource::SetIncludeExcessIncome(bool aValue)
{
    if (FIncludeExcessIncome == aValue)
        return;
    FIncludeExcessIncome = aValue;
    DataChanged();
}

void TMonthlyValueDataSource::SetTaxType(TRetireIncomeTaxType aValue)
{
    if (FTaxType == aValue)
        return;
    FTaxType = aValue;
    DataChanged();
}

void TMonthlyValueDataSource::SetColumnData(TRetireValuesTimePeriods* aValues)
{
    FColumns.SetValues(aValues);
    DataChanged();
}

void TMonthlyValueDataSource::UpdateIncomeActs()
{
    for (int i = 0; i < FColumns.Count(); ++i) {
        TRetireGridValueBase& c = FColumns.Items(i);
        if (auto* income = dynamic_cast<TRetireGridBaseActIncome*>(&c)) {
            // The fixed and flexible columns keep their own request types.
            if (auto* plain = dynamic_cast<TRetireGridActIncome*>(income))
                plain->SetIncomeType(FIncomeType);
            income->IncludeExcessIncome = FIncludeExcessIncome;
            income->TaxType = FTaxType;
        } else if (auto* total = dynamic_cast<TRetireGridTotalIncome*>(&c)) {
            total->TaxType = FTaxType;
            total->IncludeExcessIncome = FIncludeExcessIncome;
        }
    }
}

void TMonthlyValueDataSource::DataChanged()
{
    UpdateIncomeActs();
    ++FRefreshes;
    beginResetModel();
    endResetModel();
}
