#pragma once

// The printed paycheck comparison: the shown rows and columns as report rows
// with footnotes, served to the "Gap_Paycheck" template by three pipelines.

#include "gap/reportdata/GapPipelineList.h"
#include "gap/savings/paycheck/RetirePaycheckTypes.h"
#include "reports/ReportFootnotes.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TPipelineSet;
class TRetirePaycheckCompareCalc;

class TColunnFootnote
{
public:
    TColunnFootnote(QString aNumber, QString aNote) : FNumber(std::move(aNumber)), FNote(std::move(aNote)) {}
    const QString& Number() const { return FNumber; }
    const QString& Note() const { return FNote; }

private:
    QString FNumber;
    QString FNote;
};

class TColunnFootnotes
{
public:
    TColunnFootnote& Add(const QString& aNumber, const QString& aNote);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TColunnFootnote& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TColunnFootnote> FItems;
};

class TRetirePaycheckRow
{
public:
    TRetirePaycheckRow(TRetirePaycheckRowType aRowType, TRetirePayRowConentType aContentType, QString aCaption,
                       const QString& aClient = {}, const QString& aSpouse = {}, const QString& aMonthly = {},
                       const QString& aRetire = {});

    TRetirePaycheckRowType RowType() const { return FRowType; }
    TRetirePayRowConentType ContentType() const { return FContentType; }
    void SetContentType(TRetirePayRowConentType aValue) { FContentType = aValue; }
    const QString& Caption() const { return FCaption; }
    bool Indent() const { return FIndent; }
    void SetIndent(bool aValue) { FIndent = aValue; }

    QString GetColumnValue(TRetirePayColumnType aColumn) const { return FValues.at(aColumn); }
    void SetColumnValue(TRetirePayColumnType aColumn, const QString& aValue) { FValues.at(aColumn) = aValue; }
    QString GetColumnFootnote(TRetirePayColumnType aColumn) const { return FFootnotes.at(aColumn); }
    void SetColumnFootnote(TRetirePayColumnType aColumn, const QString& aValue) { FFootnotes.at(aColumn) = aValue; }

private:
    TRetirePaycheckRowType FRowType;
    TRetirePayRowConentType FContentType;
    std::array<QString, RetirePayColumnCount> FValues;
    std::array<QString, RetirePayColumnCount> FFootnotes;
    QString FCaption;
    bool FIndent = false;
};

class TRetirePaycheckRows
{
public:
    // A data row.
    TRetirePaycheckRow& Add(TRetirePaycheckRowType aRowType, const QString& aCaption, const QString& aClient = {},
                            const QString& aSpouse = {}, const QString& aMonthly = {}, const QString& aRetire = {});
    TRetirePaycheckRow& Add(TRetirePaycheckRow aRow);
    // The last row with both types; null when none.
    TRetirePaycheckRow* ByType(TRetirePayRowConentType aContentType, TRetirePaycheckRowType aRowType);
    int IndexByType(TRetirePaycheckRowType aRowType) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TRetirePaycheckRow& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TRetirePaycheckRow> FItems;
};

class TdmRetirePaycheck
{
public:
    TdmRetirePaycheck();

    TRetirePaycheckRows& Rows() { return FRows; }
    TColunnFootnotes& Footenotes() { return FFootnotes; }
    TFootnoteNumbering& FootNoteNumbering() { return FFootNoteNumbering; }
    bool ShowSpouse = false;
    bool ShowMonthly = false;
    TRetirePaycheckCompareType CompareType = rpctContrib;

    const QString& Header() const { return FHeader; }
    const QString& Disclaimer() const { return FDisclaimer; }
    // The footnotes as rich text; empty without footnotes.
    const QString& FootnoteText() const { return FFootnoteText; }
    // The tagged text the rich text is made from.
    const QString& FootnoteTags() const { return FFootnoteTags; }

    void Clear();
    // Counts the records and makes the header, disclaimer and footnote texts.
    void PreparePrint();

    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }

    // The printed columns, in order.
    const std::vector<TRetirePayColumnType>& PrintColumns() const { return FPrintColumns; }
    void SetPrintColumns(std::vector<TRetirePayColumnType> aColumns) { FPrintColumns = std::move(aColumns); }
    static QString ColumnCaption(TRetirePayColumnType aColumn, TRetirePaycheckCompareType aType, bool aShowSpouse);

    static QString HeaderText(int aIndex);
    static QString DisclaimerText();

private:
    QString FHeader;
    QString FDisclaimer;
    QString FFootnoteText;
    QString FFootnoteTags;
    TRetirePaycheckRows FRows;
    std::vector<TRetirePayColumnType> FPrintColumns;
    TColunnFootnotes FFootnotes;
    TFootnoteNumbering FFootNoteNumbering;
    TGapPipelineList FPipelines;
};

// Fills the report data from the comparison as it shows (the election rows
// left out, group headers added, notes numbered column by column).
void PrepareRetirePaycheckPrint(TRetirePaycheckCompareCalc& aCalc, TdmRetirePaycheck& aData);
// The columns a report prints, in order.
std::vector<TRetirePayColumnType> RetirePaycheckPrintColumns(const TRetirePaycheckCompareCalc& aCalc);
