#include "calculators/paycheck/projection/PayProjBaseCalcFrame.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"

#include <QMenu>
#include <QToolButton>

TframePayProjBaseCalc::TframePayProjBaseCalc(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint, TdmPayCalc* aDMPayCalc)
    : TframePayProjBase(aOwner, aDMPayCalc), FPayConfig(Config().Get<TPaySetup>()), FdmProjData(admPayProjPrint)
{
    btnConfig = new QToolButton(this);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnConfig->setText(QStringLiteral("!"));
    btnConfig->setToolTip(QStringLiteral("Configure"));
    btnConfig->setAutoRaise(true);
    btnConfig->setFocusPolicy(Qt::NoFocus);
    connect(btnConfig, &QToolButton::clicked, this, [this] { ShowConfigMenu(); });
}

TPaycheck& TframePayProjBaseCalc::GetPaycheck(TPaycheckIllustrationType aIndex) const
{
    return FdmPayCalcs->Paycheck(FActivePerson, aIndex);
}

void TframePayProjBaseCalc::PopupConfigMenu(QMenu& aMenu)
{
    const QPoint corner = btnConfig->mapToGlobal(QPoint(btnConfig->width(), btnConfig->height()));
    const int left = corner.x() - aMenu.sizeHint().width();
    aMenu.popup(QPoint(left > 0 ? left : corner.x(), corner.y()));
}

const TPayProjCalcClass* TframePayProjBaseCalcClassList::ByTitle(const QString& aTitle) const
{
    for (const TPayProjCalcClass& c : FItems)
        if (c.PageTitle.compare(aTitle, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TframePayProjBaseCalcClassList& PayProjCalcClasses()
{
    static TframePayProjBaseCalcClassList list;
    return list;
}

void RegisterPayProjCalcFrame(TPayProjCalcClass aClass)
{
    PayProjCalcClasses().Add(std::move(aClass));
}
