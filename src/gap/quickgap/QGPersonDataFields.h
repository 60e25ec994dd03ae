#pragma once

// One person's column of the Quick Gap data entry: pay, birth and employment
// dates, retirement age and month, Social Security, the retirement plan and
// its defined-contribution balance. The values live in the person's PersonInfo
// row (written only when changed) and are handed to the analysis' person.

#include "foundation/model/PensionTypes.h"
#include "foundation/settings/DefaultSetup.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "foundation/types/DateTime.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TfrmQGSSCalcMethod;
class TDBAccess;
class TSSScenarios;
class TFBDataSet;
class TRetirePerson;
class TZARQDateEdit;
class TZARQNumberEdit;
class TfrmQGRaiseCheckNo;

class TQGPersonDataFields : public QObject
{
    Q_OBJECT
public:
    using TDataChangedEvent = std::function<void(QObject* aSender, bool aUpdateCSPrompts)>;

    TQGPersonDataFields(QWidget* aParentGroup, TFBDataSet& aPersonDS, TRetirePerson& aPerson);
    ~TQGPersonDataFields() override;

    // The plans the plan list offers (id, name), in order.
    void SetPlans(const std::vector<std::pair<int, QString>>& aPlans);
    void LoadData();
    void SaveData();
    // Writes every value as entered: the row was added after the load (a spouse
    // included since), so nothing of it was loaded to compare with.
    void SaveAsNewRow();
    void AssignFromEditors();
    bool DataLoaded() const { return FDataLoaded; }
    int PersonID() const { return FPersonID; }

    TDataChangedEvent OnDataChanged;

    // In the client column whether the spouse is included; a spouse column is always the spouse's.
    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue);
    // The Social Security group may show.
    bool AllowSocialSecurity() const { return FAllowSocialSecurity; }
    void SetAllowSocialSecurity(bool aValue);
    // Whether the value method popup offers the taxable percent.
    std::function<bool()> OnGetShowTaxes;
    TSocialSecurityStartMethod SocialSecurityStartMethod() const;
    // The client column offers the client's stored claiming scenarios of the
    // Social Security models, read from aDB for the client aClient answers.
    void SetScenarioSource(TDBAccess* aDB, std::function<TSSClientRecord()> aClient);
    // Rereads the stored scenarios and offers them.
    void UpdateSocialSecurityModels();
    QComboBox* SSModelsBox() const { return icbSocialSecurityModels; }
    const TSSScenarios* SSScenarios() const { return FSSScenarios.get(); }
    // Shows the value method popup under its editor.
    void ShowSSValueMethod();
    void UpdateControls();

    TZARQNumberEdit* PaychecksPerYearEditor() const { return spnPaychecksPerYear; }
    TZARQNumberEdit* PaycheckEditor() const { return curPaycheckIncome; }
    TZARQNumberEdit* RaiseEditor() const { return curAvgRaise; }
    TZARQDateEdit* DOBEditor() const { return dteDOB; }
    TZARQDateEdit* DOEEditor() const { return dteDOE; }
    TZARQNumberEdit* RetireAgeEditor() const { return spnRetireAge; }
    QComboBox* RetireMonthBox() const { return icbRetireMonth; }
    QComboBox* RetirePlanBox() const { return icbRetirePlan; }
    TZARQNumberEdit* DCBalanceEditor() const { return curDCPreTaxActBalance; }
    TfrmQGRaiseCheckNo& RaiseCheckNoForm() const { return *FfrmQGRaiseCheckNo; }
    QGroupBox* SocialSecurityGroup() const { return lgSocialSecurity; }
    QComboBox* SSStartMethodBox() const { return icbSocialSecurityMethod; }
    TZARQNumberEdit* SSStartAgeEditor() const { return curSocialSecurityStartAge; }
    QLineEdit* SSValueMethodEdit() const { return pueSocialSecurityValueMethod; }
    QToolButton* SSValueMethodButton() const { return FbtnSSValueMethod; }
    TZARQNumberEdit* SSMonthlyValueEditor() const { return curSocialSecurityMonthlyValue; }
    TfrmQGSSCalcMethod& SSValueMethodForm() const { return *FfrmSSValueMethod; }

private:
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
    TZARQNumberEdit* curDCPreTaxActBalance;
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
