#pragma once

// The program's look: the appearance choices of the user (kept in the
// registry key "Appearance"), skins as palettes with a style sheet, the
// colours the program's own drawing takes from the active skin, and the
// shared grid cell styles.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

enum TRibbonStyle { rs2007, rs2010, rs2013, rs2016, rs2016Tablet, rs2019 };

class TZARQUISettings
{
public:
    static QString DefaultSkinName() { return QStringLiteral("Office2013White"); }
    // Defaults, then what the key holds.
    void Load();
    void Save() const;

    QString SkinName = DefaultSkinName();
    QString PaletteName;
    TRibbonStyle RibbonBarStyle = rs2019;
    bool ShowRibbonTabGroups = true;
    bool RibbonForm = true;
    bool SupportNonClientDrawing = true;
};
// Loaded on the first call.
TZARQUISettings& UISettings();

// One skin: a palette and a style sheet for the whole application.
struct TZARQSkin
{
    QString Name;
    QPalette Palette;
    QString StyleSheet;
};

class TSkinColorMgr
{
public:
    TSkinColorMgr();
    static QStringList InstalledSkins();
    static TZARQSkin SkinByName(const QString& aName);

    bool UseSkins() const { return FUseSkins; }
    void SetUseSkins(bool aValue);
    QString SkinName() const { return FSkinName; }
    // A name in another letter case is the same skin: nothing changes.
    void SetSkinName(const QString& aValue);
    // Applies the active skin to the application (palette and style sheet).
    void ApplyToApplication() const;
    void UpdateColors();

    QColor EditorTextColor, EditorBackgroundColor, DisabledTextColor, DisabledTextBackgroundColor, EditorTextReadOnlyColor,
        EditorBackgroundReadOnlyColor, ContentTextColor, ContentColor, FormContent, GridLine, GridHeaderTextColor;

private:
    bool FUseSkins = true;
    QString FSkinName;
};
TSkinColorMgr& GetSkinColorMgr();

// A cell style of the shared grids.
struct TDEStyle
{
    QColor Color;
    QColor TextColor;
    QFont Font;
};

class TdmDEStyles
{
public:
    TdmDEStyles();
    // Recolours from the skin; error styles keep their red text.
    void SkinChanged();
    TDEStyle styBackground, styContentEditable, styContentDisabled, styContentReadOnlyBold, styContentEditableBold,
        styContentError, styContentEditableError, styHeaderDisabled, styHeader;
};
TdmDEStyles& GetDEStyles();
