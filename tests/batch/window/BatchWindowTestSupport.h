#pragma once

// A batch window over a fresh client database, its questions and messages
// answered and recorded by the test.

#include "../support/BatchDBFixture.h"
#include "batch/window/BatchProcessing.h"
#include "foundation/settings/BatchSettings.h"

#include <QStringList>
#include <memory>

class BatchWindowTest : public BatchDBTest
{
protected:
    std::unique_ptr<TfrmChildBatchPaycheck> Open()
    {
        auto w = std::make_unique<TfrmChildBatchPaycheck>(nullptr, &DB(), &Config);
        Answer(*w);
        return w;
    }
    void Answer(TfrmChildBatchPaycheck& aWindow)
    {
        aWindow.Prompts.Ask = [this](const QString& aText, const QString&) {
            Asked << aText;
            return AnswerYes;
        };
        aWindow.Prompts.Error = [this](const QString& aText, const QString& aCaption) { Errors << aCaption + ": " + aText; };
        aWindow.Prompts.Information = [this](const QString& aText, const QString&) { Infos << aText; };
    }
    // Runs the queued count.
    static void Count(TfrmChildBatchPaycheck& aWindow) { aWindow.UpdateReportCount(); }

    TBPLayoutConfig Config;
    QStringList Asked;
    QStringList Errors;
    QStringList Infos;
    bool AnswerYes = true;
};
