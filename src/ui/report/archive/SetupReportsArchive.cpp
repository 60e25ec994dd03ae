#include "ui/report/archive/SetupReportsArchive.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "ui/foundation/PathLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox* SetupArchiveCheck(QWidget* aParent, QLayout* aLayout, const QString& aCaption, const char* aName)
{
    auto* box = new QCheckBox(aCaption, aParent);
    box->setObjectName(QString::fromLatin1(aName));
    aLayout->addWidget(box);
    return box;
}

// Folders whose full path begins with the typed text, at most aMax.
QStringList SetupArchiveSubFolders(const QString& aTyped, int aMax)
{
    const int cut = aTyped.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return {};
    const QString folder = aTyped.left(cut + 1);
    const QString start = aTyped.mid(cut + 1);
    QStringList out;
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& n : names) {
        if (n.startsWith(QLatin1Char('.')) || !n.startsWith(start, Qt::CaseInsensitive))
            continue;
        out << folder + n;
        if (out.size() >= aMax)
            break;
    }
    return out;
}

} // namespace

TfrmSetupReportsArchive::TfrmSetupReportsArchive(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FReportArchiveSetup(Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives")))
{
    FLoading = true;
    auto* layout = new QVBoxLayout(this);
    lcbAlwaysPrintToArchive = SetupArchiveCheck(this, layout, QStringLiteral("Always Create a Duplicate Archive Report"), "lcbAlwaysPrintToArchive");
    lcbArchivePreviewedReports = SetupArchiveCheck(this, layout, QStringLiteral("Archive Reports that are Only Previwed"), "lcbArchivePreviewedReports");

    lgThresholds = new QGroupBox(QStringLiteral("Archive Report Threshold"), this);
    auto* th = new QFormLayout(lgThresholds);
    lcbCountThreshold = new QCheckBox(QStringLiteral("Number of Archived Reports in Database"), lgThresholds);
    spnNumberOfReports = new QSpinBox(lgThresholds);
    spnNumberOfReports->setRange(50, 999999);
    th->addRow(lcbCountThreshold);
    th->addRow(QStringLiteral("Number of Reports"), spnNumberOfReports);
    lcbAgeThreshold = new QCheckBox(QStringLiteral("Archived Reports Age"), lgThresholds);
    spnAutoDeleteMonths = new QSpinBox(lgThresholds);
    spnAutoDeleteMonths->setRange(1, 99);
    th->addRow(lcbAgeThreshold);
    th->addRow(QStringLiteral("Number of  Months Old"), spnAutoDeleteMonths);
    layout->addWidget(lgThresholds);

    lgTresholdAction = new QGroupBox(QStringLiteral("Action Upon Threshold Limit(s)"), this);
    auto* act = new QVBoxLayout(lgTresholdAction);
    lrbMoveReportToPDF = new QRadioButton(QStringLiteral("Move Report to PDF File"), lgTresholdAction);
    lrbDeleteArchiveReport = new QRadioButton(QStringLiteral("Delete Archive Report (Report will be Lost)"), lgTresholdAction);
    act->addWidget(lrbMoveReportToPDF);
    lcbUseDefalutArchivePDFDir = SetupArchiveCheck(lgTresholdAction, act, QStringLiteral("Move to Default Archive PDF Directory"), "lcbUseDefalutArchivePDFDir");
    lcbIncludeGeneratedDateInPDFName = SetupArchiveCheck(lgTresholdAction, act, QStringLiteral("Include Generated Date in PDF File Name"), "lcbIncludeGeneratedDateInPDFName");
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(new QLabel(QStringLiteral("Archive Directory"), lgTresholdAction));
    comCustomArchivePDFDir = new QComboBox(lgTresholdAction);
    comCustomArchivePDFDir->setEditable(true);
    comCustomArchivePDFDir->setInsertPolicy(QComboBox::NoInsert);
    comCustomArchivePDFDir->setMinimumContentsLength(40);
    dirRow->addWidget(comCustomArchivePDFDir, 1);
    btnSetDefaultArchiveDir = new QPushButton(QStringLiteral("Set to Default"), lgTresholdAction);
    dirRow->addWidget(btnSetDefaultArchiveDir);
    act->addLayout(dirRow);
    act->addWidget(lrbDeleteArchiveReport);
    layout->addWidget(lgTresholdAction);

    auto* note = new QLabel(QStringLiteral("<b>Note</b><br>A large number of archived reports (\"large\" being relative to system "
                                           "performance) may significantly reduce performance when using %1, especially when "
                                           "starting and shutting down.  Use thresholds below to limit quantities of archived "
                                           "reports in the database.").arg(QStringLiteral("ZARQ")), this);
    note->setWordWrap(true);
    layout->insertWidget(2, note);
    layout->addStretch();

    for (QCheckBox* b : {lcbAlwaysPrintToArchive, lcbAgeThreshold, lcbUseDefalutArchivePDFDir, lcbCountThreshold})
        connect(b, &QCheckBox::clicked, this, &TfrmSetupReportsArchive::lrbMoveReportToPDFClick);
    for (QRadioButton* b : {lrbMoveReportToPDF, lrbDeleteArchiveReport})
        connect(b, &QRadioButton::clicked, this, &TfrmSetupReportsArchive::lrbMoveReportToPDFClick);
    connect(btnSetDefaultArchiveDir, &QPushButton::clicked, this, &TfrmSetupReportsArchive::btnSetDefaultArchiveDirClick);
    connect(comCustomArchivePDFDir->lineEdit(), &QLineEdit::textEdited, this, &TfrmSetupReportsArchive::comArchiveDirPropertiesChange);
    FLoading = false;
}

void TfrmSetupReportsArchive::LoadSettings()
{
    FLoading = true;
    const TReportArchiveSetup& s = FReportArchiveSetup;
    lcbAlwaysPrintToArchive->setChecked(s.AlwaysPrintToArchive);
    lcbArchivePreviewedReports->setChecked(s.ArchivePreviewedReports);
    lcbCountThreshold->setChecked(s.UseThresholdCount);
    spnNumberOfReports->setValue(s.ThresholdCount);
    lcbAgeThreshold->setChecked(s.UseThresholdMonths);
    spnAutoDeleteMonths->setValue(s.ThresholdMonths);
    (s.ThresholdAction == rtaDeleteArchive ? lrbDeleteArchiveReport : lrbMoveReportToPDF)->setChecked(true);
    lcbUseDefalutArchivePDFDir->setChecked(s.UseDefaultArchivePDFDir);
    lcbIncludeGeneratedDateInPDFName->setChecked(s.IncludeGeneratedDateInPDFName);
    comCustomArchivePDFDir->setEditText(s.CustomArchivePDFDir);
    FLoading = false;
    lrbMoveReportToPDFClick();
}

void TfrmSetupReportsArchive::SaveSettings()
{
    TReportArchiveSetup& s = FReportArchiveSetup;
    s.AlwaysPrintToArchive = lcbAlwaysPrintToArchive->isChecked();
    s.ArchivePreviewedReports = lcbArchivePreviewedReports->isChecked();
    s.UseThresholdCount = lcbCountThreshold->isChecked();
    s.ThresholdCount = spnNumberOfReports->value();
    s.UseThresholdMonths = lcbAgeThreshold->isChecked();
    s.ThresholdMonths = spnAutoDeleteMonths->value();
    if (!lrbDeleteArchiveReport->isChecked())
        lrbMoveReportToPDF->setChecked(true);
    s.ThresholdAction = lrbDeleteArchiveReport->isChecked() ? rtaDeleteArchive : rtaMoveArchiveToPDF;
    s.UseDefaultArchivePDFDir = lcbUseDefalutArchivePDFDir->isChecked();
    s.IncludeGeneratedDateInPDFName = lcbIncludeGeneratedDateInPDFName->isChecked();
    s.CustomArchivePDFDir = comCustomArchivePDFDir->currentText().trimmed();
}

void TfrmSetupReportsArchive::lrbMoveReportToPDFClick()
{
    if (FLoading)
        return;
    const bool a = lcbAlwaysPrintToArchive->isChecked();
    lcbArchivePreviewedReports->setEnabled(a);
    lgThresholds->setEnabled(a);
    spnNumberOfReports->setEnabled(lcbCountThreshold->isChecked());
    spnAutoDeleteMonths->setEnabled(lcbAgeThreshold->isChecked());
    lgTresholdAction->setEnabled(a && (lcbCountThreshold->isChecked() || lcbAgeThreshold->isChecked()));
    const bool m = a && lrbMoveReportToPDF->isChecked();
    lcbUseDefalutArchivePDFDir->setEnabled(m);
    lcbIncludeGeneratedDateInPDFName->setEnabled(m);
    comCustomArchivePDFDir->setEnabled(m && !lcbUseDefalutArchivePDFDir->isChecked());
    btnSetDefaultArchiveDir->setEnabled(comCustomArchivePDFDir->isEnabled());
}

void TfrmSetupReportsArchive::btnSetDefaultArchiveDirClick()
{
    FLoading = true;
    comCustomArchivePDFDir->setEditText(TReportArchiveSetup::GetDefaultArchiveDir());
    FLoading = false;
}

void TfrmSetupReportsArchive::comArchiveDirPropertiesChange()
{
    if (FLoading)
        return;
    const QString typed = comCustomArchivePDFDir->currentText();
    FLoading = true;
    comCustomArchivePDFDir->clear();
    comCustomArchivePDFDir->addItems(SetupArchiveSubFolders(typed, 20));
    comCustomArchivePDFDir->setEditText(typed);
    FLoading = false;
}

TfrmSetupReportFileAndDir::TfrmSetupReportFileAndDir(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FReportSetup(Config().Get<TReportsSetup>(QStringLiteral("Reports")))
{
    ++FLoading;
    auto* layout = new QVBoxLayout(this);
    auto* dirs = new QGroupBox(QStringLiteral("Default Directory"), this);
    auto* d = new QVBoxLayout(dirs);
    rbtnReportPathDefaultDir = new QRadioButton(QStringLiteral("Use Default Direcory"), dirs);
    d->addWidget(rbtnReportPathDefaultDir);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Default Report Directory for Printing to File"), dirs));
    shlReportDir = new QComboBox(dirs);
    shlReportDir->setEditable(true);
    shlReportDir->setMinimumContentsLength(20);
    row->addWidget(shlReportDir, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), dirs);
    row->addWidget(browse);
    d->addLayout(row);
    rbtnReportPathLastPath = new QRadioButton(QStringLiteral("Use Previous Directory Selected"), dirs);
    d->addWidget(rbtnReportPathLastPath);
    auto* last = new QHBoxLayout;
    lblLastPathCaption = new QLabel(QStringLiteral("Last Path:"), dirs);
    lliLastPath = new TPathLabel(dirs);
    last->addWidget(lblLastPathCaption);
    last->addWidget(lliLastPath, 1);
    d->addLayout(last);
    layout->addWidget(dirs);

    auto* naming = new QGroupBox(QStringLiteral("File Naming Convention"), this);
    naming->setObjectName(QStringLiteral("lgNaming"));
    auto* n = new QVBoxLayout(naming);
    chkAutoNameReports = new QCheckBox(QStringLiteral("Auto-Name Reports when Printing to File"), naming);
    n->addWidget(chkAutoNameReports);
    n->addWidget(new QLabel(QStringLiteral("Default File Naming Method:"), naming));
    rbtnNameMethodFirstLast = new QRadioButton(QStringLiteral("First Name and Last Name"), naming);
    rbtnNameMethodLastFirstID = new QRadioButton(QStringLiteral("Last Name, First Name and Identifier"), naming);
    rbtnNameMethodFirstLastID = new QRadioButton(QStringLiteral("First Name, Last Name and Identifier"), naming);
    rbtnNameMethodIDFirstLast = new QRadioButton(QStringLiteral("Identifier, First Name and Last Name"), naming);
    for (QRadioButton* r : {rbtnNameMethodFirstLast, rbtnNameMethodLastFirstID, rbtnNameMethodFirstLastID, rbtnNameMethodIDFirstLast}) {
        n->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TfrmSetupReportFileAndDir::rbtnReportPathDefaultDirClick);
    }
    chkDefaultNameUseImportID = new QCheckBox(QStringLiteral("Use Import ID if Available"), naming);
    n->addWidget(chkDefaultNameUseImportID);
    layout->addWidget(naming);
    layout->addStretch();
    for (QRadioButton* r : {rbtnReportPathDefaultDir, rbtnReportPathLastPath})
        connect(r, &QRadioButton::clicked, this, &TfrmSetupReportFileAndDir::rbtnReportPathDefaultDirClick);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Select Output Directory"), shlReportDir->currentText());
        if (!dir.isEmpty())
            shlReportDir->setEditText(dir);
    });
    --FLoading;
}

void TfrmSetupReportFileAndDir::LoadSettings()
{
    ++FLoading;
    chkAutoNameReports->setChecked(FReportSetup.AutoNameReports);
    rbtnNameMethodFirstLast->setChecked(true);
    switch (FReportSetup.DefaultFileNameMethod) {
    case rdfnLastFirstID: rbtnNameMethodLastFirstID->setChecked(true); break;
    case rdfnFirstLastID: rbtnNameMethodFirstLastID->setChecked(true); break;
    case rdfnIDLastFirst: rbtnNameMethodIDFirstLast->setChecked(true); break;
    default: break;
    }
    chkDefaultNameUseImportID->setChecked(FReportSetup.DefaultNameUseImportID);
    (FReportSetup.ReportDefaultLocation == rdlLastPath ? rbtnReportPathLastPath : rbtnReportPathDefaultDir)->setChecked(true);
    shlReportDir->setEditText(FReportSetup.DefaultReportPath);
    lliLastPath->SetPath(FReportSetup.LastReportPath);
    --FLoading;
    rbtnReportPathDefaultDirClick();
}

void TfrmSetupReportFileAndDir::SaveSettings()
{
    FReportSetup.ReportDefaultLocation = rbtnReportPathLastPath->isChecked() ? rdlLastPath : rdlSpecificPath;
    FReportSetup.DefaultReportPath = shlReportDir->currentText().trimmed();
    FReportSetup.AutoNameReports = chkAutoNameReports->isChecked();
    FReportSetup.DefaultFileNameMethod = rbtnNameMethodLastFirstID->isChecked()   ? rdfnLastFirstID
                                         : rbtnNameMethodFirstLastID->isChecked() ? rdfnFirstLastID
                                         : rbtnNameMethodIDFirstLast->isChecked() ? rdfnIDLastFirst
                                                                                  : rdfnFirstLast;
    FReportSetup.DefaultNameUseImportID = chkDefaultNameUseImportID->isChecked();
}

void TfrmSetupReportFileAndDir::rbtnReportPathDefaultDirClick()
{
    if (FLoading)
        return;
    shlReportDir->setEnabled(rbtnReportPathDefaultDir->isChecked());
    lblLastPathCaption->setEnabled(rbtnReportPathLastPath->isChecked());
    lliLastPath->setEnabled(rbtnReportPathLastPath->isChecked());
    chkDefaultNameUseImportID->setEnabled(!rbtnNameMethodFirstLast->isChecked());
}
