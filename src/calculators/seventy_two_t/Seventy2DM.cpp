#include "calculators/seventy_two_t/Seventy2DM.h"

#include "calculators/seventy_two_t/Seventy2Rates.h"
#include "foundation/routines/NumberRoutines.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportDates.h"

#include <QDate>

Tdm72t::Tdm72t(TDBAccess& aDB, T72tSetup& aSetup) : FRow(aDB, QStringLiteral("SEVENTY2TINFO"), QStringLiteral("SEVENTY2T_ID")), FSetup(aSetup) {}

Tdm72t::~Tdm72t() = default;

void Tdm72t::LoadClient(int aClientID)
{
    FRow.LoadClient(aClientID, {{QStringLiteral("ACTVALUE"), 0.0},
                                {QStringLiteral("DISTVALUE"), 0.0},
                                {QStringLiteral("INTRATE"), 0.0},
                                {QStringLiteral("ANNRATE"), 0.0},
                                {QStringLiteral("CALCMETHOD_ID"), 0},
                                {QStringLiteral("REQUIRED_INCOME"), 0.0}});
}

T72tCalcMethod Tdm72t::CalcMethod() const
{
    return FRow.Integer(QStringLiteral("CALCMETHOD_ID")) == 1 ? T72tCalcMethod::s2tcmCalcBalance
                                                              : T72tCalcMethod::s2tcmCalcIncome;
}

void Tdm72t::SetCalcMethod(T72tCalcMethod aValue)
{
    FRow.SetValue(QStringLiteral("CALCMETHOD_ID"), static_cast<int>(aValue));
}

QString Tdm72t::Disclaimer()
{
    return QStringLiteral(
        "This calculation is provided as an informational aid only. It is not tax or legal advice; the client "
        "should confirm the distribution schedule with a tax adviser before the first payment. Under IRS Notice "
        "2022-6 the interest rate used by the amortization and annuitization methods may be any rate that is not "
        "more than the greater of 5% or 120% of the federal mid-term rate (the mid-term Adjusted Federal Rate) for "
        "either of the two months immediately before the month in which the distributions begin. Once the "
        "payments have started they must continue unchanged until the later of age 59\u00bd and five years after "
        "the first payment; modifying the payments before then, other than by a one-time change to the required "
        "minimum distribution method, makes the 10% additional tax apply, with interest, to every distribution "
        "taken before age 59\u00bd.");
}

QString Tdm72t::Descrip()
{
    return QStringLiteral(
        "The Internal Revenue Code section 72(t) and 72(q) provides for penalty free early withdrawals from "
        "retirement accounts as long as the rules are followed.  First, the annual distributions must be "
        "calculated using one of the three approved methods (shown below), and second, distributions must occur "
        "for at least 5 years, or until you are 59\u00bd, whichever is later.");
}

void Tdm72t::PreparePrint(TDateTime aClientDOB, TSeventy2Calc& aCalc)
{
    const bool balance = CalcMethod() == T72tCalcMethod::s2tcmCalcBalance;
    FData.Clear();
    FCalcs.Clear();
    // The year in full, as the window shows it: a two-digit year leaves the century to guess.
    FData.Add(QStringLiteral("Date of Birth"), ReportDateText(aClientDOB));
    if (balance) {
        FData.Add(QStringLiteral("Required Annual Income"), TrimmedDollar(FRow.Float(QStringLiteral("REQUIRED_INCOME"))));
    } else {
        FData.Add(QStringLiteral("Current Account Balance"), TrimmedDollar(FRow.Float(QStringLiteral("ACTVALUE"))));
        FData.Add(QStringLiteral("Amount of Distribution"), TrimmedDollar(FRow.Float(QStringLiteral("DISTVALUE"))));
    }
    FData.Add(QStringLiteral("Interest Rate*"), TrimmedPercent(FRow.Float(QStringLiteral("INTRATE")), 4));
    FCalcs.Add(balance ? QStringLiteral("The calculated values below are the balances required from the respective "
                                        "72(t) calculation methods for the required annual income.")
                       : QStringLiteral("The calculated values below are the different incomes available using the "
                                        "respective 72(t) calculation methods for the balance of the account"));
    FDivLife = aCalc.DistByLifeExpect();
    FAmortize = aCalc.DistAmortized();
    FAnnuitize = aCalc.DistAnnuitized();
    FLifeExpect = aCalc.LifeExpect();
    FAnnuityFactor = aCalc.AnnuityRate();
    FCalcs.Add(QStringLiteral("Annuitized"), TrimmedDollar(FAnnuitize.ToDouble()));
    FCalcs.Add(QStringLiteral("Amortized"), TrimmedDollar(FAmortize.ToDouble()));
    FCalcs.Add(QStringLiteral("Divided by Life Expectancy"), TrimmedDollar(FDivLife.ToDouble()));
    for (const auto& pipe : FPipes)
        if (auto* jit = dynamic_cast<TJITPipeline*>(pipe.get())) {
            if (jit->Name() == QLatin1String("pl72tData"))
                jit->SetRecordCount(FData.Count());
            else if (jit->Name() == QLatin1String("pl72tCalcs"))
                jit->SetRecordCount(FCalcs.Count());
        }
}

void Tdm72t::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    if (FPipes.empty()) {
        TPipelineFieldTable calc(QStringLiteral("pl72t"));
        // The stored inputs, as the client's row has them.
        for (const auto& [column, type] : {std::pair{"ActValue", F::pftFloat}, std::pair{"DistValue", F::pftFloat},
                                           std::pair{"IntRate", F::pftFloat}, std::pair{"CalcMethod_ID", F::pftInteger},
                                           std::pair{"Required_Income", F::pftFloat}})
            calc.Field(QLatin1String(column), type, FirstRecord([this, column = column] { return FRow.Value(QLatin1String(column)); }));
        calc.Field("Calc_LifeExpect", F::pftFloat, FirstRecord([this] { return FLifeExpect; }))
            .Field("Calc_DivLife", F::pftFloat, FirstRecord([this] { return FDivLife.ToDouble(); }))
            .Field("Calc_Amortize", F::pftFloat, FirstRecord([this] { return FAmortize.ToDouble(); }))
            .Field("Calc_Annuitize", F::pftFloat, FirstRecord([this] { return FAnnuitize.ToDouble(); }))
            .Field("Calc_AnnuityFactor", F::pftFloat, FirstRecord([this] { return FAnnuityFactor; }))
            .Field("Calc_AnnuityFactorDisp", F::pftString, FirstRecord([this] { return QString::asprintf("%0.2f%%", FAnnuityFactor); }));
        FPipes.push_back(calc.MakePipeline(1));

        TPipelineFieldTable config(QStringLiteral("pl72tConfig"));
        config.Field("Disclaimer", F::pftMemo, FirstRecord([this] { return Disclaimer(); }))
            .Field("Descrip", F::pftMemo, FirstRecord([this] { return Descrip(); }))
            .Field("ExplainCalc", F::pftBoolean, FirstRecord([this] { return FSetup.ShowCalcExplainInReport; }))
            // No template of this calculator reads it.
            .Field("MLDisclaimer", F::pftMemo, [](int) -> QVariant { return {}; })
            .MayBeEmpty("MLDisclaimer");
        FPipes.push_back(config.MakePipeline(1));

        using P = T72tPrompt;
        const auto promptPipe = [](const char* aName, const T72tPrompts& aList) {
            TRecordFieldTable<P> t(QLatin1String(aName), [&aList](int aRecord) -> const P* {
                return aRecord >= 0 && aRecord < aList.Count() ? &aList[aRecord] : nullptr;
            });
            t.Field("Prompt", F::pftString, [](const P& p) -> QVariant { return p.Prompt; })
                .Field("Value", F::pftString, [](const P& p) -> QVariant { return p.Value; })
                .Field("PromptType", F::pftInteger, [](const P& p) -> QVariant { return static_cast<int>(p.PromptType); });
            return t.Table().MakePipeline(aList.Count());
        };
        FPipes.push_back(promptPipe("pl72tData", FData));
        FPipes.push_back(promptPipe("pl72tCalcs", FCalcs));
    }
    for (const auto& pipe : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(pipe));
}
