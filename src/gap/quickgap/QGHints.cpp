#include "gap/quickgap/QGHints.h"

#include "ui/framework/dxFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <cmath>

TQGHint QGSplitHint(const QString& aHint)
{
    const qsizetype bar = aHint.indexOf(QLatin1Char('|'), 1);
    if (bar < 0)
        return {QString(), aHint};
    return {aHint.left(bar), aHint.mid(bar + 1)};
}

QString QGHintHtml(const TQGHint& aHint, double aScale, int aTextWidth)
{
    QString text = aHint.Text.toHtmlEscaped();
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    if (aTextWidth > int(std::lround(300 * aScale)))
        text = QStringLiteral("<div style=\"width: %1px\">%2</div>").arg(std::lround(250 * aScale)).arg(text);
    if (aHint.Caption.isEmpty())
        return QStringLiteral("<qt>%1</qt>").arg(text);
    return QStringLiteral("<qt><b style=\"font-size: 10pt\">%1</b><br>%2</qt>").arg(aHint.Caption.toHtmlEscaped(), text);
}

TQGHintController::TQGHintController(QWidget& aWindow, std::function<QWidget*()> aPlanBoxes,
                                     std::function<double()> aScale)
    : QObject(&aWindow), FWindow(&aWindow), FPlanBoxes(std::move(aPlanBoxes)), FScale(std::move(aScale))
{
    ConfigureHintStyle(aWindow);
    qApp->installEventFilter(this);
}

TQGHintController::~TQGHintController()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TQGHintController::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() != QEvent::ToolTip || !FWindow)
        return false;
    auto* widget = qobject_cast<QWidget*>(aWatched);
    if (!widget || !FWindow->isAncestorOf(widget))
        return false;
    const auto* help = static_cast<QHelpEvent*>(aEvent);
    widget->setToolTipDuration(25000);
    QWidget* planBoxes = FPlanBoxes ? FPlanBoxes() : nullptr;
    if (auto* box = qobject_cast<QComboBox*>(widget); box && planBoxes && planBoxes->isAncestorOf(box)) {
        // Only a cut-off plan name is worth a hint.
        const QFontMetrics metrics(QToolTip::font());
        const int room = box->width() - box->iconSize().width() - 24;
        if (metrics.horizontalAdvance(box->currentText()) <= room) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), QGHintHtml({QStringLiteral("Retirement Plan Name"), box->currentText()},
                                                         FScale ? FScale() : 1.0, 0),
                           box);
        return true;
    }
    const QString hint = widget->toolTip();
    if (!hint.contains(QLatin1Char('|')))
        return false;
    const TQGHint split = QGSplitHint(hint);
    const int width = QFontMetrics(QToolTip::font()).horizontalAdvance(split.Text);
    QToolTip::showText(help->globalPos(), QGHintHtml(split, FScale ? FScale() : 1.0, width), widget);
    return true;
}
