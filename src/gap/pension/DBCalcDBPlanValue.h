#pragma once

// The "DB Plan Value" result page: a defined-benefit pension shown as the
// total it pays over three life expectancies and the balance at retirement
// that would pay the same income at 3, 4 and 5 %.

#include "gap/pension/DBCalcDBPlanValueData.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <array>
#include <memory>

class QLabel;
class QWidget;

class TfrmDBCalcDBPlanValue : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcDBPlanValue(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                          TRetireCalcs& aCalcs);
    ~TfrmDBCalcDBPlanValue() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcDBPlanValue"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_DBValue"); }

    void UpdateDisplay(TPensionActionState aState) override;
    // The page's body as a screen capture for the report archive.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList) override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    TdmDBCalcDBPlanValue& Data() { return *FData; }
    // The error text shown instead of the figures; empty when they are shown.
    QString ErrorText() const;
    QString LabelText(const QString& aName) const;

private:
    QLabel* AddLabel(const QString& aName, const QString& aText, int aSizeDelta = 0, bool aBold = false);

    std::unique_ptr<TdmDBCalcDBPlanValue> FData;
    QWidget* FBody = nullptr;
    QWidget* FErrorGroup = nullptr;
    QLabel* FErrorLabel = nullptr;
};

void RegisterPensionPages();
