#include "gap/input/RetireBudgetGrid.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/MemIniFile.h"

#include <QLocale>

#include <cctype>
#include <cmath>

namespace {

const QString Section = QStringLiteral("RetireBudget");

struct TMovedItem
{
    int Old;
    int New;
    TRetireBudgetPriority Column;
};

// Items of the earlier budget structure that moved.
constexpr TMovedItem MovedItems[] = {
    {6, 7, rbpEssential},        {47, 48, rbpEssential},       {66, 69, rbpEssential},
    {84, 87, rbpEssential},      {141, 41, rbpDiscretionary},  {142, 44, rbpDiscretionary},
    {143, 45, rbpDiscretionary}, {144, 46, rbpDiscretionary},  {145, 47, rbpDiscretionary},
    {146, 48, rbpDiscretionary}, {161, 111, rbpDiscretionary}, {162, 112, rbpDiscretionary},
    {163, 113, rbpDiscretionary}, {164, 117, rbpDiscretionary}, {181, 121, rbpDiscretionary},
    {182, 122, rbpDiscretionary}, {183, 123, rbpDiscretionary},
};

const char* const AmountKeys[] = {"EssentialValue", "ImportantValue", "DiscretionaryValue"};

QStringList IniLines(const QString& aText)
{
    QString t = aText;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString IniText(const TMemIniFile& aIni)
{
    QStringList lines;
    aIni.GetStrings(lines);
    return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

template <typename E>
E ReadEnum(const TMemIniFile& aIni, const char* aKey)
{
    const int v = aIni.ReadInteger(Section, QLatin1String(aKey), 0);
    return static_cast<E>(v >= 0 && v < int(TEnumTraits<E>::Count) ? v : 0);
}

std::optional<double> Amount(double aValue)
{
    return aValue > 0 ? std::optional<double>(aValue) : std::nullopt;
}

} // namespace

TBudgetRemap RemapBudgetID(int aOldID)
{
    for (const TMovedItem& m : MovedItems)
        if (m.Old == aOldID)
            return {m.New, m.Column, true};
    return {aOldID, rbpEssential, false};
}

QString EncodeBudgetText(const QString& aText) { return TextRoutines::URLEncodeText(aText); }

QString DecodeBudgetText(const QString& aText)
{
    // A "%" without two hex digits after it stands for itself.
    auto hex = [&aText](qsizetype i) {
        return i < aText.size() && aText.at(i).unicode() < 128 &&
               std::isxdigit(static_cast<unsigned char>(aText.at(i).unicode()));
    };
    QString escaped;
    escaped.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText.at(i) == QLatin1Char('%') && !(hex(i + 1) && hex(i + 2)))
            escaped += QStringLiteral("%25");
        else
            escaped += aText.at(i);
    }
    return TextRoutines::URLDecodeText(escaped);
}

TRetireBudgetGrid::TRetireBudgetGrid(QObject* aParent) : QAbstractTableModel(aParent) { InitBudgetGrid(); }

void TRetireBudgetGrid::InitBudgetGrid()
{
    beginResetModel();
    FRows.clear();
    FRows.reserve(RetireBudgetExpenses.size());
    for (const TRetireBudgetExpense& e : RetireBudgetExpenses) {
        TRetireBudgetRow r;
        r.ID = e.ID;
        r.Category = e.Category;
        r.Descrip = e.Descrip;
        r.Text = RetireBudgetDescripText[e.Descrip];
        FRows.push_back(r);
    }
    endResetModel();
}

int TRetireBudgetGrid::RowOfID(int aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FRows[std::size_t(i)].ID == aID)
            return i;
    return -1;
}

TDateTime TRetireBudgetGrid::OwnerDateAtAge(TRetireBudgetOwner aOwner, double aAge) const
{
    const TDateTime dob = OwnerDOB ? OwnerDOB(aOwner) : 0;
    return dob > 0 ? CalculateDate(dob, aAge) : 0;
}

double TRetireBudgetGrid::OwnerAgeAtDate(TRetireBudgetOwner aOwner, TDateTime aDate) const
{
    const TDateTime dob = OwnerDOB ? OwnerDOB(aOwner) : 0;
    if (dob <= 0 || aDate <= 0)
        return 0;
    return std::round(CalculateAge(dob, aDate) * 100) / 100;
}

QString TRetireBudgetGrid::Note(int aRow) const
{
    TRetireBudgetItem item;
    ReadBudgetOptions(item, Row(aRow).Options);
    return item.Notes.join(QLatin1Char('\n'));
}

void TRetireBudgetGrid::SetNote(int aRow, const QString& aNote)
{
    TMemIniFile ini;
    ini.SetStrings(IniLines(Row(aRow).Options));
    ini.WriteString(Section, QStringLiteral("Note"), EncodeBudgetText(aNote));
    Row(aRow).Options = IniText(ini);
}

void TRetireBudgetGrid::EndUpdate()
{
    endResetModel();
    emit BudgetEdited();
}

void TRetireBudgetGrid::ReadOptionsIni(TRetireBudgetItem& aItem, const TMemIniFile& aIni) const
{
    const bool dates = aIni.ReadInteger(Section, QStringLiteral("PeriodTimeMethod"), int(StartEndMethod)) == 1;
    if (aIni.ValueExists(Section, QStringLiteral("Note"))) {
        QString note = DecodeBudgetText(aIni.ReadString(Section, QStringLiteral("Note"), {}));
        note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        aItem.Notes = note.split(QLatin1Char('\n'));
    } else {
        aItem.Notes.clear();
    }
    aItem.Owner = ReadEnum<TRetireBudgetOwner>(aIni, "PeriodOwner");
    aItem.ReductionOnFirstDeath = aIni.ReadFloat(Section, QStringLiteral("ReductionOnDeath"), 0);
    aItem.Occurs = ReadEnum<TRetireBudgetOccurs>(aIni, "PeriodOccurs");
    aItem.COLA.Custom = aIni.ReadBool(Section, QStringLiteral("COLAUseCustom"), false);
    aItem.COLA.SetPreRetire(aIni.ReadFloat(Section, QStringLiteral("COALPreRetire"), PreRetireCOLA ? PreRetireCOLA() : 0));
    aItem.COLA.SetRetire(aIni.ReadFloat(Section, QStringLiteral("COLARetire"), RetireCOLA ? RetireCOLA() : 0));
    TRetireBudgetFrequency& f = aItem.Freq;
    f.Freq = ReadEnum<TRetireBudgetItemFrequency>(aIni, "ExpenseFreq");
    f.BiMonthSched = ReadEnum<TRetireBudgetBiMonthlySchedule>(aIni, "ExpenseScheduleBiMonthly");
    f.QrtrlySched = ReadEnum<TRetireBudgetQrtrlySchedule>(aIni, "ExpenseScheduleQrtrly");
    f.SemiAnnualSched = ReadEnum<TRetireBudgetSemiAnnuallySchedule>(aIni, "ExpenseScheduleSemiAnnaul");
    f.AnnualSched = ReadEnum<TRetireBudgetAnnualSchedule>(aIni, "ExpenseScheduleAnnual");
    for (int m = 0; m < 12; ++m)
        f.SetCustomSched(TMonth(m), aIni.ReadBool(Section, QStringLiteral("MONTH_%1").arg(m + 1), true));
    TRetireBudgetDuration& d = aItem.Duration;
    d.CustomStart = aIni.ReadBool(Section, QStringLiteral("PeriodHasCustomStart"), false);
    d.CustomEnd = aIni.ReadBool(Section, QStringLiteral("PeriodHasCustomEnd"), false);
    const TRetireBudgetOwner o = aItem.Owner;
    // The moments are read in the form stored; the other form follows from the owner's birth date.
    auto moment = [&](const char* aAgeKey, const char* aDateKey, double aDefaultAge, double& aAge, TDateTime& aDate) {
        if (dates) {
            aDate = aIni.ReadFloat(Section, QLatin1String(aDateKey), OwnerDateAtAge(o, aDefaultAge));
            aAge = OwnerAgeAtDate(o, aDate);
        } else {
            aAge = aIni.ReadFloat(Section, QLatin1String(aAgeKey), aDefaultAge);
            aDate = OwnerDateAtAge(o, aAge);
        }
    };
    moment("EventAge", "EventDate", 75, f.OneTimeAge, f.OneTimeDate);
    moment("PeriodCustomStartAge", "PeriodCustomStartDate", 70, d.StartAge, d.StartDate);
    moment("PeriodCustomEndAge", "PeriodCustomEndDate", 95, d.EndAge, d.EndDate);
}

void TRetireBudgetGrid::ReadBudgetOptions(TRetireBudgetItem& aItem, const QString& aOptions) const
{
    TMemIniFile ini;
    ini.SetStrings(IniLines(aOptions));
    ReadOptionsIni(aItem, ini);
}

QString TRetireBudgetGrid::WriteBudgetOptions(bool aFull, TRetireBudgetStartEndMethod aMethod,
                                              const TRetireBudgetItem& aItem) const
{
    TMemIniFile ini;
    const bool hasNote = !aItem.Notes.isEmpty() && !(aItem.Notes.size() == 1 && aItem.Notes.front().isEmpty());
    if (aFull || hasNote)
        ini.WriteString(Section, QStringLiteral("Note"), EncodeBudgetText(aItem.Notes.join(QLatin1Char('\n'))));
    if (aFull)
        ini.WriteInteger(Section, QStringLiteral("PeriodTimeMethod"), int(aMethod));
    if (aFull || aItem.Owner != rboBoth)
        ini.WriteInteger(Section, QStringLiteral("PeriodOwner"), int(aItem.Owner));
    if (aFull || aItem.ReductionOnFirstDeath != 0)
        ini.WriteFloat(Section, QStringLiteral("ReductionOnDeath"), aItem.ReductionOnFirstDeath);
    if (aFull || aItem.Occurs != rboAlive)
        ini.WriteInteger(Section, QStringLiteral("PeriodOccurs"), int(aItem.Occurs));
    if (aFull || aItem.COLA.Custom) {
        ini.WriteBool(Section, QStringLiteral("COLAUseCustom"), aItem.COLA.Custom);
        ini.WriteFloat(Section, QStringLiteral("COALPreRetire"), aItem.COLA.PreRetire());
        ini.WriteFloat(Section, QStringLiteral("COLARetire"), aItem.COLA.Retire());
    }
    const TRetireBudgetFrequency& f = aItem.Freq;
    if (aFull || f.Freq != rbifMonthly) {
        ini.WriteInteger(Section, QStringLiteral("ExpenseFreq"), int(f.Freq));
        if (aFull || (f.Freq == rbifBiMonthly && f.BiMonthSched != 0))
            ini.WriteInteger(Section, QStringLiteral("ExpenseScheduleBiMonthly"), int(f.BiMonthSched));
        if (aFull || (f.Freq == rbifQuarterly && f.QrtrlySched != 0))
            ini.WriteInteger(Section, QStringLiteral("ExpenseScheduleQrtrly"), int(f.QrtrlySched));
        if (aFull || (f.Freq == rbifSemiAnnually && f.SemiAnnualSched != 0))
            ini.WriteInteger(Section, QStringLiteral("ExpenseScheduleSemiAnnaul"), int(f.SemiAnnualSched));
        if (aFull || (f.Freq == rbifAnnually && f.AnnualSched != 0))
            ini.WriteInteger(Section, QStringLiteral("ExpenseScheduleAnnual"), int(f.AnnualSched));
        if (aFull || (f.Freq == rbifCustomized && f.CustomMonthCount() != 12))
            for (int m = 0; m < 12; ++m)
                ini.WriteBool(Section, QStringLiteral("MONTH_%1").arg(m + 1), f.GetCustomSched(TMonth(m)));
        if (f.Freq == rbifOneTime || aFull) {
            if (aMethod == rbsemDate) {
                if (aFull || OwnerAgeAtDate(aItem.Owner, f.OneTimeDate) != 75)
                    ini.WriteInteger(Section, QStringLiteral("EventDate"), int(std::floor(f.OneTimeDate)));
            } else if (aFull || f.OneTimeAge != 75) {
                ini.WriteFloat(Section, QStringLiteral("EventAge"), f.OneTimeAge);
            }
        }
    }
    const TRetireBudgetDuration& d = aItem.Duration;
    auto moment = [&](bool aHas, const char* aHasKey, const char* aAgeKey, const char* aDateKey, double aDefault,
                      double aAge, TDateTime aDate) {
        if (!aFull && !aHas)
            return;
        ini.WriteBool(Section, QLatin1String(aHasKey), aHas);
        if (aMethod == rbsemDate) {
            if (aFull || OwnerAgeAtDate(aItem.Owner, aDate) != aDefault)
                ini.WriteInteger(Section, QLatin1String(aDateKey), int(std::floor(aDate)));
        } else if (aFull || aAge != aDefault) {
            ini.WriteFloat(Section, QLatin1String(aAgeKey), aAge);
        }
    };
    moment(d.CustomStart, "PeriodHasCustomStart", "PeriodCustomStartAge", "PeriodCustomStartDate", 70, d.StartAge,
           d.StartDate);
    moment(d.CustomEnd, "PeriodHasCustomEnd", "PeriodCustomEndAge", "PeriodCustomEndDate", 95, d.EndAge, d.EndDate);
    return IniText(ini);
}

void TRetireBudgetGrid::LoadBudget(const QString& aText)
{
    TMemIniFile ini;
    ini.SetStrings(IniLines(aText));
    const bool oldFormat = ini.ReadInteger(Section, QStringLiteral("Version"), 1) != 2;
    const int method = ini.ReadInteger(Section, QStringLiteral("EventMethod"), 0);
    StartEndMethod = method == 1 ? rbsemDate : rbsemAge;
    ShowImportant = ini.ReadBool(Section, QStringLiteral("IncludeImportantPriority"), DefaultShowImportant);
    ShowDiscretionary = ini.ReadBool(Section, QStringLiteral("IncludeDiscretionaryPriority"), DefaultShowDiscretionary);
    TBudgetMappingChanges changes;
    QStringList changedTexts;
    const int count = ini.ReadInteger(Section, QStringLiteral("Count"), 0);
    beginResetModel();
    for (int n = 0; n < count; ++n) {
        const QString s = Section + QLatin1Char('_') + QString::number(n);
        int id = ini.ReadInteger(s, QStringLiteral("ID"), -1);
        const int oldID = id;
        TBudgetRemap remap{id, rbpEssential, false};
        if (oldFormat) {
            remap = RemapBudgetID(id);
            id = remap.NewID;
        }
        const int r = RowOfID(id);
        if (r < 0)
            continue;
        TRetireBudgetRow& row = FRows[std::size_t(r)];
        if ((RenameAllBudgetItems || Renameable(row.Descrip)) && ini.ValueExists(s, QStringLiteral("Descrip")))
            row.Text = ini.ReadString(s, QStringLiteral("Descrip"), row.Text);
        if (oldFormat) {
            const std::optional<double> value = Amount(ini.ReadFloat(s, QStringLiteral("Value"), 0));
            // Only the receiving column: a row two old items share keeps both amounts in either order.
            row.Amounts[remap.Column] = value;
        } else {
            for (int p = 0; p < 3; ++p)
                row.Amounts[std::size_t(p)] = Amount(ini.ReadFloat(s, QLatin1String(AmountKeys[p]), 0));
        }
        TRetireBudgetItem stored;
        ReadBudgetOptions(stored, DecodeBudgetText(ini.ReadString(s, QStringLiteral("Options"), {})));
        if (oldFormat && remap.Moved && remap.Column == rbpDiscretionary && row.Amounts[rbpEssential]) {
            // Another stored item already filled this row: its options stay.
            TRetireBudgetItem current;
            ReadBudgetOptions(current, row.Options);
            if (WriteBudgetOptions(false, StartEndMethod, stored)
                    .compare(WriteBudgetOptions(false, StartEndMethod, current), Qt::CaseInsensitive) != 0) {
                changes.Add(oldID, id, row.Text);
                changedTexts << QStringLiteral(" - ") + row.Text;
            }
        } else {
            row.Options = WriteBudgetOptions(true, StartEndMethod, stored);
        }
    }
    endResetModel();
    if (changes.Count() > 0 && ShowMessage) {
        QString text = QStringLiteral("The structure for the Retirement Budget has changed since this client's budget "
                                      "data was last saved. The following discretionary budget item%1 may have "
                                      "different configurations:")
                           .arg(changes.Count() == 1 ? QString() : QStringLiteral("s"));
        text += QLatin1Char('\r');
        text += changedTexts.join(QLatin1Char('\r'));
        ShowMessage(QStringLiteral("Budget Data Modified "), text);
    }
}

QString TRetireBudgetGrid::SaveBudget() const
{
    TMemIniFile ini;
    ini.WriteInteger(Section, QStringLiteral("Version"), 2);
    ini.WriteInteger(Section, QStringLiteral("EventMethod"), int(StartEndMethod));
    ini.WriteBool(Section, QStringLiteral("IncludeImportantPriority"), ShowImportant);
    ini.WriteBool(Section, QStringLiteral("IncludeDiscretionaryPriority"), ShowDiscretionary);
    int n = 0;
    for (const TRetireBudgetRow& row : FRows) {
        bool any = false;
        for (const auto& a : row.Amounts)
            any = any || a.value_or(0) > 0;
        if (!any)
            continue;
        const QString s = Section + QLatin1Char('_') + QString::number(n++);
        ini.WriteInteger(s, QStringLiteral("ID"), row.ID);
        const QString standard = RetireBudgetDescripText[row.Descrip];
        if ((RenameAllBudgetItems || Renameable(row.Descrip)) && !row.Text.isEmpty() && row.Text != standard)
            ini.WriteString(s, QStringLiteral("Descrip"), row.Text);
        for (int p = 0; p < 3; ++p)
            ini.WriteFloat(s, QLatin1String(AmountKeys[p]), row.Amounts[std::size_t(p)].value_or(0));
        if (!row.Options.isEmpty()) {
            TRetireBudgetItem item;
            ReadBudgetOptions(item, row.Options);
            const QString compact = WriteBudgetOptions(false, StartEndMethod, item);
            if (!compact.isEmpty())
                ini.WriteString(s, QStringLiteral("Options"), EncodeBudgetText(compact));
        }
    }
    ini.WriteInteger(Section, QStringLiteral("Count"), n);
    return IniText(ini);
}

void TRetireBudgetGrid::AssignBudgetModel(TRetireIncomeBudgetModel& aNeed)
{
    aNeed.Items().Clear();
    for (int r = 0; r < Count(); ++r) {
        TRetireBudgetRow& row = FRows[std::size_t(r)];
        for (int p = 0; p < 3; ++p) {
            if ((p == rbpImportant && !ShowImportant) || (p == rbpDiscretionary && !ShowDiscretionary))
                continue;
            std::optional<double>& amount = row.Amounts[std::size_t(p)];
            if (amount && *amount == 0) {
                amount.reset();
                emit dataChanged(index(r, bcEssential + p), index(r, bcEssential + p));
            }
            if (amount.value_or(0) <= 0)
                continue;
            TRetireBudgetItem& item = aNeed.Items().Add(TRetireBudgetPriority(p), row.Category,
                                                        Currency(*amount), row.Text, row.Descrip);
            ReadBudgetOptions(item, row.Options);
        }
    }
    aNeed.Invalidate();
}

int TRetireBudgetGrid::rowCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : Count(); }

int TRetireBudgetGrid::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : bcCount; }

QVariant TRetireBudgetGrid::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= Count())
        return {};
    const TRetireBudgetRow& row = Row(aIndex.row());
    const int c = aIndex.column();
    if (aRole == Qt::DisplayRole || aRole == Qt::EditRole) {
        if (c == bcCategory) {
            // The category names its group on the group's first row.
            const bool first = aIndex.row() == 0 || Row(aIndex.row() - 1).Category != row.Category;
            return first || aRole == Qt::EditRole ? QString(RetireBudgetCategoryText[row.Category]) : QString();
        }
        if (c == bcItem)
            return row.Text;
        const std::optional<double>& a = row.Amounts[std::size_t(c - bcEssential)];
        if (!a)
            return aRole == Qt::EditRole ? QVariant(0.0) : QVariant(QString());
        return aRole == Qt::EditRole ? QVariant(*a) : QVariant(QStringLiteral("$") + QLocale().toString(*a, 'f', 0));
    }
    if (aRole == Qt::TextAlignmentRole && c >= bcEssential)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TRetireBudgetGrid::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::EditRole || !(flags(aIndex) & Qt::ItemIsEditable))
        return false;
    TRetireBudgetRow& row = Row(aIndex.row());
    if (aIndex.column() == bcItem) {
        row.Text = aValue.toString().left(40);
    } else {
        std::optional<double>& a = row.Amounts[std::size_t(aIndex.column() - bcEssential)];
        if (aValue.isNull() || aValue.toString().trimmed().isEmpty())
            a.reset();
        else
            a = std::clamp(std::round(aValue.toDouble()), 0.0, 99999.0);
    }
    emit dataChanged(aIndex, aIndex);
    emit BudgetEdited();
    return true;
}

QVariant TRetireBudgetGrid::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const char* const headers[] = {"Category", "Item", "Essential", "Important", "Discretionary"};
    return aSection >= 0 && aSection < bcCount ? QString::fromLatin1(headers[aSection]) : QVariant();
}

Qt::ItemFlags TRetireBudgetGrid::flags(const QModelIndex& aIndex) const
{
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    const int c = aIndex.column();
    if (c == bcCategory)
        return Qt::ItemIsEnabled;
    if (c == bcItem)
        return CanRename(aIndex.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
