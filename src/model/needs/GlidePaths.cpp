#include "model/needs/GlidePaths.h"

#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>
#include <cmath>

namespace {

TGlidePathTextFunction& GlidePathTextSource()
{
    static TGlidePathTextFunction function;
    return function;
}

// Puts aArgs into the "%s" places of a text from the language book, in order;
// "%%" is a percent sign. Book texts are data, so nothing else is interpreted.
QString GlidePathFill(const QString& aText, const QStringList& aArgs)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText[i] == QLatin1Char('%') && i + 1 < aText.size()) {
            if (aText[i + 1] == QLatin1Char('s')) {
                if (next < aArgs.size())
                    out += aArgs[next];
                ++next;
                ++i;
                continue;
            }
            if (aText[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        out += aText[i];
    }
    return out;
}

QString GlidePathRate(double aRate) { return TrimmedPercent(aRate, 4); }

void GlidePathCheckIndex(int aIndex, int aCount)
{
    if (aIndex < 0 || aIndex >= aCount)
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

} // namespace

void SetGlidePathTextSource(TGlidePathTextFunction aFunction) { GlidePathTextSource() = std::move(aFunction); }

QString GlidePathText(const QString& aKey)
{
    const auto& f = GlidePathTextSource();
    return f ? f(aKey) : QString();
}

// ---------------------------------------------------------------- steps

void TGlidePathYearAndROR::Assign(const TGlidePathYearAndROR& aItem)
{
    FYears = aItem.FYears;
    FROR = aItem.FROR;
}

void TGlidePathYearAndROR::SetYears(double aValue)
{
    if (std::fabs(aValue - FYears) <= 0.09)
        return;
    FYears = aValue;
    if (FOnChanged)
        FOnChanged();
}

void TGlidePathYearAndROR::SetROR(double aValue)
{
    if (!FloatDiffers(aValue, FROR))
        return;
    FROR = aValue;
    if (FOnChanged)
        FOnChanged();
}

QString TGlidePathYearAndROR::Data() const
{
    return QStringLiteral("%1,%2").arg(TrimmedValue(FYears, 2), TrimmedPercent(FROR, 4));
}

bool TGlidePathYearAndROR::ItemUnique(const TGlidePathYearAndROR& aItem) const
{
    return FYears != aItem.FYears && FloatDiffers(FROR, aItem.FROR);
}

TGlidePathYearAndRORs::TGlidePathYearAndRORs(TChanged aOnChanged, TROREquivalents* aOffsetRORs)
    : FOnChanged(std::move(aOnChanged)), FOffsetRORs(aOffsetRORs)
{
}

void TGlidePathYearAndRORs::DoChanged()
{
    if (FOnChanged)
        FOnChanged();
}

TGlidePathYearAndROR& TGlidePathYearAndRORs::operator[](int aIndex) const
{
    GlidePathCheckIndex(aIndex, Count());
    return *FItems[static_cast<std::size_t>(aIndex)];
}

TGlidePathYearAndROR& TGlidePathYearAndRORs::Add()
{
    FItems.push_back(std::make_unique<TGlidePathYearAndROR>([this] { DoChanged(); }));
    DoChanged();
    return *FItems.back();
}

TGlidePathYearAndROR& TGlidePathYearAndRORs::Add(double aYears, double aROR)
{
    TGlidePathYearAndROR& item = Add();
    item.FYears = aYears;
    item.FROR = aROR;
    return item;
}

void TGlidePathYearAndRORs::Insert(int aIndex, std::unique_ptr<TGlidePathYearAndROR> aItem)
{
    if (aIndex < 0 || aIndex > Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    aItem->FOnChanged = [this] { DoChanged(); };
    FItems.insert(FItems.begin() + aIndex, std::move(aItem));
}

void TGlidePathYearAndRORs::Delete(int aIdx)
{
    GlidePathCheckIndex(aIdx, Count());
    FItems.erase(FItems.begin() + aIdx);
    DoChanged();
}

void TGlidePathYearAndRORs::Assign(const TGlidePathYearAndRORs& aItems)
{
    if (&aItems == this)
        return;
    FRetireDate = -1.0;
    FItems.clear();
    for (const auto& i : aItems.FItems)
        Add().Assign(*i);
}

void TGlidePathYearAndRORs::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        if (a->FYears != b->FYears)
            return a->FYears > b->FYears;
        return a->FROR > b->FROR;
    });
}

QString TGlidePathYearAndRORs::Data() const
{
    QStringList lines{QStringLiteral("Years,Percent")};
    for (const auto& i : FItems)
        lines << i->Data();
    return lines.join(QStringLiteral("\r\n"));
}

void TGlidePathYearAndRORs::CalcDates(TDateTime aRetireDate)
{
    FRetireDate = aRetireDate;
    Sort();
    for (int i = Count() - 1; i >= 0; --i) {
        TGlidePathYearAndROR& step = *FItems[static_cast<std::size_t>(i)];
        step.FStartDate = CalculateDate(aRetireDate + 1, -step.FYears) - 1;
        step.FEndDate = i == Count() - 1 ? aRetireDate : FItems[static_cast<std::size_t>(i + 1)]->FStartDate;
    }
    if (!FItems.empty())
        FItems.front()->FStartDate = 0;
}

double TGlidePathYearAndRORs::Factor(double aROR, int aDays, bool aIsLeapYear) const
{
    if (FOffsetRORs)
        return FOffsetRORs->GetRates(aROR).Rate(aDays, aIsLeapYear);
    return TROREquivalent(aROR).Rate(aDays, aIsLeapYear);
}

double TGlidePathYearAndRORs::RORForPeriod2(TDateTime aStartDate, TDateTime aEndDate, TDateTime aRetireDate,
                                            bool aIsLeapYear, double aOffset)
{
    if (aRetireDate != FRetireDate)
        CalcDates(aRetireDate);
    double result = 1;
    for (const auto& step : FItems) {
        if (step->FEndDate < aStartDate)
            continue;
        if (step->FStartDate > aEndDate)
            break;
        TDateTime from = 0;
        TDateTime to = 0;
        if (step->FStartDate <= aStartDate && aStartDate <= step->FEndDate) {
            from = aStartDate;
            to = std::min(step->FEndDate, aEndDate);
        } else if (step->FStartDate <= aEndDate && aEndDate <= step->FEndDate) {
            from = std::max(step->FStartDate, aStartDate);
            to = std::min(step->FEndDate, aEndDate);
        } else if (step->FStartDate > aStartDate && step->FEndDate < aEndDate) {
            from = step->FStartDate;
            to = step->FEndDate;
        } else {
            continue;
        }
        const int days = static_cast<int>(std::trunc(to - from));
        result *= Factor(step->FROR + aOffset, days, aIsLeapYear);
    }
    return result;
}

// ---------------------------------------------------------------- shared settings

TGlidePathConfig::TGlidePathConfig(TROREquivalents* aOffsetRORs)
    : FPreRetireOffsets(std::make_unique<TRetireActOffsets>()), FRetireOffsets(std::make_unique<TRetireActOffsets>()),
      FOffsetRORs(aOffsetRORs)
{
}

TGlidePathConfig::~TGlidePathConfig() = default;

void TGlidePathConfig::ClearOffsets()
{
    FPreRetireOffsets = std::make_unique<TRetireActOffsets>();
    FRetireOffsets = std::make_unique<TRetireActOffsets>();
}

// ---------------------------------------------------------------- one path

TGlidePath::TGlidePath(TGlidePathConfig* aGlidePathMgr)
    : FConfig(aGlidePathMgr), FYearsAndRORs([this] { RecordChange(); }, aGlidePathMgr ? aGlidePathMgr->OffsetRORs() : nullptr)
{
}

void TGlidePath::RecordChange()
{
    if (FUpdating == 0)
        FChanged = true;
}

void TGlidePath::Assign(const TGlidePath& aGlidePath)
{
    if (&aGlidePath == this)
        return;
    BeginUpdate();
    FID = aGlidePath.FID;
    FName = aGlidePath.FName;
    FYearsAndRORs.Assign(aGlidePath.FYearsAndRORs);
    FChanged = aGlidePath.FChanged;
    FIncludesRetireROR = aGlidePath.FIncludesRetireROR;
    FRetireROR = aGlidePath.FRetireROR;
    FVisible = aGlidePath.FVisible;
    EndUpdate();
}

void TGlidePath::SetName(const QString& aValue)
{
    if (QString::compare(aValue, FName, Qt::CaseInsensitive) == 0)
        return;
    FName = aValue;
    RecordChange();
}

void TGlidePath::SetVisible(bool aValue)
{
    if (aValue == FVisible)
        return;
    FVisible = aValue;
    RecordChange();
}

void TGlidePath::SetIncludesRetireROR(bool aValue)
{
    if (aValue == FIncludesRetireROR)
        return;
    FIncludesRetireROR = aValue;
    RecordChange();
}

void TGlidePath::SetRetireROR(double aValue)
{
    if (!FloatDiffers(aValue, FRetireROR))
        return;
    FRetireROR = aValue;
    RecordChange();
}

void TGlidePath::LoadData(const TMemIniFile& aIF)
{
    BeginUpdate();
    FIncludesRetireROR = aIF.ReadBool(QStringLiteral("Main"), QStringLiteral("IncludeRetireROR"), false);
    FRetireROR = aIF.ReadFloat(QStringLiteral("Main"), QStringLiteral("RetireROR"), 0);
    FVisible = aIF.ReadBool(QStringLiteral("Main"), QStringLiteral("Visible"), true);
    FYearsAndRORs.Assign(TGlidePathYearAndRORs({}, nullptr));
    const int count = aIF.ReadInteger(QStringLiteral("GlidePaths"), QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        const QString section = QStringLiteral("GlidePath_%1").arg(i);
        const double years = aIF.ReadFloat(section, QStringLiteral("Years"), -1);
        const double ror = aIF.ReadFloat(section, QStringLiteral("ROR"), -1);
        if (years < 0 || ror < 0)
            continue;
        FYearsAndRORs.Add(years, ror);
    }
    EndUpdate();
}

void TGlidePath::SaveData(TMemIniFile& aIF) const
{
    aIF.WriteBool(QStringLiteral("Main"), QStringLiteral("IncludeRetireROR"), FIncludesRetireROR);
    aIF.WriteFloat(QStringLiteral("Main"), QStringLiteral("RetireROR"), FRetireROR);
    aIF.WriteBool(QStringLiteral("Main"), QStringLiteral("Visible"), FVisible);
    aIF.WriteInteger(QStringLiteral("GlidePaths"), QStringLiteral("Count"), FYearsAndRORs.Count());
    for (int i = 0; i < FYearsAndRORs.Count(); ++i) {
        const QString section = QStringLiteral("GlidePath_%1").arg(i);
        aIF.WriteFloat(section, QStringLiteral("Years"), FYearsAndRORs[i].Years());
        aIF.WriteFloat(section, QStringLiteral("ROR"), FYearsAndRORs[i].ROR());
    }
}

double TGlidePath::RORForPeriod(int aNumDays, TDateTime aEndDate, TDateTime aRetireDate, bool aIsLeapYear,
                                double aPreRetireOffset, double aRetireOffset)
{
    if (aEndDate > aRetireDate || (aEndDate == aRetireDate && aNumDays == 0)) {
        const double rate = FRetireROR + aRetireOffset;
        TROREquivalents* cache = FConfig ? FConfig->OffsetRORs() : nullptr;
        return cache ? cache->GetRates(rate).Rate(aNumDays, aIsLeapYear) : TROREquivalent(rate).Rate(aNumDays, aIsLeapYear);
    }
    return FYearsAndRORs.RORForPeriod2(aEndDate - aNumDays, aEndDate, aRetireDate, aIsLeapYear, aPreRetireOffset);
}

double TGlidePath::GetRetireRORWithActOffset(const TRetireBaseAct* aAct) const
{
    if (!FIncludesRetireROR)
        return 0;
    return FRetireROR + (FConfig ? FConfig->RetireOffsets().OffsetByAct(aAct) : 0);
}

QString TGlidePath::GetRORDescrip(TGlidePathPrefixType aPrefixType, bool aIncludeRetire, double aYearsOut)
{
    FYearsAndRORs.Sort();
    QString s;
    switch (aPrefixType) {
    case gpptAnalysis: s = GlidePathText(QStringLiteral("PrefixAnalysis")); break;
    case gpptIllustration: s = GlidePathText(QStringLiteral("PrefixIllustration")); break;
    case gpptGlidePathName: s = GlidePathText(QStringLiteral("PrefixName")); break;
    case gpptNone: break;
    }
    auto putName = [&](QString aText) {
        if (aPrefixType == gpptGlidePathName) {
            const qsizetype at = aText.indexOf(QStringLiteral("<name>"));
            if (at >= 0)
                aText.replace(at, 6, FName);
        }
        return aText;
    };

    if (FYearsAndRORs.Count() == 0) {
        s = GlidePathFill(GlidePathText(QStringLiteral("NotConfigured")), {s});
    } else {
        struct TStep
        {
            double Years;
            double ROR;
        };
        std::vector<TStep> w;
        double last = 0;
        for (int i = FYearsAndRORs.Count() - 1; i >= 0; --i) {
            const TGlidePathYearAndROR& step = FYearsAndRORs[i];
            if (aYearsOut >= last && step.Years() > 0) {
                w.insert(w.begin(), TStep{step.Years(), step.ROR()});
                last = step.Years();
            }
        }
        auto round4 = [](double v) { return std::rint(v * 10000) / 10000; };
        for (bool removed = true; removed;) {
            removed = false;
            for (std::size_t i = w.size(); i-- > 1;) {
                if (i < w.size() && std::fabs(round4(w[i - 1].Years) - round4(w[i].Years)) <= 0.01) {
                    w.erase(w.begin() + static_cast<std::ptrdiff_t>(i - 1));
                    removed = true;
                }
            }
            for (std::size_t i = w.size(); i-- > 1;) {
                if (i < w.size() && FloatsEqual(w[i - 1].ROR, w[i].ROR)) {
                    w.erase(w.begin() + static_cast<std::ptrdiff_t>(i - 1));
                    removed = true;
                }
            }
        }
        if (w.empty())
            return putName(s + GlidePathText(QStringLiteral("NotFound")));
        if (w.size() == 1 && aIncludeRetire && FIncludesRetireROR && FloatsEqual(FRetireROR, w[0].ROR))
            return putName(GlidePathFill(GlidePathText(QStringLiteral("RateAllSame")), {s, GlidePathRate(FRetireROR)}));
        if (aPrefixType == gpptNone)
            s = QStringLiteral("%s");
        else
            s += GlidePathText(w.size() > 1 ? QStringLiteral("AssumesInitial") : QStringLiteral("HasA"))
                 + GlidePathText(QStringLiteral("PreRetireRor"));
        s = GlidePathFill(s, {GlidePathRate(w[0].ROR)});
        for (std::size_t i = 1; i < w.size(); ++i) {
            const QString piece = GlidePathFill(GlidePathText(QStringLiteral("RateWithYears")),
                                                {GlidePathRate(w[i].ROR), TrimmedValue(w[i].Years, 4),
                                                 w[i].Years == 1 ? QString() : QStringLiteral("s")});
            s = QStringLiteral("%1,%2%3 %4")
                    .arg(s, i == w.size() - 1 ? GlidePathText(QStringLiteral("And")) : QString(),
                         i == 1 ? GlidePathText(QStringLiteral("Changes")) : QString(), piece);
        }
    }
    if (aIncludeRetire) {
        const QString r = FIncludesRetireROR ? GlidePathRate(FRetireROR) : GlidePathText(QStringLiteral("ConfiguredByAct"));
        s = QStringLiteral("%1. %2%3.").arg(s, GlidePathText(QStringLiteral("DuringRetireRor")), r);
    }
    return putName(s);
}

// ---------------------------------------------------------------- the list

TGlidePaths::TGlidePaths(TROREquivalents* aROREquivalents)
    : FGlidePathMgr(std::make_unique<TGlidePathConfig>(aROREquivalents))
{
}

TGlidePaths::~TGlidePaths() = default;

TGlidePath& TGlidePaths::Add(int aID, const QString& aName, const QStringList* aData)
{
    auto path = std::make_unique<TGlidePath>(FGlidePathMgr.get());
    path->BeginUpdate();
    path->SetID(aID);
    path->SetName(aName);
    TMemIniFile ini;
    if (aData)
        ini.SetStrings(*aData);
    path->LoadData(ini);
    path->EndUpdate();
    FItems.push_back(std::move(path));
    return *FItems.back();
}

void TGlidePaths::Assign(const TGlidePaths& aGlidePaths)
{
    if (&aGlidePaths == this)
        return;
    FItems.clear();
    for (const auto& p : aGlidePaths.FItems)
        Add(p->ID(), p->Name(), nullptr).Assign(*p);
}

void TGlidePaths::Delete(int aIndex)
{
    GlidePathCheckIndex(aIndex, Count());
    FItems.erase(FItems.begin() + aIndex);
}

TGlidePath& TGlidePaths::operator[](int aIndex) const
{
    GlidePathCheckIndex(aIndex, Count());
    return *FItems[static_cast<std::size_t>(aIndex)];
}

TGlidePath* TGlidePaths::ByID(int aID) const
{
    const int i = IndexByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

int TGlidePaths::IndexByID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ID() == aID)
            return i;
    return -1;
}

int TGlidePaths::IndexByName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(FItems[static_cast<std::size_t>(i)]->Name(), aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TGlidePath* TGlidePaths::ByName(const QString& aName) const
{
    const int i = IndexByName(aName);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

bool TGlidePaths::GetPathUsesRetireROR(int aGlidePathID) const
{
    const TGlidePath* p = ByID(aGlidePathID);
    return p && p->IncludesRetireROR();
}
