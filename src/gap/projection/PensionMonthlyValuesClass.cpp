#include "gap/projection/PensionMonthlyValuesClass.h"

#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "model/accountbase/RetireAccount.h"

#include <cmath>

QVariant TRetireGridValueBase::GetValue(int aIndex) const
{
    if (!FRetireValues || aIndex < 0 || aIndex >= FRetireValues->Count())
        return QStringLiteral("%1 [index: %2]").arg(Label()).arg(aIndex);
    return PeriodValue((*FRetireValues)[aIndex]);
}

void TRetireGridValueBase::Init(const TRetireGridBaseColumns& aClms)
{
    FIndex = aClms.IndexOf(this);
}

QVariant TRetireGridValueBase::Money(Currency aValue)
{
    return aValue == Currency() ? QVariant() : QVariant::fromValue(aValue);
}

QVariant TRetireGridHeaderYear::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return aPeriod.Year();
}

QVariant TRetireGridHeaderDate::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return aPeriod.Date();
}

TRetireGridHeaderBaseAge::TRetireGridHeaderBaseAge(TRetireValuesTimePeriods* aValues,
                                                   TRetireLifeExpectAgeFunction aSpouseLifeExpectFunc,
                                                   TRetireLifeExpectAgeFunction aClientLifeExpectFunc, int aSigDigits)
    : TRetireGridBaseHeader(aValues),
      FAgeFormat(QStringLiteral("%.%1f").arg(aSigDigits)),
      FMultiplier(static_cast<int>(std::pow(10.0, aSigDigits))),
      FClientLifeExpectFunc(std::move(aClientLifeExpectFunc)),
      FSpouseLifeExpectFunc(std::move(aSpouseLifeExpectFunc))
{
    FDivider = 1.0 / FMultiplier;
}

void TRetireGridHeaderBaseAge::Init(const TRetireGridBaseColumns& aClms)
{
    TRetireGridBaseHeader::Init(aClms);
    FMaxClientAge = FClientLifeExpectFunc ? FClientLifeExpectFunc() : 0;
    FMaxSpouseAge = FSpouseLifeExpectFunc ? FSpouseLifeExpectFunc() : 0;
}

QString TRetireGridHeaderBaseAge::AgeText(double aAge, double aMaxAge, bool aAlive) const
{
    if (aAge > 0 && (aMaxAge == 0 || aAge <= aMaxAge || aAlive)) {
        const double shown = std::trunc(aAge * FMultiplier) * FDivider;
        const int decimals = static_cast<int>(std::lround(std::log10(static_cast<double>(FMultiplier))));
        return QString::number(shown, 'f', decimals);
    }
    return QStringLiteral("--");
}

QVariant TRetireGridHeaderClientAge::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return AgeText(aPeriod.Age(csClient), FMaxClientAge, aPeriod.Alive(csClient));
}

QVariant TRetireGridHeaderSpouseAge::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return AgeText(aPeriod.Age(csSpouse), FMaxSpouseAge, aPeriod.Alive(csSpouse));
}

QVariant TRetireGridHeaderClientSpouseAge::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return QStringLiteral("%1/%2").arg(AgeText(aPeriod.Age(csClient), FMaxClientAge, aPeriod.Alive(csClient)),
                                       AgeText(aPeriod.Age(csSpouse), FMaxSpouseAge, aPeriod.Alive(csSpouse)));
}

QVariant TRetireGridHeaderClientNeed::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.Need(csClient));
}

QVariant TRetireGridHeaderSpouseNeed::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.Need(csSpouse));
}

QVariant TRetireGridHeaderTotalNeedWithoutExcess::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    Currency need = aPeriod.TotalNeed();
    if (!FIncludeSepcailExpesnes)
        need -= aPeriod.CustomExpenses().TotalExpense();
    return Money(need);
}

QVariant TRetireGridHeaderTotalCustomExpenses::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.CustomExpenses().TotalExpense());
}

QVariant TRetireGridHeaderCustomExpense::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.CustomExpenses().GetByID(FID));
}

void TRetireGridBaseActIncome::AfterConstruction()
{
    AssingDefaultIncomes();
    IncludeExcessIncome = true;
    TaxType = rittAfterTax;
}

QString TRetireGridBaseActIncome::Label() const
{
    return QStringLiteral("Act Income (%1; Class: %2)").arg(FAct ? FAct->Name() : QString(), ClassName());
}

QVariant TRetireGridBaseActIncome::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.IncomeByAccount(FAct, IncludeTypes, ExcludeTypes, TaxType, IncludeExcessIncome));
}

void TRetireGridActIncome::AssingDefaultIncomes()
{
    IncludeTypes = {};
    ExcludeTypes = TRetireAccountRequestTypeSet{rartTransfer};
}

TGridActIncomeType TRetireGridActIncome::IncomeType() const
{
    const TRetireAccountRequestTypeSet tx{rartTransfer};
    if (IncludeTypes.IsEmpty() && ExcludeTypes == tx)
        return gaitIncome;
    if (IncludeTypes.IsEmpty() && ExcludeTypes.IsEmpty())
        return gaitIncomeAndTx;
    if (IncludeTypes == tx && ExcludeTypes.IsEmpty())
        return gaitTxOnly;
    return gaitCustom;
}

void TRetireGridActIncome::SetIncomeType(TGridActIncomeType aValue)
{
    const TRetireAccountRequestTypeSet tx{rartTransfer};
    switch (aValue) {
    case gaitIncome: IncludeTypes = {}; ExcludeTypes = tx; break;
    case gaitIncomeAndTx: IncludeTypes = {}; ExcludeTypes = {}; break;
    case gaitTxOnly: IncludeTypes = tx; ExcludeTypes = {}; break;
    case gaitCustom: break;
    }
}

void TRetireGridActRequestIncome::AssingDefaultIncomes()
{
    IncludeTypes = TRetireAccountRequestTypeSet{rartRequired};
    ExcludeTypes = {};
}

void TRetireGridActNonRequestIncome::AssingDefaultIncomes()
{
    IncludeTypes = {};
    ExcludeTypes = TRetireAccountRequestTypeSet{rartRequired};
}

QString TRetireGridActBalance::Label() const
{
    return QStringLiteral("Balance (%1)").arg(FAct ? FAct->Name() : QString());
}

QVariant TRetireGridActBalance::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.BalanceByAccount(FAct));
}

QVariant TRetireGridSideFundIncome::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.GetSideFundIncome(TaxType));
}

QVariant TRetireGridSideFundBalance::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.SideFundBalance());
}

QVariant TRetireGridTotalIncome::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.IncomeByAccountType(TRetireAccountTypeSet{}, IncludeTypes, ExcludeTypes, TaxType,
                                             IncludeExcessIncome));
}

QVariant TRetireGridTotalTaxesPaid::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.TaxesPaid());
}

QVariant TRetireGridIgnoredIncome::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.IgnoredIncome());
}

QVariant TRetireGridShortfall::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return Money(aPeriod.Shortfall());
}

QVariant TRetireGridPercentTaxed::PeriodValue(const TRetireValuesTimePeriod& aPeriod) const
{
    return aPeriod.PercentTaxed();
}

int TRetireGridBaseColumns::IndexOf(const TRetireGridValueBase* aColumn) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == aColumn)
            return static_cast<int>(i);
    return -1;
}

TRetireValuesTimePeriods* TRetireGridBaseColumns::Values() const
{
    return FItems.empty() ? nullptr : FItems.front()->RetireValues();
}

void TRetireGridBaseColumns::SetValues(TRetireValuesTimePeriods* aValues)
{
    for (auto& c : FItems)
        c->SetRetireValues(aValues);
}

void TRetireGridBaseColumns::SetTaxType(TRetireIncomeTaxType aValue)
{
    for (auto& c : FItems) {
        if (auto* income = dynamic_cast<TRetireGridBaseActIncome*>(c.get()))
            income->TaxType = aValue;
        else if (auto* side = dynamic_cast<TRetireGridSideFundIncome*>(c.get()))
            side->TaxType = aValue;
    }
}

void TRetireGridBaseColumns::Init1()
{
    for (auto& c : FItems)
        c->Init(*this);
}
