#include "gap/input/BreaksInService.h"

#include <QLocale>

namespace {

QString BisShortDate(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

// A row's period: the first starts at aFirstStart, the last ends at aLastEnd.
bool BisRowPeriod(const TBISRows& aRows, int aRow, TDateTime aFirstStart, TDateTime aLastEnd, TDateTime& aStart,
               TDateTime& aEnd)
{
    const TBISRow& r = aRows[std::size_t(aRow)];
    const bool first = aRow == 0;
    const bool last = aRow == int(aRows.size()) - 1;
    if ((!first && !BISHasDate(r.Start)) || (!last && !BISHasDate(r.End)))
        return false;
    aStart = first ? aFirstStart : *r.Start;
    aEnd = last ? aLastEnd : *r.End;
    return aStart > 0 && aEnd > 0;
}

} // namespace

QString BISDurText(const TFedDurRec& aDur)
{
    return QStringLiteral("%1y %2m %3d").arg(aDur.year).arg(aDur.month).arg(aDur.day);
}

std::optional<TFedDurRec> BISPeriodService(TDateTime aStart, TDateTime aEnd, double aPercent)
{
    if (aStart <= 0 || aEnd <= 0 || aStart > aEnd)
        return std::nullopt;
    const TFedDurRec full = FedDurBetween(aStart, aEnd);
    return aPercent < 100 ? FedDurNormalize(FedDurMultiply(full, aPercent / 100.0)) : full;
}

QString BISRowYOSText(const TBISRows& aRows, int aRow, TDateTime aDOE, TDateTime aRetireDate)
{
    if (aRow < 0 || aRow >= int(aRows.size()) || !aRows[std::size_t(aRow)].Percent)
        return QStringLiteral("N/A");
    TDateTime start = 0;
    TDateTime end = 0;
    if (!BisRowPeriod(aRows, aRow, aDOE, aRetireDate, start, end))
        return QStringLiteral("N/A");
    const auto service = BISPeriodService(start, end, *aRows[std::size_t(aRow)].Percent);
    return service ? BISDurText(*service) : QStringLiteral("N/A");
}

QString BISFooterText(const TBISRows& aRows, TDateTime aDOE, TDateTime aRetireDate)
{
    TFedDurRec sum;
    for (int i = 0; i < int(aRows.size()); ++i) {
        TDateTime start = 0;
        TDateTime end = 0;
        if (!aRows[std::size_t(i)].Percent || !BisRowPeriod(aRows, i, aDOE, aRetireDate, start, end))
            continue;
        const TDateTime from = std::max(start, aDOE);
        if (end <= aDOE || end < from)
            continue;
        if (const auto service = BISPeriodService(from, end, *aRows[std::size_t(i)].Percent))
            sum = FedDurNormalize(FedDurAdd(sum, *service));
    }
    return BISDurText(sum);
}

QString BISCheckText(const TBISRows& aRows, TDateTime aEntryDate, const QString& aEntryName, TDateTime aRetireDate)
{
    if (aRows.size() <= 1)
        return {};
    QStringList lines;
    const int last = int(aRows.size()) - 1;
    // A date cleared from a cell is named as not entered, not compared as the calendar's day 0.
    for (int i = 0; i <= last; ++i) {
        const TBISRow& r = aRows[std::size_t(i)];
        const bool noStart = i > 0 && !BISHasDate(r.Start);
        const bool noEnd = i < last && !BISHasDate(r.End);
        if (noStart)
            lines << QStringLiteral("Row #%1: The Start Date has not been entered.").arg(i + 1);
        if (noEnd)
            lines << QStringLiteral("Row #%1: The End Date has not been entered.").arg(i + 1);
        if (noStart || noEnd)
            continue;
        const TDateTime start = i == 0 ? aEntryDate : r.Start.value_or(0);
        const QString startName = i == 0 ? aEntryName : QStringLiteral("Start Date");
        const TDateTime end = i == last ? aRetireDate : r.End.value_or(0);
        const QString endName = i == last ? QStringLiteral("Retirement Date") : QStringLiteral("End Date");
        if (start >= end) {
            if (i == 0)
                lines << QStringLiteral("Row #%1: The End Date (%2) must be greater than the %3 (%4).")
                             .arg(i + 1)
                             .arg(BisShortDate(end), startName, BisShortDate(start));
            else
                lines << QStringLiteral("Row #%1: The Start Date (%2) must be less than the %3 (%4).")
                             .arg(i + 1)
                             .arg(BisShortDate(start), endName, BisShortDate(end));
        }
        if (i > 0 && BISHasDate(aRows[std::size_t(i - 1)].End)) {
            const TDateTime previousEnd = *aRows[std::size_t(i - 1)].End;
            if (previousEnd >= start)
                lines << QStringLiteral("Row #%1: The Start Date (%2) must be greater than the previous row's End "
                                        "Date (%3).")
                             .arg(i + 1)
                             .arg(BisShortDate(start), BisShortDate(previousEnd));
        }
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("The Breaks in Service grid has the following error(s): ") + QLatin1Char('\n') +
           lines.join(QLatin1Char('\n'));
}

bool BISStartCellBad(const TBISRows& aRows, int aRow, TDateTime aDOE, TDateTime aRetireDate)
{
    if (aRow <= 0 || aRow >= int(aRows.size()))
        return false;
    const TDateTime s = aRows[std::size_t(aRow)].Start.value_or(0);
    const TDateTime p = aRows[std::size_t(aRow - 1)].End.value_or(0);
    const bool last = aRow == int(aRows.size()) - 1;
    const TDateTime e = last ? aRetireDate : aRows[std::size_t(aRow)].End.value_or(0);
    return aDOE >= s || s <= p || s >= e;
}

bool BISEndCellBad(const TBISRows& aRows, int aRow, TDateTime aEntryDate, TDateTime aRetireDate)
{
    if (aRow < 0 || aRow >= int(aRows.size()) - 1)
        return false;
    const TDateTime s = aRow == 0 ? aEntryDate : aRows[std::size_t(aRow)].Start.value_or(0);
    const TDateTime e = aRows[std::size_t(aRow)].End.value_or(0);
    return s >= e || e > aRetireDate;
}

std::optional<TBISNewDates> BISInsertedRowDates(const TBISRows& aRows, int aRow)
{
    const int count = int(aRows.size());
    if (count <= 1 || aRow < 0 || aRow >= count)
        return std::nullopt;
    // An open end (day -1) or an empty default (day 0) is nothing to measure from.
    auto date = [&](int aIndex, bool aStart) -> std::optional<TDateTime> {
        const TBISRow& r = aRows[std::size_t(aIndex)];
        const std::optional<TDateTime>& d = aStart ? r.Start : r.End;
        return BISHasDate(d) ? d : std::nullopt;
    };
    TBISNewDates d;
    if (aRow == 0) {
        const auto ownEnd = date(0, false);
        const auto other = count > 2 ? date(1, false) : ownEnd;
        if (!other)
            return std::nullopt;
        d.Start = DateTime::IncMonth(*other, -12);
        d.End = DateTime::IncMonth(d.Start, 12);
    } else {
        const auto previousEnd = date(aRow - 1, false);
        if (!previousEnd)
            return std::nullopt;
        d.Start = DateTime::IncMonth(*previousEnd, 12);
        // The last row ends at retirement: it keeps the end it was given.
        const auto nextStart = aRow + 1 < count ? date(aRow + 1, true) : date(aRow, false);
        if (!nextStart)
            return std::nullopt;
        d.End = aRow + 1 < count ? DateTime::IncMonth(*nextStart, -12) : *nextStart;
    }
    if (d.Start > d.End)
        d.Start = d.End;
    return d;
}
