#include "calculators/rmd/RMDDM.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/rmd/RMDAccount.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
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
    return {{QStringLiteral("RETIREAGE"), aRetireAge},
            {QStringLiteral("HASBENE"), T},
            {QStringLiteral("BENESDOB"), DateTime::ToQDate(aBenesDOB)},
            {QStringLiteral("BENEISSPOUSE"), T},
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
        if (SameField(jit->Name(), "plRMDPrompts"))
            jit->SetRecordCount(static_cast<int>(FPrompts.size()));
        else if (SameField(jit->Name(), "plRMDQuickCalcs"))
            jit->SetRecordCount(static_cast<int>(FQuickCalcs.size()));
        else if (SameField(jit->Name(), "plRMDYears"))
            jit->SetRecordCount(FRMDAct.YearCount());
    }
}

void TdmRMD::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    if (FPipes.empty()) {
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plRMD", 1, {{"ACTVALUE", F::pftFloat}, {"YTDDISTRIBUTIONS", F::pftFloat}, {"HASBENE", F::pftString}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                return aRecord == 0 ? FRow.Value(aField) : QVariant();
            }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plRMDCalcs", 1,
                    {{"RMDFirstYearLabel", F::pftString}, {"RMDFirstYear", F::pftCurrency},
                     {"RemainingDistributionLabel", F::pftString}, {"RemainingDistribution", F::pftString},
                     {"ClientsAge", F::pftString}, {"BenesAge", F::pftString},
                     {"ClientsLifeExpectAge", F::pftString}, {"BenesLifeExpectAge", F::pftString},
                     {"ActBalanceLabel", F::pftString}, {"TotalYTDDistributions_Calc", F::pftCurrency}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                if (aRecord != 0)
                    return {};
                const TRMDCalcsRow& c = FCalcs;
                const std::pair<const char*, QVariant> fields[] = {
                    {"RMDFirstYearLabel", c.RMDFirstYearLabel}, {"RMDFirstYear", c.RMDFirstYear},
                    {"BenesDOBPic", c.BenesDOBPic}, {"ActBalanceLabel", c.ActBalanceLabel},
                    {"ActDepIncValuePic", c.ActDepIncValuePic},
                    {"TotalYTDDistributions_Calc", c.TotalYTDDistributions_Calc},
                    {"RemainingDistributionLabel", c.RemainingDistributionLabel},
                    {"RemainingDistribution", c.RemainingDistribution}, {"Dec311986Balance_Pic", c.Dec311986Balance_Pic},
                    {"BenesLifeExpectPic", c.BenesLifeExpectPic}, {"ClientsAge", c.ClientsAge}, {"BenesAge", c.BenesAge},
                    {"ClientsLifeExpectAge", c.ClientsLifeExpectAge}, {"BenesLifeExpectAge", c.BenesLifeExpectAge}};
                for (const auto& [name, value] : fields)
                    if (SameField(aField, name))
                        return value;
                return {};
            }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plRMDConfig", 1, {{"Disclaimer", F::pftMemo}, {"Descrip", F::pftMemo}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                if (aRecord != 0)
                    return {};
                if (SameField(aField, "Disclaimer"))
                    return Disclaimer();
                if (SameField(aField, "Descrip"))
                    return Descrip();
                // An unknown field prints nothing rather than stopping the report.
                return {};
            }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plRMDPrompts", 0,
                    {{"PromptType", F::pftInteger}, {"PromptLabel", F::pftString}, {"PromptValue", F::pftString},
                     {"CheckBoxChecked", F::pftBoolean}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                if (aRecord < 0 || aRecord >= static_cast<int>(FPrompts.size()))
                    return {};
                const TRMDPrompt& p = FPrompts[static_cast<std::size_t>(aRecord)];
                if (SameField(aField, "PromptType"))
                    return static_cast<int>(p.PromptType);
                if (SameField(aField, "PromptLabel"))
                    return p.PromptLabel;
                if (SameField(aField, "PromptValue"))
                    return p.PromptValue;
                if (SameField(aField, "CheckBoxChecked"))
                    return p.CheckBoxChecked;
                return {};
            }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plRMDYears", 0,
                    {{"Year", F::pftInteger}, {"Age", F::pftString}, {"RMDFactor", F::pftString},
                     {"BOYBalance", F::pftCurrency}, {"InterestEarned", F::pftCurrency}, {"RMD", F::pftCurrency},
                     {"EOYBalance", F::pftCurrency}, {"CompareDist", F::pftCurrency},
                     {"CompareBalance", F::pftCurrency}, {"Deposits", F::pftCurrency}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                if (aRecord < 0 || aRecord >= FRMDAct.YearCount())
                    return {};
                const TRMDYear& y = FRMDAct.GetYear(aRecord);
                const bool frac = FRMDConfig.ShowFactionalAges;
                if (SameField(aField, "Year"))
                    return FRMDConfig.YearType == rytSequential ? aRecord + 1 : static_cast<int>(y.Year);
                if (SameField(aField, "Age")) {
                    QString text = RMDAgeText(y.ClientAge, frac);
                    if (FRMDAct.HasBene())
                        text += QLatin1Char('/') + RMDAgeText(y.BeneAge, frac);
                    return text;
                }
                if (SameField(aField, "RMDFactor"))
                    return y.RMDFactor > 0 ? QVariant(TrimmedFactor(y.RMDFactor)) : QVariant();
                const auto money = [](Currency aValue, bool aNullWhenNone) {
                    return aNullWhenNone && aValue <= Currency() ? QVariant() : QVariant(aValue.ToDouble());
                };
                if (SameField(aField, "BOYBalance"))
                    return money(y.StdRMD.BOYValue, false);
                if (SameField(aField, "InterestEarned"))
                    return money(y.StdRMD.InterestEarned, false);
                if (SameField(aField, "EOYBalance"))
                    return money(y.StdRMD.EOYValue, false);
                if (SameField(aField, "RMD"))
                    return money(y.StdRMD.RMD, true);
                if (SameField(aField, "CompareDist"))
                    return money(y.CompareRMD.RMD, true);
                if (SameField(aField, "CompareBalance"))
                    return money(y.CompareRMD.EOYValue, false);
                if (SameField(aField, "Deposits"))
                    return money(y.Deposit, false);
                return {};
            }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plRMDQuickCalcs", 0,
                    {{"RecType", F::pftInteger}, {"Prompt", F::pftString}, {"Value1", F::pftString},
                     {"Value2", F::pftString}}),
            [this](int aRecord, const QString& aField) -> QVariant {
                if (aRecord < 0 || aRecord >= static_cast<int>(FQuickCalcs.size()))
                    return {};
                const TRMDSummaryRow& r = FQuickCalcs[static_cast<std::size_t>(aRecord)];
                if (SameField(aField, "RecType"))
                    return static_cast<int>(r.RecType);
                if (SameField(aField, "Prompt"))
                    return r.Prompt;
                if (SameField(aField, "Value1"))
                    return r.Value1;
                if (SameField(aField, "Value2"))
                    return r.Value2;
                return {};
            }));
    }
    PreparePrint();
    for (const auto& pipe : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(pipe));
}
