#pragma once

// A small host of the Other Accounts page: two kinds whose pages edit only
// the account name (lump sums and known income of the analysis), and the
// metadata of the six kinds for the registry's order.

#include "../TestPrinters.h"

#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/accounts/RetireCFEBase.h"

#include <QLineEdit>
#include <QVBoxLayout>

template <class TList>
class TframeNameOnly : public TframeBaseCFE
{
public:
    using TListGetter = TList& (TRetireCalcs::*)() const;

    TframeNameOnly(QWidget* aOwner, TRetireCalcs& aCalcs, TAccountEditorMode aMode, QString aClassName,
                   QString aCaption, TListGetter aGetter)
        : TframeBaseCFE(aOwner, aCalcs, nullptr, aMode), FClassName(std::move(aClassName)),
          FCaption(std::move(aCaption)), FList((aCalcs.*aGetter)()), FView(FList)
    {
        auto* layout = new QVBoxLayout(this);
        FGroup = new QWidget(this);
        FNone = new QWidget(this);
        FName = new QLineEdit(FGroup);
        (new QVBoxLayout(FGroup))->addWidget(FName);
        layout->addWidget(FGroup);
        layout->addWidget(FNone);
        BindNameEditor();
        ShowNoAccount(true);
    }

    QString ClassName() const override { return FClassName; }
    QString ClassCaption() const override { return FCaption; }
    void SaveChanges() override
    {
        ++Saves;
        if (auto* act = FList.ByID(FAccountID))
            act->SetName(FName->text());
    }
    QString GetHeaderText() const override { return QString(); }
    TOtherActsListView* Accounts() override { return &FView; }
    QString BaseUniqueName() const override { return FClassName; }
    QLineEdit* GetNameEditor() const override { return FName; }
    QWidget* GetAccountGroup() const override { return FGroup; }
    QWidget* GetNoAccountGroup() const override { return FNone; }
    void LoadAccount(int aAccountID) override
    {
        TCFELoadingGuard guard(FLoading);
        auto* act = FList.ByID(aAccountID);
        FAccountID = act ? aAccountID : 0;
        FName->setText(act ? act->Name() : QString());
        ShowNoAccount(!act);
        ++Loads;
    }
    void AddAccount() override
    {
        int id = 1;
        for (auto* a : FList)
            id = std::max(id, a->ActID() + 1);
        const QString name = GetNewAccountName();
        FList.NewAccount(id)->SetName(name);
        DoAccountListChanged(id);
        FocusedActNameEditor();
    }
    void DeleteAccount(int aActID) override
    {
        FList.Delete(aActID);
        DoAccountListChanged(0);
    }
    void Changed() { DoChanged(); }

    int Saves = 0;
    int Loads = 0;
    QWidget* FGroup;
    QWidget* FNone;
    QLineEdit* FName;

private:
    QString FClassName;
    QString FCaption;
    TList& FList;
    TOtherActsListOf<typename std::remove_pointer_t<decltype(std::declval<TList>().Items(0))>> FView;
};

using TframeTestLumpSum = TframeNameOnly<TLumpSumActs>;
using TframeTestKnownIncome = TframeNameOnly<TKnownIncomeActs>;

inline TCFEClassInfo LumpSumKind()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeRetireLumpSum");
    c.Caption = QStringLiteral("Lump Sum");
    c.PageOrder = 300;
    c.GetEditorActs = [](TRetireCalcs& calcs) { return MakeOtherActsListView(calcs.LumpSumActs()); };
    c.Create = [](QWidget* owner, TRetireCalcs& calcs, TdmFedPenData*, TAccountEditorMode mode) -> TframeBaseCFE* {
        return new TframeTestLumpSum(owner, calcs, mode, QStringLiteral("TframeRetireLumpSum"),
                                     QStringLiteral("Lump Sum"), &TRetireCalcs::LumpSumActs);
    };
    return c;
}

inline TCFEClassInfo KnownIncomeKind()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeRetireKnownCashFlows");
    c.Caption = QStringLiteral("Known Income");
    c.PageOrder = 200;
    c.GetEditorActs = [](TRetireCalcs& calcs) { return MakeOtherActsListView(calcs.KnownIncomeActs()); };
    c.Create = [](QWidget* owner, TRetireCalcs& calcs, TdmFedPenData*, TAccountEditorMode mode) -> TframeBaseCFE* {
        return new TframeTestKnownIncome(owner, calcs, mode, QStringLiteral("TframeRetireKnownCashFlows"),
                                         QStringLiteral("Known Income"), &TRetireCalcs::KnownIncomeActs);
    };
    return c;
}

// Metadata only: enough for the registry's order.
inline TCFEClassInfo MetaKind(const char* aClassName, const char* aCaption, int aOrder,
                              TAccountListType aType = altStandard)
{
    TCFEClassInfo c;
    c.ClassName = QString::fromLatin1(aClassName);
    c.Caption = QString::fromLatin1(aCaption);
    c.PageOrder = aOrder;
    c.ListType = aType;
    return c;
}
