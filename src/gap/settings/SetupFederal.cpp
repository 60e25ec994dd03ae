#include "gap/settings/SetupFederal.h"

#include "foundation/model/ZARQConsts.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "gap/input/InputPageEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

TTSPAnnuityRateSourceFactory& SourceFactory()
{
    static TTSPAnnuityRateSourceFactory factory;
    return factory;
}

// Sane answers only: a rate of 0 to 15 percent dated from 1 January 2000 to a month from today.
bool RateAnswerSane(const TTSPAnnuityInterestRate& aRate, QString& aError)
{
    if (!std::isfinite(aRate.ROR) || aRate.ROR <= 0 || aRate.ROR > 15) {
        aError = QStringLiteral("The rate service answered a rate outside 0% to 15%: %1.").arg(aRate.ROR);
        return false;
    }
    if (!std::isfinite(aRate.RateDate) || aRate.RateDate < DateTime::EncodeDate(2000, 1, 1) ||
        aRate.RateDate > Clock::Today() + 31) {
        aError = QStringLiteral("The rate service answered a rate without a valid date.");
        return false;
    }
    return true;
}

} // namespace

void SetTSPAnnuityRateSourceFactory(TTSPAnnuityRateSourceFactory aFactory) { SourceFactory() = std::move(aFactory); }

namespace {
TTSPHistorySourceFactory& HistoryFactory()
{
    static TTSPHistorySourceFactory factory;
    return factory;
}
} // namespace

void SetTSPHistorySourceFactory(TTSPHistorySourceFactory aFactory) { HistoryFactory() = std::move(aFactory); }

std::unique_ptr<ITSPHistorySource> MakeTSPHistorySource()
{
    return HistoryFactory() ? HistoryFactory()() : nullptr;
}

// --- the rate call -------------------------------------------------------------

void TTSPAnnuityRateFetch::UpdateAnnuityRate(ITSPAnnuityRateSource* aSource, TDateTime& aDate,
                                                       double& aRate, bool& aSuccess, QString& aErrorMsg)
{
    aErrorMsg.clear();
    aDate = 0;
    aRate = 0;
    aSuccess = false;
    if (!aSource) {
        aErrorMsg = QStringLiteral("The TSP annuity rate service is not configured.");
        return;
    }
    try {
        TTSPAnnuityInterestRate rate;
        QString warning;
        QString error;
        if (!aSource->GetCurrentRate(rate, warning, error)) {
            aErrorMsg = error.isEmpty() ? QStringLiteral("The rate service refused the request.") : error;
            return;
        }
        if (!RateAnswerSane(rate, aErrorMsg))
            return;
        aDate = rate.RateDate;
        aRate = rate.ROR;
        aSuccess = true;
    } catch (const std::exception& e) {
        aErrorMsg = QString::fromUtf8(e.what());
    } catch (...) {
        aErrorMsg = QStringLiteral("The rate service could not be reached.");
    }
}

void TTSPAnnuityRateFetch::UpdateAnnuityRate(TDateTime& aDate, double& aRate, bool& aSuccess,
                                                       QString& aErrorMsg)
{
    std::unique_ptr<ITSPAnnuityRateSource> source;
    if (SourceFactory())
        source = SourceFactory()();
    UpdateAnnuityRate(source.get(), aDate, aRate, aSuccess, aErrorMsg);
}

// --- the settings page ---------------------------------------------------------

TfrmSetupFederal::TfrmSetupFederal(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPensionConfig(Config().Get<TPensionConfig>()),
      FTSPAnnuityConfig(Config().Get<TTSPAnnuityInterestRateConfig>())
{
    setObjectName(ClassName());
    ++FLoading;
    auto* outer = new QVBoxLayout(this);

    auto* tsp = new QGroupBox(QStringLiteral("TSP Options"), this);
    tsp->setObjectName(QStringLiteral("lgTSPOptions"));
    auto* tl = new QVBoxLayout(tsp);
    FAlwaysShowTSPTab = GapCheckEditor(tsp, "lcbAlwaysShowTSPTab", QStringLiteral("Always Display the Thrift Savings Plan (TSP) tab"));
    FTSPShowDetails = GapCheckEditor(tsp, "lcbTSPShowDetails", QStringLiteral("Calculate TSP Using TSP Account Details"));
    FRegulationNote = new QLabel(QStringLiteral("Regulations may not Allow for Projecting Specific Account Values of the "
                                                "TSP Life Cycle Funds and Investment Funds Accounts"),
                                 tsp);
    FRegulationNote->setObjectName(QStringLiteral("lliFINRANote"));
    FRegulationNote->setWordWrap(true);
    FRegulationNote->setStyleSheet(QStringLiteral("QLabel { color: #c00000; } QLabel:disabled { color: #e8a0a0; }"));
    FRMDfromTSPRoth = GapCheckEditor(tsp, "lcbRMDfromTSPRoth", QStringLiteral("Illustrate RMDs from TSP Roth Accounts"));
    FUseDefaultActValuesOnTSP = GapCheckEditor(tsp, "lcbUseDefaultActValuesOnTSP",
                                         QStringLiteral("Apply Default Accumulation and/or Distribution Values\n"
                                                        "(Configured on the \"Setup\" tab) to TSP Accounts"));
    FOtherBeneIgnoreCashFlow = GapCheckEditor(tsp, "lcbTSPAnnuityOtherBeneIgnoreCashFlow",
                                        QStringLiteral("For TSP Annuity Options using \"Other Survivor\" Distributions\n"
                                                       "Stop at Owner's Life Expectancy"));
    FCustomizeRORNote = GapCheckEditor(tsp, "lcbICustomizeTSPRORNoteInReport",
                                 QStringLiteral("Customize the Note for TSP Rates of Return in the Report"));
    FRORNote = new QPlainTextEdit(tsp);
    FRORNote->setObjectName(QStringLiteral("memCustomTSPRORNoteForReport"));
    FRORNote->setMaximumHeight(70);
    for (QWidget* w : std::initializer_list<QWidget*>{FAlwaysShowTSPTab, FTSPShowDetails, FRegulationNote, FRMDfromTSPRoth,
                                                      FUseDefaultActValuesOnTSP, FOtherBeneIgnoreCashFlow,
                                                      FCustomizeRORNote, FRORNote})
        tl->addWidget(w);
    outer->addWidget(tsp);

    auto* fegli = new QGroupBox(QStringLiteral("Charts in the FEGLI Report"), this);
    fegli->setObjectName(QStringLiteral("lgFEGLIOptions"));
    auto* ff = new QFormLayout(fegli);
    FSummaryPremiumCalc = new QComboBox(fegli);
    FSummaryPremiumCalc->setObjectName(QStringLiteral("icbSummaryPremiumCalc"));
    FSummaryPremiumCalc->addItem(QStringLiteral("Detail"), 0);
    FSummaryPremiumCalc->addItem(QStringLiteral("Short"), 1);
    ff->addRow(QStringLiteral("Premium Summary Calculations"), FSummaryPremiumCalc);
    FPrintPremium = GapCheckEditor(fegli, "lcbPrintFEGLIPremium", QStringLiteral("Print Annual Premium Chart"));
    FPrintAccumPremium = GapCheckEditor(fegli, "lcbPrintFEGLIAccumPremium", QStringLiteral("Print Accumulated Premium Chart"));
    FPrintCoverage = GapCheckEditor(fegli, "lcbPrintFEGLICoverage", QStringLiteral("Print Life Insurance Coverage Chart"));
    ff->addRow(FPrintPremium);
    ff->addRow(FPrintAccumPremium);
    ff->addRow(FPrintCoverage);
    FChartColors = new QComboBox(fegli);
    FChartColors->setObjectName(QStringLiteral("icbFEGLIChartColors"));
    FChartColors->addItem(QStringLiteral("Use Color Theme"), 0);
    FChartColors->addItem(QStringLiteral("Use Contrasting Colors"), 1);
    ff->addRow(QStringLiteral("Colors for FEGLI Charts in Reports"), FChartColors);
    FCustomDefineKeyYears =
        GapCheckEditor(fegli, "lcbCustomDefineKeyYears", QStringLiteral("Custom Define \"Key Years\" for FEGLI  Grid"));
    ff->addRow(FCustomDefineKeyYears);
    FKeyYears = new QGroupBox(fegli);
    FKeyYears->setObjectName(QStringLiteral("lgFEGLICustomYears"));
    FKeyYears->setFlat(true);
    auto* kf = new QFormLayout(FKeyYears);
    FShowCurrentYear = GapCheckEditor(FKeyYears, "lcbFEGLIShowCurrentYear", QStringLiteral("Show Current Year"));
    kf->addRow(FShowCurrentYear);
    FShowAgesDivisibleBy = new QRadioButton(QStringLiteral("Show Years with Age Divisible By"), FKeyYears);
    FShowAgesDivisibleBy->setObjectName(QStringLiteral("lrbFEGLIShowAgesDivisibleBy"));
    FAgesDivisibleBy = GapIntEditor(FKeyYears, "spnFEGLIAgesDivisibleBy", 1, 99);
    kf->addRow(FShowAgesDivisibleBy, FAgesDivisibleBy);
    FShowYearsDivisibleBy = new QRadioButton(QStringLiteral("Show Every X Year"), FKeyYears);
    FShowYearsDivisibleBy->setObjectName(QStringLiteral("lrbFEGLIShowYearsDivisibleBy"));
    FYearsDivisibleBy = GapIntEditor(FKeyYears, "spnFEGLIYearsDivisibleBy", 1, 99);
    kf->addRow(FShowYearsDivisibleBy, FYearsDivisibleBy);
    FShowAllYearsBetween =
        GapCheckEditor(FKeyYears, "lcbFEGLIShowAllYearsBetween", QStringLiteral("Show All Years Betwen Specific Ages"));
    kf->addRow(FShowAllYearsBetween);
    FBetweenGroup = new QWidget(FKeyYears);
    FBetweenGroup->setObjectName(QStringLiteral("lgFEGLICustomYearsShowYearsBetween"));
    auto* bf = new QFormLayout(FBetweenGroup);
    FAllYearsStartAge = GapIntEditor(FBetweenGroup, "spnFEGLIAllYearsStartAge", 18, 120);
    FAllYearsEndAge = GapIntEditor(FBetweenGroup, "spnFEGLIAllYearsEndAge", 18, 120);
    bf->addRow(QStringLiteral("Starting Age"), FAllYearsStartAge);
    bf->addRow(QStringLiteral("Ending Age"), FAllYearsEndAge);
    kf->addRow(FBetweenGroup);
    FShowAgesNearRetire =
        GapCheckEditor(FKeyYears, "lcbFEGLIShowAgesNearRetire", QStringLiteral("Show Years Before/After Retirement"));
    kf->addRow(FShowAgesNearRetire);
    FNearRetireGroup = new QWidget(FKeyYears);
    FNearRetireGroup->setObjectName(QStringLiteral("lgFEGLIAgesNearRetire"));
    auto* nf = new QFormLayout(FNearRetireGroup);
    FAgesBeforeRetire = GapIntEditor(FNearRetireGroup, "spnFEGLIShowAgesBeforeRetire", 0, 50);
    FAgesAfterRetire = GapIntEditor(FNearRetireGroup, "spnFEGLIShowAgesAfterRetire", 0, 50);
    nf->addRow(QStringLiteral("Years Before Retirement"), FAgesBeforeRetire);
    nf->addRow(QStringLiteral("Years After Retirement"), FAgesAfterRetire);
    kf->addRow(FNearRetireGroup);
    ff->addRow(FKeyYears);
    outer->addWidget(fegli);

    auto* rate = new QGroupBox(QStringLiteral("Federal TSP Annuity Interest Rate"), this);
    rate->setObjectName(QStringLiteral("lgTSPAnnuityInterestRate"));
    auto* rl = new QVBoxLayout(rate);
    FAutoUpdate = GapCheckEditor(rate, "lcbAutoUpdateTSPAnnuityInterestRate",
                           QStringLiteral("Automatically update the TSP Annuity Interest Rate"));
    rl->addWidget(FAutoUpdate);
    auto* rateRow = new QHBoxLayout;
    auto* rateForm = new QFormLayout;
    FRate = new QDoubleSpinBox(rate);
    FRate->setObjectName(QStringLiteral("curTSPAnnuityInterstRate"));
    FRate->setRange(0, 15);
    FRate->setDecimals(3);
    FRate->setSuffix(QStringLiteral("%"));
    rateForm->addRow(QStringLiteral("Current Annuity Interest Rate"), FRate);
    rateRow->addLayout(rateForm, 1);
    FUpdate = new QPushButton(QStringLiteral("Update\nAnnuity Rate\nNow"), rate);
    FUpdate->setObjectName(QStringLiteral("btnUpdateAnnuityInterstRate"));
    rateRow->addWidget(FUpdate);
    rl->addLayout(rateRow);
    auto* notes = new QLabel(QStringLiteral("<b>Notes:</b>"), rate);
    rl->addWidget(notes);
    FRateSource = new QLabel(rate);
    FRateSource->setObjectName(QStringLiteral("lliRateSource"));
    FRateSource->setWordWrap(true);
    FLastDownload = new QLabel(rate);
    FLastDownload->setObjectName(QStringLiteral("lliLastDownload"));
    FLastDownload->setWordWrap(true);
    rl->addWidget(FRateSource);
    rl->addWidget(FLastDownload);
    outer->addWidget(rate);
    outer->addStretch(1);

    FFlashTimer = new QTimer(this);
    FFlashTimer->setInterval(750);
    connect(FFlashTimer, &QTimer::timeout, this, [this] {
        ++FFlashCount;
        if (FFlashCount > 9) {
            FRegulationNote->setEnabled(true);
            FFlashTimer->stop();
            return;
        }
        FRegulationNote->setEnabled(!FRegulationNote->isEnabled());
    });
    for (QCheckBox* c : {FTSPShowDetails, FCustomizeRORNote, FPrintPremium, FPrintAccumPremium, FPrintCoverage,
                         FCustomDefineKeyYears, FShowAllYearsBetween, FShowAgesNearRetire})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!FLoading)
                UpdateControls();
        });
    for (QRadioButton* r : {FShowAgesDivisibleBy, FShowYearsDivisibleBy})
        connect(r, &QRadioButton::toggled, this, [this] {
            if (!FLoading)
                UpdateControls();
        });
    connect(FRate, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!FLoading && std::abs(FRate->value() - FTSPAnnuityRate) > 1e-9)
            RateEdited();
    });
    connect(FUpdate, &QPushButton::clicked, this, [this] { UpdateRateNow(); });
    --FLoading;
}

TfrmSetupFederal::~TfrmSetupFederal()
{
    if (FUpdateThread)
        FUpdateThread->wait();
}

void TfrmSetupFederal::LoadSettings()
{
    ++FLoading;
    const TPensionConfig& c = FPensionConfig;
    FAlwaysShowTSPTab->setChecked(c.AlwaysShowTSPTab);
    FTSPShowDetails->setChecked(c.TSPShowDetails);
    FRMDfromTSPRoth->setChecked(c.RMDsFromTSPRoth);
    FUseDefaultActValuesOnTSP->setChecked(c.UseDefaultSettingsOnTSP);
    FOtherBeneIgnoreCashFlow->setChecked(c.TSPAnnuityOtherBeneIgnoreCashFlow);
    FCustomizeRORNote->setChecked(c.CustomizeTSPRORNoteInReport);
    FRORNote->setPlainText(c.CustomTSPRORNoteForReport);
    FSummaryPremiumCalc->setCurrentIndex(int(c.FEGLISummaryPremiumCalcs) == 1 ? 1 : 0);
    FPrintPremium->setChecked(c.PrintFEGLIPremium);
    FPrintAccumPremium->setChecked(c.PrintFEGLIAccumPremium);
    FPrintCoverage->setChecked(c.PrintFEGLICoverage);
    FChartColors->setCurrentIndex(int(c.FEGLIChartColors) == 1 ? 1 : 0);
    FCustomDefineKeyYears->setChecked(c.FEGLICustomDefineKeyYears);
    FShowCurrentYear->setChecked(c.FEGLIShowCurrentYear);
    FShowAgesDivisibleBy->setChecked(c.FEGLIShowAgesDivisibleBy);
    FShowYearsDivisibleBy->setChecked(c.FEGLIShowYearsDivisibleBy);
    FAgesDivisibleBy->setValue(c.FEGLIAgesDivisibleBy);
    FYearsDivisibleBy->setValue(c.FEGLIYearsDivisibleBy);
    FShowAllYearsBetween->setChecked(c.FEGLIShowAllYearsBetween);
    FAllYearsStartAge->setValue(c.FEGLIAllYearsStartAge);
    FAllYearsEndAge->setValue(c.FEGLIAllYearsEndAge);
    FShowAgesNearRetire->setChecked(c.FEGLIShowAgesNearRetire);
    FAgesBeforeRetire->setValue(c.FEGLIShowAgesBeforeRetire);
    FAgesAfterRetire->setValue(c.FEGLIShowAgesAfterRetire);
    FAutoUpdate->setChecked(FTSPAnnuityConfig.UpdateAutomatically);
    FTSPDataType = FTSPAnnuityConfig.DataType;
    FTSPAnnuityRate = FTSPAnnuityConfig.AnnuityRate;
    FTSPAnnuityRateDate = FTSPAnnuityConfig.AnnuityRateDate;
    FTSPLastAutoUpdateChecked = FTSPAnnuityConfig.LastAutoUpdteChecked;
    FRateChanged = false;
    FRate->setValue(FTSPAnnuityRate);
    UpdateControls();
    --FLoading;
}

void TfrmSetupFederal::UpdateControls()
{
    // The regulation note follows the details box and blinks when the box was just ticked.
    const bool details = FTSPShowDetails->isChecked();
    if (FLoading || FRegulationNote->isVisibleTo(this) || !details) {
        FRegulationNote->setVisible(details);
    } else {
        FRegulationNote->setVisible(true);
        StartFlashing();
    }
    FCustomizeRORNote->setEnabled(details);
    FRORNote->setEnabled(details && FCustomizeRORNote->isChecked());
    FChartColors->setEnabled(FPrintPremium->isChecked() || FPrintAccumPremium->isChecked() ||
                             FPrintCoverage->isChecked());
    FRateSource->setText(TTSPAnnuityInterestRateConfig::GetRateSourceDescrip(FTSPDataType, FTSPAnnuityRateDate));
    if (FTSPDataType == tartAutomatic && FTSPLastAutoUpdateChecked > 0) {
        const QDateTime when = DateTime::ToQDateTime(FTSPLastAutoUpdateChecked);
        const QLocale l;
        FLastDownload->setText(QStringLiteral("The TSP Annuity Interest Rate was updated from the server on %1 at %2.")
                                   .arg(l.toString(when.date(), QLocale::ShortFormat),
                                        l.toString(when.time(), QLocale::ShortFormat)));
    } else {
        FLastDownload->setText(QStringLiteral("The TSP Annuity Interest Rate has not been updated from the server."));
    }
    FKeyYears->setVisible(FCustomDefineKeyYears->isChecked());
    FAgesDivisibleBy->setEnabled(FShowAgesDivisibleBy->isChecked());
    FYearsDivisibleBy->setEnabled(FShowYearsDivisibleBy->isChecked());
    FBetweenGroup->setVisible(FShowAllYearsBetween->isChecked());
    FNearRetireGroup->setVisible(FShowAgesNearRetire->isChecked());
}

void TfrmSetupFederal::StartFlashing()
{
    if (!FRegulationNote->isVisibleTo(this))
        return;
    FFlashCount = 0;
    FFlashTimer->start();
}

void TfrmSetupFederal::ActivatePage() { StartFlashing(); }

void TfrmSetupFederal::RateEdited()
{
    FTSPAnnuityRate = FRate->value();
    FTSPAnnuityRateDate = std::floor(Clock::Today());
    FTSPDataType = tartManual;
    FRateChanged = true;
    UpdateControls();
}

void TfrmSetupFederal::UpdateRateNow()
{
    if (FUpdateThread)
        return;
    FUpdate->setEnabled(false);
    setCursor(Qt::BusyCursor);
    FUpdateThread = QThread::create([this] {
        TTSPAnnuityRateFetch::UpdateAnnuityRate(FFetchedDate, FFetchedRate, FFetched, FFetchError);
    });
    connect(FUpdateThread, &QThread::finished, this, [this] { UpdateFinished(); });
    FUpdateThread->start();
}

void TfrmSetupFederal::UpdateFinished()
{
    FUpdateThread->deleteLater();
    FUpdateThread = nullptr;
    FUpdate->setEnabled(true);
    unsetCursor();
    if (!FFetched) {
        const QString text = QStringLiteral("The TSP Annuity Interest Rate could not be updated: %1").arg(FFetchError);
        if (OnUpdateFailed)
            OnUpdateFailed(text);
        else
            QMessageBox::warning(this, QStringLiteral("Update Annuity Rate"), text);
        return;
    }
    FTSPAnnuityRateDate = FFetchedDate;
    FTSPAnnuityRate = FFetchedRate;
    FTSPDataType = tartAutomatic;
    FTSPLastAutoUpdateChecked = Clock::Now();
    FRateChanged = true;
    ++FLoading;
    FRate->setValue(FTSPAnnuityRate);
    --FLoading;
    UpdateControls();
}

void TfrmSetupFederal::SaveSettings()
{
    TPensionConfig& c = FPensionConfig;
    c.FEGLIChartColors = static_cast<TFEGLIChartColorMethod>(FChartColors->currentIndex() == 1 ? 1 : 0);
    if (c.RMDsFromTSPRoth != FRMDfromTSPRoth->isChecked())
        DoSetupDataChanged(scdRetireDist);
    c.RMDsFromTSPRoth = FRMDfromTSPRoth->isChecked();
    c.AlwaysShowTSPTab = FAlwaysShowTSPTab->isChecked();
    c.TSPShowDetails = FTSPShowDetails->isChecked();
    c.CustomizeTSPRORNoteInReport = FCustomizeRORNote->isChecked();
    c.CustomTSPRORNoteForReport = FRORNote->toPlainText();
    c.FEGLISummaryPremiumCalcs = static_cast<TFEGLISummaryPremiumCalcs>(FSummaryPremiumCalc->currentIndex() == 1 ? 1 : 0);
    c.PrintFEGLIPremium = FPrintPremium->isChecked();
    c.PrintFEGLIAccumPremium = FPrintAccumPremium->isChecked();
    c.PrintFEGLICoverage = FPrintCoverage->isChecked();
    const bool keyYearsChanged =
        c.FEGLICustomDefineKeyYears != FCustomDefineKeyYears->isChecked() ||
        c.FEGLIShowCurrentYear != FShowCurrentYear->isChecked() ||
        c.FEGLIShowAgesDivisibleBy != FShowAgesDivisibleBy->isChecked() ||
        c.FEGLIAgesDivisibleBy != FAgesDivisibleBy->value() ||
        c.FEGLIShowYearsDivisibleBy != FShowYearsDivisibleBy->isChecked() ||
        c.FEGLIYearsDivisibleBy != FYearsDivisibleBy->value() ||
        c.FEGLIShowAllYearsBetween != FShowAllYearsBetween->isChecked() ||
        c.FEGLIAllYearsStartAge != FAllYearsStartAge->value() || c.FEGLIAllYearsEndAge != FAllYearsEndAge->value() ||
        c.FEGLIShowAgesNearRetire != FShowAgesNearRetire->isChecked() ||
        c.FEGLIShowAgesBeforeRetire != FAgesBeforeRetire->value() ||
        c.FEGLIShowAgesAfterRetire != FAgesAfterRetire->value();
    if (keyYearsChanged)
        DoSetupDataChanged(scdFEGLI);
    c.FEGLICustomDefineKeyYears = FCustomDefineKeyYears->isChecked();
    c.FEGLIShowCurrentYear = FShowCurrentYear->isChecked();
    c.FEGLIShowAgesDivisibleBy = FShowAgesDivisibleBy->isChecked();
    c.FEGLIAgesDivisibleBy = FAgesDivisibleBy->value();
    c.FEGLIShowYearsDivisibleBy = FShowYearsDivisibleBy->isChecked();
    c.FEGLIYearsDivisibleBy = FYearsDivisibleBy->value();
    c.FEGLIShowAllYearsBetween = FShowAllYearsBetween->isChecked();
    c.FEGLIAllYearsStartAge = FAllYearsStartAge->value();
    c.FEGLIAllYearsEndAge = FAllYearsEndAge->value();
    c.FEGLIShowAgesNearRetire = FShowAgesNearRetire->isChecked();
    c.FEGLIShowAgesBeforeRetire = FAgesBeforeRetire->value();
    c.FEGLIShowAgesAfterRetire = FAgesAfterRetire->value();
    if (c.UseDefaultSettingsOnTSP != FUseDefaultActValuesOnTSP->isChecked())
        DoSetupDataChanged(scdRetireDist);
    c.UseDefaultSettingsOnTSP = FUseDefaultActValuesOnTSP->isChecked();
    if (c.TSPAnnuityOtherBeneIgnoreCashFlow != FOtherBeneIgnoreCashFlow->isChecked())
        DoSetupDataChanged(scdRetireDist);
    c.TSPAnnuityOtherBeneIgnoreCashFlow = FOtherBeneIgnoreCashFlow->isChecked();
    FTSPAnnuityConfig.UpdateAutomatically = FAutoUpdate->isChecked();
    // Only a rate typed or fetched here replaces the stored one.
    if (FRateChanged) {
        FTSPAnnuityConfig.DataType = FTSPDataType;
        FTSPAnnuityConfig.AnnuityRate = FTSPAnnuityRate;
        FTSPAnnuityConfig.AnnuityRateDate = FTSPAnnuityRateDate;
        FTSPAnnuityConfig.LastAutoUpdteChecked = FTSPLastAutoUpdateChecked;
    }
}
