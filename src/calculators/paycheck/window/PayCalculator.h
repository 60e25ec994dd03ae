#pragma once

// The "Paycheck" calculator window: one person's current paycheck beside the
// Quick Max and proposed paychecks, for the client and optionally the
// spouse. It owns the paycheck data module and alone decides which person is
// shown; the input frame sits at the left, the comparison fills the rest,
// and the input frame's problems take the comparison's place while its data
// is not valid. Saving goes through the main window; printing answers the
// print window with the paycheck report set.

#include "calculators/paycheck/PayCalcsFrame.h"
#include "calculators/paycheck/PaycheckDataFrame.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "ui/framework/CalcForm.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TdmEmployer;
class TdmPayPrint;
class TfrmPaycheckNetTaxableSolver;
class TfrmPayFedW4Convert;
class Tfrm1040Analysis;
class TfrmPaycheckCharts;
class TfrmPaycheckProjections;
class TPayConfigMenu;
class TPaySetup;
class TZARQRibbon;

ZARQ_ENUM(TLastShowingPaycheckEditor, lspeMain, lspe1040)

class QFormLayout;

// The federal 1040 options of the print window: three boxes that write the
// paycheck settings at once, offered only while the 1040 analysis shows.
class TPayPrintConfig
{
public:
    explicit TPayPrintConfig(TPaySetup& aSetup) : FSetup(aSetup) {}
    // Adds the "Federal 1040 Report" group to the print options when aInclude1040.
    void PrepareLayout(QFormLayout* aParentGroup, bool aInclude1040);
    QCheckBox* PrintData() const { return FchkPrint1040Data; }
    QCheckBox* PrintOverview() const { return FchkPrint1040Overview; }
    QCheckBox* PrintBrackets() const { return FchkPrint1040Brackets; }

private:
    void CheckBoxClick();

    // The print window's option group owns the boxes; they go with it.
    QPointer<QCheckBox> FchkPrint1040Data;
    QPointer<QCheckBox> FchkPrint1040Overview;
    QPointer<QCheckBox> FchkPrint1040Brackets;
    TPaySetup& FSetup;
};

class TfrmPayCalc : public TCalculateForm
{
    Q_OBJECT
public:
    // aPersons keeps the person rows the paychecks read (the client data
    // module's in the program).
    TfrmPayCalc(QWidget* aOwner, TDBAccess& aDB, TdmEmployer& aEmployers, std::shared_ptr<IPayCalcPersons> aPersons);
    ~TfrmPayCalc() override;

    static const TCalculateFormClassInfo& ClassInfo();
    // Adds the class to the calculator registry once.
    static void Register();

    // Calculator window answers.
    bool LoadClient() override;
    void BeforeSave() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    bool GetDataChanged() const override { return FDataChanged; }
    int GetActiveEmployerFileID() const override;
    QColor GetContextColor() const override { return QColor(255, 128, 0); }
    // The projections' chart options while they show, else the calculator's page.
    QString GetDefaultSetup() const override;
    QString GetReportCaption() const override { return QStringLiteral("Paycheck Analysis"); }
    void EmployerFileChanged(int aEmployerID) override;
    void CustomPlansChanged() override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void GetCapture(TCaptureList& aList) override;

    // Print window answers.
    QString GetReportType() const override { return QStringLiteral("PAYCHECK"); }
    QString GetCoverTitle() const override { return QStringLiteral("Paycheck Analysis Report"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList& aReportCatagories) override;
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    QString DefaultReportIds() const override { return QStringLiteral("1335, 1341, 1359, 1358"); }
    bool PreparePrint() override;
    bool GetHasPrintConfig() const override { return true; }
    void ConfigPrintOptions(QFormLayout* aGroup) override;
    TPayPrintConfig* PrintConfig() const { return FPrintCfg.get(); }
    // Each generation prints the paychecks as they are then.
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    // The report pictures of the paycheck charts, drawn by the charts window.
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;

    // The charts window (made on first use, hidden until "View Charts"),
    // told which paychecks the comparison shows.
    TfrmPaycheckCharts& Charts();
    void ViewCharts();
    // Shows or hides the charts window as "View Charts" is ticked.
    void ShowCharts(bool aShow);

    // The person shown: the projections' or the 1040 view's while it shows,
    // else the one chosen with "Client" and "Spouse".
    TClientSpouse ActivePerson() const;
    TPaycheck& ActivePaycheck() const { return FdmPayCalcs->Paycheck(ActivePerson(), pitCurrent); }
    // The scenario in focus: the 1040 view's proposal while it shows, else the
    // projections' scenario while they show, else the comparison's.
    TPaycheckIllustrationType ActiveIllustration() const;
    // The comparison's two proposals; the current paycheck while the 1040
    // view or the projections show (they compare against it alone).
    TPaycheckIllustrationType SecondIllustration() const;
    TPaycheckIllustrationType ThirdIllustration() const;
    TLastShowingPaycheckEditor LastShowingPaycheckEditor() const { return FLastShowingPaycheckEditor; }
    TdmPayCalc& PayCalcs() const { return *FdmPayCalcs; }
    TdmPayPrint* PayPrint() const { return FdmPayPrint.get(); }
    TframePaycheckData& DataFrame() const { return *FframePayData; }
    TframePayCalcs& CalcsFrame() const { return *FframePayCalcs; }
    // The 1040 view (made on first use) and the switch to it.
    Tfrm1040Analysis& Analysis1040();
    Tfrm1040Analysis* Analysis1040IfMade() const { return Ffrm1040Analysis; }
    void Show1040Analysis();
    bool Showing1040() const;
    // The projections (made on first use) and the switch to them.
    TfrmPaycheckProjections& Projections();
    TfrmPaycheckProjections* ProjectionsIfMade() const { return FfrmProjections; }
    void ShowProjections();
    bool ShowingProjections() const;

    void SelectPerson(TClientSpouse aCS);
    // The active person's stored answers to the state tax year's custom prompts.
    QString StateCustomPromptSection() const;
    void LoadStateCustomPrompts();
    void SaveStateCustomPrompts();
    void AddSpousePaycheck();
    void DeleteSpousePaycheck();
    // The confirmation before the spouse's paycheck goes; tests answer it.
    std::function<QMessageBox::StandardButton(const QString& aText)> AskConfirmation;

    // Whether the tools that need a calculated paycheck are available (an
    // employer and a gross pay above zero); the hidden commands follow it
    // once their windows exist.
    bool PaycheckToolsAllowed() const { return FToolsAllowed; }
    // Whether the comparison is shown (else the list of problems).
    bool CalcsShown() const;
    // The numbered problems shown in the comparison's place.
    QStringList ErrorMessages() const;

    // The net-taxable solver over a copy of the active paycheck; tests answer
    // the dialog through RunNetTaxableDialog (default: modal over a dimmed background).
    void NetTaxableSolver();
    std::function<void(TfrmPaycheckNetTaxableSolver& aDialog)> RunNetTaxableDialog;
    // Moves the active person's paychecks on the pre-2020 W-4 to the 2020
    // form, each keeping its federal withholding per check; a paycheck whose
    // withholding cannot be kept stays on its old form and the adviser is told.
    void ConvertToNewW4();
    // The conversion's question (true: OK); tests answer it.
    std::function<bool(TfrmPayFedW4Convert& aDialog)> RunW4ConvertDialog;
    // A notice to the adviser; tests read it.
    std::function<void(const QString& aText)> ShowNotice;
    // The contribution solver's dialog over a request (true: OK); tests answer it.
    std::function<bool(TContribSolverRequest& aRequest)> RunContribSolver;

    // Header and ribbon controls, by their names.
    QToolButton *btnConfig, *btnAddSpouse, *btnClientActive, *btnSpouseActive;
    QAction *actPaychecks, *actContribSolver, *actDeleteSpouse;
    QAction *act1040Analysis, *actProjection, *actViewCharts, *actNetTaxableSolver, *actConvertW4;
    // The 1040 view's input and calculation pages ("Federal 1040" toolbar).
    QAction *atFed1040Input = nullptr, *atFed1040Calcs = nullptr;
    QMenu* mnuSpouse = nullptr;
    // The configuration menu (built as it opens) and its shortcut Alt+G.
    QMenu* mnuConfig = nullptr;
    QAction* atConfig = nullptr;
    // Fills mnuConfig for the active paycheck; false without a valid employer.
    bool PrepareConfigMenu();
    TZARQRibbon* Ribbon = nullptr;

protected:
    void AfterCreate() override;

private:
    void BuildLayout();
    void BuildRibbon(QVBoxLayout* aLayout);
    QWidget* BuildDataPanel();
    void UpdateSpouseButtons();
    void UpdateDataValidation();
    void UpdateActionStates(bool aEnable);
    void UpdateDataPanelWidth();
    void PaycheckDataChanged();
    void CalcsDataChanged();
    void FederalConfigChanged();
    void UpdateRetireVisiblePrompts();
    void AssignNewEmployerFile(TClientSpouse aCS, int aEmployerID);
    void EmployerRecordChanged();
    void RefreshEditors();
    void ShowPaycheckEditors();

    TPaySetup& FPaySetup;
    TdmEmployer& FEmployers;
    std::shared_ptr<IPayCalcPersons> FPersons;
    std::unique_ptr<TdmPayCalc> FdmPayCalcs;
    std::unique_ptr<TdmPayPrint> FdmPayPrint;
    std::unique_ptr<TPayPrintConfig> FPrintCfg;
    std::unique_ptr<TfrmPaycheckCharts> FfrmCharts;
    // Tells the charts window what the view compares; a hidden one waits
    // unless it is drawn for the report.
    void UpdateCharts(bool aPrinting = false);
    TframePaycheckData* FframePayData = nullptr;
    TframePayCalcs* FframePayCalcs = nullptr;
    Tfrm1040Analysis* Ffrm1040Analysis = nullptr;
    TfrmPaycheckProjections* FfrmProjections = nullptr;
    // Each answers whether the view was showing.
    bool HideProjections();
    bool Hide1040Analysis();
    void HidePaycheckControls();
    QWidget* pnlData = nullptr;
    QScrollArea* sbData = nullptr;
    QSplitter* splDataCalcs = nullptr;
    QStackedWidget* FRight = nullptr;
    QWidget* lctrlErrors = nullptr;
    QVBoxLayout* lgErrorMsgs = nullptr;
    QTimer* trmUpdateDataPanelWidth = nullptr;
    TPayConfigMenu* FConfigMenu = nullptr;
    TClientSpouse FActivePerson = csClient;
    bool FDataChanged = false;
    bool FToolsAllowed = false;
    // The client whose paychecks the data module holds (0: none yet).
    int FLoadedClientID = 0;
    TLastShowingPaycheckEditor FLastShowingPaycheckEditor = lspeMain;
};
