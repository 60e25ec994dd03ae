#include "platform/registry/ProgFeatures.h"

#include "platform/registry/RegRoutines.h"

#include <memory>

TProgFeatures::TProgFeatures()
{
    FFederalImport = false;
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
    // A value of any kind and content switches the feature on.
    if (reg.OpenKeyReadOnly(QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Features")))
        FFederalImport = reg.ValueExists(QStringLiteral("FederalImport"));
}

TProgFeatures& ProgFeatures()
{
    static std::unique_ptr<TProgFeatures> features;
    if (!features)
        features = std::make_unique<TProgFeatures>();
    return *features;
}
