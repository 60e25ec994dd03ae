#include "ui/report/archive/PrintFilesDir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

TfrmPrintFilesDir::TfrmPrintFilesDir(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Print File Directory"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Output Directory"), this));
    FModel = new QFileSystemModel(this);
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FModel->setRootPath(QDir::rootPath());
    cxShellTreeView1 = new QTreeView(this);
    cxShellTreeView1->setObjectName(QStringLiteral("cxShellTreeView1"));
    cxShellTreeView1->setModel(FModel);
    for (int c = 1; c < FModel->columnCount(); ++c)
        cxShellTreeView1->hideColumn(c);
    cxShellTreeView1->header()->hide();
    cxShellTreeView1->setMinimumSize(360, 300);
    layout->addWidget(cxShellTreeView1, 1);
    lblFileTypes = new QLabel(QStringLiteral("File Type"), this);
    comFileTypes = new QComboBox(this);
    comFileTypes->setObjectName(QStringLiteral("comFileTypes"));
    lblFileTypes->setBuddy(comFileTypes);
    layout->addWidget(lblFileTypes);
    layout->addWidget(comFileTypes);
    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnCancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmPrintFilesDir::showEvent(QShowEvent* aEvent)
{
    lblFileTypes->setVisible(IncludeFileTypes);
    comFileTypes->setVisible(IncludeFileTypes);
    TZARQBaseForm::showEvent(aEvent);
}

void TfrmPrintFilesDir::SetFilter(const QString& aFilter)
{
    // Pairs of description and mask, each followed by "|"; a description
    // without its "|" is no pair.
    QStringList types;
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        types << parts[i];
    types.sort();
    comFileTypes->clear();
    comFileTypes->addItems(types);
    comFileTypes->setCurrentIndex(types.isEmpty() ? -1 : 0);
}

int TfrmPrintFilesDir::FilterIndex() const
{
    return comFileTypes->currentIndex();
}

void TfrmPrintFilesDir::SetFilterIndex(int aIndex)
{
    comFileTypes->setCurrentIndex(aIndex);
}

QString TfrmPrintFilesDir::Directory() const
{
    const QModelIndex index = cxShellTreeView1->currentIndex();
    return index.isValid() ? QDir(FModel->filePath(index)).absolutePath() : QString();
}

void TfrmPrintFilesDir::SetDirectory(const QString& aDirectory)
{
    const QModelIndex index = FModel->index(QDir(aDirectory).absolutePath());
    if (!index.isValid())
        return;
    cxShellTreeView1->setCurrentIndex(index);
    cxShellTreeView1->scrollTo(index);
}
