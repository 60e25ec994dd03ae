#pragma once

// The editor of one person's current paycheck: employer file, dates, pay,
// Section 125 and plan deposits, W-4 and state withholding entries, local
// taxes, Roth deposits and after-tax deductions. Rows show only when the
// employer file uses them; every change goes into the current paycheck and is
// announced with OnDataChanged.

#include "calculators/paycheck/PayBaseDataFrame.h"

#include <QPair>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TEmployerLocalTax;
class TfrmCustomGUIPrompts;
class TfrmPayContribMethod;
class TPromptLayoutGroup;
class TfrmSummerPay;
class TEmployerSetup;
class TZARQDateEdit;
class TZARQNumberEdit;

ZARQ_ENUM(TQualifiedPlanPromptConfig, qppcTSA, qppcTSARoth, qppc457, qppc457Roth)

using TEmployerFileRequestEvent = std::function<void(QObject* aSender, TClientSpouse aPerson, int aEmployerID)>;

// One caption and editor line of a frame.
struct TPayRow
{
    QWidget* Row = nullptr;
    QLabel* Caption = nullptr;
    QWidget* Editor = nullptr;
    bool Shown() const { return Row && !Row->isHidden(); }
};

class TframePaycheckData : public TframePayBaseDataFrame
{
    Q_OBJECT
public:
    TframePaycheckData(QWidget* aOwner, const TPaycheckCalcs& aPaychecks);
    ~TframePaycheckData() override;

    TFrameNotify OnEditEmployer;
    TEmployerFileRequestEvent OnAssignNewEmployerFile;
    TFrameNotify OnRetireFundsChanged;
    TFrameNotify OnFederalConfigChanged;
    // The owner loads the state prompt editor's values from, or stores them
    // into, the active person's stored answers.
    TFrameNotify OnLoadStateCustomPromptData;
    TFrameNotify OnSaveStateCustomPromptData;
    // The editor of the state tax year's custom prompts (hidden without any).
    TfrmCustomGUIPrompts* StateCustomPrompts() const { return FfrmStateCustomPrompts; }
    TPromptLayoutGroup* StateCustomPromptsGroup() const { return FStatePromptsGroup; }
    // Where the employer list comes from (the process-wide employer module unless set).
    std::function<QList<QPair<int, QString>>()> EmployerNames;

    // Shows the summer pay dialog modally; tests answer it themselves.
    std::function<int(TfrmSummerPay& aDialog)> RunSummerPayDialog;
    // The contribution-method pop-up under aEditor for one deposit line.
    void ShowContribMethod(QWidget* aEditor, TQualifiedPlanPromptConfig aLine);
    TfrmPayContribMethod* ContribMethodForm() const { return FfrmContribMethod; }
    void EditSummerPay();

    int EmployerID() const;
    bool HasValidEmployer() const;
    int RequiredWidth() const;

    void AssignToEditors() override;
    void LoadClient();
    void SaveClient() { ReadEditors(); }
    bool DataValid(QStringList* aStrs) const;
    void EmployerListChanged();
    void EmployerFileChanged() override;
    using TframePayBaseDataFrame::EmployerFileChanged;
    void FederalConfigChanged(bool aCallNotifier);
    void UpdateControls() { UpdateVisiblePrompts(); }
    void UpdateVisiblePrompts() override;
    void UpdateFederalTaxPrompts();
    void UpdateStatePrompts();
    void UpdateRetireVisiblePrompts();
    void UpdateBanding();
    void UpdateDOERange();
    int ResolveEmployerID(int aID) const;

    // The editors, by the row they edit.
    QComboBox* cbEmployer;
    QToolButton* btnEditEmployer;
    TZARQDateEdit* deDOB;
    TZARQDateEdit* deDOE;
    TZARQNumberEdit *curIncome, *curAddIncome, *curSec125;
    QComboBox* cbSummerPay;
    QToolButton *btnSec125Items, *btnAfterTaxItems;
    QToolButton* btnSummerPay;
    TZARQNumberEdit *curTSADollar, *curTSAPercent, *cur457Dollar, *cur457Percent;
    TZARQNumberEdit *curPensionDollar, *curPensionPercent;
    QCheckBox *chkPre2020W4, *chkMultipleJobs;
    QComboBox* cbFedStatus;
    TZARQNumberEdit *spnFedAllow, *curFedAddDeduct, *curFedAddTax;
    QComboBox* cbStateStatus;
    TZARQNumberEdit *spnStateAllow, *spnStateAddAllow, *curStateAddTax;
    TZARQNumberEdit *curRothTSADollar, *curRothTSAPercent, *curRoth457Dollar, *curRoth457Percent;
    TZARQNumberEdit* curAfterTax;

    TPayRow rowEmployer, rowDOB, rowDOE, rowIncome, rowAddIncome, rowSummerPay, rowSec125;
    TPayRow rowTSADollar, rowTSAPercent, row457Dollar, row457Percent, rowPensionDollar, rowPensionPercent;
    TPayRow rowPre2020W4, rowMultipleJobs, rowFedStatus, rowFedAllow, rowFedAddDeduct, rowFedAddTax;
    TPayRow rowStateStatus, rowStateAllow, rowStateAddAllow, rowStateAddTax;
    TPayRow rowRothTSADollar, rowRothTSAPercent, rowRoth457Dollar, rowRoth457Percent, rowAfterTax;
    QLabel *lblIncomesHeader, *lblPreTaxHeader, *lblRetireHeader, *lblRothHeader;
    QWidget *lgEmployer, *lgIncomes, *lgSummerPay, *lgPreTax, *lgRetire, *lgFederal, *lgState, *lgLocal, *lgRoth,
        *lgAfterTax;

    struct TPaycheckLocalTaxItem
    {
        TZARQNumberEdit* Editor = nullptr;
        QString TaxName;
        const TEmployerLocalTax* LocalTax = nullptr;
    };
    const std::vector<TPaycheckLocalTaxItem>& LocalTaxEditors() const { return FLocalTaxEditors; }
    // Whether the no-employer callout is due (its timer runs).
    bool CalloutPending() const;

protected:
    void DoDataChanged() override;
    void AfterCreate() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QWidget* NewGroup(const QString& aHeader, QLabel** aHeaderLabel = nullptr);
    TPayRow AddRow(QWidget* aGroup, const QString& aCaption, QWidget* aEditor, QWidget* aButton = nullptr);
    TZARQNumberEdit* NewMoney(double aMin, double aMax, int aWidth);
    TZARQNumberEdit* NewPercent(int aWidth);
    TZARQNumberEdit* NewSpin();
    void ReadEditors();
    void UpdateLocalTaxEditors();
    bool RequiresDOE(const TEmployer& aEmployer) const;
    void EditorExit();
    void ShowNoEmployerCallout();
    void SetStatusText(QComboBox& aCombo, const TTaxYear* aYear, const QString& aAbbr);
    void UpdateStateCustomPrompts(const TTaxYear* aYear);
    void StateCustomPromptsChanged();

    TPayContribConfig LineConfig(TQualifiedPlanPromptConfig aLine) const;
    void ContribMethodChanged();

    TEmployerSetup& FSetupEmployer;
    TfrmPayContribMethod* FfrmContribMethod = nullptr;
    TQualifiedPlanPromptConfig FPromptContribConfig = qppcTSA;
    std::vector<TPaycheckLocalTaxItem> FLocalTaxEditors;
    const TTaxYear* FLastStateTaxYear = nullptr;
    TPromptLayoutGroup* FStatePromptsGroup = nullptr;
    TfrmCustomGUIPrompts* FfrmStateCustomPrompts = nullptr;
    int FLoadingStatePrompts = 0;
    const TTaxYear* FLastFedTaxYear = nullptr;
    bool FLastFedUsePre2020W4 = false;
    QVBoxLayout* FLayout = nullptr;
    QTimer* FCalloutTimer = nullptr;
    int FLayoutUpdates = 0;
};
