#pragma once

#include "foundation/settings/SettingsRegistration.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// Window tests need one application object for the whole run; aProgram is
// the test program's name, which the application takes as its first argument.
class TUiTestEnvironment : public ::testing::Environment
{
public:
    explicit TUiTestEnvironment(const char* aProgram) : FName(aProgram) {}
    void SetUp() override
    {
        static int argc = 1;
        static char* argv[] = {FName.data(), nullptr};
        argv[0] = FName.data();
        FApp = std::make_unique<QApplication>(argc, argv);
        RegisterSettingsClasses();
    }
    void TearDown() override { FApp.reset(); }

private:
    std::string FName;
    std::unique_ptr<QApplication> FApp;
};
