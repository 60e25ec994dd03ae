#pragma once

// The stored Participant Gap layouts: the list of the layout editors and the
// chosen layout's main values in the vertical property grid.

#include "batch/gap/BatchGapLayout.h"
#include "batch/window/BatchLayoutEditor.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class TfrmBatchGapReportLayoutEditor : public TBatchLayoutEditor
{
    Q_OBJECT
public:
    explicit TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner = nullptr);

    const TBatchGapReportLayout& Layout() const { return FLayout; }

    QDoubleSpinBox* speRetireIncomePercent = nullptr;
    QDoubleSpinBox* speRetireInflation = nullptr;
    QDoubleSpinBox* spePreRetireReturn = nullptr;
    QDoubleSpinBox* speRetireROR = nullptr;
    QComboBox* cbLifeExpectMethod = nullptr;
    QDoubleSpinBox* speLifeExpectAge = nullptr;
    QDoubleSpinBox* speLifeExpectYears = nullptr;
    QSpinBox* speCustomRetireAge = nullptr;
    QCheckBox* chkIncludeSocialSecurity = nullptr;

protected:
    void ShowValues(int aID, const QString& aName, TMemIniFile& aIni) override;
    bool ReadValues() override;
    void WriteValues(const QString& aName, TMemIniFile& aIni) const override;
    void WriteDefaults(const QString& aName, TMemIniFile& aIni) const override;

private:
    TBatchGapReportLayout FLayout;
};
