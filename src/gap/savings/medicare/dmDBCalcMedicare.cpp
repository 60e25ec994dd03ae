#include "gap/savings/medicare/dmDBCalcMedicare.h"

#include "foundation/routines/FormatRoutines.h"

namespace {

const char* const MedicarePartRows[4] = {"Part A", "Part B", "Part C", "Part D"};

// The per-person fields end in the person's name.
const std::pair<const char*, TClientSpouse> MedicarePersons[2] = {{"Client", csClient}, {"Spouse", csSpouse}};

} // namespace

TdmDBCalcMedicare::TdmDBCalcMedicare()
{
    using T = TPipelineFieldType;
    const auto always = [](auto aAnswer) { return [aAnswer](int aRecord) -> QVariant { return aRecord == 0 ? QVariant(aAnswer()) : QVariant(); }; };
    TPipelineFieldTable config(QStringLiteral("plRetireMedicareConfig"));
    config.Field("DataType", T::pftInteger, always([this] { return static_cast<int>(DisplayValues); }))
        .Field("HasSpouse", T::pftBoolean, always([this] { return HasSpouse; }))
        .Field("PartBIncomeCalculated", T::pftBoolean, always([this] { return Values() && Values()->PartBIncomeCalculated(); }))
        .Field("GridCaption", T::pftString, always([this] { return GetMedicareGridCaption(DisplayValues); }))
        .Field("GridNotation", T::pftString, always([this] { return GetMedicareGridNotation(DisplayValues); }))
        .Field("AnnualValues", T::pftBoolean, always([this] { return DisplayValues == rmdtAnnual; }));
    // Without values (never printed: the page offers no report then) the totals read zero.
    const auto total = [this, always](auto aValue) {
        return always([this, aValue] { return Money(Values() ? aValue(*Values()) : Currency()); });
    };
    for (const char* name : {"TotalInitialCost", "TotalAvgCost", "TotalCost"})
        for (const auto& [suffix, cs] : MedicarePersons) {
            const QString field = QLatin1String(name) + QLatin1String(suffix);
            const std::string kind(name);
            config.Field(field, T::pftString, total([this, kind, cs = cs](const TRetireMedicareValues& v) {
                if (kind == "TotalInitialCost")
                    return v.GetInitMonthlyCostTotal(cs) * FAnnualFactor;
                if (kind == "TotalAvgCost")
                    return v.GetAvgMonthlyCostTotal(cs) * FAnnualFactor;
                return v.GetTotalPersonCost(cs);
            }));
        }
    config.Field("OverviewCaption", T::pftString, always([] { return QStringLiteral("Overview of Medicare Expenses During Retirement"); }))
        .Field("OverviewNotation", T::pftString, always([] {
                   return QStringLiteral("The calculations below display a summary of the projected Medicare expenses during retirement");
               }))
        .Field("Disclaimer", T::pftMemo, always([] {
                   return QStringLiteral("These Medicare projections are hypothetical only. Medicare terms, pricing and structure may "
                                         "change in the future, or Medicare may not be available. Cost of living increases may be "
                                         "significantly different from the values illustrated.");
               }));
    FPipelines.Declare(config, 1);

    TPipelineFieldTable overview(QStringLiteral("plRetireMedicareOverview"));
    const auto part = [this](auto aValue) {
        return [this, aValue](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= 4)
                return {};
            return Money(Values() ? aValue(*Values(), static_cast<TMedicarePart>(aRecord)) : Currency());
        };
    };
    overview.Field("RowHeader", T::pftString,
                   [](int aRecord) -> QVariant { return aRecord < 0 || aRecord >= 4 ? QVariant() : QVariant(QLatin1String(MedicarePartRows[aRecord])); });
    for (const char* name : {"InitCost", "AvgCost", "TotalCost"})
        for (const auto& [suffix, cs] : MedicarePersons) {
            const std::string kind(name);
            overview.Field(QLatin1String(name) + QLatin1String(suffix), T::pftString,
                           part([this, kind, cs = cs](const TRetireMedicareValues& v, TMedicarePart p) {
                               if (kind == "InitCost")
                                   return v.GetInitMonthlyCost(cs, p) * FAnnualFactor;
                               if (kind == "AvgCost")
                                   return v.GetAvgMonthlyCost(cs, p) * FAnnualFactor;
                               return v.GetTotalPartCost(cs, p);
                           }));
        }
    FPipelines.Declare(overview, 4);

    using R = TRetireMedicareExpense;
    const auto row = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (!FData || aRecord < 0 || aRecord >= FData->Count())
                return {};
            return aAnswer((*FData)[aRecord]);
        };
    };
    // A person not yet retired has no Medicare that year.
    const auto person = [this, row](TClientSpouse aCS, TMedicarePart aPart) {
        return row([this, aCS, aPart](const R& r) -> QVariant {
            if (!r.Retired(aCS))
                return QString();
            return Money(aPart == mpTotal ? r.PersonTotal(aCS) : r.Expense(aCS, aPart));
        });
    };
    TPipelineFieldTable rows(QStringLiteral("plRetireMedicareRows"));
    rows.Field("Date", T::pftString, row([this](const R& r) -> QVariant { return MedicareRowDateText(r, DisplayValues); }))
        .Field("PartBIncome", T::pftString, row([this](const R& r) -> QVariant {
                   return r.PartBIncome() > Currency() ? QVariant(Money(r.PartBIncome())) : QVariant(QString());
               }));
    const std::pair<const char*, TMedicarePart> parts[] = {{"PartA", mpA}, {"PartB", mpB}, {"PartC", mpC}, {"PartD", mpD}, {"Total", mpTotal}};
    for (const auto& [suffix, cs] : MedicarePersons)
        for (const auto& [name, p] : parts)
            rows.Field(QLatin1String(name) + QLatin1String(suffix), T::pftString, person(cs, p));
    rows.Field("TotalExpense", T::pftString, row([this](const R& r) -> QVariant { return Money(r.TotalExpense()); }));
    FPipelines.Declare(rows);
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
    return FPipelines.Find(QStringLiteral("plRetireMedicareConfig"))->Value(0, aField);
}

QVariant TdmDBCalcMedicare::OverviewValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plRetireMedicareOverview"))->Value(aRecord, aField);
}

QVariant TdmDBCalcMedicare::RowValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plRetireMedicareRows"))->Value(aRecord, aField);
}
