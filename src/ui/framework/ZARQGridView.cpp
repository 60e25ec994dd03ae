#include "ui/framework/ZARQGridView.h"

#include "foundation/types/Exceptions.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TZARQGridView::TZARQGridView(QWidget* aParent) : QWidget(aParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFindPanel = new QWidget(this);
    auto* find = new QHBoxLayout(FFindPanel);
    find->setContentsMargins(0, 0, 0, 0);
    FFind = new QLineEdit(FFindPanel);
    FFind->setPlaceholderText(QStringLiteral("Find..."));
    FFind->setClearButtonEnabled(true);
    auto* next = new QPushButton(QStringLiteral("Find &Next"), FFindPanel);
    find->addWidget(new QLabel(QStringLiteral("Find:"), FFindPanel));
    find->addWidget(FFind, 1);
    find->addWidget(next);
    FFindPanel->setVisible(false);
    layout->addWidget(FFindPanel);
    FProxy = new QSortFilterProxyModel(this);
    FProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    FProxy->setFilterKeyColumn(-1);
    FView = new QTableView(this);
    FView->setModel(FProxy);
    FView->setSortingEnabled(true);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setAlternatingRowColors(true);
    FView->horizontalHeader()->setStretchLastSection(true);
    FView->verticalHeader()->hide();
    layout->addWidget(FView, 1);
    connect(next, &QPushButton::clicked, this, [this] { FindNext(FFind->text()); });
    connect(FFind, &QLineEdit::returnPressed, this, [this] { FindNext(FFind->text()); });
}

void TZARQGridView::SetModel(QAbstractItemModel* aModel)
{
    FProxy->setSourceModel(aModel);
}

void TZARQGridView::SetFilterText(const QString& aText)
{
    FProxy->setFilterFixedString(aText);
}

bool TZARQGridView::FindNext(const QString& aText)
{
    const int rows = FProxy->rowCount();
    if (aText.isEmpty() || rows == 0)
        return false;
    const int start = FView->currentIndex().isValid() ? FView->currentIndex().row() + 1 : 0;
    for (int n = 0; n < rows; ++n) {
        const int r = (start + n) % rows;
        for (int c = 0; c < FProxy->columnCount(); ++c)
            if (FProxy->data(FProxy->index(r, c)).toString().contains(aText, Qt::CaseInsensitive)) {
                FView->setCurrentIndex(FProxy->index(r, c));
                FView->selectRow(r);
                return true;
            }
    }
    return false;
}

void TZARQGridView::SetFindPanelVisible(bool aValue)
{
    FFindPanel->setVisible(aValue);
}

const QAbstractItemModel& TZARQGridView::ShownModel() const
{
    return *FProxy;
}

void TZARQGridView::ExportToFile(const QString& aFileName, const QString& aTitle) const
{
    ExportGridModel(*FProxy, aFileName, GridExportFormatOf(aFileName), aTitle);
}

QString TZARQGridView::ExportGridToFile(const QString& aTitle)
{
    QString selected;
    QString name = QFileDialog::getSaveFileName(this, aTitle, QString(),
        QStringLiteral("Excel (*.xlsx);;HTML (*.html);;Text (*.csv)"), &selected);
    if (name.isEmpty())
        return {};
    const QString wanted = selected.contains(QLatin1String("html")) ? QStringLiteral("html")
                           : selected.contains(QLatin1String("csv")) ? QStringLiteral("csv")
                                                                      : QStringLiteral("xlsx");
    if (QFileInfo(name).suffix().compare(wanted, Qt::CaseInsensitive) != 0)
        name += QLatin1Char('.') + wanted;
    try {
        ExportToFile(name, aTitle);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Unable to Save Grid Data"),
            QStringLiteral("Unable to save the data to the file.  File is possibly in use.  \r\n\r\n(The following message was returned: %1)")
                .arg(QString::fromUtf8(e.what())));
        return {};
    }
    return name;
}
