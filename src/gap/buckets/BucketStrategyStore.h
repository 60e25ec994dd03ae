#pragma once

// Named bucket strategies: strategy texts kept under a name for every client
// (account definitions of kind 5). A strategy records the adviser who saved
// it; any adviser may load it, only that adviser overwrites, renames or
// deletes it.

#include <QString>
#include <QStringList>
#include <vector>

class TdmActs;
struct TActListItem;

class TBucketStrategyStore
{
public:
    static constexpr int ActType = 5;
    static constexpr int MaxNameLength = 30;
    static constexpr int MinNameLength = 5;
    static inline const QString OwnerSection = QStringLiteral("BucketStrategyOwner");

    TBucketStrategyStore(TdmActs& aActs, int aAgentID) : FActs(aActs), FAgentID(aAgentID) {}

    enum TNameCheck { ncOk, ncTooShort, ncExists };

    bool Exists();
    std::vector<TActListItem> List();
    // "Bucket Strategy #n", the smallest n not taken; the current name when there is one.
    QString ProposedName(int aCurrentID);
    // Cut to 30 characters.
    static QString CutName(const QString& aName) { return aName.trimmed().left(MaxNameLength); }
    TNameCheck CheckSaveAsName(const QString& aName);
    // Whether a rename to aName is refused as in use (its own name in other letter case too).
    bool RenameRefused(int aID, const QString& aName);

    // The strategy lines, with the saver recorded.
    int SaveAsNew(const QString& aName, const QStringList& aLines);
    // Overwrites; refused (false) for a strategy another adviser saved.
    bool Save(int aID, const QStringList& aLines);
    QStringList Load(int aID);
    bool Rename(int aID, const QString& aName);
    // Deletes the strategies this adviser may delete; answers how many went.
    int Delete(const std::vector<int>& aIDs);
    QString Name(int aID);
    int IDByName(const QString& aName);
    // The adviser recorded with a strategy; 0 when none (anyone may change it).
    int OwnerOf(int aID);
    bool MayChange(int aID);

    // The delete dialog's question and title for the ticked names.
    static std::pair<QString, QString> DeleteQuestion(const QStringList& aTickedNames);

private:
    QStringList WithOwner(const QStringList& aLines) const;

    TdmActs& FActs;
    int FAgentID;
};
