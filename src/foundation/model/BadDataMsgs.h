#pragma once

// Problems found in data the user entered, collected for the user instead of
// raised: an editor lists them and decides whether the data can be kept.

#include <QString>
#include <vector>

enum TBadDataType : unsigned char { bdtError, bdtWarning };

struct TBadDataMsg
{
    TBadDataType MsgType = bdtError;
    QString Text;
};

class TBadDataMsgs
{
public:
    void Add(TBadDataType aType, const QString& aText) { FItems.push_back({aType, aText}); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBadDataMsg& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    bool HasErrors() const
    {
        for (const auto& m : FItems)
            if (m.MsgType == bdtError)
                return true;
        return false;
    }

private:
    std::vector<TBadDataMsg> FItems;
};
