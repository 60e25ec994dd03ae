#include "shell/SetupDatabaseConfig.h"

#include "database/access/DBAccess.h"
#include "ui/database/SetupBackupRestore.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool GAdviserIsAdministrator = false;

} // namespace

void SetAdviserIsAdministrator(bool aValue)
{
    GAdviserIsAdministrator = aValue;
}

bool AdviserIsAdministrator()
{
    return GAdviserIsAdministrator;
}

bool TfrmSetupDatabaseConfig::ClassSetupVisible()
{
    return TZARQBaseForm::DebugMode() && GAdviserIsAdministrator;
}

TfrmSetupDatabaseConfig::TfrmSetupDatabaseConfig(QWidget* aOwner) : TfrmSetupBase(aOwner)
{
    auto* layout = new QVBoxLayout(this);
    memSQL = new QPlainTextEdit(this);
    chkAutoCommit = new QCheckBox(QStringLiteral("Auto Commit"), this);
    chkAutoCommit->setChecked(true);
    btnExecSQL = new QPushButton(QStringLiteral("Exec &SQL"), this);
    layout->addWidget(memSQL, 1);
    layout->addWidget(chkAutoCommit);
    layout->addWidget(btnExecSQL, 0, Qt::AlignLeft);
    connect(btnExecSQL, &QPushButton::clicked, this, [this] {
        const QString error = ExecSQL();
        if (!error.isEmpty())
            QMessageBox::warning(this, ClassCalculatorName(), error);
    });
}

QString TfrmSetupDatabaseConfig::ExecSQL()
{
    // The page is only reachable for an administrator in debug mode; check
    // again here, since the statement can change anything.
    if (!ClassSetupVisible())
        return QStringLiteral("Only an administrator in debug mode can run SQL statements.");
    try {
        DBAccess().ExecuteSQL(memSQL->toPlainText(), chkAutoCommit->isChecked());
        return {};
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    }
}

void RegisterShellSetupForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterSetupForm<TfrmSetupDatabaseConfig>();
    RegisterDatabaseSetupForms();
}
