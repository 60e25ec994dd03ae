#include "reports/ReportPrintClass.h"

namespace {

// The text of the field of that name among aFields (letter case ignored); null when none.
QVariant NamedText(const QString& aName, std::initializer_list<std::pair<const char*, const QString*>> aFields)
{
    for (const auto& [name, value] : aFields)
        if (aName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return *value;
    return {};
}

} // namespace

QVariant TPromptItem::Field(const QString& aName) const
{
    return NamedText(aName, {{"Prompt", &Prompt}, {"Value", &FValue}});
}

QVariant TGrid4ColumnItem::Field(const QString& aName) const
{
    return NamedText(aName, {{"Caption", &Caption}, {"Left2ClmHeader", &Left2ClmHeader}, {"Right2ClmHeader", &Right2ClmHeader},
                             {"Value1", &Value1}, {"Value2", &Value2}, {"Value3", &Value3}, {"Value4", &Value4}});
}

QVariant TTwoPromptColumnItem::Field(const QString& aName) const
{
    return NamedText(aName, {{"Prompt1", &Prompt1}, {"Value1", &Value1}, {"Prompt2", &Prompt2}, {"Value2", &Value2}});
}

QVariant TTwoDataColumnItem::Field(const QString& aName) const
{
    return NamedText(aName, {{"Prompt", &Prompt}, {"Value1", &Value1}, {"Value2", &Value2}});
}

TGrid4ColumnItem& TGrid4ColumnItems::Add(TGrid4ColumnRecType aRecType)
{
    return Append(std::make_unique<TGrid4ColumnItem>(aRecType));
}

TGrid4ColumnItem& TGrid4ColumnItems::Add(const QString& aCaption)
{
    TGrid4ColumnItem& item = Add(g4tCaption);
    item.Caption = aCaption;
    return item;
}

TGrid4ColumnItem& TGrid4ColumnItems::Add(const QString& aLeft2ClmHeader, const QString& aRight2ClmHeader)
{
    TGrid4ColumnItem& item = Add(g4t2ColumnHeaders);
    item.Left2ClmHeader = aLeft2ClmHeader;
    item.Right2ClmHeader = aRight2ClmHeader;
    return item;
}

TGrid4ColumnItem& TGrid4ColumnItems::Add(const QString& aHeader1, const QString& aHeader2, const QString& aHeader3,
                                         const QString& aHeader4)
{
    TGrid4ColumnItem& item = Add(g4tColumnHeader);
    item.Value1 = aHeader1;
    item.Value2 = aHeader2;
    item.Value3 = aHeader3;
    item.Value4 = aHeader4;
    return item;
}

TGrid4ColumnItem& TGrid4ColumnItems::Add(const QString& aCaption, const QString& aValue1, const QString& aValue2,
                                         const QString& aValue3, const QString& aValue4)
{
    return Add(g4tData, aCaption, aValue1, aValue2, aValue3, aValue4);
}

TGrid4ColumnItem& TGrid4ColumnItems::Add(TGrid4ColumnRecType aRecType, const QString& aValue1, const QString& aValue2,
                                         const QString& aValue3, const QString& aValue4, const QString& aValue5)
{
    TGrid4ColumnItem& item = Add(aRecType);
    item.Caption = aValue1;
    item.Value1 = aValue2;
    item.Value2 = aValue3;
    item.Value3 = aValue4;
    item.Value4 = aValue5;
    return item;
}

TTwoPromptColumnItem& TTwoPromptColumnItems::Add(TPromptRecType aRecType)
{
    return Append(std::make_unique<TTwoPromptColumnItem>(aRecType));
}

TTwoPromptColumnItem& TTwoPromptColumnItems::Add(const QString& aCaption)
{
    TTwoPromptColumnItem& item = Add(prtHeader);
    item.Prompt1 = aCaption;
    return item;
}

TTwoPromptColumnItem& TTwoPromptColumnItems::Add(const QString& aCaption1, const QString& aCaption2)
{
    TTwoPromptColumnItem& item = Add(prtSubHeader);
    item.Prompt1 = aCaption1;
    item.Prompt2 = aCaption2;
    return item;
}

TTwoPromptColumnItem& TTwoPromptColumnItems::Add(const QString& aPrompt1, const QString& aValue1, const QString& aPrompt2,
                                                 const QString& aValue2)
{
    TTwoPromptColumnItem& item = Add(prtPrompt);
    item.Prompt1 = aPrompt1;
    item.Value1 = aValue1;
    item.Prompt2 = aPrompt2;
    item.Value2 = aValue2;
    return item;
}

TTwoDataColumnItem& TTwoDataColumnItems::Add(TPromptRecType aRecType)
{
    return Append(std::make_unique<TTwoDataColumnItem>(aRecType));
}

TTwoDataColumnItem& TTwoDataColumnItems::Add(TPromptRecType aRecType, const QString& aCaption)
{
    TTwoDataColumnItem& item = Add(aRecType);
    item.Prompt = aCaption;
    return item;
}

TTwoDataColumnItem& TTwoDataColumnItems::Add(const QString& aCaption)
{
    return Add(prtHeader, aCaption);
}

TTwoDataColumnItem& TTwoDataColumnItems::Add(const QString& aPrompt, const QString& aValue1, const QString& aValue2)
{
    TTwoDataColumnItem& item = Add(prtPrompt, aPrompt);
    item.Value1 = aValue1;
    item.Value2 = aValue2;
    return item;
}

TTwoDataColumnItem& TTwoDataColumnItems::Add(const QString& aSubHeader1, const QString& aSubHeader2)
{
    TTwoDataColumnItem& item = Add(prtSubHeader);
    item.Value1 = aSubHeader1;
    item.Value2 = aSubHeader2;
    return item;
}
