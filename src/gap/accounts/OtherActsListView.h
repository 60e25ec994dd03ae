#pragma once

// One kind's account list of an analysis seen without its account type, so
// that the account list widget and the Other Accounts page work over any kind.

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireBaseAccounts.h"

#include <QString>
#include <memory>

class TMemIniFile;

class TOtherActsListView
{
public:
    virtual ~TOtherActsListView() = default;
    virtual int Count() const = 0;
    virtual int ActID(int aIndex) const = 0;
    virtual QString Name(int aIndex) const = 0;
    virtual int IndexOfName(const QString& aName) const = 0;
    virtual QString NextFreeName() const = 0;
    virtual bool HasFooter() const = 0;
    virtual QString GetFooter() const = 0;
    virtual void AddPopupMenuItems(TActsPopupMenuItems& aMenu) = 0;
    virtual void PopupMenuItemClicked(int aItem, int aValue) = 0;
    virtual void LoadListSettings(TMemIniFile& aSettings) = 0;
    virtual void SaveListSettings(TMemIniFile& aSettings) = 0;
};

template <class T>
class TOtherActsListOf : public TOtherActsListView
{
public:
    explicit TOtherActsListOf(TBaseRetireOtherAccounts<T>& aActs) : FActs(aActs) {}
    int Count() const override { return FActs.Count(); }
    int ActID(int aIndex) const override { return FActs.Items(aIndex)->ActID(); }
    QString Name(int aIndex) const override { return FActs.Items(aIndex)->Name(); }
    int IndexOfName(const QString& aName) const override { return FActs.IndexOfName(aName); }
    QString NextFreeName() const override { return FActs.NextFreeName(); }
    bool HasFooter() const override { return FActs.HasFooter(); }
    QString GetFooter() const override { return FActs.GetFooter(); }
    void AddPopupMenuItems(TActsPopupMenuItems& aMenu) override { FActs.AddPopupMenuItems(aMenu); }
    void PopupMenuItemClicked(int aItem, int aValue) override { FActs.PopupMenuItemClicked(aItem, aValue); }
    void LoadListSettings(TMemIniFile& aSettings) override { FActs.LoadListSettings(aSettings); }
    void SaveListSettings(TMemIniFile& aSettings) override { FActs.SaveListSettings(aSettings); }
    TBaseRetireOtherAccounts<T>& Acts() const { return FActs; }

private:
    TBaseRetireOtherAccounts<T>& FActs;
};

template <class T>
std::unique_ptr<TOtherActsListView> MakeOtherActsListView(TBaseRetireOtherAccounts<T>& aActs)
{
    return std::make_unique<TOtherActsListOf<T>>(aActs);
}
