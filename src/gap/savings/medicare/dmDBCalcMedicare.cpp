#include "gap/savings/medicare/dmDBCalcMedicare.h"

#include "foundation/routines/FormatRoutines.h"

namespace {

bool MedField(const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; }

// The last six characters of a per-person field name the person.
TClientSpouse MedicarePersonOf(const QString& aField, QString& aValueName)
{
    aValueName = aField.left(std::max<qsizetype>(0, aField.size() - 6));
    return aField.right(6).compare(QLatin1String("Spouse"), Qt::CaseInsensitive) == 0 ? csSpouse : csClient;
}

const char* const MedicarePartRows[4] = {"Part A", "Part B", "Part C", "Part D"};

} // namespace

TdmDBCalcMedicare::TdmDBCalcMedicare()
{
    FPipelines.Declare("plRetireMedicareConfig", 1,
                       {"DataType", "HasSpouse", "PartBIncomeCalculated", "GridCaption", "GridNotation", "AnnualValues",
                        "TotalInitialCostClient", "TotalInitialCostSpouse", "TotalAvgCostClient", "TotalAvgCostSpouse",
                        "TotalCostClient", "TotalCostSpouse", "OverviewCaption", "OverviewNotation", "Disclaimer"},
                       [this](int aRecord, const QString& aField) { return aRecord == 0 ? ConfigValue(aField) : QVariant(); });
    FPipelines.Declare("plRetireMedicareOverview", 4,
                       {"RowHeader", "InitCostClient", "InitCostSpouse", "AvgCostClient", "AvgCostSpouse", "TotalCostClient",
                        "TotalCostSpouse"},
                       [this](int aRecord, const QString& aField) { return OverviewValue(aRecord, aField); });
    FPipelines.Declare("plRetireMedicareRows", 0,
                       {"Date", "PartBIncome", "PartAClient", "PartBClient", "PartCClient", "PartDClient", "TotalClient",
                        "PartASpouse", "PartBSpouse", "PartCSpouse", "PartDSpouse", "TotalSpouse", "TotalExpense"},
                       [this](int aRecord, const QString& aField) { return RowValue(aRecord, aField); });
}

const TRetireMedicareValues* TdmDBCalcMedicare::Values() const
{
    return MedicareExpense ? MedicareExpense->Medicare() : nullptr;
}

QString TdmDBCalcMedicare::Money(Currency aValue) const { return Format(FDollarFormat, {aValue.ToDouble()}); }

void TdmDBCalcMedicare::PreparePrint()
{
    FData = nullptr;
    FAnnualFactor = MedicareAnnualFactor(DisplayValues);
    const TRetireMedicareValues* v = Values();
    if (MedicareExpense && MedicareExpense->Active() && MedicareExpense->Kind() == rceMedicare && v) {
        FDollarFormat = QStringLiteral("%.0m");
        FData = &MedicareRowsFor(*v, DisplayValues);
    }
    FPipelines.SetCount(QStringLiteral("plRetireMedicareRows"), FData ? FData->Count() : 0);
    // Without Medicare values there is nothing to read: every pipeline is empty.
    FPipelines.SetCount(QStringLiteral("plRetireMedicareConfig"), v ? 1 : 0);
    FPipelines.SetCount(QStringLiteral("plRetireMedicareOverview"), v ? 4 : 0);
}

QVariant TdmDBCalcMedicare::ConfigValue(const QString& aField) const
{
    const TRetireMedicareValues* v = Values();
    if (MedField(aField, "DataType"))
        return static_cast<int>(DisplayValues);
    if (MedField(aField, "HasSpouse"))
        return HasSpouse;
    if (MedField(aField, "PartBIncomeCalculated"))
        return v && v->PartBIncomeCalculated();
    if (MedField(aField, "GridCaption"))
        return GetMedicareGridCaption(DisplayValues);
    if (MedField(aField, "GridNotation"))
        return GetMedicareGridNotation(DisplayValues);
    if (MedField(aField, "AnnualValues"))
        return DisplayValues == rmdtAnnual;
    if (MedField(aField, "OverviewCaption"))
        return QStringLiteral("Overview of Medicare Expenses During Retirement");
    if (MedField(aField, "OverviewNotation"))
        return QStringLiteral("The calculations below display a summary of the projected Medicare expenses during retirement");
    if (MedField(aField, "Disclaimer"))
        return QStringLiteral("These Medicare projections are hypothetical only. Medicare terms, pricing and structure may "
                              "change in the future, or Medicare may not be available. Cost of living increases may be "
                              "significantly different from the values illustrated.");
    QString name;
    const TClientSpouse cs = MedicarePersonOf(aField, name);
    const bool known = MedField(name, "TotalInitialCost") || MedField(name, "TotalAvgCost") || MedField(name, "TotalCost");
    if (!known)
        return {};
    // Without values (never printed: the page offers no report then) the totals read zero.
    if (!v)
        return Money(Currency());
    if (MedField(name, "TotalInitialCost"))
        return Money(v->GetInitMonthlyCostTotal(cs) * FAnnualFactor);
    if (MedField(name, "TotalAvgCost"))
        return Money(v->GetAvgMonthlyCostTotal(cs) * FAnnualFactor);
    return Money(v->GetTotalPersonCost(cs));
}

QVariant TdmDBCalcMedicare::OverviewValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= 4)
        return {};
    if (MedField(aField, "RowHeader"))
        return QLatin1String(MedicarePartRows[aRecord]);
    QString name;
    const TClientSpouse cs = MedicarePersonOf(aField, name);
    const auto part = static_cast<TMedicarePart>(aRecord);
    const TRetireMedicareValues* v = Values();
    const bool known = MedField(name, "InitCost") || MedField(name, "AvgCost") || MedField(name, "TotalCost");
    if (!known)
        return {};
    if (!v)
        return Money(Currency());
    if (MedField(name, "InitCost"))
        return Money(v->GetInitMonthlyCost(cs, part) * FAnnualFactor);
    if (MedField(name, "AvgCost"))
        return Money(v->GetAvgMonthlyCost(cs, part) * FAnnualFactor);
    return Money(v->GetTotalPartCost(cs, part));
}

QVariant TdmDBCalcMedicare::RowValue(int aRecord, const QString& aField) const
{
    if (!FData || aRecord < 0 || aRecord >= FData->Count())
        return {};
    const TRetireMedicareExpense& row = (*FData)[aRecord];
    if (MedField(aField, "Date"))
        return MedicareRowDateText(row, DisplayValues);
    if (MedField(aField, "PartBIncome"))
        return row.PartBIncome() > Currency() ? QVariant(Money(row.PartBIncome())) : QVariant(QString());
    if (MedField(aField, "TotalExpense"))
        return Money(row.TotalExpense());
    QString name;
    const TClientSpouse cs = MedicarePersonOf(aField, name);
    TMedicarePart part = mpTotal;
    if (MedField(name, "PartA"))
        part = mpA;
    else if (MedField(name, "PartB"))
        part = mpB;
    else if (MedField(name, "PartC"))
        part = mpC;
    else if (MedField(name, "PartD"))
        part = mpD;
    else if (!MedField(name, "Total"))
        return {};
    if (!row.Retired(cs))
        return QString();
    return Money(part == mpTotal ? row.PersonTotal(cs) : row.Expense(cs, part));
}
