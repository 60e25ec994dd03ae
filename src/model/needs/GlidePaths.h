#pragma once

// Glide paths: named schedules of annual rates of return by the years left
// until retirement, with an optional rate for the time after retirement.
// Accounts that follow one ask it for the growth factor of every period of
// the projection; report pages print its plain-language description.

#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TMemIniFile;
class TRetireActOffsets;
class TRetireBaseAct;
class TROREquivalents;

enum TGlidePathPrefixType : unsigned char { gpptAnalysis, gpptIllustration, gpptGlidePathName, gpptNone };

// The texts of the language book "GlidePaths" by key; the program points this
// at the active language's book at start-up. Without it every text is empty.
using TGlidePathTextFunction = std::function<QString(const QString& aKey)>;
void SetGlidePathTextSource(TGlidePathTextFunction aFunction);
QString GlidePathText(const QString& aKey);

class TGlidePathYearAndROR
{
public:
    using TChanged = std::function<void()>;
    explicit TGlidePathYearAndROR(TChanged aOnChanged = {}) : FOnChanged(std::move(aOnChanged)) {}

    // Years and rate only, without notification.
    void Assign(const TGlidePathYearAndROR& aItem);
    double Years() const { return FYears; }
    // A value within 0.09 years of the current one is ignored.
    void SetYears(double aValue);
    double ROR() const { return FROR; }
    void SetROR(double aValue);
    // "10,6.5%".
    QString Data() const;
    bool ItemUnique(const TGlidePathYearAndROR& aItem) const;
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }

private:
    friend class TGlidePathYearAndRORs;
    TChanged FOnChanged;
    double FYears = 0;
    double FROR = 0;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
};

class TGlidePathYearAndRORs
{
public:
    using TChanged = std::function<void()>;
    TGlidePathYearAndRORs(TChanged aOnChanged, TROREquivalents* aOffsetRORs);

    TGlidePathYearAndROR& Add();
    TGlidePathYearAndROR& Add(double aYears, double aROR);
    void Insert(int aIndex, std::unique_ptr<TGlidePathYearAndROR> aItem);
    // Raises ERangeError for an index outside the list.
    void Delete(int aIdx);
    void Assign(const TGlidePathYearAndRORs& aItems);
    // Most years first; equal years by rate, higher first.
    void Sort();
    // The growth factor from aStartDate to aEndDate, split at the step dates.
    double RORForPeriod2(TDateTime aStartDate, TDateTime aEndDate, TDateTime aRetireDate, bool aIsLeapYear,
                         double aOffset);
    QString Data() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises ERangeError for an index outside the list.
    TGlidePathYearAndROR& operator[](int aIndex) const;

private:
    void CalcDates(TDateTime aRetireDate);
    double Factor(double aROR, int aDays, bool aIsLeapYear) const;
    void DoChanged();

    TChanged FOnChanged;
    TDateTime FRetireDate = -1.0;
    TROREquivalents* FOffsetRORs;
    std::vector<std::unique_ptr<TGlidePathYearAndROR>> FItems;
};

// Shared by the paths of one list: per-account offsets and the growth-factor cache.
class TGlidePathConfig
{
public:
    explicit TGlidePathConfig(TROREquivalents* aOffsetRORs);
    ~TGlidePathConfig();
    void ClearOffsets();
    TRetireActOffsets& PreRetireOffsets() const { return *FPreRetireOffsets; }
    TRetireActOffsets& RetireOffsets() const { return *FRetireOffsets; }
    TROREquivalents* OffsetRORs() const { return FOffsetRORs; }

private:
    std::unique_ptr<TRetireActOffsets> FPreRetireOffsets;
    std::unique_ptr<TRetireActOffsets> FRetireOffsets;
    TROREquivalents* FOffsetRORs;
};

class TGlidePath
{
public:
    explicit TGlidePath(TGlidePathConfig* aGlidePathMgr);

    void Assign(const TGlidePath& aGlidePath);
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate() { FUpdating = FUpdating > 0 ? FUpdating - 1 : 0; }
    void ClearChangedFlag() { FChanged = false; }
    void LoadData(const TMemIniFile& aIF);
    void SaveData(TMemIniFile& aIF) const;

    // The growth factor of aNumDays days ending on aEndDate.
    double RORForPeriod(int aNumDays, TDateTime aEndDate, TDateTime aRetireDate, bool aIsLeapYear,
                        double aPreRetireOffset, double aRetireOffset);
    double GetRetireRORWithActOffset(const TRetireBaseAct* aAct) const;
    QString GetRORDescrip(TGlidePathPrefixType aPrefixType, bool aIncludeRetire, double aYearsOut);
    QString GetAbbrDescrip(double aYearsOut) { return GetRORDescrip(gpptGlidePathName, true, aYearsOut); }
    QString GetPreRetireDescrip(double aYearsOut) { return GetRORDescrip(gpptNone, false, aYearsOut); }
    QString Descrip() { return GetAbbrDescrip(2147483647); }

    bool Changed() const { return FChanged; }
    int ID() const { return FID; }
    void SetID(int aValue) { FID = aValue; }
    const QString& Name() const { return FName; }
    void SetName(const QString& aValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool aValue);
    bool IncludesRetireROR() const { return FIncludesRetireROR; }
    void SetIncludesRetireROR(bool aValue);
    double RetireROR() const { return FRetireROR; }
    void SetRetireROR(double aValue);
    TGlidePathYearAndRORs& YearsAndRORs() { return FYearsAndRORs; }
    const TGlidePathYearAndRORs& YearsAndRORs() const { return FYearsAndRORs; }
    TGlidePathConfig* Config() const { return FConfig; }

private:
    void RecordChange();

    TGlidePathConfig* FConfig;
    int FUpdating = 0;
    int FID = 0;
    QString FName;
    TGlidePathYearAndRORs FYearsAndRORs;
    bool FChanged = false;
    bool FIncludesRetireROR = false;
    double FRetireROR = 0;
    bool FVisible = true;
};

class TGlidePaths
{
public:
    explicit TGlidePaths(TROREquivalents* aROREquivalents);
    virtual ~TGlidePaths();
    TGlidePaths(const TGlidePaths&) = delete;
    TGlidePaths& operator=(const TGlidePaths&) = delete;

    // aData is a settings text (lines); null gives the defaults. Not flagged changed.
    TGlidePath& Add(int aID, const QString& aName, const QStringList* aData);
    virtual void Assign(const TGlidePaths& aGlidePaths);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex);

    TGlidePath* ByID(int aID) const;
    int IndexByID(int aID) const;
    int IndexByName(const QString& aName) const;
    TGlidePath* ByName(const QString& aName) const;
    bool NameExists(const QString& aName) const { return IndexByName(aName) >= 0; }
    bool GetPathUsesRetireROR(int aGlidePathID) const;

    int Count() const { return static_cast<int>(FItems.size()); }
    TGlidePath& operator[](int aIndex) const;
    TGlidePathConfig& Config() const { return *FGlidePathMgr; }

private:
    std::unique_ptr<TGlidePathConfig> FGlidePathMgr;
    std::vector<std::unique_ptr<TGlidePath>> FItems;
};
