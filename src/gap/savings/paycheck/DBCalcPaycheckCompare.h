#pragma once

// The "Paycheck Comparison" result page: the paycheck comparison frame over
// the page, its options in the "Paycheck Options" side panel, the inputs kept
// in the client's Gap Analysis settings, the FEGLI premiums from the FEGLI
// page, and the "Gap_Paycheck" report.

#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

class Currency;
class QCheckBox;
class QRadioButton;
class TRetirePaycheckDBSource;
class TSetupRetirePaycheck;
class TframeRetirePaychecksCompare;

class TframePaychecCompare : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TframePaychecCompare(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                         TRetireCalcs& aCalcs);
    ~TframePaychecCompare() override;

    static QString ClassName() { return QStringLiteral("TframePaychecCompare"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_Paycheck"); }

    void SetWorkingWith(TClientSpouse aValue) override;
    bool GetDataChanged() const override { return FDataChanged; }
    void UpdateDisplay(TPensionActionState aState) override;
    void LoadData() override;
    void SaveData() override;
    void EmployerFileChanged(int aEmployerID) override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override;

    TframeRetirePaychecksCompare& Frame() { return *FframeRetirePay; }
    // The option of a setting by its caption's order in the panel.
    QCheckBox* OptionBox(const QString& aCaption) const;
    QRadioButton* PenniesButton(bool aPennies) const { return aPennies ? FShowPennies : FRoundDollars; }

protected:
    void AfterCreate() override;

private:
    void CreateOptionsPanel();
    void ShowSettings();
    void StoreSettings();
    void DoRequestFEGLICosts(TClientSpouse aCS, Currency& aCurrent, Currency& aRetire);

    std::unique_ptr<TRetirePaycheckDBSource> FSource;
    TframeRetirePaychecksCompare* FframeRetirePay = nullptr;
    TfrmDBCalcBaseFrame* FframeFEGLI = nullptr;
    int FLoading = 0;
    bool FRequestingFEGLI = false;
    TSetupRetirePaycheck& FRetirePaySetup;
    bool FDataChanged = false;
    bool FAfterCreateCalled = false;
    QWidget* FOptions = nullptr;
    std::vector<std::pair<QCheckBox*, bool TSetupRetirePaycheck::*>> FOptionBoxes;
    QRadioButton* FRoundDollars = nullptr;
    QRadioButton* FShowPennies = nullptr;
};

void RegisterPaycheckComparePage();
