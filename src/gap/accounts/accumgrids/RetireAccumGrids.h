#pragma once

// The accumulation grids of several accounts, one tab each, with the display
// options and the export; and the small stay-on-top window that shows them
// for one account of an editor page.

#include "gap/accounts/accumgrids/RetireAccumGrid.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPensionConfig;
class TRetireCalcs;
class TZARQSidePanel;
class TZARQSidePanels;

class TfrmRetireAccumGrids : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRetireAccumGrids(QWidget* aOwner = nullptr);
    ~TfrmRetireAccumGrids() override;

    void UpdateDisplay(const QList<TRetireAccount*>& aAccounts);
    void ClearAccounts();
    void UpdateActiveGrid();
    int AccountCount() const { return static_cast<int>(FAccumGrids.size()); }
    TframeRetireActAccumulation* Grid(int aIndex) const { return FAccumGrids.at(aIndex); }
    QTabWidget* Tabs() const { return FTabs; }
    QString FootnoteText(int aIndex) const;

    void SetPreRetireValueType(TAccumPreRetireValueType aValue);
    TAccumPreRetireValueType PreRetireValueType() const;
    bool PersistSettings() const { return FPersistSettings; }
    void SetPersistSettings(bool aValue) { FPersistSettings = aValue; }
    void SetGridsActive(bool aValue);
    void SetShowDetailBalances(bool aValue);
    bool WarningShown() const { return FWarningShown; }
    // The export action the options offer (0 to 2).
    TAfterExportFileAction AfterExportAction() const;
    TZARQSidePanels* SidePanels() const { return FSidePanels; }
    TZARQSidePanel* OptionsPanel() const { return FOptionsPanel; }

private:
    void OptionsPanelOpened();
    void OptionsChanged();
    void ApplyOptions(TframeRetireActAccumulation& aGrid) const;

    TPensionConfig& FPensionCfg;
    int FLoading = 0;
    bool FPersistSettings = true;
    bool FGridsActive = false;
    bool FWarningShown = false;
    QList<TframeRetireActAccumulation*> FAccumGrids;
    QList<QLabel*> FFootnotes;
    QTabWidget* FTabs;
    TZARQSidePanels* FSidePanels;
    TZARQSidePanel* FOptionsPanel;
    QWidget* FOptions;
    QRadioButton* FAnnual;
    QRadioButton* FItemized;
    QCheckBox* FShowDetailBalances;
    QCheckBox* FShowDecimals;
    QCheckBox* FShowInterest;
    QLabel* FWarning;
    QComboBox* FAfterExport;
    QPushButton* FExport;
    QPushButton* FCopy;
};

class TfrmActAccumGrid : public QWidget
{
    Q_OBJECT
public:
    TfrmActAccumGrid(QWidget* aOwner, TRetireCalcs& aRetireCalcs);

    void UpdateAct(TRetireAccount* aAct);
    void UpdateActs();
    QList<TRetireAccount*>& Acts() { return FActs; }
    TfrmRetireAccumGrids& Grids() const { return *FframeGrids; }

private:
    TfrmRetireAccumGrids* FframeGrids;
    QList<TRetireAccount*> FActs;
};

// The single-account window of a page, made once and shown with aAct; the
// pointer clears itself when the window closes.
void ShowActAccumGridFor(QWidget* aOwner, TRetireCalcs& aRetireCalcs, QPointer<TfrmActAccumGrid>& aWindow,
                         TRetireAccount* aAct);

