#pragma once

namespace drelvo {

/// How many processors this program may run on: the ones its affinity mask allows (what
/// `taskset`, `numactl`, a container's CPU set or Windows' `start /affinity` leave it), not
/// every one the machine has. At least 1.
unsigned ProcessorsForThisProgram();

}  // namespace drelvo
