#pragma once

// The cash-balance analysis as the adviser reads it: the plan's analysis
// prompts to choose from, the analysis's notes, the month (or year) rows of
// the income lost and the cash balances, the survivor options with and
// without the cash withdrawal, and the footnotes; or the reason there is no
// analysis. Embedded in the "DB Cash Balance Analysis" page.

#include "foundation/routines/ZQTypes.h"
#include "gap/pension/DBPlanCashAnalysisDM.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;
class TBandedGridView;
class QTableWidget;
class QVBoxLayout;
class TRetireCalcs;

// The cash-flow grid's rows, read from a row list the analysis owns.
class TDBAnalysisGridDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ColumnCount = 11;
    using QAbstractTableModel::QAbstractTableModel;

    const TDBPlanAnalysisIncomes* Data() const { return FData; }
    // A different list tells the grid that everything changed.
    void SetData(const TDBPlanAnalysisIncomes* aData);
    // Tells the grid the list's rows changed.
    void DataChanged();
    void SetHeaders(const std::array<QString, ColumnCount>& aHeaders);
    // The value of a cell: age, date, incomes, balances; empty outside the list.
    QVariant Value(int aRow, int aColumn) const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TDBPlanAnalysisIncomes* FData = nullptr;
    std::array<QString, ColumnCount> FHeaders;
};

class TfrmDBPlanPromptAnalysis : public QWidget
{
    Q_OBJECT
public:
    TfrmDBPlanPromptAnalysis(QWidget* aOwner, TRetireCalcs& aRC, TDBAnalysisSetup* aConfig = nullptr);
    ~TfrmDBPlanPromptAnalysis() override;

    TClientSpouse ClientSpouse() const { return FClientSpouse; }
    void SetClientSpouse(TClientSpouse aValue);
    bool AllowReport() const { return FdmCalcs->AllowReport(); }
    void UpdateDisplay();
    void PreparePrint() { FdmCalcs->PreparePrint(); }

    TdmDBCashAnalysis& Calcs() const { return *FdmCalcs; }
    TDBAnalysisGridDataSource& GridData() const { return *FcdsGridData; }
    QComboBox* AnalysisCombo() const { return FcomAnalysis; }
    bool AnalysisChoiceShown() const;
    bool AnalysisShown() const;
    QString NoAnalysisText() const;
    TBandedGridView* ValuesGrid() const { return FbvwValues; }
    QTableWidget* OptionsGrid() const { return FbvwSBOptions; }
    QTabWidget* Tables() const { return FlgTables; }
    bool SurvivorTabShown() const;
    // The notes as shown: "•", "1." and so on before a line's text.
    QStringList NoteLines() const;
    QStringList FootnoteLines() const;
    QString ActiveAnalysis(TClientSpouse aCS) const { return FActiveAnalysis[Slot(aCS)]; }

private:
    static std::size_t Slot(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
    void FillPromptList();
    void PlaceNotes();
    void ShowColumns();
    void FillOptions();

    TRetireCalcs& FRC;
    TClientSpouse FClientSpouse = csClient;
    std::array<QString, 2> FActiveAnalysis;
    int FLastPlanID = -1;
    int FLoading = 0;
    bool FTabsLaidOut = false;
    TDBAnalysisSetup* FConfig;
    std::unique_ptr<TdmDBCashAnalysis> FdmCalcs;
    std::unique_ptr<TDBAnalysisGridDataSource> FcdsGridData;

    QWidget* FliAnalysis = nullptr;
    QComboBox* FcomAnalysis = nullptr;
    QWidget* FlgNoAnalysis = nullptr;
    QLabel* FlblNoAnalysis = nullptr;
    QWidget* FlgAnalysis = nullptr;
    QLabel* FlblHeader = nullptr;
    QWidget* FlgNotes = nullptr;
    QVBoxLayout* FNotesLayout = nullptr;
    QWidget* FlgFootnotes = nullptr;
    QVBoxLayout* FFootnotesLayout = nullptr;
    QTabWidget* FlgTables = nullptr;
    QWidget* FSurvivorTab = nullptr;
    TBandedGridView* FbvwValues = nullptr;
    QTableWidget* FbvwSBOptions = nullptr;
};
