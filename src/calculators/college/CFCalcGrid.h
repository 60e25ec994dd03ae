#pragma once

// The college funding cash flows by month or by year: the expense, then the
// deposits and balances of the current and the proposed plans (the plan that
// waits a year is answered but not shown), with their export.

#include "calculators/college/CFBaseCalc.h"
#include "calculators/college/SetupCollege.h"

#include <QAbstractTableModel>

#include <functional>

class QRadioButton;
class QPushButton;
class TBandedGridView;

class TCollegeCashFlowDataSource : public QAbstractTableModel
{
public:
    TCollegeCashFlowDataSource(const TCollegeFundingCalc& aCalcs, QObject* aParent = nullptr);
    TCollegeGridDataType ValueType() const { return FValueType; }
    void SetValueType(TCollegeGridDataType aType);
    // Row count and cells by column position: the date text, then the money
    // of the expense, the current, proposed and waiting deposits and balances.
    int GetRecordCount() const;
    QVariant GetValue(int aRecord, int aColumn) const;
    void Refresh();

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TCollegeFundingCalc& FCalcs;
    TCollegeGridDataType FValueType = ccftMonthly;
};

class TframeCollegeGrid : public TframeBaseCollegeFundingCalc
{
    Q_OBJECT
public:
    TframeCollegeGrid(QWidget* aOwner, const TCollegeFundingCalc& aCalcs);
    ~TframeCollegeGrid() override;
    static const TframeCollegeFundingCalcClass& Class();
    void InitControls() override;
    void UpdateControls() override;
    void PreparePrint(TCollegeFundingReport& aReport) override;

    TCollegeGridDataType GridData() const;
    QRadioButton* MonthlyValues() const { return rbMonthly; }
    QRadioButton* AnnualValues() const { return rbAnnual; }
    TBandedGridView* Grid() const { return grdCashFlow; }
    TCollegeCashFlowDataSource& DataSource() const { return *FDataSource; }
    // Asks for the file and writes the shown columns; false when nothing was written.
    bool ExportData();
    // Where "Export Data" writes: asks the adviser unless a test sets it.
    using TFileNameHook = std::function<QString(QWidget* aParent, const QString& aTitle)>;
    static TFileNameHook& FileNameHook();

private:
    TCollegeCashFlowDataSource* FDataSource = nullptr;
    QRadioButton* rbMonthly = nullptr;
    QRadioButton* rbAnnual = nullptr;
    QPushButton* btnExport = nullptr;
    TBandedGridView* grdCashFlow = nullptr;
};
