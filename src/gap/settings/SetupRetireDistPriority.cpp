#include "gap/settings/SetupRetireDistPriority.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char* const TaxNeutralCaptions[] = {"Lower Retire Rate-of-Return", "Higher Retire Rate-of-Return",
                                          "Smaller Retirement Balance",  "Larger Retirement Balance",
                                          "Retirement Plans",            "Savings Accounts",
                                          "Side Fund",                   "Payout Method",
                                          "DB Cash Account",             "Income Annuity"};
const char* const TaxWiseCaptions[] = {"Fully Taxable", "Non-Taxable", "Capital Gains", "Partially Taxable"};

QListWidgetItem* NewItem(QListWidget* aList, const QString& aCaption, int aValue, int aRow = -1)
{
    auto* item = new QListWidgetItem(aCaption);
    item->setData(Qt::UserRole, aValue);
    if (aRow < 0 || aRow > aList->count())
        aList->addItem(item);
    else
        aList->insertItem(aRow, item);
    return item;
}

QPushButton* NewButton(QWidget* aParent, const char* aName, const char* aText, const char* aHint)
{
    auto* b = new QPushButton(QString::fromUtf8(aText), aParent);
    b->setObjectName(QLatin1String(aName));
    b->setToolTip(QLatin1String(aHint));
    b->setFlat(true);
    return b;
}

bool IsTaxNeutralPayoutMethod(TRetirePayoutMethod aMethod)
{
    return aMethod != rpmAnnuitize && aMethod != rpmTSPAnnuity && TPensionConfig::IncludePayoutMethodInVersion(aMethod);
}

} // namespace

TfrmSetupRetireDistPriority::TfrmSetupRetireDistPriority(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FConfig(Config().Get<TPensionConfig>()), FDefaultSetup(Config().Get<TDefaultSetup>())
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("lgTabs"));
    outer->addWidget(tabs);

    auto* neutral = new QWidget(tabs);
    neutral->setObjectName(QStringLiteral("lgTaxNeutral"));
    auto* grid = new QGridLayout(neutral);
    auto* head = new QLabel(QStringLiteral("Priority of Tax Neutral Distribution during Retirement"), neutral);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    grid->addWidget(head, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Unselected Distribution Priority Items"), neutral), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Distribution Priority Items and Order"), neutral), 1, 2);
    FUnselected = new QListWidget(neutral);
    FUnselected->setObjectName(QStringLiteral("lbxTaxNeutralUnSelected"));
    FUnselected->setSortingEnabled(true);
    FSelected = new QListWidget(neutral);
    FSelected->setObjectName(QStringLiteral("lbxTaxNeutralSelected"));
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(NewButton(neutral, "btnTaxNeutralMoveRight", "→", "Move Selected Items Right"));
    moves->addWidget(NewButton(neutral, "btnTaxNeutralMoveLeft", "←", "Move Selected Items Left"));
    moves->addWidget(NewButton(neutral, "btnTaxNeutralClearRight", "⇇", "Clear all Selected Items"));
    moves->addStretch(1);
    auto* updown = new QVBoxLayout;
    updown->addStretch(1);
    updown->addWidget(NewButton(neutral, "btnTaxNeutralUp", "↑", "Move Up"));
    updown->addWidget(NewButton(neutral, "btnTaxNeutralDown", "↓", "Move Down"));
    updown->addStretch(1);
    grid->addWidget(FUnselected, 2, 0);
    grid->addLayout(moves, 2, 1);
    grid->addWidget(FSelected, 2, 2);
    grid->addLayout(updown, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Payout Method Distribution Priority"), neutral), 3, 2);
    FPayoutMethods = new QListWidget(neutral);
    FPayoutMethods->setObjectName(QStringLiteral("lbxTaxNeutralPayoutMethods"));
    FPayoutMethods->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* payoutUpDown = new QVBoxLayout;
    payoutUpDown->addWidget(NewButton(neutral, "btnTaxNeutralPayoutMethodUp", "↑", "Move Up"));
    payoutUpDown->addWidget(NewButton(neutral, "btnTaxNeutralPayoutMethodDown", "↓", "Move Down"));
    payoutUpDown->addStretch(1);
    grid->addWidget(FPayoutMethods, 4, 2);
    grid->addLayout(payoutUpDown, 4, 3);
    tabs->addTab(neutral, QStringLiteral("Tax Neutral Distributions"));

    auto* wise = new QWidget(tabs);
    wise->setObjectName(QStringLiteral("lgTaxWise"));
    auto* wiseLayout = new QVBoxLayout(wise);
    auto* wiseHead = new QLabel(QStringLiteral("Priority of Tax Wise Distribution during Retirement"), wise);
    wiseHead->setFont(bold);
    wiseLayout->addWidget(wiseHead);
    auto* form = new QFormLayout;
    FSensitivity = new QComboBox(wise);
    FSensitivity->setObjectName(QStringLiteral("icbTaxBracketSensativity"));
    FSensitivity->addItem(QStringLiteral("Disregard Brackets"), 0);
    FSensitivity->addItem(QStringLiteral("Below Threshold"), 1);
    FSensitivity->addItem(QStringLiteral("Above Threshold"), 2);
    FThreshold = new QDoubleSpinBox(wise);
    FThreshold->setObjectName(QStringLiteral("curTaxBracketTreshold"));
    FThreshold->setRange(0, 100);
    FThreshold->setDecimals(2);
    FThreshold->setSuffix(QStringLiteral("%"));
    form->addRow(QStringLiteral("Tax Bracket Sensitivity:"), FSensitivity);
    form->addRow(QStringLiteral("Default Tax Bracket Threshold:"), FThreshold);
    wiseLayout->addLayout(form);
    wiseLayout->addWidget(new QLabel(QStringLiteral("Account Types Allowed and Distribution Order"), wise));
    auto* wiseRow = new QHBoxLayout;
    FTaxWise = new QListWidget(wise);
    FTaxWise->setObjectName(QStringLiteral("clbTaxWiseSelected"));
    auto* wiseButtons = new QVBoxLayout;
    wiseButtons->addWidget(NewButton(wise, "btnTaxWiseUp", "↑", "Move Up"));
    wiseButtons->addWidget(NewButton(wise, "btnTaxWiseDown", "↓", "Move Down"));
    wiseButtons->addWidget(NewButton(wise, "btnTaxWiseReset", "Reset", "Reset to the Default Order"));
    wiseButtons->addStretch(1);
    wiseRow->addWidget(FTaxWise, 1);
    wiseRow->addLayout(wiseButtons);
    wiseLayout->addLayout(wiseRow, 1);
    tabs->addTab(wise, QStringLiteral("Tax Wise Distributions"));
    tabs->setCurrentIndex(0);

    connect(Button(QStringLiteral("btnTaxNeutralMoveRight")), &QPushButton::clicked, this,
            [this] { MoveListItem(FUnselected, FSelected, -1); });
    connect(Button(QStringLiteral("btnTaxNeutralMoveLeft")), &QPushButton::clicked, this,
            [this] { MoveListItem(FSelected, FUnselected, -1); });
    connect(Button(QStringLiteral("btnTaxNeutralClearRight")), &QPushButton::clicked, this,
            [this] { MoveAll(FSelected, FUnselected); });
    connect(Button(QStringLiteral("btnTaxNeutralUp")), &QPushButton::clicked, this, [this] { MoveSelectedItems(FSelected, false); });
    connect(Button(QStringLiteral("btnTaxNeutralDown")), &QPushButton::clicked, this, [this] { MoveSelectedItems(FSelected, true); });
    connect(Button(QStringLiteral("btnTaxNeutralPayoutMethodUp")), &QPushButton::clicked, this,
            [this] { MoveSelectedItems(FPayoutMethods, false); });
    connect(Button(QStringLiteral("btnTaxNeutralPayoutMethodDown")), &QPushButton::clicked, this,
            [this] { MoveSelectedItems(FPayoutMethods, true); });
    connect(Button(QStringLiteral("btnTaxWiseUp")), &QPushButton::clicked, this, [this] { MoveSelectedItems(FTaxWise, false); });
    connect(Button(QStringLiteral("btnTaxWiseDown")), &QPushButton::clicked, this, [this] { MoveSelectedItems(FTaxWise, true); });
    connect(Button(QStringLiteral("btnTaxWiseReset")), &QPushButton::clicked, this, [this] {
        TTaxWiseDistPriorities defaults;
        TTaxWiseBaseActTypeDistOrder::AssignDefaultItems(static_cast<TTaxWiseDistPrioirtyMethod>(FLastTaxWiseMethod),
                                                         defaults);
        StoreTaxWiseMethod();
        FTaxWiseConfig.GetPriority(static_cast<TTaxWiseDistPrioirtyMethod>(FLastTaxWiseMethod)) = defaults;
        ShowTaxWiseMethod();
        // A reset is a change like any other: open windows must hear of it.
        SetDataChanged();
    });
    connect(FUnselected, &QListWidget::itemDoubleClicked, this, [this] { MoveListItem(FUnselected, FSelected, -1); });
    connect(FSelected, &QListWidget::itemDoubleClicked, this, [this] { MoveListItem(FSelected, FUnselected, -1); });
    for (QListWidget* list : {FUnselected, FSelected, FPayoutMethods, FTaxWise})
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    connect(FTaxWise, &QListWidget::itemChanged, this, [this] {
        if (!FLoading)
            SetDataChanged();
    });
    connect(FSensitivity, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading)
            return;
        StoreTaxWiseMethod();
        ShowTaxWiseMethod();
        UpdateControls();
    });
    connect(FThreshold, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!FLoading && FThreshold->value() != FDefaultSetup.TaxWiseBracketTreshold)
            SetDataChanged();
    });
}

QPushButton* TfrmSetupRetireDistPriority::Button(const QString& aName) const { return findChild<QPushButton*>(aName); }

void TfrmSetupRetireDistPriority::SetDataChanged()
{
    if (!FLoading)
        FDataChanged = true;
    UpdateControls();
}

void TfrmSetupRetireDistPriority::LoadSettings()
{
    FLoading = true;
    FUnselected->clear();
    FSelected->clear();
    for (int v = 0; v < TEnumTraits<TRetireTaxNeutralDistPriority>::Count; ++v)
        NewItem(FUnselected, QLatin1String(TaxNeutralCaptions[v]), v);
    const TRetireActDistPriority& dist = FConfig.ActDist();
    for (int i = 0; i < dist.FTaxNeutral.FPriorities.Count(); ++i) {
        const int v = dist.FTaxNeutral.FPriorities.Items(i);
        for (int r = 0; r < FUnselected->count(); ++r)
            if (FUnselected->item(r)->data(Qt::UserRole).toInt() == v) {
                FUnselected->setCurrentRow(r);
                MoveListItem(FUnselected, FSelected, -1);
                break;
            }
    }
    FPayoutMethods->clear();
    for (int i = 0; i < dist.FTaxNeutral.FPayoutMethodPriority.Count(); ++i) {
        const TRetirePayoutMethod m = dist.FTaxNeutral.FPayoutMethodPriority.Items(i);
        if (IsTaxNeutralPayoutMethod(m))
            NewItem(FPayoutMethods, RetirePayoutMethodText[m], m);
    }
    for (int m = 0; m < TEnumTraits<TRetirePayoutMethod>::Count; ++m) {
        const auto method = static_cast<TRetirePayoutMethod>(m);
        if (IsTaxNeutralPayoutMethod(method) && dist.FTaxNeutral.FPayoutMethodPriority.IndexOf(method) < 0)
            NewItem(FPayoutMethods, RetirePayoutMethodText[method], m);
    }
    for (QListWidget* list : {FUnselected, FSelected, FPayoutMethods})
        if (list->count() > 0)
            list->setCurrentRow(0);
    FTaxWiseConfig = dist.FTaxWise.FActTypeConfig;
    FThreshold->setValue(FDefaultSetup.TaxWiseBracketTreshold);
    {
        QSignalBlocker block(FSensitivity);
        FSensitivity->setCurrentIndex(0);
    }
    ShowTaxWiseMethod();
    FDataChanged = false;
    FLoading = false;
    UpdateControls();
}

void TfrmSetupRetireDistPriority::ShowTaxWiseMethod()
{
    const bool loading = FLoading;
    FLoading = true;
    FLastTaxWiseMethod = std::max(0, FSensitivity->currentData().toInt());
    const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(FLastTaxWiseMethod);
    const TTaxWiseDistPriorities& order = FTaxWiseConfig.GetPriority(method);
    const TTaxWiseDistPriorities& allowed = FTaxWiseConfig.GetAllowDist(method);
    FTaxWise->clear();
    for (int i = 0; i < order.Count(); ++i) {
        QListWidgetItem* item = NewItem(FTaxWise, QLatin1String(TaxWiseCaptions[order.Items(i)]), order.Items(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(allowed.IndexOf(order.Items(i)) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
    if (FTaxWise->count() > 0)
        FTaxWise->setCurrentRow(0);
    FLoading = loading;
}

void TfrmSetupRetireDistPriority::StoreTaxWiseMethod()
{
    const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(FLastTaxWiseMethod);
    TTaxWiseDistPriorities order;
    TTaxWiseDistPriorities allowed;
    for (int i = 0; i < FTaxWise->count(); ++i) {
        const auto v = static_cast<TRetireTaxWiseDistPriority>(FTaxWise->item(i)->data(Qt::UserRole).toInt());
        order.Add(v);
        if (FTaxWise->item(i)->checkState() == Qt::Checked)
            allowed.Add(v);
    }
    FTaxWiseConfig.GetPriority(method) = order;
    FTaxWiseConfig.GetAllowDist(method) = allowed;
}

void TfrmSetupRetireDistPriority::UpdateControls()
{
    Button(QStringLiteral("btnTaxNeutralMoveRight"))->setEnabled(FUnselected->currentItem() != nullptr);
    Button(QStringLiteral("btnTaxNeutralMoveLeft"))->setEnabled(FSelected->currentItem() != nullptr);
    Button(QStringLiteral("btnTaxNeutralClearRight"))->setEnabled(FSelected->count() > 0);
    Button(QStringLiteral("btnTaxNeutralUp"))->setEnabled(FSelected->currentRow() > 0);
    Button(QStringLiteral("btnTaxNeutralDown"))->setEnabled(FSelected->currentRow() >= 0 &&
                                                            FSelected->currentRow() < FSelected->count() - 1);
    Button(QStringLiteral("btnTaxNeutralPayoutMethodUp"))->setEnabled(FPayoutMethods->currentRow() > 0);
    Button(QStringLiteral("btnTaxNeutralPayoutMethodDown"))
        ->setEnabled(FPayoutMethods->currentRow() >= 0 && FPayoutMethods->currentRow() < FPayoutMethods->count() - 1);
    Button(QStringLiteral("btnTaxWiseUp"))->setEnabled(FTaxWise->count() > 0 && FTaxWise->currentRow() > 0);
    Button(QStringLiteral("btnTaxWiseDown"))
        ->setEnabled(FTaxWise->count() > 0 && FTaxWise->currentRow() >= 0 && FTaxWise->currentRow() < FTaxWise->count() - 1);
    bool payoutSelected = false;
    for (int i = 0; i < FSelected->count(); ++i)
        payoutSelected = payoutSelected || FSelected->item(i)->data(Qt::UserRole).toInt() == rtndpPayoutMethod;
    FPayoutMethods->setEnabled(payoutSelected);
}

void TfrmSetupRetireDistPriority::MoveListItem(QListWidget* aFrom, QListWidget* aTo, int aTargetIndex)
{
    const int row = aFrom->currentRow();
    if (row < 0)
        return;
    QListWidgetItem* item = aFrom->takeItem(row);
    const int at = aTargetIndex >= 0 && aTargetIndex < aTo->count() ? aTargetIndex + 1 : -1;
    QListWidgetItem* moved = NewItem(aTo, item->text(), item->data(Qt::UserRole).toInt(), at);
    delete item;
    aTo->setCurrentItem(moved);
    if (!FLoading) {
        if (aFrom->count() > 0)
            aFrom->setCurrentRow(std::min(row, aFrom->count() - 1));
        SetDataChanged();
    }
}

void TfrmSetupRetireDistPriority::MoveAll(QListWidget* aFrom, QListWidget* aTo)
{
    while (aFrom->count() > 0) {
        QListWidgetItem* item = aFrom->takeItem(0);
        NewItem(aTo, item->text(), item->data(Qt::UserRole).toInt());
        delete item;
    }
    SetDataChanged();
}

void TfrmSetupRetireDistPriority::MoveSelectedItems(QListWidget* aList, bool aDown)
{
    const int row = aList->currentRow();
    const int to = aDown ? row + 1 : row - 1;
    if (row < 0 || to < 0 || to >= aList->count())
        return;
    const QSignalBlocker block(aList);
    QListWidgetItem* item = aList->takeItem(row);
    aList->insertItem(to, item);
    aList->setCurrentRow(to);
    SetDataChanged();
}

QString TfrmSetupRetireDistPriority::ValidateSettings()
{
    // An emptied order would fall back to the default without the adviser knowing.
    if (FSelected->count() == 0)
        return QStringLiteral("Select at least one item for the priority of tax neutral distributions.");
    return {};
}

void TfrmSetupRetireDistPriority::SaveSettings()
{
    TRetireActDistPriority& dist = FConfig.ActDist();
    dist.FTaxNeutral.FPriorities.Clear();
    for (int i = 0; i < FSelected->count(); ++i)
        dist.FTaxNeutral.FPriorities.Add(static_cast<TRetireTaxNeutralDistPriority>(FSelected->item(i)->data(Qt::UserRole).toInt()));
    TPayoutMethodPriority& methods = dist.FTaxNeutral.FPayoutMethodPriority;
    for (int k = 0; k < FPayoutMethods->count(); ++k) {
        const auto m = static_cast<TRetirePayoutMethod>(FPayoutMethods->item(k)->data(Qt::UserRole).toInt());
        methods.Move(methods.IndexOf(m), k);
    }
    StoreTaxWiseMethod();
    dist.FTaxWise.FActTypeConfig = FTaxWiseConfig;
    FDefaultSetup.TaxWiseBracketTreshold = FThreshold->value();
    if (FDataChanged)
        DoSetupDataChanged(scdRetireActDistPriority);
}
