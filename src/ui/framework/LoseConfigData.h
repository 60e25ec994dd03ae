#pragma once

// "Lose Configuration Data": asks at start-up whether the adviser's stored
// settings are to be discarded; the adviser must type "YES".

#include "ui/framework/ZARQBaseForm.h"

class QLineEdit;
class QPushButton;

class TfrmLoseConfigData : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmLoseConfigData(QWidget* aOwner = nullptr);
    bool LoseConfigData() const { return FLoseConfigData; }
    QLineEdit* Answer() const { return FAnswer; }
    QPushButton* LoseButton() const { return FLose; }
    QPushButton* KeepButton() const { return FKeep; }

private:
    void UpdateButtonState();

    QLineEdit* FAnswer;
    QPushButton* FLose;
    QPushButton* FKeep;
    bool FLoseConfigData = false;
};
