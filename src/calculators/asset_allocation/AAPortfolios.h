#pragma once

// The model portfolios of a risk questionnaire: portfolios with their score
// ranges and rates, the funds (or fund families holding funds) they are made
// of, and the scoring grid that maps a pair of scores straight to a portfolio.

#include "foundation/routines/GeneralLists.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

class TMemIniFile;

enum TAAPortfolioType { aapmtNormal, aapmtFamilyFunds };
enum TAAFamilyFundType { aafftNone, aafftDefault, aafftRecommended };
enum TAAStatisticsMethod { aasmNone, aasmPortfolio, aasmFamilyFund, aasmFund };
enum TAAScoringMethod { aasmStandard, aasmTwoSeparateValues, aasmLowestOfTwo };
enum TAAPortfolioScoreModel { aapsmTraditional, aapsmGrid };

QString AAStatisticsMethodName(TAAStatisticsMethod aMethod);
QString AAScoringMethodName(TAAScoringMethod aMethod);

// The ordinal a file or a column holds, 0 outside 0..aMax.
int AAOrdinal(int aValue, int aMax);
// A number as the questionnaire texts write it: up to four decimals, trailing
// zeros cut, always with a period so that files read alike in every locale.
QString AATrimmedNumber(double aValue);

class TAASortable
{
public:
    virtual ~TAASortable() = default;
    int32_t SortOrder = 0;
};

// An owning list of sortable items.
template <class T>
class TASSortableList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    T* operator[](int aIndex) const { return aIndex >= 0 && aIndex < Count() ? FItems[aIndex].get() : nullptr; }
    T* Items(int aIndex) const { return (*this)[aIndex]; }
    bool IsEmpty() const { return FItems.empty(); }
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    int IndexOf(const T* aItem) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i].get() == aItem)
                return i;
        return -1;
    }
    // Ascending SortOrder; equal orders keep their places.
    void SortList()
    {
        std::stable_sort(FItems.begin(), FItems.end(),
                         [](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return a->SortOrder < b->SortOrder; });
    }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    T* Append(std::unique_ptr<T> aItem)
    {
        FItems.push_back(std::move(aItem));
        return FItems.back().get();
    }
    std::vector<std::unique_ptr<T>> FItems;
};

class TAAFund : public TAASortable
{
public:
    TAAFund(int aID = 0, QString aName = {}, double aWeight = 0, const QString& aNotes = {}, double aMean = 0,
            double aStdDev = 0);
    void Assign(const TAAFund& aFund);
    void LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection);
    void SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const;

    int ID = 0;
    QString Name;
    double Weight = 0;
    double Mean = 0;
    double StdDev = 0;
    QStringList Notes;
    QColor Color; // set by the chart that draws the fund
};

class TAAFunds : public TASSortableList<TAAFund>
{
public:
    TAAFund* Add();
    TAAFund* Add(int aID, const QString& aName, double aWeight, const QString& aNotes, double aMean, double aStdDev);
    // Appends, then sorts by SortOrder; the index the fund was appended at.
    int Add(std::unique_ptr<TAAFund> aFund);
    void Assign(const TAAFunds& aFunds);
    double TotalWeight() const;
    // aSection is the owner's section; the funds are aSection_Fund j.
    void LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection);
    void SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const;
};

class TAAFamilyFund : public TAASortable
{
public:
    TAAFamilyFund(int aID = 0, TAAFamilyFundType aType = aafftNone, int aSortOrder = 0, double aMean = 0,
                  double aStdDev = 0, const QString& aNotes = {}, QString aName = {});
    void Assign(const TAAFamilyFund& aFamily);
    bool IsDefault() const { return FamilyFundType == aafftDefault; }
    void LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection);
    void SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const;

    int ID = 0;
    QString Name;
    double Mean = 0;
    double StdDev = 0;
    QStringList Notes;
    TAAFunds Funds;
    TAAFamilyFundType FamilyFundType = aafftNone;
};

class TAAFamilyFunds : public TASSortableList<TAAFamilyFund>
{
public:
    TAAFamilyFund* Add();
    TAAFamilyFund* Add(int aID, const QString& aName, TAAFamilyFundType aType, int aSortOrder, double aMean,
                       double aStdDev, const QString& aNotes);
    TAAFamilyFund* Add(std::unique_ptr<TAAFamilyFund> aFamily) { return Append(std::move(aFamily)); }
    void Assign(const TAAFamilyFunds& aFamilies);
    TAAFamilyFund* GetByID(int aID) const;
    TAAFamilyFund* GetByType(TAAFamilyFundType aType) const;
    TAAFamilyFund* DefaultFamily() const { return GetByType(aafftDefault); }
    int TotalFundCount() const;
    void SortByName();
    void SortByOrder() { SortList(); }
    // aSection is the portfolio's section; the families are aSection_Family j.
    void LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection);
    void SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const;
};

class TAAPortfolio : public TAASortable
{
public:
    TAAPortfolio(int aID = 0, TAAScoringMethod aScoringMethod = aasmStandard, QString aName = {},
                 QString aDescription = {}, double aLow1 = 0, double aHigh1 = 0, double aLow2 = 0, double aHigh2 = 0,
                 double aMean = 0, double aStdDev = 0, double aROR = 0, int aSortOrder = 0,
                 TAAPortfolioType aPortfolioMethod = aapmtNormal);
    void Assign(const TAAPortfolio& aPortfolio);

    double ROR() const { return FROR; }
    // Also sets the two daily factors.
    void SetROR(double aValue);
    double DailyROR365() const { return FDailyROR365; }
    double DailyROR366() const { return FDailyROR366; }

    // Raises Exception "scoring method not implemented" outside the three methods.
    bool ScoreInRange(double aScore1, double aScore2) const;
    QString FormattedScoreRange(const QString& aPrefix1, const QString& aPrefix2) const;

    void LoadFromINIFile(const TMemIniFile& aINI, int aIndex);
    void SaveToINIFile(TMemIniFile& aINI, int aIndex) const;
    static QString SectionName(int aIndex) { return QStringLiteral("PortfolioModel%1").arg(aIndex); }

    int ID = 0;
    QString Name;
    QString Description;
    TAAPortfolioType PortfolioMethod = aapmtNormal;
    TAAScoringMethod ScoringMethod = aasmStandard;
    double Low1 = 0, High1 = 0, Low2 = 0, High2 = 0;
    double Mean = 0, StdDev = 0;
    QStringList Notes;
    TAAFamilyFunds Families;
    TAAFunds Funds;

private:
    double FROR = 0;
    double FDailyROR365 = 1;
    double FDailyROR366 = 1;
};

class TSecondScoreItem
{
public:
    explicit TSecondScoreItem(double aValue = 0, QString aDescrip = {}) : Value(aValue), Descrip(std::move(aDescrip)) {}
    double Value = 0;
    QString Descrip;
};

class TSecondScoreItems
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TSecondScoreItem* operator[](int aIndex) const { return FItems.at(aIndex).get(); }
    TSecondScoreItem* Add();
    TSecondScoreItem* Add(double aValue);
    TSecondScoreItem* Add(std::unique_ptr<TSecondScoreItem> aItem);
    void Assign(const TSecondScoreItems& aItems);
    void Clear() { FItems.clear(); }
    QString CommaText() const;
    // Appends one item per element; raises EConvertError at an element that is
    // not a number (the items before it stay).
    void SetCommaText(const QString& aText);
    int GetScoreIndex(double aScore) const;

private:
    std::vector<std::unique_ptr<TSecondScoreItem>> FItems;
};

using TScoreTableArray = std::vector<std::vector<int>>;

// Interval i of ascending bounds b0, b1 ...: [0, b0] for i = 0, else [b(i-1), b(i)];
// a value on a bound belongs to the lower interval; -1 outside every interval.
int AAIntervalIndex(const std::vector<double>& aBounds, double aScore);

class TPortfolioGridData
{
public:
    TPortfolioGridData();
    void Assign(const TPortfolioGridData& aGrid);
    void UpdateScoreGrid();
    int GetPortfolioIDFromGrid(double aScore1, double aScore2) const;
    QString SecondScoreDescrip(double aScore2) const;
    void LoadFromINIFile(const TMemIniFile& aINI);
    void SaveToINIFile(TMemIniFile& aINI) const;

    TDoubleList Score1List;
    TSecondScoreItems Score2List;
    TScoreTableArray ScoreTable;
    bool UseDescripInSecondScore = false;
};

class TAAPortfolios : public TASSortableList<TAAPortfolio>
{
public:
    TAAPortfolios(TAAPortfolioType aModelType = aapmtNormal, TAAStatisticsMethod aStatsMethod = aasmNone,
                  TAAScoringMethod aScoringMethod = aasmStandard);

    TAAPortfolio* Add();
    TAAPortfolio* Add(std::unique_ptr<TAAPortfolio> aPortfolio) { return Append(std::move(aPortfolio)); }
    TAAPortfolio* Add(int aID, const QString& aName, int aSortOrder, double aLow1, double aHigh1, double aLow2,
                      double aHigh2, double aMean, double aStdDev, double aROR, const QString& aDescription);
    // Raises Exception "unable to assign TAAPortfolios to self" for itself.
    void Assign(const TAAPortfolios& aOther);

    TAAPortfolio* GetByID(int aID) const;
    bool GetIDExists(int aID) const { return GetByID(aID) != nullptr; }
    TAAFamilyFund* GetFamilyByID(int aID) const;
    int GetFamilyIdx(const TAAFamilyFund* aFamily) const;
    int GetFundIdx(const TAAFund* aFund) const;
    void GetFamilyByIdx(int aIndex, TAAPortfolio*& aPortfolio, TAAFamilyFund*& aFamily) const;
    void GetFamilyFundByIdx(int aIndex, TAAPortfolio*& aPortfolio, TAAFund*& aFund, TAAFamilyFund*& aFamily) const;
    void GetPortfolioFundByIdx(int aIndex, int& aPortfolioIdx, TAAFund*& aFund) const;
    // Appends every in-range portfolio in list order; the target does not own them.
    void GetInRange(std::vector<TAAPortfolio*>& aTarget, double aScore1, double aScore2) const;
    bool ValidPortfolioID(int aID) const;
    int DefaultID() const;
    int TotalFundCount() const;

    void LoadBasicData(const TMemIniFile& aINI);
    void LoadFromINIFile(const TMemIniFile& aINI);
    void SaveToINIFile(TMemIniFile& aINI) const;

    bool UseDescrpAsPortName = false;
    bool UseCustomSortOrder = false;
    TAAScoringMethod ScoringMethod = aasmStandard;
    TAAPortfolioType ModelType = aapmtNormal;
    TAAStatisticsMethod StatsMethod = aasmNone;
    TAAPortfolioScoreModel ScoreModel = aapsmTraditional;
    TPortfolioGridData GridData;

private:
    bool FamilyStatistics() const
    {
        return ModelType == aapmtFamilyFunds && (StatsMethod == aasmFamilyFund || StatsMethod == aasmFund);
    }
};
