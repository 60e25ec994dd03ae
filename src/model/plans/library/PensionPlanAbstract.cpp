#include "model/plans/library/PensionPlanAbstract.h"

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/tables/LibraryStream.h"

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QCollator& AbstractNameCollator()
{
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

TPensionPlanAbstract::TPensionPlanAbstract(int aPlanID, const QString& aPlanName, bool aVisible,
                                           TPensionPlanCountry aCountry, TPensionPlanCategory aCategory, int aStateID,
                                           TPensionPlanType aType, int aPrimaryID, int aSecondaryID, int aTertiaryID,
                                           const QString& aGroupName)
    : PlanID(aPlanID), PlanName(aPlanName), StateID(aStateID), PlanType(aType), Country(aCountry),
      Category(aCategory), Visible(aVisible), PrimaryGroupID(aPrimaryID), SecondaryGroupID(aSecondaryID),
      TertiaryGroupID(aTertiaryID), GroupName(aGroupName)
{
}

void TPensionPlanAbstract::Assign(const TPensionPlanAbstract& aItem)
{
    *this = aItem;
}

void TPensionPlanAbstract::AssignGroupInfo(const TPensionPlanAbstract& aItem)
{
    PrimaryGroupID = aItem.PrimaryGroupID;
    SecondaryGroupID = aItem.SecondaryGroupID;
    TertiaryGroupID = aItem.TertiaryGroupID;
    GroupName = aItem.GroupName;
}

void TPensionPlanAbstract::ClearGrouping()
{
    PrimaryGroupID = SecondaryGroupID = TertiaryGroupID = 0;
    GroupName.clear();
}

void TPensionPlanAbstract::LoadFromStream(TByteReader& aReader)
{
    for (;;) {
        switch (aReader.ReadByte()) {
        case 1: PlanID = aReader.ReadInt32(); break;
        case 2: PlanName = aReader.ReadString(); break;
        case 3: PlanType = EnumOrLow<TPensionPlanType>(aReader.ReadInt32() & 0xFF); break;
        case 4: OptionsPensionPlanId = aReader.ReadInt32(); break;
        case 5: UpdateDateTime = aReader.ReadDouble(); break;
        case 6: PensionCalcPensionPlanId = aReader.ReadInt32(); break;
        case 7: Visible = aReader.ReadBool(); break;
        case 8: Country = EnumOrLow<TPensionPlanCountry>(aReader.ReadInt32() & 0xFF); break;
        case 9: Category = EnumOrLow<TPensionPlanCategory>(aReader.ReadInt32() & 0xFF); break;
        case 10: StateID = aReader.ReadInt32(); break;
        case 11: CustomPensionForm = aReader.ReadBool(); break;
        case 12: Data = aReader.ReadString(); break;
        default: return;
        }
    }
}

void TPensionPlanAbstract::SaveToStream(TByteWriter& aWriter) const
{
    aWriter.WriteByte(1); aWriter.WriteInt32(PlanID);
    aWriter.WriteByte(2); aWriter.WriteString(PlanName);
    aWriter.WriteByte(3); aWriter.WriteInt32(PlanType);
    aWriter.WriteByte(4); aWriter.WriteInt32(OptionsPensionPlanId);
    aWriter.WriteByte(5); aWriter.WriteDouble(UpdateDateTime);
    aWriter.WriteByte(6); aWriter.WriteInt32(PensionCalcPensionPlanId);
    aWriter.WriteByte(7); aWriter.WriteBool(Visible);
    aWriter.WriteByte(8); aWriter.WriteInt32(Country);
    aWriter.WriteByte(9); aWriter.WriteInt32(Category);
    aWriter.WriteByte(10); aWriter.WriteInt32(StateID);
    aWriter.WriteByte(11); aWriter.WriteBool(CustomPensionForm);
    aWriter.WriteByte(12); aWriter.WriteString(Data);
    aWriter.WriteByte(0);
}

void TPensionPlanAbstract::LoadFromData()
{
    TMemIniFile ini;
    ini.SetStrings(Data.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    PlanName = ini.ReadString(QStringLiteral("Main"), QStringLiteral("PlanName"), QString());
    StateID = ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("StateID"), 0);
    PlanType = EnumOrLow<TPensionPlanType>(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("PlanType"), 0));
    Country = EnumOrLow<TPensionPlanCountry>(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("PlanCountry"), 0));
    Category = EnumOrLow<TPensionPlanCategory>(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("PlanCategory"), 0));
    Visible = ini.ReadBool(QStringLiteral("Main"), QStringLiteral("Visible"), Visible);
    UpdateDateTime = ini.ReadDateTime(QStringLiteral("Main"), QStringLiteral("UpdatedDateTime"), Clock::Now());
    CustomPensionForm = ini.ReadBool(QStringLiteral("CustomPensionForm"), QStringLiteral("Active"), false);
    OptionsPensionPlanId = ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("RedirectID"), 0);
    PensionCalcPensionPlanId = ini.ReadInteger(QStringLiteral("CustomCalcs"), QStringLiteral("RedirectID"), 0);
    TerminologyPlanID = ini.ReadInteger(QStringLiteral("DBTerminology"), QStringLiteral("RedirectID"), 0);
    PrimaryGroupID = ini.ReadInteger(QStringLiteral("PlanGroup"), QStringLiteral("PrimaryID"), 0);
    if (PrimaryGroupID > 0) {
        SecondaryGroupID = ini.ReadInteger(QStringLiteral("PlanGroup"), QStringLiteral("SecondaryID"), 0);
        TertiaryGroupID = ini.ReadInteger(QStringLiteral("PlanGroup"), QStringLiteral("TertiaryID"), 0);
        GroupName = ini.ReadString(QStringLiteral("PlanGroup"), QStringLiteral("Name"), QString());
    }
}

void TPensionPlanAbstract::WriteDataKeys(TMemIniFile& aIF, TDateTime aUpdated) const
{
    aIF.WriteInteger(QStringLiteral("Main"), QStringLiteral("FileBasedID"), PlanID);
    aIF.WriteString(QStringLiteral("Main"), QStringLiteral("PlanName"), PlanName);
    aIF.WriteInteger(QStringLiteral("Main"), QStringLiteral("StateID"), StateID);
    aIF.WriteInteger(QStringLiteral("Main"), QStringLiteral("PlanType"), PlanType);
    aIF.WriteInteger(QStringLiteral("Main"), QStringLiteral("PlanCountry"), Country);
    aIF.WriteInteger(QStringLiteral("Main"), QStringLiteral("PlanCategory"), Category);
    aIF.WriteBool(QStringLiteral("Main"), QStringLiteral("Visible"), Visible);
    aIF.WriteDateTime(QStringLiteral("Main"), QStringLiteral("UpdatedDateTime"), aUpdated);
    aIF.WriteInteger(QStringLiteral("PlanGroup"), QStringLiteral("PrimaryID"), PrimaryGroupID);
    if (PrimaryGroupID > 0) {
        aIF.WriteInteger(QStringLiteral("PlanGroup"), QStringLiteral("SecondaryID"), SecondaryGroupID);
        aIF.WriteInteger(QStringLiteral("PlanGroup"), QStringLiteral("TertiaryID"), TertiaryGroupID);
        aIF.WriteString(QStringLiteral("PlanGroup"), QStringLiteral("Name"), GroupName);
    }
}

void TPensionPlanAbstract::SaveToData()
{
    UpdateDateTime = Clock::Now();
    TMemIniFile ini;
    ini.SetStrings(Data.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    WriteDataKeys(ini, UpdateDateTime);
    QStringList lines;
    ini.GetStrings(lines);
    Data = lines.join(QStringLiteral("\r\n"));
}

void TPensionPlanAbstract::SaveToINIFile(TMemIniFile& aIF) const
{
    aIF.SetStrings(Data.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    WriteDataKeys(aIF, Clock::Now());
}

int TPensionPlanAbstracts::Add(std::unique_ptr<TPensionPlanAbstract> aItem)
{
    FItems.push_back(std::move(aItem));
    return Count() - 1;
}

TPensionPlanAbstract& TPensionPlanAbstracts::Add()
{
    FItems.push_back(std::make_unique<TPensionPlanAbstract>());
    return *FItems.back();
}

TPensionPlanAbstract& TPensionPlanAbstracts::Add(int aPlanID, const QString& aPlanName, bool aVisible,
                                                 TPensionPlanCountry aCountry, TPensionPlanCategory aCategory,
                                                 int aStateID, TPensionPlanType aType, int aPrimaryID,
                                                 int aSecondaryID, int aTertiaryID, const QString& aGroupName)
{
    FItems.push_back(std::make_unique<TPensionPlanAbstract>(aPlanID, aPlanName, aVisible, aCountry, aCategory,
                                                            aStateID, aType, aPrimaryID, aSecondaryID, aTertiaryID,
                                                            aGroupName));
    return *FItems.back();
}

void TPensionPlanAbstracts::Assign(const TPensionPlanAbstracts& aPlans)
{
    if (&aPlans == this)
        return;
    FItems.clear();
    for (const auto& p : aPlans.FItems)
        FItems.push_back(std::make_unique<TPensionPlanAbstract>(*p));
}

int TPensionPlanAbstracts::IndexOfID(int aID) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->PlanID == aID)
            return i;
    return -1;
}

TPensionPlanAbstract* TPensionPlanAbstracts::ByID(int aID) const
{
    const int i = IndexOfID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

bool TPensionPlanAbstracts::DeleteByID(int aPlanID)
{
    const int i = IndexOfID(aPlanID);
    if (i < 0)
        return false;
    FItems.erase(FItems.begin() + i);
    return true;
}

QString TPensionPlanAbstracts::JoinNames(const QString& aSeparator, bool aIncludeIDs) const
{
    QStringList parts;
    for (const auto& p : FItems)
        parts << (aIncludeIDs ? QStringLiteral("%1 [%2]").arg(p->PlanName).arg(p->PlanID) : p->PlanName);
    return parts.join(aSeparator);
}

QString TPensionPlanAbstracts::GetCommaText(bool aIncludeIDs) const { return JoinNames(QStringLiteral(", "), aIncludeIDs); }

QString TPensionPlanAbstracts::GetText(bool aIncludeIds) const { return JoinNames(QStringLiteral("\r"), aIncludeIds); }

int TPensionPlanAbstracts::GetNextPlanID() const
{
    int largest = 100000000;
    for (const auto& p : FItems)
        largest = std::max(largest, p->PlanID);
    return largest + 1;
}

void TPensionPlanAbstracts::PlansByStateID(int aID, TPlanNameItems& aPlans) const
{
    for (const auto& p : FItems)
        if (p->StateID == aID)
            aPlans.append({p->PlanName, p->PlanID});
}

void TPensionPlanAbstracts::SortByName()
{
    const QCollator& c = AbstractNameCollator();
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&c](const auto& a, const auto& b) { return c.compare(a->PlanName, b->PlanName) < 0; });
}

void TPensionPlanAbstracts::SortByID()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->PlanID < b->PlanID; });
}

void TPensionPlanAbstracts::SortByState()
{
    const QCollator& c = AbstractNameCollator();
    std::stable_sort(FItems.begin(), FItems.end(), [&c](const auto& a, const auto& b) {
        const int byState = c.compare(StateNameByID(a->StateID), StateNameByID(b->StateID));
        if (byState != 0)
            return byState < 0;
        return c.compare(a->PlanName, b->PlanName) < 0;
    });
}

TPensionPlanGroup::TPensionPlanGroup(TGroupItemType aItemType, int aPensionGroupID, int aStateID, int aParentGroupID,
                                     const QString& aName, const QString& aSubLevelCaption)
    : PensionGroupID(aPensionGroupID), StateID(aStateID), ParentGroupID(aParentGroupID), Name(aName),
      SubLevelCaption(aSubLevelCaption), ItemType(aItemType)
{
}

void TPensionPlanGroup::LoadFromStream(TByteReader& aReader)
{
    for (;;) {
        switch (aReader.ReadByte()) {
        case 1: PensionGroupID = aReader.ReadInt32(); break;
        case 2: StateID = aReader.ReadInt32(); break;
        case 3: Name = aReader.ReadString(); break;
        case 4: SubLevelCaption = aReader.ReadString(); break;
        case 5: ParentGroupID = aReader.ReadInt32(); break;
        default: return;
        }
    }
}

void TPensionPlanGroup::SaveToStream(TByteWriter& aWriter) const
{
    aWriter.WriteByte(1); aWriter.WriteInt32(PensionGroupID);
    aWriter.WriteByte(2); aWriter.WriteInt32(StateID);
    aWriter.WriteByte(3); aWriter.WriteString(Name);
    aWriter.WriteByte(4); aWriter.WriteString(SubLevelCaption);
    aWriter.WriteByte(5); aWriter.WriteInt32(ParentGroupID);
    aWriter.WriteByte(0);
}

bool TPensionPlanGroup::IsChildrGroup(int aStateID, int aParentGroupID) const
{
    const bool sameState = StateID == aStateID || (StateID < 1 && aStateID < 1);
    return sameState && ParentGroupID == aParentGroupID && PensionGroupID != aParentGroupID;
}

TPensionPlanGroup& TPensionPlanGroups::Add(std::unique_ptr<TPensionPlanGroup> aItem)
{
    FItems.push_back(std::move(aItem));
    return *FItems.back();
}

TPensionPlanGroup& TPensionPlanGroups::Add(TGroupItemType aItemType, int aPensionGroupID, int aStateID,
                                           int aParentGroupID, const QString& aName, const QString& aDescrip)
{
    return Add(std::make_unique<TPensionPlanGroup>(aItemType, aPensionGroupID, aStateID, aParentGroupID, aName, aDescrip));
}

TPensionPlanGroup* TPensionPlanGroups::GetByID(int aPensionGroupID) const
{
    for (const auto& g : FItems)
        if (g->PensionGroupID == aPensionGroupID)
            return g.get();
    return nullptr;
}

void TPensionPlanGroups::GetChildren(int aPensionGroupID, int aStateID, TPlanNameItems& aNames) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->IsChildrGroup(aStateID, aPensionGroupID))
            aNames.append({(*it)->Name, (*it)->PensionGroupID});
}

void TStateItem::LoadFromStream(TByteReader& aReader)
{
    for (;;) {
        switch (aReader.ReadByte()) {
        case 1: StateId = aReader.ReadInt32(); break;
        case 2: Name = aReader.ReadString(); break;
        case 3: SubGroupCaption = aReader.ReadString(); break;
        default: return;
        }
    }
}

void TStateItem::SaveToStream(TByteWriter& aWriter) const
{
    aWriter.WriteByte(1); aWriter.WriteInt32(StateId);
    aWriter.WriteByte(2); aWriter.WriteString(Name);
    aWriter.WriteByte(3); aWriter.WriteString(SubGroupCaption);
    aWriter.WriteByte(0);
}

TStateItem& TStateItems::Add(std::unique_ptr<TStateItem> aItem)
{
    FItems.push_back(std::move(aItem));
    return *FItems.back();
}
