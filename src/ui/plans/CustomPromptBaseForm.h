#pragma once

// The base window of custom prompts: one editor per prompt definition, built
// at run time; the links between editors and the client's prompt values; the
// values as INI text; the dollar-or-percent and maximum-value menus; and the
// prompt form's own script.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Lifetime.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QIODevice;
class QLabel;
class QMenu;
class TMemIniFile;
class TScripter;
class TScriptClass;
class TZARQNumberEdit;

// One prompt value and the editor that shows it. Tracked: a form script's
// handle to a link the window cleared is refused.
class TPromptAndControlAssn : public TLifetimeTracked
{
public:
    QPointer<QWidget> Control;
    TCustomPromptData* Prompt = nullptr;
    // An editor rather than a label.
    bool HasData = false;
    TClientSpouse CS = csClient;
    QList<QPointer<QWidget>> AddControls;

    QString ControlName() const { return Control ? Control->objectName() : QString(); }
    QString PromptName() const { return Prompt ? Prompt->Name : QString(); }
    // A link whose editor and value the load and save routines work on.
    bool LinkHasData() const { return HasData && Control && Prompt && Prompt->PromptDef; }
};

class TPromptAndControlAssns
{
public:
    TPromptAndControlAssn& Add(TCustomPromptData* aPrompt, QWidget* aControl, const QList<QWidget*>& aAddControls);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPromptAndControlAssn& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // Links without an editor are passed over; names compare without case.
    TPromptAndControlAssn* ByControlName(const QString& aName) const;
    TPromptAndControlAssn* ByControl(const QWidget* aControl) const;
    TPromptAndControlAssn* ByPromptName(const QString& aName) const;
    // Removes every link of that person, the last first.
    void ClearPersonPrompts(TClientSpouse aCS);

private:
    std::vector<std::unique_ptr<TPromptAndControlAssn>> FItems;
};

// The check-list drop-down of a cetCheckComboBox prompt: one check per
// detail item; its edit value is the checked ids, each in "<" and ">".
class TPromptCheckListEdit : public QToolButton
{
    Q_OBJECT
public:
    explicit TPromptCheckListEdit(QWidget* aParent = nullptr);
    void SetItems(const TPromtDetailItems& aItems);
    int ItemCount() const;
    bool ItemChecked(int aIndex) const;
    // Null when no item is checked.
    QVariant EditValue() const;
    // Checks each item whose "<id>" occurs in the text.
    void SetEditValue(const QVariant& aValue);
    QAction* ItemAction(int aIndex) const;

signals:
    void Changed();

private:
    void ShowText();
    QMenu* FMenu;
    QStringList FIDs;
    QList<QAction*> FActions;
};

// Whether a check-list text is valid; aCleaned gets the bracketed ids found.
bool ParseCheckListText(const QString& aText, QString* aCleaned = nullptr);

// An editor's value by its class; raise EArgumentError for another class.
void SetComponentValue(QWidget* aControl, const QVariant& aValue, const TCustomPromptDef* aPromptDef);
void GetComponentValue(const QWidget* aControl, QVariant& aValue);
QVariant GetComponentValue(const QWidget* aControl);

// The range and look of one kind of contribution editor.
struct TContribEditorItem
{
    TCustomContribMethod Method;
    double MinValue;
    double MaxValue;
    int DecimalPlaces;
    QString DisplayFormat;
};

using TCompileExceptionEvent =
    std::function<void(QObject* aSender, int aRow, int aCol, const QString& aErrorMsg, bool& aShowError)>;
using TSetControlVisibleEvent = std::function<void(QObject* aSender, QWidget* aControl, bool aVisible)>;
// Hands a named object to the script engine (defines its class there).
using TScriptObjectAdder = std::function<void(TScripter& aScripter, const QString& aName)>;
// How script errors reach the adviser: a message box unless set (tests).
using TPromptMessageHandler = std::function<void(const QString& aText)>;

class TfrmCustomPromptBaseForm : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmCustomPromptBaseForm(QWidget* aOwner = nullptr);
    ~TfrmCustomPromptBaseForm() override;
    static QString ClassName() { return QStringLiteral("TfrmCustomPromptBaseForm"); }
    // The class name scripts and messages use.
    virtual QString FormClassName() const { return ClassName(); }

    // The editor of one prompt; further controls that belong to it are
    // appended to aAddControls. Null for prompts without an editor.
    QWidget* CreateCustomPrompt(const TCustomPromptDef& aPromptDef, QList<QWidget*>& aAddControls);

    virtual bool SaveData(TMemIniFile& aIF, const QString& aSection);
    virtual void LoadData(const TMemIniFile& aIF, const QString& aSection);
    // The stream holds INI text; saving keeps its other keys.
    bool SaveData(QIODevice& aStream, const QString& aSection);
    void LoadData(QIODevice& aStream, const QString& aSection);

    void LoadScript(const QStringList& aScript);
    void ClearScript();
    void RunScript();
    void AddScriptObject(const QString& aName, TScriptObjectAdder aAdder);
    bool HasScript() const { return FHasScript; }
    bool ScriptErrorOccurred() const { return FScriptErrorOccurred; }
    // Before a run whose own outcome is wanted.
    void ClearScriptError() { FScriptErrorOccurred = false; }

    void UpdateControls();
    virtual void AfterCalcUpdateControls();
    virtual void Reset();

    TCustomContribMethod GetContribMethod(QWidget* aControl) const;
    void SetContribMethod(QWidget* aControl, TCustomContribMethod aValue);
    QWidget* GetPromptByName(const QString& aName) const;
    TPromptAndControlAssns& CustomPromptAssns() { return *FCustomPromptAssns; }

    // The menus, as the adviser sees them.
    void ShowMaxValueMenu(QWidget* aControl);
    void ShowContribMethodMenu(QWidget* aControl);
    QMenu* ContribMethodMenu() const { return dxbpumContribMethod; }
    QMenu* RolloverMethodMenu() const { return dxbpumRolloverMethod; }
    QAction* dxbbContribDollar;
    QAction* dxbbContribPercent;
    QAction* dxbbRolloverEnterValue;
    QAction* dxbbRolloverMax;

    const TContribEditorItem eriContribPercent;
    const TContribEditorItem eriContribDollar;
    // The item a contribution editor uses; null for another editor.
    const TContribEditorItem* ContribItemOf(const QWidget* aControl) const;

    QString ProductName;
    int ProductID = 0;
    std::function<void(QObject* aSender)> OnDataChanged;
    std::function<void(QObject* aSender)> OnDataBeingModifed;
    TCompileExceptionEvent OnCompileException;
    TSetControlVisibleEvent OnSetControlVisible;
    static void SetMessageHandler(TPromptMessageHandler aHandler);

protected:
    virtual void ConfigContribMethodPrompt(bool aForceUpdate, TZARQNumberEdit* aCurrEdit,
                                           TCustomContribMethod aContribMethod, double& aValue);
    virtual void DoDataChanged();
    virtual void EditorChanged(QWidget* aSender);
    bool Loading() const { return FLoading > 0; }
    // Components that prompts created, in creation order.
    const QList<QPointer<QWidget>>& CreatedComponents() const { return FCreatedComps; }
    void TakeComponent(QWidget* aControl);
    // A design width for text, scaled to the screen and to the desktop's font
    // (the design sizes assume a font 13 pixels high).
    int TextWidth(int aDesignWidth);
    // A component that prompts created is about to be freed.
    virtual void ComponentRemoving(QWidget* aControl) { Q_UNUSED(aControl); }
    static void ShowMessage(const QString& aText);
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    int FLoading = 1;
    QString FRunTimeErrorMsg;

private:
    void ApplyContribItem(TZARQNumberEdit* aEdit, const TContribEditorItem& aItem);
    void AddDropDownButton(TZARQNumberEdit* aEdit, bool aContrib);
    void ContribMethodChosen(TCustomContribMethod aMethod);
    void MaxValueChosen(bool aMax);
    void HookEditorEvents(QWidget* aEditor, TCustomEditorType aType);
    void NameComponent(QWidget* aControl, const QString& aName);
    TScripter& Scripter();
    void CompileError(int aRow, int aCol, const QString& aMessage);
    void RunTimeError(int aRow, int aCol, const QString& aMessage);

    QString FPopupControlName;
    std::unique_ptr<TScripter> FScripter;
    bool FScriptErrorOccurred = false;
    bool FHasScript = false;
    QList<QPair<QString, TScriptObjectAdder>> FScriptObjects;
    QList<QPointer<QWidget>> FCreatedComps;
    QList<TZARQNumberEdit*> FContribEditorsAssigned;
    QHash<const QWidget*, const TContribEditorItem*> FContribItems;
    QHash<const QWidget*, bool> FModified;
    std::unique_ptr<TPromptAndControlAssns> FCustomPromptAssns;
    QMenu* dxbpumContribMethod;
    QMenu* dxbpumRolloverMethod;
};
