#include "clients/transfer/ClientExport.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBMetadata.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <set>

using namespace TransferFormat;

namespace {

// Firebird takes at most 1,500 items in one IN list.
constexpr int InListChunk = 1000;

const QString GuidColumn = QStringLiteral("GUID");

QString Upper(const QString& aText)
{
    return aText.trimmed().toUpper();
}

// A plain identifier of our own action lists: splice-safe.
QString Identifier(const QString& aName)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!re.match(aName).hasMatch())
        throw EDatabaseError(QStringLiteral("\"%1\" is not a table or column name.").arg(aName));
    return aName.toUpper();
}

int TypeCodeOf(const TFBColumn& aColumn, const TFBValue& aValue)
{
    if (aValue.GetKind() == TFBValue::Kind::Bytes)
        return ftBytes;
    switch (aColumn.DataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return ftInt32;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return ftDouble;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return ftDateTime;
    default:
        return ftText;
    }
}

QVariant StreamValue(int aCode, const TFBValue& aValue)
{
    switch (aCode) {
    case ftInt32:
        return QVariant(qlonglong(aValue.AsInt64()));
    case ftDouble:
        return aValue.AsDouble();
    case ftDateTime:
        return double(aValue.AsDateTime());
    case ftBytes:
        return aValue.AsBytes();
    default:
        return aValue.AsString();
    }
}

void SetParam(TFBParam& aParam, const TTableField& aField)
{
    if (aField.IsNull || !aField.Value.isValid()) {
        aParam.SetNull();
        return;
    }
    switch (aField.FieldType) {
    case ftInt16:
    case ftInt32:
        aParam.SetInteger(aField.Value.toLongLong());
        break;
    case ftDouble:
        aParam.SetDouble(aField.Value.toDouble());
        break;
    case ftDateTime:
        aParam.SetDateTime(aField.Value.toDouble());
        break;
    case ftBytes:
        aParam.SetBytes(aField.Value.toByteArray());
        break;
    default:
        aParam.SetString(aField.Value.toString());
        break;
    }
}

// Runs aWork once per slice of aValues, with ":k0, :k1, ..." in aSql's place of %1.
template <typename F>
void ForEachSlice(const std::vector<int>& aValues, F&& aWork)
{
    for (size_t from = 0; from < aValues.size(); from += InListChunk) {
        const size_t to = std::min(aValues.size(), from + InListChunk);
        QStringList names;
        for (size_t i = from; i < to; ++i)
            names << QStringLiteral(":k%1").arg(i - from);
        aWork(names.join(u','), from, to);
    }
}

QStringList TableColumns(TDBAccess& aDB, TFBTransaction& aTx, const QString& aTable)
{
    return TFBMetadata(aDB.IBConn(), &aTx).TableFields(aTable);
}

bool HasColumn(const QStringList& aColumns, const QString& aColumn)
{
    return aColumns.contains(aColumn, Qt::CaseInsensitive);
}

// Characters a text column holds; 0 when the catalogue does not say.
int ColumnLength(TFBTransaction& aTx, const QString& aTable, const QString& aColumn)
{
    TFBStatement q(aTx, QStringLiteral("select coalesce(f.RDB$CHARACTER_LENGTH, 0) from RDB$RELATION_FIELDS r "
                                       "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                       "where r.RDB$RELATION_NAME = :t and r.RDB$FIELD_NAME = :c"));
    q.ParamByName(QStringLiteral("t")).SetString(aTable);
    q.ParamByName(QStringLiteral("c")).SetString(aColumn);
    q.Open();
    return q.Eof() ? 0 : int(q.Field(0).AsInteger());
}

// Names a unique column holds and the next number tried after each name: read
// once per import, so each new row costs no query of its own.
class TUniqueNames
{
public:
    TUniqueNames(TFBTransaction& aTx, const QString& aTable, const QString& aColumn)
        : FLength(ColumnLength(aTx, aTable, aColumn))
    {
        TFBStatement q(aTx, QStringLiteral("select %1 from %2 where %1 is not null").arg(aColumn, aTable));
        for (q.Open(); !q.Eof(); q.Next())
            FTaken.insert(Key(q.Field(0).AsString()));
    }

    // aName, or aName numbered 1, 2, ... until free; cut to what the column holds.
    QString Claim(const QString& aName)
    {
        const QString start = FLength > 0 ? aName.left(FLength) : aName;
        QString candidate = start;
        int& next = FNext[start];
        while (FTaken.contains(Key(candidate))) {
            const QString n = QString::number(++next);
            candidate = (FLength > 0 ? start.left(std::max<qsizetype>(0, FLength - n.size())) : start) + n;
        }
        FTaken.insert(Key(candidate));
        return candidate;
    }

private:
    // The database compares texts without their trailing blanks.
    static QString Key(QString aText)
    {
        while (aText.endsWith(u' '))
            aText.chop(1);
        return aText;
    }

    int FLength = 0;
    QSet<QString> FTaken;
    QHash<QString, int> FNext;
};

} // namespace

// ---------------------------------------------------------------- lists

namespace ClientTransferActions {

const QStringList& ExportActions()
{
    static const QStringList list = {
        "ClientInfo[Client_Id]>ClientInfo.Client_Id",
        "AnnuityCompInfo[Client_Id=ClientInfo.Client_Id]",
        "AssetAllocInfo[Client_Id=ClientInfo.Client_Id]",
        "CashInfusionInfo[Client_Id=ClientInfo.Client_Id]",
        "ClientNotes[Client_id=ClientInfo.Client_id]",
        "CollegeInfo[Client_id=ClientInfo.Client_id]",
        "IncomeChangeInfo[Client_Id=ClientInfo.Client_Id]",
        "InterestCalcInfo[Client_id=ClientInfo.Client_Id]",
        "KnownIncomeInfo[Client_Id=ClientInfo.Client_Id]",
        "AnnuityActInfo[Client_Id=ClientInfo.Client_Id]",
        "ActInfo[Client_Id=ClientInfo.Client_Id]",
        "LifeInsNeedInfo[Client_Id=ClientInfo.Client_Id]",
        "LoanActInfo[Client_id=ClientInfo.Client_Id]",
        "LoanInfo[Client_id=ClientInfo.Client_Id]",
        "MeaInfo[Client_Id=ClientInfo.Client_Id]",
        "NtierAnnuityInfo[Client_Id=Clientinfo.Client_Id]",
        "PayCheckFederalInfo[Client_Id=ClientInfo.Client_Id]",
        "PensionInfo[Client_id=ClientInfo.Client_Id]",
        "PensionMaxInfo[Client_Id=ClientInfo.Client_Id]",
        "productCompareinfo[Client_Id=ClientInfo.Client_Id]",
        "rateOfReturnInfo[CLient_Id=ClientInfo.Client_Id]",
        "*1*ReportArchive[Client_id=ClientInfo.Client_Id]",
        "*1*ReportLogInfo[Client_id=ClientInfo.Client_Id]",
        "RetiredistInfo[Client_Id=ClientInfo.CLient_Id]",
        "RetireIncomeInfo[Client_Id=ClientInfo.Client_Id]",
        "RmdInfo[Client_Id=ClientInfo.Client_Id]",
        "RollOverInfo[Client_Id=ClientInfo.Client_Id]",
        "RothConversionInfo[CLient_Id=ClientInfo.Client_Id]",
        "RothIraInfo[Client_Id=ClientInfo.Client_Id]",
        "savingsInfo[Client_Id=ClientInfo.Client_Id]",
        "Seventy2TInfo[Client_Id=ClientInfo.Client_Id]",
        "SocialSecurityInfo[Client_Id=ClientInfo.Client_Id]",
        "TaxDeferralInfo[Client_Id=Clientinfo.Client_Id]",
        "PersonInfo[Client_Id=ClientInfo.Client_Id]>PersonInfo.Person_Id>PersonInfo.PensionPlan_Id",
        "DBYosCostInfo[Person_Id=PersonInfo.Person_Id]",
        "EmploymentHistoryInfo[Person_Id=PersonInfo.Person_Id]",
        // The dependents of an election go with it: its key is collected for them.
        "FegliInfo[Person_Id=PersonInfo.Person_id]>FegliInfo.FEGLI_Id",
        "FEGLIDependentInfo[FEGLI_Id=FegliInfo.FEGLI_Id]",
        "TspAllocInfo[person_id=PersonInfo.Person_Id]",
        "tspCustomAllocInfo[person_Id=PersonInfo.Person_Id]",
        "*2*PaycheckInfo[person_id=PersonInfo.Person_id]>paycheckInfo.Paycheck_id>paycheckInfo.employer_Id",
        "*2*EmployerInfo[Employer_Id=PaycheckInfo.Employer_Id]",
        "*2*AltPaycheckInfo[Paycheck_Id=paycheckInfo.PayCheck_Id]",
        "*3*CustomPlanInfo[CustomPlan_Id=PersonInfo.PensionPlan_Id]",
    };
    return list;
}

const QStringList& ImportActions()
{
    static const QStringList list = {
        "ClientInfo+Agent_Id=Agent_Id+StatusType_Id=null>Clientinfo.Client_Id",
        "AnnuityCompInfo+Client_Id=ClientInfo.Client_Id",
        "AssetAllocInfo+Client_Id=ClientInfo.Client_Id",
        "CashInfusionInfo+Client_Id=ClientInfo.Client_Id",
        "ClientNotes+Client_id=ClientInfo.Client_id",
        "CollegeInfo+Client_id=ClientInfo.Client_id",
        "IncomeChangeInfo+Client_Id=ClientInfo.Client_Id",
        "InterestCalcInfo+Client_id=ClientInfo.Client_Id",
        "KnownIncomeInfo+Client_Id=ClientInfo.Client_Id",
        "AnnuityActInfo+Client_Id=ClientInfo.Client_Id",
        "ActInfo+Client_Id=ClientInfo.Client_Id",
        "LifeInsNeedInfo+Client_Id=ClientInfo.Client_Id",
        "LoanActInfo+Client_id=ClientInfo.Client_Id",
        "LoanInfo+Client_id=ClientInfo.Client_Id",
        "MeaInfo+Client_Id=ClientInfo.Client_Id",
        "NtierAnnuityInfo+Client_Id=Clientinfo.Client_Id",
        "PayCheckFederalInfo+Client_Id=ClientInfo.Client_Id",
        "PensionInfo+Client_id=ClientInfo.Client_Id",
        "PensionMaxInfo+Client_Id=ClientInfo.Client_Id",
        "productCompareinfo+Client_Id=ClientInfo.Client_Id",
        "rateOfReturnInfo+CLient_Id=ClientInfo.Client_Id",
        "ReportArchive+Client_id=ClientInfo.Client_Id",
        "ReportLogInfo+Client_id=ClientInfo.Client_Id",
        "RetiredistInfo+Client_Id=ClientInfo.CLient_Id",
        "RetireIncomeInfo+Client_Id=ClientInfo.Client_Id",
        "RmdInfo+Client_Id=ClientInfo.Client_Id",
        "RollOverInfo+Client_Id=ClientInfo.Client_Id",
        "RothConversionInfo+CLient_Id=ClientInfo.Client_Id",
        "RothIraInfo+Client_Id=ClientInfo.Client_Id",
        "savingsInfo+Client_Id=ClientInfo.Client_Id",
        "Seventy2TInfo+Client_Id=ClientInfo.Client_Id",
        "SocialSecurityInfo+Client_Id=ClientInfo.Client_Id",
        "TaxDeferralInfo+Client_Id=Clientinfo.Client_Id",
        "CustomPlanInfo>CustomPlanInfo.CustomPlan_Id",
        "PersonInfo+Client_Id=ClientInfo.Client_Id+PensionPlan_Id=CustomPlanInfo.CustomPlan_Id|PensionPlan_Id>PersonInfo.person_Id",
        "DBYosCostInfo+Person_Id=PersonInfo.Person_Id",
        "EmploymentHistoryInfo+Person_Id=PersonInfo.Person_Id",
        "FegliInfo+Person_Id=PersonInfo.Person_id>FegliInfo.FEGLI_Id",
        "FEGLIDependentInfo+FEGLI_Id=FegliInfo.FEGLI_Id",
        "TspAllocInfo+person_id=PersonInfo.Person_Id",
        "tspCustomAllocInfo+person_Id=PersonInfo.Person_Id",
        "EmployerInfo#Employer_Name>EmployerInfo.Employer_id",
        "PaycheckInfo+person_id=PersonInfo.Person_id+employer_id=EmployerInfo.Employer_Id>paycheckInfo.Paycheck_id",
        "AltPaycheckInfo+Paycheck_Id=paycheckInfo.PayCheck_Id",
    };
    return list;
}

const std::vector<TReplcaeFieldInfo>& ReplaceFields()
{
    static const std::vector<TReplcaeFieldInfo> list = {
        {"ClientInfo.FirstName", "First %d"},
        {"ClientInfo.LastName", "Last %d"},
        {"ClientInfo.SpouseName", "Spouse %d"},
        {"ClientInfo.Spouse_LastName", "Spouse Last %d"},
    };
    return list;
}

const QStringList& ExcludeFields()
{
    static const QStringList list = {"ClientInfo.SSN", "ClientInfo.Spouse_SSN", "ClientInfo.Address",
                                     "ClientInfo.City", "ClientInfo.State", "ClientInfo.Zip"};
    return list;
}

QString ActionTable(const QString& aAction)
{
    QString text = aAction;
    if (text.startsWith(u'*'))
        text = text.mid(text.indexOf(u'*', 1) + 1);
    static const QRegularExpression end(QStringLiteral("[\\[#+>]"));
    const qsizetype at = text.indexOf(end);
    return at < 0 ? text : text.left(at);
}

} // namespace ClientTransferActions

// ---------------------------------------------------------------- GUIDs

bool TGuidHandler::GetGuid(TDBAccess& aDB, const QString& aTablename, int aId, QString& aGuid)
{
    auto tx = aDB.CreateTransaction(false);
    const QString table = Identifier(aTablename);
    const QStringList columns = TableColumns(aDB, *tx, table);
    if (!HasColumn(columns, GuidColumn))
        return false;
    const QString key = Identifier(aDB.GetKeyField(table));
    TFBStatement q(*tx, QStringLiteral("select GUID from %1 where %2 = :id").arg(table, key));
    q.ParamByName(QStringLiteral("id")).SetInteger(aId);
    q.Open();
    if (q.Eof()) {
        tx->Rollback();
        return false;
    }
    aGuid = q.Field(0).AsString();
    q.Close();
    if (aGuid.isEmpty()) {
        aGuid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        TFBStatement u(*tx, QStringLiteral("update %1 set GUID = :g where %2 = :id").arg(table, key));
        u.ParamByName(QStringLiteral("g")).SetString(aGuid);
        u.ParamByName(QStringLiteral("id")).SetInteger(aId);
        u.Execute();
    }
    tx->Commit();
    return true;
}

int TGuidHandler::GetIdFromGuid(TDBAccess& aDB, TFBTransaction& aTx, const QString& aTablename, const QString& aGuid,
                                const QString& aWhere, int aWhereValue)
{
    const QString table = Identifier(aTablename);
    if (!HasColumn(TableColumns(aDB, aTx, table), GuidColumn))
        return 0;
    return FindByGuid(aTx, table, Identifier(aDB.GetKeyField(table)), aGuid, aWhere, aWhereValue);
}

int TGuidHandler::FindByGuid(TFBTransaction& aTx, const QString& aTable, const QString& aKey, const QString& aGuid,
                             const QString& aWhere, int aWhereValue)
{
    QString sql = QStringLiteral("select first 1 %1 from %2 where GUID = :g").arg(Identifier(aKey), Identifier(aTable));
    if (!aWhere.isEmpty())
        sql += QStringLiteral(" and %1 = :w").arg(Identifier(aWhere));
    sql += QStringLiteral(" order by %1").arg(Identifier(aKey));
    TFBStatement q(aTx, sql);
    q.ParamByName(QStringLiteral("g")).SetString(aGuid);
    if (!aWhere.isEmpty())
        q.ParamByName(QStringLiteral("w")).SetInteger(aWhereValue);
    q.Open();
    return q.Eof() ? 0 : q.Field(0).AsInteger();
}

// ---------------------------------------------------------------- export

TExportHandler::TExportHandler(TDBAccess& aDB, QByteArray& aStream) : FDB(aDB), FStream(aStream) {}

void TExportHandler::SetValue(const QString& aName, int aValue)
{
    std::vector<int>& list = FValues[Upper(aName)];
    if (std::find(list.begin(), list.end(), aValue) == list.end())
        list.push_back(aValue);
}

void TExportHandler::Execute()
{
    FHasOptional.clear();
    FSkipped.clear();
    if (FWriteToStream)
        FWriter.WriteHeader();
    auto tx = FDB.CreateTransaction(true);
    for (const QString& action : FActions)
        ExportAction(*tx, action);
    tx->Commit();
    if (FWriteToStream) {
        FWriter.Finish();
        FStream = FWriter.Bytes();
    }
    Trace(QStringLiteral("dictionary"));
    for (const auto& [name, values] : FValues) {
        QStringList texts;
        for (int v : values)
            texts << QString::number(v);
        Trace(name + QStringLiteral(" -- ") + texts.join(u','));
    }
}

void TExportHandler::ExportAction(TFBTransaction& aTx, const QString& aAction)
{
    QString text = aAction;
    int group = 0;
    if (text.startsWith(u'*')) {
        const qsizetype end = text.indexOf(u'*', 1);
        group = text.mid(1, end - 1).toInt();
        text = text.mid(end + 1);
        if (std::find(FOptional.begin(), FOptional.end(), group) == FOptional.end())
            return;
    }
    const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']');
    const QString table = text.left(open);
    QString column = text.mid(open + 1, close - open - 1), source = column;
    if (const qsizetype eq = column.indexOf(u'='); eq >= 0) {
        source = column.mid(eq + 1);
        column = column.left(eq);
    }
    QStringList links = text.mid(close + 1).split(u'>', Qt::SkipEmptyParts);

    const auto found = FValues.find(Upper(source));
    if (found == FValues.end() || found->second.empty()) {
        Trace(QStringLiteral("Cannot find ") + source + QStringLiteral(" for ") + table);
        return;
    }
    const std::vector<int> keys = found->second;  // a link of this action may extend the list
    const QString sqlTable = Identifier(FDB.CheckedTable(table));
    const QString sqlColumn = Identifier(column);
    const QString keyField = FDB.GetKeyField(sqlTable);
    const QString sqlKey = Identifier(keyField);

    bool sectionOpen = false;
    int rowIndex = 0;
    QString traceLine;
    ForEachSlice(keys, [&](const QString& aList, size_t aFrom, size_t aTo) {
        TFBStatement q(aTx, QStringLiteral("select * from %1 where %2 in (%3) order by %4")
                                .arg(sqlTable, sqlColumn, aList, sqlKey));
        for (size_t i = aFrom; i < aTo; ++i)
            q.ParamByName(QStringLiteral("k%1").arg(i - aFrom)).SetInteger(keys[i]);
        for (q.Open(); !q.Eof(); q.Next(), ++rowIndex) {
            if (!sectionOpen) {
                sectionOpen = true;
                if (group)
                    FHasOptional.push_back(group);
                if (FWriteToStream)
                    FWriter.BeginSection(table);
            }
            for (const QString& link : links) {
                const QString linkColumn = link.mid(link.indexOf(u'.') + 1);
                const int at = q.FieldIndex(linkColumn);
                if (at >= 0 && !q.Field(at).IsNull())
                    SetValue(link, q.Field(at).AsInteger());
            }
            const int key = q.FieldByName(sqlKey).AsInteger();
            traceLine += QString::number(key) + QStringLiteral(", ");
            if (!FWriteToStream)
                continue;
            QByteArray row;
            try {
                row = BuildRow(table, keyField, q, key);
            } catch (const std::exception& e) {
                Trace(QStringLiteral("Exception writing record %1 of %2").arg(rowIndex).arg(table));
                FSkipped << QStringLiteral("%1 row %2: %3").arg(table).arg(key).arg(ExceptionMessage(e));
                continue;
            }
            FWriter.AddRow(row);
        }
    });
    CommitGuids();
    if (!sectionOpen)
        return;
    if (FWriteToStream)
        FWriter.EndSection();
    Trace(table + QStringLiteral(" ") + QString::number(rowIndex));
    if (!traceLine.isEmpty())
        Trace(QStringLiteral("     ") + traceLine);
}

// New GUIDs of one action go into one transaction of their own, committed
// when the action ends (or the export fails), so they stay stored either way.
QString TExportHandler::AssignGuid(const QString& aTable, const QString& aKeyField, int aKey)
{
    if (!FGuidTx)
        FGuidTx = FDB.CreateTransaction(false);
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    const QString table = Identifier(aTable);
    TFBStatement u(*FGuidTx, QStringLiteral("update %1 set GUID = :g where %2 = :id and GUID is null")
                                 .arg(table, Identifier(aKeyField)));
    u.ParamByName(QStringLiteral("g")).SetString(guid);
    u.ParamByName(QStringLiteral("id")).SetInteger(aKey);
    u.Execute();
    return guid;
}

void TExportHandler::CommitGuids()
{
    if (FGuidTx) {
        FGuidTx->Commit();
        FGuidTx.reset();
    }
}

TExportHandler::~TExportHandler()
{
    try {
        CommitGuids();
    } catch (...) {
    }
}

QByteArray TExportHandler::BuildRow(const QString& aTable, const QString& aKeyField, TFBStatement& aRow, int aKey)
{
    // A row that has its GUID already needs no transaction of its own.
    QString guid;
    const int guidAt = aRow.FieldIndex(GuidColumn);
    if (guidAt >= 0 && !aRow.Field(guidAt).IsNull() && !aRow.Field(guidAt).AsString().isEmpty())
        guid = aRow.Field(guidAt).AsString();
    else if (guidAt >= 0)
        guid = AssignGuid(aTable, aKeyField, aKey);
    if (!guid.isEmpty())
        Trace(guid);
    std::vector<TTableField> fields;
    fields.reserve(size_t(aRow.FieldCount()));
    for (int i = 0; i < aRow.FieldCount(); ++i) {
        const TFBColumn& column = aRow.Columns()[size_t(i)];
        const QString qualified = aTable + u'.' + column.Name;
        TFBValue value = aRow.Field(i);
        if (!guid.isEmpty() && column.Name.compare(GuidColumn, Qt::CaseInsensitive) == 0)
            value = TFBValue::FromString(guid);
        TTableField f;
        f.Name = column.Name;
        f.FieldType = TypeCodeOf(column, value);
        const auto replace = std::find_if(FReplaceFields.begin(), FReplaceFields.end(), [&](const TReplcaeFieldInfo& r) {
            return r.Field.compare(qualified, Qt::CaseInsensitive) == 0;
        });
        if (replace != FReplaceFields.end()) {
            f.IsNull = false;
            f.Value = QString(replace->Value).replace(QStringLiteral("%d"), QString::number(aKey));
        } else if (value.IsNull() || FExcludeFields.contains(qualified, Qt::CaseInsensitive)) {
            f.IsNull = true;
        } else {
            f.IsNull = false;
            f.Value = StreamValue(f.FieldType, value);
        }
        fields.push_back(std::move(f));
    }
    return TTransferWriter::BuildRow(guid, aKeyField, fields);
}

// ---------------------------------------------------------------- import

struct TImportHandler::Action
{
    QString Table;
    QString UniqueColumn;
    QMap<QString, QString> Map;  // upper-cased column -> Source (with any "|" part)
    QString ParentColumn;
    QStringList Keys;            // T.C
};

TImportHandler::TImportHandler(TDBAccess& aDB, const QByteArray& aStream) : FDB(aDB), FReader(aStream) {}

void TImportHandler::SetValue(const QString& aName, int aValue)
{
    FValues[Upper(aName)][0] = aValue;
}

int TImportHandler::MappedValue(const QString& aName, int aValue) const
{
    const auto it = FValues.find(Upper(aName));
    if (it == FValues.end())
        return 0;
    const int v = it->second.value(aValue, 0);
    if (v == 0 && it->second.contains(0))
        return it->second.value(0);
    return v;
}

QList<int> TImportHandler::GetIds(const QString& aName) const
{
    const auto it = FValues.find(Upper(aName));
    return it == FValues.end() ? QList<int>() : it->second.values();
}

int TImportHandler::GetId(const QString& aName) const
{
    const QList<int> ids = GetIds(aName);
    return ids.isEmpty() ? 0 : ids.first();
}

void TImportHandler::Execute()
{
    FError.clear();
    FMatchedClients.clear();
    FError = FReader.CheckHeader();
    if (!FError.isEmpty())
        return;
    FVersion = Version;

    // Parse our own lists; a section that none names is a foreign stream.
    std::vector<Action> actions;
    QStringList known;
    static const QRegularExpression item(QStringLiteral("([#+>])([^#+>]*)"));
    for (const QString& text : FActions) {
        Action a;
        a.Table = ClientTransferActions::ActionTable(text);
        auto it = item.globalMatch(text.mid(a.Table.size()));
        while (it.hasNext()) {
            const auto m = it.next();
            const QString kind = m.captured(1), body = m.captured(2);
            if (kind == u'#') {
                a.UniqueColumn = body;
            } else if (kind == u'+') {
                const qsizetype eq = body.indexOf(u'=');
                if (eq < 0)
                    continue;
                a.Map.insert(Upper(body.left(eq)), body.mid(eq + 1));
                if (a.ParentColumn.isEmpty() && !actions.empty())
                    a.ParentColumn = body.left(eq);
            } else {
                a.Keys << body;
            }
        }
        known << Upper(a.Table);
        actions.push_back(std::move(a));
    }
    FReader.ReadDirectory();
    for (const QString& name : FReader.SectionNames())
        if (!known.contains(name))
            throw ETransferStreamError(
                QStringLiteral("The client record holds the table %1, which is no part of a client record.").arg(name));

    auto tx = FDB.CreateTransaction(false);
    try {
        for (size_t j = 0; j < actions.size(); ++j)
            if (FReader.HasSection(actions[j].Table))
                ImportAction(*tx, actions[j], j == 0);
        if (FTrialRun)
            tx->Rollback();
        else
            tx->Commit();
    } catch (...) {
        tx->Rollback();
        throw;
    }
    Trace(QStringLiteral("dictionary"));
    for (const auto& [name, map] : FValues) {
        Trace(name + QStringLiteral(" ---- "));
        for (auto it = map.begin(); it != map.end(); ++it)
            Trace(QStringLiteral("%1 - %2").arg(it.key()).arg(it.value()));
    }
}

void TImportHandler::ImportAction(TFBTransaction& aTx, const Action& aAction, bool aFirst)
{
    int rows = 0;
    const QString streamName = FReader.OpenSection(aAction.Table, rows);
    Trace(streamName);
    // SQL names come from our action and the catalogue, never from the stream.
    const QString table = Identifier(FDB.CheckedTable(aAction.Table));
    const QStringList columns = TableColumns(FDB, aTx, table);
    const QString keyField = Identifier(FDB.GetKeyField(table));
    const bool hasGuid = HasColumn(columns, GuidColumn);
    const bool hasAgent = HasColumn(columns, QStringLiteral("AGENT_ID"));
    const QString generator = FDB.TableGenerator(table);
    const QString parent = aAction.ParentColumn.isEmpty() ? QString() : Identifier(aAction.ParentColumn);
    QStringList nonKey = columns;
    nonKey.removeIf([&](const QString& c) { return c.compare(keyField, Qt::CaseInsensitive) == 0; });
    const QString insertSql = TDBAccess::BuildInsert(table, columns.join(u','));
    const QString updateSql =
        TDBAccess::BuildUpdate(table, nonKey.join(u','), QStringLiteral("%1 = :%1").arg(keyField));
    // Rows under each parent that this import wrote; others under it are stale.
    std::map<int, std::vector<int>> written;
    const QString unique = aAction.UniqueColumn.isEmpty() ? QString() : Identifier(aAction.UniqueColumn);
    std::unique_ptr<TUniqueNames> uniqueNames;
    // What carries an adviser is the importing adviser's, whoever the file names.
    const int agent = MappedValue(QStringLiteral("Agent_Id"), 0);

    for (int k = 0; k < rows; ++k) {
        QString guid;
        TTableRecord record;
        FReader.ReadRow(guid, record);
        if (FImportAsNew)
            guid.clear();  // the row gets its own GUID at its next export
        if (!guid.isEmpty())
            Trace(guid);

        // The translated parent comes first: matches are made only under it,
        // so another adviser's rows are never taken over.
        int parentValue = 0;
        bool parentKnown = false;
        if (!parent.isEmpty()) {
            const QVariant v = record.GetValue(parent);
            if (v.isValid()) {
                parentValue = MappedValue(aAction.Map.value(parent), v.toInt());
                parentKnown = true;
            }
        }
        int target = 0;
        if (!guid.isEmpty() && hasGuid) {
            if (hasAgent)
                target = TGuidHandler::FindByGuid(aTx, table, keyField, guid, QStringLiteral("AGENT_ID"), agent);
            else if (parentKnown)
                target = TGuidHandler::FindByGuid(aTx, table, keyField, guid, parent, parentValue);
            else if (parent.isEmpty())
                target = TGuidHandler::FindByGuid(aTx, table, keyField, guid);
        }
        if (target == 0 && !guid.isEmpty() && table == QStringLiteral("PERSONINFO") && parentKnown) {
            const QVariant type = record.GetValue(QStringLiteral("Person_Type_Id"));
            if (type.isValid()) {
                TFBStatement q(aTx, QStringLiteral("select first 1 %1 from PERSONINFO where CLIENT_ID = :c and "
                                                   "PERSON_TYPE_ID = :t order by %1")
                                        .arg(keyField));
                q.ParamByName(QStringLiteral("c")).SetInteger(parentValue);
                q.ParamByName(QStringLiteral("t")).SetInteger(type.toInt());
                q.Open();
                if (!q.Eof())
                    target = q.Field(0).AsInteger();
            }
        }
        const bool isNew = target == 0;
        if (aFirst && !isNew)
            FMatchedClients.append(target);
        if (isNew) {
            if (generator.isEmpty())
                throw EDatabaseError(QStringLiteral("%1 has no key generator.").arg(table));
            target = int(FDB.GeneratorValue(generator, 1));
        }
        TFBStatement st(aTx, isNew ? insertSql : updateSql);
        st.ParamByName(keyField).SetInteger(target);

        int oldKey = 0;
        for (const TTableField& field : record.Fields) {
            if (field.Name.compare(record.KeyField, Qt::CaseInsensitive) == 0) {
                oldKey = field.IsNull ? 0 : field.Value.toInt();
                continue;
            }
            if (field.Name.compare(keyField, Qt::CaseInsensitive) == 0)
                continue;  // never let a stream choose the key
            TTableField value = field;
            const QString upper = Upper(field.Name);
            if (aAction.Map.contains(upper)) {
                const QString source = aAction.Map.value(upper);
                if (source.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0) {
                    value.IsNull = true;
                } else if (!value.IsNull) {
                    const int old = value.Value.toInt();
                    int mapped = 0;
                    if (const qsizetype bar = source.indexOf(u'|'); bar >= 0) {
                        const auto it = FValues.find(Upper(source.left(bar)));
                        mapped = it != FValues.end() && it->second.contains(old) ? it->second.value(old) : old;
                    } else {
                        mapped = MappedValue(source, old);
                        if (mapped == 0)
                            throw ETransferStreamError(
                                QStringLiteral("%1.%2 = %3 in the client record points at a row it does not hold.")
                                    .arg(aAction.Table, field.Name)
                                    .arg(old));
                    }
                    Trace(QStringLiteral("%1=%2=>%3").arg(field.Name).arg(old).arg(mapped));
                    value.FieldType = ftInt32;
                    value.Value = mapped;
                }
            }
            if (TFBParam* p = st.FindParam(field.Name))
                SetParam(*p, value);
        }
        if (TFBParam* g = hasGuid ? st.FindParam(GuidColumn) : nullptr; g && !guid.isEmpty())
            g->SetString(guid);
        if (TFBParam* a = hasAgent ? st.FindParam(QStringLiteral("AGENT_ID")) : nullptr)
            a->SetInteger(agent);

        if (isNew && !aAction.UniqueColumn.isEmpty()) {
            TFBParam& p = st.ParamByName(unique);
            if (!p.IsNull()) {
                if (!uniqueNames)
                    uniqueNames = std::make_unique<TUniqueNames>(aTx, table, unique);
                p.SetString(uniqueNames->Claim(p.Value().AsString()));
            }
        }
        // A row without its old key would become every key's default translation.
        if (oldKey <= 0 && !aAction.Keys.isEmpty())
            throw ETransferStreamError(
                QStringLiteral("A row of %1 in the client record has no key %2.").arg(aAction.Table, record.KeyField));
        Trace(QStringLiteral(" id %1").arg(target));
        for (const QString& keyItem : aAction.Keys)
            FValues[Upper(keyItem)][oldKey] = target;
        st.Execute();
        if (!parent.isEmpty() && parentKnown)
            written[parentValue].push_back(target);
    }

    // Rows that cannot be matched (no GUID) are replaced: drop what is stored
    // under the same parents, but never a row this import just wrote.
    for (const auto& [parentValue, keys] : written) {
        bool replace = !hasGuid;
        if (hasGuid) {
            TFBStatement c(aTx, QStringLiteral("select count(*) from %1 where %2 = :p and GUID is null").arg(table, parent));
            c.ParamByName(QStringLiteral("p")).SetInteger(parentValue);
            c.Open();
            replace = c.Field(0).AsInteger() > 0;
        }
        if (!replace)
            continue;
        std::set<int> keep(keys.begin(), keys.end());
        TFBStatement q(aTx, QStringLiteral("select %1 from %2 where %3 = :p").arg(keyField, table, parent));
        q.ParamByName(QStringLiteral("p")).SetInteger(parentValue);
        std::vector<int> stale;
        for (q.Open(); !q.Eof(); q.Next())
            if (!keep.count(q.Field(0).AsInteger()))
                stale.push_back(q.Field(0).AsInteger());
        q.Close();
        for (int key : stale) {
            TFBStatement d(aTx, QStringLiteral("delete from %1 where %2 = :k").arg(table, keyField));
            d.ParamByName(QStringLiteral("k")).SetInteger(key);
            d.Execute();
        }
    }
}

// ---------------------------------------------------------------- facade

TClientExport::TClientExport(TDBAccess& aDB) : FDB(aDB) {}

TClientExport::TClientExport() : FDB(DBAccess()) {}

void TClientExport::ClientOptions(int aClientId, TExportOptions& aOptions)
{
    ClientOptions(QList<int>{aClientId}, aOptions);
}

void TClientExport::ClientOptions(const QList<int>& aClientIds, TExportOptions& aOptions)
{
    QByteArray unused;
    TExportHandler h(FDB, unused);
    for (int id : aClientIds)
        h.SetValue(QStringLiteral("Client_Id"), id);
    h.SetActions(ClientTransferActions::ExportActions());
    h.ClearOptional();
    h.AddOptional(1);
    h.AddOptional(2);
    h.AddOptional(3);
    h.SetWriteToStream(false);
    h.Execute();
    auto has = [&](int g) { return std::find(h.HasOptional().begin(), h.HasOptional().end(), g) != h.HasOptional().end(); };
    aOptions.ReportArchive = has(1);
    aOptions.Employer = has(2);
    aOptions.CustomPlan = has(3);
    aOptions.ExcludeClientInfo = false;
}

void TClientExport::ExportClient(int aClientId, const TExportOptions& aOptions, QByteArray& aStream)
{
    ExportClient(QList<int>{aClientId}, aOptions, aStream);
}

void TClientExport::ExportClient(const QList<int>& aClientIds, const TExportOptions& aOptions, QByteArray& aStream)
{
    TExportHandler h(FDB, aStream);
    for (int id : aClientIds)
        h.SetValue(QStringLiteral("Client_Id"), id);
    h.SetActions(ClientTransferActions::ExportActions());
    h.ClearOptional();
    if (aOptions.ReportArchive)
        h.AddOptional(1);
    if (aOptions.Employer)
        h.AddOptional(2);
    if (aOptions.CustomPlan)
        h.AddOptional(3);
    if (aOptions.ExcludeClientInfo) {
        h.SetReplaceFields(ClientTransferActions::ReplaceFields());
        h.SetExcludeFields(ClientTransferActions::ExcludeFields());
    }
    h.SetWriteToStream(true);
    h.Execute();
    if (!h.SkippedRows().isEmpty()) {
        aStream.clear();
        throw ETransferStreamError(QStringLiteral("The client record is incomplete; these rows could not be written:\n")
                                   + h.SkippedRows().join(u'\n'));
    }
}

namespace {

// The client import for the adviser, as far as the handler's own switches.
void PrepareClientImport(TImportHandler& aHandler, int aAgentId)
{
    aHandler.SetActions(ClientTransferActions::ImportActions());
    aHandler.SetValue(QStringLiteral("Agent_Id"), aAgentId);
}

} // namespace

QList<int> TClientExport::ImportClient(int aAgentId, const QByteArray& aStream, QString* aError, bool aAsNew)
{
    if (aStream.isEmpty())
        return {};
    TImportHandler h(FDB, aStream);
    h.SetImportAsNew(aAsNew);
    PrepareClientImport(h, aAgentId);
    h.Execute();
    if (aError)
        *aError = h.Error();
    if (!h.Error().isEmpty())
        return {};
    return h.GetIds(QStringLiteral("ClientInfo.Client_Id"));
}

QList<int> TClientExport::StoredClientsOf(int aAgentId, const QByteArray& aStream)
{
    if (aStream.isEmpty())
        return {};
    TImportHandler h(FDB, aStream);
    h.SetTrialRun(true);
    PrepareClientImport(h, aAgentId);
    h.Execute();
    return h.MatchedClients();
}
