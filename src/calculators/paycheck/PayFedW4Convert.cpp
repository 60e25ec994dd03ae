#include "calculators/paycheck/PayFedW4Convert.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "ui/foundation/ImageRoutines.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPayFedW4Convert::TfrmPayFedW4Convert(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("frmPayFedW4Convert"));
    setWindowTitle(QStringLiteral("Paycehck W-4 Conversion"));
    setWindowFlag(Qt::Tool);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Select the Federal W-4 option for multiple jobs or the spouse works"), this));
    chkFedMultiJob = new QCheckBox(QStringLiteral("&Multiple Jobs or Spouse Works"), this);
    chkFedMultiJob->setChecked(Config().Get<TDefaultSetup>().FedMultipleJobs);
    v->addWidget(chkFedMultiJob);
    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    btnOK->setIcon(LoadGlyphFromResource(QStringLiteral("CHECK_24")));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setIcon(LoadGlyphFromResource(QStringLiteral("CANCEL_24")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmPayFedW4Convert::FedW4MultiJobs() const
{
    return chkFedMultiJob->isChecked();
}
