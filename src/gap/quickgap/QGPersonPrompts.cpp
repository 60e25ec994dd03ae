// The retirement plan's own prompts and configuration questions in a Quick
// Gap person column. The answers and prompt values live in the person's
// PensionCustomData, one section per plan: the column writes only its own
// plan's sections, so what other windows stored for the person is kept.

#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/input/PlanQuestionAnswers.h"

#include "engine/projection/person/RetirePerson.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "platform/script/Scripter.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <typeindex>

namespace {

QString QGPromptSection(int aPlanID) { return QStringLiteral("CustomPromptData_%1").arg(aPlanID); }
QString QGQuestionSection(int aPlanID) { return QStringLiteral("PensionQuestions_%1").arg(aPlanID); }

} // namespace

void TQGPersonDataFields::CreatePromptEditors(QWidget* aParent, const QString& aSuffix)
{
    lgCustomPromptsHost = new QGroupBox(QStringLiteral("Custom Fields"), aParent);
    lgCustomPromptsHost->setObjectName(QStringLiteral("lgCustomPrompts") + aSuffix);
    auto* box = new QVBoxLayout(lgCustomPromptsHost);
    lgCustomPrompts = new TPromptLayoutGroup(lgCustomPromptsHost);
    box->addWidget(lgCustomPrompts);
    lgCustomPromptsHost->hide();
}

bool TQGPersonDataFields::PlanHasQuestions() const
{
    const TPensionAccount* act = FPerson.PlanAccount();
    return act && act->Plan() && act->Plan()->Custom && act->Plan()->Custom->Questions.HasQuestions();
}

void TQGPersonDataFields::ReadCustomData(TMemIniFile& aIni) const
{
    const TFBField* f = FPersonDS.FindField(QStringLiteral("PensionCustomData"));
    if (f && !f->IsNull())
        aIni.SetStrings(f->AsString().split(QRegularExpression(QStringLiteral("\\r?\\n"))));
}

void TQGPersonDataFields::ConfigCustomRetirePlanPrompts()
{
    TPensionAccount* act = FPerson.PlanAccount();
    const TCustomPromptDefMgr* defs = act && act->Plan() ? act->Plan()->Custom.get() : nullptr;
    BuildQuestionItems();
    TMemIniFile ini;
    ReadCustomData(ini);
    if (PlanHasQuestions())
        LoadConfigQuestionAnswers(ini);
    FLastPlanID = act ? act->PlanID() : 0;
    if (!defs || !defs->HasCustomInput()) {
        if (FfrmCustomPrompts)
            FfrmCustomPrompts->Reset();
        lgCustomPromptsHost->hide();
        return;
    }
    if (!FfrmCustomPrompts) {
        FfrmCustomPrompts = new TfrmCustomGUIPrompts(lgCustomPromptsHost, lgCustomPrompts);
        FfrmCustomPrompts->hide();
        // The plan's form script reaches the column's person as "Person"; it runs in the sandboxed engine.
        FfrmCustomPrompts->AddScriptObject(QStringLiteral("Person"), [this](TScripter& aScripter, const QString& aName) {
            TRetirePerson* person = &FPerson;
            TScriptClass* cls = aScripter.ClassOfType(std::type_index(typeid(*person)));
            if (!cls)
                cls = aScripter.ClassOfType(std::type_index(typeid(TRetirePersonBase)));
            aScripter.AddObject(aName, static_cast<void*>(cls ? person : nullptr), cls);
        });
        FfrmCustomPrompts->OnDataBeingModifed = [this](QObject*) {
            if (!lgCustomPromptsHost->isHidden())
                FfrmCustomPrompts->RunScript();
        };
        // A prompt the script shows or hides takes its row with it.
        FfrmCustomPrompts->OnSetControlVisible = [this](QObject*, QWidget* aControl, bool aVisible) {
            QWidget* row = aControl;
            while (row && !lgCustomPrompts->Items().contains(row))
                row = row->parentWidget();
            (row ? row : aControl)->setVisible(aVisible);
        };
        FfrmCustomPrompts->OnDataChanged = [this](QObject*) {
            if (FLockCount > 0 || FLoadingCustomData > 0)
                return;
            FCustomDataChanged = true;
            if (TPensionAccount* plan = FPerson.PlanAccount())
                plan->Changed();
            Changed();
        };
    }
    ++FLoadingCustomData;
    ConfigureCustomPrompts(defs, *FfrmCustomPrompts, act->Custom().Prompts);
    if (ini.SectionExists(QGPromptSection(FLastPlanID)))
        FfrmCustomPrompts->LoadData(ini, QGPromptSection(FLastPlanID));
    --FLoadingCustomData;
    lgCustomPromptsHost->show();
}

void TQGPersonDataFields::BuildQuestionItems()
{
    for (QAction* item : FRetireCustomMenu) {
        FdxbpmRetirePlanConfig->removeAction(item);
        delete item->menu();
        delete item;
    }
    FRetireCustomMenu.clear();
    const TPensionAccount* act = FPerson.PlanAccount();
    if (!act || !act->Plan() || !act->Plan()->Custom)
        return;
    const TPromptConfigQuestionDefs& questions = act->Plan()->Custom->Questions;
    if (!questions.Active && questions.ZARQVisibleCount() == 0)
        return;
    // After "Show Additional Qualifying YOS", one after the other.
    QAction* before = FdxbsCashActConfig;
    for (int i = 0; i < questions.ZARQVisibleCount(); ++i) {
        const TPromptConfigQuestionDef* q = questions.GetZARQVisibleItem(i);
        if (!q || !q->Visible)
            continue;
        const int questionID = q->QuestionID;
        QAction* item = nullptr;
        if (q->ZARQMenuType == tmtSubmenu) {
            auto* sub = new QMenu(q->ZARQMenuCaption);
            item = sub->menuAction();
            // The answers of one question are one radio group of this column's own.
            auto* group = new QActionGroup(sub);
            for (int a = 0; a < q->Answers.Count(); ++a) {
                const TPromptConfigQuestionDefAnswer& answer = q->Answers.Items(a);
                QAction* choice = sub->addAction(answer.ZARQSubMenuCaption.isEmpty() ? answer.Text : answer.ZARQSubMenuCaption);
                choice->setCheckable(true);
                choice->setData(answer.AnswerID);
                group->addAction(choice);
                connect(choice, &QAction::triggered, this,
                        [this, questionID, id = answer.AnswerID] { ConfigQuestionChosen(questionID, id, true, true); });
            }
            connect(sub, &QMenu::aboutToShow, this, &TQGPersonDataFields::PrepareQuestionItems);
        } else {
            item = new QAction(q->ZARQMenuCaption.isEmpty() ? q->Question : q->ZARQMenuCaption, FdxbpmRetirePlanConfig);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this,
                    [this, questionID](bool aChecked) { ConfigQuestionChosen(questionID, -1, aChecked, false); });
        }
        item->setData(questionID);
        FdxbpmRetirePlanConfig->insertAction(before, item);
        FRetireCustomMenu.push_back(item);
    }
}

void TQGPersonDataFields::PrepareQuestionItems()
{
    if (const TPensionAccount* act = FPerson.PlanAccount())
        PlanQuestionAnswers::ShowAnswers(QList<QAction*>(FRetireCustomMenu.begin(), FRetireCustomMenu.end()), *act);
}

void TQGPersonDataFields::ConfigQuestionChosen(int aQuestionID, int aAnswerID, bool aChecked, bool aSubmenu)
{
    TPensionAccount* act = FPerson.PlanAccount();
    if (FLockCount > 0 || !act || !PlanQuestionAnswers::Choose(*act, aQuestionID, aAnswerID, aChecked, aSubmenu))
        return;
    act->Invalidate();
    if (FfrmCustomPrompts)
        FfrmCustomPrompts->UpdateCustomPrompts(*act->Plan()->Custom);
    // Every answer, a check item's too, is the person's to keep.
    FCustomDataChanged = true;
    UpdateControls();
    if (OnDataChanged)
        OnDataChanged(this, true);
}

void TQGPersonDataFields::LoadConfigQuestionAnswers(const TMemIniFile& aIni)
{
    TPensionAccount* act = FPerson.PlanAccount();
    const QString section = QGQuestionSection(act->PlanID());
    if (!aIni.SectionExists(section))
        return;
    PlanQuestionAnswers::Load(*act, aIni, section);
    act->Invalidate();
    if (FfrmCustomPrompts)
        FfrmCustomPrompts->UpdateCustomPrompts(*act->Plan()->Custom);
}

void TQGPersonDataFields::SaveConfigQuestionAnswers(TMemIniFile& aIni) const
{
    if (const TPensionAccount* act = FPerson.PlanAccount())
        PlanQuestionAnswers::Save(*act, aIni, QGQuestionSection(act->PlanID()));
}

void TQGPersonDataFields::SaveCustomData()
{
    // Only what the adviser changed is written: an untouched plan leaves the row as it was.
    if (!FCustomDataChanged || FLastPlanID == 0)
        return;
    FCustomDataChanged = false;
    const TPensionAccount* act = FPerson.PlanAccount();
    if (!act || act->PlanID() != FLastPlanID)
        return;
    TMemIniFile ini;
    ReadCustomData(ini);
    // This plan's own sections are replaced; every other section stays as it is.
    if (FfrmCustomPrompts && act->Plan() && act->Plan()->Custom && act->Plan()->Custom->HasCustomInput()) {
        ini.EraseSection(QGPromptSection(FLastPlanID));
        FfrmCustomPrompts->SaveData(ini, QGPromptSection(FLastPlanID));
    }
    if (PlanHasQuestions())
        SaveConfigQuestionAnswers(ini);
    QStringList lines;
    ini.GetStrings(lines);
    const QString text = lines.join(QStringLiteral("\r\n"));
    TFBField& field = FPersonDS.FieldByName(QStringLiteral("PensionCustomData"));
    if (!field.IsNull() && field.AsString() == text)
        return;
    if (FPersonDS.State() != TDataSetState::dsEdit && FPersonDS.State() != TDataSetState::dsInsert)
        FPersonDS.Edit();
    field.SetAsString(text);
}
