#pragma once

// Types a date into a date editor as the adviser does: the whole text
// replaced key by key, then Return.

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

inline void TypeDateKeys(QDateEdit& aEditor, const QDate& aDate)
{
    if (auto* line = aEditor.findChild<QLineEdit*>())
        line->selectAll();
    QTest::keyClicks(&aEditor, aDate.toString(QStringLiteral("MM/dd/yyyy")));
    QTest::keyClick(&aEditor, Qt::Key_Return);
}

// Clears a date editor as the adviser does: the text selected and deleted,
// then Return, and the editing finished.
inline void ClearDateKeys(QDateEdit& aEditor)
{
    aEditor.setFocus();
    if (auto* line = aEditor.findChild<QLineEdit*>())
        line->selectAll();
    QTest::keyClick(&aEditor, Qt::Key_Delete);
    QTest::keyClick(&aEditor, Qt::Key_Return);
    emit aEditor.editingFinished();
}
