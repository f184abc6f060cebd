/*
 * Defines the shared stop flag, clear at start and volatile so that each check rereads it.
 */
#include "host/stop_request.hpp"

volatile bool stop_requested = false;
