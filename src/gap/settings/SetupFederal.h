#pragma once

// The settings page "Gap Analysis:Federal Plans" (the TSP and FEGLI options
// of the pension settings and the TSP annuity interest rate), and the call
// that fetches the current annuity rate from the rate service.
// The page keeps a working copy of the rate and writes it back only when the
// adviser typed or fetched one there, so a rate downloaded meanwhile stands.

#include "foundation/settings/SetupTSPData.h"
#include "ui/framework/SetupBaseForm.h"

#include <QThread>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class TPensionConfig;

// Makes the rate service's client; none is set until the online client is wired.
using TTSPAnnuityRateSourceFactory = std::function<std::unique_ptr<ITSPAnnuityRateSource>()>;
void SetTSPAnnuityRateSourceFactory(TTSPAnnuityRateSourceFactory aFactory);
// Likewise the TSP fund history service's client.
using TTSPHistorySourceFactory = std::function<std::unique_ptr<ITSPHistorySource>()>;
void SetTSPHistorySourceFactory(TTSPHistorySourceFactory aFactory);
std::unique_ptr<ITSPHistorySource> MakeTSPHistorySource();

// Asks the rate service behind the factory for the current rate. A refusal, a
// failed call or an answer outside sane ranges gives false with the reason;
// nothing is stored. (The start-up check of the shell stores its own answers.)
class TTSPAnnuityRateFetch
{
public:
    static void UpdateAnnuityRate(ITSPAnnuityRateSource* aSource, TDateTime& aDate, double& aRate, bool& aSuccess,
                                  QString& aErrorMsg);
    static void UpdateAnnuityRate(TDateTime& aDate, double& aRate, bool& aSuccess, QString& aErrorMsg);
};

class TfrmSetupFederal : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupFederal(QWidget* aOwner = nullptr);
    ~TfrmSetupFederal() override;
    static QString ClassName() { return QStringLiteral("TfrmSetupFederal"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Federal Plans"); }

    void LoadSettings() override;
    void SaveSettings() override;
    void ActivatePage() override;

    // "Update Annuity Rate Now": the call runs off the window's thread.
    void UpdateRateNow();
    bool UpdateRunning() const { return FUpdateThread != nullptr; }
    // The adviser left the rate editor after changing it.
    void RateEdited();
    // A failure's reason (a message box unless set).
    std::function<void(const QString& aText)> OnUpdateFailed;

    QCheckBox* AlwaysShowTSPTab() const { return FAlwaysShowTSPTab; }
    QCheckBox* TSPShowDetails() const { return FTSPShowDetails; }
    QCheckBox* RMDfromTSPRoth() const { return FRMDfromTSPRoth; }
    QCheckBox* UseDefaultActValuesOnTSP() const { return FUseDefaultActValuesOnTSP; }
    QCheckBox* CustomDefineKeyYears() const { return FCustomDefineKeyYears; }
    QCheckBox* AutoUpdateRate() const { return FAutoUpdate; }
    QDoubleSpinBox* RateEditor() const { return FRate; }
    QPushButton* UpdateButton() const { return FUpdate; }
    QLabel* RateSource() const { return FRateSource; }
    QLabel* LastDownload() const { return FLastDownload; }
    QLabel* RegulationNote() const { return FRegulationNote; }
    QGroupBox* KeyYearsGroup() const { return FKeyYears; }
    QSpinBox* AgesDivisibleBy() const { return FAgesDivisibleBy; }

private:
    void UpdateControls();
    void StartFlashing();
    void UpdateFinished();

    TPensionConfig& FPensionConfig;
    TTSPAnnuityInterestRateConfig& FTSPAnnuityConfig;
    TTSPAnnuityRateType FTSPDataType = tartAutomatic;
    double FTSPAnnuityRate = 0;
    TDateTime FTSPAnnuityRateDate = 0;
    TDateTime FTSPLastAutoUpdateChecked = 0;
    bool FRateChanged = false;
    int FLoading = 0;
    int FFlashCount = 0;
    QThread* FUpdateThread = nullptr;
    TDateTime FFetchedDate = 0;
    double FFetchedRate = 0;
    bool FFetched = false;
    QString FFetchError;

    QCheckBox* FAlwaysShowTSPTab;
    QCheckBox* FTSPShowDetails;
    QCheckBox* FRMDfromTSPRoth;
    QCheckBox* FUseDefaultActValuesOnTSP;
    QCheckBox* FOtherBeneIgnoreCashFlow;
    QCheckBox* FCustomizeRORNote;
    QPlainTextEdit* FRORNote;
    QLabel* FRegulationNote;
    QTimer* FFlashTimer;
    QComboBox* FSummaryPremiumCalc;
    QCheckBox* FPrintPremium;
    QCheckBox* FPrintAccumPremium;
    QCheckBox* FPrintCoverage;
    QComboBox* FChartColors;
    QCheckBox* FCustomDefineKeyYears;
    QGroupBox* FKeyYears;
    QCheckBox* FShowCurrentYear;
    QRadioButton* FShowAgesDivisibleBy;
    QSpinBox* FAgesDivisibleBy;
    QRadioButton* FShowYearsDivisibleBy;
    QSpinBox* FYearsDivisibleBy;
    QCheckBox* FShowAllYearsBetween;
    QWidget* FBetweenGroup;
    QSpinBox* FAllYearsStartAge;
    QSpinBox* FAllYearsEndAge;
    QCheckBox* FShowAgesNearRetire;
    QWidget* FNearRetireGroup;
    QSpinBox* FAgesBeforeRetire;
    QSpinBox* FAgesAfterRetire;
    QCheckBox* FAutoUpdate;
    QDoubleSpinBox* FRate;
    QPushButton* FUpdate;
    QLabel* FRateSource;
    QLabel* FLastDownload;
};
