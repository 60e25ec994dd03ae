#pragma once

// One description of a layout's keys serves both its load and its save: each
// call reads the key into the field (the field's value is the default) or
// writes the field. Enumerations outside their range keep the default, so a
// damaged text never gives a value the code cannot handle.

#include "foundation/types/MemIniFile.h"

#include <QString>
#include <functional>
#include <initializer_list>

class TLayoutIni
{
public:
    TLayoutIni(TMemIniFile& aIni, const QString& aSection, bool aLoading)
        : FIni(aIni), FSection(aSection), FLoading(aLoading) {}

    bool Loading() const { return FLoading; }
    // The keys of a part of the layout, in a section of their own.
    TLayoutIni Sub(const QString& aName) const { return TLayoutIni(FIni, FSection + QLatin1Char('_') + aName, FLoading); }

    void Float(const char* aKey, double& aValue);
    void Int(const char* aKey, int& aValue, int aMin, int aMax);
    void Bool(const char* aKey, bool& aValue);
    void String(const char* aKey, QString& aValue);
    template <class E>
    void Enum(const char* aKey, E& aValue, int aMax)
    {
        int value = static_cast<int>(aValue);
        Int(aKey, value, 0, aMax);
        aValue = static_cast<E>(value);
    }
    // A list stored as "Count" and one comma text per item in aSubName's section.
    void List(const QString& aSubName, int aCount, const std::function<QString(int aIdx)>& aWrite,
              const std::function<void(int aCount)>& aResize, const std::function<void(int aIdx, const QStringList& aParts)>& aRead);

    // A list item's numbers: written as one comma text, read back by position
    // (an entry that is missing or unreadable gives aDefault).
    static QString Joined(std::initializer_list<double> aValues);
    static double Part(const QStringList& aParts, int aIdx, double aDefault);
    // A list item's enumeration at aIdx; outside 0..aMax the default.
    template <class E>
    static E EnumPart(const QStringList& aParts, int aIdx, E aDefault, int aMax)
    {
        const int value = static_cast<int>(Part(aParts, aIdx, static_cast<double>(aDefault)));
        return value >= 0 && value <= aMax ? static_cast<E>(value) : aDefault;
    }

private:
    int ListCount(const QString& aSubName) const;
    TMemIniFile& FIni;
    QString FSection;
    bool FLoading;
};
