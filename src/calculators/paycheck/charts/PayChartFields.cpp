#include "calculators/paycheck/charts/PayChartFields.h"

#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/foundation/ColorRoutines.h"

int TChartPaycheckValues::Add(TPaycheckChartField aFieldType)
{
    TChartPaycheckField field;
    field.FieldType = aFieldType;
    FItems.push_back(field);
    return Count() - 1;
}

int TChartPaycheckValues::IndexOfFieldType(TPaycheckChartField aFieldType) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].FieldType == aFieldType)
            return i;
    return -1;
}

namespace PaycheckChart {

bool FieldAllowed(const TEmployer* aEmployer, TPaycheckChartField aField)
{
    if (!aEmployer)
        return aField == pcfTHP || aField == pcfTSA || aField == pcfTotalTaxes;
    const TERHiddenFields& h = aEmployer->HiddenFields();
    switch (aField) {
    case pcfSummer: return !h.HideSummerPay();
    case pcfSec125: return !h.HideSec125();
    case pcf457: return !h.Hide457();
    case pcfPension: return !h.HidePension();
    case pcfTSARoth: return aEmployer->ShowTSARoth();
    case pcf457Roth: return aEmployer->Show457Roth();
    case pcfAfterTax: return !h.HideAfterTax();
    default: return true;
    }
}

QString FieldName(const TEmployer* aEmployer, TPaycheckChartField aField)
{
    const QString tsa = aEmployer ? aEmployer->TSA().FundName() : QStringLiteral("TSA");
    const QString four57 = aEmployer ? aEmployer->Four57().FundName() : QStringLiteral("457");
    switch (aField) {
    case pcfTHP: return QStringLiteral("Take Home");
    case pcfSummer: return QStringLiteral("Summer Pay");
    case pcfSec125: return QStringLiteral("Section 125");
    case pcfTSA: return tsa;
    case pcf457: return four57;
    case pcfPension: return aEmployer ? aEmployer->UsedPensionPrompt() : QStringLiteral("Pension");
    case pcfTotalTaxes: return QStringLiteral("Taxes");
    case pcfTSARoth: return tsa + QStringLiteral(" Roth");
    case pcf457Roth: return four57 + QStringLiteral(" Roth");
    case pcfAfterTax: return QStringLiteral("After Tax");
    }
    return {};
}

double FieldValue(TPaycheck& aPaycheck, TPaycheckChartField aField)
{
    switch (aField) {
    case pcfTHP: return aPaycheck.THP().ToDouble();
    case pcfSummer: return aPaycheck.SummerPayCalc().ToDouble();
    case pcfSec125: return aPaycheck.Sec125().ToDouble();
    case pcfTSA: return aPaycheck.TSADollarCalc().ToDouble();
    case pcf457: return aPaycheck.Four57DollarCalc().ToDouble();
    case pcfPension: return aPaycheck.PensionDollarCalc().ToDouble();
    case pcfTotalTaxes: return aPaycheck.TotalTaxCalc().ToDouble();
    case pcfTSARoth: return aPaycheck.RothTSADollarCalc().ToDouble();
    case pcf457Roth: return aPaycheck.Roth457DollarCalc().ToDouble();
    case pcfAfterTax: return aPaycheck.AfterTaxValue().ToDouble();
    }
    return 0;
}

void BuildFieldList(TChartPaycheckValues& aList, const TEmployer* aEmployer, const QList<TPaycheck*>& aPaychecks,
                    TPaycheckChartHighlightItem aHighlight)
{
    for (int f = pcfTHP; f <= pcfAfterTax; ++f) {
        const auto field = static_cast<TPaycheckChartField>(f);
        if (!FieldAllowed(aEmployer, field))
            continue;
        for (TPaycheck* p : aPaychecks)
            if (FieldValue(*p, field) > 0) {
                aList.Add(field);
                break;
            }
    }
    int highlighted = -1;
    if (aHighlight == pchiTaxes)
        highlighted = aList.IndexOfFieldType(pcfTotalTaxes);
    else if (aHighlight == pchiTSA)
        highlighted = aList.IndexOfFieldType(pcfTSA);
    if (highlighted >= 0)
        aList.Items(highlighted).Color = HighlightColor;
    QList<TColor> gradient(aList.Count() - (highlighted >= 0 ? 1 : 0), 0);
    BuildColorGradient(GradientFirst, GradientLast, gradient);
    // A lone field takes the light end, so it never looks highlighted.
    if (gradient.size() == 1)
        gradient[0] = GradientLast;
    for (int i = 0, g = 0; i < aList.Count(); ++i)
        if (i != highlighted)
            aList.Items(i).Color = gradient.value(g++);
}

} // namespace PaycheckChart
