#pragma once

// The 18 TSP life annuity options of one person's TSP account: monthly income
// and break-even time, with the data they are priced on. In edit mode the
// adviser picks the account, a custom purchase date and a custom balance,
// stored per client; in select mode a click on an option's values picks it.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "model/federal/tsp/FedTSPAnnuities.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TRetireCalcs;
class TTSPBaseAccount;
class TdmFedPenData;
class TdmTSPData;
class TNullableDates;

enum TTSPAnnuityDisplayMode { tadmSelect, tadmEdit };

// One option's labels: its value and break-even time, with its row caption as
// an auxiliary label that highlights with them but does not count as a hit.
class TLayoutLabelGroup
{
public:
    explicit TLayoutLabelGroup(TFedTSPAnnuityOption aOption) : FAnnuityOption(aOption) {}
    void Add(std::initializer_list<QLabel*> aLabels) { FLabels.insert(FLabels.end(), aLabels); }
    void AddAux(QLabel* aLabel) { FAuxLabels.push_back(aLabel); }
    // Bold and underlined while highlighted.
    void ApplyHighlight(bool aOn);
    bool Contains(const QLabel* aLabel) const;
    TFedTSPAnnuityOption AnnuityOption() const { return FAnnuityOption; }
    const std::vector<QLabel*>& Labels() const { return FLabels; }

private:
    std::vector<QLabel*> FLabels;
    std::vector<QLabel*> FAuxLabels;
    TFedTSPAnnuityOption FAnnuityOption;
};

class TLayoutLabelGroups
{
public:
    void Add(TFedTSPAnnuityOption aOption, std::initializer_list<QLabel*> aLabels, QLabel* aAux);
    int IndexOfGroupLabel(const QLabel* aLabel) const;
    int Count() const { return int(FItems.size()); }
    TLayoutLabelGroup& Items(int aIndex) { return *FItems.at(std::size_t(aIndex)); }

private:
    std::vector<std::unique_ptr<TLayoutLabelGroup>> FItems;
};

class TframeTSPAnnuityOptions : public QWidget
{
    Q_OBJECT
public:
    TframeTSPAnnuityOptions(QWidget* aOwner, TTSPAnnuityDisplayMode aMode, TdmFedPenData* aPenData,
                            TRetireCalcs& aRetireCalcs);
    ~TframeTSPAnnuityOptions() override;

    TClientSpouse ClientSpouse() const { return FCS; }
    void SetClientSpouse(TClientSpouse aValue) { FCS = aValue; }
    TTSPActTaxType ActType() const;
    void SetActType(TTSPActTaxType aValue);
    bool AllowRoth = true;
    bool AllowPreTax = true;
    bool DataChanged() const { return FDataChanged; }
    bool Dirty() const { return FDirty; }
    TTSPAnnuityDisplayMode Mode() const { return FMode; }

    void UpdateDisplay();
    void LoadData();
    void SaveData();
    void BeforePrint();
    TdmTSPData& TSPData() { return *FdmTSPData; }
    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }

    std::function<void()> OnClose;
    std::function<void(TFedTSPAnnuityOption aOption)> OnAnnuityClicked;

    // For tests and the host: the controls and the option labels.
    QRadioButton* PreTaxButton() const { return FPreTax; }
    QRadioButton* RothButton() const { return FRoth; }
    QLabel* ActTypeLabel() const { return FActTypeLabel; }
    QRadioButton* RetirementButton() const { return FAtRetirement; }
    QRadioButton* CustomDateButton() const { return FAtCustomDate; }
    QDateEdit* PurchaseDateEdit() const { return FPurchaseDate; }
    QRadioButton* ProjectedBalanceButton() const { return FProjected; }
    QRadioButton* CustomBalanceButton() const { return FCustomBalance; }
    QDoubleSpinBox* CustomBalanceEdit() const { return FBalanceEdit; }
    QLabel* ValueLabel(TFedTSPAnnuityOption aOption) const { return FValues[aOption]; }
    QLabel* BETLabel(TFedTSPAnnuityOption aOption) const { return FBETs[aOption]; }
    QLabel* ClientAgeLabel() const { return FClientAge; }
    QLabel* DateErrorLabel() const { return FDateError; }
    QLabel* RateLabel() const { return FRate; }
    QDateEdit* OtherDOBEdit() const { return ShownActType() == tspattRoth ? FOtherDOBRoth : FOtherDOBPreTax; }
    // Clicks an option's value label, as the adviser would.
    void ClickOption(TFedTSPAnnuityOption aOption);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void BuildDataGroup(QWidget* aParent, class QVBoxLayout* aMain);
    void BuildOptionsGroup(QWidget* aParent, class QVBoxLayout* aMain);
    TTSPBaseAccount* ShownAccount() const;
    TTSPActTaxType ShownActType() const;
    void ApplyChoices();
    void SetActiveGroup(int aIndex);

    int FLoading = 0;
    TTSPAnnuityDisplayMode FMode;
    TdmFedPenData* FdmPenData;
    TRetireCalcs& FRetireCalcs;
    std::unique_ptr<TdmTSPData> FdmTSPData;
    std::unique_ptr<TNullableDates> FOtherDOBLink;
    TClientSpouse FCS = csClient;
    bool FDataChanged = false;
    bool FDirty = true;
    TLayoutLabelGroups FLabelGroups;
    int FActiveLabelGroup = -1;

    QWidget* FActRow = nullptr;
    QLabel* FActCaption = nullptr;
    QRadioButton* FPreTax = nullptr;
    QRadioButton* FRoth = nullptr;
    QLabel* FActTypeLabel = nullptr;
    QWidget* FPurchaseRow = nullptr;
    QRadioButton* FAtRetirement = nullptr;
    QRadioButton* FAtCustomDate = nullptr;
    QDateEdit* FPurchaseDate = nullptr;
    QLabel* FClientAge = nullptr;
    QLabel* FDateError = nullptr;
    QLabel* FSpouseAge = nullptr;
    QLabel* FSpouseError = nullptr;
    QDateEdit* FOtherDOBPreTax = nullptr;
    QDateEdit* FOtherDOBRoth = nullptr;
    QLabel* FRate = nullptr;
    QLabel* FRateNote = nullptr;
    QRadioButton* FProjected = nullptr;
    QRadioButton* FCustomBalance = nullptr;
    QLabel* FProjectedLabel = nullptr;
    QDoubleSpinBox* FBalanceEdit = nullptr;
    QLabel* FCOLA = nullptr;
    QPushButton* FClose = nullptr;
    std::array<QLabel*, TSPAnnuityOptionCount> FValues{};
    std::array<QLabel*, TSPAnnuityOptionCount> FBETs{};
};
