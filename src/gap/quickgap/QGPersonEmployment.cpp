// A Quick Gap person column's service: the allowed range of the date of
// employment, the plan's warnings, the plan history editor and the keys of
// the plan and service editors.

#include "gap/quickgap/QGPersonDataFields.h"

#include "database/master/PensionPlanChoices.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "gap/quickgap/CalcEmploymentHistory.h"
#include "gap/quickgap/QGLayoutItem.h"
#include "gap/quickgap/QGLockCount.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PensionPlan.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

#include <cmath>

std::function<int(QDialog& aDialog)>& TQGPersonDataFields::PlanHistoryDialogHook()
{
    static std::function<int(QDialog&)> hook;
    return hook;
}

TEmploymentHistory& TQGPersonDataFields::PlanHistory() const { return FPerson.PlanHistory(); }

void TQGPersonDataFields::RemoveFullTimeHistory(TEmploymentHistory& aHistory)
{
    // One period at full time is the same as no history: service runs from the date itself.
    if (aHistory.Count() == 1 && std::fabs(aHistory.GetTier(0).Percent() - 100) < 0.00005)
        aHistory.Clear();
}

bool TQGPersonDataFields::DOERange(TDateTime& aMin, TDateTime& aMax) const
{
    if (!dteDOB->Date())
        return false;
    const TDateTime dob = DateTime::FromQDate(*dteDOB->Date());
    const int age = static_cast<int>(spnRetireAge->Value().value_or(65));
    const int month = icbRetireMonth->currentIndex() < 0 ? 1 : icbRetireMonth->currentData().toInt();
    aMin = std::floor(MinEmploymentDate(dob));
    aMax = std::floor(MaxEmploymentDate(dob, CalculateDateOfRetire(dob, age, month)));
    return aMax >= aMin;
}

bool TQGPersonDataFields::DOEVisible() const
{
    const TPensionAccount* act = FPerson.PlanAccount();
    if (!act || YOSByDate())
        return false;
    switch (FPerson.PensionActType()) {
    case pptDB: return FPerson.DBAct() != nullptr;
    case pptDC: return FPerson.DCAct() != nullptr && act->Plan() && act->Plan()->RequiresDOE();
    default: return false;
    }
}

void TQGPersonDataFields::CheckDOERange()
{
    const TPensionAccount* act = FPerson.PlanAccount();
    const TPensionPlanType type = act ? FPerson.PensionActType() : pptNone;
    if (!dteDOE->Date() || (type != pptDB && !(type == pptDC && act->Plan() && act->Plan()->RequiresDOE())))
        return;
    TDateTime lo = 0;
    TDateTime hi = 0;
    if (!DOERange(lo, hi))
        return;
    const QDate min = DateTime::ToQDate(lo);
    const QDate max = DateTime::ToQDate(hi);
    const QDate entered = *dteDOE->Date();
    dteDOE->SetDateRange(min, max);
    if (entered > max) {
        {
            const TQGLockCount lock(FLockCount);
            dteDOE->SetDate(max);
        }
        const QLocale locale;
        ShowValidationMessage(dteDOE, QStringLiteral("The %1's Date of Employment (%2) is greater than the maximum "
                                                     "allowed (%3). Date set to the maximum value set.")
                                          .arg(FPerson.ClientSpouse() == csSpouse ? QStringLiteral("Spouse")
                                                                                   : QStringLiteral("Client"),
                                               locale.toString(entered, QLocale::ShortFormat),
                                               locale.toString(max, QLocale::ShortFormat)));
    } else if (entered < min) {
        const TQGLockCount lock(FLockCount);
        dteDOE->SetDate(min);
    }
}

void TQGPersonDataFields::UpdateDOEPlanWarning()
{
    const TPensionAccount* act = FPerson.PlanAccount();
    if (!act || FPerson.PensionActType() == pptNone || YOSByDate()) {
        // Cleared too, so that the same warning later shows again.
        lliDOEPlanWarning->clear();
        lliDOEPlanWarning->hide();
        return;
    }
    const QString text = GetPensionPlanDOEWarningMsg(act->Plan(), FPerson.DOE());
    // An unchanged text keeps the item as it is.
    if (text.compare(lliDOEPlanWarning->text(), Qt::CaseInsensitive) == 0)
        return;
    lliDOEPlanWarning->setText(text);
    lliDOEPlanWarning->setVisible(!text.isEmpty());
}

void TQGPersonDataFields::EditPlanHistory()
{
    TfrmCalcYears editor(lgRetirePlan->window());
    editor.SetCalcValue(ycvEmployHistory);
    editor.SetAllowEditMethod(PlanCountsYOS());
    const TRetireYOSMethod method = YOSByDate() ? rymDateYOS : rymDOE;
    editor.SetYOSMethod(method);
    editor.SetDOE(dteDOE->Date() ? DateTime::FromQDate(*dteDOE->Date()) : 0);
    editor.SetYOSYears(curYOSThroughDate->Value().value_or(0));
    editor.SetYOSDate(dteYOSDate->Date() ? DateTime::FromQDate(*dteYOSDate->Date()) : 0);
    TDateTime lo = 0;
    TDateTime hi = 0;
    if (DOERange(lo, hi))
        editor.UpdateDOEMinMax(lo, hi);
    editor.SetEndDate(std::floor(FPerson.RetireDate()));
    editor.PlanHistory().Assign(FPerson.PlanHistory());
    const int result = PlanHistoryDialogHook() ? PlanHistoryDialogHook()(editor) : ShowModalWithBackground(editor);
    if (result == QDialog::Accepted) {
        const bool changed = editor.YOSMethod() != method;
        {
            // Taking the editor's values is no edit of their own.
            const TQGLockCount lock(FLockCount);
            FPerson.PlanHistory().Assign(editor.PlanHistory());
            RemoveFullTimeHistory(FPerson.PlanHistory());
            FPerson.Changed();
            const bool byDate = editor.YOSMethod() == rymDateYOS && PlanCountsYOS();
            (byDate ? FdxblbYOSMethodDateYOS : FdxblbYOSMethodDOEMethod)->setChecked(true);
            dteDOE->SetDate(editor.DOE() > 0 ? std::optional<QDate>(DateTime::ToQDate(editor.DOE())) : std::nullopt);
            curYOSThroughDate->SetValue(editor.YOSYears());
            dteYOSDate->SetDate(editor.YOSDate() > 0 ? std::optional<QDate>(DateTime::ToQDate(editor.YOSDate()))
                                                     : std::nullopt);
        }
        UpdateControls();
        if (OnDataChanged)
            OnDataChanged(this, changed);
        return;
    }
    UpdateControls();
}

void TQGPersonDataFields::RetirePlanKeyDown()
{
    // A custom plan opens its own editor; any other opens the plans' settings page.
    const int id = PlanID();
    if (PlanListButtonAction(pclPensionPlansNoFed, 1, QVariant(id)) == TPlanButtonAction::pbaEditCustomPlan) {
        if (OnEditCustomRetirePlan)
            OnEditCustomRetirePlan(id);
    } else if (OnEditSetup) {
        OnEditSetup(QString::fromLatin1(RetirementPlansSetupName), QString());
    }
}

bool TQGPersonDataFields::ServiceKeyPress(QObject* aWatched, const QKeyEvent& aKey)
{
    if (aWatched == icbRetirePlan) {
        if (aKey.modifiers() == Qt::ControlModifier && (aKey.key() == Qt::Key_Return || aKey.key() == Qt::Key_Enter)) {
            RetirePlanKeyDown();
            return true;
        }
        return false;
    }
    if (aWatched != dteDOE && aWatched != dteYOSDate)
        return false;
    if (aKey.modifiers() != Qt::ControlModifier)
        return false;
    if (aKey.key() == Qt::Key_Return || aKey.key() == Qt::Key_Enter) {
        EditPlanHistory();
        return true;
    }
    if (aKey.key() == Qt::Key_Down) {
        OpenDOEMenu(static_cast<QWidget*>(aWatched));
        return true;
    }
    return false;
}
