#include "ui/framework/LoseConfigData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLoseConfigData::TfrmLoseConfigData(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(QStringLiteral("Lose Configuration Data"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(
        QStringLiteral("Do you wish to lose (reset) the configuration data? (If reset, default values will be assigned)."),
        this);
    question->setWordWrap(true);
    const int textWidth = fontMetrics().averageCharWidth() * 55;
    question->setMinimumWidth(textWidth);
    layout->addWidget(question);
    auto* noteRow = new QHBoxLayout;
    auto* noteCaption = new QLabel(QStringLiteral("Note:"), this);
    QFont bold = noteCaption->font();
    bold.setBold(true);
    noteCaption->setFont(bold);
    noteCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* note = new QLabel(QStringLiteral("Holding down the left 'Shift' key and left 'Ctrl' key when the program starts "
                                           "causes this message to be displayed."),
        this);
    note->setWordWrap(true);
    noteRow->addWidget(noteCaption);
    noteRow->addWidget(note, 1);
    layout->addLayout(noteRow);
    auto* form = new QFormLayout;
    FAnswer = new QLineEdit(this);
    FAnswer->setObjectName(QStringLiteral("edtAnswer"));
    FAnswer->setMaxLength(3);
    FAnswer->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 16);
    form->addRow(QStringLiteral("Type \"YES\" to lose configuration data"), FAnswer);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FLose = new QPushButton(QStringLiteral("&Lose Config Data"), this);
    FKeep = new QPushButton(QStringLiteral("Do &Not Lose Data"), this);
    FKeep->setDefault(true);
    FKeep->setAutoDefault(true);
    FLose->setAutoDefault(false);
    buttons->addWidget(FLose);
    buttons->addWidget(FKeep);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Typed letters appear in capitals, so "yes" reads as "YES".
    connect(FAnswer, &QLineEdit::textEdited, this, [this](const QString& aText) {
        const QString upper = aText.toUpper();
        if (upper != aText) {
            const int cursor = FAnswer->cursorPosition();
            FAnswer->setText(upper);
            FAnswer->setCursorPosition(cursor);
        }
    });
    connect(FAnswer, &QLineEdit::textChanged, this, &TfrmLoseConfigData::UpdateButtonState);
    connect(FLose, &QPushButton::clicked, this, [this] {
        FLoseConfigData = true;
        accept();
    });
    connect(FKeep, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(FAnswer, FLose);
    setTabOrder(FLose, FKeep);
    FAnswer->setFocus();
    UpdateButtonState();
}

void TfrmLoseConfigData::UpdateButtonState()
{
    FLose->setEnabled(FAnswer->text().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0);
}
