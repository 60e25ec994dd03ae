// The TSP history window on small history files of our own.

#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupTSPData.h"
#include "gap/federal/TSPHistoricalValues.h"
#include "ui/framework/ZARQGridView.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

class TSPHistoricalValuesTest : public ::testing::Test
{
protected:
    // Months of 2025 at 1 % in every fund; the S and I funds start in aSIFrom.
    QString WriteHistory(int aSIFrom = 1)
    {
        const QString name = Dir.filePath(QStringLiteral("history.csv"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out << "date,G,F,C,S,I\n";
        out << "2024-12-31,2,2,2,,\n";
        for (int m = 1; m <= 12; ++m) {
            const QString date = QDate(2025, m, 1).addMonths(1).addDays(-1).toString(Qt::ISODate);
            const QString si = m >= aSIFrom ? QStringLiteral("1,1") : QStringLiteral(",");
            out << date << ",1,1,1," << si << "\n";
        }
        return name;
    }

    QTemporaryDir Dir;
    TTSPHistoricalData Data;
};

} // namespace

TEST(TSPCompoundedReturnTest, TwelveMonthsOfOnePercentCompoundToAYear)
{
    // (1.01^12 - 1) x 100 = 12.6825...
    EXPECT_NEAR(TfrmTSPHistoricalValues::CompoundedReturn(std::vector<double>(12, 1.0), true), 12.6825, 0.0001);
    // Two years of 10 % and -10 %: (1.1 x 0.9)^(1/2) - 1 = -0.5013 %.
    EXPECT_NEAR(TfrmTSPHistoricalValues::CompoundedReturn({10, -10}, false), -0.50126, 0.0001);
    EXPECT_EQ(TfrmTSPHistoricalValues::CompoundedReturn({}, true), 0.0);
}

TEST_F(TSPHistoricalValuesTest, MonthlyAndAnnualRangesRowsChartsAndFooter)
{
    QString error;
    ASSERT_TRUE(Data.ImportFromFile(WriteHistory(), error)) << error.toStdString();
    TfrmTSPHistoricalValues w(nullptr, &Data);
    w.RefreshData();
    ASSERT_EQ(w.RangeBox()->count(), 4);
    EXPECT_EQ(w.RangeBox()->currentText(), QStringLiteral("All years"));
    EXPECT_EQ(w.Model()->rowCount(), 13);

    w.RangeBox()->setCurrentIndex(0);
    EXPECT_EQ(w.RangeBox()->currentText(), QStringLiteral("Last 12 months"));
    EXPECT_EQ(w.Model()->rowCount(), 12);
    EXPECT_EQ(w.FooterTexts().value(0), QStringLiteral("12.68%"));
    EXPECT_NE(qobject_cast<QCPGraph*>(w.ValuesChart()->plottable(0)), nullptr) << "lines";
    EXPECT_EQ(w.ValuesChart()->plottable(0)->name(), QStringLiteral("G Fund"));

    w.AnnualButton()->setChecked(true);
    EXPECT_EQ(w.RangeBox()->currentText(), QStringLiteral("All years"));
    w.RangeBox()->setCurrentIndex(0);
    EXPECT_EQ(w.RangeBox()->currentText(), QStringLiteral("Year to Date"));
    EXPECT_EQ(w.Model()->rowCount(), 1);
    EXPECT_EQ(w.Model()->item(0, 0)->text(), QStringLiteral("2025"));
    EXPECT_NE(qobject_cast<QCPBars*>(w.ValuesChart()->plottable(0)), nullptr) << "bars for fewer than three entries";
    EXPECT_TRUE(w.Grid()->View()->isColumnHidden(1)) << "no Date column for years";

    // Back to months: the range chosen for months comes back.
    w.MonthlyButton()->setChecked(true);
    EXPECT_EQ(w.RangeBox()->currentText(), QStringLiteral("Last 12 months"));
    EXPECT_EQ(w.AveragesChart()->plottableCount(), 5);
}

TEST_F(TSPHistoricalValuesTest, MonthsBeforeTheSAndIFundsAreEmptyAndNotCounted)
{
    QString error;
    ASSERT_TRUE(Data.ImportFromFile(WriteHistory(7), error)) << error.toStdString();
    TfrmTSPHistoricalValues w(nullptr, &Data);
    w.RefreshData();
    w.RangeBox()->setCurrentIndex(0);
    ASSERT_EQ(w.Model()->rowCount(), 12);
    EXPECT_TRUE(w.Model()->item(0, 5)->text().isEmpty());
    EXPECT_TRUE(w.Model()->item(0, 6)->text().isEmpty());
    EXPECT_FALSE(w.Model()->item(11, 5)->text().isEmpty());
    // Six months of 1 % raised to a year, as twelve would be.
    EXPECT_EQ(w.FooterTexts().value(3), QStringLiteral("12.68%"));
    auto* s = qobject_cast<QCPGraph*>(w.ValuesChart()->plottable(3));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dataCount(), 6) << "no points before the fund existed";
}

TEST_F(TSPHistoricalValuesTest, ABadFileChangesNothingAndTheExportReadsBack)
{
    QString error;
    ASSERT_TRUE(Data.ImportFromFile(WriteHistory(), error));
    TfrmTSPHistoricalValues w(nullptr, &Data);
    w.RefreshData();
    QString reported;
    w.OnError = [&reported](const QString&, const QString& aText) { reported = aText; };
    const QString bad = Dir.filePath(QStringLiteral("bad.csv"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("date,G,F,C,S,I\n2025-01-31,1,x,1,1,1\n");
    }
    w.ImportFile(bad);
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_EQ(w.Model()->rowCount(), 13) << "the history stands";

    const QString out = Dir.filePath(QStringLiteral("export.csv"));
    w.Grid()->ExportToFile(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("12/2025"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\n')) >= 13, true);
}
