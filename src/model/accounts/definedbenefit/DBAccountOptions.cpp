// The option side of a defined-benefit account: calculating the alternative
// options, the notes about option tables, and the elected option.

#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <QList>

namespace {

QString DBOptionNamesJoined(const QStringList& aNames)
{
    if (aNames.isEmpty())
        return QStringLiteral("<error>");
    if (aNames.size() == 1)
        return aNames.front();
    return aNames.mid(0, aNames.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + aNames.back();
}

const char* const DBOptionTableMsgTexts[] = {
    "",
    "The client's age (<cage>) is out of range (below)",
    "The client's age (<cage>) is out of range (above)",
    "The spouse's age (<sage>) is out of range (below)",
    "The spouse's age (<sage>) is out of range (above)",
    "The client's age (<cage>) is below and the spouse's age (<sage>) is above",
    "The client's age (<cage>) is above and the spouse's age (<sage>) is below",
    "The client's (<cage>) and spouse's (<sage>) ages out of range (both below)",
    "The client's (<cage>) and spouse's (<sage>) ages out of range (both above)",
};

} // namespace

void TDBAccount::CalcAltOptions()
{
    if (FOptions->RunningScript())
        return;
    for (int i = 1; i < FOptions->Count(); ++i) {
        TDBActBaseOption& o = FOptions->Items(i);
        if (o.PlanOption() && o.PlanOption()->Scripted && !o.ScriptInitialized())
            o.IniScirpting();
    }
    FOptions->PercentCreditingRequired = false;
    for (int i = 1; i < FOptions->Count(); ++i)
        FOptions->Items(i).UpdateVisibility();
    FOptions->PercentCreditingRequired = true;
    for (int i = 1; i < FOptions->Count(); ++i)
        if (FOptions->Items(i).Visible())
            FOptions->Items(i).Calculate();
    if (PlanHookActive(cpcDBAfterCalcOptions) && !Plan()->CustomPensionCalcs->RunningScript(cpcDBAfterCalcOptions))
        RunPlanCalc(cpcDBAfterCalcOptions);
    OptionTableNotes();
}

void TDBAccount::OptionTableNotes()
{
    DeleteNotationsBetween(DB_OPTION_MSG_BASE_ID, DB_OPTION_MSG_LAST_ID);
    // Nearly always no option left a table message: then there is no note to write.
    bool anyMessage = false;
    for (int i = 1; i < FOptions->Count() && !anyMessage; ++i)
        if (const TDBActBaseOption& o = FOptions->Items(i); o.Visible())
            if (const TDBActOption* opt = o.AsAlternative())
                anyMessage = opt->OptionTableMsg != dbotwmtNone;
    if (!anyMessage)
        return;
    int nextID = DB_OPTION_MSG_BASE_ID;
    TRetirePersonBase* p = Person();
    // The ages are written out only for a note that names them, rarely made.
    QString cage, sage;
    bool agesWritten = false;
    std::vector<TDBActOption*> calculated;
    for (int i = 1; i < FOptions->Count(); ++i)
        if (TDBActOption* o = FOptions->Items(i).AsAlternative(); o && o->Visible())
            calculated.push_back(o);
    for (int kind = 1; kind <= 8; ++kind) {
        QStringList names;
        for (TDBActOption* o : calculated)
            if (o->OptionTableMsg == kind)
                names << o->Name();
        if (names.isEmpty() || nextID > DB_OPTION_MSG_LAST_ID)
            continue;
        if (!agesWritten) {
            agesWritten = true;
            cage = TrimmedValue(p ? p->RetireAgeDbl() : 0.0, 2);
            sage = TrimmedValue(p ? p->RetireSpouseAge() : 0.0, 2);
        }
        QString text = QString::fromLatin1(DBOptionTableMsgTexts[kind]);
        text.replace(QStringLiteral("<cage>"), cage).replace(QStringLiteral("<sage>"), sage);
        AddCustomNotation(nextID++, QStringLiteral("%1 the survivor benefit option table for %2. The percent of the primary "
                                                   "option's value is extrapolated and and may be inaccurate.")
                                        .arg(text, DBOptionNamesJoined(names)));
    }
    std::vector<TDBActOption*> remaining = calculated;
    while (nextID <= DB_OPTION_MSG_LAST_ID) {
        QStringList names;
        int clientAge = 0, spouseAge = 0;
        bool fixed = false;
        std::vector<TDBActOption*> kept;
        for (auto it = remaining.rbegin(); it != remaining.rend(); ++it) {
            TDBActOption* o = *it;
            if (o->OptionTableMsg != dbotwmtDataError)
                continue;
            if (!fixed) {
                fixed = true;
                clientAge = o->OptionTableClientAge;
                spouseAge = o->OptionTableSpouseAge;
                names << o->Name();
            } else if (o->OptionTableClientAge == clientAge && o->OptionTableSpouseAge == spouseAge) {
                names << o->Name();
            } else {
                kept.insert(kept.begin(), o);
            }
        }
        if (names.isEmpty())
            break;
        remaining = kept;
        const bool plural = names.size() > 1;
        AddCustomNotation(nextID++,
                          QStringLiteral("For %1 the survivor benefit value%2 at the client's age of %3 and spouse's age "
                                         "of %4 %5 invalid.")
                              .arg(DBOptionNamesJoined(names), plural ? QStringLiteral("s") : QString())
                              .arg(clientAge)
                              .arg(spouseAge)
                              .arg(plural ? QStringLiteral("are") : QStringLiteral("is")));
    }
}

int TDBAccount::DefaultOptionIndex() const
{
    if (!FDBPlan || FDBPlan->DefaultOptions.isEmpty()) {
        for (int i = 0; i < FOptions->Count(); ++i)
            if (FOptions->Items(i).Visible())
                return i;
        return 0;
    }
    for (const QString& name : FDBPlan->DefaultOptions) {
        const int i = FOptions->IndexByFullName(name);
        if (i >= 0 && FOptions->Items(i).Visible())
            return i;
    }
    return 0;
}

void TDBAccount::ActiveOptionCheck()
{
    if (FActiveOptionIdx < 0 || FActiveOptionIdx >= FOptions->Count() || !FOptions->Items(FActiveOptionIdx).Visible())
        FActiveOptionIdx = DefaultOptionIndex();
}

void TDBAccount::SetActiveOptionIdx(int aValue)
{
    if (aValue < 0 || aValue >= FOptions->Count() || !FOptions->Items(aValue).Visible())
        aValue = DefaultOptionIndex();
    if (aValue == FActiveOptionIdx)
        return;
    FActiveOptionIdx = aValue;
    Changed();
    UpdateNotations();
}

int TDBAccount::ActiveOptionID()
{
    TDBActBaseOption* o = ActiveOption();
    return o ? o->OptionID() : -1;
}

void TDBAccount::SetActiveOptionID(int aID) { SetActiveOptionIdx(FOptions->IndexByID(aID)); }

QString TDBAccount::ActiveOptionName()
{
    TDBActBaseOption* o = ActiveOption();
    return o ? o->Name() : QString();
}

void TDBAccount::SetActiveOptionName(const QString& aName) { SetActiveOptionIdx(FOptions->GetIndexByName(aName, true)); }

int TDBAccount::ActiveOptionVisibleIdx()
{
    if (FActiveOptionIdx >= 0 && FActiveOptionIdx < FOptions->Count() && FOptions->Items(FActiveOptionIdx).Visible())
        return FOptions->GetVisibleIdxIdx(FActiveOptionIdx);
    return 0;
}

void TDBAccount::SetActiveOptionVisibleIdx(int aValue)
{
    int idx;
    if (aValue < 0 || aValue >= FOptions->VisibleCount())
        idx = DefaultOptionIndex();
    else
        idx = FOptions->HasHiddenOptions() ? FOptions->GetIdxFromVisibleIdx(aValue) : aValue;
    if (idx == FActiveOptionIdx)
        return;
    FActiveOptionIdx = idx;
    Changed();
}

void TDBAccount::GetOptionList(QStringList& aNames, QList<int>& aIDs, bool aOnlyVisible)
{
    aNames.clear();
    aIDs.clear();
    for (int i = 0; i < FOptions->Count(); ++i) {
        TDBActBaseOption& o = FOptions->Items(i);
        if (aOnlyVisible && !o.Visible())
            continue;
        aNames << o.Name();
        aIDs << o.OptionID();
    }
}
