#include "foundation/routines/ZQTypes.h"

namespace {

constexpr TZARQStates Row(std::int32_t aID, const char* aName, const char* aAbbr)
{
    return {aID, aName, aAbbr, true, aID};
}

constexpr TZARQStates Special(std::int32_t aID, const char* aName) { return {aID, aName, "", false, 0}; }

const TZARQStates* FindByID(int aStateID)
{
    for (const TZARQStates& row : StateTable)
        if (row.StateID == aStateID)
            return &row;
    return nullptr;
}

// Compares ignoring ASCII case only, so no locale folding turns another
// character into a letter of a name.
bool SameTextAscii(const QString& aText, const char* aKey)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    qsizetype i = 0;
    for (; aKey[i] != '\0'; ++i)
        if (i >= aText.size() || lower(aText[i].unicode()) != lower(static_cast<char16_t>(aKey[i])))
            return false;
    return i == aText.size();
}

} // namespace

const std::array<TZARQStates, StateTableCount> StateTable{{
    Special(0, "Private Plans"),
    Special(101, "Generic Plans"),
    Row(1, "Alabama", "AL"),
    Row(2, "Alaska", "AK"),
    Row(3, "Arizona", "AZ"),
    Row(4, "Arkansas", "AR"),
    Row(5, "California", "CA"),
    Row(6, "Colorado", "CO"),
    Row(7, "Connecticut", "CT"),
    Row(8, "Delaware", "DE"),
    Row(9, "Florida", "FL"),
    Row(10, "Georgia", "GA"),
    Row(11, "Hawaii", "HI"),
    Row(12, "Idaho", "ID"),
    Row(13, "Illinois", "IL"),
    Row(14, "Indiana", "IN"),
    Row(15, "Iowa", "IA"),
    Row(16, "Kansas", "KS"),
    Row(17, "Kentucky", "KY"),
    Row(18, "Louisiana", "LA"),
    Row(19, "Maine", "ME"),
    Row(20, "Maryland", "MD"),
    Row(21, "Massachusetts", "MA"),
    Row(22, "Michigan", "MI"),
    Row(23, "Minnesota", "MN"),
    Row(24, "Mississippi", "MS"),
    Row(25, "Missouri", "MO"),
    Row(26, "Montana", "MT"),
    Row(27, "Nebraska", "NE"),
    Row(28, "Nevada", "NV"),
    Row(29, "New Hampshire", "NH"),
    Row(30, "New Jersey", "NJ"),
    Row(31, "New Mexico", "NM"),
    Row(32, "New York", "NY"),
    Row(33, "North Carolina", "NC"),
    Row(34, "North Dakota", "ND"),
    Row(35, "Ohio", "OH"),
    Row(36, "Oklahoma", "OK"),
    Row(37, "Oregon", "OR"),
    Row(38, "Pennsylvania", "PA"),
    Row(39, "Rhode Island", "RI"),
    Row(40, "South Carolina", "SC"),
    Row(41, "South Dakota", "SD"),
    Row(42, "Tennessee", "TN"),
    Row(43, "Texas", "TX"),
    Row(44, "Utah", "UT"),
    Row(45, "Vermont", "VT"),
    Row(46, "Virginia", "VA"),
    Row(47, "Washington", "WA"),
    Row(48, "Washington DC", "DC"),
    Row(49, "West Virginia", "WV"),
    Row(50, "Wisconsin", "WI"),
    Row(51, "Wyoming", "WY"),
    Special(100, "Federal"),
}};

TClientSpouse IntToClientSpouse(int aValue) { return aValue == 1 ? csSpouse : csClient; }

QString StateAbbrevByID(int aStateID)
{
    const TZARQStates* row = FindByID(aStateID);
    return row ? QString::fromLatin1(row->Abbr) : QString();
}

QString StateNameByID(int aStateID)
{
    const TZARQStates* row = FindByID(aStateID);
    return row ? QString::fromLatin1(row->Name) : QString();
}

int StateIDByName(const QString& aText)
{
    const bool byAbbr = aText.size() == 2;
    for (const TZARQStates& row : StateTable) {
        const char* key = byAbbr ? row.Abbr : row.Name;
        if (*key != '\0' && SameTextAscii(aText, key))
            return row.StateID;
    }
    return -1;
}
