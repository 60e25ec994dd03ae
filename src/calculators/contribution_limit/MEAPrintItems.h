#pragma once

// Numbered worksheet lines of the maximum allowable contribution calculation,
// as the results window shows and the report prints them.

#include <QString>

#include <memory>
#include <vector>

enum class TMEAPrintItemRowType { mpirtHeader, mpirtSubHeader, mpirtLine, mpirtSignOff };

struct TMEAPrintItem
{
    TMEAPrintItemRowType RowType = TMEAPrintItemRowType::mpirtLine;
    int Number = 0;
    QString Text;
    QString Value;
    bool BoldValue = false;
    bool Underline = false;
    float CustomBottomOffset = 0;
    bool Shading = false;
    int GroupID = 0;
};

class TMEAPrintItems
{
public:
    // Every added item takes the current group.
    int GroupID = 0;

    TMEAPrintItem& AddHeader(const QString& aText);
    TMEAPrintItem& AddSubHeader(const QString& aText);
    // A line numbered one past the last item (1 after a header).
    TMEAPrintItem& Add(const QString& aText, const QString& aValue);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TMEAPrintItem& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    // The line of aNumber after the sub-header aSubHeader; nullptr when absent.
    const TMEAPrintItem* Line(const QString& aSubHeader, int aNumber) const;

private:
    TMEAPrintItem& Append(TMEAPrintItemRowType aType, const QString& aText, int aNumber, const QString& aValue);
    std::vector<std::unique_ptr<TMEAPrintItem>> FItems;
};
