#pragma once

// The rows of the Overview page's survivor benefit options grid: one per
// visible option of a defined-benefit account, each worked out with that
// option elected, and the edits of the grid written back to the account.

#include "foundation/types/Currency.h"
#include "foundation/routines/ZQTypes.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDBAccount;
class TRetireCalcs;

// The DB option grids' dollars: whole, with the sign, negatives in
// parentheses ("$,0;($,0)"), whatever the locale.
QString DBGridDollars(Currency aValue);

struct TDBAccountGridOption
{
    int ID = 0;
    TClientSpouse ClientSpouse = csClient;
    bool IsPrimary = false;
    bool Selected = false;
    QString Name;
    QString ShortName;
    QString Description;
    QString PopupText;
    double SavingsToday = 0;
    double SavingsInMonths = 0;
    double SavingsPreTax = 0;
    double SavingsAfterTax = 0;
    double SavingsInMonthsPreTax = 0;
    double SavingsInMonthsAfterTax = 0;
    // Whether the savings that wait start by retirement; those that would
    // start after it are no savings and read "N/A".
    bool SavingsInMonthsApply = true;
    Currency BothIncome;
    double BothPercent = 0;
    double InitialCost = 0;
    double LifetimeCost = 0;
    Currency ClientIncome;
    double ClientPercent = 0;
    Currency SpouseIncome;
    double SpousePercent = 0;
    bool SpouseCustomPercent = false;
    bool SpouseCustomDollar = false;

    // The pop-up caption for a pop-up percent (below 0), else "12.3400%".
    QString ClientPercentStr() const;
    QString SpousePercentStr() const;
};

class TDBAccountGridOptionList
{
public:
    int Add(std::unique_ptr<TDBAccountGridOption> aItem);
    TDBAccountGridOption& Add();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TDBAccountGridOption& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TDBAccountGridOption* GetOptionByID(int aID) const;

private:
    std::vector<std::unique_ptr<TDBAccountGridOption>> FItems;
};

// The grid's items, in the column order of the grid.
enum TDBOptionItem {
    dboiID, dboiIsPrimary, dboiSelected, dboiName, dboiShortName, dboiSavingsToday, dboiSavingsPreTax,
    dboiSavingsAfterTax, dboiSavingsInMonths, dboiSavingsInMonthsPreTax, dboiSavingsInMonthsAfterTax,
    dboiBothIncome, dboiBothPercent, dboiInitialCost, dboiLifetimeCost, dboiClientIncome, dboiClientPercent,
    dboiSpouseIncome, dboiSpousePercent, dboiSpouseCustomPercent, dboiSpouseCustomDollar, dboiCount
};

class TDBOptionData : public QAbstractTableModel
{
public:
    explicit TDBOptionData(TRetireCalcs& aRetireCalcs, QObject* aParent = nullptr);
    ~TDBOptionData() override;

    TDBAccountGridOptionList& GridData() { return FGridData; }
    TDBAccount* DBAct() const { return FDBAct; }
    void SetDBAct(TDBAccount* aValue);
    int MonthsToWait = 0;
    // The wait as the in-months columns name it ("Starting in 1 Year");
    // empty keeps their design captions.
    void SetInMonthsCaption(const QString& aValue);
    // Raised after an edit was written to the account.
    std::function<void(TDBOptionData* aSender)> OnEditedData;
    // Shows an error the account gave for a refused spouse amount; a message
    // box unless a test replaces it.
    std::function<void(const QString& aCaption, const QString& aText)> OnError;
    // Which cells the grid may edit (the page's rules); none by default.
    std::function<bool(int aRecord, int aItem)> CanEdit;

    // Rebuilds the rows, electing each visible option in turn; the account's
    // active option is put back on every way out.
    void UpdateData();
    int RecordCount() const { return FGridData.Count(); }
    QVariant GetValue(int aRecord, int aItem) const;
    // Throws std::runtime_error for an option gone from the account and for a
    // primary-option field other than its income.
    void SetValue(int aRecord, int aItem, const QVariant& aValue);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

private:
    int PersonIndex() const;
    void DataChanged();

    TRetireCalcs& FRetireCalcs;
    TDBAccount* FDBAct = nullptr;
    TDBAccountGridOptionList FGridData;
    QString FInMonthsCaption;
};
