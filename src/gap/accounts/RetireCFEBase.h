#pragma once

// The base of every other-account editor page, and the registry of the page
// kinds. A kind's metadata (caption, order, how its accounts load, which list
// it edits) is read from the registry without creating a page.

#include "gap/accounts/OtherActsListView.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TRetireCalcs;
class TdmFedPenData;

enum TAccountEditorMode { aemBasic = 0, aemAdvanced = 1 };
enum TAccountListType { altStandard = 0, altLayoutCtrl = 1 };
enum TCFEInputMode { cfeimStandard = 0, cfeimPlanAndSavingsAnalysis = 1 };

class TframeBaseCFE;

// The class-level part of a page kind.
struct TCFEClassInfo
{
    QString ClassName;
    QString Caption;
    int PageOrder = 0;
    TAccountListType ListType = altStandard;
    std::function<bool()> Active = [] { return true; };
    // Fills the analysis's list of the kind with the client's stored rows.
    std::function<void(TdmFedPenData&, TRetireCalcs&)> LoadAccounts;
    // The kind's list inside the analysis; empty for altLayoutCtrl kinds.
    std::function<std::unique_ptr<TOtherActsListView>(TRetireCalcs&)> GetEditorActs;
    std::function<bool(TRetireCalcs&)> HasActs = [](TRetireCalcs&) { return false; };
    std::function<TframeBaseCFE*(QWidget*, TRetireCalcs&, TdmFedPenData*, TAccountEditorMode)> Create;
};

class TframeBaseCFEClasses
{
public:
    // Appends and keeps the list ordered by page order (equal orders keep their
    // registration order).
    void Register(TCFEClassInfo aInfo);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TCFEClassInfo& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void DefaultSort();
    // Applies a stored order only when it names exactly the registered classes.
    void CustomSort(const QStringList& aNames);
    bool GetSortOrderSame(const QStringList& aNames) const;
    int GetVisibleCount() const;
    const TCFEClassInfo* GetClassByVisibleIndex(int aIndex) const;
    int IndexOfClassName(const QString& aClassName) const;
    bool SetClassIndex(const QString& aClassName, int aNewIndex);
    QString ItemNames() const;
    QStringList ClassNames() const;
    void Clear() { FItems.clear(); }

private:
    std::vector<TCFEClassInfo> FItems;
};

// The program's one registry.
TframeBaseCFEClasses& CFEClasses();
void RegCashFlowEditor(TCFEClassInfo aInfo);

class TframeBaseCFE : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeBaseCFE(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData, TAccountEditorMode aMode);

    std::function<void(TframeBaseCFE*)> OnChanged;
    std::function<void(TframeBaseCFE*, int)> OnAccountListChanged;
    std::function<void(TframeBaseCFE*)> OnActRenamed;
    // A savings account stored in a new row took aNewID in place of aOldID.
    std::function<void(TframeBaseCFE*, int aOldID, int aNewID)> OnSavingsActIDChanged;
    std::function<void(TframeBaseCFE*, const QString&, const QString&)> OnEditSetup;
    std::function<void(TframeBaseCFE*)> OnActClicked;
    // Shows the refusal of a rename; a message box unless set.
    std::function<void(const QString&)> OnShowError;

    virtual QString ClassName() const = 0;
    virtual QString ClassCaption() const = 0;
    virtual TAccountListType ActListType() const { return altStandard; }

    virtual void SaveChanges() = 0;
    virtual QString GetHeaderText() const = 0;
    virtual TOtherActsListView* Accounts() = 0;
    virtual QString GetNewAccountName();
    virtual QString BaseUniqueName() const = 0;
    virtual QLineEdit* GetNameEditor() const = 0;
    virtual QWidget* GetAccountGroup() const = 0;
    virtual QWidget* GetNoAccountGroup() const = 0;
    virtual QWidget* LayoutList() const { return nullptr; }
    virtual int AccountCount() { return Accounts() ? Accounts()->Count() : 0; }
    virtual bool ActsVisible() const { return true; }
    virtual void UpdateLayoutList() {}
    virtual void UpdateControls() {}
    virtual void SetupDataChanged(quint64 aData) {}
    virtual void LoadAccount(int aAccountID) = 0;
    virtual void AddAccount() = 0;
    virtual void DeleteAccount(int aActID) { DoAccountListChanged(-1); }
    // Pages that take values back from the analysis override it; the others ignore it.
    virtual void AssignToEditors(bool aAssignAll, quint64 aDataTypes, const QString& aActUniqueName) {}
    virtual void SkinChanged() {}
    virtual void RetirePlanChanged() {}
    virtual void FocusFirstAct() {}

    void DoChanged();
    void DoAccountListChanged(int aActID);
    void DoActClicked(int aActID);
    void DoEditSetup(const QString& aSetupName, const QString& aInitDetails);
    void FocusedActNameEditor();
    void ShowNoAccount(bool aValue);
    bool ValidateAccountName(const QString& aName, QString& aError) const;

    int AccountID() const { return FAccountID; }
    QString AccountName() const;
    bool DataChanged() const { return FDataChanged; }
    bool AllowUpdating() const { return FAllowUpdating; }
    void SetAllowUpdating(bool aValue) { FAllowUpdating = aValue; }
    TCFEInputMode InputMode() const { return FInputMode; }
    void SetInputMode(TCFEInputMode aValue);
    TAccountEditorMode EditorMode() const { return FEditorMode; }
    bool Loading() const { return FLoading > 0; }

    // The rename protocol of the name editor (bound by BindNameEditor).
    void NameEditorEntered();
    void NameEditorExited();

protected:
    void AfterCreate() override;
    virtual void InputModeChanged() { UpdateControls(); }
    void DoActRenamed();
    // Pages call it once their name editor exists.
    void BindNameEditor();
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FPenData;
    int FAccountID = 0;
    int FLoading = 1;

private:
    bool FDataChanged = false;
    TAccountEditorMode FEditorMode;
    QString FActName;
    bool FAllowUpdating = false;
    TCFEInputMode FInputMode = cfeimStandard;
};

// Raises the page's loading counter for a scope, also on exceptions.
class TCFELoadingGuard
{
public:
    explicit TCFELoadingGuard(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    ~TCFELoadingGuard() { --FCounter; }
    TCFELoadingGuard(const TCFELoadingGuard&) = delete;
    TCFELoadingGuard& operator=(const TCFELoadingGuard&) = delete;

private:
    int& FCounter;
};

// What every account page starts with: the note shown while there is no
// account, and the account's area (in a scroll area or not) with the page's
// caption and header at its top.
struct TCFEPageFrame
{
    QWidget* NoAccount = nullptr;
    QWidget* AccountGroup = nullptr;
    QWidget* Body = nullptr;  // the parent of the page's editors
    QVBoxLayout* BodyLayout = nullptr;
    QLabel* Caption = nullptr;
    QLabel* Header = nullptr;
};
TCFEPageFrame BuildCFEPageFrame(QWidget* aPage, const QString& aCaption, const QString& aHeader, bool aScrolled);
