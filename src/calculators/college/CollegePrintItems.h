#pragma once

// What the "College Funding Report" prints: the lines of its data section,
// built from a finished calculation, and the pipelines that hand them and the
// cash flows to the report engine.

#include "calculators/college/SetupCollege.h"

#include <QString>

#include <memory>
#include <vector>

class TCollegeFundingCalc;
class TCollegeSavingsEvents;
class TDataPipeline;
class TPipelineSet;
struct TReportHooks;

// The text under the college funding chart, on the page and in the report.
QString CollegeChartFooter();

enum TCollegeRecordType { crtHeader = 0, crtSubHeader, crtTeriary, crtHighlight, crtData, crtNote };

struct TCollegePrintItem
{
    TCollegeRecordType RecType = crtData;
    QString Caption;
    QString Value;
    QString Caption2;
    QString Value2;
    bool UnderlineCaption2 = false;
    bool UnderlineCaption1 = false;
    bool BoldCaption2 = false;
    bool BoldCaption1 = false;
    int GroupID = 0;
};

class TCollegePrintItems
{
public:
    TCollegePrintItem& Add(TCollegePrintItem aItem);
    TCollegePrintItem& Add1stHeader(const QString& aCaption);
    TCollegePrintItem& Add2ndHeader(const QString& aCaption);
    TCollegePrintItem& Add3rdHeader(const QString& aCaption);
    TCollegePrintItem& Add4thHeader(const QString& aCaption);
    TCollegePrintItem& AddNote(const QString& aCaption, const QString& aValue);
    TCollegePrintItem& Add(const QString& aCaption, const QString& aValue);
    TCollegePrintItem& Add(const QString& aCaption, const QString& aValue, const QString& aCaption2, const QString& aValue2);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TCollegePrintItem& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    TCollegePrintItem& AddTyped(TCollegeRecordType aType, const QString& aCaption);
    std::vector<TCollegePrintItem> FItems;
    // Rises with every top-level header and is never reset.
    int FGroupID = 0;
};

// The report data of the open calculation: the print lines and the cash-flow
// rows by GridData, prepared before each print.
class TCollegeFundingReport
{
public:
    // aCalc must hold a calculated funding plan; it stays the caller's.
    void PreparePrint(const TCollegeFundingCalc& aCalc, TCollegeGridDataType aGridData);
    const TCollegePrintItems& PrintItems() const { return FPrintItems; }
    TCollegeGridDataType GridData() const { return FGridData; }
    void SetGridData(TCollegeGridDataType aValue) { FGridData = aValue; }
    // The six pipelines of the report; their values follow the last PreparePrint.
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);

private:
    void AddEventTable(const TCollegeSavingsEvents& aEvents);
    void EnsurePipelines();

    const TCollegeFundingCalc* FData = nullptr;
    TCollegePrintItems FPrintItems;
    TCollegeGridDataType FGridData = ccftMonthly;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
