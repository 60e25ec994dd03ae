#pragma once

// What the FEGLI calculator's Details and Charts tabs show, without widgets:
// the years grid's rows (key years, each year or each paycheck) and the
// stacked series of premiums, accumulated premiums or coverage by age, where
// a part that ends stops with a vertical edge at its last age.

#include "foundation/settings/PensionConfig.h"
#include "model/federal/FEGLIClass.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// The grid's items, in the order of their columns' creation.
enum TFEGLIGridItem {
    fgiNumber, fgiYear, fgiAge, fgiSalary, fgiPremium, fgiBasicPremium, fgiOptionAPremium, fgiOptionBPremium,
    fgiOptionCPremium, fgiAccumPremium, fgiBasicCoverage, fgiOptionACoverage, fgiOptionBCoverage, fgiOptionCCoverage,
    fgiTotalCoverage, fgiCount
};

class TFEGILGridData : public QAbstractTableModel
{
public:
    explicit TFEGILGridData(QObject* aParent = nullptr) : QAbstractTableModel(aParent) {}

    void SetValues(const TFEGLIYears& aValues);
    TFEGLIYearsDisplayMethod ValuesType() const { return FValuesType; }
    void SetValuesType(TFEGLIYearsDisplayMethod aValue);
    int RecordCount() const { return FDisplayValues.Count(); }
    QVariant GetValue(int aRecord, int aItem) const;

    int rowCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : RecordCount(); }
    int columnCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : fgiCount; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    TFEGLIYears FDisplayValues;
    TFEGLIYearsDisplayMethod FValuesType = fydmShowKeyYears;
};

// One series of the chart: x the ages, y the values in dollars, NaN for an empty point.
struct TFEGLIChartSeries
{
    QString Name;
    bool IsLine = false;
    QVector<double> Ages;
    QVector<double> Values;
};

struct TFEGLIChart
{
    QString Title;
    QString LeftAxisTitle;
    QVector<TFEGLIChartSeries> Series;
};

// The series over the projected years, in the order they are drawn.
TFEGLIChart BuildFEGLIChart(const TFEGLIYears& aYears, TFEGLIInsuranceValue aValueType, bool aIncludeCoverageLine);
