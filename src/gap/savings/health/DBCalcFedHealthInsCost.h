#pragma once

// The "Health Insurance" result page: the health insurance cost projection
// with its inputs kept in the client's Gap Analysis settings, and the
// "Gap_HealthIns" report.

#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

class TdmFedHealthInsPrint;
class TfrmRetireHealthInsCost;

class TfedDBCalcRetireHealthIns : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfedDBCalcRetireHealthIns(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                              TRetireCalcs& aCalcs);
    ~TfedDBCalcRetireHealthIns() override;

    static QString ClassName() { return QStringLiteral("TfedDBCalcRetireHealthIns"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_HealthIns"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    bool GetDataChanged() const override { return FDataChanged; }
    void LoadData() override;
    void SaveData() override;
    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    TfrmRetireHealthInsCost& Frame() const { return *FframeHealthInsCost; }
    TdmFedHealthInsPrint& ReportModule() const { return *FdmFedHealthIns; }

private:
    TfrmRetireHealthInsCost* FframeHealthInsCost = nullptr;
    bool FDataChanged = false;
    std::unique_ptr<TdmFedHealthInsPrint> FdmFedHealthIns;
};

void RegisterHealthInsPage();
