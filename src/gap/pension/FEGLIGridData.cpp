#include "gap/pension/FEGLIGridData.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

const char* const Captions[fgiCount] = {"#",        "Year",     "Age",      "Salary",   "Annual",
                                        "Basic",    "Option A", "Option B", "Option C", "Accumulated",
                                        "Basic",    "Option A", "Option B", "Option C", "Total Insurance"};

QString WholeDollars(const Currency& aValue) { return FormatFloat(QStringLiteral(",0;(,0)"), std::round(aValue.ToDouble())); }

} // namespace

void TFEGILGridData::SetValues(const TFEGLIYears& aValues)
{
    beginResetModel();
    FDisplayValues.Assign(aValues);
    endResetModel();
}

void TFEGILGridData::SetValuesType(TFEGLIYearsDisplayMethod aValue)
{
    if (aValue == FValuesType)
        return;
    beginResetModel();
    FValuesType = aValue;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, fgiCount - 1);
}

QVariant TFEGILGridData::GetValue(int aRecord, int aItem) const
{
    if (aRecord < 0 || aRecord >= FDisplayValues.Count())
        return {};
    const TFEGLIYear& y = FDisplayValues.Items(aRecord);
    switch (aItem) {
    case fgiNumber: return aRecord + 1;
    case fgiYear: return FValuesType == fydmPerPaycheck ? QVariant(y.Date) : QVariant(int(y.Year));
    case fgiAge: return int(std::trunc(y.Age));
    case fgiSalary: return QVariant::fromValue(y.Salary);
    case fgiPremium: return QVariant::fromValue(y.Premium);
    case fgiBasicPremium: return QVariant::fromValue(y.BasicPremium);
    case fgiOptionAPremium: return QVariant::fromValue(y.OptionAPremium);
    case fgiOptionBPremium: return QVariant::fromValue(y.OptionBPremium);
    case fgiOptionCPremium: return QVariant::fromValue(y.OptionCPremium);
    case fgiAccumPremium: return QVariant::fromValue(y.AccumPremium);
    case fgiBasicCoverage: return QVariant::fromValue(y.BasicCoverage);
    case fgiOptionACoverage: return QVariant::fromValue(y.OptionACoverage);
    case fgiOptionBCoverage: return QVariant::fromValue(y.OptionBCoverage);
    case fgiOptionCCoverage: return QVariant::fromValue(y.OptionCCoverage);
    case fgiTotalCoverage: return QVariant::fromValue(y.TotalCoverage());
    default: return {};
    }
}

QVariant TFEGILGridData::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const int item = aIndex.column();
    if (aRole == Qt::TextAlignmentRole) {
        if (item == fgiAge)
            return int(Qt::AlignCenter);
        if (item == fgiYear && FValuesType != fydmPerPaycheck)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (aRole != Qt::DisplayRole)
        return {};
    const QVariant v = GetValue(aIndex.row(), item);
    if (!v.isValid())
        return {};
    switch (item) {
    case fgiNumber:
        return v.toString();
    case fgiYear:
        return FValuesType == fydmPerPaycheck ? QLocale().toString(DateTime::ToQDate(v.toDouble()), QLocale::ShortFormat)
                                              : v.toString();
    case fgiAge:
        return FormatFloat(QStringLiteral(",0;(,0)"), v.toDouble());
    default:
        return WholeDollars(v.value<Currency>());
    }
}

QVariant TFEGILGridData::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= fgiCount)
        return {};
    if (FValuesType == fydmPerPaycheck) {
        if (aSection == fgiYear)
            return QStringLiteral("Date");
        if (aSection == fgiPremium)
            return QStringLiteral("Per Paycheck");
    }
    return QString::fromLatin1(Captions[aSection]);
}

TFEGLIChart BuildFEGLIChart(const TFEGLIYears& aYears, TFEGLIInsuranceValue aValueType, bool aIncludeCoverageLine)
{
    TFEGLIChart chart;
    switch (aValueType) {
    case fivAccumPremium:
        chart.Title = QStringLiteral("Accumulated Premium by Age");
        chart.LeftAxisTitle = QStringLiteral("Accumulated Premium");
        break;
    case fivCoverage:
        chart.Title = QStringLiteral("FEGLI Coverage by Age");
        chart.LeftAxisTitle = QStringLiteral("Life Insurance Coverage");
        break;
    default:
        chart.Title = QStringLiteral("Annual Premium by Age");
        chart.LeftAxisTitle = QStringLiteral("Annual Premium");
        break;
    }
    using TGetter = Currency (*)(const TFEGLIYear&, TFEGLIInsuranceValue);
    struct TPart
    {
        QString Name;
        TGetter Get;
        bool Line;
    };
    std::vector<TPart> parts;
    parts.push_back({QStringLiteral("Basic Coverage"),
                     [](const TFEGLIYear& y, TFEGLIInsuranceValue k) { return y.GetBasicValue(k); }, false});
    if (aYears.GetHasOptionA(aValueType))
        parts.push_back({QStringLiteral("Option A"),
                         [](const TFEGLIYear& y, TFEGLIInsuranceValue k) { return y.GetOptionAValue(k); }, false});
    if (aYears.GetHasOptionBPremium())
        parts.push_back({QStringLiteral("Option B"),
                         [](const TFEGLIYear& y, TFEGLIInsuranceValue k) { return y.GetOptionBValue(k); }, false});
    if (aYears.GetHasOptionCPremium())
        parts.push_back({QStringLiteral("Option C"),
                         [](const TFEGLIYear& y, TFEGLIInsuranceValue k) { return y.GetOptionCValue(k); }, false});
    if (aValueType == fivAccumPremium && aIncludeCoverageLine)
        parts.push_back({QStringLiteral("Life Insurance Coverage"),
                         [](const TFEGLIYear& y, TFEGLIInsuranceValue) { return y.TotalCoverage(); }, true});
    for (const TPart& p : parts)
        chart.Series.push_back({p.Name, p.Line, {}, {}});

    const double empty = std::numeric_limits<double>::quiet_NaN();
    const auto value = [&](std::size_t aPart, int aYear) {
        return parts[aPart].Get(aYears.Items(aYear), aValueType).ToDouble();
    };
    for (int y = 0; y < aYears.Count(); ++y) {
        const bool hasNext = y + 1 < aYears.Count();
        bool drop = false;
        for (std::size_t p = 0; hasNext && p < parts.size() && !drop; ++p)
            drop = value(p, y) > 0 && value(p, y + 1) <= 0;
        const double age = aYears.Items(y).Age;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            TFEGLIChartSeries& s = chart.Series[static_cast<qsizetype>(p)];
            const double v = value(p, y);
            s.Ages << age;
            s.Values << (v > 0 ? v : empty);
            if (drop) {
                s.Ages << age;
                s.Values << (v > 0 && value(p, y + 1) > 0 ? v : empty);
            }
        }
    }
    return chart;
}
