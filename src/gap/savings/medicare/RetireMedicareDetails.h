#pragma once

// The projected Medicare premiums of client and spouse: an overview of the
// initial, average and total cost of each part and person, and a grid of the
// rows of the chosen display (years, year sums or months) under client,
// spouse and total bands, with retirement totals in its footer.

#include "gap/savings/medicare/RetireMedicareTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QAbstractTableModel>
#include <array>
#include <functional>

class QLabel;
class QTabWidget;
class TBandedGridView;

// The grid's rows: the list shown, not owned; none shows no rows.
class TMedicareValuesDS : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn {
        mcDate, mcYear, mcPartBIncome,
        mcClientA, mcClientB, mcClientC, mcClientD, mcClientTotal,
        mcSpouseA, mcSpouseB, mcSpouseC, mcSpouseD, mcSpouseTotal,
        mcTotal, mcCount
    };
    using QAbstractTableModel::QAbstractTableModel;

    const TRetireMedicareExpenses* Values() const { return FValues; }
    void SetValues(const TRetireMedicareExpenses* aValues, TRetireMedicareDisplayType aType);
    void SetShowPennies(bool aValue) { FShowPennies = aValue; }
    // The money of a person's column (client or spouse), or of the grand total.
    static bool IsPersonColumn(int aColumn, TClientSpouse& aCS, TMedicarePart& aPart);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TRetireMedicareExpenses* FValues = nullptr;
    TRetireMedicareDisplayType FType = rmdtAvgMonthly;
    bool FShowPennies = false;
};

class TframeMedicareDetails : public TZARQBaseFrame
{
    Q_OBJECT
public:
    explicit TframeMedicareDetails(QWidget* aOwner = nullptr);
    ~TframeMedicareDetails() override;

    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    void UpdateDisplay();
    // Redraws the tables in the active skin's colours.
    void SkinChanged();
    // The grid shows no rows until the next refresh.
    void Deactivate();
    // Asks for a file and writes the grid to it; the file name, or empty when cancelled or failed.
    QString ExportGrid();
    void ExportGridTo(const QString& aFileName) const;
    // Test seam: answers the file the export writes (the save dialog by default).
    std::function<QString(QWidget* aParent, const QString& aTitle)> OnChooseExportFile;

    bool ShowPennies() const { return FShowPennies; }
    void SetShowPennies(bool aValue) { FShowPennies = aValue; }
    bool ShowColumnTotals() const { return FShowColumnTotals; }
    void SetShowColumnTotals(bool aValue) { FShowColumnTotals = aValue; }
    bool ShowSpouse() const { return FShowSpouse; }
    void SetShowSpouse(bool aValue) { FShowSpouse = aValue; }
    const TRetireMedicareValues* Values() const { return FValues; }
    void SetValues(const TRetireMedicareValues* aValue);
    TRetireMedicareDisplayType DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(TRetireMedicareDisplayType aValue);

    // What an adviser reads.
    QString OverviewText(TClientSpouse aCS, TMedicarePart aPart, int aColumn) const;
    QString OverviewHeader(TClientSpouse aCS, int aColumn) const;
    bool SpouseOverviewShown() const;
    QString GridCaption() const;
    QString GridNotation() const;
    TBandedGridView& Grid() const { return *FGrid; }
    TMedicareValuesDS& DataSource() const { return *FdsData; }
    QTabWidget* Tabs() const { return FTabs; }

private:
    void BuildOverview(QWidget* aPage);
    void BuildGrid(QWidget* aPage);
    QString Money(Currency aValue) const;
    QString FooterOf(int aColumn) const;

    bool FShowPennies = false;
    bool FShowColumnTotals = false;
    bool FShowSpouse = false;
    int FUpdating = 0;
    TMedicareValuesDS* FdsData = nullptr;
    const TRetireMedicareValues* FValues = nullptr;
    TRetireMedicareDisplayType FDisplayValues = rmdtAvgMonthly;

    QTabWidget* FTabs = nullptr;
    // [person][part A..D, Total][initial, average, total]
    std::array<std::array<std::array<QLabel*, 3>, 5>, 2> FCells{};
    std::array<std::array<QLabel*, 3>, 2> FHeaders{};
    std::array<QLabel*, 2> FPersonHeaders{};
    QWidget* FSpouseGroup = nullptr;
    QLabel* FGridCaption = nullptr;
    QLabel* FGridNotation = nullptr;
    TBandedGridView* FGrid = nullptr;
    int FBandLeft = -1, FBandClient = -1, FBandSpouse = -1, FBandTotal = -1;
};
