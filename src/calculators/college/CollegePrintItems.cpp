#include "calculators/college/CollegePrintItems.h"

#include "calculators/college/CollegeFundingClass.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/DateTime.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

namespace {

QString PrintMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }
QString PrintPercent(double aValue) { return TrimmedPercent(aValue, 4); }
QString PrintYears(double aYears) { return GetYearsDescription(aYears, false, false, true); }
QString PrintShortYears(double aYears) { return GetYearsDescription(aYears, true, false, true); }
QString PrintMonth(TDateTime aDate) { return DateTime::ToQDate(aDate).toString(QStringLiteral("MMMM, yyyy")); }

// Money of a cash-flow cell: empty when nothing moved.
QVariant CashFlowMoney(Currency aValue)
{
    return aValue.IsZero() ? QVariant() : QVariant(aValue.ToDouble());
}

} // namespace

QString CollegeChartFooter()
{
    return QStringLiteral("This chart illustrates the interaction of the primary variables: (a) the amount of currently "
                          "accumulated college savings; (b) proposed rate of future contributions; and (c) anticipated "
                          "college expenses--over the years between now and the time when the final child graduates "
                          "from college, based on the data entered.");
}

TCollegePrintItem& TCollegePrintItems::Add(TCollegePrintItem aItem)
{
    aItem.GroupID = FGroupID;
    FItems.push_back(std::move(aItem));
    return FItems.back();
}

TCollegePrintItem& TCollegePrintItems::AddTyped(TCollegeRecordType aType, const QString& aCaption)
{
    TCollegePrintItem item;
    item.RecType = aType;
    item.Caption = aCaption;
    return Add(std::move(item));
}

TCollegePrintItem& TCollegePrintItems::Add1stHeader(const QString& aCaption)
{
    ++FGroupID;
    return AddTyped(crtHeader, aCaption);
}

TCollegePrintItem& TCollegePrintItems::Add2ndHeader(const QString& aCaption) { return AddTyped(crtSubHeader, aCaption); }
TCollegePrintItem& TCollegePrintItems::Add3rdHeader(const QString& aCaption) { return AddTyped(crtTeriary, aCaption); }
TCollegePrintItem& TCollegePrintItems::Add4thHeader(const QString& aCaption) { return AddTyped(crtHighlight, aCaption); }

TCollegePrintItem& TCollegePrintItems::AddNote(const QString& aCaption, const QString& aValue)
{
    TCollegePrintItem& item = AddTyped(crtNote, aCaption);
    item.Value = aValue;
    return item;
}

TCollegePrintItem& TCollegePrintItems::Add(const QString& aCaption, const QString& aValue)
{
    return Add(aCaption, aValue, {}, {});
}

TCollegePrintItem& TCollegePrintItems::Add(const QString& aCaption, const QString& aValue, const QString& aCaption2,
                                           const QString& aValue2)
{
    TCollegePrintItem item;
    item.Caption = aCaption;
    item.Value = aValue;
    item.Caption2 = aCaption2;
    item.Value2 = aValue2;
    return Add(std::move(item));
}

void TCollegeFundingReport::AddEventTable(const TCollegeSavingsEvents& aEvents)
{
    TCollegePrintItem& head = FPrintItems.Add(QStringLiteral("Date"), {}, QStringLiteral("Adjustments to Monthly Savings"), {});
    head.BoldCaption1 = head.BoldCaption2 = true;
    for (int i = 0; i < aEvents.Count(); ++i)
        FPrintItems.Add(PrintMonth(aEvents[i].Date), PrintMoney(aEvents[i].MonthlySavings));
}

void TCollegeFundingReport::PreparePrint(const TCollegeFundingCalc& aCalc, TCollegeGridDataType aGridData)
{
    FData = &aCalc;
    FGridData = aGridData;
    TCollegePrintItems& items = FPrintItems;
    items.Clear();
    items.Add1stHeader(QStringLiteral("Data"));
    items.Add2ndHeader(QStringLiteral("General Data"));
    items.Add(QStringLiteral("Annual Increase in College Expenses"), PrintPercent(aCalc.COLA()),
              QStringLiteral("Current College Saving's Balance"), PrintMoney(aCalc.Balance()));
    items.Add(QStringLiteral("Rate of Return on College Investments"), PrintPercent(aCalc.RateOfReturn()),
              QStringLiteral("Current Monthly Savings"), PrintMoney(aCalc.MonthlySavings()));
    const QString increase = aCalc.AnnIncMonthlySavings() > 0
        ? PrintPercent(aCalc.AnnIncMonthlySavings()) + QStringLiteral(" in ")
              + QString::fromLatin1(MonthNames[static_cast<std::size_t>(aCalc.AnnIncMonthID())]) + QStringLiteral(" of Each Year")
        : QStringLiteral("None");
    items.Add(QStringLiteral("College Payment Frequency"), CollegeExpenseMethodText(aCalc.ExpenseMethod),
              QStringLiteral("Month to Increase Savings"), increase);
    items.Add(QStringLiteral("College Cost Method"), CollegeConfigOptionText(aCalc.CostConfig),
              QStringLiteral("Assumed Annual Fees and Withdrawal Charges"), QStringLiteral("None"));

    items.Add2ndHeader(QStringLiteral("Student Data"));
    const TCollegeStudents& students = aCalc.Students();
    for (int i = 0; i < students.Count(); ++i) {
        const TCollegeStudent& s = *students[i];
        items.Add4thHeader(s.Name);
        TCollegePrintItem& personal = items.Add(QStringLiteral("Personal Information"), {}, QStringLiteral("Calculated Values"), {});
        personal.UnderlineCaption1 = personal.UnderlineCaption2 = true;
        items.Add(QStringLiteral("Date of Birth"), ReportDateText(s.DOB), QStringLiteral("Current Age"), PrintYears(s.CurrentAgeCalc()));
        items.Add(QStringLiteral("College Information"), {}, QStringLiteral("Age at Entry"), PrintYears(s.EnrollmentAgeCalc()))
            .UnderlineCaption1 = true;
        items.Add(QStringLiteral("Entry Date"), ReportDateText(s.EnrollmentDate), QStringLiteral("Years from Now"),
                  PrintYears(s.YearsToEntranceCalc()));
        items.Add(QStringLiteral("Number of Years Enrolled"), PrintYears(s.EnrollmentYears()));
        if (aCalc.CostConfig == cfcoCustomizeEach)
            items.Add(QStringLiteral("Estimated Cost Metod"), CollegeFundingMethodText(s.CostMethod));
        if (s.UsesCollegeType()) {
            const TCollegeType* type = aCalc.Config().CollegeTypes().GetByID(s.CollegeTypeID);
            items.Add(QStringLiteral("Type of Colleget"), type ? type->Name : QStringLiteral("(Unknown)"));
        } else {
            items.Add(QStringLiteral("Current Annual Cost"), PrintMoney(s.AnnualCost()));
        }
        items.Add(QStringLiteral("Percent of Tuition to Pay"), PrintPercent(s.PercentToPay()));
    }

    items.Add1stHeader(QStringLiteral("Calculations"));
    items.Add2ndHeader(QStringLiteral("College Costs"));
    items.Add(QStringLiteral("Total College Expenses"), PrintMoney(aCalc.MonthlyCashFlow().TotalExpenses()));
    items.AddNote(QStringLiteral("Note:"),
                  aCalc.CurrentlyFunded()
                      ? QStringLiteral("It is estimated that at your current savings rates, there should be enough to fund "
                                       "college, with a projected final balance of %1.")
                            .arg(PrintMoney(aCalc.CurrentFinalBalnace()))
                      : QStringLiteral("It is estimated that at your current savings rates there will be a shortfall for "
                                       "college savings."));
    const bool wait = aCalc.AddSavings12Months().Count() > 0;
    items.Add2ndHeader(QStringLiteral("Recommended Savings Plan") + (wait ? QStringLiteral("s") : QString()));
    const QString prefix = wait ? QStringLiteral("Start Today: ") : QString();
    if (aCalc.MoreThanOneSavingsTier()) {
        items.Add3rdHeader(prefix + QStringLiteral("Monthly savings starting next month"));
        AddEventTable(aCalc.AddSavings());
        if (wait) {
            items.Add3rdHeader(QStringLiteral("Wait before Saving: Monthly Savings Starting Next Month"));
            AddEventTable(aCalc.AddSavings12Months());
        }
    } else {
        // No plan was found (nothing to save for): no amount, never a negative one.
        const Currency initial = aCalc.AddSavings().Initial();
        const bool planned = initial > Currency();
        const bool waitAmount = planned && aCalc.WaitMonths() >= 1 && aCalc.AddSavings12Months().Count() >= 2;
        items.Add(prefix + QStringLiteral("Monthly savings starting next month"),
                  planned ? PrintMoney(initial) : QStringLiteral("N/A"));
        items.Add(aCalc.WaitPeriodDescrip(),
                  waitAmount ? PrintMoney(aCalc.AddSavings12Months()[1].MonthlySavings) : QStringLiteral("N/A"));
    }
    items.AddNote(QStringLiteral("Note:"), QStringLiteral("Recommended Monthly Savings is in lieu of any current savings."));
    EnsurePipelines();
    const TCollegeCashFlows& rows = FGridData == ccftAnnual ? aCalc.AnnualCashFlow() : aCalc.MonthlyCashFlow();
    for (const auto& pipe : FPipes)
        if (auto* jit = dynamic_cast<TJITPipeline*>(pipe.get())) {
            if (jit->Name() == QLatin1String("plCollegeData"))
                jit->SetRecordCount(items.Count());
            else if (jit->Name() == QLatin1String("plCollegeCashflow"))
                jit->SetRecordCount(rows.Count());
            else
                jit->SetRecordCount(0);
        }
}

void TCollegeFundingReport::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    const auto add = [this](const TPipelineFieldTable& aTable) { FPipes.push_back(aTable.MakePipeline()); };
    using I = TCollegePrintItem;
    TRecordFieldTable<I> data(QStringLiteral("plCollegeData"), [this](int aRecord) -> const I* {
        return aRecord >= 0 && aRecord < FPrintItems.Count() ? &FPrintItems[aRecord] : nullptr;
    });
    data.Field("RecType", F::pftInteger, [](const I& i) -> QVariant { return int(i.RecType); })
        .Field("Caption", F::pftString, [](const I& i) -> QVariant { return i.Caption; })
        .Field("Value", F::pftString, [](const I& i) -> QVariant { return i.Value; })
        .Field("Caption2", F::pftString, [](const I& i) -> QVariant { return i.Caption2; })
        .Field("Value2", F::pftString, [](const I& i) -> QVariant { return i.Value2; })
        .Field("UnderlineCaption1", F::pftBoolean, [](const I& i) -> QVariant { return i.UnderlineCaption1; })
        .Field("UnderlineCaption2", F::pftBoolean, [](const I& i) -> QVariant { return i.UnderlineCaption2; })
        .Field("BoldCaption1", F::pftBoolean, [](const I& i) -> QVariant { return i.BoldCaption1; })
        .Field("BoldCaption2", F::pftBoolean, [](const I& i) -> QVariant { return i.BoldCaption2; })
        .Field("GroupID", F::pftInteger, [](const I& i) -> QVariant { return i.GroupID; });
    add(data.Table());

    // The cash flow by year or by month, as the grid shows it.
    using R = TCollegeCashFlow;
    const auto rowAt = [this](int aRecord) -> const R* {
        if (!FData)
            return nullptr;
        const TCollegeCashFlows& rows = FGridData == ccftAnnual ? FData->AnnualCashFlow() : FData->MonthlyCashFlow();
        return aRecord >= 0 && aRecord < rows.Count() ? &rows[aRecord] : nullptr;
    };
    const auto money = [](Currency R::*aValue) { return [aValue](const R& r) -> QVariant { return CashFlowMoney(r.*aValue); }; };
    TRecordFieldTable<R> cashFlow(QStringLiteral("plCollegeCashflow"), rowAt);
    cashFlow
        .Field("Date", F::pftString,
               [this](const R& r) -> QVariant { return FGridData == ccftAnnual ? QString::number(r.Year) : ReportDateText(r.Date); })
        .Field("Expense", F::pftCurrency, money(&R::Expense))
        .Field("CurrDeposit", F::pftCurrency, money(&R::CurrentDeposit))
        .Field("CurrBalance", F::pftCurrency, money(&R::CurrentBalance))
        .Field("PropDeposit", F::pftCurrency, money(&R::ProposedDeposit))
        .Field("PropBalance", F::pftCurrency, money(&R::ProposedBalance))
        .Field("WaitDeposit", F::pftCurrency, money(&R::WaitDeposit))
        .Field("WaitBalance", F::pftCurrency, money(&R::WaitBalance))
        // A zero amount prints nothing: a client saving nothing today has no current deposits,
        // and the wait columns stay 0 when the plan is funded or college starts within a month.
        .MayBeEmpty("CurrDeposit")
        .MayBeEmpty("WaitDeposit")
        .MayBeEmpty("WaitBalance");
    // The column caption, on every record (and outside them).
    cashFlow.Table().Field("YearsCaption", F::pftString, [this](int) -> QVariant {
        if (!FData)
            return {};
        return FGridData == ccftAnnual ? QStringLiteral("Year") : QStringLiteral("Date");
    });
    add(cashFlow.Table());

    using S = TCollegeStudent;
    TRecordFieldTable<S> students(QStringLiteral("plCollegeStudents"), [this](int aRecord) -> const S* {
        return FData && aRecord >= 0 && aRecord < FData->Students().Count() ? FData->Students()[aRecord] : nullptr;
    });
    students.Field("Name", F::pftString, [](const S& s) -> QVariant { return s.Name; })
        .Field("DOB", F::pftInteger, [](const S& s) -> QVariant { return s.DOB; })
        .Field("Age", F::pftString, [](const S& s) -> QVariant { return PrintShortYears(s.CurrentAgeCalc()); })
        .Field("EntryDate", F::pftInteger, [](const S& s) -> QVariant { return s.EnrollmentDate; })
        .Field("EntryAge", F::pftString, [](const S& s) -> QVariant { return PrintShortYears(s.EnrollmentAgeCalc()); })
        .Field("EntryYears", F::pftString, [](const S& s) -> QVariant { return PrintShortYears(s.YearsToEntranceCalc()); })
        .Field("NumCollegeYears", F::pftFloat, [](const S& s) -> QVariant { return s.EnrollmentYears(); })
        .Field("CostMethod", F::pftString, [](const S& s) -> QVariant { return CollegeFundingMethodText(s.CostMethod); })
        .Field("CostMethodID", F::pftInteger, [](const S& s) -> QVariant { return int(s.CostMethod); })
        .Field("TypeOfCollege", F::pftString,
               [this](const S& s) -> QVariant {
                   const TCollegeType* type = FData->Config().CollegeTypes().GetByID(s.CollegeTypeID);
                   return type ? type->Name : QStringLiteral("(Unknown)");
               })
        .Field("CurrentAnnualCosts", F::pftCurrency, [](const S& s) -> QVariant { return s.AnnualCost().ToDouble(); })
        .Field("PercentOfTuition", F::pftFloat, [](const S& s) -> QVariant { return s.PercentToPay(); });
    add(students.Table());

    // The overview's figures print from the data rows; the template reads only the chart's footer here.
    const auto none = [](int) -> QVariant { return {}; };
    TPipelineFieldTable overview(QStringLiteral("plCollegeOverivew"));
    for (const auto& [field, type] : {std::pair{"UseAddSavingsGrid", F::pftBoolean}, std::pair{"TotalCollegeExpenses", F::pftString},
                                      std::pair{"AddMonthlySavingsToday", F::pftString},
                                      std::pair{"AddMonthlySavingsInMonths", F::pftString},
                                      std::pair{"MonthsToStartAddSavings", F::pftString}, std::pair{"CurrentSavings", F::pftString},
                                      std::pair{"MonthsToWaitLabel", F::pftString}})
        overview.Field(QLatin1String(field), type, none).MayBeEmpty(QLatin1String(field));
    overview.Field("ChartFooter", F::pftMemo, [](int) -> QVariant { return CollegeChartFooter(); });
    add(overview);

    // The plan's events, then those of the wait scenario.
    struct TEvent
    {
        const TCollegeSavingsEvents* Events = nullptr;
        int Index = 0;
        bool InFirst = true;
    };
    const auto eventAt = [this](int aRecord) -> std::optional<TEvent> {
        if (!FData || aRecord < 0)
            return std::nullopt;
        const TCollegeSavingsEvents& first = FData->AddSavings();
        const bool inFirst = aRecord < first.Count();
        const TCollegeSavingsEvents& events = inFirst ? first : FData->AddSavings12Months();
        const int index = inFirst ? aRecord : aRecord - first.Count();
        if (index >= events.Count())
            return std::nullopt;
        return TEvent{&events, index, inFirst};
    };
    const auto event = [eventAt](auto aAnswer) {
        return [eventAt, aAnswer](int aRecord) -> QVariant {
            const std::optional<TEvent> e = eventAt(aRecord);
            return e ? QVariant(aAnswer(*e)) : QVariant();
        };
    };
    TPipelineFieldTable funding(QStringLiteral("plCollegeFundingGrid"));
    funding
        .Field("StartingDescrip", F::pftString, event([this](const TEvent& e) {
                   return e.InFirst ? QStringLiteral("Monthly savings starting next month") : FData->WaitPeriodLongDescrip();
               }))
        .Field("DateDescrip", F::pftString, event([](const TEvent& e) { return PrintMonth((*e.Events)[e.Index].Date); }))
        .Field("MonthlySavings", F::pftString, event([this](const TEvent& e) {
                   const Currency amount = (*e.Events)[e.Index].MonthlySavings;
                   const Currency before = e.Index == 0 ? FData->MonthlySavings() : (*e.Events)[e.Index - 1].MonthlySavings;
                   if (amount.IsZero() && before.IsZero())
                       return QStringLiteral("No monthly savings");
                   return QStringLiteral("%1 your monthly savings to %2")
                       .arg(amount < before ? QStringLiteral("Decrease") : QStringLiteral("Increase"), PrintMoney(amount));
               }));
    add(funding);

    // No template reads the month grid; it prints from the cash flow.
    TPipelineFieldTable months(QStringLiteral("plCollegeMonths"));
    for (const auto& [field, type] : {std::pair{"Date", F::pftString}, std::pair{"CollegeFunding", F::pftString},
                                      std::pair{"Deposit", F::pftCurrency}, std::pair{"Balance", F::pftCurrency},
                                      std::pair{"Expense", F::pftCurrency}})
        months.Field(QLatin1String(field), type, none).MayBeEmpty(QLatin1String(field));
    add(months);
}

void TCollegeFundingReport::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    EnsurePipelines();
    for (const auto& pipe : FPipes)
        aPipelines.Add(pipe);
    // Headers span the line in their own size; data lines show their pairs
    // with the caption flags; a note's text wraps beside its caption.
    const auto item = [this](const TComponentPrint& aPrint) -> const TCollegePrintItem* {
        return aPrint.Record >= 0 && aPrint.Record < FPrintItems.Count() ? &FPrintItems[aPrint.Record] : nullptr;
    };
    aHooks.Components.insert(QStringLiteral("CollegeHeader"), [item](TComponentPrint& aPrint) {
        const TCollegePrintItem* i = item(aPrint);
        aPrint.Visible = i && i->RecType < crtData;
        if (!aPrint.Visible)
            return;
        static const double sizes[] = {14, 12, 10.5, 10.5};
        aPrint.Font.Size = sizes[i->RecType];
        aPrint.Font.Bold = true;
        aPrint.Font.Italic = i->RecType == crtHighlight;
    });
    aHooks.Components.insert(QStringLiteral("CollegeCaption1"), [item](TComponentPrint& aPrint) {
        const TCollegePrintItem* i = item(aPrint);
        aPrint.Visible = i && i->RecType >= crtData;
        if (aPrint.Visible) {
            aPrint.Font.Bold = i->RecType == crtNote || i->BoldCaption1;
            aPrint.Font.Underline = i->UnderlineCaption1;
        }
    });
    aHooks.Components.insert(QStringLiteral("CollegeCaption2"), [item](TComponentPrint& aPrint) {
        const TCollegePrintItem* i = item(aPrint);
        aPrint.Visible = i && i->RecType == crtData;
        if (aPrint.Visible) {
            aPrint.Font.Bold = i->BoldCaption2;
            aPrint.Font.Underline = i->UnderlineCaption2;
        }
    });
    aHooks.Components.insert(QStringLiteral("CollegeValue"), [item](TComponentPrint& aPrint) {
        const TCollegePrintItem* i = item(aPrint);
        aPrint.Visible = i && i->RecType == crtData;
    });
    aHooks.Components.insert(QStringLiteral("CollegeNote"), [item](TComponentPrint& aPrint) {
        const TCollegePrintItem* i = item(aPrint);
        aPrint.Visible = i && i->RecType == crtNote;
    });
}
