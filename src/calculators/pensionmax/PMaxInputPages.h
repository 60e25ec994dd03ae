#pragma once

// The input pages of the pension maximization calculator: the personal
// data, the retirement plan and the insurance, each a tab of the window, in
// the order of their registry.

#include "foundation/model/PensionMaxTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class IPMaxClientRecord;
class TdmPMaxCalcs;
class TdmPMaxData;
class TMemIniFile;
class TPensionMaxConfig;
class TRetirePerson;
class TDBPensionMax;
class TfrmCustomGUIPrompts;
class TPromptLayoutGroup;
class TfrmCSRSOffsetCalc;
class TFederalAddFundsQuickCalc;
class TFederalAccount;
class TFederalPlanEditors;

ZARQ_ENUM(TPMaxDataEditor, pmdeSpouseDOB, pmdeRetirePlan, pmdeDBOptions, pmdeTermPolicies, pmdeAnnuityProduct)

class TPMaxDataInputError
{
public:
    TPMaxDataInputError(TPMaxDataEditor aEditor, QString aDescrip) : FDescirp(std::move(aDescrip)), FEditor(aEditor) {}
    const QString& Descrip() const { return FDescirp; }
    TPMaxDataEditor Editor() const { return FEditor; }
    void SetEditor(TPMaxDataEditor aValue) { FEditor = aValue; }

private:
    QString FDescirp;
    TPMaxDataEditor FEditor;
};

class TPmaxDataInputErrors
{
public:
    TPMaxDataInputError& Add(TPMaxDataEditor aEditor, const QString& aDescrip);
    int Count() const { return int(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    const TPMaxDataInputError& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPMaxDataInputError>> FItems;
};

class TframePMaxBaseData : public QWidget
{
    Q_OBJECT
public:
    TframePMaxBaseData(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData, IPMaxClientRecord& aRecord);

    virtual void LoadData(const TMemIniFile& aIF) = 0;
    virtual void SaveData(TMemIniFile& aIF) = 0;
    virtual void UpdateControls() {}
    virtual void AssignFromEditors() {}
    // Every override calls the base first, which empties the list.
    virtual void GetDataErrors(TPmaxDataInputErrors& aErrors) { aErrors.Clear(); }
    virtual void AfterCalcUpdateControls() {}
    virtual void AnnuityProductsChanged() {}

    std::function<void(TframePMaxBaseData*)> OnDataChanged;
    std::function<void(TframePMaxBaseData*, int aActID)> OnEditAnnuityProduct;

protected:
    void DoDataChanged();
    void DoEditAnnuityProduct(int aActID);
    bool Loading() const { return FLoading > 0; }
    // Change notifications of an editor: a value edit raises one unless loading.
    void Notify(QDoubleSpinBox* aEditor);
    void Notify(QSpinBox* aEditor);
    void Notify(QComboBox* aEditor);
    void Notify(QCheckBox* aEditor);
    void Notify(QDateEdit* aEditor);
    void Notify(QLineEdit* aEditor);
    TDBPensionMax& PensionMax() const;

    struct TLoadingScope
    {
        explicit TLoadingScope(TframePMaxBaseData& aPage) : Page(aPage) { ++Page.FLoading; }
        ~TLoadingScope() { --Page.FLoading; }
        TframePMaxBaseData& Page;
    };

    TRetirePerson* FPerson = nullptr;
    TdmPMaxData& FdmPMData;
    TdmPMaxCalcs& FdmPMCalcs;
    IPMaxClientRecord& FRecord;
    TPensionMaxConfig& FPMConfig;
    int FLoading = 0;
};

// The page classes as the window creates them, in ascending SortOrder.
struct TframePMaxBaseDataClass
{
    QString Caption;
    int SortOrder = 0;
    std::function<TframePMaxBaseData*(QWidget*, TdmPMaxCalcs&, TdmPMaxData&, IPMaxClientRecord&)> Create;
};
const std::vector<TframePMaxBaseDataClass>& PMaxDataFrameClasses();
void RegisterPMaxDataFrames(TframePMaxBaseDataClass aClass);
void RegisterPMaxInputPages();

class TfrmPMaxDataPersonal : public TframePMaxBaseData
{
    Q_OBJECT
public:
    TfrmPMaxDataPersonal(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData, IPMaxClientRecord& aRecord);
    static QString Caption() { return QStringLiteral("Personal"); }
    static int SortOrder() { return 10; }

    void LoadData(const TMemIniFile& aIF) override;
    void SaveData(TMemIniFile& aIF) override;
    void UpdateControls() override;
    void AssignFromEditors() override;
    void GetDataErrors(TPmaxDataInputErrors& aErrors) override;

    struct TLifeExpectEditors
    {
        QComboBox* Method = nullptr;
        QDoubleSpinBox* Age = nullptr;
        QDoubleSpinBox* AddYears = nullptr;
        QDoubleSpinBox* Probability = nullptr;
    };
    QDateEdit* dteDOB = nullptr;
    QSpinBox* spnRetireAge = nullptr;
    QComboBox* icbRetireMonth = nullptr;
    TLifeExpectEditors Client;
    QDateEdit* dteSpousesDOB = nullptr;
    TLifeExpectEditors Spouse;
    QDoubleSpinBox* dbcurPaycheckIncome = nullptr;
    QSpinBox* dbspnPayPerYear = nullptr;
    QDoubleSpinBox* dbcurAnnualRaise = nullptr;
    QDoubleSpinBox* curRetireTaxBracket = nullptr;
    QDoubleSpinBox* dbcurInflation = nullptr;
    QLabel* lliRetireDate = nullptr;
    QLabel* lliYearsUntilRetire = nullptr;

private:
    // The record has a date of birth or the adviser entered one: only then is it written.
    bool FDOBEntered = false;
    TLifeExpectEditors AddLifeExpect(QFormLayout* aForm, const char* aPrefix, const QString& aWhose);
    void ShowLifeExpect(QFormLayout* aForm, const TLifeExpectEditors& aEditors);
    void WriteRecord();
    QFormLayout* FPersonalForm = nullptr;
};

class TfrmPMaxDataRetirePlan : public TframePMaxBaseData
{
    Q_OBJECT
public:
    TfrmPMaxDataRetirePlan(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData, IPMaxClientRecord& aRecord);
    ~TfrmPMaxDataRetirePlan() override;
    static QString Caption() { return QStringLiteral("Retirement Plan"); }
    static int SortOrder() { return 20; }

    void LoadData(const TMemIniFile& aIF) override;
    void SaveData(TMemIniFile& aIF) override;
    void UpdateControls() override;
    void AssignFromEditors() override;
    void GetDataErrors(TPmaxDataInputErrors& aErrors) override;
    void AfterCalcUpdateControls() override;
    // While plan values are used, the plan chosen when it is one of the
    // list's, else 0; while options are typed in, the entered plan -200.
    int RetirePlanID() const;
    bool UsePlanValues() const;
    int OptionCount() const;
    // Adds or removes rows at the end; new rows get the next free name.
    void ResizeOptions(int aCount);

    QComboBox* dbicbRetirePlan = nullptr;
    QDateEdit* dbdteDOE = nullptr;
    QCheckBox* chkCalcUsingPlanValues = nullptr;
    QSpinBox* spnNumOptions = nullptr;
    QTableWidget* bndvwOptions = nullptr;
    QGroupBox* lgOptions = nullptr;
    QTimer* tmrDataChanged = nullptr;
    QGroupBox* lgCOLA = nullptr;
    QCheckBox* dbchkUseCustomCOLA = nullptr;
    QComboBox* dbicbCOLAMethod = nullptr;
    QComboBox* dbicbCOLAFreq = nullptr;
    QDoubleSpinBox* dbcurCOLAFixedRate = nullptr;
    QDoubleSpinBox* dbcurCOLAPercentOfInflation = nullptr;
    QLabel* lliDBCOLANote = nullptr;
    QGroupBox* lgCustomPrompts = nullptr;
    // Null until a plan with prompts of its own is chosen.
    TfrmCustomGUIPrompts* CustomPromptsForm() const { return FfrmCustomPrompts; }

    // A plan of the library outside the federal ones: funds and service added.
    QDoubleSpinBox* dbcurDBAddFunds = nullptr;
    QDoubleSpinBox* dbcurDBAddCreditingYOS = nullptr;
    QDoubleSpinBox* dbcurDBAddQualifyingYOS = nullptr;
    // The federal particulars of FERS, CSRS and CSRS Offset.
    QGroupBox* lgFederal = nullptr;
    QComboBox* dbicbFedEmpType = nullptr;
    QCheckBox* dbchkFedCBPOOptOut = nullptr;
    QComboBox* dbicbFedRetireType = nullptr;
    QGroupBox* lgFERSTransfer = nullptr;
    QRadioButton* rbtnFERSTranMethodNone = nullptr;
    QRadioButton* rbtnFERSTranMethodDate = nullptr;
    QDateEdit* dbdteFERSTransfer = nullptr;
    QGroupBox* lgFERSSupplement = nullptr;
    QRadioButton* rbtnFERSSuppCalcSS62Value = nullptr;
    QRadioButton* rbtnFERSSuppEnterSS62Value = nullptr;
    QDoubleSpinBox* dbcurFERSSuppSSAge62 = nullptr;
    QCheckBox* dbchkFERSSuppHasCOLA = nullptr;
    QGroupBox* lgMilitary = nullptr;
    QCheckBox* chkSCDIncludesUnpuchasedMilitaryTime = nullptr;
    QDoubleSpinBox* dbcurMilitaryYOSUnpurchased = nullptr;
    QDoubleSpinBox* dbcurMilitaryYOSPurchased = nullptr;
    QCheckBox* dbchkSS40Quarters = nullptr;
    QWidget* lgCSRSOffset = nullptr;
    QPushButton* btnCSRSOffset = nullptr;
    QLabel* lliCSRSOffset = nullptr;
    QPushButton* btnFedSickLeave = nullptr;
    QLabel* lliFedRetireSickLeave = nullptr;
    TfrmCSRSOffsetCalc* CSRSOffsetWindow() const { return FfrmCSRSOffset; }
    TFederalAddFundsQuickCalc* SickLeaveWindow() const { return FfrmFedSickLeave; }
    // The plan chosen is one of the federal plans (FERS, CSRS, CSRS Offset).
    bool FederalPlan() const;
    // Opens the CSRS offset or the sick-leave window below its button.
    void ShowFedWindow(QPushButton* aButton);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void BuildFederalControls(QVBoxLayout* aRoot);
    void LoadFederal();
    void WriteFederalChoices();
    void AssignFederal(TFederalAccount& aAct);
    void UpdateFederalControls(bool aFederal);
    void UpdateFedRetireTypeItems();
    void UpdateCSRSOffsetValue();
    void CreateFedWindows();
    void AddPersonToPromptScript();
    TFederalAccount* FedAccount() const;
    TfrmCSRSOffsetCalc* FfrmCSRSOffset = nullptr;
    TFederalAddFundsQuickCalc* FfrmFedSickLeave = nullptr;
    // The federal particulars the Gap plan page edits too.
    std::unique_ptr<TFederalPlanEditors> FFed;
    QWidget* FSickLeaveRow = nullptr;
    void ConfigureRetirePlanPrompts();
    void SaveCustomPromptData();
    TfrmCustomGUIPrompts* FfrmCustomPrompts = nullptr;
    TPromptLayoutGroup* FCustomPromptsGroup = nullptr;
    int FPromptPlanID = 0;
    bool FCustomDataChanged = false;
    void FillPlans();
    void LoadCOLA();
    void WriteCOLA();
    void AssignCOLA();
    bool CustomCOLA() const;
    QFormLayout* FCOLAForm = nullptr;
    void ShowPlanOptions();
    void SwitchOptionGrid();
    void AssignEnteredOptions();
    void CellEdited(int aRow, int aColumn);
    QGroupBox* FPlanGroup = nullptr;
    QFormLayout* FPlanForm = nullptr;
    QFormLayout* FOptionsForm = nullptr;
    bool FGridEntered = false;
};

// The section of a plan's prompts in the client's "PensionCustomData".
QString PMaxCustomPromptSection(int aPlanID);

class TfrmPMaxDataInsurance : public TframePMaxBaseData
{
    Q_OBJECT
public:
    TfrmPMaxDataInsurance(QWidget* aOwner, TdmPMaxCalcs& aCalcs, TdmPMaxData& aData, IPMaxClientRecord& aRecord);
    static QString Caption() { return QStringLiteral("Insurance"); }
    static int SortOrder() { return 30; }

    void LoadData(const TMemIniFile& aIF) override;
    void SaveData(TMemIniFile& aIF) override;
    void UpdateControls() override;
    void AssignFromEditors() override;
    void GetDataErrors(TPmaxDataInputErrors& aErrors) override;
    void AnnuityProductsChanged() override;

    TPM_ManualPayoutMethod PayoutMethod() const;
    int TermPolicyCount() const;
    // Adds or removes rows at the end; new rows get the next free name.
    void ResizeTermPolicies(int aCount);

    QCheckBox* chkUseTermPolicies = nullptr;
    QSpinBox* spnNumTermPolicies = nullptr;
    QComboBox* icbTermPoliciesStart = nullptr;
    QTableWidget* bndvwTermPolicies = nullptr;
    QComboBox* icbManualPayoutMethod = nullptr;
    QDoubleSpinBox* curPayoutRate = nullptr;
    QDoubleSpinBox* curSideFundROR = nullptr;
    QLineEdit* edtPolicyName = nullptr;
    QDoubleSpinBox* curFinalActBalance = nullptr;
    QComboBox* icbAnnuityProducts = nullptr;
    QToolButton* btnEditAnnuityProduct = nullptr;
    QComboBox* icbSpousesGender = nullptr;
    QLabel* liTermInsAnnRateNote = nullptr;
    QGroupBox* lgTermPolicies = nullptr;

private:
    void FillPayoutMethods();
    void FillProducts();
    QWidget* FProductRow = nullptr;
    QFormLayout* FForm = nullptr;
    QTimer* tmrDataChanged = nullptr;
};

// "Option " or "Term Life #" with the lowest number from 1 that none of
// aNames uses, letter case ignored.
QString PMaxNextFreeName(const QString& aPrefix, const QStringList& aNames);
