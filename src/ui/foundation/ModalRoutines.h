#pragma once

// Modal windows over a dimmed cover of the main window, and the confirmation
// box with "do not ask again".

#include <QMessageBox>

class QApplication;
#include <QWidget>
#include <memory>

class QDialog;

// The dimmed cover laid over the main window's contents while a modal dialog
// is open: a child widget painted in translucent black above the other
// children, so that it dims on every desktop, with or without a compositor.
class TfrmModalBackground : public QWidget
{
    Q_OBJECT
public:
    // Covers the window of aMainWindow exactly (nothing when null).
    explicit TfrmModalBackground(QWidget* aMainWindow);
    // 140 of 255 dims; 0 leaves the cover fully transparent.
    void SetAlphaBlendValue(int aValue);
    int AlphaBlendValue() const { return FAlphaBlendValue; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void CoverMainWindow();
    int FAlphaBlendValue = 140;
};

// The main window that modal covers lie over; the shell sets it. Until then
// the active window.
void SetModalBackgroundHost(QWidget* aMainWindow);
QWidget* ModalBackgroundHost();

// Shows aForm modally over the cover, following the "System" settings
// DimBackgroundForModals and SetPopupMode.
int ShowModalWithBackground(QDialog& aForm);

// The confirmation box: "Do &not show this again." with one button, "Do &not
// ask this again." with more.
std::unique_ptr<QMessageBox> CreateDontShowAgainBox(const QString& aMsg, const QString& aCaption,
    QMessageBox::StandardButtons aButtons, QWidget* aParent = nullptr);
// aAskAgain: the check box was left unticked.
QMessageBox::StandardButton MessageDlgDontShowAgain(const QString& aMsg, const QString& aCaption, bool& aAskAgain,
    QMessageBox::StandardButtons aButtons);
int CountMsgDlgButtons(QMessageBox::StandardButtons aButtons);

// Every message box and dialog of the program is shown at least as wide as
// its title needs in a title bar beside the window's buttons, so a short
// message or a small dialog under the program's name ("The Zarq Planning
// Suite") never shows it cut.
void KeepDialogTitlesWhole(QApplication& aApp);
// The width a window needs for aTitle in its title bar.
int TitleBarWidthFor(const QWidget& aWindow, const QString& aTitle);

// Down arrow or Enter: money editors move on.
bool IsDownOrEnterKey(int aKey);
bool IsShiftDown();
