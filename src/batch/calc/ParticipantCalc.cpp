#include "batch/calc/ParticipantCalc.h"

#include "batch/engine/BPClass.h"
#include "batch/paycheck/PaycheckProjections.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/gap/GapFunding.h"
#include "batch/gap/GapPaycheckFill.h"
#include "engine/SocialSecurityAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/FundingSolvers.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"

#include <cmath>


namespace {

// A DC or Roth account as the engine's shortfall solver moves it.
template <class TAct>
class TBPSolverAct final : public TContribSolverAccount
{
public:
    TBPSolverAct(TAct& aAct, TDCAccount& aDC, bool aRoth) : FAct(aAct), FDC(aDC), FRoth(aRoth) {}

    bool IsRoth() const override { return FRoth; }
    bool IsPreTax() const override { return !FRoth; }
    TRetireActDepMethod ContribMethod() const override { return FAct.ContribMethod(); }
    void SetContribMethod(TRetireActDepMethod aValue) override { FAct.SetContribMethod(aValue); }
    double ContribPercent() const override { return FAct.ContribPercent(); }
    void SetContribPercent(double aValue) override { FAct.SetElectivePercent(aValue); }
    Currency ContribDollar() const override { return FAct.ContribDollar(); }
    bool UsesContribChangeEvents() const override { return FAct.IncInfo().Method() == sadimCustomize; }
    void SetUsesContribChangeEvents(bool aValue) override
    {
        if (aValue == UsesContribChangeEvents())
            return;
        if (aValue) {
            FSavedIncMethod = FAct.IncInfo().Method();
            FAct.IncInfo().SetMethod(sadimCustomize);
        } else {
            FAct.IncInfo().SetMethod(FSavedIncMethod);
        }
    }
    void AddContribChangeEvent(TDateTime aDate, double aPercent) override
    {
        TContribChangeEvent& event = FAct.CustomContribChanges().Events().Add();
        event.SetDate(aDate);
        event.SetPercentContrib(aPercent);
        FAct.CustomContribChanges().Changed();
    }
    void SetContribChangeEventPercent(double aPercent) override
    {
        TContribChangeEvents& events = FAct.CustomContribChanges().Events();
        for (int i = 0; i < events.Count(); ++i)
            events.Items(i).SetPercentContrib(aPercent);
        FAct.CustomContribChanges().Changed();
    }
    void ClearContribChangeEvents() override
    {
        FAct.CustomContribChanges().Events().Clear();
        FAct.CustomContribChanges().Changed();
    }
    Currency ProjectedRetireBalance() override { return FAct.RetireActBalance(); }
    Currency MaxAnnualContrib(bool aCatchUp, bool aExtraCatchUp, double aInflation) override
    {
        return FDC.GetCurrentEEAnnualLimit(aCatchUp, aExtraCatchUp, aInflation);
    }

private:
    TAct& FAct;
    TDCAccount& FDC;
    bool FRoth;
    TSavingsActDepIncMethod FSavedIncMethod = sadimNone;
};

TRetireShortfallErrorType SolveStatus(quint8 aResult)
{
    return aResult == ContribIncreaseSolved ? rsetNone : rsetUnableToFund;
}

// The participant's analysis as the gap solve loop moves it.
class TBPGapModel final : public IGapFundingModel
{
public:
    TBPGapModel(TRetireCalcs& aCalcs, TBPClient& aClient, TBatchGapValues& aValues, bool aWithRoth,
                TBGShortfallIncFundingOption aOption, bool aAdjLifeExpectancy)
        : FCalcs(aCalcs), FClient(aClient), FValues(aValues), FOption(aOption), FAdjLifeExpectancy(aAdjLifeExpectancy)
    {
        TDCAccount& dc = *aCalcs.Client().DCAct();
        FPreTax = std::make_unique<TBPSolverAct<TDCAccount>>(dc, dc, false);
        FActs.push_back(FPreTax.get());
        if (aWithRoth) {
            FRoth = std::make_unique<TBPSolverAct<TDCRothAccount>>(dc.RothAct(), dc, true);
            FActs.push_back(FRoth.get());
        }
    }

    TBGShortfallIncFundingOption Option() const { return FOption; }
    const std::vector<TContribSolverAccount*>& Accounts() const { return FActs; }

    TRetireShortfallErrorType Solve(bool aStartOneYearLater, QString& aMessage, double& aPercent) override
    {
        return SolveStatus(FCalcs.RetireValues().GetContribIncreaseNeeded(FActs, FOption, aMessage, aPercent,
                                                                          aStartOneYearLater ? 1 : 0));
    }
    TBGFundingValues FundingValues() const override
    {
        TBGFundingValues v;
        TRetirePerson& person = FCalcs.Client();
        v.SocialSecurityPercent = person.SocialSecurity().PercentOfCalcValue();
        v.RetireAge = person.RetireAgeInt();
        v.CurrentAge = person.CurrentAge();
        v.IncomePercent = FCalcs.RetireValues().IncomeModels().PercentModel().FirstRetired();
        return v;
    }
    void SetFundingValue(TBGFundingFieldChange aField, double aValue) override
    {
        TRetirePerson& person = FCalcs.Client();
        switch (aField) {
        case bgffcSocialSecurity:
            person.SocialSecurity().SetPercentOfCalcValue(aValue);
            FClient.SocialSecurityPercent = aValue;
            break;
        case bgffcRetireAge: {
            const int age = static_cast<int>(aValue);
            if (!FAdjLifeExpectancy) {
                // The life expectancy stays the age it was before the change.
                const double lifeAge = person.RetireLifeExpectAgeData();
                person.SetRetireLifeExpectMethod(lemAge);
                person.SetRetireLifeExpectAgeData(lifeAge);
                FClient.SetLifeExpectMethod(bplemSpecifyAge);
                FClient.SetLifeExpectAge(lifeAge);
            } else if (FClient.LifeExpectMethod() == bplemSpecifyYears) {
                person.SetRetireLifeExpectAgeData(age + FClient.LifeExpectYears());
            }
            person.SetRetireAgeInt(age);
            FClient.SetRetireAgeInt(age);
            break;
        }
        case bgffcPercentOfIncome:
            FCalcs.RetireValues().IncomeModels().PercentModel().SetFirstRetired(aValue);
            FValues.RetireIncomePercent = aValue;
            break;
        }
        FCalcs.RetireValues().Invalidate();
    }
    double CurrElectivePercent() const override
    {
        const Currency pay = FCalcs.Client().PayrollIncome();
        double total = 0;
        for (const TContribSolverAccount* act : FActs)
            total += CurrentContribPercent(act->ContribMethod(), act->ContribPercent(), act->ContribDollar(), pay);
        return total;
    }

private:
    TRetireCalcs& FCalcs;
    TBPClient& FClient;
    TBatchGapValues& FValues;
    TBGShortfallIncFundingOption FOption;
    bool FAdjLifeExpectancy;
    std::unique_ptr<TContribSolverAccount> FPreTax;
    std::unique_ptr<TContribSolverAccount> FRoth;
    std::vector<TContribSolverAccount*> FActs;
};

// The four contribution values the gap solve changes, put back for the contribution analysis.
struct TSavedContribs
{
    double TSAPercent = 0;
    double RothTSAPercent = 0;
    Currency TSADollar;
    Currency RothTSADollar;
};

TGapPaycheckBase PaycheckBase(TRetireCalcs& aCalcs, bool aWithRoth)
{
    TRetirePerson& person = aCalcs.Client();
    TDCAccount& dc = *person.DCAct();
    TGapPaycheckBase base;
    base.PayrollIncome = person.PayrollIncome();
    base.AddIncome = person.AddIncome();
    base.PreTaxElective = dc.ElectivePercent();
    base.PreTaxCurrPercent =
        CurrentContribPercent(dc.ContribMethod(), dc.ElectivePercent(), dc.ElectiveDollar(), base.PayrollIncome);
    base.HasRoth = aWithRoth;
    if (aWithRoth) {
        TDCRothAccount& roth = dc.RothAct();
        base.RothElective = roth.ElectivePercent();
        base.RothCurrPercent = CurrentContribPercent(roth.ContribMethod(), roth.ElectivePercent(),
                                                     roth.ElectiveDollar(), base.PayrollIncome);
    }
    return base;
}

// An automatic increase of the participant's record as the account takes it.
void SetAccountIncrease(TCashContribDepositInc& aInc, const TRetireActAutoInc& aAuto)
{
    aInc.SetMethod(aAuto.Method());
    aInc.SetIncPercent(aAuto.IncPercent1);
    aInc.SetIncLimitMethod(aAuto.LimitMethod());
    aInc.SetMaxIncValue(aAuto.MaxIncPercent);
    aInc.SetIncYears(aAuto.IncYears);
    aInc.SetHasMaxContrib(aAuto.HasMaxContrib);
    aInc.SetMaxContrib(aAuto.MaxContribPercent);
}

void CopyIncrease(TBatchGapPaycheckInc& aCheck, const TCashContribDepositInc& aInc, double aInitial)
{
    aCheck.InitialInc = aInitial;
    aCheck.Method = aInc.Method();
    aCheck.LimitMethod = aInc.IncLimitMethod();
    aCheck.IncPercent = aInc.IncPercent();
    aCheck.MaxIncValue = aInc.MaxIncValue();
    aCheck.IncYears = aInc.IncYears();
    aCheck.HasMaxContrib = aInc.HasMaxContrib();
    aCheck.MaxContrib = aInc.MaxContrib();
}

// Whether a participant's automatic increase applies on the current paycheck of a gap.
bool GapAutoIncApplies(const TRetireActAutoInc& aAuto, double aElective, const TBatchGapReportLayout& aLayout)
{
    return aAuto.Method() == sadimIncContribValue && (!aAuto.HasMaxContrib || aAuto.MaxContribPercent > aElective)
           && aLayout.CurrPayAllowAutoInc;
}

} // namespace

TBPParticipantCalc::TBPParticipantCalc(TBatchProcessType aProcessType, const TBatchGapReportLayout& aGapLayout,
                                       TBookTextSource aTexts)
    : FProcessType(aProcessType), FGapLayout(aGapLayout), FTexts(std::move(aTexts))
{
}

TBPParticipantCalc::~TBPParticipantCalc() = default;

bool TBPParticipantCalc::IncludeRothInProjection(const TBPClient& aClient, bool aHasRothContrib,
                                                 const TEmployer& aEmployer, bool aHasRothBalance) const
{
    const bool show = aEmployer.ShowTSARoth();
    if (!show || FProcessType != bptPaycheck || !PayLayoutHideZeroValueFields)
        return show;
    if (aHasRothContrib || aHasRothBalance)
        return true;
    if (!PayLayoutRothInclude)
        return false;
    const TBPRothActIncFundOption option =
        PayLayoutRothAct.GetInfFundOption(aClient.AnnualIncome, aClient.Age()).IncFundOption;
    return option != bpraicoPreTaxOnly && option != bpraicoProportional;
}

bool TBPParticipantCalc::HasGapRothAct(const TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    const TEmployer* employer = aPaycheck.Employer();
    if (!employer || employer->HiddenFields().HideTSARoth())
        return false;
    if (!employer->TSA().IsCustomPlan())
        return true;
    TDCAccount* dc = aCalcs.Client().DCAct();
    return dc && dc->DCPlan() && dc->DCPlan()->HasRothAct();
}

void TBPParticipantCalc::CalculateClient(TBPClient& aClient, TPaycheck& aPaycheck)
{
    if (!aPaycheck.Employer())
        throw EBatchCalcError(QStringLiteral("The participant's paycheck has no employer file."));
    if (!aClient.GapValues)
        aClient.GapValues = std::make_unique<TBatchGapValues>(FGapLayout, FTexts);
    FLast.reset();
    const Clock::TCalcDay today;
    auto calcs = std::make_unique<TRetireCalcs>(false);
    TRetireCalcSettings& settings = calcs->Settings();
    settings.SetTaxMethod(rtmNone);
    calcs->RetireValues().IncomeModels().SetIncomeMethod(ritnmPercent);
    settings.SetIndexContribLimits(IndexContribLimits);
    calcs->SetHasSpouse(false);

    const bool gap = FProcessType != bptPaycheck;
    TBatchGapValues& values = *aClient.GapValues;
    if (gap) {
        settings.SetUsesMasterGlidePath(FGapLayout.UseGlidePath);
        if (FGapLayout.UseGlidePath)
            settings.SetMasterGlidePathID(FGapLayout.GlidePathID);
        aClient.SocialSecurityPercent = FGapLayout.SocialSecurity.CalcPercent;
        values.SSInflation = FGapLayout.SocialSecurity.MaxInflation;
        values.PreRetireRate = FGapLayout.PreRetireReturn;
        values.PostRetireRate = FGapLayout.RetireROR;
        calcs->SetPreRetireInflation(FGapLayout.RetireInflation);
        calcs->SetRetireInflation(FGapLayout.RetireInflation);
    }

    LoadClientPerson(aClient, aPaycheck, *calcs);
    TRetirePerson& person = calcs->Client();

    // Roth: the side account takes part only where the employer shows it.
    const TEmployer& employer = *aPaycheck.Employer();
    aClient.RothActAvailable = employer.ShowTSARoth();
    aClient.RothIncludeProj = IncludeRothInProjection(aClient, aPaycheck.RothTSADollarCalc() > Currency(), employer,
                                                      aClient.CurrRothBalance > Currency());
    if (!aClient.RothIncludeProj) {
        aPaycheck.SetRothTSADollar(Currency());
        aPaycheck.SetRothTSAPercent(0);
        aPaycheck.SetRoth457Dollar(Currency());
        aPaycheck.SetRoth457Percent(0);
    }

    TRetireIncomePercentModel& need = calcs->RetireValues().IncomeModels().PercentModel();
    if (gap) {
        aClient.PercentOfIncome = FGapLayout.ActiveRetireIncomePercent(DateTime::YearOf(person.RetireDate()),
                                                                       person.AnnualIncome().ToDouble());
        need.SetFirstRetired(aClient.PercentOfIncome);
    } else {
        need.SetFirstRetired(100);
    }

    LoadPlanAccount(aClient, aPaycheck, *calcs);
    const TSavedContribs saved{aPaycheck.TSAPercent(), aPaycheck.RothTSAPercent(), aPaycheck.TSADollar(),
                               aPaycheck.RothTSADollar()};

    if (gap) {
        LoadGapAccounts(aClient, aPaycheck, *calcs);
        RunBatchGapValues(aClient, aPaycheck, *calcs);
        if (GapSummary || FRowsOnClient)
            AddSummaryRow(aClient, aPaycheck, *calcs);
    }

    if (FProcessType != bptGap) {
        aPaycheck.SetTSAPercent(saved.TSAPercent);
        aPaycheck.SetRothTSAPercent(saved.RothTSAPercent);
        aPaycheck.SetTSADollar(saved.TSADollar);
        aPaycheck.SetRothTSADollar(saved.RothTSADollar);
        TDCAccount& dc = *person.DCAct();
        dc.Payout().SetPayoutMethod(rpmAmortizeWithInflation);
        dc.SetAccumROR(-1);
        dc.ESOPAct().Data().SetActActive(false);
        person.SocialSecurity().SetStartMethod(sssmNone);
        dc.SetAllowRothAct(aClient.RothIncludeProj);
        if (aClient.RothIncludeProj) {
            dc.RothAct().SetPayoutMethod(rpmAsNeeded);
            dc.RothAct().SetActBalance(aClient.CurrRothBalance);
        }
        settings.SetUsesMasterGlidePath(false);
        if (PayLayout && (FProcessType == bptPaycheck || FProcessType == bptGapWithPay)) {
            TBPPaycheckAnalysis(*PayLayout, PayTable).Run(aClient, aPaycheck);
            if (PayProjections)
                RunProjectionsForClient(*PayProjections, aClient, *calcs, AccumYears);
        }
    }
    if (KeepAnalysis)
        FLast = std::move(calcs);
}

void TBPParticipantCalc::CalculateClient(TBPClient& aClient)
{
    if (!aClient.Paycheck)
        throw EBatchCalcError(QStringLiteral("The participant has no paycheck."));
    CalculateClient(aClient, *aClient.Paycheck);
}

std::unique_ptr<TBPParticipantCalc> TBPParticipantCalc::MakeWorker() const
{
    auto w = std::make_unique<TBPParticipantCalc>(FProcessType, FGapLayout, FTexts);
    w->PayLayoutRothInclude = PayLayoutRothInclude;
    w->PayLayoutHideZeroValueFields = PayLayoutHideZeroValueFields;
    w->PayLayoutRothAct = PayLayoutRothAct;
    w->IndexContribLimits = IndexContribLimits;
    w->PayLayout = PayLayout;
    w->PayTable = PayTable;
    w->PayProjections = PayProjections;
    w->FRowsOnClient = GapSummary != nullptr;
    return w;
}

void TBPParticipantCalc::TakeSummaryRow(TBPClient& aClient)
{
    if (GapSummary && aClient.SummaryRow)
        GapSummary->Add(*aClient.SummaryRow);
    aClient.SummaryRow.reset();
}

bool TBPParticipantCalc::CanCalculateAside(const TBPClient& aClient)
{
    const TEmployer* employer = aClient.Paycheck ? aClient.Paycheck->Employer() : nullptr;
    return employer && !employer->TSA().IsCustomPlan();
}

void TBPParticipantCalc::Install(TdmBatchPaycheck& aEngine)
{
    // The run's layouts decide the retirement age rules, the life expectancy
    // and the raise of every participant, whatever the records hold.
    // Books load on first use: load the report's now, so calculation threads only read them.
    if (FTexts) {
        FTexts(QStringLiteral("BatchGapReport"), QStringLiteral("GrossPay"));
        FTexts(QStringLiteral("General"), QStringLiteral("EmployerContrib"));
    }
    if (PayProjections)
        aEngine.PayRetireAge = PayProjections->RetireAge;
    aEngine.GapRetireAge = FGapLayout.RetireAge;
    if (auto load = aEngine.OnLoadParticipant)
        aEngine.OnLoadParticipant = [this, load](TdmBatchPaycheck& aRun, const TClientPersonPay& aParticipant,
                                                 TBPClient& aClient) {
            if (!load(aRun, aParticipant, aClient))
                return false;
            ApplyLayoutRules(aClient);
            return true;
        };
    aEngine.OnCalculateParticipant = [this](TBPClient& aClient) { CalculateClient(aClient); };
    aEngine.OnMakeCalculator = [this]() -> TBPCalculateStep {
        std::shared_ptr<TBPParticipantCalc> worker = MakeWorker();
        return [worker](TBPClient& aClient) { worker->CalculateClient(aClient); };
    };
    aEngine.OnCanCalculateAside = &TBPParticipantCalc::CanCalculateAside;
    aEngine.OnCalculated = [this](TBPClient& aClient) { TakeSummaryRow(aClient); };
}

void TBPParticipantCalc::ApplyLayoutRules(TBPClient& aClient) const
{
    if (FProcessType == bptPaycheck) {
        if (PayProjections) {
            const TBPPayoutOptions& payout = PayProjections->Payout;
            aClient.SetLifeExpectMethod(payout.LifeExpectMethod);
            aClient.SetLifeExpectYears(payout.LifeExpectYears);
            aClient.SetLifeExpectAge(payout.LifeExpectAge);
        }
    } else {
        aClient.SetLifeExpectMethod(FGapLayout.LifeExpectMethod);
        aClient.SetLifeExpectYears(FGapLayout.LifeExpectYears);
        aClient.SetLifeExpectAge(FGapLayout.LifeExpectAge);
    }
    // The employer file's raise unless the Contribution Analysis layout names its own.
    if (PayProjections && !PayProjections->Projections.UseEmployerRaises1)
        aClient.Raises = PayProjections->Projections.AnnualRaise;
}

void TBPParticipantCalc::LoadClientPerson(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    TRetirePerson& person = aCalcs.Client();
    const TEmployer& employer = *aPaycheck.Employer();
    person.SetPayPerYear(aPaycheck.ActualPayPerYear());
    Currency payroll = aPaycheck.Income();
    person.SetAddIncome(Currency());
    person.AddIncomeChecks().Clear();
    if (!employer.HiddenFields().HideAddIncome() && employer.AddIncomeSubjectToRetCont() && aPaycheck.AddIncome() > Currency()) {
        TIntegerList checks;
        employer.GetAddIncomeChecks(checks);
        if (checks.Count() == employer.PayPerYear()) {
            payroll += aPaycheck.AddIncome();
        } else {
            person.SetAddIncome(aPaycheck.AddIncome());
            person.AddIncomeChecks().Assign(checks);
        }
    }
    person.SetPayrollIncome(payroll);
    person.SetRaises(aClient.Raises);
    person.SetRaiseCheckNo(employer.RaiseCheckNo());
    person.SetDOB(aClient.DOB());
    person.SetRetireAgeInt(aClient.RetireAgeInt());
    person.SetRetireMonth(aClient.RetireMonth() + 1);
    if (aClient.DOE > 0)
        person.SetDOE(aClient.DOE);
    switch (aClient.LifeExpectMethod()) {
    case bplemIRSTables:
        person.SetRetireLifeExpectMethod(lemIRSTables);
        break;
    case bplemSpecifyYears:
        person.SetRetireLifeExpectMethod(lemAge);
        person.SetRetireLifeExpectAgeData(person.RetireAgeDbl() + aClient.LifeExpectYears() + 0.001);
        break;
    case bplemSpecifyAge:
        person.SetRetireLifeExpectMethod(lemAge);
        person.SetRetireLifeExpectAgeData(aClient.LifeExpectAge());
        break;
    }
}

void TBPParticipantCalc::LoadPlanAccount(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    TRetirePerson& person = aCalcs.Client();
    const TERRetSysContrib& tsa = aPaycheck.Employer()->TSA();
    const bool custom = tsa.IsCustomPlan();
    person.SetPlanID(custom ? tsa.CustomPlanID() : LibraryDCPlanID);
    TDCAccount* dc = person.DCAct();
    if (!dc)
        throw EBatchCalcError(QStringLiteral("The plan of the employer has no defined-contribution account."));
    dc->SetContribMethod(radmPercentOfPay);
    dc->SetElectivePercent(aClient.CurrTSAPercent);
    dc->SetProfitSharingClass(aPaycheck.ProfitSharingClassTSA);
    dc->SetActBalance(aClient.CurrTSABalance);
    TDCPlan* plan = dc->DCPlan();
    if (!custom && plan) {
        if (!aPaycheck.Employer()->HiddenFields().HideTSARoth() && PayLayoutRothInclude)
            plan->SetHasRothAct(true);
        plan->SetFundClass(tsa.FundClass());
        TDCERContrib& er = *plan->ERContrib;
        er.ClearTiers();
        er.HasDollarContrib = tsa.DollarPerPaycheck() > 0;
        er.DollarContribValue = er.HasDollarContrib ? Currency(tsa.DollarPerPaycheck()) : Currency();
        er.SetDollarContribFreq(er.HasDollarContrib ? edcfAllChecks : edcfNone);
        er.Percent = tsa.Percent();
        er.MatchPercent = tsa.MatchingPercent();
        er.MatchMaxPercent = tsa.MaxMatchPercent();
        er.MatchMaxDollar = tsa.MaxMatchDollar();
        if (plan->ERRothContrib)
            plan->ERRothContrib->ERMatchesWithPreTaxContrib = tsa.ERMatchesRothContrib();
    }
}

void TBPParticipantCalc::LoadGapAccounts(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    const TBatchGapReportLayout& layout = FGapLayout;
    TRetirePerson& person = aCalcs.Client();
    TDCAccount& dc = *person.DCAct();
    aCalcs.RetireValues().SetPreRetireROR(layout.PreRetireReturn);
    aCalcs.RetireValues().SetRetireROR(layout.RetireROR);
    dc.Payout().SetPayoutMethod(rpmAsNeeded);
    dc.SetAccumROR(layout.PreRetireReturn);
    dc.Payout().SetPayoutROR(layout.RetireROR);

    TSocialSecurityAct& ss = person.SocialSecurity();
    if (layout.SocialSecurity.Include) {
        ss.SetStartMethod(layout.SocialSecurity.StartMethod == bgsssmNoPenalty ? sssmNoPenalty : sssmRetireAge);
        ss.SetValueMethod(static_cast<TSocialSecurityValueMethod>(0));
        ss.SetPreRetirePercentCOLA(layout.SocialSecurity.PreRetirePercentCOLA);
        ss.SetPercentOfCalcValue(layout.SocialSecurity.CalcPercent);
        ss.SetHasMaxRetireCOLA(true);
        ss.SetMaxRetireCOLA(layout.SocialSecurity.MaxInflation);
        ss.SetUseMinimumRaise(layout.SocialSecurity.UseMinimumRaise);
        ss.SetMinimumAnnualRaise(layout.SocialSecurity.MinimumAnnualRaise);
    } else {
        ss.SetStartMethod(sssmNone);
    }
    aCalcs.SetRetireInflation(layout.RetireInflation);

    TBatchGapValues& values = *aClient.GapValues;
    values.HasRothAct = HasGapRothAct(aPaycheck, aCalcs);
    const bool withRoth = values.HasRothAct && aClient.RothIncludeProj;
    dc.SetAllowRothAct(withRoth);
    if (withRoth) {
        TDCRothAccount& roth = dc.RothAct();
        roth.SetPayoutMethod(rpmAsNeeded);
        roth.SetContribMethod(radmPercentOfPay);
        roth.SetElectivePercent(aPaycheck.RothTSAPercentCalc());
        roth.SetAccumROR(layout.PreRetireReturn);
        roth.SetPayoutROR(layout.RetireROR);
        roth.SetActBalance(aClient.CurrRothBalance);
        if (TDCPlan* plan = dc.DCPlan())
            plan->SetHasRothAct(true);
    }
    LoadESOP(aClient, aPaycheck, aCalcs);

    // The participant's pension as a known income from retirement to death.
    if (layout.DBAct.Include && aClient.DBAccountIncome > Currency()) {
        TKnownIncomeAct* db = aCalcs.KnownIncomeActs().AddDefaultAct(DBIncomeActID);
        db->SetPayValue(aClient.DBAccountIncome);
        db->SetPayPerYear(12);
        db->SetGrowthPreRetire(layout.DBAct.PreRetireCOLA);
        db->SetGrowthPostRetire(layout.DBAct.RetireCOLA);
        db->SetCompoundGrowth(layout.DBAct.CompoundCOLA);
        db->SetStartingMethod(kisOwnerRetire);
        db->SetEndingMethod(kieOwnersDeath);
    }
}

void TBPParticipantCalc::LoadESOP(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    const TBGESOPOptions& options = FGapLayout.ESOP;
    TDCAccount& dc = *aCalcs.Client().DCAct();
    TESOPActData& data = dc.ESOPAct().Data();
    const TDCPlan* plan = dc.DCPlan();
    const bool active = options.Active && aPaycheck.Employer()->TSA().IsCustomPlan() && plan && plan->ESOP.Active;
    data.SetActActive(active);
    TBGESOPAct& esop = aClient.ESOP;
    esop.Active = active;
    esop.ContribChangeYear = 0;
    if (!active)
        return;
    data.SetAccumROR(options.AccumROR);
    data.SetCurrentBalance(esop.CurrBalance);
    data.SetTxInitialPercent(options.TxInitialPercent);
    data.SetTotalPriorTxs(Currency());
    data.SetTxOngoingContrib(options.TxContribPercent);
    data.SetTxFiftyPercentOption(options.TxContribPercent);
    data.SetRetireDistOption(options.RetireDistOption);
    dc.ESOPAct().SetPayoutROR(options.RetireROR);
    dc.ESOPAct().SetPayoutMethod(rpmAsNeeded);
    esop.ERContrib = plan->ESOP.ContribValue;
    if (plan->ESOP.HasLoan && plan->ESOP.ContribChangeYear > Clock::CurrentYear()
        && std::fabs(plan->ESOP.NewContribValue - plan->ESOP.ContribValue) > 0.0001) {
        esop.ContribChangeYear = static_cast<quint16>(plan->ESOP.ContribChangeYear);
        esop.NewERContrib = plan->ESOP.NewContribValue;
    }
}

void TBPParticipantCalc::ResetActIncreases(TBPClient& aClient, TRetireCalcs& aCalcs, bool aWithRoth)
{
    ClearActIncreases(aCalcs, aWithRoth);
    TDCAccount& dc = *aCalcs.Client().DCAct();
    if (GapAutoIncApplies(aClient.PreTaxAutoInc, dc.ElectivePercent(), FGapLayout))
        SetAccountIncrease(dc.IncInfo(), aClient.PreTaxAutoInc);
    if (aWithRoth && GapAutoIncApplies(aClient.RothAutoInc, dc.RothAct().ElectivePercent(), FGapLayout))
        SetAccountIncrease(dc.RothAct().IncInfo(), aClient.RothAutoInc);
}

void TBPParticipantCalc::ClearActIncreases(TRetireCalcs& aCalcs, bool aWithRoth)
{
    TDCAccount& dc = *aCalcs.Client().DCAct();
    dc.IncInfo().Clear();
    dc.CustomContribChanges().Clear();
    if (aWithRoth) {
        dc.RothAct().IncInfo().Clear();
        dc.RothAct().CustomContribChanges().Clear();
    }
    aCalcs.RetireValues().Invalidate();
}

void TBPParticipantCalc::RunBatchGapValues(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    const TBatchGapReportLayout& layout = FGapLayout;
    TBatchGapValues& values = *aClient.GapValues;
    TRetirePerson& person = aCalcs.Client();
    TRetireSavingValues& results = aCalcs.RetireValues();
    TDCAccount& dc = *person.DCAct();
    const bool withRoth = values.HasRothAct && aClient.RothIncludeProj && dc.AllowRothAct();

    values.Paychecks.Clear();
    values.ErrorType = rsetNone;
    values.Errors.clear();
    values.ShowAutoInc = false;
    values.CurrentPreTaxBalance = dc.ActBalance();
    if (withRoth)
        values.CurrentRothBalance = dc.RothAct().ActBalance();

    const TBGShortfallIncFundingOption option =
        withRoth ? GapFundingOption(layout.RothAct, true, aClient.AnnualIncome.ToDouble(), aClient.Age(),
                                    dc.ElectivePercent(), dc.RothAct().ElectivePercent())
                 : rsifoPreTaxOnly;

    // Whether the gap can be solved at all.
    TGapCheckInput check;
    check.PayrollIncome = person.PayrollIncome();
    check.PayPerYear = person.PayPerYear();
    check.ChecksUntilRetire = person.PaychecksUntilRetire();
    check.RetireROR = results.RetireROR();
    auto addCheck = [&check](TRetirePayoutMethod aMethod, TRetireActDepMethod aContrib, bool aInc, double aROR) {
        TGapCheckAccount act;
        act.PayoutMethod = aMethod;
        act.ContribMethod = aContrib;
        act.HasShortfallIncMethod = aInc;
        act.PayoutROR = aROR;
        check.Accounts.push_back(act);
    };
    addCheck(dc.Payout().PayoutMethod(), dc.ContribMethod(), false, dc.Payout().PayoutRate());
    if (withRoth)
        addCheck(dc.RothAct().PayoutMethod(), dc.RothAct().ContribMethod(), false,
                 dc.RothAct().PayoutRate());
    QString message;
    const TRetireShortfallErrorType possible = CheckGapCalcPossible(check, message);
    if (possible != rsetNone) {
        values.ErrorType = possible;
        values.Errors.append(message);
        return;
    }

    // The participant's own increases show on the current paycheck; the solve runs without them.
    ResetActIncreases(aClient, aCalcs, withRoth);
    CopyIncrease(values.Paychecks.Current.IncPreTax, dc.IncInfo(), 0);
    if (withRoth)
        CopyIncrease(values.Paychecks.Current.IncRoth, dc.RothAct().IncInfo(), 0);
    ClearActIncreases(aCalcs, withRoth);

    TBPGapModel model(aCalcs, aClient, values, withRoth, option,
                      layout.FundingChangeOptions.AdjLifeExpectancyOnRetireAgeChange);
    const TGapSolveResult solve = TGapFundingSolver(layout, FProcessType).Run(model, values.DataChanges);
    values.ErrorType = solve.ErrorType;
    values.Errors.append(solve.Errors);
    values.DataChanges.CleanList();
    ResetActIncreases(aClient, aCalcs, withRoth);

    // Balances at retirement and the income chart.
    values.RetirePreTaxBalance = dc.RetireActBalance();
    if (withRoth)
        values.RetireRothBalance = dc.RothAct().RetireActBalance();
    if (aClient.ESOP.Active)
        aClient.ESOP.RetireBalance = dc.ESOPAct().RetireBalance();
    TRetireValuesTimePeriods& avgs = results.MonthlyAvgs();
    values.SetFirstShortfallIdx(results.MonthlyValues().FirstShortfallIdx());
    values.AvgMonthlyValues.Clear();
    const bool hasSS = person.SocialSecurity().StartMethod() != sssmNone;
    const bool hasDB = aCalcs.KnownIncomeActs().Count() > 0;
    for (int i = 0; i < avgs.Count(); ++i) {
        const TRetireValuesTimePeriod& period = avgs[i];
        TBGRetireActIncomes& incomes = values.AvgMonthlyValues.Add();
        incomes.Need = CentsHalfEven(period.TotalNeed().ToExtended());
        // The periods are the years of retirement, from the retirement age.
        incomes.Age = static_cast<int>(std::floor(person.RetireAgeDbl() + i));
        // Income past the need shows only when the layout's chart asks for it.
        auto add = [&](TBatchGapActType aType, TRetireAccountType aEngineType) {
            const Currency income = period.IncomeByAccountType(aEngineType, rittAfterTax, layout.ShowIncomeAboveNeed);
            if (income > Currency())
                incomes.Add(aType, income.ToDouble());
        };
        if (hasSS)
            add(bgatSS, ratSS);
        if (hasDB)
            add(bgatDBAct, ratKnownIncome);
        add(bgatDCPreTax, ratPension);
        if (withRoth)
            add(bgatDCRoth, ratRolloverTSP);
        if (aClient.ESOP.Active)
            add(bgatESOP, ratESOP);
        const Currency shortfall = period.Shortfall();
        if (shortfall > Currency())
            incomes.Add(bgatShortfall, shortfall.ToDouble());
    }
    values.UpdateActiveActs();

    const TGapPaycheckBase base = PaycheckBase(aCalcs, withRoth);
    FillGapPaycheck(values.Paychecks.Current, aPaycheck, base, option, 0, layout);

    TRetireIncomePercentModel& need = results.IncomeModels().PercentModel();
    const TDateTime firstRetired = DateTime::EndOfTheMonth(DateTime::IncMonth(person.RetireDate(), 1));
    values.RetireIncomePercent = need.GetPercentForDate(firstRetired);
    // The need replaces the pay of the retirement month, after the raises until
    // then, not today's pay.
    values.RetireIncomeNeed =
        CentsHalfEven(static_cast<long double>(person.RetireMonthlyProratedIncome().ToDouble())
                      * values.RetireIncomePercent * 0.01L)
            .ToDouble();
    values.RetireInflation = aCalcs.RetireInflation();
    values.InitialSS = hasSS ? person.SocialSecurity().InitialValue() : Currency();

    if (!values.FullyFunded()) {
        FillGapPaycheck(values.Paychecks.Proposed, aPaycheck, base, option, solve.AddPercent, layout);
        values.LumpSumToday = results.GetLumpSumSavingsNeeded(rtsmNoTaxes, false, 0);
        values.LumpSumAtRetirement = results.GetLumpSumSavingsNeeded(rtsmNoTaxes, true, 0);
        if (solve.ErrorType != rsetNone)
            return;
        QString waitMessage;
        double waitPercent = 0;
        // Waiting a year that cannot be solved is no paycheck: its percent is no answer.
        if (model.Solve(true, waitMessage, waitPercent) == rsetNone)
            FillGapPaycheck(values.Paychecks.WaitOneYear, aPaycheck, base, option, waitPercent, layout);
    }

    // Retiring a year later: the participant's own retirement age plus one.
    const int retireAge = person.RetireAgeInt();
    person.SetRetireAgeInt(retireAge + 1);
    QString laterMessage;
    double laterPercent = 0;
    const TRetireShortfallErrorType laterStatus = model.Solve(false, laterMessage, laterPercent);
    person.SetRetireAgeInt(retireAge);
    // A later retirement that cannot be solved is no solution to offer.
    if (laterStatus == rsetNone)
        FillGapPaycheck(values.Paychecks.RetireYearLater, aPaycheck, base, option, laterPercent, layout);

    if (FProcessType != bptGapSummary && layout.IncludeAutoIncSolutions)
        FindAutoIncSolution(aClient, aPaycheck, aCalcs, model.CurrElectivePercent());
}

void TBPParticipantCalc::FindAutoIncSolution(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs,
                                             double aCurrTotalPercent)
{
    const TBatchGapReportLayout& layout = FGapLayout;
    TBatchGapValues& values = *aClient.GapValues;
    TDCAccount& dc = *aCalcs.Client().DCAct();
    const bool withRoth = values.HasRothAct && aClient.RothIncludeProj && dc.AllowRothAct();
    TBPAutoIncAct act = layout.PropAutoInc.AutoIncAct;
    if (!withRoth || (layout.AutoIncOnlyPreTaxIfNoRothContrib && !(aClient.CurrRothTSAPercent > 0)))
        act = bpaiaPreTax;
    std::vector<TCashContribDepositInc*> incs;
    if (act != bpaiaRoth)
        incs.push_back(&dc.IncInfo());
    if (act != bpaiaPreTax)
        incs.push_back(&dc.RothAct().IncInfo());

    const TBPAutoIncSteps& steps = layout.PropAutoInc.Steps;
    const auto giveStep = [&](int aStepIdx) {
        for (TCashContribDepositInc* inc : incs) {
            inc->Clear();
            inc->SetMethod(sadimIncContribValue);
            inc->SetIncPercent(steps.GetStepValue(bpstAnnualContrib, aStepIdx));
            inc->SetIncLimitMethod(saditYears);
            inc->SetIncYears(static_cast<int>(steps.GetStepValue(bpstNumYears, aStepIdx)));
        }
    };
    TRetireSavingValues& results = aCalcs.RetireValues();
    const TAutoIncStepResult step = FindAutoIncStep(
        layout.PropAutoInc, aCurrTotalPercent,
        [&](int aStepIdx) {
            giveStep(aStepIdx);
            results.Invalidate();
            return results.Averages().PercentFunded();
        },
        values.FullyFunded());
    if (step.StepIdx >= 0) {
        values.ShowAutoInc = true;
        const double initial = steps.GetStepValue(bpstInitalContrib, step.StepIdx);
        const bool rothPreTaxOnly = layout.AutoIncOnlyPreTaxIfNoRothContrib && !(dc.RothAct().ElectivePercent() > 0);
        TBGShortfallIncFundingOption option = rsifoPreTaxOnly;
        if (act == bpaiaRoth)
            option = rothPreTaxOnly ? rsifoPreTaxOnly : rsifoRothOnly;
        else if (act == bpaiaBoth)
            option = rothPreTaxOnly ? rsifoPreTaxOnly : rsifoBothSameValue;
        giveStep(step.StepIdx);
        TBatchGapPaycheck& check = values.Paychecks.AutoInc;
        FillGapPaycheck(check, aPaycheck, PaycheckBase(aCalcs, withRoth), option, initial, layout);
        if (act != bpaiaRoth)
            CopyIncrease(check.IncPreTax, dc.IncInfo(), initial);
        if (act != bpaiaPreTax)
            CopyIncrease(check.IncRoth, dc.RothAct().IncInfo(), initial);
        check.IncPreTax.HasMaxContrib = check.IncRoth.HasMaxContrib = layout.PropAutoInc.HasMaxContrib;
        check.IncPreTax.MaxContrib = check.IncRoth.MaxContrib = layout.PropAutoInc.MaxContrib;
    }
    for (TCashContribDepositInc* inc : incs)
        inc->Clear();
    results.Invalidate();
}

void TBPParticipantCalc::AddSummaryRow(TBPClient& aClient, TPaycheck& aPaycheck, TRetireCalcs& aCalcs)
{
    auto pending = std::make_unique<TBPGapSumPending>();
    // The employers of the run, and the match the last one describes.
    if (const TEmployer* employer = aPaycheck.Employer()) {
        pending->HasEmployer = true;
        pending->EmployerID = employer->EmployerID;
        pending->EmployerName = employer->EmployerName;
        pending->EmployerMatchText = employer->TSA().FundTypeID() > 0
                                         ? employer->TSA().Description(aPaycheck.ProfitSharingClassTSA, true)
                                         : QString();
    }
    const TBatchGapValues& values = *aClient.GapValues;
    TRetireSavingValues& results = aCalcs.RetireValues();
    TRetireAverageValuesTimePeriod& avg = results.Averages();
    TBPGapSumClient& row = pending->Row;
    row.FirstName = aClient.FirstName;
    row.LastName = aClient.LastName;
    row.Age = aClient.Age();
    row.Income = aClient.AnnualIncome.ToDouble();
    row.AccountBalance = (aClient.RothIncludeProj ? aClient.CurrTSABalance + aClient.CurrRothBalance
                                                  : aClient.CurrTSABalance)
                             .ToDouble();
    const TBatchGapPaycheck& current = values.Paychecks.Current;
    row.CurrContribPercent = current.TotalContribPercent();
    // A fully funded participant is proposed to keep today's contribution, not none.
    row.PropContribPercent = values.ErrorType != rsetNone ? -1
                             : values.FullyFunded()       ? current.TotalContribPercent()
                                                          : values.Paychecks.Proposed.TotalContribPercent();
    row.ShortFallPercent = avg.ShortfallPercent();
    row.RetireIncomePercent = 100 - row.ShortFallPercent;
    row.YearsOfService = aCalcs.Client().CurrentYOS();
    row.ContribAmount = current.TotalContribPercent() / 100 * current.GrossPay.ToDouble();
    row.LifeExpect = aClient.LifeExpectAge();
    TDCAccount* dc = aCalcs.Client().DCAct();
    row.QualifyYos = dc && dc->DCPlan() ? dc->DCPlan()->QualifyingYears : 0;
    const double totalNeed = avg.TotalNeed().ToDouble();
    if (totalNeed > 0) {
        const Currency ss = CentsHalfEven(avg.IncomeByAccountType(ratSS, rittAfterTax, false).ToExtended());
        const double shortfall = avg.Shortfall().ToDouble();
        row.SSIncomePercent = ss.ToDouble() / totalNeed * 100;
        row.AccountIncomePercent = (100 - row.ShortFallPercent) - row.SSIncomePercent;
        row.PercentFunded1 = avg.PercentFunded();
        row.PercentFundedNoSS = (1 - (ss.ToDouble() + shortfall) / totalNeed) * 100;
    }
    row.YearsUntilRetire = aClient.YearsUntilRetirement();
    aClient.SummaryRow = std::move(pending);
    if (!FRowsOnClient)
        TakeSummaryRow(aClient);
}
