// The funding searches of the result object: each one drives the analysis
// through a small view the solvers of calcs/ understand.

#include "engine/projection/analysis/RetireSavingValues.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/calcs/FundingSolvers.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/needs/RetireNeedBase.h"

#include <array>

namespace {

// The need's percent offset as the percent-funded search moves it.
class TSolversPercentModel : public TPercentFundedModel
{
public:
    explicit TSolversPercentModel(TRetireSavingValues& aValues) : FValues(aValues) {}

    double PercentOffset() const override
    {
        const TRetireNeedBase* model = FValues.IncomeModels().ActiveModel();
        return model ? model->PercentOffset() : 0;
    }
    void SetPercentOffset(double aValue) override
    {
        if (TRetireNeedBase* model = FValues.IncomeModels().ActiveModel())
            model->SetPercentOffset(aValue);
        FValues.Invalidate();
    }
    bool FullyFunded() override { return FValues.FullyFunded(); }

private:
    TRetireSavingValues& FValues;
};

// The persons' retirement dates as the date search moves them; the active
// pension options go back with the dates.
class TSolversDateModel : public TRetireDateModel
{
public:
    explicit TSolversDateModel(TRetireSavingValues& aValues) : FValues(aValues), FCalcs(aValues.RetireCalcs()) {}

    int PersonCount() const override { return FCalcs.HighCS() + 1; }
    TDateTime RetireDate(int aPerson) const override { return FCalcs.Persons(aPerson).RetireDate(); }
    void SetRetireDate(int aPerson, TDateTime aDate) override
    {
        FCalcs.Persons(aPerson).SetRetireDate(aDate);
        FValues.Invalidate();
    }
    TDateTime BirthDate(int aPerson) const override { return FCalcs.Persons(aPerson).DOB(); }
    double CurrentAge(int aPerson) const override { return FCalcs.Persons(aPerson).CurrentAge(); }
    bool FullyFunded() override { return FValues.FullyFunded(); }
    void SaveSearchState() override
    {
        for (int p = 0; p < PersonCount(); ++p) {
            const TRetirePerson& person = FCalcs.Persons(p);
            const TDBAccount* db = person.PensionActType() == pptDB ? person.DBAct() : nullptr;
            FOptions[static_cast<std::size_t>(p)] = db ? db->ActiveOptionIdx() : -1;
        }
    }
    void RestoreSearchState() override
    {
        for (int p = 0; p < PersonCount(); ++p) {
            const int option = FOptions[static_cast<std::size_t>(p)];
            TRetirePerson& person = FCalcs.Persons(p);
            if (TDBAccount* db = person.PensionActType() == pptDB ? person.DBAct() : nullptr; db && option >= 0)
                db->SetActiveOptionIdx(option);
        }
        FValues.Invalidate();
    }

private:
    TRetireSavingValues& FValues;
    TRetireCalcs& FCalcs;
    std::array<int, 2> FOptions{-1, -1};
};

class TSolversNeedModel : public TContribNeedModel
{
public:
    explicit TSolversNeedModel(TRetireSavingValues& aValues) : FValues(aValues) {}
    Currency LumpSumNeeded() override { return FValues.GetLumpSumSavingsNeeded(rtsmNoTaxes, true, 0); }

private:
    TRetireSavingValues& FValues;
};

} // namespace

double TRetireSavingValues::GetPercentOfIncomeFunded(int aPrecision)
{
    TSolversPercentModel model(*this);
    return ::GetPercentOfIncomeFunded(model, aPrecision);
}

void TRetireSavingValues::FullyFundedRetireDate(TDateTime& aClientDate, TDateTime& aSpouseDate)
{
    TSolversDateModel model(*this);
    ::FullyFundedRetireDate(model, Clock::Today(), aClientDate, aSpouseDate);
}

quint8 TRetireSavingValues::GetContribIncreaseNeeded(const std::vector<TContribSolverAccount*>& aCashActs,
                                                     TBGShortfallIncFundingOption aFundingOption, QString& aMessage,
                                                     double& aPercent, int aYearsUntilChange)
{
    TRetirePerson& client = FRetireCalcs->Client();
    TContribIncreaseInput input;
    input.Accounts = aCashActs;
    input.FundingOption = aFundingOption;
    input.PayPerCheck = client.PayrollIncome();
    input.AnnualPay = client.AnnualIncome();
    input.ChecksUntilRetire = client.PaychecksUntilRetire();
    input.ClientAge = client.CurrentAge();
    input.PreRetireInflation = FRetireCalcs->PreRetireInflation();
    input.ChangeDate = ContribChangeDate(Clock::Today(), aYearsUntilChange);
    TSolversNeedModel model(*this);
    return ::GetContribIncreaseNeeded(input, model, aMessage, aPercent);
}
