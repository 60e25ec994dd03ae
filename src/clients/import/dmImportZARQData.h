#pragma once

#include "clients/import/SMIConsts.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDBAccess;
class TDefaultSetup;
class TEmployer;
class TFBStatement;
class TFBTransaction;
class TImportClientNotes;
class TImportClientsNotes;
class TImportColumns;
class TImportRecord;
class TSMImportSettings;

// Cancel from the progress handler: the run is undone without a message.
ZARQ_DECLARE_EXCEPTION(EImportAborted, Exception)

// One stored import settings row as the welcome page lists it.
class TImportSettings
{
public:
    TImportSettings(int aID, QString aName, TDateTime aUpdatedDateTime)
        : FID(aID), FName(std::move(aName)), FUpdatedDateTime(aUpdatedDateTime) {}
    int ID() const { return FID; }
    const QString& Name() const { return FName; }
    TDateTime UpdatedDateTime() const { return FUpdatedDateTime; }

private:
    int FID;
    QString FName;
    TDateTime FUpdatedDateTime;
};

class TImportSettingsList
{
public:
    TImportSettings& Add(int aID, const QString& aName, TDateTime aUpdatedDateTime);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TImportSettings& Items(int aIndex) const { return *FItems.at(static_cast<size_t>(aIndex)); }
    int IndexByID(int aID) const;

private:
    std::vector<std::unique_ptr<TImportSettings>> FItems;
};

// The import data module: the import record, the writer of its rows into the
// client database, the pages' questions about the import fields and the
// stored settings (rows of ImportSettingsInfo by name, each operation in a
// transaction of its own, apart from any import run's).
class TdmImportZARQData
{
public:
    // Without settings only the stored-settings operations may be used.
    explicit TdmImportZARQData(TDBAccess& aDB, TSMImportSettings* aSettings = nullptr);
    ~TdmImportZARQData();
    TdmImportZARQData(const TdmImportZARQData&) = delete;
    TdmImportZARQData& operator=(const TdmImportZARQData&) = delete;

    TImportRecord& ImportData() { return *FImportData; }
    const TImportRecord& ImportData() const { return *FImportData; }
    TSMImportSettings& Settings() const { return *FSettings; }
    TDBAccess& DB() const { return FDB; }
    // The federal fields and rows are written with the switch on; starts as
    // the program's feature says. Empties the import record.
    void SetFederalImport(bool aOn);
    bool FederalImport() const { return FFederal; }

    // Called after each written row with its 1-based number and the row count;
    // answer true to abort the run.
    std::function<bool(int aRecordIdx, int aRecordCount)> OnProgress;
    const TImportClientsNotes& ImportLog() const { return *FImportLog; }
    // The Quick Gap input mode that every written client gets, when set.
    bool QuickGapInputMode1 = false;
    int QuickGapInputMode = 0;
    // How many "Act #" account groups a row carries.
    int AccountCount = 0;
    // The adviser who owns the imported clients and whose clients are matched;
    // below 0: the client data module's current adviser.
    int AgentID = -1;

    // Writes every row of the import record in one transaction. Any error
    // rolls the whole run back (its new group included) and is raised again;
    // an abort from OnProgress raises EImportAborted after the rollback. The
    // log keeps the entries of the rows before the failure.
    void LoadDataSetToDatabase(TSMIImportActionType aIAT, TSMIImportRecordExists aIRE, bool aCaseSensitive);

    // The field takes part in writing a client: imported (mapped or given a
    // default); for a matched client under "selected fields" also chosen for
    // the merge.
    bool IsFieldImported(const QString& aFieldName, bool aMatched) const;

    // False without such a field; else aValid is its visibility.
    bool CheckValidField(const QString& aFieldName, bool& aValid) const;
    void Reset();
    // The value the default-value page proposes for a field.
    QVariant GetDefaultFieldValue(const QString& aFieldName) const;
    // The editor a field's default value is typed into.
    enum class TDefaultEditor { Text, Memo, Check, Choice, Date, Dollar, Spin, Percent };
    struct TFieldEditor
    {
        TDefaultEditor Kind = TDefaultEditor::Text;
        int Decimals = 0;
        // Choices: shown text and stored value.
        QList<QPair<QString, QString>> Items;
    };
    TFieldEditor GetFieldRepositoryItem(bool aEditable, const QString& aFieldName) const;
    // Every client group: name and id.
    QList<QPair<QString, int>> GetGroupList() const;
    bool IsLocalTaxField(const QString& aFieldName) const;
    // One local-tax field per prompting local tax of the employer.
    void UpdateLocalTaxFields(int aEmployerID);

    // Appends every stored row, ordered by name.
    void GetImportSettingsList(TImportSettingsList& aList) const;
    // The id of the row with that name in any letter case; -1 when none.
    int ImportSettingsID(const QString& aName) const;
    // The row's INI text; aValues stays as it was when there is no such row.
    void LoadImportSetting(int aID, QString& aValues) const;
    // Inserts a row; answers its id.
    int SaveImportSettings(const QString& aName, const QString& aValues);
    // Replaces the row's text; its name and creation time stay.
    void UpdateImportSettings(int aID, const QString& aValues);
    void DeleteImportSettings(int aID);

private:
    // The run, row by row (writer/ImportClientWriter.cpp).
    int FindClient(TSMIImportRecordExists aIRE, bool aCaseSensitive);
    int AddUpdateClientInfo(bool aFound, int aClientID);
    void LinkGroup(int aGroupID, int aClientID);
    int CreateGroup();
    // Person, income need, life insurance and savings (writer/ImportPersonWriter.cpp).
    void AddUpdatePersonInfo(bool aFound, int aClientID);
    void AddUpdatePensionInfo(bool aFound, int aClientID);
    void AddUpdateFEGLIInfo(int aPersonID);
    void AddSavingsAccounts(int aClientID);
    // Paycheck (writer/ImportPaycheckWriter.cpp).
    void AddUpdatePaycheckInfo(bool aFound, int aPersonID);

    // The current row's value of a field; null when the record lacks it.
    QVariant Value(const QString& aFieldName) const;
    QString Text(const QString& aFieldName) const;
    double Number(const QString& aFieldName) const;
    int Integer(const QString& aFieldName) const;
    // A field's number to the cent; one past what money holds is refused.
    Currency Money(const QString& aFieldName) const;
    bool Imported(const QString& aFieldName) const { return IsFieldImported(aFieldName, FRowMatched); }
    void Note(const QString& aNote);
    // Runs an insert or an update of the columns in the run's transaction.
    void WriteRow(const QString& aTable, const TImportColumns& aColumns, const QString& aWhere = {});
    TFBStatement& Statement(const QString& aSql);
    int NextID(const char* aGenerator);
    int SelectID(const QString& aSql, const QString& aParam, int aValue);

    TDBAccess& FDB;
    TSMImportSettings* FSettings;
    std::unique_ptr<TImportRecord> FImportData;
    std::unique_ptr<TImportClientsNotes> FImportLog;
    std::unique_ptr<TEmployer> FEmployer;
    const TDefaultSetup* FDefaults = nullptr;
    int FAgentID = 0;
    bool FFederal = false;
    // The run's state.
    std::unique_ptr<TFBTransaction> FTxWrite;
    std::vector<std::pair<QString, std::unique_ptr<TFBStatement>>> FStatements;
    TImportClientNotes* FClientImportNotes = nullptr;
    int FRow = -1;
    bool FRowMatched = false;
    TDateTime FDOB = 0;
    // The defaults of new person and paycheck rows, figured once per run.
    std::unique_ptr<TImportColumns> FPersonInit;
    std::unique_ptr<TImportColumns> FPaycheckInit;
};
