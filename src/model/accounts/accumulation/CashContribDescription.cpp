#include "model/accounts/accumulation/CashContribDescription.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "model/accounts/accumulation/CashAccount.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/plans/definitions/DCPlan.h"

#include <cmath>

namespace {

constexpr double kCashDescripTolerance = 0.0001;

QString CashDescripPercent(double aValue, int aDecimals = 4) { return TrimmedPercent(aValue, aDecimals); }

// What the sentence is built from besides the record.
struct TCashDescripInputs
{
    const TCashContribDescripRec& Rec;
    double Mandatory = 0;
    // Deposits a year differing from the person's paychecks; 0 when they follow them.
    int DepositsPerYear = 0;
};

QString CashDescripTimesPerYear(int aCount)
{
    if (aCount == 1)
        return QStringLiteral("once");
    if (aCount == 2)
        return QStringLiteral("twice");
    if (aCount >= 3 && aCount <= 100)
        return TextRoutines::IntToWord(aCount) + QStringLiteral(" times");
    return QString::number(aCount) + QStringLiteral(" times");
}

QString CashDescripPhrase(const TCashDescripInputs& aIn, int aMethod, double aValue, bool aFirst)
{
    const TCashContribDescripRec& rec = aIn.Rec;
    const bool mandatory = aFirst && aIn.Mandatory > 0;
    QString text;
    if (mandatory)
        text = QStringLiteral("Contributes a mandatory ") + CashDescripPercent(aIn.Mandatory) + QLatin1Char(' ');
    if (aMethod == radmMaximum) {
        QString lead = mandatory ? QStringLiteral("and") : aFirst ? QStringLiteral("Contributes") : QString();
        QString suffix;
        if (rec.HasRothSplit && rec.UsesMaxContribMethod) {
            const double share = rec.IsPreTaxSide ? aValue : 100 - aValue;
            lead = lead + QLatin1Char(' ') + CashDescripPercent(share, 2) + QStringLiteral(" of");
        } else if (rec.HasRothSplit) {
            suffix = QStringLiteral(" (after %1 contributions)")
                         .arg(rec.IsPreTaxSide ? QStringLiteral("Roth") : QStringLiteral("pre-tax"));
        }
        return text + lead + QStringLiteral(" the maximum allowable contribution") + suffix;
    }
    if (aValue > 0) {
        if (mandatory)
            text = text.trimmed() + QStringLiteral(", and an additional elective ");
        else if (aFirst)
            text = QStringLiteral("Contributes ");
        text += CashContribAmountText(aMethod, aValue) + QLatin1Char(' ');
        if (aMethod == radmPercentOfPay)
            return text + (aFirst ? QStringLiteral("of gross pay") : QStringLiteral("of pay"));
        if (aIn.DepositsPerYear > 0)
            return text + CashDescripTimesPerYear(aIn.DepositsPerYear) + QStringLiteral(" per year");
        return text + QStringLiteral("per paycheck");
    }
    if (!mandatory)
        return aFirst ? QStringLiteral("No contributions are made")
                      : QStringLiteral("stop making contributions to the account");
    return text.trimmed();
}

QString CashDescripLimitText(int aMethod, double aValue, int aPercentDecimals)
{
    if (aMethod == radmDollar)
        return TrimmedDollar(aValue);
    if (aMethod == radmPercentOfPay)
        return CashDescripPercent(aValue, aPercentDecimals);
    return QStringLiteral("<error>");
}

QString CashDescripSentence(const TCashDescripInputs& aIn, int aCurMethod, double aCurValue)
{
    const TCashContribDescripRec& rec = aIn.Rec;
    const int evMethod = rec.ContribMethod;
    // The maximum has no value of its own: its phrase shows the share of the maximum.
    const double evValue = evMethod == radmMaximum ? aCurValue : CashContribRecValue(rec);
    const bool hasIncrease = CashContribRecHasIncrease(rec);
    const bool valueDiffers = std::fabs(evValue - aCurValue) > kCashDescripTolerance;
    const bool describeChange = rec.EventYears > 0 && (evMethod != aCurMethod || valueDiffers || hasIncrease);

    QString text = describeChange ? CashDescripPhrase(aIn, aCurMethod, aCurValue, true)
                                  : CashDescripPhrase(aIn, evMethod, evValue, true);
    bool changeAdded = false;
    if (describeChange) {
        const bool oneYear = std::fabs(rec.EventYears - 1) <= kCashDescripTolerance;
        text += QStringLiteral(", and in %1 year%2")
                    .arg(oneYear ? QStringLiteral("a") : TrimmedValue(rec.EventYears, 4),
                         oneYear ? QString() : QStringLiteral("s"));
        // Every described change names what follows it, so the clause never
        // ends on the bare time.
        QString verb;
        if (evMethod == radmMaximum)
            verb = QStringLiteral("change");
        else if (evValue > 0 && evMethod != aCurMethod)
            verb = QStringLiteral("change");
        else if (evValue > 0 && valueDiffers)
            verb = evValue > aCurValue ? QStringLiteral("increase") : QStringLiteral("decrease");
        if (!verb.isEmpty()) {
            text += QLatin1Char(' ') + verb + QStringLiteral(" the contributions to ") +
                    CashDescripPhrase(aIn, evMethod, evValue, false).trimmed();
            changeAdded = true;
        } else if (evValue <= 0 && (evMethod != aCurMethod || valueDiffers)) {
            text += QLatin1Char(' ') + CashDescripPhrase(aIn, evMethod, evValue, false);
            changeAdded = true;
        }
    }

    const double incValue = CashContribRecIncValue(rec);
    if (evMethod != radmMaximum && hasIncrease && (rec.IncMethod == sadimIncContribValue ||
                                                   rec.IncMethod == sadimIncContribPercent)) {
        const QString lead = rec.EventYears <= 0 ? QStringLiteral(" and")
                             : changeAdded       ? QStringLiteral(", then")
                                                 : QString();
        const QString elective = aIn.Mandatory > 0 ? QStringLiteral("elective ") : QString();
        text += rec.IncMethod == sadimIncContribValue
                    ? lead + QStringLiteral(" increases the value of the ") + elective + QStringLiteral("contribution by")
                    : lead + QStringLiteral(" increases the ") + elective + QStringLiteral("contribution by");
        text += QLatin1Char(' ');
        if (rec.IncMethod == sadimIncContribPercent || evMethod == radmPercentOfPay)
            text += CashDescripPercent(incValue);
        else
            text += TrimmedDollar(incValue) + QStringLiteral(" per paycheck");
        if (rec.IncLimitMethod == saditYears) {
            text += rec.IncYears == 1 ? QStringLiteral(" with the next raise")
                                      : QStringLiteral(" with the next %1 raises").arg(rec.IncYears);
        } else {
            text += QStringLiteral(" with each raise, with the contribution not increasing more than ") +
                    CashDescripLimitText(evMethod, rec.MaxIncValue, 2);
        }
    }
    text += QLatin1Char('.');
    // The maximum is never capped by the rule: its contribution is the limit itself.
    if (evMethod != radmMaximum && rec.HasMaxContrib && rec.MaxContrib > 0)
        text += QStringLiteral(" The contribution will not exceed ") +
                CashDescripLimitText(evMethod, rec.MaxContrib, 4) + QLatin1Char('.');
    return text;
}

// The pre-tax account of a pair whose plan has a Roth account; null otherwise.
const TDCAccount* CashDescripSplitOwner(const TRetireAccount& aAccount)
{
    const TDCAccount* dc = dynamic_cast<const TDCAccount*>(&aAccount);
    if (!dc)
        if (const auto* roth = dynamic_cast<const TDCRothAccount*>(&aAccount))
            dc = roth->DCAct();
    return dc && dc->DCPlan() && dc->DCPlan()->HasRothAct() ? dc : nullptr;
}

} // namespace

double CashContribRecValue(const TCashContribDescripRec& aRec)
{
    switch (aRec.ContribMethod) {
    case radmPercentOfPay: return aRec.PercentContrib;
    case radmDollar: return aRec.DollarContrib.ToDouble();
    default: return 0;
    }
}

double CashContribRecIncValue(const TCashContribDescripRec& aRec)
{
    if (aRec.IncMethod == sadimIncContribValue) {
        if (aRec.ContribMethod == radmPercentOfPay)
            return aRec.IncPercent;
        if (aRec.ContribMethod == radmDollar)
            return aRec.IncDollar;
        return 0;
    }
    return aRec.IncMethod == sadimIncContribPercent ? aRec.IncPercentage : 0;
}

bool CashContribRecHasIncrease(const TCashContribDescripRec& aRec)
{
    if (CashContribRecIncValue(aRec) <= 0)
        return false;
    if (aRec.IncLimitMethod == saditYears)
        return aRec.IncYears > 0;
    return aRec.IncLimitMethod == saditMaxIncrease && aRec.MaxIncValue > 0;
}

QString CashContribAmountText(int aContribMethod, double aValue)
{
    return aContribMethod == radmDollar ? TrimmedDollar(aValue) : TrimmedPercent(aValue, 4);
}

void FillCashContribDescripRec(const TRetireAccount& aAccount, TCashContribDescripRec& aRec)
{
    const auto* cash = dynamic_cast<const ICashAccount*>(&aAccount);
    if (!cash)
        throw ERetireAccountError(Format(QStringLiteral("Account %s [%s] does not support ICashAccount"),
                                         {aAccount.Name(), aAccount.GetClassName()}));
    aRec = TCashContribDescripRec();
    const TCashContribDepositInc* inc = &cash->ContribDepositInc();
    const TContribChangeEvents& events = cash->ContribChanges().Events();
    if (inc->Method() == sadimCustomize && events.Count() > 0) {
        const TContribChangeEvent& event = events.Items(0);
        aRec.EventYears = event.Years();
        aRec.ContribMethod = static_cast<std::uint8_t>(event.ContribMethod());
        aRec.PercentContrib = event.PercentContrib();
        aRec.DollarContrib = event.DollarContrib();
        inc = &event.IncInfo();
    } else {
        aRec.ContribMethod = static_cast<std::uint8_t>(cash->ContribMethod());
        aRec.PercentContrib = cash->ContribPercent();
        aRec.DollarContrib = cash->ContribDollar();
    }
    aRec.IncMethod = static_cast<std::uint8_t>(inc->Method());
    aRec.IncPercent = inc->IncPercent();
    aRec.IncDollar = inc->IncDollar().ToDouble();
    aRec.IncPercentage = inc->IncPercentage();
    aRec.IncLimitMethod = static_cast<std::uint8_t>(inc->IncLimitMethod());
    aRec.IncYears = inc->IncYears();
    aRec.MaxIncValue = inc->MaxIncValue();
    aRec.HasMaxContrib = inc->HasMaxContrib();
    aRec.MaxContrib = inc->MaxContrib();
    if (const TDCAccount* dc = CashDescripSplitOwner(aAccount)) {
        aRec.HasRothSplit = true;
        aRec.MaxSplitPercent = dc->PreTaxPercentOfMax();
        aRec.IsPreTaxSide = dc == &aAccount;
        if (aRec.IsPreTaxSide)
            aRec.UsesMaxContribMethod = dc->UsesMaxContribMethod();
        else
            aRec.UsesMaxContribMethod = static_cast<const TDCRothAccount&>(aAccount).UsesMaxContribMethod();
    }
}

QString GetCashAccountContribDescription(const TRetireAccount* aAccount)
{
    const auto* cash = dynamic_cast<const ICashAccount*>(aAccount);
    if (!cash)
        return {};
    TCashContribDescripRec rec;
    FillCashContribDescripRec(*aAccount, rec);

    TCashDescripInputs in{rec, cash->MandatoryContribPercent(), 0};
    const int deposits = cash->ContribDepositsPerYear();
    const TRetirePersonBase* person = aAccount->Person();
    if (deposits > 0 && (!person || deposits != person->PayPerYear()))
        in.DepositsPerYear = deposits;

    const int method = cash->ContribMethod();
    double value = 0;
    if (method == radmPercentOfPay)
        value = cash->ContribPercent();
    else if (method == radmDollar)
        value = cash->ContribDollar().ToDouble();
    else
        value = rec.HasRothSplit ? rec.MaxSplitPercent : 100;
    return CashDescripSentence(in, method, value);
}
