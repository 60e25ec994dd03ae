#include "calculators/college/SetupColleges.h"

#include "calculators/college/SetupCollege.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "ui/framework/Skins.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

constexpr int CollegeIDRole = Qt::UserRole + 1;
constexpr int CollegeInternalRole = Qt::UserRole + 2;
constexpr int CollegeCostLimit = 10'000'000;

// Whole dollars, negatives in brackets.
class TCollegeCostDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& aValue, const QLocale&) const override
    {
        return FormatFloat(QStringLiteral("$,0;($,0)"), aValue.toDouble());
    }
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* spin = new QSpinBox(aParent);
        spin->setRange(0, CollegeCostLimit);
        spin->setPrefix(QStringLiteral("$"));
        spin->setGroupSeparatorShown(true);
        return spin;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        static_cast<QSpinBox*>(aEditor)->setValue(qRound(aIndex.data(Qt::EditRole).toDouble()));
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        auto* spin = static_cast<QSpinBox*>(aEditor);
        spin->interpretText();
        aModel->setData(aIndex, static_cast<double>(spin->value()), Qt::EditRole);
    }
};

// Lets the page post an open cell editor before it reads the rows.
class TCollegeGrid : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    void PostEdit()
    {
        if (state() != EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

TfrmSetupColleges::TfrmSetupColleges(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);

    grdColleges = new TCollegeGrid(0, 3, this);
    grdColleges->setObjectName(QStringLiteral("grdColleges"));
    grdColleges->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Visible"), QStringLiteral("Annual Cost")});
    grdColleges->verticalHeader()->hide();
    grdColleges->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColleges->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColleges->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    grdColleges->horizontalHeader()->setSectionResizeMode(colVisible, QHeaderView::ResizeToContents);
    grdColleges->setColumnWidth(colAnnualCost, 110);
    grdColleges->setItemDelegateForColumn(colAnnualCost, new TCollegeCostDelegate(grdColleges));
    grdColleges->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    layout->addWidget(grdColleges, 1);

    auto* navigator = new QHBoxLayout();
    btnAppend = new QToolButton(this);
    btnAppend->setText(QStringLiteral("+"));
    btnAppend->setToolTip(QStringLiteral("Add a college type"));
    btnDelete = new QToolButton(this);
    btnDelete->setText(QStringLiteral("\u2212"));
    btnDelete->setToolTip(QStringLiteral("Delete the college type"));
    navigator->addWidget(btnAppend);
    navigator->addWidget(btnDelete);
    navigator->addStretch(1);
    layout->addLayout(navigator);

    auto* form = new QFormLayout();
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    edCustomBaseYear = new QSpinBox(this);
    edCustomBaseYear->setObjectName(QStringLiteral("edCustomBaseYear"));
    edCustomBaseYear->setRange(2000, Clock::CurrentYear());
    form->addRow(QStringLiteral("Base Year for User Data"), edCustomBaseYear);
    lblDefaultBaseYear = new QLabel(this);
    form->addRow(QStringLiteral("Base Year for Default Values"), lblDefaultBaseYear);
    layout->addLayout(form);

    connect(btnAppend, &QToolButton::clicked, this, &TfrmSetupColleges::AppendType);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmSetupColleges::DeleteType);
    connect(grdColleges, &QTableWidget::currentCellChanged, this, [this] { UpdateDeleteEnabled(); });
    connect(grdColleges, &QTableWidget::itemChanged, this, [this] {
        if (FLoaded && FLoading == 0)
            DoSetupDataChanged(scdCollegeList);
    });
    UpdateDeleteEnabled();
}

void TfrmSetupColleges::AddRow(int aID, const QString& aName, bool aVisible, double aAnnualCost)
{
    const bool internal = aID >= 1 && aID <= TCollegeTypes::LastInternalID;
    const TDEStyle& editable = GetDEStyles().styContentEditable;
    const int row = grdColleges->rowCount();
    grdColleges->insertRow(row);

    auto* name = new QTableWidgetItem(aName);
    name->setData(CollegeIDRole, aID);
    name->setData(CollegeInternalRole, internal);
    auto* visible = new QTableWidgetItem();
    visible->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    visible->setCheckState(aVisible ? Qt::Checked : Qt::Unchecked);
    visible->setBackground(editable.Color);
    auto* cost = new QTableWidgetItem();
    cost->setData(Qt::EditRole, aAnnualCost);
    cost->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Built-in names and costs are fixed; only their Visible flag is a setting.
    for (QTableWidgetItem* item : {name, cost}) {
        if (internal)
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        else
            item->setBackground(editable.Color);
    }
    grdColleges->setItem(row, colName, name);
    grdColleges->setItem(row, colVisible, visible);
    grdColleges->setItem(row, colAnnualCost, cost);
    // The grid is never narrower than its longest name needs.
    QHeaderView* header = grdColleges->horizontalHeader();
    const int nameWidth = grdColleges->fontMetrics().horizontalAdvance(aName) + 2 * grdColleges->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16;
    const int need = nameWidth + std::max(header->sectionSizeHint(colVisible), grdColleges->columnWidth(colVisible)) +
                     grdColleges->columnWidth(colAnnualCost) + 2 * grdColleges->frameWidth() +
                     grdColleges->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    grdColleges->setMinimumWidth(std::max(grdColleges->minimumWidth(), need));
}

bool TfrmSetupColleges::RowIsInternal(int aRow) const
{
    const QTableWidgetItem* name = grdColleges->item(aRow, colName);
    return name && name->data(CollegeInternalRole).toBool();
}

void TfrmSetupColleges::UpdateDeleteEnabled()
{
    const int row = grdColleges->currentRow();
    btnDelete->setEnabled(row >= 0 && !RowIsInternal(row));
}

void TfrmSetupColleges::LoadSettings()
{
    ++FLoading;
    const TCollegeSetup& setup = CollegeSetup();
    edCustomBaseYear->setValue(setup.CustomBaseYear);
    lblDefaultBaseYear->setText(QString::number(setup.DefaultBaseYear));
    grdColleges->setRowCount(0);
    const TCollegeTypes& types = setup.CollegeTypes();
    for (int i = 0; i < types.Count(); ++i)
        AddRow(types[i]->ID(), types[i]->Name, types[i]->Visible, types[i]->AnnualCost.ToDouble());
    if (grdColleges->rowCount() > 0)
        grdColleges->setCurrentCell(0, colName);
    --FLoading;
    UpdateDeleteEnabled();
    FLoaded = true;
}

void TfrmSetupColleges::AppendType()
{
    AddRow(-1, QStringLiteral("College"), true, 10000);
    grdColleges->setCurrentCell(grdColleges->rowCount() - 1, colName);
    if (FLoaded && FLoading == 0)
        DoSetupDataChanged(scdCollegeList);
}

void TfrmSetupColleges::DeleteType()
{
    const int row = grdColleges->currentRow();
    if (row < 0 || RowIsInternal(row))
        return;
    grdColleges->removeRow(row);
    UpdateDeleteEnabled();
    if (FLoaded && FLoading == 0)
        DoSetupDataChanged(scdCollegeList);
}

QString TfrmSetupColleges::ValidateSettings()
{
    static_cast<TCollegeGrid*>(grdColleges)->PostEdit();
    for (int r = 0; r < grdColleges->rowCount(); ++r)
        if (grdColleges->item(r, colName)->text().trimmed().isEmpty())
            return QStringLiteral("Each college type needs a name (row %1).").arg(r + 1);
    return {};
}

void TfrmSetupColleges::SaveSettings()
{
    TCollegeSetup& setup = CollegeSetup();
    setup.CustomBaseYear = edCustomBaseYear->value();
    static_cast<TCollegeGrid*>(grdColleges)->PostEdit();
    std::vector<std::unique_ptr<TCollegeType>> rows;
    for (int r = 0; r < grdColleges->rowCount(); ++r) {
        const QTableWidgetItem* name = grdColleges->item(r, colName);
        rows.push_back(std::make_unique<TCollegeType>(
            name->data(CollegeIDRole).toInt(), name->text().trimmed(),
            grdColleges->item(r, colVisible)->checkState() == Qt::Checked,
            Currency(grdColleges->item(r, colAnnualCost)->data(Qt::EditRole).toDouble())));
    }
    setup.ReplaceTypes(std::move(rows));
}
