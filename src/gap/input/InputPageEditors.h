#pragma once

// The editors the Gap Analysis input pages build alike, named so that tests
// and saved control states find them.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QWidget;

QDoubleSpinBox* GapDoubleEditor(QWidget* aParent, const char* aName, double aMin, double aMax, int aDecimals,
                                const QString& aPrefix = {}, const QString& aSuffix = {});
QSpinBox* GapIntEditor(QWidget* aParent, const char* aName, int aMin, int aMax);
QCheckBox* GapCheckEditor(QWidget* aParent, const char* aName, const QString& aCaption);
QRadioButton* GapRadio(QWidget* aParent, const char* aName, const QString& aCaption);
QGroupBox* GapGroupBox(QWidget* aParent, const char* aName, const QString& aCaption);
// A choice list; each item's data is its stored value.
QComboBox* GapComboEditor(QWidget* aParent, const char* aName,
                          std::initializer_list<std::pair<int, const char*>> aItems = {});
// January to December, stored as 1 to 12.
QComboBox* GapMonthsEditor(QWidget* aParent, const char* aName);
QString GapShortDate(TDateTime aDate);
// An editor's amount as money, to the ten-thousandth.
Currency GapMoney(double aValue);
// Chooses the plan in a plan list; a plan the list leaves out (hidden by the
// plan settings) is still the person's plan and is added. No plan, or one no
// longer stored, leaves nothing chosen.
void GapShowPlanInCombo(QComboBox& aBox, int aPlanID);
