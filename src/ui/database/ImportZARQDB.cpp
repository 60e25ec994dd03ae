#include "ui/database/ImportZARQDB.h"

#include "database/import/ImportZARQDBdm.h"
#include "foundation/types/Exceptions.h"
#include "ui/foundation/WaitCursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ImportMinGroupNameLength = 5;

const char* const ImportPageTitles[TfrmImportZARQDB::ipCount] = {"Database to Import", "Client List", "Employer Files",
                                                                  "Group Data", "Import Progress"};

QLabel* ImportNote(const QString& aText, QWidget* aParent)
{
    auto* l = new QLabel(aText, aParent);
    l->setWordWrap(true);
    return l;
}

QString ImportRemainingText(qint64 aElapsedMs, int aDone, int aCount)
{
    if (aDone <= 0 || aCount <= aDone)
        return QStringLiteral("N/A");
    const qint64 seconds = aElapsedMs * (aCount - aDone) / aDone / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TfrmImportZARQDB::TfrmImportZARQDB(TDBAccess& aDest, int aAgentID, QWidget* aOwner)
    : QDialog(aOwner), FDest(aDest), FAgentID(aAgentID)
{
    setObjectName(QStringLiteral("TfrmImportZARQDB"));
    setWindowTitle(QStringLiteral("Import Clients from %1 Database").arg(QStringLiteral("ZARQ")));
    OnError = [this](const QString& aText, const QString& aCaption) { QMessageBox::critical(this, aCaption, aText); };
    OnInform = [this](const QString& aText) { QMessageBox::information(this, windowTitle(), aText); };
    auto* layout = new QVBoxLayout(this);
    FPageTitle = new QLabel(this);
    QFont title = FPageTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    FPageTitle->setFont(title);
    layout->addWidget(FPageTitle);
    FPages = new QStackedWidget(this);
    layout->addWidget(FPages, 1);

    // Source.
    auto* source = new QWidget(FPages);
    auto* sourceBox = new QVBoxLayout(source);
    rbBackup = new QRadioButton(QStringLiteral("&Backup of Database (e.g. Backup1.ZIP)"), source);
    rbDatabase = new QRadioButton(QStringLiteral("&ZARQ Database File (e.g. ZARQClientData.FDB)"), source);
    rbDatabase->setChecked(true);
    sourceBox->addWidget(rbBackup);
    sourceBox->addWidget(rbDatabase);
    auto* sourceForm = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    edtSourceFile = new QLineEdit(source);
    edtSourceFile->setObjectName(QStringLiteral("edtSourceFile"));
    edtSourceFile->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    auto* browse = new QToolButton(source);
    browse->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    fileRow->addWidget(edtSourceFile, 1);
    fileRow->addWidget(browse);
    auto* fileLabel = new QLabel(QStringLiteral("&File Name"), source);
    fileLabel->setBuddy(edtSourceFile);
    sourceForm->addRow(fileLabel, fileRow);
    edtPassword = new QLineEdit(source);
    edtPassword->setEchoMode(QLineEdit::Password);
    lblPassword = new QLabel(QStringLiteral("Backup &Password"), source);
    lblPassword->setBuddy(edtPassword);
    sourceForm->addRow(lblPassword, edtPassword);
    sourceBox->addLayout(sourceForm);
    sourceBox->addWidget(ImportNote(QStringLiteral("If the imported database file is an older version, it will be updated to match "
                                                   "this version. The imported database file can not be newer then this database version."),
                                    source));
    sourceBox->addStretch(1);
    FPages->addWidget(source);
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString filter = rbBackup->isChecked() ? QStringLiteral("Backup Files (*.ZIP *.zip);;All Files (*)")
                                                     : QStringLiteral("Database Files (*.FDB *.fdb);;All Files (*)");
        const QString file = QFileDialog::getOpenFileName(this, windowTitle(), QFileInfo(edtSourceFile->text()).absolutePath(), filter);
        if (!file.isEmpty())
            edtSourceFile->setText(file);
    });

    // Clients.
    auto* clients = new QWidget(FPages);
    auto* clientsBox = new QVBoxLayout(clients);
    rbAll = new QRadioButton(QStringLiteral("Import &All Clients"), clients);
    rbSelected = new QRadioButton(QStringLiteral("Import &Only Selected Clients"), clients);
    rbAll->setChecked(true);
    clientsBox->addWidget(rbAll);
    clientsBox->addWidget(rbSelected);
    chkDeleteImported = new QCheckBox(QStringLiteral("&Delete Imported Clients from Database After Import"), clients);
    clientsBox->addWidget(chkDeleteImported);
    lstClients = new QListWidget(clients);
    lstClients->setObjectName(QStringLiteral("lstClients"));
    clientsBox->addWidget(lstClients, 1);
    auto* selectRow = new QHBoxLayout;
    for (const char* caption : {"All", "None", "Invert"}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), clients);
        const QString which = QString::fromLatin1(caption);
        connect(b, &QPushButton::clicked, this, [this, which] {
            for (int i = 0; i < lstClients->count(); ++i) {
                QListWidgetItem* item = lstClients->item(i);
                const bool on = which == QLatin1String("All")    ? true
                                : which == QLatin1String("None") ? false
                                                                 : item->checkState() != Qt::Checked;
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            }
        });
        selectRow->addWidget(b);
    }
    selectRow->addStretch(1);
    clientsBox->addLayout(selectRow);
    FPages->addWidget(clients);
    connect(rbSelected, &QRadioButton::toggled, lstClients, &QWidget::setEnabled);
    lstClients->setEnabled(false);

    // Employers.
    auto* employers = new QWidget(FPages);
    auto* employersBox = new QVBoxLayout(employers);
    employersBox->addWidget(ImportNote(QStringLiteral("The Employer Files will be imported from the source database. Select the "
                                                      "appropriate action below if any of the Employer File exists in the current database. "),
                                       employers));
    rbExisting = new QRadioButton(QStringLiteral("&Use the Existing Employer Files"), employers);
    rbSuffix = new QRadioButton(QStringLiteral("&Import the Employer File, Appending the Imported Employer Files' Name with a Suffix."), employers);
    rbExisting->setChecked(true);
    employersBox->addWidget(rbExisting);
    employersBox->addWidget(rbSuffix);
    auto* suffixForm = new QFormLayout;
    edtSuffix = new QLineEdit(QStringLiteral("_Imported"), employers);
    suffixForm->addRow(QStringLiteral("&Suffix"), edtSuffix);
    employersBox->addLayout(suffixForm);
    employersBox->addStretch(1);
    FPages->addWidget(employers);
    connect(rbSuffix, &QRadioButton::toggled, edtSuffix, &QWidget::setEnabled);
    edtSuffix->setEnabled(false);

    // Group.
    auto* group = new QWidget(FPages);
    auto* groupBox = new QVBoxLayout(group);
    chkGroup = new QCheckBox(QStringLiteral("&Assign the Imported Data a Goup Name"), group);
    groupBox->addWidget(chkGroup);
    auto* groupForm = new QFormLayout;
    edtGroupName = new QLineEdit(group);
    groupForm->addRow(QStringLiteral("&Group Name"), edtGroupName);
    groupBox->addLayout(groupForm);
    groupBox->addWidget(ImportNote(QStringLiteral("Note: Name Must be at Least 5 Characters Long"), group));
    groupBox->addStretch(1);
    FPages->addWidget(group);
    connect(chkGroup, &QCheckBox::toggled, edtGroupName, &QWidget::setEnabled);
    edtGroupName->setEnabled(false);

    // Progress.
    auto* progress = new QWidget(FPages);
    auto* progressForm = new QFormLayout(progress);
    FStatus = new QLabel(QStringLiteral("Press \"Import Data\" to start."), progress);
    FProgress = new QProgressBar(progress);
    FRemaining = new QLabel(QStringLiteral("N/A"), progress);
    progressForm->addRow(FStatus);
    progressForm->addRow(QStringLiteral("Progress"), FProgress);
    progressForm->addRow(QStringLiteral("Estimated Time Remaining"), FRemaining);
    FPages->addWidget(progress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnPrior = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("&Prior"), this);
    btnNext = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("&Next"), this);
    btnNext->setDefault(true);
    btnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), this);
    buttons->addWidget(btnPrior);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmImportZARQDB::Prior);
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmImportZARQDB::reject);
    for (QLineEdit* e : {edtSourceFile, edtSuffix, edtGroupName})
        connect(e, &QLineEdit::textChanged, this, &TfrmImportZARQDB::UpdateButtons);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbBackup, rbDatabase, rbSuffix, chkGroup})
        connect(b, &QAbstractButton::toggled, this, &TfrmImportZARQDB::UpdateButtons);
    ShowPage(ipSource);
}

TfrmImportZARQDB::~TfrmImportZARQDB() = default;

int TfrmImportZARQDB::CurrentPage() const
{
    return FPages->currentIndex();
}

void TfrmImportZARQDB::ShowPage(int aPage)
{
    FPages->setCurrentIndex(aPage);
    FPageTitle->setText(QString::fromLatin1(ImportPageTitles[aPage]));
    UpdateButtons();
}

QString TfrmImportZARQDB::PageProblem() const
{
    switch (CurrentPage()) {
    case ipSource: {
        const QString file = edtSourceFile->text().trimmed();
        if (file.isEmpty())
            return QStringLiteral("Enter the file to import from.");
        if (!QFileInfo(file).isFile())
            return QStringLiteral("The file \"%1\" does not exist.").arg(file);
        return {};
    }
    case ipClients:
        if (rbSelected->isChecked()) {
            for (int i = 0; i < lstClients->count(); ++i)
                if (lstClients->item(i)->checkState() == Qt::Checked)
                    return {};
            return QStringLiteral("Select at least one client.");
        }
        return lstClients->count() == 0 ? QStringLiteral("The database holds no clients.") : QString();
    case ipEmployers:
        return rbSuffix->isChecked() && edtSuffix->text().trimmed().isEmpty() ? QStringLiteral("Enter the suffix.") : QString();
    case ipGroup:
        return chkGroup->isChecked() && edtGroupName->text().trimmed().size() < ImportMinGroupNameLength
                   ? QStringLiteral("Name Must be at Least 5 Characters Long")
                   : QString();
    default:
        return {};
    }
}

void TfrmImportZARQDB::UpdateButtons()
{
    lblPassword->setEnabled(rbBackup->isChecked());
    edtPassword->setEnabled(rbBackup->isChecked());
    const int page = CurrentPage();
    btnPrior->setEnabled(!FRunning && page > ipSource && FImported == 0);
    btnNext->setText(page == ipProgress ? (FImported > 0 ? QStringLiteral("&Close") : QStringLiteral("&Import Data"))
                                        : QStringLiteral("&Next"));
    btnNext->setEnabled(!FRunning && PageProblem().isEmpty());
}

void TfrmImportZARQDB::Prior()
{
    if (CurrentPage() > ipSource && !FRunning)
        ShowPage(CurrentPage() - 1);
}

bool TfrmImportZARQDB::Next()
{
    if (FRunning || !PageProblem().isEmpty())
        return false;
    const int page = CurrentPage();
    if (page == ipSource && !LoadClientList())
        return false;
    if (page == ipProgress) {
        if (FImported > 0) {
            accept();
            return true;
        }
        return RunImport();
    }
    ShowPage(page + 1);
    return true;
}

bool TfrmImportZARQDB::LoadClientList()
{
    const bool backup = rbBackup->isChecked();
    const QString source = edtSourceFile->text().trimmed();
    // Going back and forth opens (and for a backup restores) a chosen source once.
    const QStringList sourceKey{backup ? QStringLiteral("B") : QStringLiteral("D"), source, edtPassword->text()};
    if (FImport && sourceKey == FLoadedSource)
        return true;
    FLoadedSource.clear();
    FImport = std::make_unique<TdmImportZARQDB>(FDest);
    FImport->DatabaseFileType = backup ? dbftBackup : dbftDatabase;
    (backup ? FImport->BackupFileName : FImport->DatabaseFileName) = source;
    FImport->BackupPassword = edtPassword->text();
    FClients.Clear();
    bool ok = false;
    try {
        const TWaitCursor wait;
        ok = FImport->GetClientList(FClients, [] { QApplication::restoreOverrideCursor(); QApplication::setOverrideCursor(Qt::WaitCursor); });
    } catch (const std::exception& e) {
        OnError(ExceptionMessage(e), TdmImportZARQDB::ConnectErrorCaption());
        return false;
    }
    if (!ok) {
        OnError(FImport->ConnectError(), TdmImportZARQDB::ConnectErrorCaption());
        return false;
    }
    FLoadedSource = sourceKey;
    lstClients->clear();
    for (int i = 0; i < FClients.Count(); ++i) {
        const TImportClient& c = FClients[i];
        auto* item = new QListWidgetItem(QStringLiteral("%1, %2").arg(c.LastName, c.FirstName), lstClients);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, c.ClientID);
    }
    return true;
}

bool TfrmImportZARQDB::RunImport()
{
    TdmImportZARQDB& im = *FImport;
    im.AgentID = FAgentID;
    im.ImportListType = rbSelected->isChecked() ? iltSelected : iltAllClients;
    std::vector<int> ids;
    for (int i = 0; i < lstClients->count(); ++i)
        if (!rbSelected->isChecked() || lstClients->item(i)->checkState() == Qt::Checked)
            ids.push_back(lstClients->item(i)->data(Qt::UserRole).toInt());
    im.SetClientIDList(ids);
    im.DeleteImportClients = chkDeleteImported->isChecked();
    im.ERMatchingOption = rbSuffix->isChecked() ? iemoAddSuffix : iemoUseExisting;
    im.ERSuffix = edtSuffix->text().trimmed();
    im.CreateGroup = chkGroup->isChecked();
    im.GroupName = edtGroupName->text().trimmed();
    QElapsedTimer clock;
    clock.start();
    FCancelled = false;
    FRunning = true;
    UpdateButtons();
    FStatus->setText(QStringLiteral("Importing %1 client(s)...").arg(ids.size()));
    im.OnImportDataProgress = [this, &clock](int aIdx, int aCount, bool& aCancel) {
        FProgress->setRange(0, std::max(aCount, 1));
        FProgress->setValue(aIdx);
        FRemaining->setText(ImportRemainingText(clock.elapsed(), aIdx, aCount));
        QCoreApplication::processEvents();
        if (OnStepProgress)
            OnStepProgress(aIdx, aCount);
        aCancel = FCancelled;
    };
    bool ok = false;
    try {
        im.ImportData();
        FImported = int(ids.size());
        FProgress->setValue(FProgress->maximum());
        FRemaining->setText(QStringLiteral("0:00"));
        FStatus->setText(QStringLiteral("%1 client(s) imported.").arg(FImported));
        QString text = FStatus->text();
        if (!im.Messages().isEmpty())
            text += QStringLiteral("\n\n") + im.Messages().join(u'\n');
        OnInform(text);
        ok = true;
    } catch (const EImportCancelled&) {
        FStatus->setText(QStringLiteral("The import was cancelled; nothing was imported."));
    } catch (const EImportSourceDeleteError& e) {
        FImported = int(ids.size());
        FStatus->setText(QStringLiteral("%1 client(s) imported.").arg(FImported));
        OnError(QStringLiteral("The clients were imported, but they could not be deleted from the source database.\n\n%1")
                    .arg(ExceptionMessage(e)),
                windowTitle());
        ok = true;
    } catch (const std::exception& e) {
        FStatus->setText(QStringLiteral("The import failed; nothing was imported."));
        OnError(ExceptionMessage(e), QStringLiteral("Error Importing Clients"));
    }
    FRunning = false;
    FCancelled = false;
    UpdateButtons();
    return ok;
}

void TfrmImportZARQDB::reject()
{
    // During the import Cancel stops it; the window stays to tell the outcome.
    if (FRunning) {
        FCancelled = true;
        return;
    }
    QDialog::reject();
}
