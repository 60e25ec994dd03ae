#pragma once

// The rows behind the Roth Conversion page's two grids: the year-by-year
// values of both futures, and the four-row comparison of today and the
// distribution date. Display text is formatted, the edit role holds the
// amount, so footers can add the column.

#include <QAbstractTableModel>

class TRothAnalysisTimes;
class TRothAnlaysisCalc;

class TConvertGridData : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn {
        gcDate, gcNonConvIRABalance, gcNonConvIRARMD, gcNonConvNonQualBalance, gcConvIRABalance, gcConverted,
        gcConvTaxation, gcConvIRARMD, gcConvNonQualBalance, gcRothBalance, gcColumnCount
    };

    // Not owned; null shows no rows.
    void SetData(TRothAnalysisTimes* aData);
    TRothAnalysisTimes* Data() const { return FData; }
    // "$,0.00;($,0.00)" with pennies, else "$,0;($,0)".
    void SetShowPennies(bool aValue);
    bool ShowPennies() const { return FShowPennies; }
    QString Money(double aValue) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;

private:
    TRothAnalysisTimes* FData = nullptr;
    bool FShowPennies = false;
};

class TRothOverviewData : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRothOverviewData(const TRothAnlaysisCalc& aCalcs) : FCalcs(aCalcs) {}
    // Re-reads the model's figures.
    void Refresh();
    // "%.0m" of the column's total (1 to 4); "N/A" while the page loads.
    QString TotalText(int aColumn, bool aLoading) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;

private:
    const TRothAnlaysisCalc& FCalcs;
};
