#include "calculators/socialsecurity/SSReporting.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/socialsecurity/SSBaseForm.h"
#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSFormat.h"
#include "calculators/socialsecurity/SSReportTexts.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/socialsecurity/SocialSecurityConsts.h"
#include "platform/report/ReportGenerator.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "calculators/socialsecurity/SSCalc.h"
#include "model/socialsecurity/SSDescriptions.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include "foundation/routines/DateRoutines.h"

#include <QDate>
#include <QPainter>
#include <QPicture>
#include <QLocale>

#include <cmath>
#include <optional>

TdmSSReporting::TdmSSReporting(const TBaseSSForms& aPages, TSSCalcsAsync& aCalcs, TSocialSecurityData& aData)
    : FPages(aPages), FCalcs(aCalcs), FData(aData)
{
}

TdmSSReporting::~TdmSSReporting() = default;

int TdmSSReporting::ScenarioCount() const { return static_cast<int>(FScenarios.size()); }

const TSSScenario& TdmSSReporting::Scenario(int aIndex) const { return *FScenarios.at(static_cast<std::size_t>(aIndex)); }

void TdmSSReporting::PreparePrint()
{
    FScenarios.clear();
    FHighest.reset();
    TSSScenarios& saved = FCalcs.SavedScenarios();
    for (int i = 0; i < saved.Count(); ++i)
        FScenarios.push_back(&saved.Items(i));
    const TSetupSocialSecurity& s = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
    const TSSGenScenarios& generated = FCalcs.GeneratedScenarios();
    if (s.AlwaysReportHighIncome && generated.HighestIncome() && !saved.FindMatching(*generated.HighestIncome())) {
        FHighest = FCalcs.NewScenario(0, 0);
        FHighest->Assign(*generated.HighestIncome());
        switch (generated.CompareIncomeMethod()) {
        case sscaNone: FHighest->TagName = QStringLiteral("Highest Lifetime Income"); break;
        case sscaTimeValueMoney: FHighest->TagName = QStringLiteral("Highest Present Value"); break;
        case sscaLumpSumInvestment: FHighest->TagName = QStringLiteral("Highest Lump-Sum Investment"); break;
        }
        // An id no stored scenario has, so the printed one never collides.
        int id = 1;
        while (saved.ByID(id))
            ++id;
        FHighest->ID = id;
        FScenarios.insert(FScenarios.begin(), FHighest.get());
    }
    FScenarioDescrip.clear();
    FActionDescrips.clear();
    for (int i = 0; i < ScenarioCount(); ++i) {
        const TSSScenario& sc = *FScenarios[static_cast<std::size_t>(i)];
        if (sc.HasSpouse())
            FScenarioDescrip << QStringLiteral("The client's Social Security income starts at %1  The spouse's income starts at %2")
                                    .arg(PersonStartText(sc, csClient), PersonStartText(sc, csSpouse));
        else
            FScenarioDescrip << QStringLiteral("Social Security income starts at %1").arg(PersonStartText(sc, csClient));
        AddActionSteps(i, sc, csClient);
        if (sc.HasSpouse())
            AddActionSteps(i, sc, csSpouse);
    }
    UpdateCounts();
}

QString TdmSSReporting::PersonStartText(const TSSScenario& aScenario, TClientSpouse aCS) const
{
    const TSSPersonScenario& p = aScenario.GetPerson(aCS);
    QString age;
    // The claim's own age, as its step says: SSA's count of months, not the
    // calendar age on the first of the claim's month.
    if (p.Actions().Count() > 0)
        age = TSSDescriptionCSSeparate::GetAgeDescription(p.Actions().Items(0).Years, p.Actions().Items(0).Months);
    const TDateTime start = p.IncomeStartDate();
    const QString month = start > 0 ? QLocale(QLocale::English).toString(QDate(DateTime::YearOf(start), DateTime::MonthOf(start), 1),
                                                                         QStringLiteral("MMMM, yyyy"))
                                    : QString();
    QString suffix;
    switch (FData.CalcAnalysis) {
    case sscaTimeValueMoney: suffix = QStringLiteral(" (cash equivalent of %1)").arg(SSFormat::Money0m(p.TimeValueOfMoney)); break;
    case sscaLumpSumInvestment: suffix = QStringLiteral(" (cash investment of %1)").arg(SSFormat::Money0m(p.TimeValueOfMoney)); break;
    case sscaNone: break;
    }
    const QString total = SSFormat::Money0m(p.TotalIncome());
    // The two persons' sentences differ in one word ("for" / "with").
    return QStringLiteral("age %1 (%2) %3 a total distribution of %4%5.")
        .arg(age, month, aCS == csClient ? QStringLiteral("for") : QStringLiteral("with"), total, suffix);
}

void TdmSSReporting::AddActionSteps(int aIndex, const TSSScenario& aScenario, TClientSpouse aCS)
{
    const std::size_t first = FActionDescrips.size();
    int n = 0;
    const TSSActions& actions = aScenario.GetPerson(aCS).Actions();
    for (int i = 0; i < actions.Count(); ++i) {
        const QString text = TSSDescriptionCSSeparate::GetActionDescription(actions.Items(i)).trimmed();
        if (text.isEmpty())
            continue;
        FActionDescrips.push_back({aIndex, aCS, ++n, text, false});
    }
    for (std::size_t i = first; i < FActionDescrips.size(); ++i)
        FActionDescrips[i].OnlyOneInGroup = n < 2;
}


void TdmSSReporting::AddRow(TRecType aType, const QString& aPrompt, const QString& aData1, const QString& aData2)
{
    FReportData.push_back({aType, aPrompt, aData1, aData2});
}

void TdmSSReporting::AddPersonRow(const QString& aPrompt, const std::function<QString(TClientSpouse)>& aValue)
{
    AddPersonRow(aPrompt, wBoth, aValue);
}

void TdmSSReporting::AddPersonRow(const QString& aPrompt, TWhich aWhich, const std::function<QString(TClientSpouse)>& aValue)
{
    if (aWhich == wSpouse)
        AddRow(rtPrompt, aPrompt, aValue(csSpouse));
    else
        AddRow(rtPrompt, aPrompt, aValue(csClient), aWhich == wBoth && FData.IncludeSpouse() ? aValue(csSpouse) : QString());
}

namespace {

QString SSBenefitMethodName(TSSBenefitMethod aMethod)
{
    static const char* const names[] = {"Projected Benefit", "Historical Income", "Currently Receiving Benefits", "No Benefit"};
    return QString::fromLatin1(names[std::clamp(int(aMethod), 0, 3)]);
}

QString SSCOLAMethodName(TSSCOLAMethod aMethod)
{
    static const char* const names[] = {"10 Year Average", "20 Year Average", "30 Year Average", "No Inflation", "Custom"};
    return QString::fromLatin1(names[std::clamp(int(aMethod), 0, 4)]);
}

QString SSHighestMethodName(TSSCompareIncomeMethod aMethod)
{
    switch (aMethod) {
    case sscaTimeValueMoney: return QStringLiteral("Highest Present Value");
    case sscaLumpSumInvestment: return QStringLiteral("Highest Lump-Sum Investment");
    case sscaNone: break;
    }
    return QStringLiteral("Highest Lifetime Income");
}

QString SSFootnoteText(TSSHistoricalIncomeNote aNote)
{
    switch (aNote) {
    case sshinHighEarnings: return QString(QChar(0x2020));
    case sshinHisoricalIncome: return QString(QChar(0x2021));
    case sshinLowEarnings: return QStringLiteral("*");
    case sshinNone: break;
    }
    return {};
}

} // namespace

QString TdmSSReporting::HighestScenarioReportName() const
{
    QString method = QStringLiteral("Total Cash Flow");
    switch (FCalcs.GeneratedScenarios().CompareIncomeMethod()) {
    case sscaTimeValueMoney: method = QStringLiteral("Present Value"); break;
    case sscaLumpSumInvestment: method = QStringLiteral("Lump Sum Investment"); break;
    case sscaNone: break;
    }
    return QStringLiteral("Highest %1 Scenario").arg(method);
}

QString TdmSSReporting::FRAText(TClientSpouse aCS) const
{
    return SSFormat::ShortYearsMonths(FData.GetPerson(aCS).FRA() + 0.005);
}

void TdmSSReporting::AddBenefitMethodData(TWhich aWhich)
{
    const TClientSpouse cs = aWhich == wSpouse ? csSpouse : csClient;
    const TSSPerson& p = FData.GetPerson(cs);
    if (aWhich != wBoth)
        AddRow(rtSubHeader, p.FirstName() + QStringLiteral("'s Social Security Benefit Projection Method"));
    AddPersonRow(QStringLiteral("Social Security Benefit Method"), aWhich,
                 [this](TClientSpouse c) { return SSBenefitMethodName(FData.GetPerson(c).BenefitMethod()); });
    const bool gpo = FData.Client().Pension().SubjectToGPO() || (FData.IncludeSpouse() && FData.Spouse().Pension().SubjectToGPO());
    if (gpo)
        AddPersonRow(QStringLiteral("Subject to GPO"), aWhich, [this](TClientSpouse c) {
            return FData.GetPerson(c).Pension().SubjectToGPO() ? QStringLiteral("Yes") : QStringLiteral("No");
        });
    switch (p.BenefitMethod()) {
    case ssbmProjectedValue:
        AddPersonRow(QStringLiteral("Projected Benefit at FRA"), aWhich,
                     [this](TClientSpouse c) { return SSFormat::Money0m(FData.GetPerson(c).PIA().ToDouble()); });
        break;
    case ssbmHistoricalIncome: AddHistoricalIncomeRows(static_cast<int>(FReportData.size()) - 1, cs); break;
    case ssbmMonthlyIncome:
        AddPersonRow(QStringLiteral("Current Benefit"), aWhich,
                     [this](TClientSpouse c) { return SSFormat::Money0m(FData.GetPerson(c).CurrentBenefit().ToDouble()); });
        break;
    case ssbmNone: break;
    }
}

void TdmSSReporting::AddHistoricalIncomeRows(int aParent, TClientSpouse aCS)
{
    const TSSPerson& p = FData.GetPerson(aCS);
    if (p.BenefitMethod() != ssbmHistoricalIncome)
        return;
    FHistoricalBuilt = true;
    const int first = p.Earnings().StartYear();
    const int last = p.Earnings().EndYear();
    if (last < first)
        return;
    // Substantial earnings only matter while the provision could reduce a benefit of this person.
    const bool wep = p.SubjectToWEP() && SocialSecurityConsts::WEPGPOApplyAt(p.EarliestStartDate());
    const int n = (last - first + 5) / 5;
    const std::size_t base = FHistoricalIncomeRows.size();
    FHistoricalIncomeRows.resize(base + static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        TSSHistoricalIncomeRow& row = FHistoricalIncomeRows[base + static_cast<std::size_t>(r)];
        row.FParentRecID = aParent;
        for (int c = 0; c < 5; ++c) {
            const int y = first + r + n * c;
            if (y > last)
                continue;
            Currency earnings = p.Earnings().IncomeByYear(y);
            bool projected = false;
            if (earnings < Currency()) {
                earnings = p.Earnings().CalcIncomeByYear(y);
                projected = true;
            }
            TSSHistoricalIncomeNote note = sshinNone;
            if (earnings > SocialSecurityConsts::SSWageBaseForYear(y))
                note = sshinHighEarnings;
            else if (wep && earnings < SocialSecurityConsts::SSSubstantialEarningsForYear(y))
                note = sshinLowEarnings;
            FHighEarnings = FHighEarnings || note == sshinHighEarnings;
            FLowEarnings = FLowEarnings || note == sshinLowEarnings;
            row.FYears[c] = y;
            row.FEarnings[c] = earnings.ToDouble();
            row.FFootnotes[c] = note;
            row.FProjectedEarnings[c] = projected;
        }
    }
}

void TdmSSReporting::AddWEPNotes()
{
    QString note;
    for (TClientSpouse cs : {csClient, csSpouse}) {
        if (cs == csSpouse && !FData.IncludeSpouse())
            break;
        const TSSPerson& p = FData.GetPerson(cs);
        // No reduction is claimed for a benefit the provision no longer reaches.
        if (!p.SubjectToWEP() || p.SSIncomeFRA() <= p.PIA() || !SocialSecurityConsts::WEPGPOApplyAt(p.FRADate()))
            continue;
        const QString text = QStringLiteral("For the %1, the FRA Income was reduced from %2 to %3 due to being subject to the Windfall "
                                            "Elimination Provision (WEP) with %4 years of substantial earnings.")
                                 .arg(cs == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse"),
                                      SSFormat::Money0m(p.SSIncomeFRA().ToDouble()), SSFormat::Money0m(p.PIA().ToDouble()))
                                 .arg(p.WEPYears());
        note += note.isEmpty() ? QStringLiteral("*") + text : QStringLiteral(" ") + text;
    }
    if (!note.isEmpty())
        AddRow(rtNote, note);
}

void TdmSSReporting::BuildTexts()
{
    const TSetupSocialSecurity& s = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
    const int colour = Config().Get<TReportsSetup>(QStringLiteral("Reports")).ReportDefs.ActiveDef().HeaderFontColor;
    SSReportTexts::TPlaceholderValues v;
    v.Heading = QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    v.HighestIncomeMethod = SSHighestMethodName(s.CalcAnalysis);
    // Names are the client's text: escaped before they enter rich text.
    v.FullRetireAge = FData.IncludeSpouse()
                          ? QStringLiteral("%1's FRA is %2; %3's FRA is %4")
                                .arg(SSReportTexts::RtfEscape(FData.Client().FirstName()), FRAText(csClient),
                                     SSReportTexts::RtfEscape(FData.Spouse().FirstName()), FRAText(csSpouse))
                          : FRAText(csClient);
    v.PresentValueCOLA = s.RetireCOLA;
    v.PresentValueROR = s.RetireROR;
    v.LimitYear = SSReportTexts::EarningsTestYear();
    v.LimitBeforeFRA = TSSEarningsTest::LoEarningsTest(v.LimitYear);
    v.LimitFRAYear = TSSEarningsTest::HiEarningsTest(v.LimitYear);
    FUnderstandingSS = SSReportTexts::ApplyReportPlaceholders(SSReportTexts::UnderstandingSSText(), v);
    FSSTaxation = SSReportTexts::ApplyReportPlaceholders(
        SSReportTexts::TaxationText(v.LimitYear, v.LimitBeforeFRA, v.LimitFRAYear), v);
    FSSTaxationFooter = SSReportTexts::ApplyReportPlaceholders(SSReportTexts::CombinedIncomeText(), v);
}

std::vector<int> TdmSSReporting::HistoricalRowsOf(int aParent) const
{
    std::vector<int> rows;
    for (std::size_t i = 0; i < FHistoricalIncomeRows.size(); ++i)
        if (aParent < 0 || FHistoricalIncomeRows[i].FParentRecID == aParent)
            rows.push_back(static_cast<int>(i));
    return rows;
}

void TdmSSReporting::BeforePrint(const TZARQReportInfoProc& aGetReportInfo)
{
    FReportData.clear();
    FPictures.clear();
    FHistoricalIncomeRows.clear();
    FHistoricalIncomeNotes.clear();
    FHistoricalBuilt = FLowEarnings = FHighEarnings = false;
    FHistoricalParent = -1;
    const auto date = [](TDateTime aDate) {
        if (aDate <= 0)
            return QString();
        int y = 0, m = 0, d = 0;
        DateTime::DecodeDate(aDate, y, m, d);
        return QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y);
    };
    const auto money = [](Currency aValue) { return SSFormat::Money0m(aValue.ToDouble()); };
    AddRow(rtHeader, QStringLiteral("Data"));
    AddRow(rtNote, QStringLiteral("This following analysis is based on the following information and projections into the future that "
                                  "may or may not be accurate."));
    AddRow(rtSubHeader, QStringLiteral("Configuration"));
    AddRow(rtPrompt, QStringLiteral("COLA Method"), SSCOLAMethodName(FData.COLAMethod()));
    AddRow(rtPrompt, QStringLiteral("COLA Value"), TrimmedPercent(FData.COLA()));
    AddRow(rtPrompt, QStringLiteral("Include Spouse in Illustration"), FData.IncludeSpouse() ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (FData.CalcAnalysis != sscaNone)
        AddRow(rtPrompt, QStringLiteral("Rate of Return"), TrimmedPercent(FData.RetireROR));
    const QString spouseName = FData.IncludeSpouse() ? FData.Spouse().FirstName() : QString();
    AddRow(rtSubHeader, QString(), FData.Client().FirstName(), spouseName);
    AddPersonRow(QStringLiteral("Date of Birth"), [&](TClientSpouse cs) { return date(FData.GetPerson(cs).DOB()); });
    AddPersonRow(QStringLiteral("Life Expectancy Age"),
                 [&](TClientSpouse cs) { return SSFormat::LongYearsMonths(FData.GetPerson(cs).LifeExpectAge()); });
    if (FData.Client().BenefitMethod() == ssbmHistoricalIncome ||
        (FData.IncludeSpouse() && FData.Client().BenefitMethod() != FData.Spouse().BenefitMethod())) {
        AddBenefitMethodData(wClient);
        if (FData.IncludeSpouse())
            AddBenefitMethodData(wSpouse);
    } else
        AddBenefitMethodData(wBoth);
    AddWEPNotes();
    if (FData.Client().HasWidowBenes() && FData.Client().PredeceasedPIA() > Currency())
        AddRow(rtNote, QStringLiteral("The client is eligible for a survivor benefit. The deceased spouse had a FRA Income of %1.")
                           .arg(money(FData.Client().PredeceasedPIA())));
    AddRow(rtHeader, QStringLiteral("Calculations"));
    AddRow(rtNote, QStringLiteral("These calculated values are based on the data provided above."));
    AddRow(rtSubHeader, QString(), FData.Client().FirstName(), spouseName);
    AddPersonRow(QStringLiteral("Full Retirement Age (FRA)"), [&](TClientSpouse cs) { return FData.GetPerson(cs).FRADescrip(); });
    AddPersonRow(QStringLiteral("FRA Date"), [&](TClientSpouse cs) { return date(FData.GetPerson(cs).FRADate()); });
    AddPersonRow(QStringLiteral("Life Expectancy Date"), [&](TClientSpouse cs) { return date(FData.GetPerson(cs).LifeExpectDate()); });
    const bool calculated = FData.Client().HasCalculatedBenefit() || (FData.IncludeSpouse() && FData.Spouse().HasCalculatedBenefit());
    if (calculated) {
        AddRow(rtSubHeader, QStringLiteral("Calculated Social Security Earnings"));
        const auto benefit = [&](Currency (TSSPerson::*aGet)() const) {
            return [&, aGet](TClientSpouse cs) {
                const TSSPerson& p = FData.GetPerson(cs);
                return p.HasCalculatedBenefit() ? money((p.*aGet)()) : QStringLiteral("N/A");
            };
        };
        AddPersonRow(QStringLiteral("At Age 62"), benefit(&TSSPerson::SSIncomeAge62));
        AddPersonRow(QStringLiteral("At FRA"), benefit(&TSSPerson::PIA));
        AddPersonRow(QStringLiteral("At Age 70"), benefit(&TSSPerson::SSIncomeAge70));
    }

    BuildTexts();
    if (FHistoricalBuilt) {
        FHistoricalIncomeNotes << QStringLiteral("Earned income values in italics are projected values.");
        if (FLowEarnings)
            FHistoricalIncomeNotes << QStringLiteral("* Income is below the annual Substantial Earnings and may result in the Windfall "
                                                     "Elimination Provision.");
        if (FHighEarnings)
            FHistoricalIncomeNotes << QString(QChar(0x2020)) + QStringLiteral(" Income is above the Maximum Earnings. Social Security does "
                                                                              "not consider income above the Maximum Earnings value.");
    }

    // The income grids are made only for the reports that print them.
    TZARQReportInfo info;
    if (aGetReportInfo) {
        info = aGetReportInfo(QStringLiteral("1400"));
        if (!info.Found || !info.Selected)
            info = aGetReportInfo(QStringLiteral("1401"));
    }
    FIncomeGridData.Clear();
    FAccumGridData.Clear();
    if (info.Found && info.Selected) {
        TSetupSocialSecurity& s = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
        TSSIncomeGridOptions options;
        options.Monthly = s.Compare().GridMode == gmMonthly;
        options.ShowAges = s.Compare().ClientSpouseAges;
        options.Width = info.PrintableWidth;
        SSPrepareIncomeGrids(FCalcs.SavedScenarios(), FData, options, FIncomeGridData, FAccumGridData);
    }
    UpdateCounts();
}

QVariant TdmSSReporting::Picture(const QString& aName, int aRecord, QMap<QString, QImage>& aCache)
{
    const QString key = aName + QLatin1Char('#') + QString::number(aRecord);
    if (auto it = aCache.constFind(key); it != aCache.constEnd())
        return *it;
    // The pages draw their charts; the report takes them as pictures at print resolution.
    const TSSScenarios* scenarios = &FCalcs.SavedScenarios();
    QImage image;
    const QSize size(aName == QLatin1String("dbimgSSScenario") ? QSize(1900, 700) : QSize(1900, 900));
    for (int i = 0; i < FPages.Count() && image.isNull(); ++i) {
        QPicture picture;
        TSSScenarios reported;
        for (TSSScenario* s : FScenarios) {
            auto copy = FCalcs.NewScenario(0, 0);
            copy->Assign(*s);
            reported.Add(std::move(copy));
        }
        if (aName == QLatin1String("dbimgSSScenario"))
            scenarios = &reported;
        if (FPages.Items(i)->GetGraphic(aName, size, picture, scenarios, aRecord)) {
            image = QImage(size, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            picture.play(&painter);
        }
    }
    aCache.insert(key, image);
    return image.isNull() ? QVariant() : QVariant(image);
}

void TdmSSReporting::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    if (!FPipes.empty()) {
        UpdateCounts();
        for (const auto& pipe : FPipes)
            aPipelines.Add(pipe.Pipeline);
        return;
    }
    const auto add = [this](const TPipelineFieldTable& aTable, std::function<int()> aCount) {
        FPipes.push_back({aTable.MakePipeline(), std::move(aCount)});
    };

    using S = TSetupSocialSecurity;
    const auto setup = [](auto aAnswer) {
        return FirstRecord([aAnswer] { return aAnswer(Config().Get<S>(QStringLiteral("Social Security Timing"))); });
    };
    TPipelineFieldTable config(QStringLiteral("plSSConfig"));
    config.Field("ReportTitle", F::pftString, FirstRecord([] { return SSProductName(); }))
        .Field("SSDisclaimer", F::pftMemo, [](int) -> QVariant { return {}; })
        .Field("IncludeROR", F::pftBoolean,
               setup([](const S& s) { return s.CalcAnalysis == sscaTimeValueMoney || s.CalcAnalysis == sscaLumpSumInvestment; }))
        .Field("ROR", F::pftFloat, setup([](const S& s) {
                   return s.CalcAnalysis == sscaTimeValueMoney     ? s.RetireCOLA
                          : s.CalcAnalysis == sscaLumpSumInvestment ? s.RetireROR
                                                                    : 0.0;
               }))
        .Field("SSIncomeLimitYear", F::pftInteger, FirstRecord([] { return SSReportTexts::EarningsTestYear(); }))
        .Field("SSIncomeLimit", F::pftFloat,
               FirstRecord([] { return TSSEarningsTest::LoEarningsTest(SSReportTexts::EarningsTestYear()).ToDouble(); }))
        .Field("SSPreFRAIncomeLimit", F::pftFloat,
               FirstRecord([] { return TSSEarningsTest::HiEarningsTest(SSReportTexts::EarningsTestYear()).ToDouble(); }))
        .Field("UnderstandingSS", F::pftMemo, FirstRecord([this] { return FUnderstandingSS; }))
        .Field("SSTaxation", F::pftMemo, FirstRecord([this] { return FSSTaxation; }))
        .Field("SSTaxationFooter", F::pftString, FirstRecord([this] { return FSSTaxationFooter; }))
        .Field("SSDisclosure", F::pftMemo, FirstRecord([] { return TfrmSSDisclosure::DisclosureText(); }))
        // Declared for the templates and always empty.
        .MayBeEmpty("SSDisclaimer");
    add(config, [] { return 1; });

    TPipelineFieldTable data(QStringLiteral("plSSData"));
    data.Field("IncludeSpouse", F::pftBoolean, FirstRecord([this] { return FData.IncludeSpouse(); }))
        .Field("COLAMethod", F::pftString, FirstRecord([this] { return SSCOLAMethodName(FData.COLAMethod()); }))
        .Field("COLA", F::pftFloat,
               FirstRecord([this] { return FData.COLAMethod() == ssimCustom ? FData.COLACustomValue() : FData.COLA(); }));
    AddPersonFields(data);
    add(data, [] { return 1; });

    const int glossary = static_cast<int>(SSReportTexts::Glossary().size());
    // The glossary's entries, then its footer.
    const auto entry = [glossary](auto aAnswer, QVariant aFooter) {
        return [glossary, aAnswer, aFooter](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord > glossary)
                return {};
            if (aRecord == glossary)
                return aFooter;
            return aAnswer(SSReportTexts::Glossary()[static_cast<std::size_t>(aRecord)]);
        };
    };
    using D = TSocialSecurityDef;
    TPipelineFieldTable defs(QStringLiteral("plSSDefs"));
    defs.Field("Word", F::pftMemo, entry([](const D& d) { return d.SSWord; }, QString()))
        .Field("Abbr", F::pftString, entry([](const D& d) { return d.SSAbbr; }, QString()))
        .Field("Def", F::pftMemo,
               [glossary, entry](int aRecord) -> QVariant {
                   if (aRecord == glossary)
                       return SSReportTexts::GlossaryFooter(Config().INIFile().ReadString(
                           QStringLiteral("SocialSecurity"), SSReportTexts::GlossaryAddressKey(),
                           SSReportTexts::GlossaryAddressDefault()));
                   return entry([](const D& d) { return QString(d.SSDef).replace(QStringLiteral("\r\r"), QStringLiteral("\n\n")); },
                                {})(aRecord);
               })
        .Field("WordAbbr", F::pftString,
               entry([](const D& d) { return d.SSAbbr.isEmpty() ? d.SSWord : QStringLiteral("%1 (%2)").arg(d.SSWord, d.SSAbbr); },
                     QString()))
        .Field("IsFooter", F::pftBoolean,
               [glossary](int aRecord) -> QVariant { return aRecord < 0 || aRecord > glossary ? QVariant() : QVariant(aRecord == glossary); });
    add(defs, [glossary] { return glossary + 1; });

    const auto person = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord > (FData.IncludeSpouse() ? 1 : 0))
                return {};
            return aAnswer(FData.GetPerson(aRecord == 0 ? csClient : csSpouse));
        };
    };
    using P = TSSPerson;
    TPipelineFieldTable persons(QStringLiteral("plSSPersonData"));
    persons.Field("Person_ID", F::pftInteger, [this](int aRecord) -> QVariant {
               return aRecord < 0 || aRecord > (FData.IncludeSpouse() ? 1 : 0) ? QVariant() : QVariant(aRecord);
           })
        .Field("Name", F::pftString, person([](const P& p) { return p.FirstName(); }))
        .Field("EarningsMethod_ID", F::pftInteger, person([](const P& p) { return int(p.BenefitMethod()); }))
        .Field("EarningsMethodDescrip", F::pftString, person([](const P& p) { return SSBenefitMethodName(p.BenefitMethod()); }))
        .Field("CurrentBenefit", F::pftFloat, person([](const P& p) { return p.CurrentBenefit().ToDouble(); }))
        .Field("FRABenefit", F::pftFloat, person([](const P& p) { return p.SSIncomeFRA().ToDouble(); }))
        .Field("IncomeFootnotes", F::pftMemo, person([this](const P&) { return FHistoricalIncomeNotes.join(QLatin1Char('\n')); }))
        // Only an earnings history with estimated or projected years has notes.
        .MayBeEmpty("IncomeFootnotes");
    add(persons, [this] { return FData.IncludeSpouse() ? 2 : 1; });

    // Under a data row the template prints that row's history only (see AddHooks).
    using H = TSSHistoricalIncomeRow;
    const auto history = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            const std::vector<int> rows = HistoricalRowsOf(FHistoricalParent);
            if (aRecord < 0 || aRecord >= static_cast<int>(rows.size()))
                return {};
            return aAnswer(FHistoricalIncomeRows[static_cast<std::size_t>(rows[static_cast<std::size_t>(aRecord)])]);
        };
    };
    TPipelineFieldTable historical(QStringLiteral("plSSHistoricalIncome"));
    historical.Field("ParentRecID", F::pftInteger, history([](const H& r) -> QVariant { return r.FParentRecID; }));
    for (int n = 1; n <= 5; ++n) {
        // A year column past the row's last year is empty.
        const auto year = [history, n](auto aAnswer) {
            return history([aAnswer, n](const H& r) -> QVariant { return r.FYears[n - 1] <= 0 ? QVariant() : QVariant(aAnswer(r, n - 1)); });
        };
        const QString number = QString::number(n);
        historical.Field(QStringLiteral("Year") + number, F::pftInteger, year([](const H& r, int i) { return r.FYears[i]; }))
            .Field(QStringLiteral("Earnings") + number, F::pftFloat, year([](const H& r, int i) { return r.FEarnings[i]; }))
            .Field(QStringLiteral("Footnote") + number, F::pftString,
                   year([](const H& r, int i) { return SSFootnoteText(r.FFootnotes[i]); }))
            .Field(QStringLiteral("ProjectedEarnings") + number, F::pftBoolean,
                   year([](const H& r, int i) { return bool(r.FProjectedEarnings[i]); }));
    }
    add(historical, [this] { return static_cast<int>(HistoricalRowsOf(FHistoricalParent).size()); });

    // The compare charts draw the stored scenarios: nothing to compare, no page.
    TPipelineFieldTable calcs(QStringLiteral("plSSCalcs"));
    calcs.Field("CompareIncomesChart", F::pftPicture,
                [this](int aRecord) { return aRecord == 0 ? Picture(QStringLiteral("dbimgSSCompareIncomes"), 0, FPictures) : QVariant(); })
        .Field("CompareCashFlowChart", F::pftPicture, [this](int aRecord) {
            return aRecord == 0 ? Picture(QStringLiteral("dbimgSSCompareCashFlow"), 0, FPictures) : QVariant();
        });
    add(calcs, [this] { return FCalcs.SavedScenarios().Count() > 0 ? 1 : 0; });

    const auto scenario = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= ScenarioCount() ? QVariant() : QVariant(aAnswer(aRecord));
        };
    };
    TPipelineFieldTable scenarios(QStringLiteral("plSSScenarios"));
    scenarios.Field("ScenarioID", F::pftInteger, scenario([](int aRecord) { return aRecord; }))
        .Field("Name", F::pftString, scenario([this](int aRecord) {
                   return &Scenario(aRecord) == FHighest.get() ? HighestScenarioReportName() : Scenario(aRecord).TagName;
               }))
        .Field("Descrip", F::pftMemo, scenario([this](int aRecord) { return FScenarioDescrip.value(aRecord); }))
        .Field("Steps", F::pftMemo, scenario([this](int aRecord) {
                   QStringList lines;
                   for (const TScenaroActionDescrip& d : FActionDescrips)
                       if (d.ScenarioID == aRecord)
                           lines << (d.Number == 1 ? FData.GetPerson(d.CS).FirstName() + QStringLiteral(":\n") : QString()) +
                                        (d.OnlyOneInGroup ? d.Action : QStringLiteral("%1. %2").arg(d.Number).arg(d.Action));
                   return lines.join(QLatin1Char('\n'));
               }))
        .Field("IncomeChart", F::pftPicture,
               scenario([this](int aRecord) { return Picture(QStringLiteral("dbimgSSScenario"), aRecord, FPictures); }));
    add(scenarios, [this] { return int(ScenarioCount()); });

    using A = TScenaroActionDescrip;
    TRecordFieldTable<A> steps(QStringLiteral("plSSScenarioSteps"), [this](int aRecord) -> const A* {
        return aRecord >= 0 && aRecord < static_cast<int>(FActionDescrips.size()) ? &FActionDescrips[static_cast<std::size_t>(aRecord)]
                                                                                 : nullptr;
    });
    steps.Field("ScenarioID", F::pftInteger, [](const A& d) -> QVariant { return d.ScenarioID; })
        .Field("Person", F::pftString, [this](const A& d) -> QVariant { return FData.GetPerson(d.CS).FirstName(); })
        .Field("Number", F::pftInteger, [](const A& d) -> QVariant { return d.Number; })
        .Field("Descrip", F::pftMemo, [](const A& d) -> QVariant { return d.Action; })
        .Field("OnlyOneIngroup", F::pftBoolean, [](const A& d) -> QVariant { return d.OnlyOneInGroup; });
    add(steps.Table(), [this] { return static_cast<int>(FActionDescrips.size()); });

    using R = TDataRow;
    TRecordFieldTable<R> rows(QStringLiteral("plSSSData"), [this](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < static_cast<int>(FReportData.size()) ? &FReportData[static_cast<std::size_t>(aRecord)] : nullptr;
    });
    rows.Table().Field("RecID", F::pftInteger, [this](int aRecord) -> QVariant {
        return aRecord >= 0 && aRecord < static_cast<int>(FReportData.size()) ? QVariant(aRecord) : QVariant();
    });
    rows.Field("RecType", F::pftInteger, [](const R& r) -> QVariant { return int(r.RecType); })
        .Field("Prompt", F::pftString, [](const R& r) -> QVariant { return r.Prompt; })
        .Field("Data1", F::pftString, [](const R& r) -> QVariant { return r.Data1; })
        .Field("Data2", F::pftString, [](const R& r) -> QVariant { return r.Data2; })
        .Field("IsHeader", F::pftBoolean, [](const R& r) -> QVariant { return r.RecType == rtHeader; })
        .Field("IsSubHeader", F::pftBoolean, [](const R& r) -> QVariant { return r.RecType == rtSubHeader; })
        .Field("IsNote", F::pftBoolean, [](const R& r) -> QVariant { return r.RecType == rtNote; })
        .Field("IsPrompt", F::pftBoolean, [](const R& r) -> QVariant { return r.RecType == rtPrompt; })
        // The second value column is the spouse's: a single client's rows have one value.
        .MayBeEmpty("Data2");
    add(rows.Table(), [this] { return static_cast<int>(FReportData.size()); });

    AddGridPipelines(add);
    AddPipelines(aPipelines);
}

void TdmSSReporting::AddPersonFields(TPipelineFieldTable& aTable)
{
    using F = TPipelineFieldType;
    using P = TSSPerson;
    // The client's and the spouse's values of the one data record; a spouse
    // left out of the analysis has none (and an empty name).
    for (const TClientSpouse cs : {csClient, csSpouse}) {
        const QString prefix = cs == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse");
        const auto value = [this, cs](auto aAnswer, QVariant aLeftOut = {}) {
            return [this, cs, aAnswer, aLeftOut](int aRecord) -> QVariant {
                if (aRecord != 0)
                    return {};
                if (cs == csSpouse && !FData.IncludeSpouse())
                    return aLeftOut;
                return aAnswer(FData.GetPerson(cs));
            };
        };
        const auto date = [value](TDateTime (P::*aDate)() const) {
            return value([aDate](const P& p) { return (p.*aDate)() > 0 ? QVariant(DateTime::ToQDate((p.*aDate)())) : QVariant(); });
        };
        aTable.Field(prefix + QStringLiteral("Name"), F::pftString, value([](const P& p) -> QVariant { return p.FirstName(); }, QString()))
            .Undeclared(prefix + QStringLiteral("DOB"), F::pftDate, date(&P::DOB))
            .Undeclared(prefix + QStringLiteral("FRA"), F::pftString, value([this, cs](const P&) -> QVariant { return FRAText(cs); }))
            .Undeclared(prefix + QStringLiteral("FRADate"), F::pftDate, date(&P::FRADate))
            .Undeclared(prefix + QStringLiteral("LifeExpectAge"), F::pftFloat,
                        value([](const P& p) -> QVariant { return p.LifeExpectAge(); }))
            .Undeclared(prefix + QStringLiteral("LifeExpectDate"), F::pftDate, date(&P::LifeExpectDate))
            .Undeclared(prefix + QStringLiteral("HasSSEarnings"), F::pftBoolean,
                        value([](const P& p) -> QVariant { return p.BenefitMethod() != ssbmNone; }))
            .Undeclared(prefix + QStringLiteral("SSAge62Income"), F::pftFloat,
                        value([](const P& p) -> QVariant { return p.SSIncomeAge62().ToDouble(); }))
            .Undeclared(prefix + QStringLiteral("SSFRAIncome"), F::pftFloat,
                        value([](const P& p) -> QVariant { return p.SSIncomeFRA().ToDouble(); }))
            .Undeclared(prefix + QStringLiteral("SSAge70Income"), F::pftFloat,
                        value([](const P& p) -> QVariant { return p.SSIncomeAge70().ToDouble(); }));
    }
    aTable.MayBeEmpty(QStringLiteral("SpouseName"));
}

void TdmSSReporting::AddGridPipelines(const std::function<void(const TPipelineFieldTable&, std::function<int()>)>& aAdd)
{
    using F = TPipelineFieldType;
    // A cell of a grid's body: its row, caption, line and width.
    using C = TSSGridColumnPointer;
    const auto cells = [](TPipelineFieldTable& aTable, std::function<const std::vector<C>&()> aCells,
                          std::function<const QList<double>&()> aWidths, std::function<int()> aRowCount, bool aBottomLine) {
        const auto cell = [aCells](auto aAnswer) {
            return [aCells, aAnswer](int aRecord) -> QVariant {
                const std::vector<C>& list = aCells();
                return aRecord < 0 || aRecord >= static_cast<int>(list.size())
                           ? QVariant()
                           : QVariant(aAnswer(list[static_cast<std::size_t>(aRecord)], aRecord));
            };
        };
        const auto columns = [aWidths] { return std::max<int>(1, aWidths().size()); };
        aTable.Field("RowIdx", F::pftInteger, cell([](const C& c, int) { return c.RowID; }))
            .Field("Caption", F::pftString, cell([](const C& c, int) { return c.Caption; }))
            .Field("RightLineStyle", F::pftInteger, cell([](const C& c, int) { return int(c.RightLineStyle); }))
            .Field("Width", F::pftFloat, cell([aWidths, columns](const C&, int i) { return aWidths().value(i % columns()); }))
            .Field("ShowLeftLine", F::pftBoolean, cell([columns](const C&, int i) { return i % columns() == 0; }));
        if (aBottomLine)
            aTable.Field("ShowBottomLine", F::pftBoolean, cell([aRowCount](const C& c, int) { return c.RowID == aRowCount() - 1; }));
    };
    // A caption of a grid's header, sub-header or footer.
    struct TCaption
    {
        QString Caption;
        double Width = 0;
        int LineStyle = 0;
    };
    const auto captions = [](TPipelineFieldTable& aTable, std::function<std::optional<TCaption>(int)> aCaptionAt, bool aLineStyle,
                             bool aRightLine) {
        const auto caption = [aCaptionAt](auto aAnswer) {
            return [aCaptionAt, aAnswer](int aRecord) -> QVariant {
                const std::optional<TCaption> c = aCaptionAt(aRecord);
                return c ? QVariant(aAnswer(*c, aRecord)) : QVariant();
            };
        };
        aTable.Field("GroupIdx", F::pftInteger, caption([](const TCaption&, int) { return 0; }))
            .Field("Caption", F::pftString, caption([](const TCaption& c, int) { return c.Caption; }));
        if (aLineStyle)
            aTable.Field("RightLineStyle", F::pftInteger, caption([](const TCaption& c, int) { return c.LineStyle; }));
        aTable.Field("Width", F::pftFloat, caption([](const TCaption& c, int) { return c.Width; }))
            .Field("ShowLeftLine", F::pftBoolean, caption([](const TCaption&, int i) { return i == 0; }));
        if (aRightLine)
            aTable.Field("ShowRightLine", F::pftBoolean, caption([](const TCaption&, int i) { return i > 0; }));
    };
    const auto texts = [](const QStringList& aCaptions, const QList<double>& aWidths, int aRecord) -> std::optional<TCaption> {
        if (aRecord < 0 || aRecord >= aCaptions.size())
            return std::nullopt;
        return TCaption{aCaptions[aRecord], aWidths.value(aRecord), -1};
    };
    const auto columns = [](const std::vector<TSSGridReportColumn>& aColumns, const QList<double>& aWidths,
                            int aRecord) -> std::optional<TCaption> {
        if (aRecord < 0 || aRecord >= static_cast<int>(aColumns.size()))
            return std::nullopt;
        const TSSGridReportColumn& c = aColumns[static_cast<std::size_t>(aRecord)];
        return TCaption{c.Caption, aWidths.value(aRecord), int(c.RightLineStyle)};
    };

    // The income grids, cell by cell.
    TSSIncomeGridReportRecords& income = FIncomeGridData;
    const auto incomeRow = [&income](auto aAnswer) {
        return [&income, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= income.Count() ? QVariant() : QVariant(aAnswer(aRecord));
        };
    };
    TPipelineFieldTable incomeRows(QStringLiteral("plSSIncomeGridRows"));
    incomeRows.Field("GroupIdx", F::pftInteger, incomeRow([](int) { return 0; }))
        .Field("RowIdx", F::pftInteger, incomeRow([](int aRecord) { return aRecord; }))
        .Field("ShowHeader", F::pftBoolean, incomeRow([this](int) { return FData.IncludeSpouse(); }))
        .Field("HeaderColumnWidthsCommaText", F::pftString, incomeRow([&income](int) { return income.HeaderColumnWidthsCommaText; }))
        .Field("ColumnCount", F::pftInteger, incomeRow([&income](int) { return static_cast<int>(income.SubHeaders.size()); }))
        .Field("ColumnWidthsCommaText", F::pftString, incomeRow([&income](int) { return income.ColumnWidthsCommaText; }))
        .Field("FooterColumnWidthsCommaText", F::pftString, incomeRow([&income](int) { return income.FooterColumnWidthsCommaText; }))
        .Field("FooterColumnCount", F::pftInteger, incomeRow([&income](int) { return static_cast<int>(income.Footers.size()); }))
        .Field("HeaderColumnCount", F::pftInteger, incomeRow([&income](int) { return static_cast<int>(income.Headers.size()); }));
    aAdd(incomeRows, [&income] { return int(income.Count()); });

    TPipelineFieldTable incomeColumns(QStringLiteral("plSSIncomeGridColumns"));
    cells(incomeColumns, [&income]() -> const std::vector<C>& { return income.Columns; },
          [&income]() -> const QList<double>& { return income.ColumnWidths; }, [&income] { return int(income.Count()); }, false);
    aAdd(incomeColumns, [&income] { return static_cast<int>(income.Columns.size()); });

    TPipelineFieldTable incomeHeaders(QStringLiteral("plSSIncomeGridHeaders"));
    captions(incomeHeaders, [&income, texts](int aRecord) { return texts(income.Headers, income.HeaderWidths, aRecord); }, false, false);
    aAdd(incomeHeaders, [&income] { return int(income.Headers.size()); });

    TPipelineFieldTable incomeSubHeaders(QStringLiteral("plSSIncomeGridSubHeaders"));
    captions(incomeSubHeaders, [&income, columns](int aRecord) { return columns(income.SubHeaders, income.ColumnWidths, aRecord); },
             true, false);
    aAdd(incomeSubHeaders, [&income] { return static_cast<int>(income.SubHeaders.size()); });

    TPipelineFieldTable incomeFooters(QStringLiteral("plSSIncomeGridFooters"));
    captions(incomeFooters,
             [&income, columns](int aRecord) {
                 std::optional<TCaption> c = columns(income.Footers, income.FooterWidths, aRecord);
                 if (c)
                     c->LineStyle = -1;
                 return c;
             },
             false, true);
    aAdd(incomeFooters, [&income] { return static_cast<int>(income.Footers.size()); });

    TSSAccumGridReportRecords& accum = FAccumGridData;
    const auto accumRow = [&accum](auto aAnswer) {
        return [&accum, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= accum.Count() ? QVariant() : QVariant(aAnswer(aRecord));
        };
    };
    TPipelineFieldTable accumRows(QStringLiteral("plSSAccumGridRows"));
    accumRows.Field("RowIdx", F::pftInteger, accumRow([](int aRecord) { return aRecord; }))
        .Field("GroupIdx", F::pftInteger, accumRow([](int) { return 0; }))
        .Field("ColumnCount", F::pftInteger,
               accumRow([&accum](int) { return accum.Rows.empty() ? 0 : static_cast<int>(accum.Rows.front().Incomes.size()); }))
        .Field("ColumnWidthsCommaText", F::pftString, accumRow([&accum](int) { return accum.ColumnWidthsCommaText; }));
    aAdd(accumRows, [&accum] { return int(accum.Count()); });

    TPipelineFieldTable accumHeaders(QStringLiteral("plSSAccumGridHeaders"));
    captions(accumHeaders, [&accum, texts](int aRecord) { return texts(accum.Headers, accum.ColumnWidths, aRecord); }, false, false);
    aAdd(accumHeaders, [&accum] { return int(accum.Headers.size()); });

    TPipelineFieldTable accumColumns(QStringLiteral("plSSAccumGridColumns"));
    cells(accumColumns, [&accum]() -> const std::vector<C>& { return accum.Columns; },
          [&accum]() -> const QList<double>& { return accum.ColumnWidths; }, [&accum] { return int(accum.Count()); }, true);
    aAdd(accumColumns, [&accum] { return static_cast<int>(accum.Columns.size()); });
}

void TdmSSReporting::UpdateCounts()
{
    for (const auto& pipe : FPipes)
        pipe.Pipeline->SetRecordCount(pipe.Count());
}

QString TdmSSReporting::IncomeGridRowHtml(int aRow, bool aAccum) const
{
    const TSSAccumGridReportRecords& grid = aAccum ? static_cast<const TSSAccumGridReportRecords&>(FAccumGridData) : FIncomeGridData;
    const auto cells = [](const QStringList& aCaptions, const QList<double>& aWidths, bool aBold, const char* aBack) {
        double total = 0;
        for (double w : aWidths)
            total += w;
        QString html = QStringLiteral("<tr>");
        for (int i = 0; i < aCaptions.size(); ++i) {
            const double share = total > 0 ? 100.0 * aWidths.value(i) / total : 0;
            html += QStringLiteral("<td width=\"%1%\" align=\"%2\"%3>%4%5%6</td>")
                        .arg(share, 0, 'f', 2)
                        .arg(i == 0 ? QStringLiteral("left") : QStringLiteral("right"))
                        .arg(*aBack ? QStringLiteral(" bgcolor=\"%1\"").arg(QString::fromLatin1(aBack)) : QString())
                        .arg(aBold ? QStringLiteral("<b>") : QString(), aCaptions[i].toHtmlEscaped(),
                             aBold ? QStringLiteral("</b>") : QString());
        }
        // A table of its own for every row: the header rows' cells span several columns of the rows below.
        return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\">") + html +
               QStringLiteral("</tr></table>");
    };
    const auto captions = [](const std::vector<TSSGridReportColumn>& aColumns) {
        QStringList list;
        for (const TSSGridReportColumn& c : aColumns)
            list << c.Caption;
        return list;
    };
    QString rows;
    if (aRow == -1) {   // the headers
        if (aAccum)
            rows = cells(grid.Headers, grid.ColumnWidths, true, "#e4e9f0");
        else
            rows = cells(FIncomeGridData.Headers, FIncomeGridData.HeaderWidths, true, "#e4e9f0") +
                   cells(captions(FIncomeGridData.SubHeaders), FIncomeGridData.ColumnWidths, true, "#f0f3f7");
    } else if (aRow == -2) {   // the footer
        if (aAccum)
            return {};
        rows = cells(captions(FIncomeGridData.Footers), FIncomeGridData.FooterWidths, true, "#e4e9f0");
    } else if (aRow >= 0 && aRow < grid.Count()) {
        rows = cells(captions(grid.Rows[static_cast<std::size_t>(aRow)].Incomes), grid.ColumnWidths, false, aRow % 2 ? "#f6f7f9" : "");
    }
    return rows;
}

void TdmSSReporting::AddHooks(TReportHooks& aHooks)
{
    aHooks.Bands.insert(QStringLiteral("SSDataRow"), [this](TBandPrint& aBand) {
        FHistoricalParent = aBand.Record;
        UpdateCounts();
    });
    aHooks.Components.insert(QStringLiteral("SSDataText"), [this](TComponentPrint& aPrint) {
        if (aPrint.Record < 0 || aPrint.Record >= static_cast<int>(FReportData.size()))
            return;
        switch (FReportData[static_cast<std::size_t>(aPrint.Record)].RecType) {
        case rtHeader:
            aPrint.Font.Bold = true;
            aPrint.Font.Size = 12;
            break;
        case rtSubHeader: aPrint.Font.Bold = true; break;
        case rtNote: aPrint.Font.Italic = true; break;
        case rtPrompt: break;
        }
    });
    aHooks.Components.insert(QStringLiteral("SSHistoricalEarnings"), [this](TComponentPrint& aPrint) {
        const std::vector<int> rows = HistoricalRowsOf(FHistoricalParent);
        const QString field = aPrint.Component ? aPrint.Component->Field : QString();
        const int n = field.right(1).toInt();
        if (aPrint.Record < 0 || aPrint.Record >= static_cast<int>(rows.size()) || n < 1 || n > 5)
            return;
        const TSSHistoricalIncomeRow& r = FHistoricalIncomeRows[static_cast<std::size_t>(rows[static_cast<std::size_t>(aPrint.Record)])];
        if (r.FYears[n - 1] <= 0) {
            aPrint.Text.clear();
            return;
        }
        aPrint.Text = SSFormat::Money0(r.FEarnings[n - 1]) + SSFootnoteText(r.FFootnotes[n - 1]);
        aPrint.Font.Italic = r.FProjectedEarnings[n - 1];
    });
    const auto grid = [this, &aHooks](const char* aName, int aRow, bool aAccum) {
        aHooks.Components.insert(QString::fromLatin1(aName), [this, aRow, aAccum](TComponentPrint& aPrint) {
            aPrint.Text = IncomeGridRowHtml(aRow == 0 ? aPrint.Record : aRow, aAccum);
            aPrint.Visible = !aPrint.Text.isEmpty();
        });
    };
    grid("SSIncomeGridHeader", -1, false);
    grid("SSIncomeGridRow", 0, false);
    grid("SSIncomeGridFooter", -2, false);
    grid("SSAccumGridHeader", -1, true);
    grid("SSAccumGridRow", 0, true);
}
