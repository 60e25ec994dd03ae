#include "gap/settings/GapSpecialExpensesSetup.h"

#include "gap/input/GapSpecialExpenses.h"
#include "gap/settings/SpecialExpensesConfig.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmGapSpecialExpenses::TfrmGapSpecialExpenses(QWidget* aOwner) : TfrmSetupBase(aOwner), FConfig(SpecialExpensesConfig())
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Add default Special Expenses items that can be quickly added to client "
                                           "records with a few mouse clicks."),
                            this);
    text->setWordWrap(true);
    outer->addWidget(text);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("lgSpecialExpenses"));
    group->setFlat(true);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    FEditor = new TGapSpecialExpensesEditor(group);
    FEditor->SetAllowMedicare(false);
    layout->addWidget(FEditor);
    outer->addWidget(group, 1);
}

void TfrmGapSpecialExpenses::LoadSettings()
{
    FEditor->Items().Assign(FConfig.Items());
    FEditor->Load();
}

void TfrmGapSpecialExpenses::SaveSettings() { FConfig.Items().Assign(FEditor->Items()); }

void TfrmGapSpecialExpenses::SetInitDetails(const QString& aValue)
{
    TfrmSetupBase::SetInitDetails(aValue);
    FEditor->SetActiveItemName(aValue);
}
