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

TdmMEA::TdmMEA(TDBAccess& aDB, TMEASetup& aSetup) : FRow(aDB, QStringLiteral("MEAINFO"), QStringLiteral("MEA_ID")), FSetup(aSetup) {}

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
    FSheets.Calculate(aInput);
    PrepareInputs(aInput);
    UpdateCounts();
}

void TdmMEA::PrepareInputs(TMEAInputClass& aInput)
{
    FInputs.clear();
    const auto header = [this](const QString& aCaption) { FInputs.push_back({TMEAInputRowType::mitSubHeader, aCaption, {}}); };
    const auto data = [this](const QString& aCaption, const QString& aValue) {
        FInputs.push_back({TMEAInputRowType::mitData, aCaption, aValue});
    };
    const auto money = [](Currency aValue) { return WholeMoney(aValue); };
    header(QStringLiteral("Client Information"));
    data(QStringLiteral("Calculation Year"), QString::number(aInput.MEAYear()));
    data(QStringLiteral("Date of Birth"), DateTime::ToQDate(aInput.DOB()).toString(QStringLiteral("MM/dd/yyyy")));
    data(QStringLiteral("Age at the End of the Year"), TrimmedValue(aInput.CurrAge(), 2));
    data(QStringLiteral("Normal Retirement Age"), QString::number(aInput.NormalRetireAge()));
    data(QStringLiteral("Gross Annual Income"), money(aInput.AnnualGrossComp()));
    header(QStringLiteral("Employment"));
    data(QStringLiteral("Employer is a Non-Profit or Governmental Employer"), YesNo(aInput.EmployerNonProfit()));
    data(QStringLiteral("Employer Allows the 15-Year Catch-Up"), YesNo(aInput.Allows15YearCatchup()));
    data(QStringLiteral("Years of Service at the End of the Year"), TrimmedValue(aInput.EndOfYearYOS(), 4));
    header(QStringLiteral("Retirement System"));
    data(QStringLiteral("Retirement Plan"), FPlanName);
    data(QStringLiteral("Pre-Tax Dollars Used This Year to Buy YOS"), money(aInput.PreTaxDollarsToBuyYOS()));
    data(QStringLiteral("If the Employee is a 5% or More Control Owner of Another Entity and makes a Contribution to a "
                        "Defined Contribution Plan enter the Amount of the Control Owners Contribution"),
         money(aInput.OwnerDCContrib()));
    data(QStringLiteral("Include Benefits Package as Income"), YesNo(aInput.IncludeBenefitPackageAsIncome()));
    if (aInput.IncludeBenefitPackageAsIncome())
        data(QStringLiteral("Value of Benefit Package"), money(aInput.BenePkgValue()));
    header(QStringLiteral("Prior Contributions"));
    data(QStringLiteral("Prior Excess Elective Contributions"), money(aInput.Excess402gContrib()));
    if (aInput.CalcType() != TMEACalcType::mct457) {
        data(QStringLiteral("Employer Will Contribute to the 403(b) this Year"), YesNo(aInput.EmployerContribsExcessFring()));
        if (aInput.EmployerContribsExcessFring())
            data(QStringLiteral("Amount the Employer will Contribute this Year"), money(aInput.ExcessFringeToTSA()));
    }
    data(QStringLiteral("Prior 403(b) Contributions"), money(aInput.TtlEEPriorOp403b()));
    data(QStringLiteral("Prior 401(k) Contributions"), money(aInput.TtlEEPrior401k()));
    data(QStringLiteral("Prior Unused 457 Contributions"), money(aInput.Unused457Contribs()));
    header(QStringLiteral("This Year's Contributions"));
    data(QStringLiteral("Employee 403(b)"), money(aInput.EEThisYear403b()));
    data(QStringLiteral("Employee 457(b)"), money(aInput.EEThisYear457()));
    data(QStringLiteral("Employee 401(k)"), money(aInput.EEThisYear401k()));
    data(QStringLiteral("Employee Other Plans"), money(aInput.EEThisYearOther()));
    data(QStringLiteral("Employer 403(b)"), money(aInput.ERThisYear403b()));
    data(QStringLiteral("Employer 457(b)"), money(aInput.ERThisYear457()));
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
        else if (SameField(n, "plMEACalcsLeft"))
            jit->SetRecordCount(FSheets.CalcsLeft.Count());
        else if (SameField(n, "plMEACalcsRight"))
            jit->SetRecordCount(FSheets.CalcsRight.Count());
        else if (SameField(n, "plMEAOverviewLeft"))
            jit->SetRecordCount(FSheets.OverviewLeft.Count());
        else if (SameField(n, "plMEAOverviewRight"))
            jit->SetRecordCount(FSheets.OverviewRight.Count());
    }
}

void TdmMEA::AddPipelines(TPipelineSet& aPipelines)
{
    using F = TPipelineFieldType;
    if (FPipes.empty()) {
        const auto items = [](const char* aName, const TMEAPrintItems& aList) {
            TReportPipeline p;
            p.Name = QString::fromLatin1(aName);
            for (const char* f : {"RowType", "Number", "Text", "Value", "BoldValue", "Header", "SubHeader", "Line"})
                p.Fields.append({QString::fromLatin1(f), F::pftString});
            return std::make_shared<TJITPipeline>(p, [&aList](int aRecord, const QString& aField) -> QVariant {
                if (aRecord < 0 || aRecord >= aList.Count())
                    return {};
                const TMEAPrintItem& i = aList[aRecord];
                const bool isLine = i.RowType == TMEAPrintItemRowType::mpirtLine;
                if (SameField(aField, "RowType"))
                    return static_cast<int>(i.RowType);
                if (SameField(aField, "Number"))
                    return isLine ? QVariant(QString::number(i.Number)) : QVariant();
                if (SameField(aField, "Text"))
                    return isLine ? QVariant(i.Text) : QVariant();
                if (SameField(aField, "Value"))
                    return i.Value;
                if (SameField(aField, "BoldValue"))
                    return i.BoldValue;
                // One field per row kind, so a template prints each kind in its own style.
                if (SameField(aField, "Header"))
                    return i.RowType == TMEAPrintItemRowType::mpirtHeader ? QVariant(i.Text) : QVariant();
                if (SameField(aField, "SubHeader"))
                    return i.RowType == TMEAPrintItemRowType::mpirtSubHeader ? QVariant(i.Text) : QVariant();
                return {};
            });
        };
        FPipes.push_back(items("plMEACalcsLeft", FSheets.CalcsLeft));
        FPipes.push_back(items("plMEACalcsRight", FSheets.CalcsRight));
        FPipes.push_back(items("plMEAOverviewLeft", FSheets.OverviewLeft));
        FPipes.push_back(items("plMEAOverviewRight", FSheets.OverviewRight));
        TReportPipeline inputs;
        inputs.Name = QStringLiteral("plMEAInputs");
        for (const char* f : {"Caption", "Value", "SubHeader"})
            inputs.Fields.append({QString::fromLatin1(f), F::pftString});
        FPipes.push_back(std::make_shared<TJITPipeline>(inputs, [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FInputs.size()))
                return {};
            const TMEAInput& i = FInputs[static_cast<std::size_t>(aRecord)];
            const bool sub = i.RowType == TMEAInputRowType::mitSubHeader;
            if (SameField(aField, "Caption"))
                return sub ? QVariant() : QVariant(i.Caption);
            if (SameField(aField, "SubHeader"))
                return sub ? QVariant(i.Caption) : QVariant();
            if (SameField(aField, "Value"))
                return i.Value;
            return {};
        }));
        TReportPipeline config;
        config.Name = QStringLiteral("plMEAConfig");
        config.RecordCount = 1;
        for (const char* f : {"MACYear", "Title", "IncludeSignatureBlocks"})
            config.Fields.append({QString::fromLatin1(f), F::pftString});
        FPipes.push_back(std::make_shared<TJITPipeline>(config, [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            if (SameField(aField, "MACYear"))
                return FYear;
            if (SameField(aField, "Title"))
                return QStringLiteral("%1 Maximum Allowable Contribution").arg(FYear);
            if (SameField(aField, "IncludeSignatureBlocks"))
                return FSetup.IncludeSignatureBlocks;
            return {};
        }));
    }
    UpdateCounts();
    for (const auto& pipe : FPipes)
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(pipe));
}
