#include "batch/window/BatchPrompts.h"

#include "ui/foundation/ImageRoutines.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>

TBatchPrompts TBatchPrompts::Boxes(QWidget* aParent)
{
    QPointer<QWidget> parent(aParent);
    TBatchPrompts p;
    p.Ask = [parent](const QString& aText, const QString& aCaption) {
        return QMessageBox::question(parent, aCaption, aText, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    p.Error = [parent](const QString& aText, const QString& aCaption) { QMessageBox::critical(parent, aCaption, aText); };
    p.Information = [parent](const QString& aText, const QString& aCaption) {
        QMessageBox::information(parent, aCaption, aText);
    };
    p.InputName = [parent](const QString& aCaption, const QString& aPrompt, QString& aValue) {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, aCaption, aPrompt, QLineEdit::Normal, aValue, &ok);
        if (ok)
            aValue = text;
        return ok;
    };
    return p;
}

QHBoxLayout* OkCancelFooter(QDialog* aDialog, QPushButton*& aOK, QPushButton*& aCancel)
{
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    aOK = new QPushButton(LoadGlyphFromResource(QStringLiteral("CHECK_24")), QStringLiteral("&OK"), aDialog);
    aCancel = new QPushButton(LoadGlyphFromResource(QStringLiteral("CANCEL_24")), QStringLiteral("&Cancel"), aDialog);
    aOK->setDefault(true);
    footer->addWidget(aOK);
    footer->addWidget(aCancel);
    QObject::connect(aCancel, &QPushButton::clicked, aDialog, &QDialog::reject);
    return footer;
}
