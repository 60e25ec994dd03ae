#include "reports/pensionmax/PensionMaxConfig.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"

namespace {

const QString ChartSection = QStringLiteral("PM_CashFlowChart");
const QString MainSection = QStringLiteral("PensionMax");
const QString ColorSection = QStringLiteral("PM_ChartColor");
const QString ReportSection = QStringLiteral("PensionMax_Report");
const QString DisclaimerSection = QStringLiteral("Pension_Max_Custom_Disclaimer");
const QString DefaultHeader = QStringLiteral("Disclaimer");

constexpr int DefaultReportPMaxColor = 8819000;
constexpr int DefaultReportPensionColor = 4887432;
constexpr double DefaultBottomOffsetHeader = 0.1;
constexpr double DefaultBottomOffsetBody = 0.25;

constexpr int RGBColor(int aRed, int aGreen, int aBlue)
{
    return aRed | (aGreen << 8) | (aBlue << 16);
}

// Report fonts a Linux desktop has: DejaVu in the sizes and colours of the layout.
const TZARQReportFontInfo FontInfos[7] = {
    {QStringLiteral("Font_Header"), QStringLiteral("DejaVu Sans"), 18, RGBColor(7, 104, 160), true},
    {QStringLiteral("Font_Subheader"), QStringLiteral("DejaVu Sans"), 14, RGBColor(73, 147, 135), true},
    {QStringLiteral("Font_Body"), QStringLiteral("DejaVu Sans"), 11, 0, false},
    {QStringLiteral("Font_Notation"), QStringLiteral("DejaVu Sans"), 9, 0, false},
    {QStringLiteral("Font_GridHeader"), QStringLiteral("DejaVu Sans"), 9, RGBColor(7, 104, 160), true},
    {QStringLiteral("Font_Grid"), QStringLiteral("DejaVu Sans"), 9, 0, false},
    {QStringLiteral("Font_Footer"), QStringLiteral("DejaVu Sans"), 8, RGBColor(128, 128, 128), false},
};

template <class E>
E ReadChoice(const TMemIniFile& aIF, const QString& aSection, const char* aKey, int aDefault, int aHigh)
{
    const int value = aIF.ReadInteger(aSection, QString::fromLatin1(aKey), aDefault);
    return static_cast<E>(value >= 0 && value <= aHigh ? value : 0);
}

struct TColorKey
{
    const char* Key;
    int TPMChartColors::* Field;
    int Default;
};
const TColorKey ColorKeys[] = {
    {"CostOfOptionPirmary", &TPMChartColors::CostOfOptionPirmary, 13343875},
    {"CostOfOptionAltOption", &TPMChartColors::CostOfOptionAltOption, 31191},
    {"CashFlowPensionPreTax", &TPMChartColors::CashFlowPensionPreTax, 10708548},
    {"CashFlowPensionAfterTax", &TPMChartColors::CashFlowPensionAfterTax, 13343875},
    {"CashFlowAnnuityPreTax", &TPMChartColors::CashFlowAnnuityPreTax, 21930},
    {"CashFlowAnnuityAfterTax", &TPMChartColors::CashFlowAnnuityAfterTax, 31191},
    {"CashFlowSideFundDepositWithdrawal", &TPMChartColors::CashFlowSideFundWithdrawalDeposit, 11141205},
    {"CashFlowAccumDifference", &TPMChartColors::CashFlowAccumDifference, 25600},
    {"CostOfOptionAccumDiff", &TPMChartColors::CostOfOptionAccumDiff, 25600},
    {"CashFlowSideFundBalance", &TPMChartColors::CashFlowSideFundBalance, 43520},
};

struct TSeriesKey
{
    const char* Key;
    bool TPensionMaxConfig::* Field;
    bool Default;
};
const TSeriesKey SeriesKeys[] = {
    {"ViewPensionPreTax", &TPensionMaxConfig::ChartSeriesPensionPreTax, false},
    {"ViewPensionAfterTax", &TPensionMaxConfig::ChartSeriesPensionAfterTax, true},
    {"ViewAnnuityPreTax", &TPensionMaxConfig::ChartSeriesAnnuityPreTax, false},
    {"ViewAnnuityAfterTax", &TPensionMaxConfig::ChartSeriesAnnuityAfterTax, true},
    {"ViewSideFundDepositWithdrawal", &TPensionMaxConfig::ChartSeriesSideFundWithdrawalDeposit, false},
    {"ViewAccumAfterTaxDiff", &TPensionMaxConfig::ChartSeriesAccumAfterTaxDiff, true},
    {"ViewSideFundBalance", &TPensionMaxConfig::ChartSeriesSideFundBalance, true},
};

} // namespace

QString PMaxDefaultDisclaimer()
{
    return QStringLiteral(
        "When retiring, important decisions must be made concerning pension benefits. Once made, in most cases the "
        "decisions cannot be revoked. The decisions can dramatically affect your income and standard of living for "
        "the rest of your life.\r\n\r\n"
        "Every effort has been made to assure the greatest accuracy in your retirement projections. However, the "
        "contents of this study are only estimates of future benefits. These are only approximations only. They "
        "should not be relied upon and are subject to change. Actual values may differ significantly, including "
        "calculated values and cost-of-living adjustments during retirement. You should consult your tax, legal, "
        "and/or retirement system advisor(s). Benefits available from Social Security are not discussed in this "
        "analysis.\r\n\r\n"
        "Illustrated taxation is for illustrative purposes; actual taxation will most likely be different from this "
        "illustration. Future changes in taxation and tax law may affect this illustration and are not considered in "
        "this analysis.\r\n\r\n"
        "Many assumptions are made in this illustration, including but not limited to, rate of returns, tax rates, "
        "projected inflation, income from the pension plan, annuity rates, and life expectancy. Changes in these "
        "assumptions will affect the actual results.");
}

void TPMChartColors::AssignDefaultColors()
{
    for (const TColorKey& k : ColorKeys)
        this->*k.Field = k.Default;
}

void TPMChartColors::LoadSettings(const TMemIniFile& aIF)
{
    for (const TColorKey& k : ColorKeys)
        this->*k.Field = aIF.ReadInteger(ColorSection, QString::fromLatin1(k.Key), k.Default);
}

void TPMChartColors::SaveSettings(TMemIniFile& aIF) const
{
    for (const TColorKey& k : ColorKeys)
        aIF.WriteInteger(ColorSection, QString::fromLatin1(k.Key), this->*k.Field);
}

TPensionMaxConfig::TPensionMaxConfig(TMemIniFile* aINIFile) : TBaseConfig(aINIFile)
{
    for (size_t i = 0; i < FFonts.size(); ++i) {
        FFonts[i] = std::make_unique<TZARQReportFont>(ReportSection, FontInfos[i]);
        FFonts[i]->Name = FontInfos[i].Name;
        FFonts[i]->Size = FontInfos[i].Size;
        FFonts[i]->Color = FontInfos[i].Color;
        FFonts[i]->Bold = FontInfos[i].Bold;
    }
    ReportPensionColor = DefaultReportPensionColor;
    ReportPMaxColor = DefaultReportPMaxColor;
    BottomOffsetBody = DefaultBottomOffsetBody;
    BottomOffsetHeader = DefaultBottomOffsetHeader;
    CustomDisclaimerHeader = DefaultHeader;
    CustomDisclaimer = PMaxDefaultDisclaimer();
}

TPensionMaxConfig::~TPensionMaxConfig() = default;

void TPensionMaxConfig::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    CashFlowChartBottomAxis = ReadChoice<TPenMaxChartBottomAxis>(aINIFile, ChartSection, "BottomAxisTypeID", 0, 2);
    ChartCashFlowIncomeType1 = ReadChoice<TPenMaxCashFlowIncomeType>(aINIFile, ChartSection, "LeftAxisTypeID", 0, 1);
    for (const TSeriesKey& k : SeriesKeys)
        this->*k.Field = aINIFile.ReadBool(ChartSection, QString::fromLatin1(k.Key), k.Default);
    GridCashFlowIncomeType =
        ReadChoice<TPenMaxCashFlowIncomeType>(aINIFile, MainSection, "GridCashFlowIncomeType", 1, 1);
    AlwaysAllowPensionMaxReports = aINIFile.ReadBool(MainSection, QStringLiteral("AlwaysAllowPensionMaxReports"), false);
    PensionMaxName = ReadChoice<TPensionMaxName>(aINIFile, MainSection, "PensionMaxName", 0, 1);
    ReserveFundName = ReadChoice<TPMaxReserveFundName>(aINIFile, MainSection, "SideFundName", 0, 1);
    FChartColors.LoadSettings(aINIFile);
    ReportPMaxColor = aINIFile.ReadInteger(ReportSection, QStringLiteral("ReportPMaxColor"), DefaultReportPMaxColor);
    ReportPensionColor =
        aINIFile.ReadInteger(ReportSection, QStringLiteral("ReportPensionColor"), DefaultReportPensionColor);
    BottomOffsetHeader =
        aINIFile.ReadFloat(ReportSection, QStringLiteral("BottomOffsetHeader"), DefaultBottomOffsetHeader);
    BottomOffsetBody = aINIFile.ReadFloat(ReportSection, QStringLiteral("BottomOffsetBody"), DefaultBottomOffsetBody);
    for (const auto& font : FFonts)
        font->LoadFromINIFile(aINIFile);
    UseCustomDisclaimer = aINIFile.ReadBool(DisclaimerSection, QStringLiteral("UseCustomDisclaimer"), false);
    CustomDisclaimerHeader = TextRoutines::URLDecodeText(
        aINIFile.ReadString(DisclaimerSection, QStringLiteral("CustomDisclaimerHeader"), TextRoutines::URLEncodeText(DefaultHeader)));
    CustomDisclaimer = TextRoutines::URLDecodeText(aINIFile.ReadString(DisclaimerSection, QStringLiteral("CustomDisclaimer"),
                                                         TextRoutines::URLEncodeText(PMaxDefaultDisclaimer())));
}

void TPensionMaxConfig::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteInteger(ChartSection, QStringLiteral("BottomAxisTypeID"), CashFlowChartBottomAxis);
    aINIFile.WriteInteger(ChartSection, QStringLiteral("LeftAxisTypeID"), ChartCashFlowIncomeType1);
    for (const TSeriesKey& k : SeriesKeys)
        aINIFile.WriteBool(ChartSection, QString::fromLatin1(k.Key), this->*k.Field);
    aINIFile.WriteInteger(MainSection, QStringLiteral("GridCashFlowIncomeType"), GridCashFlowIncomeType);
    FChartColors.SaveSettings(aINIFile);
    aINIFile.WriteBool(MainSection, QStringLiteral("AlwaysAllowPensionMaxReports"), AlwaysAllowPensionMaxReports);
    aINIFile.WriteInteger(MainSection, QStringLiteral("PensionMaxName"), PensionMaxName);
    aINIFile.WriteInteger(MainSection, QStringLiteral("SideFundName"), ReserveFundName);

    aINIFile.EraseSection(ReportSection);
    for (const auto& font : FFonts)
        font->SaveToINIFile(aINIFile);
    if (ReportPMaxColor != DefaultReportPMaxColor)
        aINIFile.WriteInteger(ReportSection, QStringLiteral("ReportPMaxColor"), ReportPMaxColor);
    if (ReportPensionColor != DefaultReportPensionColor)
        aINIFile.WriteInteger(ReportSection, QStringLiteral("ReportPensionColor"), ReportPensionColor);
    if (FloatDiffers(BottomOffsetHeader, DefaultBottomOffsetHeader))
        aINIFile.WriteFloat(ReportSection, QStringLiteral("BottomOffsetHeader"), BottomOffsetHeader);
    if (FloatDiffers(BottomOffsetBody, DefaultBottomOffsetBody))
        aINIFile.WriteFloat(ReportSection, QStringLiteral("BottomOffsetBody"), BottomOffsetBody);

    aINIFile.EraseSection(DisclaimerSection);
    if (UseCustomDisclaimer)
        aINIFile.WriteBool(DisclaimerSection, QStringLiteral("UseCustomDisclaimer"), true);
    if (CustomDisclaimerHeader.compare(DefaultHeader, Qt::CaseInsensitive) != 0)
        aINIFile.WriteString(DisclaimerSection, QStringLiteral("CustomDisclaimerHeader"),
                             TextRoutines::URLEncodeText(CustomDisclaimerHeader));
    if (CustomDisclaimer.compare(PMaxDefaultDisclaimer(), Qt::CaseInsensitive) != 0)
        aINIFile.WriteString(DisclaimerSection, QStringLiteral("CustomDisclaimer"), TextRoutines::URLEncodeText(CustomDisclaimer));
}

void RegisterPensionMaxConfig()
{
    ReplaceConfigClass(QStringLiteral("PensionMax"), ConfigClassOf<TPensionMaxConfig>());
}

TPensionMaxConfig& PensionMaxConfig()
{
    return Config().Get<TPensionMaxConfig>(QStringLiteral("PensionMax"));
}
