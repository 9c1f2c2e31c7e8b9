#pragma once

namespace drelvo::platform {

/// Whether the user's desktop speaks Chinese, so a window shows its Chinese words.
bool UserSpeaksChinese();

}  // namespace drelvo::platform
