#include "foundation/settings/SetupDBAnalysisClass.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {
const QString DBAnalysisSection = QStringLiteral("DBAnalysisConfig");
} // namespace

void TDBAnalysisSetup::LoadSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::LoadSettings(aINIFile);
    const int rowData = aINIFile.ReadInteger(DBAnalysisSection, QStringLiteral("RowData"), 0);
    RowData = rowData >= pagdAvgMonthly && rowData <= pagdMonthly ? static_cast<TDBPlanAnalysisRowData>(rowData)
                                                                  : pagdAvgMonthly;
    const int columns = aINIFile.ReadInteger(DBAnalysisSection, QStringLiteral("ColumnsVisible"), 0);
    ColumnsVisible = columns >= pacvAll && columns <= pacvWithDist ? static_cast<TDBPlanAnalysisColumnVisible>(columns)
                                                                   : pacvAll;
    NumYears = std::clamp(aINIFile.ReadInteger(DBAnalysisSection, QStringLiteral("NumYears"), 20), MinYears, MaxYears);
    UseCustomRORs = aINIFile.ReadBool(DBAnalysisSection, QStringLiteral("UseCustomRORs"), false);
    RORCount = aINIFile.ReadInteger(DBAnalysisSection, QStringLiteral("RORCount"), 3);
    InitROR = aINIFile.ReadFloat(DBAnalysisSection, QStringLiteral("InitROR"), 4);
    RORInc = aINIFile.ReadFloat(DBAnalysisSection, QStringLiteral("RORInc"), 2);
    IncludeSurvivorBenefitGrid = aINIFile.ReadBool(DBAnalysisSection, QStringLiteral("IncludeSurvivorBenefitGrid"), true);
}

void TDBAnalysisSetup::SaveSettings(TMemIniFile& aINIFile)
{
    TBaseConfig::SaveSettings(aINIFile);
    aINIFile.WriteInteger(DBAnalysisSection, QStringLiteral("RowData"), RowData);
    aINIFile.WriteInteger(DBAnalysisSection, QStringLiteral("ColumnsVisible"), ColumnsVisible);
    aINIFile.WriteInteger(DBAnalysisSection, QStringLiteral("NumYears"), NumYears);
    aINIFile.WriteBool(DBAnalysisSection, QStringLiteral("UseCustomRORs"), UseCustomRORs);
    aINIFile.WriteInteger(DBAnalysisSection, QStringLiteral("RORCount"), RORCount);
    aINIFile.WriteFloat(DBAnalysisSection, QStringLiteral("InitROR"), InitROR);
    aINIFile.WriteFloat(DBAnalysisSection, QStringLiteral("RORInc"), RORInc);
    aINIFile.WriteBool(DBAnalysisSection, QStringLiteral("IncludeSurvivorBenefitGrid"), IncludeSurvivorBenefitGrid);
}

void TDBAnalysisSetup::GetRORs(std::vector<double>& aList) const
{
    const std::size_t start = aList.size();
    if (UseCustomRORs) {
        // A stored count above the row's slots is cut to them.
        const int count = std::min(RORCount, MaxRates);
        double v = InitROR;
        for (int added = 0; added < count && v <= MaxCustomROR; ++added) {
            aList.push_back(v);
            v += RORInc;
        }
    }
    if (aList.size() == start)
        aList.insert(aList.end(), {4.0, 6.0, 8.0});
}

QString TDBAnalysisSetup::RORText() const
{
    std::vector<double> rates;
    GetRORs(rates);
    QStringList texts;
    for (double r : rates)
        texts << TrimmedPercent(r, 4);
    if (texts.size() <= 1)
        return texts.value(0);
    if (texts.size() == 2)
        return texts.at(0) + QStringLiteral(" or ") + texts.at(1);
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(", or ") + last;
}
