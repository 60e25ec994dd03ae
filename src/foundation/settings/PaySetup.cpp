#include "foundation/settings/PaySetup.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

const QString Paycheck = QStringLiteral("Paycheck");
const QString PayProj = QStringLiteral("PayProj");

constexpr TColor BuiltInPrimary = RGBColor(118, 188, 89);
constexpr TColor BuiltInPrimaryRoth = RGBColor(168, 219, 80);
constexpr TColor BuiltInSecondary = RGBColor(218, 241, 47);
constexpr TColor BuiltInSecondaryRoth = RGBColor(252, 229, 25);
constexpr TColor BuiltInGroupedDist = RGBColor(253, 203, 30);
constexpr TColor BuiltInOther[10] = {RGBColor(254, 173, 40), RGBColor(255, 148, 50), RGBColor(250, 104, 55),
    RGBColor(167, 13, 99), RGBColor(18, 190, 212), RGBColor(38, 22, 85), RGBColor(37, 25, 87),
    RGBColor(36, 77, 107), RGBColor(49, 85, 111), RGBColor(75, 116, 58)};
constexpr TColor DefaultCTWColor = RGBColor(36, 63, 143);
constexpr TColor DefaultHighlight = RGBColor(242, 102, 72);

std::function<TReportColorArrays()>& ReportColorSource()
{
    static std::function<TReportColorArrays()> source;
    return source;
}

// An ordinal key whose value outside [0, aHigh] gives aFallback.
template <class E>
E ReadOrdinal(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, E aDefault, E aFallback)
{
    const int v = aIF.ReadInteger(aSection, aKey, aDefault);
    return v >= 0 && v <= TEnumTraits<E>::High ? static_cast<E>(v) : aFallback;
}

template <class E>
E ReadOrdinal(const TMemIniFile& aIF, const QString& aKey, E aDefault)
{
    return ReadOrdinal(aIF, Paycheck, aKey, aDefault, static_cast<E>(0));
}

QStringList ReadNameList(const TMemIniFile& aIF, const QString& aKey, const QStringList& aBuiltIn)
{
    const QString stored = aIF.ReadString(Paycheck, aKey, QString());
    if (stored.isEmpty())
        return aBuiltIn;
    QString text;
    try {
        text = TextRoutines::URLDecodeText(stored);
    } catch (const EConvertError&) {
        return aBuiltIn;
    }
    QStringList names = text.split(QStringLiteral("\n"));
    for (QString& n : names)
        if (n.endsWith(QLatin1Char('\r')))
            n.chop(1);
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names.isEmpty() ? aBuiltIn : names;
}

void WriteNameList(TMemIniFile& aIF, const QString& aKey, const QStringList& aNames)
{
    QString text;
    for (const QString& n : aNames)
        text += n + QStringLiteral("\r\n");
    aIF.WriteString(Paycheck, aKey, TextRoutines::URLEncodeText(text));
}

int FundTypeIDByName(const QString& aName, int aFallbackID)
{
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    for (int i = 0; i < types.Count(); ++i)
        if (types.Items(i)->FundName().compare(aName, Qt::CaseInsensitive) == 0)
            return types.Items(i)->ID();
    return aFallbackID;
}

} // namespace

// Projection settings

void TPayProjSetup::SetReportColorArraysSource(std::function<TReportColorArrays()> aSource)
{
    ReportColorSource() = std::move(aSource);
}

void TPayProjSetup::AssignDefaultArrayColors()
{
    const TReportColorArrays arrays = ReportColorSource() ? ReportColorSource()() : TReportColorArrays();
    const QList<TColor>* chosen = nullptr;
    for (const QList<TColor>* a : {&arrays.Primary, &arrays.Secondary, &arrays.Contrast})
        if (!a->isEmpty()) {
            chosen = a;
            break;
        }
    ColorArrayLo = chosen ? chosen->first() : RGBColor(0, 0, 85);
    ColorArrayHi = chosen ? chosen->last() : RGBColor(0, 0, 255);
    HighlightOption = pphoPrimaryAct;
    HighlightColor = DefaultHighlight;
}

void TPayProjSetup::AssignDefaultCustomColors()
{
    FPrimaryClr = BuiltInPrimary;
    FPrimaryRothClr = BuiltInPrimaryRoth;
    FSecondaryClr = BuiltInSecondary;
    FSecondaryRothClr = BuiltInSecondaryRoth;
    FGroupedDistClr = BuiltInGroupedDist;
    FOtherActClrs = QList<TColor>(std::begin(BuiltInOther), std::end(BuiltInOther));
}

TColor TPayProjSetup::PrimaryClr() const { return UseDefaultCustomColors ? BuiltInPrimary : FPrimaryClr; }
TColor TPayProjSetup::PrimaryRothClr() const { return UseDefaultCustomColors ? BuiltInPrimaryRoth : FPrimaryRothClr; }
TColor TPayProjSetup::SecondaryClr() const { return UseDefaultCustomColors ? BuiltInSecondary : FSecondaryClr; }
TColor TPayProjSetup::SecondaryRothClr() const
{
    return UseDefaultCustomColors ? BuiltInSecondaryRoth : FSecondaryRothClr;
}
TColor TPayProjSetup::GroupedDistClr() const { return UseDefaultCustomColors ? BuiltInGroupedDist : FGroupedDistClr; }

int TPayProjSetup::OtherActCount() const
{
    return UseDefaultCustomColors ? 9 : static_cast<int>(FOtherActClrs.size());
}

void TPayProjSetup::SetOtherActCount(int aValue)
{
    FOtherActClrs.resize(std::clamp(aValue, 0, MaxOtherActColors));
}

TColor TPayProjSetup::GetOtherActClrs(int aIndex) const
{
    if (UseDefaultCustomColors)
        return aIndex >= 0 && aIndex < 10 ? BuiltInOther[aIndex] : 0;
    return aIndex >= 0 && aIndex < FOtherActClrs.size() ? FOtherActClrs.at(aIndex) : 0;
}

void TPayProjSetup::SetOtherActClrs(int aIndex, TColor aValue)
{
    if (aIndex >= 0 && aIndex < FOtherActClrs.size())
        FOtherActClrs[aIndex] = aValue;
}

TColor TPayProjSetup::CTWColor() const { return UseCustomCTWColor ? CTWCustomColor : DefaultCTWColor; }

void TPayProjSetup::LoadSettings(TMemIniFile& aIF)
{
    ShowProjRetireIncomePercent = aIF.ReadBool(Paycheck, QStringLiteral("ProjectRetirePercentOfIncome"), true);
    UseDefaultCustomColors = aIF.ReadBool(PayProj, QStringLiteral("UseDefaultCustomColors"), true);
    ColorMethod = ReadOrdinal(aIF, PayProj, QStringLiteral("ColorMethod"), ppcmArray, ppcmArray);
    AssignDefaultArrayColors();
    ColorArrayLo = aIF.ReadInteger(PayProj, QStringLiteral("ColorArrayLo"), ColorArrayLo);
    ColorArrayHi = aIF.ReadInteger(PayProj, QStringLiteral("ColorArrayHi"), ColorArrayHi);
    HighlightOption = ReadOrdinal(aIF, PayProj, QStringLiteral("HighlightOption"), pphoPrimaryAct, pphoNone);
    HighlightColor = aIF.ReadInteger(PayProj, QStringLiteral("ColorArrayHighlight"), DefaultHighlight);
    const int count = aIF.ReadInteger(PayProj, QStringLiteral("OtherActCount"), 0);
    if (count <= 0) {
        AssignDefaultCustomColors();
    } else {
        FPrimaryClr = aIF.ReadInteger(PayProj, QStringLiteral("PrimaryColor"), BuiltInPrimary);
        FPrimaryRothClr = aIF.ReadInteger(PayProj, QStringLiteral("PrimaryRothColor"), BuiltInPrimaryRoth);
        FSecondaryClr = aIF.ReadInteger(PayProj, QStringLiteral("SecondaryColor"), BuiltInSecondary);
        FSecondaryRothClr = aIF.ReadInteger(PayProj, QStringLiteral("SecondaryRothColor"), BuiltInSecondaryRoth);
        FGroupedDistClr = aIF.ReadInteger(PayProj, QStringLiteral("GroupedDistColor"), BuiltInGroupedDist);
        // A damaged count must not make a huge list.
        const int n = std::min(count, MaxOtherActColors);
        FOtherActClrs.clear();
        for (int i = 0; i < n; ++i)
            FOtherActClrs.append(aIF.ReadInteger(PayProj, QStringLiteral("OtherActClr%1").arg(i + 1), BuiltInOther[i % 10]));
    }
    UseCustomCTWColor = aIF.ReadBool(PayProj, QStringLiteral("UseCustomCTWColor"), false);
    CTWCustomColor = aIF.ReadInteger(PayProj, QStringLiteral("CTWCustomColor"), DefaultCTWColor);
}

void TPayProjSetup::SaveSettings(TMemIniFile& aIF) const
{
    aIF.WriteBool(Paycheck, QStringLiteral("ProjectRetirePercentOfIncome"), ShowProjRetireIncomePercent);
    aIF.WriteBool(PayProj, QStringLiteral("UseDefaultCustomColors"), UseDefaultCustomColors);
    aIF.WriteInteger(PayProj, QStringLiteral("ColorMethod"), ColorMethod);
    aIF.WriteInteger(PayProj, QStringLiteral("ColorArrayLo"), ColorArrayLo);
    aIF.WriteInteger(PayProj, QStringLiteral("ColorArrayHi"), ColorArrayHi);
    aIF.WriteInteger(PayProj, QStringLiteral("HighlightOption"), HighlightOption);
    aIF.WriteInteger(PayProj, QStringLiteral("ColorArrayHighlight"), HighlightColor);
    aIF.WriteInteger(PayProj, QStringLiteral("OtherActCount"), static_cast<int>(FOtherActClrs.size()));
    aIF.WriteInteger(PayProj, QStringLiteral("PrimaryColor"), FPrimaryClr);
    aIF.WriteInteger(PayProj, QStringLiteral("PrimaryRothColor"), FPrimaryRothClr);
    aIF.WriteInteger(PayProj, QStringLiteral("SecondaryColor"), FSecondaryClr);
    aIF.WriteInteger(PayProj, QStringLiteral("SecondaryRothColor"), FSecondaryRothClr);
    aIF.WriteInteger(PayProj, QStringLiteral("GroupedDistColor"), FGroupedDistClr);
    for (int i = 0; i < FOtherActClrs.size(); ++i)
        aIF.WriteInteger(PayProj, QStringLiteral("OtherActClr%1").arg(i + 1), FOtherActClrs.at(i));
    aIF.WriteBool(PayProj, QStringLiteral("UseCustomCTWColor"), UseCustomCTWColor);
    aIF.WriteInteger(PayProj, QStringLiteral("CTWCustomColor"), CTWCustomColor);
}

// Paycheck settings

TPaySetup::TPaySetup(TMemIniFile* aINIFile)
    : TBaseConfig(aINIFile), FDefault125Items(BuiltIn125Items()), FDefaultAfterTaxItems(BuiltInAfterTaxItems()),
      FProjection(std::make_unique<TPayProjSetup>())
{
    FProjection->AssignDefaultCustomColors();
}

TPaySetup::~TPaySetup() = default;

QStringList TPaySetup::BuiltIn125Items()
{
    return {QStringLiteral("Major Medical"), QStringLiteral("Dental"), QStringLiteral("Orthodontia"),
        QStringLiteral("Vision"), QStringLiteral("Long Term Disability"), QStringLiteral("Cancer Insurance"),
        QStringLiteral("Term Life Insurance"), QStringLiteral("Deductible/Co-Pays"), QStringLiteral("Child Care"),
        QStringLiteral("Other")};
}

QStringList TPaySetup::BuiltInAfterTaxItems()
{
    return {QStringLiteral("After-Tax Retirement"), QStringLiteral("Union Dues"), QStringLiteral("Credit Union"),
        QStringLiteral("Major Medical"), QStringLiteral("Dental"), QStringLiteral("Orthodontia"),
        QStringLiteral("Vision"), QStringLiteral("Long Term Disability"), QStringLiteral("Cancer Insurance"),
        QStringLiteral("Term Life Insurance"), QStringLiteral("Deductibles/Co-Pays"), QStringLiteral("Child Care"),
        QStringLiteral("Other Deduction(s)")};
}

void TPaySetup::LoadSettings(TMemIniFile& aINIFile)
{
    try {
        const TMemIniFile& f = aINIFile;
        const int countDefault = f.SectionExists(Paycheck) ? 3 : 1;
        InitialCheckCount = f.ReadInteger(Paycheck, QStringLiteral("InitialCheckCount"), countDefault);
        if (InitialCheckCount < 1 || InitialCheckCount > 3)
            InitialCheckCount = countDefault;
        if (f.ValueExists(Paycheck, QStringLiteral("TSAType")))
            FTSA1TypeID = FundTypeIDByName(f.ReadString(Paycheck, QStringLiteral("TSAType"), QStringLiteral("TSA")),
                T403bFund::Class()->ID());
        if (f.ValueExists(Paycheck, QStringLiteral("TSAType2")))
            FTSA2TypeID = FundTypeIDByName(f.ReadString(Paycheck, QStringLiteral("TSAType2"), QStringLiteral("TSA2")),
                T457Fund::Class()->ID());
        PaycheckShowState1040 = false;
        GraphType = ReadOrdinal(f, QStringLiteral("PayGraphType"), pctPie);
        TaxDisplayMethod = ReadOrdinal(f, QStringLiteral("TaxDisplayMethod"), ptdmDetails);
        PayProjShowing = ReadOrdinal(f, QStringLiteral("PayProjDetails"), ppsDetails);
        PayProjGridLayout = ReadOrdinal(f, QStringLiteral("PayProjGridLayout"), ppglVert);
        PayProjShowAsOneChart = f.ReadBool(Paycheck, QStringLiteral("PayProjOneChart1"), true);
        PayProjGroupAddSavings = f.ReadBool(Paycheck, QStringLiteral("PayProjGroupAddSavings"), true);
        PayProjGroupDistYears = f.ReadBool(Paycheck, QStringLiteral("PayProjGroupDistYears"), true);
        PayProjAccumChartHorzAxisTitle = ReadOrdinal(f, QStringLiteral("PayProjHorzAxisType"), ppchattYear);
        PaycheckReportWithholding = ReadOrdinal(f, QStringLiteral("PaycheckReportWithholding"), prwCopyUI);
        ERContribInReports = ReadOrdinal(f, QStringLiteral("ERContribInReports"), pecrdAlways);
        ShowQuickGapOnRightInreport = f.ReadBool(Paycheck, QStringLiteral("ShowQuickGapOnRightInReport"), false);
        PrintItemizeSec125 = f.ReadBool(Paycheck, QStringLiteral("PrintItemizeSec125"), false);
        PrintItemizeAfterTax = f.ReadBool(Paycheck, QStringLiteral("PrintItemizeAfterTax"), false);
        PrintShowItemizationTotal = f.ReadBool(Paycheck, QStringLiteral("PrintShowItemizationTotal"), true);
        GroupPieSlice = f.ReadBool(Paycheck, QStringLiteral("GroupPieSlices"), false);
        GroupPieSlicePercent = f.ReadInteger(Paycheck, QStringLiteral("GroupPieSlicePercent"), 5);
        HighlightStateTaxes = f.ReadBool(Paycheck, QStringLiteral("HighlightStateTaxes"), false);
        InitialCalc = ReadOrdinal(f, QStringLiteral("InitialCalc"), pp1MaxContrib);
        BandEditors = f.ReadBool(Paycheck, QStringLiteral("BandEditors"), false);
        CostToWaitDisplay = ReadOrdinal(f, QStringLiteral("CostToWait"), ctwddActValueChangeDollar);
        Initial1040Ill = ReadOrdinal(f, Paycheck, QStringLiteral("Init1040Ill"), tfiiWholeYear, tfiiWholeYear);
        ShowFedBrackets = f.ReadBool(Paycheck, QStringLiteral("ShowFedBrackets"), true);
        ShowFed1040TopBracketAnalysis = f.ReadBool(Paycheck, QStringLiteral("ShowFedSummary"), true);
        ShowFedBracketTotals = f.ReadBool(Paycheck, QStringLiteral("ShowFedBracketTotals"), true);
        FedShowAnnualContrib = f.ReadBool(Paycheck, QStringLiteral("FedShowAnnualContrib"), true);
        FICAMedicareMethod =
            ReadOrdinal(f, Paycheck, QStringLiteral("FICAMedicareValue"), fmvShowSeparately, fmvShowSeparately);
        PayPieHighlightItem = ReadOrdinal(f, QStringLiteral("ChartHighlight"), pchiTaxes);
        FedPre2020W4Option = ReadOrdinal(f, QStringLiteral("FedPre2020W4"), pfpwPrompt);
        FDefault125Items = ReadNameList(f, QStringLiteral("Default125Items"), BuiltIn125Items());
        FDefaultAfterTaxItems = ReadNameList(f, QStringLiteral("DefaultAfterTaxItems"), BuiltInAfterTaxItems());
        ItemizeReportValues = f.ReadBool(Paycheck, QStringLiteral("ItemizeReportValues"), false);
        ReportVertSpacing = ReadOrdinal(f, QStringLiteral("ReportVertSpacing"), prvsNormal);
        Fed1040PrintData = f.ReadBool(Paycheck, QStringLiteral("Print1040Data"), true);
        Fed1040PrintOverview = f.ReadBool(Paycheck, QStringLiteral("Print1040Overview"), true);
        Fed1040PrintBrackets = f.ReadBool(Paycheck, QStringLiteral("Print1040Brackets"), true);
        FProjection->LoadSettings(aINIFile);
        ReportBoldValues = ReadOrdinal(f, QStringLiteral("ReportBoldValues"), pbvCalcs);
        CTWBalanceChart = ReadOrdinal(f, QStringLiteral("CTWBalanceChart"), ctwbcChangeInBalnce);
        CTWIncomeChart = ReadOrdinal(f, QStringLiteral("CTWIncomeChart"), ctwicChangeInIncome);
        FedWithholdChage = ReadOrdinal(f, QStringLiteral("FedWithholdChange"), pfwcPreTax);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TPaySetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TPaySetup::SaveSettings(TMemIniFile& aINIFile)
{
    TMemIniFile& f = aINIFile;
    f.WriteInteger(Paycheck, QStringLiteral("InitialCheckCount"), InitialCheckCount);
    f.WriteBool(Paycheck, QStringLiteral("Show State 1040"), PaycheckShowState1040);
    f.WriteInteger(Paycheck, QStringLiteral("PayGraphType"), GraphType);
    f.WriteInteger(Paycheck, QStringLiteral("TaxDisplayMethod"), TaxDisplayMethod);
    f.WriteInteger(Paycheck, QStringLiteral("PayProjDetails"), PayProjShowing);
    f.WriteInteger(Paycheck, QStringLiteral("PayProjGridLayout"), PayProjGridLayout);
    f.WriteBool(Paycheck, QStringLiteral("PayProjOneChart1"), PayProjShowAsOneChart);
    f.WriteBool(Paycheck, QStringLiteral("PayProjGroupAddSavings"), PayProjGroupAddSavings);
    f.WriteBool(Paycheck, QStringLiteral("PayProjGroupDistYears"), PayProjGroupDistYears);
    f.WriteInteger(Paycheck, QStringLiteral("PayProjHorzAxisType"), PayProjAccumChartHorzAxisTitle);
    f.WriteInteger(Paycheck, QStringLiteral("PaycheckReportWithholding"), PaycheckReportWithholding);
    f.WriteInteger(Paycheck, QStringLiteral("ERContribInReports"), ERContribInReports);
    f.WriteBool(Paycheck, QStringLiteral("ShowQuickGapOnRightInReport"), ShowQuickGapOnRightInreport);
    f.WriteBool(Paycheck, QStringLiteral("PrintItemizeSec125"), PrintItemizeSec125);
    f.WriteBool(Paycheck, QStringLiteral("PrintItemizeAfterTax"), PrintItemizeAfterTax);
    f.WriteBool(Paycheck, QStringLiteral("PrintShowItemizationTotal"), PrintShowItemizationTotal);
    f.WriteBool(Paycheck, QStringLiteral("GroupPieSlices"), GroupPieSlice);
    f.WriteInteger(Paycheck, QStringLiteral("GroupPieSlicePercent"), GroupPieSlicePercent);
    f.WriteBool(Paycheck, QStringLiteral("HighlightStateTaxes"), HighlightStateTaxes);
    f.WriteInteger(Paycheck, QStringLiteral("InitialCalc"), InitialCalc);
    f.WriteBool(Paycheck, QStringLiteral("BandEditors"), BandEditors);
    f.WriteInteger(Paycheck, QStringLiteral("CostToWait"), CostToWaitDisplay);
    f.WriteInteger(Paycheck, QStringLiteral("Init1040Ill"), Initial1040Ill);
    f.WriteBool(Paycheck, QStringLiteral("ShowFedBrackets"), ShowFedBrackets);
    f.WriteBool(Paycheck, QStringLiteral("ShowFedSummary"), ShowFed1040TopBracketAnalysis);
    f.WriteBool(Paycheck, QStringLiteral("ShowFedBracketTotals"), ShowFedBracketTotals);
    f.WriteBool(Paycheck, QStringLiteral("FedShowAnnualContrib"), FedShowAnnualContrib);
    f.WriteInteger(Paycheck, QStringLiteral("FICAMedicareValue"), FICAMedicareMethod);
    f.WriteInteger(Paycheck, QStringLiteral("ChartHighlight"), PayPieHighlightItem);
    f.WriteInteger(Paycheck, QStringLiteral("FedPre2020W4"), FedPre2020W4Option);
    WriteNameList(f, QStringLiteral("Default125Items"), FDefault125Items);
    WriteNameList(f, QStringLiteral("DefaultAfterTaxItems"), FDefaultAfterTaxItems);
    f.WriteBool(Paycheck, QStringLiteral("ItemizeReportValues"), ItemizeReportValues);
    f.WriteInteger(Paycheck, QStringLiteral("ReportVertSpacing"), ReportVertSpacing);
    f.WriteBool(Paycheck, QStringLiteral("Print1040Data"), Fed1040PrintData);
    f.WriteBool(Paycheck, QStringLiteral("Print1040Overview"), Fed1040PrintOverview);
    f.WriteBool(Paycheck, QStringLiteral("Print1040Brackets"), Fed1040PrintBrackets);
    f.WriteInteger(Paycheck, QStringLiteral("ReportBoldValues"), ReportBoldValues);
    f.WriteInteger(Paycheck, QStringLiteral("CTWBalanceChart"), CTWBalanceChart);
    f.WriteInteger(Paycheck, QStringLiteral("CTWIncomeChart"), CTWIncomeChart);
    f.WriteInteger(Paycheck, QStringLiteral("FedWithholdChange"), FedWithholdChage);
    FProjection->SaveSettings(f);
}
