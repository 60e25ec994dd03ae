#pragma once

// The quick-change tools: small what-if editors docked along the bottom of
// the Gap Analysis result area. Each tool writes its track bars' values
// straight into the running analysis (never into the database) once a bar
// has rested 25 ms, and reports what it changed; the host recalculates and
// redraws. Tools register a class entry; the dock shows a tab per tool that
// applies to the analysis, in sort order, and makes a tool on first showing.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/GapCalcServices.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QSlider;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TRetireCalcs;
class TdmFedPenData;

class TGapQuickToolMenuInfo
{
public:
    QString Caption;
};

class TframeGAQuickChangeBase : public QWidget
{
    Q_OBJECT
public:
    TframeGAQuickChangeBase(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aRetireCalcs);

    // Writes the pending bar values into the analysis and reports them.
    virtual void ApplyChanges() = 0;
    virtual bool ToolVisible() const { return true; }
    virtual int HeightNeeded() const;
    virtual QString GetDisplayCaption() const;
    virtual void Init() {}
    // Loads the bars from the analysis; loading fires no change.
    virtual void UpdateControls() {}
    // The caption and text shown above a bar's thumb while it is dragged;
    // false when the bar shows none.
    virtual bool PositionHint(QSlider* aBar, QString& aCaption, QString& aText) const;

    // Starts the debounce: the change applies once nothing moved for 25 ms.
    void DataChanged();
    bool Updating() const { return FUpdating > 0; }
    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }
    TdmFedPenData* Data() const { return FdmData; }
    int Applications() const { return FApplications; }
    // Milliseconds a bar must rest before its value applies.
    static constexpr int RestMs = 25;

    TGapDataChangedEvent OnDataChanged;
    std::function<void(TframeGAQuickChangeBase* aSender)> OnHeightChanged;

protected:
    void DoDataChanged(TGapQuickChangeDataSet aDataChanged, int aIndex);
    void CheckHeightChanged();
    // A horizontal bar without ticks whose moves, outside loading, record
    // aPending and start the debounce; its hint follows the thumb while dragged.
    QSlider* AddBar(int aMin, int aMax, std::function<void()> aPending);
    // Bars that move by aStep with Ctrl+Right and Ctrl+Left.
    void SetCtrlArrowStep(QSlider* aBar, int aStep);
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    int FUpdating = 0;
    QWidget* FLayoutHost;   // the tool's content; HeightNeeded measures it

private:
    void TimerFired();
    void ShowHint(QSlider* aBar);

    bool FMsgPending = false;
    qint64 FAllowNextChange = 0;
    QTimer* FtmrPostUpdate;
    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FdmData;
    int FApplications = 0;
    std::vector<std::pair<QSlider*, int>> FCtrlSteps;
};

// A bar with its caption centred above it, in a widget named aName.
QWidget* QuickChangeItem(const QString& aName, QLabel*& aCaption, QSlider* aBar, const QString& aText = {});

// A registered tool class: its class-level answers and its constructor.
struct TGAQuickChangeToolClass
{
    QString ClassName;
    std::function<QString(TRetireCalcs& aCalcs)> Header;
    std::function<bool(TRetireCalcs& aCalcs)> IsVisible;
    int SortOrder = 0;
    std::function<TframeGAQuickChangeBase*(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)> Create;

    void GetMenuInfo(TRetireCalcs& aCalcs, TGapQuickToolMenuInfo& aInfo) const
    {
        aInfo.Caption.clear();
        aInfo.Caption = Header ? Header(aCalcs) : QString();
    }
};
using TframeGAQuickChangeBaseClass = const TGAQuickChangeToolClass*;

// Appends the class and keeps the list sorted by SortOrder; a class (by
// name) registered before is refused and false answered.
bool RegstierGAQuickChangeTool(TframeGAQuickChangeBaseClass aClass);
const std::vector<TframeGAQuickChangeBaseClass>& QuickChangeToolClasses();
// Empties the list (tests register their own sets).
void ClearQuickChangeToolClasses();

// The rate bars' scales: a position is value / step rounded; a value is
// position × step, capped at the maximum. Values in percent units.
struct TQuickChangeScale
{
    int Positions;
    double Step;
    double Maximum;
    int Position(double aValue) const;
    double Value(int aPosition) const;
};
inline constexpr TQuickChangeScale RateOfReturnScale{120, 0.1, 12};
inline constexpr TQuickChangeScale AnnuityRateScale{500, 0.1, 50};
inline constexpr TQuickChangeScale PayoutPercentScale{400, 0.25, 100};

// The dock: the result pages above, a tab per visible tool below; a tab
// slides its tool up above the tabs, a second click puts it away.
class TfrmGAQuickToolPage : public QWidget, public IGapQuickToolDock
{
    Q_OBJECT
public:
    TfrmGAQuickToolPage(QWidget* aOwner, TdmFedPenData* aPenData, TRetireCalcs& aRetireCalcs);
    ~TfrmGAQuickToolPage() override;

    QWidget* Widget() override { return this; }
    QWidget* CalcPageParent() override { return FdpnlMain; }
    void UpdateActiveQuickTool() override;
    void UpdateQuickToolList() override;
    // What the queued update runs.
    void RebuildToolPanels();

    // Tabs of the registered classes, in sort order; hidden ones included.
    int PanelCount() const { return int(FPanels.size()); }
    QToolButton* PanelTab(int aIndex) const { return FPanels.at(std::size_t(aIndex)).Tab; }
    TframeGAQuickChangeBaseClass PanelClass(int aIndex) const { return FPanels.at(std::size_t(aIndex)).Class; }
    // Shows the tool of panel aIndex (made on first showing); -1 hides the shown one.
    void ShowPanel(int aIndex);
    int ActivePanel() const { return FActive; }
    TframeGAQuickChangeBase* FindTool(TframeGAQuickChangeBaseClass aClass) const;
    int ToolCount() const { return int(FQuickTools.size()); }

private:
    struct TPanel
    {
        TframeGAQuickChangeBaseClass Class;
        QToolButton* Tab;
    };
    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FPenData;
    QWidget* FdpnlMain;
    QStackedWidget* FToolArea;
    QWidget* FTabBar;
    std::vector<TPanel> FPanels;
    std::vector<std::pair<TframeGAQuickChangeBaseClass, TframeGAQuickChangeBase*>> FQuickTools;
    int FActive = -1;
    bool FRebuildQueued = false;
};
