#include "ui/framework/pages/SetupReports.h"

#include "foundation/settings/ReportsSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox* SetupReportsCheck(QGroupBox* aGroup, const QString& aCaption, const char* aName)
{
    auto* box = new QCheckBox(aCaption, aGroup);
    box->setObjectName(QString::fromLatin1(aName));
    static_cast<QFormLayout*>(aGroup->layout())->addRow(box);
    return box;
}

QComboBox* SetupReportsCombo(QGroupBox* aGroup, const QString& aCaption, const QStringList& aItems, const char* aName)
{
    auto* combo = new QComboBox(aGroup);
    combo->setObjectName(QString::fromLatin1(aName));
    for (int i = 0; i < aItems.size(); ++i)
        combo->addItem(aItems[i], i);
    auto* form = static_cast<QFormLayout*>(aGroup->layout());
    if (aCaption.isEmpty())
        form->addRow(combo);
    else
        form->addRow(aCaption, combo);
    return combo;
}

void SetupReportsNote(QGroupBox* aGroup, const QString& aText)
{
    auto* note = new QLabel(aText, aGroup);
    note->setWordWrap(true);
    note->setEnabled(false); // greyed, as a note under its option
    note->setContentsMargins(20, 0, 0, 4);
    static_cast<QFormLayout*>(aGroup->layout())->addRow(note);
}

QGroupBox* SetupReportsGroup(QWidget* aPage, QVBoxLayout* aLayout, const QString& aCaption)
{
    auto* group = new QGroupBox(aCaption, aPage);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    aLayout->addWidget(group);
    return group;
}

void SetupReportsSelect(QComboBox* aCombo, int aValue)
{
    aCombo->setCurrentIndex(aCombo->findData(aValue));
}

// An empty choice reads as the first value.
int SetupReportsValue(const QComboBox* aCombo)
{
    return aCombo->currentIndex() < 0 ? 0 : aCombo->currentData().toInt();
}

} // namespace

TfrmSetupReports::TfrmSetupReports(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FReportSetup(Config().Get<TReportsSetup>(QStringLiteral("Reports")))
{
    ++FLoading;
    auto* layout = new QVBoxLayout(this);
    QGroupBox* general = SetupReportsGroup(this, layout, QStringLiteral("General Settings"));
    chkIncludeCalcMethodRpt = SetupReportsCheck(general, QStringLiteral("Include \"Calculation Method\" page in report list"), "chkIncludeCalcMethodRpt");
    chkRequireCalcMethodRpt = SetupReportsCheck(general, QStringLiteral("\"Calculation Method\" page must be printed when a report is printed."), "chkRequireCalcMethodRpt");
    chkIncludeSaveArchiveToFile = SetupReportsCheck(general, QStringLiteral("Allow Saving Archive Report to File"), "chkIncludeSaveArchiveToFile");
    chkAutoSelectDefaultReports = SetupReportsCheck(general, QStringLiteral("Automatically Select Default Reports"), "chkAutoSelectDefaultReports");
    icbTableOfContentOption = SetupReportsCombo(general, QStringLiteral("Table of Contents"),
        {QStringLiteral("Number of Reports Selected"), QStringLiteral("Configure Manually"), QStringLiteral("Never"), QStringLiteral("Always")},
        "icbTableOfContentOption");
    spnTableOfContentsMinReports = new QSpinBox(general);
    spnTableOfContentsMinReports->setObjectName(QStringLiteral("spnTableOfContentsMinReports"));
    spnTableOfContentsMinReports->setRange(1, 99);
    static_cast<QFormLayout*>(general->layout())->addRow(QStringLiteral("Minimum Number of Reports"), spnTableOfContentsMinReports);
    chkInsertDividerPages = SetupReportsCheck(general, QStringLiteral("Insert Divider Page between Reports from different Calculators"), "chkInsertDividerPages");
    chkInsertDividerPages->setVisible(false);

    QGroupBox* preview = SetupReportsGroup(this, layout, QStringLiteral("Preview Options"));
    chkPreviewReports = SetupReportsCheck(preview, QStringLiteral("Preview Report"), "chkPreviewReports");
    icbPreviewDisplaySpeed = SetupReportsCombo(preview, QStringLiteral("Preview Display Time"),
        {QStringLiteral("Slow"), QStringLiteral("Medium"), QStringLiteral("Fast"), QStringLiteral("Instant")}, "icbPreviewDisplaySpeed");

    QGroupBox* images = SetupReportsGroup(this, layout, QStringLiteral("Printing Images"));
    chkDirectDraw = SetupReportsCheck(images, QStringLiteral("Force Direct Draw Images to Printer"), "chkDirectDraw");
    SetupReportsNote(images, QStringLiteral("Printing images directly to the printer may fix problems with images, but will slow down printing."));
    chkAllowTransparentImages = SetupReportsCheck(images, QStringLiteral("Allow Images to be Transparent"), "chkAllowTransparentImages");
    SetupReportsNote(images, QStringLiteral("Some printers do not support transparent images, and images may appear very dark."));

    QGroupBox* cover = SetupReportsGroup(this, layout, QStringLiteral("Cover Page"));
    chkShowReportTitleOnCover = SetupReportsCheck(cover, QStringLiteral("Show Report Title on Cover Page"), "chkShowReportTitleOnCover");
    chkCoverHasFaxNumber = SetupReportsCheck(cover, QStringLiteral("Include Agent's Fax Number on Cover"), "chkCoverHasFaxNumber");
    chkAlwasysSelectCoverPage = SetupReportsCheck(cover, QStringLiteral("Always Select Cover Page when Print Window Opens"), "chkAlwasysSelectCoverPage");
    icbCoverPageLayout = SetupReportsCombo(cover, QStringLiteral("Cover Page Layout"),
        {QStringLiteral("Auto"), QStringLiteral("Landscape"), QStringLiteral("Portrait")}, "icbCoverPageLayout");

    QGroupBox* footer = SetupReportsGroup(this, layout, QStringLiteral("Footer Option"));
    chkFooterShowContinue = SetupReportsCheck(footer, QStringLiteral("Show \"Continue...\" in Footer when Report Spans Multiple Pages"), "chkFooterShowContinue");
    auto* locationCaption = new QLabel(QStringLiteral("Location of \"Continue...\" when Report Footer Includes Branding:"), footer);
    locationCaption->setWordWrap(true);
    static_cast<QFormLayout*>(footer->layout())->addRow(locationCaption);
    icbFooterContinueLocation = SetupReportsCombo(footer, QString(),
        {QStringLiteral("Left of Branding"), QStringLiteral("Right of Branding")}, "icbFooterContinueLocation");
    locationCaption->setBuddy(icbFooterContinueLocation);
    layout->addStretch();

    const auto update = [this] {
        if (FLoading == 0)
            UpdateDependencies();
    };
    connect(chkIncludeCalcMethodRpt, &QCheckBox::toggled, this, update);
    connect(icbTableOfContentOption, &QComboBox::currentIndexChanged, this, update);
    connect(chkPreviewReports, &QCheckBox::toggled, this, update);
    connect(chkFooterShowContinue, &QCheckBox::toggled, this, update);
    --FLoading;
}

void TfrmSetupReports::UpdateDependencies()
{
    spnTableOfContentsMinReports->setEnabled(SetupReportsValue(icbTableOfContentOption) == tciNumReportsSelected);
    chkRequireCalcMethodRpt->setEnabled(chkIncludeCalcMethodRpt->isChecked());
    icbPreviewDisplaySpeed->setEnabled(chkPreviewReports->isChecked());
    icbFooterContinueLocation->setEnabled(chkFooterShowContinue->isChecked());
}

void TfrmSetupReports::LoadSettings()
{
    ++FLoading;
    struct Lower { int& Count; ~Lower() { --Count; } } lower{FLoading};
    const TReportsSetup& r = FReportSetup;
    chkShowReportTitleOnCover->setChecked(r.ShowReportTitleOnCover);
    chkCoverHasFaxNumber->setChecked(r.CoverHasFaxNumber);
    chkAlwasysSelectCoverPage->setChecked(r.AlwaysSelectCoverPage);
    SetupReportsSelect(icbCoverPageLayout, r.CoverPageLayout);
    SetupReportsSelect(icbTableOfContentOption, r.IncludeTableOfContents);
    spnTableOfContentsMinReports->setValue(r.TableOfContentsMinReports);
    chkPreviewReports->setChecked(r.ShowReportPreview);
    SetupReportsSelect(icbPreviewDisplaySpeed, r.PreviewTime);
    chkDirectDraw->setChecked(r.ForceDirectDraw);
    chkAllowTransparentImages->setChecked(r.AllowTransparentImages);
    chkIncludeCalcMethodRpt->setChecked(r.IncludeCalcMethodRpt);
    chkRequireCalcMethodRpt->setChecked(r.RequireCalcMethodRpt);
    chkFooterShowContinue->setChecked(r.FooterShowContinue);
    SetupReportsSelect(icbFooterContinueLocation, r.FooterContinueLocation);
    chkIncludeSaveArchiveToFile->setChecked(r.AllowArchiveToFile);
    chkAutoSelectDefaultReports->setChecked(r.AutoSelectDefaultReports);
    UpdateDependencies();
}

void TfrmSetupReports::SaveSettings()
{
    TReportsSetup& r = FReportSetup;
    r.ShowReportTitleOnCover = chkShowReportTitleOnCover->isChecked();
    r.CoverHasFaxNumber = chkCoverHasFaxNumber->isChecked();
    r.AlwaysSelectCoverPage = chkAlwasysSelectCoverPage->isChecked();
    r.CoverPageLayout = static_cast<TReportCoverPageLayout>(SetupReportsValue(icbCoverPageLayout));
    r.IncludeTableOfContents = static_cast<TTableOfContentsInclude>(SetupReportsValue(icbTableOfContentOption));
    r.TableOfContentsMinReports = spnTableOfContentsMinReports->value();
    r.ShowReportPreview = chkPreviewReports->isChecked();
    r.PreviewTime = static_cast<TReportPreviewTime>(SetupReportsValue(icbPreviewDisplaySpeed));
    r.ForceDirectDraw = chkDirectDraw->isChecked();
    r.AllowTransparentImages = chkAllowTransparentImages->isChecked();
    r.IncludeCalcMethodRpt = chkIncludeCalcMethodRpt->isChecked();
    r.RequireCalcMethodRpt = chkRequireCalcMethodRpt->isChecked();
    r.FooterShowContinue = chkFooterShowContinue->isChecked();
    r.FooterContinueLocation = static_cast<TReportFooterContinuePos>(SetupReportsValue(icbFooterContinueLocation));
    r.AllowArchiveToFile = chkIncludeSaveArchiveToFile->isChecked();
    r.AutoSelectDefaultReports = chkAutoSelectDefaultReports->isChecked();
}
