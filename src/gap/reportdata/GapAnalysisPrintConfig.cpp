#include "gap/reportdata/GapAnalysisPrintConfig.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TBaseGapPrintConfig::TBaseGapPrintConfig(QObject* aOwner)
    : QObject(aOwner)
    , FPensionConfig(Config().Get<TPensionConfig>())
{
    TBaseGapPrintConfig::EnsureControls();
}

void TBaseGapPrintConfig::EnsureControls()
{
    if (FcbVertSpacing && FlgPensionMax)
        return;
    delete FcbVertSpacing.data();
    delete FlgPensionMax.data();
    FcbVertSpacing = new QComboBox;
    FlgPensionMax = new QGroupBox(QStringLiteral("Pension Max. Reports to Print"));
    FrbClient = new QRadioButton(QStringLiteral("Client"));
    FrbSpouse = new QRadioButton(QStringLiteral("Spouse"));
    FrbBoth = new QRadioButton(QStringLiteral("Both Client and Spouse"));
    FcbVertSpacing->setObjectName(QStringLiteral("cbVertSpacing"));
    FcbVertSpacing->setFixedWidth(120);
    for (int i = 0; i < GapReportVertLayoutText.Texts().size(); ++i)
        FcbVertSpacing->addItem(GapReportVertLayoutText.Texts()[i], i);
    FcbVertSpacing->setCurrentIndex(FcbVertSpacing->findData(int(FPensionConfig.ReportVerticalLayout)));
    // The report data read the spacing when they next prepare a print.
    connect(FcbVertSpacing, &QComboBox::activated, this, [this](int aIndex) {
        FPensionConfig.ReportVerticalLayout = static_cast<TGapReportVertLayout>(FcbVertSpacing->itemData(aIndex).toInt());
    });
    FlgPensionMax->setObjectName(QStringLiteral("lgPensionMax"));
    FrbClient->setObjectName(QStringLiteral("liPrintPMaxClient"));
    FrbSpouse->setObjectName(QStringLiteral("liPrintPMaxSpouse"));
    FrbBoth->setObjectName(QStringLiteral("liPrintPMaxBoth"));
    auto* box = new QVBoxLayout(FlgPensionMax);
    for (QRadioButton* rb : {FrbClient, FrbSpouse, FrbBoth})
        box->addWidget(rb);
    FrbClient->setChecked(true);
}

TBaseGapPrintConfig::~TBaseGapPrintConfig()
{
    // The controls live in the print window's options while it is open.
    for (QWidget* w : {static_cast<QWidget*>(FcbVertSpacing), static_cast<QWidget*>(FlgPensionMax)})
        if (w && !w->parent())
            delete w;
}

void TBaseGapPrintConfig::AddSpacingRow(QFormLayout* aParentGroup)
{
    EnsureControls();
    FcbVertSpacing->setCurrentIndex(FcbVertSpacing->findData(int(FPensionConfig.ReportVerticalLayout)));
    aParentGroup->addRow(QStringLiteral("Vertical Spacing"), FcbVertSpacing);
}

void TBaseGapPrintConfig::AddPensionMaxGroup(QFormLayout* aParentGroup)
{
    aParentGroup->addRow(FlgPensionMax);
}

bool TBaseGapPrintConfig::PrintClientPensionMaxRpt() const
{
    return AllowClientPensionMaxRpt && FrbClient && (FrbClient->isChecked() || FrbBoth->isChecked());
}

bool TBaseGapPrintConfig::PrintSpousePensionMaxRpt() const
{
    return AllowSpousePensionMaxRpt && FrbSpouse && (FrbSpouse->isChecked() || FrbBoth->isChecked());
}

void TBaseGapPrintConfig::UpdateControls()
{
    EnsureControls();
    const bool client = AllowClientPensionMaxRpt, spouse = AllowSpousePensionMaxRpt;
    FlgPensionMax->setVisible(client || spouse);
    if (!client && !spouse)
        return;
    FrbBoth->setEnabled(client && spouse);
    FrbClient->setEnabled(client);
    FrbSpouse->setEnabled(spouse);
    // A choice on a disabled button is dropped (the group is exclusive, so drop it by hand).
    for (QRadioButton* rb : {FrbClient, FrbSpouse, FrbBoth})
        if (rb->isChecked() && !rb->isEnabled()) {
            rb->setAutoExclusive(false);
            rb->setChecked(false);
            rb->setAutoExclusive(true);
        }
    if (!FrbClient->isChecked() && !FrbSpouse->isChecked() && !FrbBoth->isChecked()) {
        if (client && spouse)
            FrbBoth->setChecked(true);
        else if (spouse)
            FrbSpouse->setChecked(true);
        else
            FrbClient->setChecked(true);
    }
}

TGapAnalysisPrintConfig::TGapAnalysisPrintConfig(QObject* aOwner)
    : TBaseGapPrintConfig(aOwner)
{
    TGapAnalysisPrintConfig::EnsureControls();
}

TGapAnalysisPrintConfig::~TGapAnalysisPrintConfig()
{
    if (FchkPrintAllScenarios && !FchkPrintAllScenarios->parent())
        delete FchkPrintAllScenarios.data();
}

void TGapAnalysisPrintConfig::EnsureControls()
{
    TBaseGapPrintConfig::EnsureControls();
    if (!FchkPrintAllScenarios) {
        FchkPrintAllScenarios = new QCheckBox(QStringLiteral("Print All Scenarios"));
        FchkPrintAllScenarios->setObjectName(QStringLiteral("chkPrintAllScenarios"));
    }
}

void TGapAnalysisPrintConfig::PrepareLayout(QFormLayout* aParentGroup)
{
    EnsureControls();
    AddSpacingRow(aParentGroup);
    aParentGroup->addRow(FchkPrintAllScenarios);
    AddPensionMaxGroup(aParentGroup);
}

void TGapAnalysisPrintConfig::UpdateControls()
{
    TBaseGapPrintConfig::UpdateControls();
    FchkPrintAllScenarios->setVisible(AllowPrintScenarios);
}

void TGapAnalysisPrintConfig::SetAllowPensionMaxRpt(bool aClient, bool aSpouse)
{
    AllowClientPensionMaxRpt = aClient;
    AllowSpousePensionMaxRpt = aSpouse;
}

bool TGapAnalysisPrintConfig::PrintPensionMaxRpt(TClientSpouse aCS) const
{
    return aCS == csSpouse ? PrintSpousePensionMaxRpt() : PrintClientPensionMaxRpt();
}

bool TGapAnalysisPrintConfig::PrintAllScenarios() const
{
    return FchkPrintAllScenarios && FchkPrintAllScenarios->isChecked();
}

void TQuickGapPrintConfig::PrepareLayout(QFormLayout* aParentGroup)
{
    AddSpacingRow(aParentGroup);
    AddPensionMaxGroup(aParentGroup);
}
