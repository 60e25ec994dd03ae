#pragma once

// Reusable blocks of plan definition text. A plan text names the templates it
// uses ("Templates" "Count", then "Template0"...), and fetching the text
// writes each template's sections into it, with the word "Template" of their
// names replaced by the name the plan gives.

#include <QString>

#include <memory>
#include <vector>

class TByteReader;
class TByteWriter;
class TMemIniFile;

class TTemplateSectionValue
{
public:
    TTemplateSectionValue(QString aName, QString aValue) : FName(std::move(aName)), FValue(std::move(aValue)) {}
    const QString& Name() const { return FName; }
    const QString& Value() const { return FValue; }

private:
    QString FName;
    QString FValue;
};

class TTemplateSectionValues
{
public:
    TTemplateSectionValue& Add(const QString& aName, const QString& aValue);
    TTemplateSectionValue* GetByName(const QString& aName) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TTemplateSectionValue& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TTemplateSectionValue>> FItems;
};

class TTemplateSection
{
public:
    explicit TTemplateSection(QString aName) : FSectionName(std::move(aName)) {}
    const QString& SectionName() const { return FSectionName; }
    TTemplateSectionValues& Values() { return FValues; }
    const TTemplateSectionValues& Values() const { return FValues; }

private:
    QString FSectionName;
    TTemplateSectionValues FValues;
};

class TTemplateSections
{
public:
    TTemplateSection& Add(const QString& aName);
    TTemplateSection* GetByName(const QString& aName) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TTemplateSection& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TTemplateSection>> FItems;
};

class TDataTemplate
{
public:
    TDataTemplate() = default;
    TDataTemplate(int aID, QString aName, const QString& aData);

    const QString& Name() const { return FName; }
    int ID() const { return FID; }
    const TTemplateSections& Sections() const { return FSections; }

    void SetData(const QString& aText);
    QString GetData() const;
    // Tag 1 id, tag 2 name, tag 3 the text; unknown tags are skipped byte by byte.
    void LoadFromStream(TByteReader& aReader);
    void SaveToStream(TByteWriter& aWriter) const;

private:
    QString FName;
    int FID = 0;
    TTemplateSections FSections;
};

class TDataTemplates
{
public:
    TDataTemplate& Add(int aID, const QString& aName, const QString& aData);
    TDataTemplate& Add(std::unique_ptr<TDataTemplate> aItem);
    TDataTemplate* ByID(int aID) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TDataTemplate& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    void Assign(const TDataTemplates& aTemplates);
    // Expands the template references of a plan text.
    void ProcessTemplates(TMemIniFile& aIF) const;

private:
    std::vector<std::unique_ptr<TDataTemplate>> FItems;
};
