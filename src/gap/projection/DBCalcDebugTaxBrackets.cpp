#include "gap/projection/DBCalcDebugTaxBrackets.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "ui/framework/BandedGridView.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

void TTaxTiersDataSource::SetYears(TRetireValuesTimePeriods* aYears)
{
    beginResetModel();
    FYears = aYears;
    endResetModel();
}

void TTaxTiersDataSource::SetTiers(TTaxBracketTiers* aTiers)
{
    beginResetModel();
    FTiers = aTiers;
    endResetModel();
}

void TTaxTiersDataSource::SetDataType(TGridTaxDataType aType)
{
    if (aType == FDataType)
        return;
    beginResetModel();
    FDataType = aType;
    endResetModel();
}

int TTaxTiersDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() || !FYears ? 0 : FYears->Count();
}

int TTaxTiersDataSource::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : 1 + (FTiers ? FTiers->Count() : 0);
}

QString TTaxTiersDataSource::TierCaption(double aBracket, double aRate)
{
    return QStringLiteral("%1% / %2%").arg(TrimmedValue(aBracket, 4), TrimmedValue(aRate, 4));
}

QVariant TTaxTiersDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    if (aSection == 0)
        return QStringLiteral("Year");
    if (!FTiers || aSection > FTiers->Count())
        return {};
    const TTaxBracketTier& t = (*FTiers)[aSection - 1];
    return TierCaption(t.IncomeTaxBracket().ToDouble(), t.TaxRate1());
}

QVariant TTaxTiersDataSource::Value(int aRecord, int aColumn) const
{
    if (!FTiers)
        return -2;
    if (aColumn < 0 || aColumn > FTiers->Count())
        return QStringLiteral("%1/%2").arg(aColumn).arg(FTiers->Count());
    if (!FYears || aRecord < 0 || aRecord >= FYears->Count())
        return -3;
    const TRetireValuesTimePeriod& p = (*FYears)[aRecord];
    if (aColumn == 0)
        return QString::number(p.Year());
    const TTaxBracketTier& t = (*FTiers)[aColumn - 1];
    const double bracket = t.IncomeTaxBracket().ToDouble();
    switch (FDataType) {
    case gtdtAfterTaxIncome: return QVariant::fromValue(p.AfterTaxIncomeByBrackets(bracket, t.TaxRate1()));
    case gtdtTaxesPaid: return QVariant::fromValue(p.TaxesPaidByBrackets(bracket, t.TaxRate1()));
    case gtdtPreTaxIncome: break;
    }
    return QVariant::fromValue(p.TaxableIncomeByBrackets(bracket, t.TaxRate1()));
}

QVariant TTaxTiersDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const QVariant v = Value(aIndex.row(), aIndex.column());
    const bool money = aIndex.column() > 0 && v.metaType() == QMetaType::fromType<Currency>();
    if (aRole == Qt::EditRole)
        return money ? QVariant(v.value<Currency>().ToDouble()) : v;
    if (aRole == Qt::DisplayRole)
        return money ? QVariant(FormatCurr(QStringLiteral("$#,##0.00"), v.value<Currency>())) : v;
    if (aRole == Qt::TextAlignmentRole && aIndex.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

TDBCalcFrameClass TfrmDBCalcDebugTaxBrackets::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Tax Tier Grid");
        c.Descrip = QStringLiteral("Grid of Tax Tiers");
        c.PageOrder = 1000;
        c.AdvancedOnly = true;
        c.DebugPage = true;
        c.ImageBase = QStringLiteral("DEBUG");
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) {
            return aCalcs.Settings().TaxMethod() == rtmTaxWise;
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcDebugTaxBrackets(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcDebugTaxBrackets::TfrmDBCalcDebugTaxBrackets(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                       TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs), FdsData(new TTaxTiersDataSource(this))
{
    setObjectName(ClassName());
    // No side panels: the page's own layout holds everything.
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    if (!l)
        l = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Grid Data"));
    auto* gl = new QHBoxLayout(group);
    const char* const captions[] = {"Pre-Tax Income", "After-Tax Income", "Taxes Paid"};
    for (int i = 0; i < 3; ++i) {
        FRadios[i] = new QRadioButton(QLatin1String(captions[i]), group);
        gl->addWidget(FRadios[i]);
        connect(FRadios[i], &QRadioButton::clicked, this, [this] { UpdateDisplay(pasDisplay); });
    }
    gl->addStretch();
    FRadios[0]->setChecked(true);
    l->addWidget(group);
    FGrid = new TBandedGridView;
    FGrid->setObjectName(QStringLiteral("grdTaxTiers"));
    FGrid->SetModel(FdsData);
    l->addWidget(FGrid, 1);
}

void TfrmDBCalcDebugTaxBrackets::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    TRetireSavingValues& values = RetireCalcs().RetireValues();
    values.MonthlyValues();
    int type = 0;
    while (type < 3 && !FRadios[type]->isChecked())
        ++type;
    if (type == 3) {
        FRadios[0]->setChecked(true);
        type = 0;
    }
    FdsData->SetDataType(static_cast<TGridTaxDataType>(type));
    FdsData->SetYears(&values.AnnualValues());
    FdsData->SetTiers(&values.AnnualTaxationItems().TaxBracketTiers());
    while (FGrid->BandCount() < 2)
        FGrid->AddBand(FGrid->BandCount() == 0 ? QString() : QStringLiteral("Tax Tiers"));
    FGrid->SetColumnBand(0, 0);
    for (int c = 1; c < FdsData->columnCount(); ++c) {
        FGrid->SetColumnBand(c, 1);
        FGrid->SetFooterSum(c, [](double aSum) { return FormatFloat(QStringLiteral("$#,##0.00"), aSum); });
    }
    FGrid->Refresh();
    SetDirty(false);
}
