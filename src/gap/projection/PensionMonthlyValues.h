#pragma once

// The monthly values window: the projection as a banded grid of years,
// yearly monthly averages or months, one band per source of income, with
// its options and export layouts, which the Retirement Years page takes into
// its side panels.

#include "gap/projection/PensionMonthlyValuesClass.h"
#include "gap/projection/PensionMonthlyValuesPrintDM.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

class TMonthlyValueDataSource;
class TPensionConfig;
class TRetireCalcs;

class TfrmPensionMonthlyValues : public QWidget
{
    Q_OBJECT
public:
    TfrmPensionMonthlyValues(QWidget* aOwner, TRetireCalcs& aRetireCalcs);
    ~TfrmPensionMonthlyValues() override;
    static QString ClassName() { return QStringLiteral("TfrmPensionMonthlyValues"); }

    void SetDisplayActive(bool aValue);
    bool DisplayActive() const { return FDisplayActive; }
    // The analysis changed: redraws now when shown, else when next shown.
    void DataChanged();
    void UpdateDisplay();
    void UpdateGridValues();
    // True when the columns the analysis needs now differ from those built.
    bool GetRecreateColumns() const;
    void UpdateMonthlyIncomeGrid();
    void UpdateVisibleColumns();

    TRetireGridDisplayValues DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(TRetireGridDisplayValues aValue);
    // 0 income and balances, 1 income, 2 balances.
    int ColumnMode() const;
    TRetireIncomeTaxType IncomeTaxType() const;
    bool Dirty() const { return FDirty; }
    int ColumnRebuilds() const { return FColumnRebuilds; }

    // The footer text of the column under "Annual Monthly Averages": the
    // whole projection's monthly average, not the sum of the yearly rows.
    QString FooterText(int aColumn) const;
    // That average as a number; invalid for other displays and columns that keep their sum.
    QVariant AverageFooterValue(int aColumn) const;
    // Writes the shown columns; the format follows the extension.
    void ExportGrid(const QString& aFileName) const;

    // Printing: whether report 1364 or 1467 is selected (false without a
    // callback), and the two reports' columns and titles.
    static bool GetNeededForReport(const TZARQReportInfoProc& aGetReportInfo);
    void PreparePrint(const TZARQReportInfoProc& aGetReportInfo);
    TdmPensionMonthlyValuesPrint& PrintData() { return FdmPensionMonthlyValues; }
    // The export's detail tab: 0 none, 1 budget, 2 tax brackets, 3 account taxation.
    int DetailChoice() const;
    void SetDetailChoice(int aValue);
    // 0 nothing, 1 open the file, 2 open its folder.
    int AfterExportAction() const;
    // Exports to aFileName, then runs the after-export action and stores it;
    // false (with the reason) when no file was written.
    bool ExportGridTo(const QString& aFileName, QString* aError = nullptr);
    // The shown columns as tab-separated lines, band captions first.
    QString ClipboardText() const;

    // Which detail tabs a master row offers: all of them on screen, only the
    // chosen export detail while exporting.
    void UpdateDetailLevels(bool aExporting);
    // The detail tabs of a master row; none when no tab has records.
    QList<TGridDetail> DetailTabs(int aMasterRow) const;
    QStringList DetailCaptions(int aMasterRow) const;
    // Folds every master row, so only rows with detail data keep an expand button.
    void ExpandCollapseDetails();
    void ExpandAll();
    void CollapseAll();
    // Whether the grid's "Expand All"/"Collapse All" menu is offered.
    bool DetailMenuAttached() const { return FDetailMenu; }
    QRadioButton* DetailRadio(int aChoice) const;

    TBandedGridView* Grid() const { return FGrid; }
    TMonthlyValueDataSource* DataSource() const { return FDataSource.get(); }
    TRetireGridBaseColumns& Columns() { return FGridColumns; }
    // The bands "Income Needed" and "Incomes", -1 before the first build.
    int IncomeNeededBand() const { return FbndIncomeNeeded; }
    int IncomesBand() const { return FbndIncomeSource; }
    QWidget* lctrlConfig() const { return FConfig; }
    QWidget* lctrlExport() const { return FExport; }
    QWidget* lctrlDebug() const { return FDebug; }
    QRadioButton* DisplayRadio(TRetireGridDisplayValues aValue) const;
    QRadioButton* ColumnRadio(int aMode) const;
    QRadioButton* PreTaxRadio() const { return FrbPreTax; }
    QCheckBox* ShowFooterRow() const { return FchkShowFooter; }
    QCheckBox* IncludeExcessIncome() const { return FchkIncludeExcess; }

    // The options of the row headers, the need, the footer and the cash flows.
    QCheckBox* ShowYearColumn() const { return FchkShowYear; }
    QCheckBox* ShowDateColumn() const { return FchkShowDate; }
    QRadioButton* AgeRadio(TRetireYearsGridRowHeaderAgeConfig aValue) const;
    QCheckBox* ShowIncomeNeedInOneColumn() const { return FchkNeedOneColumn; }
    QComboBox* SpecialExpenses() const { return FcbSpecialExpenses; }
    QComboBox* FooterFont() const { return FcbFooterFont; }
    QSpinBox* FooterFontOffset() const { return FspnFooterOffset; }
    QCheckBox* FooterFontBold() const { return FchkFooterBold; }
    QCheckBox* SeparateFixedFlexColumns() const { return FchkSeparateFixedFlex; }
    QRadioButton* CashFlowRadio(TGridActIncomeType aValue) const;
    QCheckBox* IgnoredIncomeColumn() const { return FchkIgnoredIncome; }
    QCheckBox* ShowSideFundDeposits() const { return FchkSideFundDeposits; }
    QWidget* IncomeAllocationGroup() const { return FIncomeAllocGroup; }
    QWidget* CashFlowGroup() const { return FCashFlowGroup; }
    // gaitIncomeAndTx unless the tax-wise pass runs, then the chosen one.
    TGridActIncomeType CashFlowType() const;
    // The footer's font: the grid's, or with the offset and bold setting when aDifferent.
    void ApplyFooterFont(bool aDifferent);
    // The options take the values of the shared settings.
    void LoadConfigOptions();
    // The special-expense choices that fit the need columns.
    void UpdateSpecialExpenseItems();
    // Whether the projection's bucket accounts get a band of their own.
    bool BucketStrategyApplies() const;
    // The column index of the grid's first column of that kind, -1 when none.
    int ColumnOf(const QString& aKind, int aID = 0) const;

private:
    struct TExpected
    {
        QString Kind;
        const void* Act;
        int ID = 0;
    };
    std::vector<TExpected> ExpectedColumns() const;
    std::vector<const TRetireAccount*> GridAccounts() const;
    // The group band an account's columns sit in, under "Incomes".
    struct TActBandGroup
    {
        QString Key;
        QString Caption;
        int Rank;
        bool OwnBand;
    };
    static TActBandGroup ActBandGroup(const TRetireAccount* aAct);
    void UpdateBandCaptions();
    // Whether the account paid anything in the projection's months.
    bool ActHasIncome(const TRetireAccount* aAct) const;
    TRetireValuesTimePeriods& Table() const;
    void RowHeaderChanged();
    bool HasSpecialExpenses() const;
    std::vector<int> SpecialExpenseIDs() const;
    bool IgnoredIncomeApplies() const;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    // Lets go of the rows and the columns: the view reads nothing until the next build.
    void ReleaseColumns();
    void BuildOptions();
    void LoadSettings();
    void SaveSettings() const;
    void BuildExport();
    void AddReportColumns(bool aDetail, bool aSummary, TRetireIncomeTaxType aTaxType, bool aIncludeExcess);
    int AddColumn(std::unique_ptr<TRetireGridValueBase> aColumn, const QString& aCaption, int aBand, bool aFooter);

    TRetireCalcs& FRetireCalcs;
    TPensionConfig& FPensionConfig;
    TRetireGridDisplayValues FDisplayValues = rgdvMonthlyAvgs;
    TRetireGridBaseColumns FGridColumns;
    std::unique_ptr<TMonthlyValueDataSource> FDataSource;
    std::vector<TExpected> FBuilt;
    std::vector<int> FFooterColumns;
    std::vector<int> FHiddenClms;
    int FTotalIncomeClm = -1;
    bool FDisplayActive = false;
    bool FDirty = true;
    // Hidden by its page or tab: nothing is built until it shows again.
    bool FOffScreen = false;
    int FLoading = 0;
    int FColumnRebuilds = 0;

    TBandedGridView* FGrid;
    QWidget* FConfig;
    QWidget* FExport;
    QWidget* FDebug;
    QButtonGroup* FDisplayGroup;
    QButtonGroup* FColumnGroup;
    QRadioButton* FrbAfterTax;
    QRadioButton* FrbPreTax;
    QCheckBox* FchkShowFooter;
    QCheckBox* FchkIncludeExcess;
    QCheckBox* FchkTotalIncome;
    QCheckBox* FchkPercentTaxed;
    QCheckBox* FchkShowPennies;
    QWidget* FWarning;
    QButtonGroup* FDetailGroup = nullptr;
    QComboBox* FcbAfterExport = nullptr;
    TdmPensionMonthlyValuesPrint FdmPensionMonthlyValues;
    // The columns the printed reports read; they follow the grid's.
    TRetireGridBaseColumns FPrintColumns;
    std::unique_ptr<TMonthlyValueDataSource> FPrintSource;
    QWidget* FIncomeTypeGroup;
    QWidget* FDetailOptions = nullptr;
    QCheckBox* FchkShowYear = nullptr;
    QCheckBox* FchkShowDate = nullptr;
    QButtonGroup* FAgeGroup = nullptr;
    QCheckBox* FchkNeedOneColumn = nullptr;
    QComboBox* FcbSpecialExpenses = nullptr;
    QWidget* FSpecialExpensesRow = nullptr;
    QComboBox* FcbFooterFont = nullptr;
    QSpinBox* FspnFooterOffset = nullptr;
    QCheckBox* FchkFooterBold = nullptr;
    QWidget* FIncomeAllocGroup = nullptr;
    QCheckBox* FchkSeparateFixedFlex = nullptr;
    QWidget* FCashFlowGroup = nullptr;
    QButtonGroup* FCashFlowButtons = nullptr;
    QCheckBox* FchkIgnoredIncome = nullptr;
    QCheckBox* FchkSideFundDeposits = nullptr;
    int FIgnoredIncomeClm = -1;
    std::map<QString, int> FBandKeys;
    int FbndIncomeNeeded = -1;
    int FbndIncomeSource = -1;
    // The detail tabs offered now.
    bool FShowBudgetTab = false;
    bool FShowActTaxesTab = false;
    bool FShowTaxBracketsTab = false;
    bool FShowDebugTaxBracketsTab = false;
    bool FShowTransfersTab = false;
    bool FExporting = false;
    bool FDetailMenu = false;
};
