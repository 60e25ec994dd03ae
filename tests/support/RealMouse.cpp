#include "RealMouse.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace RealMouse {

namespace {

// A loaded machine (a dozen test processes at once) can hold the program
// off the processor for seconds; a step that has not come in this long
// never will.
constexpr int StepTimeoutMs = 30000;

struct TSeen
{
    QPointer<QObject> Receiver;
    QEvent::Type Type;
    QPoint Pos;
};

// Every pointer, drag and key event the program delivers, in order.
class TWatch : public QObject
{
public:
    TWatch() { qApp->installEventFilter(this); }
    ~TWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        switch (aEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            Events.push_back({aWatched, aEvent->type(), static_cast<QMouseEvent*>(aEvent)->position().toPoint()});
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            Events.push_back({aWatched, aEvent->type(), static_cast<QDropEvent*>(aEvent)->position().toPoint()});
            break;
        case QEvent::KeyRelease:
            Events.push_back({aWatched, aEvent->type(), {}});
            break;
        default:
            break;
        }
        return false;
    }

    // Whether, since event number aFrom, aReceiver (any when null) had an
    // event of type aType (at aPos when given).
    bool Saw(size_t aFrom, const QObject* aReceiver, QEvent::Type aType, const QPoint* aPos = nullptr) const
    {
        for (size_t i = aFrom; i < Events.size(); ++i) {
            const TSeen& e = Events[i];
            if (e.Type == aType && (!aReceiver || e.Receiver == aReceiver) && (!aPos || e.Pos == *aPos))
                return true;
        }
        return false;
    }

    std::vector<TSeen> Events;
};

struct TStep
{
    QStringList Args; // of xdotool
    // Given what the program saw and the first event after the step was sent.
    std::function<bool(const TWatch&, size_t)> Done;
    QString What;
    // A press: sent only once the last one is older than a double click, as
    // a hand pauses between two clicks that are not meant as one.
    bool Press = false;
};

// When the walk last pressed the button.
QElapsedTimer& LastPress()
{
    static QElapsedTimer clock;
    return clock;
}

// Sends each step once the one before is done. Runs on a timer, so it goes
// on inside the nested event loops a drag or a modal dialog runs.
bool Walk(const std::vector<TStep>& aSteps, QString* aWhy)
{
    TWatch watch;
    size_t next = 0;
    bool sent = false;
    size_t from = 0;
    QString failed;
    bool finished = aSteps.empty();
    QElapsedTimer clock;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (finished)
            return;
        const TStep& step = aSteps[next];
        if (!sent) {
            const int pause = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
            if (step.Press && LastPress().isValid() && LastPress().elapsed() < pause)
                return;
            if (step.Press)
                LastPress().start();
            from = watch.Events.size();
            sent = true;
            clock.start();
            if (QProcess::execute(QStringLiteral("xdotool"), step.Args) != 0) {
                failed = QStringLiteral("xdotool %1 failed").arg(step.Args.join(QLatin1Char(' ')));
                finished = true;
            }
            return;
        }
        if (step.Done(watch, from)) {
            sent = false;
            finished = ++next == aSteps.size();
        } else if (clock.elapsed() > StepTimeoutMs) {
            failed = QStringLiteral("no %1 within %2 s").arg(step.What).arg(StepTimeoutMs / 1000);
            finished = true;
        }
    });
    timer.start();
    // Returns only once every nested loop a step opened has ended.
    const bool ended = QTest::qWaitFor([&] { return finished; }, StepTimeoutMs * int(aSteps.size() + 1));
    timer.stop();
    if (!ended)
        failed = QStringLiteral("the walk did not end");
    if (aWhy)
        *aWhy = failed;
    return failed.isEmpty();
}

QStringList MoveArgs(QPoint aAt)
{
    return {QStringLiteral("mousemove"), QString::number(aAt.x()), QString::number(aAt.y())};
}

// The pointer is where it was sent: the X server moved it, and queued the
// motion before anything sent after it.
TStep MoveTo(QPoint aAt, const QString& aWhat)
{
    return {MoveArgs(aAt), [aAt](const TWatch&, size_t) { return QCursor::pos() == aAt; }, aWhat};
}

bool Dragging(const QWidget* aSource)
{
    return aSource->window()->findChild<QDrag*>() != nullptr;
}

} // namespace

bool Available() { return Missing().isEmpty(); }

bool Required() { return qEnvironmentVariableIsSet("ZARQ_X_DISPLAY_TEST"); }

QString Missing()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X display (QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool");
    return {};
}

bool WaitActive(QWidget& aWindow)
{
    if (!QTest::qWaitForWindowExposed(&aWindow, StepTimeoutMs))
        return false;
    aWindow.raise();
    aWindow.activateWindow();
    if (!QTest::qWaitForWindowActive(&aWindow, StepTimeoutMs))
        return false;
    // A window manager places the frame after the map, and Qt learns of it
    // later still: the window is placed once the pointer sent to a point of
    // it arrives at that point.
    TWatch watch;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StepTimeoutMs) {
        const QPoint local = aWindow.rect().center();
        const QPoint at = aWindow.mapToGlobal(local);
        if (QCursor::pos() == at)
            QProcess::execute(QStringLiteral("xdotool"), MoveArgs(at + QPoint(1, 1)));
        const size_t from = watch.Events.size();
        if (QProcess::execute(QStringLiteral("xdotool"), MoveArgs(at)) != 0)
            return false;
        if (QTest::qWaitFor([&] { return watch.Saw(from, aWindow.windowHandle(), QEvent::MouseMove, &local); }, 2000))
            return true;
    }
    return false;
}

bool ShowActive(QWidget& aWindow)
{
    aWindow.show();
    return WaitActive(aWindow);
}

bool Drag(QWidget* aSource, QPoint aFrom, QWidget* aTarget, QPoint aTo, QString* aWhy)
{
    const QPoint from = aSource->mapToGlobal(aFrom);
    const QPoint to = aTarget->mapToGlobal(aTo);
    const QPoint start = from + QPoint(QGuiApplication::styleHints()->startDragDistance() + 2, 0);
    const QPointer<QWidget> source(aSource);
    const QPointer<QWidget> target(aTarget);
    const QPoint local = aTo;
    std::vector<TStep> steps{MoveTo(from, QStringLiteral("pointer at the source"))};
    steps.push_back({{QStringLiteral("mousedown"), QStringLiteral("1")},
                     [source](const TWatch& aSeen, size_t aSince) { return aSeen.Saw(aSince, source, QEvent::MouseButtonPress); },
                     QStringLiteral("press on the source"), true});
    // A view takes the first move past the drag distance as the start of a
    // drag and begins it at the next; sent apart, the two moves are never
    // merged into one.
    steps.push_back({MoveArgs(start),
                     [source, first = aFrom + (start - from)](const TWatch& aSeen, size_t aSince) {
                         return aSeen.Saw(aSince, source, QEvent::MouseMove, &first);
                     },
                     QStringLiteral("move on the source")});
    steps.push_back({MoveArgs(start + (start - from)),
                     [source](const TWatch&, size_t) { return source && Dragging(source); }, QStringLiteral("drag begun")});
    for (int i = 1; i < 6; ++i)
        steps.push_back(MoveTo(start + (to - start) * i / 6, QStringLiteral("pointer on its way")));
    // The release only once the target took the drag at its place.
    steps.push_back({MoveArgs(to),
                     [target, local](const TWatch& aSeen, size_t) {
                         for (auto it = aSeen.Events.rbegin(); it != aSeen.Events.rend(); ++it)
                             if (it->Type == QEvent::DragMove || it->Type == QEvent::DragEnter)
                                 return it->Receiver == target && it->Pos == local;
                         return false;
                     },
                     QStringLiteral("drag move on the target")});
    steps.push_back({{QStringLiteral("mouseup"), QStringLiteral("1")},
                     [target, source](const TWatch& aSeen, size_t aSince) {
                         return aSeen.Saw(aSince, target, QEvent::Drop) && !(source && Dragging(source));
                     },
                     QStringLiteral("drop on the target")});
    return Walk(steps, aWhy);
}

bool Click(QWidget* aWidget, QPoint aAt, QString* aWhy)
{
    const QPoint at = aWidget->mapToGlobal(aAt);
    const QPointer<QWidget> widget(aWidget);
    const std::vector<TStep> steps{
        MoveTo(at, QStringLiteral("pointer on the widget")),
        {{QStringLiteral("mousedown"), QStringLiteral("1")},
         [widget](const TWatch& aSeen, size_t aSince) { return aSeen.Saw(aSince, widget, QEvent::MouseButtonPress); },
         QStringLiteral("press on the widget"), true},
        // The release may close the widget (an OK button): seen at all is enough.
        {{QStringLiteral("mouseup"), QStringLiteral("1")},
         [](const TWatch& aSeen, size_t aSince) { return aSeen.Saw(aSince, nullptr, QEvent::MouseButtonRelease); },
         QStringLiteral("release on the widget")}};
    return Walk(steps, aWhy);
}

bool Key(const char* aKey, QString* aWhy)
{
    const std::vector<TStep> steps{{{QStringLiteral("key"), QString::fromLatin1(aKey)},
                                    [](const TWatch& aSeen, size_t aSince) { return aSeen.Saw(aSince, nullptr, QEvent::KeyRelease); },
                                    QStringLiteral("key %1").arg(QLatin1String(aKey))}};
    return Walk(steps, aWhy);
}

} // namespace RealMouse
