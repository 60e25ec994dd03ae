#pragma once

// The settings that shape an income allocation (bucket) strategy: the
// strategy's setup (how buckets are funded, how their years are laid out,
// which rates the flexible parts use) and, per bucket, the accumulation phase
// with its surrender-fee schedule and the distribution phase. The objects are
// kept in the strategy's INI text and read by the bucket calculation.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class TMemIniFile;
class TRetireActMgr;
class TRetireAllocAct;
class TRetireAllocActs;
class TRetireAllocConfig;

ZARQ_ENUM(TRetireAllocActCalcMode, raacmNoRecalc, raacmAllowRecalc)
ZARQ_ENUM(TRetireAllocActActualFundingOccurs, raaafoToday, raaafoAtRetire)
ZARQ_ENUM(TRetireAllocConfigActTaxType, racattQualified, racattNonQual, racattMixed)
ZARQ_ENUM(TRetireAllocFlexActRORMethod, rafarmSameForAll, rafarmDiffs)
ZARQ_ENUM(TRetireAllocAccumProductType, raaatFixed, raaatIndexed, raaatVariable)
ZARQ_ENUM(TRetireAllocDistProductType, radatFixed, radatIndexed, radatFlexAct)
ZARQ_ENUM(TRetireAllocSurrenderFeeMethod, rasfmNoFee, rasfmDecreasingRate, rasfmCommaText)
ZARQ_ENUM(TFundingOccursListType, foltNone, foltCustom1Retire, foltCustom2Retire, foltRetire2Retire)

// One month's growth of an annual rate: the factor, the rate (factor - 1) and
// the inverse (1 / factor).
struct TAllocMonthRate
{
    double Growth = 1.0;
    double Rate = 0.0;
    double Inverse = 1.0;
};

// The monthly growth of an annual percent rate for each year kind (365, 366
// days) and month length (28 to 31 days), so no month computes a power.
class TAllocRORTable
{
public:
    void Build(double aAnnualPercent);
    bool Built() const { return FBuilt; }
    double AnnualPercent() const { return FAnnualPercent; }
    // Lengths outside 28..31 are worked out on the spot (0 days: no growth).
    TAllocMonthRate ForMonth(int aDays, bool aLeapYear) const;

private:
    static TAllocMonthRate Compute(double aAnnualPercent, int aDaysInYear, int aDays);
    std::array<std::array<TAllocMonthRate, 4>, 2> FRates{};
    double FAnnualPercent = 0;
    bool FBuilt = false;
};

class TIncomeAllocSetup
{
public:
    using TNotify = std::function<void(TIncomeAllocSetup& aSender)>;

    explicit TIncomeAllocSetup(TRetireActMgr* aMgr);

    TRetireActMgr* Mgr() const { return FMgr; }
    TRetireAllocActCalcMode CalcMode() const { return FCalcMode; }
    void SetCalcMode(TRetireAllocActCalcMode aValue) { FCalcMode = aValue; }
    // The stored mode only while the editor is open.
    TRetireAllocActCalcMode GetCalcMode() const { return FEditorActive ? FCalcMode : raacmNoRecalc; }
    bool EditorActive() const { return FEditorActive; }
    void SetEditorActive(bool aValue) { FEditorActive = aValue; }
    // 1 all buckets funded today, 2 all at retirement, 3 each bucket chooses.
    quint8 FundingOccurs() const { return FFundingOccurs; }
    void SetFundingOccurs(quint8 aValue);
    TRetireAllocFlexActRORMethod FlexActRORMethod() const { return FFlexActRORMethod; }
    void SetFlexActRORMethod(TRetireAllocFlexActRORMethod aValue);
    double FlexActROR() const { return FFlexActROR; }
    void SetFlexActROR(double aValue);
    TRetireAllocConfigActTaxType ActTaxTypeConfig() const { return FActTaxTypeConfig; }
    void SetActTaxTypeConfig(TRetireAllocConfigActTaxType aValue);
    // 0 plain; 1 bucket ends limited to the calendar's end; 2 the first bucket ends on 31 December.
    quint8 YearsMethod() const { return FYearsMethod; }
    void SetYearsMethod(quint8 aValue);
    bool DistAllowFixedAct() const { return FDistAllowFixedAct; }
    void SetDistAllowFixedAct(bool aValue);

    bool GetAllocationCustomNames() const;
    TFundingOccursListType GetFundingListType() const;
    // Client and spouse retire on different dates.
    bool RetireDatesDiffer() const;

    void Assign(const TIncomeAllocSetup& aConfig);
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;

    // The bucket list refreshes its buckets on the first and recomputes their dates on the second.
    TNotify FOnChanged;
    TNotify FOnInitStartDates;

private:
    void DoChanged();
    TRetireAllocConfig* Settings() const;

    TRetireActMgr* FMgr;
    TRetireAllocActCalcMode FCalcMode = raacmNoRecalc;
    quint8 FFundingOccurs = 1;
    TRetireAllocFlexActRORMethod FFlexActRORMethod = rafarmSameForAll;
    double FFlexActROR = 0;
    TRetireAllocConfigActTaxType FActTaxTypeConfig = racattQualified;
    quint8 FYearsMethod = 0;
    bool FDistAllowFixedAct = true;
    bool FEditorActive = false;
};

// The fee both phases share, charged once a year.
class TRetireAllocBase
{
public:
    using TNotify = std::function<void(TRetireAllocBase& aSender)>;

    TRetireAllocBase(TRetireAllocAct* aOwner, TRetireAllocActs* aRetireAllocs, TNotify aOnChanged);
    virtual ~TRetireAllocBase() = default;
    TRetireAllocBase(const TRetireAllocBase&) = delete;
    TRetireAllocBase& operator=(const TRetireAllocBase&) = delete;

    double AnnualFee() const { return FAnnualFee; }
    void SetAnnualFee(double aPercent);
    double InverseAnnualFee() const { return FInverseAnnualFee; }
    double EffectiveAnnualFee() const { return FEffectiveAnnualFee; }
    double ActualFeeRate() const { return FActualFeeRate; }
    // The month (1..12) before aStartMonth in which the fee is charged; 0 without a fee.
    int CalcFeeMonth(int aStartMonth) const;

    TRetireAllocAct* Owner() const { return FOwner; }
    TRetireAllocActs* RetireAllocs() const { return FRetireAllocs; }

    virtual void Assign(const TRetireAllocBase& aSource);
    virtual void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    virtual void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const;

protected:
    void DoChanged();

private:
    TNotify FOnChanged;
    TRetireAllocActs* FRetireAllocs;
    TRetireAllocAct* FOwner;
    double FAnnualFee = 0;
    double FInverseAnnualFee = 1.0;
    double FEffectiveAnnualFee = 1.0;
    double FActualFeeRate = 0;
};

class TRetireAllocAccumSurrederFee
{
public:
    using TNotify = std::function<void(TRetireAllocAccumSurrederFee& aSender)>;

    explicit TRetireAllocAccumSurrederFee(TNotify aOnChanged = {}) : FOnChanged(std::move(aOnChanged)) {}

    TRetireAllocSurrenderFeeMethod Method() const { return FMethod; }
    void SetMethod(TRetireAllocSurrenderFeeMethod aValue);
    int NumYears() const { return FNumYears; }
    void SetNumYears(int aValue);
    const QString& CommaText() const { return FCommaText; }
    void SetCommaText(const QString& aValue);
    double InitialFee() const { return FInitialFee; }
    void SetInitialFee(double aValue);
    double AnnualDec() const { return FAnnualDec; }
    void SetAnnualDec(double aValue);
    double MaxDist() const { return FMaxDist; }
    void SetMaxDist(double aValue);

    bool GetHasError();
    QString GetErrorMsg(bool aIncludePrefix);
    QString GetDescrip();
    // The yearly fees of the comma text: split at commas or blanks, quotes kept together.
    QStringList Items() const;

    void Assign(const TRetireAllocAccumSurrederFee& aSource);
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const;

private:
    void DoChanged();
    void Check();

    TNotify FOnChanged;
    TRetireAllocSurrenderFeeMethod FMethod = rasfmNoFee;
    int FNumYears = 1;
    QString FCommaText;
    double FInitialFee = 0;
    double FAnnualDec = 0;
    double FMaxDist = 0;
    bool FChanged = true;
    QString FErrorMsg;
};

class TRetireAllocAccum : public TRetireAllocBase
{
public:
    TRetireAllocAccum(TRetireAllocAct* aOwner, TRetireAllocActs* aRetireAllocs, TNotify aOnChanged);

    TRetireAllocAccumProductType ProductType() const { return FProductType; }
    void SetProductType(TRetireAllocAccumProductType aValue);
    TRetireAllocAccumSurrederFee& SurrenderFee() { return FSurrenderFee; }
    const TRetireAllocAccumSurrederFee& SurrenderFee() const { return FSurrenderFee; }
    // The bucket's own choice; GetFundingOccurs gives the one that applies.
    TRetireAllocActFundingOccurs FundingOccurs() const { return FFundingOccurs; }
    void SetFundingOccurs(TRetireAllocActFundingOccurs aValue);
    double ROR() const { return FROR; }
    void SetROR(double aValue);

    TRetireAllocActActualFundingOccurs GetCalcFundingOccurs() const;
    TRetireAllocActFundingOccurs GetFundingOccurs() const;
    TDateTime GetStartDate() const;
    TDateTime GetEndDate() const;
    int GetNumMonths() const;
    bool GetHasDataError() { return FSurrenderFee.GetHasError(); }

    void Assign(const TRetireAllocBase& aSource) override;
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF) override;
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const override;

private:
    TRetireAllocAccumProductType FProductType = raaatFixed;
    TRetireAllocAccumSurrederFee FSurrenderFee;
    TRetireAllocActFundingOccurs FFundingOccurs = raafoToday;
    double FROR = 0;
};

class TRetireAllocDist : public TRetireAllocBase
{
public:
    TRetireAllocDist(TRetireAllocAct* aOwner, TRetireAllocActs* aRetireAllocs, TNotify aOnChanged);

    int NumYears() const { return FNumYears; }
    void SetNumYears(int aValue);
    TRetireAllocDistProductType ProductType() const { return FProductType; }
    void SetProductType(TRetireAllocDistProductType aValue);
    double FlexActROR() const { return FFlexActROR; }
    void SetFlexActROR(double aValue);
    bool UseFixedAct() const { return FUseFixedAct; }
    void SetUseFixedAct(bool aValue);
    double FixedActROR() const { return FFixedActROR; }
    void SetFixedActROR(double aValue);

    TDateTime GetStartDate() const;
    TDateTime GetEndDate() const;
    int GetStartYearIdx() const;
    int GetEndYearIdx() const { return GetStartYearIdx() + FNumYears; }
    double GetUsedFlexActROR() const;
    bool GetCalcUsesFixedIncomeAct() const;
    double GetCalcYears() const;

    // Month indexes into the projection's monthly values, set by the distribution dates.
    int FShortfallStartIdx = -1;
    int FShortfallEndIdx = -1;
    TAllocRORTable& FlexRORs() { return FFlexRORs; }

    void Assign(const TRetireAllocBase& aSource) override;
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF) override;
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const override;

private:
    int FNumYears = 5;
    TRetireAllocDistProductType FProductType = radatFixed;
    double FFlexActROR = 0;
    bool FUseFixedAct = true;
    double FFixedActROR = 0;
    TAllocRORTable FFlexRORs;
};
