#include "ui/framework/SetupBaseForm.h"


TfrmSetupBase::TfrmSetupBase(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Widget)
{
}

void TfrmSetupBase::DoSetupDataChanged(TSetupChangedData aSetupData)
{
    if (OnSetupDataChanged)
        OnSetupDataChanged(this, aSetupData);
}

void TfrmSetupBase::DoEmployerChanged()
{
    if (OnEmployerChanged)
        OnEmployerChanged(this);
}

namespace {
std::vector<TSetupFormClass>& SetupBaseFormRegistry()
{
    static std::vector<TSetupFormClass> registry;
    return registry;
}
} // namespace

void RegisterSetupForm(TSetupFormClass aClass)
{
    if (aClass)
        SetupBaseFormRegistry().push_back(aClass);
}

const std::vector<TSetupFormClass>& RegisteredSetupForms()
{
    return SetupBaseFormRegistry();
}

TSetupFormClass FindSetupFormClass(const QString& aClassName)
{
    for (TSetupFormClass c : SetupBaseFormRegistry())
        if (c->ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void ClearRegisteredSetupForms()
{
    SetupBaseFormRegistry().clear();
}
