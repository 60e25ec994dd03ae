#include "ui/database/UpdateDBForm.h"

#include "database/access/DBAccess.h"
#include "database/upgrade/UpdateFBDatabase.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/registry/INIFileConfig.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* UpdateDBLabel(QWidget* aOwner, const QString& aText = {})
{
    auto* l = new QLabel(aText, aOwner);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TfrmUpdateDB::TfrmUpdateDB(QWidget* aOwner) : QDialog(aOwner), FDBUpdate(std::make_unique<TUpdateFBDatabase>())
{
    setWindowTitle(QStringLiteral("Update %1 Database").arg(QStringLiteral("ZARQ")));
    auto* layout = new QVBoxLayout(this);
    lliHeader = UpdateDBLabel(this, QStringLiteral("Click on the \"Update Database\" button to start the database upgrade process."));
    layout->addWidget(lliHeader);
    lliDBUpdateMsg = UpdateDBLabel(this);
    lliDBUpdateMsg->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    layout->addWidget(lliDBUpdateMsg);

    FStatusGroup = new QWidget(this);
    auto* status = new QHBoxLayout(FStatusGroup);
    status->setContentsMargins(0, 0, 0, 0);
    auto* statusHeader = new QLabel(QStringLiteral("Upgrade Status:"), FStatusGroup);
    QFont bold = statusHeader->font();
    bold.setBold(true);
    statusHeader->setFont(bold);
    lliStatusMsg = UpdateDBLabel(FStatusGroup);
    status->addWidget(statusHeader);
    status->addWidget(lliStatusMsg, 1);
    layout->addWidget(FStatusGroup);
    FStatusGroup->hide();

    FErrorHeader = new QLabel(QStringLiteral("An error occurred while attempting to update the database:"), this);
    FErrorHeader->setFont(bold);
    lliErrorMsg = UpdateDBLabel(this);
    layout->addWidget(FErrorHeader);
    layout->addWidget(lliErrorMsg);
    FErrorHeader->hide();
    lliErrorMsg->hide();

    liHideUpdateMsg = new QWidget(this);
    auto* delay = new QHBoxLayout(liHideUpdateMsg);
    delay->setContentsMargins(0, 0, 0, 0);
    spnHideUpdateMsg = new QSpinBox(liHideUpdateMsg);
    spnHideUpdateMsg->setRange(0, 365);
    delay->addWidget(new QLabel(QStringLiteral("Number of Days to not Display this Message"), liHideUpdateMsg));
    delay->addWidget(spnHideUpdateMsg);
    delay->addStretch();
    layout->addWidget(liHideUpdateMsg);

    auto* buttons = new QHBoxLayout;
    btnUpdateDB = new QPushButton(QStringLiteral("&Update Database"), this);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch();
    buttons->addWidget(btnUpdateDB);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnUpdateDB, &QPushButton::clicked, this, [this] { UpdateDB(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, &QDialog::reject); });
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

TfrmUpdateDB::~TfrmUpdateDB() = default;

void TfrmUpdateDB::ShowMessage(bool aError, const QString& aTitle, const QString& aText)
{
    if (OnShowMessage) {
        OnShowMessage(aError, aTitle, aText);
        return;
    }
    QMessageBox box(aError ? QMessageBox::Critical : QMessageBox::Information, aTitle, aText, QMessageBox::Ok, this);
    box.exec();
}

void TfrmUpdateDB::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    TINIFileConfig& ini = INIFileConfig();
    const TBaseDBConnSettings& conn = ini.ActiveConnSettings();
    FDBUpdate->DBName = conn.ClientDB();
    const TDBConnectionParams params = ini.ConfigClientDBConn();
    FDBUpdate->DBUserName = params.UserName;
    FDBUpdate->DBPassword = params.Password;
    QString title;
    QString text;
    if (FDBUpdate->HasErrors(title, text)) {
        QTimer::singleShot(0, this, [this, title, text] {
            ShowMessage(true, title, text);
            reject();
        });
        return;
    }
    lliDBUpdateMsg->setVisible(FShowDescrip);
    liHideUpdateMsg->setVisible(FShowDelayOption);
    if (FShowDescrip)
        lliDBUpdateMsg->setText(
            RemoteDBUpdateMessage(ini.ActiveConnection() == dbctRemote ? dbctDBServer : dbctDBLocal)
            + QStringLiteral("\n\nThe update process be run at a later time by selecting \"File/Other/Update Database\" "
                             "from the main menu."));
    // Wrapped texts need the window to grow to their height.
    layout()->activate();
    adjustSize();
}

void TfrmUpdateDB::AddStatus(const QString& aText)
{
    lliStatusMsg->setText(aText);
    lliStatusMsg->repaint();
    FLog << QStringLiteral("%1 -  %2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), aText);
}

QString TfrmUpdateDB::LogFileName(const QString& aFolder)
{
    const QDir dir(aFolder);
    QString name = dir.filePath(QStringLiteral("Database Update Log.txt"));
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("Database Update Log%1.txt").arg(n));
    return name;
}

void TfrmUpdateDB::SaveLog()
{
    if (FLog.isEmpty())
        return;
    const QString folder = LogFolder.isEmpty() ? GetCommonDataDir() : LogFolder;
    QDir().mkpath(folder);
    FLastLogFile = LogFileName(folder);
    QFile f(FLastLogFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        FLastLogFile.clear();
        return;
    }
    QTextStream out(&f);
    for (const QString& line : FLog)
        out << line << '\n';
}

bool TfrmUpdateDB::UpdateDB()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnUpdateDB->setEnabled(false);
    FStatusGroup->show();
    lliHeader->hide();
    btnClose->setEnabled(false);
    FLog.clear();
    if (OnDisconnectData)
        OnDisconnectData();
    QString result;
    try {
        result = FDBUpdate->UpdateDB([this](const QString& aText) { AddStatus(aText); });
    } catch (const std::exception& e) {
        result = ExceptionMessage(e);
    }
    if (!result.isEmpty())
        FLog << QStringLiteral("%1 -  %2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), result);
    SaveLog();
    if (result.isEmpty())
        lliHeader->setText(lliStatusMsg->text());
    if (OnConnectData)
        OnConnectData();
    QApplication::restoreOverrideCursor();
    FStatusGroup->hide();
    lliHeader->show();
    btnClose->setEnabled(true);
    if (result.isEmpty()) {
        ShowMessage(false, windowTitle(), QStringLiteral("Database updated successfully"));
        accept();
        return true;
    }
    lliHeader->hide();
    btnUpdateDB->setEnabled(false);
    FErrorHeader->show();
    lliErrorMsg->setText(result);
    lliErrorMsg->show();
    return false;
}

void TfrmUpdateDB::done(int aResult)
{
    // The offer waits the chosen number of days (1 means from today on).
    if (FShowDelayOption && spnHideUpdateMsg->value() > 0)
        INIFileConfig().DelayedDBUPdateDate = Clock::Today() + spnHideUpdateMsg->value() - 1;
    QDialog::done(aResult);
}
