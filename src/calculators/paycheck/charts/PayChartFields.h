#pragma once

// How the pay of a person's paychecks divides for the paycheck charts: the
// fields in chart order, which of them an employer shows, their values per
// check and their colours (the highlighted field red, the others a gradient).

#include "foundation/routines/ColorValues.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/model/EnumTypes.h"

#include <QList>
#include <QString>

#include <vector>

class TEmployer;
class TPaycheck;

ZARQ_ENUM(TPaycheckChartField, pcfTHP, pcfSummer, pcfSec125, pcfTSA, pcf457, pcfPension, pcfTotalTaxes, pcfTSARoth,
          pcf457Roth, pcfAfterTax)

struct TChartPaycheckField
{
    double Value = 0;
    TColor Color = 0;
    TPaycheckChartField FieldType = pcfTHP;
};

class TChartPaycheckValues
{
public:
    int Add(TPaycheckChartField aFieldType);
    int IndexOfFieldType(TPaycheckChartField aFieldType) const;
    int Count() const { return int(FItems.size()); }
    TChartPaycheckField& Items(int aIndex) { return FItems.at(std::size_t(aIndex)); }
    const TChartPaycheckField& Items(int aIndex) const { return FItems.at(std::size_t(aIndex)); }

private:
    std::vector<TChartPaycheckField> FItems;
};

namespace PaycheckChart {

// The colour of the highlighted field and the two ends of the gradient.
constexpr TColor HighlightColor = 0x4866F2;
constexpr TColor GradientFirst = 0x8F3E24;
constexpr TColor GradientLast = 0xF1E3CF;

bool FieldAllowed(const TEmployer* aEmployer, TPaycheckChartField aField);
QString FieldName(const TEmployer* aEmployer, TPaycheckChartField aField);
double FieldValue(TPaycheck& aPaycheck, TPaycheckChartField aField);
// Every field the employer shows with a value above 0 in one of aPaychecks,
// coloured as the highlight setting says.
void BuildFieldList(TChartPaycheckValues& aList, const TEmployer* aEmployer, const QList<TPaycheck*>& aPaychecks,
                    TPaycheckChartHighlightItem aHighlight);

} // namespace PaycheckChart
