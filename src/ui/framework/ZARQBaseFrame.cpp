#include "ui/framework/ZARQBaseFrame.h"

#include "foundation/routines/NumberRoutines.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>

TZARQBaseFrame::TZARQBaseFrame(QWidget* aOwner) : QWidget(aOwner)
{
    // The context object drops the call when the frame is destroyed first.
    QTimer::singleShot(0, this, [this] { AfterCreate(); });
}

double TZARQBaseFrame::GetScaleFactor() const
{
    const QScreen* s = screen();
    return s ? s->logicalDotsPerInch() / 96.0 : 1.0;
}

int TZARQBaseFrame::ScaleByPPI(int aSize) const
{
    return static_cast<int>(RoundHalfEven(aSize * static_cast<long double>(GetScaleFactor())));
}

QWidget* TQGRetireBalances::CreateGroup(QWidget* aGroup)
{
    FRow = new QWidget(aGroup);
    auto* row = new QHBoxLayout(FRow);
    row->setContentsMargins(10, 0, 0, 0);
    FCaption = new QLabel(FRow);
    FCaption->setMinimumWidth(FCaption->fontMetrics().averageCharWidth() * 22);
    FValue = new QLabel(FRow);
    FValue->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    row->addWidget(FCaption);
    row->addWidget(FValue, 1);
    if (auto* layout = qobject_cast<QBoxLayout*>(aGroup->layout()))
        layout->addWidget(FRow);
    else if (auto* form = qobject_cast<QFormLayout*>(aGroup->layout()))
        form->addRow(FRow);
    return FRow;
}

void TQGRetireBalances::UpdateValues(const QString& aCaption, const QString& aValue)
{
    if (!FRow)
        return;
    FCaption->setText(aCaption);
    FValue->setText(aValue);
}

void TQGRetireBalances::Remove()
{
    delete FRow;
    FRow = nullptr;
    FCaption = nullptr;
    FValue = nullptr;
}

TcxFrameControl::TcxFrameControl(QWidget* aParent, const QColor& aColor) : QWidget(aParent), FColor(aColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TcxFrameControl::FrameControl(QWidget* aControl)
{
    FFramedControl = aControl;
    UpdateFrameControlPos();
}

void TcxFrameControl::UpdateFrameControlPos()
{
    if (!FFramedControl || !FFramedControl->parentWidget() || !parentWidget())
        return;
    const QWidget* controlParent = FFramedControl->parentWidget();
    QRect r = FFramedControl->geometry();
    const int left = std::max(0, r.left());
    const int top = std::max(0, r.top());
    const QRect client = controlParent->contentsRect();
    int width = r.width();
    int height = r.height();
    if (left + width >= client.width())
        width = client.width() - left;
    if (top + height >= client.height())
        height = client.height() - top;
    const QPoint topLeft = parentWidget()->mapFromGlobal(controlParent->mapToGlobal(QPoint(left, top)));
    setGeometry(QRect(topLeft, QSize(std::max(0, width), std::max(0, height))));
    raise();
}

void TcxFrameControl::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // Only the ring is ours; the framed control shows through the middle.
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect()), 2, 2);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rect().adjusted(2, 2, -2, -2)), 2, 2);
    setMask(QRegion(outer.subtracted(inner).toFillPolygon().toPolygon()));
}

void TcxFrameControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FColor, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
}

TcxFrameControl* TcxFrameControlList::Add(const QColor& aColor)
{
    auto* frame = new TcxFrameControl(FOwner, aColor);
    FItems.append(frame);
    return frame;
}

void TcxFrameControlList::Clear()
{
    for (const QPointer<TcxFrameControl>& frame : FItems)
        delete frame.data();
    FItems.clear();
}
