#include "calculators/pensionmax/PMaxData.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "model/tax/storage/DBInit.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <cmath>

bool TPMaxMasterRecord::HasPerson(TClientSpouse aCS) const
{
    if (!dmMasterAssigned())
        return false;
    const TFBDataSet& ds = dmMaster().GetCSDataset(aCS);
    return ds.Active() && !ds.IsEmpty();
}

QVariant TPMaxMasterRecord::Value(TClientSpouse aCS, const QString& aField) const
{
    if (!HasPerson(aCS))
        return {};
    const TFBField& f = dmMaster().GetCSDataset(aCS).FieldByName(aField);
    return f.IsNull() ? QVariant() : f.AsVariant();
}

void TPMaxMasterRecord::SetValue(TClientSpouse aCS, const QString& aField, const QVariant& aValue)
{
    if (!HasPerson(aCS))
        return;
    TFBDataSet& ds = dmMaster().GetCSDataset(aCS);
    const QVariant old = Value(aCS, aField);
    if (old.isNull() == aValue.isNull() && old.toString() == aValue.toString())
        return;
    if (ds.State() != TDataSetState::dsEdit && ds.State() != TDataSetState::dsInsert)
        ds.Edit();
    ds.FieldByName(aField).SetValue(TFBValue::FromVariant(aValue));
}

QList<TPlanChoiceItem> TPMaxMasterRecord::DBPlans() const
{
    if (!dmMasterAssigned())
        return {};
    return dmMaster().FilledPlanChoiceLists().rptitmDBPlansWithFed();
}

QVariant TPMaxMemoryRecord::Value(TClientSpouse aCS, const QString& aField) const
{
    return HasPerson(aCS) ? Fields[aCS == csSpouse ? 1 : 0].value(aField.toUpper()) : QVariant();
}

void TPMaxMemoryRecord::SetValue(TClientSpouse aCS, const QString& aField, const QVariant& aValue)
{
    if (HasPerson(aCS))
        Fields[aCS == csSpouse ? 1 : 0].insert(aField.toUpper(), aValue);
}

void TdmPMaxData::LoadData(int aClientID)
{
    FClientID = aClientID;
    FPensionID = 0;
    FInflation = FStoredInflation = 0;
    FStoredSettings.clear();
    FStored.Forget();
    auto read = [this] {
        auto tx = FDB.CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select PENSION_ID, INFLATION, SETTINGS from PENSIONINFO where CLIENT_ID = :CID"));
        q.ParamByName(QStringLiteral("CID")).SetInteger(FClientID);
        q.Open();
        const bool found = !q.Eof();
        if (found) {
            FPensionID = q.FieldByName(QStringLiteral("PENSION_ID")).AsInteger();
            FInflation = FStoredInflation = q.FieldByName(QStringLiteral("INFLATION")).AsDouble();
            const TFBValue s = q.FieldByName(QStringLiteral("SETTINGS"));
            FStoredSettings = s.IsNull() ? QString() : s.AsString();
            FStored.Take(FPensionID, {q.FieldByName(QStringLiteral("INFLATION")), s});
        }
        q.Close();
        tx->Commit();
        return found;
    };
    if (!read()) {
        auto tx = FDB.CreateTransaction(false);
        std::unique_ptr<TFBDataSet> ds =
            FDB.CreateDataset(tx.get(), QStringLiteral("PensionInfo"), QStringLiteral("Client_ID = :ClientID"));
        ds->ParamByName(QStringLiteral("ClientID")).SetInteger(FClientID);
        ds->Open();
        ds->Append();
        TPensionInfoInit::Initialize(*ds);
        ds->FieldByName(QStringLiteral("PENSION_ID"))
            .SetAsInteger(static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_PENSION_ID"), 1)));
        ds->FieldByName(QStringLiteral("CLIENT_ID")).SetAsInteger(FClientID);
        ds->Post();
        ds->Close();
        tx->Commit();
        read();
    }
    FSettings.SetStrings(FStoredSettings.isEmpty() ? QStringList() : FStoredSettings.split(QLatin1Char('\n')));
}

QString TdmPMaxData::SettingsText() const
{
    QStringList lines;
    FSettings.GetStrings(lines);
    return lines.join(QLatin1Char('\n'));
}

void TdmPMaxData::SetInflation(double aValue) { FInflation = aValue; }

bool TdmPMaxData::DataChanged() const
{
    return FPensionID > 0 && (std::abs(FInflation - FStoredInflation) > 1e-9 || SettingsText() != FStoredSettings);
}

bool TdmPMaxData::SaveData()
{
    if (!DataChanged())
        return false;
    const QString text = SettingsText();
    auto tx = FDB.CreateTransaction(false);
    FStored.Check(*tx, FPensionID);
    TFBStatement upd(*tx, QStringLiteral("update PENSIONINFO set INFLATION = :INF, SETTINGS = :SET where PENSION_ID = :PID"));
    upd.ParamByName(QStringLiteral("INF")).SetDouble(FInflation);
    upd.ParamByName(QStringLiteral("SET")).SetString(text);
    upd.ParamByName(QStringLiteral("PID")).SetInteger(FPensionID);
    upd.Execute();
    // What this save wrote is what the next one checks.
    TFBRowGuard written = FStored;
    written.Reread(*tx, FPensionID, {QStringLiteral("INFLATION"), QStringLiteral("SETTINGS")});
    tx->Commit();
    FStored = written;
    FStoredInflation = FInflation;
    FStoredSettings = text;
    return true;
}
