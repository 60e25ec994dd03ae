#include "database/upgrade/UpgradeStepKinds.h"

#include "platform/firebird/FBConnection.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

QString L(const char* aText)
{
    return QString::fromLatin1(aText);
}

} // namespace

bool TGuardedStep::RowExists(const QString& aSQL)
{
    auto q = CreateCursor(aSQL);
    q->Open();
    const bool found = !q->Eof();
    q->Close();
    return found;
}

bool TGuardedStep::HasPrimaryKey(const QString& aTable)
{
    auto q = CreateCursor(QStringLiteral("select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS "
                                         "where RDB$RELATION_NAME = :T and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    q->ParamByName(QStringLiteral("T")).SetString(aTable.toUpper());
    q->Open();
    const bool found = !q->Eof();
    q->Close();
    return found;
}

bool TGuardedStep::FieldDomainIs(const QString& aTable, const QString& aField, const QString& aDomain)
{
    QString domain;
    if (!GetFieldDomain(aTable, aField, domain))
        return false;
    return domain.trimmed().compare(aDomain, Qt::CaseInsensitive) == 0;
}

QString TGuardedStep::FieldSourceOf(const QString& aTable, const QString& aField)
{
    QString source;
    if (!GetFieldSource(aTable, aField, source))
        return {};
    return source.trimmed().toUpper();
}

void TGuardedStep::ExecEach(const char* aSQL)
{
    const QStringList statements = L(aSQL).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& s : statements)
        ExecSQL(s);
}

void TGuardedStep::ExecParams(const QString& aSQL, const TRow& aParams)
{
    TFBTransaction& tx = DB().IBConn().DefaultTransaction();
    const bool wasAutoCommit = tx.AutoCommit();
    tx.SetAutoCommit(false);
    try {
        TFBStatement q(tx, aSQL);
        for (size_t i = 0; i < aParams.size(); ++i) {
            TFBParam& p = q.ParamByName(QStringLiteral("P%1").arg(i));
            if (!aParams[i].isValid() || aParams[i].isNull())
                p.SetNull();
            else
                p.SetVariant(aParams[i]);
        }
        q.Execute();
    } catch (...) {
        tx.SetAutoCommit(wasAutoCommit);
        throw;
    }
    tx.SetAutoCommit(wasAutoCommit);
}

void TGuardedStep::Commit()
{
    TFBTransaction& tx = DB().IBConn().DefaultTransaction();
    if (tx.Active())
        tx.Commit();
}

std::vector<TGuardedStep::TRow> TGuardedStep::ReadRows(const QString& aSQL)
{
    std::vector<TRow> rows;
    auto q = CreateCursor(aSQL);
    for (q->Open(); !q->Eof(); q->Next()) {
        TRow row;
        for (int i = 0; i < q->FieldCount(); ++i)
            row.push_back(q->Field(i).IsNull() ? QVariant() : q->Field(i).AsVariant());
        rows.push_back(std::move(row));
    }
    q->Close();
    return rows;
}

void TGuardedStep::AddColumns(const QString& aTable, const QString& aColumns)
{
    ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2").arg(aTable, aColumns));
}

bool TGuardedStep::AddColumnsIfMissing(const QString& aTable, const QString& aTestColumn, const QString& aColumns)
{
    if (FieldExists(aTable, aTestColumn))
        return false;
    AddColumns(aTable, aColumns);
    return true;
}

bool TGuardedStep::DropExisting(const QString& aTable, std::initializer_list<const char*> aColumns)
{
    QStringList drops;
    for (const char* c : aColumns)
        if (FieldExists(aTable, L(c)))
            drops << QStringLiteral("drop ") + L(c);
    if (drops.isEmpty())
        return false;
    ExecSQL(QStringLiteral("Alter table %1 %2").arg(aTable, drops.join(QStringLiteral(", "))));
    return true;
}

bool TGuardedStep::AnyMissing(std::initializer_list<TColumnGroup> aGroups)
{
    for (const TColumnGroup& g : aGroups)
        if (!FieldExists(L(g.Table), L(g.TestColumn)))
            return true;
    return false;
}

bool TGuardedStep::AddMissing(std::initializer_list<TColumnGroup> aGroups)
{
    bool added = false;
    for (const TColumnGroup& g : aGroups) {
        if (FieldExists(L(g.Table), L(g.TestColumn)))
            continue;
        AddColumns(L(g.Table), L(g.Columns));
        ReConnect();
        ExecEach(g.SetSQL);
        added = true;
    }
    return added;
}

void TGuardedStep::EnsureKeyGenerator(const QString& aTable, const QString& aKeyField, const QString& aExtra)
{
    const QString gen = QStringLiteral("GEN_") + aKeyField;
    if (!GeneratorExists(gen))
        ExecSQL(QStringLiteral("Create Generator %1").arg(gen));
    EnsureTrigger(QStringLiteral("TRIG_%1_BI").arg(aTable),
                  QStringLiteral("CREATE TRIGGER TRIG_%1_BI FOR %1 BEFORE INSERT\rAS BEGIN\r"
                                 "  IF(NEW.%2 IS NULL) THEN NEW.%2 = GEN_ID(%3, 1);%4END;")
                      .arg(aTable, aKeyField, gen, aExtra));
}

void TGuardedStep::EnsureTrigger(const QString& aName, const QString& aSQL)
{
    if (!TriggerExists(aName))
        ExecSQL(aSQL);
}

void TGuardedStep::EnsurePrimaryKey(const QString& aTable, const QString& aSQL)
{
    if (!HasPrimaryKey(aTable))
        ExecSQL(aSQL);
}

void TGuardedStep::EnsureConstraint(const QString& aTable, const QString& aConstraint, const QString& aSQL)
{
    if (!ConstraintExists(aTable, aConstraint))
        ExecSQL(aSQL);
}

void TGuardedStep::EnsureDomain(const QString& aName, const QString& aCreateSQL)
{
    if (!GetDomainExists(aName))
        ExecSQL(aCreateSQL);
}

void TGuardedStep::ChangeFieldSource(const QString& aTable, const QStringList& aFields, const QString& aDomain)
{
    const QString domain = aDomain.toUpper();
    for (const QString& field : aFields) {
        if (!FieldExists(aTable, field) || FieldSourceOf(aTable, field) == domain)
            continue;
        auto q = CreateDSQL(QStringLiteral(
            "select coalesce(f.RDB$CHARACTER_LENGTH, 0), coalesce(d.RDB$CHARACTER_LENGTH, 0), f.RDB$FIELD_TYPE "
            "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE, RDB$FIELDS d "
            "where r.RDB$RELATION_NAME = :T and r.RDB$FIELD_NAME = :F and d.RDB$FIELD_NAME = :D"));
        q->ParamByName(QStringLiteral("T")).SetString(aTable.toUpper());
        q->ParamByName(QStringLiteral("F")).SetString(field.toUpper());
        q->ParamByName(QStringLiteral("D")).SetString(domain);
        q->Open();
        const bool known = !q->Eof();
        const int have = known ? q->Field(0).AsInteger() : 0;
        const int room = known ? q->Field(1).AsInteger() : 0;
        q->Close();
        if (!known || (room > 0 && have > room))
            continue;
        ExecSQL(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(aTable, field, domain));
    }
}

bool TColumnStep::RequiresUpdate()
{
    const QString table = L(FDef.Table);
    if (FDef.TableMustExist && !TableExists(table))
        return false;
    return !FieldExists(table, L(FDef.TestColumn));
}

void TColumnStep::UpdateDB(const TDBUpdateStatusMsg&)
{
    AddColumns(L(FDef.Table), L(FDef.Columns));
    ReConnect();
    ExecEach(FDef.SetSQL);
}

TUpgradeFactory ColumnStepFactory(const TColumnStepDef& aDef)
{
    return [&aDef](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<TColumnStep>(aDB, aEncrypted, aDef);
    };
}

bool TNewTableStep::RequiresUpdate()
{
    return !TableExists(L(FDef.Table)) || (*FDef.KeyField && !GeneratorExists(Generator()))
           || (*FDef.Trigger && !TriggerExists(L(FDef.Trigger)));
}

void TNewTableStep::UpdateDB(const TDBUpdateStatusMsg&)
{
    if (!TableExists(L(FDef.Table))) {
        ExecSQL(L(FDef.Create));
        ReConnect();
    }
    if (*FDef.KeyField && !GeneratorExists(Generator()))
        CreateKeyGenerator(L(FDef.Table), L(FDef.KeyField), FDef.KeyCommit, L(FDef.Extra));
    if (*FDef.Trigger && !TriggerExists(L(FDef.Trigger)))
        ExecSQL(L(FDef.TriggerSQL));
    ReConnect();
}

QString TNewTableStep::Generator() const
{
    return QStringLiteral("GEN_") + L(FDef.KeyField);
}

TUpgradeFactory NewTableFactory(const TNewTableDef& aDef)
{
    return [&aDef](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<TNewTableStep>(aDB, aEncrypted, aDef);
    };
}

void TClientDataTableStep::UpdateDB(const TDBUpdateStatusMsg&)
{
    const QString table = QString::fromLatin1(FDef.Table);
    ExecSQL(QStringLiteral("CREATE TABLE %1 (%2 DM_KEY, Client_ID DM_KEY, Data DM_MEMO)")
                .arg(table, QString::fromLatin1(FDef.Key)));
    ExecSQL(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3), ADD CONSTRAINT %4 FOREIGN KEY (CLIENT_ID) "
                           "REFERENCES CLIENTINFO (CLIENT_ID) ON DELETE CASCADE")
                .arg(table, QString::fromLatin1(FDef.PK), QString::fromLatin1(FDef.Key), QString::fromLatin1(FDef.FK)));
    EnsureKeyGenerator(table.toUpper(), QString::fromLatin1(FDef.Key).toUpper(), QString::fromLatin1(FDef.KeyExtra));
    if (!TriggerExists(QString::fromLatin1(FDef.UpdateTrigger)))
        ExecSQL(QStringLiteral("CREATE TRIGGER %1 FOR %2\rACTIVE BEFORE UPDATE\ras BEGIN\r"
                               "  execute procedure ClientInfoChanged(New.CLIENT_ID);\rEND;")
                    .arg(QString::fromLatin1(FDef.UpdateTrigger), table));
    ReConnect();
}

TUpgradeFactory ClientDataTableFactory(const TClientDataTableDef& aDef)
{
    return [&aDef](TDBAccess& aDB, bool aEncrypted) -> std::unique_ptr<TBaseZARQDBUpgrade> {
        return std::make_unique<TClientDataTableStep>(aDB, aEncrypted, aDef);
    };
}
