#include "gap/input/PlanQuestionAnswers.h"

#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <QAction>
#include <QMenu>

namespace PlanQuestionAnswers {

void ShowAnswers(const QList<QAction*>& aQuestionItems, const TPensionAccount& aAccount)
{
    if (!aAccount.Plan() || !aAccount.Plan()->Custom)
        return;
    const TPromptConfigQuestionDefs& questions = aAccount.Plan()->Custom->Questions;
    const TCustomQuestionAnswerValues& answers = aAccount.Custom().Answers;
    for (QAction* item : aQuestionItems) {
        const TPromptConfigQuestionDef* q = questions.GetByID(item->data().toInt());
        if (!q)
            continue;
        const TCustomQuestionAnswerValue* answer = answers.GetByQuestionID(q->QuestionID);
        if (QMenu* sub = item->menu()) {
            const int current = answer && q->Answers.ValidID(answer->AnswerID()) ? answer->AnswerID()
                                                                                  : q->Answers.DefaultAnswerID();
            for (QAction* a : sub->actions())
                a->setChecked(a->data().toInt() == current);
        } else {
            const TPromptConfigQuestionDefAnswer* def = q->Answers.DefaultAnswer();
            item->setChecked(answer ? answer->Checked() : def && def->Checked);
        }
    }
}

bool Choose(TPensionAccount& aAccount, int aQuestionID, int aAnswerID, bool aChecked, bool aSubmenu)
{
    if (!aAccount.Plan() || !aAccount.Plan()->Custom)
        return false;
    const TPromptConfigQuestionDef* q = aAccount.Plan()->Custom->Questions.GetByID(aQuestionID);
    if (!q)
        return false;
    TCustomQuestionAnswerValues& answers = aAccount.Custom().Answers;
    TCustomQuestionAnswerValue* answer = answers.GetByQuestionID(aQuestionID);
    if (aSubmenu) {
        if (!answer && aAnswerID == q->Answers.DefaultAnswerID())
            return false;
        (answer ? *answer : answers.Add(q)).SetAnswerID(aAnswerID);
        return true;
    }
    TCustomQuestionAnswerValue& a = answer ? *answer : answers.Add(q);
    if (a.Checked() == aChecked)
        return false;
    a.SetChecked(aChecked);
    return true;
}

void Load(TPensionAccount& aAccount, const TMemIniFile& aIni, const QString& aSection)
{
    if (!aAccount.Plan() || !aAccount.Plan()->Custom || !aIni.SectionExists(aSection))
        return;
    const TPromptConfigQuestionDefs& questions = aAccount.Plan()->Custom->Questions;
    TCustomQuestionAnswerValues& answers = aAccount.Custom().Answers;
    for (int i = 0; i < questions.Count(); ++i) {
        const TPromptConfigQuestionDef& q = questions.Items(i);
        const QString text = aIni.ReadString(aSection, QString::number(q.QuestionID), QString()).trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const int id = text.toInt(&ok);
        TCustomQuestionAnswerValue* existing = answers.GetByQuestionID(q.QuestionID);
        // SetAnswerID takes the default for an id the question does not offer.
        (existing ? *existing : answers.Add(&q)).SetAnswerID(ok && id >= 0 ? id : -1);
    }
}

void Save(const TPensionAccount& aAccount, TMemIniFile& aIni, const QString& aSection)
{
    aIni.EraseSection(aSection);
    if (!aAccount.Plan() || !aAccount.Plan()->Custom)
        return;
    const TPromptConfigQuestionDefs& questions = aAccount.Plan()->Custom->Questions;
    const TCustomQuestionAnswerValues& answers = aAccount.Custom().Answers;
    for (int i = 0; i < answers.Count(); ++i) {
        const TCustomQuestionAnswerValue& a = answers.Items(i);
        const TPromptConfigQuestionDef* q = questions.GetByID(a.QuestionID());
        if (q && a.AnswerID() != q->Answers.DefaultAnswerID())
            aIni.WriteInteger(aSection, QString::number(q->QuestionID), a.AnswerID());
    }
}

} // namespace PlanQuestionAnswers
