#pragma once

#include <QString>

// The enumerations of batch runs, in their stored order: settings and layouts
// keep them as integers, so a new value goes at the end.

enum TBatchProcessType : int { bptPaycheck, bptGap, bptGapSummary, bptGapWithPay };
enum TBatchImportListType : int { biltAll, biltEmployer, biltClientGroup, biltClient };
enum TBPReportOutputConfig : int { bprocManyPerFile, bprocOnePerFile };
enum TBPSortOrder : int { bpsoNone, bpsoLastFirstName, bpsoID };
enum TBPLifeExpectMethod : int { bplemIRSTables, bplemSpecifyYears, bplemSpecifyAge };
enum TBGRetireAgeMethod : int { bgramClientData, bgramSSNormal, bgramCustomAge };
enum TBGCloseToRetireAction : int { bgcraLeaveAlone, bgcraPush6Months, bgcraPush1Year };

enum TReportFielNameConvention : int { rfncFirstLastID, rfncLastFirstID };
enum TBPIncludeReportTypeInName : int { bpirtinNone, bpirtinPrefix, bpirtinSuffix };

// How batch report files are named, as a value the run copies.
struct TBPPrintingValues
{
    TReportFielNameConvention FileNameConvention = rfncFirstLastID;
    bool ArchiveParticipantReports = false;
    TBPIncludeReportTypeInName IncludeReportTypePrefix = bpirtinNone;
    QString PrefixContribAnalysis;
    QString PrefixBatchGap;
    QString SuffixContribAnalysis;
    QString SuffixBatchGap;
    bool ShowPaycheckPennies = false;
};
