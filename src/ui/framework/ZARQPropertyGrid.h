#pragma once

// The vertical property grid: rows of "caption | editor" under category
// rows, as the settings of one object are edited.

#include <QTreeWidget>

class TZARQPropertyGrid : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TZARQPropertyGrid(QWidget* aParent = nullptr);
    // The category row of that caption, created when missing.
    QTreeWidgetItem* Category(const QString& aCaption);
    // Adds a row under aCategory (top level when empty); the grid takes over aEditor.
    QTreeWidgetItem* AddRow(const QString& aCategory, const QString& aCaption, QWidget* aEditor);
    QWidget* Editor(const QString& aCategory, const QString& aCaption) const;
};
