#pragma once

// The prompt forms of the scenario window: one per person and side
// (current or proposed) for the plan's scenario prompts, and the read-only
// label that stands for a prompt on the current side. The label offers
// Text, Checked and Value as properties, so the plan's prompt scripts and
// the prompt code address it as they address an editor.

#include "ui/plans/CustomPromptBaseForm.h"

#include <QLabel>

class TCustomPromptDef;

class TScenarioLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    explicit TScenarioLabel(QWidget* aParent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& aValue) { setText(aValue); }
    // Only the exact word "True" reads as ticked.
    bool Checked() const { return text() == QLatin1String("True"); }
    void SetChecked(bool aValue) { setText(aValue ? QStringLiteral("True") : QStringLiteral("False")); }
    // The text as a number of the process's default locale; 0 when it is none.
    double Value() const;
    void SetValue(double aValue);
};

class TfrmScenarioCustomGUI : public TfrmCustomPromptBaseForm
{
    Q_OBJECT

public:
    explicit TfrmScenarioCustomGUI(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmScenarioCustomGUI"); }
    QString FormClassName() const override { return ClassName(); }

    // A label named after the prompt, showing "N/A" and hidden until a value is shown.
    TScenarioLabel* CreateLabel(const TCustomPromptDef& aPromptDef);
    int Loading() const { return FLoadingCount; }

protected:
    void ConfigContribMethodPrompt(bool aForceUpdate, TZARQNumberEdit* aCurrEdit, TCustomContribMethod aContribMethod,
                                   double& aValue) override;

private:
    int FLoadingCount = 0;
};
