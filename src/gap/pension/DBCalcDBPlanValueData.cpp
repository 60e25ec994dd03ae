#include "gap/pension/DBCalcDBPlanValueData.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/PensionMonthlyValues.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "platform/report/ReportPipeline.h"

TdmDBCalcDBPlanValue::TdmDBCalcDBPlanValue(TRetireCalcs& aCalcs) : FRC(aCalcs)
{
    using T = TPipelineFieldType;
    // A person's figures; outside the persons every field answers an empty text.
    const auto person = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= FPersons.size())
                return QString();
            const TClientSpouse cs = FPersons.at(aRecord);
            return aAnswer(cs, Calcs(cs));
        };
    };
    using C = TDBValueCalcs;
    const auto text = [person](QString C::*aValue) {
        return person([aValue](TClientSpouse, const C& c) -> QVariant { return c.*aValue; });
    };
    const auto caption = [person](std::array<QString, 3> C::*aList, std::size_t aIndex) {
        return person([aList, aIndex](TClientSpouse, const C& c) -> QVariant { return (c.*aList)[aIndex]; });
    };
    TPipelineFieldTable t(QStringLiteral("plDBRetireActValue"));
    t.Field("Name", T::pftString, person([this](TClientSpouse cs, const C&) -> QVariant { return PersonName(cs); }))
        .Field("Title", T::pftString, text(&C::Title))
        .Field("RetireDistCaption", T::pftString, text(&C::RetireDistCaption))
        .Field("RetireDistDescrip", T::pftMemo, text(&C::RetireDistDescrip))
        .Field("ActBalanceNote", T::pftMemo, text(&C::ActBalanceNote))
        .Field("Notes", T::pftMemo, text(&C::Notes));
    static const char* const letters[] = {"A", "B", "C"};
    for (std::size_t r = 0; r < 3; ++r)
        t.Field(QStringLiteral("RORCaption%1").arg(r + 1), T::pftString, caption(&C::RORCaption, r));
    for (std::size_t h = 0; h < 3; ++h)
        t.Field(QStringLiteral("LifeExpect") + QLatin1String(letters[h]), T::pftString, caption(&C::LifeExpectCaption, h));
    for (std::size_t h = 0; h < 3; ++h)
        t.Field(QStringLiteral("TotalDist") + QLatin1String(letters[h]), T::pftString, caption(&C::TotalDistCaption, h));
    // RetireBalance<horizon 1-3><rate A-C>.
    for (std::size_t h = 0; h < 3; ++h)
        for (std::size_t r = 0; r < 3; ++r)
            t.Field(QStringLiteral("RetireBalance%1").arg(h + 1) + QLatin1String(letters[r]), T::pftString,
                    person([h, r](TClientSpouse, const C& c) -> QVariant { return c.BalanceCaption[h * 3 + r]; }));
    FPipelines.Declare(t);
}

bool TdmDBCalcDBPlanValue::CanCalculate(const TRetirePerson& aPerson)
{
    if (aPerson.PensionActType() != pptDB || !aPerson.DBAct())
        return false;
    TDBActBaseOption* option = aPerson.DBAct()->ActiveOption();
    return option && option->MonthlyValue() > Currency();
}

QString TdmDBCalcDBPlanValue::OptionNotes(double aSpousePercent, int aGuaranteeCount, bool aHasClientPercent,
                                          double aClientPercent)
{
    QString notes;
    if (aSpousePercent != 0)
        notes = QStringLiteral("This analysis does not include the benefits your designated beneficiary may receive if "
                               "you predecease them. ");
    else {
        const QString text = QStringLiteral("The selected option does not have a survivor benefit income");
        notes = aGuaranteeCount > 0
                    ? QStringLiteral("%1 but does guarantee that %2 payments will be made. ").arg(text).arg(aGuaranteeCount)
                    : text + QStringLiteral(". ");
    }
    if (aHasClientPercent) {
        if (aClientPercent < 0)
            notes += QStringLiteral("If your designated beneficiary dies before you do, your total distributions will be "
                                    "higher. ");
        else if (aClientPercent < 100)
            notes += QStringLiteral("If your designated beneficiary predeceases you, your calculated distributions will "
                                    "be lower. ");
    }
    return notes.trimmed();
}

void TdmDBCalcDBPlanValue::UpdateCalcs(TClientSpouse aCS)
{
    FCSActive = aCS;
    TDBValueCalcs& c = FCalcs[aCS == csSpouse ? 1 : 0];
    c = TDBValueCalcs();
    TRetirePerson& person = FRC.Persons(aCS == csSpouse ? 1 : 0);
    TDBAccount* act = person.DBAct();
    if (!act)
        return;
    c.ShortPlanName = act->DBPlan() ? act->DBPlan()->PlanShortName() : QString();
    c.Title = QStringLiteral("Projected Distributions from Your %1").arg(c.ShortPlanName);
    c.RetireDistCaption = QStringLiteral("The Value of Your %1 Account at Retirement").arg(c.ShortPlanName);
    c.RetireDistDescrip = QStringLiteral("The values below show the total projected distributions you will receive from "
                                         "your %1 account during retirement over the life expectancy you selected and "
                                         "if you outlive it by 5 and 10 years.")
                              .arg(c.ShortPlanName);
    c.ActBalanceNote = QStringLiteral("The values below are the account balances you would need at retirement with "
                                      "different rates of return during retirement to receive the income from your %1 "
                                      "account over the life expectancy you selected and if you outlive it by 5 and 10 "
                                      "years.")
                           .arg(c.ShortPlanName);
    for (std::size_t r = 0; r < Rates.size(); ++r)
        c.RORCaption[r] = TrimmedPercent(Rates[r], 4);

    TDBActBaseOption* option = act->ActiveOption();
    if (!option)
        return;
    // The participant's own payments only: both lives end on the same date.
    const TDateTime end = DateTime::IncMonth(person.RetireLifeExpectDate(), 12 * ExtraYears.back());
    TPensionMonthlyValuesList list;
    act->GetMonthlyIncome(*option, end, end, list);
    TDBPlanValueMonths months;
    months.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const TPensionMonthlyValues& m = list.Items(i);
        months.push_back({m.ClientsAge, m.Income, i == 0 ? 0 : m.Days, m.LeapYear});
    }
    const double lifeAge = person.RetireLifeExpectAgeCalc();
    for (std::size_t h = 0; h < ExtraYears.size(); ++h) {
        const double target = lifeAge + ExtraYears[h];
        const int last = TDBPlanValueMath::LastMonth(months, target);
        const Currency total = TDBPlanValueMath::TotalDist(months, last);
        c.TotalDist[h] = total;
        c.LifeExpectCaption[h] = GetYearsDescription(target, true, false, true);
        c.TotalDistCaption[h] = WholeMoney(total);
        for (std::size_t r = 0; r < Rates.size(); ++r) {
            const Currency needed = TDBPlanValueMath::BalanceNeeded(months, last, Rates[r], total);
            c.Balance[h * 3 + r] = needed;
            c.BalanceCaption[h * 3 + r] = WholeMoney(needed);
        }
    }
    TDBPlanBaseOption* plan = option->PlanOption();
    if (plan) {
        const auto* full = dynamic_cast<const TDBPlanOption*>(plan);
        c.Notes = OptionNotes(plan->SpousePercent, plan->Guarantee() ? plan->GuaranteeCount : 0, full != nullptr,
                              full ? full->ClientPercent : 0);
    }
}

QString TdmDBCalcDBPlanValue::GetRORCaption(int aIndex) const
{
    return aIndex >= 0 && aIndex < 3 ? Active().RORCaption[static_cast<std::size_t>(aIndex)] : QString();
}

QString TdmDBCalcDBPlanValue::GetLifeExpectCaption(int aIndex) const
{
    return aIndex >= 0 && aIndex < 3 ? Active().LifeExpectCaption[static_cast<std::size_t>(aIndex)] : QString();
}

QString TdmDBCalcDBPlanValue::GetTotalDistCaption(int aIndex) const
{
    return aIndex >= 0 && aIndex < 3 ? Active().TotalDistCaption[static_cast<std::size_t>(aIndex)] : QString();
}

QString TdmDBCalcDBPlanValue::GetBalanceCaption(int aHorizon, int aRate) const
{
    if (aHorizon < 0 || aHorizon > 2 || aRate < 0 || aRate > 2)
        return {};
    return Active().BalanceCaption[static_cast<std::size_t>(aHorizon * 3 + aRate)];
}

void TdmDBCalcDBPlanValue::PreparePrint()
{
    FPersons.clear();
    for (int i = 0; i <= FRC.HighCS(); ++i) {
        const TClientSpouse cs = i == 1 ? csSpouse : csClient;
        if (!CanCalculate(FRC.Persons(i)))
            continue;
        FPersons << cs;
        UpdateCalcs(cs);
    }
    FPipelines.SetCount(QStringLiteral("plDBRetireActValue"), static_cast<int>(FPersons.size()));
}

void TdmDBCalcDBPlanValue::AddPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FPipelines.AddTo(aPipelines);
}

QString TdmDBCalcDBPlanValue::PersonName(TClientSpouse aCS) const
{
    if (OnGetPersonName)
        return OnGetPersonName(aCS);
    return dmMasterAssigned() ? dmMaster().GetPersonName(aCS) : QString();
}
