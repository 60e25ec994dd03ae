#pragma once

// Date editors of an input page tied to date columns that may be empty: an
// empty column shows a blank (the editor's minimum), a blank is stored as an
// empty column, and loading never writes. Editors of one column show the
// same date.

#include "foundation/types/DateTime.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class QDateEdit;
class QVariant;
class QWidget;
class TFBDataSet;

class TNullableDates
{
public:
    using TDataSetGetter = std::function<TFBDataSet*()>;
    explicit TNullableDates(TDataSetGetter aDataSet) : FDataSet(std::move(aDataSet)) {}

    // A date editor accepting aMin to aMax, or a blank.
    static QDateEdit* NewEditor(QWidget* aParent, const char* aName, QDate aMin, QDate aMax);
    // 0 for a blank.
    static TDateTime Value(const QDateEdit* aEdit);
    static void SetValue(QDateEdit* aEdit, TDateTime aValue);
    // A stored date (a QDate or QDateTime value); 0 for anything else.
    static TDateTime FromVariant(const QVariant& aValue);
    // Limits a date editor to aMin to aMax, keeping its blank.
    static void SetRange(QDateEdit* aEdit, QDate aMin, QDate aMax);

    void Add(QDateEdit* aEdit, const QString& aField);
    void Load();
    // Called after a user's edit was stored.
    std::function<void(QDateEdit* aEdit)> OnUserEdit;
    // Tells the editors' handlers that a load runs (no store, no edit report).
    std::function<bool()> IsLoading;

private:
    void Store(QDateEdit* aEdit);

    TDataSetGetter FDataSet;
    std::vector<std::pair<QDateEdit*, QString>> FLinks;
};
