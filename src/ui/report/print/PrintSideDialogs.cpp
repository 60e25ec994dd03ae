#include "ui/report/print/PrintSideDialogs.h"

#include "foundation/routines/TextRoutines.h"

#include "platform/report/ReportPipeline.h"

#include <QBoxLayout>
#include <QDataStream>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QTableWidget>
#include <QTreeView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

// ---------------------------------------------------------------- thumbnail pop-up

TfrmReportPreview::TfrmReportPreview(QWidget* aPrintWindow) : QWidget(aPrintWindow)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    picPreview = new QLabel(this);
    picPreview->setFrameShape(QFrame::Box);
    layout->addWidget(picPreview);
    FEffect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(FEffect);
    tmrShow = new QTimer(this);
    tmrShow->setInterval(10);
    connect(tmrShow, &QTimer::timeout, this, [this] {
        SetOpacity(FOpacity > 249.0 / 255 ? 1.0 : FOpacity + 5.0 / 255);
        if (FOpacity >= 1.0)
            tmrShow->stop();
    });
}

void TfrmReportPreview::SetOpacity(double aValue)
{
    FOpacity = aValue;
    FEffect->setOpacity(aValue);
    // Fully shown, the picture is drawn directly again.
    FEffect->setEnabled(aValue < 1.0);
}

bool TfrmReportPreview::Fading() const
{
    return tmrShow->isActive();
}

void TfrmReportPreview::ShowImage(int aLeft, int aVertMid, const QByteArray& aIconStream)
{
    if (aIconStream.isEmpty())
        return;
    QImage picture;
    if (!picture.loadFromData(aIconStream))
        return;
    picPreview->setPixmap(QPixmap::fromImage(picture));
    picPreview->setFixedSize(picture.size() + QSize(2, 2));
    adjustSize();
    QPoint topLeft(aLeft, std::max(MinTop, aVertMid - picture.height() / 5));
    if (QWidget* window = parentWidget()) {
        topLeft = window->mapFromGlobal(topLeft);
        // Laid over the print window, it would be cut at its edges: it moves
        // inside, up no further than MinTop.
        const int minTop = std::max(0, window->mapFromGlobal(QPoint(0, MinTop)).y());
        topLeft.setX(std::max(0, std::min(topLeft.x(), window->width() - width())));
        topLeft.setY(std::max(minTop, std::min(topLeft.y(), window->height() - height())));
    }
    move(topLeft);
    SetOpacity(25.0 / 255);
    tmrShow->start();
    show();
    raise();
}

void TfrmReportPreview::HidePreview()
{
    tmrShow->stop();
    hide();
}

// ---------------------------------------------------------------- save name dialog

TfrmSaveCustomSettings::TfrmSaveCustomSettings(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Custom Report Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("Report Settings Name"), edtName);
    layout->addLayout(form);
    lliNotation = new QLabel(QStringLiteral("Note: Name must be at least 5 characters long."), this);
    lliNotation->setWordWrap(true);
    layout->addWidget(lliNotation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(edtName, &QLineEdit::textChanged, this, &TfrmSaveCustomSettings::UpdateState);
    UpdateState();
}

void TfrmSaveCustomSettings::SetCheckForUniqueName(TCheckUniqueNameEvent aEvent)
{
    FOnCheckForUniqueName = std::move(aEvent);
    UpdateState();
}

QString TfrmSaveCustomSettings::SettingsName() const
{
    return edtName->text().trimmed();
}

void TfrmSaveCustomSettings::UpdateState()
{
    const QString name = SettingsName();
    bool ok = name.size() >= 5;
    QString note;
    if (!ok)
        note = QStringLiteral("Name must be at least 5 characters long.");
    else if (FOnCheckForUniqueName) {
        bool exists = false;
        bool overwrite = true;
        FOnCheckForUniqueName(name, exists, overwrite);
        if (exists) {
            ok = overwrite;
            note = overwrite ? QStringLiteral("Settings already exist and will be overwriten.")
                             : QStringLiteral("Settings already exist but cannot be overwritten.");
        }
    }
    btnOK->setEnabled(ok);
    if (lliNotation->text() != note)
        lliNotation->setText(note);
    lliNotation->setVisible(!note.isEmpty());
}

// ---------------------------------------------------------------- delete dialog

TfrmDeleteCustomSettings::TfrmDeleteCustomSettings(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Delete Print Configurations"));
    auto* layout = new QVBoxLayout(this);
    lbxItems = new QListWidget(this);
    lbxItems->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(lbxItems);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        DeleteNames.clear();
        for (int i = 0; i < lbxItems->count(); ++i)
            if (lbxItems->item(i)->isSelected())
                DeleteNames.append(lbxItems->item(i)->text());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbxItems, &QListWidget::itemSelectionChanged, this, &TfrmDeleteCustomSettings::UpdateState);
    layout->addWidget(buttons);
    OnWarning = [this](const QString& aText, const QString& aCaption) { QMessageBox::warning(this, aCaption, aText); };
    UpdateState();
}

void TfrmDeleteCustomSettings::AddItem(const QString& aName)
{
    if (lbxItems->findItems(aName, Qt::MatchExactly).isEmpty())
        lbxItems->addItem(aName);
}

void TfrmDeleteCustomSettings::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (lbxItems->count() == 0 && OnWarning)
        OnWarning(QStringLiteral("No items are available.  Unable to display list."), QStringLiteral("No Item to Delete"));
    UpdateState();
}

void TfrmDeleteCustomSettings::UpdateState()
{
    btnOK->setEnabled(!lbxItems->selectedItems().isEmpty());
}

// ---------------------------------------------------------------- cover chooser

TfrmCoverPagePreview::TfrmCoverPagePreview(QWidget* aOwner) : QDialog(aOwner, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Select Cover Page"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Select Cover Page"), this);
    QFont f = caption->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);
    tvwImages = new QListWidget(this);
    tvwImages->setViewMode(QListView::ListMode);
    tvwImages->setIconSize(QSize(160, 200));
    tvwImages->setSpacing(4);
    layout->addWidget(tvwImages);
    resize(260, 600);
    connect(tvwImages, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* aItem) {
        if (FLoading > 0 || !aItem)
            return;
        ++FLoading;
        for (int i = 0; i < tvwImages->count(); ++i)
            tvwImages->item(i)->setCheckState(tvwImages->item(i) == aItem ? Qt::Checked : Qt::Unchecked);
        --FLoading;
        if (OnCoverSelected)
            OnCoverSelected(aItem->data(Qt::UserRole).toString());
    });
    connect(tvwImages, &QListWidget::itemDoubleClicked, this, &QDialog::close);
}

void TfrmCoverPagePreview::UpdateCoverIcons(const TZARQReportIcons& aReportIcons)
{
    ++FLoading;
    tvwImages->clear();
    for (int i = 0; i < aReportIcons.Count(); ++i) {
        const TZARQReportIcon& icon = aReportIcons.At(i);
        auto* item = new QListWidgetItem(QStringLiteral("Cover %1").arg(icon.ReportID), tvwImages);
        item->setData(Qt::UserRole, icon.ReportID);
        item->setData(Qt::UserRole + 1, int(icon.Orientation));
        item->setCheckState(Qt::Unchecked);
        QImage picture;
        if (icon.HasIcon() && picture.loadFromData(icon.IconStream))
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
    --FLoading;
}

QString TfrmCoverPagePreview::SelectedCoverID() const
{
    const QListWidgetItem* item = tvwImages->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TfrmCoverPagePreview::SetSelectedCoverID(const QString& aID)
{
    ++FLoading;
    for (int i = 0; i < tvwImages->count(); ++i) {
        QListWidgetItem* item = tvwImages->item(i);
        const bool match = item->data(Qt::UserRole).toString() == aID;
        item->setCheckState(match ? Qt::Checked : Qt::Unchecked);
        if (match)
            tvwImages->setCurrentItem(item);
    }
    --FLoading;
}

TReportOrientation TfrmCoverPagePreview::SelectedOrientation() const
{
    const QListWidgetItem* item = tvwImages->currentItem();
    return item ? ReportOrientationOf(item->data(Qt::UserRole + 1).toInt()) : TReportOrientation::poPortrait;
}

// ---------------------------------------------------------------- sort order editor

TfrmZARQPrintSort::TfrmZARQPrintSort(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Edit Report Sort Order"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    comCalculators = new QComboBox(this);
    lblCalculator = new QLabel(this);
    QFont bold = lblCalculator->font();
    bold.setBold(true);
    lblCalculator->setFont(bold);
    auto* calcRow = new QHBoxLayout;
    calcRow->addWidget(comCalculators);
    calcRow->addWidget(lblCalculator);
    form->addRow(QStringLiteral("Calculator"), calcRow);
    comCategories = new QComboBox(this);
    form->addRow(QStringLiteral("Category"), comCategories);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    auto* moves = new QVBoxLayout;
    sbtnUp = new QPushButton(QStringLiteral("Move Up"), this);
    sbtnDown = new QPushButton(QStringLiteral("Move Down"), this);
    moves->addWidget(sbtnUp);
    moves->addWidget(sbtnDown);
    moves->addStretch();
    row->addLayout(moves);
    tblvwReports = new QListWidget(this);
    tblvwReports->setDragDropMode(QAbstractItemView::InternalMove);
    row->addWidget(tblvwReports, 1);
    layout->addLayout(row);
    auto* notes = new QLabel(QStringLiteral("Notes: To change the order of reports, use the arrow keys on the left or drag "
                                            "and drop the reports into the preferred order. Some reports listed may not "
                                            "be available in the print dialog. "),
                             this);
    notes->setWordWrap(true);
    layout->addWidget(notes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(comCalculators, &QComboBox::currentIndexChanged, this, &TfrmZARQPrintSort::ChooseCalculator);
    connect(comCategories, &QComboBox::currentIndexChanged, this, &TfrmZARQPrintSort::ChooseCategory);
    connect(sbtnUp, &QPushButton::clicked, this, [this] { MoveFocused(-1); });
    connect(sbtnDown, &QPushButton::clicked, this, [this] { MoveFocused(1); });
    connect(tblvwReports, &QListWidget::currentRowChanged, this, &TfrmZARQPrintSort::UpdateButtons);
    connect(tblvwReports->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        // A drag reordered the rows: follow them.
        QList<TCalculatorReport> shown;
        for (int i = 0; i < tblvwReports->count(); ++i)
            for (const TCalculatorReport& r : FShown)
                if (r.ReportID() == tblvwReports->item(i)->data(Qt::UserRole).toString())
                    shown.append(r);
        FShown = shown;
        StoreOrder();
        UpdateButtons();
    });
    resize(480, 420);
}

void TfrmZARQPrintSort::Start()
{
    comCalculators->blockSignals(true);
    comCalculators->clear();
    for (const auto& cat : Reports)
        comCalculators->addItem(cat->Description);
    comCalculators->blockSignals(false);
    comCalculators->setVisible(Reports.size() >= 2);
    lblCalculator->setVisible(Reports.size() == 1);
    if (Reports.empty()) {
        reject();
        return;
    }
    lblCalculator->setText(Reports.front()->Description);
    comCalculators->setCurrentIndex(0);
    ChooseCalculator(0);
}

void TfrmZARQPrintSort::ChooseCalculator(int aIndex)
{
    if (aIndex < 0 || aIndex >= int(Reports.size()))
        return;
    const TZARQCalculatorReport& cat = *Reports[size_t(aIndex)];
    comCategories->blockSignals(true);
    comCategories->clear();
    for (int i = 0; i < cat.Categories.Count(); ++i) {
        const QString name = cat.Categories.At(i).Name;
        comCategories->addItem(name.isEmpty() ? QStringLiteral("General Reports") : name, name);
    }
    comCategories->blockSignals(false);
    comCategories->setVisible(cat.Categories.Count() >= 2);
    comCategories->setCurrentIndex(0);
    ChooseCategory(0);
}

void TfrmZARQPrintSort::ChooseCategory(int aIndex)
{
    const int calc = std::max(0, comCalculators->currentIndex());
    FShown.clear();
    tblvwReports->clear();
    if (calc >= int(Reports.size()))
        return;
    TZARQCalculatorReport& cat = *Reports[size_t(calc)];
    if (aIndex < 0 || aIndex >= cat.Categories.Count())
        return;
    const TZARQReportCategory& category = cat.Categories.At(aIndex);
    for (int i = 0; i < category.Reports.Count(); ++i)
        FShown.append(category.Reports.At(i));
    if (const TCalculatorReportConfig* cfg = Configs.GetByTypeAndCat(cat.ReportType, category.Name); cfg && cfg->OrderSet()) {
        int p = 0;
        for (const QString& id : cfg->ReportIdOrder) {
            for (int k = p; k < FShown.size(); ++k)
                if (FShown[k].ReportID().compare(id.trimmed(), Qt::CaseInsensitive) == 0) {
                    FShown.move(k, p++);
                    break;
                }
        }
    }
    for (const TCalculatorReport& r : FShown) {
        auto* item = new QListWidgetItem(r.Caption(), tblvwReports);
        item->setData(Qt::UserRole, r.ReportID());
        if (DebugMode())
            item->setText(QStringLiteral("%1  [%2]").arg(r.Caption(), r.ReportID()));
    }
    if (!FShown.isEmpty())
        tblvwReports->setCurrentRow(0);
    UpdateButtons();
}

void TfrmZARQPrintSort::MoveFocused(int aDelta)
{
    const int row = tblvwReports->currentRow();
    const int to = row + aDelta;
    if (row < 0 || to < 0 || to >= FShown.size())
        return;
    FShown.move(row, to);
    QListWidgetItem* item = tblvwReports->takeItem(row);
    tblvwReports->insertItem(to, item);
    tblvwReports->setCurrentRow(to);
    StoreOrder();
    UpdateButtons();
}

QString TfrmZARQPrintSort::ReportOrderIds() const
{
    QStringList ids;
    for (const TCalculatorReport& r : FShown)
        ids.append(r.ReportID());
    return ids.join(QStringLiteral(", "));
}

void TfrmZARQPrintSort::StoreOrder()
{
    const int calc = comCalculators->currentIndex();
    if (calc < 0 || calc >= int(Reports.size()))
        return;
    const QString category = comCategories->currentData().toString();
    TCalculatorReportConfig& cfg = Configs.Add(Reports[size_t(calc)]->ReportType, category);
    cfg.ReportIdOrder.clear();
    for (const TCalculatorReport& r : FShown)
        cfg.ReportIdOrder.append(r.ReportID());
}

void TfrmZARQPrintSort::UpdateButtons()
{
    const int row = tblvwReports->currentRow();
    sbtnUp->setEnabled(row > 0);
    sbtnDown->setEnabled(row >= 0 && row < tblvwReports->count() - 1);
}

// ---------------------------------------------------------------- printer settings text

QString FormatReportPrinterSettings(const QString& aPrinter, const QString& aPaper, int aOrientation)
{
    // Joined, not formatted: encoded names hold "%" followed by digits.
    return TextRoutines::URLEncodeText(aPrinter) + QLatin1Char(',') + TextRoutines::URLEncodeText(aPaper) + QLatin1Char(',') +
           QString::number(aOrientation);
}

bool ParseReportPrinterSettings(const QString& aText, const QStringList& aPrinters, int& aOrientation,
                                QString& aPaper, QString& aPrinter)
{
    aOrientation = 1;
    aPaper.clear();
    aPrinter.clear();
    const int first = aText.indexOf(QLatin1Char(','));
    if (first <= 0)
        return false;
    const QString printer = TextRoutines::URLDecodeText(aText.left(first));
    if (!aPrinters.contains(printer))
        return false;
    const QString rest = aText.mid(first + 1);
    const int second = rest.indexOf(QLatin1Char(','));
    if (second <= 0)
        return false;
    bool ok = false;
    int orientation = rest.mid(second + 1).toInt(&ok);
    if (!ok)
        orientation = 1;
    if (orientation != 0 && orientation != 1)
        return false;
    aPrinter = printer;
    aPaper = TextRoutines::URLDecodeText(rest.left(second));
    aOrientation = orientation;
    return true;
}

// ---------------------------------------------------------------- debug window

namespace {

constexpr quint32 DebugStreamMagic = 0x5A445354;  // "ZDST"

} // namespace

TfrmDebugWindow::TfrmDebugWindow(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Debug Window"));
    auto* layout = new QHBoxLayout(this);
    lbxDataSets = new QListWidget(this);
    lbxDataSets->setObjectName(QStringLiteral("lbxDataSets"));
    lbxDataSets->setMaximumWidth(240);
    lbxDataSets->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lbxDataSets);
    FGrid = new QTableWidget(this);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FGrid, 1);
    connect(lbxDataSets, &QListWidget::currentRowChanged, this, &TfrmDebugWindow::ShowDataSet);
    connect(lbxDataSets, &QWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
        QMenu menu(this);
        QAction* save = menu.addAction(QStringLiteral("Save to File"));
        save->setEnabled(lbxDataSets->currentRow() >= 0);
        if (menu.exec(lbxDataSets->viewport()->mapToGlobal(aAt)) == save && OnGetSaveFileName) {
            const QString name = OnGetSaveFileName();
            if (!name.isEmpty() && !SaveDataSet(name))
                QMessageBox::critical(this, QStringLiteral("Save Dataset to Stream"), QStringLiteral("Unable to write %1.").arg(name));
        }
    });
    OnGetSaveFileName = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save Dataset to Stream"), QString(),
                                            QStringLiteral("File Stream (*.STM);;All Files (*.*)"));
    };
    resize(900, 520);
}

void TfrmDebugWindow::SetDataSets(std::shared_ptr<TPipelineSet> aDataSets)
{
    FDataSets = std::move(aDataSets);
    FList = FDataSets ? FDataSets->All() : QList<const TDataPipeline*>();
    lbxDataSets->clear();
    for (const TDataPipeline* p : FList)
        lbxDataSets->addItem(p->Name());
    if (!FList.isEmpty())
        lbxDataSets->setCurrentRow(0);
    else
        ShowDataSet(-1);
}

void TfrmDebugWindow::ShowDataSet(int aIndex)
{
    FGrid->clear();
    if (aIndex < 0 || aIndex >= FList.size()) {
        FGrid->setRowCount(0);
        FGrid->setColumnCount(0);
        return;
    }
    const TDataPipeline* p = FList.at(aIndex);
    const QList<TReportPipelineField> fields = p->Fields();
    FGrid->setColumnCount(int(fields.size()));
    QStringList headers;
    for (const TReportPipelineField& f : fields)
        headers.append(f.Name);
    FGrid->setHorizontalHeaderLabels(headers);
    // A just-in-time data set answers one record.
    const int records = p->IsJustInTime() ? 1 : p->RecordCount();
    FGrid->setRowCount(records);
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < fields.size(); ++c)
            FGrid->setItem(r, c, new QTableWidgetItem(p->Value(r, fields.at(c).Name).toString()));
}

bool TfrmDebugWindow::SaveDataSet(const QString& aFileName) const
{
    const int index = lbxDataSets->currentRow();
    if (index < 0 || index >= FList.size())
        return false;
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    QStringList fields;
    for (int c = 0; c < FGrid->columnCount(); ++c)
        fields.append(FGrid->horizontalHeaderItem(c) ? FGrid->horizontalHeaderItem(c)->text() : QString());
    out << DebugStreamMagic << FList.at(index)->Name() << fields << qint32(FGrid->rowCount());
    for (int r = 0; r < FGrid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < FGrid->columnCount(); ++c)
            row.append(FGrid->item(r, c) ? FGrid->item(r, c)->text() : QString());
        out << row;
    }
    return out.status() == QDataStream::Ok && file.commit();
}

bool ReadDebugDataSetFile(const QString& aFileName, QStringList& aFields, QList<QStringList>& aRows)
{
    aFields.clear();
    aRows.clear();
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QString name;
    qint32 count = 0;
    in >> magic;
    if (magic != DebugStreamMagic)
        return false;
    in >> name >> aFields >> count;
    if (in.status() != QDataStream::Ok || count < 0)
        return false;
    for (qint32 r = 0; r < count; ++r) {
        QStringList row;
        in >> row;
        if (in.status() != QDataStream::Ok || row.size() != aFields.size())
            return false;
        aRows.append(row);
    }
    return true;
}
