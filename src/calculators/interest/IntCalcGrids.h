#pragma once

#include <QAbstractTableModel>

class TIntCalcClass;
class TIntCalcDeposit;
class TIntCalcDeposits;

enum TIntCalcGridDisplayType { gdtAnnual, gdtIndividual, gdtAllValues };
// Grid columns stretched over the width, or at their own widths from the left.
enum TIntGridColumDisplay { igcdFullWidth, igcdAlignLeft };

// The account grid of the Interest Calculator: the year rows (or the period
// rows) of one account, whose rates and deposits the adviser may overwrite.
// An edit only changes the rows and raises Edited; the window recomputes.
class TAccumDistGridData : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn {
        colNumber,
        colRate,
        colDeposit,
        colAnnualDep,
        colAccumDep,
        colBalance,
        colRate2,
        colDeposit2,
        colAnnualDep2,
        colAccumDep2,
        colBalance2,
        colGain,
        colCount
    };

    explicit TAccumDistGridData(TIntCalcClass& aCalcs1, TIntCalcClass* aCalcs2 = nullptr, QObject* aParent = nullptr);
    // Account 2's columns answer only while this is on.
    bool TwoAccounts = false;
    const TIntCalcDeposits& Rows2() const;

    TIntCalcGridDisplayType DataView() const { return FDataView; }
    void SetDataView(TIntCalcGridDisplayType aValue);
    bool CarryChanges = false;
    // The grid shows no editable cells (Accumulation & Distribution).
    bool ReadOnly = false;
    // Captions of the deposit, annual and accumulated columns by calculation type.
    void SetCaptions(const QString& aDeposit, const QString& aAnnual, const QString& aAccum);
    // The rows changed under the model (a new computation).
    void Refresh();
    const TIntCalcDeposits& Rows() const;

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole = Qt::EditRole) override;

signals:
    void Edited();

private:
    TIntCalcDeposits& EditRows(bool aSecond);
    QVariant RowValue(const TIntCalcDeposit& aRow, int aItem, int aRole) const;

    TIntCalcClass& FCalcs1;
    TIntCalcClass* FCalcs2;
    TIntCalcGridDisplayType FDataView = gdtIndividual;
    QString FDepositCaption = QStringLiteral("Deposit Amount");
    QString FAnnualCaption = QStringLiteral("Annual Deposits");
    QString FAccumCaption = QStringLiteral("Accumulated Deposits");
};
