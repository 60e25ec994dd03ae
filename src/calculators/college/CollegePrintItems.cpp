#include "calculators/college/CollegePrintItems.h"

#include "calculators/college/CollegeFundingClass.h"
#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/DateTime.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

namespace {

QString PrintMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }
QString PrintPercent(double aValue) { return TrimmedPercent(aValue, 4); }
QString PrintYears(double aYears) { return GetYearsDescription(aYears, false, false, true); }
QString PrintShortYears(double aYears) { return GetYearsDescription(aYears, true, false, true); }
QString PrintDate(TDateTime aDate) { return DateTime::ToQDate(aDate).toString(QStringLiteral("M/d/yyyy")); }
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
        items.Add(QStringLiteral("Date of Birth"), PrintDate(s.DOB), QStringLiteral("Current Age"), PrintYears(s.CurrentAgeCalc()));
        items.Add(QStringLiteral("College Information"), {}, QStringLiteral("Age at Entry"), PrintYears(s.EnrollmentAgeCalc()))
            .UnderlineCaption1 = true;
        items.Add(QStringLiteral("Entry Date"), PrintDate(s.EnrollmentDate), QStringLiteral("Years from Now"),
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
            if (SameField(jit->Name(), "plCollegeData"))
                jit->SetRecordCount(items.Count());
            else if (SameField(jit->Name(), "plCollegeCashflow"))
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
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plCollegeData", 0,
                     {{"RecType", F::pftInteger}, {"Caption", F::pftString}, {"Value", F::pftString},
                      {"Caption2", F::pftString}, {"Value2", F::pftString}, {"UnderlineCaption1", F::pftBoolean},
                      {"UnderlineCaption2", F::pftBoolean}, {"BoldCaption1", F::pftBoolean},
                      {"BoldCaption2", F::pftBoolean}, {"GroupID", F::pftInteger}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FPrintItems.Count())
                return {};
            const TCollegePrintItem& i = FPrintItems[aRecord];
            const std::pair<const char*, QVariant> fields[] = {
                {"RecType", int(i.RecType)}, {"Caption", i.Caption}, {"Value", i.Value}, {"Caption2", i.Caption2},
                {"Value2", i.Value2}, {"UnderlineCaption1", i.UnderlineCaption1},
                {"UnderlineCaption2", i.UnderlineCaption2}, {"BoldCaption1", i.BoldCaption1},
                {"BoldCaption2", i.BoldCaption2}, {"GroupID", i.GroupID}};
            for (const auto& [name, value] : fields)
                if (SameField(aField, name))
                    return value;
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plCollegeCashflow", 0,
                     {{"Date", F::pftString}, {"Expense", F::pftCurrency}, {"CurrDeposit", F::pftCurrency},
                      {"CurrBalance", F::pftCurrency}, {"PropDeposit", F::pftCurrency}, {"PropBalance", F::pftCurrency},
                      {"WaitDeposit", F::pftCurrency}, {"WaitBalance", F::pftCurrency}, {"YearsCaption", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (!FData)
                return {};
            const bool annual = FGridData == ccftAnnual;
            if (SameField(aField, "YearsCaption"))
                return annual ? QStringLiteral("Year") : QStringLiteral("Date");
            const TCollegeCashFlows& rows = annual ? FData->AnnualCashFlow() : FData->MonthlyCashFlow();
            if (aRecord < 0 || aRecord >= rows.Count())
                return {};
            const TCollegeCashFlow& r = rows[aRecord];
            if (SameField(aField, "Date"))
                return annual ? QString::number(r.Year) : PrintDate(r.Date);
            const std::pair<const char*, Currency> money[] = {
                {"Expense", r.Expense}, {"CurrDeposit", r.CurrentDeposit}, {"CurrBalance", r.CurrentBalance},
                {"PropDeposit", r.ProposedDeposit}, {"PropBalance", r.ProposedBalance},
                {"WaitDeposit", r.WaitDeposit}, {"WaitBalance", r.WaitBalance}};
            for (const auto& [name, value] : money)
                if (SameField(aField, name))
                    return CashFlowMoney(value);
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plCollegeStudents", 0,
                     {{"Name", F::pftString}, {"DOB", F::pftInteger}, {"Age", F::pftString}, {"EntryDate", F::pftInteger},
                      {"EntryAge", F::pftString}, {"EntryYears", F::pftString}, {"NumCollegeYears", F::pftFloat},
                      {"CostMethod", F::pftString}, {"CostMethodID", F::pftInteger}, {"TypeOfCollege", F::pftString},
                      {"CurrentAnnualCosts", F::pftCurrency}, {"PercentOfTuition", F::pftFloat}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (!FData || aRecord < 0 || aRecord >= FData->Students().Count())
                return {};
            const TCollegeStudent& s = *FData->Students()[aRecord];
            const TCollegeType* type = FData->Config().CollegeTypes().GetByID(s.CollegeTypeID);
            const std::pair<const char*, QVariant> fields[] = {
                {"Name", s.Name}, {"DOB", s.DOB}, {"Age", PrintShortYears(s.CurrentAgeCalc())},
                {"EntryDate", s.EnrollmentDate}, {"EntryAge", PrintShortYears(s.EnrollmentAgeCalc())},
                {"EntryYears", PrintShortYears(s.YearsToEntranceCalc())}, {"NumCollegeYears", s.EnrollmentYears()},
                {"CostMethod", CollegeFundingMethodText(s.CostMethod)}, {"CostMethodID", int(s.CostMethod)},
                {"TypeOfCollege", type ? type->Name : QStringLiteral("(Unknown)")},
                {"CurrentAnnualCosts", s.AnnualCost().ToDouble()}, {"PercentOfTuition", s.PercentToPay()}};
            for (const auto& [name, value] : fields)
                if (SameField(aField, name))
                    return value;
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plCollegeOverivew", 0,
                     {{"UseAddSavingsGrid", F::pftBoolean}, {"TotalCollegeExpenses", F::pftString},
                      {"AddMonthlySavingsToday", F::pftString}, {"AddMonthlySavingsInMonths", F::pftString},
                      {"MonthsToStartAddSavings", F::pftString}, {"CurrentSavings", F::pftString},
                      {"MonthsToWaitLabel", F::pftString}, {"ChartFooter", F::pftMemo}}),
        [](int, const QString& aField) -> QVariant {
            return SameField(aField, "ChartFooter") ? QVariant(CollegeChartFooter()) : QVariant();
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plCollegeFundingGrid", 0,
                     {{"StartingDescrip", F::pftString}, {"DateDescrip", F::pftString}, {"MonthlySavings", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (!FData || aRecord < 0)
                return {};
            // The plan's events, then those of the wait scenario.
            const TCollegeSavingsEvents& first = FData->AddSavings();
            const bool inFirst = aRecord < first.Count();
            const TCollegeSavingsEvents& events = inFirst ? first : FData->AddSavings12Months();
            const int index = inFirst ? aRecord : aRecord - first.Count();
            if (index >= events.Count())
                return {};
            if (SameField(aField, "StartingDescrip"))
                return inFirst ? QStringLiteral("Monthly savings starting next month") : FData->WaitPeriodLongDescrip();
            if (SameField(aField, "DateDescrip"))
                return PrintMonth(events[index].Date);
            if (SameField(aField, "MonthlySavings")) {
                const Currency amount = events[index].MonthlySavings;
                const Currency before = index == 0 ? FData->MonthlySavings() : events[index - 1].MonthlySavings;
                if (amount.IsZero() && before.IsZero())
                    return QStringLiteral("No monthly savings");
                return QStringLiteral("%1 your monthly savings to %2")
                    .arg(amount < before ? QStringLiteral("Decrease") : QStringLiteral("Increase"), PrintMoney(amount));
            }
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plCollegeMonths", 0,
                     {{"Date", F::pftString}, {"CollegeFunding", F::pftString}, {"Deposit", F::pftCurrency},
                      {"Balance", F::pftCurrency}, {"Expense", F::pftCurrency}}),
        [](int, const QString&) -> QVariant { return {}; }));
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
