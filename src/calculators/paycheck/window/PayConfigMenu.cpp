#include "calculators/paycheck/window/PayConfigMenu.h"

#include "foundation/settings/PaySetup.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace {

// One tick item per year of aTable, in the table's order; the active one ticked.
void PayConfigYearList(QMenu& aMenu, TTaxTable& aTable, const std::function<void()>& aChanged)
{
    TTaxYears& years = aTable.Years();
    auto* group = new QActionGroup(&aMenu);
    const int active = years.ActiveYearIdx();
    for (int i = 0; i < years.Count(); ++i) {
        QAction* a = aMenu.addAction(years[i].Description());
        a->setCheckable(true);
        a->setChecked(i == active);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, &aMenu, [&years, i, aChanged] {
            if (years.ActiveYearIdx() == i)
                return;
            years.SetActiveYearIdx(i);
            if (aChanged)
                aChanged();
        });
    }
    aMenu.setEnabled(years.Count() > 1);
}

} // namespace

TPayConfigMenu::TPayConfigMenu(QWidget* aParent, TPaySetup& aSetup, THandlers aHandlers)
    : QObject(aParent), FSetup(aSetup), FHandlers(std::move(aHandlers))
{
}

void TPayConfigMenu::Build(QMenu& aMenu, TPaycheck& aPaycheck)
{
    aMenu.clear();
    const TEmployer* e = aPaycheck.Employer();
    const bool hideState = e && e->HiddenFields().HideStateTaxes();

    aMenu.addSection(QStringLiteral("Federal Withholding Taxes"));
    QMenu* federal = aMenu.addMenu(QStringLiteral("&Federal Withholding Year"));
    federal->setObjectName(QStringLiteral("dxbsiFederalYear"));
    PayConfigYearList(*federal, TaxTables().FederalTable(), FHandlers.FederalYearChanged);

    const int stateID = aPaycheck.UsedStateTaxTableID();
    const bool stateKnown = stateID > 0 && TaxTables().ValidTaxTableID(stateID) >= 0;
    QAction* stateSection = aMenu.addSection(
        hideState || !stateKnown
            ? QStringLiteral("State Withholding Taxes")
            : QStringLiteral("State Withholding Taxes: %1").arg(TaxTables().TaxTableByID(stateID).TableName()));
    stateSection->setEnabled(!hideState);
    QMenu* state = aMenu.addMenu(QStringLiteral("State &Withholding Year"));
    state->setObjectName(QStringLiteral("dxbsiStateYear"));
    if (stateKnown)
        PayConfigYearList(*state, TaxTables().TaxTableByID(stateID), FHandlers.StateYearChanged);
    state->setEnabled(!hideState && stateKnown && state->actions().size() > 1);

    aMenu.addSection(QStringLiteral("Employer Settings"));
    QAction* overrideItem = aMenu.addAction(QStringLiteral("Override Employer's Paychecks per &Year"));
    overrideItem->setObjectName(QStringLiteral("dxblbOverridePayPerYear"));
    overrideItem->setCheckable(true);
    overrideItem->setChecked(aPaycheck.OverrideERPayPerYear());
    auto* spinHolder = new QWidget(&aMenu);
    auto* h = new QHBoxLayout(spinHolder);
    h->setContentsMargins(24, 2, 8, 2);
    h->addWidget(new QLabel(QStringLiteral("# of Paychecks pe&r Year"), spinHolder));
    auto* spin = new TZARQNumberEdit(TNumberEditKind::Spin, spinHolder);
    spin->setObjectName(QStringLiteral("dxbeiNumPayPerYear"));
    spin->SetDecimals(0);
    spin->SetRange(1, 52);
    spin->SetValue(aPaycheck.PayPerYear() > 0 ? aPaycheck.PayPerYear() : aPaycheck.ActualPayPerYear());
    spin->setEnabled(overrideItem->isChecked());
    h->addWidget(spin);
    auto* spinAction = new QWidgetAction(&aMenu);
    spinAction->setDefaultWidget(spinHolder);
    aMenu.addAction(spinAction);
    const auto applyPayPerYear = [this, &aPaycheck, overrideItem, spin] {
        bool changed = aPaycheck.OverrideERPayPerYear() != overrideItem->isChecked();
        aPaycheck.SetOverrideERPayPerYear(overrideItem->isChecked());
        const int count = static_cast<int>(spin->Value().value_or(0));
        if (count > 0 && count != aPaycheck.PayPerYear()) {
            aPaycheck.SetPayPerYear(count);
            changed = true;
        }
        if (changed && FHandlers.PayPerYearChanged)
            FHandlers.PayPerYearChanged();
    };
    connect(overrideItem, &QAction::toggled, spin, [spin, applyPayPerYear](bool aOn) {
        spin->setEnabled(aOn);
        applyPayPerYear();
    });
    connect(spin, &TZARQNumberEdit::ValueChanged, this, applyPayPerYear);

    QAction* fica = aMenu.addSection(QStringLiteral("FICA & Medicare Config"));
    const bool hideFICA = e && e->HiddenFields().HideFICA();
    fica->setEnabled(!hideFICA);
    auto* ficaGroup = new QActionGroup(&aMenu);
    const std::pair<const char*, TFICAMedicareMethod> ficaItems[] = {{"Show as &One Value", fmvOneValue},
                                                                      {"Show &Values Separately", fmvShowSeparately}};
    for (const auto& [text, method] : ficaItems) {
        QAction* a = aMenu.addAction(QString::fromLatin1(text));
        a->setCheckable(true);
        a->setChecked(FSetup.FICAMedicareMethod == method);
        a->setEnabled(!hideFICA);
        ficaGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, m = method] {
            if (FSetup.FICAMedicareMethod == m)
                return;
            FSetup.FICAMedicareMethod = m;
            if (FHandlers.FICADisplayChanged)
                FHandlers.FICADisplayChanged();
        });
    }

    aMenu.addSection(QStringLiteral("Display Option"));
    QAction* band = aMenu.addAction(QStringLiteral("Band Editors"));
    band->setObjectName(QStringLiteral("dxbbBandEditors"));
    band->setCheckable(true);
    // Starts as the stored setting says.
    band->setChecked(FSetup.BandEditors);
    connect(band, &QAction::triggered, this, [this](bool aOn) {
        FSetup.BandEditors = aOn;
        if (FHandlers.BandingChanged)
            FHandlers.BandingChanged();
    });
}
