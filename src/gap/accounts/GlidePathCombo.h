#pragma once

// The glide path choice that the savings page and the side fund frame share:
// the models offered, the combo of the visible ones, and the keys that open
// the glide path settings page from it.

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QWidget;
class TGlidePaths;

// Where the models come from: the program's manager unless a host sets another list.
std::function<const TGlidePaths&()>& GlidePathModelSource();
// The visible models in their order (value: the model's id), the choice kept when it still exists.
void FillGlidePathCombo(QComboBox& aCombo);
// Enter with exactly Alt or exactly Ctrl held.
bool IsEditSetupKey(const QEvent& aEvent);
// A yearly rate beside a glide path choice: 0% to 12% with four decimals.
QDoubleSpinBox* GlidePathRateEdit(QWidget* aParent);
