#pragma once

// What the plan pages share about a plan's configuration questions: the
// menu items' check marks from the person's answers, an answer taken from
// the menu, and the answers kept in the person's custom data text.

#include <QList>
#include <QString>

class QAction;
class TMemIniFile;
class TPensionAccount;

namespace PlanQuestionAnswers {

// Check items and submenu answers (their data: question and answer ids)
// marked as the account's answers stand, or by the question's default.
void ShowAnswers(const QList<QAction*>& aQuestionItems, const TPensionAccount& aAccount);
// Takes a menu choice into the account's answers; false when nothing changed
// (the default answer of an unanswered question is no answer to store).
bool Choose(TPensionAccount& aAccount, int aQuestionID, int aAnswerID, bool aChecked, bool aSubmenu);
// The answers stored in aSection; an answer the plan no longer offers reads as
// the question's default. An answer already held is replaced, never doubled.
void Load(TPensionAccount& aAccount, const TMemIniFile& aIni, const QString& aSection);
// One line per answer that differs from its question's default, in aSection.
void Save(const TPensionAccount& aAccount, TMemIniFile& aIni, const QString& aSection);

} // namespace PlanQuestionAnswers
