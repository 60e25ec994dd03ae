#include "shell/ConnSettingsFrame.h"

#include "database/access/DBAccess.h"
#include "database/texts/LanguagesDM.h"
#include "foundation/routines/FileRoutines.h"
#include "platform/firebird/FBConnection.h"
#include "platform/registry/INIFileConfig.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The support database the program opens at every start (its texts); it is
// made from the shipped texts when missing, so it is the one to test.
const QString ConnSupportTestFile = QString::fromLatin1(LanguagesDBFileName);

QString ConnWithDelimiter(QString aPath)
{
    if (!aPath.isEmpty() && !aPath.endsWith(QLatin1Char('/')))
        aPath += QLatin1Char('/');
    return aPath;
}

// A database password as the editor shows it: the installation default never
// (an empty password connects with it).
QString EditorDBPassword(const QString& aStored)
{
    return IsDefaultDBPassword(aStored) ? QString() : aStored;
}

QLineEdit* ConnPasswordEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QLineEdit* ConnEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    return e;
}

class TConnCursorGuard
{
public:
    TConnCursorGuard() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TConnCursorGuard() { QApplication::restoreOverrideCursor(); }
};

} // namespace

QComboBox* TframeConnSettings::HistoryCombo(QWidget* aParent, const QString& aName)
{
    auto* c = new QComboBox(aParent);
    c->setObjectName(aName);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(40);
    return c;
}

TframeConnSettings::TCustomConn TframeConnSettings::AddCustomConn(QWidget* aParent, const QString& aCaption)
{
    TCustomConn c{};
    c.Group = new QGroupBox(aCaption, aParent);
    auto* form = new QFormLayout(c.Group);
    c.Use = new QCheckBox(QStringLiteral("Use Custom Connection"), c.Group);
    form->addRow(c.Use);
    c.Server = ConnEdit(c.Group, {});
    c.Path = ConnEdit(c.Group, {});
    c.UserName = ConnEdit(c.Group, {});
    c.Password = ConnPasswordEdit(c.Group, {});
    form->addRow(QStringLiteral("Server Name"), c.Server);
    form->addRow(QStringLiteral("DB Path && Name"), c.Path);
    form->addRow(QStringLiteral("User Name"), c.UserName);
    form->addRow(QStringLiteral("Password"), c.Password);
    connect(c.Use, &QCheckBox::clicked, this, [this] { Changed(); });
    return c;
}

TframeConnSettings::TframeConnSettings(QWidget* aOwner)
    : TZARQBaseFrame(aOwner), FConnSettings(&INIFileConfig().ConnSettings())
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* conn = new QGroupBox(QStringLiteral("Database Connection"), this);
    auto* connForm = new QFormLayout(conn);
    icbDBConnectionType = new QComboBox(conn);
    icbDBConnectionType->setObjectName(QStringLiteral("icbDBConnectionType"));
    icbDBConnectionType->addItem(QStringLiteral("Local"), 0);
    icbDBConnectionType->addItem(QStringLiteral("Remote"), 1);
    connForm->addRow(QStringLiteral("Database Connection Type"), icbDBConnectionType);
    auto* warning = new QLabel(
        QStringLiteral("<b>Warning</b> The \"Database Username\" and \"Database Password\" below are for the database, "
                       "not for the agent. Incorrect information here may result in not being able to connect to the "
                       "database."),
        conn);
    warning->setWordWrap(true);
    QPalette errPal = warning->palette();
    errPal.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    warning->setPalette(errPal);
    connForm->addRow(warning);
    lliCmdLineOverride = new QLabel(QStringLiteral("Command Line May Override Database Connection Settings"), conn);
    lliCmdLineOverrideSupport =
        new QLabel(QStringLiteral("Command Line May Override Support Database Connection Settings"), conn);
    lliCmdLineOverride->setPalette(errPal);
    lliCmdLineOverrideSupport->setPalette(errPal);
    connForm->addRow(lliCmdLineOverride);
    connForm->addRow(lliCmdLineOverrideSupport);
    outer->addWidget(conn);

    // Local set.
    lgLocal = new QGroupBox(QStringLiteral("Local Database"), this);
    auto* localForm = new QFormLayout(lgLocal);
    comLocalClientDB = HistoryCombo(lgLocal, QStringLiteral("comLocalClientDB"));
    auto* browseDB = new QToolButton(lgLocal);
    browseDB->setText(QStringLiteral("..."));
    browseDB->setToolTip(QStringLiteral("Browse for the client database file"));
    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(comLocalClientDB, 1);
    dbRow->addWidget(browseDB);
    localForm->addRow(QStringLiteral("Client Database"), dbRow);
    edtLocalDBUserName = ConnEdit(lgLocal, QStringLiteral("edtLocalDBUserName"));
    edtLocalDBPassword = ConnPasswordEdit(lgLocal, QStringLiteral("edtLocalDBPassword"));
    btnAssignLocalDefault = new QToolButton(lgLocal);
    btnAssignLocalDefault->setObjectName(QStringLiteral("btnAssignLocalDefault"));
    btnAssignLocalDefault->setPopupMode(QToolButton::MenuButtonPopup);
    actAssignUserAndPassword = new QAction(QStringLiteral("Assign Default User\nName and Password"), this);
    actAssignDBName = new QAction(QStringLiteral("Assign Default\nClient Database"), this);
    auto* menu = new QMenu(btnAssignLocalDefault);
    menu->addSection(QStringLiteral("Select Action"));
    auto* choiceUser = menu->addAction(QStringLiteral("&User Name && Password"));
    auto* choiceDB = menu->addAction(QStringLiteral("&Client Database"));
    auto* choices = new QActionGroup(menu);
    for (QAction* a : {choiceUser, choiceDB}) {
        a->setCheckable(true);
        choices->addAction(a);
    }
    choiceUser->setChecked(true);
    btnAssignLocalDefault->setMenu(menu);
    btnAssignLocalDefault->setDefaultAction(actAssignUserAndPassword);
    connect(choiceUser, &QAction::triggered, this, [this] { btnAssignLocalDefault->setDefaultAction(actAssignUserAndPassword); });
    connect(choiceDB, &QAction::triggered, this, [this] { btnAssignLocalDefault->setDefaultAction(actAssignDBName); });
    connect(actAssignUserAndPassword, &QAction::triggered, this, &TframeConnSettings::AssignUserAndPassword);
    connect(actAssignDBName, &QAction::triggered, this, &TframeConnSettings::AssignDBName);
    auto* credBox = new QVBoxLayout;
    auto* credForm = new QFormLayout;
    credForm->addRow(QStringLiteral("Database User Name"), edtLocalDBUserName);
    credForm->addRow(QStringLiteral("Database Password"), edtLocalDBPassword);
    auto* credRow = new QHBoxLayout;
    credRow->addLayout(credForm, 1);
    credRow->addWidget(btnAssignLocalDefault);
    credBox->addLayout(credRow);
    localForm->addRow(credBox);
    lcbLocalUseCustomDBSupportDir = new QCheckBox(QStringLiteral("Use Custom Support-Data Directory"), lgLocal);
    localForm->addRow(lcbLocalUseCustomDBSupportDir);
    comLocalSupportDir = HistoryCombo(lgLocal, QStringLiteral("comLocalSupportDir"));
    auto* browseDir = new QToolButton(lgLocal);
    browseDir->setText(QStringLiteral("..."));
    browseDir->setToolTip(QStringLiteral("Browse for the support-data directory"));
    btnLocalDBSupportToDefalt = new QPushButton(QStringLiteral("Set Support Directory to Default"), lgLocal);
    FSupportDirRow = new QWidget(lgLocal);
    auto* dirRow = new QHBoxLayout(FSupportDirRow);
    dirRow->setContentsMargins(0, 0, 0, 0);
    dirRow->addWidget(comLocalSupportDir, 1);
    dirRow->addWidget(browseDir);
    localForm->addRow(QStringLiteral("Custom Support-Data Directory"), FSupportDirRow);
    localForm->addRow(btnLocalDBSupportToDefalt);
    const char* customCaptions[] = {"Custom Pension Plan Database Connection", "Custom Reports Database Connection",
                                    "Custom Languages Database Connection"};
    for (int i = 0; i < 3; ++i) {
        FCustom[i] = AddCustomConn(lgLocal, QString::fromLatin1(customCaptions[i]));
        localForm->addRow(FCustom[i].Group);
    }
    btnTestLocalDBConns = new QPushButton(QStringLiteral("Test Local\nDB Connections"), lgLocal);
    localForm->addRow(btnTestLocalDBConns);
    outer->addWidget(lgLocal);

    // Remote set.
    lgRemote = new QGroupBox(QStringLiteral("Remote Database"), this);
    auto* remoteBox = new QVBoxLayout(lgRemote);
    auto* remoteClient = new QGroupBox(QStringLiteral("Client Database"), lgRemote);
    auto* rcForm = new QFormLayout(remoteClient);
    comRemoteDBServer = HistoryCombo(remoteClient, QStringLiteral("comRemoteDBServer"));
    comRemoteClientDB = HistoryCombo(remoteClient, QStringLiteral("comRemoteClientDB"));
    edtRemoteClientDBUserName = ConnEdit(remoteClient, QStringLiteral("edtRemoteClientDBUserName"));
    edtRemoteClientDBPassword = ConnPasswordEdit(remoteClient, QStringLiteral("edtRemoteClientDBPassword"));
    rcForm->addRow(QStringLiteral("Server"), comRemoteDBServer);
    rcForm->addRow(QStringLiteral("Client Database"), comRemoteClientDB);
    rcForm->addRow(QStringLiteral("Database User Name"), edtRemoteClientDBUserName);
    rcForm->addRow(QStringLiteral("Database Password"), edtRemoteClientDBPassword);
    remoteBox->addWidget(remoteClient);
    auto* remoteSupport = new QGroupBox(QStringLiteral("Support Databases"), lgRemote);
    auto* rsForm = new QFormLayout(remoteSupport);
    lcbRemoteSuportDBsLocal =
        new QCheckBox(QStringLiteral("Support Database Files are Located on the Local Machine"), remoteSupport);
    edtRemoteSupportServer = ConnEdit(remoteSupport, QStringLiteral("edtRemoteSupportServer"));
    comRemoteDBSupportDir = HistoryCombo(remoteSupport, QStringLiteral("comRemoteDBSupportDir"));
    edtRemoteSupportDBUserName = ConnEdit(remoteSupport, QStringLiteral("edtRemoteSupportDBUserName"));
    edtRemoteSupportDBPassword = ConnPasswordEdit(remoteSupport, QStringLiteral("edtRemoteSupportDBPassword"));
    rsForm->addRow(lcbRemoteSuportDBsLocal);
    rsForm->addRow(QStringLiteral("Server"), edtRemoteSupportServer);
    rsForm->addRow(QStringLiteral("Support-Data Directory"), comRemoteDBSupportDir);
    rsForm->addRow(QStringLiteral("User Name"), edtRemoteSupportDBUserName);
    rsForm->addRow(QStringLiteral("Password"), edtRemoteSupportDBPassword);
    remoteBox->addWidget(remoteSupport);
    btnTestRemoteDBConns = new QPushButton(QStringLiteral("Test Remote\nDB Connections"), lgRemote);
    remoteBox->addWidget(btnTestRemoteDBConns, 0, Qt::AlignLeft);
    outer->addWidget(lgRemote);
    outer->addStretch();

    // Editing.
    connect(icbDBConnectionType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading) {
            FDataChanged = true;
            UpdateControls();
        }
    });
    for (QComboBox* c : {comLocalClientDB, comLocalSupportDir, comRemoteDBServer, comRemoteClientDB, comRemoteDBSupportDir}) {
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] {
            if (FLoading || !c->lineEdit()->isModified())
                return;
            c->lineEdit()->setModified(false);
            MoveTextToTop(*c);
            Changed();
        });
    }
    for (QComboBox* c : {comLocalClientDB, comRemoteClientDB, comRemoteDBSupportDir})
        connect(c, &QComboBox::editTextChanged, this, [this] {
            if (!FLoading) {
                RefreshLocalClientDBList();
                UpdateControls();
            }
        });
    connect(comLocalSupportDir, &QComboBox::editTextChanged, this, [this] {
        if (FLoading)
            return;
        const QString shared = GetCommonDataDir();
        if (comLocalSupportDir->findText(shared) < 0)
            comLocalSupportDir->addItem(shared);
        UpdateControls();
    });
    for (QLineEdit* e : {edtLocalDBUserName, edtLocalDBPassword, edtRemoteClientDBUserName, edtRemoteClientDBPassword,
                         edtRemoteSupportServer, edtRemoteSupportDBUserName, edtRemoteSupportDBPassword})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!FLoading)
                FDataChanged = true;
        });
    for (QCheckBox* c : {lcbLocalUseCustomDBSupportDir, lcbRemoteSuportDBsLocal})
        connect(c, &QCheckBox::clicked, this, [this] { Changed(); });
    for (const TCustomConn& c : FCustom)
        for (QLineEdit* e : {c.Server, c.Path, c.UserName, c.Password})
            connect(e, &QLineEdit::textEdited, this, [this] {
                if (!FLoading)
                    FDataChanged = true;
            });
    connect(btnLocalDBSupportToDefalt, &QPushButton::clicked, this, [this] {
        comLocalSupportDir->setEditText(GetCommonDataDir());
        FDataChanged = true;
        UpdateControls();
    });
    connect(browseDB, &QToolButton::clicked, this, [this] {
        QString dir = QFileInfo(comLocalClientDB->currentText()).absolutePath();
        if (!QDir(dir).exists())
            dir = comLocalSupportDir->currentText();
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Client Database"), dir,
                                                          QStringLiteral("Database File (*.FDB *.fdb)"));
        if (!file.isEmpty()) {
            comLocalClientDB->setEditText(file);
            MoveTextToTop(*comLocalClientDB);
            Changed();
        }
    });
    connect(browseDir, &QToolButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Support-Data Directory"),
                                                              comLocalSupportDir->currentText());
        if (!dir.isEmpty()) {
            comLocalSupportDir->setEditText(ConnWithDelimiter(dir));
            MoveTextToTop(*comLocalSupportDir);
            Changed();
        }
    });
    connect(btnTestLocalDBConns, &QPushButton::clicked, this, [this] { TestLocalConnections(); });
    connect(btnTestRemoteDBConns, &QPushButton::clicked, this, [this] { TestRemoteConnections(); });
    LoadSettings();
}

void TframeConnSettings::Changed()
{
    if (FLoading)
        return;
    FDataChanged = true;
    UpdateControls();
}

void TframeConnSettings::ShowMessage(QMessageBox::Icon aIcon, const QString& aCaption, const QString& aText)
{
    if (OnShowMessage) {
        OnShowMessage(aIcon, aCaption, aText);
        return;
    }
    QMessageBox box(aIcon, aCaption, aText, QMessageBox::Ok, this);
    box.exec();
}

void TframeConnSettings::FillHistoryBox(QComboBox& aBox, const QString& aCurrent, const QStringList& aHistory,
                                        const QString& aExtra)
{
    QStringList items = aHistory;
    items.removeAll(aCurrent);
    items.prepend(aCurrent);
    items.removeDuplicates();
    if (!aExtra.isEmpty() && !items.contains(aExtra))
        items.append(aExtra);
    const QSignalBlocker block(&aBox);
    aBox.clear();
    aBox.addItems(items);
    aBox.setCurrentIndex(0);
    aBox.setEditText(items.first());
}

void TframeConnSettings::MoveTextToTop(QComboBox& aBox)
{
    const QString text = aBox.currentText();
    const QSignalBlocker block(&aBox);
    for (int i = aBox.count() - 1; i >= 0; --i)
        if (aBox.itemText(i) == text)
            aBox.removeItem(i);
    aBox.insertItem(0, text);
    aBox.setCurrentIndex(0);
    aBox.setEditText(text);
}

void TframeConnSettings::LoadSettings()
{
    FLoading = true;
    struct TLoadingOff
    {
        bool& F;
        ~TLoadingOff() { F = false; }
    } off{FLoading};
    TINIFileConfig& ini = INIFileConfig();
    const TDBLocalSettings& local = FConnSettings->DBLocal();
    const TDBRemoteSettings& remote = FConnSettings->DBRemote();
    icbDBConnectionType->setCurrentIndex(ini.ActiveConnection() == dbctRemote ? 1 : 0);
    FillHistoryBox(*comLocalClientDB, local.ClientDB(), local.ClientDBHistory(), TBaseDBConnSettings::DefaultClientDBName());
    edtLocalDBUserName->setText(local.LocalDBUserName());
    edtLocalDBPassword->setText(EditorDBPassword(local.LocalDBPassword()));
    lcbLocalUseCustomDBSupportDir->setChecked(!local.UseDefaultSupportDir());
    const QString shared = GetCommonDataDir();
    FillHistoryBox(*comLocalSupportDir, local.SupportPath(), local.SupportPathHistory(),
                   QDir(shared).exists() ? shared : QString());
    const bool customUse[] = {local.UseCustomPensionDB(), local.UseCustomReportsDB(), local.UseCustomLanguagesDB()};
    const QString customValues[3][4] = {
        {local.PensionServer(), local.PensionPathDBName(), local.PensionDBUserName(), local.PensionDBPassword()},
        {local.ReportsServer(), local.ReportsPathDBName(), local.ReportsDBUserName(), local.ReportsDBPassword()},
        {local.LanguagesServer(), local.LanguagesPathDBName(), local.LanguagesDBUserName(), local.LanguagesDBPassword()}};
    for (int i = 0; i < 3; ++i) {
        FCustom[i].Use->setChecked(customUse[i]);
        FCustom[i].Server->setText(customValues[i][0]);
        FCustom[i].Path->setText(customValues[i][1]);
        FCustom[i].UserName->setText(customValues[i][2]);
        FCustom[i].Password->setText(customValues[i][3]);
    }
    FillHistoryBox(*comRemoteDBServer, remote.Server(), remote.ServerHistory());
    FillHistoryBox(*comRemoteClientDB, remote.ClientDB(), remote.ClientDBHistory());
    edtRemoteClientDBUserName->setText(remote.ClientDBUserName());
    edtRemoteClientDBPassword->setText(EditorDBPassword(remote.ClientDBPassword()));
    lcbRemoteSuportDBsLocal->setChecked(remote.SupportDBsAreLocal());
    edtRemoteSupportServer->setText(remote.SupportDBServer());
    FillHistoryBox(*comRemoteDBSupportDir, remote.SupportPath(), remote.SupportPathHistory());
    edtRemoteSupportDBUserName->setText(remote.SupportDBUserName());
    edtRemoteSupportDBPassword->setText(EditorDBPassword(remote.SupportDBPassword()));
    FLoading = false;
    FDataChanged = false;
    UpdateControls();
}

void TframeConnSettings::SaveSettings()
{
    TINIFileConfig& ini = INIFileConfig();
    ini.BeginUpdate();
    struct TEndUpdate
    {
        TINIFileConfig& I;
        ~TEndUpdate() { I.EndUpdate(); }
    } end{ini};
    ini.SetActiveConnection(icbDBConnectionType->currentIndex() == 1 ? dbctRemote : dbctLocal);
    TDBLocalSettings& local = FConnSettings->DBLocal();
    TDBRemoteSettings& remote = FConnSettings->DBRemote();
    local.SetClientDB(comLocalClientDB->currentText().trimmed());
    local.SetLocalDBUserName(edtLocalDBUserName->text());
    local.SetLocalDBPassword(edtLocalDBPassword->text());
    local.SetUseDefaultSupportDir(!lcbLocalUseCustomDBSupportDir->isChecked());
    if (lcbLocalUseCustomDBSupportDir->isChecked())
        local.SetSupportPath(comLocalSupportDir->currentText().trimmed());
    local.SetUseCustomPensionDB(FCustom[0].Use->isChecked());
    local.SetPensionServer(FCustom[0].Server->text());
    local.SetPensionPathDBName(FCustom[0].Path->text());
    local.SetPensionDBUserName(FCustom[0].UserName->text());
    local.SetPensionDBPassword(FCustom[0].Password->text());
    local.SetUseCustomReportsDB(FCustom[1].Use->isChecked());
    local.SetReportsServer(FCustom[1].Server->text());
    local.SetReportsPathDBName(FCustom[1].Path->text());
    local.SetReportsDBUserName(FCustom[1].UserName->text());
    local.SetReportsDBPassword(FCustom[1].Password->text());
    local.SetUseCustomLanguagesDB(FCustom[2].Use->isChecked());
    local.SetLanguagesServer(FCustom[2].Server->text());
    local.SetLanguagesPathDBName(FCustom[2].Path->text());
    local.SetLanguagesDBUserName(FCustom[2].UserName->text());
    local.SetLanguagesDBPassword(FCustom[2].Password->text());
    remote.SetServer(comRemoteDBServer->currentText().trimmed());
    remote.SetClientDB(comRemoteClientDB->currentText().trimmed());
    remote.SetClientDBUserName(edtRemoteClientDBUserName->text());
    remote.SetClientDBPassword(edtRemoteClientDBPassword->text());
    remote.SetSupportDBsAreLocal(lcbRemoteSuportDBsLocal->isChecked());
    remote.SetSupportDBServer(edtRemoteSupportServer->text());
    remote.SetSupportDBUserName(edtRemoteSupportDBUserName->text());
    remote.SetSupportDBPassword(edtRemoteSupportDBPassword->text());
    remote.SetSupportPath(comRemoteDBSupportDir->currentText().trimmed());
    FDataChanged = false;
}

void TframeConnSettings::UpdateControls()
{
    if (FLoading)
        return;
    TINIFileConfig& ini = INIFileConfig();
    lliCmdLineOverride->setVisible(ini.CommandLineOverridesDBSettings());
    lliCmdLineOverrideSupport->setVisible(ini.CommandLineOverridesSupportDBSettings());
    const bool remote = icbDBConnectionType->currentIndex() == 1;
    lgLocal->setVisible(!remote);
    lgRemote->setVisible(remote);
    edtRemoteSupportServer->setVisible(!lcbRemoteSuportDBsLocal->isChecked());
    if (auto* form = qobject_cast<QFormLayout*>(edtRemoteSupportServer->parentWidget()->layout()))
        if (QWidget* label = form->labelForField(edtRemoteSupportServer))
            label->setVisible(!lcbRemoteSuportDBsLocal->isChecked());

    const auto colourBy = [](QComboBox* aBox, bool aExists) {
        QPalette pal = aBox->lineEdit()->palette();
        pal.setColor(QPalette::Text, aExists ? aBox->palette().color(QPalette::Text) : QColor(Qt::red));
        aBox->lineEdit()->setPalette(pal);
    };
    colourBy(comLocalSupportDir, QDir(comLocalSupportDir->currentText()).exists());
    colourBy(comLocalClientDB, QFileInfo::exists(comLocalClientDB->currentText()));
    const bool custom = lcbLocalUseCustomDBSupportDir->isChecked();
    FSupportDirRow->setVisible(custom);
    if (auto* form = qobject_cast<QFormLayout*>(lgLocal->layout()))
        if (QWidget* label = form->labelForField(FSupportDirRow))
            label->setVisible(custom);
    btnLocalDBSupportToDefalt->setVisible(custom);
    const QString shared = GetCommonDataDir();
    const QDir sharedDir(shared);
    btnLocalDBSupportToDefalt->setEnabled(
        sharedDir.exists() && QFileInfo::exists(sharedDir.filePath(QStringLiteral("AssetAllocation.FDB")))
        && QFileInfo::exists(sharedDir.filePath(ConnSupportTestFile))
        && ConnWithDelimiter(shared).compare(ConnWithDelimiter(comLocalSupportDir->currentText()), Qt::CaseInsensitive) != 0);
    const bool debug = TZARQBaseForm::DebugMode();
    for (const TCustomConn& c : FCustom) {
        c.Group->setVisible(debug);
        for (QLineEdit* e : {c.Server, c.Path, c.UserName, c.Password})
            e->setEnabled(c.Use->isChecked());
    }
}

int TframeConnSettings::RequiredWidth() const
{
    return sizeHint().width() + 16;
}

void TframeConnSettings::RefreshLocalClientDBList()
{
    QStringList names;
    FindFilesInDir(comLocalClientDB->currentText(), QStringLiteral("*.FDB"), names, false, 20);
    const QString def = TBaseDBConnSettings::DefaultClientDBName();
    if (!names.contains(def))
        names.append(def);
    const QString text = comLocalClientDB->currentText();
    const QSignalBlocker block(comLocalClientDB);
    comLocalClientDB->clear();
    comLocalClientDB->addItems(names);
    comLocalClientDB->setEditText(text);
}

void TframeConnSettings::AssignUserAndPassword()
{
    // The embedded database needs no administrator password; a server's
    // password is typed by whoever set the server up.
    edtLocalDBUserName->setText(QStringLiteral("SYSDBA"));
    edtLocalDBPassword->clear();
    FDataChanged = true;
}

void TframeConnSettings::AssignDBName()
{
    const QSignalBlocker block(comLocalClientDB);
    comLocalClientDB->setEditText(TBaseDBConnSettings::DefaultClientDBName());
    FDataChanged = true;
    UpdateControls();
}

QString TframeConnSettings::TestSupportConnection(const QString& aServer, const QString& aFolder,
                                                  const QString& aUserName, const QString& aPassword)
{
    TFBConnectParams p;
    p.Host = aServer;
    p.Database = ConnWithDelimiter(aFolder) + ConnSupportTestFile;
    if (!aServer.isEmpty() && TDBAccess::IsLocalServer(aServer))
        p.Host.clear();
    if (!aUserName.isEmpty())
        p.UserName = aUserName;
    p.Password = aPassword;
    if (p.IsEmbedded() && !QDir(aFolder).exists())
        return QStringLiteral("The support data folder \"%1\" does not exist. Choose an existing folder, or \"Set "
                              "Support Directory to Default\".")
            .arg(QDir::toNativeSeparators(aFolder));
    try {
        // A missing support file on this computer is made, as the program
        // does when it first needs it.
        TdmLanguages languages;
        languages.SetConnectParams(p);
        languages.OpenConnection(true);
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("The support data file %1 in \"%2\" could not be opened: %3")
            .arg(ConnSupportTestFile, QDir::toNativeSeparators(aFolder), ExceptionMessage(e));
    }
}

bool TframeConnSettings::TestLocalConnections()
{
    const QString folder = lcbLocalUseCustomDBSupportDir->isChecked() ? comLocalSupportDir->currentText()
                                                                      : TDBLocalSettings::DefaultLocalSupportPath();
    bool ok = false;
    QString error;
    {
        TConnCursorGuard cursor;
        TDBAccess probe;
        ok = probe.TestConnection({}, {}, comLocalClientDB->currentText(), edtLocalDBUserName->text(),
                                  DBPasswordOrDefault(edtLocalDBPassword->text()));
        error = probe.TestError();
    }
    if (!ok) {
        ShowMessage(QMessageBox::Critical, QStringLiteral("Unable to Connect to Local Client Database"),
                    QStringLiteral("An exception occurred attempting to connect to the client database file: ") + error);
        return false;
    }
    QString supportError;
    {
        TConnCursorGuard cursor;
        supportError = TestSupportConnection({}, folder, edtLocalDBUserName->text(),
                                             DBPasswordOrDefault(edtLocalDBPassword->text()));
    }
    if (!supportError.isEmpty()) {
        ShowMessage(QMessageBox::Critical, QStringLiteral("Unable to Connect to Local Support Database"),
                    QStringLiteral("The client database connected. ") + supportError);
        return false;
    }
    ShowMessage(QMessageBox::Information, QStringLiteral("Connections Successful"),
                QStringLiteral("The attempt to connect to the local databases were successful.\n\nClient database: %1\n"
                               "Support data: %2")
                    .arg(QDir::toNativeSeparators(comLocalClientDB->currentText()),
                         QDir::toNativeSeparators(ConnWithDelimiter(folder) + ConnSupportTestFile)));
    return true;
}

bool TframeConnSettings::TestRemoteConnections()
{
    bool ok = false;
    QString error;
    {
        TConnCursorGuard cursor;
        TDBAccess probe;
        ok = probe.TestConnection(comRemoteDBServer->currentText(), {}, comRemoteClientDB->currentText(),
                                  edtRemoteClientDBUserName->text(), DBPasswordOrDefault(edtRemoteClientDBPassword->text()));
        error = probe.TestError();
    }
    if (!ok) {
        ShowMessage(QMessageBox::Critical, QStringLiteral("Unable to Connect to Remote Client Database"),
                    QStringLiteral("An exception occurred attempting to connect to the client database file: ") + error);
        return false;
    }
    QString supportError;
    {
        TConnCursorGuard cursor;
        const QString server = lcbRemoteSuportDBsLocal->isChecked() ? QString() : edtRemoteSupportServer->text();
        supportError = TestSupportConnection(server, comRemoteDBSupportDir->currentText(),
                                             edtRemoteSupportDBUserName->text(),
                                             DBPasswordOrDefault(edtRemoteSupportDBPassword->text()));
    }
    if (!supportError.isEmpty()) {
        ShowMessage(QMessageBox::Critical, QStringLiteral("Unable to Connect to Remote Support Database"),
                    QStringLiteral("The client database connected. ") + supportError);
        return false;
    }
    ShowMessage(QMessageBox::Information, QStringLiteral("Connections Successful"),
                QStringLiteral("The attempt to connect to the remote databases were successful."));
    return true;
}

// ---------------------------------------------------------------- host windows

namespace {

QDialogButtonBox* ConnButtons(QDialog* aOwner, bool aCancelIsDefault)
{
    auto* buttons = new QDialogButtonBox(aOwner);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setIcon(aOwner->style()->standardIcon(QStyle::SP_DialogOkButton));
    cancel->setIcon(aOwner->style()->standardIcon(QStyle::SP_DialogCancelButton));
    (aCancelIsDefault ? cancel : ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, aOwner, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, aOwner, &QDialog::reject);
    return buttons;
}

QScrollArea* ConnScroller(QWidget* aOwner, QWidget* aFrame)
{
    auto* scroll = new QScrollArea(aOwner);
    scroll->setWidget(aFrame);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

} // namespace

TfrmDBConnEditor::TfrmDBConnEditor(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("ZARQ Database Connection Editor"));
    auto* layout = new QVBoxLayout(this);
    FFrame = new TframeConnSettings(this);
    layout->addWidget(ConnScroller(this, FFrame), 1);
    layout->addWidget(ConnButtons(this, true));
    resize(std::max(FFrame->RequiredWidth() + 40, 640), 640);
}

QString TfrmDBConnEditor::ClassDescription()
{
    return QStringLiteral("Configure the database connections for both the client data base and the support databases "
                          "(including the pension plans).");
}

void TfrmDBConnEditor::accept()
{
    FFrame->SaveSettings();
    INIFileConfig().SaveSettings();
    QDialog::accept();
}

TfrmEditDBSettings::TfrmEditDBSettings(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Edit Database Connection Settings"));
    auto* layout = new QVBoxLayout(this);
    FFrame = new TframeConnSettings(this);
    layout->addWidget(ConnScroller(this, FFrame), 1);
    layout->addWidget(ConnButtons(this, false));
    resize(std::max(FFrame->RequiredWidth() + 40, 640), 640);
}

void TfrmEditDBSettings::UpdateControls()
{
    FFrame->UpdateControls();
}

bool TfrmEditDBSettings::DataChanged() const
{
    return FFrame->DataChanged();
}

void TfrmEditDBSettings::accept()
{
    FFrame->SaveSettings();
    INIFileConfig().SaveSettings();
    TZARQBaseForm::accept();
}
