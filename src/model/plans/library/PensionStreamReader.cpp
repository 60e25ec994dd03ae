#include "model/plans/library/PensionStreamReader.h"

#include "model/plans/library/BuiltInPlanLibrary.h"
#include "model/plans/library/PlanRecordCipher.h"
#include "model/tax/tables/LibraryStream.h"

#include "foundation/types/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A library file larger than this is not a plan library.
constexpr qint64 PlanLibraryMaxFileSize = 256LL * 1024 * 1024;

const QByteArray PlanDirTag = QByteArrayLiteral("PDir");
const QByteArray PlanPlnTag = QByteArrayLiteral("PPln");
const QByteArray PlanMapTag = QByteArrayLiteral("PMap");
const QByteArray PlanDefTag = QByteArrayLiteral("PDef");
const QByteArray PlanTemTag = QByteArrayLiteral("PTem");
const QByteArray PlanStatTag = QByteArrayLiteral("Stat");
const QByteArray PlanGrpTag = QByteArrayLiteral("PGrp");

struct TPlanSectionId
{
    int Id;
    const QByteArray* Tag;
};

const TPlanSectionId PlanSectionIds[] = {
    {0, &PlanMapTag}, {-1, &PlanDefTag}, {-2, &PlanTemTag}, {-3, &PlanStatTag}, {-4, &PlanGrpTag}};

} // namespace

TPensionStreamReader::TPensionStreamReader() = default;
TPensionStreamReader::~TPensionStreamReader() = default;

void TPensionStreamReader::SetBytes(QByteArray aBytes)
{
    FStream = std::move(aBytes);
    FHasBytes = true;
}

void TPensionStreamReader::ReadDirectory(TByteReader& aReader)
{
    FIntDir.reset();
    FDirectory.clear();
    const int n = aReader.ReadCount(8);
    FDirectory.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        TDirEntry e;
        e.Id = aReader.ReadInt32();
        e.Location = aReader.ReadUInt32();
        FDirectory.push_back(e);
    }
    FEndOfDirectory = aReader.Position();
}

qint64 TPensionStreamReader::GetSectionLocation(int aId) const
{
    for (const TDirEntry& e : FDirectory)
        if (e.Id == aId)
            return static_cast<quint32>(e.Location + static_cast<quint32>(FEndOfDirectory));
    return 0;
}

void TPensionStreamReader::ReadSection(TByteReader& aReader, const QByteArray& aTag)
{
    if (aTag == PlanMapTag || aTag == PlanDefTag) {
        const int count = aReader.ReadCount(8);
        if (aTag == PlanMapTag) {
            std::vector<TPlanMap> map;
            for (int i = 0; i < count; ++i) {
                const int oldId = aReader.ReadInt32();
                map.push_back({oldId, aReader.ReadInt32()});
            }
            FMap = std::move(map);
        } else {
            std::vector<TStatePlan> defs;
            for (int i = 0; i < count; ++i) {
                const int state = aReader.ReadInt32();
                defs.push_back({state, aReader.ReadInt32()});
            }
            FDefaultPlans = std::move(defs);
        }
        return;
    }
    const int count = aReader.ReadCount(9);
    auto readItem = [&aReader](auto& aItem) {
        const qint64 length = aReader.ReadInt64();
        const QByteArray bytes = aReader.ReadBytes(length);
        TByteReader item(bytes, QStringLiteral("plan library"));
        aItem.LoadFromStream(item);
    };
    if (aTag == PlanTemTag) {
        if (!FTemplates)
            FTemplates.emplace();
        FTemplates->Clear();
        for (int i = 0; i < count; ++i) {
            auto t = std::make_unique<TDataTemplate>();
            readItem(*t);
            FTemplates->Add(std::move(t));
        }
    } else if (aTag == PlanStatTag) {
        TStateItems states;
        for (int i = 0; i < count; ++i) {
            auto s = std::make_unique<TStateItem>();
            readItem(*s);
            states.Add(std::move(s));
        }
        FStates.emplace();
        for (int i = 0; i < states.Count(); ++i)
            FStates->Add(std::make_unique<TStateItem>(states.Items(i)));
    } else if (aTag == PlanGrpTag) {
        FPensionGroups.emplace();
        for (int i = 0; i < count; ++i) {
            auto g = std::make_unique<TPensionPlanGroup>();
            readItem(*g);
            FPensionGroups->Add(std::move(g));
        }
    }
}

void TPensionStreamReader::LoadDirectoryAndSections(TByteReader& aReader)
{
    if (FDirectory.empty() && aReader.Size() >= 4) {
        aReader.Seek(0);
        if (aReader.ReadBytes(4) == PlanDirTag)
            ReadDirectory(aReader);
    }
    for (const TPlanSectionId& s : PlanSectionIds) {
        const bool loaded = (s.Id == 0 && FMap) || (s.Id == -1 && FDefaultPlans) || (s.Id == -2 && FTemplates)
                            || (s.Id == -3 && FStates) || (s.Id == -4 && FPensionGroups);
        if (loaded)
            continue;
        const qint64 pos = GetSectionLocation(s.Id);
        if (pos <= 0)
            continue;
        aReader.Seek(pos);
        if (aReader.ReadBytes(4) == *s.Tag)
            ReadSection(aReader, *s.Tag);
    }
}

std::unique_ptr<TPensionPlanAbstract> TPensionStreamReader::ReadPlanRecord(TByteReader& aReader)
{
    FEncode = ReadRecordEncoding(aReader);
    const qint64 length = aReader.ReadInt64();
    if (length < 1)
        aReader.Fail(QStringLiteral("a plan record has no payload"));
    const QByteArray payload = aReader.ReadBytes(length);
    const QByteArray items = DecodePlanRecord(payload, FEncode, FKey);
    TByteReader item(items, What());
    auto plan = std::make_unique<TPensionPlanAbstract>();
    plan->LoadFromStream(item);
    return plan;
}

std::unique_ptr<TPensionPlanAbstract> TPensionStreamReader::ReadPension(int aId)
{
    std::lock_guard lock(FCS);
    PrepareStream();
    TByteReader reader(FStream, What());
    LoadDirectoryAndSections(reader);
    if (aId <= 0)
        return nullptr;
    qint64 pos = GetSectionLocation(aId);
    if (pos <= 0 && FMap) {
        for (const TPlanMap& m : *FMap)
            if (m.OldPlanId == aId) {
                pos = GetSectionLocation(m.NewPlanId);
                break;
            }
    }
    if (pos <= 0)
        return nullptr;
    reader.Seek(pos);
    return ReadPlanRecord(reader);
}

void TPensionStreamReader::ReadPensionNames(TPlanNameItems& aNames)
{
    aNames.clear();
    for (int id : Directory())
        if (auto plan = ReadPension(id))
            aNames.append({plan->PlanName, id});
}

std::unique_ptr<TPensionPlanAbstracts> TPensionStreamReader::ReadPensions()
{
    std::lock_guard lock(FCS);
    PrepareStream();
    auto result = std::make_unique<TPensionPlanAbstracts>();
    TByteReader reader(FStream, What());
    try {
        while (reader.Remaining() >= 4) {
            const QByteArray tag = reader.ReadBytes(4);
            if (tag == PlanDirTag) {
                ReadDirectory(reader);
            } else if (tag == PlanPlnTag) {
                const int count = reader.ReadCount(9);
                for (int i = 0; i < count; ++i)
                    result->Add(ReadPlanRecord(reader));
            } else if (tag == PlanMapTag || tag == PlanDefTag || tag == PlanTemTag || tag == PlanStatTag
                       || tag == PlanGrpTag) {
                ReadSection(reader, tag);
            } else {
                break;
            }
        }
    } catch (const ELibraryFormatError&) {
        // The records read so far are returned; a walk of the whole file is a listing, not a check.
    }
    return result;
}

const TDataTemplates& TPensionStreamReader::ReadPensionTemplates()
{
    ReadPension(0);
    return Templates();
}

const std::vector<int>& TPensionStreamReader::Directory()
{
    std::lock_guard lock(FCS);
    if (FDirectory.empty())
        ReadPension(0);
    if (!FIntDir) {
        std::vector<int> ids;
        for (const TDirEntry& e : FDirectory)
            if (e.Id > 0)
                ids.push_back(e.Id);
        FIntDir = std::move(ids);
    }
    return *FIntDir;
}

const std::vector<TPlanMap>& TPensionStreamReader::PlanMap()
{
    static const std::vector<TPlanMap> none;
    if (!FMap)
        ReadPension(0);
    return FMap ? *FMap : none;
}

const std::vector<TStatePlan>& TPensionStreamReader::DefaultPlans()
{
    static const std::vector<TStatePlan> none;
    if (!FDefaultPlans)
        ReadPension(0);
    return FDefaultPlans ? *FDefaultPlans : none;
}

const TDataTemplates& TPensionStreamReader::Templates()
{
    static const TDataTemplates none;
    if (!FTemplates)
        ReadPension(0);
    return FTemplates ? *FTemplates : none;
}

const TStateItems& TPensionStreamReader::States()
{
    static const TStateItems none;
    if (!FStates)
        ReadPension(0);
    return FStates ? *FStates : none;
}

const TPensionPlanGroups& TPensionStreamReader::PensionGroups()
{
    static const TPensionPlanGroups none;
    if (!FPensionGroups)
        ReadPension(0);
    return FPensionGroups ? *FPensionGroups : none;
}

void TPensionStreamReader::Validate()
{
    std::lock_guard lock(FCS);
    PrepareStream();
    TByteReader reader(FStream, What());
    if (reader.Size() < 8 || reader.ReadBytes(4) != PlanDirTag)
        reader.Fail(QStringLiteral("it does not begin with a plan directory"));
    FDirectory.clear();
    ReadDirectory(reader);
    FMap.reset();
    FDefaultPlans.reset();
    FTemplates.reset();
    FStates.reset();
    FPensionGroups.reset();
    for (const TPlanSectionId& s : PlanSectionIds) {
        const qint64 pos = GetSectionLocation(s.Id);
        if (pos <= 0)
            continue;
        reader.Seek(pos);
        if (reader.ReadBytes(4) != *s.Tag)
            reader.Fail(QStringLiteral("the section \"%1\" is not where the directory places it")
                            .arg(QString::fromLatin1(*s.Tag)));
        ReadSection(reader, *s.Tag);
    }
    for (const TDirEntry& e : FDirectory) {
        if (e.Id <= 0)
            continue;
        reader.Seek(GetSectionLocation(e.Id));
        const auto plan = ReadPlanRecord(reader);
        if (plan->PlanID != e.Id)
            reader.Fail(QStringLiteral("the record of plan %1 holds plan %2").arg(e.Id).arg(plan->PlanID));
    }
}

bool TPensionResReader::HasResource()
{
    return BuiltInPlanLibraryAvailable();
}

void TPensionResReader::PrepareStream()
{
    if (!HasBytes())
        SetBytes(BuiltInPlanLibrary());
}

TPensionFileReader::TPensionFileReader(const QString& aFilePath)
{
    const QFileInfo info(aFilePath);
    FPath = QDir::toNativeSeparators(info.absolutePath());
    if (!FPath.endsWith(QDir::separator()))
        FPath += QDir::separator();
    FFileName = info.fileName();
}

QString TPensionFileReader::What() const
{
    return QStringLiteral("plan library file \"%1%2\"").arg(FPath, FFileName);
}

void TPensionFileReader::PrepareStream()
{
    if (HasBytes())
        return;
    QFile file(FPath + FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The plan library file \"%1%2\" cannot be read: %3.")
                             .arg(FPath, FFileName, file.errorString()));
    if (file.size() > PlanLibraryMaxFileSize)
        throw EFileError(QStringLiteral("The plan library file \"%1%2\" is too large to be a plan library.")
                             .arg(FPath, FFileName));
    SetBytes(file.readAll());
}

QByteArray WritePensionLibrary(const TPensionLibraryContent& aContent, int aEncoding, const QByteArray& aKey)
{
    std::vector<const TPensionPlanAbstract*> plans = aContent.Plans;
    std::stable_sort(plans.begin(), plans.end(), [](auto a, auto b) { return a->PlanID < b->PlanID; });

    // The body behind the directory, with the offset of every part.
    TByteWriter body;
    std::vector<TDirEntry> entries;
    body.WriteBytes(PlanPlnTag);
    body.WriteInt32(static_cast<qint32>(plans.size()));
    std::vector<TDirEntry> planEntries;
    for (const TPensionPlanAbstract* p : plans) {
        planEntries.push_back({p->PlanID, static_cast<quint32>(body.Position())});
        TByteWriter items;
        p->SaveToStream(items);
        const QByteArray payload = EncodePlanRecord(items.Bytes(), aEncoding, aKey);
        body.WriteByte('e');
        body.WriteByte('v');
        body.WriteByte(static_cast<quint8>(aEncoding >> 8));
        body.WriteByte(static_cast<quint8>(aEncoding & 0xFF));
        body.WriteInt64(payload.size());
        body.WriteBytes(payload);
    }
    auto writeItems = [&body](const QByteArray& aTag, int aCount, auto aSave) {
        body.WriteBytes(aTag);
        body.WriteInt32(aCount);
        for (int i = 0; i < aCount; ++i) {
            TByteWriter item;
            aSave(i, item);
            body.WriteInt64(item.Bytes().size());
            body.WriteBytes(item.Bytes());
        }
    };
    if (aContent.Templates) {
        entries.push_back({-2, static_cast<quint32>(body.Position())});
        writeItems(PlanTemTag, aContent.Templates->Count(),
                   [&](int i, TByteWriter& w) { aContent.Templates->Items(i).SaveToStream(w); });
    }
    entries.push_back({-1, static_cast<quint32>(body.Position())});
    body.WriteBytes(PlanDefTag);
    body.WriteInt32(static_cast<qint32>(aContent.DefaultPlans.size()));
    for (const TStatePlan& d : aContent.DefaultPlans) {
        body.WriteInt32(d.StateId);
        body.WriteInt32(d.PlanId);
    }
    entries.push_back({0, static_cast<quint32>(body.Position())});
    body.WriteBytes(PlanMapTag);
    body.WriteInt32(static_cast<qint32>(aContent.Map.size()));
    for (const TPlanMap& m : aContent.Map) {
        body.WriteInt32(m.OldPlanId);
        body.WriteInt32(m.NewPlanId);
    }
    if (aContent.States) {
        entries.push_back({-3, static_cast<quint32>(body.Position())});
        writeItems(PlanStatTag, aContent.States->Count(),
                   [&](int i, TByteWriter& w) { aContent.States->Items(i).SaveToStream(w); });
    }
    if (aContent.Groups) {
        entries.push_back({-4, static_cast<quint32>(body.Position())});
        writeItems(PlanGrpTag, aContent.Groups->Count(),
                   [&](int i, TByteWriter& w) { aContent.Groups->Items(i).SaveToStream(w); });
    }
    entries.insert(entries.end(), planEntries.begin(), planEntries.end());

    TByteWriter out;
    out.WriteBytes(PlanDirTag);
    out.WriteInt32(static_cast<qint32>(entries.size()));
    for (const TDirEntry& e : entries) {
        out.WriteInt32(e.Id);
        out.WriteUInt32(e.Location);
    }
    out.WriteBytes(body.Bytes());
    return out.Bytes();
}
