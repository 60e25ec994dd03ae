#pragma once

// The "Remove Market Hit" button of the market-hit headers above result pages.

#include "ui/foundation/ImageRoutines.h"

#include <QPixmap>
#include <QToolButton>

inline QToolButton* NewRemoveMarketHitButton(QWidget* aParent)
{
    auto* button = new QToolButton(aParent);
    button->setObjectName(QStringLiteral("imgDelete"));
    button->setToolTip(QStringLiteral("Remove Market Hit"));
    button->setAutoRaise(true);
    const QPixmap cancel = LoadPngResource(QStringLiteral("CANCEL_16"));
    if (!cancel.isNull())
        button->setIcon(cancel);
    else
        button->setText(QStringLiteral("×"));
    return button;
}
