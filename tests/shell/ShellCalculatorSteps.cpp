#include "ShellCalculatorSteps.h"

#include "../platform/report/ReportTestSupport.h"

#include "database/master/dmMaster.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

void ShellTypeNumber(QWidget* aWindow, const char* aEditor, double aValue)
{
    if (auto* d = aWindow->findChild<QDoubleSpinBox*>(QString::fromLatin1(aEditor))) {
        d->setValue(aValue);
        emit d->editingFinished();
    } else if (auto* s = aWindow->findChild<QSpinBox*>(QString::fromLatin1(aEditor))) {
        s->setValue(static_cast<int>(aValue));
        emit s->editingFinished();
    } else {
        ADD_FAILURE() << "no number editor " << aEditor;
    }
}

void ShellTypeDate(QWidget* aWindow, const char* aEditor, const QDate& aDate)
{
    auto* e = aWindow->findChild<QDateEdit*>(QString::fromLatin1(aEditor));
    ASSERT_NE(e, nullptr) << aEditor;
    e->setDate(aDate);
    emit e->editingFinished();
}

void ShellSpin(int aMs, const std::function<bool()>& aDone)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < aMs && !(aDone && aDone()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::unique_ptr<TfrmMaster> ShellNewMaster(QStringList& aErrors, QMessageBox::StandardButton aAnswer)
{
    auto master = std::make_unique<TfrmMaster>();
    master->Prompts.Error = [&aErrors](const QString& aText, const QString&) { aErrors << aText; };
    master->Prompts.Ask = [aAnswer](const QString&, const QString&, QMessageBox::StandardButtons) { return aAnswer; };
    master->Prompts.EndProgram = [](int) {};
    return master;
}

std::unique_ptr<TfrmMaster> ShellStartOnLoadedClient(QStringList& aErrors)
{
    auto master = ShellNewMaster(aErrors);
    master->resize(1400, 900);
    // The start-up continuation logs in and loads the client once the window shows.
    master->show();
    TfrmMaster* m = master.get();
    ShellSpin(5000, [m] { return m->AfterShowDone(); });
    ShellSpin(300);
    master->ShowBackstage(false);
    return master;
}

std::unique_ptr<TfrmMaster> ShellStartOnClient(QStringList& aErrors, int aClient)
{
    auto master = ShellStartOnLoadedClient(aErrors);
    if (dmMaster().ClientID() != aClient) {
        EXPECT_TRUE(master->ConnectAndLogin(true, aClient));
        ShellSpin(200);
        master->ShowBackstage(false);
    }
    return master;
}

QStringList ShellOfferedReports(const TfrmZARQPrint& aPrint, bool aCaptions)
{
    QStringList reports;
    for (QTreeWidgetItem* row : aPrint.AllRows())
        if (aPrint.IsReportRow(row) && !row->isHidden())
            reports << (aCaptions ? row->text(treReportsReportName) : row->data(treReportsReportID, Qt::UserRole).toString());
    return reports;
}

TCalculateForm* ShellOpenFromRibbon(TfrmMaster& aMaster, const char* aClassName)
{
    QAction* open = aMaster.Action(QStringLiteral("calc_") + QString::fromLatin1(aClassName));
    if (!open || !open->isEnabled())
        return nullptr;
    open->trigger();
    const std::vector<TCalculateForm*> windows = aMaster.CalculatorList(false);
    return windows.size() == 1 ? windows.front() : nullptr;
}

namespace {

// Selects the reports aIDs in aPrint and prints them to the PDF aPdf, the
// Print button clicked with the mouse when aMouse (else by its slot); a copy
// of the file goes to ZARQ_SCREENSHOT_DIR. False when a report is not offered
// or the button cannot be clicked.
bool ShellPrintSelected(TfrmZARQPrint& aPrint, const QStringList& aIDs, const QString& aPdf, bool aMouse)
{
    for (const QString& id : aIDs) {
        QTreeWidgetItem* node = aPrint.FindNodeByReportID(id);
        if (!node)
            return false;
        if (!aPrint.IsNodeSelected(node))
            aPrint.ClickRow(node);
    }
    aPrint.Prompts.SavePDFFileName = [aPdf](const QString&, const QString&) { return aPdf; };
    aPrint.Prompts.OpenPath = [](const QString&) {};
    aPrint.UpdateSelectedOutput(trooPDF);
    QFile::remove(aPdf);
    QPushButton* button = aPrint.PrintButton();
    if (aMouse) {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        ShellSpin(50);
    } else {
        aPrint.btnPrintClick();
    }
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty() && QFileInfo::exists(aPdf)) {
        const QString copy = QDir(shots).filePath(QFileInfo(aPdf).fileName());
        QFile::remove(copy);
        QFile::copy(aPdf, copy);
    }
    return true;
}

} // namespace

QString ShellPrintToPdf(TfrmMaster& aMaster, const char* aID, const QString& aPdf)
{
    const auto close = qScopeGuard([&aMaster] { aMaster.ShowBackstage(false); });
    const bool shown = aMaster.isVisible();
    TfrmZARQPrint* print = nullptr;
    if (shown) {
        print = ShellOpenPrintTab(aMaster);
    } else {
        // A new window becomes the active printable only once its activation events have run.
        ShellSpin(300);
        aMaster.Print()->RequestPrint();
        print = aMaster.Print()->PrintWindow();
    }
    if (!print || !ShellPrintSelected(*print, {QString::fromLatin1(aID)}, aPdf, shown))
        return {};
    QStringList texts;
    if (print->HasArchive())
        for (const TArchivePage& page : print->Archive().Pages)
            texts << page.Texts();
    return texts.join(QLatin1Char('\n')).simplified();
}

TfrmZARQPrint* ShellOpenPrintTab(TfrmMaster& aMaster)
{
    ShellSpin(300);
    QToolButton* file = aMaster.FileButton();
    if (!file || !file->isVisible() || !file->isEnabled()) {
        ADD_FAILURE() << "no File button to click";
        return nullptr;
    }
    QTest::mouseClick(file, Qt::LeftButton);
    ShellSpin(50);
    if (!aMaster.BackstageVisible())
        return nullptr;
    QListWidget* tabs = aMaster.Backstage()->Tabs();
    QListWidgetItem* tab = tabs->item(aMaster.Print()->PrintTab());
    if (!tab || !tab->flags().testFlag(Qt::ItemIsEnabled))
        return nullptr;
    tabs->scrollToItem(tab);
    QTest::mouseClick(tabs->viewport(), Qt::LeftButton, {}, tabs->visualItemRect(tab).center());
    ShellSpin(50);
    TfrmZARQPrint* print = aMaster.Print()->PrintWindow();
    const bool shown = print && aMaster.Backstage()->CurrentPage() == aMaster.Print()->PrintTab();
    return shown && print->Reports().Count() > 0 ? print : nullptr;
}

QStringList ShellPrintFromFileView(TfrmMaster& aMaster, const QStringList& aIDs, const QString& aPdf)
{
    const auto close = qScopeGuard([&aMaster] { aMaster.ShowBackstage(false); });
    TfrmZARQPrint* print = ShellOpenPrintTab(aMaster);
    if (!print)
        return {};
    if (!ShellPrintSelected(*print, aIDs, aPdf, true)) {
        ADD_FAILURE() << "a report is not offered, or the Print button cannot be clicked";
        return {};
    }
    return QFileInfo::exists(aPdf) ? ReportTestSupport::PdfPageTexts(aPdf) : QStringList();
}
