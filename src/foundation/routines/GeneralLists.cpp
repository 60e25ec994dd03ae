#include "foundation/routines/GeneralLists.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

const QString OutOfRange = QStringLiteral("Argument out of range");

// Stored comma texts are locale-independent: a period before the decimals
// and no grouping.
const TFormatSettings& InvariantSettings()
{
    static const TFormatSettings settings = [] {
        TFormatSettings s = TFormatSettings::FromLocale(QLocale::c());
        s.DecimalSeparator = QStringLiteral(".");
        s.ThousandSeparator.clear();
        return s;
    }();
    return settings;
}

QString InvariantTrimmed(double aValue, int aDecimals)
{
    const QString text = Format(QStringLiteral("%.*f"), {std::max(0, aDecimals), aValue}, InvariantSettings());
    return TrimTrailingZeros(text);
}

// A comma text piece as a double: the invariant form, a decimal comma, or the
// user's locale.
bool TryPieceToDouble(const QString& aPiece, double& aValue)
{
    const QString piece = aPiece.trimmed();
    if (piece.isEmpty())
        return false;
    bool ok = false;
    aValue = QLocale::c().toDouble(piece, &ok);
    if (ok)
        return true;
    if (piece.count(u',') == 1 && !piece.contains(u'.')) {
        aValue = QLocale::c().toDouble(QString(piece).replace(u',', u'.'), &ok);
        if (ok)
            return true;
    }
    aValue = QLocale().toDouble(piece, &ok);
    return ok && std::isfinite(aValue);
}

// A decimal integer with optional leading blanks and sign; anything else
// (trailing blanks included) does not convert.
bool TryPieceToInt(const QString& aPiece, int32_t& aValue)
{
    qsizetype i = 0;
    while (i < aPiece.size() && aPiece[i].unicode() <= u' ')
        ++i;
    const QString rest = aPiece.mid(i);
    if (rest.isEmpty())
        return false;
    for (qsizetype k = 0; k < rest.size(); ++k) {
        const QChar c = rest[k];
        if (!(c.isDigit() && c.unicode() < 128) && !(k == 0 && (c == u'-' || c == u'+')))
            return false;
    }
    bool ok = false;
    const int value = rest.toInt(&ok);
    if (!ok)
        return false;
    aValue = value;
    return true;
}

QString GeneralListsShortDateText(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

int CompareAsciiIgnoringCase(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

TDateTime MakeDate(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

} // namespace

// ---------------------------------------------------------------------------

QStringList SplitCommaText(const QString& aText)
{
    QStringList out;
    // The text ends at a NUL: no rule below moves past one.
    const qsizetype nul = aText.indexOf(QChar(u'\0'));
    const qsizetype n = nul < 0 ? aText.size() : nul;
    auto blank = [&](qsizetype i) { return i < n && aText[i].unicode() >= 1 && aText[i].unicode() <= u' '; };
    qsizetype i = 0;
    while (blank(i))
        ++i;
    while (i < n) {
        QString piece;
        if (aText[i] == u'"') {
            ++i;
            while (i < n) {
                if (aText[i] == u'"') {
                    if (i + 1 < n && aText[i + 1] == u'"') {
                        piece += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                piece += aText[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && aText[i].unicode() > u' ' && aText[i] != u',')
                ++i;
            piece = aText.mid(start, i - start);
        }
        out.append(piece);
        while (blank(i))
            ++i;
        if (i < n && aText[i] == u',') {
            if (i + 1 == n)
                out.append(QString());
            do
                ++i;
            while (blank(i));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------

TIntegerList::TIntegerList(bool aSorted) : FSorted(aSorted) {}

void TIntegerList::CheckIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw EArgumentOutOfRangeException(OutOfRange);
}

int32_t TIntegerList::Items(int aIndex) const
{
    CheckIndex(aIndex);
    return FItems[static_cast<std::size_t>(aIndex)];
}

void TIntegerList::SetItem(int aIndex, int32_t aValue)
{
    CheckIndex(aIndex);
    FItems[static_cast<std::size_t>(aIndex)] = aValue;
    ApplySortRule();
}

void TIntegerList::Delete(int aIndex)
{
    CheckIndex(aIndex);
    FItems.erase(FItems.begin() + aIndex);
}

int TIntegerList::IndexOf(int32_t aValue) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aValue);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TIntegerList::ApplySortRule()
{
    if (FSorted && FHoldSort == 0)
        Sort();
}

void TIntegerList::Sort() { std::stable_sort(FItems.begin(), FItems.end()); }

void TIntegerList::EndUpdate()
{
    if (--FHoldSort <= 0) {
        FHoldSort = 0;
        ApplySortRule();
    }
}

int TIntegerList::Add(int32_t aItem)
{
    if (!FAllowDuplicates) {
        const int existing = IndexOf(aItem);
        if (existing >= 0)
            return existing;
    }
    FItems.push_back(aItem);
    const int index = Count() - 1;
    ApplySortRule();
    return index;
}

void TIntegerList::Insert(int aIdx, int32_t aValue)
{
    if (aIdx < 0 || aIdx > Count())
        throw EArgumentOutOfRangeException(OutOfRange);
    FItems.insert(FItems.begin() + aIdx, aValue);
    ApplySortRule();
}

void TIntegerList::Assign(const TIntegerList& aList)
{
    if (&aList == this)
        return;
    AssignFromArray(std::span<const int32_t>(aList.FItems));
}

void TIntegerList::AssignFromArray(std::span<const int32_t> aArray)
{
    const std::vector<int32_t> values(aArray.begin(), aArray.end());
    Clear();
    BeginUpdate();
    for (int32_t v : values)
        Add(v);
    EndUpdate();
}

int64_t TIntegerList::AddItemValues(int aStartIdx, int aEndIdx) const
{
    int64_t sum = 0;
    for (int i = std::max(aStartIdx, 0); i <= std::min(aEndIdx, Count() - 1); ++i)
        sum += FItems[static_cast<std::size_t>(i)];
    return sum;
}

int32_t TIntegerList::Min() const { return FItems.empty() ? 0 : *std::min_element(FItems.begin(), FItems.end()); }

int32_t TIntegerList::Max() const { return FItems.empty() ? 0 : *std::max_element(FItems.begin(), FItems.end()); }

QString TIntegerList::CommaText() const
{
    QStringList parts;
    parts.reserve(Count());
    for (int32_t v : FItems)
        parts.append(QString::number(v));
    return parts.join(QStringLiteral(", "));
}

void TIntegerList::SetCommaText(const QString& aValue)
{
    Clear();
    if (aValue.isEmpty())
        return;
    for (const QString& piece : aValue.split(u',')) {
        int32_t value = NotANumber;
        if (TryPieceToInt(piece, value) && value != NotANumber)
            Add(value);
    }
}

void TIntegerList::SetIDArray(const TIntegerArray& aArray) { AssignFromArray(std::span<const int32_t>(aArray)); }

void TIntegerList::SetSorted(bool aValue)
{
    FSorted = aValue;
    ApplySortRule();
}

void TIntegerList::SetAllowDuplicates(bool aValue)
{
    FAllowDuplicates = aValue;
    if (aValue)
        return;
    std::vector<int32_t> kept;
    kept.reserve(FItems.size());
    for (int32_t v : FItems)
        if (std::find(kept.begin(), kept.end(), v) == kept.end())
            kept.push_back(v);
    FItems = std::move(kept);
}

// ---------------------------------------------------------------------------

TDoubleList::TDoubleList(bool aSorted) : FSorted(aSorted) {}

void TDoubleList::CheckIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw EArgumentOutOfRangeException(OutOfRange);
}

TDoubleClass& TDoubleList::Items(int aIndex) const
{
    CheckIndex(aIndex);
    return *FItems[static_cast<std::size_t>(aIndex)];
}

void TDoubleList::Delete(int aIndex)
{
    CheckIndex(aIndex);
    FItems.erase(FItems.begin() + aIndex);
}

void TDoubleList::ApplySortRule()
{
    if (FSorted && FHoldSort == 0)
        Sort();
}

void TDoubleList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->Value() < b->Value(); });
}

void TDoubleList::EndUpdate()
{
    if (--FHoldSort <= 0) {
        FHoldSort = 0;
        ApplySortRule();
    }
}

void TDoubleList::SetSorted(bool aValue)
{
    FSorted = aValue;
    ApplySortRule();
}

int TDoubleList::Add(double aValue) { return Add(std::make_unique<TDoubleClass>(aValue)); }

int TDoubleList::Add(std::unique_ptr<TDoubleClass> aValue)
{
    if (FDuplicates != dupAccept) {
        int existing = -1;
        if (Find(aValue->Value(), existing)) {
            if (FDuplicates == dupIgnore)
                return existing;
            throw Exception(Format(QStringLiteral("Value already exists in list (%.2f)"), {aValue->Value()}));
        }
    }
    FItems.push_back(std::move(aValue));
    const int index = Count() - 1;
    ApplySortRule();
    return index;
}

void TDoubleList::Add(std::initializer_list<double> aValues)
{
    for (double v : aValues)
        Add(v);
}

TDoubleClass* TDoubleList::Add()
{
    int existing = -1;
    // Refused under dupIgnore: the 0 already held stands in for the new item.
    if (FDuplicates == dupIgnore && Find(0.0, existing))
        return &Items(existing);
    auto item = std::make_unique<TDoubleClass>(0.0);
    TDoubleClass* raw = item.get();
    Add(std::move(item));
    return raw;
}

void TDoubleList::Insert(int aIdx, double aValue)
{
    if (aIdx < 0 || aIdx > Count())
        throw EArgumentOutOfRangeException(OutOfRange);
    FItems.insert(FItems.begin() + aIdx, std::make_unique<TDoubleClass>(aValue));
    ApplySortRule();
}

int TDoubleList::IndexOf(double aValue, double aTolerance) const
{
    for (int i = 0; i < Count(); ++i) {
        const double v = FItems[static_cast<std::size_t>(i)]->Value();
        if (aTolerance > 0 ? std::fabs(v - aValue) <= aTolerance : v == aValue)
            return i;
    }
    return -1;
}

bool TDoubleList::Find(double aValue, int& aIndex) const
{
    aIndex = IndexOf(aValue, 0);
    return aIndex >= 0;
}

double TDoubleList::Sum() const
{
    double sum = 0;
    for (const auto& item : FItems)
        sum += item->Value();
    return sum;
}

void TDoubleList::Assign(const TDoubleList& aArray)
{
    if (&aArray == this)
        return;
    std::vector<double> values;
    for (const auto& item : aArray.FItems)
        values.push_back(item->Value());
    AssignFromArray(std::span<const double>(values));
}

void TDoubleList::Assign(const TIntegerList& aArray)
{
    std::vector<double> values(aArray.begin(), aArray.end());
    AssignFromArray(std::span<const double>(values));
}

void TDoubleList::AssignFromArray(std::span<const double> aArray)
{
    const std::vector<double> values(aArray.begin(), aArray.end());
    Clear();
    BeginUpdate();
    try {
        for (double v : values)
            Add(v);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TDoubleList::GetCommaText(const QString& aFormat) const
{
    QStringList parts;
    for (const auto& item : FItems)
        parts.append(aFormat.isEmpty() ? InvariantTrimmed(item->Value(), 4)
                                       : Format(aFormat, {item->Value()}, InvariantSettings()));
    return parts.join(u',');
}

QString TDoubleList::TrimmedCommaText(int aDecimalCount) const
{
    QStringList parts;
    for (const auto& item : FItems)
        parts.append(InvariantTrimmed(item->Value(), aDecimalCount));
    return parts.join(u',');
}

void TDoubleList::SetCommaText(const QString& aValue)
{
    Clear();
    for (const QString& piece : SplitCommaText(aValue)) {
        double value = 0;
        if (!TryPieceToDouble(piece, value))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(piece));
        Add(value);
    }
}

// ---------------------------------------------------------------------------

TDateTimeClass::TDateTimeClass(TDateTime aValue) { SetDate(aValue); }

void TDateTimeClass::SetDate(TDateTime aValue)
{
    FDate = aValue;
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aValue, y, m, d);
    FYear = static_cast<uint16_t>(y);
    FMonth = static_cast<uint16_t>(m);
    FDay = static_cast<uint16_t>(d);
    FLeapYear = DateTime::IsLeapYear(y);
}

TDateTime TDateTimeClass::DateForYear(uint16_t aYear) const
{
    const int day = std::min<int>(FDay, DateTime::DaysInAMonth(aYear, FMonth));
    return MakeDate(aYear, FMonth, day);
}

TDateTimeList::TDateTimeList(bool aSorted) : FSorted(aSorted) {}

void TDateTimeList::CheckIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw EArgumentOutOfRangeException(OutOfRange);
}

TDateTimeClass& TDateTimeList::Items(int aIndex) const
{
    CheckIndex(aIndex);
    return *FItems[static_cast<std::size_t>(aIndex)];
}

void TDateTimeList::Delete(int aIndex)
{
    CheckIndex(aIndex);
    FItems.erase(FItems.begin() + aIndex);
}

void TDateTimeList::Clear()
{
    FItems.clear();
    FGenericYear = false;
}

void TDateTimeList::ApplySortRule()
{
    if (FSorted && FHoldSort == 0)
        Sort();
}

void TDateTimeList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->Date() < b->Date(); });
}

void TDateTimeList::EndUpdate()
{
    if (--FHoldSort <= 0) {
        FHoldSort = 0;
        ApplySortRule();
    }
}

void TDateTimeList::SetSorted(bool aValue)
{
    FSorted = aValue;
    ApplySortRule();
}

int TDateTimeList::Add(TDateTime aValue) { return Add(std::make_unique<TDateTimeClass>(aValue)); }

int TDateTimeList::Add(std::unique_ptr<TDateTimeClass> aValue)
{
    if (FDuplicates != dupAccept) {
        int existing = -1;
        if (Find(aValue->Date(), existing)) {
            if (FDuplicates == dupIgnore)
                return existing;
            throw Exception(QStringLiteral("Value already exists in list (%1)").arg(GeneralListsShortDateText(aValue->Date())));
        }
    }
    const TDateTime last = FItems.empty() ? aValue->Date() : FItems.back()->Date();
    aValue->SetDays(static_cast<int>(std::trunc(aValue->Date() - last)));
    FItems.push_back(std::move(aValue));
    const int index = Count() - 1;
    ApplySortRule();
    return index;
}

void TDateTimeList::Insert(int aIdx, TDateTime aValue)
{
    if (aIdx < 0 || aIdx > Count())
        throw EArgumentOutOfRangeException(OutOfRange);
    FItems.insert(FItems.begin() + aIdx, std::make_unique<TDateTimeClass>(aValue));
    ApplySortRule();
}

int TDateTimeList::IndexOf(TDateTime aValue, TDateTime aTolerance) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDateTime d = FItems[static_cast<std::size_t>(i)]->Date();
        if (aTolerance > 0 ? (aValue - aTolerance <= d && d <= aValue + aTolerance) : d == aValue)
            return i;
    }
    return -1;
}

bool TDateTimeList::Find(TDateTime aValue, int& aIndex) const
{
    aIndex = IndexOf(aValue, 0);
    return aIndex >= 0;
}

void TDateTimeList::RemoveDuplicates()
{
    for (int i = Count() - 1; i >= 1; --i)
        if (IndexOf(FItems[static_cast<std::size_t>(i)]->Date(), 0) < i)
            FItems.erase(FItems.begin() + i);
}

void TDateTimeList::Assign(const TDateTimeList& aArray)
{
    if (&aArray == this)
        return;
    std::vector<TDateTime> dates;
    for (const auto& item : aArray.FItems)
        dates.push_back(item->Date());
    Clear();
    FGenericYear = aArray.FGenericYear;
    FGenericYearPerYear = aArray.FGenericYearPerYear;
    FDuplicates = aArray.FDuplicates;
    BeginUpdate();
    for (TDateTime d : dates)
        Add(d);
    EndUpdate();
}

void TDateTimeList::Assign(const TIntegerList& aArray)
{
    std::vector<TDateTime> dates(aArray.begin(), aArray.end());
    AssignFromArray(std::span<const TDateTime>(dates));
}

void TDateTimeList::AssignFromArray(std::span<const TDateTime> aArray)
{
    const std::vector<TDateTime> dates(aArray.begin(), aArray.end());
    Clear();
    BeginUpdate();
    try {
        for (TDateTime d : dates)
            Add(d);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TDateTimeList::CreateGenericYearSchedule(int aPerYear, bool aLeapYear)
{
    Clear();
    if (aPerYear <= 0)
        return;
    FGenericYear = true;
    FGenericYearPerYear = aPerYear;
    const int year = aLeapYear ? 2000 : 1900;
    auto monthEnd = [year](int aMonth) { return MakeDate(year, aMonth, DateTime::DaysInAMonth(year, aMonth)); };
    auto monthEnds = [&](std::initializer_list<int> aMonths) {
        for (int m : aMonths)
            Add(monthEnd(m));
    };
    switch (aPerYear) {
    case 1: monthEnds({12}); break;
    case 2: monthEnds({6, 12}); break;
    case 3: monthEnds({4, 8, 12}); break;
    case 4: monthEnds({3, 6, 9, 12}); break;
    case 6: monthEnds({2, 4, 6, 8, 10, 12}); break;
    case 12: monthEnds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); break;
    case 24:
        for (int m = 1; m <= 12; ++m) {
            Add(MakeDate(year, m, 15));
            Add(monthEnd(m));
        }
        break;
    default: {
        // Counted from the day before the year, so the last entry falls on
        // December 31 in a leap year as in a common one.
        const double step = static_cast<double>(DateTime::DaysInAYear(year)) / aPerYear;
        const double start = MakeDate(year, 1, 1) - 1;
        double total = start;
        for (int n = 1; n <= aPerYear; ++n) {
            total += step;
            const int index = Add(static_cast<TDateTime>(RoundHalfEven(total)));
            Items(index).SetNumInYear(n);
        }
        break;
    }
    }
}

TDateTime TDateTimeList::AdjustForYear(TDateTime aDate) const
{
    if (FGenericYearPerYear == 12 || FGenericYearPerYear == 6)
        return AdjustFeb28ForLeapYear(aDate);
    return aDate;
}

TDateTime TDateTimeList::NextDate(TDateTime aDate, int& aNumInYear) const
{
    aNumInYear = 0;
    if (FItems.empty())
        return -1;
    if (!FGenericYear) {
        for (const auto& item : FItems)
            if (item->Date() > aDate) {
                aNumInYear = item->NumInYear();
                return item->Date();
            }
        return -1;
    }
    const int year = DateTime::YearOf(aDate);
    for (const auto& item : FItems) {
        // Compared as it falls in this year, so a leap year's February 29
        // month end is not passed over from February 28.
        const TDateTime d = AdjustForYear(item->DateForYear(static_cast<uint16_t>(year)));
        if (d > aDate) {
            aNumInYear = item->NumInYear();
            return d;
        }
    }
    aNumInYear = FItems.front()->NumInYear();
    return AdjustForYear(FItems.front()->DateForYear(static_cast<uint16_t>(year + 1)));
}

TDateTime TDateTimeList::GetNextDate(TDateTime aDate) const
{
    int num = 0;
    return NextDate(aDate, num);
}

TDateTime TDateTimeList::GetPriorDate(TDateTime aDate) const
{
    if (FItems.empty())
        return -1;
    if (!FGenericYear) {
        for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
            if ((*it)->Date() < aDate)
                return (*it)->Date();
        return -1;
    }
    const int year = DateTime::YearOf(aDate);
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        const TDateTime d = AdjustForYear((*it)->DateForYear(static_cast<uint16_t>(year)));
        if (d < aDate)
            return d;
    }
    return FItems.back()->DateForYear(static_cast<uint16_t>(year - 1));
}

int TDateTimeList::DateNoInYear(TDateTime aDate) const
{
    int count = 0;
    if (!FGenericYear) {
        const int year = DateTime::YearOf(aDate);
        for (const auto& item : FItems) {
            if (item->Date() > aDate)
                break;
            if (item->Year() == year)
                ++count;
        }
        return count;
    }
    if (FItems.empty())
        return 0;
    // Into the schedule's own generic year.
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aDate, y, m, d);
    const int genericYear = FItems.front()->Year();
    const TDateTime moved = MakeDate(genericYear, m, std::min(d, DateTime::DaysInAMonth(genericYear, m))) + DateTime::TimeOf(aDate);
    for (const auto& item : FItems) {
        if (item->Date() > moved)
            break;
        ++count;
    }
    return count;
}

void TDateTimeList::GenerateDateList(int aPerYear, TDateTime aStartDate, TDateTime aEndDate, bool aAssignItemInYear)
{
    Clear();
    const double years = std::max(0.0, std::floor((aEndDate - aStartDate) / 365.0));
    const double expected = (years + 1) * std::max(aPerYear, 0) + 1;
    Reserve(static_cast<std::size_t>(std::min(expected, 1.0e6)));
    BeginUpdate();

    // Month ends, the projection's own schedule, straight from the calendar.
    if (aPerYear == 12 && ForEachMonthEnd(aStartDate, aEndDate, [&](TDateTime aDate, int aMonth) {
            const int index = Add(aDate);
            if (aAssignItemInYear && aMonth > 0)
                Items(index).SetNumInYear(aMonth);
        })) {
        EndUpdate();
        return;
    }

    TDateTimeList schedule(false);
    schedule.CreateGenericYearSchedule(aPerYear, false);
    if (aAssignItemInYear)
        for (int i = 0; i < schedule.Count(); ++i)
            schedule.Items(i).SetNumInYear(i + 1);

    Add(aStartDate);
    auto next = [&](TDateTime aFrom, int& aNum) {
        TDateTime d = schedule.NextDate(aFrom, aNum);
        if (aPerYear == 12 && d > 0)
            d = LastDayOfMonth(d);
        return d;
    };
    int num = 0;
    TDateTime d = next(aStartDate, num);
    // Each step moves forward; the bound only guards against a broken schedule.
    const double maxRounds = expected + 16;
    for (double round = 0; aStartDate < d && d <= aEndDate && round < maxRounds; ++round) {
        const int index = Add(d);
        if (aAssignItemInYear)
            Items(index).SetNumInYear(num);
        const TDateTime previous = d;
        d = next(d, num);
        if (d <= previous)
            break;
    }
    EndUpdate();
}

// ---------------------------------------------------------------------------

void TNotifyEventObjList::Add(TNotifyEvent aEvent) { FItems.push_back(std::make_shared<TNotifyEventObj>(std::move(aEvent))); }

bool TNotifyEventObjList::Contains(const TNotifyEvent& aEvent) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto& item) { return item->IsSame(aEvent); });
}

void TNotifyEventObjList::CallEvent(void* aSender) const
{
    const std::vector<std::shared_ptr<TNotifyEventObj>> snapshot = FItems;
    for (const auto& item : snapshot)
        if (!item->Removed())
            item->Call(aSender);
}

void TNotifyEventObjList::UnregisterMethod(const TNotifyEvent& aEvent)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if ((*it)->IsSame(aEvent)) {
            (*it)->MarkRemoved();
            FItems.erase(std::next(it).base());
            return;
        }
    }
}

void TNotifyEventObjList::UnregisterObj(const void* aObj)
{
    for (auto it = FItems.begin(); it != FItems.end();) {
        if ((*it)->Data() == aObj) {
            (*it)->MarkRemoved();
            it = FItems.erase(it);
        } else {
            ++it;
        }
    }
}

void TNotifyEventObjList::Clear()
{
    for (const auto& item : FItems)
        item->MarkRemoved();
    FItems.clear();
}

void TNotifyEventMgr::RegisterMethod(TNotifyEvent aEvent)
{
    if (!FEventList.Contains(aEvent))
        FEventList.Add(std::move(aEvent));
}

void TNotifyEventMgr::UnregisterMethod(const TNotifyEvent& aEvent) { FEventList.UnregisterMethod(aEvent); }

void TNotifyEventMgr::UnregisterObj(const void* aObj) { FEventList.UnregisterObj(aObj); }

void TNotifyEventMgr::CallEvent(void* aSender)
{
    if (FChangeCount < 1)
        FEventList.CallEvent(aSender);
    else
        FChanged = true;
}

void TNotifyEventMgr::EndUpdate(void* aSender)
{
    FChangeCount = std::max(0, FChangeCount - 1);
    if (FChangeCount == 0 && FChanged) {
        FChanged = false;
        CallEvent(aSender);
    }
}

// ---------------------------------------------------------------------------

TZARQGroup& TZARQGroups::Add(int aID, TDateTime aDateTime, const QString& aName)
{
    FItems.push_back(std::make_unique<TZARQGroup>(aID, aDateTime, aName));
    return *FItems.back();
}

void TZARQGroups::SortByName()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return CompareAsciiIgnoringCase(a->Name(), b->Name()) < 0; });
}

TZARQGroup& TZARQGroups::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw EArgumentOutOfRangeException(OutOfRange);
    return *FItems[static_cast<std::size_t>(aIndex)];
}

bool IntArraysDiffer(const TIntegerArray& aArray1, const TIntegerArray& aArray2)
{
    if (aArray1.size() != aArray2.size())
        return true;
    TIntegerArray a = aArray1, b = aArray2;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a != b;
}
