#include "gap/accounts/insurance/RetireCFELifeIns.h"

#include "engine/income/LifeInsAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/accounts/insurance/LifeInsAccountEditor.h"
#include "model/federal/storage/FedPenDataDM.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TCFEClassInfo TframeRetireLifeIns::ClassInfo()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeRetireLifeIns");
    c.Caption = QStringLiteral("Life Insurance");
    c.PageOrder = 600;
    c.LoadAccounts = [](TdmFedPenData& aData, TRetireCalcs& aCalcs) {
        TdmOtherActs(aData.ClientDB()).LoadLifeIns(aData.ClientID(), aCalcs.LifeInsActs());
    };
    c.GetEditorActs = [](TRetireCalcs& aCalcs) { return MakeOtherActsListView(aCalcs.LifeInsActs()); };
    c.HasActs = [](TRetireCalcs& aCalcs) { return aCalcs.LifeInsActs().Count() > 0; };
    c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData,
                  TAccountEditorMode aMode) -> TframeBaseCFE* {
        return new TframeRetireLifeIns(aOwner, aCalcs, aData, aMode);
    };
    return c;
}

TframeRetireLifeIns::TframeRetireLifeIns(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                                         TAccountEditorMode aMode)
    : TframeBaseCFE(aOwner, aRetireCalcs, aPenData, aMode), FView(MakeOtherActsListView(aRetireCalcs.LifeInsActs()))
{
    const TCFEPageFrame frame = BuildCFEPageFrame(this, ClassCaption(), GetHeaderText(), false);
    FNoAccount = frame.NoAccount;
    FAccountGroup = frame.AccountGroup;
    QVBoxLayout* v = frame.BodyLayout;
    FEditor = new TframeLifeInsEditor(FAccountGroup);
    FEditor->AssignClientSpouse(&aRetireCalcs.Client(), &aRetireCalcs.Spouse());
    FEditor->SetIncludeSpouse(aRetireCalcs.HasSpouse());
    FEditor->OnChanged = [this] { DoChanged(); };
    v->addWidget(FEditor, 1);
    BindNameEditor();
    ShowNoAccount(true);
}

TframeRetireLifeIns::~TframeRetireLifeIns() = default;

QString TframeRetireLifeIns::GetHeaderText() const
{
    return QStringLiteral("Enter the life insurance policies of the client and spouse (if relevant) with their "
                          "premiums, distributions and year-by-year values, or import an illustration.");
}

QString TframeRetireLifeIns::BaseUniqueName() const
{
    return TLifeInsAct::ClassName();
}

QLineEdit* TframeRetireLifeIns::GetNameEditor() const
{
    return FEditor ? FEditor->NameEditor() : nullptr;
}

TLifeInsAct* TframeRetireLifeIns::Account() const
{
    return FRetireCalcs.LifeInsActs().ByID(FAccountID);
}

void TframeRetireLifeIns::SaveChanges()
{
    TLifeInsAct* act = Account();
    if (!act)
        return;
    FEditor->AssignControlsToAct(*act);
    // The name goes with the row: a refused name never reaches it (the rename is checked first).
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).UpdateLifeInsAct(*act);
}

void TframeRetireLifeIns::LoadAccount(int aAccountID)
{
    {
        TCFELoadingGuard guard(FLoading);
        TLifeInsAct* act = FRetireCalcs.LifeInsActs().ByID(aAccountID);
        FAccountID = act ? aAccountID : 0;
        FEditor->SetIncludeSpouse(FRetireCalcs.HasSpouse());
        FEditor->AssignActToControls(act);
    }
    UpdateControls();
}

void TframeRetireLifeIns::AddAccount()
{
    const QString name = GetNewAccountName();
    int id = 0;
    if (FPenData) {
        id = TdmOtherActs(FPenData->ClientDB()).AddLifeInsAct(FPenData->ClientID(), FRetireCalcs.LifeInsActs(), name)->ActID();
    } else {
        for (TLifeInsAct* a : FRetireCalcs.LifeInsActs())
            id = std::max(id, a->ActID());
        FRetireCalcs.LifeInsActs().AddAccount(++id)->SetName(name);
    }
    DoAccountListChanged(id);
    FocusedActNameEditor();
}

void TframeRetireLifeIns::DeleteAccount(int aActID)
{
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).DeleteLifeInsAct(aActID);
    FRetireCalcs.LifeInsActs().Delete(aActID);
    if (aActID == FAccountID)
        LoadAccount(0);
    DoAccountListChanged(0);
}

void TframeRetireLifeIns::UpdateControls()
{
    ShowNoAccount(FAccountID == 0);
    if (FAccountID == 0)
        return;
    FEditor->SetIncludeSpouse(FRetireCalcs.HasSpouse());
    FEditor->UpdateControls();
}

void TframeRetireLifeIns::SkinChanged()
{
    FEditor->SkinChanged();
}
