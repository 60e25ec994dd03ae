#include "ui/framework/GridExportDialog.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/framework/ZARQGridView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
QString GridExportDialogSafeName(const QString& aTitle)
{
    QString name = aTitle.trimmed();
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|"))
        name.replace(bad, QLatin1Char(' '));
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("Grid Data") : name;
}
} // namespace

TfrmGridExport::TfrmGridExport(const QString& aTitle, TZARQGridView& aGrid, QWidget* aParent)
    : QDialog(aParent), FGrid(aGrid), FTitle(aTitle)
{
    setWindowTitle(aTitle.isEmpty() ? QStringLiteral("Export Grid Data") : aTitle);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FType = new QComboBox(this);
    FType->addItem(QStringLiteral("Excel workbook (*.xlsx)"), static_cast<int>(TGridExportFormat::XLSX));
    FType->addItem(QStringLiteral("Comma-separated text (*.csv)"), static_cast<int>(TGridExportFormat::CSV));
    FType->addItem(QStringLiteral("Web page (*.html)"), static_cast<int>(TGridExportFormat::HTML));
    form->addRow(QStringLiteral("File &type:"), FType);
    auto* fileRow = new QHBoxLayout;
    FFile = new QLineEdit(this);
    FFile->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28);
    FBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    fileRow->addWidget(FFile, 1);
    fileRow->addWidget(FBrowse);
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(FFile);
    form->addRow(fileLabel, fileRow);
    layout->addLayout(form);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    layout->addWidget(FButtons);
    setTabOrder(FType, FFile);
    setTabOrder(FFile, FBrowse);

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    FFile->setText(QDir(folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder)
                       .filePath(GridExportDialogSafeName(aTitle) + QLatin1Char('.') + Extension(TGridExportFormat::XLSX)));
    connect(FType, &QComboBox::currentIndexChanged, this, [this] { FFile->setText(FileName()); });
    connect(FBrowse, &QPushButton::clicked, this, &TfrmGridExport::Browse);
    connect(FButtons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TfrmGridExport::Extension(TGridExportFormat aFormat)
{
    switch (aFormat) {
    case TGridExportFormat::CSV:
        return QStringLiteral("csv");
    case TGridExportFormat::HTML:
        return QStringLiteral("html");
    case TGridExportFormat::XLSX:
        break;
    }
    return QStringLiteral("xlsx");
}

TGridExportFormat TfrmGridExport::Format() const
{
    return static_cast<TGridExportFormat>(FType->currentData().toInt());
}

void TfrmGridExport::SetFormat(TGridExportFormat aFormat)
{
    FType->setCurrentIndex(FType->findData(static_cast<int>(aFormat)));
}

QString TfrmGridExport::FileName() const
{
    const QString name = FFile->text().trimmed();
    if (name.isEmpty())
        return {};
    const QFileInfo info(name);
    const QString wanted = Extension(Format());
    if (info.suffix().compare(wanted, Qt::CaseInsensitive) == 0)
        return name;
    // A known export extension is replaced, anything else kept (a dot in a client's name).
    const QString suffix = info.suffix().toLower();
    const bool ours = suffix == QLatin1String("xlsx") || suffix == QLatin1String("csv") || suffix == QLatin1String("html")
                      || suffix == QLatin1String("htm") || suffix == QLatin1String("xls") || suffix == QLatin1String("txt");
    const QString base = ours ? name.left(name.size() - suffix.size() - 1) : name;
    return base + QLatin1Char('.') + wanted;
}

void TfrmGridExport::SetFileName(const QString& aFileName)
{
    FFile->setText(aFileName);
}

void TfrmGridExport::Browse()
{
    auto& system = Config().Get<TSystemSetup>(QStringLiteral("System"));
    system.BeforeShowCmnDlg();
    const QString name = QFileDialog::getSaveFileName(this, windowTitle(), FileName(), FType->currentText(), nullptr,
        QFileDialog::DontConfirmOverwrite);
    system.AfterShowCmnDlg();
    if (!name.isEmpty())
        FFile->setText(name);
    FFile->setText(FileName());
}

void TfrmGridExport::ShowError(const QString& aText)
{
    const QString title = QStringLiteral("Unable to Save Grid Data");
    if (OnError)
        OnError(title, aText);
    else
        QMessageBox::critical(this, title, aText);
}

bool TfrmGridExport::Save()
{
    const QString name = FileName();
    if (name.isEmpty()) {
        ShowError(QStringLiteral("Enter the name of the file to write."));
        return false;
    }
    const QFileInfo info(name);
    if (!info.absoluteDir().exists()) {
        ShowError(QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
        return false;
    }
    if (info.exists()) {
        const QString ask = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name));
        const bool replace = OnConfirmOverwrite
                                 ? OnConfirmOverwrite(ask)
                                 : QMessageBox::question(this, windowTitle(), ask) == QMessageBox::Yes;
        if (!replace)
            return false;
    }
    FFile->setText(name);
    if (OnBeforeExport)
        OnBeforeExport();
    try {
        if (OnExport)
            OnExport(name, Format());
        else
            FGrid.ExportToFile(name, FTitle);
    } catch (const EGridExportError& e) {
        ShowError(QStringLiteral("Unable to save the data to the file.  File is possibly in use.  \r\n\r\n"
                                 "(The following message was returned: %1 [%2]).")
                      .arg(ExceptionMessage(e), ExceptionClassName(e)));
        return false;
    }
    // A write that reported success but left nothing behind is still a failure.
    const QFileInfo written(name);
    if (!written.exists() || written.size() == 0) {
        ShowError(QStringLiteral("Unable to save the data to the file.  File is possibly in use.  \r\n\r\n"
                                 "(The following message was returned: %1 [%2]).")
                      .arg(QStringLiteral("The file was not written."), QStringLiteral("EGridExportError")));
        return false;
    }
    return true;
}

bool ExportGridToFile(const QString& aTitle, TZARQGridView& aGrid, TfrmGridExport::TExportHandler aExportHandler,
    QString& aOutFileName, std::function<void()> aBeforeExport)
{
    aOutFileName.clear();
    TfrmGridExport dialog(aTitle, aGrid, aGrid.window());
    dialog.OnExport = std::move(aExportHandler);
    dialog.OnBeforeExport = std::move(aBeforeExport);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aOutFileName = dialog.FileName();
    return true;
}
