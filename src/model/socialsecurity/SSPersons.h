#pragma once

// The Social Security input of a client and an optional spouse, the figures
// derived from it (claiming dates, PIA, benefits at 62 and 70, earnings-test
// years, pension schedule) and its validation messages.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/socialsecurity/SSAnnualEarnings.h"
#include "model/socialsecurity/SSEarningsTest.h"
#include "model/socialsecurity/SSPensionIncomes.h"
#include "model/socialsecurity/SocialSecurityTypes.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Date of birth and the retirement date that the earnings indexing reads.
class TSSBasePerson
{
public:
    virtual ~TSSBasePerson() = default;

    TDateTime DOB() const { return FDOB; }
    // Valid within the program's range of birth dates; outside it every part is 0.
    void SetDOB(TDateTime aValue);
    std::uint16_t BirthYear() const { return FBirthYear; }
    std::uint16_t BirthMonth() const { return FBirthMonth; }
    std::uint16_t BirthDayOfMonth() const { return FBirthDay; }
    // The birth year SSA counts: one less for a person born on January 1.
    std::uint16_t SSBirthYear() const { return FSSBirthYear; }
    bool DOBValid() const { return FDOBValid; }
    double CurrAge() const { return FCurrAge; }

    int RetireAge() const { return FRetireAge; }
    void SetRetireAge(int aValue) { FRetireAge = aValue; }
    // A calendar month, 1 to 12.
    int RetireMonth() const { return FRetireMonth; }
    void SetRetireMonth(int aValue) { FRetireMonth = aValue; }
    // The last day of the retirement month in the year of the retirement age;
    // 0 without a valid birth date or month.
    TDateTime RetireDate() const;
    int RetireYear() const;

    void Assign(const TSSBasePerson& aSource);

protected:
    double FCurrAge = 0;

private:
    TDateTime FDOB = -1;
    std::uint16_t FBirthYear = 0, FBirthMonth = 0, FBirthDay = 0, FSSBirthYear = 0;
    bool FDOBValid = false;
    int FRetireAge = 0;
    int FRetireMonth = 1;
};

// Pay before retirement, for the projected-benefit method.
class TSSPreRetireIncome
{
public:
    Currency Income() const { return FIncome; }
    void SetIncome(Currency aValue) { FIncome = aValue; }
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue) { FPayPerYear = aValue; }
    double Raises() const { return FRaises; }
    void SetRaises(double aValue);
    double RaiseFactor() const { return FRaiseFactor; }
    Currency AnnualIncome() const { return FIncome * FPayPerYear; }
    // Pay dates after aStart up to aEnd.
    int GetPayPeriodsBetweenDate(TDateTime aStart, TDateTime aEnd) const;
    int GetPayPeriodsThroughDate(TDateTime aDate) const;
    void Assign(const TSSPreRetireIncome& aSource) { *this = aSource; }

private:
    Currency FIncome;
    int FPayPerYear = 12;
    double FRaises = 0;
    double FRaiseFactor = 1;
};

class TSSError
{
public:
    TSSError(TClientSpouse aOwner, const QString& aErrorMsg) : Owner(aOwner), ErrorMsg(aErrorMsg) {}
    TClientSpouse Owner;
    QString ErrorMsg;
};

class TSSErrors
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TSSError& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(TClientSpouse aOwner, const QString& aErrorMsg);
    void Clear() { FItems.clear(); }
    void Assign(const TSSErrors& aSource);
    void GetPersonErrors(TClientSpouse aPerson, TSSErrors& aErrors) const;

private:
    std::vector<std::unique_ptr<TSSError>> FItems;
};

// One person's input.
class TSSPersonData : public TSSBasePerson
{
public:
    explicit TSSPersonData(TClientSpouse aCS);
    TSSPersonData(const TSSPersonData&) = delete;
    TSSPersonData& operator=(const TSSPersonData&) = delete;

    TClientSpouse CS() const { return FCS; }
    double LifeExpectAge() const { return FLifeExpectAge; }
    void SetLifeExpectAge(double aValue) { FLifeExpectAge = aValue; }
    TSSBenefitMethod BenefitMethod() const { return FBenefitMethod; }
    void SetBenefitMethod(TSSBenefitMethod aValue) { FBenefitMethod = aValue; }
    Currency SSIncomeFRA() const { return FSSIncomeFRA; }
    void SetSSIncomeFRA(Currency aValue) { FSSIncomeFRA = aValue; }
    // "Client" or "Spouse" when no name is entered.
    QString FirstName() const;
    void SetFirstName(const QString& aValue) { FFirstName = aValue; }
    // The windfall elimination inputs are kept as stored; the provision no
    // longer reduces benefits payable from January 2024 on.
    bool SubjectToWEP() const { return FSubjectToWEP; }
    void SetSubjectToWEP(bool aValue) { FSubjectToWEP = aValue; }
    int WEPYears() const { return FWEPYears; }
    void SetWEPYears(int aValue) { FWEPYears = aValue; }
    TSSPreRetireIncome& Income() { return FIncome; }
    const TSSPreRetireIncome& Income() const { return FIncome; }
    Currency CurrentBenefit() const { return FCurrentBenefit; }
    void SetCurrentBenefit(Currency aValue) { FCurrentBenefit = aValue; }
    TSSAnnualEarnings& Earnings() { return FEarnings; }
    const TSSAnnualEarnings& Earnings() const { return FEarnings; }

    void Assign(const TSSPersonData& aSource);
    // Validates this person's input into aErrors.
    void CheckData(TSSErrors& aErrors) const;

private:
    TClientSpouse FCS;
    double FLifeExpectAge = 0;
    TSSBenefitMethod FBenefitMethod = ssbmProjectedValue;
    Currency FSSIncomeFRA;
    QString FFirstName;
    bool FSubjectToWEP = false;
    int FWEPYears = 0;
    TSSPreRetireIncome FIncome;
    Currency FCurrentBenefit;
    TSSAnnualEarnings FEarnings;
};

// One person with the figures derived by Calculate.
class TSSPerson : public TSSPersonData
{
public:
    explicit TSSPerson(TClientSpouse aCS);

    TDateTime Age62Date() const { return FAge62Date; }
    TDateTime EarliestStartDate() const { return FEarliestStartDate; }
    // The first month a retirement or spousal claim can pay, whatever today is.
    TDateTime FirstMonthAt62() const { return FFirstMonthAt62; }
    TDateTime FRADate() const { return FFRADate; }
    TDateTime FRAYearMonth() const { return FFRAFirstDayOfMonth; }
    TDateTime FRAFirstDayOfMonth() const { return FFRAFirstDayOfMonth; }
    TDateTime Age70Date() const { return FAge70Date; }
    TDateTime LifeExpectDate() const { return FLifeExpectDate; }
    std::uint16_t EarliestStartYear() const { return FEarliestStartYear; }
    std::uint16_t FRAYear() const { return FFRAYear; }
    std::uint16_t FRAMonth() const { return FFRAMonth; }
    std::uint16_t LifeExpectYear() const { return FLifeExpectYear; }
    double FRA() const { return FFRA; }
    double SurvivorFRA() const { return FSurvivorFRA; }
    const QString& FRADescrip() const { return FFRADescrip; }
    TSSPaymentDayOfMonth SSDayOfMonth() const { return FSSDayOfMonth; }
    Currency PIA() const { return FPIA; }
    Currency SSIncomeAge62() const { return FSSIncomeAge62; }
    Currency SSIncomeAge70() const { return FSSIncomeAge70; }
    const TSSPersonIncomeYears& Years() const { return FYears; }
    bool EarningsTestActive() const { return FEarningsTestActive; }
    std::uint16_t EarningsTestFirstYear() const { return FEarningsTestFirstYear; }
    std::uint16_t EarningsTestLastYear() const { return FEarningsTestLastYear; }
    TSSPensionIncomes& Pension() { return FPension; }
    const TSSPensionIncomes& Pension() const { return FPension; }
    TDateTime SpouseLifeExpectDate() const { return FSpouseLifeExpectDate; }
    void SetSpouseLifeExpectDate(TDateTime aValue) { FSpouseLifeExpectDate = aValue; }

    void Assign(const TSSPerson& aSource);
    void Clear();
    void Calculate();

    // Benefits.
    bool HasCalculatedBenefit() const;
    Currency CalcMonthlyBenefitAtDate(Currency aPIA, TDateTime aDate, int& aMonthsAdj) const;
    Currency CalcAdjustedBenefit(Currency aPIA, int aMonthsAdj) const;
    // The benefit of a claim at aIncomeStartDate from the earnings through its
    // year; aAIME and aPIA, when given, receive the AIME and the PIA it used.
    Currency CalcFromHistoricalIncome(TDateTime aRetireDate, TDateTime aIncomeStartDate, int& aMonthsAdj,
                                      Currency* aAIME = nullptr, Currency* aPIA = nullptr);
    // The year whose dollars the PIA is in and from whose December the
    // adjustments count: the year of eligibility for a PIA figured from
    // earnings, the current year for one entered (in today's dollars).
    int PIABaseYear() const;
    // The PIA in effect for payments made in a month (SSA's adjustments where
    // published, aAssumedCOLA percent after), of this person's PIA or of aPIA
    // in the same dollars.
    Currency PIAInEffect(int aPaymentYear, int aPaymentMonth, double aAssumedCOLA) const;
    Currency PIAInEffect(Currency aPIA, int aPaymentYear, int aPaymentMonth, double aAssumedCOLA) const;
    // Calendar months from full retirement age to a claim (negative = early).
    int MonthsFromFRA(TDateTime aDate) const;
    // Half of this person's PIA, which the other person may draw on this record.
    Currency GetSpousalBenefit(const TSSPerson& aSpouse, bool aSpouseHasFiled) const;
    // The spousal reduction (fraction) of a claim at aDate before full retirement age.
    double GetSpousalBenefitPenalty(TDateTime aDate, int& aMonthsEarly) const;

    // Earnings test.
    void CalcIncomeUntilRetire(TDateTime aBenefitStartDate);
    Currency EarningsTestReductionForYear(int aYear) const;
    // The earnings of a whole year and between two dates, by the benefit method.
    Currency EarningsForYear(int aYear) const;
    Currency EarningsBetween(TDateTime aStart, TDateTime aEnd) const;

private:
    void SetUnknown();

    TDateTime FAge62Date = 0, FEarliestStartDate = 0, FFRADate = 0, FFRAFirstDayOfMonth = 0, FAge70Date = 0;
    TDateTime FLifeExpectDate = 0, FSpouseLifeExpectDate = 0, FFirstMonthAt62 = 0;
    std::uint16_t FEarliestStartYear = 0, FFRAYear = 0, FFRAMonth = 0, FLifeExpectYear = 0;
    double FFRA = 0, FSurvivorFRA = 0;
    QString FFRADescrip;
    TSSPaymentDayOfMonth FSSDayOfMonth = ssdom2ndWed;
    Currency FPIA, FSSIncomeAge62, FSSIncomeAge70;
    TSSPersonIncomeYears FYears;
    bool FEarningsTestActive = false;
    std::uint16_t FEarningsTestFirstYear = 0, FEarningsTestLastYear = 0;
    TSSPensionIncomes FPension;
};

class TSSClient : public TSSPerson
{
public:
    TSSClient() : TSSPerson(csClient) {}

    bool HasExSpouseBenes() const { return FHasExSpouseBenes; }
    void SetHasExSpouseBenes(bool aValue) { FHasExSpouseBenes = aValue; }
    Currency ExSpousePIA() const { return FExSpousePIA; }
    void SetExSpousePIA(Currency aValue) { FExSpousePIA = aValue; }
    bool HasWidowBenes() const { return FHasWidowBenes; }
    void SetHasWidowBenes(bool aValue) { FHasWidowBenes = aValue; }
    Currency PredeceasedPIA() const { return FPredeceasedPIA; }
    void SetPredeceasedPIA(Currency aValue) { FPredeceasedPIA = aValue; }
    Currency GetExSpousalBenefit() const;

    void Assign(const TSSClient& aSource);

private:
    bool FHasExSpouseBenes = false;
    Currency FExSpousePIA;
    bool FHasWidowBenes = false;
    Currency FPredeceasedPIA;
};

class TSocialSecurityData
{
public:
    TSocialSecurityData();
    TSocialSecurityData(const TSocialSecurityData&) = delete;
    TSocialSecurityData& operator=(const TSocialSecurityData&) = delete;

    TSSClient& Client() { return FClient; }
    const TSSClient& Client() const { return FClient; }
    TSSPerson& Spouse() { return FSpouse; }
    const TSSPerson& Spouse() const { return FSpouse; }
    TSSPerson& GetPerson(TClientSpouse aCS) { return aCS == csSpouse ? static_cast<TSSPerson&>(FSpouse) : FClient; }
    const TSSPerson& GetPerson(TClientSpouse aCS) const
    {
        return aCS == csSpouse ? static_cast<const TSSPerson&>(FSpouse) : FClient;
    }
    bool IncludeSpouse() const { return FIncludeSpouse; }
    void SetIncludeSpouse(bool aValue) { FIncludeSpouse = aValue; }
    TClientSpouse HighCS() const { return FIncludeSpouse ? csSpouse : csClient; }

    TSSCOLAMethod COLAMethod() const { return FCOLAMethod; }
    void SetCOLAMethod(TSSCOLAMethod aValue) { FCOLAMethod = aValue; }
    double COLACustomValue() const { return FCOLACustomValue; }
    void SetCOLACustomValue(double aValue) { FCOLACustomValue = aValue; }
    // Percent: the average of the published adjustments over the method's years.
    double COLA() const;
    double EffectiveCOLA() const { return FEffectiveCOLA; }

    TSSCompareIncomeMethod CalcAnalysis = sscaNone;
    TScenarioFrequency ScenarioFreq = sfQuick;
    double RetireCOLA = 0;
    double RetireROR = 0;
    int TimeValueAge = 0;
    int LumpSumAge = 0;

    TSSErrors& Errors() { return FErrors; }
    const TSSErrors& Errors() const { return FErrors; }
    bool EarningsTestActive() const { return FEarningsTestActive; }
    std::uint16_t EarningsTestFirstYear() const { return FEarningsTestFirstYear; }
    std::uint16_t EarningsTestLastYear() const { return FEarningsTestLastYear; }

    void Assign(const TSocialSecurityData& aData);
    void CalcPersons();
    // Validates; an empty set checks both persons.
    bool GetHasErrors(TClientSpouseSet aCSSet = {});

private:
    TSSClient FClient;
    TSSPerson FSpouse{csSpouse};
    bool FIncludeSpouse = false;
    TSSCOLAMethod FCOLAMethod = ssim10YearAvg;
    double FCOLACustomValue = 0;
    double FEffectiveCOLA = 1;
    TSSErrors FErrors;
    bool FEarningsTestActive = false;
    std::uint16_t FEarningsTestFirstYear = 0, FEarningsTestLastYear = 0;
};
