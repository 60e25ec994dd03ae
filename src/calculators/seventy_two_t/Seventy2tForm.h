#pragma once

// "72(t)": the calculator window of substantially equal periodic payments for
// the loaded client, with the bar chart of the three methods and the history
// of the published rates.

#include "calculators/common/EnteredDate.h"
#include "calculators/common/SharedClientDOB.h"
#include "ui/framework/CalcForm.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QCustomPlot;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TDBAccess;
class T72Rate;
class T72tSetup;
class TSeventy2Calc;
class Tdm72t;

// Where the window reads and writes the client's own record.
struct T72tClientSource
{
    TDBAccess* DB = nullptr;
    std::function<int()> ClientID;
    // The date of birth the window shows and calculates with.
    std::function<double()> ReadDOB;
    // The record's own, 0 without one; unset: ReadDOB's.
    std::function<double()> ReadStoredDOB;
    std::function<void(double)> WriteDOB;
};

class TfrmChild72t : public TCalculateForm
{
    Q_OBJECT
public:
    // Without aSource the open client of the client data module.
    explicit TfrmChild72t(QWidget* aOwner = nullptr, const T72tClientSource* aSource = nullptr);
    ~TfrmChild72t() override;
    static const TCalculateFormClassInfo& ClassInfo();

    // Fetches the rate list from the rate service into aRates; false with
    // aError set when it cannot. Unset: no service is configured.
    using TRateDownloader = std::function<bool(std::vector<T72Rate>& aRates, QString& aError)>;
    static TRateDownloader& RateDownloader();
    // Shows an error message; tests replace the modal box.
    using TMessageHook = std::function<void(const QString& aCaption, const QString& aText)>;
    static TMessageHook& MessageHook();

    QString GetReportType() const override { return QStringLiteral("72T"); }
    QString GetCoverTitle() const override { return QStringLiteral("72(t) Report"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1152"); }
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    QString GetDefaultSetup() const override { return QStringLiteral("72(t)"); }
    static constexpr int HelpContext = 1000;
    static constexpr int InputHelpContext = 26300;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;

    TSeventy2Calc& Calc() { return *FSeventy2Calc; }
    Tdm72t& DataModule() { return *Fdm72t; }
    // The published-rates page, when it is an https address.
    bool OpenLink();
    void FetchCurrentRate();
    // Runs the pending display update now.
    void UpdateDisplay();

private:
    void BuildInputs(QWidget* aParent);
    void EditorLeft();
    void AssignCalcInputs();
    void UpdateRateHistory();
    void MethodClicked();
    bool DownloadRates();

    T72tClientSource FSource;
    // The record's date of birth, to put back on cancel.
    TSharedClientDOB FClientDOB;
    TEnteredDate FDOBEntered;
    T72tSetup& F72Setup;
    std::unique_ptr<Tdm72t> Fdm72t;
    std::unique_ptr<TSeventy2Calc> FSeventy2Calc;
    bool FLoading = true;
    QTimer* FUpdateTimer = nullptr;

    QDateEdit* FDOB = nullptr;
    QDoubleSpinBox* FIntRate = nullptr;
    QPushButton* FGetRate = nullptr;
    QRadioButton* FIncome = nullptr;
    QRadioButton* FBalance = nullptr;
    QDoubleSpinBox* FActValue = nullptr;
    QDoubleSpinBox* FDistValue = nullptr;
    QDoubleSpinBox* FIncomeRequired = nullptr;
    QLabel* FActValueLabel = nullptr;
    QLabel* FDistValueLabel = nullptr;
    QLabel* FIncomeLabel = nullptr;
    QLabel* FCalcsHeader = nullptr;
    QLabel* FAnnuityFactor = nullptr;
    QLabel* FLifeExpect = nullptr;
    QLabel* FAnnuitize = nullptr;
    QLabel* FAmortize = nullptr;
    QLabel* FDivLife = nullptr;
    QLabel* FRateNote = nullptr;
    QLabel* FLink = nullptr;
    QTabWidget* FPages = nullptr;
    QCustomPlot* FChart = nullptr;
    QCustomPlot* FHistoryChart = nullptr;
    QCheckBox* FAllYears = nullptr;
    QSpinBox* FChartYears = nullptr;
};

// Adds the window and the "72t" settings to the registries; once at start-up.
void Register72tCalculator();
