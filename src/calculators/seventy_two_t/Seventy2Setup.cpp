#include "calculators/seventy_two_t/Seventy2Setup.h"

#include "calculators/seventy_two_t/Seventy2Rates.h"
#include "foundation/settings/BaseConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

Tfrm72tSetup::Tfrm72tSetup(QWidget* aOwner)
    : TfrmSetupBase(aOwner), F72Setup(Config().Get<T72tSetup>(QStringLiteral("72t")))
{
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("72(t) Distributions"), this);
    auto* g = new QVBoxLayout(group);
    chkShowCalcExplainInReport = new QCheckBox(QStringLiteral("Include Description of Calculation Methods in Report"), group);
    chkShowCalcExplainInReport->setObjectName(QStringLiteral("chkShowCalcExplainInReport"));
    g->addWidget(chkShowCalcExplainInReport);
    v->addWidget(group);
    v->addStretch(1);
}

void Tfrm72tSetup::LoadSettings() { chkShowCalcExplainInReport->setChecked(F72Setup.ShowCalcExplainInReport); }

void Tfrm72tSetup::SaveSettings() { F72Setup.ShowCalcExplainInReport = chkShowCalcExplainInReport->isChecked(); }
