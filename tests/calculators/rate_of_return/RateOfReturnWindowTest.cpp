// The Rate of Return window over a stored client of the embedded test
// database: a new client's fund, a worked rate typed in, funds added, renamed
// and deleted across save and reload, printing blocked by errors, and the
// report rows and PDF.

#include "../../database/access/ClientDBFixture.h"
#include "../../support/DefaultLocaleScope.h"

#include "calculators/rate_of_return/RateOfReturnForm.h"
#include "calculators/rate_of_return/RateOfReturnFrame.h"
#include "calculators/rate_of_return/RateOfReturndm.h"
#include "database/access/DBAccess.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/routines/TraceSwitch.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;
using A = TWithdrawalDepositAction;

class RateOfReturnWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 3, 10)};
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    int FClient = 0;
    TCalcClientSource FSource;
    std::unique_ptr<TfrmRateOfReturn> FWindow;
    QStringList FAsked;
    QStringList FInputs; // answers the input boxes take, in turn; empty cancels
    bool FAnswer = true;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClient = AddClient(QStringLiteral("Saver"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
    }
    void TearDown() override
    {
        FWindow.reset();
        ClientDBTest::TearDown();
    }
    TframeROR& Open()
    {
        FWindow = std::make_unique<TfrmRateOfReturn>(nullptr, &FSource);
        TframeROR& f = FWindow->Frame();
        f.OnAsk = [this](const QString& aText, const QString& aCaption) {
            FAsked << aCaption + QStringLiteral(": ") + aText;
            return FAnswer;
        };
        f.OnInput = [this](const QString&, const QString&, QString& aValue) {
            if (FInputs.isEmpty())
                return false;
            aValue = FInputs.takeFirst();
            return true;
        };
        EXPECT_TRUE(FWindow->LoadClient());
        return f;
    }
    void SaveAndReopen()
    {
        FWindow->SaveClient();
        FWindow.reset();
        Open();
    }
    int StoredRows()
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select count(*) from RateOfReturnInfo where Client_Id=:Client_Id"));
        q.ParamByName(QStringLiteral("Client_Id")).SetInteger(FClient);
        q.Open();
        const int n = q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return n;
    }
    static void Type(TframeROR& f, QDate aStart, double aStartValue, QDate aEnd, double aEndValue)
    {
        f.dteStartDate->setDate(aStart);
        f.curStartValue->setValue(aStartValue);
        f.dteEndDate->setDate(aEnd);
        f.curEndValue->setValue(aEndValue);
    }
    static void AddAction(TframeROR& f, QDate aDate, A aType, double aValue)
    {
        TActionsDataSource& ds = f.DataSource();
        const int row = ds.AppendRecord();
        ds.setData(ds.index(row, 0), aDate, Qt::EditRole);
        ds.setData(ds.index(row, 1), static_cast<int>(aType), Qt::EditRole);
        ds.setData(ds.index(row, 2), aValue, Qt::EditRole);
    }
    QStringList Funds(const TframeROR& f) const
    {
        QStringList names;
        for (int i = 0; i < f.imgFundName->count(); ++i)
            names << f.imgFundName->itemText(i);
        return names;
    }
};

TEST_F(RateOfReturnWindow, HelpIsTheCalculatorsOwn)
{
    Open();
    EXPECT_EQ(FWindow->property("HelpContext").toInt(), 47700);
    FWindow->ShowHelp();
    auto* box = FWindow->findChild<QMessageBox*>(QStringLiteral("dlgCalcHelp"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Rate of Return Help"));
    EXPECT_EQ(box->informativeText(), TfrmRateOfReturn::ClassInfo().HelpText);
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("ending balance")));
    box->close();
}

TEST_F(RateOfReturnWindow, NewClientOpensWithOneDefaultFund)
{
    TframeROR& f = Open();
    EXPECT_EQ(Funds(f), QStringList{QStringLiteral("Fund #1")});
    EXPECT_EQ(f.dteStartDate->date(), QDate(1990, 1, 1));
    EXPECT_EQ(f.dteEndDate->date(), QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(f.curStartValue->value(), 1000);
    EXPECT_DOUBLE_EQ(f.curEndValue->value(), 1000);
    EXPECT_EQ(f.lliROR->text(), QStringLiteral("0.0000%"));
    EXPECT_EQ(f.lliNetReturn->text(), QStringLiteral("$0"));
    EXPECT_TRUE(f.ReadyToPrint());
    EXPECT_TRUE(FWindow->PrintAvailable());
    EXPECT_FALSE(f.FbtnFundDelete->isEnabled()) << "the last fund cannot be deleted";
    EXPECT_FALSE(FWindow->GetDataChanged());
    EXPECT_EQ(StoredRows(), 0) << "opening stores nothing";
}

TEST_F(RateOfReturnWindow, WorkedRatesTypedIn)
{
    // 1,000 grown 10 % a year for two 365-day years is 1,210. With 500 more
    // deposited after the first year: 1,000 x 1.1^2 + 500 x 1.1 = 1,760, a net
    // return of 1,760 - 1,000 - 500 = 260. Taking 210 out at the same date
    // instead: 1,210 - 210 x 1.1 = 979, a net return of 979 - 1,000 + 210 = 189.
    struct Case {
        const char* Name;
        std::optional<std::pair<A, double>> Action;
        double End;
        const char* NetReturn;
    };
    const Case cases[] = {
        {"no actions", std::nullopt, 1210, "$210"},
        {"a deposit", std::make_pair(A::wdaDeposit, 500.0), 1760, "$260"},
        {"a withdrawal", std::make_pair(A::wdaWithdrawal, 210.0), 979, "$189"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FWindow.reset();
        TframeROR& f = Open();
        Type(f, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), c.End);
        if (c.Action)
            AddAction(f, QDate(2022, 1, 1), c.Action->first, c.Action->second);
        // The search stops at the first rate whose flows end within half a
        // cent of the balance: a few ten-thousandths of a percent on these sums.
        ASSERT_TRUE(f.lliROR->text().endsWith(QLatin1Char('%'))) << f.lliROR->text().toStdString();
        EXPECT_NEAR(f.lliROR->text().chopped(1).toDouble(), 10, 0.001);
        EXPECT_EQ(f.lliNetReturn->text(), QString::fromLatin1(c.NetReturn));
        EXPECT_TRUE(FWindow->GetDataChanged());
        EXPECT_TRUE(f.ReadyToPrint());
    }
}

TEST_F(RateOfReturnWindow, FundsSurviveSaveAndReloadAndDeletedOnesStayGone)
{
    TframeROR& f = Open();
    Type(f, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 1760);
    AddAction(f, QDate(2022, 1, 1), A::wdaDeposit, 500);
    FInputs = {QStringLiteral("College Account")};
    f.FundAdd();
    EXPECT_EQ(Funds(f), (QStringList{QStringLiteral("Fund #1"), QStringLiteral("College Account")}));
    EXPECT_EQ(f.ActiveAccount()->Name(), QStringLiteral("College Account"));
    EXPECT_TRUE(f.FbtnFundDelete->isEnabled());
    Type(f, QDate(2024, 6, 1), 2500.5, QDate(2025, 6, 1), 2600);

    SaveAndReopen();
    TframeROR& g = FWindow->Frame();
    ASSERT_EQ(Funds(g), (QStringList{QStringLiteral("Fund #1"), QStringLiteral("College Account")}));
    EXPECT_FALSE(FWindow->GetDataChanged());
    EXPECT_EQ(g.lliNetReturn->text(), QStringLiteral("$260"));
    ASSERT_EQ(g.ActiveAccount()->Actions().Count(), 1);
    EXPECT_EQ(g.ActiveAccount()->Actions().Items(0).ActionDate(), QDate(2022, 1, 1));
    EXPECT_EQ(g.ActiveAccount()->Actions().Items(0).Value(), Currency(500));
    g.imgFundName->setCurrentIndex(1);
    EXPECT_EQ(g.dteStartDate->date(), QDate(2024, 6, 1));
    EXPECT_DOUBLE_EQ(g.curStartValue->value(), 2500.5);

    FAnswer = true;
    g.FundDelete();
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_EQ(FAsked[0], QStringLiteral("Delete Fund: Are you sure you want to delete active (College Account) fund?"));
    EXPECT_EQ(Funds(g), QStringList{QStringLiteral("Fund #1")});
    EXPECT_FALSE(g.FbtnFundDelete->isEnabled());
    EXPECT_TRUE(FWindow->GetDataChanged());

    SaveAndReopen();
    EXPECT_EQ(Funds(FWindow->Frame()), QStringList{QStringLiteral("Fund #1")});
    EXPECT_EQ(StoredRows(), 1) << "a second save updates the client's row";
}

namespace {

// Keeps every line the trace log is sent.
class TRORRecordingLogger final : public ITraceLogger
{
public:
    QString Category() const override { return {}; }
    void SetCategory(const QString&) override {}
    TTraceColor CategoryColor() const override { return 0; }
    void SetCategoryColor(TTraceColor) override {}
    void Send(const QString& aMsg) override { Sent << aMsg; }
    void Send(const QString& aMsg, const QString& aValue) override { Sent << aMsg + u'|' + aValue; }
    void Send(const QString& aMsg, const QStringList& aLines) override { Sent << aMsg + u'|' + aLines.join(u'/'); }
    void EnterMethod(const QString& aMethodName) override { Sent << u'>' + aMethodName; }
    TTraceDestination Destination() const override { return {}; }
    void SetDestination(const TTraceDestination&) override {}
    QStringList Sent;
};

} // namespace

TEST_F(RateOfReturnWindow, SavingWhileTracingLogsNoFundNamesValuesDatesOrDeposits)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    auto owned = std::make_unique<TRORRecordingLogger>();
    TRORRecordingLogger* logger = owned.get();
    InstallTraceLogger(std::move(owned));
    Trace::SetTraceLoggingOn(true);

    TframeROR& f = Open();
    Type(f, QDate(2021, 1, 1), 1234.56, QDate(2023, 1, 1), 1987.65);
    AddAction(f, QDate(2022, 7, 4), A::wdaDeposit, 777.77);
    FInputs = {QStringLiteral("Smith Family Trust")};
    f.FundAdd();
    FWindow->SaveClient();
    const QString log = logger->Sent.join(u'\n');

    Trace::StopTraceLogging();
    InstallTraceLogger(nullptr);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    EXPECT_TRUE(log.contains(QStringLiteral("lStrs|Funds=2/Fund_1 ActionCount=1/Fund_2 ActionCount=0"))) << log.toStdString();
    for (const char* client : {"Smith", "Fund #1", "1234.56", "1987.65", "777.77", "StartDate", "Value="})
        EXPECT_FALSE(log.contains(QLatin1String(client))) << client << " in " << log.toStdString();
}

TEST_F(RateOfReturnWindow, NamesOfOtherFundsAskBeforeGoingOn)
{
    TframeROR& f = Open();
    FInputs = {QStringLiteral("IRA")};
    f.FundAdd();
    ASSERT_EQ(Funds(f), (QStringList{QStringLiteral("Fund #1"), QStringLiteral("IRA")}));

    // Renaming to another fund's name, in other letters, asks; Yes asks for a
    // name again.
    FAnswer = true;
    FInputs = {QStringLiteral("fund #1"), QStringLiteral("Roth IRA")};
    f.FundRename();
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_EQ(FAsked[0], QStringLiteral("Fund Name Exists: Fund already exists. Do you still wish to create a new layout?"));
    EXPECT_EQ(Funds(f), (QStringList{QStringLiteral("Fund #1"), QStringLiteral("Roth IRA")}));
    EXPECT_EQ(f.ActiveAccount()->Name(), QStringLiteral("Roth IRA"));

    // No ends the rename with both names kept.
    FAsked.clear();
    FAnswer = false;
    FInputs = {QStringLiteral("FUND #1")};
    f.FundRename();
    EXPECT_EQ(FAsked.size(), 1);
    EXPECT_EQ(Funds(f), (QStringList{QStringLiteral("Fund #1"), QStringLiteral("Roth IRA")}));

    // Adding proposes the first free number and asks on a clash too; No adds nothing.
    FAsked.clear();
    QString proposed;
    f.OnInput = [&proposed](const QString&, const QString&, QString& aValue) {
        proposed = aValue;
        aValue = QStringLiteral("roth ira");
        return true;
    };
    f.FundAdd();
    EXPECT_EQ(proposed, QStringLiteral("Fund #2"));
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_EQ(FAsked[0], QStringLiteral("Fund Name Exists: Fund already exists. Do you still wish to create a new fund?"));
    EXPECT_EQ(f.Accounts().Count(), 2);
}

TEST_F(RateOfReturnWindow, ErrorsBlockPrintingUntilFixed)
{
    TframeROR& f = Open();
    int notices = 0;
    const auto previous = f.OnPrintStatusChanged;
    f.OnPrintStatusChanged = [&] {
        ++notices;
        previous();
    };
    FWindow->show();
    f.dteEndDate->setDate(QDate(1989, 6, 1));
    EXPECT_FALSE(f.ReadyToPrint());
    EXPECT_FALSE(FWindow->PrintAvailable());
    EXPECT_FALSE(f.lgErrorMsg->isHidden());
    EXPECT_EQ(f.lliROR->text(), QStringLiteral("N/A"));
    EXPECT_EQ(f.lliNetReturn->text(), QStringLiteral("N/A"));
    EXPECT_EQ(f.lliErrorMsg->text(), QStringLiteral("Start date must be before end date."));
    EXPECT_EQ(notices, 1);

    // A withdrawal before any deposit from a zero start adds its own line.
    f.curStartValue->setValue(0);
    AddAction(f, QDate(1990, 2, 1), A::wdaWithdrawal, 100);
    EXPECT_EQ(f.lliErrorMsg->text(),
              QStringLiteral("Start date must be before end date.\nEnd date is not after all deposits and withdrawals.\n"
                             "A deposit must occur before a withdrawal."));

    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipes;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipes, hooks);
    const TDataPipeline* active = pipes.Find(QStringLiteral("plRORActiveAccount"));
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Value(0, QStringLiteral("RateOfReturn")).toString(), QStringLiteral("N/A"));
    EXPECT_TRUE(active->Value(0, QStringLiteral("Errors")).toBool());

    f.DataSource().setData(f.DataSource().index(0, 1), static_cast<int>(A::wdaDeposit), Qt::EditRole);
    f.dteEndDate->setDate(QDate(2026, 1, 1));
    EXPECT_TRUE(f.ReadyToPrint());
    EXPECT_TRUE(FWindow->PrintAvailable());
    EXPECT_TRUE(f.lgErrorMsg->isHidden());
    EXPECT_EQ(notices, 2);
}

TEST_F(RateOfReturnWindow, ReportRowsAndPdf)
{
    // Under a US locale, whose short date has a two-digit year.
    const TDefaultLocaleScope usLocale;
    TframeROR& f = Open();
    Type(f, QDate(2021, 1, 1), 1000, QDate(2023, 1, 1), 1760);
    AddAction(f, QDate(2022, 1, 1), A::wdaDeposit, 500);
    FInputs = {QStringLiteral("Brokerage")};
    f.FundAdd();
    Type(f, QDate(2021, 1, 1), 1000.5, QDate(2023, 1, 1), 1210.61);
    f.imgFundName->setCurrentIndex(0);

    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipes;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipes, hooks);
    const TDataPipeline* all = pipes.Find(QStringLiteral("plRateOfReturnAllActs"));
    const TDataPipeline* current = pipes.Find(QStringLiteral("plRateOfReturnCurrAct"));
    const TDataPipeline* actions = pipes.Find(QStringLiteral("plRORActActions"));
    ASSERT_NE(all, nullptr);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(actions, nullptr);
    // The first fund: caption, Data, Starting, 2 rows, the actions heading,
    // columns and one action, Ending, 2 rows, Calculations, 2 rows = 14; the
    // second has no action rows = 11.
    EXPECT_EQ(all->RecordCount(), 25);
    EXPECT_EQ(current->RecordCount(), 14);
    EXPECT_EQ(actions->RecordCount(), 1);
    EXPECT_EQ(actions->Value(0, QStringLiteral("ActNumber")).toInt(), 1);
    const auto row = [all](int aRow) {
        return all->Value(aRow, QStringLiteral("Prompt")).toString() + QLatin1Char('|') +
               all->Value(aRow, QStringLiteral("Value1")).toString() + QLatin1Char('|') +
               all->Value(aRow, QStringLiteral("Value2")).toString();
    };
    // Whole dollars print without cents; a fund with cents anywhere prints them all.
    EXPECT_EQ(row(0), QStringLiteral("Fund: Fund #1||"));
    EXPECT_EQ(row(4), QStringLiteral("Initial Deposit|$1,000|"));
    EXPECT_EQ(row(6), QStringLiteral("Date|Action|Value"));
    EXPECT_EQ(all->Value(6, QStringLiteral("RecType")).toInt(), 5);
    // The dates print with their whole year, as the window shows them.
    EXPECT_EQ(row(3), QStringLiteral("Date|1/1/2021|"));
    EXPECT_EQ(row(7), QStringLiteral("1/1/2022|Deposit|$500"));
    EXPECT_EQ(row(9), QStringLiteral("Date|1/1/2023|"));
    EXPECT_TRUE(row(12).startsWith(QStringLiteral("Rate of Return|"))) << row(12).toStdString();
    EXPECT_EQ(row(13), QStringLiteral("Net Return|$260|"));
    EXPECT_EQ(row(14), QStringLiteral("Fund: Brokerage||"));
    EXPECT_EQ(row(18), QStringLiteral("Initial Deposit|$1,000.50|"));
    EXPECT_EQ(row(21), QStringLiteral("Value|$1,210.61|"));
    EXPECT_EQ(all->Value(13, QStringLiteral("GroupID")).toInt(), 0);
    EXPECT_EQ(all->Value(14, QStringLiteral("GroupID")).toInt(), 1);
    EXPECT_FALSE(all->Value(25, QStringLiteral("Prompt")).isValid());
    QString name;
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("rateofreturn"), {}, name, {}), treTrue);
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("RMD"), {}, name, {}), treUnassigned);

    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        FWindow->show();
        FWindow->grab().save(dir + QStringLiteral("/ror-window.png"));
    }
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "RateOfReturn1270.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    TReportGenerator generator(pipes, hooks);
    const TPageArchive archive = generator.Generate(def);
    ASSERT_FALSE(archive.Pages.isEmpty());
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/RateOfReturn1270.pdf");
    ReportDevices::WritePdfFile(archive, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString printed = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Fund: Fund #1", "Fund: Brokerage", "Deposits and Withdrawals", "Deposit", "$500",
                                 "Rate of Return", "$260", "$1,000.50", "Past performance is not a guarantee"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
}

} // namespace
