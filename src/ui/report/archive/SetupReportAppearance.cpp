#include "ui/report/archive/SetupReportAppearance.h"

#include "database/master/ReportHeaderData.h"
#include "foundation/settings/BaseConfig.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// The colour fields of a scheme with their editor captions, in page order.
struct AppearanceColorField
{
    const char* Caption;
    int TReportDef::*Field;
};
const std::array<AppearanceColorField, 17> AppearanceColorFields = {{
    {"Caption Font", &TReportDef::CaptionFontColor},
    {"Title Font", &TReportDef::TitleFontColor},
    {"Title Line", &TReportDef::TitleLineColor},
    {"Header Font", &TReportDef::HeaderFontColor},
    {"Sub Header Font", &TReportDef::SubHeaderFontColor},
    {"Teriary Font", &TReportDef::TeriaryFontColor},
    {"Caption Line", &TReportDef::CaptionLineColor},
    {"Vertical Line", &TReportDef::VertLineColor},
    {"Horzontal Line", &TReportDef::HorzLineColor},
    {"Footer Line", &TReportDef::FooterLineColor},
    {"Footer Font", &TReportDef::FooterFontColor},
    {"Shade Primary", &TReportDef::ShadePrimaryColor},
    {"Shade Secondary", &TReportDef::ShadeSecondaryColor},
    {"Group Header Font", &TReportDef::GridGroupHeaderFontColor},
    {"Header Font", &TReportDef::GridHeaderFontColor},
    {"Alt-Row Back", &TReportDef::GridAltRowBackColor},
    {"Teriary Gradiant Start", &TReportDef::TeriaryGradiantStart},
}};
struct AppearanceOffsetField
{
    const char* Caption;
    double TReportDef::*Field;
};
const std::array<AppearanceOffsetField, 3> AppearanceOffsetFields = {{
    {"Title Bottom Offset", &TReportDef::TitleBottomOffset},
    {"Content Bottom", &TReportDef::ContentBtmOffset},
    {"Horzontal Line Bottom", &TReportDef::HorzLineBtmOffset},
}};

QColor AppearanceToQColor(int aValue)
{
    return QColor(aValue & 0xFF, (aValue >> 8) & 0xFF, (aValue >> 16) & 0xFF);
}

int AppearanceFromQColor(const QColor& aColor)
{
    return aColor.red() | (aColor.green() << 8) | (aColor.blue() << 16);
}

bool AppearanceIsJpeg(const QByteArray& aBytes)
{
    QBuffer b;
    b.setData(aBytes);
    b.open(QIODevice::ReadOnly);
    QImageReader reader(&b);
    return reader.format() == "jpeg" && reader.canRead();
}

} // namespace

TReportColorButton::TReportColorButton(QWidget* aParent) : QPushButton(aParent)
{
    setMinimumWidth(130);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(AppearanceToQColor(FValue), this);
        if (c.isValid())
            SetColorValue(AppearanceFromQColor(c));
    });
    SetColorValue(0);
}

void TReportColorButton::SetColorValue(int aValue)
{
    FValue = aValue & 0xFFFFFF;
    const QColor c = AppearanceToQColor(FValue);
    setText(c.name().toUpper());
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                      .arg(c.name(), c.lightness() > 128 ? QStringLiteral("black") : QStringLiteral("white")));
}

// ---- Disclaimer ----

TfrmSetupReportDisclaimer::TfrmSetupReportDisclaimer(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FReportSetup(Config().Get<TReportsSetup>(QStringLiteral("Reports")))
{
    FLoading = true;
    auto* layout = new QVBoxLayout(this);
    lgTabs = new QTabWidget(this);
    layout->addWidget(lgTabs);

    auto* cover = new QWidget(lgTabs);
    auto* c = new QVBoxLayout(cover);
    chkShowCoverDisclaimer = new QCheckBox(QStringLiteral("Include Custom Disclaimer Towards the Bottom of the Cover Page"), cover);
    c->addWidget(chkShowCoverDisclaimer);
    lblCoverText = new QLabel(QStringLiteral("Cover Page Text"), cover);
    c->addWidget(lblCoverText);
    memCoverDisclaimer = new QPlainTextEdit(cover);
    c->addWidget(memCoverDisclaimer, 1);
    lgTabs->addTab(cover, QStringLiteral("Cover Page Disclaimer"));

    auto* page = new QWidget(lgTabs);
    auto* p = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    icbDisclaimerPageInclusion = new QComboBox(page);
    icbDisclaimerPageInclusion->addItems({QStringLiteral("Required Report"), QStringLiteral("Optional Report"), QStringLiteral("Do Not Show")});
    form->addRow(QStringLiteral("Disclaimer Page Inclusion"), icbDisclaimerPageInclusion);
    icbDisclaimerPageLocation = new QComboBox(page);
    icbDisclaimerPageLocation->addItems({QStringLiteral("First Page (After Cover)"), QStringLiteral("Last Page")});
    form->addRow(QStringLiteral("Location"), icbDisclaimerPageLocation);
    chkUseDefaultDisclaimer = new QCheckBox(QStringLiteral("Use Default Disclaimer Page"), page);
    form->addRow(chkUseDefaultDisclaimer);
    edtDisclaimerHeader = new QLineEdit(page);
    form->addRow(QStringLiteral("Caption"), edtDisclaimerHeader);
    p->addLayout(form);
    auto* memoRow = new QHBoxLayout;
    memCustomPageDisclaimer = new QPlainTextEdit(page);
    memCustomPageDisclaimer->setTabChangesFocus(false);
    memCustomPageDisclaimer->setContextMenuPolicy(Qt::CustomContextMenu);
    memoRow->addWidget(memCustomPageDisclaimer, 1);
    btnRestoreDefaultDisclaimer = new QPushButton(QStringLiteral("Restore Default\nDisclaimer"), page);
    memoRow->addWidget(btnRestoreDefaultDisclaimer, 0, Qt::AlignTop);
    p->addLayout(memoRow, 1);
    auto* note = new QLabel(QStringLiteral("<b>Note</b> Right click over disclaimer text to insert formatting tags."), page);
    p->addWidget(note);
    lgTabs->addTab(page, QStringLiteral("Disclaimer Page"));

    auto* footers = new QWidget(lgTabs);
    auto* f = new QFormLayout(footers);
    chkCustomFooters = new QCheckBox(QStringLiteral("Customize Footers"), footers);
    f->addRow(chkCustomFooters);
    edtReportFooterLine1 = new QLineEdit(footers);
    edtReportFooterLine1->setMaxLength(75);
    edtReportFooterLine2 = new QLineEdit(footers);
    edtReportFooterLine2->setMaxLength(75);
    f->addRow(QStringLiteral("Report Footer, Line 1"), edtReportFooterLine1);
    f->addRow(QStringLiteral("Report Footer, Line 2"), edtReportFooterLine2);
    lgTabs->addTab(footers, QStringLiteral("Footers"));

    for (QCheckBox* b : {chkShowCoverDisclaimer, chkUseDefaultDisclaimer, chkCustomFooters})
        connect(b, &QCheckBox::toggled, this, &TfrmSetupReportDisclaimer::UpdateControls);
    for (QComboBox* b : {icbDisclaimerPageInclusion, icbDisclaimerPageLocation})
        connect(b, &QComboBox::currentIndexChanged, this, &TfrmSetupReportDisclaimer::UpdateControls);
    connect(btnRestoreDefaultDisclaimer, &QPushButton::clicked, this, &TfrmSetupReportDisclaimer::btnRestoreDefaultDisclaimerClick);
    connect(memCustomPageDisclaimer, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        QMenu* menu = BuildEditorMenu(aPos);
        menu->exec(memCustomPageDisclaimer->viewport()->mapToGlobal(aPos));
        menu->deleteLater();
    });
    FLoading = false;
}

void TfrmSetupReportDisclaimer::SetInitDetails(const QString& aValue)
{
    TfrmSetupBase::SetInitDetails(aValue);
    lgTabs->setCurrentIndex(aValue.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0 ? 1 : 0);
}

void TfrmSetupReportDisclaimer::LoadSettings()
{
    FLoading = true;
    chkShowCoverDisclaimer->setChecked(FReportSetup.ShowCustomCoverDisclaimer);
    memCoverDisclaimer->setPlainText(FReportSetup.CustomCoverDisclaimer);
    icbDisclaimerPageInclusion->setCurrentIndex(FReportSetup.DisclaimerPageInclusion);
    icbDisclaimerPageLocation->setCurrentIndex(FReportSetup.DisclaimerPageLocation);
    chkUseDefaultDisclaimer->setChecked(FReportSetup.UseDefaultPageDisclaimer);
    edtDisclaimerHeader->setText(FReportSetup.CustomPageDisclaimerHeader);
    memCustomPageDisclaimer->setPlainText(QString::fromUtf8(FReportSetup.CustomPageDisclaimerText).trimmed());
    chkCustomFooters->setChecked(FReportSetup.UseCustomFooterDisclaimer);
    edtReportFooterLine1->setText(FReportSetup.CustomPageFooterLine1);
    edtReportFooterLine2->setText(FReportSetup.CustomPageFooterLine2);
    FLoading = false;
    UpdateControls();
}

void TfrmSetupReportDisclaimer::SaveSettings()
{
    FReportSetup.ShowCustomCoverDisclaimer = chkShowCoverDisclaimer->isChecked();
    FReportSetup.CustomCoverDisclaimer = memCoverDisclaimer->toPlainText();
    FReportSetup.DisclaimerPageInclusion = TDisclaimerPageOption(std::max(0, icbDisclaimerPageInclusion->currentIndex()));
    FReportSetup.DisclaimerPageLocation = TDisclaimerPageLocation(std::max(0, icbDisclaimerPageLocation->currentIndex()));
    FReportSetup.UseDefaultPageDisclaimer = chkUseDefaultDisclaimer->isChecked();
    FReportSetup.CustomPageDisclaimerHeader = edtDisclaimerHeader->text();
    FReportSetup.CustomPageDisclaimerText = memCustomPageDisclaimer->toPlainText().toUtf8();
    FReportSetup.UseCustomFooterDisclaimer = chkCustomFooters->isChecked();
    FReportSetup.CustomPageFooterLine1 = edtReportFooterLine1->text();
    FReportSetup.CustomPageFooterLine2 = edtReportFooterLine2->text();
}

void TfrmSetupReportDisclaimer::UpdateControls()
{
    if (FLoading)
        return;
    const bool cover = chkShowCoverDisclaimer->isChecked();
    lblCoverText->setEnabled(cover);
    memCoverDisclaimer->setEnabled(cover);
    const bool shown = icbDisclaimerPageInclusion->currentIndex() != dpoDoNotShow;
    icbDisclaimerPageLocation->setEnabled(shown);
    chkUseDefaultDisclaimer->setEnabled(shown);
    const bool custom = shown && !chkUseDefaultDisclaimer->isChecked();
    edtDisclaimerHeader->setEnabled(custom);
    btnRestoreDefaultDisclaimer->setEnabled(custom);
    memCustomPageDisclaimer->setEnabled(custom);
    edtReportFooterLine1->setEnabled(chkCustomFooters->isChecked());
    edtReportFooterLine2->setEnabled(chkCustomFooters->isChecked());
}

void TfrmSetupReportDisclaimer::btnRestoreDefaultDisclaimerClick()
{
    edtDisclaimerHeader->setText(QStringLiteral("Disclaimer"));
    memCustomPageDisclaimer->setPlainText(DefaultPageDisclaimerText());
}

QMenu* TfrmSetupReportDisclaimer::BuildEditorMenu(const QPoint& aPos)
{
    auto* menu = new QMenu(this);
    struct Tag
    {
        const char* Start;
        const char* End;
        const char* Wrap;
        const char* StartItem;
        const char* EndItem;
    };
    static const Tag tags[] = {
        {"<BOLD>", "</BOLD>", "&Bold", "&Bold Start", "Bo&ld End"},
        {"<FONT \"NAME=<Name>\" SIZE=<Size> COLOR=<COLOR>", "</FONT>", "&Font", "&Font Start", "F&ont End"},
        {"<UNDERLINE>", "</UNDERLINE>", "&Underline", "&Underline Start", "U&nderline End"},
        {"<ITALIC>", "</ITALIC>", "&Italic", "&Italic Start", "I&talic End"},
        {"<SUP>", "</SUP>", "&Superscript", "&Superscript Start", "Su&perscript End"},
    };
    const bool selected = memCustomPageDisclaimer->textCursor().hasSelection();
    FCursorPt = selected ? QPoint(-1, -1) : aPos;
    const bool atText = !selected && aPos.x() >= 1 && aPos.y() >= 1;
    for (const Tag& t : tags) {
        const QString start = QString::fromUtf8(t.Start), end = QString::fromUtf8(t.End);
        if (selected) {
            menu->addAction(QString::fromUtf8(t.Wrap), this, [this, start, end] { InsertTag(start, end, true); });
        } else {
            menu->addAction(QString::fromUtf8(t.StartItem), this, [this, start] { InsertTag(start, {}, false); })->setEnabled(atText);
            menu->addAction(QString::fromUtf8(t.EndItem), this, [this, end] { InsertTag(end, {}, false); })->setEnabled(atText);
        }
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Default Font"), this, &TfrmSetupReportDisclaimer::InsertDefaultFont);
    return menu;
}

void TfrmSetupReportDisclaimer::InsertTag(const QString& aStart, const QString& aEnd, bool aWrap)
{
    QTextCursor cursor = memCustomPageDisclaimer->textCursor();
    if (aWrap) {
        const int from = cursor.selectionStart(), to = cursor.selectionEnd();
        cursor.setPosition(to);
        cursor.insertText(aEnd);
        cursor.setPosition(from);
        cursor.insertText(aStart);
        memCustomPageDisclaimer->setTextCursor(cursor);
        return;
    }
    if (FCursorPt.x() >= 0)
        cursor = memCustomPageDisclaimer->cursorForPosition(FCursorPt);
    cursor.insertText(aStart);
    memCustomPageDisclaimer->setTextCursor(cursor);
}

void TfrmSetupReportDisclaimer::InsertDefaultFont()
{
    QTextCursor cursor(memCustomPageDisclaimer->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(QStringLiteral("<DefaultFont \"NAME=<Name>\" SIZE=<Size> COLOR=<COLOR>>"));
}

// ---- Branding ----

TfrmSetupReportBranding::TfrmSetupReportBranding(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FReportSetup(Config().Get<TReportsSetup>(QStringLiteral("Reports")))
{
    auto* layout = new QVBoxLayout(this);
    chkShowCustomHeaderImg = new QCheckBox(QStringLiteral("Show Custom Image on Bottom of Report"), this);
    chKShowCusotmImageOnCover = new QCheckBox(QStringLiteral("Show Custom Image on Cover Page"), this);
    layout->addWidget(chkShowCustomHeaderImg);
    layout->addWidget(chKShowCusotmImageOnCover);
    lgBranding = new QGroupBox(this);
    auto* b = new QGridLayout(lgBranding);
    imgHeader = new QLabel(lgBranding);
    imgHeader->setFixedSize(240, 60);  // 2 by 0.5 inches
    imgHeader->setFrameShape(QFrame::Box);
    imgHeader->setAlignment(Qt::AlignCenter);
    b->addWidget(imgHeader, 0, 0, 2, 1);
    btnHeaderImg = new QPushButton(QStringLiteral("Select Image..."), lgBranding);
    b->addWidget(btnHeaderImg, 0, 1);
    icbHeaderLocation = new QComboBox(lgBranding);
    icbHeaderLocation->addItems({QStringLiteral("Top-Right"), QStringLiteral("Top-Left")});
    auto* loc = new QFormLayout;
    loc->addRow(QStringLiteral("Image Location"), icbHeaderLocation);
    b->addLayout(loc, 1, 1);
    chkHeaderShowLine = new QCheckBox(QStringLiteral("Draw Line Below Image"), lgBranding);
    b->addWidget(chkHeaderShowLine, 2, 1);
    auto* note = new QLabel(QStringLiteral("Image will be 0.5 inches high and 2 inches wide. It will be stretched to fit the area, "
                                           "but will maintain its aspect ratio. Box to the left  has the same aspect ratio.\n"
                                           "Images must be JPEGs."), lgBranding);
    note->setWordWrap(true);
    b->addWidget(note, 3, 0, 1, 2);
    layout->addWidget(lgBranding);
    chkWaterMarkImg = new QCheckBox(QStringLiteral("Show Custom Watermark Behind Report"), this);
    layout->addWidget(chkWaterMarkImg);
    lgWaterMark = new QGroupBox(this);
    auto* w = new QGridLayout(lgWaterMark);
    imgWaterMarkImage = new QLabel(lgWaterMark);
    imgWaterMarkImage->setFixedSize(170, 220);
    imgWaterMarkImage->setFrameShape(QFrame::Box);
    imgWaterMarkImage->setAlignment(Qt::AlignCenter);
    w->addWidget(imgWaterMarkImage, 0, 0, 2, 1);
    btnWaterMark = new QPushButton(QStringLiteral("Select Image..."), lgWaterMark);
    w->addWidget(btnWaterMark, 0, 1, Qt::AlignTop);
    auto* wnote = new QLabel(QStringLiteral("No image processing happens within ZARQ. Image will appear with the same colors as shown."), lgWaterMark);
    wnote->setWordWrap(true);
    w->addWidget(wnote, 1, 1);
    layout->addWidget(lgWaterMark);
    layout->addStretch();
    for (QCheckBox* c : {chkShowCustomHeaderImg, chKShowCusotmImageOnCover, chkWaterMarkImg})
        connect(c, &QCheckBox::toggled, this, &TfrmSetupReportBranding::UpdateControls);
    auto pick = [this](bool aWaterMark) {
        const QString file = OnAskPictureFile
            ? OnAskPictureFile()
            : QFileDialog::getOpenFileName(this, QStringLiteral("Select Image"), {},
                                           QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
        if (!file.isEmpty())
            LoadPicture(file, aWaterMark);
    };
    connect(btnHeaderImg, &QPushButton::clicked, this, [pick] { pick(false); });
    connect(btnWaterMark, &QPushButton::clicked, this, [pick] { pick(true); });
}

void TfrmSetupReportBranding::ShowPicture(QLabel* aBox, const QByteArray& aJpeg)
{
    QImage image;
    if (aJpeg.isEmpty() || !image.loadFromData(aJpeg)) {
        aBox->setPixmap({});
        aBox->setText(QStringLiteral("(no image)"));
        return;
    }
    aBox->setPixmap(QPixmap::fromImage(image.scaled(aBox->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmSetupReportBranding::LoadSettings()
{
    chkShowCustomHeaderImg->setChecked(FReportSetup.HeaderImageVisible);
    chKShowCusotmImageOnCover->setChecked(FReportSetup.ShowCustomCoverImage);
    const bool branding = FReportSetup.HeaderImageVisible || FReportSetup.ShowCustomCoverImage;
    FHeaderJpeg = branding ? FReportSetup.HeaderImage : QByteArray();
    ShowPicture(imgHeader, FHeaderJpeg);
    icbHeaderLocation->setCurrentIndex(FReportSetup.HeaderImageLocation);
    chkHeaderShowLine->setChecked(FReportSetup.HeaderImageLineBelow);
    chkWaterMarkImg->setChecked(FReportSetup.WaterMarkVisible());
    FWaterMarkJpeg = chkWaterMarkImg->isChecked() ? FReportSetup.WaterMarkImage : QByteArray();
    ShowPicture(imgWaterMarkImage, FWaterMarkJpeg);
    UpdateControls();
}

void TfrmSetupReportBranding::SaveSettings()
{
    // An empty picture counts as a JPEG picture: the flags may be on without one.
    FReportSetup.HeaderImageVisible = chkShowCustomHeaderImg->isChecked();
    FReportSetup.ShowCustomCoverImage = chKShowCusotmImageOnCover->isChecked();
    if (chkShowCustomHeaderImg->isChecked() || chKShowCusotmImageOnCover->isChecked())
        FReportSetup.HeaderImage = FHeaderJpeg;
    FReportSetup.HeaderImageLocation = TReportImageLocation(std::max(0, icbHeaderLocation->currentIndex()));
    FReportSetup.HeaderImageLineBelow = chkHeaderShowLine->isChecked();
    FReportSetup.SetWaterMarkVisible(chkWaterMarkImg->isChecked());
    if (chkWaterMarkImg->isChecked())
        FReportSetup.WaterMarkImage = FWaterMarkJpeg;
}

void TfrmSetupReportBranding::UpdateControls()
{
    lgBranding->setEnabled(chkShowCustomHeaderImg->isChecked() || chKShowCusotmImageOnCover->isChecked());
    lgWaterMark->setEnabled(chkWaterMarkImg->isChecked());
}

bool TfrmSetupReportBranding::LoadPicture(const QString& aFileName, bool aWaterMark)
{
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 32 * 1024 * 1024)
        return false;
    const QByteArray bytes = f.readAll();
    if (!AppearanceIsJpeg(bytes))
        return false;
    (aWaterMark ? FWaterMarkJpeg : FHeaderJpeg) = bytes;
    ShowPicture(aWaterMark ? imgWaterMarkImage : imgHeader, bytes);
    return true;
}

// ---- Custom colour theme ----

TfrmSetupCustomThemeColor::TfrmSetupCustomThemeColor(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FReportDefs(Config().Get<TReportsSetup>(QStringLiteral("Reports")).ReportDefs)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    chkCustomReportDefActive = new QCheckBox(QStringLiteral("Custom Report Definition Active"), this);
    top->addWidget(chkCustomReportDefActive);
    top->addStretch();
    btnAssignFromTheme = new QToolButton(this);
    btnAssignFromTheme->setText(QStringLiteral("&Assign from Theme"));
    btnAssignFromTheme->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnAssignFromTheme);
    const std::pair<TReportDefType, const char*> themes[] = {
        {rdtGreen, "Green (Default)"}, {rdtOrange, "Orange"}, {rdtBlue, "Blue"}, {rdbDeepBlue, "Deep Blue"}};
    for (const auto& [type, caption] : themes) {
        const TReportDefType t = type;
        menu->addAction(QString::fromUtf8(caption), this, [this, t] { AssignFromTheme(t); });
    }
    btnAssignFromTheme->setMenu(menu);
    top->addWidget(btnAssignFromTheme);
    layout->addLayout(top);
    lgAll = new QGroupBox(this);
    auto* grid = new QGridLayout(lgAll);
    int row = 0;
    for (size_t i = 0; i < AppearanceColorFields.size(); ++i) {
        if (i == 13)
            grid->addWidget(new QLabel(QStringLiteral("<b>Grid Colors</b>"), lgAll), row++, 0, 1, 2);
        auto* edit = new TReportColorButton(lgAll);
        grid->addWidget(new QLabel(QString::fromUtf8(AppearanceColorFields[i].Caption), lgAll), row, 0);
        grid->addWidget(edit, row++, 1);
        Colors << edit;
    }
    grid->addWidget(new QLabel(QStringLiteral("<b>Offsets</b>"), lgAll), row++, 0, 1, 2);
    for (const AppearanceOffsetField& f : AppearanceOffsetFields) {
        auto* spin = new QDoubleSpinBox(lgAll);
        spin->setDecimals(4);
        spin->setRange(0, 0.5);
        spin->setSingleStep(0.005);
        grid->addWidget(new QLabel(QString::fromUtf8(f.Caption), lgAll), row, 0);
        grid->addWidget(spin, row++, 1);
        Offsets << spin;
    }
    layout->addWidget(lgAll);
    layout->addStretch();
    connect(chkCustomReportDefActive, &QCheckBox::toggled, this, [this](bool aOn) {
        if (!FLoading)
            lgAll->setEnabled(aOn);
    });
}

void TfrmSetupCustomThemeColor::FillEditors(const TReportDef& aDef)
{
    for (size_t i = 0; i < AppearanceColorFields.size(); ++i)
        Colors[int(i)]->SetColorValue(aDef.*AppearanceColorFields[i].Field);
    for (size_t i = 0; i < AppearanceOffsetFields.size(); ++i)
        Offsets[int(i)]->setValue(aDef.*AppearanceOffsetFields[i].Field);
}

void TfrmSetupCustomThemeColor::LoadSettings()
{
    ++FLoading;
    chkCustomReportDefActive->setChecked(FReportDefs.CustomReportDefActive);
    FillEditors(FReportDefs.CustomReportDef);
    --FLoading;
    lgAll->setEnabled(chkCustomReportDefActive->isChecked());
}

void TfrmSetupCustomThemeColor::SaveSettings()
{
    FReportDefs.CustomReportDefActive = chkCustomReportDefActive->isChecked();
    TReportDef& def = FReportDefs.CustomReportDef;  // colour arrays stay as they are
    for (size_t i = 0; i < AppearanceColorFields.size(); ++i)
        def.*AppearanceColorFields[i].Field = Colors[int(i)]->ColorValue();
    for (size_t i = 0; i < AppearanceOffsetFields.size(); ++i)
        def.*AppearanceOffsetFields[i].Field = Offsets[int(i)]->value();
    // The print run picks up the edited scheme when it is the active one.
    FReportDefs.SetActiveReportType(FReportDefs.ActiveReportType());
}

void TfrmSetupCustomThemeColor::AssignFromTheme(TReportDefType aType)
{
    FillEditors(TReportDefs::GetReportDef(aType));
}
