#pragma once

// The one way to the plan library: chooses its source (the library built into
// the program or a library file), keeps one reader, and answers what the rest
// of the program asks about library plans: lists, names, types, the successor
// of a retired plan id, templates and groups, and the definition text of a
// plan completed from its directory record with its templates expanded.

#include "foundation/model/PensionPlanTypes.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "model/plans/library/DataTemplates.h"
#include "model/plans/library/PensionPlanAbstract.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TMemIniFile;
class TPensionStreamReader;

// No library could be opened, or the one chosen is missing or damaged.
ZARQ_DECLARE_EXCEPTION(EPensionSourceError, Exception)
// The plan map of the library has a cycle.
ZARQ_DECLARE_EXCEPTION(EPensionMapError, Exception)

enum TPensionSource { psNone, psAuto, psRes, psFile };

// The key that enciphers records of kind 2, in the form the setting stores
// (64 hexadecimal digits). The built-in library holds no such records.
QByteArray DefaultPlanLibraryKey();

class TPensionManager
{
public:
    TPensionManager();
    virtual ~TPensionManager();
    TPensionManager(const TPensionManager&) = delete;
    TPensionManager& operator=(const TPensionManager&) = delete;

    static const QString DefaultFileName;

    void Disconnect() { CloseReader(); }
    virtual void CloseReader();
    // Opens the library now; raises EPensionSourceError with the reason.
    void Connect();

    TPensionSource PensionSource() const { return FPensionSource; }
    void SetPensionSource(TPensionSource aValue);
    const QString& PensionPath() const { return FPensionPath; }
    void SetPensionPath(const QString& aValue);
    const QString& PensionFileName() const { return FPensionFileName; }
    // A path changes folder and name; an empty value restores "PensionData.dat".
    void SetPensionFileName(const QString& aValue);
    // A library file named by the user (the command line): the source becomes
    // the file alone, so a file that cannot be read is an error at connection
    // and never a silent fall-back to the built-in library.
    void UseLibraryFile(const QString& aFilePath);

    // The key of enciphered records; the built-in value unless the settings give another.
    const QByteArray& LibraryKey() const { return FLibraryKey; }
    void SetLibraryKey(const QByteArray& aKey);

    // The user's own name of a library plan, when there is one.
    std::function<std::optional<QString>(int aPlanID)> OnUserPlanName;

    void GetPensionPlanNames(TPlanNameItems& aStrs, TPensionPlanCountrySet aCountries, bool aShowAll,
                             bool aRenamePlans, const QList<int>& aStateIDs, const QList<int>& aPlanIDs);
    void GetPensionPlans(TPensionPlanAbstracts& aPlans, TPensionPlanCountrySet aCountries, bool aShowAll,
                         bool aRenamePlans, bool aLoadData, const QList<int>& aStateIDs, const QList<int>& aPlanIDs);
    virtual void GetPlanData(int aPlanID, bool aFilter, TMemIniFile& aIF, const QList<int>& aStateIDs = {},
                             const QList<int>& aPlanIDs = {});
    void GetPensionTemplates(TDataTemplates& aTemplates);
    void GetPensionGroups(TPensionPlanGroups& aGroups);
    void GetFamilyPlans(int aPlanId, TPlanNameItems& aList);
    TDateTime LastUpdated();
    int PlanIdByName(const QString& aName);
    bool PlanNameExists(const QString& aName) { return PlanIdByName(aName) != -1; }
    bool PlanIdExists(int aPlanId, bool aFilter, const QList<int>& aStateIds, const QList<int>& aPlanIds);
    bool PlanIdExists(int aPlanId, bool aFilter) { return PlanIdExists(aPlanId, aFilter, {}, {}); }
    // Follows the plan map to the last successor; raises EPensionMapError for a cycle.
    int PlanMappingPlanId(int aPlanId);
    QString PlanName(int aPlanId);
    TPensionPlanType PlanType(int aPlanId);
    int StateIDForPlanID(int aPlanID);

    static bool PlanPassesFilter(const TPensionPlanAbstract* aPlan, TPensionPlanCountrySet aCountries, bool aShowAll,
                                 const QList<int>& aStateIDs, const QList<int>& aPlanIDs);

protected:
    TPensionStreamReader& Reader();

private:
    void ConnectReader();
    QString UserPlanName(const TPensionPlanAbstract& aPlan) const;

    std::unique_ptr<TPensionStreamReader> FReader;
    TPensionSource FPensionSource = psAuto;
    QString FPensionFileName;
    QString FPensionPath;
    TDataTemplates FTemplates;
    QByteArray FLibraryKey;
};

// The process-wide manager, created on first call.
TPensionManager& PensionManager();
