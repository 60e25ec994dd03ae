#pragma once

// The working surface of the life insurance needs window: six groups of
// editors, a row per child, a subtotal under each group and the total. Every
// change recalculates at once.

#include "calculators/lifeins/LifeInsClass.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TMemIniFile;

// One child row and its editors (owned by the frame's widgets).
class TCollegeFundingPerson
{
public:
    TCollegeFundingPerson(QWidget* aParent, std::function<void()> aOnChanged);
    ~TCollegeFundingPerson();

    QString Name() const;
    void SetName(const QString& aName);
    TDateTime DOB() const;
    // Outside the editor's range a date goes to the nearer bound.
    void SetDOB(TDateTime aDOB);
    int CollegeAge() const;
    void SetCollegeAge(int aAge);
    int Years() const;
    void SetYears(int aYears);
    Currency Costs() const;
    void SetCosts(Currency aCosts);
    void SetInsNeeded(Currency aNeed);
    Currency InsNeeded() const { return FInsNeeded; }

    QLineEdit* edtName;
    QDateEdit* dteDOB;
    QSpinBox* spnCollegeAge;
    QSpinBox* spnCollegeYears;
    QDoubleSpinBox* curCurrentCosts;
    QLabel* InsNeededLbl;

private:
    Currency FInsNeeded;
};

// One line of the report data.
struct TLifeInsNeedPrintValue
{
    int Id = 0;
    bool ShowSubHeader = false;
    QString SubHeader;
    QString Description;
    QString Value;
    bool ShowValue = true;
    bool ShowCategorySubTotal = false;
    bool ShowPrompt = false;
    bool ShowCollegeGrid = false;
    bool ShowConfig = false;
};

struct TLINCollegePerson
{
    QString Name;
    TDateTime DOB = 0;
    int StartAge = 0;
    int YearsInCollege = 0;
    Currency AnnualCost;
    Currency LifeInsNeeded;
};

struct TLifeInsNeedPrintValues
{
    std::vector<TLifeInsNeedPrintValue> Lines;
    std::vector<TLINCollegePerson> Children;
    QString TotalNeedPrompt;
    QString TotalNeed;
};

class TframeLifeInsNeeds : public QWidget
{
public:
    explicit TframeLifeInsNeeds(QWidget* aOwner = nullptr);
    ~TframeLifeInsNeeds() override;

    void LoadData(const TMemIniFile& aIF);
    void SaveData(TMemIniFile& aIF);
    void PreparePrint();
    const TLifeInsNeedPrintValues& PrintData() const { return FPrintData; }

    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool aValue) { FDataChanged = aValue; }
    void UpdateControls();

    TLifeInsuranceNeedsCalculator& Calcs() { return FCalcs; }
    int ChildRowCount() const { return static_cast<int>(FCollegePersons.size()); }
    TCollegeFundingPerson& ChildRow(int aIndex) { return *FCollegePersons.at(aIndex); }

    QDoubleSpinBox* curAfterTaxROR;
    QDoubleSpinBox* curFuneralCosts;
    QDoubleSpinBox* curFinalExpenses;
    QDoubleSpinBox* curEstateTaxes;
    QDoubleSpinBox* curMortgageBalance;
    QDoubleSpinBox* curCreditCardBalance;
    QDoubleSpinBox* curOtherDebts;
    QSpinBox* spnNumChildren;
    QSpinBox* spnCollegeCOLA;
    QDoubleSpinBox* curAnnualAfterTaxIncomeNeeded;
    QSpinBox* spnNumYearsIncomeNeeded;
    QDoubleSpinBox* curAnnualIncomeCOLA;
    QDoubleSpinBox* curCurrLifeInsurace;
    QDoubleSpinBox* curLiquidAssets;
    QLabel* liSubTotalFinalExepnses;
    QLabel* liSubTotalDebt;
    QLabel* liSubTotalCollege;
    QLabel* liSubTotalIncomeNeeded;
    QLabel* lliSubTotalCurrAssets;
    QLabel* lliTotalInsurance;
    QLabel* lliNoCollegeFunding;

private:
    void BuildLayout();
    void UpdateCollegeEditors();
    QString NewChildName(const TCollegeFundingPerson* aRow) const;
    void Changed();

    TLifeInsuranceNeedsCalculator FCalcs;
    std::vector<std::unique_ptr<TCollegeFundingPerson>> FCollegePersons;
    TLifeInsNeedPrintValues FPrintData;
    int FLoading = 0;
    bool FDataChanged = false;
    QWidget* FChildArea = nullptr;
    QGridLayout* FChildGrid = nullptr;
    QLabel* FCollegeCOLALabel = nullptr;
};
