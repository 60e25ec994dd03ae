#pragma once

// A settings page that runs one typed SQL statement against the client
// database: a diagnostic tool, listed only for an administrator in debug mode.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TfrmSetupDatabaseConfig : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupDatabaseConfig(QWidget* aOwner = nullptr);

    static QString ClassName() { return QStringLiteral("TfrmSetupDatabaseConfig"); }
    static QString ClassCalculatorName() { return QStringLiteral("Config Database"); }
    static bool ClassSetupVisible();

    void LoadSettings() override {}
    void SaveSettings() override {}
    // Runs the memo's text; the error text on failure, empty on success.
    QString ExecSQL();

    QPlainTextEdit* memSQL;
    QCheckBox* chkAutoCommit;
    QPushButton* btnExecSQL;
};

// Whether the logged-in adviser holds administrator rights (set by the main
// window at every login).
void SetAdviserIsAdministrator(bool aValue);
bool AdviserIsAdministrator();

// Registers the settings pages of the application shell (once, at start-up).
void RegisterShellSetupForms();
