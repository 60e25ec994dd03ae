#pragma once

// "Ribbon": the order and visibility of the calculator buttons, a few
// display settings of the main window and the most-recent-client list.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TMRUClientsSetup;
class TRibbonBarSetup;
class TSystemSetup;

class TfrmSetupRibbonBar : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupRibbonBar(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupRibbonBar"); }
    static QString ClassCalculatorName() { return QStringLiteral("Ribbon"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    // Moves the row at aCurrPos to aNewPos and focuses it there.
    void MoveRecord(int aCurrPos, int aNewPos);
    void ResetOrder();

    enum { colClassName = 0, colVisible = 1, colProgram = 2 };
    QTableWidget* tbvwPrograms;
    QCheckBox* lcbUseCustomOrder;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;
    QPushButton* btnResetOrder;
    QSpinBox* seLargeIconCount;
    QCheckBox* lcbShowStatusBar;
    QCheckBox* lcbShowQuickAccessToolbar;
    QCheckBox* lcbShowMRU;
    QSpinBox* seMRUCount;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FillGrid(const QStringList& aClassNames);
    void UpdateControls();

    TSystemSetup& FConfig;
    TRibbonBarSetup& FSetupRibbonBar;
    TMRUClientsSetup& FMRUSetup;
    int FLoading = 0;
    int FDragRecord = -1;
};
