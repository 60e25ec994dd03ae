#pragma once

// Helpers the script libraries share.

#include "platform/script/Scripter.h"

#include <QString>

namespace LibrarySupport {

// The current object of a member, or a run-time error without one.
template <class T>
T& Self(TScriptMachine& m)
{
    if (!m.CurrentObject()) throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
    return *static_cast<T*>(m.CurrentObject());
}

// An object argument that must be given, checked against its class.
template <class T>
T& ObjectArg(TScriptMachine& m, int aIndex, const TScriptClass& aClass)
{
    auto* p = static_cast<T*>(m.GetInputObject(aIndex, &aClass));
    if (!p) throw EScriptError(QStringLiteral("Argument %1 needs an object of class %2").arg(aIndex + 1).arg(aClass.Name()), 0, 0, false);
    return *p;
}

// "Assign" copying another object of the same class.
template <class T>
void DefineAssign(TScriptClass& aClass, const QString& aParamText, const QString& aName = QStringLiteral("Assign"))
{
    TScriptClass* cls = &aClass;
    aClass.DefineMethod(aName, 1, TScriptKind::Unassigned, nullptr, [cls](TScriptMachine& m) {
        T& self = Self<T>(m);
        const T& source = ObjectArg<T>(m, 0, *cls);
        if (&source != &self) self.Assign(source);
    }, false, 0, aParamText);
}

} // namespace LibrarySupport
