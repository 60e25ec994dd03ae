#pragma once

// The projection's inputs at the left of the projections window: the
// paycheck scenario shown, the person's retirement and life expectancy, the
// pay and its raises, the four plan lines with their balances, deposits and
// scheduled changes, the rates before and in retirement (or a glide path),
// the cost of living and the other accounts. Values move between the editors
// and the analysis objects of the paycheck data module; the frame never
// touches the database.

#include "calculators/paycheck/projection/PayProjBase.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/model/ZARQConsts.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "ui/framework/Editors.h"

#include <QMenu>

#include <array>
#include <cstdlib>
#include <functional>

class QAction;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QTimer;
class QToolButton;
class TfrmPayProjActs;
class TframePayProjQuickChange;
class TSavingsAct;
class TZARQNumberEdit;


ZARQ_ENUM(TPayContribTime, dpctToday, dpctFuture)

// A menu whose check items can be set several at a time: a click keeps it open.
class TStayOpenMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
};

class TframePayProjInput : public TframePayProjBase
{
    Q_OBJECT
public:
    TframePayProjInput(QWidget* aOwner, TdmPayCalc* aDMPayCalc);
    ~TframePayProjInput() override;

    bool Allow1040Scenarios() const { return FAllow1040Scenarios; }
    void SetAllow1040Scenarios(bool aValue);
    void SetQuickChangeToolbar(TframePayProjQuickChange* aValue);
    TframePayProjQuickChange* QuickChangeToolbar() const { return FQuickChangeToolbar; }

    // While loading, editor changes are not reported.
    void StartLoading() { ++FLoading; }
    void EndLoading();
    bool Loading() const { return FLoading > 0; }
    bool DataLoaded() const { return FDataLoaded; }
    void AssignToEditors();
    void AssignFromEditors();
    // The total of the other accounts.
    void UpdateCalcs();
    void EmployerFileChanged();
    void SetupDataChanged(TSetupChangedDataSet aDataChanged);
    void Activate();
    int RequiredWidth() const;
    // The width check's tick (a 10 ms timer runs it after every change).
    void CheckRequiredWidth();
    static bool RequiredWidthChanged(int aLastWidth, int aRequired) { return std::abs(aRequired - aLastWidth) >= 6; }
    // The other accounts follow the frame's rates and glide path.
    void AssignSavingsActDefaults(TSavingsAct& aAct);
    bool UseGlidePath() const { return FUseGlidePath; }

    // The contribution menu of an editor or a line's button; aSource of no
    // line is a programming error.
    void PrepareContribMenu(QWidget* aSource);
    void ShowContribMenu(QWidget* aSource);
    TPayContribTime ContribTime() const { return FContribTime; }
    TPaycheckRetireAct ContribMenuAct() const { return FActType; }
    // The maximum-contribution option menu of the TSA or 457 button.
    void PrepareMaxContribMenu(TERRetirePlanType aPlan);
    void PrepareGlidePathMenu();
    // Opens the other accounts below btnActBalances.
    void ShowActEditor();
    TfrmPayProjActs* ActsDialog() const { return FfrmPayProjActs; }
    // Where the dialog opens for a button at aButton (screen) on aScreen.
    static QPoint ActsDialogPosition(const QRect& aButton, const QSize& aDialog, const QRect& aScreen);

    std::function<void()> OnDataChanged;
    std::function<void()> OnWidthRequiredChanged;
    std::function<void()> OnActiveScenarioChanged;
    std::function<void(const QString& aSetupName, const QString& aInitDetails)> OnEditSetup;

    // The layout part and the editors of one plan line.
    struct TChangeContribLine
    {
        QGroupBox* Group = nullptr;
        QFormLayout* Form = nullptr;
        QWidget* ContribDisplay2 = nullptr;
        QLabel* ContribDisplay = nullptr;
        QWidget* ChangeFutureContrib = nullptr;
        QFormLayout* ChangeForm = nullptr;
        QLabel* FutureContribMaxValue = nullptr;
        QWidget* IncContribGroup = nullptr;
        QFormLayout* IncForm = nullptr;
        TZARQNumberEdit* Balance = nullptr;
        TZARQNumberEdit* ContribDollar = nullptr;
        TZARQNumberEdit* ContribPercent = nullptr;
        TZARQNumberEdit* ChangeContribYears = nullptr;
        TZARQNumberEdit* FutureContribDollar = nullptr;
        TZARQNumberEdit* FutureContribPercent = nullptr;
        QToolButton* ContribConfigButton = nullptr;
        TZARQNumberEdit* IncContribDollar = nullptr;
        TZARQNumberEdit* IncContribPercent = nullptr;
        TZARQNumberEdit* IncContribPercentage = nullptr;
        TZARQNumberEdit* IncLimitYears = nullptr;
        TZARQNumberEdit* IncLimitMaxIncDollar = nullptr;
        TZARQNumberEdit* IncLimitMaxIncPercent = nullptr;
        TZARQNumberEdit* MaxContribDollar = nullptr;
        TZARQNumberEdit* MaxContribPercent = nullptr;
        std::function<bool(const TEmployer&)> ActVisibleFunc;
        std::function<TRetireActDepMethod(const TPaycheck&)> CurrContribMethodFunc;
    };
    const TChangeContribLine& Line(TPaycheckRetireAct aAct) const { return FLines[aAct]; }
    // Whether aWidget is shown inside its line (not merely whether the frame is).
    bool Shown(const QWidget* aWidget) const;
    // The error look of a maximum left at 0.
    static bool HasErrorLook(const QWidget* aEditor);

    QComboBox* icbScenario = nullptr;
    QLabel* lliDOB = nullptr;
    TZARQNumberEdit* spnRetireAge = nullptr;
    QComboBox* icbRetireMonth = nullptr;
    QComboBox* icbLifeExpectMethod = nullptr;
    TZARQNumberEdit *curLifeExpectAge = nullptr, *curLifeExpectAddYears = nullptr, *curLifeExpectPercentile = nullptr;
    TZARQNumberEdit* curIncome = nullptr;
    QLabel* lliIncome = nullptr;
    TZARQNumberEdit* curAnnualRaise = nullptr;
    QLabel* lliNetTHP = nullptr;
    TZARQNumberEdit* curAccumROR = nullptr;
    QComboBox* icbGlidePath = nullptr;
    QToolButton *btnAccumRORMenu = nullptr, *btnGlidePathMenu = nullptr;
    QLabel *lliTSAERContrib = nullptr, *lli457ERContrib = nullptr;
    QLabel* lliAccountBalances = nullptr;
    QToolButton* btnActBalances = nullptr;
    TZARQNumberEdit* curCOLA = nullptr;
    TZARQNumberEdit* curPayoutROR = nullptr;
    QToolButton *btnTSAMaxContribConfig = nullptr, *btn457MaxContribConfig = nullptr;

    TStayOpenMenu* dxpumContribConfig = nullptr;
    QAction *miChangeContribSep = nullptr, *miChangeContrib = nullptr, *miMethodSep = nullptr;
    QAction *miPercentOfIncome = nullptr, *miDollarsPerPaycheck = nullptr, *miMaximumContrib = nullptr;
    QAction *miNoIncrease = nullptr, *miIncByValue = nullptr, *miIncByPercentage = nullptr;
    QAction *miLimitSep = nullptr, *miLimitYears = nullptr, *miLimitMaxIncrease = nullptr, *miHasMaxContrib = nullptr;
    TStayOpenMenu* dxpumMaxContribConfig = nullptr;
    QAction *miMaxPreTaxOnly = nullptr, *miMaxSplitIncrease = nullptr, *miMaxRothOnly = nullptr,
            *miMaxProportional = nullptr;
    QAction *miPropSep = nullptr, *miPropPreTaxOnly = nullptr, *miPropRothOnly = nullptr, *miPropSplitIncrease = nullptr;
    QMenu* dxpumGlidePath = nullptr;
    QAction *miUseGlidePath = nullptr, *miEditGlidePath = nullptr, *miShowDescrip = nullptr;

protected:
    void ActiveScenarioChanged() override;
    void ActiveScenarioInitialized() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QGroupBox* NewGroup(const QString& aTitle, QFormLayout*& aForm);
    TZARQNumberEdit* NewEditor(QWidget* aParent, const QString& aName, double aMin, double aMax, int aDecimals,
                               TNumberEditKind aKind = TNumberEditKind::Spin);
    void BuildLine(TPaycheckRetireAct aAct, QFormLayout* aParentForm);
    void BuildMenus();
    void FillScenarios();
    void FillGlidePaths();
    void DoDataChanged(bool aReloadSlider);
    void EditorChanged();
    void QuickChangeDataChanged();
    void UpdateLabels();
    void ConfigureActGroups();
    void ConfigureLine(TPaycheckRetireAct aAct, bool aEditable, TEEContribMethod aMethod);
    void LoadScenarioData();
    void LoadLineChanges(TPaycheckRetireAct aAct);
    void StoreLineChanges(TPaycheckRetireAct aAct);
    void UpdateContribControls();
    void UpdateLine(TPaycheckRetireAct aAct);
    void ContribMenuChosen(QAction* aItem);
    void MaxContribMenuChosen();
    void UpdateMaxContribEnabling();
    void RestartWidthCheck();
    bool LineAvailable(TPaycheckRetireAct aAct) const;
    int SelectedGlidePathID() const;
    void AssignActSettings(TDCAccount& aAct, double aPreTaxBalance, double aRothBalance, bool aRothAvailable);
    TPayActContribChange& Changes(TPaycheckRetireAct aAct) const;
    static void SetRowShown(QFormLayout* aForm, QWidget* aField, bool aShown);

    std::array<TChangeContribLine, 4> FLines;
    TframePayProjQuickChange* FQuickChangeToolbar = nullptr;
    TfrmPayProjActs* FfrmPayProjActs = nullptr;
    QTimer* FWidthTimer = nullptr;
    QFormLayout* FPersonalForm = nullptr;
    QFormLayout* FIncomeForm = nullptr;
    QFormLayout* FRetireForm = nullptr;
    QFormLayout* FActsForm = nullptr;
    QWidget* FAccumRORRow = nullptr;
    QWidget* FGlidePathRow = nullptr;
    QWidget* FBalancesRow = nullptr;
    bool FAllow1040Scenarios = false;
    bool FAllow1040ScenarioAssigned = false;
    bool FDataLoaded = false;
    bool FOtherActsDataChanged = false;
    bool FUseGlidePath = false;
    int FLoading = 0;
    int FLastWidth = -100;
    TPayContribTime FContribTime = dpctToday;
    TPaycheckRetireAct FActType = praTSAPreTax;
    TERRetirePlanType FQuickMaxConfigAct = eptTSA;
};
