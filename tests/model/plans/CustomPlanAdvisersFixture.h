#pragma once

// Custom plans on a fresh client database with three advisers: 1 and 2
// without rights, 3 an administrator. Agent is the adviser logged in.

#include "../../database/lists/FreshClientDB.h"

#include "model/plans/custom/CustomPensionPlans.h"

#include <memory>
#include <tuple>

class CustomPlanAdvisersTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [id, name, admin] : {std::tuple{1, "Owner", "F"}, {2, "Other", "F"}, {3, "Admin", "T"}})
            Run(QStringLiteral("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD, ADMINRIGHTS) values (:P1, :P2, 'x', :P3)"),
                {id, QString::fromLatin1(name), QString::fromLatin1(admin)});
        Store = std::make_unique<TdmCustomPensionPlans>(DB(), [this] { return Agent; });
    }

    int Agent = 1;
    std::unique_ptr<TdmCustomPensionPlans> Store;
};
