#include "calculators/socialsecurity/SSReporting.h"

#include "calculators/socialsecurity/SSBaseForm.h"
#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSFormat.h"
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
    AddRow(rtPrompt, aPrompt, aValue(csClient), FData.IncludeSpouse() ? aValue(csSpouse) : QString());
}

void TdmSSReporting::BeforePrint(const TZARQReportInfoProc& aGetReportInfo)
{
    FReportData.clear();
    FPictures.clear();
    static const char* const colaNames[] = {"10 Year Average", "20 Year Average", "30 Year Average", "No Inflation", "Custom"};
    const auto percent = [](double aValue) {
        QString t = QString::number(aValue, 'f', 4);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        return t + QLatin1Char('%');
    };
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
    AddRow(rtPrompt, QStringLiteral("COLA Method"), QString::fromLatin1(colaNames[std::clamp(int(FData.COLAMethod()), 0, 4)]));
    AddRow(rtPrompt, QStringLiteral("COLA Value"), percent(FData.COLA()));
    AddRow(rtPrompt, QStringLiteral("Include Spouse in Illustration"), FData.IncludeSpouse() ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (FData.CalcAnalysis != sscaNone)
        AddRow(rtPrompt, QStringLiteral("Rate of Return"), percent(FData.RetireROR));
    const QString spouseName = FData.IncludeSpouse() ? FData.Spouse().FirstName() : QString();
    AddRow(rtSubHeader, QString(), FData.Client().FirstName(), spouseName);
    AddPersonRow(QStringLiteral("Date of Birth"), [&](TClientSpouse cs) { return date(FData.GetPerson(cs).DOB()); });
    AddPersonRow(QStringLiteral("Life Expectancy Age"),
                 [&](TClientSpouse cs) { return SSFormat::LongYearsMonths(FData.GetPerson(cs).LifeExpectAge()); });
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
    const auto declare = [](const QString& aName, int aCount, std::initializer_list<std::pair<const char*, F>> aFields) {
        TReportPipeline p;
        p.Name = aName;
        p.RecordCount = aCount;
        for (const auto& [name, type] : aFields)
            p.Fields.append({QString::fromLatin1(name), type});
        return p;
    };
    const auto is = [](const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; };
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
    add(declare(QStringLiteral("plSSConfig"), 0,
                {{"ReportTitle", F::pftString}, {"SSDisclaimer", F::pftMemo}, {"SSDisclosure", F::pftMemo}, {"IncludeROR", F::pftBoolean},
                 {"ROR", F::pftFloat}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (is(aField, "ReportTitle"))
                return SSProductName();
            if (is(aField, "SSDisclosure"))
                return TfrmSSDisclosure::DisclosureText();
            if (is(aField, "IncludeROR"))
                return FData.CalcAnalysis != sscaNone;
            if (is(aField, "ROR"))
                return FData.RetireROR;
            return {};
        });
    count = [] { return 1; };
    add(declare(QStringLiteral("plSSData"), 0,{{"IncludeSpouse", F::pftBoolean}, {"ClientName", F::pftString}, {"SpouseName", F::pftString}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (is(aField, "IncludeSpouse"))
                return FData.IncludeSpouse();
            if (is(aField, "ClientName"))
                return FData.Client().FirstName();
            if (is(aField, "SpouseName"))
                return FData.IncludeSpouse() ? FData.Spouse().FirstName() : QString();
            return {};
        });
    // The compare charts draw the stored scenarios: nothing to compare, no page.
    count = [this] { return FCalcs.SavedScenarios().Count() > 0 ? 1 : 0; };
    add(declare(QStringLiteral("plSSCalcs"), 0,{{"CompareIncomesChart", F::pftPicture}, {"CompareCashFlowChart", F::pftPicture}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (is(aField, "CompareIncomesChart"))
                return Picture(QStringLiteral("dbimgSSCompareIncomes"), 0, FPictures);
            if (is(aField, "CompareCashFlowChart"))
                return Picture(QStringLiteral("dbimgSSCompareCashFlow"), 0, FPictures);
            return {};
        });
    count = [this] { return int(ScenarioCount()); };
    add(declare(QStringLiteral("plSSScenarios"), 0,
                {{"ScenarioID", F::pftInteger}, {"Name", F::pftString}, {"Descrip", F::pftMemo}, {"Steps", F::pftMemo}, {"IncomeChart", F::pftPicture}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= ScenarioCount())
                return {};
            if (is(aField, "ScenarioID"))
                return aRecord;
            if (is(aField, "Name"))
                return Scenario(aRecord).TagName;
            if (is(aField, "Descrip"))
                return FScenarioDescrip.value(aRecord);
            if (is(aField, "Steps")) {
                QStringList lines;
                for (const TScenaroActionDescrip& d : FActionDescrips)
                    if (d.ScenarioID == aRecord)
                        lines << (d.Number == 1 ? FData.GetPerson(d.CS).FirstName() + QStringLiteral(":\n") : QString())
                                     + (d.OnlyOneInGroup ? d.Action : QStringLiteral("%1. %2").arg(d.Number).arg(d.Action));
                return lines.join(QLatin1Char('\n'));
            }
            if (is(aField, "IncomeChart"))
                return Picture(QStringLiteral("dbimgSSScenario"), aRecord, FPictures);
            return {};
        });
    count = [this] { return int(static_cast<int>(FActionDescrips.size())); };
    add(declare(QStringLiteral("plSSScenarioSteps"), 0,
                {{"ScenarioID", F::pftInteger}, {"Person", F::pftString}, {"Number", F::pftInteger}, {"Descrip", F::pftMemo},
                 {"OnlyOneIngroup", F::pftBoolean}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FActionDescrips.size()))
                return {};
            const TScenaroActionDescrip& d = FActionDescrips[static_cast<std::size_t>(aRecord)];
            if (is(aField, "ScenarioID"))
                return d.ScenarioID;
            if (is(aField, "Person"))
                return FData.GetPerson(d.CS).FirstName();
            if (is(aField, "Number"))
                return d.Number;
            if (is(aField, "Descrip"))
                return d.Action;
            if (is(aField, "OnlyOneIngroup"))
                return d.OnlyOneInGroup;
            return {};
        });
    count = [this] { return int(static_cast<int>(FReportData.size())); };
    add(declare(QStringLiteral("plSSSData"), 0,
                {{"RecID", F::pftInteger}, {"RecType", F::pftInteger}, {"Prompt", F::pftString}, {"Data1", F::pftString}, {"Data2", F::pftString},
                 {"IsHeader", F::pftBoolean}, {"IsSubHeader", F::pftBoolean}, {"IsNote", F::pftBoolean}, {"IsPrompt", F::pftBoolean}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FReportData.size()))
                return {};
            const TDataRow& r = FReportData[static_cast<std::size_t>(aRecord)];
            if (is(aField, "RecID"))
                return aRecord;
            if (is(aField, "RecType"))
                return int(r.RecType);
            if (is(aField, "Prompt"))
                return r.Prompt;
            if (is(aField, "Data1"))
                return r.Data1;
            if (is(aField, "Data2"))
                return r.Data2;
            if (is(aField, "IsHeader"))
                return r.RecType == rtHeader;
            if (is(aField, "IsSubHeader"))
                return r.RecType == rtSubHeader;
            if (is(aField, "IsNote"))
                return r.RecType == rtNote;
            if (is(aField, "IsPrompt"))
                return r.RecType == rtPrompt;
            return {};
        });
    // The income grids, cell by cell.
    const auto cellValue = [is](const TSSGridColumnPointer& aCell, int aIndex, const QList<double>& aWidths, const QString& aField,
                                int aRowCount) -> QVariant {
        const int w = std::max<int>(1, aWidths.size());
        if (is(aField, "RowIdx"))
            return aCell.RowID;
        if (is(aField, "Caption"))
            return aCell.Caption;
        if (is(aField, "RightLineStyle"))
            return int(aCell.RightLineStyle);
        if (is(aField, "Width"))
            return aWidths.value(aIndex % w);
        if (is(aField, "ShowLeftLine"))
            return aIndex % w == 0;
        if (is(aField, "ShowBottomLine"))
            return aCell.RowID == aRowCount - 1;
        return {};
    };
    count = [this] { return int(FIncomeGridData.Count()); };
    add(declare(QStringLiteral("plSSIncomeGridRows"), 0,
                {{"GroupIdx", F::pftInteger}, {"RowIdx", F::pftInteger}, {"ShowHeader", F::pftBoolean},
                 {"HeaderColumnWidthsCommaText", F::pftString}, {"ColumnCount", F::pftInteger}, {"ColumnWidthsCommaText", F::pftString},
                 {"FooterColumnWidthsCommaText", F::pftString}, {"FooterColumnCount", F::pftInteger}, {"HeaderColumnCount", F::pftInteger}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FIncomeGridData.Count())
                return {};
            if (is(aField, "GroupIdx"))
                return 0;
            if (is(aField, "RowIdx"))
                return aRecord;
            if (is(aField, "ShowHeader"))
                return FData.IncludeSpouse();
            if (is(aField, "HeaderColumnWidthsCommaText"))
                return FIncomeGridData.HeaderColumnWidthsCommaText;
            if (is(aField, "ColumnCount"))
                return static_cast<int>(FIncomeGridData.SubHeaders.size());
            if (is(aField, "ColumnWidthsCommaText"))
                return FIncomeGridData.ColumnWidthsCommaText;
            if (is(aField, "FooterColumnWidthsCommaText"))
                return FIncomeGridData.FooterColumnWidthsCommaText;
            if (is(aField, "FooterColumnCount"))
                return static_cast<int>(FIncomeGridData.Footers.size());
            return {};
        });
    count = [this] { return int(static_cast<int>(FIncomeGridData.Columns.size())); };
    add(declare(QStringLiteral("plSSIncomeGridColumns"), 0,
                {{"RowIdx", F::pftInteger}, {"Caption", F::pftString}, {"RightLineStyle", F::pftInteger}, {"Width", F::pftFloat},
                 {"ShowLeftLine", F::pftBoolean}}),
        [this, cellValue, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FIncomeGridData.Columns.size()) || is(aField, "ShowBottomLine"))
                return {};
            return cellValue(FIncomeGridData.Columns[static_cast<std::size_t>(aRecord)], aRecord, FIncomeGridData.ColumnWidths, aField,
                             FIncomeGridData.Count());
        });
    const auto captionList = [is](const QString& aField, int aIndex, const QString& aCaption, double aWidth, int aLineStyle,
                                  bool aRightLine) -> QVariant {
        if (is(aField, "GroupIdx"))
            return 0;
        if (is(aField, "Caption"))
            return aCaption;
        if (is(aField, "Width"))
            return aWidth;
        if (is(aField, "ShowLeftLine"))
            return aIndex == 0;
        if (aLineStyle >= 0 && is(aField, "RightLineStyle"))
            return aLineStyle;
        if (aRightLine && is(aField, "ShowRightLine"))
            return aIndex > 0;
        return {};
    };
    count = [this] { return int(FIncomeGridData.Headers.size()); };
    add(declare(QStringLiteral("plSSIncomeGridHeaders"), 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"Width", F::pftFloat}, {"ShowLeftLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FIncomeGridData.Headers.size())
                return {};
            return captionList(aField, aRecord, FIncomeGridData.Headers[aRecord], FIncomeGridData.HeaderWidths.value(aRecord), -1, false);
        });
    count = [this] { return int(static_cast<int>(FIncomeGridData.SubHeaders.size())); };
    add(declare(QStringLiteral("plSSIncomeGridSubHeaders"), 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"RightLineStyle", F::pftInteger}, {"Width", F::pftFloat},
                 {"ShowLeftLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FIncomeGridData.SubHeaders.size()))
                return {};
            const TSSGridReportColumn& c = FIncomeGridData.SubHeaders[static_cast<std::size_t>(aRecord)];
            return captionList(aField, aRecord, c.Caption, FIncomeGridData.ColumnWidths.value(aRecord), int(c.RightLineStyle), false);
        });
    count = [this] { return int(static_cast<int>(FIncomeGridData.Footers.size())); };
    add(declare(QStringLiteral("plSSIncomeGridFooters"), 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"Width", F::pftFloat}, {"ShowLeftLine", F::pftBoolean},
                 {"ShowRightLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FIncomeGridData.Footers.size()))
                return {};
            const TSSGridReportColumn& c = FIncomeGridData.Footers[static_cast<std::size_t>(aRecord)];
            return captionList(aField, aRecord, c.Caption, FIncomeGridData.FooterWidths.value(aRecord), -1, true);
        });
    count = [this] { return int(FAccumGridData.Count()); };
    add(declare(QStringLiteral("plSSAccumGridRows"), 0,
                {{"RowIdx", F::pftInteger}, {"GroupIdx", F::pftInteger}, {"ColumnCount", F::pftInteger}, {"ColumnWidthsCommaText", F::pftString}}),
        [this, is](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FAccumGridData.Count())
                return {};
            if (is(aField, "RowIdx"))
                return aRecord;
            if (is(aField, "GroupIdx"))
                return 0;
            if (is(aField, "ColumnCount"))
                return FAccumGridData.Rows.empty() ? 0 : static_cast<int>(FAccumGridData.Rows.front().Incomes.size());
            if (is(aField, "ColumnWidthsCommaText"))
                return FAccumGridData.ColumnWidthsCommaText;
            return {};
        });
    count = [this] { return int(FAccumGridData.Headers.size()); };
    add(declare(QStringLiteral("plSSAccumGridHeaders"), 0,
                {{"GroupIdx", F::pftInteger}, {"Caption", F::pftString}, {"Width", F::pftFloat}, {"ShowLeftLine", F::pftBoolean}}),
        [this, captionList](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FAccumGridData.Headers.size())
                return {};
            return captionList(aField, aRecord, FAccumGridData.Headers[aRecord], FAccumGridData.ColumnWidths.value(aRecord), -1, false);
        });
    count = [this] { return int(static_cast<int>(FAccumGridData.Columns.size())); };
    add(declare(QStringLiteral("plSSAccumGridColumns"), 0,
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
