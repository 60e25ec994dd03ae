#pragma once

// The configuration panel beside the retirement budget grid: the focused
// item's owner, occurrence, reduction on the first death, its own
// cost-of-living rates, frequency and schedule, a one-time moment, a custom
// start and end, and its note. The panel is only a view: the page reads it
// into an item and writes that item's options into the focused row.

#include "foundation/settings/PensionBudgetConfig.h"
#include "foundation/types/DateTime.h"
#include "model/needs/NeedsTypes.h"

#include <QString>
#include <QWidget>

#include <array>
#include <set>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TRetireBudgetItem;

class TBudgetOptionsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TBudgetOptionsPanel(QWidget* aParent);

    // Fills the controls without reporting a click.
    void ShowItem(const TRetireBudgetItem& aItem);
    // The item the controls describe; without a spouse the owner is Both and the item occurs while alive.
    void ReadItem(TRetireBudgetItem& aItem, bool aHasSpouse) const;

    struct TState
    {
        bool Focused = false;
        bool HasSpouse = false;
        TRetireBudgetStartEndMethod Method = rbsemAge;
        TBudgetNoteVisible NoteOption = bnvWithContent;
        QString Caption;
    };
    // Shows and hides the panel's parts by their rules.
    void UpdateControls(const TState& aState);
    // Whether the rules show the part named (a group, or an editor by its object name), whatever is on screen.
    bool Shown(const QString& aName) const { return FShown.count(aName) > 0; }

    TRetireBudgetOwner Owner() const;
    int Frequency() const;
    QComboBox* OwnerCombo() const { return FOwner; }
    QComboBox* OccursCombo() const { return FOccurs; }
    QComboBox* FrequencyCombo() const { return FFreq; }
    QCheckBox* CustomCOLA() const { return FCustomCOLA; }
    QCheckBox* CustomStart() const { return FCustomStart; }
    QCheckBox* CustomEnd() const { return FCustomEnd; }
    QCheckBox* MonthBox(int aMonth) const { return FMonths[std::size_t(aMonth)]; }
    QDoubleSpinBox* StartAge() const { return FStartAge; }
    QDoubleSpinBox* EndAge() const { return FEndAge; }
    QDoubleSpinBox* EventAge() const { return FEventAge; }
    QDoubleSpinBox* Reduction() const { return FReduction; }
    QDateEdit* StartDate() const { return FStartDate; }
    QDateEdit* EndDate() const { return FEndDate; }
    QDateEdit* EventDate() const { return FEventDate; }
    QPlainTextEdit* Note() const { return FNote; }
    QGroupBox* OptionsGroup() const { return FOptions; }
    QGroupBox* NoteGroup() const { return FNoteGroup; }

signals:
    // One of the check boxes or combos was clicked by the user.
    void Clicked(QObject* aControl);
    // An age, date, rate or reduction editor was left after a change.
    void EditorExited(QObject* aControl);

private:
    void Show(QWidget* aWidget, bool aShown);
    QComboBox* Combo(const char* aName, const QStringList& aTexts);
    QDoubleSpinBox* Number(const char* aName, double aMax, int aDecimals, const QString& aSuffix);
    QDateEdit* Date(const char* aName);
    void WatchExit(QWidget* aEditor);

    QGroupBox* FOptions = nullptr;
    QGroupBox* FNoteGroup = nullptr;
    QComboBox* FOwner = nullptr;
    QComboBox* FOccurs = nullptr;
    QDoubleSpinBox* FReduction = nullptr;
    QCheckBox* FCustomCOLA = nullptr;
    QDoubleSpinBox* FPreRetireCOLA = nullptr;
    QDoubleSpinBox* FRetireCOLA = nullptr;
    QComboBox* FFreq = nullptr;
    std::array<QComboBox*, 3> FSchedules{};
    QComboBox* FAnnual = nullptr;
    QGroupBox* FMonthsGroup = nullptr;
    std::array<QCheckBox*, 12> FMonths{};
    QDoubleSpinBox* FEventAge = nullptr;
    QDateEdit* FEventDate = nullptr;
    QGroupBox* FStartEnd = nullptr;
    QCheckBox* FCustomStart = nullptr;
    QDoubleSpinBox* FStartAge = nullptr;
    QDateEdit* FStartDate = nullptr;
    QCheckBox* FCustomEnd = nullptr;
    QDoubleSpinBox* FEndAge = nullptr;
    QDateEdit* FEndDate = nullptr;
    QPlainTextEdit* FNote = nullptr;
    QPushButton* FClearNote = nullptr;
    std::set<QString> FShown;
};
