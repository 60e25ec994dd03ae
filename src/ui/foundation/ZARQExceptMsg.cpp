#include "ui/foundation/ZARQExceptMsg.h"

#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/ModalRoutines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmZARQExceptMsg::TfrmZARQExceptMsg(QWidget* aOwner) : QDialog(aOwner)
{
    setObjectName(QStringLiteral("frmZARQExceptMsg"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    FPicture = new QLabel(this);
    const QIcon icon = LoadGlyphFromResource(QStringLiteral("ERROR_48"));
    FPicture->setPixmap(icon.pixmap(48, 48));
    FPicture->setAlignment(Qt::AlignTop);
    FMessage = new QLabel(this);
    FMessage->setObjectName(QStringLiteral("lliExceptMsg"));
    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FMessage->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    row->addWidget(FPicture);
    row->addWidget(FMessage, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FOkay = new QPushButton(QStringLiteral("&Okay"), this);
    FOkay->setDefault(true);
    connect(FOkay, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(FOkay);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmZARQExceptMsg::SetExceptionMsg(const QString& aValue)
{
    FMessage->setText(aValue);
}

QString TfrmZARQExceptMsg::ExceptionMsg() const
{
    return FMessage->text();
}

void ShowExceptMsg(const QString& aCaption, const QString& aMessage)
{
    TfrmZARQExceptMsg dialog;
    dialog.setWindowTitle(aCaption);
    dialog.SetExceptionMsg(aMessage);
    ShowModalWithBackground(dialog);
}
