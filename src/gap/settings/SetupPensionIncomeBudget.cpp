#include "gap/settings/SetupPensionIncomeBudget.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/settings/SetupPensionMax.h"
#include "ui/foundation/ColorRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmSetupPensionIncomeBudget::TfrmSetupPensionIncomeBudget(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FBudgetCfg(Config().Get<TPensionConfig>().Budget())
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FicbBudgetEvents = new QComboBox(this);
    FicbBudgetEvents->setObjectName(QStringLiteral("icbBudgetEvents"));
    FicbBudgetEvents->addItem(QStringLiteral("Age"), int(rbsemAge));
    FicbBudgetEvents->addItem(QStringLiteral("Date"), int(rbsemDate));
    form->addRow(QStringLiteral("Default Method for Starting and/or Ending Custom Retirement Expenses"), FicbBudgetEvents);
    outer->addLayout(form);
    FchkAllowEditingAllItems = new QCheckBox(QStringLiteral("All Budget Items Can be Renamed"), this);
    FchkAllowEditingAllItems->setObjectName(QStringLiteral("chkAllowEditingAllItems"));
    outer->addWidget(FchkAllowEditingAllItems);

    auto* priorities = new QGroupBox(QStringLiteral("Default Budget Priority Settings for New Data"), this);
    auto* prioritiesLayout = new QVBoxLayout(priorities);
    FchkIncludeImportantPriority = new QCheckBox(QStringLiteral("Include \"Important\" Budget Column"), priorities);
    FchkIncludeImportantPriority->setObjectName(QStringLiteral("chkIncludeImportantPriority"));
    FchkIncludeDiscretionaryPriority = new QCheckBox(QStringLiteral("Include \"Discretionary\" Budget Column"), priorities);
    FchkIncludeDiscretionaryPriority->setObjectName(QStringLiteral("chkIncludeDiscretionaryPriority"));
    prioritiesLayout->addWidget(FchkIncludeImportantPriority);
    prioritiesLayout->addWidget(FchkIncludeDiscretionaryPriority);
    outer->addWidget(priorities);

    auto* colors = new QGroupBox(QStringLiteral("Chart Colors"), this);
    auto* colorsLayout = new QVBoxLayout(colors);
    FchkUseDefaultColorArray = new QCheckBox(QStringLiteral("Use Default Colors for Budget Items"), colors);
    FchkUseDefaultColorArray->setObjectName(QStringLiteral("chkUseDefaultColorArray"));
    colorsLayout->addWidget(FchkUseDefaultColorArray);
    auto* countRow = new QFormLayout;
    FspnColorCount = new QSpinBox(colors);
    FspnColorCount->setObjectName(QStringLiteral("spnColorCount"));
    FspnColorCount->setRange(1, 99);
    countRow->addRow(QStringLiteral("Number of Colors"), FspnColorCount);
    colorsLayout->addLayout(countRow);
    FgrdBudgetColors = new QTableWidget(0, 2, colors);
    FgrdBudgetColors->setObjectName(QStringLiteral("grdBudgetColors"));
    FgrdBudgetColors->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Item Color")});
    FgrdBudgetColors->verticalHeader()->hide();
    FgrdBudgetColors->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    colorsLayout->addWidget(FgrdBudgetColors, 1);
    FbtnAssignDefaultColors = new QPushButton(QStringLiteral("Assign Default Colors"), colors);
    FbtnAssignDefaultColors->setObjectName(QStringLiteral("btnAssignDefaultColors"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(FbtnAssignDefaultColors);
    buttonRow->addStretch(1);
    colorsLayout->addLayout(buttonRow);
    outer->addWidget(colors, 1);

    connect(FchkUseDefaultColorArray, &QCheckBox::clicked, this, [this] {
        if (!FLoading)
            UpdateColorControls();
    });
    // The grid follows the count at once, keeping the colours it has.
    connect(FspnColorCount, &QSpinBox::valueChanged, this, [this] {
        if (!FLoading) {
            UpdateColorControls();
            GridChanged();
        }
    });
    connect(FbtnAssignDefaultColors, &QPushButton::clicked, this, [this] {
        const bool loading = FLoading;
        FLoading = true;
        FgrdBudgetColors->setRowCount(0);
        SetRowCount(TRetireBudgetSetup::DefaultColorCount);
        for (int i = 0; i < TRetireBudgetSetup::DefaultColorCount; ++i)
            SetRowColor(i, TRetireBudgetSetup::GetDefaultColor(i));
        {
            QSignalBlocker block(FspnColorCount);
            FspnColorCount->setValue(TRetireBudgetSetup::DefaultColorCount);
        }
        FLoading = loading;
        GridChanged();
    });
}

void TfrmSetupPensionIncomeBudget::SetRowCount(int aCount)
{
    const int old = FgrdBudgetColors->rowCount();
    FgrdBudgetColors->setRowCount(aCount);
    for (int r = old; r < aCount; ++r) {
        auto* label = new QTableWidgetItem(QStringLiteral("Color #%1").arg(r + 1));
        label->setFlags(Qt::ItemIsEnabled);
        FgrdBudgetColors->setItem(r, 0, label);
        auto* box = new TPMaxColorBox(FgrdBudgetColors);
        box->setObjectName(QStringLiteral("Color%1").arg(r));
        connect(box, &TPMaxColorBox::ColorChanged, this, &TfrmSetupPensionIncomeBudget::GridChanged);
        FgrdBudgetColors->setCellWidget(r, 1, box);
    }
}

void TfrmSetupPensionIncomeBudget::SetRowColor(int aRow, int aColor)
{
    if (auto* box = qobject_cast<TPMaxColorBox*>(FgrdBudgetColors->cellWidget(aRow, 1))) {
        QSignalBlocker block(box);
        box->SetColorValue(aColor);
    }
}

QList<int> TfrmSetupPensionIncomeBudget::GridColors() const
{
    QList<int> colors;
    for (int r = 0; r < FgrdBudgetColors->rowCount(); ++r)
        if (auto* box = qobject_cast<TPMaxColorBox*>(FgrdBudgetColors->cellWidget(r, 1)))
            colors << box->ColorValue();
    return colors;
}

void TfrmSetupPensionIncomeBudget::GridChanged()
{
    if (!FLoading)
        DoSetupDataChanged(scdRetireBudget);
}

void TfrmSetupPensionIncomeBudget::LoadSettings()
{
    FLoading = true;
    struct TDone
    {
        TfrmSetupPensionIncomeBudget* Page;
        ~TDone() { Page->FLoading = false; }
    } done{this};
    FchkIncludeImportantPriority->setChecked(FBudgetCfg.IncludeImportantPriority);
    FchkIncludeDiscretionaryPriority->setChecked(FBudgetCfg.IncludeDiscretionaryPriority);
    FicbBudgetEvents->setCurrentIndex(FBudgetCfg.EventMethod == rbsemDate ? 1 : 0);
    FchkAllowEditingAllItems->setChecked(FBudgetCfg.RenameAllBudgetItems);
    FchkUseDefaultColorArray->setChecked(FBudgetCfg.UseDefaultChartColors());
    const QList<int> colors = FBudgetCfg.SeriesColorArray();
    // The count of the colours shown, so the default eight show in full.
    FspnColorCount->setValue(std::max<int>(1, int(colors.size())));
    FgrdBudgetColors->setRowCount(0);
    SetRowCount(int(colors.size()));
    for (int r = 0; r < colors.size(); ++r)
        SetRowColor(r, colors[r]);
    UpdateColorControls();
}

void TfrmSetupPensionIncomeBudget::UpdateColorControls()
{
    const bool custom = !FchkUseDefaultColorArray->isChecked();
    FspnColorCount->setEnabled(custom);
    FgrdBudgetColors->setEnabled(custom);
    FbtnAssignDefaultColors->setEnabled(custom);
    const int old = FgrdBudgetColors->rowCount();
    const int wanted = FspnColorCount->value();
    if (wanted == old)
        return;
    SetRowCount(wanted);
    if (wanted > old) {
        // New rows continue the palette; the rows that were there keep their colours.
        const QList<int> palette = FBudgetCfg.SeriesColorArray().isEmpty()
                                       ? QList<int>{TRetireBudgetSetup::GetDefaultColor(0)}
                                       : FBudgetCfg.SeriesColorArray();
        for (int r = old; r < wanted; ++r)
            SetRowColor(r, PaletteColor(palette, r));
    }
}

void TfrmSetupPensionIncomeBudget::SaveSettings()
{
    FBudgetCfg.IncludeImportantPriority = FchkIncludeImportantPriority->isChecked();
    FBudgetCfg.IncludeDiscretionaryPriority = FchkIncludeDiscretionaryPriority->isChecked();
    FBudgetCfg.EventMethod = FicbBudgetEvents->currentIndex() == 1 ? rbsemDate : rbsemAge;
    FBudgetCfg.RenameAllBudgetItems = FchkAllowEditingAllItems->isChecked();
    FBudgetCfg.SetUseDefaultChartColors(FchkUseDefaultColorArray->isChecked());
    const QList<int> colors = GridColors();
    if (colors != FBudgetCfg.SeriesColors())
        FBudgetCfg.SetSeriesColors(colors);
}
