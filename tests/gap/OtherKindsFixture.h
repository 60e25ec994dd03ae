#pragma once

// A stored married client ("Pat" and "Sam Rowe") with a pension row, an
// analysis over it, and the editor pages of the other account kinds made
// the way the Other Accounts page makes them.

#include "../database/lists/FreshClientDB.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "gap/accounts/RetireCFEBase.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <memory>

class OtherKindsTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        RegisterIncomeNeedModels();
        Client = AddClient("Rowe", "Pat", "Sam");
        TdmFedPenData first(DB(), true);
        first.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        first.SaveClient();
        Data = std::make_unique<TdmFedPenData>(DB(), true);
        Data->LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        SetValidationMessageHandler([this](QWidget*, const QString& aText) { Warnings << aText; });
    }
    void TearDown() override
    {
        SetValidationMessageHandler({});
        Data.reset();
        FreshClientDBTest::TearDown();
    }
    std::unique_ptr<TRetireCalcs> NewCalcs(bool aMarried, bool aAdvanced = true) const
    {
        auto calcs = std::make_unique<TRetireCalcs>(aAdvanced);
        calcs->SetHasSpouse(aMarried);
        return calcs;
    }
    // A page as the Other Accounts page has it: created, settled, updating.
    template <class TPage>
    std::unique_ptr<TPage> MakePage(TRetireCalcs& aCalcs, TAccountEditorMode aMode = aemAdvanced)
    {
        auto page = std::make_unique<TPage>(nullptr, aCalcs, Data.get(), aMode);
        Settle();
        page->SetAllowUpdating(true);
        return page;
    }
    static void Settle() { QApplication::processEvents(); }
    // Typing into an editor and leaving it.
    static void Leave(TZARQNumberEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        aEdit->Validate();
    }
    static void Leave(TZARQDateEdit* aEdit, const QDate& aDate)
    {
        aEdit->setText(aDate.toString(Qt::ISODate));
        aEdit->Validate();
    }

    int Client = 0;
    std::unique_ptr<TdmFedPenData> Data;
    QStringList Warnings;
};
