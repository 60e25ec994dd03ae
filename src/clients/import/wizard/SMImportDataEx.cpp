#include "clients/import/wizard/SMImportDataEx.h"

#include "clients/import/SMImportClass.h"
#include "clients/import/dmImportZARQData.h"
#include "clients/import/wizard/SMIColumnPages.h"
#include "clients/import/wizard/SMIFinishPages.h"
#include "clients/import/wizard/SMIOptionPages.h"
#include "clients/import/wizard/SMISourcePages.h"
#include "foundation/types/MemIniFile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Settings texts are a few kilobytes; anything far larger is not settings.
constexpr qint64 KMaxSettingsText = 1024 * 1024;

template <class T>
TSMIPageFactory Factory()
{
    return [](QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aData) -> TframeSMIBasePage* {
        return new T(aOwner, aSettings, aData);
    };
}

} // namespace

std::vector<TSMIPageFactory> SMIPageFactories()
{
    return {Factory<TframeSMIPageWelcome>(),        Factory<TframeSMIPageFileType>(),
            Factory<TframeSMIPageFileName>(),       Factory<TframeSMIPageTextFileSettings>(),
            Factory<TframeSMIPageDataConfig>(),     Factory<TframeSMIPageEmployer>(),
            Factory<TframeSMIPageColumnSettings>(), Factory<TframeSMIPageFieldAssn>(),
            Factory<TframeSMIPageConvertData>(),    Factory<TframeSMIPageDefaults>(),
            Factory<TframeSMIPageAutoInc>(),        Factory<TframeSMIPagePreview>(),
            Factory<TframeSMIPageNameGroup>(),      Factory<TframeSMIPageImportAction>(),
            Factory<TframeSMIPageMergeConfig>(),    Factory<TframeSMIPageFinished>()};
}

TfrmSMIImportEx::TfrmSMIImportEx(TDBAccess& aDB, QWidget* aOwner)
    : TZARQBaseForm(aOwner), FSettings(std::make_unique<TSMImportSettings>()),
      FdmImport(std::make_unique<TdmImportZARQData>(aDB, FSettings.get()))
{
    setObjectName(QStringLiteral("TfrmSMIImportEx"));
    ++FLoading;
    setWindowTitle(QStringLiteral("ZARQ File Import Wizard"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFrame(this);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Base);
    auto* hl = new QVBoxLayout(header);
    FTitle = new QLabel(header);
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = FTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    FTitle->setFont(bold);
    FDescrip = new QLabel(header);
    FDescrip->setWordWrap(true);
    // The longest description takes three lines at the window's starting width.
    FDescrip->setMinimumHeight(FDescrip->fontMetrics().lineSpacing() * 3);
    FDescrip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hl->addWidget(FTitle);
    hl->addWidget(FDescrip);
    layout->addWidget(header);
    FStack = new QStackedWidget(this);
    layout->addWidget(FStack, 1);
    auto* buttons = new QHBoxLayout;
    FBack = new QPushButton(QStringLiteral("< &Back"), this);
    FNext = new QPushButton(QStringLiteral("&Next >"), this);
    FCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FBack->setObjectName(QStringLiteral("btnBack"));
    FNext->setObjectName(QStringLiteral("btnNext"));
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FHelp = new QPushButton(QStringLiteral("&Help"), this);
    FHelp->setObjectName(QStringLiteral("btnHelp"));
    FHelp->setAutoDefault(false);
    buttons->addWidget(FHelp);
    buttons->addStretch();
    buttons->addWidget(FBack);
    buttons->addWidget(FNext);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    FNext->setDefault(true);
    connect(FBack, &QPushButton::clicked, this, [this] { Back(); });
    connect(FNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(FCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(FHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { ShowHelp(); });

    // Pages in the order of their type, whatever order the factories give.
    for (const TSMIPageFactory& make : SMIPageFactories())
        FPages.push_back(make(nullptr, *FSettings, *FdmImport));
    std::stable_sort(FPages.begin(), FPages.end(),
                     [](const TframeSMIBasePage* a, const TframeSMIBasePage* b) { return a->ImportPageType() < b->ImportPageType(); });
    for (TframeSMIBasePage* page : FPages) {
        auto* scroll = new QScrollArea(FStack);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        FStack->addWidget(scroll);
        page->OnDataChanged = [this] { UpdateButtons(); };
        page->OnEditEmployerFile = [this](int aID) {
            if (OnEditEmployerFile)
                OnEditEmployerFile(aID);
        };
        page->OnLoadSettings = [this](const QString& aText) { LoadSettingsFromText(aText); };
        page->OnSaveSettingsToDB = [this](const QString& aName, bool aOverwrite) { return SaveSettingsToDB(aName, aOverwrite); };
        page->OnRequestClose = [this] { QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection); };
        page->InitializePage();
    }
    FVisible.assign(FPages.size(), true);
    resize(860, 640);
    --FLoading;
    Activate(0);
}

TfrmSMIImportEx::~TfrmSMIImportEx()
{
    // The pages hold references to the module and the settings: they go first.
    while (FStack->count() > 0) {
        QWidget* w = FStack->widget(0);
        FStack->removeWidget(w);
        delete w;
    }
}

TframeSMIBasePage* TfrmSMIImportEx::Page(TSMIImportPageType aType) const
{
    for (TframeSMIBasePage* p : FPages)
        if (p->ImportPageType() == aType)
            return p;
    return nullptr;
}

TframeSMIBasePage* TfrmSMIImportEx::ActivePage() const { return FPages[static_cast<size_t>(FActive)]; }

void TfrmSMIImportEx::Activate(int aIndex)
{
    FActive = aIndex;
    FStack->setCurrentIndex(aIndex);
    TframeSMIBasePage* page = ActivePage();
    FTitle->setText(SMIPageTitle(page->ImportPageType()));
    FDescrip->setText(SMIPageDescrip(page->ImportPageType()));
    if (FHelpBox && FHelpBox->isVisible())
        ShowHelp();
    page->FocusPage();
    UpdateButtons();
}

void TfrmSMIImportEx::ShowHelp()
{
    if (!FHelpBox) {
        FHelpBox = new QMessageBox(QMessageBox::Information, windowTitle(), QString(), QMessageBox::Close, this);
        FHelpBox->setObjectName(QStringLiteral("dlgHelp"));
        FHelpBox->setWindowModality(Qt::NonModal);
    }
    const TSMIImportPageType type = ActivePage()->ImportPageType();
    FHelpBox->setText(SMIPageTitle(type));
    FHelpBox->setInformativeText(SMIPageHelp(type));
    FHelpBox->show();
    FHelpBox->raise();
}

void TfrmSMIImportEx::UpdateButtons()
{
    if (FLoading > 0)
        return;
    bool before = false, after = false;
    for (int i = 0; i < FActive; ++i)
        before = before || FVisible[static_cast<size_t>(i)];
    for (size_t i = static_cast<size_t>(FActive) + 1; i < FPages.size(); ++i)
        after = after || FVisible[i];
    FBack->setEnabled(before);
    FNext->setEnabled(after && ActivePage()->PageOkay());
}

void TfrmSMIImportEx::UpdatePageVisibility()
{
    for (size_t i = 0; i < FPages.size(); ++i)
        FVisible[i] = FPages[i]->PageVisible();
}

void TfrmSMIImportEx::Next()
{
    if (!ActivePage()->PageOkay())
        return;
    bool allow = true;
    ActivePage()->BeforeLoadNextPage(allow);
    if (!allow)
        return;
    ActivePage()->SaveSettings();
    UpdatePageVisibility();
    for (int i = FActive + 1; i < PageCount(); ++i)
        if (FVisible[static_cast<size_t>(i)]) {
            Activate(i);
            return;
        }
}

void TfrmSMIImportEx::Back()
{
    // Visibility stays as the last Next left it.
    ActivePage()->SaveSettings();
    for (int i = FActive - 1; i >= 0; --i)
        if (FVisible[static_cast<size_t>(i)]) {
            Activate(i);
            return;
        }
}

void TfrmSMIImportEx::Cancel()
{
    const bool yes = ConfirmCancel ? ConfirmCancel()
                                   : QMessageBox::question(this, QStringLiteral("Cancel Import?"),
                                                           QStringLiteral("Are you sure you want to cancel the import wizard?"),
                                                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (yes)
        reject();
}

QString TfrmSMIImportEx::SaveSettingsToText() const
{
    TMemIniFile ini;
    for (const TframeSMIBasePage* p : FPages)
        p->SaveToINIFile(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return lines.join(QStringLiteral("\r\n"));
}

void TfrmSMIImportEx::LoadSettingsFromText(const QString& aText)
{
    // Outside text: what is not INI reads as empty sections, so every page takes its defaults.
    TMemIniFile ini;
    try {
        ini.SetStrings(aText.left(KMaxSettingsText).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
    } catch (const Exception&) {
        ini.Clear();
    }
    ++FLoading;
    for (TframeSMIBasePage* p : FPages)
        p->LoadFromINIFile(ini);
    --FLoading;
    UpdateButtons();
}

bool TfrmSMIImportEx::SaveSettingsToDB(const QString& aName, bool aOverwrite)
{
    const QString text = SaveSettingsToText();
    const int id = FdmImport->ImportSettingsID(aName);
    if (id < 0) {
        FdmImport->SaveImportSettings(aName, text);
        return true;
    }
    if (aOverwrite) {
        FdmImport->UpdateImportSettings(id, text);
        return true;
    }
    const QString msg = QStringLiteral("Unable to save settings--import settings already exist. Check the \"%1\" check "
                                       "box or change the name of the import settings.")
                            .arg(QStringLiteral("Overwrite Existing Import Settings if it Exist"));
    if (ShowSettingsExist)
        ShowSettingsExist(msg);
    else
        QMessageBox::critical(this, QStringLiteral("Import Settings Exists"), msg);
    return false;
}

void TfrmSMIImportEx::CopySettingsToClipboard() const { QApplication::clipboard()->setText(SaveSettingsToText()); }

void TfrmSMIImportEx::LoadSettingsFromClipboard() { LoadSettingsFromText(QApplication::clipboard()->text()); }

void TfrmSMIImportEx::SaveSettingsToFile(const QString& aFileName) const
{
    QFile f(aFileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFileError(QStringLiteral("Unable to write file \"%1\"").arg(aFileName));
    f.write(SaveSettingsToText().toUtf8());
}

void TfrmSMIImportEx::LoadSettingsFromFile(const QString& aFileName)
{
    QFile f(aFileName);
    if (!QFileInfo(aFileName).isFile() || !f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Unable to locate file \"%1\"").arg(aFileName));
    if (f.size() > KMaxSettingsText)
        throw EFileError(QStringLiteral("The file \"%1\" is too large to hold import settings.").arg(aFileName));
    LoadSettingsFromText(QString::fromUtf8(f.readAll()));
}

void TfrmSMIImportEx::keyPressEvent(QKeyEvent* aEvent)
{
    if (ActivePage()->EvaluateKeyPress(aEvent)) {
        aEvent->accept();
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}

void TfrmSMIImportEx::contextMenuEvent(QContextMenuEvent* aEvent)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copy Settings to &Clipboard"));
    QAction* paste = menu.addAction(QStringLiteral("Load Settings &from Clipboard"));
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    QAction* save = menu.addAction(QStringLiteral("&Save Settings to File"));
    QAction* load = menu.addAction(QStringLiteral("&Load Settings From File"));
    QAction* chosen = menu.exec(aEvent->globalPos());
    const QString filter = QStringLiteral("INI File (*.INI *.ini);;All Files (*)");
    try {
        if (chosen == copy)
            CopySettingsToClipboard();
        else if (chosen == paste)
            LoadSettingsFromClipboard();
        else if (chosen == save) {
            QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Save Settings to File"), QString(), filter);
            if (!f.isEmpty()) {
                if (QFileInfo(f).suffix().isEmpty())
                    f += QStringLiteral(".INI");
                SaveSettingsToFile(f);
            }
        } else if (chosen == load) {
            const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Load Settings From File"), QString(), filter);
            if (!f.isEmpty())
                LoadSettingsFromFile(f);
        }
    } catch (const Exception& e) {
        QMessageBox::critical(this, QStringLiteral("Import Settings"), e.Message());
    }
}
