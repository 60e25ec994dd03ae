#pragma once

// The one question before a person's paychecks move from the pre-2020 W-4 to
// the 2020 form: whether the person has multiple jobs or a working spouse.

#include "ui/framework/ZARQBaseForm.h"

class QCheckBox;
class QPushButton;

class TfrmPayFedW4Convert : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmPayFedW4Convert(QWidget* aOwner = nullptr);

    bool FedW4MultiJobs() const;

    QCheckBox* chkFedMultiJob;
    QPushButton *btnOK, *btnCancel;
};
