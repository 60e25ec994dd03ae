#include "calculators/contribution_limit/SetupMEA.h"

#include "calculators/contribution_limit/MEADataModule.h"
#include "foundation/settings/BaseConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
TMEASetup& MEASetup() { return Config().Get<TMEASetup>(QStringLiteral("MEASetup")); }
} // namespace

TfrmSetupMEA::TfrmSetupMEA(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Maximum Allowable Contribution"), this);
    auto* g = new QVBoxLayout(group);
    chkIncludeSignatureBlocks = new QCheckBox(QStringLiteral("Include Signature Blocks in Reports"), group);
    chkIncludeSignatureBlocks->setObjectName(QStringLiteral("chkIncludeSignatureBlocks"));
    g->addWidget(chkIncludeSignatureBlocks);
    v->addWidget(group);
    v->addStretch(1);
}

void TfrmSetupMEA::LoadSettings() { chkIncludeSignatureBlocks->setChecked(MEASetup().IncludeSignatureBlocks); }

void TfrmSetupMEA::SaveSettings() { MEASetup().IncludeSignatureBlocks = chkIncludeSignatureBlocks->isChecked(); }
