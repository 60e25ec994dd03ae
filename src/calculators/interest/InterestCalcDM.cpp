#include "calculators/interest/InterestCalcDM.h"

#include "calculators/interest/IntCalcClass.h"
#include "database/access/DBAccess.h"
#include "database/access/FieldSetters.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"

namespace {

bool IsNumeric(TFieldType aType)
{
    switch (aType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: return true;
    default: return false;
    }
}

} // namespace

TdmInterestCalc::TdmInterestCalc(TDBAccess& aDB) : FDB(aDB)
{
    // Program text only: the client goes in as a parameter.
    FData = FDB.CreateDataset(nullptr, QStringLiteral("InterestCalcInfo"), QStringLiteral("Client_Id = :Client_Id"));
    FData->OnNewRecord = [this](TFBDataSet& aDataSet) { NewRecord(aDataSet); };
}

TdmInterestCalc::~TdmInterestCalc() = default;

void TdmInterestCalc::NewRecord(TFBDataSet& aDataSet)
{
    aDataSet.FieldByName(QStringLiteral("InterestCalc_Id"))
        .SetAsInteger(FDB.GeneratorValue(QStringLiteral("GEN_INTERESTCALC_ID"), 1));
    aDataSet.FieldByName(QStringLiteral("Client_Id")).SetAsInteger(FClientID);
    for (const char* name : {"TypeOfFund_Id", "DepositsOccur_Id", "DepositType_Id", "DepositTypeDist_ID",
                             "DepositsOccurDist_ID", "DistCalcField_ID"})
        aDataSet.FieldByName(QLatin1String(name)).SetAsInteger(0);
    aDataSet.FieldByName(QStringLiteral("Calculation_ID")).SetAsInteger(cifFutureValue);
}

void TdmInterestCalc::LoadClient(int aClientID)
{
    if (aClientID != FClientID || !FData->Active()) {
        FClientID = aClientID;
        if (FData->Active())
            FData->Close();
        FData->ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        FData->Open();
    }
    if (FData->IsEmpty()) {
        FData->Append();
        FData->Post();
    }
    for (int i = 0; i < FData->FieldCount(); ++i) {
        TFBField& f = FData->Field(i);
        if (f.IsNull() && !f.ReadOnly() && f.FieldKind() == TFieldKind::fkData && IsNumeric(f.DataType()))
            SetFieldInteger(f, 0);
    }
    RepairStoredCodes();
}

void TdmInterestCalc::RepairStoredCodes()
{
    // A calculation type outside the four would leave the window and its
    // reports without a title: it becomes an accumulation.
    TFBField& type = Field(QStringLiteral("TypeOfFund_Id"));
    if (type.AsInteger() < 0 || type.AsInteger() > 3)
        SetFieldInteger(type, 0);
    TFBField& calc = Field(QStringLiteral("Calculation_ID"));
    if (calc.AsInteger() < cifPresentValue || calc.AsInteger() > cifDepositInc)
        SetFieldInteger(calc, cifFutureValue);
}

TFBField& TdmInterestCalc::Field(const QString& aName) const { return FData->FieldByName(aName); }

double TdmInterestCalc::Float(const QString& aName) const { return Field(aName).AsFloat(); }

int TdmInterestCalc::Integer(const QString& aName) const
{
    const TFBField& f = Field(aName);
    return f.IsNull() ? 0 : f.AsInteger();
}

void TdmInterestCalc::SetFloat(const QString& aName, double aValue) { SetFieldFloat(Field(aName), aValue); }

void TdmInterestCalc::SetInteger(const QString& aName, int aValue) { SetFieldInteger(Field(aName), aValue); }

bool TdmInterestCalc::DataChanged() const
{
    return FData->Active() && (FData->State() == TDataSetState::dsEdit || FData->State() == TDataSetState::dsInsert);
}

void TdmInterestCalc::Save()
{
    if (DataChanged())
        FData->Post();
}
