#include "platform/app_services.h"

namespace drelvo::platform {
namespace {

AppServices* g_app = nullptr;

}  // namespace

AppServices* RegisteredApp() { return g_app; }

void RegisterApp(AppServices* app) { g_app = app; }

}  // namespace drelvo::platform
