#pragma once

#include "batch/filters/FilterModel.h"

#include <QHash>
#include <QStringList>

struct TXmlElement;

// One named participant filter.
class TFilterItem
{
public:
    explicit TFilterItem(QString aName) : Name(std::move(aName)) {}
    QString Name;
    TFilterManager FilterManager;
};

// The named filters of the batch window, in order; names compare exactly.
class TFilterList
{
public:
    void Clear();
    int Count() const { return static_cast<int>(FFilterList.size()); }
    TFilterItem& Item(int aIdx) const { return *FFilterList.at(static_cast<size_t>(aIdx)); }
    // A filter of that name is replaced by a new, empty one at the end.
    TFilterManager& AddFilter(const QString& aName);
    void DeleteFilter(const QString& aName);
    TFilterManager* FilterByName(const QString& aName) const;
    bool FilterExists(const QString& aName) const { return FilterByName(aName) != nullptr; }
    QStringList Names() const;
    void Rename(const TFilterManager& aManager, const QString& aNewName);
    void Rename(const QString& aName, const QString& aNewName);
    const TGetValueIDEvent& OnGetValueId() const { return FOnGetValueId; }
    void SetOnGetValueId(TGetValueIDEvent aEvent);

    void SaveToXML(TXmlElement& aNode) const;
    // Raises EFilterError on an unknown class or a comparison without direction.
    void LoadFromXML(const TXmlElement& aNode);
    void SaveToStream(QDataStream& aStream) const;
    void LoadFromStream(QDataStream& aStream);
    // Replaces the filters by copies of aSource's, keeping this list's event.
    void Assign(const TFilterList& aSource);

private:
    // Loading in one pass: a later filter of a name replaces an earlier one,
    // whose place is emptied and closed up when the load ends.
    TFilterManager& AddLoaded(const QString& aName, QHash<QString, size_t>& aPlaces);
    void CloseUpReplaced();

    std::vector<std::unique_ptr<TFilterItem>> FFilterList;
    TGetValueIDEvent FOnGetValueId;
};

// The settings text of a filter list: its XML document in Base64 on one line.
namespace TFrameFilterHelper {

QString SaveFiltersToString(const TFilterList& aList);
// Replaces the list's content by what aText holds. A text that cannot be read
// leaves the list as it was and answers false with the reason in aError, so
// the caller keeps the stored text rather than saving a partial list over it.
bool LoadFiltersFromString(TFilterList& aList, const QString& aText, QString* aError = nullptr);

} // namespace TFrameFilterHelper
