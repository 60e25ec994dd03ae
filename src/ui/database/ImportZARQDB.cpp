#include "ui/database/ImportZARQDB.h"

#include "database/backup/FBBackupRestoreData.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/ProgressDlg.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/LayoutStyles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

constexpr int ImportMinGroupNameLength = 5;
constexpr int ImportMaxOfferedFiles = 20;
constexpr const char* ImportProgramName = "ZARQ";
const char* const ImportBackupFilter = "ZARQ Backup File (*.ZIP)|*.ZIP";
const char* const ImportDatabaseFilter = "ZARQ Database (*.FDB)|*.FDB";
const int ImportPageHelp[TfrmImportFromZARQDB::ipCount] = {55100, 55200, 55300, 55400, 55500};

// "Text (*.X)|*.X|..." as the file dialog takes it: "Text (*.X);;...". The
// patterns are matched in any letter case.
QString ImportDialogFilter(const char* aFilter)
{
    const QStringList parts = QString::fromLatin1(aFilter).split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1];
        filters << QStringLiteral("%1 (%2 %3)").arg(parts[i].section(QStringLiteral(" ("), 0, 0), pattern, pattern.toLower());
    }
    return filters.join(QStringLiteral(";;"));
}

QLabel* NoteLabel(const QString& aText, QWidget* aParent)
{
    auto* l = new QLabel(aText, aParent);
    l->setWordWrap(true);
    return l;
}

// An editable file name box with its "open" button beside it.
QHBoxLayout* FileRow(QComboBox*& aBox, QToolButton*& aOpen, const QString& aName, QWidget* aParent)
{
    aBox = new QComboBox(aParent);
    aBox->setObjectName(aName);
    aBox->setEditable(true);
    aBox->setInsertPolicy(QComboBox::NoInsert);
    aBox->setMinimumWidth(aParent->fontMetrics().averageCharWidth() * 60);
    aOpen = new QToolButton(aParent);
    aOpen->setIcon(LoadGlyphFromResource(QStringLiteral("OPEN_16")));
    aOpen->setToolTip(QStringLiteral("Open"));
    auto* row = new QHBoxLayout;
    row->addWidget(aBox, 1);
    row->addWidget(aOpen);
    return row;
}

} // namespace

// ---------------------------------------------------------------- grid data

void TClientGridData::DataChanged()
{
    beginResetModel();
    endResetModel();
    emit SelectionChanged();
}

void TClientGridData::SetAllSelected(bool aSelected)
{
    for (int i = 0; i < FClients.Count(); ++i)
        FClients[i].Selected = aSelected;
    if (FClients.Count() > 0)
        emit dataChanged(index(0, gcSelected), index(FClients.Count() - 1, gcSelected), {Qt::CheckStateRole});
    emit SelectionChanged();
}

void TClientGridData::InvertSelected()
{
    for (int i = 0; i < FClients.Count(); ++i)
        FClients[i].Selected = !FClients[i].Selected;
    if (FClients.Count() > 0)
        emit dataChanged(index(0, gcSelected), index(FClients.Count() - 1, gcSelected), {Qt::CheckStateRole});
    emit SelectionChanged();
}

int TClientGridData::SelectedCount() const
{
    int count = 0;
    for (int i = 0; i < FClients.Count(); ++i)
        count += FClients[i].Selected ? 1 : 0;
    return count;
}

int TClientGridData::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : FClients.Count();
}

int TClientGridData::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : gcCount;
}

QVariant TClientGridData::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= FClients.Count())
        return {};
    const TImportClient& c = FClients[aIndex.row()];
    if (aIndex.column() == gcSelected)
        return aRole == Qt::CheckStateRole ? QVariant(c.Selected ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (aRole != Qt::DisplayRole)
        return {};
    switch (aIndex.column()) {
    case gcID:
        return c.ClientID;
    case gcLastName:
        return c.LastName;
    case gcFirstName:
        return c.FirstName;
    default:
        return {};
    }
}

bool TClientGridData::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!aIndex.isValid() || aIndex.row() >= FClients.Count() || (aRole != Qt::CheckStateRole && aRole != Qt::EditRole))
        return false;
    // Whatever the column, a value sets the tick.
    const bool on = aRole == Qt::CheckStateRole ? aValue.toInt() == Qt::Checked : aValue.toBool();
    FClients[aIndex.row()].Selected = on;
    emit dataChanged(index(aIndex.row(), gcSelected), index(aIndex.row(), gcSelected), {Qt::CheckStateRole});
    emit SelectionChanged();
    return true;
}

Qt::ItemFlags TClientGridData::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (aIndex.column() == gcSelected)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TClientGridData::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    switch (aSection) {
    case gcID:
        return QStringLiteral("ID");
    case gcLastName:
        return QStringLiteral("Last Name");
    case gcFirstName:
        return QStringLiteral("First Name");
    case gcSpouseName:
        return QStringLiteral("Spouse Name");
    default:
        return QString();
    }
}

// ---------------------------------------------------------------- estimate

TImportProgressEstimate::TStep TImportProgressEstimate::Step(int aIdx, int aCount, TDateTime aNow)
{
    constexpr double HalfSecond = 0.5 / 86400.0;
    TStep step;
    const QString progress = QString::asprintf("Record %d of %d", aIdx, aCount);
    if (aIdx <= 1) {
        FStartTime = aNow;
        FLastUpdateTime = aNow;
        step.Refresh = true;
        step.Progress = progress;
        step.Remaining = QStringLiteral("N/A");
    } else if (aNow - FLastUpdateTime > HalfSecond) {
        step.Refresh = true;
        step.ProcessEvents = true;
        step.Progress = progress;
        step.Remaining = QStringLiteral("N/A");
        if (aIdx > 10 && aCount > 0) {
            // elapsed / fraction - elapsed with fraction = (idx - 1) / count,
            // in whole milliseconds so that 30 s at half way answers 30 s.
            const qint64 elapsedMs = qRound64((aNow - FStartTime) * 86400000.0);
            const qint64 done = aIdx - 1;
            const qint64 remainingMs = elapsedMs * (qint64(aCount) - done) / done;
            step.Remaining = SecondsToTimeText(int(std::max<qint64>(remainingMs / 1000, 0)));
        }
        FLastUpdateTime = aNow;
    } else if (aIdx >= aCount) {
        step.Refresh = true;
        step.Progress = progress;
    }
    return step;
}

// ---------------------------------------------------------------- window

TfrmImportFromZARQDB::TfrmImportFromZARQDB(TDBAccess& aDest, int aAgentID, QWidget* aOwner)
    : QDialog(aOwner), FDest(aDest), FAgentID(aAgentID), FdmData(std::make_unique<TdmImportZARQDB>(aDest))
{
    setObjectName(QStringLiteral("TfrmImportFromZARQDB"));
    setWindowTitle(QString::asprintf("Import Clients from %s Database", ImportProgramName));
    setWindowIcon(LoadGlyphFromResource(QStringLiteral("DATABASE_IMPORT_32")));
    setProperty("HelpContext", 51600);
    OnError = [this](const QString& aText, const QString& aCaption) { QMessageBox::critical(this, aCaption, aText); };
    OnInform = [this](const QString& aText) {
        QMessageBox::information(this, QStringLiteral("Data Imported"), aText);
    };
    OnSelectFile = [this](const QString& aStart, const QString& aFilter) {
        auto& system = Config().Get<TSystemSetup>(QStringLiteral("System"));
        system.BeforeShowCmnDlg();
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), aStart, aFilter, nullptr, QFileDialog::ReadOnly);
        system.AfterShowCmnDlg();
        return file;
    };
    FClientGridData = new TClientGridData(this);
    FLoading = true;

    auto* layout = new QVBoxLayout(this);
    lgMain = new QTabWidget(this);
    lgMain->setObjectName(QStringLiteral("lgMain"));
    layout->addWidget(lgMain, 1);

    // Database to Import.
    auto* source = new QWidget(lgMain);
    auto* sourceBox = new QVBoxLayout(source);
    rbtnImportDBBackup = new QRadioButton(QStringLiteral("Backup of Database (e.g. Backup1.ZIP)"), source);
    rbtnImportDBFile = new QRadioButton(QString::asprintf(" %s Database File (e.g. ZARQClientData.FDB)", ImportProgramName), source);
    // One grid, so that the boxes of both kinds line up under each other.
    auto* sourceGrid = new QGridLayout;
    sourceGrid->setColumnStretch(1, 1);
    auto* backupLabel = new QLabel(QStringLiteral("Backup File Name"), source);
    auto* backupRow = FileRow(comBackupFileName, btnOpenBackup, QStringLiteral("comBackupFileName"), source);
    backupLabel->setBuddy(comBackupFileName);
    auto* passwordLabel = new QLabel(QStringLiteral("Backup Password"), source);
    edtBackupPassword = new QLineEdit(source);
    edtBackupPassword->setObjectName(QStringLiteral("edtBackupPassword"));
    edtBackupPassword->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(edtBackupPassword);
    auto* dbLabel = new QLabel(QStringLiteral("Database File Name"), source);
    auto* dbRow = FileRow(comDBFileName, btnOpenDB, QStringLiteral("comDBFileName"), source);
    dbLabel->setBuddy(comDBFileName);
    auto* odsLabel = new QLabel(QStringLiteral("DB ODS Version"), source);
    radDatabaseFileType = new QComboBox(source);
    radDatabaseFileType->setObjectName(QStringLiteral("radDatabaseFileType"));
    radDatabaseFileType->addItem(QStringLiteral("10.1"), int(flft10));
    radDatabaseFileType->addItem(QStringLiteral("12.0"), int(flft12));
    radDatabaseFileType->setCurrentIndex(1);
    odsLabel->setBuddy(radDatabaseFileType);
    int row = 0;
    sourceGrid->addWidget(rbtnImportDBBackup, row++, 0, 1, 2);
    sourceGrid->addWidget(backupLabel, row, 0);
    sourceGrid->addLayout(backupRow, row++, 1);
    sourceGrid->addWidget(passwordLabel, row, 0);
    sourceGrid->addWidget(edtBackupPassword, row++, 1);
    sourceGrid->addWidget(rbtnImportDBFile, row++, 0, 1, 2);
    sourceGrid->addWidget(dbLabel, row, 0);
    sourceGrid->addLayout(dbRow, row++, 1);
    sourceGrid->addWidget(odsLabel, row, 0);
    auto* odsRow = new QHBoxLayout;
    odsRow->addWidget(radDatabaseFileType);
    odsRow->addStretch(1);
    sourceGrid->addLayout(odsRow, row++, 1);
    sourceBox->addLayout(sourceGrid);
    sourceBox->addSpacing(fontMetrics().height());
    sourceBox->addWidget(BoldLabel(QStringLiteral("Notes"), source));
    sourceBox->addWidget(NoteLabel(QStringLiteral("If the imported database file is an older version, it will be updated to match this version. "), source));
    sourceBox->addWidget(NoteLabel(QStringLiteral("The imported database file can not be newer then this database version."), source));
    sourceBox->addStretch(1);
    FBackupControls = {backupLabel, comBackupFileName, btnOpenBackup, passwordLabel, edtBackupPassword};
    FDatabaseControls = {dbLabel, comDBFileName, btnOpenDB};
    FODSControls = {odsLabel, radDatabaseFileType};
    lgMain->addTab(source, QStringLiteral("Database to Import"));

    // Client List.
    auto* clients = new QWidget(lgMain);
    auto* clientsBox = new QVBoxLayout(clients);
    rbtnImportAll = new QRadioButton(QStringLiteral("Import All Clients"), clients);
    rbtnImportSelected = new QRadioButton(QStringLiteral("Import Only Selected Clients"), clients);
    rbtnImportAll->setChecked(true);
    clientsBox->addWidget(rbtnImportAll);
    clientsBox->addWidget(rbtnImportSelected);
    chkDeleteImported = new QCheckBox(QStringLiteral("Delete Imported Clients from Database After Import"), clients);
    clientsBox->addWidget(chkDeleteImported);
    grpSelectClients = new QGroupBox(QStringLiteral("Select Clients"), clients);
    auto* selectBox = new QVBoxLayout(grpSelectClients);
    auto* selectRow = new QHBoxLayout;
    btnSelectAll = new QPushButton(LoadGlyphFromResource(QStringLiteral("SELECT_ALL_16")), QStringLiteral("All"), grpSelectClients);
    btnSelectNone = new QPushButton(LoadGlyphFromResource(QStringLiteral("CLEAR_ALL_16")), QStringLiteral("None"), grpSelectClients);
    btnInvert = new QPushButton(LoadGlyphFromResource(QStringLiteral("INVERT_16")), QStringLiteral("Invert"), grpSelectClients);
    for (QPushButton* b : {btnSelectAll, btnSelectNone, btnInvert})
        selectRow->addWidget(b);
    selectRow->addStretch(1);
    selectBox->addLayout(selectRow);
    tblvwClients = new QTableView(grpSelectClients);
    tblvwClients->setObjectName(QStringLiteral("tblvwClients"));
    tblvwClients->setModel(FClientGridData);
    tblvwClients->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblvwClients->setSelectionMode(QAbstractItemView::SingleSelection);
    tblvwClients->verticalHeader()->hide();
    tblvwClients->horizontalHeader()->setStretchLastSection(true);
    tblvwClients->setColumnWidth(TClientGridData::gcID, fontMetrics().averageCharWidth() * 8);
    tblvwClients->setColumnWidth(TClientGridData::gcSelected, fontMetrics().averageCharWidth() * 5);
    tblvwClients->setColumnWidth(TClientGridData::gcLastName, fontMetrics().averageCharWidth() * 22);
    tblvwClients->setColumnWidth(TClientGridData::gcFirstName, fontMetrics().averageCharWidth() * 22);
    tblvwClients->setMinimumHeight(tblvwClients->verticalHeader()->defaultSectionSize() * 8);
    selectBox->addWidget(tblvwClients, 1);
    // The footer of the tick column: how many rows are ticked.
    auto* footer = new QHBoxLayout;
    footer->addSpacing(tblvwClients->columnWidth(TClientGridData::gcID));
    lblSelectedCount = new QLabel(QStringLiteral("0"), grpSelectClients);
    lblSelectedCount->setObjectName(QStringLiteral("lblSelectedCount"));
    footer->addWidget(lblSelectedCount);
    footer->addStretch(1);
    selectBox->addLayout(footer);
    clientsBox->addWidget(grpSelectClients, 1);
    lgMain->addTab(clients, QStringLiteral("Client List"));

    // Employer Files.
    auto* employers = new QWidget(lgMain);
    auto* employersBox = new QVBoxLayout(employers);
    employersBox->addWidget(BoldLabel(QStringLiteral("Note"), employers));
    employersBox->addWidget(NoteLabel(QStringLiteral("The Employer Files will be imported from the source database. Select the "
                                                     "appropriate action below if any of the Employer File exists in the current database. "),
                                      employers));
    employersBox->addSpacing(fontMetrics().height() / 2);
    employersBox->addWidget(BoldLabel(QStringLiteral("Employer File Import Action"), employers));
    rbtnUseExisting = new QRadioButton(QStringLiteral("Use the Existing Employer Files"), employers);
    rbtnAddSuffix = new QRadioButton(QStringLiteral("Import the Employer File, Appending the Imported Employer Files' Name with a Suffix."), employers);
    rbtnUseExisting->setChecked(true);
    employersBox->addWidget(rbtnUseExisting);
    employersBox->addWidget(rbtnAddSuffix);
    auto* suffixForm = new QFormLayout;
    edtSuffix = new QLineEdit(QStringLiteral("_Imported"), employers);
    edtSuffix->setObjectName(QStringLiteral("edtSuffix"));
    lblSuffix = new QLabel(QStringLiteral("Suffix"), employers);
    lblSuffix->setBuddy(edtSuffix);
    suffixForm->addRow(lblSuffix, edtSuffix);
    employersBox->addLayout(suffixForm);
    employersBox->addStretch(1);
    lgMain->addTab(employers, QStringLiteral("Employer Files"));

    // Group Data.
    auto* group = new QWidget(lgMain);
    auto* groupBox = new QVBoxLayout(group);
    chkGroup = new QCheckBox(QStringLiteral("Assign the Imported Data a Goup Name"), group);
    groupBox->addWidget(chkGroup);
    auto* groupForm = new QFormLayout;
    auto* groupLabel = new QLabel(QStringLiteral("Group Name"), group);
    edtGroupName = new QLineEdit(group);
    edtGroupName->setObjectName(QStringLiteral("edtGroupName"));
    groupLabel->setBuddy(edtGroupName);
    groupForm->addRow(groupLabel, edtGroupName);
    groupBox->addLayout(groupForm);
    auto* noteHead = BoldLabel(QStringLiteral("Note"), group);
    auto* noteText = NoteLabel(QStringLiteral("Name Must be at Least 5 Characters Long"), group);
    groupBox->addWidget(noteHead);
    groupBox->addWidget(noteText);
    groupBox->addStretch(1);
    FGroupNameControls = {groupLabel, edtGroupName, noteHead, noteText};
    lgMain->addTab(group, QStringLiteral("Group Data"));

    // Import Data.
    auto* importPage = new QWidget(lgMain);
    auto* importBox = new QVBoxLayout(importPage);
    btnImportData = new QPushButton(LoadGlyphFromResource(QStringLiteral("DATABASE_IMPORT_32")), QStringLiteral("Import Data"), importPage);
    btnImportData->setObjectName(QStringLiteral("btnImportData"));
    btnImportData->setIconSize(QSize(32, 32));
    auto* importRow = new QHBoxLayout;
    importRow->addStretch(1);
    importRow->addWidget(btnImportData);
    importRow->addStretch(1);
    importBox->addLayout(importRow);
    grpImportProgress = new QGroupBox(QStringLiteral("Import Progress"), importPage);
    auto* progressForm = new QFormLayout(grpImportProgress);
    lblProgress = new QLabel(QStringLiteral("N/A"), grpImportProgress);
    lblRemaining = new QLabel(QStringLiteral("N/A"), grpImportProgress);
    progressForm->addRow(QStringLiteral("Progress"), lblProgress);
    progressForm->addRow(QStringLiteral("Estimated Time Remaining"), lblRemaining);
    grpImportProgress->hide();
    importBox->addWidget(grpImportProgress);
    FReadyGroup = new QWidget(importPage);
    auto* readyBox = new QHBoxLayout(FReadyGroup);
    FFinishedPicture = new QLabel(FReadyGroup);
    QPixmap flag = LoadPngResource(QStringLiteral("CHECKERED_FLAG_128"));
    if (flag.isNull())
        flag = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(128, 128);
    FFinishedPicture->setPixmap(flag);
    FFinishedPicture->hide();
    readyBox->addStretch(1);
    readyBox->addWidget(FFinishedPicture);
    readyBox->addStretch(1);
    importBox->addWidget(FReadyGroup, 1);
    lgMain->addTab(importPage, QStringLiteral("Import Data"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnPrior = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("&Prior"), this);
    btnNext = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("&Next"), this);
    btnNext->setDefault(true);
    btnCancel = new QPushButton(LoadGlyphFromResource(QStringLiteral("CANCEL_24")), QStringLiteral("&Cancel"), this);
    buttons->addWidget(btnPrior);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnPrior, &QPushButton::clicked, this, &TfrmImportFromZARQDB::Prior);
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmImportFromZARQDB::reject);
    connect(btnSelectAll, &QPushButton::clicked, FClientGridData, [this] { FClientGridData->SetAllSelected(true); });
    connect(btnSelectNone, &QPushButton::clicked, FClientGridData, [this] { FClientGridData->SetAllSelected(false); });
    connect(btnInvert, &QPushButton::clicked, FClientGridData, &TClientGridData::InvertSelected);
    connect(btnImportData, &QPushButton::clicked, this, [this] { ImportData(); });
    connect(btnOpenBackup, &QToolButton::clicked, this, [this] { SelectFile(comBackupFileName); });
    connect(btnOpenDB, &QToolButton::clicked, this, [this] { SelectFile(comDBFileName); });
    connect(lgMain, &QTabWidget::currentChanged, this, &TfrmImportFromZARQDB::PageChanged);
    connect(FClientGridData, &TClientGridData::SelectionChanged, this, [this] {
        lblSelectedCount->setText(QString::number(SelectedClientCount()));
        if (!FLoading)
            UpdatePages();
    });
    for (QRadioButton* b : {rbtnImportDBBackup, rbtnImportDBFile})
        connect(b, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && !FLoading) {
                FImportDataSourceChanged = true;
                UpdatePages();
            }
        });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbtnImportAll, rbtnImportSelected, chkDeleteImported,
                                                                       rbtnUseExisting, rbtnAddSuffix, chkGroup})
        connect(b, &QAbstractButton::toggled, this, [this] {
            if (!FLoading)
                UpdatePages();
        });
    connect(radDatabaseFileType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading) {
            FImportDataSourceChanged = true;
            UpdatePages();
        }
    });
    connect(comBackupFileName, &QComboBox::editTextChanged, this, [this] {
        if (FLoading)
            return;
        SourceChanged();
        OfferFiles(comBackupFileName, QStringLiteral("*.ZIP"));
        UpdatePages();
    });
    connect(comDBFileName, &QComboBox::editTextChanged, this, [this] {
        if (FLoading)
            return;
        SourceChanged();
        OfferFiles(comDBFileName, QStringLiteral("*.FDB"));
        UpdatePages();
    });
    connect(edtBackupPassword, &QLineEdit::textChanged, this, [this] {
        if (!FLoading)
            SourceChanged();
    });
    for (QLineEdit* e : {edtSuffix, edtGroupName})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!FLoading)
                UpdatePages();
        });
    // Ctrl+Enter reaches the box or the editor inside it.
    for (QComboBox* box : {comBackupFileName, comDBFileName}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    FLoading = false;
    UpdatePages();
    PageChanged(ipSource);
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 100, 0)));
}

TfrmImportFromZARQDB::~TfrmImportFromZARQDB() = default;

// ---------------------------------------------------------------- choices

TDatabaseFileType TfrmImportFromZARQDB::GetDatabaseFileType() const
{
    if (rbtnImportDBFile->isChecked())
        return dbftDatabase;
    if (rbtnImportDBBackup->isChecked())
        return dbftBackup;
    return dbftUnknown;
}

TImportListType TfrmImportFromZARQDB::GetImportListType() const
{
    if (rbtnImportAll->isChecked())
        return iltAllClients;
    if (rbtnImportSelected->isChecked())
        return iltSelected;
    return iltUnknown;
}

TImportERMatchingOption TfrmImportFromZARQDB::GetERMatchingOption() const
{
    if (rbtnUseExisting->isChecked())
        return iemoUseExisting;
    if (rbtnAddSuffix->isChecked())
        return iemoAddSuffix;
    return iemoUnknown;
}

TFBLibFileType TfrmImportFromZARQDB::GetODSVersion() const
{
    return radDatabaseFileType->currentIndex() < 0 ? flft12 : TFBLibFileType(radDatabaseFileType->currentData().toInt());
}

std::vector<int> TfrmImportFromZARQDB::GetSelectedClientIDs(bool aFirstOnly) const
{
    std::vector<int> ids;
    const TImportClientList& list = FClientGridData->Clients();
    for (int i = 0; i < list.Count(); ++i) {
        if (!list[i].Selected)
            continue;
        ids.push_back(list[i].ClientID);
        if (aFirstOnly)
            break;
    }
    return ids;
}

int TfrmImportFromZARQDB::SelectedClientCount() const
{
    return int(GetSelectedClientIDs().size());
}

// ---------------------------------------------------------------- pages

bool TfrmImportFromZARQDB::SourceFileExists() const
{
    switch (GetDatabaseFileType()) {
    case dbftBackup:
        return QFileInfo(comBackupFileName->currentText().trimmed()).isFile();
    case dbftDatabase:
        return QFileInfo(comDBFileName->currentText().trimmed()).isFile();
    default:
        return false;
    }
}

bool TfrmImportFromZARQDB::ClientListValid() const
{
    switch (GetImportListType()) {
    case iltAllClients:
        return FClientGridData->rowCount() > 0;
    case iltSelected:
        return !GetSelectedClientIDs(true).empty();
    default:
        return false;
    }
}

bool TfrmImportFromZARQDB::EmployerPageValid() const
{
    switch (GetERMatchingOption()) {
    case iemoUseExisting:
        return true;
    case iemoAddSuffix:
        return !edtSuffix->text().trimmed().isEmpty();
    default:
        return false;
    }
}

bool TfrmImportFromZARQDB::GroupPageValid() const
{
    return !chkGroup->isChecked() || edtGroupName->text().trimmed().size() >= ImportMinGroupNameLength;
}

void TfrmImportFromZARQDB::UpdateSourceControls()
{
    const TDatabaseFileType kind = GetDatabaseFileType();
    for (QWidget* w : std::as_const(FODSControls))
        w->setEnabled(kind != dbftUnknown && !FImportRan);
    for (QWidget* w : std::as_const(FBackupControls))
        w->setEnabled(kind == dbftBackup && !FImportRan);
    for (QWidget* w : std::as_const(FDatabaseControls))
        w->setEnabled(kind == dbftDatabase && !FImportRan);
    // A missing database file shows in red.
    QPalette pal = comDBFileName->palette();
    const bool exists = QFileInfo(comDBFileName->currentText().trimmed()).isFile();
    pal.setColor(QPalette::Text, exists ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    comDBFileName->setPalette(pal);
}

void TfrmImportFromZARQDB::UpdateClientListControls()
{
    const bool database = GetDatabaseFileType() == dbftDatabase;
    chkDeleteImported->setEnabled(database);
    if (!database && chkDeleteImported->isChecked()) {
        const QSignalBlocker block(chkDeleteImported);
        chkDeleteImported->setChecked(false);
    }
    grpSelectClients->setEnabled(GetImportListType() == iltSelected);
}

void TfrmImportFromZARQDB::UpdateEmployerControls()
{
    const bool suffix = GetERMatchingOption() == iemoAddSuffix;
    lblSuffix->setEnabled(suffix);
    edtSuffix->setEnabled(suffix);
}

void TfrmImportFromZARQDB::UpdateGroupControls()
{
    for (QWidget* w : std::as_const(FGroupNameControls))
        w->setEnabled(chkGroup->isChecked());
}

void TfrmImportFromZARQDB::UpdateNavButtons()
{
    const int page = CurrentPage();
    btnPrior->setEnabled(!FRunning && !FImportRan && page > ipSource);
    btnNext->setEnabled(!FRunning && !FImportRan && page + 1 < ipCount && lgMain->isTabEnabled(page + 1));
}

void TfrmImportFromZARQDB::UpdatePages()
{
    UpdateSourceControls();
    // The delete box follows the source kind even while the client page is
    // closed: a backup's clients are never deleted.
    UpdateClientListControls();
    // The first failing condition closes every page after the one it guards;
    // a source not read yet counts as a client list to be read.
    int passed = 0;
    if (SourceFileExists()) {
        passed = 1;
        if (!FImportDataSourceChanged && ClientListValid()) {
            passed = 2;
            UpdateEmployerControls();
            if (EmployerPageValid()) {
                passed = 3;
                UpdateGroupControls();
                if (GroupPageValid())
                    passed = 4;
            }
        }
    }
    if (FRunning || FImportRan) {
        // The import page stays (a disabled current tab would be left).
        lgMain->setTabEnabled(ipProgress, true);
        for (int page = ipSource; page < ipProgress; ++page)
            lgMain->setTabEnabled(page, false);
    } else {
        lgMain->setTabEnabled(ipSource, true);
        for (int page = ipClients; page < ipCount; ++page)
            lgMain->setTabEnabled(page, page <= passed);
    }
    btnImportData->setEnabled(!FRunning && !FImportRan && passed == 4);
    UpdateNavButtons();
}

int TfrmImportFromZARQDB::CurrentPage() const
{
    return lgMain->currentIndex();
}

bool TfrmImportFromZARQDB::PageEnabled(int aPage) const
{
    return lgMain->isTabEnabled(aPage);
}

void TfrmImportFromZARQDB::PageChanged(int aPage)
{
    if (aPage < 0 || aPage >= ipCount)
        return;
    setProperty("HelpContext", ImportPageHelp[aPage]);
    switch (aPage) {
    case ipSource:
    case ipProgress:
        UpdateSourceControls();
        break;
    case ipClients:
        if (FImportDataSourceChanged) {
            LoadClientDataList();
            UpdatePages();
        } else {
            UpdateClientListControls();
        }
        break;
    case ipEmployers:
        UpdateEmployerControls();
        break;
    case ipGroup:
        UpdateGroupControls();
        break;
    default:
        break;
    }
    UpdateNavButtons();
}

bool TfrmImportFromZARQDB::Next()
{
    const int page = CurrentPage();
    if (FRunning || page + 1 >= ipCount || !lgMain->isTabEnabled(page + 1))
        return false;
    lgMain->setCurrentIndex(page + 1);
    // A source that could not be read sends the user back to it.
    if (page + 1 == ipClients && !FClientListLoaded) {
        lgMain->setCurrentIndex(ipSource);
        return false;
    }
    return true;
}

void TfrmImportFromZARQDB::Prior()
{
    if (!FRunning && CurrentPage() > ipSource)
        lgMain->setCurrentIndex(CurrentPage() - 1);
}

// ---------------------------------------------------------------- source

void TfrmImportFromZARQDB::SourceChanged()
{
    FImportDataSourceChanged = true;
    FClientListLoaded = false;
}

void TfrmImportFromZARQDB::OfferFiles(QComboBox* aBox, const QString& aMask)
{
    QString typed = aBox->currentText();
    // The database box offers what matches the text up to the caret.
    if (aBox == comDBFileName && aBox->lineEdit())
        typed = typed.left(aBox->lineEdit()->cursorPosition());
    QStringList found;
    if (!typed.trimmed().isEmpty()) {
        // The backup box offers the ZIP files of the typed folder.
        const QString path = aBox == comBackupFileName ? typed.left(typed.lastIndexOf(u'/') + 1) : typed;
        FindFilesInDir(path, aMask, found, true, ImportMaxOfferedFiles);
    }
    FLoading = true;
    const QString text = aBox->currentText();
    const int caret = aBox->lineEdit() ? aBox->lineEdit()->cursorPosition() : 0;
    aBox->clear();
    aBox->addItems(found);
    aBox->setEditText(text);
    if (aBox->lineEdit())
        aBox->lineEdit()->setCursorPosition(caret);
    FLoading = false;
}

void TfrmImportFromZARQDB::SelectFile(QComboBox* aBox)
{
    const bool backup = aBox == comBackupFileName;
    const QString start = aBox->currentText().trimmed();
    const QString file = OnSelectFile ? OnSelectFile(start.isEmpty() ? QString() : QFileInfo(start).absolutePath(),
                                                     ImportDialogFilter(backup ? ImportBackupFilter : ImportDatabaseFilter))
                                      : QString();
    if (file.isEmpty())
        return;
    FLoading = true;
    aBox->setEditText(file);
    FLoading = false;
    SourceChanged();
    UpdatePages();
}

bool TfrmImportFromZARQDB::eventFilter(QObject* aObject, QEvent* aEvent)
{
    QComboBox* box = aObject == comBackupFileName || aObject == comBackupFileName->lineEdit() ? comBackupFileName
                     : aObject == comDBFileName || aObject == comDBFileName->lineEdit()       ? comDBFileName
                                                                                               : nullptr;
    if (box && aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            SelectFile(box);
            return true;
        }
    }
    return QDialog::eventFilter(aObject, aEvent);
}

// The archive is opened with the password before anything is restored from it.
QString TfrmImportFromZARQDB::CheckBackupArchive()
{
    const QString file = comBackupFileName->currentText().trimmed();
    if (QFileInfo(file).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0)
        return QString::asprintf("Source file must be a ZIP file create by %s", ImportProgramName);
    TFBRestoreData check;
    check.SetSourceFileName(file);
    check.SetPassword(edtBackupPassword->text());
    QString error;
    try {
        check.Execute(true, error);
    } catch (const std::exception& e) {
        error = ExceptionMessage(e);
    }
    return error;
}

bool TfrmImportFromZARQDB::LoadClientDataList()
{
    ++FClientListLoads;
    FClientListLoaded = false;
    FClientGridData->Clients().Clear();
    FClientGridData->DataChanged();
    const TDatabaseFileType kind = GetDatabaseFileType();
    if (kind == dbftBackup) {
        const QString problem = CheckBackupArchive();
        if (!problem.isEmpty()) {
            OnError(problem, TdmImportZARQDB::ConnectErrorCaption());
            return false;
        }
    }
    const TWaitCursor wait;
    auto progress = std::make_unique<TfrmProgressDlg>(this);
    progress->SetTitle(QStringLiteral("Import Clients"));
    progress->ProgressBar1()->hide();
    TfrmProgressDlg* dlg = progress.get();
    FdmData->OnClientListProgressEvent = [dlg](const QString& aText) { dlg->SetStatus(aText); };
    FdmData->DatabaseFileType = kind;
    FdmData->ODSVersion = GetODSVersion();
    if (kind == dbftBackup) {
        // Restoring an archive takes a while: Cancel stops it.
        progress->SetCancelVisible(true);
        progress->show();
        FdmData->OnRestoreCancelled = [dlg] {
            QCoreApplication::processEvents();
            return dlg->Cancelled();
        };
        FdmData->BackupFileName = comBackupFileName->currentText().trimmed();
        FdmData->BackupPassword = edtBackupPassword->text();
    } else {
        FdmData->DatabaseFileName = comDBFileName->currentText().trimmed();
    }
    bool ok = false;
    QString error;
    try {
        ok = FdmData->GetClientList(FClientGridData->Clients(), [dlg] { dlg->hide(); });
        if (!ok)
            error = FdmData->ConnectError();
    } catch (const std::exception& e) {
        error = ExceptionMessage(e);
    }
    FdmData->OnClientListProgressEvent = nullptr;
    FdmData->OnRestoreCancelled = nullptr;
    progress.reset();
    FClientGridData->DataChanged();
    // A source that failed is read again when the page is entered again.
    FImportDataSourceChanged = !ok;
    FClientListLoaded = ok;
    if (!ok) {
        FClientGridData->Clients().Clear();
        FClientGridData->DataChanged();
        // The user's own cancel needs no message.
        if (!FdmData->ClientListCancelled())
            OnError(error, TdmImportZARQDB::ConnectErrorCaption());
    }
    return ok;
}

// ---------------------------------------------------------------- import

void TfrmImportFromZARQDB::ImportProgress(int aIdx, int aCount)
{
    const TImportProgressEstimate::TStep step = FEstimate.Step(aIdx, aCount, Clock::Now());
    if (step.Refresh) {
        lblProgress->setText(step.Progress);
        if (!step.Remaining.isEmpty())
            lblRemaining->setText(step.Remaining);
        grpImportProgress->repaint();
    }
    // Cancel reaches the window between records.
    if (step.ProcessEvents || aIdx <= 1)
        QCoreApplication::processEvents();
}

bool TfrmImportFromZARQDB::ImportData()
{
    if (FRunning || FImportRan || !btnImportData->isEnabled())
        return false;
    Trace::TraceMethod(QStringLiteral("TfrmImportFromZARQDB.ImportData"));
    FRunning = true;
    FCancelled = false;
    UpdatePages();
    FReadyGroup->hide();
    lblProgress->setText(QStringLiteral("N/A"));
    lblRemaining->setText(QStringLiteral("N/A"));
    grpImportProgress->show();
    repaint();

    TdmImportZARQDB& im = *FdmData;
    im.OnImportDataProgress = [this](int aIdx, int aCount, bool& aCancel) {
        ImportProgress(aIdx, aCount);
        if (OnStepProgress)
            OnStepProgress(aIdx, aCount);
        aCancel = FCancelled;
    };
    im.AgentID = FAgentID;
    im.ImportListType = GetImportListType();
    const std::vector<int> selected = GetSelectedClientIDs();
    if (im.ImportListType == iltSelected)
        im.SetClientIDList(selected);
    else
        im.SetClientIDList({});
    im.ERMatchingOption = GetERMatchingOption();
    if (im.ERMatchingOption == iemoAddSuffix)
        im.ERSuffix = edtSuffix->text().trimmed();
    im.DeleteImportClients = GetDatabaseFileType() == dbftDatabase && chkDeleteImported->isChecked();
    im.CreateGroup = chkGroup->isChecked();
    if (im.CreateGroup)
        im.GroupName = edtGroupName->text().trimmed();
    const int count = im.ImportListType == iltSelected ? int(selected.size()) : FClientGridData->rowCount();

    bool ok = false;
    QString failure;
    QString failureCaption = QStringLiteral("Error Importing Clients");
    try {
        im.ImportData();
        FImported = count;
        ok = true;
    } catch (const EImportCancelled&) {
    } catch (const EImportSourceDeleteError& e) {
        // The clients are in; only their removal from the source failed.
        FImported = count;
        ok = true;
        failure = QStringLiteral("The clients were imported, but they could not be deleted from the source database.\n\n%1")
                      .arg(ExceptionMessage(e));
        failureCaption = windowTitle();
    } catch (const std::exception& e) {
        failure = ExceptionMessage(e);
    }
    im.OnImportDataProgress = nullptr;
    grpImportProgress->hide();
    FFinishedPicture->show();
    FReadyGroup->show();
    FRunning = false;
    FImportRan = true;
    UpdatePages();
    if (!failure.isEmpty())
        OnError(failure, failureCaption);
    if (ok) {
        QString text = QStringLiteral("Data has been imported.");
        if (!im.Messages().isEmpty())
            text += QStringLiteral("\n\n") + im.Messages().join(u'\n');
        OnInform(text);
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
    return ok;
}

void TfrmImportFromZARQDB::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    // The files named may have come or gone since the window was made.
    UpdatePages();
}

void TfrmImportFromZARQDB::reject()
{
    // During the import Cancel stops it; nothing is committed then.
    if (FRunning) {
        FCancelled = true;
        return;
    }
    QDialog::reject();
}
