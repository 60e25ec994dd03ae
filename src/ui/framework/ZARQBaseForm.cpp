#include "ui/framework/ZARQBaseForm.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/Editors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <qcustomplot.h>

namespace {
int ZARQBaseFormPPIOverride = 0;
} // namespace

TZARQBaseForm::TZARQBaseForm(QWidget* aOwner, Qt::WindowFlags aFlags) : QDialog(aOwner, aFlags)
{
    FSystemSetup = &Config().Get<TSystemSetup>(QStringLiteral("System"));
    // Queued: runs once the derived constructors have finished, never after the window is gone.
    QTimer::singleShot(0, this, [this] {
        ConfigControls();
        AfterCreate();
    });
}

TZARQBaseForm::~TZARQBaseForm() = default;

void TZARQBaseForm::ConfigControls()
{
    ConfigControls(this);
}

void TZARQBaseForm::ConfigControls(QWidget* aComp)
{
    HookEditorValidation(aComp);
}

void TZARQBaseForm::AfterCreate()
{
    FAfterCreateCalled = true;
}

void TZARQBaseForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    QTimer::singleShot(0, this, [this] { AfterShow(); });
}

bool TZARQBaseForm::event(QEvent* aEvent)
{
    const bool result = QDialog::event(aEvent);
    if (aEvent->type() == QEvent::ScreenChangeInternal)
        DoAfterMonitorDpiChanged();
    return result;
}

void TZARQBaseForm::DoAfterMonitorDpiChanged()
{
    if (!FAfterCreateCalled)
        return;
    for (QCustomPlot* chart : findChildren<QCustomPlot*>()) {
        TChartConfig::ConfigureChartColors(cctDisplay, *chart);
        chart->replot(QCustomPlot::rpQueuedReplot);
    }
    AfterDpiChanged();
}

void TZARQBaseForm::DoEditEmployer(int aEmployerID)
{
    if (OnEditEmployer)
        OnEditEmployer(this, aEmployerID);
}

bool TZARQBaseForm::IsDropDownKey(int aKey)
{
    return aKey == Qt::Key_Down || aKey == Qt::Key_Return || aKey == Qt::Key_Enter;
}

void TZARQBaseForm::SetPPIOverride(int aPPI)
{
    ZARQBaseFormPPIOverride = aPPI;
}

double TZARQBaseForm::GetPPIScale()
{
    int ppi = ZARQBaseFormPPIOverride;
    if (ppi <= 0) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return FPPIScale;
        ppi = static_cast<int>(RoundHalfEven(screen->logicalDotsPerInch()));
    }
    if (ppi != FLastPPI) {
        FLastPPI = ppi;
        FPPIScale = ppi / 96.0;
    }
    return FPPIScale;
}

int TZARQBaseForm::ScaleByPPI(int aSize)
{
    return static_cast<int>(RoundHalfEven(aSize * static_cast<long double>(GetPPIScale())));
}

bool TZARQBaseForm::DebugMode()
{
    return CmdLine::LogData();
}

void TZARQBaseForm::SetDebugMode(bool aValue)
{
    CmdLine::SetDebugMode(aValue);
}
