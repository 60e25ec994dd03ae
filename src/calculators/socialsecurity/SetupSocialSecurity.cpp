#include "calculators/socialsecurity/SetupSocialSecurity.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SocialSecurityTypes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

struct TSetupSSHold
{
    int& Count;
    explicit TSetupSSHold(int& aCount) : Count(aCount) { ++Count; }
    ~TSetupSSHold() { --Count; }
};

TSetupSocialSecurity& SSSettings() { return Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing")); }

QDoubleSpinBox* SetupSSPercentEditor(QWidget* aOwner, const char* aName, double aMax)
{
    auto* e = new QDoubleSpinBox(aOwner);
    e->setObjectName(QLatin1String(aName));
    e->setRange(0, aMax);
    e->setDecimals(2);
    e->setSingleStep(0.25);
    e->setSuffix(QStringLiteral("%"));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QSpinBox* SetupSSAgeEditor(QWidget* aOwner, const char* aName)
{
    auto* e = new QSpinBox(aOwner);
    e->setObjectName(QLatin1String(aName));
    e->setRange(50, 70);
    return e;
}

// A caption and its editor on one line, so that both hide together.
QWidget* SetupSSRow(QWidget* aOwner, const QString& aCaption, QWidget* aEditor, int aIndent)
{
    auto* row = new QWidget(aOwner);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(aIndent, 0, 0, 0);
    auto* caption = new QLabel(aCaption, row);
    caption->setBuddy(aEditor);
    aEditor->setParent(row);
    h->addWidget(caption);
    h->addWidget(aEditor);
    h->addStretch(1);
    return row;
}

} // namespace

TfrmSetupSS::TfrmSetupSS(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    TSetupSSHold hold(FLoading);
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);

    auto* analysis = new QGroupBox(QStringLiteral("Additional Calculation Analysis"), this);
    analysis->setObjectName(QStringLiteral("grpAnalysis"));
    auto* av = new QVBoxLayout(analysis);
    auto* note = new QLabel(QStringLiteral("%1 will calculate the total income for each scenario. To consider the "
                                           "time-value of money, select an option below.")
                                .arg(QStringLiteral("ZARQ")),
                            analysis);
    note->setObjectName(QStringLiteral("lblAnalysisNote"));
    note->setWordWrap(true);
    av->addWidget(note);
    auto* choices = new QButtonGroup(this);
    rbNoAnalysis = new QRadioButton(QStringLiteral("No Additional Analysis"), analysis);
    rbNoAnalysis->setObjectName(QStringLiteral("rbNoAnalysis"));
    rbTimeValue = new QRadioButton(QStringLiteral("Time Value of Money"), analysis);
    rbTimeValue->setObjectName(QStringLiteral("rbTimeValue"));
    rbLumpSum = new QRadioButton(QStringLiteral("Lump Sum Investment"), analysis);
    rbLumpSum->setObjectName(QStringLiteral("rbLumpSum"));
    choices->addButton(rbNoAnalysis, sscaNone);
    choices->addButton(rbTimeValue, sscaTimeValueMoney);
    choices->addButton(rbLumpSum, sscaLumpSumInvestment);
    edtRetireCOLA = SetupSSPercentEditor(analysis, "edtRetireCOLA", 12);
    edtRetireROR = SetupSSPercentEditor(analysis, "edtRetireROR", 12);
    const int indent = 24;
    RetireCOLARow = SetupSSRow(analysis, QStringLiteral("Retirement COLA"), edtRetireCOLA, indent);
    RetireRORRow = SetupSSRow(analysis, QStringLiteral("Retirement Rate of Return"), edtRetireROR, indent);
    // The ages the two analyses value the income at are kept with the other
    // values but not offered for editing.
    edtTimeValueAge = SetupSSAgeEditor(analysis, "edtTimeValueAge");
    edtLumpSumAge = SetupSSAgeEditor(analysis, "edtLumpSumAge");
    edtTimeValueAge->hide();
    edtLumpSumAge->hide();
    av->addWidget(rbNoAnalysis);
    av->addWidget(rbTimeValue);
    av->addWidget(RetireCOLARow);
    av->addWidget(edtTimeValueAge);
    av->addWidget(rbLumpSum);
    av->addWidget(RetireRORRow);
    av->addWidget(edtLumpSumAge);
    v->addWidget(analysis);
    connect(choices, &QButtonGroup::idClicked, this, [this] {
        if (FLoading == 0)
            UpdateVisibility();
    });

    auto* reports = new QGroupBox(QStringLiteral("Reports"), this);
    auto* rv = new QVBoxLayout(reports);
    chkAlwaysReportHighIncome =
        new QCheckBox(QStringLiteral("In Report, Always Include the Highest Income Option (as Defined Below)"), reports);
    chkAlwaysReportHighIncome->setObjectName(QStringLiteral("chkAlwaysReportHighIncome"));
    rv->addWidget(chkAlwaysReportHighIncome);
    v->addWidget(reports);

    auto* generating = new QGroupBox(QStringLiteral("Generating Scenarios"), this);
    auto* gf = new QFormLayout(generating);
    gf->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cmbScenarioFrequency = new QComboBox(generating);
    cmbScenarioFrequency->setObjectName(QStringLiteral("cmbScenarioFrequency"));
    for (int f = TEnumTraits<TScenarioFrequency>::Low; f <= TEnumTraits<TScenarioFrequency>::High; ++f)
        cmbScenarioFrequency->addItem(ScenarioFrequencyText[static_cast<TScenarioFrequency>(f)], f);
    gf->addRow(QStringLiteral("Scenario Frequency"), cmbScenarioFrequency);
    v->addWidget(generating);

    auto* cola = new QGroupBox(QStringLiteral("Social Security Cost of Living Adjustment"), this);
    auto* cv = new QVBoxLayout(cola);
    cmbCOLAMethod = new QComboBox(cola);
    cmbCOLAMethod->setObjectName(QStringLiteral("cmbCOLAMethod"));
    for (int m = TEnumTraits<TSSCOLAMethod>::Low; m <= TEnumTraits<TSSCOLAMethod>::High; ++m)
        cmbCOLAMethod->addItem(SSCOLAMethodText[static_cast<TSSCOLAMethod>(m)], m);
    cv->addWidget(SetupSSRow(cola, QStringLiteral("COLA Method"), cmbCOLAMethod, 0));
    edtCustomCOLA = SetupSSPercentEditor(cola, "edtCustomCOLA", 4);
    CustomCOLARow = SetupSSRow(cola, QStringLiteral("Custom COLA"), edtCustomCOLA, 0);
    cv->addWidget(CustomCOLARow);
    lblCalculatedCOLA = new QLabel(cola);
    lblCalculatedCOLA->setObjectName(QStringLiteral("lblCalculatedCOLA"));
    CalculatedCOLARow = SetupSSRow(cola, QStringLiteral("Calculated COLA"), lblCalculatedCOLA, 0);
    cv->addWidget(CalculatedCOLARow);
    v->addWidget(cola);
    connect(cmbCOLAMethod, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            UpdateVisibility();
    });
    v->addStretch(1);
}

double TfrmSetupSS::CalculatedCOLA(TSSCOLAMethod aMethod)
{
    if (aMethod != ssim10YearAvg && aMethod != ssim20YearAvg && aMethod != ssim30YearAvg)
        return 0;
    TSocialSecurityData data;
    data.SetCOLAMethod(aMethod);
    return data.COLA();
}

void TfrmSetupSS::UpdateVisibility()
{
    RetireCOLARow->setVisible(rbTimeValue->isChecked());
    RetireRORRow->setVisible(rbLumpSum->isChecked());
    const int m = cmbCOLAMethod->currentData().isValid() ? cmbCOLAMethod->currentData().toInt() : -1;
    CustomCOLARow->setVisible(m == ssimCustom);
    const bool average = m == ssim10YearAvg || m == ssim20YearAvg || m == ssim30YearAvg;
    CalculatedCOLARow->setVisible(average);
    lblCalculatedCOLA->setText(
        FormatFloat(QStringLiteral("0.####"), average ? CalculatedCOLA(static_cast<TSSCOLAMethod>(m)) : 0)
        + QStringLiteral("%"));
}

void TfrmSetupSS::LoadSettings()
{
    const TSetupSocialSecurity& s = SSSettings();
    {
        TSetupSSHold hold(FLoading);
        rbNoAnalysis->setChecked(s.CalcAnalysis == sscaNone);
        rbTimeValue->setChecked(s.CalcAnalysis == sscaTimeValueMoney);
        rbLumpSum->setChecked(s.CalcAnalysis == sscaLumpSumInvestment);
        edtRetireCOLA->setValue(s.RetireCOLA);
        edtRetireROR->setValue(s.RetireROR);
        edtTimeValueAge->setValue(s.TimeValueAge);
        edtLumpSumAge->setValue(s.LumpSumAge);
        chkAlwaysReportHighIncome->setChecked(s.AlwaysReportHighIncome);
        cmbScenarioFrequency->setCurrentIndex(cmbScenarioFrequency->findData(int(s.ScenarioFrequency)));
        cmbCOLAMethod->setCurrentIndex(cmbCOLAMethod->findData(int(s.COLAMethod)));
        edtCustomCOLA->setValue(s.CustomCOLA);
    }
    UpdateVisibility();
}

void TfrmSetupSS::SaveSettings()
{
    TSetupSocialSecurity& s = SSSettings();
    if (cmbScenarioFrequency->currentIndex() >= 0)
        s.ScenarioFrequency = static_cast<TScenarioFrequency>(cmbScenarioFrequency->currentData().toInt());
    s.AlwaysReportHighIncome = chkAlwaysReportHighIncome->isChecked();
    s.COLAMethod = cmbCOLAMethod->currentIndex() >= 0 ? static_cast<TSSCOLAMethod>(cmbCOLAMethod->currentData().toInt())
                                                      : ssim20YearAvg;
    s.CustomCOLA = edtCustomCOLA->value();
    s.CalcAnalysis = rbTimeValue->isChecked() ? sscaTimeValueMoney : rbLumpSum->isChecked() ? sscaLumpSumInvestment : sscaNone;
    s.RetireCOLA = edtRetireCOLA->value();
    s.RetireROR = edtRetireROR->value();
    s.TimeValueAge = edtTimeValueAge->value();
    s.LumpSumAge = edtLumpSumAge->value();
}
