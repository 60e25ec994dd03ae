#include "model/plans/library/PensionManager.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/plans/library/PensionStreamReader.h"
#include "model/tax/tables/LibraryStream.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>

const QString TPensionManager::DefaultFileName = QStringLiteral("PensionData.dat");

QByteArray DefaultPlanLibraryKey()
{
    return QByteArrayLiteral("5a41525120706c616e206c696272617279207265636f7264206b657920763031");
}

TPensionManager::TPensionManager()
    : FPensionFileName(DefaultFileName), FPensionPath(GetCommonDataDir()),
      FLibraryKey(QByteArray::fromHex(DefaultPlanLibraryKey()))
{
}

TPensionManager::~TPensionManager()
{
    CloseReader();
}

void TPensionManager::CloseReader()
{
    FTemplates.Clear();
    FReader.reset();
}

void TPensionManager::SetPensionSource(TPensionSource aValue)
{
    if (aValue == FPensionSource)
        return;
    FPensionSource = aValue;
    CloseReader();
}

void TPensionManager::SetPensionPath(const QString& aValue)
{
    QString path = aValue;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QDir::separator()))
        path += QDir::separator();
    if (path != FPensionPath)
        FPensionPath = path;
}

void TPensionManager::SetPensionFileName(const QString& aValue)
{
    if (aValue == FPensionFileName)
        return;
    if (FPensionSource == psFile)
        CloseReader();
    if (aValue.isEmpty()) {
        FPensionFileName = DefaultFileName;
        return;
    }
    const QFileInfo info(aValue);
    const int sep = static_cast<int>(std::max(aValue.lastIndexOf(QLatin1Char('/')), aValue.lastIndexOf(QLatin1Char('\\'))));
    if (sep >= 0)
        SetPensionPath(aValue.left(sep + 1));
    FPensionFileName = info.fileName();
}

void TPensionManager::UseLibraryFile(const QString& aFilePath)
{
    SetPensionFileName(QFileInfo(aFilePath).absoluteFilePath());
    SetPensionSource(psFile);
    CloseReader();
}

void TPensionManager::SetLibraryKey(const QByteArray& aKey)
{
    if (aKey == FLibraryKey)
        return;
    FLibraryKey = aKey;
    CloseReader();
}

void TPensionManager::ConnectReader()
{
    CloseReader();
    std::unique_ptr<TPensionStreamReader> reader;
    TPensionSource used = psNone;
    const QString path = FPensionPath + FPensionFileName;
    if ((FPensionSource == psAuto || FPensionSource == psRes) && TPensionResReader::HasResource()) {
        reader = std::make_unique<TPensionResReader>();
        used = psRes;
    } else if (FPensionSource == psAuto || FPensionSource == psFile) {
        if (QFileInfo(path).isFile()) {
            reader = std::make_unique<TPensionFileReader>(path);
            used = psFile;
        } else if (FPensionSource == psFile) {
            throw EPensionSourceError(QStringLiteral("Unable to Find Pension Data Resource: the plan library file \"%1\" does not exist.")
                                          .arg(QDir::toNativeSeparators(path)));
        }
    }
    if (!reader)
        throw EPensionSourceError(QStringLiteral("Unable to Find Pension Data Resource"));
    reader->SetKey(FLibraryKey);
    try {
        reader->Validate();
    } catch (const Exception& e) {
        const QString source = used == psFile ? QStringLiteral("The plan library file \"%1\"").arg(QDir::toNativeSeparators(path))
                                              : QStringLiteral("The built-in plan library");
        throw EPensionSourceError(QStringLiteral("%1 cannot be used. %2").arg(source, e.Message()));
    }
    FReader = std::move(reader);
    FPensionSource = used;
    FTemplates.Assign(FReader->Templates());
}

void TPensionManager::Connect()
{
    Reader();
}

TPensionStreamReader& TPensionManager::Reader()
{
    if (!FReader)
        ConnectReader();
    return *FReader;
}

bool TPensionManager::PlanPassesFilter(const TPensionPlanAbstract* aPlan, TPensionPlanCountrySet aCountries,
                                       bool aShowAll, const QList<int>& aStateIDs, const QList<int>& aPlanIDs)
{
    if (!aPlan || !aPlan->Visible)
        return false;
    if (!aCountries.IsEmpty() && !aCountries.Contains(aPlan->Country))
        return false;
    if (aShowAll)
        return true;
    return (aStateIDs.isEmpty() && aPlanIDs.isEmpty()) || aStateIDs.contains(aPlan->StateID)
           || aPlanIDs.contains(aPlan->PlanID);
}

QString TPensionManager::UserPlanName(const TPensionPlanAbstract& aPlan) const
{
    if (OnUserPlanName)
        if (const auto name = OnUserPlanName(aPlan.PlanID))
            return *name;
    return aPlan.PlanName;
}

void TPensionManager::GetPensionPlanNames(TPlanNameItems& aStrs, TPensionPlanCountrySet aCountries, bool aShowAll,
                                          bool aRenamePlans, const QList<int>& aStateIDs, const QList<int>& aPlanIDs)
{
    TPlanNameItems items;
    TPensionStreamReader& reader = Reader();
    for (int id : reader.Directory()) {
        const auto plan = reader.ReadPension(id);
        if (PlanPassesFilter(plan.get(), aCountries, aShowAll, aStateIDs, aPlanIDs))
            items.append({aRenamePlans ? UserPlanName(*plan) : plan->PlanName, plan->PlanID});
    }
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&c](const auto& a, const auto& b) { return c.compare(a.Name, b.Name) < 0; });
    aStrs = items;
}

void TPensionManager::GetPensionPlans(TPensionPlanAbstracts& aPlans, TPensionPlanCountrySet aCountries, bool aShowAll,
                                      bool aRenamePlans, bool aLoadData, const QList<int>& aStateIDs,
                                      const QList<int>& aPlanIDs)
{
    aPlans.Clear();
    TPensionStreamReader& reader = Reader();
    for (int id : reader.Directory()) {
        const auto plan = reader.ReadPension(id);
        if (!PlanPassesFilter(plan.get(), aCountries, aShowAll, aStateIDs, aPlanIDs))
            continue;
        TPensionPlanAbstract& item = aPlans.Add(plan->PlanID, aRenamePlans ? UserPlanName(*plan) : plan->PlanName,
                                                plan->Visible, plan->Country, plan->Category, plan->StateID,
                                                plan->PlanType, plan->PrimaryGroupID, plan->SecondaryGroupID,
                                                plan->TertiaryGroupID, plan->GroupName);
        if (aLoadData)
            item.Data = plan->Data;
        item.UpdateDateTime = plan->UpdateDateTime;
        item.CustomPensionForm = plan->CustomPensionForm;
        item.OptionsPensionPlanId = plan->OptionsPensionPlanId;
        item.PensionCalcPensionPlanId = plan->PensionCalcPensionPlanId;
    }
    aPlans.SortByName();
}

void TPensionManager::GetPlanData(int aPlanID, bool aFilter, TMemIniFile& aIF, const QList<int>& aStateIDs,
                                  const QList<int>& aPlanIDs)
{
    if (FPensionSource == psFile && FReader)
        CloseReader();
    const auto plan = Reader().ReadPension(aPlanID);
    if (plan && (!aFilter || PlanPassesFilter(plan.get(), {}, false, aStateIDs, aPlanIDs))) {
        if (!plan->Data.isEmpty())
            aIF.SetStrings(plan->Data.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
        const QString main = QStringLiteral("Main");
        aIF.WriteString(main, QStringLiteral("PlanName"), plan->PlanName);
        aIF.WriteBool(main, QStringLiteral("Visible"), plan->Visible);
        aIF.WriteDateTime(main, QStringLiteral("UpdatedDateTime"), plan->UpdateDateTime);
        aIF.WriteInteger(main, QStringLiteral("StateID"), plan->StateID);
        aIF.WriteInteger(main, QStringLiteral("PlanCountry"), plan->Country);
        aIF.WriteInteger(main, QStringLiteral("PlanCategory"), plan->Category);
        aIF.WriteInteger(main, QStringLiteral("PlanType"), plan->PlanType);
        aIF.WriteBool(QStringLiteral("CustomPensionForm"), QStringLiteral("Active"), plan->CustomPensionForm);
        if (plan->PlanType == pptDB)
            aIF.WriteInteger(QStringLiteral("Options"), QStringLiteral("RedirectID"), plan->OptionsPensionPlanId);
        aIF.WriteInteger(QStringLiteral("CustomCalcs"), QStringLiteral("RedirectID"), plan->PensionCalcPensionPlanId);
        aIF.WriteInteger(QStringLiteral("PlanGroup"), QStringLiteral("PrimaryID"), plan->PrimaryGroupID);
        if (plan->PrimaryGroupID > 0) {
            aIF.WriteInteger(QStringLiteral("PlanGroup"), QStringLiteral("SecondaryID"), plan->SecondaryGroupID);
            aIF.WriteInteger(QStringLiteral("PlanGroup"), QStringLiteral("TertiaryID"), plan->TertiaryGroupID);
            aIF.WriteString(QStringLiteral("PlanGroup"), QStringLiteral("Name"), plan->GroupName);
        }
    }
    FTemplates.ProcessTemplates(aIF);
}

void TPensionManager::GetPensionTemplates(TDataTemplates& aTemplates)
{
    aTemplates.Assign(Reader().Templates());
}

void TPensionManager::GetPensionGroups(TPensionPlanGroups& aGroups)
{
    aGroups.Clear();
    const TPensionPlanGroups& groups = Reader().PensionGroups();
    for (int i = 0; i < groups.Count(); ++i) {
        const TPensionPlanGroup& g = groups.Items(i);
        aGroups.Add(gitGroup, g.PensionGroupID, g.StateID, g.ParentGroupID, g.Name, g.SubLevelCaption);
    }
}

void TPensionManager::GetFamilyPlans(int aPlanId, TPlanNameItems& aList)
{
    aList.clear();
    TPensionStreamReader& reader = Reader();
    const auto plan = reader.ReadPension(aPlanId);
    if (!plan)
        return;
    for (int id : reader.Directory()) {
        const auto other = reader.ReadPension(id);
        if (other && other->PlanType == plan->PlanType)
            aList.append({other->PlanName, other->PlanID});
    }
}

TDateTime TPensionManager::LastUpdated()
{
    TDateTime latest = 0;
    TPensionStreamReader& reader = Reader();
    for (int id : reader.Directory())
        if (const auto plan = reader.ReadPension(id))
            latest = std::max(latest, plan->UpdateDateTime);
    return latest;
}

int TPensionManager::PlanIdByName(const QString& aName)
{
    TPensionStreamReader& reader = Reader();
    for (int id : reader.Directory())
        if (const auto plan = reader.ReadPension(id); plan && plan->PlanName == aName)
            return plan->PlanID;
    return -1;
}

bool TPensionManager::PlanIdExists(int aPlanId, bool aFilter, const QList<int>& aStateIds, const QList<int>& aPlanIds)
{
    const auto plan = Reader().ReadPension(aPlanId);
    if (!plan)
        return false;
    return !aFilter || PlanPassesFilter(plan.get(), {}, false, aStateIds, aPlanIds);
}

int TPensionManager::PlanMappingPlanId(int aPlanId)
{
    const std::vector<TPlanMap>& map = Reader().PlanMap();
    std::set<int> visited{aPlanId};
    int id = aPlanId;
    // A chain can be no longer than the map; a longer walk has met a cycle.
    for (std::size_t step = 0; step <= map.size(); ++step) {
        const auto it = std::find_if(map.begin(), map.end(), [id](const TPlanMap& m) { return m.OldPlanId == id; });
        if (it == map.end() || it->NewPlanId <= 0)
            return id;
        id = it->NewPlanId;
        if (!visited.insert(id).second)
            break;
    }
    throw EPensionMapError(QStringLiteral("The plan map of the plan library leads from plan %1 round in a circle (through plan %2).")
                               .arg(aPlanId)
                               .arg(id));
}

QString TPensionManager::PlanName(int aPlanId)
{
    const auto plan = Reader().ReadPension(aPlanId);
    return plan ? plan->PlanName : QString();
}

TPensionPlanType TPensionManager::PlanType(int aPlanId)
{
    const auto plan = Reader().ReadPension(aPlanId);
    return plan && plan->Visible ? plan->PlanType : pptNone;
}

int TPensionManager::StateIDForPlanID(int aPlanID)
{
    const auto plan = Reader().ReadPension(aPlanID);
    return plan ? plan->StateID : 0;
}

TPensionManager& PensionManager()
{
    static TPensionManager manager;
    return manager;
}
