#include "gap/settings/SetupPensionMax.h"

#include "reports/pensionmax/PensionMaxConfig.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QColor ToQColor(int aValue)
{
    return QColor(aValue & 0xFF, (aValue >> 8) & 0xFF, (aValue >> 16) & 0xFF);
}

int FromQColor(const QColor& aColor)
{
    return aColor.red() | (aColor.green() << 8) | (aColor.blue() << 16);
}

QIcon Swatch(const QColor& aColor)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(aColor);
    return QIcon(pixmap);
}

// The chart colours in the order of the boxes.
int TPMChartColors::* const ColorFields[10] = {
    &TPMChartColors::CashFlowSideFundBalance,  &TPMChartColors::CashFlowAccumDifference,
    &TPMChartColors::CashFlowSideFundWithdrawalDeposit, &TPMChartColors::CashFlowAnnuityAfterTax,
    &TPMChartColors::CashFlowAnnuityPreTax,   &TPMChartColors::CashFlowPensionAfterTax,
    &TPMChartColors::CashFlowPensionPreTax,   &TPMChartColors::CostOfOptionPirmary,
    &TPMChartColors::CostOfOptionAltOption,   &TPMChartColors::CostOfOptionAccumDiff,
};
const char* const ColorCaptions[10] = {
    "Side Fund Balance", "Accumulative Difference", "Side Fund Withdrawals/(Deposits)", "Annuity After-Tax",
    "Annuity Pre-Tax",   "Pension After-Tax",       "Pension Pre-Tax",                  "Primary Option",
    "Alternative Option", "Accumulative Difference",
};

// The caption of a check box whose text is too long for one line: it wraps
// and, like the box's own text, toggles the box when clicked.
class TCheckCaption : public QLabel
{
public:
    TCheckCaption(const QString& aText, QCheckBox* aBox, QWidget* aOwner) : QLabel(aText, aOwner), FBox(aBox)
    {
        setWordWrap(true);
        setBuddy(aBox);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override
    {
        QLabel::mouseReleaseEvent(aEvent);
        if (FBox->isEnabled())
            FBox->toggle();
    }

private:
    QCheckBox* FBox;
};

QComboBox* ChoiceBox(QWidget* aOwner, const char* aName, const QStringList& aItems)
{
    auto* box = new QComboBox(aOwner);
    box->setObjectName(QLatin1String(aName));
    box->addItems(aItems);
    return box;
}

} // namespace

// ---------------------------------------------------------------- colour box

TPMaxColorBox::TPMaxColorBox(QWidget* aOwner) : QComboBox(aOwner)
{
    setMaxVisibleItems(15);
    for (const QString& name : QColor::colorNames()) {
        const QColor color = QColor::fromString(name);
        addItem(Swatch(color), name, FromQColor(color));
    }
    FCustomIndex = count();
    addItem(QStringLiteral("Custom..."), -1);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TPMaxColorBox::Picked);
}

void TPMaxColorBox::SetColorValue(int aValue)
{
    FValue = aValue & 0xFFFFFF;
    const int index = findData(FValue);
    if (index >= 0 && index != FCustomIndex) {
        setCurrentIndex(index);
        return;
    }
    setItemIcon(FCustomIndex, Swatch(ToQColor(FValue)));
    setItemText(FCustomIndex, ToQColor(FValue).name());
    setCurrentIndex(FCustomIndex);
}

void TPMaxColorBox::Picked(int aIndex)
{
    int value = itemData(aIndex).toInt();
    if (aIndex == FCustomIndex) {
        const QColor chosen = QColorDialog::getColor(ToQColor(FValue), this);
        if (!chosen.isValid()) {
            SetColorValue(FValue);
            return;
        }
        value = FromQColor(chosen);
    }
    if (value == FValue)
        return;
    SetColorValue(value);
    emit ColorChanged();
}

// ---------------------------------------------------------------- page

TfrmSetupPensionMax::TfrmSetupPensionMax(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPMConfig(PensionMaxConfig())
{
    ++FLoading;
    setObjectName(ClassName());
    setWhatsThis(QString::number(56000));
    auto* outer = new QVBoxLayout(this);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("pcPensionMax"));
    outer->addWidget(FTabs);

    auto* colorsTab = new QWidget(FTabs);
    auto* colorsLayout = new QVBoxLayout(colorsTab);
    auto* cashFlow = new QGroupBox(QStringLiteral("Cash Flow Chart"), colorsTab);
    auto* cashFlowForm = new QFormLayout(cashFlow);
    auto* cost = new QGroupBox(QStringLiteral("Cost of Option Chart"), colorsTab);
    auto* costForm = new QFormLayout(cost);
    for (int i = 0; i < 10; ++i) {
        QWidget* group = i < 7 ? cashFlow : cost;
        auto* box = new TPMaxColorBox(group);
        box->setObjectName(QStringLiteral("cbColor%1").arg(i));
        (i < 7 ? cashFlowForm : costForm)->addRow(QString::fromLatin1(ColorCaptions[i]), box);
        // Every colour is a change the open windows redraw for.
        connect(box, &TPMaxColorBox::ColorChanged, this, &TfrmSetupPensionMax::Changed);
        FColors[size_t(i)] = box;
    }
    colorsLayout->addWidget(cashFlow);
    colorsLayout->addWidget(cost);
    FbtnDefaultColors = new QPushButton(QStringLiteral("Assign Default Colors"), colorsTab);
    FbtnDefaultColors->setObjectName(QStringLiteral("btnDefaultColors"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(FbtnDefaultColors);
    buttonRow->addStretch(1);
    colorsLayout->addLayout(buttonRow);
    colorsLayout->addStretch(1);
    FTabs->addTab(colorsTab, QStringLiteral("Chart Series Colors"));
    connect(FbtnDefaultColors, &QPushButton::clicked, this, [this] {
        TPMChartColors defaults;
        for (int i = 0; i < 10; ++i)
            FColors[size_t(i)]->SetColorValue(defaults.*ColorFields[i]);
        Changed();
    });

    auto* disclaimerTab = new QWidget(FTabs);
    auto* disclaimerLayout = new QVBoxLayout(disclaimerTab);
    FchkUseCustomDisclaimer = new QCheckBox(QStringLiteral("Use Custom Disclaimer"), disclaimerTab);
    FchkUseCustomDisclaimer->setObjectName(QStringLiteral("chkUseCustomDisclaimer"));
    disclaimerLayout->addWidget(FchkUseCustomDisclaimer);
    auto* headerForm = new QFormLayout;
    FedtHeader = new QLineEdit(disclaimerTab);
    FedtHeader->setObjectName(QStringLiteral("edtHeader"));
    headerForm->addRow(QStringLiteral("Header"), FedtHeader);
    disclaimerLayout->addLayout(headerForm);
    auto* disclaimerLabel = new QLabel(QStringLiteral("Disclaimer"), disclaimerTab);
    disclaimerLayout->addWidget(disclaimerLabel);
    FredDisclaimer = new QTextEdit(disclaimerTab);
    FredDisclaimer->setObjectName(QStringLiteral("redDisclaimer"));
    FredDisclaimer->setAcceptRichText(false);
    disclaimerLabel->setBuddy(FredDisclaimer);
    disclaimerLayout->addWidget(FredDisclaimer, 1);
    FbtnDefaultDisclaimer = new QPushButton(QStringLiteral("Assign Default Disclaimer"), disclaimerTab);
    FbtnDefaultDisclaimer->setObjectName(QStringLiteral("btnDefaultDisclaimer"));
    auto* disclaimerButtons = new QHBoxLayout;
    disclaimerButtons->addWidget(FbtnDefaultDisclaimer);
    disclaimerButtons->addStretch(1);
    disclaimerLayout->addLayout(disclaimerButtons);
    FTabs->addTab(disclaimerTab, QStringLiteral("Disclaimer"));
    connect(FchkUseCustomDisclaimer, &QCheckBox::toggled, this, [this] {
        EnableDisclaimer();
        Changed();
    });
    connect(FedtHeader, &QLineEdit::textEdited, this, &TfrmSetupPensionMax::Changed);
    connect(FredDisclaimer, &QTextEdit::textChanged, this, &TfrmSetupPensionMax::Changed);
    connect(FbtnDefaultDisclaimer, &QPushButton::clicked, this, [this] {
        FedtHeader->setText(QStringLiteral("Disclaimer"));
        FredDisclaimer->setPlainText(PMaxDefaultDisclaimer().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        Changed();
    });

    auto* miscTab = new QWidget(FTabs);
    auto* miscLayout = new QVBoxLayout(miscTab);
    auto* names = new QGroupBox(QStringLiteral("Nomenclature"), miscTab);
    auto* namesForm = new QFormLayout(names);
    FcbPensionMaxName = ChoiceBox(names, "cbPensionMaxName", PensionMaxLongNameText.Texts());
    FcbSideFundName = ChoiceBox(names, "cbSideFundName", {QStringLiteral("Reserve Fund"), QStringLiteral("Side Fund")});
    namesForm->addRow(QStringLiteral("\"Pension Maximization\" Name"), FcbPensionMaxName);
    namesForm->addRow(QStringLiteral("\"Side Fund\" Name"), FcbSideFundName);
    miscLayout->addWidget(names);
    auto* other = new QGroupBox(QStringLiteral("Other"), miscTab);
    auto* otherForm = new QFormLayout(other);
    FcbGridDisplay = ChoiceBox(other, "cbGridDisplay", PenMaxGridCashFlowIncomeTypeText.Texts());
    otherForm->addRow(QStringLiteral("Grid Cash Flow Display Values"), FcbGridDisplay);
    const QString allowText =
        QStringLiteral("Pension Maximization Reports are Available even if the Pension Max Page has not been Displayed");
    FchkAlwaysAllowReports = new QCheckBox(other);
    FchkAlwaysAllowReports->setObjectName(QStringLiteral("chkAlwaysAllowReports"));
    FchkAlwaysAllowReports->setAccessibleName(allowText);
    auto* allowRow = new QHBoxLayout;
    allowRow->addWidget(FchkAlwaysAllowReports, 0, Qt::AlignTop);
    allowRow->addWidget(new TCheckCaption(allowText, FchkAlwaysAllowReports, other), 1);
    otherForm->addRow(allowRow);
    miscLayout->addWidget(other);
    miscLayout->addStretch(1);
    FTabs->addTab(miscTab, QStringLiteral("Miscellaneous"));
    for (QComboBox* box : {FcbPensionMaxName, FcbSideFundName, FcbGridDisplay})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmSetupPensionMax::Changed);
    connect(FchkAlwaysAllowReports, &QCheckBox::toggled, this, &TfrmSetupPensionMax::Changed);
    FTabs->setCurrentIndex(0);
    --FLoading;
}

void TfrmSetupPensionMax::Changed()
{
    if (FLoading == 0)
        FDataChanged = true;
}

void TfrmSetupPensionMax::EnableDisclaimer()
{
    const bool custom = FchkUseCustomDisclaimer->isChecked();
    FedtHeader->setEnabled(custom);
    FredDisclaimer->setEnabled(custom);
    FbtnDefaultDisclaimer->setEnabled(custom);
}

void TfrmSetupPensionMax::LoadSettings()
{
    ++FLoading;
    for (int i = 0; i < 10; ++i)
        FColors[size_t(i)]->SetColorValue(FPMConfig.ChartColors().*ColorFields[i]);
    FchkAlwaysAllowReports->setChecked(FPMConfig.AlwaysAllowPensionMaxReports);
    FcbPensionMaxName->setCurrentIndex(FPMConfig.PensionMaxName);
    FcbSideFundName->setCurrentIndex(FPMConfig.ReserveFundName);
    FcbGridDisplay->setCurrentIndex(FPMConfig.GridCashFlowIncomeType);
    FchkUseCustomDisclaimer->setChecked(FPMConfig.UseCustomDisclaimer);
    FedtHeader->setText(FPMConfig.CustomDisclaimerHeader);
    FredDisclaimer->setPlainText(QString(FPMConfig.CustomDisclaimer).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    FDataChanged = false;
    EnableDisclaimer();
    --FLoading;
}

void TfrmSetupPensionMax::SaveSettings()
{
    for (int i = 0; i < 10; ++i)
        FPMConfig.ChartColors().*ColorFields[i] = FColors[size_t(i)]->ColorValue();
    FPMConfig.AlwaysAllowPensionMaxReports = FchkAlwaysAllowReports->isChecked();
    FPMConfig.PensionMaxName = TPensionMaxName(std::max(0, FcbPensionMaxName->currentIndex()));
    FPMConfig.ReserveFundName = TPMaxReserveFundName(std::max(0, FcbSideFundName->currentIndex()));
    FPMConfig.GridCashFlowIncomeType = TPenMaxCashFlowIncomeType(std::max(0, FcbGridDisplay->currentIndex()));
    FPMConfig.UseCustomDisclaimer = FchkUseCustomDisclaimer->isChecked();
    FPMConfig.CustomDisclaimerHeader = FedtHeader->text();
    // The stored text keeps the paragraphs' carriage returns.
    FPMConfig.CustomDisclaimer = FredDisclaimer->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (FDataChanged)
        DoSetupDataChanged(scdPensionMax);
    FDataChanged = false;
}
