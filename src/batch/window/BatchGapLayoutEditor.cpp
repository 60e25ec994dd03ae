#include "batch/window/BatchGapLayoutEditor.h"

#include "foundation/types/MemIniFile.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ZARQPropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* Percent(QWidget* aParent, double aMax)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, aMax);
    e->setDecimals(2);
    e->setSuffix(QStringLiteral(" %"));
    return e;
}

} // namespace

TfrmBatchGapReportLayoutEditor::TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner)
    : TZARQBaseForm(aOwner), FStore(aDB)
{
    setObjectName(QStringLiteral("TfrmBatchGapReportLayoutEditor"));
    setWindowTitle(QStringLiteral("Participant Gap Report Layouts"));
    Prompts = TBatchPrompts::Boxes(this);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    lbxLayouts = new QListWidget(this);
    lbxLayouts->setMinimumWidth(200);
    left->addWidget(lbxLayouts, 1);
    auto* buttons = new QHBoxLayout;
    btnNew = new QPushButton(LoadGlyphFromResource(QStringLiteral("DB_ADD_24")), QStringLiteral("New"), this);
    btnRename = new QPushButton(LoadGlyphFromResource(QStringLiteral("RENAME_24")), QStringLiteral("Rename"), this);
    btnDelete = new QPushButton(LoadGlyphFromResource(QStringLiteral("DB_DELETE_24")), QStringLiteral("Delete"), this);
    for (QPushButton* b : {btnNew, btnRename, btnDelete})
        buttons->addWidget(b);
    left->addLayout(buttons);
    body->addLayout(left);

    grdLayout = new TZARQPropertyGrid(this);
    grdLayout->setMinimumSize(460, 320);
    speRetireIncomePercent = Percent(grdLayout, 200);
    speRetireInflation = Percent(grdLayout, 20);
    spePreRetireReturn = Percent(grdLayout, 20);
    speRetireROR = Percent(grdLayout, 20);
    cbLifeExpectMethod = new QComboBox(grdLayout);
    cbLifeExpectMethod->addItems({QStringLiteral("IRS Tables"), QStringLiteral("Years after Retirement"),
                                  QStringLiteral("Age")});
    speLifeExpectAge = new QDoubleSpinBox(grdLayout);
    speLifeExpectAge->setRange(50, 120);
    speLifeExpectAge->setDecimals(0);
    speLifeExpectYears = new QDoubleSpinBox(grdLayout);
    speLifeExpectYears->setRange(1, 60);
    speLifeExpectYears->setDecimals(1);
    speCustomRetireAge = new QSpinBox(grdLayout);
    speCustomRetireAge->setRange(1, 99);
    chkIncludeSocialSecurity = new QCheckBox(grdLayout);
    const QString need = QStringLiteral("Retirement Income");
    const QString rates = QStringLiteral("Rates");
    const QString life = QStringLiteral("Life Expectancy");
    const QString other = QStringLiteral("Retirement and Social Security");
    grdLayout->AddRow(need, QStringLiteral("Income Needed at Retirement"), speRetireIncomePercent);
    grdLayout->AddRow(rates, QStringLiteral("Inflation"), speRetireInflation);
    grdLayout->AddRow(rates, QStringLiteral("Return before Retirement"), spePreRetireReturn);
    grdLayout->AddRow(rates, QStringLiteral("Return during Retirement"), speRetireROR);
    grdLayout->AddRow(life, QStringLiteral("Method"), cbLifeExpectMethod);
    grdLayout->AddRow(life, QStringLiteral("Age"), speLifeExpectAge);
    grdLayout->AddRow(life, QStringLiteral("Years after Retirement"), speLifeExpectYears);
    grdLayout->AddRow(other, QStringLiteral("Custom Retirement Age"), speCustomRetireAge);
    grdLayout->AddRow(other, QStringLiteral("Include Social Security"), chkIncludeSocialSecurity);
    grdLayout->expandAll();
    body->addWidget(grdLayout, 1);
    root->addLayout(body, 1);
    root->addLayout(OkCancelFooter(this, btnOK, btnCancel));

    connect(btnOK, &QPushButton::clicked, this, [this] {
        StoreLayout();
        accept();
    });
    connect(btnNew, &QPushButton::clicked, this, &TfrmBatchGapReportLayoutEditor::btnNewClick);
    connect(btnRename, &QPushButton::clicked, this, &TfrmBatchGapReportLayoutEditor::btnRenameClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmBatchGapReportLayoutEditor::btnDeleteClick);
    connect(lbxLayouts, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (FLoading > 0 || aRow < 0)
            return;
        // Choosing another layout keeps the edits of the one shown before.
        StoreLayout();
        ShowLayout(lbxLayouts->item(aRow)->data(Qt::UserRole).toInt());
    });
    FillList();
}

void TfrmBatchGapReportLayoutEditor::FillList()
{
    ++FLoading;
    FStore.LoadConfigList(FItems);
    lbxLayouts->clear();
    for (int i = 0; i < FItems.Count(); ++i) {
        auto* item = new QListWidgetItem(FItems.Item(i).Name, lbxLayouts);
        item->setData(Qt::UserRole, FItems.Item(i).ConfigID);
    }
    lbxLayouts->sortItems();
    for (int i = 0; i < lbxLayouts->count(); ++i)
        if (lbxLayouts->item(i)->data(Qt::UserRole).toInt() == FLayout.ID)
            lbxLayouts->setCurrentRow(i);
    --FLoading;
    btnRename->setEnabled(FItems.Count() > 0);
    btnDelete->setEnabled(FItems.Count() > 0);
    grdLayout->setEnabled(FItems.Count() > 0);
}

void TfrmBatchGapReportLayoutEditor::SetLayoutID(int aID)
{
    ShowLayout(aID);
    FillList();
}

void TfrmBatchGapReportLayoutEditor::ShowLayout(int aID)
{
    QString name;
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Item(i).ConfigID == aID)
            name = FItems.Item(i).Name;
    FLayout = TBatchGapReportLayout(aID, name);
    TMemIniFile ini;
    FStore.LoadConfig(aID, ini);
    FLayout.LoadSettings(ini, TdmZARQConfigs::LayoutSection());
    ++FLoading;
    speRetireIncomePercent->setValue(FLayout.RetireIncomePercent);
    speRetireInflation->setValue(FLayout.RetireInflation);
    spePreRetireReturn->setValue(FLayout.PreRetireReturn);
    speRetireROR->setValue(FLayout.RetireROR);
    cbLifeExpectMethod->setCurrentIndex(static_cast<int>(FLayout.LifeExpectMethod));
    speLifeExpectAge->setValue(FLayout.LifeExpectAge);
    speLifeExpectYears->setValue(FLayout.LifeExpectYears);
    speCustomRetireAge->setValue(FLayout.RetireAge.CustomRetireAge);
    chkIncludeSocialSecurity->setChecked(FLayout.SocialSecurity.Include);
    --FLoading;
}

void TfrmBatchGapReportLayoutEditor::ReadControls()
{
    FLayout.RetireIncomePercent = speRetireIncomePercent->value();
    FLayout.RetireInflation = speRetireInflation->value();
    FLayout.PreRetireReturn = spePreRetireReturn->value();
    FLayout.RetireROR = speRetireROR->value();
    FLayout.LifeExpectMethod = static_cast<TBPLifeExpectMethod>(std::max(0, cbLifeExpectMethod->currentIndex()));
    FLayout.LifeExpectAge = speLifeExpectAge->value();
    FLayout.LifeExpectYears = speLifeExpectYears->value();
    FLayout.RetireAge.CustomRetireAge = speCustomRetireAge->value();
    FLayout.SocialSecurity.Include = chkIncludeSocialSecurity->isChecked();
}

void TfrmBatchGapReportLayoutEditor::StoreLayout()
{
    if (FLayout.ID <= 0)
        return;
    ReadControls();
    TMemIniFile ini;
    FLayout.SaveSettings(ini, TdmZARQConfigs::LayoutSection());
    FStore.SaveConfig(tcitBatchGap, FLayout.ID, FLayout.Name, ini);
}

bool TfrmBatchGapReportLayoutEditor::NameFree(const QString& aName, int aExceptID) const
{
    if (aName.trimmed().isEmpty()) {
        Prompts.Error(QStringLiteral("A layout needs a name."), windowTitle());
        return false;
    }
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Item(i).ConfigID != aExceptID && FItems.Item(i).Name.compare(aName.trimmed(), Qt::CaseInsensitive) == 0) {
            Prompts.Error(QStringLiteral("A layout named %1 exists already.").arg(aName.trimmed()), windowTitle());
            return false;
        }
    return true;
}

void TfrmBatchGapReportLayoutEditor::btnNewClick()
{
    QString name = QStringLiteral("New Layout");
    if (!Prompts.InputName(windowTitle(), QStringLiteral("Enter the name of the new layout"), name) || !NameFree(name, 0))
        return;
    StoreLayout();
    TBatchGapReportLayout fresh(-1, name.trimmed());
    TMemIniFile ini;
    fresh.SaveSettings(ini, TdmZARQConfigs::LayoutSection());
    const int id = FStore.SaveConfig(tcitBatchGap, -1, fresh.Name, ini);
    FStore.LoadConfigList(FItems);
    SetLayoutID(id);
}

void TfrmBatchGapReportLayoutEditor::btnRenameClick()
{
    if (FLayout.ID <= 0)
        return;
    QString name = FLayout.Name;
    if (!Prompts.InputName(windowTitle(), QStringLiteral("Enter the new name of the layout"), name) ||
        !NameFree(name, FLayout.ID))
        return;
    FLayout.Name = name.trimmed();
    StoreLayout();
    if (OnRenameLayout)
        OnRenameLayout(FLayout.ID, FLayout.Name);
    FillList();
}

void TfrmBatchGapReportLayoutEditor::btnDeleteClick()
{
    if (FLayout.ID <= 0 || !Prompts.Ask(QStringLiteral("Are you sure you want to delete %1?").arg(FLayout.Name), windowTitle()))
        return;
    FStore.DeleteConfig(FLayout.ID);
    FStore.LoadConfigList(FItems);
    FLayout = TBatchGapReportLayout(-1, QString());
    if (FItems.Count() > 0)
        SetLayoutID(FItems.Item(0).ConfigID);
    else
        FillList();
}
