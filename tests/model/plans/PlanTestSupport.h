#pragma once

#include "foundation/types/MemIniFile.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/plans/factory/PensionFactory.h"

#include <QStringList>

#include <map>
#include <memory>

// Builds plans from texts given inline; other plans' texts come from a map.
struct TTextPlans
{
    std::map<int, QString> Texts;

    static void Load(const QString& aText, TMemIniFile& aIF) { aIF.SetStrings(aText.split(QLatin1Char('\n'))); }

    std::unique_ptr<TPensionPlan> Build(int aID, const QString& aText)
    {
        TPensionFactory factory;
        factory.SetPensionLoader([this](int aPlan, TMemIniFile& aIF) {
            const auto it = Texts.find(aPlan);
            if (it != Texts.end())
                Load(it->second, aIF);
        });
        TMemIniFile ini;
        Load(aText, ini);
        return factory.CreatePension(aID, ini);
    }
};

template <class T>
T& As(const std::unique_ptr<TPensionPlan>& aPlan)
{
    return dynamic_cast<T&>(*aPlan);
}
