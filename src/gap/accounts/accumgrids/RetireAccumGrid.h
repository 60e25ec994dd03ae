#pragma once

// The accumulation of one account before retirement: a banded grid of
// periods (annual or itemized rows of the account's pre-retirement values)
// with the transfers of each period under it. A TSP account kept per fund
// gets one tab per fund besides the account's own.

#include "foundation/model/PensionTypes.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QWidget>
#include <memory>
#include <vector>

class QTabWidget;
class TBandedGridView;
class TPreRetireBalance;
class TPreRetireBalances;
class TPreRetireValues;
class TRetireAccount;

#include "foundation/routines/ZQTypes.h"

// The columns of the master grid, in the order the source serves them.
enum TAccumColumn {
    acDate, acLoanPayment, acEEContrib, acERContrib, acContrib, acTotalContrib, acEEBalance, acERBalance,
    acContribBalance, acBalance, acTotalBalance, acRMD, acROR, acEEInterest, acERInterest, acContribInterest,
    acInterest, acColumnCount
};
enum TAccumBand { abNone, abContrib, abInterest, abDistributions, abBalances };

// The master rows: one per period of the chosen list; read on demand.
class TPreRetireValuesDS : public QAbstractTableModel
{
    Q_OBJECT
public:
    TPreRetireValuesDS(const TPreRetireValues* aValues, TAccumPreRetireValueType aType, QObject* aParent = nullptr);

    void SetValues(const TPreRetireValues* aValues);
    const TPreRetireValues* Values() const { return FValues; }
    void SetDisplayValueType(TAccumPreRetireValueType aValue);
    TAccumPreRetireValueType DisplayValueType() const { return FType; }
    void SetGridActive(bool aValue);
    bool GridActive() const { return FGridActive; }
    void SetShowDecimals(bool aValue);
    // A caption that replaces the column's own.
    void SetCaption(int aColumn, const QString& aCaption);
    QString Name;

    const TPreRetireBalances* Rows() const;
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    // The value of a cell: money in dollars, the rate in percent; null outside the rows.
    QVariant Value(int aRow, int aColumn) const;

private:
    const TPreRetireValues* FValues;
    TAccumPreRetireValueType FType;
    bool FGridActive = false;
    bool FShowDecimals = false;
    QMap<int, QString> FCaptions;
};

// The transfers of one master row.
class TPreRetireTransfersDS : public QAbstractTableModel
{
    Q_OBJECT
public:
    TPreRetireTransfersDS(const TPreRetireBalance& aRow, bool aShowDecimals);
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TPreRetireBalance& FRow;
    bool FShowDecimals;
};

class TframeRetireActAccumulation : public QWidget
{
    Q_OBJECT
public:
    explicit TframeRetireActAccumulation(QWidget* aOwner = nullptr);
    ~TframeRetireActAccumulation() override;

    void SetAccount(TRetireAccount* aAccount);
    TRetireAccount* Account() const { return FAct; }
    void SetValueType(TAccumPreRetireValueType aValue);
    TAccumPreRetireValueType ValueType() const { return FValueType; }
    void SetShowDecimals(bool aValue);
    void SetShowDetailBalances(bool aValue);
    void SetShowInterestClms(bool aValue);
    void SetGridActive(bool aValue);
    void UpdateColumns();
    void RefreshGrid();

    // The account's own grid, and the per-fund grids of a TSP account (names, grids).
    TBandedGridView* Grid() const { return FGrids.front().Grid; }
    int GridCount() const { return static_cast<int>(FGrids.size()); }
    TBandedGridView* GridAt(int aIndex) const { return FGrids.at(static_cast<std::size_t>(aIndex)).Grid; }
    QStringList LevelCaptions() const;
    TPreRetireValuesDS& Source(int aIndex = 0) const { return *FGrids.at(static_cast<std::size_t>(aIndex)).Source; }

    // Writes the shown grid to aFileName (XLSX, CSV or HTML by its extension).
    void ExportGridTo(const QString& aFileName) const;
    // Asks for the file, exports and runs the action; false when nothing was written.
    bool ExportGrid(TAfterExportFileAction aFileAction);

private:
    struct TLevel
    {
        QString Caption;
        TBandedGridView* Grid;
        std::unique_ptr<TPreRetireValuesDS> Source;
    };
    TLevel& AddLevel(const QString& aCaption, const TPreRetireValues* aValues);
    void BuildGrid(TLevel& aLevel);
    void UpdateColumns(TLevel& aLevel);
    void ClearLevels();

    TRetireAccount* FAct = nullptr;
    TAccumPreRetireValueType FValueType = aprvtAnnualized;
    bool FShowDecimals = false;
    bool FShowDetailBalances = false;
    bool FShowInterestClms = false;
    bool FGridActive = false;
    QTabWidget* FTabs;
    std::vector<TLevel> FGrids;
};
