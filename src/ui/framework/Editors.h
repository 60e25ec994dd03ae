#pragma once

// The program's number and date editors. They accept any text while typing
// and check it when the adviser leaves the editor: the check (see
// EditorValidation.h) restores or clamps the value and the error text is
// shown through the validation message handler.

#include "ui/framework/EditorValidation.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <functional>
#include <optional>

enum class TNumberEditKind { Currency, Spin };

// How a failed check reaches the adviser: a warning box unless a handler is set (tests).
using TValidationMessageHandler = std::function<void(QWidget* aEditor, const QString& aText)>;
void SetValidationMessageHandler(TValidationMessageHandler aHandler);
void ShowValidationMessage(QWidget* aEditor, const QString& aText);

class TZARQNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    using TValidate = std::function<TNumberCheck(TZARQNumberEdit& aEditor, const QString& aText)>;

    explicit TZARQNumberEdit(TNumberEditKind aKind = TNumberEditKind::Spin, QWidget* aParent = nullptr);

    TNumberEditKind Kind() const { return FKind; }
    std::optional<double> Value() const { return FValue; }
    void SetValue(std::optional<double> aValue);
    void SetRange(std::optional<double> aMin, std::optional<double> aMax);
    const TEditorRange& Range() const { return FRange; }
    void SetDecimals(int aValue);
    int Decimals() const { return FDecimals; }
    // Years and counts read better without thousands separators.
    void SetGroupSeparatorShown(bool aValue);
    // Shown before the number (a dollar sign) and after it (a percent sign);
    // typed text may carry them or not.
    void SetPrefix(const QString& aValue);
    QString Prefix() const { return FPrefix; }
    void SetSuffix(const QString& aValue);
    QString Suffix() const { return FSuffix; }
    // Empty until the window's validation is hooked or an own handler is set.
    TValidate OnValidate;
    // Runs the check on the current text (what leaving the editor does).
    void Validate();
    // The typed text as a number; nullopt for an empty text.
    std::optional<double> ParseText(const QString& aText, bool* aOk = nullptr) const;
    // The text shown while the adviser is not editing, as the value is printed
    // (a prompt's display format); editing shows the plain number with the
    // editor's decimals. Unset, both are the plain number.
    void SetDisplayText(std::function<QString(double)> aFormat);

signals:
    void ValueChanged();

protected:
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    void ShowValue();
    QString EditText() const;

    TNumberEditKind FKind;
    TEditorRange FRange;
    std::optional<double> FValue;
    int FDecimals = 0;
    bool FGroupSeparatorShown = true;
    QString FPrefix;
    QString FSuffix;
    std::function<QString(double)> FDisplayText;
};

class TZARQDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    using TValidate = std::function<TDateCheck(TZARQDateEdit& aEditor, const QString& aText)>;

    explicit TZARQDateEdit(QWidget* aParent = nullptr);

    std::optional<QDate> Date() const { return FDate; }
    void SetDate(std::optional<QDate> aDate);
    void SetDateRange(const QDate& aMin, const QDate& aMax);
    QDate MinDate() const { return FMinDate; }
    QDate MaxDate() const { return FMaxDate; }
    // Whether the editor offers clearing (an empty date is then accepted).
    void SetClearAllowed(bool aValue) { FClearAllowed = aValue; }
    bool ClearAllowed() const { return FClearAllowed; }
    TValidate OnValidate;
    // Runs the check on the current text (what leaving the editor does); a
    // text as the editor showed it is no entry and is not checked.
    void Validate();
    // nullopt for an empty text, an invalid date for an unreadable one.
    static std::optional<QDate> ParseText(const QString& aText);
    // As ParseText; a two-digit year goes into the century within the range.
    std::optional<QDate> ReadText(const QString& aText) const;

signals:
    void DateChanged();

private:
    void ShowDate();

    std::optional<QDate> FDate;
    // The text ShowDate put in; leaving it as it is enters nothing.
    QString FShownText;
    QDate FMinDate;
    QDate FMaxDate;
    bool FClearAllowed = false;
};

// The calendar date editor. The adviser types the date as free text, in any form
// ReadTypedDate reads, and it is taken when the editor is left or Enter is
// pressed: nothing typed is lost or changed while typing. A text that is no
// date, or one outside the range, restores the date before with a message. An
// editor with a special value text shows its minimum as a blank, and a blank
// typed stores it. Up and Down still step the day, month or year; the calendar
// of a blank editor opens at today's month.
class TZARQCalendarDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TZARQCalendarDateEdit(QWidget* aParent = nullptr);

    // Takes the typed text (what leaving the editor does); the message for a
    // text refused, empty when it was taken.
    QString CommitText();
    QValidator::State validate(QString& aInput, int& aPos) const override;
    void fixup(QString& aInput) const override;

protected:
    QDateTime dateTimeFromText(const QString& aText) const override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    bool focusNextPrevChild(bool aNext) override;

private:
    bool Blank() const;
    std::optional<QDate> Read(const QString& aText) const;
    void ShowCalendarAtValue();
};

// Gives every number and date editor below aRoot without an own check the
// program's range checks.
void HookEditorValidation(QWidget* aRoot);
