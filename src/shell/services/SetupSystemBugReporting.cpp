#include "shell/services/SetupSystemBugReporting.h"

#include "platform/registry/INIFileConfig.h"
#include "shell/services/BugReportsForm.h"
#include "shell/services/SetupUpdatesForm.h"
#include "ui/foundation/ModalRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmSetupSystemBugReporting::TfrmSetupSystemBugReporting(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FConfig(INIFileConfig())
{
    setObjectName(QStringLiteral("frmSetupSystemBugReporting"));
    ShowViewer = [](TfrmBugReports& aViewer) { ShowModalWithBackground(aViewer); };
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Bug Reports"), this);
    auto* form = new QFormLayout(group);
    auto* header = new QLabel(QStringLiteral("%1 will create a bug report when an unexpected exception occurs in %2. Select the "
                                             "appropriate action below for when this occurs.")
                                  .arg(QStringLiteral("ZARQ"), QStringLiteral("ZARQ")),
                              group);
    header->setObjectName(QStringLiteral("lliHeader"));
    header->setWordWrap(true);
    form->addRow(header);
    FSave = new QCheckBox(QStringLiteral("Save Bug Reports to Log Files"), group);
    FSave->setObjectName(QStringLiteral("chkSaveBugReports"));
    form->addRow(FSave);
    FDays = new QSpinBox(group);
    FDays->setObjectName(QStringLiteral("spnBugReportDays"));
    FDays->setRange(1, 3650);
    FDaysLabel = new QLabel(QStringLiteral("Number of Days to Store Bug Reports"), group);
    form->addRow(FDaysLabel, FDays);
    FAction = new QComboBox(group);
    FAction->setObjectName(QStringLiteral("imgBugReportAction"));
    FAction->addItem(QStringLiteral("Do Not Send"), 0);
    FAction->addItem(QStringLiteral("Prompt Before Sending"), 1);
    FAction->addItem(QStringLiteral("Send Automatically"), 2);
    form->addRow(QStringLiteral("Action to Take When a Bug Report Occurs"), FAction);
    FClientData = new QCheckBox(QStringLiteral("Include the client's name and ID in reports that are sent"), group);
    FClientData->setObjectName(QStringLiteral("chkSendClientData"));
    form->addRow(FClientData);
    FView = new QPushButton(QStringLiteral("&View Bug Report Log"), group);
    FView->setObjectName(QStringLiteral("btnViewBugReportLog"));
    form->addRow(FView);
    layout->addWidget(group);

    auto* notesTitle = new QLabel(QStringLiteral("Notes"), this);
    QFont bold = notesTitle->font();
    bold.setBold(true);
    notesTitle->setFont(bold);
    layout->addWidget(notesTitle);
    for (const QString& note :
         {QStringLiteral("Bug reports contain information about the system when the exception occurred. Specifically, it includes "
                         "the active client file name, a screen image, the register user's information, an image of the screen, "
                         "and system information."),
          QStringLiteral("Sending bug reports requires an internet connection.")}) {
        auto* label = new QLabel(note, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    connect(FSave, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(FView, &QPushButton::clicked, this, &TfrmSetupSystemBugReporting::ViewBugReportLog);
}

void TfrmSetupSystemBugReporting::LoadSettings()
{
    FSave->setChecked(FConfig.SaveBugReports);
    FDays->setValue(FConfig.BugReportDays);
    FAction->setCurrentIndex(FAction->findData(static_cast<int>(FConfig.BugReportAction)));
    FClientData->setChecked(FConfig.BugReportSendClientData);
    UpdateControls();
}

void TfrmSetupSystemBugReporting::SaveSettings()
{
    FConfig.SaveBugReports = FSave->isChecked();
    FConfig.BugReportDays = FDays->value();
    FConfig.BugReportAction = static_cast<TBugReportAction>(FAction->currentData().toInt());
    FConfig.BugReportSendClientData = FClientData->isChecked();
    FConfig.SaveSettings();
}

void TfrmSetupSystemBugReporting::UpdateControls()
{
    FDays->setEnabled(FSave->isChecked());
    FDaysLabel->setEnabled(FSave->isChecked());
}

void TfrmSetupSystemBugReporting::ViewBugReportLog()
{
    TfrmBugReports viewer(this);
    viewer.KeepClientData = FClientData->isChecked();
    ShowViewer(viewer);
}

void RegisterServicesSetupForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterSetupForm<TfrmSetupSystemBugReporting>();
    RegisterSetupForm<TfrmSetupUpdates>();
}
