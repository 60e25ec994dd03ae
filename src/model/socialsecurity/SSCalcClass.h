#pragma once

// The claiming analysis of one client: every claiming scenario the client and
// spouse can choose between at a date frequency, without duplicates or
// impossible ones, calculated, with the highest by the chosen measure, the
// user's saved scenarios and the quick selects.

#include "model/socialsecurity/SSClaimSearch.h"
#include "model/socialsecurity/SSQuickSelect.h"
#include "model/socialsecurity/SSScenarios.h"

#include <atomic>
#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
#include <vector>

// A couple's claiming search as plain records: every scenario the generation
// makes, in the generated list's order, and the best by the chosen measure with
// its scenario built and scored.
struct TSSClaimSearch
{
    std::vector<TSSClaimRecord> Records;
    int Best = -1;
    std::unique_ptr<TSSScenario> BestScenario;
};

class TSSScenarios
{
public:
    virtual ~TSSScenarios() = default;
    int Count() const { return static_cast<int>(FItems.size()); }
    // The scenario of a row, built first when the list holds it as a record.
    TSSScenario& Items(int aIndex) const;
    // The scenario of a row when it is built; null while it is a record only.
    TSSScenario* Built(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)).get(); }
    void Add(std::unique_ptr<TSSScenario> aItem);
    void Insert(int aIndex, std::unique_ptr<TSSScenario> aItem);
    std::unique_ptr<TSSScenario> Extract(int aIndex);
    // Every member, in order, leaving the list empty.
    std::vector<std::unique_ptr<TSSScenario>> ExtractAll();
    void Delete(int aIndex);
    virtual void Clear() { FItems.clear(); ++FChangeCount; }
    // Rises with every change of the list's members.
    std::uint64_t ChangeCount() const { return FChangeCount; }
    int IndexOf(const TSSScenario* aItem) const;
    TSSScenario* ByID(int aID) const;
    int IndexOfID(int aID) const;
    // Every file, spousal and survivor action of the first has an equal one in the second.
    static bool SameScenario(const TSSScenario& aItem1, const TSSScenario& aItem2);
    TSSScenario* FindMatching(const TSSScenario& aScenario) const;
    TDateTime IncomeStartDate() const;
    TDateTime IncomeEndDate() const;

protected:
    // The scenario of a row not built yet (none in a plain list).
    virtual std::unique_ptr<TSSScenario> BuildItem(int) const { return nullptr; }
    // Before the members are added, moved or taken out.
    virtual void BeforeChange() {}
    mutable std::vector<std::unique_ptr<TSSScenario>> FItems;
    std::uint64_t FChangeCount = 0;
};

class TSSGenScenarios : public TSSScenarios
{
public:
    TSSScenario* HighestIncome() const { return FHighestIncome; }
    TSSCompareIncomeMethod CompareIncomeMethod() const { return FCompareIncomeMethod; }
    void SetCompareIncomeMethod(TSSCompareIncomeMethod aValue);
    virtual void CalculateAll();
    virtual void AfterCalculate();
    void UpdateIncomeScenarios();
    TSSScenario* GetEarliest() const;
    void Clear() override;

    // The search's records as the list's rows, each row's scenario built by
    // aBuilder when first asked for; the search's best is the highest, picked
    // by aMethod with time values at aRate. Adding, moving or taking out rows
    // builds every row first.
    using TBuilder = std::function<std::unique_ptr<TSSScenario>(const TSSClaimRecord&)>;
    void SetRecords(TSSClaimSearch aSearch, TSSCompareIncomeMethod aMethod, double aRate, TBuilder aBuilder);
    bool FromRecords() const { return !FRecords.empty(); }
    const TSSClaimRecord& Record(int aIndex) const { return FRecords.at(static_cast<std::size_t>(aIndex)); }
    // The rate the records' time values were taken at.
    double RecordRate() const { return FRecordRate; }

protected:
    std::unique_ptr<TSSScenario> BuildItem(int aIndex) const override;
    void BeforeChange() override;
    TSSScenario* FHighestIncome = nullptr;
    TSSCompareIncomeMethod FCompareIncomeMethod = sscaNone;

private:
    std::vector<TSSClaimRecord> FRecords;
    TBuilder FBuilder;
    TSSCompareIncomeMethod FRecordMethod = sscaNone;
    double FRecordRate = 0;
};

// The rate the chosen analysis takes time values at (0 without one).
double SSAnalysisRate(const TSocialSecurityData& aData);

class TSocialSecurityCalcs
{
public:
    explicit TSocialSecurityCalcs(TSocialSecurityData* aData);
    virtual ~TSocialSecurityCalcs();
    TSocialSecurityCalcs(const TSocialSecurityCalcs&) = delete;
    TSocialSecurityCalcs& operator=(const TSocialSecurityCalcs&) = delete;

    virtual std::unique_ptr<TSSGenScenarios> NewGeneratedScenarios() const { return std::make_unique<TSSGenScenarios>(); }
    virtual std::unique_ptr<TSSScenarios> NewScenarios() const { return std::make_unique<TSSScenarios>(); }
    virtual std::unique_ptr<TSSScenario> NewScenario(TDateTime aClientDate, TDateTime aSpouseDate) const;
    // Generates, matches saved ids and calculates, all on the calling thread.
    virtual void Calculate();

    void GenerateAllScenarios();
    // The search of GenerateAllScenarios and CalculateAll without a scenario
    // object a pair, picking as the generated list picks (by lifetime income,
    // or by the time value at aRate); false, with nothing done, for input whose
    // scenarios must be generated (one person, a benefit received or figured
    // from earnings, a pension offset). A stopped search keeps no records.
    bool SearchClaims(TSSClaimSearch& aSearch, TSSCompareIncomeMethod aMethod = sscaNone, double aRate = 0);
    // The couple's scenario of the two claiming months as the generation makes
    // it (survivor claim included), unscored; null when it makes none.
    std::unique_ptr<TSSScenario> PairScenario(TDateTime aClientDate, TDateTime aSpouseDate);
    void GenerateScenarios(TDateTime aClientStart, TDateTime aClientEnd, TDateTime aSpouseStart, TDateTime aSpouseEnd);
    void MatchSavedScenarioIDs();
    void SaveGeneratedScenarios();
    void UpdateScenarioAnalysis();
    void UpdateQuickSelectScenarios();

    // Action builders; amounts in dollars, as the claim's first payment carries them.
    std::unique_ptr<TSSAction> CreateOwnBenefitAction(TSSPerson& aPerson, TDateTime aDate) const;
    // The spousal claim on aWorker's record (the client's ex-spouse's when null),
    // less the credits of an own claim at aOwnClaimDate (none when 0).
    std::unique_ptr<TSSAction> CreateSpousalAction(const TSSPerson& aPerson, const TSSPerson* aWorker, TDateTime aDate,
                                                   TDateTime aOwnClaimDate = 0) const;
    static std::unique_ptr<TSSAction> CreateNoteAction(const QString& aText, TDateTime aDate);

    TSSGenScenarios& GeneratedScenarios() { return *FGeneratedScenarios; }
    TSSScenarios& SavedScenarios() { return *FSavedScenarios; }
    TSSQuickSelectManager& QuickSelectManager() { return FQuickSelectManager; }
    TSocialSecurityData& Data() const { return *FData; }
    TCalculatingState CalcState = csNoCalculations;
    std::uint16_t CurrentYear() const { return FCurrentYear; }
    // Generation stops at the next check once set; any thread may set it.
    void SetStopFlag(std::shared_ptr<std::atomic<bool>> aFlag) { FStoppingCalculations = std::move(aFlag); }
    void StopCalculations() { FStoppingCalculations->store(true); }
    bool Stopping() const { return FStoppingCalculations->load(); }
    std::shared_ptr<std::atomic<bool>> StopFlag() const { return FStoppingCalculations; }

protected:
    void ReplaceGeneratedScenarios(std::unique_ptr<TSSGenScenarios> aList) { FGeneratedScenarios = std::move(aList); }

private:
    std::unique_ptr<TSSAction> BuildOwnBenefitAction(TSSPerson& aPerson, TDateTime aDate) const;
    std::unique_ptr<TSSAction> BuildSpousalAction(const TSSPerson& aPerson, const TSSPerson* aWorker, TDateTime aDate,
                                                  TDateTime aOwnClaimDate) const;
    // The same claims as adding them to aPerson's scenario leaves them (for
    // AddPreparedAction), built once a generation: the generation's slot of a
    // claim (null outside a generation), and a built claim prepared into it.
    std::unique_ptr<TSSAction>* ClaimSlot(const TSSPerson& aPerson, TSSActionType aType, int aWorker, TDateTime aDate,
                                          TDateTime aOwnClaimDate) const;
    static std::unique_ptr<TSSAction> Prepared(const TSSPerson& aPerson, std::unique_ptr<TSSAction>* aSlot,
                                               std::unique_ptr<TSSAction> aBuilt);
    std::unique_ptr<TSSAction> PreparedOwnBenefit(TSSPerson& aPerson, TDateTime aDate) const;
    std::unique_ptr<TSSAction> PreparedSpousal(const TSSPerson& aPerson, const TSSPerson* aWorker, TDateTime aDate,
                                               TDateTime aOwnClaimDate) const;
    // The generation's pricing, or one made in aOwn outside a generation.
    const TSSClaimPricing& Pricing(std::optional<TSSClaimPricing>& aOwn) const;
    TDateTime WindowEnd(const TSSPerson& aPerson, TDateTime aDate) const;
    TDateTime NextDate(TDateTime aDate, TDateTime aLast) const;
    // Every pair of claiming months in the generation's order, the pair of full
    // retirement ages last; false when stopped.
    bool ForEachPair(TDateTime aClientFirst, TDateTime aClientLast, TDateTime aSpouseFirst, TDateTime aSpouseLast,
                     const std::function<void(TDateTime, TDateTime)>& aPair) const;
    // The pair's scenario before its survivor claim; null when aPerson files nothing first.
    std::unique_ptr<TSSScenario> BuildPairScenario(TSSPerson& aPerson, TSSPerson& aPerson2, TDateTime aDate, TDateTime aDate2);
    // Whether the pair was built (added, or turned down as impossible or known).
    bool AddPairScenario(TSSPerson& aPerson, TSSPerson& aPerson2, TDateTime aDate, TDateTime aDate2);
    void AddPersonActions(TSSPerson& aOther, TSSPerson& aMe, TSSPersonScenario& aMyScenario, TDateTime aOtherDate,
                          TDateTime aMyDate);
    // Whether the client's divorced spouse's benefit comes with the client's own claims
    // (deemed filing) rather than as a scenario of its own.
    bool ExSpousalWithOwnClaim() const;
    void AddSingleScenario(TSSPerson& aPerson, TDateTime aDate);
    void AddWidowAndExSpouseScenarios(TDateTime aDate, TDateTime aLast);
    void AddWidowScenario(TDateTime aSurvivorDate, TDateTime aOwnDate);
    void AddScenario(std::unique_ptr<TSSScenario> aScenario);
    void AddSurvivorAction(TSSScenario& aScenario);
    // Whether the generated list already holds aScenario, through an index of
    // the claims' types and dates kept beside the list.
    bool AlreadyGenerated(const TSSScenario& aScenario, std::size_t aKey);

    // What a generation builds again and again, kept for that generation only:
    // the claims by person and date, and the survivor's benefit by the
    // deceased's claim.
    struct TGenerationMemo;
    std::unique_ptr<TGenerationMemo> FMemo;

    std::unordered_multimap<std::size_t, const TSSScenario*> FMatchIndex;
    const TSSGenScenarios* FIndexedList = nullptr;
    std::uint64_t FIndexedChange = 0;

    std::uint16_t FCurrentYear;
    TSSQuickSelectManager FQuickSelectManager;
    std::unique_ptr<TSSGenScenarios> FGeneratedScenarios;
    std::unique_ptr<TSSScenarios> FSavedScenarios;
    TSocialSecurityData* FData;
    std::shared_ptr<std::atomic<bool>> FStoppingCalculations = std::make_shared<std::atomic<bool>>(false);
};
