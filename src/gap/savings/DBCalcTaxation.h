#pragma once

#include <memory>

// The "Taxation" result page of a tax-wise analysis: a navigation bar of the
// registered taxation sub-frames, grouped by topic with a picture of each,
// and the chosen sub-frame beside it.

#include "gap/savings/TaxCalcBaseTaxFrame.h"
#include "ui/framework/DBCalcBaseFrame.h"

class QPicture;
class QTreeWidget;
class QTreeWidgetItem;

class TframeTaxation : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TframeTaxation(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                   TRetireCalcs& aCalcs);
    ~TframeTaxation() override;

    static QString ClassName() { return QStringLiteral("TframeTaxation"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("TaxInfo"); }

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;
    // "TaxInfo_<chart name>[_<view>]": the sub-frame serving the chart name draws it.
    bool GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture);
    // The page's report pictures (and lines) for a print run.
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    void ShowFrame(TframeBaseRetireTaxation* aFrame);
    TframeBaseRetireTaxation* ActiveFrame() const { return FActiveFrame; }
    const TframeBaseRetireTaxationList& TaxFrames() const { return FTaxFrames; }
    QTreeWidget* Navigation() const { return FnavTaxCharts; }
    // Group captions and, under each, its items' captions, as the bar shows them.
    QStringList NavigationCaptions() const;

private:
    void FitNavigationWidth();

    TframeBaseRetireTaxation* FActiveFrame = nullptr;
    TframeBaseRetireTaxationList FTaxFrames;
    QTreeWidget* FnavTaxCharts = nullptr;
    QWidget* FFrameArea = nullptr;
    std::unique_ptr<class TGapPagePictures> FPictures;
};

// The sub-frames, then the page.
void RegisterTaxationPage();
