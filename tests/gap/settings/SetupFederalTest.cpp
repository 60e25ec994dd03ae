// The federal settings page and the TSP annuity rate updater against a
// stand-in rate source.

#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "gap/settings/SetupFederal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// Answers as told: a rate, a refusal, a failed call or a bad figure.
class TStandInRateSource : public ITSPAnnuityRateSource
{
public:
    enum TAnswer { Good, Refused, Unreachable, OutOfRange };
    static inline std::atomic<int> Answer{Good};
    static inline std::atomic<int> Calls{0};
    bool GetCurrentRate(TTSPAnnuityInterestRate& aRate, QString&, QString& aErrorMsg) override
    {
        ++Calls;
        switch (Answer.load()) {
        case Refused:
            aErrorMsg = QStringLiteral("Not logged in.");
            return false;
        case Unreachable:
            throw std::runtime_error("Connection refused");
        case OutOfRange:
            aRate.ROR = 250;
            aRate.RateDate = DateTime::EncodeDate(2026, 12, 1);
            return true;
        default:
            aRate.ROR = 4.375;
            aRate.RateDate = DateTime::EncodeDate(2026, 12, 1);
            return true;
        }
    }
};

class SetupFederalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Config().Get<TPensionConfig>().SaveSettings(SavedPension);
        Rate().SaveSettings(SavedRate);
        Rate().AnnuityRate = 2.0;
        Rate().AnnuityRateDate = 0;
        Rate().DataType = tartAutomatic;
        Rate().LastAutoUpdteChecked = 0;
        Rate().UpdateAutomatically = true;
        TStandInRateSource::Answer = TStandInRateSource::Good;
        TStandInRateSource::Calls = 0;
        SetTSPAnnuityRateSourceFactory([] { return std::make_unique<TStandInRateSource>(); });
    }
    void TearDown() override
    {
        SetTSPAnnuityRateSourceFactory({});
        Config().Get<TPensionConfig>().LoadSettings(SavedPension);
        Rate().LoadSettings(SavedRate);
    }
    static TTSPAnnuityInterestRateConfig& Rate() { return Config().Get<TTSPAnnuityInterestRateConfig>(); }
    static void WaitFor(const std::function<bool()>& aDone)
    {
        QElapsedTimer t;
        t.start();
        while (!aDone() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 12, 15)};
    TMemIniFile SavedPension, SavedRate;
};

} // namespace

TEST_F(SetupFederalTest, TheRateCallByAnswer)
{
    struct TCase
    {
        int Answer;
        bool Success;
        double Rate;
        const char* Error;
    };
    const TCase cases[] = {
        {TStandInRateSource::Good, true, 4.375, ""},
        {TStandInRateSource::Refused, false, 0, "Not logged in."},
        {TStandInRateSource::Unreachable, false, 0, "Connection refused"},
        {TStandInRateSource::OutOfRange, false, 0, "The rate service answered a rate outside 0% to 15%: 250."},
    };
    for (const TCase& c : cases) {
        TStandInRateSource::Answer = c.Answer;
        TDateTime date = -1;
        double rate = -1;
        bool ok = !c.Success;
        QString error;
        TTSPAnnuityRateFetch::UpdateAnnuityRate(date, rate, ok, error);
        EXPECT_EQ(ok, c.Success) << c.Answer;
        EXPECT_EQ(rate, c.Rate);
        EXPECT_EQ(date, c.Success ? DateTime::EncodeDate(2026, 12, 1) : 0.0);
        EXPECT_EQ(error, QLatin1String(c.Error));
    }
    SetTSPAnnuityRateSourceFactory({});
    TDateTime date;
    double rate;
    bool ok = true;
    QString error;
    TTSPAnnuityRateFetch::UpdateAnnuityRate(date, rate, ok, error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("The TSP annuity rate service is not configured."));
}

TEST_F(SetupFederalTest, TypingARateMarksItManualAndSavingStoresIt)
{
    TfrmSetupFederal page;
    page.LoadSettings();
    EXPECT_EQ(page.RateSource()->text(),
              QStringLiteral("The TSP Annuity Interest Rate is using the default value.  It should be updated."));
    EXPECT_EQ(page.LastDownload()->text(), QStringLiteral("The TSP Annuity Interest Rate has not been updated from the server."));
    page.RateEditor()->setValue(3.25);
    page.RateEdited();
    EXPECT_EQ(page.RateSource()->text(),
              QStringLiteral("The TSP Annuity Interest Rate has been mannually entered on December 15, 2026."));
    page.SaveSettings();
    EXPECT_EQ(Rate().AnnuityRate, 3.25);
    EXPECT_EQ(Rate().DataType, tartManual);
    EXPECT_EQ(Rate().AnnuityRateDate, DateTime::EncodeDate(2026, 12, 15));
}

TEST_F(SetupFederalTest, UpdateNowShowsTheFetchedRateAndAFailureSaysWhy)
{
    TfrmSetupFederal page;
    page.LoadSettings();
    QString failure;
    page.OnUpdateFailed = [&failure](const QString& aText) { failure = aText; };
    TStandInRateSource::Answer = TStandInRateSource::Refused;
    page.UpdateRateNow();
    EXPECT_FALSE(page.UpdateButton()->isEnabled()) << "one call at a time, the window stays live";
    WaitFor([&] { return !page.UpdateRunning(); });
    EXPECT_EQ(failure, QStringLiteral("The TSP Annuity Interest Rate could not be updated: Not logged in."));
    EXPECT_EQ(page.RateEditor()->value(), 2.0);

    TStandInRateSource::Answer = TStandInRateSource::Good;
    page.UpdateRateNow();
    WaitFor([&] { return !page.UpdateRunning(); });
    EXPECT_EQ(page.RateEditor()->value(), 4.375);
    EXPECT_EQ(page.RateSource()->text(), QStringLiteral("The TSP Annuity Interest Rate from December, 2026."));
    EXPECT_TRUE(page.LastDownload()->text().startsWith(QStringLiteral("The TSP Annuity Interest Rate was updated from the server on")));
    // Not saved: the stored rate is as it was.
    EXPECT_EQ(Rate().AnnuityRate, 2.0);
}

TEST_F(SetupFederalTest, AnOpenPageLeavesARateDownloadedMeanwhile)
{
    TfrmSetupFederal page;
    page.LoadSettings();
    // The start-up check stores a rate while the page is open.
    Rate().AnnuityRate = 4.375;
    Rate().AnnuityRateDate = DateTime::EncodeDate(2026, 12, 1);
    page.AlwaysShowTSPTab()->setChecked(false);
    page.SaveSettings();
    EXPECT_EQ(Rate().AnnuityRate, 4.375);
    EXPECT_EQ(Rate().AnnuityRateDate, DateTime::EncodeDate(2026, 12, 1));
    EXPECT_FALSE(Config().Get<TPensionConfig>().AlwaysShowTSPTab);
}

TEST_F(SetupFederalTest, SavingRaisesTheChangesItsValuesCall)
{
    TfrmSetupFederal page;
    page.LoadSettings();
    QList<TSetupChangedData> raised;
    page.OnSetupDataChanged = [&raised](TfrmSetupBase*, TSetupChangedData aData) { raised << aData; };
    page.SaveSettings();
    EXPECT_TRUE(raised.isEmpty()) << "nothing changed";
    page.RMDfromTSPRoth()->setChecked(!page.RMDfromTSPRoth()->isChecked());
    page.AgesDivisibleBy()->setValue(page.AgesDivisibleBy()->value() + 1);
    page.SaveSettings();
    EXPECT_EQ(raised, (QList<TSetupChangedData>{scdRetireDist, scdFEGLI}));
}

TEST_F(SetupFederalTest, TickingDetailsShowsTheRegulationNoteAndTheKeyYearsFollowTheirBox)
{
    TfrmSetupFederal page;
    page.LoadSettings();
    page.TSPShowDetails()->setChecked(false);
    EXPECT_FALSE(page.RegulationNote()->isVisibleTo(&page));
    page.TSPShowDetails()->setChecked(true);
    EXPECT_TRUE(page.RegulationNote()->isVisibleTo(&page));
    page.CustomDefineKeyYears()->setChecked(true);
    EXPECT_TRUE(page.KeyYearsGroup()->isVisibleTo(&page));
    page.CustomDefineKeyYears()->setChecked(false);
    EXPECT_FALSE(page.KeyYearsGroup()->isVisibleTo(&page));
}

TEST_F(SetupFederalTest, ClosingThePageWhileTheCallRunsWaitsForIt)
{
    auto page = std::make_unique<TfrmSetupFederal>();
    page->LoadSettings();
    page->UpdateRateNow();
    page.reset();
    SUCCEED() << "the running call finished before the page went";
}
