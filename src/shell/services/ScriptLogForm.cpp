#include "shell/services/ScriptLogForm.h"

#include "foundation/routines/FileRoutines.h"
#include "platform/script/ScriptLog.h"
#include "ui/framework/ZARQGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- messages

TCachedLogItem::TCachedLogItem(const QString& aData) : FDateTime(QDateTime::currentDateTime())
{
    const qsizetype colon = aData.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        FCaption = aData;
        FData = aData;
        return;
    }
    FCaption = aData.left(colon);
    FData = aData.mid(colon + 1);
    const qsizetype bar = FCaption.indexOf(QLatin1Char('|'), 1);
    if (bar > 0) {
        FDataType = FCaption.mid(bar + 1).compare(QLatin1String("G"), Qt::CaseInsensitive) == 0 ? dtTable : dtText;
        FCaption = FCaption.left(bar);
    }
}

void TCachedLogData::Add(const QString& aData)
{
    FItems.push_back(std::make_unique<TCachedLogItem>(aData));
}

// ---------------------------------------------------------------- tables

TScriptLogTable::TColumn TScriptLogTable::ParseHeader(const QString& aField)
{
    TColumn column;
    const qsizetype bar = aField.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        column.Caption = aField;
        return column;
    }
    column.Caption = aField.left(bar);
    const QString kind = aField.mid(bar + 1);
    const QChar letter = kind.isEmpty() ? QChar() : kind.at(0).toLower();
    bool hasDecimals = false;
    const int decimals = kind.mid(1).toInt(&hasDecimals);
    if (letter == u'f') {
        column.Type = ctFloat;
        column.Decimals = hasDecimals ? decimals : 0;
    } else if (letter == u'c' || letter == u'm') {
        column.Type = ctCurrency;
        column.Decimals = hasDecimals ? decimals : 2;
    } else if (letter == u'i') {
        column.Type = ctInteger;
    } else if (letter == u'd') {
        column.Type = ctDateTime;
    } else if (letter == u'b') {
        column.Type = ctBoolean;
    }
    column.Decimals = std::clamp(column.Decimals, 0, 10);
    return column;
}

namespace {

bool ScriptLogReadNumber(QString aText, double& aValue)
{
    aText.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    aText = aText.trimmed();
    bool ok = false;
    aValue = QLocale().toDouble(aText, &ok);
    if (!ok)
        aValue = QLocale::c().toDouble(aText, &ok);
    return ok;
}

bool ScriptLogReadDateTime(const QString& aText, QDateTime& aValue)
{
    const QString text = aText.trimmed();
    const QLocale locale;
    for (QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
        aValue = locale.toDateTime(text, f);
        if (aValue.isValid())
            return true;
        const QDate date = locale.toDate(text, f);
        if (date.isValid()) {
            aValue = QDateTime(date, QTime(0, 0));
            return true;
        }
    }
    aValue = QDateTime::fromString(text, Qt::ISODate);
    return aValue.isValid();
}

} // namespace

TScriptLogTable TScriptLogTable::Parse(const QString& aData)
{
    TScriptLogTable table;
    QStringList lines = aData.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (lines.isEmpty())
        return table;
    for (const QString& field : lines.first().split(QLatin1Char('\t')))
        table.Columns.push_back(ParseHeader(field));
    for (qsizetype r = 1; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        const QStringList fields = lines[r].split(QLatin1Char('\t'));
        while (static_cast<qsizetype>(table.Columns.size()) < fields.size())
            table.Columns.push_back({QStringLiteral("no header"), ctString, 0});
        std::vector<QVariant> row(table.Columns.size());
        for (qsizetype c = 0; c < fields.size(); ++c) {
            TColumn& column = table.Columns[static_cast<std::size_t>(c)];
            const QString& text = fields[c];
            QVariant& cell = row[static_cast<std::size_t>(c)];
            switch (column.Type) {
            case ctBoolean: {
                bool isInt = false;
                const int n = text.trimmed().toInt(&isInt);
                cell = isInt ? n > 0
                             : text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0
                                   || text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
                break;
            }
            case ctFloat:
            case ctCurrency: {
                double value = 0;
                if (ScriptLogReadNumber(text, value)) {
                    cell = value;
                } else {
                    table.Errors << QStringLiteral("Unable to convert row %1 column %2 to float. Column change to string").arg(r).arg(c);
                    column.Type = ctString;
                    cell = text;
                }
                break;
            }
            case ctDateTime: {
                QDateTime value;
                if (ScriptLogReadDateTime(text, value)) {
                    cell = value;
                } else {
                    table.Errors << QStringLiteral("Unable to convert row %1 column %2 to date. Column change to string").arg(r).arg(c);
                    column.Type = ctString;
                    cell = text;
                }
                break;
            }
            case ctInteger: {
                bool ok = false;
                const qlonglong n = text.trimmed().toLongLong(&ok);
                cell = ok ? QVariant(n) : QVariant(text);
                break;
            }
            case ctString: cell = text; break;
            }
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

QString TScriptLogTable::DisplayText(const TColumn& aColumn, const QVariant& aValue)
{
    const QLocale locale;
    if (aValue.typeId() == QMetaType::Double) {
        const QString number = locale.toString(std::abs(aValue.toDouble()), 'f', aColumn.Decimals);
        const QString sign = aValue.toDouble() < 0 ? QStringLiteral("-") : QString();
        return aColumn.Type == ctCurrency ? sign + QStringLiteral("$") + number : sign + number;
    }
    if (aValue.typeId() == QMetaType::QDateTime)
        return locale.toString(aValue.toDateTime(), QLocale::ShortFormat);
    if (aValue.typeId() == QMetaType::Bool)
        return {};
    return aValue.toString();
}

// ---------------------------------------------------------------- window

TfrmScriptLog::TfrmScriptLog(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmScriptLog"));
    setWindowTitle(QStringLiteral("Script Log"));
    resize(760, 560);
    ShowMessage = [this](const QString& aText) { QMessageBox::warning(this, windowTitle(), aText); };
    OpenFile = [](const QString& aFileName) { return ShellOpen(aFileName); };

    auto* layout = new QVBoxLayout(this);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("lgLogs"));
    FPensionGrid = MakeLogGrid(FTabs);
    FPensionGrid->setObjectName(QStringLiteral("tvwPensionLog"));
    FTaxGrid = MakeLogGrid(FTabs);
    FTaxGrid->setObjectName(QStringLiteral("tvwTaxLog"));
    FTabs->addTab(FPensionGrid, QStringLiteral("Pension"));
    FTabs->addTab(FTaxGrid, QStringLiteral("Taxes"));
    layout->addWidget(FTabs, 2);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Max # of Records"), this));
    FMaxRecords = new QSpinBox(this);
    FMaxRecords->setObjectName(QStringLiteral("spnNumRecords"));
    FMaxRecords->setRange(10, 9999);
    FMaxRecords->setValue(100);
    FMaxRecords->setGroupSeparatorShown(true);
    countRow->addWidget(FMaxRecords);
    countRow->addStretch();
    layout->addLayout(countRow);

    FDetails = new QPlainTextEdit(this);
    FDetails->setObjectName(QStringLiteral("memDataStr"));
    FDetails->setReadOnly(true);
    FDetails->setPlaceholderText(QStringLiteral("Details"));
    layout->addWidget(FDetails, 3);
    FDataGroup = new QGroupBox(QStringLiteral("Values"), this);
    FDataGroup->setObjectName(QStringLiteral("lgDataGrid"));
    auto* dataLayout = new QVBoxLayout(FDataGroup);
    FDataModel = new QStandardItemModel(FDataGroup);
    FDataGrid = new TZARQGridView(FDataGroup);
    FDataGrid->setObjectName(QStringLiteral("tvwDataGrid"));
    FDataGrid->SetModel(FDataModel);
    dataLayout->addWidget(FDataGrid, 1);
    auto* dataButtons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Copy to Clipboard"), FDataGroup);
    auto* exportButton = new QPushButton(QStringLiteral("Export..."), FDataGroup);
    FOpenAfterExport = new QCheckBox(QStringLiteral("Open File After Export"), FDataGroup);
    dataButtons->addWidget(copy);
    dataButtons->addWidget(exportButton);
    dataButtons->addWidget(FOpenAfterExport);
    dataButtons->addStretch();
    dataLayout->addLayout(dataButtons);
    layout->addWidget(FDataGroup, 3);
    FNoDetails = new QLabel(QStringLiteral("No details available for item"), this);
    FNoDetails->setAlignment(Qt::AlignCenter);
    FNoDetails->setFrameShape(QFrame::StyledPanel);
    FNoDetails->setBackgroundRole(QPalette::AlternateBase);
    FNoDetails->setAutoFillBackground(true);
    layout->addWidget(FNoDetails, 3);

    auto* buttons = new QHBoxLayout;
    FAlwaysInFront = new QCheckBox(QStringLiteral("Show Always in Front"), this);
    FAlwaysInFront->setChecked(true);
    auto* clear = new QPushButton(QStringLiteral("&Clear"), this);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    close->setToolTip(QStringLiteral("Press Ctrl-X to close"));
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_X), this);
    buttons->addWidget(FAlwaysInFront);
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    FPensionTimer = new QTimer(this);
    FTaxTimer = new QTimer(this);
    for (QTimer* t : {FPensionTimer, FTaxTimer}) {
        t->setInterval(UpdateDelayMs);
        t->setSingleShot(true);
    }
    connect(FPensionTimer, &QTimer::timeout, this, &TfrmScriptLog::FlushPension);
    connect(FTaxTimer, &QTimer::timeout, this, &TfrmScriptLog::FlushTax);
    for (QTableWidget* grid : {FPensionGrid, FTaxGrid})
        connect(grid, &QTableWidget::currentCellChanged, this, [this] { ShowDetails(); });
    connect(FTabs, &QTabWidget::currentChanged, this, [this] { ShowDetails(); });
    connect(copy, &QPushButton::clicked, this, &TfrmScriptLog::CopyToClipboard);
    connect(exportButton, &QPushButton::clicked, this, &TfrmScriptLog::Export);
    connect(FAlwaysInFront, &QCheckBox::toggled, this, &TfrmScriptLog::ApplyAlwaysInFront);
    connect(clear, &QPushButton::clicked, this, &TfrmScriptLog::Clear);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    ScriptLog::SetPensionScriptLogProc([this](const QString& aMsg) { AddPensionMessage(aMsg); });
    ScriptLog::SetTaxScriptLogProc([this](const QString& aMsg) { AddTaxMessage(aMsg); });
    ShowDetails();
    ApplyAlwaysInFront();
}

TfrmScriptLog::~TfrmScriptLog()
{
    ScriptLog::SetPensionScriptLogProc(nullptr);
    ScriptLog::SetTaxScriptLogProc(nullptr);
}

QTableWidget* TfrmScriptLog::MakeLogGrid(QWidget* aParent)
{
    auto* grid = new QTableWidget(0, 4, aParent);
    grid->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Caption"), QStringLiteral("Type"), QStringLiteral("Details")});
    grid->setColumnHidden(lcDataType, true);
    grid->setColumnHidden(lcDetails, true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(lcCaption, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(lcTime, QHeaderView::ResizeToContents);
    return grid;
}

void TfrmScriptLog::AddMessage(TCachedLogData& aCache, QTimer* aTimer, const QString& aMsg)
{
    {
        std::lock_guard<std::mutex> lock(FCacheLock);
        aCache.Add(aMsg);
    }
    // A burst of messages is shown together, shortly after the last one.
    QMetaObject::invokeMethod(aTimer, [aTimer] { aTimer->start(); });
}

void TfrmScriptLog::AddPensionMessage(const QString& aMsg)
{
    AddMessage(FPensionCachedLogData, FPensionTimer, aMsg);
}

void TfrmScriptLog::AddTaxMessage(const QString& aMsg)
{
    AddMessage(FTaxCachedLogData, FTaxTimer, aMsg);
}

void TfrmScriptLog::FlushPension()
{
    FPensionTimer->stop();
    FTabs->setCurrentWidget(FPensionGrid);
    Flush(FPensionCachedLogData, FPensionGrid);
}

void TfrmScriptLog::FlushTax()
{
    FTaxTimer->stop();
    FTabs->setCurrentWidget(FTaxGrid);
    Flush(FTaxCachedLogData, FTaxGrid);
}

void TfrmScriptLog::Flush(TCachedLogData& aCache, QTableWidget* aGrid)
{
    TCachedLogData items;
    {
        std::lock_guard<std::mutex> lock(FCacheLock);
        std::swap(items, aCache);
    }
    aGrid->setUpdatesEnabled(false);
    // Newest first: each message goes on top, the oldest leave at the bottom.
    for (int i = 0; i < items.Count(); ++i) {
        const TCachedLogItem& item = items.Items(i);
        aGrid->insertRow(0);
        auto* time = new QTableWidgetItem(item.FDateTime.toString(QStringLiteral("hh:mm:ss.zzz")));
        time->setData(Qt::UserRole, item.FDateTime);
        aGrid->setItem(0, lcTime, time);
        aGrid->setItem(0, lcCaption, new QTableWidgetItem(item.FCaption));
        aGrid->setItem(0, lcDataType, new QTableWidgetItem(QString::number(item.FDataType)));
        aGrid->setItem(0, lcDetails, new QTableWidgetItem(item.FData));
    }
    while (aGrid->rowCount() > FMaxRecords->value())
        aGrid->removeRow(aGrid->rowCount() - 1);
    aGrid->setUpdatesEnabled(true);
    if (aGrid->currentRow() < 0 && aGrid->rowCount() > 0)
        aGrid->setCurrentCell(0, lcCaption);
    ShowDetails();
}

void TfrmScriptLog::Clear()
{
    ActiveGrid()->setRowCount(0);
    ShowDetails();
}

QTableWidget* TfrmScriptLog::ActiveGrid() const
{
    return FTabs->currentWidget() == FTaxGrid ? FTaxGrid : FPensionGrid;
}

void TfrmScriptLog::ShowDetails()
{
    QTableWidget* grid = ActiveGrid();
    const int row = grid->currentRow();
    QString data;
    int type = TCachedLogItem::dtText;
    if (row >= 0 && grid->item(row, lcDetails)) {
        data = grid->item(row, lcDetails)->text();
        type = grid->item(row, lcDataType)->text().toInt();
    }
    FDetails->setVisible(!data.isEmpty() && type == TCachedLogItem::dtText);
    FDataGroup->setVisible(!data.isEmpty() && type == TCachedLogItem::dtTable);
    FNoDetails->setVisible(data.isEmpty());
    if (data.isEmpty())
        return;
    if (type == TCachedLogItem::dtTable)
        FillDataGrid(data);
    else
        FDetails->setPlainText(data);
}

void TfrmScriptLog::FillDataGrid(const QString& aData)
{
    const TScriptLogTable table = TScriptLogTable::Parse(aData);
    FDataModel->clear();
    FDataModel->setColumnCount(static_cast<int>(table.Columns.size()));
    for (std::size_t c = 0; c < table.Columns.size(); ++c)
        FDataModel->setHeaderData(static_cast<int>(c), Qt::Horizontal, table.Columns[c].Caption);
    for (const std::vector<QVariant>& row : table.Rows) {
        QList<QStandardItem*> items;
        for (std::size_t c = 0; c < row.size(); ++c) {
            auto* item = new QStandardItem;
            item->setEditable(false);
            const QVariant& value = row[c];
            if (value.isValid()) {
                item->setData(value, Qt::UserRole);
                if (value.typeId() == QMetaType::Bool)
                    item->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
                else
                    item->setText(TScriptLogTable::DisplayText(table.Columns[c], value));
                if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            items << item;
        }
        FDataModel->appendRow(items);
    }
    for (const QString& error : table.Errors)
        ShowMessage(error);
}

void TfrmScriptLog::ApplyAlwaysInFront()
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, FAlwaysInFront->isChecked());
    if (visible)
        show();
}

void TfrmScriptLog::CopyToClipboard()
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < FDataModel->columnCount(); ++c)
        header << FDataModel->headerData(c, Qt::Horizontal).toString();
    lines << header.join(QLatin1Char('\t'));
    for (int r = 0; r < FDataModel->rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < FDataModel->columnCount(); ++c) {
            const QStandardItem* item = FDataModel->item(r, c);
            fields << (!item ? QString()
                       : item->isCheckable() ? (item->checkState() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"))
                                             : item->text());
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TfrmScriptLog::Export()
{
    const QString file = FDataGrid->ExportGridToFile(QStringLiteral("Export Values"));
    if (!file.isEmpty() && FOpenAfterExport->isChecked())
        OpenFile(file);
}
