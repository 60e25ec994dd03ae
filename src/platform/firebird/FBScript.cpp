#include "platform/firebird/FBScript.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBSqlText.h"
#include "platform/firebird/FBStatement.h"

#include <QRegularExpression>

namespace {

bool IsDDL(const QString& aWord)
{
    static const QStringList words{"CREATE", "ALTER", "RECREATE", "DROP", "DECLARE", "COMMENT", "GRANT", "REVOKE"};
    return words.contains(aWord);
}

} // namespace

void TFBScript::Execute(const QString& aScript)
{
    static const QRegularExpression endWork(QStringLiteral("^(COMMIT|ROLLBACK)(\\s+WORK)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clientSet(QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    TFBTransaction tx(FConn);
    for (const FBSqlText::TScriptStatement& s : FBSqlText::SplitScript(aScript)) {
        const QString simplified = s.Text.simplified();
        if (OnStatement)
            OnStatement(s.Text, s.Line);
        if (const auto m = endWork.match(simplified); m.hasMatch()) {
            if (m.captured(1).compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0)
                tx.Commit();
            else
                tx.Rollback();
            continue;
        }
        if (clientSet.match(simplified).hasMatch())
            continue;
        try {
            TFBStatement q(tx, s.Text);
            q.Execute();
            q.Close();
        } catch (const EFBError& e) {
            tx.Rollback();
            RaiseFBError(QStringLiteral("Line %1: %2").arg(s.Line).arg(e.Message()), e.Codes(), e.SqlCode(),
                         e.SqlState());
        } catch (...) {
            tx.Rollback();
            throw;
        }
        if (FAutoCommitDDL && IsDDL(FBSqlText::FirstWord(s.Text)))
            tx.Commit();
    }
    tx.Commit();
}
