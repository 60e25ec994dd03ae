#include "engine/distribution/RetireActDistMgr.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActDistOptions.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/retirement/RetireTaxBrackets.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <list>
#include <typeinfo>
#include <vector>

namespace {

const QString DistMgrByDateSection = QStringLiteral("ActPriority-ByDate");
const QString DistMgrByBracketSection = QStringLiteral("ActPriorityByBracket");
const QString DistMgrActTypeSection = QStringLiteral("TaxWiseActTypeConfig");
const QString DistMgrKeyCount = QStringLiteral("Count");
const QString DistMgrKeyYear = QStringLiteral("Year");
const QString DistMgrKeyAccounts = QStringLiteral("Accounts");
const QString DistMgrKeyBracket = QStringLiteral("Bracket");

// Sections naming aHeader other than it and its items aHeader_1 to
// aHeader_aCount go; the rest are then written in place, so a text whose
// values did not change is written back as it was read.
void DistMgrEraseStaleSections(TMemIniFile& aIF, const QString& aHeader, int aCount)
{
    QStringList sections;
    aIF.ReadSections(sections);
    const QString item = aHeader + QLatin1Char('_');
    for (const QString& name : sections) {
        if (!name.contains(aHeader, Qt::CaseSensitive) || QString::compare(name, aHeader, Qt::CaseInsensitive) == 0)
            continue;
        bool number = false;
        const int n = name.startsWith(item, Qt::CaseInsensitive) ? name.mid(item.size()).toInt(&number) : 0;
        if (!number || n < 1 || n > aCount || name.mid(item.size()) != QString::number(n))
            aIF.EraseSection(name);
    }
}

int DistMgrSign(long double aValue) { return aValue < 0 ? -1 : (aValue > 0 ? 1 : 0); }

// The list's text as stored: each name followed by CR LF, form-encoded.
QString DistMgrEncodeActs(const QStringList& aActs)
{
    QString text;
    for (const QString& s : aActs)
        text += s + QStringLiteral("\r\n");
    return TextRoutines::URLEncodeText(text);
}

QStringList DistMgrDecodeActs(const QString& aText)
{
    QStringList lines = TextRoutines::URLDecodeText(aText).split(QStringLiteral("\n"));
    QStringList result;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        result << line;
    }
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

int DistMgrIndexOfName(const QStringList& aActs, const QString& aName)
{
    for (int i = 0; i < aActs.size(); ++i)
        if (QString::compare(aActs[i], aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The kind criterion that names an account's class, -1 for any other account.
int DistMgrKindOf(const TRetireAccount* aAct)
{
    const QString cls = aAct->GetClassName();
    if (cls == QLatin1String("TDCAccount") || cls == QLatin1String("TDCRothAccount") ||
        cls == QLatin1String("TTSPBaseAccount") || aAct->RetireAccountType() == ratRolloverTSP ||
        aAct->RetireAccountType() == ratTSPRoth)
        return rtndpRetireActs;
    if (cls == QLatin1String("TDBCashAccount"))
        return rtndpDBCashAct;
    switch (aAct->RetireAccountType()) {
    case ratSavings:
        return rtndpSavingsActs;
    case ratSideFund:
        return rtndpSideFund;
    case ratIncomeAnnuity:
        return rtndpIncomeAnnuity;
    default:
        return -1;
    }
}

bool DistMgrIsSideFund(const TRetireAccount* aAct) { return aAct->RetireAccountType() == ratSideFund; }

// The account's distribution options. The cross cast lands at the same offset
// for every object of one class, so it is looked up once a class: the
// drawing order asks for it at every comparison of every sort. The classes
// met are a handful; a fixed table of them needs no guard of its first use
// per thread, and the rare cast stays out of the lookup's way.
struct TDistMgrKnownOptions
{
    const std::type_info* Type;
    std::ptrdiff_t Offset;
    bool Has;
};
constexpr int DistMgrKnownOptionsRoom = 64;
thread_local TDistMgrKnownOptions DistMgrKnown[DistMgrKnownOptionsRoom];
thread_local int DistMgrKnownCount = 0;

[[gnu::noinline]] IRetireActDistOptions* DistMgrLearnOptions(TRetireAccount* aAct, const std::type_info* aType)
{
    auto* options = dynamic_cast<IRetireActDistOptions*>(aAct);
    // Past the table's room a class is cast every time, as right if slower.
    if (DistMgrKnownCount < DistMgrKnownOptionsRoom)
        DistMgrKnown[DistMgrKnownCount++] = {
            aType, options ? reinterpret_cast<char*>(options) - reinterpret_cast<char*>(aAct) : 0, options != nullptr};
    return options;
}

IRetireActDistOptions* DistMgrOptionsOf(TRetireAccount* aAct)
{
    if (!aAct)
        return nullptr;
    const std::type_info* type = &typeid(*aAct);
    const int count = DistMgrKnownCount;
    for (int i = 0; i < count; ++i) {
        const TDistMgrKnownOptions& k = DistMgrKnown[i];
        if (k.Type == type)
            return k.Has ? reinterpret_cast<IRetireActDistOptions*>(reinterpret_cast<char*>(aAct) + k.Offset)
                         : nullptr;
    }
    return DistMgrLearnOptions(aAct, type);
}

// What the comparison of two accounts reads of each, found once a sort
// instead of at every comparison; the balance and the names only when a
// comparison comes to them, as before.
// Where an account stands in its manager's list: the order the analysis made
// its accounts in (-1 without a manager).
int DistMgrMadeIndex(const TRetireAccount* aAct)
{
    const TRetireActMgr* mgr = aAct->ActMgr();
    if (!mgr)
        return -1;
    int i = 0;
    for (const TRetireAccount* act : mgr->Accounts()) {
        if (act == aAct)
            return i;
        ++i;
    }
    return -1;
}

struct TDistSortKey
{
    explicit TDistSortKey(TRetireAccount* aAct)
        : Act(aAct), Options(DistMgrOptionsOf(aAct)), Kind(DistMgrKindOf(aAct)), SideFund(DistMgrIsSideFund(aAct))
    {
    }
    Currency Balance()
    {
        if (!BalanceKnown) {
            FBalance = Options ? Options->GetRetireActBalance() : Currency();
            BalanceKnown = true;
        }
        return FBalance;
    }
    const QString& Name()
    {
        Names();
        return FName;
    }
    const QString& LowerName()
    {
        Names();
        return FLowerName;
    }
    // Whether a comparison went as far as the names.
    bool NamesRead() const { return NamesKnown; }

    TRetireAccount* Act;
    IRetireActDistOptions* Options;
    int Kind;
    bool SideFund;
    // The order's own first criteria (a place in a list, a kind's priority).
    int Rank = 0;
    double Start = 0;
    bool IncomeAlloc = false;

private:
    void Names()
    {
        if (NamesKnown)
            return;
        FName = Act->InternalName();
        // The same few names are lowered for every sort of a recalculation:
        // the last ones are kept (per thread, the batch runs sort on several).
        static thread_local QHash<QString, QString> lowered;
        const auto known = lowered.constFind(FName);
        if (known != lowered.constEnd())
            FLowerName = known.value();
        else {
            if (lowered.size() >= 512)
                lowered.clear();
            FLowerName = FName.toLower();
            lowered.insert(FName, FLowerName);
        }
        NamesKnown = true;
    }
    bool BalanceKnown = false, NamesKnown = false;
    Currency FBalance;
    QString FName, FLowerName;
};

// The keys of one sort's accounts (a handful: a linear search finds them).
class TDistSortKeys
{
public:
    template <class TFill>
    TDistSortKeys(const TRetireAccounts& aActs, TFill aFill)
    {
        FKeys.reserve(static_cast<std::size_t>(aActs.Count()));
        for (TRetireAccount* act : aActs) {
            FKeys.emplace_back(act);
            aFill(FKeys.back());
        }
    }
    TDistSortKey& Of(const TRetireAccount* aAct)
    {
        for (TDistSortKey& key : FKeys)
            if (key.Act == aAct)
                return key;
        for (TDistSortKey& key : FOthers)
            if (key.Act == aAct)
                return key;
        // Not reached: every account sorted has its key.
        FOthers.emplace_back(const_cast<TRetireAccount*>(aAct));
        return FOthers.back();
    }
    bool AnyNamesRead() const
    {
        return std::any_of(FKeys.begin(), FKeys.end(), [](const TDistSortKey& aKey) { return aKey.NamesRead(); });
    }

private:
    // Filled once, so a key handed out stays where it is; one allocation a sort.
    std::vector<TDistSortKey> FKeys;
    // A list: a key handed out stays where it is, and an empty list allocates nothing.
    std::list<TDistSortKey> FOthers;
};

int DistMgrCompareKeys(const TTaxNeutralDistSetup& aConfig, TDistSortKey& aKey1, TDistSortKey& aKey2);

// A payout method missing from the order ranks after the first place and ahead of the second.
double DistMgrPayoutRank(const TPayoutMethodPriority& aOrder, TRetirePayoutMethod aMethod)
{
    const int pos = aOrder.IndexOf(aMethod);
    return pos < 0 ? 0.5 : pos;
}

bool DistMgrValidMethod(int aValue) { return aValue >= 0 && aValue <= 2; }

} // namespace

TRetireTaxWiseDistPriority ActTaxWisePriority(TRetireAccount* aAct)
{
    if (aAct->TaxModel() == aitmCapitalGains)
        return rtwdpCapGains;
    TRetireSavingsTaxBasis basis;
    if (auto* opts = DistMgrOptionsOf(aAct))
        basis = opts->GetTaxBasis();
    else if (aAct->IsTaxFree())
        basis = rstbNoTaxes;
    else if (aAct->IsFullyTaxable())
        basis = rstbFullyTaxable;
    else
        basis = rstbAboveCost;
    switch (basis) {
    case rstbNoTaxes:
        return rtwdpNonTaxable;
    case rstbAboveCost:
    case rstbAboveCostsAndDep:
        return rtwdpPartiallyTaxable;
    default:
        return rtwdpFullyTaxable;
    }
}

// ---- TRetireDateActPriorties

TRetireDateActPriorty& TRetireDateActPriorties::Add(int aYear, const QStringList* aActs)
{
    TRetireDateActPriorty& row = RowAt(GetYearIndex(aYear), aYear);
    if (aActs)
        row.Acts() = *aActs;
    SortByYear();
    return row;
}

void TRetireDateActPriorties::Assign(const TRetireDateActPriorties& aSource)
{
    if (&aSource == this)
        return;
    Clear();
    for (const auto& row : aSource.FItems)
        Add(row->Year(), &row->Acts());
}

int TRetireDateActPriorties::GetYearIndex(int aYear) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Year() == aYear)
            return i;
    return -1;
}

const TRetireDateActPriorty* TRetireDateActPriorties::RowInForce(int aYear) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->Year() <= aYear)
            return FItems[static_cast<std::size_t>(i)].get();
    return nullptr;
}

void TRetireDateActPriorties::LoadFromINIFile(const TMemIniFile& aIF)
{
    // Rows of an earlier load never survive, and a text without a count holds none.
    Clear();
    const int count = aIF.ReadInteger(DistMgrByDateSection, DistMgrKeyCount, 0);
    for (int n = 1; n <= count; ++n) {
        const QString section = QStringLiteral("%1_%2").arg(DistMgrByDateSection).arg(n);
        const int year = aIF.ReadInteger(section, DistMgrKeyYear, -1);
        if (year < 0)
            continue;
        const QStringList acts = DistMgrDecodeActs(aIF.ReadString(section, DistMgrKeyAccounts, QString()));
        Add(year, &acts);
    }
    SortByYear();
}

void TRetireDateActPriorties::SaveToINIFile(TMemIniFile& aIF) const
{
    DistMgrEraseStaleSections(aIF, DistMgrByDateSection, Count());
    aIF.WriteInteger(DistMgrByDateSection, DistMgrKeyCount, Count());
    for (int i = 0; i < Count(); ++i) {
        const QString section = QStringLiteral("%1_%2").arg(DistMgrByDateSection).arg(i + 1);
        aIF.WriteInteger(section, DistMgrKeyYear, Items(i).Year());
        aIF.WriteString(section, DistMgrKeyAccounts, DistMgrEncodeActs(Items(i).Acts()));
    }
}

// ---- TTaxWiseTaxBracketYears

TTaxWiseTaxBracketYear& TTaxWiseTaxBracketYears::Add(int aYear, double aBracket, const QStringList* aActs)
{
    TTaxWiseTaxBracketYear& row = RowAt(GetYearBracketIndex(aYear, aBracket), aYear, aBracket);
    if (aActs)
        row.Acts() = *aActs;
    Sort();
    return row;
}

void TTaxWiseTaxBracketYears::Assign(const TTaxWiseTaxBracketYears& aSource)
{
    if (&aSource == this)
        return;
    Clear();
    for (const auto& row : aSource.FItems)
        Add(row->Year(), row->Bracket(), &row->Acts());
}

int TTaxWiseTaxBracketYears::GetYearBracketIndex(int aYear, double aBracket) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto& row = FItems[static_cast<std::size_t>(i)];
        if (row->Year() == aYear && !FloatDiffers(row->Bracket(), aBracket))
            return i;
    }
    return -1;
}

const TTaxWiseTaxBracketYear* TTaxWiseTaxBracketYears::GetSortOrderForYearBracket(int aYear, double aBracket) const
{
    // A row of a later year does not apply yet.
    const TTaxWiseTaxBracketYear* exact = nullptr;
    const TTaxWiseTaxBracketYear* closest = nullptr;
    double closestDistance = 0;
    for (const auto& row : FItems) {
        if (row->Year() > aYear)
            continue;
        if (!FloatDiffers(row->Bracket(), aBracket)) {
            if (!exact || row->Year() >= exact->Year())
                exact = row.get();
            continue;
        }
        const double distance = std::fabs(row->Bracket() - aBracket);
        if (!closest || distance < closestDistance ||
            (distance == closestDistance && row->Year() > closest->Year())) {
            closest = row.get();
            closestDistance = distance;
        }
    }
    return exact ? exact : closest;
}

void TTaxWiseTaxBracketYears::LoadFromINIFile(const TMemIniFile& aIF)
{
    Clear();
    const int count = aIF.ReadInteger(DistMgrByBracketSection, DistMgrKeyCount, 0);
    for (int n = 1; n <= count; ++n) {
        const QString section = QStringLiteral("%1_%2").arg(DistMgrByBracketSection).arg(n);
        const int year = aIF.ReadInteger(section, DistMgrKeyYear, 0);
        const double bracket = aIF.ReadFloat(section, DistMgrKeyBracket, 0);
        const QString accounts = aIF.ReadString(section, DistMgrKeyAccounts, QString());
        if (Trace::TraceLoggingOn())
            Trace::TraceValue(QStringLiteral("Loading: ") + section,
                              QStringLiteral("%1; %2; %3").arg(year).arg(bracket).arg(accounts));
        if (year < 0 || bracket < 0)
            continue;
        auto row = std::make_unique<TTaxWiseTaxBracketYear>(year, bracket);
        row->Acts() = DistMgrDecodeActs(accounts);
        FItems.push_back(std::move(row));
    }
    Sort();
    // Rows of one year and (within 0.0001) one bracket are one row; the first stays.
    for (std::size_t i = 1; i < FItems.size();) {
        if (FItems[i]->Year() == FItems[i - 1]->Year() && !FloatDiffers(FItems[i]->Bracket(), FItems[i - 1]->Bracket()))
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    Sort();
}

void TTaxWiseTaxBracketYears::SaveToINIFile(TMemIniFile& aIF) const
{
    DistMgrEraseStaleSections(aIF, DistMgrByBracketSection, Count());
    aIF.WriteInteger(DistMgrByBracketSection, DistMgrKeyCount, Count());
    for (int i = 0; i < Count(); ++i) {
        const QString section = QStringLiteral("%1_%2").arg(DistMgrByBracketSection).arg(i + 1);
        const QString accounts = DistMgrEncodeActs(Items(i).Acts());
        if (Trace::TraceLoggingOn())
            Trace::TraceValue(QStringLiteral("Saving: ") + section,
                              QStringLiteral("%1; %2; %3").arg(Items(i).Year()).arg(Items(i).Bracket()).arg(accounts));
        aIF.WriteInteger(section, DistMgrKeyYear, Items(i).Year());
        aIF.WriteFloat(section, DistMgrKeyBracket, Items(i).Bracket());
        aIF.WriteString(section, DistMgrKeyAccounts, accounts);
    }
}

// ---- TTaxWiseActTypeDistYear(s)

TTaxWiseActTypeDistYear::TTaxWiseActTypeDistYear(int aYear, TTaxWiseDistPrioirtyMethod aMethod)
    : FYear(aYear), FMethod(aMethod)
{
    RetireActDistSetup::AssignDefaultItems(FPriorities, aMethod);
    RetireActDistSetup::AssignDefaultItems(FAllowDists, aMethod);
}

void TTaxWiseActTypeDistYear::LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection)
{
    FYear = aIF.ReadInteger(aSection, DistMgrKeyYear, -1);
    const int method = aIF.ReadInteger(aSection, QStringLiteral("Method"), 0);
    FMethod = DistMgrValidMethod(method) ? static_cast<TTaxWiseDistPrioirtyMethod>(method) : twdpmAtOrBelowValue;
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("TTaxWiseActTypeDistYear.LoadFromINIFile.") + EnumName(FMethod), aSection);
    const int count = aIF.ReadInteger(aSection, QStringLiteral("ActTypePriorityCount"), 0);
    int position = 0;
    for (int j = 0; j < count; ++j) {
        int v = aIF.ReadInteger(aSection, QStringLiteral("ActTypePriority_%1").arg(j), 0);
        if (v < TEnumTraits<TRetireTaxWiseDistPriority>::Low || v > TEnumTraits<TRetireTaxWiseDistPriority>::High)
            v = rtwdpFullyTaxable;
        const auto kind = static_cast<TRetireTaxWiseDistPriority>(v);
        const int at = FPriorities.IndexOf(kind);
        // Only the first occurrence of a kind moves it.
        if (at < position && at >= 0)
            continue;
        if (at < 0)
            FPriorities.Add(kind);
        FPriorities.Move(FPriorities.IndexOf(kind), position);
        ++position;
    }
    FAllowDists.Clear();
    for (int c = TEnumTraits<TRetireTaxWiseDistPriority>::Low; c <= TEnumTraits<TRetireTaxWiseDistPriority>::High; ++c)
        if (aIF.ReadBool(aSection, QStringLiteral("AllowedDistActType_%1").arg(c), true))
            FAllowDists.Add(static_cast<TRetireTaxWiseDistPriority>(c));
}

void TTaxWiseActTypeDistYear::SaveToINIFile(TMemIniFile& aIF, const QString& aSection) const
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("TTaxWiseActTypeDistYear.SaveToINIFile.") + EnumName(FMethod), aSection);
    aIF.WriteInteger(aSection, DistMgrKeyYear, FYear);
    aIF.WriteInteger(aSection, QStringLiteral("Method"), static_cast<int>(FMethod));
    aIF.WriteInteger(aSection, QStringLiteral("ActTypePriorityCount"), FPriorities.Count());
    for (int j = 0; j < FPriorities.Count(); ++j)
        aIF.WriteInteger(aSection, QStringLiteral("ActTypePriority_%1").arg(j), static_cast<int>(FPriorities[j]));
    for (int c = TEnumTraits<TRetireTaxWiseDistPriority>::Low; c <= TEnumTraits<TRetireTaxWiseDistPriority>::High; ++c)
        aIF.WriteBool(aSection, QStringLiteral("AllowedDistActType_%1").arg(c),
                      FAllowDists.IndexOf(static_cast<TRetireTaxWiseDistPriority>(c)) >= 0);
}

TTaxWiseActTypeDistYear& TTaxWiseActTypeDistYears::Add(int aYear, TTaxWiseDistPrioirtyMethod aMethod,
                                                       const TTaxWiseDistPriorities* aPriorities)
{
    TTaxWiseActTypeDistYear* row = GetYearAndMethod(aYear, aMethod);
    if (!row) {
        FItems.push_back(std::make_unique<TTaxWiseActTypeDistYear>(aYear, aMethod));
        row = FItems.back().get();
    }
    if (aPriorities)
        RetireActDistSetup::Assign(row->Priorities(), *aPriorities, true);
    Sort();
    return *row;
}

void TTaxWiseActTypeDistYears::Assign(const TTaxWiseActTypeDistYears& aSource)
{
    if (&aSource == this)
        return;
    Clear();
    for (const auto& src : aSource.FItems) {
        TTaxWiseActTypeDistYear& row = Add(src->Year(), src->Method(), &src->Priorities());
        RetireActDistSetup::Assign(row.AllowDists(), src->AllowDists(), false);
    }
}

int TTaxWiseActTypeDistYears::GetIndexOfYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Year() == aYear && FItems[static_cast<std::size_t>(i)]->Method() == aMethod)
            return i;
    return -1;
}

TTaxWiseActTypeDistYear* TTaxWiseActTypeDistYears::GetYearAndMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const
{
    const int idx = GetIndexOfYearMethod(aYear, aMethod);
    return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)].get();
}

int TTaxWiseActTypeDistYears::GetIndexOfUsedYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const auto& row = FItems[static_cast<std::size_t>(i)];
        if (row->Method() == aMethod && row->Year() <= aYear)
            return i;
    }
    return -1;
}

TTaxWiseActTypeDistYear* TTaxWiseActTypeDistYears::GetYearAndMethodUsed(int aYear, TTaxWiseDistPrioirtyMethod aMethod) const
{
    const int idx = GetIndexOfUsedYearMethod(aYear, aMethod);
    return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)].get();
}

void TTaxWiseActTypeDistYears::LoadFromINIFile(const TMemIniFile& aIF)
{
    Clear();
    const int count = aIF.ReadInteger(DistMgrActTypeSection, DistMgrKeyCount, 0);
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TTaxWiseActTypeDistYear>(-1, twdpmIgnoreBrackets);
        row->LoadFromINIFile(aIF, QStringLiteral("%1_%2").arg(DistMgrActTypeSection).arg(i));
        FItems.push_back(std::move(row));
    }
    Sort();
}

void TTaxWiseActTypeDistYears::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.WriteInteger(DistMgrActTypeSection, DistMgrKeyCount, Count());
    for (int i = 0; i < Count(); ++i)
        Items(i).SaveToINIFile(aIF, QStringLiteral("%1_%2").arg(DistMgrActTypeSection).arg(i));
}

// ---- TTaxNeutralCompareActs

int TTaxNeutralCompareActs::CompareActSortOrder(const TTaxNeutralDistSetup& aConfig, TRetireAccount* aAct1,
                                                TRetireAccount* aAct2)
{
    if (aAct1 == aAct2)
        return 0;
    TDistSortKey key1(aAct1);
    TDistSortKey key2(aAct2);
    return DistMgrCompareKeys(aConfig, key1, key2);
}

namespace {

int DistMgrCompareKeys(const TTaxNeutralDistSetup& aConfig, TDistSortKey& aKey1, TDistSortKey& aKey2)
{
    TRetireAccount* aAct1 = aKey1.Act;
    TRetireAccount* aAct2 = aKey2.Act;
    if (aAct1 == aAct2)
        return 0;
    IRetireActDistOptions* o1 = aKey1.Options;
    IRetireActDistOptions* o2 = aKey2.Options;
    const TTaxNeutralDistPriroties& criteria = aConfig.Priorities();
    for (int i = 0; i < criteria.Count(); ++i) {
        const TRetireTaxNeutralDistPriority c = criteria[i];
        switch (c) {
        case rtndpLowerRetireROR:
        case rtndpHigherRetireROR: {
            const bool h1 = o1 && o1->GetHasRetireROR();
            const bool h2 = o2 && o2->GetHasRetireROR();
            if (h1 != h2)
                return h1 ? -1 : 1;
            if (h1) {
                const int s = DistMgrSign(o1->GetRetireROR() - o2->GetRetireROR());
                if (s != 0)
                    return c == rtndpLowerRetireROR ? s : -s;
            }
            break;
        }
        case rtndpLowerRetireBalance:
        case rtndpHigherRetireBalance: {
            const Currency b1 = aKey1.Balance();
            const Currency b2 = aKey2.Balance();
            if (b1 != b2)
                return (b1 < b2) == (c == rtndpLowerRetireBalance) ? -1 : 1;
            break;
        }
        case rtndpPayoutMethod: {
            const bool h1 = o1 && o1->GetHasPayoutMethod();
            const bool h2 = o2 && o2->GetHasPayoutMethod();
            if (h1 != h2)
                return h1 ? -1 : 1;
            if (h1) {
                const double r1 = DistMgrPayoutRank(aConfig.PayoutMethodPriority(), o1->GetPayoutMethod());
                const double r2 = DistMgrPayoutRank(aConfig.PayoutMethodPriority(), o2->GetPayoutMethod());
                if (r1 != r2)
                    return r1 < r2 ? -1 : 1;
            }
            break;
        }
        default: {
            // A kind criterion draws the accounts of that kind first.
            const bool k1 = aKey1.Kind == c;
            const bool k2 = aKey2.Kind == c;
            if (k1 != k2)
                return k1 ? -1 : 1;
            break;
        }
        }
    }
    const bool s1 = aKey1.SideFund;
    const bool s2 = aKey2.SideFund;
    if (s1 != s2)
        return s1 ? -1 : 1;
    int r = QString::localeAwareCompare(aKey1.LowerName(), aKey2.LowerName());
    if (r == 0)
        r = QString::compare(aKey1.Name(), aKey2.Name());
    if (r != 0)
        return r < 0 ? -1 : 1;
    if (aAct1->PaycheckActType() != aAct2->PaycheckActType())
        return aAct1->PaycheckActType() < aAct2->PaycheckActType() ? -1 : 1;
    if (aAct1->ActID() != aAct2->ActID())
        return aAct1->ActID() < aAct2->ActID() ? -1 : 1;
    // Two accounts of one plan and person share their name: the one made first
    // goes first. Where they sit in memory differs from run to run.
    const int made1 = DistMgrMadeIndex(aAct1);
    const int made2 = DistMgrMadeIndex(aAct2);
    if (made1 != made2)
        return made1 < made2 ? -1 : 1;
    return std::less<TRetireAccount*>()(aAct1, aAct2) ? -1 : 1;
}

} // namespace

// ---- TTaxNeutralConfig

void TTaxNeutralConfig::SortRetireActs(int aYear, TRetireAccounts& aRetireActs) const
{
    const TRetireDateActPriorty* row = FYears.RowInForce(aYear);
    if (row && Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Sort Index Order"), row->Acts().join(QLatin1Char(',')));
    const TTaxNeutralDistSetup& setup = FDefaultDist;
    TDistSortKeys keys(aRetireActs, [row](TDistSortKey& aKey) {
        aKey.IncomeAlloc = aKey.Act->IsIncomeAllocAccount();
        // Less than a day apart counts as the same start.
        if (aKey.IncomeAlloc)
            aKey.Start = std::floor(aKey.Act->DistStartDate());
        if (row)
            aKey.Rank = DistMgrIndexOfName(row->Acts(), aKey.Name());
    });
    aRetireActs.Sort([&keys, &setup](const TRetireAccount* aL, const TRetireAccount* aR) {
        if (aL == aR)
            return false;
        TDistSortKey& l = keys.Of(aL);
        TDistSortKey& r = keys.Of(aR);
        if (l.IncomeAlloc != r.IncomeAlloc)
            return l.IncomeAlloc;
        if (l.IncomeAlloc && l.Start != r.Start)
            return l.Start < r.Start;
        if (l.Rank != r.Rank)
            return l.Rank < r.Rank;
        return DistMgrCompareKeys(setup, l, r) < 0;
    });
}

void TTaxNeutralConfig::SetOrder(int aYear, const QStringList& aActs)
{
    FYears.Add(aYear, &aActs);
    if (FDistMgr)
        FDistMgr->DoChanged();
}

bool TTaxNeutralConfig::GetHasPostRetirementSortOrder(int aRetireYear) const
{
    for (int i = 0; i < FYears.Count(); ++i)
        if (FYears.Items(i).Year() > aRetireYear)
            return true;
    return false;
}

void TTaxNeutralConfig::Assign(const TTaxNeutralConfig& aSource)
{
    FDefaultDist.Assign(aSource.FDefaultDist);
    FYears.Assign(aSource.FYears);
}

// ---- TTaxWiseTaxActBracketConfig

void TTaxWiseTaxActBracketConfig::SortRetireActs(int aYear, TRetireAccounts& aRetireActs, double aBracket) const
{
    const TTaxWiseTaxBracketYear* row = FYears.GetSortOrderForYearBracket(aYear, aBracket);
    const TTaxNeutralDistSetup* setup = FDistMgr ? &FDistMgr->TaxNeutral().DefaultDist() : nullptr;
    static const TTaxNeutralDistSetup emptySetup;
    if (!setup)
        setup = &emptySetup;
    TDistSortKeys keys(aRetireActs, [row](TDistSortKey& aKey) {
        if (row)
            aKey.Rank = DistMgrIndexOfName(row->Acts(), aKey.Name());
    });
    aRetireActs.Sort([&keys, setup](const TRetireAccount* aL, const TRetireAccount* aR) {
        if (aL == aR)
            return false;
        TDistSortKey& l = keys.Of(aL);
        TDistSortKey& r = keys.Of(aR);
        if (l.Rank != r.Rank)
            return l.Rank < r.Rank;
        return DistMgrCompareKeys(*setup, l, r) < 0;
    });
}

void TTaxWiseTaxActBracketConfig::DefineDefaultActDist(TRetireAccounts& aRetireActs,
                                                       const TRetireIncomeTaxTiers& aBrackets,
                                                       double aCapGainsTaxRate) const
{
    const double span = aBrackets.HiBracket() - aBrackets.LoBracket();
    const double scale = span > 0 ? 1.0 / span : 1.0;
    for (int i = 0; i < aBrackets.Count(); ++i) {
        const double bracket = aBrackets[i].WithdrawalBracket();
        const double position = (bracket - aBrackets.LoBracket()) * scale;
        const Currency netRate((bracket - aCapGainsTaxRate) * 0.01);
        aRetireActs.SortByBracket(position, netRate);
    }
}

void TTaxWiseTaxActBracketConfig::SetOrder(int aYear, const QStringList& aActs, double aBracket)
{
    FYears.Add(aYear, aBracket, &aActs);
    if (FDistMgr)
        FDistMgr->DoChanged();
}

bool TTaxWiseTaxActBracketConfig::GetHasPostRetirementSortOrder(int aRetireYear) const
{
    for (int i = 0; i < FYears.Count(); ++i)
        if (FYears.Items(i).Year() > aRetireYear)
            return true;
    return false;
}

// ---- TTaxWiseActTypeDistConfig

void TTaxWiseActTypeDistConfig::SetBracketThreshold(double aValue)
{
    if (!FloatDiffers(FBracketThreshold, aValue))
        return;
    FBracketThreshold = aValue;
    if (FDistMgr)
        FDistMgr->DoChanged();
}

TTaxWiseDistPrioirtyMethod TTaxWiseActTypeDistConfig::MethodForBracket(double aBracket) const
{
    if (FDistMgr && !FDistMgr->BracketSensative())
        return twdpmIgnoreBrackets;
    return aBracket <= FBracketThreshold ? twdpmAtOrBelowValue : twdpmAboveValue;
}

const TTaxWiseDistPriorities& TTaxWiseActTypeDistConfig::GetSortOrderForYearMethod(int aYear,
                                                                                  TTaxWiseDistPrioirtyMethod aMethod) const
{
    if (const TTaxWiseActTypeDistYear* row = FYears.GetYearAndMethodUsed(aYear, aMethod))
        return row->Priorities();
    return FDefaultDist.GetPriority(aMethod);
}

TTaxWiseDistPriorities& TTaxWiseActTypeDistConfig::GetSortOrderForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod)
{
    if (TTaxWiseActTypeDistYear* row = FYears.GetYearAndMethodUsed(aYear, aMethod))
        return row->Priorities();
    return FDefaultDist.GetPriority(aMethod);
}

const TTaxWiseDistPriorities& TTaxWiseActTypeDistConfig::GetAllowDistForYearMethod(int aYear,
                                                                                  TTaxWiseDistPrioirtyMethod aMethod) const
{
    if (const TTaxWiseActTypeDistYear* row = FYears.GetYearAndMethodUsed(aYear, aMethod))
        return row->AllowDists();
    return FDefaultDist.GetAllowDist(aMethod);
}

TTaxWiseDistPriorities& TTaxWiseActTypeDistConfig::GetAllowDistForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aMethod)
{
    if (TTaxWiseActTypeDistYear* row = FYears.GetYearAndMethodUsed(aYear, aMethod))
        return row->AllowDists();
    return FDefaultDist.GetAllowDist(aMethod);
}

bool TTaxWiseActTypeDistConfig::ReadSortKeys(const TTaxWiseDistPriorities& aOrder, const TTaxNeutralDistSetup& aSetup,
                                             const std::vector<TRetireAccount*>& aActs, std::vector<TSortRead>& aReads)
{
    const TTaxNeutralDistPriroties& criteria = aSetup.Priorities();
    const bool readsROR = criteria.IndexOf(rtndpLowerRetireROR) >= 0 || criteria.IndexOf(rtndpHigherRetireROR) >= 0;
    const bool readsBalance =
        criteria.IndexOf(rtndpLowerRetireBalance) >= 0 || criteria.IndexOf(rtndpHigherRetireBalance) >= 0;
    const bool readsPayout = criteria.IndexOf(rtndpPayoutMethod) >= 0;
    aReads.resize(aActs.size());
    std::size_t i = 0;
    for (TRetireAccount* act : aActs) {
        if (act->Dirty())
            return false;
        TSortRead& r = aReads[i++];
        IRetireActDistOptions* options = DistMgrOptionsOf(act);
        r.Act = act;
        r.Rank = aOrder.IndexOf(ActTaxWisePriority(act));
        r.Kind = DistMgrKindOf(act);
        r.SideFund = DistMgrIsSideFund(act);
        r.HasROR = readsROR && options && options->GetHasRetireROR();
        r.ROR = r.HasROR ? options->GetRetireROR() : 0;
        r.Balance = readsBalance && options ? options->GetRetireActBalance() : Currency();
        r.HasPayout = readsPayout && options && options->GetHasPayoutMethod();
        r.Payout = r.HasPayout ? options->GetPayoutMethod() : rpmInterest;
        r.Name = act->InternalName();
        r.PaycheckType = act->PaycheckActType();
        r.ActID = act->ActID();
        r.Made = -1;
    }
    // Where an account was made decides only between two of one id (which
    // share their name too): asked of those alone.
    for (std::size_t a = 0; a < aReads.size(); ++a)
        for (std::size_t b = a + 1; b < aReads.size(); ++b)
            if (aReads[a].ActID == aReads[b].ActID) {
                aReads[a].Made = DistMgrMadeIndex(aReads[a].Act);
                aReads[b].Made = DistMgrMadeIndex(aReads[b].Act);
            }
    return true;
}

void TTaxWiseActTypeDistConfig::SortRetireActs(int aYear, TRetireAccounts& aRetireActs, double aBracket) const
{
    const TTaxWiseDistPriorities& order = GetSortOrderForYearMethod(aYear, MethodForBracket(aBracket));
    const TTaxNeutralDistSetup* setup = FDistMgr ? &FDistMgr->TaxNeutral().DefaultDist() : nullptr;
    static const TTaxNeutralDistSetup emptySetup;
    if (!setup)
        setup = &emptySetup;
    // The order hangs on the criteria and on what they read of each account:
    // read again and all as the last sort read them, the last sort's order
    // is the answer.
    TKeptSort& kept = FKeptSort;
    if (kept.Known && ReadSortKeys(order, *setup, aRetireActs.List(), FSortReads) && kept.Order == order
        && kept.Criteria == setup->Priorities() && kept.Payouts == setup->PayoutMethodPriority()
        && kept.Reads == FSortReads) {
        const auto placeOf = [&kept](const TRetireAccount* aAct) {
            return std::find(kept.Sorted.begin(), kept.Sorted.end(), aAct) - kept.Sorted.begin();
        };
        aRetireActs.Sort([&placeOf](const TRetireAccount* aL, const TRetireAccount* aR) {
            return placeOf(aL) < placeOf(aR);
        });
        return;
    }
    kept.Known = false;
    // Only sorts that compare names (their collation costs most) are kept: one
    // decided before them costs less than the check, so a sort is prepared for
    // keeping only after one that compared names. A comparison may calculate an
    // account that waits for it: what such a sort read is not kept. The reads
    // are kept in the order the accounts came in, as the next sort's list comes.
    const bool keep = kept.NamesCompared && std::none_of(aRetireActs.begin(), aRetireActs.end(),
                                                         [](const TRetireAccount* aAct) { return aAct->Dirty(); });
    if (keep)
        FSortInput.assign(aRetireActs.begin(), aRetireActs.end());
    TDistSortKeys keys(aRetireActs, [&order](TDistSortKey& aKey) { aKey.Rank = order.IndexOf(ActTaxWisePriority(aKey.Act)); });
    aRetireActs.Sort([&keys, setup](const TRetireAccount* aL, const TRetireAccount* aR) {
        if (aL == aR)
            return false;
        TDistSortKey& l = keys.Of(aL);
        TDistSortKey& r = keys.Of(aR);
        if (l.Rank != r.Rank)
            return l.Rank < r.Rank;
        return DistMgrCompareKeys(*setup, l, r) < 0;
    });
    kept.NamesCompared = keys.AnyNamesRead();
    if (!keep || !kept.NamesCompared || !ReadSortKeys(order, *setup, FSortInput, FSortReads))
        return;
    kept.Known = true;
    kept.Order = order;
    kept.Criteria = setup->Priorities();
    kept.Payouts = setup->PayoutMethodPriority();
    std::swap(kept.Reads, FSortReads);
    kept.Sorted.assign(aRetireActs.begin(), aRetireActs.end());
}

bool TTaxWiseActTypeDistConfig::GetAllowsDist(int aYear, TRetireAccount* aAct, double aBracket) const
{
    if ((FDistMgr && !FDistMgr->BracketSensative()) || !DistMgrOptionsOf(aAct))
        return true;
    return GetAllowDistForYearMethod(aYear, MethodForBracket(aBracket)).IndexOf(ActTaxWisePriority(aAct)) >= 0;
}

bool TTaxWiseActTypeDistConfig::GetAllowsDist(int aYear, TRetireAccount* aAct, double aBracket,
                                              TRetireTaxWiseDistPriority aPriority) const
{
    if ((FDistMgr && !FDistMgr->BracketSensative()) || !DistMgrOptionsOf(aAct))
        return true;
    return GetAllowDistForYearMethod(aYear, MethodForBracket(aBracket)).IndexOf(aPriority) >= 0;
}

void TTaxWiseActTypeDistConfig::SetOrder(int aYear, TTaxWiseDistPrioirtyMethod aMethod,
                                         const TTaxWiseDistPriorities& aPriorities)
{
    if (TTaxWiseActTypeDistYear* row = FYears.GetYearAndMethod(aYear, aMethod)) {
        RetireActDistSetup::Assign(row->Priorities(), aPriorities, true);
    } else {
        TTaxWiseDistPriorities allowed = GetAllowDistForYearMethod(aYear, aMethod);
        TTaxWiseActTypeDistYear& added = FYears.Add(aYear, aMethod, &aPriorities);
        RetireActDistSetup::Assign(added.AllowDists(), allowed, false);
    }
    if (FDistMgr)
        FDistMgr->DoChanged();
}

bool TTaxWiseActTypeDistConfig::SetAllowDistForYearMethod(int aYear, TTaxWiseDistPrioirtyMethod aBracketMethod,
                                                          bool aAllow, TRetireTaxWiseDistPriority aTaxMethod)
{
    TTaxWiseActTypeDistYear* row = FYears.GetYearAndMethod(aYear, aBracketMethod);
    if (!row)
        row = FYears.GetYearAndMethodUsed(aYear, aBracketMethod);
    if (!row) {
        const TTaxWiseDistPriorities priorities = FDefaultDist.GetPriority(aBracketMethod);
        const TTaxWiseDistPriorities allowed = FDefaultDist.GetAllowDist(aBracketMethod);
        row = &FYears.Add(aYear, aBracketMethod, &priorities);
        RetireActDistSetup::Assign(row->AllowDists(), allowed, false);
    }
    TTaxWiseDistPriorities& allow = row->AllowDists();
    const int at = allow.IndexOf(aTaxMethod);
    bool changed = false;
    if (aAllow && at < 0) {
        allow.Add(aTaxMethod);
        changed = true;
    } else if (!aAllow && at >= 0) {
        TTaxWiseDistPriorities rest;
        for (int i = 0; i < allow.Count(); ++i)
            if (i != at)
                rest.Add(allow[i]);
        allow = rest;
        changed = true;
    }
    if (changed && FDistMgr)
        FDistMgr->DoChanged();
    return changed;
}

bool TTaxWiseActTypeDistConfig::GetHasPostRetirementSortOrder(int aRetireYear) const
{
    return FYears.Count() > 0 && FYears.Items(FYears.Count() - 1).Year() > aRetireYear;
}

void TTaxWiseActTypeDistConfig::Assign(const TTaxWiseActTypeDistConfig& aSource)
{
    FYears.Assign(aSource.FYears);
    FBracketThreshold = aSource.FBracketThreshold;
    FDefaultDist.Assign(aSource.FDefaultDist);
}

// ---- TTaxWisePriorityConfig

void TTaxWisePriorityConfig::SetDistMethod(TTaxWiseDistributionControl aValue)
{
    if (FDistMethod == aValue)
        return;
    FDistMethod = aValue;
    if (FDistMgr)
        FDistMgr->DoChanged();
}

void TTaxWisePriorityConfig::Assign(const TTaxWisePriorityConfig& aSource)
{
    FActBracketConfig.Assign(aSource.FActBracketConfig);
    FActTypeConfig.Assign(aSource.FActTypeConfig);
}

void TTaxWisePriorityConfig::Clear()
{
    FActBracketConfig.Clear();
    FActTypeConfig.Clear();
}

void TTaxWisePriorityConfig::LoadFromINIFile(const TMemIniFile& aIF)
{
    FActBracketConfig.LoadFromINIFile(aIF);
    FActTypeConfig.LoadFromINIFile(aIF);
}

void TTaxWisePriorityConfig::SaveToINIFile(TMemIniFile& aIF) const
{
    FActBracketConfig.SaveToINIFile(aIF);
    FActTypeConfig.SaveToINIFile(aIF);
}

// ---- TRetireActDistMgr

TRetireActDistMgr::TRetireActDistMgr() : FTaxNeutral(this), FTaxWise(this) {}

void TRetireActDistMgr::LoadFromINIFile(const TMemIniFile& aIF)
{
    FTaxNeutral.LoadFromINIFile(aIF);
    FTaxWise.LoadFromINIFile(aIF);
}

void TRetireActDistMgr::SaveToINIFile(TMemIniFile& aIF) const
{
    FTaxNeutral.SaveToINIFile(aIF);
    FTaxWise.SaveToINIFile(aIF);
}

void TRetireActDistMgr::Assign(const TRetireActDistMgr& aItem)
{
    if (&aItem == this)
        return;
    FTaxNeutral.Assign(aItem.FTaxNeutral);
    FTaxWise.Assign(aItem.FTaxWise);
}

void TRetireActDistMgr::AssignDefaultsDist(const TRetireActDistPriority& aDefaults)
{
    FTaxNeutral.DefaultDist().Assign(aDefaults.FTaxNeutral);
    FTaxWise.ActType().DefaultDist().Assign(aDefaults.FTaxWise.FActTypeConfig);
}

bool TRetireActDistMgr::GetHasCustomOrdering(TRetireActDistMode aDistMode) const
{
    switch (aDistMode) {
    case radmTaxNuetral:
        return FTaxNeutral.Years().Count() > 0;
    case radmTaxWiseActType:
        return FTaxWise.ActType().Years().Count() > 0;
    default:
        return FTaxWise.ActBracket().Years().Count() > 0;
    }
}

bool TRetireActDistMgr::GetHasCustomizationForYear(TRetireActDistMode aDistMode, int aYear) const
{
    switch (aDistMode) {
    case radmTaxNuetral:
        return FTaxNeutral.Years().HasYearInList(aYear);
    case radmTaxWiseActType:
        return FTaxWise.ActType().Years().HasYearInList(aYear);
    default:
        return FTaxWise.ActBracket().Years().HasYearInList(aYear);
    }
}

void TRetireActDistMgr::ClearCustomOrdering(TRetireActDistMode aDistMode)
{
    if (!GetHasCustomOrdering(aDistMode))
        return;
    switch (aDistMode) {
    case radmTaxNuetral:
        FTaxNeutral.Clear();
        break;
    case radmTaxWiseActType:
        FTaxWise.ActType().Clear();
        break;
    default:
        FTaxWise.ActBracket().Clear();
        break;
    }
    DoChanged();
}

void TRetireActDistMgr::ClearCustomOrderingForYear(TRetireActDistMode aDistMode, int aYear)
{
    bool removed;
    switch (aDistMode) {
    case radmTaxNuetral:
        removed = FTaxNeutral.Years().ClearCustomizationForYear(aYear);
        break;
    case radmTaxWiseActType:
        removed = FTaxWise.ActType().Years().ClearCustomizationForYear(aYear);
        break;
    default:
        removed = FTaxWise.ActBracket().Years().ClearCustomizationForYear(aYear);
        break;
    }
    if (removed)
        DoChanged();
}

void TRetireActDistMgr::SetAllowAccessToRestricedDistFunds(bool aValue)
{
    if (FAllowAccessToRestricedDistFunds == aValue)
        return;
    FAllowAccessToRestricedDistFunds = aValue;
    DoChanged();
}

void TRetireActDistMgr::SetAllowAccessToRestricedTaxFunds(bool aValue)
{
    if (FAllowAccessToRestricedTaxFunds == aValue)
        return;
    FAllowAccessToRestricedTaxFunds = aValue;
    DoChanged();
}

void TRetireActDistMgr::SetBracketSensative(bool aValue)
{
    if (FBracketSensative == aValue)
        return;
    FBracketSensative = aValue;
    DoChanged();
}

void TRetireActDistMgr::DoChanged()
{
    if (OnChanged)
        OnChanged(this);
}
