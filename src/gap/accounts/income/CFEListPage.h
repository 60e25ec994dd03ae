#pragma once

// What the list-based account pages share (annuities, known income, lump
// sums): the caption, header and name editor over groups of captioned items,
// the commit rules of their editors, and the state of each item (shown,
// enabled, caption) kept as the page's own logic, apart from the widgets.

#include "gap/accounts/RetireCFEBase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

class Currency;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class TRetireActMsgs;
class TZARQDateEdit;
class TZARQNumberEdit;

class TframeCFEListPage : public TframeBaseCFE
{
    Q_OBJECT
public:
    TframeCFEListPage(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData, TAccountEditorMode aMode,
                      const QString& aCaption, const QString& aHeader);

    QString GetHeaderText() const override { return FHeader; }
    QLineEdit* GetNameEditor() const override { return FName; }
    QWidget* GetAccountGroup() const override { return FAccountGroup; }
    QWidget* GetNoAccountGroup() const override { return FNoAccount; }

    // The state of an item (or group) by its key, as the last UpdateControls left it.
    bool ItemShown(const QString& aKey) const;
    bool ItemEnabled(const QString& aKey) const;
    QString ItemCaption(const QString& aKey) const;
    // The keys of the shown items of a group's form, in their order there.
    QStringList ShownItemsOf(const QString& aGroupKey) const;
    // The captions of a combo box's items, in order.
    static QStringList ComboTexts(const QComboBox* aCombo);

protected:
    // A titled group (empty title: none) under the name editor; its key is aKey.
    QFormLayout* AddGroup(const QString& aKey, const QString& aTitle);
    // An item of a group's form; the caption defaults to the key.
    void AddItem(QFormLayout* aForm, const QString& aKey, QWidget* aField, const QString& aCaption = QString());
    void ShowItem(const QString& aKey, bool aValue);
    void EnableItem(const QString& aKey, bool aValue);
    void SetItemCaption(const QString& aKey, const QString& aCaption);
    // Puts the item directly after another item of the same form.
    void MoveItemAfter(const QString& aKey, const QString& aAfterKey);
    QWidget* ItemField(const QString& aKey) const;

    TZARQNumberEdit* NewNumber(int aDecimals, std::optional<double> aMin, std::optional<double> aMax,
                               bool aCurrency = true);
    TZARQDateEdit* NewDate();
    // Items valued 0, 1, ... unless values are given.
    QComboBox* NewCombo(const QStringList& aCaptions, const QList<int>& aValues = {});
    QCheckBox* NewCheck(const QString& aCaption);

    // Commit rules: a value editor commits when left with a value other than
    // the one it had, a combo box or check box when it changes; never while
    // the page fills its editors.
    void CommitOnLeave(TZARQNumberEdit* aEdit);
    void CommitOnLeave(TZARQDateEdit* aEdit);
    void CommitOnChange(QComboBox* aCombo);
    void CommitOnChange(QCheckBox* aCheck);

    // The value of the chosen item; 0 for an empty combo.
    static int ComboValue(const QComboBox* aCombo);
    static void SetComboValue(QComboBox* aCombo, int aValue);
    static double NumberValue(const TZARQNumberEdit* aEdit);
    // The editor's value as money (times 10,000, rounded).
    static Currency MoneyValue(const TZARQNumberEdit* aEdit);
    // A day number; 0 for an empty date.
    static double DateValue(const TZARQDateEdit* aEdit);
    static void SetDateValue(TZARQDateEdit* aEdit, double aDate);

    // The taxation group of the list pages: shown unless the analysis is
    // untaxed; the dependent item for aDependentShown; "Taxed As" and
    // "Tax-Bracket Priority" only in advanced mode with the tax-wise method
    // and a taxed account.
    void UpdateTaxation(const QString& aGroupKey, const QString& aDependentKey, bool aDependentShown, int aTaxBasis);

    // The account's messages as one label each in a group's form; the group shows only with messages.
    void ShowAccountMessages(QFormLayout* aForm, const QString& aGroupKey, const TRetireActMsgs* aMsgs);
    static QStringList MessageLabelTexts(const QFormLayout* aForm);
    // "January, 2027"; empty for no date.
    static QString MonthYearText(double aDate);

    // Empties the name and every value editor, date and check box (no account shown).
    void ClearEditors();
    // The ID after the highest of a list's accounts (for pages without storage).
    template <class TList>
    static int NextActID(TList& aList)
    {
        int id = 0;
        for (auto* a : aList)
            id = std::max(id, a->ActID());
        return id + 1;
    }
    // After an add: the list shows the new account and its name editor takes focus.
    void AccountAdded(int aActID);
    // After a delete: the page empties if it showed the account, and the list follows.
    void AccountDeleted(int aActID);

    QLabel* FCaptionLabel;
    QLabel* FHeaderLabel;
    QVBoxLayout* FBody;

private:
    struct TItem
    {
        QFormLayout* Form = nullptr;
        QWidget* Field = nullptr;
        QGroupBox* Group = nullptr;
        QString Caption;
        bool Shown = true;
        bool Enabled = true;
    };
    TItem* Item(const QString& aKey);
    const TItem* Item(const QString& aKey) const;

    QString FHeader;
    QWidget* FAccountGroup;
    QWidget* FNoAccount;
    QLineEdit* FName;
    QHash<QString, TItem> FItems;
};
