#pragma once

#include <pthread.h>

namespace vorsil::outil {

// The host's lock under TVerrouAdaptatif: the C library's mutex, made
// adaptive when it is set up.
using TVerrouHote = pthread_mutex_t;

}  // namespace vorsil::outil
