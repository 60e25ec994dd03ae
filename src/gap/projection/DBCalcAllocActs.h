#pragma once

// The Gap Analysis result page of the bucket strategy: a tab for each
// registered strategy result page, and the strategy report's data.

#include "gap/buckets/RIABaseFrame.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

class QTabWidget;
class TdmGapIncomeAllocPrint;

class TfrmDBCalcIncomeAllocActs : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcIncomeAllocActs(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                              TRetireCalcs& aCalcs);
    ~TfrmDBCalcIncomeAllocActs() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcIncomeAllocActs"); }
    static TDBCalcFrameClass ClassInfo();
    // Offered with transfers and at least one bucket.
    static bool ShowsFor(const TRetireCalcs& aCalcs);

    void UpdateDisplay(TPensionActionState aState) override;
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetLiveReportGraphic(TZARQReportGraphic& aGraphic) override;
    bool GetReportGraphic(TZARQReportGraphic& aGraphic);

    QTabWidget* Pages() const { return FPages; }
    const TframeRIABaseFrames& Frames() const { return FFrames; }
    TdmGapIncomeAllocPrint& PrintData() const { return *FdmPrint; }

private:
    void CreatePages();

    QTabWidget* FPages;
    TframeRIABaseFrames FFrames;
    std::unique_ptr<TdmGapIncomeAllocPrint> FdmPrint;
};

// The bucket strategy's start-up registrations: its result pages, this
// page, and the bucket window's factory for the "Bucket Strategy" input page.
void RegisterIncomeAllocPages();
