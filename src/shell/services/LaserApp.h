#pragma once

// The Laser App exchange window: clients read from the forms program are
// added to the client database, and clients of the database are sent to the
// forms program as CLIENTRECORD texts.

#include "platform/laserapp/LASQData.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QStandardItemModel;
class TDBAccess;

// One client as the exchange sees it. Unknown values stay unknown: -1 for
// the marital status and the sex, a null date for the date of birth.
struct TLAClient
{
    static constexpr int Unknown = -1;
    int ClientId = 0;
    QString Representative, City, Firstname, HomePhone, Lastname, Address, Zip, State;
    int MaritalStatus = Unknown;  // msMarried 0, msSingle 1
    QString ClientNumber, SSN, SpouseName, SpouseLastname, SpouseSSn;
    double CreatedDatetime = 0;
    double UpdatedDatetime = 0;
};

struct TLAPerson
{
    QString CellPhone, Citizenship, CountryOfRes;
    QDate Dob;
    QString Email, MiddleInitial, Salutation;
    int GenderId = TLAClient::Unknown;  // 0 female, 1 male
    int PersonTypeId = 0;               // 0 client, 1 spouse
};

struct TZARQFullClient
{
    TLAClient Client;
    TLAPerson Person;
    std::unique_ptr<TLAPerson> Spouse;
};

class TTypeConverter
{
public:
    // Raises ELaserAppError for a text that is no CLIENTRECORD and for a date
    // of birth that is not in the form YYYY-MM-DD.
    std::unique_ptr<TZARQFullClient> ConvertToObj(const QString& aXML) const;
    QString ConvertToXML(const TZARQFullClient& aTFClient) const;
};

// The forms program's side: loads its clients and sends ours.
class TLaserApp
{
public:
    explicit TLaserApp(std::unique_ptr<TLASQData> aData = {});
    ~TLaserApp();

    void Connect();
    bool HasError() const { return !FError.isEmpty(); }
    const QString& Error() const { return FError; }
    void Disconnect();
    // Reads every record; a record that cannot be read or converted is
    // skipped and named in LoadErrors. Raises ELaserAppError when the forms
    // program cannot be reached.
    void LoadRecords();
    // True when the record was added (and is then in Records).
    bool AddClientToLaserApps(const TZARQFullClient& aTFClient);
    void ResetCounts();

    int RecordCount() const { return static_cast<int>(FRecords.size()); }
    TZARQFullClient& GetRecord(int aIndex) const { return *FRecords.at(static_cast<std::size_t>(aIndex)); }
    int AddedCount() const { return FAddedCount; }
    int UpdatedCount() const { return FUpdatedCount; }
    int ErrorCount() const { return FErrorCount; }
    const QStringList& LoadErrors() const { return FLoadErrors; }

private:
    std::unique_ptr<TLASQData> FLASQData;
    QString FError;
    TTypeConverter FConv;
    std::vector<std::unique_ptr<TZARQFullClient>> FRecords;
    QStringList FLoadErrors;
    int FAddedCount = 0;
    int FUpdatedCount = 0;
    int FErrorCount = 0;
};

// The clients of the database with a tick each.
class TZARQClientsDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colCheck, colClientId, colLastName, colFirstName, colSSN, colSpouseName, colAddress, colCount };
    explicit TZARQClientsDataSource(TDBAccess& aDB, QObject* aParent = nullptr);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    void AddItem(std::unique_ptr<TLAClient> aClient);
    // Some client has that last and first name (any letter case).
    bool CheckName(const QString& aLastName, const QString& aFirstname) const;
    bool GetChecked(int aIndex) const { return FCheckedList.at(static_cast<std::size_t>(aIndex)); }
    void SetChecked(int aIndex, bool aChecked);
    const TLAClient& GetClient(int aIndex) const { return *FClientList.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TLAClient>> FClientList;
    std::vector<bool> FCheckedList;
};

class TfrmLaserApp : public TZARQBaseForm
{
    Q_OBJECT
public:
    // aData replaces the forms program's connection (tests).
    explicit TfrmLaserApp(QWidget* aOwner = nullptr, std::unique_ptr<TLASQData> aData = {});
    ~TfrmLaserApp() override;

    static QString ClassDescription() { return QStringLiteral("Exchange client records with Laser App."); }

    // Fills the "Laser App Clients" page (done when first shown).
    void LoadLaserAppClients();
    void ToggleLaserAppClient(int aRow);
    void ToggleZARQClient(int aRow);
    void btnAddToZARQClick();
    void btnAddToLaserAppClick();

    // How a message is shown (tests catch it).
    std::function<void(const QString& aText)> ShowMessage;

    TLaserApp& LaserApp() const { return *FLaserApp; }
    TZARQClientsDataSource& ZARQClients() const { return *FDataSource; }
    QStandardItemModel* LaserAppClients() const { return FLAClients; }
    QTabWidget* Pages() const { return FPages; }
    QPushButton* AddToZARQButton() const { return FAddToZARQ; }
    QPushButton* AddToLaserAppButton() const { return FAddToLaserApp; }
    QCheckBox* SkipMatchingCheck() const { return FSkipMatching; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void AddLaserAppRow(const TZARQFullClient& aClient);
    void UpdateButtons();

    std::unique_ptr<TLaserApp> FLaserApp;
    TZARQClientsDataSource* FDataSource;
    QStandardItemModel* FLAClients;
    // Rows of the "Laser App Clients" page by record of FLaserApp.
    std::vector<int> FLARecordOfRow;
    QTabWidget* FPages;
    QTableView* FLAGrid;
    QTableView* FZARQGrid;
    QPushButton* FAddToZARQ;
    QPushButton* FAddToLaserApp;
    QCheckBox* FSkipMatching;
    QProgressBar* FProgress;
    int FLACheckedCount = 0;
    int FZARQCheckedCount = 0;
    bool FLoaded = false;
};
