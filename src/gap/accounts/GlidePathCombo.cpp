#include "gap/accounts/GlidePathCombo.h"

#include "gap/accounts/RetireGlidePathMgr.h"
#include "model/needs/GlidePaths.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>

std::function<const TGlidePaths&()>& GlidePathModelSource()
{
    static std::function<const TGlidePaths&()> source = []() -> const TGlidePaths& { return GlidePathMgr(); };
    return source;
}

void FillGlidePathCombo(QComboBox& aCombo)
{
    const QVariant current = aCombo.currentData();
    aCombo.clear();
    const TGlidePaths& paths = GlidePathModelSource()();
    for (int i = 0; i < paths.Count(); ++i)
        if (paths[i].Visible())
            aCombo.addItem(paths[i].Name(), paths[i].ID());
    if (current.isValid())
        aCombo.setCurrentIndex(aCombo.findData(current));
}

bool IsEditSetupKey(const QEvent& aEvent)
{
    if (aEvent.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(aEvent);
    const auto mods = key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (mods == Qt::AltModifier || mods == Qt::ControlModifier);
}

QDoubleSpinBox* GlidePathRateEdit(QWidget* aParent)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, 12);
    e->setDecimals(4);
    e->setSuffix(QStringLiteral("%"));
    return e;
}
