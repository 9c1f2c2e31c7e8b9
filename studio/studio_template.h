#pragma once

#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "studio/studio_texts.h"

namespace drelvo::studio {

/// Drelvo Studio's window in the words of `texts`: the template, and its texts in code page
/// 936, which the template points into.
class StudioTemplate {
  public:
    explicit StudioTemplate(const StudioTexts& texts);
    StudioTemplate(const StudioTemplate&) = delete;
    StudioTemplate& operator=(const StudioTemplate&) = delete;

    const platform::DialogTemplate& Template() const { return m_template; }

  private:
    std::vector<std::string> m_texts;  ///< never grows once the template points into it
    platform::DialogTemplate m_template;
};

}  // namespace drelvo::studio
