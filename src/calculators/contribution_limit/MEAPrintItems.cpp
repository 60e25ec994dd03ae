#include "calculators/contribution_limit/MEAPrintItems.h"

TMEAPrintItem& TMEAPrintItems::Append(TMEAPrintItemRowType aType, const QString& aText, int aNumber,
                                      const QString& aValue)
{
    auto item = std::make_unique<TMEAPrintItem>();
    item->RowType = aType;
    item->Text = aText;
    item->Number = aNumber;
    item->Value = aValue;
    item->GroupID = GroupID;
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TMEAPrintItem& TMEAPrintItems::AddHeader(const QString& aText)
{
    return Append(TMEAPrintItemRowType::mpirtHeader, aText, 0, {});
}

TMEAPrintItem& TMEAPrintItems::AddSubHeader(const QString& aText)
{
    return Append(TMEAPrintItemRowType::mpirtSubHeader, aText, 0, {});
}

TMEAPrintItem& TMEAPrintItems::Add(const QString& aText, const QString& aValue)
{
    const int number = FItems.empty() ? 1 : FItems.back()->Number + 1;
    return Append(TMEAPrintItemRowType::mpirtLine, aText, number, aValue);
}

const TMEAPrintItem* TMEAPrintItems::Line(const QString& aSubHeader, int aNumber) const
{
    bool inSection = false;
    for (const auto& item : FItems) {
        if (item->RowType != TMEAPrintItemRowType::mpirtLine)
            inSection = item->RowType == TMEAPrintItemRowType::mpirtSubHeader && item->Text == aSubHeader;
        else if (inSection && item->Number == aNumber)
            return item.get();
    }
    return nullptr;
}
