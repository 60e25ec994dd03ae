#include "batch/window/BatchProcPrintConfig.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

void TBatchProcPrintConfigEditor::PrepareLayout(QFormLayout* aGroup)
{
    QWidget* parent = aGroup->parentWidget();
    chkIncludeBackground = new QCheckBox(QStringLiteral("Include Background"), parent);
    chkIncludeBackground->setChecked(IncludeBatchGapBackground);
    auto* files = new QWidget(parent);
    auto* v = new QVBoxLayout(files);
    v->setContentsMargins(0, 0, 0, 0);
    rbSeparateFiles = new QRadioButton(QStringLiteral("Print to Separate Files"), files);
    rbSingleFile = new QRadioButton(QStringLiteral("Print All Clients to a Single File"), files);
    (ClientsPerFileMethod == bprocOnePerFile ? rbSeparateFiles : rbSingleFile)->setChecked(true);
    v->addWidget(rbSeparateFiles);
    v->addWidget(rbSingleFile);
    speReportsPerFile = new QSpinBox(parent);
    speReportsPerFile->setRange(1, 1000);
    speReportsPerFile->setValue(ReportsPerFile);
    speReportsPerFile->setToolTip(QStringLiteral("Maximum Number of Client Reports Printed to a Single File"));
    auto* edits = new QWidget(parent);
    auto* h = new QHBoxLayout(edits);
    h->setContentsMargins(0, 0, 0, 0);
    btnEditContribAnalysis = new QPushButton(QStringLiteral("Edit Contrib Analysis Config"), edits);
    btnEditBatchGap = new QPushButton(QStringLiteral("Edit Participant Gap Config"), edits);
    h->addWidget(btnEditContribAnalysis);
    h->addWidget(btnEditBatchGap);
    aGroup->addRow(edits);
    QObject::connect(btnEditContribAnalysis, &QPushButton::clicked, parent, [this] {
        if (OnEditContribAnalysisReportConfig)
            OnEditContribAnalysisReportConfig();
    });
    QObject::connect(btnEditBatchGap, &QPushButton::clicked, parent, [this] {
        if (OnEditBatchGapReportConfig)
            OnEditBatchGapReportConfig();
    });
    aGroup->addRow(chkIncludeBackground);
    aGroup->addRow(QStringLiteral("When Printing to File..."), files);
    aGroup->addRow(QStringLiteral("Maximum Number of Reports per File"), speReportsPerFile);
    QObject::connect(chkIncludeBackground, &QCheckBox::toggled, parent, [this](bool aOn) { IncludeBatchGapBackground = aOn; });
    QObject::connect(rbSeparateFiles, &QRadioButton::toggled, parent, [this](bool aOn) {
        ClientsPerFileMethod = aOn ? bprocOnePerFile : bprocManyPerFile;
        UpdateControls();
    });
    QObject::connect(speReportsPerFile, qOverload<int>(&QSpinBox::valueChanged), parent,
                     [this](int aValue) { ReportsPerFile = aValue; });
    UpdateControls();
}

void TBatchProcPrintConfigEditor::UpdateControls()
{
    if (!chkIncludeBackground)
        return;
    auto* form = qobject_cast<QFormLayout*>(chkIncludeBackground->parentWidget()->layout());
    const bool gap = BatchProcess == bptGap || BatchProcess == bptGapWithPay;
    const bool files = BatchProcess != bptGapSummary;
    if (form) {
        form->setRowVisible(chkIncludeBackground, gap);
        form->setRowVisible(rbSeparateFiles->parentWidget(), files);
        form->setRowVisible(speReportsPerFile, files);
    }
    speReportsPerFile->setEnabled(ClientsPerFileMethod == bprocManyPerFile);
    // Each edit button reaches the layout the process prints.
    if (btnEditContribAnalysis)
        btnEditContribAnalysis->setEnabled(BatchProcess == bptPaycheck || BatchProcess == bptGapWithPay);
    if (btnEditBatchGap)
        btnEditBatchGap->setEnabled(BatchProcess != bptPaycheck);
}
