#include "ui/foundation/ImageRoutines.h"

#include "ui/foundation/DrawnIcons.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QWidget>

QPixmap LoadPngResource(const QString& aName)
{
    const QString path = QStringLiteral(":/images/%1.png").arg(aName);
    if (!QFile::exists(path))
        return {};
    QPixmap pixmap;
    if (!pixmap.load(path, "PNG"))
        return {};
    return pixmap;
}

QIcon LoadGlyphFromResource(const QString& aName)
{
    const QPixmap pixmap = LoadPngResource(aName);
    if (!pixmap.isNull())
        return QIcon(pixmap);
    // Only a size ends the name: BUTTON_DOWN_ARROW is a glyph of its own, not BUTTON_DOWN.
    bool sizedName = false;
    aName.section(QLatin1Char('_'), -1).toInt(&sizedName);
    const QString stem = sizedName ? aName.section(QLatin1Char('_'), 0, -2).toUpper() : QString();
    const QString name = stem.isEmpty() ? aName.toUpper() : stem;
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
    if (name == QLatin1String("CHECK"))
        standard = QStyle::SP_DialogOkButton;
    else if (name == QLatin1String("CANCEL"))
        standard = QStyle::SP_DialogCancelButton;
    else if (name == QLatin1String("WINDOW_CLOSE"))
        standard = QStyle::SP_DialogCloseButton;
    else if (name == QLatin1String("UP_ARROW"))
        standard = QStyle::SP_ArrowUp;
    else if (name == QLatin1String("DOWN_ARROW") || name == QLatin1String("BUTTON_DOWN_ARROW"))
        standard = QStyle::SP_ArrowDown;
    else if (name == QLatin1String("REFRESH"))
        standard = QStyle::SP_BrowserReload;
    else if (name == QLatin1String("ERROR"))
        standard = QStyle::SP_MessageBoxCritical;
    else if (name == QLatin1String("HELP"))
        standard = QStyle::SP_DialogHelpButton;
    else if (name == QLatin1String("SAVE"))
        standard = QStyle::SP_DialogSaveButton;
    else if (name == QLatin1String("OPEN"))
        standard = QStyle::SP_DialogOpenButton;
    else if (name == QLatin1String("DATA_UPLOAD"))
        standard = QStyle::SP_ArrowUp;
    if (standard == QStyle::SP_CustomBase) {
        // Glyphs the program draws itself, at the size their name ends with.
        bool sized = false;
        const int size = aName.section(QLatin1Char('_'), -1).toInt(&sized);
        const QPixmap drawn = HasDrawnIcon(name) ? DrawnIcon(name, sized ? size : 24) : QPixmap();
        return drawn.isNull() ? QIcon() : QIcon(drawn);
    }
    if (!qApp)
        return {};
    return QApplication::style()->standardIcon(standard);
}

void SetControlsEnabled(bool aEnabled, std::initializer_list<QWidget*> aControls)
{
    for (QWidget* control : aControls)
        if (control)
            control->setEnabled(aEnabled);
}
