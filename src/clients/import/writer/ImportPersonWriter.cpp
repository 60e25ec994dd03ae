// The person row of an imported client, its income need, federal life
// insurance and additional savings accounts. Values out of range are replaced
// and noted in the row's log entry; they never stop the run.

#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "clients/import/writer/ImportColumns.h"
#include "clients/import/writer/ImportPersonRules.h"
#include "engine/PersonInfoInit.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/report/ReportDates.h"

#include <QDate>
#include <cmath>

namespace {

QString PercentText(double aPercent)
{
    return QString::number(RoundToDecimals(aPercent, 4), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) +
           QLatin1Char('%');
}

QString MoneyText(double aValue) { return QLocale(QLocale::English).toString(aValue, 'f', 2).prepend(QLatin1Char('$')); }

} // namespace

void TdmImportZARQData::AddUpdatePersonInfo(bool aFound, int aClientID)
{
    TraceLogger().Send(QStringLiteral("AddUpdatePersonInfo"));
    const TDefaultSetup& defaults = *FDefaults;
    const TSMIImportDataConfig& dc = FSettings->DataConfig();
    const TImportNumberFormat numbers{dc.DecimalSeparator.isNull() ? QChar(QLatin1Char('.')) : dc.DecimalSeparator,
                                      dc.ThousandsSeparator.isNull() ? QChar(QLatin1Char(',')) : dc.ThousandsSeparator,
                                      dc.CurrencySymbol.isEmpty() ? QStringLiteral("$") : dc.CurrencySymbol};
    const auto field = [](const char* aName) { return QLatin1String(aName); };

    int personID = 0;
    if (aFound) {
        TFBStatement& q = Statement(QStringLiteral(
            "select Person_Id from PersonInfo where Client_Id=:Client_Id and Person_Type_Id=:Person_Type_Id"));
        q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        q.ParamByName(QStringLiteral("Person_Type_Id")).SetInteger(0);
        q.Open();
        personID = q.Eof() ? 0 : q.Field(0).AsInteger();
        q.Close();
    }
    const bool matched = personID > 0;
    // A new row: every column of the initializer, then the import's values.
    const bool isNew = !matched;
    TImportColumns c;
    if (isNew)
        c = *FPersonInit;
    // Whether a column is written: always on a new row, else when its field takes part.
    const auto give = [&](const char* aField) { return isNew || Imported(field(aField)); };

    c.Int(QStringLiteral("PayPerYear"), Imported(field("Pay Per Year")) && Integer(field("Pay Per Year")) > 0
                                            ? Integer(field("Pay Per Year"))
                                            : std::max(1, FEmployer->PayPerYear()));
    if (Imported(field("Gender"))) {
        const QString g = Text(field("Gender")).trimmed().left(1).toUpper();
        if (g != QLatin1String("M") && g != QLatin1String("F"))
            Note(QStringLiteral("Unexpected value for gender (%1).  \"Female\" assigned.").arg(Text(field("Gender"))));
        c.Int(QStringLiteral("Gender_Id"), g == QLatin1String("M") ? 1 : 0);
    } else if (isNew)
        c.Int(QStringLiteral("Gender_Id"), int(defaults.Gender));
    if (give("UseSS")) {
        const bool noSS = Imported(field("UseSS")) && !Value(field("UseSS")).isNull() && !Value(field("UseSS")).toBool();
        c.Int(QStringLiteral("SSStartMethod"), noSS ? 0 : int(defaults.SSStartMethod));
    }
    if (isNew) {
        c.Int(QStringLiteral("SSValueMethod"), int(defaults.SSValueMethod));
        c.Float(QStringLiteral("SSAge"), defaults.SSStartAge);
        c.Float(QStringLiteral("SSPercent"), defaults.SSPercentOfCalc);
    }
    const Currency income = Money(field("Income"));
    if (give("Income"))
        c.Money(QStringLiteral("PaycheckValue"), Imported(field("Income")) ? income : Currency());

    // Date of birth: the bounds follow today.
    TDateTime dob = std::floor(defaults.DOB);
    if (Imported(field("DOB"))) {
        const QVariant v = Value(field("DOB"));
        TDateTime first = 0, last = 0;
        ImportDOBBounds(Clock::Now(), first, last);
        const TDateTime d = v.isNull() ? 0 : DateTime::FromQDate(v.toDate());
        if (!v.isNull() && d >= first && d <= last)
            dob = d;
        else if (!v.isNull())
            Note(QStringLiteral("Date of birth (\"%1\") is out of range (\"%2\" to \"%3\").  Default value (\"%4\") assigned.")
                     .arg(Text(field("DOB")), ReportDateText(first), ReportDateText(last), ReportDateText(dob)));
        c.Date(QStringLiteral("DOB"), dob);
    } else if (isNew)
        c.Date(QStringLiteral("DOB"), dob);
    FDOB = dob;

    if (give("DOE")) {
        const QVariant v = Imported(field("DOE")) ? Value(field("DOE")) : QVariant();
        TDateTime first = 0, last = 0;
        ImportDOEBounds(dob, Clock::Now(), first, last);
        const TDateTime d = v.isNull() ? 0 : DateTime::FromQDate(v.toDate());
        TDateTime doe = DateTime::IncMonth(dob, 300);
        if (!v.isNull() && d >= first && d <= last)
            doe = d;
        else if (!v.isNull())
            Note(QStringLiteral("The Date of Employment (\"%1\") is out of range (must occur between age 18 to 99; i.e. "
                                "with a DOB of %2, between %3 and %4).  Default value (\"%5\", i.e. age 25) assigned.")
                     .arg(Text(field("DOE")), ReportDateText(dob), ReportDateText(DateTime::IncMonth(dob, 216)),
                          ReportDateText(DateTime::IncMonth(dob, 1188)), ReportDateText(doe)));
        c.Date(QStringLiteral("DOE"), doe);
        c.Date(QStringLiteral("EnteredPlanDate"), doe);
    }

    // Retirement age and month.
    if (isNew || Imported(field("RetireAge")) || Imported(field("RetireDate"))) {
        const int birthMonth = DateTime::MonthOf(dob);
        int age = defaults.RetireAge, month = birthMonth;
        const QVariant ra = Imported(field("RetireAge")) ? Value(field("RetireAge")) : QVariant();
        if (!ra.isNull()) {
            const double a = Number(field("RetireAge"));
            const int whole = static_cast<int>(std::floor(a));
            if (whole == 1)
                ImportFullRetireAge(dob, age, month);
            else if (whole >= 40 && whole <= 85) {
                age = whole;
                month = ImportRetireMonth(birthMonth, a);
            } else
                Note(QStringLiteral("The retirement age (\"%1\") is out of range (%2 to %3).  The default retirement age "
                                    "(%4) was assigned.")
                         .arg(Text(field("RetireAge")))
                         .arg(40)
                         .arg(85)
                         .arg(defaults.RetireAge));
        } else {
            const QVariant rd = Imported(field("RetireDate")) ? Value(field("RetireDate")) : QVariant();
            if (!rd.isNull() && !ImportRetireFromDate(dob, DateTime::FromQDate(rd.toDate()), age, month)) {
                age = defaults.RetireAge;
                month = birthMonth;
                Note(QStringLiteral("Invalid retirement date (\"%1\").  Event must occur between the ages of %2 and %3 "
                                    "(for the imported DOB of %4, the value would be between %5 and %6).  The default "
                                    "retirement age (%7) assigned.")
                         .arg(Text(field("RetireDate")))
                         .arg(40)
                         .arg(85)
                         .arg(ReportDateText(dob), ReportDateText(DateTime::IncMonth(dob, 480)), ReportDateText(DateTime::IncMonth(dob, 1020)))
                         .arg(defaults.RetireAge));
            }
        }
        c.Int(QStringLiteral("RetireAge"), age);
        c.Int(QStringLiteral("RetireMonth"), month);
    }
    if (give("EMail"))
        c.Text(QStringLiteral("Email"), Text(field("EMail")).left(50));
    c.Flag(QStringLiteral("Encrypted"), false);
    const auto money = [&](const char* aField, const char* aColumn) {
        if (give(aField))
            c.Money(QLatin1String(aColumn), Imported(field(aField)) ? Money(field(aField)) : Currency());
    };
    money("DBValue", "DBKnownValue");
    money("Current Balance", "DCBalance");
    money("RothActBalance", "DCRothBalance");
    if (Imported(field("EmployeeClass")))
        c.Text(QStringLiteral("ProfitSharingClassTSA"), Text(field("EmployeeClass")).left(20));

    // Contributions to the first qualified plan.
    const auto contribNote = [&](const TImportContrib& aC, Currency aDollar) {
        if (aC.OutOfRange)
            Note(QStringLiteral("Calculated percent (%1) for contribution is out of range for allowed values (0 to 99; "
                                "Contribution: %2; Income: %3).")
                     .arg(PercentText(aC.RangePercent), MoneyText(aDollar.ToDouble()), MoneyText(income.ToDouble())));
    };
    const bool preTaxPart = Imported(field("QualifiedPlan_1_Percent")) || Imported(field("QualifiedPlan_1_Dollar"));
    bool hasPreTax = false;
    double preTaxPercent = 0;
    if (isNew || preTaxPart) {
        const Currency dollar = Imported(field("QualifiedPlan_1_Dollar")) ? Money(field("QualifiedPlan_1_Dollar"))
                                                                         : Currency();
        const double percent = Imported(field("QualifiedPlan_1_Percent")) ? Number(field("QualifiedPlan_1_Percent")) : 0;
        TImportContrib pc = ImportContribution(percent, dollar, Imported(field("QualifiedPlan_1_Dollar")) &&
                                                                    Imported(field("Income")), income);
        contribNote(pc, dollar);
        pc.Percent = RoundToDecimals(pc.Percent, 4);
        const Currency wholeDollars(static_cast<int64_t>(RoundHalfEven(dollar.ToExtended())));
        const int method = wholeDollars > Currency() && !pc.PercentGiven ? 1 : 0;
        c.Float(QStringLiteral("DCEEElective"), pc.Percent);
        c.Money(QStringLiteral("DCEEElectiveDollar"), wholeDollars);
        c.Int(QStringLiteral("DCEEContribMethod_ID"), method);
        hasPreTax = method == 1 || pc.Percent > 0;
        preTaxPercent = pc.Percent;
    }
    const bool rothPart = Imported(field("QualifiedPlan_1_RothPercent")) || Imported(field("QualifiedPlan_1_RothDollar"));
    bool hasRoth = false;
    double rothPercent = 0;
    if (rothPart) {
        const Currency dollar = Imported(field("QualifiedPlan_1_RothDollar"))
                                    ? Money(field("QualifiedPlan_1_RothDollar"))
                                    : Currency();
        const double percent = Imported(field("QualifiedPlan_1_RothPercent")) ? Number(field("QualifiedPlan_1_RothPercent")) : 0;
        const TImportContrib rc = ImportContribution(percent, dollar, Imported(field("QualifiedPlan_1_RothDollar")) &&
                                                                          Imported(field("Income")), income);
        contribNote(rc, dollar);
        if (Imported(field("QualifiedPlan_1_RothPercent")))
            c.Float(QStringLiteral("DCRothEEElectivePercent"), rc.Percent);
        if (Imported(field("QualifiedPlan_1_RothDollar")))
            c.Money(QStringLiteral("DCRothEEElectiveDollar"), dollar);
        const int method = dollar > Currency() && !rc.PercentGiven ? 1 : 0;
        c.Int(QStringLiteral("DCEERothContribMethod_ID"), method);
        hasRoth = method == 1 || rc.Percent > 0;
        rothPercent = rc.Percent;
    }

    // Automatic increase of the contributions.
    const TSMIAutoIncConfig& ai = FSettings->AutoIncConfig();
    if (Imported(field("AutoInc")) && Value(field("AutoInc")).toBool()) {
        const bool preAllowed = ai.Allowed() && ai.Percent > 0 && (ai.Act == smaiaPreTax || ai.Act == smaiaBoth);
        const bool rothAllowed = ai.Allowed() && ai.Percent > 0 && (ai.Act == smaiaRoth || ai.Act == smaiaBoth);
        const auto incPercent = [&](bool aAllowed, bool aHasOwn) {
            if (!aAllowed)
                return 0.0;
            if (ai.Act != smaiaBoth || hasPreTax == hasRoth || !ai.OnlyIncActWithContribs)
                return ai.Percent;
            return aHasOwn ? ai.Percent * (ai.DoubleIncWhenOnlyOneAct ? 2 : 1) : 0.0;
        };
        const auto write = [&](const QString& aPrefix, double aInc) {
            c.Int(aPrefix + QStringLiteral("IncMethod_ID"), aInc > 0 ? 1 : 0);
            c.Float(aPrefix + QStringLiteral("IncPercent"), aInc);
            if (ai.HasMaxInc) {
                c.Int(aPrefix + QStringLiteral("IncTermMethod_ID"), 1);
                c.Float(aPrefix + QStringLiteral("IncMaxIncPercent"), ai.MaxInc);
            } else {
                c.Int(aPrefix + QStringLiteral("IncTermMethod_ID"), 0);
                c.Int(aPrefix + QStringLiteral("IncTerm"), 99);
            }
            c.Flag(aPrefix + QStringLiteral("IncHasMaxContrib"), true);
            c.Float(aPrefix + QStringLiteral("IncMaxPercent"), ai.MaxActContrib);
        };
        if (preAllowed && ai.MaxActContrib > preTaxPercent && (isNew || preTaxPart))
            write(QStringLiteral("DCEEContrib"), incPercent(preAllowed, hasPreTax));
        if (rothAllowed && ai.MaxActContrib > rothPercent && (isNew || rothPart))
            write(QStringLiteral("DCEERothContrib"), incPercent(rothAllowed, hasRoth));
    }

    if (isNew) {
        // The plan: a federal plan named by the row, else the employer's.
        const int federalPlan = FFederal && Imported(field("PensionPlan")) ? ImportFederalPlanID(Text(field("PensionPlan")))
                                                                            : 0;
        const TERRetSysContrib& tsa = FEmployer->TSA();
        int plan = FEmployer->PensionPlan_ID();
        if (federalPlan > 0)
            plan = federalPlan;
        else if (tsa.IsCustomPlan())
            plan = tsa.CustomPlanID();
        else if (FEmployer->HiddenFields().HidePension())
            plan = 426;
        c.Int(QStringLiteral("PensionPlan_ID"), plan);
        if (federalPlan > 0) {
            c.Int(QStringLiteral("CSRSSickHoursPerWeek"), 0);
            if (Imported(field("SickHours")))
                c.Int(QStringLiteral("CSRSSickAccumHours"), Integer(field("SickHours")));
            if (Imported(field("CSRSOffsetDate")) && federalPlan == 441 && !Value(field("CSRSOffsetDate")).isNull())
                c.Int(QStringLiteral("CSRSOffsetDate"),
                      static_cast<int>(DateTime::FromQDate(Value(field("CSRSOffsetDate")).toDate())));
            if (Imported(field("TSPContribution"))) {
                const TTSPContrib t = ParseTSPContribution(Text(field("TSPContribution")), numbers);
                c.Float(QStringLiteral("FedTSPPercent"), t.Kind == TTSPContribKind::Percent ? t.Value : 0);
                c.Money(QStringLiteral("FedTSPDollar"),
                        t.Kind == TTSPContribKind::Dollar ? CentsHalfEven(t.Value) : Currency());
                c.Int(QStringLiteral("TSPContribMethod_Id"), t.Kind == TTSPContribKind::Dollar ? 1 : 0);
                if (t.Kind == TTSPContribKind::Unrecognised)
                    Note(QStringLiteral("Unrecognised TSP contribution (\"%1\").  No contribution assigned.")
                             .arg(Text(field("TSPContribution"))));
            }
            c.Flag(QStringLiteral("FedTSPUseRothAct"), false);
            if (Imported(field("TSPRothContribution"))) {
                const TTSPContrib t = ParseTSPContribution(Text(field("TSPRothContribution")), numbers);
                c.Float(QStringLiteral("FedTSPRothPercent"), t.Kind == TTSPContribKind::Percent ? t.Value : 0);
                c.Money(QStringLiteral("FedTSPRothDollar"),
                        t.Kind == TTSPContribKind::Dollar ? CentsHalfEven(t.Value) : Currency());
                if (t.Kind != TTSPContribKind::Unrecognised)
                    c.Flag(QStringLiteral("FedTSPUseRothAct"), true);
            }
            if (Imported(field("TSPBalance")))
                c.Money(QStringLiteral("FedTSPBalance"), ParseImportMoney(Text(field("TSPBalance")), numbers));
            if (Imported(field("TSPRothBalance"))) {
                c.Money(QStringLiteral("FedTSPRothBalance"), ParseImportMoney(Text(field("TSPRothBalance")), numbers));
                c.Flag(QStringLiteral("FedTSPUseRothAct"), true);
            }
            if (Imported(field("FedEmployeeType")))
                c.Int(QStringLiteral("FedEmployeeType_Id"), ImportFederalEmployeeType(Text(field("FedEmployeeType"))));
        }
        if (FEmployer->AllowESOP()) {
            TMemIniFile esop;
            esop.WriteBool(QStringLiteral("ESOP"), QStringLiteral("Active"), true);
            esop.WriteFloat(QStringLiteral("ESOP"), QStringLiteral("Balance"),
                            Imported(field("ESOP Current Balance")) ? Number(field("ESOP Current Balance")) : 0);
            esop.WriteFloat(QStringLiteral("ESOP"), QStringLiteral("TOTAL_PRIOR_TXS"),
                            Imported(field("ESOP Balance Tansfered")) ? Number(field("ESOP Balance Tansfered")) : 0);
            QStringList lines;
            esop.GetStrings(lines);
            c.Text(QStringLiteral("PensionCustomData"), lines.join(QStringLiteral("\r\n")));
        }
        const int payout = int(const_cast<TDefaultSetup&>(defaults).GetGapPayoutMethod({rpmTSPAnnuity}));
        c.Int(QStringLiteral("DCPayoutMethod_Id"), payout);
        c.Int(QStringLiteral("DCRothPayoutMethod_Id"), payout);
        c.Float(QStringLiteral("DCRate"), defaults.PreRetireRate);
        c.Float(QStringLiteral("DCRothPreRetireRate"), defaults.PreRetireRate);
        c.Float(QStringLiteral("DCPayoutRate"), defaults.RetireRate);
        c.Float(QStringLiteral("DCRothPayoutRate"), defaults.RetireRate);
        c.Float(QStringLiteral("DCERPercent"), tsa.Percent());
        c.Float(QStringLiteral("DCERMatchPercent"), tsa.MatchingPercent());
        c.Float(QStringLiteral("DCERPercentMatchMax"), tsa.MaxMatchPercent());
        c.Float(QStringLiteral("DCERDollarMatchMax"), tsa.MaxMatchDollar());
        c.Float(QStringLiteral("Raises"), FEmployer->RaisePercent());
        c.Int(QStringLiteral("RaiseCheckNo"), FEmployer->RaiseCheckNo());
        c.Int(QStringLiteral("SSMethod_Id"), 0);
        for (const char* flag : {"MilitarySvcDepMade", "Fed40SSQuaters", "DB_Drop_Balance_Known", "CalcYearsInPlan",
                                 "DBCashActAsIncome", "DCHasTransfer", "FedIsVAOrPostalWorker", "FedFERSVATitle38Worker",
                                 "CSRSOffsetCustomSSInflation", "SSWEP", "FedCBPOOptOut", "DBOverrideCOLA"})
            c.Flag(QLatin1String(flag), false);
        personID = NextID("GEN_PERSON_ID");
        c.Int(QStringLiteral("Person_Type_Id"), 0);
        c.Int(QStringLiteral("Client_Id"), aClientID);
        c.Int(QStringLiteral("Person_Id"), personID);
        WriteRow(QStringLiteral("PersonInfo"), c);
        FClientImportNotes->PersonRecordAction = iraAdded;
    } else {
        c.Int(QStringLiteral("Person_Id"), personID);
        WriteRow(QStringLiteral("PersonInfo"), c, QStringLiteral("Person_Id=:Person_Id"));
        FClientImportNotes->PersonRecordAction = iraUpdated;
    }
    if (FFederal)
        AddUpdateFEGLIInfo(personID);
    AddUpdatePaycheckInfo(matched, personID);
}

void TdmImportZARQData::AddUpdatePensionInfo(bool aFound, int aClientID)
{
    TraceLogger().Send(QStringLiteral("AddUpdatePensionInfo"));
    const TDefaultSetup& d = *FDefaults;
    const int pensionID =
        aFound ? SelectID(QStringLiteral("select Pension_Id from PensionInfo where Client_Id=:Client_Id"),
                          QStringLiteral("Client_Id"), aClientID)
               : 0;
    const bool isNew = pensionID <= 0;
    const QString need = QStringLiteral("Percent of Income");
    TImportColumns c;
    if (Imported(need) || isNew) {
        c.Int(QStringLiteral("IncomeNeedsMethod_Id"), 0);
        c.Float(QStringLiteral("Client_Need"), Imported(need) ? Number(need) : d.PercentOfIncome);
    }
    if (QuickGapInputMode1)
        c.Int(QStringLiteral("InputMode"), QuickGapInputMode);
    else if (isNew)
        c.Int(QStringLiteral("InputMode"), 0);
    if (!isNew) {
        if (c.IsEmpty())
            return;
        c.Int(QStringLiteral("Pension_Id"), pensionID);
        WriteRow(QStringLiteral("PensionInfo"), c, QStringLiteral("Pension_Id=:Pension_Id"));
        return;
    }
    FClientImportNotes->PensionRecordAction = aFound ? iraUpdated : iraAdded;
    for (const char* n : {"OneInflation", "PreRetireInflation", "Inflation"})
        c.Float(QLatin1String(n), d.Inflation);
    c.Float(QStringLiteral("PreRetSideFundInt"), d.PreRetireRate);
    c.Float(QStringLiteral("PostRetSideFundInt"), d.RetireRate);
    c.Int(QStringLiteral("SpouseSetup_Id"), 0);
    c.Int(QStringLiteral("MonthsToWait"), 12);
    for (const char* n : {"FirstRetireNeed", "BothRetireNeed", "LastSurvivorNeed"})
        c.Float(QLatin1String(n), d.PercentOfIncome);
    for (const char* n : {"SavingsActive", "KnownIncomeActive", "CashInfusionActive"})
        c.Flag(QLatin1String(n), true);
    c.Float(QStringLiteral("LifeExpectBalance"), 0);
    c.Int(QStringLiteral("SpouseMethod_Id"), 0);
    c.Int(QStringLiteral("IncomeModel_Id"), 0);
    c.Float(QStringLiteral("IncomeAdjPercent"), 0);
    c.Flag(QStringLiteral("IncMonthlySavings"), d.AnnuallyIncAddSavings);
    for (const char* n : {"RetireIncomeMethod_Id", "FedTaxMethod_Id", "FedTaxModel_Id", "FedTaxCustomTable_Id"})
        c.Int(QLatin1String(n), 0);
    c.Float(QStringLiteral("FedTaxDeductions"), d.Fed1040Deduct.ToDouble());
    for (const char* n : {"StateTaxMethod_Id", "StateTaxCustomTable_Id"})
        c.Int(QLatin1String(n), 0);
    for (const char* n : {"NeedAfterTaxClient", "NeedAfterTaxFirst", "NeedAfterTaxBoth", "NeedAfterTaxSurvivor",
                          "FedStCapitalGainsBracket", "StateTaxRate"})
        c.Float(QLatin1String(n), 0);
    for (const char* n : {"RestrictedFundsDistMethod_Id", "RestrictedFundsTaxMethod_Id"})
        c.Int(QLatin1String(n), 0);
    c.Float(QStringLiteral("StateTaxDeductions"), 0);
    c.Int(QStringLiteral("TaxNeutralIncomeNeedsMethod_Id"), 0);
    for (const char* n : {"NeedDollarClient", "NeedDollarFirst", "NeedDollarBoth", "NeedDollarSurvivor"})
        c.Float(QLatin1String(n), 5000);
    c.Int(QStringLiteral("SideFundTaxDistModel_Id"), 0);
    c.Int(QStringLiteral("SideFundTaxDistTierCount"), 0);
    c.Float(QStringLiteral("SideFundTaxDistTierValue"), 25);
    c.Float(QStringLiteral("MarginalTaxBracket"), 25);
    c.Int(QStringLiteral("Client_Id"), aClientID);
    c.Int(QStringLiteral("Pension_Id"), NextID("GEN_PENSION_ID"));
    WriteRow(QStringLiteral("PensionInfo"), c);
}

void TdmImportZARQData::AddUpdateFEGLIInfo(int aPersonID)
{
    const auto field = [](const char* aName) { return QLatin1String(aName); };
    if (aPersonID <= 0 || !(Imported(field("FEGLI")) || Imported(field("FEGLIPostal"))))
        return;
    const auto yes = [&](const char* aField) { return Imported(field(aField)) && ImportTextIsYes(Text(field(aField))); };
    const bool postal = yes("FEGLIPostal");
    const bool basic = yes("FEGLI");
    const int fegliID = SelectID(QStringLiteral("select Fegli_Id from FegliInfo where Person_Id=:Person_Id"),
                                 QStringLiteral("Person_Id"), aPersonID);
    TImportColumns c;
    c.Int(QStringLiteral("Years"), 30);
    c.Flag(QStringLiteral("BasicCoverage"), basic || postal);
    c.Flag(QStringLiteral("PostalEE"), postal);
    c.Int(QStringLiteral("BasicReduction"), 0);
    c.Flag(QStringLiteral("OptionA"), yes("FEGLIOptA"));
    const int b = Imported(field("FEGLIOptB")) ? Integer(field("FEGLIOptB")) : 0;
    c.Flag(QStringLiteral("OptionB"), b > 0);
    c.Int(QStringLiteral("OptionBMultiplier"), b > 0 ? b : 1);
    c.Int(QStringLiteral("OptionBAge65ReduceMethod"), 0);
    c.Int(QStringLiteral("OptionBAge65MultiReduce"), 0);
    const int oc = Imported(field("FEGLIOptC")) ? Integer(field("FEGLIOptC")) : 0;
    c.Flag(QStringLiteral("OptionC"), oc > 0);
    c.Flag(QStringLiteral("OptionCSpouse"), yes("FEGLIOptCSpouse"));
    c.Int(QStringLiteral("OptionCMultiplier"), oc > 0 ? oc : 1);
    c.Int(QStringLiteral("OptionCAge65ReduceMethod"), 0);
    c.Int(QStringLiteral("OptionCAge65MultiReduce"), 0);
    c.Int(QStringLiteral("Person_Id"), aPersonID);
    int id = fegliID;
    if (id > 0)
        WriteRow(QStringLiteral("FEGLIInfo"), c, QStringLiteral("Person_Id=:Person_Id"));
    else {
        id = NextID("GEN_FEGLI_ID");
        c.Int(QStringLiteral("FEGLI_Id"), id);
        WriteRow(QStringLiteral("FEGLIInfo"), c);
    }
    const int children = Imported(field("FEGLIOptCDep")) ? Integer(field("FEGLIOptCDep")) : 0;
    if (children <= 0)
        return;
    TFBStatement& del = Statement(QStringLiteral("delete from FEGLIDependentInfo where FEGLI_Id=:FEGLI_Id"));
    del.ParamByName(QStringLiteral("FEGLI_Id")).SetInteger(id);
    del.Execute();
    // A census never holds dozens of children; the bound keeps a bad cell from
    // writing thousands of rows.
    for (int n = 1; n <= std::min(children, 20); ++n) {
        TImportColumns d;
        d.Int(QStringLiteral("FEGLIDependent_Id"), NextID("GEN_FEGLIDEPENDENT_ID"));
        d.Int(QStringLiteral("FEGLI_Id"), id);
        d.Text(QStringLiteral("Name"), QStringLiteral("Child #%1").arg(n));
        d.Null(QStringLiteral("DOB"));
        d.Flag(QStringLiteral("Continue_22"), false);
        WriteRow(QStringLiteral("FEGLIDependentInfo"), d);
    }
}

void TdmImportZARQData::AddSavingsAccounts(int aClientID)
{
    TdmSavingsActs dm(FDB, FTxWrite.get());
    dm.CurrentClientID = [aClientID] { return aClientID; };
    TSavingsActs accounts(nullptr, const_cast<TDefaultSetup*>(FDefaults));
    QStringList names;
    for (int i = 1; i <= AccountCount && i <= 4; ++i) {
        const QString balance = QStringLiteral("Act #%1 Balance").arg(i);
        const QString contrib = QStringLiteral("Act #%1 Contribution").arg(i);
        const QString perYear = QStringLiteral("Act #%1 Contribs. Per Year").arg(i);
        const bool hasBalance = Imported(balance) && Number(balance) > 0;
        const bool hasContrib = Imported(contrib) && Imported(perYear) && Number(contrib) > 0 && Integer(perYear) > 0;
        if (!hasBalance && !hasContrib)
            continue;
        FClientImportNotes->IncOtherActsImported();
        const QString nameField = QStringLiteral("Act #%1 Name").arg(i);
        const QString name = Imported(nameField) ? Text(nameField).trimmed() : QString();
        QString candidate = name;
        for (int n = 0; candidate.isEmpty() || names.contains(candidate, Qt::CaseInsensitive);) {
            ++n;
            candidate = name.isEmpty() ? QStringLiteral("Savings Account #%1").arg(n) : name + QStringLiteral("_%1").arg(n);
        }
        names << candidate;
        int id = 0;
        TSavingsAct* act = dm.AddSavingsAct(aClientID, accounts, candidate, id);
        if (Imported(balance))
            act->SetBalance(Money(balance));
        if (Imported(contrib))
            act->SetDepDollar(Money(contrib));
        act->SetDepPerYear(Imported(perYear) ? Integer(perYear) : 0);
        dm.UpdateFullSavingsAct(*act);
    }
}
