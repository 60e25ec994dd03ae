#include "shell/capture/MasterCapture.h"

#include "database/access/DBAccess.h"
#include "foundation/types/Exceptions.h"
#include "reports/CaptureStore.h"
#include "ui/report/archive/CaptureViewer.h"
#include "shell/capture/CaptureWindow.h"
#include "ui/framework/CalcForm.h"
#include "ui/framework/ZARQBackstageView.h"

#include <QAction>
#include <QMessageBox>
#include <QVBoxLayout>

TMasterCapture::TMasterCapture(TZARQBackstageView& aBackstage, QAction& aCaptureAction, std::function<TDBAccess*()> aDB,
                               std::function<int()> aClientID, std::function<QString()> aClientName,
                               std::function<TCalculateForm*()> aActiveCalculator, QObject* aParent)
    : QObject(aParent), FBackstage(aBackstage), FCaptureAction(aCaptureAction), FDB(std::move(aDB)),
      FClientID(std::move(aClientID)), FClientName(std::move(aClientName)),
      FActiveCalculator(std::move(aActiveCalculator))
{
    FPage = new QWidget(&FBackstage);
    FPage->setObjectName(QStringLiteral("bsgvtabPaperTrail"));
    auto* layout = new QVBoxLayout(FPage);
    layout->setContentsMargins(0, 0, 0, 0);
    FCaptureTab = FBackstage.AddPage(QStringLiteral("Paper Trail"), FPage);
    connect(&FBackstage, &TZARQBackstageView::PageChanged, this, &TMasterCapture::TabChanged);
    connect(&FCaptureAction, &QAction::triggered, this, [this] { atCaptureExecute(); });
    OnShowCaptureWindow = [](TCaptureWindow& aWindow) { return aWindow.exec() == QDialog::Accepted; };
    OnError = [this](const QString& aText) {
        QMessageBox::warning(FPage->window(), QStringLiteral("Capture"), aText);
    };
    UpdateCaptureAction();
}

TMasterCapture::~TMasterCapture()
{
    FreeCapture();
}

void TMasterCapture::TabChanged(int aIndex)
{
    if (aIndex != FCaptureTab)
        return;
    TDBAccess* db = FDB ? FDB() : nullptr;
    if (!db || !db->Connected())
        return;
    if (!FViewer) {
        FViewer = new TfrmCaptureViewer(*db, FClientID, FClientName, FPage);
        FViewer->setWindowFlags(Qt::Widget);
        FPage->layout()->addWidget(FViewer);
    }
    FViewer->LoadCaptureList();
}

void TMasterCapture::UpdateCaptureAction()
{
    const TCalculateForm* calc = FActiveCalculator ? FActiveCalculator() : nullptr;
    FCaptureAction.setVisible(calc && calc->HasCapture());
}

int TMasterCapture::atCaptureExecute()
{
    TCalculateForm* calc = FActiveCalculator ? FActiveCalculator() : nullptr;
    TDBAccess* db = FDB ? FDB() : nullptr;
    const int client = FClientID ? FClientID() : 0;
    if (!calc || !calc->HasCapture() || !db || !db->Connected() || client <= 0)
        return 0;
    TCaptureList list;
    calc->GetCapture(list);
    if (list.isEmpty())
        return 0;
    TCaptureWindow window(calc->window());
    window.CaptureList = &list;
    if (!OnShowCaptureWindow(window) || window.Image().isNull())
        return 0;
    try {
        const int id = TdmCap(*db).SaveCapture(client, window.Description(), window.Notes(), window.Image());
        if (FViewer)
            FViewer->LoadCaptureList();
        return id;
    } catch (const std::exception& e) {
        OnError(ExceptionMessage(e));
        return 0;
    }
}

void TMasterCapture::FreeCapture()
{
    delete FViewer;
    FViewer = nullptr;
}
