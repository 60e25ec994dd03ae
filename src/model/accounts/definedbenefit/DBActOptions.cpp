#include "model/accounts/definedbenefit/DBActOptions.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accountbase/RetirePersonBase.h"
#include "model/accounts/definedbenefit/DBRounding.h"
#include "model/plans/definitions/DBPlan.h"

#include "platform/script/Scripter.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

// ---- base option ------------------------------------------------------------------

TDBActBaseOption::TDBActBaseOption(TDBAccount* aAccount, TDBPlanBaseOption* aPlanOption, TChangeEvent aOnChange)
    : FAccount(aAccount), FPlanOption(aPlanOption), FPlanAlternative(dynamic_cast<const TDBPlanOption*>(aPlanOption)),
      FOnChange(std::move(aOnChange)), FMonthlyValues(aAccount)
{
    if (FPlanAlternative && FPlanAlternative->EditSpousePercent)
        SpousePercentField = FPlanAlternative->SpousePercent;
}

TDBActBaseOption::~TDBActBaseOption() = default;

QString TDBActBaseOption::Name() const { return FPlanOption ? FPlanOption->Name : QString(); }
QString TDBActBaseOption::ShortName() const { return FPlanOption ? FPlanOption->ShortName : QString(); }
QString TDBActBaseOption::DescriptionTxt() const { return FPlanOption ? FPlanOption->DescriptionTxt() : QString(); }

void TDBActBaseOption::Fire()
{
    if (FOnChange)
        FOnChange(*this);
}

void TDBActBaseOption::Refresh()
{
    if (FAccount)
        FAccount->CalcIfDirty();
}

TDBActBaseOption* TDBActBaseOption::Primary() const
{
    return FAccount ? FAccount->PrimaryOption() : nullptr;
}

void TDBActBaseOption::RunDefinedScript(int aProc)
{
    TScriptedVariables none;
    FPlanOption->ExecScriptMethod(aProc, none, [this](void*, const QString&, bool& aRaise) {
        aRaise = false;
        FScriptError = true;
    });
    if (FPlanOption->ScriptErrorOccurred || !FPlanOption->ScriptErrorMsg.isEmpty()) {
        FScriptError = true;
        if (FAccount)
            FAccount->Errors().Add(rmtError, FPlanOption->Plan() ? FPlanOption->Plan()->PlanName : QString(),
                                   FPlanOption->ScriptErrorMsg);
    }
}

bool TDBActBaseOption::Customized() const
{
    if (!PercentAuto || !MonthlyAuto || !ClientValueAuto || !ClientPercentAuto)
        return true;
    if (!CalcSpouseDollar)
        return !SpouseDollarEditable();
    if (!CalcSpousePercent)
        return !SpousePercentEditable();
    return false;
}

int TDBActBaseOption::CustomizationFlags() const
{
    int flags = 0;
    if (!PercentAuto)
        flags |= 1;
    if (!MonthlyAuto)
        flags |= 2;
    if (!ClientValueAuto)
        flags |= 4;
    if (!ClientPercentAuto)
        flags |= 8;
    if (!CalcSpouseDollar)
        flags |= 16;
    if (!CalcSpousePercent)
        flags |= 32;
    return flags;
}

int TDBActBaseOption::CustomizedValues() const
{
    int bits = 0;
    if (!MonthlyAuto)
        bits |= 1;
    if (!PercentAuto)
        bits |= 2;
    if (!ClientValueAuto)
        bits |= 4;
    if (!ClientPercentAuto)
        bits |= 8;
    if (!CalcSpouseDollar)
        bits |= 16;
    if (!CalcSpousePercent)
        bits |= 32;
    return bits;
}

void TDBActBaseOption::ClearCustomization()
{
    MonthlyAuto = true;
    ClientValueAuto = true;
    ClientPercentAuto = true;
    CalcSpouseDollar = true;
    const auto* opt = FPlanAlternative;
    CalcSpousePercent = !(opt && opt->EditSpousePercent);
}

void TDBActBaseOption::Calculate()
{
    FMonthlyValues.Clear();
    IniScirpting();
    FTotalRetireDist = Currency();
}

bool TDBActBaseOption::ScriptInitialized() const
{
    return FPlanOption && FPlanOption->ScripterInitialized();
}

void TDBActBaseOption::IniScirpting()
{
    if (!FPlanOption || !FPlanOption->Scripted)
        return;
    const bool ready = FPlanOption->ScripterInitialized();
    TScripter& s = FPlanOption->InitScripter();
    // The classes come from the script libraries; without them the names are nil.
    TRetirePersonBase* person = FAccount ? FAccount->Person() : nullptr;
    TScriptClass* personClass = person ? s.ClassOfType(std::type_index(typeid(*person))) : nullptr;
    if (!personClass)
        personClass = s.ClassOfType(std::type_index(typeid(TRetirePersonBase)));
    TScriptClass* optionClass = s.ClassOfType(std::type_index(typeid(*this)));
    if (!optionClass)
        optionClass = s.ClassOfType(std::type_index(typeid(TDBActBaseOption)));
    s.AddObject(QString(STR_SCRIPT_PERSON), personClass ? person : nullptr, personClass);
    s.AddObject(QStringLiteral("Option"), optionClass ? this : nullptr, optionClass);
    if (!ready) {
        auto onError = [this](void*, const QString&, bool& aRaise) {
            aRaise = false;
            FScriptError = true;
        };
        try {
            FPlanOption->Compile(onError);
            if (s.IsCompiled())
                s.Execute();
        } catch (const EScriptError&) {
            // A stopped script ends its set-up; what it recorded is reported below.
        }
    }
    if (!ready && FPlanOption->ScriptErrorOccurred) {
        FScriptError = true;
        if (FAccount)
            FAccount->Errors().Add(rmtError, FPlanOption->Plan() ? FPlanOption->Plan()->PlanName : QString(),
                                   FPlanOption->ScriptErrorMsg);
    }
}

void TDBActBaseOption::AssignTo(TDBActBaseOption& aDest) const
{
    if (&aDest == this)
        return;
    aDest.FAnnualIncomes.Assign(FAnnualIncomes);
    aDest.MonthlyAuto = MonthlyAuto;
    aDest.ClientValueAuto = ClientValueAuto;
    aDest.ClientPercentAuto = ClientPercentAuto;
    aDest.CalcSpouseDollar = CalcSpouseDollar;
    aDest.PercentFraction = PercentFraction;
    aDest.FMonthlyValue = FMonthlyValue;
    aDest.FClientValue = FClientValue;
    aDest.UserClientPercent = UserClientPercent;
    aDest.CalcSpousePercent = CalcSpousePercent;
    aDest.SpousePercentField = SpousePercentField;
    aDest.SpouseValueCalc = SpouseValueCalc;
    aDest.SpouseValueUser = SpouseValueUser;
    aDest.FMonthlyValues.Assign(FMonthlyValues);
    aDest.FMinActDist = FMinActDist;
    aDest.FTotalRetireDist = FTotalRetireDist;
}

Currency TDBActBaseOption::MonthlyValue() { Refresh(); return FMonthlyValue; }
Currency TDBActBaseOption::ClientValue() { Refresh(); return FClientValue; }
Currency TDBActBaseOption::SpouseValue() { Refresh(); return CalcSpouseDollar ? SpouseValueCalc : SpouseValueUser; }
Currency TDBActBaseOption::PreDivorceReductMonthlyValue() { Refresh(); return FPreDivorceValue; }
Currency TDBActBaseOption::MonthlyDivorceReduct() { Refresh(); return FDivorceReduct; }

Currency TDBActBaseOption::MonthlyCost()
{
    TDBActBaseOption* primary = Primary();
    return (primary ? primary->MonthlyValue() : Currency()) - MonthlyValue();
}

void TDBActBaseOption::SetAnnualValue(Currency aValue) { SetMonthlyValue(DBRound::Cents(aValue.ToExtended() / 12)); }

bool TDBActBaseOption::IsHighestMonthlyValue()
{
    const Currency mine = MonthlyValue();
    const TDBActBaseOptions& all = FAccount->Options();
    for (int i = 0; i < all.Count(); ++i)
        if (all.Items(i).MonthlyValue() > mine)
            return false;
    return true;
}

void TDBActBaseOption::SetMinActDist(Currency aValue)
{
    if (!RunningScript())
        throw ERetirePlanException(
            QStringLiteral("Unable to set Option's Minimum Accuont Distribution value.  Script is not running"));
    FMinActDist = DBRound::Cents(aValue);
}

Currency TDBActBaseOption::DivorceReduction(Currency aAmount) const
{
    const TDBAccount& a = *FAccount;
    switch (a.DivorceReduceMethod()) {
    case 1:
        return DBRound::Cents(aAmount.ToExtended() * a.DivorceReduceFraction());
    case 2:
        return std::min(aAmount, a.DivorceReduceDollar());
    case 3: {
        const double yos = a.CreditingYOS();
        if (yos <= 0)
            return Currency();
        return DBRound::Cents(aAmount.ToExtended() * a.DivorceReduceFraction() * std::min(1.0, a.DivorceReduceYOS() / yos));
    }
    default:
        return Currency();
    }
}

void TDBActBaseOption::SetMonthlyValue(Currency aValue)
{
    if (!MonthlyAuto && FAccount->RunningScript())
        return;
    FMonthlyValue = std::max(DBRound::Cents(aValue), Currency());
    FPreDivorceValue = FMonthlyValue;
    if (FAccount->Calculating()) {
        const int proc = FPlanOption ? FPlanOption->ActiveProc() : 0;
        if (proc != dbospCalcMonthlyDollar && proc != dbospAfterCalcOption) {
            RunScript(dbospAfterCalcMonthly);
            CalcClientSpouseValues();
        }
    } else if (!RunningScript()) {
        PercentAuto = true;
        MonthlyAuto = false;
        Fire();
    }
}

void TDBActBaseOption::SetClientValue(Currency aValue)
{
    const bool scripting = RunningScript() || FAccount->RunningScript();
    if (!scripting) {
        ClientValueAuto = false;
        ClientPercentAuto = true;
    }
    FClientValue = aValue;
    if (!scripting)
        Fire();
}

void TDBActBaseOption::SetClientPercent(double aValue)
{
    const bool optionScript = RunningScript();
    if (!optionScript && !FAccount->Loading()) {
        ClientPercentAuto = false;
        ClientValueAuto = true;
    }
    if (optionScript)
        ScriptClientPercent = aValue;
    else
        UserClientPercent = aValue;
    if (!optionScript)
        Fire();
}

double TDBActBaseOption::ClientPercent()
{
    if (!ClientPercentAuto)
        return UserClientPercent;
    if (HasScript(dbospCalcClientPercent) || HasScript(dbospCalcClientDollar))
        return ScriptClientPercent;
    if (IsPrimary())
        return 100;
    if (ClientValueAuto) {
        if (const auto* opt = FPlanAlternative)
            return opt->ClientPercent;
        return 100;
    }
    const Currency monthly = MonthlyValue();
    return monthly > Currency() ? DBRound::To(static_cast<double>(ClientValue() / monthly) * 100, 4) : 0.0;
}

double TDBActBaseOption::SpousePercent()
{
    if (!CalcSpousePercent)
        return SpousePercentField;
    if (!RunningScript())
        RunScript(dbospCalcSpousePercent);
    if (CalcSpouseDollar)
        return FPlanOption ? FPlanOption->SpousePercent : 0.0;
    return SpousePercentField;
}

void TDBActBaseOption::SetSpousePercent(QString& aError, double aPercent)
{
    aError.clear();
    if (RunningScript()) {
        if (CalcSpousePercent && FPlanOption)
            FPlanOption->SpousePercent = aPercent;
        else
            SpousePercentField = aPercent;
        return;
    }
    if (HasScript(dbospCalcSpouseDollar) || HasScript(dbospCalcSpousePercent))
        throw ERetirePlanException(QStringLiteral("%1: %2: Setting spouse percent is scripted and cannot be assigned.")
                                       .arg(FPlanOption->Plan() ? FPlanOption->Plan()->PlanName : QString(), Name()));
    CalcSpousePercent = false;
    CalcSpouseDollar = true;
    if (const auto* opt = FPlanAlternative; opt && opt->Scripted) {
        if (aPercent > opt->MaxCustomSpousePercent) {
            aPercent = opt->MaxCustomSpousePercent;
            aError = QStringLiteral("The spouse's percent is above the maximum allowed value of %1. The percentage has "
                                    "been set to the maximum value.")
                         .arg(TrimmedPercent(opt->MaxCustomSpousePercent, 4));
        } else if (aPercent < opt->MinCustomSpousePercent) {
            aPercent = opt->MinCustomSpousePercent;
            aError = QStringLiteral("The spouse's percent is below the minimum allowed value of %1. The percentage has "
                                    "been set to the minimum value.")
                         .arg(TrimmedPercent(opt->MinCustomSpousePercent, 4));
        }
    }
    SpousePercentField = aPercent;
    Fire();
}

void TDBActBaseOption::SetSpouseDollar(QString& aError, Currency aAmount)
{
    aError.clear();
    if (RunningScript()) {
        SpouseValueCalc = aAmount;
        return;
    }
    if (HasScript(dbospCalcSpouseDollar) || HasScript(dbospCalcSpousePercent))
        throw ERetirePlanException(QStringLiteral("%1: %2: Setting spouse dollar is scripted and cannot be assigned.")
                                       .arg(FPlanOption->Plan() ? FPlanOption->Plan()->PlanName : QString(), Name()));
    CalcSpousePercent = true;
    CalcSpouseDollar = false;
    const auto* opt = FPlanAlternative;
    TDBActBaseOption* base = opt && opt->SpousePercentMethod == 1 && Primary() ? Primary() : this;
    const Currency baseValue = base->FMonthlyValue;
    if (baseValue > Currency()) {
        const double minPct = opt ? opt->MinCustomSpousePercent : 0;
        const double maxPct = opt ? opt->MaxCustomSpousePercent : 0;
        const Currency minimum = DBRound::Cents(baseValue.ToExtended() * minPct / 100);
        const Currency maximum = DBRound::Cents(baseValue.ToExtended() * maxPct / 100);
        if (maximum > minimum && maximum > Currency() && aAmount > maximum) {
            aAmount = maximum;
            aError = QStringLiteral("The spouse's income is above the maximum values of %1 (%2 of %3's income). The "
                                    "income has been set to the maximum value.")
                         .arg(Format(QStringLiteral("%.0m"), {maximum.ToDouble()}), TrimmedPercent(maxPct, 4), base->Name());
        } else if (aAmount < minimum) {
            aAmount = minimum;
            aError = QStringLiteral("The spouse's income is below the minimum allowed value of %1. The income has been "
                                    "set to the minimum value.")
                         .arg(Format(QStringLiteral("%.0m"), {minimum.ToDouble()}));
        }
    } else {
        aAmount = Currency();
    }
    SpouseValueUser = aAmount;
    Fire();
}

Currency TDBActBaseOption::GetClientValueFromBothValue(Currency aAmount)
{
    const double pct = ClientPercent();
    if (pct < 0)
        return Primary() ? Primary()->FMonthlyValue : aAmount;
    return Currency(static_cast<long double>(pct) / 100.0L * aAmount.ToExtended());
}

Currency TDBActBaseOption::GetSpouseValueFromBothValue(Currency aAmount)
{
    const double pct = SpousePercent();
    if (pct < 0)
        return Primary() ? Primary()->FMonthlyValue : aAmount;
    return DBRound::Cents(static_cast<long double>(pct) * aAmount.ToExtended() / 100.0L);
}

QString TDBActBaseOption::ClientPercentStr(const QString& aFormat)
{
    const double pct = IsPrimary() ? 100.0 : ClientPercent();
    if (pct < 0) {
        const TDBPlan* plan = FAccount->DBPlan();
        return plan && plan->Options ? plan->Options->PopupText() : QString();
    }
    return Format(aFormat, {pct});
}

QString TDBActBaseOption::SpousePercentStr(const QString& aFormat)
{
    const double pct = SpousePercent();
    if (pct < 0) {
        const TDBPlan* plan = FAccount->DBPlan();
        return plan && plan->Options ? plan->Options->PopupText() : QString();
    }
    return Format(aFormat, {pct});
}

Currency TDBActBaseOption::MonthlyIncome(TRetireLivingStatus aStatus)
{
    switch (aStatus) {
    case rlsClientAlone:
        return ClientValue();
    case rlsSpouseAlone:
        return SpouseValue();
    default:
        return MonthlyValue();
    }
}

void TDBActBaseOption::UpdateAnnualValues()
{
    FAnnualIncomes.Clear();
    for (int i = 1; i < FMonthlyValues.Count(); ++i) {
        const double amount = FMonthlyValues.Items(i).TotalDist().ToDouble();
        if ((i - 1) % 12 == 0)
            FAnnualIncomes.Add(amount);
        else
            FAnnualIncomes.Items(FAnnualIncomes.Count() - 1).Add(amount);
    }
}

// ---- primary option ---------------------------------------------------------------

TDBActPrimaryOption::TDBActPrimaryOption(TDBAccount* aAccount, TPrimaryOption* aPlanOption, TChangeEvent aOnChange)
    : TDBActBaseOption(aAccount, aPlanOption, std::move(aOnChange))
{
}

TPrimaryOption* TDBActPrimaryOption::PlanPrimary() const { return static_cast<TPrimaryOption*>(FPlanOption); }

void TDBActPrimaryOption::SetPercentOfPrimary(double)
{
    throw ERetirePlanException(QStringLiteral("unable to set primary options percent of primary"));
}

void TDBActPrimaryOption::Calculate()
{
    if (!FAccount->Calculating()) {
        FAccount->Calculate();
        return;
    }
    TDBActBaseOption::Calculate();
    if (MonthlyAuto) {
        Currency preDivorce;
        if (HasScript(dbospCalcMonthlyDollar)) {
            FMonthlyValue = Currency();
            RunScript(dbospCalcMonthlyDollar);
            if (FMonthlyValue > Currency())
                preDivorce = FMonthlyValue;
        } else if (FAccount->RetireAllowed()) {
            preDivorce = DBRound::Cents((FAccount->PrePenaltyValueRaw() - FAccount->EarlyRetire().PenaltyValue()).ToExtended() / 12);
        }
        FPreDivorceValue = preDivorce;
        FDivorceReduct = DivorceReduction(preDivorce);
        FMonthlyValue = preDivorce - FDivorceReduct;
    } else {
        FDivorceReduct = Currency();
        FPreDivorceValue = FMonthlyValue;
    }
    if (!RunningScript())
        RunScript(dbospAfterCalcMonthly);
    RunScript(dbospCalcMinActDist);
    const TDBCrediting* crediting = FAccount->ActiveCrediting();
    if (crediting && crediting->MaxAnnualBenefitDollar > Currency() && FMonthlyValue * 12 > crediting->MaxAnnualBenefitDollar) {
        FAccount->AddCustomNotation(
            DB_NOTE_MAX_DOLLAR_VALUE,
            QStringLiteral("The calculated annual value (%1) exceeds the annual maximum dollar limit (%2).  The income has "
                           "been set to the maximum monthly value.")
                .arg(Format(QStringLiteral("%.0m"), {(FMonthlyValue * 12).ToDouble()}),
                     Format(QStringLiteral("%.0m"), {crediting->MaxAnnualBenefitDollar.ToDouble()})));
        FMonthlyValue = DBRound::Cents(crediting->MaxAnnualBenefitDollar.ToExtended() / 12);
    }
    CalcClientSpouseValues();
    RunScript(dbospAfterCalcOption);
}

void TDBActPrimaryOption::CalcClientSpouseValues()
{
    FClientValue = FMonthlyValue;
    RunScript(dbospCalcSpousePercent);
    const TPrimaryOption* plan = PlanPrimary();
    if (CalcSpouseDollar && CalcSpousePercent)
        SpouseValueCalc = plan && plan->SpouseHasPercent()
                              ? DBRound::Cents(static_cast<long double>(SpousePercent()) * 0.01L * FMonthlyValue.ToExtended())
                              : Currency();
    else if (CalcSpouseDollar)
        SpouseValueCalc = DBRound::Cents(static_cast<long double>(SpousePercentField) * 0.01L * FMonthlyValue.ToExtended());
    else
        SpousePercentField = FMonthlyValue > Currency() ? static_cast<double>(SpouseValueUser / FMonthlyValue) * 100 : 0.0;
}

// ---- alternative option -----------------------------------------------------------

TDBActOption::TDBActOption(TDBAccount* aAccount, TDBPlanOption* aPlanOption, TChangeEvent aOnChange)
    : TDBActBaseOption(aAccount, aPlanOption, std::move(aOnChange))
{
    FIsAlternative = true;
    PercentAuto = true;
}

TDBPlanOption* TDBActOption::PlanOpt() const { return static_cast<TDBPlanOption*>(FPlanOption); }
int TDBActOption::OptionID() const { return PlanOpt() ? PlanOpt()->OptionID : -1; }
bool TDBActOption::IsPopup() const { return PlanOpt() && PlanOpt()->Popup(); }
bool TDBActOption::SpousePercentEditable() const { return PlanOpt() && PlanOpt()->EditSpousePercent; }
bool TDBActOption::SpouseDollarEditable() const { return PlanOpt() && PlanOpt()->EditSpouseDollar; }

double TDBActOption::PercentOfPrimary()
{
    Refresh();
    return PercentFraction * 100;
}

void TDBActOption::SetPercentOfPrimary(double aPercent)
{
    PercentFraction = std::max(DBRound::To(aPercent, 4), 0.0) / 100;
    if (!RunningScript() && !FAccount->Loading()) {
        PercentAuto = false;
        MonthlyAuto = true;
        Fire();
    }
}

void TDBActOption::ClearCustomization()
{
    TDBActBaseOption::ClearCustomization();
    PercentAuto = true;
}

void TDBActOption::Calculate()
{
    if (!FAccount->Calculating()) {
        FAccount->Calculate();
        return;
    }
    TDBActBaseOption::Calculate();
    OptionTableMsg = 0;
    TDBActBaseOption* primary = Primary();
    const Currency primaryMonthly = primary ? primary->FMonthlyValue : Currency();
    const TDBPlan* plan = FAccount->DBPlan();
    const TDBPlanOption* opt = PlanOpt();
    if (PercentAuto && MonthlyAuto) {
        const bool usePercent = plan && plan->Options && plan->Options->CalcsUsePercentOfPrimary;
        TRetirePersonBase* p = FAccount->Person();
        // A linked spouse answers first: the date check reads the clock.
        const bool spouseValid = p && ((p->HasSpouse() && p->Spouse()) || p->SpousesDOBValid());
        if (!usePercent || !opt) {
            PercentFraction = 0;
        } else if (spouseValid || !opt->Table.RequiresSpouseDOB) {
            int msg = 0, cage = 0, sage = 0;
            const double spouseAge = opt->Table.RequiresSpouseDOB ? FAccount->SurvivorBenefitSpouseAge() : 0.0;
            const double pct = opt->GetOptionTablePercent(FAccount->SurvivorBenefitClientAge(), spouseAge, msg, cage, sage);
            PercentFraction = std::max(pct, 0.0);
            OptionTableMsg = msg;
            if (msg == dbotwmtDataError) {
                OptionTableClientAge = cage;
                OptionTableSpouseAge = sage;
            }
            RunScript(dbospCalcPercentOfPrimary);
        } else {
            PercentFraction = 0;
        }
        if (OptionTableMsg == dbotwmtDataError)
            return;
    } else if (PercentAuto) {
        PercentFraction = primaryMonthly > Currency() ? DBRound::To(static_cast<double>(FMonthlyValue / primaryMonthly), 4) : 0.0;
    }

    if (!MonthlyAuto) {
        FDivorceReduct = Currency();
        FPreDivorceValue = FMonthlyValue;
    } else {
        Currency preDivorce;
        if (HasScript(dbospCalcMonthlyDollar)) {
            FMonthlyValue = Currency();
            RunScript(dbospCalcMonthlyDollar);
            const bool usePercent = plan && plan->Options && plan->Options->CalcsUsePercentOfPrimary;
            if (!PercentAuto || !usePercent)
                PercentFraction = 0;
            else
                PercentFraction = primaryMonthly > Currency() ? DBRound::To(static_cast<double>(FMonthlyValue / primaryMonthly), 4) : 0.0;
            if (FMonthlyValue > Currency())
                preDivorce = FMonthlyValue;
        } else {
            preDivorce = DBRound::Cents((primary ? primary->FPreDivorceValue : Currency()).ToExtended() * PercentFraction);
        }
        FPreDivorceValue = preDivorce;
        FDivorceReduct = DivorceReduction(preDivorce);
        FMonthlyValue = preDivorce - FDivorceReduct;
    }
    if (!RunningScript())
        RunScript(dbospAfterCalcMonthly);
    if (!FAccount->TakesOptionSharesAgain(*this))
        CalcClientSpouseValues();
    RunScript(dbospCalcMinActDist);
    RunScript(dbospAfterCalcOption);
}

void TDBActOption::CalcClientSpouseValues()
{
    if (ClientPercentAuto && HasScript(dbospCalcClientPercent)) {
        ScriptClientPercent = 0;
        RunScript(dbospCalcClientPercent);
    }
    if (ClientValueAuto) {
        if (!HasScript(dbospCalcClientDollar) || HasScript(dbospCalcClientPercent)) {
            FClientValue = GetClientValueFromBothValue(FMonthlyValue);
        } else {
            RunScript(dbospCalcClientDollar);
            ScriptClientPercent = FMonthlyValue > Currency() ? DBRound::To(static_cast<double>(FClientValue / FMonthlyValue) * 100, 2) : 0.0;
        }
    }
    if (!CalcSpouseDollar) {
        SpousePercentField = FMonthlyValue > Currency() ? static_cast<double>(SpouseValueUser / FMonthlyValue) * 100 : 0.0;
    } else if (HasScript(dbospCalcSpouseDollar)) {
        SpouseValueCalc = Currency();
        RunScript(dbospCalcSpouseDollar);
    } else {
        const TDBActBaseOption* primary = Primary();
        const Currency base = PlanOpt() && PlanOpt()->SpousePercentMethod == 1 && primary ? primary->FMonthlyValue : FMonthlyValue;
        SpouseValueCalc = GetSpouseValueFromBothValue(base);
    }
}

void TDBActOption::UpdateVisibility()
{
    TDBActBaseOption::UpdateVisibility();
    if (!FVisible)
        return;
    const TDBPlanOption* opt = PlanOpt();
    TRetirePersonBase* p = FAccount->Person();
    const bool showSpouse = p && ((p->HasSpouse() && p->Spouse()) || p->ShowSpouse());
    const bool needsSpouse = opt && opt->Table.RequiresSpouseDOB && !opt->Table.ClientAges.empty();
    FVisible = FAccount->RetireAllowed() && (showSpouse || !needsSpouse);
    const TDBPlan* plan = FAccount->DBPlan();
    const bool usePercent = plan && plan->Options && plan->Options->CalcsUsePercentOfPrimary;
    FVisible = (!needsSpouse || showSpouse)
               && (!FAccount->Options().PercentCreditingRequired || !usePercent || PercentFraction > 0
                   || HasScript(dbospCalcMonthlyDollar) || HasScript(dbospCalcPercentOfPrimary) || Customized())
               && FVisible;
    if (FVisible && HasScript(dbospGetOptionVisible))
        FVisible = FPlanOption->GetOptionVisible();
}

// ---- option list ------------------------------------------------------------------

int TDBActBaseOptions::Add(std::unique_ptr<TDBActBaseOption> aOption)
{
    FItems.push_back(std::move(aOption));
    return Count() - 1;
}

void TDBActBaseOptions::RangeError(int aIndex)
{
    throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

int TDBActBaseOptions::IndexByID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->OptionID() == aID)
            return i;
    return -1;
}

TDBActBaseOption* TDBActBaseOptions::ByID(int aID) const
{
    const int i = IndexByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

int TDBActBaseOptions::IndexByFullName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDBPlanBaseOption* opt = FItems[static_cast<std::size_t>(i)]->PlanOption();
        if (!opt)
            continue;
        const QString full = opt->FullName.isEmpty() ? opt->Name : opt->FullName;
        if (QString::compare(full, aName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TDBActBaseOptions::GetIndexByName(const QString& aName, bool aMustBeVisible) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDBActBaseOption& o = *FItems[static_cast<std::size_t>(i)];
        if (aMustBeVisible && !o.Visible())
            continue;
        if (QString::compare(o.Name(), aName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TDBActBaseOption* TDBActBaseOptions::ByName(const QString& aName, bool aMustBeVisible) const
{
    const int i = GetIndexByName(aName, aMustBeVisible);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

bool TDBActBaseOptions::Customized() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& o) { return o->Customized(); });
}

int TDBActBaseOptions::VisibleCount() const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& o) { return o->Visible(); }));
}

TDBActBaseOption* TDBActBaseOptions::VisibleOptions(int aVisibleIndex) const
{
    const int i = GetIdxFromVisibleIdx(aVisibleIndex);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

int TDBActBaseOptions::GetIdxFromVisibleIdx(int aVisibleIndex) const
{
    int n = -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Visible() && ++n == aVisibleIndex)
            return i;
    return -1;
}

int TDBActBaseOptions::GetVisibleIdxIdx(int aIndex) const
{
    int n = 0;
    for (int i = 0; i <= aIndex && i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Visible())
            ++n;
    return n - 1;
}

bool TDBActBaseOptions::RunningScript() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& o) { return o->RunningScript(); });
}

void TDBActBaseOptions::ResetRequests()
{
    for (auto& o : FItems)
        o->ResetRequests();
}
