#include "database/lists/ClientWordLists.h"

void RegisterClientWordLists()
{
    RegisterWordListClasses({WordListClassOf<TNoteTypes>(), WordListClassOf<TStatusTypes>(),
                             WordListClassOf<TKeywordTypes>(), WordListClassOf<TContactTypes>()});
}
