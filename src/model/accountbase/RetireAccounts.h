#pragma once

// The manager's list of all accounts of an analysis (also each person's list
// and a scratch list of the pages), and the entries of an account list's
// context menu.

#include "model/accountbase/RetireBaseAccounts.h"

class TRetireAccounts : public TBaseRetireAccounts<TRetireAccount>
{
public:
    explicit TRetireAccounts(TRetireActMgr* aOwner = nullptr) : TBaseRetireAccounts<TRetireAccount>(aOwner) {}

    // By balance start date, then latest balance end first, then initial balance in whole dollars.
    void SortForRetireYearsBalanceChart();
    // By first distribution date, then latest distribution end first, then total distributions in whole dollars.
    void SortForRetireYearsIncomeChart();
    // The first account whose UniqueName is aText, without regard to case.
    TRetireAccount* FindByName(const QString& aText) const;
    bool HasName(const QString& aText) const { return FindByName(aText) != nullptr; }

private:
    // Sort keys of one account's ledger totals: first date, last date (latest first), whole dollars.
    struct TChartKey
    {
        int First;
        int Last;
        int64_t Dollars;
    };
    void SortByChartKeys(const std::function<TChartKey(TActRetireMonths&)>& aKey);
};

class TActsPopupMenuItem
{
public:
    TActsPopupMenuItem(int aID, quint8 aKind, bool aChecked, int aGroupIndex, const QString& aCaption)
        : ID(aID), Kind(aKind), Caption(aCaption), GroupIndex(aGroupIndex), Checked(aChecked)
    {
    }
    // "ID,Kind,Caption" and ",GroupIndex" for a radio entry (kind 3).
    QString ToString() const;

    int ID;
    quint8 Kind; // 1 a plain entry, 3 a radio entry
    QString Caption;
    int GroupIndex;
    bool Checked;
};

class TActsPopupMenuItems
{
public:
    TActsPopupMenuItem& Add(int aID, quint8 aKind, bool aChecked, int aGroupIndex, const QString& aCaption);
    // The items' texts joined with CR LF.
    QString ToString() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TActsPopupMenuItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TActsPopupMenuItem>> FItems;
};
