#include "PrintTestSupport.h"

#include "reports/CombinedReport.h"
#include "ui/report/print/PrintPipelines.h"

#include <QFile>
#include <QMap>

namespace {

TCalculatorReport CombinedEntry(const QString& aID, const QString& aCaption, bool aStandalone,
                                TZARQReportSource aSource = TZARQReportSource::trsDBReport)
{
    TCalculatorReport r;
    r.SetValues(aID, {}, aCaption, {}, 0, false, aStandalone, {}, aSource, true, false, false, {}, false,
                TReportOrientation::poPortrait, true);
    return r;
}

class CombinedReportTest : public PrintWindowTest
{
protected:
    TPageArchive Generate(const TCombinedReportRequest& aRequest, QStringList* aJobs = nullptr)
    {
        TPipelineSet pipelines;
        TReportHooks hooks;
        FPrint->OnGetPipelines(pipelines, hooks);
        pipelines.Add(FCatalogue->ReportCoverPipeline());
        TCombinedReportBuilder builder(*FCatalogue, Settings().ReportDefs.ActiveDef());
        TPageArchive archive = builder.Generate(aRequest, pipelines, hooks);
        if (aJobs)
            *aJobs = builder.Jobs();
        return archive;
    }
};

} // namespace

TEST_F(CombinedReportTest, StandaloneReportPrintsFirstAsItsOwnJob)
{
    TCombinedReportRequest request;
    request.Name = QStringLiteral("Run");
    request.IncludeTableOfContents = true;
    request.Reports = {{CombinedEntry("9001", "Retirement Summary", false), QStringLiteral("Overview"), {}},
                       {CombinedEntry("9002", "Income Detail", true), QStringLiteral("Overview"), {}},
                       {CombinedEntry("9003", "Option Single Life", false), QStringLiteral("Options"), {}}};
    QStringList jobs;
    const TPageArchive archive = Generate(request, &jobs);
    EXPECT_EQ(jobs, (QStringList{"9002", "Combined"}));
    ASSERT_EQ(archive.PageCount(), 4);
    EXPECT_TRUE(archive.Pages[0].Texts().contains("Report R9002"));
    EXPECT_TRUE(archive.Pages[1].Texts().join(' ').contains("Table of Contents"));
    EXPECT_TRUE(archive.Pages[2].Texts().contains("Report R9001"));
    EXPECT_TRUE(archive.Pages[3].Texts().contains("Report R9003"));
    // The contents list the combined report's reports, at their pages in the run.
    ASSERT_EQ(archive.Contents.size(), 2);
    EXPECT_EQ(archive.Contents[0].Caption, "Retirement Summary");
    EXPECT_EQ(archive.Contents[0].Category, "Overview");
    EXPECT_EQ(archive.Contents[0].Page, 3);
    EXPECT_EQ(archive.Contents[1].Page, 4);
}

TEST_F(CombinedReportTest, OrientationFromPrinterSettingsUnlessFixed)
{
    TCombinedReportRequest request;
    TCalculatorReport fixed = CombinedEntry("9002", "Income Detail", false);
    fixed.FixedOrientation = true;
    request.Reports = {{CombinedEntry("9001", "Retirement Summary", false), {}, TReportOrientation::poLandscape},
                       {fixed, {}, TReportOrientation::poPortrait}};
    const TPageArchive archive = Generate(request);
    ASSERT_EQ(archive.PageCount(), 2);
    EXPECT_GT(archive.Pages[0].PaperSize.width(), archive.Pages[0].PaperSize.height());
    EXPECT_GT(archive.Pages[1].PaperSize.width(), archive.Pages[1].PaperSize.height()) << "a fixed report keeps its own";
}

TEST_F(CombinedReportTest, OtherSourcesAreRefused)
{
    TCombinedReportRequest request;
    request.Reports = {{CombinedEntry("9001", "Summary", false, TZARQReportSource::trsCalculatorReport), {}, {}}};
    try {
        Generate(request);
        ADD_FAILURE() << "a calculator source cannot be loaded";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), "Report type not supported");
    }
}

TEST_F(CombinedReportTest, ReportsNamingAParentPrintInsideItsBand)
{
    TCombinedReportRequest request;
    TCalculatorReport first = CombinedEntry("9001", "Retirement Summary", false);
    TCalculatorReport second = CombinedEntry("9003", "Option Single Life", false);
    first.ParentReportID = second.ParentReportID = QStringLiteral("9101");
    TCalculatorReport orphan = CombinedEntry("9004", "Option Joint Life", false);
    orphan.ParentReportID = QStringLiteral("8888");   // no such template: a section of its own
    request.Reports = {{first, {}, {}}, {second, {}, {}}, {orphan, {}, {}}};
    const TPageArchive archive = Generate(request);
    QStringList texts;
    for (const auto& page : archive.Pages)
        texts += page.Texts();
    const QString all = texts.join(QLatin1Char('|'));
    const auto parent = all.indexOf(QLatin1String("Report R9101"));
    ASSERT_GE(parent, 0) << all.toStdString();
    EXPECT_EQ(all.count(QLatin1String("Report R9101")), 1) << "one band for both reports naming the parent";
    EXPECT_LT(parent, all.indexOf(QLatin1String("Report R9001")));
    EXPECT_LT(all.indexOf(QLatin1String("Report R9001")), all.indexOf(QLatin1String("Report R9003")));
    EXPECT_GE(all.indexOf(QLatin1String("Report R9004")), 0);
    // The parent frames its reports and is not listed in the contents itself.
    for (const TTocEntry& e : archive.Contents)
        EXPECT_NE(e.Caption, QStringLiteral("Report R9101"));
}

namespace {

const TArchiveItem* CombinedText(const TArchivePage& aPage, const QString& aText)
{
    for (const TArchiveItem& item : aPage.Items)
        if (item.Kind == TArchiveItemKind::Text && item.Text == aText)
            return &item;
    return nullptr;
}

} // namespace

// A report lays its margins inside the combined report's; one that clears the
// parent margins, and one printing on its own, keep only their own. Every
// report carries the hidden agent line at its top left; the outline marks
// each report at its first page of the run.
TEST_F(CombinedReportTest, MarginsAgentLineAndOutlineOfARun)
{
    TCombinedReportRequest request;
    request.Name = QStringLiteral("Run");
    request.ParentMargins = QMarginsF(0.25, 0.3, 0.25, 0.3);
    request.AgentName = QStringLiteral("Pat Adviser");
    request.PrintDate = QDate(2026, 3, 1);
    TCalculatorReport clearing;
    clearing.SetValues("9003", {}, "Option Single Life", {}, 0, false, false, {}, TZARQReportSource::trsDBReport, true,
                       true, false, {}, false, TReportOrientation::poPortrait, true);
    request.Reports = {{CombinedEntry("9001", "Retirement Summary", false), {}, {}},
                       {CombinedEntry("9002", "Income Detail", true), {}, {}},
                       {clearing, {}, {}}};
    const TPageArchive archive = Generate(request);
    ASSERT_EQ(archive.PageCount(), 3);

    struct TCase
    {
        int Page;
        const char* Text;
        QPointF TopLeft;
    };
    for (const TCase& c : {TCase{0, "Report R9002", {0.5, 0.5}}, TCase{1, "Report R9001", {0.75, 0.8}},
                           TCase{2, "Report R9003", {0.5, 0.5}}}) {
        const TArchiveItem* label = CombinedText(archive.Pages.at(c.Page), c.Text);
        ASSERT_NE(label, nullptr) << c.Text;
        EXPECT_NEAR(label->Rect.left(), c.TopLeft.x(), 1e-9) << c.Text;
        EXPECT_NEAR(label->Rect.top(), c.TopLeft.y(), 1e-9) << c.Text;
        const TArchiveItem* agent =
            CombinedText(archive.Pages.at(c.Page), "Agent: Pat Adviser; Date: 3/1/2026; ZARQ Version: Tarrow");
        ASSERT_NE(agent, nullptr) << c.Text;
        EXPECT_EQ(agent->Rect.topLeft(), c.TopLeft) << c.Text;
        EXPECT_EQ(agent->Font.Size, 1);
        EXPECT_EQ(agent->Font.Color, QColor(Qt::white));
        // Behind what the band prints.
        EXPECT_LT(agent, label);
    }

    ASSERT_EQ(archive.Outline.size(), 3);
    EXPECT_EQ(archive.Outline[0].Caption, "Income Detail");
    EXPECT_EQ(archive.Outline[0].Page, 1);
    EXPECT_EQ(archive.Outline[1].Caption, "Retirement Summary");
    EXPECT_EQ(archive.Outline[1].Page, 2);
    EXPECT_EQ(archive.Outline[2].Caption, "Option Single Life");
    EXPECT_EQ(archive.Outline[2].Page, 3);
}

// With a report clearing the parent margins, a parent band keeps only its
// own; without one, it lies within them. It is no bookmark of its own.
TEST_F(CombinedReportTest, ParentBandMarginsFollowTheClearingRule)
{
    for (const bool clear : {false, true}) {
        TCombinedReportRequest request;
        request.ParentMargins = QMarginsF(0.5, 0.25, 0.5, 0.25);
        TCalculatorReport child;
        child.SetValues("9001", {}, "Retirement Summary", {}, 0, false, false, {}, TZARQReportSource::trsDBReport, true,
                        clear, false, {}, false, TReportOrientation::poPortrait, true);
        child.ParentReportID = QStringLiteral("9101");
        request.Reports = {{child, {}, {}}};
        const TPageArchive archive = Generate(request);
        ASSERT_GE(archive.PageCount(), 1);
        const TArchiveItem* parent = CombinedText(archive.Pages.at(0), "Report R9101");
        ASSERT_NE(parent, nullptr);
        EXPECT_NEAR(parent->Rect.left(), clear ? 0.5 : 1.0, 1e-9) << "clear " << clear;
        ASSERT_EQ(archive.Outline.size(), 1);
        EXPECT_EQ(archive.Outline[0].Caption, "Retirement Summary");
    }
}

// In a print run each report keeps its own margins until a report clears
// the combined report's (those of a new report on the default printer):
// then the others' margins grow by them, the clearing report keeps its own,
// and the windows are told the printable width each report gets. The next
// run takes the page set-up as it is then.
TEST_F(CombinedReportTest, AClearingReportInAPrintRunKeepsOnlyItsOwnMargins)
{
    {
        QFile ini(FCustomDir.filePath("TarrowReportsMargins.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[TESTCALC]\nCount=1\n"
                  "[TESTCALC_1]\nCATEGORY=Overview\nName=Site Full Page\nFile=SiteFullPage.rpt\nClearParentMargins=1\n");
        QFile rpt(FCustomDir.filePath("SiteFullPage.rpt"));
        ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
        rpt.write("report name=SiteFullPage caption=\"Site Full Page\" orientation=portrait margins=\"0.4 0.4 0.4 0.4\"\n"
                  "  band title height=1\n"
                  "    label left=0 top=0 width=6 height=0.4 text=\"Report SiteFullPage\" size=14\n"
                  "  end\nend\n");
    }
    QMap<QString, double> widths;
    FWindow->OnBeforePrint = [&widths](QObject*, const TPrintSetStatus&, const TPrintGetCancel&,
                                       const TZARQReportInfoProc& aGetInfo) {
        for (const char* id : {"9001", "SiteFullPage.rpt"})
            widths[id] = aGetInfo(id).PrintableWidth;
    };
    auto labelAt = [this](const QString& aText) {
        for (const TArchivePage& page : FPrint->Archive().Pages)
            if (const TArchiveItem* label = CombinedText(page, aText))
                return label->Rect.topLeft();
        return QPointF(-1, -1);
    };
    Request({FWindow.get()});
    FPrint->CoverPageBox()->setChecked(false);
    FPrint->ClickRow(Row("9001"));

    struct TCase
    {
        const char* Why;
        const char* Click;            // a row chosen before the run
        QMarginsF PageMargins;
        QPointF Summary;              // where "Report R9001" prints
        double SummaryWidth;
        QPointF FullPage;             // where "Report SiteFullPage" prints; (-1, -1): not chosen
    };
    const TCase cases[] = {
        {"nothing clears", nullptr, {0.25, 0.3, 0.25, 0.3}, {0.5, 0.5}, 7.5, {-1, -1}},
        {"a clearing report", "SiteFullPage.rpt", {0.25, 0.3, 0.25, 0.3}, {0.75, 0.8}, 7.0, {0.4, 0.4}},
        {"the page set-up changed", nullptr, {0.5, 0.5, 0.5, 0.5}, {1.0, 1.0}, 6.5, {0.4, 0.4}},
    };
    for (const TCase& c : cases) {
        if (c.Click)
            FPrint->ClickRow(Row(c.Click));
        FPageMargins = c.PageMargins;
        widths.clear();
        FPrint->GeneratePreview();
        ASSERT_TRUE(FPrint->HasArchive()) << c.Why;
        const QPointF summary = labelAt("Report R9001");
        EXPECT_NEAR(summary.x(), c.Summary.x(), 1e-9) << c.Why;
        EXPECT_NEAR(summary.y(), c.Summary.y(), 1e-9) << c.Why;
        EXPECT_NEAR(widths.value("9001"), c.SummaryWidth, 1e-9) << c.Why;
        const QPointF full = labelAt("Report SiteFullPage");
        EXPECT_NEAR(full.x(), c.FullPage.x(), 1e-9) << c.Why;
        EXPECT_NEAR(full.y(), c.FullPage.y(), 1e-9) << c.Why;
        if (c.FullPage.x() >= 0) {
            EXPECT_NEAR(widths.value("SiteFullPage.rpt"), 8.5 - 0.8, 1e-9) << c.Why;
        }
    }
}

// Stand-alone reports are jobs of their own, without cover and contents,
// in print order; the others make one job with the cover and contents, and
// none when every report prints on its own.
TEST(SplitStandaloneJobsTest, EachStandaloneReportAloneThenTheRestTogether)
{
    struct TCase
    {
        const char* Reports;     // one letter a report: S stand-alone, C combined
        const char* Jobs;        // per job its reports' positions, "+" for cover and contents
    };
    const TCase cases[] = {{"CSC", "1|02+"}, {"SS", "0|1"}, {"CC", "01+"}, {"", ""}, {"SCS", "0|2|1+"}};
    for (const TCase& c : cases) {
        TCombinedReportRequest request;
        request.Name = QStringLiteral("Run");
        request.Cover = CombinedEntry("1443", "Cover", false);
        request.IncludeTableOfContents = true;
        request.ParentMargins = QMarginsF(0.25, 0.3, 0.25, 0.3);
        request.AgentName = QStringLiteral("Pat Adviser");
        for (const char* k = c.Reports; *k; ++k)
            request.Reports.append({CombinedEntry(QString::number(k - c.Reports), {}, *k == 'S'), {}, {}});
        QStringList jobs;
        for (const TCombinedReportRequest& job : SplitStandaloneJobs(request)) {
            QString ids;
            for (const TCombinedReportItem& item : job.Reports)
                ids += item.Entry.ReportID();
            EXPECT_EQ(job.Cover.has_value(), job.IncludeTableOfContents) << c.Reports;
            EXPECT_EQ(job.Name, request.Name);
            EXPECT_EQ(job.AgentName, request.AgentName);
            EXPECT_EQ(job.ParentMargins, request.ParentMargins);
            jobs.append(ids + (job.Cover ? "+" : ""));
        }
        EXPECT_EQ(jobs.join('|'), QString::fromLatin1(c.Jobs)) << c.Reports;
    }
}

TEST(AgentInfoLabelTest, GoesOnTheFirstVisibleBandInItsOrder)
{
    struct TCase
    {
        const char* Bands;   // kind letters; lower case: hidden
        int Expected;        // index of the band holding the line; -1: none
    };
    const TCase cases[] = {{"TDHF", 2}, {"TDhF", 0}, {"DF", 1}, {"D", 0}, {"tdf", -1}, {"", -1}};
    for (const TCase& c : cases) {
        TReportDefinition def;
        for (const char* k = c.Bands; *k; ++k) {
            TReportBand band;
            const char up = char(std::toupper(*k));
            band.Kind = up == 'T' ? TBandKind::Title : up == 'D' ? TBandKind::Detail
                      : up == 'H' ? TBandKind::PageHeader : TBandKind::PageFooter;
            band.Visible = up == *k;
            TReportComponent other;
            other.Name = QStringLiteral("lblOther");
            band.Components.append(other);
            def.Bands.append(band);
        }
        AddAgentInfoLabel(def, QStringLiteral("Pat Adviser"), QDate(2026, 3, 1));
        AddAgentInfoLabel(def, QStringLiteral("Lee Adviser"), QDate(2026, 3, 2));   // replaces, never doubles
        for (int i = 0; i < def.Bands.size(); ++i) {
            const QList<TReportComponent>& comps = def.Bands.at(i).Components;
            if (i != c.Expected) {
                EXPECT_EQ(comps.size(), 1) << c.Bands << " band " << i;
                continue;
            }
            ASSERT_EQ(comps.size(), 2) << c.Bands;
            EXPECT_EQ(comps.first().Name, "lblInvisibleAgentInfo");
            EXPECT_EQ(comps.first().Text, "Agent: Lee Adviser; Date: 3/2/2026; ZARQ Version: Tarrow");
            EXPECT_EQ(comps.first().Rect.topLeft(), QPointF(0, 0));
        }
    }
}

TEST(AgentInfoLabelTest, ABandOfSectionsPassesTheLineToEachSectionAndPrintsNoBlankPage)
{
    TReportDefinition def;
    def.Name = QStringLiteral("Sections");
    TReportBand outer;
    outer.Kind = TBandKind::Detail;
    outer.Height = 0;
    for (const char* title : {"First", "Second"}) {
        auto section = std::make_shared<TReportDefinition>();
        section->Name = QString::fromLatin1(title);
        TReportBand header;
        header.Kind = TBandKind::PageHeader;
        header.Height = 0.5;
        TReportComponent caption;
        caption.Kind = TComponentKind::Label;
        caption.Text = QString::fromLatin1(title);
        caption.Rect = QRectF(0, 0, 3, 0.3);
        header.Components.append(caption);
        section->Bands.append(header);
        TReportBand body;
        body.Kind = TBandKind::Detail;
        TReportComponent text = caption;
        text.Text = QStringLiteral("Body");
        body.Components.append(text);
        section->Bands.append(body);
        TReportComponent sub;
        sub.Kind = TComponentKind::SubReport;
        sub.SubReportStyle = TSubReportStyle::Section;
        sub.SubReport = section;
        outer.Components.append(sub);
    }
    def.Bands.append(outer);
    AddAgentInfoLabel(def, QStringLiteral("Pat Adviser"), QDate(2026, 3, 1));
    EXPECT_EQ(def.Bands.first().Components.size(), 2) << "the band of sections holds no line";
    for (const TReportComponent& sub : def.Bands.first().Components)
        EXPECT_EQ(sub.SubReport->Bands.first().Components.first().Name, "lblInvisibleAgentInfo");
    TPipelineSet pipelines;
    const TPageArchive pages = TReportGenerator(pipelines).Generate(def);
    ASSERT_EQ(pages.Pages.size(), 2);
    EXPECT_TRUE(pages.Pages[0].Texts().contains("First"));
    EXPECT_TRUE(pages.Pages[1].Texts().contains("Second"));
}
