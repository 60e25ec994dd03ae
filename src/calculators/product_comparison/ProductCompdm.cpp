#include "calculators/product_comparison/ProductCompdm.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportPipeline.h"

#include <algorithm>
#include <functional>

TdmProduct::TdmProduct(const TCalcClientSource& aSource)
    : FSource(aSource),
      FRow(std::make_unique<TCalcClientRow>(*aSource.DB, QStringLiteral("PRODUCTCOMPAREINFO"),
                                            QStringLiteral("PRODUCTCOMPARE_ID")))
{
}

TdmProduct::~TdmProduct() = default;

QString TdmProduct::Column(const char* aBase, int aProduct)
{
    const QString base = QString::fromLatin1(aBase);
    if (base == QLatin1String("FUNDTYPE") || base == QLatin1String("BONUSTYPE"))
        return QStringLiteral("%1%2_ID").arg(base).arg(aProduct + 1);
    return base + QString::number(aProduct + 1);
}

std::vector<std::pair<QString, int>> TdmProduct::FundTypeList()
{
    std::vector<std::pair<QString, int>> list;
    const QStringList names = ProductTypeNames();
    for (int i = 0; i < names.size(); ++i)
        list.emplace_back(names[i], i);
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QString TdmProduct::BonusTypeName(TProductBonusType aType)
{
    switch (aType) {
    case TProductBonusType::Premium: return QStringLiteral("Premium");
    case TProductBonusType::Interest: return QStringLiteral("Interest");
    case TProductBonusType::Dollar: return QStringLiteral("Dollar");
    case TProductBonusType::NoBonus: break;
    }
    return QStringLiteral("No Bonus");
}

QString TdmProduct::DepositPeriodName(int aId)
{
    return aId == 1 ? QStringLiteral("Beginning of Period") : QStringLiteral("End of Period");
}

void TdmProduct::LoadClient()
{
    FRow->LoadClient(FSource.Client(), {{QStringLiteral("FUNDTYPE1_ID"), 0},
                                        {QStringLiteral("FUNDTYPE2_ID"), 0},
                                        {QStringLiteral("BONUSTYPE1_ID"), 0},
                                        {QStringLiteral("BONUSTYPE2_ID"), 0},
                                        {QStringLiteral("TERMOFBONUS1"), 1},
                                        {QStringLiteral("TERMOFBONUS2"), 1}});
    // Empty numbers read as 0, so nothing is written for them and a loaded row
    // is not a change.
    FResult = {};
}

void TdmProduct::SaveClient() { FRow->SaveClient(); }

void TdmProduct::CancelChanges() { FRow->CancelChanges(); }

bool TdmProduct::Changed() const { return FRow->Changed(); }

void TdmProduct::ClearChanged() { FRow->ClearChanged(); }

TProductCompInputs TdmProduct::Inputs() const
{
    TProductCompInputs in;
    in.NumberOfYears = FRow->Integer(QStringLiteral("NUMBEROFYEARS"));
    in.DepositsYear = FRow->Integer(QStringLiteral("DEPOSITSYEAR"));
    in.TaxRate = FRow->Float(QStringLiteral("TAXRATE"));
    in.DepositPeriod = FRow->Integer(QStringLiteral("DEPOSITPERIOD_ID"));
    for (int k = 0; k < 2; ++k) {
        TProductInputs& p = in.Products[k];
        p.TypeId = FRow->Integer(Column("FUNDTYPE", k));
        p.InitialValue = Currency(FRow->Float(Column("INITIALVALUE", k)));
        p.OngoingDeposits = Currency(FRow->Float(Column("ONGOINGDEPOSITS", k)));
        p.InterestRate = FRow->Float(Column("INTERESTRATE", k));
        p.BonusType = ProductBonusTypeFromId(FRow->Integer(Column("BONUSTYPE", k)));
        p.BonusValue = FRow->Float(Column("BONUSVALUE", k));
        p.TermOfBonus = FRow->Integer(Column("TERMOFBONUS", k));
        p.AnnualPercentFee = FRow->Float(Column("ANNUALPERCENTFEE", k));
        p.AnnualDollarFee = Currency(FRow->Float(Column("ANNUALDOLLARFEE", k)));
    }
    return in;
}

void TdmProduct::CalcData() { FResult = TProductCompCalc::Calculate(Inputs()); }

Currency TdmProduct::FinalValue(int aProduct) const
{
    return FResult.Years.empty() ? Currency() : FResult.Years.back().Act[aProduct].AftTaxValue;
}

QString TdmProduct::FundTypePic(int aProduct) const
{
    return ProductTypeById(FRow->Integer(Column("FUNDTYPE", aProduct))).Name;
}

QString TdmProduct::BonusPic(int aProduct) const
{
    return BonusTypeName(ProductBonusTypeFromId(FRow->Integer(Column("BONUSTYPE", aProduct))));
}

QString TdmProduct::BonusValuePic(int aProduct) const
{
    const double value = FRow->Float(Column("BONUSVALUE", aProduct));
    switch (ProductBonusTypeFromId(FRow->Integer(Column("BONUSTYPE", aProduct)))) {
    case TProductBonusType::Premium:
    case TProductBonusType::Interest: return Format(QStringLiteral("%.4f%%"), {value});
    case TProductBonusType::Dollar: return Format(QStringLiteral("%.0m"), {value});
    case TProductBonusType::NoBonus: break;
    }
    return QStringLiteral("N/A");
}

QString TdmProduct::BonusTermPic(int aProduct) const
{
    const TProductBonusType type = ProductBonusTypeFromId(FRow->Integer(Column("BONUSTYPE", aProduct)));
    return type == TProductBonusType::NoBonus || type == TProductBonusType::Dollar
               ? QStringLiteral("N/A")
               : QString::number(FRow->Integer(Column("TERMOFBONUS", aProduct)));
}

void TdmProduct::PreparePrint()
{
    FPrompts.Clear();
    const TProductCompInputs in = Inputs();
    const auto money = [](Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); };
    FPrompts.Add(prtHeader, QStringLiteral("Data"));
    FPrompts.Add(QStringLiteral("# of Years"), QString::number(in.NumberOfYears), {});
    FPrompts.Add(QStringLiteral("# of Deposits per Year"), QString::number(in.DepositsYear), {});
    FPrompts.Add(QStringLiteral("Tax Rate"), TrimmedPercent(in.TaxRate, 4), {});
    FPrompts.Add(QStringLiteral("Deposits At"), DepositPeriodName(in.DepositPeriod), {});
    FPrompts.Add(QStringLiteral("Product #1"), QStringLiteral("Product #2"));
    const auto both = [this, &in](const QString& aPrompt, const std::function<QString(const TProductInputs&)>& aText) {
        FPrompts.Add(aPrompt, aText(in.Products[0]), aText(in.Products[1]));
    };
    both(QStringLiteral("Product Type"), [](const TProductInputs& p) { return ProductTypeById(p.TypeId).Name; });
    both(QStringLiteral("Inital Value"), [&money](const TProductInputs& p) { return money(p.InitialValue); });
    both(QStringLiteral("Ongoing Deposits"), [&money](const TProductInputs& p) { return money(p.OngoingDeposits); });
    both(QStringLiteral("Interest Rate"), [](const TProductInputs& p) { return TrimmedPercent(p.InterestRate, 4); });
    if (in.Products[0].BonusType != TProductBonusType::NoBonus ||
        in.Products[1].BonusType != TProductBonusType::NoBonus) {
        both(QStringLiteral("Bonus Type"), [](const TProductInputs& p) { return BonusTypeName(p.BonusType); });
        FPrompts.Add(QStringLiteral("Bonus Value"), BonusValuePic(0), BonusValuePic(1));
        FPrompts.Add(QStringLiteral("Bonus Term"), BonusTermPic(0), BonusTermPic(1));
    }
    both(QStringLiteral("Annual Percent Fee"),
         [](const TProductInputs& p) { return TrimmedPercent(p.AnnualPercentFee, 4); });
    both(QStringLiteral("Annual Dollar Fee"), [&money](const TProductInputs& p) { return money(p.AnnualDollarFee); });
    EnsurePipelines();
    static_cast<TJITPipeline&>(*FPipes[0]).SetRecordCount(FPrompts.Count());
    static_cast<TJITPipeline&>(*FPipes[2]).SetRecordCount(static_cast<int>(FResult.Years.size()));
}

QVariant TdmProduct::RowField(const QString& aField) const
{
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        const auto is = [&aField](const QString& aName) { return aField.compare(aName, Qt::CaseInsensitive) == 0; };
        if (is(QStringLiteral("BonusPic") + n) || is(QStringLiteral("BonusType%1_Lkp").arg(n)))
            return BonusPic(k);
        if (is(QStringLiteral("FundType_Pic") + n) || is(QStringLiteral("FundType%1_Lkp").arg(n)))
            return FundTypePic(k);
        if (is(QStringLiteral("BonusValue%1Pic").arg(n)))
            return BonusValuePic(k);
        if (is(QStringLiteral("BonusTerm%1Pic").arg(n)))
            return BonusTermPic(k);
        if (is(QStringLiteral("Act%1FinalValue").arg(n)))
            return FinalValue(k).ToDouble();
    }
    if (SameField(aField, "DepositPeriod_Lkp"))
        return DepositPeriodName(FRow->Integer(QStringLiteral("DEPOSITPERIOD_ID")));
    return FRow->Value(aField.toUpper());
}

QVariant TdmProduct::YearField(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= static_cast<int>(FResult.Years.size()))
        return {};
    const TProductCompYear& y = FResult.Years[static_cast<std::size_t>(aRecord)];
    if (SameField(aField, "RecId")) return aRecord + 1;
    if (SameField(aField, "Year")) return y.Year;
    if (SameField(aField, "Account 1 Value") || SameField(aField, "Act1Value")) return y.Act[0].Value.ToDouble();
    if (SameField(aField, "Account 1 Gain") || SameField(aField, "Act1Gain")) return y.Act[0].Gain.ToDouble();
    if (SameField(aField, "Account 2 Value") || SameField(aField, "Act2Value")) return y.Act[1].Value.ToDouble();
    if (SameField(aField, "Account 2 Gain") || SameField(aField, "Act2Gain")) return y.Act[1].Gain.ToDouble();
    if (SameField(aField, "Act1AftTaxValue")) return y.Act[0].AftTaxValue.ToDouble();
    if (SameField(aField, "Act2AftTaxValue")) return y.Act[1].AftTaxValue.ToDouble();
    return {};
}

void TdmProduct::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plProdCompData", 0,
                     {{"RowType", F::pftInteger}, {"Prompt", F::pftString}, {"Value1", F::pftString},
                      {"Value2", F::pftString}}),
        [this](int aRecord, const QString& aField) {
            return SameField(aField, "RowType") ? FPrompts.FieldValue(aRecord, QStringLiteral("RecType"))
                                                : FPrompts.FieldValue(aRecord, aField);
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plProductComparison", 1,
                     {{"NumberOfYears", F::pftInteger}, {"DepositsYear", F::pftInteger}, {"TaxRate", F::pftFloat},
                      {"DepositPeriod_Lkp", F::pftString}, {"FundType_Pic1", F::pftString},
                      {"FundType_Pic2", F::pftString}, {"Act1FinalValue", F::pftCurrency},
                      {"Act2FinalValue", F::pftCurrency}, {"BonusPic1", F::pftString}, {"BonusPic2", F::pftString},
                      {"BonusValue1Pic", F::pftString}, {"BonusValue2Pic", F::pftString},
                      {"BonusTerm1Pic", F::pftString}, {"BonusTerm2Pic", F::pftString}}),
        [this](int aRecord, const QString& aField) { return aRecord == 0 ? RowField(aField) : QVariant(); }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plPCDetails", 0,
                     {{"RecId", F::pftInteger}, {"Year", F::pftInteger}, {"Account 1 Value", F::pftCurrency},
                      {"Account 1 Gain", F::pftCurrency}, {"Account 2 Value", F::pftCurrency},
                      {"Account 2 Gain", F::pftCurrency}, {"Act1AftTaxValue", F::pftCurrency},
                      {"Act2AftTaxValue", F::pftCurrency}}),
        [this](int aRecord, const QString& aField) { return YearField(aRecord, aField); }));
}

void TdmProduct::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}
