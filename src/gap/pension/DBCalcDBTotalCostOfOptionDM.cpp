#include "gap/pension/DBCalcDBTotalCostOfOptionDM.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

TdmCostOfDBOptionPrint::TdmCostOfDBOptionPrint(TRetireCalcs& aRetireCalcs)
    : FRC(aRetireCalcs), FOverviewCalcs(std::make_unique<TDBCostAnalysisOverview>(true, aRetireCalcs))
{
    for (auto& c : FCalcs)
        c = std::make_unique<TDBCostAnalysisCalc>(aRetireCalcs);
    using T = TPipelineFieldType;
    // A year row of either person: the client's rows first, then the spouse's.
    struct TRow
    {
        TClientSpouse CS;
        int Row;
        const TDBIncomeYear& Year;
    };
    const auto row = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= FClientYearsCount + FCalcs[1]->Years().Count())
                return {};
            const TClientSpouse cs = aRecord < FClientYearsCount ? csClient : csSpouse;
            const int r = cs == csClient ? aRecord : aRecord - FClientYearsCount;
            return aAnswer(TRow{cs, r, FCalcs[Slot(cs)]->Years().Items(r)}, aRecord);
        };
    };
    const auto year = [row](double (TDBIncomeYear::*aValue)() const) {
        return row([aValue](const TRow& r, int) -> QVariant { return (r.Year.*aValue)(); });
    };
    TPipelineFieldTable recs(QStringLiteral("plDBCostOfOptionRecs"));
    recs.Field("CS_ID", T::pftInteger, row([](const TRow& r, int) -> QVariant { return r.CS == csSpouse ? 1 : 0; }))
        .Field("IsLastLine", T::pftBoolean, row([this](const TRow&, int aRecord) -> QVariant {
                   return aRecord + 1 == FClientYearsCount || aRecord + 1 == FClientYearsCount + FCalcs[1]->Years().Count();
               }))
        .Field("Year", T::pftInteger, row([](const TRow& r, int) -> QVariant { return r.Row + 1; }))
        .Field("Age", T::pftInteger, row([](const TRow& r, int) -> QVariant { return r.Year.Age(); }))
        .Field("PrimaryIncome", T::pftFloat, year(&TDBIncomeYear::PrimaryMonthlyAnnuity))
        .Field("PrimarySpouseIncome", T::pftFloat, year(&TDBIncomeYear::PrimarySpouseMonthlyAnnuity))
        .Field("AltIncome", T::pftFloat, year(&TDBIncomeYear::SecondaryMonthlyAnnuity))
        .Field("AltSPouseIncome", T::pftFloat, year(&TDBIncomeYear::SecondarySpouseMonthlyAnnuity))
        .Field("DiffMonthly", T::pftFloat, year(&TDBIncomeYear::MonthlyDiff))
        .Field("DiffAnnual", T::pftFloat, year(&TDBIncomeYear::AnnualDiff))
        .Field("DiffAccum", T::pftFloat, year(&TDBIncomeYear::AccumDiff))
        .Field("DiffAccumROR", T::pftFloat, year(&TDBIncomeYear::AccumDiffROR))
        .Field("PrimaryOptionName", T::pftString, row([this](const TRow& r, int) -> QVariant { return GetPrimaryOptionName(r.CS); }))
        .Field("SecondaryOptionName", T::pftString,
               row([this](const TRow& r, int) -> QVariant { return GetFSecondaryOptionName(r.CS); }))
        .Field("PersonName", T::pftString, row([this](const TRow& r, int) -> QVariant { return PersonName(r.CS); }))
        .Field("ColumnCount", T::pftInteger, row([this](const TRow&, int) -> QVariant { return ShowAccumDiffWithROR ? 10 : 9; }))
        .Undeclared("RecID", T::pftInteger, row([](const TRow&, int aRecord) -> QVariant { return aRecord; }));
    FPipelines.Declare(recs);

    using I = TDBOverviewItem;
    TRecordFieldTable<I> overview(QStringLiteral("plDBOverviewCompare"), [this](int aRecord) -> const I* {
        const TDBOverviewItems& data = FOverviewCalcs->Data();
        return aRecord >= 0 && aRecord < data.Count() ? &data.Items(aRecord) : nullptr;
    });
    const auto value = [](int aColumn) {
        return [aColumn](const I& aItem) -> QVariant {
            if (!aItem.Available(aColumn))
                return QStringLiteral("N/A");
            return aItem.Value(aColumn).ToDouble();
        };
    };
    overview.Field("Person", T::pftInteger, [](const I& i) -> QVariant { return i.CS() == csSpouse ? 1 : 0; })
        .Field("Option", T::pftString, [](const I& i) -> QVariant { return i.OptionName(); })
        .Field("Descrip", T::pftString, [](const I& i) -> QVariant { return i.Descrip(); })
        .Field("Retire", T::pftFloat, value(I::colRetirement))
        .Field("5Years", T::pftFloat, value(I::colYear5))
        .Field("10Years", T::pftFloat, value(I::colYear10))
        .Field("15Years", T::pftFloat, value(I::colYear15))
        .Field("20Years", T::pftFloat, value(I::colYear20))
        .Field("PlanName", T::pftString, [this](const I& i) -> QVariant {
            const int index = i.CS() == csSpouse ? 1 : 0;
            if (index > FRC.HighCS())
                return {};
            TDBAccount* act = FRC.Persons(index).DBAct();
            return act && act->DBPlan() ? act->DBPlan()->PlanName : QString();
        })
        // Whose options a group holds: both persons may have an "Unmodified" option.
        .Field("PersonName", T::pftString, [this](const I& i) -> QVariant { return PersonName(i.CS()); });
    FPipelines.Declare(overview.Table());
}

void TdmCostOfDBOptionPrint::PreparePrint()
{
    // The printed overview always shows monthly values.
    FOverviewCalcs->BenefitValue = obvMonthly;
    FOverviewCalcs->UpdateCalcs();
    FPipelines.SetCount(QStringLiteral("plDBOverviewCompare"), FOverviewCalcs->Data().Count());
    for (TClientSpouse cs : {csClient, csSpouse}) {
        TDBCostAnalysisCalc& calc = *FCalcs[Slot(cs)];
        if (GetAllow(cs))
            calc.UpdateCalcs(cs, GetPrimaryOptionName(cs), GetFSecondaryOptionName(cs), ROR);
        else
            calc.UpdateCalcs(cs, QString(), QString(), ROR);
    }
    FClientYearsCount = FCalcs[0]->Years().Count();
    FPipelines.SetCount(QStringLiteral("plDBCostOfOptionRecs"), FClientYearsCount + FCalcs[1]->Years().Count());
}

QString TdmCostOfDBOptionPrint::PersonName(TClientSpouse aCS) const
{
    if (OnGetPersonName)
        return OnGetPersonName(aCS);
    return dmMasterAssigned() ? dmMaster().GetPersonName(aCS) : QString();
}
