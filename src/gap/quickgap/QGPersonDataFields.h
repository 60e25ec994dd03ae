#pragma once

// One person's column of the Quick Gap data entry: pay, birth and employment
// dates, retirement age and month, life expectancy, Social Security, the
// retirement plan with its defined-contribution accounts (contributions,
// their changes and increases, the employer's share) and how the plan's money
// is paid out. The values live in the person's PersonInfo row (written only
// when changed) and are handed to the analysis' person.

#include "foundation/model/PensionTypes.h"
#include "gap/quickgap/QGDCContribEditors.h"
#include "foundation/settings/DefaultSetup.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "foundation/types/DateTime.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The range of the column's birth dates: from 1920 through today.
QDate QGBirthDateMin();
QDate QGBirthDateMax();
// The range of its service dates: from 1950 through the latest retirement the
// column allows (born today, retiring at 85).
QDate QGServiceDateMin();
QDate QGServiceDateMax();

class QAction;
class QActionGroup;
class QDialog;
class QKeyEvent;
class QLabel;
class TEmploymentHistory;
class QCheckBox;
class QComboBox;
class TQGRetireBalances;
class QFormLayout;
class QMenu;
class TQGItem;
class TfrmQGERContrib;
class TfrmCustomGUIPrompts;
class TMemIniFile;
class TPromptLayoutGroup;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TfrmQGSSCalcMethod;
class TDBAccess;
class TSSScenarios;
class TFBDataSet;
class TRetirePerson;
class TRetireCalcs;
class TZARQDateEdit;
class TZARQNumberEdit;
class TfrmQGRaiseCheckNo;

class TQGPersonDataFields : public QObject
{
    Q_OBJECT
public:
    using TDataChangedEvent = std::function<void(QObject* aSender, bool aUpdateCSPrompts)>;

    // aScale: the frame's scale factor, which every design width follows.
    TQGPersonDataFields(QWidget* aParentGroup, TFBDataSet& aPersonDS, TRetirePerson& aPerson, double aScale = 1.0);
    ~TQGPersonDataFields() override;

    // The plans the plan list offers (id, name), in order.
    void SetPlans(const std::vector<std::pair<int, QString>>& aPlans);
    void LoadData();
    void SaveData();
    // Writes every value as entered: the row was added after the load (a spouse
    // included since), so nothing of it was loaded to compare with.
    void SaveAsNewRow();
    void AssignFromEditors();
    // The values a savings solution changed back into the editors: all of
    // them, or the groups of aDataTypes (contributions of the account named
    // aActUniqueName only, when given).
    void AssignToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes, const QString& aActUniqueName = {});
    bool DataLoaded() const { return FDataLoaded; }
    int PersonID() const { return FPersonID; }

    TDataChangedEvent OnDataChanged;
    // A single person's column: the spouse's birth date was typed (the frame copies it to the spouse's column).
    std::function<void(const QDate& aDOB)> OnSpousesDOBChanged;

    // In the client column whether the spouse is included; a spouse column is always the spouse's.
    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue);
    // The Social Security group may show.
    bool AllowSocialSecurity() const { return FAllowSocialSecurity; }
    void SetAllowSocialSecurity(bool aValue);
    // Whether the value method popup offers the taxable percent.
    std::function<bool()> OnGetShowTaxes;
    // The person's first name in the client's record, which the analysis'
    // person takes on each load so the printed texts name the person; unset,
    // it keeps its own.
    std::function<QString()> OnGetFirstName;
    TSocialSecurityStartMethod SocialSecurityStartMethod() const;
    // The client column offers the client's stored claiming scenarios of the
    // Social Security models, read from aDB for the client aClient answers.
    void SetScenarioSource(TDBAccess* aDB, std::function<TSSClientRecord()> aClient);
    // Rereads the stored scenarios and offers them, the Social Security
    // persons first taking the analysis's retirement, pay and life expectancy.
    void UpdateSocialSecurityModels();
    // The analysis the column belongs to (its other person feeds the scenarios' survivor dates).
    void SetAnalysis(TRetireCalcs* aCalcs) { FCalcs = aCalcs; }
    // After each calculation: the scenario list follows the new figures.
    void AfterCalcUpdateControls();
    QComboBox* SSModelsBox() const { return icbSocialSecurityModels; }
    const TSSScenarios* SSScenarios() const { return FSSScenarios.get(); }
    // The Social Security data the scenarios were read with (client column, once read).
    TdmSocialSecData* SSData() const { return FdmSSData.get(); }
    // Shows the value method popup under its editor.
    void ShowSSValueMethod();
    void UpdateControls();
    // Refills the payout methods the settings offer; true when the chosen one had to fall back.
    bool UpdatePayoutMethods();
    // Whether the distribution start method is offered (aWithIncomeCheck: a DB cash account must pay income).
    bool PayoutStartMethodShown(bool aWithIncomeCheck) const;
    TSavingsDistStartMethods EffectivePayoutStartMethod() const;
    // After a calculation: the distributions group and the projected balances of the accounts it pays from.
    void UpdateRetireBalances();
    // Shows, captions and defaults the retirement plan's prompts for the plan in force.
    void UpdateRetirePrompts();

    // The contribution settings menu, set up for one contribution before it opens.
    struct TContribMenuItems
    {
        QAction *ContribMethod, *PercentOfIncome, *DollarValue, *MaxContrib, *ChangeContrib, *ChangeFutureContrib,
            *IncMethod, *IncNone, *IncValue, *IncPercent, *IncTerm, *IncTermNumYears, *IncTermMaxValue, *HasMaxContrib;
    };
    void ConfigureContribMenu(TDCContribTime aTime, TDCActType aAct);
    QMenu* ContribMenu() const { return FdxbpmDCContribSettings; }
    const TContribMenuItems& ContribMenuItems() const { return FContribItems; }
    TDCContribTime ContribMenuTime() const { return FDCContribTime; }
    TDCActType ContribMenuAct() const { return FDCActType; }
    // Opens the menu for (time, account) under aUnder (the tests set OnPopupMenu to watch instead).
    void OpenContribMenu(TDCContribTime aTime, TDCActType aAct, QWidget* aUnder);
    std::function<void(QMenu* aMenu, QWidget* aUnder)> OnPopupMenu;
    // Whether glide paths are allowed and the master glide path is used (asked of the frame).
    std::function<bool()> OnGetAllowsGlidePath;
    std::function<bool()> OnGetUsesMasterGlidePath;
    std::function<int()> OnGetMasterGlidePathID;

    // The defined-benefit prompts.
    QGroupBox* DBPlanGroup() const { return lgDBPlanFields; }
    TZARQDateEdit* DBSpousesDOBEditor() const { return dteDBSpousesDOB; }
    TQGItem* DBSpousesDOBItem() const { return liDBSpousesDOB; }
    TZARQNumberEdit* DBAddFundsEditor() const { return curDBAddFunds; }
    TZARQNumberEdit* DBAddYOSCreditingEditor() const { return curDBAddYOSCrediting; }
    TZARQNumberEdit* DBAddYOSQualifyingEditor() const { return curDBAddYOSQualifying; }
    TQGItem* DBAddFundsItem() const { return liDBAddFunds; }
    TQGItem* DBAddYOSCreditingItem() const { return liDBAddYOSCrediting; }
    TQGItem* DBAddYOSQualifyingItem() const { return liDBAddYOSQualifying; }
    QGroupBox* DBDeferredRetireGroup() const { return lgDBDeferredRetire; }
    QComboBox* DBDeferredElectionBox() const { return icbDBDeferredRetireElection; }
    TQGItem* DBDeferredElectionItem() const { return liDBDeferredRetireElection; }
    TZARQNumberEdit* DBSeparationAgeEditor() const { return spnDBDeferredRetireSeparationAge; }
    QComboBox* DBSeparationMonthBox() const { return icbDBDeferredRetireSeparationMonth; }
    QComboBox* DBBenefitStartTimeBox() const { return icbDBDeferredRetireBenefitStartTime; }
    TZARQDateEdit* DBSeparationDateEditor() const { return dteDBDeferredRetireSeparationDate; }
    TZARQNumberEdit* DBDelayAgeEditor() const { return spnDBDeferredRetireStartAge; }
    QComboBox* DBDelayMonthBox() const { return icbDBDeferredRetireStartMonth; }
    TZARQDateEdit* DBDelayDateEditor() const { return dteDBDeferredRetireStartDate; }
    TQGItem* DBSeparationAgeItem() const { return liDBDeferredRetireSeparationAge; }
    TQGItem* DBSeparationDateItem() const { return liDBDeferredRetireSeparationDate; }
    TQGItem* DBDelayAgeItem() const { return liDBDeferredRetireStartAge; }
    TQGItem* DBDelayDateItem() const { return liDBDeferredRetireStartDate; }
    TQGItem* DBBenefitStartTimeItem() const { return liDBDeferredRetireBenefitStartTime; }
    TDBDeferredRetireMethod DBDeferredRetireMethod() const { return FDBDeferredRetireMethod; }
    // The deferred retirement method menu and the plan configuration menu.
    QMenu* DBDeferredMethodMenu() const { return FdxbpmDBDeferredRetireMethod; }
    QAction* DBDeferredAgeItem() const { return FdxblbDBDeferredRetireAgeMethod; }
    QAction* DBDeferredDateItem() const { return FdxblbDBDeferredRetireDateMethod; }
    QToolButton* RetirePlanConfigButton() const { return lgbRetirePlanConfig; }
    QMenu* RetirePlanConfigMenu() const { return FdxbpmRetirePlanConfig; }
    // Readies the plan configuration menu as it opens.
    void RetirePlanConfigPopup();
    QAction* DBShowAddFundsItem() const { return FdxblbDBShowAddFunds; }
    QAction* DBShowAddYOSCreditingItem() const { return FdxblbDBShowAddYOSCrediting; }
    QAction* DBShowAddYOSQualifyingItem() const { return FdxblbDBShowAddYOSQualifying; }
    QAction* ShowActStartPayoutItem() const { return FdxblbShowActStartPayout; }
    // The separation age the analysis takes: at least the age on the first of next month, at most 85.
    int ValidSeparationAge(std::optional<double> aAge) const;

    // Years of service: counted from the date of employment, or a number of years completed by a date.
    QMenu* DOEMenu() const { return FdxbpmDOEMenu; }
    QAction* YOSMethodDOEItem() const { return FdxblbYOSMethodDOEMethod; }
    QAction* YOSMethodDateYOSItem() const { return FdxblbYOSMethodDateYOS; }
    QToolButton* DOEButton() const { return FbtnDOE; }
    QGroupBox* YOSForDateGroup() const { return lgYOSForDate; }
    TZARQNumberEdit* YOSThroughDateEditor() const { return curYOSThroughDate; }
    TZARQDateEdit* YOSDateEditor() const { return dteYOSDate; }
    // The plan counts years of service, and they are counted by a date.
    bool PlanCountsYOS() const;
    bool YOSByDate() const;
    // Whether the plan needs the date of employment: a DB plan unless service
    // counts by a date, a DC plan only when its rules depend on service.
    bool DOEVisible() const;
    // Readies the years-of-service menu as it opens.
    void DOEMenuPopup();
    QAction* PlanHistoryItem() const { return FdxblbPlanHistory; }
    // The periods of service and their crediting percent, edited in the plan history window.
    TEmploymentHistory& PlanHistory() const;
    // Opens the plan history window; OK hands its periods, method and dates to the column and the person.
    void EditPlanHistory();
    // Shows the plan history window instead of the modal cover (the tests answer it).
    static std::function<int(QDialog& aDialog)>& PlanHistoryDialogHook();
    // A single period at full time counts as no history.
    static void RemoveFullTimeHistory(TEmploymentHistory& aHistory);
    // The allowed date of employment: from age 15 to the earliest of retirement, age 90 and a year from today.
    bool DOERange(TDateTime& aMin, TDateTime& aMax) const;
    // Brings the entered date of employment into its range (a later one with a message).
    void CheckDOERange();
    QLabel* DOEPlanWarning() const { return lliDOEPlanWarning; }
    QWidget* PlanWarningGroup() const { return lgPlanWarning; }
    QLabel* PlanWarningNote() const { return lliPlanWarningNote; }
    // Ctrl+Enter on the plan: a custom plan's editor (its id), else the plans' settings page.
    std::function<void(int aPlanID)> OnEditCustomRetirePlan;
    void RetirePlanKeyDown();
    // The custom plans changed: a person on a custom plan reads it anew; true when the person has one.
    bool ResetCustomPlan();
    std::function<void()> OnRetirePlanChanged;

    // The plan's custom prompts and configuration questions.
    QGroupBox* CustomPromptsGroup() const { return lgCustomPromptsHost; }
    TfrmCustomGUIPrompts* CustomPrompts() const { return FfrmCustomPrompts; }
    // The question items of the plan configuration menu, in menu order.
    const std::vector<QAction*>& QuestionItems() const { return FRetireCustomMenu; }
    // Rebuilds the prompts and question items for the plan in force and reads their stored answers.
    void ConfigCustomRetirePlanPrompts();

    TQGDCContribEditors& DCPreTax() const { return *FDCPreTax; }
    TQGDCContribEditors& DCRoth() const { return *FDCRoth; }
    QGroupBox* RetirePlanGroup() const { return lgRetirePlan; }
    QGroupBox* DCPlanGroup() const { return lgDCPlanFields; }
    QGroupBox* ActPayoutGroup() const { return lgActPayout; }
    TZARQNumberEdit* DCPreRetireROREditor() const { return curDCPreRetireROR; }
    // The DC account's own glide path, chosen from the glide path menu.
    QComboBox* DCGlidePathBox() const { return icbDCGlidePath; }
    TQGItem* DCGlidePathItem() const { return liDCGlidePath; }
    QMenu* DCGlidePathMenu() const { return FdxbpmDCGlidePath; }
    QAction* DCUsesGlidePathItem() const { return FdxblbDCUsesGlidePath; }
    bool DCUsesGlidePath() const { return FDCUsesGlidePath; }
    // The glide path models changed: the choice is offered again.
    void GlidePathsChanged();
    // Asks for a settings page (the glide paths), with details.
    std::function<void(const QString& aSetupName, const QString& aDetails)> OnEditSetup;
    TQGItem* DCPreRetireRORItem() const { return liDCPreRetireROR; }
    QComboBox* ProfitSharingClassBox() const { return icbDCEEProfitSharingClass; }
    TQGItem* ProfitSharingClassItem() const { return liDCEEProfitSharingClass; }
    TQGItem* ERContribItem() const { return liDCERContrib; }
    QLineEdit* ERContribEdit() const { return pueDCERContrib; }
    TQGItem* ERContribPercentItem() const { return liDCPreTaxERContribPercent; }
    TZARQNumberEdit* ERContribPercentEditor() const { return curDCPreTaxERContribPercent; }
    TfrmQGERContrib& ERContribForm() const { return *FfrmQGERContrib; }
    QComboBox* PayoutMethodBox() const { return icbActPayoutMethod; }
    TZARQNumberEdit* PayoutROREditor() const { return curActPayoutROR; }
    TZARQNumberEdit* PayoutPercentEditor() const { return curActPayoutPercent; }
    TZARQNumberEdit* PreTaxPayoutDollarEditor() const { return curActPreTaxPayoutDollar; }
    TZARQNumberEdit* RothPayoutDollarEditor() const { return curActRothPayoutDollar; }
    QCheckBox* DBUseForRetireIncomeBox() const { return lcbDBUseForRetireIncome; }
    QComboBox* AnnuityReduceMethodBox() const { return icbAnnuityReduceMethod; }
    TZARQNumberEdit* AnnuityReduceValueEditor() const { return curAnnuityReduceValue; }
    TQGItem* AnnuityReduceMethodItem() const { return liAnnuityReduceMethod; }
    TQGItem* AnnuityReduceValueItem() const { return liAnnuityReduceValue; }
    QComboBox* PayoutAssetAllocBox() const { return icbPayoutAssetAlloc; }
    QComboBox* PayoutTimeHorzBox() const { return icbPayoutTimeHorz; }
    TQGItem* PayoutAssetAllocItem() const { return liPayoutAssetAlloc; }
    TQGItem* PayoutTimeHorzItem() const { return liPayoutTimeHorz; }
    TQGItem* PayoutMethodItem() const { return liActPayoutMethod; }
    TQGItem* PayoutRORItem() const { return liActPayoutROR; }
    TQGItem* PayoutPercentItem() const { return liActPayoutPercent; }
    TQGItem* PreTaxPayoutDollarItem() const { return liActPreTaxPayoutDollar; }
    TQGItem* RothPayoutDollarItem() const { return liActRothPayoutDollar; }
    QComboBox* PayoutStartMethodBox() const { return icbActPayoutStartMethod; }
    TZARQNumberEdit* PayoutStartValueEditor() const { return curActPayoutStartValue; }
    TZARQDateEdit* PayoutStartDateEditor() const { return dteActPayoutStartDate; }
    TQGItem* PayoutStartMethodItem() const { return liActPayoutStartMethod; }
    TQGItem* PayoutStartValueItem() const { return liActPayoutStartValue; }
    TQGItem* PayoutStartDateItem() const { return liActPayoutStartDate; }
    QLabel* RetireBalancesCaption() const { return lliDBRetireBalancesCaption; }
    // The projected balance rows, in display order.
    const std::vector<std::unique_ptr<TQGRetireBalances>>& RetireBalances() const { return FRetireBalances; }
    QComboBox* LifeExpectMethodBox() const { return icbLifeExpectMethod; }
    TZARQNumberEdit* LifeExpectAddYearsEditor() const { return curLifeExpectAddYears; }
    TZARQNumberEdit* LifeExpectAgeEditor() const { return curLifeExpectAge; }
    TZARQNumberEdit* LifeExpectProbEditor() const { return curLifeExpectProb; }

    TZARQNumberEdit* PaychecksPerYearEditor() const { return spnPaychecksPerYear; }
    TZARQNumberEdit* PaycheckEditor() const { return curPaycheckIncome; }
    TZARQNumberEdit* RaiseEditor() const { return curAvgRaise; }
    TZARQDateEdit* DOBEditor() const { return dteDOB; }
    TZARQDateEdit* DOEEditor() const { return dteDOE; }
    TZARQNumberEdit* RetireAgeEditor() const { return spnRetireAge; }
    QComboBox* RetireMonthBox() const { return icbRetireMonth; }
    QComboBox* RetirePlanBox() const { return icbRetirePlan; }
    TZARQNumberEdit* DCBalanceEditor() const { return FDCPreTax->curActBalance; }
    TfrmQGRaiseCheckNo& RaiseCheckNoForm() const { return *FfrmQGRaiseCheckNo; }
    QGroupBox* SocialSecurityGroup() const { return lgSocialSecurity; }
    QComboBox* SSStartMethodBox() const { return icbSocialSecurityMethod; }
    TZARQNumberEdit* SSStartAgeEditor() const { return curSocialSecurityStartAge; }
    QLineEdit* SSValueMethodEdit() const { return pueSocialSecurityValueMethod; }
    QToolButton* SSValueMethodButton() const { return FbtnSSValueMethod; }
    TZARQNumberEdit* SSMonthlyValueEditor() const { return curSocialSecurityMonthlyValue; }
    TfrmQGSSCalcMethod& SSValueMethodForm() const { return *FfrmSSValueMethod; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    int Scaled(int aSize) const;
    void FeedSocialSecurityPersons();
    void CreateLifeExpectEditors(QFormLayout* aForm);
    void CreatePlanEditors(QFormLayout* aForm);
    void CreateContribMenu();
    void CreateGlidePathEditors(QWidget* aParent, const QString& aSuffix);
    void OpenGlidePathMenu(QWidget* aUnder);
    void CreatePromptEditors(QWidget* aParent, const QString& aSuffix);
    void CreateYOSEditors(QFormLayout* aForm, const QString& aSuffix);
    void OpenDOEMenu(QWidget* aUnder);
    bool ServiceKeyPress(QObject* aWatched, const QKeyEvent& aKey);
    void UpdateDOEPlanWarning();
    bool PlanHasQuestions() const;
    void BuildQuestionItems();
    void PrepareQuestionItems();
    void ConfigQuestionChosen(int aQuestionID, int aAnswerID, bool aChecked, bool aSubmenu);
    void ReadCustomData(TMemIniFile& aIni) const;
    void LoadConfigQuestionAnswers(const TMemIniFile& aIni);
    void SaveConfigQuestionAnswers(TMemIniFile& aIni) const;
    void SaveCustomData();
    void CreateDBEditors(QWidget* aParent, const QString& aSuffix);
    void CreateDBMenus(const QString& aSuffix);
    void UpdateDBPrompts();
    void UpdateBenefitStartTimes();
    void LoadDBFields();
    void SaveDBFields();
    void AssignDBPlan();
    int DeferredElection() const;
    bool DeferredRetireAvailable() const;
    bool DeferredEntryComplete() const;
    int CurrentAge() const;
    void WriteOptionalInteger(const char* aColumn, std::optional<int> aValue);
    void WriteOptionalDate(const char* aColumn, std::optional<QDate> aValue);
    void DCContribMenuClick(QAction* aItem);
    void RetirePlanChanged(bool aForce);
    void LoadLifeExpect();
    void SaveLifeExpect();
    void AssignLifeExpect();
    void LoadPlanFields();
    void SavePlanFields();
    void AssignDCPlan();
    void CreatePayoutEditors(QWidget* aParent, const QString& aSuffix);
    // aAnnuityReduceAlways: a DB cash account takes the reduction whatever its method.
    void AssignPayout(class TCashValueAccount& aPayout, bool aRoth, bool aAnnuityReduceAlways);
    void AssignDBPayout(class TDBAccount& aDB);
    void LoadPayoutFields();
    void SavePayoutFields();
    void UpdatePayoutPrompts(bool aRothAct);
    TRetirePayoutMethod DefaultPayoutMethod() const;
    bool DBCashActStartsLater() const;
    std::pair<QDate, QDate> PayoutStartDateRange() const;
    bool ElectiveAllowed() const;
    bool GlidePathsAllowed() const;
    TRetirePayoutMethod EffectivePayoutMethod() const;
    void UpdateLifeExpectItems();
    double LoadNumber(const char* aColumn, double aNull);
    int PlanID() const;
    void Changed();
    // Writes unless the value is still the one loaded from the column.
    void WriteFloat(const char* aColumn, double aValue);
    void WriteInteger(const char* aColumn, int aValue);
    void WriteDate(const char* aColumn, TDateTime aValue);
    void WriteBoolean(const char* aColumn, bool aValue);
    void CreateSocialSecurityEditors(QFormLayout* aForm);
    void LoadSocialSecurity();
    void SaveSocialSecurity();
    void AssignSocialSecurity();
    bool ScenarioMethodAllowed() const;
    void UpdateSocialSecurityMethods();
    int SSModelID() const;

    TFBDataSet& FPersonDS;
    TRetirePerson& FPerson;
    int FLockCount = 0;
    bool FDataLoaded = false;
    int FPersonID = -1;
    int FShownRaiseCheckNo = 1;
    std::map<QString, double> FLoaded;
    TfrmQGRaiseCheckNo* FfrmQGRaiseCheckNo;
    TZARQNumberEdit* spnPaychecksPerYear;
    TZARQNumberEdit* curPaycheckIncome;
    TZARQNumberEdit* curAvgRaise;
    TZARQDateEdit* dteDOB;
    TZARQDateEdit* dteDOE;
    TZARQNumberEdit* spnRetireAge;
    QComboBox* icbRetireMonth;
    QComboBox* icbRetirePlan;
    double FScale = 1.0;
    TRetireCalcs* FCalcs = nullptr;
    QComboBox* icbLifeExpectMethod = nullptr;
    TZARQNumberEdit* curLifeExpectAddYears = nullptr;
    TZARQNumberEdit* curLifeExpectAge = nullptr;
    TZARQNumberEdit* curLifeExpectProb = nullptr;
    QWidget* lgLifeExpect = nullptr;
    QGroupBox* lgRetirePlan = nullptr;
    QGroupBox* lgDCPlanFields = nullptr;
    QToolButton* lgbRetirePlanConfig = nullptr;
    QMenu* FdxbpmRetirePlanConfig = nullptr;
    QMenu* FdxbpmDOEMenu = nullptr;
    QAction* FdxblbYOSMethodDOEMethod = nullptr;
    QAction* FdxblbYOSMethodDateYOS = nullptr;
    QAction* FdxblbPlanHistory = nullptr;
    QLabel* lliDOEPlanWarning = nullptr;
    QWidget* lgPlanWarning = nullptr;
    QLabel* lliPlanWarningNote = nullptr;
    QToolButton* FbtnDOE = nullptr;
    QGroupBox* lgYOSForDate = nullptr;
    TZARQNumberEdit* curYOSThroughDate = nullptr;
    TZARQDateEdit* dteYOSDate = nullptr;
    QGroupBox* lgCustomPromptsHost = nullptr;
    TPromptLayoutGroup* lgCustomPrompts = nullptr;
    TfrmCustomGUIPrompts* FfrmCustomPrompts = nullptr;
    std::vector<QAction*> FRetireCustomMenu;
    int FLastPlanID = 0;
    int FLoadingCustomData = 0;
    bool FCustomDataChanged = false;
    QAction* FdxbsDBConfig = nullptr;
    QAction* FdxblbDBShowAddFunds = nullptr;
    QAction* FdxblbDBShowAddYOSCrediting = nullptr;
    QAction* FdxblbDBShowAddYOSQualifying = nullptr;
    QAction* FdxbsCashActConfig = nullptr;
    QAction* FdxblbShowActStartPayout = nullptr;
    QMenu* FdxbpmDBDeferredRetireMethod = nullptr;
    QAction* FdxblbDBDeferredRetireAgeMethod = nullptr;
    QAction* FdxblbDBDeferredRetireDateMethod = nullptr;
    TDBDeferredRetireMethod FDBDeferredRetireMethod = dbdrmAge;
    bool FShowDetailFields = true;
    QGroupBox* lgDBPlanFields = nullptr;
    TZARQDateEdit* dteDBSpousesDOB = nullptr;
    TQGItem* liDBSpousesDOB = nullptr;
    TZARQNumberEdit* curDBAddFunds = nullptr;
    TQGItem* liDBAddFunds = nullptr;
    TZARQNumberEdit* curDBAddYOSCrediting = nullptr;
    TQGItem* liDBAddYOSCrediting = nullptr;
    TZARQNumberEdit* curDBAddYOSQualifying = nullptr;
    TQGItem* liDBAddYOSQualifying = nullptr;
    QGroupBox* lgDBDeferredRetire = nullptr;
    QComboBox* icbDBDeferredRetireElection = nullptr;
    TQGItem* liDBDeferredRetireElection = nullptr;
    TZARQNumberEdit* spnDBDeferredRetireSeparationAge = nullptr;
    TQGItem* liDBDeferredRetireSeparationAge = nullptr;
    QComboBox* icbDBDeferredRetireSeparationMonth = nullptr;
    TQGItem* liDBDeferredRetireSeparationMonth = nullptr;
    QComboBox* icbDBDeferredRetireBenefitStartTime = nullptr;
    TQGItem* liDBDeferredRetireBenefitStartTime = nullptr;
    TZARQDateEdit* dteDBDeferredRetireSeparationDate = nullptr;
    TQGItem* liDBDeferredRetireSeparationDate = nullptr;
    TZARQNumberEdit* spnDBDeferredRetireStartAge = nullptr;
    TQGItem* liDBDeferredRetireStartAge = nullptr;
    QComboBox* icbDBDeferredRetireStartMonth = nullptr;
    TQGItem* liDBDeferredRetireStartMonth = nullptr;
    TZARQDateEdit* dteDBDeferredRetireStartDate = nullptr;
    TQGItem* liDBDeferredRetireStartDate = nullptr;
    TQGItem* lliDCEEMandaotryContrib = nullptr;
    TQGDCContribEditors* FDCPreTax = nullptr;
    TQGDCContribEditors* FDCRoth = nullptr;
    TZARQNumberEdit* curDCPreRetireROR = nullptr;
    QComboBox* icbDCGlidePath = nullptr;
    TQGItem* liDCGlidePath = nullptr;
    QMenu* FdxbpmDCGlidePath = nullptr;
    QAction* FdxblbDCUsesGlidePath = nullptr;
    bool FDCUsesGlidePath = false;
    std::optional<int> FLoadedGlidePathID;
    TQGItem* liDCPreRetireROR = nullptr;
    QComboBox* icbDCEEProfitSharingClass = nullptr;
    TQGItem* liDCEEProfitSharingClass = nullptr;
    QLineEdit* pueDCERContrib = nullptr;
    TQGItem* liDCERContrib = nullptr;
    TZARQNumberEdit* curDCPreTaxERContribPercent = nullptr;
    TQGItem* liDCPreTaxERContribPercent = nullptr;
    TfrmQGERContrib* FfrmQGERContrib = nullptr;
    QGroupBox* lgActPayout = nullptr;
    QComboBox* icbActPayoutMethod = nullptr;
    TZARQNumberEdit* curActPayoutROR = nullptr;
    TQGItem* liActPayoutROR = nullptr;
    TZARQNumberEdit* curActPayoutPercent = nullptr;
    TQGItem* liActPayoutPercent = nullptr;
    TZARQNumberEdit* curActPreTaxPayoutDollar = nullptr;
    TQGItem* liActPreTaxPayoutDollar = nullptr;
    TZARQNumberEdit* curActRothPayoutDollar = nullptr;
    TQGItem* liActRothPayoutDollar = nullptr;
    TQGItem* liActPayoutMethod = nullptr;
    QWidget* lgDBRetireBalances = nullptr;
    QLabel* lliDBRetireBalancesCaption = nullptr;
    std::vector<std::unique_ptr<TQGRetireBalances>> FRetireBalances;
    QCheckBox* lcbDBUseForRetireIncome = nullptr;
    QComboBox* icbAnnuityReduceMethod = nullptr;
    TQGItem* liAnnuityReduceMethod = nullptr;
    TZARQNumberEdit* curAnnuityReduceValue = nullptr;
    TQGItem* liAnnuityReduceValue = nullptr;
    QComboBox* icbPayoutAssetAlloc = nullptr;
    TQGItem* liPayoutAssetAlloc = nullptr;
    QComboBox* icbPayoutTimeHorz = nullptr;
    TQGItem* liPayoutTimeHorz = nullptr;
    int FPayoutAssetAllocID = 0;
    int FPayoutTimeHorzID = 0;
    QComboBox* icbActPayoutStartMethod = nullptr;
    TQGItem* liActPayoutStartMethod = nullptr;
    TZARQNumberEdit* curActPayoutStartValue = nullptr;
    TQGItem* liActPayoutStartValue = nullptr;
    TZARQDateEdit* dteActPayoutStartDate = nullptr;
    TQGItem* liActPayoutStartDate = nullptr;
    bool FPayoutStartEdited = false;
    QMenu* FdxbpmDCContribSettings = nullptr;
    TContribMenuItems FContribItems{};
    TDCContribTime FDCContribTime = dcctToday;
    TDCActType FDCActType = dcatPreTax;
    QString FLoadedProfitSharingClass;
    bool FHasSpouse = false;
    bool FAllowSocialSecurity = true;
    QGroupBox* lgSocialSecurity = nullptr;
    QWidget* lgSocialSecurityValue = nullptr;
    QWidget* liSocialSecurityAge = nullptr;
    QWidget* liSocialSecurityMonthlyValue = nullptr;
    QComboBox* icbSocialSecurityMethod = nullptr;
    TZARQNumberEdit* curSocialSecurityStartAge = nullptr;
    QLineEdit* pueSocialSecurityValueMethod = nullptr;
    QToolButton* FbtnSSValueMethod = nullptr;
    TZARQNumberEdit* curSocialSecurityMonthlyValue = nullptr;
    TfrmQGSSCalcMethod* FfrmSSValueMethod = nullptr;
    QComboBox* icbSocialSecurityModels = nullptr;
    TDBAccess* FSSDB = nullptr;
    std::function<TSSClientRecord()> FSSClient;
    std::unique_ptr<TdmSocialSecData> FdmSSData;
    std::unique_ptr<TSSScenarios> FSSScenarios;
};
