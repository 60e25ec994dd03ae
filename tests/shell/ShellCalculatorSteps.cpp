#include "ShellCalculatorSteps.h"

#include "../platform/report/ReportTestSupport.h"

#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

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

TCalculateForm* ShellOpenFromRibbon(TfrmMaster& aMaster, const char* aClassName)
{
    QAction* open = aMaster.Action(QStringLiteral("calc_") + QString::fromLatin1(aClassName));
    if (!open || !open->isEnabled())
        return nullptr;
    open->trigger();
    const std::vector<TCalculateForm*> windows = aMaster.CalculatorList(false);
    return windows.size() == 1 ? windows.front() : nullptr;
}

QString ShellPrintToPdf(TfrmMaster& aMaster, const char* aID, const QString& aPdf)
{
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
    if (!print)
        return {};
    auto* node = print->FindNodeByReportID(QString::fromLatin1(aID));
    if (!node)
        return {};
    if (!print->IsNodeSelected(node))
        print->ClickRow(node);
    print->Prompts.SavePDFFileName = [aPdf](const QString&, const QString&) { return aPdf; };
    print->Prompts.OpenPath = [](const QString&) {};
    print->UpdateSelectedOutput(trooPDF);
    if (shown && print->PrintButton()->isVisible() && print->PrintButton()->isEnabled())
        QTest::mouseClick(print->PrintButton(), Qt::LeftButton);
    else
        print->btnPrintClick();
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(aPdf, QDir(shots).filePath(QFileInfo(aPdf).fileName()));
    QStringList texts;
    if (print->HasArchive())
        for (const TArchivePage& page : print->Archive().Pages)
            texts << page.Texts();
    aMaster.ShowBackstage(false);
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
    for (const QString& id : aIDs) {
        QTreeWidgetItem* node = print->FindNodeByReportID(id);
        if (!node) {
            ADD_FAILURE() << "report " << id.toStdString() << " is not offered";
            return {};
        }
        if (!print->IsNodeSelected(node))
            print->ClickRow(node);
    }
    print->Prompts.SavePDFFileName = [aPdf](const QString&, const QString&) { return aPdf; };
    print->Prompts.OpenPath = [](const QString&) {};
    print->UpdateSelectedOutput(trooPDF);
    QFile::remove(aPdf);
    QPushButton* button = print->PrintButton();
    if (!button || !button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "the print window's Print button cannot be clicked";
        return {};
    }
    QTest::mouseClick(button, Qt::LeftButton);
    ShellSpin(50);
    if (!QFileInfo::exists(aPdf))
        return {};
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        const QString copy = QDir(shots).filePath(QFileInfo(aPdf).fileName());
        QFile::remove(copy);
        QFile::copy(aPdf, copy);
    }
    return ReportTestSupport::PdfPageTexts(aPdf);
}
