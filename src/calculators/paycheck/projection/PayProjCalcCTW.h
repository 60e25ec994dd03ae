#pragma once

// The cost of waiting: what the account value at retirement and the average
// retirement income lose when the shown paycheck's contribution change waits
// ½ to 5 years, as a grid and as one of its values in a bar chart; it draws
// the cost-of-waiting pictures of the printed reports.

#include "calculators/paycheck/projection/PayProjBaseCalcFrame.h"
#include "foundation/settings/PaySetup.h"

#include <QAbstractTableModel>

class QCustomPlot;
class QCPBars;
class QTimer;
class TBandedGridView;
class TPayPrjoCTWYears;

namespace PayProjCTW {
// The table's cell texts.
class TPayProjAccumDS : public QAbstractTableModel
{
public:
    enum { ColCount = 7 };
    explicit TPayProjAccumDS(const TPayPrjoCTWYears& aYears, QObject* aParent = nullptr);
    void DataChanged();
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    QVariant Value(int aRow, int aItemID) const;

private:
    const TPayPrjoCTWYears& FYears;
};
}  // namespace PayProjCTW

class TframePayProjCalcCTW : public TframePayProjBaseCalc
{
    Q_OBJECT
public:
    TframePayProjCalcCTW(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint, TdmPayCalc* aDMPayCalc);
    static QString PageTitle() { return QStringLiteral("Cost of Waiting"); }
    static constexpr int DefaultDisplayOrder = 3;

    void UpdateDisplay() override;
    bool GetGraphic(TZARQReportGraphic& aRG) override;
    void SkinChanged() override;
    void DrawCTWChart(TCostToWaitDisplayData aDisplay, bool aForReport);

    // The picture names of the reports resolved by the settings; -1 for a name this page does not draw.
    static int GraphicDisplayValue(const QString& aName, const TPaySetup& aSetup);
    static QString AxisTitle(TCostToWaitDisplayData aDisplay, bool aForReport);
    // "%" after at most one decimal.
    static QString PercentText(double aValue);
    // The bar's label: "Today", else at most two decimals.
    static QString BarLabel(double aYears);

    QCustomPlot* chtCTW = nullptr;
    QCPBars* srsCostToWait = nullptr;
    TBandedGridView* grdCostToWait = nullptr;
    PayProjCTW::TPayProjAccumDS* DataSource() const { return FdsCTW; }
    QStringList BarLabels() const { return FBarLabels; }
    QList<double> BarValues() const { return FBarValues; }

protected:
    bool GetIsCTW() const override { return true; }

private:
    PayProjCTW::TPayProjAccumDS* FdsCTW = nullptr;
    QTimer* tmrResetChart = nullptr;
    QStringList FBarLabels;
    QList<double> FBarValues;
};
