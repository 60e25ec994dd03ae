// The 72(t) window over a stored client of the embedded test database: the
// worked case of a 55-year-old with 500,000 at 5 % (single life 31.6, IRS
// Notice 2022-6 tables), the rate button on the published months, saving and
// reopening, and the printed report read back.

#include "../../database/access/ClientDBFixture.h"
#include "../../support/OnlineTestServer.h"
#include "../common/TypeDateKeys.h"

#include "calculators/seventy_two_t/Seventy2Setup.h"
#include "calculators/seventy_two_t/Seventy2Calc.h"
#include "calculators/seventy_two_t/Seventy2RateService.h"
#include "clients/online/OnlineServiceSettings.h"
#include "foundation/routines/OnlineServiceTarget.h"
#include "calculators/seventy_two_t/Seventy2DM.h"
#include "calculators/seventy_two_t/Seventy2Rates.h"
#include "calculators/seventy_two_t/Seventy2tForm.h"
#include "foundation/model/BirthDates.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBError.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TReportDefinition Template(const char* aFile)
{
    return ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(aFile),
                                    [](const QString&) { return QColor(0x1f3a5f); });
}

class Seventy2tWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{DateTime::EncodeDate(2026, 3, 10)};
    TDateTime FDOB = DateTime::EncodeDate(1971, 6, 15);
    int FClient = 0;
    QStringList FMessages;
    T72tClientSource FSource;
    std::unique_ptr<TfrmChild72t> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        Register72tCalculator();
        FClient = AddClient(QStringLiteral("Early"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
        FSource.ReadDOB = [this] { return FDOB; };
        FSource.WriteDOB = [this](double aDOB) { FDOB = aDOB; };
        TfrmChild72t::MessageHook() = [this](const QString& aCaption, const QString& aText) {
            FMessages << aCaption + QStringLiteral(": ") + aText;
        };
        RateSetup().Rates.Clear();
        for (const T72Rate& r : T72Rates::ShippedRates())
            RateSetup().Rates.Add(r.Value(), r.Date());
        RateSetup().Link = T72tSetup::DefaultLink();
    }
    void TearDown() override
    {
        FWindow.reset();
        TfrmChild72t::MessageHook() = nullptr;
        TfrmChild72t::RateDownloader() = nullptr;
        ClientDBTest::TearDown();
    }
    static T72tSetup& RateSetup() { return Config().Get<T72tSetup>(QStringLiteral("72t")); }
    TfrmChild72t& Open()
    {
        FWindow = std::make_unique<TfrmChild72t>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return *FWindow;
    }
    template <class T>
    T* Find(const char* aName) const
    {
        return FWindow->findChild<T*>(QString::fromLatin1(aName));
    }
    void Type(const char* aEditor, double aValue)
    {
        auto* e = Find<QDoubleSpinBox>(aEditor);
        ASSERT_NE(e, nullptr) << aEditor;
        e->setValue(aValue);
        emit e->editingFinished();
    }
    QString Shown(const char* aLabel) const { return Find<QLabel>(aLabel)->text(); }
};

// The settings page "72(t)" edits whether the report describes the methods;
// the window carries its help contexts.
TEST_F(Seventy2tWindow, TheSettingsPageAndTheHelpContexts)
{
    Register72tCalculator();
    ASSERT_NE(FindSetupFormClass(Tfrm72tSetup::ClassName()), nullptr);
    RateSetup().ShowCalcExplainInReport = false;
    {
        Tfrm72tSetup page;
        page.LoadSettings();
        EXPECT_FALSE(page.chkShowCalcExplainInReport->isChecked());
        EXPECT_EQ(page.chkShowCalcExplainInReport->text(), QStringLiteral("Include Description of Calculation Methods in Report"));
        page.chkShowCalcExplainInReport->setChecked(true);
        page.SaveSettings();
    }
    EXPECT_TRUE(RateSetup().ShowCalcExplainInReport);
    RateSetup().ShowCalcExplainInReport = false;
    Open();
    EXPECT_EQ(FWindow->property("HelpContext").toInt(), 1000);
    ASSERT_NE(Find<QWidget>("pnlInputs"), nullptr);
    EXPECT_EQ(Find<QWidget>("pnlInputs")->property("HelpContext").toInt(), 26300);
}

TEST_F(Seventy2tWindow, WorkedCaseShownSavedAndPrinted)
{
    Open();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SEVENTY2TINFO where CLIENT_ID = %1").arg(FClient)), 1);
    Type("edtIntRate", 5);
    Type("edtActValue", 500000); // the amount to distribute follows
    FWindow->UpdateDisplay();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtDistValue")->value(), 500000);
    EXPECT_EQ(Shown("lblLifeExpect"), QStringLiteral("31.60"));
    EXPECT_EQ(Shown("lblDivLife"), QStringLiteral("$15,822.78"));
    EXPECT_EQ(Shown("lblAmortize"), QStringLiteral("$31,806.70"));
    EXPECT_EQ(Shown("lblAnnuitize"), QStringLiteral("$32,391.35"));
    EXPECT_EQ(Shown("lblAnnuityFactor"), QStringLiteral("15.4362"));
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());

    // Reopened: the stored inputs come back; the balance direction is kept too.
    Open();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtIntRate")->value(), 5);
    Find<QRadioButton>("rbCalcBalance")->setChecked(true);
    Type("edtIncomeRequired", 31806.70);
    FWindow->UpdateDisplay();
    EXPECT_EQ(Shown("lblCalcsHeader"), QStringLiteral("Required Balance for Income"));
    EXPECT_FALSE(Find<QDoubleSpinBox>("edtActValue")->isVisibleTo(FWindow.get()));
    FWindow->SaveClient();
    Open();
    EXPECT_TRUE(Find<QRadioButton>("rbCalcBalance")->isChecked());
    Find<QRadioButton>("rbCalcIncome")->setChecked(true);

    ASSERT_TRUE(FWindow->PreparePrint());
    const Tdm72t& dm = FWindow->DataModule();
    ASSERT_EQ(dm.Data().Count(), 4);
    EXPECT_EQ(dm.Data()[1].Prompt, QStringLiteral("Current Account Balance"));
    EXPECT_EQ(dm.Data()[3].Value, QStringLiteral("5%"));
    EXPECT_EQ(dm.Calcs()[0].PromptType, T72PromptType::ptNote);
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    EXPECT_FALSE(pipelines.Find(QStringLiteral("pl72tData"))->Value(9, QStringLiteral("Prompt")).isValid());
    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(Template("SevenTwoT1152.rpt"));
    ASSERT_FALSE(archive.Pages.isEmpty());
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/72t1152.pdf");
    ReportDevices::WritePdfFile(archive, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    // The printed currency sign follows the user's money format.
    const QString all = texts.join(QLatin1Char('\n')).simplified().remove(QLatin1Char('$'));
    for (const char* expected : {"Date of Birth", "Current Account Balance", "500,000", "Interest Rate*", "Annuitized",
                                 "32,391.35", "Amortized", "31,806.70", "Divided by Life Expectancy", "15,822.78",
                                 "greater of 5% or 120% of the federal mid-term rate",
                                 "This calculation is provided as an informational aid only."})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}

// The printed date of birth is the window's, its year in full, whatever the
// adviser's own short date: a US short date would print 6/15/71.
TEST_F(Seventy2tWindow, ThePrintedBirthDateIsTheWindowsWithItsWholeYear)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Open();
    ASSERT_TRUE(FWindow->PreparePrint());
    QLocale::setDefault(saved);
    const Tdm72t& dm = FWindow->DataModule();
    ASSERT_GT(dm.Data().Count(), 0);
    EXPECT_EQ(dm.Data()[0].Prompt, QStringLiteral("Date of Birth"));
    EXPECT_EQ(dm.Data()[0].Value, QStringLiteral("6/15/1971"));
    EXPECT_EQ(Find<QDateEdit>("edtDOB")->date(), QDate(1971, 6, 15));
}

// Two advisers with one client's 72(t) window open: edits of different inputs
// are both kept; the later save of an input the other saved meanwhile is
// refused, the earlier value stays and the refused edit is still pending.
TEST_F(Seventy2tWindow, TheLaterSaveOfAnInputAnotherAdviserSavedIsRefused)
{
    Open();
    TfrmChild72t second(nullptr, &FSource);
    ASSERT_TRUE(second.LoadClient());
    const auto typeIn = [&second](const char* aEditor, double aValue) {
        auto* e = second.findChild<QDoubleSpinBox*>(QString::fromLatin1(aEditor));
        ASSERT_NE(e, nullptr) << aEditor;
        e->setValue(aValue);
        emit e->editingFinished();
    };
    const QString stored = QStringLiteral("select count(*) from SEVENTY2TINFO where CLIENT_ID = %1 and %2").arg(FClient);
    Type("edtIntRate", 5);
    FWindow->SaveClient();

    typeIn("edtActValue", 400000);
    EXPECT_NO_THROW(second.SaveClient());
    EXPECT_EQ(Count(stored.arg("INTRATE = 5 and ACTVALUE = 400000")), 1);

    typeIn("edtIntRate", 6);
    EXPECT_THROW(second.SaveClient(), ERecordChanged);
    EXPECT_TRUE(second.GetDataChanged());
    EXPECT_EQ(Count(stored.arg("INTRATE = 5 and ACTVALUE = 400000")), 1);
    // The first adviser's own later save is no conflict.
    Type("edtIntRate", 5.5);
    EXPECT_NO_THROW(FWindow->SaveClient());
    EXPECT_EQ(Count(stored.arg("INTRATE = 5.5")), 1);
}

TEST_F(Seventy2tWindow, CurrentRateFollowsTheNoticeAndFailuresOnlyInform)
{
    {
        Clock::TFixedClock clock(DateTime::EncodeDate(2024, 10, 15));
        Open();
        Find<QPushButton>("btnGetRate")->click();
        FWindow->UpdateDisplay();
        EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtIntRate")->value(), 5.22);
        EXPECT_TRUE(FMessages.isEmpty());
    }
    {
        // Neither month before June 2020 is known and no service answers.
        Clock::TFixedClock clock(DateTime::EncodeDate(2020, 6, 3));
        TfrmChild72t::RateDownloader() = [](std::vector<T72Rate>&, QString& aError) {
            aError = QStringLiteral("connection refused");
            return false;
        };
        const int before = RateSetup().Rates.Count();
        Find<QPushButton>("btnGetRate")->click();
        FWindow->UpdateDisplay();
        // IRS Notice 2022-6 always allows up to 5 %: that rate is offered.
        EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtIntRate")->value(), 5.0);
        EXPECT_DOUBLE_EQ(FWindow->Calc().IntRate(), 5.0);
        EXPECT_EQ(RateSetup().Rates.Count(), before);
        ASSERT_EQ(FMessages.size(), 2);
        EXPECT_TRUE(FMessages[0].contains(QStringLiteral("connection refused")));
        EXPECT_EQ(FMessages[1], QStringLiteral("Rate not Found: The published rates for the two months before June, "
                                               "2020 are not in the rate list. IRS Notice 2022-6 always allows an "
                                               "interest rate of up to 5%, so 5.00% is used."));
        // A typed rate still works.
        Type("edtIntRate", 4.5);
        FWindow->UpdateDisplay();
        EXPECT_DOUBLE_EQ(FWindow->Calc().IntRate(), 4.5);
    }
    {
        // A download that brings the months in answers at once.
        Clock::TFixedClock clock(DateTime::EncodeDate(2020, 6, 3));
        TfrmChild72t::RateDownloader() = [](std::vector<T72Rate>& aRates, QString&) {
            aRates = {{0.55, DateTime::EncodeDate(2020, 4, 1)}, {0.60, DateTime::EncodeDate(2020, 5, 1)}};
            return true;
        };
        FMessages.clear();
        Find<QPushButton>("btnGetRate")->click();
        FWindow->UpdateDisplay();
        EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtIntRate")->value(), 5.0);
        EXPECT_TRUE(FMessages.isEmpty());
        EXPECT_TRUE(Find<QTabWidget>("pc72t")->isTabEnabled(1));
    }
}

// The date of birth typed here is the client's own: a change asks before the
// window closes, as any other change does, and "No" puts the old date back.
TEST_F(Seventy2tWindow, AChangedBirthDateAsksBeforeClosingAndNoPutsItBack)
{
    Open();
    EXPECT_FALSE(FWindow->GetDataChanged());
    auto* dob = Find<QDateEdit>("edtDOB");
    ASSERT_NE(dob, nullptr);
    dob->setDate(QDate(1970, 1, 20));
    emit dob->editingFinished();
    EXPECT_EQ(FDOB, DateTime::EncodeDate(1970, 1, 20));
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->CancelDataChanges();
    EXPECT_EQ(FDOB, DateTime::EncodeDate(1971, 6, 15));
    EXPECT_FALSE(FWindow->GetDataChanged());
    // Kept: saved, nothing is left to ask about.
    dob->setDate(QDate(1970, 1, 20));
    emit dob->editingFinished();
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());
    EXPECT_EQ(FDOB, DateTime::EncodeDate(1970, 1, 20));
}

// A client without a date of birth, read as the client data gives it: the
// window shows and calculates with the fallback day, 1 January 1980, and the
// record keeps none until the adviser enters a date, that very day included.
TEST_F(Seventy2tWindow, WithoutABirthDateOnlyAnEnteredDateIsStoredTheShownDayToo)
{
    FDOB = NoBirthDate;
    FSource.ReadDOB = [this] { return BirthDateOrFallback(FDOB); };
    FSource.ReadStoredDOB = [this] { return FDOB; };
    Open();
    auto* dob = Find<QDateEdit>("edtDOB");
    ASSERT_NE(dob, nullptr);
    EXPECT_EQ(dob->date(), QDate(1980, 1, 1));
    // Other inputs, and leaving the date as it was shown, store no date.
    Type("edtActValue", 500000);
    emit dob->editingFinished();
    EXPECT_EQ(FDOB, NoBirthDate);

    TypeDateKeys(*dob, QDate(1980, 1, 1));
    EXPECT_EQ(FDOB, DateTime::EncodeDate(1980, 1, 1));
    // Cancelled: the record has no date again, not the day that was shown.
    FWindow->CancelDataChanges();
    EXPECT_EQ(FDOB, NoBirthDate);
    TypeDateKeys(*dob, QDate(1970, 1, 20));
    EXPECT_EQ(FDOB, DateTime::EncodeDate(1970, 1, 20));
    FWindow->CancelDataChanges();
    EXPECT_EQ(FDOB, NoBirthDate);
    EXPECT_EQ(dob->date(), QDate(1980, 1, 1));
}

TEST_F(Seventy2tWindow, OnlyHttpsLinksOpen)
{
    Open();
    for (const char* link : {"file:///etc/passwd", "http://www.irs.gov/", "javascript:alert(1)", "https://"}) {
        RateSetup().Link = QString::fromLatin1(link);
        FMessages.clear();
        EXPECT_FALSE(FWindow->OpenLink()) << link;
        EXPECT_EQ(FMessages.size(), 1) << link;
    }
}

TEST_F(Seventy2tWindow, CurrentRatesComeFromTheRateService)
{
    T72Rates::ShippedRates();
    TOnlineTestService service;
    QFile shipped(QStringLiteral(":/calculators/afr_72t_rates.csv"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The shipped months and two made-up later ones, so the download shows.
    service.RatesCsv = shipped.readAll() + "\n2026-04,5.48\n2026-05,5.60\n";
    static const TTestCertificates certificates;
    TOnlineTestServer server(service, certificates);
    ASSERT_TRUE(server.IsListening());
    QTemporaryDir dir;
    QFile ca(dir.filePath(QStringLiteral("ca.pem")));
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(server.CaPem());
    ca.close();
    TOnlineServiceTarget target;
    target.TargetURL = server.TargetURL();
    SetOnlineServiceTarget(target);
    TOnlineServiceSettings settings;
    settings.CACertificateFile = ca.fileName();
    SetOnlineServiceSettings(settings);
    TfrmChild72t::RateDownloader() = DownloadSeventy2Rates;
    const int shippedCount = RateSetup().Rates.Count();

    struct TCase
    {
        const char* Name;
        TOnlineTestService::TRateMode Mode;
        const char* Message;
    };
    // Failures first: each leaves the list as it was and says why.
    const TCase failures[] = {
        {"error text", TOnlineTestService::TRateMode::ErrorText, "The rate list is not available."},
        {"result false", TOnlineTestService::TRateMode::ResultFalse, "The rate list is not available."},
        {"fault", TOnlineTestService::TRateMode::Fault, "The rate table is being rebuilt. [EROServerFault]"},
        {"empty list", TOnlineTestService::TRateMode::Empty, "sent no usable rates"},
    };
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 6, 15));
    Open();
    for (const TCase& c : failures) {
        SCOPED_TRACE(c.Name);
        service.RateMode = c.Mode;
        FMessages.clear();
        Find<QPushButton>("btnGetRate")->click();
        EXPECT_EQ(RateSetup().Rates.Count(), shippedCount);
        ASSERT_FALSE(FMessages.isEmpty());
        EXPECT_TRUE(FMessages[0].contains(QString::fromLatin1(c.Message))) << FMessages[0].toStdString();
    }
    // April 5.48 and May 5.60 bound a June start: the higher, 5.60, is allowed.
    service.RateMode = TOnlineTestService::TRateMode::Normal;
    FMessages.clear();
    Find<QPushButton>("btnGetRate")->click();
    FWindow->UpdateDisplay();
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(RateSetup().Rates.Count(), shippedCount + 2);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtIntRate")->value(), 5.60);
    SetOnlineServiceTarget(TOnlineServiceTarget());
    SetOnlineServiceSettings(TOnlineServiceSettings());
}

} // namespace
