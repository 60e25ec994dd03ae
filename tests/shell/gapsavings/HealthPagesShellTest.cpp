// Medicare Details, Health Insurance and Life Insurance Comparison as an
// adviser reaches them: the federal couple stored as a client, living to 85,
// the spouse born in 1968 (covered by Medicare from 2033), a Medicare
// expense in the income need and a policy with premiums and distributions;
// the Gap Analysis opened from its ribbon button, the pages worked, a
// premium saved with the client and found again, the three reports printed
// through the print window to PDF and read back.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"

#include "database/access/DBAccess.h"
#include "engine/income/LifeInsAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/GapSpecialExpenses.h"
#include "gap/savings/health/DBCalcFedHealthInsCost.h"
#include "gap/savings/health/RetireHealthInsCost.h"
#include "gap/savings/health/RetireHealthInsCostClass.h"
#include "gap/savings/lifeins/DBCalcLifeInsCompare.h"
#include "gap/savings/lifeins/LifeInsCompareClass.h"
#include "gap/savings/medicare/DBCalcMedicareDetails.h"
#include "gap/savings/medicare/RetireMedicareDetails.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "model/needs/SpecialExpenseItems.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabWidget>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

void StoreHealthFixture(const QString& aPath, int aClient)
{
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = aPath;
    db.SetConnectParams(p);
    db.Connect();
    {
        auto tx = db.CreateTransaction(false);
        TFBStatement life(*tx, "update PERSONINFO set LIFEEXPECTAGE = 85 where CLIENT_ID = :c");
        life.ParamByName("c").SetInteger(aClient);
        life.Execute();
        TFBStatement dob(*tx, "update PERSONINFO set DOB = :d where CLIENT_ID = :c and PERSON_TYPE_ID = 1");
        dob.ParamByName("d").SetDateTime(SampleDate(1968, 3, 5));
        dob.ParamByName("c").SetInteger(aClient);
        dob.Execute();
        tx->Commit();
    }
    // A policy bought at 60: 6,000 a year for ten years, then 5,000 a year paid out.
    TRetireCalcs calcs(true);
    TLifeInsAct& policy = *calcs.LifeInsActs().AddAccount(0);
    policy.SetName(QStringLiteral("Universal Life"));
    policy.SetStartEvent(lisOwnersAge);
    policy.SetStartAge(60);
    policy.SetPolicyYearToDistrib(11);
    policy.SetActiveScenario(1);
    policy.PolicyYears().Clear();
    for (int year = 1; year <= 30; ++year) {
        TPolicyYear& y = policy.PolicyYears().Add();
        y.FPolicyYear = year;
        y.FPremium = Currency(year <= 10 ? 6000 : 0);
        y.FDistribution = Currency(year > 10 ? 5000 : 0);
        y.FDeathBenefitG = Currency(250000);
        y.FDeathBenefitNG = Currency(300000);
        y.FSurrenderValueNG = Currency(1500 * year);
        y.FAccumValueNG = Currency(2000 * year);
    }
    TdmOtherActs(db).SaveLifeIns(aClient, calcs.LifeInsActs());
    db.Disconnect();
}

TfrmGapAnalysis* OpenGap(TfrmMaster& aMaster)
{
    auto* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(aMaster, "TfrmGapAnalysis");
    if (gap)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(gap->parentWidget()))
            sub->showMaximized();
    return gap;
}

TframeFederalCalcs* OpenCalculations(TfrmMaster& aMaster)
{
    auto* gap = OpenGap(aMaster);
    if (!gap)
        return nullptr;
    auto* calcs = qobject_cast<TframeFederalCalcs*>(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
    if (!calcs)
        return nullptr;
    gap->SetActiveTab(gap->CalcPages().IndexOf(calcs));
    ShellSpin(300);
    return calcs;
}

template <class T>
T* ShowPage(TframeFederalCalcs& aCalcs, const char* aName)
{
    aCalcs.SelectCalcPageLink(QLatin1String(aName));
    ShellSpin(300);
    return dynamic_cast<T*>(aCalcs.ActiveCalculator());
}

QString PdfText(const QString& aPdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aPdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Dollars(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

} // namespace

TEST(HealthPagesShellTest, MedicareHealthAndLifeInsurancePagesFromTheRibbonToPdf)
{
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    ShellForgetLogin();
    const QString name = QStringLiteral("healthpages/ZARQClientData.FDB");
    const int client = ShellStoreFederalCouple(name);
    StoreHealthFixture(QDir(ShellTestFolder()).filePath(name), client);
    QStringList errors;
    auto master = ShellNewMaster(errors);
    master->resize(1500, 950);
    master->show();
    ShellSpin(300);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));

    // The Medicare expense entered on the income need page and saved with the client.
    {
        TfrmGapAnalysis* gap = OpenGap(*master);
        ASSERT_NE(gap, nullptr);
        auto* need = dynamic_cast<TframeFedRetireIncomes*>(gap->PageOf(QStringLiteral("TframeFedRetireIncomes")));
        ASSERT_NE(need, nullptr);
        need->SpecialExpenseEditor().AddItem(sekMedicare);
        need->SpecialExpenseEditor().OnDataChanged();
        master->SaveClientData(false);
        master->CloseChildren();
        QApplication::processEvents();
    }

    TframeFederalCalcs* calcs = OpenCalculations(*master);
    ASSERT_NE(calcs, nullptr) << errors.join('\n').toStdString();
    for (const char* page : {"Medicare Details", "Health Insurance", "Life Insurance Comparison"})
        EXPECT_TRUE(calcs->LinkCaptions().contains(QLatin1String(page))) << page << ": " << calcs->LinkCaptions().join(", ").toStdString();

    // Medicare: the 2026 standard Part B premium, $202.90 a month (CMS fact
    // sheet, reference/medicare/medicare_yearly.csv), no growth: 2,434.80 for 2030.
    auto* medicare = ShowPage<TfrmDBCalcMedicareDetails>(*calcs, "Medicare Details");
    ASSERT_NE(medicare, nullptr);
    TframeMedicareDetails& frame = medicare->Frame();
    ASSERT_NE(frame.Values(), nullptr);
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 0), Dollars(202.90));
    EXPECT_TRUE(frame.SpouseOverviewShown());
    medicare->DisplayValuesBox()->setCurrentIndex(rmdtAnnual);
    ShellSpin(100);
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 0), Dollars(12 * 202.90));
    const TMedicareValuesDS& ds = frame.DataSource();
    QString partB2030, spouse2032;
    for (int r = 0; r < ds.rowCount(); ++r) {
        const int year = ds.data(ds.index(r, TMedicareValuesDS::mcYear), Qt::DisplayRole).toInt();
        if (year == 2030)
            partB2030 = ds.data(ds.index(r, TMedicareValuesDS::mcClientB), Qt::DisplayRole).toString();
        if (year == 2032)
            spouse2032 = ds.data(ds.index(r, TMedicareValuesDS::mcSpouseB), Qt::DisplayRole).toString();
    }
    EXPECT_EQ(partB2030, Dollars(2434.80));
    EXPECT_EQ(spouse2032, QString()) << "the spouse is covered from 2033";
    frame.Tabs()->setCurrentIndex(1);
    ShellSpin(200);
    medicare->DisplayValuesBox()->setCurrentIndex(rmdtAvgMonthly);
    ShellSpin(100);
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 0), Dollars(202.90)) << "the annual display switched off";
    medicare->DisplayValuesBox()->setCurrentIndex(rmdtAnnual);
    frame.Tabs()->setCurrentIndex(0);
    ShellSpin(200);
    medicare->ColumnTotalsBox()->click();
    frame.Tabs()->setCurrentIndex(1);
    ShellSpin(200);
    medicare->ColumnTotalsBox()->click();
    frame.Tabs()->setCurrentIndex(0);

    // Health insurance: a premium typed and saved with the client.
    auto* health = ShowPage<TfedDBCalcRetireHealthIns>(*calcs, "Health Insurance");
    ASSERT_NE(health, nullptr);
    health->Frame().FrequencyBox()->setCurrentIndex(rhifMonthly);
    health->Frame().PremiumEdit()->setValue(600);
    emit health->Frame().PremiumEdit()->editingFinished();
    ShellSpin(100);
    EXPECT_TRUE(health->GetDataChanged());
    ASSERT_GT(health->Frame().Calcs().Years().Count(), 0);
    EXPECT_EQ(health->Frame().Calcs().Years()[0].AnnualPremium(), Currency(7200));

    // Life insurance: the one policy against a Roth IRA at the default rates.
    auto* life = ShowPage<TfrmLifeInsCalcPage>(*calcs, "Life Insurance Comparison");
    ASSERT_NE(life, nullptr);
    ASSERT_NE(life->SelectedPolicy(), nullptr);
    EXPECT_EQ(life->PolicyLabel()->text(), QStringLiteral("Universal Life"));
    EXPECT_FALSE(life->Comparison().ComparisonYears().empty());
    life->Tabs()->setCurrentIndex(1);
    ShellSpin(200);
    life->Tabs()->setCurrentIndex(2);
    ShellSpin(200);

    // The three reports, printed to PDF.
    const QString folder = ShellTestFolder();
    const bool reader = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const struct
    {
        const char* ID;
        const char* File;
        std::vector<QString> Expected;
    } reports[] = {
        {"2090", "medicare.pdf", {QStringLiteral("Annual Medicare Expenses During Retirement"), Dollars(2434.80),
                                  QStringLiteral("These Medicare projections are hypothetical only.")}},
        {"2092", "healthins.pdf", {QStringLiteral("Health Insurance Cost"), QStringLiteral("Monthly"), QStringLiteral("7,200")}},
        {"2091", "lifeins.pdf", {QStringLiteral("Universal Life"), QStringLiteral("Roth IRA"), QStringLiteral("Balance at Life Expectancy"),
                                 QStringLiteral("Policy Year To Begin Distributions")}},
    };
    for (const auto& r : reports) {
        const QString pdf = QDir(folder).filePath(QLatin1String(r.File));
        const QString printed = ShellPrintToPdf(*master, r.ID, pdf);
        ASSERT_FALSE(printed.isEmpty()) << r.ID;
        const QString text = reader ? PdfText(pdf) : printed;
        for (const QString& e : r.Expected)
            EXPECT_TRUE(text.contains(e)) << r.ID << ": " << e.toStdString() << "\n" << text.toStdString();
    }

    // Saved with the client and found on opening again.
    master->SaveClientData(false);
    master->CloseChildren();
    QApplication::processEvents();
    calcs = OpenCalculations(*master);
    ASSERT_NE(calcs, nullptr);
    health = ShowPage<TfedDBCalcRetireHealthIns>(*calcs, "Health Insurance");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->Frame().Calcs().Premium, Currency(600));
    EXPECT_EQ(health->Frame().Calcs().PremiumFreq, rhifMonthly);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}


TEST(HealthPagesShellTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    Clock::TFixedClock today(SampleDate(2026, 12, 15));
    ShellForgetLogin();
    const QString name = QStringLiteral("healthshots/ZARQClientData.FDB");
    const int client = ShellStoreFederalCouple(name);
    StoreHealthFixture(QDir(ShellTestFolder()).filePath(name), client);
    auto master = std::make_unique<TfrmMaster>();
    master->Prompts.Error = [](const QString&, const QString&) {};
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    master->Prompts.EndProgram = [](int) {};
    master->resize(1500, 950);
    master->show();
    ShellSpin(300);
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    {
        TfrmGapAnalysis* gap = OpenGap(*master);
        ASSERT_NE(gap, nullptr);
        auto* need = dynamic_cast<TframeFedRetireIncomes*>(gap->PageOf(QStringLiteral("TframeFedRetireIncomes")));
        ASSERT_NE(need, nullptr);
        need->SpecialExpenseEditor().AddItem(sekMedicare);
        need->SpecialExpenseEditor().OnDataChanged();
        master->SaveClientData(false);
        master->CloseChildren();
        QApplication::processEvents();
    }
    TframeFederalCalcs* calcs = OpenCalculations(*master);
    ASSERT_NE(calcs, nullptr);
    const auto shot = [&](const QString& aName) {
        ShellSpin(250);
        EXPECT_TRUE(master->grab().save(QDir(dir).filePath(aName))) << aName.toStdString();
    };

    auto* medicare = ShowPage<TfrmDBCalcMedicareDetails>(*calcs, "Medicare Details");
    ASSERT_NE(medicare, nullptr);
    shot(QStringLiteral("medicare-overview.png"));
    medicare->DisplayValuesBox()->setCurrentIndex(rmdtAnnual);
    medicare->Frame().Tabs()->setCurrentIndex(1);
    shot(QStringLiteral("medicare-grid-annual.png"));
    medicare->ColumnTotalsBox()->click();
    shot(QStringLiteral("medicare-grid-totals.png"));

    auto* health = ShowPage<TfedDBCalcRetireHealthIns>(*calcs, "Health Insurance");
    ASSERT_NE(health, nullptr);
    health->Frame().FrequencyBox()->setCurrentIndex(rhifMonthly);
    health->Frame().PremiumEdit()->setValue(600);
    emit health->Frame().PremiumEdit()->editingFinished();
    shot(QStringLiteral("health-insurance.png"));

    auto* life = ShowPage<TfrmLifeInsCalcPage>(*calcs, "Life Insurance Comparison");
    ASSERT_NE(life, nullptr);
    for (int tab = 0; tab < life->Tabs()->count(); ++tab) {
        life->Tabs()->setCurrentIndex(tab);
        shot(QStringLiteral("life-insurance-%1.png").arg(tab));
    }
}
