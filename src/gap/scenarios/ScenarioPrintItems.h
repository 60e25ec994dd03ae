#pragma once

// The row templates of the scenario comparison report: one per data type in
// report order, with up to three group headers, a caption and a display
// format, and the five rows of calculated results. Constant data.

#include "gap/scenarios/ScenarioDataItems.h"

#include <QString>

#include <vector>

struct TScenarioPrintItem
{
    TRetireScenarioDataType DataType = rsdtInflationBeforeReitre;
    bool IsCalcRow = false;
    QString Format;
    QString Header1, Header2, Header3;
    QString Caption;
    QString PromptName;
    std::vector<TScenarioPrintItem> Children;

    int ChildCount() const { return static_cast<int>(Children.size()); }
    bool HasChildren() const { return !Children.empty(); }
    TClientSpouse ClientSpouse() const { return IsSpouseScenarioDataType(DataType) ? csSpouse : csClient; }
    // 1 to 3; empty outside.
    QString Header(int aIndex) const;
};

// Texts of templates that the report data module replaces.
inline constexpr const char* kPlaceholderPerson = "<%PERSON%>";
inline constexpr const char* kPlaceholderRetirePlan = "<%RETIREPLAN%>";
inline constexpr const char* kPlaceholderExpenseName = "<%ExpeseName%>";
inline constexpr const char* kPlaceholderSavingsName = "<%RI_NAME%>";
inline constexpr const char* kPlaceholderPayoutRate = "<%PAYOUTRATE%>";

// The 95 templates in report order.
const std::vector<TScenarioPrintItem>& ScenarioPrintItems();

enum TScenarioCalcRow { scrMonthlySavings, scrLumpSumToday, scrLumpSumRetire, scrFirstShortfall, scrBalanceAtLifeExpect };
inline constexpr int kScenarioCalcRowCount = 5;
// The calculation rows in the order of TScenarioCalcRow.
const std::vector<TScenarioPrintItem>& ScenarioCalcPrintItems();
