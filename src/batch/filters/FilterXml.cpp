#include "batch/filters/FilterXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool TXmlElement::HasAttr(const QString& aName) const
{
    for (const auto& a : Attributes)
        if (a.first == aName)
            return true;
    return false;
}

QString TXmlElement::Attr(const QString& aName) const
{
    for (const auto& a : Attributes)
        if (a.first == aName)
            return a.second;
    return {};
}

void TXmlElement::SetAttr(const QString& aName, const QString& aValue)
{
    for (auto& a : Attributes)
        if (a.first == aName) {
            a.second = aValue;
            return;
        }
    Attributes.emplace_back(aName, aValue);
}

TXmlElement& TXmlElement::AddChild(const QString& aName)
{
    Children.push_back(std::make_unique<TXmlElement>());
    Children.back()->Name = aName;
    return *Children.back();
}

const TXmlElement* TXmlElement::FirstChild(const QString& aName) const
{
    for (const auto& c : Children)
        if (c->Name == aName)
            return c.get();
    return nullptr;
}

namespace FilterXml {

namespace {

constexpr int MaxDepth = 256;

void WriteElement(QXmlStreamWriter& aWriter, const TXmlElement& aElement)
{
    aWriter.writeStartElement(aElement.Name);
    for (const auto& a : aElement.Attributes)
        aWriter.writeAttribute(a.first, a.second);
    for (const auto& c : aElement.Children)
        WriteElement(aWriter, *c);
    aWriter.writeEndElement();
}

} // namespace

std::unique_ptr<TXmlElement> Parse(const QByteArray& aXml, QString& aError)
{
    QXmlStreamReader reader(aXml);
    std::unique_ptr<TXmlElement> root;
    std::vector<TXmlElement*> stack;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            aError = QStringLiteral("Filter XML with a document type is not read");
            return nullptr;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (stack.size() >= MaxDepth) {
                aError = QStringLiteral("Filter XML nested too deeply");
                return nullptr;
            }
            TXmlElement* e = nullptr;
            if (stack.empty()) {
                if (root) {
                    aError = QStringLiteral("Filter XML with more than one document element");
                    return nullptr;
                }
                root = std::make_unique<TXmlElement>();
                root->Name = reader.name().toString();
                e = root.get();
            } else {
                e = &stack.back()->AddChild(reader.name().toString());
            }
            for (const QXmlStreamAttribute& a : reader.attributes())
                e->Attributes.emplace_back(a.name().toString(), a.value().toString());
            stack.push_back(e);
        } else if (token == QXmlStreamReader::EndElement) {
            stack.pop_back();
        }
    }
    if (reader.hasError() || !root) {
        aError = reader.hasError() ? reader.errorString() : QStringLiteral("Filter XML without a document element");
        return nullptr;
    }
    return root;
}

QByteArray Write(const TXmlElement& aRoot)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument(QStringLiteral("1.0"));
    WriteElement(writer, aRoot);
    writer.writeEndDocument();
    return out;
}

} // namespace FilterXml
