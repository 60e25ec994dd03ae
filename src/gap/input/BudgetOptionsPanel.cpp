#include "gap/input/BudgetOptionsPanel.h"

#include "gap/input/InputPageEditors.h"
#include "gap/input/NullableDates.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <typename E, typename T>
QStringList EnumTexts(const T& aTexts)
{
    QStringList list;
    for (int i = 0; i < int(TEnumTraits<E>::Count); ++i)
        list << QString(aTexts[E(i)]);
    return list;
}

// The month boxes are captioned as the form has always shown them.
const char* const MonthCaptions[] = {"Janary", "February", "March",     "April",   "May",      "June",
                                     "July",   "August",   "September", "October", "November", "December"};

QFormLayout* FormOf(QWidget* aWidget)
{
    QWidget* p = aWidget->parentWidget();
    auto* form = p ? qobject_cast<QFormLayout*>(p->layout()) : nullptr;
    return form && form->indexOf(aWidget) >= 0 ? form : nullptr;
}

} // namespace

TBudgetOptionsPanel::TBudgetOptionsPanel(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("BudgetOptionsPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    FOptions = new QGroupBox(this);
    FOptions->setObjectName(QStringLiteral("lgBudgetOptions"));
    auto* form = new QFormLayout(FOptions);
    FOwner = Combo("lcbBudgetOwner", EnumTexts<TRetireBudgetOwner>(RetireBudgetOwnerText));
    form->addRow(QStringLiteral("Expense Related To"), FOwner);
    FOccurs = Combo("lcbBudgetOccurs", EnumTexts<TRetireBudgetOccurs>(RetireBudgetOccursText));
    form->addRow(QStringLiteral("Occurs During"), FOccurs);
    FReduction = Number("ledBudgetReduction", 100, 2, QStringLiteral(" %"));
    form->addRow(QStringLiteral("Reduction on First Demise"), FReduction);
    FCustomCOLA = new QCheckBox(QStringLiteral("Customize COLA"), FOptions);
    FCustomCOLA->setObjectName(QStringLiteral("lcbBudgetCustomCOLA"));
    form->addRow(FCustomCOLA);
    FPreRetireCOLA = Number("ledBudgetPreRetireCOLA", 12, 2, QStringLiteral(" %"));
    form->addRow(QStringLiteral("Pre-Retirement"), FPreRetireCOLA);
    FRetireCOLA = Number("ledBudgetRetireCOLA", 12, 2, QStringLiteral(" %"));
    form->addRow(QStringLiteral("Retirement"), FRetireCOLA);
    FFreq = Combo("lcbBudgetFrequency", EnumTexts<TRetireBudgetItemFrequency>(RetireBudgetItemFrequencyText));
    form->addRow(QStringLiteral("Frequency"), FFreq);
    FSchedules[0] = Combo("lcbBudgetScheduleBiMonthly", EnumTexts<TRetireBudgetBiMonthlySchedule>(RetireBudgetBiMonthlyScheduleText));
    FSchedules[1] = Combo("lcbBudgetScheduleQrtrly", EnumTexts<TRetireBudgetQrtrlySchedule>(RetireBudgetQrtrlyScheduleText));
    FSchedules[2] = Combo("lcbBudgetScheduleSemiAnnual", EnumTexts<TRetireBudgetSemiAnnuallySchedule>(RetireBudgetSemiAnnuallyScheduleText));
    for (QComboBox* c : FSchedules)
        form->addRow(QStringLiteral("Expense Schedule"), c);
    FAnnual = Combo("lcbBudgetScheduleAnnual", EnumTexts<TRetireBudgetAnnualSchedule>(RetireBudgetAnnualScheduleText));
    form->addRow(QStringLiteral("Expense Month"), FAnnual);
    FMonthsGroup = new QGroupBox(QStringLiteral("Months for Expense"), FOptions);
    FMonthsGroup->setObjectName(QStringLiteral("lgBudgetMonths"));
    auto* months = new QGridLayout(FMonthsGroup);
    for (int m = 0; m < 12; ++m) {
        FMonths[std::size_t(m)] = new QCheckBox(QLatin1String(MonthCaptions[m]), FMonthsGroup);
        FMonths[std::size_t(m)]->setObjectName(QStringLiteral("lcbBudgetMonth%1").arg(m + 1));
        months->addWidget(FMonths[std::size_t(m)], m % 6, m / 6);
    }
    form->addRow(FMonthsGroup);
    FEventAge = Number("ledBudgetEventAge", 120, 2, {});
    form->addRow(QStringLiteral("Client's Age at Event"), FEventAge);
    FEventDate = Date("ledBudgetEventDate");
    form->addRow(QStringLiteral("Date of Event"), FEventDate);

    FStartEnd = new QGroupBox(QStringLiteral("Start && End of Expense"), FOptions);
    FStartEnd->setObjectName(QStringLiteral("lgBudgetStartEnd"));
    auto* se = new QFormLayout(FStartEnd);
    FCustomStart = new QCheckBox(QStringLiteral("Expense Has Custom Starting"), FStartEnd);
    FCustomStart->setObjectName(QStringLiteral("lcbBudgetCustomStart"));
    se->addRow(FCustomStart);
    FStartAge = Number("ledBudgetStartAge", 120, 2, {});
    FStartAge->setParent(FStartEnd);
    se->addRow(QStringLiteral("Client's Age at Start"), FStartAge);
    FStartDate = Date("ledBudgetStartDate");
    FStartDate->setParent(FStartEnd);
    se->addRow(QStringLiteral("Starting Date"), FStartDate);
    FCustomEnd = new QCheckBox(QStringLiteral("Expense Has Custom Ending"), FStartEnd);
    FCustomEnd->setObjectName(QStringLiteral("lcbBudgetCustomEnd"));
    se->addRow(FCustomEnd);
    FEndAge = Number("ledBudgetEndAge", 120, 2, {});
    FEndAge->setParent(FStartEnd);
    se->addRow(QStringLiteral("Client's Age at End"), FEndAge);
    FEndDate = Date("ledBudgetEndDate");
    FEndDate->setParent(FStartEnd);
    se->addRow(QStringLiteral("Ending Date"), FEndDate);
    form->addRow(FStartEnd);
    outer->addWidget(FOptions);

    FNoteGroup = new QGroupBox(QStringLiteral("Notes"), this);
    FNoteGroup->setObjectName(QStringLiteral("lgBudgetNote"));
    auto* noteLayout = new QVBoxLayout(FNoteGroup);
    FNote = new QPlainTextEdit(FNoteGroup);
    FNote->setObjectName(QStringLiteral("memBudgetNote"));
    FNote->setMaximumHeight(fontMetrics().height() * 5);
    noteLayout->addWidget(FNote);
    FClearNote = new QPushButton(QStringLiteral("Clear Note"), FNoteGroup);
    FClearNote->setObjectName(QStringLiteral("btnBudgetClearNote"));
    connect(FClearNote, &QPushButton::clicked, FNote, &QPlainTextEdit::clear);
    noteLayout->addWidget(FClearNote, 0, Qt::AlignRight);
    outer->addWidget(FNoteGroup);
    outer->addStretch(1);

    for (QCheckBox* b : {FCustomCOLA, FCustomStart, FCustomEnd})
        connect(b, &QCheckBox::clicked, this, [this, b] { emit Clicked(b); });
    for (QCheckBox* b : FMonths)
        connect(b, &QCheckBox::clicked, this, [this, b] { emit Clicked(b); });
    for (QComboBox* c : {FOwner, FOccurs, FFreq, FSchedules[0], FSchedules[1], FSchedules[2], FAnnual})
        connect(c, &QComboBox::activated, this, [this, c] { emit Clicked(c); });
}

QComboBox* TBudgetOptionsPanel::Combo(const char* aName, const QStringList& aTexts)
{
    QComboBox* c = GapComboEditor(FOptions, aName);
    for (int i = 0; i < aTexts.size(); ++i)
        c->addItem(aTexts[i], i);
    return c;
}

QDoubleSpinBox* TBudgetOptionsPanel::Number(const char* aName, double aMax, int aDecimals, const QString& aSuffix)
{
    QDoubleSpinBox* e = GapDoubleEditor(FOptions, aName, 0, aMax, aDecimals, {}, aSuffix);
    WatchExit(e);
    return e;
}

QDateEdit* TBudgetOptionsPanel::Date(const char* aName)
{
    QDateEdit* e = TNullableDates::NewEditor(FOptions, aName, QDate(1900, 1, 1), QDate(2200, 12, 31));
    WatchExit(e);
    return e;
}

void TBudgetOptionsPanel::WatchExit(QWidget* aEditor)
{
    // Only a left editor whose value the user changed is reported.
    aEditor->setProperty("modified", false);
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(aEditor)) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, [spin] { spin->setProperty("modified", true); });
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, spin] {
            if (spin->property("modified").toBool()) {
                spin->setProperty("modified", false);
                emit EditorExited(spin);
            }
        });
    } else if (auto* date = qobject_cast<QDateEdit*>(aEditor)) {
        connect(date, &QDateEdit::dateChanged, this, [date] { date->setProperty("modified", true); });
        connect(date, &QDateEdit::editingFinished, this, [this, date] {
            if (date->property("modified").toBool()) {
                date->setProperty("modified", false);
                emit EditorExited(date);
            }
        });
    }
}

TRetireBudgetOwner TBudgetOptionsPanel::Owner() const { return TRetireBudgetOwner(std::max(FOwner->currentIndex(), 0)); }

int TBudgetOptionsPanel::Frequency() const { return std::max(FFreq->currentIndex(), 0); }

void TBudgetOptionsPanel::ShowItem(const TRetireBudgetItem& aItem)
{
    const QList<QWidget*> all = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QWidget* w : all)
        blocks.push_back(std::make_unique<QSignalBlocker>(w));
    FNote->setPlainText(aItem.Notes.join(QLatin1Char('\n')));
    FOwner->setCurrentIndex(int(aItem.Owner));
    FOccurs->setCurrentIndex(int(aItem.Occurs));
    FReduction->setValue(aItem.ReductionOnFirstDeath);
    FCustomCOLA->setChecked(aItem.COLA.Custom);
    FPreRetireCOLA->setValue(aItem.COLA.PreRetire());
    FRetireCOLA->setValue(aItem.COLA.Retire());
    const TRetireBudgetFrequency& f = aItem.Freq;
    FFreq->setCurrentIndex(int(f.Freq));
    FSchedules[0]->setCurrentIndex(int(f.BiMonthSched));
    FSchedules[1]->setCurrentIndex(int(f.QrtrlySched));
    FSchedules[2]->setCurrentIndex(int(f.SemiAnnualSched));
    FAnnual->setCurrentIndex(int(f.AnnualSched));
    for (int m = 0; m < 12; ++m)
        FMonths[std::size_t(m)]->setChecked(f.GetCustomSched(TMonth(m)));
    FEventAge->setValue(f.OneTimeAge);
    TNullableDates::SetValue(FEventDate, f.OneTimeDate);
    const TRetireBudgetDuration& d = aItem.Duration;
    FCustomStart->setChecked(d.CustomStart);
    FStartAge->setValue(d.StartAge);
    TNullableDates::SetValue(FStartDate, d.StartDate);
    FCustomEnd->setChecked(d.CustomEnd);
    FEndAge->setValue(d.EndAge);
    TNullableDates::SetValue(FEndDate, d.EndDate);
    for (QWidget* w : all)
        if (w->property("modified").isValid())
            w->setProperty("modified", false);
}

void TBudgetOptionsPanel::ReadItem(TRetireBudgetItem& aItem, bool aHasSpouse) const
{
    const QString note = FNote->toPlainText();
    aItem.Notes = note.isEmpty() ? QStringList() : note.split(QLatin1Char('\n'));
    aItem.Owner = aHasSpouse ? Owner() : rboBoth;
    aItem.Occurs = aHasSpouse ? TRetireBudgetOccurs(std::max(FOccurs->currentIndex(), 0)) : rboAlive;
    aItem.ReductionOnFirstDeath = FReduction->value();
    aItem.COLA.Custom = FCustomCOLA->isChecked();
    aItem.COLA.SetPreRetire(FPreRetireCOLA->value());
    aItem.COLA.SetRetire(FRetireCOLA->value());
    TRetireBudgetFrequency& f = aItem.Freq;
    f.Freq = TRetireBudgetItemFrequency(Frequency());
    f.BiMonthSched = TRetireBudgetBiMonthlySchedule(std::max(FSchedules[0]->currentIndex(), 0));
    f.QrtrlySched = TRetireBudgetQrtrlySchedule(std::max(FSchedules[1]->currentIndex(), 0));
    f.SemiAnnualSched = TRetireBudgetSemiAnnuallySchedule(std::max(FSchedules[2]->currentIndex(), 0));
    f.AnnualSched = TRetireBudgetAnnualSchedule(std::max(FAnnual->currentIndex(), 0));
    for (int m = 0; m < 12; ++m)
        f.SetCustomSched(TMonth(m), FMonths[std::size_t(m)]->isChecked());
    f.OneTimeAge = FEventAge->value();
    f.OneTimeDate = TNullableDates::Value(FEventDate);
    TRetireBudgetDuration& d = aItem.Duration;
    d.CustomStart = FCustomStart->isChecked();
    d.StartAge = FStartAge->value();
    d.StartDate = TNullableDates::Value(FStartDate);
    d.CustomEnd = FCustomEnd->isChecked();
    d.EndAge = FEndAge->value();
    d.EndDate = TNullableDates::Value(FEndDate);
}

void TBudgetOptionsPanel::Show(QWidget* aWidget, bool aShown)
{
    if (aShown)
        FShown.insert(aWidget->objectName());
    if (QFormLayout* form = FormOf(aWidget))
        form->setRowVisible(aWidget, aShown);
    else
        aWidget->setVisible(aShown);
}

void TBudgetOptionsPanel::UpdateControls(const TState& aState)
{
    FShown.clear();
    const bool note = aState.Focused && (aState.NoteOption == bnvAlways ||
                                         (aState.NoteOption == bnvWithContent && !FNote->toPlainText().isEmpty()));
    Show(FNoteGroup, note);
    Show(FOptions, aState.Focused);
    FOptions->setTitle(aState.Caption);
    if (!aState.Focused)
        return;
    const bool s = aState.HasSpouse;
    const TRetireBudgetOwner o = s ? Owner() : rboBoth;
    const int q = Frequency();
    const bool ages = aState.Method == rbsemAge;
    Show(FOwner, s);
    Show(FOccurs, s && o != rboBoth);
    Show(FReduction, s && o == rboBoth);
    Show(FCustomCOLA, true);
    Show(FPreRetireCOLA, FCustomCOLA->isChecked());
    Show(FRetireCOLA, FCustomCOLA->isChecked());
    Show(FFreq, true);
    Show(FEventAge, q == rbifOneTime && ages);
    Show(FEventDate, q == rbifOneTime && !ages);
    Show(FAnnual, q == rbifAnnually);
    Show(FSchedules[0], q == rbifBiMonthly);
    Show(FSchedules[1], q == rbifQuarterly);
    Show(FSchedules[2], q == rbifSemiAnnually);
    Show(FMonthsGroup, q == rbifCustomized);
    Show(FStartEnd, q != rbifOneTime);
    const QString who = o == rboSpouse ? QStringLiteral("Spouse's") : QStringLiteral("Client's");
    auto* se = qobject_cast<QFormLayout*>(FStartEnd->layout());
    if (auto* l = qobject_cast<QLabel*>(se->labelForField(FStartAge)))
        l->setText(QStringLiteral("%1 Age at Start").arg(who));
    if (auto* l = qobject_cast<QLabel*>(se->labelForField(FEndAge)))
        l->setText(QStringLiteral("%1 Age at End").arg(who));
    Show(FCustomStart, q != rbifOneTime);
    Show(FCustomEnd, q != rbifOneTime);
    Show(FStartAge, q != rbifOneTime && FCustomStart->isChecked() && ages);
    Show(FStartDate, q != rbifOneTime && FCustomStart->isChecked() && !ages);
    Show(FEndAge, q != rbifOneTime && FCustomEnd->isChecked() && ages);
    Show(FEndDate, q != rbifOneTime && FCustomEnd->isChecked() && !ages);
}
