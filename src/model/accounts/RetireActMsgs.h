#pragma once

// The messages one account's calculation collects for the user. Calculations
// never show a window; the caller decides how to present these.

#include <QString>
#include <vector>

enum TRetireMsgType : unsigned char { rmtInfo, rmtWarning, rmtError };

struct TRetireActMsg
{
    TRetireMsgType MsgType = rmtInfo;
    QString ActName;
    QString Text;
};

class TRetireActMsgs
{
public:
    TRetireActMsgs() = default;
    TRetireActMsgs(const TRetireActMsgs&) = delete;
    TRetireActMsgs& operator=(const TRetireActMsgs&) = delete;

    void Assign(const TRetireActMsgs& aSource) { FItems = aSource.FItems; }
    void Clear() { FItems.clear(); }
    void Add(TRetireMsgType aType, const QString& aActName, const QString& aText)
    {
        FItems.push_back({aType, aActName, aText});
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TRetireActMsg& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    bool HasErrors() const
    {
        for (const auto& m : FItems)
            if (m.MsgType == rmtError)
                return true;
        return false;
    }

private:
    std::vector<TRetireActMsg> FItems;
};
