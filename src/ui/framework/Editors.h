#pragma once

// The program's number and date editors. They accept any text while typing
// and check it when the adviser leaves the editor: the check (see
// EditorValidation.h) restores or clamps the value and the error text is
// shown through the validation message handler.

#include "ui/framework/EditorValidation.h"

#include <QDate>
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

signals:
    void ValueChanged();

private:
    void ShowValue();

    TNumberEditKind FKind;
    TEditorRange FRange;
    std::optional<double> FValue;
    int FDecimals = 0;
    bool FGroupSeparatorShown = true;
    QString FPrefix;
    QString FSuffix;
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
    void Validate();
    // nullopt for an empty text, an invalid date for an unreadable one.
    static std::optional<QDate> ParseText(const QString& aText);

signals:
    void DateChanged();

private:
    void ShowDate();

    std::optional<QDate> FDate;
    QDate FMinDate;
    QDate FMaxDate;
    bool FClearAllowed = false;
};

// Gives every number and date editor below aRoot without an own check the
// program's range checks.
void HookEditorValidation(QWidget* aRoot);
