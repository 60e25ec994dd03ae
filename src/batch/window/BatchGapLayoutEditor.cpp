#include "batch/window/BatchGapLayoutEditor.h"

#include "foundation/types/MemIniFile.h"
#include "ui/framework/ZARQPropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <algorithm>

namespace {

QDoubleSpinBox* Percent(QWidget* aParent, double aMax)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, aMax);
    e->setDecimals(2);
    e->setSuffix(QStringLiteral(" %"));
    return e;
}

} // namespace

TfrmBatchGapReportLayoutEditor::TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner)
    : TBatchLayoutEditor(aDB, tcitBatchGap, QStringLiteral("Participant Gap Report Layouts"), aOwner)
{
    setObjectName(QStringLiteral("TfrmBatchGapReportLayoutEditor"));
    speRetireIncomePercent = Percent(grdLayout, 200);
    speRetireInflation = Percent(grdLayout, 20);
    spePreRetireReturn = Percent(grdLayout, 20);
    speRetireROR = Percent(grdLayout, 20);
    cbLifeExpectMethod = new QComboBox(grdLayout);
    cbLifeExpectMethod->addItems({QStringLiteral("IRS Tables"), QStringLiteral("Years after Retirement"),
                                  QStringLiteral("Age")});
    speLifeExpectAge = new QDoubleSpinBox(grdLayout);
    speLifeExpectAge->setRange(50, 120);
    speLifeExpectAge->setDecimals(0);
    speLifeExpectYears = new QDoubleSpinBox(grdLayout);
    speLifeExpectYears->setRange(1, 60);
    speLifeExpectYears->setDecimals(1);
    speCustomRetireAge = new QSpinBox(grdLayout);
    speCustomRetireAge->setRange(1, 99);
    chkIncludeSocialSecurity = new QCheckBox(grdLayout);
    const QString need = QStringLiteral("Retirement Income");
    const QString rates = QStringLiteral("Rates");
    const QString life = QStringLiteral("Life Expectancy");
    const QString other = QStringLiteral("Retirement and Social Security");
    grdLayout->AddRow(need, QStringLiteral("Income Needed at Retirement"), speRetireIncomePercent);
    grdLayout->AddRow(rates, QStringLiteral("Inflation"), speRetireInflation);
    grdLayout->AddRow(rates, QStringLiteral("Return before Retirement"), spePreRetireReturn);
    grdLayout->AddRow(rates, QStringLiteral("Return during Retirement"), speRetireROR);
    grdLayout->AddRow(life, QStringLiteral("Method"), cbLifeExpectMethod);
    grdLayout->AddRow(life, QStringLiteral("Age"), speLifeExpectAge);
    grdLayout->AddRow(life, QStringLiteral("Years after Retirement"), speLifeExpectYears);
    grdLayout->AddRow(other, QStringLiteral("Custom Retirement Age"), speCustomRetireAge);
    grdLayout->AddRow(other, QStringLiteral("Include Social Security"), chkIncludeSocialSecurity);
    FinishLayout();
}

void TfrmBatchGapReportLayoutEditor::ShowValues(int aID, const QString& aName, TMemIniFile& aIni)
{
    FLayout = TBatchGapReportLayout(aID, aName);
    FLayout.LoadSettings(aIni, TdmZARQConfigs::LayoutSection());
    speRetireIncomePercent->setValue(FLayout.RetireIncomePercent);
    speRetireInflation->setValue(FLayout.RetireInflation);
    spePreRetireReturn->setValue(FLayout.PreRetireReturn);
    speRetireROR->setValue(FLayout.RetireROR);
    cbLifeExpectMethod->setCurrentIndex(static_cast<int>(FLayout.LifeExpectMethod));
    speLifeExpectAge->setValue(FLayout.LifeExpectAge);
    speLifeExpectYears->setValue(FLayout.LifeExpectYears);
    speCustomRetireAge->setValue(FLayout.RetireAge.CustomRetireAge);
    chkIncludeSocialSecurity->setChecked(FLayout.SocialSecurity.Include);
}

bool TfrmBatchGapReportLayoutEditor::ReadValues()
{
    FLayout.RetireIncomePercent = speRetireIncomePercent->value();
    FLayout.RetireInflation = speRetireInflation->value();
    FLayout.PreRetireReturn = spePreRetireReturn->value();
    FLayout.RetireROR = speRetireROR->value();
    FLayout.LifeExpectMethod = static_cast<TBPLifeExpectMethod>(std::max(0, cbLifeExpectMethod->currentIndex()));
    FLayout.LifeExpectAge = speLifeExpectAge->value();
    FLayout.LifeExpectYears = speLifeExpectYears->value();
    FLayout.RetireAge.CustomRetireAge = speCustomRetireAge->value();
    FLayout.SocialSecurity.Include = chkIncludeSocialSecurity->isChecked();
    return true;
}

void TfrmBatchGapReportLayoutEditor::WriteValues(const QString& aName, TMemIniFile& aIni) const
{
    TBatchGapReportLayout layout(FLayout);
    layout.Name = aName;
    layout.SaveSettings(aIni, TdmZARQConfigs::LayoutSection());
}

void TfrmBatchGapReportLayoutEditor::WriteDefaults(const QString& aName, TMemIniFile& aIni) const
{
    TBatchGapReportLayout(-1, aName).SaveSettings(aIni, TdmZARQConfigs::LayoutSection());
}
