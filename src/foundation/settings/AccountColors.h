#pragma once

// Colours of the accounts in the charts of an analysis: ramps of account
// colours, and the dealer that shares a palette out evenly over the accounts
// so an account keeps its colour from page to page.

#include "foundation/routines/ColorValues.h"

#include <QList>
#include <mutex>
#include <vector>

// Two ends of a ramp of account colours.
struct TAccountColorItem
{
    TColor Color1 = clBlack;
    TColor Color2 = clBlack;
};

class TAccountColorItems
{
public:
    int ColorsPerArray() const { return FColorsPerArray; }
    // Limited to 1..10.
    void SetColorsPerArray(int aValue);
    void Add(TColor aColor1, TColor aColor2) { FItems.push_back({aColor1, aColor2}); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TAccountColorItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // Ramp aIndex mod n, at step (aIndex mod (n * k)) mod k of its k colours;
    // red when there are no ramps.
    TColor GetAccountColorByIndex(int aIndex) const;

private:
    std::vector<TAccountColorItem> FItems;
    int FColorsPerArray = 2;
};

// An account as the dealer knows it: only its identity, never read through.
using TRetireActKey = const void*;

class TRetireActColorMgr
{
public:
    // The colour of the item aIdx mod count; black without items.
    TColor ColorByIndex(int aIdx) const;
    // The account's colour; an account not held yet is dealt the least used colour.
    TColor ActColor(TRetireActKey aAct);
    int IndexOfAct(TRetireActKey aAct) const;
    int IndexOfColor1(TColor aClr) const;
    // Takes the palette (re-dealing all colours when it changed), drops the
    // accounts not in aActs, rebalances, and deals colours to the new ones.
    void InitActColors(const QList<TColor>& aPalette, const std::vector<TRetireActKey>& aActs);
    // An analysis that frees accounts tells the dealer, so a later account
    // at the same address is not taken for the freed one.
    void ForgetAccounts(const std::vector<TRetireActKey>& aActs);
    int Count() const;
    int AccountCount(int aIndex) const;

private:
    struct TRetireActColor
    {
        TColor Color = clBlack;
        std::vector<TRetireActKey> Acts;
    };
    int Assign(TRetireActKey aAct);
    void MinMax(int& aMin, int& aMax) const;

    // Accounts are forgotten from any thread as they are freed.
    mutable std::recursive_mutex FLock;
    std::vector<TRetireActColor> FItems;
};

// The process-wide dealer shared by every open analysis.
TRetireActColorMgr& GetRetireActColorMgr();
// A freed account leaves the process-wide dealer, so a later account at the
// same address is not taken for it. Safe from any thread, also at exit.
void ForgetRetireActColor(TRetireActKey aAct);
