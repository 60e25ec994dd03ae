// Any bytes as an INI text: every section and value reads (with its defaults
// for what is malformed), and the text written back reads the same.

#include "foundation/types/MemIniFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    TMemIniFile ini;
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : sections) {
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString& key : keys) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadInt64(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadFloat(section, key, 0);
            (void)ini.ReadCurrency(section, key, Currency());
            (void)ini.ReadDate(section, key, 0);
            (void)ini.ReadDateTime(section, key, 0);
            (void)ini.ReadTime(section, key, 0);
            QByteArray bytes;
            (void)ini.ReadBinaryStream(section, key, bytes);
        }
    }
    TMemIniFile again;
    again.LoadFromBytes(ini.SaveToBytes());
    QStringList first, second;
    ini.GetStrings(first);
    again.GetStrings(second);
    if (first != second)
        std::abort();
    return 0;
}
