#include "clients/import/wizard/SMIColumnPages.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/ImportText.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/WorkbookEncryption.h"
#include "clients/import/dmImportZARQData.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/XlsReader.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <QFormLayout>
#include <QToolButton>
#include <QListWidget>
#include <QMessageBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

// Ruler

TSMICharRuler::TSMICharRuler(QWidget* aParent) : QAbstractScrollArea(aParent)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(std::max(f.pointSizeF(), font().pointSizeF()));
    viewport()->setFont(f);
    setMinimumHeight(fontMetrics().height() * 10);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setMouseTracking(false);
}

int TSMICharRuler::CharWidth() const { return std::max(1, QFontMetrics(viewport()->font()).horizontalAdvance(QLatin1Char('M'))); }

void TSMICharRuler::SetLines(const QStringList& aLines)
{
    FLines = aLines;
    UpdateScroll();
    viewport()->update();
}

void TSMICharRuler::SetBreaks(const QList<int>& aBreaks)
{
    FBreaks = aBreaks;
    std::sort(FBreaks.begin(), FBreaks.end());
    FBreaks.erase(std::unique(FBreaks.begin(), FBreaks.end()), FBreaks.end());
    viewport()->update();
}

void TSMICharRuler::ToggleBreak(int aChars)
{
    if (aChars < 1)
        return;
    if (FBreaks.contains(aChars))
        FBreaks.removeAll(aChars);
    else
        FBreaks.append(aChars);
    SetBreaks(FBreaks);
    if (OnChanged)
        OnChanged();
}

void TSMICharRuler::UpdateScroll()
{
    int longest = 0;
    for (const QString& l : FLines)
        longest = std::max<int>(longest, l.size());
    horizontalScrollBar()->setRange(0, std::max(0, (longest + 4) * CharWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TSMICharRuler::resizeEvent(QResizeEvent* aEvent)
{
    QAbstractScrollArea::resizeEvent(aEvent);
    UpdateScroll();
}

void TSMICharRuler::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QFontMetrics fm(viewport()->font());
    const int cw = CharWidth(), lh = fm.height(), x0 = 4 - horizontalScrollBar()->value();
    const QPalette& pal = palette();
    p.fillRect(viewport()->rect(), pal.base());
    p.fillRect(QRect(0, 0, viewport()->width(), lh * 2), pal.window());
    p.setPen(pal.windowText().color());
    int longest = 0;
    for (const QString& l : FLines)
        longest = std::max<int>(longest, l.size());
    // Tick marks every character, numbers every ten.
    for (int i = 0; i <= longest + 2; ++i) {
        const int x = x0 + i * cw;
        const int h = i % 10 == 0 ? lh / 2 : (i % 5 == 0 ? lh / 3 : lh / 5);
        p.drawLine(x, lh * 2 - 1, x, lh * 2 - 1 - h);
        if (i % 10 == 0 && i > 0)
            p.drawText(QRect(x - cw * 2, 0, cw * 4, lh), Qt::AlignCenter, QString::number(i));
    }
    p.setPen(pal.text().color());
    for (int r = 0; r < FLines.size(); ++r)
        for (int c = 0; c < FLines[r].size(); ++c)
            p.drawText(QRect(x0 + c * cw, lh * 2 + r * lh + 2, cw, lh), Qt::AlignCenter, FLines[r].mid(c, 1));
    // Each break: an arrow on the ruler and a line down through the lines,
    // dotted while it is dragged.
    for (int b : FBreaks) {
        const int x = x0 + b * cw;
        const int tip = lh * 2 - 1;
        p.setPen(Qt::NoPen);
        p.setBrush(pal.windowText());
        const QPoint arrow[] = {{x, tip}, {x - 4, tip - 6}, {x + 4, tip - 6}};
        p.drawPolygon(arrow, 3);
        p.setPen(QPen(QColor(0, 0, 255), 1, b == FHeld ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(x, tip, x, viewport()->height());
    }
}

int TSMICharRuler::ColumnAt(int aX) const
{
    const int x = aX - 4 + horizontalScrollBar()->value();
    return static_cast<int>(std::lround(double(x) / CharWidth()));
}

void TSMICharRuler::mousePressEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton)
        return;
    const int col = ColumnAt(aEvent->position().toPoint().x());
    if (FBreaks.contains(col)) {
        FHeld = col;
        viewport()->update();
        return;
    }
    // No break before the first character.
    FHeld = -1;
    if (col > 0)
        ToggleBreak(col);
}

void TSMICharRuler::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    const int col = ColumnAt(aEvent->position().toPoint().x());
    FHeld = -1;
    if (FBreaks.contains(col))
        ToggleBreak(col);
}

void TSMICharRuler::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (FHeld < 0 || !(aEvent->buttons() & Qt::LeftButton))
        return;
    const int col = ColumnAt(aEvent->position().toPoint().x());
    if (col <= 0 || col == FHeld || FBreaks.contains(col))
        return;
    FBreaks.removeAll(FHeld);
    FBreaks.append(col);
    FHeld = col;
    SetBreaks(FBreaks);
    if (OnChanged)
        OnChanged();
}

void TSMICharRuler::mouseReleaseEvent(QMouseEvent*)
{
    FHeld = -1;
    viewport()->update();
}

// Column settings

TframeSMIPageColumnSettings::TframeSMIPageColumnSettings(QWidget* aOwner, TSMImportSettings& aSettings,
                                                         TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FRuler(new TSMICharRuler(this)), FHints(new QWidget(this))
{
    FRuler->setObjectName(QStringLiteral("pbBreaks"));
    FLayout->addWidget(FRuler, 1);
    // The hints, folded until asked for.
    auto* toggle = new QToolButton(this);
    toggle->setObjectName(QStringLiteral("btnHints"));
    toggle->setText(QStringLiteral("Hints"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    FLayout->addWidget(toggle);
    auto* hints = new QFormLayout(FHints);
    const char* const lines[] = {"Lines with arrows signify breaks.", "To create a break line, click at the desired position.",
                                 "To delete a break line, double click on line.", "To move a break line, click on it and drag it."};
    for (int i = 0; i < 4; ++i)
        hints->addRow(QStringLiteral("%1)").arg(i + 1), new QLabel(QLatin1String(lines[i]), FHints));
    FHints->setVisible(false);
    FLayout->addWidget(FHints);
    connect(toggle, &QToolButton::toggled, this, [this, toggle](bool aOn) {
        toggle->setArrowType(aOn ? Qt::DownArrow : Qt::RightArrow);
        FHints->setVisible(aOn);
    });
    FRuler->OnChanged = [this] { DoDataChanged(); };
}

bool TframeSMIPageColumnSettings::PageVisible() const
{
    return FSettings.FileType == teText && FSettings.TextFileSettings().FixedWidth;
}

// One break makes two columns: enough for a fixed-width file.
bool TframeSMIPageColumnSettings::PageOkay() const { return !FRuler->Breaks().isEmpty(); }

void TframeSMIPageColumnSettings::FocusPage() { FRuler->SetLines(ReadTextFileSample(40)); }

void TframeSMIPageColumnSettings::LoadFromINIFile(const TMemIniFile& aIF)
{
    const QString s = QStringLiteral("Column Settings");
    QList<int> breaks;
    const int n = std::clamp(aIF.ReadInteger(s, QStringLiteral("Count"), 0), 0, 1000);
    for (int i = 0; i < n; ++i) {
        const int b = aIF.ReadInteger(s, QStringLiteral("Item%1").arg(i), -1);
        if (b > 0 && b < 100000)
            breaks << b;
    }
    FRuler->SetBreaks(breaks);
}

void TframeSMIPageColumnSettings::SaveToINIFile(TMemIniFile& aIF) const
{
    const QString s = QStringLiteral("Column Settings");
    aIF.EraseSection(s);
    aIF.WriteInteger(s, QStringLiteral("Count"), FRuler->Breaks().size());
    for (int i = 0; i < FRuler->Breaks().size(); ++i)
        aIF.WriteInteger(s, QStringLiteral("Item%1").arg(i), FRuler->Breaks()[i]);
}

void TframeSMIPageColumnSettings::SaveSettings()
{
    TIntegerList& b = FSettings.TextFileSettings().ColumnBreaks();
    b.Clear();
    for (int x : FRuler->Breaks())
        b.Add(x);
}

// Field associations

namespace {
const QString KAssn = QStringLiteral("Column Associations");
// Sample rows shown under the associations.
constexpr int KSampleRows = 20;
}

TframeSMIPageFieldAssn::TframeSMIPageFieldAssn(QWidget* aOwner, TSMImportSettings& aSettings,
                                               TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FGrid(new QTableWidget(this)), FWarning(new QLabel(this)),
      FError(new QLabel(this)), FUnused(new QListWidget(this))
{
    FGrid->setObjectName(QStringLiteral("grdFieldAssn"));
    FWarning->setWordWrap(true);
    FWarning->setVisible(false);
    FLayout->addWidget(FWarning);
    FGrid->horizontalHeader()->setVisible(false);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->horizontalHeader()->setDefaultSectionSize(100);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* unusedBox = new QWidget(split);
    auto* ul = new QVBoxLayout(unusedBox);
    ul->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Unused Fields"), unusedBox);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    ul->addWidget(caption);
    FUnused->setObjectName(QStringLiteral("lbxRemainingFields"));
    FUnused->setSelectionMode(QAbstractItemView::NoSelection);
    ul->addWidget(FUnused, 1);
    split->addWidget(unusedBox);
    split->addWidget(FGrid);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 600});
    FLayout->addWidget(split, 1);
    FError->setObjectName(QStringLiteral("lliFieldAssnError"));
    FError->setText(QStringLiteral("DB Fields \"FirstName\" and \"LastName\" must be associated with a column."));
    FError->setFont(bold);
    FError->setStyleSheet(QStringLiteral("color: red;"));
    FLayout->addWidget(FError);
    ShowImportError = [this](const QString& aText) { QMessageBox::critical(this, QStringLiteral("Import Error"), aText); };
}

QComboBox* TframeSMIPageFieldAssn::FieldCombo(int aColumn) const
{
    return qobject_cast<QComboBox*>(FGrid->cellWidget(1, aColumn + 1));
}

QList<QPair<QString, QString>> TframeSMIPageFieldAssn::Chosen() const
{
    QList<QPair<QString, QString>> list;
    for (int c = 1; c < FGrid->columnCount(); ++c)
        if (QComboBox* box = FieldCombo(c - 1); box && !box->currentData().toString().isEmpty())
            list.append({FGrid->item(0, c)->data(Qt::UserRole).toString(), box->currentData().toString()});
    return list;
}

QStringList TframeSMIPageFieldAssn::Taken(const QList<QPair<QString, QString>>& aChosen, const QString& aExceptSource) const
{
    // A retirement date and age exclude each other, as do the dollar and
    // percent of a contribution unless both may be imported.
    QList<QPair<QString, QString>> pairs = {{"RetireDate", "RetireAge"}};
    if (!FSettings.AllowDollarAndPercentContrib)
        pairs += {{"QualifiedPlan_1_Dollar", "QualifiedPlan_1_Percent"},
                  {"QualifiedPlan_2_Dollar", "QualifiedPlan_2_Percent"},
                  {"QualifiedPlan_1_RothDollar", "QualifiedPlan_1_RothPercent"}};
    QStringList taken;
    for (const auto& [source, field] : aChosen) {
        if (source.compare(aExceptSource, Qt::CaseInsensitive) == 0)
            continue;
        taken << field;
        for (const auto& [a, b] : pairs) {
            if (field.compare(a, Qt::CaseInsensitive) == 0)
                taken << b;
            if (field.compare(b, Qt::CaseInsensitive) == 0)
                taken << a;
        }
    }
    return taken;
}

QStringList TframeSMIPageFieldAssn::Offered(const QStringList& aTaken) const
{
    QStringList list;
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    for (int i = 0; i < rec.FieldCount(); ++i) {
        const TImportFieldDef& d = rec.Field(i);
        if (d.Visible && Fields().IsFieldAvailable(d.Name) && !aTaken.contains(d.Name, Qt::CaseInsensitive))
            list << d.Name;
    }
    return list;
}

bool TframeSMIPageFieldAssn::PageOkay() const
{
    const QList<QPair<QString, QString>> chosen = FGrid->columnCount() > 1 ? Chosen() : FAssociations;
    const QStringList taken = Taken(chosen, QString());
    const bool ok = !FReadFailed && taken.contains(QStringLiteral("FirstName"), Qt::CaseInsensitive) &&
                    taken.contains(QStringLiteral("LastName"), Qt::CaseInsensitive);
    FError->setVisible(!ok);
    return ok;
}

void TframeSMIPageFieldAssn::UpdateUnusedFieldList()
{
    QStringList unused = Offered(Taken(Chosen(), QString()));
    unused.sort(Qt::CaseInsensitive);
    const QString text = unused.join(QLatin1Char('\n'));
    if (text == FLastUnusedFieldList && FUnused->count() > 0)
        return;
    FLastUnusedFieldList = text;
    FUnused->clear();
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    for (int tag = 1; tag <= 3; ++tag) {
        QStringList names;
        for (const QString& f : unused)
            if (const TImportFieldDef* d = rec.FindField(f); d && d->Tag == tag)
                names << f;
        if (names.isEmpty())
            continue;
        auto* head = new QListWidgetItem(SMIConsts::FieldClassTexts().value(tag - 1), FUnused);
        QFont bold = FUnused->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setSizeHint(QSize(0, FUnused->fontMetrics().height() + 5));
        for (const QString& n : names)
            new QListWidgetItem(n, FUnused);
    }
}

void TframeSMIPageFieldAssn::FocusPage()
{
    Rebuild();
    UpdateUnusedFieldList();
    PageOkay();
}

void TframeSMIPageFieldAssn::Rebuild()
{
    if (FGrid->columnCount() > 1)
        FAssociations = Chosen();
    // The source columns: stable names ("Field N", or a sheet's caption), captions as labels.
    QStringList names, captions;
    QList<QStringList> samples;
    QString error;
    const TSMIImportDataConfig& dc = FSettings.DataConfig();
    try {
        if (FSettings.FileType == teXLS) {
            // A workbook locked with a password is told apart before a reader mistakes it for a damaged one.
            CheckWorkbookNotEncrypted(FSettings.FileName);
            QStringList sheets;
            bool date1904 = false;
            const TXlsxSheet sheet = ReadWorkbookSheet(FSettings.FileName, 0, TXlsxLimits(), date1904, &sheets);
            // Told once per file.
            FWarning->setVisible(false);
            if (sheets.size() > 1 && FSettings.FileName != FLastFileName) {
                FLastFileName = FSettings.FileName;
                FWarning->setText(QStringLiteral("Spreadsheet contains more than one sheet, only the first sheet will be imported."));
                FWarning->setVisible(true);
            }
            const int nameRow = std::max(1, dc.FieldNameRow);
            const int dataRow = std::max(1, dc.FirstDataRow) - 1;
            if (nameRow - 1 < sheet.Rows.size())
                for (const auto& cell : sheet.Rows[nameRow - 1])
                    names << cell.Text.trimmed();
            captions = names;
            for (int r = dataRow; r < sheet.Rows.size() && samples.size() < KSampleRows; ++r) {
                QStringList row;
                for (const auto& cell : sheet.Rows[r])
                    row << cell.Text;
                samples << row;
            }
        } else {
            const QStringList lines = ReadTextFileSample(std::max(dc.FirstDataRow, dc.FieldNameRow) + KSampleRows, &error);
            const TSMITextFileSettings& ts = FSettings.TextFileSettings();
            QList<QStringList> rows;
            if (ts.FixedWidth) {
                QList<int> b;
                for (int i = 0; i < ts.ColumnBreaks().Count(); ++i)
                    b << ts.ColumnBreaks()[i];
                std::sort(b.begin(), b.end());
                for (const QString& l : lines) {
                    QStringList cells;
                    int from = 0;
                    for (int x : b) {
                        cells << l.mid(from, x - from).trimmed();
                        from = x;
                    }
                    cells << l.mid(from).trimmed();
                    rows << cells;
                }
            } else {
                TDelimitedTextOptions o;
                o.FieldDelimiter = ts.FieldDelimiter;
                o.RecordSeparator = ts.RecordSeparator();
                o.TextQualifier = ts.TextQualifier();
                o.TrimSpaces = ts.TrimSpaces;
                rows = ReadDelimitedText(lines.join(ts.RecordSeparator()), o, TImportLimits{});
            }
            int cols = 0;
            for (const QStringList& r : rows)
                cols = std::max<int>(cols, r.size());
            for (int i = 0; i < cols; ++i)
                names << QStringLiteral("Field %1").arg(i + 1);
            if (dc.FieldNameRow > 0 && dc.FieldNameRow <= rows.size())
                captions = rows[dc.FieldNameRow - 1];
            const int dataRow = std::max(1, dc.FirstDataRow) - 1;
            for (int r = dataRow; r < rows.size() && samples.size() < KSampleRows; ++r)
                samples << rows[r];
        }
    } catch (const EWorkbookEncrypted& e) {
        error = QStringLiteral("Excel file may be encrypted with a password and cannot be opened.  Please remove "
                               "encryption before proceeding. (Exception Class Message: ") +
                e.Message() + QStringLiteral("; Message: ") + e.Message() + QLatin1Char(')');
    } catch (const Exception& e) {
        error = FSettings.FileType == teXLS ? QStringLiteral("Unable to open Excel file: ") + e.Message() : e.Message();
    }
    FReadFailed = FSettings.FileType == teXLS && !error.isEmpty();
    if (FReadFailed) {
        // Nothing of the workbook to show: the associations wait, untouched,
        // for a file that opens.
        ++FLoading;
        FGrid->clear();
        FGrid->setRowCount(2);
        FGrid->setColumnCount(1);
        --FLoading;
        if (ShowImportError)
            ShowImportError(error);
        return;
    }
    // Associations belong to the file they were made for; stored ones to the stored file.
    if (!FAssociationsFile.isEmpty() && FAssociationsFile != FSettings.FileName)
        FAssociations.clear();
    FAssociationsFile = FSettings.FileName;
    if (!error.isEmpty()) {
        FWarning->setText(error);
        FWarning->setVisible(true);
    }
    ++FLoading;
    FGrid->clear();
    FGrid->setRowCount(2 + samples.size());
    FGrid->setColumnCount(1 + names.size());
    const auto fixed = [](const QString& aText) {
        auto* item = new QTableWidgetItem(aText);
        item->setFlags(Qt::ItemIsEnabled);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        return item;
    };
    FGrid->setItem(0, 0, fixed(QStringLiteral("Field Name:")));
    FGrid->setItem(1, 0, fixed(QStringLiteral("DB Field: ")));
    for (int k = 0; k < samples.size(); ++k)
        FGrid->setItem(k + 2, 0, fixed(QStringLiteral("Rec #%1").arg(k + 1)));
    FGrid->resizeColumnToContents(0);
    for (int c = 0; c < names.size(); ++c) {
        const QString caption = captions.value(c).trimmed();
        auto* item = new QTableWidgetItem(caption.isEmpty() || caption == names[c]
                                              ? names[c]
                                              : QStringLiteral("%1 (%2)").arg(names[c], caption));
        item->setData(Qt::UserRole, names[c]);
        FGrid->setItem(0, c + 1, item);
        for (int k = 0; k < samples.size(); ++k)
            FGrid->setItem(k + 2, c + 1, new QTableWidgetItem(samples[k].value(c)));
        auto* combo = new QComboBox(FGrid);
        combo->setObjectName(QStringLiteral("cbField%1").arg(c));
        FGrid->setCellWidget(1, c + 1, combo);
        FGrid->setColumnWidth(c + 1, 100);
        connect(combo, &QComboBox::activated, this, [this] {
            RefillCombos();
            UpdateUnusedFieldList();
            DoDataChanged();
        });
    }
    --FLoading;
    RefillCombos();
}

void TframeSMIPageFieldAssn::RefillCombos()
{
    // Each column offers the visible, available fields no other column
    // takes, "(Unassigned)" first.
    QList<QPair<QString, QString>> chosen = FGrid->columnCount() > 1 ? Chosen() : QList<QPair<QString, QString>>();
    if (chosen.isEmpty())
        chosen = FAssociations;
    ++FLoading;
    for (int c = 1; c < FGrid->columnCount(); ++c) {
        QComboBox* combo = FieldCombo(c - 1);
        const QString source = FGrid->item(0, c)->data(Qt::UserRole).toString();
        QString mine;
        for (const auto& [s, f] : chosen)
            if (s.compare(source, Qt::CaseInsensitive) == 0)
                mine = f;
        QStringList offered = Offered(Taken(chosen, source));
        offered.sort(Qt::CaseInsensitive);
        combo->clear();
        combo->addItem(QStringLiteral("(Unassigned)"), QString());
        for (const QString& f : offered)
            combo->addItem(f, f);
        combo->setCurrentIndex(std::max(0, combo->findData(mine, Qt::UserRole, Qt::MatchFixedString)));
    }
    --FLoading;
}

bool TframeSMIPageFieldAssn::Associate(const QString& aSource, const QString& aField)
{
    for (int c = 1; c < FGrid->columnCount(); ++c)
        if (FGrid->item(0, c)->data(Qt::UserRole).toString().compare(aSource, Qt::CaseInsensitive) == 0) {
            const int i = FieldCombo(c - 1)->findData(aField);
            if (i < 0)
                return false;
            FieldCombo(c - 1)->setCurrentIndex(i);
            RefillCombos();
            UpdateUnusedFieldList();
            DoDataChanged();
            return true;
        }
    return false;
}

void TframeSMIPageFieldAssn::LoadFromINIFile(const TMemIniFile& aIF)
{
    FAssociations.clear();
    FAssociationsFile.clear();
    FReadFailed = false;
    const int n = std::clamp(aIF.ReadInteger(KAssn, QStringLiteral("Count"), 0), 0, 1000);
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    for (int i = 0; i < n; ++i) {
        const QString source = aIF.ReadString(KAssn, QStringLiteral("FieldName%1").arg(i), QString()).left(200);
        const QString field = aIF.ReadString(KAssn, QStringLiteral("ZARQField%1").arg(i), QString());
        // Only fields the import record has: outside text names nothing else.
        if (!source.isEmpty() && rec.FindField(field))
            FAssociations.append({source, rec.FindField(field)->Name});
    }
    FGrid->setRowCount(0);
    FGrid->setColumnCount(0);
    if (isVisible())
        Rebuild();
}

void TframeSMIPageFieldAssn::SaveToINIFile(TMemIniFile& aIF) const
{
    const QList<QPair<QString, QString>> list = FGrid->columnCount() > 1 ? Chosen() : FAssociations;
    aIF.EraseSection(KAssn);
    aIF.WriteInteger(KAssn, QStringLiteral("Count"), list.size());
    for (int i = 0; i < list.size(); ++i) {
        aIF.WriteString(KAssn, QStringLiteral("FieldName%1").arg(i), list[i].first);
        aIF.WriteString(KAssn, QStringLiteral("ZARQField%1").arg(i), list[i].second);
    }
}

void TframeSMIPageFieldAssn::SaveSettings()
{
    FSettings.FieldConfigs().Clear();
    for (const auto& [source, field] : FGrid->columnCount() > 1 ? Chosen() : FAssociations)
        FSettings.FieldConfigs().Add(source, field);
}
