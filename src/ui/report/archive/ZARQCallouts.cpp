#include "ui/report/archive/ZARQCallouts.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/settings/BaseConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

namespace {

std::array<TCalloutMsgItem, CalloutMsgTypeCount>& CalloutItems()
{
    static std::array<TCalloutMsgItem, CalloutMsgTypeCount> items = {{
        {cpaRightCenter, true, QStringLiteral("No Reports Selected (Printing)"), QStringLiteral("Select Reports"),
         QStringLiteral("The report(s) must be selected before printing."), QString()},
        {cpaRightTop, true, QStringLiteral("Select an Employer (Paycheck)"), QStringLiteral("Select Employer"),
         QStringLiteral("Before running a paycheck illustration, a correctly configured employer file must be selected. "
                        "Creating custom employer files can help provide a much more accurate paycheck calculation."),
         QString()},
    }};
    return items;
}

std::unique_ptr<TfrmZARQCallouts>& CalloutsWindowHolder()
{
    static std::unique_ptr<TfrmZARQCallouts> window;
    return window;
}

} // namespace

const TCalloutMsgItem& CalloutMsgItem(TCalloutMsgType aType)
{
    return CalloutItems()[size_t(std::clamp(int(aType), 0, CalloutMsgTypeCount - 1))];
}

void SetCalloutHyperLink(TCalloutMsgType aType, const QString& aAddress)
{
    if (aType >= 0 && aType < CalloutMsgTypeCount)
        CalloutItems()[size_t(aType)].HyperLink = aAddress;
}

TfrmZARQCallouts::TfrmZARQCallouts(QWidget* aParent)
    : QFrame(aParent, Qt::ToolTip | Qt::FramelessWindowHint),
      FSetupCallouts(Config().Get<TSetupCallouts>(QStringLiteral("Callouts")))
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    lliCaption = new QLabel(this);
    QFont big = lliCaption->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    lliCaption->setFont(big);
    head->addWidget(lliCaption, 1);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    head->addWidget(close);
    layout->addLayout(head);
    lliMsg = new QLabel(this);
    lliMsg->setWordWrap(true);
    lliMsg->setFixedWidth(200 * logicalDpiX() / 96);
    layout->addWidget(lliMsg);
    lliTutorials = new QLabel(QStringLiteral("<a href=\"#\">Click here for video tutorials about this</a>"), this);
    layout->addWidget(lliTutorials);
    chkShowNextTime = new QCheckBox(QStringLiteral("Show This Message Next Time"), this);
    layout->addWidget(chkShowNextTime);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(close, &QToolButton::clicked, this, &TfrmZARQCallouts::HideCallout);
    connect(lliTutorials, &QLabel::linkActivated, this, [this] {
        const QString link = CalloutMsgItem(FMsgType).HyperLink;
        if (link.isEmpty())
            return;
        if (OnOpenLink)
            OnOpenLink(link);
        else
            ShellOpen(link);
    });
}

void TfrmZARQCallouts::ShowCallout(QWidget*, QWidget* aControl, TCalloutMsgType aType)
{
    FMsgType = aType;
    if (!FSetupCallouts.ShowCallouts || !FSetupCallouts.GetShowMsgType(aType) || !aControl)
        return;
    const TCalloutMsgItem& item = CalloutMsgItem(aType);
    lliCaption->setText(item.Caption);
    lliMsg->setText(item.Msg);
    lliTutorials->setVisible(!item.HyperLink.isEmpty());
    chkShowNextTime->setChecked(true);
    // A word-wrapped label hints a height for a width of its own choosing, not
    // for its fixed one: the balloon takes the height the text needs there.
    lliMsg->setFixedHeight(lliMsg->heightForWidth(lliMsg->width()));
    layout()->activate();
    adjustSize();
    const QRect r(aControl->mapToGlobal(QPoint(0, 0)), aControl->size());
    QPoint at;
    switch (item.Alignment) {
    case cpaRightTop: at = QPoint(r.right() + 8, r.top()); break;
    case cpaRightCenter: at = QPoint(r.right() + 8, r.center().y() - height() / 2); break;
    case cpaRightBottom: at = QPoint(r.right() + 8, r.bottom() - height()); break;
    case cpaLeftTop: at = QPoint(r.left() - width() - 8, r.top()); break;
    case cpaLeftCenter: at = QPoint(r.left() - width() - 8, r.center().y() - height() / 2); break;
    case cpaLeftBottom: at = QPoint(r.left() - width() - 8, r.bottom() - height()); break;
    case cpaTopLeft: at = QPoint(r.left(), r.top() - height() - 8); break;
    case cpaTopCenter: at = QPoint(r.center().x() - width() / 2, r.top() - height() - 8); break;
    case cpaTopRight: at = QPoint(r.right() - width(), r.top() - height() - 8); break;
    case cpaBottomLeft: at = QPoint(r.left(), r.bottom() + 8); break;
    case cpaBottomCenter: at = QPoint(r.center().x() - width() / 2, r.bottom() + 8); break;
    case cpaBottomRight: at = QPoint(r.right() - width(), r.bottom() + 8); break;
    }
    // Beside a control near the screen's edge the balloon would be cut off:
    // it goes to the control's other side, and stays on the screen.
    if (const QScreen* screen = aControl->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect left(QPoint(r.left() - width() - 8, at.y()), size()), right(QPoint(r.right() + 8, at.y()), size());
        const QRect above(QPoint(at.x(), r.top() - height() - 8), size()), below(QPoint(at.x(), r.bottom() + 8), size());
        const QRect now(at, size());
        if (!room.contains(now)) {
            const bool beside = item.Alignment == cpaLeftBottom || item.Alignment == cpaLeftCenter || item.Alignment == cpaLeftTop
                || item.Alignment == cpaRightTop || item.Alignment == cpaRightCenter || item.Alignment == cpaRightBottom;
            if (beside) {
                if (now.right() > room.right() && left.left() >= room.left())
                    at = left.topLeft();
                else if (now.left() < room.left() && right.right() <= room.right())
                    at = right.topLeft();
            } else if (now.top() < room.top() && below.bottom() <= room.bottom()) {
                at = below.topLeft();
            } else if (now.bottom() > room.bottom() && above.top() >= room.top()) {
                at = above.topLeft();
            }
        }
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    }
    move(at);
    show();
    raise();
}

void TfrmZARQCallouts::HideCallout()
{
    hide();
}

void TfrmZARQCallouts::hideEvent(QHideEvent* aEvent)
{
    FSetupCallouts.SetShowMsgType(FMsgType, chkShowNextTime->isChecked());
    QFrame::hideEvent(aEvent);
}

TfrmZARQCallouts& GetCalloutsWindow()
{
    auto& w = CalloutsWindowHolder();
    if (!w) {
        w = std::make_unique<TfrmZARQCallouts>();
        // A window outliving the application object crashes at program end.
        qAddPostRoutine(FreeCalloutsWindow);
    }
    return *w;
}

void FreeCalloutsWindow()
{
    CalloutsWindowHolder().reset();
}

TframeSetupCallouts::TframeSetupCallouts(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FSetupCallouts(Config().Get<TSetupCallouts>(QStringLiteral("Callouts")))
{
    auto* layout = new QVBoxLayout(this);
    chkShowCallouts = new QCheckBox(QStringLiteral("Show Callouts"), this);
    layout->addWidget(chkShowCallouts);
    layout->addWidget(new QLabel(QStringLiteral("Callouts to Show"), this));
    clbCallouts = new QListWidget(this);
    layout->addWidget(clbCallouts, 1);
    btnSelectAll = new QPushButton(QStringLiteral("&Select All"), this);
    layout->addWidget(btnSelectAll, 0, Qt::AlignLeft);
    connect(chkShowCallouts, &QCheckBox::toggled, this, &TframeSetupCallouts::chkShowCalloutsClick);
    connect(btnSelectAll, &QPushButton::clicked, this, &TframeSetupCallouts::btnSelectAllClick);
}

void TframeSetupCallouts::LoadSettings()
{
    ++FLoading;
    chkShowCallouts->setChecked(FSetupCallouts.ShowCallouts);
    clbCallouts->clear();
    for (int t = 0; t < CalloutMsgTypeCount; ++t) {
        auto* item = new QListWidgetItem(CalloutMsgItem(TCalloutMsgType(t)).Title, clbCallouts);
        item->setData(Qt::UserRole, t);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(FSetupCallouts.GetShowMsgType(TCalloutMsgType(t)) ? Qt::Checked : Qt::Unchecked);
    }
    clbCallouts->sortItems();
    --FLoading;
    chkShowCalloutsClick();
}

void TframeSetupCallouts::SaveSettings()
{
    FSetupCallouts.ShowCallouts = chkShowCallouts->isChecked();
    for (int i = 0; i < clbCallouts->count(); ++i)
        FSetupCallouts.SetShowMsgType(TCalloutMsgType(clbCallouts->item(i)->data(Qt::UserRole).toInt()),
                                      clbCallouts->item(i)->checkState() == Qt::Checked);
}

void TframeSetupCallouts::chkShowCalloutsClick()
{
    if (FLoading)
        return;
    clbCallouts->setEnabled(chkShowCallouts->isChecked());
    btnSelectAll->setEnabled(chkShowCallouts->isChecked());
}

void TframeSetupCallouts::btnSelectAllClick()
{
    for (int i = 0; i < clbCallouts->count(); ++i)
        clbCallouts->item(i)->setCheckState(Qt::Checked);
}
