#pragma once

// The Gap Analysis' first result page: the working person's values at
// retirement, with either the defined-benefit body (how the primary benefit
// comes about, the retirement-age options, the federal sections and the
// survivor options grid) or the defined-contribution body (balances and the
// additional savings needed), the plan's notes and the accounts' messages.

#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class TBandedGridView;
class TDBAccount;
class TDBOptionData;
class TPensionAccount;
class TRetirePerson;
class TZARQNumberEdit;

class TfrmPensionOverview : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmPensionOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                        TRetireCalcs& aCalcs);
    ~TfrmPensionOverview() override;

    static QString ClassName() { return QStringLiteral("TfrmPensionOverview"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_Overview"); }

    void UpdateDisplay(TPensionActionState aState) override;
    // The page's body as a screen capture for the report archive.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList) override;
    void LoadData() override;
    void SaveData() override;
    void PreparePrintData() override;
    bool GetDataChanged() const override { return FDataChanged; }

    // What the page shows, by the object name of its labels and groups.
    QString LabelText(const QString& aName) const;
    bool IsShown(const QString& aName) const;
    TDBOptionData* OptionsData() const { return FDBOptionsData.get(); }
    TBandedGridView* OptionsGrid() const { return FOptionsGrid; }
    QComboBox* SavingsPositionBox() const { return FcbSavingsPosition; }
    // The rows the options grid is sized for (3 to 10).
    int OptionGridRows() const { return FGridRows; }
    // The grid's editing rule for a row and item, with customization on or off.
    bool CanEditOptionCell(int aRow, int aItem, bool aCustomize) const;
    // The column choices, kept under "Gap Analysis: Overview".
    void LoadGridSettings();
    void SaveGridSettings();
    // "Tabs" (0) or "Vertical" (1) for the calculation sections.
    int DBDetailsDisplayOption() const { return FDisplayOption; }
    void SetDBDetailsDisplayOption(int aValue);
    // Opens the final average salary window next to the button; the close stores the choice.
    void ShowFASMethod(QWidget* aButton);
    // The choice of the FAS window applied: stored in the person's row and recalculated.
    void FASMethodChosen(TDBAccount& aAccount, bool aChanged);
    // The messages grid's rows: type image name, account, message.
    QStringList MessageRows() const;
    QCheckBox* ColumnCheck(const QString& aName) const;
    // The options grid's width at 96 dots per inch: the adviser's own when sizing is allowed, else 540.
    int GridWidthFor96Dpi() const;
    void ApplyGridWidth();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

public:
    class QSplitter* GridSplitter() const { return FGridSplitter; }
    QCheckBox* CustomizeCheck() const { return FchkCustomize; }
    // The option rows were rebuilt for the current person (queued after a display).
    void RefreshOptionRows();

private:
    QLabel* Lbl(const QString& aName, const QString& aText = {}, bool aBold = false);
    QGroupBox* Group(const QString& aName, const QString& aCaption);
    void BuildHeader(QVBoxLayout* aColumn);
    void BuildDCBody(QVBoxLayout* aColumn);
    void BuildDBBody(QVBoxLayout* aColumn);
    void BuildOptionGrid(QVBoxLayout* aColumn);
    void BuildSettingsPanels();
    void ArrangeSections();
    void UpdateHeader(TRetirePerson& aPerson);
    void UpdateSocialSecurity(TRetirePerson& aPerson);
    void UpdateDCBody(TRetirePerson& aPerson);
    void UpdateDBAct(TRetirePerson& aPerson, TDBAccount& aAct);
    void UpdateRetireAgeOptions(TDBAccount& aAct);
    void UpdateNotes(TRetirePerson& aPerson);
    void UpdateMessages();
    void UpdateColumns();
    void ArrangePanels(TPensionPlanType aType);
    void SetText(const QString& aName, const QString& aText);
    void Show(const QString& aName, bool aValue);
    void PlanDataChanged();
    int MonthsToWait() const;

    bool FDataChanged = false;
    std::unique_ptr<TDBOptionData> FDBOptionsData;
    int FLoading = 0;
    int FDisplayOption = 0;
    int FGridRows = 0;
    TPensionPlanType FPanelsPlanType = pptNone;
    bool FPanelsArranged = false;
    QWidget* FContent = nullptr;
    QWidget* FSections = nullptr;
    QTabWidget* FSectionTabs = nullptr;
    QVBoxLayout* FSectionColumn = nullptr;
    QList<QWidget*> FSectionPages;
    QStringList FSectionCaptions;
    TBandedGridView* FOptionsGrid = nullptr;
    // Each column's stored place in its band, put back once the grid has its columns.
    QList<int> FStoredColumnPositions;
    QTreeWidget* FMessages = nullptr;
    QCheckBox* FchkCustomize = nullptr;
    QCheckBox* FchkFullWidth = nullptr;
    QCheckBox* FchkShowSeparation = nullptr;
    QCheckBox* FchkAllowHSizing = nullptr;
    class QSplitter* FGridSplitter = nullptr;
    int FApplyingGridWidth = 0;
    int FGridSplitterWidth = 0;
    QComboBox* FcbSavingsPosition = nullptr;
    QComboBox* FcbLifeExpect[2] = {nullptr, nullptr};
    QComboBox* FcbSavingsFreq[2] = {nullptr, nullptr};
    QRadioButton* FrbShortName = nullptr;
    QRadioButton* FrbTabs = nullptr;
    QRadioButton* FrbVertical = nullptr;
    QMap<QString, QCheckBox*> FColumnChecks;
    QMap<QString, QWidget*> FNamed;
    QList<TZARQNumberEdit*> FManualFAS;
    QList<QPushButton*> FFASButtons;
    int FSavingsBand = -1;
};

// The plan's calculation notes: one as it is, several numbered "(1) ...", a
// developer's note "[Debug 2] ...".
QString OverviewNotesText(const TPensionAccount& aPension);

void RegisterOverviewPage();
