#include "calculators/lifeins/LifeInsNeedDM.h"

#include "calculators/common/CalcBlobRow.h"

namespace {
constexpr TCalcBlobTable LifeInsNeedTable{"LifeInsNeedInfo", "LifeInsNeed_Id", "GEN_LIFEINSNEED_ID"};
}

TLifeInsNeedDM::TLifeInsNeedDM(TDBAccess& aDB) : FRow(aDB, LifeInsNeedTable) {}

QString TLifeInsNeedDM::LoadData(int aClientID) { return FRow.Load(aClientID); }

void TLifeInsNeedDM::SaveData(int aClientID, const QString& aText) { FRow.Replace(aClientID, aText); }
