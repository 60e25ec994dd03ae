#include "shell/SplashScreen.h"

#include <QFile>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<TfrmSplashScreen> GSplashScreen;

constexpr int SplashBlendStep = 4;
constexpr int SplashBlendIntervalMs = 10;

// The blank picture every build carries: drawn, so it cannot be missing.
QPixmap SplashBlankPicture()
{
    QPixmap pm(504, 378);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x0b, 0x24, 0x3b));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(pm.rect().adjusted(20, 0, -20, -60), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("The Zarq Planning Suite"));
    QFont sub = p.font();
    sub.setPointSize(12);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(pm.rect().adjusted(20, 80, -20, 0), Qt::AlignCenter, QStringLiteral("Retirement and financial planning"));
    return pm;
}

} // namespace

TfrmSplashScreen* frmSplashScreen()
{
    return GSplashScreen.data();
}

void SetSplashScreen(TfrmSplashScreen* aSplash)
{
    GSplashScreen = aSplash;
}

QPixmap TfrmSplashScreen::LoadSplashPicture(const QString& aName)
{
    QPixmap pm;
    const QString path = QStringLiteral(":/shell/%1").arg(aName);
    if (!aName.isEmpty() && QFile::exists(path) && pm.load(path))
        return pm;
    return SplashBlankPicture();
}

TfrmSplashScreen::TfrmSplashScreen(QWidget* aOwner)
    : TZARQBaseForm(aOwner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    FPicture = new QLabel(this);
    FPicture->setPixmap(LoadSplashPicture(QStringLiteral("SPLASH_ZARQ.png")));
    FPicture->setAlignment(Qt::AlignCenter);
    layout->addWidget(FPicture, 0, 0, 1, 2);
    auto* maker = new QLabel(QStringLiteral("Halvorn Solutions\u00AE"), this);
    maker->setContentsMargins(12, 4, 12, 0);
    layout->addWidget(maker, 1, 0, 1, 2);
    auto* notice = new QLabel(QStringLiteral("Planning software for financial advisers and their clients."), this);
    notice->setContentsMargins(12, 0, 12, 4);
    layout->addWidget(notice, 2, 0, 1, 2);
    auto* caption = new QLabel(QStringLiteral("Status"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setContentsMargins(12, 0, 4, 0);
    layout->addWidget(caption, 3, 0);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lliStatus"));
    layout->addWidget(FStatus, 3, 1);
    layout->setColumnStretch(1, 1);
    ShowStatus(QStringLiteral("Loading..."));

    FBlendTimer = new QTimer(this);
    FBlendTimer->setInterval(SplashBlendIntervalMs);
    connect(FBlendTimer, &QTimer::timeout, this, &TfrmSplashScreen::AlphaBlendStep);
    adjustSize();
}

TfrmSplashScreen::~TfrmSplashScreen()
{
    if (GSplashScreen == this)
        GSplashScreen = nullptr;
}

void TfrmSplashScreen::ShowStatus(const QString& aText)
{
    FStatus->setText(aText);
    if (isVisible())
        repaint();
}

QString TfrmSplashScreen::Status() const
{
    return FStatus->text();
}

void TfrmSplashScreen::AlphaBlendClose()
{
    FBlendValue = 255;
    setWindowOpacity(1.0);
    FBlendTimer->start();
}

bool TfrmSplashScreen::Fading() const
{
    return FBlendTimer->isActive();
}

void TfrmSplashScreen::AlphaBlendStep()
{
    FBlendValue = std::max(0, FBlendValue - SplashBlendStep);
    setWindowOpacity(FBlendValue / 255.0);
    if (FBlendValue == 0) {
        FBlendTimer->stop();
        CloseNow();
    }
}

void TfrmSplashScreen::mousePressEvent(QMouseEvent* aEvent)
{
    aEvent->accept();
    CloseNow();
}

void TfrmSplashScreen::CloseNow()
{
    // Gone for every later status report at once, freed when the loop runs.
    hide();
    if (GSplashScreen == this)
        GSplashScreen = nullptr;
    deleteLater();
}
