#include "gap/scenarios/FedCalcScenarioMgr.h"

#include "foundation/settings/PensionConfig.h"
#include "gap/scenarios/GapScenarioConfig.h"
#include "gap/scenarios/ScenarioEditors.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/federal/tsp/FedTSPAnnuities.h"
#include "model/plans/PensionPlanData.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// A tax factor position as its percent.
QString TaxFactorPercentText(int aPosition)
{
    const auto rate = static_cast<TRetireTaxFactorRate>(std::clamp(aPosition, 0, int(rtfr300)));
    return TrimmedPercent(TRetireIncomeDollarModel::ClassGetTaxFactorPercent(rate) * 100, 4);
}

const char* const kScenarioEditorNames[kScenarioEditorItemCount] = {
    "eriContribDollar",  "eriContribPercent",      "eriROR",          "eriInflation",
    "eriPayoutPercent",  "eriSSBenefit",           "eriIncomePercent", "eriLIfeExpectAge",
    "eriLifeExpectPercentile", "eriLifeExpectAdj", "eriCheckBox",     "eriTaxDeduct",
    "eriTaxRate",        "eriTaxRate2Dec",         "eriAnnuityRate",  "eriAnnuityReduceMethod",
    "eriAnnuityReduceValue", "eriTSPAnnuityTypes", "eriRetireAge",    "eriRetireMonth",
    "eriSSStartAgeMethod", "eriSSStartAge",        "eriPayoutDollar", "eriPayoutMethodsWithTSP",
    "eriPayoutMethodsNoTSP", "eriAdjIncome",       "eriFlatTax",      "tbrTaxFactorYear",
    "tbrTaxFactorRate", "eriContribMethod"};

QList<QPair<QString, int>> PickList(std::initializer_list<const char*> aTexts)
{
    QList<QPair<QString, int>> items;
    int value = 0;
    for (const char* t : aTexts)
        items.append({QString::fromUtf8(t), value++});
    return items;
}

} // namespace

int TScenarioEditorDef::Decimals() const
{
    if (DisplayFormat.isEmpty())
        return 2;
    const QString positive = DisplayFormat.section(QLatin1Char(';'), 0, 0);
    const int dot = positive.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    int n = 0;
    for (int i = dot + 1; i < positive.size() && (positive[i] == QLatin1Char('0') || positive[i] == QLatin1Char('#')); ++i)
        ++n;
    return n;
}

QString TScenarioEditorDef::Format(double aValue) const
{
    const QLocale l;
    QString text = l.toString(std::fabs(aValue), 'f', Decimals());
    if (DisplayFormat.section(QLatin1Char(';'), 0, 0).contains(QLatin1Char('#'))) {
        // Optional decimals: trailing zeros go.
        const QChar dot = l.decimalPoint().at(0);
        if (text.contains(dot)) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(dot))
                text.chop(1);
        }
    }
    if (IsPercent())
        text += QLatin1Char('%');
    else if (IsMoney())
        text.prepend(QLatin1Char('$'));
    return aValue < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

TFedCalcScenarioMgr::TFedCalcScenarioMgr(TGapScenarioConfig& aConfig, const TPensionConfig* aPenConfig)
    : FConfig(aConfig), FPenConfig(aPenConfig)
{
    using K = TScenarioEditorKind;
    const auto def = [this](TScenarioEditorItem aItem, K aKind, const char* aFormat, double aMin, double aMax) {
        TScenarioEditorDef& d = FDefs[aItem];
        d.Name = QLatin1String(kScenarioEditorNames[aItem]);
        d.Kind = aKind;
        d.DisplayFormat = QLatin1String(aFormat);
        d.Min = aMin;
        d.Max = aMax;
        return &d;
    };
    def(eriContribDollar, K::Currency, "", 0, 999999)->ContribButton = true;
    def(eriContribPercent, K::Currency, ",0.000%;(,0.000%)", 0, 90)->ContribButton = true;
    def(eriROR, K::Currency, ",0.0000%;(,0.0000%)", 0, 12);
    def(eriInflation, K::Currency, ",0.0000%;(,0.0000%)", 0, 12);
    def(eriPayoutPercent, K::Currency, ",0.0000%;(,0.0000%)", 0, 100);
    def(eriSSBenefit, K::Currency, "$,0;($,0)", 0, 9999);
    def(eriIncomePercent, K::Currency, ",0.00%;(,0.00%)", 10, 500);
    def(eriLIfeExpectAge, K::Currency, ",0.00;(,0.00)", 60, 120);
    def(eriLifeExpectPercentile, K::Currency, ",0.00%;(,0.00%)", 10, 99);
    def(eriLifeExpectAdj, K::Currency, ",0.00;(,0.00)", -20, 30);
    def(eriCheckBox, K::CheckBox, "", 0, 1);
    def(eriTaxDeduct, K::Currency, "$,0;($,0)", 0, 999999);
    def(eriTaxRate, K::Currency, ",0%;(,0%)", 0, 50);
    def(eriTaxRate2Dec, K::Currency, ",0.00%;(,0.00%)", 0, 100);
    // A rate, shown as one (not in the money format of the other amounts).
    def(eriAnnuityRate, K::Currency, ",0.0000%;(,0.0000%)", 0, 50);
    def(eriAnnuityReduceMethod, K::ImageCombo, "", 0, 1)->Items = PickList({"No Reduction", "First Death"});
    def(eriAnnuityReduceValue, K::Currency, ",0.####%;(,0.####%)", 0, 100);
    TScenarioEditorDef* tsp = def(eriTSPAnnuityTypes, K::ImageCombo, "", 0, TSPAnnuityOptionCount - 1);
    for (int i = 0; i < TSPAnnuityOptionCount; ++i)
        tsp->Items.append({FedTSPAnnuityOptionText[static_cast<TFedTSPAnnuityOption>(i)], i});
    def(eriRetireAge, K::Spin, "", 40, 85);
    def(eriRetireMonth, K::ImageCombo, "", 0, 11)->Items =
        PickList({"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                  "November", "December"});
    // The claiming-scenario start is chosen on the person's page, not here.
    def(eriSSStartAgeMethod, K::ImageCombo, "", 0, 3)->Items = PickList(
        {"Do Not Calculate", "Retirement or 62 (Latter of)", "Age No Penalty Occurs", "Specified Age"});
    def(eriSSStartAge, K::Currency, ",0.00;(,0.00)", 62, 70);
    def(eriPayoutDollar, K::Currency, "", 0, 999999);
    def(eriPayoutMethodsWithTSP, K::ImageCombo, "", 0, rpmMarketResponsive);
    def(eriPayoutMethodsNoTSP, K::ImageCombo, "", 0, rpmMarketResponsive);
    def(eriAdjIncome, K::Spin, "", -90, 200);
    def(eriFlatTax, K::Spin, "", 0, 50);
    def(eriTaxFactorYear, K::TrackBar, "", 1, 25);
    // The rate bar's positions are the factor's ordinals, 50 % to 300 %.
    def(eriTaxFactorRate, K::TrackBar, "", 0, rtfr300);
    // The methods of the contribution-method menu, in their stored order.
    def(eriContribMethod, K::ImageCombo, "", radmPercentOfPay, radmMaximum)->Items =
        PickList({"Percent of Income", "Dollars per Paycheck", "Maximum Contribution"});
    UpdatePayoutMethods();
}

const TScenarioEditorDef& TFedCalcScenarioMgr::Definition(TScenarioEditorItem aItem) const
{
    return FDefs[aItem];
}

void TFedCalcScenarioMgr::UpdatePayoutMethods()
{
    const TRetirePayoutMethodSet all = FPenConfig ? FPenConfig->GetAvailablePayoutMethods() : TRetirePayoutMethodSet{};
    TRetirePayoutMethodSet noTSP = FPenConfig ? FPenConfig->GetAvailablePayoutMethods({rpmTSPAnnuity})
                                              : TRetirePayoutMethodSet{};
    const auto pickList = [](TRetirePayoutMethodSet aMethods) {
        QList<QPair<QString, int>> items;
        for (const auto& [text, value] : RetirePayoutMethodItems(aMethods))
            items.append({text, value});
        return items;
    };
    FDefs[eriPayoutMethodsWithTSP].Items = pickList(all);
    QList<QPair<QString, int>> without = pickList(noTSP);
    // An empty set means every method; the TSP annuity still stays out.
    without.removeIf([](const QPair<QString, int>& aItem) { return aItem.second == rpmTSPAnnuity; });
    FDefs[eriPayoutMethodsNoTSP].Items = without;
}

QWidget* TFedCalcScenarioMgr::CreateEditor(TScenarioEditorItem aItem, QWidget* aParent) const
{
    const TScenarioEditorDef& d = FDefs[aItem];
    QWidget* editor = nullptr;
    switch (d.Kind) {
    case TScenarioEditorKind::Currency: {
        auto* e = new QDoubleSpinBox(aParent);
        e->setAlignment(Qt::AlignRight);
        e->setKeyboardTracking(false);
        editor = e;
        break;
    }
    case TScenarioEditorKind::Spin: {
        auto* e = new QSpinBox(aParent);
        e->setAlignment(Qt::AlignRight);
        e->setKeyboardTracking(false);
        editor = e;
        break;
    }
    case TScenarioEditorKind::ImageCombo:
        editor = new QComboBox(aParent);
        break;
    case TScenarioEditorKind::CheckBox:
        editor = new QCheckBox(aParent);
        break;
    case TScenarioEditorKind::TrackBar:
        if (aItem == eriTaxFactorRate)
            editor = new TScenarioTrackBar(
                static_cast<int>(d.Min), static_cast<int>(d.Max),
                [](int aPosition, QString& aTitle, QString& aText) {
                    aTitle = QStringLiteral("Tax Factor Percent");
                    aText = TaxFactorPercentText(aPosition);
                },
                [](int aPosition) { return QStringLiteral("[%1]").arg(TaxFactorPercentText(aPosition)); }, aParent);
        else
            editor = new TScenarioTrackBar(
                static_cast<int>(d.Min), static_cast<int>(d.Max),
                [](int aPosition, QString& aTitle, QString& aText) {
                    aTitle = QStringLiteral("Tax Factor Retirement Year Change");
                    aText = QStringLiteral("Year #%1").arg(aPosition);
                },
                [](int aPosition) { return QStringLiteral("[Year #%1]").arg(aPosition); }, aParent);
        break;
    }
    // Rates, percents, adjustments and ages step by one on the arrow keys.
    if (auto* e = qobject_cast<QDoubleSpinBox*>(editor); e && !(d.IsMoney() && !d.IsPercent()))
        (new TScenarioStepKeys(e))->Attach(e);
    editor->setProperty("scenarioEditorItem", d.Name);
    ConfigureEditor(aItem, editor);
    return editor;
}

void TFedCalcScenarioMgr::ConfigureEditor(TScenarioEditorItem aItem, QWidget* aEditor) const
{
    const TScenarioEditorDef& d = FDefs[aItem];
    if (auto* e = qobject_cast<QDoubleSpinBox*>(aEditor)) {
        const QSignalBlocker block(e);
        e->setDecimals(d.Decimals());
        e->setRange(d.Min, d.Max);
        e->setPrefix(d.IsMoney() && !d.IsPercent() ? QStringLiteral("$") : QString());
        e->setSuffix(d.IsPercent() ? QStringLiteral(" %") : QString());
    } else if (auto* s = qobject_cast<QSpinBox*>(aEditor)) {
        const QSignalBlocker block(s);
        s->setRange(static_cast<int>(d.Min), static_cast<int>(d.Max));
        s->setSuffix(aItem == eriAdjIncome || aItem == eriFlatTax ? QStringLiteral(" %") : QString());
    } else if (auto* c = qobject_cast<QComboBox*>(aEditor)) {
        const QSignalBlocker block(c);
        const QVariant current = c->currentData();
        c->clear();
        for (const auto& item : d.Items)
            c->addItem(item.first, item.second);
        if (current.isValid())
            c->setCurrentIndex(c->findData(current));
    }
}

void TFedCalcScenarioMgr::ClearChange(int aActID, const QString& aPromptName, const TRetireScenarioDataTypes& aTypes) const
{
    if (OnClearChange)
        OnClearChange(aActID, aPromptName, aTypes);
}

void TFedCalcScenarioMgr::DoDataChanged() const
{
    if (OnDataChanged)
        OnDataChanged();
}

void TFedCalcScenarioMgr::PopupContribMethod(QWidget* aControl) const
{
    if (OnPopupContribMethod)
        OnPopupContribMethod(aControl);
}
