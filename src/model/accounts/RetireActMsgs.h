#pragma once

// The messages one account's calculation collects for the user. Calculations
// never show a window; the caller decides how to present these.

#include <QString>
#include <QStringList>
#include <deque>

enum TRetireMsgType : unsigned char { rmtInfo, rmtWarning, rmtError };

struct TRetireActMsg
{
    TRetireMsgType MsgType = rmtInfo;
    QString ActName;
    QString Text;

    const QString& Msg() const { return Text; }
    // The image that shows the kind of message.
    static QString ImageName(TRetireMsgType aType);
};

class TRetireActMsgs
{
public:
    TRetireActMsgs() = default;
    TRetireActMsgs(const TRetireActMsgs&) = delete;
    TRetireActMsgs& operator=(const TRetireActMsgs&) = delete;

    // Clears the list, then copies each message of aSource in order.
    void Assign(const TRetireActMsgs& aSource) { FItems = aSource.FItems; }
    void Clear() { FItems.clear(); }
    // The new message; earlier references stay valid.
    TRetireActMsg& Add(TRetireMsgType aType, const QString& aActName, const QString& aText)
    {
        FItems.push_back({aType, aActName, aText});
        return FItems.back();
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TRetireActMsg& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // One line per message, refilled on each call; the same list every time.
    const QStringList& Strings();
    // The messages joined with nothing between them.
    QString Text() const;

    bool HasErrors() const
    {
        for (const auto& m : FItems)
            if (m.MsgType == rmtError)
                return true;
        return false;
    }

private:
    std::deque<TRetireActMsg> FItems;
    QStringList FStrings;
};
