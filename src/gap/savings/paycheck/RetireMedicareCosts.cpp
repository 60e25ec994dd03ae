#include "gap/savings/paycheck/RetireMedicareCosts.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVariant>

namespace {

const QString MedicareSection = QStringLiteral("MedicareConfig");

// Layout captions mark bold text with [b]...[/b].
QString MedicareCaption(QString aText)
{
    aText.replace(QStringLiteral("[b]"), QStringLiteral("<b>")).replace(QStringLiteral("[/b]"), QStringLiteral("</b>"));
    return aText;
}

int MedicareStatusInRange(int aValue) { return aValue == 0 || aValue == 1 ? aValue : 0; }

struct TMedicareLoadingHold
{
    int& Count;
    explicit TMedicareLoadingHold(int& aCount) : Count(aCount) { ++Count; }
    ~TMedicareLoadingHold() { --Count; }
};

} // namespace

TfrmMedicareCosts::TfrmMedicareCosts(QWidget* aOwner)
    : TZARQBaseForm(aOwner, Qt::Tool), FMedCosts(GetCurrentMedicareCosts())
{
    TMedicareLoadingHold hold(FLoading);
    setObjectName(QStringLiteral("frmMedicareCosts"));
    setModal(false);
    setWindowTitle(QStringLiteral("Medicare Costs for %1").arg(FMedCosts.TableYear));
    FGrid = new QGridLayout(this);

    FActive = new QCheckBox(QStringLiteral("Active"), this);
    FActive->setObjectName(QStringLiteral("chkActive"));
    FActive->setChecked(true);
    FGrid->addWidget(FActive, 0, 0);
    FHeaders[0] = new QLabel(QStringLiteral("<b>Client</b>"), this);
    FHeaders[1] = new QLabel(QStringLiteral("<b>Spouse</b>"), this);
    FGrid->addWidget(FHeaders[0], 1, 1, Qt::AlignRight);
    FGrid->addWidget(FHeaders[1], 1, 2, Qt::AlignRight);

    FGrid->addWidget(new QLabel(MedicareCaption(QStringLiteral("[b]Part A[/b]: Hospital Insurance Monthly Premium")), this), 2, 0);
    auto* single = new QWidget(this);
    auto* singleRow = new QHBoxLayout(single);
    singleRow->setContentsMargins(12, 0, 0, 0);
    FSingleQualified = new QRadioButton(QStringLiteral("Qualified with 40 Quarters"), single);
    FSingleNotQualified = new QRadioButton(QStringLiteral("Did not Qualify with 40 Quarters"), single);
    FSingleQualified->setChecked(true);
    singleRow->addWidget(FSingleQualified);
    singleRow->addWidget(FSingleNotQualified);
    singleRow->addStretch();
    FGrid->addWidget(single, 3, 0);
    FMarriedPartALabel = new QLabel(QStringLiteral("Qualified with 40 Quarters"), this);
    FMarriedPartALabel->setIndent(12);
    FGrid->addWidget(FMarriedPartALabel, 3, 0);
    for (int i = 0; i < 2; ++i) {
        FMarriedPartA[i] = new QComboBox(this);
        FMarriedPartA[i]->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
        FGrid->addWidget(FMarriedPartA[i], 3, i + 1);
        connect(FMarriedPartA[i], &QComboBox::activated, this, [this] { DataChanged(); });
        FPartAValue[i] = new QLabel(this);
        FGrid->addWidget(FPartAValue[i], 2, i + 1, Qt::AlignRight);
    }
    connect(FSingleQualified, &QRadioButton::clicked, this, [this] { DataChanged(); });
    connect(FSingleNotQualified, &QRadioButton::clicked, this, [this] { DataChanged(); });

    FGrid->addWidget(new QLabel(MedicareCaption(QStringLiteral("[b]Part B:[/b] Doctors & Outpatient")), this), 4, 0);
    for (int i = 0; i < 2; ++i) {
        FPartBValue[i] = new QLabel(this);
        FGrid->addWidget(FPartBValue[i], 4, i + 1, Qt::AlignRight);
    }
    FTierBox = new QWidget(this);
    auto* tiers = new QVBoxLayout(FTierBox);
    tiers->setContentsMargins(12, 0, 0, 0);
    tiers->setSpacing(2);
    FGrid->addWidget(FTierBox, 5, 0, 1, 3);
    FPartBNote = new QLabel(QStringLiteral("Costs for Part B is determined by income in %1").arg(FMedCosts.TableYear - 2), this);
    FPartBNote->setIndent(12);
    FGrid->addWidget(FPartBNote, 6, 0, 1, 3);

    FGrid->addWidget(new QLabel(MedicareCaption(QStringLiteral("[b]Part C[/b]: Medicare Advantage")), this), 7, 0);
    FGrid->addWidget(new QLabel(MedicareCaption(QStringLiteral("[b]Part D[/b]: Prescription Drugs")), this), 8, 0);
    for (int i = 0; i < 4; ++i) {
        auto* e = new QDoubleSpinBox(this);
        e->setObjectName(QStringLiteral("edtPart%1%2").arg(i % 2 == 0 ? QLatin1Char('C') : QLatin1Char('D'))
                             .arg(i < 2 ? QStringLiteral("Client") : QStringLiteral("Spouse")));
        e->setRange(0, 2999);
        e->setAlignment(Qt::AlignRight);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setPrefix(QStringLiteral("$"));
        e->setGroupSeparatorShown(true);
        e->setMinimumWidth(ScaleByPPI(80));
        FGrid->addWidget(e, 7 + i % 2, 1 + i / 2);
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] {
            if (e->property("lastValue").toDouble() != e->value()) {
                e->setProperty("lastValue", e->value());
                DataChanged();
            }
        });
        FEditors[i] = e;
    }
    auto* total = new QLabel(QStringLiteral("<b>Total Monthly Premium</b>"), this);
    FGrid->addWidget(total, 9, 0);
    for (int i = 0; i < 2; ++i) {
        FTotalValue[i] = new QLabel(this);
        FTotalValue[i]->setObjectName(i == 0 ? QStringLiteral("lblTotalClient") : QStringLiteral("lblTotalSpouse"));
        QFont bold = FTotalValue[i]->font();
        bold.setBold(true);
        FTotalValue[i]->setFont(bold);
        FGrid->addWidget(FTotalValue[i], 9, i + 1, Qt::AlignRight);
    }
    auto* closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    connect(closeButton, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { QWidget::close(); }); });
    FGrid->addWidget(closeButton, 10, 2, Qt::AlignRight);
    connect(FActive, &QCheckBox::clicked, this, [this] {
        ApplyActive();
        DataChanged();
    });
    BuildTiers(0);
    UpdateControls();
    adjustSize();
}

TfrmMedicareCosts::~TfrmMedicareCosts() = default;

void TfrmMedicareCosts::SetShowSpouse(bool aValue)
{
    if (FShowSpouse == aValue)
        return;
    // The married pair starts from the single choice and back.
    if (aValue)
        FMarriedPartA[0]->setCurrentIndex(FSingleNotQualified->isChecked() ? 1 : 0);
    else
        (FMarriedPartA[0]->currentIndex() == 1 ? FSingleNotQualified : FSingleQualified)->setChecked(true);
    FShowSpouse = aValue;
    UpdateControls();
}

void TfrmMedicareCosts::SetShowPennies(bool aValue)
{
    if (FShowPennies == aValue)
        return;
    FShowPennies = aValue;
    UpdateControls();
}

bool TfrmMedicareCosts::Active() const { return FActive->isChecked(); }

int TfrmMedicareCosts::PartAStatus(TClientSpouse aCS) const
{
    if (aCS == csClient && !FShowSpouse)
        return FSingleNotQualified->isChecked() ? 1 : 0;
    return std::max(0, FMarriedPartA[aCS == csSpouse ? 1 : 0]->currentIndex());
}

int TfrmMedicareCosts::SelectedTier() const
{
    for (int i = 0; i < MedicareTierCount; ++i)
        if (FTiers[i] && FTiers[i]->isChecked())
            return i;
    return -1;
}

Currency TfrmMedicareCosts::PartACost(TClientSpouse aCS) const
{
    if (!Active())
        return {};
    return GetMedicarePartAPremium(FMedCosts, PartAStatus(aCS) == 0 ? mpaQualified : mpaNonQualified);
}

Currency TfrmMedicareCosts::PartBCost() const
{
    if (!Active())
        return {};
    return GetMedicareTierPremium(FMedCosts, std::max(0, SelectedTier()));
}

Currency TfrmMedicareCosts::EditorCost(int aIndex) const
{
    if (!Active())
        return {};
    return Currency(FEditors[static_cast<std::size_t>(aIndex)]->value());
}

Currency TfrmMedicareCosts::TotalCostOf(TClientSpouse aCS) const
{
    const bool spouse = aCS == csSpouse;
    return PartACost(aCS) + PartBCost() + EditorCost(spouse ? 2 : 0) + EditorCost(spouse ? 3 : 1);
}

Currency TfrmMedicareCosts::TotalCost() const
{
    Currency total = TotalCostClient();
    if (FShowSpouse)
        total = total + TotalCostSpouse();
    return total;
}

Currency TfrmMedicareCosts::GetMedicareCost(TClientSpouse aCS, TMedicarePart aPart) const
{
    const bool spouse = aCS == csSpouse;
    switch (aPart) {
    case mpA: return PartACost(aCS);
    case mpB: return PartBCost();
    case mpC: return EditorCost(spouse ? 2 : 0);
    case mpD: return EditorCost(spouse ? 3 : 1);
    case mpTotal: return TotalCostOf(aCS);
    }
    return {};
}

QDoubleSpinBox* TfrmMedicareCosts::PartEditor(TClientSpouse aCS, TMedicarePart aPart) const
{
    if (aPart != mpC && aPart != mpD)
        return nullptr;
    return FEditors[static_cast<std::size_t>((aCS == csSpouse ? 2 : 0) + (aPart == mpD ? 1 : 0))];
}

QRadioButton* TfrmMedicareCosts::TierButton(int aTier) const
{
    return aTier >= 0 && aTier < MedicareTierCount ? FTiers[static_cast<std::size_t>(aTier)] : nullptr;
}

QString TfrmMedicareCosts::TierCaption(int aTier) const
{
    const QRadioButton* b = TierButton(aTier);
    return b ? b->text() : QString();
}

void TfrmMedicareCosts::BuildTiers(int aSelected)
{
    auto* layout = static_cast<QVBoxLayout*>(FTierBox->layout());
    delete FTierGroup;
    for (QRadioButton*& b : FTiers) {
        delete b;
        b = nullptr;
    }
    FTierGroup = new QButtonGroup(this);
    for (int i = 0; i < MedicareTierCount; ++i) {
        auto* b = new QRadioButton(FormatMedicareTierRange(FMedCosts, i, FShowSpouse), FTierBox);
        b->setObjectName(QStringLiteral("rbTier%1").arg(i));
        FTierGroup->addButton(b, i);
        layout->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { DataChanged(); });
        FTiers[static_cast<std::size_t>(i)] = b;
    }
    FTiers[static_cast<std::size_t>(aSelected >= 0 && aSelected < MedicareTierCount ? aSelected : 0)]->setChecked(true);
}

void TfrmMedicareCosts::UpdateControls()
{
    TMedicareLoadingHold hold(FLoading);
    const int tier = SelectedTier();
    const QString prefix = QStringLiteral("$");
    for (QDoubleSpinBox* e : FEditors) {
        const QSignalBlocker block(e);
        // Typed cents stay whatever the display rounds to.
        e->setDecimals(2);
        e->setPrefix(prefix);
    }
    for (QLabel* h : FHeaders)
        h->setVisible(FShowSpouse);
    FMarriedPartALabel->setVisible(FShowSpouse);
    FMarriedPartA[0]->setVisible(FShowSpouse);
    FMarriedPartA[1]->setVisible(FShowSpouse);
    FSingleQualified->parentWidget()->setVisible(!FShowSpouse);
    for (int i : {2, 3})
        FEditors[static_cast<std::size_t>(i)]->setVisible(FShowSpouse);
    FPartAValue[1]->setVisible(FShowSpouse);
    FPartBValue[1]->setVisible(FShowSpouse);
    FTotalValue[1]->setVisible(FShowSpouse);
    BuildTiers(tier);
    ApplyActive();
    RefreshCaptions();
    adjustSize();
}

void TfrmMedicareCosts::ApplyActive()
{
    const bool on = FActive->isChecked();
    for (QWidget* w : findChildren<QWidget*>())
        if (w != FActive && !qobject_cast<QPushButton*>(w) && w->parentWidget() == this)
            w->setEnabled(on);
    FTierBox->setEnabled(on);
    FSingleQualified->parentWidget()->setEnabled(on);
}

QString TfrmMedicareCosts::MoneyText(Currency aValue) const
{
    return Format(FShowPennies ? QStringLiteral("%m") : QStringLiteral("%.0m"), {QVariant::fromValue(aValue)});
}

void TfrmMedicareCosts::RefreshCaptions()
{
    const TClientSpouse people[] = {csClient, csSpouse};
    for (int i = 0; i < 2; ++i) {
        FPartAValue[i]->setText(MoneyText(PartACost(people[i])));
        FPartBValue[i]->setText(MoneyText(PartBCost()));
        FTotalValue[i]->setText(MoneyText(TotalCostOf(people[i])));
    }
}

void TfrmMedicareCosts::DataChanged()
{
    if (FLoading > 0)
        return;
    RefreshCaptions();
    if (OnDataChanged)
        OnDataChanged();
}

void TfrmMedicareCosts::SaveToINIFile(TMemIniFile& aIF) const
{
    const QString& s = MedicareSection;
    aIF.WriteBool(s, QStringLiteral("Active"), Active());
    aIF.WriteInteger(s, QStringLiteral("PartA_Client"), PartAStatus(csClient));
    aIF.WriteInteger(s, QStringLiteral("PartB"), SelectedTier());
    // The typed premiums are kept while the costs are off, so that switching back finds them.
    aIF.WriteFloat(s, QStringLiteral("PartCClient"), FEditors[0]->value());
    aIF.WriteFloat(s, QStringLiteral("PartDClient"), FEditors[1]->value());
    aIF.WriteInteger(s, QStringLiteral("PartA_Spouse"), PartAStatus(csSpouse));
    aIF.WriteFloat(s, QStringLiteral("PartCSpouse"), FEditors[2]->value());
    aIF.WriteFloat(s, QStringLiteral("PartDSpouse"), FEditors[3]->value());
}

void TfrmMedicareCosts::LoadFromINIFile(const TMemIniFile& aIF)
{
    {
        TMedicareLoadingHold hold(FLoading);
        const QString& s = MedicareSection;
        FActive->setChecked(aIF.ReadBool(s, QStringLiteral("Active"), true));
        const int client = MedicareStatusInRange(aIF.ReadInteger(s, QStringLiteral("PartA_Client"), 0));
        (client == 0 ? FSingleQualified : FSingleNotQualified)->setChecked(true);
        FMarriedPartA[0]->setCurrentIndex(client);
        const int tier = aIF.ReadInteger(s, QStringLiteral("PartB"), 0);
        TierButton(tier >= 0 && tier < MedicareTierCount ? tier : 0)->setChecked(true);
        FEditors[0]->setValue(aIF.ReadFloat(s, QStringLiteral("PartCClient"), 0));
        FEditors[1]->setValue(aIF.ReadFloat(s, QStringLiteral("PartDClient"), 0));
        FMarriedPartA[1]->setCurrentIndex(
            MedicareStatusInRange(aIF.ReadInteger(s, QStringLiteral("PartA_Spouse"), PartAStatus(csSpouse))));
        FEditors[2]->setValue(aIF.ReadFloat(s, QStringLiteral("PartCSpouse"), 0));
        FEditors[3]->setValue(aIF.ReadFloat(s, QStringLiteral("PartDSpouse"), 0));
        for (QDoubleSpinBox* e : FEditors)
            e->setProperty("lastValue", e->value());
    }
    ApplyActive();
    UpdateControls();
}

QPoint TfrmMedicareCosts::PlaceOnDesktop(const QPoint& aGlobal, const QSize& aSize, const QRect& aDesktop)
{
    const int left = std::max(aDesktop.left(), std::min(aGlobal.x(), aDesktop.right() + 1 - aSize.width()));
    const int top = std::max(aDesktop.top(), std::min(aGlobal.y(), aDesktop.bottom() + 1 - aSize.height()));
    return {left, top};
}

void TfrmMedicareCosts::ShowAt(const QPoint& aGlobal)
{
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(aGlobal);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(aGlobal, size());
    move(PlaceOnDesktop(aGlobal, frameGeometry().size().expandedTo(size()), desktop));
    show();
    raise();
}

void TfrmMedicareCosts::done(int aResult)
{
    TZARQBaseForm::done(aResult);
    if (OnClosed)
        OnClosed();
}

void TfrmMedicareCosts::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        QTimer::singleShot(0, this, [this] { QWidget::close(); });
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}
