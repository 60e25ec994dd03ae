#pragma once

// "Printing:Archiving" and "Printing:File and Directory": where printed
// reports go, and the limits of the automatic archive maintenance.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPathLabel;
class TReportArchiveSetup;
class TReportsSetup;

class TfrmSetupReportsArchive : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupReportsArchive(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupReportsArchive"); }
    static QString ClassCalculatorName() { return QStringLiteral("Printing:Archiving"); }
    static bool ClassSetupVisible() { return true; }

    void LoadSettings() override;
    void SaveSettings() override;
    // The enable rules; the check items and radios call it on every click.
    void lrbMoveReportToPDFClick();
    void btnSetDefaultArchiveDirClick();
    void comArchiveDirPropertiesChange();

    QCheckBox *lcbAlwaysPrintToArchive, *lcbArchivePreviewedReports, *lcbCountThreshold, *lcbAgeThreshold,
        *lcbUseDefalutArchivePDFDir, *lcbIncludeGeneratedDateInPDFName;
    QGroupBox *lgThresholds, *lgTresholdAction;
    QSpinBox *spnNumberOfReports, *spnAutoDeleteMonths;
    QRadioButton *lrbMoveReportToPDF, *lrbDeleteArchiveReport;
    QComboBox* comCustomArchivePDFDir;
    QPushButton* btnSetDefaultArchiveDir;

private:
    TReportArchiveSetup& FReportArchiveSetup;
    bool FLoading = false;
};

class TfrmSetupReportFileAndDir : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupReportFileAndDir(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupReportFileAndDir"); }
    static QString ClassCalculatorName() { return QStringLiteral("Printing:File and Directory"); }

    void LoadSettings() override;
    void SaveSettings() override;
    void rbtnReportPathDefaultDirClick();

    QRadioButton *rbtnReportPathDefaultDir, *rbtnReportPathLastPath;
    QComboBox* shlReportDir;
    QLabel* lblLastPathCaption;
    TPathLabel* lliLastPath;
    QCheckBox *chkAutoNameReports, *chkDefaultNameUseImportID;
    QRadioButton *rbtnNameMethodFirstLast, *rbtnNameMethodLastFirstID, *rbtnNameMethodFirstLastID,
        *rbtnNameMethodIDFirstLast;

private:
    TReportsSetup& FReportSetup;
    int FLoading = 0;
};
