#pragma once

// "MAC": whether the MAC reports carry the client's signature blocks.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;

class TfrmSetupMEA : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupMEA(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupMEA"); }
    static QString ClassCalculatorName() { return QStringLiteral("MAC"); }
    static int HelpContext() { return 1149; }

    void LoadSettings() override;
    void SaveSettings() override;

    QCheckBox* chkIncludeSignatureBlocks = nullptr;
};
