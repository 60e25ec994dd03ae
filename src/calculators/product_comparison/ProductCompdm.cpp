#include "calculators/product_comparison/ProductCompdm.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/PipelineFieldTable.h"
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

void TdmProduct::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    TPipelineFieldTable data(QStringLiteral("plProdCompData"));
    for (const auto& [field, row] : {std::pair{"RowType", "RecType"}, std::pair{"Prompt", "Prompt"},
                                     std::pair{"Value1", "Value1"}, std::pair{"Value2", "Value2"}})
        data.Field(QLatin1String(field), QLatin1String(field) == QLatin1String("RowType") ? F::pftInteger : F::pftString,
                   [this, row = row](int aRecord) { return FPrompts.FieldValue(aRecord, QLatin1String(row)); });
    FPipes.push_back(data.MakePipeline());

    TPipelineFieldTable comparison(QStringLiteral("plProductComparison"));
    comparison.Field("NumberOfYears", F::pftInteger, FirstRecord([this] { return FRow->Value(QStringLiteral("NUMBEROFYEARS")); }))
        .Field("DepositsYear", F::pftInteger, FirstRecord([this] { return FRow->Value(QStringLiteral("DEPOSITSYEAR")); }))
        .Field("TaxRate", F::pftFloat, FirstRecord([this] { return FRow->Value(QStringLiteral("TAXRATE")); }))
        .Field("DepositPeriod_Lkp", F::pftString,
               FirstRecord([this] { return DepositPeriodName(FRow->Integer(QStringLiteral("DEPOSITPERIOD_ID"))); }));
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        comparison.Field(QStringLiteral("FundType_Pic") + n, F::pftString, FirstRecord([this, k] { return FundTypePic(k); }))
            .Undeclared(QStringLiteral("FundType%1_Lkp").arg(n), F::pftString, FirstRecord([this, k] { return FundTypePic(k); }));
    }
    for (int k = 0; k < 2; ++k)
        comparison.Field(QStringLiteral("Act%1FinalValue").arg(k + 1), F::pftCurrency,
                         FirstRecord([this, k] { return FinalValue(k).ToDouble(); }));
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        comparison.Field(QStringLiteral("BonusPic") + n, F::pftString, FirstRecord([this, k] { return BonusPic(k); }))
            .Undeclared(QStringLiteral("BonusType%1_Lkp").arg(n), F::pftString, FirstRecord([this, k] { return BonusPic(k); }));
    }
    for (int k = 0; k < 2; ++k)
        comparison.Field(QStringLiteral("BonusValue%1Pic").arg(k + 1), F::pftString, FirstRecord([this, k] { return BonusValuePic(k); }));
    for (int k = 0; k < 2; ++k)
        comparison.Field(QStringLiteral("BonusTerm%1Pic").arg(k + 1), F::pftString, FirstRecord([this, k] { return BonusTermPic(k); }));
    FPipes.push_back(comparison.MakePipeline(1));

    using Y = TProductCompYear;
    TRecordFieldTable<Y> details(QStringLiteral("plPCDetails"), [this](int aRecord) -> const Y* {
        return aRecord >= 0 && aRecord < static_cast<int>(FResult.Years.size()) ? &FResult.Years[static_cast<std::size_t>(aRecord)]
                                                                                : nullptr;
    });
    details.Table().Field("RecId", F::pftInteger, [this](int aRecord) -> QVariant {
        return aRecord >= 0 && aRecord < static_cast<int>(FResult.Years.size()) ? QVariant(aRecord + 1) : QVariant();
    });
    details.Field("Year", F::pftInteger, [](const Y& y) -> QVariant { return y.Year; });
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        const auto value = [k](Currency TProductYearValues::*aValue) {
            return [k, aValue](const Y& y) -> QVariant { return (y.Act[k].*aValue).ToDouble(); };
        };
        details.Field(QStringLiteral("Account %1 Value").arg(n), F::pftCurrency, value(&TProductYearValues::Value))
            .Field(QStringLiteral("Account %1 Gain").arg(n), F::pftCurrency, value(&TProductYearValues::Gain))
            .Undeclared(QStringLiteral("Act%1Value").arg(n), F::pftCurrency, value(&TProductYearValues::Value))
            .Undeclared(QStringLiteral("Act%1Gain").arg(n), F::pftCurrency, value(&TProductYearValues::Gain));
    }
    for (int k = 0; k < 2; ++k)
        details.Field(QStringLiteral("Act%1AftTaxValue").arg(k + 1), F::pftCurrency,
                      [k](const Y& y) -> QVariant { return y.Act[k].AftTaxValue.ToDouble(); });
    FPipes.push_back(details.Table().MakePipeline());
}

void TdmProduct::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}
