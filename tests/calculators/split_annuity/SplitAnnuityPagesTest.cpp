#include "SplitAnnuityFixture.h"

#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierCalcPages.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "platform/report/ReportGraphics.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/FlowChart.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQGridView.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SplitAnnuityPages : public SplitAnnuityWindowFixture
{
protected:
    TfrmNTierAnnuity& OpenWorkedCase()
    {
        TfrmNTierAnnuity& w = SplitAnnuityWindowFixture::OpenWorkedCase();
        EXPECT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
        return w;
    }
    void MakeFinalVariable()
    {
        Find<QListWidget>("lbxTiers")->setCurrentRow(1);
        auto* box = Find<QComboBox>("icbTierAccumAnnuityType");
        const int variable = static_cast<int>(TNTierAccumAnnuityType::ntaatVariable);
        box->setCurrentIndex(variable);
        emit box->activated(variable);
    }
    void ShowCalculations(TfrmNTierAnnuity& aWindow) { aWindow.Pages()->setCurrentIndex(1); }
    static QString Cell(QStandardItemModel& aModel, int aRow, int aColumn)
    {
        return aModel.data(aModel.index(aRow, aColumn)).toString();
    }
    static QStringList Captions(const QStandardItemModel& aModel)
    {
        QStringList list;
        for (int c = 0; c < aModel.columnCount(); ++c)
            list << aModel.headerData(c, Qt::Horizontal).toString();
        return list;
    }
};

TEST_F(SplitAnnuityPages, PagesInRegistrationOrderAndDebugOnlyInDebugMode)
{
    for (const bool debug : {false, true}) {
        TZARQBaseForm::SetDebugMode(debug);
        TfrmNTierAnnuity& w = OpenWorkedCase();
        ShowCalculations(w);
        QStringList tabs;
        for (int i = 0; i < w.CalcPages()->count(); ++i)
            tabs << w.CalcPages()->tabText(i);
        QStringList expected{QStringLiteral("Flow Chart"), QStringLiteral("Graphical Chart"),
                             QStringLiteral("Grid Overview")};
        if (debug)
            expected << QStringLiteral("Debug");
        EXPECT_EQ(tabs, expected) << "debug " << debug;
    }
    TZARQBaseForm::SetDebugMode(false);
}

TEST_F(SplitAnnuityPages, FlowChartTextsAndCylindersOfTheWorkedCase)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    ShowCalculations(w);
    auto* page = w.ResultPage<TframeNTierChartOverview>();
    ASSERT_NE(page, nullptr);
    TFlowChart& chart = page->Chart();
    ASSERT_EQ(chart.NumColumns(), 3);
    const TFCColumn& captions = chart.GetColumn(0);
    EXPECT_EQ(captions.Line(1).Text, QStringLiteral("Payout Age"));
    EXPECT_EQ(captions.Line(4).Text, QStringLiteral("Principal Amount"));
    EXPECT_EQ(captions.Line(5).Text, QStringLiteral("$100,000"));
    ASSERT_EQ(captions.NumCylinders(), 2);
    EXPECT_EQ(captions.Cylinders[0].Text, QStringLiteral("$25,274"));
    EXPECT_NEAR(captions.Cylinders[0].Value, 0.2527418, 1e-6);
    EXPECT_EQ(captions.Cylinders[1].Text, QStringLiteral("$74,726"));

    // The paying allocation: one age a year, 486.76 a month; a non-qualified
    // principal is returned tax-free in 25,274.18 of 60 x 486.76 paid.
    const int age = static_cast<int>(w.Calcs().AnnuityStartAge());
    const TFCColumn& first = chart.GetColumn(1);
    QStringList ages;
    for (int y = 0; y < 5; ++y)
        ages << QString::number(age + y);
    EXPECT_EQ(first.Line(1).Text, ages.join(QLatin1Char('|')));
    EXPECT_EQ(first.Line(2).Text, QStringLiteral("$487/mo"));
    EXPECT_EQ(first.Line(3).Text, QStringLiteral("87%"));
    EXPECT_EQ(first.NumCylinders(), 1);

    // The final allocation grows 5 years back to the principal.
    const TFCColumn& final = chart.GetColumn(2);
    EXPECT_EQ(final.Line(1).Text, QString::number(age + 5));
    EXPECT_TRUE(final.Line(2).Text.isEmpty());
    EXPECT_EQ(final.Line(4).Text, QStringLiteral("Target Amount"));
    EXPECT_EQ(final.Line(5).Text, QStringLiteral("$100,000"));
    ASSERT_EQ(final.NumCylinders(), 2);
    EXPECT_TRUE(final.Cylinders[0].Text.isEmpty());
    EXPECT_NEAR(final.Cylinders[0].Value, 0.2527418, 1e-6);
    EXPECT_NEAR(final.Cylinders[1].Value, 0.7472582, 1e-6);
    EXPECT_FALSE(final.VertArrow());
    EXPECT_EQ(final.ArrowText(), QStringLiteral("In 5 Years Grows to..."));
}

// On a machine whose locale names no currency the drawing still shows dollars.
TEST_F(SplitAnnuityPages, FlowChartDrawsDollarsWhateverTheLocale)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    const TFormatLocaleScope plain{QLocale::c()};
    ShowCalculations(w);
    auto* page = w.ResultPage<TframeNTierChartOverview>();
    ASSERT_NE(page, nullptr);
    page->UpdateDisplay();
    QImage image(900, 500, QImage::Format_ARGB32);
    QPainter painter(&image);
    page->Chart().Render(painter, image.rect(), 1);
    painter.end();
    const QStringList& drawn = page->Chart().DrawnTexts();
    for (const char* text : {"$100,000", "$25,274", "$74,726", "$487/mo"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(text))) << text << ": " << drawn.join('|').toStdString();
}

TEST_F(SplitAnnuityPages, GridOverviewBandsColumnsAndCheckBoxes)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    ShowCalculations(w);
    auto* page = w.ResultPage<TframeNTierCalcGridOverview>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->findChild<QComboBox*>(QStringLiteral("cboCalcType"))->isVisibleTo(page));
    QStandardItemModel& m = *page->Model();
    ASSERT_EQ(m.rowCount(), 6);
    EXPECT_EQ(Captions(m), (QStringList{QStringLiteral("Year"), QStringLiteral("Balance"),
                                       QStringLiteral("Pre-Tax Income"), QStringLiteral("After-Tax Income"),
                                       QStringLiteral("Balance")}));
    EXPECT_EQ(page->Grid()->BandCaption(1), w.Calcs().Tier(0).TierName());
    EXPECT_EQ(page->Grid()->BandCaption(2), w.Calcs().FinalTier().TierName());
    EXPECT_EQ(Cell(m, 0, 1), QStringLiteral("$25,274"));
    EXPECT_EQ(Cell(m, 5, 4), QStringLiteral("$100,000"));
    // Nothing paid in the year the allocations are placed: the cell stays empty.
    EXPECT_TRUE(Cell(m, 0, 2).isEmpty());

    for (const char* box : {"Show Pre-Tax columns", "Show After-Tax columns"})
        for (QCheckBox* c : page->findChildren<QCheckBox*>())
            if (c->text() == QString::fromLatin1(box))
                c->click();
    EXPECT_EQ(Captions(*page->Model()),
              (QStringList{QStringLiteral("Year"), QStringLiteral("Balance"), QStringLiteral("Balance")}));
}

TEST_F(SplitAnnuityPages, ZeroRateViewLowersTheVariableAllocationAndLeavesTheCase)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    EXPECT_FALSE(w.ProspectusFooter()->isVisibleTo(&w));
    MakeFinalVariable();
    ASSERT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
    // A variable annuity is sold with a prospectus, until the footer is closed.
    EXPECT_TRUE(w.ProspectusFooter()->isVisibleTo(&w));
    const QString before = w.DataText();
    const Currency income = w.Calcs().Tier(0).PayoutDollar();
    ShowCalculations(w);
    auto* grid = w.ResultPage<TframeNTierCalcGridOverview>();
    auto* combo = grid->findChild<QComboBox*>(QStringLiteral("cboCalcType"));
    ASSERT_TRUE(combo->isVisibleTo(grid));
    const int finalBalance = static_cast<int>(grid->Model()->columnCount()) - 1;
    EXPECT_EQ(Cell(*grid->Model(), 5, finalBalance), QStringLiteral("$100,000"));
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // At 0% the final allocation keeps its deposit.
    EXPECT_EQ(Cell(*grid->Model(), 5, finalBalance), QStringLiteral("$74,726"));
    EXPECT_EQ(w.DataText(), before);
    EXPECT_EQ(w.Calcs().Tier(0).PayoutDollar(), income);
    EXPECT_NEAR(w.Calcs().FinalTier().FuturePrincipal().ToDouble(), 100000, 0.01);

    auto* chart = w.ResultPage<TframeNTierChartYears>();
    QGroupBox* calcType = nullptr;
    for (QGroupBox* g : chart->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Calculation Type"))
            calcType = g;
    ASSERT_NE(calcType, nullptr);
    EXPECT_TRUE(calcType->isVisibleTo(chart));
    for (QRadioButton* r : chart->findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("0% Rate on Variable Accounts"))
            r->click();
    EXPECT_NEAR(w.Calcs().FinalTier().FuturePrincipal().ToDouble(), 100000, 0.01);
    EXPECT_EQ(w.DataText(), before);
}

TEST_F(SplitAnnuityPages, ChartSeriesInDetailAndSimpleMode)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    ShowCalculations(w);
    auto* page = w.ResultPage<TframeNTierChartYears>();
    QStringList names;
    for (int i = 0; i < page->Chart()->plottableCount(); ++i)
        names << page->Chart()->plottable(i)->name();
    const QString first = w.Calcs().Tier(0).TierName(), last = w.Calcs().FinalTier().TierName();
    // Balances from the last allocation down, incomes of the paying one.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Balance for ") + last, QStringLiteral("Balance for ") + first,
                                  QStringLiteral("Annual After-Tax Income for ") + first,
                                  QStringLiteral("Accumulated After-Tax Income")}));
    for (QRadioButton* r : page->findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("Simple Mode"))
            r->click();
    names.clear();
    for (int i = 0; i < page->Chart()->plottableCount(); ++i)
        names << page->Chart()->plottable(i)->name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Balance"), QStringLiteral("Annual After-Tax Income"),
                                  QStringLiteral("Accumulated After-Tax Income")}));
}

TEST_F(SplitAnnuityPages, DebugGridMonthlyRowsAndPennies)
{
    TZARQBaseForm::SetDebugMode(true);
    TfrmNTierAnnuity& w = OpenWorkedCase();
    ShowCalculations(w);
    auto* page = w.ResultPage<TframeNTierDebug>();
    TZARQBaseForm::SetDebugMode(false);
    ASSERT_NE(page, nullptr);
    // The rebuild waits for the timer.
    EXPECT_TRUE(page->Timer()->isActive());
    page->Rebuild();
    ASSERT_EQ(page->Levels()->count(), 2);
    TZARQGridView* grid = page->LevelGrid(0);
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel& years = grid->ShownModel();
    EXPECT_EQ(years.rowCount(), 6);
    EXPECT_EQ(years.data(years.index(0, 1)).toString(), QStringLiteral("$25,274"));
    page->ShowPennies()->click();
    EXPECT_EQ(years.data(years.index(0, 1)).toString(), QStringLiteral("$25,274.18"));
    page->MonthlyValues()->click();
    page->Rebuild();
    TZARQGridView* monthly = page->LevelGrid(0);
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->ShownModel().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Month"));
    EXPECT_GT(monthly->ShownModel().rowCount(), 60);
}

// The first allocation pays 486.76 a month for 60 months, 29,205.60 before
// tax, of which its 25,274.18 principal comes back untaxed: each payment is
// taxable in 486.76 x 3,931.42 / 29,205.60 = 65.52, so at 25% it leaves
// 486.76 - 16.38 = 470.38, and 60 of them make 28,222.80.
TEST_F(SplitAnnuityPages, DebugFooterSumsTheAfterTaxIncomeAndSaveWritesEveryAllocation)
{
    TZARQBaseForm::SetDebugMode(true);
    TfrmNTierAnnuity& w = OpenWorkedCase();
    Type("curTaxRate", 25);
    ASSERT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
    ShowCalculations(w);
    auto* page = w.ResultPage<TframeNTierDebug>();
    TZARQBaseForm::SetDebugMode(false);
    ASSERT_NE(page, nullptr);
    page->Rebuild();
    ASSERT_EQ(page->Levels()->count(), 2);
    const QString footer = page->FooterText(0);
    ASSERT_TRUE(footer.startsWith(QLatin1Char('$'))) << footer.toStdString();
    const double sum = QString(footer).remove(QLatin1Char('$')).remove(QLatin1Char(',')).toDouble();
    EXPECT_NEAR(sum, 28222.80, 0.005) << footer.toStdString();
    EXPECT_TRUE(footer.contains(QLatin1Char('.'))) << "the footer shows cents";
    // The penny switch changes the cells, not the sum.
    page->ShowPennies()->click();
    EXPECT_EQ(page->FooterText(0), footer);
    // The final allocation pays nothing: no sum under it.
    EXPECT_EQ(page->FooterText(1), QStringLiteral("$0.00"));

    // The file holds both allocations, each under its name with its sum.
    const std::unique_ptr<QStandardItemModel> all = page->AllTiersModel();
    ASSERT_EQ(all->rowCount(), 2);
    const int afterTax = static_cast<int>(Captions(*all).indexOf(QStringLiteral("After-Tax Income")));
    ASSERT_GE(afterTax, 0);
    EXPECT_EQ(all->item(0, 0)->text(), w.Calcs().Tier(0).TierName());
    EXPECT_EQ(all->item(1, 0)->text(), QStringLiteral("Final Allocation"));
    EXPECT_NEAR(all->item(0, afterTax)->data(Qt::DisplayRole).toDouble(), sum, 0.005);
    EXPECT_EQ(all->item(0)->rowCount(), page->LevelGrid(0)->ShownModel().rowCount());
    EXPECT_EQ(all->item(1)->rowCount(), page->LevelGrid(1)->ShownModel().rowCount());
    // The final allocation's balance after year 1, in cents: 74,725.82 x 1.06.
    const int balance = static_cast<int>(Captions(*all).indexOf(QStringLiteral("Balance")));
    EXPECT_DOUBLE_EQ(all->item(1)->child(1, balance)->data(Qt::DisplayRole).toDouble(), 79209.37);

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("tiers.csv"));
    page->SaveToFile(csv, TGridExportFormat::CSV);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header, then each allocation's name row and its rows.
    EXPECT_EQ(lines.size(), 1 + 2 + all->item(0)->rowCount() + all->item(1)->rowCount());
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("Year,Balance")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Final Allocation,,,,,,"))) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("79209.37")).size() == 1) << lines.join('|').toStdString();
    const QString xlsx = dir.filePath(QStringLiteral("tiers.xlsx"));
    page->SaveToFile(xlsx, TGridExportFormat::XLSX);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
}

TEST_F(SplitAnnuityPages, ReportPicturesAreDrawnWithoutChangingTheCase)
{
    TfrmNTierAnnuity& w = OpenWorkedCase();
    const QString before = w.DataText();
    TZARQReportGraphics graphics;
    TZARQReportGraphic& flow = graphics.Add(QStringLiteral("NTierOverview"), QRect(0, 0, 600, 300));
    TZARQReportGraphic& years = graphics.Add(QStringLiteral("imgLiveNTierDetail"), QRect(0, 0, 600, 300));
    w.GetReportGraphics(graphics);
    ASSERT_FALSE(flow.Bitmap.isNull());
    EXPECT_EQ(flow.Bitmap.size(), QSize(600, 300));
    EXPECT_TRUE(flow.UseBitmap);
    // Something other than the white background was drawn.
    bool drawn = false;
    for (int y = 0; y < flow.Bitmap.height() && !drawn; y += 5)
        for (int x = 0; x < flow.Bitmap.width() && !drawn; x += 5)
            drawn = flow.Bitmap.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(years.Metafile.boundingRect().isEmpty());
    // The chart fills its slot, so a report can place it, and it is drawn.
    EXPECT_EQ(years.Metafile.boundingRect(), QRect(0, 0, 600, 300));
    QImage replayed(600, 300, QImage::Format_ARGB32);
    replayed.fill(Qt::white);
    QPainter painter(&replayed);
    painter.drawPicture(0, 0, years.Metafile);
    painter.end();
    int ink = 0;
    for (int y = 0; y < replayed.height(); y += 3)
        for (int x = 0; x < replayed.width(); x += 3)
            ink += replayed.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(ink, 1000);
    EXPECT_EQ(w.DataText(), before);
    // The flow chart keeps its margins for the screen.
    EXPECT_EQ(w.ResultPage<TframeNTierChartOverview>()->Chart().ColumnProperties().OuterMargin, 15);
}

} // namespace
