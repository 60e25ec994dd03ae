// Every report the catalogue offers, printed for the stored sample
// households and for a stored client in each calculator with a report. The
// text of each print goes to ZARQ_PRINT_TEXT_DIR when that is set, so two
// builds' prints can be compared.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../platform/report/ReportTestSupport.h"

#include "calculators/debt/DebtAnalyzer.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "database/master/dmMaster.h"
#include "foundation/types/Clock.h"
#include "shell/MainForm.h"
#include "ui/framework/CalcForm.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TfrmMaster> WalkMaster(QStringList& aErrors, int aClient)
{
    auto master = ShellStartOnLoadedClient(aErrors);
    if (dmMaster().ClientID() != aClient) {
        EXPECT_TRUE(master->ConnectAndLogin(true, aClient));
        ShellSpin(200);
        master->ShowBackstage(false);
    }
    return master;
}

QStringList OfferedReportIDs(const TfrmZARQPrint& aPrint)
{
    QStringList reports;
    for (QTreeWidgetItem* row : aPrint.AllRows())
        if (aPrint.IsReportRow(row) && !row->isHidden())
            reports << row->data(treReportsReportID, Qt::UserRole).toString();
    reports.removeDuplicates();
    return reports;
}

// Prints every report the active window offers into aOut/aName.pdf; the
// pages' text goes to ZARQ_PRINT_TEXT_DIR/aName.txt when that is set.
void PrintEveryOfferedReport(TfrmMaster& aMaster, const QString& aOut, const QString& aName)
{
    TfrmZARQPrint* print = ShellOpenPrintTab(aMaster);
    ASSERT_NE(print, nullptr) << "the Print tab shows the window's reports";
    const QStringList offered = OfferedReportIDs(*print);
    aMaster.ShowBackstage(false);
    ShellSpin(50);
    ASSERT_FALSE(offered.isEmpty());
    const QString pdf = QDir(aOut).filePath(aName + QStringLiteral(".pdf"));
    const QStringList pages = ShellPrintFromFileView(aMaster, offered, pdf);
    EXPECT_FALSE(pages.isEmpty()) << "nothing printed of " << offered.join(QLatin1Char(',')).toStdString();
    if (const QString dir = qEnvironmentVariable("ZARQ_PRINT_TEXT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        QFile text(QDir(dir).filePath(aName + QStringLiteral(".txt")));
        if (text.open(QIODevice::WriteOnly | QIODevice::Truncate))
            text.write((QStringLiteral("Reports: ") + offered.join(QLatin1Char(',')) + QLatin1Char('\n') +
                        pages.join(QStringLiteral("\n\f\n")))
                           .toUtf8());
    }
}

struct TWalkHousehold
{
    const char* Name;
    int (*Store)(const QString& aName);
};

const TWalkHousehold WalkHouseholds[] = {{"teacher", &ShellStoreSingleTeacher},
                                         {"federal-couple", &ShellStoreFederalCouple},
                                         {"private-couple", &ShellStorePrivateCouple}};

} // namespace

// Each stored household's Gap Analysis prints every report it offers.
TEST(ReportFieldWalkTest, EveryGapReportPrintsForTheStoredHouseholds)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    for (const TWalkHousehold& household : WalkHouseholds) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const int client = household.Store(QStringLiteral("walk-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name)));
        QStringList errors;
        auto master = WalkMaster(errors, client);
        ASSERT_NE(ShellOpenFromRibbon(*master, "TfrmGapAnalysis"), nullptr);
        PrintEveryOfferedReport(*master, out.path(), QStringLiteral("gap-") + QLatin1String(household.Name));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
        ShellSpin(100);
    }
}

// Every calculator with a report prints every report it offers for the
// stored teacher and for the stored federal couple (Pension Max prints only
// for a person with a beneficiary).
TEST(ReportFieldWalkTest, EveryCalculatorReportPrintsForAStoredClient)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    QTemporaryDir out;
    for (const TWalkHousehold& household : {WalkHouseholds[0], WalkHouseholds[1]}) {
        SCOPED_TRACE(household.Name);
        ShellForgetLogin();
        const int client =
            household.Store(QStringLiteral("walk-calculators-%1/ZARQClientData.FDB").arg(QLatin1String(household.Name)));
        QStringList errors;
        auto master = WalkMaster(errors, client);
        ASSERT_EQ(dmMaster().ClientID(), client);
        for (const TCalculateFormClassInfo* c : CalcFormClassList().List()) {
            QAction* button = master->Action(QStringLiteral("calc_") + c->ClassName);
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            // Walked above on each household.
            if (c->ClassName == QLatin1String("TfrmGapAnalysis"))
                continue;
            // Their results need a case typed in first; the database tool has no report.
            if (c->ClassName == QLatin1String("TfrmCalcNTierAnnuity") || c->ClassName == QLatin1String("TfrmChildBatchPaycheck") ||
                c->ClassName == QLatin1String("TfrmChildMEA") || c->ClassName == QLatin1String("TfrmChildDataBase"))
                continue;
            SCOPED_TRACE(c->ClassName.toStdString());
            TCalculateForm* window = ShellOpenFromRibbon(*master, c->ClassName.toLatin1().constData());
            ASSERT_NE(window, nullptr);
            // Pension Max and the debt calculator print what their results tab shows.
            if (auto* pmax = qobject_cast<TfrmPensionMaxCalc*>(window))
                pmax->pgctrlPMax->setCurrentWidget(pmax->tsCalcs);
            else if (auto* debt = qobject_cast<TfrmDebtMinimizer*>(window))
                debt->tabMain->setCurrentIndex(1);
            ShellSpin(100);
            PrintEveryOfferedReport(*master, out.path(), QLatin1String(household.Name) + QLatin1Char('-') + c->ClassName);
            master->Action(QStringLiteral("dxbbCloseAll"))->trigger();
            ShellSpin(100);
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}
