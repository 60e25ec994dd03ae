#pragma once

// The scenario window's shared editor definitions: the format, range and pick
// list of every kind of scenario editor, the editors made from them, and the
// three events the editors raise to the window.

#include "foundation/model/PensionTypes.h"
#include "gap/scenarios/ScenarioDataItems.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QWidget;
class TGapScenarioConfig;
class TPensionConfig;

enum TScenarioEditorItem : std::uint8_t {
    eriContribDollar, eriContribPercent, eriROR, eriInflation, eriPayoutPercent, eriSSBenefit, eriIncomePercent,
    eriLIfeExpectAge, eriLifeExpectPercentile, eriLifeExpectAdj, eriCheckBox, eriTaxDeduct, eriTaxRate,
    eriTaxRate2Dec, eriAnnuityRate, eriAnnuityReduceMethod, eriAnnuityReduceValue, eriTSPAnnuityTypes,
    eriRetireAge, eriRetireMonth, eriSSStartAgeMethod, eriSSStartAge, eriPayoutDollar, eriPayoutMethodsWithTSP,
    eriPayoutMethodsNoTSP, eriAdjIncome, eriFlatTax, eriTaxFactorYear, eriTaxFactorRate, eriContribMethod
};
inline constexpr int kScenarioEditorItemCount = eriContribMethod + 1;

enum class TScenarioEditorKind : std::uint8_t { Currency, Spin, ImageCombo, CheckBox, TrackBar };

struct TScenarioEditorDef
{
    QString Name;
    TScenarioEditorKind Kind = TScenarioEditorKind::Currency;
    // The display format: positive and negative sections, "$" for money, "%" for a percent.
    QString DisplayFormat;
    double Min = 0, Max = 0;
    // A pick list: the shown text and the stored value.
    QList<QPair<QString, int>> Items;
    // Button 0 opens the contribution-method menu.
    bool ContribButton = false;

    int Decimals() const;
    bool IsMoney() const { return DisplayFormat.isEmpty() || DisplayFormat.startsWith(QLatin1Char('$')); }
    bool IsPercent() const { return DisplayFormat.contains(QLatin1Char('%')); }
    // The text of a value under the display format.
    QString Format(double aValue) const;
};

class TFedCalcScenarioMgr
{
public:
    // aPenConfig: the settings that offer the payout methods; none leaves every method offered.
    TFedCalcScenarioMgr(TGapScenarioConfig& aConfig, const TPensionConfig* aPenConfig);

    TGapScenarioConfig& ScenarioConfig() const { return FConfig; }
    const TScenarioEditorDef& Definition(TScenarioEditorItem aItem) const;

    // Refills both payout-method lists from the settings, with and without the TSP annuity.
    void UpdatePayoutMethods();
    TScenarioEditorItem GetPayoutMethodEditRepository(bool aFedAct) const
    {
        return aFedAct ? eriPayoutMethodsWithTSP : eriPayoutMethodsNoTSP;
    }
    // An editor of the item's kind, range and list under aParent.
    QWidget* CreateEditor(TScenarioEditorItem aItem, QWidget* aParent) const;
    // Sets an editor made by CreateEditor to the item's range and list again.
    void ConfigureEditor(TScenarioEditorItem aItem, QWidget* aEditor) const;

    std::function<void(QWidget* aControl)> OnPopupContribMethod;
    std::function<void(int aActID, const QString& aPromptName, const TRetireScenarioDataTypes& aTypes)> OnClearChange;
    std::function<void()> OnDataChanged;

    void ClearChange(int aActID, const QString& aPromptName, const TRetireScenarioDataTypes& aTypes) const;
    void DoDataChanged() const;
    void PopupContribMethod(QWidget* aControl) const;

private:
    TGapScenarioConfig& FConfig;
    const TPensionConfig* FPenConfig;
    TScenarioEditorDef FDefs[kScenarioEditorItemCount];
};
