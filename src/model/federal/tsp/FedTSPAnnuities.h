#pragma once

// The TSP life annuities one person can buy with a balance: the monthly payment
// of each of the 18 options and the months after which the payments add up to
// the balance. Factors (monthly payment per 1,000 at 5 %) come from the
// built-in factor table and are adjusted for the actual interest rate.

#include "foundation/model/EnumTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <array>
#include <map>

class TRetirePersonBase;

ZARQ_ENUM(TFedTSPAnnuityOption,
    tao1A, tao1B, tao1C, tao2A, tao2B, tao2C, tao3A, tao3B, tao3C, tao3D, tao4A, tao4B, tao4C, tao4D,
    tao5A, tao5B, tao5C, tao5D)
inline constexpr auto FedTSPAnnuityOptionText = MakeEnumTexts<TFedTSPAnnuityOption>({
    "Single Life, Level Payments", "Single Life, Level Payments, Cash Refund",
    "Single Life, Level Payments, 10-Year Certain", "Single Life, Increasing Payments",
    "Single Life, Increasing Payments, Cash Refund", "Single Life, Increasing Payments, 10-Year Certain",
    "Joint Life-100%, Level Payments", "Joint Life-50%, Level Payments",
    "Joint Life-100%, Level Payments, Cash Refund", "Joint Life-50%, Level Payments, Cash Refund",
    "Joint Life-100%, Increasing Payments", "Joint Life-50%, Increasing Payments",
    "Joint Life-100%, Increasing Payments, Cash Refund", "Joint Life-50%, Increasing Payments, Cash Refund",
    "Joint Life Other-100%, Level Payments", "Joint Life Other-50%, Level Payments",
    "Joint Life Other-100%, Level Payments, Cash Refund", "Joint Life Other-50%, Level Payments, Cash Refund"});

inline constexpr int TSPAnnuityOptionCount = 18;
inline constexpr int TSPAnnuityMinAge = 25;
inline constexpr int TSPAnnuityMaxAge = 94;

bool TSPAnnuityIsIncreasing(TFedTSPAnnuityOption aOption);
bool TSPAnnuityIsSingleLife(TFedTSPAnnuityOption aOption);
bool TSPAnnuityIsOtherJoint(TFedTSPAnnuityOption aOption);
bool TSPAnnuityHalfToSurvivor(TFedTSPAnnuityOption aOption);

ZARQ_DECLARE_EXCEPTION(ETSPAnnuityTableError, Exception)

// Payout factors at 5 % per 1,000 of balance, by option, client age and (joint
// options) the other annuitant's age; a factor of 0 or less means the option
// is not offered at those ages.
class TTSPAnnuityFactors
{
public:
    // The table of the text (format of data/federal/tsp/annuity_factors.csv).
    // Raises ETSPAnnuityTableError for a malformed text.
    static TTSPAnnuityFactors FromText(const QString& aText);
    // The built-in table.
    static const TTSPAnnuityFactors& BuiltIn();
    // aOtherAge is ignored for single-life options; options 5A to 5D read 3A to 3D.
    double Factor(TFedTSPAnnuityOption aOption, int aClientAge, int aOtherAge) const;

private:
    // Per option and client age: other age (-1 for single life) to factor, after interpolation.
    std::array<std::map<int, std::map<int, double>>, TSPAnnuityOptionCount> FFactors;
};

// The rate adjustment per percentage point of interest above or below 5 %.
double TSPAnnuityRateAdjustment(TFedTSPAnnuityOption aOption, int aClientAge, int aSpouseAge);
// Months until the payments reach the balance; -1 when the payment is not above 0.
int TSPAnnuityBreakEvenMonths(TFedTSPAnnuityOption aOption, double aCOLA, Currency aPayment, Currency aBalance);

class TTSPAnnuities
{
public:
    explicit TTSPAnnuities(TRetirePersonBase* aPerson, const TTSPAnnuityFactors* aFactors = nullptr);

    Currency MonthlyPayout(TFedTSPAnnuityOption aOption);
    int BreakevenMonths(TFedTSPAnnuityOption aOption);
    void Reset();
    void Assign(const TTSPAnnuities& aOther);

    double AnnuityInterestRate() const { return FAnnuityInterestRate; }
    void SetAnnuityInterestRate(double aValue);
    Currency Balance() const { return FBalance; }
    void SetBalance(Currency aValue);
    TDateTime AnnuityDate() const { return FAnnuityDate; }
    void SetAnnuityDate(TDateTime aValue);
    double RetireCOLA() const { return FRetireCOLA; }
    void SetRetireCOLA(double aValue);
    TDateTime OtherDOB() const { return FOtherDOB; }
    void SetOtherDOB(TDateTime aValue);
    bool TSPDirty() const { return FTSPDirty; }
    const QString& PayoutErrorMsg() const { return FPayoutErrorMsg; }

    TDateTime MinAnnuityDate() const;
    TDateTime MaxAnnuityDate() const;
    bool AnnuityDateInRange() const;
    int ClientsAnnuityAge() const;
    bool SpousesDOBValid() const;
    int SpousesAnnuityAge() const;
    bool SpousesDOBInRange() const;
    static constexpr int MinSpouseAge = 0;
    static constexpr int MaxSpouseAge = 99;
    bool OtherDOBValid() const;
    int OtherAnnuityAge() const;
    bool OtherDOBInRange() const;
    TRetirePersonBase* Person() const { return FPerson; }

private:
    void CalcMonthlyPayouts();

    TRetirePersonBase* FPerson;
    const TTSPAnnuityFactors* FFactors;
    double FAnnuityInterestRate = 0;
    Currency FBalance;
    TDateTime FAnnuityDate = 0;
    double FRetireCOLA = 0;
    bool FTSPDirty = true;
    QString FPayoutErrorMsg;
    std::array<Currency, TSPAnnuityOptionCount> FPayoutValues;
    std::array<int, TSPAnnuityOptionCount> FBreakEvenMonths;
    TDateTime FOtherDOB = 0;
};
