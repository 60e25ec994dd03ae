#include "shell/ProgramList.h"

#include "foundation/routines/TraceLog.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QToolButton>
#include <vector>

namespace ProgramList {

QStringList ShortenKeyTips(const QStringList& aKeyTips)
{
    QStringList result = aKeyTips;
    for (int i = 0; i < aKeyTips.size(); ++i) {
        const QString& tip = aKeyTips[i];
        if (tip.size() != 2)
            continue;
        bool shared = false;
        for (int j = 0; j < aKeyTips.size() && !shared; ++j)
            shared = j != i && aKeyTips[j].startsWith(tip.left(1), Qt::CaseInsensitive);
        if (!shared)
            result[i] = tip.left(1);
    }
    return result;
}

void BuildQuickToolsTab(TZARQRibbon& aRibbon, const std::function<void(TQuickToolClass)>& aShow)
{
    TraceLogger().EnterMethod(QStringLiteral("CreateQuickToolMenu"));
    const QString tabCaption = QStringLiteral("Quick Tools");
    QWidget* tab = aRibbon.Tab(tabCaption);
    // A rebuild starts from an empty tab.
    QWidget* content = TZARQRibbon::TabContent(tab);
    for (TZARQRibbonGroup* g : content->findChildren<TZARQRibbonGroup*>(Qt::FindDirectChildrenOnly))
        delete g;
    for (QWidget* line : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete line;
    QuickToolClassList().Sort();
    std::vector<TZARQRibbonGroup*> groups;
    for (TQuickToolClass tool : QuickToolClassList().List()) {
        TZARQRibbonGroup* group = nullptr;
        for (TZARQRibbonGroup* g : groups)
            if (g->Caption().compare(tool->Category, Qt::CaseInsensitive) == 0)
                group = g;
        if (!group) {
            group = aRibbon.AddGroup(tabCaption, tool->Category);
            groups.push_back(group);
        }
        auto* a = new QAction(tool->Caption, group);
        a->setObjectName(QStringLiteral("qt_") + tool->ClassName);
        a->setToolTip(tool->KeyTip.isEmpty() ? tool->Caption : QStringLiteral("%1 (%2)").arg(tool->Caption, tool->KeyTip));
        a->setStatusTip(tool->Caption);
        QObject::connect(a, &QAction::triggered, group, [aShow, tool] { aShow(tool); });
        QToolButton* b = group->AddAction(a, false);
        b->setProperty("KeyTip", tool->KeyTip);
    }
    const int index = aRibbon.indexOf(tab);
    aRibbon.setTabVisible(index, !groups.empty());
}

} // namespace ProgramList
