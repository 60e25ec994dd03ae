#pragma once

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/employer/Employer.h"

#include <gtest/gtest.h>

// A fresh settings holder and an employer that counts its change notices.
class EmployerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSettingsClasses();
        FreeConfig();
        Employer = std::make_unique<TEmployer>();
        TNotifyEvent counter;
        counter.Call = [this](void*) { ++Changes; };
        Employer->SetOnChanged(counter);
    }
    void TearDown() override
    {
        Employer.reset();
        FreeConfig();
    }

    std::unique_ptr<TEmployer> Employer;
    int Changes = 0;
};
