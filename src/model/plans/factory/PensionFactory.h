#pragma once

// Turns a plan definition text (an INI text of named sections) into a plan
// object: a defined-benefit plan, a defined-contribution plan or a bare plan.
// Texts of other plans that a text redirects to come through the loader.

#include "model/plans/library/DataTemplates.h"

#include <QString>

#include <functional>
#include <memory>

class TMemIniFile;
class TPensionPlan;
class TDBPlan;
class TDCPlan;
class TCustomCalcLookupTables;

// Fills the INI object with the definition text of another plan.
using TPensionLoader = std::function<void(int aPlanID, TMemIniFile& aIF)>;

class TPensionFactory
{
public:
    TPensionFactory();
    ~TPensionFactory();

    void SetPensionLoader(TPensionLoader aFunc) { FPensionLoader = std::move(aFunc); }
    TDataTemplates& Templates() { return FTemplates; }
    qint64 PensionLoadTics() const { return FPensionLoadTics; }

    // Raises ERetirePlanException (or the script and conversion errors of the
    // text) when the text cannot be used; no partly built plan is returned.
    std::unique_ptr<TPensionPlan> CreatePension(int aPlanId, TMemIniFile& aIF);
    std::unique_ptr<TPensionPlan> CreatePension(int aPlanId);

    static void LoadLookupTables(const TMemIniFile& aIF, const QString& aSection, TCustomCalcLookupTables& aTables);

private:
    void LoadPlanText(int aPlanID, TMemIniFile& aIF) const;
    void LoadIdentification(TPensionPlan& aPlan, const TMemIniFile& aIF) const;
    void LoadDCPlan(TDCPlan& aPlan, const TMemIniFile& aIF);
    void LoadCustomCalcs(TPensionPlan& aPlan, const TMemIniFile& aIF);
    void LoadDBPlan(TDBPlan& aPlan, const TMemIniFile& aIF);

    qint64 FPensionLoadTics = 0;
    TPensionLoader FPensionLoader;
    TDataTemplates FTemplates;
};
