#include "shell/services/LaserApp.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/PersonInfoInit.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/laserapp/LASQData.h"
#include "platform/laserapp/LASQForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int LaserAppTable = 1;

int LaserAppSex(const QString& aText)
{
    if (aText.compare(QLatin1String("Male"), Qt::CaseInsensitive) == 0)
        return 1;
    if (aText.compare(QLatin1String("Female"), Qt::CaseInsensitive) == 0)
        return 0;
    return TLAClient::Unknown;
}

QString LaserAppSexText(int aGenderId)
{
    return aGenderId == 1 ? QStringLiteral("Male") : aGenderId == 0 ? QStringLiteral("Female") : QString();
}

QDate LaserAppDate(const QString& aText, const QString& aWho)
{
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw ELaserAppError(QStringLiteral("The date of birth \"%1\" of %2 is not a date in the form YYYY-MM-DD.").arg(text, aWho));
    return date;
}

} // namespace

// ---------------------------------------------------------------- converter

std::unique_ptr<TZARQFullClient> TTypeConverter::ConvertToObj(const QString& aXML) const
{
    const QHash<QString, QString> f = ReadClientRecord(aXML);
    if (f.isEmpty())
        throw ELaserAppError(QStringLiteral("The Laser App record is no CLIENTRECORD."));
    auto result = std::make_unique<TZARQFullClient>();
    TLAClient& c = result->Client;
    TLAPerson& p = result->Person;
    c.Representative = f.value(QStringLiteral("AssignedRep"));
    c.Address = f.value(QStringLiteral("ClientAddress"));
    p.CellPhone = f.value(QStringLiteral("ClientCellPhone"));
    // Written as "ClientCitizenShip"; either spelling is read, so a round trip keeps it.
    p.Citizenship = f.contains(QStringLiteral("ClientCitizenship")) ? f.value(QStringLiteral("ClientCitizenship"))
                                                                     : f.value(QStringLiteral("ClientCitizenShip"));
    c.City = f.value(QStringLiteral("ClientCity"));
    p.CountryOfRes = f.value(QStringLiteral("ClientCountry"));
    c.Firstname = f.value(QStringLiteral("ClientFirstName"));
    c.HomePhone = f.value(QStringLiteral("ClientHomePhone"));
    c.Lastname = f.value(QStringLiteral("ClientLastName"));
    const QString who = (c.Firstname + u' ' + c.Lastname).trimmed();
    p.Dob = LaserAppDate(f.value(QStringLiteral("ClientDOB")), who);
    p.Email = f.value(QStringLiteral("ClientEmail"));
    const QString marital = f.value(QStringLiteral("ClientMaritalStatus")).trimmed();
    c.MaritalStatus = marital.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0   ? msSingle
                      : marital.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? msMarried
                                                                                      : TLAClient::Unknown;
    p.MiddleInitial = f.value(QStringLiteral("ClientMI"));
    c.ClientNumber = f.value(QStringLiteral("ClientNumber"));
    p.Salutation = f.value(QStringLiteral("ClientSalutation"));
    p.GenderId = LaserAppSex(f.value(QStringLiteral("ClientSex")));
    c.SSN = f.value(QStringLiteral("ClientSSN"));
    c.State = f.value(QStringLiteral("ClientState"));
    c.Zip = f.value(QStringLiteral("ClientZip"));
    c.SpouseName = f.value(QStringLiteral("SpouseFirstName"));
    c.SpouseLastname = f.value(QStringLiteral("SpouseLastName"));
    c.SpouseSSn = f.value(QStringLiteral("SpouseSSN"));
    p.PersonTypeId = 0;
    if (!c.SpouseName.isEmpty() && !c.SpouseLastname.isEmpty()) {
        auto s = std::make_unique<TLAPerson>();
        s->PersonTypeId = 1;
        s->CellPhone = f.value(QStringLiteral("SpouseCellPhone"));
        s->Citizenship = f.value(QStringLiteral("SpouseCitizenship"));
        s->CountryOfRes = f.value(QStringLiteral("SpouseCountry"));
        s->Dob = LaserAppDate(f.value(QStringLiteral("SpouseDOB")), (c.SpouseName + u' ' + c.SpouseLastname).trimmed());
        s->Email = f.value(QStringLiteral("SpouseEmail"));
        s->MiddleInitial = f.value(QStringLiteral("SpouseMI"));
        s->Salutation = f.value(QStringLiteral("SpouseSalutation"));
        s->GenderId = LaserAppSex(f.value(QStringLiteral("SpouseSex")));
        result->Spouse = std::move(s);
    } else {
        c.SpouseSSn.clear();
    }
    c.CreatedDatetime = Clock::Now();
    c.UpdatedDatetime = c.CreatedDatetime;
    return result;
}

QString TTypeConverter::ConvertToXML(const TZARQFullClient& aTFClient) const
{
    const TLAClient& c = aTFClient.Client;
    const TLAPerson& p = aTFClient.Person;
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\r\n<CLIENTRECORD>");
    auto add = [&xml](const char* aName, const QString& aValue) {
        xml += QStringLiteral("\r\n<%1>%2</%1>").arg(QLatin1String(aName), LaserAppXmlEscaped(aValue));
    };
    auto date = [](const QDate& aDate) { return aDate.isValid() ? aDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
    add("AssignedRep", c.Representative);
    add("CLIENT_ID", QString::number(c.ClientId));
    add("ClientAddress", c.Address);
    add("ClientCellPhone", p.CellPhone);
    add("ClientCitizenShip", p.Citizenship);
    add("ClientCity", c.City);
    add("ClientCountry", p.CountryOfRes);
    add("ClientDOB", date(p.Dob));
    add("ClientEmail", p.Email);
    add("ClientFirstName", c.Firstname);
    add("ClientHomePhone", c.HomePhone);
    add("ClientLastName", c.Lastname);
    add("ClientMaritalStatus", c.MaritalStatus == msMarried ? QStringLiteral("M") : c.MaritalStatus == msSingle ? QStringLiteral("S") : QString());
    add("ClientMI", p.MiddleInitial);
    add("ClientNumber", c.ClientNumber);
    add("ClientSalutation", p.Salutation);
    add("ClientSex", LaserAppSexText(p.GenderId));
    add("ClientSSN", c.SSN);
    add("ClientState", c.State);
    add("ClientZip", c.Zip);
    if (const TLAPerson* s = aTFClient.Spouse.get()) {
        add("SpouseCellPhone", s->CellPhone);
        add("SpouseCitizenship", s->Citizenship);
        add("SpouseCountry", s->CountryOfRes);
        add("SpouseDOB", date(s->Dob));
        add("SpouseEmail", s->Email);
        add("SpouseFirstName", c.SpouseName);
        add("SpouseMI", s->MiddleInitial);
        add("SpouseLastName", c.SpouseLastname);
        add("SpouseSalutation", s->Salutation);
        add("SpouseSex", LaserAppSexText(s->GenderId));
        add("SpouseSSN", c.SpouseSSn);
    }
    xml += QStringLiteral("\r\n</CLIENTRECORD>");
    return xml;
}

// ---------------------------------------------------------------- forms program

TLaserApp::TLaserApp(std::unique_ptr<TLASQData> aData) : FLASQData(aData ? std::move(aData) : std::make_unique<TLASQData>()) {}

TLaserApp::~TLaserApp() = default;

void TLaserApp::Connect()
{
    FError.clear();
    try {
        FLASQData->Connect();
    } catch (const Exception& e) {
        FError = e.Message();
    }
}

void TLaserApp::Disconnect()
{
    try {
        FLASQData->ShutDown();
        FLASQData->Disconnect();
    } catch (const Exception&) {
    }
}

void TLaserApp::LoadRecords()
{
    FLoadErrors.clear();
    Connect();
    if (HasError())
        throw ELaserAppError(FError);
    const int n = FLASQData->RecordCount(LaserAppTable);
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            FLASQData->FirstRecord(LaserAppTable);
        else
            FLASQData->NextRecord(LaserAppTable);
        try {
            QString xml;
            FLASQData->GetRecord(LaserAppTable, QString(), xml);
            auto record = FConv.ConvertToObj(xml);
            if (!record->Client.Lastname.isEmpty() && !record->Client.Firstname.isEmpty())
                FRecords.push_back(std::move(record));
        } catch (const ELaserAppError& e) {
            // One bad record is skipped; the rest still load.
            FLoadErrors << e.Message();
        }
    }
    Disconnect();
}

bool TLaserApp::AddClientToLaserApps(const TZARQFullClient& aTFClient)
{
    switch (FLASQData->SetRecord(LaserAppTable, FConv.ConvertToXML(aTFClient))) {
    case TLASQData::srAdded: {
        ++FAddedCount;
        auto copy = std::make_unique<TZARQFullClient>();
        copy->Client = aTFClient.Client;
        copy->Person = aTFClient.Person;
        if (aTFClient.Spouse)
            copy->Spouse = std::make_unique<TLAPerson>(*aTFClient.Spouse);
        FRecords.push_back(std::move(copy));
        return true;
    }
    case TLASQData::srUpdated: ++FUpdatedCount; return false;
    default: ++FErrorCount; return false;
    }
}

void TLaserApp::ResetCounts()
{
    FAddedCount = 0;
    FUpdatedCount = 0;
    FErrorCount = 0;
}

// ---------------------------------------------------------------- database clients

TZARQClientsDataSource::TZARQClientsDataSource(TDBAccess& aDB, QObject* aParent) : QAbstractTableModel(aParent)
{
    auto tx = aDB.CreateTransaction(true);
    auto q = aDB.CreateCursor(tx.get(), QStringLiteral(
        "select Client_Id, Representative, City, Firstname, HomePhone, Lastname, Address, Zip, State, Marital_Status, "
        "Client_Number, SSN, SpouseName, Spouse_LastName, Spouse_SSN, Created_Datetime, Updated_Datetime from ClientInfo order by Client_Id"));
    for (q->Open(); !q->Eof(); q->Next()) {
        auto c = std::make_unique<TLAClient>();
        c->ClientId = q->Field(0).AsInteger();
        c->Representative = q->Field(1).AsString();
        c->City = q->Field(2).AsString();
        c->Firstname = q->Field(3).AsString();
        c->HomePhone = q->Field(4).AsString();
        c->Lastname = q->Field(5).AsString();
        c->Address = q->Field(6).AsString();
        c->Zip = q->Field(7).AsString();
        c->State = q->Field(8).AsString();
        c->MaritalStatus = q->Field(9).IsNull() ? TLAClient::Unknown : q->Field(9).AsInteger();
        c->ClientNumber = q->Field(10).AsString();
        c->SSN = q->Field(11).AsString();
        c->SpouseName = q->Field(12).AsString();
        c->SpouseLastname = q->Field(13).AsString();
        c->SpouseSSn = q->Field(14).AsString();
        c->CreatedDatetime = q->Field(15).IsNull() ? 0 : q->Field(15).AsDateTime();
        c->UpdatedDatetime = q->Field(16).IsNull() ? 0 : q->Field(16).AsDateTime();
        FClientList.push_back(std::move(c));
        FCheckedList.push_back(false);
    }
    q->Close();
    tx->Commit();
}

int TZARQClientsDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FClientList.size());
}

int TZARQClientsDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : colCount;
}

QVariant TZARQClientsDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const TLAClient& c = *FClientList[static_cast<std::size_t>(aIndex.row())];
    if (aIndex.column() == colCheck)
        return aRole == Qt::CheckStateRole ? QVariant(GetChecked(aIndex.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (aRole != Qt::DisplayRole)
        return {};
    switch (aIndex.column()) {
    case colClientId: return c.ClientId;
    case colLastName: return c.Lastname;
    case colFirstName: return c.Firstname;
    case colSSN: return c.SSN;
    case colSpouseName: return c.SpouseName;
    case colAddress: return c.Address;
    default: return {};
    }
}

QVariant TZARQClientsDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"", "ZARQ ID", "Last Name", "First Name", "SSN", "Spouse's Name", "Address"};
    return aSection >= 0 && aSection < colCount ? QString::fromLatin1(captions[aSection]) : QString();
}

void TZARQClientsDataSource::AddItem(std::unique_ptr<TLAClient> aClient)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    FClientList.push_back(std::move(aClient));
    FCheckedList.push_back(false);
    endInsertRows();
}

bool TZARQClientsDataSource::CheckName(const QString& aLastName, const QString& aFirstname) const
{
    const QLocale locale;
    for (const auto& c : FClientList)
        if (locale.toLower(c->Lastname) == locale.toLower(aLastName) && locale.toLower(c->Firstname) == locale.toLower(aFirstname))
            return true;
    return false;
}

void TZARQClientsDataSource::SetChecked(int aIndex, bool aChecked)
{
    FCheckedList.at(static_cast<std::size_t>(aIndex)) = aChecked;
    emit dataChanged(index(aIndex, colCheck), index(aIndex, colCheck), {Qt::CheckStateRole});
}

// ---------------------------------------------------------------- window

TfrmLaserApp::TfrmLaserApp(QWidget* aOwner, std::unique_ptr<TLASQData> aData)
    : TZARQBaseForm(aOwner), FLaserApp(std::make_unique<TLaserApp>(std::move(aData)))
{
    setObjectName(QStringLiteral("frmLaserApp"));
    setWindowTitle(QStringLiteral("Laser App"));
    resize(820, 520);
    ShowMessage = [this](const QString& aText) { QMessageBox::information(this, windowTitle(), aText); };
    FDataSource = new TZARQClientsDataSource(DBAccess(), this);
    FLAClients = new QStandardItemModel(0, 6, this);
    FLAClients->setHorizontalHeaderLabels({QString(), QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("SSN"),
                                           QStringLiteral("Spouse's Name"), QStringLiteral("Address")});

    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    layout->addWidget(FPages);
    auto makeGrid = [](QWidget* aParent, QAbstractItemModel* aModel) {
        auto* grid = new QTableView(aParent);
        grid->setModel(aModel);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setColumnWidth(0, 28);
        return grid;
    };

    auto* laPage = new QWidget(FPages);
    auto* laLayout = new QVBoxLayout(laPage);
    FLAGrid = makeGrid(laPage, FLAClients);
    FLAGrid->setObjectName(QStringLiteral("tblvwLAClients"));
    laLayout->addWidget(FLAGrid);
    auto* laButtons = new QHBoxLayout;
    FAddToZARQ = new QPushButton(laPage);
    FSkipMatching = new QCheckBox(QStringLiteral("Don't add clients with matching names in ZARQ"), laPage);
    FSkipMatching->setChecked(true);
    FProgress = new QProgressBar(laPage);
    FProgress->setVisible(false);
    FProgress->setTextVisible(true);
    laButtons->addWidget(FAddToZARQ);
    laButtons->addWidget(FSkipMatching);
    laButtons->addWidget(FProgress, 1);
    laButtons->addStretch();
    laLayout->addLayout(laButtons);

    auto* zPage = new QWidget(FPages);
    auto* zLayout = new QVBoxLayout(zPage);
    FZARQGrid = makeGrid(zPage, FDataSource);
    FZARQGrid->setObjectName(QStringLiteral("tblvwZARQClients"));
    zLayout->addWidget(FZARQGrid);
    auto* zButtons = new QHBoxLayout;
    FAddToLaserApp = new QPushButton(zPage);
    zButtons->addWidget(FAddToLaserApp);
    zButtons->addStretch();
    zLayout->addLayout(zButtons);

    FPages->addTab(laPage, QStringLiteral("Laser App Clients"));
    FPages->addTab(zPage, QStringLiteral("ZARQ Clients"));
    FPages->setCurrentWidget(zPage);

    connect(FLAGrid, &QTableView::clicked, this, [this](const QModelIndex& aIndex) {
        if (aIndex.column() == 0)
            ToggleLaserAppClient(aIndex.row());
    });
    connect(FZARQGrid, &QTableView::clicked, this, [this](const QModelIndex& aIndex) {
        if (aIndex.column() == TZARQClientsDataSource::colCheck)
            ToggleZARQClient(aIndex.row());
    });
    connect(FAddToZARQ, &QPushButton::clicked, this, &TfrmLaserApp::btnAddToZARQClick);
    connect(FAddToLaserApp, &QPushButton::clicked, this, &TfrmLaserApp::btnAddToLaserAppClick);
    UpdateButtons();
}

TfrmLaserApp::~TfrmLaserApp() = default;

void TfrmLaserApp::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (!FLoaded)
        QMetaObject::invokeMethod(this, &TfrmLaserApp::LoadLaserAppClients, Qt::QueuedConnection);
}

void TfrmLaserApp::LoadLaserAppClients()
{
    if (FLoaded)
        return;
    FLoaded = true;
    try {
        FLaserApp->LoadRecords();
    } catch (const Exception& e) {
        ShowMessage(QStringLiteral("Unable to read the clients of Laser App: ") + e.Message());
        return;
    }
    for (int i = 0; i < FLaserApp->RecordCount(); ++i) {
        FLARecordOfRow.push_back(i);
        AddLaserAppRow(FLaserApp->GetRecord(i));
    }
    if (!FLaserApp->LoadErrors().isEmpty())
        ShowMessage(QStringLiteral("%1 Laser App record(s) could not be read:\n").arg(FLaserApp->LoadErrors().size())
                    + FLaserApp->LoadErrors().join(QLatin1Char('\n')));
}

void TfrmLaserApp::AddLaserAppRow(const TZARQFullClient& aClient)
{
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setEditable(false);
    QList<QStandardItem*> row{check};
    for (const QString& text : {aClient.Client.Lastname, aClient.Client.Firstname, aClient.Client.SSN, aClient.Client.SpouseName,
                                aClient.Client.Address})
        row << new QStandardItem(text);
    FLAClients->appendRow(row);
}

void TfrmLaserApp::ToggleLaserAppClient(int aRow)
{
    QStandardItem* item = FLAClients->item(aRow, 0);
    if (!item)
        return;
    const bool on = item->checkState() != Qt::Checked;
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    FLACheckedCount += on ? 1 : -1;
    UpdateButtons();
}

void TfrmLaserApp::ToggleZARQClient(int aRow)
{
    if (aRow < 0 || aRow >= FDataSource->rowCount())
        return;
    const bool on = !FDataSource->GetChecked(aRow);
    FDataSource->SetChecked(aRow, on);
    FZARQCheckedCount += on ? 1 : -1;
    UpdateButtons();
}

void TfrmLaserApp::UpdateButtons()
{
    FAddToZARQ->setText(FLACheckedCount > 0 ? QStringLiteral("Add selected clients (%1) to ZARQ").arg(FLACheckedCount)
                                            : QStringLiteral("Select clients to add to ZARQ"));
    FAddToZARQ->setEnabled(FLACheckedCount > 0);
    FAddToLaserApp->setText(FZARQCheckedCount > 0 ? QStringLiteral("Add selected clients (%1) to Laser App").arg(FZARQCheckedCount)
                                                  : QStringLiteral("Select clients to add to Laser App"));
    FAddToLaserApp->setEnabled(FZARQCheckedCount > 0);
}

void TfrmLaserApp::btnAddToZARQClick()
{
    std::vector<int> rows;
    for (int r = 0; r < FLAClients->rowCount(); ++r) {
        if (FLAClients->item(r, 0)->checkState() != Qt::Checked)
            continue;
        const TLAClient& c = FLaserApp->GetRecord(FLARecordOfRow[static_cast<std::size_t>(r)]).Client;
        if (FSkipMatching->isChecked() && FDataSource->CheckName(c.Lastname, c.Firstname))
            continue;
        rows.push_back(r);
    }
    const int total = static_cast<int>(rows.size());
    FAddToZARQ->setVisible(false);
    FSkipMatching->setVisible(false);
    FProgress->setValue(0);
    FProgress->setVisible(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    TDBAccess& db = DBAccess();
    const int agentID = dmMasterAssigned() ? dmMaster().AgentID() : 0;
    const auto defaults = TPersonInfoInit::DefaultValues(Config().Get<TDefaultSetup>());
    QStringList personColumns;
    bool defaultsHaveDOB = false;
    for (const auto& [column, value] : defaults) {
        personColumns << column;
        defaultsHaveDOB = defaultsHaveDOB || column.compare(QLatin1String("DOB"), Qt::CaseInsensitive) == 0;
    }
    const QStringList ownColumns = {QStringLiteral("CellPhone"), QStringLiteral("Citizenship"), QStringLiteral("Country_Of_Res"),
                                    QStringLiteral("Email"), QStringLiteral("Middle_Initial"), QStringLiteral("Salutation"),
                                    QStringLiteral("Person_Type_Id")};
    for (const QString& c : ownColumns)
        if (!personColumns.contains(c, Qt::CaseInsensitive))
            personColumns << c;
    for (const char* c : {"DOB", "Gender_Id"})
        if (!personColumns.contains(QLatin1String(c), Qt::CaseInsensitive))
            personColumns << QLatin1String(c);
    personColumns << QStringLiteral("Client_Id") << QStringLiteral("Person_Id");

    std::vector<std::unique_ptr<TLAClient>> added;
    try {
        auto tx = db.CreateTransaction(false);
        auto client = db.CreateDSQL(tx.get(), TDBAccess::BuildInsert(QStringLiteral("ClientInfo"), QStringLiteral(
            "Address,Representative,City,Firstname,Homephone,Lastname,Zip,State,Marital_Status,Client_Number,SSN,SpouseName,"
            "Spouse_LastName,Spouse_SSN,Created_Datetime,Updated_Datetime,Encrypted,Agent_Id,Client_Id")));
        auto person = db.CreateDSQL(tx.get(), TDBAccess::BuildInsert(QStringLiteral("PersonInfo"), personColumns.join(QLatin1Char(','))));
        auto writePerson = [&](const TLAPerson& aPerson, int aClientID) {
            for (const auto& [column, value] : defaults) {
                if (column.compare(QLatin1String("DOB"), Qt::CaseInsensitive) == 0)
                    person->ParamByName(column).SetDateTime(value.toDouble());
                else
                    person->ParamByName(column).SetVariant(value);
            }
            person->ParamByName(QStringLiteral("CellPhone")).SetString(aPerson.CellPhone);
            person->ParamByName(QStringLiteral("Citizenship")).SetString(aPerson.Citizenship);
            person->ParamByName(QStringLiteral("Country_Of_Res")).SetString(aPerson.CountryOfRes);
            person->ParamByName(QStringLiteral("Email")).SetString(aPerson.Email);
            person->ParamByName(QStringLiteral("Middle_Initial")).SetString(aPerson.MiddleInitial);
            person->ParamByName(QStringLiteral("Salutation")).SetString(aPerson.Salutation);
            if (aPerson.Dob.isValid())
                person->ParamByName(QStringLiteral("DOB")).SetDateTime(DateTime::FromQDate(aPerson.Dob));
            else if (!defaultsHaveDOB)
                person->ParamByName(QStringLiteral("DOB")).SetNull();
            // An unknown sex stays unknown instead of taking a default.
            if (aPerson.GenderId == TLAClient::Unknown)
                person->ParamByName(QStringLiteral("Gender_Id")).SetNull();
            else
                person->ParamByName(QStringLiteral("Gender_Id")).SetInteger(aPerson.GenderId);
            person->ParamByName(QStringLiteral("Person_Type_Id")).SetInteger(aPerson.PersonTypeId);
            person->ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
            person->ParamByName(QStringLiteral("Person_Id")).SetInteger(db.GeneratorValue(QStringLiteral("GEN_PERSON_ID"), 1));
            person->Execute();
        };
        int count = 0;
        for (int r : rows) {
            ++count;
            FProgress->setFormat(QStringLiteral("Adding clients to ZARQ (%1/%2)").arg(count).arg(total));
            const TZARQFullClient& record = FLaserApp->GetRecord(FLARecordOfRow[static_cast<std::size_t>(r)]);
            auto c = std::make_unique<TLAClient>(record.Client);
            c->ClientId = static_cast<int>(db.GeneratorValue(QStringLiteral("GEN_CLIENT_ID"), 1));
            auto set = [&](const char* aName, const QString& aValue) { client->ParamByName(QLatin1String(aName)).SetString(aValue); };
            set("Address", c->Address);
            set("Representative", c->Representative);
            set("City", c->City);
            set("Firstname", c->Firstname);
            set("Homephone", c->HomePhone);
            set("Lastname", c->Lastname);
            set("Zip", c->Zip);
            set("State", c->State);
            if (c->MaritalStatus == TLAClient::Unknown)
                client->ParamByName(QStringLiteral("Marital_Status")).SetNull();
            else
                client->ParamByName(QStringLiteral("Marital_Status")).SetInteger(c->MaritalStatus);
            set("Client_Number", c->ClientNumber);
            set("SSN", c->SSN);
            set("SpouseName", c->SpouseName);
            set("Spouse_LastName", c->SpouseLastname);
            set("Spouse_SSN", c->SpouseSSn);
            client->ParamByName(QStringLiteral("Created_Datetime")).SetDateTime(c->CreatedDatetime);
            client->ParamByName(QStringLiteral("Updated_Datetime")).SetDateTime(c->UpdatedDatetime);
            set("Encrypted", QStringLiteral("F"));
            client->ParamByName(QStringLiteral("Agent_Id")).SetInteger(agentID);
            client->ParamByName(QStringLiteral("Client_Id")).SetInteger(c->ClientId);
            client->Execute();
            writePerson(record.Person, c->ClientId);
            if (record.Spouse)
                writePerson(*record.Spouse, c->ClientId);
            added.push_back(std::move(c));
            FProgress->setValue(total > 0 ? qRound(count * 100.0 / total) : 100);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        tx->Commit();
    } catch (const Exception& e) {
        // Nothing of this run was committed.
        FAddToZARQ->setVisible(true);
        FSkipMatching->setVisible(true);
        FProgress->setVisible(false);
        ShowMessage(QStringLiteral("No client was added to the ZARQ database: ") + e.Message());
        return;
    }
    for (auto& c : added)
        FDataSource->AddItem(std::move(c));
    for (int r = 0; r < FLAClients->rowCount(); ++r)
        FLAClients->item(r, 0)->setCheckState(Qt::Unchecked);
    FLACheckedCount = 0;
    UpdateButtons();
    ShowMessage(QStringLiteral("Added %1 client(s) to the ZARQ database").arg(total));
    FAddToZARQ->setVisible(true);
    FSkipMatching->setVisible(true);
    FProgress->setVisible(false);
    FProgress->setFormat(QString());
}

void TfrmLaserApp::btnAddToLaserAppClick()
{
    FLaserApp->Connect();
    if (FLaserApp->HasError()) {
        ShowMessage(QStringLiteral("Unable to reach Laser App: ") + FLaserApp->Error());
        return;
    }
    TDBAccess& db = DBAccess();
    {
        auto tx = db.CreateTransaction(true);
        auto q = db.CreateCursor(tx.get(), QStringLiteral(
            "select CellPhone,Citizenship,Country_Of_Res,Dob,Email,Middle_Initial,Salutation,Gender_Id,Person_Type_Id from PersonInfo where Client_Id=:Client_Id"));
        for (int r = 0; r < FDataSource->rowCount(); ++r) {
            if (!FDataSource->GetChecked(r))
                continue;
            TZARQFullClient full;
            full.Client = FDataSource->GetClient(r);
            q->ParamByName(QStringLiteral("Client_Id")).SetInteger(full.Client.ClientId);
            for (q->Open(); !q->Eof(); q->Next()) {
                TLAPerson p;
                p.CellPhone = q->Field(0).AsString();
                p.Citizenship = q->Field(1).AsString();
                p.CountryOfRes = q->Field(2).AsString();
                p.Dob = q->Field(3).IsNull() ? QDate() : DateTime::ToQDate(q->Field(3).AsDateTime());
                p.Email = q->Field(4).AsString();
                p.MiddleInitial = q->Field(5).AsString();
                p.Salutation = q->Field(6).AsString();
                p.GenderId = q->Field(7).IsNull() ? TLAClient::Unknown : q->Field(7).AsInteger();
                p.PersonTypeId = q->Field(8).AsInteger();
                if (p.PersonTypeId == 0) {
                    full.Person = p;
                } else if (p.PersonTypeId == 1) {
                    full.Spouse = std::make_unique<TLAPerson>(p);
                }
            }
            q->Close();
            // A client without a person row is sent with its client fields alone.
            if (FLaserApp->AddClientToLaserApps(full)) {
                FLARecordOfRow.push_back(FLaserApp->RecordCount() - 1);
                AddLaserAppRow(FLaserApp->GetRecord(FLaserApp->RecordCount() - 1));
            }
        }
        tx->Commit();
    }
    FLaserApp->Disconnect();
    for (int r = 0; r < FDataSource->rowCount(); ++r)
        if (FDataSource->GetChecked(r))
            FDataSource->SetChecked(r, false);
    FZARQCheckedCount = 0;
    UpdateButtons();
    QString text = QStringLiteral("Added %1 client(s) to Laser App").arg(FLaserApp->AddedCount());
    if (FLaserApp->UpdatedCount() > 0)
        text += QStringLiteral("; updated %1 client(s) Laser App already had").arg(FLaserApp->UpdatedCount());
    if (FLaserApp->ErrorCount() > 0)
        text += QStringLiteral("; %1 client(s) could not be sent").arg(FLaserApp->ErrorCount());
    ShowMessage(text);
    FLaserApp->ResetCounts();
}
