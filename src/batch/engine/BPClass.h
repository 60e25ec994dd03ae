#pragma once

#include "batch/engine/BatchTypes.h"
#include "batch/paycheck/BPRecords.h"
#include "foundation/model/BirthDates.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The automatic increase of one contribution (pre-tax or Roth) of a participant.

class TRetireActAutoInc
{
public:
    TSavingsActDepIncMethod Method() const { return FMethod; }
    int MethodID() const { return static_cast<int>(FMethod); }
    void SetMethodID(int aValue);
    TSavingsActIncLimiitMethod LimitMethod() const { return FLimitMethod; }
    int LimitMethodID() const { return static_cast<int>(FLimitMethod); }
    void SetLimitMethodID(int aValue);

    double IncPercent1 = 0;
    Currency IncDollar;
    double IncPercentage = 0;
    int IncYears = 0;
    Currency MaxIncDollar;
    double MaxIncPercent = 0;
    bool HasMaxContrib = false;
    Currency MaxContribDollar;
    double MaxContribPercent = 0;

    bool ValuesMatch(const TRetireActAutoInc& aItem) const;

private:
    TSavingsActDepIncMethod FMethod = sadimNone;
    TSavingsActIncLimiitMethod FLimitMethod = saditYears;
};

enum TBPPaycheckType : int { bpptNormal, bpptCurrent, bpptMax, bpptIncrease };

struct TBPFootnote
{
    QString Number;
    QString Text;
    int ID = 0;
};

class TBPFootnotes
{
public:
    TBPFootnote* Add(const QString& aNumber, const QString& aText);
    int Count() const { return static_cast<int>(FItems.size()); }
    TBPFootnote* Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)).get(); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TBPFootnote>> FItems;
};

enum TBPReportHeaderType : int { bprhtHeader, bprhtSubHeader, bprht2Clm, bprhtNotation };

struct TBPReportHeader
{
    TBPReportHeaderType HeaderType = bprht2Clm;
    QString Clm1;
    QString Clm2;
};

class TBPReportHeaders
{
public:
    TBPReportHeader* Add(const QString& aClm1, const QString& aClm2);
    TBPReportHeader* AddHeader(const QString& aCaption);
    TBPReportHeader* AddSubHeader(const QString& aCaption);
    TBPReportHeader* AddNotation(const QString& aNotation);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBPReportHeader& Item(int aIdx) const { return *FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }

private:
    TBPReportHeader* Append(TBPReportHeaderType aType, const QString& aClm1, const QString& aClm2);
    std::vector<std::unique_ptr<TBPReportHeader>> FItems;
};

// One contribution column of the paycheck table: percent of pay or dollars per
// check, as the layout's contribution method says.
struct TPaycheckContribColumn
{
    QString DisplayText;
    double PreTaxValue = 0;
    double RothValue = 0;
    double Value = 0;
    TBPPaycheckType CheckType = bpptNormal;
    const TBPFootnote* Footnote = nullptr;

    double TotalContrib() const { return PreTaxValue + RothValue; }
    double PreTaxMaxContribPercent() const;
    double RothMaxContribPercent() const { return 1.0 - PreTaxMaxContribPercent(); }
};

class TPaycheckContribColumns
{
public:
    TPaycheckContribColumn* Add(const QString& aDisplayText, TBPPaycheckType aCheckType, double aRothValue,
                                double aPreTaxValue, double aValue);
    TPaycheckContribColumn* Insert(int aIdx, const QString& aDisplayText, TBPPaycheckType aCheckType,
                                   double aRothValue, double aPreTaxValue);
    void Delete(int aIdx);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPaycheckContribColumn& Item(int aIdx) const { return *FItems.at(static_cast<size_t>(aIdx)); }

    int IndexOf(const TPaycheckContribColumn* aItem) const;
    // aTolerance 0 or below compares within the floating default of 0.0001.
    int IndexOf(double aTolerance, double aValue) const;
    int IndexOfContribs(double aTolerance, double aRothValue, double aPreTaxValue) const;
    // Pre-tax ascending, then Roth; stable, so equal columns keep their order.
    void Sort();
    const TPaycheckContribColumn* CurrentContrib() const;

private:
    std::vector<std::unique_ptr<TPaycheckContribColumn>> FItems;
};

// The participant's ESOP account values.
struct TBGESOPAct
{
    bool Active = false;
    double ERContrib = 0;
    Currency CurrBalance;
    Currency RetireBalance;
    quint16 ContribChangeYear = 0;
    double NewERContrib = 0;
};

class TBatchGapValues;
class TPaycheck;
struct TBPGapSumPending;

// One participant of a batch run as the calculation and the reports see it.
// Months here are 0-based (0 = January), as the record stores them.
class TBPClient
{
public:
    TBPClient();
    ~TBPClient();
    TBPClient(const TBPClient&) = delete;
    TBPClient& operator=(const TBPClient&) = delete;

    // Last day of month aRetireMonth (1 to 12) in the year of birth plus
    // aRetireAge, a year later when the month comes before the birth month.
    static TDateTime CalcRetireDate(int aRetireAge, int aRetireMonth, TDateTime aDOB);
    // Years from aDOB to that date on the 30/360 basis.
    static double CalcRetireAge(int aRetireAge, int aRetireMonth, TDateTime aDOB);

    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aValue);
    int RetireAgeInt() const { return FRetireAgeInt; }
    void SetRetireAgeInt(int aValue);
    int RetireMonth() const { return FRetireMonth; }   // 0 to 11
    void SetRetireMonth(int aValue);
    TBPLifeExpectMethod LifeExpectMethod() const { return FLifeExpectMethod; }
    void SetLifeExpectMethod(TBPLifeExpectMethod aValue);
    double LifeExpectAge() const { return FLifeExpectAge; }
    void SetLifeExpectAge(double aValue);
    double LifeExpectYears() const { return FLifeExpectYears; }
    void SetLifeExpectYears(double aValue);

    TDateTime RetireDate();
    // The whole years and the month of aDate become the retirement age and month.
    void SetRetireDate(TDateTime aDate);
    double RetireAgeDbl();
    TDateTime RetireLifeExpectDate();
    double RetireLifeExpectAge();
    double RetireLifeExpectYears();
    int RetireMonthCount();

    double Age() const;
    double EOYAge() const;
    double YearsUntilRetirement();
    QString Name() const;
    bool HasCurrContrib() const;
    bool ShowSubMatchingWarning() const { return !SubMatchingWarning.isEmpty(); }

    QString ID;
    QString SSN;
    int ZARQ_ID = 0;
    // How the run's log names the participant: its client's names and id.
    QString LogLabel;
    TDateTime DOE = 0;
    QString FirstName;
    QString LastName;
    QString StateName;
    int FederalAllow = 0;
    QString StateAllow;
    QString StateStatus;
    QString FederalStatus;
    Currency FederalAddTax;
    Currency StateAddTax;
    QString ERContribDescrip;
    QString ERContribDescripFormatted;
    Currency CurrTSABalance;
    bool RothActAvailable = false;
    Currency CurrRothBalance;
    Currency CurrTSADollar;
    double CurrTSAPercent = 0;
    double CurrRothTSAPercent = 0;
    Currency CurrRothTSADollar;
    bool RothIncludeProj = false;
    Currency AnnualIncome;
    double Raises = 0;
    Currency RetireMonthlyIncome = Currency(-1);
    int TSADepsUntilRetire = 0;
    double SocialSecurityPercent = 0;
    double PercentOfIncome = 0;
    QString ERFundType;
    Currency DBAccountIncome;
    int PayPerYear = 0;
    int RaiseCheckNo = 0;
    QString ERContribHeader;
    QString SubMatchingWarning;

    QStringList Warnings;
    TBPReportHeaders HeadersLeft;
    TBPReportHeaders HeadersRight;
    TPaycheckContribColumns Columns;
    TBPFootnotes Footnotes;
    // The Contribution Analysis report's tables.
    TBPPaycheckRecords PaycheckFields;
    TBPAccumGroups AccumGroup;
    TRetireActAutoInc PreTaxAutoInc;
    TRetireActAutoInc RothAutoInc;
    TBGESOPAct ESOP;
    // What the participant's gap report shows beyond the participant's own data.
    std::unique_ptr<TBatchGapValues> GapValues;
    // The participant's own paycheck, filled by the load: participants of a
    // run never share one, so they can be calculated side by side.
    std::unique_ptr<TPaycheck> Paycheck;
    // The summary row the calculation made, until the run adds it in order.
    std::unique_ptr<TBPGapSumPending> SummaryRow;

private:
    void CalcRetireInfo();

    TDateTime FDOB = FallbackDOB;
    int FRetireAgeInt = 65;
    int FRetireMonth = 0;
    TBPLifeExpectMethod FLifeExpectMethod = bplemIRSTables;
    double FLifeExpectAge = 0;
    double FLifeExpectYears = 0;

    bool FRecalcRetireInfo = true;
    TDateTime FRetireDate = 0;
    double FRetireAgeDbl = 0;
    TDateTime FRetireLifeExpectDate = 0;
    double FRetireLifeExpectAge = 0;
    double FRetireLifeExpectYears = 0;
    int FRetireMonthCount = 0;
};
