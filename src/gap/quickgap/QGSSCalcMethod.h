#pragma once

// The drop-down of a person's Social Security "Value Method" in the Quick
// Gap: calculate the benefit or enter it, and the options of the
// calculation. It stores nothing; the person column reads and writes it.

#include "foundation/settings/DefaultSetup.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QWidget;
class TZARQNumberEdit;

class TfrmQGSSCalcMethod : public TZARQBaseForm
{
    Q_OBJECT
public:
    using TNotify = std::function<void(QObject* aSender)>;
    // The legal ceiling of the taxable part of a benefit (IRC §86).
    static constexpr double MaxPercentTaxable = 85;

    explicit TfrmQGSSCalcMethod(QWidget* aOwner = nullptr);

    void BeginUpdate() { ++FLoading; }
    void EndUpdate();

    TSocialSecurityValueMethod ValueMethod() const;
    void SetValueMethod(TSocialSecurityValueMethod aValue);
    int ValueMethodID() const { return ValueMethod(); }
    void SetValueMethodID(int aValue);
    QString ValueMethodText() const;
    bool IncludeSurvivorBene() const;
    void SetIncludeSurvivorBene(bool aValue);
    int IncomeYearsID() const;
    void SetIncomeYearsID(int aValue);
    bool SubjectToWEP() const;
    void SetSubjectToWEP(bool aValue);
    int SubstantialEarningYearsID() const;
    void SetSubstantialEarningYearsID(int aValue);
    int CalculatedPercent() const;
    void SetCalculatedPercent(int aValue);
    bool HasMaxRetireCOLA() const;
    void SetHasMaxRetireCOLA(bool aValue);
    double MaxRetireCOLA() const;
    void SetMaxRetireCOLA(double aValue);
    bool ShowTaxation() const { return FShowTaxation; }
    void SetShowTaxation(bool aValue);
    double PercentTaxable() const;
    // Shown within the legal range; a stored value above it is not rewritten
    // unless the adviser edits the editor (PercentTaxableEdited).
    void SetPercentTaxable(double aValue);
    bool PercentTaxableEdited() const { return FPercentTaxableEdited; }
    bool UseMinimumRaise() const;
    void SetUseMinimumRaise(bool aValue);
    double MinimumAnnualRaise() const;
    void SetMinimumAnnualRaise(double aValue);
    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue);
    int RequiredWidth();
    int RequiredHeight();

    TNotify OnDataChanged;
    TNotify OnValueMethodChanged;
    TNotify OnCloseUp;

    // The controls, for the host's layout and the tests.
    QRadioButton* MethodButton(TSocialSecurityValueMethod aMethod) const;
    QCheckBox* SurvivorBox() const { return chkIncludeSpousealSurvivorBenes; }
    QComboBox* IncomeYearsBox() const { return icbSSIncomeYears; }
    QCheckBox* WEPBox() const { return chkSSWEP; }
    QComboBox* SubstantialEarningYearsBox() const { return icbSSSubstanialEarningYears; }
    TZARQNumberEdit* PercentEditor() const { return spnSSPercentOfCalc; }
    QCheckBox* MaxCOLABox() const { return chkHasMaxRetireCOLA; }
    TZARQNumberEdit* MaxCOLAEditor() const { return curSSMaxCOLA; }
    TZARQNumberEdit* PercentTaxableEditor() const { return spnPercentTaxable; }
    QCheckBox* MinimumRaiseBox() const { return chkUseMinimumRaise; }
    TZARQNumberEdit* MinimumRaiseEditor() const { return curMinimumRaise; }
    QWidget* PercentTaxableRow() const { return liPercentTaxable; }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void ApplyEnabling();
    void Changed(bool aMethodChanged);
    void Fire(const TNotify& aEvent);

    QRadioButton* rbtnEnterTodaysValue;
    QRadioButton* rbtnEnterRetireValue;
    QRadioButton* rbtnCalculate;
    QCheckBox* chkIncludeSpousealSurvivorBenes;
    QComboBox* icbSSIncomeYears;
    QCheckBox* chkSSWEP;
    QComboBox* icbSSSubstanialEarningYears;
    TZARQNumberEdit* spnSSPercentOfCalc;
    QCheckBox* chkHasMaxRetireCOLA;
    TZARQNumberEdit* curSSMaxCOLA;
    TZARQNumberEdit* spnPercentTaxable;
    QCheckBox* chkUseMinimumRaise;
    TZARQNumberEdit* curMinimumRaise;
    QWidget* liIncludeSpousealSurvivorBenes;
    QWidget* liSSIncomeYears;
    QWidget* liSSWEP;
    QWidget* liSSSubstanialEarningYears;
    QWidget* liSSPercent;
    QWidget* liPercentTaxable;
    QWidget* liUseMinimumRaise;
    QWidget* liMinimumRaise;
    bool FHasSpouse = false;
    bool FShowTaxation = true;
    bool FPercentTaxableEdited = false;
    int FLoading = 0;
};
