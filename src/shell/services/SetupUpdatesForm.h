#pragma once

// "Updates": whether and how often the program looks for a new release, and
// the states whose release notices the adviser follows.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TSetupUpdates;

class TfrmSetupUpdates : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupUpdates(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupUpdates"); }
    static QString ClassCalculatorName() { return QStringLiteral("Updates"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls();

    QCheckBox* ActiveCheck() const { return FActive; }
    QComboBox* FrequencyCombo() const { return FFrequency; }
    // One item per state (and Washington DC), its data the state ID.
    QListWidget* StatesList() const { return FStates; }
    QPushButton* SelectAllButton() const { return FSelectAll; }
    QPushButton* SelectNoneButton() const { return FSelectNone; }
    QPushButton* InvertButton() const { return FInvert; }
    QLabel* SelectedStatesLabel() const { return FSelected; }

private:
    enum TSetupUpdatesChange { ucAll, ucNone, ucInvert };
    void ChangeAll(TSetupUpdatesChange aChange);

    TSetupUpdates& FSetupUpdates;
    QCheckBox* FActive;
    QComboBox* FFrequency;
    QListWidget* FStates;
    QPushButton* FSelectAll;
    QPushButton* FSelectNone;
    QPushButton* FInvert;
    QLabel* FSelected;
};
