#pragma once

// The printed twins of the monthly values grid: the detail report (a row per
// period, the row descriptions and a column per need item, account value and
// total) and the summary report (a few total columns). Columns that do not
// fit the printable width are split into layout groups printed one after the
// other, each repeating the row descriptions and its own three header lines;
// an account's columns are never split across groups. Each group is printed
// as tables of rows handed to the report as rich text; the same rows, cells
// and header lines are also served value by value (plPMVRecords and its
// detail pipelines, the summary's), for templates that lay out the cells.

#include "platform/report/ReportPipeline.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct TRetireReportColumn
{
    // Line 1: the account kind ("Savings", a person's name); empty for
    // row descriptions and totals. Line 2: the account's name or "Totals".
    // Line 3: what the column holds ("Income", "Balance", "Age").
    QString Header1;
    QString Header2;
    QString Header3;
    // Columns with the same key share their line-2 cell and stay together.
    QString ShareKey;
    double Width = 0.8;
    bool RightAlign = true;
    bool RightLine = false;
    std::function<QString(int aRow)> Value;
};

struct TRetireReportHeaderCell
{
    QString Caption;
    double Width = 0;
    int Span = 1;
    bool BottomLine = false;
};

struct TRetireReportGroup
{
    std::vector<int> Columns;   // indexes into the account columns
    double Width = 0;           // of the account columns alone
};

class TdmPensionMonthlyValuesPrint
{
public:
    TdmPensionMonthlyValuesPrint();

    void Reset();
    void AddRecordInfoClm(TRetireReportColumn aColumn);
    void AddReportActColumn(TRetireReportColumn aColumn);
    void AddSummaryClm(TRetireReportColumn aColumn);
    // aDetailWidth: inches the detail report's columns may take.
    void PreparePrint(int aRecordCount, bool aIncludeDetailReport, bool aIncludeSummaryReport, double aDetailWidth);

    QString FReportTitle;
    QString FSummaryReportTitle;
    QString FClientFirstName;
    QString FSpouseFirstName;

    int RecordCount() const { return FRecordCount; }
    bool DetailPrepared() const { return FDetail; }
    bool SummaryPrepared() const { return FSummary; }
    const std::vector<TRetireReportColumn>& RecordDescripColumns() const { return FRecordDescripClms; }
    const std::vector<TRetireReportColumn>& ActColumns() const { return FAccountValueItems; }
    const std::vector<TRetireReportColumn>& SummaryColumns() const { return FSummaryClms; }
    const std::vector<TRetireReportGroup>& Groups() const { return FGroups; }
    // The three header lines of a detail group (row descriptions first).
    std::vector<TRetireReportHeaderCell> GroupHeaderLine(int aGroup, int aLine) const;
    // The start of every column and the end of the last, in inches: widths
    // 0.6, 0.6 and 0.8 give "0,0.6,1.2,2".
    static QString ColumnWidthsCommaText(const std::vector<double>& aWidths);
    // Account names abbreviated in the headers, as a footnote; empty when none.
    QString TruncatedNames() const { return FTruncatedNames; }
    // One table of aCount rows from aFirst of a detail group, or of the
    // summary report when aGroup is -1.
    QString TableHtml(int aGroup, int aFirst, int aCount) const;

    // plRYGConfig (titles, footnote, row-description layout), plPMVTables
    // (the detail tables, a record per group and page of rows),
    // plPMSummaryTables, and the cell pipelines: plPMVRecords (a record per
    // group and row), plPMVRowDescrip, plPMVActValues, plPMVHeaderLine1..3,
    // plPMSummaryHeader1..3, plPMSummaryRecords, plPMSummaryValues.
    void AddPipelines(TPipelineSet& aPipelines) const;
    const TJITPipeline* Pipeline(const QString& aName) const;
    // The header cells' back colour: none.
    static constexpr int HeaderBackColorNone = 536870911;
    // Rows a table holds at most; fewer when its heading leaves no room for
    // them on one landscape page.
    static constexpr int RowsPerTable = 40;
    // The rows of a group's tables (-1: the summary's) that fit one page
    // under their heading, at most RowsPerTable.
    int RowsThatFit(int aGroup) const;

private:
    struct TTable
    {
        int Group;
        int First;
        int Count;
    };
    void LayOutGroups(double aDetailWidth);
    // The columns a group's table shows: the row descriptions, then its
    // accounts; the summary's columns for -1.
    std::vector<const TRetireReportColumn*> GroupColumns(int aGroup) const;
    void BuildTruncatedNames();
    QString HeaderCaption(const QString& aCaption, double aWidth, bool aRecord);
    static std::vector<TRetireReportHeaderCell> Line(const std::vector<const TRetireReportColumn*>& aColumns, int aLine);

    std::vector<TRetireReportColumn> FRecordDescripClms;
    std::vector<TRetireReportColumn> FAccountValueItems;
    std::vector<TRetireReportColumn> FSummaryClms;
    std::vector<TRetireReportGroup> FGroups;
    std::vector<TTable> FDetailTables;
    std::vector<TTable> FSummaryTables;
    // Full header texts and the shortened texts the tables show.
    std::vector<std::pair<QString, QString>> FAbbreviations;
    QString FTruncatedNames;
    int FRecordCount = 0;
    bool FDetail = false;
    bool FSummary = false;
    // A header cell of a detail group or of the summary, as the header pipelines serve it.
    struct THeaderCellRec
    {
        int Group;
        TRetireReportHeaderCell Cell;
        bool First;
        bool Last;
        QString GroupWidths;
    };
    // An account value: its column and row.
    struct TActValueRec
    {
        int Group;
        int Column;
        int Row;
    };
    void DeclareCellPipelines();
    void FillCellRecords();
    const TRetireReportColumn* RowDescripAt(int aRecord, int& aRow) const;
    const TActValueRec* ActValueAt(int aRecord) const;
    std::vector<THeaderCellRec> HeaderCells(bool aSummary, int aLine) const;
    QString GroupWidths(int aGroup) const;
    std::vector<std::shared_ptr<TJITPipeline>> FCellPipelines;
    std::vector<TActValueRec> FActValues;
    std::vector<THeaderCellRec> FHeaderLines[3];
    std::vector<THeaderCellRec> FSummaryHeaderLines[3];
    int FHeaderFontColor = 0;
    int FGroupHeaderFontColor = 0;
    std::shared_ptr<TJITPipeline> FplConfig;
    std::shared_ptr<TJITPipeline> FplTables;
    std::shared_ptr<TJITPipeline> FplSummaryTables;
};
