#include "gap/input/PlanPayoutEditors.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/input/FieldLinks.h"
#include "gap/input/InputPageEditors.h"
#include "gap/input/NullableDates.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accounts/accumulation/CashValueAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "model/plans/PensionPlanData.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace {

const char* const TransferCaptions[] = {"Annual Transfer Value", "Maximum Tax Bracket", "Annual Minimum Distribution"};

bool IsCountModel(int aInclusion) { return aInclusion == rtdmHighestCount || aInclusion == rdtmLowestCount; }
bool IsRateModel(int aInclusion) { return aInclusion == rtdmTiersAtAbove || aInclusion == rtdmTiersAtBelow; }

int BoxValue(const QComboBox* aBox) { return aBox->currentIndex() < 0 ? 0 : aBox->currentData().toInt(); }


void ShowRow(QFormLayout* aForm, QWidget* aField, bool aShown)
{
    const int at = aForm->indexOf(aField);
    if (at < 0)
        return;
    int r = -1;
    QFormLayout::ItemRole role;
    aForm->getItemPosition(at, &r, &role);
    if (r >= 0)
        aForm->setRowVisible(r, aShown);
}

} // namespace

double MarketResponsiveMaxPercent(TRetirePayoutTimeHorizons, TRetirePayoutAssetAlloc) { return 0; }

bool AcceptsTaxTransfer(const TRetireAccount& aAct)
{
    // Roth plan accounts, the side fund and savings accounts taxed otherwise than fully.
    if (const auto* savings = dynamic_cast<const TSavingsAct*>(&aAct))
        return savings->TaxMethod() != rstbFullyTaxable;
    return dynamic_cast<const TDCRothAccount*>(&aAct) || dynamic_cast<const TRetireSideFundAct*>(&aAct);
}

TPlanPayoutShown PlanPayoutRules(const TPlanPayoutInputs& aIn)
{
    TPlanPayoutShown s;
    const int m = aIn.Method;
    bool r = false;
    if (aIn.Kind == ppskDBCash) {
        s.Method = aIn.UseCashBalance && !aIn.DefaultMethod;
        r = aIn.UseCashBalance && !aIn.DefaultRate;
        s.ReduceMethod = r && m == rpmAnnuitize && aIn.HasSpouse;
        s.ReduceValue = s.ReduceMethod && aIn.ReduceMethod != 0;
    } else {
        s.Method = !aIn.DefaultMethod;
        s.MethodReadOnly = aIn.DefaultMethod;
        if (m == rpmAnnuitize)
            r = !aIn.DefaultRate;
        else if (aIn.GlidePath)
            r = !aIn.GlidePathRetireROR;
        else
            r = !aIn.DefaultRate;
        s.RateReadOnly = !r;
        const double ro = aIn.DefaultRate ? aIn.DefaultPayoutROR : aIn.GlidePathRetireROR ? aIn.GlidePathRate : 0;
        s.RateReadOnlyText = TrimmedPercent(ro, 4);
        s.ReduceMethod = r && m == rpmAnnuitize && aIn.HasSpouse && (aIn.Kind == ppskRoth || !aIn.DefaultRate);
        s.ReduceValue = s.ReduceMethod && aIn.ReduceMethod != 0;
    }
    s.Rate = r;
    s.AnnuityRate = m == rpmAnnuitize;
    s.RateMax = s.AnnuityRate ? 50 : 12;
    s.RateCaption = s.AnnuityRate ? QStringLiteral("Annuity Rate") : QStringLiteral("Rate of Return");
    s.ReduceCaption = AnnuitySurvivorReduceMethodText[static_cast<TAnnuitySurvivorReduceMethod>(
        std::clamp(aIn.ReduceMethod, 0, int(asrmOwnerDemise)))];
    s.AssetAlloc = r && m == rpmMarketResponsive;
    s.Percent = r && (m == rpmPercentOfAct || m == rpmMarketResponsive);
    s.PercentCaption = m == rpmMarketResponsive ? QStringLiteral("Initial Payout Percent") : QStringLiteral("Payout Percent");
    s.PercentMax = m == rpmMarketResponsive ? MarketResponsiveMaxPercent(rpthNone, rpaaNone) : 100;
    s.Dollar = r && (m == rpmDollarFlat || m == rpmDollarCOLA);
    s.StartDate = aIn.StartMethod == sdsmDate;
    s.StartValue = aIn.StartMethod == sdsmOwnersAge || aIn.StartMethod == sdsmYearsAfterRetirement;
    if (s.StartValue) {
        QString caption;
        TDistStartMethodPrompt::Prompt(static_cast<TSavingsDistStartMethods>(aIn.StartMethod), true, caption);
        s.StartValueCaption = caption;
    }
    const bool t = aIn.TaxTiers;
    s.Inclusion = t && (aIn.Kind != ppskDBCash || m == rpmAsNeeded);
    s.TierCount = t && m == rpmAsNeeded && IsCountModel(aIn.Inclusion);
    s.TierValue = t && m == rpmAsNeeded && IsRateModel(aIn.Inclusion);
    s.Priority = t && m != rpmAsNeeded;
    if (aIn.Kind == ppskPreTax) {
        s.Transfer = t;
        s.TransferEnabled = t && m != rpmAnnuitize;
        s.TransferOn = s.TransferEnabled && aIn.TransferTicked;
        const int tm = std::clamp(aIn.TransferMethod, 0, 2);
        s.TransferValue = s.TransferOn && (tm == 0 || tm == 2);
        s.TransferBracket = s.TransferOn && tm == 1;
        s.TransferCaption = QLatin1String(TransferCaptions[tm]);
    }
    return s;
}

TPlanPayoutEditors::TPlanPayoutEditors(TPlanPayoutSetKind aKind, QGroupBox* aGroup, TFieldLinks& aLinks,
                                       TRowGetter aRow)
    : QObject(aGroup), FKind(aKind), FGroup(aGroup), FRow(std::move(aRow))
{
    const QString kind = aKind == ppskDBCash ? QStringLiteral("DBCash") : aKind == ppskRoth ? QStringLiteral("Roth") : QString();
    auto named = [&kind](QWidget* aEditor, const char* aName) {
        aEditor->setObjectName(QLatin1String(aName).arg(kind));
        return aEditor;
    };
    FForm = new QFormLayout(aGroup);
    if (aKind == ppskDBCash) {
        FUseCash = new QCheckBox(QStringLiteral("Use Cash Balance for Retirement Income"), aGroup);
        FUseCash->setObjectName(QStringLiteral("dbchkDBCashActAsIncome"));
        FForm->addRow(FUseCash);
        aLinks.Add(FUseCash, QStringLiteral("DBCashActAsIncome"));
    }
    FMethod = GapComboEditor(aGroup, "");
    named(FMethod, "dbicbDC%1PayoutMethod");
    FMethodRO = new QLabel(aGroup);
    named(FMethodRO, "lblDC%1PayoutMethodDefault");
    FRate = GapDoubleEditor(aGroup, "", 0, 12, 4, {}, QStringLiteral("%"));
    named(FRate, "dbcurDC%1PayoutRate");
    FRateRO = new QLabel(aGroup);
    named(FRateRO, "lblDC%1PayoutRateDefault");
    FReduceMethod = GapComboEditor(aGroup, "", {{asrmNone, "No Reduction"}, {asrmFirstDemise, "First Death"},
                                                {asrmOwnerDemise, "Owner's Death"}});
    named(FReduceMethod, "dbicbDC%1AnnuityReduceMethod");
    FReduceValue = GapDoubleEditor(aGroup, "", 0, 100, 4, {}, QStringLiteral("%"));
    named(FReduceValue, "dbcurDC%1AnnuityReduceValue");
    FAssetAlloc = GapComboEditor(aGroup, "", {{rpaaNone, "None"}});
    named(FAssetAlloc, "dbicbDC%1AssetAlloc");
    FTimeHorizon = GapComboEditor(aGroup, "", {{rpthNone, "None"}});
    named(FTimeHorizon, "dbicbDC%1TimeHorizon");
    FPercent = GapDoubleEditor(aGroup, "", 0, 100, 4, {}, QStringLiteral("%"));
    named(FPercent, "dbcurDC%1PayoutPercent");
    FDollar = GapDoubleEditor(aGroup, "", 0, 99999, 2, QStringLiteral("$"));
    named(FDollar, "dbcurDC%1PayoutDollar");
    FStartMethod = GapComboEditor(aGroup, "");
    for (int i = 0; i < TEnumTraits<TSavingsDistStartMethods>::Count; ++i)
        FStartMethod->addItem(SavingsDistStartMethodsText[static_cast<TSavingsDistStartMethods>(i)], i);
    named(FStartMethod, "dbicbDC%1DistStartMethod");
    FStartValue = GapDoubleEditor(aGroup, "", 0, 99, 2);
    named(FStartValue, "dbcurDC%1DistStartValue");
    FStartDate = TNullableDates::NewEditor(aGroup, "", QDate(1950, 1, 1), QDate(2999, 12, 31));
    named(FStartDate, "dbdtDC%1DistStartDate");
    FInclusion = GapComboEditor(aGroup, "");
    for (int i = 0; i < TEnumTraits<TRetireTaxTierInclusion>::Count; ++i)
        FInclusion->addItem(RetireTaxTierInclusionText[static_cast<TRetireTaxTierInclusion>(i)], i);
    named(FInclusion, "dbicbDC%1TaxDistModel");
    FTierCount = GapIntEditor(aGroup, "", 1, 99);
    named(FTierCount, "dbseDC%1TaxDistTierCount");
    FTierValue = GapDoubleEditor(aGroup, "", 0, aKind == ppskDBCash ? 99 : 100, 2, {}, QStringLiteral("%"));
    named(FTierValue, "dbcurDC%1TaxDistTierValue");
    FPriority = GapComboEditor(aGroup, "", {{ttdpLowestTiers, "Lowest Brackets First"}, {ttdpHighestTiers, "Highest Brackets First"}});
    named(FPriority, "dbicbDC%1TaxTierPriority");

    FForm->addRow(aKind == ppskDBCash  ? QStringLiteral("Payout Method:")
                  : aKind == ppskRoth ? QStringLiteral("Method for Distribution:")
                                      : QStringLiteral("Distribution Method:"),
                  FMethod);
    FForm->addRow(aKind == ppskRoth ? QStringLiteral("Method for Distribution:") : QStringLiteral("Distribution Method:"),
                  FMethodRO);
    FForm->addRow(aKind == ppskDBCash ? QStringLiteral("Payout Rate:") : QStringLiteral("Rate of Return:"), FRate);
    FForm->addRow(QStringLiteral("Rate of Return:"), FRateRO);
    FForm->addRow(QStringLiteral("Annuity Reduction Method:"), FReduceMethod);
    FForm->addRow(QStringLiteral("None:"), FReduceValue);
    FForm->addRow(QStringLiteral("Asset Allocation:"), FAssetAlloc);
    FForm->addRow(QStringLiteral("Time Horizon:"), FTimeHorizon);
    FForm->addRow(QStringLiteral("Annual Percent to Distribute:"), FPercent);
    FForm->addRow(QStringLiteral("Monthly Distribution Value:"), FDollar);
    FForm->addRow(QStringLiteral("Distribution Start Method:"), FStartMethod);
    FForm->addRow(QStringLiteral("Owner's Age:"), FStartValue);
    FForm->addRow(QStringLiteral("Start Date:"), FStartDate);
    FForm->addRow(QStringLiteral("Tax-Bracket Inclusion:"), FInclusion);
    FForm->addRow(QStringLiteral("Tax-Bracket Count:"), FTierCount);
    FForm->addRow(QStringLiteral("Tax-Bracket Value:"), FTierValue);
    FForm->addRow(QStringLiteral("Tax-Bracket Priority:"), FPriority);

    // A method change may lower the rate or percent: remembered before the column is written.
    connect(FMethod, &QComboBox::activated, this, [this] { FMethodEdited = true; });
    const bool roth = aKind == ppskRoth;
    aLinks.Add(FMethod, roth ? QStringLiteral("DCRothPayoutMethod_ID") : QStringLiteral("DCPayoutMethod_ID"));
    aLinks.Add(FRate, Column("DCPayoutRate", "DCRothPayoutRate"));
    aLinks.Add(FReduceMethod, Column("DCPreTaxAnnuityReduceMethod", "DCRothAnnuityReduceMethod"));
    aLinks.Add(FReduceValue, Column("DCPreTaxAnnuityReduceValue", "DCRothAnnuityReduceValue"));
    aLinks.Add(FAssetAlloc, Column("DCPreTaxAssetAlloc_ID", "DCRothAssetAlloc_ID"));
    aLinks.Add(FTimeHorizon, Column("DCPreTaxTimeHorizon_ID", "DCRothTimeHorizon_ID"));
    aLinks.Add(FPercent, Column("DCPayoutPercent", "DCRothPayoutPercent"));
    aLinks.Add(FDollar, Column("DCPreTaxPayoutDollar", "DCRothPayoutDollar"));
    aLinks.Add(FStartMethod, Column("DCDistStartMethod_ID", "DCRothDistStartMethod_ID"));
    aLinks.Add(FStartValue, Column("DCDistStartValue", "DCRothDistStartValue"));
    aLinks.Add(FInclusion, Column("DCTaxDistModel_ID", "DCRothTaxDistModel_ID"));
    aLinks.Add(FTierCount, Column("DCTaxDistTierCount", "DCRothTaxDistTierCount"));
    aLinks.Add(FTierValue, Column("DCTaxDistTierValue", "DCRothTaxDistTierValue"));
    aLinks.Add(FPriority, Column("TaxTierPriorityMethod_ID", "DCRothTaxTierPriorityMethod_ID"));
    connect(FStartDate, &QDateEdit::editingFinished, this, [this] { StoreStartDate(); });

    if (aKind == ppskPreTax) {
        FTransferGroup = new QGroupBox(QStringLiteral("In-Retirement End-of-Year Transfer Funds Option"), aGroup);
        FTransferGroup->setObjectName(QStringLiteral("lgDCEOYTransfer"));
        FTransferForm = new QFormLayout(FTransferGroup);
        FTransfer = new QCheckBox(QStringLiteral("In Retirement Transfer of Funds to Different Account"), FTransferGroup);
        FTransfer->setObjectName(QStringLiteral("dbchkDCHasTransfer"));
        FTransferStartAge = GapIntEditor(FTransferGroup, "dbseDCTransferStartAge", 20, 99);
        FTransferYears = GapIntEditor(FTransferGroup, "dbseDCTransferYears", 1, 99);
        FTransferMethod = GapComboEditor(FTransferGroup, "dbicbDCTransferMethod",
                                         {{0, "Dollar Value per Year"}, {1, "Tax Bracket Limit"}, {2, "Annual Minimum Distribution"}});
        FTransferBracket = GapDoubleEditor(FTransferGroup, "dbcurDCTransferBracket", 1, 100, 2, {}, QStringLiteral("%"));
        FTransferValue = GapDoubleEditor(FTransferGroup, "dbcurDCTransferDollar", 0, 999999, 0, QStringLiteral("$"));
        FTarget = GapComboEditor(FTransferGroup, "dbicbDCTargetAct");
        FTransferBefore = GapDoubleEditor(FTransferGroup, "dbcurDCTransferPreTransInc", 0, 20, 2, {}, QStringLiteral("%"));
        FTransferDuring = GapDoubleEditor(FTransferGroup, "dbcurDCTransferDuringInc", 0, 20, 2, {}, QStringLiteral("%"));
        FTransferForm->addRow(FTransfer);
        FTransferForm->addRow(QStringLiteral("Transfer Start Age:"), FTransferStartAge);
        FTransferForm->addRow(QStringLiteral("# of Years to Make Transfer:"), FTransferYears);
        FTransferForm->addRow(QStringLiteral("Transfer Method:"), FTransferMethod);
        FTransferForm->addRow(QStringLiteral("Transfer Bracket:"), FTransferBracket);
        FTransferForm->addRow(QStringLiteral("Annual Transfer Value:"), FTransferValue);
        FTransferForm->addRow(QStringLiteral("Target Account:"), FTarget);
        FTransferForm->addRow(QStringLiteral("Increase in Transfer Before Transfer:"), FTransferBefore);
        FTransferForm->addRow(QStringLiteral("Increase in Transfer During Transfer:"), FTransferDuring);
        FForm->addRow(FTransferGroup);
        aLinks.Add(FTransfer, QStringLiteral("DCHasTransfer"));
        aLinks.Add(FTransferStartAge, QStringLiteral("DCTransferStartAge"));
        aLinks.Add(FTransferYears, QStringLiteral("DCTransferYears"));
        aLinks.Add(FTransferMethod, QStringLiteral("DCTransferMethod_ID"));
        aLinks.Add(FTransferBracket, QStringLiteral("DCTransferBracket"));
        aLinks.Add(FTransferValue, QStringLiteral("DCTransferDollar"));
        aLinks.Add(FTransferBefore, QStringLiteral("DCTransferPreTransInc"));
        aLinks.Add(FTransferDuring, QStringLiteral("DCTransferDuringInc"));
        FTransferStartAge->setValue(65);
        connect(FTarget, &QComboBox::activated, this, [this] { StoreTarget(); });
    }
}

QString TPlanPayoutEditors::Column(const char* aPreTax, const char* aRoth) const
{
    return QLatin1String(FKind == ppskRoth ? aRoth : aPreTax);
}

void TPlanPayoutEditors::FillMethods(TRetirePayoutMethodSet aOffered)
{
    QSignalBlocker block(FMethod);
    const QVariant current = FMethod->currentData();
    FMethod->clear();
    for (const auto& [text, method] : RetirePayoutMethodItems(aOffered))
        FMethod->addItem(text, method);
    if (current.isValid())
        FMethod->setCurrentIndex(FMethod->findData(current));
}

void TPlanPayoutEditors::Load()
{
    TFBDataSet* row = FRow ? FRow() : nullptr;
    if (!row)
        return;
    ++FLoading;
    const TFBField* method = row->FindField(Column("DCDistStartMethod_ID", "DCRothDistStartMethod_ID"));
    const TFBField* date = row->FindField(Column("DCDistStartValue", "DCRothDistStartDate"));
    {
        QSignalBlocker block(FStartDate);
        const bool isDate = method && !method->IsNull() && method->AsInteger() == sdsmDate;
        TNullableDates::SetValue(FStartDate, isDate && date && !date->IsNull() ? std::floor(date->AsFloat()) : 0);
    }
    if (FTarget) {
        QSignalBlocker block(FTarget);
        const TFBField* target = row->FindField(QStringLiteral("DCTargetAct"));
        const QString name = target && !target->IsNull() ? target->AsString() : QString();
        if (!name.isEmpty() && FTarget->findData(name) < 0)
            FTarget->addItem(name, name);
        FTarget->setCurrentIndex(FTarget->findData(name));
    }
    FMethodEdited = false;
    --FLoading;
}

void TPlanPayoutEditors::StoreStartDate()
{
    if (FLoading > 0)
        return;
    TFBDataSet* row = FRow ? FRow() : nullptr;
    const TDateTime d = TNullableDates::Value(FStartDate);
    // The pre-tax start date shares its column with the age and the years.
    TFieldLinks::WriteIfDiffers(row, Column("DCDistStartValue", "DCRothDistStartDate"),
                                d > 0 ? TFBValue::FromDouble(std::floor(d)) : TFBValue());
    if (OnUserEdit)
        OnUserEdit(FStartDate);
}

void TPlanPayoutEditors::StoreTarget()
{
    if (FLoading > 0)
        return;
    TFieldLinks::WriteIfDiffers(FRow ? FRow() : nullptr, QStringLiteral("DCTargetAct"),
                                TFBValue::FromString(FTarget->currentData().toString()));
    if (OnUserEdit)
        OnUserEdit(FTarget);
}

void TPlanPayoutEditors::FillTargets(const QList<std::pair<QString, QString>>& aTargets)
{
    if (!FTarget)
        return;
    ++FLoading;
    QSignalBlocker block(FTarget);
    QString chosen = FTarget->currentData().toString();
    if (chosen.isEmpty() && FTarget->count() > 0)
        chosen = FTarget->itemData(0).toString();
    FTarget->clear();
    for (const auto& [text, name] : aTargets)
        FTarget->addItem(text, name);
    FTarget->setCurrentIndex(FTarget->findData(chosen));
    --FLoading;
}

int TPlanPayoutEditors::MethodValue() const { return BoxValue(FMethod); }

void TPlanPayoutEditors::ReadInputs(TPlanPayoutInputs& aIn) const
{
    aIn.Kind = FKind;
    aIn.UseCashBalance = !FUseCash || FUseCash->isChecked();
    aIn.Inclusion = BoxValue(FInclusion);
    aIn.StartMethod = BoxValue(FStartMethod);
    aIn.ReduceMethod = aIn.Method == rpmAnnuitize ? BoxValue(FReduceMethod) : 0;
    aIn.TransferTicked = FTransfer && FTransfer->isChecked();
    aIn.TransferMethod = FTransferMethod ? BoxValue(FTransferMethod) : 0;
}

QString TPlanPayoutEditors::Caption(QWidget* aField) const
{
    QFormLayout* form = FTransferForm && FTransferForm->indexOf(aField) >= 0 ? FTransferForm : FForm;
    auto* label = qobject_cast<QLabel*>(form->labelForField(aField));
    return label ? label->text().chopped(label->text().endsWith(QLatin1Char(':')) ? 1 : 0) : QString();
}

void TPlanPayoutEditors::SetCaption(QFormLayout* aForm, QWidget* aField, const QString& aText)
{
    auto* label = qobject_cast<QLabel*>(aForm->labelForField(aField));
    const QString text = aText + QLatin1Char(':');
    if (label && label->text().compare(text, Qt::CaseInsensitive) != 0)
        label->setText(text);
}

void TPlanPayoutEditors::Apply(const TPlanPayoutShown& aShown, TDateTime aMinStart, TDateTime aMaxStart)
{
    FShown = aShown;
    const TPlanPayoutShown& s = aShown;
    auto row = [this](QWidget* aField, bool aShown) { ShowRow(FForm, aField, aShown); };
    row(FMethod, s.Method);
    row(FMethodRO, s.MethodReadOnly);
    row(FRate, s.Rate);
    row(FRateRO, s.RateReadOnly);
    FRateRO->setText(s.RateReadOnlyText);
    {
        // The annuity payout is dollars a month per 1,000 of balance; the others a yearly percent.
        QSignalBlocker block(FRate);
        FRate->setPrefix(s.AnnuityRate ? QStringLiteral("$") : QString());
        FRate->setSuffix(s.AnnuityRate ? QStringLiteral(" per $1,000") : QStringLiteral("%"));
        FRate->setDecimals(s.AnnuityRate ? 2 : 4);
        FRate->setMaximum(s.RateMax);
    }
    if (s.Rate)
        SetCaption(FForm, FRate, s.RateCaption);
    row(FReduceMethod, s.ReduceMethod);
    row(FReduceValue, s.ReduceValue);
    if (s.ReduceValue)
        SetCaption(FForm, FReduceValue, s.ReduceCaption);
    row(FAssetAlloc, s.AssetAlloc);
    row(FTimeHorizon, s.AssetAlloc);
    row(FPercent, s.Percent);
    if (s.Percent)
        SetCaption(FForm, FPercent, s.PercentCaption);
    {
        QSignalBlocker block(FPercent);
        FPercent->setMaximum(s.PercentMax);
    }
    row(FDollar, s.Dollar);
    row(FStartDate, s.StartDate);
    row(FStartValue, s.StartValue);
    if (s.StartValue)
        SetCaption(FForm, FStartValue, s.StartValueCaption);
    if (aMinStart > 0 && aMaxStart >= aMinStart)
        TNullableDates::SetRange(FStartDate, DateTime::ToQDate(aMinStart), DateTime::ToQDate(aMaxStart));
    row(FInclusion, s.Inclusion);
    row(FTierCount, s.TierCount);
    row(FTierValue, s.TierValue);
    row(FPriority, s.Priority);
    if (FTransferGroup) {
        row(FTransferGroup, s.Transfer);
        FTransfer->setEnabled(s.TransferEnabled);
        for (QWidget* e : std::initializer_list<QWidget*>{FTransferStartAge, FTransferYears, FTransferMethod, FTarget,
                                                          FTransferBefore, FTransferDuring})
            ShowRow(FTransferForm, e, s.TransferOn);
        ShowRow(FTransferForm, FTransferValue, s.TransferValue);
        ShowRow(FTransferForm, FTransferBracket, s.TransferBracket);
        if (s.TransferValue)
            SetCaption(FTransferForm, FTransferValue, s.TransferCaption);
        if (s.TransferBracket)
            SetCaption(FTransferForm, FTransferBracket, s.TransferCaption);
        FTarget->setEnabled(s.TransferEnabled && FTarget->count() > 0);
    }
    if (FMethodEdited) {
        FMethodEdited = false;
        StoreLoweredValues();
    }
}

void TPlanPayoutEditors::StoreLoweredValues()
{
    TFBDataSet* row = FRow ? FRow() : nullptr;
    if (!row)
        return;
    auto lower = [row](QDoubleSpinBox* aEditor, const QString& aField) {
        const TFBField* f = row->FindField(aField);
        if (f && !f->IsNull() && f->AsFloat() > aEditor->maximum())
            TFieldLinks::WriteIfDiffers(row, aField, TFBValue::FromDouble(aEditor->maximum()));
    };
    lower(FRate, Column("DCPayoutRate", "DCRothPayoutRate"));
    lower(FPercent, Column("DCPayoutPercent", "DCRothPayoutPercent"));
}

void TPlanPayoutEditors::AssignTo(TCashValueAccount& aAct, TRetireAccount& aTaxAct, TRetirePayoutMethod aMethod,
                                  const TRetireCalcSettings& aSettings, bool aTaxWise) const
{
    aAct.SetPayoutMethod(aMethod);
    const bool defaults = aSettings.UseDefaultPayoutROR();
    const int reduce = aMethod == rpmAnnuitize ? BoxValue(FReduceMethod) : 0;
    aAct.SetAnnuityReduceMethod(static_cast<TAnnuitySurvivorReduceMethod>(std::clamp(reduce, 0, int(asrmOwnerDemise))));
    const int effectiveReduce = defaults ? int(aSettings.DefaultAnnuityReduceMethod) : reduce;
    aAct.SetAnnuityReduceValue(effectiveReduce != 0 ? FReduceValue->value() : 0);
    if (defaults) {
        aAct.SetPayoutROR(aSettings.DefaultPayoutMethod == rpmAnnuitize ? aSettings.DefaultAnnuityRate
                                                                         : aSettings.DefaultPayoutROR);
        aAct.SetPayoutPercent(aSettings.DefaultPayoutPercent);
        aAct.SetPayoutDollar(GapMoney(aSettings.DefaultPayoutDollar));
        aAct.SetPayoutAssetAlloc(aSettings.DefaultPayoutAssetAlloc);
        aAct.SetPayoutTimeHorz(aSettings.DefaultPayoutTimeHorz);
    } else {
        // The method's range holds even before the editors have taken it.
        aAct.SetPayoutROR(std::min(FRate->value(), aMethod == rpmAnnuitize ? 50.0 : 12.0));
        aAct.SetPayoutPercent(std::min(FPercent->value(), aMethod == rpmMarketResponsive
                                                              ? MarketResponsiveMaxPercent(rpthNone, rpaaNone)
                                                              : 100.0));
        aAct.SetPayoutDollar(GapMoney(FDollar->value()));
        aAct.SetPayoutAssetAlloc(static_cast<TRetirePayoutAssetAlloc>(0));
        aAct.SetPayoutTimeHorz(static_cast<TRetirePayoutTimeHorizons>(0));
    }
    const int start = std::clamp(BoxValue(FStartMethod), 0, int(sdsm59Half));
    aAct.SetDistStartMethod(static_cast<TSavingsDistStartMethods>(start));
    aAct.SetDistStartValue(start == sdsmDate ? std::floor(TNullableDates::Value(FStartDate)) : FStartValue->value());
    if (aTaxWise) {
        const int model = std::clamp(BoxValue(FInclusion), 0, int(rtdmTiersAtBelow));
        aTaxAct.SetTaxDistModel(static_cast<TRetireTaxTierInclusion>(model));
        if (IsCountModel(model))
            aTaxAct.SetTaxDistValue(FTierCount->value());
        else if (IsRateModel(model))
            aTaxAct.SetTaxDistValue(FTierValue->value());
        aTaxAct.SetTaxTierPriorityMethod(static_cast<TDistTaxTierPriority>(std::clamp(BoxValue(FPriority), 0, 1)));
    }
}

void TPlanPayoutEditors::AssignTransfer(TRetireAccount& aAct) const
{
    aAct.SetHasTaxTransfer(false);
    if (!FTransferGroup || !FShown.Transfer || !FShown.TransferEnabled || !FTransfer->isChecked())
        return;
    aAct.SetHasTaxTransfer(true);
    aAct.SetTaxTransferStartAge(FTransferStartAge->value());
    aAct.SetTaxTransferYears(FTransferYears->value());
    aAct.SetTaxTransferMethod(static_cast<quint8>(std::clamp(BoxValue(FTransferMethod), 0, 2)));
    aAct.SetTaxTransferBracket(FTransferBracket->value());
    aAct.SetTaxTransferDollar(GapMoney(FTransferValue->value()));
    aAct.SetTaxTransferPreTransIncrease(FTransferBefore->value());
    aAct.SetTaxTransferTransIncrease(FTransferDuring->value());
    aAct.SetTaxTransferTargetInternalName(FTarget->currentData().toString());
}
