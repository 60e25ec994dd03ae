#pragma once

// The two income grids of the Social Security report: per period the client's
// and the spouse's income in every stored scenario (with a two-level header
// and the lifetime totals as footer) and the running total of each scenario.
// The templates draw them cell by cell from flattened cell lists and place the
// columns by edges already scaled to the printable width.

#include "foundation/types/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TSSScenarios;
class TSocialSecurityData;

enum TSSGridRightLineStyle { rlsSolid = 0, rlsDashed = 1 };

struct TSSGridReportColumn
{
    QString Caption;
    TSSGridRightLineStyle RightLineStyle = rlsSolid;
};

struct TSSGridColumnPointer : TSSGridReportColumn
{
    int RowID = 0;
};

struct TSSGridReportRecord
{
    std::vector<TSSGridReportColumn> Incomes;
};

// Widths scaled in place to aWidth when their total passes 1; the column edges 0, w1, w1 + w2, ... total.
QList<double> SSScaleToWidth(QList<double>& aWidths, double aWidth);
// "0,1.2,2.4": each edge at four decimals, trailing zeros dropped.
QString SSTrimmedCommaText(const QList<double>& aValues);

class TSSAccumGridReportRecords
{
public:
    virtual ~TSSAccumGridReportRecords() = default;
    virtual void Clear();
    TSSGridReportRecord& Add();
    int Count() const { return static_cast<int>(Rows.size()); }
    void PrepareColumnData();

    std::vector<TSSGridReportRecord> Rows;
    QStringList Headers;
    QString ColumnWidthsCommaText;
    std::vector<TSSGridColumnPointer> Columns;
    QList<double> ColumnWidths;
};

class TSSIncomeGridReportRecords : public TSSAccumGridReportRecords
{
public:
    void Clear() override;
    QString HeaderColumnWidthsCommaText;
    std::vector<TSSGridReportColumn> SubHeaders;
    std::vector<TSSGridReportColumn> Footers;
    QString FooterColumnWidthsCommaText;
    QList<double> FooterWidths;
    QList<double> HeaderWidths;
};

struct TSSIncomeGridOptions
{
    bool Monthly = false;
    bool ShowAges = true;
    // The printable width of the report, in its units.
    double Width = 0;
};

// Fills both grids from the stored scenarios.
void SSPrepareIncomeGrids(const TSSScenarios& aScenarios, const TSocialSecurityData& aData, const TSSIncomeGridOptions& aOptions,
                          TSSIncomeGridReportRecords& aIncome, TSSAccumGridReportRecords& aAccum);
