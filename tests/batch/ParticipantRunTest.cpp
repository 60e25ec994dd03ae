#include "batch/calc/ParticipantCalc.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/print/BPPdfTarget.h"
#include "batch/print/BPPrinting.h"
#include "platform/report/ReportTemplate.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"
#include "support/FakePrintTarget.h"
#include "support/ShippedBooks.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using DateTime::EncodeDate;

// A stored group of three participants of a 401(k) employer; one of them fails
// in its calculation. The run calculates the two, logs the third and goes on.
class ParticipantRunTest : public BatchDBTest
{
protected:
    void SetUp() override
    {
        BatchDBTest::SetUp();
        if (HasFatalFailure())
            return;
        const int good = AddEmployer(QStringLiteral("Acme"));
        Set("EMPLOYERINFO", "EMPLOYER_ID", good, "PRIMARYTSATYPE", 1);
        Group = AddGroup(QStringLiteral("Plan members"));
        const struct { const char* First; const char* Last; int Employer; double Balance; } people[] = {
            {"Ann", "Able", good, 20000}, {"Bob", "Broke", good, 20000}, {"Cy", "Cole", good, 400000}};
        for (const auto& p : people) {
            const Person person = AddClient(QString::fromUtf8(p.First), QString::fromUtf8(p.Last),
                                            EncodeDate(1980, 3, 10), 65, 3);
            AddPaycheck(person.PersonId, p.Employer, 2000);
            Set("PERSONINFO", "PERSON_ID", person.PersonId, "DCBALANCE", p.Balance);
            AddToGroup(person.ClientId, Group);
        }
        AddClient(QStringLiteral("Out"), QStringLiteral("Side"), EncodeDate(1980, 3, 10));
    }
    int Group = 0;
    Clock::TFixedClock FClock{EncodeDate(2026, 3, 15)};

    // A gap run over aGroup, sorted by name, printed by the shipped template
    // into aDir; the files it wrote. aPerFile 0 keeps the engine's own count;
    // aIds, when given, gets each participant's id in the order printed.
    QStringList PrintGapRun(int aGroup, const QString& aDir, TBPReportOutputConfig aMethod, int aPerFile = 0,
                            std::vector<int>* aIds = nullptr)
    {
        TdmBatchPaycheck engine(DB());
        engine.ListType = biltClientGroup;
        engine.ID = {aGroup};
        engine.SortOrder = bpsoLastFirstName;
        engine.ClientsPerFileMethod = aMethod;
        if (aPerFile > 0)
            engine.ReportsPerFile = aPerFile;
        TBPParticipantLoader loader(DB(), engine);
        loader.Install();
        TBatchGapReportLayout layout;
        layout.SocialSecurity.Include = false;
        layout.RetireIncomePercent = 40;
        TBPParticipantCalc calc(bptGap, layout, ShippedBookTexts());
        calc.Install(engine);
        TdmBPPrinting printing;
        engine.OnPrepareClientData = [&](TBPClient& aClient) {
            printing.PrepareClientData(aClient);
            if (aIds != nullptr)
                aIds->push_back(aClient.ZARQ_ID);
        };
        TPipelineSet pipelines;
        printing.AddPipelines(pipelines);
        TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGap1414.rpt")), pipelines,
                            aDir);
        engine.PreparePrint(target);
        return target.Written;
    }
};

TEST_F(ParticipantRunTest, GroupRunProjectsEachParticipantAndSkipsTheOneThatFails)
{
    TdmBatchPaycheck engine(DB());
    engine.ListType = biltClientGroup;
    engine.ID = {Group};
    engine.SortOrder = bpsoLastFirstName;
    TBPParticipantLoader loader(DB(), engine);
    loader.Install();
    TBatchGapReportLayout layout;
    layout.SocialSecurity.Include = false;
    layout.RetireIncomePercent = 40;
    TBPParticipantCalc calc(bptGap, layout);
    TBPGapSummary summary;
    calc.GapSummary = &summary;
    calc.Install(engine);
    const auto step = engine.OnCalculateParticipant;
    engine.OnCalculateParticipant = [&step](TBPClient& c) {
        if (c.LastName == QStringLiteral("Broke"))
            throw EBatchCalcError(QStringLiteral("The plan of the employer has no defined-contribution account."));
        step(c);
    };
    std::vector<std::pair<QString, TRetireShortfallErrorType>> results;
    std::vector<bool> funded;
    engine.OnPrepareClientData = [&](TBPClient& c) {
        ASSERT_TRUE(c.GapValues);
        results.emplace_back(c.LastName, c.GapValues->ErrorType);
        funded.push_back(c.GapValues->FullyFunded());
    };
    TFakePrintTarget print;
    engine.PreparePrint(print);

    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].first, QStringLiteral("Able"));
    EXPECT_EQ(results[1].first, QStringLiteral("Cole"));
    EXPECT_EQ(results[0].second, rsetNone);
    EXPECT_FALSE(funded[0]) << "20,000 and 4 % of 2,000 fall short of 40 % of pay";
    EXPECT_EQ(print.Titles.size(), 2);
    ASSERT_EQ(summary.Count(), 2);
    EXPECT_EQ(summary.SponsorName(), QStringLiteral("Acme"));
    EXPECT_GT(summary.Item(0).PropContribPercent, summary.Item(0).CurrContribPercent);
    EXPECT_GT(summary.Item(1).AccountBalance, summary.Item(0).AccountBalance);
    bool logged = false;
    for (const QString& line : engine.GenerationLog())
        logged = logged || (line.startsWith(QStringLiteral("Bob Broke")) && line.contains(QStringLiteral("Removed: ")));
    EXPECT_TRUE(logged) << engine.GenerationLog().join('\n').toStdString();
}

// The records say retire at 65 with the employer's raise; the run's layouts
// overrule them: the retirement age rule, the life expectancy (the payout
// options of a Contribution Analysis run, the gap layout otherwise) and a
// flat raise when the Contribution Analysis layout does not take the employer's.
TEST_F(ParticipantRunTest, TheLayoutsDecideRetireAgeLifeExpectancyAndRaise)
{
    struct Case
    {
        TBatchProcessType Process;
        TBPLifeExpectMethod Method;
        double Years;
        int RetireAge;
        double Raise;
    };
    TBPReportLayout pay;
    pay.RetireAge.RetireAgeMethod = bgramCustomAge;
    pay.RetireAge.CustomRetireAge = 62;
    pay.Payout.LifeExpectMethod = bplemSpecifyYears;
    pay.Payout.LifeExpectYears = 28;
    pay.Projections.UseEmployerRaises1 = false;
    pay.Projections.AnnualRaise = 4.5;
    TBatchGapReportLayout gap;
    gap.SocialSecurity.Include = false;
    gap.RetireAge.RetireAgeMethod = bgramCustomAge;
    gap.RetireAge.CustomRetireAge = 67;
    gap.LifeExpectMethod = bplemSpecifyYears;
    gap.LifeExpectYears = 21;
    for (const Case& c : {Case{bptPaycheck, bplemSpecifyYears, 28, 62, 4.5}, Case{bptGap, bplemSpecifyYears, 21, 67, 4.5}}) {
        SCOPED_TRACE(static_cast<int>(c.Process));
        TdmBatchPaycheck engine(DB());
        engine.ProcessType = c.Process;
        engine.ListType = biltClientGroup;
        engine.ID = {Group};
        TBPParticipantLoader loader(DB(), engine);
        loader.Install();
        TBPParticipantCalc calc(c.Process, gap);
        calc.PayProjections = &pay;
        calc.Install(engine);
        engine.OnCalculateParticipant = {};
        int checked = 0;
        engine.OnPrepareClientData = [&](TBPClient& p) {
            EXPECT_EQ(p.LifeExpectMethod(), c.Method);
            EXPECT_DOUBLE_EQ(p.LifeExpectYears(), c.Years);
            EXPECT_EQ(p.RetireAgeInt(), c.RetireAge);
            EXPECT_DOUBLE_EQ(p.Raises, c.Raise);
            ++checked;
        };
        TFakePrintTarget print;
        engine.PreparePrint(print);
        EXPECT_EQ(checked, 3) << engine.GenerationLog().join('\n').toStdString();
    }
}

TEST_F(ParticipantRunTest, GapReportsPrintToPdfFilesOneAndManyPerFile)
{
    struct Case { TBPReportOutputConfig Method; int PerFile; QStringList Files; };
    const Case cases[] = {
        {bprocManyPerFile, 2, {"Batch.pdf", "Batch_2.pdf"}},
        {bprocOnePerFile, 1, {"Ann Able_%1.pdf", "Bob Broke_%2.pdf", "Cy Cole_%3.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Method));
        std::vector<int> ids;
        QTemporaryDir out;
        const QStringList written = PrintGapRun(Group, out.path(), c.Method, c.PerFile, &ids);

        ASSERT_EQ(ids.size(), 3u);
        QStringList expected;
        for (const QString& name : c.Files)
            expected << out.filePath(c.Method == bprocOnePerFile ? name.arg(ids[static_cast<size_t>(expected.size())]) : name);
        EXPECT_EQ(written, expected);
        const QString first = PdfText(written.value(0));
        for (const char* text : {"Participant Gap Analysis", "Ann Able", "Paycheck Comparison", "Alternative Solutions",
                                 "A."})
            EXPECT_TRUE(first.contains(QLatin1String(text))) << text << "\n" << first.toStdString();
        EXPECT_FALSE(first.contains(QLatin1String("Retire one year later: contribute 0%")))
            << "a later retirement that was not solved is not offered";
        if (c.Method == bprocManyPerFile) {
            EXPECT_TRUE(first.contains(QLatin1String("Bob Broke")));
            EXPECT_TRUE(PdfText(written.value(1)).contains(QLatin1String("Cy Cole")));
        }
        if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
            for (const QString& file : written)
                QFile::copy(file, QDir(keep).filePath(QFileInfo(file).fileName()));
    }
}

TEST_F(ParticipantRunTest, CancelledRunLeavesNoHalfWrittenFile)
{
    TdmBatchPaycheck engine(DB());
    engine.ListType = biltClientGroup;
    engine.ID = {Group};
    engine.ReportsPerFile = 10;
    TBPParticipantLoader loader(DB(), engine);
    loader.Install();
    TBatchGapReportLayout layout;
    layout.SocialSecurity.Include = false;
    TBPParticipantCalc calc(bptGap, layout);
    calc.Install(engine);
    TdmBPPrinting printing;
    engine.OnPrepareClientData = [&](TBPClient& aClient) { printing.PrepareClientData(aClient); };
    engine.OnCalcProgress = [](int aNumber, int, const QString&, bool& aCancel) { aCancel = aNumber == 3; };
    TPipelineSet pipelines;
    printing.AddPipelines(pipelines);
    QTemporaryDir out;
    TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGap1414.rpt")), pipelines,
                        out.path());
    engine.PreparePrint(target);
    EXPECT_TRUE(engine.CancelPrinting());
    EXPECT_TRUE(target.Written.isEmpty());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

// One monthly employer; one participant short of money whose paycheck keeps
// its own 26 pay periods, one fully funded. The printed report shows the
// paycheck's pay periods, and the funded participant's proposal is today's paycheck.
TEST_F(ParticipantRunTest, PrintedGapReportsOfAMonthlyEmployer)
{
    const int er = AddEmployer(QStringLiteral("Monthly Co"));
    Set("EMPLOYERINFO", "EMPLOYER_ID", er, "PRIMARYTSATYPE", 1);
    Set("EMPLOYERINFO", "EMPLOYER_ID", er, "PAYPERYEAR", 12);
    const int group = AddGroup(QStringLiteral("Monthly"));
    const Person biweekly = AddClient(QStringLiteral("Sam"), QStringLiteral("Short"), EncodeDate(1980, 3, 10), 65, 3);
    const int check = AddPaycheck(biweekly.PersonId, er, 2000);
    Set("PAYCHECKINFO", "PAYCHECK_ID", check, "OVERRIDEPAYPERYEAR", QStringLiteral("T"));
    Set("PERSONINFO", "PERSON_ID", biweekly.PersonId, "DCBALANCE", 20000);
    AddToGroup(biweekly.ClientId, group);
    const Person funded = AddClient(QStringLiteral("Fay"), QStringLiteral("Funded"), EncodeDate(1980, 3, 10), 65, 3);
    AddPaycheck(funded.PersonId, er, 2000);
    Set("PERSONINFO", "PERSON_ID", funded.PersonId, "DCBALANCE", 3000000);
    AddToGroup(funded.ClientId, group);

    QTemporaryDir out;
    const QStringList written = PrintGapRun(group, out.path(), bprocOnePerFile);
    ASSERT_EQ(written.size(), 2);
    const QString fay = PdfText(written[0]).simplified();
    const QString sam = PdfText(written[1]).simplified();
    EXPECT_TRUE(sam.contains(QLatin1String("Paychecks per Year 26"))) << sam.toStdString();
    EXPECT_TRUE(sam.contains(QLatin1String("Income per Paycheck 2,000"))) << sam.toStdString();
    EXPECT_TRUE(fay.contains(QLatin1String("Paychecks per Year 12"))) << fay.toStdString();
    EXPECT_TRUE(fay.contains(QLatin1String("Fully funded")));
    // Gross pay and net pay: the same figure in the current and the proposed column.
    const QRegularExpression gross(QStringLiteral("Gross Pay 2,000 2,000"));
    EXPECT_TRUE(fay.contains(gross)) << fay.toStdString();
    const QRegularExpression net(QStringLiteral("Net Pay ([0-9,]+) \\1"));
    const QRegularExpressionMatch m = net.match(fay);
    ASSERT_TRUE(m.hasMatch()) << fay.toStdString();
    EXPECT_NE(m.captured(1), QStringLiteral("0"));
}
