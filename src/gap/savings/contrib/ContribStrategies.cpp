#include "gap/savings/contrib/ContribStrategies.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/EEContrib.h"
#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/CashContribDescription.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DCPlan.h"

#include <cmath>

namespace {

const QString kDelayYears = QStringLiteral("DelayYears");
const QString kContribMethod = QStringLiteral("ContribMethod");
const QString kContribPercent = QStringLiteral("ContributionPercent");
const QString kContribDollar = QStringLiteral("ContributionDollar");
const QString kIncMethod = QStringLiteral("IncMethod");
const QString kIncPercent = QStringLiteral("AnnualContribIncreasePercent");
const QString kIncDollar = QStringLiteral("AnnualContribIncreaseDollar");
const QString kIncPercentage = QStringLiteral("AnnualContribIncreasePercentage");
const QString kIncLimitMethod = QStringLiteral("IncLimitMethod");
const QString kIncYears = QStringLiteral("YearsToIncreaseContrib");
const QString kMaxIncValue = QStringLiteral("MaxIncValue");
const QString kHasContribLimit = QStringLiteral("HasContribLimit");
const QString kMaxContrib = QStringLiteral("MaxContrib");
const QString kMaxContribPercent = QStringLiteral("MaxContribPercent");

// The mutable parts of the three account kinds a strategy changes.
struct TCashParts
{
    TCashContribDepositInc* IncInfo = nullptr;
    TCustomContribConfig* Changes = nullptr;
    std::function<void(TRetireActDepMethod, double, Currency)> SetContrib;
};

TCashParts CashParts(TRetireAccount& aAct)
{
    TCashParts p;
    if (auto* dc = dynamic_cast<TDCAccount*>(&aAct)) {
        p.IncInfo = &dc->IncInfo();
        p.Changes = &dc->CustomContribChanges();
        p.SetContrib = [dc](TRetireActDepMethod m, double pct, Currency dollar) {
            dc->SetContribMethod(m);
            dc->SetElectivePercent(pct);
            dc->SetElectiveDollar(dollar);
        };
    } else if (auto* roth = dynamic_cast<TDCRothAccount*>(&aAct)) {
        p.IncInfo = &roth->IncInfo();
        p.Changes = &roth->CustomContribChanges();
        p.SetContrib = [roth](TRetireActDepMethod m, double pct, Currency dollar) {
            roth->SetContribMethod(m);
            roth->SetElectivePercent(pct);
            roth->SetElectiveDollar(dollar);
        };
    } else if (auto* sav = dynamic_cast<TSavingsAct*>(&aAct)) {
        p.IncInfo = &sav->IncInfo();
        p.Changes = &sav->CustomContribChanges();
        p.SetContrib = [sav](TRetireActDepMethod m, double pct, Currency dollar) {
            sav->SetDepType(m);
            sav->SetDepPercent(pct);
            sav->SetDepDollar(dollar);
        };
    }
    return p;
}

ICashAccount* CashOf(TRetireAccount* aAct) { return dynamic_cast<ICashAccount*>(aAct); }

template <class E>
E CheckedEnum(int aValue, int aHigh)
{
    return static_cast<E>(aValue < 0 || aValue > aHigh ? 0 : aValue);
}

} // namespace

Currency ContribActRetireBalance(TRetireAccount* aAct)
{
    if (!aAct)
        return {};
    if (auto* dc = dynamic_cast<TDCAccount*>(aAct))
        return dc->GetRetireActBalance();
    if (auto* cash = dynamic_cast<TCashValueAccount*>(aAct))
        return cash->RetireBalance();
    throw ERetireAccountError(QStringLiteral("unsupported class for retire balance: ") + aAct->GetClassName());
}

namespace {

// Any active account of the analysis by unique name.
TRetireAccount* FindAccountByName(const TRetireCalcs& aCalcs, const QString& aUniqueName)
{
    TRetireAccounts acts;
    aCalcs.RetireValues().GetAccounts(acts);
    return acts.FindByName(aUniqueName);
}

} // namespace

TCashActContribValues GetCashActContribValues(const TRetireAccount& aAccount)
{
    TCashContribDescripRec rec;
    FillCashContribDescripRec(aAccount, rec);
    TCashActContribValues v;
    v.DelayYears = rec.EventYears;
    v.ContribMethod = CheckedEnum<TRetireActDepMethod>(rec.ContribMethod, 2);
    v.ContribPercent = rec.PercentContrib;
    v.ContribDollar = rec.DollarContrib;
    v.IncMethod = CheckedEnum<TSavingsActDepIncMethod>(rec.IncMethod, 3);
    v.IncPercent = rec.IncPercent;
    v.IncDollar = rec.IncDollar;
    v.IncPercentage = rec.IncPercentage;
    v.IncLimitMethod = CheckedEnum<TSavingsActIncLimiitMethod>(rec.IncLimitMethod, 1);
    v.IncYears = rec.IncYears;
    v.MaxIncValue = rec.MaxIncValue;
    v.HasMaxContrib = rec.HasMaxContrib;
    v.MaxContrib = rec.MaxContrib;
    auto* act = const_cast<TRetireAccount*>(&aAccount);
    v.IsDCAccount = dynamic_cast<TDCAccount*>(act) != nullptr;
    v.PlanHasRoth = StrategyPlanHasRoth(act);
    if (TDCAccount* dc = StrategyDCAccount(act)) {
        if (v.PlanHasRoth)
            v.PreTaxPercentOfMax = dc->PreTaxPercentOfMax();
        if (v.IsDCAccount)
            v.OtherUsesMax = dc->RothAct().UsesMaxContribMethod();
        else
            v.OtherUsesMax = dc->UsesMaxContribMethod();
    }
    return v;
}

double GetContribIncreaseValue(const TCashActContribValues& aValues)
{
    if (aValues.IncMethod == sadimIncContribValue) {
        if (aValues.ContribMethod == radmPercentOfPay)
            return aValues.IncPercent;
        if (aValues.ContribMethod == radmDollar)
            return aValues.IncDollar;
        return 0;
    }
    return aValues.IncMethod == sadimIncContribPercent ? aValues.IncPercentage : 0;
}

bool IsContribCompareAccount(TRetireAccount* aAccount)
{
    if (!CashOf(aAccount) || dynamic_cast<TTSPBaseAccount*>(aAccount))
        return false;
    if (auto* dc = dynamic_cast<TDCAccount*>(aAccount))
        return dc->DCPlan() && dc->DCPlan()->EEContrib && dc->DCPlan()->EEContrib->AllowElective;
    if (auto* roth = dynamic_cast<TDCRothAccount*>(aAccount))
        return roth->Active();
    if (dynamic_cast<TSavingsAct*>(aAccount)) {
        const TBaseRetireFundTypeClass fund = aAccount->ContribInfo().FundClass();
        return !fund || fund->FundType() != dcftCashBalanceER;
    }
    return true;
}

void GetContribActs(const TRetireCalcs& aCalcs, TRetireAccounts& aActs)
{
    aActs.Clear();
    aCalcs.RetireValues().GetAccounts(aActs, [](TRetireAccount* a) { return IsContribCompareAccount(a); });
    aActs.SortByName();
}

TDCAccount* StrategyDCAccount(TRetireAccount* aAccount)
{
    if (auto* dc = dynamic_cast<TDCAccount*>(aAccount))
        return dc;
    if (auto* roth = dynamic_cast<TDCRothAccount*>(aAccount))
        return roth->DCAct();
    return nullptr;
}

bool StrategyPlanHasRoth(TRetireAccount* aAccount)
{
    TDCAccount* dc = StrategyDCAccount(aAccount);
    return dc && dc->DCPlan() && dc->DCPlan()->HasRothAct();
}

bool AllowsMaxContribMethod(TRetireAccount* aAccount)
{
    if (StrategyDCAccount(aAccount))
        return true;
    // A savings account has a maximum only through the limits of its fund type.
    return dynamic_cast<TSavingsAct*>(aAccount) && aAccount->ContribInfo().FundClass() != nullptr;
}

void ApplyStrategyValues(const TCashActContribValues& aValues, TRetireAccount& aTarget, const TRetireAccount& aCurrent)
{
    TCashParts parts = CashParts(aTarget);
    const auto* current = dynamic_cast<const ICashAccount*>(&aCurrent);
    if (!parts.IncInfo || !current)
        throw ERetireAccountError(QStringLiteral("Unable to access iCashAccount current contribution value"));
    const bool hadChanges = parts.Changes->Events().Count() > 0;
    parts.Changes->Events().Clear();
    TCashContribDepositInc* inc = parts.IncInfo;
    if (aValues.DelayYears > 0) {
        parts.IncInfo->SetMethod(sadimCustomize);
        parts.Changes->SetChangeEventType(ccetYears);
        TContribChangeEvent& event = parts.Changes->Events().Add();
        event.SetContribMethod(aValues.ContribMethod);
        if (aValues.ContribMethod == radmDollar)
            event.SetDollarContrib(aValues.ContribDollar);
        else
            event.SetPercentContrib(aValues.ContribPercent);
        event.SetYears(aValues.DelayYears);
        // Until the change the account contributes as it does today.
        parts.SetContrib(current->ContribMethod(), current->ContribPercent(), current->ContribDollar());
        inc = &event.IncInfo();
    } else {
        parts.SetContrib(aValues.ContribMethod, aValues.ContribPercent, aValues.ContribDollar);
    }
    inc->SetMethod(aValues.IncMethod);
    inc->SetIncLimitMethod(aValues.IncLimitMethod);
    inc->SetIncYears(aValues.IncYears);
    inc->SetMaxIncValue(aValues.MaxIncValue);
    inc->SetHasMaxContrib(aValues.HasMaxContrib);
    inc->SetMaxContrib(aValues.MaxContrib);
    const double step = GetContribIncreaseValue(aValues);
    if (aValues.IncMethod == sadimIncContribValue) {
        if (aValues.ContribMethod == radmPercentOfPay)
            inc->SetIncPercent(step);
        else if (aValues.ContribMethod == radmDollar)
            inc->SetIncDollar(Currency(step));
    } else if (aValues.IncMethod == sadimIncContribPercent) {
        inc->SetIncPercentage(step);
    }
    if (aValues.PlanHasRoth)
        if (TDCAccount* dc = StrategyDCAccount(&aTarget))
            dc->SetPreTaxPercentOfMax(aValues.PreTaxPercentOfMax);
    if (hadChanges || aValues.DelayYears > 0)
        aTarget.Invalidate();
}

TContribStrategies::TContribStrategies(TRetireCalcs& aCalcs, TMemIniFile& aSettings)
    : FCalcs(aCalcs), FSettings(aSettings)
{
    for (auto& copy : FCopies)
        copy = std::make_unique<TRetireCalcs>(true);
}

TContribStrategies::~TContribStrategies() = default;

TRetireCalcs& TContribStrategies::Analysis(int aStrategy) const
{
    return aStrategy <= 0 ? FCalcs : *FCopies[aStrategy >= 2 ? 1 : 0];
}

void TContribStrategies::CopyAnalyses()
{
    for (auto& copy : FCopies)
        copy->Assign(FCalcs);
}

TRetireAccount* TContribStrategies::FindAccount(int aStrategy, const QString& aUniqueName) const
{
    if (aUniqueName.isEmpty())
        return nullptr;
    TRetireAccounts acts;
    GetContribActs(Analysis(aStrategy), acts);
    for (TRetireAccount* a : acts)
        if (QString::compare(a->UniqueName(), aUniqueName, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QString TContribStrategies::AccountSection(const QString& aUniqueName)
{
    return ContribCompareSection + QLatin1Char('_') + aUniqueName;
}

QString TContribStrategies::StrategySectionName(const QString& aUniqueName, int aStrategy)
{
    return AccountSection(aUniqueName) + QLatin1Char('_') + QString::number(aStrategy);
}

int TContribStrategies::GetMaxScenario(const QString& aUniqueName, bool aPreparingPrint) const
{
    const int v = FSettings.ReadInteger(AccountSection(aUniqueName), QStringLiteral("MaxScenario"),
                                        aPreparingPrint ? 0 : 1);
    return v < 0 || v > 2 ? 1 : v;
}

void TContribStrategies::ApplyStored(const QString& aSection, const TRetireAccount& aCurrent, TRetireAccount& aTarget,
                                     int aStrategy)
{
    const TMemIniFile& ini = FSettings;
    TCashActContribValues v = GetCashActContribValues(aCurrent);
    v.DelayYears = ini.ReadFloat(aSection, kDelayYears, v.DelayYears);
    v.ContribMethod = CheckedEnum<TRetireActDepMethod>(ini.ReadInteger(aSection, kContribMethod, v.ContribMethod), 2);
    v.ContribPercent = ini.ReadFloat(aSection, kContribPercent, v.ContribPercent);
    v.ContribDollar = Currency(RoundToDecimals(ini.ReadFloat(aSection, kContribDollar, v.ContribDollar.ToDouble()), 4));
    v.IncMethod = CheckedEnum<TSavingsActDepIncMethod>(ini.ReadInteger(aSection, kIncMethod, v.IncMethod), 3);
    v.IncPercent = ini.ReadFloat(aSection, kIncPercent, v.IncPercent);
    v.IncDollar = ini.ReadFloat(aSection, kIncDollar, v.IncDollar);
    v.IncPercentage = ini.ReadFloat(aSection, kIncPercentage, v.IncPercentage);
    v.IncLimitMethod =
        CheckedEnum<TSavingsActIncLimiitMethod>(ini.ReadInteger(aSection, kIncLimitMethod, v.IncLimitMethod), 1);
    v.IncYears = ini.ReadInteger(aSection, kIncYears, v.IncYears);
    v.MaxIncValue = ini.ReadFloat(aSection, kMaxIncValue, v.MaxIncValue);
    v.HasMaxContrib = ini.ReadBool(aSection, kHasContribLimit, v.HasMaxContrib);
    v.MaxContrib = ini.ReadFloat(aSection, kMaxContrib, v.MaxContrib);
    if (TDCAccount* dc = StrategyDCAccount(&aTarget)) {
        dc->SetPreTaxPercentOfMax(100);
        v.PreTaxPercentOfMax = 100;
        if (dc->DCPlan() && dc->DCPlan()->HasRothAct()) {
            const QString dcSection = StrategySectionName(dc->UniqueName(), aStrategy);
            if (ini.ValueExists(dcSection, kMaxContribPercent))
                v.PreTaxPercentOfMax = ini.ReadFloat(dcSection, kMaxContribPercent, 100);
            dc->SetPreTaxPercentOfMax(v.PreTaxPercentOfMax);
        }
    }
    ApplyStrategyValues(v, aTarget, aCurrent);
}

void TContribStrategies::LoadStrategies()
{
    TRetireAccounts acts;
    GetContribActs(FCalcs, acts);
    for (TRetireAccount* act : acts) {
        const QString name = act->UniqueName();
        const int n = GetMaxScenario(name);
        for (int s = 1; s <= n; ++s) {
            const QString section = StrategySectionName(name, s);
            if (!FSettings.SectionExists(section))
                continue;
            // The section's values are the client's plans: only its name is traced.
            if (Trace::TraceLoggingOn())
                Trace::TraceMsg(QStringLiteral("Contrib Compare Values for ") + section);
            if (TRetireAccount* target = FindAccount(s, name))
                ApplyStored(section, *act, *target, s);
        }
    }
}

void TContribStrategies::SetStrategyValues(int aStrategy, const TCashActContribValues& aValues)
{
    TRetireAccount* current = Selected(0);
    TRetireAccount* target = Selected(aStrategy);
    if (!current || !target || aStrategy < 1)
        return;
    ApplyStrategyValues(aValues, *target, *current);
    if (TDCAccount* dc = StrategyDCAccount(target))
        dc->SetPreTaxPercentOfMax(aValues.DelayYears > 0 || aValues.PlanHasRoth ? aValues.PreTaxPercentOfMax : 100);
    Analysis(aStrategy).Invalidate();
    SaveStrategy(aStrategy);
}

void TContribStrategies::SaveActiveAccount()
{
    FSettings.WriteString(ContribCompareSection, QStringLiteral("ActiveAct"), FSelected);
    FSettings.WriteInteger(AccountSection(FSelected), QStringLiteral("MaxScenario"), FAltCount);
}

void TContribStrategies::SaveStrategy(int aStrategy)
{
    TRetireAccount* current = Selected(0);
    TRetireAccount* alt = Selected(aStrategy);
    if (!current || !alt || aStrategy < 1)
        return;
    const TCashActContribValues base = GetCashActContribValues(*current);
    const TCashActContribValues v = GetCashActContribValues(*alt);
    SaveActiveAccount();
    const QString section = StrategySectionName(FSelected, aStrategy);
    FSettings.EraseSection(section);
    const auto money = [](double a) { return Currency(a); };
    if (CurrencyDiffers(money(v.DelayYears), money(base.DelayYears)))
        FSettings.WriteFloat(section, kDelayYears, v.DelayYears);
    if (v.ContribMethod != base.ContribMethod)
        FSettings.WriteInteger(section, kContribMethod, v.ContribMethod);
    if (FloatDiffers(v.ContribPercent, base.ContribPercent))
        FSettings.WriteFloat(section, kContribPercent, v.ContribPercent);
    if (CurrencyDiffers(v.ContribDollar, base.ContribDollar))
        FSettings.WriteFloat(section, kContribDollar, v.ContribDollar.ToDouble());
    if (v.IncMethod != base.IncMethod)
        FSettings.WriteInteger(section, kIncMethod, v.IncMethod);
    if (v.IncMethod == sadimIncContribValue && v.ContribMethod == radmPercentOfPay) {
        if (FloatDiffers(v.IncPercent, base.IncPercent))
            FSettings.WriteFloat(section, kIncPercent, v.IncPercent);
    } else if (v.IncMethod == sadimIncContribValue && v.ContribMethod == radmDollar) {
        if (CurrencyDiffers(money(v.IncDollar), money(base.IncDollar)))
            FSettings.WriteFloat(section, kIncDollar, v.IncDollar);
    } else if (v.IncMethod == sadimIncContribPercent) {
        if (CurrencyDiffers(money(v.IncPercentage), money(base.IncPercentage)))
            FSettings.WriteFloat(section, kIncPercentage, v.IncPercentage);
    }
    if (v.IncLimitMethod != base.IncLimitMethod)
        FSettings.WriteInteger(section, kIncLimitMethod, v.IncLimitMethod);
    if (v.IncYears != base.IncYears)
        FSettings.WriteInteger(section, kIncYears, v.IncYears);
    if (FloatDiffers(v.MaxIncValue, base.MaxIncValue))
        FSettings.WriteFloat(section, kMaxIncValue, v.MaxIncValue);
    if (v.HasMaxContrib != base.HasMaxContrib)
        FSettings.WriteBool(section, kHasContribLimit, v.HasMaxContrib);
    if (FloatDiffers(v.MaxContrib, base.MaxContrib))
        FSettings.WriteFloat(section, kMaxContrib, v.MaxContrib);

    TDCAccount* altDC = StrategyDCAccount(alt);
    TDCAccount* curDC = StrategyDCAccount(current);
    if (altDC && curDC && altDC->DCPlan() && altDC->DCPlan()->HasRothAct()) {
        const QString dcSection = StrategySectionName(altDC->UniqueName(), aStrategy);
        if (FloatDiffers(altDC->PreTaxPercentOfMax(), curDC->PreTaxPercentOfMax()))
            FSettings.WriteFloat(dcSection, kMaxContribPercent, altDC->PreTaxPercentOfMax());
        else if (FSettings.ValueExists(dcSection, kMaxContribPercent))
            FSettings.DeleteKey(dcSection, kMaxContribPercent);
    }
}

void TContribStrategies::RemoveStrategy(int aStrategy)
{
    if (FAltCount == 0)
        return;
    if (aStrategy == 1 && FAltCount == 2) {
        // The third takes the second's place with all its values.
        if (TRetireAccount* third = Selected(2)) {
            TCashActContribValues v = GetCashActContribValues(*third);
            if (TDCAccount* dc = StrategyDCAccount(third))
                v.PreTaxPercentOfMax = dc->PreTaxPercentOfMax();
            TRetireAccount* current = Selected(0);
            TRetireAccount* second = Selected(1);
            if (current && second) {
                ApplyStrategyValues(v, *second, *current);
                if (TDCAccount* dc = StrategyDCAccount(second))
                    dc->SetPreTaxPercentOfMax(v.PreTaxPercentOfMax);
                Analysis(1).Invalidate();
            }
        }
        FSettings.EraseSection(StrategySectionName(FSelected, 2));
        SaveStrategy(1);
    } else if (aStrategy == FAltCount) {
        FSettings.EraseSection(StrategySectionName(FSelected, aStrategy));
    }
    --FAltCount;
    SaveActiveAccount();
}

void TContribStrategies::AdoptStrategy(int aStrategy)
{
    if (aStrategy < 1 || aStrategy > FAltCount)
        return;
    TRetireAccount* alt = Selected(aStrategy);
    TRetireAccount* current = Selected(0);
    if (!alt || !current)
        return;
    // The current contribution a delay keeps is the adopted strategy's own until its change.
    const auto adoptWithBase = [](TRetireAccount& aFrom, TRetireAccount& aTo) {
        TCashActContribValues v = GetCashActContribValues(aFrom);
        ApplyStrategyValues(v, aTo, aFrom);
        aTo.Invalidate();
    };
    adoptWithBase(*alt, *current);
    if (auto* roth = dynamic_cast<TDCRothAccount*>(alt)) {
        if (roth->DCAct())
            if (TRetireAccount* curDC = FindAccountByName(FCalcs, roth->DCAct()->UniqueName()))
                adoptWithBase(*roth->DCAct(), *curDC);
    } else if (auto* dc = dynamic_cast<TDCAccount*>(alt); dc && dc->DCPlan() && dc->DCPlan()->HasRothAct()) {
        if (TRetireAccount* curRoth = FindAccountByName(FCalcs, dc->RothAct().UniqueName()))
            adoptWithBase(dc->RothAct(), *curRoth);
    }
    if (OnAdopted)
        OnAdopted(dynamic_cast<TSavingsAct*>(current) ? current->UniqueName() : QString());
    FCalcs.RetireValues().Invalidate();
    if (aStrategy == 2)
        RemoveStrategy(2);
}

TRetireTaxSavingsMethod ContribSavingsMethod(const TRetireCalcs& aCalcs)
{
    return aCalcs.Settings().TaxMethod() == rtmNone ? rtsmNoTaxes : rtsmPreTaxMoney;
}

TContribCompareValues TContribStrategies::CompareValues(int aStrategy, int aPerson)
{
    TContribCompareValues r;
    TRetireCalcs& calcs = Analysis(aStrategy);
    TRetireSavingValues& values = calcs.RetireValues();
    if (calcs.Dirty() || values.Dirty())
        calcs.Calculate();
    TRetireAccount* act = Selected(aStrategy);
    r.Description = GetCashAccountContribDescription(act);
    r.RetireBalance = ContribActRetireBalance(act);
    if (aStrategy > 0)
        r.ChangeInRetireBalance = r.RetireBalance - ContribActRetireBalance(Selected(0));
    r.AddMonthlySavings =
        values.CalcMonthlySavingsNeeded(aPerson, ContribSavingsMethod(calcs), 0, TRetireSavingValues::NoBracket);
    r.PercentFunded = values.Averages().PercentFunded();
    if (act) {
        if (!act->HasPerson() || !act->Person())
            throw ERetireAccountError(Format(QStringLiteral("Unable to find owner of %s account"), {act->GetClassName()}));
        r.BalanceAtLifeExpect = act->BalanceForDate(true, act->Person()->RetireLifeExpectDate());
    }
    r.AllBalancesAtLifeExpect = values.BalanceAtEnd();
    return r;
}
