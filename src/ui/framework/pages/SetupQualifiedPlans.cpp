#include "ui/framework/pages/SetupQualifiedPlans.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/settings/QualifiedPlansSetup.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TfrmSetupQualifiedPlans::TfrmSetupQualifiedPlans(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FSetup(Config().Get<TQualifiedPlansSetup>(QStringLiteral("QualifedPlans")))
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Select which type of qualified plans to HIDE in ZARQ (they will not be selectable)"), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    chkHiddenQualifiedPlans = new QListWidget(this);
    chkHiddenQualifiedPlans->setObjectName(QStringLiteral("chkHiddenQualifiedPlans"));
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    for (int id : TQualifiedPlansSetup::SelectablePlanIDs()) {
        auto* item = new QListWidgetItem(types.GetByID(id)->FundName(), chkHiddenQualifiedPlans);
        item->setData(Qt::UserRole, id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(chkHiddenQualifiedPlans, 1);
}

void TfrmSetupQualifiedPlans::LoadSettings()
{
    for (int i = 0; i < chkHiddenQualifiedPlans->count(); ++i) {
        QListWidgetItem* item = chkHiddenQualifiedPlans->item(i);
        item->setCheckState(FSetup.IsHidden(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmSetupQualifiedPlans::SaveSettings()
{
    // Hidden ids of fund types this page does not list stay hidden.
    QList<int> hidden;
    const QList<int> listed = TQualifiedPlansSetup::SelectablePlanIDs();
    for (int id : FSetup.HiddenPlanIDs())
        if (!listed.contains(id))
            hidden.append(id);
    for (int i = 0; i < chkHiddenQualifiedPlans->count(); ++i)
        if (chkHiddenQualifiedPlans->item(i)->checkState() == Qt::Checked)
            hidden.append(chkHiddenQualifiedPlans->item(i)->data(Qt::UserRole).toInt());
    FSetup.HiddenPlanIDs().clear();
    for (int id : hidden)
        FSetup.AddHiddenPlanID(id);
}
