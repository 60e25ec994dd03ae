#pragma once

// The stored history of the TSP fund returns: a grid of monthly or yearly
// returns over a chosen range, a chart of those returns and one of the
// historical averages over fixed horizons. The footer compounds each fund's
// returns over the rows shown. The window changes no data; it can export the
// grid and import a history file into the settings.

#include "ui/framework/ZARQBaseForm.h"

#include <QString>
#include <vector>

class QComboBox;
class QCustomPlot;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class TTSPHistoricalData;
class TTSPValues;
class TZARQGridView;

enum TTSPDataType { tspdtMonthly, tspdtAnnual };

class TfrmTSPHistoricalValues : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmTSPHistoricalValues(QWidget* aOwner, TTSPHistoricalData* aData = nullptr);
    ~TfrmTSPHistoricalValues() override;

    // Shows the data type and range the controls choose.
    void RefreshData();
    // The compounded yearly return (percent) of the rates, monthly ones raised to a year.
    static double CompoundedReturn(const std::vector<double>& aRates, bool aMonthly);
    // Asks for a file and imports it; the error text goes to OnError (a message box unless set).
    void ImportFile(const QString& aFileName);

    TTSPDataType DataType() const;
    QRadioButton* MonthlyButton() const { return FMonthly; }
    QRadioButton* AnnualButton() const { return FAnnual; }
    QComboBox* RangeBox() const { return FRange; }
    TZARQGridView* Grid() const { return FGrid; }
    QStandardItemModel* Model() const { return FModel; }
    QCustomPlot* ValuesChart() const { return FValuesChart; }
    QCustomPlot* AveragesChart() const { return FAveragesChart; }
    // The footer texts of G, F, C, S and I.
    QStringList FooterTexts() const;
    std::function<void(const QString& aTitle, const QString& aText)> OnError;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void FillRange();
    void FillCharts(const std::vector<const TTSPValues*>& aRows);
    void SaveSeriesStates(QCustomPlot& aChart, std::vector<bool>& aStates);

    TTSPHistoricalData* FTSPData;
    bool FLoading = false;
    TTSPDataType FLastDataType = tspdtMonthly;
    bool FAssignedDataRange = false;
    int FMonthlyViewIdx = -1;
    int FAnnualViewIdx = -1;
    std::vector<bool> FValueStates, FAverageStates;
    QRadioButton* FMonthly = nullptr;
    QRadioButton* FAnnual = nullptr;
    QComboBox* FRange = nullptr;
    TZARQGridView* FGrid = nullptr;
    QStandardItemModel* FModel = nullptr;
    QLabel* FFooter = nullptr;
    QStringList FFooterTexts;
    QCustomPlot* FValuesChart = nullptr;
    QCustomPlot* FAveragesChart = nullptr;
};
