#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/BatchSettings.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/settings/PensionBudgetConfig.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/RibbonBarSetup.h"
#include "foundation/settings/SetupCallouts.h"
#include "foundation/settings/SetupCapture.h"
#include "foundation/settings/SetupDBAnalysisClass.h"
#include "foundation/settings/SetupRetirePaycheck.h"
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

// A class named "...Slot" only holds the place of a settings class defined
// above foundation, which installs its own at start-up (InstallConfigClass);
// the real class never shares its name with the slot.
// The user's own retirement rate schedules live in the tax layer, which
// replaces this class at start-up (ReplaceConfigClass); until then the
// registration only holds the schedules' place in the order.
ZARQ_PLAIN_SETUP(TRetireTaxTablesSlot)
ZARQ_PLAIN_SETUP(TAssetAllocConfigSlot)
ZARQ_PLAIN_SETUP(TPensionMaxConfigSlot)
// The income models are the Gap Analysis's, which replaces this class.
ZARQ_PLAIN_SETUP(TRetirencomeLevelsSlot)
// The default special expenses are the Gap Analysis's, which replaces this class.
ZARQ_PLAIN_SETUP(TSpecialExpensesConfigSlot)
ZARQ_PLAIN_SETUP(TCollegeSetupSlot)
ZARQ_PLAIN_SETUP(TCustomFieldSetup)
ZARQ_PLAIN_SETUP(TLoanMinimizerConfigSlot)
ZARQ_PLAIN_SETUP(TMEASetupSlot)
ZARQ_PLAIN_SETUP(TNTierAnnuitySetupSlot)
ZARQ_PLAIN_SETUP(TRMDSetupSlot)
ZARQ_PLAIN_SETUP(TSetupRothConversionSlot)
ZARQ_PLAIN_SETUP(T72tSetupSlot)
ZARQ_PLAIN_SETUP(TTaxDeferralSetupSlot)

#undef ZARQ_PLAIN_SETUP
