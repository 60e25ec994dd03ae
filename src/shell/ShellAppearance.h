#pragma once

// The skin of the program: the adviser's choice (kept in the "Appearance"
// settings) applied to the whole application as a palette and style sheet,
// and the skin buttons of the ribbon's "Appearance" tab.

#include <QString>

#include <functional>

class QMdiArea;
class TZARQRibbon;
class QActionGroup;

namespace ShellAppearance {

// Applies the stored skin (none with "/NoSkin") and recolours the shared
// styles and the open calculator windows.
void ApplyUISettings(QMdiArea* aMdiArea = nullptr);
// Stores a chosen skin and applies it; false when it is the skin in use
// (any letter case) or not an installed one.
bool ChooseSkin(const QString& aSkinName, QMdiArea* aMdiArea = nullptr);
// The "Skins" group of the "Appearance" tab: one checkable button a skin,
// the stored one checked; disabled with "/NoSkin".
QActionGroup* AddSkinGroup(TZARQRibbon& aRibbon, std::function<QMdiArea*()> aMdiArea = {});

} // namespace ShellAppearance
