// The steps of 1047 to 1097 that rebuild triggers, re-create columns and
// move stored data.

#include "database/upgrade/UpgradeStepKinds.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"

#include <QBuffer>
#include <memory>
#include <vector>

TUpgradeFactory ClientModifiedTriggersFactory();
TUpgradeFactory EncryptDataUpdateFactory();
TUpgradeFactory PaycheckListsFactory();
TUpgradeFactory AdditionalClientInfoFactory();
TUpgradeFactory ERConfigMemoFieldFactory();

namespace {

QString Latin(const char* aText) { return QString::fromLatin1(aText); }

// 1047: every change of a client's data flags the client (or the person,
// and through it the client) as changed.
class TClientModifiedTriggers : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override { return !TriggerExists(QStringLiteral("trig_feglidependentinfo_bu")); }
    void UpdateDB(const TDBUpdateStatusMsg&) override { DB().ExecuteScript(Script().join(QStringLiteral("\r\n"))); }

    QStringList Script()
    {
        QStringList s;
        s << QStringLiteral(
            "SET TERM ^;\r\rALTER TRIGGER trig_altpaycheckinfo_bi\ractive before insert position 0\rAS\r"
            "declare variable PersonID integer;\rBEGIN\r"
            "      IF(NEW.ALTPAYCHECK_ID IS NULL) THEN NEW.ALTPAYCHECK_ID = GEN_ID(GEN_ALTPAYCHECK_ID,1);\r"
            "      for select Person_ID\r            from PaycheckInfo\r           where Paycheck_ID = new.Paycheck_ID\r"
            "            into :PersonID do\r          begin\r            execute procedure PersonInfoChanged(PersonID);\r"
            "          end\rEND\r^\r\r");
        DropIfExists(s, QStringLiteral("trig_altpaycheckinfo_bu"));
        s << QStringLiteral("CREATE trigger trig_altpaycheckinfo_bu for altpaycheckinfo\r")
          << QStringLiteral("active before update position 0\r") << QStringLiteral("AS\r")
          << QStringLiteral("declare variable PersonID integer;\r") << QStringLiteral("BEGIN\r")
          << QStringLiteral("      for select Person_ID\r            from PaycheckInfo\r"
                            "           where Paycheck_ID = new.Paycheck_ID\r            into :PersonID do\r"
                            "          begin\r            execute procedure PersonInfoChanged(PersonID);\r          end\r")
          << QStringLiteral("END") << QStringLiteral("^") << QStringLiteral("\r\r");
        s << QStringLiteral("ALTER TRIGGER trig_feglidependentinfo_bi\r") << QStringLiteral("active before insert position 0\r")
          << QStringLiteral("AS\r") << QStringLiteral("declare variable PersonID integer;\r") << QStringLiteral("BEGIN\r")
          << QStringLiteral("  IF(NEW.FEGLIDependent_ID IS NULL) THEN NEW.FEGLIDependent_ID = GEN_ID(GEN_FEGLIDependent_ID, 1);\r")
          << QStringLiteral("      for select Person_ID\r            from FEGLIInfo\r           where FEGLI_ID = new.FEGLI_ID\r"
                            "            into :PersonID do\r          begin\r            execute procedure PersonInfoChanged(PersonID);\r"
                            "          end\r")
          << QStringLiteral("END") << QStringLiteral("^") << QStringLiteral("\r\r");
        DropIfExists(s, QStringLiteral("trig_feglidependentinfo_bu"));
        s << QStringLiteral("CREATE trigger trig_feglidependentinfo_bu for feglidependentinfo\r")
          << QStringLiteral("active before update position 0\r") << QStringLiteral("AS\r")
          << QStringLiteral("declare variable PersonID integer;\r") << QStringLiteral("BEGIN\r")
          << QStringLiteral("      for select Person_ID\r            from FEGLIInfo\r           where FEGLI_ID = new.FEGLI_ID\r"
                            "            into :PersonID do\r          begin\r            execute procedure PersonInfoChanged(PersonID);\r"
                            "          end\r")
          << QStringLiteral("END") << QStringLiteral("^") << QStringLiteral("\r\r");
        DropIfExists(s, QStringLiteral("TRIG_PERSONINFO_AU"));

        const QString person = QStringLiteral("PersonInfoChanged(New.Person_ID)");
        std::vector<std::pair<QString, QString>> personTables = {
            {QStringLiteral("DBYOSCOSTINFO"), {}}, {QStringLiteral("EMPLOYMENTHISTORYINFO"), {}},
            {QStringLiteral("FEGLIINFO"), {}}, {QStringLiteral("PAYCHECKINFO"), {}}};
        if (TableExists(QStringLiteral("PaycheckProjInfo"))) {
            personTables.push_back({QStringLiteral("PAYCHECKPROJINFO"), QStringLiteral("TRIG_PAYCHECKPROJ_BI")});
            personTables.push_back({QStringLiteral("PAYCHECKPROJYEARSINFO"), {}});
        }
        for (const char* t : {"TSPALLOCINFO", "TSPCONTRIBTIERINFO", "TSPCUSTOMALLOCINFO"})
            personTables.push_back({Latin(t), {}});
        for (const auto& [table, oldName] : personTables)
            TablePair(s, table, QStringLiteral("PERSON_ID"), person, oldName);

        const QString client = QStringLiteral("ClientInfoChanged(New.CLIENT_ID)");
        for (const char* t : {"ANNUITYCOMPINFO", "ASSETALLOCINFO", "CASHINFUSIONINFO", "CLIENTNOTES", "INCOMECHANGEINFO",
                              "INTERESTCALCINFO", "KNOWNINCOMEINFO", "LOANACTINFO", "LOANINFO", "MEAINFO",
                              "QB_INTERESTCALCINFO", "QB_TAXDEFERRALINFO", "PAYCHECKFEDERALINFO", "PENSIONINFO", "PERSONINFO",
                              "PRODUCTCOMPAREINFO", "RATEOFRETURNINFO", "REPORTARCHIVE", "RETIREDISTINFO", "RETIREINCOMEINFO",
                              "RMDINFO", "ROLLOVERINFO", "ROTHIRAINFO", "SAVINGSINFO", "SEVENTY2TINFO", "STRETCHIRABENEINFO",
                              "STRETCHIRAESTATEINFO", "STRETCHIRAINFO", "TAXDEFERRALINFO"}) {
            const QString table = Latin(t);
            QString oldName;
            if (table == QStringLiteral("STRETCHIRABENEINFO") || table == QStringLiteral("STRETCHIRAESTATEINFO"))
                oldName = table + QStringLiteral("_BI");
            TablePair(s, table, QStringLiteral("CLIENT_ID"), client, oldName);
        }
        return s;
    }

    // The new trigger keeps the old one's declarations and statements and
    // calls the procedure last. Empty when the old trigger already calls it.
    QString BuildTrigger(const QString& aTable, const QString& aCall, bool aInsert, const QString& aOldName)
    {
        const QString newName = QStringLiteral("TRIG_") + aTable + (aInsert ? QStringLiteral("_BI") : QStringLiteral("_BU"));
        const QString oldName = aOldName.isEmpty() ? newName : aOldName;
        QString declarations, body, table, source;
        const bool oldExists = TriggerExists(oldName, table, source);
        if (oldExists) {
            if (source.contains(QStringLiteral("PersonInfoChanged"), Qt::CaseInsensitive))
                return {};
            const QString declare = QStringLiteral("DECLARE VARIABLE");
            const int first = int(source.indexOf(declare, 0, Qt::CaseInsensitive));
            if (first >= 0) {
                const int last = int(source.lastIndexOf(declare, -1, Qt::CaseInsensitive));
                const int semi = int(source.indexOf(QLatin1Char(';'), last));
                if (semi >= 0)
                    declarations = QStringLiteral("\r") + source.mid(first, semi - first + 1) + QStringLiteral("\r");
            }
            int begin = int(source.indexOf(QStringLiteral("BEGIN")));
            int end = int(source.lastIndexOf(QStringLiteral("END")));
            // Sources written in lower case still give their statements.
            if (begin < 0 || end < 0 || end < begin) {
                begin = int(source.indexOf(QStringLiteral("BEGIN"), 0, Qt::CaseInsensitive));
                end = int(source.lastIndexOf(QStringLiteral("END"), -1, Qt::CaseInsensitive));
            }
            if (begin >= 0 && end > begin) {
                body = source.mid(begin + 5, end - begin - 5).trimmed();
                if (!body.isEmpty())
                    body += QStringLiteral("\r\n");
            }
        }
        const bool newExists = TriggerExists(newName);
        QString statement = QStringLiteral("%1 TRIGGER %2 %3\rActive Before %4\r\nas %5BEGIN\r\n  %6  execute procedure %7;\r\nEND^\r\r")
                                .arg(newExists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), newName,
                                     newExists ? QString() : QStringLiteral("FOR ") + aTable,
                                     aInsert ? QStringLiteral("insert") : QStringLiteral("update"), declarations, body, aCall);
        if (oldName.compare(newName, Qt::CaseInsensitive) != 0 && oldExists)
            statement += QStringLiteral("\rdrop trigger ") + oldName + QStringLiteral("^\r");
        return statement;
    }

private:
    void DropIfExists(QStringList& aScript, const QString& aTrigger)
    {
        if (TriggerExists(aTrigger))
            aScript << QStringLiteral("drop trigger %1%2\r").arg(aTrigger, QStringLiteral("^"));
    }
    // A table the database lacks (or one without the owner column the call
    // names) gets no trigger: creating one would fail the whole script.
    void TablePair(QStringList& aScript, const QString& aTable, const QString& aOwner, const QString& aCall,
                   const QString& aOldInsertName)
    {
        if (!TableExists(aTable) || !FieldExists(aTable, aOwner))
            return;
        for (bool insert : {true, false}) {
            const QString statement = BuildTrigger(aTable, aCall, insert, insert ? aOldInsertName : QString());
            if (!statement.isEmpty())
                aScript << statement;
        }
    }
};

// 1049: the personal text columns get room for 200 characters. Values are
// copied unchanged: nothing is cut, padded or re-encoded, and a value that
// does not fit stops the step before any column is dropped. Each column is
// tested on its own, so a run that stopped half-way is finished.
class TEncryptDataUpdate : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;

    struct TColumn
    {
        const char* Table;
        const char* Field;
    };
    static constexpr TColumn Columns[] = {
        {"CLIENTINFO", "LASTNAME"},  {"CLIENTINFO", "SSN"},         {"CLIENTINFO", "FIRSTNAME"},
        {"CLIENTINFO", "SPOUSENAME"}, {"CLIENTINFO", "CITY"},       {"CLIENTINFO", "STATE"},
        {"CLIENTINFO", "ZIP"},       {"CLIENTINFO", "HOMEPHONE"},   {"CLIENTINFO", "MOBILEPHONE"},
        {"CLIENTINFO", "FAX"},       {"CLIENTINFO", "WORKPHONE"},   {"PERSONINFO", "EMAIL"},
        {"PERSONINFO", "DEARNAME"},  {"VERSIONINFO", "DESCRIPTION"},
    };

    bool RequiresUpdate() override
    {
        if (!FieldExists(QStringLiteral("ClientInfo"), QStringLiteral("Encrypted")))
            return true;
        for (const TColumn& c : Columns)
            if (HasTemp(c) || IsOld(c))
                return true;
        return false;
    }

    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        AddColumnsIfMissing(QStringLiteral("ClientInfo"), QStringLiteral("Encrypted"), QStringLiteral("Encrypted DM_TF"));
        AddColumnsIfMissing(QStringLiteral("PersonInfo"), QStringLiteral("Encrypted"), QStringLiteral("Encrypted DM_TF"));
        ReConnect();
        if (!IndexExists(QStringLiteral("CLIENTINFO_IDX1")))
            ExecSQL(QStringLiteral("CREATE INDEX CLIENTINFO_IDX1 ON CLIENTINFO (ENCRYPTED)"));
        if (!IndexExists(QStringLiteral("PERSONINFO_IDX1")))
            ExecSQL(QStringLiteral("CREATE INDEX PERSONINFO_IDX1 ON PERSONINFO (ENCRYPTED)"));
        AddColumnsIfMissing(QStringLiteral("ReportArchive"), QStringLiteral("Encrypted"),
                            QStringLiteral("Encrypted DM_TF, ADD Compressed DM_TF"));
        EnsureDomain(QStringLiteral("DM_VARCHAR200"), QStringLiteral("create domain DM_VARCHAR200 as Varchar(200) "));
        ReConnect();
        for (const TColumn& c : Columns)
            if (IsOld(c) && !HasTemp(c))
                AddColumns(Latin(c.Table), QStringLiteral("TEMP_%1 DM_VARCHAR200").arg(Latin(c.Field)));
        ReConnect();
        ExecSQL(QStringLiteral("Update ReportArchive set Encrypted = 'F', Compressed = 'F' where Encrypted is null"));
        if (TriggerExists(QStringLiteral("TRIG_CLIENTINFO_BU")))
            ExecSQL(QStringLiteral("Alter Trigger TRIG_CLIENTINFO_BU INACTIVE;"));
        if (TriggerExists(QStringLiteral("TRIG_PERSONINFO_BI")))
            ExecSQL(QStringLiteral("Drop trigger TRIG_PERSONINFO_BI"));
        if (TriggerExists(QStringLiteral("TRIG_PERSONINFO_BU")))
            ExecSQL(QStringLiteral("Drop Trigger TRIG_PERSONINFO_BU"));
        try {
            Widen();
        } catch (...) {
            RestoreTriggers();
            throw;
        }
        RestoreTriggers();
        // The adviser's password is stored as a salted hash, longer than 20 characters.
        ChangeFieldSource(QStringLiteral("AGENTINFO"), {QStringLiteral("LOGINPASSWORD")}, QStringLiteral("DM_VARCHAR200"));
        ReConnect();
    }

private:
    bool HasTemp(const TColumn& c) { return FieldExists(Latin(c.Table), QStringLiteral("TEMP_") + Latin(c.Field)); }
    bool IsOld(const TColumn& c)
    {
        return FieldExists(Latin(c.Table), Latin(c.Field))
               && FieldSourceOf(Latin(c.Table), Latin(c.Field)) != QStringLiteral("DM_VARCHAR200");
    }
    bool IndexExists(const QString& aName)
    {
        auto q = CreateDSQL(QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :N"));
        q->ParamByName(QStringLiteral("N")).SetString(aName.toUpper());
        q->Open();
        const bool found = !q->Eof();
        q->Close();
        return found;
    }
    void Widen()
    {
        ExecSQL(QStringLiteral("Update ClientInfo set Encrypted = 'F' where Encrypted is null"));
        ExecSQL(QStringLiteral("Update PersonInfo set Encrypted = 'F' where Encrypted is null"));
        std::vector<const TColumn*> old;
        for (const TColumn& c : Columns)
            if (IsOld(c))
                old.push_back(&c);
        for (const TColumn* c : old)
            ExecSQL(QStringLiteral("Update %1 set TEMP_%2 = %2").arg(Latin(c->Table), Latin(c->Field)), false);
        Commit();
        for (const TColumn* c : old) {
            if (Latin(c->Field) == QStringLiteral("SSN") && IndexExists(QStringLiteral("SSNIDX1")))
                ExecSQL(QStringLiteral("drop index SSNIDX1"));
            ExecSQL(QStringLiteral("alter table %1 drop %2").arg(Latin(c->Table), Latin(c->Field)));
        }
        ReConnect();
        for (const TColumn& c : Columns)
            if (!FieldExists(Latin(c.Table), Latin(c.Field)))
                AddColumns(Latin(c.Table), QStringLiteral("%1 DM_VARCHAR200").arg(Latin(c.Field)));
        ReConnect();
        std::vector<const TColumn*> temps;
        for (const TColumn& c : Columns)
            if (HasTemp(c))
                temps.push_back(&c);
        for (const TColumn* c : temps)
            ExecSQL(QStringLiteral("Update %1 set %2 = TEMP_%2 where TEMP_%2 is not null").arg(Latin(c->Table), Latin(c->Field)),
                    false);
        Commit();
        if (!IndexExists(QStringLiteral("SSNIDX1")))
            ExecSQL(QStringLiteral("create index SSNIDX1 ON CLIENTINFO (SSN)"));
        ReConnect();
        for (const TColumn* c : temps)
            ExecSQL(QStringLiteral("alter table %1 drop TEMP_%2").arg(Latin(c->Table), Latin(c->Field)));
        ReConnect();
    }
    void RestoreTriggers()
    {
        if (TriggerExists(QStringLiteral("TRIG_CLIENTINFO_BU")))
            ExecSQL(QStringLiteral("Alter Trigger TRIG_CLIENTINFO_BU ACTIVE;"));
        if (!TriggerExists(QStringLiteral("TRIG_PERSONINFO_BU")))
            ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_PERSONINFO_BU FOR PERSONINFO\rACTIVE BEFORE UPDATE POSITION 0\r"
                                   "as BEGIN\r  execute procedure ClientInfoChanged(New.CLIENT_ID);\rEND;"));
        if (!TriggerExists(QStringLiteral("TRIG_PERSONINFO_BI")))
            ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_PERSONINFO_BI FOR PERSONINFO\rACTIVE BEFORE INSERT POSITION 0\r"
                                   "as BEGIN\r  IF(NEW.PERSON_ID IS NULL) THEN NEW.PERSON_ID = GEN_ID(GEN_PERSON_ID,1);\r"
                                   "  IF (NEW.GENDER_ID IS NULL) THEN NEW.GENDER_ID = 0;\r"
                                   "  execute procedure ClientInfoChanged(New.CLIENT_ID);\rEND"));
    }
};

// 1054: the fixed deduction columns of a paycheck become item lists.
struct TDeductItem
{
    const char* Name;
    const char* Column;
};
constexpr TDeductItem Sec125Items[] = {
    {"Major Medical", "Sec125_Medical"},      {"Dental", "Sec125_Dental"},
    {"Orthodontia", "Sec125_Ortho"},          {"Vision", "Sec125_Vision"},
    {"Long Term Disability", "Sec125_LTD"},   {"Cancer Insurance", "Sec125_CancerIns"},
    {"Term Life Insurance", "Sec125_LifeIns"}, {"Deductible/Co-Pays", "Sec125_CoPays"},
    {"Child Care", "Sec125_ChildCare"},       {"Other", "Sec125_Other"},
};
constexpr TDeductItem AfterTaxItems[] = {
    {"After-Tax Retirement", "AfterTax_Retire"}, {"Union Dues", "AfterTax_UnionDues"},
    {"Credit Union", "AfterTax_CreditUnion"},    {"Major Medical", "AfterTax_Medical"},
    {"Dental", "AfterTax_Dental"},               {"Orthodontia", "AfterTax_Ortho"},
    {"Vision", "AfterTax_Vision"},               {"Long Term Disability", "AfterTax_LTD"},
    {"Cancer Insurance", "AfterTax_CancerIns"},  {"Term Life Insurance", "AfterTax_LifeIns"},
    {"Deductibles/Co-Pays", "AfterTax_CoPays"},  {"Child Care", "AfterTax_ChildCare"},
    {"Other Deduction(s)", "AfterTax_Other"},
};

class TPaycheck125AndAfterTaxLists : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;

    template <size_t N>
    static QString ItemList(const TDeductItem (&aItems)[N], const TRow& aAmounts)
    {
        QString text;
        for (size_t i = 0; i < N; ++i) {
            const double amount = aAmounts[i + 1].isNull() ? 0.0 : aAmounts[i + 1].toDouble();
            text += TextRoutines::URLEncodeText(Latin(aItems[i].Name)) + QLatin1Char(',')
                    + QString::number(amount, 'f', 2) + QStringLiteral("\r\n");
        }
        return text;
    }

    // A paycheck with a positive amount and no list yet still needs its list.
    bool RequiresUpdate() override
    {
        if (!FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("Sec125Items"))
            || !FieldExists(QStringLiteral("AltPaycheckInfo"), QStringLiteral("AfterTaxItems"))
            || !FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("SP_AfterAfterTax")))
            return true;
        return HasOldColumns() && (RowExists(Query(Sec125Items, "Sec125Items") + QStringLiteral(" rows 1"))
                                   || RowExists(Query(AfterTaxItems, "AfterTaxItems") + QStringLiteral(" rows 1")));
    }

    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        AddColumnsIfMissing(QStringLiteral("PaycheckInfo"), QStringLiteral("Sec125Items"),
                            QStringLiteral("Sec125Items DM_MEMO, ADD AfterTaxItems DM_MEMO"));
        const bool paycheckFlag = AddColumnsIfMissing(QStringLiteral("PaycheckInfo"), QStringLiteral("SP_AfterAfterTax"),
                                                      QStringLiteral("SP_AfterAfterTax DM_TF"));
        AddColumnsIfMissing(QStringLiteral("AltPaycheckInfo"), QStringLiteral("Sec125Items"),
                            QStringLiteral("Sec125Items DM_MEMO, ADD AfterTaxItems DM_MEMO"));
        const bool employerFlag = AddColumnsIfMissing(QStringLiteral("EmployerInfo"), QStringLiteral("SP_AfterAfterTax"),
                                                      QStringLiteral("SP_AfterAfterTax DM_TF"));
        ReConnect();
        if (paycheckFlag)
            ExecSQL(QStringLiteral("Update PaycheckInfo set SP_AfterAfterTax = 'F'"));
        if (employerFlag)
            ExecSQL(QStringLiteral("Update EmployerInfo set SP_AfterAfterTax = 'F'"));
        if (!HasOldColumns())
            return;
        WriteLists(Sec125Items, "Sec125Items");
        WriteLists(AfterTaxItems, "AfterTaxItems");
        Commit();
    }

private:
    bool HasOldColumns()
    {
        return FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("Sec125_Medical"))
               && FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("AfterTax_Retire"));
    }
    template <size_t N>
    static QString Query(const TDeductItem (&aItems)[N], const char* aList)
    {
        QStringList columns, positive;
        for (const TDeductItem& item : aItems) {
            columns << Latin(item.Column);
            positive << QStringLiteral("(%1 > 0)").arg(Latin(item.Column));
        }
        return QStringLiteral("select Paycheck_ID, %1\rfrom PaycheckInfo\rwhere (%2) and (%3 is null)")
            .arg(columns.join(QStringLiteral(", ")), positive.join(QStringLiteral(" or ")), Latin(aList));
    }
    template <size_t N>
    void WriteLists(const TDeductItem (&aItems)[N], const char* aList)
    {
        for (const TRow& row : ReadRows(Query(aItems, aList))) {
            const QString text = ItemList(aItems, row);
            ExecParams(QStringLiteral("update PaycheckInfo set %1 = :P0 where Paycheck_ID = :P1").arg(Latin(aList)),
                       {text, row[0]});
            ExecParams(QStringLiteral("update AltPaycheckInfo set %1 = :P0 where Paycheck_ID = :P1").arg(Latin(aList)),
                       {text, row[0]});
        }
    }
};

// 1058: more client and person fields; the phone numbers move from the
// client row to the client's own person row.
class TAdditionalClientInfo : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("ClientInfo"), QStringLiteral("SPOUSE_SSN"))
               || !FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("COUNTRY_OF_RES"));
    }
    void UpdateDB(const TDBUpdateStatusMsg& aStatus) override
    {
        const bool fresh = !FieldExists(QStringLiteral("ClientInfo"), QStringLiteral("SPOUSE_SSN"));
        // The procedure updates CLIENTINFO itself, so the trigger must not
        // fire on update; it keeps its name and does nothing on insert.
        if (TriggerExists(QStringLiteral("TRIG_CLIENTINFO_BU")))
            ExecSQL(QStringLiteral("alter trigger TRIG_CLIENTINFO_BU\ractive before insert position 1\r\nas BEGIN\rEND"));
        else
            ExecSQL(QStringLiteral("CREATE TRIGGER TRIG_CLIENTINFO_BU FOR CLIENTINFO\rACTIVE BEFORE INSERT POSITION 1\r\n"
                                   "as BEGIN\rEND"));
        EnsureDomain(QStringLiteral("DM_VARCHAR50"), QStringLiteral("Create Domain DM_VARCHAR50 AS Varchar(50)"));
        AddColumnsIfMissing(QStringLiteral("ClientInfo"), QStringLiteral("SPOUSE_SSN"),
                            QStringLiteral("SPOUSE_SSN DM_VARCHAR200, ADD SPOUSE_LASTNAME DM_VARCHAR200, "
                                           "ADD MARITAL_STATUS DM_INTEGER, ADD REPRESENTATIVE DM_VARCHAR200, "
                                           "ADD CLIENT_NUMBER DM_VARCHAR200"));
        ChangeFieldSource(QStringLiteral("PERSONINFO"), {QStringLiteral("SALUTATION")}, QStringLiteral("DM_VARCHAR200"));
        ChangeFieldSource(QStringLiteral("CLIENTINFO"),
                          {QStringLiteral("CUSTOM1"), QStringLiteral("CUSTOM2"), QStringLiteral("CUSTOM3")},
                          QStringLiteral("DM_VARCHAR200"));
        AddColumnsIfMissing(QStringLiteral("PersonInfo"), QStringLiteral("CELLPHONE"),
                            QStringLiteral("CELLPHONE DM_VARCHAR200, ADD WORKPHONE DM_VARCHAR200, "
                                           "ADD WORKPHONEEXT DM_VARCHAR200, ADD MIDDLE_INITIAL DM_VARCHAR50, "
                                           "ADD CITIZENSHIP DM_VARCHAR200, ADD COUNTRY_OF_RES DM_VARCHAR200"));
        ReConnect();
        if (!fresh)
            return;
        // The moves commit together, so a failure leaves every phone where it was.
        ExecSQL(QStringLiteral("Update ClientInfo Set MARITAL_STATUS = 1"), false);
        int count = 0;
        for (const TRow& c : ReadRows(QStringLiteral("Select Client_ID, LastName, MobilePhone, WorkPhone from ClientInfo"))) {
            const QString mobile = c[2].toString();
            const QString work = c[3].toString();
            if (!work.isEmpty() || !mobile.isEmpty()) {
                const auto person = ReadRows(
                    QStringLiteral("select Person_ID from PersonInfo where Client_ID = %1 and Person_Type_ID = 0").arg(c[0].toInt()));
                if (!person.empty())
                    ExecParams(QStringLiteral("update PersonInfo set WorkPhone = :P0, CellPhone = :P1 where Person_ID = :P2"),
                               {work, mobile, person.front()[0]});
            }
            ExecParams(QStringLiteral("update ClientInfo set SPOUSE_LASTNAME = :P0 where Client_ID = :P1"), {c[1], c[0]});
            if (++count % 10 == 0 && aStatus)
                aStatus(QStringLiteral("Processed Record #%1").arg(count));
        }
        ExecSQL(QStringLiteral("Update ClientInfo set WorkPhone = '', MobilePhone = '';"), false);
        Commit();
    }
};

// 1097: one configuration text per employer and one data text per paycheck
// take over the local-tax columns; the state allowances split in two.
struct TEmployerEntry
{
    int EmployerId = 0;
    bool HideLocalTaxes = false;
};

class TEmployerList
{
public:
    TEmployerEntry& NewEmployer()
    {
        FItems.push_back(std::make_unique<TEmployerEntry>());
        return *FItems.back();
    }
    const TEmployerEntry* ByID(int aId) const
    {
        for (const auto& e : FItems)
            if (e->EmployerId == aId)
                return e.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TEmployerEntry>> FItems;
};

class TERConfigMemoField : public TGuardedStep
{
public:
    using TGuardedStep::TGuardedStep;
    bool RequiresUpdate() override
    {
        return !FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("Config"))
               || FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("StAllow"))
               || FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("LocalTax"))
               || TableExists(QStringLiteral("PaycheckProjInfo"));
    }

    // The employer's local tax, each flag under its own name.
    static QByteArray EmployerConfig(const TRow& aEmployer)
    {
        auto flag = [](const QVariant& v) { return v.toString().trimmed().toUpper() == QStringLiteral("T"); };
        TMemIniFile ini;
        ini.WriteInteger(QStringLiteral("LocalTax"), QStringLiteral("Count"), 1);
        const QString s = QStringLiteral("LocalTax0");
        ini.WriteString(s, QStringLiteral("Name"), QStringLiteral("Local Tax"));
        ini.WriteInteger(s, QStringLiteral("Method"), aEmployer[1].toInt());
        ini.WriteFloat(s, QStringLiteral("Value"), aEmployer[2].isNull() ? 0.0 : aEmployer[2].toDouble());
        ini.WriteBool(s, QStringLiteral("Round"), !aEmployer[3].isNull() && aEmployer[3].toInt() != 0);
        ini.WriteBool(s, QStringLiteral("ShowPrompt"), true);
        ini.WriteBool(s, QStringLiteral("After125"), flag(aEmployer[4]));
        ini.WriteBool(s, QStringLiteral("After457"), flag(aEmployer[5]));
        ini.WriteBool(s, QStringLiteral("AfterPension"), flag(aEmployer[6]));
        ini.WriteBool(s, QStringLiteral("AfterTSA"), flag(aEmployer[7]));
        return ini.SaveToBytes();
    }

    void UpdateDB(const TDBUpdateStatusMsg&) override
    {
        // Every paycheck row is kept; a person's paycheck value comes from the
        // first one.
        if (FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("Income"))
            && FieldExists(QStringLiteral("PersonInfo"), QStringLiteral("PaycheckValue"))) {
            const QString order = FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("Sequence"))
                                      ? QStringLiteral("PA.Sequence, PA.Paycheck_ID")
                                      : QStringLiteral("PA.Paycheck_ID");
            ExecSQL(QStringLiteral("Update PersonInfo PE set PE.PaycheckValue = (Select first 1 PA.Income from PaycheckInfo PA "
                                   "where PA.Person_ID = PE.Person_ID order by %1)\r"
                                   "where ((PE.PaycheckValue = 0) or (PE.PaycheckValue = 5000)) and exists "
                                   "(select 1 from PaycheckInfo PA where PA.Person_ID = PE.Person_ID);")
                        .arg(order));
        }
        const bool employerNew = !FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("Config"));
        if (employerNew)
            AlterWith(QStringLiteral("EmployerInfo"),
                      {QStringLiteral("Config DM_MEMO"), QStringLiteral("PensionPlanPrompt DM_VARCHAR50"),
                       QStringLiteral("PensionValueOverride DM_TF")},
                      {"SP_AfterAfterTaxRet", "SP_AfterUnion", "SP_AfterCreditUnion", "SP_AfterMedical", "SP_AfterDental",
                       "SP_AfterOrtho", "SP_AfterVision", "SP_AfterLTD", "SP_AfterCancerIns", "SP_AfterLifeIns",
                       "SP_AfterCoPays", "SP_AfterChildCare", "SP_AfterOther"});
        const bool personNew = AddColumnsIfMissing(
            QStringLiteral("PersonInfo"), QStringLiteral("PayProjCOLA"),
            QStringLiteral("PayProjCOLA DM_FLOAT, ADD PayProjAccumROR DM_FLOAT, ADD PayProjPayoutROR DM_FLOAT, "
                           "ADD PayProj457Balance DM_FLOAT, ADD PayProj457RothBalance DM_FLOAT"));
        if (ConstraintExists(QStringLiteral("PAYCHECKINFO"), QStringLiteral("PAYCHECKINFO_CT1")))
            ExecSQL(QStringLiteral("alter table PaycheckInfo drop constraint PAYCHECKINFO_CT1"));
        if (!FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("Data")))
            AlterWith(QStringLiteral("PaycheckInfo"),
                      {QStringLiteral("Data DM_MEMO"), QStringLiteral("StateAllow DM_INTEGER"),
                       QStringLiteral("StateAddAllow DM_INTEGER")},
                      {"Sequence", "SP_AFTERADDINCOME", "SP_USEERVALUES", "SP_AFTERAFTERTAXRET", "SP_AFTERCANCERINS",
                       "SP_AFTERCHILDCARE", "SP_AFTERCOPAYS", "SP_AFTERCREDITUNION", "SP_AFTERDENTAL", "SP_AFTERLIFEINS",
                       "SP_AFTERLTD", "SP_AFTERMEDICAL", "SP_AFTERORTHO", "SP_AFTEROTHER", "SP_AFTERUNION", "SP_AFTERVISION",
                       "SEC125_MEDICAL", "SEC125_DENTAL", "SEC125_ORTHO", "SEC125_VISION", "SEC125_LTD", "SEC125_CANCERINS",
                       "SEC125_LIFEINS", "SEC125_COPAYS", "SEC125_CHILDCARE", "SEC125_OTHER", "AFTERTAX_RETIRE",
                       "AFTERTAX_UNIONDUES", "AFTERTAX_CREDITUNION", "AFTERTAX_MEDICAL", "AFTERTAX_DENTAL", "AFTERTAX_ORTHO",
                       "AFTERTAX_VISION", "AFTERTAX_LTD", "AFTERTAX_CANCERINS", "AFTERTAX_LIFEINS", "AFTERTAX_COPAYS",
                       "AFTERTAX_CHILDCARE", "AFTERTAX_OTHER"});
        AddColumnsIfMissing(QStringLiteral("AltPaycheckInfo"), QStringLiteral("StateAllow"),
                            QStringLiteral("StateAllow DM_INTEGER, ADD StateAddAllow DM_INTEGER"));
        if (!FieldExists(QStringLiteral("PaycheckFederalInfo"), QStringLiteral("IncludeSpouseAnnual")))
            AlterWith(QStringLiteral("PaycheckFederalInfo"),
                      {QStringLiteral("IncludeSpouseAnnual DM_TF"), QStringLiteral("SpouseAnnualIncome DM_FLOAT"),
                       QStringLiteral("SpouseAnnualFedTaxes DM_FLOAT"), QStringLiteral("SpouseAnnualStateTaxes DM_FLOAT")},
                      {"STATEINCOME", "STATEDEDUCTIONS", "STATECREDIT", "SELFEMPLOYMENTTAXDUE"});
        ReConnect();
        ExecSQL(QStringLiteral("Update PaycheckFederalInfo set IncludeSpouseAnnual = 'F' where IncludeSpouseAnnual is null"));
        if (employerNew)
            ExecSQL(QStringLiteral("Update EmployerInfo set PensionPlanPrompt = 'Pension', PensionValueOverride = 'T'"));
        if (personNew)
            ExecSQL(QStringLiteral("Update PersonInfo set PayProjCOLA = 3, PayProjAccumROR = 6, PayProjPayoutROR = 4, "
                                   "PayProj457Balance = 0, PayProj457RothBalance = 0"));

        TEmployerList employers;
        if (FieldExists(QStringLiteral("EmployerInfo"), QStringLiteral("SubtractLocalAfterTSA"))) {
            for (const TRow& e : ReadRows(QStringLiteral(
                     "select Employer_ID, LocalTaxMethod_ID, LocalTaxDefault,\rLocalTaxRounding_ID, SubtractLocalAfter125, "
                     "SubtractLocalAfter457,\rSubtractLocalAfterPreTax, SubtractLocalAfterTSA,\rHidden_Fields, Config\r"
                     "from EmployerInfo"))) {
                if (e[9].isNull()) {
                    QBuffer text;
                    text.setData(EmployerConfig(e));
                    text.open(QIODevice::ReadOnly);
                    DB().SetFieldFromStream(QStringLiteral("EmployerInfo"), QStringLiteral("Employer_ID"), e[0],
                                            QStringLiteral("Config"), &text, false);
                }
                TEmployerEntry& entry = employers.NewEmployer();
                entry.EmployerId = e[0].toInt();
                const QString hidden = QString::fromUtf8(e[8].toByteArray());
                for (const QString& line : hidden.split(QLatin1Char('\n')))
                    if (line.trimmed() == QStringLiteral("7"))
                        entry.HideLocalTaxes = true;
            }
        }
        const QString split = QStringLiteral(
            "Update %1 set StateAllow = cast(StAllow - 0.49 as integer),\r"
            "StateAddAllow = cast(((StAllow - cast(StAllow - 0.49 as Integer)) * 10) - 0.49 as Integer)");
        if (FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("StAllow")))
            ExecSQL(split.arg(QStringLiteral("PaycheckInfo")), false);
        if (FieldExists(QStringLiteral("AltPaycheckInfo"), QStringLiteral("StAllow")))
            ExecSQL(split.arg(QStringLiteral("AltPaycheckInfo")), false);
        if (FieldExists(QStringLiteral("PaycheckInfo"), QStringLiteral("LocalTax"))) {
            for (const TRow& p : ReadRows(QStringLiteral("select Paycheck_ID, Employer_ID, LocalTax\rfrom PaycheckInfo "
                                                         "where Data is null"))) {
                const TEmployerEntry* entry = p[1].isNull() ? nullptr : employers.ByID(p[1].toInt());
                if (!entry || entry->HideLocalTaxes || p[2].isNull() || p[2].toDouble() <= 0)
                    continue;
                TMemIniFile ini;
                ini.WriteFloat(QStringLiteral("LocalTax"), QStringLiteral("Local Tax"), p[2].toDouble());
                QBuffer text;
                text.setData(ini.SaveToBytes());
                text.open(QIODevice::ReadOnly);
                DB().SetFieldFromStream(QStringLiteral("PaycheckInfo"), QStringLiteral("Paycheck_ID"), p[0],
                                        QStringLiteral("Data"), &text, false);
            }
        }
        Commit();
        AlterWith(QStringLiteral("PaycheckInfo"), {}, {"StAllow", "LOCALTAX"});
        AlterWith(QStringLiteral("AltPaycheckInfo"), {}, {"StAllow"});
        for (const char* table : {"PaycheckProjInfo", "PaycheckProjYearsInfo"})
            if (TableExists(Latin(table)))
                ExecSQL(QStringLiteral("drop table %1").arg(Latin(table)));
        for (const char* gen : {"GEN_PAYCHECKPROJ_ID", "GEN_PAYCHECKPROJYEARS_ID"})
            if (GeneratorExists(Latin(gen)))
                ExecSQL(QStringLiteral("drop Generator %1").arg(Latin(gen)));
        ReConnect();
    }

private:
    // One statement adding aAdd and dropping those of aDrop the table has.
    void AlterWith(const QString& aTable, const QStringList& aAdd, std::initializer_list<const char*> aDrop)
    {
        QStringList parts;
        for (const QString& a : aAdd)
            parts << QStringLiteral("ADD ") + a;
        for (const char* d : aDrop)
            if (FieldExists(aTable, Latin(d)))
                parts << QStringLiteral("DROP ") + Latin(d);
        if (!parts.isEmpty())
            ExecSQL(QStringLiteral("ALTER TABLE %1 %2").arg(aTable, parts.join(QStringLiteral(", "))));
    }
};

} // namespace

TUpgradeFactory ClientModifiedTriggersFactory() { return UpgradeFactory<TClientModifiedTriggers>(); }
TUpgradeFactory EncryptDataUpdateFactory() { return UpgradeFactory<TEncryptDataUpdate>(); }
TUpgradeFactory PaycheckListsFactory() { return UpgradeFactory<TPaycheck125AndAfterTaxLists>(); }
TUpgradeFactory AdditionalClientInfoFactory() { return UpgradeFactory<TAdditionalClientInfo>(); }
TUpgradeFactory ERConfigMemoFieldFactory() { return UpgradeFactory<TERConfigMemoField>(); }
