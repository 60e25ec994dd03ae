#include "calculators/college/CFCalcErrorMsgs.h"

#include "calculators/college/CollegeFundingClass.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

const TframeCollegeFundingCalcClass& TframeCollegeCalcErrorMsgs::Class()
{
    static const TframeCollegeFundingCalcClass c{
        QStringLiteral("Error Messages"), 40, true,
        [](QWidget* aOwner, const TCollegeFundingCalc& aCalcs) -> TframeBaseCollegeFundingCalc* {
            return new TframeCollegeCalcErrorMsgs(aOwner, aCalcs);
        }};
    return c;
}

TframeCollegeCalcErrorMsgs::TframeCollegeCalcErrorMsgs(QWidget* aOwner, const TCollegeFundingCalc& aCalcs)
    : TframeBaseCollegeFundingCalc(aOwner, aCalcs)
{
    setObjectName(QStringLiteral("TframeCollegeCalcErrorMsgs"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("The following error(s) occurred when attempting the calculations."), this));
    grdErrors = new QTableWidget(0, 2, this);
    grdErrors->setObjectName(QStringLiteral("grdErrors"));
    grdErrors->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Description")});
    grdErrors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErrors->verticalHeader()->hide();
    grdErrors->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdErrors->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(grdErrors, 1);
}

void TframeCollegeCalcErrorMsgs::UpdateControls()
{
    const QStringList& msgs = FCalcs.ErrorMsgs();
    grdErrors->setRowCount(static_cast<int>(msgs.size()));
    for (int i = 0; i < msgs.size(); ++i) {
        grdErrors->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        grdErrors->setItem(i, 1, new QTableWidgetItem(msgs[i]));
    }
}
