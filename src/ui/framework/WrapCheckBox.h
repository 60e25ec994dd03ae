#pragma once

// A check box whose caption wraps at word breaks when the layout gives it
// less width than one line needs, so a long caption never widens its page
// past the screen nor shows cut. It asks for one line where there is room.

#include <QCheckBox>

class TZARQWrapCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TZARQWrapCheckBox(const QString& aText, QWidget* aParent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int aWidth) const override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    bool hitButton(const QPoint& aPos) const override;

private:
    // The indicator's width and the room between it and the caption.
    int IndicatorWidth() const;
    // The caption's rectangle for a box aWidth wide.
    QRect TextRect(int aWidth, int aHeight) const;
};
