#pragma once

// Rules of the calculator buttons the main window builds.

#include "ui/framework/QuickToolClassList.h"

#include <QStringList>
#include <functional>

class TZARQRibbon;

namespace ProgramList {

// A two-letter key tip whose first letter begins no other key tip (letter
// case ignored) is cut to that letter; the others stay as they are.
QStringList ShortenKeyTips(const QStringList& aKeyTips);

// The "Quick Tools" tab: a group per category (letter case ignored), a
// button per registered tool; hidden without tools. aShow opens a tool.
void BuildQuickToolsTab(TZARQRibbon& aRibbon, const std::function<void(TQuickToolClass)>& aShow);

} // namespace ProgramList
