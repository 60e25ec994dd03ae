#pragma once

// The federal particulars of a FERS, CSRS or CSRS Offset plan: employment and
// retirement type, the CBPO opt-out, the transfer to FERS, the FERS
// supplement, military service and the 40 quarters of Social Security. The
// Gap plan page and the pension maximization plan page both edit them with
// these editors, so what is stored, shown and handed to the federal account
// is the same in both; each page keeps its own storage and adds its own rows.

#include "foundation/types/DateTime.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVariant;
class QWidget;
class TFederalAccount;

// The words a page gives its federal editors.
struct TFederalEditorsLook
{
    QString LabelSuffix;
    QString CBPOCaption;
    QString SS40Caption;
};

// Which federal items show for the plan and the choices made.
struct TFederalEditorsShown
{
    bool CBPO = false, FERSTransfer = false, FERSSupplement = false, SS40Quarters = false;
    bool MilitaryItems = false, TransferDateEnabled = false, Age62ValueEnabled = false;
};

class TFederalPlanEditors
{
public:
    TFederalPlanEditors(QWidget* aParent, const TFederalEditorsLook& aLook);

    QGroupBox* Group = nullptr;
    QFormLayout* Form = nullptr;
    QComboBox* EEType = nullptr;
    QCheckBox* CBPOOptOut = nullptr;
    QComboBox* RetireType = nullptr;
    QGroupBox* TransferGroup = nullptr;
    QRadioButton* TransferNone = nullptr;
    QRadioButton* TransferDate = nullptr;
    QDateEdit* TransferDateEdit = nullptr;
    QGroupBox* SupplementGroup = nullptr;
    QRadioButton* SuppAuto = nullptr;
    QRadioButton* SuppEntered = nullptr;
    QDoubleSpinBox* Age62Value = nullptr;
    QCheckBox* SuppCOLA = nullptr;
    QGroupBox* MilitaryGroup = nullptr;
    QFormLayout* MilitaryForm = nullptr;
    QCheckBox* Military = nullptr;
    QDoubleSpinBox* MilitaryUnpurchased = nullptr;
    QDoubleSpinBox* MilitaryPurchased = nullptr;
    QCheckBox* SS40Quarters = nullptr;

    // A page's own row (a group) placed just after aAfter.
    void InsertRowAfter(QWidget* aAfter, QWidget* aRow);

    // The editors that show a column of the person's record as it is: the
    // combo boxes (their item data), the check boxes ("T"/"F"), the amounts
    // and the transfer date.
    std::vector<std::pair<QWidget*, QString>> BoundFields() const;
    // The choices kept as 0 or 1 in columns of their own, with their buttons.
    std::vector<std::pair<QString, int>> Choices() const;
    std::vector<QAbstractButton*> ChoiceButtons() const;
    // Every editor from the stored values (null for an empty column); a
    // type outside its list reads as "Regular".
    void Load(const std::function<QVariant(const QString&)>& aStored);
    // Only the three choices.
    void LoadChoices(const std::function<QVariant(const QString&)>& aStored);

    int EmployeeType() const;
    int RetireTypeValue() const;
    TFederalEditorsShown ComputeShown(int aPlanID) const;
    void ApplyShown(const TFederalEditorsShown& aShown);
    // "Mandatory" only for the special employee types. True when aRetireType,
    // the page's current type, was "Mandatory" for a regular employee and the
    // combo now shows "Regular" (the page stores it).
    bool UpdateRetireTypeItems(int aRetireType);
    // Employment and retirement type, the opt-out, the 40 quarters and the
    // military years; for FERS the transfer (from aSCD at the earliest) and
    // the supplement.
    void AssignTo(TFederalAccount& aAct, int aPlanID, TDateTime aSCD) const;

    // The CSRS offset as whole dollars for a CSRS Offset plan, else "N/A".
    static QString CSRSOffsetText(TFederalAccount* aAct, int aPlanID);
    // A worked-out value with the button of the window that works it out.
    static QWidget* ValueRow(QWidget* aParent, QLabel* aValue, const char* aButton, const QString& aToolTip,
                             QPushButton** aOpen = nullptr);
    // A federal window just below the button that opens it.
    static void ShowBelow(QWidget* aWindow, const QWidget* aButton);

private:
    QString Caption(const char* aText) const;
    TFederalEditorsLook FLook;
};
