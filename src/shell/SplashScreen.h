#pragma once

// The start-up window: the program's picture, the maker's lines and the
// status of the start-up; fades out when the main window has started.

#include "ui/framework/ZARQBaseForm.h"

#include <QPixmap>

class QLabel;
class QTimer;

class TfrmSplashScreen : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmSplashScreen(QWidget* aOwner = nullptr);
    ~TfrmSplashScreen() override;

    // Sets the status text and repaints at once.
    void ShowStatus(const QString& aText);
    QString Status() const;
    // Starts the fade-out; the window hides and frees itself at the end.
    void AlphaBlendClose();
    bool Fading() const;
    int BlendValue() const { return FBlendValue; }
    // One step of the fade-out (the timer's tick).
    void AlphaBlendStep();

    // The picture of that name from the program's resources; the built-in
    // blank picture when there is none.
    static QPixmap LoadSplashPicture(const QString& aName);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    void CloseNow();
    QLabel* FPicture;
    QLabel* FStatus;
    QTimer* FBlendTimer;
    int FBlendValue = 255;
};

// The splash window while it exists (set by the start-up, cleared when it goes).
TfrmSplashScreen* frmSplashScreen();
void SetSplashScreen(TfrmSplashScreen* aSplash);
