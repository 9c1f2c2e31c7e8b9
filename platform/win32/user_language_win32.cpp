#include <windows.h>

#include "platform/user_language.h"

namespace drelvo::platform {

bool UserSpeaksChinese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }

}  // namespace drelvo::platform
