#include "calculators/socialsecurity/SSCalcScenarios.h"

#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSFormat.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/MemIniFile.h"
#include "model/socialsecurity/SSDescriptions.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPicture>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QSignalBlocker>
#include <map>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

const QString SSScenariosSection = QStringLiteral("TfrmSSCalcScenarios");

// The quick selects of the menu, in its order, with the separators after them.
struct TSSQuickEntry
{
    TSSQuickSelectType Type;
    const char* Caption;
    bool SeparatorAfter;
};
const TSSQuickEntry SSQuickEntries[] = {
    {qstEarliest, "Earliest Start", false},
    {qstEarlyClientLateSpouse, "Earliest Client Start, Latest Spouse Start", false},
    {qstLateClientEarlySpouse, "Latest Client Start, Earliest Spouse Start", false},
    {qstLatest, "Latest Start", true},
    {qstHighest, "Highest Total Income", false},
    {qstLowest, "Lowest Total Income", true},
    {qstHighestReal, "Highest Real Dollar Value", false},
    {qstLowestReal, "Lowest Real Dollar Value", true},
    {qstHighestInvestment, "Highest Investment", false},
    {qstLowestInvestment, "Lowest Investment", true},
    {qstClientSpouseFRA, "Client && Spouse FRA", false},
    {qstClientFRA, "Client FRA", true},
};

bool SSQuickVisible(TSSQuickSelectType aType, const TSocialSecurityData& aData)
{
    switch (aType) {
    case qstEarlyClientLateSpouse:
    case qstLateClientEarlySpouse:
    case qstClientSpouseFRA: return aData.IncludeSpouse();
    case qstClientFRA: return !aData.IncludeSpouse();
    case qstHighestReal:
    case qstLowestReal: return aData.CalcAnalysis == sscaTimeValueMoney;
    case qstHighestInvestment:
    case qstLowestInvestment: return aData.CalcAnalysis == sscaLumpSumInvestment;
    default: return true;
    }
}

QPushButton* SSToggle(const QString& aCaption, const QString& aName, QWidget* aParent)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    b->setCheckable(true);
    return b;
}

} // namespace

// ---------------------------------------------------------------- list model

TSSScenarioListModel::TSSScenarioListModel(TSSCalcsAsync* aCalcs, QObject* aParent) : QAbstractTableModel(aParent), FCalcs(aCalcs) {}

void TSSScenarioListModel::Reload()
{
    beginResetModel();
    const TSSGenScenarios& list = FCalcs->GeneratedScenarios();
    FChecked.clear();
    const int count = list.Count();
    // A row not built yet has no ID: it is not a saved one.
    for (int i = 0; i < count; ++i) {
        const TSSScenario* s = list.Built(i);
        FChecked << (s && s->ID >= 0);
    }
    FClientActions = QList<QString>(count);
    FSpouseActions = QList<QString>(count);
    FActionsMade = QList<bool>(count, false);
    endResetModel();
}

const QString& TSSScenarioListModel::ActionTexts(int aRow, TClientSpouse aCS) const
{
    if (!FActionsMade[aRow]) {
        const TSSScenario& s = FCalcs->GeneratedScenarios().Items(aRow);
        FClientActions[aRow] = TSSDescriptionShort::GetActionsDescription(s.Client().Actions());
        FSpouseActions[aRow] = s.HasSpouse() ? TSSDescriptionShort::GetActionsDescription(s.Spouse().Actions()) : QString();
        FActionsMade[aRow] = true;
    }
    return aCS == csClient ? FClientActions[aRow] : FSpouseActions[aRow];
}

int TSSScenarioListModel::rowCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : FChecked.size(); }

QVariant TSSScenarioListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const char* const captions[] = {"ID", "Index", "Compare", "Client Actions", "Spouse Actions", "Lifetime Income",
                                           "Time Value of Money", "Lump Sum Investment", "Income Start Date", "Client Age",
                                           "Spouse Age", "Strategy"};
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < colCount)
        return QString::fromLatin1(captions[aSection]);
    return {};
}

Qt::ItemFlags TSSScenarioListModel::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (aIndex.column() == colCompare)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TSSScenarioListModel::data(const QModelIndex& aIndex, int aRole) const
{
    const int row = aIndex.row();
    const TSSGenScenarios& list = FCalcs->GeneratedScenarios();
    if (!aIndex.isValid() || row >= list.Count() || row >= FChecked.size())
        return {};
    const bool sortKey = aRole == Qt::UserRole;
    if (aRole == Qt::CheckStateRole && aIndex.column() == colCompare)
        return FChecked[row] ? Qt::Checked : Qt::Unchecked;
    if (aRole == Qt::TextAlignmentRole) {
        switch (aIndex.column()) {
        case colLifetimeIncome:
        case colTimeValue:
        case colLumpSum: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
        }
    }
    if (aRole != Qt::DisplayRole && !sortKey)
        return {};
    // A record's figures are its scenario's: the scenario is built for the other columns only.
    if (list.FromRecords() && !list.Built(row)) {
        const TSSClaimRecord& r = list.Record(row);
        switch (aIndex.column()) {
        case colID: return {};
        case colIndex: return row;
        case colCompare: return sortKey ? QVariant(FChecked[row]) : QVariant();
        case colLifetimeIncome: return sortKey ? QVariant(r.Lifetime) : QVariant(SSFormat::Money0(r.Lifetime));
        case colTimeValue:
        case colLumpSum: return sortKey ? QVariant(r.TimeValue) : QVariant(SSFormat::Money0(r.TimeValue));
        case colIncomeStartDate:
            if (r.StartsKnown) {
                const TDateTime start = std::min(r.ClientStart, r.SpouseStart);
                return sortKey ? QVariant(start) : QVariant(SSFormat::MonthYear(start));
            }
            break;
        // The search's pairs file own, spousal and survivor claims only.
        case colStrategy: return QStringLiteral("Traditional");
        default: break;
        }
    }
    if (aIndex.column() == colClientActions)
        return ActionTexts(row, csClient);
    if (aIndex.column() == colSpouseActions)
        return ActionTexts(row, csSpouse);
    TSSScenario& s = list.Items(row);
    switch (aIndex.column()) {
    case colID: return s.ID >= 0 ? QVariant(s.ID) : QVariant();
    case colIndex: return row;
    case colCompare: return sortKey ? QVariant(FChecked[row]) : QVariant();
    case colLifetimeIncome: return sortKey ? QVariant(s.LifetimeIncome()) : QVariant(SSFormat::Money0(s.LifetimeIncome()));
    case colTimeValue:
    case colLumpSum: return sortKey ? QVariant(s.TimeValueOfMoney()) : QVariant(SSFormat::Money0(s.TimeValueOfMoney()));
    case colIncomeStartDate: return sortKey ? QVariant(s.IncomeStartDate()) : QVariant(SSFormat::MonthYear(s.IncomeStartDate()));
    case colClientAge: return static_cast<int>(s.Client().IncomeStartAge());
    case colSpouseAge: return s.HasSpouse() ? QVariant(static_cast<int>(s.Spouse().IncomeStartAge())) : QVariant();
    case colStrategy: return s.Category();
    }
    return {};
}

bool TSSScenarioListModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (aRole != Qt::CheckStateRole || aIndex.column() != colCompare || aIndex.row() >= FChecked.size())
        return false;
    const bool checked = aValue.toInt() == Qt::Checked;
    const int row = aIndex.row();
    if (checked == FChecked[row])
        return false;
    if (checked && OnCanCheck && !OnCanCheck(row))
        return false;
    SetChecked(row, checked);
    if (OnCompareChanged)
        OnCompareChanged(row);
    return true;
}

void TSSScenarioListModel::SetChecked(int aRow, bool aValue)
{
    if (aRow < 0 || aRow >= FChecked.size() || FChecked[aRow] == aValue)
        return;
    FChecked[aRow] = aValue;
    const QModelIndex at = index(aRow, colCompare);
    emit dataChanged(index(aRow, colID), at);
}

std::optional<double> TSSScenarioListModel::MoneyKey(int aRow, int aColumn) const
{
    const TSSGenScenarios& list = FCalcs->GeneratedScenarios();
    if (aRow < 0 || aRow >= list.Count())
        return std::nullopt;
    const bool lifetime = aColumn == colLifetimeIncome;
    if (!lifetime && aColumn != colTimeValue && aColumn != colLumpSum)
        return std::nullopt;
    if (list.FromRecords() && !list.Built(aRow)) {
        const TSSClaimRecord& r = list.Record(aRow);
        return lifetime ? r.Lifetime : r.TimeValue;
    }
    TSSScenario& s = list.Items(aRow);
    return lifetime ? s.LifetimeIncome() : s.TimeValueOfMoney();
}

bool TSSScenarioSortModel::lessThan(const QModelIndex& aLeft, const QModelIndex& aRight) const
{
    if (const auto* list = qobject_cast<const TSSScenarioListModel*>(sourceModel())) {
        const std::optional<double> left = list->MoneyKey(aLeft.row(), aLeft.column());
        const std::optional<double> right = list->MoneyKey(aRight.row(), aRight.column());
        if (left && right)
            return *left < *right;
    }
    return QSortFilterProxyModel::lessThan(aLeft, aRight);
}

int TSSScenarioListModel::CheckedCount() const { return static_cast<int>(std::count(FChecked.begin(), FChecked.end(), true)); }

// ---------------------------------------------------------------- monthly grid

TframeScenarioGrid::TframeScenarioGrid(QWidget* aOwner) : QWidget(aOwner)
{
    setObjectName(QStringLiteral("TframeScenarioGrid"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FGrid = new QTableWidget(0, 5, this);
    FGrid->setObjectName(QStringLiteral("grdIncomes"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FFooter = new QLabel(this);
    FFooter->setObjectName(QStringLiteral("lblFooter"));
    FFooter->setAlignment(Qt::AlignRight);
    v->addWidget(FGrid, 1);
    v->addWidget(FFooter);
}

void TframeScenarioGrid::UpdateControls(const TSSScenario* aScenario, const TSocialSecurityData* aData)
{
    FGrid->setRowCount(0);
    FSums[0] = FSums[1] = 0;
    FFooter->clear();
    if (!aScenario || !aData)
        return;
    const bool spouse = aScenario->HasSpouse();
    const TSSMonthlyIncomes& ci = aScenario->Client().Incomes();
    if (ci.Count() == 0 || (spouse && aScenario->Spouse().Incomes().Count() == 0))
        return;
    const QString client = aData->Client().FirstName();
    const QString spouseName = aData->Spouse().FirstName();
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Date"), client + QStringLiteral(" Age"), client + QStringLiteral(" Monthly Income"),
                                      spouseName + QStringLiteral(" Age"), spouseName + QStringLiteral(" Monthly Income")});
    FGrid->setColumnHidden(3, !spouse);
    FGrid->setColumnHidden(4, !spouse);
    TDateTime start = ci.Items(0).Date();
    TDateTime end = ci.Items(ci.Count() - 1).Date();
    if (spouse) {
        const TSSMonthlyIncomes& si = aScenario->Spouse().Incomes();
        start = std::min(start, si.Items(0).Date());
        end = std::max(end, si.Items(si.Count() - 1).Date());
    }
    const int rows = MonthDiff(start, end) + 1;
    FGrid->setRowCount(rows);
    int pointer[2] = {-1, -1};
    TDateTime d = start;
    for (int r = 0; r < rows; ++r) {
        FGrid->setItem(r, 0, new QTableWidgetItem(SSFormat::MonthYear(d)));
        for (TClientSpouse cs : {csClient, csSpouse}) {
            if (cs == csSpouse && !spouse)
                continue;
            const TSSMonthlyIncomes& incomes = aScenario->GetPerson(cs).Incomes();
            int& p = pointer[cs];
            if (p < 0 && DateTime::YearOf(d) == incomes.Items(0).Year() && DateTime::MonthOf(d) == incomes.Items(0).Month())
                p = 0;
            else if (p >= 0)
                ++p;
            const int col = cs == csClient ? 1 : 3;
            if (p >= 0 && p < incomes.Count()) {
                const TSSMonthlyIncome& m = incomes.Items(p);
                FGrid->setItem(r, col, new QTableWidgetItem(SSFormat::ShortYearsMonths(m.Age())));
                if (m.Income() >= 0) {
                    auto* cell = new QTableWidgetItem(SSFormat::Money0(m.Income()));
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    FGrid->setItem(r, col + 1, cell);
                    FSums[cs] += m.Income();
                }
            }
        }
        d = FirstDayOfNextMonth(d);
    }
    QString footer = client + QStringLiteral(": ") + SSFormat::Money0(FSums[csClient]);
    if (spouse)
        footer += QStringLiteral("    ") + spouseName + QStringLiteral(": ") + SSFormat::Money0(FSums[csSpouse]);
    FFooter->setText(footer);
}

// ---------------------------------------------------------------- page

namespace {

// A group row shows its caption, then the count of its scenarios and, on a
// wide enough list, the range of their lifetime incomes, each at its own stop.
class TSSGroupRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        if (aIndex.parent().isValid() || aIndex.column() != 0) {
            QStyledItemDelegate::paint(aPainter, aOption, aIndex);
            return;
        }
        QStyleOptionViewItem opt = aOption;
        initStyleOption(&opt, aIndex);
        const QString caption = opt.text;
        opt.text.clear();
        const QWidget* view = opt.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, aPainter, view);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
        const int width = view ? view->width() : text.width();
        const int stop = width > 450 ? int(0.26 * width) : int(0.4 * width);
        aPainter->save();
        aPainter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        QString group = caption;
        group.replace(QStringLiteral(" :"), QStringLiteral(":"));
        aPainter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, group);
        aPainter->drawText(text.adjusted(stop, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, aIndex.data(SSGroupCountRole).toString());
        if (width > 450)
            aPainter->drawText(text.adjusted(2 * stop, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                               aIndex.data(SSGroupRangeRole).toString());
        aPainter->restore();
    }
};

} // namespace

TfrmSSCalcScenarios::TfrmSSCalcScenarios(QWidget* aOwner, const TSSPageContext& aContext)
    : TfrmBaseSS(&Class(), aOwner, aContext)
{
    FLoading = true;
    OnWarning = [this](const QString& aText) { QMessageBox::warning(this, windowTitle(), aText, QMessageBox::Ok); };
    BuildPage();
    RestorePageSettings();
    setProperty("HelpContext", 79300);
    FLoading = false;
}

TfrmSSCalcScenarios::~TfrmSSCalcScenarios()
{
    tmrCalculating->stop();
    SavePageSettings();
}

const TSSPageClassInfo& TfrmSSCalcScenarios::Class()
{
    static const TSSPageClassInfo info{
        QStringLiteral("TfrmSSCalcScenarios"), 100, [](const TSocialSecurityData&) { return QStringLiteral("Select Scenarios"); },
        [](QWidget* aOwner, const TSSPageContext& aContext) -> TfrmBaseSS* { return new TfrmSSCalcScenarios(aOwner, aContext); }};
    return info;
}

QString TfrmSSCalcScenarios::LimitWarning()
{
    return QStringLiteral("Only %1 scenarios can be selected for comparison.").arg(MaxCompare);
}

void TfrmSSCalcScenarios::BuildPage()
{
    auto* main = new QVBoxLayout(MainArea());
    main->setContentsMargins(4, 4, 4, 4);

    FProgressArea = new QWidget(MainArea());
    FProgressArea->setObjectName(QStringLiteral("lcProgress"));
    auto* pv = new QVBoxLayout(FProgressArea);
    FProgressCaption = new QLabel(FProgressArea);
    FProgressCaption->setObjectName(QStringLiteral("lblProgress"));
    FProgressBar = new QProgressBar(FProgressArea);
    FProgressBar->setObjectName(QStringLiteral("pbCalculating"));
    FBestSoFar = new QLabel(FProgressArea);
    FBestSoFar->setObjectName(QStringLiteral("lblBestSoFar"));
    FCancel = new QPushButton(QStringLiteral("Cancel"), FProgressArea);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* prow = new QHBoxLayout;
    prow->addWidget(FProgressBar, 1);
    prow->addWidget(FCancel);
    pv->addWidget(FProgressCaption);
    pv->addLayout(prow);
    pv->addWidget(FBestSoFar);
    pv->addStretch(1);
    main->addWidget(FProgressArea);
    FProgressArea->hide();
    connect(FCancel, &QPushButton::clicked, this, [this] {
        tmrCalculating->stop();
        FCalcs->StopCalculations();
        ShowProgress(false);
        LoadScenarios();
        ShowError(QStringLiteral("The calculation of the scenarios was stopped. Open this page again to start it anew."));
    });

    FResults = new QSplitter(Qt::Horizontal, MainArea());
    FResults->setObjectName(QStringLiteral("lcResults"));
    auto* splitter = static_cast<QSplitter*>(FResults);
    auto* left = new QWidget(splitter);
    left->setMinimumWidth(400);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* all = new QGroupBox(left);
    all->setObjectName(QStringLiteral("lgAllScenarios"));
    auto* av = new QVBoxLayout(all);
    FAllCaption = new QLabel(QStringLiteral("All Scenarios"), all);
    FAllCaption->setObjectName(QStringLiteral("lblAllScenarios"));
    QFont bold = FAllCaption->font();
    bold.setBold(true);
    FAllCaption->setFont(bold);
    auto* tools = new QHBoxLayout;
    FGroupBy = new QComboBox(all);
    FGroupBy->setObjectName(QStringLiteral("cmbGroupBy"));
    FGroupBy->addItem(QStringLiteral("None"), 0);
    FQuickSelect = new QToolButton(all);
    FQuickSelect->setObjectName(QStringLiteral("btnQuickSelect"));
    FQuickSelect->setText(QStringLiteral("Quick Select"));
    FQuickSelect->setPopupMode(QToolButton::InstantPopup);
    FQuickMenu = new QMenu(FQuickSelect);
    auto* captionAction = FQuickMenu->addAction(QString());
    captionAction->setEnabled(false);
    FQuickMenu->addSeparator();
    for (const TSSQuickEntry& e : SSQuickEntries) {
        QAction* a = FQuickMenu->addAction(QString::fromLatin1(e.Caption));
        a->setCheckable(true);
        a->setData(int(e.Type));
        FQuickActions << a;
        connect(a, &QAction::triggered, this, [this, type = e.Type](bool aChecked) {
            TSSQuickSelectBase* q = FCalcs->QuickSelectManager().GetQuickSelectByType(type);
            if (q && q->Tag >= 0 && q->Tag < FList->rowCount())
                SetCompare(q->Tag, aChecked);
            UpdateQuickSelectMenu();
        });
        if (e.SeparatorAfter)
            FQuickMenu->addSeparator();
    }
    FClearAll = FQuickMenu->addAction(QStringLiteral("Clear All"));
    connect(FClearAll, &QAction::triggered, this, [this] { ClearComparisons(); });
    connect(FQuickMenu, &QMenu::aboutToShow, this, [this] { UpdateQuickSelectMenu(); });
    FQuickMenu->setProperty("caption", QVariant::fromValue<QObject*>(captionAction));
    FQuickSelect->setMenu(FQuickMenu);
    tools->addWidget(new QLabel(QStringLiteral("Group By"), all));
    tools->addWidget(FGroupBy);
    tools->addStretch(1);
    tools->addWidget(FQuickSelect);
    av->addWidget(FAllCaption);
    av->addLayout(tools);
    FList = new TSSScenarioListModel(FCalcs, this);
    FSorted = new TSSScenarioSortModel(this);
    FSorted->setSourceModel(FList);
    FSorted->setSortRole(Qt::UserRole);
    FListView = new QTableView(all);
    FListView->setObjectName(QStringLiteral("gtvScenarios"));
    FListView->setModel(FSorted);
    FListView->setSortingEnabled(true);
    FListView->sortByColumn(TSSScenarioListModel::colLifetimeIncome, Qt::DescendingOrder);
    FListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FListView->verticalHeader()->hide();
    FListView->verticalHeader()->setDefaultSectionSize(FListView->fontMetrics().height() + 6);
    FListView->horizontalHeader()->setStretchLastSection(true);
    // Columns fit the rows in view: a row further down is built when it is shown.
    FListView->horizontalHeader()->setResizeContentsPrecision(0);
    av->addWidget(FListView, 1);
    FGroupView = new QTreeWidget(all);
    FGroupView->setObjectName(QStringLiteral("gtvScenarioGroups"));
    FGroupView->setUniformRowHeights(true);
    FGroupView->setItemDelegate(new TSSGroupRowDelegate(FGroupView));
    FGroupView->header()->hide();
    FGroupView->hide();
    av->addWidget(FGroupView, 1);
    lv->addWidget(all, 3);
    connect(FGroupBy, &QComboBox::currentIndexChanged, this, [this] { ApplyGrouping(); });
    // The column headers show only while a group is open.
    connect(FGroupView, &QTreeWidget::itemExpanded, this, [this] {
        ++FExpandedCount;
        FGroupView->header()->show();
    });
    connect(FGroupView, &QTreeWidget::itemCollapsed, this, [this] {
        FExpandedCount = std::max(0, FExpandedCount - 1);
        FGroupView->header()->setVisible(FExpandedCount > 0);
    });
    connect(FGroupView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (FUpdatingGroups == 0 && aItem && aItem->parent()) {
            const int row = aItem->data(0, Qt::UserRole).toInt();
            FListView->setCurrentIndex(FSorted->mapFromSource(FList->index(row, TSSScenarioListModel::colLifetimeIncome)));
        }
    });
    connect(FGroupView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        if (FUpdatingGroups > 0 || !aItem->parent() || !(aItem->flags() & Qt::ItemIsUserCheckable))
            return;
        const int row = aItem->data(0, Qt::UserRole).toInt();
        FList->setData(FList->index(row, TSSScenarioListModel::colCompare), aItem->checkState(aColumn), Qt::CheckStateRole);
        // A refused pick (the limit) puts the box back.
        SyncGroupChecks();
    });
    connect(FList, &QAbstractItemModel::dataChanged, this, [this] { SyncGroupChecks(); });
    FList->OnCanCheck = [this](int) {
        if (FList->CheckedCount() < MaxCompare)
            return true;
        OnWarning(LimitWarning());
        return false;
    };
    FList->OnCompareChanged = [this](int aRow) {
        SelectionChanged();
        ToggleScenario(aRow);
    };
    connect(FListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& aCurrent) {
        const int row = FSorted->mapToSource(aCurrent).row();
        const TSSGenScenarios& list = FCalcs->GeneratedScenarios();
        DisplayScenario(row >= 0 && row < list.Count() ? &list.Items(row) : nullptr);
    });

    auto* errors = new QGroupBox(QStringLiteral("Calculation Errors"), left);
    errors->setObjectName(QStringLiteral("lgCalcErrors"));
    FErrorsGroup = errors;
    auto* ev = new QVBoxLayout(errors);
    FErrorLabel = new QLabel(errors);
    FErrorLabel->setObjectName(QStringLiteral("lblCalcErrors"));
    FErrorLabel->setWordWrap(true);
    ev->addWidget(FErrorLabel);
    errors->hide();
    lv->addWidget(errors);

    auto* compare = new QGroupBox(left);
    compare->setObjectName(QStringLiteral("lgCompare"));
    auto* cv = new QVBoxLayout(compare);
    FCompareCaption = new QLabel(compare);
    FCompareCaption->setObjectName(QStringLiteral("lblCompare"));
    FCompareCaption->setFont(bold);
    auto* hint = new QLabel(QStringLiteral("Scenarios listed here will be available for comparison in the Scenario Compare tab."), compare);
    hint->setWordWrap(true);
    FClear = new QPushButton(QStringLiteral("Clear"), compare);
    FClear->setObjectName(QStringLiteral("btnClear"));
    connect(FClear, &QPushButton::clicked, this, [this] { ClearComparisons(); });
    auto* hrow = new QHBoxLayout;
    hrow->addWidget(hint, 1);
    hrow->addWidget(FClear);
    FCompare = new QTableWidget(0, 9, compare);
    FCompare->setObjectName(QStringLiteral("gtvCompareScenarios"));
    FCompare->setHorizontalHeaderLabels({QStringLiteral("Index"), QStringLiteral("Compare"), QStringLiteral("Description"),
                                         QStringLiteral("Client Actions"), QStringLiteral("Spouse Actions"),
                                         QStringLiteral("Lifetime Income"), QStringLiteral("Time Value of Money"),
                                         QStringLiteral("Lump Sum Investment"), QStringLiteral("Income Start Date")});
    FCompare->setColumnHidden(0, true);
    FCompare->verticalHeader()->hide();
    FCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCompare->horizontalHeader()->setStretchLastSection(true);
    FCompare->setMinimumHeight(FCompare->horizontalHeader()->sizeHint().height() + 5 * (FCompare->fontMetrics().height() + 8));
    connect(FCompare, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* aItem) {
        if (FUpdatingCompare == 0 && aItem->column() == 1)
            CompareRowChanged(aItem->row());
    });
    cv->addWidget(FCompareCaption);
    cv->addLayout(hrow);
    cv->addWidget(FCompare);
    lv->addWidget(compare, 2);

    auto* right = new QWidget(splitter);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* descrip = new QGroupBox(right);
    descrip->setObjectName(QStringLiteral("lgScenarioDescription"));
    auto* dv = new QVBoxLayout(descrip);
    FDescripCaption = new QLabel(QStringLiteral("Scenario Description"), descrip);
    FDescripCaption->setObjectName(QStringLiteral("lblDescripCaption"));
    FDescripCaption->setFont(bold);
    FDescrip = new QLabel(descrip);
    FDescrip->setObjectName(QStringLiteral("lblDescription"));
    FDescrip->setWordWrap(true);
    dv->addWidget(FDescripCaption);
    dv->addWidget(FDescrip);
    rv->addWidget(descrip);
    FDisplayTabs = new QTabWidget(right);
    FDisplayTabs->setObjectName(QStringLiteral("lgDisplayTabs"));
    FChart = new QCustomPlot(FDisplayTabs);
    FChart->setObjectName(QStringLiteral("chrtScenario"));
    TChartConfig::ConfigChart(*FChart);
    FDisplayTabs->addTab(FChart, QStringLiteral("Chart"));
    FDetailGrid = new TframeScenarioGrid(FDisplayTabs);
    FDisplayTabs->addTab(FDetailGrid, QStringLiteral("Grid"));
    rv->addWidget(FDisplayTabs, 1);
    auto* footer = new QLabel(QStringLiteral("The values in the chart and grid above reflect income with COLA adjustments applied."), right);
    footer->setWordWrap(true);
    rv->addWidget(footer);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    main->addWidget(FResults, 1);

    FdpnlDisplayOptions = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Display Options"));
    auto* chartBox = new QGroupBox(QStringLiteral("Chart"), FdpnlDisplayOptions);
    auto* cbv = new QVBoxLayout(chartBox);
    cbv->addWidget(new QLabel(QStringLiteral("Time - Horizontal Axis"), chartBox));
    FAxisAge = SSToggle(QStringLiteral("Client/Spouse Age"), QStringLiteral("btnHorzAxisAge"), chartBox);
    FAxisYear = SSToggle(QStringLiteral("Calendar Year"), QStringLiteral("btnHorzAxisCalendarYear"), chartBox);
    cbv->addWidget(FAxisAge);
    cbv->addWidget(FAxisYear);
    cbv->addWidget(new QLabel(QStringLiteral("Income - Vertical Axis"), chartBox));
    FAxisAverage = SSToggle(QStringLiteral("Average Monthly Income"), QStringLiteral("btnVertAxisAvgMonthly"), chartBox);
    FAxisAnnual = SSToggle(QStringLiteral("Annual Income"), QStringLiteral("btnVertAxisAnnualIncome"), chartBox);
    cbv->addWidget(FAxisAverage);
    cbv->addWidget(FAxisAnnual);
    auto* horz = new QButtonGroup(this);
    horz->addButton(FAxisAge, batAges);
    horz->addButton(FAxisYear, batCalendarYear);
    auto* vert = new QButtonGroup(this);
    vert->addButton(FAxisAverage, sslatAverage);
    vert->addButton(FAxisAnnual, sslatAnnual);
    connect(horz, &QButtonGroup::idClicked, this, [this](int aID) {
        if (static_cast<TBottomAxisType>(aID) != FChartHorzAxis) {
            FChartHorzAxis = static_cast<TBottomAxisType>(aID);
            DrawScenarioChart(FActiveScenario);
        }
    });
    connect(vert, &QButtonGroup::idClicked, this, [this](int aID) {
        if (static_cast<TSSLeftAxisType>(aID) != FChartVertAxis) {
            FChartVertAxis = static_cast<TSSLeftAxisType>(aID);
            DrawScenarioChart(FActiveScenario);
        }
    });
    FdpnlDisplayOptions->Content()->addWidget(chartBox);
    auto* columns = new QGroupBox(QStringLiteral("Scenarios - Visible Columns"), FdpnlDisplayOptions);
    auto* colv = new QVBoxLayout(columns);
    FShowStartDate = new QCheckBox(QStringLiteral("Income Start Date"), columns);
    FShowStartDate->setObjectName(QStringLiteral("chkIncomeStartDate"));
    FShowActions = new QCheckBox(QStringLiteral("Scenario Actions"), columns);
    FShowActions->setObjectName(QStringLiteral("chkScenarioActions"));
    colv->addWidget(FShowStartDate);
    colv->addWidget(FShowActions);
    for (QCheckBox* c : {FShowStartDate, FShowActions})
        connect(c, &QCheckBox::clicked, this, [this] { UpdateColumnVisibility(); });
    FdpnlDisplayOptions->Content()->addWidget(columns);
    FdpnlInstantSelect = CreateDockPanel(QStringLiteral("dpnlInstantSelect"), QStringLiteral("Instant Select Scenarios"));

    tmrCalculating = new QTimer(this);
    tmrCalculating->setSingleShot(true);
    tmrCalculating->setInterval(25);
    connect(tmrCalculating, &QTimer::timeout, this, [this] { TimerTick(); });
}

bool TfrmSSCalcScenarios::GetPageEnabled() const { return !FData->GetHasErrors(); }

void TfrmSSCalcScenarios::RestorePageSettings()
{
    const TMemIniFile& ini = Config().INIFile();
    FShowStartDate->setChecked(ini.ReadBool(SSScenariosSection, QStringLiteral("GrdIncomeStartDate"), true));
    FShowActions->setChecked(ini.ReadBool(SSScenariosSection, QStringLiteral("GrdShortDescrip"), false));
    FChartVertAxis = ini.ReadInteger(SSScenariosSection, QStringLiteral("ChrtVert"), 0) == 1 ? sslatAnnual : sslatAverage;
    FChartHorzAxis = ini.ReadInteger(SSScenariosSection, QStringLiteral("ChrtHorz"), 0) == 1 ? batCalendarYear : batAges;
    FDisplayTabs->setCurrentIndex(std::clamp(ini.ReadInteger(SSScenariosSection, QStringLiteral("ActiveTab"), 0), 0, 1));
    FInstantSelects.clear();
    const QStringList items = ini.ReadString(SSScenariosSection, QStringLiteral("InstantSelects"), QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        bool ok = false;
        const int type = item.trimmed().toInt(&ok);
        if (ok && !FInstantSelects.contains(type))
            FInstantSelects << type;
    }
    (FChartHorzAxis == batAges ? FAxisAge : FAxisYear)->setChecked(true);
    (FChartVertAxis == sslatAverage ? FAxisAverage : FAxisAnnual)->setChecked(true);
    const int width = ini.ReadInteger(SSScenariosSection, QStringLiteral("ScenarioPanelWidth"), 0);
    if (width > 0)
        static_cast<QSplitter*>(FResults)->setSizes({width, std::max(400, 1200 - width)});
}

void TfrmSSCalcScenarios::SavePageSettings()
{
    TMemIniFile& ini = Config().INIFile();
    ini.WriteBool(SSScenariosSection, QStringLiteral("GrdIncomeStartDate"), FShowStartDate->isChecked());
    ini.WriteBool(SSScenariosSection, QStringLiteral("GrdShortDescrip"), FShowActions->isChecked());
    ini.WriteInteger(SSScenariosSection, QStringLiteral("ChrtVert"), int(FChartVertAxis));
    ini.WriteInteger(SSScenariosSection, QStringLiteral("ChrtHorz"), int(FChartHorzAxis));
    ini.WriteInteger(SSScenariosSection, QStringLiteral("ActiveTab"), FDisplayTabs->currentIndex());
    QStringList items;
    for (int t : FInstantSelects)
        items << QString::number(t);
    ini.WriteString(SSScenariosSection, QStringLiteral("InstantSelects"), items.join(QLatin1Char(',')));
    const QList<int> sizes = static_cast<QSplitter*>(FResults)->sizes();
    if (!sizes.isEmpty() && sizes[0] > 0)
        ini.WriteInteger(SSScenariosSection, QStringLiteral("ScenarioPanelWidth"), sizes[0]);
}

void TfrmSSCalcScenarios::LoadClient(TMemIniFile&)
{
    qDeleteAll(FInstantBoxes);
    FInstantBoxes.clear();
    const TSSQuickSelects& selects = FCalcs->QuickSelectManager().QuickSelects();
    auto* note = FdpnlInstantSelect->findChild<QLabel*>(QStringLiteral("lblInstantNote"));
    if (!note) {
        auto* group = new QGroupBox(QStringLiteral("Default Comparison Scenarios"), FdpnlInstantSelect);
        group->setObjectName(QStringLiteral("lgInstantSelects"));
        auto* gv = new QVBoxLayout(group);
        note = new QLabel(QStringLiteral("Check the Quick Select types that will automatically get added to Scenarios to Compare"), group);
        note->setObjectName(QStringLiteral("lblInstantNote"));
        note->setWordWrap(true);
        gv->addWidget(note);
        FdpnlInstantSelect->Content()->addWidget(group);
    }
    auto* layout = static_cast<QVBoxLayout*>(note->parentWidget()->layout());
    for (int i = 0; i < selects.Count(); ++i) {
        const TSSQuickSelectType type = selects.Items(i).SelectType();
        QString caption = selects.Items(i).TagName();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* box = new QCheckBox(caption, note->parentWidget());
        box->setProperty("QuickSelectType", int(type));
        box->setChecked(FInstantSelects.contains(int(type)));
        connect(box, &QCheckBox::toggled, this, [this, type](bool aOn) {
            if (aOn && !FInstantSelects.contains(int(type)))
                FInstantSelects << int(type);
            else if (!aOn)
                FInstantSelects.removeAll(int(type));
        });
        layout->addWidget(box);
        FInstantBoxes << box;
    }
    UpdateInstantSelectEnables();
}

QCheckBox* TfrmSSCalcScenarios::InstantSelectBox(TSSQuickSelectType aType) const
{
    for (QCheckBox* b : FInstantBoxes)
        if (b->property("QuickSelectType").toInt() == int(aType))
            return b;
    return nullptr;
}

QAction* TfrmSSCalcScenarios::QuickSelectAction(TSSQuickSelectType aType) const
{
    for (QAction* a : FQuickActions)
        if (a->data().toInt() == int(aType))
            return a;
    return nullptr;
}

void TfrmSSCalcScenarios::UpdateInstantSelectEnables()
{
    for (QCheckBox* box : FInstantBoxes) {
        const auto type = static_cast<TSSQuickSelectType>(box->property("QuickSelectType").toInt());
        const TSSQuickSelectBase* q = FCalcs->QuickSelectManager().GetQuickSelectByType(type);
        bool enabled = true;
        if (type == qstHighestReal || type == qstLowestReal)
            enabled = FData->CalcAnalysis == sscaTimeValueMoney;
        else if (type == qstHighestInvestment || type == qstLowestInvestment)
            enabled = FData->CalcAnalysis == sscaLumpSumInvestment;
        else if (q)
            enabled = !(q->RequiresSpouse() && !FData->IncludeSpouse()) && !(!q->AllowsSpouse() && FData->IncludeSpouse());
        box->setEnabled(enabled);
    }
}

void TfrmSSCalcScenarios::ActivatePage()
{
    if (!FCalcs->Calculating() && FFlagCalcsChanged) {
        FCalcs->Calculate();
        if (FCalcs->Calculating()) {
            FProgressCaption->setText(QStringLiteral("Generating scenarios..."));
            FBestSoFar->clear();
            ShowProgress(true);
            FProgressBar->setRange(0, 0);
            tmrCalculating->start();
        }
    } else if (FCalcs->Calculating() && !tmrCalculating->isActive()) {
        ShowProgress(true);
        tmrCalculating->start();
    }
    UpdateInstantSelectEnables();
}

void TfrmSSCalcScenarios::DeactivatePage()
{
    if (!FCalcs->Calculating())
        SaveScenarioSelection();
}

void TfrmSSCalcScenarios::FlagCalcChanged()
{
    FFlagCalcsChanged = true;
    tmrCalculating->stop();
}

bool TfrmSSCalcScenarios::ShowingProgress() const { return !FProgressArea->isHidden(); }
bool TfrmSSCalcScenarios::Polling() const { return tmrCalculating->isActive(); }
QString TfrmSSCalcScenarios::ProgressCaption() const { return FProgressCaption->text(); }
QString TfrmSSCalcScenarios::ErrorText() const { return FErrorsGroup->isHidden() ? QString() : FErrorLabel->text(); }
QString TfrmSSCalcScenarios::AllScenariosCaption() const { return FAllCaption->text(); }
QString TfrmSSCalcScenarios::CompareCaption() const { return FCompareCaption->text(); }

void TfrmSSCalcScenarios::ShowProgress(bool aShow)
{
    FProgressArea->setVisible(aShow);
    FResults->setVisible(!aShow);
    FdpnlDisplayOptions->setEnabled(!aShow);
}

void TfrmSSCalcScenarios::TimerTick()
{
    tmrCalculating->stop();
    if (!FCalcs->Calculating()) {
        DoneCalculating();
        return;
    }
    UpdateProgress();
    tmrCalculating->start();
}

void TfrmSSCalcScenarios::UpdateProgress()
{
    const int n = FCalcs->ScenarioCount();
    if (FCalcs->CalcState == csGenerating && FCalcs->Data().ScenarioFreq != sfQuick) {
        FProgressCaption->setText(QStringLiteral("Generating %1 Scenarios...").arg(SSFormat::Number0(n)));
    } else {
        FProgressCaption->setText(QStringLiteral("Calculating %1 Scenarios...").arg(SSFormat::Number0(n)));
        if (FCalcs->GeneratedScenarios().Count() > 0 || FCalcs->Data().ScenarioFreq == sfQuick) {
            FProgressBar->setRange(0, 100);
            FProgressBar->setValue(FCalcs->CalculatingPercent());
        }
    }
    const double best = FCalcs->BestLifetimeIncomeSoFar();
    if (best > 0)
        FBestSoFar->setText(QStringLiteral("Highest lifetime income so far: %1").arg(SSFormat::Money0(best)));
}

void TfrmSSCalcScenarios::DoneCalculating()
{
    LoadScenarios();
    ShowProgress(false);
    if (!FCalcs->LastMessage().isEmpty())
        ShowError(FCalcs->LastMessage());
}

void TfrmSSCalcScenarios::ShowError(const QString& aText)
{
    FErrorLabel->setText(aText);
    FErrorsGroup->setVisible(!aText.isEmpty());
}

void TfrmSSCalcScenarios::LoadScenarios()
{
    FActiveScenario = nullptr;
    if (FCalcs->RanOutOfMemory()) {
        FCalcs->GeneratedScenarios().Clear();
        FList->Reload();
        ++FUpdatingCompare;
        FCompare->setRowCount(0);
        --FUpdatingCompare;
        DisplayScenario(nullptr);
        ShowError(QStringLiteral("Ran out of memory, try generating fewer scenarios."));
        FFlagCalcsChanged = false;
        return;
    }
    const int before = FList->rowCount();
    FCalcs->UpdateQuickSelectScenarios();
    FCalcs->SaveGeneratedScenarios();
    FCalcs->UpdateScenarioAnalysis();
    ++FUpdatingCompare;
    FCompare->setRowCount(0);
    --FUpdatingCompare;
    FList->Reload();
    for (int i = 0; i < FList->rowCount(); ++i)
        if (FList->Checked(i))
            AddCompareRow(i);
    for (int type : FInstantSelects) {
        if (FCompare->rowCount() >= MaxCompare)
            break;
        if (type < 0 || type > TEnumTraits<TSSQuickSelectType>::High)
            continue;
        const TSSQuickSelectBase* q = FCalcs->QuickSelectManager().GetQuickSelectByType(static_cast<TSSQuickSelectType>(type));
        if (!q || q->Tag < 0 || q->Tag >= FList->rowCount() || FList->Checked(q->Tag))
            continue;
        FList->SetChecked(q->Tag, true);
        ToggleScenario(q->Tag);
    }
    SaveScenarioSelection();
    if (FList->rowCount() > 0 && (before != FList->rowCount() || !FListView->currentIndex().isValid()))
        FListView->setCurrentIndex(FSorted->index(0, TSSScenarioListModel::colLifetimeIncome));
    else if (FList->rowCount() == 0)
        DisplayScenario(nullptr);
    FQuickSelect->setEnabled(FList->rowCount() > 0);
    FAllCaption->setText(QStringLiteral("Scenarios Available For Selection (%1 Total)").arg(SSFormat::Number0(FList->rowCount())));
    DoSavedScenariosChanged();
    UpdateControls();
    FFlagCalcsChanged = false;
    UpdateColumnVisibility();
}

void TfrmSSCalcScenarios::ApplyGrouping()
{
    using M = TSSScenarioListModel;
    const int by = FGroupBy->currentData().toInt();
    const bool grouped = by == 1 || by == 2;
    ++FUpdatingGroups;
    FGroupView->clear();
    FGroupCompareColumn = -1;
    FExpandedCount = 0;
    FGroupView->header()->hide();
    FListView->setVisible(!grouped);
    FGroupView->setVisible(grouped);
    if (!grouped) {
        --FUpdatingGroups;
        return;
    }
    QList<int> cols;
    QStringList headers;
    for (int c = 0; c < M::colCount; ++c)
        if (!FListView->isColumnHidden(c)) {
            cols << c;
            headers << FSorted->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
    FGroupView->setColumnCount(static_cast<int>(cols.size()));
    FGroupView->setHeaderLabels(headers);
    const int ageColumn = by == 1 ? M::colClientAge : M::colSpouseAge;
    std::map<int, QTreeWidgetItem*> groups;
    // Within a group the rows keep the list's sort order.
    for (int r = 0; r < FSorted->rowCount(); ++r) {
        const int row = FSorted->mapToSource(FSorted->index(r, 0)).row();
        const QVariant age = FList->data(FList->index(row, ageColumn), Qt::DisplayRole);
        QTreeWidgetItem*& group = groups[age.isValid() ? age.toInt() : -1];
        if (!group)
            group = new QTreeWidgetItem;
        auto* item = new QTreeWidgetItem(group);
        item->setData(0, Qt::UserRole, row);
        for (int i = 0; i < cols.size(); ++i) {
            const QModelIndex at = FList->index(row, cols[i]);
            item->setText(i, FList->data(at, Qt::DisplayRole).toString());
            const QVariant align = FList->data(at, Qt::TextAlignmentRole);
            if (align.isValid())
                item->setTextAlignment(i, Qt::Alignment(align.toInt()));
            if (cols[i] == M::colCompare) {
                FGroupCompareColumn = i;
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(i, FList->Checked(row) ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    const QString caption = by == 1 ? QStringLiteral("Client Age") : QStringLiteral("Spouse Age");
    const TSSGenScenarios& generated = FCalcs->GeneratedScenarios();
    for (const auto& [age, group] : groups) {
        double least = 2147483647, most = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            const double income = generated.Items(group->child(i)->data(0, Qt::UserRole).toInt()).LifetimeIncome();
            least = std::min(least, income);
            most = std::max(most, income);
        }
        group->setText(0, QStringLiteral("%1: %2").arg(caption, age < 0 ? QStringLiteral("None") : QString::number(age)));
        group->setData(0, SSGroupCountRole, QStringLiteral("Scenarios: %1").arg(SSFormat::Number0(group->childCount())));
        group->setData(0, SSGroupRangeRole,
                       QStringLiteral("Range: %1 - %2").arg(SSFormat::Money0m(least), SSFormat::Money0m(most)));
        FGroupView->addTopLevelItem(group);
        group->setFirstColumnSpanned(true);
    }
    FGroupView->expandAll();
    for (int i = 0; i < FGroupView->columnCount(); ++i)
        FGroupView->resizeColumnToContents(i);
    FGroupView->collapseAll();
    FExpandedCount = 0;
    FGroupView->header()->hide();
    --FUpdatingGroups;
}

void TfrmSSCalcScenarios::SyncGroupChecks()
{
    if (!FGroupView || FGroupView->isHidden())
        return;
    const int column = FGroupCompareColumn;
    if (column < 0)
        return;
    ++FUpdatingGroups;
    for (int g = 0; g < FGroupView->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = FGroupView->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            item->setCheckState(column, FList->Checked(item->data(0, Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    --FUpdatingGroups;
}

void TfrmSSCalcScenarios::UpdateColumnVisibility()
{
    const bool spouse = FData->IncludeSpouse();
    const TSSCompareIncomeMethod m = FData->CalcAnalysis;
    using M = TSSScenarioListModel;
    const bool actions = FShowActions->isChecked();
    const bool start = FShowStartDate->isChecked();
    for (int c : {M::colID, M::colIndex, M::colClientAge, M::colSpouseAge})
        FListView->setColumnHidden(c, true);
    FListView->setColumnHidden(M::colClientActions, !actions);
    FListView->setColumnHidden(M::colSpouseActions, !actions || !spouse);
    FListView->setColumnHidden(M::colTimeValue, m != sscaTimeValueMoney);
    FListView->setColumnHidden(M::colLumpSum, m != sscaLumpSumInvestment);
    FListView->setColumnHidden(M::colIncomeStartDate, !start);
    FCompare->setColumnHidden(3, !actions);
    FCompare->setColumnHidden(4, !actions || !spouse);
    FCompare->setColumnHidden(6, m != sscaTimeValueMoney);
    FCompare->setColumnHidden(7, m != sscaLumpSumInvestment);
    FCompare->setColumnHidden(8, !start);
    FListView->resizeColumnsToContents();
    FCompare->resizeColumnsToContents();
    ApplyGrouping();
}

QString TfrmSSCalcScenarios::MoneyText(double aValue) const { return SSFormat::Money0(aValue); }

bool TfrmSSCalcScenarios::SetCompare(int aIndex, bool aChecked)
{
    return FList->setData(FList->index(aIndex, TSSScenarioListModel::colCompare), aChecked ? Qt::Checked : Qt::Unchecked,
                          Qt::CheckStateRole);
}

void TfrmSSCalcScenarios::ToggleScenario(int aIndex)
{
    if (aIndex < 0 || aIndex >= FList->rowCount())
        return;
    if (FList->Checked(aIndex)) {
        AddCompareRow(aIndex);
        UpdateControls();
    } else {
        // The row goes after the current event, not inside the grid's own edit.
        QMetaObject::invokeMethod(this, [this, aIndex] { RemoveCompareRowByIndex(aIndex); }, Qt::QueuedConnection);
    }
}

void TfrmSSCalcScenarios::RemoveCompareRowByIndex(int aIndex)
{
    for (int r = 0; r < FCompare->rowCount(); ++r)
        if (FCompare->item(r, 0)->data(Qt::DisplayRole).toInt() == aIndex && !FList->Checked(aIndex)) {
            ++FUpdatingCompare;
            FCompare->removeRow(r);
            --FUpdatingCompare;
            break;
        }
    UpdateControls();
}

void TfrmSSCalcScenarios::AddCompareRow(int aIndex)
{
    for (int r = 0; r < FCompare->rowCount(); ++r)
        if (FCompare->item(r, 0)->data(Qt::DisplayRole).toInt() == aIndex)
            return;
    TSSScenario& s = FCalcs->GeneratedScenarios().Items(aIndex);
    ++FUpdatingCompare;
    const int r = FCompare->rowCount();
    FCompare->insertRow(r);
    FCompare->setItem(r, 0, new QTableWidgetItem(QString::number(aIndex)));
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    check->setCheckState(Qt::Checked);
    FCompare->setItem(r, 1, check);
    FCompare->setItem(r, 2, new QTableWidgetItem(s.TagName));
    FCompare->setItem(r, 3, new QTableWidgetItem(TSSDescriptionShort::GetActionsDescription(s.Client().Actions())));
    FCompare->setItem(r, 4, new QTableWidgetItem(s.HasSpouse() ? TSSDescriptionShort::GetActionsDescription(s.Spouse().Actions()) : QString()));
    for (int c : {5, 6, 7}) {
        auto* money = new QTableWidgetItem(MoneyText(c == 5 ? s.LifetimeIncome() : s.TimeValueOfMoney()));
        money->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FCompare->setItem(r, c, money);
    }
    FCompare->setItem(r, 8, new QTableWidgetItem(SSFormat::MonthYear(s.IncomeStartDate())));
    --FUpdatingCompare;
}

void TfrmSSCalcScenarios::CompareRowChanged(int aRow)
{
    QTableWidgetItem* check = FCompare->item(aRow, 1);
    if (!check || check->checkState() == Qt::Checked)
        return;
    const int index = FCompare->item(aRow, 0)->data(Qt::DisplayRole).toInt();
    SetCompare(index, false);
}

void TfrmSSCalcScenarios::ClearComparisons()
{
    for (int i = 0; i < FList->rowCount(); ++i)
        FList->SetChecked(i, false);
    ++FUpdatingCompare;
    FCompare->setRowCount(0);
    --FUpdatingCompare;
    SelectionChanged();
}

void TfrmSSCalcScenarios::SelectionChanged()
{
    FDataChanged = true;
    UpdateControls();
    SaveScenarioSelection();
}

void TfrmSSCalcScenarios::SaveScenarioSelection()
{
    const bool changed = AssignIDs();
    FCalcs->SaveGeneratedScenarios();
    if (changed)
        DoSavedScenariosChanged();
}

bool TfrmSSCalcScenarios::AssignIDs()
{
    // Only tag names the numbering gave ("Scenario 3") go with the pick.
    static const QRegularExpression numbered(QStringLiteral("^Scenario \\d+$"));
    bool changed = false;
    TSSGenScenarios& list = FCalcs->GeneratedScenarios();
    for (int i = 0; i < FList->rowCount() && i < list.Count(); ++i) {
        // A row not built yet is unpicked and has no ID.
        if (!FList->Checked(i) && !list.Built(i))
            continue;
        TSSScenario& s = list.Items(i);
        if (FList->Checked(i)) {
            if (s.ID < 0) {
                s.ID = FContext.Module ? FContext.Module->NextSaveID() : i + 1;
                changed = true;
            }
        } else if (s.ID != -1) {
            s.ID = -1;
            if (numbered.match(s.TagName).hasMatch())
                s.TagName.clear();
            changed = true;
        }
    }
    return changed;
}

void TfrmSSCalcScenarios::UpdateQuickSelectMenu()
{
    const int rows = FList->rowCount();
    const int checked = FList->CheckedCount();
    const bool canAdd = rows > 0 && checked <= MaxCompare - 1;
    if (auto* caption = qobject_cast<QAction*>(FQuickMenu->property("caption").value<QObject*>()))
        caption->setText(QStringLiteral("%1 Scenarios Selected").arg(checked));
    for (QAction* a : FQuickActions) {
        const auto type = static_cast<TSSQuickSelectType>(a->data().toInt());
        const TSSQuickSelectBase* q = FCalcs->QuickSelectManager().GetQuickSelectByType(type);
        const bool has = q && q->Tag >= 0 && q->Tag < rows;
        if (has)
            a->setChecked(FList->Checked(q->Tag));
        bool enabled = canAdd || a->isChecked();
        if (type == qstClientFRA || type == qstClientSpouseFRA)
            enabled = enabled && has;
        a->setEnabled(enabled);
        a->setVisible(SSQuickVisible(type, *FData));
    }
    FClearAll->setEnabled(FCompare->rowCount() > 0);
}

void TfrmSSCalcScenarios::UpdateControls()
{
    UpdateInstantSelectEnables();
    if (FList->rowCount() == 0 && !ShowingProgress() && FCalcs->CalcState == csIdle && FErrorsGroup->isHidden())
        ShowError(QStringLiteral("No possible scenarios were generated that would provide income for both the client and the spouse."));
    else if (FList->rowCount() > 0 && FCalcs->LastMessage().isEmpty())
        ShowError(QString());
    if (FQuickMenu->isVisible())
        UpdateQuickSelectMenu();
    FClear->setEnabled(FCompare->rowCount() > 0);
    FCompareCaption->setText(QStringLiteral("Scenarios To Compare - %1 Selected (%2 Max)").arg(FCompare->rowCount()).arg(MaxCompare));
    const int group = FGroupBy->currentData().toInt();
    {
        const QSignalBlocker quiet(FGroupBy);
        FGroupBy->clear();
        FGroupBy->addItem(QStringLiteral("None"), 0);
        FGroupBy->addItem(QStringLiteral("Client Age"), 1);
        if (FData->IncludeSpouse())
            FGroupBy->addItem(QStringLiteral("Spouse Age"), 2);
        FGroupBy->setCurrentIndex(std::max(0, FGroupBy->findData(group)));
    }
    if (FGroupBy->currentData().toInt() != group)
        ApplyGrouping();
    FAxisAge->setText(GetAxisTitle(batAges));
}

void TfrmSSCalcScenarios::DisplayScenario(const TSSScenario* aScenario)
{
    FActiveScenario = aScenario;
    if (aScenario) {
        QString caption = aScenario->TagName.isEmpty() ? aScenario->GetDescription(ssdtShort) : aScenario->TagName;
        FDescripCaption->setText(caption);
        FDescrip->setText(aScenario->GetDescription(ssdtCSSeparate));
    } else {
        FDescripCaption->setText(QStringLiteral("Scenario Description"));
        FDescrip->clear();
    }
    FDetailGrid->UpdateControls(aScenario, FData);
    DrawScenarioChart(aScenario);
}

void TfrmSSCalcScenarios::DrawScenarioChart(const TSSScenario* aScenario)
{
    FChart->clearPlottables();
    FChart->clearItems();
    if (!aScenario) {
        FChart->replot();
        return;
    }
    const TGapChartConfig& colors = Config().Get<TGapChartConfig>(QStringLiteral("PensionSeriesClrs"));
    const bool spouse = aScenario->HasSpouse();
    QVector<double> keys;
    QVector<QString> labels;
    QVector<double> values[2];
    for (TDateTime d = aScenario->IncomeStartDate(); aScenario->IncomeEndDate() > d; d = FirstDayOfNextMonth(d)) {
        if (DateTime::MonthOf(d) != 12)
            continue;
        const int year = DateTime::YearOf(d);
        QString label = QString::number(year);
        if (FChartHorzAxis == batAges) {
            label = QString::number(static_cast<int>(CalculateAge(FData->Client().DOB(), d)));
            if (spouse)
                label += QLatin1Char('/') + QString::number(static_cast<int>(CalculateAge(FData->Spouse().DOB(), d)));
        }
        keys << keys.size() + 1;
        labels << label;
        for (TClientSpouse cs : {csClient, csSpouse}) {
            const TSSMonthlyIncomes& incomes = aScenario->GetPerson(cs).Incomes();
            values[cs] << ((cs == csSpouse && !spouse) ? 0.0
                           : FChartVertAxis == sslatAnnual ? incomes.IncomeForYear(year) : incomes.AvgMonthlyIncome(year));
        }
    }
    QCPBars* below = nullptr;
    for (TClientSpouse cs : {csClient, csSpouse}) {
        if (cs == csSpouse && !spouse)
            continue;
        auto* bars = new QCPBars(FChart->xAxis, FChart->yAxis);
        bars->setName(FData->GetPerson(cs).FirstName());
        const QColor color = ToQColor(cs == csClient ? colors.ClientPension() : colors.SpousePension());
        bars->setBrush(color);
        bars->setPen(Qt::NoPen);
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(0.6);
        bars->setData(keys, values[cs]);
        if (below)
            bars->moveAbove(below);
        below = bars;
    }
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    const int step = std::max<qsizetype>(1, (keys.size() + 11) / 12);
    for (int i = 0; i < keys.size(); i += step)
        ticker->addTick(keys[i], labels[i]);
    FChart->xAxis->setTicker(ticker);
    FChart->xAxis->setLabel(GetAxisTitle(FChartHorzAxis));
    FChart->yAxis->setLabel(FChartVertAxis == sslatAverage ? QStringLiteral("Average Monthly Income") : QStringLiteral("Annual Income"));
    FChart->legend->setVisible(spouse);
    FChart->rescaleAxes();
    FChart->xAxis->setRange(0, keys.size() + 1);
    FChart->yAxis->setRangeLower(0);
    FChart->yAxis->setRangeUpper(FChart->yAxis->range().upper * 1.1 + 1);
    FChart->replot();
}

bool TfrmSSCalcScenarios::GetGraphic(const QString& aImageName, const QSize& aSize, QPicture& aPicture, const TSSScenarios* aScenarios,
                                     int aIndex)
{
    if (aImageName.compare(QStringLiteral("dbimgSSScenario"), Qt::CaseInsensitive) != 0)
        return false;
    const TSSScenario* shown = FActiveScenario;
    struct TBack
    {
        TfrmSSCalcScenarios* Page;
        const TSSScenario* Shown;
        ~TBack()
        {
            TChartConfig::ConfigureChartColors(cctDisplay, *Page->FChart);
            Page->DrawScenarioChart(Shown);
        }
    } back{this, shown};
    const TSSScenario* s = aScenarios && aIndex >= 0 && aIndex < aScenarios->Count() ? &aScenarios->Items(aIndex) : nullptr;
    DrawScenarioChart(s);
    TChartConfig::ConfigureChartColors(cctPrinting, *FChart);
    DrawChartToPicture(*FChart, aSize, aPicture);
    return true;
}

void TfrmSSCalcScenarios::GetCapture(TCaptureList& aCap) { aCap.append({this, QStringLiteral("Vantrell Social Security Scenarios")}); }

void TfrmSSCalcScenarios::SkinChanged() { TChartConfig::ConfigureChartColors(cctDisplay, *FChart); }

void TfrmSSCalcScenarios::SaveClient(TMemIniFile&)
{
    if (FCalcs->Calculating())
        return;
    SaveScenarioSelection();
    FDataChanged = false;
}
