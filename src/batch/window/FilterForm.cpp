#include "batch/window/FilterForm.h"

#include "batch/filters/FilterConditions.h"
#include "batch/filters/FilterDropRules.h"
#include "ui/foundation/ImageRoutines.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString DefaultFilterName = QStringLiteral("Default");

QDoubleSpinBox* MoneyEditor(QWidget* aParent)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, 99999999);
    e->setDecimals(0);
    e->setPrefix(QStringLiteral("$"));
    e->setGroupSeparatorShown(true);
    e->setMinimumWidth(110);
    return e;
}

QSpinBox* AgeEditor(QWidget* aParent)
{
    auto* e = new QSpinBox(aParent);
    e->setRange(20, 99);
    return e;
}

const QString LessThanText = QStringLiteral("Less Than");
const QString GreaterThanText = QStringLiteral("Greater Than");

TBaseFilter* NodeAt(const QModelIndex& aIndex)
{
    return static_cast<TBaseFilter*>(aIndex.siblingAtColumn(0).data(Qt::UserRole).value<void*>());
}

// A group row reads "And", "Or", "NAnd" or "NOr" in its own colour.
void DecorateGroupRow(QTreeWidgetItem* aItem, const TAndOrFilter& aGroup)
{
    const bool isOr = aGroup.FuncType == ftOr;
    const bool negated = aGroup.Negate();
    aItem->setText(TFilterForm::wcCondition, QString(negated ? QStringLiteral("N") : QString())
                                                 + (isOr ? QStringLiteral("Or") : QStringLiteral("And")));
    const QColor colour = isOr ? (negated ? QColor(0xD0, 0x86, 0xCA) : QColor(0xF0, 0xA6, 0xCA))
                               : (negated ? QColor(0x86, 0xD0, 0xCA) : QColor(0xA6, 0xF0, 0xCA));
    for (int c = 0; c < aItem->columnCount(); ++c)
        aItem->setBackground(c, colour);
}

// Editors of the work rows: a comparison's direction from its two choices
// and its threshold as a whole number (dollars or years, 0 to 9,999,999);
// an employer or a state from the lists the dialog was given; a name typed.
class TWorkValueDelegate : public QStyledItemDelegate
{
public:
    TWorkValueDelegate(TFilterForm* aForm) : QStyledItemDelegate(aForm), FForm(aForm) {}

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        TBaseFilter* node = NodeAt(aIndex);
        if (!node || dynamic_cast<TFilterCollection*>(node))
            return nullptr;
        const bool comparison = dynamic_cast<TIncomeFilter*>(node) != nullptr;
        if (aIndex.column() == TFilterForm::wcCompare) {
            if (!comparison)
                return nullptr;
            auto* combo = new QComboBox(aParent);
            combo->addItems({LessThanText, GreaterThanText});
            return combo;
        }
        if (aIndex.column() != TFilterForm::wcValue)
            return nullptr;
        if (comparison) {
            auto* number = new QDoubleSpinBox(aParent);
            number->setRange(0, 9999999);
            number->setDecimals(0);
            number->setGroupSeparatorShown(true);
            if (!dynamic_cast<TAgeFilter*>(node))
                number->setPrefix(QStringLiteral("$"));
            return number;
        }
        const QStringList choices = FForm->ValueChoices(node);
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(aParent, aOption, aIndex);
        auto* combo = new QComboBox(aParent);
        combo->addItems(choices);
        return combo;
    }

    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        const QString text = aIndex.data(Qt::DisplayRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(aEditor)) {
            // A stored value the list no longer holds stays choosable.
            if (!text.isEmpty() && combo->findText(text) < 0)
                combo->addItem(text);
            combo->setCurrentIndex(std::max(0, combo->findText(text)));
        } else if (auto* number = qobject_cast<QDoubleSpinBox*>(aEditor)) {
            number->setValue(text.toDouble());
        } else {
            QStyledItemDelegate::setEditorData(aEditor, aIndex);
        }
    }

    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(aEditor))
            aModel->setData(aIndex, combo->currentText());
        else if (auto* number = qobject_cast<QDoubleSpinBox*>(aEditor))
            aModel->setData(aIndex, QString::number(number->value(), 'f', 0));
        else
            QStyledItemDelegate::setModelData(aEditor, aModel, aIndex);
    }

    // A value wraps within its column (a side-by-side group lists all its
    // members there), so its row is as tall as the wrapped lines need.
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        QStyleOptionViewItem option(aOption);
        if (aIndex.column() == TFilterForm::wcValue)
            option.rect = QRect(0, 0, FForm->tvWork->columnWidth(TFilterForm::wcValue), QWIDGETSIZE_MAX);
        return QStyledItemDelegate::sizeHint(option, aIndex);
    }

private:
    TFilterForm* FForm;
};

} // namespace

struct TFilterForm::TRangeRows
{
    QCheckBox* Box;
    QRadioButton* Below;
    QRadioButton* Above;
    QRadioButton* Between;
    std::function<double(int)> Get;         // 0 below, 1 above, 2 min, 3 max
    std::function<void(int, double)> Set;
};

TFilterForm::TFilterForm(TFilterList& aList, QWidget* aOwner) : TZARQBaseForm(aOwner), FTarget(aList)
{
    setObjectName(QStringLiteral("TFilterForm"));
    setWindowTitle(QStringLiteral("Filter"));
    Prompts = TBatchPrompts::Boxes(this);
    FWork.SetOnGetValueId(aList.OnGetValueId());
    TFrameFilterHelper::LoadFiltersFromString(FWork, TFrameFilterHelper::SaveFiltersToString(aList));

    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    cbFilterList = new QComboBox(this);
    cbFilterList->setEditable(true);
    cbFilterList->setInsertPolicy(QComboBox::NoInsert);
    cbFilterList->setMinimumWidth(297);
    header->addWidget(cbFilterList);
    btnAdd = new QPushButton(LoadGlyphFromResource(QStringLiteral("DB_ADD_24")), QStringLiteral("Add"), this);
    btnRename = new QPushButton(LoadGlyphFromResource(QStringLiteral("RENAME_24")), QStringLiteral("Rename"), this);
    btnDelete = new QPushButton(LoadGlyphFromResource(QStringLiteral("DB_DELETE_24")), QStringLiteral("Delete"), this);
    btnClear = new QPushButton(LoadGlyphFromResource(QStringLiteral("CLEAR_ALL_24")), QStringLiteral("Clear Filter"), this);
    header->addWidget(btnAdd);
    header->addWidget(btnRename);
    header->addWidget(btnDelete);
    header->addStretch(1);
    header->addWidget(btnClear);
    root->addLayout(header);

    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("Filter Type:"), this));
    rbtnSimpleFilter = new QRadioButton(QStringLiteral("Simple"), this);
    rbtnAdvancedFilter = new QRadioButton(QStringLiteral("Advanced"), this);
    rbtnSimpleFilter->setChecked(true);
    type->addWidget(rbtnSimpleFilter);
    type->addWidget(rbtnAdvancedFilter);
    type->addStretch(1);
    root->addLayout(type);

    lgSimpleFilter = new QGroupBox(this);
    lgSimpleFilter->setFlat(true);
    auto* grid = new QGridLayout(lgSimpleFilter);
    int row = 0;
    const auto indent = [](QWidget* w) {
        w->setContentsMargins(20, 0, 0, 0);
        return w;
    };
    chkIncomeFilter = new QCheckBox(QStringLiteral("Filter Based On Annual Income"), lgSimpleFilter);
    grid->addWidget(chkIncomeFilter, row++, 0, 1, 4);
    auto* incomeGroup = new QButtonGroup(this);
    rbtnFilterIncomeAbove = new QRadioButton(QStringLiteral("Income Above Value:"), lgSimpleFilter);
    rbtnFilterIncomeBelow = new QRadioButton(QStringLiteral("Annual Income Below Value:"), lgSimpleFilter);
    rbtnFilterIncomeBetween = new QRadioButton(QStringLiteral("Annual Income Between"), lgSimpleFilter);
    for (QRadioButton* b : {rbtnFilterIncomeAbove, rbtnFilterIncomeBelow, rbtnFilterIncomeBetween})
        incomeGroup->addButton(b);
    rbtnFilterIncomeAbove->setChecked(true);
    curFilterIncomeAbove = MoneyEditor(lgSimpleFilter);
    curFilterIncomeBelow = MoneyEditor(lgSimpleFilter);
    curFilterIncomeBetweenMin = MoneyEditor(lgSimpleFilter);
    curFilterIncomeBetweenMax = MoneyEditor(lgSimpleFilter);
    grid->addWidget(indent(rbtnFilterIncomeAbove), row, 0);
    grid->addWidget(curFilterIncomeAbove, row++, 1);
    grid->addWidget(indent(rbtnFilterIncomeBelow), row, 0);
    grid->addWidget(curFilterIncomeBelow, row++, 1);
    grid->addWidget(indent(rbtnFilterIncomeBetween), row, 0);
    grid->addWidget(curFilterIncomeBetweenMin, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("and"), lgSimpleFilter), row, 2);
    grid->addWidget(curFilterIncomeBetweenMax, row++, 3);

    chkAgeFilter = new QCheckBox(QStringLiteral("Filter Based on Client's Age"), lgSimpleFilter);
    grid->addWidget(chkAgeFilter, row++, 0, 1, 4);
    auto* ageGroup = new QButtonGroup(this);
    rbtnFilterAgeBelow = new QRadioButton(QStringLiteral("Client's Age Below Value:"), lgSimpleFilter);
    rbtnFilterAgeAbove = new QRadioButton(QStringLiteral("Client's Age Above Value:"), lgSimpleFilter);
    rbtnFilterAgeBetween = new QRadioButton(QStringLiteral("Client's Age Between"), lgSimpleFilter);
    for (QRadioButton* b : {rbtnFilterAgeBelow, rbtnFilterAgeAbove, rbtnFilterAgeBetween})
        ageGroup->addButton(b);
    rbtnFilterAgeBelow->setChecked(true);
    spnFilterAgeBelow = AgeEditor(lgSimpleFilter);
    spnFilterAgeAbove = AgeEditor(lgSimpleFilter);
    spnFilterAgeBetweenMin = AgeEditor(lgSimpleFilter);
    spnFilterAgeBetweenMax = AgeEditor(lgSimpleFilter);
    grid->addWidget(indent(rbtnFilterAgeBelow), row, 0);
    grid->addWidget(spnFilterAgeBelow, row++, 1);
    grid->addWidget(indent(rbtnFilterAgeAbove), row, 0);
    grid->addWidget(spnFilterAgeAbove, row++, 1);
    grid->addWidget(indent(rbtnFilterAgeBetween), row, 0);
    grid->addWidget(spnFilterAgeBetweenMin, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("and"), lgSimpleFilter), row, 2);
    grid->addWidget(spnFilterAgeBetweenMax, row++, 3);

    chkEmployerFilter = new QCheckBox(QStringLiteral("Filter Based on Client's Employer"), lgSimpleFilter);
    grid->addWidget(chkEmployerFilter, row, 0, Qt::AlignTop);
    ccbxFilterEmployers = new QListWidget(lgSimpleFilter);
    ccbxFilterEmployers->setMinimumWidth(200);
    ccbxFilterEmployers->setMaximumHeight(120);
    grid->addWidget(ccbxFilterEmployers, row++, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    root->addWidget(lgSimpleFilter);

    lgAdvancedFilter = new QGroupBox(this);
    lgAdvancedFilter->setFlat(true);
    auto* adv = new QGridLayout(lgAdvancedFilter);
    adv->addWidget(new QLabel(QStringLiteral("Optional Parameters"), lgAdvancedFilter), 0, 0);
    adv->addWidget(new QLabel(QStringLiteral("Filter Settings"), lgAdvancedFilter), 0, 1);
    lbxPalette = new QListWidget(lgAdvancedFilter);
    lbxPalette->setDragEnabled(true);
    lbxPalette->setAcceptDrops(true);
    lbxPalette->setDragDropMode(QAbstractItemView::DragDrop);
    lbxPalette->setFixedWidth(200);
    const std::pair<const char*, const char*> palette[] = {
        {"And / Or Group", "TAndOrFilter"}, {"Employer", "TEmployerFilter"}, {"State", "TStateFilter"},
        {"Age", "TAgeFilter"}, {"Income", "TIncomeFilter"}, {"PreTax+Roth Balance", "TBalanceFilter"},
        {"PreTax Balance", "TPreTaxBalanceFilter"}, {"Roth Balance", "TRothBalanceFilter"}};
    for (const auto& [caption, cls] : palette) {
        auto* item = new QListWidgetItem(QString::fromLatin1(caption), lbxPalette);
        item->setData(Qt::UserRole, QString::fromLatin1(cls));
    }
    tvWork = new QTreeWidget(lgAdvancedFilter);
    tvWork->setColumnCount(5);
    tvWork->setHeaderLabels({QStringLiteral("Condition"), QStringLiteral("Compare"), QStringLiteral("Value"),
                             QStringLiteral("Not"), QStringLiteral("Layout")});
    tvWork->setItemDelegate(new TWorkValueDelegate(this));
    tvWork->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed);
    tvWork->setDragEnabled(true);
    tvWork->setAcceptDrops(true);
    tvWork->setDragDropMode(QAbstractItemView::DragDrop);
    tvWork->setMinimumSize(520, 320);
    // The value takes the width the other columns leave and wraps in it.
    tvWork->setWordWrap(true);
    tvWork->header()->setStretchLastSection(false);
    for (int c : {wcCondition, wcCompare, wcNot, wcLayout})
        tvWork->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tvWork->header()->setSectionResizeMode(wcValue, QHeaderView::Stretch);
    // Rows measure their wrapped values again once the column's width changes.
    connect(tvWork->header(), &QHeaderView::sectionResized, tvWork, [this](int aColumn) {
        if (aColumn == wcValue)
            QMetaObject::invokeMethod(tvWork, &QTreeWidget::doItemsLayout, Qt::QueuedConnection);
    });
    adv->addWidget(lbxPalette, 1, 0);
    adv->addWidget(tvWork, 1, 1);
    lblAdvancedText = new QLabel(lgAdvancedFilter);
    lblAdvancedText->setWordWrap(true);
    adv->addWidget(lblAdvancedText, 2, 0, 1, 2);
    auto* help = new QLabel(QStringLiteral("Drag a condition onto the filter: on a group it joins the group; on a "
                                           "condition it makes an \"Or\" group with one of its kind, an \"And\" group "
                                           "otherwise; on the upper or lower edge of a row it goes above or below that row. Drag a "
                                           "condition back to the list to remove it. Double click a condition to turn "
                                           "its comparison, or a group to switch And and Or; click a group's \"Vert\" "
                                           "or \"Horz\" to lay its members out side by side or stacked."),
                            lgAdvancedFilter);
    help->setWordWrap(true);
    adv->addWidget(help, 3, 0, 1, 2);
    lbxPalette->viewport()->installEventFilter(this);
    tvWork->viewport()->installEventFilter(this);
    connect(tvWork, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        TBaseFilter* node = NodeOf(aItem);
        if (FTreeLoading > 0 || !node)
            return;
        if (aColumn == wcValue && !dynamic_cast<TAndOrFilter*>(node)) {
            node->SetValue(aItem->text(wcValue).trimmed());
        } else if (aColumn == wcCompare && dynamic_cast<TIncomeFilter*>(node)) {
            node->SetValueId(aItem->text(wcCompare) == GreaterThanText ? 1 : 0);
        } else if (aColumn == wcNot && !dynamic_cast<TIncomeFilter*>(node)) {
            node->SetNegate(aItem->checkState(wcNot) == Qt::Checked);
            if (auto* group = dynamic_cast<TAndOrFilter*>(node)) {
                ++FTreeLoading;
                DecorateGroupRow(aItem, *group);
                --FTreeLoading;
            }
        }
        lblAdvancedText->setText(FFilter && FFilter->RootFilter ? FFilter->FilterText() : QStringLiteral("None"));
    });
    connect(tvWork, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        TBaseFilter* node = NodeOf(aItem);
        if (!node || aColumn != wcCondition)
            return;
        if (auto* group = dynamic_cast<TAndOrFilter*>(node))
            group->FuncType = group->FuncType == ftAnd ? ftOr : ftAnd;
        else if (dynamic_cast<TIncomeFilter*>(node))
            node->SetValueId(node->StoredValueId() == 1 ? 0 : 1);
        FilterToTree();
    });
    connect(tvWork, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        TBaseFilter* node = NodeOf(aItem);
        if (aColumn != wcLayout || !dynamic_cast<TAndOrFilter*>(node))
            return;
        SetDirection(node, Direction(node) == drVert ? drHorz : drVert);
    });
    root->addWidget(lgAdvancedFilter, 1);

    root->addLayout(OkCancelFooter(this, btnOK, btnCancel));

    connect(btnOK, &QPushButton::clicked, this, [this] {
        Accept();
        accept();
    });
    connect(btnAdd, &QPushButton::clicked, this, &TFilterForm::btnAddClick);
    connect(btnRename, &QPushButton::clicked, this, &TFilterForm::btnRenameClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFilterForm::btnDeleteClick);
    connect(btnClear, &QPushButton::clicked, this, &TFilterForm::btnClearClick);
    connect(cbFilterList, qOverload<int>(&QComboBox::activated), this, [this](int) { cbFilterListClick(); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(rbtnSimpleFilter), static_cast<QAbstractButton*>(rbtnAdvancedFilter)})
        connect(b, &QAbstractButton::clicked, this, [this, b] { rbtnSimpleFilterClick(b); });
    // Rows follow their boxes however the boxes change, so a loaded filter shows enabled rows too.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             chkIncomeFilter, rbtnFilterIncomeAbove, rbtnFilterIncomeBelow, rbtnFilterIncomeBetween, chkAgeFilter,
             rbtnFilterAgeBelow, rbtnFilterAgeAbove, rbtnFilterAgeBetween, chkEmployerFilter})
        connect(b, &QAbstractButton::toggled, this, [this] { UpdateModeLayout(); });
    if (!FWork.FilterExists(DefaultFilterName))
        FWork.AddFilter(DefaultFilterName);
    FFilterName = DefaultFilterName;
}

TFilterForm::~TFilterForm() = default;

void TFilterForm::SetActiveFilter(const QString& aName)
{
    FFilterName = aName;
    FillFilterNames();
    ShowNamedFilter(aName);
}

void TFilterForm::SetStates(const QStringList& aNames) { FStates = aNames; }

QStringList TFilterForm::ValueChoices(const TBaseFilter* aNode) const
{
    if (dynamic_cast<const TEmployerFilter*>(aNode))
        return FEmployers;
    if (dynamic_cast<const TStateFilter*>(aNode))
        return FStates;
    return {};
}

void TFilterForm::SetEmployers(const QStringList& aNames)
{
    FEmployers << aNames;
    for (const QString& name : aNames) {
        auto* item = new QListWidgetItem(name, ccbxFilterEmployers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (FFilter)
        LoadSimpleControls();
}

void TFilterForm::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (!FFilter) {
        FillFilterNames();
        ShowNamedFilter(FFilterName);
    }
}

void TFilterForm::FillFilterNames()
{
    const QString text = cbFilterList->currentText();
    cbFilterList->clear();
    cbFilterList->addItems(FWork.Names());
    cbFilterList->setCurrentText(text);
}

bool TFilterForm::IsAdvancedMode() const { return rbtnAdvancedFilter->isChecked(); }

void TFilterForm::ShowNamedFilter(const QString& aName)
{
    FFilterName = FWork.FilterExists(aName) ? aName : DefaultFilterName;
    if (!FWork.FilterExists(FFilterName))
        FWork.AddFilter(FFilterName);
    FFilter = FWork.FilterByName(FFilterName);
    const int idx = cbFilterList->findText(FFilterName);
    if (idx >= 0)
        cbFilterList->setCurrentIndex(idx);
    cbFilterList->setCurrentText(FFilterName);
    const bool isDefault = FFilterName == DefaultFilterName;
    btnRename->setEnabled(!isDefault);
    btnDelete->setEnabled(!isDefault);
    FDirections.clear();
    LoadSimpleControls();
    ++FLoading;
    // An empty tree is built in simple mode, whatever type it was stored with.
    (FFilter->FilterType == ftAdvanced && FFilter->RootFilter ? rbtnAdvancedFilter : rbtnSimpleFilter)->setChecked(true);
    --FLoading;
    UpdateModeLayout();
    RedrawBestFit();
}

void TFilterForm::StoreActiveFilter()
{
    if (!FFilter)
        return;
    // The tree shown in advanced mode is kept whole: whatever it holds, it
    // goes back as it was read.
    if (IsAdvancedMode()) {
        FFilter->FilterType = ftAdvanced;
        return;
    }
    BuildSimpleFilter();
    FFilter->FilterType = ftSimple;
}

void TFilterForm::ClearTree()
{
    const TFilterType type = FFilter->FilterType;
    FFilter->Clear();
    FFilter->FilterType = type;
}

void TFilterForm::BuildSimpleFilter()
{
    ClearTree();
    TAndOrFilter* root = FFilter->CreateAndOrFilter(ftAnd);
    FFilter->RootFilter = root;
    const auto leaf = [this](const QString& aClass, const QVariant& aValue, int aValueId, TBaseFilter* aParent) {
        std::unique_ptr<TBaseFilter> f = TFilterRegistry::Instance().CreateChecked(aClass);
        f->SetNegate(false);
        f->SetValueId(aValueId);
        f->SetValue(aValue);
        FFilter->AddFilter(std::move(f), aParent);
    };
    const auto range = [&](const TRangeRows& aRows, const QString& aClass) {
        if (!aRows.Box->isChecked())
            return;
        if (aRows.Above->isChecked()) {
            leaf(aClass, aRows.Get(1), 1, root);
        } else if (aRows.Below->isChecked()) {
            leaf(aClass, aRows.Get(0), 0, root);
        } else if (aRows.Between->isChecked()) {
            leaf(aClass, aRows.Get(2), 1, root);
            leaf(aClass, aRows.Get(3), 0, root);
        }
    };
    range(IncomeRows(), QStringLiteral("TIncomeFilter"));
    range(AgeRows(), QStringLiteral("TAgeFilter"));
    if (chkEmployerFilter->isChecked()) {
        QStringList checked;
        for (int i = 0; i < ccbxFilterEmployers->count(); ++i)
            if (ccbxFilterEmployers->item(i)->checkState() == Qt::Checked)
                checked << ccbxFilterEmployers->item(i)->text();
        TBaseFilter* parent = root;
        if (checked.size() > 1) {
            TAndOrFilter* group = FFilter->CreateAndOrFilter(ftOr);
            root->AddFilter(group);
            parent = group;
        }
        for (const QString& name : checked)
            leaf(QStringLiteral("TEmployerFilter"), name, 0, parent);
    }
}

TFilterForm::TRangeRows TFilterForm::IncomeRows() const
{
    QDoubleSpinBox* eds[] = {curFilterIncomeBelow, curFilterIncomeAbove, curFilterIncomeBetweenMin, curFilterIncomeBetweenMax};
    return {chkIncomeFilter, rbtnFilterIncomeBelow, rbtnFilterIncomeAbove, rbtnFilterIncomeBetween,
            [eds](int i) { return eds[i]->value(); }, [eds](int i, double v) { eds[i]->setValue(v); }};
}

TFilterForm::TRangeRows TFilterForm::AgeRows() const
{
    QSpinBox* eds[] = {spnFilterAgeBelow, spnFilterAgeAbove, spnFilterAgeBetweenMin, spnFilterAgeBetweenMax};
    return {chkAgeFilter, rbtnFilterAgeBelow, rbtnFilterAgeAbove, rbtnFilterAgeBetween,
            [eds](int i) { return double(eds[i]->value()); },
            [eds](int i, double v) { eds[i]->setValue(static_cast<int>(v)); }};
}

void TFilterForm::SetRangeControls(const TRangeRows& aRows, double aValue, bool aGreater)
{
    if (aGreater) {
        if (aRows.Box->isChecked() && aRows.Below->isChecked()) {
            aRows.Set(2, aValue);
            aRows.Set(3, aRows.Get(0));
            aRows.Between->setChecked(true);
            aRows.Set(0, 0);
        } else {
            aRows.Above->setChecked(true);
            aRows.Set(1, aValue);
        }
    } else if (aRows.Box->isChecked() && aRows.Above->isChecked()) {
        aRows.Set(3, aValue);
        aRows.Set(2, aRows.Get(1));
        aRows.Between->setChecked(true);
        aRows.Set(1, 0);
    } else {
        aRows.Below->setChecked(true);
        aRows.Set(0, aValue);
    }
    aRows.Box->setChecked(true);
}

void TFilterForm::LoadSimpleControls()
{
    ++FLoading;
    ClearSimpleControls();
    std::function<void(TBaseFilter*)> walk = [&](TBaseFilter* aNode) {
        if (!aNode)
            return;
        if (auto* group = dynamic_cast<TFilterCollection*>(aNode)) {
            for (TBaseFilter* child : group->Filters)
                walk(child);
            return;
        }
        const QString name = aNode->FilterName();
        if (name.compare(QLatin1String("Income"), Qt::CaseInsensitive) == 0)
            SetRangeControls(IncomeRows(), aNode->Value().toDouble(), aNode->StoredValueId() == 1);
        else if (name.compare(QLatin1String("Age"), Qt::CaseInsensitive) == 0)
            SetRangeControls(AgeRows(), aNode->Value().toDouble(), aNode->StoredValueId() == 1);
        else if (name.compare(QLatin1String("Employer"), Qt::CaseInsensitive) == 0) {
            const auto found = ccbxFilterEmployers->findItems(aNode->Value().toString(), Qt::MatchExactly);
            if (!found.isEmpty())
                found.first()->setCheckState(Qt::Checked);
            chkEmployerFilter->setChecked(true);
        }
    };
    if (FFilter)
        walk(FFilter->RootFilter);
    --FLoading;
    FilterToTree();
}

void TFilterForm::ClearSimpleControls()
{
    for (QCheckBox* b : {chkIncomeFilter, chkAgeFilter, chkEmployerFilter})
        b->setChecked(false);
    for (QDoubleSpinBox* e : {curFilterIncomeAbove, curFilterIncomeBelow, curFilterIncomeBetweenMin, curFilterIncomeBetweenMax})
        e->setValue(0);
    for (QSpinBox* e : {spnFilterAgeBelow, spnFilterAgeAbove, spnFilterAgeBetweenMin, spnFilterAgeBetweenMax})
        e->setValue(e->minimum());
    for (int i = 0; i < ccbxFilterEmployers->count(); ++i)
        ccbxFilterEmployers->item(i)->setCheckState(Qt::Unchecked);
}

void TFilterForm::UpdateModeLayout()
{
    const bool advanced = IsAdvancedMode();
    lgAdvancedFilter->setVisible(advanced);
    lgSimpleFilter->setVisible(!advanced);
    const auto rows = [](const TRangeRows& r, const QList<QList<QWidget*>>& aEditors) {
        QRadioButton* buttons[] = {r.Below, r.Above, r.Between};
        for (int i = 0; i < 3; ++i) {
            buttons[i]->setEnabled(r.Box->isChecked());
            for (QWidget* w : aEditors[i])
                w->setEnabled(r.Box->isChecked() && buttons[i]->isChecked());
        }
    };
    rows(IncomeRows(), {{curFilterIncomeBelow}, {curFilterIncomeAbove}, {curFilterIncomeBetweenMin, curFilterIncomeBetweenMax}});
    rows(AgeRows(), {{spnFilterAgeBelow}, {spnFilterAgeAbove}, {spnFilterAgeBetweenMin, spnFilterAgeBetweenMax}});
    ccbxFilterEmployers->setEnabled(chkEmployerFilter->isChecked());
    adjustSize();
}

void TFilterForm::rbtnSimpleFilterClick(QObject* aSender)
{
    if (FLoading > 0)
        return;
    if (aSender == rbtnSimpleFilter && FFilter && FFilter->FilterType == ftAdvanced && FFilter->RootFilter) {
        if (!Prompts.Ask(QStringLiteral("Switching to Simple may lose some filtering functions, Continue?"),
                         QStringLiteral("Filter"))) {
            ++FLoading;
            rbtnAdvancedFilter->setChecked(true);
            --FLoading;
            return;
        }
    }
    UpdateModeLayout();
    if (!FFilter)
        return;
    if (aSender == rbtnSimpleFilter) {
        LoadSimpleControls();
        FFilter->FilterType = ftSimple;
    } else if (aSender == rbtnAdvancedFilter) {
        BuildSimpleFilter();
        FFilter->FilterType = ftAdvanced;
        LoadSimpleControls();
    }
}

bool TFilterForm::AcceptableNewName(const QString& aName)
{
    if (aName.trimmed().isEmpty()) {
        Prompts.Error(QStringLiteral("A filter needs a name."), QStringLiteral("Filter"));
        return false;
    }
    if (FWork.FilterExists(aName)) {
        Prompts.Error(QStringLiteral("Filter already exists"), QStringLiteral("Filter"));
        return false;
    }
    return true;
}

void TFilterForm::btnAddClick()
{
    QString name = cbFilterList->currentText().trimmed();
    if (name.isEmpty() || FWork.FilterExists(name)) {
        if (!Prompts.InputName(QStringLiteral("Add Filter"), QStringLiteral("Enter name of new filter"), name))
            return;
        name = name.trimmed();
        if (!AcceptableNewName(name))
            return;
    }
    // The new filter takes what the editor shows; the one shown before keeps what it last stored.
    TFilterManager& made = FWork.AddFilter(name);
    FFilter = &made;
    FFilterName = name;
    StoreActiveFilter();
    FillFilterNames();
    ShowNamedFilter(name);
}

void TFilterForm::btnRenameClick()
{
    QString name = cbFilterList->currentText().trimmed();
    if (FFilterName == DefaultFilterName || name == DefaultFilterName) {
        Prompts.Error(QStringLiteral("Cannot rename Default filter"), QStringLiteral("Filter"));
        return;
    }
    if (name.isEmpty() || FWork.FilterExists(name)) {
        if (!Prompts.InputName(QStringLiteral("Rename Filter"), QStringLiteral("Enter new name for filter"), name))
            return;
        name = name.trimmed();
        if (!AcceptableNewName(name))
            return;
    }
    FWork.Rename(FFilterName, name);
    FillFilterNames();
    ShowNamedFilter(name);
}

void TFilterForm::btnDeleteClick()
{
    const QString name = cbFilterList->currentText();
    if (name == DefaultFilterName) {
        Prompts.Error(QStringLiteral("Cannot delete Default filter"), QStringLiteral("Filter"));
        return;
    }
    if (!Prompts.Ask(QStringLiteral("Are you sure you want to delete %1?").arg(name), QStringLiteral("Filter")))
        return;
    FWork.DeleteFilter(name);
    FFilter = nullptr;
    FillFilterNames();
    ShowNamedFilter(DefaultFilterName);
}

void TFilterForm::btnClearClick()
{
    ++FLoading;
    ClearSimpleControls();
    if (FFilter)
        ClearTree();
    --FLoading;
    ShowNamedFilter(cbFilterList->currentText());
}

void TFilterForm::cbFilterListClick()
{
    StoreActiveFilter();
    ShowNamedFilter(cbFilterList->currentText());
}

TBaseFilter* TFilterForm::NodeOf(const QTreeWidgetItem* aItem)
{
    return aItem ? static_cast<TBaseFilter*>(aItem->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

TFilterForm::TDirection TFilterForm::Direction(const TBaseFilter* aGroup) const
{
    return FDirections.value(aGroup, drVert);
}

void TFilterForm::SetDirection(const TBaseFilter* aGroup, TDirection aDirection)
{
    if (!dynamic_cast<const TAndOrFilter*>(aGroup))
        return;
    FDirections.insert(aGroup, aDirection);
    FilterToTree();
}

void TFilterForm::RedrawBestFit()
{
    QTreeWidgetItem* root = tvWork->topLevelItem(0);
    if (!root || !dynamic_cast<TAndOrFilter*>(NodeOf(root)))
        return;
    // The group's height as shown: its own row and every row it shows open.
    std::function<int(const QTreeWidgetItem*)> rows = [&](const QTreeWidgetItem* aItem) {
        int n = 1;
        if (aItem->isExpanded())
            for (int i = 0; i < aItem->childCount(); ++i)
                n += rows(aItem->child(i));
        return n;
    };
    const int height = rows(root) * std::max(1, tvWork->sizeHintForRow(0));
    const int shown = tvWork->isVisible() ? tvWork->viewport()->height() : 0;
    const int minimum = tvWork->minimumHeight();
    if ((shown > 0 && height > shown) || (minimum > 0 && height > minimum))
        SetDirection(NodeOf(root), drHorz);
}

void TFilterForm::FilterToTree()
{
    ++FTreeLoading;
    tvWork->clear();
    // Directions of groups no longer in the tree go, so a new group starts vertical.
    for (auto it = FDirections.begin(); it != FDirections.end();)
        it = FFilter && (it.key() == FFilter->RootFilter
                         || TFilterManager::Contains(FFilter->RootFilter, const_cast<TBaseFilter*>(it.key())))
                 ? std::next(it)
                 : FDirections.erase(it);
    QList<QTreeWidgetItem*> horizontal;
    std::function<void(TBaseFilter*, QTreeWidgetItem*)> add = [&](TBaseFilter* aNode, QTreeWidgetItem* aParent) {
        if (!aNode)
            return;
        auto* item = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(tvWork);
        item->setData(wcCondition, Qt::UserRole, QVariant::fromValue(static_cast<void*>(aNode)));
        const auto* comparison = dynamic_cast<TIncomeFilter*>(aNode);
        // A comparison is never negated: it has no box for it.
        if (!comparison)
            item->setCheckState(wcNot, aNode->Negate() ? Qt::Checked : Qt::Unchecked);
        if (auto* group = dynamic_cast<TAndOrFilter*>(aNode)) {
            DecorateGroupRow(item, *group);
            item->setFlags(item->flags() | Qt::ItemIsDropEnabled);
            for (TBaseFilter* child : group->Filters)
                add(child, item);
            const bool horz = Direction(group) == drHorz;
            item->setText(wcLayout, horz ? QStringLiteral("Horz") : QStringLiteral("Vert"));
            if (horz) {
                // Side by side: the members in the group's own row, in order.
                QStringList members;
                for (TBaseFilter* child : group->Filters)
                    members << child->FilterText();
                item->setText(wcValue, members.join(QStringLiteral("  |  ")));
                item->setToolTip(wcValue, item->text(wcValue));
                horizontal << item;
            }
        } else {
            item->setText(wcCondition, comparison ? comparison->Label() : aNode->FilterName());
            if (comparison)
                item->setText(wcCompare, aNode->StoredValueId() != 0 ? GreaterThanText : LessThanText);
            item->setText(wcValue, aNode->Value().toString());
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    };
    if (FFilter)
        add(FFilter->RootFilter, nullptr);
    tvWork->expandAll();
    for (QTreeWidgetItem* item : horizontal)
        item->setExpanded(false);
    lblAdvancedText->setText(FFilter && FFilter->RootFilter ? FFilter->FilterText() : QStringLiteral("None"));
    --FTreeLoading;
}

TFilterForm::TDropPlace TFilterForm::DropPlaceIn(const QRect& aRowRect, const QPoint& aPoint)
{
    // A quarter of the row at each edge places beside it; the middle drops on it.
    const int edge = std::max(2, aRowRect.height() / 4);
    if (aPoint.y() < aRowRect.top() + edge)
        return dpAbove;
    if (aPoint.y() > aRowRect.bottom() - edge)
        return dpBelow;
    return dpOn;
}

void TFilterForm::DropPaletteEntry(const QString& aClassName, QTreeWidgetItem* aTarget, TDropPlace aPlace)
{
    if (!FFilter)
        return;
    TBaseFilter* neighbour = NodeOf(aTarget);
    if (aPlace == dpOn || !dynamic_cast<TAndOrFilter*>(FFilter->FindParentFilter(neighbour)))
        FilterDropRules::DropNew(*FFilter, aClassName, neighbour);
    else
        FilterDropRules::DropNewBeside(*FFilter, aClassName, neighbour, aPlace == dpBelow);
    FilterToTree();
}

void TFilterForm::DropTreeNode(QTreeWidgetItem* aSource, QTreeWidgetItem* aTarget, TDropPlace aPlace)
{
    if (!FFilter)
        return;
    TBaseFilter* neighbour = NodeOf(aTarget);
    const bool changed = aPlace != dpOn && dynamic_cast<TAndOrFilter*>(FFilter->FindParentFilter(neighbour))
                             ? FilterDropRules::DropBeside(*FFilter, NodeOf(aSource), neighbour, aPlace == dpBelow)
                             : FilterDropRules::Drop(*FFilter, NodeOf(aSource), neighbour);
    if (changed)
        FilterToTree();
}

void TFilterForm::RemoveTreeNode(QTreeWidgetItem* aSource)
{
    if (!FFilter || !NodeOf(aSource))
        return;
    FilterDropRules::Remove(*FFilter, NodeOf(aSource));
    FilterToTree();
}

bool TFilterForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const bool onTree = tvWork && aWatched == tvWork->viewport();
    const bool onPalette = lbxPalette && aWatched == lbxPalette->viewport();
    const QEvent::Type t = aEvent->type();
    if ((onTree || onPalette) && (t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(aEvent);
        const bool fromPalette = drop->source() == lbxPalette;
        const bool fromTree = drop->source() == tvWork;
        // The palette takes back only rows of the filter; the filter takes both.
        if ((onPalette && !fromTree) || (!fromPalette && !fromTree)) {
            drop->ignore();
            return true;
        }
        if (t != QEvent::Drop) {
            drop->acceptProposedAction();
            return true;
        }
        if (onPalette) {
            RemoveTreeNode(tvWork->currentItem());
        } else {
            const QPoint at = drop->position().toPoint();
            QTreeWidgetItem* target = tvWork->itemAt(at);
            const TDropPlace place = target ? DropPlaceIn(tvWork->visualItemRect(target), at) : dpOn;
            if (fromPalette && lbxPalette->currentItem())
                DropPaletteEntry(lbxPalette->currentItem()->data(Qt::UserRole).toString(), target, place);
            else if (fromTree)
                DropTreeNode(tvWork->currentItem(), target, place);
        }
        // The rows are rebuilt from the tree; the view itself moves nothing.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}

void TFilterForm::Accept()
{
    StoreActiveFilter();
    TFrameFilterHelper::LoadFiltersFromString(FTarget, TFrameFilterHelper::SaveFiltersToString(FWork));
}
