#pragma once

#include "foundation/model/PensionTypes.h"
#include "platform/script/ScripterLibrary.h"

#include <memory>

// The shared pension enumerations, limits, captions and set masks, the
// return-rate equivalents and the monthly account value.
class TatPensionTypesLibrary final : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("PensionTypes"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};

// Script routines as handlers of the unit's two event types.
class TatPensionTypesDispatcher
{
public:
    static TGapDataChangedEvent GapDataChanged(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                               TGapDataChangedEvent aBefore = {}, TGapDataChangedEvent aAfter = {});
    static TPensionViewerDataChangedEvent PensionViewerDataChanged(std::shared_ptr<TScriptEventDispatcher> aDispatcher,
                                                                   TPensionViewerDataChangedEvent aBefore = {},
                                                                   TPensionViewerDataChangedEvent aAfter = {});
};

// A script's read-only view of one accumulation period, published as
// "AccumDate"; what the script assigns stays in the wrapper.
class TAccumDateWrapper : public TLifetimeTracked
{
public:
    explicit TAccumDateWrapper(const TAccumDate& aRecord) : FRecord(aRecord) {}
    TAccumDate ObjToRec() const { return FRecord; }
    TAccumDate& Rec() { return FRecord; }

    // The wrapper's class with its fields as properties, on aScripter.
    static TScriptClass& DefineScriptClass(TScripter& aScripter);

private:
    TAccumDate FRecord;
};
