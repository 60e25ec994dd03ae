// The Lump Sum Transfer window over a stored client of the embedded test
// database: a worked transfer typed in, its year table, chart and published
// values, the bonus editors, saving and reopening, and the printed report.
//
// Worked by hand: 100,000 at 5 % against 100,000 less a 7 % surrender fee
// (93,000) at 7 %, no deposits, each year's value to the cent (half a cent
// added, the rest dropped): 105,000.00 / 99,510.00, 110,250.00 / 106,475.70,
// 115,762.50 / 113,929.00, then 121,550.63 / 121,904.03, where account #2 is
// first ahead (by 353.40); year 6 ends at 134,009.57 / 139,567.92.

#include "../CalcWindowTest.h"

#include "calculators/annuity/AnnuityComp.h"
#include "calculators/annuity/Rollover.h"
#include "calculators/annuity/Rolloverdm.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "reports/ReportCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <gtest/gtest.h>

namespace {

class RolloverWindow : public CalcWindowTest<TfrmChildRollover>
{
protected:
    void TearDown() override
    {
        CalcWindowTest::TearDown();
        TRolloverValues::Instance().SetROActive(false);
    }
    void ChooseBonus(const char* aCombo, int aType)
    {
        auto* c = Find<QComboBox>(aCombo);
        c->setCurrentIndex(aType);
        emit c->activated(aType);
    }
    QString Cell(int aRow, int aColumn) const { return FWindow->Grid()->item(aRow, aColumn)->text(); }
    // The worked transfer of the file comment.
    void TypeWorkedTransfer()
    {
        Type("edtNumberOfYears", 6);
        Type("edtDepAmount", 0);
        Type("edtInitialValue1", 100000);
        Type("edtSurrenderPercent1", 7);
        Type("edtInterestRate1", 5);
        Type("edtInterestRate2", 7);
    }
    QStringList PromptCaptions() const
    {
        QStringList captions;
        const TTwoDataColumnItems& prompts = FWindow->Data().Prompts();
        for (int i = 0; i < prompts.Count(); ++i)
            captions << prompts.Items(i).Prompt;
        return captions;
    }
};

TEST_F(RolloverWindow, NewClientGetsTheDefaultRow)
{
    Open();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ROLLOVERINFO where CLIENT_ID = %1").arg(FClient)), 1);
    EXPECT_EQ(Find<QSpinBox>("edtNumberOfYears")->value(), 25);
    EXPECT_EQ(Find<QSpinBox>("edtDepPerYear")->value(), 12);
    EXPECT_EQ(Find<QLineEdit>("edtName1")->text(), QStringLiteral("Fund #1"));
    EXPECT_EQ(Find<QLineEdit>("edtName2")->text(), QStringLiteral("Fund #2"));
    EXPECT_EQ(Find<QComboBox>("cbBonusType1")->currentText(), QStringLiteral("No Bonus"));
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtBonusValue1")->isEnabled());
    EXPECT_EQ(FWindow->Grid()->rowCount(), 25);
    // Account #2 has no surrender fee editors.
    EXPECT_EQ(FWindow->findChild<QDoubleSpinBox*>(QStringLiteral("edtSurrenderPercent2")), nullptr);
    EXPECT_FALSE(FWindow->GetDataChanged());
}

TEST_F(RolloverWindow, WorkedTransferHighlightsTheFirstYearAheadAndPublishesTheFinalValues)
{
    Open();
    TypeWorkedTransfer();
    // Leaving the fee editor gives account #2 the balance less the fee.
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInitialValue2")->value(), 93000);

    const std::vector<TRolloverYear>& years = FWindow->Data().Years();
    ASSERT_EQ(years.size(), 6u);
    const double fund1[] = {105000.00, 110250.00, 115762.50, 121550.63, 127628.16, 134009.57};
    const double fund2[] = {99510.00, 106475.70, 113929.00, 121904.03, 130437.31, 139567.92};
    for (std::size_t y = 0; y < 6; ++y) {
        EXPECT_EQ(years[y].Fund1Value, Currency(fund1[y])) << y + 1;
        EXPECT_EQ(years[y].Fund2Value, Currency(fund2[y])) << y + 1;
        EXPECT_EQ(years[y].Highlight, y == 3) << y + 1;
    }
    EXPECT_EQ(years[3].Fund2Gain, Currency(353.40));

    // The grid: losses in parentheses and red, the first year ahead yellow only.
    EXPECT_EQ(Cell(0, 4), QStringLiteral("($5,490)"));
    EXPECT_EQ(FWindow->Grid()->item(0, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Cell(3, 2), QStringLiteral("$121,550.63"));
    EXPECT_EQ(Cell(3, 4), QStringLiteral("$353"));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(FWindow->Grid()->item(r, 0)->background().color() == QColor(Qt::yellow), r == 3) << r;

    // The chart starts at the values as entered.
    QCPGraph* second = FWindow->Chart()->graph(1);
    ASSERT_EQ(second->dataCount(), 7);
    EXPECT_DOUBLE_EQ(second->data()->at(0)->value, 93000);
    EXPECT_DOUBLE_EQ(second->data()->at(6)->value, 139567.92);
    EXPECT_EQ(second->name(), QStringLiteral("Fund #2"));

    const TRolloverValues& published = TRolloverValues::Instance();
    EXPECT_TRUE(published.ROActive());
    EXPECT_EQ(published.Fund2Name(), QStringLiteral("Fund #2"));
    EXPECT_DOUBLE_EQ(published.Fund1Value(), 134009.57);
    EXPECT_DOUBLE_EQ(published.Fund2Value(), 139567.92);

    // Equal rates: the smaller start never gets ahead.
    Type("edtInterestRate2", 5);
    for (const TRolloverYear& y : FWindow->Data().Years())
        EXPECT_FALSE(y.Highlight) << y.Year;
}

TEST_F(RolloverWindow, BonusEditorsFollowTheBonusType)
{
    Open();
    TypeWorkedTransfer();
    // A dollar bonus adds to the start from year 1; it has no term.
    Type("edtBonusTerm2", 3);
    ChooseBonus("cbBonusType2", 3);
    EXPECT_FALSE(Find<QSpinBox>("edtBonusTerm2")->isEnabled());
    EXPECT_EQ(Find<QSpinBox>("edtBonusTerm2")->value(), 0);
    Type("edtBonusValue2", 5000);
    EXPECT_EQ(FWindow->Data().Years().front().Fund2Value, Currency(104860.00)); // 98,000 x 1.07

    // A percent bonus above its new maximum is cut to it.
    ChooseBonus("cbBonusType2", 2);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue2")->value(), 12);
    EXPECT_TRUE(Find<QSpinBox>("edtBonusTerm2")->isEnabled());
    // An interest bonus of 1 % for 3 years: 8 % in years 1 to 3, then 7 %.
    Type("edtBonusValue2", 1);
    Type("edtBonusTerm2", 3);
    const std::vector<TRolloverYear>& years = FWindow->Data().Years();
    EXPECT_EQ(years[0].Fund2Value, Currency(100440.00)); // 93,000 x 1.08
    EXPECT_EQ(years[2].Fund2Value, Currency(117153.22)); // 93,000 x 1.08^3 = 117,153.216
    EXPECT_EQ(years[3].Fund2Value, Currency(125353.95)); // then x 1.07 = 125,353.9454

    // No bonus: both editors off and 0.
    ChooseBonus("cbBonusType2", 0);
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtBonusValue2")->isEnabled());
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue2")->value(), 0);
    EXPECT_EQ(Find<QSpinBox>("edtBonusTerm2")->value(), 0);
}

TEST_F(RolloverWindow, PrintedRowsListBonusesOnlyWhenChosen)
{
    Open();
    TypeWorkedTransfer();
    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_FALSE(PromptCaptions().contains(QStringLiteral("Bonus Value")));

    // A dollar bonus prints its value; no account has a term to print.
    ChooseBonus("cbBonusType1", 3);
    Type("edtBonusValue1", 5000);
    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_TRUE(PromptCaptions().contains(QStringLiteral("Bonus Value")));
    EXPECT_FALSE(PromptCaptions().contains(QStringLiteral("Bonus Term")));
    // An interest bonus prints its term in years; a premium bonus's term is "N/A".
    ChooseBonus("cbBonusType2", 2);
    Type("edtBonusValue2", 1);
    Type("edtBonusTerm2", 3);
    ChooseBonus("cbBonusType1", 1);
    Type("edtBonusValue1", 2);
    Type("edtBonusTerm1", 2);
    ASSERT_TRUE(FWindow->PreparePrint());
    const TTwoDataColumnItems& prompts = FWindow->Data().Prompts();
    const int term = static_cast<int>(PromptCaptions().indexOf(QStringLiteral("Bonus Term")));
    ASSERT_GE(term, 0);
    EXPECT_EQ(prompts.Items(term).Value1, QStringLiteral("N/A"));
    EXPECT_EQ(prompts.Items(term).Value2, QStringLiteral("3 Years"));

    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    TZARQReportGraphics graphics;
    graphics.Add(QStringLiteral("RolloverImage"), QRect(0, 0, 600, 300));
    FWindow->GetReportGraphics(graphics);
    EXPECT_FALSE(graphics.At(0).Metafile.isNull());
    hooks.ReportGraphics = [this](TZARQReportGraphics& aGraphics) { FWindow->GetReportGraphics(aGraphics); };
    // The window prints the transfer (inputs and chart) and the transfer by year.
    EXPECT_EQ(FWindow->DefaultReportIds(), QStringLiteral("1145, 1151"));
    const TReportTemplatesDB& db = TReportTemplatesDB::BuiltIn();
    QStringList printed;
    for (const int id : {1145, 1151}) {
        const TReportTemplateRow* row = db.Row(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->TypeOfReport, QStringLiteral("ROL"));
        TReportGenerator generator(pipelines, hooks);
        const TPageArchive archive = generator.Generate(ReportTemplate::ReadFile(
            QStringLiteral(ZARQ_TEMPLATE_DIR) + row->File, [](const QString&) { return QColor(0x1f3a5f); }));
        ASSERT_FALSE(archive.Pages.isEmpty()) << id;
        QTemporaryDir dir;
        const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/LumpSum%1.pdf").arg(id);
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        QStringList texts;
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
        printed << texts.join(QLatin1Char('\n'));
    }
    EXPECT_EQ(db.Row(1151)->ReportName, QStringLiteral("Lump Sum Transfer by Year"));
    for (const char* expected : {"Lump Sum Transfer", "Account #1", "Account #2", "Initial Value", "$100,000",
                                 "$93,000", "Premium", "Interest", "3 Years", "Percent Surrender Fee", "7%"})
        EXPECT_TRUE(printed[0].contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(printed[0].contains(QStringLiteral("Fund 2 Over Fund 1"))) << "the years print as their own report";
    for (const char* expected : {"Lump Sum Transfer by Year", "Fund 2 Over Fund 1"})
        EXPECT_TRUE(printed[1].contains(QString::fromUtf8(expected))) << expected;

    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        FWindow->show();
        QApplication::processEvents();
        EXPECT_TRUE(FWindow->grab().save(QDir(keep).filePath(QStringLiteral("lump_sum_transfer.png"))));
    }
}

TEST_F(RolloverWindow, SavedRowComesBackAndCancelDropsEdits)
{
    Open();
    TypeWorkedTransfer();
    ChooseBonus("cbBonusType2", 2);
    Type("edtBonusValue2", 1);
    Type("edtBonusTerm2", 3);
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());

    Open();
    EXPECT_EQ(Find<QSpinBox>("edtNumberOfYears")->value(), 6);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInitialValue2")->value(), 93000);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtSurrenderPercent1")->value(), 7);
    // The stored bonus sets its editors up as it loads.
    EXPECT_EQ(Find<QComboBox>("cbBonusType2")->currentText(), QStringLiteral("Interest"));
    EXPECT_TRUE(Find<QSpinBox>("edtBonusTerm2")->isEnabled());
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtBonusValue2")->value(), 1);
    EXPECT_EQ(FWindow->Data().Years().size(), 6u);
    EXPECT_FALSE(FWindow->GetDataChanged());

    Type("edtInterestRate1", 9);
    FWindow->CancelDataChanges();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtInterestRate1")->value(), 5);
    EXPECT_FALSE(FWindow->GetDataChanged());
}

} // namespace
