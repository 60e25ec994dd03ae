#include "database/texts/Multilingual.h"

#include "database/texts/CustomBooks.h"
#include "database/texts/LanguagesDM.h"

TLanguage& TLanguageList::Add(int aID, const QString& aName)
{
    FItems.push_back(std::make_unique<TLanguage>(aID, aName));
    return *FItems.back();
}

std::vector<TNameWithID> TLanguageList::GetLanguageNames() const
{
    std::vector<TNameWithID> names;
    for (const auto& l : FItems)
        names.push_back({l->Name(), l->ID()});
    return names;
}

int TLanguageList::GetLanguageID(const QString& aLangName) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Name().compare(aLangName, Qt::CaseInsensitive) == 0)
            return (*it)->ID();
    return -1;
}

QString TLanguageList::GetLanguageName(int aID) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->ID() == aID)
            return (*it)->Name();
    return QString();
}

TBook& TBooks::Add(int aID, const QString& aBookType, int aLanguage, bool aVisible)
{
    FItems.push_back(std::make_unique<TBook>(aID, aBookType, aLanguage, aVisible));
    return *FItems.back();
}

TBook* TBooks::GetBook(const QString& aType, const QString& aLanguage) const
{
    const int language = FLanguages.GetLanguageID(aLanguage);
    if (language < 0)
        return nullptr;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Language() == language && (*it)->BookType().compare(aType, Qt::CaseInsensitive) == 0)
            return it->get();
    return nullptr;
}

int TBooks::GetBookID(const QString& aType, const QString& aLanguage) const
{
    const TBook* book = GetBook(aType, aLanguage);
    return book ? book->ID() : -1;
}

QStringList TBooks::GetBookTypes() const
{
    QStringList types;
    for (const auto& b : FItems)
        if (!types.contains(b->BookType(), Qt::CaseInsensitive))
            types.append(b->BookType());
    return types;
}

QStringList TBooks::GetLanguagesForBookType(const QString& aType) const
{
    QStringList names;
    for (const auto& b : FItems)
        if (b->BookType().compare(aType, Qt::CaseInsensitive) == 0)
            names.append(FLanguages.GetLanguageName(b->Language()));
    return names;
}

// ---------------------------------------------------------------------------

TMultilingual::TMultilingual(TdmLanguages& aDM, TCustomBooks* aCustomBooks)
    : FDM(aDM), FLanguages(std::make_unique<TLanguageList>()), FBooks(std::make_unique<TBooks>(*FLanguages)),
      FCustomBooks(aCustomBooks ? aCustomBooks : &CustomBooks())
{
    FDM.GetLanguages(*FLanguages);
    FDM.GetBooks(*FBooks, false);
    SetActiveLanguage(DefaultLanguageID);
}

TMultilingual::~TMultilingual() = default;

void TMultilingual::SetActiveLanguage(int aValue)
{
    if (aValue == FActiveLanguage)
        return;
    FActiveLanguage = aValue;
    FActiveLanguageName = FLanguages->GetLanguageName(aValue);
}

TBook& TMultilingual::GetBook(const QString& aBookType)
{
    return GetBook(aBookType, FActiveLanguageName);
}

TBook& TMultilingual::GetBook(const QString& aBookType, const QString& aLanguage)
{
    TBook* book = FBooks->GetBook(aBookType, aLanguage);
    if (!book)
        return FBlankBook;
    if (!book->DataLoaded())
        FDM.LoadBookData(*book);
    return *book;
}

QString TMultilingual::GetValueInBook(const QString& aBookType, const QString& aKey)
{
    return GetBook(aBookType).GetValue(aKey);
}

TCustomBook* TMultilingual::GetCustomBook(const QString& aName)
{
    TCustomBook* book = FCustomBooks->Find(aName);
    if (book)
        book->SetLanguage(FActiveLanguage);
    return book;
}

QString TMultilingual::GetLanguageName(int aID) const
{
    return FLanguages->GetLanguageName(aID);
}

namespace {

std::unique_ptr<TMultilingual>& MultilingualInstance()
{
    static std::unique_ptr<TMultilingual> instance;
    return instance;
}

}  // namespace

TMultilingual& GetMultilingual()
{
    std::unique_ptr<TMultilingual>& instance = MultilingualInstance();
    if (!instance)
        instance = std::make_unique<TMultilingual>(dmLanguages());
    return *instance;
}

void FreeMultilingual()
{
    MultilingualInstance().reset();
}
