#include "gap/input/FedOtherActs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/accounts/RetireCFEBase.h"
#include "gap/accounts/RetireOtherActs.h"
#include "model/accountbase/RetireActMgr.h"

#include <QVBoxLayout>

TframeFedOtherActs::TframeFedOtherActs(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(ClassInfo(), aOwner, aCalcs, aData)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FOtherActs = new TframeOtherActs(this, aCalcs, aData, true);
    layout->addWidget(FOtherActs);
    FOtherActs->OnRetireActChanged = [this](TframeOtherActs*) { DoDataChanged(false); };
    FOtherActs->OnActListChanged = [this](TframeOtherActs*) { DoDataChanged(true); };
    FOtherActs->OnSavingsActIDChanged = [this](TframeOtherActs*, int aOldID, int aNewID) {
        if (OnSavingsActIDChanged)
            OnSavingsActIDChanged(this, aOldID, aNewID);
    };
    FOtherActs->OnEditSetup = [this](QObject*, const QString& aName, const QString& aDetails) {
        DoEditSetup(aName, aDetails);
    };
}

TframeBaseAdvPensionClass TframeFedOtherActs::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedOtherActs");
        i.Caption = [] { return QStringLiteral("Other Accounts"); };
        i.Order = 40;
        i.PageAvailable = [](const TRetireCalcs&) { return CFEClasses().GetVisibleCount() > 0; };
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedOtherActs(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

void TframeFedOtherActs::LoadData()
{
    TframeBaseAdvPension::LoadData();
    BeginLoad();
    if (PenData())
        FOtherActs->LoadAccounts();
    EndLoad();
}

void TframeFedOtherActs::SaveSettings() { FOtherActs->SaveConfig(); }

void TframeFedOtherActs::UpdateControls()
{
    if (PageActive())
        FOtherActs->UpdateControls();
}

void TframeFedOtherActs::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    FOtherActs->SetupDataChanged(aDataChanged.Bits());
}

void TframeFedOtherActs::Activate()
{
    TframeBaseAdvPension::Activate();
    FOtherActs->ActivatePage();
    FOtherActs->SetAllowUpdating(true);
}

void TframeFedOtherActs::Deactivate()
{
    FOtherActs->AssignFromEditors();
    FOtherActs->SetAllowUpdating(false);
    TframeBaseAdvPension::Deactivate();
}

void TframeFedOtherActs::SkinChanged() { FOtherActs->SkinChanged(); }

void TframeFedOtherActs::RetirePlanChanged() { FOtherActs->RetirePlanChanged(); }

// --- the bucket strategy

namespace {

TBucketStrategyFactory& BucketFactory()
{
    static TBucketStrategyFactory factory;
    return factory;
}

bool UsesBuckets(const TRetireCalcs& aCalcs) { return aCalcs.ActMgr().Transfers().GetHasTransfers(); }

} // namespace

void RegisterBucketStrategyFactory(TBucketStrategyFactory aFactory) { BucketFactory() = std::move(aFactory); }

bool BucketStrategyFactoryRegistered() { return static_cast<bool>(BucketFactory()); }

TframeFedBucketStrategy::TframeFedBucketStrategy(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(ClassInfo(), aOwner, aCalcs, aData)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (BucketFactory()) {
        FHost = BucketFactory()(this, aCalcs, aData);
        if (FHost)
            layout->addWidget(FHost->Widget());
    }
}

TframeFedBucketStrategy::~TframeFedBucketStrategy() { delete FHost; }

TframeBaseAdvPensionClass TframeFedBucketStrategy::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFedBucketStrategy");
        i.Caption = [] { return QStringLiteral("Bucket Strategy"); };
        i.Order = 70;
        i.PageAvailable = [](const TRetireCalcs& aCalcs) { return BucketStrategyFactoryRegistered() && UsesBuckets(aCalcs); };
        i.PageVisible = i.PageAvailable;
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFedBucketStrategy(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

void TframeFedBucketStrategy::CheckInitialized()
{
    // Every time the strategy is switched on, not only the first: buckets made
    // for one strategy must exist when it comes back after being switched off.
    const bool on = UsesBuckets(RetireCalcs());
    if (on && !FStrategyOn && FHost) {
        FHost->InitializeData();
        ++FInitializations;
    }
    FStrategyOn = on;
}

void TframeFedBucketStrategy::LoadData()
{
    TframeBaseAdvPension::LoadData();
    if (FHost)
        FHost->LoadData();
    FStrategyOn = UsesBuckets(RetireCalcs());
}

void TframeFedBucketStrategy::SaveData()
{
    if (FHost)
        FHost->SaveData();
}

void TframeFedBucketStrategy::UpdateControls()
{
    CheckInitialized();
    if (FHost && PageActive())
        FHost->UpdateControls();
}

void TframeFedBucketStrategy::Activate()
{
    TframeBaseAdvPension::Activate();
    CheckInitialized();
}

void TframeFedBucketStrategy::CheckData()
{
    TframeBaseAdvPension::CheckData();
    if (FHost && !FHost->DataOkay())
        AddErrorMsg(nullptr, bdtError, QStringLiteral("The bucket strategy holds an error."));
}
