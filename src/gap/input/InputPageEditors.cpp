#include "gap/input/InputPageEditors.h"
#include "model/plans/PensionPlanData.h"
#include "ui/framework/WrapCheckBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace {

const char* const GapInputMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

} // namespace

QDoubleSpinBox* GapDoubleEditor(QWidget* aParent, const char* aName, double aMin, double aMax, int aDecimals,
                                const QString& aPrefix, const QString& aSuffix)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setRange(aMin, aMax);
    e->setDecimals(aDecimals);
    e->setPrefix(aPrefix);
    e->setSuffix(aSuffix);
    e->setGroupSeparatorShown(true);
    return e;
}

QSpinBox* GapIntEditor(QWidget* aParent, const char* aName, int aMin, int aMax)
{
    auto* e = new QSpinBox(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setRange(aMin, aMax);
    return e;
}

QCheckBox* GapCheckEditor(QWidget* aParent, const char* aName, const QString& aCaption)
{
    auto* e = new TZARQWrapCheckBox(aCaption, aParent);
    e->setObjectName(QLatin1String(aName));
    return e;
}

QRadioButton* GapRadio(QWidget* aParent, const char* aName, const QString& aCaption)
{
    auto* b = new QRadioButton(aCaption, aParent);
    b->setObjectName(QLatin1String(aName));
    return b;
}

QGroupBox* GapGroupBox(QWidget* aParent, const char* aName, const QString& aCaption)
{
    auto* g = new QGroupBox(aCaption, aParent);
    g->setObjectName(QLatin1String(aName));
    return g;
}

QComboBox* GapComboEditor(QWidget* aParent, const char* aName, std::initializer_list<std::pair<int, const char*>> aItems)
{
    auto* e = new QComboBox(aParent);
    e->setObjectName(QLatin1String(aName));
    for (const auto& [value, text] : aItems)
        e->addItem(QLatin1String(text), value);
    return e;
}

QComboBox* GapMonthsEditor(QWidget* aParent, const char* aName)
{
    QComboBox* e = GapComboEditor(aParent, aName);
    for (int m = 0; m < 12; ++m)
        e->addItem(QLatin1String(GapInputMonthNames[m]), m + 1);
    return e;
}

QString GapShortDate(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

Currency GapMoney(double aValue) { return Currency(std::round(aValue * 10000.0) / 10000.0); }

void GapShowPlanInCombo(QComboBox& aBox, int aPlanID)
{
    const QSignalBlocker block(aBox);
    if (aPlanID > 0 && aBox.findData(aPlanID) < 0 && PensionPlanIdExists(aPlanID, false))
        aBox.addItem(PensionPlanName(aPlanID), aPlanID);
    aBox.setCurrentIndex(aPlanID > 0 ? aBox.findData(aPlanID) : -1);
}
