// Printing as an adviser prints: a calculator opened from the ribbon on a
// loaded client, "File" opened with the mouse, its "Print" tab clicked, the
// reports printed to a PDF file that is read back.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "../../gap/TSPSingleFunds.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../platform/report/ReportTestSupport.h"

#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/FedBasePension.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActDeferredRetire.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DBEarlyRetire.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "engine/projection/person/RetirePerson.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/SetupForm.h"
#include "ui/framework/pages/SetupAgent.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The reports the print window offers: their ids, or their captions.
// A picture of the whole screen (the main window without a window system)
// in ZARQ_SCREENSHOT_DIR, when that is set.
void FileViewShot(TfrmMaster& aMaster, const QString& aName)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    ShellSpin(300);
    const QString file = QDir(dir).filePath(aName + QStringLiteral(".png"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) != 0)
        aMaster.grab().save(file);
}

} // namespace

// Every calculator of the ribbon prints from the File view: the print
// window lists its reports, and what it prints reaches the PDF file.
TEST(FileViewPrintTest, EveryCalculatorPrintsFromTheFileView)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreSingleTeacher(QStringLiteral("fileview/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnClient(errors, client);
    ASSERT_EQ(dmMaster().ClientID(), client);
    QTemporaryDir out;
    int tried = 0;
    for (const TCalculateFormClassInfo* c : CalcFormClassList().List()) {
        QAction* button = master->Action(QStringLiteral("calc_") + c->ClassName);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        // Their results need a case typed in first: their walks print from the File view.
        if (c->ClassName == QLatin1String("TfrmCalcNTierAnnuity") || c->ClassName == QLatin1String("TfrmChildBatchPaycheck") ||
            c->ClassName == QLatin1String("TfrmChildMEA"))
            continue;
        // The database tool edits client groups and employer files and has no report.
        if (c->ClassName == QLatin1String("TfrmChildDataBase"))
            continue;
        SCOPED_TRACE(c->ClassName.toStdString());
        ++tried;
        TCalculateForm* window = ShellOpenFromRibbon(*master, c->ClassName.toLatin1().constData());
        ASSERT_NE(window, nullptr);
        // Pension Max and the debt calculator print what their results tab shows.
        if (auto* pmax = qobject_cast<TfrmPensionMaxCalc*>(window))
            pmax->pgctrlPMax->setCurrentWidget(pmax->tsCalcs);
        else if (auto* debt = qobject_cast<TfrmDebtMinimizer*>(window))
            debt->tabMain->setCurrentIndex(1);
        ShellSpin(100);
        TfrmZARQPrint* print = ShellOpenPrintTab(*master);
        EXPECT_NE(print, nullptr) << "the Print tab shows the calculator's reports";
        FileViewShot(*master, QStringLiteral("fileview-print-") + c->ClassName);
        QString first;
        if (print)
            for (QTreeWidgetItem* row : print->AllRows())
                if (print->IsReportRow(row) && !row->isHidden() && row->text(treReportsReportName) != QLatin1String("Disclaimer")) {
                    first = row->data(treReportsReportID, Qt::UserRole).toString();
                    break;
                }
        master->ShowBackstage(false);
        ShellSpin(50);
        if (!first.isEmpty()) {
            const QString pdf = out.filePath(c->ClassName + QStringLiteral(".pdf"));
            const QStringList pages = ShellPrintFromFileView(*master, {first}, pdf);
            EXPECT_FALSE(pages.isEmpty()) << "nothing printed of " << first.toStdString();
            // The cover names the window's report and the client; the report follows it.
            const QString text = pages.join(QLatin1Char('\n')).simplified();
            EXPECT_TRUE(text.contains(window->GetCoverTitle().simplified())) << text.left(400).toStdString();
            EXPECT_TRUE(text.contains(QLatin1String("Tess Reed"))) << text.left(400).toStdString();
            EXPECT_GE(pages.size(), 2);
        }
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
    EXPECT_GT(tried, 15);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

namespace {

struct TStoredHousehold
{
    const char* Name;
    int (*Store)(const QString& aName);
    // Reports offered only to this household's kind of analysis.
    bool Federal;
};

// The page's line of aText that starts with aCaption, blanks simplified.
QString PrintedLine(const QStringList& aPages, const QString& aCaption)
{
    for (const QString& page : aPages)
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (line.simplified().startsWith(aCaption))
                return line.simplified();
    return {};
}

// The three sample households as stored clients.
const TStoredHousehold FileViewHouseholds[] = {{"teacher", &ShellStoreSingleTeacher, false},
                                               {"federal-couple", &ShellStoreFederalCouple, true},
                                               {"private-couple", &ShellStorePrivateCouple, false}};

template <class T>
T* ResultPage(TfrmGapAnalysis& aGap)
{
    auto* host = dynamic_cast<TframeFederalCalcs*>(aGap.PageOf(QStringLiteral("TframeFederalCalcs")));
    if (!host)
        return nullptr;
    for (int i = 0; i < host->CalcPages().Count(); ++i)
        if (auto* page = dynamic_cast<T*>(host->CalcPages().Items(i)))
            return page;
    return nullptr;
}

} // namespace

// Each sample household's Gap Analysis printed from the File view straight
// after opening, before its Calculations tab was shown: the report list is
// that of the household, and the printed figures are the pages' figures.
TEST(FileViewPrintTest, TheHouseholdsGapAnalysisPrintsTheScreensFigures)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    for (const TStoredHousehold& household : FileViewHouseholds) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const int client = household.Store(QStringLiteral("fileview-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name)));
        QStringList errors;
        auto master = ShellStartOnClient(errors, client);
        auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
        ASSERT_NE(gap, nullptr);
        EXPECT_EQ(gap->PageControl()->currentIndex(), 0);
        FileViewShot(*master, QStringLiteral("fileview-%1-opened").arg(QLatin1String(household.Name)));

        TfrmZARQPrint* print = ShellOpenPrintTab(*master);
        ASSERT_NE(print, nullptr) << "printing is offered before the Calculations tab was opened";
        const QStringList offered = ShellOfferedReports(*print);
        EXPECT_EQ(offered.contains(QStringLiteral("1614")), household.Federal) << "Federal Summary";
        EXPECT_EQ(offered.contains(QStringLiteral("1613")), household.Federal) << "Tax-Wise Income Tiers";
        EXPECT_EQ(QStringList(offered).removeDuplicates(), 0);
        const QStringList captions = ShellOfferedReports(*print, true);
        EXPECT_EQ(captions.count(QStringLiteral("Retirement Years Charts")), 1) << captions.join(", ").toStdString();
        FileViewShot(*master, QStringLiteral("fileview-%1-print-tab").arg(QLatin1String(household.Name)));
        master->ShowBackstage(false);

        const QString pdf = out.filePath(QStringLiteral("gap-%1.pdf").arg(QLatin1String(household.Name)));
        const QStringList pages = ShellPrintFromFileView(*master, {"1610", "1611", "2000"}, pdf);
        ASSERT_FALSE(pages.isEmpty()) << errors.join('\n').toStdString();
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->ActivePage());
        ASSERT_NE(calcs, nullptr) << "the print opened the Calculations page";
        calcs->SelectCalcPageLink(QStringLiteral("General Overview"));
        FileViewShot(*master, QStringLiteral("fileview-%1-overview").arg(QLatin1String(household.Name)));
        calcs->SelectCalcPageLink(QStringLiteral("Retirement Years"));
        FileViewShot(*master, QStringLiteral("fileview-%1-retirement-years").arg(QLatin1String(household.Name)));

        // A spouse without a retirement plan prints "(None)".
        EXPECT_FALSE(pages.join(QString()).contains(QLatin1String("Unassigned")));
        if (household.Federal) {
            EXPECT_EQ(PrintedLine(pages, QStringLiteral("Retirement Plan (")), QStringLiteral("Retirement Plan (None)"));
        }

        // The Summary's and the printed General Overview's savings are the page's.
        auto* overview = ResultPage<TfrmDBCalcGeneralOverview>(*gap);
        ASSERT_NE(overview, nullptr);
        const QString screen = overview->CellText(QStringLiteral("Additional Monthly Savings"), 2);
        ASSERT_FALSE(screen.isEmpty());
        EXPECT_EQ(PrintedLine(pages, QStringLiteral("Additional Monthly Savings Starting Now")),
                  QStringLiteral("Additional Monthly Savings Starting Now ") + screen);
        EXPECT_EQ(PrintedLine(pages, QStringLiteral("Additional Monthly Savings $")),
                  QStringLiteral("Additional Monthly Savings ") + screen);

        // The Retirement Years rows: the need and shortfall of each year as the projection has them.
        TRetireValuesTimePeriods& years = gap->RetireCalcs().RetireValues().MonthlyAvgs();
        for (int i = 0; i < years.Count(); ++i) {
            const QString line = PrintedLine(pages, QString::number(years[i].Year()) + QLatin1Char(' '));
            ASSERT_FALSE(line.isEmpty()) << years[i].Year();
            const QStringList cells = line.split(QLatin1Char(' '));
            EXPECT_EQ(cells.value(1), GapMoneyText(years[i].TotalNeed())) << line.toStdString();
            EXPECT_EQ(cells.last(), GapMoneyText(years[i].Shortfall())) << line.toStdString();
            // Each source printed once: the sources and the shortfall make up the need (whole dollars each).
            double sum = 0;
            for (int c = 2; c < cells.size(); ++c)
                sum += QString(cells[c]).remove(u'$').remove(u',').toDouble();
            EXPECT_NEAR(sum, years[i].TotalNeed().ToDouble(), 0.5 * (cells.size() - 2)) << line.toStdString();
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
}


// The spouse's DC plan set up on a freshly started program: the page offers
// the library's plans, and the employer's percent edited on it reaches the
// projection and the Personal Data printed from the File view.
TEST(FileViewPrintTest, AnEmployerPercentEditedOnTheDCPagePrintsFromTheFileView)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    ShellForgetLogin();
    const int client = ShellStoreFederalCouple(QStringLiteral("fileview-dc/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnClient(errors, client);
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
    ASSERT_NE(gap, nullptr);
    auto* page = dynamic_cast<TframeFedBasePension*>(gap->PageOf(QStringLiteral("TframeFedSpousePension")));
    ASSERT_NE(page, nullptr);
    gap->SetActiveTab(gap->CalcPages().IndexOf(page));
    ShellSpin(50);
    QComboBox* plans = page->PlanCombo();
    const int generic = plans->findData(426);
    ASSERT_GE(generic, 0) << "the library's plans are offered";
    plans->setCurrentIndex(generic);
    emit plans->activated(generic);
    ShellSpin(50);
    for (const auto& [name, value] : {std::pair{"dbcurDCBalance", 25000.0}, std::pair{"dbcurDCERPercent", 10.0}}) {
        auto* editor = page->findChild<QDoubleSpinBox*>(QLatin1String(name));
        ASSERT_NE(editor, nullptr) << name;
        editor->setValue(value);
        emit editor->editingFinished();
    }
    ShellSpin(50);
    gap->SetActiveTab(gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFederalCalcs"))));
    ShellSpin(100);
    const QString pdf = out.filePath(QStringLiteral("dc-employer.pdf"));
    const QStringList pages = ShellPrintFromFileView(*master, {"1612"}, pdf);
    ASSERT_FALSE(pages.isEmpty()) << errors.join('\n').toStdString();
    const QString text = pages.join(QLatin1Char(' ')).replace(QChar(0xFB01), QLatin1String("fi")).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Generic Defined Contribution Plan (Sam)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("The employer contributes 10% of pay."))) << text.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
    ShellSpin(100);
}

// The personal data's detail rows of each household printed from the File
// view: the teacher's savings account and the private couple's IRA as
// inherited accounts, the federal couple's Social Security by a stored
// claiming scenario and its TSP in detail mode with a loan, single
// funds and a TSP annuity for a non-spouse beneficiary, and its fund mix on
// the federal employee data.
TEST(FileViewPrintTest, TheHouseholdsDetailRowsPrintFromTheFileView)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    for (const TStoredHousehold& household : FileViewHouseholds) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const QString file = QStringLiteral("details-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name));
        const int client = household.Store(file);
        // The federal couple claims by a stored claiming scenario and repays a TSP loan, as its pages stored them.
        if (household.Federal)
            ShellStoreClaimingScenarios(file, client,
                                        {"update PersonInfo set HasTSPLoan = 'T', TSPLoanNumPayments = 36, "
                                         "TSPLoanPaymentValue = 410 where Client_ID = :c and Person_Type_ID = 0"});
        QStringList errors;
        auto master = ShellStartOnClient(errors, client);
        auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
        ASSERT_NE(gap, nullptr);
        TRetireCalcs& calcs = gap->RetireCalcs();
        QStringList expected;
        QStringList reports{"1612"};
        if (household.Federal) {
            calcs.Settings().TSPUseDetailMode = true;
            TTSPAccount* tsp = ClientTSPInSingleFunds(calcs);
            ASSERT_NE(tsp, nullptr);
            tsp->SetPayoutMethod(rpmTSPAnnuity);
            tsp->SetAnnuityOption(tao5B);
            // The benefits at full retirement age the scenarios were searched with: 2,400 and 1,500.
            expected << "Full Retirement Age Annuity $2,400" << "Full Retirement Age Annuity $1,500"
                     << "file a standard application resulting in a benefit of" << "TSP-Loan"
                     << "Number of Payments Remaining 36" << "Loan Payment $410" << "Allocation Method Custom GFCSI"
                     << "G Fund F Fund C Fund S Fund I Fund" << "Custom Allocation"
                     << "G $120,000 30%" << "C $180,000 70%" << "TSP Annuity Joint Life Other-50%, Level Payments"
                     << "Calculation assumes non-spouse beneficiary lives at least as long as Pat."
                     // 120,000 and 180,000 of 300,000 in the fund mix.
                     << "TSP Fund Mix Today (%)" << "G Fund 40.0 0.0" << "C Fund 60.0 0.0";
            reports << "2063";
        } else {
            TSavingsAct* act = nullptr;
            for (TSavingsAct* a : calcs.SavingsActs())
                act = act ? act : a;
            ASSERT_NE(act, nullptr);
            act->SetRMDMethod(2);
            act->SetRMDYearInherited(2022);
            act->SetSecureActDistStartMethod(rsasRetire);
            act->SetSecureActDistMethod(rsadCustom);
            act->SecureActDistYears().Clear();
            // Shares 1, 1 and 2 of 4 for the couple; no shares for the teacher.
            if (household.Name == std::string("private-couple"))
                for (int share : {1, 1, 2})
                    act->SecureActDistYears().Add(share);
            expected << "Required Minimum Distribution Inherited RMD" << "Year Inherited 2022"
                     << "Distribution Start Method Retirement" << "Distribution Method Custom"
                     << (household.Name == std::string("private-couple") ? "Distribution Per Year 25%; 25%; 50%"
                                                                          : "Custom Distribution All at End of 10 Years");
        }
        const QString pdf = out.filePath(QStringLiteral("details-%1.pdf").arg(QLatin1String(household.Name)));
        const QStringList pages = ShellPrintFromFileView(*master, reports, pdf);
        ASSERT_FALSE(pages.isEmpty()) << errors.join('\n').toStdString();
        // The PDF's fonts join "fi" into one glyph; read it back as letters.
        const QString text = pages.join('\n').replace(QChar(0xFB01), QLatin1String("fi")).simplified();
        for (const QString& e : expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        FileViewShot(*master, QStringLiteral("details-%1-printed").arg(QLatin1String(household.Name)));
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
            QFile::copy(pdf, QDir(dir).filePath(QFileInfo(pdf).fileName()));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
}

// The adviser's name, firm and telephone entered in the settings print on
// the cover ("Prepared by"), in the pages' header and in the disclaimer.
TEST(FileViewPrintTest, TheAdvisersProfileFromTheSettingsPrints)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreSingleTeacher(QStringLiteral("fileview-agent/ZARQClientData.FDB"));
    QStringList errors;
    auto master = ShellStartOnClient(errors, client);
    bool saved = false;
    master->Prompts.ShowSetup = [&saved](TfrmSetup& aSetup) {
        aSetup.show();
        EXPECT_TRUE(aSetup.SelectSetup(QStringLiteral("Agent")));
        auto* agent = dynamic_cast<TfrmSetupAgent*>(aSetup.ActivePage());
        if (!agent)
            return int(QDialog::Rejected);
        QTest::keyClicks(agent->edtFirstName, QStringLiteral("Avery"));
        QTest::keyClicks(agent->edtLastName, QStringLiteral("Lane"));
        QTest::keyClicks(agent->edtCompany, QStringLiteral("Lane Planning Group"));
        QTest::keyClicks(agent->edtPhone, QStringLiteral("555-0142"));
        saved = aSetup.SaveSettings();
        return int(saved ? QDialog::Accepted : QDialog::Rejected);
    };
    master->Action(QStringLiteral("dxbbConfig"))->trigger();
    ASSERT_TRUE(saved);

    ASSERT_NE(ShellOpenFromRibbon(*master, "TfrmChildInterest"), nullptr);
    QTemporaryDir out;
    const QStringList pages = ShellPrintFromFileView(*master, {"1166"}, out.filePath(QStringLiteral("agent.pdf")));
    ASSERT_GE(pages.size(), 2);
    const QString text = pages.join(QLatin1Char('\n')).simplified();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Prepared by.*Avery Lane")).match(text).hasMatch()) << pages.value(0).toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Agent: Avery Lane"))) << pages.value(0).toStdString();
    EXPECT_TRUE(pages.value(1).simplified().contains(QLatin1String("Lane Planning Group"))) << pages.value(1).toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("555-0142"))) << text.toStdString();
    // The disclaimer's broker-dealer and telephone fall back on the firm and the
    // adviser's telephone; only what was left empty (address, web site) is "N/A".
    EXPECT_TRUE(text.contains(QLatin1String("call 555-0142 or visit N/A"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Telephone: 555-0142"))) << text.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The plan and account rows of the Personal Data page printed from the File
// view with the mouse for each stored household, each given the rows it
// lacks: the teacher's benefits delayed to 66 (her plan's prompts are its
// own), the private couple's IRA limits and a transfer into a new IRA, the
// federal couple's TSP sending money today to a rollover IRA.
TEST(FileViewPrintTest, TheHouseholdsPersonalDataPrintsTheirPlanRowsAndTransfers)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    struct THousehold
    {
        const char* Name;
        int (*Store)(const QString& aName);
        std::function<void(TRetireCalcs&)> Give;
        QStringList Printed;
    };
    const auto rollover = [](TRetireCalcs& aCalcs, const QString& aSource) {
        TSavingsAct* act = SampleAddIRA(aCalcs, 7, csClient, QStringLiteral("Rollover IRA"), 0);
        act->SetTaxMethod(rstbAboveCost);
        TRetireActTxRequest& r = act->GetRetireTransfer();
        r.SetMethod(txwmDollar);
        r.SetDollar(Currency(5000));
        r.SetTiming(ttToday);
        r.SourceNames() << aSource;
        r.Changed();
    };
    const THousehold households[] = {
        {"teacher", &ShellStoreSingleTeacher,
         [](TRetireCalcs& aCalcs) {
             TDBAccount* db = aCalcs.Client().DBAct();
             ASSERT_TRUE(db && db->DBPlan());
             db->DBPlan()->DeferredRetire->PlanAllows = true;
             TDBActDeferredRetireData& d = db->DeferredRetire().Data();
             d.SetMethod(dbdrmAge);
             d.SetDelayStartAge(66);
             d.SetDelayStartMonth(3);
             d.SetElection(2);
         },
         {"Member Record", "Delayed Pension Benefits", "Start Age 66", "Start Month March"}},
        {"private-couple", &ShellStorePrivateCouple,
         [&rollover](TRetireCalcs& aCalcs) {
             TSavingsAct* from = nullptr;
             for (TSavingsAct* act : aCalcs.SavingsActs())
                 from = !from && act->Owner() == csClient ? act : from;
             ASSERT_NE(from, nullptr);
             from->SetContribLimitClassID(9);
             rollover(aCalcs, from->UniqueName());
         },
         {"Account Type for Contribution Limits IRA", "Participant contributions are limited to 7,500",
          "Notice Regarding Transfer", "occurs today."}},
        {"federal-couple", &ShellStoreFederalCouple,
         [&rollover](TRetireCalcs& aCalcs) {
             auto* fers = dynamic_cast<TFederalAccount*>(aCalcs.Client().DBAct());
             ASSERT_TRUE(fers && fers->TSPAct());
             aCalcs.Settings().SetTaxMethod(rtmNone);
             rollover(aCalcs, fers->TSPAct()->UniqueName());
         },
         {"today transfer 5,000 to Rollover IRA", "Notice Regarding Transfer", "occurs today."}},
    };
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    for (const THousehold& household : households) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const int client = household.Store(QStringLiteral("planrows-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name)));
        QStringList errors;
        auto master = ShellStartOnClient(errors, client);
        auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
        ASSERT_NE(gap, nullptr);
        // The Calculations tab first: opening it takes the input pages into the analysis.
        gap->SetActiveTab(gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFederalCalcs"))));
        ShellSpin(100);
        household.Give(gap->RetireCalcs());
        const QString pdf = out.filePath(QStringLiteral("planrows-%1.pdf").arg(QLatin1String(household.Name)));
        const QStringList pages = ShellPrintFromFileView(*master, {"1612"}, pdf);
        ASSERT_FALSE(pages.isEmpty()) << errors.join('\n').toStdString();
        FileViewShot(*master, QStringLiteral("planrows-%1-printed").arg(QLatin1String(household.Name)));
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
            QFile::copy(pdf, QDir(dir).filePath(QFileInfo(pdf).fileName()));
        // The PDF's fonts join "fi" and "fl" into single glyphs; read them back as letters.
        const QString text = pages.join(QLatin1Char(' '))
                                 .replace(QChar(0xFB01), QLatin1String("fi"))
                                 .replace(QChar(0xFB02), QLatin1String("fl"))
                                 .simplified();
        for (const QString& e : household.Printed)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
}
