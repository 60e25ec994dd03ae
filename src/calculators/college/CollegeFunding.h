#pragma once

// "College Funding": the family's assumptions and students on "Data Entry",
// the recommended monthly savings, the wait scenario and the cash flows on
// "Calculations".

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TCollegeFundingCalc;
class TCollegeStudent;
class TDBAccess;
class TdmCollegeFunding;
class TCollegeFundingReport;
class TframeBaseCollegeFundingCalc;
struct TframeCollegeFundingCalcClass;

using TCollegeClientSource = TCalcClientSource;

class TfrmChildCollegeFunding : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildCollegeFunding(QWidget* aOwner = nullptr, const TCollegeClientSource* aSource = nullptr);
    ~TfrmChildCollegeFunding() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("College"); }
    QString GetCoverTitle() const override { return QStringLiteral("College Funding Report"); }
    QString GetReportCaption() const override { return QStringLiteral("College Funding"); }
    QString DefaultReportIds() const override { return QStringLiteral("1306"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override;
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetDataChanged() const override { return FDataModified; }
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override { FDataModified = false; }
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;

    TCollegeFundingCalc& Calc() { return *FCollegeFunding; }
    // The Calculations tab: computes and shows the results.
    void ShowCalculations();
    void AddStudent();
    void DeleteStudent();
    // False with the reason when the name is empty or already used.
    bool RenameStudent(const QString& aName, QString* aProblem = nullptr);
    void SelectStudent(int aIndex);

    QTabWidget* tabMain;
    QTabWidget* tabCalcs;
    QDoubleSpinBox* edCOLA;
    QDoubleSpinBox* edRateOfReturn;
    QComboBox* cbExpenseMethod;
    QComboBox* cbCostConfig;
    QDoubleSpinBox* edBalance;
    QDoubleSpinBox* edMonthlySavings;
    QDoubleSpinBox* edAnnIncSavings;
    QComboBox* cbAnnIncMonth;
    QListWidget* lstStudents;
    QPushButton* btnAddStudent;
    QPushButton* btnDeleteStudent;
    QLineEdit* edStudentName;
    QDateEdit* edDOB;
    QDateEdit* edEnrollment;
    QSpinBox* edYears;
    QComboBox* cbStudentCostMethod;
    QComboBox* cbCollegeType;
    QDoubleSpinBox* edAnnualCost;
    QSpinBox* edPercentToPay;
    QDoubleSpinBox* edCurrentSavings;
    QLabel* lblCurrentAge;
    QLabel* lblAgeAtEntry;
    QLabel* lblYearsUntil;
    QLabel* lblStudentErrors;
    // The result page of class T, null without one.
    template <class T>
    T* Page() const
    {
        for (const TCalcPage& p : FPages)
            if (auto* page = dynamic_cast<T*>(p.Page))
                return page;
        return nullptr;
    }
    TCollegeFundingReport& Report() { return *FReport; }

private:
    void BuildLayout();
    void FillCollegeTypes();
    void ShowAssumptions();
    void StoreAssumptions();
    void ShowStudent();
    void StoreStudent();
    void UpdateEnabled();
    TCollegeStudent* ActiveStudent() const;

    struct TCalcPage
    {
        const TframeCollegeFundingCalcClass* Class;
        TframeBaseCollegeFundingCalc* Page;
    };
    std::vector<TCalcPage> FPages;
    TCollegeClientSource FSource;
    std::unique_ptr<TCollegeFundingCalc> FCollegeFunding;
    std::unique_ptr<TdmCollegeFunding> FdmData;
    std::unique_ptr<TCollegeFundingReport> FReport;
    int FLoading = 0;
    bool FDataModified = false;
};

// The four result pages in the page list; safe to call again.
void RegisterCollegeFundingPages();
void RegisterCollegeFundingCalculator();
