#pragma once

// The Taxation page's comparison of the traditional and the proposed
// (bracket-sensitive) distribution methods: the projection run once each
// way, the results side by side, the second run leaving the analysis with
// its own settings' results.

#include "gap/savings/TaxCalcBaseTaxFrame.h"
#include "foundation/types/Currency.h"
#include "model/tax/retirement/RetireTaxBrackets.h"

#include <QAbstractTableModel>
#include <QVariant>
#include <vector>

class QTableView;

// The results of one method.
class TRetireTaxMethodValues
{
public:
    explicit TRetireTaxMethodValues(const QString& aName) : FTaxMethodName(aName) {}
    void Clear();
    // From the calculation just run.
    void FillMethodValues(TRetireCalcs& aCalcs);

    QString FIncomeYears;
    Currency FTaxesPaid;
    Currency FNetIncome;
    Currency FAfterTaxShortfall;
    QString FTaxMethodName;
    QString FFirstShortfallDate;
    Currency FGrossIncome;
    TTaxBracketTiers FIncomeTaxTiers;
    TShortfallBrackets FShortfallBrackets;
    double FPercentFunded = 0;
    Currency FLifeExpectBalanceCapitalGains;
    Currency FLifeExpectBalanceAfterTax;
    Currency FLifeExpectBalancePreTax;
    double FPercentTaxed = 0;
};

// Two records (traditional, proposed) of items: twelve fixed, then the rates
// and brackets of both methods merged.
class TRetireTaxDataSource
{
public:
    TRetireTaxDataSource() : FTraditional(QStringLiteral("Traditional")), FProposed(QStringLiteral("Proposed")) {}
    void Clear();
    int GetRecordCount() const { return 2; }
    QVariant GetValue(int aRecord, int aItem) const;
    void UpdateTierList();

    std::vector<double> FShortfallBrackets;
    TRetireTaxMethodValues FTraditional;
    TRetireTaxMethodValues FProposed;
    std::vector<double> FIncomeTaxTiers;
};

enum TRetireTaxEditor { eriPlain, eriText, eriDate, eriPercent, eriDollar };

// One row of the transposed grid: a category heading (Item -1) or a value row.
struct TRetireTaxCompareRow
{
    QString Category;
    QString Caption;
    int Item = -1;
    TRetireTaxEditor Editor = eriPlain;
};

// The grid's rows over the data source: a column per method.
class TRetireTaxCompareModel : public QAbstractTableModel
{
public:
    TRetireTaxCompareModel(TRetireTaxDataSource& aSource, QObject* aParent) : QAbstractTableModel(aParent), FSource(aSource) {}
    void SetRows(std::vector<TRetireTaxCompareRow> aRows);
    const std::vector<TRetireTaxCompareRow>& Rows() const { return FRows; }
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    // The text a cell shows.
    QString CellText(int aRow, int aRecord) const;

private:
    TRetireTaxDataSource& FSource;
    std::vector<TRetireTaxCompareRow> FRows;
};

class TframeTaxMethodComparison : public TframeBaseRetireTaxation
{
    Q_OBJECT
public:
    TframeTaxMethodComparison(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs);
    static TframeBaseRetireTaxationClass ClassInfo();

    QString GetChartName() const override { return {}; }
    QString GetImageResName() const override { return QStringLiteral("BALANCE_128"); }
    void SetThumbnailView(bool) override {}
    void UpdateDisplay() override;
    bool GetImage(const QString& aChartName, const QSize& aSize, QPicture* aPicture, QPixmap* aPixmap,
                  bool aSimple) override;

    const TRetireTaxDataSource& DataSource() const { return FDataSource; }
    const TRetireTaxCompareModel& Model() const { return *FModel; }
    // Rows made by the last update, after the twelve fixed ones.
    int ExcessRowCount() const { return FExcessRows; }
    // The proposed pass failed: the grid holds no results.
    bool Invalid() const { return FInvalid; }
    QString Message() const { return FMessage; }

private:
    TRetireTaxDataSource FDataSource;
    TRetireTaxCompareModel* FModel = nullptr;
    QTableView* FvgrdDistMethods = nullptr;
    class QLabel* FlblMessage = nullptr;
    int FExcessRows = 0;
    bool FUpdating = false;
    bool FInvalid = false;
    QString FMessage;
};

void RegisterTaxMethodComparisonFrame();
