#pragma once

// "72(t)": whether the 72(t) report describes its calculation methods.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class T72tSetup;

class Tfrm72tSetup : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit Tfrm72tSetup(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("Tfrm72tSetup"); }
    static QString ClassCalculatorName() { return QStringLiteral("72(t)"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QCheckBox* chkShowCalcExplainInReport = nullptr;

private:
    T72tSetup& F72Setup;
};
