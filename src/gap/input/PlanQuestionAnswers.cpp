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
