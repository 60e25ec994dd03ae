#include "shell/services/OtherBackStageView.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ToolsSetup.h"
#include "shell/services/SupportSettings.h"
#include "shell/services/ToolsEditor.h"
#include "ui/foundation/ModalRoutines.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace {

QGroupBox* OtherGroup(const QString& aCaption, QWidget* aParent, QVBoxLayout* aInto)
{
    auto* g = new QGroupBox(aCaption, aParent);
    QFont bold = g->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    g->setFont(bold);
    aInto->addWidget(g);
    return g;
}

QPushButton* OtherButton(const QString& aCaption, QStyle::StandardPixmap aIcon, QWidget* aParent)
{
    auto* b = new QPushButton(aParent->style()->standardIcon(aIcon), aCaption, aParent);
    QFont plain = b->font();
    plain.setBold(false);
    plain.setPointSizeF(QApplication::font().pointSizeF());
    b->setFont(plain);
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 12px;"));
    return b;
}

} // namespace

TframeOtherBackStageView::TframeOtherBackStageView(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("frameOtherBackStageView"));
    ShowToolsEditor = [](TfrmToolsEditor& aEditor) { return ShowModalWithBackground(aEditor) == QDialog::Accepted; };
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(page);

    QGroupBox* backup = OtherGroup(QStringLiteral("Backup && Restore"), page, layout);
    auto* backupLayout = new QVBoxLayout(backup);
    FBackup = OtherButton(QStringLiteral("Backup to File..."), QStyle::SP_DialogSaveButton, backup);
    FRestore = OtherButton(QStringLiteral("Restore from File..."), QStyle::SP_DialogOpenButton, backup);
    FNotLocal = new QLabel(QStringLiteral("<b>Note:</b> The database is not local and cannot be backed up or restored."), backup);
    FNotLocal->setFont(QApplication::font());
    for (QWidget* w : {static_cast<QWidget*>(FBackup), static_cast<QWidget*>(FRestore), static_cast<QWidget*>(FNotLocal)})
        backupLayout->addWidget(w, 0, Qt::AlignLeft);

    QGroupBox* tools = OtherGroup(QStringLiteral("Documents && Tools"), page, layout);
    auto* toolsLayout = new QVBoxLayout(tools);
    QPushButton* configure = OtherButton(QStringLiteral("Configure Documents && Tools"),
                                         QStyle::SP_FileDialogDetailedView, tools);
    configure->setObjectName(QStringLiteral("btnConfigureTools"));
    toolsLayout->addWidget(configure, 0, Qt::AlignLeft);
    FToolsList = new QWidget(tools);
    FToolsList->setObjectName(QStringLiteral("lgDocAndToolItems"));
    FToolsList->setFont(QApplication::font());
    new QVBoxLayout(FToolsList);
    toolsLayout->addWidget(FToolsList);

    QGroupBox* import = OtherGroup(QStringLiteral("Import Client Data"), page, layout);
    auto* importLayout = new QVBoxLayout(import);
    QPushButton* fromFile = OtherButton(QStringLiteral("Import from File..."), QStyle::SP_FileIcon, import);
    FImportDB = OtherButton(QStringLiteral("Import from %1 Database").arg(QStringLiteral("ZARQ")), QStyle::SP_DriveHDIcon, import);
    FLaserApp = OtherButton(QStringLiteral("Laser Apps..."), QStyle::SP_ArrowRight, import);
    for (QPushButton* b : {fromFile, FImportDB, FLaserApp})
        importLayout->addWidget(b, 0, Qt::AlignLeft);

    FUpdateGroup = OtherGroup(QStringLiteral("Update Database"), page, layout);
    auto* updateLayout = new QVBoxLayout(FUpdateGroup);
    FUpdateInfo = new QLabel(FUpdateGroup);
    FUpdateInfo->setObjectName(QStringLiteral("lliUpdateInfo"));
    FUpdateInfo->setWordWrap(true);
    FUpdateInfo->setFont(QApplication::font());
    FUpdateButton = OtherButton(QStringLiteral("Update Database Version"), QStyle::SP_BrowserReload, FUpdateGroup);
    updateLayout->addWidget(FUpdateInfo);
    updateLayout->addWidget(FUpdateButton, 0, Qt::AlignLeft);
    layout->addStretch();

    auto fire = [](const std::function<void()>& aEvent) {
        if (aEvent)
            aEvent();
    };
    connect(FBackup, &QPushButton::clicked, this, [this, fire] { fire(OnDBBackup); });
    connect(FRestore, &QPushButton::clicked, this, [this, fire] { fire(OnDBRestore); });
    connect(fromFile, &QPushButton::clicked, this, [this, fire] { fire(OnImportFromFile); });
    connect(FImportDB, &QPushButton::clicked, this, [this, fire] { fire(OnImportFromDB); });
    connect(FLaserApp, &QPushButton::clicked, this, [this, fire] { fire(OnLaserApp); });
    connect(FUpdateButton, &QPushButton::clicked, this, [this, fire] {
        FUpdateGroup->setEnabled(false);
        fire(OnUpdateDatabase);
        FUpdateGroup->setEnabled(true);
        UpdateDisplay();
    });
    connect(configure, &QPushButton::clicked, this, &TframeOtherBackStageView::ConfigureTools);
}

void TframeOtherBackStageView::UpdateDisplay()
{
    QString info;
    const bool needed = DatabaseUpdateNeeded && DatabaseUpdateNeeded(info);
    FUpdateGroup->setVisible(needed);
    FUpdateInfo->setText(info);
    FUpdateButton->setEnabled(needed && DatabaseUpdateAllowed && DatabaseUpdateAllowed());
    FBackup->setEnabled(BackupRestoreEnabled);
    FRestore->setEnabled(BackupRestoreEnabled);
    FNotLocal->setVisible(!BackupRestoreEnabled);
    FLaserApp->setEnabled(LaserAppAvailable && LaserAppAvailable());
    RebuildTools();
}

void TframeOtherBackStageView::ConfigureTools()
{
    TfrmToolsEditor editor(this);
    editor.LoadTools();
    if (ShowToolsEditor(editor))
        RebuildTools();
}

void TframeOtherBackStageView::RebuildTools()
{
    TraceLogger().EnterMethod(QStringLiteral("AddToolSubItems"));
    auto* layout = static_cast<QVBoxLayout*>(FToolsList->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    AddToolSubItems(Config().Get<TToolsSetup>(QStringLiteral("Tools")).Tools(), layout, 1);
}

void TframeOtherBackStageView::AddToolSubItems(const TToolFolder& aFolder, QVBoxLayout* aInto, int aLevel)
{
    for (int i = 0; i < aFolder.Count(); ++i) {
        const TToolItem& item = aFolder.Items(i);
        auto* label = new QLabel(FToolsList);
        label->setContentsMargins(10 * aLevel, 0, 0, 0);
        aInto->addWidget(label);
        if (item.ItemType() == titToolsDir) {
            label->setText(QStringLiteral("<b>%1</b>").arg(item.Title().toHtmlEscaped()));
            AddToolSubItems(static_cast<const TToolFolder&>(item), aInto, aLevel + 1);
            continue;
        }
        // A tool whose program or folder is missing is listed, greyed, without a link.
        const bool available = item.ItemType() == titProgram
                                   ? static_cast<const TToolProgram&>(item).Available()
                                   : QFileInfo(TToolsSetup::ExpandMacros(static_cast<const TToolSysDir&>(item).SysDir)).isDir();
        label->setText(available ? QStringLiteral("<a href=\"#\">%1</a>").arg(item.Title().toHtmlEscaped()) : item.Title().toHtmlEscaped());
        label->setEnabled(available);
        if (item.ItemType() == titProgram) {
            const auto& program = static_cast<const TToolProgram&>(item);
            connect(label, &QLabel::linkActivated, label, [wd = program.WorkingDir, name = program.ProgramName, title = program.Title()] {
                const TToolProgram tool(nullptr, wd, name, title);
                TToolsSetup::StartProgram(tool);
            });
        } else {
            const auto& dir = static_cast<const TToolSysDir&>(item);
            connect(label, &QLabel::linkActivated, label, [path = dir.SysDir, title = dir.Title()] {
                const TToolSysDir tool(nullptr, path, title);
                TToolsSetup::OpenSysDir(tool);
            });
        }
    }
}

// ---------------------------------------------------------------- support

TframeZARQSupport::TframeZARQSupport(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("frameZARQSupport"));
    Open = [](const QString& aTarget) { return ShellOpen(aTarget); };
    auto* columns = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout);
    auto add = [this, layout](const QString& aGroup, const QList<QPair<QString, std::function<QString()>>>& aItems, QStyle::StandardPixmap aIcon) {
        QGroupBox* g = OtherGroup(aGroup, this, layout);
        auto* l = new QVBoxLayout(g);
        for (const auto& [caption, target] : aItems) {
            QPushButton* b = OtherButton(caption, aIcon, g);
            l->addWidget(b, 0, Qt::AlignLeft);
            connect(b, &QPushButton::clicked, this, [this, target] { Open(target()); });
        }
    };
    add(QStringLiteral("%1's Help File").arg(QStringLiteral("ZARQ")),
        {{QStringLiteral("Contents (Press \"F1\")"), [] { return GetAppFolder() + QStringLiteral("Help/index.html"); }}},
        QStyle::SP_DialogHelpButton);
    add(QStringLiteral("User Manual"),
        {{QStringLiteral("%1 User Manual").arg(QStringLiteral("ZARQ")),
          [] { return QDir(GetCommonDocumentsDir()).filePath(QStringLiteral("ZARQ Overview.pdf")); }}},
        QStyle::SP_FileIcon);
    add(QStringLiteral("Support"),
        {{QStringLiteral("Email"), [] { return QStringLiteral("mailto:") + SupportSettings::Email(); }},
         {QStringLiteral("Training Schedule"), [] { return SupportSettings::TrainingScheduleURL(); }},
         {QStringLiteral("Online Videos"), [] { return SupportSettings::TrainingVideosURL(); }}},
        QStyle::SP_MessageBoxInformation);
    layout->addStretch();

    FGuideGroup = new QGroupBox(QStringLiteral("Getting Started Guide"), this);
    FGuideGroup->setObjectName(QStringLiteral("lgGettingStatedGuide"));
    auto* guideLayout = new QVBoxLayout(FGuideGroup);
    FGuide = new QPdfDocument(this);
    FGuideView = new QPdfView(FGuideGroup);
    FGuideView->setDocument(FGuide);
    FGuideView->setPageMode(QPdfView::PageMode::MultiPage);
    FGuideView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    guideLayout->addWidget(FGuideView);
    columns->addWidget(FGuideGroup, 1);
    LoadGettingStarted(GettingStartedFileName());
}

bool TframeZARQSupport::LoadGettingStarted(const QString& aFileName)
{
    // Only a readable local file that parses as a PDF is shown.
    const QFileInfo info(aFileName);
    const bool ok = info.isFile() && info.isReadable() && FGuide->load(info.absoluteFilePath()) == QPdfDocument::Error::None
                    && FGuide->pageCount() > 0;
    if (!ok)
        FGuide->close();
    FGuideGroup->setVisible(ok);
    return ok;
}

QString TframeZARQSupport::GettingStartedFileName()
{
    return QDir(GetCommonDocumentsDir()).filePath(QFileInfo(GetAppFileName()).completeBaseName() + QStringLiteral("-Getting Started Page.PDF"));
}
