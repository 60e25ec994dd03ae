#pragma once

// Enumerations with their value names, sets over them, and constant text lists
// indexed by them. The names are what plan scripts and stored settings use, so
// an enumeration declared with ZARQ_ENUM can be read back from its value name.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace EnumSupport {

// Number of comma-separated items in a stringised enumerator list.
constexpr int CountItems(std::string_view aList)
{
    int count = 0;
    bool inItem = false;
    for (char ch : aList) {
        if (ch == ',') {
            inItem = false;
        } else if (ch != ' ' && ch != '\n' && ch != '\t' && !inItem) {
            inItem = true;
            ++count;
        }
    }
    return count;
}

} // namespace EnumSupport

// Value names of one enumeration type, parsed once from its declaration.
class TEnumTypeInfo
{
public:
    TEnumTypeInfo(const char* aTypeName, const char* aNames, int aLow);

    const QString& TypeName() const { return FTypeName; }
    int Low() const { return FLow; }
    int High() const { return FLow + Count() - 1; }
    int Count() const { return static_cast<int>(FNames.size()); }
    // Empty outside Low..High.
    QString Name(int aOrdinal) const;
    // Ordinal of the value with that name, compared without regard to case; -1 when none.
    int ValueOf(const QString& aName) const;

private:
    QString FTypeName;
    std::vector<QString> FNames;
    int FLow;
};

template <typename E>
struct TEnumTraits; // specialised by ZARQ_ENUM

#define ZARQ_ENUM_FROM(Name, LowValue, ...)                                                        \
    enum Name : std::uint8_t { __VA_ARGS__ };                                                      \
    template <>                                                                                    \
    struct TEnumTraits<Name>                                                                       \
    {                                                                                              \
        static constexpr int Low = LowValue;                                                       \
        static constexpr int Count = EnumSupport::CountItems(#__VA_ARGS__);                        \
        static constexpr int High = Low + Count - 1;                                               \
        static const TEnumTypeInfo& Info()                                                         \
        {                                                                                          \
            static const TEnumTypeInfo info(#Name, #__VA_ARGS__, LowValue);                        \
            return info;                                                                           \
        }                                                                                          \
    };

// An enumeration whose first value is 0.
#define ZARQ_ENUM(Name, ...) ZARQ_ENUM_FROM(Name, 0, __VA_ARGS__)

template <typename E>
QString EnumName(E aValue)
{
    return TEnumTraits<E>::Info().Name(static_cast<int>(aValue));
}

// Reads a value name (any case); false and aValue unchanged when no value has it.
template <typename E>
bool TryEnumValue(const QString& aName, E& aValue)
{
    const int ordinal = TEnumTraits<E>::Info().ValueOf(aName);
    if (ordinal < 0)
        return false;
    aValue = static_cast<E>(ordinal);
    return true;
}

// The value of ordinal aValue, or the lowest value when no value has it (a
// stored ordinal from an older or damaged record).
template <typename E>
E EnumOrLow(int aValue)
{
    return static_cast<E>(aValue < TEnumTraits<E>::Low || aValue > TEnumTraits<E>::High ? TEnumTraits<E>::Low : aValue);
}

// A set of enumeration values (ordinals 0 to 63), as the model's flag sets.
template <typename E>
class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> aValues)
    {
        for (E v : aValues)
            FBits |= Bit(v);
    }

    // Every value of the enumeration.
    static constexpr TEnumSet All()
    {
        TEnumSet s;
        for (int i = TEnumTraits<E>::Low; i <= TEnumTraits<E>::High; ++i)
            s.FBits |= std::uint64_t{1} << i;
        return s;
    }
    static constexpr TEnumSet FromBits(std::uint64_t aBits) { TEnumSet s; s.FBits = aBits; return s; }

    constexpr bool Contains(E aValue) const { return (FBits & Bit(aValue)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr int Count() const
    {
        int n = 0;
        for (std::uint64_t b = FBits; b != 0; b &= b - 1)
            ++n;
        return n;
    }
    constexpr TEnumSet& Include(E aValue) { FBits |= Bit(aValue); return *this; }
    constexpr TEnumSet& Exclude(E aValue) { FBits &= ~Bit(aValue); return *this; }

    constexpr TEnumSet operator+(TEnumSet b) const { return FromBits(FBits | b.FBits); }
    constexpr TEnumSet operator-(TEnumSet b) const { return FromBits(FBits & ~b.FBits); }
    constexpr TEnumSet operator*(TEnumSet b) const { return FromBits(FBits & b.FBits); }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E aValue)
    {
        const auto ordinal = static_cast<unsigned>(aValue);
        return ordinal < 64 ? std::uint64_t{1} << ordinal : 0;
    }
    std::uint64_t FBits = 0;
};

// A constant list of texts (UTF-8) indexed by an enumeration, a Boolean or an
// integer, from aLow on. Out-of-range indexes read as an empty text.
template <typename Index, int LowIndex, int N>
class TTextList
{
public:
    using IndexType = Index;
    static constexpr int Low = LowIndex;
    static constexpr int Count = N;
    static constexpr int High = LowIndex + N - 1;

    constexpr explicit TTextList(const std::array<const char*, N>& aTexts) : FTexts(aTexts) {}

    QString operator[](Index aIndex) const { return Text(aIndex); }
    QString Text(Index aIndex) const
    {
        const int i = static_cast<int>(aIndex) - LowIndex;
        return i >= 0 && i < N ? QString::fromUtf8(FTexts[static_cast<std::size_t>(i)]) : QString();
    }
    constexpr std::string_view Utf8(Index aIndex) const
    {
        const int i = static_cast<int>(aIndex) - LowIndex;
        return i >= 0 && i < N ? std::string_view(FTexts[static_cast<std::size_t>(i)]) : std::string_view();
    }
    // Index of the first entry equal to aText without regard to case; Low - 1 when none.
    int IndexOf(const QString& aText) const
    {
        for (int i = 0; i < N; ++i)
            if (QString::compare(QString::fromUtf8(FTexts[static_cast<std::size_t>(i)]), aText, Qt::CaseInsensitive) == 0)
                return LowIndex + i;
        return LowIndex - 1;
    }
    bool TryValue(const QString& aText, Index& aValue) const
    {
        const int i = IndexOf(aText);
        if (i < LowIndex)
            return false;
        aValue = static_cast<Index>(i);
        return true;
    }
    // The texts in order, to fill a choice list.
    QStringList Texts() const
    {
        QStringList list;
        list.reserve(N);
        for (const char* t : FTexts)
            list << QString::fromUtf8(t);
        return list;
    }

private:
    std::array<const char*, N> FTexts;
};

// A text list over every value of E; the number of texts must match the enumeration.
template <typename E, int N = TEnumTraits<E>::Count, int LowIndex = TEnumTraits<E>::Low>
using TEnumTexts = TTextList<E, LowIndex, N>;

template <typename E, std::size_t N>
constexpr TEnumTexts<E> MakeEnumTexts(const char* const (&aTexts)[N])
{
    static_assert(static_cast<int>(N) == TEnumTraits<E>::Count, "one text for every value");
    std::array<const char*, TEnumTraits<E>::Count> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = aTexts[i];
    return TEnumTexts<E>(a);
}

// A text list over the values aFirst..aFirst+N-1 of E only.
template <typename E, int First, std::size_t N>
constexpr TTextList<E, First, static_cast<int>(N)> MakeEnumRangeTexts(const char* const (&aTexts)[N])
{
    static_assert(First >= TEnumTraits<E>::Low && First + static_cast<int>(N) - 1 <= TEnumTraits<E>::High,
                  "range inside the enumeration");
    std::array<const char*, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = aTexts[i];
    return TTextList<E, First, static_cast<int>(N)>(a);
}

using TBoolTexts = TTextList<bool, 0, 2>;
