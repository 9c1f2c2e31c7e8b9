#include <sched.h>

#include <algorithm>
#include <thread>

#include "base/processors.h"

namespace drelvo {

unsigned ProcessorsForThisProgram() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
    }
    // A machine of more processors than a cpu_set_t holds: then all of them, as far as known.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace drelvo
