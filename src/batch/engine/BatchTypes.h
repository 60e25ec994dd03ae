#pragma once

#include "foundation/model/EmployerTypes.h"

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

// Contribution Analysis paycheck options the columns read (the contribution
// method is the paycheck's TEEContribMethod).
enum TBPContribValueType : int { bpcvtAbsolute, bpcvtOffset };
enum TBPContribValueAction : int { bpcvaLeave, bpcvaRound, pbcvaRoundUp };
enum TBPAutoIncAct : int { bpaiaBoth, bpaiaPreTax, bpaiaRoth };
// How an added amount divides between pre-tax and Roth.
enum TBPRothActIncFundOption : int { bpraicoSplitValue, bpraicoAddValue, bpraicoRothOnly, bpraicoPreTaxOnly, bpraicoProportional };
// The split of a proportional increase when nothing is contributed yet.
enum TBPProportionalIncOption : int { bppioPreTax, bppioRoth, bppioEven };

// Where a participant's retirement age comes from and how close to today it may be.
struct TBPRetireAgeConfig
{
    TBGRetireAgeMethod RetireAgeMethod = bgramClientData;
    int CustomRetireAge = 65;
    bool SkipRetiredClients = false;
    TBGCloseToRetireAction CloseToRetireAction = bgcraLeaveAlone;
};

// The "BP_PRINTING" choices that name report files.
struct TBPPrintingConfig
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
