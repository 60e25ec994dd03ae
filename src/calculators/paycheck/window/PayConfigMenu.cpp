#include "calculators/paycheck/window/PayConfigMenu.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QMap>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>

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

int TPayConfigMenu::FillStateTableList(QList<QPair<QString, int>>& aItems, int aTableID)
{
    aItems.clear();
    std::vector<TNamedID> names;
    TaxTables().GetTaxTableNames(true, true, names);
    for (const TNamedID& n : names)
        aItems << qMakePair(QStringLiteral("&") + n.Name, n.ID);
    std::stable_sort(aItems.begin(), aItems.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    const int usable = TaxTables().ValidTaxTableID(aTableID);
    int california = -1;
    for (int i = 0; i < aItems.size(); ++i) {
        if (aItems[i].second == usable)
            return i;
        if (aItems[i].first == QLatin1String("&California"))
            california = i;
    }
    return california >= 0 ? california : 0;
}

void TPayConfigMenu::SetStateWithholding(TPaycheck& aPaycheck, int aMethod, int aTableID)
{
    const auto method = static_cast<TStateMethod>(aMethod);
    if (method == aPaycheck.StateMethod() && (aTableID < 0 || aTableID == aPaycheck.UsedStateTaxTableID()))
        return;
    aPaycheck.SetStateMethod(method);
    if (aTableID >= 0) {
        if (method == smUseCustomState) {
            aPaycheck.SetStateTaxTableID(aTableID);
        } else if (TEmployer* e = aPaycheck.Employer()) {
            // The employer's table: every client of that employer file changes state.
            e->SetStateTaxTableID(aTableID);
            aPaycheck.Invalidate();
            if (FHandlers.SaveEmployer)
                FHandlers.SaveEmployer(*e);
        }
    }
    if (FHandlers.StateTableChanged)
        FHandlers.StateTableChanged();
}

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
    BuildStateTables(aMenu, aPaycheck, hideState);
    aMenu.insertMenu(state->menuAction(), aMenu.actions().last()->menu());

    aMenu.addSection(QStringLiteral("Employer Settings"));
    if (TEmployer* er = aPaycheck.Employer()) {
        BuildFundTypes(aMenu, *er);
        BuildVisiblePrompts(aMenu, *er);
    }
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

void TPayConfigMenu::BuildStateTables(QMenu& aMenu, TPaycheck& aPaycheck, bool aHideState)
{
    QMenu* tables = aMenu.addMenu(QStringLiteral("&State Withholding Tax Tables"));
    tables->setObjectName(QStringLiteral("dxbsiStateWIthholdingOptions"));
    tables->setEnabled(!aHideState);
    auto* group = new QActionGroup(tables);
    QAction* useER = tables->addAction(QStringLiteral("Use &Employer's State"));
    QAction* useCustom = tables->addAction(QStringLiteral("Use &Custom State for this Client Only"));
    for (QAction* a : {useER, useCustom}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    (aPaycheck.StateMethod() == smUseCustomState ? useCustom : useER)->setChecked(true);
    connect(useER, &QAction::triggered, this, [this, &aPaycheck] { SetStateWithholding(aPaycheck, smERState, -1); });
    connect(useCustom, &QAction::triggered, this,
            [this, &aPaycheck] { SetStateWithholding(aPaycheck, smUseCustomState, -1); });
    const auto list = [&](const QString& aName, const QString& aCaption, int aMethod, int aTableID) {
        QMenu* m = tables->addMenu(aCaption);
        m->setObjectName(aName);
        QList<QPair<QString, int>> items;
        const int selected = FillStateTableList(items, aTableID);
        auto* g = new QActionGroup(m);
        for (int i = 0; i < items.size(); ++i) {
            QAction* a = m->addAction(items[i].first);
            a->setCheckable(true);
            a->setChecked(i == selected);
            a->setData(items[i].second);
            g->addAction(a);
            connect(a, &QAction::triggered, this,
                    [this, &aPaycheck, aMethod, id = items[i].second] { SetStateWithholding(aPaycheck, aMethod, id); });
        }
        // The chosen state in view when the list opens.
        connect(m, &QMenu::aboutToShow, m, [m, selected] {
            if (selected >= 0 && selected < m->actions().size())
                m->setActiveAction(m->actions().at(selected));
        });
    };
    const TEmployer* e = aPaycheck.Employer();
    list(QStringLiteral("dxblstEmployerStates"), QStringLiteral("Update Employer State Withhodling Table"), smERState,
         e ? e->StateTaxTableID() : -1);
    list(QStringLiteral("dxbliCustomWithholdingTable"), QStringLiteral("Client's Custom Withholding Table"),
         smUseCustomState, aPaycheck.StateTaxTableID());
}

void TPayConfigMenu::BuildFundTypes(QMenu& aMenu, TEmployer& aEmployer)
{
    const TQualifiedPlansSetup& plans = Config().Get<TQualifiedPlansSetup>();
    const auto list = [&](const QString& aName, const QString& aCaption, TERRetSysContrib& aPlan) {
        QMenu* m = aMenu.addMenu(aCaption);
        m->setObjectName(aName);
        auto* g = new QActionGroup(m);
        const TRetireFundTypeClasses& types = RetireFundTypeClasses();
        for (int i = 0; i < types.Count(); ++i) {
            TBaseRetireFundTypeClass t = types.Items(i);
            if (t->Custom() || !t->AllowedAsERAct() || plans.IsHidden(t->ID()))
                continue;
            QAction* a = m->addAction(t->FundName());
            a->setCheckable(true);
            a->setChecked(t->FundName() == aPlan.FundName());
            a->setData(t->ID());
            g->addAction(a);
            connect(a, &QAction::triggered, this, [this, &aEmployer, &aPlan, id = t->ID()] {
                aPlan.SetFundTypeID(id);
                if (FHandlers.SaveEmployer)
                    FHandlers.SaveEmployer(aEmployer);
                if (FHandlers.FundTypeChanged)
                    FHandlers.FundTypeChanged();
            });
        }
        return m;
    };
    list(QStringLiteral("dxbrsubTSA1Type"), QStringLiteral("Employer &Primary Retirement Fund Type"), aEmployer.TSA());
    QMenu* secondary = list(QStringLiteral("dxbrsubTSA2Type"), QStringLiteral("Employer Secondary Retirement Fund &Type"),
                            aEmployer.Four57());
    secondary->setEnabled(!aEmployer.HiddenFields().Hide457());
}

void TPayConfigMenu::BuildVisiblePrompts(QMenu& aMenu, TEmployer& aEmployer)
{
    QMenu* m = aMenu.addMenu(QStringLiteral("Visible &Employer Prompts"));
    m->setObjectName(QStringLiteral("dxblbVisibleERPrompts"));
    TERHiddenFields& hidden = aEmployer.HiddenFields();
    QMap<int, QAction*> items;
    for (const TERHiddenField& f : TERHiddenFields::Table()) {
        if (f.ID == 12)
            continue;
        QAction* a = m->addAction(hidden.GetMenuText(QString::fromUtf8(f.MenuName)));
        a->setCheckable(true);
        a->setData(f.ID);
        a->setEnabled(hidden.GetAllowField(f.ID));
        a->setChecked(a->isEnabled() && !hidden.FieldsCfg().ValueExists(f.ID));
        items.insert(f.ID, a);
    }
    // A field with a parent is offered only while its parent shows.
    const auto dependencies = [items] {
        for (const TERHiddenField& f : TERHiddenFields::Table())
            if (f.DependentID > 0 && items.contains(f.ID) && items.contains(f.DependentID))
                items[f.ID]->setEnabled(items[f.DependentID]->isChecked());
    };
    dependencies();
    for (QAction* a : items)
        connect(a, &QAction::triggered, this, [this, &aEmployer, a, dependencies](bool aOn) {
            TIntegerList& list = aEmployer.HiddenFields().FieldsCfg();
            const int id = a->data().toInt();
            if (aOn) {
                const int at = list.IndexOf(id);
                if (at >= 0)
                    list.Delete(at);
            } else {
                list.Add(id);
            }
            dependencies();
            if (FHandlers.HiddenFieldsChanged)
                FHandlers.HiddenFieldsChanged(aEmployer);
        });
}
