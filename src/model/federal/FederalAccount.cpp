#include "model/federal/FederalAccount.h"
#include "model/accountbase/SSIncomeSource.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/federal/FedCents.h"
#include "model/federal/FedRates.h"
#include "model/federal/FedRules.h"
#include "model/federal/FedYosCalc.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "model/plans/definitions/PensionPlan.h"

#include <algorithm>
#include <cmath>

namespace {

TFedDurRec FedActNonNegative(const TFedDurRec& aDur)
{
    const TFedDurRec d = FedDurNormalize(aDur);
    return d.year < 0 ? TFedDurRec{} : d;
}

// Switches a value for one scope and puts it back, also on error.
template <typename T, typename TSet>
class TFedActRestore
{
public:
    TFedActRestore(T aOld, TSet aSet) : FOld(aOld), FSet(std::move(aSet)) {}
    ~TFedActRestore() { FSet(FOld); }
    TFedActRestore(const TFedActRestore&) = delete;
    TFedActRestore& operator=(const TFedActRestore&) = delete;

private:
    T FOld;
    TSet FSet;
};

} // namespace

// ---- TFedEarlyRetire --------------------------------------------------------------

TFedEarlyRetire::TFedEarlyRetire(TFederalAccount* aAct) : TDBEarlyRetire(aAct), FFedAct(aAct) {}

namespace {

bool FedSameEarlyRetireInput(const TFedEarlyRetireInput& a, const TFedEarlyRetireInput& b)
{
    return a.PlanID == b.PlanID && a.EEType == b.EEType && a.RetireType == b.RetireType && a.DOB == b.DOB &&
           a.RetireDate == b.RetireDate && a.QualifyingYOS == b.QualifyingYOS && a.MRA == b.MRA &&
           a.StartDistMethod == b.StartDistMethod && a.DistStartAge == b.DistStartAge &&
           a.PrePenaltyValue == b.PrePenaltyValue;
}

} // namespace

void TFedEarlyRetire::Calculate(TDateTime aRetireDate, TDateTime)
{
    TFederalAccount& act = *FFedAct;
    act.FAnnuityStartAge = -1.0;
    act.FAnnuityStartDate = -1.0;
    TRetirePersonBase* p = act.Person();
    if (!p) {
        StoreResult(true, false, 0, Currency(), 0);
        return;
    }
    TFedEarlyRetireInput in;
    in.PlanID = act.PlanID();
    in.EEType = act.FEEType;
    in.RetireType = act.FRetireType;
    in.DOB = p->DOB();
    in.RetireDate = aRetireDate;
    in.QualifyingYOS = act.QualifyingYOSThrough(aRetireDate);
    in.MRA = act.CalcMRA();
    in.StartDistMethod = act.FStartDistMethod;
    in.DistStartAge = act.FDistStartAge;
    in.PrePenaltyValue = act.PrePenaltyValueRaw();
    if (!FKeptValid || !FedSameEarlyRetireInput(in, FKeptInput)) {
        FKeptResult = CalcFedEarlyRetire(in);
        FKeptInput = in;
        FKeptValid = true;
    }
    const TFedEarlyRetireResult& r = FKeptResult;
    act.FAnnuityStartAge = r.AnnuityStartAge;
    act.FAnnuityStartDate = r.AnnuityStartDate;
    act.FRetireEligible = r.RetireEligible;
    FRetireYOS = r.RetireYOS;
    FDescrip = r.Descrip;
    StoreResult(r.RetireAllowed, r.IsEarly, r.PenaltyPercent, r.PenaltyValue, r.MonthsEarly);
}

void TFedEarlyRetire::Assign(const TDBEarlyRetire& aSource)
{
    TDBEarlyRetire::Assign(aSource);
    if (const auto* src = dynamic_cast<const TFedEarlyRetire*>(&aSource)) {
        FRetireYOS = src->FRetireYOS;
        FDescrip = src->FDescrip;
    }
}

// ---- TFederalAccount --------------------------------------------------------------

TFederalAccount::TFederalAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson) : TDBAccount(aActMgr, aPerson)
{
    ReplaceEarlyRetire(std::make_unique<TFedEarlyRetire>(this));
    FCOLAInJanuary = true;
    FFEGLI = std::make_unique<TFEGLIClass>();
    FSupplement = std::make_unique<TFedSupplemental>(aActMgr, aPerson, this);
    FSupplement->OnChange = [this] { Changed(); };
    FCSRSOffset = std::make_unique<TCSRSOffset>(this);
    FSickLeave = std::make_unique<TFedSickLeave>(this, [this] {
        // The person's service counts the sick leave.
        if (Person())
            Person()->Invalidate();
        Changed();
    });
    FDeposit = std::make_unique<TFedDeposit>(this);
    FRedeposit = std::make_unique<TFedRedeposit>(this);
    FAnnualLeave = std::make_unique<TFedAnnualLeave>(aPerson);
    FATCVision100 = std::make_unique<TFedATCVision100>([this] { Changed(); });
    CreateCashAct();
}

TFederalAccount::~TFederalAccount() = default;

TTSPAccount* TFederalAccount::CreateCashAct()
{
    FTSPAct.reset();
    FTSPRothAct = std::make_unique<TTSPRothAccount>(Person());
    FTSPAct = std::make_unique<TTSPAccount>(Person(), FTSPRothAct.get());
    FTSPRothAct->PreTaxAccount = FTSPAct.get();
    FTSPAct->SetHasERContrib(IsFERS());
    return FTSPAct.get();
}

void TFederalAccount::CalcCashActs()
{
    if (FTSPAct)
        FTSPAct->Calculate();
}

Currency TFederalAccount::FedSSIncomeAtAge(double aAge)
{
    return FSSAct ? FSSAct->SSIncomeAtAge(aAge) : Currency();
}

void TFederalAccount::FedSetNotation(int aID, const QString& aText) { SetNotation(aID, aText); }

void TFederalAccount::SetNotation(int aID, const QString& aText)
{
    DeleteNotation(aID);
    if (!aText.isEmpty())
        AddCustomNotation(aID, aText);
}

void TFederalAccount::SetPlan(std::unique_ptr<TPensionPlan> aPlan)
{
    TDBAccount::SetPlan(std::move(aPlan));
    if (FTSPAct)
        FTSPAct->SetHasERContrib(IsFERS());
}

void TFederalAccount::Changed()
{
    TDBAccount::Changed();
    if (FDeposit)
        FDeposit->SetDirty();
    if (FRedeposit)
        FRedeposit->SetDirty();
}

double TFederalAccount::CurrYOSAdjust() const { return FSickLeave ? FSickLeave->CurrentAddYOS() : 0.0; }

double TFederalAccount::RetireYOSAdjust() const
{
    return FIncludeSickLeave && FSickLeave ? FSickLeave->RetireAddYOS() : 0.0;
}

bool TFederalAccount::ServiceByDates() const { return Plan() && Plan()->YOSMethod == 1; }

TFedCreditingInput TFederalAccount::RetireServiceInput(const TRetirePersonBase& aPerson,
                                                       const TFedDurRec& aThroughRetire) const
{
    TFedCreditingInput in;
    in.IsFERS = IsFERS();
    in.ByDates = ServiceByDates();
    in.EEType = FEEType;
    in.RetireAge = aPerson.RetireAgeDbl();
    in.PersonRetireYOS = aPerson.RetireYOS() + FAnalysisAddYOS;
    in.RetireYOSAdjust = RetireYOSAdjust();
    in.ServiceThroughRetire = aThroughRetire;
    if (FAnalysisAddYOS > 0)
        in.ServiceThroughRetire = FedDurAdd(in.ServiceThroughRetire, FedDurFromYearsYM(FAnalysisAddYOS));
    return in;
}

bool TFederalAccount::SpecialProvisionsApply()
{
    const TRetirePersonBase* p = Person();
    if (!p)
        return true;
    // The service through retirement is read only when service is counted by dates.
    return FedSpecialRatesEarned(RetireServiceInput(*p, ServiceByDates() ? ServiceThrough(-1) : TFedDurRec{}));
}

// ---- service ----------------------------------------------------------------------

bool TFederalAccount::MilitaryRemovedAt62() const
{
    const TRetirePersonBase* p = Person();
    return FMilitarySvcUnpurchased > 0 && FSS40Quarters && !IsFERS() && p && p->DOE() < FedDate19821001;
}

double TFederalAccount::CrediteeYOS()
{
    TRetirePersonBase* p = Person();
    double y = (p ? p->RetireYOS() : 0.0) + FDeposit->CreditingYOS() + FRedeposit->CreditingYOS();
    if (!MilitaryRemovedAt62())
        y = std::max(0.0, y - FMilitarySvcUnpurchased);
    return y;
}

double TFederalAccount::AnnuityYOS() { return ServiceByDates() ? FedDurToYears(CreditableService()) : CrediteeYOS(); }

double TFederalAccount::AnnuityYOSToday()
{
    const TRetirePersonBase* p = Person();
    return p ? std::max(0.0, AnnuityYOS() - (p->RetireYOS() - p->CurrentYOS())) : 0.0;
}

double TFederalAccount::QualifyingYOS()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    const TEmploymentHistory& history = p->PlanHistory();
    double q = history.HasHistory() ? history.YOSThrough(p->RetireDate() + 1, 0.0001) : p->RetireYOS() - RetireYOSAdjust();
    // Bought service counts toward eligibility as a deposit's does.
    q += FRedeposit->QualifingYOS() + FDeposit->QualifingYOS() + FAnalysisAddYOS;
    if (!MilitaryRemovedAt62() && FMilitarySvcUnpurchased > 0)
        q -= FMilitarySvcUnpurchased;
    return std::max(0.0, q);
}

double TFederalAccount::QualifyingYOSThrough(TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    double q = p->YOSBetween(-1, aDate);
    if (!MilitaryRemovedAt62() && FMilitarySvcUnpurchased > 0)
        q -= FMilitarySvcUnpurchased;
    q += FRedeposit->QualifingYOS() + FDeposit->QualifingYOS() + FAnalysisAddYOS;
    return std::max(0.0, q);
}

bool TFederalAccount::YOSMismatch() { return std::fabs(QualifyingYOS() - CrediteeYOS()) > 0.0001; }

TFedDurRec TFederalAccount::HistoryServiceTo(TDateTime aEnd) const
{
    const TEmploymentHistory& history = Person()->PlanHistory();
    TFedDurRec total;
    if (history.Count() == 0)
        return total;
    const TDateTime first = history.StartDate() > 0 ? history.StartDate() : history.GetTier(0).StartDate();
    for (int i = 0; i < history.Count(); ++i) {
        const TEmploymentHistoryItem& tier = history.GetTier(i);
        const TDateTime start = i == 0 ? first : std::max(first, tier.StartDate());
        const TDateTime end = tier.EndDate() > 0 && tier.EndDate() < aEnd ? tier.EndDate() : aEnd;
        if (start >= end)
            continue;
        TFedDurRec d = FedDurBetween(start, end);
        if (tier.Percent() < 100)
            d = FedDurMultiply(d, tier.Percent() / 100);
        total = FedDurAdd(total, d);
    }
    return FedDurNormalize(total);
}

TFedDurRec TFederalAccount::ServiceThrough(TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    if (!p)
        return {};
    TDateTime end = SeparationDate();
    if (aDate > 0 && aDate < end)
        end = aDate;
    const bool history = p->PlanHistory().HasHistory();
    if (p->YOSMethod() == rymDateYOS) {
        const TFedDurRec total = FedDurFromYearsYM(p->YOSThroughDate());
        if (p->YOSDate() >= end)
            return FedActNonNegative(FedDurSubtract(total, FedDurBetween(end, p->YOSDate())));
        return FedDurNormalize(FedDurAdd(total, history ? HistoryServiceTo(end) : FedDurBetween(p->YOSDate(), end)));
    }
    return history ? HistoryServiceTo(end) : FedActNonNegative(FedDurBetween(p->DOE(), end));
}

TFedDurRec TFederalAccount::DepositService(TFedBaseDeposit& aDeposit, TDateTime aClip) const
{
    if (!aDeposit.ServiceCredited())
        return {};
    TDateTime end = aDeposit.EndDate();
    if (aClip > 0) {
        if (aDeposit.StartDate() >= aClip)
            return {};
        end = std::min(end, aClip);
    }
    return aDeposit.StartDate() < end ? FedDurBetween(aDeposit.StartDate(), end) : TFedDurRec{};
}

TFedDurRec TFederalAccount::LessUnpurchasedMilitary(const TFedDurRec& aService) const
{
    if (MilitaryRemovedAt62() || FMilitarySvcUnpurchased <= 0)
        return FedActNonNegative(aService);
    return FedActNonNegative(FedDurSubtract(FedDurNormalize(aService), FedDurFromYearsYM(FMilitarySvcUnpurchased)));
}

TFedDurRec TFederalAccount::CreditableService() { return CreditableServiceAt(-1); }

TFedDurRec TFederalAccount::CreditableServiceAt(TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    if (!p)
        return {};
    if (aDate >= p->RetireDate())
        aDate = -1;
    return CreditableServiceFrom(ServiceThrough(aDate), FIncludeSickLeave ? FSickLeave->RetireSickTime() : TFedDurRec{});
}

TFedDurRec TFederalAccount::CreditableServiceFrom(const TFedDurRec& aThrough, const TFedDurRec& aSickTime) const
{
    TFedDurRec s = FedDurAdd(aThrough, DepositService(*FDeposit, IsFERS() ? FedDate19890101 : 0));
    s = FedDurAdd(s, DepositService(*FRedeposit, 0));
    if (FIncludeSickLeave)
        s = FedDurAdd(s, aSickTime);
    return LessUnpurchasedMilitary(s);
}

TFedDurRec TFederalAccount::ServiceAt(TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    if (!p)
        return {};
    TFedDurRec s;
    if (aDate >= p->RetireDate())
        s = p->PlanHistory().HasHistory() ? HistoryServiceTo(p->RetireDate()) : ServiceThrough(-1);
    else
        s = ServiceThrough(aDate);
    s = FedDurAdd(s, DepositService(*FDeposit, IsFERS() ? FedDate19890101 : 0));
    s = FedDurAdd(s, DepositService(*FRedeposit, IsFERS() ? 0 : FedDate19910301));
    return LessUnpurchasedMilitary(s);
}

// ---- crediting --------------------------------------------------------------------

bool TFederalAccount::CreditingKey(TRetirePersonBase& aPerson, TCreditingKey& aKey)
{
    // A CBPO employee's service before July 2008 and the CSRS service before a
    // dated transfer are the person's own counting: worked out each time.
    if ((FEEType == fetCBPO && aPerson.DOE() < FedDate20080706) || FFERSTransferMethod == ftmDate)
        return false;
    aKey.IsFERS = IsFERS();
    aKey.ByDates = ServiceByDates();
    aKey.EEType = FEEType;
    aKey.RetireYOS = aPerson.RetireYOS();
    aKey.RetireAge = aPerson.RetireAgeDbl();
    aKey.DOE = aPerson.DOE();
    aKey.BirthYear = aPerson.BirthYear();
    aKey.Separation = SeparationDate();
    aKey.YOSMethod = aPerson.YOSMethod();
    aKey.YOSThroughDate = aPerson.YOSThroughDate();
    aKey.YOSDate = aPerson.YOSDate();
    aKey.HasHistory = aPerson.PlanHistory().HasHistory();
    aKey.HistoryStart = aPerson.PlanHistory().StartDate();
    aKey.DepositCredited = FDeposit->ServiceCredited();
    aKey.DepositStart = FDeposit->StartDate();
    aKey.DepositEnd = FDeposit->EndDate();
    aKey.DepositYOS = FDeposit->CreditingYOS();
    aKey.RedepositCredited = FRedeposit->ServiceCredited();
    aKey.RedepositStart = FRedeposit->StartDate();
    aKey.RedepositEnd = FRedeposit->EndDate();
    aKey.RedepositYOS = FRedeposit->CreditingYOS();
    aKey.MilitarySvcUnpurchased = FMilitarySvcUnpurchased;
    aKey.SS40Quarters = FSS40Quarters;
    aKey.AnalysisAddYOS = FAnalysisAddYOS;
    aKey.IncludeSickLeave = FIncludeSickLeave;
    aKey.SickHours = FSickLeave->TotalRetireHours();
    aKey.SickHoursPerYear = FSickLeave->HoursPerYear();
    aKey.TransferMethod = FFERSTransferMethod;
    aKey.CBPOOptOut = FCBPOOptOut;
    aKey.ATCQualified = FATCVision100->Qualified();
    aKey.ATCTotalTime = FATCVision100->TotalTime();
    return true;
}

bool TFederalAccount::SameHistory(const TEmploymentHistory& aHistory) const
{
    const std::vector<std::array<double, 3>>& kept = FKeptCrediting.History;
    if (static_cast<int>(kept.size()) != aHistory.Count())
        return false;
    for (int i = 0; i < aHistory.Count(); ++i) {
        const TEmploymentHistoryItem& tier = aHistory.GetTier(i);
        if (kept[static_cast<std::size_t>(i)] != std::array<double, 3>{tier.StartDate(), tier.EndDate(), tier.Percent()})
            return false;
    }
    return true;
}

void TFederalAccount::CalcCrediting(int)
{
    TRetirePersonBase* p = Person();
    if (!p || !Plan())
        return;
    TCreditingKey key;
    const bool keepable = CreditingKey(*p, key);
    if (keepable && FKeptCrediting.Known && FKeptCrediting.Key == key && SameHistory(p->PlanHistory())) {
        const TFedCreditingResult& r = FKeptCrediting.Result;
        FMilitaryAdjFactor = FKeptCrediting.MilitaryAdjFactor;
        StoreCrediting(r.CreditingValue, r.FinalYearCrediting);
        FCSRSCrediting = r.CSRSCrediting;
        FFERSCrediting = r.FERSCrediting;
        return;
    }
    FKeptCrediting.Known = false;
    const bool byDates = ServiceByDates();
    const double creditee = CrediteeYOS();
    const double y = creditee + FAnalysisAddYOS;
    const TFedDurRec throughRetire = ServiceThrough(-1);
    const TFedDurRec sickTime = FIncludeSickLeave ? FSickLeave->RetireSickTime() : TFedDurRec{};
    // Service added by an analysis (a purchase of service) counts in the
    // benefit whichever way the plan counts service.
    TFedDurRec s = CreditableServiceFrom(throughRetire, sickTime);
    if (byDates && FAnalysisAddYOS > 0)
        s = FedDurAdd(s, FedDurFromYearsYM(FAnalysisAddYOS));
    FMilitaryAdjFactor = 1.0;
    if (MilitaryRemovedAt62()) {
        const double base = byDates ? FedDurToYears(s) : y;
        if (base > 0)
            FMilitaryAdjFactor = 1 - FMilitarySvcUnpurchased / base;
    }
    FCSRSCrediting = -1.0;
    FFERSCrediting = -1.0;

    TFedCreditingInput in = RetireServiceInput(*p, throughRetire);
    in.TransferMethod = FFERSTransferMethod;
    in.CBPOOptOut = FCBPOOptOut;
    in.MRA = CalcMRA();
    in.CrediteeYOS = creditee;
    in.AnalysisAddYOS = FAnalysisAddYOS;
    in.CreditableService = s;
    in.RetireSickTime = sickTime;
    if (FEEType == fetCBPO && p->DOE() < FedDate20080706) {
        in.CBPOServiceBefore2008 = p->YOSBetween(-1, FedDate20080706 - 1);
        in.CBPOServiceBefore2008Dur = p->PlanHistory().HasHistory() ? HistoryServiceTo(FedDate20080706)
                                                                    : FedDurBetween(p->DOE(), FedDate20080706);
    }
    if (FFERSTransferMethod == ftmDate) {
        in.CSRSYearsBeforeTransfer = p->YOSBetween(p->DOE(), FFERSTransferDate);
        in.CSRSServiceBeforeTransfer = FedDurBetween(p->DOE(), FFERSTransferDate);
    }
    in.ATCVision100Qualified = FATCVision100->Qualified();
    in.ATCVision100TotalTime = FATCVision100->TotalTime();
    const TFedCreditingResult r = CalcFedCrediting(in);
    StoreCrediting(r.CreditingValue, r.FinalYearCrediting);
    FCSRSCrediting = r.CSRSCrediting;
    FFERSCrediting = r.FERSCrediting;
    if (keepable) {
        FKeptCrediting.Key = key;
        FKeptCrediting.History.clear();
        const TEmploymentHistory& history = p->PlanHistory();
        for (int i = 0; i < history.Count(); ++i) {
            const TEmploymentHistoryItem& tier = history.GetTier(i);
            FKeptCrediting.History.push_back({tier.StartDate(), tier.EndDate(), tier.Percent()});
        }
        FKeptCrediting.MilitaryAdjFactor = FMilitaryAdjFactor;
        FKeptCrediting.Result = r;
        FKeptCrediting.Known = true;
    }
}

// ---- eligibility ------------------------------------------------------------------

double TFederalAccount::CalcMRA() const
{
    const TRetirePersonBase* p = Person();
    return FedCalcMRA(IsFERS(), p ? p->BirthYear() : FallbackBirthYear());
}

TDateTime TFederalAccount::DateAtYOSNoSick(double aYOS)
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    auto restore = [this](bool aOld) { FIncludeSickLeave = aOld; };
    TFedActRestore<bool, decltype(restore)> guard(FIncludeSickLeave, restore);
    FIncludeSickLeave = false;
    return p->DateAtYOS(aYOS);
}

TFedRetireElgibilitySet TFederalAccount::EligibilityKey()
{
    TFedRetireElgibilitySet key;
    TRetirePersonBase* p = Person();
    key.PlanID = PlanID();
    key.DOB = p->DOB();
    key.SCD = p->DOE();
    key.EEType = FEEType;
    key.RetireType = FRetireType;
    const TEmploymentHistory& history = p->PlanHistory();
    for (int i = 0; i < history.Count(); ++i) {
        const TEmploymentHistoryItem& tier = history.GetTier(i);
        key.History.push_back({tier.StartDate(), tier.EndDate(), tier.Percent()});
    }
    key.SickLeaveHoursPerWeek = FSickLeave->HoursPerWeek();
    key.SickLeaveHoursSaved = FSickLeave->CurrentHoursSaved();
    key.DepositMade = FDeposit->DepositMade();
    key.DepositYOS = FDeposit->Active() ? FedDurBetween(FDeposit->StartDate(), FDeposit->EndDate()) : TFedDurRec{};
    key.RedepositMade = FRedeposit->DepositMade();
    key.RedepositYOS =
        FRedeposit->Active() ? FedDurBetween(FRedeposit->StartDate(), FRedeposit->EndDate()) : TFedDurRec{};
    key.FERSTransferMethod = FFERSTransferMethod;
    key.FERSTransferDate = FFERSTransferDate;
    key.MilitarySvcUnpurchased = FMilitarySvcUnpurchased;
    key.MilitarySvcPurchased = FMilitarySvcPurchased;
    key.AnalysisAddYOS = FAnalysisAddYOS;
    key.Now = EligibilityCurrentDate();
    return key;
}

const TFedRetireElgibilitySet& TFederalAccount::CalcEligibilityKey()
{
    // Outside a calculation made afresh at each ask.
    if (!Calculating() || !FCalcEligibilityKey)
        FCalcEligibilityKey = EligibilityKey();
    return *FCalcEligibilityKey;
}

TFedEligibilityInput TFederalAccount::EligibilityInput()
{
    TRetirePersonBase* p = Person();
    TFedEligibilityInput in;
    in.Now = EligibilityCurrentDate();
    in.DOB = p->DOB();
    in.BirthYear = p->BirthYear();
    in.BirthMonth = p->BirthMonth();
    in.IsFERS = IsFERS();
    in.EEType = FEEType;
    in.MRA = CalcMRA();
    in.QualifyingYOSNow = QualifyingYOSThrough(in.Now);
    in.DateAtYOSNoSick = [this](double aYOS) { return DateAtYOSNoSick(aYOS); };
    in.YOSThrough = [p](TDateTime aDate) { return p->YOSThrough(aDate); };
    return in;
}

TFedEligibilityDates TFederalAccount::NoPenaltyEligibility()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return {};
    if (Calculating() && FCalcNoPenalty)
        return *FCalcNoPenalty;
    const TFedEligibilityDates dates = FNoPenaltyCache.Answer(CalcEligibilityKey(), [this, p] {
        // The dates are found as if the person worked on and the annuity started at the no-penalty age.
        auto restoreMethod = [this](quint8 aOld) { FStartDistMethod = aOld; };
        TFedActRestore<quint8, decltype(restoreMethod)> methodGuard(FStartDistMethod, restoreMethod);
        auto restoreAge = [p](int aOld) { p->SetRetireAgeInt(aOld); };
        TFedActRestore<int, decltype(restoreAge)> ageGuard(p->RetireAgeInt(), restoreAge);
        FStartDistMethod = 0;
        p->SetRetireAgeInt(99);
        return CalcFedNoPenaltyEligibility(EligibilityInput());
    });
    if (Calculating())
        FCalcNoPenalty = dates;
    return dates;
}

TFedEligibilityDates TFederalAccount::MinAgeEligibility()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return {};
    if (Calculating() && FCalcMinAge)
        return *FCalcMinAge;
    const TFedEligibilityDates noPenalty = NoPenaltyEligibility();
    const TFedEligibilityDates dates = FMinAgeCache.Answer(CalcEligibilityKey(), [this, p, &noPenalty] {
        auto restoreMethod = [this](quint8 aOld) { FStartDistMethod = aOld; };
        TFedActRestore<quint8, decltype(restoreMethod)> methodGuard(FStartDistMethod, restoreMethod);
        auto restoreAge = [p](int aOld) { p->SetRetireAgeInt(aOld); };
        TFedActRestore<int, decltype(restoreAge)> ageGuard(p->RetireAgeInt(), restoreAge);
        FStartDistMethod = 0;
        p->SetRetireAgeInt(99);
        return CalcFedMinAgeEligibility(EligibilityInput(), noPenalty);
    });
    if (Calculating())
        FCalcMinAge = dates;
    return dates;
}

double TFederalAccount::MinRetireAge()
{
    // Without an earlier minimum-age date the earliest start is the no-penalty one.
    const TFedEligibilityDates minAge = MinAgeEligibility();
    return minAge.EligibleDate > 0 ? minAge.EligibleAge : NoPenaltyAge();
}

TDateTime TFederalAccount::MinRetireDate()
{
    const TFedEligibilityDates minAge = MinAgeEligibility();
    return minAge.EligibleDate > 0 ? minAge.EligibleDate : NoPenaltyDate();
}

bool TFederalAccount::CanRetireNow() { return FedCanRetireNow(IsFERS(), FRetireType, NoPenaltyAge(), MinRetireAge()); }

void TFederalAccount::EarliestNormalRetirement(TDBRetireEligibilityRecord& aRecord)
{
    aRecord.Clear();
    const TFedEligibilityDates d = NoPenaltyEligibility();
    if (d.EligibleDate <= 0)
        return;
    aRecord.LeaveDate = aRecord.StartDate = aRecord.SameDate = d.EligibleDate;
    aRecord.LeaveAge = aRecord.StartAge = aRecord.SameAge = d.EligibleAge;
    aRecord.LeaveYOS = aRecord.SameYOS = d.EligibleYOS;
}

void TFederalAccount::EarliestEarlyRetirement(TDBRetireEligibilityRecord& aRecord)
{
    aRecord.Clear();
    const TFedEligibilityDates d = MinAgeEligibility();
    if (d.EligibleDate <= 0) {
        EarliestNormalRetirement(aRecord);
        return;
    }
    aRecord.LeaveDate = aRecord.StartDate = aRecord.SameDate = d.EligibleDate;
    aRecord.LeaveAge = aRecord.StartAge = aRecord.SameAge = d.EligibleAge;
    aRecord.LeaveYOS = aRecord.SameYOS = d.EligibleYOS;
}

// ---- calculation ------------------------------------------------------------------

void TFederalAccount::Calculate()
{
    if (Calculating())
        return;
    TRetirePersonBase* p = Person();
    FCSRSOffsetActive = IsCSRSOffset();
    FOffsetMonthly = 0;
    FOffsetGrowth = 1.0;
    if (FCSRSOffsetActive) {
        FOffsetMonthly = FCSRSOffset->OffsetValue().ToDouble();
        const double growth = FCSRSOffset->UseCustomInflation ? FCSRSOffset->SSCustomInflation : (p ? p->RetireCOLA() : 0.0);
        FOffsetGrowth = 1 + 0.01 * growth;
    }
    if (p)
        FedAge62(IsFERS(), FEEType, p->RetireAgeDbl(), p->BirthYear(), p->BirthMonth(), FAge62Year, FAge62Month,
                 FAge62YearEnd);
    FCalcNoPenalty.reset();
    FCalcMinAge.reset();
    FCalcEligibilityKey.reset();
    TDBAccount::Calculate();
    FCalcNoPenalty.reset();
    FCalcMinAge.reset();
    FCalcEligibilityKey.reset();
    FHasAge62Adjust = FCSRSOffsetActive || MilitaryRemovedAt62();
}

void TFederalAccount::CalculateSubAccounts()
{
    FSupplement->Calculate();
}

void TFederalAccount::RunPlanHooks()
{
    DeleteNotation(FedNotationDepositPenalty);
    DeleteNotation(FedNotationRedepositPenalty);
    if (!IsFERS() && ActiveOption() && Person())
        ApplyCSRSReductions();
    SetWholeDollarRates();
}

void TFederalAccount::ApplyCSRSReductions()
{
    TRetirePersonBase* p = Person();
    CalcCSRSSurvivorOptions();
    TDBActBaseOption* option = ActiveOption();
    if (FDeposit->CreditedUnpaid()) {
        const Currency due = FDeposit->DepositNeededAtRetire();
        const Currency m = CSRSDepositMonthlyReduction(due);
        const Currency before = option->FMonthlyValue;
        option->FMonthlyValue = std::max(Currency(), before - m);
        AddCustomNotation(FedNotationDepositPenalty, FedDepositPenaltyNotation(option->Name(), m, due, before * 12,
                                                                               option->FMonthlyValue * 12));
    }
    if (FRedeposit->CreditedUnpaid()) {
        const double factor = FRedeposit->CSRSPresentValueFactor();
        if (factor > 0) {
            const Currency due = FRedeposit->RedepositNeededAtRetire();
            const Currency m = CSRSRedepositMonthlyReduction(due, factor);
            const Currency before = option->FMonthlyValue;
            option->FMonthlyValue = std::max(Currency(), before - m);
            AddCustomNotation(FedNotationRedepositPenalty,
                              FedRedepositPenaltyNotation(option->Name(), m, due, factor, before * 12,
                                                          option->FMonthlyValue * 12));
        } else {
            AddCustomNotation(FedNotationRedepositPenalty, FedRedepositOutOfRangeNotation(p->RetireAgeInt()));
        }
    }
}

void TFederalAccount::CalcCSRSSurvivorOptions()
{
    TDBActBaseOption* primary = PrimaryOption();
    if (IsFERS() || !primary)
        return;
    const double fullPercent = FedRuleValue(QStringLiteral("csrs_survivor_percent_of_base"));
    for (int i = 1; i < Options().Count(); ++i) {
        TDBActBaseOption& o = Options().Items(i);
        const TDBPlanOption* plan = o.PlanAlternative();
        if (!plan || plan->SpousePercentMethod != 1 || plan->SpousePercent <= 0 || !o.PercentAuto || !o.MonthlyAuto)
            continue;
        // The survivor gets 55 percent of the elected base; the whole annuity
        // for a full survivor annuity. Its cost is taken off the annuity.
        const double share = std::min(1.0, plan->SpousePercent / fullPercent);
        const Currency base = RoundCurrencyToCents(primary->FPreDivorceValue * 12 * share);
        const Currency monthlyCost = RoundCurrencyToCents(CSRSSurvivorReduction(base) / 12);
        o.FPreDivorceValue = std::max(Currency(), primary->FPreDivorceValue - monthlyCost);
        o.FDivorceReduct = primary->FDivorceReduct;
        o.FMonthlyValue = std::max(Currency(), o.FPreDivorceValue - o.FDivorceReduct);
        o.PercentFraction = primary->FMonthlyValue > Currency()
                                ? RoundToDecimals(static_cast<double>(o.FMonthlyValue / primary->FMonthlyValue), 4)
                                : 0.0;
        o.FClientValue = o.GetClientValueFromBothValue(o.FMonthlyValue);
        o.SpouseValueCalc = o.GetSpouseValueFromBothValue(primary->FMonthlyValue);
    }
}

bool TFederalAccount::TakesOptionSharesAgain(const TDBActBaseOption& aOption) const
{
    // The alternatives SetWholeDollarRates takes: it writes their shares over
    // from the rate cut to the dollar. Only a script could read them in between.
    return aOption.MonthlyAuto && CalcScriptless();
}

void TFederalAccount::SetWholeDollarRates()
{
    // The annuity is figured with its reductions, and the monthly rate paid is
    // then cut to the dollar (5 U.S.C. 8345(a), 8463). A rate the user typed, or
    // a plan script set, stays as given.
    TDBActBaseOption* primary = PrimaryOption();
    for (int i = 0; i < Options().Count(); ++i) {
        TDBActBaseOption& o = Options().Items(i);
        if (!o.MonthlyAuto || o.HasScript(dbospCalcMonthlyDollar))
            continue;
        const Currency rate = FedMonthlyRate(o.FMonthlyValue);
        if (o.FDivorceReduct.IsZero() && o.FPreDivorceValue == o.FMonthlyValue)
            o.FPreDivorceValue = rate;
        o.FMonthlyValue = rate;
        // The shares follow the rate as the option's own calculation takes them;
        // an alternative's survivor share may rest on the primary's rate, so
        // every option takes them again. The survivor's rate is cut to the dollar as well.
        if (o.IsPrimary()) {
            o.FClientValue = rate;
            if (o.CalcSpouseDollar) {
                const double pct = o.SpousePercent();
                o.SpouseValueCalc = o.CalcSpousePercent && pct <= 0
                                        ? Currency()
                                        : FedMonthlyRate(FedCents(static_cast<long double>(pct) * 0.01L * rate.ToExtended()));
            }
        } else {
            if (o.ClientValueAuto && (!o.HasScript(dbospCalcClientDollar) || o.HasScript(dbospCalcClientPercent)))
                o.FClientValue = o.GetClientValueFromBothValue(rate);
            const TDBPlanOption* plan = o.PlanAlternative();
            if (o.CalcSpouseDollar && !o.HasScript(dbospCalcSpouseDollar))
                o.SpouseValueCalc = FedMonthlyRate(o.GetSpouseValueFromBothValue(
                    plan && plan->SpousePercentMethod == 1 && primary ? primary->FMonthlyValue : rate));
        }
        if (!o.CalcSpouseDollar)
            o.SpousePercentField = rate > Currency() ? static_cast<double>(o.SpouseValueUser / rate) * 100 : 0.0;
    }
}

void TFederalAccount::UpdateNotations()
{
    if (NotesWrittenAtEnd())
        return;
    TPensionAccount::UpdateNotations();
    DeleteNotation(FedNotationNoSpouseIncome);
    DeleteNotation(FedNotationIncomeStart);
    DeleteNotation(FedNotationMandatoryAge);
    TDBActBaseOption* active = ActiveOption();
    if (active && active->SpousePercent() <= 0)
        AddCustomNotation(FedNotationNoSpouseIncome, FedNoSpouseIncomeNotation());
    TRetirePersonBase* p = Person();
    if (!p || !Plan())
        return;
    if (p->RetireDate() < FAnnuityStartDate)
        AddCustomNotation(FedNotationIncomeStart, FedIncomeStartNotation(Plan()->PlanShortName(), FAnnuityStartDate));
    const TDateTime at20 = FEEType == fetATC || FEEType == fetCBPO ? p->DateAtYOS(20) : 0;
    // Service toward the mandatory age is service worked, without the sick-leave credit.
    const double worked = p->RetireYOS() - RetireYOSAdjust();
    SetNotation(FedNotationMandatoryAge,
                FedMandatoryRetireNotation(FEEType, worked, p->RetireDate(), p->DOB(), p->DOE(), at20));
}

Currency TFederalAccount::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    CalcIfDirty();
    aPercentTaxable = 1.0;
    // From the first month after the employee's death the annuity is the
    // survivor's; the replay of the employee's increases stays before it.
    const TRetirePersonBase* owner = Person();
    const bool ownerDied = owner && (owner->ClientSpouse() == csClient ? aContext.LivingStatus == rlsSpouseAlone
                                                                       : aContext.LivingStatus == rlsClientAlone);
    if (!ownerDied)
        FSurvivorSince = 0;
    else if (FSurvivorSince <= 0 || aContext.Date < FSurvivorSince)
        FSurvivorSince = aContext.Date;
    if (!FRetireEligible || FAnnuityStartAge > aContext.Age) {
        MonthlyValues().AddMonth(1.0, 0, Currency(), aContext.Age, aContext.Date);
        MarkRequestServed(aContext.Date);
        return Currency();
    }
    // Calculated above, and nothing since can make the account dirty.
    const Currency income = RequestFundsCalculated(aContext, aPercentTaxable);
    aPercentTaxable = 1.0;
    if (!FHasAge62Adjust || aContext.Age < 62)
        return income;
    return Age62Adjusted(aContext, income);
}

Currency TFederalAccount::Age62Adjusted(const TRetireActRequestContext& aContext, Currency aIncome)
{
    Currency income = aIncome;
    bool applied = false;
    TRetirePersonBase* p = Person();
    if (FCSRSOffsetActive) {
        long double b = FOffsetMonthly;
        if (ActiveOptionIdx() != 0) {
            TDBActBaseOption* active = ActiveOption();
            b = active ? RoundCurrencyToCents(Currency(active->PercentOfPrimary() * 0.01 * FOffsetMonthly)).ToExtended()
                       : 0.0L;
        }
        const int n = aContext.Year - (p ? p->BirthYear() : FallbackBirthYear()) - 62;
        if (n > 0)
            b *= std::pow(static_cast<long double>(FOffsetGrowth), n);
        income = std::max(Currency(), RoundCurrencyToCents(income - Currency(b)));
        applied = b > 0;
    }
    if (MilitaryRemovedAt62()) {
        income = RoundCurrencyToCents(Currency(income.ToExtended() * FMilitaryAdjFactor));
        applied = applied || FMilitaryAdjFactor != 1.0;
    }
    // The annuity so redetermined is paid in whole dollars too (P.L. 97-253 section 304(c)).
    if (applied)
        income = FedMonthlyRate(income);
    if (applied && MonthlyValues().Count() > 0)
        MonthlyValues().Last().SetDistNoBalanceAdj(rartUnrestrictedNeed, income);
    return income;
}

Currency TFederalAccount::SurvivorMonthlyRate(const TDBActBaseOption& aOption, Currency aAmount) const
{
    // A survivor amount the user typed, or a plan script set, stays as given.
    if (!aOption.CalcSpouseDollar || aOption.HasScript(dbospCalcSpouseDollar))
        return aAmount;
    return FedMonthlyRate(aAmount);
}

QString TFederalAccount::RetireCOLADescrip() const { return FedRetireCOLADescrip(IsFERS()); }

double TFederalAccount::FERSCOLARate() const
{
    const TRetirePersonBase* p = Person();
    return ::FERSCOLARate(p ? p->RetireCOLA() : 0.0);
}

Currency TFederalAccount::ApplyCOLA(int aYear, int aMonth, TDateTime, double, double, Currency aCurrent, Currency)
{
    const TRetirePersonBase* p = Person();
    // Only January pays an increase (`COLAMayApplyIn`): the other months skip gathering its input.
    if (!p || !COLAMayApplyIn(aMonth))
        return aCurrent;
    TFedCOLAInput in;
    in.IsFERS = IsFERS();
    in.EEType = FEEType;
    in.RetireCOLA = p->RetireCOLA();
    in.DOB = p->DOB();
    // Payable from the day after the separation, or after the month a later start falls in.
    in.CommenceDate = std::trunc(std::max(p->RetireDate(), FAnnuityStartDate)) + 1;
    // An increase in force from a 1 December after the employee's death is the survivor's.
    in.Survivor = FSurvivorSince > 0 && DateTime::EncodeDate(aYear - 1, 12, 1) >= DateTime::StartOfTheMonth(FSurvivorSince);
    const bool specialCategory = FEEType == fetFirefighter || FEEType == fetLawEnforecement || FEEType == fetATC;
    if (IsFERS() && specialCategory)
        in.SpecialProvisions = SpecialProvisionsApply();
    TKeptYearCOLA& kept = FKeptYearCOLAs[aYear];
    if (kept.Known && kept.Amount == aCurrent && kept.Month == aMonth && kept.In == in)
        return kept.Result;
    kept = TKeptYearCOLA{true, in, aMonth, aCurrent, FedApplyYearCOLA(in, aYear, aMonth, aCurrent)};
    return kept.Result;
}

// ---- copying ----------------------------------------------------------------------

void TFederalAccount::AssignTo(TRetireBaseAct& aDest) const
{
    TDBAccount::AssignTo(aDest);
    auto* d = dynamic_cast<TFederalAccount*>(&aDest);
    if (!d || d == this)
        return;
    d->FAnnuityStartAge = FAnnuityStartAge;
    d->FAnnuityStartDate = FAnnuityStartDate;
    d->FRetireEligible = FRetireEligible;
    d->FAge62YearEnd = FAge62YearEnd;
    d->FAge62Year = FAge62Year;
    d->FAge62Month = FAge62Month;
    d->FMilitaryAdjFactor = FMilitaryAdjFactor;
    d->FSupplement->Assign(*FSupplement);
    d->FEEType = FEEType;
    d->FRetireType = FRetireType;
    d->FSS40Quarters = FSS40Quarters;
    d->FFERSTransferDate = FFERSTransferDate;
    d->FFERSTransferMethod = FFERSTransferMethod;
    d->FTSPAct->Assign(*FTSPAct);
    d->FTSPAct->SetHasERContrib(d->IsFERS());
    d->FMilitarySvcUnpurchased = FMilitarySvcUnpurchased;
    d->FMilitarySvcPurchased = FMilitarySvcPurchased;
    d->FCSRSCrediting = FCSRSCrediting;
    d->FFERSCrediting = FFERSCrediting;
    d->FStartDistMethod = FStartDistMethod;
    d->FDistStartAge = FDistStartAge;
    d->FHasAge62Adjust = FHasAge62Adjust;
    d->FCSRSOffsetActive = FCSRSOffsetActive;
    d->FCSRSOffset->Assign(*FCSRSOffset);
    d->FOffsetGrowth = FOffsetGrowth;
    d->FOffsetMonthly = FOffsetMonthly;
    d->FSickLeave->Assign(*FSickLeave);
    d->FCBPOOptOut = FCBPOOptOut;
    d->FFEGLI->Assign(*FFEGLI);
    d->FIncludeSickLeave = FIncludeSickLeave;
    d->FDeposit->Assign(*FDeposit);
    d->FRedeposit->Assign(*FRedeposit);
    d->FAnalysisAddYOS = FAnalysisAddYOS;
    d->FScenarioFlag = FScenarioFlag;
    d->FAnnualLeave->Assign(*FAnnualLeave);
    d->FATCVision100->Assign(*FATCVision100);
    d->Changed();
}

// ---- setters ----------------------------------------------------------------------

void TFederalAccount::SetEEType(TFedEmployeeType aValue)
{
    if (SetIfDiffers(FEEType, aValue))
        Changed();
}

void TFederalAccount::SetRetireType(TFedRetireType aValue)
{
    if (aValue == FRetireType)
        return;
    FRetireType = aValue;
    Changed();
    FSupplement->Changed();
}

void TFederalAccount::SetSS40Quarters(bool aValue)
{
    if (SetIfDiffers(FSS40Quarters, aValue))
        Changed();
}

void TFederalAccount::SetFERSTransferDate(TDateTime aValue)
{
    aValue = std::trunc(aValue);
    if (SetIfDiffers(FFERSTransferDate, aValue))
        Changed();
}

void TFederalAccount::SetFERSTransferMethod(TFedFERSTransferMethod aValue)
{
    if (SetIfDiffers(FFERSTransferMethod, aValue))
        Changed();
}

void TFederalAccount::SetMilitarySvcUnpurchased(double aValue)
{
    if (!FloatDiffers(aValue, FMilitarySvcUnpurchased))
        return;
    FMilitarySvcUnpurchased = aValue;
    Changed();
}

void TFederalAccount::SetMilitarySvcPurchased(double aValue)
{
    if (!FloatDiffers(aValue, FMilitarySvcPurchased))
        return;
    FMilitarySvcPurchased = aValue;
    Changed();
}

void TFederalAccount::SetMilitaryService(bool aIncluded, double aUnpurchased, double aPurchased)
{
    SetMilitarySvcUnpurchased(aIncluded ? aUnpurchased : 0);
    SetMilitarySvcPurchased(aIncluded ? aPurchased : 0);
}

QString TFederalAccount::RetireSickLeaveText() const { return FedDurationToStr(RetireSickLeaveCredit(), false); }

void TFederalAccount::SetStartDistMethod(quint8 aValue)
{
    if (SetIfDiffers(FStartDistMethod, aValue))
        Changed();
}

void TFederalAccount::SetDistStartAge(double aValue)
{
    if (std::fabs(aValue - FDistStartAge) <= 0.01)
        return;
    FDistStartAge = aValue;
    if (FStartDistMethod == 2)
        Changed();
}

void TFederalAccount::SetCBPOOptOut(bool aValue)
{
    if (SetIfDiffers(FCBPOOptOut, aValue))
        Changed();
}

void TFederalAccount::SetAnalysisAddYOS(double aValue)
{
    if (std::fabs(aValue - FAnalysisAddYOS) <= 0.0001)
        return;
    FAnalysisAddYOS = aValue;
    Changed();
}
