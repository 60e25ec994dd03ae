#pragma once

// The "Other Accounts" page hosts the account editors' page; the "Bucket
// Strategy" page hosts the bucket-strategy window, which its own library
// makes through a factory registered at start-up. Without that factory the
// Bucket Strategy page is not offered.

#include "gap/input/BaseAdvPension.h"

#include <functional>

class TframeOtherActs;

class TframeFedOtherActs : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFedOtherActs(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();

    TframeOtherActs* OtherActs() const { return FOtherActs; }

    void LoadData() override;
    void SaveData() override {}
    void SaveSettings() override;
    void AssignCalcValues() override {}
    void UpdateControls() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;
    void Activate() override;
    void Deactivate() override;
    void SkinChanged() override;
    void RetirePlanChanged() override;

private:
    TframeOtherActs* FOtherActs;
};

// What the Gap window needs of the bucket-strategy window.
class IBucketStrategyHost
{
public:
    virtual ~IBucketStrategyHost() = default;
    virtual QWidget* Widget() = 0;
    // The strategy was switched on: make its buckets when there are none yet.
    virtual void InitializeData() = 0;
    virtual void LoadData() = 0;
    virtual void SaveData() = 0;
    virtual void UpdateControls() = 0;
    virtual bool DataOkay() { return true; }
};
using TBucketStrategyFactory =
    std::function<IBucketStrategyHost*(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)>;
void RegisterBucketStrategyFactory(TBucketStrategyFactory aFactory);
bool BucketStrategyFactoryRegistered();

class TframeFedBucketStrategy : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFedBucketStrategy(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    ~TframeFedBucketStrategy() override;
    static TframeBaseAdvPensionClass ClassInfo();

    IBucketStrategyHost* Host() const { return FHost; }
    int Initializations() const { return FInitializations; }

    void LoadData() override;
    void SaveData() override;
    void AssignCalcValues() override {}
    void UpdateControls() override;
    void Activate() override;

protected:
    void CheckData() override;

private:
    void CheckInitialized();

    IBucketStrategyHost* FHost = nullptr;
    bool FStrategyOn = false;
    int FInitializations = 0;
};
