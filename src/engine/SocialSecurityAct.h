#pragma once

#include <cstdint>
#include <optional>

// A person's Social Security benefit as an income account of the projection:
// the monthly ledger from retirement to the end of life expectancy, filled
// from the benefit estimator or, with the Social Security models, from the
// client's stored claiming scenario; a surviving spouse's month is raised to
// the survivor benefit when that is larger.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/SSIncomeSource.h"
#include "model/socialsecurity/SSEstimator.h"
#include "model/socialsecurity/SSScenarios.h"

#include <memory>
#include <vector>

class TSocialSecurityAct final : public TRetireAccount, public ISSIncomeSource
{
public:
    // aData: the client's loaded input (copied); null for the spouse's account.
    TSocialSecurityAct(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, const TSocialSecurityData* aData = nullptr);
    ~TSocialSecurityAct() override;

    static QString ClassName() { return QStringLiteral("TSocialSecurityAct"); }
    QString GetClassName() const override { return ClassName(); }

    // Every setting, the results, the estimator and, when both sides have them,
    // the input and the scenario; the link to the spouse's account stays.
    void Assign(const TRetireBaseAct& aSource) override;

    // Settings; each setter stores a changed value and calls Changed.
    TSocialSecurityStartMethod StartMethod() const { return FStartMethod; }
    void SetStartMethod(TSocialSecurityStartMethod aValue);
    TSocialSecurityValueMethod ValueMethod() const { return FValueMethod; }
    void SetValueMethod(TSocialSecurityValueMethod aValue);
    Currency ManualValue() const { return FManualValue; }
    void SetManualValue(Currency aValue);
    double ManualStartAge() const { return FManualStartAge; }
    void SetManualStartAge(double aValue);
    double PercentOfCalcValue() const { return FPercentOfCalcValue; }
    void SetPercentOfCalcValue(double aValue);
    double PreRetirePercentCOLA() const { return FPreRetirePercentCOLA; }
    void SetPreRetirePercentCOLA(double aValue);
    double PercentTaxable() const { return FPercentTaxable; }
    void SetPercentTaxable(double aValue);
    bool SubjectToWEP() const { return FSubjectToWEP; }
    void SetSubjectToWEP(bool aValue);
    int SubstantialEarningYears() const { return FSubstantialEarningYears; }
    void SetSubstantialEarningYears(int aValue);
    int NumIncomeYears() const { return FNumIncomeYears; }
    void SetNumIncomeYears(int aValue);
    bool HasMaxRetireCOLA() const { return FHasMaxRetireCOLA; }
    void SetHasMaxRetireCOLA(bool aValue);
    double MaxRetireCOLA() const { return FMaxRetireCOLA; }
    void SetMaxRetireCOLA(double aValue);
    bool UseMinimumRaise() const { return FUseMinimumRaise; }
    void SetUseMinimumRaise(bool aValue);
    double MinimumAnnualRaise() const { return FMinimumAnnualRaise; }
    void SetMinimumAnnualRaise(double aValue);
    bool IncludeSurvivorBenefits() const { return FIncludeSurvivorBenefits; }
    void SetIncludeSurvivorBenefits(bool aValue);
    bool ReduceInRetirement() const { return FReduceInRetirement; }
    void SetReduceInRetirement(bool aValue);
    int ReduceYear() const { return FReduceYear; }
    void SetReduceYear(int aValue);
    double ReducePercent() const { return FReducePercent; }
    void SetReducePercent(double aValue);

    TSSEstimator& Estimator() { return *FEstimator; }
    // The client's copy of the input and its stored scenario; null for the spouse.
    TSocialSecurityData* Data() const { return FData.get(); }
    TSSScenario* Scenario() const { return FScenario.get(); }

    // Results; reading one calculates a dirty account first.
    Currency InitialValue();
    double SSStartAge();
    TDateTime SSStartDate();
    double PenaltyPercent();
    Currency PenaltyDollar();
    QString StartAgeDescrip();
    // The person's full retirement age in years.
    double FRA() const;
    // The monthly benefit if claimed at aAge; the account is calculated again afterwards.
    Currency SSIncomeAtAge(double aAge) override;
    // The monthly benefit claimed at 62, calculated from the person's earnings.
    Currency Age62Value();
    // The benefit is entered by hand rather than calculated from earnings.
    bool GetUsesManualBenefit() const;
    TDateTime EndDate() const { return FEndDate; }
    // The survivor factor of a person born in aBirthYear claiming at aAge; the
    // year is Social Security's (a 1 January birthday counts in the year before).
    static double SurvivorReductionFactor(int aBirthYear, double aAge);

    // Account answers.
    bool Active() const override;
    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return false; }
    // Inline: every monthly request asks it, and mostly the survivor's benefit is not in play.
    bool Dirty() const override { return TRetireAccount::Dirty() || (FSurvivorActive && SurvivorDeathMoved()); }
    QString ActName(bool aWithOwner) const override;
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    bool IsTaxable() const override { return FPercentTaxable > 0; }
    bool IsFullyTaxable() const override { return FPercentTaxable >= 100; }
    QString Name() const override;
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override { return FEndDate; }
    QString UniqueName() const override;
    TRetireAccountType RetireAccountType() const override { return ratSS; }
    void Calculate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double& aPercentTaxable, Currency&,
                            TRetireUpdatedBalances*) override
    {
        aPercentTaxable = 0;
        return Currency();
    }
    bool AllowReRequest() const override { return false; }
    double PercentTaxableForDate(TDateTime) const override { return FPercentTaxable / 100; }
    bool RequestSetsPercentTaxable() const override { return true; }

private:
    // The client's account, whose start method says whether the models are used.
    TSocialSecurityAct* ClientAct() const;
    // This person's spouse's Social Security account, null when there is none.
    TSocialSecurityAct* SpouseAct() const;
    bool UsingSSModel() const;
    // Adds the mismatch messages of the stored scenario against the analysis.
    void CheckScenario() const;
    double EffectiveRetireCOLA() const;
    // Gives the estimator the person's earnings and this account's settings.
    void ConfigureEstimator();
    void CalculateEstimator();
    void CalculateScenario();
    void FillFixed(double aStartAge, Currency aValue);
    // FillFixed onto a cleared ledger, unless the ledger still holds what the
    // same fill made.
    void FillFixedOnce(double aStartAge, Currency aValue);
    void FillFromIncomes(const TSSMonthlyIncomes& aIncomes);
    // The ledger month of the request's date, null when there is none. The
    // ledger holds one month end a month from its first: the request's month
    // gives the position, checked against the month's date before it is used.
    // Inline: every monthly request asks it.
    TActRetireMonth* LedgerMonth(const TRetireActRequestContext& aContext)
    {
        TActRetireMonths& ledger = MonthlyValues();
        const int index = aContext.Year * 12 + aContext.Month - FFirstLedgerMonth;
        if (index >= 0 && index < ledger.Count()) {
            TActRetireMonth& month = ledger.Items(index);
            // The month's own date, and no month before it of that day: the
            // month a date lookup finds. A date with a time of day is left
            // to the lookup.
            if (month.Date() == aContext.Date && month.FirstOfDay())
                return &month;
        }
        return ledger.ItemByDate(aContext.Date);
    }
    // The month's answer after the spouse's assumed death: the survivor's
    // benefit where it is more than aAnswer, the ledger month's own. Out of
    // line: most requests fall before it.
    Currency SurvivorAnswer(const TRetireActRequestContext& aContext, TActRetireMonth* aMonth, Currency aAnswer);
    // The survivor's benefit follows a spouse whose assumed death date has moved since it was figured.
    bool SurvivorDeathMoved() const;
    // Figures FSurvivorRates as of the death.
    void SurvivorRatesAtDeath();
    template <class T>
    void Store(T& aField, T aValue)
    {
        if (aField != aValue) {
            aField = aValue;
            Changed();
        }
    }

    TSocialSecurityStartMethod FStartMethod = sssmNone;
    TSocialSecurityValueMethod FValueMethod = ssvmCalculate;
    Currency FManualValue;
    double FManualStartAge = 0;
    double FPercentOfCalcValue = 100;
    double FPreRetirePercentCOLA = 100;
    double FPercentTaxable = 100;
    bool FSubjectToWEP = false;
    int FSubstantialEarningYears = 30;
    int FNumIncomeYears = 35;
    bool FHasMaxRetireCOLA = false;
    double FMaxRetireCOLA = 0;
    bool FUseMinimumRaise = false;
    double FMinimumAnnualRaise = 0;
    bool FIncludeSurvivorBenefits = false;
    bool FReduceInRetirement = false;
    int FReduceYear = 0;
    double FReducePercent = 0;

    std::unique_ptr<TSSEstimator> FEstimator;
    std::unique_ptr<TSocialSecurityData> FData;
    std::unique_ptr<TSSScenario> FScenario;

    Currency FInitialValue;
    double FSSStartAge = 0;
    TDateTime FSSStartDate = 0;
    double FPenaltyPercent = 0;
    Currency FPenaltyDollar;
    TDateTime FEndDate = 0;
    double FCOLAFactor = 1;
    // The rate the fixed fill's last month is paid from (0 when it pays nothing).
    Currency FLastFixedRate;
    bool FYearlyFromEstimator = false;
    // What the last fixed fill was made from, and the ledger's revision just
    // after it: a run that would fill the same from the same takes the months
    // back (the run's clears leave them as spares). Any write to the ledger
    // since (a survivor's benefit, a month added, a script) raises its
    // revision and so clears the keep, as does any change of input.
    struct TFixedFill
    {
        TDateTime Retire = 0;
        TDateTime End = 0;
        TDateTime DOB = 0;
        TDateTime SSStart = 0;
        double StartAge = 0;
        double COLAFactor = 0;
        Currency Value;
        bool ReduceInRetirement = false;
        int ReduceYear = 0;
        double ReducePercent = 0;
        bool operator==(const TFixedFill&) const = default;
    };
    std::optional<TFixedFill> FKeptFill;
    std::uint64_t FKeptFillRevision = 0;
    int FKeptFillCount = 0;
    int FKeptFillLastFlow = -1;
    double FSurvivorFactor = 1;
    TDateTime FAssumedDeathDate = 0;
    TSocialSecurityAct* FSurvivorLink = nullptr;
    bool FSurvivorActive = false;
    TDateTime FLastLedgerDate = -1;
    // Year * 12 + month of the ledger's first month, set with FLastLedgerDate.
    int FFirstLedgerMonth = 0;
    // Raised by every calculation: what was figured from an account's
    // results is kept while its count stands.
    std::uint64_t FCalcStamp = 0;
    // The survivor's rates of a year before the survivor's reduction: the
    // deceased's benefit (or the PIA with its credits) and, for an early
    // claim, the PIA the limit is figured from; figured at the death from
    // both accounts' calculations (OwnStamp, LinkStamp).
    struct TSurvivorRates
    {
        std::uint64_t OwnStamp = 0;
        std::uint64_t LinkStamp = 0;
        int Year = 0;
        Currency Base;
        Currency PIA;
        bool Valid = false;
    };
    TSurvivorRates FSurvivorRates;
};
