#pragma once

// "Default Values": the starting values of new clients, spouses, accounts
// and calculations.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/SetupBaseForm.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
class TDefaultSetup;
class TZARQDateEdit;
class TZARQNumberEdit;

class TfrmSetupDefaults : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupDefaults(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupDefaults"); }
    static QString ClassCalculatorName() { return QStringLiteral("Default Values"); }

    // The filing-status names of the active year of the federal withholding
    // table; set by the layer that owns the tax tables. Unset or empty: the
    // status choice is disabled.
    static void SetFederalStatusProvider(std::function<QStringList()> aProvider);

    void LoadSettings() override;
    void SaveSettings() override;
    void ActivatePage() override;

    TZARQDateEdit* deDOB;
    TZARQDateEdit* deChildDOB;
    QComboBox* cbxGender;
    TZARQNumberEdit* seRetireAge;
    QComboBox* cbxRetireMonth;
    TZARQNumberEdit* seInflation;
    QComboBox* cbxLifeExpectMethod;
    TZARQNumberEdit* seLifeExpectAge;
    TZARQNumberEdit* seLifeExpectAddYears;
    TZARQNumberEdit* seLifeExpectPercent;
    TZARQNumberEdit* sePayPerYear;
    TZARQNumberEdit* seRaises;
    TZARQNumberEdit* sePercentOfIncome;
    QComboBox* cbxFedStatus;
    QCheckBox* chkFedUsePre2020W4;
    QCheckBox* chkFedMultipleJobs;
    TZARQNumberEdit* ceFed1040Deduct;
    QComboBox* cbxSSStartMethod;
    TZARQNumberEdit* seSSStartAge;
    QComboBox* cbxSSValueMethod;
    TZARQNumberEdit* seSSPercentOfCalc;
    QCheckBox* chkSSUseHistoricalMinRaises;
    TZARQNumberEdit* seSSHistoricalMinRaises;
    QComboBox* cbxGapPayoutMethod;
    QComboBox* cbxGapAnalysisTaxMethod;
    QCheckBox* chkQuickGapUsesFlatTax;
    TZARQNumberEdit* seGapFlatTax;
    TZARQNumberEdit* seTaxWiseBracketTreshold;
    QComboBox* cbxDBFASMethod;
    QCheckBox* chkAnnuallyIncAddSavings;
    TZARQNumberEdit* sePreRetireRate;
    TZARQNumberEdit* seRetireRate;
    TZARQNumberEdit* sePayoutPercent;
    QCheckBox* chkUseDefaultAccumRate;
    TZARQNumberEdit* seDefaultAccumRate;
    QCheckBox* chkUseSlushFund;
    TZARQNumberEdit* seSlushFundThreshhold;
    TZARQNumberEdit* seSlushFundROR;
    TZARQNumberEdit* seLifeInsRothROR;
    TZARQNumberEdit* seLifeInsRothFee;
    QComboBox* cbxTSPContribMethod;
    TZARQNumberEdit* seESOP_ROR;
    TZARQNumberEdit* seESOPTxInitial;
    TZARQNumberEdit* seESOPTxContrib;
    TZARQNumberEdit* seESOPTxFinal;
    QComboBox* cbxESOPTxRetireOption;
    TZARQNumberEdit* seESOPPayoutROR;

private:
    void ShowLifeExpectEditor();
    void FillPayoutMethods(TRetirePayoutMethodSet aActive);
    TRetirePayoutMethodSet ActivePayoutMethods() const;

    TDefaultSetup& FSetup;
    TRetirePayoutMethodSet FShownPayoutMethods;
    QWidget* FLifeExpectAgeRow = nullptr;
    QWidget* FLifeExpectAddYearsRow = nullptr;
    QWidget* FLifeExpectPercentRow = nullptr;
};
