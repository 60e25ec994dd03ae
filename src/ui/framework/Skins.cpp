#include "ui/framework/Skins.h"

#include "foundation/settings/BaseConfig.h"

#include <QApplication>
#include <QStyle>

namespace {
const QString SkinsSection = QStringLiteral("Appearance");

QPalette SkinsLightPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
    p.setColor(QPalette::WindowText, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFC));
    p.setColor(QPalette::Text, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Button, QColor(0xFD, 0xFD, 0xFD));
    p.setColor(QPalette::ButtonText, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(0xD4, 0xD4, 0xD4));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

QPalette SkinsDarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x28));
    p.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Button, QColor(0x3E, 0x3E, 0x42));
    p.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Highlight, QColor(0x3F, 0x7F, 0xD0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
    // Frames and check-box outlines must stand out from the dark base.
    p.setColor(QPalette::Light, QColor(0x5A, 0x5A, 0x5E));
    p.setColor(QPalette::Midlight, QColor(0x4A, 0x4A, 0x4E));
    p.setColor(QPalette::Dark, QColor(0x9A, 0x9A, 0x9E));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    return p;
}
} // namespace

void TZARQUISettings::Load()
{
    *this = TZARQUISettings();
    auto registry = TBaseConfig::OpenRegistry();
    if (!registry || !registry->SectionExists(SkinsSection))
        return;
    SkinName = registry->ReadString(SkinsSection, QStringLiteral("Skin"), SkinName);
    PaletteName = registry->ReadString(SkinsSection, QStringLiteral("PaletteName"), PaletteName);
    const int style = registry->ReadInteger(SkinsSection, QStringLiteral("RibbonStyle"), RibbonBarStyle);
    if (style >= rs2007 && style <= rs2019)
        RibbonBarStyle = static_cast<TRibbonStyle>(style);
    RibbonForm = registry->ReadInteger(SkinsSection, QStringLiteral("RibbonForm"), RibbonForm) != 0;
    ShowRibbonTabGroups = registry->ReadInteger(SkinsSection, QStringLiteral("RibbonTabGroups"), ShowRibbonTabGroups) != 0;
    SupportNonClientDrawing =
        registry->ReadInteger(SkinsSection, QStringLiteral("RibbonSupportsNonClientDrawing"), SupportNonClientDrawing) != 0;
}

void TZARQUISettings::Save() const
{
    auto registry = TBaseConfig::OpenRegistry();
    if (!registry)
        return;
    registry->WriteString(SkinsSection, QStringLiteral("Skin"), SkinName);
    registry->WriteString(SkinsSection, QStringLiteral("PaletteName"), PaletteName);
    registry->WriteInteger(SkinsSection, QStringLiteral("RibbonStyle"), RibbonBarStyle);
    registry->WriteInteger(SkinsSection, QStringLiteral("RibbonForm"), RibbonForm ? 1 : 0);
    registry->WriteInteger(SkinsSection, QStringLiteral("RibbonTabGroups"), ShowRibbonTabGroups ? 1 : 0);
    registry->WriteInteger(SkinsSection, QStringLiteral("RibbonSupportsNonClientDrawing"), SupportNonClientDrawing ? 1 : 0);
}

TZARQUISettings& UISettings()
{
    static TZARQUISettings settings = [] {
        TZARQUISettings s;
        s.Load();
        return s;
    }();
    return settings;
}

QStringList TSkinColorMgr::InstalledSkins()
{
    return {QStringLiteral("Office2013White"), QStringLiteral("Office2013DarkGray"), QStringLiteral("Desktop")};
}

TZARQSkin TSkinColorMgr::SkinByName(const QString& aName)
{
    TZARQSkin skin;
    skin.Name = aName;
    if (aName.compare(QLatin1String("Office2013DarkGray"), Qt::CaseInsensitive) == 0)
        skin.Palette = SkinsDarkPalette();
    else if (aName.compare(QLatin1String("Office2013White"), Qt::CaseInsensitive) == 0)
        skin.Palette = SkinsLightPalette();
    else
        skin.Palette = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    // The desktop style draws frames, spacing and captions; a skin only recolours.
    skin.StyleSheet = QString();
    return skin;
}

TSkinColorMgr::TSkinColorMgr()
{
    const QStringList installed = InstalledSkins();
    const QString wanted = UISettings().SkinName;
    FSkinName = installed.contains(wanted, Qt::CaseInsensitive) ? wanted
                : installed.contains(QStringLiteral("TheBezier"))   ? QStringLiteral("TheBezier")
                                                                    : installed.value(0);
    UpdateColors();
}

void TSkinColorMgr::SetUseSkins(bool aValue)
{
    if (aValue == FUseSkins)
        return;
    FUseSkins = aValue;
    UpdateColors();
}

void TSkinColorMgr::SetSkinName(const QString& aValue)
{
    if (aValue.compare(FSkinName, Qt::CaseInsensitive) == 0)
        return;
    FSkinName = aValue;
    UpdateColors();
}

void TSkinColorMgr::ApplyToApplication() const
{
    if (!qApp || !FUseSkins)
        return;
    const TZARQSkin skin = SkinByName(FSkinName);
    QApplication::setPalette(skin.Palette);
    qApp->setStyleSheet(skin.StyleSheet);
}

void TSkinColorMgr::UpdateColors()
{
    EditorTextColor = Qt::black;
    EditorBackgroundColor = Qt::white;
    DisabledTextColor = QColor(128, 128, 128);
    DisabledTextBackgroundColor = Qt::white;
    EditorTextReadOnlyColor = QColor(128, 128, 128);
    EditorBackgroundReadOnlyColor = Qt::white;
    ContentTextColor = Qt::black;
    ContentColor = Qt::white;
    FormContent = QColor(192, 192, 192);
    GridLine = Qt::black;
    GridHeaderTextColor = Qt::black;
    if (!FUseSkins)
        return;
    const QPalette p = SkinByName(FSkinName).Palette;
    EditorTextColor = p.color(QPalette::Active, QPalette::Text);
    EditorBackgroundColor = p.color(QPalette::Active, QPalette::Base);
    DisabledTextColor = p.color(QPalette::Disabled, QPalette::Text);
    DisabledTextBackgroundColor = p.color(QPalette::Disabled, QPalette::Base);
    EditorTextReadOnlyColor = p.color(QPalette::Disabled, QPalette::Text);
    EditorBackgroundReadOnlyColor = p.color(QPalette::Active, QPalette::Window);
    ContentTextColor = p.color(QPalette::Active, QPalette::Text);
    ContentColor = p.color(QPalette::Active, QPalette::Base);
    FormContent = p.color(QPalette::Active, QPalette::Window);
    GridLine = p.color(QPalette::Active, QPalette::Mid);
    GridHeaderTextColor = p.color(QPalette::Active, QPalette::ButtonText);
}

TSkinColorMgr& GetSkinColorMgr()
{
    static TSkinColorMgr manager;
    return manager;
}

TdmDEStyles::TdmDEStyles()
{
    const QFont base = qApp ? QApplication::font() : QFont();
    for (TDEStyle* s : {&styBackground, &styContentEditable, &styContentDisabled, &styContentReadOnlyBold,
             &styContentEditableBold, &styContentError, &styContentEditableError, &styHeaderDisabled, &styHeader})
        s->Font = base;
    styContentDisabled.Font.setItalic(true);
    styContentDisabled.TextColor = QColor(128, 128, 128);
    styContentReadOnlyBold.Font.setBold(true);
    styContentEditableBold.Font.setBold(true);
    styContentError.Color = QColor(217, 234, 247);
    styContentError.Font.setBold(true);
    styContentError.TextColor = Qt::red;
    styContentEditableError.TextColor = Qt::red;
    styHeaderDisabled.Color = QColor(49, 106, 197);
    SkinChanged();
}

void TdmDEStyles::SkinChanged()
{
    const TSkinColorMgr& skin = GetSkinColorMgr();
    for (TDEStyle* s : {&styBackground, &styContentError, &styHeader}) {
        s->Color = skin.ContentColor;
        if (s != &styContentError)
            s->TextColor = skin.ContentTextColor;
    }
    for (TDEStyle* s : {&styContentDisabled, &styHeaderDisabled}) {
        s->Color = skin.DisabledTextBackgroundColor;
        s->TextColor = skin.DisabledTextColor;
    }
    for (TDEStyle* s : {&styContentEditable, &styContentEditableBold, &styContentEditableError}) {
        s->Color = skin.EditorBackgroundColor;
        if (s != &styContentEditableError)
            s->TextColor = skin.EditorTextColor;
    }
}

TdmDEStyles& GetDEStyles()
{
    static TdmDEStyles styles;
    return styles;
}
