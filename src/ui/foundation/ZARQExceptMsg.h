#pragma once

// The error message window: an error picture, the message and "&Okay".

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmZARQExceptMsg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZARQExceptMsg(QWidget* aOwner = nullptr);
    void SetExceptionMsg(const QString& aValue);
    QString ExceptionMsg() const;
    QLabel* MessageLabel() const { return FMessage; }
    QPushButton* OkayButton() const { return FOkay; }

private:
    QLabel* FPicture;
    QLabel* FMessage;
    QPushButton* FOkay;
};

// Shows the message modally over the modal cover.
void ShowExceptMsg(const QString& aCaption, const QString& aMessage);
