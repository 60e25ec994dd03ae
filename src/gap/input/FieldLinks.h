#pragma once

// Editors of an input page tied to the columns of one row. Loading fills the
// editors and never writes the row; a user's edit of an editor writes its
// column at once, and only when the value differs from the stored one, so an
// untouched page leaves its row as it was.

#include "foundation/types/DateTime.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;
class TFBDataSet;
class TFBField;
class TFBValue;

class TFieldLinks
{
public:
    using TDataSetGetter = std::function<TFBDataSet*()>;
    explicit TFieldLinks(TDataSetGetter aDataSet) : FDataSet(std::move(aDataSet)) {}

    // QSpinBox, QDoubleSpinBox, QDateEdit, QComboBox (item data the stored
    // value) or QCheckBox ("T"/"F" in a text column, else 1/0).
    void Add(QWidget* aEditor, const QString& aField);
    // Fills every editor from the row; an empty column leaves the editor's default.
    void Load();
    // Writes the editor's value into its column when it differs.
    void Store(QWidget* aEditor);
    // Called after a user's edit was stored (the page marks itself changed).
    std::function<void(QWidget* aEditor)> OnUserEdit;

    TFBField* Field(const QString& aName) const;
    bool HasRow() const;
    // Writes aValue into aField when the column is empty or differs.
    static bool WriteIfDiffers(TFBField& aField, const TFBValue& aValue);
    static bool WriteIfDiffers(TFBDataSet* aDataSet, const QString& aField, const TFBValue& aValue);

private:
    struct TLink
    {
        QWidget* Editor;
        QString Field;
    };
    void Connect(QWidget* aEditor);
    TFBValue EditorValue(const TLink& aLink, const TFBField& aField) const;
    void LoadEditor(const TLink& aLink, const TFBField& aField);

    TDataSetGetter FDataSet;
    std::vector<TLink> FLinks;
    int FLoading = 0;
};
