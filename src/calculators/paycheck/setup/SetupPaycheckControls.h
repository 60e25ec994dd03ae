#pragma once

// Rows of the paycheck settings pages: a group box of drop-down lists whose
// item values are 0, 1, 2 ... and check boxes.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace PaycheckSetupControls {

inline QFormLayout* AddGroup(QWidget* aPage, QVBoxLayout* aLayout, const QString& aCaption)
{
    auto* group = new QGroupBox(aCaption, aPage);
    auto* form = new QFormLayout(group);
    aLayout->addWidget(group);
    return form;
}

inline QComboBox* AddChoice(QFormLayout* aForm, const QString& aCaption, const QStringList& aItems,
                            int aCaptionWidth = 0, int aFirstValue = 0)
{
    auto* parent = aForm->parentWidget();
    auto* caption = new QLabel(aCaption, parent);
    // A fixed caption width wraps long captions; others keep one line.
    if (aCaptionWidth > 0) {
        caption->setWordWrap(true);
        caption->setFixedWidth(aCaptionWidth);
    }
    auto* combo = new QComboBox(parent);
    for (int i = 0; i < aItems.size(); ++i)
        combo->addItem(aItems[i], aFirstValue + i);
    caption->setBuddy(combo);
    aForm->addRow(caption, combo);
    return combo;
}

inline QCheckBox* AddCheck(QFormLayout* aForm, const QString& aCaption)
{
    auto* check = new QCheckBox(aCaption, aForm->parentWidget());
    aForm->addRow(check);
    return check;
}

inline int ChoiceValue(const QComboBox* aCombo)
{
    return aCombo->currentData().toInt();
}

inline void SetChoice(QComboBox* aCombo, int aValue)
{
    aCombo->setCurrentIndex(std::max(0, aCombo->findData(aValue)));
}

} // namespace PaycheckSetupControls
