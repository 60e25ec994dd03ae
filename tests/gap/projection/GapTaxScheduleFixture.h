#pragma once

// The Gap window tests with the federal schedule lookup the program installs
// at start-up: the adviser's own schedules, as stored in the client database
// (the federal couple's three brackets among them), so the tax-wise pass
// projects with its brackets.

#include "../windows/GapWindowFixture.h"

#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/storage/RetireTaxTablesDM.h"

class GapTaxScheduleTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        TRetireTaxTablesDM(DB()).Load(FedTables, StateTables);
        SetRetireCustomTaxModels([this](TTaxTableType aType) -> const TCustomTaxTableModels* {
            return aType == tttState ? &StateTables : &FedTables;
        });
    }
    void TearDown() override
    {
        SetRetireCustomTaxModels({});
        GapWindowTest::TearDown();
    }

    TCustomTaxTableModels FedTables;
    TCustomTaxTableModels StateTables;
};
