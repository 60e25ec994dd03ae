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
#include "platform/report/ReportPipeline.h"

#include "foundation/routines/DateRoutines.h"

#include <QDate>
#include <QPainter>
#include <QPicture>
#include <QLocale>

#include <cmath>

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
    if (p.Actions().Count() > 0) {
        const double years = CalculateAge(FData.GetPerson(aCS).DOB(), p.Actions().Items(0).Date());
        const int months = static_cast<int>(std::floor(years * 12 + 1e-6));
        age = TSSDescriptionCSSeparate::GetAgeDescription(months / 12, months % 12);
    }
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
    std::function<int()> count;
    const auto add = [this, &count](const TReportPipeline& aDecl, TJITPipeline::TGetFieldValue aGet) {
        FPipes.push_back({std::make_shared<TJITPipeline>(aDecl, std::move(aGet)), count});
    };

    count = [] { return 1; };
    add(CalcPipeline("plSSConfig", 0,
                {{"ReportTitle", F::pftString}, {"SSDisclaimer", F::pftMemo}, {"IncludeROR", F::pftBoolean}, {"ROR", F::pftFloat},
                 {"SSIncomeLimitYear", F::pftInteger}, {"SSIncomeLimit", F::pftFloat}, {"SSPreFRAIncomeLimit", F::pftFloat},
                 {"UnderstandingSS", F::pftMemo}, {"SSTaxation", F::pftMemo}, {"SSTaxationFooter", F::pftString},
                 {"SSDisclosure", F::pftMemo}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            const TSetupSocialSecurity& s = Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"));
            const int year = SSReportTexts::EarningsTestYear();
            if (SameField(aField, "ReportTitle"))
                return SSProductName();
            if (SameField(aField, "SSDisclosure"))
                return TfrmSSDisclosure::DisclosureText();
            if (SameField(aField, "IncludeROR"))
                return s.CalcAnalysis == sscaTimeValueMoney || s.CalcAnalysis == sscaLumpSumInvestment;
            if (SameField(aField, "ROR"))
                return s.CalcAnalysis == sscaTimeValueMoney ? s.RetireCOLA : s.CalcAnalysis == sscaLumpSumInvestment ? s.RetireROR : 0.0;
            if (SameField(aField, "SSIncomeLimitYear"))
                return year;
            if (SameField(aField, "SSIncomeLimit"))
                return TSSEarningsTest::LoEarningsTest(year).ToDouble();
            if (SameField(aField, "SSPreFRAIncomeLimit"))
                return TSSEarningsTest::HiEarningsTest(year).ToDouble();
            if (SameField(aField, "UnderstandingSS"))
                return FUnderstandingSS;
            if (SameField(aField, "SSTaxation"))
                return FSSTaxation;
            if (SameField(aField, "SSTaxationFooter"))
                return FSSTaxationFooter;
            return {};
        });
    count = [] { return 1; };
    add(CalcPipeline("plSSData", 0,
                {{"IncludeSpouse", F::pftBoolean}, {"COLAMethod", F::pftString}, {"COLA", F::pftFloat}, {"ClientName", F::pftString},
                 {"SpouseName", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (SameField(aField, "IncludeSpouse"))
                return FData.IncludeSpouse();
            if (SameField(aField, "COLAMethod"))
                return SSCOLAMethodName(FData.COLAMethod());
            if (SameField(aField, "COLA"))
                return FData.COLAMethod() == ssimCustom ? FData.COLACustomValue() : FData.COLA();
            QString field = aField;
            TClientSpouse cs = csClient;
            if (field.startsWith(QLatin1String("Client"), Qt::CaseInsensitive))
                field = field.mid(6);
            else if (field.startsWith(QLatin1String("Spouse"), Qt::CaseInsensitive)) {
                field = field.mid(6);
                cs = csSpouse;
            } else
                return {};
            if (cs == csSpouse && !FData.IncludeSpouse())
                return SameField(field, "Name") ? QVariant(QString()) : QVariant();
            const TSSPerson& p = FData.GetPerson(cs);
            const auto date = [](TDateTime aDate) { return aDate > 0 ? QVariant(DateTime::ToQDate(aDate)) : QVariant(); };
            if (SameField(field, "Name"))
                return p.FirstName();
            if (SameField(field, "DOB"))
                return date(p.DOB());
            if (SameField(field, "FRA"))
                return FRAText(cs);
            if (SameField(field, "FRADate"))
                return date(p.FRADate());
            if (SameField(field, "LifeExpectAge"))
                return p.LifeExpectAge();
            if (SameField(field, "LifeExpectDate"))
                return date(p.LifeExpectDate());
            if (SameField(field, "HasSSEarnings"))
                return p.BenefitMethod() != ssbmNone;
            if (SameField(field, "SSAge62Income"))
                return p.SSIncomeAge62().ToDouble();
            if (SameField(field, "SSFRAIncome"))
                return p.SSIncomeFRA().ToDouble();
            if (SameField(field, "SSAge70Income"))
                return p.SSIncomeAge70().ToDouble();
            return {};
        });
    count = [] { return static_cast<int>(SSReportTexts::Glossary().size()) + 1; };
    add(CalcPipeline("plSSDefs", 0,
                {{"Word", F::pftMemo}, {"Abbr", F::pftString}, {"Def", F::pftMemo}, {"WordAbbr", F::pftString}, {"IsFooter", F::pftBoolean}}),
        [](int aRecord, const QString& aField) -> QVariant {
            const auto& entries = SSReportTexts::Glossary();
            const int footer = static_cast<int>(entries.size());
            if (aRecord < 0 || aRecord > footer)
                return {};
            if (SameField(aField, "IsFooter"))
                return aRecord == footer;
            if (aRecord == footer) {
                if (SameField(aField, "Def"))
                    return SSReportTexts::GlossaryFooter(Config().INIFile().ReadString(
                        QStringLiteral("SocialSecurity"), SSReportTexts::GlossaryAddressKey(), SSReportTexts::GlossaryAddressDefault()));
                return SameField(aField, "Word") || SameField(aField, "Abbr") || SameField(aField, "WordAbbr") ? QVariant(QString()) : QVariant();
            }
            const TSocialSecurityDef& d = entries[static_cast<std::size_t>(aRecord)];
            if (SameField(aField, "Word"))
                return d.SSWord;
            if (SameField(aField, "Abbr"))
                return d.SSAbbr;
            if (SameField(aField, "Def"))
                return QString(d.SSDef).replace(QStringLiteral("\r\r"), QStringLiteral("\n\n"));
            if (SameField(aField, "WordAbbr"))
                return d.SSAbbr.isEmpty() ? d.SSWord : QStringLiteral("%1 (%2)").arg(d.SSWord, d.SSAbbr);
            return {};
        });
    count = [this] { return FData.IncludeSpouse() ? 2 : 1; };
    add(CalcPipeline("plSSPersonData", 0,
                {{"Person_ID", F::pftInteger}, {"Name", F::pftString}, {"EarningsMethod_ID", F::pftInteger},
                 {"EarningsMethodDescrip", F::pftString}, {"CurrentBenefit", F::pftFloat}, {"FRABenefit", F::pftFloat},
                 {"IncomeFootnotes", F::pftMemo}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord > (FData.IncludeSpouse() ? 1 : 0))
                return {};
            const TSSPerson& p = FData.GetPerson(aRecord == 0 ? csClient : csSpouse);
            if (SameField(aField, "Person_ID"))
                return aRecord;
            if (SameField(aField, "Name"))
                return p.FirstName();
            if (SameField(aField, "EarningsMethod_ID"))
                return int(p.BenefitMethod());
            if (SameField(aField, "EarningsMethodDescrip"))
                return SSBenefitMethodName(p.BenefitMethod());
            if (SameField(aField, "CurrentBenefit"))
                return p.CurrentBenefit().ToDouble();
            if (SameField(aField, "FRABenefit"))
                return p.SSIncomeFRA().ToDouble();
            if (SameField(aField, "IncomeFootnotes"))
                return FHistoricalIncomeNotes.join(QLatin1Char('\n'));
            return {};
        });
    // Under a data row the template prints that row's history only (see AddHooks).
    count = [this] { return static_cast<int>(HistoricalRowsOf(FHistoricalParent).size()); };
    {
        std::initializer_list<std::pair<const char*, F>> none{};
        TReportPipeline decl = CalcPipeline("plSSHistoricalIncome", 0, none);
        decl.Fields.append({QStringLiteral("ParentRecID"), F::pftInteger});
        for (int n = 1; n <= 5; ++n) {
            decl.Fields.append({QStringLiteral("Year%1").arg(n), F::pftInteger});
            decl.Fields.append({QStringLiteral("Earnings%1").arg(n), F::pftFloat});
            decl.Fields.append({QStringLiteral("Footnote%1").arg(n), F::pftString});
            decl.Fields.append({QStringLiteral("ProjectedEarnings%1").arg(n), F::pftBoolean});
        }
        add(decl, [this](int aRecord, const QString& aField) -> QVariant {
            const std::vector<int> rows = HistoricalRowsOf(FHistoricalParent);
            if (aRecord < 0 || aRecord >= static_cast<int>(rows.size()))
                return {};
            const TSSHistoricalIncomeRow& r = FHistoricalIncomeRows[static_cast<std::size_t>(rows[static_cast<std::size_t>(aRecord)])];
            if (SameField(aField, "ParentRecID"))
                return r.FParentRecID;
            const int n = aField.right(1).toInt();
            if (n < 1 || n > 5 || r.FYears[n - 1] <= 0)
                return {};
            const QString name = aField.left(aField.size() - 1);
            if (SameField(name, "Year"))
                return r.FYears[n - 1];
            if (SameField(name, "Earnings"))
                return r.FEarnings[n - 1];
            if (SameField(name, "Footnote"))
                return SSFootnoteText(r.FFootnotes[n - 1]);
            if (SameField(name, "ProjectedEarnings"))
                return r.FProjectedEarnings[n - 1];
            return {};
        });
    }
    // The compare charts draw the stored scenarios: nothing to compare, no page.
    count = [this] { return FCalcs.SavedScenarios().Count() > 0 ? 1 : 0; };
    add(CalcPipeline("plSSCalcs", 0,{{"CompareIncomesChart", F::pftPicture}, {"CompareCashFlowChart", F::pftPicture}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (SameField(aField, "CompareIncomesChart"))
                return Picture(QStringLiteral("dbimgSSCompareIncomes"), 0, FPictures);
            if (SameField(aField, "CompareCashFlowChart"))
                return Picture(QStringLiteral("dbimgSSCompareCashFlow"), 0, FPictures);
            return {};
        });
    count = [this] { return int(ScenarioCount()); };
    add(CalcPipeline("plSSScenarios", 0,
                {{"ScenarioID", F::pftInteger}, {"Name", F::pftString}, {"Descrip", F::pftMemo}, {"Steps", F::pftMemo}, {"IncomeChart", F::pftPicture}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= ScenarioCount())
                return {};
            if (SameField(aField, "ScenarioID"))
                return aRecord;
            if (SameField(aField, "Name"))
                return &Scenario(aRecord) == FHighest.get() ? HighestScenarioReportName() : Scenario(aRecord).TagName;
            if (SameField(aField, "Descrip"))
                return FScenarioDescrip.value(aRecord);
            if (SameField(aField, "Steps")) {
                QStringList lines;
                for (const TScenaroActionDescrip& d : FActionDescrips)
                    if (d.ScenarioID == aRecord)
                        lines << (d.Number == 1 ? FData.GetPerson(d.CS).FirstName() + QStringLiteral(":\n") : QString())
                                     + (d.OnlyOneInGroup ? d.Action : QStringLiteral("%1. %2").arg(d.Number).arg(d.Action));
                return lines.join(QLatin1Char('\n'));
            }
            if (SameField(aField, "IncomeChart"))
                return Picture(QStringLiteral("dbimgSSScenario"), aRecord, FPictures);
            return {};
        });
    count = [this] { return int(static_cast<int>(FActionDescrips.size())); };
    add(CalcPipeline("plSSScenarioSteps", 0,
                {{"ScenarioID", F::pftInteger}, {"Person", F::pftString}, {"Number", F::pftInteger}, {"Descrip", F::pftMemo},
                 {"OnlyOneIngroup", F::pftBoolean}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FActionDescrips.size()))
                return {};
            const TScenaroActionDescrip& d = FActionDescrips[static_cast<std::size_t>(aRecord)];
            if (SameField(aField, "ScenarioID"))
                return d.ScenarioID;
            if (SameField(aField, "Person"))
                return FData.GetPerson(d.CS).FirstName();
            if (SameField(aField, "Number"))
                return d.Number;
            if (SameField(aField, "Descrip"))
                return d.Action;
            if (SameField(aField, "OnlyOneIngroup"))
                return d.OnlyOneInGroup;
            return {};
        });
    count = [this] { return int(static_cast<int>(FReportData.size())); };
    add(CalcPipeline("plSSSData", 0,
                {{"RecID", F::pftInteger}, {"RecType", F::pftInteger}, {"Prompt", F::pftString}, {"Data1", F::pftString}, {"Data2", F::pftString},
                 {"IsHeader", F::pftBoolean}, {"IsSubHeader", F::pftBoolean}, {"IsNote", F::pftBoolean}, {"IsPrompt", F::pftBoolean}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FReportData.size()))
                return {};
            const TDataRow& r = FReportData[static_cast<std::size_t>(aRecord)];
            if (SameField(aField, "RecID"))
                return aRecord;
            if (SameField(aField, "RecType"))
                return int(r.RecType);
            if (SameField(aField, "Prompt"))
                return r.Prompt;
            if (SameField(aField, "Data1"))
                return r.Data1;
            if (SameField(aField, "Data2"))
                return r.Data2;
            if (SameField(aField, "IsHeader"))
                return r.RecType == rtHeader;
            if (SameField(aField, "IsSubHeader"))
                return r.RecType == rtSubHeader;
            if (SameField(aField, "IsNote"))
                return r.RecType == rtNote;
            if (SameField(aField, "IsPrompt"))
                return r.RecType == rtPrompt;
            return {};
        });
    // The income grids, cell by cell.
    const auto cellValue = [](const TSSGridColumnPointer& aCell, int aIndex, const QList<double>& aWidths, const QString& aField,
                                int aRowCount) -> QVariant {
        const int w = std::max<int>(1, aWidths.size());
        if (SameField(aField, "RowIdx"))
            return aCell.RowID;
        if (SameField(aField, "Caption"))
            return aCell.Caption;
        if (SameField(aField, "RightLineStyle"))
            return int(aCell.RightLineStyle);
        if (SameField(aField, "Width"))
            return aWidths.value(aIndex % w);
        if (SameField(aField, "ShowLeftLine"))
            return aIndex % w == 0;
        if (SameField(aField, "ShowBottomLine"))
            return aCell.RowID == aRowCount - 1;
        return {};
    };
    count = [this] { return int(FIncomeGridData.Count()); };
    add(CalcPipeline("plSSIncomeGridRows", 0,
                {{"GroupIdx", F::pftInteger}, {"RowIdx", F::pftInteger}, {"ShowHeader", F::pftBoolean},
                 {"HeaderColumnWidthsCommaText", F::pftString}, {"ColumnCount", F::pftInteger}, {"ColumnWidthsCommaText", F::pftString},
                 {"FooterColumnWidthsCommaText", F::pftString}, {"FooterColumnCount", F::pftInteger}, {"HeaderColumnCount", F::pftInteger}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FIncomeGridData.Count())
                return {};
            if (SameField(aField, "GroupIdx"))
                return 0;
            if (SameField(aField, "RowIdx"))
                return aRecord;
            if (SameField(aField, "ShowHeader"))
                return FData.IncludeSpouse();
            if (SameField(aField, "HeaderColumnWidthsCommaText"))
                return FIncomeGridData.HeaderColumnWidthsCommaText;
            if (SameField(aField, "ColumnCount"))
                return static_cast<int>(FIncomeGridData.SubHeaders.size());
            if (SameField(aField, "ColumnWidthsCommaText"))
                return FIncomeGridData.ColumnWidthsCommaText;
            if (SameField(aField, "FooterColumnWidthsCommaText"))
                return FIncomeGridData.FooterColumnWidthsCommaText;
            if (SameField(aField, "FooterColumnCount"))
                return static_cast<int>(FIncomeGridData.Footers.size());
            return {};
        });
    count = [this] { return int(static_cast<int>(FIncomeGridData.Columns.size())); };
    add(CalcPipeline("plSSIncomeGridColumns", 0,
                {{"RowIdx", F::pftInteger}, {"Caption", F::pftString}, {"RightLineStyle", F::pftInteger}, {"Width", F::pftFloat},
                 {"ShowLeftLine", F::pftBoolean}}),
        [this, cellValue](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FIncomeGridData.Columns.size()) || SameField(aField, "ShowBottomLine"))
                return {};
            return cellValue(FIncomeGridData.Columns[static_cast<std::size_t>(aRecord)], aRecord, FIncomeGridData.ColumnWidths, aField,
                             FIncomeGridData.Count());
        });
    const auto captionList = [](const QString& aField, int aIndex, const QString& aCaption, double aWidth, int aLineStyle,
                                  bool aRightLine) -> QVariant {
        if (SameField(aField, "GroupIdx"))
            return 0;
        if (SameField(aField, "Caption"))
            return aCaption;
        if (SameField(aField, "Width"))
            return aWidth;
        if (SameField(aField, "ShowLeftLine"))
            return aIndex == 0;
        if (aLineStyle >= 0 && SameField(aField, "RightLineStyle"))
            return aLineStyle;
        if (aRightLine && SameField(aField, "ShowRightLine"))
            return aIndex > 0;
        return {};
    };
    count = [this] { return int(FIncomeGridData.Headers.size()); };
    add(CalcPipeline("plSSIncomeGridHeaders", 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"Width", F::pftFloat}, {"ShowLeftLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FIncomeGridData.Headers.size())
                return {};
            return captionList(aField, aRecord, FIncomeGridData.Headers[aRecord], FIncomeGridData.HeaderWidths.value(aRecord), -1, false);
        });
    count = [this] { return int(static_cast<int>(FIncomeGridData.SubHeaders.size())); };
    add(CalcPipeline("plSSIncomeGridSubHeaders", 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"RightLineStyle", F::pftInteger}, {"Width", F::pftFloat},
                 {"ShowLeftLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FIncomeGridData.SubHeaders.size()))
                return {};
            const TSSGridReportColumn& c = FIncomeGridData.SubHeaders[static_cast<std::size_t>(aRecord)];
            return captionList(aField, aRecord, c.Caption, FIncomeGridData.ColumnWidths.value(aRecord), int(c.RightLineStyle), false);
        });
    count = [this] { return int(static_cast<int>(FIncomeGridData.Footers.size())); };
    add(CalcPipeline("plSSIncomeGridFooters", 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"Width", F::pftFloat}, {"ShowLeftLine", F::pftBoolean},
                 {"ShowRightLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FIncomeGridData.Footers.size()))
                return {};
            const TSSGridReportColumn& c = FIncomeGridData.Footers[static_cast<std::size_t>(aRecord)];
            return captionList(aField, aRecord, c.Caption, FIncomeGridData.FooterWidths.value(aRecord), -1, true);
        });
    count = [this] { return int(FAccumGridData.Count()); };
    add(CalcPipeline("plSSAccumGridRows", 0,
                {{"RowIdx", F::pftInteger}, {"GroupIdx", F::pftInteger}, {"ColumnCount", F::pftInteger}, {"ColumnWidthsCommaText", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FAccumGridData.Count())
                return {};
            if (SameField(aField, "RowIdx"))
                return aRecord;
            if (SameField(aField, "GroupIdx"))
                return 0;
            if (SameField(aField, "ColumnCount"))
                return FAccumGridData.Rows.empty() ? 0 : static_cast<int>(FAccumGridData.Rows.front().Incomes.size());
            if (SameField(aField, "ColumnWidthsCommaText"))
                return FAccumGridData.ColumnWidthsCommaText;
            return {};
        });
    count = [this] { return int(FAccumGridData.Headers.size()); };
    add(CalcPipeline("plSSAccumGridHeaders", 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"Width", F::pftFloat}, {"ShowLeftLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FAccumGridData.Headers.size())
                return {};
            return captionList(aField, aRecord, FAccumGridData.Headers[aRecord], FAccumGridData.ColumnWidths.value(aRecord), -1, false);
        });
    count = [this] { return int(static_cast<int>(FAccumGridData.Columns.size())); };
    add(CalcPipeline("plSSAccumGridColumns", 0,
                {{"RowIdx", F::pftInteger}, {"Caption", F::pftString}, {"RightLineStyle", F::pftInteger}, {"Width", F::pftFloat},
                 {"ShowLeftLine", F::pftBoolean}, {"ShowBottomLine", F::pftBoolean}}),
        [this, cellValue](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FAccumGridData.Columns.size()))
                return {};
            return cellValue(FAccumGridData.Columns[static_cast<std::size_t>(aRecord)], aRecord, FAccumGridData.ColumnWidths, aField,
                             FAccumGridData.Count());
        });
    AddPipelines(aPipelines);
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
