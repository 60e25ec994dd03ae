#pragma once

// The retirement budget of the Retirement Income page: the 49 fixed budget
// items with an amount per priority and each item's options, stored as the
// INI text of PensionInfo.RetireBudget (version 2; version 1 texts are read
// through the table of moved items) and handed to the budget income-need
// model of the analysis.

#include "foundation/types/DateTime.h"
#include "model/needs/NeedsTypes.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TMemIniFile;


struct TRetireBudgetRow
{
    int ID = 0;
    TRetireBudgetCategory Category = rbcHousing;
    TRetireBudgetDescrip Descrip = rbdMortage;
    QString Text;
    // Essential, Important, Discretionary; empty means none.
    std::array<std::optional<double>, 3> Amounts;
    QString Options;
};

// Where an item of the earlier budget structure went.
struct TBudgetRemap
{
    int NewID;
    TRetireBudgetPriority Column;
    bool Moved;
};
TBudgetRemap RemapBudgetID(int aOldID);

// Notes and options inside the budget text: blanks as "+", punctuation and
// control characters as "%" and two hex digits. Decoding keeps a "%" that
// has no two hex digits after it as it is, so a damaged text still loads.
QString EncodeBudgetText(const QString& aText);
QString DecodeBudgetText(const QString& aText);

class TRetireBudgetGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { bcCategory, bcItem, bcEssential, bcImportant, bcDiscretionary, bcCount };

    explicit TRetireBudgetGrid(QObject* aParent = nullptr);

    // The owner's birth date (the spouse for rboSpouse, else the client).
    std::function<TDateTime(TRetireBudgetOwner)> OwnerDOB;
    // The page's cost-of-living values, the defaults of an item's own.
    std::function<double()> PreRetireCOLA;
    std::function<double()> RetireCOLA;
    // Shown by LoadBudget when merged earlier items had other options.
    std::function<void(const QString& aTitle, const QString& aText)> ShowMessage;

    bool RenameAllBudgetItems = false;
    TRetireBudgetStartEndMethod StartEndMethod = rbsemAge;
    bool ShowImportant = true;
    bool ShowDiscretionary = true;
    // Defaults of the two flags when the text has none (the calculator settings).
    bool DefaultShowImportant = true;
    bool DefaultShowDiscretionary = true;

    void InitBudgetGrid();
    void LoadBudget(const QString& aText);
    QString SaveBudget() const;
    void ReadBudgetOptions(TRetireBudgetItem& aItem, const QString& aOptions) const;
    QString WriteBudgetOptions(bool aFull, TRetireBudgetStartEndMethod aMethod, const TRetireBudgetItem& aItem) const;
    void AssignBudgetModel(TRetireIncomeBudgetModel& aNeed);
    TDateTime OwnerDateAtAge(TRetireBudgetOwner aOwner, double aAge) const;
    double OwnerAgeAtDate(TRetireBudgetOwner aOwner, TDateTime aDate) const;

    static bool Renameable(TRetireBudgetDescrip aDescrip) { return aDescrip >= rbdOther1 && aDescrip <= rbdOther3; }
    bool CanRename(int aRow) const { return RenameAllBudgetItems || Renameable(Row(aRow).Descrip); }
    int RowOfID(int aID) const;
    const TRetireBudgetRow& Row(int aRow) const { return FRows.at(std::size_t(aRow)); }
    TRetireBudgetRow& Row(int aRow) { return FRows.at(std::size_t(aRow)); }
    int Count() const { return int(FRows.size()); }
    // The row's note as typed (lines joined by line breaks); empty when none.
    QString Note(int aRow) const;
    // Writes the note into the row's options, the other keys staying as they are.
    void SetNote(int aRow, const QString& aNote);
    // Many rows changed at once (an import): one reset, then one edit report.
    void BeginUpdate() { beginResetModel(); }
    void EndUpdate();

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

signals:
    void BudgetEdited();

private:
    void ReadOptionsIni(TRetireBudgetItem& aItem, const TMemIniFile& aIni) const;
    std::vector<TRetireBudgetRow> FRows;
};
