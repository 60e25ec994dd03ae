#include "foundation/types/MemIniFile.h"
#include "foundation/routines/CodePage1252.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// A settings or data INI text is a few hundred kilobytes at most; anything
// far larger is not one.
constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;

QString DecodeText(const QByteArray& aBytes)
{
    if (aBytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(aBytes.constData() + 3, aBytes.size() - 3);
    if (aBytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder.decode(QByteArrayView(aBytes).sliced(2));
    }
    if (aBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder.decode(QByteArrayView(aBytes).sliced(2));
    }
    return DecodeCp1252(aBytes);
}

// CR LF, a lone CR and a lone LF each end a line; a final break adds no line.
QStringList SplitLines(const QString& aText)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aText.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(aText.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && aText.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(aText.mid(start));
    return lines;
}


QString TrimLeftBlanks(const QString& aText)
{
    qsizetype b = 0;
    while (b < aText.size() && aText.at(b).unicode() <= 32)
        ++b;
    return aText.mid(b);
}

bool HasLineBreak(const QString& aText)
{
    return aText.contains(QLatin1Char('\r')) || aText.contains(QLatin1Char('\n'));
}

// First position of each name: exactly (ignoring case), and with surrounding
// blanks left out, for names written with a stray blank.
struct TNameIndex
{
    QHash<QString, qsizetype> Exact;
    QHash<QString, qsizetype> Loose;

    void Clear()
    {
        Exact.clear();
        Loose.clear();
    }
    void Add(const QString& aName, qsizetype aPos)
    {
        const QString exact = aName.toCaseFolded();
        if (!Exact.contains(exact))
            Exact.insert(exact, aPos);
        const QString loose = TextRoutines::TrimBlanks(aName).toCaseFolded();
        if (!Loose.contains(loose))
            Loose.insert(loose, aPos);
    }
    qsizetype Find(const QString& aName) const
    {
        if (auto it = Exact.constFind(aName.toCaseFolded()); it != Exact.cend())
            return it.value();
        if (auto it = Loose.constFind(TextRoutines::TrimBlanks(aName).toCaseFolded()); it != Loose.cend())
            return it.value();
        return -1;
    }
};

QString Pad(int aValue, int aWidth) { return QString::number(aValue).rightJustified(aWidth, QLatin1Char('0')); }

// A two-digit year falls in the hundred years that start fifty years before this one.
int ExpandYear(int aYear, int aDigits)
{
    if (aDigits > 2)
        return aYear;
    const int base = Clock::CurrentYear() - 50;
    int year = aYear + base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}

// Hours, minutes, seconds, an optional fraction and an optional AM/PM mark.
bool TryParseTime(const QString& aText, TDateTime& aValue)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*(\\S+)?$"));
    const auto m = re.match(aText);
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const int msec = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    const QString mark = m.captured(5);
    if (!mark.isEmpty()) {
        const QLocale locale;
        const auto isMark = [&mark](const QString& aMark, const char* aPlain, const char* aShort) {
            return (!aMark.isEmpty() && mark.compare(aMark, Qt::CaseInsensitive) == 0)
                || mark.compare(QLatin1String(aPlain), Qt::CaseInsensitive) == 0
                || mark.compare(QLatin1String(aShort), Qt::CaseInsensitive) == 0;
        };
        const bool pm = isMark(locale.pmText(), "PM", "P");
        if (!pm && !isMark(locale.amText(), "AM", "A"))
            return false;
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    aValue = DateTime::EncodeTime(hour, minute, second, msec);
    return true;
}

// Whether the user's short date form puts the day before the month.
bool LocaleDayFirst()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    const qsizetype y = format.indexOf(QLatin1Char('y'));
    // Year-first forms and forms with month names (the C locale's) say nothing
    // about old day/month texts; those are taken as US ones.
    if (d < 0 || m < 0 || format.contains(QLatin1String("MMM")) || (y >= 0 && y < d && y < m))
        return false;
    return d < m;
}

bool TryParseDate(const QString& aText, TDateTime& aValue)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,4})([-/.])(\\d{1,2})\\2(\\d{1,4})\\.?$"));
    const auto m = re.match(aText);
    if (!m.hasMatch())
        return false;
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    const QChar separator = m.captured(2).at(0);
    int year = 0, month = 0, day = 0;
    if (a.size() > 2) {
        year = a.toInt();
        month = b.toInt();
        day = c.toInt();
    } else {
        year = ExpandYear(c.toInt(), static_cast<int>(c.size()));
        const int first = a.toInt(), second = b.toInt();
        bool dayFirst = separator == QLatin1Char('.') || LocaleDayFirst();
        // A form that only fits the other order was written under another locale.
        if (dayFirst && second > 12 && first <= 12)
            dayFirst = false;
        else if (!dayFirst && first > 12 && second <= 12)
            dayFirst = true;
        day = dayFirst ? first : second;
        month = dayFirst ? second : first;
    }
    return DateTime::TryEncodeDate(year, month, day, aValue);
}

TDateTime Combine(TDateTime aDate, TDateTime aTime)
{
    // A date before the epoch carries its time of day as a negative fraction.
    return aDate >= 0 ? aDate + aTime : aDate - aTime;
}

bool TryParseHex(const QString& aText, QByteArray& aBytes)
{
    const QString t = TextRoutines::TrimBlanks(aText);
    if (t.size() % 2 != 0)
        return false;
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 0x80) && !QStringLiteral("abcdefABCDEF").contains(c))
            return false;
    aBytes = QByteArray::fromHex(t.toLatin1());
    return true;
}

} // namespace

struct TMemIniFile::TSection
{
    struct TEntry
    {
        QString Name;
        QString Value;
        bool HasValue = true; // false: a line without "=", kept as it stood
    };

    QString Name;
    std::vector<TEntry> Entries;
    TNameIndex Keys;

    void Add(TEntry aEntry)
    {
        if (aEntry.HasValue)
            Keys.Add(aEntry.Name, static_cast<qsizetype>(Entries.size()));
        Entries.push_back(std::move(aEntry));
    }
    TEntry* Find(const QString& aIdent)
    {
        const qsizetype i = Keys.Find(aIdent);
        return i < 0 ? nullptr : &Entries[static_cast<size_t>(i)];
    }
    void RebuildIndex()
    {
        Keys.Clear();
        for (size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i].HasValue)
                Keys.Add(Entries[i].Name, static_cast<qsizetype>(i));
    }
};

struct TMemIniFile::TIndex
{
    TNameIndex Sections;
};

TMemIniFile::TMemIniFile() : FIndex(std::make_unique<TIndex>()) {}

TMemIniFile::TMemIniFile(const QString& aFileName) : TMemIniFile()
{
    Rename(aFileName, true);
}

TMemIniFile::~TMemIniFile() = default;
// A moved-from text is left empty and usable.
TMemIniFile::TMemIniFile(TMemIniFile&& aOther) noexcept : TMemIniFile()
{
    *this = std::move(aOther);
}

TMemIniFile& TMemIniFile::operator=(TMemIniFile&& aOther) noexcept
{
    if (this != &aOther) {
        std::swap(FFileName, aOther.FFileName);
        std::swap(FSections, aOther.FSections);
        std::swap(FIndex, aOther.FIndex);
        aOther.FFileName.clear();
        aOther.Clear();
    }
    return *this;
}

void TMemIniFile::Rename(const QString& aFileName, bool aReload)
{
    FFileName = aFileName;
    if (!aReload)
        return;
    if (!FFileName.isEmpty() && QFileInfo::exists(FFileName))
        LoadFromFile(FFileName);
    else
        Clear();
}

void TMemIniFile::UpdateFile() const
{
    if (FFileName.isEmpty())
        throw EFileError(QStringLiteral("The INI text has no file name"));
    SaveToFile(FFileName);
}

void TMemIniFile::Clear()
{
    FSections.clear();
    FIndex->Sections.Clear();
}

void TMemIniFile::RebuildIndex()
{
    FIndex->Sections.Clear();
    for (size_t i = 0; i < FSections.size(); ++i)
        FIndex->Sections.Add(FSections[i]->Name, static_cast<qsizetype>(i));
}

TMemIniFile::TSection* TMemIniFile::FindSection(const QString& aSection) const
{
    const qsizetype i = FIndex->Sections.Find(aSection);
    return i < 0 ? nullptr : FSections[static_cast<size_t>(i)].get();
}

TMemIniFile::TSection& TMemIniFile::SectionForWrite(const QString& aSection)
{
    if (TSection* s = FindSection(aSection))
        return *s;
    if (HasLineBreak(aSection))
        throw EArgumentError(QStringLiteral("A section name cannot hold a line break"));
    auto section = std::make_unique<TSection>();
    section->Name = aSection;
    FIndex->Sections.Add(aSection, static_cast<qsizetype>(FSections.size()));
    FSections.push_back(std::move(section));
    return *FSections.back();
}

const QString* TMemIniFile::FindValue(const QString& aSection, const QString& aIdent) const
{
    TSection* s = FindSection(aSection);
    if (!s)
        return nullptr;
    const TSection::TEntry* e = s->Find(aIdent);
    return e ? &e->Value : nullptr;
}

void TMemIniFile::GetStrings(QStringList& aList) const
{
    aList.clear();
    for (const auto& s : FSections) {
        aList.append(QLatin1Char('[') + s->Name + QLatin1Char(']'));
        for (const auto& e : s->Entries)
            aList.append(e.HasValue ? e.Name + QLatin1Char('=') + e.Value : e.Name);
        aList.append(QString());
    }
}

void TMemIniFile::SetStrings(const QStringList& aList)
{
    Clear();
    TSection* current = nullptr;
    const auto take = [&](const QString& aLine) {
        const QString s = TextRoutines::TrimBlanks(aLine);
        if (s.isEmpty() || s.at(0) == QLatin1Char(';'))
            return;
        if (s.at(0) == QLatin1Char('[') && s.back() == QLatin1Char(']')) {
            const QString name = TextRoutines::TrimBlanks(s.mid(1, s.size() - 2));
            // A repeated section continues the first, so none of its keys hide.
            const auto it = FIndex->Sections.Exact.constFind(name.toCaseFolded());
            current = it != FIndex->Sections.Exact.cend() ? FSections[static_cast<size_t>(it.value())].get()
                                                          : &SectionForWrite(name);
            return;
        }
        if (!current)
            return; // lines before the first section belong to none
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        if (eq >= 0)
            current->Add({s.left(eq), TrimLeftBlanks(s.mid(eq + 1)), true});
        else
            current->Add({s, QString(), false});
    };
    for (const QString& line : aList) {
        // A line break inside a given line ends a line there, as it does in a file.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
            for (const QString& part : SplitLines(line))
                take(part);
        } else {
            take(line);
        }
    }
}

void TMemIniFile::LoadFromBytes(const QByteArray& aBytes)
{
    SetStrings(SplitLines(DecodeText(aBytes)));
}

QByteArray TMemIniFile::SaveToBytes() const
{
    QStringList lines;
    GetStrings(lines);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes;
    if (EncodeCp1252(text, bytes))
        return bytes;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TMemIniFile::LoadFromFile(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open \"%1\": %2").arg(aFileName, file.errorString()));
    if (file.size() > MaxFileSize)
        throw EFileError(QStringLiteral("\"%1\" is too large for an INI file").arg(aFileName));
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxFileSize)
        throw EFileError(QStringLiteral("Cannot read \"%1\": %2").arg(aFileName, file.errorString()));
    LoadFromBytes(bytes);
}

void TMemIniFile::SaveToFile(const QString& aFileName) const
{
    // Written beside the old file and swapped in, so a failed write keeps it.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("Cannot write \"%1\": %2").arg(aFileName, file.errorString()));
    const QByteArray bytes = SaveToBytes();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QStringLiteral("Cannot write \"%1\": %2").arg(aFileName, file.errorString()));
}

bool TMemIniFile::SectionExists(const QString& aSection) const { return FindSection(aSection) != nullptr; }

bool TMemIniFile::ValueExists(const QString& aSection, const QString& aIdent) const
{
    return FindValue(aSection, aIdent) != nullptr;
}

void TMemIniFile::ReadSection(const QString& aSection, QStringList& aStrings) const
{
    aStrings.clear();
    if (const TSection* s = FindSection(aSection))
        for (const auto& e : s->Entries)
            if (e.HasValue)
                aStrings.append(e.Name);
}

void TMemIniFile::ReadSections(QStringList& aStrings) const
{
    aStrings.clear();
    for (const auto& s : FSections)
        aStrings.append(s->Name);
}

int TMemIniFile::SectionCount() const
{
    return static_cast<int>(FSections.size());
}

int TMemIniFile::KeyCount(const QString& aSection) const
{
    const TSection* s = FindSection(aSection);
    return s ? static_cast<int>(std::count_if(s->Entries.begin(), s->Entries.end(), [](const auto& e) { return e.HasValue; }))
             : 0;
}

namespace {

// aHeld in words: "the text holds only 3 sections".
int BoundedCount(int aCount, const QString& aSection, const QString& aIdent, int aHeld, const QString& aHeldText)
{
    if (aCount < 1)
        return 0;
    if (aCount > aHeld)
        throw EIniFormatError(QStringLiteral("The text is damaged: \"%1\" in section [%2] names %3 entries, but %4.")
                                  .arg(aIdent, aSection, QString::number(aCount), aHeldText));
    return aCount;
}

} // namespace

int TMemIniFile::ReadSectionCount(const QString& aSection, const QString& aIdent) const
{
    const int held = SectionCount();
    return BoundedCount(ReadInteger(aSection, aIdent, 0), aSection, aIdent, held,
                        QStringLiteral("the text holds only %1 sections").arg(held));
}

int TMemIniFile::ReadKeyCount(const QString& aSection, const QString& aIdent, const QString& aItemSection) const
{
    const int count = ReadInteger(aSection, aIdent, 0);
    if (count < 1)
        return 0;
    const int held = KeyCount(aItemSection);
    return BoundedCount(count, aSection, aIdent, held,
                        QStringLiteral("section [%1] holds only %2 keys").arg(aItemSection, QString::number(held)));
}

void TMemIniFile::ReadSectionValues(const QString& aSection, QStringList& aStrings) const
{
    aStrings.clear();
    if (const TSection* s = FindSection(aSection))
        for (const auto& e : s->Entries)
            aStrings.append(e.HasValue ? e.Name + QLatin1Char('=') + e.Value : e.Name);
}

void TMemIniFile::EraseSection(const QString& aSection)
{
    const qsizetype i = FIndex->Sections.Find(aSection);
    if (i < 0)
        return;
    FSections.erase(FSections.begin() + i);
    RebuildIndex();
}

void TMemIniFile::DeleteKey(const QString& aSection, const QString& aIdent)
{
    TSection* s = FindSection(aSection);
    if (!s)
        return;
    // Every line of that name goes, so an older duplicate cannot reappear.
    for (qsizetype i = s->Keys.Find(aIdent); i >= 0; i = s->Keys.Find(aIdent)) {
        s->Entries.erase(s->Entries.begin() + i);
        s->RebuildIndex();
    }
}

QString TMemIniFile::ReadString(const QString& aSection, const QString& aIdent, const QString& aDefault) const
{
    const QString* value = FindValue(aSection, aIdent);
    return value ? *value : aDefault;
}

void TMemIniFile::WriteString(const QString& aSection, const QString& aIdent, const QString& aValue)
{
    // Loading trims each line before it looks at it, so the key is judged as
    // it will be read back: " [x" would start a section, " ;x" a comment.
    const QString loaded = TrimLeftBlanks(aIdent);
    if (HasLineBreak(aIdent) || aIdent.contains(QLatin1Char('=')) || loaded.startsWith(QLatin1Char(';'))
        || loaded.startsWith(QLatin1Char('[')))
        throw EArgumentError(QStringLiteral("\"%1\" cannot be a key of an INI text").arg(aIdent));
    QString value = aValue;
    if (HasLineBreak(value)) {
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    TSection& s = SectionForWrite(aSection);
    if (TSection::TEntry* e = s.Find(aIdent)) {
        e->Value = std::move(value);
        if (e->Name != aIdent) {
            e->Name = aIdent;
            s.RebuildIndex();
        }
        return;
    }
    s.Add({aIdent, std::move(value), true});
}

int TMemIniFile::ReadInteger(const QString& aSection, const QString& aIdent, int aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    int value = 0;
    return text && TryStrToInt(*text, value) ? value : aDefault;
}

void TMemIniFile::WriteInteger(const QString& aSection, const QString& aIdent, int aValue)
{
    WriteString(aSection, aIdent, QString::number(aValue));
}

qint64 TMemIniFile::ReadInt64(const QString& aSection, const QString& aIdent, qint64 aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    qint64 value = 0;
    return text && TryStrToInt64(*text, value) ? value : aDefault;
}

void TMemIniFile::WriteInt64(const QString& aSection, const QString& aIdent, qint64 aValue)
{
    WriteString(aSection, aIdent, QString::number(aValue));
}

bool TMemIniFile::ReadBool(const QString& aSection, const QString& aIdent, bool aDefault) const
{
    return ReadInteger(aSection, aIdent, aDefault ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString& aSection, const QString& aIdent, bool aValue)
{
    WriteString(aSection, aIdent, aValue ? QStringLiteral("1") : QStringLiteral("0"));
}

double TMemIniFile::ReadFloat(const QString& aSection, const QString& aIdent, double aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    double value = 0;
    return text && TryIniTextToFloat(*text, value) ? value : aDefault;
}

void TMemIniFile::WriteFloat(const QString& aSection, const QString& aIdent, double aValue)
{
    WriteString(aSection, aIdent, FloatToIniText(aValue));
}

Currency TMemIniFile::ReadCurrency(const QString& aSection, const QString& aIdent, Currency aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    double value = 0;
    if (!text || !TryIniTextToFloat(*text, value))
        return aDefault;
    try {
        return Currency(value);
    } catch (const EOverflow&) {
        return aDefault;
    }
}

void TMemIniFile::WriteCurrency(const QString& aSection, const QString& aIdent, Currency aValue)
{
    WriteString(aSection, aIdent, aValue.ToString());
}

TDateTime TMemIniFile::ReadDate(const QString& aSection, const QString& aIdent, TDateTime aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    TDateTime value = 0;
    return text && TryIniTextToDateTime(*text, value) ? DateTime::DateOf(value) : aDefault;
}

void TMemIniFile::WriteDate(const QString& aSection, const QString& aIdent, TDateTime aValue)
{
    WriteString(aSection, aIdent, DateToIniText(aValue));
}

TDateTime TMemIniFile::ReadDateTime(const QString& aSection, const QString& aIdent, TDateTime aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    TDateTime value = 0;
    return text && TryIniTextToDateTime(*text, value) ? value : aDefault;
}

void TMemIniFile::WriteDateTime(const QString& aSection, const QString& aIdent, TDateTime aValue)
{
    WriteString(aSection, aIdent, DateTimeToIniText(aValue));
}

TDateTime TMemIniFile::ReadTime(const QString& aSection, const QString& aIdent, TDateTime aDefault) const
{
    const QString* text = FindValue(aSection, aIdent);
    TDateTime value = 0;
    return text && TryIniTextToDateTime(*text, value) ? DateTime::TimeOf(value) : aDefault;
}

void TMemIniFile::WriteTime(const QString& aSection, const QString& aIdent, TDateTime aValue)
{
    WriteString(aSection, aIdent, TimeToIniText(aValue));
}

int TMemIniFile::ReadBinaryStream(const QString& aSection, const QString& aName, QByteArray& aValue) const
{
    const QString* text = FindValue(aSection, aName);
    QByteArray bytes;
    if (!text || !TryParseHex(*text, bytes))
        bytes.clear();
    aValue = bytes;
    return static_cast<int>(aValue.size());
}

int TMemIniFile::ReadBinaryStream(const QString& aSection, const QString& aName, QIODevice& aValue) const
{
    QByteArray bytes;
    ReadBinaryStream(aSection, aName, bytes);
    if (bytes.isEmpty())
        return 0;
    if (aValue.write(bytes) != bytes.size())
        throw EFileError(QStringLiteral("Cannot write the value of \"%1\": %2").arg(aName, aValue.errorString()));
    return static_cast<int>(bytes.size());
}

void TMemIniFile::WriteBinaryStream(const QString& aSection, const QString& aName, const QByteArray& aValue)
{
    WriteString(aSection, aName, QString::fromLatin1(aValue.toHex().toUpper()));
}

void TMemIniFile::WriteBinaryStream(const QString& aSection, const QString& aName, QIODevice& aValue)
{
    WriteBinaryStream(aSection, aName, aValue.readAll());
}

QString TMemIniFile::FloatToIniText(double aValue)
{
    // The shortest text that reads back as the same double: plain decimals
    // from 1e-5 up to 1e15, where they stay short and easy to read by eye,
    // the scientific form outside that range.
    if (aValue == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(aValue);
    if (std::isfinite(aValue) && magnitude >= 1e-5 && magnitude < 1e15)
        return QString::number(aValue, 'f', QLocale::FloatingPointShortest);
    return QString::number(aValue, 'e', QLocale::FloatingPointShortest);
}

bool TMemIniFile::TryIniTextToFloat(const QString& aText, double& aValue)
{
    const QString t = TextRoutines::TrimBlanks(aText);
    if (t.isEmpty())
        return false;
    bool ok = false;
    double v = t.toDouble(&ok);   // the invariant form, period and no grouping
    if (!ok && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
        QString comma = t;
        v = comma.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    }
    if (!ok)
        v = QLocale().toDouble(t, &ok);   // the user's own form, grouping included
    if (!ok || !std::isfinite(v))
        return false;
    aValue = v;
    return true;
}

QString TMemIniFile::DateToIniText(TDateTime aValue)
{
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aValue, y, m, d);
    return Pad(y, 4) + QLatin1Char('-') + Pad(m, 2) + QLatin1Char('-') + Pad(d, 2);
}

QString TMemIniFile::TimeToIniText(TDateTime aValue)
{
    int h = 0, mi = 0, s = 0, ms = 0;
    DateTime::DecodeTime(aValue, h, mi, s, ms);
    QString text = Pad(h, 2) + QLatin1Char(':') + Pad(mi, 2) + QLatin1Char(':') + Pad(s, 2);
    if (ms != 0)
        text += QLatin1Char('.') + Pad(ms, 3);
    return text;
}

QString TMemIniFile::DateTimeToIniText(TDateTime aValue)
{
    return DateToIniText(aValue) + QLatin1Char(' ') + TimeToIniText(aValue);
}

bool TMemIniFile::TryIniTextToDateTime(const QString& aText, TDateTime& aValue)
{
    const QString t = TextRoutines::TrimBlanks(aText);
    if (t.isEmpty())
        return false;
    TDateTime time = 0;
    if (TryParseTime(t, time)) {
        aValue = time;
        return true;
    }
    // The date is the first word; "T" also separates it from the time.
    static const QRegularExpression split(QStringLiteral("^(\\S+?)(?:[T ]\\s*(.+))?$"));
    const auto m = split.match(t);
    if (!m.hasMatch())
        return false;
    TDateTime date = 0;
    if (!TryParseDate(m.captured(1), date))
        return false;
    if (!m.captured(2).isEmpty() && !TryParseTime(m.captured(2).trimmed(), time))
        return false;
    aValue = Combine(date, time);
    return true;
}
