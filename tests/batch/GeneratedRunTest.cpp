#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/filters/FilterConditions.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"
#include "support/FakePrintTarget.h"
#include "support/ParticipantGenerator.h"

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
