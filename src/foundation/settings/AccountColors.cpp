#include "foundation/settings/AccountColors.h"

#include <algorithm>

void TAccountColorItems::SetColorsPerArray(int aValue)
{
    FColorsPerArray = std::clamp(aValue, 1, 10);
}

TColor TAccountColorItems::GetAccountColorByIndex(int aIndex) const
{
    const int n = Count();
    if (n == 0 || aIndex < 0)
        return MakeColor(255, 0, 0);
    const int k = FColorsPerArray;
    const TAccountColorItem& ramp = FItems[static_cast<std::size_t>(aIndex % n)];
    if (k == 1)
        return ramp.Color1;
    const int step = (aIndex % (n * k)) % k;
    if (step == 0)
        return ramp.Color1;
    if (step == k - 1)
        return ramp.Color2;
    return BlendColor(ramp.Color1, ramp.Color2, static_cast<double>(step) / (k - 1));
}

TColor TRetireActColorMgr::ColorByIndex(int aIdx) const
{
    const std::lock_guard lock(FLock);
    if (FItems.empty() || aIdx < 0)
        return clBlack;
    return FItems[static_cast<std::size_t>(aIdx) % FItems.size()].Color;
}

int TRetireActColorMgr::IndexOfAct(TRetireActKey aAct) const
{
    const std::lock_guard lock(FLock);
    for (int i = Count() - 1; i >= 0; --i) {
        const auto& acts = FItems[static_cast<std::size_t>(i)].Acts;
        if (std::find(acts.begin(), acts.end(), aAct) != acts.end())
            return i;
    }
    return -1;
}

int TRetireActColorMgr::IndexOfColor1(TColor aClr) const
{
    const std::lock_guard lock(FLock);
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)].Color == aClr)
            return i;
    return -1;
}

void TRetireActColorMgr::MinMax(int& aMin, int& aMax) const
{
    aMin = 0;
    aMax = 0;
    if (FItems.size() < 2)
        return;
    aMin = aMax = static_cast<int>(FItems.front().Acts.size());
    for (const auto& item : FItems) {
        aMin = std::min(aMin, static_cast<int>(item.Acts.size()));
        aMax = std::max(aMax, static_cast<int>(item.Acts.size()));
    }
}

int TRetireActColorMgr::Assign(TRetireActKey aAct)
{
    if (FItems.empty())
        return -1;
    int min = 0;
    int max = 0;
    MinMax(min, max);
    int index = 0;
    if (min != max)
        for (int i = 0; i < Count(); ++i)
            if (static_cast<int>(FItems[static_cast<std::size_t>(i)].Acts.size()) == min) {
                index = i;
                break;
            }
    FItems[static_cast<std::size_t>(index)].Acts.push_back(aAct);
    return index;
}

TColor TRetireActColorMgr::ActColor(TRetireActKey aAct)
{
    const std::lock_guard lock(FLock);
    int index = IndexOfAct(aAct);
    if (index < 0)
        index = Assign(aAct);
    return index < 0 ? clBlack : FItems[static_cast<std::size_t>(index)].Color;
}

void TRetireActColorMgr::InitActColors(const QList<TColor>& aPalette, const std::vector<TRetireActKey>& aActs)
{
    const std::lock_guard lock(FLock);
    bool same = static_cast<int>(aPalette.size()) == Count();
    for (int i = 0; same && i < Count(); ++i)
        same = FItems[static_cast<std::size_t>(i)].Color == aPalette[i];
    if (!same) {
        FItems.clear();
        for (TColor c : aPalette)
            FItems.push_back({c, {}});
    }
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item)
        for (auto act = item->Acts.size(); act-- > 0;)
            if (std::find(aActs.begin(), aActs.end(), item->Acts[act]) == aActs.end())
                item->Acts.erase(item->Acts.begin() + static_cast<std::ptrdiff_t>(act));
    int min = 0;
    int max = 0;
    MinMax(min, max);
    while (min < max - 1) {
        auto from = std::find_if(FItems.begin(), FItems.end(), [max](const auto& i) { return static_cast<int>(i.Acts.size()) == max; });
        auto to = std::find_if(FItems.begin(), FItems.end(), [min](const auto& i) { return static_cast<int>(i.Acts.size()) == min; });
        to->Acts.push_back(from->Acts.back());
        from->Acts.pop_back();
        MinMax(min, max);
    }
    for (TRetireActKey act : aActs)
        if (IndexOfAct(act) < 0)
            Assign(act);
}

void TRetireActColorMgr::ForgetAccounts(const std::vector<TRetireActKey>& aActs)
{
    const std::lock_guard lock(FLock);
    for (auto& item : FItems)
        std::erase_if(item.Acts, [&aActs](TRetireActKey a) { return std::find(aActs.begin(), aActs.end(), a) != aActs.end(); });
}

int TRetireActColorMgr::Count() const
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(FItems.size());
}

int TRetireActColorMgr::AccountCount(int aIndex) const
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(FItems.at(static_cast<std::size_t>(aIndex)).Acts.size());
}

namespace {
std::mutex GRetireActColorMgrLock;
TRetireActColorMgr* GRetireActColorMgrLive = nullptr;

struct TRetireActColorMgrHolder
{
    TRetireActColorMgrHolder()
    {
        const std::lock_guard lock(GRetireActColorMgrLock);
        GRetireActColorMgrLive = &Manager;
    }
    ~TRetireActColorMgrHolder()
    {
        const std::lock_guard lock(GRetireActColorMgrLock);
        GRetireActColorMgrLive = nullptr;
    }
    TRetireActColorMgr Manager;
};
} // namespace

TRetireActColorMgr& GetRetireActColorMgr()
{
    static TRetireActColorMgrHolder holder;
    return holder.Manager;
}

void ForgetRetireActColor(TRetireActKey aAct)
{
    const std::lock_guard lock(GRetireActColorMgrLock);
    if (GRetireActColorMgrLive)
        GRetireActColorMgrLive->ForgetAccounts({aAct});
}
