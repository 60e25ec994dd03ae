#pragma once

// The settings page "Gap Analysis:Printing": the title of the Gap Analysis
// and Quick Gap reports, the order and vertical layout of the client data
// and calculation overview report, and the retirement years charts' pages.
// The values are read when reports are next prepared.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TPensionConfig;

class TfrmSetupPensionPrinting : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionPrinting(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionPrinting"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Printing"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QComboBox* ReportCaption() const { return FicbReportCaption; }
    QComboBox* ReportOrder() const { return FicbReportOrder; }
    QComboBox* ReportVertLayout() const { return FicbReportVertLayout; }
    QCheckBox* AllowSavingsSolutionOneChartReport() const { return FchkAllowSavingsSolutionOnceChartReport; }
    QRadioButton* ChartsOnePage() const { return FrbtnRetireYearChartsOnePage; }
    QRadioButton* ChartsSeparatePages() const { return FrbtnRetireYearChartsSeparatePages; }

private:
    TPensionConfig& FPensionConfig;
    bool FLoading = false;
    QComboBox* FicbReportCaption;
    QComboBox* FicbReportOrder;
    QComboBox* FicbReportVertLayout;
    QCheckBox* FchkAllowSavingsSolutionOnceChartReport;
    QRadioButton* FrbtnRetireYearChartsOnePage;
    QRadioButton* FrbtnRetireYearChartsSeparatePages;
};
