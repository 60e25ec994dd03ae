#pragma once

#include "foundation/settings/BaseConfig.h"
#include "foundation/types/DateTime.h"

#include <cstdint>

enum TReportThresholdAction : std::uint8_t { rtaMoveArchiveToPDF, rtaDeleteArchive };

// "ReportArchives": whether printed reports also go to the client's report
// archive, and the limits of the automatic archive maintenance.
class TReportArchiveSetup : public TBaseConfig
{
public:
    explicit TReportArchiveSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TReportArchiveSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // The documents company folder's "Report Archives/".
    static QString GetDefaultArchiveDir();

    // Maintenance follows the options the archiving page shows: archiving on
    // and at least one threshold ticked.
    bool AutoArchiveReports() const;
    // Days between two automatic maintenance runs.
    static constexpr int AutoArchiveIntervalDays = 30;
    // AutoArchiveReports and the last run lies the interval or more in the past.
    bool AutoArchiveDue() const;
    // 0 without an age limit, else today moved back ThresholdMonths months.
    TDateTime OldestDate() const;
    // CustomArchivePDFDir when chosen, existing and writable, else the
    // default folder; the folder is created when missing. Ends with a slash.
    QString PathForReports() const;
    // 0 without a count limit.
    int MaxCount() const { return UseThresholdCount ? ThresholdCount : 0; }

    bool AlwaysPrintToArchive = true;
    bool ArchivePreviewedReports = false;
    bool UseThresholdCount = true;
    int ThresholdCount = 1000;
    bool UseThresholdMonths = false;
    int ThresholdMonths = 24;
    bool UseDefaultArchivePDFDir = true;
    bool IncludeGeneratedDateInPDFName = true;
    QString CustomArchivePDFDir;
    TReportThresholdAction ThresholdAction = rtaMoveArchiveToPDF;
    // Whole day number of the last automatic maintenance run, stored so the
    // run happens once per interval, not at every start.
    int LastAutoDeleteCheckedDate = 0;
};
