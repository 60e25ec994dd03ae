#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

enum class TImportFieldType { String, Memo, Currency, Float, Integer, Boolean, Date };

// One field of the import record. Tag: 1 "Required", 2 "Calculation",
// 3 "Information".
struct TImportFieldDef
{
    QString Name;
    QString Label; // empty: the name is shown
    TImportFieldType Type = TImportFieldType::String;
    int Tag = 2;
    int Size = 20; // characters of a string field
    bool Federal = false;
    QString DisplayFormat;
    bool LocalTax = false;
    bool Visible = true;

    QString DisplayLabel() const { return Label.isEmpty() ? Name : Label; }
    bool IsNumeric() const
    {
        return Type == TImportFieldType::Currency || Type == TImportFieldType::Float ||
               Type == TImportFieldType::Integer;
    }
};

// The most a money field holds: money is kept to four places in 64 bits.
inline constexpr double ImportMaxMoney = 922337203685477.0;

// The fields every import record has, in record order.
const std::vector<TImportFieldDef>& ImportFieldDefs();

// The suffix of a local tax's field name.
inline QString LocalTaxFieldSuffix() { return QStringLiteral(" [Local Tax]"); }

// The import record: one row per client to import, each value null or of its
// field's type.
class TImportRecord
{
public:
    // Federal fields are visible only with the federal import switched on.
    explicit TImportRecord(bool aFederalVisible);

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    const TImportFieldDef& Field(int aIndex) const { return FFields.at(static_cast<size_t>(aIndex)); }
    // Any letter case; -1 when the record has no such field.
    int FieldIndex(const QString& aName) const;
    const TImportFieldDef* FindField(const QString& aName) const;

    // One float field per local tax that prompts, named after the tax.
    void SetLocalTaxFields(const QStringList& aTaxNames);

    void Reset() { FRows.clear(); }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    int AppendRow();
    void DeleteRow(int aRow) { FRows.erase(FRows.begin() + aRow); }
    const QVariant& Value(int aRow, int aField) const;
    QVariant Value(int aRow, const QString& aName) const;
    void SetValue(int aRow, int aField, const QVariant& aValue);

private:
    std::vector<TImportFieldDef> FFields;
    std::vector<std::vector<QVariant>> FRows;
};
