#pragma once

// How the final average salary of a defined-benefit account is estimated:
// paycheck by paycheck, one salary a year, or an amount typed in. OK applies
// the choice to the account; the caller stores it with the person's row.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/ZARQBaseForm.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TDBAccount;
class TFBDataSet;
class TZARQNumberEdit;

class TfrmDBFASMethod : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmDBFASMethod(QWidget* aOwner, TDBAccount& aAccount);
    ~TfrmDBFASMethod() override;

    TDBAccount& DBAct() const { return FDBAct; }
    bool DataChanged() const { return FDataChanged; }
    // The method the radios choose.
    TDBFASMethod SelectedMethod() const;

    QRadioButton* ExactRadio() const { return FrbExact; }
    QRadioButton* RoundingRadio() const { return FrbRounding; }
    QRadioButton* ManualRadio() const { return FrbManual; }
    TZARQNumberEdit* ManualEdit() const { return FedtManual; }
    QLabel* DescripLabel() const { return FlblDescrip; }

    void OKClick();
    void CancelClick();

    // Writes the account's method and, for a manual one, its amount to the person's row.
    static void StoreToPersonRow(const TDBAccount& aAccount, TFBDataSet& aRow);
    // Top-left corner of a window of aSize below a control whose screen rectangle is aControl, kept on aDesktop.
    static QPoint Placement(const QRect& aControl, const QSize& aSize, const QRect& aDesktop);

protected:
    void changeEvent(QEvent* aEvent) override;

private:
    void UpdateEnabled();

    TDBAccount& FDBAct;
    bool FDataChanged = false;
    QLabel* FlblDescrip = nullptr;
    QGroupBox* FGroup = nullptr;
    QRadioButton* FrbRounding = nullptr;
    QRadioButton* FrbExact = nullptr;
    QRadioButton* FrbManual = nullptr;
    QLabel* FlblRounding = nullptr;
    QLabel* FlblExact = nullptr;
    TZARQNumberEdit* FedtManual = nullptr;
};
