#include "model/tax/tables/TaxTableItems.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTables.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString Main = QStringLiteral("Main");

QString StatusSection(int aStatusIdx)
{
    return QStringLiteral("Status_%1").arg(aStatusIdx);
}

QString BracketSection(int aStatusIdx, int aBracketIdx)
{
    return QStringLiteral("Bracket_%1_%2").arg(aStatusIdx).arg(aBracketIdx);
}

Currency ReadMoney(TByteReader& aStream)
{
    return Currency(aStream.ReadDouble());
}

// A count in the settings text cannot exceed the sections the text holds.
int CheckedCount(const TMemIniFile& aIni, const QString& aSection, const QString& aKey)
{
    const int count = aIni.ReadInteger(aSection, aKey, 0);
    if (count < 1)
        return 0;
    QStringList sections;
    aIni.ReadSections(sections);
    if (count > sections.size())
        throw ELibraryFormatError(
            QStringLiteral("The tax-table library is damaged: the year settings claim %1 entries under \"%2\" but hold "
                           "only %3 sections.")
                .arg(count)
                .arg(aKey)
                .arg(sections.size()));
    return count;
}

QString DecodeScript(const QString& aText)
{
    try {
        return TextRoutines::URLDecodeText(aText);
    } catch (const Exception& e) {
        throw ELibraryFormatError(QStringLiteral("The tax-table library holds a damaged script text: %1").arg(e.Message()));
    }
}

} // namespace

// --- brackets -------------------------------------------------------------

void TTaxBracketItem::LoadFromStream(TByteReader& aStream)
{
    for (;;) {
        switch (aStream.ReadByte()) {
        case 1: FBracketID = aStream.ReadInt32(); break;
        case 2: FHighIncome = ReadMoney(aStream); break;
        case 3: FSubtractIncome = ReadMoney(aStream); break;
        case 4: FPercent = aStream.ReadDouble(); break;
        case 5: FBaseTax = ReadMoney(aStream); break;
        case 6: FStatusId = aStream.ReadInt32(); break;
        default: return;
        }
    }
}

void TTaxBracketItem::LoadFromINIFile(const TMemIniFile& aIni, int aStatusIdx, int aBracketIdx)
{
    const QString s = BracketSection(aStatusIdx, aBracketIdx);
    FBracketID = 0;
    FHighIncome = aIni.ReadCurrency(s, QStringLiteral("High"), Currency());
    FSubtractIncome = aIni.ReadCurrency(s, QStringLiteral("Subtract"), Currency());
    FPercent = aIni.ReadFloat(s, QStringLiteral("Percent"), 0);
    FBaseTax = aIni.ReadCurrency(s, QStringLiteral("BaseTax"), Currency());
}

void TTaxBracketItem::SaveToINIFile(TMemIniFile& aIni, int aStatusIdx, int aBracketIdx) const
{
    const QString s = BracketSection(aStatusIdx, aBracketIdx);
    aIni.WriteCurrency(s, QStringLiteral("High"), FHighIncome);
    aIni.WriteCurrency(s, QStringLiteral("Subtract"), FSubtractIncome);
    aIni.WriteFloat(s, QStringLiteral("Percent"), FPercent);
    aIni.WriteCurrency(s, QStringLiteral("BaseTax"), FBaseTax);
}

QString HighCommaText(const TTaxBracketItems& aBrackets)
{
    QString text;
    for (const TTaxBracketItem& b : aBrackets)
        text += b.FHighIncome.ToString() + QStringLiteral("\r\n");
    return text;
}

// --- statuses -------------------------------------------------------------

void TTaxStatusItem::LoadFromStream(TByteReader& aStream)
{
    for (;;) {
        switch (aStream.ReadByte()) {
        case 1: FStatusId = aStream.ReadInt32(); break;
        case 2: FAbbr = aStream.ReadString(); break;
        case 3: FName = aStream.ReadString(); break;
        case 4: FDeduction = ReadMoney(aStream); break;
        case 5: FAddAllow = aStream.ReadDouble(); break;
        case 6: FAllowance = aStream.ReadDouble(); break;
        case 7: FScript = aStream.ReadString(); break;
        case 8: {
            const int count = aStream.ReadCount(1);
            for (int i = 0; i < count; ++i) {
                TTaxBracketItem bracket;
                bracket.LoadFromStream(aStream);
                FTaxBrackets.push_back(bracket);
            }
            break;
        }
        case 9: FTaxYearId = aStream.ReadInt32(); break;
        case 10: FVisible = aStream.ReadBool(); break;
        default: return;
        }
    }
}

void TTaxStatusItem::LoadFromINIFile(const TMemIniFile& aIni, int aStatusIdx)
{
    const QString s = StatusSection(aStatusIdx);
    FStatusId = 0;
    FName = aIni.ReadString(s, QStringLiteral("Name"), QString());
    FAbbr = aIni.ReadString(s, QStringLiteral("Abbr"), QString());
    FDeduction = aIni.ReadCurrency(s, QStringLiteral("StandardDeduct"), Currency());
    FAllowance = aIni.ReadFloat(s, QStringLiteral("StandardAllow"), 0);
    FAddAllow = aIni.ReadFloat(s, QStringLiteral("AddAllow"), 0);
    FVisible = aIni.ReadBool(s, QStringLiteral("Visible"), true);
    FScript = aIni.ValueExists(s, QStringLiteral("Script")) ? DecodeScript(aIni.ReadString(s, QStringLiteral("Script"), QString()))
                                                            : QString();
    FUseOtherBracket = aIni.ReadBool(s, QStringLiteral("UseOtherBracket"), false);
    FOtherBracket = aIni.ReadString(s, QStringLiteral("OtherBracket"), QString());
    const int count = CheckedCount(aIni, s, QStringLiteral("BracketCount"));
    FTaxBrackets.clear();
    for (int i = 0; i < count; ++i) {
        TTaxBracketItem bracket;
        bracket.LoadFromINIFile(aIni, aStatusIdx, i);
        FTaxBrackets.push_back(bracket);
    }
}

void TTaxStatusItem::SaveToINIFile(TMemIniFile& aIni, int aStatusIdx) const
{
    const QString s = StatusSection(aStatusIdx);
    aIni.WriteString(s, QStringLiteral("Name"), FName);
    aIni.WriteString(s, QStringLiteral("Abbr"), FAbbr);
    aIni.WriteCurrency(s, QStringLiteral("StandardDeduct"), FDeduction);
    aIni.WriteFloat(s, QStringLiteral("StandardAllow"), FAllowance);
    aIni.WriteFloat(s, QStringLiteral("AddAllow"), FAddAllow);
    aIni.WriteBool(s, QStringLiteral("Visible"), FVisible);
    if (!FScript.trimmed().isEmpty())
        aIni.WriteString(s, QStringLiteral("Script"), TextRoutines::URLEncodeText(FScript));
    aIni.WriteBool(s, QStringLiteral("UseOtherBracket"), FUseOtherBracket);
    aIni.WriteString(s, QStringLiteral("OtherBracket"), FOtherBracket);
    aIni.WriteInteger(s, QStringLiteral("BracketCount"), static_cast<int>(FTaxBrackets.size()));
    for (std::size_t i = 0; i < FTaxBrackets.size(); ++i)
        FTaxBrackets[i].SaveToINIFile(aIni, aStatusIdx, static_cast<int>(i));
}

TTaxStatusItem& TStatusItems::Add()
{
    emplace_back();
    return back();
}

int TStatusItems::IndexByAbbr(const QString& aAbbr) const
{
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i].FAbbr.compare(aAbbr, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

const TTaxStatusItem* TStatusItems::ByAbbr(const QString& aAbbr) const
{
    const int i = IndexByAbbr(aAbbr);
    return i < 0 ? nullptr : &(*this)[static_cast<std::size_t>(i)];
}

int TStatusItems::IndexByName(const QString& aName) const
{
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i].FName.compare(aName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

const TTaxStatusItem* TStatusItems::ByName(const QString& aName) const
{
    const int i = IndexByName(aName);
    return i < 0 ? nullptr : &(*this)[static_cast<std::size_t>(i)];
}

// --- years ----------------------------------------------------------------

TTaxYearItem::TTaxYearItem() : FLastModified(Clock::Now()) {}

void TTaxYearItem::LoadFromStream(TByteReader& aStream)
{
    for (;;) {
        switch (aStream.ReadByte()) {
        case 1: FYearId = aStream.ReadInt32(); break;
        case 2: FDescription = aStream.ReadString(); break;
        case 3: FIsDefault = aStream.ReadBool(); break;
        case 4: FStatusPrompt = aStream.ReadString(); break;
        case 5: FAllowPrompt = aStream.ReadString(); break;
        case 6: FAfterTaxDeduction = ReadMoney(aStream); break;
        case 7: FAfterTaxCredit = ReadMoney(aStream); break;
        case 8: FLastModified = aStream.ReadDouble(); break;
        case 9: FHasAddAllow = aStream.ReadBool(); break;
        case 10: FStatusAllowPrompt = aStream.ReadString(); break;
        case 11: FStatusHeader = aStream.ReadString(); break;
        case 12: FShowStatusPrompt = aStream.ReadBool(); break;
        case 13: FShowAllowPrompt = aStream.ReadBool(); break;
        case 14: FHasCalcs = aStream.ReadBool(); break;
        case 15: FScript = aStream.ReadString(); break;
        case 16: FAddAllowPrompt = aStream.ReadString(); break;
        case 17: {
            const int count = aStream.ReadCount(1);
            for (int i = 0; i < count; ++i) {
                TTaxStatusItem status;
                status.LoadFromStream(aStream);
                FStatuses.push_back(std::move(status));
            }
            break;
        }
        case 18: FTaxTableId = aStream.ReadInt32(); break;
        case 19: SetSettingsText(aStream.ReadString()); break;
        default: return;
        }
    }
}

void TTaxYearItem::SaveToStream(TByteWriter& aStream) const
{
    aStream.WriteByte(1);
    aStream.WriteInt32(FYearId);
    aStream.WriteByte(2);
    aStream.WriteString(FDescription);
    aStream.WriteByte(8);
    aStream.WriteDouble(FLastModified);
    aStream.WriteByte(18);
    aStream.WriteInt32(FTaxTableId);
    aStream.WriteByte(19);
    aStream.WriteString(SettingsText());
    aStream.WriteByte(0);
}

void TTaxYearItem::LoadFromINIFile(const TMemIniFile& aIni)
{
    FStatusPrompt = aIni.ReadString(Main, QStringLiteral("StatusPrompt"), QString());
    FAfterTaxDeduction = aIni.ReadCurrency(Main, QStringLiteral("AfterTaxDeduct"), Currency());
    FAllowPrompt = aIni.ReadString(Main, QStringLiteral("AllowPrompt"), QString());
    FAddAllowPrompt = aIni.ReadString(Main, QStringLiteral("AllAllowPrompt"), QString());
    FAfterTaxCredit = aIni.ReadCurrency(Main, QStringLiteral("AfterTaxCredit"), Currency());
    FScript = aIni.ValueExists(Main, QStringLiteral("Script"))
                  ? DecodeScript(aIni.ReadString(Main, QStringLiteral("Script"), QString()))
                  : QString();
    FStatusAllowPrompt = aIni.ReadString(Main, QStringLiteral("StatusAllowPrompt"), QString());
    FHasCalcs = aIni.ReadBool(Main, QStringLiteral("HasCalcs"), true);
    FShowStatusPrompt = aIni.ReadBool(Main, QStringLiteral("ShowStatus"), true);
    FHasAddAllow = aIni.ReadBool(Main, QStringLiteral("HasAddAllow"), false);
    FShowAllowPrompt = aIni.ReadBool(Main, QStringLiteral("ShowAllow"), true);
    FStatusHeader = aIni.ReadString(Main, QStringLiteral("StatusHeader"), QString());
    FStatuses.clear();
    const int count = CheckedCount(aIni, Main, QStringLiteral("StatusCount"));
    for (int i = 0; i < count; ++i)
        FStatuses.Add().LoadFromINIFile(aIni, i);
    FCustomPromptsActive = aIni.ReadBool(Main, QStringLiteral("PromptsActive"), false);
    FCustomPromptsData = DecodeScript(aIni.ReadString(Main, QStringLiteral("CustomPrompts"), QString()));
}

void TTaxYearItem::SaveToINIFile(TMemIniFile& aIni) const
{
    aIni.WriteString(Main, QStringLiteral("StatusPrompt"), FStatusPrompt);
    aIni.WriteCurrency(Main, QStringLiteral("AfterTaxDeduct"), FAfterTaxDeduction);
    aIni.WriteString(Main, QStringLiteral("AllowPrompt"), FAllowPrompt);
    aIni.WriteString(Main, QStringLiteral("AllAllowPrompt"), FAddAllowPrompt);
    aIni.WriteCurrency(Main, QStringLiteral("AfterTaxCredit"), FAfterTaxCredit);
    if (!FScript.isEmpty())
        aIni.WriteString(Main, QStringLiteral("Script"), TextRoutines::URLEncodeText(FScript));
    aIni.WriteString(Main, QStringLiteral("StatusAllowPrompt"), FStatusAllowPrompt);
    aIni.WriteBool(Main, QStringLiteral("HasCalcs"), FHasCalcs);
    aIni.WriteBool(Main, QStringLiteral("ShowStatus"), FShowStatusPrompt);
    aIni.WriteBool(Main, QStringLiteral("HasAddAllow"), FHasAddAllow);
    aIni.WriteBool(Main, QStringLiteral("ShowAllow"), FShowAllowPrompt);
    aIni.WriteString(Main, QStringLiteral("StatusHeader"), FStatusHeader);
    aIni.WriteInteger(Main, QStringLiteral("StatusCount"), static_cast<int>(FStatuses.size()));
    for (std::size_t i = 0; i < FStatuses.size(); ++i)
        FStatuses[i].SaveToINIFile(aIni, static_cast<int>(i));
    aIni.WriteBool(Main, QStringLiteral("PromptsActive"), FCustomPromptsActive);
    aIni.WriteString(Main, QStringLiteral("CustomPrompts"), TextRoutines::URLEncodeText(FCustomPromptsData));
}

QString TTaxYearItem::SettingsText() const
{
    TMemIniFile ini;
    SaveToINIFile(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(QStringLiteral("\r\n"));
}

void TTaxYearItem::SetSettingsText(const QString& aText)
{
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TMemIniFile ini;
    ini.SetStrings(text.split(QLatin1Char('\n')));
    LoadFromINIFile(ini);
}

TTaxYearItem& TTaxYearItems::Add(int aID)
{
    emplace_back();
    back().FYearId = aID;
    return back();
}

const TTaxYearItem* TTaxYearItems::ByID(int aID) const
{
    const int i = IndexOfID(aID);
    return i < 0 ? nullptr : &(*this)[static_cast<std::size_t>(i)];
}

int TTaxYearItems::IndexOfID(int aID) const
{
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i].FYearId == aID)
            return static_cast<int>(i);
    return -1;
}

// --- tables ---------------------------------------------------------------

void TTaxTableItem::LoadFromStream(TByteReader& aStream)
{
    bool more = true;
    while (more) {
        switch (aStream.ReadByte()) {
        case 1: FTableId = aStream.ReadInt32(); break;
        case 2: FTableName = aStream.ReadString(); break;
        case 3: FTableAbbr = aStream.ReadString(); break;
        case 4: FIsState = aStream.ReadBool(); break;
        case 5: FStateId = aStream.ReadInt32(); break;
        case 6: {
            const int count = aStream.ReadCount(1);
            for (int i = 0; i < count; ++i) {
                TTaxYearItem year;
                year.LoadFromStream(aStream);
                FYears.push_back(std::move(year));
            }
            break;
        }
        case 7: FVisible = aStream.ReadBool(); break;
        case 8: FRedirectID = aStream.ReadInt32(); break;
        case 9: FDefaultYearID = aStream.ReadInt32(); break;
        default: more = false; break;
        }
    }
    for (const TTaxYearItem& year : FYears)
        if (year.FIsDefault && year.FYearId != FDefaultYearID)
            FDefaultYearID = year.FYearId;
}

void TTaxTableItem::SaveToStream(TByteWriter& aStream) const
{
    aStream.WriteByte(1);
    aStream.WriteInt32(FTableId);
    aStream.WriteByte(2);
    aStream.WriteString(FTableName);
    aStream.WriteByte(3);
    aStream.WriteString(FTableAbbr);
    aStream.WriteByte(4);
    aStream.WriteBool(FIsState);
    aStream.WriteByte(5);
    aStream.WriteInt32(FStateId);
    aStream.WriteByte(7);
    aStream.WriteBool(FVisible);
    aStream.WriteByte(8);
    aStream.WriteInt32(FRedirectID);
    aStream.WriteByte(9);
    aStream.WriteInt32(FDefaultYearID);
    aStream.WriteByte(6);
    aStream.WriteInt32(static_cast<qint32>(FYears.size()));
    for (const TTaxYearItem& year : FYears)
        year.SaveToStream(aStream);
    aStream.WriteByte(0);
}

void TTaxTableItem::Clear()
{
    FTableId = 0;
    FTableName.clear();
    FTableAbbr.clear();
    FIsState = false;
    FStateId = 0;
    FYears.clear();
    FVisible = false;
    FRedirectID = 0;
    FDefaultYearID = 0;
}

const TTaxYearItem* TTaxTableItem::GetDefaultYear() const
{
    if (const TTaxYearItem* year = FYears.ByID(FDefaultYearID))
        return year;
    for (const TTaxYearItem& year : FYears)
        if (year.FDescription.compare(QStringLiteral("Current"), Qt::CaseInsensitive) == 0)
            return &year;
    return FYears.empty() ? nullptr : &FYears.back();
}

void TTaxDataItem::LoadFromStream(TByteReader& aStream)
{
    FTaxYear = aStream.ReadInt32();
    FLastUpdated = aStream.ReadDouble();
}

void TTaxDataItem::SaveToStream(TByteWriter& aStream) const
{
    aStream.WriteInt32(FTaxYear);
    aStream.WriteDouble(FLastUpdated);
}

// --- conversion -----------------------------------------------------------

void TTaxTableItemHelper::AssignTo(const TTaxTableItem& aItem, TTaxTable& aTable)
{
    aTable.SetTableName(aItem.FTableName);
    aTable.SetTableAbbr(aItem.FTableAbbr);
    aTable.SetIsState(aItem.FIsState);
    aTable.SetStateID(aItem.FStateId);
    aTable.SetVisible(aItem.FVisible);
    aTable.SetRedirectID(aItem.FRedirectID);
    aTable.SetDefaultYearID(aItem.FDefaultYearID);
    for (const TTaxYearItem& item : aItem.FYears) {
        TTaxYear& year = aTable.Years().Add(item.FYearId, item.FDescription);
        if (item.FYearId == aTable.DefaultYearID())
            aTable.Years().SetDefaultYear(&year);
        TTaxYearItemHelper::AssignTo(item, year);
    }
    aTable.Years().SortByLastModified();
}

void TTaxYearItemHelper::AssignTo(const TTaxYearItem& aItem, TTaxYear& aYear)
{
    aYear.SetAfterDeduction(aItem.FAfterTaxDeduction);
    aYear.SetAfterCredit(aItem.FAfterTaxCredit);
    aYear.SetStatusPrompt(aItem.FStatusPrompt);
    aYear.SetStatusHeader(aItem.FStatusHeader);
    aYear.SetStatusAllowPrompt(aItem.FStatusAllowPrompt);
    aYear.SetAllowPrompt(aItem.FAllowPrompt);
    aYear.SetAddAllowPrompt(aItem.FAddAllowPrompt);
    aYear.SetAddAllow(aItem.FHasAddAllow);
    aYear.SetHasCalcs(aItem.FHasCalcs);
    aYear.SetShowStatusPrompt(aItem.FShowStatusPrompt);
    aYear.SetShowAllowPrompt(aItem.FShowAllowPrompt);
    if (!aItem.FScript.trimmed().isEmpty())
        aYear.SetTMSScriptText(aItem.FScript);
    aYear.SetLastModified(aItem.FLastModified);
    for (const TTaxStatusItem& item : aItem.FStatuses) {
        TTaxStatus& status = aYear.Statuses().Add(item.FStatusId);
        const TTaxStatusItem* other = item.FUseOtherBracket ? aItem.FStatuses.ByName(item.FOtherBracket) : nullptr;
        TTaxStatusItemHelper::AssignTo(item, status, other ? other->FTaxBrackets : item.FTaxBrackets);
    }
    aYear.SetCustomPromptsActive(aItem.FCustomPromptsActive);
    aYear.SetCustomPromptsData(aItem.FCustomPromptsActive ? aItem.FCustomPromptsData : QString());
}

void TTaxStatusItemHelper::AssignTo(const TTaxStatusItem& aItem, TTaxStatus& aStatus, const TTaxBracketItems& aBrackets)
{
    aStatus.SetStatusAbbr(aItem.FAbbr);
    aStatus.SetStatusName(aItem.FName);
    aStatus.SetDeduction(aItem.FDeduction);
    aStatus.SetAllowance(aItem.FAllowance);
    aStatus.SetAddAllow(aItem.FAddAllow);
    aStatus.SetVisible(aItem.FVisible);
    if (!aItem.FScript.trimmed().isEmpty())
        aStatus.SetTMSScriptText(aItem.FScript);
    TTaxBracketItems ordered = aBrackets;
    std::stable_sort(ordered.begin(), ordered.end(), [](const TTaxBracketItem& a, const TTaxBracketItem& b) {
        const bool aOpen = a.FHighIncome < Currency();
        const bool bOpen = b.FHighIncome < Currency();
        if (aOpen != bOpen)
            return bOpen;
        return !aOpen && a.FHighIncome < b.FHighIncome;
    });
    Currency low;
    for (const TTaxBracketItem& b : ordered) {
        aStatus.TaxBrackets().Add(b.FBracketID, low, b.FHighIncome, b.FSubtractIncome, b.FPercent, b.FBaseTax);
        low = b.FHighIncome;
    }
}
