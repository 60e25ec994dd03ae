#pragma once

// The questionnaire database AssetAllocation.FDB: the release's default
// questionnaire, the list the adviser may choose from (the release's visible
// questionnaires the compliance rules allow, and custom questionnaire files
// of the "Asset Alloc" folder), and each questionnaire built on its first
// request and kept until cleared. A missing local database is built from the
// readable questionnaire texts the program carries.

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "platform/firebird/FBConnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TSystemCompliance;

inline constexpr const char* AssetAllocDBFileName = "ASSETALLOCATION.FDB";
inline constexpr const char* AssetAllocReleaseName = "Tarrow";

enum TAAQuestionnaireType { aaqtDB, aaqtCustom };

class TQuestionnaireName
{
public:
    void Assign(const TQuestionnaireName& aOther) { *this = aOther; }
    int ID = 0;
    QString Name;
    QString FileName;
    TAAQuestionnaireType QType = aaqtDB;
    bool HasQuestionnaire = false;
};

class TQuestionnaireNames
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TQuestionnaireName* operator[](int aIndex) const { return FItems.at(aIndex).get(); }
    TQuestionnaireName* Add();
    TQuestionnaireName* Add(TAAQuestionnaireType aQType, int aID, bool aHasQuestionnaire, const QString& aFileName,
                            const QString& aName);
    TQuestionnaireName* ByID(int aID) const;
    bool IDExists(int aID) const { return ByID(aID) != nullptr; }
    void Clear() { FItems.clear(); }
    void Assign(const TQuestionnaireNames& aOther);
    // By name, letter case ignored, under the user's locale.
    void SortByName();

private:
    std::vector<std::unique_ptr<TQuestionnaireName>> FItems;
};

class TdmAssetAllocate
{
public:
    TdmAssetAllocate();
    ~TdmAssetAllocate();
    TdmAssetAllocate(const TdmAssetAllocate&) = delete;
    TdmAssetAllocate& operator=(const TdmAssetAllocate&) = delete;

    // The connection set-up of the support databases unless a caller gives other parameters.
    void SetConnectParams(const TFBConnectParams& aParams);
    // The texts a missing local database is built from; the program's own by default.
    void SetSourceFolder(const QString& aFolder) { FSourceFolder = aFolder; }
    // The folder of custom questionnaire files; the "Asset Alloc" data folder by default.
    void SetCustomFolder(const QString& aFolder) { FCustomFolder = aFolder; }
    const QString& CustomFolder() const { return FCustomFolder; }
    // The compliance rules that decide which questionnaires may be listed; the
    // "System" settings' by default.
    void SetCompliance(std::function<const TSystemCompliance&()> aCompliance) { FCompliance = std::move(aCompliance); }
    // Told of a database that cannot be opened; traced when not set.
    std::function<void(const QString& aMessage)> OnMessage;

    void OpenConnection(bool aReOpen);
    void CloseConnection();
    bool Connected() const;
    int DefaultQuestionnaireID() const { return FDefaultQuestionnaireID; }
    int ReleaseID() const { return FReleaseID; }

    void GetQuestionnaireList(TQuestionnaireNames& aNames);
    // Built on the first request, kept by the cache; null when not listed or
    // when its file no longer reads as that questionnaire.
    TAAQuestionnaire* GetQuestionnaire(int aID);
    bool GetQuestionnaireExists(int aID);
    void ClearQuestionnaire(int aID) { FQuestionnaires.DeleteByID(aID); }
    void ClearQuestionnaires();
    bool QuestionsLoaded() const { return FQuestionnaires.Count() > 0; }
    // Every questionnaire of the database with aParts; those with active risk
    // profiles stay cached and go to aTarget when aParts asks for profiles.
    void LoadQuestionnaires(std::vector<TAAQuestionnaire*>& aTarget, TAssetAllocPartsLoaded aParts);
    // Raises Exception "Questionnaire not found + [ID]" for an ID without a row.
    bool GetUseFamilyFunds(int aID);
    // The number of questionnaires built so far (from rows or files).
    int BuildCount() const { return FBuildCount; }

    // Builds the database aParams names from the texts in aSourceFolder, under
    // a temporary name moved into place when complete. Raises EFileError on a
    // missing or faulty text.
    static void CreateAssetAllocDatabase(const TFBConnectParams& aParams, const QString& aSourceFolder);

private:
    void EnsureConnected();
    void InitValues();
    void LoadQuestionnaireList();
    bool Allowed(int aID) const;
    TAAQuestionnaire* LoadQuestionnaireFromDB(int aID, TAssetAllocPartsLoaded aParts);
    TAAQuestionnaire* LoadQuestionnaireFromFile(const TQuestionnaireName& aEntry);

    std::unique_ptr<TFBConnection> FibConn;
    bool FParamsGiven = false;
    QString FSourceFolder;
    QString FCustomFolder;
    std::function<const TSystemCompliance&()> FCompliance;
    int FReleaseID = -1;
    int FDefaultQuestionnaireID = -1;
    TAAQuestionnaires FQuestionnaires;
    TQuestionnaireNames FList;
    bool FListLoaded = false;
    int FBuildCount = 0;
};

// The folder of the questionnaire texts the program carries (a resource folder).
QString AssetAllocSourceFolder();

// The process-wide data module, made on first use.
TdmAssetAllocate& dmAssetAllocate();
// Puts a module of the caller's making in place of the process-wide one.
void InstalldmAssetAllocate(std::unique_ptr<TdmAssetAllocate> aDM);
void FreedmAssetAllocate();
