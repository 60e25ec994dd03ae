#pragma once

#include "foundation/settings/ReportsSetup.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "reports/ReportClasses.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// One row of the report templates database.
struct TReportTemplateRow
{
    int ReportID = 0;
    QString TypeOfReport;
    QString Category;
    QString ReportName;
    int ReportOrder = 0;
    QString Properties;
    QString Params;
    int Orientation = 0;
    bool FixedOrientation = false;
    bool Visible = true;
    bool IsParentReport = false;
    int ParentReportID = 0;
    bool ClearParentMargins = false;
    bool Standalone = false;
    QString GroupName;
    QDate RevisedDate;
    QString File;
};

inline constexpr int PortraitDisclaimerID = 1450;
inline constexpr int LandscapeDisclaimerID = 1393;
inline constexpr int TableOfContentsID = 1465;
inline constexpr int PaperTrailID = 1458;
inline constexpr int CalculationMethodID = 1470;
inline constexpr auto CoverReportType = "COVER_TARROW";

// The report templates database: an index of rows and the template texts,
// built into the program from data/reports/templates.
class TReportTemplatesDB
{
public:
    using TReadFile = std::function<QByteArray(const QString& aFile)>;
    // Raises EReportTemplateError when the index cannot be read.
    TReportTemplatesDB(const QByteArray& aIndex, TReadFile aReadFile);
    static const TReportTemplatesDB& BuiltIn();

    const QList<TReportTemplateRow>& Rows() const { return FRows; }
    const TReportTemplateRow* Row(int aReportID) const;
    // Raises Exception "Unable to load database report. Report_ID not found
    // [id, rows]" when no row has that id.
    QString TemplateText(int aReportID) const;
    QDate LastUpdated() const;

private:
    QList<TReportTemplateRow> FRows;
    TReadFile FReadFile;
};

// Report colours named in templates ("@TitleFontColor") from a scheme.
ReportTemplate::TNamedColor ReportSchemeColors(const TReportDef& aScheme);

// The report catalogue: catalogue entries from the templates database, the
// disclaimer page, covers, template texts, and the cover and
// calculation-method pipelines.
class TdmZARQPrint
{
public:
    explicit TdmZARQPrint(const TReportTemplatesDB& aDB = TReportTemplatesDB::BuiltIn()) : FDB(aDB) {}

    // Appends the rows of the report type (not parents; hidden rows only in
    // debug mode); aEnable may refuse a row or rename it.
    void LoadDBReports(TZARQCalculatorReport& aCalcReport, const QString& aReportType, bool aAllReports,
                       bool aDebugMode = false) const;
    // The disclaimer page as the last (or first) report of every category
    // that has reports and none printed on its own.
    void LoadCustomDisclaimer(TZARQCalculatorReport& aCalcReport, TReportOrientation aOrientation,
                              TDisclaimerPageOption aInclusion, bool aFirst) const;
    // A template's text: custom covers (ids above 999999) from the custom
    // reports folder, every other id from the database.
    QString LoadDBReport(const QString& aReportID) const;
    // Database covers first, then custom ones (the first of an id wins).
    void GetCoverPageInfo(TZARQReportIcons& aCoverIcons) const;
    bool ReportIDExists(const QString& aReportID) const;
    // The template read into a definition in the colours of aScheme.
    TReportDefinition LoadDefinition(const QString& aReportID, const TReportDef& aScheme) const;

    // ---- pipelines
    QString CoverTitle;
    QString CoverSubTitle;
    bool ShowClientInfoOnCover = true;
    bool ShowReportTitleOnCover = true;
    bool ShowAllCalcMethods = false;
    // Taxes, MarginalTaxes, CTW, Exclusion, ROR in use by the printed reports.
    QStringList CalcMethods;
    std::shared_ptr<TDataPipeline> ReportCoverPipeline() const;
    std::shared_ptr<TDataPipeline> CalcMethodConfigPipeline() const;

private:
    TCalculatorReport* AddRow(TZARQCalculatorReport& aCalcReport, const TReportTemplateRow& aRow,
                              const QString& aCategory, const QString& aName) const;
    const TReportTemplatesDB& FDB;
};
