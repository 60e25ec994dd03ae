#include "calculators/paycheck/setup/SetupPayProj.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "gap/settings/SetupPensionMax.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TfrmSetupPayProj::TfrmSetupPayProj(QWidget* aOwner) : TfrmSetupBase(aOwner), FPaycheckSetup(Config().Get<TPaySetup>())
{
    setObjectName(ClassName());
    setProperty("HelpContext", HelpContext());
    auto* v = new QVBoxLayout(this);
    // The long caption wraps beside its box.
    auto* percentRow = new QHBoxLayout;
    lcbProjectRetirePercent = new QCheckBox(this);
    lcbProjectRetirePercent->setObjectName(QStringLiteral("lcbProjectRetirePercent"));
    auto* percentCaption = new QLabel(
        QStringLiteral("Show Annotation in Chart Displaying the Percent of Income the Retirement Savings will Produce "
                       "During Retirement"),
        this);
    percentCaption->setWordWrap(true);
    percentCaption->setBuddy(lcbProjectRetirePercent);
    percentRow->addWidget(lcbProjectRetirePercent, 0, Qt::AlignTop);
    percentRow->addWidget(percentCaption, 1);
    v->addLayout(percentRow);

    auto* method = new QGroupBox(QStringLiteral("Account Colors"), this);
    auto* m = new QVBoxLayout(method);
    lrbUseColorArray = new QRadioButton(QStringLiteral("Use Array of Colors for Accounts"), method);
    lrbCustomizeColors = new QRadioButton(QStringLiteral("Use Custom Colors for each Account"), method);
    m->addWidget(lrbUseColorArray);
    m->addWidget(lrbCustomizeColors);
    v->addWidget(method);

    const QString defaults = QStringLiteral("Assigned\nDefaults");
    const auto narrow = [](QComboBox* aBox) {
        aBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        aBox->setMinimumContentsLength(12);
    };
    lgColorArray = new QGroupBox(QStringLiteral("Color Array"), this);
    auto* arrayRow = new QHBoxLayout(lgColorArray);
    auto* arrayForm = new QFormLayout;
    ccbColorArrayLo = new TPMaxColorBox(lgColorArray);
    ccbColorArrayHi = new TPMaxColorBox(lgColorArray);
    icbHighlightOption = new QComboBox(lgColorArray);
    icbHighlightOption->addItem(QStringLiteral("Do not highlight"), int(pphoNone));
    icbHighlightOption->addItem(QStringLiteral("Highlight Primary Account"), int(pphoPrimaryAct));
    ccbColorArrayHighlight = new TPMaxColorBox(lgColorArray);
    for (QComboBox* box : {static_cast<QComboBox*>(ccbColorArrayLo), static_cast<QComboBox*>(ccbColorArrayHi),
                           icbHighlightOption, static_cast<QComboBox*>(ccbColorArrayHighlight)})
        narrow(box);
    arrayForm->addRow(QStringLiteral("Starting Color"), ccbColorArrayLo);
    arrayForm->addRow(QStringLiteral("Ending Color"), ccbColorArrayHi);
    arrayForm->addRow(QStringLiteral("Account Highlight Option"), icbHighlightOption);
    arrayForm->addRow(QStringLiteral("Account Highlight Color"), ccbColorArrayHighlight);
    arrayRow->addLayout(arrayForm, 1);
    btnAssignArrayDefaults = new QPushButton(defaults, lgColorArray);
    btnAssignArrayDefaults->setObjectName(QStringLiteral("btnAssignArrayDefaults"));
    arrayRow->addWidget(btnAssignArrayDefaults, 0, Qt::AlignTop);
    v->addWidget(lgColorArray);

    lgCustomColors = new QGroupBox(QStringLiteral("Customized Colors for Charts"), this);
    auto* custom = new QVBoxLayout(lgCustomColors);
    lcbUseDefaultCustomColors = new QCheckBox(QStringLiteral("Use Default Colors"), lgCustomColors);
    custom->addWidget(lcbUseDefaultCustomColors);
    auto* countForm = new QFormLayout;
    spnOtherActColorCount = new QSpinBox(lgCustomColors);
    spnOtherActColorCount->setRange(MinOtherColors, MaxOtherColors);
    countForm->addRow(QStringLiteral("Number of Colors for Other Accounts"), spnOtherActColorCount);
    custom->addLayout(countForm);
    auto* gridRow = new QHBoxLayout;
    grdCustomColors = new QTableWidget(0, 2, lgCustomColors);
    grdCustomColors->setObjectName(QStringLiteral("grdCustomColors"));
    grdCustomColors->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Color")});
    grdCustomColors->verticalHeader()->hide();
    grdCustomColors->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdCustomColors->horizontalHeader()->setSectionsMovable(false);
    grdCustomColors->setSortingEnabled(false);
    grdCustomColors->setMinimumHeight(ScaleByPPI(180));
    gridRow->addWidget(grdCustomColors, 1);
    btnAssignCustomDefaults = new QPushButton(defaults, lgCustomColors);
    btnAssignCustomDefaults->setObjectName(QStringLiteral("btnAssignCustomDefaults"));
    gridRow->addWidget(btnAssignCustomDefaults, 0, Qt::AlignTop);
    custom->addLayout(gridRow);
    v->addWidget(lgCustomColors);

    auto* ctw = new QGroupBox(QStringLiteral("Cost of Waiting"), this);
    auto* ctwForm = new QFormLayout(ctw);
    lcbUseCustomCTWColor = new QCheckBox(QStringLiteral("Customize Cost-to-Wait Series Color"), ctw);
    ctwForm->addRow(lcbUseCustomCTWColor);
    ccbCTWSeries = new TPMaxColorBox(ctw);
    narrow(ccbCTWSeries);
    ctwForm->addRow(QStringLiteral("Color for Series in the Cost-to-Wait Chart"), ccbCTWSeries);
    v->addWidget(ctw);
    v->addStretch(1);

    const auto update = [this] {
        if (FLoading == 0)
            UpdateControls();
    };
    connect(lrbUseColorArray, &QRadioButton::toggled, this, update);
    connect(lrbCustomizeColors, &QRadioButton::toggled, this, update);
    connect(lcbUseCustomCTWColor, &QCheckBox::toggled, this, update);
    connect(icbHighlightOption, qOverload<int>(&QComboBox::currentIndexChanged), this, update);
    connect(lcbUseDefaultCustomColors, &QCheckBox::toggled, this, [this] {
        if (FLoading > 0)
            return;
        // The grid shows the stored colours again; edits not saved are dropped.
        ShowCustomColors();
        UpdateControls();
    });
    connect(spnOtherActColorCount, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        if (FLoading == 0)
            ResizeOtherColorRows();
    });
    // Both default buttons write into the settings at once.
    connect(btnAssignCustomDefaults, &QPushButton::clicked, this, [this] {
        FPaycheckSetup.Projection().AssignDefaultCustomColors();
        ShowCustomColors();
    });
    connect(btnAssignArrayDefaults, &QPushButton::clicked, this, [this] {
        FPaycheckSetup.Projection().AssignDefaultArrayColors();
        ShowColorArray();
    });
    FLoading = 0;
}

QString TfrmSetupPayProj::AccountText(int aRow)
{
    switch (aRow) {
    case 0: return QStringLiteral("Primary Account");
    case 1: return QStringLiteral("Primary Roth Account");
    case 2: return QStringLiteral("Secondary Account");
    case 3: return QStringLiteral("Secondary Roth Account");
    case 4: return QStringLiteral("Grouped Distribution");
    default: return QStringLiteral("Other Account #%1").arg(aRow - 4);
    }
}

int TfrmSetupPayProj::ColorRowCount() const
{
    return grdCustomColors->rowCount();
}

int TfrmSetupPayProj::RowColor(int aRow) const
{
    auto* box = qobject_cast<TPMaxColorBox*>(grdCustomColors->cellWidget(aRow, 1));
    return box ? box->ColorValue() : 0;
}

void TfrmSetupPayProj::SetRowColor(int aRow, int aColor)
{
    if (auto* box = qobject_cast<TPMaxColorBox*>(grdCustomColors->cellWidget(aRow, 1)))
        box->SetColorValue(aColor);
}

void TfrmSetupPayProj::SetRowCount(int aRows)
{
    const int old = grdCustomColors->rowCount();
    grdCustomColors->setRowCount(aRows);
    for (int r = old; r < aRows; ++r) {
        auto* item = new QTableWidgetItem(AccountText(r));
        item->setFlags(Qt::ItemIsEnabled);
        grdCustomColors->setItem(r, 0, item);
        auto* box = new TPMaxColorBox(grdCustomColors);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        grdCustomColors->setCellWidget(r, 1, box);
    }
}

void TfrmSetupPayProj::ShowColorArray()
{
    const TPayProjSetup& p = FPaycheckSetup.Projection();
    ccbColorArrayLo->SetColorValue(p.ColorArrayLo);
    ccbColorArrayHi->SetColorValue(p.ColorArrayHi);
    icbHighlightOption->setCurrentIndex(std::max(0, icbHighlightOption->findData(int(p.HighlightOption))));
    ccbColorArrayHighlight->SetColorValue(p.HighlightColor);
}

void TfrmSetupPayProj::ShowCustomColors()
{
    TPayProjSetup& p = FPaycheckSetup.Projection();
    ++FLoading;
    // The stored colours, not the built-in ones the switch stands for.
    const bool useDefault = p.UseDefaultCustomColors;
    p.UseDefaultCustomColors = false;
    const int count = p.OtherActCount();
    grdCustomColors->setRowCount(0);
    SetRowCount(count + 5);
    SetRowColor(0, p.PrimaryClr());
    SetRowColor(1, p.PrimaryRothClr());
    SetRowColor(2, p.SecondaryClr());
    SetRowColor(3, p.SecondaryRothClr());
    SetRowColor(4, p.GroupedDistClr());
    spnOtherActColorCount->setValue(count);
    for (int i = 0; i < count; ++i)
        SetRowColor(5 + i, p.GetOtherActClrs(i));
    p.UseDefaultCustomColors = useDefault;
    --FLoading;
}

void TfrmSetupPayProj::ResizeOtherColorRows()
{
    const int count = std::clamp(spnOtherActColorCount->value(), MinOtherColors, MaxOtherColors);
    const int rows = count + 5;
    const int old = grdCustomColors->rowCount();
    if (old == rows)
        return;
    SetRowCount(rows);
    TPayProjSetup builtIn;
    builtIn.UseDefaultCustomColors = true;
    for (int r = old; r < rows; ++r)
        SetRowColor(r, builtIn.GetOtherActClrs((r - 5) % 10));
}

void TfrmSetupPayProj::LoadSettings()
{
    ++FLoading;
    const TPayProjSetup& p = FPaycheckSetup.Projection();
    lcbProjectRetirePercent->setChecked(p.ShowProjRetireIncomePercent);
    lrbUseColorArray->setChecked(true);
    if (p.ColorMethod == ppcmCustomize)
        lrbCustomizeColors->setChecked(true);
    ShowColorArray();
    lcbUseDefaultCustomColors->setChecked(p.UseDefaultCustomColors);
    ShowCustomColors();
    lcbUseCustomCTWColor->setChecked(p.UseCustomCTWColor);
    ccbCTWSeries->SetColorValue(p.CTWCustomColor);
    --FLoading;
    UpdateControls();
}

void TfrmSetupPayProj::SaveSettings()
{
    TPayProjSetup& p = FPaycheckSetup.Projection();
    p.ShowProjRetireIncomePercent = lcbProjectRetirePercent->isChecked();
    p.ColorMethod = lrbCustomizeColors->isChecked() ? ppcmCustomize : ppcmArray;
    p.ColorArrayLo = ccbColorArrayLo->ColorValue();
    p.ColorArrayHi = ccbColorArrayHi->ColorValue();
    p.HighlightOption = static_cast<TPayProjHighlightOption>(icbHighlightOption->currentData().toInt());
    p.HighlightColor = ccbColorArrayHighlight->ColorValue();
    p.UseDefaultCustomColors = lcbUseDefaultCustomColors->isChecked();
    // With the defaults in use the stored custom colours stay as they were.
    if (!p.UseDefaultCustomColors) {
        p.SetPrimaryClr(RowColor(0));
        p.SetPrimaryRothClr(RowColor(1));
        p.SetSecondaryClr(RowColor(2));
        p.SetSecondaryRothClr(RowColor(3));
        p.SetGroupedDistClr(RowColor(4));
        p.SetOtherActCount(ColorRowCount() - 5);
        for (int i = 0; i < ColorRowCount() - 5; ++i)
            p.SetOtherActClrs(i, RowColor(5 + i));
    }
    p.UseCustomCTWColor = lcbUseCustomCTWColor->isChecked();
    p.CTWCustomColor = ccbCTWSeries->ColorValue();
}

void TfrmSetupPayProj::UpdateControls()
{
    const bool custom = lrbCustomizeColors->isChecked();
    lgCustomColors->setVisible(custom);
    lgColorArray->setVisible(!custom);
    ccbColorArrayHighlight->setEnabled(icbHighlightOption->currentData().toInt() == pphoPrimaryAct);
    const bool own = !lcbUseDefaultCustomColors->isChecked();
    spnOtherActColorCount->setEnabled(own);
    grdCustomColors->setEnabled(own);
    btnAssignCustomDefaults->setEnabled(own);
    ccbCTWSeries->setEnabled(lcbUseCustomCTWColor->isChecked());
}
