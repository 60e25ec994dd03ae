// The client record commands of the main window: save the open client or a
// client group to a record file, load one back, paste one from the clipboard.

#include "shell/clients/MasterClients.h"

#include "clients/transfer/ClientClipboard.h"
#include "clients/transfer/ClientExport.h"
#include "clients/transfer/ClientRecordFile.h"
#include "clients/transfer/RestoreClientFromZIP.h"
#include "clients/transfer/ShareClientData.h"
#include "clients/transfer/SupportClientDataTx.h"
#include "database/master/ClientHousekeeping.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/TraceLog.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace {

bool RecordCommandsConnected()
{
    return dmMasterAssigned() && dmMaster().AgentID() > 0;
}

QString RestoreExceptionText(const QString& aStep, const std::exception& aError)
{
    return ClientRecordFile::RestoreExceptionText(aStep, ExceptionMessage(aError), ExceptionClassName(aError));
}

using ClientRecordFile::RestoreExceptionCaption;

} // namespace

void TMasterClients::InstallClientRecordCommands()
{
    AskGroupName = [this](QString& aName) {
        bool ok = false;
        aName = QInputDialog::getText(&FMaster, QStringLiteral("Record contains more than one client record"),
                                      QStringLiteral("Enter a group name"), QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    ShowSavedFile = [](const QString& aFile) { ShowFileInExplorer(aFile); };
    QLabel* header = FMaster.ClientHeader();
    if (!header)
        return;
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* save = new QAction(QStringLiteral("Save &Client Data to File..."), header);
    save->setObjectName(QStringLiteral("pmSaveClientToFile"));
    connect(save, &QAction::triggered, this, [this] { SaveClientToFile(); });
    auto* load = new QAction(QStringLiteral("&Load Client Data from File..."), header);
    load->setObjectName(QStringLiteral("pmLoadClientFromFile"));
    connect(load, &QAction::triggered, this, [this] { LoadClientRecordFile(); });
    header->addActions({save, load});
}

bool TMasterClients::SaveClientToFile()
{
    TraceLogger().EnterMethod(QStringLiteral("SaveClientToFile"));
    if (!RecordCommandsConnected() || dmMaster().ClientID() <= 0)
        return false;
    // The file holds what the database holds: unsaved changes are settled first.
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    const int clientID = dmMaster().ClientID();
    TClientExport exporter;
    TExportOptions offered;
    TClientHousekeeping& hk = dmMaster().Housekeeping();
    TfrmShareClientData window(&FMaster);
    try {
        exporter.ClientOptions(clientID, offered);
        window.SetAllowEmployer(offered.Employer);
        window.SetAllowCustomRetirePlan(offered.CustomPlan);
        window.SetAllowArchivedReports(offered.ReportArchive);
        window.SetExcludeClientInfo(offered.ExcludeClientInfo);
        window.OnGetClientName = [] { return dmMaster().MasterFullName(); };
        window.OnGetClientGroups = [&hk] {
            TZARQGroups groups;
            hk.GetGroups(groups);
            QList<QPair<int, QString>> list;
            for (int i = 0; i < groups.Count(); ++i)
                list.append({groups[i].ID(), groups[i].Name()});
            return list;
        };
        window.SetAllowClientGroups(hk.HasGroups());
    } catch (const std::exception& e) {
        FMaster.ReportError(ExceptionMessage(e), QStringLiteral("Save Client Data"));
        return false;
    }
    window.SetTxDataTools(FSupportTransfer);
    if (OnPrepareRecordWindow)
        OnPrepareRecordWindow(window);
    const int result = RunModal(window);
    const bool send = result == TfrmShareClientData::SendToSupportResult && FSupportTransfer;
    if (result != QDialog::Accepted && !send)
        return false;

    TExportOptions options;
    options.ReportArchive = window.IncludeArchiveReports();
    options.Employer = window.IncludeEmployerFile();
    options.CustomPlan = window.IncludeCustomRetirePlans();
    options.ExcludeClientInfo = window.ExcludeClientInfo();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QByteArray stream;
        if (window.DataType() == cdtGroup) {
            TIntegerList ids;
            hk.GetGroupClientIDs(window.GroupID(), ids);
            if (ids.Count() == 0)
                throw Exception(QStringLiteral("The client group holds no client."));
            QList<int> keys;
            for (int i = 0; i < ids.Count(); ++i)
                keys.append(ids[i]);
            exporter.ExportClient(keys, options, stream);
        } else {
            exporter.ExportClient(clientID, options, stream);
        }
        if (send) {
            QString header, message;
            FSupportTransfer->UploadData(dmMaster().MasterFullName(), QString(), window.SupportPerson(), stream, header, message);
            QApplication::restoreOverrideCursor();
            if (!header.isEmpty()) {
                FMaster.ReportError(message, header);
                return false;
            }
            Inform(QStringLiteral("Client data sent to %1.").arg(window.SupportPerson()));
            return true;
        }
        ClientRecordFile::Save(window.ZipFileName(), window.Password(), stream, hk.DBVersion());
        RememberSavedClientRecordFile(window.ZipFileName());
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        FMaster.ReportError(QStringLiteral("The client data could not be saved to \"%1\": %2")
                                .arg(window.ZipFileName(), ExceptionMessage(e)),
                            QStringLiteral("Save Client Data"));
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (ShowSavedFile)
        ShowSavedFile(window.ZipFileName());
    return true;
}

bool TMasterClients::LoadClientRecordFile()
{
    TraceLogger().EnterMethod(QStringLiteral("LoadClientRecordFile"));
    if (!RecordCommandsConnected())
        return false;
    TfrmRestoreClientRecFromZIP window(&FMaster);
    if (OnPrepareRecordWindow)
        OnPrepareRecordWindow(window);
    if (RunModal(window) != QDialog::Accepted)
        return false;
    ClientRecordFile::TContent content;
    try {
        content = ClientRecordFile::Load(window.ZipFileName(), window.Password());
    } catch (const EClientRecordFile& e) {
        FMaster.ReportError(e.Message(), e.Caption());
        return false;
    } catch (const std::exception& e) {
        FMaster.ReportError(RestoreExceptionText(QStringLiteral("accessing the file"), e), RestoreExceptionCaption);
        return false;
    }
    const QString question = ClientRecordFile::VersionQuestion(content.DBVersion, dmMaster().Housekeeping().DBVersion());
    if (!question.isEmpty()
        && FMaster.Prompts.Ask(question, TfrmMaster::Caption(), QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return false;
    // The open client's changes are settled before stored data may be replaced.
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    try {
        bool asNew = false;
        if (!ConfirmClientImport(content.Stream, asNew))
            return false;
        FMaster.CloseChildren();
        if (!ImportClientStream(content.Stream, asNew))
            return false;
    } catch (const std::exception& e) {
        FMaster.ReportError(RestoreExceptionText(QStringLiteral("reading the client record"), e), RestoreExceptionCaption);
        return false;
    }
    Inform(QStringLiteral("Client record restored and loaded."));
    return true;
}

bool TMasterClients::ConfirmClientImport(const QByteArray& aStream, bool& aAsNew)
{
    const QList<int> stored = TClientExport().StoredClientsOf(dmMaster().AgentID(), aStream);
    if (stored.isEmpty())
        return true;
    const bool open = stored.contains(dmMaster().ClientID());
    QString text = stored.size() == 1
                       ? QStringLiteral("The file holds a client that is already stored in this database%1.")
                       : QStringLiteral("The file holds %2 clients that are already stored in this database%1.").arg(stored.size());
    text = text.arg(open ? QStringLiteral(" (the open client, %1)").arg(dmMaster().MasterFullName()) : QString());
    text += QStringLiteral("\n\nReplace the stored client data with the data of the file?\n\n"
                           "Yes replaces it, No adds the file's data as a new client, Cancel loads nothing.");
    switch (FMaster.Prompts.Ask(text, QStringLiteral("Client Already Stored"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        aAsNew = false;
        return true;
    case QMessageBox::No:
        aAsNew = true;
        return true;
    default:
        return false;
    }
}

bool TMasterClients::ImportClientFromClipboard()
{
    if (!RecordCommandsConnected() || !ClientClipboard::ClipboardHasClientData())
        return false;
    QByteArray stream;
    ClientClipboard::CopyStreamFromClipboard(stream);
    if (FMaster.CheckForChangesToSave(false) == QMessageBox::Cancel)
        return false;
    try {
        bool asNew = false;
        if (!ConfirmClientImport(stream, asNew))
            return false;
        FMaster.CloseChildren();
        return ImportClientStream(stream, asNew);
    } catch (const std::exception& e) {
        FMaster.ReportError(RestoreExceptionText(QStringLiteral("reading the client record"), e), RestoreExceptionCaption);
        return false;
    }
}

void TMasterClients::SetSupportTransfer(TSupportClientDataTx* aTransfer)
{
    if (FSupportTransfer)
        FSupportTransfer->SetDownload(nullptr);
    FSupportTransfer = aTransfer;
    if (!aTransfer)
        return;
    aTransfer->SetDownload([this](const QByteArray& aData) {
        if (!RecordCommandsConnected())
            return;
        try {
            ImportClientStream(aData, true);
        } catch (const std::exception& e) {
            FMaster.ReportError(RestoreExceptionText(QStringLiteral("reading the client record"), e), RestoreExceptionCaption);
        }
    });
}

bool TMasterClients::ImportClientStream(const QByteArray& aStream, bool aAsNew)
{
    QString error;
    const QList<int> ids = TClientExport().ImportClient(dmMaster().AgentID(), aStream, &error, aAsNew);
    if (ids.isEmpty()) {
        if (!error.isEmpty())
            FMaster.ReportError(error, RestoreExceptionCaption);
        return false;
    }
    dmMaster().RefreshData();
    if (ids.size() > 1) {
        QString name;
        if (AskGroupName && AskGroupName(name) && !name.trimmed().isEmpty())
            dmMaster().Housekeeping().AddGroupWithClients(name.trimmed(), std::span<const int>(ids.constData(), ids.size()));
        UpdateClientManagementTab();
        RefreshStartPage();
        return true;
    }
    // The full load path: the open client's changes, its windows, the recent clients.
    if (!LoadClientByID(ids.first()))
        Inform(QStringLiteral("Client record restored."));
    return true;
}
