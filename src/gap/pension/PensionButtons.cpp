#include "gap/pension/PensionButtons.h"

#include "ui/foundation/ImageRoutines.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

void AddPensionOKCancel(QWidget* aWindow, QBoxLayout* aLayout, std::function<void()> aOnOK, std::function<void()> aOnCancel)
{
    auto* buttons = new QDialogButtonBox(aWindow);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setIcon(LoadGlyphFromResource(QStringLiteral("CHECK_24")));
    cancel->setIcon(LoadGlyphFromResource(QStringLiteral("CANCEL_24")));
    QObject::connect(ok, &QPushButton::clicked, aWindow, std::move(aOnOK));
    QObject::connect(cancel, &QPushButton::clicked, aWindow, std::move(aOnCancel));
    aLayout->addWidget(buttons);
}
