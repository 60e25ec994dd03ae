#pragma once

// "Life Insurance Analysis": the needs editor for the loaded client, its
// storage and its report.

#include "calculators/common/CalcClientRow.h"
#include "ui/framework/CalcForm.h"

#include <functional>
#include <memory>
#include <vector>

class TDBAccess;
class TframeLifeInsNeeds;
class TLifeInsNeedDM;
class TDataPipeline;

// Where the window reads and writes the client's own records.
using TLifeInsClientSource = TCalcClientSource;

class TfrmLifeInsuranceNeeds : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmLifeInsuranceNeeds(QWidget* aOwner = nullptr, const TLifeInsClientSource* aSource = nullptr);
    ~TfrmLifeInsuranceNeeds() override;
    static const TCalculateFormClassInfo& ClassInfo();

    QString GetReportType() const override { return QStringLiteral("LifeNeeds"); }
    QString GetCoverTitle() const override { return QStringLiteral("Life Insurance Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Life Insurance Needed"); }
    QString DefaultReportIds() const override { return QStringLiteral("1317"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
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
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;

    TframeLifeInsNeeds& Frame() { return *FframeLifeInsCalc; }

private:
    void EnsurePipelines();

    TLifeInsClientSource FSource;
    std::unique_ptr<TLifeInsNeedDM> FdmData;
    TframeLifeInsNeeds* FframeLifeInsCalc = nullptr;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};

void RegisterLifeInsuranceCalculator();
