#include "calculators/debt/SetupDebtMinimizer.h"

#include "calculators/debt/LoanMinimizerConfig.h"
#include "foundation/model/RetireFundTypes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TTSetupDebtMinimizer::TTSetupDebtMinimizer(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Debt Analyzer"), this);
    auto* form = new QFormLayout(group);
    cmbPlanType = new QComboBox(group);
    cmbPlanType->setObjectName(QStringLiteral("cmbPlanType"));
    // Types that allow plan loans, in the registry's order.
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    for (int i = 0; i < types.Count(); ++i)
        if (!types.Items(i)->Custom() && types.Items(i)->SupportsLoans())
            cmbPlanType->addItem(types.Items(i)->FundName(), types.Items(i)->ID());
    auto* caption = new QLabel(QStringLiteral("Qualified Plan Type"), group);
    caption->setBuddy(cmbPlanType);
    form->addRow(caption, cmbPlanType);
    v->addWidget(group);
    v->addStretch(1);
}

void TTSetupDebtMinimizer::LoadSettings()
{
    const int index = cmbPlanType->findData(Config().Get<TLoanMinimizerConfig>().PlanTypeID());
    cmbPlanType->setCurrentIndex(index >= 0 ? index : 0);
}

void TTSetupDebtMinimizer::SaveSettings()
{
    if (cmbPlanType->currentIndex() >= 0)
        Config().Get<TLoanMinimizerConfig>().SetPlanTypeID(cmbPlanType->currentData().toInt());
}
