#pragma once

// What plan scripts share: named variant values, include blocks spliced into
// scripts with the positions mapped back, two-dimensional lookup tables, and
// the custom prompt definitions a plan carries.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/prompts/VariantValues.h"
#include "foundation/types/Lifetime.h"

#include <memory>
#include <optional>
#include <vector>

class TMemIniFile;

// The script variables kept across the runs of a plan's scripts.
using TGlobalScriptVars = TVariantValues;

struct TScriptPos
{
    int Line = 1;
    int Col = 1;
    bool operator==(const TScriptPos&) const = default;
};

class TScriptLineAdj
{
public:
    TScriptLineAdj() = default;
    TScriptLineAdj(QString aIncludeName, TScriptPos aStartPos, TScriptPos aEndPos)
        : IncludeName(std::move(aIncludeName)), StartPos(aStartPos), EndPos(aEndPos) {}
    int LineCount() const { return EndPos.Line - StartPos.Line + 1; }
    int IncludeLength() const { return static_cast<int>(IncludeName.size()) + 3; }

    QString IncludeName;
    TScriptPos StartPos;
    TScriptPos EndPos;
};

class TScriptLineAdjs
{
public:
    TScriptLineAdj& Add(const QString& aIncludeName, TScriptPos aStartPos, TScriptPos aEndPos);
    void Assign(const TScriptLineAdjs& aItems) { FItems = aItems.FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TScriptLineAdj& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // A position of the spliced script as the position in the script as
    // written, or inside the include that aIncludeName then names.
    TScriptPos GetPosAdj(TScriptPos aPos, QString& aIncludeName) const;

private:
    std::vector<TScriptLineAdj> FItems;
};

class TCustomCalctIncludce
{
public:
    QString Name;
    QString Script;
};

// Named blocks of script a plan's scripts include with "{#name}".
class TCustomCalctIncludces
{
public:
    explicit TCustomCalctIncludces(QString aSection) : FSection(std::move(aSection)) {}
    const QString& Section() const { return FSection; }
    bool HasIncludes() const { return FHasIncludes; }
    void LoadFromINIFile(const TMemIniFile& aIF);
    TCustomCalctIncludce& Add(const QString& aName, const QString& aScript);
    TCustomCalctIncludce* ByName(const QString& aName) const;
    // Splices the includes into aScript; true when a directive was met.
    // Raises ERetirePlanException when includes refer to themselves.
    bool ParseScript(QString& aScript, TScriptLineAdjs* aAdjs) const;

private:
    QString FSection;
    bool FHasIncludes = false;
    std::vector<std::unique_ptr<TCustomCalctIncludce>> FItems;
};

// The data trend of a lookup axis; stored and offered to scripts only.
enum TCustomCalcAxisTrend { ccatNoTrend, ccatGreaterThan, ccatGreaterOrEqual, ccatLessThan, ccatLessThanOrEqual };

using TPensionLookupRow = std::vector<double>;

// One axis of a lookup table: its name and its whole-number keys, ascending.
class TLookupTableAxis : public TLifetimeTracked
{
public:
    explicit TLookupTableAxis(QString aName = QString()) : Name(std::move(aName)) {}
    void Assign(const TLookupTableAxis& aTableAxis);
    // The first and the last key; raise ERangeError on an axis without keys.
    double MinValue() const;
    double MaxValue() const;
    // Sorts the keys; call after changing them.
    void Sort();

    QString Name;
    std::vector<int> Values;
};

// A table of values over two whole-number axes, for plan scripts. An invalid
// cell always holds 0.
class TCustomCalcLookupTable : public TLifetimeTracked
{
public:
    QString Name = QStringLiteral("Unassigned");
    int Decimals = 2;
    bool Extrapolate = false;
    bool Interpolate = true;
    bool FHasShortName = false;
    QString ShortName;
    QString Notes;
    // InitTable must follow a change of the keys.
    TLookupTableAxis XAxis{QStringLiteral("X-Axis")};
    TLookupTableAxis YAxis{QStringLiteral("Y-Axis")};
    int XTrend = ccatNoTrend;
    int YTrend = ccatNoTrend;

    bool HasShortName() const { return FHasShortName && !ShortName.isEmpty(); }
    void InitTable();
    double GetValueByIndex(int aX, int aY) const;
    bool GetValidByIndex(int aX, int aY) const;
    void SetValueByIndex(int aX, int aY, double aValue);
    // Clearing the flag also sets the cell to 0.
    void SetValidByIndex(int aX, int aY, bool aValue);
    // The cell at the two keys, blended between neighbouring keys and
    // extrapolated along one axis when the table says so; nothing when there
    // is no answer, also when a cell the answer needs holds no value.
    std::optional<double> LookupByValue(double aXValue, double aYValue) const;
    // The same for scripts: -1 when there is no answer.
    double GetTableByValue(double aXValue, double aYValue) const;
    // The values of one Y index over every X index; empty past the last key.
    TPensionLookupRow GetRow(int aYIndex) const;
    // The row of the Y key equal to aYValue; empty when no key is.
    TPensionLookupRow GetRowByValue(int aYValue) const;

    // The table's section of a table list text; the trends are read only
    // with aReadTrends.
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection, bool aReadTrends);
    void SaveToINIFile(TMemIniFile& aIF, const QString& aSection) const;

private:
    std::optional<double> Extrapolated(bool aAlongX, double aValue, int aOtherIndex) const;

    std::vector<std::vector<double>> FValues;
    std::vector<std::vector<bool>> FValids;
};

class TCustomCalcLookupTables
{
public:
    TCustomCalcLookupTable& Add(const QString& aName = QStringLiteral("Unassigned"));
    void Assign(const TCustomCalcLookupTables& aTables);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCustomCalcLookupTable& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // By name, or by short name when no table has the name.
    TCustomCalcLookupTable* ByName(const QString& aName) const;
    int IndexByName(const QString& aName) const;
    bool TableExists(const QString& aName) const { return IndexByName(aName) >= 0; }
    TCustomCalcLookupTable* ByShortName(const QString& aShortName) const;
    int IndexByShortName(const QString& aShortName) const;
    void SortByName();

    // A table list text: "Count" in aSection and one "aSection_i" section per
    // table. Reading empties the list and skips sections without a name and
    // names already read.
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection, bool aReadTrends);
    void SaveToINIFile(TMemIniFile& aIF, const QString& aSection) const;

private:
    std::vector<std::unique_ptr<TCustomCalcLookupTable>> FItems;
};
