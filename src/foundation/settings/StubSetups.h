#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/RibbonBarSetup.h"
#include "foundation/settings/SetupCallouts.h"
#include "foundation/settings/SetupCapture.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/settings/SetupUpdates.h"

#include <QList>

// Settings objects whose values belong to other parts of the program. They
// are registered now so that the order of loading and saving (and so the
// order of sections in new settings texts) is the final one; each part adds
// its values to its class. Until then they keep nothing, and whatever the
// text holds for them survives a load and a save untouched.
#define ZARQ_PLAIN_SETUP(Name)                                                \
    class Name : public TBaseConfig                                           \
    {                                                                         \
    public:                                                                   \
        explicit Name(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {} \
        static QString ClassName() { return QStringLiteral(#Name); }          \
    };

// The user's own retirement rate schedules live in the tax layer, which
// replaces this class at start-up (ReplaceConfigClass); until then the
// registration only holds the schedules' place in the order.
ZARQ_PLAIN_SETUP(TRetireTaxTablesSlot)
ZARQ_PLAIN_SETUP(TAssetAllocConfig)
ZARQ_PLAIN_SETUP(TPensionMaxConfigSlot)
ZARQ_PLAIN_SETUP(TSetupRetirePaycheck)
ZARQ_PLAIN_SETUP(TDBAnalysisSetup)
ZARQ_PLAIN_SETUP(TRetirencomeLevels)
ZARQ_PLAIN_SETUP(TPensionBudgetConfig)
ZARQ_PLAIN_SETUP(TSpecialExpensesConfig)
ZARQ_PLAIN_SETUP(TBPPrintingConfig)
ZARQ_PLAIN_SETUP(TBPLayoutConfig)
ZARQ_PLAIN_SETUP(TCollegeSetup)
ZARQ_PLAIN_SETUP(TCustomFieldSetup)
ZARQ_PLAIN_SETUP(TLoanMinimizerConfig)
ZARQ_PLAIN_SETUP(TMEASetup)
ZARQ_PLAIN_SETUP(TNTierAnnuitySetup)
ZARQ_PLAIN_SETUP(TRMDSetup)
ZARQ_PLAIN_SETUP(TSetupRothConversion)
ZARQ_PLAIN_SETUP(T72tSetup)
ZARQ_PLAIN_SETUP(TTaxDeferralSetup)

#undef ZARQ_PLAIN_SETUP
