#include "gap/settings/SetupCommandButton.h"

#include "ui/foundation/ImageRoutines.h"

#include <QKeySequence>
#include <QToolButton>

QToolButton* SetupCommandButton(QWidget* aParent, const char* aName, const QString& aText, const QString& aImage,
                                const char* aKey)
{
    auto* b = new QToolButton(aParent);
    b->setObjectName(QLatin1String(aName));
    b->setText(aText);
    b->setIcon(LoadPngResource(aImage));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setShortcut(QKeySequence(QLatin1String(aKey)));
    return b;
}
