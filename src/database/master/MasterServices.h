#pragma once

#include <QList>
#include <QString>
#include <functional>

class TFBDataSet;
struct TPlanChoiceAbstract;

// What the client master data module asks of the layers above it (the plan
// library, the engine's record initializers, the tax tables).
// Those layers install their answers at start-up; until then each service
// gives the neutral answer noted beside it, so the module works on its own.
struct TMasterServices
{
    // Default values of a new PersonInfo row, written into the inserted row
    // without posting. Unset: the row keeps the schema's defaults.
    std::function<void(TFBDataSet& aDataSet)> InitializePerson;
    // The current id of a library plan id. Unset: the id itself.
    std::function<int(int aPlanID)> PensionPlanMappingId;
    // Whether the library holds the plan, with the plan filter on. Unset: no.
    std::function<bool(int aPlanID)> PensionPlanIdExists;
    // The library's name of a plan. Unset: empty.
    std::function<QString(int aPlanID)> PensionPlanName;
    // Remaining life expectancy in years at an age, from the neutral table.
    // Unset: 0.
    std::function<double(double aAge)> NeutralLifeExpectancy;
    // The library plans of the United States that the plan settings show
    // (show all, the state ids, the plan ids). Unset: none.
    std::function<QList<TPlanChoiceAbstract>(bool aShowAll, const QList<int>& aStateIDs, const QList<int>& aPlanIDs)>
        GetPensionPlans;
    // Turns the markup of a prepared report text (bold, underline, the
    // default font tag) into rich text. Unset: the text keeps its markup.
    std::function<QString(const QString& aText)> PrepareRichText;
    // Empties the process-wide report variables before a print.
    std::function<void()> ClearReportVariables;
};

// The process-wide services, installed at start-up.
TMasterServices& MasterServices();
