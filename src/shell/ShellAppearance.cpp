#include "shell/ShellAppearance.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/Skins.h"
#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace ShellAppearance {

namespace {

const QString DefaultPalette = QStringLiteral("Default");

struct TShellPalette
{
    const char* Skin;
    const char* Name;
    QRgb Accent;
};

// Accent colours over a skin's own palette; a skin's "Default" is the skin as it is.
constexpr TShellPalette ShellPalettes[] = {
    {"Office2013White", "Blue", 0x1F4E79},   {"Office2013White", "Green", 0x217346},
    {"Office2013White", "Purple", 0x6B3A9E}, {"Office2013White", "Red", 0xA4262C},
    {"Office2013DarkGray", "Green", 0x3C9A5F}, {"Office2013DarkGray", "Orange", 0xD0782A},
};

// What was applied last: a change of any of them recolours.
struct TShellApplied
{
    bool Valid = false;
    bool UseSkins = false;
    QString Skin;
    QString Palette;
};

TShellApplied& ShellApplied()
{
    static TShellApplied applied;
    return applied;
}

QPointer<QAction>& ShellPaletteAction()
{
    static QPointer<QAction> action;
    return action;
}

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

void ShellApplyPalette(const QString& aSkin, const QString& aPalette)
{
    for (const TShellPalette& p : ShellPalettes)
        if (aSkin.compare(QLatin1String(p.Skin), Qt::CaseInsensitive) == 0
            && aPalette.compare(QLatin1String(p.Name), Qt::CaseInsensitive) == 0) {
            QPalette palette = QApplication::palette();
            const QColor accent(p.Accent);
            palette.setColor(QPalette::Highlight, accent);
            palette.setColor(QPalette::Link, accent);
            palette.setColor(QPalette::Inactive, QPalette::Highlight, accent.lighter(125));
            QApplication::setPalette(palette);
            return;
        }
}

void ShellRefreshSkinColors(QMdiArea* aMdiArea)
{
    TSkinColorMgr& skins = GetSkinColorMgr();
    skins.UpdateColors();
    if (skins.UseSkins()) {
        skins.ApplyToApplication();
        ShellApplyPalette(skins.SkinName(), ActivePalette());
    }
    GetDEStyles().SkinChanged();
    if (!aMdiArea)
        return;
    for (QMdiSubWindow* sub : aMdiArea->subWindowList())
        if (auto* calc = qobject_cast<TCalculateForm*>(sub->widget()))
            calc->SkinChanged();
}

} // namespace

QStringList SkinPalettes(const QString& aSkinName)
{
    QStringList palettes{DefaultPalette};
    for (const TShellPalette& p : ShellPalettes)
        if (aSkinName.compare(QLatin1String(p.Skin), Qt::CaseInsensitive) == 0)
            palettes << QString::fromLatin1(p.Name);
    return palettes;
}

QString ActivePalette()
{
    return ShellApplied().Palette.isEmpty() ? DefaultPalette : ShellApplied().Palette;
}

void ApplyUISettings(QMdiArea* aMdiArea)
{
    TSkinColorMgr& skins = GetSkinColorMgr();
    TShellApplied& applied = ShellApplied();
    const bool useSkins = CmdLine::SkinsAllowed();
    skins.SetUseSkins(useSkins);
    QString name = UISettings().SkinName;
    if (!TSkinColorMgr::InstalledSkins().contains(name, Qt::CaseInsensitive))
        name = TZARQUISettings::DefaultSkinName();
    const bool skinChanged = !applied.Valid || applied.UseSkins != useSkins
                             || applied.Skin.compare(name, Qt::CaseInsensitive) != 0;
    skins.SetSkinName(name);

    const QStringList palettes = SkinPalettes(name);
    bool paletteChanged = false;
    if (palettes.size() < 2) {
        applied.Palette = DefaultPalette;
    } else {
        QString palette = DefaultPalette;
        for (const QString& p : palettes)
            if (p.compare(UISettings().PaletteName, Qt::CaseInsensitive) == 0)
                palette = p;
        if (palette == DefaultPalette && UISettings().PaletteName != DefaultPalette) {
            UISettings().PaletteName = DefaultPalette;
            UISettings().Save();
        }
        paletteChanged = !skinChanged && applied.Palette.compare(palette, Qt::CaseInsensitive) != 0;
        applied.Palette = palette;
    }
    if (QAction* action = ShellPaletteAction())
        action->setVisible(palettes.size() >= 2);
    applied.Valid = true;
    applied.UseSkins = useSkins;
    applied.Skin = name;
    if (skinChanged || paletteChanged)
        ShellRefreshSkinColors(aMdiArea);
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

bool ChoosePalette(const QString& aPaletteName, QMdiArea* aMdiArea)
{
    if (!SkinPalettes(GetSkinColorMgr().SkinName()).contains(aPaletteName, Qt::CaseInsensitive))
        return false;
    UISettings().PaletteName = aPaletteName;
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

    // "Color Palette": its list is filled from the skin in use each time it opens.
    auto* palette = new QAction(QStringLiteral("Color Palette"), group);
    palette->setObjectName(QStringLiteral("dxbbColorPalette"));
    palette->setEnabled(CmdLine::SkinsAllowed());
    auto* menu = new QMenu(group);
    menu->setObjectName(QStringLiteral("mnuColorPalette"));
    palette->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, aMdiArea] {
        menu->clear();
        auto* choices = new QActionGroup(menu);
        const QStringList palettes = SkinPalettes(GetSkinColorMgr().SkinName());
        const QString active = palettes.contains(ActivePalette(), Qt::CaseInsensitive) ? ActivePalette() : DefaultPalette;
        for (const QString& name : palettes) {
            QAction* item = menu->addAction(name);
            item->setCheckable(true);
            item->setChecked(name.compare(active, Qt::CaseInsensitive) == 0);
            choices->addAction(item);
            QObject::connect(item, &QAction::triggered, menu, [name, aMdiArea] {
                ChoosePalette(name, aMdiArea ? aMdiArea() : nullptr);
            });
        }
    });
    QToolButton* button = group->AddAction(palette, false);
    button->setPopupMode(QToolButton::InstantPopup);
    ShellPaletteAction() = palette;
    palette->setVisible(SkinPalettes(GetSkinColorMgr().SkinName()).size() >= 2);
    return actions;
}

} // namespace ShellAppearance
