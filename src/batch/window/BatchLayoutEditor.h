#pragma once

// What the two layout editors share: the stored layouts of one kind in a
// list with New, Rename and Delete, and the chosen layout's values in the
// vertical property grid. OK stores the shown layout; New, Rename and Delete
// change the store at once. The kinds supply the grid and its values.

#include "batch/engine/ZARQConfigs.h"
#include "batch/window/BatchPrompts.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QComboBox>
#include <algorithm>
#include <functional>
#include <vector>

class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TMemIniFile;
class TZARQPropertyGrid;

// A drop-down of fixed choices, listed in the order of their enumeration,
// and the enumeration value chosen.
QComboBox* LayoutChoice(QWidget* aParent, const QStringList& aItems);
// A number row of a layout editor, and a whole-number row.
QDoubleSpinBox* LayoutNumber(QWidget* aParent, double aMin, double aMax, int aDecimals, const QString& aSuffix = {});
QSpinBox* LayoutWhole(QWidget* aParent, int aMin, int aMax);
template <class E>
E LayoutChoiceValue(const QComboBox* aBox)
{
    return static_cast<E>(std::max(0, aBox->currentIndex()));
}

// A table of change tiers: each row a limit (income in dollars or age in
// years) with a funding choice and the split a proportional increase takes.
// Rows come back by ascending limit, since the first tier that covers a value applies.
// The entries of a comma-separated list as typed, trimmed, empty ones left out.
QStringList ListEntries(const QString& aText);

class TLayoutTierTable : public QWidget
{
    Q_OBJECT
public:
    struct TRow
    {
        double Limit = 0;
        int Funding = 0;
        int Split = 0;
    };
    TLayoutTierTable(const QStringList& aFundingChoices, const QStringList& aSplitChoices, QWidget* aParent);

    void AddRow(const TRow& aRow);
    void SetRows(const std::vector<TRow>& aRows);
    std::vector<TRow> Rows() const;

    QTableWidget* tblTiers = nullptr;
    QPushButton* btnAddTier = nullptr;
    QPushButton* btnDeleteTier = nullptr;

private:
    QStringList FFundingChoices;
    QStringList FSplitChoices;
};

class TBatchLayoutEditor : public TZARQBaseForm
{
    Q_OBJECT
public:
    TBatchLayoutEditor(TDBAccess& aDB, TZARQConfigItemType aKind, const QString& aTitle, QWidget* aOwner);

    int LayoutID() const { return FID; }
    const QString& LayoutName() const { return FName; }
    void SetLayoutID(int aID);

    void btnNewClick();
    void btnRenameClick();
    void btnDeleteClick();
    // Stores the values shown into the layout's row; false, with the reason
    // told, when a value is refused.
    bool StoreLayout();

    std::function<void(int aConfigID, const QString& aNewName)> OnRenameLayout;
    TBatchPrompts Prompts;

    QListWidget* lbxLayouts = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnDelete = nullptr;
    TZARQPropertyGrid* grdLayout = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Call once the grid holds the kind's rows.
    void FinishLayout();
    // The stored text of a layout into the kind's object and the grid.
    virtual void ShowValues(int aID, const QString& aName, TMemIniFile& aIni) = 0;
    // The grid into the kind's object; false (after telling why) when refused.
    virtual bool ReadValues() = 0;
    // The kind's object with aName, as stored text.
    virtual void WriteValues(const QString& aName, TMemIniFile& aIni) const = 0;
    // A new layout of the kind with its defaults, as stored text.
    virtual void WriteDefaults(const QString& aName, TMemIniFile& aIni) const = 0;
    int FLoading = 0;

private:
    void FillList();
    void ShowLayout(int aID);
    bool NameFree(const QString& aName, int aExceptID) const;

    TZARQConfigItemType FKind;
    TdmZARQConfigs FStore;
    TZARQConfigItems FItems;
    int FID = -1;
    QString FName;
};

// An editor of one layout kind TLayout (constructed from an id and a name,
// stored under the layouts' section): its stored text read into the layout
// shown, and the layout or a new one with its defaults written back.
template <class TLayout>
class TBatchLayoutEditorOf : public TBatchLayoutEditor
{
public:
    using TBatchLayoutEditor::TBatchLayoutEditor;
    const TLayout& Layout() const { return FLayout; }

protected:
    // The start of ShowValues: the stored layout becomes the one shown.
    void LoadLayout(int aID, const QString& aName, TMemIniFile& aIni)
    {
        FLayout = TLayout(aID, aName);
        FLayout.LoadSettings(aIni, TdmZARQConfigs::LayoutSection());
    }
    void WriteValues(const QString& aName, TMemIniFile& aIni) const override
    {
        TLayout layout(FLayout);
        layout.Name = aName;
        layout.SaveSettings(aIni, TdmZARQConfigs::LayoutSection());
    }
    void WriteDefaults(const QString& aName, TMemIniFile& aIni) const override
    {
        TLayout(-1, aName).SaveSettings(aIni, TdmZARQConfigs::LayoutSection());
    }

    TLayout FLayout;
};
