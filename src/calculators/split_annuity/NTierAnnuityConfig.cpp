#include "calculators/split_annuity/NTierAnnuityConfig.h"

#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "foundation/types/MemIniFile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString Section = QStringLiteral("NTierConfig");
const QString OldSection = QStringLiteral("Config");

QCheckBox* Check(QWidget* aParent, QLayout* aLayout, const char* aName, const QString& aCaption)
{
    auto* box = new QCheckBox(aCaption, aParent);
    box->setObjectName(QString::fromLatin1(aName));
    aLayout->addWidget(box);
    return box;
}

} // namespace

TfrmNTierAnnuityConfig::TfrmNTierAnnuityConfig(QWidget* aOwner, bool aSetupPage)
    : TZARQBaseForm(aOwner, Qt::Widget), FSetupPage(aSetupPage)
{
    // A dialog by birth: without this the options are a hidden window of
    // their own and the panel or page that holds them stays empty.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("TfrmNTierAnnuityConfig"));
    // One column in both places: side by side the groups are wider than the
    // settings window.
    auto* main = new QVBoxLayout(this);
    auto* config = new QGroupBox(QStringLiteral("Configuration Options"), this);
    auto* cl = new QVBoxLayout(config);
    auto* methodRow = new QFormLayout;
    icbTierDistMethod = new QComboBox(config);
    icbTierDistMethod->setObjectName(QStringLiteral("icbTierDistMethod"));
    icbTierDistMethod->addItems(NTierNames::PayoutMethod);
    methodRow->addRow(QStringLiteral("Tier Distribution Method"), icbTierDistMethod);
    cl->addLayout(methodRow);
    chkAllowAnnuityPaymentDeplay = Check(config, cl, "chkAllowAnnuityPaymentDeplay",
                                         QStringLiteral("Allow Delay of Payments from Initial Allocation"));
    chkAllowEditTierName = Check(config, cl, "chkAllowEditTierName", QStringLiteral("Allow Editing Allocation's Name"));
    chkPremiumBonus = Check(config, cl, "chkPremiumBonus", QStringLiteral("Allow for Premium Payout Bonus in Allocations"));
    chkInflationPerTier = Check(config, cl, "chkInflationPerTier", QStringLiteral("Allow Editing Inflation per Allocation"));
    chkShowStartEndYears = Check(config, cl, "chkShowStartEndYears", QStringLiteral("Show Start/End Year"));
    chkShowStartEndAge = Check(config, cl, "chkShowStartEndAge", QStringLiteral("Show Start/End Age"));
    cl->addStretch(1);
    main->addWidget(config, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    auto* display = new QGroupBox(QStringLiteral("Allocation Display Options"), this);
    auto* dl = new QVBoxLayout(display);
    chkShowExclusionRatio = Check(display, dl, "chkShowExclusionRatio", QStringLiteral("Show Exclusion Ratio"));
    chkShowFutureBalance = Check(display, dl, "chkShowFutureBalance", QStringLiteral("Show Future Balance"));
    chkShowMonthlyIncome = Check(display, dl, "chkShowMonthlyIncome", QStringLiteral("Show Monthly Income"));
    right->addWidget(display);
    auto* entry = new QGroupBox(QStringLiteral("Data Entry Configuration"), this);
    auto* el = new QVBoxLayout(entry);
    chkChartImageInLastTier = Check(entry, el, "chkChartImageInLastTier",
                                    QStringLiteral("In the Calculation's Flow Chart, display the Image in last "
                                                   "(right-most) tier"));
    right->addWidget(entry);
    grpDebug = new QGroupBox(QStringLiteral("Debug Options"), this);
    auto* gl = new QVBoxLayout(grpDebug);
    Check(grpDebug, gl, "chkShowafterTaxIncomeInReport", QStringLiteral("Show After-Tax Income In Report"));
    Check(grpDebug, gl, "chkShowPreTaxIncomeInReport", QStringLiteral("Show Pre-Tax Income In Report"));
    Check(grpDebug, gl, "chkShowDollarValuesWithPennies", QStringLiteral("Show Dollar Values with Pennies"));
    grpDebug->setVisible(false);
    right->addWidget(grpDebug);
    grpSetup = new QGroupBox(this);
    auto* sl = new QVBoxLayout(grpSetup);
    auto* nameRow = new QFormLayout;
    icbCalcName = new QComboBox(grpSetup);
    icbCalcName->setObjectName(QStringLiteral("icbCalcName"));
    icbCalcName->addItems(NTierNames::CalcName);
    nameRow->addRow(QStringLiteral("Calculator Name"), icbCalcName);
    sl->addLayout(nameRow);
    sl->addWidget(new QLabel(QStringLiteral("Note:"), grpSetup));
    sl->addWidget(new QLabel(QStringLiteral("Program name change will occur after restarting ZARQ"), grpSetup));
    sl->addWidget(new QLabel(QStringLiteral("The settings below configure the default values for new client files."), grpSetup));
    grpSetup->setVisible(aSetupPage);
    right->addWidget(grpSetup);
    btnSetAsDefault = new QPushButton(QStringLiteral("Make Settings Default"), this);
    btnSetAsDefault->setObjectName(QStringLiteral("btnSetAsDefault"));
    btnSetAsDefault->setVisible(!aSetupPage);
    right->addWidget(btnSetAsDefault);
    right->addStretch(1);
    main->addLayout(right);

    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &TfrmNTierAnnuityConfig::Changed);
    for (QComboBox* box : {icbTierDistMethod, icbCalcName})
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmNTierAnnuityConfig::Changed);
    connect(btnSetAsDefault, &QPushButton::clicked, this, [this] {
        // The client's options become the defaults of new client files.
        SaveConfig(NTierAnnuitySetup());
    });
}

void TfrmNTierAnnuityConfig::Changed()
{
    if (FLoading == 0 && OnConfigChanged)
        OnConfigChanged();
}

bool TfrmNTierAnnuityConfig::AllowAnnuityPaymentDelay() const { return chkAllowAnnuityPaymentDeplay->isChecked(); }
bool TfrmNTierAnnuityConfig::AllowPayoutPremiumBonus() const { return chkPremiumBonus->isChecked(); }
bool TfrmNTierAnnuityConfig::EditTiersName() const { return chkAllowEditTierName->isChecked(); }
TNTierPayoutMethod TfrmNTierAnnuityConfig::PayoutMethod() const
{
    return icbTierDistMethod->currentIndex() == 1 ? TNTierPayoutMethod::ntpmInterestRate : TNTierPayoutMethod::ntpmAnnuityRate;
}
TNTierInflationMethod TfrmNTierAnnuityConfig::InflationMethod() const
{
    return chkInflationPerTier->isChecked() ? TNTierInflationMethod::ntimPerTier : TNTierInflationMethod::ntimSingle;
}
bool TfrmNTierAnnuityConfig::ShowStartEndYears() const { return chkShowStartEndYears->isChecked(); }
bool TfrmNTierAnnuityConfig::ShowStartEndAge() const { return chkShowStartEndAge->isChecked(); }
bool TfrmNTierAnnuityConfig::ShowExclusionRatio() const { return chkShowExclusionRatio->isChecked(); }
bool TfrmNTierAnnuityConfig::ShowFutureBalance() const { return chkShowFutureBalance->isChecked(); }
bool TfrmNTierAnnuityConfig::ShowMonthlyIncome() const { return chkShowMonthlyIncome->isChecked(); }
int TfrmNTierAnnuityConfig::RequiredWidth() const { return sizeHint().width(); }

void TfrmNTierAnnuityConfig::LoadConfig(const TNTierAnnuitySetup& aConfig)
{
    ++FLoading;
    if (FSetupPage) {
        icbCalcName->setCurrentIndex(static_cast<int>(aConfig.CalcNameType));
        chkChartImageInLastTier->setChecked(aConfig.ChartLastClmImageVisible);
    }
    icbTierDistMethod->setCurrentIndex(static_cast<int>(aConfig.PayoutMethod));
    chkAllowAnnuityPaymentDeplay->setChecked(aConfig.AllowAnnuityPaymentDelay);
    chkAllowEditTierName->setChecked(aConfig.EditTiersName);
    chkPremiumBonus->setChecked(aConfig.AllowPayoutPremiumBonus);
    chkInflationPerTier->setChecked(aConfig.InflationMethod == TNTierInflationMethod::ntimPerTier);
    chkShowStartEndYears->setChecked(aConfig.ShowStartEndYears);
    chkShowStartEndAge->setChecked(aConfig.ShowStartEndAge);
    chkShowFutureBalance->setChecked(aConfig.ShowFutureBalance);
    chkShowMonthlyIncome->setChecked(aConfig.ShowMonthlyIncome);
    chkShowExclusionRatio->setChecked(aConfig.ShowExclusionRatio);
    --FLoading;
}

void TfrmNTierAnnuityConfig::SaveConfig(TNTierAnnuitySetup& aConfig) const
{
    if (FSetupPage) {
        aConfig.CalcNameType = static_cast<TNTierCalcName>(std::max(0, icbCalcName->currentIndex()));
        aConfig.ChartLastClmImageVisible = chkChartImageInLastTier->isChecked();
    }
    aConfig.PayoutMethod = PayoutMethod();
    aConfig.AllowAnnuityPaymentDelay = AllowAnnuityPaymentDelay();
    aConfig.EditTiersName = EditTiersName();
    aConfig.AllowPayoutPremiumBonus = AllowPayoutPremiumBonus();
    aConfig.InflationMethod = InflationMethod();
    aConfig.ShowStartEndYears = ShowStartEndYears();
    aConfig.ShowStartEndAge = ShowStartEndAge();
    aConfig.ShowFutureBalance = ShowFutureBalance();
    aConfig.ShowMonthlyIncome = ShowMonthlyIncome();
    aConfig.ShowExclusionRatio = ShowExclusionRatio();
}

void TfrmNTierAnnuityConfig::SaveConfig(TMemIniFile& aIF) const
{
    aIF.WriteInteger(Section, QStringLiteral("PayoutMethod"), static_cast<int>(PayoutMethod()));
    aIF.WriteBool(Section, QStringLiteral("AllowAnnuityPaymentDelay"), AllowAnnuityPaymentDelay());
    aIF.WriteBool(Section, QStringLiteral("ShowTierName"), EditTiersName());
    aIF.WriteBool(Section, QStringLiteral("PremiumBonus"), AllowPayoutPremiumBonus());
    aIF.WriteInteger(Section, QStringLiteral("InlfationMethod"), static_cast<int>(InflationMethod()));
    aIF.WriteBool(Section, QStringLiteral("ShowYearsInGrid"), ShowStartEndYears());
    aIF.WriteBool(Section, QStringLiteral("ShowAgeInGrid"), ShowStartEndAge());
    aIF.WriteBool(Section, QStringLiteral("ShowExclusionRatio"), ShowExclusionRatio());
    aIF.WriteBool(Section, QStringLiteral("ShowFutureBalance"), ShowFutureBalance());
    aIF.WriteBool(Section, QStringLiteral("ShowMonthlyIncome"), ShowMonthlyIncome());
    aIF.WriteBool(Section, QStringLiteral("ChartLastTierImage"), chkChartImageInLastTier->isChecked());
}

void TfrmNTierAnnuityConfig::LoadConfig(TMemIniFile& aIF)
{
    ++FLoading;
    const TNTierAnnuitySetup& defaults = NTierAnnuitySetup();
    // A key of the older "Config" section wins, and goes from it.
    const auto readInt = [&aIF](const QString& aKey, int aDefault) {
        if (aIF.ValueExists(OldSection, aKey)) {
            const int v = aIF.ReadInteger(OldSection, aKey, aDefault);
            aIF.DeleteKey(OldSection, aKey);
            return v;
        }
        return aIF.ReadInteger(Section, aKey, aDefault);
    };
    const auto readBool = [&readInt](const QString& aKey, bool aDefault) { return readInt(aKey, aDefault ? 1 : 0) != 0; };
    const int method = readInt(QStringLiteral("PayoutMethod"), static_cast<int>(defaults.PayoutMethod));
    icbTierDistMethod->setCurrentIndex(method < 0 || method > 1 ? 0 : method);
    chkAllowAnnuityPaymentDeplay->setChecked(readBool(QStringLiteral("AllowAnnuityPaymentDelay"), false));
    chkAllowEditTierName->setChecked(readBool(QStringLiteral("ShowTierName"), defaults.EditTiersName));
    chkPremiumBonus->setChecked(readBool(QStringLiteral("PremiumBonus"), defaults.AllowPayoutPremiumBonus));
    const int inflation = readInt(QStringLiteral("InlfationMethod"), static_cast<int>(defaults.InflationMethod));
    chkInflationPerTier->setChecked(inflation == 1);
    chkShowStartEndYears->setChecked(readBool(QStringLiteral("ShowYearsInGrid"), defaults.ShowStartEndYears));
    chkShowStartEndAge->setChecked(readBool(QStringLiteral("ShowAgeInGrid"), defaults.ShowStartEndAge));
    chkShowExclusionRatio->setChecked(aIF.ReadBool(Section, QStringLiteral("ShowExclusionRatio"), false));
    chkShowFutureBalance->setChecked(aIF.ReadBool(Section, QStringLiteral("ShowFutureBalance"), false));
    chkShowMonthlyIncome->setChecked(aIF.ReadBool(Section, QStringLiteral("ShowMonthlyIncome"), false));
    chkChartImageInLastTier->setChecked(aIF.ReadBool(Section, QStringLiteral("ChartLastTierImage"), true));
    --FLoading;
}

TfrmNTierConfig::TfrmNTierConfig(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);
    FfrmConfig = new TfrmNTierAnnuityConfig(this, true);
    v->addWidget(FfrmConfig);
    FfrmConfig->show();
}

void TfrmNTierConfig::LoadSettings() { FfrmConfig->LoadConfig(NTierAnnuitySetup()); }

void TfrmNTierConfig::SaveSettings() { FfrmConfig->SaveConfig(NTierAnnuitySetup()); }
