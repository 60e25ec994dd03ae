// The printed twins of the monthly values grid: the column layout of the
// detail report (groups that keep an account's columns together, header
// cells, the abbreviation footnote) and what the window prepares for the
// single teacher's projection.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/PensionMonthlyValuesPrintDM.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/report/PageArchive.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TRetireReportColumn Col(const QString& aKind, const QString& aAct, const QString& aWhat, double aWidth = 0.8)
{
    TRetireReportColumn c;
    c.Header1 = aKind;
    c.Header2 = aAct;
    c.Header3 = aWhat;
    c.ShareKey = aAct;
    c.Width = aWidth;
    c.Value = [aWhat](int aRow) { return QStringLiteral("%1 %2").arg(aWhat).arg(aRow); };
    return c;
}

// Row descriptions of 1.0 inch (date and age), two savings accounts of an
// income and a balance column and the totals' shortfall, 0.8 inch each.
void AddTwoAccounts(TdmPensionMonthlyValuesPrint& aDM)
{
    aDM.AddRecordInfoClm(Col({}, {}, QStringLiteral("Date"), 0.5));
    aDM.AddRecordInfoClm(Col({}, {}, QStringLiteral("Age"), 0.5));
    for (const char* act : {"A", "B"})
        for (const char* what : {"Income", "Balance"})
            aDM.AddReportActColumn(Col(QStringLiteral("Savings"), QLatin1String(act), QLatin1String(what)));
    aDM.AddReportActColumn(Col({}, QStringLiteral("Totals"), QStringLiteral("Shortfall")));
}

TZARQReportInfoProc Selected(bool aDetail, bool aSummary, double aWidth = 9.5)
{
    return [=](const QString& aID) {
        TZARQReportInfo info;
        info.Found = true;
        info.Selected = aID == QLatin1String("1364") ? aDetail : aID == QLatin1String("1467") && aSummary;
        info.PrintableWidth = aWidth;
        return info;
    };
}

class MonthlyValuesPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        TfrmDBCalcBaseFrame::SetSettingsIni(&Ini);
    }
    void TearDown() override { TfrmDBCalcBaseFrame::SetSettingsIni(nullptr); }
    std::unique_ptr<TSampleHousehold> H;
    TMemIniFile Ini;
};

} // namespace

TEST(MonthlyValuesPrintDMTest, WidthListsAreTheColumnStartsAndTheEnd)
{
    EXPECT_EQ(TdmPensionMonthlyValuesPrint::ColumnWidthsCommaText({0.6, 0.6, 0.8}), QStringLiteral("0,0.6,1.2,2"));
    EXPECT_EQ(TdmPensionMonthlyValuesPrint::ColumnWidthsCommaText({}), QStringLiteral("0"));
}

TEST(MonthlyValuesPrintDMTest, GroupsSplitBetweenAccountsNeverInsideOne)
{
    struct TCase
    {
        const char* Name;
        double Width;
        std::vector<std::vector<int>> Groups;
    };
    // Row descriptions take 1.0 inch; each account column 0.8.
    const TCase cases[] = {
        {"everything fits", 9.0, {{0, 1, 2, 3, 4}}},
        // B's income would fit beside A, its balance not: B moves as a whole.
        {"the second account moves whole", 3.5, {{0, 1}, {2, 3, 4}}},
        {"the totals start a group of their own", 2.7, {{0, 1}, {2, 3}, {4}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TdmPensionMonthlyValuesPrint dm;
        AddTwoAccounts(dm);
        dm.PreparePrint(3, true, false, c.Width);
        ASSERT_EQ(dm.Groups().size(), c.Groups.size());
        for (std::size_t g = 0; g < c.Groups.size(); ++g)
            EXPECT_EQ(dm.Groups()[g].Columns, c.Groups[g]) << "group " << g;
    }
}

// The cells served value by value, under the field names the templates use:
// rows of every group, the row descriptions of each row, the account values
// group by group and row by row, the header cells and the summary's values.
TEST(MonthlyValuesPrintDMTest, TheCellPipelinesServeEveryGroupsRowsValuesAndHeaders)
{
    TdmPensionMonthlyValuesPrint dm;
    AddTwoAccounts(dm);
    dm.AddSummaryClm(Col({}, {}, QStringLiteral("Date"), 0.5));
    dm.AddSummaryClm(Col({}, QStringLiteral("Totals"), QStringLiteral("Need")));
    dm.PreparePrint(3, true, true, 3.5);   // groups {A} and {B, totals}
    ASSERT_EQ(dm.Groups().size(), 2u);
    const auto pl = [&dm](const char* aName) {
        const TJITPipeline* p = dm.Pipeline(QLatin1String(aName));
        EXPECT_NE(p, nullptr) << aName;
        return p;
    };
    const auto value = [&](const char* aPipeline, int aRecord, const char* aField) {
        const TJITPipeline* p = pl(aPipeline);
        return p ? p->Value(aRecord, QLatin1String(aField)) : QVariant();
    };
    struct TFields { const char* Pipeline; int Records; QStringList Fields; };
    const TFields declared[] = {
        {"plPMVRecords", 6, {"RecIdx", "RowNo", "GroupIdx", "GroupClmWidthCommaText", "GroupClmTotalWidth", "GroupLastClmWidth", "BottomLine"}},
        {"plPMVRowDescrip", 6, {"ValueIdx", "RecIdx", "Value", "Width", "AlignRight"}},
        {"plPMVActValues", 15, {"ValueIdx", "RecIdx", "Value", "Width", "RightLine", "LastRowInGroup", "PriorClmRightLine"}},
        {"plPMVHeaderLine1", 7, {"HeaderClmWidthCommaText", "GroupIdx", "Caption", "IsFirstInRow", "IsLastInRow", "BackColor", "FontColor", "Width", "BottomLine", "ValueIdx"}},
        {"plPMVHeaderLine2", 7, {"HeaderClmWidthCommaText", "GroupIdx", "Caption", "IsFirstInRow", "IsLastInRow", "BackColor", "FontColor", "Width", "BottomLine"}},
        {"plPMVHeaderLine3", 9, {"HeaderClmWidthCommaText", "GroupIdx", "Caption", "IsFirstInRow", "BackColor", "FontColor", "Width", "BottomLine"}},
        {"plRYGConfig", 1, {"ReportTitle", "SummaryReportTitle", "TruncatedNames", "HasTruncatedNames", "RowDescripClmCount", "RowDescripClmWidthCommaText", "RowDescripTotalWidth", "RowDescripColumnWidth"}},
        {"plPMSummaryHeader1", 2, {"Caption", "HeaderClmWidthCommaText", "ColumnCount", "Width", "FontColor"}},
        {"plPMSummaryHeader2", 2, {"Caption", "HeaderClmWidthCommaText", "Width", "FontColor"}},
        {"plPMSummaryHeader3", 2, {"Caption", "HeaderClmWidthCommaText", "Width", "FontColor"}},
        {"plPMSummaryRecords", 3, {"ColumnsCommaText", "RecIdx", "BotomLine", "RowNo"}},
        {"plPMSummaryValues", 6, {"ValueIdx", "RecIdx", "Value", "Width", "RightLine", "PriorClmRightLine"}},
    };
    for (const TFields& d : declared) {
        const TJITPipeline* p = pl(d.Pipeline);
        ASSERT_NE(p, nullptr);
        QStringList names;
        for (const TReportPipelineField& f : p->Fields())
            names << f.Name;
        EXPECT_EQ(names, d.Fields) << d.Pipeline;
        EXPECT_EQ(p->RecordCount(), d.Records) << d.Pipeline;
    }
    // The second group's rows; its last row draws the bottom line.
    EXPECT_EQ(value("plPMVRecords", 4, "GroupIdx").toInt(), 1);
    EXPECT_EQ(value("plPMVRecords", 4, "RowNo").toInt(), 2);
    EXPECT_FALSE(value("plPMVRecords", 4, "BottomLine").toBool());
    EXPECT_TRUE(value("plPMVRecords", 5, "BottomLine").toBool());
    EXPECT_EQ(value("plPMVRecords", 4, "GroupClmWidthCommaText").toString(), QStringLiteral("0,0.8,1.6,2.4"));
    EXPECT_NEAR(value("plPMVRecords", 4, "GroupClmTotalWidth").toDouble(), 2.4, 1e-9);
    EXPECT_TRUE(value("plPMVRecords", 6, "RecIdx").isNull()) << "past the last row";
    // Row descriptions: two a row.
    EXPECT_EQ(value("plPMVRowDescrip", 3, "RecIdx").toInt(), 1);
    EXPECT_EQ(value("plPMVRowDescrip", 3, "Value").toString(), QStringLiteral("Age 1"));
    // Account values: each names the row record of its group, and holds that column's text of that row.
    struct TValue { int Record; int RecIdx; const char* Value; bool Last; };
    for (const TValue& v : {TValue{0, 0, "Income 0", false}, TValue{1, 0, "Balance 0", false}, TValue{5, 2, "Balance 2", true},
                            TValue{6, 3, "Income 0", false}, TValue{8, 3, "Shortfall 0", false}, TValue{14, 5, "Shortfall 2", true}}) {
        EXPECT_EQ(value("plPMVActValues", v.Record, "RecIdx").toInt(), v.RecIdx) << v.Record;
        EXPECT_EQ(value("plPMVActValues", v.Record, "Value").toString(), QLatin1String(v.Value)) << v.Record;
        EXPECT_EQ(value("plPMVActValues", v.Record, "LastRowInGroup").toBool(), v.Last) << v.Record;
    }
    // Header line 1: each group's cells, the account kind over its columns.
    EXPECT_EQ(value("plPMVHeaderLine1", 2, "Caption").toString(), QStringLiteral("Savings"));
    EXPECT_EQ(value("plPMVHeaderLine1", 2, "GroupIdx").toInt(), 0);
    EXPECT_TRUE(value("plPMVHeaderLine1", 2, "IsLastInRow").toBool());
    EXPECT_TRUE(value("plPMVHeaderLine1", 3, "IsFirstInRow").toBool());
    EXPECT_EQ(value("plPMVHeaderLine1", 5, "GroupIdx").toInt(), 1);
    EXPECT_NEAR(value("plPMVHeaderLine1", 5, "Width").toDouble(), 1.6, 1e-9);
    EXPECT_EQ(value("plPMVHeaderLine1", 5, "BackColor").toInt(), TdmPensionMonthlyValuesPrint::HeaderBackColorNone);
    EXPECT_EQ(value("plPMVHeaderLine2", 6, "Caption").toString(), QStringLiteral("Totals"));
    // The summary: its values row by row.
    EXPECT_EQ(value("plPMSummaryValues", 3, "RecIdx").toInt(), 1);
    EXPECT_EQ(value("plPMSummaryValues", 3, "Value").toString(), QStringLiteral("Need 1"));
    EXPECT_EQ(value("plPMSummaryHeader1", 0, "ColumnCount").toInt(), 2);
    EXPECT_EQ(value("plRYGConfig", 0, "RowDescripClmWidthCommaText").toString(), QStringLiteral("0,0.5,1"));
}

TEST(MonthlyValuesPrintDMTest, HeaderCellsSpanAnAccountsColumnsAndItsKind)
{
    TdmPensionMonthlyValuesPrint dm;
    dm.AddRecordInfoClm(Col({}, {}, QStringLiteral("Date"), 0.75));
    dm.AddReportActColumn(Col(QStringLiteral("Savings"), QStringLiteral("IRA"), QStringLiteral("Income")));
    dm.AddReportActColumn(Col(QStringLiteral("Savings"), QStringLiteral("IRA"), QStringLiteral("Balance")));
    dm.AddReportActColumn(Col(QStringLiteral("Savings"), QStringLiteral("Roth"), QStringLiteral("Income")));
    dm.AddReportActColumn(Col({}, QStringLiteral("Totals"), QStringLiteral("Shortfall")));
    dm.PreparePrint(2, true, false, 9.5);
    const auto line1 = dm.GroupHeaderLine(0, 1);
    ASSERT_EQ(line1.size(), 3u);   // the date's empty cell, "Savings" over three columns, the totals' empty cell
    EXPECT_EQ(line1[1].Caption, QStringLiteral("Savings"));
    EXPECT_EQ(line1[1].Span, 3);
    EXPECT_NEAR(line1[1].Width, 2.4, 1e-9);
    EXPECT_TRUE(line1[1].BottomLine);
    EXPECT_FALSE(line1[2].BottomLine);
    const auto line2 = dm.GroupHeaderLine(0, 2);
    ASSERT_EQ(line2.size(), 4u);
    EXPECT_EQ(line2[1].Caption, QStringLiteral("IRA"));
    EXPECT_EQ(line2[1].Span, 2);
    EXPECT_TRUE(line2[1].BottomLine);
    EXPECT_FALSE(line2[2].BottomLine);   // one column: no line under it
    EXPECT_EQ(dm.GroupHeaderLine(0, 3).size(), 5u);
    // Rows from the column objects, each table of rows with the header lines.
    const QString html = dm.TableHtml(0, 0, 2);
    EXPECT_TRUE(html.contains(QStringLiteral("Income 1")));
    EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"3\"")));
}

TEST(MonthlyValuesPrintDMTest, LongAccountNamesAreShortenedAndExplainedEscaped)
{
    TdmPensionMonthlyValuesPrint dm;
    const QString longName = QStringLiteral("Smith & Jones Retirement Savings <Rollover> Account");
    dm.AddReportActColumn(Col(QStringLiteral("Savings"), longName, QStringLiteral("Income")));
    dm.AddReportActColumn(Col(QStringLiteral("Savings"), QStringLiteral("IRA"), QStringLiteral("Income"), 0.8));
    dm.PreparePrint(1, true, false, 9.5);
    const QString note = dm.TruncatedNames();
    EXPECT_TRUE(note.contains(QStringLiteral("Description of Column Header Abbreviation(s):")));
    EXPECT_TRUE(note.contains(QStringLiteral("Smith &amp; Jones Retirement Savings &lt;Rollover&gt; Account"))) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("\"IRA\"")));
    EXPECT_FALSE(dm.TableHtml(0, 0, 1).contains(QStringLiteral("<Rollover>")));
    // Names that fit leave no footnote.
    TdmPensionMonthlyValuesPrint plain;
    plain.AddReportActColumn(Col(QStringLiteral("Savings"), QStringLiteral("IRA"), QStringLiteral("Income")));
    plain.PreparePrint(1, true, false, 9.5);
    EXPECT_TRUE(plain.TruncatedNames().isEmpty());
}

// A couple's monthly grid: narrow row descriptions whose captions wrap onto
// three lines under a heading of three rows. Each table of rows takes one
// page with its heading; none runs onto a page of its own without one.
TEST(MonthlyValuesPrintDMTest, EveryPageOfRowsHasItsHeading)
{
    TdmPensionMonthlyValuesPrint dm;
    dm.AddRecordInfoClm(Col({}, {}, QStringLiteral("Date"), 0.6));
    for (const char* caption : {"Carl Age", "Cora Age"})
        dm.AddRecordInfoClm(Col({}, {}, QLatin1String(caption), 0.35));
    for (const char* caption : {"Carl Income Needed", "Cora Income Needed"})
        dm.AddRecordInfoClm(Col({}, {}, QLatin1String(caption), 0.45));
    dm.AddReportActColumn(Col(QStringLiteral("Carl"), QStringLiteral("Social Security"), QStringLiteral("Income"), 0.6));
    dm.AddReportActColumn(Col(QStringLiteral("Carl"), QStringLiteral("Generic Defined Contribution Plan"), QStringLiteral("Income"), 0.6));
    dm.AddReportActColumn(Col(QStringLiteral("Carl"), QStringLiteral("Generic Defined Contribution Plan"), QStringLiteral("Balance"), 0.7));
    dm.AddReportActColumn(Col(QStringLiteral("Cora"), QStringLiteral("Social Security"), QStringLiteral("Income"), 0.6));
    const int rows = 120;
    dm.PreparePrint(rows, true, false, 9.5);

    TPipelineSet pipelines;
    dm.AddPipelines(pipelines);
    const auto one = [](const char* aName, const char* aField) {
        return TPipelineFieldTable(QLatin1String(aName))
            .Field(QLatin1String(aField), TPipelineFieldType::pftString, [](int) { return QVariant(QStringLiteral("Title")); })
            .MakePipeline(1);
    };
    pipelines.Add(one("plGapConfig", "ReportTitle"));
    pipelines.Add(one("plReportDef", "Copyright"));
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(":/reporttemplates/GapRetireYearsDetail1364.rpt"),
                                                           [](const QString&) { return QColor(Qt::black); });
    const TPageArchive archive = TReportGenerator(pipelines).Generate(def);
    ASSERT_GE(archive.Pages.size(), 3);
    int printed = 0;
    for (int i = 0; i < archive.Pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString text = archive.Pages[i].Texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\n)Date(\\n|$)")))) << "no heading";
        printed += int(text.count(QRegularExpression(QStringLiteral("Date \\d+"))));
    }
    EXPECT_EQ(printed, rows);
}

TEST_F(MonthlyValuesPrintTest, NothingSelectedLeavesTheReportsResetAndUntitled)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    EXPECT_FALSE(TfrmPensionMonthlyValues::GetNeededForReport({}));
    EXPECT_FALSE(TfrmPensionMonthlyValues::GetNeededForReport(Selected(false, false)));
    EXPECT_TRUE(TfrmPensionMonthlyValues::GetNeededForReport(Selected(false, true)));
    w.PreparePrint(Selected(true, true));
    EXPECT_FALSE(w.PrintData().FReportTitle.isEmpty());
    w.PreparePrint(Selected(false, false));
    EXPECT_TRUE(w.PrintData().FReportTitle.isEmpty());
    EXPECT_TRUE(w.PrintData().ActColumns().empty());
    EXPECT_FALSE(w.PrintData().DetailPrepared());
}

TEST_F(MonthlyValuesPrintTest, TheTeachersReportsCarryTheProjectionsFigures)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.PreTaxRadio()->click();
    // The summary alone: no detail columns.
    w.PreparePrint(Selected(false, true));
    TdmPensionMonthlyValuesPrint& dm = w.PrintData();
    EXPECT_TRUE(dm.ActColumns().empty());
    EXPECT_TRUE(dm.SummaryPrepared());
    QStringList summary;
    for (int r = 0; r < dm.RecordCount(); ++r)
        summary << dm.TableHtml(-1, r, 1);
    EXPECT_TRUE(summary.join(QString()).contains(QStringLiteral("$8,064")));
    EXPECT_TRUE(summary.first().contains(QStringLiteral("Annual Income Values")));

    w.SetDisplayValues(rgdvMonthly);
    w.PreparePrint(Selected(true, true));
    const bool taxed = H->Calcs->Settings().TaxMethod() != rtmNone;
    EXPECT_EQ(dm.FReportTitle, taxed ? QStringLiteral("Estimated Pre-Tax Monthly Retirement Needs and Incomes")
                                     : QStringLiteral("Estimated Monthly Retirement Needs and Incomes"));
    EXPECT_EQ(dm.FSummaryReportTitle, taxed ? QStringLiteral("Estimated Pre-Tax Monthly Retirement Need and Income")
                                            : QStringLiteral("Estimated Monthly Retirement Need and Income"));
    QStringList captions;
    for (const TRetireReportColumn& c : dm.ActColumns())
        captions << c.Header2 + '|' + c.Header3;
    EXPECT_TRUE(captions.contains(H->TeacherDB->Name() + QStringLiteral("|Income")));
    EXPECT_TRUE(captions.contains(H->Teacher403b->Name() + QStringLiteral("|Balance")));
    EXPECT_EQ(captions.contains(QStringLiteral("Totals|Taxes Paid")), taxed);
    EXPECT_EQ(captions.last(), QStringLiteral("Totals|Shortfall"));
    QString all;
    for (int g = 0; g < int(dm.Groups().size()); ++g)
        all += dm.TableHtml(g, 0, dm.RecordCount());
    for (const char* figure : {"$5,000", "$3,600", "$1,956", "$3,672", "$170", "$1,543", "$1,630"})
        EXPECT_TRUE(all.contains(QLatin1String(figure))) << figure;

    // Without a tax method the titles have no tax word.
    H->Calcs->Settings().SetTaxMethod(rtmNone);
    H->Calcs->Invalidate();
    w.PreparePrint(Selected(true, false));
    EXPECT_EQ(dm.FReportTitle, QStringLiteral("Estimated Monthly Retirement Needs and Incomes"));
    QStringList noTax;
    for (const TRetireReportColumn& c : dm.ActColumns())
        noTax << c.Header3;
    EXPECT_FALSE(noTax.contains(QStringLiteral("Taxes Paid")));
}

TEST_F(MonthlyValuesPrintTest, TheExportKeepsItsDetailChoiceAndStoresItsAfterAction)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    // Tax bracket details need the tax-wise method, budget details the budget need.
    ASSERT_NE(H->Calcs->Settings().TaxMethod(), rtmTaxWise);
    w.SetDetailChoice(2);
    EXPECT_EQ(w.DetailChoice(), 0);
    w.SetDetailChoice(1);
    EXPECT_EQ(w.DetailChoice(), 0);
    QTemporaryDir dir;
    // A file that was not written runs no action and stores nothing yet.
    Ini.WriteInteger(QStringLiteral("ExportData"), QStringLiteral("AfterExportData"), 2);
    EXPECT_FALSE(w.ExportGridTo(dir.filePath(QStringLiteral("missing/grid.csv"))));
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("ExportData"), QStringLiteral("AfterExportData"), -1), 2);
    EXPECT_TRUE(w.ExportGridTo(dir.filePath(QStringLiteral("grid.csv"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("grid.csv"))));
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("ExportData"), QStringLiteral("AfterExportData"), -1), 0);
    // The clipboard text: band captions, column captions, then the rows.
    const QStringList lines = w.ClipboardText().split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Totals")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Shortfall")));
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("$8,064")));
}

TEST_F(MonthlyValuesPrintTest, TheDetailReportShowsTheNeedAsTheGridDoes)
{
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const bool saved = cfg.ShowIncomeInOneColumn;
    TRetireIncomeModels& models = H->Calcs->RetireValues().IncomeModels();
    // 70 % of the teacher's 6,000 a month: 4,200 needed.
    models.SetIncomeMethod(ritnmPercent);
    models.PercentModel().SetFirstRetired(70);
    models.PercentModel().SetBothRetired(70);
    models.PercentModel().SetSurvivor(70);
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    const auto needHeaders = [&] {
        w.PreparePrint(Selected(true, false));
        QStringList headers;
        for (const TRetireReportColumn& c : w.PrintData().RecordDescripColumns())
            if (c.Header3 == QLatin1String("Income Needed"))
                headers << c.Header2 + '|' + c.Value(1);
        return headers;
    };
    const QString client = H->Calcs->Client().FirstName();
    cfg.ShowIncomeInOneColumn = false;
    EXPECT_EQ(needHeaders(), QStringList{client + "|$4,200"});
    cfg.ShowIncomeInOneColumn = true;
    EXPECT_EQ(needHeaders(), QStringList{"|$4,200"});
    cfg.ShowIncomeInOneColumn = saved;
}
