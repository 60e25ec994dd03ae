#include "model/accountbase/RetireAccount.h"

#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/settings/AccountColors.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/tax/rmd/RMDCalc.h"

#include <cmath>

namespace {

bool SameDouble(double a, double b)
{
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * 1e-12;
}

} // namespace

// ---- request context

void BuildRequestContext(TRetireActRequestContext& aContext, TDateTime aPrevDate)
{
    TRetirePersonBase* owner = aContext.Person;
    const TDateTime date = aContext.Date;
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(date, y, m, d);
    aContext.Year = static_cast<quint16>(y);
    aContext.Month = static_cast<quint16>(m);
    aContext.LeapYear = DateTime::IsLeapYear(y);
    aContext.Days = aPrevDate > 0 ? DateTime::FloorDays(date) - DateTime::FloorDays(aPrevDate) : 0;
    if (!owner)
        return;
    const TDateTime eoy = DateTime::EncodeDate(y, 12, 31);
    TRetirePersonBase* spouse = owner->HasSpouse() ? owner->Spouse() : nullptr;

    aContext.Age = CalculateAge(date, owner->DOB());
    aContext.EOYAge = CalculateAge(eoy, owner->DOB());
    aContext.SpouseAge = spouse ? CalculateAge(date, spouse->DOB()) : 0;
    aContext.SpouseEOYAge = spouse ? CalculateAge(eoy, spouse->DOB()) : 0;
    aContext.YearsRetired = date >= owner->RetireDate() ? CalculateAge(date, owner->RetireDate()) : 0;

    aContext.LivingStatus = rlsBothAlive;
    if (spouse) {
        const bool ownerAlive = date <= owner->RetireLifeExpectDate();
        const bool spouseAlive = date <= spouse->RetireLifeExpectDate();
        if (ownerAlive && !spouseAlive)
            aContext.LivingStatus = rlsClientAlone;
        else if (!ownerAlive && spouseAlive)
            aContext.LivingStatus = rlsSpouseAlone;
    }
    aContext.SurvivorRules = aContext.LivingStatus == rlsSpouseAlone;

    if (owner->ActMgr())
        aContext.RetiredSet = owner->ActMgr()->GetRetiredPersons(date);
    else if (date >= owner->RetireDate())
        aContext.RetiredSet = TClientSpouseSet{owner->ClientSpouse()};

    const bool spouseRules = spouse && owner->RetireLifeExpectDate() <= eoy;
    aContext.RMDBirthYear = spouseRules ? spouse->BirthYear() : owner->BirthYear();
    aContext.RMDAge = spouseRules ? aContext.SpouseEOYAge : aContext.EOYAge;
    aContext.RMDRequired = RMDAgeReached(aContext.RMDBirthYear, aContext.RMDAge);
}

// ---- TRetireAccount

TRetireAccount::TRetireAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson)
    : FMonthlyValues(this, [this](TActRetireMonths& aSender) { MonthlyValuesCleared(aSender); }),
      FPreRetireValues(std::make_unique<TPreRetireValues>(aActMgr)), FPerson(aPerson),
      FContribInfo(std::make_unique<TAnnualContribInfo>([this](TAnnualContribInfo&) { Changed(); })),
      FErrors(std::make_unique<TRetireActMsgs>()), FActMgr(aActMgr)
{
    if (FPerson)
        FPerson->Accounts().Add(this);
    if (FActMgr)
        FActMgr->RegisterAct(this);
}

TRetireAccount::~TRetireAccount()
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("ClassName"), GetClassName());
    if (FActMgr)
        FActMgr->UnregisterAct(this);
    if (FPerson && FPerson->Accounts().Contains(this))
        FPerson->RemoveAccount(this);
    ForgetRetireActColor(this);
}

void TRetireAccount::Assign(const TRetireBaseAct& aSource)
{
    const auto* src = dynamic_cast<const TRetireAccount*>(&aSource);
    if (!src || src == this)
        return;
    FDirty = src->FDirty;
    FTaxModel = src->FTaxModel;
    FTaxModelValue = src->FTaxModelValue;
    FTaxDistValue = src->FTaxDistValue;
    FTaxDistModel = src->FTaxDistModel;
    FActID = src->FActID;
    FSortOrder = src->FSortOrder;
    FTaxTransferStartAge = src->FTaxTransferStartAge;
    FTaxTransferPreTransIncrease = src->FTaxTransferPreTransIncrease;
    FTaxTransferYears = src->FTaxTransferYears;
    FTaxTransferTransIncrease = src->FTaxTransferTransIncrease;
    FTaxTransferBracket = src->FTaxTransferBracket;
    FTaxTransferDollar = src->FTaxTransferDollar;
    FTaxTransferMethod = src->FTaxTransferMethod;
    FHasTaxTransfer = src->FHasTaxTransfer;
    FTaxTransferTargetInternalName = src->FTaxTransferTargetInternalName;
    TaxTransferStartDateCalc = src->TaxTransferStartDateCalc;
    TaxTransferStartYearsCalc = src->TaxTransferStartYearsCalc;
    TaxTransferDisabled = src->TaxTransferDisabled;
    FNotes = src->FNotes;
    TxWithdrawalFlag = src->TxWithdrawalFlag;
    FPaycheckActType = src->FPaycheckActType;
    FFootnote = src->FFootnote;
    FDistStartDateValue = src->FDistStartDateValue;
    FTaxTierPriorityMethod = src->FTaxTierPriorityMethod;
    FName = src->FName;
    FContribInfo->Assign(*src->FContribInfo);
    FErrors->Assign(*src->FErrors);
    FStartDate = src->FStartDate;
}

bool TRetireAccount::AllowEEContrib() const
{
    return FContribInfo->AllowEEContrib();
}

bool TRetireAccount::AllowERContrib() const
{
    return FContribInfo->AllowERContrib();
}

bool TRetireAccount::UsesPerson(TClientSpouse aCS) const
{
    return FPerson && FPerson->ClientSpouse() == aCS;
}

QString TRetireAccount::OwnerSuffix() const
{
    if (FPerson && FPerson->HasSpouse())
        return QStringLiteral(" (") + FPerson->FirstName() + QStringLiteral(")");
    return QString();
}

TDateTime TRetireAccount::DistStartDate()
{
    if (Dirty())
        Calculate();
    return FDistStartDateValue;
}

bool TRetireAccount::IndexContribLimits() const
{
    return FActMgr && FActMgr->Settings().IndexContribLimits();
}

bool TRetireAccount::IndexERContribLimits() const
{
    return IndexContribLimits();
}

void TRetireAccount::Calculate()
{
    FPreRetireValues->Clear();
    FNotes.clear();
    TaxTransferDisabled = false;
    FErrors->Clear();
    FContribInfo->SetIndexContribLimits(IndexContribLimits());
    FContribInfo->SetIndexERContribLimits(IndexERContribLimits());
}

void TRetireAccount::MakeTaxTransferDeposit(TDateTime, Currency)
{
    throw ERetireAccountError(QStringLiteral("MakeTaxTransferDeposit not accessible."));
}

void TRetireAccount::DepositExcessFunds(TDateTime, Currency)
{
    throw ERetireAccountError(GetClassName() +
                              QStringLiteral(" does not support depositing excess funds. Unable to process request."));
}

void TRetireAccount::MakeTransferDeposit(const TRetireActTx&, TRetireActTxs&, TDateTime)
{
    throw ERetireAccountError(QStringLiteral("Account type") + GetClassName() +
                              QStringLiteral(" does not handle deposit transfers"));
}

void TRetireAccount::ResetRequests()
{
    FMonthlyValues.Clear();
    FDirty = true;
}

void TRetireAccount::Changed()
{
    FDirty = true;
    FMonthlyValues.Clear();
    if (FActMgr)
        FActMgr->ActChanged();
    if (FPerson)
        FPerson->ActChanged(this);
}

void TRetireAccount::Invalidate()
{
    FDirty = true;
    FMonthlyValues.Clear();
    FPreRetireValues->Clear();
}

void TRetireAccount::SetPerson(TRetirePersonBase* aPerson)
{
    if (aPerson == FPerson)
        return;
    if (FPerson && FPerson->Accounts().Contains(this))
        FPerson->RemoveAccount(this);
    FPerson = aPerson;
    if (FPerson)
        FPerson->Accounts().AddIfAbsent(this);
}

QString TRetireAccount::InternalName() const
{
    const bool spouse = FPerson && FPerson->ClientSpouse() == csSpouse;
    const std::type_info* type = &typeid(*this);
    if (FInternalNameType != type || FInternalNameActID != FActID || FInternalNameSpouse != spouse) {
        FInternalName = QStringLiteral("%1_%2%3").arg(GetClassName()).arg(FActID).arg(spouse ? QStringLiteral("S") : QString());
        FInternalNameType = type;
        FInternalNameActID = FActID;
        FInternalNameSpouse = spouse;
    }
    return FInternalName;
}

bool TRetireAccount::HasIncome() const
{
    const TActRetireMonths& months = MonthlyValues();
    for (int i = 0; i < months.Count(); ++i)
        if (months.Items(i).TotalDist() > Currency())
            return true;
    return false;
}

Currency TRetireAccount::CurrAnnualEEMaxContrib()
{
    if (!FPerson)
        throw ERetireAccountError(QStringLiteral("%1 has no owner for its contribution limits.").arg(Name()));
    const int year = FActMgr ? FActMgr->CurrentYear() : Clock::CurrentYear();
    const int age = year - FPerson->BirthYear();
    FContribInfo->UpdateLimitsForYear(year, FPerson->BirthYear(), false, age >= 50, age >= 60 && age <= 63,
                                      year >= FPerson->RMDYear(), FPerson->PreRetireCOLA());
    return FContribInfo->EEAnnualLimit();
}

int TRetireAccount::ContribLimitClassID() const
{
    return FContribInfo->FundClassID();
}

void TRetireAccount::SetContribLimitClassID(int aValue)
{
    FContribInfo->SetFundClassID(aValue);
}

QString TRetireAccount::ContribLimitClassName() const
{
    const TBaseRetireFundTypeClass cls = FContribInfo->FundClass();
    return cls ? cls->FundName() : QStringLiteral("None");
}

Currency TRetireAccount::BalanceForDate(bool aRetireFirst, TDateTime aDate)
{
    // Through the virtual ledger: a DC account keeps its months in its payout account.
    if (!aRetireFirst) {
        const TPreRetireBalances& rows = FPreRetireValues->ItemizedValues();
        if (rows.Spans(aDate))
            return rows.BalanceForDate(aDate);
        // The ledger answers 0 for a date before its first month, as a
        // ledger not started by then must: no start check needed.
        return MonthlyValues().BalanceForDate(aDate);
    }
    const TActRetireMonths& ledger = MonthlyValues();
    if (ledger.StartsBy(aDate))
        return ledger.BalanceForDate(aDate);
    const TPreRetireBalances& rows = FPreRetireValues->ItemizedValues();
    return rows.Spans(aDate) ? rows.BalanceForDate(aDate) : Currency();
}

Currency TRetireAccount::BalanceForTableMonth(int aTableIdx, TDateTime aDate)
{
    const TPreRetireBalances& rows = FPreRetireValues->ItemizedValues();
    if (rows.Spans(aDate))
        return rows.BalanceForDate(aDate);
    return MonthlyValues().BalanceForTableMonth(aTableIdx, aDate);
}

void TRetireAccount::SetTaxModel(TAccountIncomeTaxedMethod aValue)
{
    if (FTaxModel == aValue)
        return;
    FTaxModel = aValue;
    Changed();
}

void TRetireAccount::SetTaxDistValue(double aValue)
{
    if (SameDouble(FTaxDistValue, aValue))
        return;
    FTaxDistValue = aValue;
    TaxDistChanged();
    Changed();
}

void TRetireAccount::SetTaxDistModel(TRetireTaxTierInclusion aValue)
{
    if (FTaxDistModel == aValue)
        return;
    FTaxDistModel = aValue;
    TaxDistChanged();
    Changed();
}

void TRetireAccount::TaxDistChanged()
{
    if ((FTaxDistModel == rtdmHighestCount || FTaxDistModel == rdtmLowestCount) && FTaxDistValue < 1)
        FTaxDistValue = 1;
}

void TRetireAccount::SetTaxTierPriorityMethod(TDistTaxTierPriority aValue)
{
    if (FTaxTierPriorityMethod == aValue)
        return;
    FTaxTierPriorityMethod = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferStartAge(int aValue)
{
    if (FTaxTransferStartAge == aValue)
        return;
    FTaxTransferStartAge = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferPreTransIncrease(double aValue)
{
    if (!FloatDiffers(FTaxTransferPreTransIncrease, aValue))
        return;
    FTaxTransferPreTransIncrease = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferYears(int aValue)
{
    if (FTaxTransferYears == aValue)
        return;
    FTaxTransferYears = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferTransIncrease(double aValue)
{
    if (std::fabs(FTaxTransferTransIncrease - aValue) <= 9.99999999E-5)
        return;
    FTaxTransferTransIncrease = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferBracket(double aValue)
{
    if (std::fabs(FTaxTransferBracket - aValue) <= 9.99999999E-5)
        return;
    FTaxTransferBracket = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferDollar(Currency aValue)
{
    if (!CurrencyDiffers(FTaxTransferDollar, aValue))
        return;
    FTaxTransferDollar = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferMethod(quint8 aValue)
{
    if (FTaxTransferMethod == aValue)
        return;
    FTaxTransferMethod = aValue;
    Changed();
}

void TRetireAccount::SetHasTaxTransfer(bool aValue)
{
    if (FHasTaxTransfer == aValue)
        return;
    FHasTaxTransfer = aValue;
    Changed();
}

void TRetireAccount::SetTaxTransferTargetInternalName(const QString& aValue)
{
    if (QString::compare(FTaxTransferTargetInternalName, aValue, Qt::CaseInsensitive) == 0)
        return;
    FTaxTransferTargetInternalName = aValue;
    Changed();
}

TDateTime TRetireAccount::DistStartDateByMethod(TSavingsDistStartMethods aMethod, double aValue,
                                                TDateTime aRetireDate, TDateTime aDOB)
{
    try {
        TDateTime start = aRetireDate;
        switch (aMethod) {
        case sdsmDate:
            start = std::floor(aValue);
            break;
        case sdsmOwnersAge:
            start = std::floor(CalculateDate(aDOB, aValue));
            break;
        case sdsmYearsAfterRetirement:
            start = std::floor(CalculateDate(aRetireDate, aValue));
            break;
        case sdsm59Half:
            // The day the owner is 59 1/2, not earlier in that year.
            start = std::floor(DateTime::IncMonth(aDOB, 59 * 12 + 6));
            break;
        default:
            break;
        }
        start = LastDayOfMonthNum(start);
        return std::max(start, aRetireDate);
    } catch (const Exception&) {
        return aRetireDate;
    }
}

// ---- texts

QString TRetireAddSavingsMsg::AddSavingsMsg(bool aHasSpouse, bool aDiffRetireDates, TClientSpouse aCS,
                                            int aPayPerYear, TAddSavingsFreq aAddPayConfig)
{
    QString freq = QStringLiteral("Monthly");
    if (aAddPayConfig == asfPrePaycheck && aPayPerYear != 12) {
        const QString owner =
            aHasSpouse ? (aCS == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client")) + QStringLiteral("'s ")
                       : QString();
        freq = QStringLiteral("per %1Paycheck").arg(owner);
    }
    return QStringLiteral("Additional Savings is %1 and Occurs Until %2Retirement.")
        .arg(freq, aDiffRetireDates ? QStringLiteral("the First ") : QString());
}

void TDistStartMethodPrompt::Prompt(TSavingsDistStartMethods aStartMethod, bool aAssignDefault, QString& aText)
{
    switch (aStartMethod) {
    case sdsmDate:
        aText = QStringLiteral("Start Date");
        break;
    case sdsmOwnersAge:
        aText = QStringLiteral("Owner's Age");
        break;
    case sdsmYearsAfterRetirement:
        aText = QStringLiteral("Years After Retirement");
        break;
    default:
        if (aAssignDefault)
            aText = QStringLiteral("Start Date");
        break;
    }
}

QString TRetireAccount::OwnedUniqueName(int aOwnerIndex) const
{
    const QString name = QStringLiteral("%1_%2").arg(GetClassName()).arg(aOwnerIndex);
    if (!FPerson)
        return name;
    const QString cls = GetClassName();
    int before = 0;
    for (const TRetireAccount* act : FPerson->Accounts()) {
        if (act == this)
            break;
        if (act->GetClassName() == cls)
            ++before;
    }
    return before == 0 ? name : QStringLiteral("%1_%2").arg(name).arg(before + 1);
}

Currency TRetireAccount::WithNetTransfers(Currency aBalance, TTxTiming aTiming, TRetireAccount* aOf)
{
    return FActMgr ? aBalance + FActMgr->Transfers().GetNetTransfer(aOf ? aOf : this, aTiming) : aBalance;
}

void TRetireAccount::FindTransferSides()
{
    FTransferDepositSide = dynamic_cast<IBaseTxDepositAct*>(this);
    FTransferWithdrawalSide = dynamic_cast<ITxWithdrawalAct*>(this);
    FTransferSidesKnown = true;
}

IBaseTxDepositAct* TRetireAccount::TransferDepositSide()
{
    if (!FTransferSidesKnown)
        FindTransferSides();
    return FTransferDepositSide;
}

ITxWithdrawalAct* TRetireAccount::TransferWithdrawalSide()
{
    if (!FTransferSidesKnown)
        FindTransferSides();
    return FTransferWithdrawalSide;
}
