#pragma once
// The batch walks' start: the main window on a loaded client of a client
// database of its own (aDatabase, a path under the test folder), the batch
// window registered for the ribbon.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "batch/window/BatchProcessing.h"
#include "shell/MainForm.h"

#include <memory>

inline std::unique_ptr<TfrmMaster> StartBatchShell(const QString& aDatabase, QStringList& aErrors)
{
    ShellForgetLogin();
    RegisterBatchProcessingWindow();
    ShellClientDBWithAdministrator(aDatabase);
    return ShellStartOnLoadedClient(aErrors);
}
