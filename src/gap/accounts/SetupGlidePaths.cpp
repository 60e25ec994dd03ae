#include "gap/accounts/SetupGlidePaths.h"

#include "gap/accounts/GlidePathCombo.h"

#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* ToolButton(QWidget* aParent, const QString& aText, const QString& aImage, const QKeySequence& aKey)
{
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setIcon(LoadPngResource(aImage));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (!aKey.isEmpty())
        b->setShortcut(aKey);
    return b;
}

} // namespace

TfrmSetupGlidePaths::TfrmSetupGlidePaths(QWidget* aOwner, TGlidePathMgr* aShared,
                                         std::unique_ptr<TGlidePathMgr> aStore)
    : TfrmSetupBase(aOwner), FShared(aShared ? *aShared : GlidePathMgr()),
      FPaths(aStore ? std::move(aStore) : std::make_unique<TGlidePathMgr>())
{
    FPaths->Assign(FShared);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("This allows for creating pre-defined income models for retirement"), this);
    header->setWordWrap(true);
    layout->addWidget(header);
    auto* bar = new QHBoxLayout;
    FNew = ToolButton(this, QStringLiteral("&New"), QStringLiteral("DB_ADD_32"), QKeySequence(QStringLiteral("Ctrl+N")));
    FRename = ToolButton(this, QStringLiteral("&Rename"), QStringLiteral("RENAME_32"), QKeySequence(QStringLiteral("Ctrl+R")));
    FDelete = ToolButton(this, QStringLiteral("&Delete"), QStringLiteral("RECYCLE_32"), QKeySequence(QStringLiteral("Ctrl+D")));
    FCreateDefault = ToolButton(this, QStringLiteral("Create Default"), QStringLiteral("CREATE_NEW_32"), {});
    FCreateDefault->setToolTip(QStringLiteral("Creates default glide paths."));
    bar->addWidget(FNew);
    bar->addWidget(FRename);
    bar->addWidget(FDelete);
    auto* sep = new QFrame(this);
    sep->setFrameShape(QFrame::VLine);
    bar->addWidget(sep);
    bar->addWidget(FCreateDefault);
    bar->addStretch(1);
    layout->addLayout(bar);

    auto* form = new QFormLayout;
    FModels = new QComboBox(this);
    form->addRow(QStringLiteral("Model Name"), FModels);
    FVisible = new QCheckBox(QStringLiteral("Visible"), this);
    form->addRow(FVisible);
    FIncludeRetire = new QCheckBox(QStringLiteral("Glide Path Includes Retirement Rate of Return"), this);
    form->addRow(FIncludeRetire);
    FRetireROR = GlidePathRateEdit(this);
    auto* rateLabel = new QLabel(QStringLiteral("Rate of Retire during Retirement"), this);
    rateLabel->setIndent(20);
    form->addRow(rateLabel, FRetireROR);
    layout->addLayout(form);

    FGrid = new QTableWidget(0, 2, this);
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Years from Retirement"), QStringLiteral("Pre-Retire Rate of Return")});
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->verticalHeader()->hide();
    layout->addWidget(FGrid, 1);

    connect(FNew, &QToolButton::clicked, this, &TfrmSetupGlidePaths::NewModel);
    connect(FRename, &QToolButton::clicked, this, &TfrmSetupGlidePaths::RenameModel);
    connect(FDelete, &QToolButton::clicked, this, &TfrmSetupGlidePaths::DeleteModel);
    connect(FCreateDefault, &QToolButton::clicked, this, &TfrmSetupGlidePaths::CreateDefault);
    connect(FModels, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            SelectModel();
    });
    connect(FVisible, &QCheckBox::toggled, this, [this] { CopyEditorsToModel(); });
    connect(FIncludeRetire, &QCheckBox::toggled, this, [this] {
        CopyEditorsToModel();
        UpdateEnabling();
    });
    connect(FRetireROR, &QDoubleSpinBox::editingFinished, this, [this] { CopyEditorsToModel(); });
    connect(FGrid, &QTableWidget::cellChanged, this, [this](int row, int) {
        if (FLoading > 0)
            return;
        auto value = [this, row](int col) {
            const QTableWidgetItem* item = FGrid->item(row, col);
            return item ? item->text().remove(QLatin1Char('%')).toDouble() : 0.0;
        };
        SetEntry(row, value(0), value(1));
    });
}

TGlidePath* TfrmSetupGlidePaths::ActiveModel() const
{
    return FModels->currentIndex() < 0 ? nullptr : FPaths->ByID(FModels->currentData().toInt());
}

void TfrmSetupGlidePaths::FillModelList(int aSelectID)
{
    ++FLoading;
    FModels->clear();
    for (int i = 0; i < FPaths->Count(); ++i)
        FModels->addItem((*FPaths)[i].Name(), (*FPaths)[i].ID());
    const int idx = FModels->findData(aSelectID);
    FModels->setCurrentIndex(idx >= 0 ? idx : (FModels->count() > 0 ? 0 : -1));
    --FLoading;
    SelectModel();
}

void TfrmSetupGlidePaths::LoadSettings()
{
    FillModelList(FModels->currentIndex() >= 0 ? FModels->currentData().toInt() : 0);
}

void TfrmSetupGlidePaths::SelectModel()
{
    ++FLoading;
    const TGlidePath* model = ActiveModel();
    FVisible->setChecked(model && model->Visible());
    FIncludeRetire->setChecked(model && model->IncludesRetireROR());
    FRetireROR->setValue(model ? model->RetireROR() : 0);
    --FLoading;
    ShowEntries();
    UpdateEnabling();
}

void TfrmSetupGlidePaths::ShowEntries()
{
    ++FLoading;
    TGlidePath* model = ActiveModel();
    if (model)
        model->YearsAndRORs().Sort();
    const int n = model ? model->YearsAndRORs().Count() : 0;
    FGrid->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const TGlidePathYearAndROR& e = model->YearsAndRORs()[r];
        // The first entry also covers all earlier time.
        auto* years = new QTableWidgetItem(r == 0 ? QStringLiteral("99") : QString::number(e.Years()));
        if (r == 0)
            years->setFlags(years->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsSelectable));
        FGrid->setItem(r, 0, years);
        FGrid->setItem(r, 1, new QTableWidgetItem(QString::number(e.ROR(), 'f', 4) + QLatin1Char('%')));
    }
    --FLoading;
}

void TfrmSetupGlidePaths::UpdateEnabling()
{
    const bool any = FPaths->Count() > 0;
    FModels->setEnabled(any);
    FVisible->setEnabled(any);
    FGrid->setEnabled(any);
    FIncludeRetire->setEnabled(any);
    FRename->setEnabled(any);
    FDelete->setEnabled(any);
    FRetireROR->setEnabled(any && FIncludeRetire->isChecked());
}

void TfrmSetupGlidePaths::CopyEditorsToModel()
{
    if (FLoading > 0)
        return;
    if (TGlidePath* model = ActiveModel()) {
        model->SetVisible(FVisible->isChecked());
        model->SetIncludesRetireROR(FIncludeRetire->isChecked());
        model->SetRetireROR(FRetireROR->value());
    }
}

void TfrmSetupGlidePaths::AddEntry()
{
    if (TGlidePath* model = ActiveModel()) {
        model->YearsAndRORs().Add(0, 0);
        ShowEntries();
    }
}

void TfrmSetupGlidePaths::DeleteEntry(int aRow)
{
    TGlidePath* model = ActiveModel();
    // The top row covers all earlier time; it stays.
    if (!model || aRow <= 0 || aRow >= model->YearsAndRORs().Count())
        return;
    model->YearsAndRORs().Delete(aRow);
    ShowEntries();
}

void TfrmSetupGlidePaths::SetEntry(int aRow, double aYears, double aROR)
{
    TGlidePath* model = ActiveModel();
    if (!model || aRow < 0 || aRow >= model->YearsAndRORs().Count())
        return;
    TGlidePathYearAndROR& e = model->YearsAndRORs()[aRow];
    if (aRow > 0)
        e.SetYears(std::clamp(aYears, 0.0, 98.0));
    e.SetROR(std::clamp(aROR, 0.0, 12.0));
    ShowEntries();
}

std::optional<QString> TfrmSetupGlidePaths::AskModelName(const QString& aTitle, const QString& aValue,
                                                         const QString& aExistsTitle,
                                                         const std::function<QString(const QString&)>& aExistsText)
{
    std::optional<QString> name;
    if (OnInputName)
        name = OnInputName(aTitle, QStringLiteral("Name:"), aValue);
    else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, aTitle, QStringLiteral("Name:"), QLineEdit::Normal, aValue, &ok);
        if (ok)
            name = text;
    }
    if (!name)
        return std::nullopt;
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty() || FPaths->NameExists(trimmed)) {
        const QString m = aExistsText(*name);
        OnError ? OnError(aExistsTitle, m) : (void)QMessageBox::critical(this, aExistsTitle, m);
        return std::nullopt;
    }
    return trimmed;
}

void TfrmSetupGlidePaths::NewModel()
{
    int n = 1;
    while (FPaths->NameExists(QStringLiteral("Glide Path #%1").arg(n)))
        ++n;
    const QString title = QStringLiteral("Create New Retirement Model");
    const QString def = QStringLiteral("Glide Path #%1").arg(n);
    const std::optional<QString> trimmed =
        AskModelName(title, def, QStringLiteral("Retirement Model Name Exists"), [](const QString&) {
            return QStringLiteral("Retirement Income model exists. Name must be unique.");
        });
    if (!trimmed)
        return;
    TGlidePath& model = FPaths->Add(FPaths->UniqueNewID(), *trimmed, nullptr);
    model.YearsAndRORs().Add(99, 0);
    FillModelList(model.ID());
}

void TfrmSetupGlidePaths::RenameModel()
{
    TGlidePath* model = ActiveModel();
    if (!model)
        return;
    const QString title = QStringLiteral("Rename Retirement Model");
    const std::optional<QString> trimmed =
        AskModelName(title, model->Name(), QStringLiteral("Model Name Already Exists"), [](const QString& aTyped) {
            return QStringLiteral("A model with the name you entered (%1) already exists. Unable to rename model.")
                .arg(aTyped);
        });
    if (!trimmed)
        return;
    FPaths->RenamedPath(model->ID(), *trimmed);
    FModels->setItemText(FModels->currentIndex(), *trimmed);
}

void TfrmSetupGlidePaths::DeleteModel()
{
    TGlidePath* model = ActiveModel();
    if (!model)
        return;
    const QString t = QStringLiteral("Delete Glide Path?");
    const QString m = QStringLiteral("Delete \"%1\"?").arg(model->Name());
    const bool yes =
        OnConfirm ? OnConfirm(t, m)
                  : QMessageBox::question(this, t, m, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (!yes)
        return;
    FPaths->DeletePath(model->ID());
    FillModelList(0);
}

void TfrmSetupGlidePaths::CreateDefault()
{
    if (FPaths->DefaultGlidePathsExist()) {
        const QString t = QStringLiteral("Glide Paths Already Exists");
        const QString m = QStringLiteral("Current Glide Path(s) match names of default Glide Paths. Do you want to "
                                         "overwrite the existing Glide Path values?");
        const bool ok =
            OnConfirm ? OnConfirm(t, m)
                      : QMessageBox::warning(this, t, m, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        if (!ok)
            return;
    }
    // Like every other change of the page, stored on the settings window's OK.
    FPaths->CreateDefaultGlidePaths(false);
    LoadSettings();
    QApplication::beep();
}

void TfrmSetupGlidePaths::SaveSettings()
{
    CopyEditorsToModel();
    if (!FPaths->HasChanges())
        return;
    FPaths->SaveChanges();
    FShared.Load();
    DoSetupDataChanged(scdGlidePath);
}

void TfrmSetupGlidePaths::SetInitDetails(const QString& aValue)
{
    TfrmSetupBase::SetInitDetails(aValue);
    bool ok = false;
    const int id = aValue.toInt(&ok);
    if (ok && id > 0 && FPaths->ByID(id))
        FillModelList(id);
}
