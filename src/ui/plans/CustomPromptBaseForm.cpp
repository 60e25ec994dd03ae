#include "ui/plans/CustomPromptBaseForm.h"
#include "ui/plans/PromptControlScriptBindings.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/script/ScripterLibrary.h"
#include "ui/foundation/SpinEditMaxValue.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>
#include <limits>

// --- links ---------------------------------------------------------------

TPromptAndControlAssn& TPromptAndControlAssns::Add(TCustomPromptData* aPrompt, QWidget* aControl,
                                                   const QList<QWidget*>& aAddControls)
{
    auto link = std::make_unique<TPromptAndControlAssn>();
    link->Prompt = aPrompt;
    link->Control = aControl;
    link->HasData = aControl && !qobject_cast<QLabel*>(aControl);
    for (QWidget* w : aAddControls)
        link->AddControls.append(w);
    FItems.push_back(std::move(link));
    return *FItems.back();
}

TPromptAndControlAssn* TPromptAndControlAssns::ByControlName(const QString& aName) const
{
    for (const auto& link : FItems)
        if (link->Control && link->ControlName().compare(aName, Qt::CaseInsensitive) == 0)
            return link.get();
    return nullptr;
}

TPromptAndControlAssn* TPromptAndControlAssns::ByControl(const QWidget* aControl) const
{
    for (const auto& link : FItems)
        if (aControl && link->Control == aControl)
            return link.get();
    return nullptr;
}

TPromptAndControlAssn* TPromptAndControlAssns::ByPromptName(const QString& aName) const
{
    for (const auto& link : FItems)
        if (link->PromptName().compare(aName, Qt::CaseInsensitive) == 0)
            return link.get();
    return nullptr;
}

void TPromptAndControlAssns::ClearPersonPrompts(TClientSpouse aCS)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<std::size_t>(i)]->CS == aCS)
            FItems.erase(FItems.begin() + i);
}

// --- check list ----------------------------------------------------------

bool ParseCheckListText(const QString& aText, QString* aCleaned)
{
    QString cleaned;
    bool valid = true;
    qsizetype lastClose = -1;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = aText.indexOf(QLatin1Char('<'), pos);
        if (open < 0)
            break;
        const qsizetype close = aText.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0) {
            valid = false;
            break;
        }
        cleaned += QLatin1Char('<') + aText.mid(open + 1, close - open - 1) + QLatin1Char('>');
        lastClose = close;
        pos = close + 1;
    }
    if (valid && !aText.isEmpty())
        valid = lastClose == aText.size() - 1;
    if (aCleaned)
        *aCleaned = cleaned;
    return valid;
}

TPromptCheckListEdit::TPromptCheckListEdit(QWidget* aParent) : QToolButton(aParent), FMenu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMenu(FMenu);
    ShowText();
}

void TPromptCheckListEdit::SetItems(const TPromtDetailItems& aItems)
{
    FMenu->clear();
    FActions.clear();
    FIDs.clear();
    for (int i = 0; i < aItems.Count(); ++i) {
        QAction* a = FMenu->addAction(aItems.Items(i).Description);
        a->setCheckable(true);
        a->setData(i);
        connect(a, &QAction::toggled, this, [this] {
            ShowText();
            emit Changed();
        });
        FActions.append(a);
        FIDs.append(aItems.Items(i).ID);
    }
    ShowText();
}

int TPromptCheckListEdit::ItemCount() const
{
    return static_cast<int>(FActions.size());
}

bool TPromptCheckListEdit::ItemChecked(int aIndex) const
{
    return FActions.at(aIndex)->isChecked();
}

QAction* TPromptCheckListEdit::ItemAction(int aIndex) const
{
    return FActions.at(aIndex);
}

QVariant TPromptCheckListEdit::EditValue() const
{
    QString text;
    for (int i = 0; i < FActions.size(); ++i)
        if (FActions.at(i)->isChecked() && !FIDs.at(i).isEmpty())
            text += QLatin1Char('<') + FIDs.at(i) + QLatin1Char('>');
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void TPromptCheckListEdit::SetEditValue(const QVariant& aValue)
{
    const QString text = aValue.isNull() ? QString() : aValue.toString();
    {
        const QSignalBlocker block(this);
        for (int i = 0; i < FActions.size(); ++i) {
            const QSignalBlocker blockAction(FActions.at(i));
            FActions.at(i)->setChecked(!FIDs.at(i).isEmpty() && text.contains(QLatin1Char('<') + FIDs.at(i) + QLatin1Char('>')));
        }
    }
    ShowText();
}

void TPromptCheckListEdit::ShowText()
{
    QStringList names;
    for (QAction* a : FActions)
        if (a->isChecked())
            names << a->text();
    setText(names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", ")));
}

// --- editor values -------------------------------------------------------

namespace {

bool PromptFormIsText(const QVariant& aValue)
{
    return aValue.typeId() == QMetaType::QString || aValue.typeId() == QMetaType::QByteArray
           || aValue.typeId() == QMetaType::QChar;
}

// Limits a value to an editor's bounds: the maximum first, as the spin editors do.
double PromptFormLimit(double aValue, std::optional<double> aMin, std::optional<double> aMax)
{
    if (aMax && aValue > *aMax)
        return *aMax;
    if (aMin && aValue < *aMin)
        return *aMin;
    return aValue;
}

// Text of digits and at most one decimal point, nothing else.
bool PromptFormIsPlainNumber(const QString& aText)
{
    static const QRegularExpression re(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(aText).hasMatch();
}

// A number given as a number, or as the text of a whole number; anything else
// keeps aCurrent.
double PromptFormSpinNumber(const QVariant& aValue, double aCurrent)
{
    if (!PromptFormIsText(aValue) && aValue.canConvert<double>() && !aValue.isNull())
        return aValue.toDouble();
    bool ok = false;
    const double v = aValue.toString().trimmed().toLongLong(&ok);
    return ok ? v : aCurrent;
}

void PromptFormSetSpin(TZARQNumberEdit* aEdit, const QVariant& aValue)
{
    const double v = PromptFormSpinNumber(aValue, aEdit->Value().value_or(0));
    aEdit->SetValue(PromptFormLimit(v, aEdit->Range().MinValue, aEdit->Range().MaxValue));
}

void PromptFormSetSpinMax(TSpinEditMaxValue* aEdit, const QVariant& aValue)
{
    // The spin box holds its own bounds, so the value is limited there.
    aEdit->SetValue(PromptFormSpinNumber(aValue, aEdit->Value()));
}

} // namespace

void SetComponentValue(QWidget* aControl, const QVariant& aValue, const TCustomPromptDef* aPromptDef)
{
    const QString defaultValue = aPromptDef ? aPromptDef->DefaultValue() : QString();
    const QSignalBlocker block(aControl);
    if (auto* check = qobject_cast<QCheckBox*>(aControl)) {
        const QString text = aValue.toString().trimmed();
        check->setChecked(text == QLatin1String("1"));
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(aControl)) {
        int index = combo->findText(aValue.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0)
            index = combo->findText(defaultValue, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0 && combo->count() > 0)
            index = 0;
        combo->setCurrentIndex(index);
        return;
    }
    if (auto* spinMax = qobject_cast<TSpinEditMaxValue*>(aControl)) {
        const QSignalBlocker blockSpin(spinMax->SpinEdit());
        PromptFormSetSpinMax(spinMax, aValue);
        return;
    }
    if (auto* number = qobject_cast<TZARQNumberEdit*>(aControl)) {
        if (number->Kind() == TNumberEditKind::Spin) {
            PromptFormSetSpin(number, aValue);
            return;
        }
        double v = 0;
        if (!PromptFormIsText(aValue) && !aValue.isNull()) {
            v = aValue.toDouble();
        } else {
            QString text = aValue.toString();
            text.remove(QLatin1Char('$'));
            text.remove(QLatin1Char('%'));
            text = text.trimmed();
            if (text.isEmpty()) {
                v = defaultValue.toDouble();
            } else if (!PromptFormIsPlainNumber(text)) {
                // A text that is not a plain amount is refused, not replaced unseen.
                const QString caption = aPromptDef ? aPromptDef->Caption : aControl->objectName();
                ShowValidationMessage(aControl, QStringLiteral("\"%1\" is not a valid amount for \"%2\"; the value %3 was kept.")
                                                    .arg(aValue.toString(), caption,
                                                         QString::number(number->Value().value_or(0), 'f', number->Decimals())));
                return;
            } else {
                v = text.toDouble(); // invariant form: digits and a period
            }
        }
        number->SetValue(PromptFormLimit(v, number->Range().MinValue, number->Range().MaxValue));
        return;
    }
    if (auto* date = qobject_cast<TZARQDateEdit*>(aControl)) {
        const QString text = aValue.toString().trimmed();
        if (text.isEmpty())
            return;
        std::optional<QDate> d;
        if (PromptFormIsText(aValue) && text.contains(QLatin1Char('/'))) {
            d = TZARQDateEdit::ParseText(text);
            if (d && !d->isValid())
                return;
        } else {
            bool ok = false;
            const double day = PromptFormIsText(aValue) ? text.toDouble(&ok) : aValue.toDouble(&ok);
            if (!ok)
                return;
            if (std::trunc(day) >= 1)
                d = DateTime::ToQDate(std::trunc(day));
        }
        if (d) {
            if (date->MaxDate().isValid() && *d > date->MaxDate())
                d = date->MaxDate();
            else if (date->MinDate().isValid() && *d < date->MinDate())
                d = date->MinDate();
        }
        date->SetDate(d);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(aControl)) {
        const QString text = aValue.toString();
        label->setText(text.isEmpty() ? defaultValue : text);
        return;
    }
    if (auto* list = qobject_cast<TPromptCheckListEdit*>(aControl)) {
        const QString text = aValue.isNull() ? QString() : aValue.toString();
        QString cleaned;
        if (ParseCheckListText(text))
            list->SetEditValue(text);
        else if (ParseCheckListText(defaultValue))
            list->SetEditValue(defaultValue);
        else {
            ParseCheckListText(defaultValue, &cleaned);
            list->SetEditValue(cleaned);
        }
        return;
    }
    throw EArgumentError(QStringLiteral("Unable to set classes value: [%1]")
                             .arg(aControl ? QString::fromLatin1(aControl->metaObject()->className()) : QStringLiteral("nil")));
}

void GetComponentValue(const QWidget* aControl, QVariant& aValue)
{
    if (auto* check = qobject_cast<const QCheckBox*>(aControl)) {
        aValue = check->isChecked() ? 1 : 0;
    } else if (auto* combo = qobject_cast<const QComboBox*>(aControl)) {
        aValue = combo->currentText();
    } else if (auto* spinMax = qobject_cast<const TSpinEditMaxValue*>(aControl)) {
        aValue = static_cast<qint64>(std::llround(spinMax->Value()));
    } else if (auto* number = qobject_cast<const TZARQNumberEdit*>(aControl)) {
        const double v = number->Value().value_or(0);
        if (number->Kind() == TNumberEditKind::Spin)
            aValue = static_cast<qint64>(std::llround(v));
        else
            aValue = v;
    } else if (auto* date = qobject_cast<const TZARQDateEdit*>(aControl)) {
        aValue = static_cast<qint64>(date->Date() ? std::trunc(DateTime::FromQDate(*date->Date())) : 0);
    } else if (auto* list = qobject_cast<const TPromptCheckListEdit*>(aControl)) {
        aValue = list->EditValue();
    } else if (auto* edit = qobject_cast<const QLineEdit*>(aControl)) {
        aValue = edit->text();
    } else if (auto* label = qobject_cast<const QLabel*>(aControl)) {
        aValue = label->text();
    } else {
        throw EArgumentError(QStringLiteral("Unable to access classes value. [%1]")
                                 .arg(aControl ? QString::fromLatin1(aControl->metaObject()->className()) : QStringLiteral("nil")));
    }
}

QVariant GetComponentValue(const QWidget* aControl)
{
    QVariant v;
    GetComponentValue(aControl, v);
    return v;
}

// --- the window ----------------------------------------------------------

namespace {

TPromptMessageHandler& PromptFormMessageHandler()
{
    static TPromptMessageHandler handler;
    return handler;
}

// Gives the menu's items unique accelerator letters, keeping those chosen.
void PromptFormAssignAccelerators(QMenu* aMenu)
{
    QSet<QChar> used;
    const QList<QAction*> actions = aMenu->actions();
    for (QAction* a : actions) {
        const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < a->text().size())
            used.insert(a->text().at(amp + 1).toLower());
    }
    for (QAction* a : actions) {
        if (a->isSeparator() || a->text().contains(QLatin1Char('&')))
            continue;
        QString text = a->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i).toLower();
            const bool wordStart = i == 0 || text.at(i - 1) == QLatin1Char(' ');
            if (c.isLetter() && wordStart && !used.contains(c)) {
                used.insert(c);
                text.insert(i, QLatin1Char('&'));
                a->setText(text);
                break;
            }
        }
    }
}

// A text is a valid component name when it reads as an identifier.
bool PromptFormValidName(const QString& aName)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(aName).hasMatch();
}

} // namespace

void TfrmCustomPromptBaseForm::SetMessageHandler(TPromptMessageHandler aHandler)
{
    PromptFormMessageHandler() = std::move(aHandler);
}

void TfrmCustomPromptBaseForm::ShowMessage(const QString& aText)
{
    if (PromptFormMessageHandler()) {
        PromptFormMessageHandler()(aText);
        return;
    }
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), aText);
}

TfrmCustomPromptBaseForm::TfrmCustomPromptBaseForm(QWidget* aOwner)
    : TZARQBaseForm(aOwner),
      eriContribPercent{ccmPercent, 0, 90, 4, QStringLiteral(",0.0000%")},
      eriContribDollar{ccmDollar, 0, 999999, 2, QStringLiteral("$,0.00")},
      FCustomPromptAssns(std::make_unique<TPromptAndControlAssns>())
{
    dxbpumContribMethod = new QMenu(this);
    dxbpumContribMethod->addSection(QStringLiteral("Contribution Method"));
    auto* contribGroup = new QActionGroup(this);
    dxbbContribDollar = dxbpumContribMethod->addAction(QStringLiteral("&Dollar"));
    dxbbContribPercent = dxbpumContribMethod->addAction(QStringLiteral("&Percent"));
    for (QAction* a : {dxbbContribDollar, dxbbContribPercent}) {
        a->setCheckable(true);
        contribGroup->addAction(a);
    }
    connect(dxbbContribDollar, &QAction::triggered, this, [this] { ContribMethodChosen(ccmDollar); });
    connect(dxbbContribPercent, &QAction::triggered, this, [this] { ContribMethodChosen(ccmPercent); });

    dxbpumRolloverMethod = new QMenu(this);
    auto* maxGroup = new QActionGroup(this);
    dxbbRolloverEnterValue = dxbpumRolloverMethod->addAction(QStringLiteral("&Enter Value"));
    dxbbRolloverMax = dxbpumRolloverMethod->addAction(QStringLiteral("Maximum Value"));
    for (QAction* a : {dxbbRolloverEnterValue, dxbbRolloverMax}) {
        a->setCheckable(true);
        maxGroup->addAction(a);
    }
    connect(dxbbRolloverEnterValue, &QAction::triggered, this, [this] { MaxValueChosen(false); });
    connect(dxbbRolloverMax, &QAction::triggered, this, [this] { MaxValueChosen(true); });
    FLoading = 0;
}

TfrmCustomPromptBaseForm::~TfrmCustomPromptBaseForm()
{
    // Editors placed into a host's layout belong to this window.
    for (qsizetype i = FCreatedComps.size() - 1; i >= 0; --i)
        delete FCreatedComps.at(i).data();
}

int TfrmCustomPromptBaseForm::TextWidth(int aDesignWidth)
{
    const double fontFactor = std::max(1.0, QFontMetrics(font()).height() / 13.0);
    return static_cast<int>(ScaleByPPI(aDesignWidth) * fontFactor);
}

void TfrmCustomPromptBaseForm::TakeComponent(QWidget* aControl)
{
    FCreatedComps.append(aControl);
}

void TfrmCustomPromptBaseForm::NameComponent(QWidget* aControl, const QString& aName)
{
    if (!PromptFormValidName(aName))
        throw EArgumentError(QStringLiteral("\"%1\" is not a valid component name.").arg(aName));
    for (const QPointer<QWidget>& c : FCreatedComps)
        if (c && c != aControl && c->objectName().compare(aName, Qt::CaseInsensitive) == 0)
            throw EArgumentError(QStringLiteral("A component named %1 already exists.").arg(aName));
    aControl->setObjectName(aName);
}

const TContribEditorItem* TfrmCustomPromptBaseForm::ContribItemOf(const QWidget* aControl) const
{
    return FContribItems.value(aControl, nullptr);
}

void TfrmCustomPromptBaseForm::ApplyContribItem(TZARQNumberEdit* aEdit, const TContribEditorItem& aItem)
{
    FContribItems.insert(aEdit, &aItem);
    aEdit->SetRange(aItem.MinValue, aItem.MaxValue);
    aEdit->SetDecimals(aItem.DecimalPlaces);
    aEdit->setToolTip(aItem.Method == ccmDollar ? QStringLiteral("Dollars") : QStringLiteral("Percent of pay"));
}

void TfrmCustomPromptBaseForm::AddDropDownButton(TZARQNumberEdit* aEdit, bool aContrib)
{
    QAction* drop = aEdit->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("DropDown"));
    if (aContrib)
        connect(drop, &QAction::triggered, this, [this, aEdit] { ShowContribMethodMenu(aEdit); });
    else
        connect(drop, &QAction::triggered, this, [this, aEdit] { ShowMaxValueMenu(aEdit); });
    aEdit->setProperty("ZarqMenuKind", aContrib ? 1 : 2);
    aEdit->installEventFilter(this);
}

bool TfrmCustomPromptBaseForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease && aWatched->property("ZarqMaxLabel").toBool()) {
        ShowMaxValueMenu(static_cast<QWidget*>(aWatched));
        return true;
    }
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* w = qobject_cast<QWidget*>(aWatched);
            const int kind = w ? w->property("ZarqMenuKind").toInt() : 0;
            if (kind == 1) {
                ShowContribMethodMenu(w);
                return true;
            }
            if (kind == 2) {
                // The inner spin box of a drop-down spin editor stands for its editor.
                QWidget* owner = qobject_cast<TSpinEditMaxValue*>(w->parentWidget()) ? w->parentWidget() : w;
                ShowMaxValueMenu(owner);
                return true;
            }
        }
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}

void TfrmCustomPromptBaseForm::HookEditorEvents(QWidget* aEditor, TCustomEditorType aType)
{
    Q_UNUSED(aType);
    if (auto* combo = qobject_cast<QComboBox*>(aEditor)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!Loading())
                DoDataChanged();
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(aEditor)) {
        connect(check, &QCheckBox::toggled, this, [this] {
            if (!Loading())
                DoDataChanged();
        });
    } else if (auto* list = qobject_cast<TPromptCheckListEdit*>(aEditor)) {
        connect(list, &TPromptCheckListEdit::Changed, this, [this] {
            if (!Loading())
                DoDataChanged();
        });
    } else if (auto* spinMax = qobject_cast<TSpinEditMaxValue*>(aEditor)) {
        QDoubleSpinBox* inner = spinMax->SpinEdit();
        connect(inner, &QDoubleSpinBox::valueChanged, this, [this, inner] {
            if (Loading())
                return;
            FModified.insert(inner, true);
            if (OnDataBeingModifed)
                OnDataBeingModifed(this);
        });
        connect(spinMax, &TSpinEditMaxValue::Exited, this, [this, inner] { EditorChanged(inner); });
        connect(spinMax, &TSpinEditMaxValue::DropDownMenu, this, [this, spinMax] { ShowMaxValueMenu(spinMax); });
        inner->setProperty("ZarqMenuKind", 2);
        inner->installEventFilter(this);
    } else if (auto* number = qobject_cast<TZARQNumberEdit*>(aEditor)) {
        connect(number, &QLineEdit::textEdited, this, [this] {
            if (!Loading() && OnDataBeingModifed)
                OnDataBeingModifed(this);
        });
        // The editor's check runs when it is left; a value it accepted is a change.
        connect(number, &TZARQNumberEdit::ValueChanged, this, [this, number] {
            if (Loading())
                return;
            FModified.insert(number, true);
            EditorChanged(number);
        });
    } else if (auto* date = qobject_cast<TZARQDateEdit*>(aEditor)) {
        connect(date, &TZARQDateEdit::DateChanged, this, [this, date] {
            if (Loading())
                return;
            FModified.insert(date, true);
            EditorChanged(date);
        });
    }
}

QWidget* TfrmCustomPromptBaseForm::CreateCustomPrompt(const TCustomPromptDef& aPromptDef, QList<QWidget*>& aAddControls)
{
    const TCustomPromptDef& d = aPromptDef;
    const double defaultNumber = d.DefaultValue().toDouble();
    const bool maxChoice = d.AllowMaxValueSelection && PromptTypeAllowsMaxValueSelection(d.PromptType);
    QWidget* editor = nullptr;
    int extraWidth = 0;

    auto currency = [&](std::optional<double> aMin, std::optional<double> aMax, int aDecimals) {
        auto* edit = new TZARQNumberEdit(TNumberEditKind::Currency, this);
        edit->SetRange(aMin, aMax);
        edit->SetDecimals(aDecimals);
        edit->SetValue(defaultNumber);
        return edit;
    };
    auto optMin = [&]() -> std::optional<double> { return d.HasMinValue ? std::optional<double>(d.MinValue) : std::nullopt; };
    auto optMax = [&]() -> std::optional<double> { return d.HasMaxValue ? std::optional<double>(d.MaxValue) : std::nullopt; };

    switch (d.PromptType) {
    case cetComboBox: {
        auto* combo = new QComboBox(this);
        combo->addItems(d.Details.split(QLatin1Char(','), Qt::SkipEmptyParts));
        const int i = combo->findText(d.DefaultValue(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 ? 0 : -1));
        editor = combo;
        break;
    }
    case cetCheckbox: {
        auto* check = new QCheckBox(this);
        check->setChecked(d.DefaultValue().compare(QLatin1String("1"), Qt::CaseInsensitive) == 0);
        const QFontMetrics fm(check->font());
        const int limit = TextWidth(220);
        QString caption = d.Caption;
        if (fm.horizontalAdvance(caption) + ScaleByPPI(25) > limit) {
            // A long caption breaks into lines within the check box's width.
            QStringList lines;
            QString line;
            for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (!line.isEmpty() && fm.horizontalAdvance(next) + ScaleByPPI(25) > limit) {
                    lines << line;
                    line = word;
                } else {
                    line = next;
                }
            }
            if (!line.isEmpty())
                lines << line;
            caption = lines.join(QLatin1Char('\n'));
        }
        check->setText(caption);
        editor = check;
        break;
    }
    case cetInteger: {
        if (maxChoice) {
            auto* spin = new TSpinEditMaxValue(this);
            spin->SpinEdit()->setDecimals(0);
            spin->SetMinValue(d.HasMinValue ? d.MinValue : -999999999.0);
            spin->SetMaxValue(d.HasMaxValue ? d.MaxValue : 999999999.0);
            bool ok = false;
            const qint64 v = d.DefaultValue().trimmed().toLongLong(&ok);
            spin->SetValue(ok ? static_cast<double>(v) : 0);
            extraWidth = ScaleByPPI(17);
            editor = spin;
        } else {
            auto* spin = new TZARQNumberEdit(TNumberEditKind::Spin, this);
            spin->SetRange(optMin(), optMax());
            bool ok = false;
            const qint64 v = d.DefaultValue().trimmed().toLongLong(&ok);
            spin->SetValue(ok ? static_cast<double>(v) : 0);
            editor = spin;
        }
        break;
    }
    case cetFloat: {
        auto* edit = currency(optMin(), optMax(), d.DecimalPlaces);
        // Shown as the answer prints: the prompt's display format.
        edit->SetDisplayText([format = d.DisplayFormat](double aValue) { return FormatFloat(format, aValue); });
        editor = edit;
        break;
    }
    case cetLabel: {
        auto* label = new QLabel(d.DefaultValue(), this);
        label->setWordWrap(true);
        label->setFixedWidth(TextWidth(100));
        label->setMinimumHeight(label->heightForWidth(label->width()));
        editor = label;
        break;
    }
    case cetDateEdit: {
        auto* date = new TZARQDateEdit(this);
        if (d.HasMinValue || d.HasMaxValue)
            date->SetDateRange(d.HasMinValue ? DateTime::ToQDate(d.MinValue) : QDate(), d.HasMaxValue ? DateTime::ToQDate(d.MaxValue) : QDate());
        if (std::trunc(defaultNumber) >= 1)
            date->SetDate(DateTime::ToQDate(std::trunc(defaultNumber)));
        editor = date;
        break;
    }
    case cetRateOfReturn:
        editor = currency(0.0, 12.0, std::max(0, d.DecimalPlaces));
        editor->setToolTip(QStringLiteral("Percent"));
        break;
    case cetActBalance: {
        auto* edit = currency(double(CUSTOM_FIELD_BALANCE_MIN), double(CUSTOM_FIELD_BALANCE_MAX), 0);
        edit->setFixedWidth(ScaleByPPI(CUSTOM_FIELD_BALANCE_WIDTH + 30));
        editor = edit;
        break;
    }
    case cetContrib: {
        auto* edit = currency(eriContribPercent.MinValue, eriContribPercent.MaxValue, eriContribPercent.DecimalPlaces);
        ApplyContribItem(edit, eriContribPercent);
        edit->setFixedWidth(ScaleByPPI(75 + 30));
        AddDropDownButton(edit, true);
        editor = edit;
        break;
    }
    case cetSSIncome: {
        auto* edit = currency(double(CUSTOM_FIELD_SS_INCOME_MIN), double(CUSTOM_FIELD_SS_INCOME_MAX), 0);
        edit->setFixedWidth(ScaleByPPI(CUSTOM_FIELD_SS_INCOME_WIDTH + 30));
        editor = edit;
        break;
    }
    case cetCheckComboBox: {
        auto* list = new TPromptCheckListEdit(this);
        list->SetItems(d.DetailItems);
        SetComponentValue(list, d.DefaultValue(), &d);
        editor = list;
        break;
    }
    default:
        return nullptr;
    }

    if (maxChoice) {
        if (auto* edit = qobject_cast<TZARQNumberEdit*>(editor)) {
            AddDropDownButton(edit, false);
            extraWidth = ScaleByPPI(17);
        }
        auto* maxLabel = new QLabel(d.MaxValueText + QStringLiteral("  "), this);
        maxLabel->setWordWrap(true);
        maxLabel->setFixedWidth(TextWidth(100));
        maxLabel->setMinimumHeight(maxLabel->heightForWidth(maxLabel->width()));
        TakeComponent(maxLabel);
        NameComponent(maxLabel, d.Name + QStringLiteral("_Max"));
        maxLabel->setContextMenuPolicy(Qt::CustomContextMenu);
        maxLabel->setCursor(Qt::PointingHandCursor);
        maxLabel->setToolTip(QStringLiteral("Click to choose how the value is set"));
        maxLabel->installEventFilter(this);
        maxLabel->setProperty("ZarqMaxLabel", true);
        aAddControls.append(maxLabel);
    }
    TakeComponent(editor);
    NameComponent(editor, d.Name);
    if (d.CustomizableWidth() && d.EditorWidth > 0)
        editor->setFixedWidth(ScaleByPPI(d.EditorWidth) + extraWidth);
    HookEditorEvents(editor, d.PromptType);
    return editor;
}

TCustomContribMethod TfrmCustomPromptBaseForm::GetContribMethod(QWidget* aControl) const
{
    const QString cls = aControl ? QString::fromLatin1(aControl->metaObject()->className()) : QStringLiteral("nil");
    const QString name = aControl ? aControl->objectName() : QString();
    if (!FCustomPromptAssns->ByControl(aControl))
        throw EArgumentError(QStringLiteral("Control not owned by manager. Unable to access contribution method for %1 [%2].").arg(cls, name));
    const auto* edit = qobject_cast<TZARQNumberEdit*>(aControl);
    if (!edit || edit->Kind() != TNumberEditKind::Currency)
        throw EArgumentError(QStringLiteral("Unable to access contribution method for %1 [%2].").arg(cls, name));
    return ContribItemOf(edit) == &eriContribDollar ? ccmDollar : ccmPercent;
}

void TfrmCustomPromptBaseForm::SetContribMethod(QWidget* aControl, TCustomContribMethod aValue)
{
    const QString cls = aControl ? QString::fromLatin1(aControl->metaObject()->className()) : QStringLiteral("nil");
    const QString name = aControl ? aControl->objectName() : QString();
    if (!FCustomPromptAssns->ByControl(aControl))
        throw EArgumentError(QStringLiteral("Control not owned by manager. Unable to set contribution method for %1 [%2].").arg(cls, name));
    auto* edit = qobject_cast<TZARQNumberEdit*>(aControl);
    if (!edit || edit->Kind() != TNumberEditKind::Currency)
        throw EArgumentError(QStringLiteral("Unable to set contribution method for %1 [%2].").arg(cls, name));
    const TContribEditorItem& item = aValue == ccmDollar ? eriContribDollar : eriContribPercent;
    if (ContribItemOf(edit) != &item)
        ApplyContribItem(edit, item);
}

QWidget* TfrmCustomPromptBaseForm::GetPromptByName(const QString& aName) const
{
    const TPromptAndControlAssn* link = FCustomPromptAssns->ByPromptName(aName);
    return link ? link->Control.data() : nullptr;
}

void TfrmCustomPromptBaseForm::ConfigContribMethodPrompt(bool aForceUpdate, TZARQNumberEdit* aCurrEdit,
                                                         TCustomContribMethod aContribMethod, double& aValue)
{
    const TContribEditorItem& item = aContribMethod == ccmDollar ? eriContribDollar : eriContribPercent;
    if (aForceUpdate || !FContribEditorsAssigned.contains(aCurrEdit) || ContribItemOf(aCurrEdit) != &item) {
        if (!FContribEditorsAssigned.contains(aCurrEdit))
            FContribEditorsAssigned.append(aCurrEdit);
        ApplyContribItem(aCurrEdit, item);
        aCurrEdit->setFixedWidth(ScaleByPPI(75 + 30));
    }
    if (aValue < item.MinValue)
        aValue = item.MinValue;
    else if (aValue > item.MaxValue)
        aValue = item.MaxValue;
    const QSignalBlocker block(aCurrEdit);
    aCurrEdit->SetValue(aValue);
}

void TfrmCustomPromptBaseForm::ShowMaxValueMenu(QWidget* aControl)
{
    if (!aControl)
        return;
    // Only the label's own suffix is cut, so a prompt whose name holds "_Max" still finds its link.
    QString name = aControl->objectName();
    if (aControl->property("ZarqMaxLabel").toBool() && name.endsWith(QLatin1String("_Max"), Qt::CaseInsensitive))
        name.chop(4);
    FPopupControlName = name;
    const TPromptAndControlAssn* link = FCustomPromptAssns->ByControlName(name);
    if (!link || !link->Prompt)
        return;
    (link->Prompt->MaxValue ? dxbbRolloverMax : dxbbRolloverEnterValue)->setChecked(true);
    dxbbRolloverMax->setText(link->Prompt->PromptDef ? link->Prompt->PromptDef->MaxValueText : QStringLiteral("Maximum Value"));
    PromptFormAssignAccelerators(dxbpumRolloverMethod);
    if (!property("ZarqNoPopup").toBool())
        dxbpumRolloverMethod->popup(aControl->mapToGlobal(QPoint(0, aControl->height())));
}

void TfrmCustomPromptBaseForm::MaxValueChosen(bool aMax)
{
    TPromptAndControlAssn* link = FCustomPromptAssns->ByControlName(FPopupControlName);
    if (!link || !link->Prompt)
        return;
    link->Prompt->MaxValue = aMax;
    DoDataChanged();
}

void TfrmCustomPromptBaseForm::ShowContribMethodMenu(QWidget* aControl)
{
    if (!aControl)
        return;
    FPopupControlName = aControl->objectName();
    const TContribEditorItem* item = ContribItemOf(aControl);
    dxbbContribPercent->setChecked(item == &eriContribPercent);
    dxbbContribDollar->setChecked(item == &eriContribDollar);
    if (!property("ZarqNoPopup").toBool())
        dxbpumContribMethod->popup(aControl->mapToGlobal(QPoint(0, aControl->height())));
}

void TfrmCustomPromptBaseForm::ContribMethodChosen(TCustomContribMethod aMethod)
{
    TPromptAndControlAssn* link = FCustomPromptAssns->ByControlName(FPopupControlName);
    if (!link || !link->Prompt)
        return;
    auto* edit = qobject_cast<TZARQNumberEdit*>(link->Control.data());
    if (!edit)
        return;
    TCustomPromptData& p = *link->Prompt;
    p.SetContribMethod(aMethod);
    double value = aMethod == ccmPercent ? p.ContribPercent() : p.ContribDollar().ToDouble();
    ConfigContribMethodPrompt(false, edit, aMethod, value);
    if (aMethod == ccmDollar) {
        if (std::abs(Currency(value).ToDouble() - p.ContribDollar().ToDouble()) > 0.01)
            p.SetContribDollar(Currency(value));
    } else if (std::abs(value - p.ContribPercent()) > 0.0001) {
        p.SetContribPercent(value);
    }
    DoDataChanged();
}

void TfrmCustomPromptBaseForm::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

void TfrmCustomPromptBaseForm::EditorChanged(QWidget* aSender)
{
    if (Loading())
        return;
    if (FModified.value(aSender, false)) {
        FModified.insert(aSender, false);
        DoDataChanged();
    }
}

void TfrmCustomPromptBaseForm::UpdateControls()
{
    for (int i = 0; i < FCustomPromptAssns->Count(); ++i) {
        TPromptAndControlAssn& link = FCustomPromptAssns->Items(i);
        if (!link.Prompt || !link.Prompt->PromptDef || !link.Control)
            continue;
        const TCustomPromptDef& d = *link.Prompt->PromptDef;
        if (!(d.AllowMaxValueSelection && (d.PromptType == cetInteger || d.PromptType == cetFloat || d.PromptType == cetActBalance)))
            continue;
        const bool isMax = link.Prompt->MaxValue;
        if (!OnSetControlVisible)
            continue;
        for (const QPointer<QWidget>& c : link.AddControls)
            if (c && c->objectName().compare(d.Name + QStringLiteral("_Max"), Qt::CaseInsensitive) == 0)
                OnSetControlVisible(this, c, isMax);
        OnSetControlVisible(this, link.Control, !isMax);
    }
}

void TfrmCustomPromptBaseForm::AfterCalcUpdateControls()
{
    if (FHasScript)
        RunScript();
}

void TfrmCustomPromptBaseForm::Reset()
{
    FCustomPromptAssns->Clear();
    FContribEditorsAssigned.clear();
    FContribItems.clear();
    FModified.clear();
    for (qsizetype i = FCreatedComps.size() - 1; i >= 0; --i)
        if (QWidget* c = FCreatedComps.at(i).data()) {
            ComponentRemoving(c);
            delete c;
        }
    FCreatedComps.clear();
    ClearScript();
}

void TfrmCustomPromptBaseForm::LoadData(const TMemIniFile& aIF, const QString& aSection)
{
    ++FLoading;
    struct Restore
    {
        int& Depth;
        ~Restore() { --Depth; }
    } restore{FLoading};
    FContribEditorsAssigned.clear();
    for (int i = 0; i < FCustomPromptAssns->Count(); ++i) {
        TPromptAndControlAssn& link = FCustomPromptAssns->Items(i);
        if (!link.LinkHasData())
            continue;
        TCustomPromptData& p = *link.Prompt;
        const TCustomPromptDef& d = *p.PromptDef;
        const QString n = d.Name;
        if (d.PromptType == cetContrib) {
            int method = aIF.ReadInteger(aSection, n + QStringLiteral("_Method"), d.DefaultContribMethod);
            if (method < 0 || method > 1)
                method = 0;
            p.SetContribMethod(static_cast<TCustomContribMethod>(method));
            p.SetContribPercent(aIF.ReadFloat(aSection, n + QStringLiteral("_Percent"), d.DefaultContribPercent));
            p.SetContribDollar(Currency(aIF.ReadFloat(aSection, n + QStringLiteral("_Dollar"), d.DefaultContribDollar.ToDouble())));
            const double value = method == ccmDollar ? p.ContribDollar().ToDouble() : p.ContribPercent();
            p.SetValue(value);
            double limited = value;
            if (auto* edit = qobject_cast<TZARQNumberEdit*>(link.Control.data()))
                ConfigContribMethodPrompt(false, edit, static_cast<TCustomContribMethod>(method), limited);
            if (std::abs(limited - value) > 0.0001)
                p.SetValue(limited);
        } else {
            const QString text = aIF.ValueExists(aSection, n) ? aIF.ReadString(aSection, n, QString()) : d.DefaultValue();
            SetComponentValue(link.Control, text, &d);
            p.SetValue(GetComponentValue(link.Control));
        }
        p.MaxValue = d.AllowMaxValueSelection && (d.PromptType == cetInteger || d.PromptType == cetFloat || d.PromptType == cetActBalance)
                     && aIF.ReadBool(aSection, n + QStringLiteral("_Max"), false);
    }
}

bool TfrmCustomPromptBaseForm::SaveData(TMemIniFile& aIF, const QString& aSection)
{
    bool any = false;
    for (int i = 0; i < FCustomPromptAssns->Count(); ++i) {
        const TPromptAndControlAssn& link = FCustomPromptAssns->Items(i);
        if (!link.LinkHasData())
            continue;
        any = true;
        const TCustomPromptData& p = *link.Prompt;
        const TCustomPromptDef& d = *p.PromptDef;
        const QString n = d.Name;
        if (d.PromptType == cetContrib) {
            aIF.WriteInteger(aSection, n + QStringLiteral("_Method"), p.ContribMethod());
            aIF.WriteFloat(aSection, n + QStringLiteral("_Percent"), p.ContribPercent());
            aIF.WriteFloat(aSection, n + QStringLiteral("_Dollar"), p.ContribDollar().ToDouble());
        } else {
            const QVariant v = GetComponentValue(link.Control);
            // Numbers go in the invariant form, whatever the desktop's locale.
            const QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
            aIF.WriteString(aSection, n, text);
        }
        if (d.AllowMaxValueSelection && (d.PromptType == cetInteger || d.PromptType == cetFloat || d.PromptType == cetActBalance))
            aIF.WriteBool(aSection, n + QStringLiteral("_Max"), p.MaxValue);
    }
    return any;
}

void TfrmCustomPromptBaseForm::LoadData(QIODevice& aStream, const QString& aSection)
{
    TMemIniFile ini;
    ini.LoadFromBytes(aStream.readAll());
    LoadData(ini, aSection);
}

bool TfrmCustomPromptBaseForm::SaveData(QIODevice& aStream, const QString& aSection)
{
    aStream.seek(0);
    TMemIniFile ini;
    ini.LoadFromBytes(aStream.readAll());
    if (!SaveData(ini, aSection))
        return false;
    aStream.seek(0);
    if (auto* buffer = qobject_cast<QBuffer*>(&aStream))
        buffer->buffer().clear();
    aStream.write(ini.SaveToBytes());
    return true;
}

// --- script --------------------------------------------------------------

void TfrmCustomPromptBaseForm::AddScriptObject(const QString& aName, TScriptObjectAdder aAdder)
{
    for (auto& pair : FScriptObjects)
        if (pair.first.compare(aName, Qt::CaseInsensitive) == 0) {
            pair.second = std::move(aAdder);
            return;
        }
    FScriptObjects.append({aName, std::move(aAdder)});
}

TScripter& TfrmCustomPromptBaseForm::Scripter()
{
    if (FScripter)
        return *FScripter;
    FScripter = std::make_unique<TScripter>();
    FScripter->SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) {
        CompileError(aInfo.Row, aInfo.Col, aInfo.Message);
        aInfo.RaiseException = false;
    });
    FScripter->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) {
        RunTimeError(aInfo.Row, aInfo.Col, aInfo.Message);
        aInfo.RaiseException = false;
    });
    // The window is the script's form; it offers no members of its own.
    TScriptClass& form = FScripter->DefineClass(FormClassName(), QStringLiteral("TObject"));
    FScripter->AddObject(objectName().isEmpty() ? QStringLiteral("Form") : objectName(), static_cast<void*>(this), &form);
    // The libraries first: an object's adder looks its class up among theirs.
    AddScripterLibraries(*FScripter, slkCustomPrompt);
    DefinePromptControlScriptMembers(*FScripter);
    for (const auto& pair : FScriptObjects)
        if (pair.second)
            pair.second(*FScripter, pair.first);
    return *FScripter;
}

void TfrmCustomPromptBaseForm::LoadScript(const QStringList& aScript)
{
    QString text = aScript.join(QStringLiteral("\r\n"));
    FHasScript = !text.trimmed().isEmpty();
    if (!FHasScript)
        return;
    TScripter& s = Scripter();
    const QString formName = QStringLiteral("frmCustomPrompts");
    if (objectName().compare(formName, Qt::CaseInsensitive) != 0 && text.contains(formName, Qt::CaseSensitive))
        text.replace(formName, objectName(), Qt::CaseInsensitive);
    s.SetSourceCode(text);
    s.Compile();
}

void TfrmCustomPromptBaseForm::ClearScript()
{
    FScriptErrorOccurred = false;
    FHasScript = false;
    if (FScripter)
        FScripter->SetSourceCode(QString());
}

void TfrmCustomPromptBaseForm::RunScript()
{
    if (!FHasScript || !FScripter || !FScripter->IsCompiled())
        return;
    FScripter->Execute();
}

void TfrmCustomPromptBaseForm::CompileError(int aRow, int aCol, const QString& aMessage)
{
    const QString text = QStringLiteral("%1 [ID: %2] GUI Script Compile Time Error\r\rLine %3, Column %4: %5. Calculation Canceled. (%6)")
                             .arg(ProductName)
                             .arg(ProductID)
                             .arg(aRow)
                             .arg(aCol)
                             .arg(aMessage, FormClassName());
    bool show = true;
    if (OnCompileException)
        OnCompileException(this, aRow, aCol, text, show);
    if (show)
        ShowMessage(text);
}

void TfrmCustomPromptBaseForm::RunTimeError(int aRow, int aCol, const QString& aMessage)
{
    const QString text = QStringLiteral("%1 [ID: %2] GUI Script Run Time Error\r\r%3Line %4, Character %5: %6. Calculation Canceled. (%7)")
                             .arg(ProductName)
                             .arg(ProductID)
                             .arg(FRunTimeErrorMsg)
                             .arg(aRow)
                             .arg(aCol)
                             .arg(aMessage, FormClassName());
    FScriptErrorOccurred = true;
    ShowMessage(text);
}
