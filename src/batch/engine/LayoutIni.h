#pragma once

// One description of a layout's keys serves both its load and its save: each
// call reads the key into the field (the field's value is the default) or
// writes the field. Enumerations outside their range keep the default, so a
// damaged text never gives a value the code cannot handle.

#include "foundation/types/MemIniFile.h"

#include <QString>
#include <functional>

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

private:
    int ListCount(const QString& aSubName) const;
    TMemIniFile& FIni;
    QString FSection;
    bool FLoading;
};
