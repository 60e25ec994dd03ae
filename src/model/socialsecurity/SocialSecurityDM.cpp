#include "model/socialsecurity/SocialSecurityDM.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const QString SSDMSidePrefix[2] = {QStringLiteral("Client"), QStringLiteral("Spouse")};

// The columns SaveClient writes.
const QStringList SSDMSavedColumns = {
    QStringLiteral("INCLUDESPOUSE"), QStringLiteral("SSINFLATIONMETHOD_ID"), QStringLiteral("SSCUSTOMINFLATION"),
    QStringLiteral("CLIENTLIFEEXPECTAGE"), QStringLiteral("SPOUSELIFEEXPECTAGE"), QStringLiteral("CLIENTBENEFITSTATUS_ID"),
    QStringLiteral("SPOUSEBENEFITSTATUS_ID"), QStringLiteral("CLIENTSSFRA"), QStringLiteral("SPOUSESSFRA"),
    QStringLiteral("CLIENTMONTHLYBENEFIT"), QStringLiteral("SPOUSEMONTHLYBENEFIT"), QStringLiteral("CLIENTHASEXSPOUSEBENES"),
    QStringLiteral("CLIENTEXSPOUSEPIA"), QStringLiteral("CLIENTHASWIDOWBENES"), QStringLiteral("CLIENTWIDOWPIA"),
    QStringLiteral("DATA"), QStringLiteral("STORAGE")};

TDateTime SSDMParseDate(const QString& aText)
{
    const QString text = aText.trimmed();
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = QLocale().toDate(text, QLocale::ShortFormat);
    for (const char* form : {"M/d/yyyy", "M/d/yy", "d.M.yyyy"})
        if (!d.isValid())
            d = QDate::fromString(text, QLatin1String(form));
    if (d.isValid() && d.year() < 1950)
        d = d.addYears(100);
    return d.isValid() ? DateTime::FromQDate(d) : -1;
}

bool SSDMParseAmount(const QString& aText, double& aValue)
{
    bool ok = false;
    aValue = aText.trimmed().toDouble(&ok);
    if (!ok)
        aValue = QLocale().toDouble(aText.trimmed(), &ok);
    return ok;
}

bool SSDMIsTF(const QVariant& aValue) { return aValue.toString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }

QString SSDMTF(bool aValue) { return aValue ? QStringLiteral("T") : QStringLiteral("F"); }

// The lines of one section, header included.
QStringList SSDMSectionLines(const TMemIniFile& aIF, const QString& aSection)
{
    QStringList lines{QLatin1Char('[') + aSection + QLatin1Char(']')};
    QStringList values;
    aIF.ReadSectionValues(aSection, values);
    lines += values;
    return lines;
}

} // namespace

QString SSStoredActionText(const TSSAction& aAction)
{
    return QStringLiteral("%1|%2|%3")
        .arg(static_cast<int>(aAction.ActionType))
        .arg(DateTime::ToQDate(aAction.Date()).toString(Qt::ISODate))
        .arg(QString::number(aAction.Income, 'g', 17));
}

bool SSParseStoredAction(const QString& aText, std::unique_ptr<TSSAction>& aAction)
{
    const QStringList parts = aText.split(QLatin1Char('|'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int type = parts[0].trimmed().toInt(&ok);
    if (!ok || type < TEnumTraits<TSSActionType>::Low || type > TEnumTraits<TSSActionType>::High)
        return false;
    const TDateTime date = SSDMParseDate(parts[1]);
    double amount = 0;
    if (date < 0 || !SSDMParseAmount(parts[2], amount))
        return false;
    const auto t = static_cast<TSSActionType>(type);
    if (t == ssaEaringIncomePIAAdj || t == ssaEarnedIncomePIASpousalAdj)
        aAction = std::make_unique<TSSPIAAdjAction>(t, date, amount, 0);
    else
        aAction = std::make_unique<TSSAction>(t, date, amount, 0);
    return true;
}

int SSFreeScenarioID(int aCandidate, const QSet<int>& aUsed)
{
    // Ids stay positive: past the largest the search goes on from 1.
    qint64 id = std::max(aCandidate, 1);
    for (qint64 tried = 0; tried <= aUsed.size(); ++tried, ++id) {
        if (id > std::numeric_limits<int>::max())
            id = 1;
        if (!aUsed.contains(static_cast<int>(id)))
            return static_cast<int>(id);
    }
    return 0;
}

void SSLoadStoredScenarios(const QString& aStorage, TSocialSecurityData* aData, TSSScenarios& aScenarios,
                           QStringList& aSetAside, int& aNextSaveID, QStringList* aMessages, QSet<int>* aUsedIDs)
{
    aScenarios.Clear();
    aSetAside.clear();
    TMemIniFile ini;
    ini.SetStrings(aStorage.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    QStringList sections;
    ini.ReadSections(sections);
    QSet<int> used;
    for (const QString& section : sections) {
        if (section.left(8).compare(QStringLiteral("Scenario"), Qt::CaseInsensitive) != 0)
            continue;
        auto scenario = std::make_unique<TSSScenario>(aData, 0, 0);
        scenario->ID = ini.ReadInteger(section, QStringLiteral("ScenarioID"), -1);
        scenario->TagName = ini.ReadString(section, QStringLiteral("ScenarioTagName"), QString());
        scenario->AllowPastActions = true;
        bool renumbered = false;
        if (used.contains(scenario->ID)) {
            const int id = SSFreeScenarioID(aNextSaveID, used);
            if (aMessages)
                aMessages->append(QStringLiteral("The stored scenario \"%1\" (section [%2]) repeats the id %3 of another "
                                                 "stored scenario; it is kept as scenario %4.")
                                      .arg(scenario->TagName, section)
                                      .arg(scenario->ID)
                                      .arg(id));
            scenario->ID = id;
            renumbered = true;
        }
        used.insert(scenario->ID);
        if (scenario->ID < std::numeric_limits<int>::max() && scenario->ID + 1 > aNextSaveID)
            aNextSaveID = scenario->ID + 1;
        bool readable = true;
        for (TClientSpouse cs : {csClient, csSpouse}) {
            if (cs == csSpouse && !aData->IncludeSpouse())
                continue;
            const QString& side = SSDMSidePrefix[cs];
            // Each action is a key of the section: a larger count is a damaged section, set aside.
            const int count = std::max(0, ini.ReadInteger(section, side + QStringLiteral("ActionCount"), 0));
            readable = readable && count <= ini.KeyCount(section);
            for (int i = 0; i < count && readable; ++i) {
                std::unique_ptr<TSSAction> action;
                readable = SSParseStoredAction(ini.ReadString(section, side + QStringLiteral("Action%1").arg(i), QString()),
                                               action);
                if (readable)
                    scenario->GetPerson(cs).AddAction(std::move(action));
            }
        }
        if (readable && !scenario->HasErrors() && aScenarios.Count() < SSMaxStoredScenarios) {
            scenario->Calculate();
            aScenarios.Add(std::move(scenario));
        } else if (renumbered) {
            // Kept under its new id, so that saving writes it beside the other.
            QStringList lines = SSDMSectionLines(ini, section);
            lines[0] = QStringLiteral("[Scenario%1]").arg(scenario->ID);
            for (QString& line : lines)
                if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("ScenarioID"), Qt::CaseInsensitive) == 0)
                    line = QStringLiteral("ScenarioID=%1").arg(scenario->ID);
            aSetAside += lines;
        } else {
            aSetAside += SSDMSectionLines(ini, section);
            // The id its name holds stays taken too: a scenario saved under
            // it would take the kept section's place.
            bool named = false;
            const int nameID = section.mid(8).toInt(&named);
            if (named && nameID > 0) {
                used.insert(nameID);
                if (nameID < std::numeric_limits<int>::max() && nameID + 1 > aNextSaveID)
                    aNextSaveID = nameID + 1;
            }
        }
    }
    if (aUsedIDs)
        *aUsedIDs = used;
}

QString SSStoredScenariosText(const TSSScenarios& aScenarios, bool aIncludeSpouse, const QStringList& aSetAside)
{
    TMemIniFile kept;
    kept.SetStrings(aSetAside);
    QStringList keptSections;
    kept.ReadSections(keptSections);
    // Ids taken by the list and by the kept sections' names.
    QSet<int> written, keptIDs;
    for (int i = 0; i < aScenarios.Count(); ++i)
        written.insert(aScenarios.Items(i).ID);
    for (const QString& section : keptSections) {
        bool ok = false;
        const int id = section.mid(8).toInt(&ok);
        if (ok) {
            written.insert(id);
            keptIDs.insert(id);
        }
    }
    TMemIniFile ini;
    QSet<int> done;
    int next = 1;
    for (int i = 0; i < aScenarios.Count(); ++i) {
        const TSSScenario& scenario = aScenarios.Items(i);
        int id = scenario.ID;
        if (done.contains(id) || keptIDs.contains(id)) {
            id = SSFreeScenarioID(next, written);
            written.insert(id);
            next = id;
        }
        done.insert(id);
        const QString section = QStringLiteral("Scenario%1").arg(id);
        ini.WriteInteger(section, QStringLiteral("ScenarioID"), id);
        ini.WriteString(section, QStringLiteral("ScenarioTagName"), scenario.TagName);
        for (TClientSpouse cs : {csClient, csSpouse}) {
            if (cs == csSpouse && !aIncludeSpouse)
                continue;
            const TSSActions& actions = scenario.GetPerson(cs).Actions();
            const QString& side = SSDMSidePrefix[cs];
            ini.WriteInteger(section, side + QStringLiteral("ActionCount"), actions.Count());
            for (int a = 0; a < actions.Count(); ++a)
                ini.WriteString(section, side + QStringLiteral("Action%1").arg(a), SSStoredActionText(actions.Items(a)));
        }
    }
    QStringList lines;
    ini.GetStrings(lines);
    // Kept sections follow as they were: no scenario of the list takes their name.
    for (const QString& section : keptSections)
        if (!ini.SectionExists(section))
            lines += SSDMSectionLines(kept, section);
    return lines.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------- data module

TdmSocialSecData::TdmSocialSecData(TDBAccess& aDB, const TSetupSocialSecurity* aSettings)
    : FDB(aDB), FSettings(aSettings), FData(std::make_unique<TSocialSecurityData>()),
      FGuard(QStringLiteral("SOCIALSECURITYINFO"), QStringLiteral("SOCIALSECURITY_ID"), SSDMSavedColumns)
{
}

TdmSocialSecData::~TdmSocialSecData() = default;

void TdmSocialSecData::LoadClient(const TSSClientRecord& aClient)
{
    FClient = aClient;
    FRow.clear();
    FRowID = -1;
    auto tx = FDB.CreateTransaction(false);
    {
        TFBStatement q(*tx, QStringLiteral("select * from SOCIALSECURITYINFO where CLIENT_ID = :CID"));
        q.ParamByName(QStringLiteral("CID")).SetInteger(aClient.ClientID);
        q.Open();
        if (!q.Eof()) {
            for (int i = 0; i < q.FieldCount(); ++i)
                FRow.insert(q.Columns()[static_cast<std::size_t>(i)].Name.toUpper(), q.Field(i).AsVariant());
            FRowID = q.FieldByName(QStringLiteral("SOCIALSECURITY_ID")).AsInteger();
        }
        q.Close();
    }
    if (FRowID < 0) {
        TFBStatement ins(*tx, QStringLiteral(
            "insert into SOCIALSECURITYINFO (CLIENT_ID, INCLUDESPOUSE, CLIENTPENSIONINCCOMPOUND, SPOUSEPENSIONINCCOMPOUND, "
            "CLIENTPENSIONSTARTAGE, SPOUSEPENSIONSTARTAGE, CLIENTPENSIONSTARTMONTH, SPOUSEPENSIONSTARTMONTH, "
            "CLIENTPENSIONANNUALINC, SPOUSEPENSIONANNUALINC, CLIENTHASEXSPOUSEBENES, CLIENTHASWIDOWBENES, "
            "CLIENTLIFEEXPECTAGE, SPOUSELIFEEXPECTAGE) values (:CID, :INC, 'F', 'F', 60, 60, 1, 1, 0, 0, 'F', 'F', 90, 90) "
            "returning SOCIALSECURITY_ID"));
        ins.ParamByName(QStringLiteral("CID")).SetInteger(aClient.ClientID);
        ins.ParamByName(QStringLiteral("INC")).SetString(SSDMTF(aClient.HasSpouse));
        ins.Execute();
        FRowID = ins.FieldByName(QStringLiteral("SOCIALSECURITY_ID")).AsInteger();
        FRow.insert(QStringLiteral("INCLUDESPOUSE"), SSDMTF(aClient.HasSpouse));
        FRow.insert(QStringLiteral("CLIENTLIFEEXPECTAGE"), 90.0);
        FRow.insert(QStringLiteral("SPOUSELIFEEXPECTAGE"), 90.0);
        FRow.insert(QStringLiteral("CLIENTPENSIONSTARTAGE"), 60);
        FRow.insert(QStringLiteral("SPOUSEPENSIONSTARTAGE"), 60);
        FRow.insert(QStringLiteral("CLIENTPENSIONSTARTMONTH"), 1);
        FRow.insert(QStringLiteral("SPOUSEPENSIONSTARTMONTH"), 1);
    }
    FGuard.Read(*tx, FRowID);
    tx->Commit();
    FDataText = FRow.value(QStringLiteral("DATA")).toString();
    FStorage = FRow.value(QStringLiteral("STORAGE")).toString();
    UpdateData();
}

void TdmSocialSecData::UpdateData()
{
    TSocialSecurityData& d = *FData;
    const auto col = [this](const QString& aName) { return FRow.value(aName.toUpper()); };
    d.SetIncludeSpouse(SSDMIsTF(col(QStringLiteral("IncludeSpouse"))));
    const int cola = col(QStringLiteral("SSInflationMethod_ID")).toInt();
    d.SetCOLAMethod(cola >= 0 && cola <= TEnumTraits<TSSCOLAMethod>::High ? static_cast<TSSCOLAMethod>(cola) : ssim10YearAvg);
    d.SetCOLACustomValue(col(QStringLiteral("SSCustomInflation")).toDouble());
    for (TClientSpouse cs : {csClient, csSpouse}) {
        if (cs == csSpouse && !d.IncludeSpouse())
            continue;
        const QString& p = SSDMSidePrefix[cs];
        TSSPerson& person = d.GetPerson(cs);
        person.SetDOB(cs == csClient ? FClient.ClientDOB : FClient.SpouseDOB);
        person.SetFirstName(cs == csClient ? FClient.ClientFirstName : FClient.SpouseFirstName);
        person.SetLifeExpectAge(std::trunc(col(p + QStringLiteral("LifeExpectAge")).toDouble()));
        const int method = col(p + QStringLiteral("BenefitStatus_Id")).toInt();
        person.SetBenefitMethod(method >= 0 && method <= TEnumTraits<TSSBenefitMethod>::High
                                    ? static_cast<TSSBenefitMethod>(method) : ssbmProjectedValue);
        person.SetSSIncomeFRA(Currency(col(p + QStringLiteral("SSFRA")).toDouble()));
        person.SetCurrentBenefit(Currency(col(p + QStringLiteral("MonthlyBenefit")).toDouble()));
        person.SetSubjectToWEP(SSDMIsTF(col(p + QStringLiteral("HasWEP"))));
        person.SetWEPYears(col(p + QStringLiteral("WEPYears")).toInt());
        person.Pension().SetSubjectToGPO(SSDMIsTF(col(p + QStringLiteral("HasGPO"))));
        person.Pension().SetIncome(Currency(col(p + QStringLiteral("Pension")).toDouble()));
        person.Pension().SetStartAge(col(p + QStringLiteral("PensionStartAge")).toInt());
        person.Pension().SetStartMonth(std::max(1, col(p + QStringLiteral("PensionStartMonth")).toInt()));
        person.Pension().SetAnnualIncrease(col(p + QStringLiteral("PensionAnnualInc")).toDouble() / 100);
        person.Pension().SetIsCompounded(SSDMIsTF(col(p + QStringLiteral("PensionIncCompound"))));
        if (cs == csClient) {
            d.Client().SetHasExSpouseBenes(SSDMIsTF(col(QStringLiteral("ClientHasExSpouseBenes"))));
            d.Client().SetExSpousePIA(Currency(col(QStringLiteral("ClientExSpousePIA")).toDouble()));
            d.Client().SetHasWidowBenes(SSDMIsTF(col(QStringLiteral("ClientHasWidowBenes"))));
            d.Client().SetPredeceasedPIA(Currency(col(QStringLiteral("ClientWidowPIA")).toDouble()));
        }
        person.Calculate();
    }
    const TSetupSocialSecurity defaults;
    const TSetupSocialSecurity& s = FSettings ? *FSettings : defaults;
    d.CalcAnalysis = s.CalcAnalysis;
    d.ScenarioFreq = s.ScenarioFrequency;
    d.RetireCOLA = s.RetireCOLA;
    d.RetireROR = s.RetireROR;
    d.TimeValueAge = s.TimeValueAge;
    d.LumpSumAge = s.LumpSumAge;
    d.CalcPersons();
}

void TdmSocialSecData::SaveClient()
{
    if (FRowID < 0)
        return;
    const TSocialSecurityData& d = *FData;
    auto tx = FDB.CreateTransaction(false);
    FGuard.Check(*tx, FRowID);
    TFBStatement q(*tx, QStringLiteral(
        "update SOCIALSECURITYINFO set INCLUDESPOUSE = :INC, SSINFLATIONMETHOD_ID = :COLA, SSCUSTOMINFLATION = :CCOLA, "
        "CLIENTLIFEEXPECTAGE = :CLE, SPOUSELIFEEXPECTAGE = :SLE, CLIENTBENEFITSTATUS_ID = :CBM, SPOUSEBENEFITSTATUS_ID = :SBM, "
        "CLIENTSSFRA = :CFRA, SPOUSESSFRA = :SFRA, CLIENTMONTHLYBENEFIT = :CMB, SPOUSEMONTHLYBENEFIT = :SMB, "
        "CLIENTHASEXSPOUSEBENES = :CEX, CLIENTEXSPOUSEPIA = :CEXPIA, CLIENTHASWIDOWBENES = :CW, CLIENTWIDOWPIA = :CWPIA, "
        "DATA = :DATA, STORAGE = :STORAGE where SOCIALSECURITY_ID = :ID"));
    q.ParamByName(QStringLiteral("INC")).SetString(SSDMTF(d.IncludeSpouse()));
    q.ParamByName(QStringLiteral("COLA")).SetInteger(static_cast<int>(d.COLAMethod()));
    q.ParamByName(QStringLiteral("CCOLA")).SetDouble(d.COLACustomValue());
    q.ParamByName(QStringLiteral("CLE")).SetDouble(d.Client().LifeExpectAge());
    q.ParamByName(QStringLiteral("SLE")).SetDouble(d.Spouse().LifeExpectAge() > 0 ? d.Spouse().LifeExpectAge() : 90);
    q.ParamByName(QStringLiteral("CBM")).SetInteger(static_cast<int>(d.Client().BenefitMethod()));
    q.ParamByName(QStringLiteral("SBM")).SetInteger(static_cast<int>(d.Spouse().BenefitMethod()));
    q.ParamByName(QStringLiteral("CFRA")).SetDouble(d.Client().SSIncomeFRA().ToDouble());
    q.ParamByName(QStringLiteral("SFRA")).SetDouble(d.Spouse().SSIncomeFRA().ToDouble());
    q.ParamByName(QStringLiteral("CMB")).SetDouble(d.Client().CurrentBenefit().ToDouble());
    q.ParamByName(QStringLiteral("SMB")).SetDouble(d.Spouse().CurrentBenefit().ToDouble());
    q.ParamByName(QStringLiteral("CEX")).SetString(SSDMTF(d.Client().HasExSpouseBenes()));
    q.ParamByName(QStringLiteral("CEXPIA")).SetDouble(d.Client().ExSpousePIA().ToDouble());
    q.ParamByName(QStringLiteral("CW")).SetString(SSDMTF(d.Client().HasWidowBenes()));
    q.ParamByName(QStringLiteral("CWPIA")).SetDouble(d.Client().PredeceasedPIA().ToDouble());
    q.ParamByName(QStringLiteral("DATA")).SetString(FDataText);
    q.ParamByName(QStringLiteral("STORAGE")).SetString(FStorage);
    q.ParamByName(QStringLiteral("ID")).SetInteger(FRowID);
    q.Execute();
    q.Close();
    // The pension and the two provisions' inputs; a spouse left out keeps what was stored.
    for (TClientSpouse cs : {csClient, csSpouse}) {
        if (cs == csSpouse && !d.IncludeSpouse())
            continue;
        const TSSPerson& person = d.GetPerson(cs);
        TFBStatement w(*tx, QStringLiteral("update SOCIALSECURITYINFO set %1HASWEP = :WEP, %1WEPYEARS = :WY, %1HASGPO = :GPO, "
                                           "%1PENSION = :PEN, %1PENSIONSTARTAGE = :PA, %1PENSIONSTARTMONTH = :PM, "
                                           "%1PENSIONANNUALINC = :PI, %1PENSIONINCCOMPOUND = :PC where SOCIALSECURITY_ID = :ID")
                                .arg(SSDMSidePrefix[cs].toUpper()));
        w.ParamByName(QStringLiteral("WEP")).SetString(SSDMTF(person.SubjectToWEP()));
        w.ParamByName(QStringLiteral("WY")).SetInteger(person.WEPYears());
        w.ParamByName(QStringLiteral("GPO")).SetString(SSDMTF(person.Pension().SubjectToGPO()));
        w.ParamByName(QStringLiteral("PEN")).SetDouble(person.Pension().StoredIncome().ToDouble());
        w.ParamByName(QStringLiteral("PA")).SetInteger(person.Pension().StartAge());
        w.ParamByName(QStringLiteral("PM")).SetInteger(person.Pension().StartMonth());
        w.ParamByName(QStringLiteral("PI")).SetDouble(person.Pension().AnnualIncrease() * 100);
        w.ParamByName(QStringLiteral("PC")).SetString(SSDMTF(person.Pension().IsCompounded()));
        w.ParamByName(QStringLiteral("ID")).SetInteger(FRowID);
        w.Execute();
        w.Close();
    }
    TFBRowGuard written = FGuard;
    written.Read(*tx, FRowID);
    tx->Commit();
    FGuard = std::move(written);
}

void TdmSocialSecData::LoadStoredScenarios(TSSScenarios& aScenarios)
{
    FData->Client().SetDOB(FClient.ClientDOB);
    if (FData->IncludeSpouse())
        FData->Spouse().SetDOB(FClient.SpouseDOB);
    FMessages.clear();
    SSLoadStoredScenarios(FStorage, FData.get(), aScenarios, FSetAside, FNextSaveID, &FMessages, &FUsedIDs);
}

int TdmSocialSecData::NextSaveID()
{
    const int id = SSFreeScenarioID(FNextSaveID, FUsedIDs);
    if (id == 0)
        throw ERangeError(QStringLiteral("No stored scenario id is left for this client."));
    FUsedIDs.insert(id);
    FNextSaveID = id < std::numeric_limits<int>::max() ? id + 1 : 1;
    return id;
}

void TdmSocialSecData::SaveScenarios(const TSSScenarios& aScenarios)
{
    FStorage = SSStoredScenariosText(aScenarios, FData->IncludeSpouse(), FSetAside);
    SaveClient();
}

TSSClientRecord SSMasterClientRecord()
{
    TdmMaster& m = dmMaster();
    TSSClientRecord r;
    r.ClientID = m.ClientID();
    r.HasSpouse = m.HasSpouse();
    r.ClientDOB = m.GetPersonDOB(csClient);
    r.SpouseDOB = r.HasSpouse ? m.GetPersonDOB(csSpouse) : 0;
    r.ClientFirstName = m.GetPersonsFirstName(csClient, QStringLiteral("Client"));
    r.SpouseFirstName = r.HasSpouse ? m.GetPersonsFirstName(csSpouse, QStringLiteral("Spouse")) : QString();
    return r;
}
