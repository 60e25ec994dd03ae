#include "batch/gap/BatchGapPaychecks.h"

#include "batch/engine/BatchTexts.h"
#include "foundation/routines/NumberRoutines.h"

// --- TBatchGapPaycheckInc

bool TBatchGapPaycheckInc::RuleHolds() const
{
    return IncPercent > 0
           && ((LimitMethod == saditYears && IncYears > 0) || (LimitMethod == saditMaxIncrease && MaxIncValue > 0));
}

bool TBatchGapPaycheckInc::HasAutoInc(double aCurrPercent) const
{
    if (HasMaxContrib && aCurrPercent >= MaxContrib)
        return false;
    if (InitialInc > 0)
        return true;
    return Method == sadimIncContribValue && RuleHolds();
}

bool TBatchGapPaycheckInc::Matches(const TBatchGapPaycheckInc& aItem) const
{
    if (!FloatsEqual(InitialInc, aItem.InitialInc) || !FloatsEqual(IncPercent, aItem.IncPercent)
        || Method != aItem.Method || LimitMethod != aItem.LimitMethod || HasMaxContrib != aItem.HasMaxContrib)
        return false;
    if (LimitMethod == saditYears && IncYears != aItem.IncYears)
        return false;
    if (LimitMethod == saditMaxIncrease && !FloatsEqual(MaxIncValue, aItem.MaxIncValue))
        return false;
    return !HasMaxContrib || FloatsEqual(MaxContrib, aItem.MaxContrib);
}

// --- TBatchGapPaycheck

double TBatchGapPaycheck::GetPercentContrib(TBPActType aActType) const
{
    return aActType == bpatPreTax ? PreTaxPercent : aActType == bpatRoth ? RothPercent : 0;
}

Currency TBatchGapPaycheck::GetDollarContrib(TBPActType aActType) const
{
    return aActType == bpatPreTax ? PreTaxDollar : aActType == bpatRoth ? RothDollar : Currency();
}

void TBatchGapPaycheck::Clear()
{
    *this = TBatchGapPaycheck(FPaycheckType);
}

// --- TGapPaycheckValues

TGapPaycheckValue& TGapPaycheckValues::Add(bool aIsDiffField)
{
    FItems.push_back(std::make_unique<TGapPaycheckValue>(aIsDiffField));
    return *FItems.back();
}

TGapPaycheckValue& TGapPaycheckValues::Add(bool aIsDiffField, const QString& aCaption, const QString& aCurrent,
                                           const QString& aProposed, const QString& aAutoInc, bool aHighlight)
{
    TGapPaycheckValue& row = Add(aIsDiffField);
    row.Caption = aCaption;
    row.Current = aCurrent;
    row.Proposed = aProposed;
    row.AutoInc = aAutoInc;
    row.Highlight = aHighlight;
    return row;
}

const TGapPaycheckValue* TGapPaycheckValues::GetNonDiff(int aIndex) const
{
    int found = 0;
    for (const auto& row : FItems)
        if (!row->IsDiffField && found++ == aIndex)
            return row.get();
    return nullptr;
}

int TGapPaycheckValues::NonDiffCount() const
{
    int count = 0;
    for (const auto& row : FItems)
        count += row->IsDiffField ? 0 : 1;
    return count;
}

// --- TBatchGapPaychecks

QString GapMoneyCell(Currency aValue)
{
    return TrimTrailingZeros(WholeMoney(aValue));
}

TBatchGapPaychecks::TBatchGapPaychecks(const TBatchGapReportLayout& aLayout, TBookTextSource aTexts)
    : FLayout(aLayout), FTexts(std::move(aTexts))
{
}

TBatchGapPaycheck& TBatchGapPaychecks::ByType(TBGPaycheckType aType)
{
    switch (aType) {
    case ptCurrent: return Current;
    case ptProposed: return Proposed;
    case ptWaitOneYear: return WaitOneYear;
    case ptRetireYearLater: return RetireYearLater;
    case ptAutoInc: break;
    }
    return AutoInc;
}

void TBatchGapPaychecks::Clear()
{
    for (TBGPaycheckType type : {ptCurrent, ptProposed, ptWaitOneYear, ptRetireYearLater, ptAutoInc})
        ByType(type).Clear();
    Values.Clear();
    Footnotes.Clear();
}

QString TBatchGapPaychecks::Text(const QString& aKey, const QString& aBook) const
{
    return FTexts ? FTexts(aBook, aKey) : QString();
}

QString TBatchGapPaychecks::Formatted(const QString& aKey, const QVariantList& aArgs)
{
    return FormatBookText(aKey, Text(aKey), aArgs, &TextLog);
}

void TBatchGapPaychecks::AssignBGPaycheckReportValues(bool aHasRothAct, const TBGPaycheckRowContext& aContext)
{
    Values.Clear();
    // A fully funded participant needs no change: the proposal is the paycheck of today.
    const bool keep = aContext.FullyFunded;
    const TBatchGapPaycheck& proposed = keep ? Current : Proposed;
    bool highlight = true;
    const auto flip = [&highlight] { highlight = !highlight; };
    const auto money = [this, &proposed](auto aGet) {
        return std::array<QString, 3>{GapMoneyCell(aGet(Current)), GapMoneyCell(aGet(proposed)),
                                      GapMoneyCell(aGet(AutoInc))};
    };
    const auto add = [this, &highlight](const QString& aCaption, const std::array<QString, 3>& aCells,
                                        bool aIsDiff = false) -> TGapPaycheckValue& {
        return Values.Add(aIsDiff, aCaption, aCells[0], aCells[1], aCells[2], highlight);
    };
    const int decimals = FLayout.ContribPercentDecimalCount;
    const auto contrib = [&](TBPActType aType) {
        const auto cell = [&](const TBatchGapPaycheck& aCheck, int aDecimals) {
            return TrimmedPercent(aCheck.GetPercentContrib(aType), aDecimals) + QStringLiteral(" / ")
                   + GapMoneyCell(aCheck.GetDollarContrib(aType));
        };
        return std::array<QString, 3>{cell(Current, 4), cell(proposed, keep ? 4 : decimals), cell(AutoInc, decimals)};
    };

    const QString gross = GapMoneyCell(Current.GrossPay);
    add(Text(QStringLiteral("GrossPay")), {gross, gross, gross});
    if (Current.AddIncome > Currency()) {
        highlight = false;
        const QString cell = GapMoneyCell(Current.AddIncome);
        add(Text(QStringLiteral("AddPay")), {cell, cell, cell});
    }
    flip();
    add(Formatted(QStringLiteral("PreTaxContrib"), {aContext.ERFundType}), contrib(bpatPreTax));
    if (Current.ERContrib > Currency() || proposed.ERContrib > Currency()) {
        if (FLayout.PaycheckShowERContrib) {
            flip();
            add(Text(QStringLiteral("EmployerContrib"), QStringLiteral("General")),
                money([](const TBatchGapPaycheck& c) { return c.ERContrib; }));
        }
        if (FLayout.PaycheckShowTotalContrib) {
            flip();
            add(Text(QStringLiteral("TotalContrib")),
                money([](const TBatchGapPaycheck& c) { return c.PreTaxDollar + c.ERContrib + c.RothDollar; }));
        }
        const Currency half(0.50);
        if (FLayout.PaycheckShowIncreasedERContrib
            && (proposed.ERContrib - Current.ERContrib > half
                || (aContext.ShowAutoInc && AutoInc.ERContrib - Current.ERContrib > half))) {
            flip();
            add(Text(QStringLiteral("AdditionalERMatch")),
                {QString(), GapMoneyCell(proposed.ERContrib - Current.ERContrib),
                 GapMoneyCell(AutoInc.ERContrib - Current.ERContrib)});
        }
    }
    flip();
    add(Text(QStringLiteral("WithholdingTaxes")), money([](const TBatchGapPaycheck& c) { return c.Taxes; }));
    if (aHasRothAct) {
        flip();
        add(Text(QStringLiteral("RothContrib")), contrib(bpatRoth));
    }
    flip();
    add(Text(QStringLiteral("NetPay")), money([](const TBatchGapPaycheck& c) { return c.NetPay; })).Bold = true;
    if (!aContext.FullyFunded) {
        if (FLayout.PaycheckShowChangeInTHP) {
            flip();
            add(Text(QStringLiteral("ChangeInTakeHome")),
                {QString(), GapMoneyCell(Proposed.NetPay - Current.NetPay), GapMoneyCell(AutoInc.NetPay - Current.NetPay)},
                true);
        }
        if (FLayout.PaycheckShowTaxSavings) {
            flip();
            add(Text(QStringLiteral("TaxSavings")),
                {QString(), GapMoneyCell(Current.Taxes - Proposed.Taxes), GapMoneyCell(Current.Taxes - AutoInc.Taxes)},
                true);
        }
    }
}

QString TBatchGapPaychecks::IncreaseText(const TBatchGapPaycheckInc& aInc, const QString& aPrefix)
{
    const bool rule = aInc.RuleHolds();
    QString text;
    if (aInc.InitialInc > 0) {
        text = Formatted(QStringLiteral("AutoIncImmediateInc"), {aPrefix, TrimmedPercent(aInc.InitialInc, 4)});
        if (!rule)
            return text + QLatin1Char('.');
        text += QStringLiteral(", ") + Text(QStringLiteral("AutoIncBeginImmediateSuffix"));
    } else {
        if (!rule)
            return QString();
        text = Text(QStringLiteral("AutoIncNoImmediateIncStart"));
    }
    text += QLatin1Char(' ') + Text(QStringLiteral("AutoIncIncContribs"));
    if (aInc.InitialInc <= 0)
        text += QLatin1Char(' ') + aPrefix;
    text += QLatin1Char(' ') + Formatted(QStringLiteral("AutoIncAnnualIncByPercent"), {TrimmedPercent(aInc.IncPercent, 4)});
    if (aInc.IncYears > 0)
        text += QLatin1Char(' ') + Formatted(QStringLiteral("AutoIncAnnualIncYears"), {aInc.IncYears});
    bool limited = false;
    if (aInc.LimitMethod == saditYears && aInc.IncYears >= 1) {
        text += QLatin1Char(' ') + Text(aInc.IncYears == 1 ? QStringLiteral("AutoIncYear") : QStringLiteral("AutoIncYears"));
        limited = true;
    }
    if (aInc.LimitMethod == saditMaxIncrease && aInc.MaxIncValue > 0) {
        text += QLatin1Char(' ')
                + Formatted(QStringLiteral("AutoIncMaxContrribInc"), {TrimmedPercent(aInc.MaxIncValue, 4)});
        limited = true;
    }
    if (aInc.HasMaxContrib) {
        text += Text(limited ? QStringLiteral("AutoIncAnd") : QStringLiteral("AutoIncWith"));
        text += QLatin1Char(' ') + Formatted(QStringLiteral("AutoIncMaxContrib"), {TrimmedPercent(aInc.MaxContrib, 4)});
    }
    return text + QLatin1Char('.');
}

QString TBatchGapPaychecks::PaycheckNote(const TBatchGapPaycheck& aCheck, bool aHasRothAct)
{
    if (!aCheck.HasAutoInc())
        return QString();
    if (aHasRothAct && aCheck.IncPreTax.Matches(aCheck.IncRoth))
        return IncreaseText(aCheck.IncPreTax, Text(QStringLiteral("AutoIncPreTaxAndRoth")));
    QString note;
    if (aCheck.IncPreTax.HasAutoInc(aCheck.PreTaxPercent))
        note = IncreaseText(aCheck.IncPreTax, Text(QStringLiteral("AutoIncPreTaxAct")));
    if (aHasRothAct && aCheck.IncRoth.HasAutoInc(aCheck.RothPercent)) {
        const QString roth = IncreaseText(aCheck.IncRoth, Text(QStringLiteral("AutoIncRothAct")));
        if (!note.isEmpty() && !roth.isEmpty())
            note += QLatin1Char(' ');
        note += roth;
    }
    return note;
}

void TBatchGapPaychecks::AssignBGPaycheckFootnotes(bool aHasRothAct, bool aFullyFunded,
                                                   const std::function<QString()>& aNextNumber)
{
    Footnotes.Clear();
    Current.FootnoteNumber.clear();
    AutoInc.FootnoteNumber.clear();
    std::vector<TBatchGapPaycheck*> checks{&Current};
    if (!aFullyFunded)
        checks.push_back(&AutoInc);
    for (TBatchGapPaycheck* check : checks) {
        const QString note = PaycheckNote(*check, aHasRothAct);
        if (note.isEmpty())
            continue;
        check->FootnoteNumber = aNextNumber ? aNextNumber() : QString::number(Footnotes.Count() + 1);
        Footnotes.Add(check->FootnoteNumber, note);
    }
}
