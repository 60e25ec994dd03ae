#include "batch/engine/LayoutIni.h"

#include <QStringList>

namespace {

// One key read into aValue when loading (the current value its default), or written from it.
template <class T, class TRead, class TWrite>
void Exchange(TMemIniFile& aIni, const QString& aSection, const char* aKey, bool aLoading, T& aValue, TRead aRead,
              TWrite aWrite)
{
    const QString key = QLatin1String(aKey);
    if (aLoading)
        aValue = (aIni.*aRead)(aSection, key, aValue);
    else
        (aIni.*aWrite)(aSection, key, aValue);
}

} // namespace

void TLayoutIni::Float(const char* aKey, double& aValue)
{
    Exchange(FIni, FSection, aKey, FLoading, aValue, &TMemIniFile::ReadFloat, &TMemIniFile::WriteFloat);
}

void TLayoutIni::Int(const char* aKey, int& aValue, int aMin, int aMax)
{
    const QString key = QLatin1String(aKey);
    if (!FLoading) {
        FIni.WriteInteger(FSection, key, aValue);
        return;
    }
    const int value = FIni.ReadInteger(FSection, key, aValue);
    if (value >= aMin && value <= aMax)
        aValue = value;
}

void TLayoutIni::Bool(const char* aKey, bool& aValue)
{
    Exchange(FIni, FSection, aKey, FLoading, aValue, &TMemIniFile::ReadBool, &TMemIniFile::WriteBool);
}

void TLayoutIni::String(const char* aKey, QString& aValue)
{
    Exchange(FIni, FSection, aKey, FLoading, aValue, &TMemIniFile::ReadString, &TMemIniFile::WriteString);
}

int TLayoutIni::ListCount(const QString& aSubName) const
{
    const QString section = FSection + QLatin1Char('_') + aSubName;
    return FIni.ReadKeyCount(section, QStringLiteral("Count"));
}

void TLayoutIni::List(const QString& aSubName, int aCount, const std::function<QString(int aIdx)>& aWrite,
                      const std::function<void(int aCount)>& aResize,
                      const std::function<void(int aIdx, const QStringList& aParts)>& aRead)
{
    const QString section = FSection + QLatin1Char('_') + aSubName;
    if (!FLoading) {
        FIni.EraseSection(section);
        FIni.WriteInteger(section, QStringLiteral("Count"), aCount);
        for (int i = 0; i < aCount; ++i)
            FIni.WriteString(section, QStringLiteral("Item%1").arg(i), aWrite(i));
        return;
    }
    if (!FIni.SectionExists(section))
        return;
    const int count = ListCount(aSubName);
    aResize(count);
    for (int i = 0; i < count; ++i)
        aRead(i, FIni.ReadString(section, QStringLiteral("Item%1").arg(i), QString()).split(QLatin1Char(',')));
}

QString TLayoutIni::Joined(std::initializer_list<double> aValues)
{
    QStringList parts;
    for (double v : aValues)
        parts << QString::number(v, 'g', 15);
    return parts.join(QLatin1Char(','));
}

double TLayoutIni::Part(const QStringList& aParts, int aIdx, double aDefault)
{
    bool ok = false;
    const double value = aIdx < aParts.size() ? aParts[aIdx].toDouble(&ok) : aDefault;
    return ok ? value : aDefault;
}
