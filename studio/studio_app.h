#pragma once

#include "platform/win_app.h"

/// Drelvo Studio's application: its whole run is one modal run of the studio's window. The
/// program has exactly one, theApp, which registers itself as the framework's application.
class CStudioApp : public drelvo::platform::CWinApp {
  public:
    CStudioApp();
    ~CStudioApp() override;

    drelvo::platform::BOOL InitInstance() override;
};

extern CStudioApp theApp;
