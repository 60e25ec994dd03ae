#pragma once

// Shared set-up of the plan window tests: a fresh settings registry per test,
// messages collected instead of shown.

#include "foundation/settings/BaseConfig.h"
#include "ui/framework/Editors.h"
#include "ui/plans/CustomPromptBaseForm.h"

#include <QStringList>
#include <gtest/gtest.h>

class PlanWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearMemoryConfigRegistry();
        SetValidationMessageHandler([this](QWidget*, const QString& aText) { Messages << aText; });
        TfrmCustomPromptBaseForm::SetMessageHandler([this](const QString& aText) { Messages << aText; });
    }
    void TearDown() override
    {
        SetValidationMessageHandler({});
        TfrmCustomPromptBaseForm::SetMessageHandler({});
        FreeConfig();
        ClearMemoryConfigRegistry();
    }
    QStringList Messages;
};
