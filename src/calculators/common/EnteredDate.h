#pragma once

// A window may show a day of its own for a client without a date of birth;
// that day goes into the client's record once the adviser enters it, even
// though the editor showed it already.

#include "foundation/types/DateTime.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>

#include <memory>

// Whether the adviser entered a date into a date editor since the window last
// showed the record's: typed one in or picked a day from its calendar.
class TEnteredDate
{
public:
    void Watch(QDateEdit& aEditor)
    {
        // The flag outlives the window's members while its editors go.
        const std::shared_ptr<bool> entered = FEntered;
        const auto mark = [entered] { *entered = true; };
        if (auto* line = aEditor.findChild<QLineEdit*>())
            QObject::connect(line, &QLineEdit::textEdited, &aEditor, mark);
        if (QCalendarWidget* calendar = aEditor.calendarPopup() ? aEditor.calendarWidget() : nullptr) {
            QObject::connect(calendar, &QCalendarWidget::clicked, &aEditor, mark);
            QObject::connect(calendar, &QCalendarWidget::activated, &aEditor, mark);
        }
    }
    bool Entered() const { return *FEntered; }
    // The editor shows the record's day again.
    void Forget() { *FEntered = false; }

private:
    std::shared_ptr<bool> FEntered = std::make_shared<bool>(false);
};

// Whether aEditorDOB goes into the record holding aStoredDOB while the window
// showed aShownDOB: a date the record does not hold, when it is another than
// the one shown or the adviser entered it.
constexpr bool BirthDateToStore(TDateTime aEditorDOB, TDateTime aStoredDOB, TDateTime aShownDOB, bool aEntered)
{
    return aEditorDOB != aStoredDOB && (aEditorDOB != aShownDOB || aEntered);
}
