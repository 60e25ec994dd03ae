#pragma once

// The batch print options the print window shows for a batch run: one file
// per client or many, how many reports a file holds, and the background of
// the Participant Gap reports.

#include "foundation/model/BatchProcTypes.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QPushButton;
class QFormLayout;
class QRadioButton;
class QSpinBox;

class TBatchProcPrintConfigEditor
{
public:
    bool IncludeBatchGapBackground = true;
    TBPReportOutputConfig ClientsPerFileMethod = bprocManyPerFile;
    int ReportsPerFile = 100;
    TBatchProcessType BatchProcess = bptGap;

    // Places the controls into the print window's option group; their
    // changes come back into the values above.
    void PrepareLayout(QFormLayout* aGroup);
    // Shows what the process uses: the background only for the gap reports,
    // no file options for the summary.
    void UpdateControls();

    QPointer<QCheckBox> chkIncludeBackground;
    QPointer<QRadioButton> rbSeparateFiles;
    QPointer<QRadioButton> rbSingleFile;
    QPointer<QSpinBox> speReportsPerFile;
    QPointer<QPushButton> btnEditContribAnalysis;
    QPointer<QPushButton> btnEditBatchGap;

    // The layouts of the run, edited from the print window.
    std::function<void()> OnEditContribAnalysisReportConfig;
    std::function<void()> OnEditBatchGapReportConfig;
};
