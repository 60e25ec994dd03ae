#pragma once

// What a window test checks of a form after its rows were hidden and shown
// again: each shown row has the height it asks for, a wrapped caption room
// for all its lines, and lies inside its parent.

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

inline void ExpectShownRowsHaveTheirHeight(const QFormLayout& aForm)
{
    for (int i = 0; i < aForm.count(); ++i) {
        QWidget* w = aForm.itemAt(i)->widget();
        if (!w || !w->isVisible())
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        SCOPED_TRACE((label ? label->text() : w->objectName()).toStdString());
        const int need = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->sizeHint().height();
        EXPECT_GE(w->height(), std::min(need, w->maximumHeight()));
        // A caption that asks no height-for-width of the form still wraps.
        if (label && label->wordWrap()) {
            EXPECT_GE(label->height(), label->QLabel::heightForWidth(label->width()));
        }
        EXPECT_TRUE(w->parentWidget()->contentsRect().contains(w->geometry()));
    }
}
