#pragma once

// The five paychecks of a participant's gap report (current, proposed, wait
// one year, retire one year later, automatic increase), the comparison rows
// the report prints and the notes on automatic increases.

#include "batch/gap/BatchGapLayout.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

enum TBGPaycheckType : int { ptCurrent, ptProposed, ptWaitOneYear, ptRetireYearLater, ptAutoInc };
enum TBPActType : int { bpatNA, bpatPreTax, bpatRoth };

// The automatic increase that belongs to one contribution of a gap paycheck.
class TBatchGapPaycheckInc
{
public:
    double InitialInc = 0;
    TSavingsActDepIncMethod Method = sadimNone;
    TSavingsActIncLimiitMethod LimitMethod = saditYears;
    double IncPercent = 0;
    double MaxIncValue = 0;
    int IncYears = 0;
    bool HasMaxContrib = false;
    double MaxContrib = 0;

    bool HasAutoInc(double aCurrPercent) const;
    // A yearly increase with a limit that lets it run.
    bool RuleHolds() const;
    bool Matches(const TBatchGapPaycheckInc& aItem) const;
    void Clear() { *this = TBatchGapPaycheckInc(); }
};

class TBatchGapPaycheck
{
public:
    explicit TBatchGapPaycheck(TBGPaycheckType aType) : FPaycheckType(aType) {}
    TBGPaycheckType PaycheckType() const { return FPaycheckType; }

    Currency GrossPay;
    Currency AddIncome;
    Currency Taxes;
    Currency NetPay;
    Currency ERContrib;
    Currency PreTaxDollar;
    Currency RothDollar;
    double PreTaxPercent = 0;
    double RothPercent = 0;
    TBatchGapPaycheckInc IncPreTax;
    TBatchGapPaycheckInc IncRoth;
    QString FootnoteNumber;

    double TotalContribPercent() const { return PreTaxPercent + RothPercent; }
    bool HasFootnote() const { return !FootnoteNumber.isEmpty(); }
    bool HasAutoInc() const { return IncPreTax.HasAutoInc(PreTaxPercent) || IncRoth.HasAutoInc(RothPercent); }
    double GetPercentContrib(TBPActType aActType) const;
    Currency GetDollarContrib(TBPActType aActType) const;
    void Clear();

private:
    TBGPaycheckType FPaycheckType;
};

// One row of the paycheck comparison.
struct TGapPaycheckValue
{
    explicit TGapPaycheckValue(bool aIsDiffField) : IsDiffField(aIsDiffField) {}
    bool IsDiffField;
    bool Bold = false;
    bool Highlight = false;
    QString Caption;
    QString Current;
    QString Proposed;
    QString AutoInc;
};

class TGapPaycheckValues
{
public:
    TGapPaycheckValue& Add(bool aIsDiffField);
    TGapPaycheckValue& Add(bool aIsDiffField, const QString& aCaption, const QString& aCurrent,
                           const QString& aProposed, const QString& aAutoInc, bool aHighlight);
    // The aIndex-th row (from 0) that is not a difference row; null when none.
    const TGapPaycheckValue* GetNonDiff(int aIndex) const;
    int NonDiffCount() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TGapPaycheckValue& Item(int aIdx) const { return *FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TGapPaycheckValue>> FItems;
};

struct TBGPaycheckFootnote
{
    QString Number;
    QString Note;
};

class TBGPaycheckFootnotes
{
public:
    void Add(const QString& aNumber, const QString& aNote) { FItems.push_back({aNumber, aNote}); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBGPaycheckFootnote& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TBGPaycheckFootnote> FItems;
};

// What the comparison rows read of the participant beside the paychecks.
struct TBGPaycheckRowContext
{
    QString ERFundType;
    bool FullyFunded = false;
    bool ShowAutoInc = false;
};

class TBatchGapPaychecks
{
public:
    TBatchGapPaychecks(const TBatchGapReportLayout& aLayout, TBookTextSource aTexts);

    TBatchGapPaycheck Current{ptCurrent};
    TBatchGapPaycheck Proposed{ptProposed};
    TBatchGapPaycheck WaitOneYear{ptWaitOneYear};
    TBatchGapPaycheck RetireYearLater{ptRetireYearLater};
    TBatchGapPaycheck AutoInc{ptAutoInc};
    TGapPaycheckValues Values;
    TBGPaycheckFootnotes Footnotes;
    // Texts that did not fit their values, for the run's log.
    QStringList TextLog;

    TBatchGapPaycheck& ByType(TBGPaycheckType aType);
    void Clear();
    void AssignBGPaycheckReportValues(bool aHasRothAct, const TBGPaycheckRowContext& aContext);
    // The notes of the current and, when not fully funded, the automatic-increase
    // paycheck; aNextNumber hands out the participant's footnote numbers.
    void AssignBGPaycheckFootnotes(bool aHasRothAct, bool aFullyFunded, const std::function<QString()>& aNextNumber);
    // The sentence of one increase after aPrefix; empty when nothing increases.
    QString IncreaseText(const TBatchGapPaycheckInc& aInc, const QString& aPrefix);

private:
    QString Text(const QString& aKey, const QString& aBook = QStringLiteral("BatchGapReport")) const;
    QString Formatted(const QString& aKey, const QVariantList& aArgs);
    QString PaycheckNote(const TBatchGapPaycheck& aCheck, bool aHasRothAct);

    const TBatchGapReportLayout& FLayout;
    TBookTextSource FTexts;
};

// Money cell of the comparison: whole dollars of the locale.
QString GapMoneyCell(Currency aValue);
