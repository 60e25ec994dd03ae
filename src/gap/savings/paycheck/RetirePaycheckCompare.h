#pragma once

// The paycheck comparison frame: one column per paycheck (client and spouse
// today, their proposed paychecks or the estimated monthly and retirement
// paychecks), rows from gross income to take-home pay with the withholding
// sections that open and close, editors where the adviser types and labels
// for the results. The figures come from TRetirePaycheckCompareCalc.

#include "gap/savings/paycheck/RetirePaycheckCalc.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class IRetirePaycheckSource;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TMemIniFile;
class TPromptLayoutGroup;
class TTaxYear;
class TfrmCustomGUIPrompts;
class TdmRetirePaycheck;
class TfrmMedicareCosts;

// What a line of the grid shows.
enum TPaycheckLineKind
{
    plkEmployer,
    plkRow,
    plkTaxHeader,
    plkFedDetail,
    plkStateDetail,
    plkStatePrompts,
    plkLocalTax,
    // The headings of the open federal and state details.
    plkFedDetailsHeader,
    plkStateDetailsHeader
};
enum TPaycheckDetail { pdUsePre2020, pdMultiJobs, pdStatus, pdAllow, pdAddAllow, pdAddDeduct, pdAddTax, pdPercent };

class TframeRetirePaychecksCompare : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeRetirePaychecksCompare(QWidget* aOwner, TRetireCalcs& aRetireCalcs, IRetirePaycheckSource& aSource);
    ~TframeRetirePaychecksCompare() override;

    TRetirePaycheckCompareCalc& Calc() { return *FCalc; }
    TdmRetirePaycheck& ReportData() { return *FdmRetirePaycheck; }
    TfrmMedicareCosts& MedicareCosts() { return *FfrmMedicareCosts; }

    void UpdateControls();
    void ConfigChanged();
    TClientSpouse ClientSpouse() const { return FClientSpouse; }
    void SetClientSpouse(TClientSpouse aValue);
    void EmployerFileChanged(int aEmployerID);
    bool ReadyToPrint() const { return FCalc->ReadyToPrint(); }
    void LoadData(const TMemIniFile& aIF);
    void SaveData(TMemIniFile& aIF);
    void PreparePrint();
    void FillEmployerList();

    // The expand actions of the withholding sections.
    void SetExpanded(bool aTaxes, bool aFederal, bool aState, bool aLocal);
    void SetCompareType(TRetirePaycheckCompareType aType);

    std::function<void()> OnDataChanged;
    std::function<void(TClientSpouse aCS, Currency& aCurrent, Currency& aRetire)> OnRequestFEGLICosts;
    std::function<void(QObject* aSender, int aEmployerID)> OnEditEmployer;
    // Tells the user what went wrong (a take-home pay that cannot be reached).
    std::function<void(const QString& aMessage)> OnShowMessage;

    // For the tests and the report: what a cell shows and its editor, if any.
    QString CellText(int aLine, TRetirePayColumnType aColumn) const;
    QWidget* CellEditor(int aLine, TRetirePayColumnType aColumn) const;
    int LineOfRow(TRetirePaycheckRowType aRow) const;
    int LineOfDetail(TPaycheckLineKind aKind, TPaycheckDetail aDetail) const;
    int LineOfLocalTax(int aIndex) const;
    // The heading line of the federal (plkFedDetailsHeader) or state details.
    int LineOfKind(TPaycheckLineKind aKind) const;
    int EmployerLine() const { return 0; }
    bool LineShown(int aLine) const;
    QString LineCaption(int aLine) const;
    QString ColumnHeader(TRetirePayColumnType aColumn) const;
    bool ColumnShown(TRetirePayColumnType aColumn) const;
    QRadioButton* CompareTypeButton(TRetirePaycheckCompareType aType) const { return FCompareType[aType]; }
    QToolButton* MedicareButton() const { return FMedicareButton; }
    // Above the current columns while the estimated monthly column is shown.
    QLabel* CurrentPaychecksHeader() const { return FCurrentHeader; }
    QComboBox* EmployerSelector(int aColumn) const { return FEmployer[static_cast<std::size_t>(aColumn)]; }
    struct TLocalTaxItem
    {
        QString TaxName;
        QCheckBox* Check = nullptr;       // the retirement column only
        QDoubleSpinBox* Editor = nullptr; // a tax that prompts
        QLabel* Caption = nullptr;
        QLabel* Value = nullptr;
    };
    const std::vector<TLocalTaxItem>& LocalTaxItems(int aColumn) const { return FLocalItems.at(static_cast<std::size_t>(aColumn)); }

    // The client's, the spouse's (when shown) and the retirement employer
    // files name one state table (no file, or state taxes hidden: no table).
    bool SameStateTaxTables() const;
    // The caption a column shows beside its state editor; empty when the
    // persons share the caption column.
    QString StateCaption(int aLine, TRetirePayColumnType aColumn) const;
    // The column's (0 client, 1 spouse, 2 retirement) state custom prompts.
    TPromptLayoutGroup* StatePromptsGroup(int aColumn) const { return FStatePromptGroups.at(static_cast<std::size_t>(aColumn)); }
    TfrmCustomGUIPrompts* StatePrompts(int aColumn) const { return FStatePrompts.at(static_cast<std::size_t>(aColumn)); }
    QString StateCustomSectionName(int aColumn);
    void LoadStatePrompts(int aColumn);
    // An edit in a column's prompts: stored in its text, its paycheck recalculated.
    void StatePromptsChanged(QObject* aSender);

protected:
    void AfterCreate() override;

private:
    struct TCell
    {
        QLabel* Label = nullptr;
        QWidget* Editor = nullptr;
        // The state details' own caption in the column.
        QLabel* Caption = nullptr;
    };
    struct TLine
    {
        TPaycheckLineKind Kind = plkRow;
        TRetirePaycheckRowType Row = pitIncome;
        TPaycheckDetail Detail = pdStatus;
        int LocalIndex = -1;
        QLabel* Caption = nullptr;
        QToolButton* Expand = nullptr;
        std::array<TCell, RetirePayColumnCount> Cells{};
        bool Shown = false;
    };

    void BuildLines();
    void AddLine(TLine aLine, const QString& aCaption);
    QWidget* MakeEditor(const TLine& aLine, TRetirePayColumnType aColumn);
    void BindEditor(QWidget* aEditor, int aLine, TRetirePayColumnType aColumn);
    void EditorChanged(int aLine, TRetirePayColumnType aColumn, QWidget* aEditor);
    void DoDataChanged();
    void EmployerSelected(int aColumn);
    void ReloadColumnWithholding(int aColumn);
    void BuildLocalTaxEditors(int aColumn);
    void DisplayLocalTaxes(int aColumn);
    void UpdateFedStatus(int aColumn);
    void UpdateStateStatus(int aColumn);
    void UpdateStatePrompts(int aColumn, const TTaxYear* aYear);
    // The column's paycheck has an employer file that withholds state tax.
    bool StateDetailsShown(int aColumn) const;
    // The column is shown and its state year asks questions of its own.
    bool StatePromptsShown(int aColumn) const;
    // The caption of a state detail for a year (none: the fixed caption).
    static QString StateDetailCaption(TPaycheckDetail aDetail, const TTaxYear* aYear);
    void RefreshLine(int aLine);
    void RefreshEditorValue(QWidget* aEditor, int aLine, TRetirePayColumnType aColumn);
    bool LineVisible(const TLine& aLine) const;
    int ColumnOf(TRetirePayColumnType aColumn) const;
    QString DetailText(const TLine& aLine, TRetirePayColumnType aColumn) const;
    bool DetailHasEditor(const TLine& aLine, TRetirePayColumnType aColumn) const;
    void ShowMedicareCosts();
    void UpdateDollarFormat();

    std::unique_ptr<TRetirePaycheckCompareCalc> FCalc;
    IRetirePaycheckSource& FSource;
    std::unique_ptr<TdmRetirePaycheck> FdmRetirePaycheck;
    TfrmMedicareCosts* FfrmMedicareCosts = nullptr;
    TClientSpouse FClientSpouse = csClient;
    int FLoading = 0;
    bool FLayoutQueued = false;
    std::array<QRadioButton*, 2> FCompareType{};
    std::array<QComboBox*, 3> FEmployer{};
    std::array<QLabel*, RetirePayColumnCount> FHeaders{};
    QLabel* FPersonsHeader[2]{};
    QLabel* FCurrentHeader = nullptr;
    QFrame* FRetireSeparator = nullptr;
    QGridLayout* FGrid = nullptr;
    QToolButton* FMedicareButton = nullptr;
    std::vector<TLine> FLines;
    int FLocalTaxLines = 0;
    int FLocalInsertAt = 0;
    std::array<QToolButton*, 4> FExpandButtons{};
    std::array<bool, 4> FExpanded{};
    // The state table each column's lists were filled for.
    std::array<std::vector<TLocalTaxItem>, 3> FLocalItems;
    std::array<int, 3> FLastStateYear{-1, -1, -1};
    std::array<TPromptLayoutGroup*, 3> FStatePromptGroups{};
    std::array<TfrmCustomGUIPrompts*, 3> FStatePrompts{};
    std::array<int, 3> FLastFedYear{-1, -1, -1};
    std::array<int, 3> FLastFedPre2020{-1, -1, -1};
};
