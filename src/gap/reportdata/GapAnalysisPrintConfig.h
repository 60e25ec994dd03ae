#pragma once

// The Gap Analysis' and the Quick Gap's own options in the print window:
// the report's vertical spacing, whose pension maximization reports print
// (client, spouse or both) and, for the Gap Analysis, whether every what-if
// scenario prints.

#include <QObject>
#include <QPointer>
#include <QRadioButton>
#include <QComboBox>
#include <QGroupBox>
#include <QCheckBox>

#include "ui/framework/GapCalcServices.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QRadioButton;
class QWidget;
class TPensionConfig;

class TBaseGapPrintConfig : public QObject
{
    Q_OBJECT
public:
    explicit TBaseGapPrintConfig(QObject* aOwner);
    ~TBaseGapPrintConfig() override;

    virtual void PrepareLayout(QFormLayout* aParentGroup) = 0;
    // Shows the pension maximization choices the Allow flags permit and keeps a valid choice.
    virtual void UpdateControls();

    bool AllowClientPensionMaxRpt = false;
    bool AllowSpousePensionMaxRpt = false;
    bool PrintClientPensionMaxRpt() const;
    bool PrintSpousePensionMaxRpt() const;

    QComboBox* VerticalSpacing() const { return FcbVertSpacing; }
    QGroupBox* PensionMaxGroup() const { return FlgPensionMax; }
    QRadioButton* PrintPMaxClient() const { return FrbClient; }
    QRadioButton* PrintPMaxSpouse() const { return FrbSpouse; }
    QRadioButton* PrintPMaxBoth() const { return FrbBoth; }

protected:
    // The controls go with the print window that shows them; a later print window gets new ones.
    virtual void EnsureControls();
    void AddSpacingRow(QFormLayout* aParentGroup);
    void AddPensionMaxGroup(QFormLayout* aParentGroup);
    TPensionConfig& FPensionConfig;

private:
    QPointer<QComboBox> FcbVertSpacing;
    QPointer<QGroupBox> FlgPensionMax;
    QPointer<QRadioButton> FrbClient;
    QPointer<QRadioButton> FrbSpouse;
    QPointer<QRadioButton> FrbBoth;
};

// The Calculations page owns one (made through the print options factory).
class TGapAnalysisPrintConfig : public TBaseGapPrintConfig, public IGapPrintConfig
{
    Q_OBJECT
public:
    explicit TGapAnalysisPrintConfig(QObject* aOwner = nullptr);
    ~TGapAnalysisPrintConfig() override;
    void PrepareLayout(QFormLayout* aParentGroup) override;
    void UpdateControls() override;
    void SetAllowPrintScenarios(bool aValue) override { AllowPrintScenarios = aValue; }
    void SetAllowPensionMaxRpt(bool aClient, bool aSpouse) override;
    bool PrintPensionMaxRpt(TClientSpouse aCS) const override;

    bool AllowPrintScenarios = false;
    bool PrintAllScenarios() const override;
    QCheckBox* PrintAllScenariosBox() const { return FchkPrintAllScenarios; }

private:
    void EnsureControls() override;
    QPointer<QCheckBox> FchkPrintAllScenarios;
};

class TQuickGapPrintConfig : public TBaseGapPrintConfig
{
    Q_OBJECT
public:
    using TBaseGapPrintConfig::TBaseGapPrintConfig;
    void PrepareLayout(QFormLayout* aParentGroup) override;
};
