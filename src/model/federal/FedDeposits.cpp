#include "model/federal/FedDeposits.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/federal/FedAccountLink.h"
#include "model/federal/FedRates.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QString FedDepositDateText(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}


} // namespace

double FedDepositInterest(Currency aInitial, TDateTime aStart, TDateTime aEnd,
                          const std::function<double(int)>& aRateOfYear)
{
    const int first = DateTime::YearOf(aStart);
    const int last = DateTime::YearOf(aEnd);
    Currency a = aInitial;
    for (int y = first; y <= last; ++y) {
        const double days = DateTime::DaysInAYear(y);
        double f = 1;
        // A period inside one year earns interest only to its end.
        if (y == first && y == last)
            f = (aEnd - aStart) / days;
        else if (y == first)
            f = (DateTime::EncodeDate(y + 1, 1, 1) - aStart) / days;
        else if (y == last)
            f = (aEnd - DateTime::EncodeDate(y, 1, 1)) / days;
        f = std::clamp(f, 0.0, 1.0);
        a = RoundCurrencyToCents(a * (1 + f * aRateOfYear(y) / 100));
    }
    return (a - aInitial).ToDouble();
}

// ---- TFedBaseDeposit

TFedBaseDeposit::TFedBaseDeposit(IFedAccount* aFedAct) : FFedAct(aFedAct) {}

void TFedBaseDeposit::Changed()
{
    FDirty = true;
    if (FFedAct)
        FFedAct->FedChanged();
}

void TFedBaseDeposit::SetActive(bool aValue)
{
    if (aValue != FActive) {
        FActive = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetCalcMode(TFedDepositCalcMode aValue)
{
    if (aValue != FCalcMode) {
        FCalcMode = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetStartDate(TDateTime aValue)
{
    if (aValue != FStartDate) {
        FStartDate = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetEndDate(TDateTime aValue)
{
    if (aValue != FEndDate) {
        FEndDate = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetInitialAmount(Currency aValue)
{
    if (CurrencyDiffers(aValue, FInitialAmount)) {
        FInitialAmount = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetDepositDate(TDateTime aValue)
{
    if (aValue != FDepositDate) {
        FDepositDate = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetDepositMade(bool aValue)
{
    if (aValue != FDepositMade) {
        FDepositMade = aValue;
        Changed();
    }
}

void TFedBaseDeposit::SetRORMethod(TFedDepositRORMethod aValue)
{
    if (aValue != FRORMethod) {
        FRORMethod = aValue;
        FDirty = true;
    }
}

void TFedBaseDeposit::SetCustomROR(double aValue)
{
    if (FloatDiffers(aValue, FCustomROR)) {
        FCustomROR = aValue;
        FDirty = true;
    }
}

bool TFedBaseDeposit::CalcPenalty() const
{
    return (!FDepositMade && FCalcMode == fdcmNormal) || FCalcMode == fdcmNeverCalc;
}

double TFedBaseDeposit::InterestRate(int aYear) const
{
    return FedDepositInterestRate(aYear, FRORMethod == fdrmCustom ? FCustomROR : FedDeposit20YearAvgRate);
}

bool TFedBaseDeposit::IsFERS() const { return FFedAct && FFedAct->IsFERS(); }

TDateTime TFedBaseDeposit::InterestStart() const { return FStartDate; }

TDateTime TFedBaseDeposit::InterestEnd() const
{
    if (FDepositDate > 0)
        return FDepositDate;
    const TRetirePersonBase* person = FFedAct ? FFedAct->FedPerson() : nullptr;
    return person ? person->RetireDate() : 0;
}

QString TFedBaseDeposit::Validate(TDateTime aDepositDate) const
{
    if (!FActive)
        return QString();
    const TRetirePersonBase* person = FFedAct ? FFedAct->FedPerson() : nullptr;
    const TDateTime minDate = person ? MinEmploymentDate(person->DOB()) : 0;
    const TDateTime maxDate = person ? person->DOE() : 0;
    if (FStartDate <= 0)
        return QStringLiteral("The Start Date must be entered.");
    if (FStartDate < minDate)
        return QStringLiteral("The Start Date is before minimum date of %1.").arg(FedDepositDateText(minDate));
    if (FStartDate >= maxDate)
        return QStringLiteral("The Start Date must be before the maximum date (%1).").arg(FedDepositDateText(maxDate));
    if (FEndDate == 0)
        return QStringLiteral("The End Date must be entered.");
    if (FEndDate >= maxDate)
        return QStringLiteral("The End Date must be before the maximum date (%1).").arg(FedDepositDateText(maxDate));
    if (FStartDate >= FEndDate)
        return QStringLiteral("The End Date must be after Start Date.");
    if (FEndDate > aDepositDate)
        return QStringLiteral("The Deposit Date must be on or after the End Date.");
    const TDateTime retire = person ? person->RetireDate() : 0;
    if (aDepositDate > retire)
        return QStringLiteral("The Deposit Date must be before the maximum date (%1).").arg(FedDepositDateText(retire));
    return QString();
}

void TFedBaseDeposit::Assign(const TFedBaseDeposit& aDeposit)
{
    FActive = aDeposit.FActive;
    FStartDate = aDeposit.FStartDate;
    FEndDate = aDeposit.FEndDate;
    FInitialAmount = aDeposit.FInitialAmount;
    FDepositDate = aDeposit.FDepositDate;
    FDepositMade = aDeposit.FDepositMade;
    FRORMethod = aDeposit.FRORMethod;
    FCustomROR = aDeposit.FCustomROR;
    FDirty = true;
}

double TFedBaseDeposit::CalcInterest() const
{
    return FedDepositInterest(FInitialAmount, InterestStart(), InterestEnd(),
                              [this](int aYear) { return InterestRate(aYear); });
}

bool TFedBaseDeposit::CalculateCommon()
{
    FDirty = false;
    TRetirePersonBase* person = FFedAct ? FFedAct->FedPerson() : nullptr;
    const TDateTime depositDate = FDepositDate != 0 ? FDepositDate : (person ? person->RetireDate() : 0);
    FErrorMsg = Validate(depositDate);
    FRetireYOSWithoutDeposit = 0;
    FInterestOnDeposit = 0;
    FDepositYOS = 0;
    FQualifingYOS = 0;
    FCreditingYOS = 0;
    FRetireYOSWithoutDepositYMD = TFedDurRec{};
    FDepositYOSYMD = TFedDurRec{};
    FQualifyingYOSYMD = TFedDurRec{};
    FCreditingYOSYMD = TFedDurRec{};
    if (!FActive || !FErrorMsg.isEmpty() || !person)
        return false;
    FRetireYOSWithoutDeposit = person->CalcBaseYOS(yctRetirement);
    FDepositYOS = RoundToDecimals(CalculateYears(FStartDate, FEndDate), 4);
    FRetireYOSWithoutDepositYMD = FFedAct->FedServiceThrough(-1);
    FDepositYOSYMD = FedDurBetween(FStartDate, FEndDate);
    FInterestOnDeposit = CalcInterest();
    if (!IsFERS()) {
        FQualifingYOS = FDepositYOS;
        FQualifyingYOSYMD = FDepositYOSYMD;
    }
    return true;
}

void TFedBaseDeposit::Calculate() { CalculateCommon(); }

// ---- TFedDeposit

TDateTime TFedDeposit::InterestStart() const { return std::trunc((FStartDate + FEndDate) / 2); }

void TFedDeposit::Calculate()
{
    const bool valid = CalculateCommon();
    FDepositNeededAtRetire = Currency();
    if (valid && CreditedUnpaid()) {
        FCreditingYOS = FDepositYOS;
    } else if (valid && CountsAsMade()) {
        if (!IsFERS() || FEndDate <= FedDate19890101)
            FQualifingYOS = FDepositYOS;
        else if (FStartDate < FedDate19890101)
            // FERS credits deposit service only before 1989.
            FQualifingYOS = RoundToDecimals(CalculateYears(FStartDate, FedDate19890101), 4);
        else
            FQualifingYOS = 0;
        FCreditingYOS = IsFERS() ? FQualifingYOS : FDepositYOS;
    }
    FDepositNeededAtRetire = FInitialAmount + Currency(FInterestOnDeposit);
}

bool TFedDeposit::CreditedUnpaid() const
{
    return FActive && !IsFERS() && CalcPenalty() && FEndDate < FedDate19821001;
}

// ---- TFedRedeposit

bool TFedRedeposit::CreditedUnpaid() const
{
    return FActive && !IsFERS() && CalcPenalty() && FEndDate < FedDate19901001;
}

void TFedRedeposit::SetEnteredPresentValueFactor(double aValue)
{
    aValue = std::max(0.0, aValue);
    if (std::fabs(aValue - FEnteredPresentValueFactor) > 0.0001) {
        FEnteredPresentValueFactor = aValue;
        Changed();
    }
}

TDateTime TFedRedeposit::InterestEnd() const
{
    if (FDepositDate != 0)
        return FDepositDate;
    return TFedBaseDeposit::InterestEnd();
}

void TFedRedeposit::SetRefundDate(TDateTime aValue)
{
    if (aValue != FRefundDate) {
        FRefundDate = aValue;
        Changed();
    }
}

void TFedRedeposit::Assign(const TFedBaseDeposit& aDeposit)
{
    TFedBaseDeposit::Assign(aDeposit);
    if (const auto* r = dynamic_cast<const TFedRedeposit*>(&aDeposit)) {
        FRefundDate = r->FRefundDate;
        FEnteredPresentValueFactor = r->FEnteredPresentValueFactor;
    }
}

QString TFedRedeposit::Validate(TDateTime aDepositDate) const
{
    QString msg = TFedBaseDeposit::Validate(aDepositDate);
    if (!FActive || !msg.isEmpty())
        return msg;
    const TRetirePersonBase* person = FFedAct ? FFedAct->FedPerson() : nullptr;
    const TDateTime retire = person ? person->RetireDate() : 0;
    if (FRefundDate == 0)
        return QStringLiteral("The Refund Date must be entered.");
    if (FRefundDate < FEndDate)
        return QStringLiteral("The Refund Date must be on/after End Date.");
    if (FRefundDate >= retire)
        return QStringLiteral("The Refund Date must be before the retirement date (%1).").arg(FedDepositDateText(retire));
    return QString();
}

void TFedRedeposit::Calculate()
{
    FRedepositNeededAtRetire = Currency();
    FCSRSPresentValueFactor = 0;
    if (!CalculateCommon())
        return;
    if (CountsAsMade()) {
        if (IsFERS() || FEndDate < FedDate19910301)
            FQualifingYOS = FDepositYOS;
        else if (FStartDate < FedDate19910301)
            FQualifingYOS = RoundToDecimals(CalculateYears(FStartDate, FedDate19910301), 4);
        else
            FQualifingYOS = 0;
        FCreditingYOS = FDepositYOS;
    } else if (CreditedUnpaid()) {
        FCreditingYOS = FDepositYOS;
    }
    if (!CreditedUnpaid())
        return;
    FRedepositNeededAtRetire = FInitialAmount + Currency(FInterestOnDeposit);
    FCSRSPresentValueFactor = FEnteredPresentValueFactor > 0 ? FEnteredPresentValueFactor : -1.0;
}

// ---- TBuyBackTempSvcCost

int TBuyBackTempSvcCost::MaxYear() { return FedDepositRateLastYear(); }

double TBuyBackTempSvcCost::RateOfYear(int aYear) const
{
    if (EmploymentEndDate < FedDate19821001)
        return 0.03;
    // Years after the table keep its last published rate.
    const int last = MaxYear();
    return FedDepositInterestRate(std::min(aYear, last), FedDepositInterestRate(last, 0)) / 100;
}

Currency TBuyBackTempSvcCost::BuybackCost()
{
    if (EmploymentEndDate >= RepurchaseDate)
        return InitialRepurchaseCost;
    FValues.clear();
    const int y0 = DateTime::YearOf(EmploymentEndDate);
    const int yR = DateTime::YearOf(RepurchaseDate);
    Currency v;
    if (y0 == yR) {
        // Within one year the interest runs from the end of employment to the repurchase only.
        v = RoundCurrencyToCents(InitialRepurchaseCost
                                 * (1 + RateOfYear(y0) * CalculateYears(EmploymentEndDate, RepurchaseDate)));
        FValues.push_back({v, RepurchaseDate});
        return v;
    }
    v = RoundCurrencyToCents(InitialRepurchaseCost
                             * (1 + RateOfYear(y0) * CalculateYears(EmploymentEndDate, DateTime::EncodeDate(y0, 12, 31))));
    FValues.push_back({v, EmploymentEndDate});
    for (int y = y0 + 1; y < yR; ++y) {
        v = RoundCurrencyToCents(v * (1 + RateOfYear(y)));
        FValues.push_back({v, DateTime::EncodeDate(y, 12, 31)});
    }
    v = RoundCurrencyToCents(v * (1 + RateOfYear(yR) * CalculateYears(DateTime::EncodeDate(yR, 1, 1), RepurchaseDate)));
    FValues.push_back({v, RepurchaseDate});
    return v;
}
