#include "gap/pension/DBCalcDBTotalCostOfOptionDM.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

namespace {
bool CostIs(const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; }
} // namespace

TdmCostOfDBOptionPrint::TdmCostOfDBOptionPrint(TRetireCalcs& aRetireCalcs)
    : FRC(aRetireCalcs), FOverviewCalcs(std::make_unique<TDBCostAnalysisOverview>(true, aRetireCalcs))
{
    for (auto& c : FCalcs)
        c = std::make_unique<TDBCostAnalysisCalc>(aRetireCalcs);
    FPipelines.Declare("plDBCostOfOptionRecs", 0,
                       {"CS_ID", "IsLastLine", "Year", "Age", "PrimaryIncome", "PrimarySpouseIncome", "AltIncome",
                        "AltSPouseIncome", "DiffMonthly", "DiffAnnual", "DiffAccum", "DiffAccumROR", "PrimaryOptionName",
                        "SecondaryOptionName", "PersonName", "ColumnCount"},
                       [this](int aRecord, const QString& aField) { return CostRecValue(aRecord, aField); });
    FPipelines.Declare("plDBOverviewCompare", 0,
                       {"Person", "Option", "Descrip", "Retire", "5Years", "10Years", "15Years", "20Years", "PlanName"},
                       [this](int aRecord, const QString& aField) { return OverviewValue(aRecord, aField); });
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

QVariant TdmCostOfDBOptionPrint::CostRecValue(int aRecord, const QString& aField) const
{
    const int total = FClientYearsCount + FCalcs[1]->Years().Count();
    if (aRecord < 0 || aRecord >= total)
        return {};
    if (CostIs(aField, "RecID"))
        return aRecord;
    const TClientSpouse cs = aRecord < FClientYearsCount ? csClient : csSpouse;
    const int row = cs == csClient ? aRecord : aRecord - FClientYearsCount;
    const TDBIncomeYear& y = FCalcs[Slot(cs)]->Years().Items(row);
    if (CostIs(aField, "CS_ID"))
        return cs == csSpouse ? 1 : 0;
    if (CostIs(aField, "IsLastLine"))
        return aRecord + 1 == FClientYearsCount || aRecord + 1 == total;
    if (CostIs(aField, "Year"))
        return row + 1;
    if (CostIs(aField, "Age"))
        return y.Age();
    if (CostIs(aField, "PrimaryIncome"))
        return y.PrimaryMonthlyAnnuity();
    if (CostIs(aField, "PrimarySpouseIncome"))
        return y.PrimarySpouseMonthlyAnnuity();
    if (CostIs(aField, "AltIncome"))
        return y.SecondaryMonthlyAnnuity();
    if (CostIs(aField, "AltSPouseIncome"))
        return y.SecondarySpouseMonthlyAnnuity();
    if (CostIs(aField, "DiffMonthly"))
        return y.MonthlyDiff();
    if (CostIs(aField, "DiffAnnual"))
        return y.AnnualDiff();
    if (CostIs(aField, "DiffAccum"))
        return y.AccumDiff();
    if (CostIs(aField, "DiffAccumROR"))
        return y.AccumDiffROR();
    if (CostIs(aField, "PrimaryOptionName"))
        return GetPrimaryOptionName(cs);
    if (CostIs(aField, "SecondaryOptionName"))
        return GetFSecondaryOptionName(cs);
    if (CostIs(aField, "PersonName"))
        return PersonName(cs);
    if (CostIs(aField, "ColumnCount"))
        return ShowAccumDiffWithROR ? 10 : 9;
    return {};
}

QVariant TdmCostOfDBOptionPrint::OverviewValue(int aRecord, const QString& aField) const
{
    const TDBOverviewItems& data = FOverviewCalcs->Data();
    if (aRecord < 0 || aRecord >= data.Count())
        return {};
    const TDBOverviewItem& item = data.Items(aRecord);
    if (CostIs(aField, "Person"))
        return item.CS() == csSpouse ? 1 : 0;
    if (CostIs(aField, "Option"))
        return item.OptionName();
    if (CostIs(aField, "Descrip"))
        return item.Descrip();
    const auto value = [&item](int aColumn) -> QVariant {
        if (!item.Available(aColumn))
            return QStringLiteral("N/A");
        return item.Value(aColumn).ToDouble();
    };
    if (CostIs(aField, "Retire"))
        return value(TDBOverviewItem::colRetirement);
    if (CostIs(aField, "5Years"))
        return value(TDBOverviewItem::colYear5);
    if (CostIs(aField, "10Years"))
        return value(TDBOverviewItem::colYear10);
    if (CostIs(aField, "15Years"))
        return value(TDBOverviewItem::colYear15);
    if (CostIs(aField, "20Years"))
        return value(TDBOverviewItem::colYear20);
    if (CostIs(aField, "PlanName")) {
        const int index = item.CS() == csSpouse ? 1 : 0;
        if (index > FRC.HighCS())
            return {};
        TDBAccount* act = FRC.Persons(index).DBAct();
        return act && act->DBPlan() ? act->DBPlan()->PlanName : QString();
    }
    return {};
}
