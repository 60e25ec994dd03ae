#pragma once

// "Printing:Config": the printing options of the "Reports" settings.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class TReportsSetup;

class TfrmSetupReports : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupReports(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupReports"); }
    static QString ClassCalculatorName() { return QStringLiteral("Printing:Config"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;

    QCheckBox *chkIncludeCalcMethodRpt, *chkRequireCalcMethodRpt, *chkIncludeSaveArchiveToFile,
        *chkAutoSelectDefaultReports, *chkInsertDividerPages, *chkPreviewReports, *chkDirectDraw,
        *chkAllowTransparentImages, *chkShowReportTitleOnCover, *chkCoverHasFaxNumber, *chkAlwasysSelectCoverPage,
        *chkFooterShowContinue;
    QComboBox *icbTableOfContentOption, *icbPreviewDisplaySpeed, *icbCoverPageLayout, *icbFooterContinueLocation;
    QSpinBox* spnTableOfContentsMinReports;

private:
    void UpdateDependencies();
    TReportsSetup& FReportSetup;
    int FLoading = 0;
};
