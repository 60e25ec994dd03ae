#include "ReportTestSupport.h"

#include "foundation/types/Currency.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportMeasure.h"
#include "platform/report/ReportTemplate.h"

#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A combined report: a cover, the contents, and two reports as sections, the
// second a table long enough to break across pages.
const char* const CombinedTemplate = R"(
report name=Combined caption="Combined"
  band detail height=0
    subreport name=Cover style=section toc=no margins="0.75 0.75 0.75 0.75"
      band title height=3
        label left=0 top=1 width=7 height=0.6 text="Retirement Plan" size=28 bold align=center color=#46BB5F
        field pipeline=plClient field=FullName left=0 top=2 width=7 height=0.4 size=16 align=center
      end
    end
    subreport name=Contents style=section pipeline=plTableOfContents caption="Contents"
      band title height=0.6
        label left=0 top=0 width=7.5 height=0.4 text="Table of Contents" size=18 bold
      end
      band detail height=0.3
        field field=ReportName left=0.25 top=0 width=6 height=0.3 size=11
        field field=PageDescrip left=6.5 top=0 width=1 height=0.3 size=11 align=right
      end
    end
    subreport name=Income style=section pipeline=plIncome caption="Income Summary"
      band pageheader height=0.5
        label left=0 top=0 width=7.5 height=0.3 text="Income Summary" size=14 bold
      end
      band columnheader height=0.3 back=#D9EEE2
        label left=0 top=0.05 width=3 height=0.25 text="Source" bold
        label left=4.5 top=0.05 width=3 height=0.25 text="Amount" bold align=right
      end
      band detail height=0.25
        field field=Source left=0 top=0 width=4 height=0.25
        field field=Amount left=4.5 top=0 width=3 height=0.25 align=right format="$#,##0.00"
      end
      band summary height=0.4
        label left=0 top=0.1 width=7.5 height=0.3 text="End of income" italic
      end
      band pagefooter height=0.3
        label left=0 top=0 width=7.5 height=0.25 text="Page {Page} of {Pages}" size=8 align=right
      end
    end
    subreport name=Balances style=section pipeline=plBalances caption="Account Balances"
      band pageheader height=0.5
        label left=0 top=0 width=7.5 height=0.3 text="Account Balances" size=14 bold
      end
      band columnheader height=0.3
        label left=0 top=0 width=2 height=0.25 text="Year" bold
        label left=5 top=0 width=2.5 height=0.25 text="Balance" bold align=right
      end
      band detail height=0.25
        field field=Year left=0 top=0 width=2 height=0.25
        field field=Balance left=5 top=0 width=2.5 height=0.25 align=right format="#,##0"
      end
      band pagefooter height=0.3
        label left=0 top=0 width=7.5 height=0.25 text="Page {Page} of {Pages}" size=8 align=right
      end
    end
  end
end
)";

struct TCombinedFixture
{
    TMemTablePipeline Client{QStringLiteral("plClient")};
    TMemTablePipeline Income{QStringLiteral("plIncome")};
    TMemTablePipeline Balances{QStringLiteral("plBalances")};
    TPipelineSet Pipelines;

    explicit TCombinedFixture(int aBalanceRows = 80)
    {
        Client.AddField(QStringLiteral("FullName"));
        Client.AppendRow({QStringLiteral("Pat and Lee Example")});
        Income.AddField(QStringLiteral("Source"));
        Income.AddField(QStringLiteral("Amount"), TPipelineFieldType::pftCurrency);
        Income.AppendRow({QStringLiteral("Pension"), QVariant::fromValue(Currency(2400.5))});
        Income.AppendRow({QStringLiteral("Social Security"), QVariant::fromValue(Currency(1875))});
        Balances.AddField(QStringLiteral("Year"), TPipelineFieldType::pftInteger);
        Balances.AddField(QStringLiteral("Balance"), TPipelineFieldType::pftFloat);
        for (int i = 0; i < aBalanceRows; ++i)
            Balances.AppendRow({2030 + i, 100000.0 + 1000.0 * i});
        Pipelines.Add(&Client);
        Pipelines.Add(&Income);
        Pipelines.Add(&Balances);
    }

    TPageArchive Generate()
    {
        const TReportDefinition def = ReportTemplate::Parse(QString::fromUtf8(CombinedTemplate));
        TReportGenerator generator(Pipelines);
        generator.SetPrintDate(QDate(2026, 3, 1));
        return generator.Generate(def);
    }
};

int ReportGenCount(const QString& aText, const QString& aWord)
{
    return int(aText.count(aWord));
}

TEST(ReportGeneratorTest, CombinedReportHasCoverContentsAndSectionsOnTheRightPages)
{
    TCombinedFixture fixture;
    const TPageArchive archive = fixture.Generate();
    // Cover, contents, income, then 80 balance rows over several pages.
    ASSERT_GE(archive.PageCount(), 5);
    EXPECT_EQ(archive.Pages.at(0).Section, "Cover");
    EXPECT_TRUE(ReportTestSupport::PageText(archive.Pages.at(0)).contains("Pat and Lee Example"));
    EXPECT_EQ(archive.Pages.at(1).Section, "Contents");
    EXPECT_EQ(archive.Pages.at(2).Section, "Income");

    ASSERT_EQ(archive.Contents.size(), 2);
    EXPECT_EQ(archive.Contents.at(0).Caption, "Income Summary");
    EXPECT_EQ(archive.Contents.at(0).Page, 3);
    EXPECT_EQ(archive.Contents.at(1).Caption, "Account Balances");
    EXPECT_EQ(archive.Contents.at(1).Page, 4);

    // The contents list its two entries only, with their first pages.
    const QStringList toc = archive.Pages.at(1).Texts();
    const QString balances = QStringLiteral("4 - %1").arg(archive.PageCount());
    EXPECT_EQ(toc, (QStringList{"Table of Contents", "Income Summary", "3", "Account Balances", balances}));

    const QString income = ReportTestSupport::PageText(archive.Pages.at(2));
    EXPECT_TRUE(income.contains("$2,400.50"));
    EXPECT_TRUE(income.contains("$1,875.00"));
    EXPECT_TRUE(income.contains(QStringLiteral("Page 3 of %1").arg(archive.PageCount())));

    // The outline marks every report of the run, the cover and contents too.
    ASSERT_EQ(archive.Outline.size(), 4);
    const QList<std::pair<QString, int>> outline{{"Cover", 1}, {"Contents", 2}, {"Income Summary", 3}, {"Account Balances", 4}};
    for (int i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(archive.Outline.at(i).Caption, outline.at(i).first);
        EXPECT_EQ(archive.Outline.at(i).Page, outline.at(i).second);
    }
}

TEST(ReportGeneratorTest, LongTableRepeatsItsHeaderAndPrintsEveryRowOnce)
{
    TCombinedFixture fixture;
    const TPageArchive archive = fixture.Generate();
    QStringList years;
    for (int p = 3; p < archive.PageCount(); ++p) {
        const QStringList texts = archive.Pages.at(p).Texts();
        EXPECT_EQ(texts.count("Account Balances"), 1) << "page " << p + 1;
        EXPECT_EQ(texts.count("Year"), 1) << "page " << p + 1;
        EXPECT_EQ(texts.count("Balance"), 1) << "page " << p + 1;
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(archive.PageCount())));
        for (const QString& t : texts)
            if (QRegularExpression(QStringLiteral("^2\\d\\d\\d$")).match(t).hasMatch())
                years.append(t);
        // Nothing prints into the footer's room or off the paper.
        for (const TArchiveItem& item : archive.Pages.at(p).Items)
            EXPECT_LE(item.Rect.bottom(), 11 - 0.5 + 1e-6);
    }
    ASSERT_EQ(years.size(), 80);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(years.at(i), QString::number(2030 + i));
}

TEST(ReportGeneratorTest, PdfReadsBackWithTheSamePagesAndTexts)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    TCombinedFixture fixture;
    const TPageArchive archive = fixture.Generate();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("combined.pdf");
    ReportDevices::WritePdfFile(archive, pdf, "Combined");
    const QStringList pages = ReportTestSupport::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), archive.PageCount());
    EXPECT_TRUE(pages.at(0).contains("Retirement Plan"));
    EXPECT_TRUE(pages.at(0).contains("Pat and Lee Example"));
    EXPECT_TRUE(QRegularExpression("Income Summary\\s+3").match(pages.at(1)).hasMatch()) << pages.at(1).toStdString();
    EXPECT_TRUE(QRegularExpression("Account Balances\\s+4\\s*-\\s*\\d").match(pages.at(1)).hasMatch()) << pages.at(1).toStdString();
    EXPECT_TRUE(pages.at(2).contains("Social Security"));
    EXPECT_TRUE(pages.at(2).contains("$2,400.50"));
    const int last = archive.PageCount();
    EXPECT_TRUE(pages.at(last - 1).contains(QStringLiteral("Page %1 of %1").arg(last)));
    EXPECT_TRUE(pages.at(last - 1).contains("2109"));
    for (int p = 3; p < last; ++p)
        EXPECT_EQ(ReportGenCount(pages.at(p), "Balance\n") + ReportGenCount(pages.at(p), "Balance "), 1)
            << pages.at(p).toStdString();
}

TEST(ReportGeneratorTest, AContentsPageThatGrowsMovesTheLaterSections)
{
    // Sixty sections make the contents two pages long; every entry must still
    // point at its section's first page.
    TReportDefinition combined;
    combined.Name = "Many";
    TReportBand band;
    band.Height = 0;
    auto toc = std::make_shared<TReportDefinition>(
        ReportTemplate::Parse("report name=Toc pipeline=plTableOfContents\n band detail height=0.3\n"
                              "  field field=ReportName left=0 width=5 height=0.3\n"
                              "  field field=PageDescrip left=6 width=1 height=0.3 align=right\n end\nend\n"));
    TReportComponent tocComp;
    tocComp.Kind = TComponentKind::SubReport;
    tocComp.SubReportStyle = TSubReportStyle::Section;
    tocComp.SubReport = toc;
    band.Components.append(tocComp);
    for (int i = 0; i < 60; ++i) {
        auto section = std::make_shared<TReportDefinition>(ReportTemplate::Parse(
            QStringLiteral("report name=S%1 caption=\"Section %1\"\n band title height=1\n"
                           "  label text=\"Body %1\" width=3 height=0.3\n end\nend\n")
                .arg(i + 1)));
        TReportComponent c = tocComp;
        c.SubReport = section;
        band.Components.append(c);
    }
    combined.Bands.append(band);
    TPipelineSet none;
    const TPageArchive archive = TReportGenerator(none).Generate(combined);
    ASSERT_EQ(archive.Contents.size(), 60);
    const int tocPages = archive.PageCount() - 60;
    ASSERT_EQ(tocPages, 2);
    for (int i = 0; i < 60; ++i) {
        const int page = archive.Contents.at(i).Page;
        EXPECT_EQ(page, tocPages + i + 1);
        EXPECT_TRUE(archive.Pages.at(page - 1).Texts().contains(QStringLiteral("Body %1").arg(i + 1)));
    }
}

TEST(ReportGeneratorTest, GroupsPrintHeadersAndFootersAroundTheirRecords)
{
    TMemTablePipeline rows(QStringLiteral("plRows"));
    rows.AddField("Owner");
    rows.AddField("Account");
    for (const auto& [owner, account] : {std::pair{"Pat", "IRA"}, {"Pat", "401(k)"}, {"Lee", "Roth"}})
        rows.AppendRow({owner, account});
    TPipelineSet set;
    set.Add(&rows);
    const TReportDefinition def = ReportTemplate::Parse(R"(
report name=G pipeline=plRows
  band groupheader group=Owner height=0.3
    field field=Owner width=3 height=0.3 bold
  end
  band detail height=0.25
    field field=Account left=0.5 width=3 height=0.25
  end
  band groupfooter group=Owner height=0.3
    label text="End of group" width=3 height=0.3
  end
  band summary height=0.3
    label text="Done" width=3 height=0.3
  end
end)");
    const TPageArchive archive = TReportGenerator(set).Generate(def);
    ASSERT_EQ(archive.PageCount(), 1);
    EXPECT_EQ(archive.Pages.at(0).Texts(),
              (QStringList{"Pat", "IRA", "401(k)", "End of group", "Lee", "Roth", "End of group", "Done"}));
}

TEST(ReportGeneratorTest, AMemoTallerThanAPageContinuesOnTheNextWithNothingLost)
{
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs.append(QStringLiteral("Paragraph %1 of the disclosure.").arg(i));
    TMemTablePipeline text(QStringLiteral("plText"));
    text.AddField("Body", TPipelineFieldType::pftMemo);
    text.AppendRow({paragraphs.join('\n')});
    TPipelineSet set;
    set.Add(&text);
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=M pipeline=plText\n band detail height=0.5\n"
        "  field field=Body width=7.5 height=0.5 size=10\n end\nend\n");
    // A data field is one line; a memo wraps and stretches.
    TReportDefinition memo = def;
    memo.Bands[0].Components[0].Kind = TComponentKind::Memo;
    memo.Bands[0].Components[0].Stretch = true;
    const TPageArchive archive = TReportGenerator(set).Generate(memo);
    ASSERT_GE(archive.PageCount(), 2);
    QStringList all;
    for (const TArchivePage& page : archive.Pages) {
        all += page.Texts();
        for (const TArchiveItem& item : page.Items)
            EXPECT_LE(item.Rect.bottom(), 10.5 + 1e-6);
    }
    EXPECT_EQ(all, paragraphs);
}

TEST(ReportGeneratorTest, KeepTogetherChildMovesWholeToTheNextPage)
{
    TMemTablePipeline small(QStringLiteral("plSmall"));
    small.AddField("N");
    for (int i = 0; i < 6; ++i)
        small.AppendRow({QStringLiteral("row %1").arg(i)});
    TPipelineSet set;
    set.Add(&small);
    const TReportDefinition def = ReportTemplate::Parse(R"(
report name=K
  band title height=8.9
    label text="Filler" width=3 height=0.3
  end
  band summary height=0.1
    subreport name=Kept pipeline=plSmall keeptogether=yes top=0
      band detail height=0.25
        field field=N width=3 height=0.25
      end
    end
  end
end)");
    const TPageArchive archive = TReportGenerator(set).Generate(def);
    ASSERT_EQ(archive.PageCount(), 2);
    EXPECT_EQ(archive.Pages.at(0).Texts(), QStringList{"Filler"});
    EXPECT_EQ(archive.Pages.at(1).Texts().size(), 6);
}

TEST(ReportGeneratorTest, AChildReportBelowAGrownMemoMovesDownByItsGrowth)
{
    TMemTablePipeline questions(QStringLiteral("plQ"));
    questions.AddField("Q");
    questions.AppendRow({QStringLiteral("Your investments lose 20% of their value in a few months. What would you most "
                                        "likely do, and how long would you wait before you decide anything at all?")});
    TMemTablePipeline answers(QStringLiteral("plA"));
    answers.AddField("A");
    for (const char* a : {"Sell everything", "Wait and do nothing"})
        answers.AppendRow({QString::fromLatin1(a)});
    TPipelineSet set;
    set.Add(&questions);
    set.Add(&answers);
    const TReportDefinition def = ReportTemplate::Parse(R"(
report name=Q pipeline=plQ
  band detail height=0.3
    memo field=Q left=0 top=0.05 width=2.5 height=0.2 size=9 stretch
    subreport name=Answers pipeline=plA left=0.3 top=0.3 width=2
      band detail height=0.2
        field field=A width=2 height=0.2 size=9
      end
    end
  end
end)");
    const TPageArchive archive = TReportGenerator(set).Generate(def);
    ASSERT_EQ(archive.PageCount(), 1);
    double memoBottom = 0;
    double firstAnswerTop = 1e9;
    for (const TArchiveItem& item : archive.Pages.at(0).Items) {
        if (item.Kind != TArchiveItemKind::Text)
            continue;
        if (item.Text == "Sell everything" || item.Text == "Wait and do nothing")
            firstAnswerTop = std::min(firstAnswerTop, item.Rect.top());
        else
            memoBottom = std::max(memoBottom, item.Rect.bottom());
    }
    ASSERT_GT(memoBottom, 0.3) << "the question wraps to more lines than its designed height";
    EXPECT_GE(firstAnswerTop, memoBottom - 1e-6);
}

TEST(ReportGeneratorTest, ChartPictureIsDrawnInsideItsPlace)
{
    auto picture = std::make_shared<QPicture>();
    {
        QPainter p(picture.get());
        p.fillRect(QRect(0, 0, 400, 200), Qt::red);
    }
    TReportHooks hooks;
    QString asked;
    hooks.ChartPicture = [&](const QString& aName) -> std::shared_ptr<const QPicture> {
        asked = aName;
        return picture;
    };
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=C margins=\"1 1 1 1\"\n band title height=3\n"
        "  chart name=chIncome chart=IncomeChart left=1 top=0.5 width=4 height=2\n end\nend\n");
    TPipelineSet none;
    const TPageArchive archive = TReportGenerator(none, hooks).Generate(def);
    EXPECT_EQ(asked, "IncomeChart");
    const QImage image = ReportDevices::RenderPage(archive.Pages.at(0), 50);
    // The chart sits at 2..6 inches across, 1.5..3.5 down: red inside, white outside.
    EXPECT_EQ(image.pixelColor(200, 125), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(105, 80), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(295, 170), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(90, 125), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(310, 125), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 180), QColor(Qt::white));
}

TEST(ReportGeneratorTest, HooksChangeTextsAndHideBands)
{
    TMemTablePipeline rows(QStringLiteral("plRows"));
    rows.AddField("Name");
    for (const char* n : {"a", "b", "c"})
        rows.AppendRow({n});
    TPipelineSet set;
    set.Add(&rows);
    TReportHooks hooks;
    hooks.Components.insert("Upper", [](TComponentPrint& p) { p.Text = p.Text.toUpper(); });
    hooks.Bands.insert("SkipB", [](TBandPrint& p) { p.Visible = p.Record != 1; });
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=H pipeline=plRows\n band detail height=0.25 hook=SkipB\n"
        "  field field=Name width=3 height=0.25 hook=Upper\n end\nend\n");
    const TPageArchive archive = TReportGenerator(set, hooks).Generate(def);
    EXPECT_EQ(archive.Pages.at(0).Texts(), (QStringList{"A", "C"}));
}

// A hook may place a component; the band keeps room for where it went.
TEST(ReportGeneratorTest, AHookMovesAComponentAndTheBandGrows)
{
    TMemTablePipeline rows(QStringLiteral("plRows"));
    rows.AddField("Name");
    for (const char* n : {"a", "b"})
        rows.AppendRow({n});
    TPipelineSet set;
    set.Add(&rows);
    TReportHooks hooks;
    hooks.Components.insert("Move", [](TComponentPrint& p) {
        if (p.Record == 0)
            p.Rect = QRectF(2, 0.5, 1, 0.2);
    });
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=M pipeline=plRows margins=\"1 1 1 1\"\n band detail height=0.25\n"
        "  field field=Name width=1 height=0.2 hook=Move\n end\nend\n");
    const TPageArchive archive = TReportGenerator(set, hooks).Generate(def);
    QList<QRectF> places;
    for (const TArchiveItem& item : archive.Pages.at(0).Items)
        if (item.Kind == TArchiveItemKind::Text)
            places << item.Rect;
    ASSERT_EQ(places.size(), 2);
    EXPECT_DOUBLE_EQ(places[0].left(), 3.0);
    EXPECT_DOUBLE_EQ(places[0].top(), 1.5);
    // The second row starts below the moved text, not 0.25 under the first.
    EXPECT_GE(places[1].top(), places[0].bottom() - 1e-9);
}

TEST(ReportGeneratorTest, MissingPipelineAndCancelAreReported)
{
    TPipelineSet none;
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=R pipeline=plNowhere\n band detail\n  field field=X width=1 height=0.2\n end\nend\n");
    EXPECT_THROW(TReportGenerator(none).Generate(def), EReportError);

    TMemTablePipeline rows(QStringLiteral("plRows"));
    rows.AddField("X");
    for (int i = 0; i < 100; ++i)
        rows.AppendRow({i});
    TPipelineSet set;
    set.Add(&rows);
    TReportHooks hooks;
    int asked = 0;
    hooks.Cancelled = [&] { return ++asked > 10; };
    TReportDefinition def2 = def;
    def2.Pipeline = "plRows";
    EXPECT_THROW(TReportGenerator(set, hooks).Generate(def2), EReportCancelled);
}

TEST(ReportPipelineTest, TablesAnswerByFieldNameAndRefuseLongRows)
{
    TMemTablePipeline t(QStringLiteral("plT"));
    t.AddField("Name");
    t.AddField("Amount", TPipelineFieldType::pftCurrency);
    t.AppendRow({"x"});
    EXPECT_EQ(t.Value(0, "NAME"), QVariant("x"));
    EXPECT_FALSE(t.Value(0, "Amount").isValid());
    EXPECT_FALSE(t.Value(1, "Name").isValid());
    EXPECT_FALSE(t.Value(0, "Nothing").isValid());
    EXPECT_THROW(t.AppendRow({1, 2, 3}), Exception);

    TReportPipeline decl{"plJ", {}, 2, {}};
    TJITPipeline j(decl, [](int r, const QString& f) { return QVariant(QStringLiteral("%1:%2").arg(r).arg(f)); });
    EXPECT_EQ(j.Value(1, "A"), QVariant("1:A"));
    EXPECT_FALSE(j.Value(2, "A").isValid());
    TPipelineSet set;
    set.Add(&t);
    EXPECT_EQ(set.Find("PLT"), &t);
    EXPECT_EQ(set.Find("plOther"), nullptr);
}

TEST(ReportMeasureTest, TinyFontsAndZeroWidthsNeverDivideByZero)
{
    TReportFont tiny;
    tiny.Size = 0;
    EXPECT_GT(ReportMeasure::LineHeight(tiny), 0);
    EXPECT_EQ(ReportMeasure::WrapText(tiny, "a b\nc", 0), (QStringList{"a b", "c"}));
    TReportFont normal;
    // Each line holds at least one character, so a narrow column ends.
    const QStringList narrow = ReportMeasure::WrapText(normal, "abcdef", 0.001);
    EXPECT_EQ(narrow.join(QString()), "abcdef");
    const QStringList lines = ReportMeasure::WrapText(normal, "one two three four five six seven", 1.0);
    EXPECT_GT(lines.size(), 1);
    for (const QString& l : lines)
        EXPECT_LE(ReportMeasure::TextWidth(normal, l), 1.0 + 1e-9);
    EXPECT_EQ(lines.join(' '), "one two three four five six seven");
}

} // namespace

namespace {

TEST(ReportDevicesTest, PngPagesHaveThePaperSizeAndInk)
{
    TCombinedFixture fixture(30);
    const TPageArchive archive = fixture.Generate();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ZARQ_REPORT_PNG_DIR keeps the pictures, to look at them.
    const QString folder = qEnvironmentVariableIsSet("ZARQ_REPORT_PNG_DIR") ? qEnvironmentVariable("ZARQ_REPORT_PNG_DIR")
                                                                              : dir.path();
    const QStringList files = ReportDevices::WritePngPages(archive, folder, "combined", 100);
    ASSERT_EQ(files.size(), archive.PageCount());
    for (const QString& f : files) {
        const QImage image(f);
        ASSERT_EQ(image.size(), QSize(850, 1100));
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 20) << f.toStdString();
    }
    EXPECT_THROW(ReportDevices::WritePngPages(archive, dir.filePath("no/such/folder"), "x"), EReportError);
}

} // namespace

#include "platform/report/ReportXlsx.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

TEST(ReportXlsxTest, ATableReportBecomesASheet)
{
    TCombinedFixture fixture(3);
    TReportDefinition combined = ReportTemplate::Parse(QString::fromUtf8(CombinedTemplate));
    TReportDefinition balances = *combined.FindSubReport("Balances")->SubReport;
    QTemporaryDir dir;
    const QString file = dir.filePath("balances.xlsx");
    ReportXlsx::WriteTable(balances, fixture.Pipelines, file, "Account: Balances");
    ASSERT_TRUE(QFileInfo(file).size() > 0);
    // The sheet's shared strings and cells, read with unzip when it is there.
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QProcess p;
    p.start("unzip", {"-p", file, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(xml.contains("<t>Year</t>"));
    EXPECT_TRUE(xml.contains("<t>Balance</t>"));
    EXPECT_TRUE(xml.contains("<v>2032</v>"));
    EXPECT_TRUE(xml.contains("<v>102000</v>"));

    TReportDefinition noTable = balances;
    noTable.Bands.clear();
    EXPECT_THROW(ReportXlsx::WriteTable(noTable, fixture.Pipelines, file), EReportError);
    EXPECT_THROW(ReportXlsx::WriteTable(balances, fixture.Pipelines, dir.filePath("no/such/dir/x.xlsx")), EReportError);
}

} // namespace

namespace {

TEST(ReportGeneratorTest, JustifiedMemosLeaveEachParagraphsLastLineAtTheLeft)
{
    const TReportDefinition def = ReportTemplate::Parse(
        "report name=J\n band title height=0.2\n"
        "  memo text=\"one two three four five six seven eight nine ten eleven twelve\\nshort\" width=1.5 height=0.2 "
        "align=justify stretch\n end\nend\n");
    TPipelineSet none;
    const TPageArchive archive = TReportGenerator(none).Generate(def);
    const QList<TArchiveItem>& items = archive.Pages.at(0).Items;
    ASSERT_GE(items.size(), 3);
    for (int i = 0; i < items.size(); ++i) {
        const bool paragraphEnd = i == items.size() - 1 || i == items.size() - 2;
        EXPECT_EQ(bool(items.at(i).Alignment & Qt::AlignJustify), !paragraphEnd) << items.at(i).Text.toStdString();
    }
    EXPECT_EQ(items.last().Text, "short");
}

} // namespace

namespace {

TEST(ReportGeneratorTest, WatermarkLiesCentredBehindEveryPageAndRegionsLetItShow)
{
    TCombinedFixture fixture;
    TReportHooks hooks;
    hooks.Watermark = QImage(192, 96, QImage::Format_ARGB32);
    hooks.Watermark.setDotsPerMeterX(3780); // 96 per inch: 2 by 1 inches
    hooks.Watermark.setDotsPerMeterY(3780);
    hooks.Watermark.fill(Qt::blue);
    QList<int> passes;
    hooks.PassStarted = [&passes](int aPass, int) { passes << aPass; };
    const TReportDefinition def = ReportTemplate::Parse(QString::fromUtf8(CombinedTemplate));
    const TPageArchive archive = TReportGenerator(fixture.Pipelines, hooks).Generate(def);
    ASSERT_GT(archive.PageCount(), 3);
    EXPECT_GE(passes.size(), 2);
    EXPECT_EQ(passes.front(), 1);
    for (const TArchivePage& page : archive.Pages) {
        ASSERT_FALSE(page.Items.isEmpty());
        EXPECT_EQ(page.Items.front().Kind, TArchiveItemKind::Image); // first, so drawn behind
        EXPECT_EQ(page.Items.front().Rect, QRectF(3.25, 5, 2, 1));
    }

    // A picture larger than the paper shrinks to fit it.
    TReportHooks big;
    big.Watermark = QImage(960 * 2, 960, QImage::Format_RGB32); // 20 by 10 inches at 96
    big.Watermark.fill(Qt::gray);
    const TReportDefinition region = ReportTemplate::Parse(
        "report name=W\n band title height=2\n  region left=0 top=0 width=4 height=1 fill=#FFFFFF pen=0\n"
        "   label left=0 top=0 width=3 height=0.3 text=\"Inside\"\n  end\n end\nend\n");
    TPipelineSet none;
    const TPageArchive plain = TReportGenerator(none).Generate(region);
    const TPageArchive marked = TReportGenerator(none, big).Generate(region);
    const auto fills = [](const TArchivePage& aPage) {
        return std::count_if(aPage.Items.begin(), aPage.Items.end(),
                             [](const TArchiveItem& i) { return i.Kind == TArchiveItemKind::Rect && i.BrushColor.isValid(); });
    };
    EXPECT_EQ(fills(plain.Pages.at(0)), 1);
    EXPECT_EQ(fills(marked.Pages.at(0)), 0);
    EXPECT_EQ(marked.Pages.at(0).Texts(), QStringList{"Inside"});
    const QRectF shrunk = marked.Pages.at(0).Items.front().Rect;
    EXPECT_DOUBLE_EQ(shrunk.width(), 8.5);
    EXPECT_DOUBLE_EQ(shrunk.height(), 4.25);
    EXPECT_DOUBLE_EQ(shrunk.top(), (11 - 4.25) / 2);
}

} // namespace
