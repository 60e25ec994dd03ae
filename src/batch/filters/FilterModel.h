#pragma once

#include "foundation/types/Exceptions.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TClientPersonPay;
class TFilterManager;
class QDataStream;
struct TXmlElement;

// A stored filter that cannot be read ("Unknown filter class TFoo").
ZARQ_DECLARE_EXCEPTION(EFilterError, Exception)

// Resolves the id of a leaf's value (an employer's name to its id); 0 for none.
using TGetValueIDEvent = std::function<int(const QString& aName, QVariant& aValue)>;

enum TFuncType : int { ftAnd = 0, ftOr = 1 };
enum TFilterType : int { ftAdvanced = 0, ftSimple = 1 };

// One node of a participant filter tree. The tree's manager owns every node.
class TBaseFilter
{
public:
    virtual ~TBaseFilter() = default;

    // The class name stored with a node, letter for letter.
    virtual QString ClassName() const = 0;

    TFilterManager* Owner() const { return FOwner; }
    void SetOwner(TFilterManager* aOwner) { FOwner = aOwner; }
    bool Negate() const { return FNegate; }
    void SetNegate(bool aValue) { FNegate = aValue; }
    const QVariant& Value() const { return FValue; }
    void SetValue(const QVariant& aValue) { FValue = aValue; }
    // Asks the owner's resolver unless the id was set explicitly.
    virtual int GetValueId();
    // 0 leaves the id to the resolver.
    virtual void SetValueId(int aValue);
    int StoredValueId() const { return FValueID; }

    virtual QString FilterName() const { return {}; }
    virtual bool Result(const TClientPersonPay& aCandidate);
    virtual QString FilterText();
    virtual bool Equal(TBaseFilter& aOther);

    virtual void SaveToStream(QDataStream& aStream);
    virtual void LoadFromStream(QDataStream& aStream);
    virtual void SaveToXml(TXmlElement& aElement);
    virtual void LoadFromXml(const TXmlElement& aElement);

protected:
    // Texts are empty for a null or empty value.
    bool HasValue() const { return FValue.isValid() && !FValue.isNull() && !FValue.toString().isEmpty(); }

    TFilterManager* FOwner = nullptr;
    bool FNegate = false;
    int FValueID = 0;
    QVariant FValue;
    bool FIDSet = false;
};

// A node with children; the list references them, the manager owns them.
class TFilterCollection : public TBaseFilter
{
public:
    std::vector<TBaseFilter*> Filters;

    void AddFilter(TBaseFilter* aFilter) { Filters.push_back(aFilter); }
    void RemoveFilter(TBaseFilter* aFilter);
    // Each collection holds an equal child for every child of the other.
    bool Equal(TBaseFilter& aOther) override;
    void SaveToStream(QDataStream& aStream) override;
    void LoadFromStream(QDataStream& aStream) override;
    void SaveToXml(TXmlElement& aElement) override;
    void LoadFromXml(const TXmlElement& aElement) override;

    // Children read from a stored form, until the manager takes them in.
    std::vector<std::unique_ptr<TBaseFilter>> LoadedChildren;

private:
    bool HoldsEqualOf(TFilterCollection& aOther);
};

class TAndOrFilter : public TFilterCollection
{
public:
    static QString StaticClassName() { return QStringLiteral("TAndOrFilter"); }
    QString ClassName() const override { return StaticClassName(); }

    TFuncType FuncType = ftAnd;

    bool Result(const TClientPersonPay& aCandidate) override;
    QString FilterText() override;
    bool Equal(TBaseFilter& aOther) override;
    void SaveToStream(QDataStream& aStream) override;
    void LoadFromStream(QDataStream& aStream) override;
    void SaveToXml(TXmlElement& aElement) override;
    void LoadFromXml(const TXmlElement& aElement) override;
};

// The registered node classes, found by their stored names (case-sensitive).
class TFilterRegistry
{
public:
    using TFactory = std::function<std::unique_ptr<TBaseFilter>()>;
    static TFilterRegistry& Instance();
    void RegisterFilter(const QString& aClassName, TFactory aFactory);
    // Null when the name is not registered.
    std::unique_ptr<TBaseFilter> Create(const QString& aClassName) const;
    // Raises EFilterError "Unknown filter class <name>".
    std::unique_ptr<TBaseFilter> CreateChecked(const QString& aClassName) const;
    QStringList Names() const;

private:
    TFilterRegistry();
    std::vector<std::pair<QString, TFactory>> FFilters;
};

// One participant filter tree; an empty tree passes everyone.
class TFilterManager
{
public:
    TFilterManager() = default;
    ~TFilterManager() = default;
    TFilterManager(const TFilterManager&) = delete;
    TFilterManager& operator=(const TFilterManager&) = delete;

    TGetValueIDEvent OnGetValueId;
    TFilterType FilterType = ftAdvanced;
    TBaseFilter* RootFilter = nullptr;

    void Clear();
    bool Result(const TClientPersonPay& aCandidate);
    QString FilterText();
    int Count() const { return static_cast<int>(FFilters.size()); }

    // Places aLeaf relative to aNode and takes it into the tree.
    void AddFilter(std::unique_ptr<TBaseFilter> aLeaf, TBaseFilter* aNode);
    TBaseFilter* AddFilter(std::unique_ptr<TBaseFilter> aLeaf, TBaseFilter* aNode, TFuncType aType);
    void InsertFilter(TBaseFilter* aLeaf, TBaseFilter* aNode);
    void InsertFilter(TBaseFilter* aLeaf, TBaseFilter* aNode, TFuncType aType);
    TAndOrFilter* CreateAndOrFilter(TFuncType aType);
    void DeleteFilter(TBaseFilter* aNode);
    void RemoveFilter(TBaseFilter* aLeaf, TBaseFilter* aNode);
    TFilterCollection* FindParentFilter(TBaseFilter* aNode) const;
    static TFilterCollection* GetParentFilter(TBaseFilter* aBase, TBaseFilter* aNode);
    static int ChildIndex(TBaseFilter* aBase, TBaseFilter* aNode);
    static bool IsChild(TBaseFilter* aBase, TBaseFilter* aNode) { return ChildIndex(aBase, aNode) >= 0; }
    static bool Contains(TBaseFilter* aBase, TBaseFilter* aNode);
    // Takes a node (and a group's children) into the owning list.
    TBaseFilter* OwnFilter(std::unique_ptr<TBaseFilter> aNode);
    void OwnFilter(TBaseFilter* aNode);
    std::unique_ptr<TFilterManager> Clone();
    bool Equal(TFilterManager& aOther);
    int DoGetValueID(const QString& aName, QVariant& aValue) const;

    void SaveToStream(QDataStream& aStream);
    void LoadFromStream(QDataStream& aStream);
    void SaveToXml(TXmlElement& aParent);
    void LoadFromXml(const TXmlElement& aParent);

private:
    bool Owns(const TBaseFilter* aNode) const;
    void Unown(TBaseFilter* aNode);
    std::vector<std::unique_ptr<TBaseFilter>> FFilters;
};

// The stream form's text: a 32-bit count and UTF-8 bytes.
void WriteFilterText(QDataStream& aStream, const QString& aText);
QString ReadFilterText(QDataStream& aStream);
