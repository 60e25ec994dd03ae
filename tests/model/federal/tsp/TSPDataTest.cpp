#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TDateTime TSPDataDate(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

TSPHistoricalInfo TSPDataMonth(int aYear, int aMonth, double aRate, bool aWithS = true)
{
    TSPHistoricalInfo m;
    m.RateDate = TSPDataDate(aYear, aMonth, 1);
    m.GRate = m.FRate = m.CRate = aRate;
    m.SRate = m.IRate = aRate;
    m.HasSRate = aWithS;
    m.HasIRate = true;
    return m;
}

std::vector<TSPHistoricalInfo> TSPDataMonths(int aCount, double aRate)
{
    std::vector<TSPHistoricalInfo> months;
    for (int i = 0; i < aCount; ++i)
        months.push_back(TSPDataMonth(2024 + i / 12, i % 12 + 1, aRate));
    return months;
}

QString TSPDataText(const TMemIniFile& aIni)
{
    QStringList lines;
    aIni.GetStrings(lines);
    return lines.join('\n');
}

class TSPDataTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{TSPDataDate(2026, 12, 15)};
    TTSPHistoricalData Data;
};

class TSPTestSource : public ITSPHistorySource
{
public:
    bool GetTSPRateList(TDateTime aStart, std::vector<TSPHistoricalInfo>& aRates, QString& aError) override
    {
        StartAsked = aStart;
        if (Throw)
            throw EFileError(QStringLiteral("connection refused"));
        aRates = Rates;
        aError = Error;
        return Error.isEmpty();
    }
    std::vector<TSPHistoricalInfo> Rates;
    QString Error;
    bool Throw = false;
    TDateTime StartAsked = 0;
};

} // namespace

TEST_F(TSPDataTest, AnEmptyHistoryAveragesZero)
{
    for (int t = tspG; t <= tspI; ++t)
        EXPECT_DOUBLE_EQ(Data.GetHistoricalAverage(t, 5), 0);
    EXPECT_EQ(Data.AnnualData().Count(), 0);
    EXPECT_FALSE(Data.HasTSPData());
}

TEST_F(TSPDataTest, YearlyReturnsCompoundTheMonths)
{
    std::vector<TSPHistoricalInfo> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(TSPDataMonth(2025, m, 1, m <= 6));
    months.push_back(TSPDataMonth(2026, 1, 2));
    QString error;
    ASSERT_TRUE(Data.ReplaceMonthlyData(months, error)) << error.toStdString();
    ASSERT_EQ(Data.AnnualData().Count(), 2);
    const TTSPValues& y = Data.AnnualData().Items(0);
    EXPECT_EQ(y.Date, TSPDataDate(2025, 1, 1));
    EXPECT_NEAR(y.GRate, (std::pow(1.01, 12) - 1) * 100, 1e-9);
    EXPECT_NEAR(y.SRate, (std::pow(1.01, 6) - 1) * 100, 1e-9);
    EXPECT_TRUE(y.HasSRate);
    EXPECT_NEAR(Data.AnnualData().Items(1).CRate, 2, 1e-9);
}

TEST_F(TSPDataTest, AveragesOverTheLastYears)
{
    std::vector<TSPHistoricalInfo> months = TSPDataMonths(30, 1);
    for (int i = 0; i < 18; ++i)
        months[static_cast<std::size_t>(i)].GRate = 0;
    QString error;
    ASSERT_TRUE(Data.ReplaceMonthlyData(months, error));
    // The last 12 months all earned 1 %.
    EXPECT_DOUBLE_EQ(Data.GetHistoricalAverage(tspG, 1), std::round((std::pow(1.01, 12) - 1) * 1e6) / 1e4);
    // Five years reach back past the start: all 30 months.
    const double all = (std::pow(std::pow(1.01, 12), 12.0 / 30) - 1) * 100;
    EXPECT_DOUBLE_EQ(Data.GetHistoricalAverage(tspG, 5), std::round(all * 1e4) / 1e4);
    EXPECT_DOUBLE_EQ(Data.GetHistoricalAverage(tspG, 0), Data.GetHistoricalAverage(tspG, 5));
}

TEST_F(TSPDataTest, HistoryRoundTripsThroughTheSettingsText)
{
    std::vector<TSPHistoricalInfo> months = TSPDataMonths(3, 0.5);
    months[1].HasSRate = false;
    QString error;
    ASSERT_TRUE(Data.ReplaceMonthlyData(months, error));
    TMemIniFile ini;
    ini.WriteInteger("TSPHistoricData9", "Date", 1); // left over from a longer history
    ini.WriteInteger("TSPHistoricData", "Count", 10);
    Data.SaveSettings(ini);
    EXPECT_FALSE(ini.SectionExists("TSPHistoricData9"));
    EXPECT_FALSE(ini.ValueExists("TSPHistoricData1", "S"));

    TTSPHistoricalData loaded;
    ini.WriteInteger("TSPHistoricData1", "Date", -5); // a row without a usable date is skipped
    loaded.LoadSettings(ini);
    ASSERT_EQ(loaded.MonthlyData().Count(), 2);
    EXPECT_TRUE(loaded.HasTSPData());
    EXPECT_EQ(loaded.MonthlyData().Items(1).Date, static_cast<int>(TSPDataDate(2024, 3, 1)));
    EXPECT_DOUBLE_EQ(loaded.MonthlyData().Items(1).CRate, 0.5);
    EXPECT_TRUE(loaded.MonthlyData().Items(1).HasSRate);
}

TEST_F(TSPDataTest, AFailedUpdateLeavesTheStoredHistory)
{
    QString error;
    ASSERT_TRUE(Data.ReplaceMonthlyData(TSPDataMonths(12, 1), error));
    TMemIniFile ini;
    Data.SaveSettings(ini);
    const QString before = TSPDataText(ini);

    TSPTestSource source;
    QStringList shown;
    auto onError = [&](const QString& aText) { shown << aText; };
    source.Error = QStringLiteral("service unavailable");
    EXPECT_FALSE(Data.UpdateHistoricalData(source, onError));
    source.Error.clear();
    source.Throw = true;
    EXPECT_FALSE(Data.UpdateHistoricalData(source, onError));
    source.Throw = false;
    source.Rates = TSPDataMonths(5, 1);
    source.Rates[3].CRate = 250; // out of range: the whole answer is refused
    EXPECT_FALSE(Data.UpdateHistoricalData(source, onError));
    source.Rates = TSPDataMonths(5, 1);
    source.Rates[4].RateDate = source.Rates[2].RateDate;
    EXPECT_FALSE(Data.UpdateHistoricalData(source, onError));

    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], "The following error occurred accessing historical data on the server: service unavailable");
    EXPECT_TRUE(shown[1].contains("connection refused")) << shown[1].toStdString();
    EXPECT_EQ(source.StartAsked, -1);
    EXPECT_EQ(Data.MonthlyData().Count(), 12);
    EXPECT_FALSE(Data.DataChanged());
    Data.SaveSettings(ini);
    EXPECT_EQ(TSPDataText(ini), before);

    source.Rates = TSPDataMonths(5, 1);
    EXPECT_TRUE(Data.UpdateHistoricalData(source, onError));
    EXPECT_EQ(Data.MonthlyData().Count(), 5);
    EXPECT_TRUE(Data.DataChanged());
}

TEST_F(TSPDataTest, AnnuityRateSettings)
{
    TTSPAnnuityInterestRateConfig rate;
    TMemIniFile empty;
    rate.LoadSettings(empty);
    EXPECT_DOUBLE_EQ(rate.AnnuityRate, 2.0);
    EXPECT_TRUE(rate.UpdateAutomatically);
    EXPECT_EQ(rate.GetRateSourceDescrip(),
              "The TSP Annuity Interest Rate is using the default value.  It should be updated.");

    TMemIniFile ini;
    ini.WriteInteger("TSPAnnuityRate", "DATA_TYPE", 7);
    rate.LoadSettings(ini);
    EXPECT_EQ(rate.DataType, tartAutomatic);

    rate.SetManualRate(4.75);
    rate.SaveSettings(ini);
    TTSPAnnuityInterestRateConfig loaded;
    loaded.LoadSettings(ini);
    EXPECT_DOUBLE_EQ(loaded.AnnuityRate, 4.75);
    EXPECT_EQ(loaded.DataType, tartManual);
    EXPECT_EQ(loaded.GetRateSourceDescrip(),
              "The TSP Annuity Interest Rate has been mannually entered on December 15, 2026.");
    EXPECT_EQ(TTSPAnnuityInterestRateConfig::GetRateSourceDescrip(tartAutomatic, TSPDataDate(2026, 11, 1)),
              "The TSP Annuity Interest Rate from November, 2026.");
}

TEST_F(TSPDataTest, AutomaticCheck)
{
    TTSPAnnuityInterestRateConfig rate;
    rate.DataType = tartAutomatic;
    rate.AnnuityRateDate = TSPDataDate(2026, 12, 1);
    EXPECT_FALSE(rate.AutoCheckForUpdate());
    rate.AnnuityRateDate = TSPDataDate(2025, 12, 1);
    EXPECT_TRUE(rate.AutoCheckForUpdate());
    // A typed rate, however old, is never replaced by the start-up check.
    rate.DataType = tartManual;
    rate.AnnuityRateDate = TSPDataDate(2025, 1, 1);
    EXPECT_FALSE(rate.AutoCheckForUpdate());
    rate.DataType = tartAutomatic;
    rate.LastAutoUpdteChecked = TSPDataDate(2026, 12, 16);
    EXPECT_FALSE(rate.AutoCheckForUpdate());
    rate.LastAutoUpdteChecked = 0;
    rate.UpdateAutomatically = false;
    EXPECT_FALSE(rate.AutoCheckForUpdate());
}

TEST_F(TSPDataTest, ImportFromAFileIsCheckedFirst)
{
    QTemporaryDir dir;
    auto write = [&](const QString& aName, const QByteArray& aText) {
        const QString path = dir.filePath(aName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
        return path;
    };
    QString error;
    const QString good = write("good.csv", "date,G,F,C,S,I\n2025-01-01,0.4,0.1,1.5,,\n2025-02-01,0.3,-0.2,-1.1,0.5,0.9\n");
    ASSERT_TRUE(Data.ImportFromFile(good, error)) << error.toStdString();
    ASSERT_EQ(Data.MonthlyData().Count(), 2);
    EXPECT_FALSE(Data.MonthlyData().Items(0).HasSRate);
    EXPECT_TRUE(Data.MonthlyData().Items(1).HasIRate);
    EXPECT_DOUBLE_EQ(Data.MonthlyData().Items(1).FRate, -0.2);

    const std::pair<const char*, QByteArray> bad[] = {
        {"short.csv", "2025-03-01,0.4,0.1\n"},
        {"date.csv", "03/01/2025,0.4,0.1,1.5,0.5,0.9\n"},
        {"text.csv", "2025-03-01,abc,0.1,1.5,0.5,0.9\n"},
        {"range.csv", "2025-03-01,0.4,0.1,150,0.5,0.9\n"},
        {"future.csv", "2027-03-01,0.4,0.1,1.5,0.5,0.9\n"},
        {"empty.csv", "date,G,F,C,S,I\n"},
    };
    for (const auto& [name, text] : bad) {
        EXPECT_FALSE(Data.ImportFromFile(write(name, text), error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_FALSE(Data.ImportFromFile(dir.filePath("missing.csv"), error));
    EXPECT_EQ(Data.MonthlyData().Count(), 2);
}
