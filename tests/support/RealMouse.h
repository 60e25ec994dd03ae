#pragma once

// The X server's own pointer and keyboard, driven with xdotool under Xvfb,
// as an adviser's mouse drives the program. Each step waits until the
// program has seen the one before (the pointer where it was sent, a press,
// a drag begun, a drop), so a loaded machine slows the walk and never
// changes it. No step waits a fixed time, but for the pause a hand makes
// between two presses not meant as a double click.

#include <QPoint>
#include <QString>

class QWidget;

namespace RealMouse {

// On an X display with xdotool at hand.
bool Available();
// The run asked for the real pointer (ZARQ_X_DISPLAY_TEST is set): a missing
// display then fails the test instead of skipping it.
bool Required();
// Why a real-mouse test cannot run here (empty when it can).
QString Missing();

// Shows aWindow, raised, and waits until it is exposed, active and placed
// where the X server has it; false when it does not come within the time.
bool ShowActive(QWidget& aWindow);
// Waits until aWindow is exposed and active (a dialog the program showed).
bool WaitActive(QWidget& aWindow);

// A press at aFrom of aSource, a move past the drag distance and on in
// steps to aTo of aTarget, and the release there once aTarget took the
// drag's move; false, with the step that did not come in aWhy, otherwise.
bool Drag(QWidget* aSource, QPoint aFrom, QWidget* aTarget, QPoint aTo, QString* aWhy = nullptr);
// A left click at aAt of aWidget: true once the release reached it.
bool Click(QWidget* aWidget, QPoint aAt, QString* aWhy = nullptr);
// A key by its X name ("F2", "Return"): true once the program saw it released.
bool Key(const char* aKey, QString* aWhy = nullptr);

} // namespace RealMouse
