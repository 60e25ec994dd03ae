#include "ui/framework/Editors.h"

#include "foundation/types/Clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>

#include <cmath>

namespace {
TValidationMessageHandler& EditorsMessageHandler()
{
    static TValidationMessageHandler handler;
    return handler;
}
} // namespace

void SetValidationMessageHandler(TValidationMessageHandler aHandler)
{
    EditorsMessageHandler() = std::move(aHandler);
}

void ShowValidationMessage(QWidget* aEditor, const QString& aText)
{
    if (EditorsMessageHandler()) {
        EditorsMessageHandler()(aEditor, aText);
        return;
    }
    QMessageBox::warning(aEditor ? aEditor->window() : nullptr, QStringLiteral("Invalid Value"), aText);
}

TZARQNumberEdit::TZARQNumberEdit(TNumberEditKind aKind, QWidget* aParent) : QLineEdit(aParent), FKind(aKind)
{
    FDecimals = aKind == TNumberEditKind::Currency ? 2 : 0;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &TZARQNumberEdit::Validate);
}

void TZARQNumberEdit::SetValue(std::optional<double> aValue)
{
    FValue = aValue;
    ShowValue();
    emit ValueChanged();
}

void TZARQNumberEdit::SetRange(std::optional<double> aMin, std::optional<double> aMax)
{
    FRange = {aMin, aMax};
}

void TZARQNumberEdit::SetDecimals(int aValue)
{
    FDecimals = std::max(0, aValue);
    ShowValue();
}

std::optional<double> TZARQNumberEdit::ParseText(const QString& aText, bool* aOk) const
{
    QString text = aText.trimmed();
    if (const QString suffix = FSuffix.trimmed(); !suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    // A negative amount may be typed before or after the sign: "-$5" or "$-5".
    if (const QString prefix = FPrefix.trimmed(); !prefix.isEmpty())
        text.remove(prefix);
    text.remove(QLocale().currencySymbol());
    text.remove(QLocale().groupSeparator());
    text = text.trimmed();
    if (aOk)
        *aOk = true;
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = text.toDouble(&ok);
    if (aOk)
        *aOk = ok;
    if (!ok)
        return std::nullopt;
    return value;
}

void TZARQNumberEdit::Validate()
{
    // The shown forms of the value itself are no entry: leaving them untouched keeps the value.
    if (FDisplayText && FValue && (text() == FDisplayText(*FValue) || text() == EditText())) {
        ShowValue();
        return;
    }
    bool ok = true;
    const std::optional<double> entered = ParseText(text(), &ok);
    TNumberCheck check;
    if (OnValidate) {
        check = OnValidate(*this, text());
    } else if (!ok) {
        check = {QString(), FValue};
    } else {
        check = {QString(), entered};
    }
    if (!ok && check.ErrorText.isEmpty())
        check.Value = FValue; // unreadable text: keep the value
    const bool changed = check.Value != FValue;
    FValue = check.Value;
    ShowValue();
    if (changed)
        emit ValueChanged();
    if (!check.ErrorText.isEmpty())
        ShowValidationMessage(this, check.ErrorText);
}

void TZARQNumberEdit::SetGroupSeparatorShown(bool aValue)
{
    FGroupSeparatorShown = aValue;
    ShowValue();
}

void TZARQNumberEdit::SetPrefix(const QString& aValue)
{
    FPrefix = aValue;
    ShowValue();
}

void TZARQNumberEdit::SetSuffix(const QString& aValue)
{
    FSuffix = aValue;
    ShowValue();
}

void TZARQNumberEdit::SetDisplayText(std::function<QString(double)> aFormat)
{
    FDisplayText = std::move(aFormat);
    ShowValue();
}

QString TZARQNumberEdit::EditText() const
{
    QLocale locale;
    if (!FGroupSeparatorShown)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (!FValue)
        return QString();
    int decimals = FDecimals;
    // An editor shown in a display format edits its value whole, never rounded to fewer decimals.
    if (FDisplayText) {
        QString plain = QString::number(std::abs(*FValue), 'f', 10);
        while (plain.endsWith(QLatin1Char('0')))
            plain.chop(1);
        decimals = std::max<int>(decimals, static_cast<int>(plain.size() - plain.indexOf(QLatin1Char('.')) - 1));
    }
    const QString number = locale.toString(std::abs(*FValue), 'f', decimals);
    const bool negative = *FValue < 0 && number != locale.toString(0.0, 'f', decimals);
    return (negative ? locale.negativeSign() : QString()) + FPrefix + number + FSuffix;
}

void TZARQNumberEdit::ShowValue()
{
    setText(FDisplayText && FValue && !hasFocus() ? FDisplayText(*FValue) : EditText());
}

void TZARQNumberEdit::focusInEvent(QFocusEvent* aEvent)
{
    // Before the base class selects the text for a Tab.
    if (FDisplayText)
        setText(EditText());
    QLineEdit::focusInEvent(aEvent);
}

void TZARQNumberEdit::focusOutEvent(QFocusEvent* aEvent)
{
    QLineEdit::focusOutEvent(aEvent);
    if (FDisplayText && !hasFocus())
        ShowValue();
}

TZARQDateEdit::TZARQDateEdit(QWidget* aParent) : QLineEdit(aParent)
{
    setPlaceholderText(EditorDateFormat());
    connect(this, &QLineEdit::editingFinished, this, &TZARQDateEdit::Validate);
}

void TZARQDateEdit::SetDate(std::optional<QDate> aDate)
{
    FDate = aDate;
    ShowDate();
    emit DateChanged();
}

void TZARQDateEdit::SetDateRange(const QDate& aMin, const QDate& aMax)
{
    FMinDate = aMin;
    FMaxDate = aMax;
}

std::optional<QDate> TZARQDateEdit::ParseText(const QString& aText)
{
    return ReadTypedDate(aText, EditorDateFormat(), QDate(), QDate(), DateTime::ToQDate(Clock::Today()));
}

std::optional<QDate> TZARQDateEdit::ReadText(const QString& aText) const
{
    return ReadTypedDate(aText, EditorDateFormat(), FMinDate, FMaxDate, DateTime::ToQDate(Clock::Today()));
}

void TZARQDateEdit::Validate()
{
    // Focus passing through (a window shown again hands it on) is no entry:
    // an empty editor nobody typed in stays empty, without the message for a
    // date cleared.
    if (text() == FShownText)
        return;
    TDateCheck check;
    if (OnValidate) {
        check = OnValidate(*this, text());
    } else {
        const auto entered = ReadText(text());
        check = {QString(), entered && !entered->isValid() ? FDate : entered};
    }
    const bool changed = check.Value != FDate;
    FDate = check.Value;
    ShowDate();
    if (changed)
        emit DateChanged();
    if (!check.ErrorText.isEmpty())
        ShowValidationMessage(this, check.ErrorText);
}

void TZARQDateEdit::ShowDate()
{
    FShownText = FDate ? EditorDateText(*FDate) : QString();
    setText(FShownText);
}

TZARQCalendarDateEdit::TZARQCalendarDateEdit(QWidget* aParent) : QDateEdit(aParent)
{
    setDisplayFormat(EditorDateFormat());
    // The date is taken when the editor is left, never from half a text.
    setKeyboardTracking(false);
    // The spin box would snap the cursor to a date section as it moves and
    // take the date mid-typing; the typed text is left alone instead.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this, SLOT(_q_editorCursorPositionChanged(int, int)));
}

bool TZARQCalendarDateEdit::Blank() const
{
    return !specialValueText().isEmpty() && date() == minimumDate();
}

std::optional<QDate> TZARQCalendarDateEdit::Read(const QString& aText) const
{
    if (!specialValueText().isEmpty() && aText == specialValueText())
        return std::nullopt;
    return ReadTypedDate(aText, displayFormat(), minimumDate(), maximumDate(), DateTime::ToQDate(Clock::Today()));
}

QValidator::State TZARQCalendarDateEdit::validate(QString& aInput, int& aPos) const
{
    Q_UNUSED(aPos)
    const std::optional<QDate> date = Read(aInput);
    if (!date)
        return specialValueText().isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
    return date->isValid() && *date >= minimumDate() && *date <= maximumDate() ? QValidator::Acceptable
                                                                                : QValidator::Intermediate;
}

void TZARQCalendarDateEdit::fixup(QString& aInput) const
{
    Q_UNUSED(aInput) // a text refused is replaced by the date before, not guessed at
}

QDateTime TZARQCalendarDateEdit::dateTimeFromText(const QString& aText) const
{
    const std::optional<QDate> date = Read(aText);
    if (!date)
        return QDateTime(minimumDate(), QTime(0, 0));
    return QDateTime(date->isValid() ? *date : this->date(), QTime(0, 0));
}

QString TZARQCalendarDateEdit::CommitText()
{
    const QString text = lineEdit()->text();
    const QString shown = Blank() ? specialValueText() : textFromDateTime(dateTime());
    if (text == shown)
        return QString();
    const std::optional<QDate> entered = Read(text);
    const bool clearAllowed = !specialValueText().isEmpty();
    TDateCheck check = CheckDateValue(text, entered, date(), minimumDate(), maximumDate(), clearAllowed);
    if (!entered && !clearAllowed)
        check = {QString(), date()}; // emptied: the date stays
    setDate(check.Value.value_or(minimumDate()));
    lineEdit()->setText(Blank() ? specialValueText() : textFromDateTime(dateTime()));
    return check.ErrorText;
}

void TZARQCalendarDateEdit::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QString message = CommitText();
        if (!message.isEmpty()) {
            ShowValidationMessage(this, message);
            return;
        }
        QDateEdit::keyPressEvent(aEvent);
        return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        QDateEdit::keyPressEvent(aEvent);
        return;
    default:
        // Typing into a blank replaces its space.
        if (Blank() && lineEdit()->text() == specialValueText() && !aEvent->text().isEmpty() && aEvent->text()[0].isPrint())
            lineEdit()->clear();
        // Typing, deleting, moving and the clipboard work as in a text
        // editor; straight to the line editor, as the spin box hands it keys.
        static_cast<QObject*>(lineEdit())->event(aEvent);
        return;
    }
}

void TZARQCalendarDateEdit::focusInEvent(QFocusEvent* aEvent)
{
    QDateEdit::focusInEvent(aEvent);
    // Typing replaces the whole date (a blank's space included); a click
    // places the cursor where it lands.
    if (Blank() || aEvent->reason() != Qt::MouseFocusReason)
        lineEdit()->selectAll();
}

void TZARQCalendarDateEdit::focusOutEvent(QFocusEvent* aEvent)
{
    const QString message = CommitText();
    QDateEdit::focusOutEvent(aEvent);
    if (!message.isEmpty())
        ShowValidationMessage(this, message);
}

void TZARQCalendarDateEdit::mousePressEvent(QMouseEvent* aEvent)
{
    QDateEdit::mousePressEvent(aEvent);
    ShowCalendarAtValue();
}

bool TZARQCalendarDateEdit::focusNextPrevChild(bool aNext)
{
    // Tab leaves the editor; it does not walk its sections.
    return QWidget::focusNextPrevChild(aNext);
}

void TZARQCalendarDateEdit::ShowCalendarAtValue()
{
    if (!calendarPopup())
        return;
    QCalendarWidget* calendar = calendarWidget();
    if (!calendar || !calendar->isVisible())
        return;
    const QDate at = Blank() || date() <= minimumDate() ? DateTime::ToQDate(Clock::Today()) : date();
    calendar->setCurrentPage(at.year(), at.month());
}

void HookEditorValidation(QWidget* aRoot)
{
    if (!aRoot)
        return;
    for (auto* edit : aRoot->findChildren<TZARQNumberEdit*>()) {
        if (edit->OnValidate)
            continue;
        edit->OnValidate = [](TZARQNumberEdit& e, const QString& aText) {
            bool ok = true;
            const auto entered = e.ParseText(aText, &ok);
            if (e.Kind() == TNumberEditKind::Currency)
                return CheckCurrencyValue(ok ? entered : e.Value(), e.Value(), e.Range(), e.Decimals());
            return CheckSpinValue(aText.trimmed(), ok ? entered : e.Value(), e.Value(), e.Range());
        };
    }
    for (auto* edit : aRoot->findChildren<TZARQDateEdit*>()) {
        if (edit->OnValidate)
            continue;
        edit->OnValidate = [](TZARQDateEdit& e, const QString& aText) {
            return CheckDateValue(aText, e.ReadText(aText), e.Date(), e.MinDate(), e.MaxDate(),
                e.ClearAllowed());
        };
    }
}
