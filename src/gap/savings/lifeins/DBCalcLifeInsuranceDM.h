#pragma once

// The report data of the Life Insurance Comparison page: a description of
// every policy with its years up to the owner's life expectancy, and the
// comparison of the selected policy with a hypothetical Roth IRA. The
// descriptive lines are typed records (label and value, heading, paragraph)
// so that one detail band prints them all.

#include "gap/reportdata/GapPipelineList.h"

#include <QString>
#include <vector>

class TLifeInsAct;
class TLifeInsActs;
class TLifeInsCompareClass;

enum TReportRecordType { rrtDataValue, rrtSubHeader, rrtMemo };

struct TReportRecord
{
    TReportRecordType RecordType = rrtDataValue;
    QString PrimaryText;
    QString SecondaryText;
    int ActID = 0;
};

class TReportRecords
{
public:
    int ActId = 0;
    TReportRecord& AddDataValue(const QString& aLabel, const QString& aValue);
    TReportRecord& AddSubHeader(const QString& aText);
    TReportRecord& AddMemo(const QString& aText);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TReportRecord& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TReportRecord> FItems;
};

// The short years-and-months age of the owner at a date, on the 30/360 basis.
QString LifeInsOwnerAgeText(const TLifeInsAct& aPolicy, double aDate);
// "Life Expectancy" when the distributions end at the owner's life expectancy.
QString LifeInsDistEndAgeText(TLifeInsAct& aPolicy);
QString LifeInsLifeExpectancyText(const TLifeInsAct& aPolicy);

class TdmDBLifeInsurance
{
public:
    TdmDBLifeInsurance();

    TLifeInsActs* Policies = nullptr;
    TLifeInsCompareClass* CompCalcs = nullptr;
    bool ShowDetailsInGrid = false;

    void PreparePrint();
    const TGapPipelineList& Pipelines() const { return FPipelines; }
    const TReportRecords& PolicyRecords() const { return FPolicyRecords; }
    const TReportRecords& CompareRecords() const { return FCompareRecords; }

    QVariant PolicyDataValue(int aRecord, const QString& aField) const;
    QVariant PolicyDetailValue(int aRecord, const QString& aField) const;
    QVariant PolicyYearValue(int aRecord, const QString& aField) const;
    QVariant CompareDataValue(const QString& aField) const;
    QVariant CompareDetailValue(int aRecord, const QString& aField) const;
    QVariant CompareYearValue(int aRecord, const QString& aField) const;

private:
    int PolicyCount() const;
    // The years of a policy up to its owner's life expectancy.
    int YearCount(const TLifeInsAct& aPolicy) const;

    TReportRecords FPolicyRecords;
    TReportRecords FCompareRecords;
    TGapPipelineList FPipelines;
};
