#include "calculators/contribution_limit/MEADataModule.h"

#include "model/tax/limits/DeferralLimits.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "calculators/common/CalcFields.h"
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

QVariant TdmMEA::Value(const QString& aField) const
{
    const auto is = [&aField](const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; };
    TMEAInputClass* in = FInput;
    const TMEACalcType type = in ? in->CalcType() : TMEACalcType::mct403b;
    const bool within3 = in && in->Within3YearsOfNormalRetire();
    const bool doubleUp = within3 && in->EEDoubleUpParticipation();
    if (is("HistoricContribLimit"))
        return HistoricContribLimit(FYear - 1);
    if (is("Descrip"))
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
    if (is("PensionPlanName"))
        return FPlanName;
    if (is("Show403b"))
        return type != TMEACalcType::mct457;
    if (is("Show457"))
        return type != TMEACalcType::mct403b;
    if (is("Show457Catchup"))
        return in && in->Four57HasCatchUp();
    if (is("Within3YearsOfRetire"))
        return within3;
    if (is("CalcTypeDescrip"))
        return CalcTypeDescrip(type);
    if (is("403bNonProfitPrompt"))
        return NonProfitPrompt;
    if (is("430bEEAllowsCatchpPrompt"))
        return CatchUp15Prompt;
    if (is("457DoubleUpPrompt"))
        return DoubleUpPrompt;
    if (is("457DoubpeUpRule"))
        return QStringLiteral("The Maximum Allowable Contribution under the Double Up Rule is the Lesser of (a) %1 or (b) "
                              "%2 Plus Unused Plan Limit Deferrals in Prior Years, if within 3 Years of Normal Retirement")
            .arg(Dollars(TMEAWorksheets::Get457DoubleUpLimit(FYear)), Dollars(TMEAWorksheets::Get457DoubleUpBasicLimit(FYear)));
    if (is("HasEmploymentHistory"))
        return EmploymentHistory().Count() > 0;
    if (is("PartTimeEmployed"))
        return in ? TrimmedPercent(in->WorkPercent(), 4) : QString();
    if (is("IncludeBenefitPackageAsIncome"))
        return in && in->IncludeBenefitPackageAsIncome();
    if (is("5PercentOwnerPrompt"))
        return OwnerPrompt;
    if (is("PrimaryColorForFirstColor"))
        return 0;
    if (is("ERThisYear403b"))
        return in ? in->ERThisYear403b().ToDouble() : 0.0;
    if (is("ERThisYear457"))
        return in ? in->ERThisYear457().ToDouble() : 0.0;
    if (is("Show457HistoricContrib"))
        return doubleUp;
    if (is("Include457HistoricComp"))
        return FRow.Integer(QStringLiteral("START457YEAR")) < 2002;
    if (is("457_UnusedContrib"))
        return F457History->TotalUnusedContrib();
    const std::pair<const char*, double> results[] = {
        {"403b_EEThisYearContrib", FSheets.Four03b_EEThisYearContrib}, {"403b_EENetAllowable", FSheets.Four03b_EENetAllowable},
        {"457_EEThisYearContrib", FSheets.Four57_EEThisYearContrib},   {"457_EENetAllowable", FSheets.Four57_EENetAllowable},
        {"403b_MAC", FSheets.Four03b_MAC},                             {"403b_402gLimit", FSheets.Four03b_402gLimit},
        {"BasicLimit", FSheets.BasicLimit},                            {"457_MAC", FSheets.Four57_MAC}};
    for (const auto& [name, value] : results)
        if (is(name))
            return value;
    if (is("CatchUpAmount"))
        return FSheets.CatchupAmount > 0 ? Dollars(FSheets.CatchupAmount) : QStringLiteral("N/A");
    if (is("457_DoubleUpLimit"))
        return doubleUp ? Dollars(FSheets.F457_DoubleUpLimit) : QStringLiteral("N/A");
    if (is("MEAYear"))
        return FYear;
    if (is("IncludeSignatureBlocks"))
        return FSetup.IncludeSignatureBlocks;
    return QStringLiteral("plMEAValuesGetFieldValue's field \"%1\" not found").arg(aField);
}

void TdmMEA::PrepareInputs(TMEAInputClass& aInput)
{
    FInputs.clear();
    const auto sub = [this](const QString& aCaption) { FInputs.push_back({TMEAInputRowType::mitSubHeader, aCaption, {}}); };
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
        if (SameField(n, "plMEAInputs"))
            jit->SetRecordCount(static_cast<int>(FInputs.size()));
        else if (SameField(n, "plMEACalcsLeftColumn"))
            jit->SetRecordCount(FSheets.CalcsLeft.Count());
        else if (SameField(n, "plMEACalcsRightColumn"))
            jit->SetRecordCount(FSheets.CalcsRight.Count());
        else if (SameField(n, "plMEAOverviewLeftColumn"))
            jit->SetRecordCount(FSheets.OverviewLeft.Count());
        else if (SameField(n, "plMEAOverviewRightColumn"))
            jit->SetRecordCount(FSheets.OverviewRight.Count());
        else if (SameField(n, "plMEAEmployHistory"))
            jit->SetRecordCount(EmploymentHistory().Count());
        else if (SameField(n, "plMEA457HistoricContrib"))
            jit->SetRecordCount(Value(QStringLiteral("Show457HistoricContrib")).toBool() ? F457History->Count() : 0);
    }
}

void TdmMEA::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    const auto fields = [](TReportPipeline& aPipe, std::initializer_list<const char*> aNames) {
        for (const char* f : aNames)
            aPipe.Fields.append({QString::fromLatin1(f), F::pftString});
    };
    if (FPipes.empty()) {
        const auto items = [&fields](const char* aName, const TMEAPrintItems& aList) {
            TReportPipeline p;
            p.Name = QString::fromLatin1(aName);
            fields(p, {"RowType", "Text", "Number", "Value", "BoldValue", "NextRowType", "Underline", "CustomBottomOffset",
                       "Shading", "GroupID", "Header", "SubHeader", "LineText"});
            return std::make_shared<TJITPipeline>(p, [&aList](int aRecord, const QString& aField) -> QVariant {
                if (aRecord < 0 || aRecord >= aList.Count())
                    return {};
                const TMEAPrintItem& i = aList[aRecord];
                const bool isLine = i.RowType == TMEAPrintItemRowType::mpirtLine;
                if (SameField(aField, "RowType"))
                    return static_cast<int>(i.RowType);
                if (SameField(aField, "Text"))
                    return i.Text;
                if (SameField(aField, "Number"))
                    return isLine ? QVariant(QString::number(i.Number) + QLatin1Char('.')) : QVariant();
                if (SameField(aField, "Value"))
                    return i.Value;
                if (SameField(aField, "BoldValue"))
                    return i.BoldValue;
                if (SameField(aField, "NextRowType"))
                    return static_cast<int>(aRecord + 1 < aList.Count() ? aList[aRecord + 1].RowType
                                                                        : TMEAPrintItemRowType::mpirtLine);
                if (SameField(aField, "Underline"))
                    return i.Underline;
                if (SameField(aField, "CustomBottomOffset"))
                    return i.CustomBottomOffset;
                if (SameField(aField, "Shading"))
                    return i.Shading;
                if (SameField(aField, "GroupID"))
                    return i.GroupID;
                // One field per row kind, so a template prints each kind in its own style.
                if (SameField(aField, "Header"))
                    return i.RowType == TMEAPrintItemRowType::mpirtHeader ? QVariant(i.Text) : QVariant();
                if (SameField(aField, "SubHeader"))
                    return i.RowType == TMEAPrintItemRowType::mpirtSubHeader ? QVariant(i.Text) : QVariant();
                if (SameField(aField, "LineText"))
                    return isLine ? QVariant(i.Text) : QVariant();
                return {};
            });
        };
        FPipes.push_back(items("plMEACalcsLeftColumn", FSheets.CalcsLeft));
        FPipes.push_back(items("plMEACalcsRightColumn", FSheets.CalcsRight));
        FPipes.push_back(items("plMEAOverviewLeftColumn", FSheets.OverviewLeft));
        FPipes.push_back(items("plMEAOverviewRightColumn", FSheets.OverviewRight));
        TReportPipeline inputs;
        inputs.Name = QStringLiteral("plMEAInputs");
        fields(inputs, {"RowType", "Prompt", "Value", "FootNoteNu", "Indent", "SubHeader", "Caption", "IndentedCaption"});
        FPipes.push_back(std::make_shared<TJITPipeline>(inputs, [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FInputs.size()))
                return {};
            const TMEAInput& i = FInputs[static_cast<std::size_t>(aRecord)];
            const bool sub = i.RowType == TMEAInputRowType::mitSubHeader;
            if (SameField(aField, "RowType"))
                return static_cast<int>(i.RowType);
            if (SameField(aField, "Prompt"))
                return i.Caption;
            if (SameField(aField, "Value"))
                return i.Value;
            if (SameField(aField, "FootNoteNu"))
                return i.FootnoteNumber;
            if (SameField(aField, "Indent"))
                return i.Indent;
            // The caption by the way it prints: a sub-header, a row or an indented row.
            if (SameField(aField, "SubHeader"))
                return sub ? QVariant(i.Caption) : QVariant();
            if (SameField(aField, "Caption"))
                return !sub && !i.Indent ? QVariant(i.Caption) : QVariant();
            if (SameField(aField, "IndentedCaption"))
                return !sub && i.Indent ? QVariant(i.Caption + i.FootnoteNumber) : QVariant();
            return {};
        }));
        TReportPipeline history;
        history.Name = QStringLiteral("plMEAEmployHistory");
        fields(history, {"StartDate", "EndDate", "Percent", "Heading"});
        FPipes.push_back(std::make_shared<TJITPipeline>(history, [this](int aRecord, const QString& aField) -> QVariant {
            const TEmploymentHistory& h = EmploymentHistory();
            if (aRecord < 0 || aRecord >= h.Count())
                return {};
            const auto date = [](TDateTime aDate) { return DateTime::ToQDate(aDate).toString(QStringLiteral("MM/dd/yyyy")); };
            const TEmploymentHistoryItem& t = h.GetTier(aRecord);
            if (SameField(aField, "StartDate"))
                return date(aRecord == 0 ? h.StartDate() : t.StartDate());
            if (SameField(aField, "EndDate"))
                return date(aRecord == h.Count() - 1 ? DateTime::EncodeDate(FYear, 12, 31) : t.EndDate());
            if (SameField(aField, "Percent"))
                return TrimmedPercent(t.Percent(), 4);
            if (SameField(aField, "Heading"))
                return aRecord == 0 ? QVariant(QStringLiteral("Employment History")) : QVariant();
            return {};
        }));
        TReportPipeline historic;
        historic.Name = QStringLiteral("plMEA457HistoricContrib");
        fields(historic, {"Year", "Limit", "Comp", "Contrib", "Unused", "Heading"});
        FPipes.push_back(std::make_shared<TJITPipeline>(historic, [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= F457History->Count())
                return {};
            const TMEA457HistoricComp& i = (*F457History)[aRecord];
            if (SameField(aField, "Year"))
                return i.Year();
            if (SameField(aField, "Limit"))
                return Dollars(i.Limit());
            if (SameField(aField, "Comp"))
                return i.Year() > 2001 ? QStringLiteral("N/A") : Dollars(i.Comp());
            if (SameField(aField, "Contrib"))
                return Dollars(i.Contrib());
            if (SameField(aField, "Unused"))
                return Dollars(i.Unused());
            if (SameField(aField, "Heading"))
                return aRecord == 0 ? QVariant(QStringLiteral("Unused 457 Contributions")) : QVariant();
            return {};
        }));
        TReportPipeline config;
        config.Name = QStringLiteral("plMEAConfig");
        config.RecordCount = 1;
        fields(config, {"AllowSignatureBlock", "MACYear", "Title", "IncludeSignatureBlocks", "InputsFootnote"});
        FPipes.push_back(std::make_shared<TJITPipeline>(config, [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (SameField(aField, "AllowSignatureBlock"))
                return true;
            if (SameField(aField, "MACYear"))
                return FYear;
            if (SameField(aField, "Title"))
                return QStringLiteral("%1 Maximum Allowable Contribution").arg(FYear);
            if (SameField(aField, "IncludeSignatureBlocks"))
                return FSetup.IncludeSignatureBlocks;
            // The note the "*" of the inputs listing points to.
            if (SameField(aField, "InputsFootnote")) {
                for (const TMEAInput& i : FInputs)
                    if (i.FootnoteNumber == QLatin1String("*"))
                        return QStringLiteral("* ") + HistoricContribLimit(FYear - 1);
                return {};
            }
            return {};
        }));
        TReportPipeline values;
        values.Name = QStringLiteral("plMEAValues");
        values.RecordCount = 1;
        fields(values, {"HistoricContribLimit", "Descrip", "PensionPlanName", "Show403b", "Show457", "Show457Catchup",
                        "Within3YearsOfRetire", "CalcTypeDescrip", "403bNonProfitPrompt", "430bEEAllowsCatchpPrompt",
                        "457DoubleUpPrompt", "457DoubpeUpRule", "HasEmploymentHistory", "PartTimeEmployed",
                        "IncludeBenefitPackageAsIncome", "5PercentOwnerPrompt", "PrimaryColorForFirstColor",
                        "ERThisYear403b", "ERThisYear457", "Show457HistoricContrib", "Include457HistoricComp",
                        "457_UnusedContrib", "403b_EEThisYearContrib", "403b_EENetAllowable", "457_EEThisYearContrib",
                        "457_EENetAllowable", "403b_MAC", "403b_402gLimit", "BasicLimit", "457_MAC", "CatchUpAmount",
                        "457_DoubleUpLimit", "MEAYear", "IncludeSignatureBlocks"});
        FPipes.push_back(std::make_shared<TJITPipeline>(values, [this](int aRecord, const QString& aField) -> QVariant {
            return aRecord == 0 ? Value(aField) : QVariant();
        }));
    }
    UpdateCounts();
    for (const auto& pipe : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(pipe));
}
