#include "foundation/routines/CodePage1252.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
// undefined map to the code point of the same number, as Windows does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int Cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int k = 0; k < 32; ++k)
        if (Cp1252High[k] == c)
            return 0x80 + k;
    return -1;
}

} // namespace

QString DecodeCp1252(QByteArrayView aBytes)
{
    QString result(aBytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < aBytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(aBytes[i]);
        result[i] = QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
    }
    return result;
}

bool EncodeCp1252(const QString& aText, QByteArray& aOut)
{
    aOut.resize(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const int byte = Cp1252Byte(aText.at(i).unicode());
        if (byte < 0)
            return false;
        aOut[i] = static_cast<char>(byte);
    }
    return true;
}

QByteArray ToCp1252(const QString& aText)
{
    QByteArray out(aText.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const int byte = Cp1252Byte(aText.at(i).unicode());
        out[i] = static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}
