#include "gap/pension/PensionDBFASMethod.h"

#include "foundation/routines/NumberRoutines.h"
#include "gap/pension/PensionButtons.h"
#include "database/access/FieldSetters.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr double MaxManualFAS = 9999999;

QString FASTerm(const TDBAccount& aAccount)
{
    const TDBPlan* plan = aAccount.DBPlan();
    const QString term = plan && plan->Terms ? plan->Terms->Term(dbptFAS) : QString();
    return term.isEmpty() ? QStringLiteral("Final Average Salary") : term;
}

} // namespace

TfrmDBFASMethod::TfrmDBFASMethod(QWidget* aOwner, TDBAccount& aAccount)
    : TZARQBaseForm(aOwner, Qt::Tool), FDBAct(aAccount)
{
    setObjectName(QStringLiteral("frmDBFASMethod"));
    const QString term = FASTerm(aAccount);
    setWindowTitle(term + QStringLiteral(" Calculation Method"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FlblDescrip = new QLabel(QStringLiteral("There are a few methods for estimating a person's %1. Select the preferred "
                                            "method from the options below.")
                                 .arg(term),
                             this);
    FlblDescrip->setWordWrap(true);
    FlblDescrip->setMaximumWidth(380);
    layout->addWidget(FlblDescrip);
    FGroup = new QGroupBox(windowTitle(), this);
    auto* grid = new QGridLayout(FGroup);
    grid->setColumnMinimumWidth(0, 30);
    FrbRounding = new QRadioButton(QStringLiteral("&Rounding Calculation Method"), FGroup);
    FrbExact = new QRadioButton(QStringLiteral("&Exact Calculation Method"), FGroup);
    FrbManual = new QRadioButton(QStringLiteral("&Manual Method"), FGroup);
    FlblRounding = new QLabel(WholeMoney(aAccount.FASSimple()), FGroup);
    FlblExact = new QLabel(WholeMoney(aAccount.FASExact()), FGroup);
    FedtManual = new TZARQNumberEdit(TNumberEditKind::Currency, FGroup);
    FedtManual->setObjectName(QStringLiteral("edtManual"));
    FedtManual->SetDecimals(0);
    FedtManual->SetRange(0.0, MaxManualFAS);
    FedtManual->SetValue(aAccount.FASManual().ToDouble());
    FedtManual->setMaxLength(11);   // "$9,999,999" and a sign
    for (QLabel* l : {FlblRounding, FlblExact})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FedtManual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int row = 0;
    for (auto [radio, value] : {std::pair<QRadioButton*, QWidget*>{FrbRounding, FlblRounding}, {FrbExact, FlblExact},
                                {FrbManual, FedtManual}}) {
        grid->addWidget(radio, row++, 0, 1, 2);
        grid->addWidget(value, row++, 1);
        connect(radio, &QRadioButton::clicked, this, [this] { UpdateEnabled(); });
    }
    layout->addWidget(FGroup);
    AddPensionOKCancel(this, layout, [this] { OKClick(); }, [this] { CancelClick(); });

    switch (aAccount.FASMethod()) {
    case fasmSimple: FrbRounding->setChecked(true); break;
    case fasmManual: FrbManual->setChecked(true); break;
    default: FrbExact->setChecked(true); break;
    }
    UpdateEnabled();
    HookEditorValidation(this);
}

TfrmDBFASMethod::~TfrmDBFASMethod() = default;

TDBFASMethod TfrmDBFASMethod::SelectedMethod() const
{
    return FrbManual->isChecked() ? fasmManual : FrbRounding->isChecked() ? fasmSimple : fasmExact;
}

void TfrmDBFASMethod::UpdateEnabled()
{
    const TDBFASMethod m = SelectedMethod();
    FlblRounding->setEnabled(m == fasmSimple);
    FlblExact->setEnabled(m == fasmExact);
    FedtManual->setEnabled(m == fasmManual);
}

void TfrmDBFASMethod::OKClick()
{
    const TDBFASMethod method = SelectedMethod();
    FDataChanged = method != FDBAct.FASMethod();
    FDBAct.SetFASMethod(method);
    if (method == fasmManual) {
        FedtManual->Validate();
        const Currency amount(FedtManual->Value().value_or(0.0));
        FDataChanged = FDataChanged || amount != FDBAct.FASManual();
        FDBAct.SetFASManual(amount);
    }
    accept();
}

void TfrmDBFASMethod::CancelClick()
{
    FDataChanged = false;
    reject();
}

void TfrmDBFASMethod::changeEvent(QEvent* aEvent)
{
    TZARQBaseForm::changeEvent(aEvent);
    // Clicking elsewhere closes the window without applying anything.
    if (aEvent->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && result() == 0)
        CancelClick();
}

void TfrmDBFASMethod::StoreToPersonRow(const TDBAccount& aAccount, TFBDataSet& aRow)
{
    if (TFBField* method = aRow.FindField(QStringLiteral("DBFASMethod")))
        SetFieldInteger(*method, int(aAccount.FASMethod()));
    if (aAccount.FASMethod() == fasmManual)
        if (TFBField* value = aRow.FindField(QStringLiteral("DBFASValue")))
            SetFieldFloat(*value, aAccount.FASManual().ToDouble());
}

QPoint TfrmDBFASMethod::Placement(const QRect& aControl, const QSize& aSize, const QRect& aDesktop)
{
    return {std::min(aControl.left(), aDesktop.right() + 1 - aSize.width()),
            std::min(aControl.bottom() + 1, aDesktop.bottom() + 1 - aSize.height())};
}
