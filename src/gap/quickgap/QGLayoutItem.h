#pragma once

// One captioned row of a Quick Gap person column: a caption label of a set
// width beside its editor (and any buttons). The row is what the column shows
// or hides and recaptions, so the rules speak of items, never of widgets.

#include "ui/framework/Editors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>

class TQGItem : public QWidget
{
public:
    TQGItem(QWidget* aParent, const QString& aName, const QString& aCaption, int aCaptionWidth)
        : QWidget(aParent)
    {
        setObjectName(aName);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        FCaption = new QLabel(aCaption, this);
        // The design width is the least a caption takes; a longer caption shows whole.
        if (aCaptionWidth > 0)
            SetCaptionWidth(aCaptionWidth);
        FCaption->setVisible(!aCaption.isEmpty() || aCaptionWidth > 0);
        row->addWidget(FCaption);
        row->addStretch(1);
    }
    // Adds aWidget after the caption (and what was added before), left-aligned.
    template <class T> T* Add(T* aWidget)
    {
        auto* row = static_cast<QHBoxLayout*>(layout());
        row->insertWidget(row->count() - 1, aWidget);
        return aWidget;
    }
    QLabel* Caption() const { return FCaption; }
    QString CaptionText() const { return FCaption->text(); }
    void SetCaption(const QString& aText)
    {
        FCaption->setText(aText);
        if (FCaptionWidth > 0)
            SetCaptionWidth(FCaptionWidth);
    }
    void SetCaptionWidth(int aWidth)
    {
        FCaptionWidth = aWidth;
        FCaption->setMinimumWidth(std::max(aWidth, FCaption->sizeHint().width()));
    }
    // The design width the caption was given (it grows to show a longer caption whole).
    int CaptionWidth() const { return FCaptionWidth; }
    // The error look of an item whose value must not stay 0.
    void SetErrorLook(bool aError)
    {
        FCaption->setStyleSheet(aError ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
        FError = aError;
    }
    bool ErrorLook() const { return FError; }
    // Shown within its column (whether or not the column itself is on screen).
    bool Shown() const { return !isHidden(); }

private:
    QLabel* FCaption;
    int FCaptionWidth = 0;
    bool FError = false;
};

// A number editor of a column row: a currency-kind edit of a set width and range.
inline TZARQNumberEdit* QGNumber(const QString& aName, double aMin, double aMax, int aDecimals, int aWidth)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency);
    e->setObjectName(aName);
    e->SetRange(aMin, aMax);
    e->SetDecimals(aDecimals);
    e->setFixedWidth(aWidth);
    return e;
}
