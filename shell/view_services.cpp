/*
 * One table of operations, made on the first call and shared by all callers.
 */
#include "shell/view_services.h"

CViewServices& ViewServices()
{
    static CViewServices services;
    return services;
}
