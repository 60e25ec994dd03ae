#include "foundation/types/Exceptions.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

QString ExceptionMessage(const std::exception& aError)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&aError))
        return ours->Message();
    return QString::fromUtf8(aError.what());
}

QString ExceptionClassName(const std::exception& aError)
{
    const char* mangled = typeid(aError).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}
