#pragma once

// The editor page of the life insurance policies (account definitions of
// kind 3): the list pattern of the other kinds over one policy editor.

#include "gap/accounts/RetireCFEBase.h"

#include <memory>

class QLabel;
class TLifeInsAct;
class TframeLifeInsEditor;

class TframeRetireLifeIns : public TframeBaseCFE
{
    Q_OBJECT
public:
    static TCFEClassInfo ClassInfo();

    TframeRetireLifeIns(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                        TAccountEditorMode aMode);
    ~TframeRetireLifeIns() override;

    QString ClassName() const override { return QStringLiteral("TframeRetireLifeIns"); }
    QString ClassCaption() const override { return QStringLiteral("Life Insurance"); }
    QString GetHeaderText() const override;
    TOtherActsListView* Accounts() override { return FView.get(); }
    QString BaseUniqueName() const override;
    QLineEdit* GetNameEditor() const override;
    QWidget* GetAccountGroup() const override { return FAccountGroup; }
    QWidget* GetNoAccountGroup() const override { return FNoAccount; }
    void SaveChanges() override;
    void LoadAccount(int aAccountID) override;
    void AddAccount() override;
    void DeleteAccount(int aActID) override;
    void UpdateControls() override;
    void SkinChanged() override;

    TLifeInsAct* Account() const;
    TframeLifeInsEditor* Editor() const { return FEditor; }

private:
    std::unique_ptr<TOtherActsListView> FView;
    QWidget* FAccountGroup;
    QWidget* FNoAccount;
    TframeLifeInsEditor* FEditor;
};
