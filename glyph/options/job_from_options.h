#pragma once

#include "glyph/jobs/job.h"
#include "glyph/options/options.h"

namespace drelvo {

/// The job that `options` ask for, once they have passed ValueProblem (or the parser).
ConversionJob JobFromOptions(const Options& options);

}  // namespace drelvo
