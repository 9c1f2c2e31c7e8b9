#include "base/processors.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

namespace drelvo {
namespace {

// A program held to one processor (taskset -c 0, start /affinity 1) counts one, whatever
// the machine has, so that it does not start threads that can only take turns.
TEST(ProcessorsTest, CountsOnlyTheProcessorsTheProgramMayRunOn) {
    EXPECT_GE(ProcessorsForThisProgram(), 1u);
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    const DWORD_PTR first = process & (~process + 1);
    if (!SetProcessAffinityMask(GetCurrentProcess(), first)) GTEST_SKIP() << "no affinity here";
    const unsigned held = ProcessorsForThisProgram();
    SetProcessAffinityMask(GetCurrentProcess(), process);
#else
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned held = ProcessorsForThisProgram();
    sched_setaffinity(0, sizeof allowed, &allowed);
#endif
    EXPECT_EQ(held, 1u);
}

}  // namespace
}  // namespace drelvo
