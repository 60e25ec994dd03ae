#include "calculators/roth_conversion/RothGridData.h"

#include "calculators/roth_conversion/RothConversionCalc.h"
#include "foundation/routines/FormatRoutines.h"

namespace {
const char* const ConvertGridCaptions[] = {"Date",    "Balance",           "RMD",
                                           "Balance", "Balance",           "Balance Converted",
                                           "Taxation on Conversion", "RMD", "Non-Qualified Balance",
                                           "Roth Balance"};
const char* const OverviewCaptions[] = {"", "Pre-Conversion", "Converted Values", "Non-Converted", "Converted"};
const QString NoValue = QStringLiteral("--");
} // namespace

void TConvertGridData::SetData(TRothAnalysisTimes* aData)
{
    beginResetModel();
    FData = aData;
    endResetModel();
}

void TConvertGridData::SetShowPennies(bool aValue)
{
    if (aValue == FShowPennies)
        return;
    beginResetModel();
    FShowPennies = aValue;
    endResetModel();
}

QString TConvertGridData::Money(double aValue) const
{
    return FormatFloat(FShowPennies ? QStringLiteral("$,0.00;($,0.00)") : QStringLiteral("$,0;($,0)"), aValue);
}

int TConvertGridData::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FData ? 0 : FData->Count();
}

int TConvertGridData::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : gcColumnCount; }

QVariant TConvertGridData::data(const QModelIndex& aIndex, int aRole) const
{
    if (!FData || aIndex.row() < 0 || aIndex.row() >= FData->Count())
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(aIndex.column() == gcDate ? Qt::AlignLeft | Qt::AlignVCenter
                                                                           : Qt::AlignRight | Qt::AlignVCenter));
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    TRothAnalysisTime& r = (*FData)[aIndex.row()];
    if (aIndex.column() == gcDate)
        return r.Caption();
    Currency value;
    bool always = false;
    switch (aIndex.column()) {
    case gcNonConvIRABalance: value = r.NonConvert().FIRABalance; always = true; break;
    case gcNonConvIRARMD: value = r.NonConvert().FIRARMD; break;
    case gcNonConvNonQualBalance: value = r.NonConvert().FNonQualBalance; break;
    case gcConvIRABalance: value = r.Convert().FIRABalance; break;
    case gcConverted: value = r.Convert().FIRAConverted; break;
    case gcConvTaxation: value = r.Convert().FIRAConvertTaxation; break;
    case gcConvIRARMD: value = r.Convert().FIRARMD; break;
    case gcConvNonQualBalance: value = r.Convert().FNonQualBalance; break;
    case gcRothBalance: value = r.Convert().FRothBalance; break;
    default: return {};
    }
    // Blank, and nothing to add, unless the amount is above zero.
    const bool shown = always || value > Currency();
    if (aRole == Qt::EditRole)
        return shown ? value.ToDouble() : 0.0;
    return shown ? Money(value.ToDouble()) : QString();
}

QVariant TConvertGridData::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= gcColumnCount)
        return {};
    if (aRole == Qt::DisplayRole)
        return QString::fromLatin1(ConvertGridCaptions[aSection]);
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void TRothOverviewData::Refresh()
{
    beginResetModel();
    endResetModel();
}

QString TRothOverviewData::TotalText(int aColumn, bool aLoading) const
{
    if (aLoading)
        return RothNA;
    switch (aColumn) {
    case 1: return RothMoneyText(FCalcs.TotalCurrent());
    case 2: return RothMoneyText(FCalcs.TotalConverted());
    case 3: return RothMoneyText(FCalcs.TotalFutureNonConvert());
    case 4: return RothMoneyText(FCalcs.TotalFutureConverted());
    default: return {};
    }
}

int TRothOverviewData::rowCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : 4; }
int TRothOverviewData::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : 5; }

QVariant TRothOverviewData::data(const QModelIndex& aIndex, int aRole) const
{
    if (aIndex.row() < 0 || aIndex.row() > 3 || aIndex.column() < 0 || aIndex.column() > 4)
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(aIndex.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                      : Qt::AlignRight | Qt::AlignVCenter));
    if (aRole == Qt::EditRole)
        return 0.0; // the footer shows the model's totals, not a column sum
    if (aRole != Qt::DisplayRole)
        return {};
    const TRothAnlaysisCalc& c = FCalcs;
    const bool byIRA = c.TaxesPaidBy == rctpbIRADist;
    const auto m = [](Currency a) { return RothMoneyText(a); };
    switch (aIndex.row()) {
    case 0: {
        const QString cells[] = {QStringLiteral("IRA"), m(c.IRABalance()), m(c.ConvertedIRA()), m(c.FutureNonConvertIRA()),
                                 c.FutureConvertIRA() > Currency() ? m(c.FutureConvertIRA()) : RothNA};
        return cells[aIndex.column()];
    }
    case 1: {
        const QString cells[] = {QStringLiteral("Non-Qualified"), byIRA ? RothNA : m(c.CurrentNonQualBalance()),
                                 byIRA ? RothNA : m(c.ConvertedNonQualified()),
                                 byIRA ? RothNA : m(c.FutureNonConvertNonQual()), RothNA};
        return cells[aIndex.column()];
    }
    case 2: {
        const QString cells[] = {QStringLiteral("Taxation"), RothNA, m(c.ConvertedTaxesToday()),
                                 m(c.FutureNonConvertTaxes()), RothNA};
        return cells[aIndex.column()];
    }
    case 3: {
        const QString cells[] = {QStringLiteral("Roth"), RothNA, m(c.ConvertedRoth()), RothNA, m(c.FutureConvertRoth())};
        return cells[aIndex.column()];
    }
    default: return NoValue;
    }
}

QVariant TRothOverviewData::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection > 4)
        return {};
    if (aRole == Qt::DisplayRole)
        return QString::fromLatin1(OverviewCaptions[aSection]);
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}
