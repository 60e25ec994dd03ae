#pragma once

// The skin of the program: the adviser's choice (kept in the "Appearance"
// settings) applied to the whole application as a palette and style sheet,
// the colour palettes a skin offers (accent colours over its palette), and
// the skin buttons of the ribbon's "Appearance" tab.

#include <QString>
#include <QStringList>

#include <functional>

class QMdiArea;
class TZARQRibbon;
class QActionGroup;

namespace ShellAppearance {

// Applies the stored skin and palette (none with "/NoSkin"); only when
// either changed are the shared styles and the open calculator windows
// recoloured. A stored palette the skin lacks becomes "Default".
void ApplyUISettings(QMdiArea* aMdiArea = nullptr);
// Stores a chosen skin and applies it; false when it is the skin in use
// (any letter case) or not an installed one.
bool ChooseSkin(const QString& aSkinName, QMdiArea* aMdiArea = nullptr);
// The colour palettes of a skin, "Default" first.
QStringList SkinPalettes(const QString& aSkinName);
// The palette in use.
QString ActivePalette();
// Stores a chosen palette of the skin in use and applies it; false when the
// skin has no such palette.
bool ChoosePalette(const QString& aPaletteName, QMdiArea* aMdiArea = nullptr);
// The "Skins" group of the "Appearance" tab: one checkable button a skin,
// the stored one checked, and "Color Palette" (shown for a skin with more
// than one palette); disabled with "/NoSkin".
QActionGroup* AddSkinGroup(TZARQRibbon& aRibbon, std::function<QMdiArea*()> aMdiArea = {});

} // namespace ShellAppearance
