#pragma once

// The client's and the spouse's page of the Gap Analysis: birth date, pay
// and raises, life expectancy, retirement age and month, Social Security.
// The editors show the person's PersonInfo row of the open client; an edit
// writes the row, which the main window's save stores. What the page shows
// goes into the analysis's person and Social Security account at once.

#include "gap/input/BaseAdvPension.h"
#include "gap/input/FieldLinks.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TFBDataSet;
class TRetirePerson;
class TSSScenarios;
class TdmSocialSecData;

class TframeFederalPerson : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFederalPerson(TframeBaseAdvPensionClass aClass, TClientSpouse aCS, QWidget* aOwner, TRetireCalcs& aCalcs,
                        TdmFedPenData* aData);
    ~TframeFederalPerson() override;

    TClientSpouse ClassCS() const { return FCS; }
    TRetirePerson& Person() const;

    void LoadData() override;
    void SaveData() override;
    void AssignCalcValues() override;
    void UpdateControls() override;

    // The birth dates an adviser may enter: from 1 January 1920 to 18 years before today.
    static TDateTime MinDOB();
    static TDateTime MaxDOB();

    // Editors, for the window's tests and the program driver.
    QDateEdit* DOBEditor() const { return FDOB; }
    QSpinBox* PayPerYearEditor() const { return FPayPerYear; }
    QDoubleSpinBox* IncomeEditor() const { return FIncome; }
    QDoubleSpinBox* RaisesEditor() const { return FRaises; }
    QSpinBox* RaiseCheckEditor() const { return FRaiseCheckNo; }
    QComboBox* RaiseMonthEditor() const { return FRaiseMonth; }
    QComboBox* RaiseMethodEditor() const { return FRaiseMethod; }
    QSpinBox* RetireAgeEditor() const { return FRetireAge; }
    QComboBox* RetireMonthEditor() const { return FRetireMonth; }
    QRadioButton* LifeExpectButton(int aMethod) const { return FLifeExpect[std::size_t(aMethod)]; }
    QDoubleSpinBox* LifeExpectAgeEditor() const { return FLifeExpectAge; }
    QComboBox* SSStartMethodEditor() const { return FSSStartMethod; }
    QComboBox* SSModelEditor() const { return FSSModel; }
    // The client's stored Social Security scenarios as last read (empty on the spouse page).
    const TSSScenarios& SSScenarios() const { return *FSSScenarios; }
    QComboBox* SSIncomeYearsEditor() const { return FSSIncomeYears; }
    QDoubleSpinBox* SSPercentEditor() const { return FSSPercent; }
    QCheckBox* SSReduceBox() const { return FSSReduce; }
    QSpinBox* SSReductionYearEditor() const { return FSSReductionYear; }
    QGroupBox* SSGroup() const { return FSSGroup; }
    QLabel* WarningLabel() const { return FWarning; }
    QLabel* AgeLabel(int aIndex) const { return FAgeLabels[std::size_t(aIndex)]; }

protected:
    void CheckData() override;

private:
    TFBDataSet* PersonRow() const;
    void BuildControls();
    void UserEdited();
    int SelectedLifeExpectMethod() const;
    void SelectLifeExpectMethod(int aMethod);
    bool ScenarioMethodAllowed() const;
    // Reads the client's stored scenarios into the "Scenario" list, keeping the choice.
    void LoadScenarioList();
    // Refills the start methods, keeping the choice; a choice of 4 no longer offered becomes 1.
    bool FillStartMethods();
    void LoadSSClient();
    bool SSShown() const;
    int StartMethod() const;
    int ValueMethod() const;
    int EffectiveRaiseCheck() const;

    TClientSpouse FCS;
    TFieldLinks FLinks;
    QFormLayout* FIncomeForm = nullptr;
    QFormLayout* FLifeForm = nullptr;
    QFormLayout* FSSForm = nullptr;
    QGroupBox* FSSGroup = nullptr;
    QDateEdit* FDOB = nullptr;
    QSpinBox* FPayPerYear = nullptr;
    QDoubleSpinBox* FIncome = nullptr;
    QDoubleSpinBox* FRaises = nullptr;
    QSpinBox* FRaiseCheckNo = nullptr;
    QComboBox* FRaiseMonth = nullptr;
    QComboBox* FRaiseMethod = nullptr;
    QDateEdit* FRaiseStart = nullptr;
    std::array<QRadioButton*, 4> FLifeExpect{};
    QDoubleSpinBox* FLifeExpectOffset = nullptr;
    QDoubleSpinBox* FLifeExpectAge = nullptr;
    QDoubleSpinBox* FLifeExpectPercentile = nullptr;
    QSpinBox* FRetireAge = nullptr;
    QComboBox* FRetireMonth = nullptr;
    std::array<QLabel*, 6> FAgeLabels{};
    QComboBox* FSSStartMethod = nullptr;
    QComboBox* FSSModel = nullptr;
    QDoubleSpinBox* FSSAge = nullptr;
    QComboBox* FSSValueMethod = nullptr;
    QComboBox* FSSIncomeYears = nullptr;
    QCheckBox* FSSWEP = nullptr;
    QComboBox* FSSWEPYears = nullptr;
    QDoubleSpinBox* FSSKnownValue = nullptr;
    QDoubleSpinBox* FSSPercent = nullptr;
    QDoubleSpinBox* FSSPercentTaxable = nullptr;
    QCheckBox* FSSSurvivor = nullptr;
    QCheckBox* FSSHasMaxCOLA = nullptr;
    QDoubleSpinBox* FSSMaxCOLA = nullptr;
    QCheckBox* FSSUseMinRaise = nullptr;
    QDoubleSpinBox* FSSMinRaise = nullptr;
    QCheckBox* FSSReduce = nullptr;
    QSpinBox* FSSReductionYear = nullptr;
    QDoubleSpinBox* FSSReductionPercent = nullptr;
    QWidget* FWarningGroup = nullptr;
    QLabel* FWarning = nullptr;
    // The client's page reads the stored scenarios through its own module.
    std::unique_ptr<TdmSocialSecData> FdmSSData;
    std::unique_ptr<TSSScenarios> FSSScenarios;
    bool FSSMethodsAssigned = false;
};

class TframeFedClient : public TframeFederalPerson
{
    Q_OBJECT
public:
    TframeFedClient(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();
};

class TframeFedSpouse : public TframeFederalPerson
{
    Q_OBJECT
public:
    TframeFedSpouse(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();
};
