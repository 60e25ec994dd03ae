#include "database/master/MasterServices.h"

TMasterServices& MasterServices()
{
    static TMasterServices services;
    return services;
}
