#include "gap/scenarios/ScenarioCustomGUI.h"

#include "model/tax/prompts/CustomPromptDefs.h"

#include <QLocale>

TScenarioLabel::TScenarioLabel(QWidget* aParent) : QLabel(aParent)
{
    setText(QStringLiteral("N/A"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

double TScenarioLabel::Value() const
{
    bool ok = false;
    const double v = QLocale().toDouble(text(), &ok);
    return ok ? v : 0;
}

void TScenarioLabel::SetValue(double aValue)
{
    setText(QLocale().toString(aValue, 'g', 15));
}

TfrmScenarioCustomGUI::TfrmScenarioCustomGUI(QWidget* aOwner) : TfrmCustomPromptBaseForm(aOwner)
{
}

TScenarioLabel* TfrmScenarioCustomGUI::CreateLabel(const TCustomPromptDef& aPromptDef)
{
    auto* label = new TScenarioLabel(this);
    label->setObjectName(aPromptDef.Name);
    label->hide();
    return label;
}

void TfrmScenarioCustomGUI::ConfigContribMethodPrompt(bool aForceUpdate, TZARQNumberEdit* aCurrEdit,
                                                      TCustomContribMethod aContribMethod, double& aValue)
{
    TfrmCustomPromptBaseForm::ConfigContribMethodPrompt(aForceUpdate, aCurrEdit, aContribMethod, aValue);
}
