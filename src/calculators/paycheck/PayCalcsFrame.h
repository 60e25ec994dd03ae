#pragma once

// One person's current paycheck beside up to two proposed paychecks. The
// proposals are edited here: their editors are read into their paychecks, the
// paycheck model figures gross to net and the results are shown as labels.
// Proposal 1 can show the maximum-contribution paycheck ("Quick Max"), which
// is not edited.

#include "calculators/paycheck/PayBaseDataFrame.h"
#include "foundation/model/EmployerTypes.h"
#include "foundation/model/PaycheckTypes.h"
#include "foundation/settings/PaySetup.h"
#include "ui/framework/Editors.h"

#include <QSet>

#include <array>

class QAction;
class QActionGroup;
class QMenu;
class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class TZARQNumberEdit;

ZARQ_ENUM(TPaycheckCalcColumn, pcsCurrent, pcsProposed1, pcsProposed2)
ZARQ_ENUM(TPaycheckIllFor, pifPaycheck, pif1040)

ZARQ_ENUM(TPaycheckSolveItAction, siaPercentOfGross, siaSpecificDollar, siaQuickMAC)

// What the contribution solver dialog is given and answers.
struct TContribSolverRequest
{
    QSet<TPaycheckIllustrationType> PaychecksAllowed;
    TPaycheckIllustrationType ActivePaycheck = pitProposed1;
    int RetireFundID = 0;
    QString RetireFundName;
    int PayPerYear = 0;
    // The answers.
    TPaycheckSolveItAction SolveItAction = siaQuickMAC;
    double TSAPercent = 0;
    double TSADollar = 0;
    double YTDTSA = 0;
    int RemainingChecks = 0;
};

class TframePayCalcs : public TframePayBaseDataFrame
{
    Q_OBJECT
public:
    TframePayCalcs(QWidget* aOwner, TPaycheckIllFor aPayIllFor, const TPaycheckCalcs& aPaychecks);
    ~TframePayCalcs() override;

    TFrameNotify OnScenarioChanged;
    TFrameNotify OnUpdateActionStates;

    int VisiblePaycheckCount() const;
    TPaycheckIllustrationType Prop1Scenario() const;
    void SetProp1Scenario(TPaycheckIllustrationType aValue);
    TPaycheckIllustrationType Prop2Scenario() const;
    TPaycheckIllustrationType ColumnScenario(TPaycheckCalcColumn aColumn) const;
    bool Prop1Editable() const { return FProp1Editable; }
    // The editable proposal choices of proposal 2 (the combo's items).
    QStringList Prop2Choices() const;
    bool Prop2ShownAsLabel() const;

    void AssignToEditors() override;
    void ReloadEditors();
    void UpdateCalcs();
    void UpdateVisiblePrompts() override;
    void EmployerFileChanged() override;
    using TframePayBaseDataFrame::EmployerFileChanged;
    void ResetVisibleColumns();
    void UpdateHeaderButtons();
    void AddColumn(TPaycheckCalcColumn aColumn);
    void RemoveColumn(TPaycheckCalcColumn aColumn);
    void Reset();
    bool ColumnShown(TPaycheckCalcColumn aColumn) const;
    TPaycheckChangeInPayLine ConfiguredChangeInPayLine() const { return FChangeInPayLine; }
    void SetConfiguredChangeInPayLine(TPaycheckChangeInPayLine aValue) { FChangeInPayLine = aValue; }

    // One row: its caption, the current column's label and, per proposal, an
    // editor (null when the row only shows a result) and a label.
    struct TCompareRow
    {
        QLabel* Caption = nullptr;
        QLabel* Current = nullptr;
        std::array<TZARQNumberEdit*, 2> Edit{};
        std::array<QLabel*, 2> Label{};
        bool Shown = true;
    };
    enum TRowID {
        rIncome, rAddIncome, rSummerPay, rSec125, rTSA1, rTSA2, rTSAER, r4571, r4572, r457ER, rPension,
        rNetTaxable, rTaxHeader, rFedMultiJobs, rFedStatus, rFedAddDeduct, rFedAddTx, rFedTax, rStateStatus,
        rStateAddAllow, rStateAddTx, rStateTax, rLocalTax, rFICAMedicare, rFICA, rMedicare, rBracket, rTotalTax,
        rRothTSA1, rRothTSA2, rRoth4571, rRoth4572, rAfterTax, rNetPay, rChangeInPay, rRowCount
    };
    const TCompareRow& Row(TRowID aRow) const { return FRows[aRow]; }
    TZARQNumberEdit* Editor(TRowID aRow, TPaycheckCalcColumn aColumn) const;
    QLabel* ValueLabel(TRowID aRow, TPaycheckCalcColumn aColumn) const;

    // Quick Max: how the increase to the maximum is split (the option menu).
    TPaycheckQuickMaxIncContrb QuickMaxIncOption() const;
    TPaycheckQuickMaxPropIncOption QuickMaxPropIncOption() const;
    void SetQuickMaxOptions(TPaycheckQuickMaxIncContrb aInc, TPaycheckQuickMaxPropIncOption aProp);
    void UpdateQuickMaxConfigButton();
    QToolButton* btnQuickMaxOption = nullptr;
    QMenu* mnuQuickMax = nullptr;
    std::array<QAction*, 4> actIncOption{};
    std::array<QAction*, 3> actPropOption{};
    // Background colours of a contribution editor over the maximum.
    static QColor OverCatchUpMaxColor() { return QColor(255, 144, 144); }
    static QColor OverBasicMaxColor() { return QColor(246, 246, 100); }
    static QColor HighlightOf(const QWidget* aEditor);

    // The contribution solver: the dialog is run through OnRunContribSolver
    // (true: confirmed), which the window sets.
    std::function<bool(TContribSolverRequest& aRequest)> OnRunContribSolver;
    bool AllowContribSolver() const;
    QSet<TPaycheckIllustrationType> SolvableScenarios() const;
    void ContribSolver();
    TPaycheckCalcColumn ActiveColumn() const;
    TPaycheckIllustrationType ActiveScenario() const { return ColumnScenario(ActiveColumn()); }

    // The change-in-pay line menu: which account and deposit absorb a typed
    // change of take-home pay.
    void PrepareChangeInPayMenu();
    QToolButton* btnChangeInPayConfig = nullptr;
    QMenu* mnuChangeInPay = nullptr;
    QAction *actLineTSAAccount = nullptr, *actLine457Account = nullptr, *actLinePreTaxDeposit = nullptr,
            *actLineRothDeposit = nullptr;

    // Withholding: every row in detail, or only the total in the header.
    TPaycheckTaxDisplayMethod TaxDisplayMethod() const { return FTaxDisplay; }
    void ToggleWithholdingTaxDisplay();
    void UpdateTaxPrompts();
    void UpdateStatePrompts();
    void CreateLocalTaxPrompts();
    // Steps the federal allowances of a column's paycheck within 0 and 99;
    // aKeepSameTHP lets the change-in-pay line absorb the change.
    void ChangeAllowances(TPaycheckCalcColumn aColumn, int aChange, bool aKeepSameTHP);
    TPayFedWithholdChange GetFedWithholdChage() const;
    // The federal withholding tool of a proposal: prepared as it drops down,
    // then either editor sets a target the column's paycheck reaches.
    void PrepareFedWithholdingMenu(TPaycheckCalcColumn aColumn);
    const QList<QLabel*>& LocalTaxLabels(TPaycheckCalcColumn aColumn) const { return FlstLocalTaxLbls[aColumn]; }
    const QList<QLabel*>& LocalTaxCaptions() const { return FLocalTaxCaptions; }
    // The status abbreviations a proposal's federal and state status lists offer.
    QStringList FedStatusChoices(int aProp) const;
    QStringList StateStatusChoices(int aProp) const;
    QToolButton* btnToggleWithholding = nullptr;
    QAction* actToggleWithholdingDisplay = nullptr;
    std::array<QComboBox*, 2> cbFedMultiJobs{}, cbFedStatus{}, cbStateStatus{};
    std::array<TZARQNumberEdit*, 2> edFedAllow{}, edStateAllow{};
    std::array<QToolButton*, 2> btnFedWithholding{};
    QMenu* mnuFedWithholding = nullptr;
    TZARQNumberEdit* edFedWithholdChange = nullptr;
    TZARQNumberEdit* edFedWithholding = nullptr;
    QAction *actLinePreTax = nullptr, *actLineRoth = nullptr, *actLineTHP = nullptr, *actFedMultiJobs = nullptr;

    // The 1040 analysis header: "Client" and "Spouse" (when the person has a
    // spouse paycheck) and a "Reset" of the active paycheck's proposal.
    bool HasSpousePaycheck() const { return FHasSpousePaycheck; }
    void SetHasSpousePaycheck(bool aValue);
    TClientSpouse GetActivePerson() const override;
    QWidget* lg1040Header = nullptr;
    QToolButton *btn1040Client = nullptr, *btn1040Spouse = nullptr, *btn1040Reset = nullptr;

    std::array<QComboBox*, 2> cbScenario{};
    QLabel* lblProp2Scenario = nullptr;
    QToolButton *btnReset1, *btnAddPaycheck1, *btnAddPaycheck2, *btnRemovePaycheck1, *btnRemovePaycheck2;
    QAction *actAddPaycheck1, *actAddPaycheck2, *actRemovePaycheck1, *actRemovePaycheck2;

protected:
    void ActivePersonChanged(TClientSpouse aCS) override;
    void DoDataChanged() override;
    bool CanMoveToSec125() const override;
    void AfterCreate() override {}
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void BuildRow(TRowID aRow, const QString& aCaption, bool aEditable,
                  TNumberEditKind aKind = TNumberEditKind::Currency);
    void BuildWithholdingRows();
    void BuildFedWithholdingMenu();
    void BuildChangeInPayMenu();
    void ChangeInPayLineChosen();
    void ApplyTaxRowVisibility();
    void UpdateLocalTaxGroups();
    void ShowLocalTaxValues(TPaycheck& aPaycheck, TPaycheckCalcColumn aColumn);
    void AssignTaxCalcs(TPaycheck& aPaycheck, TPaycheckCalcColumn aColumn);
    void AssignTaxEditors(TPaycheck& aPaycheck, int aProp, bool aEditable);
    void ReadTaxEditors(TPaycheck& aPaycheck, int aProp);
    void FedWithholdingTarget(Currency aTarget);
    bool UsesPre2020W4() const;
    int CountLocalTaxRows() const;
    static constexpr int GridHeaderRows = 2;
    void ApplyRowVisibility();
    void FillScenarioItems();
    void UpdateProp2Scenarios();
    void Prop1ScenarioChosen();
    void Prop2ScenarioChosen();
    void AssignToEditorsCurrClm();
    void AssignToEditorsProp(int aProp);
    void AssignPropCalcs(int aProp);
    void ReadPropEditors(int aProp);
    void PropEditorLeft(TZARQNumberEdit* aEditor);
    void NetPayEntered(int aProp);
    void ChangeInPayEntered(int aProp);
    void SetLine(TRowID aLine1, TRowID aLine2, TPaycheckCalcColumn aColumn, TEEContribMethod aMethod,
                 Currency aDollars, double aPercent);
    TPaycheck& ColumnPaycheck(TPaycheckCalcColumn aColumn) const { return PaycheckOf(ColumnScenario(aColumn)); }
    void UpdateShortcuts();
    void QuickMaxOptionClicked();
    void UpdatePropOptionEnabling();
    void Highlight(int aProp, TPaycheck& aPaycheck);

    TPaycheckIllFor FPayIllFor;
    QSet<TPaycheckIllustrationType> FIllTypes;
    int FOwnLoading = 0;
    bool FProp1Editable = false;
    TPaycheckCalcColumn FPayCalcColumn = pcsCurrent;
    TPaycheckChangeInPayLine FChangeInPayLine = pciplTSAPreTax;
    std::array<bool, 3> FColumnShown{true, false, false};
    std::array<TCompareRow, rRowCount> FRows{};
    QGridLayout* FGrid = nullptr;
    QLabel* lblScenarioCaption = nullptr;
    QLabel* lblCurrentHeader = nullptr;
    TPaycheckTaxDisplayMethod FTaxDisplay = ptdmDetails;
    bool FHasSpousePaycheck = false;
    int FLastFedTaxYearID = -1;
    bool FLastFedUsePre2020W4 = false;
    int FLastStateTaxYearID = -1;
    // The generated local-tax rows: one group per column (current, proposal 1, 2) and the captions.
    std::array<QWidget*, 3> FLocalTaxLayoutGroups{};
    QWidget* FLocalTaxCaptionGroup = nullptr;
    std::array<QList<QLabel*>, 3> FlstLocalTaxLbls;
    QList<QLabel*> FLocalTaxCaptions;
    QList<QLabel*> FLocalTaxHeaderLabels;
};
