#include "calculators/annuity/Rolloverdm.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <functional>

namespace {

bool IsPercentBonus(TRolloverBonusType aType)
{
    return aType == TRolloverBonusType::Premium || aType == TRolloverBonusType::Interest;
}

} // namespace

TdmRollover::TdmRollover(const TCalcClientSource& aSource)
    : FSource(aSource),
      FRow(std::make_unique<TCalcClientRow>(*aSource.DB, QStringLiteral("ROLLOVERINFO"), QStringLiteral("ROLLOVER_ID")))
{
}

TdmRollover::~TdmRollover() = default;

QString TdmRollover::Column(const char* aBase, int aAccount)
{
    const QString base = QString::fromLatin1(aBase);
    // The bonus type's column carries its number before the "_ID".
    if (base == QLatin1String("BONUSTYPE"))
        return QStringLiteral("BONUSTYPE%1_ID").arg(aAccount + 1);
    return base + QString::number(aAccount + 1);
}

void TdmRollover::LoadClient()
{
    FRow->LoadClient(FSource.Client(), {{QStringLiteral("NUMBEROFYEARS"), 25},
                                        {QStringLiteral("DEPPERYEAR"), 12},
                                        {QStringLiteral("NAME1"), QStringLiteral("Fund #1")},
                                        {QStringLiteral("NAME2"), QStringLiteral("Fund #2")},
                                        {QStringLiteral("BONUSTYPE1_ID"), 0},
                                        {QStringLiteral("BONUSTYPE2_ID"), 0}});
    // Empty numbers read as 0 (the row's readers answer 0 for a null), so
    // nothing is written for them and a loaded row is not a change.
    FYears.clear();
}

void TdmRollover::SaveClient() { FRow->SaveClient(); }

void TdmRollover::CancelChanges() { FRow->CancelChanges(); }

bool TdmRollover::Changed() const { return FRow->Changed(); }

void TdmRollover::ClearChanged() { FRow->ClearChanged(); }

TRolloverBonusType TdmRollover::BonusType(int aAccount) const
{
    const QVariant v = FRow->Value(Column("BONUSTYPE", aAccount));
    return v.isNull() ? TRolloverBonusType::NoBonus : RolloverBonusTypeFromId(v.toInt());
}

TRolloverInputs TdmRollover::Inputs() const
{
    TRolloverInputs in;
    in.NumberOfYears = FRow->Integer(QStringLiteral("NUMBEROFYEARS"));
    in.DepPerYear = FRow->Integer(QStringLiteral("DEPPERYEAR"));
    in.DepAmount = Currency(FRow->Float(QStringLiteral("DEPAMOUNT")));
    for (int k = 0; k < 2; ++k) {
        TRolloverAccount& a = in.Accounts[k];
        a.Name = FRow->Text(Column("NAME", k));
        a.InitialValue = Currency(FRow->Float(Column("INITIALVALUE", k)));
        a.InterestRate = FRow->Float(Column("INTERESTRATE", k));
        a.BonusType = BonusType(k);
        a.BonusValue = FRow->Float(Column("BONUSVALUE", k));
        a.BonusTerm = FRow->Integer(Column("BONUSTERM", k));
        a.AnnualDollarFee = Currency(FRow->Float(Column("ANNUALDOLLARFEE", k)));
        a.AnnualPercentFee = FRow->Float(Column("ANNUALPERCENTFEE", k));
    }
    in.SurrenderPercent1 = FRow->Float(QStringLiteral("SURRENDERPERCENT1"));
    in.SurrenderDollar1 = Currency(FRow->Float(QStringLiteral("SURRENDERDOLLAR1")));
    return in;
}

bool TdmRollover::CalcProjection()
{
    FYears = TRolloverCalc::Project(Inputs());
    return !FYears.empty();
}

QString TdmRollover::BonusTypePic(int aAccount) const { return RolloverBonusTypeName(BonusType(aAccount)); }

QString TdmRollover::BonusValuePic(int aAccount) const
{
    const double value = FRow->Float(Column("BONUSVALUE", aAccount));
    switch (BonusType(aAccount)) {
    case TRolloverBonusType::Premium: return Format(QStringLiteral("%.4f%%"), {value});
    case TRolloverBonusType::Interest: return Format(QStringLiteral("%.2f%%"), {value});
    case TRolloverBonusType::Dollar: return Format(QStringLiteral("%m"), {value});
    case TRolloverBonusType::NoBonus: break;
    }
    return QStringLiteral("N/A");
}

QString TdmRollover::BonusTermPic(int aAccount) const
{
    return IsPercentBonus(BonusType(aAccount)) ? QString::number(FRow->Integer(Column("BONUSTERM", aAccount)))
                                               : QStringLiteral("N/A");
}

void TdmRollover::PreparePrint()
{
    FPrompts.Clear();
    const TRolloverInputs in = Inputs();
    FPrompts.Add(QStringLiteral("Number of Years"), QString::number(in.NumberOfYears), {});
    FPrompts.Add(QStringLiteral("Deposits per Year"), QString::number(in.DepPerYear), {});
    FPrompts.Add(QStringLiteral("Amount of Deposit"), TrimmedDollar(in.DepAmount.ToDouble()), {});
    FPrompts.Add(QStringLiteral("Account #1"), QStringLiteral("Account #2"));
    const auto both = [this](const QString& aPrompt, const std::function<QString(const TRolloverAccount&)>& aText,
                             const TRolloverInputs& aIn) {
        FPrompts.Add(aPrompt, aText(aIn.Accounts[0]), aText(aIn.Accounts[1]));
    };
    both(QStringLiteral("Account Name"), [](const TRolloverAccount& a) { return a.Name; }, in);
    both(QStringLiteral("Initial Value"), [](const TRolloverAccount& a) { return TrimmedDollar(a.InitialValue.ToDouble()); }, in);
    both(QStringLiteral("Interest Rate"), [](const TRolloverAccount& a) { return TrimmedPercent(a.InterestRate, 4); }, in);
    both(QStringLiteral("Bonus Type"), [](const TRolloverAccount& a) { return RolloverBonusTypeName(a.BonusType); }, in);
    const bool anyBonus = in.Accounts[0].BonusType != TRolloverBonusType::NoBonus ||
                          in.Accounts[1].BonusType != TRolloverBonusType::NoBonus;
    if (anyBonus) {
        both(QStringLiteral("Bonus Value"),
             [](const TRolloverAccount& a) {
                 if (IsPercentBonus(a.BonusType))
                     return TrimmedPercent(a.BonusValue, 4);
                 if (a.BonusType == TRolloverBonusType::Dollar)
                     return TrimmedDollar(a.BonusValue);
                 return QStringLiteral("N/A");
             },
             in);
        const auto term = [](const TRolloverAccount& a) {
            return a.BonusType == TRolloverBonusType::Interest ? QString::number(a.BonusTerm) + QStringLiteral(" Years")
                                                                : QStringLiteral("N/A");
        };
        const QString na = QStringLiteral("N/A");
        if (term(in.Accounts[0]) != na || term(in.Accounts[1]) != na)
            both(QStringLiteral("Bonus Term"), term, in);
    }
    both(QStringLiteral("Annual Dollar Fee"), [](const TRolloverAccount& a) { return TrimmedDollar(a.AnnualDollarFee.ToDouble()); }, in);
    both(QStringLiteral("Annual Percent Fee"), [](const TRolloverAccount& a) { return TrimmedPercent(a.AnnualPercentFee, 4); }, in);
    FPrompts.Add(QStringLiteral("Percent Surrender Fee"), TrimmedPercent(in.SurrenderPercent1, 4), {});
    FPrompts.Add(QStringLiteral("Dollar Surrender Fee"), TrimmedDollar(in.SurrenderDollar1.ToDouble()), {});
    EnsurePipelines();
    static_cast<TJITPipeline&>(*FPipes[0]).SetRecordCount(FPrompts.Count());
    static_cast<TJITPipeline&>(*FPipes[2]).SetRecordCount(static_cast<int>(FYears.size()));
}

void TdmRollover::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    TPipelineFieldTable prompts(QStringLiteral("plRolloverPrompts"));
    for (const char* field : {"RecType", "Prompt", "Value1", "Value2"})
        prompts.Field(QLatin1String(field), QLatin1String(field) == QLatin1String("RecType") ? F::pftInteger : F::pftString,
                      [this, field](int aRecord) { return FPrompts.FieldValue(aRecord, QLatin1String(field)); });
    FPipes.push_back(prompts.MakePipeline());

    const auto column = [this](const char* aColumn) {
        return FirstRecord([this, aColumn] { return FRow->Value(QString::fromLatin1(aColumn).toUpper()); });
    };
    TPipelineFieldTable inputs(QStringLiteral("plRollover"));
    inputs.Field("NumberOfYears", F::pftInteger, column("NumberOfYears"))
        .Field("DepPerYear", F::pftInteger, column("DepPerYear"))
        .Field("DepAmount", F::pftCurrency, column("DepAmount"))
        .Field("Name1", F::pftString, column("Name1"))
        .Field("Name2", F::pftString, column("Name2"))
        .Field("InitialValue1", F::pftCurrency, column("InitialValue1"))
        .Field("InitialValue2", F::pftCurrency, column("InitialValue2"))
        .Field("InterestRate1", F::pftFloat, column("InterestRate1"))
        .Field("InterestRate2", F::pftFloat, column("InterestRate2"));
    for (int k = 0; k < 2; ++k)
        inputs.Field(QStringLiteral("BonusTypePic%1").arg(k + 1), F::pftString, FirstRecord([this, k] { return BonusTypePic(k); }))
            .Undeclared(QStringLiteral("BonusType%1_Lkp").arg(k + 1), F::pftString, FirstRecord([this, k] { return BonusTypePic(k); }));
    for (int k = 0; k < 2; ++k)
        inputs.Field(QStringLiteral("BonusValuePic%1").arg(k + 1), F::pftString, FirstRecord([this, k] { return BonusValuePic(k); }));
    for (int k = 0; k < 2; ++k)
        inputs.Field(QStringLiteral("BonusTermPic%1").arg(k + 1), F::pftString, FirstRecord([this, k] { return BonusTermPic(k); }));
    inputs.Field("AnnualDollarFee1", F::pftCurrency, column("AnnualDollarFee1"))
        .Field("AnnualDollarFee2", F::pftCurrency, column("AnnualDollarFee2"))
        .Field("AnnualPercentFee1", F::pftFloat, column("AnnualPercentFee1"))
        .Field("AnnualPercentFee2", F::pftFloat, column("AnnualPercentFee2"))
        .Field("SurrenderPercent1", F::pftFloat, column("SurrenderPercent1"))
        .Field("SurrenderDollar1", F::pftCurrency, column("SurrenderDollar1"));
    FPipes.push_back(inputs.MakePipeline(1));

    using Y = TRolloverYear;
    TRecordFieldTable<Y> years(QStringLiteral("plRolloverCalc"), [this](int aRecord) -> const Y* {
        return aRecord >= 0 && aRecord < static_cast<int>(FYears.size()) ? &FYears[static_cast<std::size_t>(aRecord)] : nullptr;
    });
    years.Field("Year", F::pftInteger, [](const Y& y) -> QVariant { return y.Year; })
        .Field("TtlDep", F::pftCurrency, [](const Y& y) -> QVariant { return y.TotalDeposit.ToDouble(); })
        .Field("Fund1Value", F::pftCurrency, [](const Y& y) -> QVariant { return y.Fund1Value.ToDouble(); })
        .Field("Fund2Value", F::pftCurrency, [](const Y& y) -> QVariant { return y.Fund2Value.ToDouble(); })
        .Field("Fund2Gain", F::pftCurrency, [](const Y& y) -> QVariant { return y.Fund2Gain.ToDouble(); })
        .Field("Highlight", F::pftBoolean, [](const Y& y) -> QVariant { return y.Highlight; });
    FPipes.push_back(years.Table().MakePipeline());
}

void TdmRollover::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}
