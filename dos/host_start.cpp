#include "driver/host_start.hpp"

// Nothing to make safe yet.
bool host_start()
{
    return true;
}
