#pragma once

// "Rate of Return": the client's funds, the rate each one earned, and their
// report.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <memory>

class TdmROR;
class TframeROR;

class TfrmRateOfReturn : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmRateOfReturn(QWidget* aOwner = nullptr, const TCalcClientSource* aSource = nullptr);
    ~TfrmRateOfReturn() override;
    static const TCalculateFormClassInfo& ClassInfo();
    static constexpr int HelpContext = 47700;

    QString GetReportType() const override { return QStringLiteral("RateOfReturn"); }
    QString GetCoverTitle() const override { return QStringLiteral("Rate of Return Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Rate of Return"); }
    QString DefaultReportIds() const override { return QStringLiteral("1270"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return TReportClacMetodTypeSet{rcmtROR}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    void GetReportGraphics(TZARQReportGraphics&) override {}
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void GetCapture(TCaptureList& aList) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override { LoadClient(); }
    void ClearDataChangeFlag() override;

    TframeROR& Frame() { return *FframeROR; }
    TdmROR& Data() { return *FdmROR; }

private:
    TCalcClientSource FSource;
    TframeROR* FframeROR = nullptr;
    std::unique_ptr<TdmROR> FdmROR;
};

void RegisterRateOfReturnCalculator();
