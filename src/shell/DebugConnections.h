#pragma once

// The "Debug Connections" ribbon tab: trace logging on or off, its network
// destination and the text of where it goes, and where the client of the
// online services connects. Shown with the "Debug" tab.

#include <functional>

class QWidget;
class TZARQRibbon;

namespace DebugConnections {

// Builds the tab; aAllowed says whether the user may change anything (an
// administrator in debug mode). Answers the tab page.
QWidget* BuildTab(TZARQRibbon& aRibbon, std::function<bool()> aAllowed);
// Shows the logger's state and the service connection in the tab's controls.
void Refresh(QWidget& aTab);

} // namespace DebugConnections
