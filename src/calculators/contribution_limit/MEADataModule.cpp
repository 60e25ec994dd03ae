#include "calculators/contribution_limit/MEADataModule.h"

#include "model/tax/limits/DeferralLimits.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "calculators/common/CalcFields.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

namespace {
QString YesNo(bool aValue) { return aValue ? QStringLiteral("Yes") : QStringLiteral("No"); }
} // namespace

void TMEASetup::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    IncludeSignatureBlocks = aINIFile.ReadBool(QStringLiteral("MEA"), QStringLiteral("IncludeSignatureBlock"), true);
}

void TMEASetup::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteBool(QStringLiteral("MEA"), QStringLiteral("IncludeSignatureBlock"), IncludeSignatureBlocks);
}

void RegisterMEASetup()
{
    InstallConfigClass(QStringLiteral("MEASetup"), ConfigClassOf<TMEASetup>());
}

TdmMEA::TdmMEA(TDBAccess& aDB, TMEASetup& aSetup)
    : FRow(aDB, QStringLiteral("MEAINFO"), QStringLiteral("MEA_ID")), FSetup(aSetup),
      F457History(std::make_unique<TMEA457HistoricComps>())
{
}

TdmMEA::~TdmMEA() = default;

QVariantMap TdmMEA::NewRowDefaults(int aNormalRetireAge)
{
    const auto F = QStringLiteral("F");
    QVariantMap m{{QStringLiteral("EMPLOYERNONPROFIT"), F}, {QStringLiteral("EE457DOUBLEUP"), F},
                  {QStringLiteral("CALCSEPOFSVC"), F},      {QStringLiteral("ALLOW15YEARCATCHUP"), F},
                  {QStringLiteral("CALCYOS"), F},           {QStringLiteral("START457YEAR"), 1997},
                  {QStringLiteral("CALCTYPE_ID"), 0},       {QStringLiteral("NORMALRETIREAGE"), aNormalRetireAge},
                  {QStringLiteral("PARTTIMERATE"), 100.0},  {QStringLiteral("YOSATENDOFTHISYEAR"), 0.0},
                  {QStringLiteral("EXCESSFRINGEBENEFITS"), QStringLiteral("No")},
                  {QStringLiteral("KNOWNBENEFIT"), F},      {QStringLiteral("ERISOP403BMATCHED"), QStringLiteral("No")},
                  {QStringLiteral("ERIS457MATCHED"), QStringLiteral("No")},
                  {QStringLiteral("WORKSTATUS_ID"), 0},     {QStringLiteral("FOUR57HASCATCHUP"), QStringLiteral("T")}};
    for (const char* money : {"EXCESSBENEFITVALUE", "THE402GLIMIT", "EETHISYEAR401KDOLLAR", "EETHISYEAR401KPERCENT",
                              "EETHISYEAR457DOLLAR", "EETHISYEAR457PERCENT", "EETHISYEAROP403BDOLLAR",
                              "EETHISYEAROP403BPERCENT", "EETHISYEAROTHERDOLLAR", "EETHISYEAROTHERPERCENT",
                              "EROP403BMATCH", "EROP403BMAXMATCH", "ER457MATCH", "ER457MAXMATCH", "EETOTALOP403B",
                              "EETOTAL401K", "EETOTAL457", "EETOTALOTHER", "BENEFITINCOME", "PRETAXDOLLARSFORYOS",
                              "OWNERDCCONTRIB", "UNUSED457CONTRIB"})
        m.insert(QString::fromLatin1(money), 0.0);
    return m;
}

void TdmMEA::LoadClient(int aClientID, int aNormalRetireAge)
{
    FRow.LoadClient(aClientID, NewRowDefaults(aNormalRetireAge));
}

QString TdmMEA::HistoricContribLimit(int aLastYear)
{
    // The limits before 2002 are out of the tables' range and never change.
    QStringList items{QStringLiteral("$9,500 from 1987 through 1997"), QStringLiteral("$10,000 for 1998 and 1999"),
                      QStringLiteral("$10,500 for 2000 and 2001")};
    constexpr int firstTableYear = 2002;
    for (int first = firstTableYear; first <= aLastYear;) {
        const Currency limit = ElectiveDeferralLimit(first);
        int last = first;
        while (last < aLastYear && ElectiveDeferralLimit(last + 1) == limit)
            ++last;
        const QString years = last == first       ? QStringLiteral("for %1").arg(first)
                              : last == first + 1 ? QStringLiteral("for %1 and %2").arg(first).arg(last)
                                                  : QStringLiteral("for %1 through %2").arg(first).arg(last);
        // Dollars whatever the machine's currency sign.
        items << QStringLiteral("%1 %2").arg(FormatFloat(QStringLiteral("$,0"), limit.ToDouble()), years);
        first = last + 1;
    }
    const QString tail = items.takeLast();
    return QStringLiteral("Previous years limits include: %1, and %2.").arg(items.join(QStringLiteral(", ")), tail);
}

void TdmMEA::Calculate(TMEAInputClass& aInput)
{
    FYear = aInput.MEAYear();
    FInput = &aInput;
    FSheets.Calculate(aInput);
    PrepareInputs(aInput);
    Prepare457Print();
    UpdateCounts();
}

void TdmMEA::Prepare457Print()
{
    F457History = std::make_unique<TMEA457HistoricComps>();
    const int first = std::max(FRow.Integer(QStringLiteral("START457YEAR")), 1997);
    F457History->SetMEACalcyear(FYear - 1);
    F457History->LoadFromText(first, FYear - 1, FRow.Text(QStringLiteral("HISTORIC457CONTRIB")));
}

const TEmploymentHistory& TdmMEA::EmploymentHistory() const
{
    static const TEmploymentHistory none;
    return FInput && FInput->CalcEndOfYearYOS() && FInput->EmplTiers().HasHistory() ? FInput->EmplTiers() : none;
}

namespace {
QString CalcTypeDescrip(TMEACalcType aType)
{
    switch (aType) {
    case TMEACalcType::mct457: return QStringLiteral("457 Contribution Limit");
    case TMEACalcType::mctBoth: return QStringLiteral("403(b) & 457 Contribution Limits");
    default: return QStringLiteral("403(b) Contribution Limit");
    }
}
const QString NonProfitPrompt = QStringLiteral(
    "Employer is a Non-profit 501(c)3 Education, Hospital, home Health Service, Church Organization, or the Employer "
    "Maintaining the Plan is a State or Local Government or a Subdivision Thereof");
const QString CatchUp15Prompt =
    QStringLiteral("Employer Allows the $3,000 Per-Year Catch-Up for Employees with at Least 15 Years of Service");
const QString DoubleUpPrompt = QStringLiteral(
    "Employee Participates in the Double Up 457 Option (Available to Employees Within 3 Years of Normal Retirement Age)");
const QString OwnerPrompt = QStringLiteral(
    "If the Employee is a 5% or More Control Owner of Another Entity and makes a Contribution to a Defined "
    "Contribution Plan enter the Amount of the Control Owners Contribution");
// Dollars whatever the machine's currency sign.
QString Dollars(double aValue) { return FormatFloat(QStringLiteral("$,0;($,0)"), aValue); }
} // namespace

const TPipelineFieldTable& TdmMEA::ValuesTable() const
{
    if (FValues)
        return *FValues;
    using F = TPipelineFieldType;
    // The input's answers; a module without input answers as for a 403(b).
    const auto type = [this] { return FInput ? FInput->CalcType() : TMEACalcType::mct403b; };
    const auto doubleUp = [this] {
        return FInput && FInput->Within3YearsOfNormalRetire() && FInput->EEDoubleUpParticipation();
    };
    const auto text = [](const QString& aText) { return FirstRecord([aText] { return aText; }); };
    auto t = std::make_shared<TPipelineFieldTable>(QStringLiteral("plMEAValues"));
    t->Field("HistoricContribLimit", F::pftString, FirstRecord([this] { return HistoricContribLimit(FYear - 1); }))
        .Field("Descrip", F::pftMemo, FirstRecord([this] {
                   return QStringLiteral("The Maximum Allowable Contribution (MAC) for the current year may exceed the typical annual "
                                         "basic limit (%1 for %2) and the Catch-up Contribution (%3) for those 50 and over who "
                                         "participate in 403(b) and/or governmental47(b) plans.\n\n")
                              .arg(Dollars(ElectiveDeferralLimit(FYear).ToDouble()))
                              .arg(FYear)
                              .arg(Dollars(CatchUpLimit(FYear).ToDouble())) +
                          QStringLiteral("For 403(b) accounts, the limit may be increased by $3,000 per year (but not to exceed an "
                                         "aggregate amount of $15,000) for those who work for a qualified employer (school, "
                                         "hospital, home-health service agency or a church of church association), have at least 15 "
                                         "years of service with their current employer and do not have historic contributions that "
                                         "exceed pre-defined limits (see the calculation on the next page).\n\n") +
                          QStringLiteral("For 457(b) plans, the basic limit may be doubled during the three consecutive years that "
                                         "end just prior to the plan's normal retirement age for participants who, in prior years, "
                                         "were eligible to participate in a 457(b) plan but contributed less than the maximum.   The "
                                         "basic limit can be exceeded for up to 3 years, and the sum of the 457(b) excessive "
                                         "contributions cannot exceed the sum of the basic limits for eligible years minus the sum "
                                         "of the annual contributions.");
               }))
        .Field("PensionPlanName", F::pftString, FirstRecord([this] { return FPlanName; }))
        .Field("Show403b", F::pftBoolean, FirstRecord([type] { return type() != TMEACalcType::mct457; }))
        .Field("Show457", F::pftBoolean, FirstRecord([type] { return type() != TMEACalcType::mct403b; }))
        .Field("Show457Catchup", F::pftBoolean, FirstRecord([this] { return FInput && FInput->Four57HasCatchUp(); }))
        .Field("Within3YearsOfRetire", F::pftBoolean, FirstRecord([this] { return FInput && FInput->Within3YearsOfNormalRetire(); }))
        .Field("CalcTypeDescrip", F::pftString, FirstRecord([type] { return CalcTypeDescrip(type()); }))
        .Field("403bNonProfitPrompt", F::pftString, text(NonProfitPrompt))
        .Field("430bEEAllowsCatchpPrompt", F::pftString, text(CatchUp15Prompt))
        .Field("457DoubleUpPrompt", F::pftString, text(DoubleUpPrompt))
        .Field("457DoubpeUpRule", F::pftString, FirstRecord([this] {
                   return QStringLiteral("The Maximum Allowable Contribution under the Double Up Rule is the Lesser of (a) %1 or (b) "
                                         "%2 Plus Unused Plan Limit Deferrals in Prior Years, if within 3 Years of Normal Retirement")
                       .arg(Dollars(TMEAWorksheets::Get457DoubleUpLimit(FYear)), Dollars(TMEAWorksheets::Get457DoubleUpBasicLimit(FYear)));
               }))
        .Field("HasEmploymentHistory", F::pftBoolean, FirstRecord([this] { return EmploymentHistory().Count() > 0; }))
        .Field("PartTimeEmployed", F::pftString,
               FirstRecord([this] { return FInput ? TrimmedPercent(FInput->WorkPercent(), 4) : QString(); }))
        .Field("IncludeBenefitPackageAsIncome", F::pftBoolean,
               FirstRecord([this] { return FInput && FInput->IncludeBenefitPackageAsIncome(); }))
        .Field("5PercentOwnerPrompt", F::pftString, text(OwnerPrompt))
        .Field("PrimaryColorForFirstColor", F::pftInteger, FirstRecord([] { return 0; }))
        .Field("ERThisYear403b", F::pftFloat, FirstRecord([this] { return FInput ? FInput->ERThisYear403b().ToDouble() : 0.0; }))
        .Field("ERThisYear457", F::pftFloat, FirstRecord([this] { return FInput ? FInput->ERThisYear457().ToDouble() : 0.0; }))
        .Field("Show457HistoricContrib", F::pftBoolean, FirstRecord(doubleUp))
        .Field("Include457HistoricComp", F::pftBoolean,
               FirstRecord([this] { return FRow.Integer(QStringLiteral("START457YEAR")) < 2002; }))
        .Field("457_UnusedContrib", F::pftFloat, FirstRecord([this] { return F457History->TotalUnusedContrib(); }));
    using W = TMEAWorksheets;
    const std::pair<const char*, double W::*> results[] = {
        {"403b_EEThisYearContrib", &W::Four03b_EEThisYearContrib}, {"403b_EENetAllowable", &W::Four03b_EENetAllowable},
        {"457_EEThisYearContrib", &W::Four57_EEThisYearContrib},   {"457_EENetAllowable", &W::Four57_EENetAllowable},
        {"403b_MAC", &W::Four03b_MAC},                             {"403b_402gLimit", &W::Four03b_402gLimit},
        {"BasicLimit", &W::BasicLimit},                            {"457_MAC", &W::Four57_MAC}};
    for (const auto& [name, value] : results)
        t->Field(QLatin1String(name), F::pftFloat, FirstRecord([this, value = value] { return FSheets.*value; }));
    t->Field("CatchUpAmount", F::pftString, FirstRecord([this] {
                 return FSheets.CatchupAmount > 0 ? Dollars(FSheets.CatchupAmount) : QStringLiteral("N/A");
             }))
        .Field("457_DoubleUpLimit", F::pftString, FirstRecord([this, doubleUp] {
                   return doubleUp() ? Dollars(FSheets.F457_DoubleUpLimit) : QStringLiteral("N/A");
               }))
        .Field("MEAYear", F::pftInteger, FirstRecord([this] { return FYear; }))
        .Field("IncludeSignatureBlocks", F::pftBoolean, FirstRecord([this] { return FSetup.IncludeSignatureBlocks; }));
    t->Check();
    FValues = std::move(t);
    return *FValues;
}

QVariant TdmMEA::Value(const QString& aField) const
{
    if (!ValuesTable().Answers(aField))
        return QStringLiteral("plMEAValuesGetFieldValue's field \"%1\" not found").arg(aField);
    return ValuesTable().Value(0, aField);
}

void TdmMEA::PrepareInputs(TMEAInputClass& aInput)
{
    FInputs.clear();
    const auto sub = [this](const QString& aCaption) { FInputs.push_back({TMEAInputRowType::mitSubHeader, aCaption, {}, {}}); };
    const auto data = [this](const QString& aCaption, const QString& aValue, bool aIndent = false,
                             const QString& aFootnote = QString()) {
        FInputs.push_back({TMEAInputRowType::mitData, aCaption, aValue, aFootnote, aIndent});
    };
    const auto money = [](Currency aValue) { return Dollars(aValue.ToDouble()); };
    const auto date = [](TDateTime aDate) { return DateTime::ToQDate(aDate).toString(QStringLiteral("MM/dd/yyyy")); };
    data(QStringLiteral("Client'ts Date of Birth"), date(aInput.DOB()));
    data(QStringLiteral("Normal Retirement Age"), QString::number(aInput.NormalRetireAge()));
    data(QStringLiteral("Calculation Year"), QString::number(aInput.MEAYear()));
    data(QStringLiteral("Gross Annual Income"), money(aInput.AnnualGrossComp()));
    data(QStringLiteral("Calculation Type"), CalcTypeDescrip(aInput.CalcType()));
    data(QStringLiteral("Retirement Plan"), FPlanName);
    if (aInput.CalcType() != TMEACalcType::mct457) {
        data(NonProfitPrompt, YesNo(aInput.EmployerNonProfit()));
        data(CatchUp15Prompt, YesNo(aInput.Allows15YearCatchup()));
        sub(QStringLiteral("402(g) Limit Data"));
        data(QStringLiteral("Total Prior Years Voluntary Contributions made in Excess of Previous Year Limits"),
             money(aInput.Excess402gContrib()), true, QStringLiteral("*"));
        data(QStringLiteral("Employer Will Contribute to the 403(b) this Year"), YesNo(aInput.EmployerContribsExcessFring()),
             true);
        if (aInput.EmployerContribsExcessFring())
            data(QStringLiteral("Amount the Employer will Contribute this Year"), money(aInput.ExcessFringeToTSA()), true);
    }
    if (aInput.CalcType() != TMEACalcType::mct403b) {
        data(QStringLiteral("457 Plan Allows Over-50 Catch-Up Election"), YesNo(aInput.Four57HasCatchUp()));
        if (aInput.Within3YearsOfNormalRetire())
            data(DoubleUpPrompt, YesNo(aInput.EEDoubleUpParticipation()));
    }
    // With periods the employment history prints on its own (plMEAEmployHistory).
    if (!aInput.EmplTiers().HasHistory()) {
        if (aInput.CalcEndOfYearYOS()) {
            data(QStringLiteral("Initial Date of Employment with Current Employer"), date(aInput.DOE()));
            const bool partTime = aInput.WorkStatus() == TWorkStatus::wsPartTime && aInput.WorkPercent() != 100;
            data(QStringLiteral("Employment Status"),
                 partTime ? TrimmedValue(aInput.WorkPercent(), 4) + QStringLiteral("% Employed") : QStringLiteral("Full-Time"));
        } else
            data(QStringLiteral("Years of Service at the End of the Calculation Year"), TrimmedValue(aInput.EndOfYearYOS(), 2));
    }
    data(QStringLiteral("Pre-Tax Dollars Used This Year to Buy YOS"), money(aInput.PreTaxDollarsToBuyYOS()));
    data(OwnerPrompt, money(aInput.OwnerDCContrib()));
    data(QStringLiteral("Include Benefits Package as Income"), YesNo(aInput.IncludeBenefitPackageAsIncome()));
    if (aInput.IncludeBenefitPackageAsIncome())
        data(QStringLiteral("Value of Benefit Package"), money(aInput.BenePkgValue()));
}

void TdmMEA::UpdateCounts()
{
    for (const auto& pipe : FPipes) {
        auto* jit = dynamic_cast<TJITPipeline*>(pipe.get());
        if (!jit)
            continue;
        const QString n = jit->Name();
        if (n == QLatin1String("plMEAInputs"))
            jit->SetRecordCount(static_cast<int>(FInputs.size()));
        else if (n == QLatin1String("plMEACalcsLeftColumn"))
            jit->SetRecordCount(FSheets.CalcsLeft.Count());
        else if (n == QLatin1String("plMEACalcsRightColumn"))
            jit->SetRecordCount(FSheets.CalcsRight.Count());
        else if (n == QLatin1String("plMEAOverviewLeftColumn"))
            jit->SetRecordCount(FSheets.OverviewLeft.Count());
        else if (n == QLatin1String("plMEAOverviewRightColumn"))
            jit->SetRecordCount(FSheets.OverviewRight.Count());
        else if (n == QLatin1String("plMEAEmployHistory"))
            jit->SetRecordCount(EmploymentHistory().Count());
        else if (n == QLatin1String("plMEA457HistoricContrib"))
            jit->SetRecordCount(Value(QStringLiteral("Show457HistoricContrib")).toBool() ? F457History->Count() : 0);
    }
}

void TdmMEA::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    if (FPipes.empty()) {
        // A worksheet column: its items, and the kind of the next row (a line after the last).
        const auto items = [](const char* aName, const TMEAPrintItems& aList) {
            const auto item = [&aList](auto aAnswer) {
                return [&aList, aAnswer](int aRecord) -> QVariant {
                    return aRecord < 0 || aRecord >= aList.Count() ? QVariant() : QVariant(aAnswer(aList[aRecord], aRecord));
                };
            };
            using I = TMEAPrintItem;
            const auto isLine = [](const I& i) { return i.RowType == TMEAPrintItemRowType::mpirtLine; };
            TPipelineFieldTable t{QString::fromLatin1(aName)};
            t.Field("RowType", F::pftString, item([](const I& i, int) { return static_cast<int>(i.RowType); }))
                .Field("Text", F::pftString, item([](const I& i, int) { return i.Text; }))
                .Field("Number", F::pftString, item([isLine](const I& i, int) {
                           return isLine(i) ? QVariant(QString::number(i.Number) + QLatin1Char('.')) : QVariant();
                       }))
                .Field("Value", F::pftString, item([](const I& i, int) { return i.Value; }))
                .Field("BoldValue", F::pftString, item([](const I& i, int) { return i.BoldValue; }))
                .Field("NextRowType", F::pftString, item([&aList](const I&, int aRecord) {
                           return static_cast<int>(aRecord + 1 < aList.Count() ? aList[aRecord + 1].RowType
                                                                               : TMEAPrintItemRowType::mpirtLine);
                       }))
                .Field("Underline", F::pftString, item([](const I& i, int) { return i.Underline; }))
                .Field("CustomBottomOffset", F::pftString, item([](const I& i, int) { return i.CustomBottomOffset; }))
                .Field("Shading", F::pftString, item([](const I& i, int) { return i.Shading; }))
                .Field("GroupID", F::pftString, item([](const I& i, int) { return i.GroupID; }))
                // One field per row kind, so a template prints each kind in its own style.
                .Field("Header", F::pftString, item([](const I& i, int) {
                           return i.RowType == TMEAPrintItemRowType::mpirtHeader ? QVariant(i.Text) : QVariant();
                       }))
                .Field("SubHeader", F::pftString, item([](const I& i, int) {
                           return i.RowType == TMEAPrintItemRowType::mpirtSubHeader ? QVariant(i.Text) : QVariant();
                       }))
                .Field("LineText", F::pftString, item([isLine](const I& i, int) { return isLine(i) ? QVariant(i.Text) : QVariant(); }));
            // The overview's columns open with sub-headers; only the worksheet's have headers.
            if (QLatin1String(aName).startsWith(QLatin1String("plMEAOverview")))
                t.MayBeEmpty(QStringLiteral("Header"));
            return t.MakePipeline();
        };
        FPipes.push_back(items("plMEACalcsLeftColumn", FSheets.CalcsLeft));
        FPipes.push_back(items("plMEACalcsRightColumn", FSheets.CalcsRight));
        FPipes.push_back(items("plMEAOverviewLeftColumn", FSheets.OverviewLeft));
        FPipes.push_back(items("plMEAOverviewRightColumn", FSheets.OverviewRight));

        using N = TMEAInput;
        TRecordFieldTable<N> inputs(QStringLiteral("plMEAInputs"), [this](int aRecord) -> const N* {
            return aRecord >= 0 && aRecord < static_cast<int>(FInputs.size()) ? &FInputs[static_cast<std::size_t>(aRecord)] : nullptr;
        });
        const auto sub = [](const N& i) { return i.RowType == TMEAInputRowType::mitSubHeader; };
        inputs.Field("RowType", F::pftString, [](const N& i) -> QVariant { return static_cast<int>(i.RowType); })
            .Field("Prompt", F::pftString, [](const N& i) -> QVariant { return i.Caption; })
            .Field("Value", F::pftString, [](const N& i) -> QVariant { return i.Value; })
            .Field("FootNoteNu", F::pftString, [](const N& i) -> QVariant { return i.FootnoteNumber; })
            .Field("Indent", F::pftString, [](const N& i) -> QVariant { return i.Indent; })
            // The caption by the way it prints: a sub-header, a row or an indented row.
            .Field("SubHeader", F::pftString, [sub](const N& i) { return sub(i) ? QVariant(i.Caption) : QVariant(); })
            .Field("Caption", F::pftString, [sub](const N& i) { return !sub(i) && !i.Indent ? QVariant(i.Caption) : QVariant(); })
            .Field("IndentedCaption", F::pftString,
                   [sub](const N& i) { return !sub(i) && i.Indent ? QVariant(i.Caption + i.FootnoteNumber) : QVariant(); });
        FPipes.push_back(inputs.Table().MakePipeline());

        const auto period = [this](auto aAnswer) {
            return [this, aAnswer](int aRecord) -> QVariant {
                const TEmploymentHistory& h = EmploymentHistory();
                return aRecord < 0 || aRecord >= h.Count() ? QVariant() : QVariant(aAnswer(h, h.GetTier(aRecord), aRecord));
            };
        };
        const auto date = [](TDateTime aDate) { return DateTime::ToQDate(aDate).toString(QStringLiteral("MM/dd/yyyy")); };
        using H = TEmploymentHistory;
        using P = TEmploymentHistoryItem;
        TPipelineFieldTable history(QStringLiteral("plMEAEmployHistory"));
        history
            .Field("StartDate", F::pftString,
                   period([date](const H& h, const P& t, int aRecord) { return date(aRecord == 0 ? h.StartDate() : t.StartDate()); }))
            .Field("EndDate", F::pftString, period([this, date](const H& h, const P& t, int aRecord) {
                       return date(aRecord == h.Count() - 1 ? DateTime::EncodeDate(FYear, 12, 31) : t.EndDate());
                   }))
            .Field("Percent", F::pftString, period([](const H&, const P& t, int) { return TrimmedPercent(t.Percent(), 4); }))
            .Field("Heading", F::pftString, period([](const H&, const P&, int aRecord) {
                       return aRecord == 0 ? QVariant(QStringLiteral("Employment History")) : QVariant();
                   }));
        FPipes.push_back(history.MakePipeline());

        const auto year = [this](auto aAnswer) {
            return [this, aAnswer](int aRecord) -> QVariant {
                return aRecord < 0 || aRecord >= F457History->Count() ? QVariant() : QVariant(aAnswer((*F457History)[aRecord], aRecord));
            };
        };
        using Y = TMEA457HistoricComp;
        TPipelineFieldTable historic(QStringLiteral("plMEA457HistoricContrib"));
        historic.Field("Year", F::pftString, year([](const Y& i, int) { return QVariant(i.Year()); }))
            .Field("Limit", F::pftString, year([](const Y& i, int) { return Dollars(i.Limit()); }))
            .Field("Comp", F::pftString,
                   year([](const Y& i, int) { return i.Year() > 2001 ? QStringLiteral("N/A") : Dollars(i.Comp()); }))
            .Field("Contrib", F::pftString, year([](const Y& i, int) { return Dollars(i.Contrib()); }))
            .Field("Unused", F::pftString, year([](const Y& i, int) { return Dollars(i.Unused()); }))
            .Field("Heading", F::pftString, year([](const Y&, int aRecord) {
                       return aRecord == 0 ? QVariant(QStringLiteral("Unused 457 Contributions")) : QVariant();
                   }));
        FPipes.push_back(historic.MakePipeline());

        TPipelineFieldTable config(QStringLiteral("plMEAConfig"));
        config.Field("AllowSignatureBlock", F::pftString, FirstRecord([] { return true; }))
            .Field("MACYear", F::pftString, FirstRecord([this] { return FYear; }))
            .Field("Title", F::pftString, FirstRecord([this] { return QStringLiteral("%1 Maximum Allowable Contribution").arg(FYear); }))
            .Field("IncludeSignatureBlocks", F::pftString, FirstRecord([this] { return FSetup.IncludeSignatureBlocks; }))
            // The note the "*" of the inputs listing points to.
            .Field("InputsFootnote", F::pftString, [this](int aRecord) -> QVariant {
                if (aRecord != 0)
                    return {};
                for (const TMEAInput& i : FInputs)
                    if (i.FootnoteNumber == QLatin1String("*"))
                        return QStringLiteral("* ") + HistoricContribLimit(FYear - 1);
                return {};
            });
        FPipes.push_back(config.MakePipeline(1));
        // An unknown value field prints a note that names it, so a template's mistake shows.
        FPipes.push_back(std::make_shared<TJITPipeline>(
            TReportPipeline{ValuesTable().Pipeline(), {}, 1, ValuesTable().Declared()},
            [this](int aRecord, const QString& aField) { return aRecord == 0 ? Value(aField) : QVariant(); }));
    }
    UpdateCounts();
    for (const auto& pipe : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(pipe));
}
