#include "calculators/rmd/RMDDM.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/rmd/RMDAccount.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QLocale>

#include <cmath>

namespace {
const QString RMDSection = QStringLiteral("RMDCalc");
QString TrimmedFactor(double aFactor) { return TrimTrailingZeros(QString::number(aFactor, 'f', 1)); }
} // namespace

void TRMDSetup::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    const int type = aINIFile.ReadInteger(RMDSection, QStringLiteral("YearType"), 0);
    YearType = type == rytSequential ? rytSequential : rytCalendar;
    ShowFactionalAges = aINIFile.ReadBool(RMDSection, QStringLiteral("ShowFractionalAges"), false);
}

void TRMDSetup::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteInteger(RMDSection, QStringLiteral("YearType"), YearType);
    aINIFile.WriteBool(RMDSection, QStringLiteral("ShowFractionalAges"), ShowFactionalAges);
}

void RegisterRMDSetup()
{
    InstallConfigClass(QStringLiteral("RMD"), ConfigClassOf<TRMDSetup>());
}

QString RMDAgeText(double aAge, bool aFractional)
{
    if (aAge <= 0)
        return QStringLiteral("-");
    if (!aFractional)
        return QString::number(static_cast<int>(std::trunc(aAge)));
    // Truncated, not rounded: an age is not reached early.
    const double hundredths = std::trunc(aAge * 100 + 1e-7) / 100;
    return QLocale(QLocale::English).toString(hundredths, 'f', 2);
}

TdmRMD::TdmRMD(TDBAccess& aDB, TRMDAccount& aRMDAct, TRMDSetup& aConfig)
    : FRow(aDB, QStringLiteral("RMDINFO"), QStringLiteral("RMD_ID")), FRMDAct(aRMDAct), FRMDConfig(aConfig)
{
}

TdmRMD::~TdmRMD() = default;

QVariantMap TdmRMD::NewRowDefaults(int aRetireAge, double aBenesDOB)
{
    const auto T = QStringLiteral("T");
    const auto F = QStringLiteral("F");
    // The spouse is the first beneficiary only with a date of birth: the joint
    // table must not be read for a spouse who is not there, or born on a
    // fallback day.
    const bool spouse = HasBirthDate(aBenesDOB);
    return {{QStringLiteral("RETIREAGE"), aRetireAge},
            {QStringLiteral("HASBENE"), T},
            {QStringLiteral("BENESDOB"), DateTime::ToQDate(BirthDateOrFallback(aBenesDOB))},
            {QStringLiteral("BENEISSPOUSE"), spouse ? T : F},
            {QStringLiteral("SHOW_BENE_DIST"), T},
            {QStringLiteral("CALCLIFEEXPECTANCY"), T},
            {QStringLiteral("LIFEEXPECTANCY"), 0.0},
            {QStringLiteral("CALC_BENES_LIFEEXPECT"), T},
            {QStringLiteral("BENE_LIFEEXPECT"), 0.0},
            {QStringLiteral("IS403BACT"), F},
            {QStringLiteral("DEC311986BALANCE"), 0.0},
            {QStringLiteral("ACTVALUE"), 0.0},
            {QStringLiteral("YTDDISTRIBUTIONS"), 0.0},
            {QStringLiteral("ACTDEPPERYEAR"), 1},
            {QStringLiteral("ACTDEPVALUE"), 0.0},
            {QStringLiteral("ACTDEPINCMETHOD"), 0},
            {QStringLiteral("ACTDEPINCVALUE"), 0.0},
            {QStringLiteral("ACTPRERETIREINTRATE"), 6.0},
            {QStringLiteral("ACTPOSTRETIREINTRATE"), 4.0},
            {QStringLiteral("RMDCALCTYPE_ID"), 0},
            {QStringLiteral("COMPARETYPE_ID"), 0},
            {QStringLiteral("QUICKMATCH_STARTAGE"), 65},
            {QStringLiteral("QUICKMATCH_MATCHAGE"), 95},
            {QStringLiteral("QUICKMATCH_COLA"), 3.0},
            {QStringLiteral("CUSTOMDIST_STARTAGE"), 65},
            {QStringLiteral("CUSTOMDIST_ENDAGE"), 95},
            {QStringLiteral("CUSTOMDIST_VALUE"), 0.0}};
}

void TdmRMD::LoadClient(int aClientID, int aRetireAge, double aBenesDOB)
{
    FRow.LoadClient(aClientID, NewRowDefaults(aRetireAge, aBenesDOB));
}

QString TdmRMD::Disclaimer()
{
    return QStringLiteral(
        "Illustrated rates of return are compounded annually. This analysis is hypothetical and is used for "
        "illustrative purposes only. It does not represent the performance of any investment, and actual results "
        "will vary. Please read the prospectus of any investment carefully before investing; investment return and "
        "principal value will fluctuate, so that an investor's shares may be worth more or less than their "
        "original cost when redeemed. The required minimum distributions shown follow the IRS life expectancy "
        "tables in effect for 2022 and later years; confirm the figures with a tax adviser before taking a "
        "distribution.");
}

QString TdmRMD::Descrip() const
{
    return QStringLiteral(
               "Owners of traditional IRAs and employer retirement plans must take a required minimum distribution "
               "(RMD) every year from the year they reach their required beginning age, which for this client is "
               "%1. Each year's RMD is the account balance at the end of the year before, divided by the "
               "distribution period of the IRS Uniform Lifetime Table for the owner's age at the end of the year, "
               "or, when the sole beneficiary is a spouse more than 10 years younger, by the joint life expectancy "
               "of the Joint and Last Survivor Table.")
        .arg(TrimTrailingZeros(QString::number(StartAge, 'f', 1)));
}

void TdmRMD::PreparePrint()
{
    for (const auto& pipe : FPipes) {
        auto* jit = dynamic_cast<TJITPipeline*>(pipe.get());
        if (!jit)
            continue;
        if (jit->Name() == QLatin1String("plRMDPrompts"))
            jit->SetRecordCount(static_cast<int>(FPrompts.size()));
        else if (jit->Name() == QLatin1String("plRMDQuickCalcs"))
            jit->SetRecordCount(static_cast<int>(FQuickCalcs.size()));
        else if (jit->Name() == QLatin1String("plRMDYears"))
            jit->SetRecordCount(FRMDAct.YearCount());
    }
}

void TdmRMD::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    if (FPipes.empty()) {
        TPipelineFieldTable rmd(QStringLiteral("plRMD"));
        for (const char* column : {"ACTVALUE", "YTDDISTRIBUTIONS", "HASBENE"})
            rmd.Field(QLatin1String(column), QLatin1String(column) == QLatin1String("HASBENE") ? F::pftString : F::pftFloat,
                      FirstRecord([this, column] { return FRow.Value(QLatin1String(column)); }));
        FPipes.push_back(rmd.MakePipeline(1));

        using C = TRMDCalcsRow;
        const auto calc = [this](auto C::*aValue) { return FirstRecord([this, aValue] { return QVariant(FCalcs.*aValue); }); };
        TPipelineFieldTable calcs(QStringLiteral("plRMDCalcs"));
        calcs.Field("RMDFirstYearLabel", F::pftString, calc(&C::RMDFirstYearLabel))
            .Field("RMDFirstYear", F::pftCurrency, calc(&C::RMDFirstYear))
            .Field("RemainingDistributionLabel", F::pftString, calc(&C::RemainingDistributionLabel))
            .Field("RemainingDistribution", F::pftString, calc(&C::RemainingDistribution))
            .Field("ClientsAge", F::pftString, calc(&C::ClientsAge))
            .Field("BenesAge", F::pftString, calc(&C::BenesAge))
            .Field("ClientsLifeExpectAge", F::pftString, calc(&C::ClientsLifeExpectAge))
            .Field("BenesLifeExpectAge", F::pftString, calc(&C::BenesLifeExpectAge))
            .Field("ActBalanceLabel", F::pftString, calc(&C::ActBalanceLabel))
            .Field("TotalYTDDistributions_Calc", F::pftCurrency, calc(&C::TotalYTDDistributions_Calc))
            .Undeclared("BenesDOBPic", F::pftString, calc(&C::BenesDOBPic))
            .Undeclared("ActDepIncValuePic", F::pftString, calc(&C::ActDepIncValuePic))
            .Undeclared("Dec311986Balance_Pic", F::pftString, calc(&C::Dec311986Balance_Pic))
            .Undeclared("BenesLifeExpectPic", F::pftString, calc(&C::BenesLifeExpectPic));
        FPipes.push_back(calcs.MakePipeline(1));

        TPipelineFieldTable config(QStringLiteral("plRMDConfig"));
        config.Field("Disclaimer", F::pftMemo, FirstRecord([this] { return Disclaimer(); }))
            .Field("Descrip", F::pftMemo, FirstRecord([this] { return Descrip(); }));
        FPipes.push_back(config.MakePipeline(1));

        using P = TRMDPrompt;
        TRecordFieldTable<P> prompts(QStringLiteral("plRMDPrompts"), [this](int aRecord) -> const P* {
            return aRecord >= 0 && aRecord < static_cast<int>(FPrompts.size()) ? &FPrompts[static_cast<std::size_t>(aRecord)] : nullptr;
        });
        prompts.Field("PromptType", F::pftInteger, [](const P& p) -> QVariant { return static_cast<int>(p.PromptType); })
            .Field("PromptLabel", F::pftString, [](const P& p) -> QVariant { return p.PromptLabel; })
            .Field("PromptValue", F::pftString, [](const P& p) -> QVariant { return p.PromptValue; })
            .Field("CheckBoxChecked", F::pftBoolean, [](const P& p) -> QVariant { return p.CheckBoxChecked; });
        FPipes.push_back(prompts.Table().MakePipeline());

        const auto year = [this](auto aAnswer) {
            return [this, aAnswer](int aRecord) -> QVariant {
                if (aRecord < 0 || aRecord >= FRMDAct.YearCount())
                    return {};
                return aAnswer(FRMDAct.GetYear(aRecord), aRecord);
            };
        };
        // An amount; with aNullWhenNone a year without one prints nothing.
        const auto money = [year](Currency (*aValue)(const TRMDYear&), bool aNullWhenNone) {
            return year([aValue, aNullWhenNone](const TRMDYear& y, int) {
                const Currency v = aValue(y);
                return aNullWhenNone && v <= Currency() ? QVariant() : QVariant(v.ToDouble());
            });
        };
        TPipelineFieldTable years(QStringLiteral("plRMDYears"));
        years.Field("Year", F::pftInteger, year([this](const TRMDYear& y, int aRecord) -> QVariant {
                   return FRMDConfig.YearType == rytSequential ? aRecord + 1 : static_cast<int>(y.Year);
               }))
            .Field("Age", F::pftString, year([this](const TRMDYear& y, int) -> QVariant {
                       const bool frac = FRMDConfig.ShowFactionalAges;
                       QString text = RMDAgeText(y.ClientAge, frac);
                       if (FRMDAct.HasBene())
                           text += QLatin1Char('/') + RMDAgeText(y.BeneAge, frac);
                       return text;
                   }))
            .Field("RMDFactor", F::pftString,
                   year([](const TRMDYear& y, int) { return y.RMDFactor > 0 ? QVariant(TrimmedFactor(y.RMDFactor)) : QVariant(); }))
            .Field("BOYBalance", F::pftCurrency, money([](const TRMDYear& y) { return y.StdRMD.BOYValue; }, false))
            .Field("InterestEarned", F::pftCurrency, money([](const TRMDYear& y) { return y.StdRMD.InterestEarned; }, false))
            .Field("RMD", F::pftCurrency, money([](const TRMDYear& y) { return y.StdRMD.RMD; }, true))
            .Field("EOYBalance", F::pftCurrency, money([](const TRMDYear& y) { return y.StdRMD.EOYValue; }, false))
            .Field("CompareDist", F::pftCurrency, money([](const TRMDYear& y) { return y.CompareRMD.RMD; }, true))
            .Field("CompareBalance", F::pftCurrency, money([](const TRMDYear& y) { return y.CompareRMD.EOYValue; }, false))
            .Field("Deposits", F::pftCurrency, money([](const TRMDYear& y) { return y.Deposit; }, false))
            // The years before the first required distribution have no factor and no distribution.
            .MayBeEmpty("RMDFactor")
            .MayBeEmpty("RMD")
            .MayBeEmpty("CompareDist");
        FPipes.push_back(years.MakePipeline());

        using R = TRMDSummaryRow;
        TRecordFieldTable<R> quick(QStringLiteral("plRMDQuickCalcs"), [this](int aRecord) -> const R* {
            return aRecord >= 0 && aRecord < static_cast<int>(FQuickCalcs.size()) ? &FQuickCalcs[static_cast<std::size_t>(aRecord)]
                                                                                   : nullptr;
        });
        quick.Field("RecType", F::pftInteger, [](const R& r) -> QVariant { return static_cast<int>(r.RecType); })
            .Field("Prompt", F::pftString, [](const R& r) -> QVariant { return r.Prompt; })
            .Field("Value1", F::pftString, [](const R& r) -> QVariant { return r.Value1; })
            .Field("Value2", F::pftString, [](const R& r) -> QVariant { return r.Value2; });
        FPipes.push_back(quick.Table().MakePipeline());
    }
    PreparePrint();
    for (const auto& pipe : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(pipe));
}
