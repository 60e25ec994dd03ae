#include "clients/import/wizard/SMIColumnPages.h"

#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/ImportText.h"
#include "clients/import/SMImportClass.h"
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
    setToolTip(QStringLiteral("Click between two characters to set or clear a column break."));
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
    p.setPen(QPen(pal.highlight().color(), 2));
    for (int b : FBreaks) {
        const int x = x0 + b * cw;
        p.drawLine(x, lh, x, viewport()->height());
    }
}

void TSMICharRuler::mousePressEvent(QMouseEvent* aEvent)
{
    const int x = aEvent->position().toPoint().x() - 4 + horizontalScrollBar()->value();
    ToggleBreak(static_cast<int>(std::lround(double(x) / CharWidth())));
}

// Column settings

TframeSMIPageColumnSettings::TframeSMIPageColumnSettings(QWidget* aOwner, TSMImportSettings& aSettings,
                                                         TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FRuler(new TSMICharRuler(this))
{
    auto* help = new QLabel(QStringLiteral("Click on the ruler between two characters to set a column break; click "
                                           "on a break to remove it."),
                            this);
    help->setWordWrap(true);
    FLayout->addWidget(help);
    FLayout->addWidget(FRuler, 1);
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
}

TframeSMIPageFieldAssn::TframeSMIPageFieldAssn(QWidget* aOwner, TSMImportSettings& aSettings,
                                               TdmImportZARQData& aImportData)
    : TframeSMIBasePage(aOwner, aSettings, aImportData), FGrid(new QTableWidget(this)), FWarning(new QLabel(this))
{
    FGrid->setObjectName(QStringLiteral("grdFieldAssn"));
    FWarning->setWordWrap(true);
    FWarning->setVisible(false);
    FLayout->addWidget(FWarning);
    FGrid->setColumnCount(3);
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Sample Data"), QStringLiteral("ZARQ Field")});
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLayout->addWidget(FGrid, 1);
    auto* note = new QLabel(QStringLiteral("First Name and Last Name must be associated before going on."), this);
    FLayout->addWidget(note);
}

QComboBox* TframeSMIPageFieldAssn::FieldCombo(int aRow) const { return qobject_cast<QComboBox*>(FGrid->cellWidget(aRow, 2)); }

QList<QPair<QString, QString>> TframeSMIPageFieldAssn::Chosen() const
{
    QList<QPair<QString, QString>> list;
    for (int r = 0; r < FGrid->rowCount(); ++r)
        if (QComboBox* c = FieldCombo(r); c && !c->currentData().toString().isEmpty())
            list.append({FGrid->item(r, 0)->data(Qt::UserRole).toString(), c->currentData().toString()});
    return list;
}

bool TframeSMIPageFieldAssn::PageOkay() const
{
    bool first = false, last = false;
    for (const auto& [source, field] : Chosen()) {
        first = first || field == QLatin1String("FirstName");
        last = last || field == QLatin1String("LastName");
    }
    return first && last;
}

void TframeSMIPageFieldAssn::FocusPage() { Rebuild(); }

void TframeSMIPageFieldAssn::Rebuild()
{
    if (FGrid->rowCount() > 0)
        FAssociations = Chosen();
    // The source columns: stable names ("Field N", or a sheet's caption), captions as labels.
    QStringList names, captions, samples;
    QString error;
    const TSMIImportDataConfig& dc = FSettings.DataConfig();
    try {
        if (FSettings.FileType == teXLS) {
            QStringList sheets;
            bool date1904 = false;
            const TXlsxSheet sheet = ReadWorkbookSheet(FSettings.FileName, 0, TXlsxLimits(), date1904, &sheets);
            if (sheets.size() > 1 && !FWarned) {
                FWarned = true;
                FWarning->setText(QStringLiteral("The workbook has %1 sheets; only the first sheet (\"%2\") is imported.")
                                      .arg(sheets.size())
                                      .arg(sheets.value(0)));
                FWarning->setVisible(true);
            } else if (FWarned)
                FWarning->setVisible(false);
            const int nameRow = std::max(1, dc.FieldNameRow);
            const int dataRow = std::max(1, dc.FirstDataRow) - 1;
            if (nameRow - 1 < sheet.Rows.size())
                for (const auto& cell : sheet.Rows[nameRow - 1])
                    names << cell.Text.trimmed();
            captions = names;
            if (dataRow < sheet.Rows.size())
                for (const auto& cell : sheet.Rows[dataRow])
                    samples << cell.Text;
        } else {
            const QStringList lines = ReadTextFileSample(std::max(dc.FirstDataRow, dc.FieldNameRow) + 1, &error);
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
            if (dataRow < rows.size())
                samples = rows[dataRow];
        }
    } catch (const Exception& e) {
        error = e.Message();
    }
    if (!error.isEmpty()) {
        FWarning->setText(error);
        FWarning->setVisible(true);
    }
    ++FLoading;
    FGrid->setRowCount(names.size());
    for (int r = 0; r < names.size(); ++r) {
        const QString caption = captions.value(r).trimmed();
        auto* item = new QTableWidgetItem(caption.isEmpty() || caption == names[r]
                                              ? names[r]
                                              : QStringLiteral("%1 (%2)").arg(names[r], caption));
        item->setData(Qt::UserRole, names[r]);
        FGrid->setItem(r, 0, item);
        FGrid->setItem(r, 1, new QTableWidgetItem(samples.value(r)));
        auto* combo = new QComboBox(FGrid);
        combo->setObjectName(QStringLiteral("cbField%1").arg(r));
        FGrid->setCellWidget(r, 2, combo);
        connect(combo, &QComboBox::activated, this, [this] {
            RefillCombos();
            DoDataChanged();
        });
    }
    --FLoading;
    RefillCombos();
}

void TframeSMIPageFieldAssn::RefillCombos()
{
    // Each row offers the visible, available fields no other row holds; a
    // linked partner of a chosen field is held too.
    QList<QPair<QString, QString>> chosen = FGrid->rowCount() > 0 ? Chosen() : QList<QPair<QString, QString>>();
    if (chosen.isEmpty())
        chosen = FAssociations;
    const TImportRecord& rec = FdmImportZARQData.ImportData();
    const auto partner = [](const QString& f) -> QString {
        static const QStringList pairs = {"RetireDate", "RetireAge"};
        const int i = pairs.indexOf(f);
        return i < 0 ? QString() : pairs[1 - i];
    };
    ++FLoading;
    for (int r = 0; r < FGrid->rowCount(); ++r) {
        QComboBox* combo = FieldCombo(r);
        const QString source = FGrid->item(r, 0)->data(Qt::UserRole).toString();
        QString mine;
        QStringList taken;
        for (const auto& [s, f] : chosen) {
            if (s.compare(source, Qt::CaseInsensitive) == 0)
                mine = f;
            else {
                taken << f;
                if (!partner(f).isEmpty())
                    taken << partner(f);
            }
        }
        combo->clear();
        combo->addItem(QString(), QString());
        for (int i = 0; i < rec.FieldCount(); ++i) {
            const TImportFieldDef& d = rec.Field(i);
            if (!d.Visible || !Fields().IsFieldAvailable(d.Name) || taken.contains(d.Name, Qt::CaseInsensitive))
                continue;
            combo->addItem(d.DisplayLabel(), d.Name);
        }
        combo->setCurrentIndex(std::max(0, combo->findData(mine)));
    }
    --FLoading;
}

bool TframeSMIPageFieldAssn::Associate(const QString& aSource, const QString& aField)
{
    for (int r = 0; r < FGrid->rowCount(); ++r)
        if (FGrid->item(r, 0)->data(Qt::UserRole).toString().compare(aSource, Qt::CaseInsensitive) == 0) {
            const int i = FieldCombo(r)->findData(aField);
            if (i < 0)
                return false;
            FieldCombo(r)->setCurrentIndex(i);
            RefillCombos();
            DoDataChanged();
            return true;
        }
    return false;
}

void TframeSMIPageFieldAssn::LoadFromINIFile(const TMemIniFile& aIF)
{
    FAssociations.clear();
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
    if (isVisible())
        Rebuild();
}

void TframeSMIPageFieldAssn::SaveToINIFile(TMemIniFile& aIF) const
{
    const QList<QPair<QString, QString>> list = FGrid->rowCount() > 0 ? Chosen() : FAssociations;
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
    for (const auto& [source, field] : FGrid->rowCount() > 0 ? Chosen() : FAssociations)
        FSettings.FieldConfigs().Add(source, field);
}
