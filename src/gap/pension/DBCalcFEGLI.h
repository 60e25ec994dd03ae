#pragma once

// The "Federal Employee Group Life Insurance" result page: the FEGLI
// calculator over the whole page, each eligible person's calculation kept in
// that person's federal account, the FEGLI report, and the premiums the
// paycheck comparison asks for.

#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

class Currency;
class TFEGLIClass;
class TdmFEGLIPrint;
class TframeFEGLICalculator;

class TfrmDBCalcFEGLI : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcFEGLI(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                    TRetireCalcs& aCalcs);
    ~TfrmDBCalcFEGLI() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcFEGLI"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_FEGLI"); }

    void SetWorkingWith(TClientSpouse aValue) override;
    bool GetAllowCS() const override;
    void UpdateDisplay(TPensionActionState aState) override;
    void SaveData() override;
    void LoadData() override;
    bool GetDataChanged() const override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    Currency GetCurrentPaycheckCost(TClientSpouse aCS);
    Currency GetRetireMonthlyCost(TClientSpouse aCS);

    TframeFEGLICalculator& Calculator() { return *FFEGLICalc; }
    TdmFEGLIPrint& PrintData() { return *FdmFEGLIPrint; }

private:
    void FEGLICalcsDone();

    TframeFEGLICalculator* FFEGLICalc = nullptr;
    std::unique_ptr<TdmFEGLIPrint> FdmFEGLIPrint;
};

// Every input and dependent equal: assigning one to the other would change nothing.
bool SameFEGLIInputs(const TFEGLIClass& a, const TFEGLIClass& b);

void RegisterFEGLIPage();
