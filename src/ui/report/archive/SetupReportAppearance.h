#pragma once

// The pages that edit the look of printed reports: the disclaimer, the
// branding pictures and the custom colour theme.

#include "foundation/settings/ReportsSetup.h"
#include "ui/framework/SetupBaseForm.h"

#include <QPoint>
#include <QPushButton>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// A colour choice shown as a swatch; the value is 0x00BBGGRR.
class TReportColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TReportColorButton(QWidget* aParent = nullptr);
    int ColorValue() const { return FValue; }
    void SetColorValue(int aValue);

private:
    int FValue = 0;
};

class TfrmSetupReportDisclaimer : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupReportDisclaimer(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupReportDisclaimer"); }
    static QString ClassCalculatorName() { return QStringLiteral("Printing:Disclaimer Options"); }
    static bool ClassSetupVisible() { return true; }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    // "PAGE" opens the "Disclaimer Page" tab.
    void SetInitDetails(const QString& aValue) override;
    void UpdateControls();
    void btnRestoreDefaultDisclaimerClick();
    // The memo's menu at aPos (memo coordinates): the wrapping items with a
    // selection, the start and end items without one.
    QMenu* BuildEditorMenu(const QPoint& aPos);
    // The start or end tag of the menu item at the remembered point, or the
    // pair around the selection.
    void InsertTag(const QString& aStart, const QString& aEnd, bool aWrap);
    void InsertDefaultFont();

    QTabWidget* lgTabs;
    QCheckBox *chkShowCoverDisclaimer, *chkUseDefaultDisclaimer, *chkCustomFooters;
    QLabel* lblCoverText;
    QPlainTextEdit *memCoverDisclaimer, *memCustomPageDisclaimer;
    QComboBox *icbDisclaimerPageInclusion, *icbDisclaimerPageLocation;
    QLineEdit *edtDisclaimerHeader, *edtReportFooterLine1, *edtReportFooterLine2;
    QPushButton* btnRestoreDefaultDisclaimer;

private:
    TReportsSetup& FReportSetup;
    bool FLoading = false;
    QPoint FCursorPt{-1, -1};
};

class TfrmSetupReportBranding : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupReportBranding(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupReportBranding"); }
    static QString ClassCalculatorName() { return QStringLiteral("Printing:Branding"); }
    static bool ClassSetupVisible() { return true; }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls();
    // Loads a JPEG file into the branding (or watermark) picture; false and
    // nothing changed when the file is no JPEG picture.
    bool LoadPicture(const QString& aFileName, bool aWaterMark);

    // The file to load; tests replace it.
    std::function<QString()> OnAskPictureFile;

    QCheckBox *chkShowCustomHeaderImg, *chKShowCusotmImageOnCover, *chkHeaderShowLine, *chkWaterMarkImg;
    QLabel *imgHeader, *imgWaterMarkImage;
    QPushButton *btnHeaderImg, *btnWaterMark;
    QComboBox* icbHeaderLocation;
    QGroupBox *lgBranding, *lgWaterMark;

private:
    void ShowPicture(QLabel* aBox, const QByteArray& aJpeg);
    TReportsSetup& FReportSetup;
    QByteArray FHeaderJpeg, FWaterMarkJpeg;
};

class TfrmSetupCustomThemeColor : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupCustomThemeColor(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupCustomThemeColor"); }
    static QString ClassCalculatorName() { return QStringLiteral("Printing:Custom Color Theme"); }
    static bool ClassSetupVisible() { return true; }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    // Fills the editors with a built-in scheme; stored only on save.
    void AssignFromTheme(TReportDefType aType);

    QCheckBox* chkCustomReportDefActive;
    QToolButton* btnAssignFromTheme;
    QGroupBox* lgAll;
    // The seventeen colours and three offsets, in the order of the fields.
    QList<TReportColorButton*> Colors;
    QList<QDoubleSpinBox*> Offsets;

private:
    void FillEditors(const TReportDef& aDef);
    TReportDefs& FReportDefs;
    int FLoading = 0;
};
