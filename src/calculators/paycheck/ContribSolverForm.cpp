#include "calculators/paycheck/ContribSolverForm.h"

#include "ui/framework/Editors.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

TZARQNumberEdit* SolverMoneyEdit(QWidget* aParent)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency, aParent);
    e->SetRange(0, 99999999);
    e->SetValue(0);
    return e;
}

} // namespace

TfrmPaycheckContribSolver::TfrmPaycheckContribSolver(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("frmPaycheckContribSolver"));
    setWindowTitle(QStringLiteral("Contribution Solver"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblPaycheckCaption = new QLabel(QStringLiteral("Paycheck to Modify:"), this);
    lliPaycheckToModify = new QLabel(QStringLiteral("N/A"), this);
    QFont bold = lliPaycheckToModify->font();
    bold.setBold(true);
    lliPaycheckToModify->setFont(bold);
    icbPaycheckToModify = new QComboBox(this);
    icbPaycheckToModify->setMinimumWidth(ScaleByPPI(145));
    top->addWidget(lblPaycheckCaption);
    top->addWidget(lliPaycheckToModify);
    top->addWidget(icbPaycheckToModify);
    top->addStretch(1);
    v->addLayout(top);

    auto* group = new QGroupBox(QStringLiteral("Action to Take"), this);
    auto* g = new QGridLayout(group);
    rbQuickMax = new QRadioButton(QStringLiteral("&Quick %TSA% Maximum"), group);
    rbQuickMax->setChecked(true);
    lblYTD = new QLabel(QStringLiteral("Year-to-Date %TSA% Deposit(s):"), group);
    curYTDTSA = SolverMoneyEdit(group);
    lblRemaining = new QLabel(QStringLiteral("Number of %TSA% Deposits Remaining this Year:"), group);
    spnNumChecksRemaining = new TZARQNumberEdit(TNumberEditKind::Spin, group);
    spnNumChecksRemaining->SetDecimals(0);
    rbPercent = new QRadioButton(QStringLiteral("Deposit a &Percent of Gross Pay to the %TSA%:"), group);
    curTSAPercent = new TZARQNumberEdit(TNumberEditKind::Spin, group);
    curTSAPercent->SetDecimals(4);
    curTSAPercent->SetRange(0, 100);
    curTSAPercent->SetValue(0);
    rbDollar = new QRadioButton(QStringLiteral("Deposit a Specific &Dollar Amount to the %TSA%:"), group);
    curTSADollar = SolverMoneyEdit(group);
    for (QRadioButton* r : {rbPercent, rbDollar})
        r->setMinimumWidth(ScaleByPPI(260));
    const int indent = ScaleByPPI(20);
    g->addWidget(rbQuickMax, 0, 0, 1, 2);
    g->addWidget(lblYTD, 1, 0);
    g->addWidget(curYTDTSA, 1, 1);
    g->addWidget(lblRemaining, 2, 0);
    g->addWidget(spnNumChecksRemaining, 2, 1);
    lblYTD->setContentsMargins(indent, 0, 0, 0);
    lblRemaining->setContentsMargins(indent, 0, 0, 0);
    g->addWidget(rbPercent, 3, 0);
    g->addWidget(curTSAPercent, 3, 1);
    g->addWidget(rbDollar, 4, 0);
    g->addWidget(curTSADollar, 4, 1);
    v->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    for (QRadioButton* r : {rbQuickMax, rbPercent, rbDollar})
        connect(r, &QRadioButton::toggled, this, &TfrmPaycheckContribSolver::UpdateControls);
    UpdateControls();
}

TPaycheckSolveItAction TfrmPaycheckContribSolver::SolveItAction() const
{
    if (rbPercent->isChecked())
        return siaPercentOfGross;
    if (rbDollar->isChecked())
        return siaSpecificDollar;
    return siaQuickMAC;
}

TPaycheckIllustrationType TfrmPaycheckContribSolver::ActivePaycheck() const
{
    return static_cast<TPaycheckIllustrationType>(icbPaycheckToModify->currentData().toInt());
}

void TfrmPaycheckContribSolver::UpdateControls()
{
    const TPaycheckSolveItAction a = SolveItAction();
    curTSAPercent->setEnabled(a == siaPercentOfGross);
    curTSADollar->setEnabled(a == siaSpecificDollar);
    for (QWidget* w : {static_cast<QWidget*>(lblYTD), static_cast<QWidget*>(curYTDTSA),
                       static_cast<QWidget*>(lblRemaining), static_cast<QWidget*>(spnNumChecksRemaining)})
        w->setEnabled(a == siaQuickMAC);
}

void TfrmPaycheckContribSolver::Prepare(const TContribSolverRequest& aRequest)
{
    lliPaycheckToModify->setText(QStringLiteral("N/A"));
    icbPaycheckToModify->clear();
    for (int t = pitCurrent; t <= pitPartialYear; ++t) {
        const auto type = static_cast<TPaycheckIllustrationType>(t);
        if (!aRequest.PaychecksAllowed.contains(type))
            continue;
        icbPaycheckToModify->addItem(PaycheckIllustrationTypeText[type], t);
        lliPaycheckToModify->setText(PaycheckIllustrationTypeText[type]);
    }
    icbPaycheckToModify->setCurrentIndex(qMax(0, icbPaycheckToModify->findData(int(aRequest.ActivePaycheck))));
    const bool single = icbPaycheckToModify->count() == 1;
    lliPaycheckToModify->setVisible(single);
    icbPaycheckToModify->setVisible(!single);
    // The plan's own name; a plan of unknown fund type still has one.
    const QString plan = aRequest.RetireFundName.isEmpty() ? QStringLiteral("TSA") : aRequest.RetireFundName;
    for (QRadioButton* r : {rbQuickMax, rbPercent, rbDollar})
        r->setText(r->text().replace(QLatin1String("%TSA%"), plan));
    for (QLabel* l : {lblYTD, lblRemaining})
        l->setText(l->text().replace(QLatin1String("%TSA%"), plan));
    const int checks = qMax(1, aRequest.PayPerYear);
    spnNumChecksRemaining->SetRange(1, checks);
    spnNumChecksRemaining->SetValue(checks);
}

void TfrmPaycheckContribSolver::ReadAnswers(TContribSolverRequest& aRequest) const
{
    aRequest.ActivePaycheck = ActivePaycheck();
    aRequest.SolveItAction = SolveItAction();
    aRequest.TSAPercent = curTSAPercent->Value().value_or(0);
    aRequest.TSADollar = curTSADollar->Value().value_or(0);
    aRequest.YTDTSA = curYTDTSA->Value().value_or(0);
    aRequest.RemainingChecks = static_cast<int>(spnNumChecksRemaining->Value().value_or(1));
}

bool RunContribSolverDialog(QWidget* aOwner, TContribSolverRequest& aRequest)
{
    TfrmPaycheckContribSolver dialog(aOwner);
    dialog.Prepare(aRequest);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ReadAnswers(aRequest);
    return true;
}
