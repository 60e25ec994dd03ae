#include "shell/ShellAppearance.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/Skins.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ShellAppearance {

namespace {
QString ShellAppearanceCaption(const QString& aSkin)
{
    // "Office2013DarkGray" reads "Office 2013 Dark Gray".
    QString caption;
    for (int i = 0; i < aSkin.size(); ++i) {
        const QChar c = aSkin[i];
        if (i > 0 && ((c.isUpper() && !aSkin[i - 1].isUpper()) || (c.isDigit() && !aSkin[i - 1].isDigit())))
            caption += QLatin1Char(' ');
        caption += c;
    }
    return caption;
}
} // namespace

void ApplyUISettings(QMdiArea* aMdiArea)
{
    TSkinColorMgr& skins = GetSkinColorMgr();
    skins.SetUseSkins(CmdLine::SkinsAllowed());
    QString name = UISettings().SkinName;
    if (!TSkinColorMgr::InstalledSkins().contains(name, Qt::CaseInsensitive))
        name = TZARQUISettings::DefaultSkinName();
    skins.SetSkinName(name);
    skins.UpdateColors();
    skins.ApplyToApplication();
    GetDEStyles().SkinChanged();
    if (!aMdiArea)
        return;
    for (QMdiSubWindow* sub : aMdiArea->subWindowList())
        if (auto* calc = qobject_cast<TCalculateForm*>(sub->widget()))
            calc->SkinChanged();
}

bool ChooseSkin(const QString& aSkinName, QMdiArea* aMdiArea)
{
    if (aSkinName.compare(UISettings().SkinName, Qt::CaseInsensitive) == 0
        || !TSkinColorMgr::InstalledSkins().contains(aSkinName, Qt::CaseInsensitive))
        return false;
    UISettings().SkinName = aSkinName;
    UISettings().Save();
    ApplyUISettings(aMdiArea);
    return true;
}

QActionGroup* AddSkinGroup(TZARQRibbon& aRibbon, std::function<QMdiArea*()> aMdiArea)
{
    TZARQRibbonGroup* group = aRibbon.AddGroup(QStringLiteral("Appearance"), QStringLiteral("Skins"));
    auto* actions = new QActionGroup(group);
    actions->setExclusive(true);
    for (const QString& skin : TSkinColorMgr::InstalledSkins()) {
        auto* action = new QAction(ShellAppearanceCaption(skin), actions);
        action->setObjectName(QStringLiteral("dxbgSkin_") + skin);
        action->setData(skin);
        action->setCheckable(true);
        action->setChecked(skin.compare(UISettings().SkinName, Qt::CaseInsensitive) == 0);
        group->AddAction(action, false);
    }
    actions->setEnabled(CmdLine::SkinsAllowed());
    QObject::connect(actions, &QActionGroup::triggered, group, [aMdiArea](QAction* aAction) {
        ChooseSkin(aAction->data().toString(), aMdiArea ? aMdiArea() : nullptr);
    });
    return actions;
}

} // namespace ShellAppearance
