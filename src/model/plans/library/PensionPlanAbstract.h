#pragma once

// What the rest of the program sees of library plans without building them:
// the directory record of a plan (its abstract), lists of abstracts, the plan
// groups and the states of the library, each with its tagged item stream.

#include "foundation/model/PensionPlanTypes.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>
#include <QList>

#include <memory>
#include <vector>

class TByteReader;
class TByteWriter;
class TMemIniFile;

// A plan's name with its id attached, as the name lists hand them out.
struct TPlanNameItem
{
    QString Name;
    int PlanID = 0;
};
using TPlanNameItems = QList<TPlanNameItem>;

class TPensionPlanAbstract
{
public:
    TPensionPlanAbstract() = default;
    TPensionPlanAbstract(int aPlanID, const QString& aPlanName, bool aVisible, TPensionPlanCountry aCountry,
                         TPensionPlanCategory aCategory, int aStateID, TPensionPlanType aType, int aPrimaryID,
                         int aSecondaryID, int aTertiaryID, const QString& aGroupName);

    void Assign(const TPensionPlanAbstract& aItem);
    void AssignGroupInfo(const TPensionPlanAbstract& aItem);
    void ClearGrouping();

    // The tagged plan record payload; reading stops at the end tag or any tag outside 1..12.
    void LoadFromStream(TByteReader& aReader);
    void SaveToStream(TByteWriter& aWriter) const;
    // The identification keys of the definition text.
    void LoadFromData();
    void SaveToData();
    void SaveToINIFile(TMemIniFile& aIF) const;

    bool HasData() const { return !Data.isEmpty(); }

    int PlanID = 0;
    QString PlanName;
    int StateID = 0;
    TPensionPlanType PlanType = pptNone;
    QString Data;
    TPensionPlanCountry Country = ppcUS;
    TPensionPlanCategory Category = ppcState;
    bool Visible = false;
    TDateTime UpdateDateTime = 0;
    bool CustomPensionForm = false;
    int OptionsPensionPlanId = 0;
    int PensionCalcPensionPlanId = 0;
    QString FileName;
    TPensionPlanDataSource DataSource = ppdsDB;
    int TerminologyPlanID = 0;
    int PrimaryGroupID = 0;
    int SecondaryGroupID = 0;
    int TertiaryGroupID = 0;
    QString GroupName;

private:
    void WriteDataKeys(TMemIniFile& aIF, TDateTime aUpdated) const;
};

class TPensionPlanAbstracts
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TPensionPlanAbstract& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

    int Add(std::unique_ptr<TPensionPlanAbstract> aItem);
    TPensionPlanAbstract& Add();
    TPensionPlanAbstract& Add(int aPlanID, const QString& aPlanName, bool aVisible, TPensionPlanCountry aCountry,
                              TPensionPlanCategory aCategory, int aStateID, TPensionPlanType aType, int aPrimaryID,
                              int aSecondaryID, int aTertiaryID, const QString& aGroupName);
    void Assign(const TPensionPlanAbstracts& aPlans);
    // The later of two items with one id wins in these three.
    TPensionPlanAbstract* ByID(int aID) const;
    int IndexOfID(int aID) const;
    bool DeleteByID(int aPlanID);
    QString GetCommaText(bool aIncludeIDs) const;
    QString GetText(bool aIncludeIds) const;
    // One past the larger of 100,000,000 and the largest id.
    int GetNextPlanID() const;
    void PlansByStateID(int aID, TPlanNameItems& aPlans) const;
    void Sort() { SortByName(); }
    void SortByName();
    void SortByID();
    void SortByState();

private:
    QString JoinNames(const QString& aSeparator, bool aIncludeIDs) const;
    std::vector<std::unique_ptr<TPensionPlanAbstract>> FItems;
};

ZARQ_ENUM(TGroupItemType,
    gitGroup, gitPlan)

class TPensionPlanGroup
{
public:
    TPensionPlanGroup() = default;
    TPensionPlanGroup(TGroupItemType aItemType, int aPensionGroupID, int aStateID, int aParentGroupID,
                      const QString& aName, const QString& aSubLevelCaption);
    void LoadFromStream(TByteReader& aReader);
    void SaveToStream(TByteWriter& aWriter) const;
    // A group of the state (ids below 1 count as one state) that is the parent itself or hangs under it.
    bool IsChildrGroup(int aStateID, int aParentGroupID) const;

    int PensionGroupID = 0;
    int StateID = 0;
    int ParentGroupID = 0;
    QString Name;
    QString SubLevelCaption;
    TGroupItemType ItemType = gitGroup;
    QString PlanName;
};

class TPensionPlanGroups
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TPensionPlanGroup& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    TPensionPlanGroup& Add(std::unique_ptr<TPensionPlanGroup> aItem);
    TPensionPlanGroup& Add(TGroupItemType aItemType, int aPensionGroupID, int aStateID, int aParentGroupID,
                           const QString& aName, const QString& aDescrip);
    TPensionPlanGroup* GetByID(int aPensionGroupID) const;
    bool GetIDExists(int aID) const { return GetByID(aID) != nullptr; }
    // The groups directly below a group within a state, named from the last to the first.
    void GetChildren(int aPensionGroupID, int aStateID, TPlanNameItems& aNames) const;

private:
    std::vector<std::unique_ptr<TPensionPlanGroup>> FItems;
};

class TStateItem
{
public:
    void LoadFromStream(TByteReader& aReader);
    void SaveToStream(TByteWriter& aWriter) const;

    int StateId = 0;
    QString Name;
    QString SubGroupCaption;
};

class TStateItems
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TStateItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    TStateItem& Add(std::unique_ptr<TStateItem> aItem);

private:
    std::vector<std::unique_ptr<TStateItem>> FItems;
};
