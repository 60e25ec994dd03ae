#pragma once

// The "Medicare Details" result page: the projected Medicare premiums of the
// active income need's Medicare expense, its "Display Options" side panel,
// the grid's export, and the "GAP_MEDICARE" report.

#include "gap/savings/medicare/RetireMedicareTypes.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class TdmDBCalcMedicare;
class TframeMedicareDetails;

class TfrmDBCalcMedicareDetails : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcMedicareDetails(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                              TRetireCalcs& aCalcs);
    ~TfrmDBCalcMedicareDetails() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcMedicareDetails"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("GAP_MEDICARE"); }
    // The active model's Medicare expense: exactly one, and active.
    static const TRetireCustomExpense* ActiveMedicareExpense(const TRetireCalcs& aCalcs);
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    void DeactivateCalcs() override;
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    TframeMedicareDetails& Frame() const { return *FframeDetails; }
    QComboBox* DisplayValuesBox() const { return FDisplayValues; }
    QCheckBox* ColumnTotalsBox() const { return FShowColumnTotals; }
    QCheckBox* PenniesBox() const { return FShowPennies; }
    QComboBox* AfterExportBox() const { return FAfterExport; }
    QPushButton* ExportButton() const { return FExport; }
    TdmDBCalcMedicare* ReportModule() const { return FdmMedicare.get(); }
    // Runs the export as its button does; the file written, or empty.
    QString ExportGrid();

private:
    void CreateOptionsPanel();

    TframeMedicareDetails* FframeDetails = nullptr;
    QWidget* FdpnlDisplayOptions = nullptr;
    QComboBox* FDisplayValues = nullptr;
    QCheckBox* FShowColumnTotals = nullptr;
    QCheckBox* FShowPennies = nullptr;
    QComboBox* FAfterExport = nullptr;
    QPushButton* FExport = nullptr;
    std::unique_ptr<TdmDBCalcMedicare> FdmMedicare;
};

void RegisterMedicareDetailsPage();
