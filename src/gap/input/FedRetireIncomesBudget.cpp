// The retirement budget's configuration panel, its menu and the spreadsheet
// form of the Retirement Income page.

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionBudgetConfig.h"
#include "gap/input/BudgetOptionsPanel.h"
#include "gap/input/BudgetSheet.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/NullableDates.h"
#include "gap/input/RetireBudgetGrid.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include "ui/framework/GridExport.h"

#include <QAction>
#include <QActionGroup>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Hides the items without an amount when asked.
class TBudgetFilterModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetOnlyValues(bool aOnly)
    {
        FOnlyValues = aOnly;
        invalidateFilter();
    }
    bool OnlyValues() const { return FOnlyValues; }

protected:
    bool filterAcceptsRow(int aRow, const QModelIndex& aParent) const override
    {
        if (!FOnlyValues)
            return true;
        const auto* grid = static_cast<const TRetireBudgetGrid*>(sourceModel());
        for (const auto& a : grid->Row(aRow).Amounts)
            if (a.value_or(0) > 0)
                return true;
        return false;
    }

private:
    bool FOnlyValues = false;
};

TPensionBudgetConfig& BudgetConfig() { return Config().Get<TPensionBudgetConfig>(QStringLiteral("PensionBudget")); }

// Shown without blocking, so the page goes on and a walk can read and close it.
void ShowBudgetProblem(QWidget* aParent, const QString& aTitle, const QString& aText)
{
    auto* box = new QMessageBox(QMessageBox::Warning, aTitle, aText, QMessageBox::Ok, aParent);
    box->setObjectName(QStringLiteral("BudgetSheetProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

QWidget* TframeFedRetireIncomes::BuildBudgetPanel(QWidget* aParent)
{
    auto* filter = new TBudgetFilterModel(this);
    filter->setSourceModel(FBudget);
    FBudgetFilter = filter;
    FBudgetGrid->setModel(FBudgetFilter);
    connect(FBudgetGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& aCurrent) {
                const QModelIndex source = FBudgetFilter->mapToSource(aCurrent);
                FBudgetRow = source.isValid() ? source.row() : -1;
                if (FBudgetRow >= 0)
                    ShowBudgetOptions();
                UpdateBudgetControls();
            });

    FBudgetPanel = new TBudgetOptionsPanel(aParent);
    connect(FBudgetPanel, &TBudgetOptionsPanel::Clicked, this, &TframeFedRetireIncomes::BudgetPanelClicked);
    connect(FBudgetPanel, &TBudgetOptionsPanel::EditorExited, this, &TframeFedRetireIncomes::BudgetEditorExited);
    // The note goes into the row as it is typed, so a row change or a save never loses it.
    connect(FBudgetPanel->Note(), &QPlainTextEdit::textChanged, this, [this] {
        if (Loading() || FBudgetRow < 0)
            return;
        FBudgetChanged = true;
        StoreBudgetOptions();
    });

    auto* box = new QWidget(aParent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    FBudgetConfigButton = new QToolButton(box);
    FBudgetConfigButton->setObjectName(QStringLiteral("btnBudgetConfig"));
    FBudgetConfigButton->setText(QStringLiteral("Config"));
    FBudgetConfigButton->installEventFilter(this);
    connect(FBudgetConfigButton, &QToolButton::clicked, this, &TframeFedRetireIncomes::PopupBudgetMenu);
    layout->addWidget(FBudgetConfigButton, 0, Qt::AlignRight);
    layout->addWidget(FBudgetGrid);
    BuildBudgetMenu();

    auto* exportAction = new QAction(QStringLiteral("&Export Budget to File..."), this);
    exportAction->setObjectName(QStringLiteral("atBudgetExport"));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(exportAction, &QAction::triggered, this, &TframeFedRetireIncomes::ExportBudgetData);
    addAction(exportAction);
    return box;
}

void TframeFedRetireIncomes::BuildBudgetMenu()
{
    FBudgetMenu = new QMenu(this);
    FBudgetMenu->setObjectName(QStringLiteral("pmBudget"));
    auto item = [this](const char* aName, const QString& aText, bool aCheckable, auto aSlot) {
        QAction* a = FBudgetMenu->addAction(aText);
        a->setObjectName(QLatin1String(aName));
        a->setCheckable(aCheckable);
        connect(a, &QAction::triggered, this, aSlot);
        return a;
    };
    auto method = [this](TRetireBudgetStartEndMethod aMethod) {
        if (FBudget->StartEndMethod == aMethod)
            return;
        StoreBudgetOptions();
        FBudget->StartEndMethod = aMethod;
        if (FBudgetRow >= 0)
            ShowBudgetOptions();
        UpdateBudgetControls();
        FBudgetChanged = true;
        ReportChange();
    };
    FBudgetMenu->addSection(QStringLiteral("Retirement Event Method"));
    auto* methods = new QActionGroup(FBudgetMenu);
    methods->addAction(item("miBudgetAges", QStringLiteral("&Person's Age"), true, [method] { method(rbsemAge); }));
    methods->addAction(item("miBudgetDates", QStringLiteral("&Date"), true, [method] { method(rbsemDate); }));
    FBudgetMenu->addSection(QStringLiteral("Display Budget Items"));
    auto* filters = new QActionGroup(FBudgetMenu);
    filters->addAction(item("miBudgetAllItems", QStringLiteral("&All Items"), true, [this] { SetBudgetFilter(false); }));
    filters->addAction(
        item("miBudgetValueItems", QStringLiteral("Items with &Values"), true, [this] { SetBudgetFilter(true); }));
    FBudgetMenu->addSection(QStringLiteral("Visible Columns"));
    item("miBudgetImportant", QStringLiteral("&Important"), true, [this] {
        FBudget->ShowImportant = FBudgetMenu->findChild<QAction*>(QStringLiteral("miBudgetImportant"))->isChecked();
        FBudgetChanged = true;
        UpdateBudgetControls();
        ReportChange();
    });
    item("miBudgetDiscretionary", QStringLiteral("Di&scretionary"), true, [this] {
        FBudget->ShowDiscretionary =
            FBudgetMenu->findChild<QAction*>(QStringLiteral("miBudgetDiscretionary"))->isChecked();
        FBudgetChanged = true;
        UpdateBudgetControls();
        ReportChange();
    });
    FBudgetMenu->addSection(QStringLiteral("Export/Import Spreadsheet File"));
    item("miBudgetExport", QStringLiteral("&Export Budget to File..."), false, [this] { ExportBudgetData(); });
    item("miBudgetImport", QStringLiteral("&Import Budget from File..."), false, [this] { ImportBudgetData(); });
    FBudgetMenu->addSeparator();
    item("miBudgetConfig", QStringLiteral("Budget Config..."), false,
         [this] { DoEditSetup(QStringLiteral("Gap Analysis:Budget")); });
    connect(FBudgetMenu, &QMenu::aboutToShow, this, [this] {
        auto set = [this](const char* aName, bool aOn) {
            FBudgetMenu->findChild<QAction*>(QLatin1String(aName))->setChecked(aOn);
        };
        set("miBudgetAges", FBudget->StartEndMethod != rbsemDate);
        set("miBudgetDates", FBudget->StartEndMethod == rbsemDate);
        const bool only = static_cast<TBudgetFilterModel*>(FBudgetFilter)->OnlyValues();
        set("miBudgetAllItems", !only);
        set("miBudgetValueItems", only);
        set("miBudgetImportant", FBudget->ShowImportant);
        set("miBudgetDiscretionary", FBudget->ShowDiscretionary);
    });
}

bool TframeFedRetireIncomes::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FBudgetConfigButton && aEvent->type() == QEvent::Enter)
        PopupBudgetMenu();
    return TframeBaseAdvPension::eventFilter(aWatched, aEvent);
}

void TframeFedRetireIncomes::PopupBudgetMenu()
{
    if (FBudgetMenu->isVisible())
        return;
    // Right edge at the button's right edge, never past the screen's left edge.
    QPoint at = FBudgetConfigButton->mapToGlobal(
        QPoint(FBudgetConfigButton->width() - FBudgetMenu->sizeHint().width(), FBudgetConfigButton->height()));
    if (const QScreen* screen = FBudgetConfigButton->screen())
        at.setX(std::max(at.x(), screen->availableGeometry().left()));
    FBudgetMenu->popup(at);
}

void TframeFedRetireIncomes::FocusBudgetRow(int aRow)
{
    const QModelIndex at = FBudgetFilter->mapFromSource(FBudget->index(aRow, TRetireBudgetGrid::bcEssential));
    FBudgetGrid->setCurrentIndex(at);
}

void TframeFedRetireIncomes::SetBudgetFilter(bool aOnlyValues)
{
    static_cast<TBudgetFilterModel*>(FBudgetFilter)->SetOnlyValues(aOnlyValues);
}

void TframeFedRetireIncomes::ShowBudgetOptions()
{
    if (FBudgetRow < 0 || FBudgetRow >= FBudget->Count())
        return;
    // The panel fills itself with its signals blocked; no load bracket, whose end would clear the page's changes.
    TRetireBudgetItem item;
    FBudget->ReadBudgetOptions(item, FBudget->Row(FBudgetRow).Options);
    FBudgetPanel->ShowItem(item);
    RecomputeBudgetMoments();
}

void TframeFedRetireIncomes::StoreBudgetOptions()
{
    if (FBudgetRow < 0 || FBudgetRow >= FBudget->Count())
        return;
    TRetireBudgetItem item;
    FBudget->ReadBudgetOptions(item, FBudget->Row(FBudgetRow).Options);
    FBudgetPanel->ReadItem(item, RetireCalcs().HasSpouse());
    FBudget->Row(FBudgetRow).Options = FBudget->WriteBudgetOptions(true, FBudget->StartEndMethod, item);
}

void TframeFedRetireIncomes::RecomputeBudgetMoments()
{
    TBudgetOptionsPanel& p = *FBudgetPanel;
    const TRetireBudgetOwner owner = RetireCalcs().HasSpouse() ? p.Owner() : rboBoth;
    const bool dates = FBudget->StartEndMethod == rbsemDate;
    for (auto [age, date] : {std::pair{p.EventAge(), p.EventDate()}, std::pair{p.StartAge(), p.StartDate()},
                             std::pair{p.EndAge(), p.EndDate()}}) {
        const QSignalBlocker a(age);
        const QSignalBlocker d(date);
        if (dates)
            age->setValue(FBudget->OwnerAgeAtDate(owner, TNullableDates::Value(date)));
        else
            TNullableDates::SetValue(date, FBudget->OwnerDateAtAge(owner, age->value()));
    }
}

void TframeFedRetireIncomes::UpdateBudgetControls()
{
    const bool focused = FBudgetRow >= 0 && FBudgetRow < FBudget->Count();
    TBudgetOptionsPanel::TState state;
    state.Focused = focused;
    state.HasSpouse = RetireCalcs().HasSpouse();
    state.Method = FBudget->StartEndMethod;
    state.NoteOption = BudgetConfig().DisplayNoteOption;
    if (focused) {
        const TRetireBudgetRow& row = FBudget->Row(FBudgetRow);
        const QString text = row.Text.isEmpty() ? QString(RetireBudgetDescripText[row.Descrip]) : row.Text;
        state.Caption = QStringLiteral("Configuration for %1: %2").arg(QString(RetireBudgetCategoryText[row.Category]), text);
    }
    FBudgetPanel->UpdateControls(state);
    UpdateBudgetColumns();
}

void TframeFedRetireIncomes::BudgetPanelClicked(QObject* aControl)
{
    if (Loading())
        return;
    FBudgetChanged = true;
    ReportChange();
    if (aControl == FBudgetPanel->OwnerCombo())
        RecomputeBudgetMoments();
    StoreBudgetOptions();
    UpdateBudgetControls();
}

void TframeFedRetireIncomes::BudgetEditorExited(QObject* aControl)
{
    if (Loading())
        return;
    TBudgetOptionsPanel& p = *FBudgetPanel;
    const TRetireBudgetOwner owner = RetireCalcs().HasSpouse() ? p.Owner() : rboBoth;
    for (auto [age, date] : {std::pair{p.EventAge(), p.EventDate()}, std::pair{p.StartAge(), p.StartDate()},
                             std::pair{p.EndAge(), p.EndDate()}}) {
        const QSignalBlocker a(age);
        const QSignalBlocker d(date);
        if (aControl == date)
            age->setValue(FBudget->OwnerAgeAtDate(owner, TNullableDates::Value(date)));
        else if (aControl == age)
            TNullableDates::SetValue(date, FBudget->OwnerDateAtAge(owner, age->value()));
    }
    FBudgetChanged = true;
    ReportChange();
    StoreBudgetOptions();
}

bool TframeFedRetireIncomes::ExportBudgetTo(const QString& aFileName)
{
    StoreBudgetOptions();
    try {
        WriteBudgetSheet(*FBudget, BudgetConfig().InlcudeNotesClmWhenExporting, aFileName);
        return true;
    } catch (const EBudgetSheetError& e) {
        ShowBudgetProblem(this, QStringLiteral("Export Grid Budget"), e.Message());
        return false;
    }
}

void TframeFedRetireIncomes::ExportBudgetData()
{
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export Grid Budget"), QString(),
                                                QStringLiteral("Spreadsheet (*.xlsx)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".xlsx");
    if (!ExportBudgetTo(file))
        return;
    OpenExportedFile(file, BudgetConfig().AfterExportAction);
}

bool TframeFedRetireIncomes::LoadBudgetFromFile(const QString& aFileName)
{
    try {
        const TXlsxSheet sheet = ReadBudgetWorkbook(aFileName);
        LoadBudgetFromSheet(*FBudget, sheet, BudgetConfig().ResetValuesOnImport);
    } catch (const EBudgetSheetError& e) {
        ShowBudgetProblem(this, QStringLiteral("Improt Budget Data from Spreadsheet File"), e.Message());
        return false;
    }
    ShowBudgetOptions();
    UpdateBudgetControls();
    return true;
}

void TframeFedRetireIncomes::ImportBudgetData()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Improt Budget Data from Spreadsheet File"),
                                                      QString(), QStringLiteral("Spreadsheet (*.xlsx)"));
    if (!file.isEmpty())
        LoadBudgetFromFile(file);
}
