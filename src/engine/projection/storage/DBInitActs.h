#pragma once

// Defaults of new savings and known-income rows, from
// constants and the adviser's "Default" settings.

#include "model/tax/storage/DBInit.h"

class TSavingsInfoInit : public TBaseDBInit
{
public:
    // Begins with CLIENTSPOUSE_ID, ACT_TYPE and FUND_NAME, ends with ActActive.
    static QString Fields();
    static void Initialize(IParamSet& aSet);
    template <class TReceiver>
    static void Initialize(TReceiver& aDS) { Initialize(*GetSetter(aDS)); }
};

class TKnownIncomeInfoInit : public TBaseDBInit
{
public:
    static QString Fields();
    static void Initialize(IParamSet& aSet);
    template <class TReceiver>
    static void Initialize(TReceiver& aDS) { Initialize(*GetSetter(aDS)); }
};
