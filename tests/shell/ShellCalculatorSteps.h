#pragma once

// Steps the shell tests share to walk a calculator as an adviser does: the
// program started on its loaded client, and a report printed to PDF through
// the print window.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDate;
class QWidget;
class TCalculateForm;
class TfrmMaster;

// Types aValue into the number editor aEditor of aWindow (a spin box of
// either kind) and leaves it, as an adviser does; a missing editor fails.
void ShellTypeNumber(QWidget* aWindow, const char* aEditor, double aValue);
// The same for the date editor aEditor.
void ShellTypeDate(QWidget* aWindow, const char* aEditor, const QDate& aDate);
// Runs the event loop for aMs milliseconds, or until aDone answers true.
void ShellSpin(int aMs, const std::function<bool()>& aDone = {});
// A main window not yet shown whose error messages go to aErrors (which must
// outlive the window), every question answered aAnswer, and whose end of the
// program ends nothing.
std::unique_ptr<TfrmMaster> ShellNewMaster(QStringList& aErrors, QMessageBox::StandardButton aAnswer = QMessageBox::Yes);
// The main window shown as the program starts it: logged in and the last
// client loaded, the back-stage view closed. Error messages go to aErrors
// (which must outlive the window) and every question is answered Yes.
std::unique_ptr<TfrmMaster> ShellStartOnLoadedClient(QStringList& aErrors);
// As ShellStartOnLoadedClient, then the stored client aClient loaded when the
// last client was another.
std::unique_ptr<TfrmMaster> ShellStartOnClient(QStringList& aErrors, int aClient);
// Triggers the ribbon button of the calculator class aClassName and answers
// the window it opened: null when the button is missing or disabled, or when
// not exactly one calculator window is open afterwards.
TCalculateForm* ShellOpenFromRibbon(TfrmMaster& aMaster, const char* aClassName);
template <class T>
T* ShellOpenFromRibbon(TfrmMaster& aMaster, const char* aClassName)
{
    return dynamic_cast<T*>(ShellOpenFromRibbon(aMaster, aClassName));
}
// Prints report aID of the active window through the print window to the
// PDF aPdf: on a shown main window from the File view with the mouse, as an
// adviser prints; on a hidden one by the print request a calculator's own
// print command makes. The printed pages' texts, simplified (empty when
// nothing printed).
QString ShellPrintToPdf(TfrmMaster& aMaster, const char* aID, const QString& aPdf);

class TfrmZARQPrint;
// Opens "File" with the mouse and clicks its "Print" tab, as an adviser
// does, on a shown main window: the print window filled for the window that
// was active (null when the tab is disabled or nothing filled it).
TfrmZARQPrint* ShellOpenPrintTab(TfrmMaster& aMaster);
// The reports the print window shows: their ids, or their captions.
QStringList ShellOfferedReports(const TfrmZARQPrint& aPrint, bool aCaptions = false);
// Prints the reports aIDs (none: those the print window chose itself) of the
// active window from the File view to the PDF aPdf, the print button clicked
// with the mouse; the text of each page read back from the file (pdftotext),
// empty when nothing printed.
QStringList ShellPrintFromFileView(TfrmMaster& aMaster, const QStringList& aIDs, const QString& aPdf);

// Hands the next modal dialog of type T the program shows to aWork, from
// inside its modal loop (a queued request may open it later), and rejects it
// afterwards if aWork left it open, so a failed step never leaves a test
// waiting on it.
template <class T>
void ShellOnNextModal(std::function<void(T&)> aWork)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, aWork] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        aWork(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}
