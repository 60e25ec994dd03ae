#include "model/needs/RetireIncomePercentModel.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireIncomeNeeds.h"

#include <algorithm>
#include <cmath>

namespace {

const QString PercentModelNoEvents =
    QStringLiteral("The income model has no income events; the income need is 0% of income until events are added.");

} // namespace

double TPercentIncomeLevelEvent::Value() const
{
    switch (EventType) {
    case rieYearsAfterFirstRetire:
    case rieYearsAfterBothRetired:
        return Years;
    case rieClientAge:
        return Age;
    default:
        return 0;
    }
}

int TPercentIncomeLevelEvents::Add(std::unique_ptr<TPercentIncomeLevelEvent> aEvent)
{
    FItems.push_back(std::move(aEvent));
    return Count() - 1;
}

TPercentIncomeLevelEvent& TPercentIncomeLevelEvents::Add(TRetireIncomeEvent aEventType, double aPercent, double aYears,
                                                         double aAge)
{
    FItems.push_back(std::make_unique<TPercentIncomeLevelEvent>(aEventType, aPercent, aYears, aAge));
    return *FItems.back();
}

TPercentIncomeLevelEvent& TPercentIncomeLevelEvents::Add() { return Add(rieYearsAfterFirstRetire, 80, 5, 0); }

void TPercentIncomeModel::Assign(const TPercentIncomeModel& aSource)
{
    if (&aSource == this)
        return;
    ID = aSource.ID;
    Name = aSource.Name;
    FEvents.Clear();
    for (int i = 0; i < aSource.FEvents.Count(); ++i) {
        const TPercentIncomeLevelEvent& e = aSource.FEvents[i];
        FEvents.Add(e.EventType, e.Percent, e.Years, e.Age);
    }
}

void TPercentIncomeModel::LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection)
{
    FEvents.Clear();
    ID = aIF.ReadInteger(aSection, QStringLiteral("ID"), -1);
    Name = aIF.ReadString(aSection, QStringLiteral("Name"), QStringLiteral("Untitled"));
    const int count = aIF.ReadInteger(aSection, QStringLiteral("Count"), 0);
    for (int n = 1; n <= count; ++n) {
        const int event = aIF.ReadInteger(aSection, QStringLiteral("Event%1").arg(n), -1);
        if (event < TEnumTraits<TRetireIncomeEvent>::Low || event > TEnumTraits<TRetireIncomeEvent>::High)
            continue;
        FEvents.Add(static_cast<TRetireIncomeEvent>(event), aIF.ReadFloat(aSection, QStringLiteral("Percent%1").arg(n), 0),
                    aIF.ReadFloat(aSection, QStringLiteral("Years%1").arg(n), 0),
                    aIF.ReadFloat(aSection, QStringLiteral("Age%1").arg(n), 0));
    }
}

void TPercentIncomeModel::SaveToINIfile(TMemIniFile& aIF, const QString& aSection) const
{
    aIF.WriteInteger(aSection, QStringLiteral("ID"), ID);
    aIF.WriteString(aSection, QStringLiteral("Name"), Name);
    aIF.WriteInteger(aSection, QStringLiteral("Count"), FEvents.Count());
    for (int i = 0; i < FEvents.Count(); ++i) {
        const TPercentIncomeLevelEvent& e = FEvents[i];
        const int n = i + 1;
        aIF.WriteInteger(aSection, QStringLiteral("Event%1").arg(n), static_cast<int>(e.EventType));
        aIF.WriteFloat(aSection, QStringLiteral("Age%1").arg(n), e.Age);
        aIF.WriteFloat(aSection, QStringLiteral("Years%1").arg(n), e.Years);
        aIF.WriteFloat(aSection, QStringLiteral("Percent%1").arg(n), e.Percent);
    }
}

int TPercentIncomeModels::Add(std::unique_ptr<TPercentIncomeModel> aModel)
{
    FItems.push_back(std::move(aModel));
    return Count() - 1;
}

TPercentIncomeModel& TPercentIncomeModels::Add()
{
    FItems.push_back(std::make_unique<TPercentIncomeModel>());
    return *FItems.back();
}

TPercentIncomeModel& TPercentIncomeModels::Add(const QString& aName)
{
    const int id = NextModelID();
    TPercentIncomeModel& m = Add();
    m.Name = aName;
    m.ID = id;
    return m;
}

int TPercentIncomeModels::NextModelID() const
{
    int high = 0;
    for (const auto& m : FItems)
        high = std::max(high, m->ID);
    return high + 1;
}

void TPercentIncomeModels::Assign(const TPercentIncomeModels& aSource)
{
    if (&aSource == this)
        return;
    FItems.clear();
    for (const auto& m : aSource.FItems)
        Add().Assign(*m);
}

bool TPercentIncomeModels::ModelExists(const QString& aName) const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const auto& m) { return QString::compare(m->Name, aName, Qt::CaseInsensitive) == 0; });
}

int TPercentIncomeModels::IndexByID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ID == aID)
            return i;
    return -1;
}

TPercentIncomeModel* TPercentIncomeModels::ModelByID(int aID) const
{
    const int i = IndexByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

TPercentRetireEventDate& TPercentRetireEventDates::Add(double aPercent, TDateTime aDate)
{
    FItems.push_back({aDate, aPercent});
    return FItems.back();
}

void TPercentRetireEventDates::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const TPercentRetireEventDate& a, const TPercentRetireEventDate& b) {
        const double da = std::trunc(a.Date);
        const double db = std::trunc(b.Date);
        if (da != db)
            return da < db;
        return a.Percent < b.Percent;
    });
}

double TPercentRetireEventDates::PercentForDate(TDateTime aDate) const
{
    if (FItems.empty())
        throw EArgumentError(QStringLiteral("unable to find income level for date: %1").arg(NeedsShortDateText(aDate)));
    if (aDate <= FItems.front().Date)
        return FItems.front().Percent;
    if (aDate >= FItems.back().Date)
        return FItems.back().Percent;
    for (std::size_t i = 0; i + 1 < FItems.size(); ++i)
        if (FItems[i].Date <= aDate && aDate < FItems[i + 1].Date)
            return FItems[i].Percent;
    for (std::size_t i = 0; i + 1 < FItems.size(); ++i)
        Trace::TraceValue(QStringLiteral("Date Range #%1").arg(i + 1),
                          QStringLiteral("%1--%2").arg(NeedsShortDateText(FItems[i].Date),
                                                       NeedsShortDateText(FItems[i + 1].Date)));
    throw EArgumentError(QStringLiteral("unable to find income level for date: %1").arg(NeedsShortDateText(aDate)));
}

TRetireIncomePercentModel::TRetireIncomePercentModel(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged)
    : TRetireNeedBase(aActMgr, std::move(aOnChanged))
{
}

TRetireNeedsModelClass TRetireIncomePercentModel::Class()
{
    static const TRetireNeedsModelClassInfo info{
        QStringLiteral("TRetireIncomePercentModel"), true, &TRetireIncomePercentModel::UseIncomeNeedMethod,
        [](IRetireNeedsActMgr* aMgr, TNeedsNotifyEvent aOnChanged) -> std::unique_ptr<TRetireNeedBase> {
            return std::make_unique<TRetireIncomePercentModel>(aMgr, std::move(aOnChanged));
        }};
    return &info;
}

bool TRetireIncomePercentModel::UseIncomeNeedMethod(TRetireTaxMethod aTaxMethod, TRetireIncomeTaxNeutralMethod aMethod)
{
    return aTaxMethod != rtmTaxWise && aMethod == ritnmPercent;
}

void TRetireIncomePercentModel::AssignTo(TRetireNeedBase& aDest) const
{
    TRetireNeedBase::AssignTo(aDest);
    auto* dest = dynamic_cast<TRetireIncomePercentModel*>(&aDest);
    if (!dest || dest == this)
        return;
    FEventDates.AssignTo(dest->FEventDates);
    dest->FModel.Assign(FModel);
    dest->FPercentMethod = FPercentMethod;
    dest->FFirstRetired = FFirstRetired;
    dest->FBothRetired = FBothRetired;
    dest->FSurvivor = FSurvivor;
}

void TRetireIncomePercentModel::SetFirstRetired(double aValue)
{
    if (!FloatDiffers(aValue, FFirstRetired))
        return;
    FFirstRetired = aValue;
    Changed();
}

void TRetireIncomePercentModel::SetBothRetired(double aValue)
{
    if (!FloatDiffers(aValue, FBothRetired))
        return;
    FBothRetired = aValue;
    Changed();
}

void TRetireIncomePercentModel::SetSurvivor(double aValue)
{
    if (!FloatDiffers(aValue, FSurvivor))
        return;
    FSurvivor = aValue;
    Changed();
}

void TRetireIncomePercentModel::SetPercentMethod(TRetirePercentIncomeMethod aValue)
{
    if (SetIfDiffers(FPercentMethod, aValue))
        Changed();
}

bool TRetireIncomePercentModel::PercentValuesSame() const
{
    return FloatsEqual(FBothRetired, FFirstRetired) && FloatsEqual(FSurvivor, FFirstRetired);
}

void TRetireIncomePercentModel::UpdateEventDates()
{
    if (FPercentMethod != rpimPercent) {
        FEventDates.Clear();
        for (int i = 0; i < FModel.Events().Count(); ++i) {
            const TPercentIncomeLevelEvent& e = FModel.Events()[i];
            TDateTime d = 0;
            switch (e.EventType) {
            case rieFirstRetire: d = GetFirstRetiredDate(); break;
            case rieYearsAfterFirstRetire: d = GetFirstRetiredDate(e.Years); break;
            case rieBothRetired: d = GetBothRetiredDate(); break;
            case rieYearsAfterBothRetired: d = GetBothRetiredDate(e.Years); break;
            case rieClientAge: d = DateAtClientAge(e.Age); break;
            case rieFirstDeceased: d = GetFirstLifeExpectDate(); break;
            default:
                throw EArgumentError(QStringLiteral("retirement income event not implement: %1")
                                         .arg(EnumName(e.EventType).isEmpty() ? QString::number(e.EventType)
                                                                              : EnumName(e.EventType)));
            }
            FEventDates.Add(e.Percent, LastDayOfMonth(d));
        }
        FEventDates.Sort();
    }
    ClearDirty();
}

double TRetireIncomePercentModel::GetPercentForDate(TDateTime aDate)
{
    if (Dirty())
        UpdateEventDates();
    double percent = 0;
    if (FPercentMethod == rpimModel || FPercentMethod == rpimCustom) {
        if (FEventDates.Count() == 0) {
            if (!FMessages.contains(PercentModelNoEvents))
                FMessages << PercentModelNoEvents;
            return 0;
        }
        percent = FEventDates.PercentForDate(aDate);
    } else if (!HasSpouse()) {
        percent = FFirstRetired;
    } else {
        IRetireNeedsPerson* client = Person(0);
        IRetireNeedsPerson* spouse = Person(1);
        if (!client || !spouse || aDate < client->RetireDate() || aDate < spouse->RetireDate())
            percent = FFirstRetired;
        else if (aDate >= client->RetireLifeExpectDate() || aDate >= spouse->RetireLifeExpectDate())
            percent = FSurvivor;
        else
            percent = FBothRetired;
    }
    if (EffectivePercentOffset() != 1)
        percent *= EffectivePercentOffset();
    return percent;
}

void TRetireIncomePercentModel::UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds)
{
    FMessages.clear();
    const int before = aNeeds.Count();
    TRetireNeedBase::UpdateDataAndIncomes(aNeeds);
    IRetireNeedsPerson* persons[2] = {Person(0), HasSpouse() ? Person(1) : nullptr};
    for (int i = before; i < aNeeds.Count(); ++i) {
        TRetireIncomeNeed& period = aNeeds.Items(i);
        const double r = GetPercentForDate(period.Date()) * 0.01;
        period.SetNeed(csSpouse, Currency());
        for (int p = 0; p < 2; ++p) {
            IRetireNeedsPerson* person = persons[p];
            if (!person)
                continue;
            if (person->RetireDate() < period.Date() && period.Date() <= person->RetireLifeExpectDate())
                period.SetNeed(static_cast<TClientSpouse>(p),
                               RoundToCents(person->RetireMonthlyIncomeForDate(period.Date()).ToExtended() * r));
        }
    }
}

void TRetireIncomePercentModel::ChangeIncomeLevel(double aPercent)
{
    if (aPercent == 0)
        return;
    const double f = 1 + aPercent / 100;
    auto scaled = [f](double aValue) { return std::rint(aValue * f * 10000) / 10000; };
    FFirstRetired = scaled(FFirstRetired);
    FBothRetired = scaled(FBothRetired);
    FSurvivor = scaled(FSurvivor);
    Changed();
}
