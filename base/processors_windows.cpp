#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "base/processors.h"

namespace drelvo {

unsigned ProcessorsForThisProgram() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
    // A process whose threads span processor groups has no one mask to tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace drelvo
