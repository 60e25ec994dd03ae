#include "ui/foundation/ModalRoutines.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace {
QPointer<QWidget>& ModalRoutinesHost()
{
    static QPointer<QWidget> host;
    return host;
}

TSystemSetup* ModalRoutinesSystemSetup()
{
    try {
        return &Config().Get<TSystemSetup>(QStringLiteral("System"));
    } catch (const std::exception&) {
        return nullptr;
    }
}
} // namespace

TfrmModalBackground::TfrmModalBackground(QWidget* aMainWindow)
    : QWidget(aMainWindow ? aMainWindow->window() : nullptr)
{
    setObjectName(QStringLiteral("frmModalBackground"));
    setFocusPolicy(Qt::NoFocus);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    else
        setAttribute(Qt::WA_DontShowOnScreen);
}

void TfrmModalBackground::SetAlphaBlendValue(int aValue)
{
    FAlphaBlendValue = std::clamp(aValue, 0, 255);
    update();
}

void TfrmModalBackground::CoverMainWindow()
{
    if (QWidget* host = parentWidget()) {
        setGeometry(host->rect());
        raise();
    }
}

bool TfrmModalBackground::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == parentWidget() && isVisible()) {
        // Follows the main window's size, and stays above children it gains meanwhile.
        if (aEvent->type() == QEvent::Resize || aEvent->type() == QEvent::ChildAdded)
            QMetaObject::invokeMethod(this, &TfrmModalBackground::CoverMainWindow, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TfrmModalBackground::showEvent(QShowEvent* aEvent)
{
    CoverMainWindow();
    QWidget::showEvent(aEvent);
}

void TfrmModalBackground::paintEvent(QPaintEvent*)
{
    if (FAlphaBlendValue == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, FAlphaBlendValue));
}

void SetModalBackgroundHost(QWidget* aMainWindow)
{
    ModalRoutinesHost() = aMainWindow;
}

QWidget* ModalBackgroundHost()
{
    if (ModalRoutinesHost())
        return ModalRoutinesHost();
    return QApplication::activeWindow();
}

int ShowModalWithBackground(QDialog& aForm)
{
    QWidget* host = ModalBackgroundHost();
    if (host == &aForm || (host && aForm.isAncestorOf(host)))
        host = nullptr;
    TSystemSetup* system = ModalRoutinesSystemSetup();
    // A child of the main window: freed with it should the dialog's work close it.
    QPointer<TfrmModalBackground> background = new TfrmModalBackground(host);
    struct FreeBackground
    {
        QPointer<TfrmModalBackground>& Cover;
        ~FreeBackground() { delete Cover.data(); }
    } freeBackground{background};
    if (system && !system->DimBackgroundForModals)
        background->SetAlphaBlendValue(0);
    QWidget* oldParent = aForm.parentWidget();
    const Qt::WindowFlags oldFlags = aForm.windowFlags();
    const bool popupParent = system && system->SetPopupMode && host && !oldParent;
    if (popupParent)
        aForm.setParent(host, oldFlags | Qt::Dialog);
    if (host && host->isVisible())
        background->show();
    const int result = aForm.exec();
    if (background)
        background->hide();
    if (popupParent)
        aForm.setParent(oldParent, oldFlags);
    return result;
}

int CountMsgDlgButtons(QMessageBox::StandardButtons aButtons)
{
    static const QMessageBox::StandardButton known[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok,
        QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::YesToAll,
        QMessageBox::NoToAll, QMessageBox::SaveAll, QMessageBox::Help, QMessageBox::Close};
    int count = 0;
    for (auto button : known)
        if (aButtons.testFlag(button))
            ++count;
    return count;
}

std::unique_ptr<QMessageBox> CreateDontShowAgainBox(const QString& aMsg, const QString& aCaption,
    QMessageBox::StandardButtons aButtons, QWidget* aParent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, aCaption, aMsg, aButtons, aParent);
    auto* check = new QCheckBox(CountMsgDlgButtons(aButtons) < 2 ? QStringLiteral("Do &not show this again.")
                                                                   : QStringLiteral("Do &not ask this again."));
    box->setCheckBox(check);
    return box;
}

QMessageBox::StandardButton MessageDlgDontShowAgain(const QString& aMsg, const QString& aCaption, bool& aAskAgain,
    QMessageBox::StandardButtons aButtons)
{
    auto box = CreateDontShowAgainBox(aMsg, aCaption, aButtons);
    ShowModalWithBackground(*box);
    aAskAgain = !box->checkBox()->isChecked();
    return box->standardButton(box->clickedButton());
}

bool IsDownOrEnterKey(int aKey)
{
    return aKey == Qt::Key_Down || aKey == Qt::Key_Return || aKey == Qt::Key_Enter;
}

bool IsShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

namespace {

// Widens each dialog to its title once it has laid itself out: a window
// manager cuts a title wider than its bar ("The Z... Suite").
class TDialogTitleFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        // A dialog sizes itself again on every change of its texts, so each new size is checked.
        if (aEvent->type() == QEvent::Show || aEvent->type() == QEvent::Resize)
            if (auto* dialog = qobject_cast<QDialog*>(aWatched); dialog && dialog->isWindow()) {
                QPointer<QDialog> guard(dialog);
                QTimer::singleShot(0, dialog, [guard] {
                    if (!guard || guard->windowTitle().isEmpty() || guard->windowFlags().testFlag(Qt::FramelessWindowHint))
                        return;
                    const int needed = TitleBarWidthFor(*guard, guard->windowTitle());
                    if (guard->width() >= needed)
                        return;
                    // A box, or a dialog of fixed size, stays fixed, only wider; any other keeps its resizing.
                    if (qobject_cast<QMessageBox*>(guard.data()) || guard->minimumWidth() == guard->maximumWidth())
                        guard->setFixedWidth(needed);
                    else
                        guard->setMinimumWidth(needed);
                });
            }
        return false;
    }
};

} // namespace

int TitleBarWidthFor(const QWidget& aWindow, const QString& aTitle)
{
    // Title bars draw in a bold face a little larger than the text's, with
    // the window's icon and its three buttons beside it.
    QFont font = aWindow.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    const int bar = std::max(aWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &aWindow),
                             QFontMetrics(font).height() + 8);
    return QFontMetrics(font).horizontalAdvance(aTitle) + 4 * bar + 40;
}

void KeepDialogTitlesWhole(QApplication& aApp)
{
    aApp.installEventFilter(new TDialogTitleFilter(&aApp));
}
