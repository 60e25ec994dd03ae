#pragma once

// Two small windows of the retirement plan page: the CSRS Offset
// calculation (the Social Security figures the reduction comes from, both
// methods and their lesser) and the unused sick leave at retirement, which
// is credited as service. Each edits columns of the person's plan row and
// copies them into the federal account; what they show the account computes.

#include "foundation/routines/ZQTypes.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/routines/ZQTypes.h"
#include "gap/input/FieldLinks.h"
#include "gap/input/NullableDates.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class TFBDataSet;
class TFederalAccount;
class TRetirePerson;

class TfrmCSRSOffsetCalc : public QWidget
{
    Q_OBJECT
public:
    TfrmCSRSOffsetCalc(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS);

    void AssignCalcValues();
    void UpdateResults();
    // Fired after the results are shown.
    std::function<void()> OnUpdateValues;

    QDateEdit* OffsetDateEditor() const { return FOffsetDate; }
    QDoubleSpinBox* SS62Editor() const { return FSS62; }
    QDoubleSpinBox* SS62WithoutEditor() const { return FSS62Without; }
    QLabel* ValueLabel(const char* aName) const;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    TFBDataSet* Row() const;
    TFederalAccount* FedAccount() const;
    void UpdateControlState();

    TRetirePerson& FPerson;
    TClientSpouse FCS;
    int FLoading = 0;
    TFieldLinks FLinks;
    TNullableDates FDates;
    QFormLayout* FForm = nullptr;
    QDateEdit* FOffsetDate = nullptr;
    QDoubleSpinBox* FSS62 = nullptr;
    QDoubleSpinBox* FSS62Without = nullptr;
    QCheckBox* FCustomInflation = nullptr;
    QDoubleSpinBox* FInflation = nullptr;
};

class TFederalAddFundsQuickCalc : public QWidget
{
    Q_OBJECT
public:
    TFederalAddFundsQuickCalc(QWidget* aOwner, TClientSpouse aCS);

    // The page gives the account before showing the window.
    void SetFedAct(TFederalAccount* aAct) { FFedAct = aAct; }
    void AssignCalcValues();
    void UpdateResults();

    QCheckBox* PostalBox() const { return FPostal; }
    QDoubleSpinBox* HoursPerPeriodEditor() const { return FHoursPerPeriod; }
    QSpinBox* HoursSavedEditor() const { return FHoursSaved; }
    QLabel* ValueLabel(const char* aName) const;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    TFBDataSet* Row() const;

    TClientSpouse FCS;
    TFederalAccount* FFedAct = nullptr;
    int FLoading = 0;
    TFieldLinks FLinks;
    QCheckBox* FPostal = nullptr;
    QDoubleSpinBox* FHoursPerPeriod = nullptr;
    QSpinBox* FHoursSaved = nullptr;
};
