#include "ui/framework/Editors.h"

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

void TZARQNumberEdit::ShowValue()
{
    QLocale locale;
    if (!FGroupSeparatorShown)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (!FValue) {
        setText(QString());
        return;
    }
    const QString number = locale.toString(std::abs(*FValue), 'f', FDecimals);
    const bool negative = *FValue < 0 && number != locale.toString(0.0, 'f', FDecimals);
    setText((negative ? locale.negativeSign() : QString()) + FPrefix + number + FSuffix);
}

TZARQDateEdit::TZARQDateEdit(QWidget* aParent) : QLineEdit(aParent)
{
    setPlaceholderText(QLocale().dateFormat(QLocale::ShortFormat));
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
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDate date = QLocale().toDate(text, QLocale::ShortFormat);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        // Two-digit years of the short format read into the last hundred years.
        date = QLocale().toDate(text, QLocale().dateFormat(QLocale::ShortFormat).replace(QLatin1String("yy"), QLatin1String("yyyy")));
    }
    return date;
}

void TZARQDateEdit::Validate()
{
    TDateCheck check;
    if (OnValidate) {
        check = OnValidate(*this, text());
    } else {
        const auto entered = ParseText(text());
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
    setText(FDate ? EditorDateText(*FDate) : QString());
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
            return CheckDateValue(aText, TZARQDateEdit::ParseText(aText), e.Date(), e.MinDate(), e.MaxDate(),
                e.ClearAllowed());
        };
    }
}
