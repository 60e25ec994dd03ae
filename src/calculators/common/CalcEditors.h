#pragma once

// The editors and report pieces the calculator windows build alike.

#include <QString>

#include <initializer_list>
#include <utility>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QSpinBox;
class QVBoxLayout;
class QWidget;
struct TReportPipeline;
enum class TPipelineFieldType;

// Dollars with a "$" and separators; the value is taken when the editor is left.
QDoubleSpinBox* CalcMoneyEditor(QWidget* aParent, const char* aName, double aMax, int aDecimals);
// A number with aDecimals and an optional suffix (" %").
QDoubleSpinBox* CalcNumberEditor(QWidget* aParent, const char* aName, double aMax, int aDecimals,
                                 const QString& aSuffix = {});
QSpinBox* CalcWholeEditor(QWidget* aParent, const char* aName, int aMin, int aMax);
// Dates from aYearsBack years before today to aYearsAhead after: bounds follow
// the clock, never a fixed year.
QDateEdit* CalcDateEditor(QWidget* aParent, const char* aName, int aYearsBack, int aYearsAhead);
QCheckBox* CalcCheckBox(QWidget* aParent, const char* aName, const QString& aText);
// The vertical layout of a calculator window's body, made on first use.
QVBoxLayout* CalcBodyLayout(QWidget* aBody);
// A just-in-time pipeline's declaration.
TReportPipeline CalcPipeline(const char* aName, int aCount,
                             std::initializer_list<std::pair<const char*, TPipelineFieldType>> aFields);
