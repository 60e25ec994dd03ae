#include "shell/services/SetupUpdatesForm.h"

#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/SetupUpdates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmSetupUpdates::TfrmSetupUpdates(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FSetupUpdates(Config().Get<TSetupUpdates>(QStringLiteral("Updates")))
{
    setObjectName(QStringLiteral("frmSetupUpdates"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Updates"), this);
    auto* form = new QFormLayout(group);
    FActive = new QCheckBox(QStringLiteral("Automatically Check for Updates"), group);
    FActive->setObjectName(QStringLiteral("chkCheckForUpdates"));
    form->addRow(FActive);
    FFrequency = new QComboBox(group);
    FFrequency->setObjectName(QStringLiteral("imgFrequency"));
    for (int f = TSetupUpdates::ufDaily; f <= TSetupUpdates::ufMonthly; ++f)
        FFrequency->addItem(TSetupUpdates::FrequencyCaption(f), f);
    form->addRow(QStringLiteral("Frequency"), FFrequency);
    layout->addWidget(group);

    auto* statesGroup = new QGroupBox(QStringLiteral("Select which state(s) you would like to be notified when an update occurs"), this);
    auto* statesLayout = new QVBoxLayout(statesGroup);
    FStates = new QListWidget(statesGroup);
    FStates->setObjectName(QStringLiteral("chklstStates"));
    for (const TZARQStates& state : StateTable) {
        if (state.StateID == 0 || !state.IsState)
            continue;
        auto* item = new QListWidgetItem(QString::fromLatin1(state.Name), FStates);
        item->setData(Qt::UserRole, state.StateID);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    statesLayout->addWidget(FStates, 1);
    auto* buttons = new QHBoxLayout;
    FSelectAll = new QPushButton(QStringLiteral("Select &All"), statesGroup);
    FSelectNone = new QPushButton(QStringLiteral("Select &None"), statesGroup);
    FInvert = new QPushButton(QStringLiteral("Invert &Selection"), statesGroup);
    FSelectAll->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    FSelectNone->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    FInvert->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    for (QPushButton* b : {FSelectAll, FSelectNone, FInvert})
        buttons->addWidget(b);
    buttons->addStretch();
    statesLayout->addLayout(buttons);
    auto* selectedRow = new QHBoxLayout;
    auto* selectedCaption = new QLabel(QStringLiteral("Selected States:"), statesGroup);
    selectedCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FSelected = new QLabel(statesGroup);
    FSelected->setObjectName(QStringLiteral("lliSelectedStates"));
    FSelected->setWordWrap(true);
    selectedRow->addWidget(selectedCaption);
    selectedRow->addWidget(FSelected, 1);
    statesLayout->addLayout(selectedRow);
    layout->addWidget(statesGroup, 1);

    connect(FActive, &QCheckBox::toggled, this, &TfrmSetupUpdates::UpdateControls);
    connect(FStates, &QListWidget::itemChanged, this, &TfrmSetupUpdates::UpdateControls);
    connect(FSelectAll, &QPushButton::clicked, this, [this] { ChangeAll(ucAll); });
    connect(FSelectNone, &QPushButton::clicked, this, [this] { ChangeAll(ucNone); });
    connect(FInvert, &QPushButton::clicked, this, [this] { ChangeAll(ucInvert); });
}

void TfrmSetupUpdates::LoadSettings()
{
    FActive->setChecked(FSetupUpdates.Active());
    FFrequency->setCurrentIndex(FFrequency->findData(FSetupUpdates.Frequency()));
    const QSignalBlocker block(FStates);
    for (int i = 0; i < FStates->count(); ++i) {
        QListWidgetItem* item = FStates->item(i);
        item->setCheckState(FSetupUpdates.StateIds().IndexOf(item->data(Qt::UserRole).toInt()) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
    UpdateControls();
}

void TfrmSetupUpdates::SaveSettings()
{
    FSetupUpdates.SetActive(FActive->isChecked());
    FSetupUpdates.SetFrequency(FFrequency->currentData().toInt());
    TIntegerList& ids = FSetupUpdates.StateIds();
    ids.Clear();
    for (int i = 0; i < FStates->count(); ++i)
        if (FStates->item(i)->checkState() == Qt::Checked)
            ids.Add(FStates->item(i)->data(Qt::UserRole).toInt());
}

void TfrmSetupUpdates::UpdateControls()
{
    const bool active = FActive->isChecked();
    FFrequency->setEnabled(active);
    FStates->setEnabled(active);
    QStringList names;
    for (int i = 0; i < FStates->count(); ++i)
        if (FStates->item(i)->checkState() == Qt::Checked)
            names << FStates->item(i)->text();
    FSelected->setText(names.isEmpty() ? QStringLiteral("None") : names.join(QStringLiteral(", ")));
    FSelectAll->setEnabled(names.size() < FStates->count());
    FSelectNone->setEnabled(!names.isEmpty());
}

void TfrmSetupUpdates::ChangeAll(TSetupUpdatesChange aChange)
{
    {
        const QSignalBlocker block(FStates);
        for (int i = 0; i < FStates->count(); ++i) {
            QListWidgetItem* item = FStates->item(i);
            const bool checked = aChange == ucAll || (aChange == ucInvert && item->checkState() != Qt::Checked);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    UpdateControls();
}
