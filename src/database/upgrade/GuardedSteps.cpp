#include "database/upgrade/GuardedSteps.h"

#include "platform/firebird/FBStatement.h"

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

void TGuardedStep::ExecEach(const char* aSQL)
{
    const QStringList statements = QString::fromLatin1(aSQL).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& s : statements)
        ExecSQL(s);
}

bool TGuardedStep::DropExisting(const QString& aTable, std::initializer_list<const char*> aColumns)
{
    QStringList drops;
    for (const char* c : aColumns)
        if (FieldExists(aTable, QString::fromLatin1(c)))
            drops << QStringLiteral("drop ") + QString::fromLatin1(c);
    if (drops.isEmpty())
        return false;
    ExecSQL(QStringLiteral("Alter table %1 %2").arg(aTable, drops.join(QStringLiteral(", "))));
    return true;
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

bool TAddColumnsStep::RequiresUpdate()
{
    return !FieldExists(QString::fromLatin1(FDef.Table), QString::fromLatin1(FDef.TestColumn));
}

void TAddColumnsStep::UpdateDB(const TDBUpdateStatusMsg&)
{
    ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2").arg(QString::fromLatin1(FDef.Table), QString::fromLatin1(FDef.Columns)));
    ReConnect();
    ExecEach(FDef.SetSQL);
}

bool TColumnGroupsStep::AnyMissing(std::initializer_list<TColumnGroup> aGroups)
{
    for (const TColumnGroup& g : aGroups)
        if (!FieldExists(QString::fromLatin1(g.Table), QString::fromLatin1(g.TestColumn)))
            return true;
    return false;
}

bool TColumnGroupsStep::AddMissing(std::initializer_list<TColumnGroup> aGroups)
{
    bool added = false;
    for (const TColumnGroup& g : aGroups) {
        if (FieldExists(QString::fromLatin1(g.Table), QString::fromLatin1(g.TestColumn)))
            continue;
        ExecSQL(QStringLiteral("ALTER TABLE %1 ADD %2").arg(QString::fromLatin1(g.Table), QString::fromLatin1(g.Columns)));
        ReConnect();
        ExecEach(g.SetSQL);
        added = true;
    }
    return added;
}
