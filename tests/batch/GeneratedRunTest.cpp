#include "batch/calc/ParticipantCalc.h"
#include "batch/engine/BPClass.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/filters/FilterConditions.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"
#include "support/FakePrintTarget.h"
#include "support/ParticipantGenerator.h"

#include <atomic>


using DateTime::EncodeDate;

// A whole run over a generated population: selection, load and print of every
// participant, one file per two reports.
TEST_F(BatchDBTest, GeneratedPopulationRunsToTheEnd)
{
    Clock::TFixedClock clock(EncodeDate(2025, 6, 15));
    TParticipantGenerator gen(7);
    const auto made = gen.Write(DB(), 60);
    TdmBatchPaycheck engine(DB());
    engine.ShowSpouse = true;
    engine.SortOrder = bpsoLastFirstName;
    engine.ReportsPerFile = 2;
    TBPParticipantLoader loader(DB(), engine);
    loader.Install();
    int loaded = 0;
    engine.OnCalculateParticipant = [&](TBPClient& c) {
        ++loaded;
        EXPECT_GT(c.AnnualIncome, Currency()) << c.Name().toStdString();
        EXPECT_GE(c.RetireAgeDbl(), c.Age()) << c.Name().toStdString();
    };
    TFakePrintTarget print;
    engine.PreparePrint(print);
    EXPECT_EQ(engine.RecordCount(), made.Participants);
    EXPECT_EQ(loaded, made.Participants) << engine.GenerationLog().join("\n").toStdString();
    EXPECT_EQ(print.Files.size(), static_cast<size_t>((made.Participants + 1) / 2));
    EXPECT_EQ(loader.EmployerCount(), 4) << "each employer file is loaded once";
    // Sorted by last name, any letter case: "smith" and "Smith" sit together.
    QStringList lastNames;
    for (const QString& t : print.Titles)
        lastNames << t.section(QLatin1Char(' '), -1).toLower();
    QStringList sorted = lastNames;
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(lastNames, sorted);

    // The same run narrowed by a filter: only Texas.
    TFilterManager filter;
    auto leaf = std::make_unique<TStateFilter>();
    leaf->SetValue(QStringLiteral("Texas"));
    filter.AddFilter(std::move(leaf), nullptr);
    engine.ActiveFilter = [&filter](const TClientPersonPay& p) { return filter.Result(p); };
    TFakePrintTarget texas;
    engine.PreparePrint(texas);
    EXPECT_GT(engine.RecordCount(), 0);
    EXPECT_LT(engine.RecordCount(), made.Participants);
}

namespace {

// Each printed participant's gap figures, in print order.
QStringList GapFigures(TDBAccess& aDB, int aThreads, int* aUnsolved = nullptr, int* aPrinted = nullptr)
{
    TdmBatchPaycheck engine(aDB);
    engine.ShowSpouse = true;
    engine.SortOrder = bpsoLastFirstName;
    engine.Threads = aThreads;
    TBPParticipantLoader loader(aDB, engine);
    loader.Install();
    TBatchGapReportLayout layout;
    TBPParticipantCalc calc(bptGap, layout);
    TBPGapSummary summary;
    calc.GapSummary = &summary;
    calc.Install(engine);
    QStringList figures;
    engine.OnPrepareClientData = [&](TBPClient& c) {
        const TBatchGapValues& v = *c.GapValues;
        QStringList row{c.Name(), QString::number(v.ErrorType), v.Errors.join(QLatin1Char('|')),
                        v.RetirePreTaxBalance.ToString(), v.LumpSumToday.ToString(),
                        QString::number(v.Paychecks.Proposed.TotalContribPercent(), 'f', 6),
                        QString::number(v.Paychecks.RetireYearLater.TotalContribPercent(), 'f', 6)};
        for (int i = 0; i < v.AvgMonthlyValues.Count(); ++i)
            row << v.AvgMonthlyValues.Item(i).Need.ToString();
        figures << row.join(QLatin1Char(';'));
        if (aUnsolved && v.ErrorType != rsetNone)
            ++*aUnsolved;
        if (aPrinted)
            ++*aPrinted;
    };
    TFakePrintTarget print;
    engine.PreparePrint(print);
    for (int i = 0; i < summary.Count(); ++i)
        figures << QStringLiteral("summary %1 %2").arg(summary.Item(i).LastName).arg(summary.Item(i).PropContribPercent, 0, 'f', 6);
    figures << engine.GenerationLog();
    return figures;
}

} // namespace

// Participants calculated side by side give the figures, the print order, the
// summary rows and the log lines of the run on one thread.
TEST_F(BatchDBTest, GapRunGivesTheSameFiguresOnOneAndEightThreads)
{
    Clock::TFixedClock clock(EncodeDate(2026, 3, 15));
    TParticipantGenerator gen(42);
    gen.Write(DB(), 80);
    int unsolved = 0;
    int printed = 0;
    const QStringList one = GapFigures(DB(), 1, &unsolved, &printed);
    const QStringList eight = GapFigures(DB(), 8);
    ASSERT_GT(one.size(), 80);
    EXPECT_EQ(one, eight);
    // The population is one a plan sponsor has: most participants' gaps can
    // be closed; those left are a few years from retirement or far behind.
    EXPECT_GT(printed, 60);
    EXPECT_LT(unsolved, printed / 4) << unsolved << " of " << printed;
}

// The load's last step runs where each participant is calculated, on the
// calculation threads too: a participant it leaves out is not printed, and
// the lines it logs land with that participant, in participant order.
TEST_F(BatchDBTest, ParticipantsLeftOutWhileFinishingTheirLoadAreLoggedInOrderOnEveryThread)
{
    Clock::TFixedClock clock(EncodeDate(2026, 3, 15));
    TParticipantGenerator(5).Write(DB(), 30);
    const auto run = [this](int aThreads, std::vector<int>& aPrinted) {
        TdmBatchPaycheck engine(DB());
        engine.ShowSpouse = true;
        engine.SortOrder = bpsoLastFirstName;
        engine.Threads = aThreads;
        TBPParticipantLoader loader(DB(), engine);
        loader.Install();
        TBatchGapReportLayout layout;
        TBPParticipantCalc calc(bptGap, layout);
        calc.Install(engine);
        const auto finish = engine.OnFinishLoad;
        std::atomic<int> off{0};
        engine.OnFinishLoad = [&](TBPClient& aClient) {
            if (aClient.ZARQ_ID % 3 != 0)
                return finish(aClient);
            ++off;
            engine.AddToGenerationLog(aClient.LogLabel + QStringLiteral(": left out"));
            return false;
        };
        TFakePrintTarget print;
        engine.PreparePrint(print);
        aPrinted = print.ClientIDs;
        EXPECT_GT(off.load(), 0);
        return engine.GenerationLog();
    };
    std::vector<int> one, eight;
    const QStringList logOne = run(1, one);
    const QStringList logEight = run(8, eight);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(logOne, logEight);
    EXPECT_EQ(one, eight);
    for (int id : eight)
        EXPECT_NE(id % 3, 0) << id << " was left out and still printed";
    EXPECT_TRUE(logEight.filter(QStringLiteral(": left out")).size() > 0);
}
