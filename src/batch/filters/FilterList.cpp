#include "batch/filters/FilterList.h"

#include "batch/filters/FilterXml.h"

#include <QDataStream>
#include <QRegularExpression>

void TFilterList::Clear() { FFilterList.clear(); }

TFilterManager& TFilterList::AddFilter(const QString& aName)
{
    DeleteFilter(aName);
    FFilterList.push_back(std::make_unique<TFilterItem>(aName));
    TFilterManager& m = FFilterList.back()->FilterManager;
    m.OnGetValueId = FOnGetValueId;
    return m;
}

TFilterManager& TFilterList::AddLoaded(const QString& aName, QHash<QString, size_t>& aPlaces)
{
    const auto place = aPlaces.find(aName);
    if (place != aPlaces.end())
        FFilterList[*place].reset();
    aPlaces.insert(aName, FFilterList.size());
    FFilterList.push_back(std::make_unique<TFilterItem>(aName));
    TFilterManager& m = FFilterList.back()->FilterManager;
    m.OnGetValueId = FOnGetValueId;
    return m;
}

void TFilterList::CloseUpReplaced()
{
    std::erase(FFilterList, nullptr);
}

void TFilterList::DeleteFilter(const QString& aName)
{
    for (auto it = FFilterList.begin(); it != FFilterList.end(); ++it)
        if ((*it)->Name == aName) {
            FFilterList.erase(it);
            return;
        }
}

TFilterManager* TFilterList::FilterByName(const QString& aName) const
{
    for (const auto& item : FFilterList)
        if (item->Name == aName)
            return &item->FilterManager;
    return nullptr;
}

QStringList TFilterList::Names() const
{
    QStringList out;
    for (const auto& item : FFilterList)
        out << item->Name;
    return out;
}

void TFilterList::Rename(const TFilterManager& aManager, const QString& aNewName)
{
    for (const auto& item : FFilterList)
        if (&item->FilterManager == &aManager) {
            item->Name = aNewName;
            return;
        }
}

void TFilterList::Rename(const QString& aName, const QString& aNewName)
{
    for (const auto& item : FFilterList)
        if (item->Name == aName) {
            item->Name = aNewName;
            return;
        }
}

void TFilterList::SetOnGetValueId(TGetValueIDEvent aEvent)
{
    FOnGetValueId = std::move(aEvent);
    for (const auto& item : FFilterList)
        item->FilterManager.OnGetValueId = FOnGetValueId;
}

void TFilterList::SaveToXML(TXmlElement& aNode) const
{
    TXmlElement& list = aNode.AddChild(QStringLiteral("NamedFilters"));
    for (const auto& item : FFilterList) {
        TXmlElement& e = list.AddChild(QStringLiteral("NamedFilter"));
        e.SetAttr(QStringLiteral("Name"), item->Name);
        item->FilterManager.SaveToXml(e);
    }
}

void TFilterList::LoadFromXML(const TXmlElement& aNode)
{
    Clear();
    const TXmlElement* list = aNode.FirstChild(QStringLiteral("NamedFilters"));
    if (!list)
        list = &aNode;
    QHash<QString, size_t> places;
    try {
        for (const auto& e : list->Children) {
            if (e->Name != QLatin1String("NamedFilter"))
                continue;
            AddLoaded(e->Attr(QStringLiteral("Name")), places).LoadFromXml(*e);
        }
    } catch (...) {
        CloseUpReplaced();
        throw;
    }
    CloseUpReplaced();
}

void TFilterList::SaveToStream(QDataStream& aStream) const
{
    aStream << static_cast<qint32>(FFilterList.size());
    for (const auto& item : FFilterList) {
        WriteFilterText(aStream, item->Name);
        item->FilterManager.SaveToStream(aStream);
    }
}

void TFilterList::LoadFromStream(QDataStream& aStream)
{
    Clear();
    qint32 count = 0;
    aStream >> count;
    QHash<QString, size_t> places;
    try {
        for (qint32 i = 0; i < count && aStream.status() == QDataStream::Ok && !aStream.atEnd(); ++i) {
            const QString name = ReadFilterText(aStream);
            AddLoaded(name, places).LoadFromStream(aStream);
        }
    } catch (...) {
        CloseUpReplaced();
        throw;
    }
    CloseUpReplaced();
}

void TFilterList::Assign(const TFilterList& aSource)
{
    Clear();
    QHash<QString, size_t> places;
    for (const auto& item : aSource.FFilterList) {
        // Moving trees between lists goes through the XML form, which every node writes.
        TXmlElement holder;
        holder.Name = QStringLiteral("NamedFilter");
        item->FilterManager.SaveToXml(holder);
        TFilterManager& m = AddLoaded(item->Name, places);
        m.LoadFromXml(holder);
        m.FilterType = item->FilterManager.FilterType;
    }
    CloseUpReplaced();
}

namespace TFrameFilterHelper {

QString SaveFiltersToString(const TFilterList& aList)
{
    TXmlElement root;
    root.Name = QStringLiteral("root");
    aList.SaveToXML(root);
    // Base64 of one line: the settings text keeps no line break.
    return QString::fromLatin1(FilterXml::Write(root).toBase64());
}

bool LoadFiltersFromString(TFilterList& aList, const QString& aText, QString* aError)
{
    const auto fail = [aError](const QString& aWhy) {
        if (aError)
            *aError = aWhy;
        return false;
    };
    const QString text = aText.trimmed();
    if (text.isEmpty()) {
        aList.Clear();
        return true;
    }
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/\\r\\n]*={0,2}$"));
    if (!base64.match(text).hasMatch())
        return fail(QStringLiteral("The stored participant filters are not Base64 text."));
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return fail(QStringLiteral("The stored participant filters are not Base64 text."));
    QString why;
    const auto root = FilterXml::Parse(*decoded, why);
    if (!root)
        return fail(QStringLiteral("The stored participant filters are no readable XML: %1").arg(why));
    TFilterList read;
    read.SetOnGetValueId(aList.OnGetValueId());
    try {
        read.LoadFromXML(*root);
    } catch (const EFilterError& e) {
        return fail(e.Message());
    }
    aList.Assign(read);
    return true;
}

} // namespace TFrameFilterHelper
