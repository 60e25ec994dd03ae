#include "calculators/paycheck/PayCalcsFrame.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/LayoutLAF.h"
#include "foundation/settings/PaySetup.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/Editors.h"
#include "ui/framework/LayoutStyles.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int ColCaption = 0;
constexpr int ColFirstValue = 1;

QString MoneyText(Currency aValue)
{
    return FormatCurr(QStringLiteral("$,0.00;($,0.00)"), aValue);
}

QString PercentText(double aValue)
{
    return TrimmedPercent(aValue, 4);
}

QString ScenarioName(TPaycheckIllustrationType aType)
{
    return QString(PaycheckIllustrationTypeText[aType]);
}

QToolButton* NewHeaderButton(QWidget* aParent, const QString& aCaption, const QString& aGlyph, const QString& aHint)
{
    auto* b = new QToolButton(aParent);
    b->setText(aCaption);
    b->setIcon(LoadGlyphFromResource(aGlyph));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setToolTip(aHint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TframePayCalcs::TframePayCalcs(QWidget* aOwner, TPaycheckIllFor aPayIllFor, const TPaycheckCalcs& aPaychecks)
    : TframePayBaseDataFrame(aOwner, aPaychecks), FPayIllFor(aPayIllFor)
{
    FIllTypes = {pitMaximum, pitProposed1, pitProposed2};
    if (FPayIllFor == pif1040)
        FIllTypes.unite({pitWholeYear, pitPartialYear});
    FGrid = new QGridLayout(this);
    FGrid->setHorizontalSpacing(ScaleValue(12));
    FGrid->setVerticalSpacing(ScaleValue(3));

    lblScenarioCaption = new QLabel(QStringLiteral("Scenario"), this);
    ApplyLayoutStyle(*lblScenarioCaption, dmLayoutLAF().SkinSubHeader);
    FGrid->addWidget(lblScenarioCaption, 0, ColCaption);
    lblCurrentHeader = new QLabel(ScenarioName(pitCurrent), this);
    ApplyLayoutStyle(*lblCurrentHeader, dmLayoutLAF().SkinSubHeader);
    FGrid->addWidget(lblCurrentHeader, 0, ColFirstValue, Qt::AlignRight);
    for (int p = 0; p < 2; ++p) {
        cbScenario[p] = new QComboBox(this);
        cbScenario[p]->setFixedWidth(ScaleValue(120));
        cbScenario[p]->setProperty("column", p + 1);
        cbScenario[p]->installEventFilter(this);
        FGrid->addWidget(cbScenario[p], 0, ColFirstValue + 1 + p, Qt::AlignRight);
    }
    lblProp2Scenario = new QLabel(this);
    lblProp2Scenario->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FGrid->addWidget(lblProp2Scenario, 0, ColFirstValue + 2, Qt::AlignRight);

    const QString addHint1 = QStringLiteral("Adds an additional paycheck to compare against the current paycheck.");
    const QString addHint2 = QStringLiteral("Adds an additional paycheck to compare against the other paychecks.");
    const QString removeHint = QStringLiteral("Removes the paycheck from the display.");
    btnAddPaycheck1 = NewHeaderButton(this, QStringLiteral("Add"), QStringLiteral("DB_ADD_24"), addHint1);
    btnReset1 = NewHeaderButton(this, QStringLiteral("Reset"), QStringLiteral("REFRESH_24"),
                                QStringLiteral("Removes any changes made to the the proposed paychecks."));
    btnAddPaycheck2 = NewHeaderButton(this, QStringLiteral("Add"), QStringLiteral("DB_ADD_24"), addHint2);
    btnRemovePaycheck1 = NewHeaderButton(this, QStringLiteral("Remove"), QStringLiteral("DB_DELETE_24"), removeHint);
    btnRemovePaycheck2 = NewHeaderButton(this, QStringLiteral("Remove"), QStringLiteral("DB_DELETE_24"), removeHint);
    const auto headerCell = [this](int aColumn, std::initializer_list<QToolButton*> aButtons) {
        auto* cell = new QWidget(this);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        for (QToolButton* b : aButtons)
            h->addWidget(b);
        FGrid->addWidget(cell, 1, aColumn);
        return cell;
    };
    headerCell(ColFirstValue, {btnAddPaycheck1, btnReset1});
    btnQuickMaxOption = new QToolButton(this);
    btnQuickMaxOption->setIcon(LoadGlyphFromResource(QStringLiteral("CONFIG_24")));
    btnQuickMaxOption->setToolTip(QStringLiteral("Maximum Contribution Option"));
    btnQuickMaxOption->setFocusPolicy(Qt::NoFocus);
    btnQuickMaxOption->setPopupMode(QToolButton::InstantPopup);
    mnuQuickMax = new QMenu(btnQuickMaxOption);
    btnQuickMaxOption->setMenu(mnuQuickMax);
    mnuQuickMax->addSection(QStringLiteral("Maximum Contribution Option"));
    auto* groupA = new QActionGroup(mnuQuickMax);
    const char* incCaptions[] = {"&Pre-Tax Only", "&Split Increase", "&Roth Only", "&Proportional"};
    for (int i = 0; i < 4; ++i) {
        actIncOption[i] = mnuQuickMax->addAction(QString::fromUtf8(incCaptions[i]));
        actIncOption[i]->setCheckable(true);
        groupA->addAction(actIncOption[i]);
        connect(actIncOption[i], &QAction::triggered, this, &TframePayCalcs::QuickMaxOptionClicked);
    }
    mnuQuickMax->addSection(QStringLiteral("Proportional without Current Contributions"));
    auto* groupB = new QActionGroup(mnuQuickMax);
    const char* propCaptions[] = {"Pre-&Tax Only", "Split &Increase", "Roth &Only"};
    for (int i = 0; i < 3; ++i) {
        actPropOption[i] = mnuQuickMax->addAction(QString::fromUtf8(propCaptions[i]));
        actPropOption[i]->setCheckable(true);
        groupB->addAction(actPropOption[i]);
        connect(actPropOption[i], &QAction::triggered, this, &TframePayCalcs::QuickMaxOptionClicked);
    }
    actIncOption[0]->setChecked(true);
    actPropOption[0]->setChecked(true);
    connect(mnuQuickMax, &QMenu::aboutToShow, this, [this] {
        FPayCalcColumn = pcsProposed1;
        UpdatePropOptionEnabling();
    });
    UpdatePropOptionEnabling();
    headerCell(ColFirstValue + 1, {btnQuickMaxOption, btnAddPaycheck2, btnRemovePaycheck1});
    headerCell(ColFirstValue + 2, {btnRemovePaycheck2});

    lg1040Header = new QWidget(this);
    lg1040Header->setObjectName(QStringLiteral("lg1040Header"));
    {
        auto* h = new QHBoxLayout(lg1040Header);
        h->setContentsMargins(0, 0, 0, 0);
        auto* people = new QButtonGroup(lg1040Header);
        btn1040Client = new QToolButton(lg1040Header);
        btn1040Client->setText(QStringLiteral("Client"));
        btn1040Spouse = new QToolButton(lg1040Header);
        btn1040Spouse->setText(QStringLiteral("Spouse"));
        for (QToolButton* b : {btn1040Client, btn1040Spouse}) {
            b->setCheckable(true);
            b->setFocusPolicy(Qt::NoFocus);
            people->addButton(b);
            h->addWidget(b);
        }
        btn1040Client->setChecked(true);
        connect(btn1040Client, &QToolButton::clicked, this, [this] { SetActivePerson(csClient); });
        connect(btn1040Spouse, &QToolButton::clicked, this, [this] { SetActivePerson(csSpouse); });
        h->addStretch(1);
        btn1040Reset = new QToolButton(lg1040Header);
        btn1040Reset->setIcon(LoadGlyphFromResource(QStringLiteral("REFRESH_24")));
        btn1040Reset->setToolTip(QStringLiteral("Reset values in active paycheck"));
        btn1040Reset->setFixedSize(ScaleValue(24), ScaleValue(24));
        btn1040Reset->setFocusPolicy(Qt::NoFocus);
        connect(btn1040Reset, &QToolButton::clicked, this, &TframePayCalcs::Reset);
        h->addWidget(btn1040Reset);
    }
    FGrid->addWidget(lg1040Header, 1, ColCaption);
    lg1040Header->hide();
    btn1040Reset->setVisible(FPayIllFor == pif1040);

    const auto action = [this](QToolButton* aButton, const std::function<void()>& aRun) {
        auto* a = new QAction(aButton->text(), this);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, aRun);
        connect(aButton, &QToolButton::clicked, a, &QAction::trigger);
        return a;
    };
    actAddPaycheck1 = action(btnAddPaycheck1, [this] { AddColumn(pcsProposed1); });
    actAddPaycheck2 = action(btnAddPaycheck2, [this] { AddColumn(pcsProposed2); });
    actRemovePaycheck1 = action(btnRemovePaycheck1, [this] { RemoveColumn(pcsProposed1); });
    actRemovePaycheck2 = action(btnRemovePaycheck2, [this] { RemoveColumn(pcsProposed2); });
    connect(btnReset1, &QToolButton::clicked, this, &TframePayCalcs::Reset);

    constexpr double MaxMoney = 999999.99;
    BuildRow(rIncome, QStringLiteral("Gross Income per Paycheck"), true);
    BuildRow(rAddIncome, QStringLiteral("Additional Income"), true);
    BuildRow(rSummerPay, QStringLiteral("Summer Pay"), false);
    BuildRow(rSec125, QStringLiteral("Section 125"), true);
    BuildRow(rTSA1, QStringLiteral("401(k)  Contribution"), true);
    BuildRow(rTSA2, QString(), false);
    BuildRow(rTSAER, QStringLiteral("Employer Contribution"), false);
    BuildRow(r4571, QStringLiteral("457  Contribution"), true);
    BuildRow(r4572, QString(), false);
    BuildRow(r457ER, QStringLiteral("Employer Contribution"), false);
    BuildRow(rPension, QString(), false);
    BuildRow(rNetTaxable, QStringLiteral("Net Taxable"), false);
    BuildWithholdingRows();
    BuildRow(rRothTSA1, QString(), true);
    BuildRow(rRothTSA2, QString(), false);
    BuildRow(rRoth4571, QString(), true);
    BuildRow(rRoth4572, QString(), false);
    BuildRow(rAfterTax, QStringLiteral("After-Tax Deductions"), true);
    BuildRow(rNetPay, QStringLiteral("Net Take-Home Pay"), true);
    BuildRow(rChangeInPay, QStringLiteral("Change in Take-Home Pay"), true);
    BuildChangeInPayMenu();
    for (TRowID r : {rIncome, rAddIncome, rSec125, rAfterTax})
        for (TZARQNumberEdit* e : FRows[r].Edit)
            e->SetRange(0, MaxMoney);
    for (TZARQNumberEdit* e : FRows[rNetPay].Edit)
        e->SetRange(0, MaxMoney);
    for (TZARQNumberEdit* e : FRows[rChangeInPay].Edit)
        e->SetRange(-MaxMoney, MaxMoney);
    for (TRowID r : {rSec125, rAfterTax})
        for (TZARQNumberEdit* e : FRows[r].Edit)
            e->setFixedWidth(ScaleValue(95));
    ApplyLayoutStyle(*FRows[rNetPay].Current, dmLayoutLAF().SkinBold);
    ApplyLayoutStyle(*FRows[rNetPay].Label[0], dmLayoutLAF().SkinBold);
    FGrid->setRowStretch(GridHeaderRows + rRowCount, 1);
    FGrid->setColumnStretch(ColCaption, 1);

    FillScenarioItems();
    BeginUpdate();
    const int initial = cbScenario[0]->findData(
        PaySetup().InitialCalc == pp1Proposed1 ? int(pitProposed1) : int(pitMaximum));
    cbScenario[0]->setCurrentIndex(initial);
    EndUpdate();
    FProp1Editable = Prop1Scenario() != pitMaximum;
    UpdateProp2Scenarios();
    connect(cbScenario[0], qOverload<int>(&QComboBox::activated), this, &TframePayCalcs::Prop1ScenarioChosen);
    connect(cbScenario[1], qOverload<int>(&QComboBox::activated), this, &TframePayCalcs::Prop2ScenarioChosen);
    HookEditorValidation(this);
    ResetVisibleColumns();
}

TframePayCalcs::~TframePayCalcs() = default;

void TframePayCalcs::BuildRow(TRowID aRow, const QString& aCaption, bool aEditable, TNumberEditKind aKind)
{
    TCompareRow& row = FRows[aRow];
    const int gridRow = GridHeaderRows + aRow;
    row.Caption = new QLabel(aCaption, this);
    FGrid->addWidget(row.Caption, gridRow, ColCaption);
    row.Current = new QLabel(this);
    row.Current->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FGrid->addWidget(row.Current, gridRow, ColFirstValue);
    for (int p = 0; p < 2; ++p) {
        auto* cell = new QWidget(this);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        row.Label[p] = new QLabel(cell);
        row.Label[p]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(row.Label[p]);
        if (aEditable) {
            auto* e = new TZARQNumberEdit(aKind, cell);
            e->setFixedWidth(ScaleValue(75));
            e->setProperty("column", p + 1);
            e->setProperty("row", int(aRow));
            h->addWidget(e);
            row.Edit[p] = e;
            connect(e, &TZARQNumberEdit::ValueChanged, this, [this, e] { PropEditorLeft(e); });
        }
        FGrid->addWidget(cell, gridRow, ColFirstValue + 1 + p);
    }
}

TZARQNumberEdit* TframePayCalcs::Editor(TRowID aRow, TPaycheckCalcColumn aColumn) const
{
    return aColumn == pcsCurrent ? nullptr : FRows[aRow].Edit[aColumn - 1];
}

QLabel* TframePayCalcs::ValueLabel(TRowID aRow, TPaycheckCalcColumn aColumn) const
{
    return aColumn == pcsCurrent ? FRows[aRow].Current : FRows[aRow].Label[aColumn - 1];
}

int TframePayCalcs::VisiblePaycheckCount() const
{
    return FColumnShown[2] ? 3 : (FColumnShown[1] ? 2 : 1);
}

bool TframePayCalcs::ColumnShown(TPaycheckCalcColumn aColumn) const
{
    return FColumnShown[aColumn];
}

TPaycheckIllustrationType TframePayCalcs::Prop1Scenario() const
{
    if (cbScenario[0]->currentIndex() < 0)
        return PaySetup().InitialCalc == pp1Proposed1 ? pitProposed1 : pitMaximum;
    return static_cast<TPaycheckIllustrationType>(cbScenario[0]->currentData().toInt());
}

void TframePayCalcs::SetProp1Scenario(TPaycheckIllustrationType aValue)
{
    ++FOwnLoading;
    cbScenario[0]->setCurrentIndex(cbScenario[0]->findData(int(aValue)));
    --FOwnLoading;
    if (FPayIllFor == pifPaycheck)
        UpdateProp2Scenarios();
}

TPaycheckIllustrationType TframePayCalcs::Prop2Scenario() const
{
    if (cbScenario[1]->currentIndex() < 0)
        return pitCurrent;
    return static_cast<TPaycheckIllustrationType>(cbScenario[1]->currentData().toInt());
}

TPaycheckIllustrationType TframePayCalcs::ColumnScenario(TPaycheckCalcColumn aColumn) const
{
    switch (aColumn) {
    case pcsProposed1: return Prop1Scenario();
    case pcsProposed2: return Prop2Scenario();
    default: return pitCurrent;
    }
}

QStringList TframePayCalcs::Prop2Choices() const
{
    QStringList items;
    for (int i = 0; i < cbScenario[1]->count(); ++i)
        items << cbScenario[1]->itemText(i);
    return items;
}

bool TframePayCalcs::Prop2ShownAsLabel() const
{
    return cbScenario[1]->isHidden() && !lblProp2Scenario->isHidden();
}

void TframePayCalcs::FillScenarioItems()
{
    cbScenario[0]->clear();
    for (int t = pitMaximum; t <= pitPartialYear; ++t)
        if (FIllTypes.contains(static_cast<TPaycheckIllustrationType>(t)))
            cbScenario[0]->addItem(ScenarioName(static_cast<TPaycheckIllustrationType>(t)), t);
}

void TframePayCalcs::UpdateProp2Scenarios()
{
    ++FOwnLoading;
    const TPaycheckIllustrationType previous = Prop2Scenario();
    const TPaycheckIllustrationType prop1 = Prop1Scenario();
    cbScenario[1]->clear();
    for (int t = pitMaximum; t <= pitPartialYear; ++t) {
        const auto type = static_cast<TPaycheckIllustrationType>(t);
        if (FIllTypes.contains(type) && type != pitMaximum && type != prop1)
            cbScenario[1]->addItem(ScenarioName(type), t);
    }
    const int kept = cbScenario[1]->findData(int(previous));
    cbScenario[1]->setCurrentIndex(kept >= 0 ? kept : (cbScenario[1]->count() > 0 ? 0 : -1));
    const bool asLabel = cbScenario[1]->count() <= 1;
    lblProp2Scenario->setText(cbScenario[1]->currentText());
    cbScenario[1]->setVisible(FColumnShown[2] && !asLabel);
    lblProp2Scenario->setVisible(FColumnShown[2] && asLabel);
    --FOwnLoading;
    if (kept < 0 && FPersonAssigned)
        AssignToEditorsProp(2);
}

void TframePayCalcs::Prop1ScenarioChosen()
{
    if (FOwnLoading > 0)
        return;
    const bool editable = Prop1Scenario() != pitMaximum;
    if (editable != FProp1Editable)
        UpdateVisiblePrompts();
    AssignToEditorsProp(1);
    UpdateProp2Scenarios();
    if (OnUpdateActionStates)
        OnUpdateActionStates(this);
    UpdateHeaderButtons();
    if (OnScenarioChanged)
        OnScenarioChanged(this);
}

void TframePayCalcs::Prop2ScenarioChosen()
{
    if (FOwnLoading > 0)
        return;
    lblProp2Scenario->setText(cbScenario[1]->currentText());
    AssignToEditorsProp(2);
    if (OnUpdateActionStates)
        OnUpdateActionStates(this);
    UpdateHeaderButtons();
    if (OnScenarioChanged)
        OnScenarioChanged(this);
}

void TframePayCalcs::ResetVisibleColumns()
{
    if (FPayIllFor == pif1040) {
        FColumnShown = {true, true, false};
    } else {
        FColumnShown = {true, PaySetup().InitialCheckCount > 1, PaySetup().InitialCheckCount > 2};
    }
    ApplyRowVisibility();
    UpdateHeaderButtons();
}

void TframePayCalcs::AddColumn(TPaycheckCalcColumn aColumn)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FColumnShown[aColumn] = true;
    ApplyRowVisibility();
    UpdateHeaderButtons();
    QApplication::restoreOverrideCursor();
    if (OnScenarioChanged)
        OnScenarioChanged(this);
}

void TframePayCalcs::RemoveColumn(TPaycheckCalcColumn aColumn)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FColumnShown[aColumn] = false;
    ApplyRowVisibility();
    UpdateHeaderButtons();
    QApplication::restoreOverrideCursor();
    if (OnScenarioChanged)
        OnScenarioChanged(this);
}

void TframePayCalcs::SetHasSpousePaycheck(bool aValue)
{
    if (aValue == FHasSpousePaycheck)
        return;
    FHasSpousePaycheck = aValue;
    lg1040Header->setVisible(FPayIllFor == pif1040 && aValue);
    btn1040Reset->setVisible(FPayIllFor == pif1040);
}

TClientSpouse TframePayCalcs::GetActivePerson() const
{
    if (FPayIllFor != pif1040)
        return TframePayBaseDataFrame::GetActivePerson();
    return FHasSpousePaycheck && btn1040Spouse->isChecked() ? csSpouse : csClient;
}

void TframePayCalcs::ActivePersonChanged(TClientSpouse aCS)
{
    (aCS == csSpouse ? btn1040Spouse : btn1040Client)->setChecked(true);
}

void TframePayCalcs::UpdateHeaderButtons()
{
    const bool p1 = FColumnShown[1], p2 = FColumnShown[2];
    if (FPayIllFor == pif1040) {
        btnReset1->hide();
        btn1040Reset->setEnabled(Prop1Scenario() != pitMaximum);
    } else {
        btnReset1->setVisible(p2 || (p1 && Prop1Scenario() != pitMaximum));
    }
    btnAddPaycheck1->setVisible(FPayIllFor == pifPaycheck && !p1);
    btnRemovePaycheck1->setVisible(FPayIllFor == pifPaycheck && p1 && !p2);
    btnAddPaycheck2->setVisible(FPayIllFor == pifPaycheck && p1 && !p2);
    btnRemovePaycheck2->setVisible(FPayIllFor == pifPaycheck && p2);
    UpdateShortcuts();
}

void TframePayCalcs::UpdateShortcuts()
{
    for (QAction* a : {actAddPaycheck1, actAddPaycheck2, actRemovePaycheck1, actRemovePaycheck2})
        a->setShortcut(QKeySequence());
    const QKeySequence left(Qt::CTRL | Qt::Key_Left), right(Qt::CTRL | Qt::Key_Right);
    if (!btnRemovePaycheck1->isHidden())
        actRemovePaycheck1->setShortcut(left);
    else if (FColumnShown[2])
        actRemovePaycheck2->setShortcut(left);
    if (!btnAddPaycheck1->isHidden())
        actAddPaycheck1->setShortcut(right);
    else if (!btnAddPaycheck2->isHidden())
        actAddPaycheck2->setShortcut(right);
}

void TframePayCalcs::Reset()
{
    for (TPaycheckCalcColumn c : {pcsProposed1, pcsProposed2})
        if (FColumnShown[c])
            ColumnPaycheck(c).Assign(CurrentPaycheck());
    ReloadEditors();
    DoDataChanged();
}

void TframePayCalcs::ApplyRowVisibility()
{
    for (int r = 0; r < rRowCount; ++r) {
        const TCompareRow& row = FRows[r];
        row.Caption->setVisible(row.Shown);
        row.Current->setVisible(row.Shown);
        for (int p = 0; p < 2; ++p) {
            const bool colShown = FColumnShown[p + 1] && row.Shown;
            row.Label[p]->parentWidget()->setVisible(colShown);
            const bool editable = p == 1 || FProp1Editable;
            if (row.Edit[p]) {
                row.Edit[p]->setVisible(editable);
                row.Label[p]->setVisible(!editable);
            }
        }
    }
    ApplyTaxRowVisibility();
    cbScenario[0]->setVisible(FColumnShown[1]);
    UpdateQuickMaxConfigButton();
    const bool asLabel = cbScenario[1]->count() <= 1;
    cbScenario[1]->setVisible(FColumnShown[2] && !asLabel);
    lblProp2Scenario->setVisible(FColumnShown[2] && asLabel);
}

void TframePayCalcs::UpdateVisiblePrompts()
{
    if (FOwnLoading > 0)
        return;
    FProp1Editable = Prop1Scenario() != pitMaximum;
    const TEmployer* e = ActiveEmployer();
    const TERHiddenFields* h = e ? &e->HiddenFields() : nullptr;
    const auto show = [this](TRowID aRow, bool aShown) { FRows[aRow].Shown = aShown; };
    show(rAddIncome, !(h && h->HideAddIncome()));
    show(rSummerPay, !(h && h->HideSummerPay()));
    show(rSec125, !(h && h->HideSec125()));
    const QString tsaName = e ? e->TSA().FundName() : QStringLiteral("401(k)");
    FRows[rTSA1].Caption->setText(QStringLiteral("%1  Contribution").arg(tsaName));
    show(rTSAER, e && e->TSA().HasERContrib());
    const bool show457 = !(h && h->Hide457());
    const QString name457 = e ? e->Four57().FundName() : QStringLiteral("457");
    FRows[r4571].Caption->setText(QStringLiteral("%1  Contribution").arg(name457));
    show(r4571, show457);
    show(r4572, show457);
    show(r457ER, show457 && e && e->Four57().HasERContrib());
    show(rPension, !(h && h->HidePension()));
    if (e)
        FRows[rPension].Caption->setText(e->UsedPensionPrompt());
    const bool tsaRoth = e && e->ShowTSARoth();
    const bool roth457 = e && e->Show457Roth();
    show(rRothTSA1, tsaRoth);
    show(rRothTSA2, tsaRoth);
    show(rRoth4571, roth457);
    show(rRoth4572, roth457);
    FRows[rRothTSA1].Caption->setText(tsaName + QStringLiteral(" Roth:"));
    FRows[rRoth4571].Caption->setText(name457 + QStringLiteral(" Roth:"));
    show(rAfterTax, !(h && h->HideAfterTax()));
    UpdateTaxPrompts();
    // Proposal 1's TSA editor offers the line only when the plan takes elective deposits.
    const bool elective = !e || e->TSA().AllowEEElectiveContrib();
    for (int p = 0; p < 2; ++p)
        if (!elective) {
            FRows[rTSA1].Edit[p]->hide();
            FRows[rTSA1].Label[p]->show();
        }
}

void TframePayCalcs::EmployerFileChanged()
{
    CreateLocalTaxPrompts();
    UpdateVisiblePrompts();
    AssignToEditors();
}

void TframePayCalcs::AssignToEditors()
{
    AssignToEditorsCurrClm();
    AssignToEditorsProp(1);
    AssignToEditorsProp(2);
    UpdateHeaderButtons();
}

void TframePayCalcs::ReloadEditors()
{
    AssignToEditorsProp(1);
    AssignToEditorsProp(2);
}

void TframePayCalcs::UpdateCalcs()
{
    ResetVisibleColumns();
    AssignToEditorsCurrClm();
    AssignPropCalcs(1);
    AssignPropCalcs(2);
}

void TframePayCalcs::SetLine(TRowID aLine1, TRowID aLine2, TPaycheckCalcColumn aColumn, TEEContribMethod aMethod,
                             Currency aDollars, double aPercent)
{
    const bool percent = aMethod == ecmPercent;
    ValueLabel(aLine1, aColumn)->setText(percent ? PercentText(aPercent) : MoneyText(aDollars));
    ValueLabel(aLine2, aColumn)->setText(percent ? MoneyText(aDollars) : PercentText(aPercent));
}

void TframePayCalcs::AssignToEditorsCurrClm()
{
    if (!FPersonAssigned)
        return;
    ++FOwnLoading;
    TPaycheck& p = CurrentPaycheck();
    FRows[rIncome].Current->setText(MoneyText(p.Income()));
    FRows[rAddIncome].Current->setText(MoneyText(p.AddIncome()));
    FRows[rSec125].Current->setText(MoneyText(p.Sec125()));
    FRows[rAfterTax].Current->setText(MoneyText(p.AfterTaxValue()));
    --FOwnLoading;
    AssignPropCalcs(0);
    FRows[rChangeInPay].Current->setText(QStringLiteral("N/A"));
}

void TframePayCalcs::AssignToEditorsProp(int aProp)
{
    if (!FPersonAssigned)
        return;
    const auto column = static_cast<TPaycheckCalcColumn>(aProp);
    TPaycheck& p = ColumnPaycheck(column);
    const int i = aProp - 1;
    ++FOwnLoading;
    BeginUpdate();
    const bool editable = aProp == 2 || FProp1Editable;
    const auto put = [&](TRowID aRow, double aValue) {
        if (editable && FRows[aRow].Edit[i])
            FRows[aRow].Edit[i]->SetValue(aValue);
        FRows[aRow].Label[i]->setText(MoneyText(Currency(aValue)));
    };
    put(rIncome, p.Income().ToDouble());
    put(rAddIncome, p.AddIncome().ToDouble());
    put(rSec125, p.Sec125().ToDouble());
    put(rAfterTax, p.AfterTaxValue().ToDouble());
    AssignTaxEditors(p, aProp, editable);
    const auto putLine = [&](TRowID aRow, TEEContribMethod aMethod, Currency aDollars, double aPercent) {
        TZARQNumberEdit* e = FRows[aRow].Edit[i];
        const bool pct = aMethod == ecmPercent;
        e->SetDecimals(pct ? 4 : 2);
        e->SetRange(0, pct ? 90 : 999999);
        e->SetValue(pct ? aPercent : aDollars.ToDouble());
    };
    putLine(rTSA1, p.TSAContribMethod(), p.TSADollar(), p.TSAPercent());
    putLine(r4571, p.Four57ContribMethod(), p.Four57Dollar(), p.Four57Percent());
    putLine(rRothTSA1, p.RothTSAContribMethod(), p.RothTSADollar(), p.RothTSAPercent());
    putLine(rRoth4571, p.Roth457ContribMethod(), p.Roth457Dollar(), p.Roth457Percent());
    if (!editable && ActiveEmployer() && !ActiveEmployer()->HiddenFields().HideTSARoth())
        SetQuickMaxOptions(p.MaxTSAIncOption(), p.MaxTSAIncPropOption());
    EndUpdate();
    --FOwnLoading;
    AssignPropCalcs(aProp);
    if (OnUpdateActionStates)
        OnUpdateActionStates(this);
}

void TframePayCalcs::AssignPropCalcs(int aProp)
{
    if (!FPersonAssigned)
        return;
    const auto column = static_cast<TPaycheckCalcColumn>(aProp);
    TPaycheck& p = ColumnPaycheck(column);
    ++FOwnLoading;
    BeginUpdate();
    ValueLabel(rSummerPay, column)->setText(MoneyText(p.SummerPayCalc()));
    SetLine(rTSA1, rTSA2, column, p.TSAContribMethod(), p.TSADollarCalc(), p.TSAPercentCalc());
    ValueLabel(rTSAER, column)->setText(MoneyText(p.EmployerTSACalc()));
    if (column != pcsCurrent)
        Highlight(aProp, p);
    SetLine(r4571, r4572, column, p.Four57ContribMethod(), p.Four57DollarCalc(), p.Four57PercentCalc());
    ValueLabel(r457ER, column)->setText(MoneyText(p.Employer457Calc()));
    ValueLabel(rPension, column)->setText(MoneyText(p.PensionDollarCalc()));
    ValueLabel(rNetTaxable, column)->setText(MoneyText(p.NetTaxableCalc()));
    AssignTaxCalcs(p, column);
    SetLine(rRothTSA1, rRothTSA2, column, p.RothTSAContribMethod(), p.RothTSADollarCalc(), p.RothTSAPercentCalc());
    SetLine(rRoth4571, rRoth4572, column, p.Roth457ContribMethod(), p.Roth457DollarCalc(), p.Roth457PercentCalc());
    const Currency net = p.NetPay();
    ValueLabel(rNetPay, column)->setText(MoneyText(net));
    if (column != pcsCurrent) {
        const Currency change = Currency(std::round((net - CurrentPaycheck().NetPay()).ToDouble() * 100) / 100);
        FRows[rNetPay].Edit[aProp - 1]->SetValue(net.ToDouble());
        FRows[rChangeInPay].Edit[aProp - 1]->SetValue(change.ToDouble());
        FRows[rChangeInPay].Label[aProp - 1]->setText(MoneyText(change));
    }
    EndUpdate();
    --FOwnLoading;
}

void TframePayCalcs::ReadPropEditors(int aProp)
{
    const auto column = static_cast<TPaycheckCalcColumn>(aProp);
    TPaycheck& p = ColumnPaycheck(column);
    if (column == pcsProposed1 && Prop1Scenario() == pitMaximum) {
        const TEmployer* e = ActiveEmployer();
        if (e && !e->HiddenFields().HideTSARoth()) {
            p.SetMaxTSAIncOption(QuickMaxIncOption());
            p.SetMaxTSAIncPropOption(QuickMaxPropIncOption());
        }
        return;
    }
    const int i = aProp - 1;
    const auto value = [&](TRowID aRow) { return FRows[aRow].Edit[i]->Value().value_or(0); };
    const auto money = [&](TRowID aRow) { return Currency(value(aRow)); };
    p.SetIncome(money(rIncome));
    if (FRows[rAddIncome].Shown)
        p.SetAddIncome(money(rAddIncome));
    if (FRows[rSec125].Shown)
        p.SetSec125(money(rSec125));
    if (p.TSAContribMethod() == ecmPercent)
        p.SetTSAPercent(value(rTSA1));
    else
        p.SetTSADollar(money(rTSA1));
    if (FRows[r4571].Shown) {
        if (p.Four57ContribMethod() == ecmPercent)
            p.SetFour57Percent(value(r4571));
        else
            p.SetFour57Dollar(money(r4571));
    }
    if (FRows[rRothTSA1].Shown) {
        if (p.RothTSAContribMethod() == ecmPercent)
            p.SetRothTSAPercent(value(rRothTSA1));
        else
            p.SetRothTSADollar(money(rRothTSA1));
    }
    if (FRows[rRoth4571].Shown) {
        if (p.Roth457ContribMethod() == ecmPercent)
            p.SetRoth457Percent(value(rRoth4571));
        else
            p.SetRoth457Dollar(money(rRoth4571));
    }
    if (FRows[rAfterTax].Shown)
        p.SetAfterTaxValue(money(rAfterTax));
    ReadTaxEditors(p, aProp);
}

void TframePayCalcs::PropEditorLeft(TZARQNumberEdit* aEditor)
{
    if (FOwnLoading > 0 || FLoading > 0)
        return;
    const int prop = aEditor->property("column").toInt();
    const auto row = static_cast<TRowID>(aEditor->property("row").toInt());
    if (row == rNetPay)
        NetPayEntered(prop);
    else if (row == rChangeInPay)
        ChangeInPayEntered(prop);
    else {
        FPayCalcColumn = static_cast<TPaycheckCalcColumn>(prop);
        DoDataChanged();
    }
    if (OnUpdateActionStates)
        OnUpdateActionStates(this);
}

void TframePayCalcs::NetPayEntered(int aProp)
{
    TPaycheck& p = ColumnPaycheck(static_cast<TPaycheckCalcColumn>(aProp));
    p.SetChangeInPayLine(FChangeInPayLine);
    p.SetNetPay(Currency(FRows[rNetPay].Edit[aProp - 1]->Value().value_or(0)));
    AssignToEditorsProp(aProp);
    FPayCalcColumn = pcsCurrent;
    DoDataChanged();
}

void TframePayCalcs::ChangeInPayEntered(int aProp)
{
    TPaycheck& p = ColumnPaycheck(static_cast<TPaycheckCalcColumn>(aProp));
    Currency target = CurrentPaycheck().NetPay() + Currency(FRows[rChangeInPay].Edit[aProp - 1]->Value().value_or(0));
    if (target < Currency(0))
        target = Currency(0);
    p.SetChangeInPayLine(FChangeInPayLine);
    p.SetNetPay(target);
    switch (FChangeInPayLine) {
    case pciplTSARoth: p.SetRothTSAValueMethod(qpvmChangeInPay); break;
    case pcipl457PreTax: p.SetFour57ValueMethod(qpvmChangeInPay); break;
    case pcipl457Roth: p.SetRoth457ValueMethod(qpvmChangeInPay); break;
    default: p.SetTSAValueMethod(qpvmChangeInPay); break;
    }
    AssignToEditorsProp(aProp);
    DoDataChanged();
}

void TframePayCalcs::DoDataChanged()
{
    if (FPayCalcColumn != pcsCurrent) {
        ReadPropEditors(FPayCalcColumn);
        AssignPropCalcs(FPayCalcColumn);
    }
    TframePayBaseDataFrame::DoDataChanged();
}

void TframePayCalcs::BuildChangeInPayMenu()
{
    btnChangeInPayConfig = new QToolButton(this);
    btnChangeInPayConfig->setObjectName(QStringLiteral("btnChangeInPayConfig"));
    btnChangeInPayConfig->setIcon(LoadGlyphFromResource(QStringLiteral("CONFIG_24")));
    btnChangeInPayConfig->setArrowType(Qt::DownArrow);
    btnChangeInPayConfig->setToolTip(QStringLiteral("Change in Income Account"));
    btnChangeInPayConfig->setFocusPolicy(Qt::NoFocus);
    btnChangeInPayConfig->setAutoRaise(true);
    btnChangeInPayConfig->setPopupMode(QToolButton::InstantPopup);
    FGrid->addWidget(btnChangeInPayConfig, GridHeaderRows + rChangeInPay, ColCaption, Qt::AlignRight);
    mnuChangeInPay = new QMenu(btnChangeInPayConfig);
    btnChangeInPayConfig->setMenu(mnuChangeInPay);
    mnuChangeInPay->addSection(QStringLiteral("Change in Income Account"));
    auto* accounts = new QActionGroup(mnuChangeInPay);
    actLineTSAAccount = mnuChangeInPay->addAction(QStringLiteral("TSA Account"));
    actLine457Account = mnuChangeInPay->addAction(QStringLiteral("457 Account"));
    mnuChangeInPay->addSection(QStringLiteral("Change in Income Deposit"));
    auto* deposits = new QActionGroup(mnuChangeInPay);
    actLinePreTaxDeposit = mnuChangeInPay->addAction(QStringLiteral("Pre-Tax Account"));
    actLineRothDeposit = mnuChangeInPay->addAction(QStringLiteral("Roth Account"));
    for (QAction* a : {actLineTSAAccount, actLine457Account, actLinePreTaxDeposit, actLineRothDeposit}) {
        a->setCheckable(true);
        (a == actLineTSAAccount || a == actLine457Account ? accounts : deposits)->addAction(a);
        connect(a, &QAction::triggered, this, &TframePayCalcs::ChangeInPayLineChosen);
    }
    actLineTSAAccount->setChecked(true);
    actLinePreTaxDeposit->setChecked(true);
    connect(mnuChangeInPay, &QMenu::aboutToShow, this, &TframePayCalcs::PrepareChangeInPayMenu);
}

void TframePayCalcs::PrepareChangeInPayMenu()
{
    const TEmployer* e = ActiveEmployer();
    const bool show457 = e && !e->HiddenFields().Hide457();
    actLineTSAAccount->setVisible(show457);
    actLine457Account->setVisible(show457);
    if (e) {
        actLineTSAAccount->setText(e->TSA().FundName() + QStringLiteral(" Account"));
        actLine457Account->setText(e->Four57().FundName() + QStringLiteral(" Account"));
    }
    const bool on457 = show457 && actLine457Account->isChecked();
    const bool roth = e && (on457 ? e->Show457Roth() : e->ShowTSARoth());
    actLinePreTaxDeposit->setEnabled(roth);
    actLineRothDeposit->setEnabled(roth);
}

void TframePayCalcs::ChangeInPayLineChosen()
{
    PrepareChangeInPayMenu();
    const TEmployer* e = ActiveEmployer();
    const bool on457 = e && !e->HiddenFields().Hide457() && actLine457Account->isChecked();
    const bool roth = e && (on457 ? e->Show457Roth() : e->ShowTSARoth()) && actLineRothDeposit->isChecked();
    FChangeInPayLine = on457 ? (roth ? pcipl457Roth : pcipl457PreTax) : (roth ? pciplTSARoth : pciplTSAPreTax);
}

bool TframePayCalcs::CanMoveToSec125() const
{
    const TEmployer* e = ActiveEmployer();
    if (!e || e->HiddenFields().HideSec125())
        return false;
    const TPaycheck& p = ColumnPaycheck(FPayCalcColumn);
    return (p.Sec125() - p.Sec125Items().TotalValue()).Abs() <= Currency(0.01);
}

bool TframePayCalcs::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    return TframePayBaseDataFrame::eventFilter(aWatched, aEvent);
}

TPaycheckQuickMaxIncContrb TframePayCalcs::QuickMaxIncOption() const
{
    if (actIncOption[1]->isChecked())
        return pqmiccEvenInc;
    if (actIncOption[2]->isChecked())
        return pqmiccRothOnly;
    if (actIncOption[3]->isChecked())
        return pqmiccProportional;
    return pqmiccPreTax;
}

TPaycheckQuickMaxPropIncOption TframePayCalcs::QuickMaxPropIncOption() const
{
    if (actPropOption[2]->isChecked())
        return pqmpicRoth;
    if (actPropOption[1]->isChecked())
        return pqmpicBoth;
    return pqmpicPreTax;
}

void TframePayCalcs::SetQuickMaxOptions(TPaycheckQuickMaxIncContrb aInc, TPaycheckQuickMaxPropIncOption aProp)
{
    actIncOption[0]->setChecked(true);
    actIncOption[aInc]->setChecked(true);
    actPropOption[0]->setChecked(true);
    actPropOption[aProp]->setChecked(true);
    UpdatePropOptionEnabling();
}

void TframePayCalcs::UpdatePropOptionEnabling()
{
    const bool proportional = actIncOption[3]->isChecked();
    for (QAction* a : actPropOption)
        a->setEnabled(proportional);
}

void TframePayCalcs::QuickMaxOptionClicked()
{
    UpdatePropOptionEnabling();
    FPayCalcColumn = pcsProposed1;
    DoDataChanged();
}

void TframePayCalcs::UpdateQuickMaxConfigButton()
{
    const TEmployer* e = ActiveEmployer();
    const bool labelShown = !FProp1Editable || (e && !e->TSA().AllowEEElectiveContrib());
    btnQuickMaxOption->setVisible(e && FColumnShown[1] && labelShown && !e->HiddenFields().HideTSARoth());
}

QColor TframePayCalcs::HighlightOf(const QWidget* aEditor)
{
    return aEditor->property("highlight").value<QColor>();
}

void TframePayCalcs::Highlight(int aProp, TPaycheck& aPaycheck)
{
    const auto paint = [](QWidget* aWidget, const QColor& aColor) {
        aWidget->setProperty("highlight", aColor);
        aWidget->setStyleSheet(aColor.isValid() ? QStringLiteral("background-color: %1;").arg(aColor.name())
                                                : QString());
    };
    const auto pair = [&](TRowID aLine, bool aOverCatchUp, bool aOverBasic) {
        const QColor c = aOverCatchUp ? OverCatchUpMaxColor() : (aOverBasic ? OverBasicMaxColor() : QColor());
        paint(FRows[aLine].Edit[aProp - 1], c);
        paint(FRows[aLine].Label[aProp - 1], c);
    };
    pair(rTSA1, aPaycheck.TSAExceedsMACWithCatchups(), aPaycheck.TSAExceedsBasicMAC());
    if (FRows[r4571].Shown)
        pair(r4571, aPaycheck.Four57ExceedsMACWithCatchups(), aPaycheck.Four57ExceedsBasicMAC());
}

TPaycheckCalcColumn TframePayCalcs::ActiveColumn() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && focus->property("column").isValid())
        return static_cast<TPaycheckCalcColumn>(focus->property("column").toInt());
    if (FColumnShown[2])
        return pcsProposed2;
    return FColumnShown[1] ? pcsProposed1 : pcsCurrent;
}

QSet<TPaycheckIllustrationType> TframePayCalcs::SolvableScenarios() const
{
    const QSet<TPaycheckIllustrationType> solvable{pitProposed1, pitProposed2, pitWholeYear, pitPartialYear};
    QSet<TPaycheckIllustrationType> result;
    if (FColumnShown[1] && solvable.contains(Prop1Scenario()))
        result.insert(Prop1Scenario());
    if (FColumnShown[2] && solvable.contains(Prop2Scenario()))
        result.insert(Prop2Scenario());
    return result;
}

bool TframePayCalcs::AllowContribSolver() const
{
    return ActiveColumn() != pcsCurrent && !SolvableScenarios().isEmpty();
}

void TframePayCalcs::ContribSolver()
{
    if (!AllowContribSolver() || !OnRunContribSolver)
        return;
    const QSet<TPaycheckIllustrationType> solvable = SolvableScenarios();
    const TPaycheckCalcColumn active = ActiveColumn();
    TPaycheckIllustrationType s = ColumnScenario(active);
    if (!solvable.contains(s) && FColumnShown[2])
        s = ColumnScenario(active == pcsProposed1 ? pcsProposed2 : pcsProposed1);
    if (!solvable.contains(s))
        return;
    TPaycheck& p = PaycheckOf(s);
    TContribSolverRequest request;
    request.PaychecksAllowed = solvable;
    request.ActivePaycheck = s;
    const TEmployer* e = ActiveEmployer();
    request.RetireFundID = e ? e->TSA().FundTypeID() : 0;
    // The captions name the plan even when its fund type is unknown.
    request.RetireFundName = e && !e->TSA().FundName().isEmpty() ? e->TSA().FundName() : QStringLiteral("TSA");
    request.PayPerYear = p.ActualPayPerYear();
    if (!OnRunContribSolver(request))
        return;
    TPaycheckCalcColumn column;
    if (request.ActivePaycheck == Prop1Scenario())
        column = pcsProposed1;
    else if (request.ActivePaycheck == Prop2Scenario())
        column = pcsProposed2;
    else
        return;
    TPaycheck& target = PaycheckOf(request.ActivePaycheck);
    switch (request.SolveItAction) {
    case siaPercentOfGross: target.SetTSAPercent(request.TSAPercent); break;
    case siaSpecificDollar: target.SetTSADollar(Currency(request.TSADollar)); break;
    case siaQuickMAC:
        target.SetTSADollar(target.GetMACDollars(eptTSA, Currency(request.YTDTSA), true, true, request.RemainingChecks));
        break;
    }
    if (target.THP() < Currency(0)) {
        target.SetChangeInPayLine(FChangeInPayLine);
        target.SetNetPay(Currency(0));
    }
    AssignToEditorsProp(column);
    // Announced like every other change of a proposal, so the proposal is saved.
    FPayCalcColumn = pcsCurrent;
    DoDataChanged();
}
