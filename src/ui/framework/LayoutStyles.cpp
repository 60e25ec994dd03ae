#include "ui/framework/LayoutStyles.h"

#include "ui/framework/Skins.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>

namespace {

// Keeps the shared styles in step with the application font.
class LayoutStylesFontWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aWatched == qApp && aEvent->type() == QEvent::ApplicationFontChange)
            LayoutStylesFontChanged();
        return QObject::eventFilter(aWatched, aEvent);
    }
    static void LayoutStylesFontChanged()
    {
        const int size = QApplication::font().pointSize();
        SetDefaultFontSize(size > 0 ? size : 9);
        GetDEStyles() = TdmDEStyles();
        GetDEStyles().SkinChanged();
    }
};

int LayoutStylesWeight(const QString& aTypeface, bool aBold)
{
    if (aBold)
        return QFont::Bold;
    if (aTypeface.endsWith(QStringLiteral(" Light"), Qt::CaseInsensitive))
        return QFont::Light;
    if (aTypeface.endsWith(QStringLiteral(" Semilight"), Qt::CaseInsensitive))
        return 350;
    return QFont::Normal;
}

} // namespace

void InstallApplicationFont(QApplication& aApp)
{
    static LayoutStylesFontWatcher* watcher = nullptr;
    if (!watcher) {
        watcher = new LayoutStylesFontWatcher(&aApp);
        aApp.installEventFilter(watcher);
    }
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    LayoutStylesFontWatcher::LayoutStylesFontChanged();
}

QFont LayoutStyleFont(const TLayoutLookAndFeel& aStyle, bool aGroupCaption)
{
    QFont font = QApplication::font();
    const QString& typeface = aGroupCaption ? aStyle.GroupFontName : aStyle.ItemFontName;
    const int size = aGroupCaption ? aStyle.GroupFontSize : aStyle.ItemFontSize;
    if (size > 0)
        font.setPointSize(size);
    if (aStyle.WebStyle)
        return font;
    font.setWeight(static_cast<QFont::Weight>(LayoutStylesWeight(typeface, aGroupCaption ? aStyle.GroupBold : aStyle.ItemBold)));
    if (!aGroupCaption) {
        font.setItalic(aStyle.ItemItalic);
        font.setUnderline(aStyle.ItemUnderline);
    }
    return font;
}

void ApplyLayoutStyle(QWidget& aCaption, const TLayoutLookAndFeel& aStyle)
{
    if (auto* group = qobject_cast<QGroupBox*>(&aCaption)) {
        // A font set on the box would pass down to every control in it.
        // Every property marked as set, or the children would resolve
        // against the new font again.
        QFont inner = group->font();
        inner.setResolveMask(QFont::AllPropertiesResolved);
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->testAttribute(Qt::WA_SetFont))
                child->setFont(inner);
        group->setFont(LayoutStyleFont(aStyle, true));
        return;
    }
    aCaption.setFont(LayoutStyleFont(aStyle, false));
    if (aStyle.ItemTextColor >= 0) {
        QPalette palette = aCaption.palette();
        const QColor color((aStyle.ItemTextColor >> 16) & 0xFF, (aStyle.ItemTextColor >> 8) & 0xFF, aStyle.ItemTextColor & 0xFF);
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        aCaption.setPalette(palette);
    }
}

QLabel* BoldLabel(const QString& aText, QWidget* aParent)
{
    auto* l = new QLabel(aText, aParent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
