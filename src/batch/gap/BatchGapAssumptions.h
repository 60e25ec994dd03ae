#pragma once

// The assumption block of a participant's gap report: lines by group
// (1 current values, 2 retirement, 3 Social Security, pension and rates of
// return, -1 employer contribution and notes) and the described extras.

#include <QString>
#include <vector>

struct TGapAssumption
{
    int GroupID = 0;
    QString Header;
    QString Caption;
    QString Indent;
    QString Value;
    QString Text;
    QString IndentText;
    QString FootnoteNumber;
    bool SmallFont = false;
};

class TGapAssumptions
{
public:
    QString Footnote;

    TGapAssumption& Add(int aGroupID);
    TGapAssumption& Add(int aGroupID, const QString& aHeader);
    TGapAssumption& Add(int aGroupID, const QString& aTitle, bool aIndent, const QString& aValue);
    TGapAssumption& AddText(int aGroupID, const QString& aText, bool aIndent);
    // The aRecIdx-th line (from 0) of the group; null when none.
    const TGapAssumption* ByGroupAndIdx(int aGroupID, int aRecIdx) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TGapAssumption& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    void Clear();

private:
    std::vector<TGapAssumption> FItems;
};

struct TGapAssumDescrip
{
    QString Caption;
    QString Descip;
};

class TGapAssumDescrips
{
public:
    void Add(const QString& aHeader, const QString& aDescrip) { FItems.push_back({aHeader, aDescrip}); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TGapAssumDescrip& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TGapAssumDescrip> FItems;
};

// One alternative solution as rich text: the letter and its point bold in the
// report's blue, the text after it, all in Segoe UI 8.
QString AltOptionRichText(int aIndex, const QString& aOption);
