#pragma once

// The MAC windows: the calculator window, its results window and the editor
// of the client's unused 457 contributions.

#include "calculators/common/EnteredDate.h"
#include "ui/framework/CalcForm.h"

#include <QDate>
#include <QDialog>

#include "database/master/PensionPlanChoices.h"
#include "model/accounts/EmploymentHistory.h"
#include "platform/firebird/FBRowSetGuard.h"

#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QRadioButton;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TDBAccess;
class TMEA457HistoricComps;
class TMEAInputClass;
class TMEASetup;
class TdmMEA;

// "Unused 457 Contributions": the year-by-year 457 history.
class TfrmMEAUnused457Contrib : public QDialog
{
    Q_OBJECT
public:
    TfrmMEAUnused457Contrib(QWidget* aOwner, int aStart457Year, int aMEAYear);
    ~TfrmMEAUnused457Contrib() override;
    void LoadFromText(const QString& aText);
    QString SaveToText() const;
    double TotalUnused() const;
    int Start457Year() const;
    TMEA457HistoricComps& History() { return *FHistory; }
    // Sets a cell as the user would: column 2 compensation, 3 contribution.
    void SetCell(int aRow, int aColumn, double aValue);
    QTableWidget* Grid() const { return FGrid; }

private:
    void UpdateFirstYear();
    void Fill();

    int FLastYear;
    std::unique_ptr<TMEA457HistoricComps> FHistory;
    QSpinBox* FFirstYear = nullptr;
    QTableWidget* FGrid = nullptr;
    QLabel* FTotal = nullptr;
    bool FFilling = false;
};

// The client's acknowledgement the results window shows: five lines, the
// second and fourth empty.
QString MEAResultsDisclaimer();

// "MAC Calculations": the year's results.
class TfrmMEACalculate : public QDialog
{
    Q_OBJECT
public:
    TfrmMEACalculate(QWidget* aOwner, TdmMEA& aData, bool aHas403b, bool aHas457, bool aFour57CatchUp);
    bool PrintReport() const { return FPrintReport; }
    QString Value(const QString& aObjectName) const;

private:
    bool FPrintReport = false;
};

struct TMEAClientSource
{
    TDBAccess* DB = nullptr;
    std::function<int()> ClientID;
    // The date of birth the window shows and calculates with.
    std::function<double()> ReadDOB;
    // The record's own, 0 without one; unset: ReadDOB's.
    std::function<double()> ReadStoredDOB;
    std::function<void(double)> WriteDOB;
    std::function<double()> ReadIncome;
    std::function<void(double)> WriteIncome;
    std::function<double()> ReadDOE;
    std::function<void(double)> WriteDOE;
    std::function<int()> RetireAge;
    // The client's retirement plan and the person whose employment periods are kept.
    std::function<int()> ReadPlanID;
    std::function<int()> PersonID;
    std::function<void(int)> WritePlanID;
    // The plans the client may have, federal plans included.
    std::function<QList<TPlanChoiceItem>()> PlanChoices;
};

class TfrmChildMEA : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmChildMEA(QWidget* aOwner = nullptr, const TMEAClientSource* aSource = nullptr);
    ~TfrmChildMEA() override;
    static const TCalculateFormClassInfo& ClassInfo();
    static constexpr int HelpContext = 1067;

    // Shows a modal window; tests answer in its place.
    using TDialogHook = std::function<int(QDialog& aDialog)>;
    static TDialogHook& DialogHook();
    using TMessageHook = std::function<void(const QString& aText)>;
    static TMessageHook& MessageHook();
    // Shows an error under its caption; when unset, MessageHook takes the
    // text, and without either a message box shows it.
    using TErrorHook = std::function<void(const QString& aCaption, const QString& aText)>;
    static TErrorHook& ErrorHook();
    // Asks a Yes/No question; true for Yes.
    using TQuestionHook = std::function<bool(const QString& aText)>;
    static TQuestionHook& QuestionHook();

    QString GetReportType() const override { return QStringLiteral("2002MAC"); }
    QString GetCoverTitle() const override { return QStringLiteral("Maximum Allowable Contribution Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Maximum Allowable Contribution"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString& aReportName,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1189, 1190, 1411"); }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetHeaderCanMinimize() const override { return false; }
    QString GetDefaultSetup() const override { return QStringLiteral("MAC"); }
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;
    void PensionPlanListChanged() override;
    void CustomPlansChanged() override { PensionPlanListChanged(); }

    TdmMEA& DataModule() { return *FdmMEA; }
    TMEAInputClass& Input() { return *FMEAInput; }
    // Runs the worksheets; false (with the message shown) on bad input.
    bool CalculateMEA();
    // The first input the worksheets cannot take ("Invalid Date of Birth",
    // "Invalid Year for MEA Calculation"), with its editor; empty when none.
    std::pair<QString, QWidget*> InputError() const;
    void EditUnused457();
    // The employment periods behind the years of service; false when cancelled.
    bool EditYearsOfService();
    const TEmploymentHistory& EmploymentHistory() const { return FHistory; }
    // Chooses the client's retirement plan as the adviser would; false when
    // the list does not offer it.
    bool SelectRetirementPlan(int aPlanID);

private:
    void BuildLayout();
    void ReadInputs();
    void EditorLeft(QObject* aSender);
    void UpdateDisplay();
    // The money editors stored one to one in the row, with their columns.
    void ForEachMoneyEditor(const std::function<void(QDoubleSpinBox* aEditor, const QString& aColumn)>& aDo) const;

    void LoadHistory();
    // Stores FHistory as the client's employment and plan periods, both or
    // neither; false, with the message shown, when another session stored
    // periods since they were read.
    bool StoreHistory();
    void FillPlanChoices();
    // The employer's two editors of a plan (0 the optional 403(b), 1 the 457(b)).
    bool ERMatched(int aPlan) const;
    void ERMatchClicked(int aPlan, bool aYes);
    void ERShowMatchMode(int aPlan);
    void DOELeft();
    // The date of employment typed; 0 for none.
    TDateTime EditorDOE() const;
    // The date of birth typed; 0 for none.
    TDateTime EditorDOB() const;
    void ShowDOB(TDateTime aDOB);
    // Shows the error with the editor it names in view and focused.
    void ShowInputError(const QString& aCaption, const QString& aText, QWidget* aEditor);
    void ShowDOE(TDateTime aDOE);
    bool DOEShown() const;
    // Keeps the date of employment between age 15 and the latest allowed by
    // the date of birth the editor shows; without one, the editor's own range.
    void CheckDOERange();
    // The dates of employment the years-of-service editor offers.
    std::pair<TDateTime, TDateTime> EmploymentDateRange() const;
    // "Will the Employer Contribute to the Client's 403(b) Plan This Year?"
    bool ERContributes() const;
    void FringeClicked(bool aYes);

    TMEAClientSource FSource;
    TEnteredDate FDOBEntered;
    // The client's employment periods as stored, or as edited since a store
    // was refused.
    TEmploymentHistory FHistory;
    // The client's stored periods of both kinds as last read or written: a
    // store writes only over these.
    TFBRowSetGuard FStoredEmployment;
    TFBRowSetGuard FStoredPlan;
    TMEASetup& FSetup;
    std::unique_ptr<TdmMEA> FdmMEA;
    std::unique_ptr<TMEAInputClass> FMEAInput;
    int FLoading = 1;

    QTabWidget* FPages = nullptr;
    QDateEdit* FDOB = nullptr;
    QSpinBox* FNormalRetireAge = nullptr;
    QSpinBox* FMEAYear = nullptr;
    QDoubleSpinBox* FGrossIncome = nullptr;
    QComboBox* FCalcType = nullptr;
    QCheckBox* FNonProfit = nullptr;
    QCheckBox* FAllow15Year = nullptr;
    QCheckBox* FDoubleUp = nullptr;
    QCheckBox* FFour57CatchUp = nullptr;
    QLabel* FDoubleUpYears = nullptr;
    QDoubleSpinBox* FUnused457 = nullptr;
    QCheckBox* FCalcYOS = nullptr;
    QRadioButton* FFullTime = nullptr;
    QRadioButton* FPartTime = nullptr;
    QWidget* FRetireSystemPage = nullptr;
    QWidget* F402gPage = nullptr;
    QComboBox* FRetirePlan = nullptr;
    QFormLayout* FServiceForm = nullptr;
    QFormLayout* FSystemForm = nullptr;
    QGroupBox* FEmploymentStatus = nullptr;
    QWidget* FDOERow = nullptr;
    QLabel* FYOSCaption = nullptr;
    QLabel* FYOSLabel = nullptr;
    QGroupBox* FPlanContribGroup = nullptr;
    QLabel* FPlanContribDescrip = nullptr;
    QDoubleSpinBox* FPartTimeRate = nullptr;
    QDateEdit* FDOE = nullptr;
    // The date of employment editor's range without a date of birth.
    QDate FDOEFirst, FDOELast;
    QPushButton* FEditYOS = nullptr;
    QDoubleSpinBox* FYOS = nullptr;
    QDoubleSpinBox* FPreTaxYOS = nullptr;
    QDoubleSpinBox* FOwnerDC = nullptr;
    QDoubleSpinBox* FBenefitPkg = nullptr;
    QDoubleSpinBox* FPriorExcess = nullptr;
    QDoubleSpinBox* FPrior403b = nullptr;
    QDoubleSpinBox* FPrior401k = nullptr;
    QDoubleSpinBox* FPrior457 = nullptr;
    QDoubleSpinBox* FPriorOther = nullptr;
    QGroupBox* FEEContribs = nullptr;
    QLabel* FEECaption = nullptr;
    QLabel* FEERowLabel[4] = {};
    QDoubleSpinBox* FEEDollar[4] = {};
    QDoubleSpinBox* FEEPercent[4] = {};
    QGroupBox* FDateAgeGroup = nullptr;
    QFormLayout* FDateAgeForm = nullptr;
    QLabel* FAgeAtYearEnd = nullptr;
    QLabel* FYearsUntilRetire = nullptr;
    QLabel* FRetireYear = nullptr;
    QGroupBox* FERGroup[2] = {};
    QRadioButton* FERMatchNo[2] = {};
    QRadioButton* FERMatchYes[2] = {};
    QLabel* FERFirstCaption[2] = {};
    QLabel* FERSecondCaption[2] = {};
    QDoubleSpinBox* FERFirst[2] = {};
    QDoubleSpinBox* FERSecond[2] = {};
    QGroupBox* FERContribs = nullptr;
    QFormLayout* FClientForm = nullptr;
    QFormLayout* FFour57Form = nullptr;
    QWidget* FUnused457Row = nullptr;
    QGroupBox* FDoubleUpRuleGroup = nullptr;
    QLabel* FDoubleUpRule = nullptr;
    QLabel* FHistoricLimits = nullptr;
    QFormLayout* FFringeForm = nullptr;
    QRadioButton* FFringeNo = nullptr;
    QRadioButton* FFringeYes = nullptr;
    QDoubleSpinBox* FFringeAmount = nullptr;
    QGroupBox* FPriorYearsGroup = nullptr;
    QFormLayout* FPriorYearsForm = nullptr;
    QLabel* FPriorYearsCaption = nullptr;
};

void RegisterMACCalculator();
