#pragma once

// "Social Security", the calculator window the shell opens for a loaded
// client: it hosts the body and answers the print window.

#include "calculators/socialsecurity/SSCalc.h"
#include "ui/framework/CalcForm.h"

class TfrmEstSocialSecurity : public TCalculateForm
{
    Q_OBJECT
public:
    // Without aSources the open client of the client data module.
    explicit TfrmEstSocialSecurity(QWidget* aOwner = nullptr, const TSSClientSources* aSources = nullptr);
    ~TfrmEstSocialSecurity() override;
    static const TCalculateFormClassInfo& ClassInfo();

    TfrmSocialSecurityCalc* Calc() const { return FfrmCalcs; }

    QString GetReportType() const override { return QStringLiteral("SocialSecurity"); }
    QString GetCoverTitle() const override;
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    // The compare page and the income grids show the stored scenarios: with none picked they print nothing, so they are not offered.
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString& aCategory, QString& aReportName,
                                       const QStringList& aProperties) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1386, 1387, 1392, 1389, 1388, 1400, 1401, 1391, 1394"); }
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetDataChanged() const override;
    QString GetDefaultSetup() const override { return QStringLiteral("Social Security Timing"); }
    QString GetReportCaption() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void ClearDataChangeFlag() override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    bool HasCapture() const override;
    void GetCapture(TCaptureList& aCap) override;
    void SkinChanged() override;

private:
    std::unique_ptr<ISSPersonRecords> FPersons;
    TfrmSocialSecurityCalc* FfrmCalcs = nullptr;
};

// Adds the window and its pages to the registries; once at start-up.
void RegisterSocialSecurityCalculator();
