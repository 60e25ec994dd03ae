#pragma once

// The editor page of the retirement savings accounts of client and spouse
// (table SavingsInfo): every committed edit goes into the account object and
// into the database at once. The save runs twice: the adviser's own entries
// are stored, then the values the analysis imposes are put into the account
// (and shown) so that the projection runs with them.

#include "gap/accounts/RetireCFEBase.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class TGlidePaths;
class TMemIniFile;
class TRetireActContribLayoutEditors;
class TRetirePersonBase;
class TSavingsAct;
class TSavingsActs;
class TdmSavingsActs;
class TfrmActAccumGrid;

// What the page shows of the shown account, worked out by UpdateControls.
struct TSavingsPageShown
{
    bool Owner = false;
    bool UsesGlidePath = false;
    bool GlidePath = false;
    bool AccumROR = false;
    bool DefaultAccumROR = false;
    bool YearInherited = false;
    bool Contributions = false;
    bool InheritedNote = false;
    bool SecureActNote = false;
    bool SecureAct = false;
    bool SecureActCustom = false;
    bool PayoutMethod = false;
    bool ImposedPayoutMethod = false;
    bool PayoutROR = false;
    bool ImposedPayoutROR = false;
    bool PayoutPercent = false;
    bool PayoutDollar = false;
    bool DistStart = false;
    bool DistStartDate = false;
    bool DistStartValue = false;
    bool Taxation = false;
    bool CostBasis = false;
    bool TaxedAs = false;
    bool RetireTransfer = false;
    bool TransferSources = false;
    bool SingleTransferSource = false;
    bool TransferOccurs = false;
    bool TransferOccursRetire = false;
    bool TransferDollar = false;
    bool TransferPercent = false;
    bool BalanceTransferred = false;
    bool TransferNotes = false;
    bool SecureActOwnerPastRBD = false;
    bool AnnuityReduceMethod = false;
    bool AnnuitySurvivorReduceValue = false;
    // Tax-wise prompts and the end-of-year transfer (advanced mode with tax-wise taxation).
    bool TaxWiseDist = false;
    bool TaxWiseDistMethodEnabled = false;
    bool TaxWiseDistTierCount = false;
    bool TaxWiseDistTierValue = false;
    bool TaxWiseDistPriority = false;
    bool TaxWiseTransfer = false;
    bool TransferFundsEnabled = false;
    bool TransferEditorsEnabled = false;
    bool TransferHighBracket = false;
    bool TransferValue = false;
    bool TransferHighBracketEnabled = false;
    bool TransferValueEnabled = false;
    bool TransferTargetEnabled = false;
};

class TframePenCashFlowSavings : public TframeBaseCFE
{
    Q_OBJECT
public:
    static TCFEClassInfo ClassInfo();

    TframePenCashFlowSavings(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                             TAccountEditorMode aMode);
    ~TframePenCashFlowSavings() override;

    QString ClassName() const override { return QStringLiteral("TframePenCashFlowSavings"); }
    QString ClassCaption() const override { return QStringLiteral("Retirement Investments"); }
    void SaveChanges() override;
    QString GetHeaderText() const override;
    TOtherActsListView* Accounts() override { return FView.get(); }
    QString BaseUniqueName() const override { return QStringLiteral("TSavingsAct"); }
    QLineEdit* GetNameEditor() const override { return FName; }
    QWidget* GetAccountGroup() const override { return FAccountGroup; }
    QWidget* GetNoAccountGroup() const override { return FNoAccount; }
    void LoadAccount(int aAccountID) override;
    void AddAccount() override;
    void DeleteAccount(int aActID) override;
    void UpdateControls() override;
    void SetupDataChanged(quint64 aData) override;
    void AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString& aActUniqueName) override;
    void SkinChanged() override;

    TSavingsAct* Account() const;
    const TSavingsPageShown& Shown() const { return FShown; }
    int CurrYear() const { return FCurrYear; }
    void SetCurrYear(int aValue) { FCurrYear = aValue; }

    // Editors, for hosts and tests.
    QCheckBox* ActiveBox() const { return FActive; }
    QComboBox* OwnerBox() const { return FOwner; }
    QDoubleSpinBox* BalanceEditor() const { return FBalance; }
    QDoubleSpinBox* RateEditor() const { return FAccumROR; }
    QCheckBox* UsesGlidePathBox() const { return FUsesGlidePath; }
    QComboBox* GlidePathBox() const { return FGlidePath; }
    QComboBox* RMDMethodBox() const { return FRMDMethod; }
    QSpinBox* YearInheritedEditor() const { return FYearInherited; }
    QComboBox* SecureStartBox() const { return FSecureStart; }
    QComboBox* SecureMethodBox() const { return FSecureMethod; }
    QTableWidget* SecureGrid() const { return FSecureGrid; }
    QLabel* SecureTotalLabel() const { return FSecureTotal; }
    QComboBox* PayoutMethodBox() const { return FPayoutMethod; }
    QDoubleSpinBox* PayoutROREditor() const { return FPayoutROR; }
    QComboBox* DistStartBox() const { return FDistStart; }
    QDoubleSpinBox* DistStartValueEditor() const { return FDistStartValue; }
    QDateEdit* DistStartDateEditor() const { return FDistStartDate; }
    QComboBox* TaxMethodBox() const { return FTaxMethod; }
    QComboBox* TransferMethodBox() const { return FTransferMethod; }
    QListWidget* TransferSourceList() const { return FTransferSources; }
    QLabel* BalanceTransferredLabel() const { return FBalanceTransferred; }
    QLabel* TransferNotesLabel() const { return FTransferNotes; }
    QCheckBox* SecureActOwnerPastRBDBox() const { return FSecureOwnerPastRBD; }
    QComboBox* AnnuityReduceMethodBox() const { return FAnnuityReduceMethod; }
    QDoubleSpinBox* AnnuitySurvivorReduceEditor() const { return FAnnuitySurvivorReduce; }
    QComboBox* TaxWiseDistMethodBox() const { return FTaxWiseDistMethod; }
    QSpinBox* TaxWiseDistTierCountEditor() const { return FTaxWiseDistTierCount; }
    QDoubleSpinBox* TaxWiseDistValueEditor() const { return FTaxWiseDistValue; }
    QComboBox* TaxWiseDistPriorityBox() const { return FTaxWiseDistPriority; }
    QCheckBox* TransferFundsBox() const { return FTransferFunds; }
    QSpinBox* TransferStartAgeEditor() const { return FTransferStartAge; }
    QSpinBox* TransferYearsEditor() const { return FTransferYears; }
    QComboBox* TaxTransferValueMethodBox() const { return FTaxTransferValueMethod; }
    QDoubleSpinBox* TransferHighBracketEditor() const { return FTransferHighBracket; }
    QDoubleSpinBox* TransferValueEditor() const { return FTransferValue; }
    QDoubleSpinBox* TransferIncreaseBeforeEditor() const { return FTransferIncreaseBefore; }
    QDoubleSpinBox* TransferIncreaseDuringEditor() const { return FTransferIncreaseDuring; }
    QComboBox* TransferTargetBox() const { return FTransferTarget; }
    TRetireActContribLayoutEditors& ContribEditors() const { return *FContribsEditors; }
    TfrmActAccumGrid* AccumGridWindow() const;

    // The SECURE rows' shares as entered (empty cells as nullopt).
    QList<std::optional<double>> SecureShares() const;
    // A share typed into the grid; refused (false, message) when the total would pass 100.
    bool EditSecureShare(int aRow, double aValue);
    // The adviser picks a distribution start method: its start is proposed.
    void ChooseDistStartMethod(TSavingsDistStartMethods aMethod);
    void ShowActAccumGrid();
    void EditGlidePaths();
    // The settings changed the offered payout methods.
    void PayoutMethodsChanged();

private:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void BuildLayout();
    void AssignActToControls(TSavingsAct* aAct);
    void AssignControlsToAct(TSavingsAct& aAct, bool aStorage);
    void UpdateRMDSecureActDist();
    void FillGlidePaths();
    void FillPayoutMethods();
    void FillTransferSources();
    void RemoveTransfersInto(int aActID);
    TdmSavingsActs Store() const;
    // The adviser's own entries of an account, as stored; the live account in
    // the analysis carries what the settings impose on top of them.
    TSavingsAct& UserEntry(TSavingsAct& aLive);
    TClientSpouse GetActOwner() const;
    TRetirePersonBase* OwnerPerson() const;
    bool IsActActive() const;
    int GetYearInherited() const;
    bool UsesSecureActRules() const;
    TRetirePayoutMethod GetPayoutMethod(bool aUserEntry) const;
    TSavingsDistStartMethods GetDistStartMethod() const;
    bool GetGlidePathPayoutROR(double& aRate) const;
    bool AllowRetireTransfer() const;
    quint8 GetRetireTransferMethod(bool aStorage) const;
    QStringList GetTransferSourceNames() const;
    QList<TSavingsAct*> TransferCandidates() const;
    bool ShowTaxWiseOptions() const;
    void FillTransferTargets();

    std::unique_ptr<TOtherActsListView> FView;
    struct TUserEntry
    {
        TSavingsAct* Live = nullptr;
        std::unique_ptr<TSavingsActs> List;
    };
    std::map<int, TUserEntry> FUserEntries;
    // The account was stored under a new key: everything follows it there.
    void FollowNewRow(TSavingsAct& aLive, int aNewID);
    // The orders and transfers that named the account by its old key name it by the new one.
    void RenameReferences(const TSavingsAct& aMoved, const QString& aOldInternal, const QString& aOldUnique);
    void RenameInESOPs(const QString& aOldUnique, const QString& aNewUnique);
    static void RenameInBuckets(TMemIniFile& aBuckets, const QString& aOldUnique, const QString& aNewUnique);
    std::unique_ptr<TRetireActContribLayoutEditors> FContribsEditors;
    QPointer<TfrmActAccumGrid> FfrmActAccumGrid;
    TSavingsPageShown FShown;
    int FCurrYear;
    int FLastSecureActStartMethod = 255;

    QWidget* FAccountGroup;
    QWidget* FNoAccount;
    QLineEdit* FName;
    QCheckBox* FActive;
    QPushButton* FDebug;
    QFormLayout* FInfoForm;
    QComboBox* FOwner;
    QDoubleSpinBox* FBalance;
    QCheckBox* FUsesGlidePath;
    QComboBox* FGlidePath;
    QWidget* FGlidePathRow;
    QDoubleSpinBox* FAccumROR;
    QLabel* FDefaultAccumROR;
    QComboBox* FRMDMethod;
    QSpinBox* FYearInherited;
    QLabel* FInheritedNote;
    QGroupBox* FSecureGroup;
    QFormLayout* FSecureForm;
    QComboBox* FSecureStart;
    QLabel* FSecureNote;
    QCheckBox* FSecureOwnerPastRBD;
    QComboBox* FSecureMethod;
    QTableWidget* FSecureGrid;
    QLabel* FSecureTotal;
    QTimer* FSecureTimer;
    QGroupBox* FContribGroup;

    QGroupBox* FTransferGroup;
    QFormLayout* FTransferForm;
    QComboBox* FTransferMethod;
    QListWidget* FTransferSources;
    QLabel* FSingleSource;
    QComboBox* FTransferOccurs;
    QLabel* FTransferOccursRetire;
    QDoubleSpinBox* FTransferDollar;
    QDoubleSpinBox* FTransferPercent;
    QLabel* FBalanceTransferred;
    QGroupBox* FTaxGroup;
    QFormLayout* FTaxForm;
    QComboBox* FTaxMethod;
    QComboBox* FTaxedAs;
    QDoubleSpinBox* FCostBasis;
    QLabel* FTransferNotes;
    QGroupBox* FTaxWiseTransferGroup;
    QFormLayout* FTaxWiseTransferForm;
    QCheckBox* FTransferFunds;
    QSpinBox* FTransferStartAge;
    QSpinBox* FTransferYears;
    QComboBox* FTaxTransferValueMethod;
    QDoubleSpinBox* FTransferHighBracket;
    QDoubleSpinBox* FTransferValue;
    QGroupBox* FTransferIncreaseGroup;
    QDoubleSpinBox* FTransferIncreaseBefore;
    QDoubleSpinBox* FTransferIncreaseDuring;
    QComboBox* FTransferTarget;
    QGroupBox* FTaxWiseDistGroup;
    QFormLayout* FTaxWiseDistForm;
    QComboBox* FTaxWiseDistMethod;
    QSpinBox* FTaxWiseDistTierCount;
    QDoubleSpinBox* FTaxWiseDistValue;
    QComboBox* FTaxWiseDistPriority;
    QComboBox* FAnnuityReduceMethod;
    QDoubleSpinBox* FAnnuitySurvivorReduce;
    QGroupBox* FDistGroup;
    QFormLayout* FDistForm;
    QLabel* FRetireValue;
    QComboBox* FPayoutMethod;
    QLabel* FImposedPayoutMethod;
    QDoubleSpinBox* FPayoutPercent;
    QDoubleSpinBox* FPayoutDollar;
    QDoubleSpinBox* FPayoutROR;
    QLabel* FImposedPayoutROR;
    QComboBox* FDistStart;
    QDoubleSpinBox* FDistStartValue;
    QDateEdit* FDistStartDate;
};
