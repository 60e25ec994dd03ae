#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// A small element tree for the filter XML: attributes keep the order they were
// first set in, as the stored form lists them.
struct TXmlElement
{
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes;
    std::vector<std::unique_ptr<TXmlElement>> Children;

    bool HasAttr(const QString& aName) const;
    QString Attr(const QString& aName) const;
    // Replaces the value of an attribute already set, in its place.
    void SetAttr(const QString& aName, const QString& aValue);
    TXmlElement& AddChild(const QString& aName);
    const TXmlElement* FirstChild(const QString& aName) const;
};

namespace FilterXml {

// The document element of aXml; null with aError set when the text is no
// well-formed XML. No DTD or entity is resolved.
std::unique_ptr<TXmlElement> Parse(const QByteArray& aXml, QString& aError);
QByteArray Write(const TXmlElement& aRoot);

} // namespace FilterXml
