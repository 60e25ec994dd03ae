#include "calculators/common/CalcEditors.h"

#include "ui/framework/Editors.h"
#include "foundation/types/Clock.h"
#include "platform/report/ReportPipeline.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QVBoxLayout>

QDoubleSpinBox* CalcMoneyEditor(QWidget* aParent, const char* aName, double aMax, int aDecimals)
{
    QDoubleSpinBox* e = CalcNumberEditor(aParent, aName, aMax, aDecimals);
    e->setPrefix(QStringLiteral("$"));
    e->setGroupSeparatorShown(true);
    return e;
}

QDoubleSpinBox* CalcNumberEditor(QWidget* aParent, const char* aName, double aMax, int aDecimals, const QString& aSuffix)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    e->setRange(0, aMax);
    e->setDecimals(aDecimals);
    e->setSuffix(aSuffix);
    e->setKeyboardTracking(false);
    return e;
}

QSpinBox* CalcWholeEditor(QWidget* aParent, const char* aName, int aMin, int aMax)
{
    auto* e = new QSpinBox(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    e->setRange(aMin, aMax);
    e->setKeyboardTracking(false);
    return e;
}

QDateEdit* CalcDateEditor(QWidget* aParent, const char* aName, int aYearsBack, int aYearsAhead)
{
    auto* e = new TZARQCalendarDateEdit(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    const QDate today = DateTime::ToQDate(Clock::Today());
    e->setDateRange(today.addYears(-aYearsBack), today.addYears(aYearsAhead));
    return e;
}

QCheckBox* CalcCheckBox(QWidget* aParent, const char* aName, const QString& aText)
{
    auto* c = new QCheckBox(aText, aParent);
    c->setObjectName(QString::fromLatin1(aName));
    return c;
}

QVBoxLayout* CalcBodyLayout(QWidget* aBody)
{
    auto* v = qobject_cast<QVBoxLayout*>(aBody->layout());
    if (!v) {
        v = new QVBoxLayout(aBody);
        v->setContentsMargins(0, 0, 0, 0);
    }
    return v;
}

TReportPipeline CalcPipeline(const char* aName, int aCount,
                             std::initializer_list<std::pair<const char*, TPipelineFieldType>> aFields)
{
    TReportPipeline p;
    p.Name = QString::fromLatin1(aName);
    p.RecordCount = aCount;
    for (const auto& [name, type] : aFields)
        p.Fields.append({QString::fromLatin1(name), type});
    return p;
}
