#include "shell/services/AboutZARQ.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBStatement.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/services/SupportSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

class TAboutGroup : public QWidget
{
public:
    TAboutGroup(const QString& aCaption, bool aExpanded, QWidget* aParent) : QWidget(aParent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 4, 0, 4);
        FHeader = new QToolButton(this);
        FHeader->setText(QString(aCaption).remove(QLatin1Char('&')));
        FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        FHeader->setCheckable(true);
        FHeader->setAutoRaise(true);
        QFont bold = FHeader->font();
        bold.setBold(true);
        FHeader->setFont(bold);
        layout->addWidget(FHeader);
        FBody = new QWidget(this);
        FForm = new QFormLayout(FBody);
        FForm->setContentsMargins(20, 0, 0, 0);
        layout->addWidget(FBody);
        Caption = aCaption;
        connect(FHeader, &QToolButton::toggled, this, [this](bool aOn) { SetExpanded(aOn); });
        FHeader->setChecked(aExpanded);
        SetExpanded(aExpanded);
    }
    void SetExpanded(bool aOn)
    {
        FHeader->setChecked(aOn);
        FHeader->setArrowType(aOn ? Qt::DownArrow : Qt::RightArrow);
        FBody->setVisible(aOn);
        if (aOn && OnExpand)
            OnExpand();
    }
    bool Expanded() const { return FHeader->isChecked(); }
    QFormLayout* Form() const { return FForm; }
    QWidget* Body() const { return FBody; }
    QString Caption;
    std::function<void()> OnExpand;

private:
    QToolButton* FHeader;
    QWidget* FBody;
    QFormLayout* FForm;
};

TAppVersion& TAppVersions::Add(const QString& aAppVersion, const QString& aAppType, TDateTime aEXEDate, TDateTime aFirstRunDate)
{
    auto item = std::make_unique<TAppVersion>();
    item->FAppVersion = aAppVersion;
    item->FAppType = aAppType;
    item->FExeDate = aEXEDate;
    item->FFirstRunDate = aFirstRunDate;
    FItems.push_back(std::move(item));
    return *FItems.back();
}

void TdmZARQAbout::GetAppVersionLog(TAppVersions& aVersions)
{
    aVersions.Clear();
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select APPVERSION_ID, RUN_DATETIME, APPVERSION, EXE_DATE, APP_TYPE\rfrom APPVERSIONLOG\r"
                                       "order by APPVERSION_ID desc"));
    for (q.Open(); !q.Eof(); q.Next())
        aVersions.Add(q.Field(2).AsString(), q.Field(4).AsString(), q.Field(3).AsDateTime(), q.Field(1).AsDateTime());
    q.Close();
    tx->Commit();
}

namespace {

const QString AboutPending = QStringLiteral("Pending...");

QString AboutShortDate(TDateTime aDate)
{
    return aDate == 0 ? QString() : QLocale().toString(DateTime::ToQDateTime(aDate).date(), QLocale::ShortFormat);
}

} // namespace

TfrmAboutZARQ::TfrmAboutZARQ(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("frmAboutZARQ"));
    setWindowTitle(QStringLiteral("About The Zarq Planning Suite"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    auto* pageLayout = new QVBoxLayout(page);
    FMain = new QWidget(page);
    FContent = new QVBoxLayout(FMain);
    FContent->setContentsMargins(12, 12, 12, 12);
    pageLayout->addWidget(FMain);

    auto* title = new QLabel(QStringLiteral("The Zarq Planning Suite"), FMain);
    title->setObjectName(QStringLiteral("imgHeader"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    FContent->addWidget(title);

    auto group = [this](const QString& aCaption, bool aExpanded) {
        auto* g = new TAboutGroup(aCaption, aExpanded, FMain);
        FContent->addWidget(g);
        FGroups << g;
        return g;
    };
    TAboutGroup* program = group(QStringLiteral("Pro&gram Information"), true);
    for (const char* caption : {"Product Name", "File Name", "Program Date", "Version Number", "Report Version", "Editor Controls Version",
                                "Charting Version", "Pension Files Last Updated", "Tax Files Last Updated", "Report Files Last Updated"})
        AddValue(program, QString::fromLatin1(caption));
    FValues[QStringLiteral("Report Version")]->setText(QStringLiteral("22.03"));
    FValues[QStringLiteral("Editor Controls Version")]->setText(QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())));
    FValues[QStringLiteral("Charting Version")]->setText(QStringLiteral("QCustomPlot"));
    TAboutGroup* system = group(QStringLiteral("S&ystem Information"), false);
    for (const char* caption : {"Computer Name", "Available Disk Space", "Login Name", "CPU Speed", "Processor", "Monitor Information",
                                "Physical Memory", "Operating System", "OpenGL Version"})
        AddValue(system, QString::fromLatin1(caption));
    FMonitors = group(QStringLiteral("Monitors"), true);
    TAboutGroup* db = group(QStringLiteral("DB In&formation"), false);
    FDBConnInfo = AddValue(db, QStringLiteral("Connection Info:"));
    FDBInfo = new QLabel(db->Body());
    FDBInfo->setObjectName(QStringLiteral("lliDBInfo"));
    FDBInfo->setWordWrap(true);
    FDBInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    db->Form()->addRow(FDBInfo);
    TAboutGroup* support = group(QStringLiteral("S&upport Information"), false);
    auto* web = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(SupportSettings::WebSite()), support->Body());
    web->setObjectName(QStringLiteral("lliWebSite"));
    web->setOpenExternalLinks(true);
    support->Form()->addRow(QStringLiteral("Web Site"), web);
    auto* mail = new QLabel(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(SupportSettings::Email()), support->Body());
    mail->setObjectName(QStringLiteral("lliEmailSupport"));
    mail->setOpenExternalLinks(true);
    support->Form()->addRow(QStringLiteral("Support E-mail"), mail);
    TAboutGroup* command = group(QStringLiteral("Co&mmand Line"), false);
    FCommandLine = new QPlainTextEdit(command->Body());
    FCommandLine->setObjectName(QStringLiteral("memCommandLine"));
    FCommandLine->setReadOnly(true);
    FCommandLine->setPlainText(AboutPending);
    command->Form()->addRow(FCommandLine);
    FVersionGroup = group(QStringLiteral("&Version History"), false);
    FVersionHist = new QTableWidget(0, 4, FVersionGroup->Body());
    FVersionHist->setObjectName(QStringLiteral("tvwVersionHist"));
    FVersionHist->setHorizontalHeaderLabels({QStringLiteral("Initial Run Date"), QStringLiteral("App Version"), QStringLiteral("Exe Date"), QStringLiteral("App Type")});
    FVersionHist->horizontalHeader()->setStretchLastSection(true);
    FVersionHist->verticalHeader()->hide();
    FVersionHist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FVersionGroup->Form()->addRow(new QLabel(QStringLiteral("Application Version History"), FVersionGroup->Body()));
    FVersionGroup->Form()->addRow(FVersionHist);
    FVersionGroup->OnExpand = [this] {
        if (FVersionHist->rowCount() == 0)
            LoadVersionHistory();
    };

    FReadmeButton = new QPushButton(QStringLiteral("View Lastest Changes (\"Readme.txt\" file)"), FMain);
    FReadmeButton->setEnabled(QFileInfo::exists(ReadmeFileName()));
    FContent->addWidget(FReadmeButton, 0, Qt::AlignLeft);
    FContent->addStretch();

    FReadmeGroup = new QGroupBox(QStringLiteral("Latest %1 Changes").arg(QStringLiteral("ZARQ")), page);
    auto* readmeLayout = new QVBoxLayout(FReadmeGroup);
    FReadme = new QPlainTextEdit(FReadmeGroup);
    FReadme->setObjectName(QStringLiteral("memReadme"));
    FReadme->setReadOnly(true);
    readmeLayout->addWidget(FReadme);
    auto* hide = new QPushButton(QStringLiteral("Hide \"Readme.txt\""), FReadmeGroup);
    readmeLayout->addWidget(hide, 0, Qt::AlignLeft);
    FReadmeGroup->hide();
    pageLayout->addWidget(FReadmeGroup);
    connect(FReadmeButton, &QPushButton::clicked, this, [this] { ShowReadme(true); });
    connect(hide, &QPushButton::clicked, this, [this] { ShowReadme(false); });

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Copy Version Info to Clipboard"), this, [] { QGuiApplication::clipboard()->setText(GetAppVersion()); });
        menu.exec(mapToGlobal(aPos));
    });
    for (TAboutGroup* g : FGroups)
        if (g != program)
            g->setEnabled(false);
}

QLabel* TfrmAboutZARQ::AddValue(TAboutGroup* aGroup, const QString& aCaption)
{
    auto* label = new QLabel(AboutPending, aGroup->Body());
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    aGroup->Form()->addRow(aCaption, label);
    FValues[aCaption] = label;
    return label;
}

QString TfrmAboutZARQ::Value(const QString& aCaption) const
{
    const QLabel* label = FValues.value(aCaption);
    return label ? label->text() : QString();
}

void TfrmAboutZARQ::SetGroupExpanded(const QString& aCaption, bool aExpanded)
{
    for (TAboutGroup* g : FGroups)
        if (g->Caption == aCaption)
            g->SetExpanded(aExpanded);
}

QString TfrmAboutZARQ::ReadmeFileName()
{
    return GetAppFolder() + QStringLiteral("Readme.txt");
}

QString TfrmAboutZARQ::MonitorText()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        const QSize size = screens.isEmpty() ? QSize() : screens.first()->size();
        return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    }
    QString text = QStringLiteral("Monitor Count %1").arg(screens.size());
    for (int i = 0; i < screens.size(); ++i)
        text += QStringLiteral("\r#%1%2: %3 x %4")
                    .arg(i + 1)
                    .arg(screens[i] == QGuiApplication::primaryScreen() ? QStringLiteral(" (Primary) ") : QString())
                    .arg(screens[i]->size().width())
                    .arg(screens[i]->size().height());
    return text;
}

void TfrmAboutZARQ::UpdateControls()
{
    TraceLogger().EnterMethod(QStringLiteral("UpdateControls"));
    FValues[QStringLiteral("Product Name")]->setText(QStringLiteral("The Zarq Planning Suite"));
    FValues[QStringLiteral("File Name")]->setText(GetAppFileName());
    FValues[QStringLiteral("Program Date")]->setText(AboutShortDate(GetAppFileDate()));
    const QString version = GetAppVersion();
    FValues[QStringLiteral("Version Number")]->setText(version.isEmpty() ? QStringLiteral("(development build)") : version);
    const QStorageInfo storage(QFileInfo(INIFileConfig().ConnSettings().DBLocal().ClientDB()).absolutePath());
    FValues[QStringLiteral("Available Disk Space")]->setText(storage.isValid() ? FormatByteSize(storage.bytesAvailable()) : QStringLiteral("N/A"));
    FValues[QStringLiteral("Computer Name")]->setText(GetComputerNameText());
    FValues[QStringLiteral("Login Name")]->setText(GetWindowsUserName());
    FValues[QStringLiteral("CPU Speed")]->setText(GetProcessorSpeed());
    FValues[QStringLiteral("Processor")]->setText(GetProcessorName());
    FValues[QStringLiteral("Physical Memory")]->setText(GetMemoryInfoText());
    FValues[QStringLiteral("Operating System")]->setText(QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType()
                                                        + QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')'));
    // Charts are drawn with QPainter; no OpenGL context is needed.
    FValues[QStringLiteral("OpenGL Version")]->setText(QStringLiteral("N/A"));
    FValues[QStringLiteral("Monitor Information")]->setText(MonitorText());

    QStringList lines;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 0; i < args.size(); ++i)
        lines << QStringLiteral("#%1: %2").arg(i).arg(args[i]);
    FCommandLine->setPlainText(lines.join(QLatin1Char('\n')));
    FCommandLine->setFixedHeight(FCommandLine->fontMetrics().lineSpacing() * (std::max<qsizetype>(lines.size(), 1) + 1) + 8);

    QFormLayout* form = FMonitors->Form();
    while (form->rowCount() > 0)
        form->removeRow(0);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        auto* label = new QLabel(QStringLiteral("Dimensions: %1 x %2\nPixels per Inch: %3")
                                     .arg(screens[i]->size().width())
                                     .arg(screens[i]->size().height())
                                     .arg(qRound(screens[i]->logicalDotsPerInch())),
                                 FMonitors->Body());
        form->addRow(QStringLiteral("Monitor #: %1").arg(i + 1), label);
    }
    for (TAboutGroup* g : FGroups)
        g->setEnabled(true);
}

void TfrmAboutZARQ::SetDBInfo(const QString& aValue)
{
    FDBConnInfo->setText(INIFileConfig().ActiveConnSettings().Descrip());
    FDBInfo->setText(aValue);
}

void TfrmAboutZARQ::SetPensionFileUpdated(TDateTime aValue)
{
    FValues[QStringLiteral("Pension Files Last Updated")]->setText(AboutShortDate(aValue));
}

void TfrmAboutZARQ::SetTaxFileUpdated(TDateTime aValue)
{
    FValues[QStringLiteral("Tax Files Last Updated")]->setText(AboutShortDate(aValue));
}

void TfrmAboutZARQ::SetReportFileUpdated(TDateTime aValue)
{
    FValues[QStringLiteral("Report Files Last Updated")]->setText(AboutShortDate(aValue));
}

void TfrmAboutZARQ::LoadVersionHistory()
{
    FVersionHist->setRowCount(0);
    TAppVersions versions;
    try {
        if (!DBAccess().Connected())
            return;
        TdmZARQAbout(DBAccess()).GetAppVersionLog(versions);
    } catch (const std::exception& e) {
        TraceLogger().Send(QStringLiteral("Version history"), ExceptionMessage(e));
        return;
    }
    for (int i = 0; i < versions.Count(); ++i) {
        const TAppVersion& v = versions.Items(i);
        FVersionHist->insertRow(i);
        FVersionHist->setItem(i, 0, new QTableWidgetItem(QLocale().toString(DateTime::ToQDateTime(v.FFirstRunDate), QLocale::ShortFormat)));
        FVersionHist->setItem(i, 1, new QTableWidgetItem(v.FAppVersion));
        FVersionHist->setItem(i, 2, new QTableWidgetItem(AboutShortDate(DateTime::DateOf(v.FExeDate))));
        FVersionHist->setItem(i, 3, new QTableWidgetItem(v.FAppType));
    }
    const int rows = std::clamp(versions.Count(), 2, 6);
    FVersionHist->setFixedHeight(FVersionHist->horizontalHeader()->height() + rows * FVersionHist->verticalHeader()->defaultSectionSize() + 4);
}

void TfrmAboutZARQ::ShowReadme(bool aShow)
{
    if (aShow && QFileInfo::exists(ReadmeFileName())) {
        QFile file(ReadmeFileName());
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            FReadme->setPlainText(QString::fromUtf8(file.read(4 << 20)));
        FReadmeGroup->show();
        FMain->hide();
    } else {
        FReadmeGroup->hide();
        FMain->show();
    }
}
