// The withholding section of the paycheck comparison: the federal, state,
// local and payroll-tax rows in detail or as one total, the proposals' W-4
// editors, the generated local-tax rows and the federal withholding tool.

#include "calculators/paycheck/PayCalcsFrame.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/LayoutLAF.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/framework/LayoutStyles.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {

QString TaxMoney(Currency aValue)
{
    return FormatCurr(QStringLiteral("$,0.00;($,0.00)"), aValue);
}

// The federal status of a paycheck as a proposal label shows it: the
// abbreviation in the active year, with the allowances on the old form.
QString FedStatusAllowText(TPaycheck& aPaycheck, const TTaxYear* aYear)
{
    const TTaxStatus* s = aYear ? aYear->Statuses().StatusByAbbr(aPaycheck.FedStatus()) : nullptr;
    const QString abbr = s ? s->StatusAbbr() : QStringLiteral("N/A");
    return aPaycheck.FedUsePre2020W4() ? QStringLiteral("%1/%2").arg(abbr).arg(aPaycheck.FedAllow()) : abbr;
}

QString StateStatusAllowText(TPaycheck& aPaycheck, const TTaxYear* aYear)
{
    if (!aYear || (!aYear->ShowStatusPrompt() && !aYear->ShowAllowPrompt()))
        return QStringLiteral("N/A");
    QString text;
    if (aYear->ShowStatusPrompt()) {
        const TTaxStatus* s = aYear->Statuses().StatusByAbbr(aPaycheck.StateStatus());
        text = s ? s->StatusAbbr() : QStringLiteral("not found");
    }
    if (aYear->ShowAllowPrompt())
        text = text.isEmpty() ? QString::number(aPaycheck.StateAllow())
                              : QStringLiteral("%1/%2").arg(text).arg(aPaycheck.StateAllow());
    return text;
}

QStringList ComboItems(const QComboBox* aCombo)
{
    QStringList items;
    for (int i = 0; i < aCombo->count(); ++i)
        items << aCombo->itemText(i);
    return items;
}

QComboBox* NewTaxCombo(QWidget* aParent, int aColumn, int aRow)
{
    auto* cb = new QComboBox(aParent);
    cb->setProperty("column", aColumn);
    cb->setProperty("row", aRow);
    return cb;
}

// A caption and an editor as one line of a drop-down menu.
TZARQNumberEdit* AddMenuEditor(QMenu* aMenu, const QString& aCaption)
{
    auto* holder = new QWidget(aMenu);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(8, 2, 8, 2);
    auto* caption = new QLabel(aCaption, holder);
    auto* edit = new TZARQNumberEdit(TNumberEditKind::Currency, holder);
    caption->setBuddy(edit);
    h->addWidget(caption, 1);
    h->addWidget(edit);
    auto* action = new QWidgetAction(aMenu);
    action->setDefaultWidget(holder);
    aMenu->addAction(action);
    return edit;
}

} // namespace

void TframePayCalcs::BuildWithholdingRows()
{
    BuildRow(rTaxHeader, QStringLiteral("Withholding Taxes"), false);
    BuildRow(rFedMultiJobs, QStringLiteral("Federal: Multiple Jobs or Spouse Works"), false);
    BuildRow(rFedStatus, QStringLiteral("Federal Status"), false);
    BuildRow(rFedAddDeduct, QStringLiteral("Additional Federal Deduction"), true);
    BuildRow(rFedAddTx, QStringLiteral("Additional Federal Tax"), true);
    BuildRow(rFedTax, QStringLiteral("Federal Taxation"), false);
    BuildRow(rStateStatus, QStringLiteral("State Status/Allowances"), false);
    BuildRow(rStateAddAllow, QStringLiteral("State Additional Allowances"), true, TNumberEditKind::Spin);
    BuildRow(rStateAddTx, QStringLiteral("Additional State Tax"), true);
    BuildRow(rStateTax, QStringLiteral("State Withholding"), false);

    // The local-tax rows are generated per employer: each column holds a group of labels.
    {
        TCompareRow& row = FRows[rLocalTax];
        const int gridRow = GridHeaderRows + rLocalTax;
        const auto group = [this](const QString& aName) {
            auto* w = new QWidget(this);
            w->setObjectName(aName);
            auto* v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(ScaleValue(3));
            return w;
        };
        FLocalTaxCaptionGroup = group(QStringLiteral("lgLocalTaxCaptions"));
        row.Caption = new QLabel(QStringLiteral("Local Taxes"), FLocalTaxCaptionGroup);
        FLocalTaxCaptionGroup->layout()->addWidget(row.Caption);
        FGrid->addWidget(FLocalTaxCaptionGroup, gridRow, 0);
        for (int c = 0; c < 3; ++c) {
            FLocalTaxLayoutGroups[c] = group(QStringLiteral("lgLocalTaxes%1").arg(c));
            auto* header = new QLabel(FLocalTaxLayoutGroups[c]);
            FLocalTaxLayoutGroups[c]->layout()->addWidget(header);
            FLocalTaxHeaderLabels << header;
            if (c == 0)
                row.Current = header;
            else
                row.Label[c - 1] = header;
            FGrid->addWidget(FLocalTaxLayoutGroups[c], gridRow, 1 + c);
        }
    }
    BuildRow(rFICAMedicare, QStringLiteral("FICA and Medicare"), false);
    BuildRow(rFICA, QStringLiteral("FICA"), false);
    BuildRow(rMedicare, QStringLiteral("Medicare"), false);
    BuildRow(rBracket, QStringLiteral("Marginal Tax Bracket"), false);
    BuildRow(rTotalTax, QStringLiteral("Total Taxation"), false);
    for (TRowID r : {rFedAddDeduct, rFedAddTx, rStateAddTx})
        for (TZARQNumberEdit* e : FRows[r].Edit)
            e->SetRange(0, 9999.99);
    for (TZARQNumberEdit* e : FRows[rStateAddAllow].Edit) {
        e->SetDecimals(0);
        e->SetRange(0, 99);
    }

    // The header: its caption with the expand/collapse button.
    TCompareRow& header = FRows[rTaxHeader];
    FGrid->removeWidget(header.Caption);
    auto* cell = new QWidget(this);
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    btnToggleWithholding = new QToolButton(cell);
    btnToggleWithholding->setObjectName(QStringLiteral("btnToggleWithholding"));
    btnToggleWithholding->setFocusPolicy(Qt::NoFocus);
    btnToggleWithholding->setAutoRaise(true);
    header.Caption->setParent(cell);
    h->addWidget(btnToggleWithholding);
    h->addWidget(header.Caption, 1);
    FGrid->addWidget(cell, GridHeaderRows + rTaxHeader, 0);
    actToggleWithholdingDisplay = new QAction(QStringLiteral("Withholding Taxes"), this);
    actToggleWithholdingDisplay->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                               QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
                                               QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
                                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal),
                                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus)});
    actToggleWithholdingDisplay->setShortcutContext(Qt::WindowShortcut);
    addAction(actToggleWithholdingDisplay);
    connect(actToggleWithholdingDisplay, &QAction::triggered, this, &TframePayCalcs::ToggleWithholdingTaxDisplay);
    connect(btnToggleWithholding, &QToolButton::clicked, actToggleWithholdingDisplay, &QAction::trigger);

    // The proposals' W-4 editors sit before the row's label in its cell.
    for (int p = 0; p < 2; ++p) {
        const int column = p + 1;
        const auto insert = [](QLabel* aLabel, QWidget* aWidget) {
            auto* box = static_cast<QHBoxLayout*>(aLabel->parentWidget()->layout());
            box->insertWidget(box->indexOf(aLabel), aWidget);
        };
        cbFedMultiJobs[p] = NewTaxCombo(this, column, rFedMultiJobs);
        cbFedMultiJobs[p]->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
        insert(FRows[rFedMultiJobs].Label[p], cbFedMultiJobs[p]);
        cbFedStatus[p] = NewTaxCombo(this, column, rFedStatus);
        insert(FRows[rFedStatus].Label[p], cbFedStatus[p]);
        const auto allowances = [&](TRowID aRow) {
            auto* e = new TZARQNumberEdit(TNumberEditKind::Spin, this);
            e->SetDecimals(0);
            e->SetRange(0, 99);
            e->setFixedWidth(ScaleValue(40));
            e->setProperty("column", column);
            e->setProperty("row", int(aRow));
            insert(FRows[aRow].Label[p], e);
            return e;
        };
        edFedAllow[p] = allowances(rFedStatus);
        cbStateStatus[p] = NewTaxCombo(this, column, rStateStatus);
        insert(FRows[rStateStatus].Label[p], cbStateStatus[p]);
        edStateAllow[p] = allowances(rStateStatus);
        for (TZARQNumberEdit* e : {edFedAllow[p], edStateAllow[p]})
            connect(e, &TZARQNumberEdit::ValueChanged, this, [this, e] { PropEditorLeft(e); });
        for (QComboBox* cb : {cbFedMultiJobs[p], cbFedStatus[p], cbStateStatus[p]})
            connect(cb, qOverload<int>(&QComboBox::activated), this, [this, column] {
                if (FOwnLoading > 0 || FLoading > 0)
                    return;
                FPayCalcColumn = static_cast<TPaycheckCalcColumn>(column);
                DoDataChanged();
            });
        btnFedWithholding[p] = new QToolButton(this);
        btnFedWithholding[p]->setObjectName(QStringLiteral("btnFedWithholding%1").arg(column));
        btnFedWithholding[p]->setArrowType(Qt::DownArrow);
        btnFedWithholding[p]->setToolTip(QStringLiteral("Adjust Federal Withholding Tax"));
        btnFedWithholding[p]->setFocusPolicy(Qt::NoFocus);
        btnFedWithholding[p]->setAutoRaise(true);
        // Before the figure, so the figures stay right-aligned with the other rows.
        insert(FRows[rFedTax].Label[p], btnFedWithholding[p]);
        connect(btnFedWithholding[p], &QToolButton::clicked, this, [this, p] {
            PrepareFedWithholdingMenu(static_cast<TPaycheckCalcColumn>(p + 1));
            mnuFedWithholding->popup(btnFedWithholding[p]->mapToGlobal(QPoint(0, btnFedWithholding[p]->height())));
        });
    }
    BuildFedWithholdingMenu();
    FTaxDisplay = PaySetup().TaxDisplayMethod;
}

void TframePayCalcs::BuildFedWithholdingMenu()
{
    mnuFedWithholding = new QMenu(this);
    mnuFedWithholding->addSection(QStringLiteral("Adjust Federal Withholding Tax"));
    edFedWithholdChange = AddMenuEditor(mnuFedWithholding, QStringLiteral("&Change Federal Withholding (+/-)"));
    edFedWithholding = AddMenuEditor(mnuFedWithholding, QStringLiteral("&Federal Withholding"));
    mnuFedWithholding->addSection(QStringLiteral("Adjustment Line"));
    auto* lines = new QActionGroup(mnuFedWithholding);
    actLinePreTax = mnuFedWithholding->addAction(QString());
    actLineRoth = mnuFedWithholding->addAction(QString());
    actLineTHP = mnuFedWithholding->addAction(QStringLiteral("&Take Home Pay"));
    for (QAction* a : {actLinePreTax, actLineRoth, actLineTHP}) {
        a->setCheckable(true);
        lines->addAction(a);
        connect(a, &QAction::triggered, this, [this] { PaySetup().FedWithholdChage = GetFedWithholdChage(); });
    }
    mnuFedWithholding->addSection(QStringLiteral("Federal W-4 Option"));
    actFedMultiJobs = mnuFedWithholding->addAction(QStringLiteral("&Multiple Jobs/Spouse Works"));
    actFedMultiJobs->setCheckable(true);
    edFedWithholdChange->SetRange(-9999, 9999);
    edFedWithholding->SetRange(0, 9999);
    connect(edFedWithholdChange, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (FLoading > 0 || FOwnLoading > 0)
            return;
        mnuFedWithholding->close();
        const Currency change(edFedWithholdChange->Value().value_or(0));
        if (change.IsZero())
            return;
        FedWithholdingTarget(ColumnPaycheck(FPayCalcColumn).FedTaxCalc() + change);
    });
    connect(edFedWithholding, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (FLoading > 0 || FOwnLoading > 0)
            return;
        mnuFedWithholding->close();
        const Currency target(edFedWithholding->Value().value_or(0));
        if ((target - ColumnPaycheck(FPayCalcColumn).FedTaxCalc()).Abs() <= Currency(0.01))
            return;
        FedWithholdingTarget(target);
    });
}

void TframePayCalcs::PrepareFedWithholdingMenu(TPaycheckCalcColumn aColumn)
{
    ++FOwnLoading;
    FPayCalcColumn = aColumn == pcsProposed2 ? pcsProposed2 : pcsProposed1;
    TPaycheck& p = ColumnPaycheck(FPayCalcColumn);
    edFedWithholdChange->SetValue(0);
    edFedWithholding->SetValue(p.FedTaxCalc().ToDouble());
    const TEmployer* e = ActiveEmployer();
    const QString fund = e ? e->TSA().FundName() : QString();
    actLinePreTax->setText(fund + QStringLiteral(" &Pre-Tax"));
    actLineRoth->setText(fund + QStringLiteral(" &Roth"));
    actLinePreTax->setToolTip(actLinePreTax->text());
    actLineRoth->setToolTip(actLineRoth->text());
    const bool roth = e && !e->HiddenFields().HideTSARoth();
    actLineRoth->setVisible(roth);
    actLinePreTax->setChecked(true);
    if (roth && PaySetup().FedWithholdChage == pfwcRoth)
        actLineRoth->setChecked(true);
    if (PaySetup().FedWithholdChage == pfwcTHP)
        actLineTHP->setChecked(true);
    actFedMultiJobs->setChecked(p.FedMultipleJobs());
    --FOwnLoading;
}

TPayFedWithholdChange TframePayCalcs::GetFedWithholdChage() const
{
    const TEmployer* e = ActiveEmployer();
    if (actLineRoth->isChecked() && e && !e->HiddenFields().HideTSARoth())
        return pfwcRoth;
    if (actLineTHP->isChecked())
        return pfwcTHP;
    return pfwcPreTax;
}

void TframePayCalcs::FedWithholdingTarget(Currency aTarget)
{
    const TPaycheckCalcColumn column = FPayCalcColumn;
    ColumnPaycheck(column).CalcFedWithholding(aTarget, actFedMultiJobs->isChecked(), GetFedWithholdChage());
    UpdateTaxPrompts();
    AssignToEditorsProp(column);
    // The paycheck holds the solved figures: the editors were reloaded from it.
    FPayCalcColumn = pcsCurrent;
    DoDataChanged();
}

void TframePayCalcs::ChangeAllowances(TPaycheckCalcColumn aColumn, int aChange, bool aKeepSameTHP)
{
    TPaycheck& p = ColumnPaycheck(aColumn);
    if ((aChange < 0 && p.FedAllow() < 1) || (aChange > 0 && p.FedTaxCalc() <= Currency()))
        return;
    const Currency thp = p.THP();
    const int allow = std::clamp(p.FedAllow() + aChange, 0, 99);
    if (allow == p.FedAllow())
        return;
    p.SetFedAllow(allow);
    if (aKeepSameTHP) {
        p.SetChangeInPayLine(FChangeInPayLine);
        p.SetNetPay(thp);
    }
    if (aColumn != pcsCurrent)
        AssignToEditorsProp(aColumn);
    FPayCalcColumn = pcsCurrent;
    DoDataChanged();
}

void TframePayCalcs::ToggleWithholdingTaxDisplay()
{
    BeginUpdate();
    FTaxDisplay = FTaxDisplay == ptdmDetails ? ptdmTotal : ptdmDetails;
    EndUpdate();
    UpdateTaxPrompts();
}

bool TframePayCalcs::UsesPre2020W4() const
{
    return FPersonAssigned && CurrentPaycheck().FedUsePre2020W4();
}

void TframePayCalcs::UpdateTaxPrompts()
{
    BeginUpdate();
    const bool detail = FTaxDisplay == ptdmDetails;
    btnToggleWithholding->setArrowType(detail ? Qt::DownArrow : Qt::RightArrow);
    btnToggleWithholding->setToolTip(detail ? QStringLiteral("Show the total withholding only")
                                            : QStringLiteral("Show every withholding tax"));
    ApplyLayoutStyle(*FRows[rTaxHeader].Caption, detail ? dmLayoutLAF().SkinSubHeader : dmLayoutLAF().Skin);
    const bool pre2020 = UsesPre2020W4();
    const bool w2020 = detail && !pre2020;
    FRows[rFedMultiJobs].Shown = w2020;
    FRows[rFedAddDeduct].Shown = w2020;
    for (TRowID r : {rFedStatus, rFedAddTx, rFedTax, rBracket, rTotalTax})
        FRows[r].Shown = detail;
    FRows[rFedStatus].Caption->setText(pre2020 ? QStringLiteral("Federal Status/Allowances")
                                               : QStringLiteral("Federal Status"));
    if (FPersonAssigned) {
        const TTaxYear* y = FederalTaxYear();
        const int yearID = y ? y->TaxYearID() : -1;
        if (yearID != FLastFedTaxYearID || pre2020 != FLastFedUsePre2020W4) {
            // The old form has no head-of-household line from 2020 on.
            const TPreProcessStatusList dropH = [](QStringList& aItems) {
                for (int i = int(aItems.size()) - 1; i >= 0; --i)
                    if (aItems[i].startsWith(QLatin1Char('H'))) {
                        aItems.removeAt(i);
                        break;
                    }
            };
            const TPreProcessStatusList pre = yearID > 809 && pre2020 ? dropH : TPreProcessStatusList();
            for (QComboBox* cb : cbFedStatus)
                LoadStatusCombo(*cb, y, pre, true);
            FLastFedTaxYearID = yearID;
            FLastFedUsePre2020W4 = pre2020;
        }
    }
    UpdateLocalTaxGroups();
    const TEmployer* e = ActiveEmployer();
    const bool ficaHidden = e && e->HiddenFields().HideFICA();
    const bool oneValue = PaySetup().FICAMedicareMethod == fmvOneValue;
    FRows[rFICAMedicare].Shown = detail && !ficaHidden && oneValue;
    FRows[rFICA].Shown = detail && !ficaHidden && !oneValue;
    FRows[rMedicare].Shown = detail && (ficaHidden || !oneValue);
    EndUpdate();
    UpdateStatePrompts();
    if (FPersonAssigned) {
        AssignToEditorsCurrClm();
        AssignPropCalcs(1);
        AssignPropCalcs(2);
    }
}

void TframePayCalcs::UpdateStatePrompts()
{
    const TEmployer* e = ActiveEmployer();
    const bool shown = FTaxDisplay == ptdmDetails && !(e && e->HiddenFields().HideStateTaxes());
    const TTaxYear* y = shown && FPersonAssigned ? StateTaxYear() : nullptr;
    const bool statusPrompt = y && y->ShowStatusPrompt();
    const bool allowPrompt = y && y->ShowAllowPrompt();
    FRows[rStateStatus].Shown = shown && (statusPrompt || allowPrompt);
    FRows[rStateAddAllow].Shown = shown && y && y->AddAllow();
    FRows[rStateAddTx].Shown = shown;
    FRows[rStateTax].Shown = shown;
    if (y) {
        const QString prompt = y->StatusAllowPrompt();
        FRows[rStateStatus].Caption->setText(prompt.isEmpty() ? QStringLiteral("State Status/Allowances") : prompt);
        const QString add = y->AddAllowPrompt();
        FRows[rStateAddAllow].Caption->setText(add.isEmpty() ? QStringLiteral("State Additional Allowances") : add);
        if (statusPrompt && y->TaxYearID() != FLastStateTaxYearID) {
            for (QComboBox* cb : cbStateStatus)
                LoadStatusCombo(*cb, y, {}, true);
            FLastStateTaxYearID = y->TaxYearID();
        }
    }
    if (shown && FPersonAssigned) {
        const TTaxTable& table = TaxTables().GetTaxTableByID(CurrentPaycheck().UsedStateTaxTableID());
        FRows[rStateTax].Caption->setText(table.StateID() > 0
                                              ? StateNameByID(table.StateID()) + QStringLiteral(" Withholding")
                                              : QStringLiteral("State Withholding"));
    }
    const TLayoutLookAndFeel& look = PaySetup().HighlightStateTaxes ? dmLayoutLAF().SkinSubHeader
                                                                    : dmLayoutLAF().Skin;
    for (QLabel* l : {FRows[rStateTax].Caption, FRows[rStateTax].Current, FRows[rStateTax].Label[0],
                      FRows[rStateTax].Label[1]})
        ApplyLayoutStyle(*l, look);
    ApplyRowVisibility();
}

void TframePayCalcs::ApplyTaxRowVisibility()
{
    const bool detail = FTaxDisplay == ptdmDetails;
    const bool pre2020 = UsesPre2020W4();
    const TTaxYear* y = FPersonAssigned && FRows[rStateStatus].Shown ? StateTaxYear() : nullptr;
    const bool statusPrompt = y && y->ShowStatusPrompt();
    const bool allowPrompt = y && y->ShowAllowPrompt();
    for (int p = 0; p < 2; ++p) {
        const bool editable = p == 1 || FProp1Editable;
        cbFedMultiJobs[p]->setVisible(editable);
        FRows[rFedMultiJobs].Label[p]->setVisible(!editable);
        cbFedStatus[p]->setVisible(editable);
        edFedAllow[p]->setVisible(editable && pre2020);
        FRows[rFedStatus].Label[p]->setVisible(!editable);
        cbStateStatus[p]->setVisible(editable && statusPrompt);
        edStateAllow[p]->setVisible(editable && allowPrompt);
        FRows[rStateStatus].Label[p]->setVisible(!editable);
        btnFedWithholding[p]->setVisible(detail && !pre2020 && FColumnShown[p + 1]);
        FRows[rTaxHeader].Label[p]->setVisible(!detail);
    }
    FRows[rTaxHeader].Current->setVisible(!detail);
    const bool local = FRows[rLocalTax].Shown;
    const bool header = local && FLocalTaxHeaderLabels.size() == 3 && CountLocalTaxRows() >= 2;
    FLocalTaxCaptionGroup->setVisible(local);
    FRows[rLocalTax].Caption->setVisible(header);
    for (int c = 0; c < 3; ++c) {
        FLocalTaxLayoutGroups[c]->setVisible(local && FColumnShown[c]);
        FLocalTaxHeaderLabels[c]->setVisible(header);
    }
}

int TframePayCalcs::CountLocalTaxRows() const
{
    return FPersonAssigned ? CurrentPaycheck().LocalTaxes().Count() : 0;
}

void TframePayCalcs::UpdateLocalTaxGroups()
{
    const TEmployer* e = ActiveEmployer();
    FRows[rLocalTax].Shown = FTaxDisplay == ptdmDetails && e && !e->HiddenFields().HideLocalTaxes() &&
                             e->LocalTaxes().HasLocalTaxCalcs();
}

void TframePayCalcs::CreateLocalTaxPrompts()
{
    BeginUpdate();
    for (QList<QLabel*>& list : FlstLocalTaxLbls) {
        qDeleteAll(list);
        list.clear();
    }
    qDeleteAll(FLocalTaxCaptions);
    FLocalTaxCaptions.clear();
    const TEmployer* e = ActiveEmployer();
    const int n = CountLocalTaxRows();
    if (n > 0 && e) {
        const int indent = ScaleValue(n >= 2 ? 20 : 0);
        const TEmployerLocalTaxes& erTaxes = e->LocalTaxes();
        for (int c = 0; c < 3; ++c) {
            TPaycheck& p = ColumnPaycheck(static_cast<TPaycheckCalcColumn>(c));
            for (int i = 0; i < p.LocalTaxes().Count() && i < erTaxes.Count(); ++i) {
                if (erTaxes.Items(i).IncludeInStateTax())
                    continue;
                if (c == 0) {
                    auto* caption = new QLabel(p.LocalTaxes().Items(i).TaxName(), FLocalTaxCaptionGroup);
                    caption->setObjectName(QStringLiteral("lliLocalTaxCaption%1_%2").arg(c).arg(i));
                    caption->setTextFormat(Qt::PlainText);
                    caption->setContentsMargins(indent, 0, 0, 0);
                    FLocalTaxCaptionGroup->layout()->addWidget(caption);
                    FLocalTaxCaptions << caption;
                }
                auto* value = new QLabel(QStringLiteral("N/A"), FLocalTaxLayoutGroups[c]);
                value->setObjectName(QStringLiteral("lliLocalTaxValue%1_%2").arg(c).arg(i));
                value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                value->setTextFormat(Qt::PlainText);
                FLocalTaxLayoutGroups[c]->layout()->addWidget(value);
                FlstLocalTaxLbls[c] << value;
            }
        }
    }
    EndUpdate();
    UpdateLocalTaxGroups();
    ApplyRowVisibility();
}

void TframePayCalcs::ShowLocalTaxValues(TPaycheck& aPaycheck, TPaycheckCalcColumn aColumn)
{
    const TEmployer* e = ActiveEmployer();
    if (!e)
        return;
    const TEmployerLocalTaxes& erTaxes = e->LocalTaxes();
    if (erTaxes.Count() != aPaycheck.LocalTaxes().Count())
        UpdateLocalTaxGroups();
    const QList<QLabel*>& labels = FlstLocalTaxLbls[aColumn];
    int k = 0;
    for (int i = 0; i < erTaxes.Count() && i < aPaycheck.LocalTaxes().Count(); ++i) {
        if (erTaxes.Items(i).IncludeInStateTax())
            continue;
        if (k < labels.size())
            labels[k++]->setText(TaxMoney(aPaycheck.LocalTaxes().Items(i).Tax()));
    }
}

void TframePayCalcs::AssignTaxCalcs(TPaycheck& aPaycheck, TPaycheckCalcColumn aColumn)
{
    const bool detail = FTaxDisplay == ptdmDetails;
    const TEmployer* e = ActiveEmployer();
    if (detail) {
        ValueLabel(rFedTax, aColumn)->setText(TaxMoney(aPaycheck.FedTaxCalc()));
        if (FRows[rStateTax].Shown)
            ValueLabel(rStateTax, aColumn)->setText(TaxMoney(aPaycheck.StateTaxCalc()));
        if (e && !e->HiddenFields().HideLocalTaxes() && e->LocalTaxes().Count() > 0)
            ShowLocalTaxValues(aPaycheck, aColumn);
    }
    const Currency fica = aPaycheck.FICACalc(), medicare = aPaycheck.MedicareCalc();
    ValueLabel(rFICAMedicare, aColumn)->setText(TaxMoney(fica + medicare));
    ValueLabel(rFICA, aColumn)->setText(TaxMoney(fica));
    ValueLabel(rMedicare, aColumn)->setText(TaxMoney(medicare));
    ValueLabel(rBracket, aColumn)->setText(QString::asprintf("%.2f%%", aPaycheck.TaxBracketCalc()));
    const QString total = TaxMoney(aPaycheck.TotalTaxCalc());
    ValueLabel(rTaxHeader, aColumn)->setText(total);
    ValueLabel(rTotalTax, aColumn)->setText(total);
    if (aColumn != pcsCurrent)
        return;
    // The current column also shows what the W-4 says.
    ValueLabel(rFedMultiJobs, aColumn)->setText(aPaycheck.FedMultipleJobs() ? QStringLiteral("Yes")
                                                                           : QStringLiteral("No"));
    ValueLabel(rFedStatus, aColumn)->setText(FedStatusAllowText(aPaycheck, FederalTaxYear()));
    ValueLabel(rFedAddDeduct, aColumn)->setText(TaxMoney(aPaycheck.FedAddDeduct()));
    ValueLabel(rFedAddTx, aColumn)->setText(TaxMoney(aPaycheck.FedAddTx()));
    ValueLabel(rStateStatus, aColumn)->setText(StateStatusAllowText(aPaycheck, StateTaxYear()));
    ValueLabel(rStateAddAllow, aColumn)->setText(QString::number(aPaycheck.StateAddAllow()));
    ValueLabel(rStateAddTx, aColumn)->setText(TaxMoney(aPaycheck.StateAddTx()));
}

void TframePayCalcs::AssignTaxEditors(TPaycheck& aPaycheck, int aProp, bool aEditable)
{
    const int i = aProp - 1;
    const auto column = static_cast<TPaycheckCalcColumn>(aProp);
    cbFedMultiJobs[i]->setCurrentIndex(aPaycheck.FedMultipleJobs() ? 1 : 0);
    ValueLabel(rFedMultiJobs, column)->setText(aPaycheck.FedMultipleJobs() ? QStringLiteral("Yes")
                                                                         : QStringLiteral("No"));
    cbFedStatus[i]->setCurrentIndex(cbFedStatus[i]->findText(aPaycheck.FedStatus(), Qt::MatchFixedString));
    edFedAllow[i]->SetValue(aPaycheck.FedAllow());
    ValueLabel(rFedStatus, column)->setText(FedStatusAllowText(aPaycheck, FederalTaxYear()));
    cbStateStatus[i]->setCurrentIndex(cbStateStatus[i]->findText(aPaycheck.StateStatus(), Qt::MatchFixedString));
    edStateAllow[i]->SetValue(aPaycheck.StateAllow());
    ValueLabel(rStateStatus, column)->setText(StateStatusAllowText(aPaycheck, StateTaxYear()));
    const auto put = [&](TRowID aRow, double aValue, const QString& aText) {
        if (aEditable)
            FRows[aRow].Edit[i]->SetValue(aValue);
        FRows[aRow].Label[i]->setText(aText);
    };
    put(rFedAddDeduct, aPaycheck.FedAddDeduct().ToDouble(), TaxMoney(aPaycheck.FedAddDeduct()));
    put(rFedAddTx, aPaycheck.FedAddTx().ToDouble(), TaxMoney(aPaycheck.FedAddTx()));
    put(rStateAddAllow, aPaycheck.StateAddAllow(), QString::number(aPaycheck.StateAddAllow()));
    put(rStateAddTx, aPaycheck.StateAddTx().ToDouble(), TaxMoney(aPaycheck.StateAddTx()));
}

void TframePayCalcs::ReadTaxEditors(TPaycheck& aPaycheck, int aProp)
{
    const int i = aProp - 1;
    const auto value = [&](TRowID aRow) { return FRows[aRow].Edit[i]->Value().value_or(0); };
    if (FRows[rFedMultiJobs].Shown)
        aPaycheck.SetFedMultipleJobs(cbFedMultiJobs[i]->currentIndex() == 1);
    if (FRows[rFedStatus].Shown) {
        if (!cbFedStatus[i]->currentText().isEmpty())
            aPaycheck.SetFedStatus(cbFedStatus[i]->currentText());
        if (aPaycheck.FedUsePre2020W4())
            aPaycheck.SetFedAllow(int(edFedAllow[i]->Value().value_or(0)));
    }
    if (FRows[rFedAddDeduct].Shown)
        aPaycheck.SetFedAddDeduct(Currency(value(rFedAddDeduct)));
    if (FRows[rFedAddTx].Shown)
        aPaycheck.SetFedAddTx(Currency(value(rFedAddTx)));
    if (FRows[rStateStatus].Shown) {
        if (!cbStateStatus[i]->isHidden() && !cbStateStatus[i]->currentText().isEmpty())
            aPaycheck.SetStateStatus(cbStateStatus[i]->currentText());
        if (!edStateAllow[i]->isHidden())
            aPaycheck.SetStateAllow(int(edStateAllow[i]->Value().value_or(0)));
    }
    if (FRows[rStateAddAllow].Shown)
        aPaycheck.SetStateAddAllow(int(value(rStateAddAllow)));
    if (FRows[rStateAddTx].Shown)
        aPaycheck.SetStateAddTx(Currency(value(rStateAddTx)));
}

QStringList TframePayCalcs::FedStatusChoices(int aProp) const
{
    return ComboItems(cbFedStatus[aProp - 1]);
}

QStringList TframePayCalcs::StateStatusChoices(int aProp) const
{
    return ComboItems(cbStateStatus[aProp - 1]);
}
