#pragma once

// The arithmetic under one allocation of a split annuity: interest and payout
// rates, an annuity phase whose principals and payment are computed lazily
// (0 means "not computed yet") and may be linked to the phase before or after
// it, and the surrender schedule that turns a balance into a cash value.

#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

class TTier;

// An interest rate (a fraction) with its periodic forms.
struct TRate
{
    double FAnnualRate = 0;
    double FMonthlyRate = 0;
    double FCompoundMonthly = 0;
    double FNCMonthlyRate = 0;
    bool FCompounding = true;

    TRate() = default;
    TRate(double aAnnualRate) { SetAnnualRate(aAnnualRate); } // NOLINT: a double is a rate
    TRate& operator=(double aAnnualRate);
    operator double() const { return FAnnualRate; } // NOLINT
    void SetAnnualRate(double aAnnualRate);
    void Assign(const TRate& aRate);

    Currency FutureValue(Currency aPrincipal, int aYears, Currency aPayment) const;
    Currency FutureValueM(Currency aPrincipal, int aMonths, Currency aPayment) const;
    Currency FutureValueA(Currency aPrincipal, int aYears, Currency aPayment) const;
    Currency PresentValue(Currency aPrincipal, int aYears, Currency aPayment) const;
    Currency PresentValueM(Currency aPrincipal, int aMonths, Currency aPayment) const;
    Currency PresentValueA(Currency aPrincipal, int aYears, Currency aPayment) const;
    Currency PaymentValue(Currency aStartPrincipal, Currency aEndPrincipal, int aYears) const;
    Currency PaymentValueM(Currency aStartPrincipal, Currency aEndPrincipal, int aMonths) const;

private:
    double MonthRate() const { return FCompounding ? FMonthlyRate : FNCMonthlyRate; }
    double YearRate() const { return FCompounding ? FCompoundMonthly : FAnnualRate; }
};

// An annuity payout rate: the monthly payout per 1,000 of principal.
struct TAnnuityRate
{
    double FAnnualRate = 0;
    double FMonthlyRate = 0;

    TAnnuityRate() = default;
    TAnnuityRate(double aMonthlyRate) : FAnnualRate(12 * aMonthlyRate), FMonthlyRate(aMonthlyRate) {} // NOLINT
    operator double() const { return FMonthlyRate; } // NOLINT

    // Payments take principal at FMonthlyRate per 1,000 of the principal used
    // up, so the principal left after n months of aPayment is the principal
    // less the principal those payments use up.
    Currency FutureValue(Currency aPrincipal, int aYears, Currency aPayment) const;
    Currency PresentValue(Currency aPrincipal, int aYears, Currency aPayment) const;
    Currency PaymentValue(Currency aStartPrincipal, Currency aEndPrincipal, int aYears) const;

private:
    Currency UsedUp(int aMonths, Currency aPayment) const;
};

// One row of a phase's year or month table.
struct TAnnuityEntry
{
    Currency Payment;
    Currency StartPrincipal;
    Currency EndPrincipal;
    Currency Fee;
    double CashValue = 0;
};

using TAnnuityMonths = std::vector<TAnnuityEntry>;

// One annuity phase (accumulation or distribution).
class TAnnuity
{
public:
    explicit TAnnuity(TTier* aTier = nullptr);

    const TRate& Rate() const { return FRate; }
    void SetRate(const TRate& aRate);
    TAnnuityRate AnnuityRate() const { return FAnnuityRate; }
    void SetAnnuityRate(TAnnuityRate aRate);
    Currency StartPrincipal();
    void SetStartPrincipal(Currency aValue);
    Currency EndPrincipal();
    void SetEndPrincipal(Currency aValue);
    int Years() const { return FYears; }
    void SetYears(int aYears);
    int Months() const { return FMonths; }
    void SetMonths(int aMonths);
    Currency Payment();
    void SetPayment(Currency aValue) { FPayment = aValue; }
    Currency StoredPayment() const { return FPayment; }
    TAnnuity* LinkAnnuityStart() const { return FLinkAnnuityStart; }
    void SetLinkAnnuityStart(TAnnuity* aPhase) { FLinkAnnuityStart = aPhase; }
    TAnnuity* LinkAnnuityEnd() const { return FLinkAnnuityEnd; }
    void SetLinkAnnuityEnd(TAnnuity* aPhase) { FLinkAnnuityEnd = aPhase; }
    Currency FeeDollar() const { return FFeeDollar; }
    void SetFeeDollar(Currency aValue) { FFeeDollar = aValue; }
    double FeePercent() const { return FFeePercent; }
    void SetFeePercent(double aValue) { FFeePercent = aValue; }
    bool UseAnnuityRate() const { return FUseAnnuityRate; }
    void SetUseAnnuityRate(bool aValue) { FUseAnnuityRate = aValue; }
    bool UsePayoutRate() const { return FUsePayoutRate; }
    void SetUsePayoutRate(bool aValue) { FUsePayoutRate = aValue; }
    double PayoutRate() const { return FPayoutRate; }
    void SetPayoutRate(double aValue) { FPayoutRate = aValue; }
    void SetCompounding(bool aValue) { FRate.FCompounding = aValue; }

    int YearCount();
    const TAnnuityEntry& LastYear();
    const TAnnuityEntry& GetYear(int aIndex);
    int MonthCount();
    const TAnnuityEntry& GetMonth(int aIndex);

private:
    void ClearTables();
    void BuildYears();
    void BuildMonths();
    void BuildBackwardYears();
    double CashValue(int aYear, Currency aBalance) const;

    TTier* FTier = nullptr;
    TRate FRate;
    Currency FStartPrincipal;
    Currency FEndPrincipal;
    int FYears = 0;
    Currency FPayment;
    TAnnuityMonths FAnnuityYears;
    Currency FFeeDollar;
    double FFeePercent = 0;
    TAnnuity* FLinkAnnuityEnd = nullptr;
    TAnnuity* FLinkAnnuityStart = nullptr;
    TAnnuityRate FAnnuityRate;
    bool FUseAnnuityRate = false;
    bool FUsePayoutRate = false;
    double FPayoutRate = 0;
    int FMonths = 0;
    TAnnuityMonths FAnnuityMonths;
};

enum class TNTierSurrenderFeeMethod { ntsfmNoFee, ntsfmDecreasingRate, ntsfmCommaText };

// The surrender-fee schedule of an accumulation phase, one percentage a policy year.
class TNTierSurrender
{
public:
    explicit TNTierSurrender(TTier* aTier = nullptr) : FTier(aTier) {}

    TNTierSurrenderFeeMethod Method = TNTierSurrenderFeeMethod::ntsfmNoFee;
    int NumberOfYears = 0;
    QStringList CSVs;
    double InitalSurrenderFee = 0;
    double AnnualDecrease = 0;
    double MaxAnnualDistWithoutFee = 0;

    const std::vector<double>& AnnualPercentFee() const { return FAnnualPercentFee; }
    bool HasSurrenderCharges() const { return !FAnnualPercentFee.empty(); }
    // Fills the yearly percentages from the method.
    void Prepare();
    double CashValueForYear(int aYear, double aEOYBalance) const;
    bool Validate(QString& aMessage) const;
    void Assign(const TNTierSurrender& aOther);

private:
    TTier* FTier = nullptr;
    std::vector<double> FAnnualPercentFee;
};
