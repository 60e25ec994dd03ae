#pragma once

// "Qualified Plans": which defined-contribution fund types are hidden from
// the fund-type choices.

#include "ui/framework/SetupBaseForm.h"

class QListWidget;
class TQualifiedPlansSetup;

class TfrmSetupQualifiedPlans : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupQualifiedPlans(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupQualifiedPlans"); }
    static QString ClassCalculatorName() { return QStringLiteral("Qualified Plans"); }

    void LoadSettings() override;
    void SaveSettings() override;
    QListWidget* chkHiddenQualifiedPlans;

private:
    TQualifiedPlansSetup& FSetup;
};
