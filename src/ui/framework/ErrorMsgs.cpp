#include "ui/framework/ErrorMsgs.h"

#include "foundation/model/BadDataMsgs.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

TfrmErrorMsgs::TfrmErrorMsgs(QWidget* aOwner, const TBadDataMsgs& aErrors) : QDialog(aOwner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Data Input Errors"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    FGrid = new QTableWidget(aErrors.Count(), 3, this);
    FGrid->setObjectName(QStringLiteral("tblvwErrors"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Type"), QStringLiteral("Description")});
    FGrid->verticalHeader()->hide();
    // Each row as tall as its text at the column's current width: heights
    // fixed before the window has its width would push the text out of sight.
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A message taller than the window still scrolls to its last line.
    FGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setWordWrap(true);
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < aErrors.Count(); ++i) {
        const TBadDataMsg& msg = aErrors.Items(i);
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const bool warning = msg.MsgType == bdtWarning;
        auto* type = new QTableWidgetItem(warning ? QStringLiteral("Warning") : QStringLiteral("Error"));
        type->setBackground(Qt::black);
        type->setForeground(warning ? Qt::yellow : Qt::red);
        type->setFont(bold);
        FGrid->setItem(i, 0, number);
        FGrid->setItem(i, 1, type);
        FGrid->setItem(i, 2, new QTableWidgetItem(msg.Text));
    }
    layout->addWidget(FGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setIcon(LoadGlyphFromResource(QStringLiteral("WINDOW_CLOSE_24")));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // 365 by 216 design pixels.
    const QScreen* screen = aOwner ? aOwner->screen() : QGuiApplication::primaryScreen();
    const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    resize(int(std::trunc(365 * scale)), int(std::trunc(216 * scale)));
}

void TfrmErrorMsgs::ShowAt(const QPoint& aTopLeft)
{
    FCloseWhenLeft = true;
    move(aTopLeft);
    show();
    raise();
    activateWindow();
}

void TfrmErrorMsgs::changeEvent(QEvent* aEvent)
{
    QDialog::changeEvent(aEvent);
    // Its own focus, not its owner's: a tool window counts as active while
    // the window it belongs to is. Queued, so the window that takes the focus
    // finishes its own handling first.
    if (FCloseWhenLeft && aEvent->type() == QEvent::ActivationChange && isVisible() &&
        QApplication::activeWindow() != this)
        QTimer::singleShot(0, this, &QWidget::close);
}
