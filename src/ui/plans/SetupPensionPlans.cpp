#include "ui/plans/SetupPensionPlans.h"

#include "database/master/dmMaster.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/library/PensionManager.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int SetupPlansIDRole = Qt::UserRole + 1;
constexpr int SetupPlansStateRole = Qt::UserRole + 2;

// Raises a loading depth for a scope.
struct SetupPlansLoading
{
    int& Depth;
    explicit SetupPlansLoading(int& aDepth) : Depth(aDepth) { ++Depth; }
    ~SetupPlansLoading() { --Depth; }
};

TIntegerArray SetupPlansArray(const QList<int>& aList)
{
    return TIntegerArray(aList.begin(), aList.end());
}

// Keeps the plan rows of one state (or all of them).
class TSetupPlansStateFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    int StateID = -1;
    void SetStateID(int aID)
    {
        StateID = aID;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int aRow, const QModelIndex& aParent) const override
    {
        if (StateID < 0)
            return true;
        return sourceModel()->index(aRow, 0, aParent).data(SetupPlansStateRole).toInt() == StateID;
    }
};

} // namespace

TfrmSetupPensionPlans::TfrmSetupPensionPlans(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPensionConfig(Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")))
{
    setObjectName(ClassName());
    GetPensionManager().GetPensionPlans(FPensionAbstracts, TPensionPlanCountrySet{ppcUS}, true, false, false, {}, {});

    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout();
    chkShowAll = new QCheckBox(QStringLiteral("Show All Retirement Plans"), this);
    top->addWidget(chkShowAll);
    top->addStretch(1);
    btnConfig = new QToolButton(this);
    const QPixmap configPicture = LoadPngResource(QStringLiteral("CONFIG_32"));
    if (configPicture.isNull()) {
        btnConfig->setText(QStringLiteral("Options"));
        btnConfig->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        btnConfig->setIcon(QIcon(configPicture));
    }
    btnConfig->setAutoRaise(true);
    btnConfig->setFocusPolicy(Qt::NoFocus);
    btnConfig->setPopupMode(QToolButton::InstantPopup);
    auto* configMenu = new QMenu(btnConfig);
    actCopyPlanList = configMenu->addAction(QStringLiteral("&Copy Plan List to Clipboard"));
    actShowCategoryColumn = configMenu->addAction(QStringLiteral("Show Plan Category Column"));
    actShowCategoryColumn->setCheckable(true);
    btnConfig->setMenu(configMenu);
    top->addWidget(btnConfig);
    layout->addLayout(top);

    auto* defaultRow = new QHBoxLayout();
    defaultRow->addWidget(new QLabel(QStringLiteral("Default Retirement Plan"), this));
    cbDefaultPlan = new QComboBox(this);
    cbDefaultPlan->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDefaultPlan->setMinimumContentsLength(30);
    defaultRow->addWidget(cbDefaultPlan, 1);
    layout->addLayout(defaultRow);

    grpSelectPlans = new QGroupBox(QStringLiteral("Select Retirement Plans to Display"), this);
    auto* groupLayout = new QVBoxLayout(grpSelectPlans);
    auto* checks = new QGridLayout();
    chkShowPrivate = new QCheckBox(QStringLiteral("Show Private Retirement Plans"), grpSelectPlans);
    chkShowGeneric = new QCheckBox(QStringLiteral("Show Generic Retirement Plans"), grpSelectPlans);
    chkShowFederal = new QCheckBox(QStringLiteral("Show Federal Retirement Plans"), grpSelectPlans);
    checks->addWidget(chkShowPrivate, 0, 0);
    checks->addWidget(chkShowGeneric, 0, 1);
    checks->addWidget(chkShowFederal, 1, 0);
    groupLayout->addLayout(checks);

    tabGrids = new QTabWidget(grpSelectPlans);
    // States tab.
    FStateModel = new QStandardItemModel(0, 2, this);
    FStateModel->setHorizontalHeaderLabels({QStringLiteral("Visible"), QStringLiteral("State Name")});
    for (const TZARQStates& row : StateTable) {
        if (!row.IsState)
            continue;
        auto* check = new QStandardItem();
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        check->setEditable(false);
        check->setData(row.StateID, SetupPlansIDRole);
        auto* name = new QStandardItem(QString::fromUtf8(row.Name));
        name->setEditable(false);
        name->setFlags(Qt::ItemIsEnabled);
        FStateModel->appendRow({check, name});
    }
    grdStates = new QTableView(tabGrids);
    grdStates->setModel(FStateModel);
    grdStates->verticalHeader()->hide();
    grdStates->horizontalHeader()->setStretchLastSection(true);
    grdStates->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStates->resizeColumnToContents(0);
    grdStates->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    auto* statesPage = new QWidget(tabGrids);
    auto* statesLayout = new QVBoxLayout(statesPage);
    statesLayout->setContentsMargins(0, 0, 0, 0);
    statesLayout->addWidget(grdStates);
    tabGrids->addTab(statesPage, QStringLiteral("States"));

    // Plans tab.
    FPlanModel = new QStandardItemModel(0, 4, this);
    FPlanModel->setHorizontalHeaderLabels(
        {QStringLiteral("Visible"), QStringLiteral("State"), QStringLiteral("Plan Name"), QStringLiteral("Category")});
    FPlanFilter = new TSetupPlansStateFilter(this);
    FPlanFilter->setSourceModel(FPlanModel);
    grdPlans = new QTableView(tabGrids);
    grdPlans->setModel(FPlanFilter);
    grdPlans->verticalHeader()->hide();
    grdPlans->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPlans->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlans->horizontalHeader()->setSectionResizeMode(colPlanName, QHeaderView::Stretch);
    grdPlans->setContextMenuPolicy(Qt::CustomContextMenu);
    grdPlans->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    auto* plansPage = new QWidget(tabGrids);
    auto* plansLayout = new QVBoxLayout(plansPage);
    plansLayout->setContentsMargins(0, 0, 0, 0);
    auto* filterRow = new QHBoxLayout();
    filterRow->addWidget(new QLabel(QStringLiteral("State"), plansPage));
    cbStateFilter = new QComboBox(plansPage);
    cbStateFilter->addItem(QStringLiteral("(All)"), -1);
    for (const TZARQStates& row : StateTable)
        for (int i = 0; i < FPensionAbstracts.Count(); ++i)
            if (FPensionAbstracts.Items(i).StateID == row.StateID) {
                cbStateFilter->addItem(QString::fromUtf8(row.Name), row.StateID);
                break;
            }
    filterRow->addWidget(cbStateFilter);
    filterRow->addStretch(1);
    lblVisibleCount = new QLabel(plansPage);
    filterRow->addWidget(lblVisibleCount);
    plansLayout->addLayout(filterRow);
    plansLayout->addWidget(grdPlans);
    tabGrids->addTab(plansPage, QStringLiteral("Retirement Plans"));
    groupLayout->addWidget(tabGrids, 1);

    auto* buttons = new QHBoxLayout();
    btnSelectAll = new QPushButton(LoadGlyphFromResource(QStringLiteral("SELECT_ALL_24")), QStringLiteral("Select &All"), grpSelectPlans);
    btnInvert = new QPushButton(LoadGlyphFromResource(QStringLiteral("INVERT_24")), QStringLiteral("&Invert"), grpSelectPlans);
    btnClearAll = new QPushButton(LoadGlyphFromResource(QStringLiteral("CLEAR_ALL_24")), QStringLiteral("Clea&r All"), grpSelectPlans);
    btnSelectPlans = new QToolButton(grpSelectPlans);
    btnSelectPlans->setText(QStringLiteral("Select Plans"));
    btnSelectPlans->setPopupMode(QToolButton::InstantPopup);
    FPlanSelectMenu = new QMenu(this);
    actDBPlans = FPlanSelectMenu->addAction(QStringLiteral("DB Plans"));
    edtSpecificPlanIDs = new QLineEdit(FPlanSelectMenu);
    if (DebugMode()) {
        auto* idsAction = new QWidgetAction(FPlanSelectMenu);
        auto* holder = new QWidget(FPlanSelectMenu);
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(6, 2, 6, 2);
        holderLayout->addWidget(new QLabel(QStringLiteral("Specific Plan IDs:"), holder));
        edtSpecificPlanIDs->setParent(holder);
        holderLayout->addWidget(edtSpecificPlanIDs);
        idsAction->setDefaultWidget(holder);
        FPlanSelectMenu->addAction(idsAction);
    } else {
        edtSpecificPlanIDs->hide();
    }
    btnSelectPlans->setMenu(FPlanSelectMenu);
    btnSelectPlans->setVisible(DebugMode());
    for (QWidget* b : {static_cast<QWidget*>(btnSelectAll), static_cast<QWidget*>(btnInvert),
                       static_cast<QWidget*>(btnClearAll), static_cast<QWidget*>(btnSelectPlans)})
        buttons->addWidget(b);
    buttons->addStretch(1);
    groupLayout->addLayout(buttons);
    layout->addWidget(grpSelectPlans, 1);

    auto* bottom = new QHBoxLayout();
    chkAppendPlanID = new QCheckBox(QStringLiteral("Append Plan Name with Plan ID"), this);
    bottom->addWidget(chkAppendPlanID);
    bottom->addStretch(1);
    lblStatus = new QLabel(this);
    lblStatus->hide();
    bottom->addWidget(lblStatus);
    layout->addLayout(bottom);
    setMinimumSize(ScaleByPPI(480), ScaleByPPI(400));

    LoadPlanGrid();
    grdPlans->resizeColumnToContents(colVisible);
    grdPlans->resizeColumnToContents(colState);
    grdPlans->resizeColumnToContents(colCategory);

    connect(chkShowAll, &QCheckBox::toggled, this, [this] {
        if (FLoading > 0)
            return;
        UpdateEnabledState();
        LoadDefaultPlanList();
    });
    for (QCheckBox* c : {chkShowPrivate, chkShowGeneric, chkShowFederal})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (FLoading > 0)
                return;
            DoSetupDataChanged(scdPensionPlanList);
            LoadDefaultPlanList();
        });
    connect(chkAppendPlanID, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            LoadPlanGrid();
    });
    connect(actShowCategoryColumn, &QAction::toggled, this, [this](bool aOn) {
        if (FLoading > 0)
            return;
        FPensionConfig.ShowPlanCateogryColumn = aOn;
        UpdateEnabledState();
    });
    connect(actCopyPlanList, &QAction::triggered, this, &TfrmSetupPensionPlans::CopyPlanList);
    connect(FPlanModel, &QStandardItemModel::itemChanged, this, &TfrmSetupPensionPlans::PlanOrStateEdited);
    connect(FStateModel, &QStandardItemModel::itemChanged, this, &TfrmSetupPensionPlans::PlanOrStateEdited);
    connect(cbDefaultPlan, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0)
            FDefaultPensionPlanID = cbDefaultPlan->itemData(aIndex).toInt();
    });
    connect(cbStateFilter, &QComboBox::currentIndexChanged, this,
            [this] { SetStateFilter(cbStateFilter->currentData().toInt()); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SelectPlans([](const TPensionPlanAbstract&, bool) { return true; }); });
    connect(btnInvert, &QPushButton::clicked, this, [this] { SelectPlans([](const TPensionPlanAbstract&, bool aVisible) { return !aVisible; }); });
    connect(btnClearAll, &QPushButton::clicked, this, [this] { SelectPlans([](const TPensionPlanAbstract&, bool) { return false; }); });
    connect(actDBPlans, &QAction::triggered, this,
            [this] { SelectPlans([](const TPensionPlanAbstract& aPlan, bool) { return aPlan.PlanType == pptDB; }); });
    connect(FPlanSelectMenu, &QMenu::aboutToShow, this, [this] {
        QStringList ids;
        for (int id : CheckedPlanIDs())
            ids << QString::number(id);
        edtSpecificPlanIDs->setText(ids.join(QLatin1Char(',')));
        FHoldPlanIDs = edtSpecificPlanIDs->text();
    });
    connect(edtSpecificPlanIDs, &QLineEdit::editingFinished, this, [this] {
        if (edtSpecificPlanIDs->text() != FHoldPlanIDs)
            SelectSpecificPlanIDs(edtSpecificPlanIDs->text());
        FHoldPlanIDs = edtSpecificPlanIDs->text();
    });
    connect(grdPlans, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aPos) { FPlanSelectMenu->popup(grdPlans->viewport()->mapToGlobal(aPos)); });
    FLoading = 0;
}

TfrmSetupPensionPlans::~TfrmSetupPensionPlans() = default;

QString TfrmSetupPensionPlans::PlanCaption(const TPensionPlanAbstract& aPlan) const
{
    return chkAppendPlanID->isChecked() ? QStringLiteral("%1 [%2]").arg(aPlan.PlanName).arg(aPlan.PlanID) : aPlan.PlanName;
}

void TfrmSetupPensionPlans::LoadPlanGrid()
{
    const QList<int> remembered = CheckedPlanIDs();
    SetupPlansLoading loading(FLoading);
    FPlanModel->removeRows(0, FPlanModel->rowCount());
    for (int i = 0; i < FPensionAbstracts.Count(); ++i) {
        const TPensionPlanAbstract& p = FPensionAbstracts.Items(i);
        auto* check = new QStandardItem();
        check->setCheckable(true);
        check->setEditable(false);
        check->setCheckState(remembered.contains(p.PlanID) ? Qt::Checked : Qt::Unchecked);
        check->setData(p.PlanID, SetupPlansIDRole);
        check->setData(p.StateID, SetupPlansStateRole);
        QList<QStandardItem*> row{check, new QStandardItem(StateNameByID(p.StateID)), new QStandardItem(PlanCaption(p)),
                                  new QStandardItem(QString(PensionPlanCategoryText[p.Category]))};
        for (int c = 1; c < row.size(); ++c)
            row[c]->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FPlanModel->appendRow(row);
    }
    lblVisibleCount->setText(QStringLiteral("Visible: %1").arg(VisibleFooterCount()));
}

QList<int> TfrmSetupPensionPlans::CheckedPlanIDs() const
{
    QList<int> ids;
    for (int r = 0; r < FPlanModel->rowCount(); ++r)
        if (FPlanModel->item(r, colVisible)->checkState() == Qt::Checked)
            ids.append(FPlanModel->item(r, colVisible)->data(SetupPlansIDRole).toInt());
    return ids;
}

QList<int> TfrmSetupPensionPlans::CheckedStateIDs() const
{
    QList<int> ids;
    for (int r = 0; r < FStateModel->rowCount(); ++r)
        if (FStateModel->item(r, 0)->checkState() == Qt::Checked)
            ids.append(FStateModel->item(r, 0)->data(SetupPlansIDRole).toInt());
    return ids;
}

int TfrmSetupPensionPlans::VisibleFooterCount() const
{
    int count = 0;
    for (int r = 0; r < FPlanFilter->rowCount(); ++r)
        if (FPlanFilter->index(r, colVisible).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++count;
    return count;
}

void TfrmSetupPensionPlans::SetStateFilter(int aStateID)
{
    static_cast<TSetupPlansStateFilter*>(FPlanFilter)->SetStateID(aStateID);
    lblVisibleCount->setText(QStringLiteral("Visible: %1").arg(VisibleFooterCount()));
}

bool TfrmSetupPensionPlans::PlanStateShown(int aStateID) const
{
    switch (aStateID) {
    case 100:
        return chkShowFederal->isChecked();
    case 0:
        return chkShowPrivate->isChecked();
    case 101:
        return chkShowGeneric->isChecked();
    default:
        for (int r = 0; r < FStateModel->rowCount(); ++r)
            if (FStateModel->item(r, 0)->data(SetupPlansIDRole).toInt() == aStateID)
                return FStateModel->item(r, 0)->checkState() == Qt::Checked;
        return false;
    }
}

void TfrmSetupPensionPlans::LoadDefaultPlanList()
{
    FDefaultListQueued = false;
    const QSignalBlocker block(cbDefaultPlan);
    cbDefaultPlan->clear();
    QList<QPair<QString, int>> items;
    if (chkShowAll->isChecked()) {
        for (int i = 0; i < FPensionAbstracts.Count(); ++i)
            items.append({FPensionAbstracts.Items(i).PlanName, FPensionAbstracts.Items(i).PlanID});
    } else {
        for (int r = 0; r < FPlanModel->rowCount(); ++r) {
            const QStandardItem* check = FPlanModel->item(r, colVisible);
            if (check->checkState() == Qt::Checked || PlanStateShown(check->data(SetupPlansStateRole).toInt()))
                items.append({FPlanModel->item(r, colPlanName)->text(), check->data(SetupPlansIDRole).toInt()});
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& item : items)
        cbDefaultPlan->addItem(item.first, item.second);
    int index = cbDefaultPlan->findData(FDefaultPensionPlanID);
    if (index < 0)
        index = cbDefaultPlan->findData(212);
    if (index < 0 && cbDefaultPlan->count() > 0)
        index = 0;
    cbDefaultPlan->setCurrentIndex(index);
}

void TfrmSetupPensionPlans::UpdateEnabledState()
{
    grpSelectPlans->setEnabled(!chkShowAll->isChecked());
    grdPlans->setColumnHidden(colCategory, !FPensionConfig.ShowPlanCateogryColumn);
}

void TfrmSetupPensionPlans::PlanOrStateEdited(QStandardItem* aItem)
{
    if (FLoading > 0 || aItem->column() != colVisible)
        return;
    lblVisibleCount->setText(QStringLiteral("Visible: %1").arg(VisibleFooterCount()));
    DoSetupDataChanged(scdPensionPlanList);
    // The list is rebuilt once the edit is committed.
    if (!FDefaultListQueued) {
        FDefaultListQueued = true;
        QTimer::singleShot(0, this, &TfrmSetupPensionPlans::LoadDefaultPlanList);
    }
}

void TfrmSetupPensionPlans::SelectPlans(const TPlanSelectRule& aRule)
{
    const TWaitCursor wait;
    const int rows = FPlanModel->rowCount();
    lblStatus->show();
    {
        const QSignalBlocker block(FPlanModel);
        for (int r = 0; r < rows; ++r) {
            QStandardItem* check = FPlanModel->item(r, colVisible);
            const TPensionPlanAbstract* plan = FPensionAbstracts.ByID(check->data(SetupPlansIDRole).toInt());
            if (plan)
                check->setCheckState(aRule(*plan, check->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
            lblStatus->setText(QStringLiteral("%1 of %2").arg(r + 1).arg(rows));
            if ((r + 1) % 10 == 0)
                lblStatus->repaint();
        }
    }
    lblStatus->hide();
    // The model's signals were held back; the view and the footer catch up at once.
    emit FPlanModel->dataChanged(FPlanModel->index(0, colVisible), FPlanModel->index(std::max(0, rows - 1), colVisible));
    lblVisibleCount->setText(QStringLiteral("Visible: %1").arg(VisibleFooterCount()));
    if (FLoading == 0) {
        DoSetupDataChanged(scdPensionPlanList);
        LoadDefaultPlanList();
    }
}

void TfrmSetupPensionPlans::SelectSpecificPlanIDs(const QString& aText)
{
    QList<int> ids;
    for (const QString& part : aText.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id > 0)
            ids.append(id);
    }
    SelectPlans([&ids](const TPensionPlanAbstract& aPlan, bool) { return ids.contains(aPlan.PlanID); });
}

void TfrmSetupPensionPlans::CopyPlanList()
{
    QString text;
    for (int r = 0; r < FPlanModel->rowCount(); ++r)
        text += FPlanModel->item(r, colPlanName)->text() + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
}

void TfrmSetupPensionPlans::LoadSettings()
{
    SetupPlansLoading loading(FLoading);
    const TPensionConfig& c = FPensionConfig;
    chkShowAll->setChecked(c.ShowAllPlans);
    chkShowPrivate->setChecked(c.ShowStateIDs.contains(0));
    chkShowGeneric->setChecked(c.ShowStateIDs.contains(101));
    chkShowFederal->setChecked(c.ShowStateIDs.contains(100));
    actShowCategoryColumn->setChecked(c.ShowPlanCateogryColumn);
    {
        const QSignalBlocker block(FPlanModel);
        for (int r = 0; r < FPlanModel->rowCount(); ++r) {
            QStandardItem* check = FPlanModel->item(r, colVisible);
            check->setCheckState(c.ShowPlanIDS.contains(check->data(SetupPlansIDRole).toInt()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int r = 0; r < FStateModel->rowCount(); ++r) {
        QStandardItem* check = FStateModel->item(r, 0);
        check->setCheckState(c.ShowStateIDs.contains(check->data(SetupPlansIDRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    chkAppendPlanID->setChecked(c.AppendPlanNameWithID);
    LoadPlanGrid();
    FDefaultPensionPlanID = c.DefaultPlanID;
    LoadDefaultPlanList();
    UpdateEnabledState();
}

void TfrmSetupPensionPlans::SaveSettings()
{
    TPensionConfig& c = FPensionConfig;
    const bool showAll = chkShowAll->isChecked();
    QList<int> plans = c.ShowPlanIDS;
    QList<int> states = c.ShowStateIDs;
    if (!showAll) {
        plans = CheckedPlanIDs();
        states = CheckedStateIDs();
        if (chkShowPrivate->isChecked())
            states.append(0);
        if (chkShowFederal->isChecked())
            states.append(100);
        if (chkShowGeneric->isChecked())
            states.append(101);
    }
    const bool changed = showAll != c.ShowAllPlans || IntArraysDiffer(SetupPlansArray(plans), SetupPlansArray(c.ShowPlanIDS))
                         || IntArraysDiffer(SetupPlansArray(states), SetupPlansArray(c.ShowStateIDs));
    if (changed) {
        c.ShowAllPlans = showAll;
        if (!showAll) {
            c.ShowPlanIDS = plans;
            c.ShowStateIDs = states;
        }
        if (dmMasterAssigned())
            dmMaster().UpdatePensionPlanList();
    }
    c.ShowPlanCateogryColumn = actShowCategoryColumn->isChecked();
    c.DefaultPlanID = cbDefaultPlan->currentIndex() >= 0 ? cbDefaultPlan->currentData().toInt() : -1;
    if (chkAppendPlanID->isChecked() != c.AppendPlanNameWithID) {
        c.AppendPlanNameWithID = chkAppendPlanID->isChecked();
        DoSetupDataChanged(scdPensionPlanList);
    }
}
