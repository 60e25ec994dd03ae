#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QHash>

#include <cmath>

namespace ReportTemplate {

namespace {

struct TTemplateLine
{
    int Number = 0;
    QString Keyword;
    QHash<QString, QString> Attrs;
    QStringList Order;
};

[[noreturn]] void TemplateFail(int aLine, const QString& aMessage)
{
    throw EReportTemplateError(QStringLiteral("Report template, line %1: %2").arg(aLine).arg(aMessage));
}

TTemplateLine TemplateTokenize(const QString& aLine, int aNumber)
{
    TTemplateLine line;
    line.Number = aNumber;
    const qsizetype n = aLine.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && aLine.at(i).isSpace())
            ++i;
    };
    auto readWord = [&] {
        const qsizetype start = i;
        while (i < n && !aLine.at(i).isSpace() && aLine.at(i) != QLatin1Char('='))
            ++i;
        return aLine.mid(start, i - start);
    };
    skipBlanks();
    line.Keyword = readWord().toLower();
    while (true) {
        skipBlanks();
        if (i >= n || aLine.at(i) == QLatin1Char('#'))
            break;
        const QString key = readWord().toLower();
        if (key.isEmpty())
            TemplateFail(aNumber, QStringLiteral("an attribute has no name"));
        QString value = QStringLiteral("yes");
        if (i < n && aLine.at(i) == QLatin1Char('=')) {
            ++i;
            value.clear();
            if (i < n && aLine.at(i) == QLatin1Char('"')) {
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar ch = aLine.at(i++);
                    if (ch == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    if (ch == QLatin1Char('\\') && i < n) {
                        const QChar esc = aLine.at(i++);
                        value += esc == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : esc;
                    } else {
                        value += ch;
                    }
                }
                if (!closed)
                    TemplateFail(aNumber, QStringLiteral("the text of \"%1\" has no closing quote").arg(key));
            } else {
                const qsizetype start = i;
                while (i < n && !aLine.at(i).isSpace())
                    ++i;
                value = aLine.mid(start, i - start);
            }
        }
        if (line.Attrs.contains(key))
            TemplateFail(aNumber, QStringLiteral("\"%1\" is given twice").arg(key));
        line.Attrs.insert(key, value);
        line.Order.append(key);
    }
    return line;
}

class TTemplateParser
{
public:
    TTemplateParser(const QString& aText, const TNamedColor& aNamedColor) : FNamedColor(aNamedColor)
    {
        const QStringList lines = QString(aText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString trimmed = lines.at(i).trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            FLines.append(TemplateTokenize(trimmed, i + 1));
        }
    }

    TReportDefinition Parse()
    {
        if (FLines.isEmpty() || FLines.first().Keyword != QLatin1String("report"))
            TemplateFail(FLines.isEmpty() ? 1 : FLines.first().Number, QStringLiteral("a template begins with \"report\""));
        TReportDefinition def;
        const TTemplateLine& head = FLines.at(FPos++);
        ReadReportAttrs(head, def, {});
        ReadBands(def, head.Number);
        if (FPos < FLines.size())
            TemplateFail(FLines.at(FPos).Number, QStringLiteral("text after the report's \"end\""));
        return def;
    }

private:
    // ---- values

    static bool Bool(const TTemplateLine& aLine, const QString& aKey)
    {
        const QString v = aLine.Attrs.value(aKey).toLower();
        if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("1"))
            return true;
        if (v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("0"))
            return false;
        TemplateFail(aLine.Number, QStringLiteral("\"%1\" is yes or no, not \"%2\"").arg(aKey, aLine.Attrs.value(aKey)));
    }

    static double Number(const TTemplateLine& aLine, const QString& aKey, double aMin, double aMax)
    {
        bool ok = false;
        const double v = aLine.Attrs.value(aKey).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < aMin || v > aMax)
            TemplateFail(aLine.Number, QStringLiteral("\"%1\" is a number from %2 to %3, not \"%4\"")
                                           .arg(aKey).arg(aMin).arg(aMax).arg(aLine.Attrs.value(aKey)));
        return v;
    }

    QColor Color(const TTemplateLine& aLine, const QString& aKey) const
    {
        const QString v = aLine.Attrs.value(aKey);
        if (v.startsWith(QLatin1Char('@'))) {
            const QColor c = FNamedColor ? FNamedColor(v.mid(1)) : QColor();
            if (!c.isValid())
                TemplateFail(aLine.Number, QStringLiteral("no colour is named \"%1\"").arg(v.mid(1)));
            return c;
        }
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(v).hasMatch())
            TemplateFail(aLine.Number, QStringLiteral("\"%1\" is a colour \"#RRGGBB\" or \"@Name\", not \"%2\"").arg(aKey, v));
        return QColor(v);
    }

    static void CheckKnown(const TTemplateLine& aLine, const QStringList& aKnown)
    {
        for (const QString& key : aLine.Order)
            if (!aKnown.contains(key))
                TemplateFail(aLine.Number, QStringLiteral("\"%1\" does not take \"%2\"").arg(aLine.Keyword, key));
    }

    // ---- reports and bands

    void ReadReportAttrs(const TTemplateLine& aLine, TReportDefinition& aDef, const QStringList& aMore)
    {
        CheckKnown(aLine, QStringList{QStringLiteral("name"), QStringLiteral("caption"), QStringLiteral("paper"),
                                      QStringLiteral("orientation"), QStringLiteral("margins"),
                                      QStringLiteral("pipeline"), QStringLiteral("toc"), QStringLiteral("columns"),
                                      QStringLiteral("columnwidth")} + aMore);
        aDef.Name = aLine.Attrs.value(QStringLiteral("name"));
        aDef.Caption = aLine.Attrs.value(QStringLiteral("caption"));
        aDef.Pipeline = aLine.Attrs.value(QStringLiteral("pipeline"));
        if (aLine.Attrs.contains(QStringLiteral("toc")))
            aDef.InTableOfContents = Bool(aLine, QStringLiteral("toc"));
        const QString paper = aLine.Attrs.value(QStringLiteral("paper"), QStringLiteral("letter")).toLower();
        if (paper == QLatin1String("letter"))
            aDef.PaperSize = QSizeF(8.5, 11);
        else if (paper == QLatin1String("legal"))
            aDef.PaperSize = QSizeF(8.5, 14);
        else if (paper == QLatin1String("a4"))
            aDef.PaperSize = QSizeF(8.2677, 11.6929);
        else
            TemplateFail(aLine.Number, QStringLiteral("the paper is letter, legal or a4, not \"%1\"").arg(paper));
        const QString orientation = aLine.Attrs.value(QStringLiteral("orientation"), QStringLiteral("portrait")).toLower();
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            TemplateFail(aLine.Number, QStringLiteral("the orientation is portrait or landscape"));
        aDef.Landscape = orientation == QLatin1String("landscape");
        if (aLine.Attrs.contains(QStringLiteral("margins"))) {
            const QStringList parts = aLine.Attrs.value(QStringLiteral("margins")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QList<double> m;
            for (const QString& p : parts) {
                bool ok = false;
                const double v = p.toDouble(&ok);
                if (!ok || !std::isfinite(v) || v < 0 || v > 3)
                    TemplateFail(aLine.Number, QStringLiteral("margins are four lengths from 0 to 3 inches"));
                m.append(v);
            }
            if (m.size() != 4)
                TemplateFail(aLine.Number, QStringLiteral("margins are four lengths: left top right bottom"));
            aDef.Margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        // Detail bands flowing in columns, down the first, then the next.
        if (aLine.Attrs.contains(QStringLiteral("columns")))
            aDef.ColumnCount = int(Number(aLine, QStringLiteral("columns"), 1, 12));
        if (aLine.Attrs.contains(QStringLiteral("columnwidth")))
            aDef.ColumnWidth = Number(aLine, QStringLiteral("columnwidth"), 0, 30);
        if (aDef.ColumnCount > 1 && aDef.ColumnWidth * aDef.ColumnCount > aDef.PrintableWidth() + 1e-6)
            TemplateFail(aLine.Number, QStringLiteral("%1 columns of %2 inches do not fit the page")
                                           .arg(aDef.ColumnCount).arg(aDef.ColumnWidth));
        if (aDef.PrintableWidth() <= 0.5 ||
            aDef.PageSize().height() - aDef.Margins.top() - aDef.Margins.bottom() <= 0.5)
            TemplateFail(aLine.Number, QStringLiteral("the margins leave no room on the page"));
    }

    // The next line of the block opened at line aOpenedAt; null at its "end".
    const TTemplateLine* NextInBlock(int aOpenedAt)
    {
        if (FPos >= FLines.size())
            TemplateFail(aOpenedAt, QStringLiteral("the block opened here has no \"end\""));
        const TTemplateLine& line = FLines.at(FPos++);
        if (line.Keyword != QLatin1String("end"))
            return &line;
        CheckKnown(line, {});
        return nullptr;
    }

    void ReadBands(TReportDefinition& aDef, int aOpenedAt)
    {
        static const QHash<QString, TBandKind> kinds{
            {QStringLiteral("title"), TBandKind::Title},           {QStringLiteral("pageheader"), TBandKind::PageHeader},
            {QStringLiteral("columnheader"), TBandKind::ColumnHeader}, {QStringLiteral("groupheader"), TBandKind::GroupHeader},
            {QStringLiteral("detail"), TBandKind::Detail},         {QStringLiteral("groupfooter"), TBandKind::GroupFooter},
            {QStringLiteral("summary"), TBandKind::Summary},       {QStringLiteral("pagefooter"), TBandKind::PageFooter}};
        while (const TTemplateLine* next = NextInBlock(aOpenedAt)) {
            const TTemplateLine& line = *next;
            if (line.Keyword != QLatin1String("band"))
                TemplateFail(line.Number, QStringLiteral("a report holds bands, not \"%1\"").arg(line.Keyword));
            if (line.Order.isEmpty() || line.Attrs.value(line.Order.first()) != QLatin1String("yes") ||
                !kinds.contains(line.Order.first()))
                TemplateFail(line.Number, QStringLiteral("a band begins with its kind (title, pageheader, columnheader, "
                                                         "groupheader, detail, groupfooter, summary, pagefooter)"));
            TReportBand band;
            band.Kind = kinds.value(line.Order.first());
            TTemplateLine rest = line;
            rest.Attrs.remove(line.Order.first());
            rest.Order.removeFirst();
            CheckKnown(rest, {QStringLiteral("height"), QStringLiteral("visible"), QStringLiteral("keeptogether"),
                              QStringLiteral("newpagebefore"), QStringLiteral("newpageafter"), QStringLiteral("firstpage"),
                              QStringLiteral("group"), QStringLiteral("keepwithnext"), QStringLiteral("back"),
                              QStringLiteral("altback"), QStringLiteral("hook")});
            if (rest.Attrs.contains(QStringLiteral("height")))
                band.Height = Number(rest, QStringLiteral("height"), 0, 30);
            auto flag = [&](const char* aKey, bool& aOut) {
                if (rest.Attrs.contains(QLatin1String(aKey)))
                    aOut = Bool(rest, QLatin1String(aKey));
            };
            flag("visible", band.Visible);
            flag("keeptogether", band.KeepTogether);
            flag("newpagebefore", band.NewPageBefore);
            flag("newpageafter", band.NewPageAfter);
            flag("firstpage", band.PrintOnFirstPage);
            flag("keepwithnext", band.KeepWithNext);
            band.GroupField = rest.Attrs.value(QStringLiteral("group"));
            band.Hook = rest.Attrs.value(QStringLiteral("hook"));
            if (rest.Attrs.contains(QStringLiteral("back")))
                band.BackColor = Color(rest, QStringLiteral("back"));
            if (rest.Attrs.contains(QStringLiteral("altback")))
                band.AltBackColor = Color(rest, QStringLiteral("altback"));
            if ((band.Kind == TBandKind::GroupHeader || band.Kind == TBandKind::GroupFooter) && band.GroupField.isEmpty())
                TemplateFail(line.Number, QStringLiteral("a group band names its group field"));
            const bool single = band.Kind != TBandKind::GroupHeader && band.Kind != TBandKind::GroupFooter &&
                                band.Kind != TBandKind::Title && band.Kind != TBandKind::Summary;
            if (single && aDef.FindBand(band.Kind))
                TemplateFail(line.Number, QStringLiteral("the report has this band already"));
            ReadComponents(band.Components, line.Number);
            aDef.Bands.append(band);
        }
    }

    void ReadComponents(QList<TReportComponent>& aList, int aOpenedAt)
    {
        static const QHash<QString, TComponentKind> kinds{
            {QStringLiteral("label"), TComponentKind::Label},     {QStringLiteral("field"), TComponentKind::DataField},
            {QStringLiteral("memo"), TComponentKind::Memo},       {QStringLiteral("richtext"), TComponentKind::RichText},
            {QStringLiteral("image"), TComponentKind::Image},     {QStringLiteral("chart"), TComponentKind::Chart},
            {QStringLiteral("line"), TComponentKind::Line},       {QStringLiteral("shape"), TComponentKind::Shape},
            {QStringLiteral("region"), TComponentKind::Region},   {QStringLiteral("subreport"), TComponentKind::SubReport}};
        while (const TTemplateLine* next = NextInBlock(aOpenedAt)) {
            const TTemplateLine& line = *next;
            if (!kinds.contains(line.Keyword))
                TemplateFail(line.Number, QStringLiteral("\"%1\" is no report component").arg(line.Keyword));
            TReportComponent c;
            c.Kind = kinds.value(line.Keyword);
            if (c.Kind == TComponentKind::SubReport) {
                ReadSubReport(line, c);
            } else {
                ReadComponentAttrs(line, c);
                if (c.Kind == TComponentKind::Region)
                    ReadComponents(c.Children, line.Number);
            }
            aList.append(c);
        }
    }

    void ReadGeometry(const TTemplateLine& aLine, TReportComponent& c)
    {
        const double left = aLine.Attrs.contains(QStringLiteral("left")) ? Number(aLine, QStringLiteral("left"), -1, 30) : 0;
        const double top = aLine.Attrs.contains(QStringLiteral("top")) ? Number(aLine, QStringLiteral("top"), -1, 30) : 0;
        const double width = aLine.Attrs.contains(QStringLiteral("width")) ? Number(aLine, QStringLiteral("width"), 0, 30) : 0;
        const double height = aLine.Attrs.contains(QStringLiteral("height")) ? Number(aLine, QStringLiteral("height"), 0, 30) : 0;
        c.Rect = QRectF(left, top, width, height);
    }

    void ReadSubReport(const TTemplateLine& aLine, TReportComponent& c)
    {
        auto def = std::make_shared<TReportDefinition>();
        ReadReportAttrs(aLine, *def, {QStringLiteral("style"), QStringLiteral("left"), QStringLiteral("top"),
                                      QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("keeptogether"),
                                      QStringLiteral("visible")});
        ReadGeometry(aLine, c);
        c.Name = def->Name;
        const QString style = aLine.Attrs.value(QStringLiteral("style"), QStringLiteral("child")).toLower();
        if (style != QLatin1String("child") && style != QLatin1String("section"))
            TemplateFail(aLine.Number, QStringLiteral("a sub-report's style is child or section"));
        c.SubReportStyle = style == QLatin1String("section") ? TSubReportStyle::Section : TSubReportStyle::Child;
        if (aLine.Attrs.contains(QStringLiteral("keeptogether")))
            c.KeepTogether = Bool(aLine, QStringLiteral("keeptogether"));
        if (aLine.Attrs.contains(QStringLiteral("visible")))
            c.Visible = Bool(aLine, QStringLiteral("visible"));
        ReadBands(*def, aLine.Number);
        c.SubReport = def;
    }

    void ReadComponentAttrs(const TTemplateLine& aLine, TReportComponent& c)
    {
        CheckKnown(aLine, {QStringLiteral("name"),   QStringLiteral("left"),    QStringLiteral("top"),
                           QStringLiteral("width"),  QStringLiteral("height"),  QStringLiteral("text"),
                           QStringLiteral("pipeline"), QStringLiteral("field"), QStringLiteral("format"),
                           QStringLiteral("font"),   QStringLiteral("size"),    QStringLiteral("bold"),
                           QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("color"),
                           QStringLiteral("align"),  QStringLiteral("valign"),  QStringLiteral("stretch"),
                           QStringLiteral("visible"), QStringLiteral("pen"),    QStringLiteral("fill"),
                           QStringLiteral("kind"),   QStringLiteral("image"),   QStringLiteral("chart"),
                           QStringLiteral("hook")});
        c.Name = aLine.Attrs.value(QStringLiteral("name"));
        ReadGeometry(aLine, c);
        c.Text = aLine.Attrs.value(QStringLiteral("text"));
        c.Pipeline = aLine.Attrs.value(QStringLiteral("pipeline"));
        c.Field = aLine.Attrs.value(QStringLiteral("field"));
        c.DisplayFormat = aLine.Attrs.value(QStringLiteral("format"));
        c.Hook = aLine.Attrs.value(QStringLiteral("hook"));
        c.ImageName = aLine.Attrs.value(c.Kind == TComponentKind::Chart ? QStringLiteral("chart") : QStringLiteral("image"));
        if (c.Kind == TComponentKind::DataField && c.Field.isEmpty())
            TemplateFail(aLine.Number, QStringLiteral("a field names its data field"));
        if (aLine.Attrs.contains(QStringLiteral("font")))
            c.Font.Family = aLine.Attrs.value(QStringLiteral("font"));
        if (aLine.Attrs.contains(QStringLiteral("size")))
            c.Font.Size = Number(aLine, QStringLiteral("size"), 1, 200);
        if (aLine.Attrs.contains(QStringLiteral("bold")))
            c.Font.Bold = Bool(aLine, QStringLiteral("bold"));
        if (aLine.Attrs.contains(QStringLiteral("italic")))
            c.Font.Italic = Bool(aLine, QStringLiteral("italic"));
        if (aLine.Attrs.contains(QStringLiteral("underline")))
            c.Font.Underline = Bool(aLine, QStringLiteral("underline"));
        if (aLine.Attrs.contains(QStringLiteral("color"))) {
            c.Font.Color = Color(aLine, QStringLiteral("color"));
            c.PenColor = c.Font.Color;
        }
        if (aLine.Attrs.contains(QStringLiteral("fill")))
            c.BrushColor = Color(aLine, QStringLiteral("fill"));
        if (aLine.Attrs.contains(QStringLiteral("pen")))
            c.PenWidth = Number(aLine, QStringLiteral("pen"), 0, 20);
        if (aLine.Attrs.contains(QStringLiteral("stretch")))
            c.Stretch = Bool(aLine, QStringLiteral("stretch"));
        if (aLine.Attrs.contains(QStringLiteral("visible")))
            c.Visible = Bool(aLine, QStringLiteral("visible"));
        Qt::Alignment horz = Qt::AlignLeft;
        const QString align = aLine.Attrs.value(QStringLiteral("align"), QStringLiteral("left")).toLower();
        if (align == QLatin1String("center"))
            horz = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            horz = Qt::AlignRight;
        else if (align == QLatin1String("justify"))
            horz = Qt::AlignJustify;
        else if (align != QLatin1String("left"))
            TemplateFail(aLine.Number, QStringLiteral("align is left, center, right or justify"));
        Qt::Alignment vert = Qt::AlignTop;
        const QString valign = aLine.Attrs.value(QStringLiteral("valign"), QStringLiteral("top")).toLower();
        if (valign == QLatin1String("middle"))
            vert = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom"))
            vert = Qt::AlignBottom;
        else if (valign != QLatin1String("top"))
            TemplateFail(aLine.Number, QStringLiteral("valign is top, middle or bottom"));
        c.Alignment = horz | vert;
        const QString kind = aLine.Attrs.value(QStringLiteral("kind"), QStringLiteral("rectangle")).toLower();
        if (kind == QLatin1String("ellipse"))
            c.Shape = TShapeKind::Ellipse;
        else if (kind == QLatin1String("roundrect"))
            c.Shape = TShapeKind::RoundRect;
        else if (kind != QLatin1String("rectangle"))
            TemplateFail(aLine.Number, QStringLiteral("a shape is a rectangle, roundrect or ellipse"));
        if (c.Kind == TComponentKind::Region && !aLine.Attrs.contains(QStringLiteral("pen")))
            c.PenWidth = 0;
    }

    TNamedColor FNamedColor;
    QList<TTemplateLine> FLines;
    int FPos = 0;
};

} // namespace

TReportDefinition Parse(const QString& aText, const TNamedColor& aNamedColor)
{
    return TTemplateParser(aText, aNamedColor).Parse();
}

TReportDefinition ReadFile(const QString& aFileName, const TNamedColor& aNamedColor)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReportTemplateError(QStringLiteral("The report template \"%1\" cannot be read: %2").arg(aFileName, file.errorString()));
    constexpr qint64 limit = 4 * 1024 * 1024;
    if (file.size() > limit)
        throw EReportTemplateError(QStringLiteral("The report template \"%1\" is too large").arg(aFileName));
    return Parse(QString::fromUtf8(file.read(limit)), aNamedColor);
}

} // namespace ReportTemplate
