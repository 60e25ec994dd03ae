#include "ui/framework/pages/SetupSystem.h"

#include "foundation/settings/SystemSetup.h"
#include "ui/framework/CalcForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
QCheckBox* SetupSystemCheck(QGroupBox* aGroup, const QString& aCaption, const char* aName)
{
    auto* box = new QCheckBox(aCaption, aGroup);
    box->setObjectName(QString::fromLatin1(aName));
    aGroup->layout()->addWidget(box);
    return box;
}

QGroupBox* SetupSystemGroup(QWidget* aPage, QVBoxLayout* aLayout, const QString& aCaption)
{
    auto* group = new QGroupBox(aCaption, aPage);
    group->setLayout(new QVBoxLayout);
    aLayout->addWidget(group);
    return group;
}
} // namespace

TfrmSetupSystem::TfrmSetupSystem(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FSystem(Config().Get<TSystemSetup>(QStringLiteral("System")))
{
    auto* layout = new QVBoxLayout(this);
    QGroupBox* misc = SetupSystemGroup(this, layout, QStringLiteral("Miscellaneous"));
    // A single "&" shows; the caption's "&&" is a plain ampersand.
    lcbSowSSN = SetupSystemCheck(misc, QStringLiteral("Show Social Security Number Editor Field in New && Modify Client Dialogs"), "lcbSowSSN");
    lcbAllowGenderPronouns = SetupSystemCheck(misc, QStringLiteral("Allow Use of Gender Pronouns in Reports"), "lcbAllowGenderPronouns");
    lcbNumLocks = SetupSystemCheck(misc, QStringLiteral("Turn on NumLock Key when Program Starts"), "lcbNumLocks");
    lcbPrintPieChartsIn2D = SetupSystemCheck(misc, QStringLiteral("Print Pie Charts in 2D (Maintains Aspect Ratio)"), "lcbPrintPieChartsIn2D");
    lcbShowFracMonths = SetupSystemCheck(misc, QStringLiteral("Show Fractional Months when Displaying Descriptive Age or Years of Service"), "lcbShowFracMonths");
    lcbDisableDateEditorAnnimation = SetupSystemCheck(misc, QStringLiteral("Disable Date Editor Animation"), "lcbDisableDateEditorAnnimation");
    lcbShowStartupDlgOnStartup = SetupSystemCheck(misc, QStringLiteral("Show Start Up Dialog"), "lcbShowStartupDlgOnStartup");
    QGroupBox* modal = SetupSystemGroup(this, layout, QStringLiteral("Modal Dialogs"));
    lcbDimBackgroundForModals = SetupSystemCheck(modal, QStringLiteral("Dim Background when Showing Modal Dialogs"), "lcbDimBackgroundForModals");
    lcbUseXPTheme = SetupSystemCheck(modal, QStringLiteral("Use Latest Common Dialog Themes"), "lcbUseXPTheme");
    lcbSetPopupMode = SetupSystemCheck(modal, QStringLiteral("Explicitly Set Pop-up Mode for Modal Forms "), "lcbSetPopupMode");
    auto* note = new QLabel(QStringLiteral("<b>Note</b>&nbsp;&nbsp;Some systems lock up when using the latest dialog themes.  "
                                           "This setting is automatically turned off if a lockup ever occurs."),
        modal);
    note->setWordWrap(true);
    modal->layout()->addWidget(note);
    QGroupBox* status = SetupSystemGroup(this, layout, QStringLiteral("Status Bar"));
    lcbShowStatusBar = SetupSystemCheck(status, QStringLiteral("Show Status Bar"), "lcbShowStatusBar");
    lcbShowDateInStatusBar = SetupSystemCheck(status, QStringLiteral("Show Date in Status Bar"), "lcbShowDateInStatusBar");
    lcbShowTimeInStatusBar = SetupSystemCheck(status, QStringLiteral("Show Time in Status Bar"), "lcbShowTimeInStatusBar");
    auto* compliance = new QGroupBox(QStringLiteral("Compliance"), this);
    auto* form = new QFormLayout(compliance);
    icbComplianceCompanies = new QComboBox(compliance);
    icbComplianceCompanies->setObjectName(QStringLiteral("icbComplianceCompanies"));
    for (int c = ccNone; c <= ccVelmora; ++c) {
        TSystemCompliance probe;
        probe.SetCompany(static_cast<TComplianceCompany>(c));
        icbComplianceCompanies->addItem(probe.CompanyName(), c);
    }
    form->addRow(QStringLiteral("Company for Compliance"), icbComplianceCompanies);
    layout->addWidget(compliance);
    lgArchivedCalculators = SetupSystemGroup(this, layout, QStringLiteral("Archived Calculators"));
    lgArchivedCalculators->layout()->addWidget(new QLabel(QStringLiteral("The Following Calculator(s) are Archived"), lgArchivedCalculators));
    lbxArchivedCalculators = new QListWidget(lgArchivedCalculators);
    lbxArchivedCalculators->setFocusPolicy(Qt::NoFocus);
    lbxArchivedCalculators->setMaximumHeight(fontMetrics().height() * 6);
    lgArchivedCalculators->layout()->addWidget(lbxArchivedCalculators);
    lcbShowArchivedCalculators = SetupSystemCheck(lgArchivedCalculators, QStringLiteral("Show Archived Calculators"), "lcbShowArchivedCalculators");
    for (TCalculateFormClass c : CalcFormClassList().List())
        if (c->Archived)
            lbxArchivedCalculators->addItem(c->Name);
    lgArchivedCalculators->setVisible(lbxArchivedCalculators->count() > 0);
    layout->addStretch();
    connect(lcbShowStatusBar, &QCheckBox::toggled, this, [this] {
        if (!FLoading)
            UpdateStatusBarItems();
    });
    connect(icbComplianceCompanies, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            DoSetupDataChanged(scdProgramList);
    });
}

void TfrmSetupSystem::UpdateStatusBarItems()
{
    lcbShowDateInStatusBar->setEnabled(lcbShowStatusBar->isChecked());
    lcbShowTimeInStatusBar->setEnabled(lcbShowStatusBar->isChecked());
}

void TfrmSetupSystem::LoadSettings()
{
    FLoading = true;
    struct Reset { bool& Flag; ~Reset() { Flag = false; } } reset{FLoading};
    lcbSowSSN->setChecked(FSystem.ShowSSNInNewClientDlg);
    lcbShowStatusBar->setChecked(FSystem.StatusVisible);
    lcbShowDateInStatusBar->setChecked(FSystem.ShowDateInStatusBar);
    lcbShowTimeInStatusBar->setChecked(FSystem.ShowTimeInStatusBar);
    lcbAllowGenderPronouns->setChecked(FSystem.AllowGenderPronouns);
    lcbPrintPieChartsIn2D->setChecked(FSystem.PieChartsIn2D);
    lcbNumLocks->setChecked(FSystem.TurnNumLocksOn);
    lcbShowFracMonths->setChecked(FSystem.ShowFractionalMonthsInYearDescrip);
    lcbShowArchivedCalculators->setChecked(FSystem.ShowArchivedCalculators);
    lcbDimBackgroundForModals->setChecked(FSystem.DimBackgroundForModals);
    lcbUseXPTheme->setChecked(FSystem.UseLatestCommonDialogs());
    lcbSetPopupMode->setChecked(FSystem.SetPopupMode);
    icbComplianceCompanies->setCurrentIndex(icbComplianceCompanies->findData(static_cast<int>(FSystem.Compliance().Company())));
    lcbDisableDateEditorAnnimation->setChecked(FSystem.DisableDateEditorAnnimation);
    lcbShowStartupDlgOnStartup->setChecked(FSystem.ShowStartupDlg);
    UpdateStatusBarItems();
}

void TfrmSetupSystem::SaveSettings()
{
    FSystem.ShowSSNInNewClientDlg = lcbSowSSN->isChecked();
    FSystem.StatusVisible = lcbShowStatusBar->isChecked();
    FSystem.ShowDateInStatusBar = lcbShowDateInStatusBar->isChecked();
    FSystem.ShowTimeInStatusBar = lcbShowTimeInStatusBar->isChecked();
    FSystem.AllowGenderPronouns = lcbAllowGenderPronouns->isChecked();
    FSystem.PieChartsIn2D = lcbPrintPieChartsIn2D->isChecked();
    Config().Get<TShowDialogs>(QStringLiteral("ShowDialogs")).Reset();
    FSystem.TurnNumLocksOn = lcbNumLocks->isChecked();
    FSystem.ShowFractionalMonthsInYearDescrip = lcbShowFracMonths->isChecked();
    if (lcbShowArchivedCalculators->isChecked() != FSystem.ShowArchivedCalculators)
        DoSetupDataChanged(scdProgramList);
    FSystem.ShowArchivedCalculators = lcbShowArchivedCalculators->isChecked();
    FSystem.DimBackgroundForModals = lcbDimBackgroundForModals->isChecked();
    if (lcbUseXPTheme->isChecked() != FSystem.UseLatestCommonDialogs())
        FSystem.SetUseLatestCommonDialogs(lcbUseXPTheme->isChecked());
    FSystem.SetPopupMode = lcbSetPopupMode->isChecked();
    FSystem.Compliance().SetCompany(static_cast<TComplianceCompany>(icbComplianceCompanies->currentData().toInt()));
    FSystem.DisableDateEditorAnnimation = lcbDisableDateEditorAnnimation->isChecked();
    FSystem.ShowStartupDlg = lcbShowStartupDlgOnStartup->isChecked();
}
