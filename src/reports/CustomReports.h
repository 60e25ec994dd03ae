#pragma once

#include "reports/ReportClasses.h"

#include <QString>
#include <QStringList>

class TMemIniFile;

// A custom cover page a site adds to the cover chooser.
struct TCustomCoverInfo
{
    QString File;          // full path inside the custom reports folder
    int CoverID = 0;
    TReportOrientation Orientation = TReportOrientation::poPortrait;
};

// The custom reports folder: report templates and INI files a site adds,
// replacing, removing or adding catalogue reports and covers. Everything an
// INI file names stays inside the folder; its files are read in name order.
class TZARQCustomReports
{
public:
    // "/CustomReports" when it names an existing folder, else the shared data
    // folder's "Reports/"; ends with a slash.
    static QString CustomSupportPath();
    // TarrowReports.INI in the folder, and its pattern TarrowReports*.INI.
    static QString INIFileName();
    static QString INIFileMask();
    // Appends the full paths of the files of the mask (or of aPrefix + "*.INI"
    // when given), sorted by name without regard to letter case.
    static void GetCustomReportINIFiles(QStringList& aFileNames, const QString& aPrefix = {});
    // The full path of a file an INI names, when it exists inside the folder;
    // empty for an absolute name, one that climbs out (".."), or a link
    // leading elsewhere.
    static QString ResolveFile(const QString& aName);

    // Applies every INI file to a calculator's catalogue: the "*" entries, the
    // catalogue's own section and "ReplaceCover" (into aCover, when given).
    static void LoadCustomReportList(TZARQCalculatorReport& aCatalogue, TCalculatorReport* aCover = nullptr,
                                     const QString& aCompliancePrefix = {});
    static void LoadReportListFromINIFile(TZARQCalculatorReport& aCatalogue, const TMemIniFile& aINI,
                                          const QString& aINIFileName, const QString& aSectionName);
    // True when the file replaced the cover.
    static bool ConfigCoverPageFromINIFile(TCalculatorReport& aCover, const TMemIniFile& aINI);
    // The covers of section "Covers" of every file of the mask; the first
    // definition of a CoverID wins.
    static QList<TCustomCoverInfo> GetCustomCovers();
};
