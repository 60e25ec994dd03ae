#include "batch/engine/BPClass.h"
#include "batch/engine/ReportFiles.h"

#include <gtest/gtest.h>

namespace {

// Records what a run asks of the print window.
class TRecordingTarget : public IBatchPrintTarget
{
public:
    struct Report { QString File; bool Start; bool End; };
    bool PrintingToFile() const override { return true; }
    QString PrintDirectory() const override { return QStringLiteral("/out/"); }
    QString ReportFileName() const override { return FFile; }
    void SetReportFileName(const QString& aValue) override { FFile = aValue; }
    void SetStartPrintJob(bool aValue) override { FStart = aValue; }
    void SetEndPrintJob(bool aValue) override { FEnd = aValue; }
    void SetClientID(int) override {}
    void PrintReport(const QString&, bool&) override { Reports.push_back({FFile, FStart, FEnd}); }
    void EndOpenPrintJob() override {}
    void AbandonOpenPrintJob() override {}
    std::vector<Report> Reports;

private:
    QString FFile = QStringLiteral("/out/Batch.pdf");
    bool FStart = true;
    bool FEnd = true;
};

void PrintRun(TBPReportFiles& aFiles, TRecordingTarget& aTarget, int aCount, const std::vector<int>& aSkipped = {})
{
    TBPClient client;
    aFiles.StartRun(aTarget.ReportFileName(), aCount);
    for (int n = 1; n <= aCount; ++n) {
        if (std::find(aSkipped.begin(), aSkipped.end(), n) != aSkipped.end())
            continue;
        aFiles.BeforeReport(aTarget, n, &client);
        bool cancelled = false;
        aTarget.PrintReport(QString(), cancelled);
        aFiles.AfterReport();
    }
}

} // namespace

TEST(BatchReportFiles, TwoPerFileNumbersTheLaterFiles)
{
    TBPReportFiles files;
    files.ReportsPerFile = 2;
    TRecordingTarget target;
    PrintRun(files, target, 5);
    ASSERT_EQ(target.Reports.size(), 5u);
    const std::vector<std::tuple<bool, bool, QString>> expected{
        {true, false, "/out/Batch.pdf"}, {false, true, ""}, {true, false, "/out/Batch_2"}, {false, true, ""},
        {true, true, "/out/Batch_3"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [start, end, file] = expected[i];
        EXPECT_EQ(target.Reports[i].Start, start) << i;
        EXPECT_EQ(target.Reports[i].End, end) << i;
        if (start) {
            EXPECT_EQ(target.Reports[i].File, file) << i;
        }
    }
}

TEST(BatchReportFiles, OnePerFileNumbersEveryFile)
{
    TBPReportFiles files;
    files.ReportsPerFile = 1;
    TRecordingTarget target;
    PrintRun(files, target, 2);
    ASSERT_EQ(target.Reports.size(), 2u);
    EXPECT_EQ(target.Reports[0].File, QStringLiteral("/out/Batch.pdf"));
    EXPECT_EQ(target.Reports[1].File, QStringLiteral("/out/Batch_2"));
    EXPECT_TRUE(target.Reports[1].Start && target.Reports[1].End);
}

TEST(BatchReportFiles, ASkippedParticipantLeavesNoFileUnstarted)
{
    // Participant 3 would have started the second file; its load failed.
    TBPReportFiles files;
    files.ReportsPerFile = 2;
    TRecordingTarget target;
    PrintRun(files, target, 5, {3});
    ASSERT_EQ(target.Reports.size(), 4u);
    EXPECT_TRUE(target.Reports[2].Start) << "participant 4 starts the second file";
    EXPECT_EQ(target.Reports[2].File, QStringLiteral("/out/Batch_2"));
    EXPECT_TRUE(target.Reports[3].End) << "the last participant ends the file";
    EXPECT_FALSE(files.JobOpen());
}

TEST(BatchReportFiles, FileNamesOfParticipants)
{
    struct Case { const char* First; const char* Last; int Id; TReportFielNameConvention Conv; const char* Expected; };
    const Case cases[] = {
        {"Al", "Li", 7, rfncFirstLastID, "Al Li_7"},
        {"", "Li", 7, rfncFirstLastID, "Li_7_"},
        {"Al", "Li", 7, rfncLastFirstID, "Li Al_7"},
        {"Pat", "O'Neil, Jr.", 12, rfncFirstLastID, "Pat ONeil Jr._12"},
        {"<Spouse>", "Li", 8, rfncFirstLastID, "Spouse Li_8"},
        {"..", "../../etc/passwd", 9, rfncLastFirstID, "etcpasswd .._9"},
        {"", "", 0, rfncFirstLastID, "_0___"},
    };
    for (const Case& c : cases) {
        TBPReportFiles files;
        files.PrintConfig.FileNameConvention = c.Conv;
        TBPClient client;
        client.FirstName = QString::fromUtf8(c.First);
        client.LastName = QString::fromUtf8(c.Last);
        client.ZARQ_ID = c.Id;
        EXPECT_EQ(files.GetReportFileName(&client), QString::fromUtf8(c.Expected)) << c.Last;
    }
    TBPReportFiles files;
    EXPECT_EQ(files.GetReportFileName(nullptr), QStringLiteral("BatchProcessingReport"));
}

TEST(BatchReportFiles, LongNamesAreCappedAndPrefixesCleaned)
{
    TBPReportFiles files;
    files.ProcessType = bptGap;
    files.PrintConfig.IncludeReportTypePrefix = bpirtinPrefix;
    files.PrintConfig.PrefixBatchGap = QStringLiteral("Gap/");
    TBPClient client;
    client.FirstName = QString(300, QLatin1Char('a'));
    client.LastName = QStringLiteral("Li");
    const QString name = files.GetReportFileName(&client);
    EXPECT_EQ(name.size(), TBPReportFiles::MaxFileNameLength);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Gapaaa")));
}

TEST(BatchReportFiles, TitlesAndLabels)
{
    TBPReportFiles files;
    files.ProcessType = bptGap;
    EXPECT_EQ(files.GetReportTitle(QStringLiteral("Al Li")), QStringLiteral("ZARQ Participant  Gap report for Al Li"));
    files.ProcessType = bptPaycheck;
    EXPECT_EQ(files.GetReportTitle(QStringLiteral("Al Li")), QStringLiteral("ZARQ Contribution Analysis report for Al Li"));
    EXPECT_EQ(TBPReportFiles::GetParticipantLabel(QStringLiteral("Al"), QStringLiteral("Li"), 7),
              QStringLiteral("Al Li [ID: 7]"));
}
