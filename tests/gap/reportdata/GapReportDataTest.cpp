// The Gap Analysis' report data and its printing, on the stored sample
// households: the single teacher and the federal couple opened in the Gap
// Analysis, their pipelines dumped field by field and their pages printed
// through the print window to PDF and read back.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysisPrinting.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/needs/GlidePaths.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {

// Every record of a pipeline as "field=value" lines (null values left out).
QStringList Dump(const TDataPipeline& aPipeline)
{
    QStringList lines;
    for (int r = 0; r < aPipeline.RecordCount(); ++r) {
        QStringList cells;
        for (const TReportPipelineField& f : aPipeline.Fields()) {
            const QVariant v = aPipeline.Value(r, f.Name);
            if (v.isNull())
                continue;
            cells << f.Name + QLatin1Char('=') +
                         (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().ToString() : v.toString());
        }
        lines << QStringLiteral("%1[%2] %3").arg(aPipeline.Name()).arg(r).arg(cells.join(QLatin1String("; ")));
    }
    return lines;
}

QStringList DumpAll(const TdmDBCalcs& aData)
{
    QStringList lines;
    for (const QString& name : aData.PipelineNames())
        lines << Dump(*aData.Pipeline(name));
    return lines;
}

QString Field(const TdmDBCalcs& aData, const char* aPipeline, int aRecord, const char* aField)
{
    const QVariant v = aData.Pipeline(QLatin1String(aPipeline))->Value(aRecord, QLatin1String(aField));
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().ToString() : v.toString();
}

class GapReportDataTest : public GapWindowTest
{
protected:
    // The window opened on its Calculations page, where it prints from.
    TfrmGapAnalysis& OpenForPrint()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        EXPECT_NE(dynamic_cast<TframeFederalCalcs*>(w.ActivePage()), nullptr);
        EXPECT_TRUE(w.PrintAvailable());
        return w;
    }
    // The window's report data as a print leaves them: the print opened, then started.
    TdmDBCalcs& Prepared(TfrmGapAnalysis& aWindow)
    {
        EXPECT_TRUE(aWindow.PreparePrint());
        aWindow.BeforePrint(nullptr, {}, [] { return false; }, {});
        TdmDBCalcs* data = aWindow.Printing().ReportData();
        EXPECT_NE(data, nullptr);
        return *data;
    }
    // The chosen reports of the window printed to one PDF; its pages' texts.
    QStringList PrintToPdf(TfrmZARQPrintable& aWindow, const QStringList& aIDs, const QString& aName)
    {
        return GapPrintToPdf(aWindow, aIDs, Out.filePath(aName + QStringLiteral(".pdf")));
    }
    static bool HavePdfToText() { return GapHavePdfToText(); }

    QTemporaryDir Out;
};

} // namespace

// Report data over an engine household (the projection tests' analysis), named as the households name them.
class HouseholdReportDataTest : public GapReportDataTest
{
protected:
    TdmDBCalcs& Over(std::unique_ptr<TSampleHousehold> aHousehold)
    {
        H = std::move(aHousehold);
        Data = std::make_unique<TdmDBCalcs>(*H->Calcs);
        Data->OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Jo") : QStringLiteral("Sam"); };
        Data->OnGetSpouseName = [] { return QStringLiteral(" Sam "); };
        Data->PreparePrint();
        return *Data;
    }
    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TdmDBCalcs> Data;
};

TEST_F(HouseholdReportDataTest, TheTeachersSummaryGivesTheHandWorkedSavingsNeeded)
{
    TdmDBCalcs& data = Over(MakeSingleTeacher());
    // One person record without a spouse.
    EXPECT_EQ(data.Pipeline("plGapClientSpouse")->RecordCount(), 1);
    EXPECT_TRUE(data.Pipeline("plGapClientSpouse")->Value(1, "Name").isNull());
    // 8,064.12 short after tax, 8,960.15 before tax to save (each shortfall x 1/0.9).
    EXPECT_EQ(Field(data, "plGapConfig", 0, "SavingsNeededPreTax"), "8960.15");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "SavingsNeededAfterTax"), "8064.12");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "HasShortfall"), "true");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "HasSpouse"), "false");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "SpouseName"), "Sam");
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "Name"), "Jo");
    // Retirement at 64 on 31 December 2026 with 30 years of service.
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "RetireDate"), "2026-12-31");
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "RetireAge"), "64y");
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "RetireYOS"), "30y");
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "RetirePlanType"), "1");
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "CurrSpouseAge"), "N/A");
    // Retiring within the year: the one-year figures do not apply.
    EXPECT_EQ(Field(data, "plGapConfig", 0, "AddMonthlySavingsOneYear"), "N/A");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "AddRetireSavingsOneYear"), "N/A");
    // The flat-tax disclaimer and, for a defined-benefit plan, the estimate sentence.
    EXPECT_EQ(Field(data, "plGapConfig", 0, "Disclaimer"),
              TdmDBCalcs::Disclaimer(rtmFlatTax) +
                  " Calculated values from defined benefit plans are estimates only. Actual values may differ substantially.");
    // "m/yyyy" only for monthly values.
    const QString firstYear = Field(data, "plRetireYears", 0, "Year");
    EXPECT_EQ(Field(data, "plRetireYears", 0, "DateTitle"), "Year");
    EXPECT_EQ(firstYear.size(), 4) << firstYear.toStdString();
    data.SetGridDisplayValues(rgdvMonthly);
    data.PreparePrint();
    EXPECT_EQ(Field(data, "plRetireYears", 0, "DateTitle"), "Date");
    EXPECT_TRUE(QRegularExpression("^1?[0-9]/20[0-9][0-9]$").match(Field(data, "plRetireYears", 0, "Year")).hasMatch())
        << Field(data, "plRetireYears", 0, "Year").toStdString();
    EXPECT_GT(data.Pipeline("plRetireYears")->RecordCount(), 30);
    data.SetGridDisplayValues(rgdvMonthlyAvgs);

    // A second print gives the same rows, not appended ones.
    data.PreparePrint();
    const QStringList first = DumpAll(data);
    data.PreparePrint();
    EXPECT_EQ(DumpAll(data), first);
}

TEST_F(HouseholdReportDataTest, TheFederalCouplesSummaryNeedsNoSavings)
{
    TdmDBCalcs& data = Over(MakeFederalCouple());
    EXPECT_EQ(data.Pipeline("plGapClientSpouse")->RecordCount(), 2);
    EXPECT_EQ(Field(data, "plGapConfig", 0, "SavingsNeededPreTax"), "0");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "HasShortfall"), "false");
    EXPECT_EQ(Field(data, "plGapClientSpouse", 1, "SpousesName"), "Jo");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "TaxMethodID"), "2");
    EXPECT_EQ(Field(data, "plGapConfig", 0, "RetireIncomeMethod_ID"), "1");
    EXPECT_TRUE(Field(data, "plGapConfig", 0, "Disclaimer").startsWith(TdmDBCalcs::Disclaimer(rtmTaxWise)));
}

TEST_F(HouseholdReportDataTest, NotationsAreNumberedPerPersonAndGlidePathNotesTakeTheirForm)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    calcs.Spouse().SetPlanID(SampleTeacherPlanID);
    TdmDBCalcs& data = Over(std::move(h));
    // Both persons' plans give notes; each person's are numbered from 1.
    const TDataPipeline& notes = *data.Pipeline("plNotations");
    QStringList numbers;
    int perPerson[2] = {0, 0};
    for (int r = 0; r < notes.RecordCount(); ++r) {
        const int cs = notes.Value(r, "CS_ID").toInt();
        ASSERT_TRUE(cs == 0 || cs == 1);
        EXPECT_EQ(notes.Value(r, "Number").toString(), QStringLiteral("%1)").arg(++perPerson[cs]))
            << Dump(notes).join('\n').toStdString();
        if (r > 0) {
            EXPECT_GE(cs, notes.Value(r - 1, "CS_ID").toInt()) << "the client's notes come first";
        }
    }
    EXPECT_GT(perPerson[0], 0);
    EXPECT_GT(perPerson[1], 1);
    EXPECT_EQ(notes.Value(0, "Anything").toInt(), 1);
    EXPECT_TRUE(notes.Value(notes.RecordCount(), "Note").isNull());

    const auto glideRows = [&data] {
        QStringList rows;
        const TDataPipeline& info = *data.Pipeline("plGapPersonInfo");
        for (int r = 0; r < info.RecordCount(); ++r)
            if (info.Value(r, "CS_ID").toInt() == gdgGeneral && info.Value(r, "Header").toString().startsWith("Glide Path"))
                rows << info.Value(r, "Header").toString() + "|" + info.Value(r, "Notation").toString();
        return rows;
    };
    TRetireCalcs& c = *H->Calcs;
    // A master glide path: the singular heading.
    c.GlidePaths().Add(77, QStringLiteral("Steady"), nullptr);
    c.Settings().SetUsesMasterGlidePath(true);
    c.Settings().SetMasterGlidePathID(77);
    data.PreparePrint();
    QStringList rows = glideRows();
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith("Glide Path*|The retirement accounts in this hypothetical illustration use the "
                                   "following Glide Path, unless otherwise noted, for rates-of-return"))
        << rows[0].toStdString();
    EXPECT_EQ(rows[1], "Glide Path*|" + c.GlidePaths().ByID(77)->Descrip());
    // A path of the side fund alone: the plural heading, and a missing path is said so.
    c.Settings().SetUsesMasterGlidePath(false);
    c.RetireValues().SideFundAct().SetUsesGlidePath(true);
    c.RetireValues().SideFundAct().SetGlidePathID(78);
    data.PreparePrint();
    rows = glideRows();
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_EQ(rows[0], "Glide Paths*|The following Glide Paths (for rates-of-return earned in accounts) may be used by "
                       "certain retirement accounts below.");
    EXPECT_EQ(rows[1], "Glide Paths*|Unable to locate Glide Paths.");
}

TEST_F(HouseholdReportDataTest, ShortfallPercentIsNullWithoutANeed)
{
    auto h = MakeSingleTeacher();
    h->Calcs->RetireValues().IncomeModels().DollarModel().SetClientIncome(Currency(0));
    h->Calcs->RetireValues().IncomeModels().PercentModel().SetFirstRetired(0);
    TdmDBCalcs& data = Over(std::move(h));
    EXPECT_TRUE(data.Pipeline("plGapClientSpouse")->Value(0, "AvgShortfallPercent").isNull())
        << Field(data, "plGapClientSpouse", 0, "AvgShortfallPercent").toStdString();
    EXPECT_EQ(Field(data, "plGapClientSpouse", 0, "AvgShortfall"), "0");
}

TEST_F(GapReportDataTest, PersonalDataRowsCarryTheirHeadingsAndPayFrequency)
{
    TfrmGapAnalysis& w = OpenForPrint();
    TRetireCalcs& calcs = w.RetireCalcs();
    TdmDBCalcs& data = Prepared(w);
    const TDataPipeline& info = *data.Pipeline("plGapPersonInfo");
    const QStringList rows = Dump(info);
    const auto rowOf = [&](const QString& aPrompt, int aGroup) {
        for (int r = 0; r < info.RecordCount(); ++r)
            if (info.Value(r, "Prompt").toString() == aPrompt && info.Value(r, "CS_ID").toInt() == aGroup)
                return r;
        return -1;
    };
    // The spouse's rows are in the spouse's group, under the spouse's heading.
    const int clientDOB = rowOf("Date of Birth", gdgClient), spouseDOB = rowOf("Date of Birth", gdgSpouse);
    ASSERT_GE(clientDOB, 0) << rows.join('\n').toStdString();
    ASSERT_GE(spouseDOB, 0);
    EXPECT_EQ(info.Value(clientDOB, "Header").toString(), "Pat's Data");
    EXPECT_EQ(info.Value(clientDOB, "SubHeader").toString(), "Personal");
    EXPECT_EQ(info.Value(spouseDOB, "Header").toString(), "Sam's Data");
    // "Data" is for plain rows, "Data1" for two-value rows.
    EXPECT_FALSE(info.Value(clientDOB, "Data").isNull());
    EXPECT_TRUE(info.Value(clientDOB, "Data1").isNull());
    const int ages = rowOf("Pat 's Age", gdgClient);
    ASSERT_GE(ages, 0);
    EXPECT_TRUE(info.Value(ages, "Data").isNull());
    EXPECT_FALSE(info.Value(ages, "Data1").isNull());
    // The spouse's age table names the client as the other person.
    EXPECT_GE(rowOf("Pat's Age", gdgSpouse), 0);

    struct Case { int PayPerYear; const char* Frequency; bool PeriodsRow; };
    const Case cases[] = {{13, "Quad-Weekly", false}, {10, "", true}, {26, "Bi-Weekly", false}};
    for (const Case& c : cases) {
        calcs.Client().SetPayPerYear(c.PayPerYear);
        data.PreparePrint();
        const int pay = rowOf("Gross Income per Paycheck", gdgClient);
        ASSERT_GE(pay, 0);
        const QString text = info.Value(pay, "Data").toString();
        EXPECT_EQ(text.endsWith(QLatin1String(c.Frequency)) && (c.Frequency[0] || !text.contains(' ')), true)
            << c.PayPerYear << " " << text.toStdString();
        EXPECT_EQ(rowOf("Number of Pay Periods per Year", gdgClient) >= 0, c.PeriodsRow) << c.PayPerYear;
    }
}

TEST_F(GapReportDataTest, ReportEnablingFollowsThePlansAndAccounts)
{
    TfrmGapAnalysis& w = Open();
    QString name;
    // Off the Calculations page the window gives no answer of its own.
    EXPECT_EQ(w.GetEnableReport("PENSION", "", name, {"None"}), treUnassigned);
    w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
    TRetireCalcs& calcs = w.RetireCalcs();
    const int fers = MakeFederalCouple()->Calcs->Client().PlanID();
    ASSERT_TRUE(calcs.HasSpouse());

    struct Case { int ClientPlan, SpousePlan; const char* Type; QStringList Properties; TZARQReportEnabled Expected; };
    const Case cases[] = {
        {SampleTeacherPlanID, 0, "PENSION", {"DB"}, treTrue},
        {SampleTeacherPlanID, 0, "PENSION", {"None"}, treTrue},   // the spouse has no plan
        {SampleTeacherPlanID, 0, "PENSION", {"DC"}, treFalse},
        {Sample401kPlanID, Sample401kPlanID, "PENSION", {"DB"}, treFalse},   // no pension plan pages
        {SampleTeacherPlanID, Sample401kPlanID, "PENSION", {"DC"}, treTrue},
        {SampleTeacherPlanID, Sample401kPlanID, "PENSION", {"None"}, treFalse},
        {SampleTeacherPlanID, 0, "pension", {}, treTrue},
        {SampleTeacherPlanID, 0, "PENSION", {"  "}, treTrue},
        {SampleTeacherPlanID, 0, "PENSION", {"RiskProfile"}, treFalse},
        {SampleTeacherPlanID, 0, "PENSION", {"Federal"}, treFalse},
        {SampleTeacherPlanID, 0, "PENSION", {"OtherAccounts"}, treFalse},
        {0, fers, "PENSION", {"Federal"}, treTrue},                  // a federal spouse alone
        {fers, 0, "PENSION", {"Federal", "Scenarios"}, treTrue},    // the federal rule decides
        {fers, 0, "PENSION", {"Federal", "TSP"}, treFalse},         // TSP reports need the detail mode
        {fers, 0, "PENSION", {"Federal", "TSP", "TSPANNUITIES"}, treTrue},
        {fers, 0, "PENSION", {"Scenarios"}, treFalse},              // no what-if scenarios
        {fers, 0, "PENSION", {"DBPlanReport"}, treFalse},
        {fers, 0, "PAYCHECK", {"DB"}, treUnassigned},
    };
    for (const Case& c : cases) {
        calcs.Client().SetPlanID(c.ClientPlan);
        calcs.Spouse().SetPlanID(c.SpousePlan);
        EXPECT_EQ(w.GetEnableReport(c.Type, "", name, c.Properties), c.Expected)
            << c.ClientPlan << "/" << c.SpousePlan << " " << c.Type << " " << c.Properties.join(',').toStdString();
    }
    // The tax-wise tiers print under the tax-wise method only.
    const TRetireTaxMethod method = calcs.Settings().TaxMethod();
    for (TRetireTaxMethod m : {rtmTaxWise, rtmFlatTax, rtmNone}) {
        calcs.Settings().SetTaxMethod(m);
        EXPECT_EQ(w.GetEnableReport("PENSION", "", name, {"TaxWise"}), m == rtmTaxWise ? treTrue : treFalse) << int(m);
    }
    calcs.Settings().SetTaxMethod(method);
}

TEST(GapScenarioFileNames, NumberedAfterTheChosenFileFirstFreeNumber)
{
    QTemporaryDir dir;
    const QString report = dir.filePath("report.pdf");
    EXPECT_EQ(TGapAnalysisPrinting::ScenarioFileName(report), dir.filePath("report_1.pdf"));
    QFile(dir.filePath("report_1.pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TGapAnalysisPrinting::ScenarioFileName(report), dir.filePath("report_2.pdf"));
    QFile(dir.filePath("report_3.pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TGapAnalysisPrinting::ScenarioFileName(report, 3), dir.filePath("report_4.pdf"));
}

// The report data of an engine household printed by a printable of the Gap Analysis' report type.
class THouseholdPrintable : public TfrmZARQPrintable
{
public:
    explicit THouseholdPrintable(TdmDBCalcs& aData) : FData(aData) {}
    QString GetReportType() const override { return QStringLiteral("PENSION"); }
    QString GetCoverTitle() const override { return TGapAnalysisPrinting::ReportCaption(); }
    void GetReportInfo(TZARQCalculatorReports& aReports) override
    {
        TdmZARQPrint().LoadDBReports(aReports.Add(this, GetReportType(), QStringLiteral("Gap Analysis")), GetReportType(),
                                      false, false);
    }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList&) override { return treTrue; }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    bool PreparePrint() override
    {
        FData.PreparePrint();
        return true;
    }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override { FData.AddPipelines(aPipelines, aHooks); }

private:
    TdmDBCalcs& FData;
};

TEST_F(HouseholdReportDataTest, TheTeachersPagesPrintTheHandWorkedFigures)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    THouseholdPrintable printable(Over(MakeSingleTeacher()));
    const QString text = PrintToPdf(printable, {"1610", "1611", "1612"}, "gap-teacher").join('\n');
    for (const char* expected : {"Gap Analysis Report", "Summary", "Jo", "8,960.15", "8,064.12", "December 31, 2026",
                                 "64y", "30y", "Retirement Years", "Personal Data", "Jo's Data", "Date of Birth",
                                 "Gross Income per Paycheck", "Age and Date Calculations*", "Years until Retirement"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(GapReportDataTest, TheFederalCouplesPagesPrintThroughThePrintWindow)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    // From the window's Calculations page, as an adviser prints.
    TfrmGapAnalysis& w = OpenForPrint();
    const QString text = PrintToPdf(w, {"1610", "1611", "1612"}, "gap-federal-couple").join('\n');
    for (const char* expected : {"Gap Analysis Report", "Pat", "Sam", "Pat's Data", "Sam's Data", "Retirement Years",
                                 "Date of Birth", "12/10/1964"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

// The federal summary from the window's federal report data: the client's
// FERS annuity of 3,300 a month and its survivor options.
TEST_F(GapReportDataTest, TheFederalCouplesFederalSummaryPrints)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenForPrint();
    const QString text = PrintToPdf(w, {"1614"}, "gap-federal-summary").join('\n');
    for (const char* expected : {"Federal Summary", "Pat", "Survivor Income", "Basic Annuity (Self Only)", "3,300",
                                 "2,970", "1,650", "3,960", "Pre-Tax Account", "Unable to Access FEGLI Values.", "Employee Type"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Sam's"))) << "the spouse has no federal plan";
}

// Pictures to look at: the print window over the Gap Analysis with its
// options, and the printed pages as images.
TEST_F(GapReportDataTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    TfrmGapAnalysis& w = OpenForPrint();
    w.resize(1400, 900);
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(shots).filePath("gap-calculations.png"));

    TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
    TfrmZARQPrint print(nullptr, catalogue, nullptr);
    QStringList errors;
    print.Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    print.OnGetActivePrintable = [&w] { return &w; };
    print.OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
        AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
    };
    print.Reports().Clear();
    w.GetReportInfo(print.Reports());
    print.PrepareDisplay();
    print.resize(1500, 1000);
    print.show();
    QApplication::processEvents();
    print.grab().save(QDir(shots).filePath("gap-print-window-nothing-picked.png"));
    for (const char* id : {"1610", "1611", "1612"})
        if (QTreeWidgetItem* row = print.FindNodeByReportID(QLatin1String(id)); row && !print.IsNodeSelected(row))
            print.ClickRow(row);
    print.resize(1500, 1000);
    print.show();
    QApplication::processEvents();
    print.grab().save(QDir(shots).filePath("gap-print-window.png"));
    print.GeneratePreview();
    QApplication::processEvents();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    print.grab().save(QDir(shots).filePath("gap-print-preview.png"));
    EXPECT_GT(ReportDevices::WritePngPages(print.Archive(), shots, "gap-couple-page", 80).size(), 2);
}

namespace {

// The registered report data, counting its preparations.
class TCountingReportData : public IGapCalcReportData
{
public:
    TCountingReportData(std::unique_ptr<IGapCalcReportData> aInner, int& aCount) : Inner(std::move(aInner)), Count(aCount) {}
    void PreparePrint() override
    {
        ++Count;
        Inner->PreparePrint();
    }
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override { Inner->AddPipelines(aPipelines, aHooks); }
    std::unique_ptr<IGapCalcReportData> Inner;
    int& Count;
};

class GapPrintPreparationTest : public GapReportDataTest
{
protected:
    void SetUp() override
    {
        GapReportDataTest::SetUp();
        Saved = GapCalcServices();
        auto registered = Saved.ReportData;
        ASSERT_TRUE(bool(registered)) << "the gap library registers its report data";
        GapCalcServices().ReportData = [this, registered](TRetireCalcs& aCalcs) -> std::unique_ptr<IGapCalcReportData> {
            return std::make_unique<TCountingReportData>(registered(aCalcs), Preparations);
        };
    }
    void TearDown() override
    {
        Window.reset();
        GapCalcServices() = Saved;
        GapReportDataTest::TearDown();
    }
    TGapCalcServiceFactories Saved;
    int Preparations = 0;
};

} // namespace

TEST_F(GapReportDataTest, ThePagesAndThePrintShareTheCalculationsPagesReportDataAndOptions)
{
    TfrmGapAnalysis& w = OpenForPrint();
    auto& calcs = *dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
    ASSERT_NE(calcs.ReportData(), nullptr);
    ASSERT_NE(calcs.PrintConfig(), nullptr);
    EXPECT_EQ(w.Printing().ReportData(), calcs.ReportData());
    EXPECT_EQ(w.Printing().PrintConfig(), calcs.PrintConfig());
    // A print run reads the very pipelines of that instance.
    TPipelineSet set;
    TReportHooks hooks;
    w.GetReportPipelines(set, hooks);
    for (const char* name : {"plGapConfig", "plGapPersonInfo", "plTaxBracketsThisYear"})
        EXPECT_EQ(set.Find(QLatin1String(name)), w.Printing().ReportData()->Pipeline(QLatin1String(name))) << name;
    // The print options shown in the print window are the page's.
    QWidget options;
    auto* form = new QFormLayout(&options);
    w.ConfigPrintOptions(form);
    EXPECT_EQ(form->rowCount(), 3);
    EXPECT_FALSE(calcs.PrintConfig()->PrintAllScenarios());
}

TEST_F(GapPrintPreparationTest, EachPrintPreparesTheReportDataOnceAfterThePagesPass)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenForPrint();
    ASSERT_EQ(Preparations, 0);
    EXPECT_TRUE(w.PreparePrint());
    EXPECT_EQ(Preparations, 0) << "opening the print window prepares nothing yet";
    const QString first = PrintToPdf(w, {"1610"}, "gap-prepared-once").join('\n');
    EXPECT_EQ(Preparations, 1);
    EXPECT_TRUE(first.contains("Pat")) << first.toStdString();
    const QString second = PrintToPdf(w, {"1610"}, "gap-prepared-again").join('\n');
    EXPECT_EQ(Preparations, 2);
    EXPECT_EQ(first, second);
}

// The print window over the Gap Analysis before any of its reports is picked:
// the options groups have at least the height their contents need.
TEST_F(GapReportDataTest, ThePrintOptionsAreLaidOutWholeWithNothingPicked)
{
    TfrmGapAnalysis& w = OpenForPrint();
    TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
    TfrmZARQPrint print(nullptr, catalogue, nullptr);
    print.OnGetActivePrintable = [&w] { return &w; };
    print.resize(1200, 700);
    print.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.PreparePrint());
    print.Reports().Clear();
    w.GetReportInfo(print.Reports());
    print.PrepareDisplay();
    w.AfterPrintPrepared();
    QApplication::processEvents();
    QGroupBox* gap = nullptr;
    for (QGroupBox* g : print.findChildren<QGroupBox*>())
        if (g->title() == QLatin1String("Gap Analysis Options"))
            gap = g;
    ASSERT_NE(gap, nullptr);
    ASSERT_TRUE(gap->isVisible());
    auto* config = qobject_cast<QGroupBox*>(gap->parentWidget()->parentWidget());
    ASSERT_NE(config, nullptr);
    for (QGroupBox* g : {gap, config})
        EXPECT_GE(g->height(), g->minimumSizeHint().height()) << g->title().toStdString();
    auto* spacing = gap->findChild<QComboBox*>(QStringLiteral("cbVertSpacing"));
    ASSERT_NE(spacing, nullptr);
    EXPECT_TRUE(spacing->isVisible());
    EXPECT_TRUE(gap->rect().contains(spacing->geometry())) << "the spacing row lies inside its group";
}

// The couple's 84,000 a year after tax over the schedule of the sample
// households (12 % to 20,000, 22 % to 50,000, 32 % above): 17,600 with 2,400
// of tax, 23,400 with 6,600, and the 43,000 left grossed up at 32 %:
// 43,000 x 32 / 68 = 20,235.29; in all 113,235.29 before tax.
TEST_F(HouseholdReportDataTest, TheFederalCouplesNeedIsSpreadOverItsScheduleAndAnotherTaxMethodPrintsNoTiers)
{
    TdmDBCalcs& data = Over(MakeFederalCouple());
    const TJITPipeline* tiers = data.Pipeline("plTaxBracketsThisYear");
    ASSERT_EQ(tiers->RecordCount(), 3);
    const char* const expected[][3] = {{"12", "17600", "2400"}, {"22", "23400", "6600"}, {"32", "43000", "20235.29"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Field(data, "plTaxBracketsThisYear", i, "TaxBracket"), expected[i][0]) << i;
        EXPECT_EQ(Field(data, "plTaxBracketsThisYear", i, "AfterTaxIncome"), expected[i][1]) << i;
        EXPECT_EQ(Field(data, "plTaxBracketsThisYear", i, "Taxes"), expected[i][2]) << i;
    }
    EXPECT_EQ(data.Pipeline("plTaxValuesThisYear")->RecordCount(), 1);
    EXPECT_EQ(Field(data, "plTaxValuesThisYear", 0, "AfterTaxIncome"), "84000");
    EXPECT_EQ(Field(data, "plTaxValuesThisYear", 0, "PreTaxIncome"), "113235.29");
    EXPECT_EQ(Field(data, "plTaxValuesThisYear", 0, "TopTierCount"), "1");

    // A print under another tax method prints no tiers, and the next tax-wise print brings them back.
    H->Calcs->Settings().SetTaxMethod(rtmFlatTax);
    data.PreparePrint();
    EXPECT_EQ(tiers->RecordCount(), 0);
    EXPECT_EQ(data.Pipeline("plTaxValuesThisYear")->RecordCount(), 0);
    EXPECT_TRUE(data.Pipeline("plTaxValuesThisYear")->Value(0, "AfterTaxIncome").isNull());
    H->Calcs->Settings().SetTaxMethod(rtmTaxWise);
    data.PreparePrint();
    EXPECT_EQ(tiers->RecordCount(), 3);
}

TEST_F(HouseholdReportDataTest, TheFederalCouplesTaxWiseTiersPrint)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    THouseholdPrintable printable(Over(MakeFederalCouple()));
    // Words as the page reads them, whatever the line breaks.
    const QString text = PrintToPdf(printable, {"1613"}, "gap-couple-taxwise").join('\n').simplified();
    for (const char* s : {"Tax-Wise Income Tiers", "12.00%", "$17,600.00", "$2,400.00", "$23,400.00", "$6,600.00",
                          "$43,000.00", "$20,235.29", "$84,000.00", "$29,235.29", "$113,235.29",
                          "Which tiers are funded with after-tax dollars?", "A simple rule of thumb",
                          "there is $17,600 of income in the", "tax tier that pays 12% taxation"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("\\rtf")) << "the closing prints as rich text, not as its source";
}

// The teacher's plan: 2 % of the final average salary of 72,000 a year of
// service, 30 years at 64: 43,200 a year, 3,600 a month; each later year of
// service adds 2 % x 72,000 / 12 = 120 a month (no raises), 4,320 at 70.
TEST_F(HouseholdReportDataTest, TheTeachersPlanOptionsAndOptionAtAgesGrid)
{
    auto h = MakeSingleTeacher();
    TDBAccount* act = h->TeacherDB;
    TRetirePerson& teacher = h->Calcs->Client();
    const int activeOption = act->ActiveOptionIdx();
    bool notified = false;
    teacher.OnChanged = [&notified](void*) { notified = true; };
    TdmDBCalcs& data = Over(std::move(h));
    EXPECT_FALSE(notified) << "switching options must not reach the pages";

    ASSERT_EQ(data.Pipeline("plDBNormalData")->RecordCount(), 1);
    EXPECT_EQ(Field(data, "plDBNormalData", 0, "FAS"), "72000");
    EXPECT_EQ(Field(data, "plDBNormalData", 0, "Value"), "43200");
    EXPECT_EQ(Field(data, "plDBNormalData", 0, "PrimaryOptionShortName"), "Unmodified");
    // 2 % of the final average salary for each of the 30 years (60 %, 43,200 of 72,000), nothing added, no penalty at 64.
    struct Case { const char* Field; const char* Expected; };
    const Case fields[] = {{"PercentCrediting", "60"}, {"YOS", "30"}, {"AddYOS", "0"}, {"AddFunds", "0"},
                           {"ShowPenaltyLine", "false"}, {"PenaltyValue", "0"}, {"MonthsEarly", "0"},
                           {"UseSSIL", "false"}, {"SSIL", "0"}, {"FERSSuppActive", "false"},
                           {"TotalPercentCreditingName", "Total Percent Crediting"}};
    for (const Case& c : fields)
        EXPECT_EQ(Field(data, "plDBNormalData", 0, c.Field), c.Expected) << c.Field;
    // Every declared field answers for the plan's record.
    for (const TReportPipelineField& f : data.Pipeline("plDBNormalData")->Fields())
        if (f.Name != "AnnualCrediting" && f.Name != "ReducePrompt" && f.Name != "FERSSuppYOS" && f.Name != "FERSSuppFootnote") {
            EXPECT_FALSE(data.Pipeline("plDBNormalData")->Value(0, f.Name).isNull()) << f.Name.toStdString();
        }
    EXPECT_EQ(data.Pipeline("plDBNormalData")->Fields().size(), 40);

    // The primary option: no percents or costs, and the savings needed the summary shows.
    const int options = data.Pipeline("plDBOptions")->RecordCount();
    ASSERT_GE(options, 1);
    EXPECT_EQ(Field(data, "plDBOptions", 0, "ShortName"), "Unmodified");
    EXPECT_EQ(Field(data, "plDBOptions", 0, "BothValue"), "3600");
    for (const char* f : {"BothPercent", "ClientPercent", "SpousePercent", "InitialCost", "LifetimeCost"})
        EXPECT_EQ(Field(data, "plDBOptions", 0, f), "N/A") << f;
    EXPECT_EQ(Field(data, "plDBOptions", 0, "MonthlySavingsPreTax"), "8960.15");
    EXPECT_EQ(Field(data, "plDBOptions", 0, "MonthlySavingsAfterTax"), "8064.12");

    // The plan's ten-years-certain option pays a fixed 96 % of the unmodified
    // benefit at any age: 3,600 x 0.96 = 3,456 a month.
    int certain = -1;
    for (int i = 0; i < options; ++i)
        if (Field(data, "plDBOptions", i, "ShortName").contains("Certain"))
            certain = i;
    ASSERT_GE(certain, 1);
    EXPECT_EQ(Field(data, "plDBOptions", certain, "BothValue"), "3456");

    // Ages already past are left out: 64 (December 2026) to 70 for every visible option.
    const TJITPipeline& grid = *data.Pipeline("plDBOptionsGrid");
    ASSERT_EQ(grid.RecordCount(), 7 * options);
    const struct { int Age; const char* Date; const char* Value; } rows[] = {
        {64, "12/2026", "3600"}, {65, "12/2027", "3720"}, {69, "12/2031", "4200"}, {70, "12/2032", "4320"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Age);
        const int i = r.Age - 64;
        EXPECT_EQ(Field(data, "plDBOptionsGrid", i, "ClientAge"), QString::number(r.Age));
        EXPECT_EQ(Field(data, "plDBOptionsGrid", i, "Date"), r.Date);
        EXPECT_EQ(Field(data, "plDBOptionsGrid", i, "OptionValue"), r.Value);
        EXPECT_EQ(Field(data, "plDBOptionsGrid", i, "Options"), "Unmodified");
    }

    // One cost row a year for each visible option after the first; none reads past the list.
    EXPECT_EQ(data.Pipeline("plDBCostOptions")->RecordCount(),
              data.Pipeline("plDBCostYears")->RecordCount() * (options - 1));
    EXPECT_TRUE(data.Pipeline("plDBCostOptions")->Value(data.Pipeline("plDBCostOptions")->RecordCount(), "AnnualCost").isNull());

    // The print leaves the analysis as it found it.
    EXPECT_EQ(teacher.RetireAgeInt(), 64);
    EXPECT_EQ(act->ActiveOptionIdx(), activeOption);
    EXPECT_FALSE(static_cast<bool>(!teacher.OnChanged));
    EXPECT_EQ(H->Calcs->RetireValues().SavingsNeededPreTax(), Currency(8960.15));
}

// The plan, option and option-at-ages pages of the teacher's plan through the
// print window: 3,600 a month unmodified, 3,456 with ten years certain, and
// one grid row a year from 64 (December 2026) to 70 for each option.
TEST_F(HouseholdReportDataTest, TheTeachersPlanPagesPrintThroughThePrintWindow)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    THouseholdPrintable printable(Over(MakeSingleTeacher()));
    const QStringList pages = PrintToPdf(printable, {"1615", "1616", "1617"}, "gap-teacher-plan");
    // The PDF's text sets "fi" as one ligature glyph.
    const QString text = pages.join('\n').replace(QChar(0xFB01), QLatin1String("fi"));
    for (const char* expected : {"Pension Plan Calculation", "Final Average Salary", "$72,000", "$43,200",
                                 "Pension Benefit Options", "Jo", "Savings Pre-Tax",
                                 "Pension Options at Ages"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    for (const char* absent : {"Spouse's Age", "Monthly Savings Needed", "FERS Supplement", "Divorce"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent << ": a single teacher, taxed, on a state plan";

    // Row by row, the dollars whole and with the sign as the options grid and
    // the costs beside them write them: 3,600 unmodified, with "N/A" for its
    // costs; 3,456 = 96 % of it with ten years certain, 144 less; and the
    // savings needed under each option (8,960.15 and 8,064.12 unmodified),
    // left of the values as the Overview page's grid has them by default.
    const auto lineWith = [&text](const QString& aPart) {
        for (const QString& line : text.split('\n'))
            if (line.contains(aPart))
                return line.simplified();
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("Unmodified Service Retirement")),
              QStringLiteral("Unmodified Service Retirement $8,960 $8,064 $3,600 N/A N/A $0 N/A N/A"));
    EXPECT_EQ(lineWith(QStringLiteral("10 Years Certain")),
              QStringLiteral("Life with 10 Years Certain $14,202 $12,781 $3,456 100% 0% $0 $144 $5,242"));

    // The grid: each option's rows run 64 to 70, 120 a month more each year of service.
    const struct { const char* Date; const char* Age; const char* Value; } rows[] = {
        {"12/2026", "64", "$3,600"}, {"12/2027", "65", "$3,720"}, {"12/2032", "70", "$4,320"}};
    for (const auto& r : rows) {
        const QString line = lineWith(QLatin1String(r.Date));
        EXPECT_EQ(line, QStringLiteral("%1 %2 %3").arg(r.Date, r.Age, r.Value)) << r.Date;
    }
    EXPECT_EQ(text.count(QLatin1String("12/2026")), 2) << "one grid a visible option";
    EXPECT_FALSE(text.contains(QLatin1String("12/2025"))) << "ages already past are left out";
    EXPECT_FALSE(text.contains(QLatin1String("12/2033"))) << "the grid ends at 70";
}

// The printed options table shows the savings columns the Overview page's
// grid shows: today's and the ones starting after the wait, before or after
// the values; none when neither is chosen. The figures are the pipeline's.
TEST_F(HouseholdReportDataTest, TheOptionsTablePrintsTheSavingsColumnsTheGridShows)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TPensionConfig& config = Config().Get<TPensionConfig>();
    const bool savedToday = config.DBGridShowAddSavings, savedLater = config.DBGridShowAddSavingsInMonths;
    const TDBGridAddSavingsPosition savedPosition = config.DBGridAddSavingsPosition;
    THouseholdPrintable printable(Over(MakeSingleTeacher()));
    // A delayed deposit that would start after the retirement prints "N/A" (the teacher retires this month).
    const auto money = [this](const char* aField) {
        const QVariant v = Data->Pipeline(QStringLiteral("plDBOptions"))->Value(0, QLatin1String(aField));
        return v.metaType() == QMetaType::fromType<QString>() ? v.toString()
                                                              : QStringLiteral("$") + QLocale(QLocale::English).toString(qlonglong(std::lround(v.toDouble())));
    };
    const QString values = QStringLiteral("$3,600 N/A N/A $0 N/A N/A");
    const QString today = money("MonthlySavingsPreTax") + ' ' + money("MonthlySavingsAfterTax");
    const QString later = money("MonthlySavingsInMonthsPreTax") + ' ' + money("MonthlySavingsInMonthsAfterTax");
    ASSERT_EQ(today, QStringLiteral("$8,960 $8,064"));
    ASSERT_EQ(later, QStringLiteral("N/A N/A"));
    // The headings wrap in narrow columns: their words are counted.
    struct TCase
    {
        bool Today, Later;
        TDBGridAddSavingsPosition Position;
        QString Row;
        int Savings, Starting, PreTax;
    };
    const TCase cases[] = {
        {true, false, aspAfterValues, values + ' ' + today, 2, 0, 1},
        {false, true, aspBeforeValues, later + ' ' + values, 0, 2, 1},
        {true, true, aspAfterValues, values + ' ' + today + ' ' + later, 2, 2, 2},
        {false, false, aspBeforeValues, values, 0, 0, 0},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(n);
        config.DBGridShowAddSavings = c.Today;
        config.DBGridShowAddSavingsInMonths = c.Later;
        config.DBGridAddSavingsPosition = c.Position;
        const QString text =
            PrintToPdf(printable, {"1616"}, QStringLiteral("gap-options-%1").arg(n++)).join('\n').replace(QChar(0xFB01), QLatin1String("fi"));
        QString row;
        for (const QString& line : text.split('\n'))
            if (line.contains(QLatin1String("Unmodified Service Retirement")))
                row = line.simplified();
        EXPECT_EQ(row, QStringLiteral("Unmodified Service Retirement ") + c.Row) << text.toStdString();
        EXPECT_EQ(text.count(QLatin1String("Savings")), c.Savings) << text.toStdString();
        EXPECT_EQ(text.count(QLatin1String("Starting")), c.Starting) << text.toStdString();
        EXPECT_EQ(text.count(QLatin1String("Pre-Tax")), c.PreTax) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Lifetime Cost")));
        EXPECT_FALSE(text.contains(QLatin1String("%1"))) << "the wait is filled into the headings";
    }
    config.DBGridShowAddSavings = savedToday;
    config.DBGridShowAddSavingsInMonths = savedLater;
    config.DBGridAddSavingsPosition = savedPosition;
}

// A younger member: the grid starts at the retirement age or 55, whichever is lower.
TEST_F(HouseholdReportDataTest, TheOptionGridStartsAtTheRetirementAgeOr55)
{
    for (const int retireAge : {52, 62}) {
        SCOPED_TRACE(retireAge);
        auto h = MakeSingleTeacher();
        SampleSetUpPerson(h->Calcs->Client(), SampleDate(1975, 6, 10), SampleDate(1997, 1, 1), retireAge, 90, 6000);
        TdmDBCalcs& data = Over(std::move(h));
        const TJITPipeline& grid = *data.Pipeline("plDBOptionsGrid");
        ASSERT_GT(grid.RecordCount(), 0);
        int lowest = 99, highest = 0;
        for (int i = 0; i < grid.RecordCount(); ++i) {
            lowest = std::min(lowest, grid.Value(i, "ClientAge").toInt());
            highest = std::max(highest, grid.Value(i, "ClientAge").toInt());
        }
        EXPECT_EQ(lowest, std::min(retireAge, 55));
        EXPECT_EQ(highest, 70);
        EXPECT_EQ(H->Calcs->Client().RetireAgeInt(), retireAge);
    }
}

// The federal couple from the window: the client's FERS annuity of 3,300 a
// month and its survivor options at OPM's reductions (10 % for the full 50 %
// survivor annuity, 5 % for the partial 25 % one), the spouse's age beside
// each grid row; the spouse without a pension has no plan pages.
TEST_F(GapReportDataTest, TheFederalCouplesPlanPagesPrintThroughThePrintWindow)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenForPrint();
    const QString text =
        PrintToPdf(w, {"1615", "1616", "1617"}, "gap-federal-plan").join('\n').replace(QChar(0xFB01), QLatin1String("fi"));
    for (const char* expected : {"Pension Plan Calculation", "$120,000", "$39,600", "Self Only", "Spouse's Age"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // Today's savings before and after tax come first, left of the values, as the grid has them by default.
    const struct { const char* Option; const char* Row; } options[] = {
        {"Basic Annuity (Self Only)", "$3,300 N/A N/A $0 N/A N/A"},
        {"Full Survivor Annuity (50%)", "$2,970"},
        {"Partial Survivor Annuity (25%)", "$3,135"},
    };
    for (const auto& o : options) {
        QString line;
        for (const QString& l : text.split('\n'))
            if (l.contains(QLatin1String(o.Option)))
                line = l.simplified();
        const QRegularExpression row(QRegularExpression::escape(QLatin1String(o.Option)) +
                                     QStringLiteral(" \\$[0-9,]+ \\$[0-9,]+ ") + QRegularExpression::escape(QLatin1String(o.Row)));
        EXPECT_TRUE(line.contains(row) && line.startsWith(QLatin1String(o.Option))) << line.toStdString();
    }
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Full Survivor Annuity \\(50%\\) +\\$[0-9,]+ +\\$[0-9,]+ +\\$2,970 .* \\$1,650 +\\$330"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("12/2026 +62 +62 +\\$3,300"))));
    EXPECT_FALSE(text.contains(QLatin1String("Sam"))) << "the spouse has no pension";
}

namespace {

struct TPrintedHousehold
{
    const char* Name;
    std::unique_ptr<TSampleHousehold> (*Make)();
};

const TPrintedHousehold PrintedHouseholds[] = {
    {"teacher", &MakeSingleTeacher}, {"federal-couple", &MakeFederalCouple}, {"private-couple", &MakePrivateCouple}};

// The printed line that starts with aCaption, blanks simplified; empty when none.
QString PrintedLine(const QString& aText, const QString& aCaption)
{
    for (const QString& line : aText.split(QLatin1Char('\n')))
        if (line.simplified().startsWith(aCaption))
            return line.simplified();
    return {};
}

} // namespace

// The Summary prints the additional savings the General Overview page shows:
// before tax under a tax method, as the page's first solution rows.
TEST_F(HouseholdReportDataTest, TheSummarysSavingsAreThoseOfTheGeneralOverview)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    for (const TPrintedHousehold& household : PrintedHouseholds) {
        SCOPED_TRACE(household.Name);
        TdmDBCalcs& data = Over(household.Make());
        const TGeneralOverviewValues screen =
            BuildGeneralOverview(*H->Calcs, csClient, 12, [](TClientSpouse) { return QStringLiteral("Jo"); }, nullptr);
        QStringList solutions;
        for (const TGeneralOverviewRow& row : screen.Solutions)
            if (!row.Heading)
                solutions << row.Value2;
        ASSERT_GE(solutions.size(), 2);
        THouseholdPrintable printable(data);
        const QString text = PrintToPdf(printable, {"1610"}, QStringLiteral("summary-") + household.Name).join('\n');
        EXPECT_EQ(PrintedLine(text, QStringLiteral("Additional Monthly Savings Starting Now")),
                  QStringLiteral("Additional Monthly Savings Starting Now ") + solutions[0])
            << text.toStdString();
        // A year later: all three retire within the year, so neither shows a figure.
        EXPECT_EQ(solutions[1], QStringLiteral("N/A"));
        EXPECT_EQ(PrintedLine(text, QStringLiteral("Additional Monthly Savings in One Year")),
                  QStringLiteral("Additional Monthly Savings in One Year ") + solutions[1])
            << text.toStdString();
    }
}

// The printed Retirement Years rows hold every source of income once: the
// person columns, the other sources and the shortfall add up to the need.
TEST_F(HouseholdReportDataTest, TheRetirementYearsSourcesAndShortfallAddUpToTheNeed)
{
    for (const TPrintedHousehold& household : PrintedHouseholds) {
        SCOPED_TRACE(household.Name);
        TdmDBCalcs& data = Over(household.Make());
        const TDataPipeline& years = *data.Pipeline(QStringLiteral("plRetireYears"));
        ASSERT_GT(years.RecordCount(), 0);
        for (int r = 0; r < years.RecordCount(); ++r) {
            Currency sum;
            for (const char* f : {"ClientSS", "ClientPension", "SpouseSS", "SpousePension", "OtherSourcesIncome", "IncomeShortfall"})
                sum += years.Value(r, QLatin1String(f)).value<Currency>();
            EXPECT_NEAR(sum.ToDouble(), years.Value(r, QStringLiteral("IncomeNeed")).value<Currency>().ToDouble(), 0.02)
                << years.Value(r, QStringLiteral("Year")).toString().toStdString();
        }
    }
    // The private couple's 2027: the annuity's 1,500 a month less the flat
    // 20 % tax, 1,200, is among the sources, and nothing is short.
    TdmDBCalcs& data = Over(MakePrivateCouple());
    const TDataPipeline& years = *data.Pipeline(QStringLiteral("plRetireYears"));
    int y2027 = -1;
    for (int r = 0; r < years.RecordCount(); ++r)
        if (years.Value(r, QStringLiteral("Year")).toString() == QLatin1String("2027"))
            y2027 = r;
    ASSERT_GE(y2027, 0);
    const auto money = [&](const char* aField) { return years.Value(y2027, QLatin1String(aField)).value<Currency>(); };
    EXPECT_EQ(money("IncomeNeed"), Currency(8000));
    EXPECT_EQ(money("IncomeShortfall"), Currency());
    // Without person columns to print, every source is among the other sources:
    // Social Security (700 + 2,666.67), the savings' 3,333.33, the side fund's
    // 100 and the annuity's 1,200.
    EXPECT_EQ(money("SavingsIncome") + money("SideFundIncome"), Currency(3433.33));
    EXPECT_EQ(money("OtherSourcesIncome"), Currency(8000));
}
