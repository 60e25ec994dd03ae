#include "calculators/lifeins/LifeInsNeedDM.h"

#include "calculators/common/CalcBlobRow.h"

namespace {
constexpr TCalcBlobTable LifeInsNeedTable{"LifeInsNeedInfo", "LifeInsNeed_Id", "GEN_LIFEINSNEED_ID"};
}

QString TLifeInsNeedDM::LoadData(int aClientID) { return LoadCalcBlob(FDB, LifeInsNeedTable, aClientID); }

void TLifeInsNeedDM::SaveData(int aClientID, const QString& aText)
{
    SaveCalcBlob(FDB, LifeInsNeedTable, aClientID, aText);
}
