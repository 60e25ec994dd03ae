#pragma once

#include "foundation/settings/BaseConfig.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

// One calculator class of the individual group as the ribbon settings see
// it: its class name and whether its class shows it on the ribbon.
struct TRibbonProgram
{
    QString ClassName;
    bool VisibleOnRibbon = true;
    // Names stored settings may still give the class.
    QStringList FormerClassNames;
};
using TRibbonProgramList = QList<TRibbonProgram>;

// "Ribbonbar": the adviser's order of the calculator buttons and, while
// customising is on, which of them show. The calculator registry lives in
// the window layer, which hands its classes in through the provider.
class TRibbonBarSetup : public TBaseConfig
{
public:
    explicit TRibbonBarSetup(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TRibbonBarSetup"); }

    // The registered individual calculator classes in registration order.
    static void SetProgramProvider(std::function<TRibbonProgramList()> aProvider);
    static TRibbonProgramList RegisteredPrograms();

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // Class names in button order.
    const QStringList& ToolOrderList() const { return FToolOrderList; }
    // Moves a listed class to aIndex; false when the class is not listed.
    bool MoveTool(const QString& aClassName, int aIndex);
    int IndexOfTool(const QString& aClassName) const;

    void SetVisibleOnRibbon(const QString& aClassName, bool aVisible);
    bool GetVisibleOnRibbon(const QString& aClassName) const;
    // The class's own answer; true for a class that is not registered.
    static bool ClassVisibleOnRibbon(const QString& aClassName);
    // The registered class a stored name means: itself, or the class that
    // was stored under that name before.
    static QString CurrentClassName(const QString& aStoredName);

    bool CustomizePrograms = false;

private:
    QStringList FToolOrderList;
    QMap<QString, bool> FVisibleOnRibbon; // keys in lower case
};
