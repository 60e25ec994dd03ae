#include <QtGlobal>

#include <mutex>

// The shipped rate list lives in this library's resources, which a static
// library must register before first use.
void InitSeventy2Resources()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(seventy_two_t); });
}
