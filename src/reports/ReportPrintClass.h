#pragma once

// Row lists that calculator reports print in order: each row a type that
// picks its look in the template (heading, prompt and value, column
// headers, ...) and texts already formatted. A report reads a list through
// a just-in-time pipeline, one record a row.

#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

enum TPromptRecType { prtHeader, prtSubHeader, prt3rdHeader, prt4thHeader, prtPrompt, prtGridHeader, prtNote };
enum TGrid4ColumnRecType {
    g4tCaption, g4t2ColumnHeaders, g4tColumnHeader, g4tData, g4tTotal, g4t2Clms, g4t3ClmHeaders, g4t3Clms,
    g4tMemo, g4tSubCaption, g4t3ClmHeader, g4t3ClmData
};

// "No" and "Yes".
inline const std::array<QString, 2> NoYesStr{QStringLiteral("No"), QStringLiteral("Yes")};

// An owning list of rows appended in print order.
template <class T> class TPrintRowList
{
public:
    int Count() const { return int(FItems.size()); }
    T& Items(int aIndex) const { return *FItems.at(std::size_t(aIndex)); }
    void Clear() { FItems.clear(); }
    // The field of a row for the report: null outside the list, "RecType"
    // the row type's number, the texts by name (letter case ignored).
    QVariant FieldValue(int aIndex, const QString& aField) const
    {
        if (aIndex < 0 || aIndex >= Count())
            return {};
        if (aField.compare(QLatin1String("RecType"), Qt::CaseInsensitive) == 0)
            return int(Items(aIndex).RecType());
        return Items(aIndex).Field(aField);
    }

protected:
    T& Append(std::unique_ptr<T> aItem)
    {
        FItems.push_back(std::move(aItem));
        return *FItems.back();
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

class TPromptItem
{
public:
    TPromptItem(TPromptRecType aRecType, QString aPrompt, QString aValue)
        : Prompt(std::move(aPrompt)), FRecType(aRecType), FValue(std::move(aValue)) {}
    TPromptRecType RecType() const { return FRecType; }
    const QString& Value() const { return FValue; }
    QVariant Field(const QString& aName) const;
    QString Prompt;

private:
    TPromptRecType FRecType;
    QString FValue;
};

class TPromptItems : public TPrintRowList<TPromptItem>
{
public:
    TPromptItem& AddHeader(const QString& aCaption) { return Make(prtHeader, aCaption, {}); }
    TPromptItem& AddSubHeader(const QString& aCaption, const QString& aValue) { return Make(prtSubHeader, aCaption, aValue); }
    TPromptItem& Add3rdHeader(const QString& aCaption) { return Make(prt3rdHeader, aCaption, {}); }
    TPromptItem& Add4thdHeader(const QString& aCaption, const QString& aValue) { return Make(prt4thHeader, aCaption, aValue); }
    TPromptItem& Add(const QString& aCaption, const QString& aValue) { return Make(prtPrompt, aCaption, aValue); }

private:
    TPromptItem& Make(TPromptRecType aType, const QString& aPrompt, const QString& aValue)
    {
        return Append(std::make_unique<TPromptItem>(aType, aPrompt, aValue));
    }
};

class TGrid4ColumnItem
{
public:
    explicit TGrid4ColumnItem(TGrid4ColumnRecType aRecType) : FRecType(aRecType) {}
    TGrid4ColumnRecType RecType() const { return FRecType; }
    void SetRecType(TGrid4ColumnRecType aValue) { FRecType = aValue; }
    QVariant Field(const QString& aName) const;
    QString Caption, Left2ClmHeader, Right2ClmHeader, Value1, Value2, Value3, Value4;

private:
    TGrid4ColumnRecType FRecType;
};

class TGrid4ColumnItems : public TPrintRowList<TGrid4ColumnItem>
{
public:
    TGrid4ColumnItem& Add(TGrid4ColumnRecType aRecType);
    TGrid4ColumnItem& Add(const QString& aCaption);
    TGrid4ColumnItem& Add(const QString& aLeft2ClmHeader, const QString& aRight2ClmHeader);
    TGrid4ColumnItem& Add(const QString& aHeader1, const QString& aHeader2, const QString& aHeader3, const QString& aHeader4);
    TGrid4ColumnItem& Add(const QString& aCaption, const QString& aValue1, const QString& aValue2, const QString& aValue3,
                          const QString& aValue4);
    // The first text is the caption.
    TGrid4ColumnItem& Add(TGrid4ColumnRecType aRecType, const QString& aValue1, const QString& aValue2,
                          const QString& aValue3, const QString& aValue4, const QString& aValue5);
};

class TTwoPromptColumnItem
{
public:
    explicit TTwoPromptColumnItem(TPromptRecType aRecType) : FRecType(aRecType) {}
    TPromptRecType RecType() const { return FRecType; }
    QVariant Field(const QString& aName) const;
    QString Prompt1, Value1, Prompt2, Value2;

private:
    TPromptRecType FRecType;
};

class TTwoPromptColumnItems : public TPrintRowList<TTwoPromptColumnItem>
{
public:
    TTwoPromptColumnItem& Add(TPromptRecType aRecType);
    TTwoPromptColumnItem& Add(const QString& aCaption);
    TTwoPromptColumnItem& Add(const QString& aCaption1, const QString& aCaption2);
    TTwoPromptColumnItem& Add(const QString& aPrompt1, const QString& aValue1, const QString& aPrompt2, const QString& aValue2);
};

class TTwoDataColumnItem
{
public:
    explicit TTwoDataColumnItem(TPromptRecType aRecType) : FRecType(aRecType) {}
    TPromptRecType RecType() const { return FRecType; }
    void SetRecType(TPromptRecType aValue) { FRecType = aValue; }
    QVariant Field(const QString& aName) const;
    QString Prompt, Value1, Value2;

private:
    TPromptRecType FRecType;
};

class TTwoDataColumnItems : public TPrintRowList<TTwoDataColumnItem>
{
public:
    TTwoDataColumnItem& Add(TPromptRecType aRecType);
    TTwoDataColumnItem& Add(TPromptRecType aRecType, const QString& aCaption);
    TTwoDataColumnItem& Add(const QString& aCaption);
    TTwoDataColumnItem& Add(const QString& aPrompt, const QString& aValue1, const QString& aValue2);
    // A sub-heading row: the two values, no prompt.
    TTwoDataColumnItem& Add(const QString& aSubHeader1, const QString& aSubHeader2);
};
