#pragma once

// Readers of the plan library container: a directory ("PDir") locating the
// plan records and the sections of the plan map ("PMap"), default plans per
// state ("PDef"), data templates ("PTem"), states ("Stat") and plan groups
// ("PGrp"), over the library built into the program, a file, or any bytes.
// Every length and count read is checked against the bytes that remain, and
// inflated records against a cap, so a damaged or forged library raises
// ELibraryFormatError instead of reading past its end.

#include "model/plans/library/DataTemplates.h"
#include "model/plans/library/PensionPlanAbstract.h"
#include "model/tax/tables/TaxTableReader.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct TPlanMap
{
    int OldPlanId = 0;
    int NewPlanId = 0;
};

struct TStatePlan
{
    int StateId = 0;
    int PlanId = 0;
};

class TPensionStreamReader
{
public:
    TPensionStreamReader();
    virtual ~TPensionStreamReader();
    TPensionStreamReader(const TPensionStreamReader&) = delete;
    TPensionStreamReader& operator=(const TPensionStreamReader&) = delete;

    // The abstract of a plan (following the plan map one step for an absent
    // id), or null; 0 and negative ids only load the directory and sections.
    std::unique_ptr<TPensionPlanAbstract> ReadPension(int aId);
    void ReadPensionNames(TPlanNameItems& aNames);
    // Every plan record, reading the container in file order.
    std::unique_ptr<TPensionPlanAbstracts> ReadPensions();
    const TDataTemplates& ReadPensionTemplates();

    // Ids above 0 in directory order.
    const std::vector<int>& Directory();
    const std::vector<TPlanMap>& PlanMap();
    const std::vector<TStatePlan>& DefaultPlans();
    const TDataTemplates& Templates();
    const TStateItems& States();
    const TPensionPlanGroups& PensionGroups();

    // Encoding kind of the last plan record read.
    int Encoding() const { return FEncode; }
    const QByteArray& Key() const { return FKey; }
    void SetKey(const QByteArray& aKey) { FKey = aKey; }

    // Reads the directory, every section and every plan record once, so that a
    // damaged library is refused as a whole. Raises ELibraryFormatError.
    void Validate();

protected:
    // Makes the bytes available; raises when they cannot be had.
    virtual void PrepareStream() {}
    void SetBytes(QByteArray aBytes);
    bool HasBytes() const { return FHasBytes; }
    virtual QString What() const { return QStringLiteral("plan library"); }

private:
    void LoadDirectoryAndSections(TByteReader& aReader);
    void ReadDirectory(TByteReader& aReader);
    qint64 GetSectionLocation(int aId) const;
    std::unique_ptr<TPensionPlanAbstract> ReadPlanRecord(TByteReader& aReader);
    void ReadSection(TByteReader& aReader, const QByteArray& aTag);

    std::recursive_mutex FCS;
    QByteArray FStream;
    bool FHasBytes = false;
    std::vector<TDirEntry> FDirectory;
    std::optional<std::vector<int>> FIntDir;
    qint64 FEndOfDirectory = 0;
    std::optional<std::vector<TPlanMap>> FMap;
    std::optional<std::vector<TStatePlan>> FDefaultPlans;
    std::optional<TDataTemplates> FTemplates;
    std::optional<TStateItems> FStates;
    std::optional<TPensionPlanGroups> FPensionGroups;
    int FEncode = 0;
    QByteArray FKey;
};

// A library held in memory (one a test wrote, or any bytes).
class TPensionBytesReader : public TPensionStreamReader
{
public:
    explicit TPensionBytesReader(QByteArray aBytes) { SetBytes(std::move(aBytes)); }
};

// The library built into the program ("PENSION_DATA").
class TPensionResReader : public TPensionStreamReader
{
public:
    static bool HasResource();

protected:
    void PrepareStream() override;
    QString What() const override { return QStringLiteral("built-in plan library"); }
};

class TPensionFileReader : public TPensionStreamReader
{
public:
    explicit TPensionFileReader(const QString& aFilePath);
    const QString& Path() const { return FPath; }
    const QString& FileName() const { return FFileName; }

protected:
    // Reads the whole file once; raises EFileError when it cannot be read.
    void PrepareStream() override;
    QString What() const override;

private:
    QString FPath;
    QString FFileName;
};

// What a library file holds; the writer lays it out in the reader's format.
struct TPensionLibraryContent
{
    std::vector<const TPensionPlanAbstract*> Plans;
    std::vector<TPlanMap> Map;
    std::vector<TStatePlan> DefaultPlans;
    const TDataTemplates* Templates = nullptr;
    const TStateItems* States = nullptr;
    const TPensionPlanGroups* Groups = nullptr;
};

// The directory (templates, defaults, map, states and groups first, then the
// plans by ascending id), the plan records in the given kind, then the sections.
QByteArray WritePensionLibrary(const TPensionLibraryContent& aContent, int aEncoding = 1,
                               const QByteArray& aKey = QByteArray());
