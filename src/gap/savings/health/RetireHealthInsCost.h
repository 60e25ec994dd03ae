#pragma once

// The health insurance cost inputs ("Current Premium", "Premium Frequency",
// "Annual Increase in Premium", kept per client in the "HealthIns" section)
// over the grid of the projected premiums from today to the end of the
// analysis. The premiums are not part of the income need.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class TBandedGridView;
class TMemIniFile;
class TRetireCalcs;
class TRetireHealthInsCalcs;
class TRetireHealthInsYears;

class TRetireHealthInsCostDataSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { hcAges, hcBiWeekly, hcMonthly, hcAnnual, hcAccum, hcChange, hcCount };
    explicit TRetireHealthInsCostDataSource(const TRetireHealthInsYears& aYears, QObject* aParent = nullptr)
        : QAbstractTableModel(aParent), FYears(aYears) {}

    void DataChanged() { beginResetModel(); endResetModel(); }
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override { return aParent.isValid() ? 0 : hcCount; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TRetireHealthInsYears& FYears;
};

class TfrmRetireHealthInsCost : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* Section = "HealthIns";

    explicit TfrmRetireHealthInsCost(QWidget* aOwner = nullptr);
    ~TfrmRetireHealthInsCost() override;

    TRetireCalcs* RetireCalcs = nullptr;
    std::function<void()> OnDataChanged;

    TRetireHealthInsCalcs& Calcs() { return *FCalcs; }
    void LoadData(const TMemIniFile& aIni);
    void SaveData(TMemIniFile& aIni) const;
    void UpdateDisplay();
    // Redraws the table in the active skin's colours.
    void SkinChanged();

    QDoubleSpinBox* PremiumEdit() const { return FPremium; }
    QComboBox* FrequencyBox() const { return FFrequency; }
    QDoubleSpinBox* IncreaseEdit() const { return FIncrease; }
    TBandedGridView& Grid() const { return *FGrid; }
    TRetireHealthInsCostDataSource& DataSource() const { return *FdsData; }

private:
    void InputChanged();

    std::unique_ptr<TRetireHealthInsCalcs> FCalcs;
    int FLoading = 0;
    TRetireHealthInsCostDataSource* FdsData = nullptr;
    QDoubleSpinBox* FPremium = nullptr;
    QComboBox* FFrequency = nullptr;
    QDoubleSpinBox* FIncrease = nullptr;
    TBandedGridView* FGrid = nullptr;
};
