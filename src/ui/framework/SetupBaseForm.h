#pragma once

// The settings pages of the settings window and their registry. Each page
// class registers a descriptor under its path "Category:Page" at start-up;
// the settings window creates a page on its first visit.

#include "foundation/model/ZARQConsts.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class TfrmSetupBase;
using TfrmSetupBaseList = QList<TfrmSetupBase*>;

// A page class as the registry holds it.
struct TSetupFormClassInfo
{
    QString ClassName;
    QString CalculatorName; // "Category:Page"
    bool RequiresDB = true;
    std::function<bool()> SetupVisible; // empty: always listed
    bool Default = false;
    std::function<TfrmSetupBase*(QWidget* aOwner)> Create;
    // For GetSetupScreen: whether a page is of this class.
    std::function<bool(const TfrmSetupBase*)> IsInstance;
};
using TSetupFormClass = const TSetupFormClassInfo*;

class TfrmSetupBase : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmSetupBase(QWidget* aOwner = nullptr);

    // Fill the controls from the settings objects.
    virtual void LoadSettings() = 0;
    // Empty when the page's values can be saved; otherwise the message for
    // the adviser. The settings window asks every visited page before it
    // saves any, so a page that cannot be saved leaves every setting as it was.
    virtual QString ValidateSettings() { return {}; }
    // Write the controls into the settings objects.
    virtual void SaveSettings() = 0;
    // True for a page whose save writes rows of the client database as well:
    // a later page that fails could not put those back, so these save last.
    virtual bool SavesOutsideSettings() const { return false; }
    // The page has just been put on display.
    virtual void ActivatePage() {}
    virtual void SetInitDetails(const QString& aValue) { FInitDetails = aValue; }

    QString InitDetails() const { return FInitDetails; }
    QString InitialSettings;
    TfrmSetupBaseList* SetupScreens = nullptr;
    std::function<void(TfrmSetupBase* aSender, TSetupChangedData aData)> OnSetupDataChanged;
    std::function<void(TfrmSetupBase* aSender)> OnEmployerChanged;

    void DoSetupDataChanged(TSetupChangedData aSetupData);
    void DoEmployerChanged();
    // The first created page of that class (or derived from it), or null.
    template <class T>
    T* GetSetupScreen() const
    {
        if (!SetupScreens)
            return nullptr;
        for (TfrmSetupBase* page : *SetupScreens)
            if (auto* typed = dynamic_cast<T*>(page))
                return typed;
        return nullptr;
    }

private:
    QString FInitDetails;
};

// The one descriptor of page class T (static ClassName, ClassCalculatorName;
// optional ClassRequiresDB, ClassSetupVisible, ClassDefault).
template <class T>
TSetupFormClass SetupFormClassOf()
{
    static const TSetupFormClassInfo info = [] {
        TSetupFormClassInfo i;
        i.ClassName = T::ClassName();
        i.CalculatorName = T::ClassCalculatorName();
        if constexpr (requires { T::ClassRequiresDB(); })
            i.RequiresDB = T::ClassRequiresDB();
        if constexpr (requires { T::ClassSetupVisible(); })
            i.SetupVisible = [] { return T::ClassSetupVisible(); };
        if constexpr (requires { T::ClassDefault(); })
            i.Default = T::ClassDefault();
        i.Create = [](QWidget* aOwner) -> TfrmSetupBase* { return new T(aOwner); };
        i.IsInstance = [](const TfrmSetupBase* aPage) { return dynamic_cast<const T*>(aPage) != nullptr; };
        return i;
    }();
    return &info;
}

// Page classes in registration order.
void RegisterSetupForm(TSetupFormClass aClass);
template <class T>
void RegisterSetupForm()
{
    RegisterSetupForm(SetupFormClassOf<T>());
}
const std::vector<TSetupFormClass>& RegisteredSetupForms();
TSetupFormClass FindSetupFormClass(const QString& aClassName);
// Tests.
void ClearRegisteredSetupForms();
