#pragma once

// What the "General Overview" page shows and prints, worked out without
// widgets: the need, source and solution rows of the two columns, the
// thermometer's percent and captions, and the report lines served to the
// "Gap_GeneralValues" template through the four plGO pipelines.

#include "foundation/model/ZARQConsts.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Currency.h"
#include "gap/reportdata/GapPipelineList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TPipelineSet;
class TRetireCalcs;
class TRetirePersonBase;
class TRetireSavingValues;
class TRetireValuesTimePeriod;

// One printed line of the General Overview.
struct TGeneralReportLine
{
    QString FNotation;
    QString FCaption;
    QString FIndent;
    bool FShowTotalLine = false;
    bool FShowPlusSign = false;
    QString FValue1;
    QString FValue2;
    bool FBoldLine = false;
};

ZARQ_ENUM(TGeneralValueType, gvtIncomeNeeded, gvtIncomeSource, gvtSavingsSolution)

class TdmRetireGeneralOverview
{
public:
    TdmRetireGeneralOverview();

    void Clear();
    TGeneralReportLine& AddNotation(TGeneralValueType aType, const QString& aNotation);
    TGeneralReportLine& AddLine(TGeneralValueType aType, bool aIndent, const QString& aCaption, const QString& aValue1,
                                const QString& aValue2 = QString());
    // Only a list of two lines or more gets the mark.
    void AddPlusToLastLine(TGeneralValueType aType);
    void AddTotalLineToLastLine(TGeneralValueType aType);
    const std::vector<TGeneralReportLine>& Lines(TGeneralValueType aType) const;

    QString IncomeNeedAllYears;
    QString AvgShortfallFirstYear;
    QString AvgShortfallAllYears;

    // Sets the line pipelines' record counts.
    void BeforePrint();
    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }

private:
    std::vector<TGeneralReportLine>& List(TGeneralValueType aType);

    std::vector<TGeneralReportLine> FNeeds, FIncomes, FSolutions;
    TGapPipelineList FPipelines;
};

// One row of the page's two columns; Value1 empty and Value2 set for the
// solution rows.
struct TGeneralOverviewRow
{
    QString Caption;
    QString Value1;
    QString Value2;
    bool Indent = false;
    bool Heading = false;
    bool Bold = false;
    bool Plus = false;
    bool Total = false;
};

// Everything the page's left side shows, in order.
struct TGeneralOverviewValues
{
    std::vector<TGeneralOverviewRow> Needs;
    std::vector<TGeneralOverviewRow> Incomes;
    QString ShortfallFirstYear;
    QString ShortfallAllYears;
    Currency AvgShortfall;
    bool TaxMethod = false;
    std::vector<TGeneralOverviewRow> Solutions;
    std::vector<TGeneralOverviewRow> FullyFunded;
    QStringList Notes;
};

// The caption of additional savings for a person: monthly, or per paycheck.
QString GapAddSavingsCaption(const TRetirePersonBase& aPerson, const QString& aFirstName);
// "<caption> Starting in 18 Months" / "2 Years" / "1 Year" / "0 Years".
QString GapAddSavingsStartCaption(const QString& aCaption, int aMonths);
bool GapRetireDatesDiffer(const TRetireCalcs& aCalcs);
// Whether savings that wait aMonthsToWait start by retirement: those that
// would start after it are no savings, and their figures read "N/A".
bool GapSavingsStartByRetirement(TRetireSavingValues& aValues, int aMonthsToWait);

// Works out the rows; aSolutionsFor is whose additional savings are shown
// (the working person on screen, the client in print); aFirstName names a
// person. With aReport the lines and texts of aReport are filled as well.
using TGapPersonName = std::function<QString(TClientSpouse)>;
TGeneralOverviewValues BuildGeneralOverview(TRetireCalcs& aCalcs, TClientSpouse aSolutionsFor, int aMonthsToWait,
                                            const TGapPersonName& aFirstName, TdmRetireGeneralOverview* aReport);

// The thermometer's inputs: a percent and its captions, or an error text.
struct TGeneralOverviewPercent
{
    bool Error = false;
    QString ErrorText;
    int Percent = 0;
    QString Header;
    QString TargetCaption;
    QString Footer;
};
TGeneralOverviewPercent GeneralOverviewPercent(TRetireCalcs& aCalcs, TGapShortfallCalcMethod aMethod);
// From averages and the funding search's answer (-1: below its minimum, -2: above its maximum).
TGeneralOverviewPercent GeneralOverviewPercent(const TRetireValuesTimePeriod& aAverages, TGapShortfallCalcMethod aMethod,
                                               double aFundingAvailable);
// Whole dollars with the sign: "$4,500".
QString GapMoneyText(Currency aValue);
// The percent as the captions write it: one decimal, trailing zeros dropped.
QString GapPercentText(double aValue);
