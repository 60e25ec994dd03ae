#include "batch/filters/FilterModel.h"

#include "batch/filters/FilterConditions.h"
#include "batch/filters/FilterXml.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>

// --- stream texts -------------------------------------------------------------------

void WriteFilterText(QDataStream& aStream, const QString& aText)
{
    // UTF-8 rather than a single-byte code page, so a copy keeps every name.
    const QByteArray bytes = aText.toUtf8();
    aStream << static_cast<qint32>(bytes.size());
    aStream.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
}

QString ReadFilterText(QDataStream& aStream)
{
    qint32 count = 0;
    aStream >> count;
    if (aStream.status() != QDataStream::Ok)
        throw EFilterError(QStringLiteral("Filter stream ends early"));
    if (count <= 0)
        return {};
    const qint64 left = aStream.device() ? aStream.device()->bytesAvailable() : 0;
    if (count > left)
        throw EFilterError(QStringLiteral("Filter stream ends early"));
    QByteArray bytes(count, Qt::Uninitialized);
    aStream.readRawData(bytes.data(), count);
    return QString::fromUtf8(bytes);
}

namespace {

quint8 ReadByte(QDataStream& aStream)
{
    quint8 b = 0;
    aStream >> b;
    if (aStream.status() != QDataStream::Ok)
        throw EFilterError(QStringLiteral("Filter stream ends early"));
    return b;
}

qint32 ReadInt(QDataStream& aStream)
{
    qint32 v = 0;
    aStream >> v;
    if (aStream.status() != QDataStream::Ok)
        throw EFilterError(QStringLiteral("Filter stream ends early"));
    return v;
}

bool SameValue(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a.toString() == b.toString();
}

} // namespace

// --- TBaseFilter ----------------------------------------------------------------------

int TBaseFilter::GetValueId()
{
    if (!FIDSet)
        FValueID = FOwner ? FOwner->DoGetValueID(FilterName(), FValue) : 0;
    return FValueID;
}

void TBaseFilter::SetValueId(int aValue)
{
    FValueID = aValue;
    FIDSet = aValue != 0;
}

bool TBaseFilter::Result(const TClientPersonPay&) { return true; }

QString TBaseFilter::FilterText()
{
    if (!HasValue())
        return {};
    return (FNegate ? QStringLiteral("not ") : QString()) + FValue.toString();
}

bool TBaseFilter::Equal(TBaseFilter& aOther)
{
    return FNegate == aOther.FNegate && FValueID == aOther.FValueID && SameValue(FValue, aOther.FValue);
}

void TBaseFilter::SaveToStream(QDataStream& aStream)
{
    aStream << static_cast<quint8>(FNegate ? 1 : 0) << static_cast<qint32>(FValueID);
    WriteFilterText(aStream, FValue.toString());
}

void TBaseFilter::LoadFromStream(QDataStream& aStream)
{
    FNegate = ReadByte(aStream) == 1;
    FValueID = ReadInt(aStream);
    FIDSet = false;
    FValue = ReadFilterText(aStream);
}

void TBaseFilter::SaveToXml(TXmlElement& aElement)
{
    aElement.SetAttr(QStringLiteral("Negate"), FNegate ? QStringLiteral("true") : QStringLiteral("false"));
    aElement.SetAttr(QStringLiteral("Value"), FValue.toString());
    aElement.SetAttr(QStringLiteral("ValueId"), QString::number(FValueID));
}

void TBaseFilter::LoadFromXml(const TXmlElement& aElement)
{
    FNegate = aElement.Attr(QStringLiteral("Negate")) == QLatin1String("true");
    FValue = aElement.HasAttr(QStringLiteral("Value")) ? QVariant(aElement.Attr(QStringLiteral("Value"))) : QVariant();
    if (aElement.HasAttr(QStringLiteral("ValueId")))
        FValueID = aElement.Attr(QStringLiteral("ValueId")).toInt();
    FIDSet = false;
}

// --- TFilterCollection -------------------------------------------------------------------

void TFilterCollection::RemoveFilter(TBaseFilter* aFilter)
{
    Filters.erase(std::remove(Filters.begin(), Filters.end(), aFilter), Filters.end());
}

bool TFilterCollection::HoldsEqualOf(TFilterCollection& aOther)
{
    for (TBaseFilter* mine : Filters) {
        const bool found = std::any_of(aOther.Filters.begin(), aOther.Filters.end(),
                                       [mine](TBaseFilter* theirs) { return mine->Equal(*theirs); });
        if (!found)
            return false;
    }
    return true;
}

bool TFilterCollection::Equal(TBaseFilter& aOther)
{
    auto* other = dynamic_cast<TFilterCollection*>(&aOther);
    // Both ways: a collection that only holds a part of the other is not equal.
    return other && HoldsEqualOf(*other) && other->HoldsEqualOf(*this);
}

void TFilterCollection::SaveToStream(QDataStream& aStream)
{
    TBaseFilter::SaveToStream(aStream);
    aStream << static_cast<qint32>(Filters.size());
    for (TBaseFilter* child : Filters) {
        WriteFilterText(aStream, child->ClassName());
        child->SaveToStream(aStream);
    }
}

void TFilterCollection::LoadFromStream(QDataStream& aStream)
{
    TBaseFilter::LoadFromStream(aStream);
    const qint32 count = ReadInt(aStream);
    if (count < 0 || (aStream.device() && count > aStream.device()->bytesAvailable()))
        throw EFilterError(QStringLiteral("Filter stream ends early"));
    Filters.clear();
    for (qint32 i = 0; i < count; ++i) {
        auto child = TFilterRegistry::Instance().CreateChecked(ReadFilterText(aStream));
        child->LoadFromStream(aStream);
        Filters.push_back(child.get());
        LoadedChildren.push_back(std::move(child));
    }
}

void TFilterCollection::SaveToXml(TXmlElement& aElement)
{
    TBaseFilter::SaveToXml(aElement);
    TXmlElement& list = aElement.AddChild(QStringLiteral("Filters"));
    for (TBaseFilter* child : Filters) {
        TXmlElement& e = list.AddChild(QStringLiteral("Filter"));
        e.SetAttr(QStringLiteral("Class"), child->ClassName());
        child->SaveToXml(e);
    }
}

void TFilterCollection::LoadFromXml(const TXmlElement& aElement)
{
    TBaseFilter::LoadFromXml(aElement);
    Filters.clear();
    const TXmlElement* list = aElement.FirstChild(QStringLiteral("Filters"));
    if (!list)
        return;
    for (const auto& e : list->Children) {
        if (e->Name != QLatin1String("Filter"))
            continue;
        auto child = TFilterRegistry::Instance().CreateChecked(e->Attr(QStringLiteral("Class")));
        child->LoadFromXml(*e);
        Filters.push_back(child.get());
        LoadedChildren.push_back(std::move(child));
    }
}

// --- TAndOrFilter ------------------------------------------------------------------------

bool TAndOrFilter::Result(const TClientPersonPay& aCandidate)
{
    const bool isOr = FuncType == ftOr;
    for (TBaseFilter* child : Filters)
        if (child->Result(aCandidate) == isOr)
            return isOr != FNegate;
    return !isOr != FNegate;
}

QString TAndOrFilter::FilterText()
{
    if (Filters.empty())
        return {};
    const QString joiner = FuncType == ftOr ? QStringLiteral(" or ") : QStringLiteral(" and ");
    QString text = FNegate ? QStringLiteral("not ( ") : QString();
    text += Filters.front()->FilterText();
    if (Filters.size() > 1) {
        text.prepend(QStringLiteral("( "));
        for (size_t i = 1; i + 1 < Filters.size(); ++i)
            text += joiner + Filters[i]->FilterText();
        text += joiner + Filters.back()->FilterText() + QStringLiteral(" )");
    }
    if (FNegate)
        text += QStringLiteral(" )");
    return text;
}

bool TAndOrFilter::Equal(TBaseFilter& aOther)
{
    auto* other = dynamic_cast<TAndOrFilter*>(&aOther);
    return other && other->FuncType == FuncType && TFilterCollection::Equal(aOther);
}

void TAndOrFilter::SaveToStream(QDataStream& aStream)
{
    TFilterCollection::SaveToStream(aStream);
    aStream << static_cast<quint8>(FuncType == ftOr ? 1 : 0);
}

void TAndOrFilter::LoadFromStream(QDataStream& aStream)
{
    TFilterCollection::LoadFromStream(aStream);
    FuncType = ReadByte(aStream) == 1 ? ftOr : ftAnd;
}

void TAndOrFilter::SaveToXml(TXmlElement& aElement)
{
    TFilterCollection::SaveToXml(aElement);
    aElement.SetAttr(QStringLiteral("Type"), FuncType == ftAnd ? QStringLiteral("And") : QStringLiteral("Or"));
}

void TAndOrFilter::LoadFromXml(const TXmlElement& aElement)
{
    TFilterCollection::LoadFromXml(aElement);
    // Any letter case reads as And; an edited "and" must not turn the group into Or.
    FuncType = aElement.Attr(QStringLiteral("Type")).compare(QLatin1String("And"), Qt::CaseInsensitive) == 0 ? ftAnd
                                                                                                              : ftOr;
}

// --- TFilterRegistry -----------------------------------------------------------------------

TFilterRegistry::TFilterRegistry()
{
    RegisterFilter(TAndOrFilter::StaticClassName(), [] { return std::make_unique<TAndOrFilter>(); });
    RegisterFilterConditions(*this);
}

TFilterRegistry& TFilterRegistry::Instance()
{
    static TFilterRegistry registry;
    return registry;
}

void TFilterRegistry::RegisterFilter(const QString& aClassName, TFactory aFactory)
{
    FFilters.emplace_back(aClassName, std::move(aFactory));
}

std::unique_ptr<TBaseFilter> TFilterRegistry::Create(const QString& aClassName) const
{
    for (const auto& [name, factory] : FFilters)
        if (name == aClassName)
            return factory();
    return nullptr;
}

std::unique_ptr<TBaseFilter> TFilterRegistry::CreateChecked(const QString& aClassName) const
{
    auto node = Create(aClassName);
    if (!node)
        throw EFilterError(QStringLiteral("Unknown filter class ") + aClassName);
    return node;
}

QStringList TFilterRegistry::Names() const
{
    QStringList out;
    for (const auto& f : FFilters)
        out << f.first;
    return out;
}

// --- TFilterManager ------------------------------------------------------------------------

void TFilterManager::Clear()
{
    RootFilter = nullptr;
    FFilters.clear();
}

bool TFilterManager::Result(const TClientPersonPay& aCandidate)
{
    return RootFilter ? RootFilter->Result(aCandidate) : true;
}

QString TFilterManager::FilterText()
{
    return RootFilter ? RootFilter->FilterText() : QStringLiteral("none");
}

bool TFilterManager::Owns(const TBaseFilter* aNode) const
{
    return std::any_of(FFilters.begin(), FFilters.end(), [aNode](const auto& f) { return f.get() == aNode; });
}

void TFilterManager::AddFilter(std::unique_ptr<TBaseFilter> aLeaf, TBaseFilter* aNode)
{
    InsertFilter(aLeaf.get(), aNode);
    OwnFilter(std::move(aLeaf));
}

TBaseFilter* TFilterManager::AddFilter(std::unique_ptr<TBaseFilter> aLeaf, TBaseFilter* aNode, TFuncType aType)
{
    InsertFilter(aLeaf.get(), aNode, aType);
    return OwnFilter(std::move(aLeaf));
}

void TFilterManager::InsertFilter(TBaseFilter* aLeaf, TBaseFilter* aNode)
{
    if (auto* group = dynamic_cast<TAndOrFilter*>(aNode)) {
        group->AddFilter(aLeaf);
        return;
    }
    if (aNode)
        if (TFilterCollection* parent = FindParentFilter(aNode)) {
            parent->AddFilter(aLeaf);
            return;
        }
    if (!RootFilter) {
        RootFilter = aLeaf;
        return;
    }
    if (auto* root = dynamic_cast<TAndOrFilter*>(RootFilter)) {
        root->AddFilter(aLeaf);
        return;
    }
    TAndOrFilter* group = CreateAndOrFilter(ftAnd);
    group->AddFilter(RootFilter);
    group->AddFilter(aLeaf);
    RootFilter = group;
}

void TFilterManager::InsertFilter(TBaseFilter* aLeaf, TBaseFilter* aNode, TFuncType aType)
{
    TFilterCollection* parent = aNode ? FindParentFilter(aNode) : nullptr;
    auto* parentGroup = dynamic_cast<TAndOrFilter*>(parent);
    if (auto* group = dynamic_cast<TAndOrFilter*>(aNode)) {
        if (group->FuncType == aType) {
            group->AddFilter(aLeaf);
        } else if (parentGroup && parentGroup->FuncType == aType) {
            parentGroup->AddFilter(aLeaf);
        } else {
            TAndOrFilter* made = CreateAndOrFilter(aType);
            made->AddFilter(aLeaf);
            made->AddFilter(aNode);
            if (!parent) {
                RootFilter = made;
            } else {
                parent->RemoveFilter(aNode);
                parent->AddFilter(made);
            }
        }
        return;
    }
    if (!parent) {
        if (!RootFilter) {
            RootFilter = aLeaf;
        } else if (dynamic_cast<TAndOrFilter*>(RootFilter)) {
            InsertFilter(aLeaf, RootFilter, aType);
        } else {
            TAndOrFilter* made = CreateAndOrFilter(aType);
            made->AddFilter(RootFilter);
            made->AddFilter(aLeaf);
            RootFilter = made;
        }
        return;
    }
    if (parentGroup && parentGroup->FuncType == aType) {
        parentGroup->AddFilter(aLeaf);
        return;
    }
    TAndOrFilter* made = CreateAndOrFilter(aType);
    made->AddFilter(aNode);
    made->AddFilter(aLeaf);
    parent->RemoveFilter(aNode);
    parent->AddFilter(made);
}

TAndOrFilter* TFilterManager::CreateAndOrFilter(TFuncType aType)
{
    auto group = std::make_unique<TAndOrFilter>();
    group->FuncType = aType;
    group->SetOwner(this);
    TAndOrFilter* raw = group.get();
    FFilters.push_back(std::move(group));
    return raw;
}

void TFilterManager::Unown(TBaseFilter* aNode)
{
    FFilters.erase(std::remove_if(FFilters.begin(), FFilters.end(), [aNode](const auto& f) { return f.get() == aNode; }),
                   FFilters.end());
}

void TFilterManager::DeleteFilter(TBaseFilter* aNode)
{
    if (!aNode)
        return;
    if (TFilterCollection* parent = FindParentFilter(aNode))
        parent->RemoveFilter(aNode);
    if (aNode == RootFilter)
        RootFilter = nullptr;
    Unown(aNode);
}

void TFilterManager::RemoveFilter(TBaseFilter* aLeaf, TBaseFilter* aNode)
{
    if (!Contains(aNode, aLeaf))
        return;
    if (TFilterCollection* parent = GetParentFilter(aNode, aLeaf))
        parent->RemoveFilter(aLeaf);
}

TFilterCollection* TFilterManager::FindParentFilter(TBaseFilter* aNode) const
{
    if (!aNode || aNode == RootFilter)
        return nullptr;
    return GetParentFilter(RootFilter, aNode);
}

TFilterCollection* TFilterManager::GetParentFilter(TBaseFilter* aBase, TBaseFilter* aNode)
{
    auto* base = dynamic_cast<TFilterCollection*>(aBase);
    if (!base || !Contains(base, aNode))
        return nullptr;
    if (IsChild(base, aNode))
        return base;
    for (TBaseFilter* child : base->Filters)
        if (Contains(child, aNode))
            return GetParentFilter(child, aNode);
    return nullptr;
}

int TFilterManager::ChildIndex(TBaseFilter* aBase, TBaseFilter* aNode)
{
    auto* base = dynamic_cast<TFilterCollection*>(aBase);
    if (!base)
        return -1;
    const auto it = std::find(base->Filters.begin(), base->Filters.end(), aNode);
    return it == base->Filters.end() ? -1 : static_cast<int>(it - base->Filters.begin());
}

bool TFilterManager::Contains(TBaseFilter* aBase, TBaseFilter* aNode)
{
    auto* base = dynamic_cast<TFilterCollection*>(aBase);
    if (!base)
        return false;
    return std::any_of(base->Filters.begin(), base->Filters.end(),
                       [aNode](TBaseFilter* child) { return child == aNode || Contains(child, aNode); });
}

TBaseFilter* TFilterManager::OwnFilter(std::unique_ptr<TBaseFilter> aNode)
{
    TBaseFilter* raw = aNode.get();
    if (!Owns(raw))
        FFilters.push_back(std::move(aNode));
    OwnFilter(raw);
    return raw;
}

void TFilterManager::OwnFilter(TBaseFilter* aNode)
{
    if (!aNode)
        return;
    aNode->SetOwner(this);
    if (auto* group = dynamic_cast<TFilterCollection*>(aNode)) {
        for (auto& loaded : group->LoadedChildren)
            FFilters.push_back(std::move(loaded));
        group->LoadedChildren.clear();
        for (TBaseFilter* child : group->Filters)
            OwnFilter(child);
    }
}

std::unique_ptr<TFilterManager> TFilterManager::Clone()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        SaveToStream(out);
    }
    auto copy = std::make_unique<TFilterManager>();
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    copy->LoadFromStream(in);
    return copy;
}

bool TFilterManager::Equal(TFilterManager& aOther)
{
    if (!RootFilter || !aOther.RootFilter)
        return !RootFilter && !aOther.RootFilter;
    return RootFilter->Equal(*aOther.RootFilter);
}

int TFilterManager::DoGetValueID(const QString& aName, QVariant& aValue) const
{
    return OnGetValueId ? OnGetValueId(aName, aValue) : 0;
}

void TFilterManager::SaveToStream(QDataStream& aStream)
{
    if (!RootFilter)
        return;
    WriteFilterText(aStream, RootFilter->ClassName());
    RootFilter->SaveToStream(aStream);
    aStream << static_cast<quint8>(FilterType);
}

void TFilterManager::LoadFromStream(QDataStream& aStream)
{
    if (aStream.atEnd())
        return;
    auto root = TFilterRegistry::Instance().CreateChecked(ReadFilterText(aStream));
    root->LoadFromStream(aStream);
    FilterType = ftAdvanced;
    if (!aStream.atEnd())
        FilterType = ReadByte(aStream) == 1 ? ftSimple : ftAdvanced;
    Clear();
    RootFilter = OwnFilter(std::move(root));
}

void TFilterManager::SaveToXml(TXmlElement& aParent)
{
    if (!RootFilter)
        return;
    TXmlElement& e = aParent.AddChild(QStringLiteral("Filter"));
    e.SetAttr(QStringLiteral("Class"), RootFilter->ClassName());
    e.SetAttr(QStringLiteral("FilterType"), QString::number(FilterType));
    RootFilter->SaveToXml(e);
}

void TFilterManager::LoadFromXml(const TXmlElement& aParent)
{
    const TXmlElement* e = aParent.FirstChild(QStringLiteral("Filter"));
    if (!e)
        return;
    auto root = TFilterRegistry::Instance().CreateChecked(e->Attr(QStringLiteral("Class")));
    root->LoadFromXml(*e);
    Clear();
    if (e->HasAttr(QStringLiteral("FilterType")))
        FilterType = e->Attr(QStringLiteral("FilterType")).toInt() == 1 ? ftSimple : ftAdvanced;
    RootFilter = OwnFilter(std::move(root));
}
